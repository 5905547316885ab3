/*
 * Feeds clsLoad's drill parsers short texts written to temporary files, then compares the points,
 * tool sizes, notes and progress they leave behind. The parsers take digits, units and zero style
 * from the shared engine state, so the fixture resets that state and installs a 2.4 inch format
 * before each test. Results collect in the clsLoad object itself, which is why a new case starts
 * from a fresh one. The last two tests parse real board files and check them against known tool
 * sizes and hole counts.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/error.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"
#include "translator/files/file_helpers.h"
#include "translator/jobs/engine_state.h"
#include "translator/steps/format_step.h"
#include "translator/steps/load_step.h"

namespace ventrix {
namespace {

class DrillParsers : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    // Inches, 2.4 digits, leading zeros suppressed.
    auto format = std::make_shared<clsFormat>();
    // With leading zeros suppressed the digits count from the right, so under 2.4 digits X100
    // reads as 0.0100 inch.
    format->PackingStyle = 2;
    format->FormatString = "24";
    State().gCurrentFormat = format;
    dir_ = folder_.Path();
    ASSERT_FALSE(dir_.empty());
  }
  std::string Write(const std::string& text) {
    const std::string path = (dir_ / ("f" + std::to_string(++files_) + ".drl")).string();
    // The temporary stream closes at the end of this statement, so the text is fully written
    // before the path is returned. Binary mode keeps the CR LF pairs, which the progress checks
    // count.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Renders the points as (X,Y,tool) with four decimals, one after another, so a single string
  // comparison covers count, order, position and tool.
  static std::string Points(const clsLoad& load) {
    std::string out;
    char buf[64];
    for (const DrillPoint& p : load.DrillPoints) {
      std::snprintf(buf, sizeof buf, "(%.4f,%.4f,%d)", p.X, p.Y, p.Tool);
      out += buf;
    }
    return out;
  }
  quorvex::test::TempFolder folder_{"qvx_drill"};
  std::filesystem::path dir_;
  int files_ = 0;
};

TEST_F(DrillParsers, ExcellonLines) {
  struct Case {
    const char* text;
    const char* points;
    const char* sizes;  // tool:size of every sized tool
  };
  // The first size given for a tool wins: 0.0280 stays when 0.0300 follows. A coordinate left out
  // keeps its last value, so Y300 after X100Y200 gives (0.0100,0.0300). R3X0100 adds three holes,
  // each 0.01 further in X: 0.11, 0.12 and 0.13. M00 moves from tool 4 to tool 5. A space or
  // semicolon ends the reading of a line, so in "X100 Y200" only X changes. In the metric row 25.4
  // mm becomes 1.0 inch and the 0.400 mm tool 0.0157; with leading zeros kept, X0125 splits as
  // 01.25.
  const Case cases[] = {
      {"T1C0.028\r\nX-010250Y-007500\r\n", "(-1.0250,-0.7500,1)", "1:0.0280 "},
      {"T01C0.0280\r\nT01C0.0300\r\nX100Y200\r\n", "(0.0100,0.0200,1)", "1:0.0280 "},
      {"T02X100Y200\r\n", "(0.0100,0.0200,2)", "2:0.0100 "},
      {"T1C0.02\r\nX100Y200T03\r\n", "(0.0100,0.0200,1)", "1:0.0200 3:0.0150 "},
      {"T1C0.02\r\nX100Y200\r\nY300\r\n", "(0.0100,0.0200,1)(0.0100,0.0300,1)", "1:0.0200 "},
      {"T1C0.02\r\nX1000Y0\r\nR3X0100\r\n",
       "(0.1000,0.0000,1)(0.1100,0.0000,1)(0.1200,0.0000,1)(0.1300,0.0000,1)", "1:0.0200 "},
      {"T1C0.02\r\nX1000Y0\r\nR2Y0050\r\n", "(0.1000,0.0000,1)(0.1000,0.0050,1)(0.1000,0.0100,1)",
       "1:0.0200 "},
      {"T4C0.02\r\nM00\r\nX1Y1\r\n", "(0.0001,0.0001,5)", "4:0.0200 5:0.0100 "},
      {"T4C0.02\r\nG90\r\nX1Y1\r\n", "(0.0001,0.0001,1)", "1:0.0100 4:0.0200 "},  // unsized tool 1 gets 0.01
      {"T1C0.02\r\nx100y200\r\n", "", "1:0.0200 "},
      {"T1C0.02\r\nX1Y1\r\nX100 Y200\r\n", "(0.0001,0.0001,1)(0.0100,0.0001,1)", "1:0.0200 "},
      {";Holesize 1. = 12.000000 PLATED MILS\r\nT1C0.02\r\n", "", "1:0.0200 "},
      {"T1C0.02\r\nX100Y100;X500Y500\r\nM30\r\n", "(0.0100,0.0100,1)", "1:0.0200 "},
      {"", "", ""},
      {"T1C0.02\r\nX1Y1;last", "(0.0001,0.0001,1)", "1:0.0200 "},
      // The header's units and zeros govern the file: metric, decimal and trailing-zero texts.
      {"M48\r\nMETRIC\r\nT1C0.400\r\n%\r\nT1\r\nX25.4Y-12.7\r\nM30\r\n", "(1.0000,-0.5000,1)", "1:0.0157 "},
      {"M48\r\nINCH,LZ\r\nT1C0.0157\r\n%\r\nT1\r\nX0125Y-01\r\nM30\r\n", "(1.2500,-1.0000,1)", "1:0.0157 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    clsLoad load;
    const int32_t n = load.ParseExcellon(Write(c.text), false);
    EXPECT_EQ(n, static_cast<int32_t>(load.DrillPoints.size()));
    EXPECT_EQ(Points(load), c.points);
    std::string sizes;
    char buf[32];
    // The table is indexed by tool number and zero marks a tool without a size, so the gaps
    // between sized tools are skipped.
    for (size_t t = 0; t < load.DrillSizes.size(); ++t)
      if (load.DrillSizes[t] != 0) {
        std::snprintf(buf, sizeof buf, "%zu:%.4f ", t, load.DrillSizes[t]);
        sizes += buf;
      }
    EXPECT_EQ(sizes, c.sizes);
  }
}

// The header gives the units and zeros; the job's digits stay when the job's format has the
// header's units, else the usual 2.4 inch or 3.3 mm digits apply.
TEST_F(DrillParsers, ExcellonHeaderKeepsTheJobsDigits) {
  struct Case {
    const char* digits;
    int32_t units;
    const char* text;
    const char* points;
  };
  // Units 0 are inches and 3 millimetres. Row one keeps the job's 3.2 digits: 1000 is 10.00 mm, or
  // 0.3937 inch. Row two fills from the left: 0010 under 4.2 digits is 10 mm, and 002 is 20 mm.
  // Row three keeps 2.5: 100000 is 1.0 inch. In the last two rows the units differ from the
  // header's, so the job's digits are dropped: 26350 under 2.4 is 2.6350 inch, and 1000 under 3.3
  // is 1 mm, or 0.0394 inch.
  const Case cases[] = {
      {"32", 3, "M48\r\nMETRIC,TZ\r\nT1C0.400\r\n%\r\nT1\r\nX1000Y2000\r\nM30\r\n", "(0.3937,0.7874,1)"},
      {"42", 3, "M48\r\nMETRIC,LZ\r\nT1C0.400\r\n%\r\nT1\r\nX0010Y002\r\nM30\r\n", "(0.3937,0.7874,1)"},
      {"25", 0, "M48\r\nINCH,TZ\r\nT1C0.02\r\n%\r\nT1\r\nX100000Y50000\r\nM30\r\n", "(1.0000,0.5000,1)"},
      {"46", 3, "M48\r\nINCH,TZ\r\nT1C0.02\r\n%\r\nT1\r\nX26350Y-41900\r\nM30\r\n", "(2.6350,-4.1900,1)"},
      {"24", 0, "M48\r\nMETRIC,TZ\r\nT1C0.400\r\n%\r\nT1\r\nX1000Y2000\r\nM30\r\n", "(0.0394,0.0787,1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The rows share one format object, so digits and units are both set again for each row, and
    // before the parse that reads them.
    State().gCurrentFormat->FormatString = c.digits;
    State().gCurrentFormat->SetUnits(c.units);
    clsLoad load;
    EXPECT_EQ(load.ParseExcellon(Write(c.text), false), 1);
    EXPECT_EQ(Points(load), c.points);
  }
}

TEST_F(DrillParsers, ExcellonUnsizedToolIsNotedAndM00WhileAppendingKeepsTheTool) {
  clsLoad load;
  // The first point comes before a tool is chosen and so belongs to tool 0. With true as the
  // second argument M00 leaves tool 4 in force, where the same code with false steps on to tool 5.
  EXPECT_EQ(load.ParseExcellon(Write("X1Y1\r\nT4C0.02\r\nM00\r\nX2Y2\r\n"), true), 2);
  EXPECT_EQ(Points(load), "(0.0001,0.0001,0)(0.0002,0.0002,4)");
  EXPECT_FLOAT_EQ(load.DrillSizes[0], 0.01f);
  ASSERT_EQ(load.ParseNotes.size(), 1u);
  EXPECT_EQ(load.ParseNotes[0], "Tool 0 has no size: 0.01 in");
  // The progress bar moves at every tenth character scanned, to the characters of the lines read
  // so far: at the tenth (in "T4C0.02") the 11 of two lines against the file's 26; the 18 scanned
  // characters of the file reach no twentieth, so the bar stays there.
  EXPECT_EQ(State().window["pbStepProgress"].Value, gfProgressPercent(11, 26));
  // A hole code file sets it after every line: all 15 characters against the file's 21.
  clsLoad style1;
  // The third line holds only a code and one number, yet its characters count as well: 5 + 7 + 3 =
  // 15.
  style1.ParseDrillHoleCodeStyle1(Write("A 1 2\r\nB 10 20\r\nC 3\r\n"));
  EXPECT_EQ(State().window["pbStepProgress"].Value, gfProgressPercent(15, 21));
}

TEST_F(DrillParsers, ExcellonErrorsAreRaised) {
  // A negative tool, a tool number that is too high and an excessive repeat count each raise an
  // error instead of giving a partial result.
  const char* bad[] = {"T-1C0.02\r\n", "T99999C0.02\r\n", "X1Y1\r\nR99999X1\r\n"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    clsLoad load;
    EXPECT_THROW(load.ParseExcellon(Write(text), false), platform::Error);
  }
  clsLoad load;
  // EXPECT_THROW sees only the type of an exception, so the error number needs a catch block of
  // its own.
  try {
    load.ParseExcellon((dir_ / "missing.drl").string(), false);
    ADD_FAILURE() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::err::kFileNotFound);
  }
}

TEST_F(DrillParsers, DrillSizeConversion) {
  clsLoad load;
  load.ParseExcellon(Write(""), false);  // the parse's format: the current one
  // A size with a decimal point is scaled by its magnitude: 0.028 is already inches, 28.0 is
  // divided by 1000, 2800.0 by 10000 and 28000.0 by 100000. Zero and unreadable sizes give 0.015,
  // while 200000.0 gives 0 and a negative size passes unchanged.
  const std::pair<const char*, float> cases[] = {{"12", 0.015f},     {"0.028", 0.028f}, {"00280", 0.28f},
                                                 {"28.0", 0.028f},   {"2800.0", 0.28f}, {"28000.0", 0.28f},
                                                 {"200000.0", 0.0f}, {"0.0", 0.015f},   {"-0.5", -0.5f},
                                                 {"1.0e39", 0.015f}};  // beyond a single: as no number
  for (const auto& [text, inches] : cases) EXPECT_NEAR(load.ConvDrillSize(text), inches, 1e-6) << text;
  EXPECT_FALSE(load.DrillSizeExists(3));
  // Size 0 asks for a default, here 0.02 for tool 3. The table grows to four entries because tool
  // 0 has a slot too.
  load.SetDrillSize(3, 0);
  EXPECT_FLOAT_EQ(load.DrillSizes[3], 0.02f);
  EXPECT_EQ(load.DrillSizes.size(), 4u);
  EXPECT_THROW(load.DrillSizeExists(-1), platform::Error);
  EXPECT_THROW(load.SetDrillSize(clsLoad::kMaxTool + 1, 0.1f), platform::Error);
}

TEST_F(DrillParsers, HoleCodeAndPadsStyles) {
  clsLoad load;
  // The tool number is the character code of the hole letter, 65 for A and 66 for B. Commas
  // separate fields as blanks do, and the line with the two-letter code AB adds no point, which
  // leaves two.
  EXPECT_EQ(load.ParseDrillHoleCodeStyle1(Write("A  775 2850    X00775Y02850\r\nAB 1 2\r\nB,100,200\r\n")),
            2);
  EXPECT_EQ(Points(load), "(0.0775,0.2850,65)(0.0100,0.0200,66)");
  EXPECT_FLOAT_EQ(load.DrillSizes[65], 0.01f);

  clsLoad two;
  EXPECT_EQ(two.ParseDrillHoleCodeStyle2(Write("C11 16  C   37  2425    1250\r\n")), 1);
  EXPECT_EQ(Points(two), "(0.2425,0.1250,67)");
  EXPECT_FLOAT_EQ(two.DrillSizes[67], 0.015f);
  // A line of too few fields ends the parse with 0; the points before it stay.
  clsLoad shortLine;
  EXPECT_EQ(shortLine.ParseDrillHoleCodeStyle2(Write("C11 16 C 37 100 200\r\nC11 16\r\n")), 0);
  EXPECT_EQ(shortLine.DrillPoints.size(), 1u);

  clsLoad pads;
  // The "Drill:" line sets the tool and its size for the coordinate lines after it.
  EXPECT_EQ(pads.ParsePadsDrillStyle(Write("Drill: 12  Tool: 1  Feed: 0  Speed: 0\r\nX 1234  Y 3456\r\n")),
            1);
  EXPECT_EQ(Points(pads), "(0.1234,0.3456,1)");
  EXPECT_FLOAT_EQ(pads.DrillSizes[1], 0.015f);

  clsLoad none;
  // This parser answers a missing file with 0, where ParseExcellon raises an error.
  EXPECT_EQ(none.ParsePadsDrillStyle((dir_ / "missing.txt").string()), 0);
  EXPECT_EQ(none.ParseDrillHoleCodeStyle1(Write("")), 0);
}

TEST_F(DrillParsers, ExampleLines) {
  clsLoad load;
  EXPECT_EQ(load.DrillTypeExampleLines().size(), 5u);
  load.DrillType = "Pads Drill Type";
  EXPECT_EQ(load.DrillTypeExampleLines()[1], "X 1234  Y 3456");
  load.DrillType = "Other";
  EXPECT_TRUE(load.DrillTypeExampleLines().empty());
}

TEST_F(DrillParsers, RealKicadDrillFiles) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/kicad9-video/drill-inch-lz");
  const std::string base = quorvex::test::SharedDataDir() + "/gerber/";
  clsLoad metric, inch, six;
  ASSERT_EQ(metric.ParseExcellon(base + "kicad9-video/drill/video-PTH.drl", false), 1720);
  ASSERT_EQ(inch.ParseExcellon(base + "kicad9-video/drill-inch-lz/video.drl", false), 1720);
  if (quorvex::test::HaveSharedData("gerber/kicad6-video/drill")) {
    EXPECT_EQ(six.ParseExcellon(base + "kicad6-video/drill/video-PTH.drl", false), 1720);
  }
  // Tools run from 1 to 11 and slot 0 stays in front of them, hence twelve sizes and the index t -
  // 1. The tolerance is half of the last decimal listed here.
  const float report[] = {0.0157f, 0.0250f, 0.0295f, 0.0315f, 0.0320f, 0.0354f,
                          0.0394f, 0.0400f, 0.0600f, 0.0984f, 0.1260f};
  for (const clsLoad* load : {&metric, &inch}) {
    ASSERT_EQ(load->DrillSizes.size(), 12u);
    for (size_t t = 1; t <= 11; ++t) EXPECT_NEAR(load->DrillSizes[t], report[t - 1], 0.00005) << "tool " << t;
  }
  // Takes the points by value, so the order inside the clsLoad objects is untouched. Sorting by X,
  // then Y, pairs up the holes of both files even if they list them in different orders.
  auto sorted = [](std::vector<DrillPoint> v) {
    std::sort(v.begin(), v.end(),
              [](const DrillPoint& a, const DrillPoint& b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; });
    return v;
  };
  const auto a = sorted(metric.DrillPoints), b = sorted(inch.DrillPoints);
  int far = 0;
  // Indexing b by the size of a is in bounds because both parses were asserted to give 1720
  // points.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i].X - b[i].X) > 0.001f || std::abs(a[i].Y - b[i].Y) > 0.001f) ++far;
  EXPECT_EQ(far, 0);
}

TEST_F(DrillParsers, RealProtelDrillFile) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/gerbv-examples/protel-pnp");
  clsLoad load;
  ASSERT_EQ(load.ParseExcellon(
                quorvex::test::SharedDataDir() + "/gerber/gerbv-examples/protel-pnp/SE_SG_IF_V2.TXT", false),
            427);
  // The sizes and hole counts of the drill report.
  const float mils[] = {12, 16, 24, 28, 31, 35, 39, 51, 118, 126};
  // These counts add up to the 427 points asserted above, so no hole may belong to another tool.
  const int holes[] = {106, 86, 30, 10, 72, 87, 25, 3, 6, 2};
  ASSERT_EQ(load.DrillSizes.size(), 11u);
  for (int t = 1; t <= 10; ++t) {
    EXPECT_NEAR(load.DrillSizes[t], mils[t - 1] / 1000, 1e-6) << "tool " << t;
    EXPECT_EQ(std::count_if(load.DrillPoints.begin(), load.DrillPoints.end(),
                            [t](const DrillPoint& p) { return p.Tool == t; }),
              holes[t - 1])
        << "tool " << t;
  }
  // Misread digits or zeros would scale coordinates by powers of ten, which this range check helps
  // to expose.
  for (const DrillPoint& p : load.DrillPoints) {
    EXPECT_GT(p.X, 0);
    EXPECT_LT(p.X, 10);
  }
}

}  // namespace
}  // namespace ventrix
