#include "app/library/qt/board_editor_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "app/base/busy_pointer.h"
#include "app/base/code_names.h"
#include "app/base/grid_helpers.h"
#include "app/base/input_prompts.h"
#include "app/base/qt/find_windows.h"
#include "app/base/qt/form_twips.h"
#include "app/base/units.h"
#include "app/probes/grid_rows.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/ui/command_table.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

using platform::MsgBoxResult;
using platform::MsgBoxStyle;

// Ctrl alone held with the key; the Ctrl key's own press may come without its modifier.
bool BoardEdCtrlKey(const QKeyEvent& key) {
  return key.modifiers() == Qt::ControlModifier || (key.key() == Qt::Key_Control && key.modifiers() == Qt::NoModifier);
}

constexpr const char* kBoardEdTabNames[] = {"Parts", "Nets", "Probes", "Drill", "Versions"};

// The grid captions with the display unit on the length columns.
std::vector<std::string> BoardEdCaptions(const BoardEditorState& state, int32_t tab) {
  if (tab == BoardEditorState::kVersions) {
    // Column j shows version j, for the first BoardEditorState::kVersionColumns versions.
    std::vector<std::string> captions = {"Base Parts"};
    for (size_t j = 1; j < state.VersionNames.size() && j <= BoardEditorState::kVersionColumns; ++j)
      captions.push_back(state.VersionNames[j]);
    return captions;
  }
  std::vector<std::string> captions = BoardEditorState::Captions(tab);
  for (auto& c : captions)
    if ((tab == BoardEditorState::kParts && c == "Height") ||
        (tab == BoardEditorState::kProbes && (c == "X" || c == "Y")))
      c = gfSetCaptionUnits(c);
  return captions;
}

// A page of the width W and height H (twips) whose selection frame is F high: the grid at left 0,
// top 0, W wide and H - F - 100 high; the frame at left 60, top H - F - 40, its size unchanged.
// A grid height below 0 leaves the grid as it was.
void BoardEdPlaceOverFrame(QWidget& page, QWidget& grid, QWidget* frame) {
  if (!frame) return;
  const int w = FormTwips(page.width()), h = FormTwips(page.height()), f = FormTwips(frame->height());
  const int gridHeight = h - f - 100;
  if (gridHeight >= 0) grid.setGeometry(FormTwipsRect(0, 0, w, gridHeight));
  frame->move(60 / kFormTwipsPerPixel, (h - f - 40) / kFormTwipsPerPixel);
}

}  // namespace

// The Nets, Drill and Versions pages from the page's size W x H in twips: the nets grid at top
// 300 below its options, H - 300 high; the drill tables and the tools each half the height; the
// versions grid above its options, H - O - 100 high (O the "All Parts" option's height), the
// options at top H - O - 80, their lefts unchanged. A size below 0 leaves that control as it was.
void BoardEditorWindow::BoardEdPlacePage(QWidget& page, int32_t tab) {
  const int w = FormTwips(page.width()), h = FormTwips(page.height());
  if (tab == BoardEditorState::kNets) {
    if (h - 300 >= 0) grids_[1]->View()->setGeometry(FormTwipsRect(0, 300, w, h - 300));
  } else if (tab == BoardEditorState::kDrill) {
    grids_[3]->View()->setGeometry(FormTwipsRect(0, 0, w, h / 2));
    tools_->View()->setGeometry(FormTwipsRect(0, h / 2, w, h / 2));
  } else if (tab == BoardEditorState::kVersions) {
    auto* all = page.findChild<QWidget*>("optViewVersions_0");
    auto* changes = page.findChild<QWidget*>("optViewVersions_1");
    if (!all || !changes) return;
    const int o = FormTwips(all->height());
    if (h - o - 100 >= 0) grids_[4]->View()->setGeometry(FormTwipsRect(0, 0, w, h - o - 100));
    const int top = (h - o - 80) / kFormTwipsPerPixel;
    all->move(all->x(), top);
    changes->move(changes->x(), top);
  }
}

namespace {

// The initial column widths, given in twips.
void BoardEdSetColumnTwips(platform::QtDataGrid& grid, const std::vector<int32_t>& twips) {
  for (size_t c = 0; c < twips.size() && static_cast<int32_t>(c) < grid.ColumnCount(); ++c)
    grid.View()->setColumnWidth(static_cast<int>(c), twips[c] / kFormTwipsPerPixel);
}

// The versions grid's columns after SetVersionColumns: "Base Parts", then each version 700 wide.
void BoardEdSetVersionColumns(platform::QtDataGrid& grid, const BoardEditorState& state) {
  grid.SetColumns(BoardEdCaptions(state, BoardEditorState::kVersions));
  std::vector<int32_t> twips(static_cast<size_t>(grid.ColumnCount()), BoardEditorState::kVersionColumnTwips);
  if (!twips.empty()) twips[0] = BoardEditorState::kBasePartsTwips;
  BoardEdSetColumnTwips(grid, twips);
}

}  // namespace

// One tab's rows, read from the editor's table.
class BoardEditorWindow::TableSource final : public platform::DataGridSource {
 public:
  TableSource(BoardEditorState& state, int32_t tab) : state_(state), tab_(tab) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override {
    gsServeGridRows(buffer, startBookmark, readPriorRows, state_.TableRows(tab_),
                    [&](int32_t row, int32_t at, platform::GridRowBuffer& b) {
                      const auto cells = state_.RowCells(tab_, row);
                      for (int32_t c = 0; c < b.ColumnCount() && c < static_cast<int32_t>(cells.size()); ++c)
                        b.SetValue(at, c, platform::GridCell::Text(cells[static_cast<size_t>(c)]));
                    });
  }
  bool AllowRowResize() override { return false; }

 private:
  BoardEditorState& state_;
  int32_t tab_;
};

