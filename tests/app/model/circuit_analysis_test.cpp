// Parallel-part groups, connected nets, boundary-scan coverage, series parts, net pairs and their
// tests, shorts stepping, GP relays and the supply nodes of a board.
#include <functional>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/model/bscan_coverage.h"
#include "app/probes/completion.h"
#include "app/model/mod_nets.h"
#include "app/model/net_name_lists.h"
#include "app/model/net_pairs.h"
#include "app/base/fixture_lookups.h"
#include "app/base/tree_helpers.h"
#include "app/model/connected_nets.h"
#include "app/testers/parallel_parts.h"
#include "app/testers/net_pair_nodes.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/power.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/text_file.h"
#include "platform/ui/desktop.h"
#include "platform/core/error.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using Texts = std::vector<std::string>;

class CircuitAnalysis : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    product = std::make_shared<qsb::Product>();
    board = product->CircuitBoards().Add("B");
    for (int i = 1; i <= 8; ++i) nets.push_back(board->Nets()->Add("N" + std::to_string(i)));
    tree.Add("", platform::TreeRelation::Child, {.key = "L|", .text = "List"});
  }
  int32_t Id(int n) { return nets[static_cast<size_t>(n - 1)]->ID(); }
  // A part with one pin per listed net (pins named "1", "2", ...).
  std::shared_ptr<qsb::Part> Part(const std::string& name, const std::string& type, std::vector<int> onNets) {
    auto p = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
    for (size_t i = 0; i < onNets.size(); ++i)
      p->PinAdd1(std::to_string(i + 1), static_cast<float>(i), 0, qsb::qviSides::qvTop,
                 onNets[i] ? Id(onNets[i]) : 0, {}, {});
    p->SetPartType(type);
    return p;
  }
  // A pack whose elements join the part pins given in pairs ("RA" joins pins 1 and 2, ...).
  std::shared_ptr<qsb::Part> Pack(const std::string& name, std::vector<int> onNets,
                                  std::vector<std::pair<int, int>> elements) {
    auto p = Part(name, "RPCK", onNets);
    auto device = product->Devices().Add(name + "DEV");
    auto circuit = std::make_shared<qsb::Circuit>();
    char letter = 'A';
    for (const auto& [a, b] : elements) {
      const std::string en = std::string("R") + letter++;
      auto e = circuit->Element(en, "RES", "100");
      e->PinDef("A", "");
      e->PinDef("B", "");
      circuit->Node(std::to_string(a), "EXT")->ConnectDef(en, "A", "ELEMENT");
      circuit->Node(std::to_string(b), "EXT")->ConnectDef(en, "B", "ELEMENT");
    }
    device->SetCircuit(circuit);
    p->SetDevice(device);
    return p;
  }
  std::shared_ptr<clsMyCircuitBoard> Bind() {
    auto b = boards.Add(board->Key());
    b->InitializeCB(board, "Fixture");
    b->LoadArrays(false);
    return b;
  }
  Texts Children(const std::string& key = "L|") {
    Texts texts;
    for (const auto* c : tree.Find(key)->Children()) texts.push_back(c->Text());
    return texts;
  }
  platform::TreeView tree;
};

// ---------------------------------------------------------------- parallel parts

TEST_F(CircuitAnalysis, ParallelGroupsOfTwoTerminalPartsAndPackElements) {
  auto r1 = Part("R1", "RES", {7, 3});
  auto r2 = Part("R2", "RES", {3, 7});
  auto f1 = Part("F1", "FUSE", {1, 2});
  auto tp = Part("TP1", "RES", {4});
  auto rn = Pack("RN1", {4, 5, 5, 6}, {{1, 2}, {3, 4}});
  auto bare = Part("RN2", "RPCK", {1, 2, 3});  // no device: nothing
  auto b = Bind();

  auto& groups = b->ParallelPartsCollection();
  auto g = b->GetParallelParts(Id(7), Id(3));
  ASSERT_TRUE(g);
  EXPECT_EQ(g->Key(), std::to_string(Id(3)) + "|" + std::to_string(Id(7)));
  EXPECT_EQ(g->Key(), "3|7");
  EXPECT_EQ(g->PartsCount(), 2);
  EXPECT_EQ(g->NetID(1), 3);
  EXPECT_EQ(g->Pin(1, 1), "2");  // R1's pin on the lower net first
  EXPECT_EQ(g->Pin(2, 1), "1");
  EXPECT_TRUE(b->PartIsParallel(r1->ID()));
  EXPECT_TRUE(b->PartIsParallel(r2->ID()));
  EXPECT_EQ(b->ParallelPartsCount(), 1);
  EXPECT_FALSE(b->PartIsParallel(f1->ID()));
  EXPECT_EQ(b->ParallelPartCollectionKey(f1->ID()), "1|2");
  EXPECT_EQ(b->ParallelPartCollectionKey(tp->ID()), "");
  EXPECT_EQ(b->ParallelPartCollectionKey(bare->ID()), "");
  EXPECT_EQ(b->ParallelPartCollectionKey(rn->ID()), "5|6");  // the last group it joined
  auto g45 = b->GetParallelParts(5, 4);
  ASSERT_TRUE(g45);
  EXPECT_TRUE(g45->PartInternalElementIsParallel(rn->ID(), "RA"));
  EXPECT_FALSE(g45->PartInternalElementIsParallel(rn->ID(), "RB"));
  EXPECT_TRUE(b->PartInternalElementIsParallel(rn->ID(), "RB"));
  EXPECT_EQ(groups.Count(), 4);
  EXPECT_EQ(b->ParallelParts(0), "");
  EXPECT_EQ(b->ParallelParts(1), "");
  EXPECT_FALSE(b->PartIsParallel(1000000));
  std::vector<std::string> list;
  b->psListParallelGroups(list);
  EXPECT_EQ(list, (Texts{"", "3|7|" + std::to_string(r1->ID()) + "|" + std::to_string(r2->ID())}));

  // A rebuild starts afresh: the pack's element pairs are not added twice.
  b->BuildParallelPartsCollection();
  b->BuildParallelPartsCollection();
  platform::MemoryTextWriter out;
  b->GetParallelParts(4, 5)->ExpandParallelParts(nullptr, nullptr, true, &out);
  EXPECT_EQ(out.Text(), "  Impedance: ()\r\n  RN1:RA (1 - 2)\r\n");
  EXPECT_EQ(b->ParallelPartsCollection().Count(), 4);

  // Released with the references and rebuilt on the next query after binding again.
  ASSERT_TRUE(b->ClearAllReferences());
  b->InitializeCB(board, "Fixture");
  EXPECT_TRUE(b->PartIsParallel(r1->ID()));
  EXPECT_EQ(b->GetParallelParts(3, 7)->PartsCount(), 2);
}

