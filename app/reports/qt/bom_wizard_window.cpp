/*
 * Runs the BOM, comparison, probe, boundary-scan and placement types of the wizard in one window,
 * with the result grids above a splitter and the source, as text or as a grid, below it. The data
 * and the choices live in wizard_: a handler passes the user's action to it and then either calls
 * ShowState, which reads the state back into the controls, or updates just the controls concerned.
 * Writes made by the program are kept from coming back as user input by quiet_, by signal
 * blockers, or by using signals that setters do not send. Work that can take long goes through
 * WithProgress, which lets one run in at a time and puts off a close until the run is over. The
 * large controls have no layout manager; LayoutForm places them from splitTop_ and the scroll
 * bar's value, and must run after anything that changes their sizes.
 */
#include "app/reports/qt/bom_wizard_window.h"

#include "app/base/busy_pointer.h"
#include "app/base/qt/ctrl_key.h"
#include "app/reports/qt/fixedsys_font.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QCloseEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableView>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <cmath>
#include <memory>
#include <utility>

#include "app/base/file_helpers.h"
#include "app/base/grid_helpers.h"
#include "app/model/part_selection.h"
#include "app/base/qt/find_windows.h"
#include "app/base/qt/print_grid_window.h"
#include "app/library/device_type_tables.h"
#include "app/reports/qt/bom_reporter_window.h"
#include "app/base/file_prompts.h"
#include "app/base/install_folder.h"
#include "app/base/display_units.h"
#include "app/base/manuals.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/saved_file.h"
#include "platform/core/text_file.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// A column edited by picking from a list under the cell: the device types ("lstType"; a typed
// name is taken too) or the value types ("lstValueType", names of codes 0 to 13 only).
// The scan grid's cells tell the window when an edit begins, before the editor opens.
class BwEditStartDelegate final : public QStyledItemDelegate {
 public:
  BwEditStartDelegate(QObject* parent, std::function<void(int)> started)
      : QStyledItemDelegate(parent), started_(std::move(started)) {}
  // Qt calls this when an edit begins. The callback runs before the editor exists, so the wizard
  // and the Run button are up to date by the time the user can type. An empty callback is allowed.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    if (started_) started_(index.column());
    return QStyledItemDelegate::createEditor(parent, option, index);
  }

 private:
  std::function<void(int)> started_;
};

// Edits a cell with a combo box. The parts grid uses it for its type column without a callback;
// the scan grid uses it for its two type columns, with the same start callback as its plain cells.
class BwTypeListDelegate final : public QStyledItemDelegate {
 public:
  explicit BwTypeListDelegate(QObject* parent, bool valueTypes = false, std::function<void(int)> started = {})
      : QStyledItemDelegate(parent), valueTypes_(valueTypes), started_(std::move(started)) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    if (started_) started_(index.column());
    auto* list = new QComboBox(parent);
    list->setObjectName(valueTypes_ ? "lstValueType" : "lstType");
    // The value types form a closed list, while the device types are only suggestions and another
    // name may be typed.
    list->setEditable(!valueTypes_);
    if (valueTypes_) {
      // The names are added in code order, 14 entries in all, so an entry's position equals its
      // code.
      for (int32_t v = 0; v <= 13; ++v) list->addItem(QString::fromStdString(gfGetValueTypeName(v)));
    } else {
      for (const std::string& key : DeviceTypeKeyTable()) list->addItem(QString::fromStdString(key));
    }
    return list;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    // In the editable list this puts the cell's text into the edit field even if no entry has it;
    // in the closed list it selects the matching entry and changes nothing when there is none.
    static_cast<QComboBox*>(editor)->setCurrentText(index.data().toString());
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    // The text is handed on and not the index, so the model receives names from both kinds of
    // list, typed ones included.
    model->setData(index, static_cast<QComboBox*>(editor)->currentText());
  }

 private:
  bool valueTypes_ = false;
  std::function<void(int)> started_;
};

// Window units: pixels (the layout's gaps and the splitter's limits as the program's twips at 15
// per pixel).
constexpr int kBwGapS = 3, kBwGapM = 4, kBwGapL = 5;
// The first two numbers are the limits handed to gfBomSplitterTop when the bar is dragged. The
// third is the bar's height, which LayoutForm also uses as the distance from the bar's top to the
// lower pane.
constexpr int kBwSplitterMin = 133, kBwSplitterBottom = 267, kBwSplitterHeight = 6;

// One byte becomes one character, so a column on the ruler or in a fixed-pitch box counts bytes of
// the text. BwBytes is the way back; characters outside Latin-1 do not survive it.
QString BwText(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
std::string BwBytes(const QString& text) { return text.toLatin1().toStdString(); }

QGroupBox* BwFrame(const char* name, const char* caption, QWidget* parent) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(name);
  return box;
}

QPushButton* BwButton(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // The buttons that sit directly on the central widget get no size from a layout, and LayoutForm
  // reads their width and height, so the size is settled here.
  b->adjustSize();
  return b;
}

// These are the keys of wizard_.StatusPanels(). BuildControls makes a label named "sb" plus the
// key for each, such as "sbPartsCount", and ShowStatus finds the label by that name.
const char* const kBwStatusKeys[] = {"LinesCount",  "PartsCount",   "BOMEntries",
                                     "MergedCount", "NoMatchCount", "Scan"};

}  // namespace

BomWizardWindow::BomWizardWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmBOM");
  setWindowTitle("BOM Wizard");
  // The order of these calls matters. BuildPartsMenus connects to the grids made by BuildControls
  // and adds entries to the "&Edit" menu made by BuildMenus; SetSourceFont needs the text boxes
  // and the font actions; ApplyTypeControls looks up menus and actions by name, so they must all
  // exist.
  BuildControls();
  BuildMenus();
  BuildPartsMenus();
  SetSourceFont(0);
  resize(1000, 720);
  // A third of the client area below the menu bar.
  splitTop_ = (height() - menuBar()->sizeHint().height()) / 3;
  ApplyTypeControls();
  ShowState();
}

// Qt deletes the child widgets in the base class destructor, after the members of this class,
// wizard_ among them, are gone. Whatever a child could still call or read has to be cut off in
// this body, while the members are alive.
BomWizardWindow::~BomWizardWindow() {
  // Closing children (a box losing the focus) signal no more into the window being destroyed.
  for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
  // The grids ask the wizard for rows until they go.
  partsGrid_->SetSource(nullptr);
  sourceGrid_->SetSource(nullptr);
  groupsGrid_->SetSource(nullptr);
  tableGrid_->SetSource(nullptr);
  scanGrid_->SetSource(nullptr);
}