// The tools of the current drill row.
class BoardEditorWindow::ToolsSource final : public platform::DataGridSource {
 public:
  ToolsSource(BoardEditorState& state, const int32_t& drillRow) : state_(state), drillRow_(drillRow) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override {
    const auto& drills = state_.DrillArray;
    const int32_t rows = drillRow_ >= 0 && drillRow_ < static_cast<int32_t>(drills.size())
                             ? static_cast<int32_t>(drills[static_cast<size_t>(drillRow_)].Tools.size())
                             : 0;
    gsServeGridRows(buffer, startBookmark, readPriorRows, rows,
                    [&](int32_t row, int32_t at, platform::GridRowBuffer& b) {
                      const auto cells = state_.ToolCells(drillRow_, row);
                      for (int32_t c = 0; c < b.ColumnCount() && c < static_cast<int32_t>(cells.size()); ++c)
                        b.SetValue(at, c, platform::GridCell::Text(cells[static_cast<size_t>(c)]));
                    });
  }
  bool AllowRowResize() override { return false; }

 private:
  BoardEditorState& state_;
  const int32_t& drillRow_;
};

BoardEditorWindow::BoardEditorWindow(QWidget* parent) : QWidget(parent) {
  setObjectName("frmCBEdit");
  setWindowTitle("Circuit Board");
  for (int32_t tab = 0; tab < 5; ++tab) {
    sources_[static_cast<size_t>(tab)] = std::make_unique<TableSource>(state_, tab);
    auto grid = std::make_unique<platform::QtDataGrid>(BoardEdCaptions(state_, tab), this);
    grid->View()->setObjectName(QString("DBGrid1_%1").arg(tab));
    grid->SetSource(sources_[static_cast<size_t>(tab)].get());
    grid->SetCellEditing([tab](int32_t column) { return BoardEditorState::CellEditable(tab, column); },
                         [this, tab](int32_t row, int32_t column, const std::string& text) {
                           const bool stored = state_.EditCell(tab, row, column, text);
                           // A version cell is written to the board at once: nothing to save.
                           if (stored && tab != BoardEditorState::kVersions) save_->setEnabled(true);
                           return stored;
                         });
    if (tab != BoardEditorState::kVersions) BoardEdSetColumnTwips(*grid, BoardEditorState::ColumnTwips(tab));
    grids_[static_cast<size_t>(tab)] = std::move(grid);
  }
  toolsSource_ = std::make_unique<ToolsSource>(state_, drillRow_);
  tools_ = std::make_unique<platform::QtDataGrid>(BoardEditorState::Captions(4), this);
  tools_->View()->setObjectName("dbgTools");
  BoardEdSetColumnTwips(*tools_, BoardEditorState::ColumnTwips(4));
  tools_->SetSource(toolsSource_.get());
  tools_->SetCellEditing([](int32_t column) { return BoardEditorState::ToolCellEditable(column); },
                         [this](int32_t row, int32_t column, const std::string& text) {
                           const bool stored = state_.EditToolCell(drillRow_, row, column, text);
                           // A refused "Plated" text marks the drill row too.
                           if (stored || state_.DataChanged) save_->setEnabled(true);
                           return stored;
                         });
  BuildLayout();
  // The window sees the keys of its grids and boxes before they take them.
  for (QWidget* child : findChildren<QWidget*>())
    if (child->focusPolicy() != Qt::NoFocus) child->installEventFilter(this);
  // A tool chosen in the tools grid shows its holes in red on the board views.
  QObject::connect(tools_->View()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    state_.ResetToolColors();
    const int32_t row = gfGetGridRow(tools_.get());
    if (drillRow_ >= 0 && drillRow_ < static_cast<int32_t>(state_.DrillArray.size())) {
      const auto& tools = state_.DrillArray[static_cast<size_t>(drillRow_)].Tools;
      if (row >= 0 && row < static_cast<int32_t>(tools.size())) state_.SetToolColor(tools[static_cast<size_t>(row)].ToolID);
    }
    if (redrawViews) redrawViews();
  });
  // The side of a part and the class or connection of nets are set from their menus.
  QObject::connect(grids_[0]->View(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.column() == 5) RunPartSideMenu(index.row());
  });
  grids_[0]->View()->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(grids_[0]->View(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex index = grids_[0]->View()->indexAt(at);
    if (index.isValid() && index.column() == 5) RunPartSideMenu(index.row());
  });
  // A right click on a version column sets the current row's part populated or not in it; a
  // click on a version's header selects its column for "Delete Version".
  grids_[4]->SetColumnSelection(true);
  grids_[4]->View()->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(grids_[4]->View(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const int column = grids_[4]->View()->columnAt(at.x());
    if (column > 0) RunPartVersionMenu(column);
  });
  QObject::connect(grids_[1]->View(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.column() == 1 || index.column() == 2) RunNetCellMenu(index.column());
  });
  for (int32_t tab = 0; tab < 5; ++tab)
    QObject::connect(grids_[static_cast<size_t>(tab)]->View()->selectionModel(),
                     &QItemSelectionModel::currentRowChanged, this, [this, tab] { RowChanged(tab); });
  for (int32_t tab = 0; tab < 5; ++tab)
    QObject::connect(grids_[static_cast<size_t>(tab)]->View()->selectionModel(),
                     &QItemSelectionModel::selectionChanged, this, [this, tab] {
                       if (loading_) return;
                       // Ctrl and Alt held: every row from the first to the last selected one.
                       if (QGuiApplication::keyboardModifiers() == (Qt::ControlModifier | Qt::AltModifier))
                         WidenSelection(tab);
                       SetStatusBar(tab);
                     });
}

BoardEditorWindow::~BoardEditorWindow() = default;

