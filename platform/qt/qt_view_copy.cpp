#include "platform/qt/qt_view_copy.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextCursor>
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

// Copy as the views take it: a key press matching the platform's Copy key in a grid, a list or a
// read-only report box. A window's own Ctrl+C entry (a shortcut) still comes first.
class ViewCopyFilter final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
      return false;
    QString text;
    // A cell being edited has the focus itself, so its own Copy takes its text.
    if (auto* view = qobject_cast<QAbstractItemView*>(watched)) {
      text = CopiedViewText(*view);
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(watched); box && box->isReadOnly()) {
      text = CopiedReportText(*box);
    } else {
      return false;
    }
    if (!text.isEmpty()) CurrentDesktop().SetClipboardText(text.toStdString());
    event->accept();
    return true;
  }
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

QString CopiedReportText(const QPlainTextEdit& box) {
  const QString selected = box.textCursor().selectedText();
  // A selection's line breaks come as paragraph separators.
  return selected.isEmpty() ? box.toPlainText() : QString(selected).replace(QChar::ParagraphSeparator, '\n');
}

void InstallViewCopy() {
  QCoreApplication* app = QCoreApplication::instance();
  static const QString kName = QStringLiteral("viewCopyFilter");
  if (!app || app->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) return;
  auto* filter = new ViewCopyFilter(app);
  filter->setObjectName(kName);
  app->installEventFilter(filter);
}

}  // namespace platform
