// The about box and splash, the grid print window, the two find windows and the document viewer.
#include <QMainWindow>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <filesystem>
#include <optional>
#include <map>
#include <fstream>

#include "app/base/document_print.h"
#include "app/base/grid_print.h"
#include "app/base/main_window_services.h"
#include "app/base/help_viewer.h"
#include "app/base/manuals.h"
#include "app/base/program_settings.h"
#include "app/base/program_strings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/shell/main_layout.h"
#include "app/base/qt/find_windows.h"
#include "app/base/qt/help_window.h"
#include "app/shell/qt/main_window.h"
#include "app/base/qt/print_grid_window.h"
#include "app/reports/qt/bom_wizard_window.h"
#include "app/views/panel_editor.h"
#include "app/views/qt/panels_window.h"
#include "boardlib/rendering/render_state.h"
#include "platform/qt/qt_pdf_printer.h"
#include "platform/qt/qt_print_dialog.h"
#include "platform/qt/qt_system_printer.h"
#include "platform/services.h"
#include "platform/ui/desktop.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/printers.h"
#include "platform/ui/recording_surface.h"
#include "platform/ui/settings.h"
#include "platform/ui/timer.h"
#include "platform/ui/web.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

// Drives the about box, the grid print window, the two find windows and the document viewer
// through their buttons, and reads results back from labels, written files and recording services.
// ShellTest gives a test fresh settings and scripted prompts. Answers are queued before the click
// that consumes them, in the order in which the prompts come up. The recorded web opener, desktop,
// printers and print dialog then show what the program asked of the outside world. Modal windows
// block their caller, so a zero-delay timer set beforehand inspects and closes them from inside
// their own event loop.
std::string Text(const QLabel& label) { return label.text().toStdString(); }

// Web addresses opened by the box end up in a recorder, so no browser is started and a test can
// check exactly which address was asked for. The recorder goes in after the base SetUp, which
// resets the platform services, and comes out before the base TearDown unloads the windows.
class AboutBoxTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    opener = std::make_shared<platform::RecordingUrlOpener>();
    platform::Opener() = opener;
  }
  void TearDown() override {
    platform::ResetWebServices();
    ShellTest::TearDown();
  }
  // Fixed numbers over the program's own version data, so the label is known in advance: 10, 7 and
  // 8 must give "Version 10.7.8" whatever the program's real version is.
  VersionInfo Version() {
    VersionInfo v = ProgramVersionInfo();
    v.major = 10;
    v.minor = 7;
    v.revision = 8;
    return v;
  }
  std::shared_ptr<platform::RecordingUrlOpener> opener;
};

TEST_F(AboutBoxTest, TheFirstLoadIsTheSplashThatHandsOverToTheMainWindowAfterFiveSeconds) {
  // Must be set before the box is built: it is what makes this load the splash with its timer.
  // Showing the box uses it up, so it reads false further down and a later box is an ordinary
  // about box.
  Program().splashPending = true;
  Program().gsWebAddress = "https://www.example.com";
  Program().gsWebCaption = "www.example.com";
  AboutWindow box(nullptr, Version());
  box.show();
  // Relabelled by tag, then the load's own texts.
  EXPECT_EQ(Text(box.LblVersion()), "Version 10.7.8");
  EXPECT_EQ(Text(box.LblTitle()), kProgramTitle);
  EXPECT_EQ(box.windowTitle().toStdString(), kProgramTitle);
  EXPECT_EQ(Text(box.LblDisclaimer()), gfGetResString(1070));
  EXPECT_EQ(box.CmdSysInfo().text().toStdString(), "&System Info...");
  EXPECT_EQ(box.CmdOK().text().toStdString(), "OK");
  EXPECT_FALSE(box.CmdWeb().isHidden());
  EXPECT_EQ(box.CmdWeb().text().toStdString(), "www.example.com");
  // The logo.
  ASSERT_NE(box.findChild<QLabel*>("Image1"), nullptr);
  EXPECT_FALSE(box.Image1().pixmap().isNull());
  // The main window is loaded, hidden, and its caption shows the open document until the box
  // closes.
  ASSERT_TRUE(MainWindowLoaded());
  EXPECT_FALSE(frmMain().isVisible());
  // An open document puts "board" in the main window's caption, so that there is something for the
  // closing box to clear. The assertion that follows is needed: without it the last caption check
  // would also pass if the name had never been there.
  CurrentSession().SetDocument("board.qxp");
  ASSERT_NE(frmMain().windowTitle().toStdString().find("board"), std::string::npos);
  EXPECT_FALSE(Program().splashPending);
  // The clock is moved by hand, so no real time passes. The two steps pin the limit from both
  // sides: at 4999 the box must still be up, and one unit later, at 5000, it must be gone and the
  // main window shown.
  platform::Clock().Advance(4999);
  EXPECT_TRUE(box.isVisible());
  platform::Clock().Advance(1);
  EXPECT_FALSE(box.isVisible());
  EXPECT_TRUE(frmMain().isVisible());
  EXPECT_EQ(frmMain().windowTitle().toStdString().find("board"), std::string::npos);
  // Handing over by the timer must not count as a press of the web button, although an address is
  // set.
  EXPECT_TRUE(opener->opened.empty());
}

TEST_F(AboutBoxTest, LaterLoadsRunNoTimerAndTheWebButtonStopsTheSplash) {
  Program().splashPending = true;
  Program().gsWebAddress = "https://www.example.com";
  {
    AboutWindow splash(nullptr, Version());
    splash.show();
    // The click has two effects to check: the address is opened once, and the pending hand-over is
    // dropped. Advancing by 60000, twelve times the splash's 5000, shows that the timer is really
    // stopped and not just restarted.
    splash.CmdWeb().click();
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://www.example.com"}));
    platform::Clock().Advance(60000);
    EXPECT_TRUE(splash.isVisible());  // stays until OK
    EXPECT_FALSE(frmMain().isVisible());
    splash.CmdOK().click();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(frmMain().isVisible());
  }
  // Help > About: no timer; its load lays the main window out again; OK closes it and clears
  // the project title, though the document is still open.
  CurrentSession().SetDocument("board.qxp");
  ASSERT_NE(frmMain().windowTitle().toStdString().find("board"), std::string::npos);
  // Without an address there is nothing for the web button to open, so the next box must hide it.
  // This has to happen before that box is built.
  Program().gsWebAddress.clear();
  // Read before the about box is constructed, because its construction runs the layout pass. A
  // count taken afterwards would already include it and the comparison with passes + 1 would fail.
  const int64_t passes = MainFormLayout().layoutPasses;
  AboutWindow about(nullptr, Version());
  EXPECT_EQ(MainFormLayout().layoutPasses, passes + 1);
  about.show();
  EXPECT_FALSE(about.Box().Timer1().Enabled());
  EXPECT_TRUE(about.CmdWeb().isHidden());
  platform::Clock().Advance(10000);
  EXPECT_TRUE(about.isVisible());
  // Here the window itself is closed, not its OK button clicked; the title must be cleared on this
  // way out too.
  about.close();
  EXPECT_EQ(frmMain().windowTitle().toStdString().find("board"), std::string::npos);
  // Only the caption is emptied. The session keeps its document path, so a later save still knows
  // its file.
  EXPECT_EQ(CurrentSession().DocumentPath(), "board.qxp");
}