QWidget* BoardEditorWindow::BuildPartsPage() {
  auto* page = new QWidget(this);
  page->setObjectName("picCBEdit_0");
  auto* frame = new QGroupBox("Select", page);
  frame->setObjectName("framPartsSelect");
  auto* select = new QWidget(frame);
  auto* showChanged = new QPushButton("Show Changed Parts", select);
  showChanged->setObjectName("cmdShowChangedParts");
  auto* clearParts = new QPushButton("Clear", select);
  clearParts->setObjectName("cmdClearParts");
  auto* selectBox = new QVBoxLayout(select);
  selectBox->addWidget(showChanged);
  selectBox->addWidget(clearParts);

  auto* pinFrame = new QGroupBox("Pin Count", frame);
  equals_ = new QComboBox(pinFrame);
  equals_->setObjectName("cmbEquals");
  equals_->addItems({"Any", "Equal To", "Greater Than", "Less Than"});
  pinCount_ = new QLineEdit(pinFrame);
  pinCount_->setObjectName("txtPartSelect_1");
  auto* pinBox = new QHBoxLayout(pinFrame);
  pinBox->addWidget(equals_);
  pinBox->addWidget(pinCount_);

  partsLike_ = new QLineEdit(frame);
  partsLike_->setObjectName("txtPartSelect_0");
  auto* sideFrame = new QGroupBox("Side", frame);
  partTop_ = new QCheckBox("Top", sideFrame);
  partBottom_ = new QCheckBox("Bottom", sideFrame);
  partTop_->setChecked(true);
  partBottom_->setChecked(true);
  auto* sideBox = new QHBoxLayout(sideFrame);
  sideBox->addWidget(partTop_);
  sideBox->addWidget(partBottom_);
  auto* selectParts = new QPushButton("Select", frame);
  selectParts->setObjectName("cmdSelectParts");

  auto* top = new QHBoxLayout(frame);
  top->addWidget(select);
  auto* likeBox = new QVBoxLayout;
  likeBox->addWidget(new QLabel("Parts Like...", frame));
  likeBox->addWidget(partsLike_);
  top->addLayout(likeBox);
  top->addWidget(pinFrame);
  top->addWidget(sideFrame);
  top->addWidget(selectParts);
  // The grid over the page and the frame below it, placed at each resize of the page.
  grids_[0]->View()->setParent(page);
  frame->resize(frame->sizeHint());
  page->installEventFilter(this);

  // A pin count that is no whole number from 0 to 1000 is emptied after the message.
  QObject::connect(pinCount_, &QLineEdit::editingFinished, this, [this] {
    const std::string text = pinCount_->text().toStdString();
    if (!text.empty() && !gfCheckLongInRange(text, 0, 1000, true)) pinCount_->clear();
  });
  QObject::connect(showChanged, &QPushButton::clicked, this, [this] { ShowChangedPartsClicked(); });
  QObject::connect(selectParts, &QPushButton::clicked, this, [this] { SelectPartsClicked(); });
  QObject::connect(clearParts, &QPushButton::clicked, this, [this] {
    gsClearGridSelection(grids_[0].get());
    state_.PartsCount = 0;
    SetStatusBar(0);
    grids_[0]->Refresh();
  });
  return page;
}

QWidget* BoardEditorWindow::BuildNetsPage() {
  auto* page = new QWidget(this);
  allNets_ = new QRadioButton("All Nets", page);
  allNets_->setObjectName("optViewNets_0");
  noConnectNets_ = new QRadioButton("No Connect Nets", page);
  noConnectNets_->setObjectName("optViewNets_1");
  allNets_->setChecked(true);
  // The view options above the grid; the page's resize places the grid below them.
  page->setObjectName("picCBEdit_1");
  allNets_->adjustSize();
  noConnectNets_->adjustSize();
  allNets_->move(4, 0);
  noConnectNets_->move(allNets_->x() + allNets_->width() + 12, 0);
  grids_[1]->View()->setParent(page);
  page->installEventFilter(this);
  auto viewChanged = [this] {
    state_.netView = allNets_->isChecked() ? 0 : noConnectNets_->isChecked() ? 1 : -1;
    state_.FillNetsArray();
    grids_[1]->Refresh();
    SetStatusBar(1);
  };
  QObject::connect(allNets_, &QRadioButton::toggled, this, [viewChanged](bool on) {
    if (on) viewChanged();
  });
  QObject::connect(noConnectNets_, &QRadioButton::toggled, this, [viewChanged](bool on) {
    if (on) viewChanged();
  });
  return page;
}

QWidget* BoardEditorWindow::BuildProbesPage() {
  auto* page = new QWidget(this);
  page->setObjectName("picCBEdit_2");
  auto* select = new QGroupBox("Select", page);
  select->setObjectName("framProbeSelectButtons");
  auto* clear = new QPushButton("Clear", select);
  clear->setObjectName("cmdProbeSelect_0");
  auto* run = new QPushButton("Select", select);
  run->setObjectName("cmdProbeSelect_1");
  auto* selectBox = new QVBoxLayout(select);
  selectBox->addWidget(clear);
  selectBox->addWidget(run);

  auto* namesFrame = new QGroupBox("Names Like..", page);
  probeNamesLike_ = new QRadioButton("Like", namesFrame);
  probeNamesLike_->setObjectName("optProbeNamesLike_0");
  probeNamesLike_->setChecked(true);
  auto* notLike = new QRadioButton("Not Like", namesFrame);
  notLike->setObjectName("optProbeNamesLike_1");
  probeNames_ = new QLineEdit(namesFrame);
  probeNames_->setObjectName("txtProbesWithNamesLike");
  auto* namesBox = new QGridLayout(namesFrame);
  namesBox->addWidget(probeNamesLike_, 0, 0);
  namesBox->addWidget(notLike, 0, 1);
  namesBox->addWidget(probeNames_, 1, 0, 1, 2);

  auto* netsFrame = new QGroupBox("On Nets Like..", page);
  probeNets_ = new QLineEdit(netsFrame);
  probeNets_->setObjectName("txtProbesOnNetsLike");
  (new QVBoxLayout(netsFrame))->addWidget(probeNets_);

  auto* sizeFrame = new QGroupBox("Pad Size", page);
  padSizeMin_ = new QLineEdit(sizeFrame);
  padSizeMin_->setObjectName("txtPadSize_0");
  padSizeMax_ = new QLineEdit(sizeFrame);
  padSizeMax_->setObjectName("txtPadSize_1");
  auto* sizeBox = new QGridLayout(sizeFrame);
  sizeBox->addWidget(new QLabel(">=", sizeFrame), 0, 0);
  sizeBox->addWidget(padSizeMin_, 0, 1);
  sizeBox->addWidget(new QLabel("<=", sizeFrame), 1, 0);
  sizeBox->addWidget(padSizeMax_, 1, 1);

  auto* typeFrame = new QGroupBox("Pad Type", page);
  padsLike_ = new QComboBox(typeFrame);
  padsLike_->setObjectName("cmbPadsLike");
  padsLike_->addItems({"Any", "Pad", "Via", "TH Leg", "SM Pin", "TH Pin"});
  (new QVBoxLayout(typeFrame))->addWidget(padsLike_);

  duplicatesOnNet_ = new QCheckBox("Duplicates On Net", page);
  duplicatesOnNet_->setObjectName("chkDuplicatesOnNet");

  auto* sideFrame = new QGroupBox("Side", page);
  probeTop_ = new QCheckBox("Top", sideFrame);
  probeTop_->setObjectName("chkProbeSide_0");
  probeBottom_ = new QCheckBox("Bottom", sideFrame);
  probeBottom_->setObjectName("chkProbeSide_1");
  probeTop_->setChecked(true);
  probeBottom_->setChecked(true);
  auto* sideBox = new QVBoxLayout(sideFrame);
  sideBox->addWidget(probeTop_);
  sideBox->addWidget(probeBottom_);

  // All the selection controls in one frame below the grid (placed by the page's resize).
  auto* frame = new QWidget(page);
  frame->setObjectName("framProbesSelect");
  auto* controls = new QHBoxLayout(frame);
  for (QWidget* w : std::initializer_list<QWidget*>{select, namesFrame, netsFrame, sizeFrame, typeFrame,
                                                    duplicatesOnNet_, sideFrame})
    controls->addWidget(w);
  controls->addStretch(1);
  grids_[2]->View()->setParent(page);
  frame->resize(frame->sizeHint());
  page->installEventFilter(this);
  QObject::connect(clear, &QPushButton::clicked, this, [this] {
    gsClearGridSelection(grids_[2].get());
    state_.ProbesCount = 0;
    SetStatusBar(BoardEditorState::kProbes);
    grids_[2]->Refresh();
  });
  QObject::connect(run, &QPushButton::clicked, this, [this] { SelectProbesClicked(); });
  // A pad size that is no number from 0 to 1 inch (in the display units) is emptied.
  for (QLineEdit* box : {padSizeMin_, padSizeMax_})
    QObject::connect(box, &QLineEdit::editingFinished, this, [box] {
      const std::string text = box->text().toStdString();
      if (!text.empty() && !gfCheckSngInRange(text, 0, 1, true, false)) box->clear();
    });
  return page;
}

