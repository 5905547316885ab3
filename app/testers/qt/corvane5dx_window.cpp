#include "app/testers/qt/corvane5dx_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QComboBox>
#include <QSignalBlocker>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <filesystem>
#include <optional>

#include "app/base/captions.h"
#include "app/base/file_helpers.h"
#include "app/base/input_prompts.h"
#include "app/base/install_folder.h"
#include "app/base/product_markers.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/units.h"
#include "app/fixture/plate_design.h"
#include "app/testers/qt/packages_status.h"
#include "app/testers/xray_char_subs.h"
#include "app/testers/qt/version_rows.h"
#include "app/testers/version_list.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"

namespace qx {

namespace {

const char* const kCdxTabKeys[] = {"Panel", "Board", "LandPattern", "Component", "PadGeometry", "CharSub"};
const char* const kCdxTabCaptions[] = {"Panel",     "Board",        "Land Pattern",
                                       "Component", "Pad Geometry", "Char Sub"};

std::string CdxTitle(int32_t tester) {
  return tester == 0 ? "Corvane 5DX Test Programmer" : "Vitrox AXI Test Programmer";
}

// The shipped substitution files: the install folder's "Templates".
std::string CdxTemplatesFolder() { return (std::filesystem::path(gfGetInstallFolder()) / "Templates").string(); }

QGroupBox* CdxFrame(QWidget* parent, const char* title, QHBoxLayout* row) {
  auto* box = new QGroupBox(title, parent);
  new QVBoxLayout(box);
  row->addWidget(box);
  return box;
}

// The hourglass over every window of the program while the window is bound again.
struct CdxWaitCursor {
  CdxWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CdxWaitCursor() { QApplication::restoreOverrideCursor(); }
  CdxWaitCursor(const CdxWaitCursor&) = delete;
  CdxWaitCursor& operator=(const CdxWaitCursor&) = delete;
};

}  // namespace

Corvane5DXWindow::Corvane5DXWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("frmCorvane5DX");
  setWindowTitle(QString::fromStdString(CdxTitle(0)));
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  QMenu* file = bar->addMenu("File");
  QAction* load = file->addAction("Load NDF Character Substitutions");
  load->setObjectName("mnuFile0");
  QAction* save = file->addAction("Save NDF Characer Substitutions");
  save->setObjectName("mnuFile1");
  connect(load, &QAction::triggered, this, [this] { LoadCharSubs(); });
  connect(save, &QAction::triggered, this, [this] { SaveCharSubs(); });
  QMenu* edit = bar->addMenu("Edit");
  const char* editItems[] = {"Set Panel Name", "Set Panel Thickness"};
  for (int i = 0; i < 2; ++i) {
    QAction* action = edit->addAction(editItems[i]);
    action->setObjectName(QString("mnuEdit") + QString::number(i));
    connect(action, &QAction::triggered, this, [this, i] { EditPanel(i); });
  }
  QMenu* move = bar->addMenu("Move Panel");
  const char* moveItems[] = {"Lower Left Corner To (0,0)", "Mark 1 To (0,0)", "Mark 1 To Mark 2"};
  for (int i = 0; i < 3; ++i) {
    QAction* action = move->addAction(moveItems[i]);
    action->setObjectName(QString("mnuMove") + QString::number(i));
    connect(action, &QAction::triggered, this, [this, i] { MovePanel(i); });
  }
  // The table of the setting's file, else the default rows.
  auto store = platform::Services().settings;
  charSubsPath_ = store ? store->GetSetting("Quorvex", "Settings", "NDFCharSubs", "") : std::string();
  gsLoadNDFCharSubsFromSetting();
  tabSelect_ = new QTabBar(this);
  tabSelect_->setObjectName("tabSelect");
  for (const char* caption : kCdxTabCaptions) tabSelect_->addTab(caption);
  layout->addWidget(tabSelect_);
  lstPreview_ = new QListWidget(this);
  lstPreview_->setObjectName("lstPreview");
  lstPreview_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(lstPreview_, 1);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  QGroupBox* version = CdxFrame(this, "Version", row);
  cmbBOM_ = new QComboBox(version);
  cmbBOM_->setObjectName("cmbBOM");
  version->layout()->addWidget(cmbBOM_);
  // Only the user's pick counts (activated), never a refill.
  connect(cmbBOM_, QOverload<int>::of(&QComboBox::activated), this,
          [this](int index) { PickVersion(index); });
  QGroupBox* origin = CdxFrame(this, "Panel Origin", row);
  cmbOrigin_ = new QComboBox(origin);
  cmbOrigin_->setObjectName("cmbOrigin");
  cmbOrigin_->addItems({"Lower Left Corner", "(0,0)"});
  origin->layout()->addWidget(cmbOrigin_);
  QGroupBox* ids = CdxFrame(this, "Board_ID", row);
  const char* defaults[] = {"PRIMARY", "SECONDARY"};
  const char* idSides[] = {"Top", "Bottom"};
  for (int i = 0; i < 2; ++i) {
    auto* label = new QLabel(idSides[i], ids);
    label->setObjectName(QString("lblBoardID") + QString::number(i));
    txtBoardID_[i] = new QLineEdit(defaults[i], ids);
    txtBoardID_[i]->setObjectName(QString("txtBoardID") + QString::number(i));
    label->setBuddy(txtBoardID_[i]);
    ids->layout()->addWidget(label);
    ids->layout()->addWidget(txtBoardID_[i]);
  }
  QGroupBox* rotation = CdxFrame(this, "Panel Rotation", row);
  cmbPanelRot_ = new QComboBox(rotation);
  cmbPanelRot_->setObjectName("cmbPanelRot");
  cmbPanelRot_->addItems({"0", "90", "180", "270"});
  rotation->layout()->addWidget(cmbPanelRot_);
  QGroupBox* side = CdxFrame(this, "Side", row);
  const char* sides[] = {"Top", "Bottom"};
  for (int i = 0; i < 2; ++i) {
    optSide_[i] = new QRadioButton(sides[i], side);
    optSide_[i]->setObjectName(QString("optSide") + QString::number(i));
    side->layout()->addWidget(optSide_[i]);
    connect(optSide_[i], &QRadioButton::clicked, this, [this, i] {
      project_.side = i + 1;
      ShowPreview();
    });
  }
  optSide_[0]->setChecked(true);
  QGroupBox* units = CdxFrame(this, "Units", row);
  cmbUnits_ = new QComboBox(units);
  cmbUnits_->setObjectName("cmbUnits");
  cmbUnits_->addItems({"Mils", "Inches", "Millimeters"});
  units->layout()->addWidget(cmbUnits_);
  auto* selected = new QPushButton("Print Selected", this);
  selected->setObjectName("cmdPrint0");
  auto* all = new QPushButton("Print All", this);
  all->setObjectName("cmdPrint1");
  row->addWidget(selected);
  row->addWidget(all);
  // The status bar's four panels; a click on the name or thickness edits it. While the packages
  // are made a single text stands in their place.
  auto* statusRow = new QHBoxLayout;
  layout->addLayout(statusRow);
  statusPanels_ = new QWidget(this);
  statusPanels_->setObjectName("StatusBar1_Panels");
  auto* panelsRow = new QHBoxLayout(statusPanels_);
  panelsRow->setContentsMargins(0, 0, 0, 0);
  statusRow->addWidget(statusPanels_, 1);
  const char* panelKeys[] = {"PanelName", "Thickness", "Corner", "MinValues"};
  for (int i = 0; i < 4; ++i) {
    status_[i] = new QPushButton(statusPanels_);
    status_[i]->setFlat(true);
    status_[i]->setObjectName(QString("StatusBar1_") + panelKeys[i]);
    panelsRow->addWidget(status_[i]);
    if (i < 2) connect(status_[i], &QPushButton::clicked, this, [this, i] { EditPanel(i); });
  }
  statusText_ = new QLabel(this);
  statusText_->setObjectName("StatusBar1_Text");
  statusText_->setVisible(false);
  statusRow->addWidget(statusText_, 1);
  // Long writes show their progress.
  progress_ = new QProgressBar(this);
  progress_->setObjectName("ProgressBar1");
  progress_->setVisible(false);
  statusRow->addWidget(progress_);
  project_.Writer().progress = [this](int32_t maximum, int32_t value, bool visible) {
    progress_->setMaximum(maximum);
    progress_->setValue(value);
    progress_->setVisible(visible && running_);
  };
  // "Print All" tells each file that fails as it is skipped; the run goes on with the others.
  project_.onFileFailed = [this](const std::string& message) {
    platform::MsgBox(message, platform::MsgBoxStyle::OK, windowTitle().toStdString());
  };

