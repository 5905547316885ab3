#include "app/views/qt/rowlex_widget.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPalette>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <map>
#include <string>
#include <vector>

#include "app/views/qt/host_input.h"
#include "app/views/qt/rowlex_debug_panel.h"
#include "asciitemplates/control/rowlex.h"
#include "platform/qt/qt_tree_view.h"

namespace qx {

// The control's current view of the results grid (results, translation errors or fields), read
// from the control in batches of rows as the cells come into view.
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
    return QString::fromStdString(Cell(index.row(), index.column()));
  }
  // The fields view takes typing where the control allows it; the grid reads its rows again
  // once the editor has closed.
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && control_.GridCellEditable(index.column(), index.row())) f |= Qt::ItemIsEditable;
    return f;
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::EditRole || !index.isValid()) return false;
    writing_ = true;
    const bool stored = control_.GridWriteCell(index.column(), index.row(), value.toString().toStdString());
    writing_ = false;
    batches_.clear();  // the store may change any row: the next reads ask the control again
    QTimer::singleShot(0, this, [this] { Reset(); });
    return stored;
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    const auto& columns = control_.GridColumns();
    if (section < 0 || static_cast<size_t>(section) >= columns.size()) return {};
    return QString::fromStdString(columns[static_cast<size_t>(section)].Caption);
  }
  void Reset() {
    if (writing_) return;
    beginResetModel();
    batches_.clear();
    endResetModel();
  }

 private:
  static constexpr int kBatchRows = 64;
  static constexpr size_t kKeptBatches = 32;
  using Rows = std::vector<std::vector<std::string>>;

  // The rows come from the control a batch at a time, read forward after the bookmark of the
  // row before the batch; the control shows the row reached in its "Row" panel.
  std::string Cell(int row, int column) const {
    const int batch = row / kBatchRows;
    auto found = batches_.find(batch);
    if (found == batches_.end()) {
      if (batches_.size() >= kKeptBatches) batches_.clear();
      const int first = batch * kBatchRows;
      platform::GridRowBuffer buffer(kBatchRows, columnCount());
      control_.GridSource().UnboundReadData(buffer, first == 0 ? std::string() : std::to_string(first - 1),
                                            false);
      Rows rows(static_cast<size_t>(buffer.RowsFilled()));
      for (int r = 0; r < buffer.RowsFilled(); ++r)
        for (int c = 0; c < buffer.ColumnCount(); ++c)
          rows[static_cast<size_t>(r)].push_back(buffer.Value(r, c).text);
      found = batches_.emplace(batch, std::move(rows)).first;
    }
    const Rows& rows = found->second;
    const size_t r = static_cast<size_t>(row % kBatchRows);
    if (r >= rows.size() || static_cast<size_t>(column) >= rows[r].size()) return {};
    return rows[r][static_cast<size_t>(column)];
  }

  rowlex::Rowlex& control_;
  bool writing_ = false;
  mutable std::map<int, Rows> batches_;
};

namespace {

// Presses on the tree and the grid go to the control: the grid's with the cell under the mouse.
class PressFilter final : public QObject {
 public:
  PressFilter(rowlex::Rowlex& control, QTableView* grid, QObject* parent)
      : QObject(parent), control_(control), grid_(grid) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int16_t button = mouse->button() == Qt::RightButton ? 2 : mouse->button() == Qt::LeftButton ? 1 : 4;
    const Qt::KeyboardModifiers m = mouse->modifiers();
    const int16_t shift = static_cast<int16_t>((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                                               (m & Qt::AltModifier ? 4 : 0));
    const float x = static_cast<float>(mouse->position().x() * kTwipsPerHostPixel);
    const float y = static_cast<float>(mouse->position().y() * kTwipsPerHostPixel);
    if (!grid_) {
      control_.TreeMouseDown(button, shift, x, y);
    } else {
      const QPoint at = mouse->position().toPoint();
      control_.GridMouseDown(button, shift, grid_->columnAt(at.x()), grid_->rowAt(at.y()), x, y);
    }
    return false;
  }

 private:
  rowlex::Rowlex& control_;
  QTableView* grid_;
};
}  // namespace