void BoardEditorWindow::SelectProbesClicked() {
  BoardEditorState::ProbeFilter f;
  const bool top = probeTop_->isChecked(), bottom = probeBottom_->isChecked();
  f.side = top && bottom ? 4 : top ? 1 : bottom ? 2 : 0;
  f.namePattern = probeNames_->text().toStdString();
  f.nameMustMatch = probeNamesLike_->isChecked();
  f.netPattern = probeNets_->text().toStdString();
  if (padsLike_->currentIndex() > 0) f.padType = padsLike_->currentText().toStdString();
  f.duplicatesOnNetOnly = duplicatesOnNet_->isChecked();
  // A size limit counts when it is a number from 0 to 1 inch, typed in the display units.
  auto limit = [](QLineEdit* box) {
    const std::string text = box->text().toStdString();
    if (text.empty() || !gfCheckSngInRange(text, 0, 1, false, false)) return 0.0f;
    return gfConvDisplayUnitsToInches(platform::TextToSingle(text), 4);
  };
  f.minPadSize = limit(padSizeMin_);
  f.maxPadSize = limit(padSizeMax_);
  const auto rows = state_.SelectProbesByRule(f);
  SelectRows(BoardEditorState::kProbes, rows);
  if (!rows.empty()) gsSetGridRow(rows.front(), *grids_[2]);
}

// A pop-up of the items of one control array of the menu table; the chosen index, -1 for none.
int16_t BoardEditorWindow::PopupItems(const std::string& control,
                                      const std::vector<std::pair<int16_t, std::string>>& items,
                                      std::optional<platform::ScreenPoint> at) {
  std::vector<platform::Command> rows;
  rows.push_back(platform::Command{.key = control, .caption = control});
  for (const auto& [index, caption] : items)
    rows.push_back(platform::Command{.key = control + "_" + std::to_string(index), .caption = caption, .parent = control});
  platform::PopupRequest request;
  request.rows = &rows;
  request.root = control;
  request.at = at;
  const platform::PopupAnswer answer = platform::Messages().PopupMenu(request);
  if (answer.dismissed) return -1;
  for (const auto& [index, caption] : items)
    if (answer.key == control + "_" + std::to_string(index)) return index;
  return -1;
}

void BoardEditorWindow::RunPartSideMenu(int32_t row) {
  if (row < 0 || row >= state_.TableRows(BoardEditorState::kParts)) return;
  const int16_t choice =
      PopupItems("mnuSetPartSide", {{0, "Set To Top"}, {1, "Set To Bottom"}, {2, "Set To Both"}});
  if (choice < 0) return;
  state_.RunPartCommand("mnuSetPartSide", choice, {}, row);
  // The row's "Side" cell becomes the current cell, showing the side's name.
  auto& grid = Grid(BoardEditorState::kParts);
  if (gfGetGridRow(&grid) != row) gsSetGridRow(row, grid);
  grid.SetCol(5);
  gsSetGridColumnText(grid, 5, gfSideName(state_.PartsArray[static_cast<size_t>(row)].Side));
  save_->setEnabled(true);
}

void BoardEditorWindow::RunPartVersionMenu(int32_t column) {
  auto& grid = Grid(BoardEditorState::kVersions);
  // The menu opens at the lower left corner of the current cell (the grid's page coordinates).
  float x = 0, y = 0;
  gsGetGridCellBottomLeft(grid, x, y);
  const int32_t row = gfGetGridRow(&grid);
  if (row < 0) return;
  QWidget* page = grids_[4]->View()->parentWidget();
  const QPoint corner = page ? page->mapToGlobal(QPoint(static_cast<int>(x), static_cast<int>(y)))
                             : grids_[4]->View()->mapToGlobal(QPoint(static_cast<int>(x), static_cast<int>(y)));
  const int16_t choice = PopupItems("mnuSetPartVersion", {{0, "Populated"}, {1, "Not Populated"}},
                                    platform::ScreenPoint{corner.x(), corner.y()});
  if (choice < 0) return;
  if (!state_.SetPartVersion(row, column, choice == 1)) return;
  // With "Changes Only" a part populated in every version leaves the list.
  state_.FillVersionsArray();
  gsRefreshGridKeepPosition(grid);
  SetStatusBar(BoardEditorState::kVersions);
}