// The collection is built whenever it holds no group: parts that come after a build that found
// no candidate pair are taken at the next use.
TEST_F(CircuitAnalysis, AnEmptyGroupCollectionIsBuiltAgainAtTheNextUse) {
  Part("C1", "CAP", {1});  // one pin: never a candidate
  auto b = Bind();
  EXPECT_EQ(b->ParallelPartsCollection().Count(), 0);
  EXPECT_EQ(b->ParallelPartsCount(), 0);
  Part("R1", "RES", {1, 2});
  Part("R2", "RES", {2, 1});
  EXPECT_EQ(b->ParallelPartsCollection().Count(), 1);
  EXPECT_EQ(b->ParallelPartsCount(), 1);
  ASSERT_TRUE(b->GetParallelParts(2, 1));
  EXPECT_EQ(b->GetParallelParts(2, 1)->PartsCount(), 2);
}

TEST_F(CircuitAnalysis, DescriptionOfTwoResistorsInParallel) {
  auto r1 = Part("R1", "RES", {1, 2});
  r1->SetValue("1000");
  auto r2 = Part("R2", "RES", {2, 1});
  r2->SetValue("1000");
  auto c1 = Part("C1", "CAP", {1, 2});
  c1->SetValue("2n");
  auto b = Bind();
  auto g = b->GetParallelParts(1, 2);
  ASSERT_TRUE(g);
  std::string rText = "stale", lText = "stale", cText = "stale", names, rParts, cParts, iParts;
  gfDescribeParallelParts(*board, *g, rText, lText, cText, names, rParts, cParts, iParts, false);
  EXPECT_EQ(rText, "500");
  EXPECT_EQ(lText, "");
  EXPECT_EQ(names, "R1, R2, C1");
  EXPECT_EQ(rParts, "R1|R2");
  EXPECT_EQ(cParts, "C1");
  EXPECT_FLOAT_EQ(static_cast<float>(std::stod(cText)), 2e-9f);
  r2->SetValue("2000");
  names = "X";
  gfDescribeParallelParts(*board, *g, rText, lText, cText, names, rParts, cParts, iParts, true);
  EXPECT_EQ(rParts, "R2");  // only the largest of its kind
  EXPECT_EQ(names, "X, R1, R2, C1");
}

TEST_F(CircuitAnalysis, GroupImpedanceAndLowImpedancePairs) {
  auto r1 = Part("R1", "RES", {1, 2});
  r1->SetValue("100");
  auto r2 = Part("R2", "RES", {2, 1});
  r2->SetValue("100");
  auto c1 = Part("C1", "CAP", {3, 4});
  c1->SetValue("1n");
  auto b = Bind();
  auto g = b->GetParallelParts(1, 2);
  float r = 0, c = 0, l = 0;
  std::string rn, ln, cn;
  g->Impedance(r, c, l, rn, ln, cn, false);
  EXPECT_FLOAT_EQ(r, 50.0f);
  EXPECT_EQ(rn, "R1|R2");
  EXPECT_EQ(g->RLC(), "(R:50)");
  EXPECT_TRUE(b->NetsAreLoImpedance(2, 1));
  EXPECT_FALSE(b->NetsAreLoImpedance(3, 4));  // capacitance only
  EXPECT_FALSE(b->NetsAreLoImpedance(5, 6));  // no group
  Program().flags.gMaxShortRes = 49.0f;
  EXPECT_FALSE(b->NetsAreLoImpedance(1, 2));
}

