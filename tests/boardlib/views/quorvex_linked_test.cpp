// Linked views: the rectangle a source view shows, the rectangles and drags it reports, and two
// views wired together by a host.
#include <gtest/gtest.h>

#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/views/view_state.h"
#include "platform/ui/property_store.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/views/board_view_fixture.h"

namespace qsb::test {
namespace {

class QuorvexLinkedTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view->System();
    auto& e = view->Events();
    e.ScaledLinkedView = [this](float l, float t, float w, float h, qviSides s) {
      log.push_back(Fmt("ScaledLinkedView", {l, t, w, h, double(static_cast<int32_t>(s))}));
    };
    e.DragLinkedView = [this](float x, float y, qviSides s) {
      log.push_back(Fmt("DragLinkedView", {x, y, double(static_cast<int32_t>(s))}));
    };
    Surface().ClearCalls();
    log.clear();
  }
  platform::RecordingSurface& Surface() { return static_cast<platform::RecordingSurface&>(view->Picture()); }
  // The inverting boxes on the picture, as "x1 y1 x2 y2", in drawing order.
  std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    for (const auto& c : Surface().Calls())
      if (c.kind == platform::DrawKind::Box && c.state.drawMode == platform::DrawMode::NotXorPen)
        out.push_back(Fmt("", {c.args[0], c.args[1], c.args[2], c.args[3]}));
    return out;
  }
};

TEST_F(QuorvexLinkedTest, ASourceStoresAndDrawsTheOtherViewsArea) {
  view->SetLinkedView(qviLinkedView::qvLVSource);
  view->ScaleLinkView(5, 3, -2, 1.5f, qviSides::qvTop);
  const auto& r = view->LinkedRect();
  EXPECT_EQ(Fmt("", {r.X1, r.Y1, r.X2, r.Y2}), " 3 3 5 4.5");
  EXPECT_TRUE(r.Drawn);
  // A second rectangle first takes the first one away: one rectangle stays on the picture.
  view->ScaleLinkView(1, 1, 1, 1, qviSides::qvTop);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{" 3 3 5 4.5", " 3 3 5 4.5", " 1 1 2 2"}));
  // Another side is stored and not drawn.
  view->ScaleLinkView(1, 1, 2, 2, qviSides::qvBottom);
  EXPECT_EQ(Boxes().size(), 4u);
  EXPECT_EQ(view->LinkedRect().Side, qviSides::qvBottom);
  EXPECT_FALSE(view->LinkedRect().Drawn);
  // A repaint draws the rectangle of the side shown again over the new picture.
  view->ScaleLinkView(1, 1, 2, 2, qviSides::qvTop);
  Surface().ClearCalls();
  view->Redraw();
  EXPECT_EQ(Boxes(), (std::vector<std::string>{" 1 1 3 3"}));
  // No longer linked: the rectangle goes.
  Surface().ClearCalls();
  view->SetLinkedView(qviLinkedView::qvLVNone);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{" 1 1 3 3"}));
  EXPECT_FALSE(view->LinkedRect().Drawn);
  EXPECT_EQ(view->LinkedRect().X2, 0);
}

TEST_F(QuorvexLinkedTest, AViewThatIsNoSourceDrawsAndStoresNothing) {
  view->ScaleLinkView(5, 3, -2, 1.5f, qviSides::qvTop);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(view->LinkedRect().X2, 0);
}

TEST_F(QuorvexLinkedTest, RectanglesDrawnWithAltAreReportedAsTheViewsScale) {
  view->SetLinkedView(qviLinkedView::qvLVSource);
  view->PictureMouseDown(1, 4, 4, 1);
  view->PictureMouseMove(1, 4, 2, 3);
  EXPECT_EQ(view->MouseMode(), 4);
  view->PictureMouseUp(1, 4, 2, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"ScaledLinkedView 2 3 2 -2 1"}));
  EXPECT_EQ(view->MouseMode(), 0);
  // A rectangle without width reports nothing; the armed linked shape works like Alt.
  log.clear();
  view->SetMouseDraw(0, 0, qviMouseDrawShapes::qvMDLinkedView);
  view->PictureMouseDown(1, 0, 4, 1);
  view->PictureMouseMove(1, 0, 4, 3);
  EXPECT_EQ(view->MouseMode(), 4);
  view->PictureMouseUp(1, 0, 4, 3);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ViewsState().mouse.armedShape, 0);
}