// A cell of the nets grid: its class or connection menu over the selected nets.
void BoardEditorWindow::RunNetCellMenu(int32_t column) {
  std::vector<std::pair<int16_t, std::string>> items;
  const std::string control = column == 1 ? "mnuSetNetClass" : "mnuSetNetConnection";
  for (const BoardEditorMenuItem& item : BoardEditorState::MenuItems())
    if (item.control == control) items.emplace_back(item.index, item.caption);
  const int16_t choice = PopupItems(control, items);
  if (choice >= 0) RunMenuCommand(control, choice, BoardEditorState::kNets);
}

void BoardEditorWindow::BuildLayout() {
  menuBar_ = new QMenuBar(this);
  std::map<std::string, QMenu*> menus;
  // "Parts|Delete": the submenu "Delete" of the menu "Parts", each made once.
  std::function<QMenu*(const std::string&)> menuOf = [&](const std::string& path) -> QMenu* {
    if (auto it = menus.find(path); it != menus.end()) return it->second;
    const size_t bar = path.rfind('|');
    QMenu* menu = bar == std::string::npos
                      ? menuBar_->addMenu(QString::fromStdString(path))
                      : menuOf(path.substr(0, bar))->addMenu(QString::fromStdString(path.substr(bar + 1)));
    return menus[path] = menu;
  };
  // The menu bar in its order, whatever order the items are listed in.
  for (const char* top : {"Parts", "Nets", "Probes", "Drill", "Versions", "Layers", "Packages", "Devices"})
    menuOf(top);
  for (const BoardEditorMenuItem& item : BoardEditorState::MenuItems()) {
    if (item.caption == std::string_view("-")) {
      // A separator takes its index and runs nothing.
      menuOf(item.menu)->addSeparator()->setObjectName(QString("%1_%2").arg(item.control).arg(item.index));
      continue;
    }
    QAction* action = menuOf(item.menu)->addAction(item.caption);
    action->setObjectName(QString("%1_%2").arg(item.control).arg(item.index));
    const std::string control = item.control;
    const int16_t index = item.index;
    const int32_t tab = item.tab;
    QObject::connect(action, &QAction::triggered, this,
                     [this, control, index, tab] { RunMenuCommand(control, index, tab); });
    if (control == "mnuPartHeight" && index == 3)
      action->setText(QString::fromStdString(BoardEditorState::DefaultHeightCaption()));
  }
  menuOf("Parts")
      ->addAction("Add Probes To Selected Parts", this, [this] { AddProbesToPartsMenu(); })
      ->setObjectName("AddProbesToPartsMenu");
  menuOf("Parts")
      ->addAction("Load Pick And Place File", this,
                  [this] {
                    if (openPickAndPlaceWizard && state_.CB()) openPickAndPlaceWizard(state_.CB());
                  })
      ->setObjectName("mnuLoadPickAndPlace");
  QAction* find = menuOf("Find")->addAction("Find", this, [this] { ShowFindWindow(); });
  find->setObjectName("mnuFind");
  // The submenu parents of the Select menus are items of their menus too: opening one shows the
  // menu's tab first, so its items select (and ask) on the tab shown.
  struct SubmenuParent {
    const char* path;
    const char* control;
    int16_t index;
  };
  for (const SubmenuParent& parent : {SubmenuParent{"Parts|Select|Parts With Pin Count", "mnuSelectParts", 1},
                                      SubmenuParent{"Parts|Select|Parts On Side", "mnuSelectParts", 5},
                                      SubmenuParent{"Probes|Select|Duplicates On Net", "mnuSelectProbes", 2}}) {
    QMenu* submenu = menuOf(parent.path);
    submenu->menuAction()->setObjectName(QString("%1_%2").arg(parent.control).arg(parent.index));
    const int32_t tab = BoardEditorState::TabShownFirst(parent.control);
    QObject::connect(submenu, &QMenu::aboutToShow, this, [this, tab] { tabs_->setCurrentIndex(tab); });
  }

  // The client area below the menu bar: the window's resize places the controls in it.
  client_ = new QWidget(this);
  client_->setObjectName("frmCBEditClient");
  tabs_ = new QTabWidget(client_);
  tabs_->setObjectName("TabStrip1");
  tabs_->addTab(BuildPartsPage(), kBoardEdTabNames[0]);
  tabs_->addTab(BuildNetsPage(), kBoardEdTabNames[1]);
  tabs_->addTab(BuildProbesPage(), kBoardEdTabNames[2]);
  for (int32_t tab = 3; tab < 5; ++tab) {
    // The page's resize places its grids (and the Versions options) from its size.
    auto* page = new QWidget(this);
    page->setObjectName(QString("picCBEdit_%1").arg(tab));
    grids_[static_cast<size_t>(tab)]->View()->setParent(page);
    if (tab == BoardEditorState::kDrill) tools_->View()->setParent(page);
    page->installEventFilter(this);
    if (tab == BoardEditorState::kVersions) {
      auto* all = new QRadioButton("All Parts", page);
      all->setObjectName("optViewVersions_0");
      auto* changes = new QRadioButton("Changes Only", page);
      changes->setObjectName("optViewVersions_1");
      all->setChecked(true);
      all->adjustSize();
      changes->adjustSize();
      all->move(4, 0);
      changes->move(all->x() + all->width() + 12, 0);
      QObject::connect(changes, &QRadioButton::toggled, this, [this](bool on) {
        state_.VersionChangesOnly = on;
        state_.FillVersionsArray();
        Grid(BoardEditorState::kVersions).Refresh();
        SetStatusBar(BoardEditorState::kVersions);
      });
    }
    tabs_->addTab(page, kBoardEdTabNames[tab]);
  }
  QObject::connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { SetStatusBar(index); });

  // The command bar: the navigation buttons and the row labels, placed below the tab strip by
  // the window's resize.
  commandBar_ = new QWidget(client_);
  commandBar_->setObjectName("pbCommandBar");
  auto* bar = new QHBoxLayout(commandBar_);
  bar->setContentsMargins(0, 0, 0, 0);
  const char* navigation[] = {"|<", "<", ">", ">|"};
  for (int16_t k = 0; k < 4; ++k) {
    auto* b = new QPushButton(navigation[k], commandBar_);
    b->setObjectName(QString("cmdNavigate_%1").arg(k));
    b->setMaximumWidth(32);
    bar->addWidget(b);
    QObject::connect(b, &QPushButton::clicked, this, [this, k] {
      const int32_t tab = tabs_->currentIndex();
      if (tab < 0 || tab > 4) return;
      gsMoveGridRow(Grid(tab), k, state_.TableRows(tab) - 1);
      Grid(tab).View()->setFocus();
    });
  }
  lblCount_ = new QLabel("0", commandBar_);
  lblCount_->setObjectName("lblCount");
  lblCount_->setMinimumWidth(60);
  lblRow_ = new QLabel("1", commandBar_);
  lblRow_->setObjectName("lblRow");
  lblRow_->setMinimumWidth(60);
  bar->addWidget(lblRow_);
  bar->addWidget(lblCount_);
  commandBar_->resize(commandBar_->sizeHint());
  save_ = new QPushButton("Save To CB", client_);
  save_->setObjectName("cmdSave");
  save_->setEnabled(false);
  cancel_ = new QPushButton("Cancel", client_);
  cancel_->setObjectName("cmdCancel");
  clearSelections_ = new QPushButton("Clear Selections", client_);
  clearSelections_->setObjectName("cmdClear");
  for (QPushButton* b : {save_, cancel_, clearSelections_}) b->resize(b->sizeHint());
  QObject::connect(save_, &QPushButton::clicked, this, [this] { SaveToCB(); });
  QObject::connect(cancel_, &QPushButton::clicked, this, [this] { close(); });
  QObject::connect(clearSelections_, &QPushButton::clicked, this, [this] {
    for (auto& grid : grids_) {
      gsClearGridSelection(grid.get());
      grid->Refresh();
    }
    SetStatusBar(tabs_->currentIndex());
  });

  // The status bar with its panels "Selected" and "Total", kept at the bottom of the window.
  statusBar_ = new QWidget(client_);
  statusBar_->setObjectName("StatusBar1");
  auto* status = new QHBoxLayout(statusBar_);
  status->setContentsMargins(2, 0, 2, 0);
  panelSelected_ = new QLabel(statusBar_);
  panelSelected_->setObjectName("Selected");
  panelTotal_ = new QLabel(statusBar_);
  panelTotal_->setObjectName("Total");
  status->addWidget(panelSelected_, 1);
  status->addWidget(panelTotal_, 1);
  statusBar_->resize(statusBar_->sizeHint());
  client_->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menuBar_);
  layout->addWidget(client_, 1);
  resize(900, 600);
}

