// The compare state of a board and the compare records, filters and pin lists of its nets.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <map>

#include "app/model/compare_part.h"
#include "app/model/compare_layer.h"
#include "app/model/compare_records.h"
#include "app/base/fixture_lookups.h"
#include "app/base/probe_types.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"
#include "platform/core/text_file.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

// Checks how nets hold the records of a board compare and turn them into counts, outcome text,
// filter answers and pin rows. The usual path is to build the board, load it into a compare board,
// fill list 0 (probes) or list 1 (alternates) by hand or from the test points, and then read the
// results back from the net. Clearing a list also drops the net's partner, so tests that go on
// need to pair the nets again. The pin list tests match parts first, because pins are paired
// through their parts, and the last test runs the whole path on two revisions of a shared GenCAD
// board.
class NetCompare : public ProbeModelTest {
 protected:
  // A record on this net (position 1) with a pad of that size on the other board (position 2).
  std::shared_ptr<clsProbe> Record(const std::shared_ptr<clsNet>& own, const std::shared_ptr<clsNet>& other,
                                   float otherPad, int32_t id = 0) {
    auto r = std::make_shared<clsProbe>();
    r->ID = id;
    r->SetNet(1, own);
    r->SetNet(2, other);
    // The net's own pad is 0.05 in each record, so a differing result has to come from position 2.
    r->SetPadSize(1, 0.05f);
    r->SetPadSize(2, otherPad);
    return r;
  }
};

// The three records are one missing (no net, pad size 0), one masked and one shifted by 0.01 in x.
// Masked and shifted make up the unreliable count of 2; the missing one is counted apart.
// Positions start at 0, so 3 lies past the end and answers false or null, while a list number
// other than 0 or 1 throws.
TEST_F(NetCompare, ListsCountMissingAndUnreliableAsRecordsAreAdded) {
  MakeBoard();
  auto b = Load();
  auto net = NetOf(b, 0), other = NetOf(b, 1);
  net->AddCompareProbe(0, Record(net, nullptr, 0));
  EXPECT_EQ(net->MissingProbesCount(0), 1);
  auto masked = Record(net, other, 0.05f);
  masked->SetPadDesc(2, "Round Masked");
  net->AddCompareProbe(0, masked);
  auto shifted = Record(net, other, 0.05f);
  shifted->SetPadX(2, 0.01f);
  net->AddCompareProbe(0, shifted);
  EXPECT_EQ(net->CompareProbeCount(0), 3);
  EXPECT_EQ(net->MissingProbesCount(0), 1);
  EXPECT_EQ(net->UnreliableProbesCount(0), 2);
  EXPECT_EQ(net->CompareProbeCount(1), 0);
  EXPECT_TRUE(net->CompareIsUnreliable(1, 0));
  EXPECT_FALSE(net->CompareIsUnreliable(0, 0));
  EXPECT_FALSE(net->CompareIsUnreliable(3, 0));
  EXPECT_EQ(net->CompareProbe(3, 0), nullptr);
  EXPECT_EQ(net->CompareProbeSide(5, 0), 0);
  EXPECT_THROW(net->CompareProbeCount(2), std::out_of_range);
  EXPECT_THROW(net->AddCompareProbe(-1, masked), std::out_of_range);
}

// The line gives the outcomes in a fixed order, whatever the order of adding, and leaves out those
// that did not occur. A record gets one outcome: missing wins over masked, so a pad that is both
// reads "1 Missing".
TEST_F(NetCompare, OutcomeLine) {
  MakeBoard();
  auto b = Load();
  auto net = NetOf(b, 0), partner = NetOf(b, 1), stranger = NetOf(b, 2);
  // The link is set on the partner, not on the net, because clearing the net's records in the loop
  // below resets the net's own link. Match is still found after that, so the judgement rests on
  // the partner's link back to this net.
  partner->MatchingNet = net;
  enum Kind { Missing, Masked, MissingAndMasked, Shifted, Match, Changed, NoNet };
  auto make = [&](Kind k) {
    // The pad stays at 0.05 for NoNet, because a pad of size 0 would make the record missing
    // before its nets are looked at.
    auto r = Record(net,
                    k == NoNet     ? nullptr
                    : k == Changed ? stranger
                                   : partner,
                    k == Missing || k == MissingAndMasked ? 0.0f : 0.05f);
    if (k == Masked || k == MissingAndMasked) r->SetPadDesc(2, "Round Masked");
    if (k == Shifted) r->SetPadY(2, 0.0031f);
    return r;
  };
  const struct {
    std::vector<Kind> kinds;
    const char* text;
  } cases[] = {
      {{}, "Unprobed"},
      {{Missing, Match, Missing}, "2 Missing, 1 Match"},
      {{MissingAndMasked}, "1 Missing"},
      {{Masked, Shifted}, "1 Masked, 1 Shifted"},
      {{Changed, NoNet}, "2 Nets Changed"},
      {{Changed, Match, Shifted, Masked, Missing}, "1 Missing, 1 Masked, 1 Shifted, 1 Match, 1 Nets Changed"},
  };
  for (const auto& c : cases) {
    net->ClearCompareProbes(0);
    for (Kind k : c.kinds) net->AddCompareProbe(0, make(k));
    EXPECT_EQ(net->CompareProbeDesc(0), c.text);
  }
  // A record whose own side is the other net: the net on its side 1 is judged.
  net->ClearCompareProbes(0);
  auto reversed = Record(partner, net, 0.05f);
  net->AddCompareProbe(0, reversed);
  EXPECT_EQ(net->CompareProbeDesc(0), "1 Match");
}

