// The HPGL reader: command strings as a table of cases, labels, polygons, damaged input and the
// real plot files of the sample folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/hpgl_reader.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/model/circuit_board.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/shared_data.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

class HPGLReaderTest : public test::LibraryTest {
 protected:
  void Load(const std::string& text) {
    lines.clear();
    texts = TextObjects();
    gsLoadHPGLText(text, lines, board, texts, pens);
  }
  // The straight segments drawn: (x1, y1, x2, y2) from moves and draws.
  std::vector<std::vector<float>> Segments() const {
    std::vector<std::vector<float>> out;
    float x = 0, y = 0;
    for (const LineRecord& r : lines) {
      if (r.Pen == pen::kDraw) out.push_back({x, y, r.X, r.Y});
      if (r.Pen == pen::kDraw || r.Pen == pen::kMove) x = r.X, y = r.Y;
    }
    return out;
  }
  size_t CountPen(int32_t code) const {
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [code](const LineRecord& r) { return r.Pen == code; }));
  }

  CircuitBoard board;
  LineArray lines;
  TextObjects texts;
  std::vector<int32_t> pens{0, 255, 65280};
};

TEST_F(HPGLReaderTest, CommandStrings) {
  struct Case {
    const char* text;
    std::vector<std::vector<float>> segments;
  };
  const float u = 1.0f / 1016;
  const Case cases[] = {
      {"IN;SP1;PU0,0;PD1016,0;", {{0, 0, 1, 0}}},
      {"PU0,0PD1016,0;", {{0, 0, 1, 0}}},            // the mnemonic PD ends the pending PU
      {"PU0,0;PD1016,0", {{0, 0, 1, 0}}},            // the last command runs at the end of the file
      {"pu0,0;pd1016,0;", {}},                       // lower case is no command
      {"PD;PR10,10,10,10;", {{0, 0, 10 * u, 10 * u}, {10 * u, 10 * u, 20 * u, 20 * u}}},
      {"SC0,100,100,0;PD0,1016;", {{0, 0, 0, -1}}},
      {"SC0,100,100,0;SC;PD0,1016;", {{0, 0, 0, 1}}},
      {"PA;PD;PA-1016 1016;", {{0, 0, -1, 1}}},       // values split at blanks too
      {"PU;PR1016,0,1016,0;PD0,1016;", {{2, 0, 2, 1}}},  // pen up relative passes every pair
      {"PU;PA1016,0,2032,0;PD2032,1016;", {{2, 0, 2, 1}}},
      {"PDx,0;PD1016,0;", {{0, 0, 1, 0}}},           // a bad argument skips its command only
      {"PD1016;PD1016,0;", {{0, 0, 1, 0}}},          // an odd list too
      {"PM0;PD1016,0,1016,1016;PM2;EP;", {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 0}}},  // closed polygon
      // Encoded: (1016, 0) absolute, then (0, 1016) relative, then a pen-up move and a pen number.
      {"PE=o\xDE\xBF\xBFo\xDE<\xBF\xBF:\xC3;", {{0, 0, 1, 0}, {1, 0, 1, 1}}},
  };
  for (const Case& c : cases) {
    Load(c.text);
    const auto segments = Segments();
    ASSERT_EQ(segments.size(), c.segments.size()) << c.text;
    for (size_t i = 0; i < segments.size(); ++i)
      for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(segments[i][k], c.segments[i][k], 1e-6) << c.text << " " << i;
  }
  ClearLoadErrors(qviFileErrorClass::qvFECAll);
  Load("PDx,0;PD1;");
  EXPECT_EQ(State().loadErrors.count, 2);  // one warning per skipped command
}

TEST_F(HPGLReaderTest, CirclesRectanglesAndPens) {
  Load("PU1016,0;CI254;CI254,5;PD2032,0;");
  EXPECT_EQ(CountPen(pen::kPointFlash), 2u);
  BoardShapeParams circle;
  int32_t circleCode = 0;
  for (const LineRecord& r : lines)
    if (pen::IsApertureSelect(r.Pen) && r.Pen < 50000) circleCode = r.Pen;
  board.pfGetBoardShapeParams(circleCode, circle);
  EXPECT_NEAR(circle.Width, 0.5f, 1e-6);
  // After the circles the line goes back to the pen's shape, not the circle's.
  int32_t lastSelect = 0;
  for (const LineRecord& r : lines) {
    if (pen::IsApertureSelect(r.Pen)) lastSelect = r.Pen;
    if (r.Pen == pen::kDraw) {
      EXPECT_NE(lastSelect, circleCode);
    }
  }

  Load("RR1016,508;PD0,0;");
  ASSERT_EQ(CountPen(pen::kRectangle), 1u);
  const auto rect = std::find_if(lines.begin(), lines.end(), [](const LineRecord& r) { return r.Pen == pen::kRectangle; });
  EXPECT_FLOAT_EQ(rect->X, 1);
  EXPECT_FLOAT_EQ(rect->Y, 0.5f);
  EXPECT_FLOAT_EQ((rect + 1)->X, 0.5f);
  EXPECT_FLOAT_EQ((rect + 1)->Y, 0.25f);
  ASSERT_EQ(Segments().size(), 1u);
  EXPECT_FLOAT_EQ(Segments()[0][0], 1);  // the current point went to the far corner
  EXPECT_FLOAT_EQ(Segments()[0][1], 0.5f);

  // SP selects the pen's colour in the board's colour table.
  Load("SP2;PD1016,0;");
  EXPECT_EQ(board.Colors().back(), 65280);
}

