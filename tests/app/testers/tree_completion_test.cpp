// Colouring the project trees by readiness: node kinds on trees keyed the way the project trees
// key them, and the video board's nets against the status the test works out by itself.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/device_completion.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/model/net_pairs.h"
#include "app/model/tester_setup.h"
#include "app/testers/net_pair_nodes.h"
#include "app/testers/tester_list.h"
#include "app/testers/tester_selection.h"
#include "app/testers/tree_completion.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/family.h"
#include "boardlib/devices/power.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/import_context.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/one_board_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using qsb::qviSides;
constexpr int32_t kUntouched = 7;

class TreeCompletionTest : public OneBoardTest {
 protected:
  void SetUp() override {
    OneBoardTest::SetUp();
    qdr::ResetImportContext();
    TesterEntry tester;
    tester.TesterName = "T";
    tester.TesterKey = "TK|";
    tester.ProbePermAmp = 500;
    tester.Jobs.push_back({});
    TesterTrack().gTesters = {tester};
    Plan(0);
    Program().window.designViewMode = 1;
  }
  void TearDown() override {
    qdr::ResetImportContext();
    OneBoardTest::TearDown();
  }
  void Plan(int preset) {
    JobEntry& plan = TesterTrack().gTesters[0].Jobs[0];
    gsResetJobCriteria(preset, plan.TesterList, plan.CBDefList, plan.ProbesList);
    gsSelectTesterAndJob(0, 0);
  }
  void Bind(const std::shared_ptr<qsb::Product>& p, const std::shared_ptr<qsb::CircuitBoard>& b) {
    CurrentSession().SetCurrentProduct(p);
    my = CurrentMyFixture().MyCircuitBoards().Add(b->Key());
    probes = b->Fixtures()->Add("MFK|", "MFK|");
    b->Fixtures()->SetCurrent(probes);
    my->InitializeCB(b, "MFK|");
  }
  const platform::TreeNode* Add(const std::string& parent, const std::string& key, const std::string& tag,
                                const std::string& text = "node") {
    return tree.Add(parent, platform::TreeRelation::Child,
                    {.key = key, .text = text, .tag = tag, .color = kUntouched});
  }
  int32_t ColorOf(const std::string& key) const { return tree.Find(key)->Color(); }
  int32_t Status(int32_t s) const { return Program().flags.completionColors[static_cast<size_t>(s)]; }

  platform::TreeView tree;
  std::shared_ptr<clsMyCircuitBoard> my;
  std::shared_ptr<qsb::Fixture> probes;
};

