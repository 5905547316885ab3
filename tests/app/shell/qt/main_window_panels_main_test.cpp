// What the program asks of the main window's panels reaches them on the shown window: a new
// project empties the closed project's controls and keeps the current placement step, the
// "Probe Coverage" frame names the current board, the placement panel's rule choices show their
// colours as the rules are shown, the alternate flag, the current-item page's trees and the
// explorer's settings list.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/base/captions.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/probes/macro_library.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/views/qt/current_item_widget.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "app/library/device_library_state.h"
#include "app/probes/place_probes.h"
#include "app/probes/probes_panel.h"
#include "app/probes/qt/rule_panels_widget.h"
#include "app/probes/rule_panels.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_layout.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/explorer_lists.h"
#include "app/shell/qt/main_panes.h"
#include "app/testers/tester_list.h"
#include "app/views/board_probe_counts.h"
#include "app/views/design_centre.h"
#include "app/views/main_views.h"
#include "app/views/popup_menu_state.h"
#include "platform/core/reached_defaults.h"
#include "platform/qt/qt_keys.h"
#include "platform/ui/list_view.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

using MainWindowPanelsTest = ShownMainWindowTest;

// The members the window joins to its panels end in none of their do-nothing defaults; any left
// would name its reason here.
TEST_F(MainWindowPanelsTest, TheWindowsPanelMembersEndInNoDoNothingDefault) {
  const std::map<std::string, std::string> known = {};
  MainWindowServices& w = MainWindow();
  platform::ClearReachedDefaults();
  w.ResetProjectControls();
  w.SetCurrentTPIsAlternate(false);
  w.ListRunCount(0);
  w.ShowPadRules(0, 0, 1);
  w.RefreshPadRulesDisplay();
  w.ShowNetGroupRules(nullptr);
  w.ProbesTree();
  w.CurrentNetTree();
  w.RefreshSettingsList();
  w.SetClickedTestPoint(0);
  const std::vector<std::string> reached = platform::ReachedDefaults();
  const std::set<std::string> seen(reached.begin(), reached.end());
  for (const std::string& name : reached) {
    if (name.rfind("MainWindowServices::", 0) == 0 || name == "MainViewsCalls::RefreshSettingsList") {
      EXPECT_TRUE(known.count(name)) << name << " ends in its do-nothing default";
    }
  }
  for (const auto& [name, reason] : known) EXPECT_TRUE(seen.count(name)) << name << " is joined: take it off the list";
  platform::ClearReachedDefaults();
}

// The trees a test point's delete and the probe counts work on are the current-item page's; the
// flag that the picked test point is an alternate is the pop-up menus' choice.
TEST_F(MainWindowPanelsTest, TheTreesAndTheAlternateFlagAreTheCurrentItemPagesAndThePopupsOwn) {
  ASSERT_NE(ProjectTree(trees::kCurrentProbes), nullptr);
  ASSERT_NE(ProjectTree(trees::kCurrentNets), nullptr);
  EXPECT_EQ(MainWindow().ProbesTree(), ProjectTree(trees::kCurrentProbes));
  EXPECT_EQ(MainWindow().CurrentNetTree(), ProjectTree(trees::kCurrentNets));
  for (const bool alternate : {true, false, true}) {
    PopupMenus().gAlternateTPSet = !alternate;
    MainWindow().SetCurrentTPIsAlternate(alternate);
    EXPECT_EQ(PopupMenus().gAlternateTPSet, alternate);
  }
}

// A tester chosen anew shows in the explorer's settings list when the program asks for the list.
TEST_F(MainWindowPanelsTest, TheSettingsListShowsTheTesterInForce) {
  auto* pane = dynamic_cast<SettingsListPane*>(window->Panes().Widget(Ctl::lsvSettings));
  ASSERT_NE(pane, nullptr);
  for (const char* name : {"Bench Tester", "Line Tester"}) {
    TesterTrack().gTesterName = name;
    MainWindow().RefreshSettingsList();
    const platform::ListItem* row = pane->List().Find("Tester");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Column(1), name);
  }
}

