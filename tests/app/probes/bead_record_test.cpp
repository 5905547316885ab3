// Bead definition records: area ratios, volumes, the bead height and the aperture search, the
// status word, placed-bead pointers; the transfer ratio tables and the paste side of each trace
// definition row.
#include <gtest/gtest.h>

#include <cmath>

#include "app/base/dft_spacing_table.h"
#include "app/model/bead.h"
#include "app/model/transfer_ratio.h"
#include "platform/core/error.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/recording_surface.h"
#include "tests/app/probes/bead_fixture.h"

namespace qx::test {
namespace {

// The trace bead of the worked example: 5 x 20 mil on a 2 mil trace, 5 mil stencil, 1 mil mask.
clsBead WorkedTraceBead() {
  clsBead b;
  b.BeadType = 1;
  b.Width = 0.005f;
  b.Length = 0.02f;
  b.TraceThickness = 0.002f;
  b.PMThickness = 0.005f;
  b.SMThickness = 0.001f;
  b.SetSMWidth(0, 0.011f);
  return b;
}

TEST(BeadRecord, AreaRatioVolumesAndTheWorkedHeight) {
  clsBead b;
  b.PMThickness = 0.005f;
  b.PMShape = 1;
  EXPECT_FLOAT_EQ(b.PrintAreaRatio(0.01f), 0.5f);
  EXPECT_EQ(b.PrintAreaRatio(0.0f), 0.0f);
  b.PMShape = 0;
  EXPECT_FLOAT_EQ(b.PrintAreaRatio(0.01f), 0.5f);
  float d = 0;
  b.SetPrintAreaRatio(d, 0.8f);
  EXPECT_FLOAT_EQ(d, 0.016f);
  b.PMThickness = 0;
  EXPECT_EQ(b.PrintAreaRatio(0.01f), 0.0f);

  // Metal volume by kind: square for traces, round or square for vias and pads, none otherwise.
  clsBead v;
  v.PMThickness = 0.005f;
  v.BeadType = 1;
  EXPECT_NEAR(v.MetalVolume(0.016f, 0.7f, 0.5f), 4.48e-7, 1e-10);
  v.BeadType = 3;
  v.PMShape = 1;
  EXPECT_NEAR(v.MetalVolume(0.02f, 1.0f, 1.0f), 3.14159265 * 0.0001 * 0.005, 1e-11);
  v.PMShape = 0;
  EXPECT_NEAR(v.MetalVolume(0.02f, 1.0f, 1.0f), 0.0004 * 0.005, 1e-11);
  v.BeadType = 7;
  EXPECT_EQ(v.MetalVolume(0.02f, 1.0f, 1.0f), 0.0f);

  clsTransferRatio table;
  clsBead w = WorkedTraceBead();
  EXPECT_NEAR(w.ChannelArea(0.016f, 0.011f), 3.98e-5, 0.01e-5);
  const auto h = w.CalculateHeight(0.016f, 0.011f, &table, 0.5f);
  ASSERT_TRUE(h.has_value());
  EXPECT_NEAR(*h, 5.81e-3, 0.005e-3);
  EXPECT_FALSE(w.CalculateHeight(0.016f, 0.011f, nullptr, 0.5f).has_value());

  // No stencil thickness: no height, and the let stores 0.
  clsBead thin = WorkedTraceBead();
  thin.PMThickness = 0;
  EXPECT_FALSE(thin.CalculateHeight(0.016f, 0.011f, &table, 0.5f).has_value());
  thin.SetPMSide(&table, 0.5f, 0, 0.016f);
  EXPECT_EQ(thin.BeadHeight(0), 0.0f);
  EXPECT_FLOAT_EQ(thin.PMSide(0), 0.016f);

  // A trace without a thickness takes the mask's; a bead of no size has no height.
  clsBead bare = WorkedTraceBead();
  bare.TraceThickness = 0;
  bare.CalculateHeight(0.016f, 0.011f, &table, 0.5f);
  EXPECT_FLOAT_EQ(bare.TraceThickness, 0.001f);
  bare.Width = bare.Length = 0;
  EXPECT_EQ(bare.CalculateHeight(0.016f, 0.011f, &table, 0.5f).value_or(-1), 0.0f);
}

TEST(BeadRecord, ApertureSearchFindsTheSideOfAHeightAndStopsAtItsBounds) {
  clsTransferRatio table;
  clsBead w = WorkedTraceBead();
  w.SetBeadHeight(&table, 0.5f, 0, 5.81e-3f);
  EXPECT_NEAR(w.PMSide(0), 0.016f, 0.00004f);
  EXPECT_FLOAT_EQ(w.BeadHeight(0), 5.81e-3f);
  w.SetBeadHeight(&table, 0.5f, 1, 0.0f);  // ignored
  EXPECT_EQ(w.PMSide(1), 0.0f);

  // A via bead of length 0 stops at once.
  clsBead via;
  via.BeadType = 3;
  via.PMThickness = 0.005f;
  float height = 0.004f;
  EXPECT_EQ(via.SolvePasteSide(&table, 0.5f, 0, height), 0.0f);
  EXPECT_EQ(height, 0.0f);

  // A mask narrower than the bead: every aperture gives more than the wanted height, and a walk
  // below 0 would find the volume growing again. It stops above 0 at the nearest height.
  clsBead narrow = WorkedTraceBead();
  narrow.Width = 0.01f;
  height = 0.0003f;
  const float down = narrow.SolvePasteSide(&table, 0.5f, 0.0f, height);
  EXPECT_GT(down, 0.0f);
  EXPECT_LE(down, narrow.Length);
  EXPECT_GT(height, 0.0003f);
  EXPECT_FLOAT_EQ(height, *narrow.CalculateHeight(down, 0.0f, &table, 0.5f));
  EXPECT_LE(height, *narrow.CalculateHeight(down + 0.001f, 0.0f, &table, 0.5f));
  // Upwards no aperture up to ten lengths reaches an inch.
  clsBead tall = WorkedTraceBead();
  height = 1.0f;
  const float up = tall.SolvePasteSide(&table, 0.5f, 0.011f, height);
  EXPECT_LE(up, 10 * tall.Length + 0.0001f);
  EXPECT_GT(up, 9 * tall.Length);
  EXPECT_FLOAT_EQ(height, *tall.CalculateHeight(up, 0.011f, &table, 0.5f));

  // Lengths a bead file may hold: a walk that no step moves (1024 inches and more) or that would
  // take millions of steps ends, on the nearest height it met.
  for (const float length : {2048.0f, 100.0f}) {
    clsBead huge = WorkedTraceBead();
    huge.Length = length;
    height = 1e9f;
    const float side = huge.SolvePasteSide(&table, 0.5f, 0.011f, height);
    EXPECT_GE(side, length) << length;
    EXPECT_LE(side, 10 * length) << length;
    EXPECT_FLOAT_EQ(height, *huge.CalculateHeight(side, 0.011f, &table, 0.5f)) << length;
  }
}

TEST(BeadRecord, StatusBitsAndTexts) {
  gsResetDFTSpacingTable(DFTSpacingTable());
  gsSetDFTSpacing(kDftMaskRegistration, 0.003f);
  clsTransferRatio table;
  struct Case {
    int32_t type;
    float width, traceWidth, smWidth, pmSide0, pmSide1, height0, height1;
    int32_t status;
    const char* text;
  } cases[] = {
      {1, 0.005f, 0.005f, 0.01f, 0.016f, 0.016f, 0, 0, 4 | 8, "SM Size, SM Reg"},
      {1, 0.005f, 0.005f, 0.02f, 0.016f, 0.016f, 0, 0, 0, "No Errors"},
      {1, 0.005f, 0.005f, 0.0f, 0.016f, 0.0171f, 0, 0, 16 | 32, "SM Missing, PM Size"},
      {1, 0.005f, 0.005f, 0.02f, 0.0f, 0.016f, 0, 0, 64, "PM Missing"},
      {2, 0.006f, 0.015f, 0.006f, 0.016f, 0.016f, 0, 0, 0, "No Errors"},
      {2, 0.006f, 0.01f, 0.0071f, 0.016f, 0.016f, 0, 0, 4 | 8, "SM Size, SM Reg"},
      {2, 0.006f, 0.015f, 0.0f, 0.016f, 0.016f, 0, 0, 16, "SM Missing"},
      {3, 0.01f, 0.012f, 0.0f, 0.0f, 0.0f, 0.004f, 0.005f, 1, ""},
      {4, 0.01f, 0.012f, 0.0f, 0.0f, 0.0f, 0.004f, 0.0044f, 0, "No Errors"},
  };
  for (const Case& c : cases) {
    clsBead b;
    b.BeadType = c.type;
    b.Width = c.width;
    b.Length = 0.02f;
    b.TraceWidth = c.traceWidth;
    b.PMThickness = 0.005f;
    b.SetSMWidth(0, c.smWidth);
    // Sides and heights set straight: no table, so the sides do not derive heights.
    b.SetPMSide(nullptr, 0.5f, 0, c.pmSide0);
    b.SetPMSide(nullptr, 0.5f, 1, c.pmSide1);
    b.SetBeadHeight(nullptr, 0.5f, 0, c.height0);
    b.SetBeadHeight(nullptr, 0.5f, 1, c.height1);
    b.SetPMSide(nullptr, 0.5f, 0, c.pmSide0);
    b.SetPMSide(nullptr, 0.5f, 1, c.pmSide1);
    EXPECT_EQ(b.Status(), c.status) << c.type << " " << c.text;
    EXPECT_EQ(b.StatusDesc(), c.text) << c.type;
  }
  clsBead kinds;
  const char* names[] = {"", "Trace", "Mask", "Bead Via", "Bead Pad", ""};
  for (int32_t t = 0; t <= 5; ++t) {
    kinds.BeadType = t;
    EXPECT_EQ(kinds.TypeDesc(), names[t]);
  }
  kinds.Width = 0.005f;
  kinds.Length = 0.02f;
  EXPECT_EQ(kinds.SizeDesc(), "0.005X0.02");
}

TEST(BeadRecord, PointersAndSizeTypes) {
  clsBead b;
  b.SetBeadPointer(1, 1, 11);
  b.SetBeadPointer(2, 1, 12);
  b.SetBeadPointer(10, 1, 40);  // past the end: becomes bead 3
  b.SetBeadPointer(0, 1, 99);   // below 1: nothing
  b.SetBeadPointer(2, 1, 22);
  b.SetBeadPointer(1, 2, 7);
  EXPECT_EQ(b.BeadPointer(3, 1), 40);
  EXPECT_EQ(b.BeadPointer(2, 1), 22);
  EXPECT_EQ(b.BeadPointer(4, 1), 0);
  EXPECT_EQ(b.BeadPointer(0, 1), 0);
  EXPECT_EQ(b.BeadPointer(1, 3), 7);  // any side but 1 is the bottom
  EXPECT_EQ(b.BeadCount(1), 3);
  EXPECT_EQ(b.BeadCount(2), 1);
  EXPECT_EQ(b.BeadCount(0), 4);
  b.ClearBeadCount();
  EXPECT_EQ(b.BeadCount(3), 0);
  for (int32_t bad : {-1, 2}) {
    EXPECT_THROW(b.PMSide(bad), platform::Error);
    EXPECT_THROW(b.SMWidth(bad), platform::Error);
    EXPECT_THROW(b.SetSMLength(bad, 1), platform::Error);
    EXPECT_THROW(b.SetBeadHeight(nullptr, 0.5f, bad, 0.004f), platform::Error);
  }
}

TEST(TransferRatios, TableLookupsAndTheSetOfTables) {
  clsTransferRatio t;
  const float cases[][2] = {{0.5f, 0.55f}, {0.66f, 0.56f}, {0.85f, 0.77f}, {0.875f, 0.795f}, {1.2f, 0.9f},
                            {0.65f, 0.55f}, {0.95f, 0.9f}};
  for (const auto& c : cases) EXPECT_NEAR(t.TransferRatio(c[0]), c[1], 1e-5f) << c[0];
  EXPECT_EQ(t.GridCount(), 7);
  EXPECT_FLOAT_EQ(t.GridAreaRatio(3), 0.8f);
  EXPECT_FLOAT_EQ(t.GridTransferRatio(2), 0.65f);
  EXPECT_EQ(t.GridAreaRatio(7), 0.0f);
  EXPECT_EQ(t.GridTransferRatio(-1), 0.0f);
}

TEST_F(BeadDesignTest, TransferRatioTablesAreListedAndTheFirstIsInUse) {
  const auto& tables = edit->TransferRatios();
  ASSERT_EQ(tables.size(), 4u);
  EXPECT_EQ(edit->TransferRatio, tables[0]);
  platform::ComboBox combo;
  combo.AddItem("old");
  edit->LoadTransferRatioCombo(combo);
  ASSERT_EQ(combo.ListCount(), 4);
  EXPECT_EQ(combo.List(0), "Chemically Etched, Polished");
  EXPECT_EQ(combo.List(3), "Laser Etched, Unpolished");
  EXPECT_EQ(combo.ItemData(0), 1);
  EXPECT_EQ(combo.ItemData(3), 4);
  EXPECT_EQ(combo.ListIndex(), 0);
}

// The aperture of each built-in trace row against a solve of the test's own: the bead the row
// describes, and the side where its height crosses the row's height, found by bisection.
TEST_F(BeadDesignTest, PasteSideOfEveryBuiltInTraceRow) {
  clsTransferRatio table;
  for (int32_t variant : {1, 2}) {
    edit->InitBeadsDef(variant);
    const float allowance = edit->SolderMaskAllowance(1);
    for (size_t i = 0; i < edit->TraceBeadDefs.size(); ++i) {
      const BeadDefRow& r = edit->TraceBeadDefs[i];
      clsBead b;
      const bool traceDefined = r.BeadWidth == 0;
      b.BeadType = traceDefined ? 1 : 2;
      b.Width = traceDefined ? (r.MinWidth + r.MaxWidth) / 2 : r.BeadWidth;
      b.Length = r.BeadLen;
      b.PMThickness = 0.005f;
      b.SMThickness = 0.001f;
      const float smWidth = traceDefined ? b.Width + 2 * allowance : b.Width;
      b.SetSMWidth(0, smWidth);
      b.SetSMLength(0, b.Length);
      double lo = 0.002, hi = 0.05;
      for (int step = 0; step < 60; ++step) {
        const double mid = (lo + hi) / 2;
        const float h = *b.CalculateHeight(static_cast<float>(mid), smWidth, &table, 0.5f);
        (h < r.FixedHeight ? lo : hi) = mid;
      }
      EXPECT_NEAR(edit->CalculatePMSide(static_cast<int32_t>(i)), lo, 0.00015) << variant << " row " << i;
    }
  }
  EXPECT_THROW(edit->CalculatePMSide(static_cast<int32_t>(edit->TraceBeadDefs.size())), platform::Error);
  // A trace-defined row of 4 to 8 mil makes a 6 mil bead.
  edit->TraceBeadDefs = {BeadDefRow{}};
  edit->TraceBeadDefs[0].MinWidth = 0.004f;
  edit->TraceBeadDefs[0].MaxWidth = 0.008f;
  edit->TraceBeadDefs[0].AspectRatio = 3;
  edit->TraceBeadDefs[0].FixedHeight = 0.005f;
  const auto bead = edit->MakeBead(1, 0.006f, 0.018f, 0.005f, 0.001f, 0.006f, 0, 0, 0, 0.005f);
  EXPECT_FLOAT_EQ(edit->CalculatePMSide(0), bead->PMSide(1));
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// A mask-defined bead: designed 5 mil high, 6 mil actual, on an 8 mil trace with a 3 mil
// registration error; and a via bead.
class BeadCheckRows : public BeadDesignTest {
 protected:
  void SetUp() override {
    BeadDesignTest::SetUp();
    gsSetDFTSpacing(kDftMaskRegistration, 0.003f);
    mask.BeadType = 2;
    mask.Key = "MSK6";
    mask.Width = 0.006f;
    mask.Length = 0.02f;
    mask.TraceWidth = 0.008f;
    mask.PMThickness = 0.005f;
    mask.SMThickness = 0.001f;
    for (int s = 0; s < 2; ++s) {
      mask.SetSMWidth(s, 0.006f);
      mask.SetSMLength(s, 0.02f);
    }
    mask.SetBeadHeight(&table, 0.5f, 0, 0.005f);
    mask.SetBeadHeight(&table, 0.5f, 1, 0.006f);
    via.BeadType = 3;
    via.Width = 0.012f;
    via.TraceWidth = 0.012f;
    via.PMThickness = 0.005f;
    via.PMShape = 1;
    via.SetPMSide(&table, 0.5f, 0, 0.017f);
  }
  std::vector<std::string> Row(const clsBead& b, const std::string& key, int32_t& color, std::string& tip) {
    std::vector<std::string> row(4);
    color = clsBead::kCheckBlack;
    tip.clear();
    b.FillBeadDefRow(key, row, color, tip, b.Status(), table, 0.5f, 0.003f);
    return row;
  }
  static std::string Length4(float inches) { return platform::FormatSingle(std::round(inches * 1e4f) / 1e4f); }
  clsTransferRatio table;
  clsBead mask, via;
};

TEST_F(BeadCheckRows, RowsOfAMaskBeadAndAViaBead) {
  const float d0 = std::round(mask.PMSide(0) * 1e4f) / 1e4f, d1 = std::round(mask.PMSide(1) * 1e4f) / 1e4f;
  const std::string dPercent = platform::FormatSingle(std::round((d0 - d1) / d1 * 1000) / 10);
  const bool dBad = mask.Status() & 32;
  struct Case {
    const clsBead* bead;
    const char* key;
    std::vector<std::string> row;
    int32_t color;
    std::string tip;
  } cases[] = {
      {&mask, "Width", {"Bead Width", "0.006", "", ""}, clsBead::kCheckBlack, ""},
      {&mask, "Length", {"Bead Length", "0.02", "", ""}, clsBead::kCheckBlack, ""},
      {&mask, "SM", {"Solder Mask Thickness", "0.001", "", ""}, clsBead::kCheckBlack, ""},
      {&mask, "PM", {"Paste Stencil Thickness", "0.005", "", ""}, clsBead::kCheckBlack, ""},
      {&mask, "D", {"Paste Stencil Side (D)", Length4(mask.PMSide(0)), Length4(mask.PMSide(1)), dPercent},
       dBad ? clsBead::kCheckRed : clsBead::kCheckBlue,
       dBad ? "The calculated size for D does not equal the actual size" : ""},
      {&mask, "Height", {"Bead Height", "0.005", "0.006", "-16.7"}, clsBead::kCheckRed,
       "Calculated bead height exceeds the design height"},
      {&mask, "SMWidth", {"Solder Mask Width", "0.006", ">= 0.006", "0"}, clsBead::kCheckBlue, ""},
      {&mask, "SMLength", {"Solder Mask Length", "0.02", "0.02", "0"}, clsBead::kCheckBlack, ""},
      {&mask, "MR", {"Registration Error", "0.003", "", ""}, clsBead::kCheckBlack, ""},
      {&mask, "TW", {"Trace Width", "0.008", ">= 0.012", "-33.3"}, clsBead::kCheckRed,
       "Trace is too narrow for bead width + registration error"},
      {&mask, "Other", {"", "", "", ""}, clsBead::kCheckBlack, ""},
      {&via, "Width", {"Bead Diameter", "0.012", "", ""}, clsBead::kCheckBlack, ""},
      {&via, "Length", {"Bead Length", "NA", "", ""}, clsBead::kCheckBlack, ""},
      {&via, "D", {"Paste Stencil Diameter", "0.017", "", ""}, clsBead::kCheckBlack, ""},
      {&via, "TR", {"Transfer Ratio", "NA", "", ""}, clsBead::kCheckBlack,
       "No Experimental Data For Bead Via Transfer Ratio"},
      {&via, "Height", {"Bead Height", "NA", "", ""}, clsBead::kCheckBlack,
       "No Experimental Data For Bead Via Height Calculation"},
      {&via, "SMWidth", {"Solder Mask Diameter", "0", "", ""}, clsBead::kCheckBlack, ""},
      {&via, "TW", {"Via Diameter", "0.012", "", ""}, clsBead::kCheckBlack, ""},
  };
  for (const Case& c : cases) {
    int32_t color = 0;
    std::string tip;
    EXPECT_EQ(Row(*c.bead, c.key, color, tip), c.row) << c.bead->BeadType << " " << c.key;
    EXPECT_EQ(color, c.color) << c.key;
    EXPECT_EQ(tip, c.tip) << c.key;
  }
  // Ratios to four decimals: D / (4 x 5 mil).
  int32_t color = 0;
  std::string tip;
  const auto par = Row(mask, "PAR", color, tip);
  EXPECT_EQ(par[1], platform::FormatSingle(std::round(mask.PMSide(0) / 0.02f * 1e4f) / 1e4f));
  EXPECT_EQ(Row(via, "PAR", color, tip)[1], "0.85");
  EXPECT_EQ(Row(via, "PAR", color, tip)[2], "");
  // A height a little below the design is flagged too; within 5 % it passes.
  clsBead low = mask;
  low.SetBeadHeight(&table, 0.5f, 1, 0.0048f);
  EXPECT_EQ(Row(low, "Height", color, tip)[3], "4.2");
  EXPECT_EQ(color, clsBead::kCheckBlue);
  low.SetBeadHeight(&table, 0.5f, 1, 0.0045f);
  Row(low, "Height", color, tip);
  EXPECT_EQ(tip, "Calculated bead height is less than the design height");
}

TEST_F(BeadCheckRows, ListAndReportForms) {
  platform::ListView list;
  for (const char* key : {"Height", "TR", "TW"}) list.Add(platform::ListItem{key, "old", {"x", "y", "z"}});
  mask.ListDFTBeadDef(list, table, 0.5f, 0.003f);
  const platform::ListItem* height = list.Find("Height");
  ASSERT_NE(height, nullptr);
  EXPECT_EQ(height->text, "Bead Height");
  EXPECT_EQ(height->Column(3), "-16.7");
  EXPECT_EQ(height->color, clsBead::kCheckRed);
  EXPECT_EQ(height->toolTip, "Calculated bead height exceeds the design height");
  EXPECT_EQ(list.Find("TR")->color, clsBead::kCheckBlack);
  EXPECT_EQ(list.Find("TR")->toolTip, "");

  // Two errors: the comma form quotes the "Errors" value, so it stays one field after its label.
  ASSERT_NE(mask.StatusDesc().find(", "), std::string::npos) << mask.StatusDesc();
  platform::MemoryTextWriter comma;
  mask.PrintDFTBeadDef(comma, ",", {"Property", "Design", "Actual", "%", "Note"}, {1, 30, 42, 54, 62},
                       {"Height", "", "MR"}, table, 0.5f, 0.003f);
  EXPECT_EQ(comma.Text(),
            "Key,MSK6\r\nType,Mask\r\nBead Width,0.006\r\nBead Length,0.02\r\nBead Count,0\r\nErrors,\"" +
                mask.StatusDesc() +
                "\"\r\n\r\nProperty,Design,Actual,%,Note\r\n-----------------------------\r\n"
                "Bead Height,0.005,0.006,-16.7,Calculated bead height exceeds the design height\r\n"
                "Registration Error,0.003,,,\r\n\r\n");
  platform::MemoryTextWriter columns;
  mask.PrintDFTBeadDef(columns, "|", {"Property", "Design"}, {1, 30}, {"MR"}, table, 0.5f, 0.003f);
  const std::string text = columns.Text();
  EXPECT_EQ(text.substr(0, 19), "Key           MSK6\r");
  EXPECT_NE(text.find("\r\nRegistration Error           0.003\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nProperty                     Design\r\n-----------------------------------\r\n"),
            std::string::npos)
      << text;
}

// The definition's listing (sub-item 1 of the keyed items) and its line of the bead definition
// report: twelve fields joined by the delimiter in any form (the comma form quotes the status of
// two errors, which holds a comma), the spring force at 5000 psi.
TEST_F(BeadCheckRows, DefinitionListingAndReportLine) {
  const auto ratio4 = [](float r) { return platform::FormatSingle(std::round(r * 1e4f) / 1e4f); };
  const std::string d = Length4(mask.PMSide(0));
  const std::string par = ratio4(mask.PrintAreaRatio(mask.PMSide(0)));
  const std::string tr = ratio4(table.TransferRatio(mask.PrintAreaRatio(mask.PMSide(0))));
  const std::vector<std::string> fields = {"Mask",  mask.SizeDesc(), "0", mask.StatusDesc(), "0.008", "7.5", "0.001",
                                           "0.005", d,               par, tr,                 "0.005"};
  ASSERT_NE(mask.StatusDesc().find(','), std::string::npos) << mask.StatusDesc();
  for (const std::string delim : {",", "|", "\t"}) {
    platform::MemoryTextWriter line;
    mask.PrintBeadDef(line, delim, {1, 30}, &table, 0.5f);
    std::string want;
    for (size_t i = 0; i < fields.size(); ++i)
      want += (i ? delim : "") + (delim == "," && i == 3 ? "\"" + fields[i] + "\"" : fields[i]);
    EXPECT_EQ(line.Text(), want + "\r\n") << delim;
  }

  platform::ListView list;
  for (const char* key : {"SM", "PM", "D", "PAR", "TR", "Height", "SMWidth", "SMLength", "MR", "Width"})
    list.Add(platform::ListItem{key, key, {"old"}});
  mask.ListBeadDef(list, &table, 0.5f);
  const std::vector<std::pair<const char*, std::string>> values = {
      {"SM", "0.001"}, {"PM", "0.005"},       {"D", d},           {"PAR", par},  {"TR", tr},
      {"Height", "0.005"}, {"SMWidth", "0.006"}, {"SMLength", "0.02"}, {"MR", "old"}, {"Width", "old"}};
  for (const auto& [key, value] : values) EXPECT_EQ(list.Find(key)->Column(1), value) << key;
  // The height against half the width (3 mil): within 1 mil blue, farther red.
  EXPECT_EQ(list.Find("Height")->color, clsBead::kBeadDefListRed);
  const struct {
    float height;
    int32_t color;
  } heights[] = {{0.0035f, clsBead::kBeadDefListBlue}, {0.0025f, clsBead::kBeadDefListBlue},
                 {0.0015f, clsBead::kBeadDefListRed}, {0.005f, clsBead::kBeadDefListRed}};
  for (const auto& h : heights) {
    clsBead b = mask;
    b.SetBeadHeight(&table, 0.5f, 0, h.height);
    b.ListBeadDef(list, &table, 0.5f);
    EXPECT_EQ(list.Find("Height")->color, h.color) << h.height;
  }
}

// The preview on a recording surface: the view's size, the trace, and both paste outlines at the
// registration offset, design in red and actual in blue.
TEST_F(BeadCheckRows, PreviewOfABead) {
  platform::RecordingSurface pb(400, 400, 96);
  ASSERT_TRUE(mask.Status() & 32);
  mask.DrawPadStack(pb, 0.002f, true);
  const double view = std::max(mask.PMSide(0), mask.PMSide(1)) * 1.414213562373 * 1.1;
  EXPECT_NEAR(pb.ScaleWidth(), view, 1e-6);
  EXPECT_NEAR(pb.ScaleLeft(), -view / 2, 1e-6);
  const auto& calls = pb.Calls();
  ASSERT_FALSE(calls.empty());
  std::vector<const platform::DrawCall*> lines;
  for (const auto& c : calls)
    if (c.kind == platform::DrawKind::Line) lines.push_back(&c);
  ASSERT_GE(lines.size(), 3u + 8u);
  // The trace across the view, as wide as the trace.
  EXPECT_EQ(lines[0]->color, 0xFF8000);
  EXPECT_NEAR(lines[0]->args[0], -view / 2, 1e-6);
  EXPECT_EQ(lines[0]->state.drawWidth, static_cast<int32_t>(std::lround(0.008 * 400 / view)));
  // Two outlines of four sides, each centred on (0, 0.002), the red one D(0) across its corners.
  for (int32_t color : {0x0000FF, 0xFF0000}) {
    double sumY = 0, maxX = 0;
    int n = 0;
    for (const auto* l : lines) {
      if (l->color != color || l->state.drawMode != platform::DrawMode::NotXorPen) continue;
      sumY += l->args[1] + l->args[3];
      maxX = std::max({maxX, std::fabs(l->args[0]), std::fabs(l->args[2])});
      n += 2;
    }
    ASSERT_EQ(n, 8) << color;
    EXPECT_NEAR(sumY / n, 0.002, 1e-6) << color;
    const float d = color == 0x0000FF ? mask.PMSide(0) : mask.PMSide(1);
    EXPECT_NEAR(maxX, d / 1.414213562373, 1e-5) << color;
  }
  // Without the expected outline only the design one, in blue.
  pb.ClearCalls();
  mask.DrawPadStack(pb, 0.002f, false);
  int red = 0;
  for (const auto& c : pb.Calls()) red += c.kind == platform::DrawKind::Line && c.color == 0x0000FF;
  EXPECT_EQ(red, 0);

  // No aperture yet: a view 0.04 wide; a trace thinner than a pixel is drawn one pixel wide.
  clsBead bare;
  bare.BeadType = 1;
  bare.TraceWidth = 0.00001f;
  pb.ClearCalls();
  bare.DrawPadStack(pb, 0, false);
  const auto firstDrawn = [&pb] {
    for (const auto& c : pb.Calls())
      if (c.kind == platform::DrawKind::Line || c.kind == platform::DrawKind::Circle) return c;
    return platform::DrawCall{};
  };
  EXPECT_NEAR(pb.ScaleWidth(), 0.04, 1e-9);
  EXPECT_EQ(firstDrawn().state.drawWidth, 1);
  // A via bead: its via as a circle, the view 1.2 times the larger of via and aperture.
  pb.ClearCalls();
  via.DrawPadStack(pb, 0, false);
  EXPECT_NEAR(pb.ScaleWidth(), 1.2 * 0.017, 1e-6);
  EXPECT_EQ(firstDrawn().kind, platform::DrawKind::Circle);
  EXPECT_EQ(firstDrawn().color, 0xFF8000);
  // A via bead with no via diameter and no aperture yet: still a view 0.04 wide and whole pens,
  // not a scale of no size.
  for (const int32_t kind : {3, 4}) {
    clsBead empty;
    empty.BeadType = kind;
    pb.ClearCalls();
    empty.DrawPadStack(pb, 0, false);
    EXPECT_NEAR(pb.ScaleWidth(), 0.04, 1e-9) << kind;
    for (const auto& c : pb.Calls()) EXPECT_GE(c.state.drawWidth, 1) << kind;
  }
}

}  // namespace
}  // namespace qx::test