  connect(tabSelect_, &QTabBar::currentChanged, this, [this](int) { ShowPreview(); });
  connect(cmbUnits_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
    project_.Writer().Units = index == 0 ? 2 : index == 1 ? 0 : 3;
    ShowPreview();
    UpdateStatusBar();
  });
  connect(cmbPanelRot_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
    project_.Writer().Rotation = index * 90;
    ShowPreview();
  });
  connect(cmbOrigin_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
    project_.originAtZero = index == 1;
    SetCB(CurrentSession().CurrentProduct());
  });
  connect(selected, &QPushButton::clicked, this, [this] { PrintSelected(); });
  connect(all, &QPushButton::clicked, this, [this] { PrintAll(); });
  connect(lstPreview_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int row = lstPreview_->row(item);
    const auto& items = project_.Writer().PreviewItems();
    const std::string key = SelectedTabKey();
    const int32_t number = row >= 0 && static_cast<size_t>(row) < items.size() ? items[static_cast<size_t>(row)] : 0;
    if (key == "Board" && number > 0 && selectPart) selectPart(number);
    // A package line: that package of the panel's library in the package window.
    if ((key == "PadGeometry" || key == "LandPattern") && number > 0 && product_ && showPackage &&
        number <= product_->Packages().Count())
      showPackage(product_->Packages().Item(number));
    if (SelectedTabKey() == "CharSub") EditCharSub(row);
  });
  resize(900, 600);
}

