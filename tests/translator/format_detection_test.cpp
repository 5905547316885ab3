#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"
#include "translator/gerber/format_detection.h"
#include "translator/jobs/engine_state.h"
#include "translator/steps/format_step.h"

namespace ventrix {
namespace {

class FormatDetection : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    dir_ = folder_.Path();
    ASSERT_FALSE(dir_.empty());
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static void ExpectDetected(const char* format, int32_t packing, int32_t units) {
    EXPECT_EQ(State().gDetectedFormat, format);
    EXPECT_EQ(State().gDetectedPacking, packing);
    EXPECT_EQ(State().gDetectedUnits, units);
  }
  quorvex::test::TempFolder folder_{"qvx_detect"};
  std::filesystem::path dir_;
};

// A rectangle outline from (0,0) to (w,h) in the given coordinate texts.
std::string Outline(const std::string& w, const std::string& h) {
  return "%FSLAX24Y24*%\r\n%ADD10C,0.01*%\r\nD10*\r\nG01*\r\nX0Y0D02*\r\nX" + w + "Y0D01*\r\nX" + w + "Y" +
         h + "D01*\r\nX0Y" + h + "D01*\r\nX0Y0D01*\r\nM02*\r\n";
}

TEST_F(FormatDetection, GerberChoosesTheSmallestPlausibleExtent) {
  // 5 by 4 inches in 2.4: "24" and "44" give the same extent, the first in the list wins.
  ASSERT_TRUE(gfDetectGerberFormat(Write("in.gbr", Outline("50000", "40000")), 2, 1, 20, 20));
  ExpectDetected("24", 2, 0);
  // The same board in millimetres with three decimals: "33" and "53" read 5 inches.
  ASSERT_TRUE(gfDetectGerberFormat(Write("mm.gbr", Outline("127000", "101600")), 2, 1, 20, 20));
  ExpectDetected("33", 2, 3);
}

TEST_F(FormatDetection, GerberTriesOnlyDrawsMovesAndFlashes) {
  // Eight-character coordinates would rule out "24": with D10 or without any D code they are
  // not tried.
  std::string text = Outline("50000", "40000");
  text.insert(0, "X+5000000Y0D10*\r\nX+5000000Y+5000000*\r\nX-5000000D*\r\n");
  ASSERT_TRUE(gfDetectGerberFormat(Write("d10.gbr", text), 2, 1, 20, 20));
  ExpectDetected("24", 2, 0);
  // Tried as a draw, they leave only candidates whose extent is absurd.
  text.insert(0, "X-5000000Y-5000000D01*\r\n");
  EXPECT_FALSE(gfDetectGerberFormat(Write("d01.gbr", text), 2, 1, 20, 20));
  ExpectDetected("24", 2, 0);
}

TEST_F(FormatDetection, GerberWithoutCoordinatesOrFileChoosesNothing) {
  State().gDetectedFormat = "35";
  State().gDetectedPacking = 1;
  EXPECT_FALSE(gfDetectGerberFormat(Write("empty.gbr", "%FSLAX24Y24*%\r\nM02*\r\n"), 2, 1, 20, 20));
  EXPECT_FALSE(gfDetectGerberFormat((dir_ / "missing.gbr").string(), 2, 1, 20, 20));
  ExpectDetected("35", 1, 0);
}

TEST_F(FormatDetection, LongCoordinateRulesOutShortCandidates) {
  std::vector<FormatCandidate> candidates = psBuildGerberCandidates();
  ASSERT_EQ(candidates.size(), 7u);
  clsFormat work;
  psUpdateFormatCandidates(candidates, "-1234567", "", work);
  std::string live;
  for (const FormatCandidate& c : candidates)
    if (c.Live) live += c.FormatString + " ";
  EXPECT_EQ(live, "25 35 44 53 ");
  // The survivors saw the X value, not the empty Y.
  EXPECT_NEAR(candidates[2].MinX, -12.34567, 1e-4);
  EXPECT_NEAR(candidates[6].MaxX, -1234.567 / 25.4, 1e-3);
  EXPECT_EQ(candidates[2].MaxY, -1000000.0f);
}

TEST_F(FormatDetection, DrillCandidatesAndZeroSuppression) {
  auto formats = [](int32_t units) {
    std::string out;
    for (const FormatCandidate& c : psBuildDrillCandidates(units, 2))
      out += c.FormatString + "/" + std::to_string(c.Units) + "/" + std::to_string(c.MaxLength) + "/" +
             std::to_string(c.PackingStyle) + " ";
    return out;
  };
  EXPECT_EQ(formats(0), "24/0/7/2 ");
  EXPECT_EQ(formats(3), "32/3/6/2 42/3/7/2 33/3/7/2 ");
  EXPECT_EQ(formats(1), "24/0/7/2 32/3/6/2 42/3/7/2 33/3/7/2 ");
  EXPECT_EQ(pfZeroSuppression("inch,lz", 9), 3);
  EXPECT_EQ(pfZeroSuppression("METRIC,TZ", 9), 2);
  EXPECT_EQ(pfZeroSuppression("METRIC", 9), 9);
}

TEST_F(FormatDetection, ExcellonHeader) {
  struct Case {
    const char* text;
    bool found;
    bool made;
    int32_t units, packing;
  };
  const Case cases[] = {
      {"M48\r\nINCH,LZ\r\nT1C0.02\r\n%\r\n", true, true, 0, 3},
      {"M48\r\nMETRIC,TZ\r\n", true, true, 3, 2},
      {"M48\r\nM71\r\n", true, true, 3, 3},
      {"M48\nM72,TZ\n", true, true, 0, 2},
      {"INCH\r\nM48\r\n", false, false, 0, 0},          // before the header
      {"M48\r\n%\r\nINCH\r\n", false, false, 0, 0},     // after its end
      {"M48\r\nLZ\r\n", false, true, 3, 3},             // zeros alone do not count as found
      {"M48\r\nINCH\r\nMETRIC\r\n", true, true, 3, 3},  // the later line wins
      {"X1000Y1000\r\n", false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::shared_ptr<clsFormat> format;
    EXPECT_EQ(gfReadExcellonHeader(Write("h.drl", c.text), format), c.found);
    ASSERT_EQ(format != nullptr, c.made);
    if (!format) continue;
    EXPECT_EQ(format->Units(), c.units);
    EXPECT_EQ(format->PackingStyle, c.packing);
    EXPECT_EQ(format->FormatString, "24");
  }
  std::shared_ptr<clsFormat> none;
  EXPECT_FALSE(gfReadExcellonHeader((dir_ / "missing.drl").string(), none));
  EXPECT_EQ(none, nullptr);
}

TEST_F(FormatDetection, DrillDetection) {
  // No header and no coordinate pair: every candidate stays, the last is chosen.
  ASSERT_TRUE(gfDetectDrillFormat(Write("none.drl", "T1\r\nM30\r\n"), nullptr, -20, -20, 30, 30));
  ExpectDetected("33", 3, 3);
  // An inch header leaves "24" alone.
  std::shared_ptr<clsFormat> header;
  const std::string inch =
      Write("inch.drl", "M48\r\nINCH,TZ\r\nT1C0.02\r\n%\r\nT1\r\nX012500Y-007500\r\nY1000\r\nM30\r\n");
  ASSERT_TRUE(gfReadExcellonHeader(inch, header));
  ASSERT_TRUE(gfDetectDrillFormat(inch, header, -20, -20, 30, 30));
  ExpectDetected("24", 2, 0);
  // A coordinate beyond the bounds rules a candidate out; all out leaves the detection alone.
  const std::string far = Write("far.drl", "M48\r\nMETRIC\r\n%\r\nX9000000Y0\r\n");
  ASSERT_TRUE(gfReadExcellonHeader(far, header));
  EXPECT_FALSE(gfDetectDrillFormat(far, header, -20, -20, 30, 30));
  ExpectDetected("24", 2, 0);
  // Comments are not read; a coordinate too long for every candidate rules all out.
  EXPECT_TRUE(
      gfDetectDrillFormat(Write("comment.drl", ";X123456789Y1\r\nM30\r\n"), nullptr, -20, -20, 30, 30));
  EXPECT_FALSE(gfDetectDrillFormat(Write("long.drl", "X12345678Y1\r\nM30\r\n"), nullptr, -20, -20, 30, 30));
  EXPECT_FALSE(gfDetectDrillFormat((dir_ / "missing.drl").string(), nullptr, -20, -20, 30, 30));
}

TEST_F(FormatDetection, DrillDetectionOnlyTriesFullPairs) {
  // An X alone is never tried; once both are read they carry over to later lines.
  const std::string path = Write("pairs.drl", "X-300000\r\nY0\r\n");
  // "-300000" reads -30 in as 2.4 and -3000 mm as 4.2 (both beyond the bounds), -300 mm as 3.3;
  // it is too long for 3.2.
  ASSERT_TRUE(gfDetectDrillFormat(path, nullptr, -20, -20, 30, 30));
  ExpectDetected("33", 3, 3);
}

TEST_F(FormatDetection, RealDrillFile) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/kicad9-video/drill-inch-lz");
  const std::string path = quorvex::test::SharedDataDir() + "/gerber/kicad9-video/drill-inch-lz/video.drl";
  std::shared_ptr<clsFormat> header;
  ASSERT_TRUE(gfReadExcellonHeader(path, header));
  EXPECT_EQ(header->Units(), 0);
  EXPECT_EQ(header->PackingStyle, 2);
  ASSERT_TRUE(gfDetectDrillFormat(path, header, -20, -20, 30, 30));
  ExpectDetected("24", 2, 0);
}

}  // namespace
}  // namespace ventrix
