// Shape codes, record turning and mirroring, polygon definitions and their copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_polygon_tables.h"
#include "boardlib/gencam/gencam_shape_tables.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/model/model_state.h"
#include "platform/core/error.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

constexpr float kTablesPi = 3.14159265358979f;
using VT = qviPolyGonElementType;
using Dir = qviRotateDirection;

class GenCamShapeTablesTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    gsInitGCWorkspace();
  }
  // A board-like PRIMITIVES1 table: entry 0 the 0.01 inch circle.
  std::vector<Primitive1Entry> table = {Primitive1Entry{primkind::kCircle, 0.01f, 0.01f, 0}};
  int32_t hint = 0;
};

TEST_F(GenCamShapeTablesTest, GetOrAddKeepsOneRecordPerShape) {
  using S = qviShapesTypes;
  const int32_t circle = gfGetOrAddShapeCode(table, hint, S::qvSTCircle, 0.05f, 0, 0, 0);
  EXPECT_EQ(circle, 8193);
  const std::vector<Primitive1Entry> once = table;
  EXPECT_EQ(gfGetOrAddShapeCode(table, hint, S::qvSTCircle, 0.05f, 0, 0, 0), circle);
  ASSERT_EQ(table.size(), once.size());  // the second call stores nothing
  EXPECT_EQ(table[2].Kind, 0);
  // Entry 0 is never matched.
  EXPECT_EQ(gfGetOrAddShapeCode(table, hint, S::qvSTCircle, 0.01f, 0.01f, 0, 0), 8194);
  // A request without height matches whatever height is stored.
  const int32_t rect = gfGetOrAddShapeCode(table, hint, S::qvSTRectangle, 0.1f, 0.2f, 0, 0);
  EXPECT_EQ(gfGetOrAddShapeCode(table, hint, S::qvSTRectangle, 0.1f, 0, 0, 0), rect);
  // Rotation tells records apart and is stored in radians.
  const int32_t turned = gfGetOrAddShapeCode(table, hint, S::qvSTRectangle, 0.1f, 0.2f, 0, 90);
  EXPECT_NE(turned, rect);
  EXPECT_FLOAT_EQ(table[static_cast<size_t>(turned - 8192)].D3, kTablesPi / 2);
  EXPECT_EQ(gfGetOrAddShapeCode(table, hint, S::qvSTRectangle, 0.1f, 0.2f, 0, 90), turned);
  // A square is as high as wide; other types map to their kinds.
  const int32_t square = gfGetOrAddShapeCode(table, hint, S::qvSTSquare, 0.3f, 0.7f, 0, 0);
  EXPECT_EQ(table[static_cast<size_t>(square - 8192)].D2, 0.3f);
  EXPECT_EQ(table[static_cast<size_t>(square - 8192)].Kind, primkind::kCentredRectangle);
  EXPECT_EQ(
      table[static_cast<size_t>(gfGetOrAddShapeCode(table, hint, S::qvSTOblong, 1, 1, 0, 0) - 8192)].Kind,
      primkind::kOval);
}

TEST_F(GenCamShapeTablesTest, GetOrAddTakesTheFirstFreeSlotAfterTheHint) {
  for (int i = 1; i <= 5; ++i) table.push_back(Primitive1Entry{primkind::kCircle, float(i), float(i), 0});
  table.push_back(Primitive1Entry{});  // a free slot at 6
  table.push_back(Primitive1Entry{primkind::kCircle, 9, 9, 0});
  hint = 5;
  EXPECT_EQ(gfGetOrAddShapeCode(table, hint, qviShapesTypes::qvSTCircle, 0.5f, 0, 0, 0), 8192 + 6);
  EXPECT_EQ(hint, 6);
  EXPECT_EQ(gfGetOrAddShapeCode(table, hint, qviShapesTypes::qvSTCircle, 0.6f, 0, 0, 0), 8192 + 8);
  EXPECT_EQ(table.size(), 59u);  // no free entry left: 50 more after the new one
  EXPECT_EQ(table[9].Kind, 0);
}

