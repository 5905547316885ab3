// The bead design object's definition tables: a new design, the built-in variants cell by cell,
// look-ups, the three grids' columns shown and edited, row deletion, the backup copy and the
// bead records made from a definition.
#include <gtest/gtest.h>

#include "app/base/dft_spacing_table.h"
#include "app/base/program_state.h"
#include "app/base/rule_tables.h"
#include "platform/core/error.h"
#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/list_view.h"
#include "tests/app/probes/bead_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

// nominal, min, max, bead width, length (mils), ratio, height (mils)
struct MilRow {
  // Mils stay in double so that the conversion to inches rounds to float just once. The ratio has
  // no unit and is cast as it stands.
  double nominal, minW, maxW, beadW, len, ratio, height;
};

// The single-precision float of the decimal in inches (2.9 mil is 0.0029f, not 2.9f / 1000).
float Inches(double mils) { return static_cast<float>(mils / 1000); }

// Compares floats with EXPECT_EQ, not within a tolerance, so a table cell must hold the very float
// of its decimal. The size check comes first because the loop indexes the table by the expected
// rows. A failed ASSERT here ends this helper, not the test that called it.
void ExpectTraceRows(const BeadDefTable& table, const std::vector<MilRow>& rows, int variant) {
  ASSERT_EQ(table.size(), rows.size()) << variant;
  for (size_t i = 0; i < rows.size(); ++i) {
    const BeadDefRow& r = table[i];
    const MilRow& m = rows[i];
    const std::string where = "variant " + std::to_string(variant) + " row " + std::to_string(i);
    EXPECT_EQ(r.NominalWidth, Inches(m.nominal)) << where;
    EXPECT_EQ(r.MinWidth, Inches(m.minW)) << where;
    EXPECT_EQ(r.MaxWidth, Inches(m.maxW)) << where;
    EXPECT_EQ(r.BeadWidth, Inches(m.beadW)) << where;
    EXPECT_EQ(r.BeadLen, Inches(m.len)) << where;
    EXPECT_EQ(r.AspectRatio, static_cast<float>(m.ratio)) << where;
    EXPECT_EQ(r.FixedHeight, Inches(m.height)) << where;
    // Built-in trace rows leave these three at zero. For SMSize that zero is a rule and not a
    // blank: the grid shows it as "BW + 2 * SM Reg Err".
    EXPECT_EQ(r.SMSize, 0.0f) << where;
    EXPECT_EQ(r.DrillLimit, 0.0f) << where;
    EXPECT_EQ(r.PMSize, 0.0f) << where;
  }
}

TEST_F(BeadDesignTest, ANewDesignAndItsLimits) {
  EXPECT_EQ(edit->MaxBeadsPerNet(), 1);
  EXPECT_EQ(edit->MaxBeadsPerSegment(), 1);
  EXPECT_EQ(edit->PlaceOnNets, 0);
  EXPECT_EQ(edit->CB(), nullptr);
  EXPECT_EQ(edit->Description(), "Hi-Density Interconnect - Max 2 Mil SM Reg Error");
  EXPECT_FLOAT_EQ(gfDFTSpacing(kDftMaskRegistration), 0.002f);
  EXPECT_FLOAT_EQ(edit->SolderMaskAllowance(0), 0.002f);
  EXPECT_FLOAT_EQ(edit->SolderMaskAllowance(1), 0.002f);
  // The first argument picks the layer kind, the second the side. Kind 6 starts at 5 mil and kinds
  // 5 and 0 at 1 mil, while kind 3 holds no thickness: it reads 0, and a store to it is dropped.
  EXPECT_FLOAT_EQ(edit->MaskThickness(6, 1), 0.005f);
  EXPECT_FLOAT_EQ(edit->MaskThickness(6, 2), 0.005f);
  EXPECT_FLOAT_EQ(edit->MaskThickness(5, 4), 0.001f);
  EXPECT_FLOAT_EQ(edit->MaskThickness(0, 2), 0.001f);
  EXPECT_EQ(edit->MaskThickness(3, 1), 0.0f);
  edit->SetMaskThickness(3, 1, 0.5f);
  EXPECT_EQ(edit->MaskThickness(3, 1), 0.0f);
  edit->SetMaskThickness(6, 4, 0.004f);  // 4 is the top
  // The store through side 4 shows up under side 1, and side 2 keeps its 5 mil.
  EXPECT_FLOAT_EQ(edit->MaskThickness(6, 1), 0.004f);
  EXPECT_FLOAT_EQ(edit->MaskThickness(6, 2), 0.005f);
  EXPECT_FLOAT_EQ(edit->PasteMetalRatio, 0.5f);
  EXPECT_FLOAT_EQ(clsBeadEdit::SolderYieldStrength(), 5000.0f);

  // Both limits accept 1 to 999. A value outside that range leaves the old limit in place without
  // raising, so the 1 set at the start survives 0, -1 and 1000.
  for (int32_t bad : {0, -1, 1000}) {
    edit->SetMaxBeadsPerNet(bad);
    edit->SetMaxBeadsPerSegment(bad);
  }
  EXPECT_EQ(edit->MaxBeadsPerNet(), 1);
  EXPECT_EQ(edit->MaxBeadsPerSegment(), 1);
  edit->SetMaxBeadsPerNet(999);
  EXPECT_EQ(edit->MaxBeadsPerNet(), 999);
  edit->TopBeadsCount = 3;
  edit->BottomBeadsCount = 4;
  EXPECT_EQ(edit->BeadsCount(1), 3);
  EXPECT_EQ(edit->BeadsCount(2), 4);
  // Side 3 does not add the two sides up here: with 3 on top and 4 at the bottom it still gives 0.
  // clsBead::BeadCount differs, as its side 0 returns the total.
  EXPECT_EQ(edit->BeadsCount(3), 0);
  EXPECT_EQ(edit->BeadsCount(0), 0);
  // The caption follows the description of the loaded variant, so a caption set by hand does not
  // show.
  edit->SetCaption("Other");
  EXPECT_EQ(edit->Caption(), "Hi-Density Interconnect - Max 2 Mil SM Reg Error");
  EXPECT_FALSE(clsBeadEdit::pfPartIsTP(nullptr));
  for (int32_t rule = 0; rule < 4; ++rule) EXPECT_EQ(edit->MaskSeparationCount(3, rule), 0);

  // The bounds are not the same for reading and storing: reading index 2 raises, storing at -1
  // raises, but storing at 2 returns quietly and changes neither allowance.
  EXPECT_THROW(edit->SolderMaskAllowance(2), platform::Error);
  EXPECT_THROW(edit->SetSolderMaskAllowance(-1, 0.1f), platform::Error);
  edit->SetSolderMaskAllowance(2, 0.1f);  // ignored
  EXPECT_FLOAT_EQ(edit->SolderMaskAllowance(1), 0.002f);
}