// Controls that are direct children of central_, pbDataGrid_ or lower_ are placed by LayoutForm;
// the frames and bars use box layouts for their own contents. The handlers mostly capture this and
// read the members when they fire, so a control may be connected before the others it uses are
// made.
void BomWizardWindow::BuildControls() {
  central_ = new QWidget(this);
  setCentralWidget(central_);

  pbDataGrid_ = new QWidget(central_);
  pbDataGrid_->setObjectName("pbDataGrid");
  std::vector<std::string> captions;
  for (int32_t c = 0; c < kBomPartsGridColumns; ++c) captions.push_back(gfBomPartsGridCaption(c));
  partsGrid_ = std::make_unique<platform::QtDataGrid>(captions, pbDataGrid_);
  partsGrid_->View()->setObjectName("DBGrid1");
  // A column heading selects the column (the column scans, Find); a row click still selects rows.
  SelectColumnsByHeading(*partsGrid_);
  // The grid holds on to the address of the wizard's rows and reads them on demand, until the
  // destructor sets the source to null.
  partsGrid_->SetSource(&wizard_.PartsRows());
  partsGrid_->View()->setItemDelegateForColumn(1, new BwTypeListDelegate(partsGrid_->View()));
  connect(partsGrid_->View()->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& index) {
            // The two labels are made further down, with the command bar, so they are looked up by
            // name when the signal comes. Without a current cell the index is -1 and the row label
            // shows 0.
            if (auto* row = findChild<QLabel*>("lblRow")) row->setText(QString::number(index.row() + 1));
            if (auto* col = findChild<QLabel*>("lblCol")) col->setText(QString("Col: %1").arg(index.column() + 1));
            if (!index.isValid()) return;
            // The item's source row is shown in the source grid.
            const int32_t sourceRow = wizard_.PartsRowMadeCurrent(index.row());
            // A negative result means that the item has no source row to show. The source grid is
            // tested because it is created later in this method than this connection.
            if (sourceRow < 0 || !sourceGrid_) return;
            QAbstractItemModel* source = sourceGrid_->View()->model();
            // The source grid moves to the item's row but keeps its own current column, or takes
            // column 0 if it has none. A row beyond the source grid's end is ignored.
            if (source && sourceRow < source->rowCount())
              sourceGrid_->View()->setCurrentIndex(
                  source->index(sourceRow, std::max(sourceGrid_->View()->currentIndex().column(), 0)));
          });
  // The parts groups of views 21 to 24 in a grid of their own, over the parts grid's place.
  groupsGrid_ = std::make_unique<platform::QtDataGrid>(std::vector<std::string>{"Part Number", "Count", "Parts"},
                                                       pbDataGrid_);
  groupsGrid_->View()->setObjectName("dbgPartsGroups");
  groupsGrid_->SetSource(&wizard_.GroupRowsSource());
  // The groups grid shows its current row's number too.
  connect(groupsGrid_->View()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    // The number is asked from the grid and not taken from the signal, and the label counts from
    // 1.
    if (auto* row = findChild<QLabel*>("lblRow")) row->setText(QString::number(gfGetGridRow(groupsGrid_.get()) + 1));
  });
  groupsGrid_->View()->hide();
  // The scan panel: the elements of one scan list, its kind chosen by the option buttons.
  picScan_ = new QWidget(pbDataGrid_);
  picScan_->setObjectName("picScan");
  auto* scanLayout = new QVBoxLayout(picScan_);
  scanLayout->setContentsMargins(0, 0, 0, 0);
  scanGrid_ = std::make_unique<platform::QtDataGrid>(
      std::vector<std::string>{"Match", "Value Type", "Part Type", "Multiplier"}, picScan_);
  scanGrid_->View()->setObjectName("dbgScan");
  scanGrid_->SetSource(&wizard_.ScanRows());
  scanGrid_->SetCellEditing([](int32_t) { return true; },
                            [this](int32_t row, int32_t column, const std::string& text) {
                              // A refused edit returns false and leaves the Run button alone; an
                              // accepted one may change whether a run is possible, so the button
                              // is read again.
                              if (!wizard_.SetScanElementField(row, column, text)) return false;
                              cmdRun_->setEnabled(wizard_.RunEnabled());
                              return true;
                            });
  // The value type and part type columns pick from their lists.
  const auto scanEditStarted = [this](int column) {
    // Starting an edit already counts for the wizard, before a value is entered, so the Run button
    // is refreshed here too.
    wizard_.ScanEditStarted(column);
    cmdRun_->setEnabled(wizard_.RunEnabled());
  };
  // Match and Multiplier use the ordinary text editor and need this delegate only for the notice
  // that an edit starts.
  for (int column : {0, 3})
    scanGrid_->View()->setItemDelegateForColumn(column, new BwEditStartDelegate(scanGrid_->View(), scanEditStarted));
  scanGrid_->View()->setItemDelegateForColumn(1, new BwTypeListDelegate(scanGrid_->View(), true, scanEditStarted));
  scanGrid_->View()->setItemDelegateForColumn(2, new BwTypeListDelegate(scanGrid_->View(), false, scanEditStarted));
  scanLayout->addWidget(scanGrid_->View(), 1);
  auto* kinds = new QHBoxLayout;
  // The position in this list is the scan kind: it is passed to SetScanType, indexes
  // wizard_.Scan(), and is the k of "Add Scan Element" in BuildPartsMenus. The three must keep the
  // same order.
  const char* const scanKinds[] = {"Value", "Tolerance", "Rating", "Part Type", "Field Delimiters"};
  for (int k = 0; k < 5; ++k) {
    auto* option = new QRadioButton(scanKinds[k], picScan_);
    option->setObjectName(QString("optViewScanType(%1)").arg(k));
    option->setChecked(k == 0);
    kinds->addWidget(option);
    connect(option, &QRadioButton::clicked, this, [this, k] {
      wizard_.SetScanType(k);
      ShowPartsGrid();
    });
  }
  scanLayout->addLayout(kinds);
  picScan_->hide();
  // One grid serves the probe, boundary-scan and placement types. It starts without columns;
  // ShowPartsGrid gives it the captions and the object name of the type when it is shown.
  tableGrid_ = std::make_unique<platform::QtDataGrid>(std::vector<std::string>{}, pbDataGrid_);
  tableGrid_->View()->setObjectName("dbgProbes");
  tableGrid_->SetSource(&wizard_.TableRowsSource());
  tableGrid_->View()->hide();
  // The probe and boundary-scan grids show their current row's number.
  connect(tableGrid_->View()->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& index) {
            const int32_t type = wizard_.WizardType();
            // The placement type does not move the row label from here.
            if (type != kBomWizardProbes && type != kBomWizardBoundaryScan) return;
            if (auto* row = findChild<QLabel*>("lblRow")) row->setText(QString::number(index.row() + 1));
          });
  connect(tableGrid_->View(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    // A double click opens the part name prompt only in the placement type and only on column 0.
    if (wizard_.WizardType() == kBomWizardPickAndPlace && index.column() == 0) EditPlacementPartName(index.row());
  });
  if (auto* selection = tableGrid_->View()->selectionModel())
    connect(selection, &QItemSelectionModel::selectionChanged, this, [this] {
      const int32_t type = wizard_.WizardType();
      // The test is for equality, so exactly Ctrl and Alt have to be down; with Shift held as
      // well, the selection is left as the user made it.
      if ((type == kBomWizardProbes || type == kBomWizardBoundaryScan) &&
          QGuiApplication::keyboardModifiers() == (Qt::ControlModifier | Qt::AltModifier))
        WidenTableSelection();
    });
  // Ctrl and Alt held while rows are chosen: every row between the first and last chosen.
  if (auto* selection = partsGrid_->View()->selectionModel())
    connect(selection, &QItemSelectionModel::selectionChanged, this, [this] {
      if (QGuiApplication::keyboardModifiers() == (Qt::ControlModifier | Qt::AltModifier))
        WidenGridSelection(*partsGrid_);
    });
  // The wizard decides which columns can be edited and whether a new text is accepted; a refused
  // text returns false and starts no refresh.
  partsGrid_->SetCellEditing([this](int32_t column) { return wizard_.GridCellEditable(column); },
                             [this](int32_t row, int32_t column, const std::string& text) {
                               if (!wizard_.EditGridCell(row, column, text)) return false;
                               // The rows are read again once the editor has closed, the
                               // grid kept where the user was.
                               QMetaObject::invokeMethod(
                                   this,
                                   [this] {
                                     // The flag is up only for this one refresh, and ShowPartsGrid
                                     // then keeps the grid's position. Refreshes from elsewhere
                                     // find it down and refresh the grid plainly.
                                     keepGridPosition_ = true;
                                     ShowState();
                                     keepGridPosition_ = false;
                                   },
                                   Qt::QueuedConnection);
                               return true;
                             });
  pbCommandBar_ = new QWidget(pbDataGrid_);
  pbCommandBar_->setObjectName("pbCommandBar");
  auto* bar = new QHBoxLayout(pbCommandBar_);
  bar->setContentsMargins(2, 2, 2, 2);
  cmbView_ = new QComboBox(pbCommandBar_);
  cmbView_->setObjectName("cmbView");
  cmbView_->setMinimumContentsLength(28);
  chkSuppressZeros_ = new QCheckBox("Remove Leading Zeros In Part", pbCommandBar_);
  chkSuppressZeros_->setObjectName("chkSuppressZeros");
  chkSuppressZeros_->setChecked(wizard_.SuppressZeros());
  lblCount_ = new QLabel(pbCommandBar_);
  lblCount_->setObjectName("lblCount");
  txtSearch_ = new QLineEdit(pbCommandBar_);
  txtSearch_->setObjectName("txtSearch");
  txtSearch_->hide();
  txtSearch_->setText(BwText(wizard_.SearchText()));
  // Sent on Enter and when the box loses the focus. The text is stored and saved in any view, but
  // the search is run again only while the search view, 41, is on screen.
  connect(txtSearch_, &QLineEdit::editingFinished, this, [this] {
    const std::string text = BwBytes(txtSearch_->text());
    wizard_.SetSearchText(text);
    SaveTarnwickSetting("BOMFileSearch", text);
    if (wizard_.View() == 41) {
      WithProgress([this] { wizard_.ShowView(41); });
      ShowPartsGrid();
    }
  });
  bar->addWidget(cmbView_);
  bar->addWidget(chkSuppressZeros_);
  // The navigation buttons move the current row of the type's grid; the labels follow it.
  const char* const navigate[] = {"|<", "<", ">", ">|"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(navigate[i], pbCommandBar_);
    b->setObjectName(QString("cmdNavigate(%1)").arg(i));
    b->setFixedWidth(28);
    bar->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, i] {
      // The grid is chosen at the click, because the type and the view decide which one is
      // showing.
      QTableView* view = TypeGrid().View();
      const int rows = view->model()->rowCount();
      if (rows < 1) return;
      const int current = std::max(view->currentIndex().row(), 0);
      // The target is held inside the grid: with 5 rows, ">" on row 4 gives min(5, 4) = 4. Without
      // a current row the count starts at 0, so ">" goes to row 1.
      const int target = i == 0 ? 0 : i == 1 ? std::max(current - 1, 0) : i == 2 ? std::min(current + 1, rows - 1) : rows - 1;
      view->setCurrentIndex(view->model()->index(target, std::max(view->currentIndex().column(), 0)));
      // The button took the focus with the click; giving it back lets the arrow keys go on from
      // the new row.
      view->setFocus();
    });
  }
  auto* lblRow = new QLabel(pbCommandBar_);
  lblRow->setObjectName("lblRow");
  auto* lblCol = new QLabel(pbCommandBar_);
  lblCol->setObjectName("lblCol");
  bar->addWidget(lblRow);
  bar->addWidget(lblCol);
  bar->addWidget(lblCount_);
  bar->addWidget(txtSearch_, 1);
  bar->addStretch();
  // LayoutForm subtracts this height from the grid area, so it is fixed once the bar has all its
  // contents.
  pbCommandBar_->setFixedHeight(pbCommandBar_->sizeHint().height());

  imgSplitter_ = new QFrame(central_);
  imgSplitter_->setObjectName("imgSplitter");
  imgSplitter_->setFrameShape(QFrame::HLine);
  imgSplitter_->setCursor(Qt::SizeVerCursor);
  // A frame has no signals for the mouse, so the drag is followed in eventFilter.
  imgSplitter_->installEventFilter(this);
  // The outline bar that shows during a drag; eventFilter places, shows and hides it.
  picSplitter_ = new QFrame(central_);
  picSplitter_->setObjectName("picSplitter");
  picSplitter_->setFrameShape(QFrame::Box);
  picSplitter_->hide();

  // Holds the marker line, the ruler and the two text views, which LayoutForm moves sideways
  // together. As their parent it also clips what is scrolled out.
  lower_ = new QWidget(central_);
  txtParser_ = new QLineEdit(lower_);
  // The event filter catches the right click on the marker line, which opens the field pop-up.
  txtParser_->installEventFilter(this);
  txtParser_->setObjectName("txtParser");
  txtParser_->setReadOnly(true);
  txtParser_->setFrame(false);
  txtRuler_ = new QLineEdit(lower_);
  txtRuler_->setObjectName("txtRuler");
  txtRuler_->setReadOnly(true);
  txtRuler_->setFrame(false);
  for (int i = 0; i < 2; ++i) {
    auto* view = new QPlainTextEdit(lower_);
    view->setObjectName(QString("rtfPreview%1").arg(i));
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFrameShape(QFrame::NoFrame);
    view->document()->setDocumentMargin(2);  // the line edits' own text margin: columns line up
    rtfPreview_[static_cast<size_t>(i)] = view;
    connect(view, &QPlainTextEdit::selectionChanged, this, [this, i] { OnTextSelection(i); });
    // Both signals are needed: moving the cursor without a selection sends no selectionChanged.
    // When both come, OnTextSelection runs twice and redraws the ruler only if the wizard reports
    // a change.
    connect(view, &QPlainTextEdit::cursorPositionChanged, this, [this, i] { OnTextSelection(i); });
    connect(view, &QPlainTextEdit::textChanged, this, [this, i] {
      // Text written by ShowSourceText must not be stored as an edit, and neither must the "Show
      // Tabs" text, in which "->" stands for the tabs of the source.
      if (quiet_ || chkShowTabs_->isChecked()) return;
      wizard_.SetSourceText(i, BwBytes(rtfPreview_[static_cast<size_t>(i)]->toPlainText()));
      mnuFile_[1]->setEnabled(wizard_.SaveSourceEnabled());
      cmdRun_->setEnabled(wizard_.RunEnabled());
    });
  }
  // A click on the ruler is a selection too (start = end), as is a drag over it.
  connect(txtRuler_, &QLineEdit::selectionChanged, this, [this] { OnRulerSelection(); });
  connect(txtRuler_, &QLineEdit::cursorPositionChanged, this, [this] { OnRulerSelection(); });

  sourceGrid_ = std::make_unique<platform::QtDataGrid>(std::vector<std::string>{}, central_);
  sourceGrid_->View()->setObjectName("dbgSource");
  // A column heading selects the column (the column shifts, Find); a row click still selects rows.
  SelectColumnsByHeading(*sourceGrid_);
  sourceGrid_->SetSource(&wizard_.SourceRows());
  // Row heights cannot be dragged in this grid.
  sourceGrid_->View()->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  pbNavigateSource_ = new QWidget(central_);
  pbNavigateSource_->setObjectName("pbNavigateSource");
  auto* nav = new QHBoxLayout(pbNavigateSource_);
  nav->setContentsMargins(0, 0, 0, 0);
  const char* const arrows[] = {"|<", "<", ">", ">|"};
  for (int i = 0; i < 4; ++i) {
    auto* b = BwButton("cmdNavigateSource", arrows[i], pbNavigateSource_);
    b->setObjectName(QString("cmdNavigateSource%1").arg(i));
    nav->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, i] {
      // The last row is worked out at the click, since another source may have been loaded; an
      // empty grid gives -1.
      const auto last = static_cast<int32_t>(wizard_.SourceGrid().size()) - 1;
      gsMoveGridRow(*sourceGrid_, static_cast<int16_t>(i), last);
    });
  }
  auto* rowLabel = new QLabel("Row", pbNavigateSource_);
  nav->addWidget(rowLabel);
  lblSourceRow_ = new QLabel(pbNavigateSource_);
  lblSourceRow_->setObjectName("lblSourceRow");
  nav->addWidget(lblSourceRow_);
  lblSourceCount_ = new QLabel(pbNavigateSource_);
  lblSourceCount_->setObjectName("lblSourceCount");
  nav->addWidget(lblSourceCount_);
  nav->addStretch();
  pbNavigateSource_->setFixedHeight(pbNavigateSource_->sizeHint().height());

  connect(sourceGrid_->View()->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // The signal also comes with an invalid index, for example when the rows are reset;
            // the wizard then keeps the column it had.
            if (!current.isValid()) return;
            wizard_.SetSourceGridCurrentColumn(current.column());
            lblSourceRow_->setText(QString::number(current.row() + 1));
          });
  // Ctrl and Alt held while rows are chosen: every row between the first and last chosen.
  connect(sourceGrid_->View()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    // The column is reported on a change of selection as well as on a change of the current cell,
    // so the wizard knows it in both cases.
    if (const QModelIndex current = sourceGrid_->View()->currentIndex(); current.isValid())
      wizard_.SetSourceGridCurrentColumn(current.column());
    if (QGuiApplication::keyboardModifiers() == (Qt::ControlModifier | Qt::AltModifier))
      WidenGridSelection(*sourceGrid_);
  });

  hScroll_ = new QScrollBar(Qt::Horizontal, central_);
  hScroll_->setObjectName("HScroll1");
  // The value is a percentage of the ruler's width, which LayoutForm turns into a pixel offset.
  hScroll_->setRange(0, 100);
  hScroll_->setSingleStep(5);
  hScroll_->setPageStep(20);
  connect(hScroll_, &QScrollBar::valueChanged, this, [this](int v) { ScrollSource(v); });

  framAction_ = BwFrame("framAction", "Action", central_);
  auto* action = new QHBoxLayout(framAction_);
  cmdRun_ = BwButton("cmdRun", "&Run", framAction_);
  cmdMerge_ = BwButton("cmdMerge", "Merge", framAction_);
  cmdSave_ = BwButton("cmdSave", "&Save To CB", framAction_);
  action->addWidget(cmdRun_);
  // The parse runs under the progress bar, and ShowState then shows its rows and sets the Merge
  // and Save buttons from the wizard.
  connect(cmdRun_, &QPushButton::clicked, this, [this] {
    WithProgress([this] { wizard_.RunParse(wizard_.Source()); });
    ShowState();
  });
  action->addWidget(cmdMerge_);
  action->addWidget(cmdSave_);
  connect(cmdMerge_, &QPushButton::clicked, this, [this] {
    wizard_.MergeCommand();
    ShowState();
  });
  connect(cmdSave_, &QPushButton::clicked, this, [this] {
    wizard_.SaveCommand();
    ShowState();
  });
  chkOverwrite_ = new QCheckBox("Overwrite", framAction_);
  chkOverwrite_->setObjectName("chkOverwrite");
  chkOverwrite_->setChecked(wizard_.Overwrite());
  connect(chkOverwrite_, &QCheckBox::clicked, this, [this](bool on) { wizard_.SetOverwrite(on); });
  action->addWidget(chkOverwrite_);
  chkAutoNumber_ = new QCheckBox("Auto Number Probes", framAction_);
  chkAutoNumber_->setObjectName("chkAutoNumber");
  connect(chkAutoNumber_, &QCheckBox::clicked, this, [this](bool on) {
    wizard_.SetAutoNumber(on);
    cmdRun_->setEnabled(wizard_.RunEnabled());
  });
  action->addWidget(chkAutoNumber_);
  cmbVersions_ = new QComboBox(framAction_);
  cmbVersions_->setObjectName("cmbVersions");
  cmbNonPop_ = new QComboBox(framAction_);
  cmbNonPop_->setObjectName("cmbNonPop");
  // The activated signal means a choice by the user, so the refilling of both lists in ShowState
  // does not count as one.
  connect(cmbVersions_, &QComboBox::activated, this, [this](int index) { wizard_.SelectVersionChoice(index, true); });
  connect(cmbNonPop_, &QComboBox::activated, this, [this](int index) { wizard_.SelectNonPopChoice(index, true); });
  action->addWidget(cmbVersions_);
  action->addWidget(cmbNonPop_);
  framAction_->adjustSize();

  framSourceView_ = BwFrame("framSourceView", "Source File View", central_);
  auto* sourceView = new QHBoxLayout(framSourceView_);
  const char* const viewNames[] = {"&Text", "&Grid"};
  for (int i = 0; i < 2; ++i) {
    auto* box = new QCheckBox(viewNames[i], framSourceView_);
    box->setObjectName(QString("chkSourceView%1").arg(i));
    chkSourceView_[static_cast<size_t>(i)] = box;
    sourceView->addWidget(box);
    // The two boxes act as a pair. The click only reports which one was meant; ShowState then sets
    // both from the view mode, so exactly one ends up checked.
    connect(box, &QCheckBox::clicked, this, [this, i] {
      wizard_.SetSourceView(i, wizard_.Source());
      ShowState();
    });
  }
  chkShowTabs_ = new QCheckBox("Show Tabs", framSourceView_);
  chkShowTabs_->setObjectName("chkShowTabs");
  sourceView->addWidget(chkShowTabs_);
  // Showing tabs is a matter of the display alone and no state of the wizard, so redrawing the
  // text is enough.
  connect(chkShowTabs_, &QCheckBox::clicked, this, [this] { ShowSourceText(); });
  framSourceView_->adjustSize();

  framDelimiters_ = BwFrame("framDelimiters", "Delimiters", central_);
  auto* delimiters = new QHBoxLayout(framDelimiters_);
  cmbDelimiter_ = new QComboBox(framDelimiters_);
  cmbDelimiter_->setObjectName("cmbDelimiter");
  for (const char* kind : kBomDelimiterKinds) cmbDelimiter_->addItem(kind);
  txtDelimiter_ = new QLineEdit(framDelimiters_);
  txtDelimiter_->setObjectName("txtDelimiter");
  txtDelimiter_->setMaximumWidth(60);
  delimiters->addWidget(cmbDelimiter_);
  delimiters->addWidget(txtDelimiter_);
  framDelimiters_->adjustSize();
  // Unlike activated, this signal also follows changes made by the program. That is why a negative
  // index and quiet_ are tested here and ShowState blocks the box's signals; without that,
  // ShowState would call itself through this handler.
  connect(cmbDelimiter_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (quiet_ || index < 0) return;
    wizard_.SetDelimiterIndex(index);
    ShowState();
  });
  // The box's text is the delimiter text at every keystroke (the parser file writes it); the grid
  // is cut again at Enter without Shift, Ctrl or Alt, or when the box loses the focus (the event
  // filter).
  connect(txtDelimiter_, &QLineEdit::textEdited, this,
          [this](const QString& text) { wizard_.TypeDelimiterText(BwBytes(text)); });
  txtDelimiter_->installEventFilter(this);

  framSource_ = BwFrame("framSource", "Source View", central_);
  auto* sources = new QHBoxLayout(framSource_);
  for (int i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(QString("Source %1").arg(i + 1), framSource_);
    option->setObjectName(QString("optSource%1").arg(i));
    optSource_[static_cast<size_t>(i)] = option;
    sources->addWidget(option);
    connect(option, &QRadioButton::clicked, this, [this, i] {
      // The view shown again may parse or search the sources.
      WithProgress([this, i] { wizard_.SelectSource(i); });
      ShowState();
    });
  }
  optSource_[0]->setChecked(true);
  framSource_->adjustSize();

  framUnits_ = BwFrame("framUnits", "Source Units", central_);
  auto* units = new QHBoxLayout(framUnits_);
  cmbUnits_ = new QComboBox(framUnits_);
  cmbUnits_->setObjectName("cmbUnits");
  for (const char* name : {"Inches", "Centimeters", "Milli-Inches", "Millimeters", "Micrometers"})
    cmbUnits_->addItem(name);
  connect(cmbUnits_, &QComboBox::activated, this, [this](int units) {
    wizard_.SetSourceUnits(units);
    cmdRun_->setEnabled(wizard_.RunEnabled());
  });
  units->addWidget(cmbUnits_);
  // The source starts in the display units.
  cmbUnits_->setCurrentIndex(std::clamp(gfDisplayUnits(), 0, 4));
  wizard_.SetSourceUnits(cmbUnits_->currentIndex(), false);
  framUnits_->adjustSize();
  framMirror_ = BwFrame("framMirror", "Mirror", central_);
  auto* mirror = new QHBoxLayout(framMirror_);
  const char* const mirrors[] = {"None", "X", "Y"};
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(mirrors[i], framMirror_);
    option->setObjectName(QString("optMirror(%1)").arg(i));
    option->setChecked(i == 0);
    optMirror_[static_cast<size_t>(i)] = option;
    mirror->addWidget(option);
    // The option's index, 0 for none, 1 for X and 2 for Y, is the mirror number that goes to the
    // wizard and that ApplyTypeControls reads back.
    connect(option, &QRadioButton::clicked, this, [this, i] {
      wizard_.SetMirror(i);
      cmdRun_->setEnabled(wizard_.RunEnabled());
    });
  }
  framMirror_->adjustSize();
  framListParts_ = BwFrame("framListParts", "Duplicate Parts", central_);
  auto* listParts = new QHBoxLayout(framListParts_);
  auto* firstOnly = new QRadioButton("List First Only", framListParts_);
  firstOnly->setChecked(true);
  listParts->addWidget(firstOnly);
  listParts->addWidget(new QRadioButton("List All", framListParts_));
  // One connection covers both options: choosing "List All" unchecks this one, and toggled then
  // arrives with false.
  connect(firstOnly, &QRadioButton::toggled, this, [this](bool on) {
    wizard_.SetListFirstOnly(on);
    cmdRun_->setEnabled(wizard_.RunEnabled());
  });
  framListParts_->adjustSize();

  cmdShowVersions_ = BwButton("cmdShowVersions", "Show Versions", central_);
  cmdCancel_ = BwButton("cmdCancel", "&Cancel", central_);
  connect(cmdCancel_, &QPushButton::clicked, this, [this] {
    if (!wizard_.CancelCommand()) return;
    // CancelCommand has agreed to the close, so closeEvent is told not to ask about saving a
    // second time.
    closeAnswered_ = true;
    close();
  });
  connect(cmdShowVersions_, &QPushButton::clicked, this, [this] {
    // The main program supplies this function; without it the button does nothing.
    if (showVersions) showVersions();
  });
  lblNoStuff_ = new QLabel("No-Stuff Part Number", central_);
  lblNoStuff_->setObjectName("lblNoStuff");
  lblNoStuff_->adjustSize();
  txtNoStuff_ = new QLineEdit(central_);
  txtNoStuff_->setObjectName("txtNoStuff");
  txtNoStuff_->setFixedWidth(120);
  connect(txtNoStuff_, &QLineEdit::editingFinished, this,
          [this] { wizard_.SetNoStuffText(BwBytes(txtNoStuff_->text())); });
  // Lets the wizard read what the box holds at this moment, including text that is typed but not
  // yet reported by editingFinished.
  wizard_.noStuffBoxText = [this] { return BwBytes(txtNoStuff_->text()); };

  connect(cmbView_, &QComboBox::activated, this, [this](int index) {
    // A comparison view may parse its sources and a search view search them first.
    const int view = cmbView_->itemData(index).toInt();
    WithProgress([this, view] { wizard_.ShowView(view); });
    ShowPartsGrid();
  });
  // This also answers the click() that ApplyTypeControls makes in code, because click() sends the
  // signal and setChecked does not.
  connect(chkSuppressZeros_, &QCheckBox::clicked, this, [this](bool on) {
    wizard_.SetSuppressZeros(on);
    cmdRun_->setEnabled(wizard_.RunEnabled());
  });

  for (const char* key : kBwStatusKeys) {
    auto* panel = new QLabel(statusBar());
    panel->setObjectName(QString("sb") + key);
    statusBar()->addWidget(panel, 1);
  }
  // The bar is a child of the status bar but is not added to it, so it takes no room among the
  // panels; LayoutForm lays it over them.
  progress_ = new QProgressBar(statusBar());
  progress_->setObjectName("ProgressBar1");
  progress_->hide();
}

void BomWizardWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  const char* const fileItems[] = {"&Open Source File", "Save Source File", "-",
                                   "&New Parser",       "&Open Parser",     "Save Parser"};
  for (int i = 0; i < 6; ++i) {
    // The separator takes up index 2, so "&New Parser" is 3. The numbers in the object names and
    // the cases of OnFileMenu both count this way, and slot 2 of mnuFile_ is not filled.
    if (i == 2) {
      file->addSeparator();
      continue;
    }
    QAction* a = file->addAction(fileItems[i]);
    a->setObjectName(QString("mnuFile(%1)").arg(i));
    connect(a, &QAction::triggered, this, [this, i] { OnFileMenu(i); });
    mnuFile_[static_cast<size_t>(i)] = a;
  }
  mnuFile_[1]->setEnabled(false);
  QMenu* font = menuBar()->addMenu("F&ont");
  const char* const fonts[] = {"FixedSys", "Courier"};
  for (int i = 0; i < 2; ++i) {
    QAction* a = font->addAction(fonts[i]);
    a->setObjectName(QString("mnuFont(%1)").arg(i));
    // A click would toggle the mark by itself; SetSourceFont sets both marks afterwards, so
    // choosing the present font again leaves it checked.
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, i] { SetSourceFont(i); });
    mnuFont_[static_cast<size_t>(i)] = a;
  }
  // "&Edit": the source grid's shifts.
  QMenu* edit = menuBar()->addMenu("&Edit");
  // "Shift Selected Columns" and "Shift Selected Rows" (the cell shift is on the "&Parser Fields" popup).
  struct BwShift {
    const char* name;
    const char* caption;
    int direction;
  };
  QMenu* shiftColumns = edit->addMenu("Shift Selected Columns");
  shiftColumns->setObjectName("ShiftColumnMenu");
  QMenu* shiftRows = edit->addMenu("Shift Selected Rows");
  shiftRows->setObjectName("ShiftRowsMenu");
  for (const BwShift& shift : {BwShift{"mnuShiftColumn(0)", "Up", 0}, BwShift{"mnuShiftColumn(1)", "Down", 1}}) {
    QAction* a = shiftColumns->addAction(shift.caption);
    a->setObjectName(shift.name);
    // The direction is copied into the handler because the loop's entry no longer exists when the
    // action is triggered.
    connect(a, &QAction::triggered, this, [this, direction = shift.direction] {
      // The columns chosen by their headings, from the first to the last; none chosen: nothing.
      const auto [first, last] = SelectedGridColumns(*sourceGrid_);
      if (first < 0) return;
      // Filling the grid again can scroll it, so the first visible row is noted before the shift
      // and put back afterwards.
      const std::string top = sourceGrid_->FirstRow();
      wizard_.ShiftSourceColumns(first, last, direction);
      ShowSourceGrid();
      sourceGrid_->SetFirstRow(top);
    });
  }
  for (const BwShift& shift : {BwShift{"mnuShiftRows(0)", "Right", 0}, BwShift{"mnuShiftRows(1)", "Left", 1}}) {
    QAction* a = shiftRows->addAction(shift.caption);
    a->setObjectName(shift.name);
    connect(a, &QAction::triggered, this, [this, direction = shift.direction] {
      std::vector<int32_t> rows;
      for (int32_t i = 0; i < sourceGrid_->SelBookmarkCount(); ++i) {
        const std::string mark = sourceGrid_->SelBookmark(i);
        // A bookmark is the row number as text. Empty ones are skipped because std::stoi throws on
        // a text without a number.
        if (!mark.empty()) rows.push_back(std::stoi(mark));
      }
      // The grid keeps its selected rows, first visible row and current row.
      ShowStateKeepingRows(*sourceGrid_, true, [&] { wizard_.ShiftSourceRows(rows, direction); });
    });
  }
  QMenu* scanFile = menuBar()->addMenu("Scan Function File");
  scanFile->setObjectName("ScanFileMenu");
  const char* const scanItems[] = {"Load", "Save", "-", "Reset"};
  for (int i = 0; i < 4; ++i) {
    if (i == 2) {
      scanFile->addSeparator();
      continue;
    }
    QAction* a = scanFile->addAction(scanItems[i]);
    a->setObjectName(QString("mnuScanFile(%1)").arg(i));
    connect(a, &QAction::triggered, this, [this, i] {
      if (i == 0) {
        CommonDialog dialog;
        std::string title;
        const std::string path = gfShowFileDialog(dialog, "Open Scan Function File", "sff", title, "",
                                                  gfGetInstallFolder() + "/Settings", false, false);
        // A cancelled dialog is silent; the message appears only for a chosen file that the wizard
        // refuses.
        if (!path.empty() && !wizard_.LoadScanFile(path))
          platform::MsgBox("File is not a scan function file!", platform::MsgBoxStyle::OK);
      } else if (i == 1) {
        // Load is 0, Save is 1 and the separator is 2, so the remaining branch is reached by Reset
        // with index 3.
        wizard_.SaveScanFile(false);
      } else {
        wizard_.ResetScanCommand();
      }
      // The scan grid shows the lists now current.
      if (wizard_.View() == 20) ShowPartsGrid();
      ShowStatus();
    });
  }
  QMenu* options = menuBar()->addMenu("O&ptions");
  QAction* nonZero = options->addAction("List Non Zero Length Parts Only");
  nonZero->setObjectName("mnuOptions(0)");
  nonZero->setCheckable(true);
  connect(nonZero, &QAction::triggered, this, [this] {
    wizard_.ToggleNonZeroLengthOnly();
    cmdRun_->setEnabled(wizard_.RunEnabled());
  });
  QMenu* help = menuBar()->addMenu("&Help");
  QAction* started = help->addAction("Getting Started With BOM Wizard");
  started->setObjectName("mnuHelp(0)");
  connect(started, &QAction::triggered, this,
          // Owned by the main window that owns the wizard.
          [this] {
            gsShowManual("Getting Started With BOM Wizard.rtf", parentWidget() ? parentWidget()->window() : this);
          });
}

