#include "platform/qt/qt_view_copy.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QPointer>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <map>
#include <set>

#include "platform/ui/desktop.h"

namespace platform {

namespace {

const QHeaderView* ColumnHeader(const QAbstractItemView& view) {
  if (const auto* table = qobject_cast<const QTableView*>(&view)) return table->horizontalHeader();
  if (const auto* tree = qobject_cast<const QTreeView*>(&view)) return tree->header();
  return nullptr;
}

bool ColumnShown(const QAbstractItemView& view, int column) {
  const QHeaderView* header = ColumnHeader(view);
  return !header || !header->isSectionHidden(column);
}

// A list of report lines the user cannot select several of.
bool IsOneLineAtATimeList(const QAbstractItemView& view) {
  return qobject_cast<const QListView*>(&view) && (view.selectionMode() == QAbstractItemView::SingleSelection ||
                                                   view.selectionMode() == QAbstractItemView::NoSelection);
}

QString CellText(const QModelIndex& index) { return index.data(Qt::DisplayRole).toString(); }

// Copy as the views take it. A window that previews its keys (the plates editor's Ctrl+C copies
// its plate items) keeps the key: the view's own Copy, which puts its current cell on the system
// clipboard, is what tells that the key reached the view; the view's whole selection then
// replaces that cell. The view is armed at the key press and disarmed once the press has been
// delivered (the next turn of the event loop, or the next key event).
class ViewCopyFilter final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* view = qobject_cast<QAbstractItemView*>(watched);
      armed_ = view && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) ? view : nullptr;
      if (armed_) QMetaObject::invokeMethod(this, [this] { armed_ = nullptr; }, Qt::QueuedConnection);
    } else if (event->type() == QEvent::KeyRelease) {
      armed_ = nullptr;
    }
    return false;
  }
  void ClipboardChanged() {
    QAbstractItemView* view = armed_;
    armed_ = nullptr;
    if (!view) return;
    const QString text = CopiedViewText(*view);
    if (!text.isEmpty()) CurrentDesktop().SetClipboardText(text.toStdString());
  }

 private:
  QPointer<QAbstractItemView> armed_;
};

}  // namespace

QString CopiedViewText(const QAbstractItemView& view) {
  const QAbstractItemModel* model = view.model();
  if (!model) return {};
  const QModelIndex root = view.rootIndex();
  const int rows = model->rowCount(root), columns = model->columnCount(root);
  std::map<int, std::set<int>> selected;  // row -> its selected columns
  if (IsOneLineAtATimeList(view)) {
    const int column = static_cast<const QListView&>(view).modelColumn();
    for (int r = 0; r < rows; ++r) selected[r].insert(column);
  } else if (const QItemSelectionModel* selection = view.selectionModel()) {
    for (const QModelIndex& index : selection->selectedIndexes())
      if (index.parent() == root && ColumnShown(view, index.column())) selected[index.row()].insert(index.column());
    const QModelIndex current = selection->currentIndex();
    if (selected.empty() && current.isValid() && current.parent() == root) return CellText(current);
  }
  std::set<int> used;
  for (const auto& [row, cells] : selected) used.insert(cells.begin(), cells.end());
  std::vector<int> order(used.begin(), used.end());
  if (const QHeaderView* header = ColumnHeader(view))
    std::sort(order.begin(), order.end(), [header](int a, int b) { return header->visualIndex(a) < header->visualIndex(b); });
  QStringList lines;
  for (const auto& [row, cells] : selected) {
    if (row >= rows) continue;
    QStringList line;
    for (int column : order)
      line << (column < columns && cells.count(column) ? CellText(model->index(row, column, root)) : QString());
    lines << line.join('\t');
  }
  return lines.join('\n');
}

void InstallViewCopy() {
  QCoreApplication* app = QCoreApplication::instance();
  static const QString kName = QStringLiteral("viewCopyFilter");
  if (!app || app->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return;
  auto* filter = new ViewCopyFilter(app);
  filter->setObjectName(kName);
  app->installEventFilter(filter);
  QObject::connect(clipboard, &QClipboard::dataChanged, filter, [filter] { filter->ClipboardChanged(); });
}

}  // namespace platform