// Values that cannot be combined raise the run-time error of the fault; RLC and LoImpedance pass it
// on, the per-board low-impedance question takes it as "not low". Pin of a bad entry or side is a
// subscript error.
TEST_F(CircuitAnalysis, GroupValuesThatCannotBeCombinedRaise) {
  const struct {
    const char* kind;
    const char* first;
    const char* second;
    int32_t error;
  } kCases[] = {
      {"RES", "1e30", "1e30", platform::err::kOverflow},  // the product passes the single range
      {"IND", "2e20", "3e20", platform::err::kOverflow},
      {"CAP", "3e38", "3e38", platform::err::kOverflow},  // capacitances add
  };
  int pair = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.first + " " + c.second);
    const int n1 = 2 * pair + 1, n2 = 2 * pair + 2;
    Part(std::string(c.kind) + "A" + std::to_string(pair), c.kind, {n1, n2})->SetValue(c.first);
    Part(std::string(c.kind) + "B" + std::to_string(pair), c.kind, {n1, n2})->SetValue(c.second);
    ++pair;
  }
  auto b = Bind();
  pair = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.first + " " + c.second);
    const int n1 = 2 * pair + 1, n2 = 2 * pair + 2;
    ++pair;
    auto g = b->GetParallelParts(Id(n1), Id(n2));
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->PartsCount(), 2);
    float r = 0, cap = 0, l = 0;
    std::string rn, ln, cn;
    auto raised = [&](const std::function<void()>& call) {
      try {
        call();
      } catch (const platform::Error& e) {
        return e.Number();
      }
      return 0;
    };
    EXPECT_EQ(raised([&] { g->Impedance(r, cap, l, rn, ln, cn, false); }), c.error);
    EXPECT_EQ(raised([&] { (void)g->RLC(); }), c.error);
    EXPECT_EQ(raised([&] { (void)g->LoImpedance(); }), c.error);
    EXPECT_FALSE(b->NetsAreLoImpedance(Id(n1), Id(n2)));
  }
  auto g = b->GetParallelParts(Id(1), Id(2));
  EXPECT_EQ(g->Pin(1, 1), "1");
  EXPECT_EQ(g->Pin(2, 2), "2");
  for (const auto& [index, side] : {std::pair{0, 1}, std::pair{3, 1}, std::pair{1, 0}, std::pair{1, 3}}) {
    try {
      (void)g->Pin(index, side);
      ADD_FAILURE() << "Pin(" << index << ", " << side << ") raised nothing";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), platform::err::kSubscriptOutOfRange);
    }
  }
}

// ---------------------------------------------------------------- connected nets

TEST_F(CircuitAnalysis, ConnectedNetsConfirmedFromBothSides) {
  auto ra = Part("RA", "RES", {1, 2});  // N1 - N2 alone
  Part("RP1", "RES", {3, 4});           // N3 - N4 twice: no entries
  Part("RP2", "RES", {4, 3});
  auto r1 = Part("R1", "RES", {5, 6});  // N6 - N5 by R1 (first), N6 - N7 by R2
  auto r2 = Part("R2", "RES", {6, 7});
  auto self = Part("RS", "RES", {8, 8});  // both pins on N8
  auto b = Bind();
  auto& c = b->ConnectedNetsCollection();
  auto entry = [&](int n) { return c.Item(std::string_view(nets[static_cast<size_t>(n - 1)]->Key())); };
  ASSERT_TRUE(entry(1) && entry(2));
  EXPECT_EQ(entry(1)->ConnectedTo(), nets[1]);
  EXPECT_EQ(entry(1)->Pin(), 1);
  EXPECT_EQ(entry(2)->Pin(), 2);
  EXPECT_EQ(entry(2)->SeriesPart(), ra);
  EXPECT_FALSE(entry(3) || entry(4));
  // Pruning: N7's entry (R2, N6) and N6's (R1, N5) go; N5's then finds no partner and stays.
  EXPECT_FALSE(entry(6) || entry(7));
  ASSERT_TRUE(entry(5));
  EXPECT_EQ(entry(5)->SeriesPart(), r1);
  ASSERT_TRUE(entry(8));
  EXPECT_EQ(entry(8)->ConnectedTo(), nets[7]);
  EXPECT_EQ(entry(8)->SeriesPart(), self);
  EXPECT_TRUE(b->BuiltConnectedNets);
  EXPECT_EQ(&b->ConnectedNetsCollection(), &c);  // not rebuilt
  (void)r2;

  // Released with the references: the flag stays, the next request gets a new, empty
  // collection, also once the object is bound again.
  ASSERT_TRUE(b->ClearAllReferences());
  EXPECT_TRUE(b->BuiltConnectedNets);
  b->InitializeCB(board, "Fixture");
  EXPECT_EQ(b->ConnectedNetsCollection().Count(), 0);
  EXPECT_TRUE(b->BuiltConnectedNets);
}

TEST_F(CircuitAnalysis, PackElementsAreSeriesConnectionsWithTheirPinsAndBothPinNamesInTheList) {
  auto rn = Pack("RN1", {1, 2, 3, 4}, {{1, 2}, {3, 4}});
  auto r9 = Part("R9", "RES", {5, 6});
  auto c9 = Part("C9", "CAP", {7, 8});
  auto b = Bind();
  auto& c = b->ConnectedNetsCollection();
  auto e3 = c.Item(std::string_view(nets[2]->Key()));
  ASSERT_TRUE(e3);
  EXPECT_EQ(e3->Pin(), 3);
  ASSERT_TRUE(e3->SeriesCircuitElement());
  EXPECT_EQ(e3->SeriesCircuitElement()->Name(), "RB");

  // Series list: each part once, elements by their pin, the exact part type.
  b->ExpandSeriesParts(tree, *tree.Find("L|"), "", false, nullptr);
  // The pack's two series elements give two element nodes (each element's two ends listed once),
  // told apart by the pin in the key.
  EXPECT_EQ(Children(), (Texts{"RN1:RA (1 - 2)", "RN1:RB (3 - 4)", "R9", "C9"}));
  const std::string rnKey = gfBuildPartKey("L|", rn->Key());
  EXPECT_TRUE(tree.Find(rnKey + "|1|0"));
  EXPECT_TRUE(tree.Find(rnKey + "|3|0"));
  b->ExpandSeriesParts(tree, *tree.Find("L|"), "", false, nullptr);
  EXPECT_EQ(Children().size(), 4u);  // nothing new
  platform::MemoryTextWriter out;
  b->ExpandSeriesParts(tree, *tree.Find("L|"), "CAP", true, &out);
  EXPECT_EQ(out.Text(), "  C9\r\n");
  out = platform::MemoryTextWriter();
  b->ExpandSeriesParts(tree, *tree.Find("L|"), "Cap", true, &out);
  EXPECT_EQ(out.Text(), "");
  (void)rn;
  (void)r9;
  (void)c9;
}