void Corvane5DXWindow::SetTester(int32_t tester) {
  project_.SetTester(tester);
  setWindowTitle(QString::fromStdString(CdxTitle(tester)));
}

void Corvane5DXWindow::SetCB(const std::shared_ptr<qsb::Product>& product) {
  const CdxWaitCursor busy;
  project_.SetProduct(product);
  product_ = project_.Panel();
  // The product's packages made from the board's parts where they have no pins yet: the
  // package files and the parts' footprint names come from them.
  if (product_ && project_.Board()) {
    gsMakePackagesShowingStatus(product_->Packages(), *project_.Board(), statusPanels_, *statusText_, *progress_);
    // The board IDs as the boxes hold them now; editing a box later waits for the next save.
    project_.topBoardID = txtBoardID_[0]->text().toStdString();
    project_.bottomBoardID = txtBoardID_[1]->text().toStdString();
  }
  if (project_.Board())
    setWindowTitle(QString::fromStdString(CdxTitle(project_.Tester()) + ": " +
                                          gfGetCircuitBoardCaption(project_.Board().get(), false)));
  // The panel file in the preview, whichever tab is selected; the board file run for its minimum.
  const bool panelWritten = project_.PrintSection("Panel", 0, kInspectionPreview);
  lstPreview_->clear();
  for (const std::string& line : project_.Writer().PreviewLines())
    lstPreview_->addItem(QString::fromStdString(line));
  SayWriterFailure(panelWritten);
  SayWriterFailure(project_.PrintSection("Board", 0, 3));
  UpdateStatusBar();
  SetVersionCombo();
}

void Corvane5DXWindow::SetVersionCombo() {
  const QSignalBlocker quiet(cmbBOM_);
  cmbBOM_->clear();
  cmbBOM_->setToolTip("Circuit Board Versions");
  int chosen = 0;
  for (const VersionListRow& row : gfVersionListRows(project_.Board().get(), true, chosen))
    cmbBOM_->addItem(QString::fromStdString(row.text), row.data);
  cmbBOM_->setCurrentIndex(chosen);
}

