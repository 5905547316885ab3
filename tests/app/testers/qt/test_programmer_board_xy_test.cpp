// The test programmer window's Board_XY tab offscreen: the file in its preview for the chosen
// origin, "Print" writing "board" and "board_xy" side by side, a clicked line and a pad found on
// the board's own coordinates, the profile menus and the blocked pins frame.
#include <functional>

#include <QAction>
#include <QEvent>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QCoreApplication>

#include <filesystem>

#include "app/base/install_folder.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/qt/test_programmer_window.h"
#include "platform/ui/recording_surface.h"
#include "platform/ui/printers.h"
#include "platform/services.h"
#include "app/testers/settings_profile.h"
#include "app/views/main_views.h"
#include "app/views/qt/form_queries_qt.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/enums/drawing.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/shapes/drawing_objects.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/cv3070_board.h"

namespace qx::test {
namespace {

using TestProgrammerBoardXYTest = ShellTest;

int TpxRow(QListWidget& list, const std::string& text) {
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->text().toStdString() == text) return i;
  return -1;
}

// The sample board with a bottom test pad on SIG at (2.25, 3) and pads named after their pins,
// opened through Testers > Print.
struct TpxBench {
  qsb::test::CV3070Board sample;
  TestProgrammerWindow* window = nullptr;

