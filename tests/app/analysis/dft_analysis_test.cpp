// The design-for-test analysis object: construction and its category tables, binding a board,
// the nets that take part, the masked-pad option, the analysis macro, the area and highlights.
#include <gtest/gtest.h>

#include "app/base/calc_percent.h"
#include "app/model/compare_part.h"
#include "app/base/program_settings.h"
#include "app/probes/placement_state.h"
#include "app/testers/bs_nets.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/text_file.h"
#include "platform/ui/list_view.h"
#include "tests/app/analysis/dft_analysis_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

// Tests clsDFTAnalysis in two settings: the plain tests use an object with no board, the
// DftAnalysisTest ones build a board with NewBoard, AddNet and AddPad and then call Analyse, which
// binds it. Pads, nets and fixtures are mostly added before Analyse because binding already counts
// them. DumpCategories writes a category table as one line per row with index, key, description,
// scan flag and colour, so the golden texts fix the row order that the index look-ups depend on.
// The DFT switches are program-wide state, which the fixture resets around each of its tests.
std::string DumpCategories(const std::vector<NetCategory>& table) {
  std::string out;
  for (size_t i = 0; i < table.size(); ++i) {
    const NetCategory& c = table[i];
    out += std::to_string(i) + " " + c.Key + "|" + c.Description + "|" + (c.ScanOnly ? "scan" : "-") + "|" +
           std::to_string(c.Color) + "\n";
  }
  return out;
}

