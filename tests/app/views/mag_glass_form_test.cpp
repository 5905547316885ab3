// The magnifier's logic on two board views: the link rectangle followed both ways with the
// magnifier's proportions, zoom limits, stepping through a net's pads, centring on a part,
// board visibility and markers passed on, and closing without a source.
#include <gtest/gtest.h>

#include <cmath>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/mag_glass_form.h"
#include "boardlib/core/library_state.h"
#include "boardlib/enums/layers.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/services.h"

namespace qx::test {
namespace {

using qsb::qviSides;

class MagGlassFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qsb::ResetLibraryState();
    platform::ResetServices();
    ResetProgramState();
    source = qsb::Quorvex::Create();
    mag = qsb::Quorvex::Create();
    source->SetKey("Q1");
    source->Resize(800, 600);
    mag->Resize(300, 200);  // wider than high, unlike any rectangle drawn below
    product = CurrentSession().System().Products().Add("P", "P1|");
    CurrentSession().SetCurrentProduct(product);
    board = product->CircuitBoards().Add("B");
    board->psSetExtents(0, 0, 20, 15);
    product->pfUpdateProductExtents();
    source->SetCurrentCircuitBoard(board);
    form = std::make_unique<frmMagGlass>(*mag);
  }
  void TearDown() override {
    form.reset();
    ResetProgramState();
    qsb::ResetLibraryState();
  }
  std::shared_ptr<qsb::Quorvex> source, mag;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::unique_ptr<frmMagGlass> form;
};

TEST_F(MagGlassFormTest, TheRectangleFollowsWithTheMagnifiersProportionsAndZoomStopsAtItsLimits) {
  int shown = 0;
  form->show = [&] { ++shown; };
  form->SetSource(source.get());
  EXPECT_EQ(source->LinkedView(), qsb::qviLinkedView::qvLVSource);
  EXPECT_EQ(mag->Key(), "Mag");
  ASSERT_TRUE(source->Events().ScaledLinkedView);
  // A tall rectangle drawn on the source: the magnifier, wider than high, shows more width than
  // was drawn, and the source's rectangle becomes what the magnifier shows.
  source->Events().ScaledLinkedView(2, 2, 1, 3, qviSides::qvTop);
  EXPECT_EQ(shown, 1);
  const float w = std::fabs(mag->ViewScaleWidth()), h = std::fabs(mag->ViewScaleHeight());
  EXPECT_GT(w / h, 1.0f);
  EXPECT_GE(h, 3.0f - 1e-3f);
  const qsb::Quorvex::LinkRect& r = source->LinkedRect();
  EXPECT_NEAR(r.X2 - r.X1, w, 1e-3f);
  EXPECT_NEAR(r.Y2 - r.Y1, h, 1e-3f);
  // A zoom step in the magnifier shrinks the rectangle on the source.
  form->Zoom(1.25f);
  EXPECT_LT(source->LinkedRect().X2 - source->LinkedRect().X1, w - 1e-3f);
  // Taking the focus redraws the rectangle around what the magnifier shows, source role kept.
  form->psRefreshLinkRectangle();
  EXPECT_EQ(source->LinkedView(), qsb::qviLinkedView::qvLVSource);
  EXPECT_NEAR(source->LinkedRect().X2 - source->LinkedRect().X1, std::fabs(mag->ViewScaleWidth()), 1e-3f);

  // Zoom steps: in and out change the area; past the limits nothing changes.
  const float before = mag->ViewPortZoom();
  form->Zoom(1.25f);
  EXPECT_NEAR(mag->ViewPortZoom(), before * 1.25f, before * 1e-3f);
  mag->SetViewPortZoom(900);
  form->Zoom(1.25f);
  EXPECT_FLOAT_EQ(mag->ViewPortZoom(), 900);
  mag->SetViewPortZoom(0.0011f);
  form->Zoom(0.75f);
  EXPECT_FLOAT_EQ(mag->ViewPortZoom(), 0.0011f);
}

TEST_F(MagGlassFormTest, TabToPadVisitsTopTopBottomAndCentringTurnsToThePartsSide) {
  form->SetSource(source.get());
  auto net = board->Nets()->Add("GND", 5);
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, net);
  const int32_t code = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.02f, 0.02f, 0, 0);
  auto top = board->Layers()->Add("Top", static_cast<qsb::qviLayerTypes>(0), "");
  auto bottom = board->Layers()->Add("Bottom", static_cast<qsb::qviLayerTypes>(0), "");
  ASSERT_TRUE(top && bottom && top != bottom);
  top->SetSurface(qviSides::qvTop);
  bottom->SetSurface(qviSides::qvBottom);
  top->pfAddPad(1, 1, code, 5, 0, 0, 0, "", "a", 0, 0);
  top->pfAddPad(2, 1, code, 5, 0, 0, 0, "", "b", 0, 0);
  bottom->pfAddPad(3, 1, code, 5, 0, 0, 0, "", "c", 0, 0);
  form->ShowSide(qviSides::qvTop);
  std::vector<int> sides;
  for (int i = 0; i < 6; ++i) {
    form->psTabToNetPad();
    sides.push_back(static_cast<int>(mag->Side()));
  }
  EXPECT_EQ(sides, (std::vector<int>{1, 1, 2, 1, 1, 2}));

  auto part = board->Parts()->Add("U1", qviSides::qvBottom, 4, 5);
  board->Parts()->SetCurrent(part);
  form->ShowSide(qviSides::qvTop);
  form->CenterOnPart();
  EXPECT_EQ(mag->Side(), qviSides::qvBottom);
  const frmMagGlass::SideMenus m = form->psSetMenus();
  EXPECT_TRUE(m.bottom && m.sideDown && !m.top);
}

TEST_F(MagGlassFormTest, VisibilityAndMarkersArePassedOnAndClosingWithoutASourceIsHarmless) {
  auto lonelyView = qsb::Quorvex::Create();
  frmMagGlass lonely(*lonelyView);
  lonely.Close();  // never had a source
  lonely.Zoom(1.25f);
  lonely.psTabToNetPad();
  lonely.CenterOnPart();

  board->InView()->SetVisible("Q1", false);
  form->SetSource(source.get());
  form->SetParameters(*source);
  EXPECT_FALSE(board->InView()->Visible("Mag"));
  board->InView()->SetVisible("Q1", true);
  form->SetParameters(*source);
  EXPECT_TRUE(board->InView()->Visible("Mag"));

  form->SetMarker(source.get(), 1, 2, 3);
  float x = 0, y = 0;
  qviSides side = qviSides::qvNone;
  ASSERT_TRUE(mag->Marker(qsb::qviWhichMarker::qvMarker1, &x, &y, &side));
  EXPECT_EQ(side, qviSides::qvBoth);
  auto other = qsb::Quorvex::Create();
  form->SetMarker(other.get(), 2, 5, 5);  // not the source: nothing
  EXPECT_FALSE(mag->Marker(qsb::qviWhichMarker::qvMarker2, &x, &y));

  // A new source takes the rectangle from the old one; closing wipes the rectangle, leaves the
  // view a source and lets it go.
  form->SetSource(other.get());
  EXPECT_EQ(source->LinkedView(), qsb::qviLinkedView::qvLVNone);
  form->Close();
  EXPECT_EQ(other->LinkedView(), qsb::qviLinkedView::qvLVSource);
  EXPECT_EQ(form->Source(), nullptr);
}

}  // namespace
}  // namespace qx::test