TEST_F(GenCamShapeTablesTest, GetOrAddGrowsAFullTableFiftyBeyondTheNewEntry) {
  for (int i = 1; i <= 5; ++i) table.push_back(Primitive1Entry{primkind::kCircle, float(i), float(i), 0});
  hint = 5;
  EXPECT_EQ(gfGetOrAddShapeCode(table, hint, qviShapesTypes::qvSTCircle, 0.5f, 0, 0, 0), 8192 + 6);
  EXPECT_EQ(hint, 6);
  ASSERT_EQ(table.size(), 57u);  // entries 0 to 56
  EXPECT_EQ(table[5].D1, 5.0f);  // kept
  EXPECT_EQ(table[6].D1, 0.5f);
  // The next shapes fill the free entries without growing the table.
  EXPECT_EQ(gfGetOrAddShapeCode(table, hint, qviShapesTypes::qvSTSquare, 0.7f, 0, 0, 0), 8192 + 7);
  EXPECT_EQ(table.size(), 57u);
  // The table never grows past the last index the PRIMITIVES1 codes reach.
  const Primitive1Entry used = table[1];
  table.assign(static_cast<size_t>(shapecode::kPrimitives2 - shapecode::kPrimitives1) - 10, used);
  hint = static_cast<int32_t>(table.size()) - 1;
  EXPECT_EQ(gfGetOrAddShapeCode(table, hint, qviShapesTypes::qvSTCircle, 0.9f, 0, 0, 0),
            shapecode::kPrimitives2 - 10);
  EXPECT_EQ(table.size(), static_cast<size_t>(shapecode::kPrimitives2 - shapecode::kPrimitives1));
}

// The four corners of a corner rectangle as it is drawn: its corners turned by its stored rotation
// about the flash point (as the views and the Gerber writer draw it).
std::vector<std::pair<double, double>> DrawnCorners(const Primitive2Entry& e) {
  const double c = std::cos(static_cast<double>(e.D5)), s = std::sin(static_cast<double>(e.D5));
  std::vector<std::pair<double, double>> out;
  for (const double x : {e.D1, e.D3})
    for (const double y : {e.D2, e.D4}) out.emplace_back(x * c - y * s, x * s + y * c);
  return out;
}

// An off-centre corner rectangle (1 to 3 across, 2 to 5 up) copied at a placement rotation, in
// radian and in degree mode: the rectangle drawn is the source turned about the flash point
// (counter-clockwise), its centre at the turned centre, never the source reflected.
TEST_F(GenCamShapeTablesTest, TurnedCornerRectangleLiesAtItsTurnedCentre) {
  Primitive2Entry source;
  source.Kind = primkind::kCornerRectangle;
  source.D1 = 1, source.D2 = 2, source.D3 = 3, source.D4 = 5;
  State().gencam.primitives2.assign(2, Primitive2Entry{});
  State().gencam.primitives2[1] = source;
  const struct {
    bool radians;
    float rotation;
    double turn;  // radians
  } cases[] = {
      {true, 1.5707964f, kTablesPi / 2.0}, {true, 3.1415927f, kTablesPi},   {true, 4.712389f, 1.5 * kTablesPi},
      {true, 0.5f, 0.5},                   {false, 90, kTablesPi / 2.0},    {false, 180, kTablesPi},
      {false, 270, 1.5 * kTablesPi},       {false, 30, kTablesPi / 6.0},
  };
  std::vector<Primitive2Entry> target(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.radians ? "radians " : "degrees ") + std::to_string(c.rotation));
    State().gencam.angleRadians = c.radians;
    const int32_t at = gfCopyPrimitives2(target, 1, c.rotation, 0);
    ASSERT_GT(at, 0);
    const Primitive2Entry& e = target[static_cast<size_t>(at)];
    Primitive2Entry expected = source;
    expected.D5 = static_cast<float>(c.turn);
    const auto drawn = DrawnCorners(e), wanted = DrawnCorners(expected);
    double cx = 0, cy = 0;
    for (const auto& [x, y] : drawn) {
      EXPECT_TRUE(std::any_of(wanted.begin(), wanted.end(), [&](const std::pair<double, double>& w) {
        return std::fabs(w.first - x) < 1e-5 && std::fabs(w.second - y) < 1e-5;
      })) << x << ", " << y;
      cx += x / 4, cy += y / 4;
    }
    // The centre (2, 3.5) turned.
    EXPECT_NEAR(cx, 2 * std::cos(c.turn) - 3.5 * std::sin(c.turn), 1e-5);
    EXPECT_NEAR(cy, 2 * std::sin(c.turn) + 3.5 * std::cos(c.turn), 1e-5);
    // Corners kept lower left and upper right.
    EXPECT_LT(e.D1, e.D3);
    EXPECT_LT(e.D2, e.D4);
  }
  State().gencam.angleRadians = false;
}