TEST_F(BeadDesignTest, BuiltInVariantsCellByCell) {
  // Each row starts at the width where the one before ends, so no trace width between 2.9 and 100
  // mil falls in a gap. The last row has a fixed bead width of 6 mil, which makes it mask-defined,
  // and its ratio is 20 / 6 = 3.33.
  const std::vector<MilRow> v1 = {{3, 2.9, 3.25, 0, 20, 6.67, 6},   {3.5, 3.25, 3.75, 0, 20, 5.71, 6.4},
                                  {4, 3.75, 4.5, 0, 20, 5, 5.7},    {5, 4.5, 5.5, 0, 20, 4, 5.6},
                                  {6, 5.5, 6.5, 0, 20, 3.33, 5.7}, {7, 6.5, 7.5, 0, 20, 2.86, 5},
                                  {8, 7.5, 8.5, 0, 20, 2.5, 5},     {9, 8.5, 9.5, 0, 20, 2.22, 5},
                                  {10, 9.5, 10.5, 0, 20, 2, 5},      {0, 10.5, 100, 6, 20, 3.33, 5}};
  // Not simply a shortened variant 1: it starts at 3.95 mil, the 4 mil row is 5.8 high instead of
  // 5.7, and the 6 mil row has ratio 3.333 instead of 3.33. The exact comparison tells these
  // apart.
  const std::vector<MilRow> v2 = {{4, 3.95, 4.5, 0, 20, 5, 5.8},     {5, 4.5, 5.5, 0, 20, 4, 5.6},
                                  {6, 5.5, 6.5, 0, 20, 3.333, 5.7}, {7, 6.5, 7.5, 0, 20, 2.86, 5},
                                  {8, 7.5, 8.5, 0, 20, 2.5, 5},      {9, 8.5, 9.5, 0, 20, 2.22, 5},
                                  {10, 9.5, 10.5, 0, 20, 2, 5},       {0, 10.5, 100, 6, 20, 3.33, 5}};
  // These rows carry neither length nor height. A bead made from such a row gets its length from
  // width times ratio.
  const std::vector<MilRow> v0 = {{0, 3, 3.5, 0, 0, 5, 0},
                                  {0, 3.5, 4.5, 0, 0, 5, 0},
                                  {0, 4.5, 5.5, 0, 0, 4, 0},
                                  {0, 5.5, 6.5, 0, 0, 3.33, 0},
                                  {0, 6.5, 50, 6, 0, 3, 0}};
  // Checked before this test loads a variant, so it also shows that the design starts out with
  // variant 1.
  ExpectTraceRows(edit->TraceBeadDefs, v1, 1);
  // Moved off 5000 so that the check below can tell a reset from a value that was never touched.
  clsBeadEdit::SetSolderYieldStrength(7000);
  edit->InitBeadsDef(2);
  ExpectTraceRows(edit->TraceBeadDefs, v2, 2);
  EXPECT_EQ(edit->Description(), "Max 3 Mil SM Reg Error");
  EXPECT_EQ(edit->Caption(), "Max 3 Mil SM Reg Error");
  EXPECT_EQ(edit->BeadDesignIndex(), 2);
  EXPECT_FLOAT_EQ(gfDFTSpacing(kDftMaskRegistration), 0.003f);
  EXPECT_FLOAT_EQ(clsBeadEdit::SolderYieldStrength(), 5000.0f);
  // Variant 0 changes the trace table only.
  edit->InitBeadsDef(0);
  ExpectTraceRows(edit->TraceBeadDefs, v0, 0);
  EXPECT_EQ(edit->Description(), "Max 3 Mil SM Reg Error");
  EXPECT_FLOAT_EQ(gfDFTSpacing(kDftMaskRegistration), 0.003f);
  // Loading variant 1 again must bring the registration error back to 2 mil, since the spacing
  // table is shared and variant 2 raised it to 3.
  edit->InitBeadsDef(1);
  EXPECT_EQ(edit->BeadDesignIndex(), 1);
  EXPECT_FLOAT_EQ(gfDFTSpacing(kDftMaskRegistration), 0.002f);

  BeadDefRow via;
  via.MinWidth = 0.011f;
  via.MaxWidth = 0.013f;
  via.SMSize = 0.012f;
  via.DrillLimit = 0.005f;
  via.PMSize = 0.017f;
  // Three blank rows go in first, so a size of 1 afterwards proves that index 5 replaces the via
  // table and does not append to it.
  edit->ViaBeadDefs.assign(3, BeadDefRow{});
  edit->InitBeadsDef(5);
  ASSERT_EQ(edit->ViaBeadDefs.size(), 1u);
  EXPECT_EQ(edit->ViaBeadDefs[0], via);
  // The pad row equals the via row except for the drill limit, so the same expected record serves
  // for both.
  via.DrillLimit = 0;
  edit->InitBeadsDef(6);
  ASSERT_EQ(edit->PadBeadDefs.size(), 1u);
  EXPECT_EQ(edit->PadBeadDefs[0], via);

  // Another index only sets the strength back.
  const BeadDefTable traceBefore = edit->TraceBeadDefs;
  clsBeadEdit::SetSolderYieldStrength(7000);
  edit->InitBeadsDef(3);
  EXPECT_FLOAT_EQ(clsBeadEdit::SolderYieldStrength(), 5000.0f);
  EXPECT_EQ(edit->TraceBeadDefs, traceBefore);
  EXPECT_EQ(edit->PadBeadDefs.size(), 1u);

  // Look-ups: the first row whose range holds the value, its upper end excluded.
  edit->InitBeadsDef(1);
  // 5.5 mil is the upper end of row 3 and the lower end of row 4. As the upper end is excluded,
  // row 4 takes it; 3.25 mil goes to row 1 in the same way.
  EXPECT_EQ(edit->FindTraceBeadDef(0.0055f), 4);
  EXPECT_EQ(edit->FindTraceBeadDef(0.00325f), 1);
  // 0.1 inch is the excluded upper end of the last row, and 2.8 mil lies below the first row's
  // 2.9, so both give -1.
  EXPECT_EQ(edit->FindTraceBeadDef(0.1f), -1);
  EXPECT_EQ(edit->FindTraceBeadDef(0.0028f), -1);
  // A trace exactly at a row's lower edge, as a file gives it, is in that row.
  EXPECT_EQ(edit->FindTraceBeadDef(0.0029f), 0);
  edit->InitBeadsDef(2);
  EXPECT_EQ(edit->FindTraceBeadDef(0.00395f), 0);
  edit->InitBeadsDef(1);
  EXPECT_EQ(edit->FindViaBeadDef(0.012f), 0);
  // The via and pad look-ups follow the same rule: in a range of 11 to 13 mil, 12 is found and 13
  // is not.
  EXPECT_EQ(edit->FindPadBeadDef(0.013f), -1);
}

