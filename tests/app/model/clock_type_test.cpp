// The clock type dialog and the per-net summary table.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "app/model/clock_type.h"
#include "app/model/nets_display.h"
#include "app/model/qt/clock_type_window.h"
#include "app/base/fixture_lookups.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "boardlib/devices/net_test.h"
#include "platform/ui/tree_view.h"
#include "tests/app/app_fixture.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

class ClockType : public ProbeModelTest {};

// Opening the dialog picks the net's type: a net without a test gets one with "None".
TEST_F(ClockType, OpeningPicksTheShownTypeAndAPickSetsTheTypeAndNode) {
  MakeBoard();
  platform::TreeView tree;
  tree.Add("", platform::TreeRelation::Last, {.key = "N|1|CT", .text = "Clock", .tag = "CTK|"});
  tree.Add("", platform::TreeRelation::Last, {.key = "N|1|X", .text = "Keep", .tag = "CTK|X"});
  ClockTypeDialog dialog;
  auto net = nets[0];
  ASSERT_EQ(gfGetNetTest(net.get(), Program().tables.currentTesterKey), nullptr);
  Program().flags.gbDataChanged = false;
  dialog.SetNetAndNod(net, &tree, "N|1|CT");
  EXPECT_EQ(dialog.SelectedOption(), 0);
  auto test = gfGetNetTest(net.get(), Program().tables.currentTesterKey);
  ASSERT_NE(test, nullptr);  // the net test is added by the pick
  EXPECT_EQ(test->ClockType(), qsb::qviClockType::qvCTNone);
  EXPECT_TRUE(Program().flags.gbDataChanged);
  EXPECT_EQ(tree.Find("N|1|CT")->Text(), "Type: None");

  dialog.optType_Click(2);
  EXPECT_EQ(test->ClockType(), qsb::qviClockType::qvCTSync);
  EXPECT_EQ(net->Tests().Count(), 1);
  EXPECT_TRUE(Program().flags.gbDataChanged);
  EXPECT_EQ(tree.Find("N|1|CT")->Text(), "Type: Sync");
  EXPECT_EQ(dialog.SelectedOption(), 2);

  ClockTypeDialog again;
  again.SetNetAndNod(net, &tree, "N|1|X");  // another tag: the text stays
  EXPECT_EQ(again.SelectedOption(), 2);
  again.optType_Click(1);
  EXPECT_EQ(test->ClockType(), qsb::qviClockType::qvCTDriver);
  EXPECT_EQ(tree.Find("N|1|X")->Text(), "Keep");
  again.optType_Click(7);  // no such option
  EXPECT_EQ(test->ClockType(), qsb::qviClockType::qvCTDriver);

  // A stored type outside 0 to 3 selects no option, changes nothing and is no crash.
  test->SetClockType(static_cast<qsb::qviClockType>(9));
  Program().flags.gbDataChanged = false;
  ClockTypeDialog stored;
  stored.SetNetAndNod(net, nullptr, "");
  EXPECT_EQ(stored.SelectedOption(), -1);
  EXPECT_EQ(static_cast<int>(test->ClockType()), 9);
  EXPECT_FALSE(Program().flags.gbDataChanged);
  stored.optType_Click(3);
  EXPECT_EQ(test->ClockType(), qsb::qviClockType::qvCTTrigger);
}

TEST_F(ClockType, NetsSummaryAndSelectedParts) {
  MakeBoard();
  clsNetsDisplay display;
  display.SetCB(nullptr);
  EXPECT_EQ(display.UpperBound(), 0);
  auto far = board->Nets()->Add("FAR");
  far->psSetID(2000000000);  // an ID from a file: no table of that size
  u1->SetTag("|SLCTD");
  display.SetCB(board.get());
  EXPECT_EQ(display.UpperBound(), board->Nets()->Count());
  for (const auto& net : *board->Nets()) {
    const NetDisplayRecord* record = display.Record(net->ID());
    ASSERT_TRUE(record) << net->Name(0);
    EXPECT_EQ(record->Name, net->Name(0));
    EXPECT_EQ(record->NoConnect, net->NoConnect());
    EXPECT_EQ(record->Selected, net != far);  // every net but FAR is on a pin of U1
  }
  EXPECT_FALSE(display.Record(-1));
  EXPECT_FALSE(display.Record(1999999999));
  EXPECT_TRUE(u1->Visible());
  display.CountNetsConnectedToSelectedParts(board.get());
  EXPECT_FALSE(u1->Visible());
}

TEST_F(ClockType, TheWindowShowsTheTypeAndForwardsPicks) {
  TestApp();
  MakeBoard();
  platform::TreeView tree;
  tree.Add("", platform::TreeRelation::Last, {.key = "CT", .text = "Type: None", .tag = "CTK|"});
  auto test = gfGetOrAddNetTest(nets[1].get());
  test->SetClockType(qsb::qviClockType::qvCTTrigger);
  Program().flags.gbDataChanged = false;
  ClockTypeWindow window;
  EXPECT_EQ(window.windowTitle().toStdString(), "Clock Type ");
  EXPECT_EQ(window.OptType(2).text().toStdString(), "Sync");
  window.SetNetAndNod(nets[1], &tree, "CT");
  EXPECT_TRUE(window.OptType(3).isChecked());
  EXPECT_FALSE(window.OptType(0).isChecked());
  EXPECT_EQ(test->ClockType(), qsb::qviClockType::qvCTTrigger);
  EXPECT_EQ(tree.Find("CT")->Text(), "Type: Trigger");  // showing is a pick of the shown type
  EXPECT_TRUE(Program().flags.gbDataChanged);
  Program().flags.gbDataChanged = false;
  window.OptType(1).click();
  EXPECT_EQ(test->ClockType(), qsb::qviClockType::qvCTDriver);
  EXPECT_EQ(tree.Find("CT")->Text(), "Type: Driver");
  EXPECT_TRUE(Program().flags.gbDataChanged);
}

}  // namespace
}  // namespace qx::test