// The look-up goes by record ID and returns a position, or -1 for an empty list or an unknown ID.
// ID 7 is there twice, at positions 1 and 2, and the first one is returned.
TEST_F(NetCompare, LookUpAndClearing) {
  MakeBoard();
  auto b = Load();
  auto net = NetOf(b, 0), other = NetOf(b, 1);
  EXPECT_EQ(net->LookUpCompareProbeIndex(7, 0), -1);
  net->AddCompareProbe(0, Record(net, other, 0.05f, 5));
  net->AddCompareProbe(0, Record(net, other, 0.01f, 7));
  net->AddCompareProbe(0, Record(net, other, 0.05f, 7));
  EXPECT_EQ(net->LookUpCompareProbeIndex(7, 0), 1);
  EXPECT_EQ(net->LookUpCompareProbeIndex(9, 0), -1);
  EXPECT_EQ(net->ComparePadSizeCount(0, 0.02f), 1);  // board 2's pads decide: one of 0.01
  EXPECT_EQ(net->ComparePadSizeCount(0, 0.06f), 3);
  // Clearing either list takes away the partner and the subset flag, though both belong to the net
  // and not to one list. Code that refills a list must therefore pair the nets again afterwards.
  for (int32_t which : {0, 1}) {
    net->MatchingNet = other;
    net->SetSubSet(true);
    net->ClearCompareProbes(which);
    EXPECT_FALSE(net->MatchingNet.lock());
    EXPECT_FALSE(net->SubSet());
  }
  EXPECT_EQ(net->CompareProbeCount(0), 0);
}