TEST_F(BeadDesignTest, SpringForceText) {
  edit->TraceBeadDefs.assign(2, BeadDefRow{});
  edit->TraceBeadDefs[0].BeadWidth = 0.005f;
  edit->TraceBeadDefs[0].AspectRatio = 3;
  edit->TraceBeadDefs[1].MinWidth = 0.005f;  // trace-defined: the range's smallest width
  edit->TraceBeadDefs[1].AspectRatio = 3;
  // The figure fits an elliptical bead of 5 by 15 mil: pi / 4 x 0.005 x 0.015 x 5000 psi = 0.295
  // lb, times 16 = 4.7 oz. Doubling the strength below doubles it to 9.4 oz.
  EXPECT_EQ(edit->MaxSpringDesc(0), "4.7 oz");
  EXPECT_EQ(edit->MaxSpringDesc(1), "4.7 oz");
  clsBeadEdit::SetSolderYieldStrength(10000);
  EXPECT_EQ(edit->MaxSpringDesc(0), "9.4 oz");
  EXPECT_THROW(edit->MaxSpringDesc(2), std::exception);
}

// A trace bead pad from its row: a fixed bead width gives a mask-defined "MSKB" pad of that width,
// a row without one a "METB" pad as wide as the trace; turned along the segment, named BD and the
// next number. The corner distance follows the "Bead From Corner" rule (70 %).
TEST_F(BeadDesignTest, TraceBeadPadsAndTheirCornerDistance) {
  qsb::ResetLibraryState();
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B");
  auto layer = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  // Three ways to size a bead: row 0 has a fixed width and a ratio, row 1 a stored length next to
  // a ratio, row 2 a ratio alone.
  edit->TraceBeadDefs.assign(3, BeadDefRow{});
  edit->TraceBeadDefs[0].BeadWidth = 0.005f;
  edit->TraceBeadDefs[0].AspectRatio = 3;
  edit->TraceBeadDefs[1].BeadLen = 0.02f;
  edit->TraceBeadDefs[1].AspectRatio = 5;
  edit->TraceBeadDefs[2].MaxWidth = 0.01f;
  edit->TraceBeadDefs[2].AspectRatio = 3;
  // The counter holds the last number used, so the first pad becomes BD14.
  edit->LastBeadNumber = 13;
  // Row 0 gives 5 x 3 = 15 mil by 5, whatever the trace width. Row 1 keeps its stored length of
  // 20, although 6 x 5 would make 30. Row 2 has no length, so a 4 mil trace gives 4 x 3 = 12.
  // Angles go in as radians and the layer reports degrees: 0.5235988 becomes 30.
  const struct {
    int32_t row;
    float width, angle;
    float padWidth, padHeight, rotation;
    const char* type;
    const char* name;
  } cases[] = {
      {0, 0.008f, 0.0f, 0.015f, 0.005f, 0, "Bead, MSKB80", "BD14"},
      // Straight up: the layer keeps a quarter-turned oblong upright, 0.006 wide and 0.02 high.
      {1, 0.006f, 1.5707963f, 0.006f, 0.02f, 0, "Bead, METB", "BD15"},
      {2, 0.004f, 0.5235988f, 0.012f, 0.004f, 30, "Bead, METB", "BD16"},
  };
  float x = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t pad = edit->AddTraceBeadPad(c.row, *layer, x, 2, c.width, c.angle, 0);
    ASSERT_GT(pad, 0);
    EXPECT_EQ(layer->PadName(pad), c.name);
    EXPECT_EQ(layer->PadType(pad), c.type);
    EXPECT_NEAR(layer->PadWidth(pad), c.padWidth, 1e-6);
    EXPECT_NEAR(layer->PadHeight(pad), c.padHeight, 1e-6);
    EXPECT_NEAR(layer->PadRotation(pad), c.rotation, 1e-4);
    EXPECT_FLOAT_EQ(layer->PadX(pad), x);
    // The next pad goes an inch further along, clear of the one just placed.
    x += 1;
  }
  // Row -1 stands for a failed look-up. It must return 0, add no pad and use up no number, hence
  // the checks on the pad count and on the last number, still 16.
  const int32_t before = layer->PadsCount();
  EXPECT_EQ(edit->AddTraceBeadPad(-1, *layer, 9, 9, 0.008f, 0, 0), 0);
  EXPECT_EQ(layer->PadsCount(), before);
  EXPECT_EQ(edit->LastBeadNumber, 16);

  EXPECT_EQ(edit->pfTraceBeadWidth(-1, 0.008f), 0);
  EXPECT_EQ(edit->pfTraceBeadLength(-1, 0.008f), 0);
  // One past the last row is treated differently by the two calls: the width gives 0, the length
  // raises. Row -1 gives 0 in both.
  EXPECT_EQ(edit->pfTraceBeadWidth(3, 0.008f), 0);
  EXPECT_THROW(edit->pfTraceBeadLength(3, 0.008f), std::exception);
  EXPECT_FLOAT_EQ(edit->pfTraceBeadLength(0, 0.008f), 0.015f);
  // The bead size a row gives on a trace: a fixed width, or the trace's.
  EXPECT_FLOAT_EQ(edit->BeadWidthFor(0, 0.008f), 0.005f);
  EXPECT_FLOAT_EQ(edit->BeadLengthFor(0, 0.008f), 0.015f);
  EXPECT_FLOAT_EQ(edit->BeadWidthFor(2, 0.004f), 0.004f);
  EXPECT_FLOAT_EQ(edit->BeadLengthFor(2, 0.004f), 0.012f);
  // A trace-defined row is measured at its widest trace, which gives the longest bead: 10 mil x 3
  // = 30, and 70 % of that is 21 mil. Row 0 uses its fixed width: 5 x 3 = 15, and 70 % is 10.5.
  EXPECT_NEAR(edit->BeadCornerDistance(2), 0.021, 1e-7);
  EXPECT_NEAR(edit->BeadCornerDistance(0), 0.0105, 1e-7);
  EXPECT_EQ(edit->BeadCornerDistance(-1), 0);
  // The percentage is read from the spacing table at each call, so the same row now gives 30 x 50
  // % = 15 mil.
  gsSetDFTSpacing(kDftBeadFromCorner, 50);
  EXPECT_NEAR(edit->BeadCornerDistance(2), 0.015, 1e-7);
  EXPECT_THROW(edit->BeadCornerDistance(3), std::exception);
}

