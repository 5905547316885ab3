// The start: the splash road, a board or project named on the command line, unreadable files.

#include <QLabel>
#include <QLocale>
#include <QStatusBar>

#include <filesystem>

#include "app/base/eng_values.h"
#include "app/base/program_settings.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_menus.h"
#include "app/shell/settings_list.h"
#include "app/shell/qt/main_window.h"
#include "app/base/session.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "platform/services.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using StartupTest = ShellTest;

// The caption of the open project's title: the program, the tester in force and the title.
std::string CaptionOf(const std::string& title) {
  const std::string base = std::string(kProgramTitle) + ": " + CurrentSettingsInForce().testerName;
  return title.empty() ? base : base + " - " + title;
}

TEST_F(StartupTest, WithoutArgumentsTheSplashShowsTheMainWindowWhenItEnds) {
  Main("");
  ASSERT_NE(SplashWindow(), nullptr);
  EXPECT_TRUE(SplashWindow()->isVisible());
  EXPECT_TRUE(SplashWindow()->Box().Timer1().Enabled());
  EXPECT_EQ(SplashWindow()->Box().Timer1().Interval(), 5000);
  EXPECT_FALSE(frmMain().isVisible());
  EXPECT_TRUE(Program().gbMainFormReady);
  EXPECT_EQ(Program().settingsApp, "Quorvex");
  // The load leaves the program's title alone in the caption; the Help menu names it too.
  EXPECT_EQ(frmMain().windowTitle().toStdString(), kProgramTitle);
  const MenuEntry* about = gfFindMenuEntry(frmMain().MainMenuCommands().Menus(), "mnuHelp", 3);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->caption, "About Quorvex Ruvavudez");
  SplashWindow()->TimerTick();
  EXPECT_FALSE(SplashWindow()->isVisible());
  EXPECT_TRUE(frmMain().isVisible());
  // The splash's unload empties the project title: the caption names the tester in force.
  EXPECT_EQ(frmMain().windowTitle().toStdString(), CaptionOf(""));
  EXPECT_EQ(Program().gDecimalSeparator, '.');  // the test runs in the C locale
}

// The process's locale for one test; the earlier one and the separator come back afterwards.
class DefaultLocale {
 public:
  explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
  ~DefaultLocale() {
    QLocale::setDefault(before_);
    platform::Services().decimalSeparator = separator_;
  }
  DefaultLocale(const DefaultLocale&) = delete;
  DefaultLocale& operator=(const DefaultLocale&) = delete;

 private:
  QLocale before_;
  char separator_ = platform::Services().decimalSeparator;
};

TEST_F(StartupTest, TheStartTakesTheDecimalSeparatorOfTheLocale) {
  struct Case {
    QLocale locale;
    char separator;
    const char* typed;  // a value as the user types it in that locale
  };
  for (const Case& c : {Case{QLocale(QLocale::German, QLocale::Germany), ',', "2,5"},
                        Case{QLocale(QLocale::French, QLocale::France), ',', "2,5"},
                        Case{QLocale(QLocale::English, QLocale::UnitedStates), '.', "2.5"},
                        Case{QLocale::c(), '.', "2.5"}}) {
    ResetProgramState();
    DefaultLocale locale(c.locale);
    platform::Services().decimalSeparator = c.separator == '.' ? ',' : '.';
    Main("");
    const std::string name = c.locale.name().toStdString();
    EXPECT_EQ(Program().gDecimalSeparator, c.separator) << name;
    EXPECT_EQ(Program().gPointDecimal, c.separator == '.') << name;
    EXPECT_EQ(platform::Services().decimalSeparator, c.separator) << name;
    EXPECT_FLOAT_EQ(gfConvToSng(c.typed), 2.5f) << name;
    UnloadForms();
  }
}

// A GenCAD board is no file of the program's own: named on the command line it shows the main
// window without the splash and opens nothing (a board is added through "Load Circuit Board");
// the project the window's load made stays, and the file's folder is remembered.
TEST_F(StartupTest, AGenCADBoardOnTheCommandLineOpensNothingWithoutSplash) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  // A copy: nothing may be written among the samples.
  const std::filesystem::path path = quorvex::test::CopySharedSample(dir, "gencad/pic_programmer.cad");
  ASSERT_FALSE(path.empty());
  Main("OpenMaximized " + path.string());
  EXPECT_EQ(SplashWindow(), nullptr);
  MainForm& w = frmMain();
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
  qsb::System& system = w.TheSession().System();
  ASSERT_EQ(system.Products().Count(), 1);
  EXPECT_EQ(system.Products().Item(1)->CircuitBoards().Count(), 0) << "the board is not imported";
  EXPECT_FALSE(w.Quorvex1().View().CurrentCircuitBoard());
  EXPECT_TRUE(CurrentSession().ProjectPath().empty());
  // Without the splash nothing joins the tester to the title the load ends with.
  EXPECT_EQ(w.windowTitle().toStdString(), std::string(kProgramTitle));
  EXPECT_EQ(GetTarnwickSetting("FileMRU0", ""), "");
  EXPECT_EQ(GetTarnwickSetting("DefaultFixtureDir", ""), dir.string());
  // The user is told why nothing opened.
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, path.string() + " is not a Quorvex project or circuit board file.");
}