// The records are made from the test points of the current set that lie on this net, on both sides
// of the board. Point X sits on another net and must stay out, which leaves two.
TEST_F(NetCompare, LoadProbesArrayTreeAndText) {
  MakeBoard();
  auto b = Load();
  auto both = NetOf(b, 2);
  // BOTHNET has pads at (3, 1) and (3, 2) on the top and (3, 1) on the bottom.
  const int32_t t1 = b->AddTestPoint("U1-3", 0, 0, 3, 1, 1, 1, "", nets[2]->ID(), 0, false);
  b->AddTestPoint("X", 0, 0, 6, 1, 1, 1, "", nets[5]->ID(), 0, false);
  const int32_t t2 = b->AddTestPoint("", 0, 0, 3, 1, 2, 1, "", nets[2]->ID(), 0, false);
  auto& set = *b->movCBTestPoints;
  // AddTestPoint returns an ID, while the set is addressed by index, hence the GetTPIndex step.
  // The numbers 11 and 12 show up in the texts; the record and the tree key carry the ID.
  set.SetTPNumber(b->GetTPIndex(&set, t1), 11);
  set.SetTPNumber(b->GetTPIndex(&set, t2), 12);
  both->LoadProbesArray(0);
  ASSERT_EQ(both->CompareProbeCount(0), 2);
  auto r = both->CompareProbe(0, 0);
  EXPECT_EQ(r->ID, t1);
  EXPECT_EQ(r->Net(1), both);
  EXPECT_EQ(r->Fixture, b->movCBTestPoints);
  EXPECT_FLOAT_EQ(r->PadSize(1), 0.05f);
  EXPECT_FLOAT_EQ(r->PadX(1), 3.0f);
  // Loading fills position 1 alone. Position 2 has no pad yet, so both records count as missing.
  EXPECT_EQ(both->MissingProbesCount(0), 2);  // no compared board yet
  EXPECT_THROW(both->LoadProbesArray(2), std::out_of_range);

  std::string report;
  platform::TreeView tree;
  const auto* node = tree.Add("", platform::TreeRelation::Child, {.key = "N|", .text = "BOTHNET"});
  both->ExpandCompareProbes(&tree, node, &set, 0, 0, report);
  EXPECT_EQ(report, "");
  const auto* branch = tree.Find("N|TPXS|");
  ASSERT_TRUE(branch);
  EXPECT_EQ(branch->Text(), "Probes (2)");
  EXPECT_EQ(branch->Tag(), "TPXS|");
  ASSERT_EQ(branch->Children().size(), 2u);

  // The text report: a heading of four blanks, then each record as the tree shows it (number,
  // name and probe family) after five blanks.
  report = "Net BOTHNET";
  // Without a tree the lines are appended to the text already in the report, whereas the tree call
  // above left the report as it was. The second point has no name, so its line goes straight from
  // the number to the family, with no empty field between.
  both->ExpandCompareProbes(nullptr, nullptr, &set, 0, 1, report);
  const std::string family = gfLookupProbeTypeName(1);
  ASSERT_FALSE(family.empty());
  EXPECT_EQ(report, "Net BOTHNET\r\n    Probes (2)\r\n     11, U1-3, " + family + "\r\n     12, " + family);
  EXPECT_EQ(report, "Net BOTHNET\r\n    Probes (2)\r\n     " + branch->Children()[0]->Text() + "\r\n     " +
                        branch->Children()[1]->Text());
  // A test point key names its board when the parent's does not.
  const std::string tail = "PO|" + std::to_string(t2) + "|";
  bool keyed = false;
  for (const auto* c : branch->Children()) {
    const std::string& k = c->Key();
    // The size test comes first because the sizes are unsigned: with a key shorter than the tail
    // the subtraction would wrap round to a huge position and compare would throw.
    keyed |= k.rfind("N|TPXS|CB|" + board->Key() + "|", 0) == 0 && k.size() > tail.size() &&
             k.compare(k.size() - tail.size(), tail.size(), tail) == 0;
  }
  EXPECT_TRUE(keyed);
  EXPECT_EQ(node->Color(), Program().flags.completionColors[2]);
  // No alternates: no branch, the node coloured as incomplete.
  both->ExpandCompareProbes(&tree, node, &set, 1, 0, report);
  EXPECT_FALSE(tree.Find("N|XSA|"));
  EXPECT_EQ(node->Color(), Program().flags.completionColors[0]);
}

// Test points go to list 0 and alternates to list 1, without mixing: net 5 has one alternate, so
// its counts are 0 and 1. Net 2 has two test points, so its counts are 2 and 0.
TEST_F(NetCompare, BoardLoadsEveryListInOneWalkAndAlternatesFromTheirSet) {
  MakeBoard();
  auto b = Load();
  b->AddTestPoint("", 0, 0, 1, 1, 1, 1, "", nets[0]->ID(), 0, false);
  b->AddTestPoint("", 0, 0, 3, 1, 1, 1, "", nets[2]->ID(), 0, false);
  b->AddTestPoint("", 0, 0, 3, 2, 1, 1, "", nets[2]->ID(), 0, false);
  b->AddAlternate(6, 1, 1, 1, nets[5]->ID());
  b->LoadCompareProbeLists(0);
  b->LoadCompareProbeLists(1);
  EXPECT_EQ(NetOf(b, 0)->CompareProbeCount(0), 1);
  EXPECT_EQ(NetOf(b, 2)->CompareProbeCount(0), 2);
  EXPECT_EQ(NetOf(b, 5)->CompareProbeCount(0), 0);
  EXPECT_EQ(NetOf(b, 5)->CompareProbeCount(1), 1);
  EXPECT_EQ(NetOf(b, 2)->CompareProbeCount(1), 0);
  // The one-net form gives the same list.
  NetOf(b, 2)->LoadProbesArray(0);
  EXPECT_EQ(NetOf(b, 2)->CompareProbeCount(0), 2);
}

