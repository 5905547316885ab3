// The pad, part and probe side of the design-for-test analysis on hand-made boards: test pads of
// each side, pad spacing, included parts, probe collision and the probe summary.
#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "app/analysis/dft_access_pads_report.h"
#include "app/analysis/dft_parts_report.h"
#include "app/base/general_report.h"
#include "app/analysis/dft_probes_report.h"
#include "app/analysis/dft_links.h"
#include "app/analysis/dft_spacing_table.h"
#include "app/base/rule_tables.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/compare_part.h"
#include "app/model/bead_edit.h"
#include "app/model/my_circuit_board.h"
#include "app/model/part_types.h"
#include "app/probes/probe_library_state.h"
#include "boardlib/devices/device.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/parts/part.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/list_view.h"
#include "platform/ui/fake_data_grid.h"
#include "app/analysis/dft_grid_source.h"
#include "platform/ui/progress_bar.h"
#include "app/base/model_lookups.h"
#include "app/base/geometry_text.h"
#include "cadreader/core/import_context.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/app/analysis/dft_analysis_fixture.h"

namespace qx::test {
namespace {

// What the access pad rules say of one pad: probeable or not, the status bits they leave on the
// layer, the flags of a refused pad and the part found over or near it.
struct PadVerdict {
  bool ok = true;
  int32_t status = 1;
  bool undersized = false, masked = false, maskedPreferred = false;
  int32_t partID = 0;
};

// Rules by pad centre that store their status on the layer, as the real rules do.
class StatusPads final : public clsDFTPads {
 public:
  std::map<std::pair<float, float>, PadVerdict> table;
  int32_t refusedType = -1;  // pads of this type not in the table are refused
  std::set<int32_t> included;  // pad types of the access pad table
  bool Include(int32_t type) const override { return included.count(type) > 0; }
  std::string PadDesc(int32_t type) const override { return "Desc" + std::to_string(type); }
  bool PadIsProbeable(qsb::Layer& layer, int32_t pad, bool& undersized, bool& masked, bool& maskedPreferred,
                      int32_t& status, bool, bool, int32_t& partID, bool& singlePin) override {
    auto it = table.find({layer.PadX(pad), layer.PadY(pad)});
    PadVerdict v = it == table.end() ? PadVerdict{} : it->second;
    if (it == table.end() && static_cast<int32_t>(layer.QVPadType(pad)) == refusedType) v = {.ok = false, .status = 4};
    if (layer.PadStatus(pad) == 0) layer.SetPadStatus(pad, v.status);
    status = layer.PadStatus(pad);
    undersized = v.undersized;
    masked = v.masked;
    maskedPreferred = v.maskedPreferred;
    partID = v.partID;
    singlePin = false;
    return v.ok || (v.masked && IncludeMaskedICTAccessPads());
  }
};

void AddDftListRowForTest(platform::ListView& list, const std::string& key) {
  platform::ListItem item;
  item.key = key;
  item.text = key;
  list.Add(std::move(item));
}

std::string FormatDftX(float x) {
  std::ostringstream out;
  out << x;
  return out.str();
}

class DftPadsPartsProbes : public DftAnalysisTest {
 protected:
  void SetUp() override {
    DftAnalysisTest::SetUp();
    gsSetDFTPads(&status);
    gsResetDFTSpacingTable(gDFTSpacingTable());
  }
  void TearDown() override {
    gsSetDftPartSeparationCheck(nullptr);
    gDftBeadCalls() = DftBeadCalls{};
    gsResetDFTSpacingTable(gDFTSpacingTable());
    DftAnalysisTest::TearDown();
  }
  // A pad on the side at (x, y) with the verdict of the rules.
  void Pad(int32_t side, size_t net, float x, float y, PadVerdict v, qsb::qviPadType kind = qsb::qviPadType::qvPTPad,
           qsb::qviAccessType access = qsb::qviAccessType::qvATAccessible) {
    AddPad(side, net, x, y, {}, kind);
    auto& layer = side == 1 ? top : bottom;
    layer->SetPadAccess(layer->FindPad(x, y), access);
    status.table[{x, y}] = v;
  }
  std::shared_ptr<qsb::Part> OnePinPart(const std::string& name, const std::string& type, float x, float y,
                                        qsb::qviSides side = qsb::qviSides::qvTop) {
    auto p = board->Parts()->Add(name, side, x, y, 0.04f, 0.04f);
    p->PinAdd1("1", x, y, side, 0, {}, {});
    p->SetPartType(type);
    return p;
  }
  static void AddTP(qsb::Fixture& set, int32_t number, const std::string& name, float x, float y, qsb::qviSides side,
                    float diameter, int32_t net, const std::string&, int16_t family) {
    set.SetTPFamily(set.TPAddWithNet(number, name, x, y, side, diameter, net), family);
  }
  // The X of every pad of a row, as "1 2 5".
  static std::string Xs(const TestPadCategory& c, qsb::Layer& layer) {
    std::vector<float> xs;
    for (int32_t i = 1; i <= c.Count; ++i) xs.push_back(layer.PadX(c.PadIndexes[static_cast<size_t>(i)]));
    std::sort(xs.begin(), xs.end());
    std::string s;
    for (float x : xs) s += (s.empty() ? "" : " ") + FormatDftX(x);
    return s;
  }
  StatusPads status;
};

// ---- Test pads of one side ----

TEST_F(DftPadsPartsProbes, SideTestPadsFileEveryKindOfPadInItsRows) {
  NewBoard();
  const size_t a = AddNet("A"), b = AddNet("B"), c = AddNet("C"), d = AddNet("D"), nc = AddNet("NC");
  nets[nc]->SetNoConnect(true);
  auto res = TwoPinPart("R1", "RES", "1k", a, b);  // pins at (15, 15) and (15.1, 15)
  OnePinPart("TP9", "TESTPOINT", 8, 1);
  OnePinPart("J10", "CONN", 9, 1);
  OnePinPart("TP11", "TESTPOINT", 10, 1);
  const auto preferred = qsb::qviAccessType::qvATPreferred;
  // Net A: x 1 an ordinary test pad, 2 near a part, 3 hidden preferred via, 4 hidden accessible pad.
  Pad(1, a, 1, 1, {});
  Pad(1, a, 2, 1, {.status = 512, .partID = res->ID()});
  Pad(1, a, 3, 1, {.status = 128, .partID = res->ID()}, qsb::qviPadType::qvPTVia, preferred);
  Pad(1, a, 4, 1, {.status = 128, .partID = res->ID()});
  // Net B: refused pads only: 5 undersized preferred, 6 masked (no probeable pad on the net).
  Pad(1, b, 5, 1, {.ok = false, .status = 64, .undersized = true}, qsb::qviPadType::qvPTPad, preferred);
  Pad(1, b, 6, 1, {.ok = false, .status = 16, .masked = true});
  // Net C: 7 masked, but the net has a test pad (x 12); 13 masked preferred.
  Pad(1, c, 7, 1, {.ok = false, .status = 16, .masked = true});
  Pad(1, c, 12, 1, {});
  Pad(1, c, 13, 1, {.ok = false, .status = 16, .maskedPreferred = true}, qsb::qviPadType::qvPTPad, preferred);
  // Net D: vias under one-pin parts "TESTPOINT" (8) and "CONN" (9), an SM pin under a
  // "TESTPOINT" (10),
  // and a probed pad (11).
  Pad(1, d, 8, 1, {}, qsb::qviPadType::qvPTVia);
  Pad(1, d, 9, 1, {}, qsb::qviPadType::qvPTVia);
  Pad(1, d, 10, 1, {}, qsb::qviPadType::qvPTSMPin);
  Pad(1, d, 11, 1, {});
  // An excluded (no-connect) net's pad keeps its status bits.
  Pad(1, nc, 14, 1, {});
  top->SetPadName(top->FindPad(1, 1), "KEEP");

  CurrentSession().SetProjectChanged(false);
  clsDFTAnalysis& an = Analyse();
  const int32_t ncPad = top->FindPad(14, 1);
  top->SetPadStatus(ncPad, 77);
  my->SetPadTPID(top->FindPad(11, 1), 1, 5);
  an.CountTestPads();

  const std::map<size_t, std::string> rows = {
      {0, "1 2 8 9 10 11 12"}, {1, "1 2 11 12"}, {2, "8 9"}, {5, "10"}, {11, "5"},  {12, "6 7"}, {13, "13"},
      {14, "5 6 7 13"},         {15, "3"},        {16, "6"},   {17, "2"}, {18, "11"}, {19, "8"},
  };
  for (size_t r = 0; r < 20; ++r) {
    const auto it = rows.find(r);
    EXPECT_EQ(Xs(an.TopTestPads[r], *top), it == rows.end() ? "" : it->second) << "row " << r;
    EXPECT_EQ(an.TopTestPads[r].PadIndexes.size(), static_cast<size_t>(an.TopTestPads[r].Count) + 1);
  }
  EXPECT_EQ(an.TopTestPads[0].Count, 7);
  EXPECT_EQ(an.BottomTestPads[0].Count, 0);
  EXPECT_EQ(top->PadStatus(ncPad), 77);
  // Pad-to-part findings: the near pad at its edge distance, the hidden preferred via at 0; the
  // hidden accessible pad records nothing.
  ASSERT_EQ(an.TopPadSeparations.size(), 3u);
  EXPECT_EQ(top->PadX(an.TopPadSeparations[1].Pad), 2.0f);
  EXPECT_EQ(an.TopPadSeparations[1].Other, res->ID());
  EXPECT_FLOAT_EQ(an.TopPadSeparations[1].Distance, res->PartEdgeSep(2, 1));
  EXPECT_EQ(top->PadX(an.TopPadSeparations[2].Pad), 3.0f);
  EXPECT_EQ(an.TopPadSeparations[2].Distance, 0.0f);
  // Names: a named pad keeps its name; a pad without one is named after the part over it, else
  // from its type's counter, and the project is marked changed.
  // Vias never take the name of a part over them: the via under the one-pin TP9 is numbered.
  EXPECT_EQ(top->PadName(top->FindPad(1, 1)), "KEEP");
  const int32_t vias = 3;  // counted before the names: the next via name is Via4
  EXPECT_EQ(top->PadName(top->FindPad(3, 1)), "Via" + std::to_string(vias + 1));
  EXPECT_EQ(top->PadName(top->FindPad(8, 1)), "Via" + std::to_string(vias + 2));
  EXPECT_EQ(top->PadName(ncPad), "");
  EXPECT_TRUE(CurrentSession().ProjectChanged());
}

TEST_F(DftPadsPartsProbes, TheMaskedOptionHoldsForTheCountsOnly) {
  NewBoard();
  const size_t a = AddNet("A"), b = AddNet("B");
  TwoPinPart("R1", "RES", "1k", a, b);
  Pad(1, a, 1, 1, {.ok = false, .status = 16, .masked = true});
  clsDFTAnalysis& an = Analyse();
  EXPECT_EQ(an.TopTestPads[0].Count, 0);
  an.SetIncludeMaskedICTAccessPads(true);
  an.CountTestPads();
  EXPECT_EQ(an.TopTestPads[0].Count, 1);
  EXPECT_FALSE(status.IncludeMaskedICTAccessPads());
  an.CountIncludedParts(false, true);
  EXPECT_FALSE(status.IncludeMaskedICTAccessPads());
}

// ---- Pad texts and lists ----

TEST(DftPadTexts, ReliefMaskSizeAndBeadRules) {
  const std::pair<const char*, float> reliefs[] = {
      {"PAD Relief (8x12)", 0.008f}, {"PAD_Relief(8x12)", 0.008f}, {"PAD Relief (0x12)", 0.0f},
      {"PAD Relief (12x0)", 0.012f}, {"pad relief (20 x 30)", 0.02f}, {"PAD 8x12", 0.0f},
  };
  for (const auto& [name, relief] : reliefs)
    EXPECT_FLOAT_EQ(clsDFTAnalysis::pfReliefFromPadName(name), relief) << name;
  // One reading for the whole program: the DFT mask text, the access pad rules and the placement
  // rules' relief of the same pad text agree.
  for (const char* name : {"PAD_Relief(8x12)", "PAD Relief (8x12)", "Via Relief  ( 20 x 30 ) Top", "PAD Relief 8x12",
                           "PAD Relief (8x12", "Relief(x)", "PAD"}) {
    const float relief = gfGetReliefSizeFromDesc(name);
    EXPECT_FLOAT_EQ(clsDFTAnalysis::pfReliefFromPadName(name), relief) << name;
    EXPECT_FLOAT_EQ(clsDFTPads::ReliefSizeFromPadType(name), relief) << name;
  }
  // Only the access pad rules part the sizes at an upper-case "X" too.
  EXPECT_FLOAT_EQ(clsDFTPads::ReliefSizeFromPadType("PAD Relief (12X8)"), 0.008f);
  EXPECT_FLOAT_EQ(clsDFTAnalysis::pfReliefFromPadName("PAD Relief (12X8)"), 0.012f);
  EXPECT_FLOAT_EQ(gfGetReliefSizeFromDesc("PAD Relief (12X8)"), 0.012f);
  EXPECT_FLOAT_EQ(gfGetReliefSizeFromDesc("PAD_Relief(8x12)"), 0.008f);
  EXPECT_EQ(clsDFTAnalysis::pfPadMaskDesc("PAD_Relief(8x12)"), "0.008");
  EXPECT_EQ(clsDFTAnalysis::pfPadMaskDesc("Via masked Top"), "Masked");
  EXPECT_EQ(clsDFTAnalysis::pfPadMaskDesc("PAD Relief (8x12)"), "0.008");
  EXPECT_EQ(clsDFTAnalysis::pfPadMaskDesc("PAD Relief (0x12)"), "");
  EXPECT_EQ(clsDFTAnalysis::pfPadMaskDesc("PAD"), "");

  const std::tuple<float, float, int32_t, const char*> sizes[] = {
      {0.5f, 2, 0, ".5"}, {1.5f, 2, 0, "1.5"}, {3, 2, 0, "2"}, {3, 2, 1, "3"}, {0.12344f, 2, 0, ".1234"}};
  for (const auto& [size, limit, mode, text] : sizes)
    EXPECT_EQ(clsDFTAnalysis::pfFormatSize(size, limit, mode), text) << size;

  std::string description = "kept";
  EXPECT_EQ(clsDFTAnalysis::pfBeadMaskRule("BMS3", description), 2);
  EXPECT_EQ(description, "Solder Paste Edge To Metal Feature");
  EXPECT_EQ(clsDFTAnalysis::pfBeadMaskRule("BMS4", description), 3);
  EXPECT_EQ(clsDFTAnalysis::pfBeadMaskRule("bms2", description), 1);  // any case
  EXPECT_EQ(description, "Soldermask Edge To Trace Intersection");
  description = "kept";
  EXPECT_EQ(clsDFTAnalysis::pfBeadMaskRule("BMS9", description), 0);
  EXPECT_EQ(description, "kept");
  EXPECT_EQ(clsDFTAnalysis::pfRowToPrintLine("a|b", "|", {1, 5}), "a   b");
  EXPECT_EQ(clsDFTAnalysis::pfRowToPrintLine("a|b", ",", {1, 5}), "a|b");
}

TEST_F(DftPadsPartsProbes, SpacingFiltersBeadMaskFindingsAndBeadListSide) {
  NewBoard();
  const size_t a = AddNet("A"), b = AddNet("B");
  TwoPinPart("R1", "RES", "1k", a, b);
  Pad(1, a, 1, 1, {});
  Pad(1, b, 1.03f, 1, {});
  Pad(1, a, 3, 1, {}, qsb::qviPadType::qvPTVia);
  Pad(1, b, 3.03f, 1, {}, qsb::qviPadType::qvPTVia);
  Pad(2, a, 5, 1, {}, qsb::qviPadType::qvPTVia);
  Pad(2, b, 5.03f, 1, {}, qsb::qviPadType::qvPTVia);
  clsDFTAnalysis& an = Analyse();
  an.RunSpacingAnalysis(nullptr, nullptr);
  std::vector<PadSepRecord> topList, bottomList;
  const std::tuple<int32_t, int32_t, int32_t, size_t, size_t> cases[] = {
      {4, 0, 3, 3, 2}, {4, 2, 2, 2, 2}, {1, 2, 1, 2, 1}, {2, 1, 0, 1, 1}, {3, 1, 1, 2, 1}};
  for (const auto& [side, type, count, topSize, bottomSize] : cases) {
    EXPECT_EQ(an.pfFilterPadSeps(side, type, topList, bottomList), count) << side << " " << type;
    EXPECT_EQ(topList.size(), topSize);
    EXPECT_EQ(bottomList.size(), bottomSize);
    for (size_t i = 1; i < topList.size() && type != 0; ++i)
      EXPECT_EQ(static_cast<int32_t>(top->QVPadType(topList[i].Pad)), type);
  }

  // Bead mask findings from the bead design, per side.
  auto beads = std::make_shared<clsBeadEdit>();
  gDftBeadCalls().MaskSeparationCount = [](clsBeadEdit&, int32_t side, int32_t rule) { return side + rule; };
  gDftBeadCalls().GetMaskSeparationValues = [](clsBeadEdit&, int32_t rule, int32_t side, int32_t i, int32_t& p,
                                               int32_t& o, float& d) {
    p = side * 100 + i;
    o = rule;
    d = 0.5f;
  };
  EXPECT_EQ(clsDFTAnalysis::pfGetBeadMaskSeps(4, 1, beads.get(), topList, bottomList), 5);
  ASSERT_EQ(topList.size(), 3u);
  ASSERT_EQ(bottomList.size(), 4u);
  EXPECT_EQ(bottomList[3].Pad, 203);
  EXPECT_EQ(bottomList[3].Other, 1);
  EXPECT_EQ(clsDFTAnalysis::pfGetBeadMaskSeps(2, 0, beads.get(), topList, bottomList), 2);
  EXPECT_EQ(topList.size(), 1u);
  EXPECT_EQ(clsDFTAnalysis::pfGetBeadMaskSeps(4, 0, nullptr, topList, bottomList), 0);

  // Both sides list the bottom beads first.
  clsBead beadDef;
  for (int32_t i = 1; i <= 7; ++i) beadDef.SetBeadPointer(i, 1, i);
  for (int32_t i = 1; i <= 3; ++i) beadDef.SetBeadPointer(i, 2, i);
  const clsBead* bead = &beadDef;
  const std::tuple<int32_t, int32_t, int32_t, int32_t> sides[] = {
      {4, 3, 1, 0}, {4, 2, 2, 2}, {1, 5, 1, 5}, {2, 5, 2, 5}};
  for (const auto& [analysisSide, row, side, rowAfter] : sides) {
    an.SetAnalysisSide(analysisSide);
    int32_t r = row;
    EXPECT_EQ(an.pfBeadListSide(r, bead), side) << analysisSide << " " << row;
    EXPECT_EQ(r, rowAfter);
  }
}

// ---- Pad spacing ----

TEST_F(DftPadsPartsProbes, PadSpacingPairsNetsStacksBeadsAndLimits) {
  struct Case {
    const char* what;
    float dx;
    bool sameNet;
    qsb::qviPadType kind;
    float padRule, beadRule;
    size_t findings;
  };
  const auto pad = qsb::qviPadType::qvPTPad, bead = qsb::qviPadType::qvPTBead;
  const Case cases[] = {
      {"0.030 apart", 0.03f, false, pad, 0.05f, 0.039f, 1}, {"same net", 0.01f, true, pad, 0.05f, 0.039f, 0},
      {"stacked", 0.0004f, false, pad, 0.05f, 0.039f, 0},   {"beads 0.045", 0.045f, false, bead, 0.05f, 0.039f, 0},
      {"beads 0.035", 0.035f, false, bead, 0.05f, 0.039f, 1}, {"entry 14 larger", 0.055f, false, pad, 0.05f, 0.06f, 1},
      {"too far", 0.055f, false, pad, 0.05f, 0.039f, 0},
  };
  for (const Case& c : cases) {
    gsSetDFTSpacingRule(kDftMinPadSep, c.padRule);
    gsSetDFTSpacingRule(kDftMinBeadSep, c.beadRule);
    NewBoard();
    const size_t a = AddNet("A"), b = AddNet("B");
    TwoPinPart("R1", "RES", "1k", a, b);
    Pad(1, a, 1, 1, {}, c.kind);
    Pad(1, c.sameNet ? a : b, 1 + c.dx, 1, {}, c.kind);
    clsDFTAnalysis& an = Analyse();
    platform::ProgressBar bar;
    an.RunSpacingAnalysis(nullptr, &bar);
    EXPECT_TRUE(an.PadSepRun) << c.what;
    ASSERT_EQ(an.TopPadPadSeparations.size(), c.findings + 1) << c.what;
    EXPECT_EQ(an.BottomPadPadSeparations.size(), 1u);
    EXPECT_EQ(bar.Value(), 2) << c.what;
    if (c.findings > 0) {
      EXPECT_NEAR(an.TopPadPadSeparations[1].Distance, c.dx, 1e-5) << c.what;
    }
  }
  EXPECT_FLOAT_EQ(clsDFTAnalysis().MinPadSep(), 0.05f);
}

TEST_F(DftPadsPartsProbes, PadToPartFindingsInsideAndOnOnePinParts) {
  NewBoard();
  const size_t a = AddNet("A"), b = AddNet("B");
  auto res = TwoPinPart("R1", "RES", "1k", a, b);
  auto one = OnePinPart("J1", "CONN", 5, 5);
  Pad(1, a, 15.03f, 15, {.status = 512, .partID = res->ID()});
  Pad(1, a, 5, 5.01f, {.status = 512, .partID = one->ID()});
  clsDFTAnalysis& an = Analyse();
  ASSERT_EQ(an.TopPadSeparations.size(), 2u);
  EXPECT_EQ(an.TopPadSeparations[1].Distance, -1.0f);
  EXPECT_EQ(an.TopPadSeparations[1].Other, res->ID());
  EXPECT_EQ(Xs(an.TopTestPads[17], *top), "5 15.03");
}

TEST_F(DftPadsPartsProbes, FarApartWalksRecordAPairOnceAndTheRunGoesThroughEveryPad) {
  NewBoard();
  const size_t a = AddNet("A"), b = AddNet("B"), c = AddNet("C"), d = AddNet("D");
  TwoPinPart("R1", "RES", "1k", a, b);
  // The pads are walked net by net: A's pad finds C's partner, then thirteen pairs of B and D are
  // recorded before C's walk finds A's pad again, and B's pads are far behind D's walks too.
  Pad(1, a, 1, 1, {});
  for (int32_t i = 0; i < 13; ++i) {
    Pad(1, b, 3 + static_cast<float>(i) * 0.2f, 3, {});
    Pad(1, d, 3 + static_cast<float>(i) * 0.2f, 3.03f, {});
  }
  Pad(1, c, 1.02f, 1, {});
  clsDFTAnalysis& an = Analyse();
  an.RunSpacingAnalysis(nullptr, nullptr);
  std::set<std::pair<int32_t, int32_t>> pairs;
  for (size_t i = 1; i < an.TopPadPadSeparations.size(); ++i)
    pairs.insert(std::minmax(an.TopPadPadSeparations[i].Pad, an.TopPadPadSeparations[i].Other));
  EXPECT_EQ(pairs.size(), an.TopPadPadSeparations.size() - 1);
  EXPECT_EQ(pairs.size(), 14u);
  // Nothing again while the results stand.
  an.RunSpacingAnalysis(nullptr, nullptr);
  EXPECT_TRUE(an.PadSepRun);
  // The run has no stop: with the stop flag set while it lets events through, a new run walks
  // every pad, to the far pair behind seventy more pads and the end of the progress bar.
  for (int32_t i = 0; i < 70; ++i) Pad(1, c, 6 + static_cast<float>(i) * 0.2f, 6, {});
  Pad(1, a, 6 + 69 * 0.2f + 0.03f, 6, {});
  clsDFTAnalysis& again = Analyse();
  platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(1, [] { Program().flags.gbRunCancel = true; }));
  platform::ProgressBar bar;
  again.RunSpacingAnalysis(nullptr, &bar);
  platform::SetEventPump(nullptr);
  EXPECT_TRUE(Program().flags.gbRunCancel);
  EXPECT_TRUE(again.PadSepRun);
  EXPECT_EQ(bar.Max(), 99);
  EXPECT_EQ(bar.Value(), 99);
  EXPECT_EQ(again.TopPadPadSeparations.size(), 16u);  // the fourteen pairs, the far one, element 0
}

// The bar's range stops at 32760: with 40000 pads its maximum is 32760 and the value stays
// there while the walk goes through the rest.
TEST_F(DftPadsPartsProbes, SpacingProgressStopsAtThirtyTwoThousandSevenHundredSixty) {
  NewBoard();
  const size_t a = AddNet("A"), b = AddNet("B");
  TwoPinPart("R1", "RES", "1k", a, b);
  constexpr int32_t kPads = 40000;
  for (int32_t i = 0; i < kPads; ++i)
    top->pfAddPad(static_cast<float>(i % 200) * 0.1f, 1 + static_cast<float>(i / 200) * 0.1f, round, nets[a]->ID(),
                  0, 0, 0, "Pad", "P", 1, 0);
  clsDFTAnalysis& an = Analyse();
  ASSERT_EQ(an.TopTestPads[0].Count, kPads);
  platform::ProgressBar bar;
  an.RunSpacingAnalysis(nullptr, &bar);
  EXPECT_EQ(bar.Max(), 32760);
  EXPECT_EQ(bar.Value(), 32760);
  EXPECT_TRUE(an.PadSepRun);
  EXPECT_EQ(an.TopPadPadSeparations.size(), 1u);  // one net: no finding
}

// ---- Included parts ----

// With progress shown, the count moves the main window's bar by 1 at every progress step: one
// step per (nets + parts) / 100 included parts, here 2.
TEST_F(DftPadsPartsProbes, ThePartsCountStepsTheMainWindowsBarByOne) {
  NewBoard();
  std::vector<size_t> ids;
  for (int i = 0; i < 150; ++i) ids.push_back(AddNet("N" + std::to_string(i)));
  for (int i = 0; i < 50; ++i) TwoPinPart("R" + std::to_string(i), "RES", "1K", ids[2 * i], ids[2 * i + 1]);
  clsDFTAnalysis& an = Analyse();
  window->increments.clear();
  window->values.clear();
  an.CountIncludedParts(true, true);
  EXPECT_EQ(an.IncludedPartsCount, 50);
  EXPECT_EQ(window->increments, std::vector<int32_t>(25, 1));
  EXPECT_TRUE(window->values.empty());
  // Without progress the bar is left alone.
  window->increments.clear();
  an.CountIncludedParts(false, true);
  EXPECT_TRUE(window->increments.empty());
}

TEST_F(DftPadsPartsProbes, IncludedPartsByPinsTypeSideAreaKeepoutsAndDevice) {
  NewBoard();
  const size_t a = AddNet("A"), b = AddNet("B"), none = AddNet("NONE");
  Pad(1, a, 1, 1, {});
  Pad(1, b, 2, 1, {});
  AddKeepOut(qsb::qviSides::qvTop, 9, 9, 11, 11);
  auto part = [&](const std::string& name, int32_t sideCode, const std::string& type, std::vector<size_t> pinNets,
                  float x, const std::string& deviceType = "") {
    auto p = board->Parts()->Add(name, static_cast<qsb::qviSides>(sideCode), x, 5, 0.1f, 0.1f);
    for (size_t i = 0; i < pinNets.size(); ++i)
      p->PinAdd1(std::to_string(i + 1), x + 0.1f * static_cast<float>(i), 5, static_cast<qsb::qviSides>(sideCode),
                 nets[pinNets[i]]->ID(), {}, {});
    p->SetPartType(type);
    if (!deviceType.empty()) {
      auto d = std::make_shared<qsb::Device>();
      d->SetDeviceType(deviceType);
      p->SetDevice(d);
    }
    return p;
  };
  part("ONE", 1, "RES", {a}, 1);
  part("TPT", 1, "TESTPOINT", {a, b}, 2);
  part("BOTH", 3, "RES", {a, b}, 3, "RES");
  part("S0", 0, "RES", {a, b}, 4);
  part("S5", 5, "RES", {a, b}, 4.5f);
  part("VR", 2, "VRES", {a, none}, 6, "VRES");
  part("OSC", 1, "XTAL", {a, b, a}, 7, "XTAL");
  part("OTH", 1, "OTHER", {a, b, b}, 7.5f, "OTHER");
  part("NODEV", 2, "CAP", {a, b}, 8);
  part("R4", 1, "RES", {a, b, a, b}, 8.5f, "RES");
  auto kept = part("KO", 1, "RES", {a, b}, 10);
  kept->SetPinY(1, 10);
  kept->SetPinY(2, 10);
  auto half = part("HALF", 1, "RES", {a, b}, 10.5f);
  half->SetPinY(1, 10);
  clsDFTAnalysis& an = Analyse();
  an.CountIncludedParts(false, true);
  auto names = [&](const char* key) {
    std::vector<std::string> rows;
    std::string caption;
    int32_t count = 0, color = 0;
    an.psGetPartList(key, rows, caption, count, color);
    std::string s;
    for (int32_t i = 0; i < count; ++i) s += (s.empty() ? "" : " ") + rows[static_cast<size_t>(i)].substr(0, rows[static_cast<size_t>(i)].find('|'));
    return s;
  };
  const std::pair<const char*, const char*> expected[] = {
      {"AccessibleParts", "BOTH OSC OTH R4 HALF NODEV"}, {"NoAccessParts", "VR"},
      {"AnalogParts", "BOTH OSC OTH HALF NODEV"},         {"NoAccessAnalogParts", "VR"},
      {"Resistor", "BOTH VR"},                            {"Other", "OSC OTH HALF NODEV"},
      {"Capacitor", ""},                                  {"Jumper", ""},
      {"ExcludedParts", "TPT KO"},
  };
  for (const auto& [key, list] : expected) EXPECT_EQ(names(key), list) << key;
  EXPECT_EQ(an.IncludedPartsCount, 7);
  EXPECT_EQ(an.PartCoverageParts[8].NoAccessCount, 1);  // the resistor VR
  EXPECT_EQ(an.PartCoverageParts[11].NoAccessCount, 0);
  std::string count = "x", percent = "y";
  an.psGetPartCategoryCount("AnalogParts", count, percent);
  EXPECT_EQ(count + " " + percent, "5 71.4");
  an.psGetPartCategoryCount("Nothing", count, percent);
  EXPECT_EQ(count + " " + percent, "5 71.4");
  // The row of VR: side, no device name, pins, missing, accessible share, pin list.
  std::vector<std::string> rows;
  std::string caption;
  int32_t n = 0, color = 0;
  an.psGetPartList("NoAccessParts", rows, caption, n, color);
  EXPECT_EQ(rows[0], "VR|Bottom||2|1|50|1:A(1) 2:NONE(0)");
  EXPECT_EQ(color, 255);

  // An area: a pin on its edge is inside, a pin just outside excludes the part.
  an.SetAnalyzeArea(true);
  an.SetArea(3, 4, 8.9f, 6);
  an.CountIncludedParts(false, true);
  EXPECT_EQ(names("AccessibleParts"), "BOTH OSC OTH R4 NODEV");
  an.SetArea(3.0001f, 4, 8.9f, 6);
  an.CountIncludedParts(false, true);
  EXPECT_EQ(names("AccessibleParts"), "OSC OTH R4 NODEV");

  // By probes: a test point on net A only.
  an.SetAnalyzeArea(false);
  AddTP(*an.MainFixture(), 1, "1", 1, 1, qsb::qviSides::qvTop, 0.1f, nets[a]->ID(), "", 1);
  an.CountIncludedParts(false, false);
  EXPECT_EQ(names("AccessibleParts"), "");
  EXPECT_EQ(names("NoAccessAnalogParts"), "BOTH OSC OTH HALF VR NODEV");
  // A probe placed since the last count is seen: every count counts the parts' access again.
  AddTP(*an.MainFixture(), 2, "2", 2, 1, qsb::qviSides::qvTop, 0.1f, nets[b]->ID(), "", 1);
  an.CountIncludedParts(false, false);
  EXPECT_EQ(names("AccessibleParts"), "BOTH OSC OTH R4 HALF NODEV");
  EXPECT_EQ(names("NoAccessParts"), "VR");

  // Without parts every category is empty with one empty row.
  NewBoard();
  clsDFTAnalysis& empty = Analyse();
  empty.CountIncludedParts(false, true);
  for (const auto& c : empty.PartCoverageParts) {
    EXPECT_EQ(c.Count, 0);
    EXPECT_EQ(c.Items.size(), 1u);
  }
  empty.GridParts = {"NOPE|Top"};
  std::shared_ptr<qsb::Part> found;
  empty.PartsListGridSelectChange(0, found);
  EXPECT_FALSE(found);
}

// ---- Probe collision ----

TEST_F(DftPadsPartsProbes, ProbeCollisionListsAndTags) {
  NewBoard();
  const size_t a = AddNet("A"), b = AddNet("B");
  TwoPinPart("R1", "RES", "1k", a, b);
  Pad(1, a, 1, 1, {.ok = false, .status = 16 | 64, .masked = true});
  clsDFTAnalysis& an = Analyse();
  auto& set = *an.MainFixture();
  ProbeLib().params.FamilySeparations.assign(5, std::vector<float>(5, 0.05f));
  ProbeLib().params.IgnoreSpacing = false;
  // 1 alone; 2 and 3 0.03 apart; 4 on the pad, equally far from 5 and 6 (5 listed first).
  const float pts[][2] = {{5, 5}, {7, 7}, {7.03f, 7}, {1, 1}, {1.04f, 1}, {0.96f, 1}};
  for (int32_t i = 0; i < 6; ++i)
    AddTP(set, i + 1, std::to_string(i + 1), pts[i][0], pts[i][1], qsb::qviSides::qvTop, 0.1f, 0, "", 1);
  gsSetDftPartSeparationCheck([](qsb::CircuitBoard*, float x, float, int32_t, int32_t, float& d, const std::string& t,
                                 std::shared_ptr<qsb::Part>&, std::string& text) {
    if (x != 1.0f) return false;
    d = 0.012f;
    text = "0.012 From Part R1" + std::string(t.empty() ? "" : "");
    return true;
  });
  platform::ProgressBar bar;
  an.RunProbesCollision(true, &bar);
  auto list = [](const std::vector<int32_t>& l, int32_t n) {
    std::string s;
    for (int32_t i = 0; i < n; ++i) s += (s.empty() ? "" : " ") + std::to_string(l[static_cast<size_t>(i)]);
    return s;
  };
  EXPECT_EQ(list(an.ProbeSepList, an.ProbeSepCount), "2 3 4 5 6");
  EXPECT_EQ(list(an.PartSepList, an.PartSepCount), "4");
  EXPECT_EQ(list(an.PadRuleList, an.PadRuleCount), "4");
  EXPECT_EQ(bar.Max(), 6);
  EXPECT_EQ(set.TPTag(1), "");
  EXPECT_EQ(set.TPTag(2), "Spacing: 3 at (7.03,7) = 0.03");
  EXPECT_EQ(set.TPTag(3), "Spacing: 2 at (7,7) = 0.03");
  EXPECT_EQ(set.TPTag(4), "Spacing: 5 at (1.04,1) = 0.04, 0.012 From Part R1, MSKD, SIZE");
  const std::string first = set.TPTag(4);
  an.RunProbesCollision(true, nullptr);
  EXPECT_EQ(set.TPTag(4), first);
  std::vector<int32_t> pointers;
  an.GetProbePointers(0, pointers);
  EXPECT_EQ(pointers, an.ProbeSepList);

  // Mils in the tags; a probe moved out of trouble loses its tag; the pad rule alone has its prefix.
  Program().tables.gDisplayUnits = 2;
  set.SetTPX(3, 8);
  gsSetDftPartSeparationCheck(nullptr);
  an.RunProbesCollision(true, nullptr);
  EXPECT_EQ(set.TPTag(3), "");
  EXPECT_EQ(set.TPTag(5), "Spacing: 4 at (1000,1000) = 40");
  EXPECT_EQ(set.TPTag(4), "Spacing: 5 at (1040,1000) = 40, MSKD, SIZE");
  Program().tables.gDisplayUnits = 3;
  an.RunProbesCollision(true, nullptr);
  EXPECT_EQ(set.TPTag(5), "Spacing: 4 at (25.4,25.4) = 1.016");
  set.SetTPX(5, 3);
  set.SetTPX(6, 4);
  an.RunProbesCollision(true, nullptr);
  EXPECT_EQ(set.TPTag(4), "Broke Pad Rule: MSKD, SIZE");

  // Separation "None": no spacing findings, the pad rule still checked.
  set.SetTPX(5, 1.04f);
  ProbeLib().params.IgnoreSpacing = true;
  an.RunProbesCollision(true, nullptr);
  EXPECT_EQ(an.ProbeSepCount, 0);
  EXPECT_EQ(an.ProbeSepList.size(), 1u);
  EXPECT_EQ(an.PadRuleCount, 1);
}

// ---- Probe summary ----

TEST_F(DftPadsPartsProbes, ProbeCountsSummaryLinesAndSide) {
  NewBoard();
  const size_t a = AddNet("A"), b2 = AddNet("B");
  TwoPinPart("R1", "RES", "1k", a, b2);
  Pad(1, a, 1, 1, {});
  Pad(1, a, 2, 1, {}, qsb::qviPadType::qvPTVia);
  clsDFTAnalysis& an = Analyse();
  auto& set = *an.MainFixture();
  AddTP(set, 1, "P1", 1, 1, qsb::qviSides::qvTop, 0.1f, nets[a]->ID(), "", 1);
  AddTP(set, 2, "P2", 2, 1, qsb::qviSides::qvTop, 0.1f, nets[a]->ID(), "", 2);
  AddTP(set, 3, "P3", 3, 3, qsb::qviSides::qvBottom, 0.1f, 0, "", 1);
  std::vector<int32_t> families, types;
  an.psCountProbes(&set, families, types);
  EXPECT_EQ(families, (std::vector<int32_t>{3, 2, 1, 0, 0}));
  EXPECT_EQ(types[1], 1);
  EXPECT_EQ(types[2], 1);
  int32_t t = 5, b = 7;
  EXPECT_EQ(an.pfSideCount(t, b), 12);
  EXPECT_FLOAT_EQ(an.pfSidePercent(1, 2, 3, 8), 37.5f);

  auto print = [&](const std::string& key, const std::string& delim, bool summary) {
    platform::MemoryTextWriter w;
    an.PrintProbeItem(key, delim, {1, 6, 10}, summary ? "" : "No|Name", w, summary);
    return w.Text();
  };
  EXPECT_EQ(print("100M", "|", true), "100 Mil Probes:         2\r\n");
  EXPECT_EQ(print("Vias", "\t", true), "Probes On Vias\t1\r\n");
  EXPECT_EQ(print("Nets", "|", true), "");
  EXPECT_EQ(print("100M", "|", false),
            "\r\n100 Mil Probes (2) Both Sides\r\n\r\nNo|Name\r\n-------\r\n1    P1  100 Mil\r\n3    P3  100 Mil\r\n");
  // Rows in the report's own format, field by field: a "," in a field is quoted, a tab is a blank.
  EXPECT_EQ(print("Vias", ",", false), "\r\nProbes On Vias (1) Both Sides\r\n\r\nNo|Name\r\n-------\r\n"
                                       "2,P2,75 Mil,2,1,Top,Via (.05),A,OK\r\n");
  set.SetTPName(2, "P,2|x\ty");
  EXPECT_EQ(print("Vias", ",", false), "\r\nProbes On Vias (1) Both Sides\r\n\r\nNo|Name\r\n-------\r\n"
                                       "2,\"P,2|x\ty\",75 Mil,2,1,Top,Via (.05),A,OK\r\n");
  EXPECT_EQ(print("Vias", "\t", false), "\r\nProbes On Vias (1) Both Sides\r\n\r\nNo|Name\r\n-------\r\n"
                                        "2\tP,2|x y\t75 Mil\t2\t1\tTop\tVia (.05)\tA\tOK\r\n");
  // In the column format a "|" in the name shifts no column.
  set.SetTPName(2, "P|2");
  EXPECT_EQ(print("Vias", "|", false), "\r\nProbes On Vias (1) Both Sides\r\n\r\nNo|Name\r\n-------\r\n"
                                       "2    P|2 75 Mil\r\n");
  set.SetTPName(2, "P2");
  an.SetAnalysisSide(3);
  EXPECT_EQ(an.AnalysisSide(), 4);
  // A new side makes every part count its access again.
  an.CountIncludedParts(false, true);
  an.CountIncludedParts(false, false);
  ASSERT_TRUE(my->Parts().Item(1)->HasCountedICTPadAccess && my->Parts().Item(1)->HasCountedProbeAccess);
  an.SetAnalysisSide(2);
  EXPECT_FALSE(my->Parts().Item(1)->HasCountedICTPadAccess || my->Parts().Item(1)->HasCountedProbeAccess);
  an.psCountProbes(&set, families, types);
  EXPECT_EQ(families, (std::vector<int32_t>{1, 1, 0, 0, 0}));
  EXPECT_EQ(print("75M", "|", false), "");
  EXPECT_EQ(an.pfSideCount(t, b), 7);

  // The test pad list counts by side: a category's own pads and nets, "AllPads" the given nets.
  an.TopTestPads[2].Count = 3;
  an.BottomTestPads[2].Count = 4;
  an.TestPadNetCounts[2].Counts = {0, 1, 2, 0, 3};
  std::string count, percent;
  an.GetTestPadCountText("Via", 16, 0, 0, 0, count, percent);
  EXPECT_EQ(count + " " + percent, "4 12.5");
  an.SetAnalysisSide(4);
  an.GetTestPadCountText("Via", 16, 0, 0, 0, count, percent);
  EXPECT_EQ(count + " " + percent, "7 18.8");
  an.SetAnalysisSide(1);
  an.GetTestPadCountText("AllPads", 8, 5, 6, 7, count, percent);
  EXPECT_EQ(count + " " + percent, "2 62.5");  // the two top test pads, 5 of 8 nets
}

// ---- The video board ----

class DftVideoBoard : public DftPadsPartsProbes {
 protected:
  void SetUp() override {
    DftPadsPartsProbes::SetUp();
    qdr::ResetImportContext();
  }
  void TearDown() override {
    qdr::ResetImportContext();
    DftPadsPartsProbes::TearDown();
  }
  bool ReadVideo() {
    if (!std::filesystem::exists(std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad"))
      return false;
    const auto video = quorvex::test::ImportSharedGenCad("video.cad", folder.Path());
    product = video.product;
    board = video.Board();
    top = gfGetSideLayer(board.get(), 1);
    bottom = gfGetSideLayer(board.get(), 2);
    return video.read && board && top && bottom;
  }
  quorvex::test::TempFolder folder{"qx_dft_video"};
};

TEST_F(DftVideoBoard, TestPadsOfEachSideAgreeWithTheLayersAndTheNets) {
  if (!ReadVideo()) GTEST_SKIP() << "shared sample data not present";
  // Named pads only, so that the type counters stay the layers' counts.
  std::array<int32_t, 13> byType{};
  for (auto* layer : {top.get(), bottom.get()})
    for (int32_t i = 1; i <= layer->PadsCount(); ++i) {
      ++byType[static_cast<size_t>(layer->QVPadType(i))];
      if (layer->PadName(i).empty()) layer->SetPadName(i, "P" + std::to_string(i));
    }
  status.refusedType = static_cast<int32_t>(qsb::qviPadType::qvPTVia);
  clsDFTAnalysis& an = Analyse();
  EXPECT_EQ(an.PadNameCounters, std::vector<int32_t>(byType.begin(), byType.end()));
  for (int32_t side : {1, 2}) {
    qsb::Layer& layer = side == 1 ? *top : *bottom;
    const auto& rows = side == 1 ? an.TopTestPads : an.BottomTestPads;
    // The pads of connected nets on the layer, vias and others, counted from the layer itself.
    int32_t vias = 0, others = 0;
    for (int32_t i = 1; i <= layer.PadsCount(); ++i) {
      auto net = layer.PadNetID(i) > 0 ? board->Nets()->LookUpID(layer.PadNetID(i)) : nullptr;
      if (!net || net->NoConnect()) continue;
      ++(layer.QVPadType(i) == qsb::qviPadType::qvPTVia ? vias : others);
    }
    EXPECT_GT(vias + others, 0) << side;
    EXPECT_EQ(rows[0].Count + rows[14].Count, vias + others) << side;
    EXPECT_EQ(rows[14].Count, vias) << side;
    EXPECT_EQ((side == 1 ? an.TopTestPads[0].Count : an.BottomTestPads[0].Count), others) << side;
  }
}

// The probes report's three forms over the probe category list: which tables and sections each
// holds, and the analysis's side and the list as before afterwards.
TEST_F(DftVideoBoard, ProbesReportFormsAndTheSideRestored) {
  if (!ReadVideo()) GTEST_SKIP() << "shared sample data not present";
  clsDFTAnalysis& an = Analyse();
  an.RunSpacingAnalysis(nullptr, nullptr);
  platform::ListView probes;
  an.InitProbesListView(probes);
  an.SetAnalysisSide(2);
  an.CountCurrentProbes();
  an.ListProbeCounts(probes);
  std::vector<std::string> before;
  for (const auto& item : probes.Items()) before.push_back(item.key + "=" + item.subItems.at(0));
  struct Form {
    bool details, separation, sideSummaries;
  };
  for (const Form f : {Form{false, false, true}, Form{false, true, false}, Form{true, false, true}}) {
    std::string extension;
    const std::string text = gfDFTProbesReportText(&an, f.details, f.separation, probes, "|", gfDFTProbesCaptions(),
                                                   extension);
    EXPECT_EQ(text.rfind("Quorvex DFT Probes Report, ", 0), 0u);
    EXPECT_NE(text.find("\r\nFormat: Column Delimitted\r\n\r\nItem"), std::string::npos);
    EXPECT_EQ(text.find("Top Side Probes Summary") != std::string::npos, f.sideSummaries);
    EXPECT_EQ(text.find("Bottom Side Probes Summary") != std::string::npos, f.sideSummaries);
    EXPECT_EQ(text.find("Total Probes ("), std::string::npos);
    EXPECT_EQ(text.find("Report incomplete"), std::string::npos);
    EXPECT_EQ(an.AnalysisSide(), 2);
    std::vector<std::string> after;
    for (const auto& item : probes.Items()) {
      after.push_back(item.key + "=" + item.subItems.at(0));
      EXPECT_FALSE(item.checked) << item.key;
    }
    EXPECT_EQ(after, before);
  }
  std::string extension;
  EXPECT_EQ(gfDFTProbesReportText(nullptr, false, false, probes, "|", gfDFTProbesCaptions(), extension), "");
}

// The access pads report: the rules and the included nets, a summary row per category, then the
// sections (never "AllPads"), only the summary, or only the checked categories.
TEST_F(DftVideoBoard, AccessPadsReportFormsAndTheViewer) {
  if (!ReadVideo()) GTEST_SKIP() << "shared sample data not present";
  status.refusedType = static_cast<int32_t>(qsb::qviPadType::qvPTVia);  // vias are no access pads
  status.included = {1, 2, 5, 6};
  clsDFTAnalysis& an = Analyse();
  int32_t any = 0, t = 0, b = 0;
  an.CountPadAccessNets(any, t, b, false, 0);
  an.CountTestPads();
  platform::ListView pads;
  an.InitTestPadsListView(pads);
  an.ListTestPadCounts(pads);
  ASSERT_GT(pads.Count(), 2u);
  std::string extension;
  const std::string full = gfICTAccessPadsReportText(&an, pads, "\t", false, false, extension);
  EXPECT_EQ(extension, "prn");
  EXPECT_EQ(full.rfind("Quorvex ICT Access Pads Report, ", 0), 0u);
  EXPECT_NE(full.find("\r\nICT Access Pad Settings\r\n-----------------------\r\n"), std::string::npos);
  EXPECT_NE(full.find("\r\nSummary\r\n\r\nTotal Nets:"), std::string::npos);
  const std::string summary = gfICTAccessPadsReportText(&an, pads, "\t", true, false, extension);
  EXPECT_EQ(full.rfind(summary, 0), 0u);  // the full report begins with the summary report
  EXPECT_EQ(summary.substr(summary.size() - 4), "\r\n\r\n");  // one blank line after the rows
  EXPECT_GT(full.size(), summary.size());
  const std::string allPads = pads.Find("AllPads")->text;
  EXPECT_EQ(full.find("Top " + allPads + " ("), std::string::npos);
  EXPECT_EQ(full.find("Report incomplete"), std::string::npos);
  // Checked only, with nothing checked: the summary alone; with one checked: its section.
  EXPECT_EQ(gfICTAccessPadsReportText(&an, pads, "\t", false, true, extension), summary);
  const std::string noAccess = pads.At(1).key;  // the pads the rules refuse: the vias
  pads.SetChecked(noAccess, true);
  const std::string checked = gfICTAccessPadsReportText(&an, pads, "\t", false, true, extension);
  EXPECT_GT(checked.size(), summary.size());
  EXPECT_NE(checked.find(" " + an.GetTestPadCategoryCaption(noAccess) + " ("), std::string::npos) << noAccess;
  EXPECT_EQ(checked.rfind(summary, 0), 0u);
  psPrintICTAccessPadsReport(&an, pads, "|", false, false);
  EXPECT_EQ(frmGeneralPrint().Caption(), "DFT Report");
  EXPECT_EQ(frmGeneralPrint().FileExtension(), "txt");
  EXPECT_EQ(frmGeneralPrint().SaveFilePrompt(), "Save ICT Access Pads Report");
  const std::string title = frmGeneralPrint().ReportTitle();
  EXPECT_EQ(title.substr(title.size() - 12), "_DFTTestPads");
}

// The nets access report: the summary rows add up to the included nets by pad access; the full
// report never lists "AllNets" or "IncludedNets"; the summary report ends with its last row.
TEST_F(DftVideoBoard, NetsAccessReportForms) {
  if (!ReadVideo()) GTEST_SKIP() << "shared sample data not present";
  clsDFTAnalysis& an = Analyse();
  int32_t any = 0, t = 0, b = 0;
  an.CountPadAccessNets(any, t, b, false, 0);
  platform::ListView nets;
  an.InitTestPadCoverageListView(nets);
  an.ListTestCoverageCounts(nets);
  ASSERT_GT(nets.Count(), 2u);
  std::string extension;
  const std::string summary = gfNetsPadAccessReportText(&an, nets, "|", true, false, extension);
  EXPECT_EQ(extension, "txt");
  EXPECT_EQ(summary.rfind("Quorvex ICT Nets Access Report, ", 0), 0u);
  EXPECT_EQ(summary.find("Units: "), std::string::npos);  // no units line in this report
  EXPECT_NE(summary.find("Type" + std::string(40, ' ') + "Count     % Of Nets\r\n"), std::string::npos);
  EXPECT_NE(summary.substr(summary.size() - 4), "\r\n\r\n");  // ends with its last row
  const std::string full = gfNetsPadAccessReportText(&an, nets, "|", false, false, extension);
  EXPECT_EQ(full.rfind(summary, 0), 0u);
  ASSERT_NE(nets.Find("IncludedNets"), nullptr);
  for (const platform::ListItem& item : nets.Items()) {
    if (item.key != "AllNets" && item.key != "IncludedNets") continue;
    EXPECT_EQ(full.find("\r\n" + item.text + " ("), std::string::npos) << item.key;
  }
  EXPECT_EQ(gfNetsPadAccessReportText(&an, nets, "|", false, true, extension), summary + "\r\n");
  EXPECT_EQ(full.find("Report incomplete"), std::string::npos);
}

// One probe per net with a top pad, placed here: the probes summary counts them, the parts
// report counts the board's 189 parts, and the pad access rows of the nets report add up to the
// included nets.
TEST_F(DftVideoBoard, ReportsCountTheBoardsProbesPartsAndNets) {
  if (!ReadVideo()) GTEST_SKIP() << "shared sample data not present";
  clsDFTAnalysis& an = Analyse();
  auto& set = *an.MainFixture();
  std::set<int32_t> probed;
  int32_t number = 0;
  for (int32_t pad = 1; pad <= top->PadsCount(); ++pad) {
    const int32_t net = top->PadNetID(pad);
    if (net <= 0 || !board->Nets()->LookUpID(net) || !probed.insert(net).second) continue;
    ++number;
    set.SetTPFamily(set.TPAddWithNet(number, "P" + std::to_string(number), top->PadX(pad), top->PadY(pad),
                                     qsb::qviSides::qvTop, 0.05f, net),
                    1);
  }
  ASSERT_GT(number, 10);
  platform::ListView probes;
  an.InitProbesListView(probes);
  std::string extension;
  const std::string summary = gfDFTProbesReportText(&an, false, false, probes, "|", gfDFTProbesCaptions(), extension);
  const size_t topSummary = summary.find("Top Side Probes Summary");
  ASSERT_NE(topSummary, std::string::npos);
  const size_t total = summary.find("\r\nTotal Probes", topSummary);
  ASSERT_NE(total, std::string::npos);
  const std::string row = summary.substr(total + 2, summary.find("\r\n", total + 2) - total - 2);
  EXPECT_EQ(row.substr(24, row.find(' ', 24) - 24), std::to_string(number)) << row;

  an.CountIncludedParts(false, true);
  platform::ListView parts;
  an.InitPartsCoverageListView(parts);
  an.ListPartsCounts(parts);
  EXPECT_NE(gfPartsAccessReportText(&an, parts, "|", 0, false, false, extension).find("\r\nTotal Parts: 189\r\n"),
            std::string::npos);

  int32_t any = 0, t = 0, b = 0;
  const int32_t included = an.CountPadAccessNets(any, t, b, false, 0);
  platform::ListView nets;
  an.InitTestPadCoverageListView(nets);
  an.ListTestCoverageCounts(nets);
  const std::string text = gfNetsPadAccessReportText(&an, nets, "\t", true, false, extension);
  const auto countOf = [&](const std::string& caption) {
    const size_t at = text.find("\r\n" + caption + "\t");
    EXPECT_NE(at, std::string::npos) << caption;
    if (at == std::string::npos) return -1;
    return std::stoi(text.substr(at + caption.size() + 3));
  };
  EXPECT_EQ(countOf("Pad Access") + countOf("No Pad Access"), included);
}

TEST_F(DftVideoBoard, SpacingFindingsEqualABruteForceWalkOfThePadPairs) {
  if (!ReadVideo()) GTEST_SKIP() << "shared sample data not present";
  clsDFTAnalysis& an = Analyse();
  an.RunSpacingAnalysis(nullptr, nullptr);
  const double limit = std::max(gfDFTSpacingRule(kDftMinPadSep), gfDFTSpacingRule(kDftMinBeadSep)) - 0.0001;
  for (int32_t side : {1, 2}) {
    qsb::Layer& layer = side == 1 ? *top : *bottom;
    const TestPadCategory& listed = (side == 1 ? an.TopTestPads : an.BottomTestPads)[0];
    const auto& findings = side == 1 ? an.TopPadPadSeparations : an.BottomPadPadSeparations;
    std::set<std::pair<int32_t, int32_t>> found, expected;
    for (size_t i = 1; i < findings.size(); ++i) found.insert(std::minmax(findings[i].Pad, findings[i].Other));
    EXPECT_EQ(found.size(), findings.size() - 1) << "a pair recorded twice on side " << side;
    // Every listed pad against every pad of another net, not stacked, within the limit.
    for (int32_t k = 1; k <= listed.Count; ++k) {
      const int32_t p = listed.PadIndexes[static_cast<size_t>(k)];
      for (int32_t q = 1; q <= layer.PadsCount(); ++q) {
        if (q == p || layer.PadNetID(q) == layer.PadNetID(p)) continue;
        const double dx = std::fabs(double(layer.PadX(p)) - layer.PadX(q)), dy = std::fabs(double(layer.PadY(p)) - layer.PadY(q));
        if (dx <= 0.0005 && dy <= 0.0005) continue;
        if (std::sqrt(dx * dx + dy * dy) <= limit) expected.insert(std::minmax(p, q));
      }
    }
    EXPECT_FALSE(expected.empty()) << side;
    EXPECT_EQ(found, expected) << side;
  }
}

// Every report section of every list row, in column ("|") and tab form, against the checked-in
// text (a difference leaves the text as built beside the temporary files).
TEST_F(DftVideoBoard, ReportSectionsMatchTheCheckedInText) {
  if (!ReadVideo()) GTEST_SKIP() << "shared sample data not present";
  status.refusedType = static_cast<int32_t>(qsb::qviPadType::qvPTVia);
  status.included = {1, 2, 5, 6};
  clsDFTAnalysis& an = Analyse();
  int32_t any = 0, t = 0, b = 0;
  an.CountPadAccessNets(any, t, b, false, 0);
  an.CountProbedNets();
  an.CountCriticalNets();
  an.CountIncludedParts(false, true);
  an.RunSpacingAnalysis(nullptr, nullptr);
  platform::ListView probes, spacing, pads, coverage, parts, critical;
  an.InitProbesListView(probes);
  an.InitPadSpacingListView(spacing);
  an.InitTestPadsListView(pads);
  an.InitTestPadCoverageListView(coverage);
  an.InitPartsCoverageListView(parts);
  an.InitCriticalNetsListView(critical);
  an.ListProbeCounts(probes);
  an.ListPadSpacingCounts(spacing, nullptr);
  an.ListTestPadCounts(pads);
  an.ListTestCoverageCounts(coverage);
  an.ListPartsCounts(parts);
  an.ListCriticalNetsCounts(critical, true);
  for (const char* delim : {"|", "\t"}) {
    platform::MemoryTextWriter w;
    const std::vector<int16_t> cols = {1, 12, 24, 36, 48, 60, 72, 84, 96, 108, 120, 132};
    an.PrintProbeSepCounts(probes, w);
    an.PrintProbeCounts(probes, w);
    for (const auto& row : probes.Items())
      for (bool summary : {true, false}) an.PrintProbeItem(row.key, delim, cols, "Probe", w, summary);
    // Details of a few rows only, so that the text stays small.
    const auto detail = [](const std::string& key) {
      return key == "Pad" || key == "NoICTAccessPads" || key == "NoPadAccessNets" || key == "NoAccessParts" ||
             key == "Critical" || key == "Resistor";
    };
    for (int16_t kind : {0, 1})
      for (const auto& row : spacing.Items()) {
        an.PrintPadSpacing(row.key, kind, nullptr, delim, cols, "Pad", w, true);
        if (kind == 1 || detail(row.key)) an.PrintPadSpacing(row.key, kind, nullptr, delim, cols, "Pad", w, false);
      }
    an.PrintAnalogPartsList(delim, 1, cols, "Part", w);
    for (const auto& row : parts.Items())
      for (bool summary : {true, false})
        if (summary || detail(row.key)) an.PrintPartsList(row.key, delim, cols, "Part", w, summary);
    for (const auto& row : coverage.Items())
      for (bool summary : {true, false})
        if (summary || detail(row.key)) an.PrintNetsPadAccessList(&row, delim, cols, "Net", w, summary);
    for (const auto& row : critical.Items())
      for (bool summary : {true, false})
        if (summary || detail(row.key)) an.PrintCriticalNetsList(&row, delim, cols, "Net", w, true, summary);
    for (const auto& row : pads.Items())
      for (bool summary : {true, false})
        if (summary || detail(row.key))
          an.PrintTestPads(row.key, delim, cols, "Pad", an.IncludedNetsCount, an.HasPadsTopNetCount,
                           an.HasPadsBottomNetCount, an.HasPadsAnySideNetCount, w, summary);
    const std::string name = std::string("dft_video_sections_") + (delim[0] == '|' ? "column" : "tab") + ".txt";
    const auto golden = std::filesystem::path(QUORVEX_TEST_DATA) / "app" / name;
    std::ifstream in(golden, std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(in)), {});
    if (w.Text() != expected) {
      const auto actual = folder.Path() / name;
      std::ofstream(actual, std::ios::binary) << w.Text();
      ADD_FAILURE() << "the sections differ from " << golden << "; as built: " << actual;
    }
  }
}

TEST_F(DftVideoBoard, AnalogCategoriesHoldTheIncludedTwoAndThreePinParts) {
  if (!ReadVideo()) GTEST_SKIP() << "shared sample data not present";
  clsDFTAnalysis& an = Analyse();
  an.CountIncludedParts(false, true);
  std::multiset<std::string> expected, filed;
  for (const auto& part : *board->Parts()) {
    const std::string type = part->PartType();
    const auto side = static_cast<int32_t>(part->Side());
    if ((part->PinCount() == 2 || part->PinCount() == 3) && (side >= 1 && side <= 3) && type != "LABEL" &&
        type != "GRAPHIC" && type != "TESTPOINT")
      expected.insert(part->Name());
  }
  for (const char* key : {"AnalogParts", "NoAccessAnalogParts"}) {
    const PartCategoryList& c = an.PartCoverageParts[static_cast<size_t>(key[0] == 'A' ? 2 : 3)];
    for (int32_t i = 0; i < c.Count; ++i)
      filed.insert(c.Items[static_cast<size_t>(i)].substr(0, c.Items[static_cast<size_t>(i)].find('|')));
  }
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(filed, expected);
  int32_t typed = 0;
  for (size_t r = 4; r <= 11; ++r) typed += an.PartCoverageParts[r].Count;
  EXPECT_EQ(typed, static_cast<int32_t>(expected.size()));
}

// ---- Result lists ----

std::string DftListRows(const platform::ListView& list) {
  std::string s;
  for (const auto& item : list.Items()) {
    s += item.key + "=" + item.text;
    for (size_t c = 1; c <= 2; ++c)
      if (!item.Column(c).empty()) s += "," + item.Column(c);
    if (item.color != platform::kDefaultTextColor) s += " #" + std::to_string(item.color);
    s += "\n";
  }
  return s;
}
std::string DftListColumns(const platform::ListView& list) {
  std::string s;
  for (const auto& c : list.Columns()) s += (s.empty() ? "" : "|") + c.caption;
  return s;
}

TEST_F(DftPadsPartsProbes, ListInitialisersColumnsAndRows) {
  NewBoard();
  AddNet("A");
  status.included = {2, 8};
  clsDFTAnalysis& an = Analyse();
  platform::ListView probes, spacing, pads, coverage, parts, critical, beads, paste;
  an.GridNets = {"X|1"};
  an.InitProbesListView(probes);
  an.InitProbesListView(probes);
  EXPECT_EQ(DftListColumns(probes), "Both Sides|Count|%");
  EXPECT_EQ(DftListRows(probes),
            "TotalProbes=Total Probes\nProbeSep=Probe to Probe Spacing\nPartSep=Probe to Part Spacing\n"
            "ProbePadSize=Probing Non-DFT Pads\n100M=100 Mil Probes\n75M=75 Mil Probes\n50M=50 Mil Probes\n"
            "39M=39 Mil Probes\nPads=Probed Pads\nVias=Probed Vias\nLegs=Probed Legs\nBeads=Probed Beads\n"
            "BeadVias=Probed Bead Vias\nBeadPads=Probed Bead Pads\nOther=Probed Other Pads\n");
  EXPECT_EQ(an.GridNets, std::vector<std::string>(1));

  an.InitPadSpacingListView(spacing);
  EXPECT_EQ(DftListColumns(spacing), "Type|Count");
  EXPECT_EQ(DftListRows(spacing), "AllPads=Desc0\nVia=Desc2\nBead=Desc8\n");
  an.SetPadSepType(2);
  an.InitPadSpacingListView(spacing);
  EXPECT_EQ(DftListRows(spacing),
            "BMS1=Soldermask Edge To Metal Feature\nBMS2=Soldermask Edge To Trace Intersection\n"
            "BMS3=Solder Paste Edge To Metal Feature\nBMS4=Solder Paste Edge To Component Body\n");

  an.InitTestPadsListView(pads);
  EXPECT_EQ(DftListColumns(pads), "Type|Count|% of Nets");
  EXPECT_EQ(DftListRows(pads),
            "AllPads=Desc0 #65280\nNoICTAccessPads=No Access Pads #255\nProbedPads=Probed Pads\n"
            "MaskedPads=All Masked Access Pads #16744703\n"
            "MaskedPadsNoNetAccess=Masked Access Pads On No Access Nets #16744703\n"
            "MaskedPreferredPads=Masked Preferred Access Pads\nUndersizedPreferredPads=Undersized Preferred Pads\n"
            "PreferredPadsUnderParts=Preferred Pads Under Parts\n"
            "TPPartsOnNonPreferredPads=TP Parts On Non-Preferred Pads\nVia=Desc2\nBead=Desc8\n");

  // Scan-only categories only while scanned nets are included.
  DftProgramSwitches().gbIncludeScannedNets = false;
  an.InitTestPadCoverageListView(coverage);
  EXPECT_EQ(coverage.Count(), 1u + 4u);
  EXPECT_EQ(coverage.At(0).text, "All Nets (Exc NC: 0)");
  EXPECT_EQ(coverage.At(1).key, "PadAccessNets");
  DftProgramSwitches().gbIncludeScannedNets = true;
  an.InitProbesCoverageListView(coverage);
  EXPECT_EQ(coverage.Count(), an.ProbeCoverageNets.size());
  EXPECT_EQ(DftListColumns(coverage), "Type|Count|% of Nets");

  an.GridParts = {"R1|Top"};
  an.InitPartsCoverageListView(parts);
  EXPECT_EQ(parts.Count(), 13u);
  EXPECT_EQ(parts.At(1).key + " " + std::to_string(parts.At(1).color), "NoAccessParts 255");
  EXPECT_EQ(parts.At(12).key, "ExcludedParts");
  EXPECT_EQ(an.GridParts, std::vector<std::string>(1));
  an.InitCriticalNetsListView(critical);
  EXPECT_EQ(critical.Count(), 12u);
  EXPECT_EQ(critical.At(1).color, 255);

  // The bead pad stack list adds its six columns at every call; the paste mask list starts over.
  clsDFTAnalysis::InitBeadPadStackListView(beads);
  clsDFTAnalysis::InitBeadPadStackListView(beads);
  EXPECT_EQ(beads.Columns().size(), 12u);
  EXPECT_EQ(beads.Columns()[4].caption, "Bead Cnt");
  paste.SetWidth(1000);
  clsDFTAnalysis::InitBeadPasteMaskListView(paste);
  clsDFTAnalysis::InitBeadPasteMaskListView(paste);
  EXPECT_EQ(DftListColumns(paste), "Property|Value|Exp|%");
  EXPECT_EQ(paste.Columns()[0].width, 450);
  EXPECT_EQ(paste.Count(), 7u);
  EXPECT_EQ(paste.At(4).key + "=" + paste.At(4).text, "PAR=Print Area Ratio (PAR)");
}

TEST_F(DftPadsPartsProbes, ListCountsPercentagesAndColours) {
  NewBoard();
  const size_t a = AddNet("A"), b = AddNet("B");
  TwoPinPart("R1", "RES", "1k", a, b);
  Pad(1, a, 1, 1, {});
  Pad(2, b, 2, 1, {.ok = false, .status = 4});
  clsDFTAnalysis& an = Analyse();
  for (int32_t i = 0; i < 16; ++i) AddTP(*an.MainFixture(), i + 1, "T", 5 + static_cast<float>(i), 5, qsb::qviSides::qvTop, 0.1f, 0, "", 1);
  an.SetCB(board);  // the set's test point count
  an.ProbeCountsByFamily = {32, 16, 8, 4, 4};
  an.ProbeCountsByPadType = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  an.ProbeSepCount = 1;
  platform::ListView probes;
  an.InitProbesListView(probes);
  AddDftListRowForTest(probes, "ProbedNets");
  probes.SetChecked("Vias", true);
  an.ListProbeCounts(probes);
  EXPECT_EQ(DftListColumns(probes), "Both Sides|Count|%");
  const std::pair<const char*, const char*> rows[] = {
      {"TotalProbes", "32,"}, {"ProbeSep", "1,6.2"}, {"100M", "16,50"}, {"Pads", "1,3.1"},
      {"Vias", "9,28.1"},     {"Other", "15,46.9"},  {"BeadPads", "10,31.2"}};
  for (const auto& [key, text] : rows) {
    const auto* item = probes.Find(key);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Column(1) + "," + item->Column(2), text) << key;
  }
  EXPECT_FALSE(probes.Find("Vias")->checked);
  EXPECT_EQ(probes.Find("ProbedNets")->color, 65280);
  EXPECT_EQ(probes.Find("Vias")->color, platform::kDefaultTextColor);
  an.SetHighlightNets(false);
  an.ListProbeCounts(probes);
  EXPECT_EQ(probes.Find("ProbedNets")->color, platform::kDefaultTextColor);

