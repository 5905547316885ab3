/*
 * Builds four dialogs over a shared bead design and passes the user's actions to a logic object
 * held by each. In the three windows with a ShowState, handlers call the logic and ShowState then
 * writes its state back into the widgets, so typed text must reach the logic first or it is
 * overwritten. Each window shares ownership of the design through design_ while its logic is bound
 * to the same object, so the two must be changed together. When the program's design is replaced,
 * gsBeadWindowsFollowMainDesign makes the visible windows adopt the new one or close.
 */
#include "app/probes/qt/bead_windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <vector>

#include "app/base/grid_helpers.h"
#include "app/base/program_state.h"
#include "app/model/bead_edit.h"
#include "platform/qt/qt_data_grid.h"

namespace qx {
namespace {

// Maps each byte to the character of the same code, so the byte 0xB5 becomes U+00B5. The length is
// passed along, so a zero byte does not cut the text short.
QString BeadText(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The way back from BeadText. A character above U+00FF has no Latin-1 byte and does not survive
// the conversion.
std::string BeadTextBack(const QString& text) { return text.toLatin1().toStdString(); }

QPushButton* BeadButton(const char* caption, const char* name) {
  auto* button = new QPushButton(QString::fromLatin1(caption));
  button->setObjectName(QString::fromLatin1(name));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
  // would then click one of them. Without it, Enter just ends the edit of the box.
  button->setAutoDefault(false);
  return button;
}

// A box that hands Escape to its window's logic instead of closing the window.
class BeadSettingBox final : public QLineEdit {
 public:
  // Empty until the window sets it; while it is empty, Escape gets the normal line edit treatment.
  std::function<void()> escape;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && escape) {
      escape();
      // Accepting the key and returning keeps it from travelling up to the dialog, where Escape
      // means reject().
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }
};

}  // namespace

// ---- Following the program's design ----

void BeadDesignFollower::FollowMainDesign() {
  if (!FollowsDesign()) return;
  const std::shared_ptr<void>& main = Program().beadDesign;
  // Compares the objects, not the contents: a window already on the program's design does nothing,
  // so repeated calls are harmless. Two null pointers also count as equal.
  if (main.get() == design_.get()) return;
  if (!main || HasUnsavedEdits()) {
    // Leaving is a request. The definition window's close can be refused by its logic, and it then
    // stays open on its old design, which design_ keeps alive.
    LeaveDesign();
    return;
  }
  // The program holds its design as a shared_ptr<void>. The cast shares the same ownership count
  // but checks no type at run time, so that slot must hold nothing but a clsBeadEdit.
  TakeDesign(std::static_pointer_cast<clsBeadEdit>(main));
}

void gsBeadWindowsFollowMainDesign() {
  // The list is a snapshot, so a window that closes during the loop does not disturb it.
  // BeadDesignFollower is no QWidget, hence the dynamic_cast across to it; hidden windows are
  // skipped and keep what they have.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* follower = dynamic_cast<BeadDesignFollower*>(w); follower && w->isVisible())
      follower->FollowMainDesign();
}

// ---- Definition tables ----

BeadDefWindow::BeadDefWindow(std::shared_ptr<clsBeadEdit> design, QWidget* owner)
    : QDialog(owner), BeadDesignFollower(std::move(design)) {
  setObjectName("frmBeadDef");
  setWindowTitle(frmBeadDef::kCaption);

  auto* bar = new QMenuBar(this);
  QMenu* file = bar->addMenu(QStringLiteral("File"));
  QObject::connect(file->addAction(QStringLiteral("Open Bead Definition File")), &QAction::triggered, this, [this] {
    logic_.mnuFile_Click(0);
    ShowState();
  });
  QObject::connect(file->addAction(QStringLiteral("Save Bead Definition File")), &QAction::triggered, this,
                   [this] { logic_.mnuFile_Click(1); });
  QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
  QObject::connect(edit->addAction(QStringLiteral("Solder Mask Registration Error")), &QAction::triggered, this,
                   [this] {
                     logic_.mnuEditRegError_Click();
                     ShowState();
                   });

  toolbar_ = new QToolBar;
  toolbar_->setObjectName("tbBeads");
  const struct {
    const char* key;
    const char* tip;
  } buttons[] = {{"Load", "Load Bead Definition File"},
                 {"Save", "Save Bead Definition File"},
                 {"Add", "Add Bead Definition"},
                 {"Delete", "Delete Bead Definition"}};
  for (const auto& b : buttons) {
    QAction* a = toolbar_->addAction(QString::fromLatin1(b.key));
    a->setToolTip(QString::fromLatin1(b.tip));
    const std::string key = b.key;
    QObject::connect(a, &QAction::triggered, this, [this, key] {
      // The grid is picked at the click, by the logic's tab number, so grids_, tabs_ and the logic
      // must count tabs alike: 0 Trace, 1 uVia, 2 uPad.
      platform::QtDataGrid& grid = *grids_[static_cast<size_t>(logic_.SelectedTab())];
      std::vector<std::string> selected;
      // The selection is copied out before the command runs, since the command may change the rows
      // and ShowState refreshes the grid.
      for (int32_t i = 0; i < grid.SelBookmarkCount(); ++i) selected.push_back(grid.SelBookmark(i));
      const int32_t added = logic_.tbBeads_ButtonClick(key, selected);
      ShowState();
      // A result of zero or more is the row to make current, a negative one means there is none.
      // The refresh has to come before this, so that the index is asked of a model that already
      // shows the row.
      if (added >= 0) grid.View()->setCurrentIndex(grid.View()->model()->index(added, 0));
    });
  }
  auto* reset = new QMenu(QStringLiteral("Reset"), this);
  const struct {
    const char* key;
    const char* caption;
  } resets[] = {{"RBD2M", "Reset Trace Bead Defs: 2 Mil Mask Reg Error"},
                {"RBD3M", "Reset Trace Bead Defs: 3 Mil Mask Reg Error"},
                {"RBVD", "Reset uVia Definitions"},
                {"RBPD", "Reset uPad Definitions"}};
  for (const auto& r : resets) {
    const std::string key = r.key;
    QObject::connect(reset->addAction(QString::fromLatin1(r.caption)), &QAction::triggered, this, [this, key] {
      logic_.ResetMenu_Click(key);
      ShowState();
    });
  }
  auto* resetButton = new QToolButton;
  resetButton->setText(QStringLiteral("Reset"));
  resetButton->setMenu(reset);
  resetButton->setPopupMode(QToolButton::InstantPopup);
  toolbar_->addWidget(resetButton);

  regError_ = new QLabel;
  regError_->setObjectName("lblSMRegErr");
  description_ = new QLineEdit;
  description_->setObjectName("txtDescription");
  // The description is taken whenever the box loses the focus, changed or not.
  description_->installEventFilter(this);

  tabs_ = new QTabWidget;
  tabs_->setObjectName("tbsDefineBeads");
  const char* tabNames[] = {"Trace", "uVia", "uPad"};
  for (int g = 0; g < 3; ++g) {
    auto grid = std::make_unique<platform::QtDataGrid>(frmBeadDef::GridCaptions(g));
    grid->View()->setObjectName(QStringLiteral("dbgBeadDef%1").arg(g));
    // The view's own cell editors stay off; a double click goes to EditCell instead, and the grid
    // is refreshed only if that reports a stored value.
    grid->View()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->SetSource(&logic_.GridSource(g));
    QObject::connect(grid->View(), &QTableView::doubleClicked, this, [this, g](const QModelIndex& index) {
      if (logic_.EditCell(g, index.row(), index.column())) ShowCellStored(g);
    });
    tabs_->addTab(grid->View(), QString::fromLatin1(tabNames[g]));
    grids_[static_cast<size_t>(g)] = std::move(grid);
  }
  // Connected after the tabs are added: adding the first tab makes it current and emits
  // currentChanged, which would otherwise call SelectTab during construction.
  QObject::connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) { logic_.SelectTab(tab); });

  auto* ok = BeadButton("OK", "cmdOK");
  auto* cancel = BeadButton("Cancel", "cmdCancel");
  QObject::connect(ok, &QPushButton::clicked, this, [this] {
    logic_.cmdOK_Click();
    CloseIfDone();
  });
  QObject::connect(cancel, &QPushButton::clicked, this, [this] {
    logic_.cmdCancel_Click();
    CloseIfDone();
  });
  auto* top = new QHBoxLayout;
  top->addWidget(toolbar_);
  top->addWidget(regError_, 1);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addWidget(ok);
  buttonRow->addWidget(cancel);
  buttonRow->addStretch();
  auto* box = new QVBoxLayout(this);
  box->setMenuBar(bar);
  box->addLayout(top);
  box->addWidget(description_);
  box->addWidget(tabs_, 1);
  box->addLayout(buttonRow);

  // The design is dereferenced unchecked, so the constructor must be given one. This comes after
  // the widgets are made because ShowState writes to the box, the label and all three grids.
  logic_.SetBeadsEdit(*design_);
  ShowState();
  resize(900, 420);
}

