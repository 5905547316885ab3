// The net counts of the design-for-test analysis: pad access of the nets, critical nets by access
// pads and by probes, probe coverage, their progress through every net, and the counts on a real
// board.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "platform/ui/event_pump.h"
#include "tests/app/analysis/dft_analysis_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

// ---- Pad access ----

TEST_F(DftAnalysisTest, PadAccessRowsByCoverageScanAndSide) {
  // Per coverage 0 to 5 a net without a probeable pad and a net with one only on the bottom.
  NewBoard();
  for (int c = 0; c <= 5; ++c) {
    const auto coverage = static_cast<qsb::qviCoverage>(c);
    const size_t none = AddNet("NONE" + std::to_string(c), coverage);
    AddPad(1, none, static_cast<float>(c), 1, {});
    AddPad(2, none, static_cast<float>(c), 1, {});
    AddPad(2, AddNet("BOT" + std::to_string(c), coverage), static_cast<float>(c), 2, {.probeable = true});
  }
  Analyse();
  struct Expected {
    int32_t side;
    bool scan;
    const char* none[6];
    const char* bottom[6];
    int32_t any, top, bottomNets;
  };
  const Expected table[] = {
      {4,
       true,
       {"0 2 4", "0 4 8", "0 1 4 5 6", "0 2 4", "0 2 4", "0 4 8"},
       {"0 1 3 7", "0 1 3 7", "0 1 3 5", "0 1 3 7", "0 1 3 7", "0 1 3 7"},
       6,
       0,
       0},
      {4,
       false,
       {"0 2 4", "0 2 4", "0 2 4 5", "0 2 4", "0 2 4", "0 2 4"},
       {"0 1 3", "0 1 3", "0 1 3 5", "0 1 3", "0 1 3", "0 1 3"},
       6,
       0,
       0},
      {1,
       true,
       {"0 2 4", "0 4 8", "0 1 4 5", "0 4 8", "0 4 8", "0 4 8"},
       {"0 2 4", "0 4 8", "0 1 4 5", "0 4 8", "0 4 8", "0 4 8"},
       0,
       2,
       0},
      {1,
       false,
       {"0 2 4", "0 2 4", "0 2 4 5", "0 2 4", "0 2 4", "0 2 4"},
       {"0 2 4", "0 2 4", "0 2 4 5", "0 2 4", "0 2 4", "0 2 4"},
       0,
       0,
       0},
      {2,
       true,
       {"0 2 4", "0 4 8", "0 1 4 5", "0 4 8", "0 4 8", "0 4 8"},
       {"0 1 3", "0 1 3", "0 1 3 5", "0 1 3", "0 1 3", "0 1 3"},
       0,
       0,
       7},
      {2,
       false,
       {"0 2 4", "0 2 4", "0 2 4 5", "0 2 4", "0 2 4", "0 2 4"},
       {"0 1 3", "0 1 3", "0 1 3 5", "0 1 3", "0 1 3", "0 1 3"},
       0,
       0,
       6},
  };
  for (const Expected& e : table) {
    DftProgramSwitches().gbIncludeScannedNets = e.scan;
    analysis->SetAnalysisSide(e.side);
    int32_t any = 0, top = 0, bottom = 0;
    EXPECT_EQ(analysis->CountPadAccessNets(any, top, bottom, false, 0), 12);
    const std::string at = "side " + std::to_string(e.side) + (e.scan ? " scan" : "");
    for (int c = 0; c <= 5; ++c) {
      EXPECT_EQ(RowsOf(analysis->TestPadCoverageNets, "NONE" + std::to_string(c)), e.none[c])
          << at << " c" << c;
      EXPECT_EQ(RowsOf(analysis->TestPadCoverageNets, "BOT" + std::to_string(c)), e.bottom[c])
          << at << " c" << c;
    }
    EXPECT_EQ(any, e.any) << at;
    EXPECT_EQ(top, e.top) << at;
    EXPECT_EQ(bottom, e.bottomNets) << at;
    EXPECT_EQ(
        analysis->HasPadsAnySideNetCount + analysis->HasPadsTopNetCount + analysis->HasPadsBottomNetCount,
        any + top + bottom);
    EXPECT_EQ(analysis->IncludedNetsCount, 12);
  }
}