TEST_F(HPGLReaderTest, LabelsGoIntoOneTextObjectPerPenAndSize) {
  Load("SI0.2,0.3;PU1016,1016;LBHELLO\x03;DT#;LBWORLD#;DT#,1;LBX#;SP2;LBOTHER#;");
  ASSERT_EQ(texts.Count(), 2);
  auto first = texts.Item("1|0.2|0.3");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->TextCount(), 3);
  EXPECT_EQ(first->Text(1), "HELLO");
  EXPECT_EQ(first->Text(2), "WORLD");
  EXPECT_EQ(first->Text(3), "X");  // DT#,1 left "#" as the terminator
  EXPECT_FLOAT_EQ(first->TextX(1), 1);
  EXPECT_NEAR(first->FontHeight(), 0.3f / 2.54f, 1e-6);
  EXPECT_EQ(texts.Item("2|0.2|0.3")->Color(), 65280);
  Load("DI0,1;CP2,1;LBUP\x03;LBNEXT\x03;");
  auto t = texts.Item(1);
  EXPECT_FLOAT_EQ(t->pfGetTextAngle(1), 90);
  EXPECT_FLOAT_EQ(t->pfGetTextCharOffset(1), 2);
  EXPECT_FLOAT_EQ(t->pfGetTextLineOffset(1), 1);
  EXPECT_FLOAT_EQ(t->pfGetTextCharOffset(2), 0);  // applied to the next label only
}

TEST_F(HPGLReaderTest, DamagedInputNeverStopsTheReader) {
  std::string big(1 << 20, '1');  // a megabyte of digits: no buffer limit
  const std::string cases[] = {"",         "PD",           "PD,,,;",        "AA1,2;",      "PE" + std::string(40, '?') + "\xC0",
                               "SC1,2,3,4,9;PD1,1;", "LB\x01\x02", "PM1;PM2;EP;", "PD" + big + ",0;"};
  for (const std::string& text : cases) EXPECT_NO_THROW(Load(text)) << text.substr(0, 20);
}

TEST_F(HPGLReaderTest, KiCadPlotGivesItsPadsAndPolygons) {
  QUORVEX_REQUIRE_SHARED_DATA("hpgl/kicad6-video");
  const std::string path = quorvex::test::SharedDataDir() + "/hpgl/kicad6-video/video-top_copper.plt";
  gsLoadHPGL(path, lines, board, texts, pens);
  EXPECT_EQ(CountPen(pen::kPointFlash), 3492u);
  // Polygons: a move followed by draws that come back to the move's point.
  size_t closed = 0;
  float sx = 0, sy = 0, x = 0, y = 0;
  bool open = false;
  for (const LineRecord& r : lines) {
    if (r.Pen == pen::kMove) {
      sx = x = r.X, sy = y = r.Y;
      open = true;
    } else if (r.Pen == pen::kDraw) {
      x = r.X, y = r.Y;
      if (open && x == sx && y == sy) {
        ++closed;
        open = false;
      }
    }
  }
  // Its 1,063 polygons come out closed (FP and EP write each; the second copy goes on from the
  // first); a few plain tracks that return to their start count too.
  EXPECT_GE(closed, 1063u);
  EXPECT_LE(closed, 1070u);
  EXPECT_EQ(State().loadErrors.count, 0);
}

TEST_F(HPGLReaderTest, EveryHp2xxSampleLoads) {
  QUORVEX_REQUIRE_SHARED_DATA("hpgl/hp2xx");
  for (const auto& entry : fs::directory_iterator(quorvex::test::SharedDataDir() + "/hpgl/hp2xx")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".hp" && ext != ".hpg" && ext != ".plt") continue;
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_NO_THROW(gsLoadHPGL(entry.path().string(), lines, board, texts, pens));
  }
}

}  // namespace
}  // namespace qsb