// ---------------------------------------------------------------- boundary-scan coverage

TEST_F(CircuitAnalysis, CoverageOfOnePinTable) {
  // Rows: pin type; columns: the net's coverage before (4, 5, 3, 0, 1).
  const int32_t expected[4][5] = {{4, 2, 2, 4, 4}, {2, 5, 2, 5, 5}, {2, 2, 2, 3, 3}, {2, 5, 2, 5, 5}};
  const int32_t before[5] = {4, 5, 3, 0, 1};
  for (int32_t type = 1; type <= 4; ++type)
    for (int32_t i = 0; i < 5; ++i) {
      EXPECT_EQ(gfPinCoverage(type, before[i]), expected[type - 1][i]) << type << " on " << before[i];
      EXPECT_EQ(gfPinCoverage(type, 2), 2);
    }
  // Two pins in either order.
  for (int32_t a = 0; a <= 10; ++a)
    for (int32_t b = 0; b <= 10; ++b)
      EXPECT_EQ(gfPinCoverage(a, gfPinCoverage(b, 0)), gfPinCoverage(b, gfPinCoverage(a, 0)))
          << a << "," << b;
  qsb::Net& net = *nets[0];
  gsAddPinToNetCoverage(5, net);
  EXPECT_EQ(net.Class(), qsb::qviGCNetClass::qvNCTapPort);
  EXPECT_EQ(net.Coverage(), qsb::qviCoverage::qvCNone);
  gsAddPinToNetCoverage(2, net);
  gsAddPinToNetCoverage(1, net);
  EXPECT_EQ(net.Coverage(), qsb::qviCoverage::qvCComplete);
  EXPECT_TRUE(net.Scanned());
}

TEST_F(CircuitAnalysis, CoverageAcrossASeriesPartTable) {
  // Rows: the other net's type (3, 1, 2, 4, other); columns: this net's type (1, 2, 3, 4, other).
  const int32_t rows[5] = {3, 1, 2, 4, 0};
  const int32_t cols[5] = {1, 2, 3, 4, 0};
  const int32_t expected[5][5] = {
      {2, 2, 2, 2, 3}, {4, 2, 2, 2, 4}, {2, 5, 2, 5, 5}, {2, 5, 2, 5, 5}, {0, 0, 0, 0, 0}};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      EXPECT_EQ(gfSeriesCoverage(rows[r], cols[c]), expected[r][c]) << rows[r] << "/" << cols[c];
  for (int32_t other : {5, 6, 10}) EXPECT_EQ(gfSeriesCoverage(3, other), 3);
}

TEST_F(CircuitAnalysis, BoardCoverageCountsPinsOnceAndFollowsSeriesParts) {
  auto u1 = Part("U1", "LOGIC", {1, 2, 3, 4});
  u1->SetPinBoundaryScanType(1, qsb::qviBoundaryScanType::qvBSTInOut);
  u1->SetPinBoundaryScanType(2, qsb::qviBoundaryScanType::qvBSTTCK);
  u1->SetPinBoundaryScanType(3, qsb::qviBoundaryScanType::qvBSTIn);
  u1->SetPinBoundaryScanType(4, qsb::qviBoundaryScanType::qvBSTOut);
  for (const char* key : {"T1", "T2"}) {  // two boundary-scan tests
    auto t = std::make_shared<qsb::PartTest>();
    t->SetTestType(qsb::qviPartTestType::qvPTTBoundaryScan);
    u1->Tests().Add(t, key);
  }
  auto r3 = Part("R3", "RES", {3, 5});  // N3 (In) - N5 (Out of U2) through one resistor
  auto u2 = Part("U2", "LOGIC", {5, 6, 7});
  u2->SetPinBoundaryScanType(1, qsb::qviBoundaryScanType::qvBSTOut);
  auto t = std::make_shared<qsb::PartTest>();
  t->SetTestType(qsb::qviPartTestType::qvPTTBoundaryScan);
  u2->Tests().Add(t, "T1");
  auto r4 = Part("R4", "RES", {4, 8});  // N4 (Out) - N8 without boundary scan
  nets[0]->SetScanned(true);            // left over from an earlier run
  nets[0]->SetCoverage(qsb::qviCoverage::qvCComplete);
  auto b = Bind();
  auto& c = b->ConnectedNetsCollection();
  gsComputeBScanNetCoverage(board.get(), &c);
  EXPECT_EQ(nets[0]->Coverage(), qsb::qviCoverage::qvCBiDir);  // one bidirectional pin, counted once
  EXPECT_FALSE(nets[0]->Scanned());
  EXPECT_EQ(nets[1]->Class(), qsb::qviGCNetClass::qvNCTapPort);
  EXPECT_EQ(nets[2]->Coverage(), qsb::qviCoverage::qvCComplete);
  EXPECT_EQ(nets[4]->Coverage(), qsb::qviCoverage::qvCComplete);
  EXPECT_TRUE(nets[2]->Scanned() && nets[4]->Scanned());
  EXPECT_TRUE(c.Item(std::string_view(nets[2]->Key()))->PartIsSeriesBScan());
  EXPECT_TRUE(c.Item(std::string_view(nets[4]->Key()))->PartIsSeriesBScan());
  EXPECT_EQ(nets[3]->Coverage(), qsb::qviCoverage::qvCNone);  // last row of the table
  EXPECT_EQ(nets[7]->Coverage(), qsb::qviCoverage::qvCNone);
  // The boundary-scan series list takes the marked part only.
  b->ExpandBScanSeriesParts(tree, *tree.Find("L|"), "RES", "", false, nullptr);
  EXPECT_EQ(Children(), (Texts{"R3"}));
  // Without a collection the series step is left out.
  gsComputeBScanNetCoverage(board.get(), nullptr);
  EXPECT_EQ(nets[2]->Coverage(), qsb::qviCoverage::qvCInOnly);
  EXPECT_FALSE(nets[2]->Scanned());
  (void)r3;
  (void)r4;
}

