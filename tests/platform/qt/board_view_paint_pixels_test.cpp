// The board view painted with one painter kept from call to call gives the picture that a
// painter per call gives, pixel for pixel: a board with parts, pads of several shapes, traces,
// arcs, texts, a highlighted net and test points, at the fit, zoomed in and out, after pans in
// every direction, on a white and on a black view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/net_highlight.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"
#include "tests/platform/qt/raster_pixels.h"

namespace qsb {
namespace {

constexpr int32_t kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

void Build(CircuitBoard& board) {
  board.psSetReady(true);
  auto top = board.Layers()->Add("top", qviLayerTypes::qvLTTrace, "Top");
  auto bottom = board.Layers()->Add("bottom", qviLayerTypes::qvLTTrace, "Bottom");
  for (auto& [layer, colour] : {std::pair{top, 0x00A000}, std::pair{bottom, 0xA00000}}) {
    layer->SetLoaded(true);
    layer->SetViewTop(true);
    layer->SetViewBottom(true);
    layer->SetColor(qviSetColor::qvSCScreen, colour);
  }
  auto nets = board.Nets();
  for (int n = 1; n <= 6; ++n) nets->Add("N" + std::to_string(n));
  const int32_t round = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.06f, 0.06f, 0, 0);
  const int32_t square = board.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 0.06f, 0.05f, 0, 0);
  const int32_t oblong = board.pfGetBoardShapeCode(qviShapesTypes::qvSTOblong, 0.09f, 0.04f, 0, 0);
  const int32_t shapes[] = {round, square, oblong};
  for (int r = 0; r < 8; ++r) {
    top->AddTrace(0, 0.5f * r + 0.2f, 4, 0.5f * r + 0.2f, 0.02f, r % 6 + 1);
    bottom->AddTrace(0.5f * r + 0.3f, 0, 0.5f * r + 0.3f, 4, 0.03f, (r + 2) % 6 + 1);
    // Upper half circles and a quarter the other way round.
    top->pfAddArc(0.5f * r + 0.1f, 2.1f, 0.5f * r + 0.4f, 2.1f, 0.5f * r + 0.25f, 2.1f, 0, round, r % 6 + 1);
    bottom->pfAddArc(0.5f * r + 0.2f, 3.3f, 0.5f * r + 0.35f, 3.45f, 0.5f * r + 0.35f, 3.3f, 1, round, 2);
  }
  auto& parts = *board.Parts();
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) {
      const float x = 0.6f * c + 0.4f, y = 0.6f * r + 0.4f;
      const auto side = (r + c) % 4 == 3 ? qviSides::qvBottom : qviSides::qvTop;
      auto part = parts.Add("U" + std::to_string(r * 6 + c + 1), side, x, y, 0.4f, 0.15f);
      for (int p = 0; p < 4; ++p) {
        const int32_t index =
            part->PinAdd1(std::to_string(p + 1), x - 0.15f + 0.1f * p, y - 0.04f, side, (r + c + p) % 6 + 1,
                          qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
        parts.pfPinTable()[static_cast<size_t>(part->pfPinIndexes()[static_cast<size_t>(index - 1)])]
            .ShapeCode = shapes[(p + r) % 3];
      }
      part->SetWidth(0.4f);
      part->SetHeight(0.15f);
      part->SetXCenter(x);
      part->SetYCenter(y);
    }
  auto texts = board.TextObjects()->Add("T", "T");
  texts->SetFontName("Arial");
  texts->SetFontHeight(0.12f);
  texts->SetColor(0x0000FF);
  texts->AddText("BOARD", 0.3f, 3.9f, 0, int16_t{1});
  texts->AddText("TURNED", 3.9f, 0.3f, 90, int16_t{1});
  auto set = board.Fixtures()->Add("MFK|", "MFK|");
  set->TPAddWithNet(1, "TP1", 1.3f, 1.9f, qviSides::qvTop, 0.05f, 0);
  set->TPAddWithNet(2, "TP2", 2.5f, 2.9f, qviSides::qvTop, 0.05f, 0);
  nets->psSetCurrentNetID(1, 3);
  board.psUpdateBoardExtents();
}

// The same steps on a view whose picture keeps its painter or starts one per call: the pictures
// after every step.
std::vector<std::vector<int32_t>> Paint(bool quickPaint, qviBackColor back) {
  ResetLibraryState();
  platform::ResetServices();
  platform::EnsureGuiApplication();
  auto picture = std::make_shared<platform::QtRasterSurface>(400, 300);
  picture->SetQuickPaint(quickPaint);
  auto view = Quorvex::Create(picture);
  auto product = view->System().Products().Add("P");
  auto board = product->CircuitBoards().Add("B");
  Build(*board);
  ModelRootState().testPointsPresent = true;
  product->pfUpdateProductExtents();
  view->SetBackColor(back);
  view->FitObjectInView(board.get(), 95);
  std::vector<std::vector<int32_t>> pictures;
  auto shot = [&] {
    view->Redraw();
    pictures.push_back(platform::test::Pixels(*picture));
  };
  shot();
  for (int key : {kRight, kRight, kDown, kLeft, kUp, kUp}) {
    view->SendKey(key, 0);
    pictures.push_back(platform::test::Pixels(*picture));
  }
  for (float zoom : {3.0f, 8.0f, 0.5f}) {
    view->SetViewPortZoom(zoom);
    shot();
    for (int key : {kLeft, kDown}) {
      view->SendKey(key, 0);
      pictures.push_back(platform::test::Pixels(*picture));
    }
  }
  view.reset();
  ResetLibraryState();
  platform::ResetServices();
  return pictures;
}

