// The overview control's arrows: which arrow types draw the pointer line from the view's top corner
// to the arrow point (its own Arrow member: the standard, pointer-cross-tip and cross-tip types).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/thumbnail.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"
#include "tests/platform/qt/raster_pixels.h"

namespace qsb {
namespace {

using platform::test::Pixels;

TEST(ThumbNailPointerLineTest, StandardPointerCrossAndCrossTipsDrawTheLine) {
  ResetLibraryState();
  platform::ResetServices();
  auto system = System::Create();
  auto board = system->Products().Add("P")->CircuitBoards().Add("B");
  auto outline = board->Layers()->Add("Outline", qviLayerTypes::qvLTOutline, "Outline");
  outline->pfAddLineSegment(0, 0, 4, 0, 8192, 0);
  outline->pfAddLineSegment(4, 0, 4, 2, 8192, 0);
  outline->pfAddLineSegment(4, 2, 0, 2, 8192, 0);
  outline->pfAddLineSegment(0, 2, 0, 0, 8192, 0);
  outline->psUpdateLayerExtents();
  board->psUpdateBoardExtents();

  constexpr int kWidth = 200, kHeight = 150;
  auto top = std::make_shared<platform::QtRasterSurface>(kWidth, kHeight);
  auto bottom = std::make_shared<platform::QtRasterSurface>(kWidth, kHeight);
  ThumbNail thumb(top, bottom);
  thumb.SetPictureResizer([&](int32_t index, float w, float h) {
    (index == 2 ? bottom : top)->SetPixelSize(int32_t(w / 15), int32_t(h / 15));
  });
  thumb.Resize(6090, 2400);
  thumb.FitObjectInView({nullptr, [](float& a, float& b, float& c, float& d) { a = 0, b = 0, c = 4, d = 2; }},
                        80);
  const std::vector<int32_t> before = Pixels(*top);
  const int width = top->PixelWidth();

  const struct {
    qviArrowType type;
    bool line;
  } cases[] = {{qviArrowType::qvATStandard, true},
               {qviArrowType::qvATPointerCrossTip, true},
               {qviArrowType::qvATCrossTip, true},
               {qviArrowType::qvATLargeCross, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    thumb.SetArrow(1, true, 2, 1, qviSides::qvTop, 0x00FF00, qviArrowDirection::qvFromRight, c.type, 1);
    const std::vector<int32_t> after = Pixels(*top);
    // The pointer line ends just beyond the top right corner; nothing else reaches the picture's
    // top right corner (the arrow point lies in its middle).
    int changed = 0;
    for (int y = 0; y < 6; ++y)
      for (int x = width - 30; x < width; ++x) {
        const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
        changed += at < after.size() && after[at] != before[at];
      }
    EXPECT_EQ(changed > 0, c.line);
    thumb.SetArrow(1, false, 2, 1, qviSides::qvTop);
    EXPECT_EQ(Pixels(*top), before);
  }
}

}  // namespace
}  // namespace qsb