TEST_F(GenCamShapeTablesTest, RecordRotationsAndMirroredAngles) {
  Primitive1Entry p1{primkind::kCentredRectangle, 1, 2, 0.25f};
  gsRotatePrimitives1(p1, 360, 0);
  EXPECT_EQ(p1.D3, 0.25f);  // a full turn keeps what was stored
  gsRotatePrimitives1(p1, 720, 0);
  EXPECT_EQ(p1.D3, 0.25f);
  gsRotatePrimitives1(p1, 450, 0);
  EXPECT_FLOAT_EQ(p1.D3, kTablesPi / 2);
  ModelRootState().mirrorAfterRotation = true;
  gsRotatePrimitives1(p1, 30, 2);
  EXPECT_FLOAT_EQ(p1.D3, 2 * kTablesPi - kTablesPi / 6);

  Primitive2Entry rounded;
  rounded.Kind = primkind::kRoundedRectangle;
  rounded.D1 = 1;
  rounded.D2 = 2;
  gsRotatePrimitives2(rounded, 90);
  EXPECT_FLOAT_EQ(rounded.D5, kTablesPi / 2);
  EXPECT_EQ(rounded.D1, 1);
  rounded.D5 = 0;
  State().gencam.angleRadians = true;
  gsRotatePrimitives2(rounded, 1.5707964f);
  EXPECT_EQ(rounded.D1, 2);  // transposed instead of turned
  EXPECT_EQ(rounded.D2, 1);
  EXPECT_EQ(rounded.D5, 0);
  State().gencam.angleRadians = false;
  gsRotatePrimitives2(rounded, 1e30f);  // a huge rotation from a file ends
  EXPECT_GE(rounded.D5, 0);

  Primitive2Entry corner;
  corner.Kind = primkind::kCornerRectangle;
  corner.D1 = 1, corner.D2 = 2, corner.D3 = 3, corner.D4 = 4;
  gsSwapPrimitives2XY(corner);
  EXPECT_EQ(corner.D1, 2);
  EXPECT_EQ(corner.D4, 3);

  EXPECT_FLOAT_EQ(gfMirrorAngle(0.5f, 1), kTablesPi - 0.5f);
  EXPECT_FLOAT_EQ(gfMirrorAngle(0.5f, 2), 2 * kTablesPi - 0.5f);
  EXPECT_FLOAT_EQ(gfMirrorAngle(4.0f, 1), 3 * kTablesPi - 4.0f);
  EXPECT_EQ(gfMirrorAngle(1.5707964f, 1), 1.5707964f);
  EXPECT_EQ(gfMirrorAngle(1.5707964f, 2), 1.5707964f);
  EXPECT_EQ(gfMirrorAngle(0.5f, 0), 0.5f);
  EXPECT_EQ(gfMirrorAngle(0.5f, 3), 0);
}

TEST_F(GenCamShapeTablesTest, ShapeCodeRangesAndKinds) {
  struct Case {
    int32_t code;
    GCShapeTable table;
    int32_t index;
  } cases[] = {{100, GCShapeTable::None, 0},
               {8192, GCShapeTable::Primitives1, 0},
               {49999, GCShapeTable::Primitives1, 41807},
               {50003, GCShapeTable::Primitives2, 3},
               {90001, GCShapeTable::Primitives3, 1},
               {130002, GCShapeTable::Colors, 2},
               {150005, GCShapeTable::PolyDefs, 5},
               {200007, GCShapeTable::ComplexPrimitives, 7}};
  for (const auto& c : cases) {
    int32_t index = -1;
    EXPECT_EQ(gfGetShapeCodeTable(c.code, index), c.table) << c.code;
    EXPECT_EQ(index, c.index) << c.code;
  }
  EXPECT_EQ(gfGetPrimitiveKindName(11), "ShapeDef");
  EXPECT_EQ(gfGetPrimitiveKindName(8), "");
  EXPECT_EQ(gfGetPrimitiveKindCodeBase(16), 50000);
  EXPECT_EQ(gfGetPrimitiveKindCodeBase(3), 0);
  EXPECT_EQ(State().gencam.simplePrimitives[0].D1, kGCDefaultCircle);
}