TEST_F(DftAnalysisTest, PadAccessEdgeCasesAndTheNetsWithPadsOfEachKind) {
  NewBoard();
  const size_t kept = AddNet("KEPT"), nc = AddNet("NC"), ncNone = AddNet("NCNONE"), masked = AddNet("MASKED"),
               maskedOnly = AddNet("MASKEDONLY"), probed = AddNet("PROBED"), preferred = AddNet("PREF"),
               plain = AddNet("PLAIN");
  AddPad(1, kept, 10, 10, {.probeable = true}, qsb::qviPadType::qvPTVia);
  AddKeepOut(qsb::qviSides::qvAny, 9, 9, 11, 11);
  AddPad(1, nc, 1, 1, {.probeable = true});
  AddPad(1, ncNone, 1, 2, {});
  nets[nc]->SetNoConnect(true);
  nets[ncNone]->SetNoConnect(true);
  AddPad(1, masked, 2, 1, {.masked = true});
  AddPad(2, masked, 2, 1, {.probeable = true}, qsb::qviPadType::qvPTTHPin);
  AddPad(2, maskedOnly, 3, 1, {.masked = true});
  AddPad(1, probed, 4, 1, {.probeable = true}, qsb::qviPadType::qvPTSMPin);
  AddPad(2, preferred, 5, 1, {.undersized = true, .maskedPreferred = true});
  AddPad(1, plain, 6, 1, {});
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  set->TPAddWithNet(1, "TP1", 4, 1, qsb::qviSides::qvTop, 0.05f, nets[probed]->ID());
  Analyse();

  EXPECT_EQ(PadAccess(4), 5);
  const auto& rows = analysis->TestPadCoverageNets;
  EXPECT_EQ(RowsOf(rows, "KEPT"), "11");
  EXPECT_EQ(RowsOf(rows, "NC"), "11");
  EXPECT_EQ(RowsOf(rows, "MASKED"), "0 1 3 7");
  EXPECT_EQ(RowsOf(rows, "PROBED"), "0 1 3 7 12");
  // A net's row: name, pads on top and bottom, scan type, class, pins and pin list.
  EXPECT_EQ(rows[12].Names[0], "PROBED|1|0|None|Any|0|");
  const auto& counts = analysis->TestPadNetCounts;
  auto column = [&](size_t row) {
    const auto& c = counts[row].Counts;
    return std::to_string(c[1]) + " " + std::to_string(c[2]) + " " + std::to_string(c[4]);
  };
  // The kept-out via still counts by its kind: the tally is made before the inclusion test.
  EXPECT_EQ(column(2), "1 0 1");
  EXPECT_EQ(column(1), "1 0 1");  // NC's pad (nets left out still count)
  EXPECT_EQ(column(5), "1 0 1");
  EXPECT_EQ(column(6), "0 1 1");
  EXPECT_EQ(column(0), "0 0 0");   // kind 0 is never counted
  EXPECT_EQ(column(12), "1 1 2");  // MASKED on top, MASKEDONLY on the bottom
  EXPECT_EQ(column(16), "0 1 1");  // MASKEDONLY: masked pads and no probeable pad on either side
  // Neither masked nor probeable pads: MASKEDONLY, PREF, PLAIN on top; PROBED, PREF, PLAIN on
  // the bottom; PREF and PLAIN on both.
  EXPECT_EQ(column(14), "3 3 2");
  EXPECT_EQ(column(11), "0 1 1");
  EXPECT_EQ(column(13), "0 1 1");
  EXPECT_EQ(column(18), "0 0 1");
  for (size_t r : {15, 17, 19}) EXPECT_EQ(column(r), "0 0 0") << r;

  PadAccess(1);
  EXPECT_EQ(column(18), "1 0 0");
  EXPECT_EQ(RowsOf(rows, "MASKED"), "0 2 4");
  PadAccess(2);
  EXPECT_EQ(column(18), "0 0 0");  // the bottom has no test point
  EXPECT_EQ(RowsOf(rows, "PROBED"), "0 2 4");

  // No-connect nets are included with the switch, and then also in rows 9 and 10.
  DftProgramSwitches().gbIncludeNoConnectNets = true;
  EXPECT_EQ(PadAccess(4), 7);
  EXPECT_EQ(RowsOf(rows, "NC"), "0 1 3 7 9");
  EXPECT_EQ(RowsOf(rows, "NCNONE"), "0 2 4 10");
  EXPECT_EQ(rows[0].Description, "All Nets (Inc NC: 2, Exc True NC: 0)");

  // The three counters are added to and end in the fields.
  int32_t any = 5, top = 6, bottom = 7;
  analysis->SetAnalysisSide(4);
  analysis->CountPadAccessNets(any, top, bottom, false, 0);
  EXPECT_EQ(any, 5 + 3);  // NC, MASKED and PROBED
  EXPECT_EQ(top, 6);
  EXPECT_EQ(analysis->HasPadsAnySideNetCount, 8);
  EXPECT_EQ(analysis->HasPadsBottomNetCount, 7);
  int32_t a = 0, t = 0, b = 0;
  EXPECT_EQ(analysis->GetIncludedNetsCounts(a, t, b), 7);
  EXPECT_EQ(a * 100 + t * 10 + b, 867);
}

