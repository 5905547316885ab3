/*
 * Shows the inspection program of one of four optical testers, numbered 0 to 3, and writes it to a
 * file or the printer. Run is the way to each output: it copies the controls into
 * programs_.options, sets the line callbacks and calls the writer of the chosen tester. It sets
 * printLine only for a preview, so Print has to set its own before calling it. FollowCurrent
 * brings the window to the program's current board and product before they are used, and refills
 * the version combo when they changed. list1_ and tags_ are filled and cleared together, which
 * lets a clicked row find its part.
 */
#include "app/testers/qt/vision_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <filesystem>

#include "app/base/document_print.h"
#include "app/base/file_helpers.h"
#include "app/base/print_file.h"
#include "app/fixture/plate_pick.h"
#include "app/model/board_drills.h"
#include "app/model/plate_lookups.h"
#include "app/testers/inspection_export.h"
#include "app/testers/qt/packages_status.h"
#include "app/testers/qt/version_rows.h"
#include "app/testers/version_list.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/printers.h"
#include "platform/ui/surface.h"
#include "platform/ui/settings.h"

namespace qx {
namespace {

// Captions and extensions are indexed by the tester number, which SetTester keeps within 0 to 3.
const char* const kVswCaptions[] = {
    "CR Technology RTI 6500 Test Programmer", "YesTech Optical Test Programmer",
    "Corvane Optical (SJ/SP) PLX Test Programmer", "Vitrox AOI Test Programmer"};
const char* const kVswExtensions[] = {"cxf", "ycd", "plx", "plx"};
// Units code for each row of the units combo: Inches 0, Mils 2, MM 3, uM 4. No row stands for code
// 1, so a row number must not be used as a code.
const int32_t kVswUnitCodes[] = {0, 2, 3, 4};

QString VswText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Builds all controls first and connects the options last, so the initial ticks start no preview
// run. The frames that depend on the tester get their final visibility from UpdateFrames.
VisionWindow::VisionWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("frmVision");
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  fiducialsMenu_ = bar->addMenu("Fiducials");
  // The position in this list is the item number RunFiducialItem works with, and a null entry is a
  // separator. A new entry in the middle would shift the numbers there and in the tick handling of
  // items 3 and 4.
  const char* fiducialItems[] = {"Set Fiducial On Mouse Click", "Set Fiducial At Mark 1", nullptr,
                                 "Set To ViewPort Side",        "Set To Both Sides",      nullptr,
                                 "Clear All Fiducials"};
  for (int i = 0; i < 7; ++i) {
    if (!fiducialItems[i]) {
      fiducialsMenu_->addSeparator();
      continue;
    }
    fiducialItems_[i] = fiducialsMenu_->addAction(fiducialItems[i]);
    fiducialItems_[i]->setObjectName(QString("mnuFiducials%1").arg(i));
    connect(fiducialItems_[i], &QAction::triggered, this, [this, i] { RunFiducialItem(i); });
  }
  fiducialItems_[3]->setCheckable(true), fiducialItems_[4]->setCheckable(true);
  fiducialItems_[3]->setChecked(true);
  // As the menu opens its side ticks follow the fiducial side setting, wherever it was changed.
  connect(fiducialsMenu_, &QMenu::aboutToShow, this, [this] {
    const bool both = gFiducialBothSides();
    fiducialItems_[3]->setChecked(!both);
    fiducialItems_[4]->setChecked(both);
  });
  QMenu* header = bar->addMenu("Header");
  headerMenu_ = header->menuAction();
  // Positions match the key table in EditHeader, with the separator at 6; the two lists must
  // change together.
  const char* headerItems[] = {"Version",    "RecipeName", "PNLib",      "IsSharedPNLib", "PkgLib",
                               "PkgNameMap", nullptr,      "InvertXPos", "InvertYPos",    "BoardRotation"};
  for (int i = 0; i < 10; ++i) {
    if (!headerItems[i]) {
      header->addSeparator();
      continue;
    }
    connect(header->addAction(headerItems[i]), &QAction::triggered, this, [this, i] { EditHeader(i); });
  }
  // Shown by UpdateFrames for tester 1 alone.
  headerMenu_->setVisible(false);