TEST_F(AboutBoxTest, SystemInformationIsUnavailableAndOnlyHttpsAddressesOpen) {
  AboutWindow box(nullptr, Version());
  // The test's settings store starts out empty, so no system information program is named and the
  // click has to end in the message.
  box.CmdSysInfo().click();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, "System Information Is Unavailable At This Time");
  EXPECT_EQ(messages->Shown()[0].title, kProgramTitle);
  // Four ways to miss the rule: plain http, a local file, https with no host after it, and a bare
  // program name. The click handler is called on the box's logic directly, so the result does not
  // depend on whether the button is showing.
  for (const char* address : {"http://www.example.com", "file:///etc/passwd", "https://", "calc.exe"}) {
    Program().gsWebAddress = address;
    box.Box().cmdWeb_Click();
  }
  EXPECT_TRUE(opener->opened.empty());
}

// With the machine settings naming a system information program, the button starts it and says
// nothing.
TEST_F(AboutBoxTest, SystemInformationStartsTheProgramTheMachineSettingsName) {
  quorvex::test::TempFolder scratch("qx_about_sysinfo_app");
  std::filesystem::create_directories(scratch.Path());
  const std::string tool = (scratch.Path() / "msinfo").string();
  // A real file is put at the path, so that the machine setting names something that exists.
  std::ofstream(tool) << "x";
  // The store in force is remembered because this test swaps in its own, and the local variable
  // hides the fixture's member of the same name. It is put back at the end, before TearDown
  // unloads the windows.
  auto saved = platform::Services().settings;
  auto settings = std::make_shared<platform::FileSettingsStore>((scratch.Path() / "keys").string());
  platform::Services().settings = settings;
  settings->SetMachineValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", tool);
  auto desktop = std::make_shared<platform::Desktop>();
  platform::SetDesktop(desktop);
  AboutWindow box(nullptr, Version());
  box.CmdSysInfo().click();
  EXPECT_TRUE(messages->Shown().empty());
  // Comparing the whole list checks three things at once: one start only, the path as the setting
  // gives it, and nothing appended to it.
  EXPECT_EQ(desktop->StartedPrograms(), std::vector<std::string>{tool});
  // The desktop is process-wide, so the recorder is taken out again; otherwise a later test would
  // find this one installed.
  platform::SetDesktop(nullptr);
  platform::Services().settings = saved;
}

class GridPrintTest : public ShellTest {
 protected:
  // Rows of a parts grid: captions, then parts (one without a reference, one empty row).
  std::vector<std::string> Rows() {
    // Fields are split at "|". The row starting with "|" has an empty reference but other data,
    // and the empty string is a row with nothing at all; the parts grid treats the two differently
    // depending on the rows option.
    return {"Ref|Value|Package|Qty|Side|Note", "R1|10K|0805|1|T|", "|4K7|0603|2|B|x", "",
            "C1|100N|0603|1|T|"};
  }
};

TEST_F(GridPrintTest, LinesTakeThePrefixDelimiterAndTickedColumns) {
  // The ticked list holds columns in addition to column 0, which a loaded dialog ticks by itself.
  // The rows option is applied only when the case is a parts grid.
  struct Case {
    const char* name;
    std::vector<int> ticked;
    std::string prefix, delimiter;
    bool partsGrid;
    int rowsOption;
    std::vector<std::string> expected;
  };
  // With columns 0 and 1 ticked and "," as delimiter, "R1|10K|0805|1|T|" gives "R1,10K". The row
  // without a reference gives "4K7" and not ",4K7", because an empty field brings no delimiter
  // with it. A prefix is joined like a field, hence "P,R1,10K". The empty row gives no line in any
  // case, and rows option 0 also drops the part without a reference.
  const Case cases[] = {
      {"unchanged dialog: first field of every non-empty part", {}, "", "|", true, 0, {"Ref", "R1", "C1"}},
      {"prefix and delimiter", {1}, "P", ",", true, 0, {"P,Ref,Value", "P,R1,10K", "P,C1,100N"}},
      {"all rows of the parts grid", {1}, "", ",", true, 1, {"Ref,Value", "R1,10K", "4K7", "C1,100N"}},
      {"any other grid writes every row",
       {2},
       "",
       ";",
       false,
       0,
       {"Ref;Package", "R1;0805", "0603", "C1;0603"}},
      {"empty delimiter", {1, 2}, "", "", true, 0, {"RefValuePackage", "R110K0805", "C1100N0603"}},
  };
  for (const Case& c : cases) {
    // A new dialog for each case, so that ticks, prefix and delimiter of one case cannot leak into
    // the next.
    PrintGridDialog dialog;
    dialog.Form_Load();
    dialog.SetGrid({"Ref", "Value", "Package", "Qty", "Side", "Note"}, Rows());
    dialog.PrintType(c.partsGrid);
    if (c.partsGrid) dialog.optIncludeRows_Click(c.rowsOption);
    for (int i : c.ticked) dialog.chkInclude[static_cast<size_t>(i)].checked = true;
    dialog.txtLinePrefix = c.prefix;
    dialog.txtDelimiter = c.delimiter;
    // No widget moves the focus here, so the handler is called by hand. An empty delimiter must
    // survive it, which the last case shows: "R1", "10K" and "0805" run together as "R110K0805".
    dialog.txtDelimiter_LostFocus();
    EXPECT_EQ(dialog.ReportLines(), c.expected) << c.name;
  }
}