TEST_F(DftAnalysisTest, MaskedOptionOnlyForTheCountAlsoAfterAFailure) {
  NewBoard();
  const size_t masked = AddNet("MASKED");
  AddPad(1, masked, 1, 1, {.masked = true});
  for (int i = 0; i < 4; ++i) AddPad(1, AddNet("N" + std::to_string(i)), 2.0f + static_cast<float>(i), 1, {});
  Analyse();
  EXPECT_EQ(rules.callsWithMaskedOption, 0);
  PadAccess(4);
  EXPECT_EQ(RowsOf(analysis->TestPadCoverageNets, "MASKED"), "0 2 4");
  EXPECT_EQ(rules.callsWithMaskedOption, 0);

  analysis->SetIncludeMaskedICTAccessPads(true);
  rules.calls = 0;
  PadAccess(4);
  EXPECT_EQ(RowsOf(analysis->TestPadCoverageNets, "MASKED"), "0 1 3 7");
  EXPECT_EQ(rules.callsWithMaskedOption, rules.calls);
  EXPECT_FALSE(rules.IncludeMaskedICTAccessPads());

  // A pad the rules fail on: only that net's pad count is passed over, so the net is still filed
  // (as a net without pad access) and the others are counted; the option is off after.
  rules.calls = 0;
  rules.failAtCall = 1;
  EXPECT_EQ(PadAccess(4), 5);
  EXPECT_EQ(RowsOf(analysis->TestPadCoverageNets, "MASKED"), "0 2 4");
  EXPECT_FALSE(rules.IncludeMaskedICTAccessPads());
  rules.failAtCall = 0;

  // The test pad count of a binding switches it on for its run only.
  analysis->SetCB(board);
  EXPECT_FALSE(rules.IncludeMaskedICTAccessPads());
  // And a count during which the stop flag is set: it goes on to the last net, the option off after.
  platform::SetEventPump(
      std::make_shared<platform::ScriptedEventPump>(1, [] { Program().flags.gbRunCancel = true; }));
  EXPECT_EQ(PadAccess(4), 5);
  EXPECT_TRUE(Program().flags.gbRunCancel);
  EXPECT_FALSE(rules.IncludeMaskedICTAccessPads());
}

