// Drawing objects added on the video board in the shown main window, offscreen: the board view's
// next paint still draws the layers' pads and traces beside the new object, and so do later ones.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <filesystem>
#include <memory>

#include "app/base/toolbar_indexes.h"
#include "app/fixture/rod_items.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/views/main_views.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_raster_surface.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

class BoardViewDrawingObjectsTest : public ShownMainWindowTest {
 protected:
  bool LoadVideo() {
    const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
    if (!std::filesystem::exists(path)) return false;
    return AddGenCADBoard(*window, path);
  }
  qsb::Quorvex& View() { return window->Views().Quorvex1(); }
  // View port 1's draw mode "Draw All", as its toolbar's drop-down sets it.
  void ChooseDrawAll() {
    QAction* button = window->MainBars().ButtonAction(kViewPortToolbar1, "DrawMode");
    ASSERT_TRUE(button && button->menu());
    for (QAction* a : button->menu()->actions())
      if (a->objectName() == "DrawAll") return a->trigger();
    FAIL() << "no Draw All entry";
  }
  QImage Picture() {
    QApplication::processEvents();
    return window->Quorvex1().Picture().Image().copy();
  }
  // Pixels of the picture in a colour &H00BBGGRR.
  static int CountColour(const QImage& image, int32_t bgr) {
    const QRgb colour = qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    return n;
  }
  // A drag in the pressure rods' placement-area mode, as the view raises its press and release.
  void DragRodsArea(float x1, float y1, float x2, float y2) {
    window->Views().SetCursor(77, 2);
    qsb::QuorvexEvents& e = View().Events();
    e.MouseDown(1, 0, x1, y1, qsb::qviSnapTo::qvSnapToNone);
    e.MouseUp(1, 0, x2, y2, qsb::qviSnapTo::qvSnapToNone);
  }
};

TEST_F(BoardViewDrawingObjectsTest, APlacementAreaDrawnOnTheBoardLeavesItsPadsAndTracesInTheView) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  auto board = View().CurrentCircuitBoard();
  ASSERT_NE(board, nullptr);
  auto top = board->Layers()->pfGetTopTraceLayer();
  ASSERT_NE(top, nullptr);
  const int32_t traceColour = top->pfGetLayerColor();
  ChooseDrawAll();
  View().Redraw();
  const int before = CountColour(Picture(), traceColour);
  ASSERT_GT(before, 1000) << "the top conductor layer is drawn";

  // The area's corners: a small box in the board's lower left quarter.
  const float w = board->MaxX() - board->MinX(), h = board->MaxY() - board->MinY();
  const float x1 = board->MinX() + 0.1f * w, y1 = board->MinY() + 0.1f * h;
  DragRodsArea(x1, y1, x1 + 0.2f * w, y1 + 0.2f * h);
  auto area = gfGetRodsAreaObject();
  ASSERT_TRUE(area);
  ASSERT_EQ(area->ElementCount(), 1);
  // The paint the drag ended with, and the next one.
  const int afterDrag = CountColour(Picture(), traceColour);
  EXPECT_GT(afterDrag, before * 9 / 10);
  View().Redraw();
  EXPECT_GT(CountColour(Picture(), traceColour), before * 9 / 10);
}

}  // namespace
}  // namespace qx::test