  explicit TpxBench(MainForm& w) {
    sample.Build();
    const int32_t sig = sample.board->Nets()->Item("SIG")->ID();
    sample.bottom->pfAddPad(2.25f, 3.0f, sample.circle, sig, 0, 0, 0, "Test Pad", "", 1, 0);
    for (const auto& part : *sample.board->Parts())
      for (int32_t i = 1; i <= part->PinCount(); ++i) {
        const int32_t pad = sample.top->FindPad(part->PinX(i), part->PinY(i));
        if (pad > 0) sample.top->SetPadName(pad, part->Name() + "-" + part->PinName(i));
      }
    Program().tables.currentTesterKey = "KZ3070|";
    CurrentSession().SetCurrentBoard(sample.board);
    w.MainBars().EntryAction("mnuTesters(0)")->trigger();
    window = w.findChild<TestProgrammerWindow*>("frm3070Reports");
  }
};

TEST_F(TestProgrammerBoardXYTest, TheTabShowsTheFileAndPrintWritesBothFiles) {
  MainForm w;
  TpxBench bench(w);
  ASSERT_NE(bench.window, nullptr);
  TestProgrammerWindow& window = *bench.window;
  window.dateText = "12/18/2026";
  std::vector<ReportLineItem> shown;
  window.displayObject = [&](const ReportLineItem& item) { shown.push_back(item); };
  window.findChild<QAction*>("mnuProfiles0")->trigger();  // test pads in net ALTERNATES
  window.ShowTab("BoardXY");
  QListWidget& list = window.BoardXYList();
  ASSERT_GT(list.count(), 20);
  EXPECT_EQ(list.item(1)->text().toStdString(), "!CORVANE 3070 PHYSICAL DESCRIPTION FILE       12/18/2026");
  EXPECT_EQ(list.item(2)->text().toStdString(), "!Origin: System (0,0)  (0, 0)");
  EXPECT_GE(TpxRow(list, "   UNITS MILS;"), 0);
  const std::string bottomPad = "       22500,     30000 PREFERRED;";
  EXPECT_GE(TpxRow(list, bottomPad), 0);
  EXPECT_EQ(list.item(list.count() - 1)->text().toStdString(), "   END");
  // The section list jumps to its heading.
  const int devices = window.BoardXYSectionList().findText("Devices");
  window.BoardXYSectionList().activated(devices);
  EXPECT_EQ(list.currentItem()->text().toStdString(), "   DEVICES");

  // Another origin: every coordinate moves, a clicked line still shows the pad's board place.
  QComboBox& origin = window.OriginList();
  const int lowerLeft = origin.findText("Board Lower Left Corner");
  ASSERT_GE(lowerLeft, 0);
  origin.setCurrentIndex(lowerLeft);
  origin.activated(lowerLeft);
  EXPECT_LT(TpxRow(list, bottomPad), 0);
  EXPECT_NE(list.item(2)->text().toStdString().find("Board Lower Left Corner"), std::string::npos);
  int padRow = -1;
  for (int i = 0; i < list.count() && padRow < 0; ++i)
    if (list.item(i)->text().endsWith(" PREFERRED;") && !list.item(i)->text().contains("TOP")) padRow = i;
  ASSERT_GE(padRow, 0);
  list.setCurrentRow(padRow);
  ASSERT_FALSE(shown.empty());
  EXPECT_FLOAT_EQ(shown.back().X, 2.25f);
  EXPECT_FLOAT_EQ(shown.back().Y, 3.0f);
  // The main window's pad click finds the same line.
  list.setCurrentRow(0);
  EXPECT_TRUE(window.FindPad(2.25f, 3.0f, 2));
  EXPECT_EQ(list.currentRow(), padRow);
  // Found while the Board tab is shown: the line's section is chosen in the board_xy
  // file's own section list; the board file's list keeps its choice.
  window.ShowTab("Board");
  QComboBox& boardSections = window.SectionList();
  const int boardSection = boardSections.currentIndex();
  window.BoardXYSectionList().setCurrentIndex(0);
  list.setCurrentRow(0);
  EXPECT_TRUE(window.FindPad(2.25f, 3.0f, 2));
  EXPECT_EQ(list.currentRow(), padRow);
  // (The node lines lie under the last heading before them.)
  EXPECT_EQ(window.BoardXYSectionList().currentText().toStdString(), "Tooling");
  EXPECT_EQ(boardSections.currentIndex(), boardSection);
  window.ShowTab("BoardXY");

  // "Print" with "Print To File": the board file, then board_xy beside it.
  const auto folder = dir / "out";
  std::filesystem::create_directories(folder);
  window.askFileName = [&](const std::string&) { return (folder / "board").string(); };
  window.PrintToFile().setChecked(true);
  messages->ClearShown();
  window.findChild<QPushButton*>("cmdPrint0")->click();
  // The part "-P1" has no name before its dash: its three pads are left out, and said so.
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown().back().text.rfind("3 pad(s) left out of ", 0), 0u)
      << messages->Shown().back().text;
  ASSERT_TRUE(std::filesystem::exists(folder / "board"));
  ASSERT_TRUE(std::filesystem::exists(folder / "board_xy"));
  std::string expected;
  for (int i = 0; i < list.count(); ++i) expected += list.item(i)->text().toStdString() + "\r\n";
  EXPECT_EQ(ReadFile((folder / "board_xy").string()), expected);
  EXPECT_EQ(ReadFile((folder / "board").string()).rfind("!----", 0), 0u);
  // On paper the board_xy file follows the board file; on the Board_XY tab "Print Selected"
  // prints it alone.
  auto printers = std::make_shared<platform::FixedPrinterList>();
  auto paper = std::make_shared<platform::RecordingPrinter>(8.5, 11, 100);
  printers->Add(paper);
  platform::Services().printers = printers;
  window.PrintToFile().setChecked(false);
  auto printed = [&](size_t document) {
    std::string text;
    for (const auto& page : paper->Documents()[document].pages)
      for (const platform::DrawCall& call : page)
        if (call.kind == platform::DrawKind::Text) text += call.text;
    return text;
  };
  std::string xyText;
  for (int i = 0; i < list.count(); ++i) xyText += list.item(i)->text().toStdString();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window.findChild<QPushButton*>("cmdPrint0")->click();
  ASSERT_EQ(paper->Documents().size(), 1u);
  const std::string both = printed(0);
  EXPECT_NE(both.find("BOARD CONFIGURATION FORMAT"), std::string::npos);
  ASSERT_GE(both.size(), xyText.size());
  EXPECT_EQ(both.substr(both.size() - xyText.size()), xyText);
  window.ShowTab("BoardXY");
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window.findChild<QPushButton*>("cmdPrint1")->click();
  ASSERT_EQ(paper->Documents().size(), 2u);
  EXPECT_EQ(printed(1), xyText);
  window.close();
}