TEST(DftAnalysisNew, DefaultsAndGoldenCategoryTables) {
  // This test has no fixture to restore the program-wide switches, so it resets them itself here
  // and again at its end.
  ResetDftProgramSwitches();
  DftProgramSwitches().gbIncludeScannedNets = false;
  clsDFTAnalysis a;
  EXPECT_TRUE(DftProgramSwitches().gbIncludeScannedNets);  // every new analysis sets it
  EXPECT_EQ(a.AnalysisSide(), 4);
  EXPECT_FLOAT_EQ(a.MinViaSize(), 0.022f);
  EXPECT_TRUE(a.IncludeVias());
  EXPECT_TRUE(a.HighlightNets());
  EXPECT_FALSE(a.IncludeMaskedICTAccessPads());
  EXPECT_FALSE(a.AnalyzeArea());
  EXPECT_FALSE(a.PadSepRun);
  EXPECT_FALSE(a.CB());
  ASSERT_TRUE(a.movBSNets);
  EXPECT_EQ(a.TestPadNetCounts.size(), 20u);
  EXPECT_EQ(a.TopTestPads.size(), 20u);
  EXPECT_EQ(a.BottomTestPads.size(), 20u);
  EXPECT_EQ(a.ProbeCountsByFamily.size(), 5u);
  EXPECT_EQ(a.ProbeCountsByPadType.size(), 11u);
  // An unfilled name list is one blank entry, not an empty vector.
  EXPECT_EQ(a.GridNets, std::vector<std::string>(1));

  EXPECT_EQ(DumpCategories(a.TestPadCoverageNets),
            "0 IncludedNets|All Nets (Exc NC: 0)|-|0\n"
            "1 AccessibleNets|Pad Access Or BScan Interconnect|scan|65280\n"
            "2 NoAccessNets|No Pad Or BScan Interconnect|scan|255\n"
            "3 PadAccessNets|Pad Access|-|65280\n"
            "4 NoPadAccessNets|No Pad Access|-|255\n"
            "5 BScanNets|All BScan Interconnect Nets|scan|65280\n"
            "6 BScanOnly|BScan Interconnect Only|scan|65280\n"
            "7 PadAccessOnly|Pad Access Only|scan|65280\n"
            "8 BScanOutputOnly|BScan Output Only|scan|255\n"
            "9 AccessibleNoConnectNets|Accessible No Connect Nets|scan|65280\n"
            "10 NoAccessNoConnectNets|No Access No Connect Nets|scan|255\n"
            "11 ExcludedNets|Excluded Nets|-|0\n"
            "12 ProbedNets|Probed Nets|-|0\n");
  EXPECT_EQ(DumpCategories(a.ProbeCoverageNets),
            "0 IncludedNets|All Nets (Exc NC: 0)|-|0\n"
            "1 AccessibleNets|Probe Or BScan Interconnect|scan|65280\n"
            "2 NoAccessNets|No Probe Or BScan Interconnect|scan|255\n"
            "3 ProbeAndBScan|Probe And BScan Interconnect|scan|16711935\n"
            "4 ProbeNets|All Probed Nets|-|65280\n"
            "5 BScanNets|All BScan Interconnect Nets|scan|65280\n"
            "6 UnProbedNets|Un-Probed Nets|-|255\n");
  EXPECT_EQ(DumpCategories(a.PadAccessCriticalNets),
            "0 CriticalNets|Critical Nets|-|0\n"
            "1 CriticalNetsNoAccess|No Access Critical Nets|-|255\n"
            "2 BSCANTap|BSCAN Tap Port Nets|scan|0\n"
            "3 BSCANTapNoAccess|No Access Tap Port Nets|scan|255\n"
            "4 PullUpNets|Pull Up/Down Nets|-|0\n"
            "5 PullUpNetsNoAccess|No Access Pull Up/Down Nets|scan|255\n"
            "6 FixedNets|Fixed Nets|-|0\n"
            "7 NoAccessFixedNets|No Access Fixed Nets|-|255\n"
            "8 GroundNets|Ground Nets|-|0\n"
            "9 NoAccessGroundNets|No Access Ground Nets|-|255\n"
            "10 ClockNets|Clock Nets|-|0\n"
            "11 NoAccessClockNets|No Access Clock Nets|-|255\n");
  EXPECT_EQ(DumpCategories(a.ProbeCriticalNets),
            "0 CriticalNets|Critical Nets|-|0\n"
            "1 CriticalNetsNoAccess|No Probe Critical Nets|-|255\n"
            "2 BSCANTap|BSCAN Tap Port Nets|scan|0\n"
            "3 BSCANTapNoAccess|No Probe Tap Port Nets|scan|255\n"
            "4 PullUpNets|Pull Up/Down Nets|-|0\n"
            "5 PullUpNetsNoAccess|No Probe Pull Up/Down Nets|scan|255\n"
            "6 FixedNets|Fixed Nets|-|0\n"
            "7 NoAccessFixedNets|No Probe Fixed Nets|-|255\n"
            "8 GroundNets|Ground Nets|-|0\n"
            "9 NoAccessGroundNets|No Probe Ground Nets|-|255\n"
            "10 ClockNets|Clock Nets|-|0\n"
            "11 NoAccessClockNets|No Probe Clock Nets|-|255\n");
  std::string keys;
  // The colour is read through GetProbeRowColor, not from the table entry, so the text also shows
  // that highlighting starts switched on; with it off each colour would be 0.
  for (const auto& h : a.HighlightKeys) keys += h.Key + "=" + std::to_string(a.GetProbeRowColor(h.Key)) + " ";
  EXPECT_EQ(
      keys,
      "AccessibleNets=65280 NoAccessNets=255 PadAccessNets=65280 NoPadAccessNets=255 BScanNets=65280 "
      "BScanOnly=65280 ProbedOrBScanNets=65280 NoProbeOrBScanNets=255 ProbedNets=65280 UnprobedNets=255 "
      "PadAccessOnly=65280 ");
  for (const auto& table : {a.TestPadCoverageNets, a.ProbeCoverageNets, a.PadAccessCriticalNets})
    for (const auto& c : table) {
      // Count, not the size of Names, tells how many nets a category holds: an empty category has
      // Count 0 and still one blank name.
      EXPECT_EQ(c.Count, 0);
      EXPECT_EQ(c.Names, std::vector<std::string>(1));
    }

  // Look-ups of keys no table has; colours while highlighting is off.
  EXPECT_EQ(a.GetTestPadCoverageIndex("BScanOnly"), 6);
  // An unknown key gives 0, which is also the index of "IncludedNets", so a caller can't tell a
  // missing key from the first row by the result.
  EXPECT_EQ(a.GetTestPadCoverageIndex("Nothing"), 0);
  EXPECT_EQ(a.GetProbeCoverageIndex("UnProbedNets"), 6);
  EXPECT_EQ(a.GetProbeCoverageIndex("BScanNets"), 5);
  EXPECT_EQ(a.GetProbeCoverageIndex("bscannets"), 0);  // keys match exactly: "IncludedNets"
  // The outputs start with recognisable values, so that a look-up which finds no key can be seen
  // to leave them untouched.
  std::vector<std::string> list{"kept"};
  int32_t index = 7;
  std::string count = "c", percent = "p";
  a.GetTestPadCoverageCategory("Nothing", list, index, count, percent);
  a.GetPadAccessCriticalCategory("Nothing", list, index, count, percent);
  a.GetProbeCriticalCategory("Nothing", list, index, count, percent);
  a.GetProbeCoverageCategory("Nothing", list, index);
  EXPECT_EQ(list, std::vector<std::string>{"kept"});
  EXPECT_EQ(index, 7);
  EXPECT_EQ(count + percent, "cp");
  // A known key does write its outputs, even without a board: row 8 of the critical table, with
  // "0" for both count and percentage.
  a.GetPadAccessCriticalCategory("GroundNets", list, index, count, percent);
  EXPECT_EQ(index, 8);
  EXPECT_EQ(count + "/" + percent, "0/0");
  EXPECT_EQ(a.GetProbeRowColor("Unknown"), 0);
  a.SetHighlightNets(false);
  for (const auto& h : a.HighlightKeys) EXPECT_EQ(a.GetProbeRowColor(h.Key), 0) << h.Key;
  ResetDftProgramSwitches();
}

