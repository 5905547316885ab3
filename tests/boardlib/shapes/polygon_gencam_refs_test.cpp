// A polygon's GenCAM reference texts, and its definition added to a line array.
#include <gtest/gtest.h>

#include <memory>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "platform/core/error.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb::test {
namespace {

// Splits a polygon's reference text at its bars, where the kind given to psSetRefKind beforehand
// decides what the fields mean, and then turns a built polygon into line array records. The second
// test looks up the polygon's line description by name among the primitives, once present and once
// absent.
class PolyGonGenCamRefs : public LibraryTest {};

TEST_F(PolyGonGenCamRefs, ReferenceTextsByKind) {
  GCPolyGon p;
  p.psSetRefKind(2);
  p.psSetGenCAMRef("LD|12");
  EXPECT_EQ(p.LineDescRef(), "LD");
  EXPECT_EQ(p.pfGetPolyDefIndex(), 12);
  p.psSetGenCAMRef("A|B|C|D|13");  // five fields change nothing
  EXPECT_EQ(p.LineDescRef(), "LD");
  EXPECT_EQ(p.pfGetPolyDefIndex(), 12);
  // The number is the last field in both accepted forms, so the added paint and colour fields push
  // it from second place to fourth.
  p.psSetGenCAMRef("L2|P2|C2|14");
  EXPECT_EQ(p.PaintDescRef(), "P2");
  EXPECT_EQ(p.ColorRef(), "C2");
  EXPECT_EQ(p.pfGetPolyDefIndex(), 14);
  EXPECT_THROW(p.psSetGenCAMRef("L|x"), platform::Error);
  p.psSetGenCAMRef("");
  // Neither the failed parse of "L|x" nor the empty text has replaced the 14.
  EXPECT_EQ(p.pfGetPolyDefIndex(), 14);

  GCPolyGon r;
  r.psSetRefKind(1);
  r.psSetGenCAMRef("PRIM|LD|PD|CR|4|90|MIRRORX");
  EXPECT_EQ(r.PrimitiveRef(), "PRIM");
  EXPECT_EQ(r.ColorRef(), "CR");
  EXPECT_EQ(r.PlacePoint(), 4);
  EXPECT_EQ(r.PlaceRotation(), 90);
  EXPECT_EQ(r.PlaceMirror(), 2);
  GCPolyGon shortRef;
  shortRef.psSetRefKind(1);
  EXPECT_THROW(shortRef.psSetGenCAMRef("PRIM|LD"), platform::Error);
  EXPECT_EQ(shortRef.LineDescRef(), "LD");  // the fields before the missing one stay

  // With no kind set, the single field serves as both key and definition number.
  GCPolyGon d;
  d.psSetGenCAMRef("7");
  EXPECT_EQ(d.Key(), "7");
  EXPECT_EQ(d.pfGetPolyDefIndex(), 7);
}

TEST_F(PolyGonGenCamRefs, BuilderPolygonsKeepTheirReferencesAndGoIntoALineArray) {
  GCPolyGonBuilder builder;
  auto polygon = builder.PolyGon("LD", "PD", "CR");
  EXPECT_EQ(polygon->PaintDescRef(), "PD");
  EXPECT_EQ(polygon->ColorRef(), "CR");
  polygon->StartAt("(1, 1)");
  polygon->LineTo("(2, 1)");

  Primitives primitives;
  primitives.Add(std::make_shared<Primitive>("LD", 130002, 0));
  LineArray lines(1);
  int32_t lastAperture = 0, next = 1;
  polygon->psAddToLineArray(nullptr, lines, &primitives, false, 0, 0, 0, 0, 5, lastAperture, next);
  // Three records from slot 1 leave next at 4 or more: the aperture, the move to (1, 1), the draw
  // to (2, 1).
  ASSERT_GE(next, 4);
  EXPECT_EQ(lines[1].Pen, 130002);
  EXPECT_EQ(lines[2].Pen, 2);
  EXPECT_EQ(lines[3].Pen, 1);
  EXPECT_EQ(lines[3].NetID, 5);

  Primitives none;
  LineArray other(1);
  // The first call advanced next, so it restarts at 1 for the new array's aperture to land in slot
  // 1.
  lastAperture = 0;
  next = 1;
  polygon->psAddToLineArray(nullptr, other, &none, false, 0, 0, 0, 0, 5, lastAperture, next);
  EXPECT_EQ(other[1].Pen, 8192);  // a missing description is logged and the default line used
  EXPECT_EQ(State().loadErrors.count, 1);
}

}  // namespace
}  // namespace qsb::test
