// The probe view menu (list order kept as "ProbeListView", text display flags, diameter styles),
// the test point node menu of the project trees, and display settings applied to every board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/base/fixture_lookups.h"
#include "app/base/program_settings.h"
#include "app/views/board_display_settings.h"
#include "app/views/fixture_tree_clicks.h"
#include "app/views/probe_view_menu.h"
#include "app/views/view_helper_state.h"
#include "boardlib/enums/printing.h"
#include "boardlib/geometry/view_enums.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/enums/test_points.h"
#include "boardlib/rendering/in_view.h"
#include "platform/ui/surface.h"
#include "platform/ui/tree_view.h"
#include "tests/app/views/pad_popup_fixture.h"

namespace qx::test {
namespace {

using ProbeViewMenuTest = PadPopupTest;

TEST_F(ProbeViewMenuTest, ListOrderIsStoredAndChecked) {
  struct Case {
    const char* item;
    const char* stored;
    int16_t checkedRow;
  };
  const Case cases[] = {{"List By Index", "3", 4}, {"List By Part Number", "4", 5}, {"List By Name", "1", 3},
                        {"List By Number", "0", 2}};
  for (const Case& c : cases) {
    messages->QueuePopup({c.item});
    RunProbesViewMenu();
    EXPECT_EQ(GetTarnwickSetting("ProbeListView", ""), c.stored) << c.item;
    EXPECT_EQ(static_cast<int32_t>(my->movCBTestPoints->TestPointsListMode()), std::stoi(c.stored)) << c.item;
    for (int16_t i = 2; i <= 5; ++i) EXPECT_EQ(MenuForm().Row("mnuProbeView", i)->checked, i == c.checkedRow);
  }
  // A mode the menu does not offer checks none of the four.
  for (int32_t mode : {2, 5}) {
    Program().tables.gnProbeListView = mode;
    messages->QueueCancel();
    RunProbesViewMenu();
    for (int i = 2; i <= 5; ++i) EXPECT_FALSE(ShownRow("mnuProbeView(" + std::to_string(i) + ")").checked);
  }
}

TEST_F(ProbeViewMenuTest, TextDisplayAndDiameterStyles) {
  qsb::Quorvex& view = views->Quorvex1();
  using D = qsb::qviDisplayOptions;
  messages->QueuePopup({"Text Display", "Show Text Never"});
  RunProbesViewMenu();
  EXPECT_TRUE(view.DisplayOptions(D::qvDOSuppressProbesText));
  messages->QueuePopup({"Text Display", "Auto Show Text"});
  RunProbesViewMenu();
  EXPECT_TRUE(view.DisplayOptions(D::qvDOAutoSuppressProbesText));
  messages->QueueCancel();
  RunProbesViewMenu();
  EXPECT_TRUE(ShownRow("mnuProbeTextDisplay(0)").checked);  // the auto flag is read first
  EXPECT_FALSE(ShownRow("mnuProbeTextDisplay(2)").checked);
  messages->QueuePopup({"Text Display", "Show Text Always"});
  RunProbesViewMenu();
  EXPECT_FALSE(view.DisplayOptions(D::qvDOAutoSuppressProbesText));
  EXPECT_FALSE(view.DisplayOptions(D::qvDOSuppressProbesText));
  messages->QueueCancel();
  RunProbesViewMenu();
  EXPECT_TRUE(ShownRow("mnuProbeTextDisplay(1)").checked);

  messages->QueuePopup({"Display Both"});
  RunProbesViewMenu();
  for (int16_t i = 12; i <= 14; ++i) EXPECT_EQ(MenuForm().Row("mnuProbeView", i)->checked, i == 14) << i;
  EXPECT_EQ(view.PrintControl().ProbeTipPrintStyle(), qsb::qviProbeTipPrintStyle::qvPTTipAndDrill);
  messages->QueuePopup({"Show Probes"});
  RunProbesViewMenu();
  EXPECT_FALSE(ViewHelpers().gShowProbes);
}

TEST_F(ProbeViewMenuTest, AnAlternateNodeOffersOnlyDelete) {
  platform::TreeView tree;
  tree.Add("", platform::TreeRelation::Last, {"CB|1|ALTF||PO|3", "3", "", "PO|"});
  tree.Add("", platform::TreeRelation::Last, {"CB|1|MFK||PO|4", "4", "", "PO|"});
  messages->QueuePopup({"Delete"});
  RunTPOnNodeMenu(*tree.Find("CB|1|ALTF||PO|3"), 2);
  EXPECT_EQ(MenuChoices().gEditTPChoice, 4);
  EXPECT_TRUE(PopupMenus().gAlternateTPSet);
  EXPECT_FALSE(ShownRow("mnuEditTPOnNode(0)").visible);
  EXPECT_FALSE(ShownRow("mnuEditTPOnNode(1)").visible);
  messages->QueuePopup({"Rename"});
  RunTPOnNodeMenu(*tree.Find("CB|1|MFK||PO|4"), 2);
  EXPECT_EQ(MenuChoices().gEditTPChoice, 2);
  EXPECT_FALSE(PopupMenus().gAlternateTPSet);
  // A left click shows nothing.
  messages->ClearShown();
  RunTPOnNodeMenu(*tree.Find("CB|1|MFK||PO|4"), 1);
  EXPECT_TRUE(messages->Shown().empty());
}

// The fixture tree pops the same menu for its test point nodes: after an alternate node's menu it
// offers "Renumber" and "Rename" again.
TEST_F(ProbeViewMenuTest, AfterAnAlternateNodeTheFixtureTreeOffersEveryRow) {
  platform::TreeView tree;
  tree.Add("", platform::TreeRelation::Last, {"CB|1|ALTF||PO|3", "3", "", "PO|"});
  tree.Add("", platform::TreeRelation::Last, {"MFK|PO|4", "4", "", "PO|"});
  messages->QueueCancel();
  RunTPOnNodeMenu(*tree.Find("CB|1|ALTF||PO|3"), 2);
  ASSERT_FALSE(ShownRow("mnuEditTPOnNode(0)").visible);
  messages->ClearShown();
  messages->QueueCancel();
  gsFixtureNodeClick(tree, *tree.Find("MFK|PO|4"), 2);
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().title, "EditTPOnNodeMenu");
  for (const char* row : {"mnuEditTPOnNode(0)", "mnuEditTPOnNode(1)", "mnuEditTPOnNode(3)"})
    EXPECT_TRUE(ShownRow(row).visible) << row;
}

// The fixture tree's test point node pops the menu through the shared runner: an alternate's node
// offers only "Delete", and the left button shows no menu.
TEST_F(ProbeViewMenuTest, TheFixtureTreesTestPointMenuHidesRenumberAndRenameOnAnAlternate) {
  platform::TreeView tree;
  auto& set = *my->movCBTestPoints;
  const int32_t index = set.TPAddWithNet(7, "T7", 1, 1, qsb::qviSides::qvTop, 0.05f, 0);
  const std::string boardKey = "FXTK|CB|" + board->Key() + "|";
  const std::string mainKey = boardKey + "MFK|PO|" + std::to_string(set.TPID(index)) + "|";
  const std::string altKey = boardKey + "ALTF|PO|99|";
  tree.Add("", platform::TreeRelation::Last, {mainKey, "7", "", "PO|"});
  tree.Add("", platform::TreeRelation::Last, {altKey, "99", "", "PO|"});
  messages->ClearShown();
  gsFixtureNodeClick(tree, *tree.Find(mainKey), 1);
  EXPECT_TRUE(messages->Shown().empty());  // no menu for the left button
  messages->QueueCancel();
  gsFixtureNodeClick(tree, *tree.Find(altKey), 2);
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().title, "EditTPOnNodeMenu");
  EXPECT_TRUE(PopupMenus().gAlternateTPSet);
  EXPECT_FALSE(ShownRow("mnuEditTPOnNode(0)").visible);
  EXPECT_FALSE(ShownRow("mnuEditTPOnNode(1)").visible);
}