TEST_F(GenCamShapeTablesTest, PrimitiveCodesByName) {
  Primitives library;
  library.Add(std::make_shared<Primitive>("PAD", 8200, 1));
  library.Add(std::make_shared<Primitive>("NOCODE", 0, 2));
  EXPECT_EQ(gfGetPrimitiveRefCode("", &library, nullptr, "Pattern"), 0);
  EXPECT_EQ(gfGetPrimitiveRefCode("pad", &library, nullptr, "Pattern"), 8200);
  EXPECT_EQ(LoadErrorCount(qviFileErrorClass::qvFECCompile), 0);
  EXPECT_EQ(gfGetPrimitiveRefCode("MISSING", &library, nullptr, "Pattern"), 0);
  EXPECT_EQ(gfGetPrimitiveShapeCode(nullptr, "MISSING", &library, nullptr, 0, 0, "Pattern"), 8192);
  EXPECT_EQ(gfGetPrimitiveShapeCode(nullptr, "", &library, nullptr, 0, 0, "Pattern"), 8192);
  EXPECT_EQ(gfGetPrimitiveShapeCode(nullptr, "NOCODE", &library, nullptr, 0, 0, "Pattern"), 8192);
  // The empty name is not reported; the missing one each time it is asked for.
  ASSERT_EQ(LoadErrorCount(qviFileErrorClass::qvFECCompile), 2);
  EXPECT_NE(LoadErrorText(1).find("Reference Not Found"), std::string::npos);
}

TEST_F(GenCamShapeTablesTest, ExtentsOfRecords) {
  float minX = 100, minY = 100, maxX = -100, maxY = -100;
  gsGetPrimitives1Extents(Primitive1Entry{primkind::kCentredRectangle, 2, 4, 0}, minX, minY, maxX, maxY, 10,
                          10);
  EXPECT_EQ(minX, 9);
  EXPECT_EQ(maxY, 12);
  Primitive2Entry corner;
  corner.Kind = primkind::kCornerRectangle;
  corner.D1 = 3, corner.D2 = -5, corner.D3 = -1, corner.D4 = 1;
  gsGetPrimitiveExtents(corner, minX, minY, maxX, maxY, 0, 0);
  EXPECT_EQ(minX, -1);
  EXPECT_EQ(minY, -5);
  EXPECT_EQ(maxX, 11);  // still the rectangle
}

