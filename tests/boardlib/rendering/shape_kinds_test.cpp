/*
 * Checks how shapes are named, found and measured in the shape tables. A kind number maps to a
 * shape type, and the entry searches return a slot index in which 0 means not found, so slot 0 of
 * a table is a filler. A shape code is a table's base plus such an index: 8192 for Primitives1,
 * 50000 for Primitives2, 150000 for PolyDefs and 200000 for ComplexPrimitives. Size look-ups pick
 * the table from the code's range, and for polygons they store the measured size in the entry, so
 * they change the tables they are given.
 */
#include <gtest/gtest.h>

#include "boardlib/rendering/shape_kinds.h"
#include "boardlib/rendering/shape_sizes.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using ST = qviShapesTypes;

// The way back is not a true inverse. Kind 16 is a thermal, but a thermal goes back to 5, which
// reads as a circle; a square goes to 6 and reads as a rectangle. Oblong (10) and octagon (14)
// survive the round trip.
TEST(ShapeKinds, KindTableAndItsInverse) {
  const struct {
    int32_t kind;
    ST shape;
  } table[] = {{0, ST::qvSTNoShape},          {1, ST::qvSTLine},      {2, ST::qvSTCircle},
               {5, ST::qvSTCircle},           {6, ST::qvSTRectangle}, {8, ST::qvSTRectangle},
               {9, ST::qvSTRoundedRectangle}, {10, ST::qvSTOblong},   {11, ST::qvSTDrawDShape},
               {12, ST::qvSTDiamond},         {13, ST::qvSTHexagon},  {14, ST::qvSTOctagon},
               {15, ST::qvSTDonutDef},        {16, ST::qvSTThermal},  {19, ST::qvSTCircle},
               {20, ST::qvSTNoShape},         {21, ST::qvSTLineDef},  {22, ST::qvSTArc},
               {23, ST::qvSTNoShape},         {-1, ST::qvSTNoShape},  {30, ST::qvSTNoShape}};
  for (const auto& c : table) EXPECT_EQ(gfGCKindToShapeType(c.kind), c.shape) << c.kind;

  EXPECT_EQ(gfShapeToGCPrimitiveType(ST::qvSTThermal), 5);
  EXPECT_EQ(gfShapeToGCPrimitiveType(ST::qvSTSquare), 6);
  EXPECT_EQ(gfShapeToGCPrimitiveType(ST::qvSTOblong), 10);
  EXPECT_EQ(gfShapeToGCPrimitiveType(ST::qvSTOctagon), 14);
  EXPECT_EQ(gfShapeToGCPrimitiveType(ST::qvSTPolydef), 5);
  EXPECT_EQ(gfShapeToGCPrimitiveType(ST::qvSTRoundedRectangle), 5);
}