// The counts have no stop: with the run's stop flag set while they let the window's events
// through (an Esc meant for another window), each still goes through every net. The pad access
// count moves the main window's bar on by one after every `lGCnt` nets; the probed and critical
// counts leave the bar alone.
TEST_F(DftAnalysisTest, CountsShowProgressAndGoThroughEveryNetWhenTheStopFlagIsSet) {
  NewBoard();
  for (int i = 0; i < 6; ++i) {
    const size_t n =
        AddNet("N" + std::to_string(i), qsb::qviCoverage::qvCNone, qsb::qviGCNetClass::qvNCCritical);
    AddPad(1, n, static_cast<float>(i), 1, {.probeable = i % 2 == 0});
  }
  Analyse();
  window->increments.clear();
  window->log.clear();
  int32_t any = 0, top = 0, bottom = 0;
  EXPECT_EQ(analysis->CountPadAccessNets(any, top, bottom, true, 4), 6);
  EXPECT_EQ(window->increments, (std::vector<int32_t>{1}));
  EXPECT_EQ(window->log, (std::vector<std::string>{"wait", "default"}));
  window->increments.clear();
  EXPECT_EQ(analysis->CountPadAccessNets(any, top, bottom, false, 2), 6);
  EXPECT_EQ(analysis->CountPadAccessNets(any, top, bottom, true, 0), 6);
  analysis->CountProbedNets();
  analysis->CountCriticalNets();
  EXPECT_TRUE(window->increments.empty());
  EXPECT_TRUE(window->values.empty());
  EXPECT_EQ(analysis->PadAccessCriticalNets[0].Count, 6);

  // The tables of a plain count (the three counters are added to, so they start at 0).
  any = top = bottom = 0;
  analysis->CountPadAccessNets(any, top, bottom, false, 0);
  auto names = [](const std::vector<NetCategory>& table) {
    std::vector<std::vector<std::string>> out;
    for (const NetCategory& c : table) out.push_back(c.Names);
    return out;
  };
  auto padCounts = [this] {
    std::vector<std::array<int32_t, 11>> out;
    for (const auto& c : analysis->TestPadNetCounts) out.push_back(c.Counts);
    return out;
  };
  const auto padAccess = names(analysis->TestPadCoverageNets), byPads = names(analysis->PadAccessCriticalNets),
             byProbes = names(analysis->ProbeCriticalNets), coverage = names(analysis->ProbeCoverageNets);
  const auto typeCounts = padCounts();
  const int32_t withPads = analysis->HasPadsAnySideNetCount;
  ASSERT_EQ(withPads, 3);

  // The flag set at the third net of each count; the event pump still runs after every net.
  auto flagAtThirdNet = [] {
    auto pump = std::make_shared<platform::ScriptedEventPump>(3, [] { Program().flags.gbRunCancel = true; });
    platform::SetEventPump(pump);
    return pump;
  };
  auto pump = flagAtThirdNet();
  window->increments.clear();
  any = top = bottom = 0;
  EXPECT_EQ(analysis->CountPadAccessNets(any, top, bottom, true, 1), 6);
  EXPECT_TRUE(Program().flags.gbRunCancel);
  EXPECT_EQ(pump->Calls(), 6);
  EXPECT_EQ(window->increments, (std::vector<int32_t>(6, 1)));
  EXPECT_EQ(any, withPads);
  EXPECT_EQ(analysis->HasPadsAnySideNetCount, withPads);
  EXPECT_EQ(analysis->IncludedNetsCount, 6);
  EXPECT_EQ(names(analysis->TestPadCoverageNets), padAccess);
  EXPECT_EQ(padCounts(), typeCounts);

  // The critical and probed net counts run to their end without letting window messages run.
  pump = flagAtThirdNet();
  analysis->CountCriticalNets();
  EXPECT_EQ(pump->Calls(), 0);
  EXPECT_EQ(names(analysis->PadAccessCriticalNets), byPads);
  EXPECT_EQ(names(analysis->ProbeCriticalNets), byProbes);

  pump = flagAtThirdNet();
  analysis->CountProbedNets();
  EXPECT_EQ(pump->Calls(), 0);
  EXPECT_EQ(analysis->IncludedNetsCount, 6);
  EXPECT_EQ(names(analysis->ProbeCoverageNets), coverage);
}

