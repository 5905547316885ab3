// Vertex editing, closing rules, GenCAM building and the "PolyGon" element of GCPolyGon.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "boardlib/core/library_state.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_geometry.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/boardlib/shapes/polygon_test_shapes.h"

namespace qsb::test {
namespace {

constexpr auto kVertexX = qviAxes::qvXAxis;
constexpr auto kVertexY = qviAxes::qvYAxis;

class FixedOwner : public PolyGonOwner {
 public:
  FixedOwner(float x, float y) : x_(x), y_(y) {}
  float PolyGonOwnerOffset(qviAxes axis) const override {
    return axis == qviAxes::qvXAxis ? x_ : axis == qviAxes::qvYAxis ? y_ : 0;
  }
  void PolyGonEmptied() override { x_ = y_ = 0; }
  float x_, y_;
};

// Starts at 1 because slot 0 of the list is a placeholder and vertex indexes are one-based. The
// result includes a closing record, which VertexCount leaves out for a closed contour.
std::vector<qviPolyGonElementType> Types(const GCPolyGon& p) {
  std::vector<qviPolyGonElementType> t;
  for (int32_t i = 1; i < static_cast<int32_t>(p.Vertices().size()); ++i) t.push_back(p.VertexType(i));
  return t;
}

// Adds the points as an open contour with VertexAdd (index 0 appends).
void AddOpen(GCPolyGon& p, std::initializer_list<std::pair<float, float>> pts) {
  // Each point can be passed as kLine, since VertexAdd turns the first record of an empty list
  // into a start by itself.
  for (auto [x, y] : pts) p.VertexAdd(0, kLine, x, y);
}

class PolyGonVertices : public LibraryTest {};

TEST_F(PolyGonVertices, FirstAddIsAlwaysAStartAndClosingAddsOneEndLine) {
  GCPolyGon p;
  EXPECT_EQ(p.VertexCount(), 0);
  EXPECT_FALSE(p.Closed());
  p.VertexAdd(0, kLine, 1, 2);
  ASSERT_EQ(Types(p), (std::vector{kStart}));
  EXPECT_EQ(p.VertexLoc(kVertexX, 1), 1);
  EXPECT_EQ(p.VertexLoc(kVertexY, 1), 2);

  AddOpen(p, {{3, 2}, {3, 4}, {1, 4}});
  p.SetClosed(true);
  // Four corners and the EndLine make five records behind slot 0, while VertexCount reports the
  // four corners.
  EXPECT_EQ(p.Vertices().size() - 1, 5u);
  EXPECT_EQ(p.VertexCount(), 4);
  EXPECT_TRUE(p.Closed());
  p.SetClosed(false);  // never opens
  EXPECT_TRUE(p.Closed());
  EXPECT_EQ(p.Vertices().size() - 1, 5u);
}

TEST_F(PolyGonVertices, AppendingToAClosedListKeepsTheEndLineLast) {
  GCPolyGon p;
  AddOpen(p, {{0, 0}, {1, 0}, {1, 1}});
  p.SetClosed(true);
  // Index 0 means append, but on a closed list the new record goes in front of the closing one:
  // (0, 1) becomes record 4 and the EndLine moves from 4 to 5.
  p.VertexAdd(0, kLine, 0, 1);
  EXPECT_EQ(Types(p), (std::vector{kStart, kLine, kLine, kLine, kEndLine}));
  EXPECT_EQ(p.VertexLoc(kVertexX, 4), 0);
  EXPECT_EQ(p.VertexLoc(kVertexY, 4), 1);
  // The list already ends in an EndLine, so a second one changes nothing.
  p.VertexAdd(0, kEndLine, 0, 0);
  EXPECT_EQ(Types(p), (std::vector{kStart, kLine, kLine, kLine, kEndLine}));
}

TEST_F(PolyGonVertices, InsertBeforeStartMakesANewStartInsertLaterGoesBefore) {
  GCPolyGon p;
  AddOpen(p, {{0, 0}, {1, 0}, {2, 0}});
  // The new record is passed as a line yet becomes the start, because it lands at index 1. The old
  // start at (0, 0) moves to index 2 and turns into a line, so the contour keeps a single start.
  p.VertexAdd(1, kLine, -1, 0);
  EXPECT_EQ(Types(p), (std::vector{kStart, kLine, kLine, kLine}));
  EXPECT_EQ(p.VertexLoc(kVertexX, 1), -1);
  EXPECT_EQ(p.VertexLoc(kVertexX, 2), 0);
  // After the type come the end point, the centre, the second focus and the direction. The arc
  // goes in ahead of the record at index 3, so the line to (1, 0) moves to index 4.
  p.VertexAdd(3, kArc, 0.5f, 0.5f, 0.5f, 0, 0, 0, kCCW);
  EXPECT_EQ(Types(p), (std::vector{kStart, kLine, kArc, kLine, kLine}));
  EXPECT_EQ(p.VertexLoc(kVertexX, 3), 0.5f);
  EXPECT_EQ(p.ArcRotationDir(3), kCCW);
  EXPECT_EQ(p.VertexLoc(kVertexX, 4), 1);
}

// After a removal the remaining records must still form a valid contour. Record 1 has to be a
// start, an arc whose preceding vertex is gone cannot stay an arc, and a start with one line has
// nothing left to close. The triangle without record 2 would be start, line, EndLine, so its
// EndLine goes as well.
TEST_F(PolyGonVertices, DeleteRules) {
  struct Case {
    const char* name;
    VertexList list;
    int32_t index;
    std::vector<qviPolyGonElementType> expected;
  } cases[] = {
      {"first vertex: the next one starts",
       MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kLine, 2, 0}}),
       1,
       {kStart, kLine}},
      {"vertex before an arc: the arc becomes a line",
       MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kArc, 2, 0, 1.5f, 0, kCCW}}),
       2,
       {kStart, kLine}},
      {"closed triangle loses its EndLine",
       MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kLine, 1, 1}, {kEndLine}}),
       2,
       {kStart, kLine}},
      {"index matching no slot still applies the rules",
       MakeList({{kLine, 0, 0}, {kLine, 1, 0}}),
       9,
       {kStart, kLine}},
      {"the placeholder slot is never removed",
       MakeList({{kStart, 0, 0}, {kLine, 1, 0}}),
       0,
       {kStart, kLine}},
  };
  for (auto& c : cases) {
    GCPolyGon p;
    p.psSetVertices(c.list);
    p.VertexDelete(c.index);
    EXPECT_EQ(Types(p), c.expected) << c.name;
    // Slot 0 must keep its default type after each deletion, or the one-based indexes would no
    // longer match the records.
    EXPECT_EQ(p.Vertices()[0].VertexType, qviPolyGonElementType{}) << c.name;
  }
}