  list1_ = new QListWidget(this);
  list1_->setObjectName("List1");
  list1_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(list1_, 1);
  connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int row = list1_->row(item);
    FollowCurrent();
    // Note lines carry the tag 0 and belong to no part, so a click on one selects nothing.
    if (!board_ || row < 0 || static_cast<size_t>(row) >= tags_.size() || tags_[row] <= 0) return;
    if (selectPart) selectPart(tags_[static_cast<size_t>(row)]);
  });

  // The PLX panel: report type and beads.
  pbPasteInspection_ = new QWidget(this);
  auto* pasteRow = new QHBoxLayout(pbPasteInspection_);
  auto* mask = new QPushButton("Mask Thickness", pbPasteInspection_);
  mask->setObjectName("cmdMaskThickness");
  connect(mask, &QPushButton::clicked, this, [this] {
    if (showForm) showForm("frmLayerThickness");
  });
  pasteRow->addWidget(mask);
  // The index is the report type that Run passes on, not the place in the row: SP is type 1 but
  // stands first.
  optReportType_[1] = new QRadioButton("Paste Mask Inspection (SP)", pbPasteInspection_);
  optReportType_[0] = new QRadioButton("Component Inspection (SJ)", pbPasteInspection_);
  optReportType_[0]->setChecked(true);
  chkIncludeBeads_ = new QCheckBox("Include Beads", pbPasteInspection_);
  // Beads can be chosen only with the SP report; the reaction to that button switches the box on
  // and off.
  chkIncludeBeads_->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(optReportType_[1]), static_cast<QWidget*>(optReportType_[0]),
                     static_cast<QWidget*>(chkIncludeBeads_)})
    pasteRow->addWidget(w);
  layout->addWidget(pbPasteInspection_);

  auto* options = new QWidget(this);
  options->setObjectName("Picture1");
  auto* row = new QHBoxLayout(options);
  // Makes a titled box with a vertical layout and adds it to the row at once, so the order of the
  // calls is the order on screen.
  auto frame = [&](const char* title, const char* name) {
    auto* box = new QGroupBox(title, options);
    box->setObjectName(name);
    new QVBoxLayout(box);
    row->addWidget(box);
    return box;
  };
  chkIncludeTPParts_ = new QCheckBox("Include Single Pin TP Parts", options);
  row->addWidget(chkIncludeTPParts_);
  framUnits_ = frame("Units", "framUnits");
  cmbUnits_ = new QComboBox(framUnits_);
  framUnits_->layout()->addWidget(cmbUnits_);
  framUnits_->setVisible(false);
  auto* printBox = new QWidget(options);
  auto* printCol = new QVBoxLayout(printBox);
  cmdPrint_ = new QPushButton("Print", printBox);
  cmdPrint_->setObjectName("cmdPrint");
  chkPrintToFile_ = new QCheckBox("Print To File", printBox);
  chkPrintToFile_->setChecked(true);
  printCol->addWidget(cmdPrint_), printCol->addWidget(chkPrintToFile_);
  row->addWidget(printBox);
  QGroupBox* side = frame("Side", "framSide");
  optSide_[0] = new QRadioButton("Top", side), optSide_[1] = new QRadioButton("Bottom", side);
  optSide_[0]->setChecked(true);
  side->layout()->addWidget(optSide_[0]), side->layout()->addWidget(optSide_[1]);
  framFlip_ = frame("Bottom Flip", "framFlip");
  QRadioButton* flip[2] = {new QRadioButton("Horizontal", framFlip_),
                           new QRadioButton("Vertical", framFlip_)};
  flip[0]->setChecked(true);
  framNoPop_ = frame("Non-Populated Parts", "framNoPop");
  chkNoPop_[0] = new QCheckBox("Print All ", framNoPop_),
  chkNoPop_[1] = new QCheckBox("Add Text To PN", framNoPop_);
  chkNoPop_[0]->setChecked(true), chkNoPop_[1]->setChecked(true);
  txtNoPop_ = new QLineEdit("DNP", framNoPop_);
  txtNoPop_->setObjectName("txtNoPop");
  for (QWidget* w : {static_cast<QWidget*>(chkNoPop_[0]), static_cast<QWidget*>(chkNoPop_[1]),
                     static_cast<QWidget*>(txtNoPop_)})
    framNoPop_->layout()->addWidget(w);
  framBOM_ = frame("Version", "framBOM");
  cmbBOM_ = new QComboBox(framBOM_);
  cmbBOM_->setObjectName("cmbBOM");
  framBOM_->layout()->addWidget(cmbBOM_);
  framFiducial_ = frame("Fiducial", "framFiducial");
  auto* setFiducial = new QPushButton("Set Fiducial", framFiducial_);
  setFiducial->setObjectName("cmdSetFiducial");
  // The index becomes options.FiducialSource: 0 board tooling, 1 plate datum, 2 drawn fiducials.
  // psSetFiducialOptions decides which of them can be chosen.
  optFiducial_[0] = new QRadioButton("Use Board Tooling", framFiducial_);
  optFiducial_[1] = new QRadioButton("Use Plate Datum", framFiducial_);
  optFiducial_[2] = new QRadioButton("Use Fiducials", framFiducial_);
  optFiducial_[1]->setChecked(true);
  optFiducial_[2]->setEnabled(false);
  auto* setTooling = new QPushButton("Set Tooling", framFiducial_);
  setTooling->setObjectName("cmdToolingMenu");
  auto* setDatum = new QPushButton("Set Datum", framFiducial_);
  setDatum->setObjectName("cmdSetDatum");
  for (QWidget* w : {static_cast<QWidget*>(setFiducial), static_cast<QWidget*>(optFiducial_[0]),
                     static_cast<QWidget*>(optFiducial_[1]), static_cast<QWidget*>(optFiducial_[2]),
                     static_cast<QWidget*>(setTooling), static_cast<QWidget*>(setDatum)})
    framFiducial_->layout()->addWidget(w);
  framFiducial_->setVisible(false);
  framPanel_ = frame("Panel", "framPanel");
  optPanel_[0] = new QRadioButton("Print Current CB", framPanel_);
  optPanel_[1] = new QRadioButton("Print Panel", framPanel_);
  optPanel_[0]->setChecked(true);
  framPanel_->layout()->addWidget(optPanel_[0]), framPanel_->layout()->addWidget(optPanel_[1]);
  layout->addWidget(options);
  // The status line: "Initializing Packages" and the progress while the packages are made.
  auto* statusRow = new QHBoxLayout;
  layout->addLayout(statusRow);
  statusText_ = new QLabel(this);
  statusText_->setObjectName("StatusBar1");
  statusText_->setVisible(false);
  statusRow->addWidget(statusText_, 1);
  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName("ProgressBar1");
  progressBar_->setVisible(false);
  statusRow->addWidget(progressBar_);

  // Reactions: every choice refreshes the preview; units and side also the fiducial sources.
  connect(cmbUnits_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // filling_ is set while SetTester rebuilds the list; without it the clearing and refilling
    // would overwrite the units and run previews halfway. Clearing also reports index -1.
    if (filling_ || index < 0 || index > 3) return;
    programs_.options.OutputUnits = kVswUnitCodes[index];
    psSetFiducialOptions();
    psRefreshPreview();
  });
  for (QRadioButton* option : optSide_)
    connect(option, &QRadioButton::toggled, this, [this](bool on) {
      // A change of side toggles both buttons, one off and one on; reacting to the one switched on
      // gives a single refresh.
      if (!on) return;
      psSetFiducialOptions();
      psRefreshPreview();
    });
  for (QRadioButton* option :
       {flip[0], flip[1], optPanel_[0], optPanel_[1], optFiducial_[0], optFiducial_[1], optFiducial_[2]})
    connect(option, &QRadioButton::toggled, this, [this](bool on) {
      // As with the side, only the button being switched on counts.
      if (on) psRefreshPreview();
    });
  for (QCheckBox* box : {chkNoPop_[0], chkNoPop_[1], chkIncludeTPParts_, chkIncludeBeads_})
    connect(box, &QCheckBox::toggled, this, [this] { psRefreshPreview(); });
  // Connecting one button of the pair is enough: they exclude each other, so this one toggles
  // whichever way the choice goes.
  connect(optReportType_[1], &QRadioButton::toggled, this, [this](bool sp) {
    chkIncludeBeads_->setEnabled(sp);
    psRefreshPreview();
  });
  // activated comes only from a pick by the user, so the setCurrentIndex in FillVersionCombo does
  // not end up in PickVersion.
  connect(cmbBOM_, &QComboBox::activated, this, [this](int index) { PickVersion(index); });
  connect(cmdPrint_, &QPushButton::clicked, this, [this] { Print(); });
  connect(setFiducial, &QPushButton::clicked, this, [this, setFiducial] {
    // popup returns at once and opens the menu at the button's lower left corner.
    fiducialsMenu_->popup(setFiducial->mapToGlobal(QPoint(0, setFiducial->height())));
  });
  connect(setTooling, &QPushButton::clicked, this, [this] {
    RunCommand(10);  // the board tooling menu
  });
  connect(setDatum, &QPushButton::clicked, this, [this] {
    RunCommand(11);  // the plate datum menu
  });
  resize(1000, 650);
}