TEST_F(CircuitAnalysis, SeriesCoverageTakesTheLastScanPinMetOnEachNet) {
  using BST = qsb::qviBoundaryScanType;
  // U3's pins are met before U4's. N1: In then TCK; N3: In then a pin without a cell; N5: TCK then
  // In. Each is joined by one resistor to a net driven by an output of U5.
  auto scanPart = [&](const std::string& name, std::vector<int> onNets, std::vector<BST> types) {
    auto p = Part(name, "LOGIC", onNets);
    for (size_t i = 0; i < types.size(); ++i) p->SetPinBoundaryScanType(static_cast<int32_t>(i + 1), types[i]);
    auto t = std::make_shared<qsb::PartTest>();
    t->SetTestType(qsb::qviPartTestType::qvPTTBoundaryScan);
    p->Tests().Add(t, "T1");
  };
  scanPart("U3", {1, 3, 5}, {BST::qvBSTIn, BST::qvBSTIn, BST::qvBSTTCK});
  scanPart("U4", {1, 3, 5}, {BST::qvBSTTCK, BST::qvBSTNone, BST::qvBSTIn});
  scanPart("U5", {2, 4, 6}, {BST::qvBSTOut, BST::qvBSTOut, BST::qvBSTOut});
  Part("R1", "RES", {1, 2});
  Part("R2", "RES", {3, 4});
  Part("R3", "RES", {5, 6});
  auto b = Bind();
  auto& c = b->ConnectedNetsCollection();
  gsComputeBScanNetCoverage(board.get(), &c);
  struct Case {
    int net, partner;
    int32_t lastType;
    qsb::qviCoverage coverage;
    bool series;
  };
  const Case cases[] = {
      {1, 2, 5, qsb::qviCoverage::qvCNone, false},      // TCK met last: the pair is judged "other"
      {3, 4, 0, qsb::qviCoverage::qvCNone, false},      // so is a pin without a cell
      {5, 6, 1, qsb::qviCoverage::qvCComplete, true},  // In met last: In against Out
  };
  for (const auto& k : cases) {
    auto entry = c.Item(std::string_view(nets[k.net - 1]->Key()));
    ASSERT_TRUE(entry) << k.net;
    EXPECT_EQ(entry->PinBoundaryScanType(), k.lastType) << k.net;
    EXPECT_EQ(nets[k.net - 1]->Coverage(), k.coverage) << k.net;
    EXPECT_EQ(nets[k.partner - 1]->Coverage(), k.coverage) << k.partner;
    EXPECT_EQ(entry->PartIsSeriesBScan(), k.series) << k.net;
  }
}

TEST_F(CircuitAnalysis, CompleteCoverageOfTwoDifferentSeriesPartsLeavesTheirMarks) {
  auto r1 = Part("R1", "RES", {1, 2});
  auto r2 = Part("R2", "RES", {3, 4});
  clsConnectedNets a, b;
  a.SetConnectedTo(nets[1]);
  a.SetSeriesPart(r1);
  b.SetConnectedTo(nets[3]);
  b.SetSeriesPart(r2);
  for (bool mark : {true, false}) {
    a.ResetScan();
    b.ResetScan();
    a.SetPinBoundaryScanType(1);
    b.SetPinBoundaryScanType(2);
    a.SetPartIsSeriesBScan(mark);
    b.SetPartIsSeriesBScan(mark);
    nets[1]->SetCoverage(qsb::qviCoverage::qvCNone);
    gsSetSeriesPartCoverage(a, b);
    EXPECT_EQ(nets[1]->Coverage(), qsb::qviCoverage::qvCComplete);
    EXPECT_EQ(nets[3]->Coverage(), qsb::qviCoverage::qvCComplete);
    EXPECT_EQ(a.PartIsSeriesBScan(), mark);
    EXPECT_EQ(b.PartIsSeriesBScan(), mark);
  }
  // Below complete the marks are cleared whatever the parts.
  b.SetPinBoundaryScanType(0);
  nets[1]->SetCoverage(qsb::qviCoverage::qvCNone);
  a.SetPartIsSeriesBScan(true);
  gsSetSeriesPartCoverage(a, b);
  EXPECT_FALSE(a.PartIsSeriesBScan());
  EXPECT_EQ(nets[1]->Coverage(), qsb::qviCoverage::qvCNone);
}

// ---------------------------------------------------------------- net pairs and pair tests