void BomWizardWindow::WithProgress(const std::function<void()>& work) {
  // A request during a run is dropped and not queued. The running work lets events through, so a
  // handler can get here while the first run is still on the stack.
  if (running_) return;  // one run at a time
  running_ = true;
  wizard_.showProgress = [this](bool show, const std::string& text) {
    progress_->setVisible(show);
    if (show)
      statusBar()->showMessage(text.empty() ? QString("Running BOM Parse") : BwText(text));
    else
      statusBar()->clearMessage();
  };
  // The work moves the bar at every line and lets the window repaint every 256 lines; it cannot
  // be stopped. The program's event pump holds the user's other input back, so no command starts
  // inside the run.
  wizard_.runProgress = [this](int32_t done, int32_t total) {
    // The upper end is at least 1, because a Qt progress bar with the range 0 to 0 shows a busy
    // animation and no value. A total of 500 gives the range 0 to 499.
    progress_->setRange(0, std::max(total - 1, 1));
    progress_->setValue(done);
    // Events are let through at 0, 256, 512 and so on; doing it for every line would slow the run
    // down.
    if (done % 256 == 0) platform::DoEvents();
  };
  // The run's end comes on every path: a work that fails must not leave the window refusing every
  // later run and its own close.
  struct RunEnd {
    BomWizardWindow& w;
    ~RunEnd() {
      w.wizard_.runProgress = nullptr;
      w.wizard_.showProgress = nullptr;
      w.progress_->hide();
      w.statusBar()->clearMessage();
      w.running_ = false;
    }
  };
  {
    // The guard has a block of its own, so the window is out of the running state before the
    // put-off close below is looked at; closeEvent would otherwise refuse it again.
    RunEnd end{*this};
    work();
  }
  if (closeAfterRun_) {
    // Reset before the close is queued, so a window that is used again does not close after its
    // next run.
    closeAfterRun_ = false;
    // Closed once the command that ran the work has returned.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
  }
}

void BomWizardWindow::SetWizardType(int32_t type) {
  // The type is set first, since ApplyTypeControls reads it to choose the visible controls and the
  // view list, and ShowState then fills them.
  wizard_.SetWizardType(type);
  ApplyTypeControls();
  ShowState();
}

void BomWizardWindow::SetCircuitBoard(int32_t source, std::shared_ptr<qsb::CircuitBoard> board) {
  // The shared pointer is moved on, so this window keeps no share of the board itself.
  wizard_.SetCircuitBoard(source, std::move(board));
  ShowState();
}

void BomWizardWindow::LoadAndShowSource(const std::string& path) {
  if (path.empty()) return;
  {
    QSignalBlocker block(chkShowTabs_);
    // Tabs are shown as they are for a newly loaded source. With the box checked the text view
    // would be read-only and its text would not be the source's own.
    chkShowTabs_->setChecked(false);
  }
  wizard_.LoadAndShowSource(path);
  ShowState();
  // This has to stay last: ShowState sets the entry from the wizard, and here a source that was
  // just loaded counts as having nothing to save.
  mnuFile_[1]->setEnabled(false);
}

void BomWizardWindow::SetCorellisBScanParse(int32_t parseFileType, const std::string& path) {
  // The preset loads the report as a source: its text shows as it is.
  if (!path.empty()) {
    QSignalBlocker block(chkShowTabs_);
    chkShowTabs_->setChecked(false);
  }
  // The path is captured by reference, which is sound because WithProgress calls the work before
  // it returns.
  WithProgress([this, parseFileType, &path] { wizard_.SetCorellisBScanParse(parseFileType, path); });
  ShowState();
}

void BomWizardWindow::RefreshDisplay() {
  const int32_t type = wizard_.WizardType();
  // Only the probe and placement types are refreshed this way; in the other types the call does
  // nothing.
  if (type != kBomWizardProbes && type != kBomWizardPickAndPlace) return;
  tableGrid_->SetColumns(wizard_.TableCaptions());
  gsRefreshGridKeepPosition(*tableGrid_);
}

// Shows, hides and fills what depends on the wizard type, from the flags of gfBomTypeControls. It
// sets no row data, so SetWizardType and the constructor call ShowState after it.
void BomWizardWindow::ApplyTypeControls() {
  const BomTypeControls c = gfBomTypeControls(wizard_.WizardType());
  framMirror_->setVisible(c.mirror);
  lblNoStuff_->setVisible(c.noStuff);
  txtNoStuff_->setVisible(c.noStuff);
  framUnits_->setVisible(c.units);
  framSource_->setVisible(c.sourceView);
  cmdShowVersions_->setVisible(c.showVersions);
  framListParts_->setVisible(c.listParts);
  cmbView_->setVisible(c.viewList);
  chkSuppressZeros_->setVisible(c.viewList);
  partsGrid_->View()->setVisible(c.partsGrid);
  cmdMerge_->setVisible(c.merge);
  cmbVersions_->setVisible(c.versions);
  chkAutoNumber_->setVisible(c.autoNumber);
  chkAutoNumber_->setChecked(wizard_.AutoNumber());
  // setChecked sends no clicked signal, so showing the stored mirror does not set it again.
  optMirror_[static_cast<size_t>(wizard_.Mirror())]->setChecked(true);
  // Hidden controls take no room in the frame. Its width is settled here because LayoutForm lines
  // up the other frames to the right of it.
  framAction_->adjustSize();
  cmbNonPop_->setVisible(c.versions);
  // The menus are matched by object name, so renaming one in the build methods also takes it out
  // of this list, and it then stays visible in each type.
  for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
    const QString name = menu->objectName();
    if (name == "PartsMenu" || name == "NetsMenu") menu->menuAction()->setVisible(c.partsMenus);
    if (name == "SetSideMenu") menu->menuAction()->setVisible(c.setSideMenu);
    if (name == "ComparisonReportMenu") menu->menuAction()->setVisible(c.partsMenus);
    if (name == "ScanMenu" || name == "ScanFileMenu") menu->menuAction()->setVisible(c.scanMenus);
  }
  // The entry prints the grid of the current type, so its caption is taken from the type, with
  // "Parts Grid" when the type names none.
  if (auto* printParts = findChild<QAction*>("mnuPrint(0)"))
    printParts->setText(c.printItem0.empty() ? QString("Parts Grid") : BwText(c.printItem0));
  if (auto* bomToBom = findChild<QAction*>("mnuComparisonReport(0)"))
    bomToBom->setVisible(wizard_.WizardType() != kBomWizardBom);
  // The box shows the stored choice of the BOM types; changing it is a click of the box, so the
  // sources are read again with that choice.
  if ((wizard_.WizardType() == kBomWizardBom || wizard_.WizardType() == kBomWizardCompare) &&
      chkSuppressZeros_->isChecked() != wizard_.SuppressZeros())
    chkSuppressZeros_->click();
  // The list is refilled for the new type without sending signals. Each entry carries its view
  // number as data, and the one equal to the wizard's view is selected.
  QSignalBlocker block(cmbView_);
  cmbView_->clear();
  for (const auto& [text, view] : wizard_.ViewList()) cmbView_->addItem(BwText(text), view);
  for (int i = 0; i < cmbView_->count(); ++i)
    if (cmbView_->itemData(i).toInt() == wizard_.View()) cmbView_->setCurrentIndex(i);
}