// The settings list's columns are as wide as the layout makes them for the list's width.
TEST_F(MainWindowPanelsTest, TheSettingsListsColumnsFollowTheLayout) {
  auto* pane = dynamic_cast<SettingsListPane*>(window->Panes().Widget(Ctl::lsvSettings));
  ASSERT_NE(pane, nullptr);
  QApplication::processEvents();
  const MainLayout& layout = window->Panes().Layout();
  ASSERT_GT(layout.settingsColumns[0], 0);
  const auto& columns = pane->List().Columns();
  ASSERT_EQ(columns.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(columns[i].width, MainPanes::Px(layout.settingsColumns[i])) << i;
  EXPECT_GT(columns[2].width, columns[0].width);
}

// The settings list's "Fixture" row opens nothing and refreshes what a project command
// refreshes: the view ports' revision lists name the model's products again.
TEST_F(MainWindowPanelsTest, TheFixtureRowRefreshesTheRevisionLists) {
  auto* pane = dynamic_cast<SettingsListPane*>(window->Panes().Widget(Ctl::lsvSettings));
  ASSERT_NE(pane, nullptr);
  MainViews& views = window->Views();
  CurrentSession().System().Products().Add("Rev B", "RVK|B");
  for (int i = 0; i < 2; ++i) {
    views.Port(i).cmbRevision.Clear();
    views.Port(i).cmbRevision.AddItem("Old Revision");
  }
  ASSERT_NE(pane->List().Find("Fixture"), nullptr);
  pane->List().UserClick("Fixture");
  std::vector<std::string> listed;
  for (const auto& product : CurrentSession().System().Products())
    if (product && gfIsRevisionOrFixtureProduct(*product)) listed.push_back(product->Name());
  ASSERT_EQ(listed.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const platform::ComboBox& combo = views.Port(i).cmbRevision;
    std::vector<std::string> items;
    for (int32_t item = 0; item < combo.ListCount(); ++item) items.push_back(combo.List(item));
    EXPECT_EQ(items, listed);
  }
  EXPECT_TRUE(pane->List().Find("Fixture"));
}

// File > "New" empties what showed the closed project.
TEST_F(MainWindowPanelsTest, ANewProjectEmptiesTheClosedProjectsControls) {
  MainViews& views = window->Views();
  MainCommands& commands = window->MainMenuCommands();
  for (int i = 0; i < 2; ++i) {
    views.Port(i).cmbCurrentCB.AddItem("Old Board");
    views.Port(i).cmbCurrentVersion.AddItem("Old Version");
  }
  platform::TreeView* netTree = ProjectTree(trees::kCurrentNets);
  ASSERT_NE(netTree, nullptr);
  platform::TreeNodeFields node;
  node.key = "OLDNET|";
  node.text = "Old Net";
  netTree->Add("", platform::TreeRelation::Child, node);
  platform::ListView& counts = gCBProbeCountsList();
  ASSERT_GT(counts.Count(), 0u);
  const std::string countRow = counts.At(0).key;
  counts.SetText(countRow, 1, "42");
  platform::ListView& padRules = RulePanels().lsvPadRules[0];
  ASSERT_GT(padRules.Count(), 0u);
  const std::string ruleRow = padRules.At(0).key;
  padRules.SetText(ruleRow, 1, "Old Rule");
  ToolbarButton* wireFrame = commands.ToolbarAt(0).Find("SingleWidth");
  ASSERT_NE(wireFrame, nullptr);
  wireFrame->value = 1;
  views.probeCoverageCaption = "Probe Coverage: Old Board";
  DesignCentre* centre = ActiveDesignCentre();
  ASSERT_NE(centre, nullptr);
  centre->SetCaption(kDesignDft, "DFT Analysis: Old Board");
  DeviceLib().MergedDeviceKeys = {"", "DV|Old"};

  commands.MenuClick("mnuFixture", 0);

  for (int i = 0; i < 2; ++i) {
    for (const auto* combo : {&views.Port(i).cmbCurrentCB, &views.Port(i).cmbCurrentVersion})
      for (int32_t item = 0; item < combo->ListCount(); ++item) EXPECT_NE(combo->List(item).rfind("Old ", 0), 0u);
  }
  EXPECT_FALSE(netTree->Exists("OLDNET|"));
  const platform::ListItem* countItem = counts.Find(countRow);
  ASSERT_NE(countItem, nullptr);
  EXPECT_EQ(countItem->Column(1), "");
  const platform::ListItem* ruleItem = padRules.Find(ruleRow);
  ASSERT_NE(ruleItem, nullptr);
  EXPECT_EQ(ruleItem->Column(1), "");
  EXPECT_EQ(wireFrame->value, 0);
  EXPECT_EQ(views.probeCoverageCaption, "Probe Coverage");
  EXPECT_EQ(centre->Caption(kDesignDft), "DFT Analysis");
  EXPECT_EQ(DeviceLib().MergedDeviceKeys, std::vector<std::string>{std::string()});
}

// A new project (File > "New") keeps the placement step the macro tree marks, each time:
// the step belongs to the macro library, not to the closed project.
TEST_F(MainWindowPanelsTest, ANewProjectKeepsTheCurrentPlacementStep) {
  const std::shared_ptr<clsPlaceProbes> step = gCurrentStep();
  ASSERT_TRUE(step);
  const std::string marked = Placement().currentStepNodeKey;
  ASSERT_FALSE(marked.empty());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    window->MainMenuCommands().MenuClick("mnuFixture", 0);
    EXPECT_EQ(gCurrentStep(), step);
    EXPECT_EQ(Placement().currentStepNodeKey, marked);
    EXPECT_TRUE(MacroTree().Exists(marked));
  }
}