TEST_F(GridPrintTest, ThirteenColumnsAtMostAndTheWindowShowsOnlyTheGridsColumns) {
  PrintGridWindow six;
  six.SetGrid({"A", "B", "C", "D", "E", "F"}, Rows());
  // The window is not shown, so isVisible would be false for every box. isHidden tells apart the
  // ones hidden on purpose, which must be those from index 6 on, past the last of the six
  // captions.
  for (int i = 0; i < PrintGridDialog::kIncludeColumns; ++i)
    EXPECT_EQ(six.ChkInclude(i).isHidden(), i >= 6) << i;
  EXPECT_EQ(six.ChkInclude(5).text().toStdString(), "F");
  // Column 0 starts ticked; this is why a dialog printed without touching anything still lists the
  // first field.
  EXPECT_TRUE(six.ChkInclude(0).isChecked());
  six.PrintType(false);
  // The choice between parts with a reference and all rows has a meaning only for the parts grid,
  // so its frame goes for any other grid.
  EXPECT_TRUE(six.RowsFrame().isHidden());

  std::vector<std::string> captions;
  std::string row;
  for (int i = 0; i < 15; ++i) {
    captions.push_back("C" + std::to_string(i));
    // The delimiter is put in front of every field but the first, so the row reads "f0|f1|...|f14"
    // with no bar at either end.
    row += (i ? "|" : "") + std::string("f") + std::to_string(i);
  }
  PrintGridDialog dialog;
  dialog.Form_Load();
  dialog.SetGrid(captions, {row});
  for (auto& box : dialog.chkInclude) box.checked = true;
  // Fifteen columns go in and every box is ticked, but the line ends at f12: there are thirteen
  // boxes, so columns 13 and 14 cannot be chosen and are left out.
  EXPECT_EQ(dialog.ReportLines(), (std::vector<std::string>{"f0|f1|f2|f3|f4|f5|f6|f7|f8|f9|f10|f11|f12"}));
}

TEST_F(GridPrintTest, PrintAsksForTheFileAndReplacesOneOnlyAfterConfirming) {
  // Saved before the window is built, since the window takes its delimiter from the setting when
  // it is created.
  SaveTarnwickSetting("GridPrintDelim", ",");
  PrintGridWindow window;
  EXPECT_EQ(window.TxtDelimiter().text().toStdString(), ",");
  window.SetGrid({"Ref", "Value", "Package", "Qty", "Side", "Note"}, Rows());
  window.PrintType(true);
  window.ChkInclude(1).setChecked(true);
  window.TxtDelimiter().setText("\t");
  window.show();
  // Cancelled file dialog: nothing written, the window stays.
  messages->QueueCancel();
  window.CmdPrint().click();
  EXPECT_TRUE(window.isVisible());
  // The file has to exist before the next Print, because the question about replacing is asked
  // only for an existing one. Its old text is the evidence that a refusal wrote nothing.
  const std::string path = WriteFile("parts.rpt", "old report");
  // A refused replacement keeps the old file.
  messages->QueueText(path);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  window.CmdPrint().click();
  EXPECT_EQ(ReadFile(path), "old report");
  EXPECT_TRUE(window.isVisible());
  // The file name and the answer are queued afresh, since the previous Print used up its own pair.
  messages->QueueText(path);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window.CmdPrint().click();
  // Columns 0 and 1 are ticked and the tab replaces the saved comma. A heading and a blank line
  // come first, then one line per row, each ended by CR LF. The part without a reference and the
  // empty row are missing, because the parts grid's first rows option is in force.
  EXPECT_EQ(ReadFile(path), "Quorvex Report\r\n\r\nRef\tValue\r\nR1\t10K\r\nC1\t100N\r\n");
  EXPECT_FALSE(window.isVisible());
  // The delimiter is kept for the next dialog.
  EXPECT_EQ(GetTarnwickSetting("GridPrintDelim", ""), "\t");
  bool asked = false;
  for (const auto& shown : messages->Shown())
    if (shown.kind == platform::PromptKind::SaveFile) asked = asked || shown.title == "Save Report To File";
  EXPECT_TRUE(asked);
}

// Records the pointer shown, and what the report file held, at each change.
struct PointerRecordingWindow final : MainWindowServices {
  // Called when the pointer changes, so two calls frame the writing. A missing file is recorded as
  // size 0, since std::filesystem::file_size throws when there is no file.
  void SetWaitCursor(bool wait) override {
    waits.push_back(wait);
    fileThen.push_back(std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0);
  }
  std::string path;
  std::vector<bool> waits;
  std::vector<uintmax_t> fileThen;
};

TEST_F(GridPrintTest, PrintShowsTheHourglassWhileTheReportIsWritten) {
  auto pointer = std::make_shared<PointerRecordingWindow>();
  // Installed as the main window's services, so the pointer calls made while printing arrive at
  // the recorder.
  Program().mainWindow = pointer;
  pointer->path = (dir / "parts.rpt").string();
  PrintGridWindow window;
  window.SetGrid({"Ref", "Value"}, Rows());
  window.show();
  // Only the file name is queued: the file does not exist yet, so no question about replacing
  // comes up.
  messages->QueueText(pointer->path);
  window.CmdPrint().click();
  EXPECT_EQ(pointer->waits, (std::vector<bool>{true, false}));
  ASSERT_EQ(pointer->fileThen.size(), 2u);
  EXPECT_EQ(pointer->fileThen[0], 0u);  // on before the file is written
  EXPECT_GT(pointer->fileThen[1], 0u);  // off after
  // A file that cannot be opened: the pointer is normal again all the same.
  pointer->waits.clear();
  PrintGridWindow second;
  second.SetGrid({"Ref", "Value"}, Rows());
  second.show();
  // The folder in this path is never created, so opening the file for writing fails. The pointer
  // still has to go on and off as a pair, or the program would be left with the hourglass.
  messages->QueueText((dir / "no folder" / "parts.rpt").string());
  second.CmdPrint().click();
  EXPECT_EQ(pointer->waits, (std::vector<bool>{true, false}));
  // Unlike a cancelled or refused prompt, which leaves the window up, a failed open closes it.
  EXPECT_FALSE(second.isVisible());
  Program().mainWindow.reset();
}

// A searched window that records the calls of the find window.
struct RecordingTarget final : FindTarget {
  // The options are packed into one string, for example "R12|all|whole", so a test can compare the
  // whole sequence of calls at once. The result is always false, as if nothing had been found.
  bool Find(const std::string& text, bool allColumns, bool wholeWord) override {
    calls.push_back(text + "|" + (allColumns ? "all" : "column") + "|" + (wholeWord ? "whole" : "part"));
    return false;
  }
  std::vector<std::string> calls;
};

TEST_F(ShellTest, FindWindowPassesTheOptionsToTheSearchedWindow) {
  // Declared before the window, so it is destroyed after it; the window holds a plain pointer to
  // the target.
  RecordingTarget target;
  FindWindow window;
  window.SetSearchForm(&target);
  window.CmdFind().click();  // an empty text does nothing
  EXPECT_TRUE(target.calls.empty());
  window.TxtFind().setText("R12");
  // Option 1 searches all columns and option 0 the current column, as the first two recorded calls
  // show.
  window.OptSearchRows(1).setChecked(true);
  window.ChkWholeWord().setChecked(true);
  window.CmdFind().click();
  window.OptSearchRows(0).setChecked(true);
  window.ChkWholeWord().setChecked(false);
  window.CmdFind().click();
  window.ChkWholeWord().setCheckState(Qt::PartiallyChecked);  // greyed counts as ticked
  // Hiding the column option does not change which option is selected, so the last two calls still
  // say "column".
  window.SetColumnSearch(false);
  EXPECT_TRUE(window.OptSearchRows(0).isHidden());
  window.Dialog().Form_KeyDown(FindDialog::kKeyEnter);  // Enter, with the hidden option still selected
  window.CmdFind().click();
  // The third and fourth calls are made with the same settings: with the greyed tick, Enter passes
  // "part" and the Find button passes "whole".
  EXPECT_EQ(target.calls, (std::vector<std::string>{"R12|all|whole", "R12|column|part", "R12|column|part",
                                                    "R12|column|whole"}));
  window.close();
  // Closing forgets the target, so a Find pressed afterwards reaches nobody and the count of calls
  // stays at 4. A searched window may therefore go away once the find window is closed.
  EXPECT_EQ(window.Dialog().SearchForm(), nullptr);
  window.CmdFind().click();
  EXPECT_EQ(target.calls.size(), 4u);
}

class TextFindTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The places found below are counted in this text: "cat" starts at 4, "cats" at 13 and "CAT"
    // at 25.
    box.setPlainText("one cat, two cats, three CAT");
    window.SetSearchBox(box);
  }
  std::string Selected() { return box.textCursor().selectedText().toStdString(); }
  // Members are initialised in the order of declaration and before SetUp runs. Qt needs its
  // application object before the first widget is created, so this line must stay above the box
  // and the window.
  QApplication& app = test::TestApp();  // before the widgets below
  QTextEdit box;
  TextFindWindow window;
};

TEST_F(TextFindTest, FindNextWrapsToTheTopAfterStringNotFound) {
  window.CmdFind().click();  // empty text: nothing
  EXPECT_EQ(window.Dialog().StartPosition(), 0);
  EXPECT_TRUE(messages->Shown().empty());
  window.TxtFind().setText("cat");
  // With the case respected only 4 and 13 match. The third search fails, says so and sets the
  // start back to 0, so the fourth finds 4 again.
  window.ChkMatchCase().setChecked(true);
  window.CmdFind().click();
  EXPECT_EQ(box.textCursor().selectionStart(), 4);
  window.CmdFind().click();
  EXPECT_EQ(box.textCursor().selectionStart(), 13);
  window.CmdFind().click();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, "String not found!");
  EXPECT_EQ(window.Dialog().StartPosition(), 0);
  window.CmdFind().click();
  EXPECT_EQ(box.textCursor().selectionStart(), 4);
  // Whole words only, any case: "CAT" at the end; typing starts again at the top.
  window.ChkMatchCase().setChecked(false);
  window.ChkWholeWord().setChecked(true);
  // Changing the text sets the start back to 0. From there whole words in any case match at 4 and
  // at 25, while the "cats" at 13 is passed over because a letter follows the match.
  window.TxtFind().setText("CAT");
  EXPECT_EQ(window.Dialog().StartPosition(), 0);
  window.CmdFind().click();
  EXPECT_EQ(box.textCursor().selectionStart(), 4);
  window.CmdFind().click();
  EXPECT_EQ(box.textCursor().selectionStart(), 25);
}

TEST_F(TextFindTest, ReplaceAndReplaceAllKeepTheFormatAndEnd) {
  // "cats" in bold.
  QTextCursor cursor = box.document()->find("cats");
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  cursor.mergeCharFormat(bold);
  window.TxtFind().setText("cat");
  window.TxtReplace().setText("dog");
  window.CmdReplace(0).click();  // no current match: only searches
  EXPECT_EQ(box.toPlainText().toStdString(), "one cat, two cats, three CAT");
  EXPECT_EQ(Selected(), "cat");
  window.CmdReplace(0).click();  // replaces it and selects the next
  EXPECT_EQ(box.toPlainText().toStdString(), "one dog, two cats, three CAT");
  // "dog" is as long as "cat", so the next match is still at 13 after the replacement.
  EXPECT_EQ(box.textCursor().selectionStart(), 13);
  window.CmdReplace(0).click();
  EXPECT_EQ(box.toPlainText().toStdString(), "one dog, two dogs, three CAT");
  QTextCursor replaced(box.document());
  // A cursor reports the format of the character before it, so 14 reads the "d" at 13, the first
  // letter put in by the replacement. It must still be bold.
  replaced.setPosition(14);
  EXPECT_EQ(replaced.charFormat().fontWeight(), QFont::Bold);
  messages->ClearShown();
  // Replace All from the current match ("CAT"): one more.
  window.CmdReplace(1).click();
  EXPECT_EQ(box.toPlainText().toStdString(), "one dog, two dogs, three dog");
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown().back().text, "Replaced 1 strings.");
  // Nothing is left to replace, and a count of 0 is still reported as the last message.
  window.CmdReplace(1).click();
  EXPECT_EQ(messages->Shown().back().text, "Replaced 0 strings.");
}

// Enter is Find Next wherever the focus is, also on a button the user has just clicked.
TEST_F(TextFindTest, EnterOnAClickedButtonFindsTheNext) {
  window.TxtFind().setText("cat");
  window.TxtReplace().setText("dog");
  window.CmdFind().click();
  window.CmdReplace(0).click();
  ASSERT_EQ(box.toPlainText().toStdString(), "one dog, two cats, three CAT");
  // The key goes to the Replace button, which has just been clicked. If it worked as a press of
  // that button, "cats" would become "dogs"; instead the text stays and the selection moves on to
  // 25.
  QTest::keyClick(&window.CmdReplace(0), Qt::Key_Return);
  EXPECT_EQ(box.toPlainText().toStdString(), "one dog, two cats, three CAT");
  EXPECT_EQ(box.textCursor().selectionStart(), 25);
}

TEST_F(TextFindTest, ReplaceAllCountsEveryMatchAndEndsWhenTheReplacementHoldsTheText) {
  struct Case {
    const char* text;
    const char* find;
    const char* replace;
    const char* expected;
    int count;
  };
  // After a replacement the search goes on behind the inserted text. In "banana" each "a" becomes
  // "aa" and is not looked at again: b-aa-n-aa-n-aa, 3 replacements; otherwise it would never end.
  // With an empty replacement the next match moves up to the same place, and all 4 letters of
  // "aaaa" must still be counted.
  const Case cases[] = {
      {"a cat, a cat, a cat", "cat", "dog", "a dog, a dog, a dog", 3},
      {"banana", "a", "aa", "baanaanaa", 3},
      {"aaaa", "a", "", "", 4},
      {"nothing here", "cat", "dog", "nothing here", 0},
  };
  for (const Case& c : cases) {
    box.setPlainText(c.text);
    // A line edit signals a change only if its text differs. Two neighbouring cases both look for
    // "a", so another text is set in between to make sure that the search starts at the top again.
    window.TxtFind().setText("x");
    window.TxtFind().setText(c.find);
    window.TxtReplace().setText(c.replace);
    messages->ClearShown();
    window.CmdReplace(1).click();
    EXPECT_EQ(box.toPlainText().toStdString(), c.expected) << c.text;
    ASSERT_FALSE(messages->Shown().empty()) << c.text;
    EXPECT_EQ(messages->Shown().back().text, "Replaced " + std::to_string(c.count) + " strings.") << c.text;
  }
}