// Reads the wizard's state into the controls; most commands end here. It starts no parse or
// search, so it can be called at any time, but it does refresh the grids, and callers that must
// keep a selection go through ShowStateKeepingRows.
void BomWizardWindow::ShowState() {
  {
    QSignalBlocker block(cmbDelimiter_);
    cmbDelimiter_->setCurrentIndex(wizard_.DelimiterIndex());
    QSignalBlocker blockText(txtDelimiter_);
    // The text is written only when it differs, because setText moves the cursor to the end, which
    // would disturb someone typing in the box.
    if (BwBytes(txtDelimiter_->text()) != wizard_.DelimiterText())
      txtDelimiter_->setText(BwText(wizard_.DelimiterText()));
  }
  {
    // The scan panel has no entry of its own: the box names it instead.
    QSignalBlocker block(cmbView_);
    const int entry = cmbView_->findData(wizard_.View());
    if (entry >= 0) {
      cmbView_->setCurrentIndex(entry);
    } else if (wizard_.View() == 20) {
      cmbView_->setPlaceholderText("Scan Function");
      // An index of -1 selects no entry and lets the placeholder text show.
      cmbView_->setCurrentIndex(-1);
    }
  }
  const bool grid = wizard_.SourceViewMode() != 0;
  chkSourceView_[0]->setChecked(!grid);
  chkSourceView_[1]->setChecked(grid);
  ShowSourceText();
  ShowSourceGrid();
  ShowPartsGrid();
  txtParser_->setText(BwText(wizard_.MarkerLine()));
  ShowRuler();
  cmdRun_->setEnabled(wizard_.RunEnabled());
  cmdMerge_->setEnabled(wizard_.MergeEnabled());
  cmdSave_->setEnabled(wizard_.SaveEnabled());
  {
    // Both lists are emptied and filled again on each refresh, then set to the wizard's choice.
    // They can be used only while saving is possible.
    QSignalBlocker blockVersions(cmbVersions_), blockNonPop(cmbNonPop_);
    cmbVersions_->clear();
    for (const auto& text : wizard_.VersionChoices()) cmbVersions_->addItem(BwText(text));
    cmbVersions_->setCurrentIndex(wizard_.VersionChoice());
    cmbNonPop_->clear();
    for (const auto& text : wizard_.NonPopChoices()) cmbNonPop_->addItem(BwText(text));
    cmbNonPop_->setCurrentIndex(wizard_.NonPopChoice());
    cmbVersions_->setEnabled(wizard_.SaveEnabled());
    cmbNonPop_->setEnabled(wizard_.SaveEnabled());
    // While the user is in this box its text is left alone, so a half-typed number is not
    // overwritten.
    if (!txtNoStuff_->hasFocus()) txtNoStuff_->setText(BwText(wizard_.NoStuffText()));
  }
  mnuFile_[1]->setEnabled(wizard_.SaveSourceEnabled());
  // An empty caption means no change, and the title set earlier stays.
  if (!wizard_.WindowCaption().empty()) setWindowTitle(BwText(wizard_.WindowCaption()));
  ShowStatus();
  LayoutForm(splitTop_);
}

// Keeps both text views equal to the wizard's sources, also the one not showing, and makes visible
// only the one of the current source, or neither in the grid view.
void BomWizardWindow::ShowSourceText() {
  const int source = wizard_.Source();
  const bool grid = wizard_.SourceViewMode() != 0;
  for (int i = 0; i < 2; ++i) {
    QPlainTextEdit* view = rtfPreview_[static_cast<size_t>(i)];
    view->setVisible(!grid && i == source);
    const std::string& text = wizard_.SourceText(i);
    const std::string shown = chkShowTabs_->isChecked() ? gfBomShowTabsText(text) : text;
    // A "Show Tabs" view is only looked at: its "->" cannot be told from a literal one.
    view->setReadOnly(chkShowTabs_->isChecked());
    const QString wanted = BwText(shown);
    // setPlainText resets the cursor, the scroll position and the undo history, so it is called
    // only for a changed text. quiet_ stops the signals it sends from storing the text or moving
    // the ruler's selection.
    if (view->toPlainText() != wanted) {
      quiet_ = true;
      view->setPlainText(wanted);
      quiet_ = false;
    }
  }
  // The bar scrolls the text pane only; in the grid view the source grid covers its place.
  hScroll_->setVisible(!grid);
}

void BomWizardWindow::ShowSourceGrid() {
  const bool grid = wizard_.SourceViewMode() != 0;
  sourceGrid_->View()->setVisible(grid);
  pbNavigateSource_->setVisible(grid);
  // In the text view the grid is only hidden, and its columns are set when it is shown next.
  if (!grid) return;
  sourceGrid_->SetColumns(wizard_.SourceGridTitles());
  const std::vector<int32_t> widths =
      wizard_.SourceGridWidths(sourceGrid_->View()->font().family().toStdString());
  // The widths depend on the font the grid uses, and they are set after the columns because
  // SetColumns decides how many there are.
  for (size_t c = 0; c < widths.size(); ++c)
    sourceGrid_->View()->setColumnWidth(static_cast<int>(c), widths[c]);
  lblSourceCount_->setText(QString::number(wizard_.SourceGrid().size()));
}

// Decides which of the four upper areas is on screen and refreshes that one: the scan panel, the
// table grid, the groups grid or the parts grid, tested in this order. Each branch sets the count
// label from its own rows. The parts grid comes last as the remaining case.
void BomWizardWindow::ShowPartsGrid() {
  txtSearch_->setVisible(wizard_.View() == 41);
  const bool groups = wizard_.View() >= 21 && wizard_.View() <= 24;
  const bool partsShown = gfBomTypeControls(wizard_.WizardType()).partsGrid;
  // The scan view counts only in a type that has a parts grid; in the others the number 20 has no
  // effect here.
  const bool scan = wizard_.View() == 20 && partsShown;
  picScan_->setVisible(scan);
  if (scan) {
    groupsGrid_->View()->hide();
    partsGrid_->View()->hide();
    tableGrid_->View()->hide();
    const int kind = wizard_.ScanType();
    // The field delimiters, kind 4, have only a match text, so columns 1 to 3 are hidden. Kind 0,
    // the values, shows all four columns, and kinds 1 to 3 hide just the multiplier in column 3.
    for (int c = 1; c < 4; ++c)
      scanGrid_->View()->setColumnHidden(c, kind == 4 || (c == 3 && kind != 0));
    scanGrid_->Refresh();
    lblCount_->setText(QString::number(wizard_.Scan()[static_cast<size_t>(kind)].size()));
    return;
  }
  groupsGrid_->View()->setVisible(groups && partsShown);
  partsGrid_->View()->setVisible(!groups && partsShown);
  const int32_t type = wizard_.WizardType();
  const bool table = type == kBomWizardProbes || type == kBomWizardBoundaryScan || type == kBomWizardPickAndPlace;
  tableGrid_->View()->setVisible(table);
  if (table) {
    // The shared grid takes the name of the type it is showing, so looking for "dbgBoundaryScan",
    // for instance, finds it only in that type.
    tableGrid_->View()->setObjectName(type == kBomWizardProbes         ? "dbgProbes"
                                      : type == kBomWizardBoundaryScan ? "dbgBoundaryScan"
                                                                       : "dbgPickAndPlace");
    tableGrid_->SetColumns(wizard_.TableCaptions());
    tableGrid_->Refresh();
    lblCount_->setText(QString::number(tableGrid_->View()->model()->rowCount()));
    return;
  }
  if (groups) {
    groupsGrid_->Refresh();
    // The rows are made two text lines high: with a row height of 16 that is 2 * 16 + 4 = 36
    // pixels, against 20 in the parts grid.
    groupsGrid_->View()->verticalHeader()->setDefaultSectionSize(2 * wizard_.GridRowHeight() + 4);
    lblCount_->setText(QString::number(wizard_.GroupRows().size()));
    return;
  }
  // The flag is set only by the refresh that follows a cell edit.
  if (keepGridPosition_)
    gsRefreshGridKeepPosition(*partsGrid_);
  else
    partsGrid_->Refresh();
  // Set again after each refresh, so the hidden column stays hidden whatever the refresh did to
  // the columns.
  partsGrid_->View()->setColumnHidden(kBomPartsGridHiddenColumn, true);
  partsGrid_->View()->verticalHeader()->setDefaultSectionSize(wizard_.GridRowHeight() + 4);
  const bool edit = wizard_.GridCellsEditable();
  // The triggers follow the view: where the wizard allows no edits, neither a double click nor the
  // edit key opens an editor.
  partsGrid_->View()->setEditTriggers(edit ? QAbstractItemView::DoubleClicked |
                                                 QAbstractItemView::EditKeyPressed
                                           : QAbstractItemView::NoEditTriggers);
  // "BOM To BOM Value Changes" only refreshes the grid: the count label keeps its text.
  if (wizard_.View() != 13) lblCount_->setText(QString::number(gfBomTableRows(wizard_.Display())));
}

void BomWizardWindow::BuildBOMValueChanges(int32_t source) {
  wizard_.BuildBOMValueChanges(source);
  // Only the label changes here; the rows are not refreshed by this call.
  lblCount_->setText(QString::number(wizard_.CBValueChanges(source).Count()));
}

void BomWizardWindow::ShowStatus() {
  const auto& panels = wizard_.StatusPanels();
  for (const char* key : kBwStatusKeys) {
    auto* panel = statusBar()->findChild<QLabel*>(QString("sb") + key);
    const auto found = panels.find(key);
    // A key without a text empties its panel, so nothing is left over from an earlier state.
    if (panel) panel->setText(found == panels.end() ? QString() : BwText(found->second));
  }
}

void BomWizardWindow::SetSourceFont(int index) {
  // Other numbers change nothing, neither the font nor the marks in the menu.
  if (index != 0 && index != 1) return;
  // "FixedSys" keeps the boxes' size and changes only the name; "Courier" is size 10. Without a
  // FixedSys on this system the system's fixed font stands under that name.
  QFont font = txtRuler_->font();
  // The size is inherited from the ruler's present font, so after "Courier" has been chosen a
  // change back to "FixedSys" stays at 10 points.
  if (index == 0) {
    font.setFamily(gfFixedSysFamily());
  } else {
    font.setFamily("Courier");
    font.setPointSize(10);
  }
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  // The marker line, the ruler and the text views must have the same font, or their columns would
  // no longer stand under each other.
  for (QWidget* w : {static_cast<QWidget*>(rtfPreview_[0]), static_cast<QWidget*>(rtfPreview_[1]),
                     static_cast<QWidget*>(txtParser_), static_cast<QWidget*>(txtRuler_)})
    w->setFont(font);
  // In a fixed-pitch font the width of "0" is the width of any character. It is at least 1 because
  // the click position on the marker line is divided by it.
  charWidth_ = std::max(QFontMetrics(font).horizontalAdvance('0'), 1);
  for (int i = 0; i < 2; ++i)
    if (mnuFont_[static_cast<size_t>(i)]) mnuFont_[static_cast<size_t>(i)]->setChecked(i == index);
  LayoutForm(splitTop_);
}

