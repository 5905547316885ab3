// Drawings and drawing layers: defaults, pens, keys, transforms, extents, loading, shape queries,
// the XML round trip and the board's use of them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/dxf_entity_draw.h"
#include "boardlib/drawings/dxf_reader.h"
#include "boardlib/drawings/faults.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/rendering/draw_colors.h"
#include "boardlib/rendering/draw_pass.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/boardlib/model_change_log.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

// Builds DXF text from group codes and values, a line for the code and a line for the value, both
// ended by CR LF: {0, "LINE"} becomes "0\r\nLINE\r\n". The values are plain pointers copied into
// the result during the call, so a c_str() of a string that lives through the call will do.
std::string Pairs(std::initializer_list<std::pair<int, const char*>> pairs) {
  std::string text;
  for (const auto& [code, value] : pairs) text += std::to_string(code) + "\r\n" + value + "\r\n";
  return text;
}

// Wraps entity records into an ENTITIES section and ends the file after it. Since it closes with
// EOF, other sections such as HEADER, TABLES or BLOCKS have to be put in front of its result.
// Empty records give a well-formed file that draws nothing.
std::string Entities(const std::string& records) {
  return Pairs({{0, "SECTION"}, {2, "ENTITIES"}}) + records + Pairs({{0, "ENDSEC"}, {0, "EOF"}});
}