class DocumentViewerTest : public ShellTest {
 protected:
  void TearDown() override {
    // The print dialog is process-wide and several tests put a scripted one in, so it is reset
    // before the base clears the rest.
    platform::ResetPrintDialog();
    ShellTest::TearDown();
  }
};

TEST_F(DocumentViewerTest, LoadsPlainAndRichTextAndSaysWhatItCannotLoad) {
  HelpWindow viewer;
  EXPECT_EQ(viewer.windowTitle().toStdString(), "Getting Started");
  EXPECT_TRUE(viewer.LoadFile(WriteFile("errors.log", "Line 12: Syntax Error\r\nLine 40: Syntax Error\r\n")));
  EXPECT_NE(viewer.RichTextBox1().toPlainText().toStdString().find("Line 40: Syntax Error"),
            std::string::npos);
  // The box takes rich text (RTF) or plain text: a page of another markup shows as it stands.
  EXPECT_TRUE(viewer.LoadFile(WriteFile("guide.htm", "<html><body><b>Bold</b> text</body></html>")));
  EXPECT_EQ(viewer.RichTextBox1().toPlainText().toStdString(), "<html><body><b>Bold</b> text</body></html>");
  const std::string missing = (dir / "missing.txt").string();
  EXPECT_FALSE(viewer.LoadFile(missing));
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, "Could not load " + missing + "!");
  // The layout keeps 20 units round the box and the button 20 above the bottom.
  viewer.resize(500, 400);
  // A window that is not shown gets no resize event until it is, so the handler is called by hand.
  viewer.Form_Resize();
  // The width is 500 - 2 * 20 = 460. The 60 taken from the height are three gaps of 20: above the
  // box, between box and button, and below the button.
  EXPECT_EQ(viewer.RichTextBox1().geometry(), QRect(20, 20, 460, 400 - viewer.CmdPrint().height() - 60));
  EXPECT_EQ(viewer.CmdPrint().y(), 400 - viewer.CmdPrint().height() - 20);
}

// A getting-started guide is an RTF file: opened from the install folder it shows its text in its
// bold and italic runs, without the font and colour tables or the control words.
TEST_F(DocumentViewerTest, AnRtfGuideShowsItsText) {
  const std::filesystem::path install = dir / "install";
  std::filesystem::create_directories(install);
  settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2", install.string());
  // With no install folder held in the program state, the machine value written above decides
  // where the guide is found.
  Program().installFolder.clear();
  const std::string name = "Getting Started With BOM Wizard.rtf";
  WriteFile("install/" + name,
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
            "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1\\pard\\b\\f0\\fs24 Getting Started\\b0\\par\r\n"
            "Load the \\i BOM\\i0  file.\\tab Caf\\'e9 \\{1\\}\\par\r\n"
            "}\r\n");
  auto viewer = std::make_shared<QtHelpViewer>();
  SetHelpViewer(viewer);
  gsShowManual(name, nullptr);
  EXPECT_TRUE(viewer->Window().isVisible());
  QTextEdit& box = viewer->Window().RichTextBox1();
  // Control words act and vanish: \par ends a line, \tab is a tab, and \{ and \} are plain braces.
  // The first space after \i0 only ends the control word and the second is text, giving "BOM
  // file". Byte e9 is "é" in code page 1252 and in Latin-1, so toLatin1 yields the single byte
  // compared here.
  EXPECT_EQ(box.toPlainText().toLatin1().toStdString(), "Getting Started\nLoad the BOM file.\tCaf\xe9 {1}\n");
  // The heading is bold and "BOM" italic, as the document has them.
  auto formatAt = [&](const QString& word) {
    QTextCursor cursor(box.document());
    // One past the start of the word, because charFormat describes the character before the
    // cursor; at the start itself it would describe the text in front of the word.
    cursor.setPosition(box.toPlainText().indexOf(word) + 1);
    return cursor.charFormat();
  };
  EXPECT_EQ(formatAt("Getting").fontWeight(), QFont::Bold);
  EXPECT_FALSE(formatAt("Getting").fontItalic());
  EXPECT_TRUE(formatAt("BOM").fontItalic());
  EXPECT_NE(formatAt("BOM").fontWeight(), QFont::Bold);
  EXPECT_NE(formatAt("Load").fontWeight(), QFont::Bold);
  EXPECT_TRUE(messages->Shown().empty());
}