// Places the controls by hand for a given splitter position and remembers that position. Resizing,
// dragging, scrolling, a font change and ShowState all end here. The upper part is measured down
// from the top, the row of frames up from the bottom, and the source pane gets what lies between.
// Example: splitTop 232 with a command bar of 30 gives a grid of 199 pixels, the bar from 202 to
// 232, the splitter from 232 to 238 and the lower pane from 238.
void BomWizardWindow::LayoutForm(int splitTop) {
  if (!central_) return;
  const int W = central_->width(), H = central_->height();
  splitTop_ = splitTop;
  pbDataGrid_->setGeometry(0, 0, W, splitTop);
  const int barH = pbCommandBar_->height();
  // A control whose height would be negative (a window smaller than the splitter position) keeps
  // its place and size.
  if (const int gridH = splitTop - barH - kBwGapS; gridH >= 0)
    for (QWidget* grid : {static_cast<QWidget*>(partsGrid_->View()), static_cast<QWidget*>(groupsGrid_->View()),
                          static_cast<QWidget*>(tableGrid_->View()), static_cast<QWidget*>(picScan_)})
      grid->setGeometry(0, 0, W, gridH);
  if (splitTop - barH >= 0) pbCommandBar_->setGeometry(0, splitTop - barH, W, barH);
  imgSplitter_->setGeometry(0, splitTop, W, kBwSplitterHeight);
  const int y2 = splitTop + kBwSplitterHeight;
  const int rowH = QFontMetrics(txtRuler_->font()).height() + 2;

  // The action frame is designed as tall as the source view frame with "Show Versions" and
  // "&Cancel" below it, so that the row of buttons stays inside the window.
  if (const int designH = framSourceView_->height() + kBwGapS + cmdCancel_->height() - kBwGapM;
      framAction_->height() < designH)
    framAction_->resize(framAction_->width(), designH);
  // The row of frames hangs from the bottom edge, so a taller window gives its extra height to the
  // source pane and not to the frames.
  const int actionTop = H - framAction_->height() - kBwGapM;
  framAction_->move(kBwGapS, actionTop);
  framSourceView_->move(framAction_->x() + framAction_->width() + kBwGapM, actionTop);
  // The scroll bar sits directly above the frames, and its top is the lower end of the text pane.
  const int scrollTop = actionTop - hScroll_->sizeHint().height() - kBwGapM;
  hScroll_->setGeometry(0, scrollTop, W, hScroll_->sizeHint().height());
  framDelimiters_->move(framSourceView_->x() + framSourceView_->width() + kBwGapM, actionTop);
  cmdShowVersions_->move(framSourceView_->x(), framSourceView_->y() + framSourceView_->height() + kBwGapS);
  cmdCancel_->move(cmdShowVersions_->x() + cmdShowVersions_->width() + kBwGapL, cmdShowVersions_->y());
  lblNoStuff_->move(cmdCancel_->x() + cmdCancel_->width() + kBwGapM, cmdCancel_->y() + kBwGapL);
  txtNoStuff_->move(lblNoStuff_->x() + lblNoStuff_->width() + kBwGapM, lblNoStuff_->y() - 1);
  const int sideLeft = framDelimiters_->x() + framDelimiters_->width() + kBwGapM;
  // This frame and the units frame have the same place; ApplyTypeControls sets the visibility of
  // each from the type.
  framSource_->move(sideLeft, actionTop);
  framUnits_->move(sideLeft, actionTop);
  framMirror_->move(framUnits_->x() + framUnits_->width() + kBwGapM, actionTop);
  framListParts_->move(framSource_->x() + framSource_->width() + kBwGapM, actionTop);

  // Marker line, ruler and text views scroll together inside the lower pane.
  const int lowerH = scrollTop - y2;
  if (lowerH >= 0) lower_->setGeometry(0, y2, W, lowerH);
  // Turns the percentage into a shift to the left. With a ruler of, say, 200 characters of 8
  // pixels and the bar at 50 this is -50 * 1604 / 100 = -802.
  const int x = -hScroll_->value() * (kBomRulerLength * charWidth_ + 4) / 100;
  const int rulerW = kBomRulerLength * charWidth_ + 8;
  // The line is at least as wide as the whole ruler and also reaches the window's right edge, so
  // it shows no gap in either case.
  txtParser_->setGeometry(x, 0, std::max(rulerW, W - x), rowH);
  txtRuler_->setGeometry(x, rowH, std::max(rulerW, W - x), rowH);
  // Only the first delimiter kind cuts the source at columns. The marker line and the ruler then
  // take two rows above the text: with a row height of 18 the text starts at 36. For the other
  // kinds both are hidden and the text starts at 0.
  const bool columns = cmbDelimiter_->currentIndex() == 0;
  const int previewTop = columns ? 2 * rowH : 0;
  for (QPlainTextEdit* view : rtfPreview_)
    if (lowerH - previewTop >= 0) view->setGeometry(x, previewTop, W - x, lowerH - previewTop);
  txtParser_->setVisible(columns);
  txtRuler_->setVisible(columns);

  const int navH = pbNavigateSource_->height();
  // The grid reaches down to the frames, because the scroll bar is hidden in this view. With y2
  // 238, actionTop 560 and a navigation row of 26 it gets 560 - 238 - 26 - 4 = 292 pixels.
  if (const int gridH = actionTop - y2 - navH - kBwGapM; gridH >= 0) {
    sourceGrid_->View()->setGeometry(0, y2, W, gridH);
    pbNavigateSource_->setGeometry(0, y2 + gridH, W, navH);
  }
  // The text pane stays visible in the grid view and covers the same area, so the grid and its
  // buttons have to lie above it.
  sourceGrid_->View()->raise();
  pbNavigateSource_->raise();
  QStatusBar* status = statusBar();
  // The progress bar covers the right 70 percent of the status bar and leaves the left part free
  // for the message text.
  progress_->setGeometry(static_cast<int>(status->width() * 0.3), 0, static_cast<int>(status->width() * 0.7),
                         status->height());
}

void BomWizardWindow::DragSplitterTo(int top) {
  // The limits are those of the whole window's height, frame and menu bar included.
  LayoutForm(gfBomSplitterTop(top, frameGeometry().height(), kBwSplitterMin, kBwSplitterBottom));
}

// LayoutForm reads the scroll bar itself, so the value passed in is not needed.
void BomWizardWindow::ScrollSource(int /*value*/) { LayoutForm(splitTop_); }

void BomWizardWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The splitter keeps its distance from the top when the window changes size.
  LayoutForm(splitTop_);
}

void BomWizardWindow::closeEvent(QCloseEvent* event) {
  if (running_) {
    // The run works on this window's data: the window closes once the run has ended.
    closeAfterRun_ = true;
    // The close is refused now and made up for by WithProgress, which queues another one when the
    // run has ended.
    event->ignore();
    return;
  }
  // An answer of 2 keeps the window open. The question is skipped when the Cancel button has
  // already dealt with it.
  if (!closeAnswered_ && wizard_.QuerySaveOnClose() == 2) {
    event->ignore();
    ShowState();
    return;
  }
  // The permission holds for one close only, so a window that is opened again asks again. Unload
  // comes after the last point at which the close can be refused.
  closeAnswered_ = false;
  wizard_.Unload();
  QMainWindow::closeEvent(event);
}

std::vector<int32_t> BomWizardWindow::SelectedRows() {
  std::vector<int32_t> rows;
  const int32_t type = wizard_.WizardType();
  // The BOM types read the parts grid even while a parts-group view covers it; the remaining types
  // use the table grid.
  platform::QtDataGrid& grid = type == kBomWizardBom || type == kBomWizardCompare ? *partsGrid_ : *tableGrid_;
  for (int32_t i = 0; i < grid.SelBookmarkCount(); ++i) {
    const std::string mark = grid.SelBookmark(i);
    // Bookmarks are row numbers as text, and empty ones are skipped because std::stoi would throw
    // on them.
    if (!mark.empty()) rows.push_back(std::stoi(mark));
  }
  return rows;
}