TEST_F(ProbeViewMenuTest, DisplaySettingsReachEveryBoardOfEveryProduct) {
  // Two products, three boards, each with a main set.
  auto second = system->Products().Add("Q", "Q|");
  std::vector<std::shared_ptr<qsb::CircuitBoard>> boards{board};
  for (const char* name : {"Q1", "Q2"}) {
    auto b = second->CircuitBoards().Add(name);
    gfGetOrAddFixture(b.get(), "MFK|");
    boards.push_back(b);
  }
  using V = qsb::qviTestPointsView;
  using L = qsb::qviListTestPoints;
  // The main set as the program finds it (a board's first set stands for it).
  auto mainSet = [](const std::shared_ptr<qsb::CircuitBoard>& b) { return gfGetFixture(b.get(), "MFK|"); };
  for (const auto& b : boards) {
    ASSERT_TRUE(mainSet(b)) << b->Name();
    mainSet(b)->SetTestPointsListMode(L::qvLTPByIndex);
  }
  struct Case {
    V view;
    L mode;
    L expected;
  };
  const Case cases[] = {{V::qvTPDrawAllOnSide, L::qvLTPByNumber, L::qvLTPByIndex},
                        {V::qvTPDrawAllBothSides, L::qvLTPByNone, L::qvLTPByIndex},
                        {V::qvTPDrawNone, L::qvLTPByName, L::qvLTPByName}};
  for (const Case& c : cases)
    for (const auto& b : boards) {
      gsSetFixturesView(system, "MFK|", c.view, c.mode);
      ASSERT_TRUE(mainSet(b)) << b->Name();
      EXPECT_EQ(mainSet(b)->View(), c.view) << b->Name();
      EXPECT_EQ(mainSet(b)->TestPointsListMode(), c.expected) << b->Name();
    }

  // One board alone in the main view; the second view keeps its own settings.
  qsb::Quorvex& main = views->Quorvex1();
  qsb::Quorvex& other = views->Quorvex2();
  gsSetAllCBsVisibleInView(other, true);
  gsShowOnlyCBInView(main, boards[1].get());
  for (const auto& b : boards) {
    EXPECT_EQ(b->InView()->Visible(main.Key()), b == boards[1]) << b->Name();
    EXPECT_TRUE(b->InView()->Visible(other.Key())) << b->Name();
  }
  gsShowOnlyCBInView(main, nullptr);
  for (const auto& b : boards) EXPECT_TRUE(b->InView()->Visible(main.Key())) << b->Name();

  // One font object shared by every set; no font changes nothing.
  auto font = std::make_shared<platform::FontSpec>();
  gsSetFixturesFont(&system->Products(), font);
  gsSetFixturesFont(&system->Products(), nullptr);
  for (const auto& b : boards) EXPECT_EQ(mainSet(b)->Font(), font) << b->Name();
  gsSetPrintPartAndPinNames(system, true);
  for (const auto& b : boards) EXPECT_TRUE(b->Parts()->PrintPinsNames()) << b->Name();
}

}  // namespace
}  // namespace qx::test