// A guide opened from the install folder shows in its fonts, sizes, colours and paragraph layout,
// a table with each cell's text apart.
TEST_F(DocumentViewerTest, AnRtfGuideShowsItsFontsColoursAndLayout) {
  const std::filesystem::path install = dir / "install";
  std::filesystem::create_directories(install);
  settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2", install.string());
  Program().installFolder.clear();
  WriteFile("install/Guide.rtf",
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}\r\n"
            "{\\colortbl ;\\red255\\green0\\blue0;}\\uc1\r\n"
            "\\pard\\qc\\f1\\fs40 Title\\par\r\n"
            "\\pard\\li720\\f0\\fs20 Body {\\cf1 warning} text\\par\r\n"
            "\\trowd\\cellx1000\\cellx2000\\intbl Pin\\cell Net\\cell\\row\r\n"
            "\\trowd\\cellx1000\\cellx2000\\intbl 1\\cell GND\\cell\\row\r\n"
            "\\pard End\\par}\r\n");
  auto viewer = std::make_shared<QtHelpViewer>();
  SetHelpViewer(viewer);
  gsShowManual("Guide.rtf", nullptr);
  QTextEdit& box = viewer->Window().RichTextBox1();
  // In the plain text a table row is one line with its cells parted by a tab, so "Pin" and "Net"
  // do not run together.
  EXPECT_EQ(box.toPlainText().toStdString(), "Title\nBody warning text\nPin\tNet\n1\tGND\nEnd\n");
  auto cursorAt = [&](const QString& word) {
    QTextCursor cursor(box.document());
    cursor.setPosition(box.toPlainText().indexOf(word) + 1);
    return cursor;
  };
  const QTextCharFormat title = cursorAt("Title").charFormat();
  // RTF gives font sizes in half points: \fs40 is 20 points and \fs20 is 10.
  EXPECT_EQ(title.fontPointSize(), 20.0);
  EXPECT_EQ(title.fontFamilies().toStringList(), QStringList{"Courier New"});
  EXPECT_EQ(cursorAt("Title").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  const QTextCharFormat body = cursorAt("Body").charFormat();
  EXPECT_EQ(body.fontPointSize(), 10.0);
  EXPECT_EQ(body.fontFamilies().toStringList(), QStringList{"Arial"});
  // Text without a colour of its own must carry no colour property, so it follows the box's normal
  // text colour. Entry 0 of the colour table is the empty one before the first semicolon, so \cf1
  // is the red.
  EXPECT_FALSE(body.hasProperty(QTextFormat::ForegroundBrush));
  EXPECT_EQ(cursorAt("warning").charFormat().foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(cursorAt("Body").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  // \li720 is 720 twips, half an inch. The \pard before "End" resets the paragraph, so the indent
  // must not carry over to it.
  EXPECT_GT(cursorAt("Body").blockFormat().leftMargin(), 0.0);
  EXPECT_EQ(cursorAt("End").blockFormat().leftMargin(), 0.0);
  EXPECT_TRUE(messages->Shown().empty());
}

// The import log (shown as the add-board window shows it) is plain text: a line that looks like
// markup shows literally.
TEST_F(DocumentViewerTest, ALogShowsItsLinesLiterally) {
  auto viewer = std::make_shared<QtHelpViewer>();
  SetHelpViewer(viewer);
  HelpViewer& help = frmHelp();
  help.SetCaption("Load Errors");
  ASSERT_TRUE(help.LoadFile(WriteFile("board.log", "Line 3: bad token <p>\r\nLine 4: &amp; <b>x</b>\r\n")));
  std::string shown;
  // ShowModal returns only when the window is closed. The timer is therefore started first: it
  // fires inside the modal loop, copies the text and closes the window. Without it the test would
  // wait for ever.
  QTimer::singleShot(0, &viewer->Window(), [&] {
    shown = viewer->Window().RichTextBox1().toPlainText().toStdString();
    viewer->Window().reject();
  });
  help.ShowModal(nullptr);
  EXPECT_EQ(shown, "Line 3: bad token <p>\nLine 4: &amp; <b>x</b>\n");
}

// A damaged guide shows what it can: unclosed groups, a size past any font, characters out of range.
TEST_F(DocumentViewerTest, ADamagedRtfShowsWhatItCan) {
  HelpWindow viewer;
  ASSERT_TRUE(viewer.LoadFile(WriteFile(
      "damaged.rtf", "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red300\\green-5;}{{{\\fs999999999999 Big "
                     "\\u99999?x\\u-10179?y\\cf77 z\\f12345678901234 w {{{{{\\b deep")));
  QTextEdit& box = viewer.RichTextBox1();
  EXPECT_EQ(box.toPlainText().toStdString(), "Big \xEF\xBF\xBDx\xEF\xBF\xBDyzw deep");
  QTextCursor cursor(box.document());
  cursor.setPosition(1);
  // The oversized \fs is limited to 1638 points and not dropped.
  EXPECT_EQ(cursor.charFormat().fontPointSize(), 1638.0);
  cursor.setPosition(box.toPlainText().indexOf("deep") + 1);
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
  EXPECT_TRUE(messages->Shown().empty());
}

// Each tool window's Help row shows its guide modeless and owned by its owner (kept above it),
// even while another window is the active one: the panels window's guide by that window, the
// import wizard's by the main window that owns the wizard.
TEST_F(DocumentViewerTest, AGuideIsOwnedByTheToolWindowThatAskedForIt) {
  const std::filesystem::path install = dir / "install";
  std::filesystem::create_directories(install);
  settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2", install.string());
  Program().installFolder.clear();
  WriteFile("install/Getting Started With BOM Wizard.rtf", "{\\rtf1 wizard guide}");
  WriteFile(std::string("install/") + frmPanels::kGuide, "{\\rtf1 panels guide}");
  auto viewer = std::make_shared<QtHelpViewer>();
  SetHelpViewer(viewer);
  QWidget other;
  // Another window is shown and activated first, so an owner taken from the active window would be
  // the wrong one and the check below would notice.
  other.show();
  other.activateWindow();

  QMainWindow main;
  main.show();
  auto* wizard = new BomWizardWindow;
  // setParent resets the window flags unless they are passed along. Qt::Window keeps the wizard a
  // window of its own although it is a child of the main window, which also deletes it.
  wizard->setParent(&main, wizard->windowFlags() | Qt::Window);
  PanelsWindow panels;
  const struct {
    QWidget* window;
    QString row;
    QWidget* owner;
  } cases[] = {{wizard, "Getting Started With BOM Wizard", &main}, {&panels, "Show Getting Started Guide", &panels}};
  for (const auto& c : cases) {
    c.window->show();
    QAction* row = nullptr;
    for (QAction* action : c.window->findChildren<QAction*>())
      if (action->text() == c.row) row = action;
    ASSERT_NE(row, nullptr) << c.row.toStdString();
    // Triggering the action runs the menu row without opening the menu.
    row->trigger();
    HelpWindow& shown = viewer->Window();
    EXPECT_TRUE(shown.isVisible());
    EXPECT_FALSE(shown.isModal());
    ASSERT_NE(shown.windowHandle(), nullptr);
    // The owner is checked on the native windows, since that relation keeps the guide above its
    // owner. The native handle exists only once a window has been shown, hence the assertion
    // before it.
    EXPECT_EQ(shown.windowHandle()->transientParent(), c.owner->windowHandle()) << c.row.toStdString();
  }
  EXPECT_TRUE(messages->Shown().empty());
  // The guide is modeless and still open here, while the windows owning it are destroyed at the
  // end of this scope.
  viewer->Window().hide();
}

TEST_F(DocumentViewerTest, PrintsOnTheChosenPrinterAndNotWithoutOne) {
  HelpWindow viewer;
  viewer.RichTextBox1().setPlainText("First line\nSecond line");
  // No printer at all: "Print" says so and prints nothing.
  platform::Services().printers = std::make_shared<platform::FixedPrinterList>();
  viewer.CmdPrint().click();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, "No Printers installed!  Install a printer using Windows Print Control.");
  EXPECT_FALSE(viewer.ShowPrinter(false));

  auto list = std::make_shared<platform::FixedPrinterList>();
  const std::string pdfPath = (dir / "printed.pdf").string();
  auto pdf = std::make_shared<platform::QtPdfPrinter>(pdfPath);
  auto office = std::make_shared<platform::RecordingPrinter>(8.5, 11, 100);
  office->SetDeviceName("Office");
  // The order matters: the first printer is the one the dialog is preset to, and it becomes
  // current even when the user cancels.
  list->Add(office);
  list->Add(pdf);
  platform::Services().printers = list;
  auto dialog = std::make_shared<platform::ScriptedPrintDialog>();
  platform::PrintDialog() = dialog;
  // Cancelled: nothing printed, no message; the first usable printer is current all the same.
  dialog->Queue({.confirmed = false, .deviceName = ""});
  messages->ClearShown();
  EXPECT_FALSE(viewer.ShowPrinter(true));
  EXPECT_TRUE(messages->Shown().empty());
  ASSERT_EQ(dialog->Shown().size(), 1u);
  EXPECT_EQ(dialog->Shown()[0].deviceName, "Office");
  // The argument of ShowPrinter chooses the dialog: true asks for the printer setup, while the
  // Print button's call further down shows the print dialog's flags.
  EXPECT_EQ(dialog->Shown()[0].flags, kPrintSetupDialogFlags);
  EXPECT_EQ(list->Current(), office.get());
  EXPECT_TRUE(office->Documents().empty());
  // The user chooses the PDF printer.
  dialog->Queue({.confirmed = true, .deviceName = "PDF"});
  viewer.CmdPrint().click();
  EXPECT_EQ(dialog->Shown()[1].flags, kPrintDialogFlags);
  EXPECT_EQ(list->Current(), pdf.get());
  // The chosen printer is also handed to the rendering state, so drawing code and the printer list
  // agree on the target.
  EXPECT_EQ(qsb::RenderingState().printer, pdf.get());
  EXPECT_TRUE(office->Documents().empty());
  ASSERT_TRUE(std::filesystem::exists(pdfPath));
  EXPECT_EQ(ReadFile(pdfPath).substr(0, 5), "%PDF-");
  EXPECT_TRUE(messages->Shown().empty());
  // A printer that is gone when the dialog answers: a printer error.
  dialog->Queue({.confirmed = true, .deviceName = "Gone"});
  EXPECT_FALSE(viewer.ShowPrinter(false));
  ASSERT_EQ(messages->Shown().size(), 1u);
  // Only the beginning of the message is fixed; what follows the prefix is left open.
  EXPECT_EQ(messages->Shown()[0].text.rfind("Printer error: ", 0), 0u);
}

// The program's printers: the PDF printer first (so the dialog is preset to it), on its one file.
TEST_F(DocumentViewerTest, PrintOnThePdfPrinterWritesTheFileTheUserNames) {
  const std::string printerFile = (dir / "Printout.pdf").string();
  platform::Services().printers = std::make_shared<platform::QtPrinterList>(printerFile);
  auto dialog = std::make_shared<platform::ScriptedPrintDialog>();
  platform::PrintDialog() = dialog;
  HelpWindow viewer;
  ASSERT_TRUE(viewer.LoadFile(WriteFile("board.log", "Line 12: Syntax Error\r\n")));
  const std::string out = (dir / "errors.pdf").string();
  // Without a name the file prompt is cancelled; without an answer no question about replacing is
  // expected. The dialog's reply is queued with the PDF printer confirmed each time, so only the
  // file part differs between the calls.
  auto printAs = [&](std::optional<std::string> named, std::optional<platform::MsgBoxResult> replace) {
    messages->ClearShown();
    dialog->Queue({.confirmed = true, .deviceName = "PDF"});
    if (named) messages->QueueText(*named); else messages->QueueCancel();
    if (replace) messages->QueueAnswer(*replace);
    viewer.CmdPrint().click();
  };
  // Cancelled file prompt: nothing printed, nothing said.
  printAs(std::nullopt, std::nullopt);
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown()[0].kind, platform::PromptKind::SaveFile);
  EXPECT_EQ(messages->Shown()[0].title, "Print To File");
  // The name offered is that of the loaded file without its extension: board.log gives "board".
  EXPECT_EQ(messages->Shown()[0].text, "board");
  EXPECT_EQ(messages->Shown().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(printerFile));
  // The file named: written, and said.
  printAs(out, std::nullopt);
  EXPECT_EQ(ReadFile(out).substr(0, 5), "%PDF-");
  EXPECT_EQ(messages->Last().text, "Printed to " + out);
  // The output goes to the file the user named; the printer's own file must not appear beside it.
  EXPECT_FALSE(std::filesystem::exists(printerFile));
  // An existing file is replaced only after the program's question.
  std::filesystem::resize_file(out, 10);
  printAs(out, platform::MsgBoxResult::No);
  EXPECT_EQ(messages->Last().text, out + " already exists! Do you want to replace it?");
  EXPECT_EQ(std::filesystem::file_size(out), 10u);
  // The preset page settings are the first printer's.
  EXPECT_EQ(dialog->Shown().back().page.copies, 1);
  EXPECT_EQ(dialog->Shown().back().page.orientation, 1);
  // No printer dialog to be had: a printer error, before any printer is looked at.
  platform::PrintDialog() = nullptr;
  messages->ClearShown();
  // The missing dialog is noticed first, so the error appears although the list has a usable
  // printer.
  EXPECT_FALSE(viewer.ShowPrinter(false));
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, "Printer error: 429");
}