TEST_F(TestProgrammerBoardXYTest, ProfilesAndResetsChangeTheOptionsAndTheFile) {
  MainForm w;
  TpxBench bench(w);
  ASSERT_NE(bench.window, nullptr);
  TestProgrammerWindow& window = *bench.window;
  window.ShowTab("BoardXY");
  window.findChild<QAction*>("mnuProfiles2")->trigger();
  EXPECT_TRUE(window.Options().ListViasAsOther);
  EXPECT_EQ(window.Options().ListSelectedPads, 3);
  EXPECT_GE(TpxRow(window.BoardXYList(), "!Selected Pad Access Types Only"), 0);
  // The bottom test pad is a connector now ("Preferred Pads Only" does not list it as a node).
  EXPECT_LT(TpxRow(window.BoardXYList(), "       22500,     30000 PREFERRED;"), 0);
  window.findChild<QAction*>("mnuResetPadAccess1")->trigger();
  EXPECT_EQ(window.Options().Access("ProbedPad"), 4);
  window.Options().Override = 1;
  window.findChild<QAction*>("mnuResetPadAccess0")->trigger();
  EXPECT_EQ(window.Options().Override, 1);
  EXPECT_EQ(window.Options().Access("ProbedPad"), 0);

  // A profile saved, the options changed, the profile loaded back.
  const std::string path = (dir / "p.csp").string();
  messages->QueueText(path);
  window.findChild<QAction*>("mnuSaveProfile0")->trigger();
  ASSERT_TRUE(std::filesystem::exists(path));
  window.findChild<QAction*>("mnuProfiles0")->trigger();
  EXPECT_FALSE(window.Options().ListViasAsOther);
  messages->QueueText(path);
  window.findChild<QAction*>("mnuSaveProfile1")->trigger();
  EXPECT_TRUE(window.Options().ListViasAsOther);
  EXPECT_EQ(window.Options().Override, 1);
  EXPECT_GE(TpxRow(window.BoardXYList(), "!Selected Pad Access Types Only"), 0);
  window.close();
}

// The pad access resets of the Defaults menu change the table (and the override) on the access
// page and mark both files stale; the preview on screen is not rebuilt until its tab comes back.
TEST_F(TestProgrammerBoardXYTest, APadAccessResetRebuildsNoFile) {
  MainForm w;
  TpxBench bench(w);
  ASSERT_NE(bench.window, nullptr);
  TestProgrammerWindow& window = *bench.window;
  auto* probedPad = window.findChild<QComboBox*>("cmbPadAccess0");
  ASSERT_NE(probedPad, nullptr);
  ASSERT_EQ(gfPadAccessEntries()[0].key, std::string("ProbedPad"));
  struct Case {
    const char* row;
    int32_t overrideBefore, overrideAfter, probedPad;
    bool standardFrameOn;
  } cases[] = {
      {"mnuResetPadAccess0", 0, 0, 0, false},  // "Set All No Change" keeps the override
      {"mnuResetPadAccess0", 1, 1, 0, true},
      {"mnuResetPadAccess1", 0, 2, 4, true},  // "Set To Profile 1": override 2, ProbedPad 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " from override " + std::to_string(c.overrideBefore));
    window.ShowTab("Board");
    window.findChild<QRadioButton*>(QString("optOverride%1").arg(c.overrideBefore))->click();
    ASSERT_EQ(window.Options().Override, c.overrideBefore);
    window.ShowTab("BoardXY");
    window.ShowTab("Board");
    ASSERT_FALSE(window.BoardStale());
    const int32_t builds = window.BuildCount();
    const std::vector<std::string> shown = window.Preview().lines;
    window.findChild<QAction*>(c.row)->trigger();
    EXPECT_EQ(window.Options().Override, c.overrideAfter);
    EXPECT_EQ(window.Options().Access("ProbedPad"), c.probedPad);
    // Shown on the access page: the table, the override's button, the frames it enables.
    EXPECT_EQ(probedPad->currentIndex(), c.probedPad);
    EXPECT_TRUE(window.findChild<QRadioButton*>(QString("optOverride%1").arg(c.overrideAfter))->isChecked());
    EXPECT_EQ(window.findChild<QGroupBox*>("fraStandard")->isEnabled(), c.standardFrameOn);
    // No file rebuilt: the board preview keeps its lines, both files wait for their tabs.
    EXPECT_EQ(window.BuildCount(), builds);
    EXPECT_EQ(window.Preview().lines, shown);
    EXPECT_TRUE(window.BoardStale());
    EXPECT_TRUE(window.BoardXYStale());
    window.ShowTab("Board");
    EXPECT_EQ(window.BuildCount(), builds + 1);
    EXPECT_FALSE(window.BoardStale());
  }
  window.close();
}

// The row of the first preview line whose record is of the kind (and names the object).
int TpxRecordRow(const ReportOutput& preview, int32_t kind, const std::string& name = {}) {
  for (size_t line = 0; line < preview.itemData.size(); ++line) {
    const int32_t n = preview.itemData[line];
    if (n <= 0 || n >= static_cast<int32_t>(preview.items.size())) continue;
    const ReportLineItem& item = preview.items[static_cast<size_t>(n)];
    if (item.ItemKind == kind && (name.empty() || item.ItemName == name)) return static_cast<int>(line);
  }
  return -1;
}

