// The main window's calls into other areas, offscreen: the fonts it offers, the keys that give a
// board view the focus.
#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QToolButton>

#include <string>
#include <vector>

#include "app/analysis/dft_analysis.h"
#include "app/analysis/qt/dft_panel_widget.h"
#include "app/base/main_window_services.h"
#include "app/model/bead_edit.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_menus.h"
#include "app/shell/qt/main_panes.h"
#include "app/testers/tester_selection.h"
#include "app/views/bead_design_page.h"
#include "app/views/qt/bead_design_page_widget.h"
#include "app/base/program_state.h"
#include "app/views/main_views.h"
#include "app/views/qt/quorvex_widget.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

using ShellOwnersMainTest = ShownMainWindowTest;

TEST_F(ShellOwnersMainTest, TheProbeFontListsAreTheDesktopsFamilies) {
  std::vector<std::string> families;
  for (const QString& f : QFontDatabase::families()) families.push_back(f.toStdString());
  ASSERT_GT(families.size(), 1u);
  EXPECT_EQ(MainWindow().FontNames(false), families);
  EXPECT_EQ(MainWindow().FontNames(true), families);
}

// A key with Shift alone (Shift+A here) gives the main view the focus.
TEST_F(ShellOwnersMainTest, AShiftedKeyGivesTheMainViewTheFocus) {
  MainViews* views = gfMainViews();
  ASSERT_NE(views, nullptr);
  views->gFocusView = nullptr;
  // The window's filter takes a key at the focused widget.
  QWidget* focus = QApplication::focusWidget();
  QWidget* target = focus && focus->window() == window.get() ? focus : window.get();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier);
  QApplication::sendEvent(target, &press);
  EXPECT_EQ(Program().window.heldShift, 1);  // the key reached the window's key handling
  EXPECT_EQ(views->gFocusView, &window->Quorvex1().View());
}

// The three settings a board's load follows are read when the main window loads: each as saved,
// and True when missing or not a truth value.
TEST_F(ShellOwnersMainTest, TheWindowsLoadReadsTheThreeBoardLoadSettings) {
  struct Case {
    const char* netClass;
    const char* netProbes;
    const char* partTypes;
    bool expected[3];
  };
  const Case cases[] = {
      {"False", "True", "False", {false, true, false}},
      {"True", "0", "false", {true, false, false}},
      {"", "maybe", "True", {true, true, true}},
  };
  for (const Case& c : cases) {
    window.reset();
    settings->SaveSetting("Quorvex", "Settings", "SetNetClassOnLoad", c.netClass);
    settings->SaveSetting("Quorvex", "Settings", "SetNetProbesOnLoad", c.netProbes);
    settings->SaveSetting("Quorvex", "Settings", "SetPartTypesOnLoad", c.partTypes);
    // The flags start the other way, so each value read is seen.
    Program().flags.setNetClassOnLoad = !c.expected[0];
    Program().flags.setNetProbesOnLoad = !c.expected[1];
    Program().flags.setPartTypesOnLoad = !c.expected[2];
    OpenMainWindow();
    EXPECT_EQ(Program().flags.setNetClassOnLoad, c.expected[0]) << c.netClass;
    EXPECT_EQ(Program().flags.setNetProbesOnLoad, c.expected[1]) << c.netProbes;
    EXPECT_EQ(Program().flags.setPartTypesOnLoad, c.expected[2]) << c.partTypes;
  }
}

// Whenever the tester rules are published the DFT and bead design panels' no-connect buttons
// follow their analyses' switches: down with "ENCN" while no-connect nets are left out, up with
// "NCN" while they count. Opening the View menu ticks "Space Value Suffix" from the option.
TEST_F(ShellOwnersMainTest, NoConnectButtonsAndTheViewMenuTickFollowTheirFlags) {
  DftPanelWidget* dft = window->Panes().DftPanel();
  BeadDesignPageWidget* beads = window->Panes().BeadPage();
  ASSERT_NE(dft, nullptr);
  ASSERT_NE(beads, nullptr);
  QToolButton* dftButton = dft->Button(-1, "INCN");
  QToolButton* beadButton = beads->Button(0, "INCN");
  ASSERT_NE(dftButton, nullptr);
  ASSERT_NE(beadButton, nullptr);
  const bool dftBefore = DftProgramSwitches().gbIncludeNoConnectNets;
  const bool beadBefore = clsBeadEdit::IncludeNoConnectNetsSwitch();
  struct Case {
    bool dftIncludes, beadIncludes;
  };
  for (const Case c : {Case{false, true}, Case{true, false}, Case{true, true}}) {
    DftProgramSwitches().gbIncludeNoConnectNets = c.dftIncludes;
    clsBeadEdit::IncludeNoConnectNetsSwitch() = c.beadIncludes;
    gsPublishTesterRules();
    EXPECT_EQ(dftButton->isChecked(), !c.dftIncludes);
    EXPECT_EQ(dftButton->text().toStdString(), c.dftIncludes ? "NCN" : "ENCN");
    EXPECT_EQ(beadButton->isChecked(), !c.beadIncludes);
    EXPECT_EQ(beadButton->text().toStdString(), c.beadIncludes ? "NCN" : "ENCN");
    // Setting the buttons changed no switch.
    EXPECT_EQ(DftProgramSwitches().gbIncludeNoConnectNets, c.dftIncludes);
    EXPECT_EQ(clsBeadEdit::IncludeNoConnectNetsSwitch(), c.beadIncludes);
  }
  DftProgramSwitches().gbIncludeNoConnectNets = dftBefore;
  clsBeadEdit::IncludeNoConnectNetsSwitch() = beadBefore;

  MainCommands& commands = window->MainMenuCommands();
  for (const bool suffix : {false, true}) {
    Program().gbSpaceValueSuffix = suffix;
    commands.MenuClick("View");
    const MenuEntry* tick = gfFindMenuEntry(commands.Menus(), "mnuReportsOptions", 0);
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->checked, suffix);
  }
}

}  // namespace
}  // namespace qx::test
