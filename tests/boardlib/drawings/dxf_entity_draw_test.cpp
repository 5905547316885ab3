// DXF entities drawn into a drawing: blocks with composed transforms, polylines with bulges,
// solids as regions, ellipses as arcs, dimensions, texts, circles, layers and the sample files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/dxf_entity_draw.h"
#include "boardlib/drawings/dxf_reader.h"
#include "boardlib/fileformat/load_errors.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;
using DXFEntityDrawTest = test::LibraryTest;

// Each pair becomes two lines, the group code and then its value, both ended by CR LF: {0, "LINE"}
// gives "0\r\nLINE\r\n". Values are passed as text, so a test can write a number exactly as it
// wants it read, such as "02" or "1e39".
std::string EntityPairs(std::initializer_list<std::pair<int, std::string>> pairs) {
  std::string text;
  for (const auto& [code, value] : pairs) text += std::to_string(code) + "\r\n" + value + "\r\n";
  return text;
}

// The entities are text already made by EntityPairs and are pasted in between the block's header
// and its ENDBLK, so a block can hold INSERTs of other blocks. The base point goes into groups 10
// and 20.
std::string Block(const std::string& name, double baseX, double baseY, const std::string& entities) {
  return EntityPairs({{0, "BLOCK"}, {2, name}, {10, std::to_string(baseX)}, {20, std::to_string(baseY)}}) +
         entities + EntityPairs({{0, "ENDBLK"}});
}

// With empty blocks the BLOCKS section is left out altogether. The text ends with EOF, so a HEADER
// or TABLES section has to be put in front of the result, not appended to it.
std::string File(const std::string& blocks, const std::string& entities) {
  std::string text;
  if (!blocks.empty()) text += EntityPairs({{0, "SECTION"}, {2, "BLOCKS"}}) + blocks + EntityPairs({{0, "ENDSEC"}});
  text += EntityPairs({{0, "SECTION"}, {2, "ENTITIES"}}) + entities + EntityPairs({{0, "ENDSEC"}, {0, "EOF"}});
  return text;
}

// Without a layer no group 8 is written, and the line then lands in the drawing's own line array
// instead of a layer's.
std::string Line(double x1, double y1, double x2, double y2, const std::string& layer = "") {
  std::string t = EntityPairs({{0, "LINE"}});
  if (!layer.empty()) t += EntityPairs({{8, layer}});
  return t + EntityPairs({{10, std::to_string(x1)},
                    {20, std::to_string(y1)},
                    {11, std::to_string(x2)},
                    {21, std::to_string(y2)}});
}

// A scale or angle of 0 means that its group is left out, which tests the reader's defaults. It
// also means that a scale of 0 cannot be written with this helper.
std::string Insert(const std::string& name, double x, double y, double sx = 0, double sy = 0,
                   double angle = 0) {
  std::string t = EntityPairs({{0, "INSERT"}, {2, name}, {10, std::to_string(x)}, {20, std::to_string(y)}});
  if (sx != 0) t += EntityPairs({{41, std::to_string(sx)}});
  if (sy != 0) t += EntityPairs({{42, std::to_string(sy)}});
  if (angle != 0) t += EntityPairs({{50, std::to_string(angle)}});
  return t;
}

// Goes from text to work tables to drawing in memory, without a file. The line array is reset
// before the entities are drawn into it. Tests that depend on the file's unit go through LoadFile
// instead.
std::shared_ptr<Drawing> Build(const std::string& text) {
  DXFWorkTables tables;
  gsReadDXFText(text, tables);
  auto d = std::make_shared<Drawing>();
  d->pfGraphics().ResetLines();
  d->psBuildDXFDrawing(tables);
  return d;
}

// A drawing loaded from a DXF file, as the drawing openers load one.
std::shared_ptr<Drawing> LoadFile(const std::string& text) {
  quorvex::test::TempFolder folder{"qx_dxf_entities"};
  const fs::path path = folder.Path() / "d.dxf";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // Load opens the file. Binary mode keeps the CR LF pairs as EntityPairs wrote them; text mode on
  // Windows would turn each LF into another CR LF.
  std::ofstream(path, std::ios::binary) << text;
  auto d = std::make_shared<Drawing>();
  d->Load(path.string(), qviLoadLayerFormat::qvLLFDXF);
  return d;
}

// A HEADER section that holds just the unit. It belongs in front of the text from File, which ends
// with EOF.
std::string Units(const char* insUnits) {
  return EntityPairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$INSUNITS"}, {70, insUnits}, {0, "ENDSEC"}});
}

// Start and end in drawing order. The tests compare them in that order, so a segment drawn
// backwards does not match.
struct Segment {
  float x1, y1, x2, y2;
};

// The straight segments of a line array (a move or draw, then a draw).
std::vector<Segment> Segments(const LineArray& lines) {
  std::vector<Segment> out;
  // The current pen position, carried from record to record, since a draw record holds just its
  // end point.
  float x = 0, y = 0;
  bool arc = false;
  for (const LineRecord& r : lines) {
    if (r.Pen == pen::kMove) {
      x = r.X, y = r.Y;
    } else if (r.Pen == pen::kDraw) {
      // A draw after an arc record is that arc's end, not a straight segment, but it still moves
      // the current point. Move (0, 0), arc, draw (2, 0), draw (3, 0) gives one segment, from (2,
      // 0) to (3, 0).
      if (!arc) out.push_back({x, y, r.X, r.Y});
      x = r.X, y = r.Y;
      arc = false;
    } else if (pen::IsArc(r.Pen)) {
      // The X and Y of an arc record are offsets to the centre, so they must not replace the
      // current point.
      arc = true;
    }
  }
  return out;
}