TEST_F(GenCamShapeTablesTest, CopiesOfSimpleRecords) {
  State().gencam.simplePrimitives.push_back(Primitive1Entry{primkind::kOval, 0.2f, 0, 0.5f, "OV"});
  std::vector<Primitive1Entry> target(1);
  EXPECT_EQ(gfCopyPrimitives1(target, 1, 0, 0), 1);
  EXPECT_EQ(target[1].D2, 0.2f);  // height 0 becomes the width
  EXPECT_EQ(target[1].Name, "");
  State().gencam.angleRadians = true;
  EXPECT_EQ(gfCopyPrimitives1(target, 1, 1.0f, 0), 2);
  EXPECT_FLOAT_EQ(target[2].D3, 1.5f);  // placement plus own rotation
  EXPECT_EQ(gfCopyPrimitives1(target, 9, 0, 0), 0);
  std::vector<Primitive2Entry> target2(1);
  // Outside the workspace table: the index error goes to the caller and nothing is added.
  EXPECT_THROW(gfCopyPrimitives2(target2, 3, 0, 0), platform::Error);
  EXPECT_EQ(target2.size(), 1u);

  // A corner rectangle off its flash point (0.1 to 0.3 across, 0 to 0.5 up) is copied mirrored:
  // reflected in the Y axis (1) or the X axis (2), its corners kept lower left and upper right;
  // mirrored before the turn, the turn stays; after it, the turn goes the other way.
  Primitive2Entry tab;
  tab.Kind = primkind::kCornerRectangle;
  tab.D1 = 0.1f, tab.D2 = 0, tab.D3 = 0.3f, tab.D4 = 0.5f;
  State().gencam.primitives2.assign(2, Primitive2Entry{});
  State().gencam.primitives2[1] = tab;
  const struct {
    int32_t mirror;
    bool after;
    float D1, D2, D3, D4, D5;
  } mirrored[] = {
      {0, false, 0.1f, 0, 0.3f, 0.5f, kTablesPi / 2},     {1, false, -0.3f, 0, -0.1f, 0.5f, kTablesPi / 2},
      {2, false, 0.1f, -0.5f, 0.3f, 0, kTablesPi / 2},    {1, true, -0.3f, 0, -0.1f, 0.5f, 3 * kTablesPi / 2},
      {2, true, 0.1f, -0.5f, 0.3f, 0, 3 * kTablesPi / 2},
  };
  State().gencam.angleRadians = false;
  for (const auto& m : mirrored) {
    SCOPED_TRACE(std::to_string(m.mirror) + (m.after ? " after" : " before"));
    ModelRootState().mirrorAfterRotation = m.after;
    const int32_t at = gfCopyPrimitives2(target2, 1, 90, m.mirror);
    ASSERT_GT(at, 0);
    const Primitive2Entry& e = target2[static_cast<size_t>(at)];
    EXPECT_FLOAT_EQ(e.D1, m.D1);
    EXPECT_FLOAT_EQ(e.D2, m.D2);
    EXPECT_FLOAT_EQ(e.D3, m.D3);
    EXPECT_FLOAT_EQ(e.D4, m.D4);
    EXPECT_NEAR(e.D5, m.D5, 1e-6);
  }
  ModelRootState().mirrorAfterRotation = false;

  BarrelDefinition barrel;
  barrel.Name = "B1";
  barrel.FillMaterial = "EPOXY";
  barrel.Barrels.push_back(BarrelEntry{1, "CU", 0.001f, 0.002f});
  State().gencam.barrels.push_back(barrel);
  std::vector<BarrelDefinition> barrels(1);
  ASSERT_EQ(gfCopyBarrel(barrels, 1), 1);
  EXPECT_EQ(barrels[1].Name, "B1");
  EXPECT_EQ(barrels[1].Barrels[0].Material, "CU");
}

// A definition of four lines through (0,0) (1,0) (1,2) (0,2) that does not return to its start.
int32_t OpenSquareDefinition(int32_t kind) {
  gsNewPolyDef(kind, "SQ");
  gsAddPolyDefElement(1, 0, 0, 0, 0, 0, 0, 0, 0);
  gsAddPolyDefElement(2, 1, 0, 0, 0, 0, 0, 0, 0);
  gsAddPolyDefElement(2, 1, 2, 0, 0, 0, 0, 0, 0);
  gsAddPolyDefElement(2, 0, 2, 0, 0, 0, 0, 0, 0);
  return gfCurrentPolyDef();
}

TEST_F(GenCamShapeTablesTest, CopiedPolygonsAreClosedAndMeasured) {
  const int32_t polygon = OpenSquareDefinition(0);
  const int32_t polyline = OpenSquareDefinition(1);
  std::vector<PolyDefEntry> target(1);
  ASSERT_EQ(gfCopyPolyDef(target, polygon, 0, 0), 1);
  const PolyDefEntry& p = target[1];
  ASSERT_EQ(p.Elements.size(), 5u);
  EXPECT_EQ(p.Elements[4].VertexType, VT::qvPGDENDLINE);
  EXPECT_EQ(p.Name, "SQ");
  EXPECT_FLOAT_EQ(p.Width, 1);
  EXPECT_FLOAT_EQ(p.Height, 2);
  EXPECT_FLOAT_EQ(p.OffsetX, 0.5f);
  EXPECT_FLOAT_EQ(p.OffsetY, 1);
  ASSERT_EQ(gfCopyPolyDef(target, polyline, 0, 0), 2);
  EXPECT_EQ(target[2].Elements.size(), 4u);
  EXPECT_EQ(target[2].IsPolyLine, 1);
  // Turned a quarter on the copy: width and height swap, (1,0) goes to (0,1).
  ASSERT_EQ(gfCopyPolyDef(target, polygon, 90, 0), 3);
  EXPECT_FLOAT_EQ(target[3].Width, 2);
  EXPECT_EQ(target[3].Elements[1].EndX, 0);
  EXPECT_EQ(target[3].Elements[1].EndY, 1);
  EXPECT_EQ(gfCopyPolyDef(target, 999, 0, 0), 0);

  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  gsGetPolyDefExtents(polygon, minX, minY, maxX, maxY);
  EXPECT_EQ(maxX, 1);
  EXPECT_EQ(maxY, 2);
  maxX = 77;
  gsGetPolyDefExtents(0, minX, minY, maxX, maxY);
  EXPECT_EQ(maxX, 77);
}