TEST_F(CircuitAnalysis, NetPairsPrintedListedAndGivenTests) {
  auto r1 = Part("R1", "RES", {1, 2});
  r1->SetValue("100");
  auto r2 = Part("R2", "RES", {2, 1});
  r2->SetValue("1K");
  Part("R3", "RES", {3, 4});
  auto rn = Pack("RN1", {5, 6, 5, 6}, {{1, 2}, {3, 4}});
  Part("R5", "RES", {6, 5});
  auto b = Bind();
  platform::MemoryTextWriter out;
  b->PrintNetPairs(0, out);
  EXPECT_EQ(out.Text(),
            "N1:N2\r\n  Impedance: (R:90.909)\r\n  R1\r\n  R2\r\n"
            "N5:N6\r\n  Impedance: ()\r\n  RN1:RA (1 - 2)\r\n  RN1:RB (3 - 4)\r\n  R5\r\n");

  tree.Add("", platform::TreeRelation::Child, {.key = "CB|B|PPRS|", .text = "Parallel"});
  b->ListNetPairs(tree, *tree.Find("CB|B|PPRS|"));
  EXPECT_EQ(Children("CB|B|PPRS|"), (Texts{"N1, N2", "N5, N6"}));
  b->ListNetPairs(tree, *tree.Find("L|"));  // neither kind of list
  EXPECT_TRUE(Children().empty());

  // A group node's pair test: made from the node with the group's parts text.
  const auto* node = tree.Find("CB|B|PPRS|")->Children()[0];
  b->AddNetPairFromPPNode(*node);
  auto test = gfGetNetTest(nets[0].get(), "NPA|2");
  ASSERT_TRUE(test);
  EXPECT_EQ(test->Tag(), "1|2|" + std::to_string(r1->ID()) + "|" + std::to_string(r2->ID()));
  EXPECT_EQ(test->Reference().RefNet1(), "N2");
  EXPECT_EQ(test->Connect(), "2WIRE");
  EXPECT_EQ(test->Wiring(), "TWISTED");
  b->ExpandParallelPartsNode(tree, *node);
  EXPECT_EQ(Children(node->Key()), (Texts{"Impedance: (R:90.909)", "R1", "R2"}));
  (void)rn;
}

TEST_F(CircuitAnalysis, AddNetPairTwiceReversedAndMissing) {
  auto b = Bind();
  b->AddNetPair("N1", "N2", "");
  EXPECT_TRUE(messages->Shown().empty());
  b->AddNetPair("N1", "N2", "");
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "The net pair 'N1:N2' already exists!");
  b->AddNetPair("N2", "N1", "");
  EXPECT_EQ(messages->Shown().size(), 1u);
  EXPECT_TRUE(gfGetNetTest(nets[1].get(), "NPA|1"));
  b->AddNetPair("N1", "NX", "");
  EXPECT_EQ(messages->Last().text, "Can't find net 'NX'!");
  b->AddNetPair("NX", "N1", "");
  EXPECT_EQ(messages->Last().text, "Can't find net 'NX'!");

  // Listed under the pair tests node; the relay test is not.
  auto relay = std::make_shared<qsb::NetTest>();
  relay->SetKey("GPR|");
  relay->SetTestType("GPRELAY");
  relay->Reference().SetRefNet1("N3");
  nets[0]->Tests().Add(relay, "GPR|");
  b->ExpandNetTestPairs(tree, *tree.Find("L|"));
  EXPECT_EQ(Children(), (Texts{"N1:N2", "N2:N1"}));
  const auto* pair = tree.Find("L|")->Children()[0];
  b->ExpandNetPair(tree, *pair);
  EXPECT_EQ(Children(pair->Key()),
            (Texts{"Impedance", "Wiring: TWISTED", "Connect: 2WIRE", "N1 (NC)", "N2 (NC)"}));
}