// Key look-ups and count texts of the test pad categories, on an analysis without a board, so the
// counts are put straight into its tables.
TEST(DftAnalysisNew, TestPadCategoriesByKey) {
  clsDFTAnalysis a;
  // Index 0 belongs to "AllPads" and is also the answer for an unknown key.
  const std::pair<const char*, int32_t> indexes[] = {{"AllPads", 0},
                                                     {"Via", 2},
                                                     {"BeadPad", 10},
                                                     {"UndersizedPreferredPads", 11},
                                                     {"MaskedPadsNoNetAccess", 16},
                                                     {"TPPartsOnNonPreferredPads", 19},
                                                     {"Unknown", 0},
                                                     // keys match exactly: another case is no key
                                                     {"via", 0},
                                                     {"maskedpadsnonetaccess", 0},
                                                     {"ALLPADS", 0}};
  for (const auto& [key, index] : indexes)
    EXPECT_EQ(clsDFTAnalysis::GetTestPadCategoryIndex(key), index) << key;
  EXPECT_EQ(a.GetTestPadCategoryCaption("AllPads"), "All Access Pads");
  EXPECT_EQ(a.GetTestPadCategoryCaption("THLeg"), "TH Leg >= 0.022");  // the default rule
  EXPECT_EQ(a.GetTestPadCategoryCaption("MaskedPads"), "All Masked Access Pads");
  EXPECT_EQ(a.GetTestPadCategoryCaption("Unknown"), "");
  std::string caption = "kept";
  int32_t type = 9;
  // GetPadTypeRow differs from the category look-ups on an unknown key: the caption stays, but the
  // type is set to 0, here from 9.
  a.GetPadTypeRow("Nothing", caption, type);
  EXPECT_EQ(caption + std::to_string(type), "kept0");
  a.GetPadTypeRow("SMPin", caption, type);
  EXPECT_EQ(caption + std::to_string(type), "SM Pin (Exclude)5");  // the default rules exclude SM pins
  // The pad type, caption, highlight and net category look-ups match keys exactly too.
  caption = "kept";
  a.GetPadTypeRow("smpin", caption, type);
  EXPECT_EQ(caption + std::to_string(type), "kept0");
  EXPECT_EQ(a.GetTestPadCategoryCaption("maskedpads"), "");
  // The two key spellings belong to different tables. The highlight keys have "UnprobedNets", the
  // probe coverage table has "UnProbedNets", and each look-up accepts just its own.
  a.SetHighlightNets(true);
  EXPECT_EQ(a.GetProbeRowColor("UnprobedNets"), 255);
  EXPECT_EQ(a.GetProbeRowColor("UnProbedNets"), 0);
  EXPECT_EQ(a.GetProbeRowColor("probednets"), 0);
  a.SetHighlightNets(false);
  {
    std::vector<std::string> rows = {"kept"};
    int32_t index = 7;
    std::string countText = "c", percentText = "p";
    a.GetPadAccessCriticalCategory("groundnets", rows, index, countText, percentText);
    a.GetProbeCriticalCategory("GROUNDNETS", rows, index, countText, percentText);
    a.GetTestPadCoverageCategory("padaccessnets", rows, index, countText, percentText);
    a.GetProbeCoverageCategory("unprobednets", rows, index);
    EXPECT_EQ(index, 7);
    EXPECT_EQ(rows, std::vector<std::string>{"kept"});
    EXPECT_EQ(countText + percentText, "cp");
    EXPECT_EQ(a.GetTestPadCoverageIndex("noaccessnets"), 0);
    EXPECT_EQ(a.GetProbeCoverageIndex("unprobednets"), 0);
    EXPECT_EQ(a.GetProbeCoverageIndex("UnProbedNets"), 6);
  }

  // Counts and percentages by the analysed side: the categories' own nets, "AllPads" the given.
  a.TopTestPads[2].Count = 3;
  // With side 4 the pad count is top plus bottom, 3 + 4 = 7. The percentage is about nets, not
  // pads: entry 4 of Counts is 3, and 3 of 16 is 18.75, shown as 18.8.
  a.BottomTestPads[2].Count = 4;
  a.TestPadNetCounts[2].Counts = {0, 1, 2, 0, 3};
  std::string count, percent;
  a.GetTestPadCountText("Via", 16, 0, 0, 0, count, percent);
  EXPECT_EQ(count + " " + percent, "7 18.8");
  // "AllPads" takes the sides' test pad counts and the given nets; "allpads" is no such key and
  // reads as pad category 0.
  a.TopTestPadCount = 5;
  a.TopTestPads[0].Count = 1;
  // The count is the top total 5 plus a bottom total of 0. For side 4 the last of the three given
  // net counts is used: 8 of 16 is 50.
  a.GetTestPadCountText("AllPads", 16, 4, 4, 8, count, percent);
  EXPECT_EQ(count + " " + percent, "5 50");
  // Read as category 0, the count is that category's own 1 and the percentage comes from its own
  // net counts, which are still zero; the given 4, 4 and 8 play no part.
  a.GetTestPadCountText("allpads", 16, 4, 4, 8, count, percent);
  EXPECT_EQ(count + " " + percent, "1 0");
  // Both counts go back to 0 so that the last "AllPads" reading below shows the effect of its zero
  // base alone.
  a.TopTestPadCount = 0;
  a.TopTestPads[0].Count = 0;
  // Without a board the side stays as it was (the side's counts: tests of the bound analysis).
  a.SetAnalysisSide(2);
  EXPECT_EQ(a.AnalysisSide(), 4);
  a.GetTestPadCountText("AllPads", 0, 5, 6, 7, count, percent);
  EXPECT_EQ(count + " " + percent, "0 0");  // a base of 0

  // Percentages: one decimal, halves to even.
  EXPECT_FLOAT_EQ(gfCalcPercent(1, 16, 1), 6.2f);   // 6.25
  // 18.75 lies halfway and goes up to 18.8 because 8 is even, while 6.25 above goes down to 6.2
  // for the same reason. Rounding halves up would give 6.3 there.
  EXPECT_FLOAT_EQ(gfCalcPercent(3, 16, 1), 18.8f);  // 18.75
  EXPECT_FLOAT_EQ(gfCalcPercent(1, 3, 1), 33.3f);
  // A negative base gives 0, like a base of 0, instead of a negative percentage.
  EXPECT_FLOAT_EQ(gfCalcPercent(5, -1, 1), 0.0f);
}

// ---- Binding ----