TEST_F(PolyGonVertices, DeleteAllEmptiesAndResetsTheContainer) {
  auto owner = std::make_shared<FixedOwner>(5, 6);
  GCPolyGon p;
  p.psSetContainer(owner);
  p.psSetVertices(SquareCCW());
  // For VertexDelete, -1 is the request to remove every vertex, unlike VertexLoc and
  // SetVertexSelect, where a negative index raises an error. Emptying the polygon also notifies
  // its container, seen here as the offset going from (5, 6) to (0, 0).
  p.VertexDelete(-1);
  EXPECT_EQ(p.VertexCount(), 0);
  EXPECT_EQ(owner->x_, 0);
  EXPECT_EQ(owner->y_, 0);
}

// A contour counts as closed when it ends in an EndLine or when its last point meets the start
// within a small tolerance, which lies between 1e-7 and 1e-5 here. The record that returns to the
// start is then left out of the count: the triangle ending at (1e-7, 0) has four records and
// counts 3. With two starts the list is open, and all five records count, the EndLine included.
TEST_F(PolyGonVertices, ClosingRules) {
  struct Case {
    const char* name;
    VertexList list;
    bool closed;
    int32_t count;
  } cases[] = {
      {"EndLine", SquareCCW(), true, 4},
      {"start repeated", SquareRepeatedStart(), true, 4},
      {"start repeated within 1e-7",
       MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kLine, 1, 1}, {kLine, 1e-7f, 0}}), true, 3},
      {"nearly closed by 1e-5 is open",
       MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kLine, 1, 1}, {kLine, 1e-5f, 0}}), false, 4},
      {"full circle", MakeList({{kStart, 1, 0}, {kArc, 1, 0, 0, 0, kCCW}}), true, 1},
      {"two contours never close",
       MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kStart, 5, 5}, {kLine, 6, 5}, {kEndLine}}), false, 5},
      {"open polyline", MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kLine, 1, 1}}), false, 3},
  };
  for (auto& c : cases) {
    GCPolyGon p;
    p.psSetVertices(c.list);
    EXPECT_EQ(p.Closed(), c.closed) << c.name;
    EXPECT_EQ(p.VertexCount(), c.count) << c.name;
  }
}