bool VisionWindow::HeaderMenuVisible() const { return headerMenu_->isVisible(); }

// Binds the pair and makes the packages, but refreshes neither the version combo nor the preview;
// FollowCurrent and SetTester see to those.
void VisionWindow::SetCB(const std::shared_ptr<qsb::Product>& product,
                         const std::shared_ptr<qsb::CircuitBoard>& board) {
  product_ = product;
  board_ = board;
  // The parts' packages, made from the board where the library has none with pins: the programs
  // write their names.
  if (product_ && board_)
    gsMakePackagesShowingStatus(product_->Packages(), *board_, nullptr, *statusText_, *progressBar_);
}

// True only when the board or product differs from the bound one, and the version combo has then
// been refilled already. The comparison is by object, so a board edited in place is no change.
bool VisionWindow::FollowCurrent() {
  if (!currentBoard) return false;
  auto board = currentBoard();
  // Without a currentProduct callback the bound product is kept.
  auto product = currentProduct ? currentProduct() : product_;
  if (board == board_ && product == product_) return false;
  SetCB(product, board);
  FillVersionCombo();
  return true;
}

void VisionWindow::SetTester(int32_t tester) {
  // An unknown number falls back to tester 0, since the index goes straight into the caption and
  // extension tables: 7 becomes 0.
  if (tester < 0 || tester > 3) tester = 0;
  programs_.options.TesterIndex = tester;
  framBOM_->setVisible(false);
  // Has to come before the units are filled: FillVersionCombo leaves filling_ false and would lift
  // the guard too early.
  SetVersionCombo();
  // The units list, from the tester's stored units; a code the list does not offer means inches.
  filling_ = true;
  cmbUnits_->clear();
  for (const char* units : {"Inches", "Mils", "MM", "uM"}) cmbUnits_->addItem(units);
  cmbUnits_->setCurrentIndex(0);
  if (tester > 0) {
    // Each tester from 1 on has its own units setting. The fallback stands in for a setting never
    // stored and is converted by gfVisionUnitsCode like a stored one.
    const char* key = tester == 1 ? "YESTechUnits" : tester == 2 ? "CorvaneAOIUnits" : "VitroxUnits";
    const char* fallback = tester == 1 ? "2" : "4";
    auto store = platform::Services().settings;
    int32_t stored = 0;
    // std::stoi throws on text that is no number and on one too large for an int; both cases are
    // read as 0.
    try {
      stored =
          std::stoi(store ? store->GetSetting("Quorvex", "Settings", key, fallback) : std::string(fallback));
    } catch (const std::exception&) {
      stored = 0;
    }
    programs_.options.OutputUnits = gfVisionUnitsCode(stored);
    // Finds the row that shows the code: 3 selects row 2, MM.
    for (int i = 0; i < 4; ++i)
      if (kVswUnitCodes[i] == programs_.options.OutputUnits) cmbUnits_->setCurrentIndex(i);
  } else {
    programs_.options.OutputUnits = 0;
  }
  // From here on a change of units is the user's own and runs the reaction again.
  filling_ = false;
  // The entry chosen runs the units reaction for every tester: the fiducial sources are looked at
  // again (its preview is the one below, once the frames and the YesTech header are set).
  psSetFiducialOptions();
  UpdateFrames();
  setWindowTitle(kVswCaptions[tester]);
  if (tester == 1) programs_.psLoadYesTechHeader(board_.get());
  if (tester >= 2) psSetFiducialOptions();
  psRefreshPreview();
}

