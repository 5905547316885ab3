// Shift+F8 and Shift+F9 on the polygon being edited.
#include <gtest/gtest.h>

#include "app/base/main_window_services.h"
#include "app/fixture/cutout_drawing.h"
#include "app/views/polygon_edit_keys.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using VT = qsb::qviPolyGonElementType;

// Each test starts with an open two-vertex polygon, (0,0) to (1,0), that the key handler cannot
// see until the test passes it to gsSetCurrentPolygon.
class PolygonEditKeysTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    polygon = std::make_shared<qsb::GCPolyGon>();
    polygon->VertexAdd(1, VT::qvPGDStartAt, 0, 0);
    polygon->VertexAdd(2, VT::qvPGDLINETO, 1, 0);
  }
  void TearDown() override {
    // The current polygon is set through a global call, so it is cleared here, while the shell
    // still exists, to keep it from reaching the next test.
    gsSetCurrentPolygon(nullptr);
    ShellTest::TearDown();
  }
  std::shared_ptr<qsb::GCPolyGon> polygon;
};

TEST_F(PolygonEditKeysTest, KeysAndShiftStates) {
  // In shift, 1 is Shift and 2 is Ctrl, so 3 is both; a row with the right key but a wrong sum
  // must be refused.
  struct Case {
    int32_t key, shift;
    bool withPolygon;
    bool handled;
  };
  // Without marker 1 and without typed steps: only the keys that reach their command answer True.
  const Case cases[] = {
      {119, 3, true, false},   // Ctrl+Shift+F8
      {119, 0, true, false},   // F8 alone
      {118, 1, true, false},   // Shift+F7
      {119, 1, false, false},  // nothing being edited
      {120, 2, true, false},   // Ctrl+F9
  };
  for (const Case& c : cases) {
    // Set anew for each row, so the nullptr row does not inherit the polygon of the row before it.
    gsSetCurrentPolygon(c.withPolygon ? polygon : nullptr);
    EXPECT_EQ(gfPolygonEditKey(c.key, c.shift), c.handled) << c.key << " " << c.shift;
  }
  // Checked once after the loop, this covers all rows: a refused key shows no message and adds no
  // vertex.
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_EQ(polygon->VertexCount(), 2);
}

TEST_F(PolygonEditKeysTest, ShiftF9AddsALineToMarkerOne) {
  gsSetCurrentPolygon(polygon);
  EXPECT_FALSE(gfPolygonEditKey(120, 1));
  EXPECT_EQ(messages->Last().text, "Marker not set!");
  EXPECT_EQ(polygon->VertexCount(), 2);

  qsb::qviSides side = qsb::qviSides::qvTop;
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker2, 9, 9, side, true);
  EXPECT_FALSE(gfPolygonEditKey(120, 1)) << "marker 2 is not the one read";
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, 3, 4, side, true);
  EXPECT_TRUE(gfPolygonEditKey(120, 1));
  // ASSERT stops the test here if the vertex is missing, before vertex 3 is read; vertex numbers
  // start at 1.
  ASSERT_EQ(polygon->VertexCount(), 3);
  EXPECT_FLOAT_EQ(polygon->VertexLoc(qsb::qviAxes::qvXAxis, 3), 3);
  EXPECT_FLOAT_EQ(polygon->VertexLoc(qsb::qviAxes::qvYAxis, 3), 4);
  // True means the key was handled, not that the polygon changed: marker and last vertex are both
  // at (3,4), so the count stays 3.
  EXPECT_TRUE(gfPolygonEditKey(120, 1)) << "the last vertex lies there: nothing added";
  EXPECT_EQ(polygon->VertexCount(), 3);
}

TEST_F(PolygonEditKeysTest, ShiftF8OnAClosedPolygon) {
  polygon->VertexAdd(3, VT::qvPGDLINETO, 1, 1);
  polygon->VertexAdd(4, VT::qvPGDLINETO, 0, 0);
  polygon->SetClosed(true);
  ASSERT_TRUE(polygon->Closed());
  gsSetCurrentPolygon(polygon);
  // Read after SetClosed, so the comparison holds even if closing changes the number of vertices.
  const int32_t before = polygon->VertexCount();
  // A closed polygon gives a message and still True, unlike the unset marker under Shift+F9, which
  // gives a message and False.
  EXPECT_TRUE(gfPolygonEditKey(119, 1));
  EXPECT_EQ(messages->Last().text, "Polygon is closed!");
  EXPECT_EQ(polygon->VertexCount(), before);
}

}  // namespace
}  // namespace qx::test