// Two nets paired with one partner hold the same pair-test key; the tester branch's pair tests
// node lists both pairs, and each pair node shows its own test and nets.
TEST_F(CircuitAnalysis, TwoNetsPairedWithOnePartnerAreBothListed) {
  auto b = Bind();
  b->AddNetPair("N1", "N5", "");
  b->AddNetPair("N3", "N5", "");
  EXPECT_TRUE(messages->Shown().empty());
  nets[2]->Tests().Item(std::string_view("NPA|5"))->SetWiring("COAX");
  const auto* pairs =
      tree.Add("", platform::TreeRelation::Child, {.key = "CB|B|NPAS|", .text = "Net Pair Tests", .tag = "NPAS|"});
  b->ExpandTester(tree, *pairs);
  ASSERT_EQ(Children("CB|B|NPAS|"), (Texts{"N1:N5", "N3:N5"}));
  struct Case {
    size_t index;
    Texts rows;
  };
  const Case cases[] = {{0, {"Impedance", "Wiring: TWISTED", "Connect: 2WIRE", "N1 (NC)", "N5 (NC)"}},
                        {1, {"Impedance", "Wiring: COAX", "Connect: 2WIRE", "N3 (NC)", "N5 (NC)"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const auto* pair = tree.Find("CB|B|NPAS|")->Children()[c.index];
    EXPECT_EQ(pair->Tag(), "NPA|");
    const std::string key = pair->Key();
    b->ExpandTester(tree, *pair);
    EXPECT_EQ(Children(key), c.rows);
  }
}

// Clearing the pair tests of the groups removes each net's own pair test, whichever net it names,
// and a lone net's test too.
TEST_F(CircuitAnalysis, ClearingGroupPairTestsRemovesEachNetsOwnTest) {
  Program().tables.currentTesterKey = "T|";
  Part("R1", "RES", {1, 2});
  Part("R2", "RES", {1, 2});
  auto b = Bind();
  ASSERT_TRUE(gsAddNetPairTest(*board, "N1", "N5", "2WIRE", 1, false));  // N1's test names N5
  ASSERT_TRUE(gsAddNetPairTest(*board, "N2", "N6", "4WIRE", 2, false));  // N2's test names N6
  std::shared_ptr<qsb::NetTest> t1, t2;
  EXPECT_TRUE(gfGetNetPairTests(nets[0].get(), nets[1].get(), t1, t2));
  ASSERT_TRUE(t1 && t2);
  EXPECT_EQ(t1->Key(), "T|NPA|1");
  EXPECT_EQ(t2->Reference().RefNet1(), "N6");
  EXPECT_EQ(b->ClearNetTestsFromNetPairs(0), 1);
  EXPECT_FALSE(gfGetNPANetTest(nets[0].get()));
  EXPECT_FALSE(gfGetNPANetTest(nets[1].get()));
  EXPECT_TRUE(gfGetNPANetTest(nets[4].get()));  // the partners keep theirs
  // A lone net: its own pair test is removed and the result says so.
  EXPECT_TRUE(gfRemoveNetPairTests(nets[4].get(), nullptr));
  EXPECT_FALSE(gfGetNPANetTest(nets[4].get()));
  EXPECT_FALSE(gfRemoveNetPairTests(nets[4].get(), nullptr));
  EXPECT_TRUE(gfRemoveNetPairTests(nullptr, nets[5].get()) == false);
  EXPECT_FALSE(gfGetNPANetTest(nets[5].get()));
  // The board's form, keyed with the partner's ID, is still found through the partner.
  b->AddNetPair("N3", "N4", "");
  EXPECT_TRUE(gfRemoveNetPairTests(nets[2].get(), nets[3].get()));
  EXPECT_FALSE(gfGetNetPairTest(nets[2].get(), nets[3].get()));
}

TEST_F(CircuitAnalysis, PairTestsOfGroupsUnderEitherKeyForm) {
  Program().tables.currentTesterKey = "T|";
  Part("R1", "RES", {1, 2});
  Part("R2", "RES", {1, 2});
  Part("R3", "RES", {3, 4});
  Part("R4", "RES", {3, 4});
  auto b = Bind();
  // N1 holds an older pair test of the board's form: it is found, and given the wiring.
  b->AddNetPair("N1", "N2", "");
  EXPECT_EQ(b->AddNetTestToNetPairs(0, 2), 2);
  auto t1 = gfGetNetPairTest(nets[0].get(), nets[1].get());
  ASSERT_TRUE(t1);
  EXPECT_EQ(t1->Key(), "NPA|2");
  EXPECT_EQ(gfGetNetPairTestText(t1.get()), "4WIRE, 4 Probes");
  auto t2 = gfGetNetTest(nets[1].get(), "T|NPA|2");
  ASSERT_TRUE(t2);
  EXPECT_EQ(t2->Reference().RefNet1(), "N1");
  EXPECT_EQ(gfGetNetPairTestText(nullptr), "No Test");
  std::shared_ptr<qsb::NetTest> a, c;
  EXPECT_TRUE(gfGetNetPairTests(nets[2].get(), nets[3].get(), a, c));
  EXPECT_EQ(a->Key(), "T|NPA|3");
  EXPECT_TRUE(messages->Shown().empty());
  // The pair's status: N1's four probes are missing; a second net that is not found counts as
  // satisfied; a first net that is not found, or a text of one net, gives 0.
  const struct {
    const char* pair;
    int32_t status;
  } pairs[] = {{"N1, N2", 0}, {"N1, NX", 2}, {"NX, N1", 0}, {"N1", 0}};
  for (const auto& c : pairs) EXPECT_EQ(gfGetNetPairCompletion(c.pair, *board), c.status) << c.pair;

  // N3's own-ID test names N4: a pair of N3 and N5 is refused and said.
  EXPECT_FALSE(gsAddNetPairTest(*board, "N3", "N5", "2WIRE", 1, true));
  EXPECT_EQ(messages->Last().text, "Net 'N3' already has a net pair test with 'N4'!");
  EXPECT_FALSE(gfGetNetTest(nets[4].get(), "T|NPA|5"));
  EXPECT_EQ(gfGetNetTest(nets[2].get(), "T|NPA|3")->Reference().RefNet1(), "N4");
  // Silently for a missing net.
  messages->ClearShown();
  EXPECT_FALSE(gsAddNetPairTest(*board, "NX", "N1", "2WIRE", 1, false));
  EXPECT_TRUE(messages->Shown().empty());

  EXPECT_EQ(b->ClearNetTestsFromNetPairs(0), 2);
  EXPECT_FALSE(gfGetNetPairTest(nets[0].get(), nets[1].get()));
  EXPECT_FALSE(gfGetNetPairTest(nets[3].get(), nets[2].get()));
  EXPECT_EQ(b->AddNetTestToNetPairs(2, 0), 0);  // no such list
  std::string connect = "x";
  int32_t wires = 7;
  gsGetWireModeKey(9, connect, wires);
  EXPECT_EQ(connect, "x");
  EXPECT_EQ(wires, 7);
}

// ---------------------------------------------------------------- shorts

TEST_F(CircuitAnalysis, ShortsSteppedTopThenBottomRestartedForANewPairAndBeepWhenNone) {
  auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  auto bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.01f, 0.01f, 0, 0);
  auto pad = [&](qsb::Layer& layer, float x, float y, int net) {
    layer.pfAddPad(x, y, round, Id(net), 0, 0, 0, "", "", 0, 0);
  };
  pad(*top, 1, 1, 1);  // two shorts on the top, one on the bottom
  pad(*top, 1, 1.005f, 2);
  pad(*top, 2, 1, 1);
  pad(*top, 2, 1.005f, 2);
  pad(*bottom, 5, 5, 1);
  pad(*bottom, 5, 5.005f, 2);
  const NetPairRecord pair{board.get(), Id(1), Id(2), 0.01f};
  std::vector<std::string> steps;
  auto step = [&](const NetPairRecord& p) {
    gsShowNetPair(p);
    const auto& f = Program().flags;
    steps.push_back(std::to_string(static_cast<int>(MainView().Side())) + ":" +
                    std::to_string(f.shortTopPosition - 1) + "/" + std::to_string(f.shortBottomPosition - 1));
  };
  for (int i = 0; i < 4; ++i) step(pair);
  // Side shown, then the short shown on the top / bottom (-1: that side not stepping).
  EXPECT_EQ(steps, (Texts{"1:1/-1", "1:2/-1", "2:-1/1", "1:1/-1"}));
  EXPECT_EQ(top->ShortsDraw(), qsb::qviShortsDrawStyle::qvSDStandard);
  EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1), nets[0]);
  EXPECT_FALSE(board->Nets()->CurrentNetPadsOnly());
  const auto beeps = platform::CurrentDesktop().Beeps();
  gsShowNetPair({board.get(), Id(1), Id(3), 0.01f});  // no shorts: a beep, nothing shown
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 1);
  steps.clear();
  step(pair);  // the pair again: from the start
  EXPECT_EQ(steps, (Texts{"1:1/-1"}));
}