// Testers 2 and 3 write PLX and trade the non-populated and flip frames for the fiducial and paste
// controls. The version frame is for every tester but 0.
void VisionWindow::UpdateFrames() {
  const int32_t tester = programs_.options.TesterIndex;
  const bool plx = tester >= 2;
  framNoPop_->setVisible(!plx);
  framFlip_->setVisible(!plx);
  framFiducial_->setVisible(plx);
  framBOM_->setVisible(tester != 0);
  if (tester != 0) framUnits_->setVisible(true);
  pbPasteInspection_->setVisible(plx);
  headerMenu_->setVisible(tester == 1);
}

// FollowCurrent fills the combo itself when the board changed, so the list is built exactly once
// either way.
void VisionWindow::SetVersionCombo() {
  if (!FollowCurrent()) FillVersionCombo();
}

// Each row keeps its data value in the item, from which PickVersion tells versions from the
// special rows and ShownVersionRows rebuilds the list.
void VisionWindow::FillVersionCombo() {
  filling_ = true;
  cmbBOM_->clear();
  cmbBOM_->setToolTip("Circuit Board Versions");
  int chosen = 0;
  for (const VersionListRow& row : gfVersionListRows(board_.get(), true, chosen))
    cmbBOM_->addItem(VswText(row.text), row.data);
  cmbBOM_->setCurrentIndex(chosen);
  filling_ = false;
}

