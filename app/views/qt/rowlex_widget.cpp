#include "app/views/qt/rowlex_widget.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTableView>
#include <QTreeView>

#include "app/views/qt/host_input.h"
#include "asciitemplates/control/rowlex.h"
#include "platform/qt/qt_tree_view.h"

namespace qx {

// The control's current view of the results grid (results, translation errors or fields), read
// from the control for the cells in view.
class RowlexResultsModel final : public QAbstractTableModel {
 public:
  explicit RowlexResultsModel(rowlex::Rowlex& control) : control_(control) {}
  int rowCount(const QModelIndex& parent = {}) const override {
    if (parent.isValid()) return 0;
    return std::max(control_.GridRowCount(), 0);
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    if (parent.isValid()) return 0;
    return static_cast<int>(control_.GridColumns().size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return QString::fromStdString(control_.GridCell(index.column(), index.row()));
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    const auto& columns = control_.GridColumns();
    if (section < 0 || static_cast<size_t>(section) >= columns.size()) return {};
    return QString::fromStdString(columns[static_cast<size_t>(section)].Caption);
  }
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  rowlex::Rowlex& control_;
};

namespace {
QRect Pixels(const rowlex::ControlRect& r) {
  return QRect(HostPixels(r.Left), HostPixels(r.Top), HostPixels(r.Width), HostPixels(r.Height));
}

// Right-button presses on the tree and the grid go to the control's events.
class PressFilter final : public QObject {
 public:
  PressFilter(rowlex::Rowlex& control, bool tree, QObject* parent)
      : QObject(parent), control_(control), tree_(tree) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int16_t button = mouse->button() == Qt::RightButton ? 2 : mouse->button() == Qt::LeftButton ? 1 : 4;
    const float x = static_cast<float>(mouse->position().x() * kTwipsPerHostPixel);
    const float y = static_cast<float>(mouse->position().y() * kTwipsPerHostPixel);
    if (tree_) {
      control_.TreeMouseDown(button, 0, x, y);
    } else if (control_.Events.MouseDownDataGrid) {
      control_.Events.MouseDownDataGrid(button, 0, x, y);
    }
    return false;
  }

 private:
  rowlex::Rowlex& control_;
  bool tree_;
};
}  // namespace

RowlexWidget::RowlexWidget(rowlex::Rowlex& control, QWidget* parent) : QWidget(parent), control_(control) {
  setObjectName("Rowlex1");
  tree_ = new platform::QtTreeView(control.Tree(), this);
  tree_->View()->setParent(this);
  tree_->View()->viewport()->installEventFilter(new PressFilter(control, true, this));
  model_ = new RowlexResultsModel(control);
  results_ = new QTableView(this);
  results_->setObjectName("DBGrid1");
  results_->setModel(model_);
  results_->viewport()->installEventFilter(new PressFilter(control, false, this));
  // A change of the view gives the grid its columns and rows anew; a move of the current cell
  // shows its row in the control's "Row" panel.
  control.GridChanged = [this] { model_->Reset(); };
  connect(results_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            if (current.isValid()) control_.GridRowChanged(current.row());
          });
  progress_ = new QProgressBar(this);
  progress_->setRange(0, 1000);
  Refresh();
}

RowlexWidget::~RowlexWidget() {
  control_.GridChanged = nullptr;
  delete tree_;
  delete model_;
}

void RowlexWidget::resizeEvent(QResizeEvent*) {
  rowlex::RowlexLayout& layout = control_.Layout();
  const int32_t w = static_cast<int32_t>(width() * kTwipsPerHostPixel),
                h = static_cast<int32_t>(height() * kTwipsPerHostPixel);
  if (layout.Width != w || layout.Height != h) {
    layout.Width = w;
    layout.Height = h;
    control_.Resize();
  }
  Refresh();
}

void RowlexWidget::Refresh() {
  const rowlex::RowlexLayout& layout = control_.Layout();
  tree_->View()->setGeometry(Pixels(layout.tvTemplates));
  tree_->View()->setVisible(layout.tvTemplates.Visible || layout.tvTemplates.Width > 0);
  results_->setGeometry(Pixels(layout.DBGrid1));
  results_->setVisible(control_.ResultsVisible() && layout.DBGrid1.Width > 0);
  progress_->setGeometry(Pixels(layout.ProgressBar1));
  progress_->setVisible(layout.ProgressBar1.Visible);
  progress_->setValue(control_.ProgressValuePermille());
  model_->Reset();
}

}  // namespace qx
