// The board's net count tables and the net collection's count filters, as tables of cases.
#include <gtest/gtest.h>

#include "app/model/net_counts.h"

#include <string>

#include "app/model/probe_size_tally.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

class NetCounting : public ProbeModelTest {
 protected:
  // Three top probes on BOTHNET and one bottom probe on TOPNET (under its top pad).
  void PlaceProbes() {
    auto set = board->Fixtures()->Add("MFK|", "MFK|");
    set->TPAddWithNet(1, "A", 3, 1, qsb::qviSides::qvTop, 0.05f, nets[2]->ID());
    set->TPAddWithNet(2, "B", 3, 2, qsb::qviSides::qvTop, 0.05f, nets[2]->ID());
    set->TPAddWithNet(3, "C", 3.1f, 1, qsb::qviSides::qvTop, 0.05f, nets[2]->ID());
    set->TPAddWithNet(4, "D", 1, 1, qsb::qviSides::qvBottom, 0.05f, nets[0]->ID());
  }
};

TEST_F(NetCounting, NetTypeCountsBySideAndNoConnect) {
  MakeBoard();
  auto b = Load();
  struct Case {
    int32_t side, connect;
    bool exclusive;
    int32_t expected;
  } cases[] = {{1, 0, false, 3}, {1, 1, false, 1}, {1, 0, true, 1},  {1, 1, true, 1},
               {2, 0, false, 3}, {2, 0, true, 1},  {3, 0, false, 2}, {3, 0, true, 0},
               {4, 0, false, 4}, {4, 1, false, 2}, {4, 2, false, 6}};
  for (const auto& c : cases)
    EXPECT_EQ(b->NetsCount(c.side, c.connect, 0, c.exclusive), c.expected)
        << "side " << c.side << " connect " << c.connect << " exclusive " << c.exclusive;
  // A side outside the table: the look-up fails, the board's count properties answer 0.
  EXPECT_THROW(gfGetCountBySide(b->pfNetTypeCounts(), 5, 0, false), platform::Error);
  for (int32_t side : {0, 5, -1}) {
    EXPECT_EQ(b->NetsCount(side, 0, 0, false), 0) << side;
    EXPECT_EQ(b->ProbesCount(side, 2, 0, false), 0) << side;
    EXPECT_EQ(b->NetsWithProbesCount(side, 2, 0, false), 0) << side;
    EXPECT_EQ(b->NetsWithoutProbesCount(side, 2, 0, false), 0) << side;
  }

  // A boundary-scan-covered net counts only with the option that includes them.
  nets[0]->SetCoverage(qsb::qviCoverage::qvCPartial);
  b->CountNetTypes();
  EXPECT_EQ(b->NetsCount(4, 0, 0, false), 3);
  Program().flags.probeOptions[3] = true;
  b->CountNetTypes();
  EXPECT_EQ(b->NetsCount(4, 0, 0, false), 4);
}