  // Test pads: "%" after the percentage of the nets; side 2 in the header.
  int32_t any = 0, top = 0, bottom = 0;
  an.CountPadAccessNets(any, top, bottom, false, 0);
  platform::ListView pads;
  an.InitTestPadsListView(pads);
  an.SetAnalysisSide(2);
  an.ListTestPadCounts(pads);
  EXPECT_EQ(DftListColumns(pads), "Bottom Only|Count|% of Nets");
  EXPECT_EQ(pads.Find("NoICTAccessPads")->Column(1) + " " + pads.Find("NoICTAccessPads")->Column(2), "1 100%");  // neither net has a bottom access pad
  EXPECT_EQ(pads.Find("AllPads")->Column(1) + " " + pads.Find("AllPads")->Column(2), "0 0%");
  an.SetAnalysisSide(4);

  // Coverage: the included nets without a percentage, the others of them with "%" and colours.
  platform::ListView coverage;
  an.InitTestPadCoverageListView(coverage);
  an.GridNets = {"A|x"};
  an.ListTestCoverageCounts(coverage);
  EXPECT_EQ(coverage.Find("IncludedNets")->Column(1) + "," + coverage.Find("IncludedNets")->Column(2), "2,");
  const auto* noPad = coverage.Find("NoPadAccessNets");
  EXPECT_EQ(noPad->Column(1) + " " + noPad->Column(2) + " " + std::to_string(noPad->color), "1 50% 255");
  EXPECT_EQ(an.GridNets, (std::vector<std::string>{""}));  // the count unticks and resets the grid list