// The compare collection is the same object on each request until ClearCompare puts a new, empty
// one in its place. A caller that kept the earlier one goes on looking at the earlier records.
// Clearing also reaches the alternates, the nets' partners, the part matches and the top compare
// layer.
TEST_F(NetCompare, BoardCompareStateAndPartRecords) {
  MakeBoard();
  auto b = Load();
  auto probes = b->CompareProbes();
  EXPECT_EQ(b->CompareProbes(), probes);
  probes->Add(std::make_shared<clsProbe>(), "1");
  auto net = NetOf(b, 0);
  net->AddCompareProbe(1, Record(net, nullptr, 0));
  net->MatchingNet = NetOf(b, 1);
  auto u1Record = b->GetMyPartFromPartName("U1");
  ASSERT_TRUE(u1Record);
  EXPECT_EQ(u1Record->QXPart(), u1);
  EXPECT_EQ(u1Record->Name(), "U1");
  u1Record->SetMatchName(u1Record);
  b->TopCompareLayer = std::make_shared<clsLayer>();
  b->ClearCompare();
  EXPECT_NE(b->CompareProbes(), probes);
  EXPECT_EQ(b->CompareProbes()->Count(), 0);
  EXPECT_EQ(b->CompareAlternates()->Count(), 0);
  EXPECT_EQ(net->CompareProbeCount(1), 0);
  EXPECT_FALSE(net->MatchingNet.lock());
  EXPECT_FALSE(u1Record->MatchName());
  EXPECT_FALSE(b->TopCompareLayer);
  // Null has two causes: no part of that name on the board, or a part added after the load, which
  // is when the part records are made.
  EXPECT_FALSE(b->GetMyPartFromPartName("R99"));
  board->Parts()->Add("R5", qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);  // no part record yet
  EXPECT_FALSE(b->GetMyPartFromPartName("R5"));
}

// A cleared compare leaves no pin-list result behind: when the next compare pairs the nets by
// name alone, the filter "names equal and the partner's pins not compared" takes the pair, and
// the pins-match filter does not.
TEST_F(NetCompare, AClearedCompareLeavesNoPinListResult) {
  MakeBoard();
  auto b = Load();
  auto net = NetOf(b, 0), partner = NetOf(b, 1);
  MatchFilters()[1].enabled = true;
  MatchFilters()[1].defs[0].find = "TOP";
  MatchFilters()[1].defs[0].replacement = "BOT";  // TOPNET reads as BOTNET
  // The earlier compare: paired with the pins a subset on one side, the same on the other.
  net->MatchingNet = partner;
  // The two values guard different filters. A 2 left on the net would let it through code 1, and a
  // 1 left on the partner would keep the pair out of code 5, so clearing has to reset both nets.
  net->PinListMatch = 2;
  partner->PinListMatch = 1;
  b->ClearCompare();
  EXPECT_EQ(net->PinListMatch, 0);
  EXPECT_EQ(partner->PinListMatch, 0);
  // The next compare pairs them by name only.
  net->MatchingNet = partner;
  EXPECT_TRUE(net->IncludeNetMatch(5).has_value());
  EXPECT_FALSE(net->IncludeNetMatch(1).has_value());
}

