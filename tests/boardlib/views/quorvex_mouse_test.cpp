// Pointer gestures and keys of the board view: the whole event log of scripted sequences.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>

#include "boardlib/core/library_state.h"
#include "boardlib/geometry/drag_move.h"
#include "boardlib/views/view_state.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/views/view_fixture.h"

namespace qsb::test {
namespace {

class QuorvexMouseTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    auto& e = view->Events();
    auto snap = [](qviSnapTo k) { return static_cast<double>(k); };
    e.MouseDownLoc = [this](float x, float y) { log.push_back(Fmt("MouseDownLoc", {x, y})); };
    e.MouseDown = [this, snap](int32_t b, int32_t s, float x, float y, qviSnapTo k) {
      log.push_back(Fmt("MouseDown", {double(b), double(s), x, y, snap(k)}));
      if (onMouseDown) onMouseDown();
    };
    e.MouseStartPan = [this] { log.push_back("MouseStartPan"); };
    e.MouseUpOnPanOrZoom = [this] { log.push_back("MouseUpOnPanOrZoom"); };
    e.MouseUp = [this, snap](int32_t b, int32_t s, float x, float y, qviSnapTo k) {
      log.push_back(Fmt("MouseUp", {double(b), double(s), x, y, snap(k)}));
    };
    e.MouseUpLoc = [this](float x, float y) { log.push_back(Fmt("MouseUpLoc", {x, y})); };
    e.ClickedOnDone = [this, snap](int32_t b, int32_t s, float x, float y, qviSnapTo k) {
      log.push_back(Fmt("ClickedOnDone", {double(b), double(s), x, y, snap(k)}));
    };
    e.KeyDown = [this](int32_t k, int32_t s) { log.push_back(Fmt("KeyDown", {double(k), double(s)})); };
    log.clear();
    Surface().ClearCalls();
  }
  platform::RecordingSurface& Surface() { return static_cast<platform::RecordingSurface&>(view->Picture()); }
  // The inverting calls drawn since the last clear cancel out: each one appears an even number
  // of times, so the picture is as it was.
  bool InvertingCallsCancel() {
    std::map<std::pair<int, std::vector<double>>, int> n;
    for (const auto& c : Surface().Calls())
      if (c.state.drawMode == platform::DrawMode::NotXorPen || c.state.drawMode == platform::DrawMode::XorPen)
        ++n[{static_cast<int>(c.kind), c.args}];
    for (const auto& [k, count] : n)
      if (count % 2) return false;
    return !n.empty();
  }
  std::function<void()> onMouseDown;
};

using Log = std::vector<std::string>;

TEST(DragMove, ThresholdIsStrictAndZeroExtentsDoNotCount) {
  struct Case {
    float x, y, w, h;
    bool drag;
  };
  for (const Case& c :
       {Case{0.04f, 0, 1, 1, false}, Case{0.05f, 0, 1, 1, true}, Case{5, 0, 0, 1, false},
        Case{0, 0.05f, 0, 1, true}, Case{-0.05f, 0, -1, -1, true}, Case{0, 0.04f, 1, 1, false}})
    EXPECT_EQ(gfIsDragMove(c.x, c.y, 0, 0, c.w, c.h, 0.04f), c.drag) << c.x << " " << c.y << " " << c.w;
}

TEST_F(QuorvexMouseTest, ZoomRectangleFromTheOriginZoomsAndItsBandLeavesNoTrace) {
  view->PictureMouseDown(1, 0, 0, 0);
  view->PictureMouseMove(1, 0, 2, 1);
  EXPECT_EQ(view->MouseMode(), 1);
  view->PictureMouseMove(1, 0, 4, 3);
  EXPECT_FALSE(InvertingCallsCancel());  // the band is on the picture now
  view->PictureMouseUp(1, 0, 4, 3);
  EXPECT_EQ(log, (Log{"MouseDownLoc 0 0", "MouseDown 1 0 0 0 0", "MouseUpOnPanOrZoom", "ScalingView", "Paint",
                      "PaintDone", "ScaledView", "MouseUpLoc 4 3"}));
  EXPECT_FLOAT_EQ(view->CenterX(), 2);
  EXPECT_FLOAT_EQ(view->CenterY(), 1.5f);
  EXPECT_FLOAT_EQ(view->ViewPortZoom(), 5);
  EXPECT_EQ(view->MouseMode(), 0);
  EXPECT_TRUE(InvertingCallsCancel());  // every band image was drawn over again
}