void Corvane5DXWindow::PickVersion(int index) {
  const auto& board = project_.Board();
  if (!board || index < 0 || index >= cmbBOM_->count()) return;
  const int data = cmbBOM_->itemData(index).toInt();
  if (data == kVersionSeparatorRow || data == kEditVersionsRow) {
    // The separator and "Edit Versions" keep the version chosen before.
    SetVersionCombo();
    if (data == kEditVersionsRow && editVersions) editVersions();
    return;
  }
  gfSetCBVersionFromRow(board.get(), ShownVersionRows(*cmbBOM_), index);
  project_.versionText = board->Version(0);
  if (redrawViews) redrawViews();
  ShowPreview();
}

void Corvane5DXWindow::EditPanel(int index) {
  if (!product_) return;
  auto& boards = product_->CircuitBoards();
  if (index == 0) {
    const std::string name = platform::InputBox("Set the panel name.", "Edit Panel", boards.Name());
    if (!name.empty()) {
      boards.SetName(name);
      CurrentSession().MarkChanged();
    }
  } else {
    const std::string text = platform::InputBox("Set the panel thickness.", "Edit Panel",
                                                platform::FormatSingle(boards.Thickness()));
    if (!text.empty() && gfCheckSngInRange(text, 0, 1, true, true)) {
      boards.SetThickness(platform::TextToSingle(text));
      CurrentSession().MarkChanged();
    }
  }
  UpdateStatusBar();
}

void Corvane5DXWindow::MovePanel(int index) {
  // The main window's current product is moved, and the window bound to it afterwards.
  const std::shared_ptr<qsb::Product> current = CurrentSession().CurrentProduct();
  if (!current) return;
  float dx = 0, dy = 0;
  if (index == 0) {
    if (platform::MsgBox("Move Panel from lower left corner to (0,0)?", platform::MsgBoxStyle::YesNo) !=
        platform::MsgBoxResult::Yes)
      return;
    dx = -project_.LowerLeftX(), dy = -project_.LowerLeftY();
  } else if (index == 1) {
    float x1 = 0, y1 = 0;
    if (!gfGetProductMarker(1, "Move Panel from Mark 1 to (0,0)", x1, y1)) return;
    if (platform::MsgBox("Move Panel from Mark 1 to (0,0)?", platform::MsgBoxStyle::YesNo, "Edit Probes") !=
        platform::MsgBoxResult::Yes)
      return;
    dx = -x1, dy = -y1;
  } else {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!gfGetBothMarkers("Move Panel", x1, y1, x2, y2)) return;
    if (platform::MsgBox("Move the Panel from Mark1 to Mark2?", platform::MsgBoxStyle::YesNo,
                         "Edit Probes") != platform::MsgBoxResult::Yes)
      return;
    dx = x2 - x1, dy = y2 - y1;
  }
  // Mark 1 to Mark 2 shows the hourglass from the move until the window is bound again.
  std::optional<CdxWaitCursor> busy;
  if (index == 2) busy.emplace();
  gsMovePlateItemsWithBoards(dx, dy);
  current->CircuitBoards().Move(dx, dy);
  CurrentSession().MarkChanged();
  if (redrawViews) redrawViews();
  SetCB(current);
}

std::string Corvane5DXWindow::StatusText(int panel) const {
  return panel >= 0 && panel < 4 ? status_[panel]->text().toStdString() : std::string();
}

std::string Corvane5DXWindow::SelectedTabKey() const {
  const int index = tabSelect_->currentIndex();
  return index >= 0 && index < 6 ? kCdxTabKeys[index] : "";
}

void Corvane5DXWindow::ShowTab(const std::string& key) {
  for (int i = 0; i < 6; ++i)
    if (key == kCdxTabKeys[i]) tabSelect_->setCurrentIndex(i);
}

void Corvane5DXWindow::ShowPreview() {
  const bool written = project_.PrintSection(SelectedTabKey(), 0, kInspectionPreview);
  lstPreview_->clear();
  for (const std::string& line : project_.Writer().PreviewLines())
    lstPreview_->addItem(QString::fromStdString(line));
  SayWriterFailure(written);
}