  // Parts: percentages of the included parts; critical nets by index without percentages.
  an.CountIncludedParts(false, true);
  platform::ListView parts, critical;
  an.InitPartsCoverageListView(parts);
  an.ListPartsCounts(parts);
  EXPECT_EQ(parts.Find("NoAccessParts")->Column(1) + " " + parts.Find("NoAccessParts")->Column(2), "1 100%");
  an.InitCriticalNetsListView(critical);
  an.CountCriticalNets();
  an.ListCriticalNetsCounts(critical, false);
  EXPECT_EQ(critical.At(1).text, "No Probe Critical Nets");
  EXPECT_EQ(critical.At(1).Column(2), "");

  // Spacing counts by the kind of spacing, rows left ticked.
  an.RunSpacingAnalysis(nullptr, nullptr);
  platform::ListView spacing;
  an.InitPadSpacingListView(spacing);
  spacing.SetChecked("AllPads", true);
  an.ListPadSpacingCounts(spacing, nullptr);
  EXPECT_EQ(spacing.Find("AllPads")->Column(1), "0");
  EXPECT_TRUE(spacing.Find("AllPads")->checked);
}

// ---- Row ticks and grids ----

platform::ListItem DftTick(const std::string& key, bool ticked = true) {
  platform::ListItem item;
  item.key = key;
  item.checked = ticked;
  return item;
}

// Two top pads, three bottom pads (one a via), a resistor between A and B with one pin on net C
// that has no pad, test points on a pad, a via and an SM pin.
class DftTicksAndGrids : public DftPadsPartsProbes {
 protected:
  clsDFTAnalysis& Build() {
    NewBoard();
    a = AddNet("A");
    b = AddNet("B");
    c = AddNet("C");
    TwoPinPart("R1", "RES", "1k", a, c);
    Pad(1, a, 1, 1, {});
    Pad(1, b, 1.03f, 1, {}, qsb::qviPadType::qvPTSMPin);
    Pad(2, a, 3, 1, {});
    Pad(2, b, 3.03f, 1, {}, qsb::qviPadType::qvPTVia);
    // A bottom part around a pad below and left of the origin.
    auto r2 = board->Parts()->Add("R2", qsb::qviSides::qvBottom, -2, -1, 0.1f, 0.1f);
    r2->PinAdd1("1", -2.04f, -1, qsb::qviSides::qvBottom, nets[a]->ID(), {}, {});
    r2->PinAdd1("2", -1.96f, -1, qsb::qviSides::qvBottom, nets[b]->ID(), {}, {});
    Pad(2, b, -2, -1, {.status = 512, .partID = r2->ID()});
    clsDFTAnalysis& an = Analyse();
    AddTP(*an.MainFixture(), 1, "T1", 1, 1, qsb::qviSides::qvTop, 0.1f, nets[a]->ID(), "", 1);
    AddTP(*an.MainFixture(), 2, "T2", 1.03f, 1, qsb::qviSides::qvTop, 0.1f, nets[b]->ID(), "", 1);
    AddTP(*an.MainFixture(), 3, "T3", 3.03f, 1, qsb::qviSides::qvBottom, 0.1f, nets[b]->ID(), "", 2);
    ProbeLib().params.FamilySeparations.assign(5, std::vector<float>(5, 0.05f));
    ProbeLib().params.IgnoreSpacing = false;
    an.CountCurrentProbes();
    an.RunProbesCollision(true, nullptr);
    an.RunSpacingAnalysis(nullptr, nullptr);
    int32_t any = 0, t = 0, bt = 0;
    an.CountPadAccessNets(any, t, bt, false, 0);
    an.CountIncludedParts(false, true);
    return an;
  }
  static std::vector<std::string> Column(const platform::FakeDataGrid& grid, size_t column) {
    std::vector<std::string> texts;
    for (const auto& row : grid.ShownRows()) texts.push_back(column < row.size() ? row[column] : "");
    return texts;
  }
  size_t a = 0, b = 0, c = 0;
};

TEST_F(DftTicksAndGrids, ProbeTicksListTheirProbesAndEmptyListsGiveOneBlankRow) {
  clsDFTAnalysis& an = Build();
  DftGridSource source(an, 0);
  platform::FakeDataGrid grid(std::vector<std::string>(12, "c"));
  grid.SetSource(&source);
  const std::pair<const char*, std::vector<int32_t>> ticks[] = {
      {"ProbeSep", {1, 2}}, {"TotalProbes", {1, 2, 3}}, {"100M", {1, 2}}, {"Vias", {3}},
      {"Other", {2}},       {"Pads", {1}},              {"Legs", {0}}};
  for (const auto& [key, probes] : ticks) {
    const auto item = DftTick(key);
    an.ProbesItemCheck(&item);
    EXPECT_EQ(an.GridProbes, probes) << key;
  }
  grid.Refresh();
  // "Legs": no probe; the one-element list is offered as one blank row.
  ASSERT_EQ(grid.ShownRows().size(), 1u);
  EXPECT_EQ(grid.ShownRows()[0][0], "");
  auto item = DftTick("ProbeSep");
  an.ProbesItemCheck(&item);
  grid.Refresh();
  ASSERT_EQ(grid.ShownRows().size(), 2u);
  auto shown = grid.ShownRows()[1];
  shown.resize(9);
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "T2", "100 Mil", "1.03", "1", "Top", "SM Pin (.05)", "B", "OK"}));
  float x = 0, y = 0;
  int32_t side = 0;
  std::shared_ptr<qsb::Net> net;
  an.ProbeCoverageGridSelectChange(1, x, y, side, net);
  EXPECT_EQ(FormatDftX(x) + " " + std::to_string(side) + " " + (net ? net->Name(0) : ""), "1.03 1 B");
  item.checked = false;
  an.ProbesItemCheck(&item);
  grid.Refresh();
  ASSERT_EQ(grid.ShownRows().size(), 1u);
  EXPECT_EQ(grid.ShownRows()[0][1], "");
  x = 7;
  an.ProbeCoverageGridSelectChange(0, x, y, side, net);
  EXPECT_EQ(x, 7.0f);
}