TEST_F(DocumentViewerTest, PrintKeepsTheBoldItalicAndUnderlinedRuns) {
  auto list = std::make_shared<platform::FixedPrinterList>();
  auto office = std::make_shared<platform::RecordingPrinter>(8.5, 11, 100);
  office->SetDeviceName("Office");
  list->Add(office);
  platform::Services().printers = list;
  HelpWindow viewer;
  ASSERT_TRUE(viewer.LoadFile(WriteFile("guide.rtf",
                                        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\b Getting Started\\b0\\par\r\n"
                                        "Load the \\i BOM\\i0  \\ul file\\ul0 .\\par\r\n}\r\n")));
  viewer.CmdPrint().click();
  ASSERT_EQ(office->Documents().size(), 1u);
  std::map<std::string, platform::FontSpec> fonts;
  std::vector<double> rows;
  for (const platform::DrawCall& call : office->Documents()[0].pages.at(0))
    if (call.kind == platform::DrawKind::Text) {
      // Each run of one format is drawn by its own call, so its text serves as the key. The call's
      // second argument is the vertical position, which tells the lines apart.
      fonts[call.text] = call.state.font;
      rows.push_back(call.args.at(1));
    }
  // Must be an assertion: operator[] would silently add a default font for a missing text, and the
  // checks that expect false would then pass for a run never printed.
  ASSERT_TRUE(fonts.count("Getting Started") && fonts.count("BOM") && fonts.count("file"));
  EXPECT_TRUE(fonts["Getting Started"].bold);
  EXPECT_FALSE(fonts["Getting Started"].italic);
  EXPECT_TRUE(fonts["BOM"].italic);
  EXPECT_FALSE(fonts["BOM"].bold);
  EXPECT_TRUE(fonts["file"].underline);
  EXPECT_FALSE(fonts["Load the "].bold || fonts["Load the "].italic || fonts["Load the "].underline);
  // Two lines: the heading, then the runs of the second side by side.
  ASSERT_EQ(rows.size(), 6u);
  // The six calls are the heading and then five runs of the second paragraph: "Load the ", "BOM",
  // the space between, "file" and the full stop. The heading lies higher, and the five share one
  // height.
  EXPECT_LT(rows[0], rows[1]);
  for (size_t i = 2; i < rows.size(); ++i) EXPECT_EQ(rows[i], rows[1]);
  EXPECT_TRUE(messages->Shown().empty());
}

