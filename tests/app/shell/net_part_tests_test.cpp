// Access type and boundary-scan type names.
#include <gtest/gtest.h>

#include "app/shell/net_part_tests.h"
#include "app/shell/program_state.h"
#include "boardlib/core/library_state.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/services.h"

namespace qx {
namespace {

TEST(NetPartTests, AccessAndBScanTypeNames) {
  EXPECT_EQ(gfGetAccessTypeName(0), "Accessible");
  EXPECT_EQ(gfGetAccessTypeName(5), "Unreliable");
  EXPECT_EQ(gfGetAccessTypeName(7), "Extra");
  EXPECT_EQ(gfGetAccessTypeName(8), "");
  EXPECT_EQ(gfGetAccessTypeName(-1), "");
  const struct {
    int32_t coverage, netClass;
    const char* name;
  } cases[] = {{0, 6, "TAP Port"}, {0, 1, "None"}, {2, 4, "None"}, {2, 3, "None"}, {7, 1, ""},
               {1, 1, "Out Only"}, {5, 1, "Out Only"}, {2, 1, "Interconnect"}, {3, 6, "Bidir"}, {4, 1, "In Only"}};
  for (const auto& c : cases) EXPECT_EQ(gfGetBScanTypeName(c.coverage, c.netClass), c.name) << c.coverage << "/" << c.netClass;
}

class NetTestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qsb::ResetLibraryState();
    platform::ResetServices();
    ResetProgramState();
    system = qsb::System::Create();
    product = system->Products().Add("P", "P1|");
    board = product->CircuitBoards().Add("Main");
    Program().tables.currentTesterKey = "T1";
  }
  void TearDown() override {
    ResetProgramState();
    qsb::ResetLibraryState();
  }
  std::shared_ptr<qsb::System> system;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
};

TEST_F(NetTestsTest, NetTestOfTheCurrentTesterAndItsFlags) {
  auto net = board->Nets()->Add("VCC", 1);
  auto test = gfGetOrAddNetTest(net.get());
  ASSERT_TRUE(test);
  EXPECT_EQ(test->Key(), "T1");
  EXPECT_EQ(gfGetOrAddNetTest(net.get()), test);
  EXPECT_EQ(net->Tests().Count(), 1);
  EXPECT_FALSE(gfGetOrAddNetTest(nullptr));

  const struct {
    int16_t flag;
    const char* set;
    const char* cleared;
  } flags[] = {{1, "No Probe", "Probe"}, {2, "No Access", "Accessible"}, {3, "No Manual", "Manual"},
               {4, "Critical", "Non-Critical"}, {5, "Dual Stage", "Single Stage"}};
  for (const auto& f : flags) {
    EXPECT_EQ(gfToggleNetTestFlag(net.get(), f.flag, false), f.set);
    EXPECT_EQ(gfToggleNetTestFlag(net.get(), f.flag, true), f.cleared);
  }
  EXPECT_TRUE(gfToggleNetTestFlag(net.get(), 1, false) == "No Probe" && test->NoProbe());
  auto other = board->Nets()->Add("GND", 2);
  EXPECT_EQ(gfToggleNetTestFlag(other.get(), 9, false), "");
  EXPECT_EQ(other->Tests().Count(), 1);  // made all the same
  EXPECT_EQ(gfToggleNetTestFlag(nullptr, 1, false), "");

  EXPECT_EQ(gfGetNetProbesCaption(net.get()), "Probes (0)");
  test->SetMinProbeCount(3);
  EXPECT_EQ(gfGetNetMinProbeCount(net.get()), 3);
  EXPECT_EQ(gfGetNetProbesCaption(net.get()), "Probes (0 of 3)");
  Program().tables.currentTesterKey = "T2";
  EXPECT_EQ(gfGetNetMinProbeCount(net.get()), 0);
}

TEST_F(NetTestsTest, CountsAndCaption) {
  auto a = board->Nets()->Add("A", 1);
  auto b = board->Nets()->Add("B", 2);
  auto c = board->Nets()->Add("C", 3);
  a->SetNoConnect(true);
  b->SetClass(qsb::qviGCNetClass::qvNCInternalNoConnect);
  b->SetNoConnect(true);
  c->SetNoConnect(false);
  c->SetCoverage(qsb::qviCoverage::qvCComplete);
  int32_t trueNC = 5;
  EXPECT_EQ(gfCountNoConnectNets(board.get(), trueNC), 2);
  EXPECT_EQ(trueNC, 6);
  EXPECT_EQ(gfCountNoConnectNets(nullptr, trueNC), 0);
  EXPECT_EQ(gfCountBScanNets(board.get()), 1);
  EXPECT_EQ(gfCountHiddenOnlyNets(board.get()), 0);
  c->SetStatus(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly, true);
  EXPECT_EQ(gfCountHiddenOnlyNets(board.get()), 1);
  EXPECT_EQ(gfCountProbedNets(board.get()), 0);
  bool internalOnly = false;
  EXPECT_EQ(gfCountNoConnectNetsOnSide(*board, 4, 0, internalOnly), 2);
  EXPECT_EQ(gfCountNoConnectNetsOnSide(*board, 4, -1, internalOnly), 2);
  EXPECT_EQ(gfCountNoConnectNetsOnSide(*board, 4, 1, internalOnly), 0);
  internalOnly = true;
  EXPECT_EQ(gfCountNoConnectNetsOnSide(*board, 3, 0, internalOnly), 1);
  EXPECT_EQ(gfGetNetCountsCaption(true, true, true, board.get()), "Inc NC: 2, Inc BS: 1, Inc Hidden: 1");
  EXPECT_EQ(gfGetNetCountsCaption(false, false, false, nullptr), "Exc NC: 0, Exc BS: 0, Exc Hidden: 0");
}

}  // namespace
}  // namespace qx
