// The pick radius has one home: set once through a view, every search uses it.
#include <gtest/gtest.h>

#include <memory>

#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/pick_radius.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/line_search.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_geometry.h"
#include "boardlib/views/quorvex.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/boardlib/shapes/polygon_test_shapes.h"

namespace qsb {
namespace {

class PickRadiusTest : public test::LibraryTest {};

TEST_F(PickRadiusTest, SetOnceThroughAViewEverySearchUsesIt) {
  auto view = Quorvex::Create();
  auto other = Quorvex::Create();
  CircuitBoard board;
  const int32_t round = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.02f, 0.02f, 0, 0);
  // A trace from (0, 0) to its end vertex (1, 0).
  const LineArray lines = {{0, 0, round, 0, 0}, {0, 0, 2, 4, 0}, {1, 0, 1, 4, 0}};
  GCPolyGon square;
  square.psSetVertices(test::SquareCW());  // the unit square; its right side is x = 1

  for (float radius : {0.03f, 0.1f, 0.15f}) {
    view->SetMouseSearchRadius(radius);
    EXPECT_FLOAT_EQ(PickRadius(), radius);
    EXPECT_FLOAT_EQ(other->MouseSearchRadius(), radius);  // every view reads the same value
    for (float share : {0.7f, 1.3f}) {
      const bool inside = share < 1;
      const float d = share * radius;
      SCOPED_TRACE(testing::Message() << "radius " << radius << " at " << d);
      // The line-array search: the trace's end vertex.
      const bool found =
          gfFindAtPointInLineArray(lines, 0, false, 1 + d, 0, false, 0, 0, &board, nullptr, false, false);
      EXPECT_EQ(found && LayersState().hit.VertexHit, inside);
      // The polygon line search, directly and through the polygon.
      float lx = 0, ly = 0;
      EXPECT_EQ(gfFindPolyGonLine(square.Vertices(), 1 + d, 0.5f, 0, 0, lx, ly) != 0, inside);
      EXPECT_EQ(square.FindLine(1 + d, 0.5f, lx, ly) != 0, inside);
    }
  }
  // Outside its range the radius stays as it was, for every search.
  view->SetMouseSearchRadius(0.5f);
  EXPECT_FLOAT_EQ(PickRadius(), 0.15f);
}

}  // namespace
}  // namespace qsb