void VisionWindow::PickVersion(int index) {
  FollowCurrent();
  // Tested after FollowCurrent, which may have refilled the combo with fewer rows.
  if (!board_ || index < 0 || index >= cmbBOM_->count()) return;
  const int data = cmbBOM_->itemData(index).toInt();
  if (data == kVersionSeparatorRow || data == kEditVersionsRow) {
    // The separator and "Edit Versions" keep the version chosen before.
    SetVersionCombo();
    if (data == kEditVersionsRow && editVersions) editVersions(board_.get());
    return;
  }
  // The rows are read back from the combo, so the index is matched with the list the user picked
  // from rather than a newly built one.
  gfSetCBVersionFromRow(board_.get(), ShownVersionRows(*cmbBOM_), index);
  // Read from the board after the change, and before the preview, which writes the program for
  // that version.
  programs_.options.VersionName = board_->Version(0);
  if (versionsChanged) versionsChanged();
  psRefreshPreview();
}

// Looks for the three fiducial sources, enables the button of each one found and selects the
// preferred one. It depends on the side chosen, because drawn fiducials count only for their side.
void VisionWindow::psSetFiducialOptions() {
  FollowCurrent();
  VisionOptions& o = programs_.options;
  auto plate = product_ ? gfGetProbePlate(product_.get()) : nullptr;
  // A datum at (0, 0) counts as not set; one nonzero coordinate is enough.
  const bool datum = plate && (plate->XDatum() != 0 || plate->YDatum() != 0);
  if (datum) o.PlateDatumX = plate->XDatum(), o.PlateDatumY = plate->YDatum(), o.FiducialAvailable = true;
  optFiducial_[1]->setEnabled(datum);
  // The board's tooling table is its last one of hole type tooling, as the tree and views read it.
  bool tooling = false;
  // One board of the product with tooling holes is enough; once one is found the others are not
  // counted.
  if (product_)
    for (const auto& board : product_->CircuitBoards()) tooling = tooling || gfToolingHoleCount(board.get()) > 0;
  optFiducial_[0]->setEnabled(tooling);
  if (tooling) o.FiducialAvailable = true;
  bool drawn = false;
  if (product_)
    if (auto marks = product_->CircuitBoards().DrawingObjects().ObjectExists("Fiducials"))
      for (int32_t i = 1; i <= marks->ElementCount(); ++i) {
        // Side 1 is top, 2 bottom and 3 both: with Bottom selected, marks of side 2 or 3 count and
        // marks of side 1 do not.
        const int32_t side = static_cast<int32_t>(marks->ElementSide(i));
        if (side == (optSide_[1]->isChecked() ? 2 : 1) || side == 3) drawn = true;
      }
  optFiducial_[2]->setEnabled(drawn);
  if (drawn) o.FiducialAvailable = true;
  // With no source known, the button selected now stays as it is.
  if (!o.FiducialAvailable) return;
  // Order of preference: drawn fiducials, then the plate datum, then board tooling. With a datum
  // and tooling but no marks, button 2 is disabled and button 1 is taken.
  for (int i : {2, 1, 0})
    if (optFiducial_[i]->isEnabled()) {
      // When this changes the selection, the button's toggled reaction runs a preview of its own.
      optFiducial_[i]->setChecked(true);
      break;
    }
}