TEST_F(DftAnalysisTest, BindingTakesTheMainSetMaskLayersAndCounts) {
  NewBoard();
  // One net with a pad on each side at the same point; the kinds differ, so each pad has its own
  // type counter and its own name prefix.
  const size_t n = AddNet("N1");
  AddPad(1, n, 1, 1, {.probeable = true});
  AddPad(2, n, 1, 1, {.probeable = true}, qsb::qviPadType::qvPTVia);
  auto mask = board->Layers()->Add("MaskTop", qsb::qviLayerTypes::qvLTSolderMask, "Top");
  for (int i = 0; i < 10; ++i)
    mask->pfAddPad(1.0f + static_cast<float>(i), 3, round, 0, 0, 0, 0, "", "", 0, 0);
  auto maskBottom = board->Layers()->Add("MaskBottom", qsb::qviLayerTypes::qvLTSolderMask, "Bottom");
  // The two mask layers differ by one pad to mark the limit: 10 pads are too few for a layer to be
  // taken as the mask, 11 are enough.
  for (int i = 0; i < 11; ++i)
    maskBottom->pfAddPad(1.0f + static_cast<float>(i), 3, round, 0, 0, 0, 0, "", "", 0, 0);
  auto alternates = board->Fixtures()->Add("ALTF|", "ALTF|");
  clsDFTAnalysis& a = Analyse();
  EXPECT_EQ(a.CB(), board);
  EXPECT_EQ(a.MyCB(), my);
  EXPECT_EQ(a.TopLayer(), top);
  EXPECT_EQ(a.BottomLayer(), bottom);
  EXPECT_FALSE(a.TopMaskLayer());  // 10 pads
  EXPECT_EQ(a.BottomMaskLayer(), maskBottom);
  ASSERT_TRUE(a.MainFixture());
  EXPECT_EQ(a.MainFixture()->Key(), "MFK|");
  EXPECT_EQ(board->Fixtures()->Current(), a.MainFixture());
  // The pad type counts of both trace layers (names generated from them go on from there), the
  // pad rules cleared for the test pad count.
  EXPECT_EQ(a.PadNameCounters.size(), 13u);
  EXPECT_EQ(a.PadNameCounters[1], 2);
  EXPECT_EQ(a.PadNameCounters[2], 2);
  // Each trace layer has one pad, and its generated name carries the value of its type's counter,
  // 2: "TP2" for the pad on top, "Via2" for the via on the bottom.
  EXPECT_EQ(top->PadName(1) + " " + bottom->PadName(1), "TP2 Via2");
  EXPECT_EQ(rules.clears, 1);
  EXPECT_FALSE(rules.IncludeMaskedICTAccessPads());
  EXPECT_EQ(a.movBSNets->CB(), board);

  // Binding again takes the main set again, never the alternates, even when they are current.
  board->Fixtures()->SetCurrent(alternates);
  a.SetCB(board);
  EXPECT_EQ(a.MainFixture()->Key(), "MFK|");
  EXPECT_EQ(board->Fixtures()->Current(), a.MainFixture());
  // Unbinding lets go of the board, the main set and the boundary scan object's board together, so
  // none of them still points to the old board.
  a.SetCB(nullptr);
  EXPECT_FALSE(a.CB());
  EXPECT_FALSE(a.MainFixture());
  EXPECT_FALSE(a.movBSNets->CB());
}

// The main set is found by its key "MFK|". Sets with other keys don't stand in for it, even when
// the board has no main set yet; SetCB then adds one and makes it current.
TEST_F(DftAnalysisTest, ABoardWithOnlyAlternatesGetsANewMainSet) {
  NewBoard();
  AddPad(1, AddNet("N1"), 1, 1, {.probeable = true});
  auto alternates = board->Fixtures()->Add("ALTF|", "ALTF|");
  auto flying = board->Fixtures()->Add("FPFK|", "FPFK|");
  // An analysis without a per-board object (the board is in no fixture object).
  clsDFTAnalysis a;
  a.SetCB(board);
  ASSERT_TRUE(a.MainFixture());
  EXPECT_EQ(a.MainFixture()->Key(), "MFK|");
  EXPECT_NE(a.MainFixture(), alternates);
  EXPECT_NE(a.MainFixture(), flying);
  // The two sets added above plus the new main set.
  EXPECT_EQ(board->Fixtures()->Count(), 3);
  EXPECT_EQ(board->Fixtures()->Current(), a.MainFixture());
  EXPECT_FALSE(a.MyCB());
}

