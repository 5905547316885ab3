/*
 * Builds the Compare Options dialog in code and ties each control to a CompareOptionsForm, which
 * holds the values. A click or an edit goes to the form first, and what the dialog then shows is
 * read back from the form, so the widgets are only a view of it. Two flags steer this: filling_ is
 * up while code writes into the grid or the Enabled box, so that such writes are not taken for
 * edits, and saved_ tells closeEvent that OK has stored the changes. The constructor wires
 * everything before it fills the fields for the first time.
 */
#include "app/analysis/qt/compare_options_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qx {

namespace {

// The colour has red in its low byte, then green, then blue: 0xFF8000 gives 0, 128, 255, so rgb(0,
// 128, 255).
QString CompareOptionsColorSheet(int32_t color) {
  return QStringLiteral("background-color: rgb(%1, %2, %3);")
      .arg(color & 0xFF)
      .arg((color >> 8) & 0xFF)
      .arg((color >> 16) & 0xFF);
}

}  // namespace

CompareOptionsWindow::CompareOptionsWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Compare Options");
  setObjectName("frmMatchFilter");
  auto* top = new QVBoxLayout(this);
  auto* menus = new QMenuBar;
  top->setMenuBar(menus);
  QMenu* edit = menus->addMenu("Edit");
  // RefreshGrid must run before the cell is chosen: rowCount then counts the new item, and the
  // last row becomes the current one.
  edit->addAction("Add Match Item", [this] {
    form_.AddMatchItem();
    RefreshGrid();
    grid_->setCurrentCell(grid_->rowCount() - 1, 0);
  });
  edit->addAction("Delete Match Item", [this] {
    // With no current cell the row passed on is -1.
    form_.DeleteMatchItem(grid_->currentRow());
    RefreshGrid();
  });
  QMenu* reset = menus->addMenu("Reset")->addMenu("Character Substitutions");
  // The handler keeps its own copy of field, as the loop variable is gone by the time the action
  // is chosen. The field reset need not be the one shown; ShowField simply reads the shown one
  // again.
  for (int field = 0; field < 2; ++field)
    reset->addAction(field == 0 ? "Corvane 3070 Parts" : "Corvane 3070 Nets", [this, field] {
      form_.Reset3070(field);
      ShowField();
    });

  tabs_ = new QTabWidget;
  tabs_->setObjectName("TabStrip1");
  auto* options = new QWidget;
  auto* optionsLayout = new QVBoxLayout(options);
  const char* frames[] = {"Nets Compare", "Parts Compare"};
  const char* captions[] = {"Include No Connect Pair Renames", "Include No Connect Nets",
                            "Include No Package In Package Compare", "Exclude 1 Pin Parts"};
  // A box's index is frame * 2 + place, as in Box(): frame 1, place 0 is boxes_[2], the No Package
  // box. The captions and the handlers below rely on the same order.
  for (int f = 0; f < 2; ++f) {
    auto* group = new QGroupBox(frames[f]);
    auto* column = new QVBoxLayout(group);
    for (int i = 0; i < 2; ++i) column->addWidget(boxes_[f * 2 + i] = new QCheckBox(captions[f * 2 + i]));
    optionsLayout->addWidget(group);
  }
  boxes_[0]->setChecked(form_.NoConnectPairsBox());
  boxes_[1]->setChecked(form_.NoConnectNetsBox());
  boxes_[2]->setChecked(form_.NoPackageBox());
  boxes_[3]->setChecked(form_.ExcludeOnePinBox());
  connect(boxes_[0], &QCheckBox::clicked, this, [this](bool on) { form_.ClickNoConnectPairs(on); });
  connect(boxes_[1], &QCheckBox::clicked, this, [this](bool on) { form_.ClickNoConnectNets(on); });
  connect(boxes_[2], &QCheckBox::clicked, this, [this](bool on) { form_.ClickNoPackage(on); });
  connect(boxes_[3], &QCheckBox::clicked, this, [this](bool on) { form_.ClickExcludeOnePin(on); });
  auto* probes = new QGroupBox("Probes Compare");
  auto* probeForm = new QFormLayout(probes);
  padSize_ = new QLineEdit;
  padSize_->setObjectName("txtMinPadSize");
  padShift_ = new QLineEdit;
  padShift_->setObjectName("txtMinPadShift");
  padSizeCaption_ = new QLabel;
  padShiftCaption_ = new QLabel;
  probeForm->addRow(padSizeCaption_, padSize_);
  probeForm->addRow(padShiftCaption_, padShift_);
  connect(padSize_, &QLineEdit::editingFinished, this, [this] { LeaveThreshold(true); });
  connect(padShift_, &QLineEdit::editingFinished, this, [this] { LeaveThreshold(false); });
  optionsLayout->addWidget(probes);
  tabs_->addTab(options, "Options");

  auto* match = new QWidget;
  auto* matchLayout = new QHBoxLayout(match);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel("Field"));
  fields_ = new QListWidget;
  fields_->setObjectName("lstPartFields");
  // The row number is what ChooseField gets, so the list must keep the order of FieldNames.
  for (const std::string& name : form_.FieldNames()) fields_->addItem(QString::fromStdString(name));
  left->addWidget(fields_);
  enabled_ = new QCheckBox("Enabled");
  enabled_->setObjectName("chkPartFieldEnabled");
  left->addWidget(enabled_);
  matchLayout->addLayout(left);
  auto* right = new QVBoxLayout;
  auto* label = new QLabel;
  label->setObjectName("lblPFilterDef");
  right->addWidget(label);
  grid_ = new QTableWidget(0, CompareOptionsForm::kMatchColumns);
  grid_->setObjectName("DBGrid1");
  grid_->setHorizontalHeaderLabels({"Prefix", "Suffix", "Chars1", "Chars2"});
  right->addWidget(grid_);
  matchLayout->addLayout(right, 1);
  tabs_->addTab(match, "Match Filter");
  connect(fields_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_) return;
    form_.ChooseField(row);
    ShowField();
  });
  connect(enabled_, &QCheckBox::clicked, this, [this](bool on) { form_.ClickEnabled(on, true); });
  // setItem in RefreshGrid raises this signal too, and filling_ keeps those calls from going back
  // to the form as edits. After a real edit the Enabled box is read again, to show whatever
  // EditCell left there.
  connect(grid_, &QTableWidget::cellChanged, this, [this](int row, int column) {
    if (filling_) return;
    form_.EditCell(row, column, grid_->item(row, column)->text().toStdString());
    filling_ = true;
    enabled_->setChecked(form_.FieldEnabled());
    filling_ = false;
  });
  top->addWidget(tabs_);

  auto* colors = new QGroupBox("Color Options");
  colors->setObjectName("framColor");
  auto* colorRows = new QFormLayout(colors);
  const char* colorCaptions[] = {"No Match", "No Match Don't Care", "Match"};
  // Counting down puts Match in the top row and No Match in the bottom one, while each swatch
  // keeps its own colour index for PickColor and PaintSwatches.
  for (int i = 2; i >= 0; --i) {
    swatches_[i] = new QPushButton;
    swatches_[i]->setObjectName(QStringLiteral("lblColors(%1)").arg(i));
    colorRows->addRow(swatches_[i], new QLabel(colorCaptions[i]));
    connect(swatches_[i], &QPushButton::clicked, this, [this, i] {
      if (form_.PickColor(i)) PaintSwatches();
    });
  }
  top->addWidget(colors);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("&OK");
  ok->setObjectName("cmdOK");
  auto* cancel = new QPushButton("&Cancel");
  cancel->setObjectName("cmdCancel");
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  top->addLayout(buttons);
  // saved_ must be set before close(), which runs closeEvent at once; otherwise the form would be
  // asked about changes just saved.
  connect(ok, &QPushButton::clicked, this, [this] {
    form_.SaveChanges();
    saved_ = true;
    close();
  });
  connect(cancel, &QPushButton::clicked, this, [this] { close(); });

  PaintSwatches();
  // Choosing row 0 already runs ChooseField and ShowField through the signal. The ShowField call
  // after it fills the caption and grid even when the field list is empty and no signal comes.
  fields_->setCurrentRow(0);
  ShowField();
  RefreshDisplay();
}

