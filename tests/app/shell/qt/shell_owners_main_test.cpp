// The main window's calls into other areas, offscreen: the fonts it offers, the keys that give a
// board view the focus.
#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QMouseEvent>
#include <QToolButton>
#include <QTreeView>

#include <string>
#include <vector>

#include "app/analysis/dft_analysis.h"
#include "app/analysis/qt/dft_panel_widget.h"
#include "app/base/main_window_services.h"
#include "app/base/project_tree_calls.h"
#include "app/base/project_trees.h"
#include "app/model/bead_edit.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_keys.h"
#include "app/shell/main_menus.h"
#include "app/shell/main_layout.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/qt_side_panel_targets.h"
#include "app/shell/side_panels.h"
#include "app/probes/probes_panel.h"
#include "app/views/qt/design_centre_widget.h"
#include "app/testers/tester_selection.h"
#include "app/views/bead_design_page.h"
#include "app/views/qt/bead_design_page_widget.h"
#include "app/base/program_state.h"
#include "app/views/main_views.h"
#include "app/views/qt/quorvex_widget.h"
#include "app/tree/qt/project_tree_pane.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_tree_view.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

void ClickRestoreLabel(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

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

// Shift+Down in a project tree (the tree's own key event) hands the keyboard to the active board
// view, the main view when none is active yet; a part found in the board tree gives the tree the
// focus (the call the find makes).
TEST_F(ShellOwnersMainTest, TheTreesHandTheFocusToTheViewAndBack) {
  MainViews* views = gfMainViews();
  ASSERT_NE(views, nullptr);
  QApplication::setActiveWindow(window.get());
  auto* pane = dynamic_cast<ProjectTreePane*>(window->Panes().Widget(Ctl::tvProject3));
  ASSERT_NE(pane, nullptr);
  QWidget* treeWidget = pane->View().View();

  Program().window.treeCalls->FocusTree(trees::kCircuitBoard);
  EXPECT_EQ(QApplication::focusWidget(), treeWidget);

  views->gFocusView = nullptr;
  platform::TreeView* tree = ProjectTree(trees::kCircuitBoard);
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(tree->events.Key);
  tree->events.Key(keys::kDown, 1);
  EXPECT_EQ(views->gFocusView, &window->Quorvex1().View());
  auto* focused = dynamic_cast<QuorvexWidget*>(QApplication::focusWidget());
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(&focused->View(), &window->Quorvex1().View());

  // The view the user last worked in stays the active one.
  Program().window.treeCalls->FocusTree(trees::kCircuitBoard);
  views->gFocusView = &window->Quorvex2().View();
  tree->events.Key(keys::kDown, 1);
  EXPECT_EQ(views->gFocusView, &window->Quorvex2().View());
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
  // As the window opens, both buttons already show their switches.
  EXPECT_EQ(dftButton->isChecked(), !dftBefore);
  EXPECT_EQ(beadButton->isChecked(), !beadBefore);
  EXPECT_EQ(beadButton->text().toStdString(), beadBefore ? "NCN" : "ENCN");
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

// View > "Project Explorer" and "Current" close their panes: each pane's restore label shows on the
// design centre, the tick goes and the board view is given back; a click on the restore label
// shows the pane again, its tick on and its label hidden.
TEST_F(ShellOwnersMainTest, SidePanelsCloseToTheirRestoreLabelsAndComeBack) {
  DesignCentreWidget* centre = window->Panes().DesignCentre();
  ASSERT_NE(centre, nullptr);
  MainCommands& commands = window->MainMenuCommands();
  struct Case {
    const char* entry;
    const char* menu;
    int pane;
    int label;
    Ctl control;
  };
  const Case cases[] = {{"mnuViewProjectExplorer(0)", "mnuViewProjectExplorer", 0, 0, Ctl::picProject0},
                        {"mnuViewCurrent(0)", "mnuViewCurrent", 1, 8, Ctl::picProject1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    QLabel* restore = centre->Label(c.label);
    ASSERT_NE(restore, nullptr);
    QWidget* pane = window->Panes().Widget(c.control);
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->isVisible());
    EXPECT_FALSE(restore->isVisible());
    QAction* entry = window->MainBars().EntryAction(c.entry);
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_TRUE(MainFormLayout().projectHidden[c.pane]);
    EXPECT_FALSE(pane->isVisible());
    EXPECT_TRUE(restore->isVisible());
    EXPECT_GT(restore->width(), 0);
    EXPECT_FALSE(gfFindMenuEntry(commands.Menus(), c.menu, 0)->checked);
    EXPECT_FALSE(window->Quorvex1().View().HideView());
    ClickRestoreLabel(restore);
    EXPECT_FALSE(MainFormLayout().projectHidden[c.pane]);
    EXPECT_TRUE(pane->isVisible());
    EXPECT_FALSE(restore->isVisible());
    EXPECT_TRUE(gfFindMenuEntry(commands.Menus(), c.menu, 0)->checked);
  }
}

// The current page's own "Minimize" closes the Current pane as the View menu does: its width goes
// to the views, its restore label shows, the menu tick goes; the label brings the page back.
TEST_F(ShellOwnersMainTest, TheCurrentPagesMinimizeClosesItsPane) {
  QWidget* pane = window->Panes().Widget(Ctl::picProject1);
  QWidget* page = window->findChild<QWidget*>("picCurrent");
  QLabel* restore = window->Panes().DesignCentre()->Label(8);
  ASSERT_TRUE(pane && page && restore);
  auto* bar = page->findChild<QToolBar*>("tbCurrent(3)");
  ASSERT_NE(bar, nullptr);
  auto* minimize = bar->findChild<QToolButton*>("Minimize");
  ASSERT_NE(minimize, nullptr);
  const double viewsWidth = Program().window.gsngViewPortWidth;
  minimize->click();
  QApplication::processEvents();
  EXPECT_TRUE(MainFormLayout().projectHidden[1]);
  EXPECT_FALSE(pane->isVisible());
  EXPECT_GT(Program().window.gsngViewPortWidth, viewsWidth);
  EXPECT_TRUE(restore->isVisible());
  EXPECT_FALSE(gfFindMenuEntry(window->MainMenuCommands().Menus(), "mnuViewCurrent", 0)->checked);
  ClickRestoreLabel(restore);
  EXPECT_TRUE(pane->isVisible());
  EXPECT_TRUE(page->isVisible());
  EXPECT_FALSE(MainFormLayout().projectHidden[1]);
}

// The stacking order set at the load: the rules tab strip goes to the back, the placement panel's
// page boxes are hidden (its widget follows the panel), the trees come before the explorer's tab
// strips.
TEST_F(ShellOwnersMainTest, TheInitialStackingOrderActsOnTheWindowsControls) {
  QtSidePanelTargets targets(*window);
  SetInitialZOrder(targets);
  QWidget* rules = window->findChild<QWidget*>("tabRules");
  ASSERT_NE(rules, nullptr);
  QWidget* first = nullptr;
  for (QObject* o : rules->parentWidget()->children())
    if (auto* w = qobject_cast<QWidget*>(o)) {
      first = w;
      break;
    }
  EXPECT_EQ(first, rules);
  for (const auto& box : gProbesPanel().layout.picBox) EXPECT_FALSE(box.Visible);
  EXPECT_EQ(targets.PanelBoxCount(), static_cast<int>(gProbesPanel().layout.picBox.size()));
}

}  // namespace
}  // namespace qx::test
