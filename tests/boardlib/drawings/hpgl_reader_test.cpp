// The HPGL reader: command strings as a table of cases, labels, polygons, damaged input and the
// real plot files of the sample folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/hpgl_reader.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/run_program.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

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
      {"PU0,0PD1016,0;", {{0, 0, 1, 0}}},  // the mnemonic PD ends the pending PU
      {"PU0,0;PD1016,0", {{0, 0, 1, 0}}},  // the last command runs at the end of the file
      {"pu0,0;pd1016,0;", {}},             // lower case is no command
      {"PD;PR10,10,10,10;", {{0, 0, 10 * u, 10 * u}, {10 * u, 10 * u, 20 * u, 20 * u}}},
      // User units mapped onto P1 and P2: a unit square on a one-inch frame.
      {"IP0,0,1016,1016;SC0,1,0,1;PU0,0;PD1,1;", {{0, 0, 1, 1}}},
      {"IP0,0,1016,1016;SC0,100,100,0;PU0,100;PD50,0;", {{0, 0, 0.5f, 1}}},
      {"IP1016,0;SC0,1,0,1;PU0,0;PD1,0;", {{1, 0, 11, 0}}},  // P2 keeps its distance from P1
      {"SC0,10,0,10,2;PU0,0;PD1,1;", {{0, 0, 10 * u, 10 * u}}},  // factors: 10 plotter units a unit
      {"IP0,0,2032,1016;SC0,1,0,1,1;PU0,0;PD1,1;", {{0.5f, 0, 1.5f, 1}}},  // one scale, centred
      {"IP0,0,1016,1016;SC0,1,0,1;PU0,0;PR1,0;", {}},                       // pen up: no line
      {"IP0,0,1016,1016;SC0,1,0,1;PD;PR1,0;", {{0, 0, 1, 0}}},              // relative: a distance
      {"IP0,0,1016,1016;SC0,100,100,0;SC;PD0,1016;", {{0, 0, 0, 1}}},      // SC alone ends it
      {"IP0,0,1016,1016;SC0,1,0,1;IN;PD1016,0;", {{0, 0, 1, 0}}},          // and so does IN
      {"SC0,1,0,0;PD1016,0;", {{0, 0, 1, 0}}},  // an empty range is skipped
      // A pen-up arc about a scaled centre moves the point to (1, 0) inch.
      {"IP0,0,1016,1016;SC0,1,0,1;AA0.5,0,180;PD;PA0,0;", {{1, 0, 0, 0}}},
      {"PA;PD;PA-1016 1016;", {{0, 0, -1, 1}}},          // values split at blanks too
      {"PU;PR1016,0,1016,0;PD0,1016;", {{2, 0, 2, 1}}},  // pen up relative passes every pair
      {"PU;PA1016,0,2032,0;PD2032,1016;", {{2, 0, 2, 1}}},
      {"PDx,0;PD1016,0;", {{0, 0, 1, 0}}},   // a bad argument skips its command only
      {"PD1016,1016IN;", {{0, 0, 1, 1}}},    // IN ends the command glued to it
      {"PD1016;PD1016,0;", {{0, 0, 1, 0}}},  // an odd list too
      {"PM0;PD1016,0,1016,1016;PM2;EP;", {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 0}}},  // closed polygon
      {"PM;PD1016,0,1016,1016;PM2;EP;", {{0, 0, 1, 0}, {1, 0, 1, 1}}},  // PM without 0 starts no polygon
      // Encoded: (1016, 0) absolute, then (0, 1016) relative, then a pen-up move and a pen number.
      {"PE=o\xDE\xBF\xBFo\xDE<\xBF\xBF:\xC3;", {{0, 0, 1, 0}, {1, 0, 1, 1}}},
  };
  for (const Case& c : cases) {
    Load(c.text);
    const auto segments = Segments();
    ASSERT_EQ(segments.size(), c.segments.size()) << c.text;
    for (size_t i = 0; i < segments.size(); ++i)
      for (size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(segments[i][k], c.segments[i][k], 1e-6) << c.text << " " << i;
  }
  ClearLoadErrors(qviFileErrorClass::qvFECAll);
  Load("PDx,0;PD1;");
  EXPECT_EQ(State().loadErrors.count, 2);  // one warning per skipped command

  // An arc about a scaled centre: a half turn from (0, 0) about (0.5, 0) ends at (1, 0) inch.
  Load("IP0,0,1016,1016;SC0,1,0,1;PD;AA0.5,0,180;");
  const auto arc = std::find_if(lines.begin(), lines.end(),
                                [](const LineRecord& r) { return r.Pen == 8002 || r.Pen == 8003; });
  ASSERT_NE(arc, lines.end());
  ASSERT_NE(arc + 1, lines.end());
  EXPECT_NEAR(arc->X, 0.5, 1e-5);  // the centre's offset from the start
  EXPECT_NEAR(arc->Y, 0, 1e-5);
  EXPECT_NEAR((arc + 1)->X, 1, 1e-5);
  EXPECT_NEAR((arc + 1)->Y, 0, 1e-5);
}