TEST_F(PolyGonVertices, PublicPointsFollowTheOwnerOffset) {
  auto plate = std::make_shared<FixedOwner>(10, 20);
  GCPolyGon p;
  p.psSetOwnerPlate(plate);
  // The records hold positions relative to the owner, so the public point (11, 22) is stored as
  // (11 - 10, 22 - 20) = (1, 2). The setters below subtract the same offset, and the getters add
  // it back.
  p.VertexAdd(0, kLine, 11, 22, 12, 23);
  EXPECT_EQ(p.Vertices()[1].EndX, 1);
  EXPECT_EQ(p.Vertices()[1].EndY, 2);
  EXPECT_EQ(p.VertexLoc(kVertexX, 1), 11);
  p.SetVertexLoc(kVertexY, 1, 25);
  EXPECT_EQ(p.Vertices()[1].EndY, 5);
  p.SetArcCenter(kVertexX, 1, 13);
  EXPECT_EQ(p.ArcCenter(kVertexX, 1), 13);
  EXPECT_EQ(p.Vertices()[1].CenterX, 3);
  // A container takes precedence over the plate.
  auto shape = std::make_shared<FixedOwner>(1, 1);
  p.psSetContainer(shape);
  // The stored X is still 1. The container's offset of 1 replaces the plate's 10, which gives 2;
  // the two offsets are not added together.
  EXPECT_EQ(p.VertexLoc(kVertexX, 1), 2);
  EXPECT_EQ(p.VertexLoc(qviAxes::qvZAxis, 1), 0);
}

// An index past the end is harmless: reads give 0, false or an empty tag, and writes are dropped.
// A negative index raises an error instead.
TEST_F(PolyGonVertices, IndexesOutsideTheList) {
  GCPolyGon p;
  p.psSetVertices(SquareCCW());
  EXPECT_EQ(p.VertexLoc(kVertexX, 99), 0);
  EXPECT_FALSE(p.VertexSelect(99));
  EXPECT_EQ(p.VertexTag(99), "");
  p.SetVertexLoc(kVertexX, 99, 5);  // ignored
  p.SetVertexTag(99, "x");
  // Slot 0, four corners and the EndLine. The two writes at index 99 must not have lengthened the
  // list.
  EXPECT_EQ(p.Vertices().size(), 6u);
  try {
    p.VertexLoc(kVertexX, -1);
    FAIL() << "a negative index must raise";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::err::kSubscriptOutOfRange);
  }
  EXPECT_THROW(p.SetVertexSelect(-2, true), platform::Error);
}

TEST_F(PolyGonVertices, CopyTakesOnlyTheVertices) {
  GCPolyGon a, b;
  a.psSetVertices(SquareCCW());
  a.SetKey("A");
  b.SetKey("B");
  b.psSetVertices(HalfDiscCCW());
  b.SetCutLine(qviCutLineType::qvCLCenter, 0.1f, true);
  // The argument is the destination: b receives the vertices of a and keeps its own key.
  a.Copy(b);
  EXPECT_EQ(b.Key(), "B");
  EXPECT_EQ(Types(b), Types(a));
  // One slot is the size of a list with no records behind the placeholder, so the cut line
  // requested for the half disc does not remain with the copied square.
  EXPECT_EQ(b.CutLineVertices().size(), 1u);
  // Copying onto itself keeps the vertices.
  a.Copy(a);
  EXPECT_EQ(a.VertexCount(), 4);
}

// --- GenCAM building --------------------------------------------------------------------------