// A marked location's record centres the main view on it and points the view's arrow there,
// through the hook the program installs. (Part and location records:
// tool_window_followers_main_test.cpp, on a board the program loaded.)
TEST_F(TestProgrammerBoardXYTest, AMarkedLocationRecordIsPointedAtInTheMainView) {
  MainForm w;
  TpxBench bench(w);
  ASSERT_NE(bench.window, nullptr);
  TestProgrammerWindow& window = *bench.window;
  ASSERT_TRUE(window.displayObject);
  MainViews& views = w.Views();
  // Kind 5: the view centred on the place, its first arrow shown there.
  ReportLineItem marked;
  marked.ItemKind = 5;
  marked.X = 1.5f;
  marked.Y = 1.25f;
  marked.Side = 1;
  views.Quorvex1().SetArrow(1, qsb::ArrowArguments{}, false);
  window.displayObject(marked);
  EXPECT_TRUE(views.Quorvex1().Arrow(1));
  EXPECT_NEAR(views.Quorvex1().CenterX(), 1.5f, 0.01f);
  window.close();
}

// The Board_XY tab's own preview: searched by Find, followed by the section list and by a
// part made current, panned by its bar; entry 0 of the section list at each switch; the blocked
// pins frame on the Pad Access page; the nudge box in the display units the main window sets.
TEST_F(TestProgrammerBoardXYTest, TheBoardXYPreviewIsSearchedFollowedAndPanned) {
  MainForm w;
  TpxBench bench(w);
  ASSERT_NE(bench.window, nullptr);
  TestProgrammerWindow& window = *bench.window;
  // At load: the Pad Access page with both print buttons enabled and the blocked pins frame.
  EXPECT_EQ(window.SelectedTabKey(), "Access");
  EXPECT_TRUE(window.findChild<QPushButton*>("cmdPrint0")->isEnabled());
  EXPECT_TRUE(window.findChild<QPushButton*>("cmdPrint1")->isEnabled());
  auto* frame = window.findChild<QGroupBox*>("framBlockedPins");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(window.findChild<QWidget*>("picPadAccess")->isAncestorOf(frame));

  window.ShowTab("BoardXY");
  QListWidget& xy = window.BoardXYList();
  QComboBox& sections = window.BoardXYSectionList();
  ASSERT_GT(xy.count(), 0);
  EXPECT_EQ(&window.CurrentList(), &xy);
  // Find searches the shown preview: the whole line must equal the text.
  xy.setCurrentRow(0);
  messages->ClearShown();
  EXPECT_FALSE(window.Find("OTHER", false, true));
  EXPECT_EQ(messages->Last().text, "String not found!");
  ASSERT_TRUE(window.Find("other", false, false));
  EXPECT_EQ(xy.currentItem()->text().toStdString(), "   OTHER");
  EXPECT_EQ(window.BoardList().currentRow(), -1) << "the hidden board list is not searched";
  // A line the user picks selects its heading's section.
  const int node = TpxRow(xy, "   OTHER") - 1;
  ASSERT_GT(node, 0);
  {
    const QSignalBlocker block(&sections);
    sections.setCurrentIndex(0);
  }
  xy.setCurrentRow(node + 2);
  EXPECT_EQ(sections.currentText().toStdString(), "Other");
  // Each switch back starts at entry 0.
  window.ShowTab("Access");
  window.ShowTab("BoardXY");
  EXPECT_EQ(sections.currentIndex(), 0);
  // A part made current selects its line in the shown (board_xy) preview.
  const int partRow = TpxRecordRow(window.PreviewXY(), 1);
  if (partRow >= 0) {
    const std::string name =
        window.PreviewXY().items[static_cast<size_t>(window.PreviewXY().itemData[static_cast<size_t>(partRow)])].ItemName;
    xy.setCurrentRow(0);
    window.BoardList().setCurrentRow(-1);
    ASSERT_TRUE(window.FindPart(name));
    EXPECT_EQ(xy.currentRow(), partRow);
    EXPECT_EQ(window.BoardList().currentRow(), -1);
  }

  // The board_xy list pans with its bar as the board list does.
  window.show();
  window.resize(900, 640);
  QCoreApplication::processEvents();
  auto* bar = window.findChild<QWidget*>("picBoardXY")->findChild<QScrollBar*>("HScroll1");
  ASSERT_NE(bar, nullptr);
  const int boxWidth = xy.parentWidget()->width();
  ASSERT_GT(boxWidth, 0);
  bar->setValue(50);
  QCoreApplication::processEvents();
  EXPECT_EQ(xy.width(), boxWidth + boxWidth / 2);
  EXPECT_EQ(xy.x(), -(boxWidth / 2));

  // The main window's display refresh reaches the nudge box.
  InstallFormQueries();
  auto* caption = window.findChild<QLabel*>("lblBlockedPins4");
  auto* nudge = window.findChild<QLineEdit*>("txtNudgeVal");
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(nudge, nullptr);
  const double inches = nudge->text().toDouble();
  ASSERT_GT(inches, 0.0);
  w.Views().Quorvex1().SetUnits(qsb::qviUnits::qvMilliMeters);
  EXPECT_EQ(caption->text().toStdString(), "CB Nudge (mm)");
  EXPECT_NEAR(nudge->text().toDouble(), inches * 25.4, 0.0001);
  w.Views().Quorvex1().SetUnits(qsb::qviUnits::qvInches);
  EXPECT_NEAR(nudge->text().toDouble(), inches, 0.0001);
  window.close();
}