TEST_F(DftAnalysisTest, AnUnboundAnalysisCountsIntoEmptyTables) {
  NewBoard();
  const size_t n = AddNet("CRIT", qsb::qviCoverage::qvCNone, qsb::qviGCNetClass::qvNCCritical);
  AddPad(1, n, 1, 1, {.probeable = true});
  Analyse();
  PadAccess(4);
  analysis->CountProbedNets();
  analysis->CountCriticalNets();
  EXPECT_EQ(analysis->IncludedNetsCount, 1);
  EXPECT_EQ(analysis->PadAccessCriticalNets[0].Count, 1);
  analysis->SetCB(nullptr);
  EXPECT_EQ(analysis->IncludedNetsCount, 0);
  EXPECT_EQ(analysis->PadAccessCriticalNets[0].Count, 0);
  analysis->CountProbedNets();
  EXPECT_EQ(analysis->IncludedNetsCount, 0);
  analysis->CountCriticalNets();
  int32_t any = 3, top = 0, bottom = 0;
  EXPECT_EQ(analysis->CountPadAccessNets(any, top, bottom, false, 0), 0);
  EXPECT_EQ(analysis->HasPadsAnySideNetCount, 3);
  for (const auto* table : {&analysis->TestPadCoverageNets, &analysis->ProbeCoverageNets,
                            &analysis->PadAccessCriticalNets, &analysis->ProbeCriticalNets})
    for (const auto& c : *table) {
      EXPECT_EQ(c.Count, 0) << c.Key;
      EXPECT_EQ(c.Names, std::vector<std::string>(1)) << c.Key;
    }
  // A board with no nets at all.
  NewBoard();
  Analyse();
  EXPECT_EQ(PadAccess(4), 0);
  for (const auto& c : analysis->TestPadCoverageNets) EXPECT_EQ(c.Names, std::vector<std::string>(1));
}

// ---- Critical and probed nets ----