void Corvane5DXWindow::SayWriterFailure(bool written) {
  // A preview cut short says why (the lines before the failure stay shown).
  if (!written && !project_.Writer().LastError().empty())
    platform::MsgBox(project_.Writer().LastError(), platform::MsgBoxStyle::OK, windowTitle().toStdString());
}

void Corvane5DXWindow::UpdateStatusBar() {
  if (!product_) return;
  auto& boards = product_->CircuitBoards();
  const int32_t units = project_.Writer().Units;
  auto shown = [units](float inches) {
    return platform::FormatSingle(gfConvInchesToUnits(inches, units, 3));
  };
  clsInspectionExport& writer = project_.Writer();
  const std::string texts[4] = {
      "Panel Name: " + boards.Name(), "Thickness: " + shown(boards.Thickness()),
      "LL Corner: (" + shown(project_.LowerLeftX()) + ", " + shown(project_.LowerLeftY()) + ")",
      "Board Min: (" + shown(writer.MinValue(1)) + ", " + shown(writer.MinValue(2)) + ")"};
  for (int i = 0; i < 4; ++i) status_[i]->setText(QString::fromStdString(texts[i]));
}

void Corvane5DXWindow::PrintAll() {
  project_.topBoardID = txtBoardID_[0]->text().toStdString();
  project_.bottomBoardID = txtBoardID_[1]->text().toStdString();
  if (!product_ || !project_.Board()) return;
  auto& boards = product_->CircuitBoards();
  if (boards.Name().empty()) {
    const std::string name = platform::InputBox("Set the panel name.", "Edit Panel", "");
    if (name.empty()) return;
    boards.SetName(name);
    CurrentSession().MarkChanged();
  }
  auto store = platform::Services().settings;
  const std::string folder =
      store ? store->GetSetting("Quorvex", "Settings", "DefaultNDFDir", "") : std::string();
  const std::string proposed = (std::filesystem::path(folder) / boards.Name()).string();
  std::string title;
  // The command writes a folder tree and asks its own question about an existing one, so the
  // dialog does not ask about a file of that name.
  const std::string path =
      askSavePath ? askSavePath("Save NDF Project", proposed)
                  : gfShowFileDialog(dialog_, "Save NDF Project", "", title, boards.Name(), folder, true,
                                     false, /*askBeforeReplacing=*/false);
  if (path.empty()) return;
  const std::filesystem::path chosen(path);
  const std::string base = chosen.parent_path().string();
  if (store && base != folder) store->SaveSetting("Quorvex", "Settings", "DefaultNDFDir", base);
  std::string folderName, message;
  running_ = true;
  const bool saved = project_.SaveProject(
      base, chosen.filename().string(),
      [](const std::string& existing) {
        return platform::MsgBox("The directory " + existing + " already exists!  Overwrite?",
                                platform::MsgBoxStyle::YesNo,
                                "Save NDF Files") == platform::MsgBoxResult::Yes;
      },
      folderName, message);
  running_ = false;
  progress_->setVisible(false);
  if (!message.empty()) platform::MsgBox(message, platform::MsgBoxStyle::OK, windowTitle().toStdString());
  (void)saved;
}

void Corvane5DXWindow::PrintSelected() {
  project_.topBoardID = txtBoardID_[0]->text().toStdString();
  project_.bottomBoardID = txtBoardID_[1]->text().toStdString();
  const std::string key = SelectedTabKey();
  // Proposed in the NDF folder, which this command leaves as it is.
  auto store = platform::Services().settings;
  const std::string folder =
      store ? store->GetSetting("Quorvex", "Settings", "DefaultNDFDir", "") : std::string();
  const std::string name = XRayProject::FileNameOf(key);
  std::string title;
  // The dialog does not ask before replacing: a file with text is never replaced.
  const std::string path =
      askSavePath ? askSavePath("Save NDF File", (std::filesystem::path(folder) / name).string())
                  : gfShowFileDialog(dialog_, "Save NDF File", "ndf", title, name, folder, true, false,
                                     /*askBeforeReplacing=*/false);
  if (path.empty()) return;
  std::error_code error;
  // An existing file with text stays as it is; the user is told that nothing was written.
  if (std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) > 0) {
    platform::MsgBox("The file " + path + " exists and is not empty; nothing was written.", platform::MsgBoxStyle::OK,
                     "Save NDF File");
    return;
  }
  std::string message;
  running_ = true;
  const bool saved = project_.SaveSection(key, path, message);
  running_ = false;
  progress_->setVisible(false);
  if (!saved)
    platform::MsgBox(message, platform::MsgBoxStyle::OK, windowTitle().toStdString());
}