TEST_F(NetCounting, ProbeCountTablesByOptionsAndProbes) {
  // W nets without probes, P nets with probes, N probes.
  struct Check {
    char table;
    int32_t side, connect;
    bool exclusive;
    int32_t expected;
  };
  struct Case {
    const char* name;
    bool includeNoConnect, countTopOnly, probes;
    std::vector<Check> checks;
  } cases[] = {
      {"no options, no probes",
       false,
       false,
       false,
       {{'W', 1, 0, false, 2},
        {'W', 1, 0, true, 0},
        {'W', 2, 0, false, 3},
        {'W', 2, 0, true, 1},
        {'W', 3, 0, false, 2},
        {'W', 4, 0, false, 4},
        {'W', 4, 1, false, 0},
        {'P', 4, 2, false, 0},
        {'N', 4, 2, false, 0}}},
      {"top-only nets without probes counted",
       false,
       true,
       false,
       {{'W', 1, 0, false, 3}, {'W', 1, 0, true, 1}, {'W', 4, 0, false, 4}}},
      {"no-connect nets included",
       true,
       false,
       false,
       {{'W', 4, 1, false, 2}, {'W', 4, 2, false, 6}, {'W', 1, 1, false, 0}, {'W', 4, 1, true, 0}}},
      {"no-connect and top-only", true, true, false, {{'W', 1, 1, false, 1}, {'W', 1, 1, true, 1}}},
      {"probes on a both-sides net and on the far side of a top net",
       false,
       false,
       true,
       {{'P', 1, 0, false, 1},
        {'N', 1, 0, false, 3},
        {'P', 4, 0, false, 2},
        {'N', 4, 0, false, 4},
        {'W', 1, 0, false, 2},
        {'W', 1, 0, true, 1},
        {'W', 3, 0, false, 1},
        {'W', 4, 0, false, 2},
        {'P', 3, 0, false, 0},
        {'N', 3, 2, false, 0},
        {'P', 2, 0, false, 0},
        {'W', 2, 0, false, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (board && boards.Item(board->Key())) boards.Remove(board->Key());
    TearDown();
    SetUp();
    Program().flags.probeOptions[0] = c.includeNoConnect;
    Program().flags.probeOptions[2] = c.countTopOnly;
    MakeBoard();
    if (c.probes) PlaceProbes();
    auto b = Load();
    for (const auto& k : c.checks) {
      const int32_t got = k.table == 'W'   ? b->NetsWithoutProbesCount(k.side, k.connect, 0, k.exclusive)
                          : k.table == 'P' ? b->NetsWithProbesCount(k.side, k.connect, 0, k.exclusive)
                                           : b->ProbesCount(k.side, k.connect, 0, k.exclusive);
      EXPECT_EQ(got, k.expected) << k.table << " side " << k.side << " connect " << k.connect << " exclusive "
                                 << k.exclusive;
    }
  }
}

// The probe count tables, each side asked once per net, against the tables made by asking the
// count on any side and then each side of the net's (the way they were counted before), as probes
// are added on both sides and deleted, with the set emptied, with no current set, per option.
TEST_F(NetCounting, ProbeTablesAskingEachSideOnceMatchAskingAnySideToo) {
  MakeBoard();
  auto b = Load();
  auto set = b->movCBTestPoints;  // the main set, made current by the load
  ASSERT_TRUE(set);
  ASSERT_EQ(board->Fixtures()->Current(), set);
  const auto askingAnySide = [&](NetCountTable& with, NetCountTable& count, NetCountTable& without) {
    with = count = without = NetCountTable{};
    for (const auto& net : *b->colNets()) {
      if (!net->IncludeNetInProbeCounts()) continue;
      const int32_t n = net->ProbeCount(4), side = net->Side();
      const bool nc = net->NoConnect();
      if (n < 1) {
        if (side == 1 && Program().flags.probeOptions[2]) net->psAddNetToCounts(without, 1, 1);
        if (side == 2) net->psAddNetToCounts(without, 2, 1);
        if (side == 3)
          for (int32_t e = 1; e <= 3; ++e) net->psAddNetToCounts(without, e, 1);
        ++(nc ? without[4].NoConnect : without[4].Connected);
        continue;
      }
      for (int32_t s : {1, 2}) {
        if (side != s && side != 3) continue;
        const int32_t m = net->ProbeCount(s);
        if (m >= 1) {
          net->psAddNetToCounts(with, s, 1);
          net->psAddNetToCounts(count, s, m);
        } else if (side != 3) {
          net->psAddNetToCounts(without, s, 1);
        }
      }
      ++(nc ? with[4].NoConnect : with[4].Connected);
      (nc ? count[4].NoConnect : count[4].Connected) += n;
    }
  };
  const auto same = [](const NetCountTable& a, const NetCountTable& e) {
    for (size_t i = 1; i < a.size(); ++i)
      if (a[i].Connected != e[i].Connected || a[i].NoConnect != e[i].NoConnect ||
          a[i].ConnectedOneSide != e[i].ConnectedOneSide || a[i].NoConnectOneSide != e[i].NoConnectOneSide)
        return false;
    return true;
  };
  int32_t probed = 0, withSome = 0;
  const auto expectSame = [&](const std::string& stage) {
    for (bool topOnly : {false, true})
      for (bool noConnect : {false, true}) {
        Program().flags.probeOptions[2] = topOnly;
        Program().flags.probeOptions[0] = noConnect;
        NetCountTable with, count, without, oldWith, oldCount, oldWithout;
        NetCountsBySide bySide;  // the same pass answers every CountNets the tree's count nodes ask
        b->colNets()->psCountNetProbes(with, count, without, &bySide);
        askingAnySide(oldWith, oldCount, oldWithout);
        const std::string where = stage + (topOnly ? ", top-only counted" : "") + (noConnect ? ", with NC" : "");
        for (int32_t side = 1; side <= 4; ++side)
          for (bool exclusive : {false, true})
            for (int32_t filter = -1; filter <= 2; ++filter)
              EXPECT_EQ(bySide.Count(side, exclusive, filter), b->colNets()->CountNets(side, exclusive, filter))
                  << where << ": side " << side << (exclusive ? " alone" : "") << ", filter " << filter;
        for (auto [side, filter] : {std::pair{0, 0}, {5, 0}, {4, -2}, {4, 3}})
          EXPECT_EQ(bySide.Count(side, false, filter), -1) << "not held: side " << side << ", filter " << filter;
        EXPECT_TRUE(same(with, oldWith)) << where;
        EXPECT_TRUE(same(count, oldCount)) << where;
        EXPECT_TRUE(same(without, oldWithout)) << where;
        withSome += oldWith[4].Connected + oldWith[4].NoConnect;
      }
  };
  expectSame("no probes");
  // Probes on every net on both sides, some nets twice, also on the side a net has no pad on.
  for (size_t round = 0; round < 3; ++round)
    for (size_t i = 0; i < nets.size(); ++i) {
      if ((i + round) % 3 == 0) continue;
      const auto side = (i + round) % 2 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom;
      ++probed;
      set->TPAddWithNet(probed, "P" + std::to_string(probed), static_cast<float>(i), static_cast<float>(round),
                        side, 0.05f, nets[i]->ID());
      expectSame("after adding probe " + std::to_string(probed));
    }
  EXPECT_GT(withSome, 0);
  while (set->TPCount() > 0) {
    set->TPDelete(set->TPCount() > 2 ? 2 : 1);
    expectSame("after a delete, " + std::to_string(set->TPCount()) + " left");
  }
  set->TPAddWithNet(1, "Q", 3, 1, qsb::qviSides::qvTop, 0.05f, nets[2]->ID());
  board->Fixtures()->SetCurrent(board->Fixtures()->Add("EMPTY|", "EMPTY|"));
  expectSame("an empty current set");
  board->Fixtures()->SetCurrent(nullptr);
  expectSame("no current set");
}

TEST_F(NetCounting, CountNetsAndNoConnectFilters) {
  Program().flags.probeOptions[0] = true;
  MakeBoard();
  nets[4]->SetClass(qsb::qviGCNetClass::qvNCInternalNoConnect);
  PlaceProbes();
  auto b = Load();
  const auto& n = *b->colNets();
  struct Case {
    int32_t side;
    bool exclusive;
    int32_t probes, expected;
  } nets_[] = {{4, false, 0, 6}, {1, true, -1, 2}, {1, false, 1, 1}, {2, false, -1, 3},
               {4, false, 1, 2}, {4, false, 3, 1}, {3, true, 0, 2}};
  for (const auto& c : nets_)
    EXPECT_EQ(n.CountNets(c.side, c.exclusive, c.probes), c.expected)
        << "side " << c.side << " exclusive " << c.exclusive << " probes " << c.probes;
  struct NC {
    int32_t side, probes;
    bool internal;
    int32_t expected;
  } nc[] = {{4, 0, false, 2}, {1, 0, false, 1}, {4, -1, false, 2}, {4, 1, false, 0}, {4, 0, true, 1}};
  for (const auto& c : nc)
    EXPECT_EQ(n.CountNoConnect(c.side, c.probes, c.internal), c.expected)
        << "side " << c.side << " probes " << c.probes << " internal " << c.internal;
  auto set = b->movCBTestPoints;
  for (int32_t i = 1; i <= set->TPCount(); ++i) set->SetTPFamily(i, i == 1 ? 3 : 2);
  // By family and side: the board's count, and the counts on BOTHNET (A of family 3, B and C of
  // family 2, all on top) and TOPNET (D of family 2 on the bottom), one by one and by the tally.
  struct Size {
    int16_t family;
    int32_t side, expected, onBothNet, onTopNet;
  } sizes[] = {{3, 4, 1, 1, 0}, {2, 4, 3, 2, 1}, {2, 2, 1, 0, 1}, {2, 1, 2, 2, 0},
               {1, 4, 0, 0, 0}, {2, 3, 0, 0, 0}, {3, 2, 0, 0, 0}};
  auto bothNet = n.GetMyNetFromNet(nets[2].get());
  auto topNet = n.GetMyNetFromNet(nets[0].get());
  ASSERT_TRUE(bothNet && topNet);
  const ProbeSizeCounts allSizes(n, 5);  // every family and side in one pass, as the report asks
  for (const auto& c : sizes) {
    SCOPED_TRACE("family " + std::to_string(c.family) + " side " + std::to_string(c.side));
    EXPECT_EQ(n.CountProbeSize(c.family, c.side), c.expected);
    EXPECT_EQ(allSizes.Count(c.family, c.side), c.expected);
    EXPECT_EQ(bothNet->CountProbeSize(c.family, c.side), c.onBothNet);
    EXPECT_EQ(topNet->CountProbeSize(c.family, c.side), c.onTopNet);
    ProbeSizeTally tally(c.family, c.side);
    EXPECT_EQ(tally.Count(*bothNet), c.onBothNet);
    EXPECT_EQ(tally.Count(*topNet), c.onTopNet);
  }
  EXPECT_EQ(n.CountNets(4, false, 0), 6);
  EXPECT_TRUE(n.NetHasProbe(nets[0]->ID()));
  EXPECT_FALSE(n.NetHasProbe(nets[1]->ID()));

  Program().flags.probeOptions[0] = false;
  EXPECT_EQ(n.CountNets(4, false, 0), 4);
  // Nets that reach only parts that are not shown count only with the option for them.
  u1->SetVisible(false);
  Program().flags.probeOptions[4] = false;
  b->LoadArrays(false);
  EXPECT_EQ(n.CountNets(4, false, 0), 0);
}

TEST_F(NetCounting, NetsWithoutDrill) {
  MakeBoard();
  auto b = Load();
  // No pad has a hole: every connected net of the side counts.
  EXPECT_EQ(b->colNets()->CountNetsWithoutDrill(1), 3);  // TOPNET, BOTHNET, ONEEACH
  EXPECT_EQ(b->colNets()->CountNetsWithoutDrill(3), 4);
  Program().flags.probeOptions[0] = true;
  EXPECT_EQ(b->colNets()->CountNetsWithoutDrill(1), 4);
}

}  // namespace
}  // namespace qx::test