// The "Probe Coverage" frame of the current-item page names the current board, and only the
// frame's name is left when a new project closes it.
TEST_F(MainWindowPanelsTest, TheProbeCoverageFrameNamesTheCurrentBoard) {
  auto* page = window->findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(page, nullptr);
  QWidget* frame = page->findChild<QWidget*>("framCurrent(2)");
  ASSERT_NE(frame, nullptr);
  const auto caption = [&] {
    const auto labels = frame->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    return labels.isEmpty() ? std::string() : labels.front()->text().toStdString();
  };
  EXPECT_EQ(caption(), "Probe Coverage");
  auto product = CurrentSession().System().Products().Add("P", "P|");
  auto board = product->CircuitBoards().Add("Main Board");
  board->psSetExtents(0, 0, 4, 4);
  CurrentSession().SetCurrentProduct(product);
  MainViews& views = window->Views();
  views.SetCurrentCB(product, board, false);
  EXPECT_EQ(caption(), views.probeCoverageCaption);
  EXPECT_NE(caption().find("Main Board"), std::string::npos);
  // The view port's versions box says what it lists.
  QApplication::processEvents();
  auto* versions = window->findChild<QComboBox*>("cmbCurrentVersion(0)");
  ASSERT_NE(versions, nullptr);
  EXPECT_EQ(versions->toolTip().toStdString(), "Circuit Board Versions");
  window->MainMenuCommands().MenuClick("mnuFixture", 0);
  EXPECT_EQ(caption(), "Probe Coverage");
}

// The placement panel's "Pad" and "Group" choices take the colour of the rules just shown.
TEST_F(MainWindowPanelsTest, TheRuleChoicesShowTheColoursOfTheRulesShown) {
  auto* rules = dynamic_cast<RulePanelsWidget*>(window->findChild<QWidget*>("lsvPadRules"));
  ASSERT_NE(rules, nullptr);
  PlacementRulePanels& panels = RulePanels();
  const int32_t pass = Program().flags.completionColors[2];
  const int32_t shownBefore = 0x123456;
  auto shown = [&](int choice) { return rules->Choice(choice).palette().color(QPalette::ButtonText); };
  struct Case {
    const char* name;
    void (*show)();
    int32_t pad, group;  // the colours expected; shownBefore: left as it was
  };
  const Case cases[] = {
      {"no pad", [] { gsShowPadRules(0, 0, nullptr, 1); }, pass, pass},
      {"the group rules of no net", [] { gsShowNetGroupRules(nullptr); }, shownBefore, pass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panels.optPadRules[0].ForeColor = shownBefore;
    panels.optPadRules[1].ForeColor = shownBefore;
    gProbesPanel().RulesChanged();
    ASSERT_EQ(shown(0), platform::QtColorOf(shownBefore));
    c.show();
    EXPECT_EQ(shown(0), platform::QtColorOf(c.pad));
    EXPECT_EQ(shown(1), platform::QtColorOf(c.group));
  }
  // Showing no pad (a net click) without a current board clears the lists: both choices pass.
  panels.optPadRules[0].ForeColor = 0x00FF00;
  panels.optPadRules[1].ForeColor = 0x00FF00;
  gsClearPadRules();
  EXPECT_EQ(shown(0), platform::QtColorOf(pass));
  EXPECT_EQ(shown(1), platform::QtColorOf(pass));
}

}  // namespace
}  // namespace qx::test