BeadDefWindow::~BeadDefWindow() {
  // The dialog's own destructor hides it and takes the focus from the box: no handler then.
  if (description_) description_->removeEventFilter(this);
  // The grids hold a pointer to sources inside logic_. Clearing it here, while logic_ still
  // exists, keeps a view from asking for rows during the teardown that follows.
  for (auto& grid : grids_)
    if (grid) grid->SetSource(nullptr);
}

void BeadDefWindow::ShowState() {
  {
    const QSignalBlocker quiet(description_);
    description_->setText(BeadText(logic_.DescriptionText()));
  }
  regError_->setText(BeadText(logic_.RegErrorLabel()));
  for (auto& grid : grids_) grid->Refresh();
}

// A null design is ignored and the window keeps its current one. Otherwise ownership and the
// logic's binding switch together, and the widgets are then filled from the new state.
void BeadDefWindow::SetDesign(std::shared_ptr<clsBeadEdit> design) {
  if (!design) return;
  design_ = std::move(design);
  logic_.SetBeadsEdit(*design_);
  ShowState();
}

// The changed flag is asked of the class, not of design_, so it is not tied to the one design this
// window holds.
bool BeadDefWindow::HasUnsavedEdits() const { return clsBeadEdit::BeadDefsChanged(); }

// Narrower than ShowState: the other two grids and the description box are left alone, while the
// label is read again along with the edited grid.
void BeadDefWindow::ShowCellStored(int grid) {
  regError_->setText(BeadText(logic_.RegErrorLabel()));
  gsRefreshGridKeepPosition(*grids_.at(static_cast<size_t>(grid)));
}