// The comparison adds 1 for a record with exactly this pen code and 0 otherwise. The two arc
// directions have their own codes and are counted apart.
int Count(const LineArray& lines, int32_t penCode) {
  int n = 0;
  for (const LineRecord& r : lines) n += r.Pen == penCode;
  return n;
}

// The order is: subtract the base point, scale, turn, then move to the insertion point. In "base
// point", (1, 2) less (1, 1) is (0, 1), scaled (0, 2), turned by 90 degrees (-2, 0), moved (8, 0).
// For nested inserts the inner one is applied first: (0, 0) becomes (1, 0) in B, then 3 * 1 + 100
// = 103.
TEST_F(DXFEntityDrawTest, InsertsComposeTheirTransformsAndSubtractTheBasePoint) {
  struct Case {
    const char* name;
    std::string file;
    Segment want;
  };
  const Case cases[] = {
      {"scaled and turned",
       File(Block("B", 0, 0, Line(1, 2, 3, 4)), Insert("B", 10, 0, 2, 2, 90)),
       {6, 2, 2, 6}},
      {"base point", File(Block("B", 1, 1, Line(1, 2, 3, 4)), Insert("B", 10, 0, 2, 2, 90)), {8, 0, 4, 4}},
      {"no scales", File(Block("B", 0, 0, Line(1, 2, 3, 4)), Insert("B", 1, 1)), {2, 3, 4, 5}},
      {"nested",
       File(Block("A", 0, 0, Line(0, 0, 1, 0)) + Block("B", 0, 0, Insert("A", 1, 0)),
            Insert("B", 100, 0, 3, 3)),
       {103, 0, 106, 0}},
      {"mirrored", File(Block("B", 0, 0, Line(1, 0, 2, 0)), Insert("B", 0, 0, -1, 1)), {-1, 0, -2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = Build(c.file);
    auto segments = Segments(d->pfGraphics().lines);
    // An ASSERT, because the lines below index the first segment. It ends the whole test, so the
    // cases after a failing one are not run.
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_NEAR(segments[0].x1, c.want.x1, 1e-4);
    EXPECT_NEAR(segments[0].y1, c.want.y1, 1e-4);
    EXPECT_NEAR(segments[0].x2, c.want.x2, 1e-4);
    EXPECT_NEAR(segments[0].y2, c.want.y2, 1e-4);
  }
  // A block that was not read draws nothing.
  EXPECT_TRUE(Segments(Build(File("", Insert("NONE", 0, 0)))->pfGraphics().lines).empty());
}

// An arc with its points worked out as absolute coordinates, so that a test can compare them
// directly. The pen code is kept because it holds the direction of turning.
struct ArcRecord {
  float x1, y1, cx, cy, x2, y2;
  int32_t pen;
};

// The arcs of a line array: start (the point before), centre (start plus offsets), end.
std::vector<ArcRecord> Arcs(const LineArray& lines) {
  std::vector<ArcRecord> out;
  // An arc needs the record before it as its start and the one after it as its end, so the first
  // and last records are not looked at. Writing i + 1 < size() instead of i < size() - 1 keeps an
  // empty array from wrapping the unsigned size.
  for (size_t i = 1; i + 1 < lines.size(); ++i)
    if (pen::IsArc(lines[i].Pen)) {
      const LineRecord &s = lines[i - 1], &e = lines[i + 1];
      out.push_back({s.X, s.Y, s.X + lines[i].X, s.Y + lines[i].Y, e.X, e.Y, lines[i].Pen});
    }
  return out;
}

// Unequal scales would turn a circular arc into an elliptic one, which an arc record cannot hold.
// One scale is therefore used for the radius. In the first case, mapping the ends as points would
// give (0, 1) and (-2, 0), at distances 1 and 2 from the centre; with radius 1 * 2 they are (0, 2)
// and (-2, 0).
TEST_F(DXFEntityDrawTest, ArcsInScaledAndMirroredInsertsKeepTheirEndsOnOneCircle) {
  // An arc of radius 1 about the origin, with its start and end angles given in degrees.
  auto arc = [](const char* from, const char* to) {
    return EntityPairs({{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, from}, {51, to}});
  };
  struct Case {
    const char* name;
    std::string file;
    ArcRecord want;
  };
  // Start, centre and end are listed in drawing order. In "turned and offset", 0..90 is turned by
  // 90 degrees to 90..180 with radius 2 about (5, 0), so it runs from (5, 2) to (3, 0).
  const Case cases[] = {
      {"unequal scales take scale X", File(Block("B", 0, 0, arc("90", "180")), Insert("B", 0, 0, 2, 1)),
       {0, 2, 0, 0, -2, 0, pen::kArcCCW}},
      {"scale X 1 takes scale Y", File(Block("B", 0, 0, arc("0", "90")), Insert("B", 0, 0, 1, 3)),
       {3, 0, 0, 0, 0, 3, pen::kArcCCW}},
      // Mirrored arcs run counter-clockwise from the mapped end angle: 0..90 becomes 90..180
      // left to right, -90..0 top to bottom; both scales negative turn it by 180 degrees.
      {"mirrored left to right", File(Block("B", 0, 0, arc("0", "90")), Insert("B", 0, 0, -1, 1)),
       {0, 1, 0, 0, -1, 0, pen::kArcCCW}},
      {"mirrored top to bottom", File(Block("B", 0, 0, arc("0", "90")), Insert("B", 0, 0, 1, -1)),
       {0, -1, 0, 0, 1, 0, pen::kArcCCW}},
      {"both scales negative", File(Block("B", 0, 0, arc("0", "90")), Insert("B", 0, 0, -1, -1)),
       {-1, 0, 0, 0, 0, -1, pen::kArcCCW}},
      {"turned and offset", File(Block("B", 0, 0, arc("0", "90")), Insert("B", 5, 0, 2, 2, 90)),
       {5, 2, 5, 0, 3, 0, pen::kArcCCW}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto arcs = Arcs(Build(c.file)->pfGraphics().lines);
    ASSERT_EQ(arcs.size(), 1u);
    const ArcRecord& a = arcs[0];
    EXPECT_EQ(a.pen, c.want.pen);
    EXPECT_NEAR(a.x1, c.want.x1, 1e-4);
    EXPECT_NEAR(a.y1, c.want.y1, 1e-4);
    EXPECT_NEAR(a.cx, c.want.cx, 1e-4);
    EXPECT_NEAR(a.cy, c.want.cy, 1e-4);
    EXPECT_NEAR(a.x2, c.want.x2, 1e-4);
    EXPECT_NEAR(a.y2, c.want.y2, 1e-4);
    // Checks the rule itself besides the single values: both ends lie equally far from the centre,
    // whatever the insert's scales.
    EXPECT_NEAR(std::hypot(a.x1 - a.cx, a.y1 - a.cy), std::hypot(a.x2 - a.cx, a.y2 - a.cy), 1e-4);
  }
  // A circle of the same block takes the same radius as its arcs.
  auto circle = Build(File(Block("B", 0, 0, EntityPairs({{0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "1"}})),
                           Insert("B", 0, 0, 2, 1)));
  ASSERT_GE(circle->pfGraphics().primitives1Used, 1);
  // D1 is a diameter: radius 1 times scale X 2, doubled, is 4. The shapes are numbered from 1.
  EXPECT_FLOAT_EQ(circle->pfGraphics().tables.Primitives1[1].D1, 4.0f);
}

// A radius takes the insert's scale X, or its scale Y where scale X is exactly 1, and then the
// file's unit: a drawing in millimetres has the circles and arcs of the same drawing in inches.
TEST_F(DXFEntityDrawTest, RadiiTakeTheInsertScaleThenTheFileUnit) {
  // One circle and one arc of the same radius in one block, so that both have to come out with the
  // same scale and unit.
  const std::string shapes = EntityPairs({{0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "1"}}) +
                             EntityPairs({{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, "0"}, {51, "90"}});
  struct Case {
    const char* units;  // $INSUNITS, or none
    double sx, sy, radius;
  };
  // The sign of a scale does not reach the radius: -1 and 3 give 1, as scale X is not exactly 1
  // and its size is taken; 1 and -2 give 2. Scales 2 and 3 give 2, since scale Y counts just where
  // scale X is 1. Unit "4" then divides by 25.4 and unit "5" by 2.54, while "1" or no unit changes
  // nothing.
  const Case cases[] = {{nullptr, 1, 3, 3},     {"1", 1, 3, 3},       {"4", 1, 3, 3 / 25.4},
                        {"5", 1, 3, 3 / 2.54},  {"4", 2, 1, 2 / 25.4}, {"4", 2, 3, 2 / 25.4},
                        {nullptr, -1, 3, 1},    {"4", -1, 3, 1 / 25.4}, {"4", 1, -2, 2 / 25.4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.units ? c.units : "no units") + " " + std::to_string(c.sx) + " " +
                 std::to_string(c.sy));
    // The unit's section has to come first, as File closes the text with EOF. The drawing is
    // loaded from a file here so that its unit is applied.
    auto d = LoadFile((c.units ? Units(c.units) : "") + File(Block("B", 0, 0, shapes), Insert("B", 0, 0, c.sx, c.sy)));
    const DrawingGraphics& g = d->pfGraphics();
    ASSERT_EQ(g.primitives1Used, 1);
    EXPECT_NEAR(g.tables.Primitives1[1].D1, 2 * c.radius, 1e-6);
    const auto arcs = Arcs(g.lines);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_NEAR(std::hypot(arcs[0].x1 - arcs[0].cx, arcs[0].y1 - arcs[0].cy), c.radius, 1e-6);
    EXPECT_NEAR(std::hypot(arcs[0].x2 - arcs[0].cx, arcs[0].y2 - arcs[0].cy), c.radius, 1e-6);
  }
}

TEST_F(DXFEntityDrawTest, SelfInsertingAndTooDeepBlocksStopWithAnEntry) {
  // The load errors live in the library's state and not in the drawing, so they are cleared before
  // the counts below are taken.
  ClearLoadErrors(qviFileErrorClass::qvFECAll);
  // S inserts itself twice. Its line is drawn once, both inner inserts are refused, and the two
  // refusals make one entry between them.
  auto self = Build(
      File(Block("S", 0, 0, Line(0, 0, 1, 1) + Insert("S", 1, 0) + Insert("S", 0, 1)), Insert("S", 0, 0)));
  EXPECT_EQ(State().loadErrors.count, 1);
  EXPECT_EQ(Segments(self->pfGraphics().lines).size(), 1u);

  // A chain of 40 blocks each inserting the next: 32 levels are drawn.
  std::string blocks;
  // Each block draws one line of its own, so the number of segments equals the number of levels
  // drawn. Block i inserts block i + 1, which stands later in the text, so a block may be used
  // before it is defined. The last one inserts nothing.
  for (int i = 0; i < 40; ++i)
    blocks += Block("B" + std::to_string(i), 0, 0,
                    Line(i, 0, i, 1) + (i < 39 ? Insert("B" + std::to_string(i + 1), 0, 0) : ""));
  // Without clearing again, the entry of the self-inserting block would be counted along with the
  // one for the depth.
  ClearLoadErrors(qviFileErrorClass::qvFECAll);
  auto deep = Build(File(blocks, Insert("B0", 0, 0)));
  EXPECT_EQ(State().loadErrors.count, 1);
  // The levels up to the limit keep their lines; just the ones beyond it are cut off. The whole
  // insert is not dropped.
  EXPECT_EQ(Segments(deep->pfGraphics().lines).size(), static_cast<size_t>(kMaxDXFInsertDepth));
}

// Blocks holding only INSERTs, each inserting the next twice, the last a block that was not read:
// 2^22 INSERTs, past the budget, which their records use up though they add no line record.
TEST_F(DXFEntityDrawTest, BlocksOfOnlyInsertsUseUpTheBudget) {
  std::string blocks;
  // Below the depth limit of 32, so it is the budget and not the depth that stops the drawing. The
  // use doubles at every level: B0 is inserted once, B1 twice, B21 2^21 times, and its two INSERTs
  // make 2^22.
  const int depth = 22;
  for (int i = 0; i < depth; ++i) {
    const std::string next = i + 1 < depth ? "B" + std::to_string(i + 1) : "NONE";
    blocks += Block("B" + std::to_string(i), 0, 0, Insert(next, 0, 0) + Insert(next, 0, 0));
  }
  ClearLoadErrors(qviFileErrorClass::qvFECAll);
  // The LINE stands after the INSERT in the ENTITIES section, to show that using up the budget
  // inside blocks does not end the drawing of the records outside them.
  auto d = Build(File(blocks, Insert("B0", 0, 0) + Line(0, 0, 1, 0)));
  // One entry, however many INSERTs are passed over once the budget is gone. The slots are
  // numbered from 1, and the ASSERT keeps the next line from reading an unfilled one.
  ASSERT_EQ(State().loadErrors.count, 1);
  EXPECT_EQ(State().loadErrors.slots[1].value,
            "too many records drawn through blocks; the rest is passed over");
  EXPECT_EQ(Segments(d->pfGraphics().lines).size(), 1u);  // the records after the INSERT still drawn
}

TEST_F(DXFEntityDrawTest, PolylinesCloseByBitOneAndDrawBulgesAsArcs) {
  // Four corners of a unit square, with the flags of group 70 left to the caller: three sides when
  // open, four when closed.
  auto lw = [](const std::string& flags) {
    return EntityPairs({{0, "LWPOLYLINE"},
                  {90, "4"},
                  {70, flags},
                  {10, "0"},
                  {20, "0"},
                  {10, "1"},
                  {20, "0"},
                  {10, "1"},
                  {20, "1"},
                  {10, "0"},
                  {20, "1"}});
  };
  EXPECT_EQ(Segments(Build(File("", lw("1")))->pfGraphics().lines).size(), 4u);
  // Closed and ending on its first point: no zero-length closing segment.
  const std::string back = EntityPairs({{10, "0"}, {20, "0"}});
  EXPECT_EQ(Segments(Build(File("", lw("1") + back))->pfGraphics().lines).size(), 4u);
  // 129 is 128 + 1. Closing depends on the bit of value 1 and not on the whole value being 1, so
  // the other bit must not hinder it.
  EXPECT_EQ(Segments(Build(File("", lw("129")))->pfGraphics().lines).size(), 4u);
  EXPECT_EQ(Segments(Build(File("", lw("0")))->pfGraphics().lines).size(), 3u);

  // A bulge of 1 from (0, 0) to (2, 0): a half circle counter-clockwise about (1, 0); -1 clockwise.
  for (const auto& [bulge, code] : {std::pair{"1", pen::kArcCCW}, std::pair{"-1", pen::kArcCW}}) {
    auto d = Build(File(
        "", EntityPairs({{0, "LWPOLYLINE"}, {70, "0"}, {10, "0"}, {20, "0"}, {42, bulge}, {10, "2"}, {20, "0"}})));
    const LineArray& lines = d->pfGraphics().lines;
    ASSERT_EQ(Count(lines, code), 1);
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].Pen == code) {
        EXPECT_NEAR(lines[i].X, 1, 1e-6);  // centre offset from the start
        EXPECT_NEAR(lines[i].Y, 0, 1e-6);
        // The arc's end is in the draw record right after it, as an absolute point, unlike the
        // offsets in the arc record.
        EXPECT_NEAR(lines[i + 1].X, 2, 1e-6);
      }
  }

  // A closed POLYLINE whose last VERTEX ends the file is still closed; its first VERTEX adds a
  // segment of length 0 onto the first point.
  std::string poly = EntityPairs({{0, "POLYLINE"}, {66, "1"}, {70, "1"}, {10, "0"}, {20, "0"}});
  for (auto [x, y] : {std::pair{"5", "5"}, std::pair{"6", "5"}, std::pair{"6", "6"}})
    poly += EntityPairs({{0, "VERTEX"}, {10, x}, {20, y}});
  auto segments = Segments(LoadFile(File("", poly + EntityPairs({{0, "SEQEND"}})))->pfGraphics().lines);
  ASSERT_EQ(segments.size(), 4u);
  for (float v : {segments[0].x1, segments[0].y1, segments[0].x2, segments[0].y2}) EXPECT_FLOAT_EQ(v, 5);
  EXPECT_FLOAT_EQ(segments[1].x2, 6);
  EXPECT_FLOAT_EQ(segments[1].y2, 5);
  EXPECT_FLOAT_EQ(segments[3].x2, 5);
  EXPECT_FLOAT_EQ(segments[3].y2, 5);
  // A last VERTEX on the first point closes nothing more.
  const std::string onFirst = EntityPairs({{0, "VERTEX"}, {10, "5"}, {20, "5"}, {0, "SEQEND"}});
  // Still four: the one of length 0, then onto (6, 5), (6, 6) and (5, 5). A closing segment here
  // would make five.
  EXPECT_EQ(Segments(Build(File("", poly + onFirst))->pfGraphics().lines).size(), 4u);
}