// Filter codes pick a condition, and a code past the known ones lets nothing through. The same net
// is asked again after each change of state, so the order of the steps matters: unpaired, paired
// with a pin result, names made equal by a replacement, and last a pin result on the partner.
TEST_F(NetCompare, NetFilters) {
  MakeBoard();
  auto b = Load();
  auto net = NetOf(b, 0), partner = NetOf(b, 1);
  // IncludeNetMatch: True or nothing, never False.
  const auto match = [&](int32_t code) { return net->IncludeNetMatch(code).has_value(); };
  EXPECT_TRUE(match(0));
  EXPECT_FALSE(net->IncludeNetMatch(2).has_value());
  EXPECT_TRUE(match(7) && match(8) && !match(9) && !match(6));
  net->MatchingNet = partner;
  net->PinListMatch = 2;
  EXPECT_TRUE(match(1) && match(3) && !match(2) && !match(4) && match(9) && !match(7));
  MatchFilters()[1].enabled = true;
  MatchFilters()[1].defs[0].find = "TOP";
  MatchFilters()[1].defs[0].replacement = "BOT";  // TOPNET reads as BOTNET
  // The replacement turns TOPNET into BOTNET for the comparison, which moves the pair from code 3
  // to codes 2 and 4.
  EXPECT_TRUE(match(2) && !match(3) && match(4) && match(5) && !match(10));
  partner->PinListMatch = 1;
  // Code 5 looks at the partner's pin result: the net's own was 2 all along and did not stop it.
  EXPECT_FALSE(match(5));
  EXPECT_EQ(*net->IncludeNetMatch(2), true);

  // IncludeNetConnect: connected TOPNET and no-connect NCTOP, each without and with a probe.
  const char* const expected[] = {"1000", "0000", "1000", "0010", "0000", "0010", "1010", "0000", "1010"};
  const char* const probed[] = {"1000", "1000", "0000", "0010", "0010", "0000", "1010", "1010", "0000"};
  auto nc = NetOf(b, 3);
  for (int32_t pass = 0; pass < 2; ++pass) {
    for (int32_t code = 0; code <= 9; ++code) {
      const std::string want = code <= 8 ? (pass == 0 ? expected : probed)[code] : "0000";
      EXPECT_EQ(net->IncludeNetConnect(code), want[0] == '1') << pass << " " << code;
      EXPECT_EQ(nc->IncludeNetConnect(code), want[2] == '1') << pass << " " << code;
    }
    // The probes are added at the end of the first pass, so the second pass runs against the other
    // table. Nothing is reloaded in between; the filter has to see the new points at once.
    b->AddTestPoint("", 0, 0, 1, 1, 1, 1, "", nets[0]->ID(), 0, false);
    b->AddTestPoint("", 0, 0, 4, 1, 1, 1, "", nets[3]->ID(), 0, false);
  }

  // IncludeNetPadsAvailable: TOPNET has a pad; NOPADS has none.
  auto none = NetOf(b, 4);
  EXPECT_TRUE(net->IncludeNetPadsAvailable(1, false));
  EXPECT_FALSE(none->IncludeNetPadsAvailable(1, false));
  EXPECT_TRUE(none->IncludeNetPadsAvailable(2, false));
  // For a net with a pad the second argument decides code 4: true rejects TOPNET and false accepts
  // it. NOPADS fails code 4 even with false.
  EXPECT_TRUE(net->IncludeNetPadsAvailable(3, true));
  EXPECT_FALSE(net->IncludeNetPadsAvailable(4, true));
  EXPECT_TRUE(net->IncludeNetPadsAvailable(4, false));
  EXPECT_FALSE(none->IncludeNetPadsAvailable(4, false));
  EXPECT_FALSE(net->IncludeNetPadsAvailable(5, true));
}

TEST_F(NetCompare, ProbeCoverageAndAlternates) {
  MakeBoard();
  auto b = Load();
  auto net = NetOf(b, 0), partner = NetOf(b, 1), stranger = NetOf(b, 2);
  net->MatchingNet = partner;
  // Each character is the answer for the code at its position, so "100101" means that codes 0, 3
  // and 5 accept the net.
  const auto codes = [&] {
    std::string s;
    for (int32_t c = 0; c <= 5; ++c) s += net->IncludeProbeCoverage(c, 0) ? '1' : '0';
    return s;
  };
  EXPECT_EQ(codes(), "100101");  // no records: none lost, so "all kept" (3) and "none" (5)
  net->MatchingNet.reset();
  EXPECT_EQ(codes(), "100101");  // without a partner as well
  net->MatchingNet = partner;
  net->AddCompareProbe(0, Record(net, partner, 0.05f));
  net->AddCompareProbe(0, Record(net, partner, 0.05f));
  net->MatchingNet = partner;
  EXPECT_EQ(codes(), "100100");  // both kept
  net->ClearCompareProbes(0);
  net->MatchingNet = partner;
  net->AddCompareProbe(0, Record(net, partner, 0.05f));
  net->AddCompareProbe(0, Record(net, stranger, 0.05f));
  // A record is kept when its position 2 is the partner. With one of two kept, code 2 (some kept)
  // and code 4 (some lost) both hold, while code 3 (none lost) does not.
  EXPECT_EQ(codes(), "101010");  // one of two kept
  net->ClearCompareProbes(0);
  net->MatchingNet = partner;
  net->AddCompareProbe(0, Record(net, nullptr, 0.05f));
  // With a record but none kept, code 1 takes the place of code 2. Code 5 stays off because the
  // list is not empty.
  EXPECT_EQ(codes(), "110010");  // one record, not kept

  // Alternates: valid ones are neither missing nor unreliable; a matching pad counts.
  auto masked = Record(net, partner, 0.05f);
  masked->SetPadDesc(2, "Round Masked");
  net->AddCompareProbe(1, masked);
  net->AddCompareProbe(1, Record(net, nullptr, 0));
  EXPECT_FALSE(net->HasMatchingDrilledAlternates());  // masked, and no pad under the other
  net->AddCompareProbe(1, Record(net, partner, 0.05f));
  EXPECT_EQ(net->ValidAlternates(), 1);
  EXPECT_TRUE(net->HasMatchingDrilledAlternates());
}

// ---- Pin lists ----