TEST(ShapeKinds, EqualEntrySearchesWithinTheTolerance) {
  // One default entry fills slot 0, so a table of size 1 counts as empty.
  std::vector<Primitive1Entry> p1(1);
  EXPECT_EQ(gfFindPrimitives1Shape(p1, 5, 0.1f, 0.1f, 0), 0);  // empty table
  p1.push_back({5, 0.1f, 0.3f, 0, "C"});
  p1.push_back({6, 0.1f, 0.2f, 0.5f, "R"});
  // Off by 0.000001 and still equal; the next check is off by 0.00002 and is not. The tolerance
  // lies between the two.
  EXPECT_EQ(gfFindPrimitives1Shape(p1, 5, 0.100001f, 0.3f, 0), 1);
  EXPECT_EQ(gfFindPrimitives1Shape(p1, 5, 0.10002f, 0.3f, 0), 0);
  EXPECT_EQ(gfFindPrimitives1Shape(p1, 5, 0.1f, 0, 0), 1) << "a wanted height of 0 matches any height";
  EXPECT_EQ(gfFindPrimitives1Shape(p1, 6, 0.1f, 0.2f, 0.5f), 2);
  EXPECT_EQ(gfFindPrimitives1Shape(p1, 6, 0.1f, 0.2f, 0.5000001f), 0) << "rotation compares exactly";
  // The name takes no part in the comparison, so an equal shape is found under any name.
  EXPECT_EQ(gfFindPrimitives1Entry(p1, Primitive1Entry{6, 0.1f, 0.2f, 0.5f, "other name"}), 2);
  // Slot 0 is never matched.
  p1[0] = {5, 0.1f, 0.3f, 0, ""};
  // Slot 0 now holds the same values as slot 1. Returning it would be read as "not found", so the
  // search has to answer 1.
  EXPECT_EQ(gfFindPrimitives1Shape(p1, 5, 0.1f, 0.3f, 0), 1);

  std::vector<Primitive2Entry> p2(1);
  Primitive2Entry thermal{16, 0.2f, 0.1f, 0.02f, 0, 0, 4, 1, 0.7f, "T"};
  p2.push_back(thermal);
  EXPECT_EQ(gfFindPrimitives2Entry(p2, thermal), 1);
  Primitive2Entry wanted = thermal;
  // Every size counts, 0 included: a thermal without a gap is not the gapped one.
  for (float Primitive2Entry::*size : {&Primitive2Entry::D2, &Primitive2Entry::D3, &Primitive2Entry::D4}) {
    // Start afresh for each member, so that just one size differs from the stored entry.
    wanted = thermal;
    // Swaps zero and non-zero in both directions. In Primitives1 a wanted height of 0 matches
    // anything; here it has to match a stored 0.
    wanted.*size = wanted.*size == 0 ? 0.001f : 0;
    EXPECT_EQ(gfFindPrimitives2Entry(p2, wanted), 0);
    wanted.*size = thermal.*size + 0.000001f;
    EXPECT_EQ(gfFindPrimitives2Entry(p2, wanted), 1) << "within the tolerance";
  }
  wanted = thermal;
  // The integer members compare exactly, and so does D5 below: 0.7000001f is a different float
  // from 0.7f, though far inside the size tolerance.
  wanted.I2 = 3;
  EXPECT_EQ(gfFindPrimitives2Entry(p2, wanted), 0);
  wanted = thermal;
  wanted.D5 = 0.7000001f;
  EXPECT_EQ(gfFindPrimitives2Entry(p2, wanted), 0);
  wanted = thermal;
  wanted.D1 = 0.20002f;
  EXPECT_EQ(gfFindPrimitives2Entry(p2, wanted), 0);
}

// Tables with one entry for each case to be measured. The first entry pushed lands in slot 1, so
// 8193 is "C60", 50001 is "CORNER" and 150001 is the polygon.
class ShapeSizes : public test::LibraryTest {
 protected:
  ShapeSizes() {
    t.Primitives1.push_back({5, 0.06f, 0, 0, "C60"});
    t.Primitives1.push_back({6, 0.1f, 0.1f, 0.25f, "SQ"});
    t.Primitives1.push_back({30, 0.1f, 0.2f, 0, "BAD"});
    // Holds two corners instead of a size: (1, 1) to (3, 2) measures 3 - 1 = 2 by 2 - 1 = 1.
    t.Primitives2.push_back({7, 1, 1, 3, 2, 0, 0, 0, 0.5f, "CORNER"});
    PolyDefEntry square;
    using VT = qviPolyGonElementType;
    square.Elements = {{VT::qvPGDStartAt, 0, 0},
                       {VT::qvPGDLINETO, 2, 0},
                       {VT::qvPGDLINETO, 2, 1},
                       {VT::qvPGDLINETO, 0, 1},
                       {VT::qvPGDENDLINE, 0, 0}};
    t.PolyDefs.push_back(square);
    ComplexPrimitiveEntry pads;
    // Both parts are the 0.1 square of code 8194, placed at x = 0 and x = 1.
    pads.Parts.push_back({0, 0, 0, false, 8192 + 2});
    pads.Parts.push_back({1, 0, 0, false, 8192 + 2});
    t.ComplexPrimitives.push_back(pads);
    ComplexPrimitiveEntry nothing;
    // Neither part can be measured: this code belongs to no table, and the next one points past
    // the end of Primitives1.
    nothing.Parts.push_back({0, 0, 0, false, 90001});
    nothing.Parts.push_back({0, 0, 0, false, 8192 + 99});  // names no entry
    t.ComplexPrimitives.push_back(nothing);
  }
  ShapeTables t;
};