bool BeadDefWindow::eventFilter(QObject* watched, QEvent* event) {
  // Focus taken by a menu or by another window comes back to the box: only a move within the
  // window, and not the close's own, counts as the box losing it.
  if (watched == description_ && event->type() == QEvent::FocusOut && !logic_.Closed()) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Tabbing from the box to a grid stores the text; switching to another program with Alt+Tab,
    // or opening a menu, does not.
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
      logic_.txtDescription_LostFocus(BeadTextBack(description_->text()));
  }
  // The event is passed on in either case, so the box still does its own focus handling.
  return QDialog::eventFilter(watched, event);
}

// The logic decides whether OK or Cancel really ended the dialog. If it does not report itself
// closed, the window stays open.
void BeadDefWindow::CloseIfDone() {
  if (logic_.Closed()) close();
}

// Escape reaches a dialog as reject(), which would hide it directly. Turning it into close() sends
// it through closeEvent and its question about changes.
void BeadDefWindow::reject() { close(); }

void BeadDefWindow::closeEvent(QCloseEvent* event) {
  // The description box's last text counts before the question about changes.
  if (description_->hasFocus()) logic_.txtDescription_LostFocus(BeadTextBack(description_->text()));
  if (logic_.QueryUnload()) {
    // The base version must be named: this class's own reject() calls close() and would lead back
    // here.
    QDialog::reject();  // the dialog's own hide, without asking again
    event->accept();
  } else {
    event->ignore();
    // After a refusal the widgets are filled again, because the description was just handed to the
    // logic and may differ from what is shown.
    ShowState();
  }
}

// ---- Paste stencil settings ----