// The least spacing a bead keeps from a pad by the pad's type text, what counts as a bead pad,
// and the rules list's rows with their values and colours.
TEST_F(BeadDesignTest, BeadRulesOfAPosition) {
  // Tips of 0.03 (bead) and 0.05 (leg), registration error 0.004, test pad to test pad 0.05.
  gsSetDFTSpacing(0, 0.03f);
  gsSetDFTSpacing(1, 0.05f);
  gsSetDFTSpacing(4, 0.004f);
  gsSetDFTSpacing(6, 0.05f);
  // Half the tip diameter plus the registration error: 0.03 / 2 + 0.004 = 0.019 for the bead tip
  // and 0.05 / 2 + 0.004 = 0.029 for the leg tip.
  EXPECT_FLOAT_EQ(clsBeadEdit::BeadTipClearance(), 0.019f);
  EXPECT_FLOAT_EQ(clsBeadEdit::LegTipClearance(), 0.029f);
  // Bead and pad types take the test pad spacing of 0.05, "Via" and "SM Pin" the bead tip
  // clearance with an explanation. "Nothing" gets the same leg tip clearance as "TH Leg".
  const struct {
    const char* type;
    float spacing;
    const char* explain;
  } pads[] = {
      {"Pad", 0.05f, ""},    {"Bead Via", 0.05f, ""},  {"Bead", 0.05f, ""},
      {"TH Leg", 0.029f, ""}, {"Nothing", 0.029f, ""}, {"Via", 0.019f, "Probe Tip Radius + Fixture Registration Error"},
      {"SM Pin", 0.019f, "Probe Tip Radius + Fixture Registration Error"},
  };
  for (const auto& p : pads) {
    std::string explain;
    EXPECT_FLOAT_EQ(clsBeadEdit::pfGetMinPadSpacing(p.type, 1, 2, 0.02f, explain), p.spacing) << p.type;
    EXPECT_EQ(explain, p.explain) << p.type;
  }
  // The numeric code decides and the text does not: "Bead" with code 1 or 11 is no bead pad, while
  // an empty text with code 8 or 9 is one.
  EXPECT_FALSE(clsBeadEdit::pfIsBeadPad("Bead", 1));
  EXPECT_TRUE(clsBeadEdit::pfIsBeadPad("", 9));
  EXPECT_TRUE(clsBeadEdit::pfIsBeadPad("", 8));
  EXPECT_FALSE(clsBeadEdit::pfIsBeadPad("Bead", 11));

  platform::ListView rules;
  rules.SetWidth(200);
  clsBeadEdit::InitBeadRulesListView(rules);
  ASSERT_EQ(rules.Columns().size(), 2u);
  EXPECT_EQ(rules.Columns()[0].width, 128);
  ASSERT_EQ(rules.Count(), 4u);
  EXPECT_EQ(rules.At(2).text, "Spacing From Pad");
  // Three values for four rows. The row without a value shows an empty cell but still receives its
  // colour.
  clsBeadEdit::UpdateBeadRulesListView(rules, {"1.5", "2", "> 0.25"}, {0, 0, 0xFF0000, 255});
  EXPECT_EQ(rules.Find("PadSep")->Column(1), "> 0.25");
  EXPECT_EQ(rules.Find("PadSep")->color, 0xFF0000);
  EXPECT_EQ(rules.Find("PartSep")->Column(1), "");
  EXPECT_EQ(rules.Find("PartSep")->color, 255);
}

// A bead at the origin against the pads near it: beads by centre distance (entry 14), TH legs and
// pads the rules do not call probeable by edge distance (leg and bead tip clearances).
TEST_F(BeadDesignTest, PadClearanceOfABeadPosition) {
  qsb::ResetLibraryState();
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B");
  gsSetDFTSpacing(0, 0.03f);
  gsSetDFTSpacing(1, 0.05f);
  gsSetDFTSpacing(4, 0.004f);
  gsSetDFTSpacing(14, 0.039f);
  struct PadAt {
    int type;
    float x, diameter;
  };
  // Bead pads (type 8) compare centre distance with 0.039. The others compare edge distance, which
  // is the centre distance less the 0.005 radius: a via at 0.025 leaves 0.020 and passes the 0.019
  // limit, at 0.022 it leaves 0.017 and fails. A leg needs 0.029, so 0.035 passes and 0.025 fails.
  const struct {
    const char* what;
    std::vector<PadAt> pads;
    bool ok;
    float separation;
    int nearest;  // position in `pads`
  } cases[] = {
      {"bead too near", {{8, 0.03f, 0.01f}}, false, 0.03f, 0},
      {"bead far enough", {{8, 0.04f, 0.01f}}, true, 0.04f, 0},
      {"via edge clear", {{2, 0.025f, 0.01f}}, true, 0.02f, 0},
      {"via edge too near", {{2, 0.022f, 0.01f}}, false, 0.017f, 0},
      {"leg edge clear", {{3, 0.04f, 0.01f}}, true, 0.035f, 0},
      {"leg edge too near", {{3, 0.03f, 0.01f}}, false, 0.025f, 0},
      {"nearest of two", {{8, 0.06f, 0.01f}, {2, 0.03f, 0.01f}}, true, 0.025f, 1},
  };
  int layerNumber = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a layer of its own, so pads of earlier cases cannot become the nearest one.
    auto layer = board->Layers()->Add("L" + std::to_string(++layerNumber), qsb::qviLayerTypes::qvLTTrace, "Top");
    std::vector<int32_t> pads;
    for (const auto& p : c.pads) {
      const int32_t i = layer->AddPad1(qsb::qviShapesTypes::qvSTCircle, p.x, 0, p.diameter, p.diameter, 0, 0, 0,
                                       qsb::qviAccessType::qvATPreferred, "");
      layer->SetQVPadType(i, static_cast<qsb::qviPadType>(p.type));
    }
    // The indices are looked up by position after the last pad is in, so they match the finished
    // layer and keep the order of the case's own list, which `nearest` counts in.
    for (const auto& p : c.pads) pads.push_back(layer->FindPad(p.x, 0));
    // Starting values that no case expects as its separation or pad index, so an output the call
    // leaves unset is noticed.
    float separation = -1;
    int32_t nearest = 0;
    EXPECT_EQ(clsBeadEdit::pfPadClearanceOK(0, 0, *layer, separation, nearest, pads,
                                            static_cast<int32_t>(pads.size())),
              c.ok);
    EXPECT_NEAR(separation, c.separation, 1e-5);
    EXPECT_EQ(nearest, pads[static_cast<size_t>(c.nearest)]);
  }
  // The legend: a thin vertical line at X = 0.05. A bead 0.02 long (0.003 registration error)
  // along X reaches it from 0.04, not from the origin; turned upright at 0.04 it does not.
  auto legend = board->Layers()->Add("Legend", qsb::qviLayerTypes::qvLTTrace, "Top");
  legend->AddTrace(0.05f, -1, 0.05f, 1, 0.001f, 0);
  // Lying along X, the bead reaches half its length, 0.01: from 0.04 that meets the line at 0.05.
  // Upright it reaches half its width, 0.003. From 0.04 even the full registration error on top
  // ends at 0.046, short of the line, while from 0.0465 the bare copper already comes to 0.0495,
  // the line's near edge.
  const struct {
    float x, angle;
    bool hits;
  } marks[] = {{0, 0, false}, {0.04f, 0, true}, {0.04f, 1.5707963f, false}, {0.0465f, 1.5707963f, true}};
  for (const auto& m : marks)
    EXPECT_EQ(clsBeadEdit::pfBeadHitsLegend(legend.get(), m.x, 0, m.angle, 0.02f, 0.006f, 0.003f), m.hits)
        << m.x << " " << m.angle;
  // Placed right on the line's X, yet without a legend layer there is nothing to hit.
  EXPECT_FALSE(clsBeadEdit::pfBeadHitsLegend(nullptr, 0.05f, 0, 0, 0.02f, 0.006f, 0.003f));

  // A via site: on a pin only of a one-pin part.
  auto top = board->Layers()->Add("TopTrace", qsb::qviLayerTypes::qvLTTrace, "Top");
  top->SetSurface(qsb::qviSides::qvTop);
  gsSetDFTSpacing(13, 0.01f);
  auto tp1 = board->Parts()->Add("TP1", qsb::qviSides::qvTop, 8.0f, 8.0f, 0.0f, 0.0f);
  tp1->PinAdd1("1", 8.0f, 8.0f, qsb::qviSides::qvTop, 0, {}, {});
  auto r1 = board->Parts()->Add("R1", qsb::qviSides::qvTop, 9.0f, 8.0f, 0.0f, 0.0f);
  r1->PinAdd1("1", 9.0f, 8.0f, qsb::qviSides::qvTop, 0, {}, {});
  r1->PinAdd1("2", 9.2f, 8.0f, qsb::qviSides::qvTop, 0, {}, {});
  // In turn: a spot away from the pins, the single pin of TP1, and pin 1 of the two-pin R1.
  EXPECT_TRUE(clsBeadEdit::pfViaBeadSiteOK(*top, 2.0f, 2.0f));
  EXPECT_TRUE(clsBeadEdit::pfViaBeadSiteOK(*top, 8.0f, 8.0f));
  EXPECT_FALSE(clsBeadEdit::pfViaBeadSiteOK(*top, 9.0f, 8.0f));

  float separation = -1;
  int32_t nearest = 0;
  auto empty = board->Layers()->Add("Empty", qsb::qviLayerTypes::qvLTTrace, "Top");
  EXPECT_TRUE(clsBeadEdit::pfPadClearanceOK(0, 0, *empty, separation, nearest, {}, 0));
  // With no pad to measure, the separation comes back as 0.1 and not as the -1 passed in, so
  // callers cannot take 0.1 for a measured distance.
  EXPECT_FLOAT_EQ(separation, 0.1f);
}