class DftCriticalNets : public DftAnalysisTest {
 protected:
  void Build() {
    NewBoard();
    crit = AddNet("CRIT", qsb::qviCoverage::qvCNone, qsb::qviGCNetClass::qvNCCritical);
    AddPad(2, crit, 1, 1, {.probeable = true});
    critPullUp = AddNet("CRITPU", qsb::qviCoverage::qvCNone, qsb::qviGCNetClass::qvNCCritical);
    AddPad(1, critPullUp, 2, 1, {});
    gnd = AddNet("GND", qsb::qviCoverage::qvCNone, qsb::qviGCNetClass::qvNCGround);
    AddPad(1, gnd, 3, 1, {.probeable = true});
    fix = AddNet("VCC", qsb::qviCoverage::qvCNone, qsb::qviGCNetClass::qvNCFixed);
    AddPad(1, fix, 4, 1, {.probeable = true});
    const size_t two = AddNet("TWORES"), cap = AddNet("CAPONLY"), pullUp = AddNet("PULLUP");
    AddPad(1, two, 5, 1, {});
    AddPad(1, cap, 6, 1, {});
    AddPad(1, pullUp, 7, 1, {});
    AddPad(1, AddNet("CLK", qsb::qviCoverage::qvCNone, qsb::qviGCNetClass::qvNCClk), 8, 1, {});
    AddPad(1, AddNet("TAP", qsb::qviCoverage::qvCNone, qsb::qviGCNetClass::qvNCTapPort), 9, 1, {});
    const size_t nc = AddNet("NCCRIT", qsb::qviCoverage::qvCNone, qsb::qviGCNetClass::qvNCCritical);
    AddPad(1, nc, 10, 1, {});
    nets[nc]->SetNoConnect(true);
    probedBottom = AddNet("PROBEDBOT");
    AddPad(2, probedBottom, 11, 1, {});
    AddPad(1, AddNet("SCAN", qsb::qviCoverage::qvCComplete), 12, 1, {});
    twoProbes = AddNet("TWO");
    AddPad(1, twoProbes, 13, 1, {});
    critProbed = AddNet("CRITP", qsb::qviCoverage::qvCNone, qsb::qviGCNetClass::qvNCCritical);
    AddPad(1, critProbed, 14, 1, {});
    TwoPinPart("R1", "RES", "10K", critPullUp, gnd);
    TwoPinPart("R2", "RES", "10K", fix, gnd);
    TwoPinPart("R3", "RES", "10K", two, gnd);
    TwoPinPart("R4", "RES", "10K", gnd, two);
    TwoPinPart("C1", "CAP", "1n", cap, gnd);
    TwoPinPart("R5", "RES", "4K7", pullUp, fix);
    auto set = board->Fixtures()->Add("MFK|", "MFK|");
    set->TPAddWithNet(3, "TP3", 11, 1, qsb::qviSides::qvBottom, 0.05f, nets[probedBottom]->ID());
    const int32_t a =
        set->TPAddWithNet(12, "TP12", 13, 1, qsb::qviSides::qvTop, 0.05f, nets[twoProbes]->ID());
    const int32_t b =
        set->TPAddWithNet(15, "TP15", 13, 1, qsb::qviSides::qvTop, 0.05f, nets[twoProbes]->ID());
    set->SetTPFamily(a, 1);
    set->SetTPFamily(b, 2);
    set->TPAddWithNet(16, "TP16", 14, 1, qsb::qviSides::qvTop, 0.05f, nets[critProbed]->ID());
    Analyse();
  }
  std::set<std::string> Pads(size_t k) { return NamesIn(analysis->PadAccessCriticalNets[k]); }
  std::set<std::string> Probes(size_t k) { return NamesIn(analysis->ProbeCriticalNets[k]); }
  std::string ProbedRows(const std::string& net) { return RowsOf(analysis->ProbeCoverageNets, net); }
  size_t crit = 0, critPullUp = 0, gnd = 0, fix = 0, probedBottom = 0, twoProbes = 0, critProbed = 0;
};