// ---------------------------------------------------------------- relays and supply nodes

TEST_F(CircuitAnalysis, RelaysPowerGroundAndBypassNodes) {
  auto c1 = Part("C1", "CAP", {2, 1});
  auto c2 = Part("C2", "CAP", {1, 2});
  nets[0]->SetName("VCC");
  nets[1]->SetName("GND");
  auto b = Bind();
  // Relays.
  auto relay = std::make_shared<qsb::NetTest>();
  relay->SetKey("GPR|");
  relay->SetTestType("GPRELAY");
  relay->Reference().SetRefNet1("N3");
  nets[4]->Tests().Add(relay, "GPR|");
  nets[5]->Tests().Add(std::make_shared<qsb::NetTest>(), "OTHER|");
  b->ExpandGPRelays(tree, *tree.Find("L|"));
  EXPECT_EQ(Children(), (Texts{"N5:GP Relay"}));
  const auto* relayNode = tree.Find("L|")->Children()[0];
  b->ExpandGPRelay(tree, *relayNode);
  EXPECT_EQ(Children(relayNode->Key()), (Texts{"Ref Net: N3"}));
  relay->SetTestType("OTHER");
  b->ExpandGPRelay(tree, *relayNode);
  EXPECT_EQ(Children(relayNode->Key()), (Texts{"None"}));

  // Power to ground: one pair node, not doubled on a second expansion.
  tree.Add("", platform::TreeRelation::Child, {.key = "P|", .text = "Bypass"});
  b->ExpandPowerToGroundNets(tree, *tree.Find("P|"));
  b->ExpandPowerToGroundNets(tree, *tree.Find("P|"));
  EXPECT_EQ(Children("P|"), (Texts{"VCC-GND"}));
  const auto* p2g = tree.Find("P|")->Children()[0];
  EXPECT_EQ(p2g->Tag(), "PwrToGnd|");
  b->ExpandByPassParts(tree, *p2g, 2);
  EXPECT_EQ(Children(p2g->Key()), (Texts{"Impedance: ()", "C1", "C2"}));
  // Net IDs in the key in either order find the same group (keys naming the board, as the
  // project tree's do, so that each list has part nodes of its own).
  const std::string q = "CB|" + board->Key() + "|Q||P2G|2|1", r3 = "CB|" + board->Key() + "|R||P2G|3|4";
  tree.Add("", platform::TreeRelation::Child, {.key = q, .text = "GND-VCC"});
  b->ExpandByPassParts(tree, *tree.Find(q), 2);
  EXPECT_EQ(Children(q), (Texts{"Impedance: ()", "C1", "C2"}));
  tree.Add("", platform::TreeRelation::Child, {.key = r3, .text = "N3-N4"});
  b->ExpandByPassParts(tree, *tree.Find(r3), 2);
  EXPECT_TRUE(Children(r3).empty());

  // Power nets: a placeholder without supplies, a net node with one.
  b->ExpandPowerNets(tree, *tree.Find("L|"));
  EXPECT_EQ(Children(), (Texts{"None"}));
  nets[0]->PowerSupplyDef("VCC", "5", "1", "");
  b->ExpandPowerNets(tree, *tree.Find("L|"));
  EXPECT_EQ(Children(), (Texts{"VCC (NC)"}));

  // Net array nodes.
  std::vector<NetListEntry> list(3);
  bool found = false;
  b->psAddNetArrayNodes(list, tree, *tree.Find("L|"), found);
  EXPECT_FALSE(found);
  EXPECT_EQ(tree.Find("L|")->Text(), "List: 0");
  list[1].NetID = Id(3);
  b->psAddNetArrayNodes(list, tree, *tree.Find("L|"), found);
  EXPECT_TRUE(found);
  EXPECT_EQ(tree.Find("L|")->Text(), "List: 1");
  (void)c1;
  (void)c2;
}

}  // namespace
}  // namespace qx::test