// Every column of the three grids, shown and then edited, in inches and in millimetres.
TEST_F(BeadDesignTest, GridColumnsShownAndEdited) {
  edit->InitBeadsDef(1);
  // Returns the index of the new row, which is 10 after the ten rows of variant 1.
  const int32_t fresh = edit->AddBeadDef(0);
  EXPECT_EQ(fresh, 10);
  // Zeros are shown by meaning, column by column: bead width 0 reads "Trace", height 0 reads
  // "Calc" and mask size 0 reads as the rule of two registration errors.
  const char* freshRow[] = {"0", "0", "Trace", "0", "0", "Calc", "BW + 2 * SM Reg Err"};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(edit->BeadDefCellText(0, fresh, c), freshRow[c]) << c;
  EXPECT_EQ(edit->BeadDefCellText(0, fresh, 8), "0 oz");
  // Row 0 of variant 1.
  const char* row0[] = {"0.0029", "0.00325", "Trace", "0.02", "6.67", "0.006", "BW + 2 * SM Reg Err"};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(edit->BeadDefCellText(0, 0, c), row0[c]) << c;
  EXPECT_EQ(edit->BeadDefCellText(0, 9, 2), "0.006");
  EXPECT_EQ(edit->BeadDefCellText(0, 9, 6), "0.006");  // mask-defined: the bead width

  // The edits run in this order on one table, so later ones see earlier results: row 2 gets a
  // fixed width and then goes back to "Trace". Length and ratio are tied: a new length resets the
  // ratio from the nominal width, and a new ratio resets the length from the bead width or, on a
  // trace-defined row, clears it. A null `other` means no second member is checked.
  struct Edit {
    int32_t row, col;
    const char* text;
    float BeadDefRow::*member;
    float expected;
    float BeadDefRow::*other;
    float otherExpected;
  } edits[] = {
      {0, 0, "0.0031", &BeadDefRow::MinWidth, 0.0031f, nullptr, 0},
      {0, 1, "0.0034", &BeadDefRow::MaxWidth, 0.0034f, nullptr, 0},
      {0, 3, "0.024", &BeadDefRow::BeadLen, 0.024f, &BeadDefRow::AspectRatio, 8},  // 24 / 3 mil nominal
      {9, 4, "4", &BeadDefRow::AspectRatio, 4, &BeadDefRow::BeadLen, 0.024f},       // 4 x 6 mil
      {1, 4, "4", &BeadDefRow::AspectRatio, 4, &BeadDefRow::BeadLen, 0},            // trace-defined
      {10, 3, "0.03", &BeadDefRow::BeadLen, 0.03f, &BeadDefRow::AspectRatio, 0},    // no nominal: ratio kept
      {2, 2, "0.005", &BeadDefRow::BeadWidth, 0.005f, nullptr, 0},
      {2, 2, "Trace", &BeadDefRow::BeadWidth, 0, nullptr, 0},
      {3, 5, "0.0062", &BeadDefRow::FixedHeight, 0.0062f, nullptr, 0},
      {3, 6, "-1", &BeadDefRow::SMSize, -1, nullptr, 0},
      {3, 6, "0.012", &BeadDefRow::SMSize, 0.012f, nullptr, 0},
      {4, 6, "0", &BeadDefRow::SMSize, 0, nullptr, 0},
  };
  for (const Edit& e : edits) {
    // Lowered before each edit, so that every column in the list has to raise it by itself.
    clsBeadEdit::BeadDefsChanged() = false;
    edit->BeadsDef_AfterColUpdate(0, e.col, e.row, e.text);
    EXPECT_TRUE(clsBeadEdit::BeadDefsChanged());
    const BeadDefRow& r = edit->TraceBeadDefs[static_cast<size_t>(e.row)];
    EXPECT_FLOAT_EQ(r.*e.member, e.expected) << e.row << "/" << e.col << " " << e.text;
    if (e.other) {
      EXPECT_FLOAT_EQ(r.*e.other, e.otherExpected) << e.row << "/" << e.col;
    }
  }
  // The stored length is 0 after the ratio edit, so the cell shows a length worked out on the
  // spot.
  EXPECT_EQ(edit->BeadDefCellText(0, 1, 3), "0.014");  // nominal 3.5 mil x 4
  EXPECT_EQ(edit->BeadDefCellText(0, 3, 5), "0.0062");
  EXPECT_EQ(edit->BeadDefCellText(0, 3, 6), "0.012");
  edit->TraceBeadDefs[3].SMSize = -1;
  EXPECT_EQ(edit->BeadDefCellText(0, 3, 6), "BW + SM Reg Err");
  // -2 is neither a width nor a known rule code, so the cell stays empty.
  edit->TraceBeadDefs[3].SMSize = -2;
  EXPECT_EQ(edit->BeadDefCellText(0, 3, 6), "");
  // Columns that store nothing still mark the change; a row outside the table raises.
  clsBeadEdit::BeadDefsChanged() = false;
  const BeadDefTable before = edit->TraceBeadDefs;
  edit->BeadsDef_AfterColUpdate(0, 7, 0, "1");
  edit->BeadsDef_AfterColUpdate(5, 0, 0, "1");
  EXPECT_TRUE(clsBeadEdit::BeadDefsChanged());
  EXPECT_EQ(edit->TraceBeadDefs, before);
  // The table holds rows 0 to 10 after the added one, so 11 is the first index outside.
  EXPECT_THROW(edit->BeadsDef_AfterColUpdate(0, 0, 11, "1"), platform::Error);

  // Via and pad grids: each column its member.
  float BeadDefRow::*viaCols[] = {&BeadDefRow::MinWidth, &BeadDefRow::MaxWidth, &BeadDefRow::DrillLimit,
                                  &BeadDefRow::SMSize, &BeadDefRow::PMSize};
  // The pad grid has no drill column, so from column 2 on the same number means a different member
  // than in the via grid.
  float BeadDefRow::*padCols[] = {&BeadDefRow::MinWidth, &BeadDefRow::MaxWidth, &BeadDefRow::SMSize,
                                  &BeadDefRow::PMSize};
  for (int c = 0; c < 5; ++c) {
    // std::to_string writes six decimals, "0.021000"; the first five characters are the form in
    // which the grid shows the value again.
    const std::string text = std::to_string(0.021 + c * 0.001).substr(0, 5);
    edit->BeadsDef_AfterColUpdate(1, c, 0, text);
    EXPECT_FLOAT_EQ(edit->ViaBeadDefs[0].*viaCols[c], std::stof(text)) << c;
    EXPECT_EQ(edit->BeadDefCellText(1, 0, c), text) << c;
  }
  for (int c = 0; c < 4; ++c) {
    const std::string text = std::to_string(0.031 + c * 0.001).substr(0, 5);
    edit->BeadsDef_AfterColUpdate(2, c, 0, text);
    EXPECT_FLOAT_EQ(edit->PadBeadDefs[0].*padCols[c], std::stof(text)) << c;
    EXPECT_EQ(edit->BeadDefCellText(2, 0, c), text) << c;
  }

  // Millimetres: lengths shown and typed in mm, the ratio stays a plain number.
  Program().tables.gDisplayUnits = 3;
  // Reloading drops the edits made above, so the millimetre checks start from known rows: 0.02
  // inch x 25.4 = 0.508.
  edit->InitBeadsDef(1);
  EXPECT_EQ(edit->BeadDefCellText(0, 0, 4), "6.67");
  EXPECT_EQ(edit->BeadDefCellText(0, 0, 3), "0.508");
  // A decimal comma is accepted: 0.0762 mm / 25.4 = 0.003 inch.
  edit->BeadsDef_AfterColUpdate(0, 0, 0, "0,0762");
  EXPECT_NEAR(edit->TraceBeadDefs[0].MinWidth, 0.003f, 1e-7f);
  edit->BeadsDef_AfterColUpdate(0, 4, 9, "5");
  EXPECT_FLOAT_EQ(edit->TraceBeadDefs[9].AspectRatio, 5);
  // The mask width rule codes stay codes in millimetres (-1 mm would be a negative width);
  // a width typed there is a length in millimetres.
  const struct {
    const char* text;
    float stored;
    const char* shown;
  } maskWidths[] = {{"-1", -1, "BW + SM Reg Err"}, {"0", 0, "BW + 2 * SM Reg Err"}, {"0.3048", 0.012f, "0.3048"}};
  for (const auto& m : maskWidths) {
    edit->BeadsDef_AfterColUpdate(0, 6, 3, m.text);
    EXPECT_NEAR(edit->TraceBeadDefs[3].SMSize, m.stored, 1e-7f) << m.text;
    EXPECT_EQ(edit->BeadDefCellText(0, 3, 6), m.shown) << m.text;
  }
}