// The row keys are compared without regard to case; the empty nets and parts lists are one blank
// row; the probes of a given list read as number, name, family and side.
TEST_F(DftTicksAndGrids, KeysInAnyCaseEmptyNetAndPartListsAndAGivenProbeList) {
  clsDFTAnalysis& an = Build();
  const auto tick = [](const char* key) { return DftTick(key); };
  auto probes = tick("totalprobes");
  an.ProbesItemCheck(&probes);
  EXPECT_EQ(an.GridProbes, (std::vector<int32_t>{1, 2, 3}));
  auto pads = tick("allpads");
  an.TestPadsItemCheck(&pads);
  EXPECT_EQ(an.TestPadGridRowCount(), 5);
  auto nets = tick("nopadaccessnets");
  an.TestCoverageItemCheck(&nets, true);
  ASSERT_EQ(an.NetsGridRowCount(), 1);
  EXPECT_EQ(NetRowName(an.GridNets[0]), "C");
  auto rule = tick("bms3");
  std::string caption;
  EXPECT_EQ(an.pfBeadMaskRule(rule.key, caption), 2);

  DftGridSource netsSource(an, 4), partsSource(an, 5);
  platform::FakeDataGrid netsGrid(std::vector<std::string>(3, "c")), partsGrid(std::vector<std::string>(3, "c"));
  netsGrid.SetSource(&netsSource);
  partsGrid.SetSource(&partsSource);
  nets.checked = false;
  an.TestCoverageItemCheck(&nets, true);
  auto parts = tick("NoAccessParts");
  parts.checked = false;
  an.PartsCoverageItemCheck(&parts);
  netsGrid.Refresh();
  partsGrid.Refresh();
  ASSERT_EQ(netsGrid.ShownRows().size(), 1u);
  ASSERT_EQ(partsGrid.ShownRows().size(), 1u);
  EXPECT_EQ(netsGrid.ShownRows()[0][0] + partsGrid.ShownRows()[0][0], "");

  const std::vector<int32_t> pointers = {3, 1};
  platform::GridRowBuffer rows(5, 4);
  an.Probes_UnboundReadData(rows, "", false, pointers);
  ASSERT_EQ(rows.RowsFilled(), 2);
  std::vector<std::string> shown;
  for (int32_t r = 0; r < rows.RowsFilled(); ++r) {
    std::string row = rows.Bookmark(r) + ":";
    for (int32_t col = 0; col < 4; ++col) row += rows.Value(r, col).text + (col < 3 ? "," : "");
    shown.push_back(row);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"0:3,T3,75 Mil,Bottom", "1:1,T1,100 Mil,Top"}));
  platform::GridRowBuffer last(1, 4);
  an.Probes_UnboundReadData(last, "", true, pointers);  // backwards: from the last one
  ASSERT_EQ(last.RowsFilled(), 1);
  EXPECT_EQ(last.Value(0, 1).text, "T1");
}