class PinLists : public ProbeModelTest {
 protected:
  // Net SIG: R1.2 and J1.A.12; net WIDE: thirty pins of U10.
  void MakePins() {
    MakeBoard();
    sig = board->Nets()->Add("SIG");
    wide = board->Nets()->Add("WIDE");
    r1 = board->Parts()->Add("R1", qsb::qviSides::qvTop, 7, 7, 0.1f, 0.1f);
    // Pin 1 gets net ID 0 and so belongs to neither net. The tests use R1.1 as a pin that the
    // other side has in excess.
    r1->PinAdd1("1", 7, 7, qsb::qviSides::qvTop, 0, {}, {});
    r1->PinAdd1("2", 7.1f, 7, qsb::qviSides::qvTop, sig->ID(), {}, {});
    // The part name contains a dot itself, so J1.A.12 gives part J1.A and pin 12 only when it is
    // split at the last dot.
    j1 = board->Parts()->Add("J1.A", qsb::qviSides::qvTop, 8, 8, 0.1f, 0.1f);
    j1->PinAdd1("12", 8, 8, qsb::qviSides::qvTop, sig->ID(), {}, {});
    auto u10 = board->Parts()->Add("U10", qsb::qviSides::qvTop, 9, 9, 0.1f, 0.1f);
    for (int i = 1; i <= 30; ++i)
      u10->PinAdd1(std::to_string(i), 9, 9 + 0.01f * static_cast<float>(i), qsb::qviSides::qvTop, wide->ID(),
                   {}, {});
  }
  std::shared_ptr<qsb::Net> sig, wide;
  std::shared_ptr<qsb::Part> r1, j1;
};