TEST_F(TreeCompletionTest, NodeKindsOfTheTrees) {
  Bind(product, board);
  const std::string cb = "CB|" + board->Key() + "|";
  auto r1 = board->Parts()->Add("R1");
  auto sig = board->Nets()->Add("SIG");
  sig->psSetSide(qviSides::qvBottom);
  sig->SetNoConnect(false);  // a net without pins would count as no-connect
  auto vcc = board->Nets()->Add("VCC");
  vcc->psSetSide(qviSides::qvBottom);
  vcc->PowerSupplyDef("VCC", "5", "1", "");
  vcc->Power()->SetID(17);
  auto dev = product->Devices().Add("CAP_X", "CAP_X");
  dev->SetDeviceType("CAP");
  dev->PinAdd("1", qsb::qviPinFunction::qvPFAnalog);
  dev->PinAdd("2", qsb::qviPinFunction::qvPFAnalog);

  // A part node before any board node takes its board from its own key.
  const std::string r1Key = "BRDDEF|" + cb + "PART|" + std::to_string(r1->ID()) + "|";
  Add("", r1Key, "PART|", "R1");
  const std::string t = "TSTK|" + cb;  // the tester tree's nodes of the board
  Add("", t, "TSTK|");
  Add(t, t + "NCLS|", "NCLS|");
  Add(t + "NCLS|", t + "NCLS|NCFXD|", "NCFXD|");
  Add(t + "NCLS|", t + "NCLS|NCGND|", "NCGND|");
  Add(t, t + "FMS|", "FMS|");
  Add(t, cb + "PWRSUPS|", "PWRSUPS|");
  const std::string supply = cb + "PWRSUP|NT|" + std::to_string(vcc->ID()) + "|";
  Add(cb + "PWRSUPS|", supply, "PWRSUP|", "VCC");
  for (const char* letter : {"V", "C", "R", "I", "X"})
    Add(supply, supply + letter, std::string("PWRSUP|") + letter);
  Add("", cb, "CB|");
  const std::string sigKey = cb + "NT|" + std::to_string(sig->ID()) + "|";
  Add(cb, sigKey, "NT|", "SIG");
  Add(sigKey, sigKey + "TPXS|", "TPXS|");
  Add(cb, cb + "NT|999|", "NT|", "GONE");  // no such net: keeps its colour
  Add(cb, cb + "PB|PART|NOSUCH|", "PART|", "NOSUCH");  // its key fails to read: skipped
  Add(cb, cb + "AN|", "AN|");
  Add(cb, cb + "BO|", "BO|");
  Add(cb, cb + "DV|CAP_X|", "DV|", "CAP_X");
  Add(cb, cb + "DVS|", "DVS|");
  Add(cb, cb + "DVT|", "DVT|", "CAP");
  Add(cb, cb + "OTHER|", "OTHER|");

  Program().window.tvProject[2] = std::shared_ptr<platform::TreeView>(&tree, [](platform::TreeView*) {});
  gsUpdateProjectCompletion();
  Program().window.tvProject[2].reset();

  EXPECT_EQ(ColorOf(r1Key), Status(0));  // no device under the in-circuit plan
  EXPECT_EQ(ColorOf(t + "NCLS|NCFXD|"), Status(2));             // the supply made VCC a fixed net
  EXPECT_EQ(ColorOf(t + "NCLS|NCGND|"), Status(0));
  EXPECT_EQ(ColorOf(t + "NCLS|"), Status(0));  // fixed complete, so the parent shows the ground status
  EXPECT_EQ(ColorOf(t + "FMS|"), Status(0));   // no families, required by the in-circuit plan
  EXPECT_EQ(ColorOf(supply + "V"), Status(2));
  EXPECT_EQ(ColorOf(supply + "C"), Status(2));
  EXPECT_EQ(ColorOf(supply + "R"), Status(0));  // no reference net
  EXPECT_EQ(ColorOf(supply + "I"), Status(0));  // supply number 17
  EXPECT_EQ(ColorOf(supply + "X"), kUntouched);
  EXPECT_EQ(ColorOf(supply), Status(0));
  EXPECT_EQ(ColorOf(cb + "PWRSUPS|"), Status(0));
  EXPECT_EQ(ColorOf(sigKey), Status(0));
  EXPECT_EQ(ColorOf(cb + "NT|999|"), kUntouched);
  EXPECT_EQ(ColorOf(cb + "PB|PART|NOSUCH|"), kUntouched);
  EXPECT_EQ(ColorOf(cb + "AN|"), Status(0));
  EXPECT_EQ(ColorOf(cb + "BO|"), Status(0));
  EXPECT_EQ(ColorOf(cb + "DV|CAP_X|"), Status(0));  // recomputed by the update: no value
  EXPECT_EQ(gfGetDeviceCompletion(dev.get()), 0);
  EXPECT_EQ(ColorOf(cb + "DVS|"), Status(0));
  EXPECT_EQ(ColorOf(cb + "DVT|"), Status(0));
  EXPECT_EQ(ColorOf(cb + "OTHER|"), kUntouched);

  // The flying probe plan: supplies, ground and families are not required; a net outside the
  // probe placement view is don't care, its test points node still shows it incomplete.
  Plan(1);
  Program().window.designViewMode = 2;
  gsColorTreeNodesByCompletion(tree);
  const int32_t dontCare = Program().flags.completionColors[1];
  EXPECT_EQ(ColorOf(t + "FMS|"), dontCare);
  EXPECT_EQ(ColorOf(supply + "R"), dontCare);
  EXPECT_EQ(ColorOf(supply + "I"), Status(0));  // never excused
  EXPECT_EQ(ColorOf(supply), Status(1));
  EXPECT_EQ(ColorOf(sigKey), Status(1));
  EXPECT_EQ(ColorOf(sigKey + "TPXS|"), Status(0));
  EXPECT_EQ(ColorOf(r1Key), Status(1));

  // A ground net, families and a reference net complete what they govern.
  auto gnd = board->Nets()->Add("GND");
  gnd->SetClass(qsb::qviGCNetClass::qvNCGround);
  vcc->Power()->SetNetReference("GND");
  vcc->Power()->SetID(3);
  product->Families().Add(std::make_shared<qsb::Family>(), "CMOS");
  Plan(0);
  gsColorTreeNodesByCompletion(tree);
  EXPECT_EQ(ColorOf(t + "NCLS|NCGND|"), Status(2));
  EXPECT_EQ(ColorOf(t + "NCLS|"), Status(2));
  EXPECT_EQ(ColorOf(t + "FMS|"), Status(2));
  EXPECT_EQ(ColorOf(supply), Status(2));
  EXPECT_EQ(ColorOf(supply + "I"), Status(2));
}

