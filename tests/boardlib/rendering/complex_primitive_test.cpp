// A complex primitive's polygon element on a surface that reports no pixel size: outlined, and no
// hatch spaced by 1 / 0.
#include <gtest/gtest.h>

#include <cmath>

#include "boardlib/model/model_state.h"
#include "boardlib/rendering/complex_primitive.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawKind;

class ComplexPrimitive : public test::LibraryTest {};

TEST_F(ComplexPrimitive, PolygonWithoutPixelSizeIsOutlinedOnly) {
  platform::RecordingSurface s{200, 200};
  s.Scale(-50, 50, 50, -50);
  ShapeTables t;
  PolyDefEntry tri;
  using VT = qviPolyGonElementType;
  tri.Elements = {
      {VT::qvPGDStartAt, 0, 0}, {VT::qvPGDLINETO, 4, 0}, {VT::qvPGDLINETO, 0, 4}, {VT::qvPGDENDLINE, 0, 0}};
  t.PolyDefs.push_back(tri);
  ComplexPrimitiveEntry c;
  c.Parts.push_back({1, 1, 0, false, 150000});
  ModelRootState().viewFillStyle = 0;  // a solid view hatches its polygons
  for (float pixelsPerUnit : {0.0f, -2.0f}) {
    SCOPED_TRACE(pixelsPerUnit);
    s.ClearCalls();
    EXPECT_TRUE(gsDrawComplexPrimitive(s, true, pixelsPerUnit, 0, 0, c, t, 0, 5, 6, 99, false, false, true));
    EXPECT_EQ(s.Count(DrawKind::Line), 3u);
    for (const auto& call : s.Calls())
      for (double a : call.args) EXPECT_TRUE(std::isfinite(a));
  }
}

}  // namespace
}  // namespace qsb