RowlexWidget::RowlexWidget(rowlex::Rowlex& control, QWidget* parent) : QWidget(parent), control_(control) {
  setObjectName("Rowlex1");
  tree_ = new platform::QtTreeView(control.Tree(), this);
  tree_->View()->setParent(this);
  tree_->View()->viewport()->installEventFilter(new PressFilter(control, nullptr, this));
  // A label typed into the tree renames its template or rewrites its template line.
  tree_->SetLabelEdit([this](const platform::TreeNode& node, const std::string& text) {
    return control_.TreeAfterLabelEdit(node.Key(), text);
  });
  model_ = new RowlexResultsModel(control);
  results_ = new QTableView(this);
  results_->setObjectName("DBGrid1");
  results_->setModel(model_);
  results_->viewport()->installEventFilter(new PressFilter(control, results_, this));
  // A change of the view gives the grid its columns, rows and shading anew; a move of the current cell
  // shows its row in the control's "Row" panel.
  control.GridChanged = [this] {
    results_->setAlternatingRowColors(control_.GridAlternatingRows());
    model_->Reset();
  };
  connect(results_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            if (!current.isValid()) return;
            control_.GridRowChanged(current.row());
            rowPanel_->setText(QString::fromStdString(control_.Panels().Row));
          });
  // The grid's first shown row follows the control's navigation (Go To Start, End, Line, Find).
  control.GridScrolled = [this] {
    const int32_t row = control_.FirstShownRow();
    if (row >= 0 && row < model_->rowCount())
      results_->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtTop);
  };
  debug_ = new RowlexDebugPanel(control.Run(), this);
  // A pause shows its panels and waits for the panel's buttons; its pointer shows meanwhile.
  control.Run().debuggerChanged = [this] {
    debug_->Refresh();
    ShowPointer();
  };
  // The status bar: the counts after a run and the grid's current row; the progress bar stands
  // over its "Errors" panel during a run.
  status_ = new QStatusBar(this);
  status_->setObjectName("sbProgress");
  status_->setSizeGripEnabled(false);
  for (auto [panel, key] : {std::pair{&resultsPanel_, "Results"}, {&errorsPanel_, "Errors"}, {&rowPanel_, "Row"}}) {
    *panel = new QLabel(status_);
    (*panel)->setObjectName(key);
    status_->addWidget(*panel, 1);
  }
  progress_ = new QProgressBar(this);
  progress_->setObjectName("ProgressBar1");
  progress_->setRange(0, 1000);
  // The bar shows, moves and hides as the control says, also line by line during a run.
  control.ProgressChanged = [this] { ShowProgress(); };
  splitterHandle_ = new QWidget(this);
  splitterHandle_->setObjectName("imgHorizSplitter");
  splitterHandle_->setCursor(Qt::SizeVerCursor);
  splitterHandle_->installEventFilter(this);
  splitterBar_ = new QWidget(this);
  splitterBar_->setObjectName("picHorizSplitter");
  splitterBar_->setAutoFillBackground(true);
  QPalette grey = splitterBar_->palette();
  grey.setColor(QPalette::Window, QColor(128, 128, 128));
  splitterBar_->setPalette(grey);
  splitterBar_->hide();
  Refresh();
}

bool RowlexWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != splitterHandle_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:  // any button starts the drag
      control_.SplitterMouseDown();
      break;
    case QEvent::MouseMove:
      if (!control_.Layout().splitterDragging) return false;
      control_.SplitterMouseMove(
          static_cast<int32_t>(static_cast<QMouseEvent*>(event)->position().y() * kTwipsPerHostPixel));
      break;
    case QEvent::MouseButtonRelease:
      if (!control_.Layout().splitterDragging) return false;
      control_.SplitterMouseUp();
      break;
    default:
      return false;
  }
  Refresh();
  return true;
}

RowlexWidget::~RowlexWidget() {
  control_.GridChanged = nullptr;
  control_.ProgressChanged = nullptr;
  control_.GridScrolled = nullptr;
  control_.Run().debuggerChanged = nullptr;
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
  tree_->View()->setGeometry(HostRect(layout.tvTemplates));
  tree_->View()->setVisible(layout.tvTemplates.Visible);
  debug_->setGeometry(HostRect(layout.picDebug));
  debug_->setVisible(layout.picDebug.Visible);
  debug_->Refresh();
  results_->setGeometry(HostRect(layout.DBGrid1));
  results_->setVisible(layout.DBGrid1.Visible);  // as last laid out
  status_->setGeometry(HostRect(layout.sbProgress));
  status_->setVisible(layout.sbProgress.Visible);
  const rowlex::RowlexPanels& panels = control_.Panels();
  resultsPanel_->setText(QString::fromStdString(panels.Results));
  errorsPanel_->setText(QString::fromStdString(panels.Errors));
  rowPanel_->setText(QString::fromStdString(panels.Row));
  ShowProgress();
  // The handle stands between the tree and the grid only while both are in view.
  splitterHandle_->setGeometry(HostRect(layout.imgHorizSplitter));
  splitterHandle_->setVisible(layout.tvTemplates.Visible && results_->isVisibleTo(this));
  splitterHandle_->raise();
  splitterBar_->setGeometry(HostRect(layout.picHorizSplitter));
  splitterBar_->setVisible(layout.picHorizSplitter.Visible);
  splitterBar_->raise();
  results_->setAlternatingRowColors(control_.GridAlternatingRows());
  ShowPointer();
  model_->Reset();
}

void RowlexWidget::ShowProgress() {
  // The bar stands over the "Errors" panel as the status bar actually placed it (its panels share
  // the bar's width); before the status bar is laid out, the layout's own widths serve.
  QRect place = HostRect(control_.Layout().ProgressBar1);
  if (errorsPanel_->width() > 0) {
    place.moveLeft(errorsPanel_->mapTo(this, QPoint(0, 0)).x());
    place.setWidth(errorsPanel_->width());
  }
  progress_->setGeometry(place);
  progress_->raise();
  progress_->setVisible(control_.Layout().ProgressBar1.Visible);
  progress_->setValue(control_.ProgressValuePermille());
}

void RowlexWidget::ShowPointer() {
  switch (control_.MousePointer()) {
    case rowlex::kPointerHourglass: setCursor(Qt::WaitCursor); break;
    case rowlex::kPointerQuestionArrow: setCursor(Qt::WhatsThisCursor); break;
    default: unsetCursor(); break;
  }
}

}  // namespace qx