void CompareOptionsWindow::RefreshDisplay() {
  padSize_->setText(QString::fromStdString(form_.PadSizeText()));
  padShift_->setText(QString::fromStdString(form_.PadShiftText()));
  padSizeCaption_->setText(QString::fromStdString(form_.PadSizeCaption()));
  padShiftCaption_->setText(QString::fromStdString(form_.PadShiftCaption()));
}

// Searches the menus at every depth and takes the first action whose text is exactly the caption;
// nullptr when there is none.
QAction* CompareOptionsWindow::MenuItem(const QString& caption) const {
  for (QAction* action : findChildren<QAction*>())
    if (action->text() == caption) return action;
  return nullptr;
}

void CompareOptionsWindow::ShowField() {
  if (auto* label = findChild<QLabel*>("lblPFilterDef")) label->setText(QString::fromStdString(form_.FieldCaption()));
  filling_ = true;
  enabled_->setChecked(form_.FieldEnabled());
  filling_ = false;
  RefreshGrid();
}

// Each setItem replaces the cell's old item, which the table deletes. The flag ends up false
// whatever it was before, so a caller that needs it raised must raise it again after this call.
void CompareOptionsWindow::RefreshGrid() {
  filling_ = true;
  const auto& items = form_.Items();
  grid_->setRowCount(static_cast<int>(items.size()));
  for (int r = 0; r < static_cast<int>(items.size()); ++r)
    for (int c = 0; c < CompareOptionsForm::kMatchColumns; ++c)
      grid_->setItem(r, c, new QTableWidgetItem(QString::fromStdString(form_.ItemText(r, c))));
  filling_ = false;
}

void CompareOptionsWindow::PaintSwatches() {
  for (int i = 0; i < 3; ++i) swatches_[i]->setStyleSheet(CompareOptionsColorSheet(form_.Color(i)));
}

// Text the form accepts stays as it was typed; refused text is replaced by the form's own value.
// Setting the text from code does not raise editingFinished, so the check does not run again.
void CompareOptionsWindow::LeaveThreshold(bool padSize) {
  QLineEdit* box = padSize ? padSize_ : padShift_;
  const std::string text = box->text().toStdString();
  const bool ok = padSize ? form_.EnterPadSize(text) : form_.EnterPadShift(text);
  if (!ok) box->setText(QString::fromStdString(padSize ? form_.PadSizeText() : form_.PadShiftText()));
}

// Cancel and the window's close button both come through here. After OK the form is not asked;
// otherwise a false from QueryClose keeps the dialog open.
void CompareOptionsWindow::closeEvent(QCloseEvent* event) {
  if (!saved_ && !form_.QueryClose()) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace qx