bool Corvane5DXWindow::LoadCharSubs() {
  const std::string proposed = (std::filesystem::path(CdxTemplatesFolder()) / "NDFCharSubs").string();
  std::string fileTitle;
  const std::string path =
      askOpenPath ? askOpenPath("Open NDF Character Substitution File", proposed)
                  : gfShowFileDialog(dialog_, "Open NDF Character Substitution File", "csf", fileTitle,
                                     "NDFCharSubs", CdxTemplatesFolder(), false, false);
  if (path.empty()) return false;
  // Only a file that names the table near its top is read; any other is passed over.
  if (!gfFileContainsText(path, "NDFCharSub", 9)) return false;
  std::unique_ptr<platform::FileTextReader> file;
  if (!gfOpenFileForInput(path, file)) return false;  // the reason was shown
  // Read to the file's end: the end test looks for "</NDFCharSub>", which the root's closing
  // "</NDFCharSubs>" does not hold.
  gsReadCharSubs(*file, "NDFCharSub", Program().tables.rules.gCharacterSubstitutions);
  if (SelectedTabKey() == "CharSub") ShowPreview();
  return true;
}

int Corvane5DXWindow::SaveCharSubs() {
  // The file read at opening names the proposal while it is there.
  const std::string title = gfFileExistsNotEmpty(charSubsPath_) ? gfGetFileTitleBeforeDot(charSubsPath_) : "NDFCharSubs";
  const std::string proposed = (std::filesystem::path(CdxTemplatesFolder()) / title).string();
  std::string fileTitle;
  // The dialog does not ask before replacing: the table's file is written as chosen.
  const std::string chosen =
      askSavePath ? askSavePath("Save NDF Character Substitution File", proposed)
                  : gfShowFileDialog(dialog_, "Save NDF Character Substitution File", "csf", fileTitle,
                                     title + ".csf", CdxTemplatesFolder(), true, false, false);
  if (chosen.empty()) return 2;
  // The install folder is read-only: a file chosen there is written to the user's copy of it.
  const std::string path = gfWritablePath(chosen);
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::string message;
  if (!gfSaveNDFCharSubs(path, message)) {
    // A file that did not open has been named by the open itself.
    if (!message.empty()) platform::MsgBox(message, platform::MsgBoxStyle::OK, windowTitle().toStdString());
    return 0;
  }
  charSubsChanged_ = false;
  return 1;
}

void Corvane5DXWindow::EditCharSub(int line) {
  std::string character, substitute;
  try {
    project_.Writer().GetCharacterSubs(line + 1, character, substitute);
  } catch (...) {
    return;
  }
  const std::string answer = platform::InputBox("Enter the substitution for " + character + ".",
                                                "Edit Character Substitution", substitute);
  if (answer.empty()) return;
  project_.Writer().EditCharacterSubstitutions(line + 1, answer);
  if (QListWidgetItem* item = lstPreview_->item(line))
    item->setText(QString::fromStdString(character + " <-> " + answer));
  charSubsChanged_ = true;
}

void Corvane5DXWindow::closeEvent(QCloseEvent* event) {
  if (charSubsChanged_) {
    const auto answer = platform::MsgBox("The NDF Character Substitution Table has changed. Save Changes?",
                                         platform::MsgBoxStyle::YesNoCancel, kProgramTitle);
    // Only a cancelled save dialog keeps the window open; a file that did not open was named
    // in its message and the window closes.
    if (answer == platform::MsgBoxResult::Cancel ||
        (answer == platform::MsgBoxResult::Yes && SaveCharSubs() == 2)) {
      event->ignore();
      return;
    }
  }
  QWidget::closeEvent(event);
}

}  // namespace qx