// Arguments are trimmed: a blank after DT is no terminator, and labels lose their edge blanks.
TEST_F(HPGLReaderTest, ArgumentsAreTrimmed) {
  Load("DT ;LB  A B \x03;DT #;LBC#;");
  ASSERT_EQ(texts.Count(), 1);
  auto t = texts.Item(1);
  ASSERT_EQ(t->TextCount(), 2);
  EXPECT_EQ(t->Text(1), "A B");
  EXPECT_EQ(t->Text(2), "C");
}

// Every PW makes a line description of its own, even of a width already used.
TEST_F(HPGLReaderTest, EachPenWidthMakesANewLineDescription) {
  Load("PW0.5;PD1016,0;PW0.5;PD2032,0;");
  std::vector<int32_t> selects;
  for (const LineRecord& r : lines)
    if (pen::IsApertureSelect(r.Pen)) selects.push_back(r.Pen);
  ASSERT_EQ(selects.size(), 4u);  // default pen, paint, and one for each PW
  EXPECT_NE(selects[2], selects[3]);
}

// A board layer's plotter file load reports its progress through the layer's own event.
TEST_F(HPGLReaderTest, ALayersLoadRaisesTheLayersLoadProgress) {
  quorvex::test::TempFolder folder("qx_hpgl_layer");
  const std::string path = (folder.Path() / "layer.plt").string();
  std::ofstream(path, std::ios::binary) << "IN;SP1;PU0,0;PD2032,0;CI100;PU;PU0,0;PU";
  Layer layer;
  layer.psSetLayerCircuitBoard(&board);
  std::vector<float> progress;
  layer.Events().LoadProgress = [&progress](float percent) { progress.push_back(percent); };
  layer.Load(path, qviLoadLayerFormat::qvLLFHPGL);
  ASSERT_EQ(progress.size(), 19u);
  for (size_t i = 0; i < progress.size(); ++i) EXPECT_FLOAT_EQ(progress[i], 5.0f * static_cast<float>(i + 1));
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
  const auto rect =
      std::find_if(lines.begin(), lines.end(), [](const LineRecord& r) { return r.Pen == pen::kRectangle; });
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
  const std::string cases[] = {"",
                               "PD",
                               "PD,,,;",
                               "AA1,2;",
                               "PE" + std::string(40, '?') + "\xC0",
                               "SC1,2,3,4,9;PD1,1;",
                               "LB\x01\x02",
                               "PM1;PM2;EP;",
                               "PD" + big + ",0;"};
  for (const std::string& text : cases) EXPECT_NO_THROW(Load(text)) << text.substr(0, 20);
}