StencilSettingsWindow::StencilSettingsWindow(std::shared_ptr<clsBeadEdit> design, QWidget* owner)
    : QDialog(owner), BeadDesignFollower(std::move(design)) {
  setObjectName("frmStencilSettings");
  setWindowTitle(frmStencilSettings::kCaption);
  auto* form = new QFormLayout;
  const char* labels[] = {"Solder Yield Strength (PSI)", "Solder Paste Metal Ratio"};
  for (int i = 0; i < 2; ++i) {
    auto* box = new QLineEdit;
    box->setObjectName(QStringLiteral("txtBeadSettings%1").arg(i));
    boxes_[static_cast<size_t>(i)] = box;
    form->addRow(QString::fromLatin1(labels[i]), box);
    // Enter and the focus leaving both check the box.
    QObject::connect(box, &QLineEdit::editingFinished, this, [this, i] {
      // Closing can take the focus from a box and so end its edit; once done_ is set, that late
      // signal must not validate or show anything.
      if (done_) return;
      // The check is given only the box number, so the typed text has to be in the logic
      // beforehand.
      logic_.BoxText(i) = BeadTextBack(boxes_[static_cast<size_t>(i)]->text());
      logic_.txtBeadSettings_Validate(i);
      ShowState();
    });
  }
  auto* frame = new QGroupBox(QStringLiteral("Solder Paste Transfer Ratio"));
  auto* frameBox = new QVBoxLayout(frame);
  stencilTech_ = new QComboBox;
  stencilTech_->setObjectName("cmbStencilTech");
  grid_ = std::make_unique<platform::QtDataGrid>(std::vector<std::string>{"PAR", "TR"});
  grid_->View()->setObjectName("dbgTransferRatios");
  grid_->View()->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->View()->horizontalHeader()->setStretchLastSection(true);
  frameBox->addWidget(stencilTech_);
  frameBox->addWidget(grid_->View());
  auto* ok = BeadButton("OK", "cmdOK");
  auto* cancel = BeadButton("Cancel", "cmdCancel");
  // Cancel takes no focus and marks the window cancelled on its press, before a box's check.
  cancel->setFocusPolicy(Qt::NoFocus);
  QObject::connect(cancel, &QPushButton::pressed, this, [this] { logic_.cmdCancel_MouseDown(); });
  QObject::connect(cancel, &QPushButton::clicked, this, [this] {
    logic_.cmdCancel_Click();
    // Set before close(), so that closeEvent skips its write-back and the typed values are
    // dropped.
    done_ = true;
    close();
  });
  QObject::connect(ok, &QPushButton::clicked, this, [this] {
    // Copies both boxes again, so that OK works on the text now shown even if a box has not yet
    // reported the end of its edit.
    for (int i = 0; i < 2; ++i) logic_.BoxText(i) = BeadTextBack(boxes_[static_cast<size_t>(i)]->text());
    if (logic_.cmdOK_Click()) {
      done_ = true;
      close();
    } else {
      ShowState();
    }
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* box = new QVBoxLayout(this);
  box->addLayout(form);
  box->addWidget(frame, 1);
  box->addLayout(buttons);
  logic_.SetBeadsEdit(design_.get());
  grid_->SetSource(&logic_);
  ShowState();
  resize(380, 360);
}

StencilSettingsWindow::~StencilSettingsWindow() { grid_->SetSource(nullptr); }

void StencilSettingsWindow::SetDesign(std::shared_ptr<clsBeadEdit> design) {
  if (!design) return;
  design_ = std::move(design);
  logic_.SetBeadsEdit(design_.get());
  ShowState();
}

// Ends the window without QueryUnload: done_ is already true when closeEvent runs, so nothing is
// written and the close cannot be refused.
void StencilSettingsWindow::LeaveDesign() {
  logic_.cmdCancel_Click();
  done_ = true;
  close();
}

void StencilSettingsWindow::ShowState() {
  for (int i = 0; i < 2; ++i) {
    const QSignalBlocker quiet(boxes_[static_cast<size_t>(i)]);
    boxes_[static_cast<size_t>(i)]->setText(BeadText(logic_.BoxText(i)));
  }
  {
    const QSignalBlocker quiet(stencilTech_);
    // ShowState runs after every box check, so the list is emptied first; otherwise three entries
    // would become six on the second call. Signals stay blocked while the current entry passes
    // through temporary values.
    stencilTech_->clear();
    for (int32_t i = 0; i < logic_.StencilTech().ListCount(); ++i)
      stencilTech_->addItem(BeadText(logic_.StencilTech().List(i)), logic_.StencilTech().ItemData(i));
    // An index of -1 leaves the combo box with no entry selected.
    stencilTech_->setCurrentIndex(logic_.StencilTech().ListIndex());
  }
  grid_->Refresh();
}

// Escape therefore takes the same path as the close box, through QueryUnload, and not the path of
// Cancel.
void StencilSettingsWindow::reject() { close(); }

void StencilSettingsWindow::closeEvent(QCloseEvent* event) {
  // The close box writes back as OK does, once both boxes hold valid values.
  if (!done_) {
    for (int i = 0; i < 2; ++i) logic_.BoxText(i) = BeadTextBack(boxes_[static_cast<size_t>(i)]->text());
    // A refusal keeps the window open with done_ still false, so the boxes go on being checked and
    // a later close tries again.
    if (!logic_.QueryUnload()) {
      event->ignore();
      ShowState();
      return;
    }
    // Must be set before the design is released and the dialog hidden. Hiding can end a box's
    // edit, and the handler would then reach a logic whose design may be gone. It also makes
    // FollowsDesign false, so no new design is handed in.
    done_ = true;
  }
  // The window lets go of the design with its logic.
  design_.reset();
  QDialog::reject();
  event->accept();
}

// ---- Bead defaults ----

BeadDefaultsWindow::BeadDefaultsWindow(std::shared_ptr<clsBeadEdit> design, QWidget* owner)
    : QDialog(owner), BeadDesignFollower(std::move(design)) {
  setObjectName("frmBeadDefaults");
  setWindowTitle(frmBeadDefaults::kCaption);
  auto* form = new QFormLayout(this);
  const char* labels[] = {"Solder Yield Strength (PSI)", "Solder Paste Metal Ratio", "Metal Defined Add Width",
                          "Default Paste Stencil Thickness", "Default Solder Mask Thickness"};
  // The labels are read by the same index, so kBoxes may not exceed the five texts listed above.
  for (int i = 0; i < frmBeadDefaults::kBoxes; ++i) {
    auto* box = new BeadSettingBox;
    box->setObjectName(QStringLiteral("txtBeadSettings%1").arg(i));
    boxes_[static_cast<size_t>(i)] = box;
    form->addRow(QString::fromLatin1(labels[i]), box);
    box->escape = [this] {
      // The texts typed and not yet applied stay; only box 0 shows the stored strength again.
      for (int j = 0; j < frmBeadDefaults::kBoxes; ++j)
        logic_.BoxText(j) = BeadTextBack(boxes_[static_cast<size_t>(j)]->text());
      logic_.EscapeKey();
      ShowState();
    };
    QObject::connect(box, &QLineEdit::editingFinished, this, [this, i] {
      logic_.BoxText(i) = BeadTextBack(boxes_[static_cast<size_t>(i)]->text());
      // Applies just the box that was left, at once; there is no OK step. ShowState then replaces
      // the typed text with what the logic holds for it.
      logic_.ApplyBox(i);
      ShowState();
    });
  }
  // The definition window, when open, shows the spring force of the new strength.
  logic_.refreshDefinitionWindow = [] {
    // Looks for the definition window afresh at each call, so no pointer is kept that could
    // outlive that window.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* defs = dynamic_cast<BeadDefWindow*>(w); defs && defs->isVisible()) defs->ShowState();
  };
  logic_.SetBeadsEdit(design_.get());
  ShowState();
  resize(360, 200);
}

void BeadDefaultsWindow::SetDesign(std::shared_ptr<clsBeadEdit> design) {
  if (!design) return;
  design_ = std::move(design);
  logic_.SetBeadsEdit(design_.get());
  ShowState();
}

BeadDefaultsWindow::~BeadDefaultsWindow() {
  // Blocking the boxes' signals silences editingFinished while the base destructor hides the
  // dialog.
  for (QLineEdit* box : boxes_)
    if (box) box->blockSignals(true);
}

void BeadDefaultsWindow::closeEvent(QCloseEvent* event) {
  // Names the base version because this class's reject() is empty; a plain call would neither hide
  // the dialog nor set its result.
  QDialog::reject();
  event->accept();
}

// Overwrites every box, not just the one that changed, so a caller must first copy any typed text
// it wants to keep into BoxText.
void BeadDefaultsWindow::ShowState() {
  for (int i = 0; i < frmBeadDefaults::kBoxes; ++i) {
    const QSignalBlocker quiet(boxes_[static_cast<size_t>(i)]);
    boxes_[static_cast<size_t>(i)]->setText(BeadText(logic_.BoxText(i)));
  }
}

// ---- Bead mask print ----

BeadMaskPrintWindow::BeadMaskPrintWindow(std::shared_ptr<clsBeadEdit> design, QWidget* owner)
    : QDialog(owner), BeadDesignFollower(nullptr) {
  // The base was given a null design on purpose: SetBeadEdit, called last, stores the design and
  // binds the logic in one place.
  setObjectName("frmBeadMaskPrint");
  setWindowTitle(frmBeadMaskPrint::kCaption);
  merge_ = new QCheckBox(QStringLiteral("Merge With Associated Mask Layer"));
  merge_->setObjectName("chkMerge");
  panelize_ = new QCheckBox(QStringLiteral("Panelize Beads"));
  panelize_->setObjectName("chkPanelize0");
  auto* packing = new QGroupBox(QStringLiteral("Packing"));
  auto* packingBox = new QVBoxLayout(packing);
  const char* packings[] = {"Suppress Leading Zeros", "Suppress Trailing Zeros", "Absolute"};
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(QString::fromLatin1(packings[i]));
    option->setObjectName(QStringLiteral("optPacking%1").arg(i));
    packing_[static_cast<size_t>(i)] = option;
    packingBox->addWidget(option);
    QObject::connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
      // Changing the choice toggles two buttons. Going from option 0 to option 2, button 0 reports
      // off and is ignored, and button 2 reports on, so the logic gets a single click with 2.
      if (on) logic_.optPacking_Click(i);
    });
  }
  auto* units = new QGroupBox(QStringLiteral("Units"));
  auto* unitsBox = new QVBoxLayout(units);
  const char* unitNames[] = {"Inches", "mm"};
  for (int i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(QString::fromLatin1(unitNames[i]));
    option->setObjectName(QStringLiteral("optUnits%1").arg(i));
    units_[static_cast<size_t>(i)] = option;
    // Radio buttons exclude one another within the same parent. Each group box is the parent of
    // its own set, so choosing a unit leaves the packing choice alone.
    unitsBox->addWidget(option);
    QObject::connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) logic_.optUnits_Click(i);
    });
  }
  auto* printFrame = new QGroupBox(QStringLiteral("Print Bead Layer"));
  auto* printBox = new QVBoxLayout(printFrame);
  const char* layers[] = {"Top Solder Mask", "Top Paste Stencil", "Bottom Solder Mask", "Bottom Paste Stencil"};
  for (int i = 0; i < 4; ++i) {
    auto* button = BeadButton(layers[i], "cmdPrint");
    // Replaces the shared name given by BeadButton, so the four buttons become cmdPrint0 to
    // cmdPrint3.
    button->setObjectName(QStringLiteral("cmdPrint%1").arg(i));
    print_[static_cast<size_t>(i)] = button;
    printBox->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, this, [this, i] { logic_.cmdPrint_Click(i); });
  }
  auto* options = new QHBoxLayout;
  options->addWidget(packing);
  options->addWidget(units);
  auto* box = new QVBoxLayout(this);
  box->addWidget(merge_);
  box->addWidget(panelize_);
  box->addLayout(options);
  box->addWidget(printFrame);

  QObject::connect(merge_, &QCheckBox::toggled, this, [this](bool on) { logic_.chkMerge_Click(on); });
  QObject::connect(panelize_, &QCheckBox::toggled, this, [this](bool on) { logic_.chkPanelize_Click(0, on); });
  // Comes after the widgets and connections, because it sets the check boxes and relies on the
  // radio buttons' handlers to reach the logic.
  SetBeadEdit(std::move(design));
  resize(380, 320);
}