TEST_F(DftCriticalNets, CriticalNetsByAccessPadsAndByProbes) {
  Build();
  analysis->CountCriticalNets();
  using S = std::set<std::string>;
  EXPECT_EQ(Pads(0), (S{"CRIT", "CRITPU", "CRITP"}));
  EXPECT_EQ(Pads(1), (S{"CRITPU", "CRITP"}));  // CRIT has an access pad on the bottom
  EXPECT_EQ(Probes(0), (S{"CRIT", "CRITPU", "CRITP"}));
  EXPECT_EQ(Probes(1), (S{"CRIT", "CRITPU"}));
  EXPECT_EQ(Pads(2), (S{"TAP"}));
  EXPECT_EQ(Pads(4), (S{"CRITPU", "PULLUP"}));  // one resistor to ground or to a fixed net
  EXPECT_EQ(Probes(5), (S{"CRITPU", "PULLUP"}));
  EXPECT_TRUE(analysis->IsPullUpDownNet(*nets[critPullUp]));
  EXPECT_FALSE(analysis->IsPullUpDownNet(*nets[gnd]));
  EXPECT_FALSE(analysis->IsPullUpDownNet(*nets[fix]));
  EXPECT_EQ(Pads(6), (S{"VCC"}));
  EXPECT_EQ(Pads(7), S{});
  EXPECT_EQ(Pads(8), (S{"GND"}));
  EXPECT_EQ(Probes(9), (S{"GND"}));
  EXPECT_EQ(Pads(10), (S{"CLK"}));
  EXPECT_EQ(Pads(3), (S{"TAP"}));
  for (const auto* table : {&analysis->PadAccessCriticalNets, &analysis->ProbeCriticalNets})
    for (const auto& c : *table) EXPECT_FALSE(NamesIn(c).count("NCCRIT")) << c.Key;
  // The row of a critical net judged by probes: its test points on top and bottom.
  EXPECT_EQ(analysis->ProbeCriticalNets[0].Names[2], "CRITP|1|0|None|Critical|0|");

  // The same lists a second time; the probe values -1 of a board without a current set count as
  // no probe.
  const auto before = analysis->ProbeCriticalNets;
  analysis->CountCriticalNets();
  EXPECT_EQ(analysis->ProbeCriticalNets.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(analysis->ProbeCriticalNets[i].Names, before[i].Names);
  board->Fixtures()->SetCurrent(nullptr);
  analysis->CountCriticalNets();
  EXPECT_EQ(Probes(1), (S{"CRIT", "CRITPU", "CRITP"}));
  EXPECT_EQ(analysis->ProbeCriticalNets[0].Names[2], "CRITP|0|0|None|Critical|0|");
  analysis->CountProbedNets();
  EXPECT_EQ(ProbedRows("CRITP"), "0 2 6");
}

TEST_F(DftCriticalNets, ProbeCoverageBySideAndScannedNets) {
  Build();
  analysis->SetAnalysisSide(1);
  analysis->CountProbedNets();
  EXPECT_EQ(ProbedRows("PROBEDBOT"), "0 2 6");
  EXPECT_EQ(ProbedRows("SCAN"), "0 1 5 6");
  EXPECT_EQ(ProbedRows("TWO"), "0 1 4");
  EXPECT_EQ(ProbedRows("NCCRIT"), "");
  std::string twoRow, bottomRow;
  for (const auto& row : analysis->ProbeCoverageNets[0].Names) {
    if (NetRowName(row) == "TWO") twoRow = row;
    if (NetRowName(row) == "PROBEDBOT") bottomRow = row;
  }
  // The class between the boundary-scan type and the probes, as the nets grid's captions have it.
  EXPECT_EQ(twoRow, "TWO|2|0|None|Any|12: 100 Mil, 15 75 Mil");
  EXPECT_EQ(bottomRow, "PROBEDBOT|0|1|None|Any|3: 100 Mil");
  EXPECT_EQ(clsDFTAnalysis::NetProbesDesc(*nets[twoProbes], analysis->MainFixture().get()),
            "12: 100 Mil, 15 75 Mil");
  EXPECT_EQ(clsDFTAnalysis::NetProbesDesc(*nets[gnd], analysis->MainFixture().get()), "");

  auto identities = [&](bool scan) {
    const auto& c = analysis->ProbeCoverageNets;
    EXPECT_EQ(c[0].Count, c[1].Count + c[2].Count);
    EXPECT_EQ(c[0].Count, c[4].Count + c[6].Count);
    EXPECT_LE(c[3].Count, c[4].Count);
    EXPECT_EQ(c[0].Count, analysis->IncludedNetsCount);
    if (!scan) {
      EXPECT_EQ(c[3].Count + c[5].Count, 0);
      EXPECT_EQ(c[1].Count, c[4].Count);
    }
  };
  identities(true);
  EXPECT_EQ(analysis->IncludedNetsCount, 13);
  analysis->SetAnalysisSide(2);
  analysis->CountProbedNets();
  EXPECT_EQ(ProbedRows("PROBEDBOT"), "0 1 4");
  identities(true);
  DftProgramSwitches().gbIncludeScannedNets = false;
  analysis->SetAnalysisSide(4);
  analysis->CountProbedNets();
  EXPECT_EQ(ProbedRows("SCAN"), "0 2 6");
  identities(false);
  const auto before = analysis->ProbeCoverageNets;
  analysis->CountProbedNets();
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(analysis->ProbeCoverageNets[i].Names, before[i].Names);
}

// ---- A real board ----

TEST_F(DftAnalysisTest, VideoBoardCountsAgainstTheModel) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  quorvex::test::TempFolder folder("qx_dft_video");
  const auto video = quorvex::test::ImportSharedGenCad("video.cad", folder.Path());
  ASSERT_TRUE(video.read);
  product = video.product;
  board = video.Board();
  ASSERT_TRUE(board);
  top = gfGetSideLayer(board.get(), 1);
  bottom = gfGetSideLayer(board.get(), 2);
  ASSERT_TRUE(top && bottom);
  ASSERT_EQ(board->Nets()->Count(), 588);
  rules.fallback.probeable = true;  // every pad probeable
  Analyse();

  // The nets from the model: a net takes part unless it is no-connect, or the board has
  // keep-outs and every pad of the net lies in one.
  std::map<int32_t, std::array<bool, 3>> withPads;  // by net ID: a counted pad on top, bottom
  for (int32_t side : {1, 2}) {
    auto& layer = side == 1 ? top : bottom;
    for (int32_t i = 1; i <= layer->PadsCount(); ++i) {
      const auto kind = static_cast<int32_t>(layer->QVPadType(i));
      if (kind >= 1 && kind <= 10) withPads[layer->PadNetID(i)][static_cast<size_t>(side)] = true;
    }
  }
  const bool keepOuts = board->pfHasKeepOuts() && board->KeepOuts().Count() > 0;
  std::set<std::string> included;
  int32_t topNets = 0, bottomNets = 0, anyNets = 0;
  for (const auto& net : *board->Nets()) {
    if (net->NoConnect()) continue;
    if (keepOuts) continue;  // (video.cad has none; the check below says so)
    included.insert(net->Name());
    auto it = withPads.find(net->ID());
    const bool t = it != withPads.end() && it->second[1], b = it != withPads.end() && it->second[2];
    topNets += t;
    bottomNets += b;
    anyNets += t || b;
  }
  EXPECT_FALSE(keepOuts);
  ASSERT_GT(included.size(), 300u);  // 588 nets, many of one pin

  for (int32_t side : {4, 1, 2}) {
    analysis->SetAnalysisSide(side);
    int32_t any = 0, t = 0, b = 0;
    EXPECT_EQ(analysis->CountPadAccessNets(any, t, b, false, 0), static_cast<int32_t>(included.size()));
    const auto& rows = analysis->TestPadCoverageNets;
    EXPECT_EQ(NamesIn(rows[0]), included);
    EXPECT_EQ(rows[0].Count + rows[11].Count, 588);
    for (const std::string& name : included)
      EXPECT_EQ(NamesIn(rows[3]).count(name) + NamesIn(rows[4]).count(name), 1u) << name;
    EXPECT_EQ(any, side == 4 ? anyNets : 0);
    EXPECT_EQ(t, side == 1 ? topNets : 0);
    EXPECT_EQ(b, side == 2 ? bottomNets : 0);
  }
  analysis->CountProbedNets();
  const auto& c = analysis->ProbeCoverageNets;
  EXPECT_EQ(c[0].Count, static_cast<int32_t>(included.size()));
  EXPECT_EQ(c[0].Count, c[1].Count + c[2].Count);
  EXPECT_EQ(c[0].Count, c[4].Count + c[6].Count);
  analysis->CountCriticalNets();
  for (size_t k = 0; k < 12; k += 2) {
    const auto all = NamesIn(analysis->PadAccessCriticalNets[k]);
    for (const auto& name : NamesIn(analysis->PadAccessCriticalNets[k + 1]))
      EXPECT_TRUE(all.count(name)) << name;
  }
  analysis->SetCB(nullptr);
  my->ClearAllReferences();
}

}  // namespace
}  // namespace qx::test