TEST_F(PolyGonVertices, BuildingFromGenCAMFillsTheDefinitionAndTheList) {
  GCPolyGon p;
  p.StartAt("(0, 0)");
  p.LineTo("(1, 0)");
  p.LineTo("(1,1)");
  p.LineTo("(0, 0)");
  // EndLine adds a closing record to the vertex list in either case. The definition table gets a
  // closing element only when the last point number differs from the first.
  p.EndLine();
  EXPECT_EQ(Types(p), (std::vector{kStart, kLine, kLine, kLine, kEndLine}));
  const auto& tables = State().gencam;
  // Stops the test before an index of 0 could be used to look up a definition.
  ASSERT_GT(p.PolyDefIndex(), 0);
  const auto& def = tables.polyDefs[static_cast<size_t>(p.PolyDefIndex())];
  // StartAt, three LineTo: the start is the origin (point 0) and the last point is too, so the
  // EndLine adds nothing.
  EXPECT_EQ(def.LastElement - def.FirstElement + 1, 4);

  GCPolyGon q;
  q.StartAt("(1, 1)");
  q.LineTo("(2, 1)");
  q.LineTo("(2, 2)");
  q.LineTo("(1, 1)");
  q.EndLine();
  // Looked up anew after q was built, because adding a definition can grow polyDefs and leave
  // earlier references into it dangling.
  const auto& def2 = tables.polyDefs[static_cast<size_t>(q.PolyDefIndex())];
  // Equal positions get different point numbers: the EndLine adds a closing LineTo element.
  EXPECT_EQ(def2.LastElement - def2.FirstElement + 1, 5);
  EXPECT_EQ(tables.polyDefElements[static_cast<size_t>(def2.LastElement)].Point,
            tables.polyDefElements[static_cast<size_t>(def2.FirstElement)].Point);
  EXPECT_EQ(Types(q), (std::vector{kStart, kLine, kLine, kLine, kEndLine}));
  EXPECT_EQ(q.VertexLoc(kVertexX, 2), 2);
}

TEST_F(PolyGonVertices, GenCAMArcsTakeTheirCentreDirectionAndUnits) {
  // File coordinates are multiplied by this factor before they are stored, so the start (2, 0) is
  // read back with X = 1 and the centre (2, 2) of the last arc with Y = 1.
  State().gencamUnitFactor = 0.5f;
  GCPolyGon p;
  p.StartAt("(2,0)");
  p.CircArcTo("(0,2)", "(0,0)", "CCLKW");
  p.CircArcTo("(2,0)", "(0,0)", "CLKW");
  p.CircArcTo("(2,4)", "(2,2)", "");
  ASSERT_EQ(Types(p), (std::vector{kStart, kArc, kArc, kArc}));
  EXPECT_EQ(p.VertexLoc(kVertexX, 1), 1);
  EXPECT_EQ(p.VertexLoc(kVertexY, 2), 1);
  EXPECT_EQ(p.ArcCenter(kVertexY, 4), 1);
  EXPECT_EQ(p.ArcRotationDir(2), kCCW);
  EXPECT_EQ(p.ArcRotationDir(3), kCW);
  EXPECT_EQ(p.ArcRotationDir(4), kCCW);
  // Decimal commas: "(1,5,2,25)" is (1.5, 2.25) in file units.
  GCPolyGon q;
  // Four comma-separated pieces are paired into two numbers, 1.5 and 2.25. The unit factor of 0.5
  // then makes them 0.75 and 1.125.
  q.StartAt("(1,5,2,25)");
  EXPECT_FLOAT_EQ(q.VertexLoc(kVertexX, 1), 0.75f);
  EXPECT_FLOAT_EQ(q.VertexLoc(kVertexY, 1), 1.125f);
}

// Declared here because the next test calls it before its definition. The default indent belongs
// to this declaration and may not be repeated at the definition.
std::string Write(const GCPolyGon& p, std::string_view indent = "  ");