// A profile saved under the proposed folder and name goes to the user's data folder (installed
// data is read-only); "Load Profile" on the same folder and name reads it back. A profile that
// cannot be written says why, as the program's file routine gives it.
TEST_F(TestProgrammerBoardXYTest, AProfileSavedAtItsDefaultPlaceLoadsBackFromThere) {
  MainForm w;
  TpxBench bench(w);
  ASSERT_NE(bench.window, nullptr);
  TestProgrammerWindow& window = *bench.window;
  window.findChild<QAction*>("mnuProfiles2")->trigger();
  ASSERT_TRUE(window.Options().ListViasAsOther);
  const std::string installed = gfSettingsProfileFolder() + "/3070SettingsProfile";
  messages->QueueText(installed);  // the proposed name, ".csp" added
  window.findChild<QAction*>("mnuSaveProfile0")->trigger();
  EXPECT_FALSE(std::filesystem::exists(installed + ".csp"));
  EXPECT_TRUE(std::filesystem::exists(gfWritablePath(installed + ".csp")));
  EXPECT_EQ(gfSettingsProfileOpenFolder(), gfWritablePath(gfSettingsProfileFolder()));
  window.findChild<QAction*>("mnuProfiles0")->trigger();
  ASSERT_FALSE(window.Options().ListViasAsOther);
  messages->QueueText(installed + ".csp");
  window.findChild<QAction*>("mnuSaveProfile1")->trigger();
  EXPECT_TRUE(window.Options().ListViasAsOther);
  EXPECT_EQ(window.Options().ListSelectedPads, 3);

  // Saving over a file asks first; No keeps it.
  const auto before = std::filesystem::file_size(gfWritablePath(installed + ".csp"));
  window.findChild<QAction*>("mnuProfiles0")->trigger();
  messages->QueueText(installed + ".csp");
  messages->QueueAnswer(platform::MsgBoxResult::No);
  window.findChild<QAction*>("mnuSaveProfile0")->trigger();
  EXPECT_EQ(std::filesystem::file_size(gfWritablePath(installed + ".csp")), before);
  messages->QueueText(installed + ".csp");
  window.findChild<QAction*>("mnuSaveProfile1")->trigger();
  EXPECT_TRUE(window.Options().ListViasAsOther) << "the profile was not replaced";

  // A folder that cannot be made: the open routine's message, with the reason.
  const std::string blocker = WriteFile("plain.txt", "x");
  messages->QueueText(blocker + "/p.csp");
  messages->ClearShown();
  window.findChild<QAction*>("mnuSaveProfile0")->trigger();
  ASSERT_FALSE(messages->Shown().empty());
  ASSERT_EQ(messages->Shown().back().kind, platform::PromptKind::MsgBox);
  const std::string text = messages->Shown().back().text;
  EXPECT_EQ(text.rfind("Error opening file: ", 0), 0u) << text;
  EXPECT_EQ(text.find(blocker), std::string::npos) << text;
  // A file that is no profile: nothing read, nothing said.
  messages->QueueText(blocker);
  messages->ClearShown();
  window.findChild<QAction*>("mnuSaveProfile1")->trigger();
  for (const platform::ShownPrompt& shown : messages->Shown())
    EXPECT_NE(shown.kind, platform::PromptKind::MsgBox) << shown.text;
  window.close();
}