TEST(BoardViewPaintPixelsTest, AKeptPainterPaintsWhatAPainterPerCallPaints) {
  for (auto back : {qviBackColor::qvBCWhite, qviBackColor::qvBCBlack}) {
    const auto reference = Paint(false, back);
    const auto kept = Paint(true, back);
    ASSERT_EQ(reference.size(), kept.size());
    const int32_t backColour = back == qviBackColor::qvBCWhite ? 0xFFFFFF : 0;
    for (size_t i = 0; i < reference.size(); ++i) {
      // Something was drawn: not every pixel is the back colour.
      size_t drawn = 0;
      for (int32_t p : reference[i]) drawn += p != backColour;
      EXPECT_GT(drawn, 100u) << "step " << i;
      EXPECT_TRUE(reference[i] == kept[i]) << "step " << i << " back " << static_cast<int>(back);
    }
    // The steps moved the picture.
    EXPECT_NE(reference[0], reference[1]);
  }
}

// Outlined boxes of a two-pixel pen, every small size, at the picture's edges too, with and
// without fill, copying and inverting: the bands give the stroker's pixels.
TEST(BoardViewPaintPixelsTest, TwoPixelFramesOfEverySizeMatchTheStroke) {
  platform::EnsureGuiApplication();
  auto draw = [](bool quick, platform::DrawMode mode, platform::FillStyle fill) {
    platform::QtRasterSurface s(120, 90);
    s.SetQuickPaint(quick);
    s.SetBackColor(0x808080);
    s.Cls();
    s.SetDrawMode(mode);
    s.SetFillStyle(fill);
    s.SetFillColor(0x00FF00);
    s.SetForeColor(0x3050F0);
    s.SetDrawWidth(2);
    for (int w = 0; w <= 9; ++w)
      for (int h = 0; h <= 7; ++h) s.Box(2 + 11 * w, 2 + 10 * h, 2 + 11 * w + w, 2 + 10 * h + h, false);
    s.Box(-3, 85, 4, 95, false);      // over the left and lower edges
    s.Box(118, -2, 114, 3.7, false);  // corners given backwards, a fraction
    return platform::test::Pixels(s);
  };
  for (auto mode : {platform::DrawMode::CopyPen, platform::DrawMode::XorPen, platform::DrawMode::NotXorPen})
    for (auto fill :
         {platform::FillStyle::Transparent, platform::FillStyle::Solid, platform::FillStyle::Cross}) {
      const auto plain = draw(false, mode, fill), quick = draw(true, mode, fill);
      size_t first = 0;
      while (first < plain.size() && plain[first] == quick[first]) ++first;
      EXPECT_EQ(first, plain.size()) << "first difference at x " << first % 120 << " y " << first / 120
                                     << ", mode " << static_cast<int>(mode) << ", fill "
                                     << static_cast<int>(fill);
    }
}

// Circles of a one-pixel pen, every small radius, about pixels all over the picture and over its
// edges, empty and solid, copying and inverting: the kept circle pixels give the painter's.
TEST(BoardViewPaintPixelsTest, SmallCirclesMatchThePainter) {
  platform::EnsureGuiApplication();
  auto draw = [](bool quick, platform::DrawMode mode, platform::FillStyle fill) {
    platform::QtRasterSurface s(300, 200);
    s.SetQuickPaint(quick);
    s.SetBackColor(0x808080);
    s.Cls();
    s.SetDrawMode(mode);
    s.SetFillStyle(fill);
    s.SetFillColor(0x00FF00);
    s.SetForeColor(0x3050F0);
    for (int r = 0; r <= 26; ++r) {
      s.Circle(5 + 11 * r, 5 + 3 * r, r);
      s.Circle(4 + 11 * r, 1, r);      // crossing the upper edge
      s.Circle(r % 5, 20 + 6 * r, r);  // crossing the left edge
      s.Circle(3 + 11 * r, 150 + (r % 3), r, 0xFF00FF);
      s.Circle(7 + 11 * r + 0.6, 100.4, r + 0.3);  // fractions, rounded as the plain path rounds
    }
    s.Circle(298, 198, 6);
    s.Circle(150, 100, 4, {}, 0.5);  // an ellipse: the painter draws it
    return platform::test::Pixels(s);
  };
  for (auto mode : {platform::DrawMode::CopyPen, platform::DrawMode::XorPen, platform::DrawMode::NotXorPen,
                    platform::DrawMode::MergePen})
    for (auto fill : {platform::FillStyle::Transparent, platform::FillStyle::Solid}) {
      const auto plain = draw(false, mode, fill), quick = draw(true, mode, fill);
      size_t first = 0;
      while (first < plain.size() && plain[first] == quick[first]) ++first;
      EXPECT_EQ(first, plain.size()) << "first difference at x " << first % 300 << " y " << first / 300
                                     << ", mode " << static_cast<int>(mode) << ", fill "
                                     << static_cast<int>(fill);
    }
}

}  // namespace
}  // namespace qsb