// Print prints the guide as the box shows it: the heading centred in its face and size, a word in
// its colour, an indented paragraph further in.
TEST_F(DocumentViewerTest, PrintKeepsTheFontsColoursAndLayout) {
  auto list = std::make_shared<platform::FixedPrinterList>();
  auto office = std::make_shared<platform::RecordingPrinter>(8.5, 11, 100);
  office->SetDeviceName("Office");
  list->Add(office);
  platform::Services().printers = list;
  HelpWindow viewer;
  ASSERT_TRUE(viewer.LoadFile(WriteFile(
      "guide.rtf", "{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl ;\\red255\\green0\\blue0;}"
                   "\\pard\\qc\\f1\\fs40 Title\\par\\pard\\li1440\\f0\\fs20 Body {\\cf1 red}\\par\\pard Left\\par}")));
  viewer.CmdPrint().click();
  ASSERT_EQ(office->Documents().size(), 1u);
  std::map<std::string, platform::DrawCall> drawn;
  for (const platform::DrawCall& call : office->Documents()[0].pages.at(0))
    if (call.kind == platform::DrawKind::Text) drawn[call.text] = call;
  ASSERT_TRUE(drawn.count("Title") && drawn.count("Body ") && drawn.count("red") && drawn.count("Left"));
  EXPECT_EQ(drawn["Title"].state.font.name, "Courier New");
  EXPECT_EQ(drawn["Title"].state.font.size, 20.0f);
  EXPECT_EQ(drawn["Body "].state.font.name, "Arial");
  EXPECT_EQ(drawn["Body "].state.font.size, 10.0f);
  EXPECT_EQ(drawn["red"].color, platform::RGB(255, 0, 0));
  EXPECT_EQ(drawn["Body "].color, drawn["Left"].color);
  EXPECT_NE(drawn["Body "].color, drawn["red"].color);
  // Half an inch in on a page of 8.5 inches at 100 per inch: the text runs from 50 to 800.
  // The recording printer's characters are 0.6 em wide.
  const double titleWidth = 5 * 0.6 * 20 * 100 / 72.0;
  // Five characters of 0.6 * 20 points at 100 per inch are 83.3 wide. Centred in the 750 of text
  // width that leaves 333.3 on either side, so the title starts near 383.3.
  EXPECT_NEAR(drawn["Title"].args.at(0), 50 + (750 - titleWidth) / 2, 1.0);
  // \li1440 is 1440 twips, one inch, which is 100 units in from the left edge at 50. The \pard
  // before "Left" takes the indent back.
  EXPECT_NEAR(drawn["Body "].args.at(0), 50 + 100, 0.5);
  EXPECT_NEAR(drawn["Left"].args.at(0), 50, 0.5);
  EXPECT_LT(drawn["Title"].args.at(1), drawn["Body "].args.at(1));
  // The coloured word is a separate call but belongs to the same line, so it shares the height of
  // "Body ".
  EXPECT_EQ(drawn["Body "].args.at(1), drawn["red"].args.at(1));
  EXPECT_TRUE(messages->Shown().empty());
}

// The viewer keeps its own caption for a caller that sets none: after the import log ("Load
// Errors", shown modal and closed), a manual opens under "Getting Started".
TEST_F(DocumentViewerTest, ACaptionLastsOnlyUntilTheViewerCloses) {
  const std::filesystem::path install = dir / "install";
  std::filesystem::create_directories(install);
  settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2", install.string());
  Program().installFolder.clear();
  WriteFile("install/Guide.txt", "A guide");
  auto viewer = std::make_shared<QtHelpViewer>();
  SetHelpViewer(viewer);
  HelpViewer& help = frmHelp();
  help.SetCaption("Load Errors");
  ASSERT_TRUE(help.LoadFile(WriteFile("board.log", "Line 12: Syntax Error\r\n")));
  // Both the caption check and the closing have to happen while the modal loop runs, because
  // ShowModal does not return before the window is closed.
  QTimer::singleShot(0, &viewer->Window(), [&] {
    EXPECT_EQ(viewer->Window().windowTitle().toStdString(), "Load Errors");
    viewer->Window().reject();
  });
  help.ShowModal(nullptr);
  gsShowManual("Guide.txt", nullptr);
  EXPECT_TRUE(viewer->Window().isVisible());
  EXPECT_EQ(viewer->Window().windowTitle().toStdString(), "Getting Started");
  viewer->Window().close();
  EXPECT_TRUE(messages->Shown().empty());
}

// The printer dialog opens over the viewer that asks, owned by it.
TEST_F(DocumentViewerTest, ThePrinterDialogIsOwnedByTheViewer) {
  auto list = std::make_shared<platform::FixedPrinterList>();
  auto office = std::make_shared<platform::RecordingPrinter>(8.5, 11, 100);
  office->SetDeviceName("Office");
  list->Add(office);
  platform::Services().printers = list;
  // The real Qt dialog, not a scripted one, because its parent widget is what is being checked.
  platform::PrintDialog() = std::make_shared<platform::QtPrintDialog>();
  HelpWindow viewer;
  viewer.RichTextBox1().setPlainText("A line");
  viewer.show();
  viewer.activateWindow();
  QApplication::processEvents();
  // A marker that is neither null nor the viewer and is never dereferenced. If the timer did not
  // run, the comparison at the end would fail instead of passing by chance; with no modal dialog
  // open the value becomes null.
  QWidget* owner = reinterpret_cast<QWidget*>(1);
  QTimer::singleShot(0, &viewer, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    owner = dialog ? dialog->parentWidget() : nullptr;
    if (auto* d = qobject_cast<QDialog*>(dialog)) d->reject();
  });
  // Blocks until the timer rejects the dialog. A rejected dialog counts as cancelled, so the
  // result is false and the printer receives no document.
  EXPECT_FALSE(viewer.ShowPrinter(false));
  EXPECT_EQ(owner, &viewer);
  EXPECT_TRUE(office->Documents().empty());
}

TEST_F(DocumentViewerTest, LongDocumentsGoOnFurtherPages) {
  platform::RecordingPrinter printer(8.5, 11, 100);
  std::vector<std::string> lines(200, "A line of the import error log");
  lines.push_back(std::string(2000, 'w'));  // wider than the page: broken
  // Called without a viewer, to check the page breaks alone. However many pages the 201 lines
  // need, they must stay one document, so a long log is a single print job.
  gsPrintTextLines(printer, lines);
  ASSERT_EQ(printer.Documents().size(), 1u);
  EXPECT_GT(printer.Documents()[0].pages.size(), 2u);
}

}  // namespace
}  // namespace qx::test