// The ticks and the report sections take a row's key in any case, although the category and pad
// type look-ups they reach match keys exactly: a key in other letters gives what its own spelling
// gives, not the "AllPads" row or nothing.
TEST_F(DftTicksAndGrids, TicksAndReportSectionsReadKeysInAnyCase) {
  clsDFTAnalysis& an = Build();
  const std::pair<const char*, const char*> keys[] = {{"via", "Via"}, {"MASKEDPADS", "MaskedPads"}, {"smpin", "SMPin"}};
  for (const auto& [other, own] : keys) {
    ASSERT_NE(clsDFTAnalysis::GetTestPadCategoryIndex(other), clsDFTAnalysis::GetTestPadCategoryIndex(own)) << other;
    auto tick = DftTick(other);
    an.TestPadsItemCheck(&tick);
    const auto top = an.GridTopPads, bottom = an.GridBottomPads;
    tick = DftTick(own);
    an.TestPadsItemCheck(&tick);
    EXPECT_EQ(top, an.GridTopPads) << other;
    EXPECT_EQ(bottom, an.GridBottomPads) << other;
  }
  // Pad spacing by the key's pad type: the via's findings, not every pad's.
  const auto findings = [&an](const char* key) {
    auto spacing = DftTick(key);
    an.PadSpacingItemCheck(&spacing, nullptr);
    return std::to_string(an.GridTopSeparations.size()) + "/" + std::to_string(an.GridBottomSeparations.size());
  };
  const std::string vias = findings("Via");
  ASSERT_NE(vias, findings("AllPads"));
  EXPECT_EQ(findings("vIA"), vias);
  // The parts tick.
  auto parts = DftTick("AccessibleParts");
  an.PartsCoverageItemCheck(&parts);
  const auto accessible = an.GridParts;
  ASSERT_FALSE(accessible.empty() || accessible[0].empty());
  parts = DftTick("accessibleparts");
  an.PartsCoverageItemCheck(&parts);
  EXPECT_EQ(an.GridParts, accessible);

  // The probes list's rule rows keyed in other letters still go to the rule section only.
  platform::ListView probes;
  an.InitProbesListView(probes);
  an.ListProbeCounts(probes);
  platform::ListView lower;
  for (platform::ListItem row : probes.Items()) {
    for (char& ch : row.key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    lower.Add(row);
  }
  platform::MemoryTextWriter rules, others;
  an.PrintProbeSepCounts(lower, rules);
  an.PrintProbeCounts(lower, others);
  EXPECT_NE(rules.Text().find("Probe to Probe Spacing  2"), std::string::npos) << rules.Text();
  EXPECT_NE(rules.Text().find("Probing Non-DFT Pads"), std::string::npos);
  EXPECT_EQ(others.Text().find("Probe to Probe Spacing"), std::string::npos) << others.Text();
  EXPECT_NE(others.Text().find("Probed Vias"), std::string::npos);
  // The spacing section of a key in other letters: that pad type's caption and count.
  platform::MemoryTextWriter own, other;
  an.PrintPadSpacing("Via", 0, nullptr, "\t", {}, "", own, true);
  an.PrintPadSpacing("VIA", 0, nullptr, "\t", {}, "", other, true);
  EXPECT_EQ(other.Text(), own.Text());
  EXPECT_NE(own.Text().rfind("\t", 0), 0u) << own.Text();  // a caption before the count
}

TEST_F(DftTicksAndGrids, TestPadRowsBottomFirstPagesSearchAndSelection) {
  clsDFTAnalysis& an = Build();
  const auto all = DftTick("AllPads");
  my->SetPadTPID(top->FindPad(1, 1), 1, an.MainFixture()->TPID(1));
  an.TestPadsItemCheck(&all);
  DftGridSource source(an, 2);
  platform::FakeDataGrid grid(std::vector<std::string>(12, "c"));
  grid.SetSource(&source);
  grid.SetVisibleRows(10);
  grid.Refresh();
  EXPECT_EQ(Column(grid, 6), (std::vector<std::string>{"3", "-2", "3.03", "1", "1.03"}));
  EXPECT_EQ(grid.ShownBookmarks(), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  const std::string firstTop = top->PadName(top->FindPad(1, 1));
  EXPECT_EQ(grid.ShownRows()[3], (std::vector<std::string>{"A", firstTop, ".05", "", "Pad", "OK", "1", "1", "Top",
                                                             "Accessible", "100 Mil", "1"}));
  EXPECT_EQ(grid.ShownRows()[2][10] + grid.ShownRows()[2][11], "None0");
  // Pages of two, forward from bookmark 1 and backward from 3.
  auto page = grid.Fetch("1", 2, false);
  EXPECT_EQ(page.Bookmark(0) + page.Bookmark(1), "23");
  page = grid.Fetch("3", 2, true);
  EXPECT_EQ(page.Bookmark(0) + page.Bookmark(1), "21");
  page = grid.Fetch("", 2, true);
  EXPECT_EQ(page.Bookmark(0) + "," + page.Value(0, 6).text, "4,1.03");
  EXPECT_EQ(grid.Fetch("4", 2, false).RowsFilled(), 0);

  // The search: the first top pad is row 4; it goes on after the last match and does not wrap.
  EXPECT_EQ(an.SearchTestPadGrid(firstTop, 0, false), 4);
  EXPECT_EQ(an.SearchTestPadGrid(firstTop, 4, false), 0);
  EXPECT_EQ(an.SearchTestPadGrid("b", 0, true), 2);
  EXPECT_EQ(an.SearchTestPadGrid("b", 2, true), 3);
  EXPECT_EQ(an.SearchTestPadGrid("Bott", 0, true), 0);
  int32_t side = 4;
  EXPECT_EQ(bottom->PadX(an.pfTestPadRowPad(side, 1)), -2.0f);
  EXPECT_EQ(side, 2);
  side = 1;
  EXPECT_EQ(an.pfTestPadRowPad(side, 5), 0);
  float x = 9, y = 9;
  std::shared_ptr<qsb::Net> net;
  an.TestPadGridSelectChange(1, x, y, side, net);  // a pad below and left of the origin is found
  EXPECT_EQ(FormatDftX(x) + "," + FormatDftX(y) + " " + std::to_string(side), "-2,-1 2");

  // Side 1 keeps the top pads only; an untick empties the grid.
  an.SetAnalysisSide(1);
  an.TestPadsItemCheck(&all);
  grid.Refresh();
  EXPECT_EQ(Column(grid, 6), (std::vector<std::string>{"1", "1.03"}));
  const auto off = DftTick("AllPads", false);
  an.TestPadsItemCheck(&off);
  grid.Refresh();
  EXPECT_TRUE(grid.ShownRows().empty());
}

TEST_F(DftTicksAndGrids, SpacingRowsPadToPadPadToPartAndBeadMask) {
  clsDFTAnalysis& an = Build();
  DftGridSource source(an, 1);
  platform::FakeDataGrid grid(std::vector<std::string>(12, "c"));
  grid.SetSource(&source);
  auto allPads = DftTick("AllPads");
  an.PadSpacingItemCheck(&allPads, nullptr);
  grid.Refresh();
  ASSERT_EQ(grid.ShownRows().size(), 2u);  // one pair per side, the bottom one first
  const auto nl = gfGetNewLine();
  const auto name = [](qsb::Layer& layer, float x) { return layer.PadName(layer.FindPad(x, 1)); };
  EXPECT_EQ(grid.ShownRows()[0][0], name(*bottom, 3) + nl + name(*bottom, 3.03f));
  EXPECT_EQ(grid.ShownRows()[0][6], "" + nl + "0.03");
  EXPECT_EQ(an.psBuildPadSepLines(1, ",")[2],
            name(*top, 1) + ",.05,Pad,1,1,A," + name(*top, 1.03f) + ",.05,SM Pin,1.03,1,B,Top,0.03");

  an.SetPadSepType(1);
  an.PadSpacingItemCheck(&allPads, nullptr);
  grid.Refresh();
  ASSERT_EQ(grid.ShownRows().size(), 1u);
  const auto lines = an.psBuildPadSepLines(0, "|");
  EXPECT_EQ(lines[1], "R2||Part||||Under Part|");
  float x = 0, y = 0;
  int32_t side = 0;
  std::shared_ptr<qsb::Net> net;
  an.PadSpacingGridSelectChange(0, x, y, side, net);
  EXPECT_EQ(FormatDftX(x) + " " + std::to_string(side), "-2 2");

  // Bead mask findings of rule 1 name a corner: no name, no place.
  an.SetPadSepType(2);
  gDftBeadCalls().MaskSeparationCount = [](clsBeadEdit&, int32_t side2, int32_t) { return side2 == 1 ? 1 : 0; };
  gDftBeadCalls().GetMaskSeparationValues = [&](clsBeadEdit&, int32_t, int32_t, int32_t, int32_t& p, int32_t& o,
                                                float& d) {
    p = top->FindPad(1, 1);
    o = 0;
    d = 0.002f;
  };
  clsBeadEdit beads;
  auto rule = DftTick("BMS2");
  an.PadSpacingItemCheck(&rule, &beads);
  EXPECT_EQ(an.BeadMaskSpacingIndex, 1);
  EXPECT_EQ(an.psBuildPadSepLines(0, "|")[1], "||Corner||||0.002|");
  rule.checked = false;
  an.PadSpacingItemCheck(&rule, &beads);
  EXPECT_EQ(an.PadSeparationGridRowCount(), 0);
}

TEST_F(DftTicksAndGrids, NetAndPartTicksColourAndTheirRowsAreCut) {
  clsDFTAnalysis& an = Build();
  auto noPads = DftTick("NoPadAccessNets");
  an.TestCoverageItemCheck(&noPads, true);
  ASSERT_EQ(an.NetsGridRowCount(), 1);
  EXPECT_EQ(NetRowName(an.GridNets[0]), "C");
  EXPECT_EQ(nets[c]->Color(), 255);
  EXPECT_EQ(nets[a]->Color(), 0);
  noPads.checked = false;
  an.TestCoverageItemCheck(&noPads, true);
  EXPECT_EQ(nets[c]->Color(), 0);
  EXPECT_EQ(an.NetsGridRowCount(), 0);
  an.SetHighlightNets(false);
  noPads.checked = true;
  an.CriticalNetsItemCheck(&noPads, true);  // no such critical row: category 0's colour, no rows
  an.TestCoverageItemCheck(&noPads, true);
  EXPECT_EQ(an.NetsGridRowCount(), 1);
  EXPECT_EQ(nets[c]->Color(), 0);

  auto noAccess = DftTick("NoAccessParts");
  an.PartsCoverageItemCheck(&noAccess);
  ASSERT_EQ(an.PartsGridRowCount(), 1);
  EXPECT_EQ(board->Parts()->Item("R1")->FillColor(qsb::qviSetColor::qvSCScreen), 255);

  // Net and part rows: fields by column, the last cut to 50 characters.
  const std::string longField(51, 'x');
  an.GridNets = {"N1|" + longField, "N2|short", "N3|x"};
  an.GridParts = {"P1|" + longField};
  DftGridSource netsSource(an, 4), partsSource(an, 5);
  platform::FakeDataGrid netsGrid(std::vector<std::string>(3, "c")), partsGrid(std::vector<std::string>(3, "c"));
  netsGrid.SetSource(&netsSource);
  partsGrid.SetSource(&partsSource);
  netsGrid.Refresh();
  partsGrid.Refresh();
  EXPECT_EQ(netsGrid.ShownRows()[0][1], std::string(50, 'x') + "...");
  EXPECT_EQ(partsGrid.ShownRows()[0][1], std::string(50, 'x') + "..");
  // The nets search: from StartAt, whole word, no wrap.
  EXPECT_EQ(an.SearchNetsListGrid("n2", 0, false), 2);
  EXPECT_EQ(an.SearchNetsListGrid("x", 2, true), 3);
  EXPECT_EQ(an.SearchNetsListGrid("x", 3, true), 0);
  EXPECT_EQ(an.SearchNetsListGrid("N", 0, true), 0);
  an.GridNets = {""};
  EXPECT_EQ(an.SearchNetsListGrid("", 0, false), 0);
  std::shared_ptr<qsb::Part> part;
  an.PartsListGridSelectChange(0, part);  // no part P1
  EXPECT_FALSE(part);
  an.GridParts = {"R1|Top"};
  an.PartsListGridSelectChange(0, part);
  EXPECT_EQ(part, board->Parts()->Item("R1"));
}

// A part with a body outline measures a near pad from that outline: a pad inside the part's box
// but outside its diamond body lies at its distance from the body, not "Under Part".
TEST_F(DftPadsPartsProbes, PadToPartDistanceIsTheBodyOutlines) {
  NewBoard();
  const size_t a = AddNet("A"), b = AddNet("B");
  auto body = board->Parts()->Add("U1", qsb::qviSides::qvTop, 10, 10, 2, 2);
  body->PinAdd1("1", 9.5f, 10, qsb::qviSides::qvTop, nets[a]->ID(), {}, {});
  body->PinAdd1("2", 10.5f, 10, qsb::qviSides::qvTop, nets[b]->ID(), {}, {});
  body->BodyOutline()->psSetOutlineCorners(10, 9, 11, 10, 10, 11, 9, 10);
  ASSERT_TRUE(body->BodyOutline()->Closed());
  ASSERT_TRUE(body->PointInsidePart(10.8f, 10.8f, qsb::qviSides::qvTop, 0.0f));  // inside the box
  Pad(1, a, 10.8f, 10.8f, {.status = 512, .partID = body->ID()});
  clsDFTAnalysis& an = Analyse();
  ASSERT_EQ(an.TopPadSeparations.size(), 2u);
  EXPECT_NEAR(an.TopPadSeparations[1].Distance, 0.6f / std::sqrt(2.0f), 0.002f);
  // The pad spacing grid's pad-to-part row, as the panel shows it.
  an.SetPadSepType(1);
  auto allPads = DftTick("AllPads");
  an.PadSpacingItemCheck(&allPads, nullptr);
  DftGridSource source(an, 1);
  platform::FakeDataGrid grid(std::vector<std::string>(8, "c"));
  grid.SetSource(&source);
  grid.Refresh();
  ASSERT_EQ(grid.ShownRows().size(), 1u);
  EXPECT_EQ(grid.ShownRows()[0][6].rfind(gfGetNewLine() + "0.42", 0), 0u) << grid.ShownRows()[0][6];
}

// A pad's size text is its width held to its height (unless the pad is round), in the probes,
// test pads and spacing grids and in the test pads search; a spacing cell always joins its two
// texts with a line break.
TEST_F(DftTicksAndGrids, PadSizesAreTheWidthHeldToTheHeight) {
  NewBoard();
  a = AddNet("A");
  b = AddNet("B");
  const int32_t wide = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTRectangle, 0.08f, 0.05f, 0, 0);
  const int32_t tall = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTRectangle, 0.05f, 0.08f, 0, 0);
  top->pfAddPad(1, 1, wide, nets[a]->ID(), 0, 0, 0, gfGetPadTypeName(1), "", 1, 0);
  top->pfAddPad(1.03f, 1, tall, nets[b]->ID(), 0, 0, 0, gfGetPadTypeName(1), "", 1, 0);
  ASSERT_EQ(top->PadShape(top->FindPad(1, 1)), qsb::qviShapesTypes::qvSTRectangle);
  ASSERT_FLOAT_EQ(top->PadWidth(top->FindPad(1, 1)), 0.08f);
  clsDFTAnalysis& an = Analyse();
  AddTP(*an.MainFixture(), 1, "T1", 1, 1, qsb::qviSides::qvTop, 0.1f, nets[a]->ID(), "", 1);
  an.CountCurrentProbes();
  an.RunSpacingAnalysis(nullptr, nullptr);

  const auto total = DftTick("TotalProbes");
  an.ProbesItemCheck(&total);
  DftGridSource probeSource(an, 0);
  platform::FakeDataGrid probes(std::vector<std::string>(9, "c"));
  probes.SetSource(&probeSource);
  probes.Refresh();
  EXPECT_EQ(Column(probes, 6), std::vector<std::string>{"Pad (.05)"});

  const auto all = DftTick("AllPads");
  an.TestPadsItemCheck(&all);
  DftGridSource padSource(an, 2);
  platform::FakeDataGrid pads(std::vector<std::string>(12, "c"));
  pads.SetSource(&padSource);
  pads.Refresh();
  EXPECT_EQ(Column(pads, 2), (std::vector<std::string>{".05", ".05"}));
  EXPECT_EQ(an.SearchTestPadGrid(".05", 0, true), 1);
  EXPECT_EQ(an.SearchTestPadGrid(".05", 1, true), 2);
  EXPECT_EQ(an.SearchTestPadGrid(".08", 0, false), 0);

  auto allPads = DftTick("AllPads");
  an.PadSpacingItemCheck(&allPads, nullptr);
  DftGridSource spacingSource(an, 1);
  platform::FakeDataGrid spacing(std::vector<std::string>(8, "c"));
  spacing.SetSource(&spacingSource);
  spacing.Refresh();
  const std::string nl = gfGetNewLine();
  EXPECT_EQ(Column(spacing, 1), std::vector<std::string>{".05" + nl + ".05"});
  EXPECT_EQ(Column(spacing, 5), std::vector<std::string>{"Top" + nl});
}