bool BoardEditorWindow::SetMyCB(clsMyCircuitBoard* myCB) {
  if (!myCB) return true;
  // Loading rebuilds the tables, so unsaved edits and pending deletions are saved or dropped
  // only when the user says so; this holds for the board shown too (the editor's menu row run
  // again loads it anew), and an edit never goes to another board.
  if (state_.MyCB() && (state_.DataChanged || !state_.DeletedParts.empty() || !state_.DeletedNets.empty() ||
                        !state_.DeletedProbes.empty())) {
    const MsgBoxResult answer =
        platform::MsgBox("Circuit Board data has changed.  Save Changes?", MsgBoxStyle::YesNoCancel);
    if (answer == MsgBoxResult::Cancel) return false;
    if (answer == MsgBoxResult::Yes && !SaveToCB()) return false;
  }
  loading_ = true;
  state_.SetMyCB(myCB);
  drillRow_ = 0;
  state_.FillToolsArray(0);
  Refresh();
  if (auto* board = state_.CB())
    if (auto parts = board->Parts(); parts && parts->Current()) FindPart(parts->Current()->Name());
  save_->setEnabled(false);
  setWindowTitle(QString::fromStdString(state_.Caption()));
  loading_ = false;
  SetStatusBar(tabs_->currentIndex());
  return true;
}

void BoardEditorWindow::Refresh() {
  for (int32_t tab = 0; tab < 5; ++tab) {
    if (tab == BoardEditorState::kVersions)
      BoardEdSetVersionColumns(*grids_[static_cast<size_t>(tab)], state_);
    else
      grids_[static_cast<size_t>(tab)]->SetColumns(BoardEdCaptions(state_, tab));
  }
  tools_->Refresh();
}

void BoardEditorWindow::SetTab(const std::string& key) {
  for (int32_t tab = 0; tab < 5; ++tab)
    if (platform::EqualsNoCase(key, kBoardEdTabNames[tab])) return tabs_->setCurrentIndex(tab);
}

bool BoardEditorWindow::Find(const std::string& text, bool /*allRows*/, bool wholeWord) {
  const int32_t tab = tabs_->currentIndex();
  if (tab < 0 || tab > 3) return false;
  if (lastFindTab_ != tab) lastFindRow_ = -1;
  const int32_t row = state_.FindRow(tab, lastFindRow_, text, wholeWord);
  if (row < 0) return false;
  lastFindTab_ = tab;
  lastFindRow_ = row;
  gsSetGridRow(row, Grid(tab));
  return true;
}

void BoardEditorWindow::RefreshDisplay() {
  for (int32_t tab = 0; tab < 4; ++tab) {
    auto& grid = Grid(tab);
    const auto captions = BoardEdCaptions(state_, tab);
    for (int32_t c = 0; c < static_cast<int32_t>(captions.size()) && c < grid.ColumnCount(); ++c)
      grid.SetColumnCaption(c, captions[static_cast<size_t>(c)]);
    gsRefreshGridKeepPosition(grid);
  }
  gsRefreshGridKeepPosition(*tools_);
  Grid(BoardEditorState::kVersions).Refresh();
}

