// The drag step polygons and outlines share: the dead zone, then erase, move and redraw.
#include "boardlib/shapes/shape_drag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardlib/shapes/gcpolygon_draw_state.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class ShapeDragTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    surface.Scale(0, 0, 10, 10);  // 1% of the view is 0.1
  }
  // One step; the callbacks write what they were asked into `calls`.
  bool Step(float x, float y, int32_t pen = 255) {
    bool started = false;
    gsDragShapeStep(
        surface, PolyGonDrag().outlinePoints, x, y, pen, started, [&](bool, bool) { calls.push_back("draw"); },
        [&](float dx, float dy) {
          calls.push_back("whole " + std::to_string(dx) + " " + std::to_string(dy));
        },
        [&](int32_t vertex, float vx, float vy) {
          calls.push_back("vertex " + std::to_string(vertex) + " " + std::to_string(vx) + " " +
                          std::to_string(vy));
        });
    return started;
  }
  platform::RecordingSurface surface{640, 640, 96};
  std::vector<std::string> calls;
  int target = 0;
};

TEST_F(ShapeDragTest, WholeDragMovesByTheStepFromTheLastPoint) {
  PolyGonDrag().psArm(&target, 0);
  EXPECT_FALSE(Step(1, 1));      // the press
  EXPECT_FALSE(Step(1.05f, 1));  // inside the dead zone
  EXPECT_TRUE(Step(1.5f, 1));    // starts, nothing moved yet
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(Step(2, 1.25f));
  EXPECT_FALSE(Step(2.5f, 1.25f));
  const std::vector<std::string> expected = {
      "draw", "whole " + std::to_string(0.5f) + " " + std::to_string(0.25f), "draw",
      "draw", "whole " + std::to_string(0.5f) + " " + std::to_string(0.0f),  "draw"};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(surface.ForeColor(), 255);
  EXPECT_EQ(surface.DrawMode(), platform::DrawMode::NotXorPen);
}

TEST_F(ShapeDragTest, VertexDragPutsTheVertexUnderThePointer) {
  PolyGonDrag().psArm(&target, 3);
  Step(0.5f, 0);
  Step(1, 0);
  Step(2, 4);
  const std::vector<std::string> expected = {
      "draw", "vertex 3 " + std::to_string(2.0f) + " " + std::to_string(4.0f), "draw"};
  EXPECT_EQ(calls, expected);
}

// A press point of (0, 0) counts as none: a step there records no press, the next step does,
// and the drag starts only a dead zone away from that one.
TEST_F(ShapeDragTest, APressAtTheOriginIsRecordedAtTheNextStep) {
  PolyGonDragState& d = PolyGonDrag();
  d.psArm(&target, 0);
  EXPECT_FALSE(Step(0, 0));
  EXPECT_FALSE(d.outlinePoints.Pressed());
  EXPECT_FALSE(Step(0.5f, 0));  // the press, half a unit from the origin
  EXPECT_FLOAT_EQ(d.outlinePoints.pressX, 0.5f);
  EXPECT_FALSE(Step(0.55f, 0));  // inside the dead zone about it
  EXPECT_TRUE(Step(1, 0));
  EXPECT_TRUE(calls.empty());
}

TEST_F(ShapeDragTest, ArmClearsTheStepsAndDisarmEndsTheDrag) {
  PolyGonDragState& d = PolyGonDrag();
  d.psArm(&target, 2);
  Step(0.5f, 0);
  Step(1, 0);
  EXPECT_TRUE(d.started);
  d.psArm(&target, 0);  // armed again: the press must be recorded anew
  EXPECT_FALSE(d.started);
  EXPECT_FALSE(d.outlinePoints.Pressed());
  EXPECT_EQ(d.vertex, 0);
  EXPECT_EQ(d.object, &target);
  EXPECT_TRUE(d.active);
  d.psDisarm();
  EXPECT_EQ(d.object, nullptr);
  EXPECT_FALSE(d.active);
}

}  // namespace
}  // namespace qsb