TEST_F(StartupTest, AProjectSavedByTheModelOpensAsTheProject) {
  const std::string path = (dir / "saved.qxs").string();
  {
    auto view = qsb::Quorvex::Create();
    auto product = view->System().Products().Add("Panel");
    product->CircuitBoards().Add("B1");
    view->System().Save(path, true);
    view->System().Clear();
  }
  Main(path);
  MainForm& w = frmMain();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(CurrentSession().ProjectPath(), path);
  ASSERT_EQ(w.TheSession().System().Products().Count(), 1);
  EXPECT_EQ(w.TheSession().System().Products().Item(1)->Name(), "Panel");
  // Opened as the File menu opens it: first in the recent files, the tester in the caption.
  EXPECT_EQ(w.windowTitle().toStdString(), CaptionOf("saved"));
  EXPECT_FALSE(CurrentSettingsInForce().testerName.empty());
  EXPECT_EQ(GetTarnwickSetting("FileMRU0", ""), path + "|");
  const MenuEntry* recent = gfFindMenuEntry(w.MainMenuCommands().Menus(), "mnuFileMRU", 0);
  ASSERT_NE(recent, nullptr);
  EXPECT_EQ(recent->caption, path);
  EXPECT_TRUE(recent->visible);
  EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(StartupTest, TitleAndStatusNameTheOpenProjectAfterSaveAsAndNew) {
  const std::string path = (dir / "saved.qxs").string();
  {
    auto view = qsb::Quorvex::Create();
    view->System().Products().Add("Panel")->CircuitBoards().Add("B1");
    view->System().Save(path, true);
    view->System().Clear();
  }
  Main(path);
  MainForm& w = frmMain();
  auto status = [&w] {
    QLabel* label = w.statusBar()->findChild<QLabel*>("sbDocument");
    return label ? label->text().toStdString() : std::string("no status label");
  };
  EXPECT_EQ(status(), path);
  const std::string copy = (dir / "copy").string();
  messages->QueueText(copy);
  w.MainMenuCommands().gsFixtureMenuClick(3);
  EXPECT_EQ(w.windowTitle().toStdString(), CaptionOf("copy"));
  EXPECT_EQ(status(), copy);  // the name as the dialog gave it
  w.MainMenuCommands().gsFixtureMenuClick(0);
  EXPECT_EQ(w.windowTitle().toStdString(), CaptionOf(""));
  EXPECT_EQ(status(), "Untitled");
}

TEST_F(StartupTest, AnUnreadableFileOpensTheProgramWithAMessage) {
  for (const std::string& text : {std::string("just some text\n"), std::string("<notquorvex><")}) {
    ResetProgramState();
    messages->ClearShown();
    const std::string path = WriteFile("bad.cad", text);
    Main(path);
    MainForm& w = frmMain();
    EXPECT_TRUE(w.isVisible()) << text;
    ASSERT_FALSE(messages->Shown().empty()) << text;
    EXPECT_NE(messages->Shown().back().text.find(path), std::string::npos);
    // No half-loaded model: the empty fixture product only.
    qsb::System& system = w.TheSession().System();
    ASSERT_EQ(system.Products().Count(), 1) << text;
    EXPECT_EQ(system.Products().Item(1)->CircuitBoards().Count(), 0) << text;
    UnloadForms();
  }
}

TEST_F(StartupTest, AnEmptyFileTakesTheSplashRoad) {
  Main(WriteFile("empty.cad", ""));
  EXPECT_NE(SplashWindow(), nullptr);
  EXPECT_FALSE(frmMain().isVisible());
}

TEST_F(StartupTest, AMisspeltSwitchIsDroppedWithoutAMessage) {
  Main("NoSplsh");
  EXPECT_NE(SplashWindow(), nullptr);
  EXPECT_FALSE(frmMain().isVisible());
  EXPECT_TRUE(messages->Shown().empty());
}

}  // namespace
}  // namespace qx::test