void BoardEditorWindow::FindPart(const std::string& name) {
  if (tabs_->currentIndex() != BoardEditorState::kParts) return;
  for (size_t r = 0; r < state_.PartsArray.size(); ++r)
    if (platform::EqualsNoCase(state_.PartsArray[r].Name, name)) {
      gsSetGridRow(static_cast<int32_t>(r), *grids_[0]);
      return;
    }
}

void BoardEditorWindow::FindNet(const std::string& name) {
  if (tabs_->currentIndex() != BoardEditorState::kNets) return;
  for (size_t r = 0; r < state_.NetsArray.size(); ++r)
    if (platform::EqualsNoCase(state_.NetsArray[r].Name, name)) {
      gsSetGridRow(static_cast<int32_t>(r), *grids_[1]);
      return;
    }
}

std::vector<int32_t> BoardEditorWindow::SelectedRows(int32_t tab) {
  std::vector<int32_t> rows;
  auto& grid = Grid(tab);
  for (int32_t k = 0; k < grid.SelBookmarkCount(); ++k) {
    const int32_t row = gfGridBookmarkRow(grid.SelBookmark(k));
    if (row >= 0) rows.push_back(row);
  }
  return rows;
}

void BoardEditorWindow::SelectRows(int32_t tab, const std::vector<int32_t>& rows) {
  auto& grid = Grid(tab);
  gsClearGridSelection(&grid);
  std::vector<std::string> bookmarks;
  bookmarks.reserve(rows.size());
  for (int32_t r : rows) bookmarks.push_back(std::to_string(r));
  gsSetGridSelBookmarks(grid, bookmarks);
  SetStatusBar(tab);
}

void BoardEditorWindow::SetStatusBar(int32_t tab) {
  // The status bar speaks for the shown tab only.
  if (tab < 0 || tab > 4 || tab != tabs_->currentIndex()) return;
  lblRow_->setText(QString::number(gfGetGridRow(&Grid(tab)) + 1));
  panelSelected_->setText(QString::fromStdString(state_.SelectedText(tab, Grid(tab).SelBookmarkCount())));
  panelTotal_->setText(QString::fromStdString(state_.TotalText(tab)));
  lblCount_->setText(QString::number(state_.Total(tab)));
}

void BoardEditorWindow::RowChanged(int32_t tab) {
  if (loading_) return;
  lblRow_->setText(QString::number(gfGetGridRow(&Grid(tab)) + 1));
  // The parts grid moves the main window's current part only while the user is in it.
  if (tab != BoardEditorState::kParts || Grid(tab).View()->hasFocus())
    state_.RowMadeCurrent(tab, gfGetGridRow(&Grid(tab)));
  if (tab == BoardEditorState::kDrill) {
    drillRow_ = gfGetGridRow(&Grid(tab));
    state_.FillToolsArray(drillRow_);
    tools_->Refresh();
  }
}

void BoardEditorWindow::SelectPartsClicked() {
  const bool top = partTop_->isChecked(), bottom = partBottom_->isChecked();
  const int32_t side = top && bottom ? 4 : top ? 1 : bottom ? 2 : 0;
  const int32_t count = platform::ToInt32(platform::LeadingNumber(pinCount_->text().toStdString()));
  const auto rows = state_.SelectPartsByRule(partsLike_->text().toStdString(), side, count, equals_->currentIndex());
  SelectRows(0, rows);
  if (!rows.empty()) gsSetGridRow(rows.front(), *grids_[0]);
}

void BoardEditorWindow::ShowChangedPartsClicked() {
  const auto rows = state_.SelectChangedParts();
  SelectRows(0, rows);
  if (rows.empty())
    platform::MsgBox("Selected 0 Rows");
  else
    gsSetGridRow(rows.front(), *grids_[0]);
}

bool BoardEditorWindow::SaveToCB() {
  BusyPointerScope busy;
  const bool saved = state_.SaveChanges() == BoardEditorState::SaveResult::Saved;
  save_->setEnabled(state_.SaveEnabled() || state_.DataChanged);
  for (auto& grid : grids_) gsRefreshGridKeepPosition(*grid);
  if (afterSave) afterSave();
  return saved;
}

void BoardEditorWindow::AddProbesToPartsMenu() {
  const auto rows = SelectedRows(0);
  if (rows.empty()) {
    platform::MsgBox("No parts selected!");
    return;
  }
  if (platform::MsgBox("This will add probes to " + std::to_string(rows.size()) + " selected parts. Continue?",
                       MsgBoxStyle::YesNo) != MsgBoxResult::Yes)
    return;
  BusyPointerScope busy;
  state_.AddProbesToSelectedParts(rows);
  save_->setEnabled(true);
  grids_[2]->Refresh();
  const auto added = state_.SelectNewProbes();
  SelectRows(2, added);
  if (!added.empty()) gsSetGridRow(added.front(), *grids_[2]);
}

void BoardEditorWindow::RunMenuCommand(const std::string& control, int16_t index, int32_t tab) {
  // The version commands take the first column selected in the versions grid (-1 for none),
  // the others the current row.
  auto firstSelectedColumn = [this](int32_t t) {
    const auto columns = Grid(t).SelectedColumns();
    return columns.empty() ? -1 : columns.front();
  };
  const int32_t current = tab == BoardEditorState::kVersions ? firstSelectedColumn(tab)
                          : tab >= 0                         ? gfGetGridRow(&Grid(tab))
                                                             : -1;
  // The selection menus show their page before they ask anything.
  if (const int32_t first = BoardEditorState::TabShownFirst(control); first >= 0) tabs_->setCurrentIndex(first);
  const auto result =
      state_.RunPartCommand(control, index, tab >= 0 ? SelectedRows(tab) : std::vector<int32_t>{}, current);
  if (tab == BoardEditorState::kVersions && result.refresh)
    BoardEdSetVersionColumns(Grid(tab), state_);
  if (result.captionChanged)
    if (auto* item = findChild<QAction*>(QString("%1_%2").arg(control.c_str()).arg(index)))
      item->setText(QString::fromStdString(BoardEditorState::DefaultHeightCaption()));
  if (result.showTab >= 0) tabs_->setCurrentIndex(result.showTab);
  if (tab >= 0 && (result.refresh || result.select)) {
    if (result.keepPosition) {
      SelectRows(tab, result.reselect);
      gsRefreshGridKeepPosition(Grid(tab));
    } else {
      if (result.refresh) Grid(tab).Refresh();
      if (result.select || !result.reselect.empty()) SelectRows(tab, result.reselect);
      if (!result.reselect.empty() && !result.keepRow) gsSetGridRow(result.reselect.front(), Grid(tab));
    }
    if (result.currentRow >= 0) gsSetGridRow(result.currentRow, Grid(tab));
  }
  save_->setEnabled(state_.SaveEnabled() || state_.DataChanged);
  if (tab >= 0 && !result.keepStatusBar) SetStatusBar(tab);
  if (result.zeroRowsMessage) platform::MsgBox("Selected 0 Rows");
  if (result.redrawAll && redrawAll) redrawAll();
  else if (result.redraw && redrawViews) redrawViews();
}