TEST_F(GenCamShapeTablesTest, ClosingElementReturnsToTheStart) {
  const int32_t def = OpenSquareDefinition(0);
  gsAddPolyDefElement(5, 0, 0, 0, 0, 0, 0, 0, 2.5f);
  const auto& ws = State().gencam;
  const GCPolyDefElement& last = ws.polyDefElements[static_cast<size_t>(ws.polyDefs[def].LastElement)];
  EXPECT_EQ(last.Kind, 2);  // a line back to the start point
  EXPECT_EQ(last.Point, ws.polyDefElements[static_cast<size_t>(ws.polyDefs[def].FirstElement)].Point);
  EXPECT_EQ(last.Width, 2.5f);
  // Start and end both at the origin (index 0): no closing line.
  gsNewPolyDef(0, "");
  gsAddPolyDefElement(1, 0, 0, 0, 0, 0, 0, 0, 0);
  gsAddPolyDefElement(2, 1, 1, 0, 0, 0, 0, 0, 0);
  gsAddPolyDefElement(2, 0, 0, 0, 0, 0, 0, 0, 0);
  const int32_t count = gfCurrentGCElement();
  gsAddPolyDefElement(5, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(gfCurrentGCElement(), count);
}

TEST_F(GenCamShapeTablesTest, TurningVertexListsKeepsArcSenses) {
  PolyDefEntry entry;
  entry.Width = 1;
  entry.Height = 3;
  PolyDefElement start, arc;
  start.VertexType = VT::qvPGDStartAt;
  start.EndX = 1;
  arc.VertexType = VT::qvPGDCIRCARCTO;
  arc.EndX = 0, arc.EndY = 1, arc.CenterX = 0, arc.CenterY = 0;
  arc.Dir = Dir::qvDCCLKW;
  entry.Elements = {start, arc};
  gsRotatePolyDef(entry, 90, 0, 0, 1);
  EXPECT_EQ(entry.Elements[0].EndX, 0);
  EXPECT_EQ(entry.Elements[0].EndY, 1);
  EXPECT_EQ(entry.Elements[1].EndX, -1);
  EXPECT_EQ(entry.Elements[1].Dir, Dir::qvDCCLKW);
  EXPECT_EQ(entry.Width, 3);
  gsRotatePolyDef(entry, 180, 0, 0, 1);
  EXPECT_EQ(entry.Elements[0].EndY, -1);
  EXPECT_EQ(entry.Elements[1].Dir, Dir::qvDCCLKW);
  // A mirror reverses the sense; a free angle turns the points.
  gsRotatePolyDef(entry, 0, 1, 0, 1);
  EXPECT_EQ(entry.Elements[1].Dir, Dir::qvDCLKW);
  gsRotatePolyDef(entry, 45, 0, 0, 0);
  EXPECT_NEAR(entry.Elements[0].EndX, 0.7071068f, 1e-6f);
  EXPECT_NEAR(entry.Elements[0].EndY, -0.7071068f, 1e-6f);
  EXPECT_EQ(entry.Width, 3);

  gsOffsetVertices(entry.Elements, 1, 1, 2, 3);
  EXPECT_EQ(entry.Elements[1].CenterX, 2);  // an arc's centre moves with it
  EXPECT_EQ(entry.Elements[1].CenterY, 3);
}

}  // namespace
}  // namespace qsb