// A number beyond its field (a pen or scale type beyond 32 bits, a coordinate or size beyond a
// single) is a bad argument: its command is skipped with one warning, the next line still drawn.
TEST_F(HPGLReaderTest, NumbersBeyondTheirFieldsAreBadArguments) {
  const char* const cases[] = {"PW0.5,3e9;", "PW0.5,-1e300;", "SC0,1,0,1,1e10;", "PD1e39,0;", "PR0,-4e38;",
                               "CI2e38;"};
  for (const char* bad : cases) {
    SCOPED_TRACE(bad);
    ClearLoadErrors(qviFileErrorClass::qvFECAll);
    Load(std::string("PU0,0;") + bad + "PU0,0;PD1016,0;");
    EXPECT_EQ(State().loadErrors.count, 1);
    const auto segments = Segments();
    ASSERT_FALSE(segments.empty());
    EXPECT_FLOAT_EQ(segments.back()[2], 1);
    for (const LineRecord& r : lines) EXPECT_TRUE(std::isfinite(r.X) && std::isfinite(r.Y));
  }
  ClearLoadErrors(qviFileErrorClass::qvFECAll);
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

// The points of hp2xx's strokes (its gnuplot listing, in mm), in cells of 0.02 mm for lookups.
class StrokePoints {
 public:
  void Add(double x, double y) { points_.push_back({x, y}); }
  void Shift(double dx, double dy) {
    for (auto& p : points_) p.x += dx, p.y += dy;
    for (size_t i = 0; i < points_.size(); ++i) cells_[Key(points_[i].x, points_[i].y)].push_back(i);
  }
  // A point within tolerance of (x, y).
  bool Near(double x, double y, double tolerance) const {
    const int64_t cx = Cell(x), cy = Cell(y);
    for (int64_t i = cx - 1; i <= cx + 1; ++i)
      for (int64_t j = cy - 1; j <= cy + 1; ++j) {
        auto it = cells_.find(i * 1000003 + j);
        if (it == cells_.end()) continue;
        for (size_t k : it->second)
          if (std::hypot(points_[k].x - x, points_[k].y - y) <= tolerance) return true;
      }
    return false;
  }
  double MinX() const { return Min(&P::x); }
  double MinY() const { return Min(&P::y); }
  size_t Size() const { return points_.size(); }

 private:
  struct P {
    double x, y;
  };
  static int64_t Cell(double v) { return static_cast<int64_t>(std::floor(v / 0.02)); }
  static int64_t Key(double x, double y) { return Cell(x) * 1000003 + Cell(y); }
  double Min(double P::*field) const {
    double m = 1e300;
    for (const P& p : points_) m = std::min(m, p.*field);
    return m;
  }
  std::vector<P> points_;
  std::unordered_map<int64_t, std::vector<size_t>> cells_;
};

TEST_F(HPGLReaderTest, KiCadPlotAgreesWithHp2xxStrokes) {
  QUORVEX_REQUIRE_SHARED_DATA("hpgl/kicad6-video");
  if (::access("/usr/bin/hp2xx", X_OK) != 0) GTEST_SKIP() << "hp2xx is not installed (scripts/setup.sh)";
  const std::string path = quorvex::test::SharedDataDir() + "/hpgl/kicad6-video/video-top_copper.plt";
  quorvex::test::TempFolder folder("qx_hp2xx");
  const fs::path scratch = folder.Path();
  ASSERT_FALSE(scratch.empty());
  const std::string listing = (scratch / "strokes.gpt").string();
  ASSERT_EQ(quorvex::test::RunProgram({"/usr/bin/hp2xx", "-t", "-n", "-m", "gpt", "-f", listing, path},
                                      (scratch / "log.txt").string()),
            0);
  StrokePoints strokes;
  {
    std::ifstream in(listing);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream fields(line);
      double x = 0, y = 0;
      if (fields >> x >> y) strokes.Add(x, y);
    }
  }
  ASSERT_GT(strokes.Size(), 0u);

  gsLoadHPGL(path, lines, board, texts, pens);
  // Our outline points and circles in mm; both sets aligned on their lower-left corner.
  constexpr double kMm = 25.4;
  struct Circle {
    double x, y, r;
  };
  std::vector<std::pair<double, double>> vertices;
  std::vector<Circle> circles;
  int32_t shape = 0;
  const LineRecord* rectangle = nullptr;  // the size record of a filled rectangle (RR)
  for (const LineRecord& r : lines) {
    if (r.Pen >= 8192 && r.Pen < 268435455) shape = r.Pen;
    if (r.Pen == pen::kMove || r.Pen == pen::kDraw) vertices.emplace_back(r.X * kMm, r.Y * kMm);
    if (r.Pen == pen::kRectangle) {
      rectangle = &r;
      continue;
    }
    if (r.Pen == pen::kPointFlash && rectangle) {
      // Its corners are stroke points.
      for (double sx : {-0.5, 0.5})
        for (double sy : {-0.5, 0.5})
          vertices.emplace_back((r.X + sx * rectangle->X) * kMm, (r.Y + sy * rectangle->Y) * kMm);
    } else if (r.Pen == pen::kPointFlash) {
      BoardShapeParams params;
      board.pfGetBoardShapeParams(shape, params);
      circles.push_back({r.X * kMm, r.Y * kMm, params.Width / 2 * kMm});
    }
    rectangle = nullptr;
  }
  EXPECT_EQ(circles.size(), 3492u);
  double minX = 1e300, minY = 1e300;
  for (const auto& [x, y] : vertices) minX = std::min(minX, x), minY = std::min(minY, y);
  for (const Circle& c : circles) minX = std::min(minX, c.x - c.r), minY = std::min(minY, c.y - c.r);
  strokes.Shift(minX - strokes.MinX(), minY - strokes.MinY());

  size_t missing = 0;
  for (const auto& [x, y] : vertices) missing += !strokes.Near(x, y, 0.01);
  EXPECT_EQ(missing, 0u) << "of " << vertices.size() << " outline points";
  // Each circle: hp2xx strokes it through its rightmost and leftmost points.
  size_t missingCircles = 0;
  for (const Circle& c : circles) {
    if (c.r == 0) continue;  // "CI 0" (a pad drawn by the pen's width): hp2xx strokes nothing for it
    const bool right = strokes.Near(c.x + c.r, c.y, 0.01), left = strokes.Near(c.x - c.r, c.y, 0.01);
    if (!(right && left) && missingCircles < 5)
      ADD_FAILURE() << c.x << " " << c.y << " r " << c.r << " right " << right << " left " << left;
    missingCircles += !(right && left);
  }
  EXPECT_EQ(missingCircles, 0u) << "of " << circles.size() << " circles";
}

}  // namespace
}  // namespace qsb