TEST_F(PolyGonVertices, GenCAMClosingArcsEndAtTheStartAboutTheirCentre) {
  auto owner = std::make_shared<FixedOwner>(10, 20);
  GCPolyGon p;
  p.psSetOwnerPlate(owner);
  p.StartAt("(3, 2)");
  p.CircArcTo("(1, 2)", "(2, 2)", "CCLKW");
  p.EndCircArc("(2, 2)", "CCLKW");
  ASSERT_EQ(Types(p), (std::vector{kStart, kArc, kEndArc}));
  // The record closes back to the start about the given centre (public values are absolute).
  EXPECT_EQ(p.VertexLoc(kVertexX, 3), 3);
  EXPECT_EQ(p.VertexLoc(kVertexY, 3), 2);
  EXPECT_EQ(p.ArcCenter(kVertexX, 3), 2);
  EXPECT_EQ(p.ArcCenter(kVertexY, 3), 2);
  EXPECT_EQ(p.ArcRotationDir(3), kCCW);
  float minX, minY, maxX, maxY;
  gsGetPolyGonExtents(p.Vertices(), minX, minY, maxX, maxY, 0, 0, false);
  // The centre's Y of 2 is stored as 2 - 20 = -18, so a radius of 1 reaches from -19 to -17.
  EXPECT_FLOAT_EQ(minY, -19);  // the full circle of radius 1 about (2, 2), stored relative
  EXPECT_FLOAT_EQ(maxY, -17);
  // PointInside takes public coordinates: 2.9 lies 0.9 from the centre and is inside, 3.1 lies 1.1
  // away and is outside.
  EXPECT_TRUE(p.PointInside(2, 2.9f));
  EXPECT_FALSE(p.PointInside(2, 3.1f));
  // The definition keeps the element as read: type 6 naming the centre.
  const auto& tables = State().gencam;
  const auto& def = tables.polyDefs[static_cast<size_t>(p.PolyDefIndex())];
  const auto& last = tables.polyDefElements[static_cast<size_t>(def.LastElement)];
  EXPECT_EQ(last.Kind, 6);
  // The point table keeps the file's own coordinate; the owner offset of 10 is applied to the
  // vertex records, not here.
  EXPECT_FLOAT_EQ(tables.Point(last.Point).X, 2);

  GCPolyGon e;
  e.StartAt("(4, 0)");
  e.EllipArcTo("(-4, 0)", "(-2, 0)", "(2, 0)", "CCLKW");
  e.EndEllipArc("(-2, 0)", "(2, 0)", "CCLKW");
  ASSERT_EQ(e.VertexType(3), qviPolyGonElementType::qvPGDENDELLIPARC);
  // The closing elliptical arc takes its three points in order: the first focus as its point,
  // the second focus in the centre field, the origin as its second focus.
  const auto& rec = e.Vertices()[3];
  EXPECT_EQ(rec.EndX, -2);
  EXPECT_EQ(rec.CenterX, 2);
  EXPECT_EQ(rec.Focus2X, 0);
  // Type 7, direction 1, then the end point (-2, 0), the centre (2, 0) and the second focus (0,
  // 0).
  EXPECT_NE(Write(e).find("<Vertex>7|1|-2|0|2|0|0|0</Vertex>"), std::string::npos) << Write(e);
}

// --- XML element ------------------------------------------------------------------------------

std::string Write(const GCPolyGon& p, std::string_view indent) {
  platform::MemoryTextWriter w;
  p.psWritePolyGonXML(w, indent);
  return w.Text();
}

// Reads an element whose "<PolyGon>" line has been read already.
void Read(GCPolyGon& p, const std::string& text) {
  platform::MemoryTextReader r(text);
  std::string first;
  r.ReadLine(first);
  p.psReadPolyGonXML(r);
}

TEST_F(PolyGonVertices, ElementIsWrittenLineByLine) {
  GCPolyGon p;
  p.SetKey("Cut1");
  p.VertexAdd(0, kLine, 0, 0);
  p.VertexAdd(0, kLine, 1.5f, 0);
  p.VertexAdd(0, kArc, -0.25f, 3, 0.625f, -1e-5f, 0, 0, kCCW);
  p.SetClosed(true);
  // A vertex line holds type, direction, end point, centre and second focus, in that order. The
  // unset tag gets no line, the placeholder slot is not written, and the EndLine is written with
  // zeros rather than the start's coordinates.
  EXPECT_EQ(Write(p),
            "  <PolyGon>\r\n"
            "  <Key>Cut1</Key>\r\n"
            "  <Vertex>1|0|0|0|0|0|0|0</Vertex>\r\n"
            "  <Vertex>2|0|1.5|0|0|0|0|0</Vertex>\r\n"
            "  <Vertex>3|1|-0.25|3|0.625|-1E-05|0|0</Vertex>\r\n"
            "  <Vertex>5|0|0|0|0|0|0|0</Vertex>\r\n"
            "  </PolyGon>\r\n");
}