void BomWizardWindow::BuildPartsMenus() {
  // Adds an entry whose command is followed by ShowState, and returns the action so that a caller
  // can enable or disable it later. Entries that need another kind of refresh are connected by
  // hand.
  auto item = [this](QMenu* menu, const QString& name, const char* caption, auto&& run) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, run] {
      run();
      ShowState();
    });
    return a;
  };
  // "&Defaults": the device-type defaults for undefined values and tolerances.
  QMenu* defaults = menuBar()->addMenu("&Defaults");
  defaults->setObjectName("DefaultsMenu");
  item(defaults, "mnuDefaults(0)", "Edit Defaults Values", [this] {
    // The form is opened by the main program through this function; without it the entry has no
    // effect.
    if (showForm) showForm("frmDefaults");
  });
  item(defaults, "mnuSetPartType(0)", "Set Part Types From Name", [this] {
    if (showForm) showForm("frmSetPartType");
  });
  defaults->addSeparator();
  // In view 0 the rebuilt view keeps the grid position.
  for (int kind = 0; kind < 2; ++kind) {
    QAction* a = defaults->addAction(kind == 0 ? "Set Value Defaults" : "Set Tolerance Defaults");
    // The names go on after the entries above: kind 0 is "mnuDefaults(2)" and kind 1 is
    // "mnuDefaults(3)", while the wizard gets the plain kind.
    a->setObjectName(QString("mnuDefaults(%1)").arg(kind + 2));
    connect(a, &QAction::triggered, this, [this, kind] {
      if (wizard_.View() != 0) {
        wizard_.SetDefaultsMenu(kind);
        ShowState();
        return;
      }
      ShowStateKeepingRows(*partsGrid_, true, [&] { wizard_.SetDefaultsMenu(kind); });
    });
  }
  // "Delete" of "&Edit".
  for (QAction* a : menuBar()->actions()) {
    // The menu is found by its exact caption, here and twice more below. If the caption in
    // BuildMenus changes, the entries added in these three loops go missing without an error.
    if (!a->menu() || a->text() != "&Edit") continue;
    QMenu* del = a->menu()->addMenu("Delete");
    del->setObjectName("DeleteMenu");
    QAction* selectedRows =
        item(del, "mnuDelete(0)", "Selected Rows", [this] { wizard_.DeleteSelectedRows(SelectedRows()); });
    // "Selected Rows" is offered while the type's grid has selected rows (the scan pins' grid keeps it).
    connect(a->menu(), &QMenu::aboutToShow, this, [this, selectedRows] {
      const QModelIndex current = sourceGrid_->View()->currentIndex();
      // The wizard is told the source grid's current column each time the menu opens, or -1 when
      // there is none.
      wizard_.EditMenuOpened(current.isValid() ? current.column() : -1);
      // The state is worked out when the menu opens, because a change of selection does not update
      // the action.
      if (wizard_.WizardType() != kBomWizardBoundaryScan) selectedRows->setEnabled(!SelectedRows().empty());
    });
    break;
  }
  // "Parts": merge naming, non-pop parts, the selected list, column scans.
  QMenu* parts = menuBar()->addMenu("Parts");
  parts->setObjectName("PartsMenu");
  QMenu* merge = parts->addMenu("Merge");
  merge->setObjectName("MergePartsMenu");
  item(merge, "mnuMerge(0)", "Match Filter Part Names From 1 to 2", [this] { wizard_.MatchFilterNamesMenu(0); });
  item(merge, "mnuMerge(1)", "Match Filter Part Names From 2 to 1", [this] { wizard_.MatchFilterNamesMenu(1); });
  QMenu* noPop = parts->addMenu("Set No Population From BOM");
  noPop->setObjectName("NoPopMenu");
  item(noPop, "mnuSetNoPop(0)", "Set CB Parts NOT In BOM As No Pop", [this] { wizard_.SetNoPopMenu(0); });
  item(noPop, "mnuSetNoPop(1)", "Set CB Parts In BOM As No Pop", [this] { wizard_.SetNoPopMenu(1); });
  noPop->addSeparator();
  // The separator counts as number 2, so this entry is 3 in its name and in the call.
  item(noPop, "mnuSetNoPop(3)", "Clear All No Pop On CB", [this] { wizard_.SetNoPopMenu(3); });
  item(parts, "mnuEditParts(0)", "Add Merged BOM Parts To Selected List", [this] { wizard_.AddBOMPartsToSelected(); });
  item(parts, "mnuEditParts(1)", "Clear Selected Parts List",
       [this] { gsClearSelectedParts(wizard_.CircuitBoard(wizard_.Source()).get()); });
  parts->addSeparator();
  // Gives the first column chosen by its heading, or -1 when there is none. It is a function so
  // that the selection is read when the command runs.
  auto firstColumn = [this] { return SelectedGridColumns(*partsGrid_).first; };
  QAction* scanValues = item(parts, "mnuEditParts(3)", "Scan Selected Field for Part Values",
                             [this, firstColumn] { wizard_.ScanFieldForValues(firstColumn()); });
  item(parts, "mnuEditParts(4)", "Scan Selected Field for String, Set Part Type", [this, firstColumn] {
    const std::string text = platform::InputBox("Enter the string to scan for.");
    // Leaving either prompt empty ends the command before a part is changed.
    if (text.empty()) return;
    const std::string type = platform::InputBox("Enter the Part Type");
    if (type.empty()) return;
    const int32_t n = wizard_.ScanFieldSetType(firstColumn(), text, type);
    platform::MsgBox("Changed the type on " + std::to_string(n) + " parts.", platform::MsgBoxStyle::OK);
  });
  // The scan for values is offered in views 0 and 1 only, which is checked as the menu opens.
  connect(parts, &QMenu::aboutToShow, this,
          [this, scanValues] { scanValues->setEnabled(wizard_.View() == 0 || wizard_.View() == 1); });
  // "Print": the main grid's lines to the print grid window; the source grid to a report file.
  QMenu* print = menuBar()->addMenu("Print");
  print->setObjectName("PrintMenu");
  item(print, "mnuPrint(0)", "Parts Grid", [this] {
    auto* window = new PrintGridWindow(this);
    // Each use opens a window of its own, which deletes itself when it is closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName("frmPrintGrid");
    // The column boxes take the captions of the grid the rows come from.
    const int32_t type = wizard_.WizardType();
    const bool parts = type == kBomWizardBom || type == kBomWizardCompare;
    const platform::QtDataGrid& grid = parts ? *partsGrid_ : *tableGrid_;
    std::vector<std::string> captions;
    // The captions come from the grid on screen for this type, so the column boxes name the
    // columns the printed rows have.
    for (int32_t c = 0; c < grid.ColumnCount(); ++c) captions.push_back(grid.ColumnCaption(c));
    window->SetGrid(captions, wizard_.PrintRows());
    window->PrintType(wizard_.WizardType() == kBomWizardBom || wizard_.WizardType() == kBomWizardCompare);
    window->show();
  });
  print->addSeparator();
  item(print, "mnuPrint(1)", "Source Grid", [this] {
    CommonDialog dialog;
    std::string title;
    const std::string path = gfShowFileDialog(dialog, "Save Source Grid To File", "rpt", title, "", "", true, false);
    if (path.empty() || !gfConfirmOverwrite(path)) return;
    // The busy pointer lasts until the handler ends, also when opening the file fails and the
    // handler returns early.
    BusyPointerScope busy;
    std::unique_ptr<platform::FileTextWriter> file;
    if (!gfOpenBomReportFile(path, file)) return;
    gfWriteBomReport(*file, path, wizard_.SourceGridReportText(gfBomReportDate()));
  });
  // "BOM Reporter": the rows of the view shown handed to the report window.
  QMenu* reporter = menuBar()->addMenu("BOM Reporter");
  reporter->setObjectName("BOMReporterMenu");
  item(reporter, "mnuBOMReporter(0)", "BOM Reporter", [this] {
    // One report window is kept as a child and found again by name. Closing it only hides it, so
    // its format survives until the next hand-over.
    auto* window = findChild<BomReporterWindow*>("frmBOMReports");
    if (!window) {
      window = new BomReporterWindow(this);
      window->setWindowFlag(Qt::Window);
    }
    // SetBOM has to come before show(): it takes a hidden window as newly opened and then resets
    // the delimiter and loads the saved format.
    window->SetBOM(wizard_.Display());
    window->show();
    window->raise();
  });
  QMenu* report = menuBar()->addMenu("Comparison Report");
  report->setObjectName("ComparisonReportMenu");
  const char* const reports[] = {"BOM to BOM", "BOM to BOM Part Numbers", "CB To BOM"};
  for (int i = 0; i < 3; ++i)
    item(report, QString("mnuComparisonReport(%1)").arg(i), reports[i],
         [this, i] { WithProgress([this, i] { wizard_.ComparisonReportMenu(i); }); });
  for (QAction* a : menuBar()->actions()) {
    if (!a->menu() || a->text() != "&Edit") continue;
    QMenu* select = a->menu()->addMenu("Select");
    select->setObjectName("SelectMenu");
    QAction* all = select->addAction("All");
    all->setObjectName("mnuSelect(0)");
    connect(all, &QAction::triggered, this, [this] {
      // The BOM types select the parts grid's rows, also while a parts-group view shows the
      // groups grid instead.
      const int32_t type = wizard_.WizardType();
      // The boundary-scan type has no "All": the entry does nothing there.
      if (type == kBomWizardBoundaryScan) return;
      (type == kBomWizardBom || type == kBomWizardCompare ? *partsGrid_ : *tableGrid_).View()->selectAll();
    });
    QAction* fields = a->menu()->addAction("&Parser Fields");
    fields->setObjectName("EditParser");
    // The menu shows the state its last preparation (a marker line or grid pop-up) left.
    connect(fields, &QAction::triggered, this, [this] { ShowFieldPopup(false); });
    break;
  }
  partsGrid_->View()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(partsGrid_->View(), &QWidget::customContextMenuRequested, this,
          [this](const QPoint&) { DataViewPopup(); });
  sourceGrid_->View()->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(sourceGrid_->View()->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
          [this](const QPoint& at) {
            // A heading belongs to no row, so a row picked earlier is cleared before the pop-up
            // works on the column.
            wizard_.SetSelectedSourceRow(-1);
            SourceColumnPopup(sourceGrid_->View()->horizontalHeader()->logicalIndexAt(at));
          });
  // Every press on a cell picks its row, column and field ("Shift Cell" of the pop-up moves that
  // cell); a right click then opens the pop-up.
  sourceGrid_->View()->viewport()->installEventFilter(this);
  sourceGrid_->View()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(sourceGrid_->View(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QTableView* view = sourceGrid_->View();
    // rowAt and columnAt return -1 for a point outside the cells, and that value is passed on as
    // it is.
    wizard_.SetSelectedSourceRow(view->rowAt(at.y()));
    SourceColumnPopup(view->columnAt(at.x()));
    ShowSourceGrid();
  });
  // "Scan Function": the scan panel, its elements added by kind and deleted.
  QMenu* scanMenu = menuBar()->addMenu("Scan Function");
  scanMenu->setObjectName("ScanMenu");
  item(scanMenu, "mnuScan(0)", "Show Scan", [this] { wizard_.ShowView(20); });
  scanMenu->addSeparator();
  QMenu* addScan = scanMenu->addMenu("Add Scan Element");
  addScan->setObjectName("mnuAddScan");
  const char* const addKinds[] = {"Value", "Tolerance", "Rating", "Part Type", "Field Delimiter"};
  for (int k = 0; k < 5; ++k) {
    QAction* add = addScan->addAction(addKinds[k]);
    add->setObjectName(QString("mnuAddScan(%1)").arg(k));
    connect(add, &QAction::triggered, this, [this, k] {
      wizard_.AddScanElement(k);
      // setChecked only moves the mark and sends no clicked signal, so SetScanType is not called
      // from here.
      if (auto* option = findChild<QRadioButton*>(QString("optViewScanType(%1)").arg(k))) option->setChecked(true);
      ShowState();
      // The new element is the grid's current row.
      gsSetGridRow(static_cast<int32_t>(wizard_.Scan()[static_cast<size_t>(k)].size()) - 1, *scanGrid_);
    });
  }
  QAction* deleteScan = item(scanMenu, "mnuScan(3)", "Delete Selected Elements", [this] {
    std::vector<int32_t> rows;
    for (int32_t i = 0; i < scanGrid_->SelBookmarkCount(); ++i) {
      const std::string mark = scanGrid_->SelBookmark(i);
      // Empty bookmarks are left out; the others are row numbers in the list of the current scan
      // kind.
      if (!mark.empty()) rows.push_back(std::stoi(mark));
    }
    wizard_.DeleteScanElements(rows);
  });
  // Elements are added and deleted while the scan panel shows.
  connect(scanMenu, &QMenu::aboutToShow, this, [this, addScan, deleteScan] {
    // A submenu is enabled through the action that stands for it in its parent menu.
    addScan->menuAction()->setEnabled(wizard_.View() == 20);
    deleteScan->setEnabled(wizard_.View() == 20);
  });
  QMenu* search = menuBar()->addMenu("Search");
  search->setObjectName("SearchMenu");
  // Opens the search view, which searches the file for the text stored by the search box; the run
  // goes under the progress bar.
  item(search, "mnuSearch", "Search File For String",
       [this] { WithProgress([this] { wizard_.ShowView(41); }); });
  QMenu* find = menuBar()->addMenu("F&ind");
  find->setObjectName("FindMenu");
  item(find, "mnuFind(0)", "Search Parts Grid", [this] { FindMenu(0); });
  item(find, "mnuFind(1)", "Search Source", [this] { FindMenu(1); });
  QMenu* nets = menuBar()->addMenu("Nets");
  nets->setObjectName("NetsMenu");
  item(nets, "mnuEditNets(0)", "Merge Net Groups", [this] { wizard_.MergeNetGroups(); });
  // "Set Side" of the probe and placement types.
  QMenu* side = menuBar()->addMenu("Set Side");
  side->setObjectName("SetSideMenu");
  const char* const sides[] = {"Top", "Bottom"};
  QMenu* all = side->addMenu("All");
  QMenu* selected = side->addMenu("Selected");
  // The grid selects its rows again and makes the first of them current.
  auto sideItem = [this](QMenu* menu, const QString& name, const char* caption, int index, bool every) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, index, every] {
      ShowStateKeepingRows(*tableGrid_, false,
                           [&] { wizard_.RunSetSideMenu(index, every, every ? std::vector<int32_t>{} : SelectedRows()); });
    });
  };
  for (int i = 0; i < 2; ++i) {
    sideItem(all, QString("mnuSetSideAll(%1)").arg(i), sides[i], i, true);
    sideItem(selected, QString("mnuSetSideSelected(%1)").arg(i), sides[i], i, false);
  }
  // "Set Selected Values" > "Side" of "&Edit": the side of the selected rows.
  for (QAction* a : menuBar()->actions()) {
    if (!a->menu() || a->text() != "&Edit") continue;
    QMenu* values = a->menu()->addMenu("Set Selected Values");
    values->setObjectName("SetSelectedValuesMenu");
    QMenu* sideOf = values->addMenu("Side");
    // These entries do the same as "Selected" in the "Set Side" menu and differ only in name and
    // place.
    for (int i = 0; i < 2; ++i) sideItem(sideOf, QString("mnuSetSide(%1)").arg(i), sides[i], i, false);
    break;
  }
}

// Gives the grid the navigation buttons move. In the BOM types that is the groups grid for views
// 21 to 24 and the parts grid otherwise; the other types have only the table grid.
platform::QtDataGrid& BomWizardWindow::TypeGrid() {
  const int32_t type = wizard_.WizardType();
  if (type != kBomWizardBom && type != kBomWizardCompare) return *tableGrid_;
  return wizard_.View() >= 21 && wizard_.View() <= 24 ? *groupsGrid_ : *partsGrid_;
}

void BomWizardWindow::ShowFieldPopup(bool prepare) {
  // The request keeps a pointer to these rows, so they have to live until PopupMenu has returned.
  const std::vector<platform::Command> rows = wizard_.FieldPopupRows(prepare);
  platform::PopupRequest request;
  request.rows = &rows;
  request.root = "EditParser";
  const platform::PopupAnswer answer = platform::Messages().PopupMenu(request);
  // A dismissed menu changes nothing, and no refresh is made.
  if (answer.dismissed || answer.key.empty()) return;
  wizard_.RunFieldPopup(answer.key);
  ShowState();
}

void BomWizardWindow::EditPlacementPartName(int32_t row) {
  // The grid is refreshed only when the name was changed, and it keeps its position so that the
  // edited row stays in view.
  if (wizard_.EditPartNamePopup(row)) gsRefreshGridKeepPosition(*tableGrid_);
}

void BomWizardWindow::WidenTableSelection() { WidenGridSelection(*tableGrid_); }

void BomWizardWindow::WidenGridSelection(platform::QtDataGrid& grid) {
  if (widening_) return;  // the widening itself changes the selection
  // Selecting the range sends selectionChanged again while this call is still active. The flag
  // makes that inner call return at once; without it the two would go on calling each other.
  widening_ = true;
  std::vector<std::string> marks;
  const int32_t count = gfGetGridSelBookmarks(grid, marks);
  // Cut to the reported count before the range is made. With rows 3 and 7 chosen the selection
  // becomes 3 to 7.
  marks.resize(static_cast<size_t>(std::max(count, 0)));
  gsSelectGridRowRange(grid, marks);
  widening_ = false;
}

void BomWizardWindow::ShowStateKeepingRows(platform::QtDataGrid& grid, bool position,
                                           const std::function<void()>& change) {
  // Everything to be kept is read before the change, because the refresh in ShowState can drop the
  // selection and scroll the grid. The change itself may still read the selection, as the "Set
  // Side" commands do.
  const int32_t row = gfGetGridRow(&grid);
  const std::string first = grid.FirstRow();
  std::vector<std::string> selected;
  gfGetGridSelBookmarks(grid, selected);
  change();
  ShowState();
  // With nothing selected only the scroll position can be restored, and only if the caller asked
  // for it.
  if (selected.empty() || selected.front().empty()) {
    if (position) grid.SetFirstRow(first);
    return;
  }
  gsSetGridSelBookmarks(grid, selected);
  // Without a position to keep, the first of the rows selected again becomes the current one.
  if (!position) {
    gsSetGridRowFromBookmark(grid, selected);
    return;
  }
  grid.SetFirstRow(first);
  // The current row comes last, after the selection and the first visible row; a grid that had
  // none is left without.
  if (row >= 0) gsSetGridRow(row, grid);
}