TEST_F(QuorvexMouseTest, PanKeepsTheGrabbedPointAndEndsWithItsEvents) {
  view->SetMousePointer(qviMousePointers::qvMPCross);
  view->PictureMouseDown(2, 0, 5, 5);
  view->PictureMouseMove(2, 0, 5.3f, 5);  // 2% of the width: no pan yet
  EXPECT_EQ(view->MouseMode(), 0);
  view->PictureMouseMove(2, 0, 6, 5);
  EXPECT_NEAR(view->CenterX(), 5 - 1, 1e-5);
  EXPECT_EQ(view->MousePointer(), qviMousePointers::qvMPSize) << "the pan's pointer is the one shown";
  view->PictureMouseUp(2, 0, 5, 5);
  EXPECT_EQ(view->MousePointer(), qviMousePointers::qvMPCross) << "the user pointer is back";
  EXPECT_EQ(log, (Log{"MouseDownLoc 5 5", "MouseDown 2 0 5 5 0", "MouseStartPan", "ScalingView", "Paint",
                      "PaintDone", "ScaledView", "MouseUpOnPanOrZoom", "Paint", "PaintDone", "ScaledView",
                      "MouseUpLoc 5 5"}));
  EXPECT_EQ(view->MouseMode(), 0);
}

TEST_F(QuorvexMouseTest, ClicksShortOfTheThresholdAndRightClicksAreReported) {
  view->SetMouseClickSnap(1);
  view->PictureMouseDown(1, 0, 1, 1);
  view->PictureMouseMove(1, 0, 1.5f, 1.4f);  // 3.4% and 3.6%
  view->PictureMouseUp(1, 0, 1.5f, 1.4f);
  view->PictureMouseDown(2, 1, 2, 2);
  view->PictureMouseUp(2, 1, 2, 2);
  view->SetMouseClickAutoSearch(false);
  view->PictureMouseDown(1, 2, 3, 3);
  view->PictureMouseUp(1, 2, 3, 3);
  EXPECT_EQ(
      log, (Log{"MouseDownLoc 1 1", "MouseDown 1 0 1 1 0", "MouseUp 1 0 1.5 1.4 0", "MouseUpLoc 1.5 1.4",
                "ClickedOnDone 1 0 1.5 1.4 0", "MouseDownLoc 2 2", "MouseDown 2 1 2 2 0", "MouseUp 2 1 2 2 0",
                "MouseUpLoc 2 2", "ClickedOnDone 2 1 2 2 0", "MouseDownLoc 3 3", "MouseDown 1 2 3 3 0",
                "MouseUp 1 2 3 3 0", "MouseUpLoc 3 3", "ClickedOnDone 1 2 3 3 0"}));
}

TEST_F(QuorvexMouseTest, EdgeScrollStepsBothAxesAndTheReleaseTakesTheBandEnd) {
  const float w = std::fabs(view->ViewScaleWidth()), h = std::fabs(view->ViewScaleHeight());
  const float maxX = view->ViewScaleLeft() + w, maxY = view->ViewScaleTop();
  const float cx = view->CenterX(), cy = view->CenterY();
  onMouseDown = [this] { view->SetMouseDraw(1, 1, qviMouseDrawShapes::qvMDLine); };
  view->PictureMouseDown(1, 0, 7, 7);
  view->PictureMouseMove(1, 0, maxX + 1, maxY + 1);
  EXPECT_EQ(view->MouseMode(), 3);
  EXPECT_NEAR(view->CenterX(), cx + 0.02f * w, 1e-4);
  EXPECT_NEAR(view->CenterY(), cy + 0.02f * h, 1e-4);
  const MouseState& m = ViewsState().mouse;
  const float endX = maxX - 0.02f * w, endY = maxY - 0.02f * h;
  EXPECT_NEAR(m.bandEndX, endX, 1e-4);
  EXPECT_NEAR(m.bandEndY, endY, 1e-4);
  EXPECT_FLOAT_EQ(m.bandStartX, 1);
  onMouseDown = nullptr;
  view->PictureMouseUp(1, 0, maxX + 1, maxY + 1);
  ASSERT_EQ(log.size(), 9u);
  EXPECT_EQ(Log(log.begin(), log.begin() + 6), (Log{"MouseDownLoc 7 7", "MouseDown 1 0 7 7 0", "ScalingView",
                                                    "Paint", "PaintDone", "ScaledView"}));
  EXPECT_EQ(log[6], Fmt("MouseUp", {1, 0, m.bandEndX, m.bandEndY, 0}));
  EXPECT_EQ(log[8], Fmt("ClickedOnDone", {1, 0, m.bandEndX, m.bandEndY, 0}));
  EXPECT_EQ(view->MouseMode(), 0);
  EXPECT_EQ(m.armedShape, 0);  // the shape is disarmed once drawn
}