// Fixture of the drawing tests: it writes small input files into a temporary folder, loads them
// through the real file path, and takes drawings to XML text and back in memory.
class DrawingsTest : public test::LibraryTest {
 protected:
  // The base fixture is set up first. A failed ASSERT in SetUp keeps the test body from running,
  // so no test goes on to write files relative to an empty path.
  void SetUp() override {
    test::LibraryTest::SetUp();
    dir_ = folder_.Path();
    ASSERT_FALSE(dir_.empty());
  }
  // Binary mode keeps the CR LF ends and the exact character count, on which the progress test
  // depends. The stream is a temporary that closes at the end of its statement, so the file is
  // complete before its path is handed out. An existing file of that name is replaced.
  std::string WriteFile(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  // A drawing loaded from DXF text.
  std::shared_ptr<Drawing> LoadDXF(const std::string& text) {
    // The same d.dxf is written anew by every call, so a second load in one test replaces the file
    // of the first. A load that raises passes its error on to the test.
    auto drawing = std::make_shared<Drawing>();
    drawing->Load(WriteFile("d.dxf", text), qviLoadLayerFormat::qvLLFDXF);
    return drawing;
  }
  // Collects the XML in memory, so that two writes can be compared byte for byte.
  static std::string Write(const Drawings& drawings) {
    platform::MemoryTextWriter out;
    psWriteDrawingsXML(drawings, out, "");
    return out.Text();
  }
  // The collection reader starts inside its element, so the opening "<Drawings>" line is taken off
  // first. Text given here must therefore begin with that line, or its first record would be lost.
  static void Read(Drawings& drawings, const std::string& text) {
    platform::MemoryTextReader in(text);
    std::string first;
    in.ReadLine(first);
    psReadDrawingsXML(drawings, in);
  }
  quorvex::test::TempFolder folder_{"qx_drawings"};
  fs::path dir_;
};

// The records of a line array with the given pen.
std::vector<LineRecord> WithPen(const LineArray& lines, int32_t penCode) {
  // The matches are copied in array order, so index 0 of the result is the first such record
  // drawn. Changes to the copies do not reach the drawing.
  std::vector<LineRecord> out;
  for (const LineRecord& r : lines)
    if (r.Pen == penCode) out.push_back(r);
  return out;
}

// ---------------------------------------------------------------- defaults, pens, keys

TEST_F(DrawingsTest, NewDrawingsAndLayersStartAsDescribed) {
  Drawing d;
  // A drawing starts hidden and a successful load shows it, while a layer below is visible from
  // the start, so showing the drawing is enough to show its layers.
  EXPECT_FALSE(d.Visible());
  EXPECT_FALSE(d.pfLoaded());
  EXPECT_EQ(d.Side(), qviSides::qvAny);
  EXPECT_EQ(d.FillStyle(), qviFillStyle::qvFillTransparent);
  // The line array does not start empty: it holds one record that selects code 8192, just below
  // 8193, the code of the first shape a test adds to Primitives1.
  ASSERT_EQ(d.pfGraphics().lines.size(), 1u);
  EXPECT_EQ(d.pfGraphics().lines[0].Pen, 8192);
  EXPECT_FALSE(d.pfHasLayers());

  DrawingLayer layer;
  EXPECT_TRUE(layer.Visible());
  EXPECT_EQ(layer.Side(), qviSides::qvAny);
  EXPECT_EQ(layer.FillStyle(), qviFillStyle::qvFillTransparent);
  EXPECT_EQ(layer.ShapesCount(), 0);
}

// Showing or hiding a drawing asks its board's views for a repaint, each time it is set.
TEST_F(DrawingsTest, ChangingVisibilityAnnouncesARedrawOfItsBoard) {
  CircuitBoard board;
  Drawing drawing;
  // The drawing stands alone and is in no collection, so its owner is set by hand; without a board
  // the announcements would have none to name.
  drawing.psSetOwnerBoard(&board);
  struct Step {
    bool visible;
    bool heard;
  };
  // Every setting asks for a redraw, the same value too.
  const Step steps[] = {{false, true}, {true, true}, {true, true}, {false, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string("visible ") + (s.visible ? "true" : "false"));
    // A new log for every step, so that an announcement of an earlier setting cannot pass for one
    // of this step.
    test::ModelChangeLog log;
    drawing.SetVisible(s.visible);
    EXPECT_EQ(drawing.Visible(), s.visible);
    EXPECT_EQ(log.Heard(ModelChange::Drawing), s.heard);
    EXPECT_EQ(log.Heard(ModelChange::Drawings), s.heard);
    for (const auto& e : log.heard) EXPECT_EQ(e.board, &board);
  }
}

// Adding a drawing, or asking for one already there, asks the owner board's views to draw
// afresh.
TEST_F(DrawingsTest, AddingADrawingAnnouncesARedrawOfItsBoard) {
  CircuitBoard board;
  // The first D1 creates the drawing, the second finds it again, and the empty key has to yield a
  // drawing as well.
  for (const char* key : {"D1", "D1", ""}) {
    SCOPED_TRACE(key);
    test::ModelChangeLog log;
    ASSERT_TRUE(board.Drawings()->Add("", key));
    EXPECT_TRUE(log.Heard(ModelChange::Drawing));
    for (const auto& e : log.heard) EXPECT_EQ(e.board, &board);
  }
}

TEST_F(DrawingsTest, PensGrowToTheirIndexAndIgnoreOutOfRange) {
  Drawing d;
  // Setting index 5 makes the list six long, 0 to 5, and the slots skipped on the way read as 0.
  d.SetPens(5, 255);
  EXPECT_EQ(d.pfPens().size(), 6u);
  EXPECT_EQ(d.Pens(5), 255);
  EXPECT_EQ(d.Pens(3), 0);
  // Valid pen numbers run from 0 to 999. A write outside them is dropped without an error and
  // without growing the list, and a read outside them gives 0.
  d.SetPens(1000, 7);
  d.SetPens(-1, 7);
  EXPECT_EQ(d.pfPens().size(), 6u);
  EXPECT_EQ(d.Pens(1000), 0);
  EXPECT_EQ(d.Pens(-1), 0);
  // The highest index still accepted, next to the 1000 refused above.
  d.SetPens(999, 9);
  EXPECT_EQ(d.Pens(999), 9);
}

TEST_F(DrawingsTest, AddReturnsTheStoredDrawingAndAddExistingTakesTheFirstFreeKey) {
  auto board = std::make_shared<CircuitBoard>();
  Drawings drawings(board.get());
  auto k = drawings.Add("ignored", "K");
  // A key in use returns the stored drawing itself, the same pointer, and the count stays at 1.
  // The first argument plays no part in the match.
  EXPECT_EQ(drawings.Add("other", "K"), k);
  EXPECT_EQ(drawings.Count(), 1);
  EXPECT_EQ(k->Key(), "K");
  EXPECT_EQ(k->pfOwnerBoard(), board.get());

  // With A and A1 taken, the drawing keyed A is tried as A, then A1, then A2, which is free.
  drawings.Add("", "A");
  drawings.Add("", "A1");
  auto a = std::make_shared<Drawing>();
  a->psSetKey("A");
  EXPECT_EQ(drawings.AddExisting(a), "A2");
  // The key in the collection and the drawing's own key can differ from here on: lookups and
  // Remove go by "A2", while Key() still says "A".
  EXPECT_EQ(a->Key(), "A");
  EXPECT_EQ(drawings.Item("A2"), a);

  // Asks for the texts before the removal, so that the check after it is not made on a drawing
  // whose text collection was never touched.
  a->TextObjects();
  drawings.Remove("A2");
  // K, A and A1 are left.
  EXPECT_EQ(drawings.Count(), 3);
  EXPECT_FALSE(a->pfHasTextObjects());
  drawings.Remove("missing");  // nothing
  EXPECT_EQ(drawings.Count(), 3);
}

// ---------------------------------------------------------------- transforms

// A drawing with one point draw from (0, 0) to (2, 1), a counter-clockwise arc, a flash of a 0.1
// by 0.3 rectangle (selected twice) and a layer with the same draw.
std::shared_ptr<Drawing> TransformFixture() {
  auto d = std::make_shared<Drawing>();
  DrawingGraphics& g = d->pfGraphics();
  // The shape table already has an entry 0, so this rectangle lands at index 1, which code 8193
  // selects.
  g.tables.Primitives1.push_back(Primitive1Entry{6, 0.1f, 0.3f, 0});
  // The transform test reads lines[2], the point (2, 1), and lines[3], the arc, by position, so
  // records may be added at the end but not in front of them. Code 8193 stands here twice on
  // purpose: it shows whether a shape is transformed once or once per selection.
  g.lines = {{0, 0, 8192, 0, 0},          {0, 0, pen::kMove, 0, 0}, {2, 1, pen::kDraw, 0, 0},
             {-1, 0, pen::kArcCCW, 0, 0}, {3, 1, pen::kDraw, 0, 0}, {0, 0, 8193, 0, 0},
             {1, 1, pen::kFlash, 0, 0},   {0, 0, 8193, 0, 0}};
  // The array is assigned by hand, so the index of the next free record has to be brought in line
  // with it, to 8 here.
  g.nextIndex = static_cast<int32_t>(g.lines.size());
  auto layer = gfGetDXFLayer(d->Layers(), "L");
  layer->pfGraphics().lines = {{0, 0, 8192, 0, 0}, {0, 0, pen::kMove, 0, 0}, {2, 1, pen::kDraw, 0, 0}};
  return d;
}

TEST_F(DrawingsTest, RotateMirrorAndResizeMapPointsArcsAndShapes) {
  // One transform and what it should make of the fixture. The function pointer takes lambdas
  // without captures, so a case cannot share state with another.
  struct Case {
    const char* name;
    void (*apply)(Drawing&);
    float x, y;      // where (2, 1) goes
    int32_t arcPen;  // the arc's code afterwards
    float shapeW, shapeH;
  };
  // A counter-clockwise quarter turn maps (x, y) to (-y, x), so (2, 1) goes to (-1, 2); clockwise
  // it is (y, -x), giving (1, -2). Both swap the 0.1 by 0.3 shape's sides and keep the arc's
  // sense. A mirror negates one coordinate, keeps the shape's size and reverses the arc. A factor
  // of 0 or below changes nothing.
  const Case cases[] = {
      {"counter-clockwise", [](Drawing& d) { d.Rotate(qviRotateDirection::qvDCCLKW); }, -1, 2, pen::kArcCCW,
       0.3f, 0.1f},
      {"clockwise", [](Drawing& d) { d.Rotate(qviRotateDirection::qvDCLKW); }, 1, -2, pen::kArcCCW, 0.3f,
       0.1f},
      {"no turn", [](Drawing& d) { d.Rotate(qviRotateDirection::qvDNone); }, 2, 1, pen::kArcCCW, 0.1f, 0.3f},
      {"left to right", [](Drawing& d) { d.Mirror(qviMirror::qvMLeftToRight); }, -2, 1, pen::kArcCW, 0.1f,
       0.3f},
      {"top to bottom", [](Drawing& d) { d.Mirror(qviMirror::qvMTopToBottom); }, 2, -1, pen::kArcCW, 0.1f,
       0.3f},
      {"no mirror", [](Drawing& d) { d.Mirror(qviMirror::qvMNone); }, 2, 1, pen::kArcCCW, 0.1f, 0.3f},
      {"resize 2", [](Drawing& d) { d.Resize(2); }, 4, 2, pen::kArcCCW, 0.2f, 0.6f},
      {"resize 0", [](Drawing& d) { d.Resize(0); }, 2, 1, pen::kArcCCW, 0.1f, 0.3f},
      {"resize -1", [](Drawing& d) { d.Resize(-1); }, 2, 1, pen::kArcCCW, 0.1f, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The transforms change the drawing in place, so every case starts from a new fixture.
    auto d = TransformFixture();
    c.apply(*d);
    const LineArray& lines = d->pfGraphics().lines;
    EXPECT_FLOAT_EQ(lines[2].X, c.x);
    EXPECT_FLOAT_EQ(lines[2].Y, c.y);
    EXPECT_EQ(lines[3].Pen, c.arcPen);
    // The shape is selected twice but must change once: resizing by 2 gives 0.1 * 2 = 0.2, where a
    // change per selection would give 0.4, and two quarter turns would bring the sides back to 0.1
    // by 0.3.
    EXPECT_FLOAT_EQ(d->pfGraphics().tables.Primitives1[1].D1, c.shapeW);
    EXPECT_FLOAT_EQ(d->pfGraphics().tables.Primitives1[1].D2, c.shapeH);
    // The layer holds the same draw as the drawing, so its point must land in the same place; a
    // transform that skipped the layers would leave it at (2, 1).
    const LineRecord& layerPoint = d->Layers().Item("L")->pfGraphics().lines[2];
    EXPECT_FLOAT_EQ(layerPoint.X, c.x);
    EXPECT_FLOAT_EQ(layerPoint.Y, c.y);
  }
}

TEST_F(DrawingsTest, ResizeScalesTheSelectedPolygonDefinitionsOnce) {
  auto d = TransformFixture();
  DrawingGraphics& g = d->pfGraphics();
  PolyDefEntry square;
  // Three vertices are enough, as the checks look at elements 1 and 2 and at the width and height.
  // The first initializer names its type so that the braces after it can be deduced.
  for (const auto& v : {std::array<float, 2>{0, 0}, {1, 0}, {1, 1}}) {
    PolyDefElement el;
    el.VertexType = qviPolyGonElementType::qvPGDLINETO;
    el.EndX = v[0];
    el.EndY = v[1];
    square.Elements.push_back(el);
  }
  square.Width = square.Height = 1;
  g.tables.PolyDefs.push_back(square);  // selected twice
  g.tables.PolyDefs.push_back(square);  // not selected
  // Index 1 of the polygon table, the first of the two copies, since entry 0 is there from the
  // start. The code is pushed twice below with a flash in between.
  const int32_t code = shapecode::kPolyDefs + 1;
  g.lines.push_back({0, 0, code, 0, 0});
  g.lines.push_back({5, 5, pen::kFlash, 0, 0});
  g.lines.push_back({0, 0, code, 0, 0});
  d->Resize(2);
  // Every length goes from 1 to 2. Scaling once per selection would make them 4.
  const PolyDefEntry& scaled = g.tables.PolyDefs[1];
  EXPECT_FLOAT_EQ(scaled.Elements[1].EndX, 2);
  EXPECT_FLOAT_EQ(scaled.Elements[2].EndY, 2);
  EXPECT_FLOAT_EQ(scaled.Width, 2);
  // The second copy is in the table but no record selects it, so it keeps its size: the resize
  // follows the selections in the line array and not the table.
  EXPECT_FLOAT_EQ(g.tables.PolyDefs[2].Elements[1].EndX, 1);
}

TEST_F(DrawingsTest, AMirroredArcKeepsItsShape) {
  // A quarter circle from (1, 0) to (0, 1) about the origin, counter-clockwise; mirrored left to
  // right it runs from (-1, 0) to (0, 1) clockwise about the origin: the same quarter, mirrored.
  auto d = std::make_shared<Drawing>();
  DrawingGraphics& g = d->pfGraphics();
  // The drawing is built without a file: gsReadDXFText parses the text into the work tables, then
  // psBuildDXFDrawing turns those into line records. The lines are reset before this, so that the
  // records counted below come from the arc.
  g.ResetLines();
  DXFWorkTables tables;
  gsReadDXFText(Entities(Pairs({{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, "0"}, {51, "90"}})),
                tables);
  d->psBuildDXFDrawing(tables);
  auto arcs = WithPen(g.lines, pen::kArcCCW);
  ASSERT_EQ(arcs.size(), 1u);
  d->Mirror(qviMirror::qvMLeftToRight);
  // The reversed pen code is what keeps the shape. Run counter-clockwise from (-1, 0) at 180
  // degrees to (0, 1) at 90 degrees, the arc would cover 270 degrees instead of 90.
  EXPECT_EQ(WithPen(g.lines, pen::kArcCW).size(), 1u);
  auto draws = WithPen(g.lines, pen::kDraw);
  ASSERT_EQ(draws.size(), 1u);
  // The arc's end lies on the mirror axis, so negating its X leaves it at (0, 1).
  EXPECT_NEAR(draws[0].X, 0, 1e-6);
  EXPECT_NEAR(draws[0].Y, 1, 1e-6);
}

// ---------------------------------------------------------------- extents and loading

TEST_F(DrawingsTest, ExtentsCoverGraphicsAndLayersAndStaySentinelsWithoutGraphics) {
  auto d = TransformFixture();
  d->psUpdateExtents();  // not loaded: nothing computed
  // The fixture has points up to X 3, yet a drawing that was never loaded keeps its extents at 0.
  EXPECT_FLOAT_EQ(d->MaxX(), 0);

  // The line sits on layer A, so these extents show that a layer's graphics count towards those of
  // its drawing.
  auto loaded = LoadDXF(Entities(Pairs({{0, "LINE"}, {8, "A"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "5"}})));
  EXPECT_FLOAT_EQ(loaded->MinX(), 1);
  EXPECT_FLOAT_EQ(loaded->MinY(), 2);
  EXPECT_FLOAT_EQ(loaded->MaxX(), 3);
  EXPECT_FLOAT_EQ(loaded->MaxY(), 5);
  loaded->Move(1, 1);
  EXPECT_FLOAT_EQ(loaded->MaxX(), 4);  // stale after the move, recomputed on asking

  auto empty = LoadDXF(Entities(""));
  EXPECT_TRUE(empty->pfLoaded());
  EXPECT_TRUE(empty->Visible());
  // The sentinels lie the wrong way round, minimum above maximum, so that the first real point
  // would replace both. A loaded drawing can therefore report a width of -2000000, which code that
  // uses the extents has to expect.
  EXPECT_FLOAT_EQ(empty->MinX(), 1000000);
  EXPECT_FLOAT_EQ(empty->MaxX(), -1000000);

  // A layer without graphics reports zeros and leaves the bounds alone.
  DrawingLayer layer;
  // The bounds go in by reference and are widened in place. Were the empty layer's zeros merged
  // into them, minX would drop from 5 to 0.
  float minX = 5, minY = 5, maxX = 6, maxY = 6;
  layer.psExtendLayerExtents(minX, minY, maxX, maxY);
  EXPECT_EQ(layer.MaxX(), 0);
  EXPECT_EQ(minX, 5);
  EXPECT_EQ(maxX, 6);
}

TEST_F(DrawingsTest, DrawingsWiderThan1000UnitsAreTakenAsThousandths) {
  // 2000 exceeds the limit, so both axes are divided by 1000: 2000 becomes 2 and 500 becomes 0.5,
  // although 500 alone is below the limit.
  auto wide = LoadDXF(Entities(Pairs({{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "2000"}, {21, "500"}})));
  EXPECT_FLOAT_EQ(wide->MaxX(), 2);
  EXPECT_FLOAT_EQ(wide->MaxY(), 0.5f);
  // The limit itself still counts as plain units: 1000 stays 1000.
  auto exact = LoadDXF(Entities(Pairs({{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1000"}, {21, "500"}})));
  EXPECT_FLOAT_EQ(exact->MaxX(), 1000);
  // Millimetres come out in inches.
  auto mm = LoadDXF(Pairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$INSUNITS"}, {70, "4"}, {0, "ENDSEC"}}) +
                    Entities(Pairs({{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "25.4"}, {21, "0"}})));
  EXPECT_NEAR(mm->MaxX(), 1, 1e-6);
}

// A section or block that lacks its end word ends where the next section begins, so the
// entities after it are still drawn, with the block the entities insert.
TEST_F(DrawingsTest, ASectionWithoutItsEndWordLeavesTheNextSectionsDrawn) {
  // Block B holds a line from (0, 0) to (1, 1) and is left open here; the cases add the end words
  // they want to keep.
  const std::string block = Pairs({{0, "BLOCK"}, {2, "B"}, {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}});
  const std::string blocks = Pairs({{0, "SECTION"}, {2, "BLOCKS"}});
  const std::string goodBlocks = blocks + block + Pairs({{0, "ENDBLK"}, {0, "ENDSEC"}});
  const std::string entities = Entities(Pairs({{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "2"}, {21, "2"},
                                               {0, "INSERT"}, {2, "B"}, {10, "10"}, {20, "0"}}));
  // Every case leaves out one or two end words before the entities. The header and table cases put
  // their open section in front of sound blocks, which must then still be read for the insert to
  // find B.
  const std::pair<const char*, std::string> cases[] = {
      {"a block without ENDBLK", blocks + block + Pairs({{0, "ENDSEC"}})},
      {"blocks without ENDSEC", blocks + block + Pairs({{0, "ENDBLK"}})},
      {"a block without ENDBLK and ENDSEC", blocks + block},
      {"a header without ENDSEC", Pairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$INSUNITS"}, {70, "1"}}) + goodBlocks},
      {"tables without ENDSEC",
       Pairs({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "ENDTAB"}}) + goodBlocks},
  };
  for (const auto& [name, head] : cases) {
    SCOPED_TRACE(name);
    auto d = LoadDXF(head + entities);
    // One draw is the plain line to (2, 2), the other the line of block B, which the insert moves
    // by 10 to run from (10, 0) to (11, 1). An open section that swallowed its successor would
    // lose one or both.
    EXPECT_EQ(WithPen(d->pfGraphics().lines, pen::kDraw).size(), 2u);
    EXPECT_FLOAT_EQ(d->MaxX(), 11);  // the inserted block's line
  }
}

// A value that is not a number as a whole leaves the value it was to set as it was: 0 at the
// start of the record, or the group's earlier value.
TEST_F(DrawingsTest, DXFValuesThatAreNoNumbersLeaveTheirValueUnchanged) {
  // Reading the leading digits of "12abc" as 12 would give an X range of 5 to 12. With the value
  // refused, the start stays at 0 and the range is 0 to 5.
  auto line = LoadDXF(Entities(Pairs({{0, "LINE"}, {10, "12abc"}, {20, "0"}, {11, "5"}, {21, "5"}})));
  EXPECT_FLOAT_EQ(line->MinX(), 0);
  EXPECT_FLOAT_EQ(line->MaxX(), 5);

  // The third point comes from "q4" and 3: its X stays at the 4 of the second point. The last "y"
  // then leaves its Y at 3.
  auto polyline = LoadDXF(Entities(Pairs(
      {{0, "LWPOLYLINE"}, {10, "1"}, {20, "1"}, {10, "4"}, {20, "1"}, {10, "q4"}, {20, "3"}, {20, "y"}})));
  EXPECT_FLOAT_EQ(polyline->MinX(), 1);  // the third point keeps X 4
  EXPECT_FLOAT_EQ(polyline->MaxY(), 3);

  // Both the height and the angle come twice, first good and then bad. "3O" ends in a letter, so
  // the angle stays 30 instead of becoming 3.
  auto text = LoadDXF(Entities(
      Pairs({{0, "TEXT"}, {1, "T"}, {10, "1"}, {20, "1"}, {40, "0.1"}, {40, "x"}, {50, "30"}, {50, "3O"}})));
  ASSERT_EQ(text->TextObjects().Count(), 1);
  EXPECT_FLOAT_EQ(text->TextObjects().Item(1)->FontHeight(), 0.1f);
  EXPECT_FLOAT_EQ(text->TextObjects().Item(1)->pfGetTextAngle(1), 30);
}

// An ellipse's start and end parameters are taken within one turn, however large: the load
// comes back at once with at most one turn of arcs inside the ellipse's box.
TEST_F(DrawingsTest, DXFEllipsesWithHugeParametersDrawAtMostOneTurn) {
  // Start and end in radians. The first three cases would take an endless or vast number of steps
  // if walked as they stand; the last has its end before its start and so runs on through the full
  // turn.
  const std::pair<const char*, const char*> cases[] = {
      {"1e12", "0"}, {"0", "-1e12"}, {"1e17", "0"}, {"3", "1"}};
  for (const auto& [start, end] : cases) {
    SCOPED_TRACE(std::string(start) + " to " + end);
    auto d = LoadDXF(Entities(Pairs(
        {{0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {40, "0.5"}, {41, start}, {42, end}})));
    const LineArray& lines = d->pfGraphics().lines;
    // Arcs of both senses are counted, so the limit holds whichever way the ellipse is drawn.
    const size_t arcs = WithPen(lines, pen::kArcCCW).size() + WithPen(lines, pen::kArcCW).size();
    EXPECT_GT(arcs, 0u);
    EXPECT_LE(arcs, 64u);  // one turn in steps of a 64th
    // The longer half axis is 1, so the ellipse spans -1 to 1 in X; the thousandth allows for the
    // arcs that approximate it.
    EXPECT_LE(d->MaxX(), 1.001f);
    EXPECT_GE(d->MinX(), -1.001f);
  }
}

// Blocks that each insert the one below ten times, seven levels over one full ellipse: a file of
// under 3 KB whose drawing would take over a billion line records. Drawing stops at the budget of
// drawn output with one entry, and the line array stays within it.
TEST_F(DrawingsTest, BlocksInsertingEachOtherStopAtTheOutputBudgetWithOneEntry) {
  std::string blocks = Pairs({{0, "SECTION"},
                              {2, "BLOCKS"},
                              {0, "BLOCK"},
                              {2, "B0"},
                              {0, "ELLIPSE"},
                              {10, "0"},
                              {20, "0"},
                              {11, "1"},
                              {21, "0"},
                              {40, "0.5"},
                              {41, "0"},
                              {42, "0"},
                              {0, "ENDBLK"}});
  // Each level multiplies by ten: B1 draws ten ellipses, B2 a hundred and B7 ten million. The two
  // names are locals because Pairs takes pointers into them.
  for (int level = 1; level <= 7; ++level) {
    const std::string name = "B" + std::to_string(level), inner = "B" + std::to_string(level - 1);
    blocks += Pairs({{0, "BLOCK"}, {2, name.c_str()}});
    for (int i = 0; i < 10; ++i) blocks += Pairs({{0, "INSERT"}, {2, inner.c_str()}, {10, "0"}, {20, "0"}});
    blocks += Pairs({{0, "ENDBLK"}});
  }
  blocks += Pairs({{0, "ENDSEC"}});
  const std::string file = blocks + Entities(Pairs({{0, "INSERT"}, {2, "B7"}, {10, "0"}, {20, "0"}}));
  // Holds the file to the small size that makes the test meaningful: the amount drawn must come
  // from the nesting and not from the length of the input.
  ASSERT_LT(file.size(), 3000u);

  // The error list is shared library state, so it is emptied first; the count after the load then
  // belongs to this load.
  ClearLoadErrors(qviFileErrorClass::qvFECAll);
  auto d = LoadDXF(file);
  // Millions of inserts remain when the budget runs out, yet the list gets a single entry rather
  // than one for each of them.
  ASSERT_EQ(LoadErrorCount(qviFileErrorClass::qvFECAll), 1);
  EXPECT_NE(LoadErrorText(1).find("INSERT"), std::string::npos) << LoadErrorText(1);
  const size_t drawn = d->pfGraphics().lines.size();
  // The 1000 records of slack leave room for output beyond the inserted part that the budget
  // measures.
  EXPECT_LE(drawn, kMaxDXFInsertedOutput + 1000);
  EXPECT_GT(drawn, kMaxDXFInsertedOutput / 2);  // drawn up to the budget, not stopped early
}

// A layer colour number beyond 16 bits is none of the table's numbers: the layer turns black
// (0) instead of taking the colour its low 16 bits name.
TEST_F(DrawingsTest, DXFLayerColoursBeyondSixteenBitsAreBlack) {
  // 65537 is 65536 + 1 and -65535 is -65536 + 1, so the low 16 bits of both are 1. Cut to 16 bits,
  // they would take the colour of number 1, which the third case shows to be 12615935.
  for (const char* colour : {"65537", "-65535", "1"}) {
    SCOPED_TRACE(colour);
    auto d = LoadDXF(Pairs({{0, "SECTION"},
                            {2, "TABLES"},
                            {0, "TABLE"},
                            {2, "LAYER"},
                            {0, "LAYER"},
                            {2, "L"},
                            {62, colour},
                            {0, "ENDTAB"},
                            {0, "ENDSEC"}}) +
                     Entities(Pairs({{0, "LINE"}, {8, "L"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}})));
    auto layer = d->Layers().Item("L");
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->Color(), std::string(colour) == "1" ? 12615935 : 0);
  }
}

// A text's angle is stored as the file gives it, not brought into 0 to 360.
TEST_F(DrawingsTest, DXFTextAnglesAreStoredUnreduced) {
  // Brought into one turn, these would be 270, 0 and 40, so every one of them tells a reduced
  // angle from a stored one.
  for (const char* angle : {"-90", "720", "400"}) {
    SCOPED_TRACE(angle);
    auto d = LoadDXF(Entities(Pairs({{0, "TEXT"}, {1, "T"}, {10, "0"}, {20, "0"}, {40, "0.1"}, {50, angle}})));
    ASSERT_EQ(d->TextObjects().Count(), 1);
    EXPECT_FLOAT_EQ(d->TextObjects().Item(1)->pfGetTextAngle(1), std::stof(angle));
  }
}

TEST_F(DrawingsTest, LoadOfAnUnreadableFileRaisesAndLeavesTheDrawingUnloaded) {
  for (auto format : {qviLoadLayerFormat::qvLLFDXF, qviLoadLayerFormat::qvLLFHPGL}) {
    Drawing d;
    // The error reaches the caller, and both flags keep the values of a new drawing: they are not
    // set ahead of a read that may fail.
    EXPECT_THROW(d.Load((dir_ / "missing.file").string(), format), platform::Error);
    EXPECT_FALSE(d.pfLoaded());
    EXPECT_FALSE(d.Visible());
  }
  Drawing gerber;
  gerber.Load((dir_ / "missing.gbr").string(), qviLoadLayerFormat::qvLLFGerber);
  EXPECT_TRUE(gerber.pfLoaded());
  EXPECT_TRUE(gerber.Visible());
}

TEST_F(DrawingsTest, HPGLLoadsIntoTheDrawingsOwnTablesWithoutABoard) {
  Drawing d;
  std::vector<float> progress;
  // The callback holds a reference to the vector, which therefore has to outlive the load.
  d.LoadProgress = [&progress](float percent) { progress.push_back(percent); };
  d.Load(WriteFile("a.plt", "IN;SP1;PU0,0;PD2032,0;CI100;PU;"), qviLoadLayerFormat::qvLLFHPGL);
  EXPECT_TRUE(d.pfLoaded());
  // The drawing's own LoadProgress follows the read in steps of 5.
  ASSERT_FALSE(progress.empty());
  // The first call reports 5 and not 0, the next 10, and so on without a gap or a repeat.
  for (size_t i = 0; i < progress.size(); ++i) EXPECT_FLOAT_EQ(progress[i], 5.0f * static_cast<float>(i + 1));
  EXPECT_GT(d.pfGraphics().tables.Primitives1.size() + d.pfGraphics().tables.Primitives3.size() +
                d.pfGraphics().tables.Colors.size(),
            3u);
  // At 1016 plotter units to the inch the line is 2032 / 1016 = 2 long. The circle of radius 100
  // around its end adds 100 / 1016, about 0.098, on the right.
  EXPECT_NEAR(d.MaxX() - d.MinX(), 2.0 + 100.0 / 1016, 0.001);  // the circle widens the right side
}

// A plotter file loaded over a DXF file replaces its layers too: the plot fills none.
TEST_F(DrawingsTest, AnHPGLLoadDropsTheLayersOfAnEarlierDXFLoad) {
  Drawing d;
  // The line on layer A reaches from 1 to 8, far beyond the one-inch plot that follows, so a layer
  // left behind would show in the width.
  d.Load(WriteFile("l.dxf", Entities(Pairs({{0, "LINE"}, {8, "A"}, {10, "1"}, {20, "1"}, {11, "8"}, {21, "8"}}))),
         qviLoadLayerFormat::qvLLFDXF);
  ASSERT_EQ(d.Layers().Count(), 1);
  d.Load(WriteFile("l.plt", "IN;SP1;PU0,0;PD1016,0;"), qviLoadLayerFormat::qvLLFHPGL);
  EXPECT_EQ(d.Layers().Count(), 0);
  EXPECT_NEAR(d.MaxX() - d.MinX(), 1.0, 0.001);  // the old layer no longer widens the drawing
}

// An HPGL load settles the locale's decimal separator first, as the library's other loads do.
TEST_F(DrawingsTest, HPGLLoadTestsTheLocalesDecimalSeparator) {
  // Set before the load, since it is the load that has to look at the separator and record it in
  // the library state.
  platform::Services().decimalSeparator = ',';
  Drawing d;
  d.Load(WriteFile("c.plt", "IN;SP1;PU0,0;PD2032,0;PU;"), qviLoadLayerFormat::qvLLFHPGL);
  EXPECT_TRUE(d.pfLoaded());
  EXPECT_EQ(State().localeDecimalSeparator, ',');
  EXPECT_FALSE(State().pointLocale);
  // The plot's coordinates are whole numbers, so the comma as decimal separator must not change
  // the width of 2032 / 1016 = 2.
  EXPECT_NEAR(d.MaxX() - d.MinX(), 2.0, 0.001);
}

TEST_F(DrawingsTest, HPGLProgressStepsAreATwentiethOfTheFileRounded) {
  struct Case {
    std::string text;
    size_t raises;  // each 5 % more
  };
  const std::string plot = "IN;SP1;PU0,0;PD2032,0;CI100;PU;";
  const Case cases[] = {
      {plot + "PU0,0;PU", 19},   // 39 characters: a step of 2 (1.95 rounded), up to 95 %
      {plot.substr(0, 30), 14},  // 30 characters: 1.5 rounds to the even 2, up to 70 %
  };
  for (const Case& c : cases) {
    Drawing d;
    std::vector<float> progress;
    d.LoadProgress = [&progress](float percent) { progress.push_back(percent); };
    d.Load(WriteFile("p.plt", c.text), qviLoadLayerFormat::qvLLFHPGL);
    // Asserted rather than expected, because back() on an empty vector would be undefined.
    ASSERT_EQ(progress.size(), c.raises) << c.text.size();
    EXPECT_FLOAT_EQ(progress.back(), 5.0f * static_cast<float>(c.raises)) << c.text.size();
  }
}

// ---------------------------------------------------------------- shape queries

TEST_F(DrawingsTest, ShapeQueriesFollowTheCodeRanges) {
  DrawingLayer layer;
  DrawingGraphics& g = layer.pfGraphics();
  // The four tables already hold an entry 0, so these shapes are at index 1 and have the first
  // code above the base of their range.
  g.tables.Primitives1.push_back(Primitive1Entry{6, 0.4f, 0.2f, 0});               // 8193 rectangle
  g.tables.Primitives2.push_back(Primitive2Entry{7, 1, 2, 4, 0, 0, 0, 0, 0, {}});  // 50001 corner rectangle
  g.tables.Primitives3.push_back(
      Primitive3Entry{1, 0.01f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}});  // 90001 line
  PolyDefEntry poly;
  poly.Width = 0.7f;
  poly.Height = 0.8f;
  g.tables.PolyDefs.push_back(poly);  // 150001
  struct Case {
    int32_t code;
    qviShapesTypes type;
    float w, h;
  };
  // Codes 8200 and 50009 lie in a range whose table has no such entry and come back as a circle of
  // 0.002. The corner rectangle's size is the distance between its corners: from 1 to 4 is 3, from
  // 2 to 0 is 2. Code 130001 yields no shape, and a complex primitive has a type but no size of
  // its own.
  const Case cases[] = {
      {8193, qviShapesTypes::qvSTRectangle, 0.4f, 0.2f}, {8200, qviShapesTypes::qvSTCircle, 0.002f, 0.002f},
      {50001, qviShapesTypes::qvSTRectangle, 3, 2},      {50009, qviShapesTypes::qvSTCircle, 0.002f, 0.002f},
      {90001, qviShapesTypes::qvSTLine, 0.01f, 0},       {130001, qviShapesTypes::qvSTNoShape, 0, 0},
      {150001, qviShapesTypes::qvSTPolydef, 0.7f, 0.8f}, {200005, qviShapesTypes::qvSTComplexPrimitive, 0, 0},
  };
  // Starts from a single blank record in place of the default one, so that the selections below
  // are the only ones in the array.
  g.lines.assign(1, LineRecord{});
  for (const Case& c : cases) {
    // A code selects the shape and the flash after it places it, so the pair makes one shape, at
    // the same point for every case.
    g.lines.push_back({0, 0, c.code, 0, 0});
    g.lines.push_back({1.5f, -2.5f, pen::kFlash, 0, 0});
  }
  g.lines.push_back({3, 3, pen::kPointFlash, 0, 0});  // not counted
  // The records were pushed straight into the array, so the table of flashes behind the shape
  // queries knows nothing of them until it is rebuilt.
  layer.psRebuildFlashTable();
  ASSERT_EQ(layer.ShapesCount(), static_cast<int32_t>(std::size(cases)));
  // Shapes are numbered from 1 in the order of their flashes, hence the i - 1 into the cases.
  for (int32_t i = 1; i <= layer.ShapesCount(); ++i) {
    const Case& c = cases[i - 1];
    SCOPED_TRACE(c.code);
    EXPECT_EQ(layer.ShapeType(i), c.type);
    EXPECT_FLOAT_EQ(layer.ShapeSize(qviAxes::qvXAxis, i), c.w);
    EXPECT_FLOAT_EQ(layer.ShapeSize(qviAxes::qvYAxis, i), c.h);
    EXPECT_EQ(layer.ShapeSize(qviAxes::qvZAxis, i), 0);
    EXPECT_FLOAT_EQ(layer.ShapeLoc(qviAxes::qvXAxis, i), 1.5f);
    EXPECT_FLOAT_EQ(layer.ShapeLoc(qviAxes::qvYAxis, i), -2.5f);
  }
  // Numbers outside 1 to the count, be it 0, 99 or -1, give no shape and a location of 0 instead
  // of an error.
  EXPECT_EQ(layer.ShapeType(0), qviShapesTypes::qvSTNoShape);
  EXPECT_EQ(layer.ShapeType(99), qviShapesTypes::qvSTNoShape);
  EXPECT_EQ(layer.ShapeLoc(qviAxes::qvXAxis, -1), 0);
}

TEST_F(DrawingsTest, LayerColourRecoloursItsTexts) {
  DrawingLayer layer;
  // The text is added before the colour is set, so the new colour has to reach texts that are
  // already there.
  layer.TextObjects().Add("1", "1");
  layer.SetColor(qviSetColor::qvSCScreen, 255);
  EXPECT_EQ(layer.TextObjects().Item(1)->Color(), 255);
  // Setting the screen colour also sets the printer's grey scale colour, which is derived from it.
  EXPECT_EQ(layer.Color(qviSetColor::qvSCPrinterGreyScale), gfColorGreyLevel(255));
}

// ---------------------------------------------------------------- XML

TEST_F(DrawingsTest, TwoDrawingsWithLayersTablesAndTextsRoundTripByteIdentical) {
  auto board = std::make_shared<CircuitBoard>();
  Drawings drawings(board.get());
  // The line and the text go to layer Top, while the circle names no layer, so drawing and layer
  // both have something to save. The bar in the text matters: it also separates the fields of a
  // saved text line, so a careless split would cut the text there.
  const std::string dxf = Entities(Pairs({{0, "LINE"},
                                          {8, "Top"},
                                          {10, "0"},
                                          {20, "0"},
                                          {11, "1"},
                                          {21, "1"},
                                          {0, "CIRCLE"},
                                          {10, "2"},
                                          {20, "2"},
                                          {40, "0.05"},
                                          {0, "TEXT"},
                                          {8, "Top"},
                                          {1, "Hello | There"},
                                          {10, "1"},
                                          {20, "1"},
                                          {40, "0.1"}}));
  auto a = drawings.Add("", "A");
  a->Load(WriteFile("a.dxf", dxf), qviLoadLayerFormat::qvLLFDXF);
  a->SetName("Assembly");
  a->SetDescription("top side");
  a->SetDrawingType(qviDrawingType::qvDTFabrication);
  // The layer is keyed in capitals, although the file calls it Top. It is hidden because layers
  // start visible: a lost flag would show after the read.
  a->Layers().Item("TOP")->SetVisible(false);
  // The second drawing has no file behind it, just a text and a side, so it covers saving a
  // drawing without loaded graphics.
  auto b = drawings.Add("", "B");
  b->TextObjects().Add("1", "1")->AddText("note", 1, 2, 90);
  b->SetSide(qviSides::qvBottom);

  const std::string first = Write(drawings);
  EXPECT_NE(first.find("<DrawingLayer>"), std::string::npos);
  EXPECT_NE(first.find("<Primitives1>"), std::string::npos);
  Drawings back(board.get());
  Read(back, first);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.Item("A")->Name(), "Assembly");
  EXPECT_EQ(back.Item("A")->DrawingType(), qviDrawingType::qvDTFabrication);
  EXPECT_FALSE(back.Item("A")->Layers().Item("TOP")->Visible());
  EXPECT_EQ(back.Item("B")->Side(), qviSides::qvBottom);
  EXPECT_TRUE(back.Item("A")->pfLoaded());
  EXPECT_FLOAT_EQ(back.Item("A")->MaxX(), a->MaxX());
  // Writing what was read and comparing it as a whole also covers the fields that have no check of
  // their own above.
  EXPECT_EQ(Write(back), first);

  // An empty collection writes nothing at all.
  EXPECT_EQ(Write(Drawings()), "");
}

// A drawing and a drawing layer keep their complex primitives through a save and a load, and
// the "<Name>" lines inside that block name the shapes, not the drawing or the layer.
TEST_F(DrawingsTest, ComplexPrimitivesOfADrawingAndItsLayerRoundTrip) {
  auto board = std::make_shared<CircuitBoard>();
  Drawings drawings(board.get());
  auto a = drawings.Add("", "A");
  a->Load(WriteFile("a.dxf", Entities(Pairs({{0, "LINE"}, {8, "Top"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}}))),
          qviLoadLayerFormat::qvLLFDXF);
  a->SetName("Assembly");
  auto layer = a->Layers().Item("TOP");
  ASSERT_TRUE(layer);
  // The part pushed here ends up at index 1, because a new entry already holds a part 0; the
  // checks after the read therefore expect two parts.
  auto complex = [](const std::string& name) {
    ComplexPrimitiveEntry e;
    e.Name = name;
    ComplexPart part;
    part.ShapeCode = 8193;
    part.X = 0.5f;
    e.Parts.push_back(part);
    return e;
  };
  // The tables are replaced as a whole, so a blank entry 0 goes in front to keep the real shape at
  // index 1, like in the other shape tables. The two names differ, so that a mix-up of the
  // drawing's table and the layer's would be noticed.
  a->pfGraphics().tables.ComplexPrimitives = {ComplexPrimitiveEntry{}, complex("DRAWINGSHAPE")};
  layer->pfGraphics().tables.ComplexPrimitives = {ComplexPrimitiveEntry{}, complex("LAYERSHAPE")};
  const std::string text = Write(drawings);
  ASSERT_NE(text.find("<ComplexPrimitives>"), std::string::npos);
  Drawings back(board.get());
  Read(back, text);
  ASSERT_EQ(back.Count(), 1);
  auto read = back.Item("A");
  // "Assembly" would have become "DRAWINGSHAPE" or "LAYERSHAPE" if the reader had taken a name
  // line of the block for the drawing's own.
  EXPECT_EQ(read->Name(), "Assembly");
  auto readLayer = read->Layers().Item("TOP");
  ASSERT_TRUE(readLayer);
  EXPECT_EQ(readLayer->Name(), layer->Name());
  const auto& drawingTable = read->pfGraphics().tables.ComplexPrimitives;
  ASSERT_EQ(drawingTable.size(), 2u);
  EXPECT_EQ(drawingTable[1].Name, "DRAWINGSHAPE");
  ASSERT_EQ(drawingTable[1].Parts.size(), 2u);
  EXPECT_EQ(drawingTable[1].Parts[1].ShapeCode, 8193);
  const auto& layerTable = readLayer->pfGraphics().tables.ComplexPrimitives;
  ASSERT_EQ(layerTable.size(), 2u);
  EXPECT_EQ(layerTable[1].Name, "LAYERSHAPE");
  EXPECT_EQ(Write(back), text);
}

TEST_F(DrawingsTest, KeyClashesOnReadTakeTheFirstFreeKeyWithAWarning) {
  ClearLoadErrors(qviFileErrorClass::qvFECAll);
  Drawings drawings;
  Read(drawings,
       "<Drawings>\r\n"
       "<Drawing>\r\n<Key>A</Key>\r\n"
       "<DrawingLayer>\r\n<Color>5</Color>\r\n</DrawingLayer>\r\n"
       "<DrawingLayer>\r\n<Key>0</Key>\r\n</DrawingLayer>\r\n"
       "<TEXTOBJECT>\r\n<Key>t</Key>\r\n</TEXTOBJECT>\r\n"
       "</Drawing>\r\n"
       "<Drawing>\r\n<Key>A</Key>\r\n</Drawing>\r\n"
       "<Drawing>\r\n</Drawing>\r\n<Drawing>\r\n</Drawing>\r\n"
       "</Drawings>\r\n");
  // All four drawings are kept: the second A under another key, and the two that have no key line
  // at all.
  ASSERT_EQ(drawings.Count(), 4);
  EXPECT_TRUE(drawings.Item("A1"));
  // The clash changes the key in the collection, while the drawing keeps the key that was read.
  EXPECT_EQ(drawings.Item("A1")->Key(), "A");
  auto& layers = drawings.Item("A")->Layers();
  ASSERT_EQ(layers.Count(), 2);
  EXPECT_EQ(layers.Item("0")->Color(), 5);  // the keyless first layer is keyed "0"
  // "0" is held by the first layer, so a 1 is appended to it, just as A became A1.
  EXPECT_TRUE(layers.Item("01"));
  EXPECT_EQ(drawings.Item("A")->TextObjects().Count(), 1);
  // The list was emptied before the read, so the two entries are those of this text.
  EXPECT_EQ(State().loadErrors.count, 2);
}

TEST_F(DrawingsTest, ADamagedTextObjectKeepsTheTextsReadBeforeIt) {
  Drawings drawings;
  // "maybe" is no truth value, so the text object ends at that line: the text before it is kept
  // and the one after it is not.
  Read(drawings,
       "<Drawings>\r\n<Drawing>\r\n<Key>A</Key>\r\n"
       "<TEXTOBJECT>\r\n<Key>t</Key>\r\n<Text>1|1|0|1|one</Text>\r\n<Visible>maybe</Visible>\r\n"
       "<Text>2|2|0|1|two</Text>\r\n</TEXTOBJECT>\r\n</Drawing>\r\n</Drawings>\r\n");
  ASSERT_TRUE(drawings.Item("A"));
  auto& texts = drawings.Item("A")->TextObjects();
  ASSERT_EQ(texts.Count(), 1);
  // The object is found under "1", not under the key "t" it was read with; that key stays with the
  // object.
  auto object = texts.Item("1");
  ASSERT_TRUE(object);
  EXPECT_EQ(object->Key(), "t");
  ASSERT_EQ(object->TextCount(), 1);
  EXPECT_EQ(object->Text(1), "one");
}

TEST_F(DrawingsTest, DamagedDrawingsEndSilentlyAndCancelPassesThrough) {
  Drawings drawings;
  // A line that cannot be read ends that drawing; the next one is still read.
  Read(drawings,
       "<Drawings>\r\n<Drawing>\r\n<Key>A</Key>\r\n<Color>\r\n<Name>n</Name>\r\n</Drawing>\r\n"
       "<Drawing>\r\n<Key>B</Key>\r\n</Drawing>\r\n</Drawings>\r\n");
  ASSERT_TRUE(drawings.Item("B"));
  EXPECT_TRUE(drawings.Item("B")->pfLoaded());
  ASSERT_TRUE(drawings.Item("A"));
  // The name comes after the damaged colour line and is not taken, while the key in front of it
  // is, so A can still be found.
  EXPECT_EQ(drawings.Item("A")->Name(), "");
  // Only a drawing read to its end tag is loaded.
  EXPECT_FALSE(drawings.Item("A")->pfLoaded());
  // A file ending inside the element stops without a hang, the drawing not loaded.
  Drawings cut;
  Read(cut, "<Drawings>\r\n<Drawing>\r\n<Key>A</Key>\r\n<Draw>\r\n<T>1|0|0|0</T>\r\n");
  // Whether the unfinished drawing is kept is left open: there may be one or none, but one that is
  // there must not count as loaded.
  EXPECT_LE(cut.Count(), 1);
  if (auto a = cut.Item("A")) {
    EXPECT_FALSE(a->pfLoaded());
  }
}

// A reader whose data give out with a platform error after the text.
class FailingReader final : public platform::TextReader {
 public:
  FailingReader(std::string text, int32_t number) : text_(std::move(text)), number_(number) {}

 protected:
  // Hands out the whole text on the first call and raises on the next, so the error meets the
  // reader after the last line. The text has to fit the buffer of that one call, since done_ is
  // set however much was copied.
  size_t Fill(char* buffer, size_t capacity) override {
    if (done_) platform::Raise(number_, "disk");
    const size_t n = std::min(capacity, text_.size());
    std::copy_n(text_.data(), n, buffer);
    done_ = true;
    return n;
  }

 private:
  std::string text_;
  int32_t number_;
  bool done_ = false;
};

TEST_F(DrawingsTest, ErrorsOfTheCollectionReaderCarryTheirNumberOrTheirText) {
  struct Case {
    int32_t number;
    bool numbered;  // the description is the bare number
  };
  for (const Case c : {Case{5, true}, Case{62, true}, Case{loaderr::kTypeConversion, false}}) {
    SCOPED_TRACE(c.number);
    // The text starts at the first drawing, as the reader expects to be past the "<Drawings>"
    // line. It has no closing tag for the collection, so the reader asks for more and runs into
    // the error.
    FailingReader in("<Drawing>\r\n<Key>A</Key>\r\n</Drawing>\r\n", c.number);
    Drawings drawings;
    // Caught by hand rather than with EXPECT_THROW, because the number, source and description of
    // the error are looked at. ADD_FAILURE reports a read that ends without raising.
    try {
      psReadDrawingsXML(drawings, in);
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), c.number);
      EXPECT_EQ(e.Source(), "Drawings");
      // The reader raised the error with the text "disk". For 5 and 62 that gives way to the bare
      // number, "5" or "62"; the conversion error instead carries a message that names the
      // collection and the line.
      if (c.numbered)
        EXPECT_EQ(e.Description(), std::to_string(c.number));
      else
        EXPECT_NE(e.Description().find(", Drawings, Line: "), std::string::npos) << e.Description();
    }
  }
}

// ---------------------------------------------------------------- board

TEST_F(DrawingsTest, TheBoardMovesMirrorsAndMeasuresItsDrawings) {
  auto board = std::make_shared<CircuitBoard>();
  auto d = board->Drawings()->Add("", "D");
  d->Load(WriteFile("b.dxf", Entities(Pairs({{0, "LINE"}, {10, "1"}, {20, "1"}, {11, "3"}, {21, "2"}}))),
          qviLoadLayerFormat::qvLLFDXF);
  // All four start at 0 and minX must still come back as 1, so the call sets the bounds and does
  // not merely widen what it is given.
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  board->psDrawingsExtents(minX, minY, maxX, maxY);
  EXPECT_FLOAT_EQ(minX, 1);
  EXPECT_FLOAT_EQ(maxY, 2);
  // The steps build on each other: X runs from 1 to 3, after the move from 2 to 4, and after the
  // mirroring from -4 to -2.
  board->Move(1, 0);
  EXPECT_FLOAT_EQ(d->MaxX(), 4);
  board->psMirrorBoardLeftToRight(false);
  EXPECT_FLOAT_EQ(d->MinX(), -4);
  // The swap hands the X range of -4 to -2 over to Y, so the lowest Y is now -4.
  board->psSwapBoardXY();
  EXPECT_FLOAT_EQ(d->MinY(), -4);
}

// The board draws its fault markers (not on a pass of its own) and then its texts (on every
// pass); its drawings are left to the drawings view, which draws the visible ones.
TEST_F(DrawingsTest, TheBoardDrawsFaultsThenTextsItsDrawingsApart) {
  gsInitDefaultColors();
  CircuitBoard board;
  board.psSetReady(true);
  board.Faults()->SetMaxCount(10);
  board.Faults()->SetMaxSize(0.2f);
  board.Faults()->SetMinSize(0.05f);
  board.Faults()->SetVisible(true);
  auto fault = board.Faults()->Add("F");
  fault->SetSide(qviSides::qvTop);
  fault->SetX(5);
  fault->SetY(5);
  fault->SetCount(1);
  auto text = board.TextObjects()->Add("T", "T");
  text->SetColor(0x00FF00);
  text->AddText("label", 2, 2, 0);
  auto d = board.Drawings()->Add("", "D");
  d->Load(WriteFile("o.dxf", Entities(Pairs({{0, "LINE"}, {10, "1"}, {20, "1"}, {11, "8"}, {21, "8"}}))),
          qviLoadLayerFormat::qvLLFDXF);
  // The colour is how the drawing's line is told apart on the surface; marker and label are
  // recognised by the kind of call instead.
  d->SetColor(qviSetColor::qvSCScreen, 0xFF0000);

  platform::RecordingSurface surface(640, 640, 96);
  // The surface's scale and the pass's window cover the same 0 to 10, so that nothing placed above
  // falls outside the view.
  surface.Scale(0, 0, 10, 10);
  DrawPass pass;
  pass.viewKey = "v";
  pass.surface = &surface;
  pass.side = qviSides::qvTop;
  pass.window = {0, 0, 10, 10};
  pass.toScreen = true;
  int16_t cancel = 0;
  // Gives the position of the first matching call, or -1 if there is none. Positions follow the
  // drawing order, so comparing two of them tells which came first.
  auto first = [&](auto matches) {
    const auto& calls = surface.Calls();
    for (size_t i = 0; i < calls.size(); ++i)
      if (matches(calls[i])) return static_cast<int64_t>(i);
    return int64_t{-1};
  };
  auto isMarker = [](const platform::DrawCall& c) { return c.kind == platform::DrawKind::Circle; };
  auto isLabel = [](const platform::DrawCall& c) { return c.kind == platform::DrawKind::Text; };
  auto isDrawing = [](const platform::DrawCall& c) { return c.color == 0xFF0000; };
  struct {
    bool passFlag;
    bool marker;
  } passes[] = {{false, true}, {true, false}};
  for (const auto& p : passes) {
    // Forgets the calls of the previous pass, whose marker would otherwise be found again in the
    // pass that must not draw one.
    surface.ClearCalls();
    board.psDrawBoard(true, cancel, pass, p.passFlag, false);
    const int64_t marker = first(isMarker), label = first(isLabel);
    EXPECT_EQ(marker >= 0, p.marker) << p.passFlag;
    EXPECT_GE(label, 0) << p.passFlag;
    if (p.marker) {
      EXPECT_LT(marker, label);
    }
    EXPECT_EQ(first(isDrawing), -1) << p.passFlag;
  }

  // The drawings' own drawing: the red line, and nothing of a hidden drawing.
  surface.ClearCalls();
  board.psDrawBoardDrawings(cancel, surface, qviSides::qvTop, true, 0, 0, 10, 10);
  EXPECT_GE(first(isDrawing), 0);
  // The same view is drawn again with only the visibility changed, so the missing line can have no
  // other cause.
  d->SetVisible(false);
  surface.ClearCalls();
  board.psDrawBoardDrawings(cancel, surface, qviSides::qvTop, true, 0, 0, 10, 10);
  EXPECT_EQ(first(isDrawing), -1);
}

// A DXF solid shows in the drawings view as a filled area through its corners, in the drawing
// itself and in a layer of it.
TEST_F(DrawingsTest, DXFSolidsShowFilledInTheDrawingsView) {
  gsInitDefaultColors();
  CircuitBoard board;
  auto d = board.Drawings()->Add("", "D");
  // The corners are (1, 1), (3, 1), (1, 3) and (3, 3), so every coordinate is 1 or 3.
  const auto solid = [](const char* layer) {
    return Pairs({{0, "SOLID"}, {8, layer}, {10, "1"}, {20, "1"}, {11, "3"}, {21, "1"}, {12, "1"}, {22, "3"},
                  {13, "3"}, {23, "3"}});
  };
  d->Load(WriteFile("s.dxf", Entities(solid("") + solid("A"))), qviLoadLayerFormat::qvLLFDXF);
  // Two solids but one layer: the other solid stays in the drawing itself, and the view has to
  // fill both.
  ASSERT_EQ(d->Layers().Count(), 1);

  platform::RecordingSurface surface(640, 640, 96);
  surface.Scale(0, 0, 10, 10);
  int16_t cancel = 0;
  board.psDrawBoardDrawings(cancel, surface, qviSides::qvTop, true, 0, 0, 10, 10);
  std::vector<std::vector<double>> filled;
  for (const platform::DrawCall& c : surface.Calls())
    if (c.kind == platform::DrawKind::Polygon && c.filled) filled.push_back(c.args);
  ASSERT_EQ(filled.size(), 2u);
  for (const auto& corners : filled) {
    // The arguments are read as X and Y in turn, so four corners need at least 8 numbers. More are
    // allowed, and the smallest and largest must be 1 and 3 in whatever order the corners come.
    ASSERT_GE(corners.size(), 8u);
    EXPECT_EQ(*std::min_element(corners.begin(), corners.end()), 1);
    EXPECT_EQ(*std::max_element(corners.begin(), corners.end()), 3);
  }
}

// A surface on which drawing a text sets the caller's cancel flag to a given value.
class CancelAtTextSurface final : public platform::RecordingSurface {
 public:
  // Keeps a reference to the caller's flag, so the flag has to be declared before the surface and
  // outlive it.
  CancelAtTextSurface(int16_t& cancel, int16_t value)
      : RecordingSurface(640, 640, 96), cancel_(cancel), value_(value) {}

 protected:
  // The call is recorded first and the flag set afterwards, so the text that triggers the cancel
  // still counts as drawn.
  void Render(const platform::DrawCall& call) override {
    RecordingSurface::Render(call);
    if (call.kind == platform::DrawKind::Text) cancel_ = value_;
  }

 private:
  int16_t& cancel_;
  int16_t value_;
};

// The layers draw under the drawing's own cancel flag: set while a text draws (to 1, or to the
// true value -1 that lets the layers be visited), it keeps the later layer's lines off the surface.
TEST_F(DrawingsTest, ACancelRaisedWhileTextsDrawReachesTheLayers) {
  gsInitDefaultColors();
  struct Case {
    const char* name;
    bool drawingText;  // the text is the drawing's own, else layer A's
    int16_t value;
  };
  for (const Case c : {Case{"layer text, 1", false, 1}, Case{"drawing text, -1", true, -1},
                       Case{"layer text, -1", false, -1}}) {
    SCOPED_TRACE(c.name);
    CircuitBoard board;
    auto d = board.Drawings()->Add("", "D");
    d->Load(WriteFile("two.dxf", Entities(Pairs({{0, "LINE"}, {8, "A"}, {10, "1"}, {20, "1"}, {11, "2"},
                                                 {21, "2"}, {0, "LINE"}, {8, "B"}, {10, "3"}, {20, "3"},
                                                 {11, "4"}, {21, "4"}}))),
            qviLoadLayerFormat::qvLLFDXF);
    ASSERT_EQ(d->Layers().Count(), 2);
    auto a = d->Layers().Item("A");
    auto b = d->Layers().Item("B");
    ASSERT_TRUE(a && b);
    // The text sits in the drawing or in layer A, and thus draws before layer B in either case.
    auto& texts = c.drawingText ? d->TextObjects() : a->TextObjects();
    texts.Add("T", "T")->AddText("label", 1, 1, 0);
    // Gives B a colour of its own, by which the last check tells its line from everything else on
    // the surface.
    b->SetColor(qviSetColor::qvSCScreen, 0x00FF00);

    int16_t cancel = 0;
    CancelAtTextSurface surface(cancel, c.value);
    surface.Scale(0, 0, 10, 10);
    // The drawing gets the very variable the surface writes to, so the cancel arrives in the
    // middle of the call, as one from a user would.
    board.psDrawBoardDrawings(cancel, surface, qviSides::qvTop, true, 0, 0, 10, 10);
    // The flag comes back with the value that was set; the drawing code neither clears it nor
    // changes -1 to 1.
    EXPECT_EQ(cancel, c.value);
    // Makes sure that the text did draw. Without it the flag would never be raised and the check
    // on layer B would say nothing about the cancel.
    EXPECT_GE(surface.Count(platform::DrawKind::Text), 1u);
    for (const auto& call : surface.Calls()) EXPECT_NE(call.color, 0x00FF00) << "layer B was drawn";
  }
}

TEST_F(DrawingsTest, AProductMovesAndMirrorsItsDrawings) {
  auto product = std::make_shared<Product>();
  auto d = product->Drawings()->Add("", "D");
  d->Load(WriteFile("p.dxf", Entities(Pairs({{0, "LINE"}, {10, "1"}, {20, "1"}, {11, "3"}, {21, "2"}}))),
          qviLoadLayerFormat::qvLLFDXF);
  // Adding through the product's collection makes the product the owner, as a board does for its
  // own drawings.
  EXPECT_EQ(d->pfOwnerProduct(), product.get());
  // X goes from 1 to 3 over to 3 to 5, and the mirroring turns that into -5 to -3, so the largest
  // X is -3.
  product->Move(2, 0);
  EXPECT_FLOAT_EQ(d->MinX(), 3);
  product->psMirrorProductLeftToRight();
  EXPECT_FLOAT_EQ(d->MaxX(), -3);
}

}  // namespace
}  // namespace qsb