TEST_F(TreeCompletionTest, NetPairNodesByTheirNetsNotTheirText) {
  Bind(product, board);
  const std::string cb = "CB|" + board->Key() + "|";
  auto a = board->Nets()->Add("A,1");
  auto b = board->Nets()->Add("B");
  auto c = board->Nets()->Add("1, B");  // the text "A,1, B" would split into other nets
  ASSERT_TRUE(gsAddNetPairTest(*board, "A,1", "B", "2WIRE", 2, false));
  Add("", cb, "CB|");
  Add(cb, cb + "N2NPP|1|", "N2NPP|1", "A,1, B");
  gsKeepNetPairNodeNets(tree, cb + "N2NPP|1|", a->ID(), b->ID());
  Add(cb, cb + "NPA|1|", "NPA|", "A,1:B");
  gsKeepNetPairNodeNets(tree, cb + "NPA|1|", a->ID(), b->ID());
  gsColorTreeNodesByCompletion(tree);
  EXPECT_EQ(ColorOf(cb + "N2NPP|1|"), Status(0));  // two probes asked on each net, none placed
  EXPECT_EQ(ColorOf(cb + "NPA|1|"), Status(0));
  for (int i = 0; i < 2; ++i) {
    probes->TPAddWithNet(10 + i, "A" + std::to_string(i), 0, 0, qviSides::qvBottom, 0.035f, a->ID());
    probes->TPAddWithNet(20 + i, "B" + std::to_string(i), 0, 0, qviSides::qvBottom, 0.035f, b->ID());
  }
  gsColorTreeNodesByCompletion(tree);
  EXPECT_EQ(ColorOf(cb + "N2NPP|1|"), Status(2));
  EXPECT_EQ(ColorOf(cb + "NPA|1|"), Status(2));
  EXPECT_FALSE(c->IsProbed(qviSides::qvAny));
}

TEST_F(TreeCompletionTest, VideoBoardNetsAgainstTheirProbes) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  quorvex::test::TempFolder folder("qx_tree_completion");
  const auto video = quorvex::test::ImportSharedGenCad("video.cad", folder.Path());
  ASSERT_TRUE(video.read);
  auto b = video.Board();
  ASSERT_TRUE(b);
  Bind(video.product, b);
  const std::string cb = "CB|" + b->Key() + "|";
  Add("", cb, "CB|");
  std::set<int32_t> probed;
  int32_t n = 0;
  for (const auto& net : *b->Nets()) {
    Add(cb, cb + "NT|" + std::to_string(net->ID()) + "|", "NT|", net->Name());
    if (n++ % 2 == 1) {
      probes->TPAddWithNet(n, "P" + std::to_string(n), 0, 0, qviSides::qvBottom, 0.035f, net->ID());
      probed.insert(net->ID());
    }
  }
  ASSERT_GT(probed.size(), 10u);
  gsColorTreeNodesByCompletion(tree);
  // Under the in-circuit plan (top probing allowed, one probe per net, no current or ground
  // rule): a net is incomplete exactly when it has no probe or no side it can be reached from.
  std::set<std::string> expected, coloured;
  for (const auto& net : *b->Nets()) {
    const auto side = net->Side();
    const bool reachable = side == qviSides::qvTop || side == qviSides::qvBottom || side == qviSides::qvBoth;
    if (!probed.count(net->ID()) || !reachable) expected.insert(net->Name());
    if (ColorOf(cb + "NT|" + std::to_string(net->ID()) + "|") == Status(0)) coloured.insert(net->Name());
  }
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(coloured, expected);
}

}  // namespace
}  // namespace qx::test