TEST_F(BeadDesignTest, GridRowsAreServedByRowNumber) {
  edit->InitBeadsDef(1);
  platform::GridRowBuffer buffer(4, 9);
  // An empty bookmark reading forward starts at row 0, and the four-row buffer sets how many rows
  // are served.
  edit->BeadDef_UnboundReadData(buffer, "", false);
  ASSERT_EQ(buffer.RowsFilled(), 4);
  EXPECT_EQ(buffer.Bookmark(3), "3");
  EXPECT_EQ(buffer.Value(0, 0).text, "0.0029");
  EXPECT_EQ(buffer.Value(0, 8).text, edit->MaxSpringDesc(0));
  // The bookmarked row itself is not served again: after row 7 come 8 and 9, and the table ends
  // there with half the buffer used.
  edit->BeadDef_UnboundReadData(buffer, "7", false);
  ASSERT_EQ(buffer.RowsFilled(), 2);
  EXPECT_EQ(buffer.Bookmark(1), "9");
  // Backwards the rows come in falling order, so 1 is followed by 0.
  edit->BeadDef_UnboundReadData(buffer, "2", true);
  ASSERT_EQ(buffer.RowsFilled(), 2);
  EXPECT_EQ(buffer.Bookmark(0), "1");
  EXPECT_EQ(buffer.Bookmark(1), "0");
  // An empty bookmark read backwards starts from the last row, 9.
  edit->BeadDef_UnboundReadData(buffer, "", true);
  EXPECT_EQ(buffer.Bookmark(0), "9");
  platform::GridRowBuffer via(3, 5);
  edit->ViaBeadDef_UnboundReadData(via, "", false);
  ASSERT_EQ(via.RowsFilled(), 1);
  EXPECT_EQ(via.Value(0, 2).text, "0.005");
  platform::GridRowBuffer pad(3, 4);
  // The pad table has one row, so nothing follows row 0.
  edit->PadBeadDef_UnboundReadData(pad, "0", false);
  EXPECT_EQ(pad.RowsFilled(), 0);
}