TEST_F(PolyGonVertices, ElementRoundTripsByteForByte) {
  // The tag contains the separator used in vertex lines and must come through unsplit. The numbers
  // cover exponent form, seven significant digits and a direction of -1.
  const std::string text =
      "    <PolyGon>\r\n"
      "    <Key>Outline A</Key>\r\n"
      "    <Tag>t|1</Tag>\r\n"
      "    <Vertex>1|1|-1.234567|2.5|0|0|0|0</Vertex>\r\n"
      "    <Vertex>3|0|3.141593|2.5|1.5|1E-07|0|0</Vertex>\r\n"
      "    <Vertex>4|1|4|5|6|7|8|9</Vertex>\r\n"
      "    <Vertex>6|1|1234567|0.0001|-7|0|0|0</Vertex>\r\n"
      "    <Vertex>7|-1|0|0|1|1|2|2</Vertex>\r\n"
      "    </PolyGon>\r\n";
  GCPolyGon p;
  Read(p, text);
  EXPECT_EQ(p.Key(), "Outline A");
  EXPECT_EQ(p.Tag(), "t|1");
  ASSERT_EQ(p.Vertices().size(), 6u);
  EXPECT_EQ(Write(p, "    "), text);

  // And what the writer makes reads back to the same records.
  GCPolyGon q;
  // This text is indented by two spaces instead of four, which must make no difference to the
  // reader.
  Read(q, Write(p));
  for (size_t i = 1; i < p.Vertices().size(); ++i) {
    const auto &a = p.Vertices()[i], &b = q.Vertices()[i];
    EXPECT_EQ(a.VertexType, b.VertexType);
    EXPECT_EQ(a.Dir, b.Dir);
    EXPECT_EQ(a.EndX, b.EndX);
    EXPECT_EQ(a.CenterY, b.CenterY);
    EXPECT_EQ(a.Focus2Y, b.Focus2Y);
  }
}

TEST_F(PolyGonVertices, ReaderToleratesDamagedLines) {
  GCPolyGon p;
  Read(p,
       "<PolyGon>\n"
       "<vertex>2|0|9|9|0|0|0|0</vertex>\n"              // lower-case tags: ignored
       "  <Vertex>1|1|2.5</Vertex>  \n"                  // short: the rest stays 0
       "<Vertex>x|99999|abc|1,5|2|3|4|5|6|7</Vertex>\n"  // unreadable fields stay 0
       "<Other>ignored</Other>\n"
       "</polygon>\n"
       "<Vertex>2|0|7|7|0|0|0|0</Vertex>\n");  // after the end: not read
  // Two vertex lines were accepted behind slot 0. The closing tag ends the element although it is
  // in lower case, otherwise the line after it would have made a fourth slot.
  ASSERT_EQ(p.Vertices().size(), 3u);
  EXPECT_EQ(p.Vertices()[1].VertexType, kStart);
  EXPECT_EQ(p.Vertices()[1].Dir, kCCW);
  EXPECT_EQ(p.Vertices()[1].EndX, 2.5f);
  EXPECT_EQ(p.Vertices()[1].EndY, 0);
  EXPECT_EQ(p.Vertices()[2].VertexType, qviPolyGonElementType{});
  EXPECT_EQ(p.Vertices()[2].EndX, 0);
  // A decimal comma is accepted, so "1,5" reads as 1.5 even though the fields before it on that
  // line are unreadable.
  EXPECT_EQ(p.Vertices()[2].EndY, 1.5f);

  GCPolyGon q;  // a file that ends inside the element
  Read(q, "<PolyGon>\n<Vertex>1|0|1|1|0|0|0|0</Vertex>\n");
  EXPECT_EQ(q.Vertices().size(), 2u);
}