TEST_F(PinLists, EntriesByLastDotAndPinMatch) {
  MakePins();
  r1->SetPinBoundaryScanType(r1->LookUpPin("2"), qsb::qviBoundaryScanType::qvBSTTDI);
  auto b = Load();
  auto net = b->GetNetFromNetID(sig->ID());
  net->LoadPinListArray();
  const auto& pins = net->pfPinList();
  ASSERT_EQ(pins.size(), 2u);
  EXPECT_EQ(pins[0].Part->Name(), "R1");
  EXPECT_EQ(pins[0].PinName, "2");
  EXPECT_EQ(pins[0].ScanType, 7);
  EXPECT_EQ(pins[1].Part->Name(), "J1.A");
  EXPECT_EQ(pins[1].PinName, "12");
  // The index is the pin's place in its part, counted from 1, and not the number in its name: pin
  // 12 is the sole pin of J1.A.
  EXPECT_GT(pins[1].PinIndex, 0);
  EXPECT_TRUE(net->PinListLoaded());
  EXPECT_EQ(net->GetPinList(","), "R1-2(TDI), J1.A-12");

  // Parts matched to themselves: the other text names the pins by part and pin.
  EXPECT_EQ(net->PinsMatch(b.get(), "R1.2,J1.A.12"), 0);  // no part is matched yet
  for (const auto& part : {r1, j1}) {
    auto record = b->GetMyPartFromPartName(part->Name());
    record->SetMatchPart(record);
  }
  // 1 means the same pins in whatever order, 2 that this net's pins are all found and the other
  // text has more, and 0 that one of its pins is not found. Part names are compared with case, so
  // r1.2 fails, and an entry without a dot, such as R1, counts as an extra pin.
  const struct {
    const char* other;
    int16_t result;
  } cases[] = {
      {"", 0},
      {"J1.A.12,R1.2", 1},
      {"R1.2,J1.A.12,R1.1", 2},
      {"R1.2", 0},
      {"r1.2,J1.A.12", 0},
      {"R1.2,J1.A.x", 0},
      {"R1.2,J1.A.12,R1", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(net->PinsMatch(b.get(), c.other), c.result) << c.other;
  r1->SetPinAlias(r1->LookUpPin("2"), "b");
  // The alias was set as b and is found as B, so unlike part names it does not depend on case. It
  // also takes effect without loading the pin list again.
  EXPECT_EQ(net->PinsMatch(b.get(), "R1.B,J1.A.12"), 1);
}

TEST_F(PinLists, PartWithoutRecordNeverCountsAsLoaded) {
  MakePins();
  auto b = Load();
  auto late =
      board->Parts()->Add("Q9", qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);  // after the records were made
  auto extra = board->Nets()->Add("LATE");
  late->PinAdd1("1", 1, 1, qsb::qviSides::qvTop, extra->ID(), {}, {});
  // The net is put together by hand, since the load came before net LATE and pin Q9.1 were added.
  // With no record for Q9 the list is not marked as loaded, which leaves the pin text empty and
  // the match result at 0.
  auto net = std::make_shared<clsNet>();
  net->SetCBRef(board.get(), b.get());
  net->mhrNet = extra;
  net->LoadPinListArray();
  EXPECT_FALSE(net->PinListLoaded());
  EXPECT_EQ(net->pfPinList().size(), 1u);
  EXPECT_EQ(net->PinList(0), "");
  EXPECT_EQ(net->PinsMatch(b.get(), "Q9.1"), 0);
}

TEST_F(PinLists, PrintedLinesAndCachedText) {
  MakePins();
  auto b = Load();
  auto net = b->GetNetFromNetID(wide->ID());
  platform::MemoryTextWriter file;
  net->PrintPinList(file, 5, ",");
  // Lines break between pins, and the separator is dropped at the break. The thirty pins fall into
  // lines of 11, 10 and 9, each after four blanks.
  const std::string expected =
      "    U10-1, U10-2, U10-3, U10-4, U10-5, U10-6, U10-7, U10-8, U10-9, U10-10, U10-11\r\n"
      "    U10-12, U10-13, U10-14, U10-15, U10-16, U10-17, U10-18, U10-19, U10-20, U10-21\r\n"
      "    U10-22, U10-23, U10-24, U10-25, U10-26, U10-27, U10-28, U10-29, U10-30\r\n";
  EXPECT_EQ(file.Text(), expected);
  // The argument limits the number of pins, and 0 means all of them.
  EXPECT_EQ(net->PinList(3), "U10-1 U10-2 U10-3");
  // Nine pins take 5 characters and a blank, twenty-one take 6 and a blank, and the last has no
  // blank after it: 54 + 147 - 1 = 200.
  EXPECT_EQ(net->PinList(0).size(), 9u * 6 + 21u * 7 - 1);
  // Rebuilding the entries drops the cached text; an empty pin text empties them.
  auto empty = board->Nets()->Add("EMPTY");
  net->mhrNet = empty;
  net->LoadPinListArray();
  EXPECT_EQ(net->PinList(0), "");
  EXPECT_FALSE(net->PinListLoaded());
  net->mhrNet = sig;
  // Setting the flag on an unloaded list is enough to get the pins of the net now assigned; no
  // separate load call is needed.
  net->SetPinListLoaded(true);
  EXPECT_EQ(net->PinList(0), "R1-2 J1.A-12");
  net->SetPinListLoaded(false);
  // Taking the flag back cuts the two entries down to one, not to none. The size alone therefore
  // does not tell whether pins are loaded; PinListLoaded does.
  EXPECT_EQ(net->pfPinList().size(), 1u);
}

TEST_F(PinLists, RowsPairPinsAndKeepUnpairedOnesApart) {
  MakePins();
  auto b = Load();
  auto net = b->GetNetFromNetID(sig->ID());
  auto rec = b->GetMyPartFromPartName("R1");
  // R1 alone gets a match, so R1.2 can be paired while J1.A.12 has to stand in a row of its own.
  rec->SetMatchName(rec);
  std::vector<PinCompareRow> rows;
  net->psBuildPinCompareRows(rows, 0, 1, "", b.get());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Column[0].PartName, "R1");
  EXPECT_FALSE(rows[0].Column[1].Part);
  // The columns are swapped here: the net's own pins go to column 1 and the other text to column
  // 0. The two own pins come first, R1.2 paired with the text's R1.2, then U1.3 and R1.1 are
  // appended, giving 4 rows. The rows of the earlier call are replaced, not added to.
  net->psBuildPinCompareRows(rows, 1, 0, "R1.2,U1.3,R1.1", b.get());
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].Column[0].Part, rec);
  EXPECT_EQ(rows[0].Column[0].PinName, "2");
  EXPECT_EQ(rows[1].Column[1].PartName, "J1.A");
  EXPECT_FALSE(rows[1].Column[0].Part);  // J1.A has no partner
  EXPECT_EQ(rows[2].Column[0].PartName, "U1");
  EXPECT_EQ(rows[2].Column[0].Part, b->GetMyPartFromPartName("U1"));
  EXPECT_EQ(rows[3].Column[0].PinName, "1");
  // Without the other board object an appended row names no part record.
  net->psBuildPinCompareRows(rows, 1, 0, "R1.2,U1.3,R1.1", nullptr);
  EXPECT_FALSE(rows[2].Column[0].Part);
  EXPECT_FALSE(rows[3].Column[0].Part);
  EXPECT_EQ(rows[3].Column[0].PartName, "R1");
}

// ---- Two revisions of a real board ----