TEST_F(QuorvexMouseTest, EscCancelsOnlyAZoomRectangleAndSwallowsItsRelease) {
  view->PictureMouseDown(1, 0, 1, 1);
  view->PictureMouseMove(1, 0, 4, 3);
  int32_t key = 27;
  view->ControlKeyDown(key, 0);
  EXPECT_EQ(key, 0);
  view->PictureMouseUp(1, 0, 4, 3);
  EXPECT_EQ(log, (Log{"MouseDownLoc 1 1", "MouseDown 1 0 1 1 0", "Paint", "PaintDone"}));
  EXPECT_FLOAT_EQ(view->ViewPortZoom(), 1);
  // During a pan Esc only consumes the key.
  log.clear();
  view->PictureMouseDown(2, 0, 5, 5);
  view->PictureMouseMove(2, 0, 6, 5);
  key = 27;
  view->ControlKeyDown(key, 0);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(view->MouseMode(), 2);
}

TEST_F(QuorvexMouseTest, KeysZoomPanOrGoToTheHost) {
  struct Case {
    int32_t key, shift;
    Log events;
  };
  const Log moved{"ScalingView", "Paint", "PaintDone", "ScaledView"};
  for (const Case& c :
       {Case{34, 3, {"KeyDown 34 3"}}, Case{65, 0, {"KeyDown 65 0"}}, Case{39, 4, {"KeyDown 39 4"}},
        Case{33, 0, moved}, Case{37, 0, moved}, Case{27, 0, {}}}) {
    log.clear();
    int32_t key = c.key;
    view->ControlKeyDown(key, c.shift);
    EXPECT_EQ(key, 0) << c.key;
    EXPECT_EQ(log, c.events) << c.key << " " << c.shift;
  }
  const float zoom = view->ViewPortZoom();
  view->ControlKeyDown(*std::make_unique<int32_t>(34), 2);  // Ctrl+PageDown zooms out
  EXPECT_LT(view->ViewPortZoom(), zoom);

  view->SetKeyBoardEnabled(false);
  log.clear();
  int32_t key = 37;
  view->ControlKeyDown(key, 0);
  EXPECT_EQ(key, 37);
  EXPECT_TRUE(log.empty());
  log.clear();
  view->SendKey(39, 0);  // the host's keys still work
  EXPECT_EQ(log, moved);
  log.clear();
  view->SendKey(27, 0);
  view->SendKey(65, 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(QuorvexMouseTest, MouseProperties) {
  view->SetMousePointer(static_cast<qviMousePointers>(14));
  view->SetMousePointer(qviMousePointers::qvMPSizeAll);
  view->SetMousePointer(static_cast<qviMousePointers>(-1));
  EXPECT_EQ(static_cast<int>(view->MousePointer()), 14);
  for (float r : {0.2f, 0.002f}) view->SetMouseSearchRadius(r);
  EXPECT_FLOAT_EQ(view->MouseSearchRadius(), 0.02f);
  view->SetMouseSearchRadius(0.1f);
  EXPECT_FLOAT_EQ(view->MouseSearchRadius(), 0.1f);

  State().fileStatus = qviFileStatus::qvFSWorking;
  view->PictureMouseDown(1, 0, 1, 1);
  view->PictureMouseUp(1, 0, 1, 1);
  view->SendKey(37, 0);
  EXPECT_TRUE(log.empty());
  State().fileStatus = qviFileStatus::qvFSDone;
  view->SetHideView(true);
  log.clear();
  view->PictureMouseDown(1, 0, 1, 1);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace qsb::test