void BeadMaskPrintWindow::SetBeadEdit(std::shared_ptr<clsBeadEdit> design) {
  // Another design's layers leave its board before this one's are built; the window keeps the
  // design it prints alive until it lets it go.
  if (logic_.BeadEdit() && logic_.BeadEdit() != design.get()) logic_.Form_Unload();
  // This may destroy the previous design, which is why its layers were unloaded first. Binding the
  // same design again skips the unload but still rebinds the logic and resets the options.
  design_ = std::move(design);
  logic_.SetBeadEdit(design_.get());
  {
    // The values come from the logic; unblocked, toggled would send them straight back as if the
    // user had clicked.
    const QSignalBlocker quietMerge(merge_), quietPanelize(panelize_);
    merge_->setChecked(logic_.Merge());
    panelize_->setChecked(logic_.Panelize());
  }
  // Left unblocked on purpose, unlike the check boxes: moving back to option 0 tells the logic
  // through toggled. If option 0 is already checked, no signal is sent.
  packing_[0]->setChecked(true);
  units_[0]->setChecked(true);
}

void BeadMaskPrintWindow::closeEvent(QCloseEvent* event) {
  // The unload has to run while design_ still keeps the design alive, because the logic holds only
  // a plain pointer to it.
  logic_.Form_Unload();
  design_.reset();
  QDialog::closeEvent(event);
}

}  // namespace qx