class Revisions : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    // The import context outlives a single import, so it is reset before and after each test, and
    // again before each board is read. One import then leaves nothing behind for the next.
    qdr::ResetImportContext();
  }
  void TearDown() override {
    qdr::ResetImportContext();
    ProbeModelTest::TearDown();
  }
  std::shared_ptr<qsb::CircuitBoard> Read(const std::string& name, std::shared_ptr<qsb::Product>& into) {
    quorvex::test::TempFolder folder("qx_net_compare");
    qdr::ResetImportContext();
    const auto revision = quorvex::test::ImportSharedGenCad(name, folder.Path());
    // The product is handed out through the parameter so that the fixture holds it for as long as
    // the board is in use.
    into = revision.product;
    return revision.Board();
  }
  static void MatchByName(clsMyCircuitBoard& a, clsMyCircuitBoard& b) {
    for (const auto& part : a.Parts())
      if (auto twin = b.GetMyPartFromPartName(part->Name())) {
        // The match is set in both directions because the test asks for pin matches from either
        // board. Parts without a twin stay unmatched.
        part->SetMatchName(twin);
        twin->SetMatchName(part);
      }
  }
  std::shared_ptr<qsb::Product> product2;
  colMyCircuitBoards boards2;
};

TEST_F(Revisions, EveryNetMatchesItsTwinAndADroppedPinShowsFromBothSides) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  board = Read("video.cad", product);
  auto board2 = Read("video-unique-flip.cad", product2);
  ASSERT_TRUE(board && board2);
  // Drop one pin of a net of several pins from the second revision (counted from the parts, so
  // that no pin text is built before the change).
  std::map<int32_t, int32_t> pinCount;
  // Pin positions count from 1. Pins without a net are counted too, under ID 0, which is why the
  // search below asks for an ID above 0.
  for (const auto& part : *board2->Parts())
    for (int32_t i = 1; i <= part->PinCount(); ++i) ++pinCount[part->PinNetID(i)];
  std::string dropped;
  const int32_t moved = board2->Nets()->Add("MOVED")->ID();  // no net of the first revision
  for (const auto& part : *board2->Parts()) {
    for (int32_t i = 1; i <= part->PinCount() && dropped.empty(); ++i) {
      const int32_t id = part->PinNetID(i);
      // A net of three or more pins keeps at least two after the loss, so its pin text does not
      // become empty and the result from the other side is a real subset.
      if (id > 0 && pinCount[id] >= 3) {
        dropped = board2->Nets()->LookUpID(id)->Name(0);
        // The pin moves to a net of its own instead of being removed, so the part keeps its pin
        // count and the other pins keep their positions.
        part->SetPinNetID(i, moved);
      }
    }
    if (!dropped.empty()) break;
  }
  ASSERT_FALSE(dropped.empty());
  // Both boards are loaded after the pin has been moved, so their records are built on the changed
  // nets.
  auto b1 = Load();
  auto b2 = boards2.Add(board2->Key());
  b2->InitializeCB(board2, "Fixture");
  b2->GetAllCBValues(true);
  MatchByName(*b1, *b2);
  int32_t nets = 0;
  for (const auto& net : *b1->colNets()) {
    const std::string pins = net->mhrNet->PinsList();
    if (pins.empty()) continue;
    auto twin = b2->GetNetFromName(net->Name);
    ASSERT_TRUE(twin) << net->Name;
    const std::string twinPins = twin->mhrNet->PinsList();
    if (net->Name == dropped) {
      // The first revision's net still has the moved pin, which its twin lacks, so the result is
      // 0. Seen from the twin all pins are found and one is left over, which gives 2.
      EXPECT_EQ(net->PinsMatch(b2.get(), twinPins), 0);
      EXPECT_EQ(twin->PinsMatch(b1.get(), pins), 2);
      continue;
    }
    ++nets;
    EXPECT_EQ(net->PinsMatch(b2.get(), twinPins), 1) << net->Name;
    std::vector<PinCompareRow> rows;
    net->psBuildPinCompareRows(rows, 0, 1, twinPins, b2.get());
    // As many rows as own pins means that none was appended for an unpaired pin of the twin.
    EXPECT_EQ(rows.size(), net->pfPinList().size()) << net->Name;
    for (const auto& row : rows) EXPECT_TRUE(row.Column[0].Part && row.Column[1].Part) << net->Name;
  }
  // Nets without pins are skipped above, so this makes sure that the loop did compare a fair
  // number of them.
  EXPECT_GT(nets, 10);
}

}  // namespace
}  // namespace qx::test