// Building the board_xy preview moves the window's own progress bar under the program's hourglass:
// 5 % first, one step per net with pads, 5 % more after OTHER, one step per part; then the bar is
// hidden and the pointer is back.
TEST_F(TestProgrammerBoardXYTest, TheBoardXYPrintMovesTheWindowsBarUnderTheHourglass) {
  MainForm w;
  TpxBench bench(w);
  ASSERT_NE(bench.window, nullptr);
  TestProgrammerWindow& window = *bench.window;
  auto* bar = window.findChild<QProgressBar*>("ProgressBar1");
  ASSERT_NE(bar, nullptr);
  std::vector<int> values;
  bool alwaysWaiting = true;
  QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
    values.push_back(value);
    alwaysWaiting = alwaysWaiting && w.cursor().shape() == Qt::WaitCursor;
  });
  window.ShowTab("BoardXY");
  qsb::CircuitBoard& b = *bench.sample.board;
  const int maximum = static_cast<int>(b.Nets()->Count() + b.Parts()->Count()) + 100;
  const int five = maximum * 5 / 100;
  EXPECT_EQ(bar->maximum(), maximum);
  // The print prepares the bar at 0 (it stood at its end since the board was loaded).
  ASSERT_GE(values.size(), 4u);
  EXPECT_EQ(values[0], 0);
  values.erase(values.begin());
  EXPECT_EQ(values[0], five);
  EXPECT_EQ(values[1], 1);  // the first net
  size_t raised = 2;
  while (raised < values.size() && values[raised] == values[raised - 1] + 1) ++raised;
  ASSERT_LT(raised, values.size());
  const int nets = values[raised - 1];
  EXPECT_EQ(values[raised], nets + five);  // after OTHER
  EXPECT_EQ(values.back(), nets + static_cast<int>(b.Parts()->Count()));
  EXPECT_TRUE(alwaysWaiting);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_NE(w.cursor().shape(), Qt::WaitCursor);
  window.close();
}