TEST_F(ShapeSizes, KindAndSizeByCodeRange) {
  // -1 is a size no shape has, so a result left untouched can be told from one set to 0.
  float w = -1, h = -1, r = -1;
  EXPECT_EQ(gfGetShapeKindAndSize(100, w, h, r, t), ST::qvSTNoShape);
  EXPECT_EQ(gfGetShapeKindAndSize(95000, w, h, r, t), ST::qvSTNoShape);
  EXPECT_EQ(w, -1) << "codes without a table leave the results alone";

  EXPECT_EQ(gfGetShapeKindAndSize(8193, w, h, r, t), ST::qvSTCircle);
  EXPECT_FLOAT_EQ(w, 0.06f);
  // The entry stores a height of 0; a circle takes its width for both sides.
  EXPECT_FLOAT_EQ(h, 0.06f);
  EXPECT_EQ(gfGetShapeKindAndSize(8194, w, h, r, t), ST::qvSTRectangle);
  EXPECT_FLOAT_EQ(r, 0.25f);
  EXPECT_EQ(gfGetShapeKindAndSize(8195, w, h, r, t), ST::qvSTNoShape) << "kind beyond the table";
  EXPECT_EQ(w, 0) << "still measured: as a point";

  EXPECT_EQ(gfGetShapeKindAndSize(50001, w, h, r, t), ST::qvSTRectangle);
  EXPECT_FLOAT_EQ(w, 2);
  EXPECT_FLOAT_EQ(h, 1);
  EXPECT_FLOAT_EQ(r, 0.5f);

  // A polygon has no rotation of its own, so this 9 has to come back unchanged.
  r = 9;
  EXPECT_EQ(gfGetShapeKindAndSize(150001, w, h, r, t), ST::qvSTPolydef);
  EXPECT_FLOAT_EQ(w, 2);
  EXPECT_FLOAT_EQ(h, 1);
  EXPECT_FLOAT_EQ(r, 9);
  EXPECT_FLOAT_EQ(t.PolyDefs[1].Width, 2) << "cached in the entry";
  // 5 differs from the true 2, so getting 5 back proves that the vertices were not measured again.
  // Code that changes Elements after a look-up has to clear the stored size.
  t.PolyDefs[1].Width = 5;  // a second look-up takes the cache
  EXPECT_EQ(gfGetShapeKindAndSize(150001, w, h, r, t), ST::qvSTPolydef);
  EXPECT_FLOAT_EQ(w, 5);

  EXPECT_EQ(gfGetShapeKindAndSize(200001, w, h, r, t), ST::qvSTComplexPrimitive);
  // From -0.05 to 1.05 across the two squares. Their rotation of 0.25 is left out; turned squares
  // would reach further.
  EXPECT_FLOAT_EQ(w, 1.1f);
  EXPECT_FLOAT_EQ(h, 0.1f);
  // Nothing measurable: no size, not the inverted start extents.
  EXPECT_EQ(gfGetShapeKindAndSize(200002, w, h, r, t), ST::qvSTComplexPrimitive);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  // A polygon definition without vertices: no size, none stored, the half size left alone.
  t.PolyDefs.push_back({});  // 150002
  w = h = -1;
  EXPECT_EQ(gfGetShapeKindAndSize(150002, w, h, r, t), ST::qvSTPolydef);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  // A width of 0 marks an entry as not yet measured, so storing a 0 here would change nothing.
  EXPECT_EQ(t.PolyDefs[2].Width, 0) << "measured again next time";
  float hw = -1, hh = -1;
  gsGetShapeHalfSize(150002, hw, hh, t);
  EXPECT_EQ(hw, -1);
  EXPECT_EQ(hh, -1);
}

TEST_F(ShapeSizes, HalfSizeAndRotation) {
  float hw = -1, hh = -1;
  // Codes of the Primitives1 table answer 0 here, not half of the circle's 0.06.
  gsGetShapeHalfSize(8193, hw, hh, t);
  EXPECT_EQ(hw, 0);
  EXPECT_EQ(hh, 0);
  gsGetShapeHalfSize(50001, hw, hh, t);
  EXPECT_FLOAT_EQ(hw, 1);
  EXPECT_FLOAT_EQ(hh, 0.5f);
  hw = hh = -1;
  // Unlike the full size, the half size is not worked out for a complex primitive, and the
  // arguments stay as they were.
  gsGetShapeHalfSize(200001, hw, hh, t);
  EXPECT_EQ(hw, -1);
  gsGetShapeHalfSize(150001, hw, hh, t);
  EXPECT_FLOAT_EQ(hw, 1);
  EXPECT_FLOAT_EQ(hh, 0.5f);

  float r = -1;
  gsGetShapeRotation(8194, r, t);
  EXPECT_FLOAT_EQ(r, 0.25f);
  gsGetShapeRotation(50001, r, t);
  EXPECT_FLOAT_EQ(r, 0.5f);
  // The 0.5 checked next is left from the call before, since a polygon sets no rotation.
  gsGetShapeRotation(150001, r, t);
  EXPECT_FLOAT_EQ(r, 0.5f);
  // Asking for the rotation measured the polygon as well and filled its cache.
  EXPECT_FLOAT_EQ(t.PolyDefs[1].Width, 2);
}

}  // namespace
}  // namespace qsb
