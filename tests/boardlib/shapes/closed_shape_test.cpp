// Closed shapes: the GenCAM builders of the 18 kinds, sizes, hit tests, grab handles, copying,
// transformations, definition extents and the "ClosedShape" element.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/shapes/closed_shape.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/boardlib/shapes/polygon_test_shapes.h"

namespace qsb::test {
namespace {

using CS = qviClosedShapeType;
using SP = qviSizeParameters;
using Ax = qviAxes;

class ClosedShapeTest : public LibraryTest {};

// The polygon shapes in these tests are made here rather than on the stack, since PolyGon ties the
// polygon to its shape and Container() hands that shape back as a smart pointer.
std::shared_ptr<GCClosedShape> NewShape() { return std::make_shared<GCClosedShape>(); }

// Runs each builder on a fresh shape through a table of captureless lambdas, which convert to
// plain function pointers. Sizes a kind does not use are expected to be 0, and the Ref kinds carry
// a name in place of sizes.
TEST_F(ClosedShapeTest, EveryBuilderSetsItsKindSizesAndReference) {
  struct Case {
    CS kind;
    int16_t (*build)(GCClosedShape&);
    float s1, s2, s3;
    const char* ref;
  } cases[] = {
      {CS::qvCSCircle, [](GCClosedShape& s) { return s.Circle1("0.1", "L", "P", "C", ""); }, 0.1f, 0, 0, ""},
      {CS::qvCSCircleRef, [](GCClosedShape& s) { return s.CircleRef("R", "L", "P", "C", ""); }, 0, 0, 0, "R"},
      {CS::qvCSDiamond, [](GCClosedShape& s) { return s.Diamond("2", "1", "L", "P", "C", ""); }, 2, 1, 0, ""},
      {CS::qvCSDiamondRef, [](GCClosedShape& s) { return s.DiamondRef("R", "L", "P", "C", ""); }, 0, 0, 0,
       "R"},
      {CS::qvCSHexagon, [](GCClosedShape& s) { return s.Hexagon("3", "L", "P", "C", ""); }, 3, 0, 0, ""},
      {CS::qvCSHexagonRef, [](GCClosedShape& s) { return s.HexagonRef("R", "L", "P", "C", ""); }, 0, 0, 0,
       "R"},
      {CS::qvCSOctagon, [](GCClosedShape& s) { return s.Octagon("4", "L", "P", "C", ""); }, 4, 0, 0, ""},
      {CS::qvCSOctagonRef, [](GCClosedShape& s) { return s.OctagonRef("R", "L", "P", "C", ""); }, 0, 0, 0,
       "R"},
      {CS::qvCSOval, [](GCClosedShape& s) { return s.Oval("2", "1", "L", "P", "C", ""); }, 2, 1, 0, ""},
      {CS::qvCSOvalRef, [](GCClosedShape& s) { return s.OvalRef("R", "L", "P", "C", ""); }, 0, 0, 0, "R"},
      {CS::qvCSRectCenter, [](GCClosedShape& s) { return s.RectCenter("5", "6", "L", "P", "C", ""); }, 5, 6,
       0, ""},
      {CS::qvCSRectCenterRef, [](GCClosedShape& s) { return s.RectCenterRef("R", "L", "P", "C", ""); }, 0, 0,
       0, "R"},
      {CS::qvCSRectCham, [](GCClosedShape& s) { return s.RectCham("2", "1", "0.1", "L", "P", "C", ""); }, 2,
       1, 0.1f, ""},
      {CS::qvCSRectChamRef, [](GCClosedShape& s) { return s.RectChamRef("R", "L", "P", "C", ""); }, 0, 0, 0,
       "R"},
      {CS::qvCSRectRound, [](GCClosedShape& s) { return s.RectRound("2", "1", "0.2", "L", "P", "C", ""); }, 2,
       1, 0.2f, ""},
      {CS::qvCSRectRoundRef, [](GCClosedShape& s) { return s.RectRoundRef("R", "L", "P", "C", ""); }, 0, 0, 0,
       "R"},
      {CS::qvCSPolygonRef, [](GCClosedShape& s) { return s.PolyGonRef("R", "L", "P", "C", ""); }, 0, 0, 0,
       "R"},
  };
  for (const auto& c : cases) {
    GCClosedShape s;
    EXPECT_EQ(c.build(s), 0);
    const auto& d = s.pfDescriptor();
    const std::string what = std::to_string(static_cast<int>(c.kind));
    // The kind is held twice, on the shape and in its descriptor. These builders set both, while
    // psSetFromGCFields sets the descriptor's alone and reading an element sets the shape's alone.
    EXPECT_EQ(s.pfShapeKind(), c.kind) << what;
    EXPECT_EQ(d.Kind, c.kind) << what;
    EXPECT_FLOAT_EQ(d.Size1, c.s1) << what;
    EXPECT_FLOAT_EQ(d.Size2, c.s2) << what;
    EXPECT_FLOAT_EQ(d.Size3, c.s3) << what;
    EXPECT_EQ(d.RefName, c.ref) << what;
    // Each reference is a single letter, so joining them checks the three values and their order
    // in one go: a swapped line and paint reference would give "PLC".
    EXPECT_EQ(d.LineDescRef + d.PaintDescRef + d.ColorRef, "LPC") << what;
  }
  auto poly = NewShape();  // the 18th kind: made by PolyGon
  auto p = poly->PolyGon("L", "", "");
  ASSERT_TRUE(p);
  EXPECT_EQ(poly->pfShapeKind(), CS::qvCSPolygon);
  EXPECT_EQ(p->LineDescRef(), "L");
  // A second call returns the polygon already there instead of replacing it.
  EXPECT_EQ(poly->PolyGon("", "", ""), p);
  EXPECT_EQ(p->Container().get(), poly.get());
  // The polygon the library makes on demand for a shape without one stands on its own.
  auto bare = NewShape();
  ASSERT_TRUE(bare->pfGetPolyGon());
  EXPECT_EQ(bare->pfGetPolyGon()->Container(), nullptr);
  // A shape that already has another kind refuses a polygon and returns null.
  GCClosedShape circle;
  circle.Circle1("1", "", "", "", "");
  EXPECT_EQ(circle.PolyGon("", "", ""), nullptr);
}

TEST_F(ClosedShapeTest, PlaceTextGivesOffsetRotationAndMirror) {
  // Sizes and places are both scaled by the unit factor: 0.1 becomes 0.2, and (1, 2) becomes an
  // offset of (2, 4).
  State().gencamUnitFactor = 2;
  GCClosedShape s;
  s.Circle1("0.1", "", "", "", "(1, 2)");
  EXPECT_FLOAT_EQ(s.pfDescriptor().Size1, 0.2f);
  EXPECT_FLOAT_EQ(s.Offset(Ax::qvXAxis), 2);
  EXPECT_FLOAT_EQ(s.Offset(Ax::qvYAxis), 4);
  EXPECT_GT(s.pfDescriptor().PlacePoint, 0);
  s.SetOffset(Ax::qvZAxis, 7);
  // An empty place text puts X back to 0 from the earlier 2, but leaves a Z set by hand alone.
  s.Circle1("0.1", "", "", "", "");
  EXPECT_EQ(s.Offset(Ax::qvXAxis), 0);
  EXPECT_EQ(s.Offset(Ax::qvZAxis), 7);  // never touched
  // An axis value outside the enumeration reads as 0.
  EXPECT_EQ(s.Offset(static_cast<Ax>(4)), 0);

  // The rotation stays 90 although the unit factor is still 2: angles are not scaled.
  s.Oval("1", "1", "", "", "", "(0,0,90,MIRRORX)");
  EXPECT_EQ(s.pfDescriptor().PlacePoint, 0);
  EXPECT_EQ(s.pfDescriptor().PlaceRotation, 90);
  EXPECT_EQ(s.pfDescriptor().PlaceMirror, 2);
  // The blank before MIRRORX keeps the word from being recognised. The result 0 also shows that
  // the mirror value 2 of the previous call does not linger.
  s.Oval("1", "1", "", "", "", "(0,0,90, MIRRORX)");
  EXPECT_EQ(s.pfDescriptor().PlaceMirror, 0);
}

TEST_F(ClosedShapeTest, FieldBuilderFillsByKindAndStopsAtTheFirstMissingField) {
  GCClosedShape s;
  // Fields are taken in order: the sizes of the kind, three for a rounded rectangle, then line,
  // paint and colour references, then place point, rotation and mirror.
  s.psSetFromGCFields({"2", "1", "0.1", "L", "P", "C", "3", "45", "MIRROR"}, CS::qvCSRectRound);
  auto d = s.pfDescriptor();
  EXPECT_EQ(s.pfShapeKind(), CS::qvCSNone);  // only the kind of the descriptor
  EXPECT_EQ(d.Kind, CS::qvCSRectRound);
  EXPECT_FLOAT_EQ(d.Size3, 0.1f);
  EXPECT_EQ(d.ColorRef, "C");
  EXPECT_EQ(d.PlacePoint, 3);
  EXPECT_EQ(d.PlaceRotation, 45);
  EXPECT_EQ(d.PlaceMirror, 1);
  GCClosedShape r;
  // A Ref kind reads its first field as the name. The list ends after the line reference, so the
  // paint reference stays empty.
  r.psSetFromGCFields({"REF", "L"}, CS::qvCSOvalRef);
  EXPECT_EQ(r.pfDescriptor().RefName, "REF");
  EXPECT_EQ(r.pfDescriptor().LineDescRef, "L");
  EXPECT_EQ(r.pfDescriptor().PaintDescRef, "");
}

TEST_F(ClosedShapeTest, HitTests) {
  GCClosedShape c;
  c.Circle1("2", "", "", "", "(5, 5)");
  // A diameter of 2 about (5, 5) reaches x = 6, and the rim counts as a hit. The last two
  // arguments are an origin added to the offset, so with 10 the rim moves to x = 16.
  EXPECT_TRUE(c.pfPointInShape(6, 5, 0, 0));
  EXPECT_FALSE(c.pfPointInShape(6.01f, 5, 0, 0));
  EXPECT_TRUE(c.pfPointInShape(16, 5, 10, 0));
  GCClosedShape o;
  o.Oval("2", "1", "", "", "", "");
  // The oval is hit by its 2 x 1 box: (1, 0.5) is the corner of that box, outside the rounded
  // outline, and still counts.
  EXPECT_TRUE(o.pfPointInShape(1, 0.5f, 0, 0));
  EXPECT_FALSE(o.pfPointInShape(1, 0.51f, 0, 0));
  GCClosedShape h;
  h.Hexagon("2", "", "", "", "");
  EXPECT_FALSE(h.pfPointInShape(0, 0, 0, 0));  // no hit test of its own

  auto p = NewShape();
  p->SetOffset(Ax::qvXAxis, 10);
  p->PolyGon("", "", "")->psSetVertices(SquareCCW());
  // Vertices are relative to the shape's offset, so the point (0.5, 0.5) of the square is found at
  // x = 10.5 and no longer at 0.5.
  EXPECT_TRUE(p->pfPointInShape(10.5f, 0.5f, 0, 0));
  EXPECT_FALSE(p->pfPointInShape(0.5f, 0.5f, 0, 0));
  // The limits start inside out so that the first extents replace them; the caller's values are
  // widened, not simply overwritten.
  float minX = 1e6f, minY = 1e6f, maxX = -1e6f, maxY = -1e6f;
  ASSERT_TRUE(p->pfPolygonExtents(minX, minY, maxX, maxY));
  EXPECT_EQ(minX, 10);
  p->psMoveShape(1, 0);
  EXPECT_TRUE(p->pfPointInShape(11.5f, 0.5f, 0, 0));
}

TEST_F(ClosedShapeTest, HandlesFindAndDrag) {
  GCClosedShape c;
  c.Circle1("2", "", "", "", "");
  c.psSetHandleSize(0.05f);
  float hx = 0, hy = 0;
  int32_t n = 0;
  EXPECT_FALSE(c.pfFindHandle(0, 1, 0, 0, hx, hy, n));  // not selected
  c.SetSelected(true);
  // The handle size is the reach on each axis: 0.04 off is within 0.05, while 0.06 below is not.
  // The handle's exact position comes back, not the point asked about.
  ASSERT_TRUE(c.pfFindHandle(0.04f, 0.96f, 0, 0, hx, hy, n));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(hy, 1);
  EXPECT_FALSE(c.pfFindHandle(0.06f, 1, 0, 0, hx, hy, n));
  EXPECT_EQ(c.pfGetHandleLoc(Ax::qvXAxis, 2), 1);

  // Dragging the right handle to 2 with the left side held at -1 gives a diameter of 3 and a
  // centre of 0.5, so size and offset change together.
  c.psDragHandle(Ax::qvXAxis, 2, 2);  // the left side stays at -1
  EXPECT_FLOAT_EQ(c.pfDescriptor().Size1, 3);
  EXPECT_FLOAT_EQ(c.Offset(Ax::qvXAxis), 0.5f);
  c.psDragHandle(Ax::qvYAxis, 2, 9);  // handle 2 reacts to X only
  EXPECT_FLOAT_EQ(c.pfDescriptor().Size1, 3);

  GCClosedShape r;
  r.RectRound("2", "1", "0.4", "", "", "", "");
  r.psDragHandle(Ax::qvXAxis, 3, 0.2f);  // would be 1.2 wide: more than 0.8, taken
  EXPECT_FLOAT_EQ(r.pfDescriptor().Size1, 1.2f);
  EXPECT_FLOAT_EQ(r.Offset(Ax::qvXAxis), -0.4f);
  // The left side is still at -1, so the width would be 0.4, below twice the radius of 0.4. The
  // drag is refused and the size stays as it was.
  r.psDragHandle(Ax::qvXAxis, 3, -0.6f);  // 0.8 wide: not more than twice the radius
  EXPECT_FLOAT_EQ(r.pfDescriptor().Size1, 1.2f);
  // Handle numbers depend on the kind: 2 is the right side of a circle but moves the top of this
  // rectangle. Height becomes 1.5 + 0.5 = 2, with its centre at 0.5.
  r.psDragHandle(Ax::qvYAxis, 2, 1.5f);  // top side up, the bottom stays at -0.5
  EXPECT_FLOAT_EQ(r.pfDescriptor().Size2, 2);
  EXPECT_FLOAT_EQ(r.Offset(Ax::qvYAxis), 0.5f);
  r.SetSelected(true);
  r.psSetHandleSize(0.01f);
  // Both accepted drags show here: the right side is at 0.2 and the top at 1.5, and handle 3 sits
  // on that corner.
  ASSERT_TRUE(r.pfFindHandle(0.2f, 1.5f, 0, 0, hx, hy, n));
  EXPECT_EQ(n, 3);
}

TEST_F(ClosedShapeTest, SizeParameters) {
  GCClosedShape c;
  c.Circle1("2", "", "", "", "");
  EXPECT_EQ(c.SizeParameters(SP::qvSPArea), 3.1415927f);
  EXPECT_EQ(c.SizeParameters(SP::qvSPRadius), 1);
  // A parameter that the kind does not have reads as 0.
  EXPECT_EQ(c.SizeParameters(SP::qvSPHeight), 0);
  GCClosedShape d;
  d.Diamond("2", "1", "", "", "", "");
  // A diamond covers half its box: 2 x 1 / 2 = 1.
  EXPECT_EQ(d.SizeParameters(SP::qvSPArea), 1);
  EXPECT_EQ(d.SizeParameters(SP::qvSPHeight), 1);
  GCClosedShape h;
  h.Octagon("3", "", "", "", "");
  EXPECT_EQ(h.SizeParameters(SP::qvSPPointToPoint), 3);
  h.SetSizeParameters(SP::qvSPPointToPoint, 4);
  // An octagon has no width to set, so this call changes nothing and the point-to-point size stays
  // 4.
  h.SetSizeParameters(SP::qvSPWidth, 9);
  EXPECT_EQ(h.SizeParameters(SP::qvSPPointToPoint), 4);
  GCClosedShape r;
  r.RectRound("2", "1", "0.2", "", "", "", "");
  r.SetSizeParameters(SP::qvSPRadius, 0.6f);  // more than half the height
  EXPECT_FLOAT_EQ(r.SizeParameters(SP::qvSPRadius), 0.2f);
  // Exactly half the height of 1 is still accepted.
  r.SetSizeParameters(SP::qvSPRadius, 0.5f);
  EXPECT_FLOAT_EQ(r.SizeParameters(SP::qvSPRadius), 0.5f);
  // The area is plain width times height; the rounded corners are not taken off, even at the
  // largest radius.
  EXPECT_EQ(r.SizeParameters(SP::qvSPArea), 2);
  auto p = NewShape();
  p->PolyGon("", "", "")->psSetVertices(MakeList({{kStart, 0, 0}, {kLine, 3, 0}, {kLine, 3, 2}, {kEndLine}}));
  EXPECT_EQ(p->SizeParameters(SP::qvSPWidth), 3);
  // These three corners form a triangle of area 3, but the answer is that of its 3 x 2 bounding
  // box.
  EXPECT_EQ(p->SizeParameters(SP::qvSPArea), 6);
}

TEST_F(ClosedShapeTest, ElementRoundTrip) {
  GCClosedShape r;
  r.RectRound("2.5", "1", "0.25", "LD", "PD", "CR", "(1, -2)");
  r.SetColor(255);
  platform::MemoryTextWriter w;
  // The tab passed here does not show up in the expected text, which is the same as for the call
  // without it further down. Note the order in Params: sizes, then colour, line and paint, unlike
  // the builder's line, paint, colour.
  psWriteClosedShapeXML(r, w, "\t");
  const std::string expected =
      "<ClosedShape>\r\n<Shape>15</Shape>\r\n<Offset>X1Y-2Z0</Offset>\r\n<Color>255</Color>\r\n"
      "<Params>2.5|1|0.25|CR|LD|PD</Params>\r\n</ClosedShape>\r\n";
  EXPECT_EQ(w.Text(), expected);

  // The reader is handed the text after the opening tag. The extra line behind the element shows
  // that reading stops at the end tag and leaves the next line to the caller.
  platform::MemoryTextReader in(w.Text().substr(w.Text().find('\n') + 1) + "<Next/>\r\n");
  GCClosedShape back;
  psReadClosedShapeXML(back, in);
  platform::MemoryTextWriter w2;
  psWriteClosedShapeXML(back, w2);
  EXPECT_EQ(w2.Text(), expected);
  EXPECT_EQ(back.pfDescriptor().RefName, "");
  EXPECT_EQ(back.pfDescriptor().Kind, CS::qvCSNone);  // the element carries only the shape type
  std::string next;
  ASSERT_TRUE(in.ReadLine(next));
  EXPECT_EQ(next, "<Next/>");

  // A polygon shape with key and pocket; tag case: "<key>" is no key, "<shape>" is the shape.
  auto p = NewShape();
  p->PolyGon("", "", "")->psSetVertices(SquareCCW());
  p->SetKey("K1");
  p->SetPocket(true);
  platform::MemoryTextWriter pw;
  psWriteClosedShapeXML(*p, pw);
  // Key goes before the colour and Pocket after it. Both are left out when unset, as the
  // rectangle's text above shows, while the colour is written even when 0.
  EXPECT_NE(pw.Text().find("<Key>K1</Key>\r\n<Color>0</Color>\r\n<Pocket>True</Pocket>"), std::string::npos);
  auto pb = NewShape();
  platform::MemoryTextReader pin(pw.Text() + "<key>lower</key>");
  psReadClosedShapeXML(*pb, pin);
  platform::MemoryTextWriter pw2;
  psWriteClosedShapeXML(*pb, pw2);
  EXPECT_EQ(pw2.Text(), pw.Text());
  EXPECT_EQ(pb->pfGetPolyGon()->VertexCount(), 4);

  platform::MemoryTextReader cases("<shape>9</shape>\r\n<key>k</key>\r\n<Params>1</Params>");  // no end tag
  GCClosedShape lc;
  // Running out of input ends the element as well. Type 9 gives the oval, and a Params with a
  // single value is enough to set the first size.
  psReadClosedShapeXML(lc, cases);
  EXPECT_EQ(lc.pfShapeKind(), CS::qvCSOval);
  EXPECT_EQ(lc.Key(), "");
  EXPECT_EQ(lc.pfDescriptor().Size1, 1);
}

// Every kind: its width, whether it answers a hit at its centre, and its element read back.
TEST_F(ClosedShapeTest, EveryKindWidthHitAndElement) {
  //                         0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18
  const float widths[19] = {0, 2, 0, 2, 0, 0, 0, 0, 0, 2, 0, 2, 0, 2, 0, 2, 0, 0, 0};
  // Having a width does not imply a hit test: kinds 3, 11 and 13 report 2 above but answer no hit
  // at their centre.
  const bool hits[19] = {false, true,  false, false, false, false, false, false, false, true,
                         false, false, false, false, false, true,  false, true,  false};
  for (int32_t kind = 0; kind <= 18; ++kind) {
    auto s = NewShape();
    s->psSetShapeType(kind);
    // The descriptor is given no Kind here, so width and hit must follow from the type set by
    // psSetShapeType.
    ClosedShapeDesc d;
    d.Size1 = 2;
    d.Size2 = 1;
    d.Size3 = 0.25f;
    d.LineDescRef = "L";
    s->psSetDescriptor(d);
    // Kind 17 keeps its outline in a polygon, made on demand. The square is laid around the origin
    // so that the point tested below is inside.
    if (kind == 17)
      s->pfGetPolyGon()->psSetVertices(
          MakeList({{kStart, -1, -1}, {kLine, 1, -1}, {kLine, 1, 1}, {kLine, -1, 1}, {kEndLine}}));
    const std::string what = "kind " + std::to_string(kind);
    // A polygon takes its width from its vertices rather than Size1, so its 0 in the table is not
    // compared.
    if (kind != 17) {
      EXPECT_EQ(s->SizeParameters(SP::qvSPWidth), widths[kind]) << what;
    }
    EXPECT_EQ(s->pfPointInShape(0, 0, 0, 0), hits[kind]) << what;
    platform::MemoryTextWriter w;
    psWriteClosedShapeXML(*s, w);
    platform::MemoryTextReader r(w.Text());
    auto back = NewShape();
    psReadClosedShapeXML(*back, r);
    platform::MemoryTextWriter w2;
    psWriteClosedShapeXML(*back, w2);
    // Comparing the two texts covers whatever the element holds, for kind 0 and the Ref kinds too.
    EXPECT_EQ(w2.Text(), w.Text()) << what;
    EXPECT_EQ(back->ShapeType(), kind) << what;
  }
}

TEST_F(ClosedShapeTest, CopyMirrorSwapAndExtents) {
  auto p = NewShape();
  p->PolyGon("", "", "")->psSetVertices(SquareCCW());
  p->SetKey("K");
  p->SetTag("T");
  p->SetOffset(Ax::qvXAxis, 3);
  auto q = NewShape();
  // Copies from p into q. Tag, offset and outline go along, the key does not, and q gets a polygon
  // of its own, so changing one leaves the other alone.
  p->Copy(*q);
  EXPECT_EQ(q->Key(), "");
  EXPECT_EQ(q->Tag(), "T");
  EXPECT_TRUE(q->pfPointInShape(3.5f, 0.5f, 0, 0));
  EXPECT_NE(q->pfPolyGonIfAny(), p->pfPolyGonIfAny());

  GCClosedShape o;
  o.Oval("2", "1", "", "", "", "(1, 2)");
  // Swapping exchanges the two sizes and the two offsets: 2 x 1 at (1, 2) becomes 1 x 2 at (2, 1).
  o.psSwapShapeXY();
  EXPECT_EQ(o.pfDescriptor().Size1, 1);
  EXPECT_EQ(o.Offset(Ax::qvXAxis), 2);
  o.psMirrorLeftToRight();
  EXPECT_EQ(o.Offset(Ax::qvXAxis), -2);
  // The square spans x 3 to 4 and must end up at -4 to -3. Negating the offset alone would give -3
  // to -2, so the vertices are mirrored as well.
  q->psMirrorLeftToRight();
  EXPECT_TRUE(q->pfPointInShape(-3.5f, 0.5f, 0, 0));

  float minX = 1e6f, minY = 1e6f, maxX = -1e6f, maxY = -1e6f;
  GCClosedShape c;
  c.Circle1("2", "", "", "", "(5, 5)");
  // Definition extents leave out the offset: the circle lies at (5, 5) but reports -1 to 1. It
  // refers to nothing by name, so no library is needed.
  c.psGetShapeDefExtents(nullptr, minX, minY, maxX, maxY);
  EXPECT_EQ(minX, -1);
  EXPECT_EQ(maxY, 1);
  // Origin 10, offset 5 and radius 1 add up to 16 for handle 2.
  EXPECT_EQ(c.pfGetShapeMetric(Ax::qvXAxis, 2, 10), 16);
  GCClosedShape ref;
  ref.CircleRef("NONE", "", "", "", "");
  Primitives library;
  // The empty library has no "NONE": the failed lookup is counted as a load error and the limits
  // keep the circle's values.
  ref.psGetShapeDefExtents(&library, minX, minY, maxX, maxY);
  EXPECT_EQ(State().loadErrors.count, 1);
  EXPECT_EQ(minX, -1);
}

}  // namespace
}  // namespace qsb::test