// Each option control marks the files its option changes: the board_xy listing choices that file
// alone, the comment and part number boxes the board file alone, the filter and the net
// substitution neither, the others both.
TEST_F(TestProgrammerBoardXYTest, OptionChangesMarkTheirFilesStale) {
  MainForm w;
  TpxBench bench(w);
  ASSERT_NE(bench.window, nullptr);
  TestProgrammerWindow& window = *bench.window;
  const struct {
    const char* control;
    bool board, boardXY;
  } cases[] = {
      {"chkNoProbeNoConnect", false, true},  {"optListPads2", false, true},
      {"optListDFTPads1", false, true},      {"optListTHPins1", false, true},
      {"optListPadSide1", false, true},      {"chkFailureMsgOptions0", true, false},
      {"chkFailureMsgOptions1", true, false}, {"chkFailureMsgOptions2", true, false},
      {"chkPartNumberField0", true, false},  {"optSubstitute0", false, false},
      {"chkResistorValue", true, true},      {"optListVias1", true, true},
      {"optPinFormat0", true, true},         {"cmbPartNumberFilter", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    window.ShowTab("Board");
    window.ShowTab("BoardXY");
    window.ShowTab("Format");
    ASSERT_FALSE(window.BoardStale());
    ASSERT_FALSE(window.BoardXYStale());
    if (auto* filter = window.findChild<QComboBox*>(c.control)) {
      filter->setCurrentIndex(0);
      Q_EMIT filter->activated(0);
      EXPECT_EQ(window.Options().PartNumberFilter, 0);
    } else {
      auto* button = window.findChild<QAbstractButton*>(c.control);
      ASSERT_NE(button, nullptr);
      button->click();
    }
    EXPECT_EQ(window.BoardStale(), c.board);
    EXPECT_EQ(window.BoardXYStale(), c.boardXY);
  }
  // "Use Part Defaults" rebuilds the board file's preview and leaves the board_xy file as it is.
  window.ShowTab("BoardXY");
  window.ShowTab("Format");
  const int32_t builds = window.BuildCount();
  window.findChild<QAction*>("mnuDefaults5")->trigger();
  EXPECT_GT(window.BuildCount(), builds);
  EXPECT_FALSE(window.BoardStale());
  EXPECT_FALSE(window.BoardXYStale());
  // A board_xy preview leaves the board file marked stale: its tab rebuilds it when shown.
  window.ShowTab("BoardXY");
  window.findChild<QCheckBox*>("chkNetFormat1")->click();
  window.findChild<QPushButton*>("cmdRefresh")->click();
  EXPECT_FALSE(window.BoardXYStale());
  EXPECT_TRUE(window.BoardStale());
  const int32_t before = window.BuildCount();
  window.ShowTab("Board");
  EXPECT_GT(window.BuildCount(), before);
  window.close();
}

// The option rows of the menus and the Format tab reach their routines: the device default values
// window, the board tooling menu, the header file from a click on its label, the part number
// source from its buttons (menu checks and the shown board_xy file follow), the caption of the
// tester type, the frames' captions and a units code without a menu item.
TEST_F(TestProgrammerBoardXYTest, MenuRowsAndClicksReachTheirRoutines) {
  MainForm w;
  TpxBench bench(w);
  ASSERT_NE(bench.window, nullptr);
  TestProgrammerWindow& window = *bench.window;
  window.findChild<QAction*>("mnuDefaults0")->trigger();
  bool defaultsShown = false;
  for (QWidget* widget : QApplication::allWidgets())
    defaultsShown = defaultsShown || (widget->objectName() == "frmDefaults" && widget->isVisible());
  EXPECT_TRUE(defaultsShown);
  messages->ClearShown();
  window.findChild<QAction*>("mnuTooling0")->trigger();
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown().back().kind, platform::PromptKind::Popup);
  EXPECT_EQ(messages->Shown().back().title, "EditCBToolingMenu");

  // A click on the header file's label chooses the file.
  auto* label = window.findChild<QLabel*>("lblDefaultHeaderFile");
  ASSERT_NE(label, nullptr);
  window.askFileName = [](const std::string&) { return std::string("/h/board.txt"); };
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(label, &press);
  QCoreApplication::sendEvent(label, &release);
  EXPECT_EQ(label->text().toStdString(), "/h/board.txt");
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "BoardHeader"), "/h/board.txt");

  // "Device Part Number" among the buttons: the menu follows, the shown board_xy file is rebuilt.
  window.ShowTab("BoardXY");
  window.BoardXYList().clear();
  window.findChild<QAbstractButton*>("optPNSource0")->click();
  EXPECT_EQ(window.Options().PartNumberSouce, 0);
  EXPECT_TRUE(window.findChild<QAction*>("mnuPartNumberSource0")->isChecked());
  EXPECT_FALSE(window.findChild<QAction*>("mnuPartNumberSource1")->isChecked());
  EXPECT_GT(window.BoardXYList().count(), 0);
  EXPECT_FALSE(window.BoardXYStale());
  // A profile shows its options: its part number source is the one checked item.
  window.findChild<QAction*>("mnuProfiles0")->trigger();
  const int32_t source = window.Options().PartNumberSouce;
  EXPECT_EQ(window.findChild<QAction*>("mnuPartNumberSource0")->isChecked(), source == 0);
  EXPECT_EQ(window.findChild<QAction*>("mnuPartNumberSource1")->isChecked(), source != 0);
  EXPECT_TRUE(window.findChild<QAbstractButton*>(source == 0 ? "optPNSource0" : "optPNSource1")->isChecked());

  // The tester type sets the caption alone, a board held or not.
  window.SetType(1);
  EXPECT_EQ(window.windowTitle().toStdString(), "Corvane I5000 Test Programmer");
  window.SetType(0);
  EXPECT_EQ(window.windowTitle().toStdString(), "Corvane 3070 Test Programmer");

  auto frameOf = [&](const char* name) {
    auto* group = qobject_cast<QGroupBox*>(window.findChild<QWidget*>(name)->parentWidget());
    return group ? group->title().toStdString() : std::string();
  };
  EXPECT_EQ(frameOf("chkNetFormat2"), "No Connect Nets");
  EXPECT_EQ(frameOf("chkNoProbeNoConnect"), "No Connect Nets");
  EXPECT_EQ(frameOf("chkNetFormat1"), "Net Names");
  EXPECT_EQ(frameOf("chkPartNumberField0"), "Part Number Filter");

  // Inches, then a units code without an item: no item checked, the scale and units lines kept.
  window.findChild<QAction*>("mnuUnits1")->trigger();
  EXPECT_FLOAT_EQ(window.BoardXYScale(), 1.0f);
  window.Options().BoardXYUnits = 4;
  window.findChild<QAction*>("mnuOutline0")->trigger();
  for (int i = 0; i < 4; ++i)
    EXPECT_FALSE(window.findChild<QAction*>(QString("mnuUnits%1").arg(i))->isChecked()) << i;
  EXPECT_FLOAT_EQ(window.BoardXYScale(), 1.0f);
  window.PrintBoardXYReport();
  EXPECT_GE(TpxRow(window.BoardXYList(), "   UNITS INCHES;"), 0);
  window.close();
}

// Calls back at each change of an action's state; the change comes as an event to the action,
// also while the action's signals are blocked.
class TpxActionChanges : public QObject {
 public:
  TpxActionChanges(QAction* action, std::function<void()> changed) : changed_(std::move(changed)) {
    action->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ActionChanged) changed_();
    return false;
  }

 private:
  std::function<void()> changed_;
};