TEST_F(QuorvexLinkedTest, ARightDragInsideTheRectangleMovesIt) {
  view->SetLinkedView(qviLinkedView::qvLVSource);
  view->ScaleLinkView(1, 1, 2, 2, qviSides::qvTop);
  view->PictureMouseDown(2, 0, 2, 2);
  view->PictureMouseMove(2, 0, 2.5f, 2);
  view->PictureMouseMove(2, 0, 3, 2.5f);
  view->PictureMouseUp(2, 0, 3, 2.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"DragLinkedView 2.5 2 1", "DragLinkedView 3 2.5 1"}));
  const auto& r = view->LinkedRect();
  EXPECT_EQ(Fmt("", {r.X1, r.Y1, r.X2, r.Y2}), " 2 1.5 4 3.5");
  // On a view that is no source the same drag pans.
  view->SetLinkedView(qviLinkedView::qvLVNone);
  log.clear();
  view->PictureMouseDown(2, 0, 2, 2);
  view->PictureMouseMove(2, 0, 3, 2.5f);
  EXPECT_EQ(view->MouseMode(), 2);
  view->PictureMouseUp(2, 0, 3, 2.5f);
}

TEST_F(QuorvexLinkedTest, TwoViewsExchangeTheirRectangles) {
  auto dest = Quorvex::Create();
  dest->SetLinkedView(qviLinkedView::qvLVDestination);
  view->SetLinkedView(qviLinkedView::qvLVSource);
  auto pass = [&] {
    view->ScaleLinkView(dest->ViewScaleLeft(), dest->ViewScaleTop(), dest->ViewScaleWidth(),
                        dest->ViewScaleHeight(), dest->Side());
  };
  view->Events().ScaledLinkedView = [&](float l, float t, float w, float h, qviSides s) {
    dest->ScaleView(l, t, w, h, s);
    pass();
  };
  view->Events().DragLinkedView = [&](float x, float y, qviSides s) {
    dest->SetSide(s, x, y);
    pass();
  };
  pass();
  view->PictureMouseDown(1, 4, 2, 1);
  view->PictureMouseMove(1, 4, 6, 4);
  view->PictureMouseUp(1, 4, 6, 4);
  const auto& r = view->LinkedRect();
  EXPECT_NEAR((r.X1 + r.X2) / 2, 4, 1e-3);
  EXPECT_NEAR((r.Y1 + r.Y2) / 2, 2.5f, 1e-3);
  EXPECT_NEAR(dest->CenterX(), 4, 1e-3);
  EXPECT_NEAR(r.X2 - r.X1, std::fabs(dest->ViewScaleWidth()), 1e-3);
  // Dragging the rectangle centres the other view there.
  view->PictureMouseDown(2, 0, 4, 2.5f);
  view->PictureMouseMove(2, 0, 5, 3);
  view->PictureMouseUp(2, 0, 5, 3);
  EXPECT_NEAR(dest->CenterX(), 5, 1e-3);
  EXPECT_NEAR(dest->CenterY(), 3, 1e-3);
  EXPECT_NEAR((view->LinkedRect().X1 + view->LinkedRect().X2) / 2, 5, 1e-3);
}

TEST_F(QuorvexLinkedTest, TheRoleIsPersisted) {
  platform::PropertyStore store;
  view->SetLinkedView(qviLinkedView::qvLVDestination);
  view->WriteProperties(store);
  auto other = Quorvex::Create();
  other->ReadProperties(store);
  EXPECT_EQ(other->LinkedView(), qviLinkedView::qvLVDestination);

  // A role this view does not know is kept as stored and saved again as it came.
  store.Put("LinkedView", int32_t{5});
  other->ReadProperties(store);
  EXPECT_EQ(static_cast<int32_t>(other->LinkedView()), 5);
  platform::PropertyStore saved;
  other->WriteProperties(saved);
  EXPECT_EQ(saved.ReadLong("LinkedView", 0), 5);
}

}  // namespace
}  // namespace qsb::test