TEST_F(BeadDesignTest, DeletingRowsAndTheBackupCopy) {
  auto rowsOf = [](const BeadDefTable& t) {
    std::vector<float> m;
    for (const auto& r : t) m.push_back(r.MinWidth);
    return m;
  };
  edit->ViaBeadDefs.assign(5, BeadDefRow{});
  // Each row carries its own number as its minimum width, which lets rowsOf tell the rows that are
  // left.
  for (size_t i = 0; i < 5; ++i) edit->ViaBeadDefs[i].MinWidth = static_cast<float>(i);
  // The copy is taken while the via table has five rows; the restore at the end of the test must
  // come back to this state.
  edit->CopyBeadDefs();
  const BeadDefTable trace = edit->TraceBeadDefs;
  // The answer is queued before the call, because the question is asked within it.
  messages->QueueAnswer(MsgBoxResult::Yes);
  edit->DeleteSelectedBeadDefRows({"0", "2"}, 1);
  // The selected numbers refer to the table as it was before the call. Removing row 0 and then
  // whatever had moved to index 2 would take out 3 and leave 1, 2, 4.
  EXPECT_EQ(rowsOf(edit->ViaBeadDefs), (std::vector<float>{1, 3, 4}));
  EXPECT_EQ(messages->Last().text, "About to delete 2 bead definition rows! Continue?");
  EXPECT_EQ(edit->TraceBeadDefs, trace);
  messages->QueueAnswer(MsgBoxResult::No);
  edit->DeleteSelectedBeadDefRows({"0"}, 1);
  EXPECT_EQ(edit->ViaBeadDefs.size(), 3u);
  messages->QueueAnswer(MsgBoxResult::No);
  edit->DeleteBeadDef(1, 1);
  // The message counts rows from 1, so index 1 is "row 2".
  EXPECT_EQ(messages->Last().text, "Delete bead definition row 2?");
  EXPECT_EQ(edit->ViaBeadDefs.size(), 3u);
  messages->QueueAnswer(MsgBoxResult::Yes);
  edit->DeleteBeadDef(1, 1);
  EXPECT_EQ(rowsOf(edit->ViaBeadDefs), (std::vector<float>{1, 4}));
  messages->QueueAnswer(MsgBoxResult::Yes);
  // Selecting all rows does not empty the table: one blank row remains, so the grid keeps a row to
  // edit.
  edit->DeleteSelectedBeadDefRows({"0", "1"}, 1);
  ASSERT_EQ(edit->ViaBeadDefs.size(), 1u);
  EXPECT_EQ(edit->ViaBeadDefs[0], BeadDefRow{});
  // A one-row table asks nothing and keeps its row.
  const size_t shown = messages->Shown().size();
  edit->DeleteSelectedBeadDefRows({"0"}, 1);
  edit->DeleteBeadDef(0, 1);
  EXPECT_EQ(messages->Shown().size(), shown);
  EXPECT_EQ(edit->ViaBeadDefs.size(), 1u);

  clsBeadEdit::BeadDefsChanged() = true;
  // Replaces the trace table, so the restore has a real difference to undo. It must also bring
  // back the five via rows and lower the changed flag.
  edit->InitBeadsDef(2);
  edit->RestoreBeadDefs();
  EXPECT_FALSE(clsBeadEdit::BeadDefsChanged());
  EXPECT_EQ(edit->TraceBeadDefs, trace);
  EXPECT_EQ(edit->ViaBeadDefs.size(), 5u);
}

TEST_F(BeadDesignTest, MakeBeadPerType) {
  edit->InitBeadsDef(1);
  // Trace-defined on a 4 mil trace: mask = width + 2 x allowance; a given mask width is in use.
  auto t = edit->MakeBead(1, 0.004f, 0.02f, 0.005f, 0.001f, 0.004f, 0, 0, 0, 0.0057f);
  // Index 1 holds what the definition asks for, index 0 what is in use. With no mask width or
  // paste side passed for use, index 0 takes over the definition's: 4 + 2 x 2 = 8 mil.
  EXPECT_FLOAT_EQ(t->SMWidth(1), 0.008f);
  EXPECT_FLOAT_EQ(t->SMWidth(0), 0.008f);
  EXPECT_FLOAT_EQ(t->SMLength(0), 0.02f);
  EXPECT_FLOAT_EQ(t->BeadHeight(1), 0.0057f);
  EXPECT_GT(t->PMSide(1), 0.0f);
  EXPECT_FLOAT_EQ(t->PMSide(0), t->PMSide(1));
  // Row 2 covers 3.75 to 4.5 mil and so serves the 4 mil trace. Code -1 adds a single allowance: 4
  // + 2 = 6.
  edit->TraceBeadDefs[2].SMSize = -1;
  t = edit->MakeBead(1, 0.004f, 0.02f, 0.005f, 0.001f, 0.004f, 0, 0.015f, 0.01f, 0);
  EXPECT_FLOAT_EQ(t->SMWidth(1), 0.006f);
  EXPECT_FLOAT_EQ(t->SMWidth(0), 0.01f);
  EXPECT_FLOAT_EQ(t->PMSide(0), 0.015f);
  // A height of 0 asks for no aperture, so the definition's side stays 0 while the 15 mil passed
  // in is kept as the side in use.
  EXPECT_EQ(t->PMSide(1), 0.0f);
  // A positive mask size is a width in itself and no allowance is added.
  edit->TraceBeadDefs[2].SMSize = 0.009f;
  EXPECT_FLOAT_EQ(edit->MakeBead(1, 0.004f, 0.02f, 0.005f, 0.001f, 0.004f, 0, 0, 0, 0)->SMWidth(1), 0.009f);
  // No row: the rule of two allowances.
  EXPECT_FLOAT_EQ(edit->MakeBead(1, 0.004f, 0.02f, 0.005f, 0.001f, 0.5f, 0, 0, 0, 0)->SMWidth(1), 0.008f);
  // Mask-defined: its own size both ways, the mask width argument unused.
  auto m = edit->MakeBead(2, 0.006f, 0.02f, 0.005f, 0.001f, 0, 0, 0, 0.5f, 0);
  EXPECT_FLOAT_EQ(m->SMWidth(0), 0.006f);
  EXPECT_FLOAT_EQ(m->SMLength(1), 0.02f);
  // Via: the row's mask and paste sizes for what it asks; in use only the mask width given.
  auto v = edit->MakeBead(3, 0.012f, 0.012f, 0.005f, 0.001f, 0.012f, 0, 0, 0.013f, 0);
  EXPECT_FLOAT_EQ(v->SMWidth(1), 0.012f);
  EXPECT_FLOAT_EQ(v->SMLength(1), 0.012f);
  EXPECT_FLOAT_EQ(v->PMSide(1), 0.017f);
  EXPECT_GT(v->BeadHeight(1), 0.0f);
  EXPECT_FLOAT_EQ(v->SMWidth(0), 0.013f);
  // Unlike a trace bead, a via bead does not copy the definition's values into index 0: the length
  // stays 0 because none was given.
  EXPECT_EQ(v->SMLength(0), 0.0f);
  // A 20 mil via lies outside the row's range of 11 to 13 mil, so no mask size is found and the
  // width is 0.
  EXPECT_EQ(edit->MakeBead(3, 0.02f, 0.02f, 0.005f, 0.001f, 0.02f, 0, 0, 0, 0)->SMWidth(1), 0.0f);
  // Pad: the row's mask size both ways, its paste size unused.
  auto p = edit->MakeBead(4, 0.012f, 0.012f, 0.005f, 0.001f, 0.012f, 0, 0, 0.5f, 0);
  // The 0.5 passed as the mask width in use is ignored for a pad; both indices follow the row.
  EXPECT_FLOAT_EQ(p->SMWidth(0), 0.012f);
  EXPECT_FLOAT_EQ(p->SMLength(0), 0.012f);
  EXPECT_EQ(p->PMSide(1), 0.0f);

  // Row 2 still holds the 9 mil mask size set above. This bead never gets a trace width, so that
  // row does not apply and the rule of two allowances gives 4 + 2 x 2 = 8.
  clsBead rule;
  rule.BeadType = 1;
  rule.Width = 0.004f;
  rule.Length = 0.02f;
  edit->ApplySMRule(rule);
  EXPECT_FLOAT_EQ(rule.SMWidth(1), 0.008f);
  EXPECT_FLOAT_EQ(rule.SMLength(0), 0.02f);
}