TEST_F(DftAnalysisTest, ProbeCountsOfTheMainSetByFamilySideAndPadType) {
  NewBoard();
  const size_t n = AddNet("N1");
  AddPad(1, n, 1, 1, {.probeable = true}, qsb::qviPadType::qvPTVia);
  AddPad(1, n, 2, 1, {.probeable = true}, qsb::qviPadType::qvPTSMPin);
  AddPad(2, n, 3, 1, {.probeable = true}, qsb::qviPadType::qvPTTHPin);
  // The set gets the main set's key before Analyse, so binding finds these test points in it and
  // counts them.
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  auto add = [&](float x, qsb::qviSides side, int16_t family) {
    // TPAddWithNet returns the new test point's index, which is needed to set its family. All
    // points lie at y = 1, so x alone decides which pad, if any, is under them.
    const int32_t i = set->TPAddWithNet(0, "", x, 1, side, 0.05f, nets[n]->ID());
    set->SetTPFamily(i, family);
  };
  add(1, qsb::qviSides::qvTop, 1);
  add(2, qsb::qviSides::qvTop, 2);
  add(3, qsb::qviSides::qvBottom, 2);
  add(9, qsb::qviSides::qvBottom, 7);  // no pad under it, a family past 4
  // A test point of a file that names neither side: its pad is looked for on the bottom.
  add(3, qsb::qviSides::qvBoth, 3);
  clsDFTAnalysis& a = Analyse();
  EXPECT_EQ(a.MainFixtureTPCount(), 5);
  // Entry 0 is the total of families 1 to 4: one probe of family 1, two of family 2 and one of
  // family 3 make 4. The probe of family 7 is left out here, though it is among the five test
  // points above.
  EXPECT_EQ(a.ProbeCountsByFamily, (std::vector<int32_t>{4, 1, 2, 1, 0}));
  // Entry 2 is the via at x = 1, entry 5 the SM pin at x = 2 and entry 6 the TH pin at x = 3,
  // which is under two probes. Entry 0 holds no total here and stays 0.
  EXPECT_EQ(a.ProbeCountsByPadType, (std::vector<int32_t>{0, 0, 1, 0, 0, 1, 2, 0, 0, 0, 0}));
  a.SetAnalysisSide(2);
  // Changing the side is followed by a new count. For side 2 just the bottom probe of family 2
  // remains: the one with side qvBoth drops out, although its pad was found on the bottom.
  a.CountCurrentProbes();
  EXPECT_EQ(a.ProbeCountsByFamily, (std::vector<int32_t>{1, 0, 1, 0, 0}));
  EXPECT_EQ(a.ProbeCountsByPadType, (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
}

// ---- The nets that take part ----

TEST_F(DftAnalysisTest, NetsIncludedByNoConnectSwitchesAreaAndKeepOuts) {
  NewBoard();
  // The case table below names these nets by their order here: PLAIN 0, NC 1, TRUENC 2, KEPT 3,
  // HALF 4.
  const size_t plain = AddNet("PLAIN"), nc = AddNet("NC"), trueNC = AddNet("TRUENC"), kept = AddNet("KEPT"),
               half = AddNet("HALF");
  AddPad(1, plain, 1, 1, {});
  AddPad(1, nc, 2, 1, {});
  AddPad(1, trueNC, 3, 1, {});
  AddPad(1, kept, 10, 10, {});
  AddPad(2, kept, 10.5f, 10, {});
  AddPad(1, half, 10, 12, {});
  AddPad(2, half, 5, 5, {});
  nets[nc]->SetNoConnect(true);
  nets[trueNC]->SetClass(qsb::qviGCNetClass::qvNCInternalNoConnect);
  // The keepout covers both pads of KEPT, which therefore is in no expected list. It covers just
  // the top pad of HALF at (10, 12); the free one at (5, 5) is enough to keep that net in.
  AddKeepOut(qsb::qviSides::qvAny, 9, 9, 11, 13);
  clsDFTAnalysis& a = Analyse();
  auto net = [&](size_t i) { return my->GetNetFromNetID(nets[i]->ID()).get(); };
  struct Case {
    bool includeNC, includeInternal, area;
    float x0, y0, x1, y1;
    const char* included;  // the nets taken, by index
  };
  // The first four rows show that the two switches work independently: includeNC adds net 1,
  // includeInternal adds net 2, and neither brings in the other's net. In the area rows a net
  // needs one usable pad within the bounds, so HALF counts by its pad at (5, 5).
  const Case cases[] = {
      {false, false, false, 0, 0, 0, 0, "0 4"},     {true, false, false, 0, 0, 0, 0, "0 1 4"},
      {true, true, false, 0, 0, 0, 0, "0 1 2 4"},   {false, true, false, 0, 0, 0, 0, "0 2 4"},
      {false, false, true, 1, 1, 5, 5, "0 4"},       // bounds inclusive: PLAIN at (1, 1), HALF at (5, 5)
      {false, false, true, 1.01f, 1, 4.99f, 5, ""},  // just inside both
      {true, false, true, 2, 1, 2, 1, "1"},          // a point area on the NC pad
  };
  for (const Case& c : cases) {
    DftProgramSwitches().gbIncludeNoConnectNets = c.includeNC;
    DftProgramSwitches().gbIncludeInternalNCNets = c.includeInternal;
    a.SetAnalyzeArea(c.area);
    if (c.area) a.SetArea(c.x0, c.y0, c.x1, c.y1);
    std::string included;
    // IsNetIncluded adds to these counters and doesn't reset them, so they start at 0 for each
    // pass over the nets.
    int32_t ncCount = 0, internalCount = 0;
    for (size_t i = 0; i < nets.size(); ++i)
      if (a.IsNetIncluded(net(i), ncCount, internalCount))
        included += (included.empty() ? "" : " ") + std::to_string(i);
    EXPECT_EQ(included, c.included) << c.includeNC << c.includeInternal << c.area << c.x0;
    // The counters tell how many nets are of the kind, not how many were left out: they are 1 with
    // the switches on or off. In the last case TRUENC at (3, 1) is outside the point area and is
    // still counted.
    EXPECT_EQ(ncCount, 1);
    EXPECT_EQ(internalCount, 1);
  }
  int32_t ncCount = 0, internalCount = 0;
  EXPECT_FALSE(a.IsNetIncluded(nullptr, ncCount, internalCount));
}

// ---- Options ----

TEST_F(DftAnalysisTest, MaskedOptionMakesPartsAndNetsCountAgain) {
  NewBoard();
  const size_t n1 = AddNet("N1"), n2 = AddNet("N2");
  AddPad(1, n1, 1, 1, {.probeable = true});
  // R1 has two pins and TP1 below has one, because the masked option treats parts differently by
  // their number of pins.
  TwoPinPart("R1", "RES", "10K", n1, n2);
  auto one = board->Parts()->Add("TP1", qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
  one->PinAdd1("1", 1, 1, qsb::qviSides::qvTop, nets[n1]->ID(), {}, {});
  clsDFTAnalysis& a = Analyse();
  auto net = my->GetNetFromNetID(nets[n1]->ID());
  EXPECT_EQ(net->ICTAccessPadsCount(1), 1);
  // The table has a single entry, the pad of N1. Refusing it now changes what a fresh count would
  // give, which makes a cached count visible.
  rules.table.begin()->second.probeable = false;
  EXPECT_EQ(net->ICTAccessPadsCount(1), 1);  // cached
  // Marks each part as counted, so that the flags cleared by the option can be told from those it
  // leaves alone.
  for (const auto& part : my->Parts()) part->HasCountedICTPadAccess = true;
  a.SetIncludeMaskedICTAccessPads(true);
  EXPECT_TRUE(a.IncludeMaskedICTAccessPads());
  // The net's cached count was dropped with the option, so the pad rules are asked again and the
  // refused pad no longer counts.
  EXPECT_EQ(net->ICTAccessPadsCount(1), 0);  // counted again
  // The flag is cleared on R1 with its two pins, so it will be counted again, and stays set on TP1
  // with its single pin.
  for (const auto& part : my->Parts())
    EXPECT_EQ(part->HasCountedICTPadAccess, part->QXPart()->PinCount() < 2) << part->Name();
  EXPECT_FALSE(rules.IncludeMaskedICTAccessPads());  // the let does not count
  clsDFTAnalysis unbound;
  // Without a board there are no parts or nets to reset; the option is simply kept.
  unbound.SetIncludeMaskedICTAccessPads(true);
  EXPECT_TRUE(unbound.IncludeMaskedICTAccessPads());
}

// LoadAnalysisMacro with a path checks and records that file; with an empty path it works down
// from the saved setting to a fallback. The steps build on each other, since the object and the
// setting keep what earlier loads left.
TEST_F(DftAnalysisTest, AnalysisMacroIsCheckedAndRecorded) {
  quorvex::test::TempFolder folder("qx_dft_macro");
  const std::string base = folder.Path().string();
  const std::string good = base + "/Good.twt", other = base + "/Other.txt", missing = base + "/Missing.twt";
  {
    platform::FileTextWriter w(good);
    w.WriteLine("<TarnwickTemplate>");
    w.Commit();
  }
  {
    platform::FileTextWriter w(other);
    w.WriteLine("just text");
    w.Commit();
  }
  // No path and no saved setting: the installed standard macro.
  std::filesystem::create_directories(base + "/Templates");
  {
    platform::FileTextWriter w(base + "/Templates/StandardDFTAnalysis.twt");
    w.WriteLine("<TarnwickTemplate>");
    w.Commit();
  }
  // The standard macro is looked for in "Templates" under the install folder, so the program is
  // pointed to the temporary folder that has one.
  Program().installFolder = base;
  clsDFTAnalysis a;
  ASSERT_TRUE(a.LoadAnalysisMacro(""));
  EXPECT_EQ(a.AnalysisMacroFile, base + "/Templates/StandardDFTAnalysis.twt");
  // Cleared so that the refused load can be seen to record nothing: the field is still blank after
  // the message.
  a.AnalysisMacroFile.clear();
  EXPECT_FALSE(a.LoadAnalysisMacro(other));
  EXPECT_EQ(messages->Last().text, other + " is not a Ruvavudez Macro File!");
  EXPECT_EQ(messages->Last().title, "Load Quorvex Ruvavudez Macro File");
  EXPECT_EQ(a.AnalysisMacroFile, "");
  ASSERT_TRUE(a.LoadAnalysisMacro(good));
  EXPECT_EQ(a.AnalysisMacroFile, good);
  // A successful load writes the path to the user's settings as well as to the object, so a later
  // load with an empty path finds it.
  EXPECT_EQ(GetTarnwickSetting("DFTAnalysisFile", ""), good);
  // The recorded path (any letter case) stays even when its file is gone.
  std::filesystem::remove(good);
  SaveTarnwickSetting("DFTAnalysisFile", "");
  SaveTarnwickSetting("DFTAnalysisFile", good);
  ASSERT_TRUE(a.LoadAnalysisMacro(""));
  EXPECT_EQ(a.AnalysisMacroFile, good);
  // Another missing file becomes the file of the placement template in use (not the one saved
  // as the default).
  SaveTarnwickSetting("DefaultTemplateFile", "/templates/Saved.twt");
  Placement().macroFilePath = "/templates/Current.twt";
  // This path differs from the one the object has recorded, so being missing does count against
  // it. The template path that replaces it is taken over although the test never creates that
  // file, and it is written back to the setting.
  SaveTarnwickSetting("DFTAnalysisFile", missing);
  ASSERT_TRUE(a.LoadAnalysisMacro(""));
  EXPECT_EQ(a.AnalysisMacroFile, "/templates/Current.twt");
  EXPECT_EQ(GetTarnwickSetting("DFTAnalysisFile", ""), "/templates/Current.twt");
}

// ---- Area, texts and highlights ----

TEST_F(DftAnalysisTest, AreaRectangleSideTextsAndHighlights) {
  NewBoard();
  const size_t n1 = AddNet("N1"), n2 = AddNet("N|2");
  AddPad(1, n1, 1, 1, {.probeable = true});
  AddPad(1, n2, 2, 1, {});
  clsDFTAnalysis unbound;
  unbound.SetArea(0, 0, 1, 1);  // nothing without a board
  EXPECT_FALSE(unbound.ValidArea());
  unbound.ClearHighlights();

  clsDFTAnalysis& a = Analyse();
  // The corners come in reverse order and are sorted for each axis: x from 1 to 5, y from 2 to 4.
  // The second identical call shows that the rectangle is replaced: one "AA" object with one
  // element is left.
  a.SetArea(5, 4, 1, 2);
  a.SetArea(5, 4, 1, 2);
  EXPECT_FLOAT_EQ(a.AreaMinX(), 1);
  EXPECT_FLOAT_EQ(a.AreaMaxX(), 5);
  EXPECT_FLOAT_EQ(a.AreaMinY(), 2);
  EXPECT_FLOAT_EQ(a.AreaMaxY(), 4);
  ASSERT_TRUE(a.ValidArea());
  auto objects = board->DrawingObjects();
  int32_t areas = 0;
  for (int32_t i = 1; i <= objects->Count(); ++i)
    if (objects->Item(i)->Key() == "AA") ++areas;
  EXPECT_EQ(areas, 1);
  // The string_view argument looks the object up by key; the loop above goes by position, which
  // starts at 1.
  auto rect = objects->Item(std::string_view("AA"));
  ASSERT_EQ(rect, a.AnalyzeAreaObject());
  ASSERT_EQ(rect->ElementCount(), 1);
  EXPECT_EQ(rect->ElementShape(1), qsb::qviDrawingShapes::qvDSRectangle);
  EXPECT_EQ(rect->ElementColor(1), 65280);
  EXPECT_FLOAT_EQ(rect->XStart(1), 1);
  EXPECT_FLOAT_EQ(rect->YEnd(1), 4);
  EXPECT_FALSE(rect->Visible());  // area analysis is off
  // The rectangle shows when both the area view and area analysis are on. The view alone leaves it
  // hidden, switching the analysis on shows it, and switching the view off hides it again.
  a.SetAreaView(true);
  EXPECT_FALSE(rect->Visible());
  a.SetAnalyzeArea(true);
  EXPECT_TRUE(rect->Visible());
  a.SetAreaView(false);
  EXPECT_FALSE(rect->Visible());

  // Side texts.
  a.SetAnalysisSide(2);
  EXPECT_EQ(a.SideDesc(true), "Area Analysis, Bottom Only");
  a.SetAnalyzeArea(false);
  a.SetAnalysisSide(3);
  EXPECT_EQ(a.SideDesc(false), "Both Sides");
  a.SetAnalysisSide(1);
  EXPECT_EQ(a.SideDesc(false), "Top Only");

  // Highlights: the grid's nets by their row's name, also with a "|" in the name.
  a.GridNets = {clsDFTAnalysis::NetAccessDesc(*my->GetNetFromNetID(nets[n2]->ID()), 0, 0), ""};
  EXPECT_EQ(NetRowName(a.GridNets[0]), "N|2");
  // Selecting a grid row gives its net; a row past the end leaves the net as it was.
  std::shared_ptr<qsb::Net> chosen;
  a.NetsListGridSelectChange(0, chosen);
  EXPECT_EQ(chosen, nets[n2]);
  // GridNets has two entries, so row 2 is the first one past the end; -1 stands before the first.
  a.NetsListGridSelectChange(2, chosen);
  a.NetsListGridSelectChange(-1, chosen);
  EXPECT_EQ(chosen, nets[n2]);
  nets[n1]->SetCoverage(qsb::qviCoverage::qvCComplete);
  // The coverage was changed after binding, so the boundary scan lists have to be refreshed before
  // the newly scanned net can turn up in them.
  a.RefreshBSNets();
  platform::ListView scanRows;  // the scanned nets grid lists the ticked category's nets
  clsBSNets::InitBoundaryScanListView(scanRows);
  // Nothing is listed until a category is ticked. With the first row ticked the grid holds one
  // net, N1, so row 0 selects it and row 1 is already past the end.
  a.movBSNets->BoundaryScanItemCheck(scanRows.At(0), 1);
  a.BoundaryScanNetsGridSelectChange(0, chosen);
  EXPECT_EQ(chosen, nets[n1]);
  a.BoundaryScanNetsGridSelectChange(1, chosen);
  EXPECT_EQ(chosen, nets[n1]);
  // Colours just the nets in GridNets: N|2 is in it, N1 is not and stays at 0.
  a.HighlightGridNets(255, false);
  EXPECT_EQ(nets[n2]->Color(), 255);
  EXPECT_EQ(nets[n1]->Color(), 0);
  a.HighlightGridNets(0, false);  // colour 0 only clears
  EXPECT_EQ(nets[n2]->Color(), 0);
  a.HighlightGridNets(255, false);
  a.SetHighlightNets(false);  // clears the colours first
  EXPECT_EQ(nets[n2]->Color(), 0);
  // The highlight switch is passed on to the boundary scan object, so both stop colouring
  // together.
  EXPECT_FALSE(a.movBSNets->HighlightNets());
  a.HighlightGridNets(255, false);  // nothing while off
  EXPECT_EQ(nets[n2]->Color(), 0);
  a.SetHighlightNets(true);
  EXPECT_EQ(nets[n2]->Color(), 0);  // nothing coloured until a category is chosen
  // These colours were set directly, on a net that is not in the grid and on a pad.
  // ClearHighlights resets them too, so it goes over the board and not over the grid's list.
  nets[n1]->SetColor(77);
  top->SetPadColor(1, 99);
  a.ClearHighlights();
  EXPECT_EQ(nets[n1]->Color(), 0);
  EXPECT_EQ(top->PadColor(1), 0);
}

TEST_F(DftAnalysisTest, TheAreaRectangleGoesWithItsBoardOnly) {
  NewBoard();
  AddPad(1, AddNet("N1"), 1, 1, {});
  auto first = board;
  clsDFTAnalysis& a = Analyse();
  a.SetArea(0, 0, 2, 2);
  auto drawn = a.AnalyzeAreaObject();
  // Rebinding the same board keeps it; unbinding leaves it on its board.
  a.SetCB(first);
  EXPECT_EQ(first->DrawingObjects()->Item(std::string_view("AA")), drawn);
  // Unbinding doesn't end the analysis's tie to the rectangle: it still knows which board it drew
  // on, and the later SetCB with another board removes it from there.
  a.SetCB(nullptr);
  EXPECT_EQ(first->DrawingObjects()->Item(std::string_view("AA")), drawn);
  // Another board: the rectangle leaves the first board; the other board's own "AA" stays.
  auto second = product->CircuitBoards().Add("C");
  // An object with the same key that this analysis didn't draw. Moving the rectangle off the first
  // board must not remove it by its key.
  auto foreign = second->DrawingObjects()->Add("AA");
  a.SetCB(second);
  EXPECT_FALSE(first->DrawingObjects()->Item(std::string_view("AA")));
  EXPECT_EQ(second->DrawingObjects()->Item(std::string_view("AA")), foreign);
  // The area is no longer valid because no rectangle has been drawn on the new board, even though
  // the bounds still hold their numbers.
  EXPECT_FALSE(a.ValidArea());
  EXPECT_FLOAT_EQ(a.AreaMaxX(), 2);  // the bounds stay

  // Going away after an unbind still takes the rectangle off the board it was drawn on.
  {
    clsDFTAnalysis b;
    b.SetCB(first);
    b.SetArea(1, 1, 3, 3);
    // The board is unbound before b goes out of scope, so the removal checked below relies on the
    // remembered board and not on the bound one.
    b.SetCB(nullptr);
    EXPECT_TRUE(first->DrawingObjects()->Item(std::string_view("AA")));
  }
  EXPECT_FALSE(first->DrawingObjects()->Item(std::string_view("AA")));
  // The analysis that ended was never bound to the second board, so that board's "AA" is
  // untouched.
  EXPECT_EQ(second->DrawingObjects()->Item(std::string_view("AA")), foreign);
}

// The board's analysis goes with its per-board object: the bound board loses its "AA", also one
// the analysis never drew (read back with the project); other drawing objects stay.
TEST_F(DftAnalysisTest, TheAnalysisGoingRemovesTheBoundBoardsAreaObject) {
  NewBoard();
  AddPad(1, AddNet("N1"), 1, 1, {});
  // Added directly and not through SetArea, so the analysis has no rectangle of its own when it is
  // bound.
  board->DrawingObjects()->Add("AA");
  board->DrawingObjects()->Add("Note");
  Analyse();
  ASSERT_TRUE(board->DrawingObjects()->Item(std::string_view("AA")));
  // The fixture and the per-board object both hold the analysis, and the per-board object is
  // itself held by the collection and by the fixture. The analysis ends, and takes "AA" with it,
  // when the last of these references is dropped.
  analysis.reset();
  boards.Remove(board->Key());
  my.reset();
  EXPECT_FALSE(board->DrawingObjects()->Item(std::string_view("AA")));
  EXPECT_TRUE(board->DrawingObjects()->Item(std::string_view("Note")));
}

TEST_F(DftAnalysisTest, IncludedNetsTextsAndPrintedDescription) {
  NewBoard();
  for (int i = 0; i < 120; ++i) {
    const size_t n = AddNet("N" + std::to_string(i));
    // Nets 0 to 4 are no-connects, of which 0 and 1 are internal ones, and nets 100 to 102 are
    // partly scanned. This comes after AddNet, which marks each net as connected.
    if (i < 5) nets[n]->SetNoConnect(true);
    if (i < 2) nets[n]->SetClass(qsb::qviGCNetClass::qvNCInternalNoConnect);
    if (i >= 100 && i < 103) nets[n]->SetCoverage(qsb::qviCoverage::qvCPartial);
  }
  clsDFTAnalysis& a = Analyse();
  EXPECT_EQ(clsDFTAnalysis::GetIncludedNetsText(board.get()), "(Exc NC: 5)");
  DftProgramSwitches().gbIncludeNoConnectNets = true;
  // The five no-connects split into 3 included and 2 true ones, which stay out because the switch
  // for internal no-connects is still off.
  EXPECT_EQ(clsDFTAnalysis::GetIncludedNetsText(board.get()), "(Inc NC: 3, Exc True NC: 2)");
  int32_t any = 9, t = 9, b = 9;
  // None of the nets has a pad, so all counts are 0; the outputs start at 9 to show that they are
  // overwritten.
  EXPECT_EQ(a.GetIncludedNetsCounts(any, t, b), 0);
  EXPECT_EQ(any + t + b, 0);
  // The first category's description follows the switch as well, with the same text in brackets as
  // above.
  EXPECT_EQ(a.ProbeCoverageNets[0].Description, "All Nets (Inc NC: 3, Exc True NC: 2)");

  platform::MemoryTextWriter out;
  // The printed no-connect line gives all 5, without separating the two true ones as the bracketed
  // text does. The 3 boundary scan nets are the partly scanned ones.
  a.PrintIncludedNetsDesc(out);
  EXPECT_EQ(out.Text(),
            "Total Nets:             120\r\n"
            "Boundary Scan Nets:     3         Included\r\n"
            "No Connect Nets:        5         Included\r\n"
            "\r\n");
  platform::MemoryTextWriter none;
  // Without a board nothing is written, not even the headings.
  clsDFTAnalysis().PrintIncludedNetsDesc(none);
  EXPECT_EQ(none.Text(), "");
}

}  // namespace
}  // namespace qx::test