void VisionWindow::psRefreshPreview() { Run(0); }

// Target 0 is the preview, 1 a file and 2 the printer. For 1 and 2 the caller must have set
// printLine, as Run leaves it alone then.
void VisionWindow::Run(int32_t target) {
  FollowCurrent();
  VisionOptions& o = programs_.options;
  // The options are read from the controls on every run, so the reactions need not store their
  // values one by one.
  o.BoardSide = optSide_[1]->isChecked() ? 2 : 1;
  o.IncludeSinglePin = chkIncludeTPParts_->isChecked();
  o.IncludeBeads = chkIncludeBeads_->isChecked();
  o.PrintAll = chkNoPop_[0]->isChecked();
  o.AddTextToPN = chkNoPop_[1]->isChecked();
  o.NoPopText = txtNoPop_->text().toStdString();
  o.InPanel = optPanel_[1]->isChecked();
  o.ReportType = optReportType_[1]->isChecked() ? 1 : 0;
  for (int i = 0; i < 3; ++i)
    if (optFiducial_[i]->isChecked()) o.FiducialSource = i;
  const bool preview = target == 0;
  // Lets RunCommand see whether a command has already refreshed the preview.
  if (preview) ++previewRuns_;
  // Set for every target, because a writer may put a note in the preview even while it writes a
  // file. List and tags change together here to keep row and part ID in step.
  programs_.clearPreview = [this] { list1_->clear(), tags_.clear(); };
  programs_.notePreview = [this](const std::string& line) {
    list1_->addItem(VswText(line));
    tags_.push_back(0);
  };
  if (preview) {
    // A preview has to set this anew each time: the callback left by Print refers to a file or a
    // line list that is gone once Print returns.
    programs_.printLine = [this](const std::string& line, int32_t id) {
      list1_->addItem(VswText(line));
      tags_.push_back(id);
    };
  }
  // Testers 2 and 3 share the PLX writer, which also takes the product.
  switch (o.TesterIndex) {
    case 0: programs_.psPrintRTI6500(board_.get(), preview); break;
    case 1: programs_.psPrintYesTech(board_.get(), preview); break;
    default: programs_.psPrintPLX(product_.get(), board_.get(), preview); break;
  }
}

// Sends the program to a file or the printer. In both cases printLine is set just before Run and
// stays usable only while the writer or line list it refers to exists.
void VisionWindow::Print() {
  const int32_t tester = programs_.options.TesterIndex;
  if (chkPrintToFile_->isChecked()) {
    const std::string ext = kVswExtensions[tester];
    // The save form, which takes a new file's name; it does not ask before replacing a file:
    // gfConfirmOverwrite does, once.
    std::string title;
    const std::string path = askSavePath ? askSavePath("Save Report To File", ext)
                                         : gfShowFileDialog(dialog_, "Save Report To File", ext, title, "", "", true,
                                                            false, /*askBeforeReplacing=*/false);
    if (path.empty() || !gfConfirmOverwrite(path)) return;
    // A file that does not open ends the command after the open's own message.
    std::unique_ptr<platform::FileTextWriter> file;
    if (!qsb::gfOpenOutputFile(path, file) || !file) return;
    // Without a board the writers note it in the preview and the file is made empty.
    try {
      // Each line gets its CR LF here, as Write is given the full text. The part ID matters only
      // to the preview.
      programs_.printLine = [out = file.get()](const std::string& line, int32_t) { out->Write(line + "\r\n"); };
      Run(1);
      // Reached only when the whole program was written; an exception on the way skips it and
      // leads to the message below.
      file->Commit();
      SayWarnings(path);
    } catch (const std::exception& e) {
      platform::MsgBox("Error writing " + path + ": " + e.what() + "; the old file is kept.",
                       platform::MsgBoxStyle::OK, windowTitle().toStdString());
    }
    return;
  }
  // To the printer: the program's current printer, with no dialog of the window's own; a printer
  // that writes files asks for the file it writes.
  const bool printed = gfPrintLinesOnCurrentPrinter(printFileDialog_, windowTitle().toStdString(), [this] {
    // The program is collected in full first and then handed over as a list of lines.
    std::vector<std::string> lines;
    programs_.printLine = [&lines](const std::string& line, int32_t) { lines.push_back(line); };
    Run(2);
    return lines;
  });
  if (printed) SayWarnings("the printout");
}