void BomWizardWindow::SelectColumnsByHeading(platform::QtDataGrid& grid) {
  QTableView* view = grid.View();
  // The view selects whole rows, which leaves its own heading click without effect: the heading
  // selects its column here (Ctrl adds or removes one, Shift takes the range from the last one).
  auto anchor = std::make_shared<int>(-1);
  // The anchor is the column a Shift range starts from. It is shared with the handler so that it
  // lives as long as the connection, and each grid has its own.
  connect(view->horizontalHeader(), &QHeaderView::sectionPressed, this, [view, anchor](int column) {
    QAbstractItemModel* model = view->model();
    const int rows = model->rowCount();
    // Without rows there are no cells that a column selection could be made of.
    if (rows <= 0 || column < 0 || column >= model->columnCount()) return;
    const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
    int first = column, last = column;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    // Shift takes the span to the anchor, in either direction, and leaves the anchor alone: after
    // a press on 2, Shift on 5 gives 2 to 5 and Shift on 0 then gives 0 to 2.
    if (keys & Qt::ShiftModifier && *anchor >= 0 && *anchor < model->columnCount()) {
      first = std::min(*anchor, column);
      last = std::max(*anchor, column);
    } else if (keys & Qt::ControlModifier) {
      // Toggle leaves the other columns as they are, where the default replaces the whole
      // selection.
      flags = QItemSelectionModel::Toggle;
      *anchor = column;
    } else {
      *anchor = column;
    }
    view->selectionModel()->select(QItemSelection(model->index(0, first), model->index(rows - 1, last)),
                                   flags | QItemSelectionModel::Columns);
  });
}

// Returns the lowest and the highest selected column, or -1 twice without one. Columns in between
// count as part of the span even if they are not selected: 1 and 4 stand for 1 to 4.
std::pair<int32_t, int32_t> BomWizardWindow::SelectedGridColumns(const platform::QtDataGrid& grid) {
  const auto columns = grid.View()->selectionModel()->selectedColumns();
  if (columns.isEmpty()) return {-1, -1};
  int32_t first = columns.first().column(), last = first;
  for (const QModelIndex& c : columns) {
    first = std::min(first, static_cast<int32_t>(c.column()));
    last = std::max(last, static_cast<int32_t>(c.column()));
  }
  return {first, last};
}

void BomWizardWindow::DataViewPopup() {
  // The record menu belongs to view 1; a right click in another view opens nothing.
  if (wizard_.View() != 1) return;
  std::vector<platform::Command> rows(4);
  const char* const captions[] = {"&Add Record", "&Delete Record", "-", "&Find"};
  for (size_t i = 0; i < rows.size(); ++i) {
    // The separator has a key and a number too, so "&Find" is number 3, and the comparisons below
    // use the keys of rows 1 and 3.
    rows[i].key = "mnuEditDataView(" + std::to_string(i) + ")";
    rows[i].caption = captions[i];
    rows[i].parent = "DataView";
  }
  platform::PopupRequest request;
  request.rows = &rows;
  request.root = "DataView";
  const platform::PopupAnswer answer = platform::Messages().PopupMenu(request);
  if (answer.dismissed) return;
  if (answer.key == rows[1].key) {
    // The grid's current row goes, not the row under the pointer.
    const int32_t current = gfGetGridRow(partsGrid_.get());
    // Without a current row there is no record to delete.
    if (current < 0) return;
    wizard_.DeleteBOMRecord(current);
    ShowState();
  } else if (answer.key == rows[3].key) {
    gsOpenFindWindow(this, this, true);  // the grid find window; the target stays as it was
  }
}

// Asking the wizard for the column also makes it the selected one, so the call is needed even
// where its result does not stop the pop-up. A negative result ends the method only in parse mode
// 0.
void BomWizardWindow::SourceColumnPopup(int column) {
  // A fixed-column grid column that shows no field has no field to edit: no popup.
  if (wizard_.SelectSourceGridColumn(column) < 0 && wizard_.ParseMode() == 0) return;
  ShowFieldPopup();
}

void BomWizardWindow::FindMenu(int index) {
  // The target is stored before a find window opens, because Find later reads it to choose the
  // grid.
  wizard_.SetFindTarget(index == 1 ? 1 : 0);
  QPlainTextEdit* text = rtfPreview_[static_cast<size_t>(std::clamp(wizard_.Source(), 0, 1))];
  if (index == 1 && text && text->isVisible()) {
    // The text find window is made once and used again. Its text box is set each time, since the
    // other source may be showing by then.
    if (!textFindWindow_) textFindWindow_ = new TextFindWindow(this);
    textFindWindow_->SetSearchBox(*text);
    textFindWindow_->Open();
    return;
  }
  gsOpenFindWindow(this, this, true);
}

bool BomWizardWindow::Find(const std::string& text, bool allColumns, bool wholeWord) {
  platform::QtDataGrid& grid = wizard_.FindTargetGrid() == 0 ? *partsGrid_ : *sourceGrid_;
  // The first column chosen by its heading is the one searched when not all columns are wanted; -1
  // means that none is chosen.
  const int column = SelectedGridColumns(grid).first;
  const int32_t row = wizard_.Find(text, allColumns, wholeWord, column);
  if (row < 0) return false;
  QTableView* view = grid.View();
  // The chosen columns are read before selectRow, which replaces the whole selection with the row
  // found.
  const QModelIndexList chosen = view->selectionModel()->selectedColumns();
  view->selectRow(row);
  // Moves the current cell to the match without touching the selection, so that the next search
  // can go on from there.
  view->selectionModel()->setCurrentIndex(view->model()->index(row, std::max(column, 0)),
                                          QItemSelectionModel::NoUpdate);
  // The columns chosen by their headings stay chosen, so "Current Column" goes on searching them.
  for (const QModelIndex& c : chosen)
    view->selectionModel()->select(c, QItemSelectionModel::Select | QItemSelectionModel::Columns);
  return true;
}

void BomWizardWindow::keyPressEvent(QKeyEvent* event) {
  // Ctrl keys go to the main board view's own keys (pan, zoom), not to the main window's menus.
  if (gfCtrlIsTheOnlyShift(*event) && passKeyToView) {
    passKeyToView(*event);
    return;
  }
  QMainWindow::keyPressEvent(event);
}

bool BomWizardWindow::eventFilter(QObject* watched, QEvent* event) {
  // Both events are only watched: false is returned in the end, so the box still gets the key or
  // the loss of focus itself.
  if (watched == txtDelimiter_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut)) {
    bool apply = event->type() == QEvent::FocusOut;
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const Qt::KeyboardModifiers held =
          key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
      apply = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && held == Qt::NoModifier;
    }
    // A loss of focus that comes while the program is writing to the controls is not taken as an
    // entry.
    if (apply && !quiet_) {
      wizard_.SetDelimiterText(BwBytes(txtDelimiter_->text()));
      ShowState();
    }
    return false;
  }
  if (sourceGrid_ && watched == sourceGrid_->View()->viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    // Row and column are set before the view handles the press, and false lets the view go on to
    // select the cell as usual.
    wizard_.SetSelectedSourceRow(sourceGrid_->View()->rowAt(at.y()));
    wizard_.SelectSourceGridColumn(sourceGrid_->View()->columnAt(at.x()));
    return false;
  }
  if (watched == txtParser_ && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Other buttons go on to the line itself. For the right button the pointer's position is
    // divided by the character width and rounded: x 83 with characters of 8 pixels is 10.4 and so
    // column 10.
    if (mouse->button() != Qt::RightButton) return false;
    // The column under the pointer counts from the line's own left edge.
    wizard_.MarkerLineClick(static_cast<int32_t>(std::nearbyint(mouse->position().x() / std::max(charWidth_, 1))));
    ShowFieldPopup();
    return true;
  }
  if (watched == imgSplitter_) {
    if (event->type() == QEvent::MouseButtonPress) {
      // The outline takes the bar's place at half its height, 3 of the 6 pixels.
      picSplitter_->setGeometry(imgSplitter_->geometry().adjusted(0, 0, 0, -kBwSplitterHeight / 2));
      picSplitter_->show();
      picSplitter_->raise();
      splitterMoving_ = true;
      return true;
    }
    // Moves count only after a press on the bar, which sets splitterMoving_.
    if (event->type() == QEvent::MouseMove && splitterMoving_) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // The mouse position is relative to the bar, so the bar's own y is added to get a place in
      // the central widget. This stays right while the bar moves along, because both numbers
      // change together. The result is held within the limits before the panes follow it.
      const int top = gfBomSplitterTop(imgSplitter_->y() + static_cast<int>(mouse->position().y()),
                                       frameGeometry().height(), kBwSplitterMin, kBwSplitterBottom);
      picSplitter_->move(0, top);
      LayoutForm(top);
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && splitterMoving_) {
      // The last place of the outline becomes the final splitter position, passed through the
      // limits once more.
      DragSplitterTo(picSplitter_->y());
      picSplitter_->hide();
      splitterMoving_ = false;
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void BomWizardWindow::OnTextSelection(int index) {
  // The view of the other source may send signals while it is filled, and it must not move the
  // ruler's selection.
  if (quiet_ || index != wizard_.Source()) return;
  QPlainTextEdit* view = rtfPreview_[static_cast<size_t>(index)];
  const QTextCursor cursor = view->textCursor();
  int start = cursor.selectionStart(), end = cursor.selectionEnd();
  // Here the text shows two characters, "->", for one tab, so the positions are turned back into
  // offsets of the stored text. In "A->B" the place before "B" is 3 on screen and 2 in the source.
  if (chkShowTabs_->isChecked()) {
    const std::string& text = wizard_.SourceText(index);
    start = gfBomRawOffset(text, start);
    end = gfBomRawOffset(text, end);
  }
  // The ruler is written again only if the selection changed, which also keeps repeated signals
  // cheap.
  if (wizard_.SetRulerSelection(start, end - start)) ShowRuler();
}

void BomWizardWindow::OnRulerSelection() {
  if (quiet_) return;
  const bool selected = txtRuler_->hasSelectedText();
  // Without selected text the cursor's place is used as a selection of length 0, so a plain click
  // counts as well.
  const int start = selected ? txtRuler_->selectionStart() : txtRuler_->cursorPosition();
  const int length = selected ? static_cast<int>(txtRuler_->selectedText().size()) : 0;
  if (!wizard_.SetRulerColumnsSelection(start, length)) return;
  ShowRuler();
}

// The ruler's own selection and cursor changes do nothing while its text is written.
void BomWizardWindow::ShowRuler() {
  // The earlier value is put back, not false, so a caller that is itself writing quietly stays
  // quiet after this call.
  const bool wasQuiet = quiet_;
  quiet_ = true;
  txtRuler_->setText(BwText(wizard_.RulerText()));
  quiet_ = wasQuiet;
}

void BomWizardWindow::OnFileMenu(int index) {
  CommonDialog dialog;
  switch (index) {
    case 0: {
      std::string title;
      // The BOM type has its own title and file filter; the other types share the second title and
      // give no filter.
      const bool bom = wizard_.WizardType() == kBomWizardBom;
      const std::string path =
          gfShowFileDialog(dialog, bom ? "Select the BOM Source File" : "Select the Probes Source File",
                           bom ? "txt|bom" : "", title, "", Program().lastUsedFolder, false, false);
      if (!path.empty()) LoadAndShowSource(path);
      break;
    }
    case 1: {
      const std::string path =
          gfPromptSaveFileName(dialog, "Save Source File", "txt", Program().lastUsedFolder,
                               gfGetTitleFromPath(wizard_.SourceFile(wizard_.Source())));
      // The file is written only after a name was chosen and an existing file may be replaced. The
      // menu entry is then read again from the wizard in each case.
      if (!path.empty() && gfConfirmOverwrite(path)) wizard_.SaveSourceFile(path);
      mnuFile_[1]->setEnabled(wizard_.SaveSourceEnabled());
      break;
    }
    case 3:
      wizard_.MenuNewParser();
      ShowState();
      break;
    case 4:
      wizard_.MenuOpenParser();
      ShowState();
      break;
    // Saving the parser changes nothing on screen, so unlike the two cases above it needs no
    // refresh.
    case 5: wizard_.MenuSaveParser(); break;
    default: break;
  }
}

FindWindow* BomWizardWindow::FindDialogWindow() const { return gfFindWindowOwnedBy(this); }

}  // namespace qx