void BoardEditorWindow::WidenSelection(int32_t tab) {
  if (widening_) return;
  const std::vector<int32_t> rows = SelectedRows(tab);
  const std::vector<int32_t> range = BoardEditorState::SelectRowRange(rows);
  if (range.size() == rows.size()) return;
  widening_ = true;
  SelectRows(tab, range);
  widening_ = false;
}

// The controls of the client area W x H (twips), each step on its own: the tab strip over all
// but the status bar and the button row (H - status bar - "Save To CB" - 80 high; a height below
// 0 leaves it as it was), the command bar at left 40 below it, "Save To CB" 40 right of the
// command bar and 20 below its top, "Cancel" 40 and "Clear Selections" 80 further right; the tab
// strip's pages fill its client area themselves. Then the status bar for the shown tab.
void BoardEditorWindow::FormResize() {
  const int w = FormTwips(client_->width()), h = FormTwips(client_->height());
  const int statusHeight = statusBar_->height();
  statusBar_->setGeometry(0, client_->height() - statusHeight, client_->width(), statusHeight);
  const int tabHeight = h - FormTwips(statusHeight) - FormTwips(save_->height()) - 80;
  if (tabHeight >= 0) tabs_->setGeometry(FormTwipsRect(0, 0, w, tabHeight));
  const int tabBottom = FormTwips(tabs_->y() + tabs_->height());
  commandBar_->move(40 / kFormTwipsPerPixel, tabBottom / kFormTwipsPerPixel);
  const int top = (FormTwips(commandBar_->y()) + 20) / kFormTwipsPerPixel;
  auto rightOf = [](const QWidget& widget, int gap) {
    return (FormTwips(widget.x() + widget.width()) + gap) / kFormTwipsPerPixel;
  };
  save_->move(rightOf(*commandBar_, 40), top);
  cancel_->move(rightOf(*save_, 40), top);
  clearSelections_->move(rightOf(*cancel_, 80), top);
  SetStatusBar(tabs_->currentIndex());
}

void BoardEditorWindow::ShowFindWindow() {
  gsOpenFindWindow(this, this, true);
}

void BoardEditorWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F && (event->modifiers() & Qt::ControlModifier)) {
    ShowFindWindow();
    return;
  }
  // Ctrl alone: the key also goes to the main board view, which pans or zooms for it.
  if (BoardEdCtrlKey(*event) && passKeyToView && event != passedKey_) passKeyToView(*event);
  QWidget::keyPressEvent(event);
}

bool BoardEditorWindow::eventFilter(QObject* watched, QEvent* event) {
  // The Parts and Probes pages: the grid at the top, the selection frame below it.
  if (event->type() == QEvent::Resize && watched == client_) FormResize();
  if (event->type() == QEvent::Resize && watched->isWidgetType()) {
    auto* page = static_cast<QWidget*>(watched);
    if (page->objectName() == "picCBEdit_0")
      BoardEdPlaceOverFrame(*page, *grids_[0]->View(), page->findChild<QWidget*>("framPartsSelect"));
    else if (page->objectName() == "picCBEdit_2")
      BoardEdPlaceOverFrame(*page, *grids_[2]->View(), page->findChild<QWidget*>("framProbesSelect"));
    else if (page->objectName() == "picCBEdit_1" || page->objectName() == "picCBEdit_3" ||
             page->objectName() == "picCBEdit_4")
      BoardEdPlacePage(*page, page->objectName().back().digitValue());
  }
  // A character typed (or F2) in a cell that takes no text but chooses from a menu pops the
  // menu up: the parts' "Side", the nets' "Class" and "Connected".
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool editKey = key->key() == Qt::Key_F2 ||
                         (!key->text().isEmpty() && key->text().at(0).isPrint() &&
                          !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
    if (editKey && watched == grids_[0]->View() && grids_[0]->Col() == 5) {
      RunPartSideMenu(gfGetGridRow(grids_[0].get()));
      return true;
    }
    if (editKey && watched == grids_[1]->View() && (grids_[1]->Col() == 1 || grids_[1]->Col() == 2)) {
      RunNetCellMenu(grids_[1]->Col());
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress && passKeyToView) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (BoardEdCtrlKey(*key) && key->key() != Qt::Key_F) {
      passKeyToView(*key);
      // The control still gets the key; one it leaves to the window is not handed over twice.
      passedKey_ = event;
      QTimer::singleShot(0, this, [this] { passedKey_ = nullptr; });
    }
  }
  return QWidget::eventFilter(watched, event);
}

void BoardEditorWindow::closeEvent(QCloseEvent* event) {
  if (state_.DataChanged) {
    switch (platform::MsgBox("Circuit Board data has changed.  Save Changes?", MsgBoxStyle::YesNoCancel)) {
      case MsgBoxResult::Cancel: event->ignore(); return;
      case MsgBoxResult::Yes:
        // A prompt of the save answered Cancel: what was not written stays, and so does the window.
        if (!SaveToCB()) {
          event->ignore();
          return;
        }
        break;
      default: break;
    }
  }
  state_.ResetToolColors();
  event->accept();
}

FindWindow* BoardEditorWindow::FindDialogWindow() const { return gfFindWindowOwnedBy(this); }

}  // namespace qx
