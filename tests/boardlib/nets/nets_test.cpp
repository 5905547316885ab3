// The nets collection: IDs on add, look-ups by name, alias and number, the tables by net ID,
// pin counts, labels, the pin list, name order and the highlight slots.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/nets/nets.h"
#include "boardlib/nets/nets_state.h"
#include "boardlib/parts/parts.h"
#include "platform/core/error.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/boardlib/model_change_log.h"

namespace qsb {
namespace {

class NetsTest : public test::LibraryTest {
 protected:
  std::shared_ptr<Part> AddPart(const std::string& name, std::initializer_list<int32_t> pinNets) {
    auto part = board.Parts()->Add(name, qviSides::qvTop);
    int32_t i = 0;
    for (int32_t net : pinNets) {
      ++i;
      part->PinAdd1(std::to_string(i), static_cast<float>(i), 0, qviSides::qvTop, net,
                    qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
    }
    return part;
  }
  CircuitBoard board;
  Nets& nets = *board.Nets();
};

TEST_F(NetsTest, AddGivesIDsAndDoublesAsGetOrAdd) {
  auto gnd = nets.Add("GND");
  EXPECT_EQ(gnd->ID(), 1);
  EXPECT_EQ(gnd->Key(), "GND");
  EXPECT_EQ(gnd->CircuitBoard(), &board);
  EXPECT_EQ(nets.Add("gnd"), gnd);     // keys ignore case
  EXPECT_EQ(nets.pfGetMaxNetID(), 2);  // the refused add used up the ID it took
  EXPECT_EQ(nets.Add("C")->ID(), 3);
  nets.Remove("C");
  EXPECT_EQ(nets.Add("A", 50)->ID(), 50);
  EXPECT_EQ(nets.Add("B")->ID(), 51);
  EXPECT_EQ(nets.Count(), 3);
  EXPECT_EQ(nets.Item(2)->Name(), "A");
  EXPECT_EQ(nets.Item("b")->ID(), 51);
  EXPECT_EQ(nets.Item(9), nullptr);
  EXPECT_THROW(nets.Remove("nope"), platform::Error);
  EXPECT_THROW(nets.Remove(7), platform::Error);
  nets.Remove(1);
  EXPECT_EQ(nets.Count(), 2);
  EXPECT_EQ(nets.pfGetMaxNetID(), 51);
}

TEST_F(NetsTest, LookUpByKeyNameAndAlias) {
  auto gnd = nets.Add("GND");
  auto vcc = nets.Add("VCC");
  vcc->NetAliasAdd("VSS", 1);
  EXPECT_EQ(nets.LookUp("gnd"), gnd);
  EXPECT_EQ(nets.LookUp("vss"), vcc);
  EXPECT_EQ(nets.LookUp("nothing"), nullptr);
  gnd->SetName("AGND");  // the key stays GND: found by its new name only
  EXPECT_EQ(nets.LookUp("GND"), nullptr);
  EXPECT_EQ(nets.LookUp("agnd"), gnd);
  EXPECT_EQ(nets.pfGetNetIDByName("AGND"), gnd->ID());
  EXPECT_EQ(nets.pfGetNetIDByName(""), 0);
  EXPECT_TRUE(board.pfNetsUnsorted());  // a renamed net marks the nets for sorting
}

TEST_F(NetsTest, LookUpFollowsRenamesAliasesAndRemovalsAfterAMiss) {
  auto a = nets.Add("A");
  auto b = nets.Add("B");
  EXPECT_EQ(nets.LookUp("X"), nullptr);  // the name index is built now
  b->SetName("X");
  EXPECT_EQ(nets.LookUp("x"), b);
  a->NetAliasAdd("Y", 1);
  EXPECT_EQ(nets.LookUp("y"), a);
  a->SetNetAlias(1, "Z");
  EXPECT_EQ(nets.LookUp("Y"), nullptr);
  EXPECT_EQ(nets.LookUp("Z"), a);
  b->NetAliasAdd("Z", 1);  // the first net in collection order holding the name wins
  EXPECT_EQ(nets.LookUp("Z"), a);
  nets.Remove("A");
  EXPECT_EQ(nets.LookUp("Z"), b);
  auto c = nets.Add("Q");
  EXPECT_EQ(nets.LookUp("q"), c);
}

TEST_F(NetsTest, LookUpIDThroughTheNameCache) {
  auto a = nets.Add("A");
  auto b = nets.Add("B", 7);
  EXPECT_EQ(nets.LookUpID(1), a);
  EXPECT_EQ(nets.LookUpID(7), b);
  EXPECT_EQ(nets.LookUpID(3), nullptr);
  EXPECT_EQ(nets.LookUpID(70), nullptr);
  auto c = nets.Add("C");  // ID 8, beyond the cache: rebuilt on request
  EXPECT_EQ(nets.LookUpID(8), c);
  // A net read without a name is found by its own ID, and answers for no other.
  auto nameless = std::make_shared<Net>();
  nameless->psSetID(9);
  ASSERT_TRUE(nets.pfAddReadNet(nameless));
  EXPECT_EQ(nets.LookUpID(9), nameless);
  EXPECT_EQ(nets.LookUpID(5), nullptr);
  EXPECT_EQ(nets.LookUpID(-1), nullptr);
  // So is one added without a name.
  auto added = nets.Add("");
  EXPECT_EQ(nets.LookUpID(added->ID()), added);
  EXPECT_EQ(nets.LookUpID(11), nullptr);
}

// Each change of the nets after a look-up by ID, then every ID asked again: the answer is the
// net holding the ID, as a walk of the nets finds it (unique names and IDs; some nets keyed by
// their number, as read from files, some by their name).
TEST_F(NetsTest, LookUpIDAnswersAfterEveryChangeOfTheNets) {
  struct Case {
    const char* change;
    void (*apply)(Nets&);
  };
  const Case cases[] = {
      {"rename a net keyed by its number", [](Nets& n) { n.Item("2")->SetName("RENAMED"); }},
      {"swap two nets' names",
       [](Nets& n) {
         n.Item("2")->SetName("TMP");
         n.Item("3")->SetName("R2");
         n.Item("2")->SetName("R3");
       }},
      {"rename a net keyed by its name", [](Nets& n) { n.Item("A")->SetName("A2"); }},
      {"remove a net, add one of its name", [](Nets& n) {
         n.Remove("A");
         n.Add("A");
       }},
      {"remove a net another holds as an alias", [](Nets& n) {
         n.Item("B")->NetAliasAdd("A", 1);
         n.Remove("A");
       }},
      {"remove by position", [](Nets& n) { n.Remove(1); }},
      {"add a net with an ID below the largest", [](Nets& n) { n.Add("LATE", 5); }},
      {"add a read net with an ID below the largest", [](Nets& n) {
         auto read = std::make_shared<Net>();
         read->psSetID(6);
         read->SetName("READ6");
         ASSERT_TRUE(n.pfAddReadNet(read));
       }},
      {"renumber a net", [](Nets& n) { n.Item("B")->psSetID(8); }},
      {"sort the nets", [](Nets& n) { n.psSortNets(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    CircuitBoard fresh;
    Nets& n = *fresh.Nets();
    n.Add("A", 1);
    for (int32_t id : {2, 3}) {  // keyed by their number, as read from a file
      auto read = std::make_shared<Net>();
      read->psSetID(id);
      read->SetName("R" + std::to_string(id));
      ASSERT_TRUE(n.pfAddReadNet(read));
    }
    n.Add("B", 4);
    n.Add("C", 10);
    for (int32_t id = 0; id <= 12; ++id) n.LookUpID(id);  // the cache built
    c.apply(n);
    for (int32_t id = -1; id <= 12; ++id) {
      std::shared_ptr<Net> held;
      for (const auto& net : n)
        if (net->ID() == id) held = net;
      const auto found = n.LookUpID(id);
      EXPECT_EQ(found.get(), id > 0 ? held.get() : nullptr)
          << "ID " << id << " found " << (found ? found->Name() : "none");
    }
  }
}

TEST_F(NetsTest, ColourAndVisibleTables) {
  auto a = nets.Add("A");
  auto b = nets.Add("B", 4);
  test::ModelChangeLog changes;
  b->SetColor(0xFF00);
  EXPECT_TRUE(nets.pfNetColorsStale());
  EXPECT_TRUE(changes.Heard(ModelChange::Drawing));
  a->SetVisible(false);
  EXPECT_TRUE(NetsState().visibilityChanged);
  nets.psBuildNetColorTable();
  nets.psBuildNetVisibleTable();
  EXPECT_FALSE(nets.pfNetColorsStale());
  std::vector<int32_t> colors;
  std::vector<bool> visible;
  nets.psCopyNetColorTable(colors);
  nets.psCopyNetVisibleTable(visible);
  EXPECT_EQ(colors, (std::vector<int32_t>{0, 0, 0, 0, 0xFF00}));
  EXPECT_EQ(visible, (std::vector<bool>{true, false, false, false, true}));
  nets.ResetNetColors();
  nets.psCopyNetColorTable(colors);
  EXPECT_EQ(b->Color(), 0);
  EXPECT_EQ(colors[4], 0);
  EXPECT_TRUE(nets.pfNetColorsStale());
  // A stray huge ID costs no table sized by it.
  nets.Add("HUGE", 2000000000);
  nets.psBuildNetColorTable();
  nets.psCopyNetColorTable(colors);
  EXPECT_EQ(colors.size(), 5u);
}

TEST_F(NetsTest, PinCountsFromVisiblePartsAndFromTheTable) {
  auto n1 = nets.Add("N1"), n2 = nets.Add("N2");
  auto u1 = AddPart("U1", {1, 1, 2});
  AddPart("U2", {1});
  EXPECT_EQ(nets.PinsCount(), 4);
  nets.RecountNetPins();
  EXPECT_EQ(n1->PinCount(), 3);
  EXPECT_EQ(n2->PinCount(), 1);
  u1->SetVisible(false);
  nets.RecountNetPins();
  EXPECT_EQ(n1->PinCount(), 1);
  EXPECT_EQ(n2->PinCount(), 0);

  NetPinCountTable table;
  nets.psSetNetPinCounts(table);  // empty: nothing happens
  EXPECT_EQ(n1->PinCount(), 1);
  table.Reset(10);
  table.AddPin(2);
  table.AddPin(2);
  nets.psSetNetPinCounts(table);
  EXPECT_EQ(n1->PinCount(), 0);
  EXPECT_EQ(n2->PinCount(), 2);
  EXPECT_EQ(table.UpperBound, 0);
}

// The pin count table answers as a plain map of counts would, for IDs in any order: small ones,
// IDs far beyond the pins counted (counted aside, then reached as more pins come), negative ones,
// and after a reset; its upper bound follows the highest ID counted.
TEST(NetPinCountTableTest, CountsAsAMapOfCountsWould) {
  const std::vector<std::vector<int32_t>> runs = {
      {1, 2, 2, 3, 1},
      {5000, 12, 5000, 9000, 8388607, 8388607, 0},  // IDs past the table first
      {-1, -5, 7, INT32_MAX, INT32_MAX - 50},
  };
  NetPinCountTable table;
  for (size_t run = 0; run < runs.size() + 1; ++run) {
    std::vector<int32_t> ids = run < runs.size() ? runs[run] : std::vector<int32_t>{};
    if (run == runs.size()) {
      // Many pins: IDs counted aside early come within the table's reach as it grows.
      for (int32_t i = 0; i < 20000; ++i) ids.push_back((i * 7919) % 30011 + (i % 3 == 0 ? 40000 : 0));
    }
    table.Reset(10);
    std::map<int32_t, int32_t> expected;
    int32_t upper = 10;
    for (int32_t id : ids) {
      table.AddPin(id);
      ++expected[id];
      if (id > upper) upper = id > INT32_MAX - 100 ? INT32_MAX : id + 100;
    }
    SCOPED_TRACE(run);
    EXPECT_EQ(table.UpperBound, upper);
    EXPECT_EQ(table.NetsCounted(), expected.size());
    for (const auto& [id, count] : expected) ASSERT_EQ(table.Count(id), count) << id;
    for (int32_t id : {-7, 4, 11, 6000, 29999, 70000, 8388606}) {
      if (!expected.contains(id)) { EXPECT_EQ(table.Count(id), 0) << id; }
    }
  }
  table.Reset(0);
  EXPECT_EQ(table.Count(1), 0);
  EXPECT_EQ(table.NetsCounted(), 0u);
}

TEST_F(NetsTest, LabelsClassNamesAndGroupedNames) {
  auto clk = nets.Add("CLK1");
  clk->SetClass(qviGCNetClass::qvNCClk);
  EXPECT_EQ(nets.pfGetNetLabel(clk->ID(), true), "CLK1 (Clock)");
  EXPECT_EQ(nets.pfGetNetLabel(clk->ID(), false), "CLK1");
  EXPECT_EQ(nets.pfGetNetLabel(99, true), "");
  EXPECT_EQ(Nets::pfGetNetClassName(qviGCNetClass::qvNCInternalNoConnect), "Int NC");
  EXPECT_EQ(Nets::pfGetNetClassName(static_cast<qviGCNetClass>(9)), "");
  clk->psSetRouteGroup("BRD");
  EXPECT_EQ(nets.pfFindNetByGroupedName("brd.clk1"), clk);
  EXPECT_EQ(nets.pfFindNetByGroupedName("CLK1"), nullptr);
}

TEST_F(NetsTest, NetListHasOneEntryPerPin) {
  std::vector<std::string> list;
  nets.GetNetList(list);
  EXPECT_EQ(list, std::vector<std::string>(1));
  nets.Add("GND");
  auto r1 = AddPart("R1", {1, 0});
  nets.GetNetList(list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], "GND|R1|1|1|0|1|" + std::to_string(r1->ID()) + "|Top|0|");
}

// Two nets of one name (a rename, or a damaged file) both survive the sort before a save.
TEST_F(NetsTest, SortingKeepsEveryNet) {
  nets.Add("R10");
  nets.Add("R2");
  auto twin = nets.Add("X");
  twin->SetName("R2");
  nets.Add("A");
  nets.psSortNets();
  std::vector<std::string> keys;
  for (const auto& net : nets) keys.push_back(net->Key());
  EXPECT_EQ(keys, (std::vector<std::string>{"A", "R2", "X", "R10"}));
  EXPECT_FALSE(board.pfNetsUnsorted());

  std::vector<std::string> sorted;
  nets.SetSortOnAdd(false);
  nets.GetSorted(sorted);
  EXPECT_EQ(sorted, (std::vector<std::string>{"A", "R2", "R2", "R10"}));
  nets.Add("B");
  nets.GetSorted(sorted);  // the cache is kept
  EXPECT_EQ(sorted.size(), 4u);
}

}  // namespace
}  // namespace qsb
