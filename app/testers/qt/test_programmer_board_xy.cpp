// The test programmer window's board_xy page, its settings profiles and its blocked pins frame;
// the page parts the board page shares with it (section row, preview lines, records, file).
#include <QComboBox>

#include <filesystem>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/base/busy_pointer.h"
#include "app/base/file_prompts.h"
#include "app/base/input_prompts.h"
#include "app/base/install_folder.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/units.h"
#include "app/model/tester_options.h"
#include "app/testers/board_xy_writer.h"
#include "app/testers/qt/panned_preview.h"
#include "app/testers/qt/test_programmer_window.h"
#include "app/testers/settings_profile.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"

namespace qx {

namespace {

QString TpxText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// `sectionsXY_` must be filled before this runs, since the section row copies its titles once.
// Choosing a section moves the list through SelectSectionLine, and moving in the list updates the
// section through OnXYListClicked; the first blocks the list's signals, so the two do not call
// each other in a circle.
void TestProgrammerWindow::BuildBoardXYPage(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  cmbBoardXY_ = AddSectionRow(page, layout, "cmbBoardXY", sectionsXY_);
  // Panned as the board list is, by a bar of its own under it.
  auto* pan = new PannedPreview(page, layout, "lstBoardXY");
  lstBoardXY_ = &pan->List();
  hScrollXY_ = &pan->Bar();
  connect(lstBoardXY_, &QListWidget::currentRowChanged, this, [this] { OnXYListClicked(); });
  connect(cmbBoardXY_, QOverload<int>::of(&QComboBox::activated), this,
          [this](int entry) { SelectSectionLine(*lstBoardXY_, sectionsXY_, entry); });

  // Blocked tester pins: the counts and the nudge of the product's boards.
  auto* pins = new QGroupBox("Blocked Pins", page);
  pins->setObjectName("framBlockedPins");
  auto* pl = new QHBoxLayout(pins);
  // Labels 0 and 1 start empty and hold the numbers ShowBlockedPins writes; 2 to 4 are fixed
  // captions. They are added to the row out of index order, so that it reads "Current", its count,
  // "Minimum", its count, "CB Nudge".
  const char* captions[] = {"", "", "Current", "Minimum", "CB Nudge"};
  for (int i = 0; i < 5; ++i) {
    lblBlockedPins_[static_cast<size_t>(i)] = new QLabel(captions[i], pins);
    lblBlockedPins_[static_cast<size_t>(i)]->setObjectName(QString("lblBlockedPins%1").arg(i));
  }
  pl->addWidget(lblBlockedPins_[2]);
  pl->addWidget(lblBlockedPins_[0]);
  pl->addWidget(lblBlockedPins_[3]);
  pl->addWidget(lblBlockedPins_[1]);
  pl->addWidget(lblBlockedPins_[4]);
  txtNudgeVal_ = new QLineEdit(pins);
  txtNudgeVal_->setObjectName("txtNudgeVal");
  pl->addWidget(txtNudgeVal_);
  connect(txtNudgeVal_, &QLineEdit::editingFinished, this, [this] { ReadNudgeValue(); });
  auto* toolbar = new QToolBar(pins);
  toolbar->setObjectName("Toolbar1");
  const char* keys[] = {"Left", "Right", "Up", "Down", "Undo"};
  const char* tips[] = {"Nudge CBs Left", "Nudge CBs Right", "Nudge CBs Up", "Nudge CBs Down",
                        "Undo Nudge CBs"};
  for (int i = 0; i < 5; ++i) {
    QAction* action = toolbar->addAction(keys[i]);
    action->setObjectName(QString("tbNudge%1").arg(keys[i]));
    action->setToolTip(tips[i]);
    const std::string key = keys[i];
    connect(action, &QAction::triggered, this, [this, key] { NudgeBoards(key); });
    // The Undo button has two parts: with MenuButtonPopup a click on the button itself still
    // triggers "Undo", and only its arrow opens the menu with the two further moves.
    if (key == "Undo") {
      auto* menu = new QMenu(toolbar);
      QAction* rts = menu->addAction("Reset To Start Location");
      rts->setObjectName("RTS");
      QAction* stm = menu->addAction("Set To Minimum Location");
      stm->setObjectName("STM");
      connect(rts, &QAction::triggered, this, [this] { NudgeBoards("RTS"); });
      connect(stm, &QAction::triggered, this, [this] { NudgeBoards("STM"); });
      action->setMenu(menu);
      if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
  }
  pl->addWidget(toolbar);
  pl->addStretch();
  layout->addWidget(pins);
  // The step is in inches, as ReadNudgeValue stores it in the options. The labels must exist by
  // now, because ShowBlockedPins writes to them.
  blocked_.step = options_.BlockedPinsNudgeVal;
  ShowBlockedPins();
}

// The menu position is the only thing passed on: entry i of the built-in names applies profile i,
// so names and profiles must stay in the same order. The same holds for the two reset entries and
// gsResetPadAccess.
void TestProgrammerWindow::BuildProfileMenus(QMenuBar* bar, QMenu* defaults) {
  QMenu* reset = defaults->addMenu("Reset Pad Access Defaults");
  reset->setObjectName("mnuResetPadAccessMenu");
  const char* resets[] = {"Set All No Change", "Set To Profile 1"};
  for (int i = 0; i < 2; ++i) {
    QAction* action = reset->addAction(resets[i]);
    action->setObjectName(QString("mnuResetPadAccess%1").arg(i));
    connect(action, &QAction::triggered, this, [this, i] { ResetPadAccess(i); });
  }
  QMenu* profiles = bar->addMenu("Profiles");
  const auto& names = gfBuiltInProfileNames();
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    QAction* action = profiles->addAction(TpxText(names[static_cast<size_t>(i)]));
    action->setObjectName(QString("mnuProfiles%1").arg(i));
    connect(action, &QAction::triggered, this, [this, i] { ApplyBuiltInProfile(i); });
  }
  profiles->addSeparator();
  QAction* save = profiles->addAction("Save Current Profile");
  save->setObjectName("mnuSaveProfile0");
  connect(save, &QAction::triggered, this, [this] { SaveProfile(); });
  QAction* load = profiles->addAction("Load Profile");
  load->setObjectName("mnuSaveProfile1");
  connect(load, &QAction::triggered, this, [this] { LoadProfile(); });
}

// The callbacks capture the window, so the settings must not be kept beyond its life; here each
// writer that takes them is local to one call. An origin list without a selection gives index -1,
// which becomes 0.
BoardXYSettings TestProgrammerWindow::XYSettings() {
  BoardXYSettings s;
  s.isI5000 = isI5000_;
  s.dateText = dateText;
  s.originIndex = std::max(cmbOrigin_->currentIndex(), 0);
  s.scale = boardXYScale_;
  // The print moves the window's own progress bar.
  s.progress.show = [this](int32_t count) {
    // The caller gets the range the bar really has after ShowProgress, which need not be the count
    // it asked for.
    ShowProgress(count, "Compiling BoardXY Report");
    return progress_->maximum();
  };
  s.progress.value = [this] { return progress_->value(); };
  s.progress.setValue = [this](int32_t value) { progress_->setValue(value); };
  s.progress.hide = [this] { progress_->setVisible(false); };
  return s;
}

// The old lines are cleared before the board is looked at, so without a board the list ends up
// empty and still counts as up to date. The access texts are refreshed first when stale, as the
// writer reads the same tables.
void TestProgrammerWindow::PrintBoardXYReport() {
  // The board file's preview is not rebuilt here, so it stays marked stale for its own tab.
  if (boardStale_) tables_.psSetAccessTexts(options_);
  previewXY_.Clear();
  if (tables_.CB()) {
    const BusyPointerScope busy;
    BoardXYWriter(tables_, options_, XYSettings(), previewXY_).PrintBoardXYReport();
  }
  boardXYStale_ = false;
  ShowPreviewLines(*lstBoardXY_, *cmbBoardXY_, previewXY_);
}

// The report goes into a local output, which leaves the preview lines and their records untouched.
// The result is false without a board or when the file could not be written; warnings do not
// change it.
bool TestProgrammerWindow::PrintBoardXYFile(const std::string& path) {
  if (!tables_.CB()) return false;
  if (boardStale_) tables_.psSetAccessTexts(options_);
  ReportOutput out;
  BoardXYWriter writer(tables_, options_, XYSettings(), out);
  {
    // The scope ends with the report, so the busy pointer is gone before any message box opens.
    const BusyPointerScope busy;
    writer.PrintBoardXYReport();
  }
  // The preview list was not rebuilt, so its stale flag stays for its tab.
  if (!WriteReportLines(path, out.lines)) return false;
  // Connector pads the file could not name are said once the file is written.
  if (!writer.Warnings().empty()) {
    // The count covers all warnings but only the first ten are listed: with 14 of them the box
    // says 14 pads and names ten.
    std::string text = std::to_string(writer.Warnings().size()) + " pad(s) left out of " + path + ":";
    for (size_t i = 0; i < writer.Warnings().size() && i < 10; ++i) text += "\n" + writer.Warnings()[i];
    platform::MsgBox(text, platform::MsgBoxStyle::OK, "Board_XY");
  }
  return true;
}

// A list row is also the index into itemData, whose value in turn is the index of the record in
// `items`. Lines past the end of itemData, and row -1 when nothing is current, are ignored.
void TestProgrammerWindow::OnXYListClicked() {
  const int row = lstBoardXY_->currentRow();
  if (row < 0 || row >= static_cast<int>(previewXY_.itemData.size())) return;
  ShowRecord(previewXY_, previewXY_.itemData[static_cast<size_t>(row)]);
  SyncSectionCombo(*lstBoardXY_, row);
}

// Entries are added in the order of the sections, so a combo index can be used directly as a
// section index in SelectSectionLine.
QComboBox* TestProgrammerWindow::AddSectionRow(QWidget* page, QBoxLayout* layout, const char* comboName,
                                               const std::vector<ReportSection>& sections) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Section", page));
  auto* combo = new QComboBox(page);
  combo->setObjectName(comboName);
  for (const ReportSection& s : sections) combo->addItem(TpxText(s.title));
  row->addWidget(combo, 1);
  layout->addLayout(row);
  return combo;
}

// The list's signals are blocked for the whole refill; otherwise clearing it or gaining a current
// row could display a record halfway through.
void TestProgrammerWindow::ShowPreviewLines(QListWidget& list, QComboBox& sectionList, const ReportOutput& preview) {
  const QSignalBlocker block(&list);
  list.clear();
  QStringList rows;
  rows.reserve(static_cast<int>(preview.lines.size()));
  for (const std::string& line : preview.lines) rows << TpxText(line);
  list.addItems(rows);
  // itemData may be shorter than the lines; the lines left over then carry no record number.
  for (int i = 0; i < static_cast<int>(preview.itemData.size()) && i < list.count(); ++i)
    list.item(i)->setData(Qt::UserRole, preview.itemData[static_cast<size_t>(i)]);
  if (sectionList.count() > 0) sectionList.setCurrentIndex(0);
}

// The section's itemData is a zero-based line number: 40 selects the 41st line, while in a list of
// 30 lines the selection stays where it was. With signals blocked, jumping to a section does not
// display that line's record.
void TestProgrammerWindow::SelectSectionLine(QListWidget& list, const std::vector<ReportSection>& sections,
                                             int32_t entry) {
  if (entry < 0 || entry >= static_cast<int32_t>(sections.size())) return;
  const int32_t line = sections[static_cast<size_t>(entry)].itemData;
  if (line < 0 || line >= list.count()) return;
  const QSignalBlocker block(&list);
  list.setCurrentRow(line);
}

// Index 0 stands for a line without a record, so slot 0 of `items` is never shown. With five
// items, indexes 1 to 4 are accepted.
void TestProgrammerWindow::ShowRecord(const ReportOutput& preview, int32_t itemIndex) {
  if (!tables_.CB() || itemIndex <= 0 || itemIndex >= static_cast<int32_t>(preview.items.size())) return;
  if (displayObject) displayObject(preview.items[static_cast<size_t>(itemIndex)]);
}

// Commit comes after the last line and inside the try, so a failure while finishing the file is
// reported just like one while writing a line.
bool TestProgrammerWindow::WriteReportLines(const std::string& path, const std::vector<std::string>& lines) {
  std::unique_ptr<platform::FileTextWriter> file;
  if (!qsb::gfOpenOutputFile(path, file)) return false;
  try {
    for (const std::string& line : lines) file->WriteLine(line);
    file->Commit();
  } catch (const platform::Error& e) {
    // A file opened but not written says so as an unopened one does; the writer leaves no part.
    platform::MsgBox("Error opening file: " + std::string(e.what()), platform::MsgBoxStyle::OK);
    return false;
  }
  return true;
}

// Only the file on the selected tab is rebuilt. Callers run SetStale first, directly or through
// ReloadTables, so the other one is known to be out of date when its tab is opened.
void TestProgrammerWindow::RebuildShownFile() {
  const std::string tab = SelectedTabKey();
  if (tab == "Board") PrintBoardReport();
  if (tab == "BoardXY") PrintBoardXYReport();
}

// The controls are refilled from the changed options before the rebuild, which reads some
// settings, such as the origin, from the controls.
void TestProgrammerWindow::ApplyBuiltInProfile(int32_t index) {
  gsApplyBuiltInProfile(index, options_);
  ShowOptions();
  SetStale();
  RebuildShownFile();
}

void TestProgrammerWindow::ResetPadAccess(int32_t index) {
  gsResetPadAccess(index, options_);
  // Only the table and the override change: both files are stale, neither is rebuilt now.
  SetStale();
  ShowPadAccess();
}

void TestProgrammerWindow::SaveProfile() {
  std::string path = gfPromptSaveFileName(dialog_, "Save 3070 Settings Profile", "csp", gfSettingsProfileFolder(),
                                          "3070SettingsProfile");
  if (path.empty()) return;
  // The extension is added before the overwrite question, so the question is about the final name:
  // "line2" becomes "line2.csp". A name such as "rev1.2" already counts as having an extension and
  // stays as it is.
  if (std::filesystem::path(path).extension().empty()) path += ".csp";
  // Asked about the file that is replaced: a path in the install folder is written to the user's copy.
  if (!gfConfirmOverwrite(gfWritablePath(path))) return;
  std::string written;
  gfSaveSettingsProfile(path, options_, written);
}

void TestProgrammerWindow::LoadProfile() {
  std::string title;
  const std::string path = gfShowFileDialog(dialog_, "Load 3070 Settings Profile", "csp", title, "3070SettingsProfile",
                                            gfSettingsProfileOpenFolder(), false, false);
  // A cancelled dialog gives an empty path. Then, as after a failed load, the controls and both
  // files are left alone.
  if (path.empty() || !gfLoadSettingsProfile(path, options_)) return;
  ShowOptions();
  SetStale();
  RebuildShownFile();
}

// Rebuilds the tables from the board after its positions changed. Assigning fresh tables drops
// everything in the old ones, so the board and the origin table are taken out beforehand, and the
// origins are put back before SetCB fills the rest.
void TestProgrammerWindow::ReloadTables() {
  auto board = tables_.CB();
  if (!board) return;
  std::vector<OriginEntry> origins = tables_.OriginTable;
  tables_ = TesterTables();
  tables_.OriginTable = std::move(origins);
  tables_.SetCB(board, options_);
  SetStale();
}

// Counts over the whole product that contains the board, not the board alone. Without a board or a
// product it returns 0 and leaves the labels as they were.
int32_t TestProgrammerWindow::CountBlockedPins() {
  auto board = tables_.CB();
  if (!board || !board->Container()) return 0;
  int32_t count = 0;
  {
    // The hourglass from the start of the count to the labels; the views are redrawn after it.
    const BusyPointerScope busy;
    if (blockedPinsShown) blockedPinsShown();
    count = blocked_.CountBlockedPins(*board->Container(), TesterOptions().FixtureSize);
    ShowBlockedPins();
  }
  MainWindow().RedrawViewPorts();
  return count;
}

void TestProgrammerWindow::ShowBlockedPins() {
  lblBlockedPins_[0]->setText(QString::number(blocked_.Current()));
  // The test is whether a minimum exists, not its value: a minimum of 0 is shown as "0", and a
  // missing one leaves the label blank.
  lblBlockedPins_[1]->setText(blocked_.Minimum() ? QString::number(*blocked_.Minimum()) : QString());
  lblBlockedPins_[0]->setStyleSheet(blocked_.CurrentAboveMinimum() ? "color: rgb(255, 0, 0);"
                                                                   : "color: rgb(0, 0, 255);");
  RefreshDisplay();
}

// Returns false when the field's text is refused; the step, the options and the stored setting
// then keep their earlier values. NudgeBoards relies on this to stop before anything moves.
bool TestProgrammerWindow::ReadNudgeValue() {
  const std::string text = txtNudgeVal_->text().toStdString();
  if (!gfCheckSngInRange(text, 0.001f, 0.1f, true, false)) {
    ShowBlockedPins();
    return false;
  }
  // A decimal comma is turned into a point for the parser, so "0,05" is read as 0.05. The value is
  // in display units until the conversion below.
  std::string t = text;
  for (char& c : t)
    if (c == ',') c = '.';
  double value = 0;
  platform::TryParseDouble(t, value);
  blocked_.step = gfConvDisplayUnitsToInches(static_cast<float>(value), 0);
  options_.BlockedPinsNudgeVal = blocked_.step;
  // Without a settings store the new step still applies through the options, but is not saved.
  if (store_)
    store_->SaveSetting("Quorvex", "Settings", "BlockedPinsNudgeVal", platform::FormatSingle(blocked_.step));
  return true;
}

// Takes the toolbar keys and the two menu keys. "RTS" and "STM" are translated into moves
// `blocked_` knows; every other key is passed on unchanged.
void TestProgrammerWindow::NudgeBoards(const std::string& key) {
  auto board = tables_.CB();
  if (!board || !board->Container()) return;
  std::string move = key;
  if (platform::EqualsNoCase(key, "RTS")) move = "Undo";
  if (platform::EqualsNoCase(key, "STM")) move = "ReturnToMin";
  // The move differs from the key only for the two menu entries, which therefore skip the nudge
  // field. A refused value in the field stops all five toolbar buttons, "Undo" included, but not
  // the menu.
  const bool fromToolbar = move == key;
  if (fromToolbar && !ReadNudgeValue()) return;
  if (!blocked_.NudgeBoards(*board->Container(), move)) return;
  // The boards moved: the project has changes to save, and the pads are elsewhere.
  CurrentSession().MarkChanged();
  // The order matters: the reload takes in the new positions and marks both files stale, the count
  // then updates the labels, and the shown file is rebuilt last from the fresh tables.
  ReloadTables();
  CountBlockedPins();
  RebuildShownFile();
}

}  // namespace qx