// The placed beads of one definition on a board of two trace layers: two bottom beads, three top.
TEST_F(BeadDesignTest, PadStackGridListsThePlacedBeadsOfADefinition) {
  qsb::ResetLibraryState();
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B");
  edit->TopTraceLayer = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  edit->BottomTraceLayer = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  edit->TopTraceLayer->SetSurface(qsb::qviSides::qvTop);
  edit->BottomTraceLayer->SetSurface(qsb::qviSides::qvBottom);
  const auto net = board->Nets()->Add("VCC");
  const int32_t rect = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTRectangle, 0.02f, 0.012f, 0, 0);
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.03f, 0.03f, 0, 0);
  auto bead = std::make_shared<clsBead>();
  bead->Key = "METB60X120";
  // Adds a pad and links it to the definition. The pad count right after the add is taken as the
  // new pad's index, and a pointer at count + 1 appends to that side's list, so pads must be added
  // one at a time.
  const auto add = [&](const std::shared_ptr<qsb::Layer>& layer, int side, float x, const char* name, int shape) {
    layer->pfAddPad(x, 2, shape, net->ID(), 0, 0, 0, "", name, 8, 0);
    const int32_t pad = layer->PadsCount();
    bead->SetBeadPointer(bead->BeadCount(side) + 1, side, pad);
  };
  add(edit->BottomTraceLayer, 2, 1, "BD1", rect);
  add(edit->BottomTraceLayer, 2, 2, "BD2", rect);
  add(edit->TopTraceLayer, 1, 3, "BD3", round);
  add(edit->TopTraceLayer, 1, 4, "BD4", rect);
  add(edit->TopTraceLayer, 1, 5, "BD5", rect);
  // The definition has to be listed under its key, since ticking an item finds the bead by that
  // key.
  edit->BeadDefs.Add(bead, bead->Key);

  platform::GridRowBuffer rows(10, 7);
  edit->PadStackBeads_UnboundReadData(rows, "", false);
  EXPECT_EQ(rows.RowsFilled(), 0);  // nothing chosen yet
  edit->BeadPadStackItemCheck(platform::ListItem{"METB60X120", "", {}, "", 0, false, true});
  ASSERT_EQ(edit->PadStackBead, bead);
  // Side 3 lists both sides, the bottom beads first and then the top ones, so BD3 is at row 2.
  edit->ListedSide = 3;
  edit->PadStackBeads_UnboundReadData(rows, "", false);
  ASSERT_EQ(rows.RowsFilled(), 5);
  // The rectangle is 0.02 by 0.012 and the size column shows the 0.012. This grid writes it
  // without the leading zero, unlike the definition grids.
  const std::vector<std::string> first = {"BD1", ".012", "Bead", "1", "2", "Bottom", "VCC"};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(rows.Value(0, c).text, first[static_cast<size_t>(c)]) << c;
  EXPECT_EQ(rows.Value(1, 0).text, "BD2");
  EXPECT_EQ(rows.Value(2, 0).text, "BD3");
  EXPECT_EQ(rows.Value(2, 1).text, ".03");  // a circle's width
  EXPECT_EQ(rows.Value(2, 5).text, "Top");
  EXPECT_EQ(rows.Bookmark(4), "4");
  // Backwards from row 3 come rows 2, 1 and 0. Row numbers run on across both sides, so the first
  // one served is the top bead BD3.
  edit->PadStackBeads_UnboundReadData(rows, "3", true);
  ASSERT_EQ(rows.RowsFilled(), 3);
  EXPECT_EQ(rows.Value(0, 0).text, "BD3");
  // With the top alone listed, numbering starts again at 0 and BD3 becomes the first row.
  edit->ListedSide = 1;
  edit->PadStackBeads_UnboundReadData(rows, "", false);
  ASSERT_EQ(rows.RowsFilled(), 3);
  EXPECT_EQ(rows.Value(0, 0).text, "BD3");
  // An unknown key keeps the choice; a cleared item drops it.
  edit->BeadPadStackItemCheck(platform::ListItem{"MSKB1", "", {}, "", 0, false, true});
  EXPECT_EQ(edit->PadStackBead, bead);
  edit->BeadPadStackItemCheck(platform::ListItem{"METB60X120", "", {}, "", 0, false, false});
  edit->PadStackBeads_UnboundReadData(rows, "", false);
  EXPECT_EQ(rows.RowsFilled(), 0);
}

}  // namespace
}  // namespace qx::test