TEST_F(TestProgrammerBoardXYTest, BlockedPinsFrameCountsAndNudges) {
  // A bank 1 grid with one pin, and a column of bottom probes over it.
  auto grid = std::make_shared<qsb::DrawingObject>();
  grid->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 1, 1, 0, 0, 0.01f);
  MainForm w;  // a new project empties the overlay holders: the grid goes in afterwards
  gTesterPinGrids().bank = {grid, nullptr};
  qsb::test::CV3070Board sample;
  sample.Build();
  auto set = sample.board->Fixtures()->Add("MFK|", "MFK|");
  int32_t n = 0;
  for (float y : {0.85f, 0.95f, 1.05f, 1.15f}) {
    ++n;
    set->TPAddWithNet(n, "P" + std::to_string(n), 1, y, qsb::qviSides::qvBottom, 0.02f, 1);
  }
  Program().tables.currentTesterKey = "KZ3070|";
  CurrentSession().SetCurrentBoard(sample.board);
  // The count presses the main toolbar's "BPins" button under the hourglass.
  QAction* bpins = w.MainBars().ButtonAction(kMainToolbar, "BPins");
  ASSERT_NE(bpins, nullptr);
  ASSERT_FALSE(bpins->isChecked());
  std::vector<bool> waitingWhenPressed;
  bool pressed = false;
  TpxActionChanges watch(bpins, [&] {
    if (bpins->isChecked() && !pressed) waitingWhenPressed.push_back(w.cursor().shape() == Qt::WaitCursor);
    pressed = bpins->isChecked();
  });
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<TestProgrammerWindow*>("frm3070Reports");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(waitingWhenPressed, std::vector<bool>{true});  // the count of the loaded board
  EXPECT_NE(w.cursor().shape(), Qt::WaitCursor);
  auto* current = window->findChild<QLabel*>("lblBlockedPins0");
  EXPECT_EQ(current->text().toStdString(), "1");
  EXPECT_EQ(window->findChild<QLabel*>("lblBlockedPins1")->text().toStdString(), "1");
  EXPECT_NE(current->styleSheet().indexOf("0, 0, 255"), -1);  // blue: the lowest count
  // The count pressed the main toolbar's blocked pins button.
  EXPECT_TRUE(bpins->isChecked());
  // A step of 0.2 inch is refused with the range message; the box shows the step again.
  auto* step = window->findChild<QLineEdit*>("txtNudgeVal");
  const float x = sample.board->XDatum();
  step->setText("0.2");
  messages->ClearShown();
  window->findChild<QAction*>("tbNudgeLeft")->trigger();
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown().back().text, "Enter a value from 0.001 to 0.1!");
  EXPECT_EQ(step->text().toStdString(), "0.05");
  EXPECT_FLOAT_EQ(sample.board->XDatum(), x);
  // "Left" twice: off the pin, a new lowest count; the project has changes.
  CurrentSession().SetProjectChanged(false);
  step->setText("0.1");
  window->findChild<QAction*>("tbNudgeLeft")->trigger();
  window->findChild<QAction*>("tbNudgeLeft")->trigger();
  EXPECT_NEAR(sample.board->XDatum(), x - 0.2f, 1e-5);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  EXPECT_EQ(current->text().toStdString(), "0");
  // The user lets the button up; the next count (after a nudge) presses it again, under the
  // hourglass, and the pointer is back after it.
  bpins->trigger();
  ASSERT_FALSE(bpins->isChecked());
  window->findChild<QAction*>("tbNudgeRight")->trigger();
  EXPECT_TRUE(bpins->isChecked());
  EXPECT_EQ(waitingWhenPressed, (std::vector<bool>{true, true}));
  EXPECT_NE(w.cursor().shape(), Qt::WaitCursor);
  window->findChild<QAction*>("tbNudgeLeft")->trigger();
  // "Reset To Start Location": back on the pin, shown red against the lowest count.
  window->findChild<QAction*>("RTS")->trigger();
  EXPECT_NEAR(sample.board->XDatum(), x, 1e-5);
  EXPECT_EQ(current->text().toStdString(), "1");
  EXPECT_EQ(window->findChild<QLabel*>("lblBlockedPins1")->text().toStdString(), "0");
  EXPECT_NE(current->styleSheet().indexOf("255, 0, 0"), -1);
  // "Set To Minimum Location": where the lowest count was first found, one step left.
  window->findChild<QAction*>("STM")->trigger();
  EXPECT_NEAR(sample.board->XDatum(), x - 0.1f, 1e-5);
  EXPECT_EQ(current->text().toStdString(), "0");
  window->close();
  gTesterPinGrids().bank = {};
}

}  // namespace
}  // namespace qx::test