TEST_F(PolyGonVertices, ReadingIntoAUsedPolygonOverwritesItsSlots) {
  GCPolyGon p;
  p.psSetVertices(NotchedCCW());
  p.SetVertexSelect(1, true);
  p.SetVertexTag(1, "kept");
  const float earlierLength = p.Metric(qviMetric::qvMELength, kVertexX);
  // An element without vertex lines leaves the list alone.
  Read(p, "<PolyGon>\n<Key>K</Key>\n</PolyGon>\n");
  EXPECT_EQ(p.Vertices().size(), NotchedCCW().size());
  p.psVerticesForCache()[1].CenterSide = 2;  // as if slot 1 had been an arc the hatch decided

  Read(p,
       "<PolyGon>\n"
       "<Vertex>3|1|0</Vertex>\n"
       "<Vertex>2|0|1</Vertex>\n"
       "<Vertex>2|0|1|1</Vertex>\n"
       "<Vertex>3|1|0|1|0.5|1</Vertex>\n"
       "<Vertex>5|0|0|0|0|0|0|0</Vertex>\n"
       "</PolyGon>\n");
  ASSERT_EQ(p.Vertices().size(), 6u);
  // Every vertex line first cuts the list to the lines read so far: only slot 1 is overwritten
  // in place, and a field missing from its line keeps the earlier value. Later slots are new.
  EXPECT_EQ(p.Vertices()[1].EndX, 0);
  // The first line stops after the end X, so this Y still comes from the notched polygon. The
  // second line is just as short, but slot 2 is new and its Y is 0.
  EXPECT_EQ(p.Vertices()[1].EndY, -2);
  EXPECT_EQ(p.Vertices()[2].EndX, 1);
  EXPECT_EQ(p.Vertices()[2].EndY, 0);
  EXPECT_EQ(p.Vertices()[4].Dir, kCCW);
  EXPECT_EQ(p.Vertices()[4].CenterSide, 0);
  // Selection and vertex tag stay; the centre side known for the earlier record does not.
  EXPECT_TRUE(p.VertexSelect(1));
  EXPECT_EQ(p.VertexTag(1), "kept");
  EXPECT_EQ(p.Vertices()[1].CenterSide, 0);
  // Nor does the perimeter measured for the earlier polygon.
  EXPECT_NE(p.Metric(qviMetric::qvMELength, kVertexX), earlierLength);
  // The contour runs (0, -2), (1, 0), (1, 1), (0, 1) and back to the start, giving sqrt(5) + 1 + 1
  // + 3. The arc from (1, 1) to (0, 1) enters with its chord of 1, not with the length of its half
  // circle.
  EXPECT_FLOAT_EQ(p.Metric(qviMetric::qvMELength, kVertexX), static_cast<float>(std::sqrt(5.0) + 1 + 1 + 3));
}

}  // namespace
}  // namespace qsb::test

namespace qsb {
namespace {

// A polyline that grows a vertex at a time drops the arc centre sides cached before each growth,
// also those that came with the vertices copied from another polygon.
TEST(PolyGonArcSideCache, EveryGrowthDropsTheSidesCachedBefore) {
  using VT = qviPolyGonElementType;
  auto sides = [](const GCPolyGon& p) {
    int nonZero = 0;
    for (const auto& v : p.Vertices()) nonZero += v.CenterSide != 0;
    return nonZero;
  };
  GCPolyGon p;
  p.VertexAdd(1, VT::qvPGDStartAt, 0, 0);
  for (int i = 1; i <= 5; ++i) {
    // One past the last vertex appends, as index 0 does. On pass i the new record lands in slot i
    // + 1.
    p.VertexAdd(p.VertexCount() + 1, VT::qvPGDLINETO, static_cast<float>(i), static_cast<float>(i % 2));
    EXPECT_EQ(sides(p), 0) << i;
    // Marks the record before the newest one. The value alternates between 2 and 1 and is never 0,
    // so the helper counts it, and the next VertexAdd has a side to drop.
    p.psVerticesForCache()[static_cast<size_t>(i)].CenterSide = static_cast<int16_t>(1 + i % 2);
    EXPECT_EQ(sides(p), 1) << i;
  }
  GCPolyGon q;
  q.psCopyVerticesFrom(p);
  // The side set in the last pass travels with the copied vertices, so q has something to lose
  // when it grows.
  EXPECT_EQ(sides(q), 1);
  q.VertexAdd(q.VertexCount() + 1, VT::qvPGDLINETO, 9, 9);
  EXPECT_EQ(sides(q), 0);
  // Moving an existing vertex must drop the cached sides too, since p still has the one from the
  // last pass.
  p.SetVertexLoc(qviAxes::qvXAxis, 2, 7);
  EXPECT_EQ(sides(p), 0);
}

}  // namespace
}  // namespace qsb