// An LWPOLYLINE point is made by a group 20 directly after a group 10: a 10 without its 20 is
// overwritten by the next 10, and a 20 after another group makes no point.
TEST_F(DXFEntityDrawTest, LightPolylinePointsTakeTheTwentyDirectlyAfterTheirTen) {
  struct Case {
    const char* name;
    std::string pairs;
    std::vector<Segment> want;
  };
  // In the first case the 5 is lost to the 1 that follows it. In the second the 40 stands between
  // the point (2, 2) and the 20 of 7, so the 7 is passed over. The first point differs: it keeps
  // the X of the first 10, so 4, 5 and then 1 give (4, 1), and the 5 is the value dropped.
  const Case cases[] = {
      {"a 10 without its 20",
       EntityPairs({{10, "0"}, {20, "0"}, {10, "5"}, {10, "1"}, {20, "1"}}),
       {{0, 0, 1, 1}}},
      {"a 20 after a width",
       EntityPairs({{10, "0"}, {20, "0"}, {10, "2"}, {20, "2"}, {40, "0.5"}, {20, "7"}, {10, "3"}, {20, "0"}}),
       {{0, 0, 2, 2}, {2, 2, 3, 0}}},
      {"the first 10 without its 20",
       EntityPairs({{10, "4"}, {10, "5"}, {20, "1"}, {10, "6"}, {20, "2"}}),
       {{4, 1, 6, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto segments =
        Segments(LoadFile(File("", EntityPairs({{0, "LWPOLYLINE"}, {70, "0"}}) + c.pairs))->pfGraphics().lines);
    // A wrong count does not stop the test; the loop then compares as many segments as both lists
    // have, so that a failure also shows which points differ.
    EXPECT_EQ(segments.size(), c.want.size());
    for (size_t i = 0; i < std::min(segments.size(), c.want.size()); ++i) {
      EXPECT_FLOAT_EQ(segments[i].x1, c.want[i].x1);
      EXPECT_FLOAT_EQ(segments[i].y1, c.want[i].y1);
      EXPECT_FLOAT_EQ(segments[i].x2, c.want[i].x2);
      EXPECT_FLOAT_EQ(segments[i].y2, c.want[i].y2);
    }
  }
}

// Each VERTEX draws into the target of its own layer: the segment onto it and, for the last,
// the closing segment.
TEST_F(DXFEntityDrawTest, VerticesDrawIntoTheirOwnLayers) {
  std::string poly = EntityPairs({{0, "POLYLINE"}, {8, "A"}, {66, "1"}, {70, "1"}, {10, "0"}, {20, "0"}});
  poly += EntityPairs({{0, "VERTEX"}, {8, "A"}, {10, "0"}, {20, "0"}});
  poly += EntityPairs({{0, "VERTEX"}, {8, "A"}, {10, "1"}, {20, "0"}});
  // This vertex has no group 8, so it draws into the drawing itself although the POLYLINE and the
  // vertices before it are in layer A. As the last one it also takes the closing segment with it.
  poly += EntityPairs({{0, "VERTEX"}, {10, "1"}, {20, "1"}});
  auto d = Build(File("", poly + EntityPairs({{0, "SEQEND"}, {8, "A"}})));
  const auto inLayer = Segments(d->Layers().Item("A")->pfGraphics().lines);
  ASSERT_EQ(inLayer.size(), 2u);  // the first vertex's of length 0, then onto (1, 0)
  EXPECT_FLOAT_EQ(inLayer[0].x2, 0);
  EXPECT_FLOAT_EQ(inLayer[1].x2, 1);
  EXPECT_FLOAT_EQ(inLayer[1].y2, 0);
  const auto inDrawing = Segments(d->pfGraphics().lines);
  ASSERT_EQ(inDrawing.size(), 2u);
  // The segment starts at (1, 0), the vertex before it, which was drawn in layer A. The position
  // is carried over between targets, so the new target needs its own move to that point first.
  EXPECT_FLOAT_EQ(inDrawing[0].x1, 1);
  EXPECT_FLOAT_EQ(inDrawing[0].y2, 1);
  EXPECT_FLOAT_EQ(inDrawing[1].x2, 0);  // closed onto the first point
  EXPECT_FLOAT_EQ(inDrawing[1].y2, 0);

  // A VERTEX that does not follow its polyline draws nothing.
  auto stray = Build(File("", poly + EntityPairs({{0, "SEQEND"}}) + Line(5, 5, 6, 6) +
                                  EntityPairs({{0, "VERTEX"}, {10, "9"}, {20, "9"}})));
  // Two segments of the last vertex and one of the LINE. The stray VERTEX at (9, 9) would have
  // made a fourth.
  EXPECT_EQ(Segments(stray->pfGraphics().lines).size(), 3u);
}

TEST_F(DXFEntityDrawTest, SolidsAreRegionsEllipsesArcsAndDimensionsTheirBlocks) {
  // Collects the outline points between a region's start and end records. Moves and draws outside
  // a region are left out, so a solid drawn as plain lines would give an empty list.
  auto corners = [](const std::shared_ptr<Drawing>& d) {
    std::vector<std::pair<float, float>> out;
    bool in = false;
    for (const LineRecord& r : d->pfGraphics().lines) {
      if (r.Pen == pen::kRegionStart)
        in = true;
      else if (r.Pen == pen::kRegionEnd)
        in = false;
      else if (in && (r.Pen == pen::kMove || r.Pen == pen::kDraw))
        out.emplace_back(r.X, r.Y);
    }
    return out;
  };
  auto triangle = Build(File("", EntityPairs({{0, "SOLID"},
                                        {10, "0"},
                                        {20, "0"},
                                        {11, "2"},
                                        {21, "0"},
                                        {12, "1"},
                                        {22, "1"},
                                        {13, "1"},
                                        {23, "1"}})));
  // The third and fourth corners are the same point and give one corner. The outline ends by
  // returning to its first point.
  EXPECT_EQ(corners(triangle), (std::vector<std::pair<float, float>>{{0, 0}, {2, 0}, {1, 1}, {0, 0}}));
  // Four corners run 1, 2, 4, 3.
  auto quad = Build(File("", EntityPairs({{0, "TRACE"},
                                    {10, "0"},
                                    {20, "0"},
                                    {11, "2"},
                                    {21, "0"},
                                    {12, "0"},
                                    {22, "1"},
                                    {13, "2"},
                                    {23, "1"}})));
  // Taken in file order, (0, 0), (2, 0), (0, 1), (2, 1), the outline would cross itself; swapping
  // the last two corners makes it a rectangle.
  EXPECT_EQ(corners(quad), (std::vector<std::pair<float, float>>{{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}}));

  // A round ellipse of radius 2 about (1, 1): arcs whose ends lie on the circle.
  auto ellipse = Build(File("", EntityPairs({{0, "ELLIPSE"},
                                       {10, "1"},
                                       {20, "1"},
                                       {11, "2"},
                                       {21, "0"},
                                       {40, "1"},
                                       {41, "0"},
                                       {42, "6.283185307179586"}})));
  const LineArray& lines = ellipse->pfGraphics().lines;
  EXPECT_GE(Count(lines, pen::kArcCCW), 32);
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i].Pen == pen::kArcCCW) {
      EXPECT_NEAR(std::hypot(lines[i + 1].X - 1, lines[i + 1].Y - 1), 2, 1e-4);
    }

  // The dimension is drawn through the block it names in group 2, as an insert is. The one segment
  // is the block's line; the dimension's own point adds nothing.
  auto dimension = Build(File(Block("*D1", 0, 0, Line(0, 0, 5, 0)),
                              EntityPairs({{0, "DIMENSION"}, {2, "*D1"}, {10, "0"}, {20, "0"}})));
  EXPECT_EQ(Segments(dimension->pfGraphics().lines).size(), 1u);
}

TEST_F(DXFEntityDrawTest, CirclesShareShapesAndTextsScaleWithTheirInsert) {
  auto circle = [](const char* r) { return EntityPairs({{0, "CIRCLE"}, {10, "1"}, {20, "1"}, {40, r}}); };
  // Two circles have the same radius and share a shape, the third needs its own: three flashes,
  // two shapes.
  auto d = Build(File("", circle("0.05") + circle("0.05") + circle("0.1") + Line(0, 0, 1, 0)));
  const DrawingGraphics& g = d->pfGraphics();
  EXPECT_EQ(Count(g.lines, pen::kPointFlash), 3);
  EXPECT_EQ(g.primitives1Used, 2);
  EXPECT_EQ(g.lines[static_cast<size_t>(g.lastSelection)].Pen, 8192);  // lines select the plain shape again

  // The insert acts on a text in three ways: the height is 0.1 * 2 = 0.2, the point (1, 0) is
  // scaled to (2, 0) and turned to (0, 2), and the angle becomes 90.
  auto texts =
      Build(File(Block("T", 0, 0, EntityPairs({{0, "TEXT"}, {1, "Mixed Case"}, {10, "1"}, {20, "0"}, {40, "0.1"}})),
                 Insert("T", 0, 0, 2, 2, 90)));
  ASSERT_EQ(texts->TextObjects().Count(), 1);
  auto object = texts->TextObjects().Item(1);
  EXPECT_FLOAT_EQ(object->FontHeight(), 0.2f);
  EXPECT_EQ(object->Text(1), "Mixed Case");
  EXPECT_NEAR(object->TextX(1), 0, 1e-5);
  EXPECT_NEAR(object->TextY(1), 2, 1e-5);
  EXPECT_NEAR(object->pfGetTextAngle(1), 90, 1e-3);
}

TEST_F(DXFEntityDrawTest, TextMirrorCodesTwoAndFourOnly) {
  // The code is compared as text and not as a number: "2.0" and "02" do not mirror although they
  // equal 2. "6", which has the bits of both 2 and 4, mirrors neither way, and "1e20", too large
  // for an integer, is simply no mirror code.
  const std::pair<const char*, qviMirror> cases[] = {{"0", qviMirror::qvMNone},
                                                     {"2", qviMirror::qvMLeftToRight},
                                                     {"4", qviMirror::qvMTopToBottom},
                                                     {"6", qviMirror::qvMNone},
                                                     {"2.0", qviMirror::qvMNone},
                                                     {"02", qviMirror::qvMNone},
                                                     {"2.5", qviMirror::qvMNone},
                                                     {"1e20", qviMirror::qvMNone}};
  for (const auto& [code, mirror] : cases) {
    auto d = Build(File("", EntityPairs({{0, "TEXT"}, {1, "M"}, {10, "1"}, {20, "0"}, {40, "0.1"}, {71, code}})));
    ASSERT_EQ(d->TextObjects().Count(), 1) << code;
    EXPECT_EQ(d->TextObjects().Item(1)->Mirror(1), mirror) << code;
  }
}

// A record with a value beyond single precision, where it is read or once it is mapped, is passed
// over whole with one entry; the records around it are drawn.
TEST_F(DXFEntityDrawTest, RecordsBeyondSinglePrecisionArePassedOverWithAnEntry) {
  struct Case {
    const char* name;
    // The blocks default to empty, so a case lists them just where its record needs one.
    std::string record, blocks = "";
  };
  // The largest float is about 3.4e38, so 1e39 does not fit. In the last case 1e30 does fit where
  // it is read, but scaled by 1e10 it is 1e40, so the check is needed again after mapping. The
  // polyline's first two points are valid and still draw nothing, as the record is dropped whole.
  const Case cases[] = {
      {"line", EntityPairs({{0, "LINE"}, {10, "1e39"}, {20, "0"}, {11, "1"}, {21, "1"}})},
      {"arc", EntityPairs({{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "1e39"}, {50, "0"}, {51, "90"}})},
      {"circle", EntityPairs({{0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "1e300"}})},
      {"text", EntityPairs({{0, "TEXT"}, {1, "T"}, {10, "0"}, {20, "0"}, {40, "1e39"}})},
      {"polyline point", EntityPairs({{0, "LWPOLYLINE"}, {70, "1"}, {10, "5"}, {20, "5"}, {10, "6"},
                                      {20, "5"}, {10, "6"}, {20, "1e39"}})},
      {"solid", EntityPairs({{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"},
                             {22, "1e39"}})},
      {"mapped by its block", Insert("BIG", 0, 0, 1e10, 1e10), Block("BIG", 0, 0, Line(0, 0, 1e30, 0))}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLoadErrors(qviFileErrorClass::qvFECAll);
    // The bad record comes twice but is reported once. The good lines on both sides show that
    // neither what was drawn before nor what follows is lost.
    auto d = LoadFile(File(c.blocks, Line(0, 0, 1, 0) + c.record + c.record + Line(2, 0, 3, 0)));
    ASSERT_EQ(State().loadErrors.count, 1);
    EXPECT_EQ(State().loadErrors.slots[1].value, "a value beyond single precision; such records are passed over");
    const DrawingGraphics& g = d->pfGraphics();
    const auto segments = Segments(g.lines);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_FLOAT_EQ(segments[1].x1, 2);
    EXPECT_TRUE(Arcs(g.lines).empty());
    EXPECT_EQ(g.primitives1Used, 0);
    EXPECT_EQ(d->TextObjects().Count(), 0);
    EXPECT_EQ(Count(g.lines, pen::kRegionStart), 0);
    // Looks at the raw records up to the next free index, so a value that is not finite is also
    // found in records that Segments and Arcs leave out.
    for (int32_t i = 0; i < g.nextIndex; ++i) {
      EXPECT_TRUE(std::isfinite(g.lines[static_cast<size_t>(i)].X)) << i;
      EXPECT_TRUE(std::isfinite(g.lines[static_cast<size_t>(i)].Y)) << i;
    }
  }
}

// A text without its string still makes its text object and an empty entry.
TEST_F(DXFEntityDrawTest, ATextWithoutItsStringIsAnEmptyText) {
  // Group 1 is missing altogether, which is not the same as being there with an empty value.
  auto d = Build(File("", EntityPairs({{0, "TEXT"}, {10, "1"}, {20, "2"}, {40, "0.1"}})));
  ASSERT_EQ(d->TextObjects().Count(), 1);
  const auto object = d->TextObjects().Item(1);
  EXPECT_FLOAT_EQ(object->FontHeight(), 0.1f);
  ASSERT_EQ(object->TextCount(), 1);
  EXPECT_EQ(object->Text(1), "");
}

TEST_F(DXFEntityDrawTest, TextsTurnOnlyByTheirInsertsAngle) {
  // The text has an angle of 10 degrees of its own, to which the insert's angle is added: 30 + 10
  // = 40, 90 + 10 = 100. A negative scale leaves the angle alone, so a mirrored insert still gives
  // 10.
  const auto text = EntityPairs({{0, "TEXT"}, {1, "T"}, {10, "1"}, {20, "0"}, {40, "0.1"}, {50, "10"}});
  const std::pair<std::string, double> cases[] = {{Insert("T", 0, 0, -1, 1), 10},
                                                  {Insert("T", 0, 0, 1, -1), 10},
                                                  {Insert("T", 0, 0, -1, 1, 30), 40},
                                                  {Insert("T", 0, 0, 2, 2, 90), 100}};
  for (const auto& [insert, angle] : cases) {
    SCOPED_TRACE(angle);
    auto d = Build(File(Block("T", 0, 0, text), insert));
    ASSERT_EQ(d->TextObjects().Count(), 1);
    EXPECT_NEAR(d->TextObjects().Item(1)->pfGetTextAngle(1), angle, 1e-3);
  }
}

// The flash table grows 50 free entries at a time; the saved drawing holds only the shapes made
// and reads back with the same codes.
TEST_F(DXFEntityDrawTest, ASavedDrawingKeepsOnlyTheFlashShapesItMade) {
  auto circle = [](const char* r) { return EntityPairs({{0, "CIRCLE"}, {10, "1"}, {20, "1"}, {40, r}}); };
  auto d = Build(File("", circle("0.05") + circle("0.1") + circle("0.05")));
  // Index 0 is not used for a shape, which makes 1 + 1 + 50 = 52. The second radius takes a free
  // slot and the repeated one takes none, so the table does not grow again.
  EXPECT_EQ(d->pfGraphics().tables.Primitives1.size(), 52u);  // slot 1 and 50 free beyond it
  platform::MemoryTextWriter out;
  d->psWriteDrawingXML(out, "");
  size_t records = 0;
  for (size_t at = out.Text().find("<Prim>"); at != std::string::npos; at = out.Text().find("<Prim>", at + 1))
    ++records;
  EXPECT_EQ(records, 2u);

  platform::MemoryTextReader in(out.Text());
  std::string first;
  // The reader starts after the opening line of the drawing, so that line has to be taken from the
  // text first.
  ASSERT_TRUE(in.ReadLine(first));  // the <Drawing> line
  Drawing back;
  back.psReadDrawingXML(in);
  const auto& table = back.pfGraphics().tables.Primitives1;
  // The unused index 0 and the two shapes; the free entries were not written. The shapes keep
  // their numbers, as the saved flashes refer to them by number.
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[1].Kind, primkind::kCircle);
  EXPECT_FLOAT_EQ(table[1].D1, 0.1f);  // radius 0.05
  EXPECT_FLOAT_EQ(table[2].D1, 0.2f);
  EXPECT_EQ(Count(back.pfGraphics().lines, pen::kPointFlash), 3);
}

TEST_F(DXFEntityDrawTest, LayersTakeTheirEntitiesColoursAndFlashTable) {
  // Just "Top" is listed in the layer table, with colour 1. "Other" is first named by an entity,
  // which makes the layer with colour 0.
  const std::string tables = EntityPairs({{0, "SECTION"},
                                    {2, "TABLES"},
                                    {0, "TABLE"},
                                    {2, "LAYER"},
                                    {0, "LAYER"},
                                    {2, "Top"},
                                    {62, "1"},
                                    {0, "ENDTAB"},
                                    {0, "ENDSEC"}});
  const std::string text = EntityPairs({{0, "TEXT"},
                                  {8, "Top"},
                                  {1, "a"},
                                  {10, "0"},
                                  {20, "0"},
                                  {40, "0.1"},
                                  {0, "TEXT"},
                                  {8, "Other"},
                                  {1, "b"},
                                  {10, "0"},
                                  {20, "0"},
                                  {40, "0.1"},
                                  {0, "CIRCLE"},
                                  {8, "Top"},
                                  {10, "0"},
                                  {20, "0"},
                                  {40, "1"}});
  auto d = Build(tables + File("", Line(0, 0, 1, 1, "Top") + text));
  ASSERT_EQ(d->Layers().Count(), 2);
  // The file spells the name "Top", so layers are found without regard to case.
  auto top = d->Layers().Item("TOP");
  EXPECT_EQ(top->Color(), gfDXFColorToRGB(1));
  EXPECT_EQ(d->Layers().Item("OTHER")->Color(), 0);
  EXPECT_EQ(top->ShapesCount(), 0);  // circles are point flashes
  EXPECT_EQ(top->TextObjects().Count(), 1);
  EXPECT_EQ(d->Layers().Item("OTHER")->TextObjects().Count(), 1);
  EXPECT_EQ(Segments(top->pfGraphics().lines).size(), 1u);
  // The line array holds one record even when no entity has drawn into it, so a size of 1 means
  // empty here.
  EXPECT_EQ(d->pfGraphics().lines.size(), 1u);  // nothing without a layer
}

TEST_F(DXFEntityDrawTest, SampleFilesLoadIntoDrawings) {
  const fs::path root = fs::path(quorvex::test::SharedDataDir()) / "dxf";
  // Without the sample folder the test counts as skipped and not as passed.
  if (!fs::exists(root)) GTEST_SKIP() << "no sample DXF files at " << root;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".dxf") continue;
    SCOPED_TRACE(entry.path().string());
    Drawing d;
    d.Load(entry.path().string(), qviLoadLayerFormat::qvLLFDXF);
    EXPECT_TRUE(d.pfLoaded());
    // Fails for a drawing that loaded without error but has no width, such as one in which nothing
    // was drawn.
    EXPECT_LT(d.MinX(), d.MaxX());
  }
  const fs::path video = root / "kicad9-video" / "video-B_Cu.dxf";
  // Leaves the test passed when this one sample is absent; the checks of the loop above have been
  // made by then.
  if (!fs::exists(video)) return;
  Drawing d;
  d.Load(video.string(), qviLoadLayerFormat::qvLLFDXF);
  // The layers are dereferenced below, so a missing one has to end the test here.
  ASSERT_TRUE(d.Layers().Item("BLACK"));
  ASSERT_TRUE(d.Layers().Item("WHITE"));
  // Exact counts for this one file. They change with the sample itself, and also with any change
  // in how circles become flashes or polylines become draw records.
  EXPECT_EQ(Count(d.Layers().Item("BLACK")->pfGraphics().lines, pen::kPointFlash), 1720);
  EXPECT_EQ(Count(d.Layers().Item("WHITE")->pfGraphics().lines, pen::kPointFlash), 1720);
  EXPECT_EQ(Count(d.Layers().Item("BLACK")->pfGraphics().lines, pen::kDraw), 54131);
  // Checks that the unit was applied: lengths left in millimetres would come out 25.4 times as
  // large as in inches.
  EXPECT_LT(d.MaxX() - d.MinX(), 20);  // inches
}

}  // namespace
}  // namespace qsb