// ---- Report sections ----

TEST_F(DftTicksAndGrids, ReportSectionsInColumnAndTabForm) {
  clsDFTAnalysis& an = Build();
  const auto text = [](const platform::MemoryTextWriter& w) {
    std::string t = w.Text();
    for (size_t at; (at = t.find('\r')) != std::string::npos;) t.erase(at, 1);
    return t;
  };
  platform::ListView probes;
  an.InitProbesListView(probes);
  an.ListProbeCounts(probes);
  probes.SetText("Other", 0, "Probed Fingers, SM And TH Pins");  // a caption past the count's column
  platform::MemoryTextWriter counts;
  an.PrintProbeSepCounts(probes, counts);
  an.PrintProbeCounts(probes, counts);
  const std::string countsText = text(counts);
  EXPECT_EQ(countsText.substr(0, countsText.find("Item", 1)),
            "Item                    Count     %\n-----------------------------------\n"
            "Probe to Probe Spacing  2         66.7\nProbe to Part Spacing   0         0\n"
            "Probing Non-DFT Pads    0         0\n");
  EXPECT_NE(countsText.find("\nProbed Vias             1         33.3\n"), std::string::npos);
  EXPECT_NE(countsText.find("\nProbed Fingers, SM And TH Pins 1  33.3\n"), std::string::npos);
  // A caption of exactly column - 1 characters takes its count straight on at the column.
  probes.SetText("Vias", 0, "Probed Vias Fit Exactly:");
  platform::MemoryTextWriter fit;
  an.PrintProbeCounts(probes, fit);
  EXPECT_NE(text(fit).find("\nProbed Vias Fit Exactly:1         33.3\n"), std::string::npos) << text(fit);
  // The probe summary lines place their counts through the same helper.
  const std::string fits(24, 'F'), reaches(25, 'R');
  const std::tuple<std::string, std::string, size_t, std::string> placed[] = {
      {"Item", "Count", 25, "Item" + std::string(20, ' ') + "Count"},
      {fits, "7", 25, fits + "7"},
      {reaches, "7", 25, reaches + " 7"},
      {"ABC", "", 6, "ABC"},
      {reaches, "", 25, reaches},
      {"", "X", 1, "X"}};
  for (const auto& [line, field, column, result] : placed)
    EXPECT_EQ(clsDFTAnalysis::pfTextAtColumn(line, field, column), result) << line << "|" << field;

  const std::vector<int16_t> spacingCols = {1, 10, 20, 30, 40, 50, 60, 70};
  platform::MemoryTextWriter spacing;
  an.PrintPadSpacing("AllPads", 0, nullptr, "|", spacingCols, "", spacing, true);
  an.PrintPadSpacing("AllPads", 1, nullptr, "|", spacingCols, "Name", spacing, false);
  an.PrintPadSpacing("AllPads", 0, nullptr, "\t", spacingCols, "", spacing, true);
  an.PrintPadSpacing("AllPads", 0, nullptr, "\t", spacingCols, "", spacing, false);
  an.PrintPadSpacing("AllPads", 3, nullptr, "\t", spacingCols, "", spacing, true);
  const std::string bottom3 = bottom->PadName(bottom->FindPad(3, 1)), via = bottom->PadName(bottom->FindPad(3.03f, 1));
  const std::string top1 = top->PadName(top->FindPad(1, 1)), smPin = top->PadName(top->FindPad(1.03f, 1));
  // The pad under the two-pin R2 is a test pad numbered on, not named after the part.
  const std::string underR2 = bottom->PadName(bottom->FindPad(-2, -1));
  ASSERT_EQ(underR2.rfind("TP", 0), 0u) << underR2;
  ASSERT_LT(underR2.size(), 9u);
  EXPECT_EQ(text(spacing),
            "Desc0:                  2\n"
            "Pad To Part Spacing, Bottom Desc0 (1)\n\nName\n----\n" +
                underR2 + std::string(9 - underR2.size(), ' ') +
                ".05       Pad       -2        -1        Bottom              B\n"
            "R2                 Part                                    Under Part\n"
            "Desc0\t2\n"
            "Pad To Pad Spacing, Bottom Desc0 (1)\n\n" +
                bottom3 + "\t.05\tPad\t3\t1\tA\t" + via + "\t.05\tVia\t3.03\t1\tB\tBottom\t0.03\n\n" +
                "Pad To Pad Spacing, Top Desc0 (1)\n\n" + top1 + "\t.05\tPad\t1\t1\tA\t" + smPin +
                "\t.05\tSM Pin\t1.03\t1\tB\tTop\t0.03\n"
                "\t0\n");
  // The blank line only parts the bottom from the top: the top side alone starts with its title.
  an.SetAnalysisSide(1);
  platform::MemoryTextWriter topOnly;
  an.PrintPadSpacing("AllPads", 0, nullptr, "\t", spacingCols, "", topOnly, false);
  EXPECT_EQ(text(topOnly).rfind("Pad To Pad Spacing, Top Desc0 (1)\n\n", 0), 0u) << text(topOnly);
  an.SetAnalysisSide(4);

  platform::MemoryTextWriter parts;
  an.PrintAnalogPartsList("|", 1, {}, "", parts);
  an.PrintAnalogPartsList("\t", 0, {}, "", parts);
  an.PrintPartsList("Nothing", "|", {}, "", parts, true);
  EXPECT_EQ(text(parts),
            "\nAnalog Parts, 2 or 3 Pins Only\nType          Total     No Access Coverage\n"
            "Other         2         1         50%\nTotal         2         1         50%\n"
            "\nAnalog Parts, 2 or 3 Pins Only\nType\tTotal\tNo Access\tCoverage\nOther\t2\t1\t50%\nTotal\t2\t1\t50%\n"
            "\nOther (2)\n\nR1\tTop\t\t2\t1\t50\t1:A(2) 2:C(0)\nR2\tBottom\t\t2\t0\t100\t1:A(2) 2:B(3)\n"
            "Total Parts: 2\nParts Included In Analysis: 2\nAccessible Parts: 1\nNo Access Parts: 1\n\n");

  platform::ListItem item;
  item.key = "NoPadAccessNets";
  item.text = "Nets Without Any Pad Access On Either Side Of The Board";  // past column 45
  platform::MemoryTextWriter nets;
  an.PrintNetsPadAccessList(&item, "|", {}, "", nets, true);
  an.PrintNetsPadAccessList(&item, "\t", {}, "", nets, true);
  an.PrintNetsPadAccessList(&item, "\t", {}, "", nets, false);
  item.text = "No Pad Access";
  an.PrintNetsPadAccessList(&item, "|", {}, "", nets, true);
  EXPECT_EQ(text(nets),
            "Nets Without Any Pad Access On Either Side Of The Board 1 33.3%\n"
            "Nets Without Any Pad Access On Either Side Of The Board\t1\t33.3\n"
            "Nets Without Any Pad Access On Either Side Of The Board (1)\n\nC\t0\t0\tNone\tAny\t0\tR1-2\n" +
                std::string("No Pad Access") + std::string(31, ' ') + "1" + std::string(9, ' ') + "33.3%\n");

  // Probe and critical net lists; without included nets no percentage and no "%".
  platform::MemoryTextWriter probeNets;
  platform::ListItem unprobed;
  unprobed.key = "UnProbedNets";
  unprobed.text = "Unprobed";
  an.CountProbedNets();
  an.PrintNetsProbeAccessList(&unprobed, "\t", {}, "", probeNets, true);
  an.PrintCriticalNetsList(&unprobed, "\t", {}, "", probeNets, true, true);  // no such critical row
  an.IncludedNetsCount = 0;
  an.PrintNetsProbeAccessList(&unprobed, "|", {}, "", probeNets, true);
  EXPECT_EQ(text(probeNets), "Un-Probed Nets\t1\t33.3\n" + std::string("Un-Probed Nets") + std::string(25, ' ') + "1\n");
  an.IncludedNetsCount = 3;

  // Test pads: the bottom block first, from combined row 0, then the top block.
  an.SetAnalysisSide(1);
  platform::MemoryTextWriter pads;
  an.PrintTestPads("ProbedPads", "\t", {}, "", 3, 2, 3, 3, pads, false);
  EXPECT_EQ(text(pads), "");
  an.PrintTestPads("AllPads", "\t", {}, "Net", an.IncludedNetsCount, an.HasPadsTopNetCount, an.HasPadsBottomNetCount,
                   an.HasPadsAnySideNetCount, pads, false);
  const std::string padsText = text(pads);
  EXPECT_EQ(padsText.substr(0, padsText.find("\n\nTop ")),
            "Bottom Desc0 (3)\n\nNet\n---\nA\t" + bottom3 + "\t.05\t\tPad\tOK\t3\t1\tBottom\tAccessible\tNone\t0\n"
            "B\t" + underR2 + "\t.05\t\tPad\t\t-2\t-1\tBottom\tAccessible\tNone\t0\nB\t" + via +
            "\t.05\t\tVia\tOK\t3.03\t1\tBottom\tAccessible\tNone\t0");
  EXPECT_NE(padsText.find("\n\nTop Desc0 (2)\n\nNet\n---\nA\t" + top1), std::string::npos);
}

}  // namespace
}  // namespace qx::test