// Asks for one header value with the present one as the default, stores the answer and shows the
// program again.
void VisionWindow::EditHeader(int item) {
  // Menu items map to the header keys; item 6 is the separator.
  static const int32_t keys[] = {kYesTechVersion,
                                 kYesTechRecipeName,
                                 kYesTechPNLib,
                                 kYesTechIsSharedPNLib,
                                 kYesTechPkgLib,
                                 kYesTechPkgNameMap,
                                 -1,
                                 kYesTechInvertXPos,
                                 kYesTechInvertYPos,
                                 kYesTechBoardRotation};
  // The range is tested before the table is read, and the separator's -1 is turned away with it.
  if (item < 0 || item > 9 || keys[item] < 0) return;
  const int32_t key = keys[item];
  const std::string answer =
      platform::InputBox(std::string("Enter the ") + clsVisionPrograms::YesTechHeaderKey(key), "Edit Header",
                         programs_.options.YesTechHeader[key]);
  programs_.psSetYesTechHeader(key, answer);
  Run(0);
}

// exec waits until the menu is closed, unlike the popup used by the Set Fiducial button.
void VisionWindow::PopUpFiducialsMenu() { fiducialsMenu_->exec(QCursor::pos()); }

// Turns a menu position into a command number. The numbers differ after the second separator: item
// 6, Clear All, is command 5.
void VisionWindow::RunFiducialItem(int item) {
  static const int32_t commands[] = {0, 1, -1, 3, 4, -1, 5};
  if (item < 0 || item > 6 || commands[item] < 0) return;
  // Asked before the command is run, so a No leaves the fiducials untouched.
  if (item == 6 &&
      platform::MsgBox("This will clear all the project fiducials. Continue?", platform::MsgBoxStyle::YesNo,
                       "Clear Fiducials") != platform::MsgBoxResult::Yes)
    return;
  // A click toggles a checkable item, so picking the ticked one would untick it; setting both
  // keeps exactly one ticked.
  if (item == 3 || item == 4) {
    fiducialItems_[3]->setChecked(item == 3);
    fiducialItems_[4]->setChecked(item == 4);
  }
  RunCommand(commands[item]);
}

// Runs a fiducial command and makes sure the preview is refreshed afterwards, without doing it
// twice. If the count was 7 and the command's own effects led to a preview, it is now 8 and no
// further run follows; if it is still 7, the refresh is done here.
void VisionWindow::RunCommand(int32_t command) {
  if (!runFiducialCommand) return;
  const uint32_t before = previewRuns_;
  runFiducialCommand(command);
  if (previewRuns_ == before) psRefreshPreview();
}

// The count is that of all warnings, but at most ten are listed: 12 warnings give "12 field(s)",
// ten lines and "...".
void VisionWindow::SayWarnings(const std::string& where) {
  const std::vector<std::string>& warnings = programs_.warnings;
  if (warnings.empty()) return;
  std::string text = std::to_string(warnings.size()) + " field(s) cut to their columns in " + where + ":";
  for (size_t i = 0; i < warnings.size() && i < 10; ++i) text += "\n" + warnings[i];
  if (warnings.size() > 10) text += "\n...";
  platform::MsgBox(text, platform::MsgBoxStyle::OK, windowTitle().toStdString());
}

void VisionWindow::keyPressEvent(QKeyEvent* event) {
  // The modifiers must be exactly Ctrl; Ctrl with Shift goes on to the normal handling.
  if (event->modifiers() == Qt::ControlModifier && focusBoardView) {
    focusBoardView();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace qx
