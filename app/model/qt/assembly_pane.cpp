#include "app/model/qt/assembly_pane.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/model/assembly_drawings.h"
#include "platform/qt/qt_flex_grid.h"
#include "platform/ui/messages.h"

namespace qx {

AssemblyPane::AssemblyPane(QWidget* parent) : QWidget(parent) {
  setObjectName("picSettings");
  combo_ = new QComboBox(this);
  combo_->setObjectName("cmbAssembly");
  draw_ = new QPushButton("Draw Assembly", this);
  clear_ = new QPushButton("Clear Draw Assembly", this);
  print_ = new QPushButton("Print Assembly", this);
  print_->setObjectName("cmdPrintAssembly");
  auto* partNames = new QCheckBox("Draw Part Names", this);
  auto* pinNames = new QCheckBox("Draw Pin Names", this);
  partNames->setChecked(tab_.drawPartNames);
  pinNames->setChecked(tab_.drawPinNames);
  auto* nonPop = new QComboBox(this);
  nonPop->setObjectName("cmbNonPopStyle");
  nonPop->addItems({"Not Visible", "Shadow", "Outline"});
  auto* shadow = shadow_ = new QPushButton("Shadow Color", this);
  shadow->setObjectName("lblShadowColor");
  grids_ = new QTabWidget(this);
  grids_->setObjectName("tabAssembly");
  devices_ = std::make_unique<platform::QtFlexGrid>(tab_.fgDevices, grids_);
  notes_ = std::make_unique<platform::QtFlexGrid>(tab_.fgNotes, grids_);
  grids_->addTab(devices_->Table(), "Part Numbers");
  grids_->addTab(notes_->Table(), "Notes");
  auto* top = new QHBoxLayout;
  top->addWidget(combo_, 1);
  top->addWidget(draw_);
  top->addWidget(clear_);
  top->addWidget(print_);
  top->addWidget(partNames);
  top->addWidget(pinNames);
  top->addWidget(new QLabel("Non- Populated Parts", this));
  top->addWidget(nonPop);
  top->addWidget(shadow);
  auto* column = new QVBoxLayout(this);
  column->addLayout(top);
  column->addWidget(grids_, 1);

  connect(combo_, &QComboBox::activated, this, [this](int index) {
    if (!syncing_ && index >= 0) tab_.ChooseDrawing(combo_->itemText(index).toStdString());
    SyncControls();
  });
  connect(draw_, &QPushButton::clicked, this, [this] { tab_.DrawAssembly(); });
  connect(clear_, &QPushButton::clicked, this, [this] { tab_.ClearDrawAssembly(); });
  connect(print_, &QPushButton::clicked, this, [this] { tab_.PrintAssembly(); });
  connect(partNames, &QCheckBox::toggled, this, [this](bool on) { tab_.SetDrawPartNames(on); });
  connect(pinNames, &QCheckBox::toggled, this, [this](bool on) { tab_.SetDrawPinNames(on); });
  connect(nonPop, &QComboBox::activated, this, [this](int index) { tab_.SetNonPopStyle(index); });
  connect(shadow, &QPushButton::clicked, this, [this] {
    const platform::ColorAnswer answer = platform::Messages().ChooseColor(tab_.shadowColor);
    if (answer.cancelled) return;
    tab_.SetShadowColor(answer.color);
    ShowShadowSwatch();
  });
  // Part numbers: a right click or double click in a colour column picks a colour; typing in
  // the Pin Color cell names the pin that takes the pin colour.
  devices_->mouseUp = [this](int32_t button, int32_t) {
    if (button == 2 && tab_.fgDevices.Col() >= 1) tab_.PickPartNumberColor(tab_.fgDevices.Col());
  };
  connect(devices_->Table(), &QTableWidget::cellDoubleClicked, this, [this](int, int col) {
    if (col >= 1) tab_.PickPartNumberColor(col);
  });
  devices_->SetCellEditing([](int32_t row, int32_t col) { return row >= 1 && col == 2; },
                           [this](int32_t, int32_t, const std::string& text) { tab_.CommitPinEdit(text); }, false);
  // Notes: typing or a double click edits the cell ("Side" is not editable).
  notes_->SetCellEditing([](int32_t row, int32_t col) { return row >= 1 && col >= 0 && col <= 5; },
                         [this](int32_t, int32_t col, const std::string& text) { tab_.CommitNoteEdit(col, text); },
                         true);
  // The window's load: grids set up, library colours cleared, the board display noted.
  tab_.Load(nullptr);
  ShowShadowSwatch();
  SyncControls();
}

AssemblyPane::~AssemblyPane() { tab_.Unload(); }

void AssemblyPane::Bind(qsb::CircuitBoard* board) {
  if (board == board_) return;
  board_ = board;
  tab_.SetCB(board);
  SyncControls();
}

void AssemblyPane::ShowShadowSwatch() {
  const int32_t c = tab_.shadowColor;
  const QColor color(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  shadow_->setStyleSheet(QString("background-color: %1;").arg(color.name()));
}

void AssemblyPane::SyncControls() {
  syncing_ = true;
  combo_->clear();
  for (const auto& name : tab_.cmbAssembly) combo_->addItem(QString::fromStdString(name));
  combo_->setCurrentIndex(tab_.cmbAssemblyIndex);
  for (QWidget* w : {static_cast<QWidget*>(draw_), static_cast<QWidget*>(clear_), static_cast<QWidget*>(print_),
                     static_cast<QWidget*>(grids_)})
    w->setEnabled(tab_.controlsEnabled);
  devices_->Sync();
  notes_->Sync();
  syncing_ = false;
}

void AssemblyPane::AddDrawing() {
  tab_.AddAssemblyDrawing();
  SyncControls();
}

void AssemblyPane::DeleteDrawing() {
  tab_.DeleteAssemblyDrawing();
  SyncControls();
}

void AssemblyPane::ClearDrawing() {
  tab_.ClearAssemblyDrawing();
  SyncControls();
}

void AssemblyPane::DeleteSelectedNote() {
  const int32_t row = tab_.fgNotes.Row();
  if (row < 1 || row >= tab_.fgNotes.Rows()) return;
  if (gfDeleteNote(tab_.fgNotes.RowData(row))) tab_.FillFlexGrid_Notes();
  if (tab_.redraw) tab_.redraw();
}

void AssemblyPane::ShowBoardPartNumbers(qsb::CircuitBoard* board) {
  Bind(board);
  tab_.FillPartNumbersGrid();
  devices_->Sync();
}

void AssemblyPane::RefillNotes() {
  tab_.FillFlexGrid_Notes();
  notes_->Sync();
}

void AssemblyPane::NoteColor() {
  const int32_t row = tab_.fgNotes.Row();
  if (row < 1 || row >= tab_.fgNotes.Rows()) return;
  const platform::ColorAnswer answer = platform::Messages().ChooseColor(0);
  if (answer.cancelled) return;
  gsSetNoteColor(tab_.fgNotes.RowData(row), answer.color);
  tab_.FillFlexGrid_Notes();
  if (tab_.redraw) tab_.redraw();
}

}  // namespace qx
