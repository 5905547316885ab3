// The overview widget on Qt's offscreen platform: it shows the control's two pictures as they
// were drawn, and hands the control the pointer events of each picture with the picture's index
// in that picture's scale, the keys in the control's key codes, and shows each picture's tool tip
// and pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>

#include "app/views/qt/thumbnail_widget.h"
#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/thumbnail.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"
#include "tests/app/app_fixture.h"
#include "tests/app/views/qt/widget_events.h"

namespace qx {
namespace {

using Log = std::vector<std::string>;
using namespace test;  // the event senders

class ThumbNailWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    qsb::ResetLibraryState();
    platform::ResetServices();
    // A product with a 4 x 2 inch board and a part U1 on top at (1, 1).
    system = qsb::System::Create();
    product = system->Products().Add("P");
    board = product->CircuitBoards().Add("Panel");
    auto outline = board->Layers()->Add("Outline", qsb::qviLayerTypes::qvLTOutline, "Outline");
    outline->pfAddLineSegment(0, 0, 4, 0, 8192, 0);
    outline->pfAddLineSegment(4, 0, 4, 2, 8192, 0);
    outline->pfAddLineSegment(4, 2, 0, 2, 8192, 0);
    outline->pfAddLineSegment(0, 2, 0, 0, 8192, 0);
    outline->psUpdateLayerExtents();
    auto part = board->Parts()->Add("U1", qsb::qviSides::qvTop, 1, 1, 0.4f, 0.4f);
    part->PinAdd1("1", 1, 1, qsb::qviSides::qvTop, 0, {}, {});
    part->psBuildOutlineLines(0);
    board->psUpdateBoardExtents();
    product->pfUpdateProductExtents();

    widget = std::make_unique<ThumbNailWidget>();
    widget->resize(400, 300);
    widget->show();
    Thumb().FitObjectInView({}, 80);
    widget->Refresh();
    auto& e = Thumb().Events();
    auto mouse = [this](const char* name) {
      return [this, name](qsb::qviSides side, int32_t button, int32_t shift, float x, float y) {
        log.push_back(Fmt(name, {double(side), double(button), double(shift), x, y}));
      };
    };
    e.MouseDown = mouse("MouseDown");
    e.MouseUp = mouse("MouseUp");
    e.DoubleClick = mouse("DoubleClick");
    e.KeyDown = [this](int32_t k, int32_t s) { log.push_back(Fmt("KeyDown", {double(k), double(s)})); };
    e.ClickedOnProduct = [this](qsb::Product* p) { log.push_back("Product " + p->Name()); };
    e.ClickedOnCircuitBoard = [this](qsb::CircuitBoard* b) { log.push_back("Board " + b->Name()); };
    e.ClickedOnPart = [this](qsb::Part* p) { log.push_back("Part " + p->Name()); };
  }
  void TearDown() override {
    widget.reset();
    qsb::ResetLibraryState();
    platform::ResetServices();
  }
  qsb::ThumbNail& Thumb() { return widget->Control(); }
  // The widget pixel of a model point on a picture.
  QPoint At(int index, float x, float y) {
    platform::QtRasterSurface& s = widget->Picture(index);
    const QRect r = widget->PictureRect(index);
    return r.topLeft() + QPoint(static_cast<int>(s.UserToPixelX(x)), static_cast<int>(s.UserToPixelY(y)));
  }
  float X(int index, QPoint at) {
    return static_cast<float>(
        widget->Picture(index).PixelToUserX(at.x() - widget->PictureRect(index).left()));
  }
  float Y(int index, QPoint at) {
    return static_cast<float>(widget->Picture(index).PixelToUserY(at.y() - widget->PictureRect(index).top()));
  }

  std::shared_ptr<qsb::System> system;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  EventDevices devices;
  std::unique_ptr<ThumbNailWidget> widget;
  Log log;
};

TEST_F(ThumbNailWidgetTest, ShowsBothPicturesWhereTheControlPlacesThem) {
  for (int i : {1, 2}) {
    const qsb::ThumbPicture& p = Thumb().picThumb(i);
    const QRect r = widget->PictureRect(i);
    EXPECT_EQ(r, QRect(HostPixels(p.Left), HostPixels(p.Top), HostPixels(p.Width), HostPixels(p.Height)))
        << i;
    EXPECT_EQ(widget->PictureAt(r.center()), i);
  }
  EXPECT_TRUE(widget->PictureRect(1).right() < widget->PictureRect(2).left());  // side by side
  // The widget shows each picture pixel for pixel, and the board is drawn on both.
  const QImage shot = widget->grab().toImage();
  for (int i : {1, 2}) {
    const QImage& pic = widget->Picture(i).Image();
    const QRect r = widget->PictureRect(i);
    int differing = 0, drawn = 0;
    for (int y = 0; y < pic.height(); ++y)
      for (int x = 0; x < pic.width(); ++x) {
        differing += shot.pixelColor(r.left() + x, r.top() + y) != pic.pixelColor(x, y);
        drawn += pic.pixelColor(x, y) != QColor(Qt::white);
      }
    EXPECT_EQ(differing, 0) << i;
    EXPECT_GT(drawn, 20) << i;
  }
  // The single view has one picture; the other is neither shown nor hit.
  Thumb().SetView(qsb::qviThumbNailView::qvSingleView);
  widget->Refresh();
  EXPECT_TRUE(widget->PictureRect(2).isEmpty());
  EXPECT_EQ(widget->PictureAt(QPoint(widget->width() - 5, widget->height() / 2)), 1);
}

TEST_F(ThumbNailWidgetTest, ClicksReachTheControlWithThePictureIndexAndItsScale) {
  const QPoint top = At(1, 1, 1), bottom = At(2, 3, 1.5f);
  const float x1 = X(1, top), y1 = Y(1, top), x2 = X(2, bottom), y2 = Y(2, bottom);
  EXPECT_NEAR(x1, 1, 0.05);
  EXPECT_NEAR(y2, 1.5, 0.05);
  Press(*widget, top, Qt::LeftButton);
  Release(*widget, top, Qt::LeftButton);
  Press(*widget, bottom, Qt::LeftButton, Qt::ShiftModifier);
  Release(*widget, bottom, Qt::LeftButton, Qt::ShiftModifier);
  DoubleClick(*widget, top);
  EXPECT_EQ(log, (Log{Fmt("MouseDown", {1, 1, 0, x1, y1}), Fmt("MouseUp", {1, 1, 0, x1, y1}), "Product P",
                      "Board Panel", "Part U1", Fmt("MouseDown", {2, 1, 1, x2, y2}),
                      Fmt("MouseUp", {2, 1, 1, x2, y2}), "Product P", "Board Panel",
                      Fmt("MouseDown", {1, 1, 0, x1, y1}), Fmt("MouseUp", {1, 1, 0, x1, y1}), "Product P",
                      "Board Panel", "Part U1", Fmt("DoubleClick", {1, 1, 0, x1, y1}),
                      Fmt("MouseUp", {1, 1, 0, x1, y1}), "Product P", "Board Panel", "Part U1"}));
  // A release goes to the picture the press was on, in that picture's scale.
  log.clear();
  const QPoint off = At(1, 3.9f, 0.1f);
  Press(*widget, off, Qt::RightButton);
  Release(*widget, bottom, Qt::RightButton);
  EXPECT_EQ(log, (Log{Fmt("MouseDown", {1, 2, 0, X(1, off), Y(1, off)}),
                      Fmt("MouseUp", {1, 2, 0, X(1, bottom), Y(1, bottom)})}));
  // Presses beside the pictures reach nothing.
  log.clear();
  Press(*widget, QPoint(1, 1), Qt::LeftButton);
  Release(*widget, top, Qt::LeftButton);
  EXPECT_TRUE(log.empty());
}

TEST_F(ThumbNailWidgetTest, KeysToolTipsAndPointersComeFromTheControl) {
  EXPECT_TRUE(Key(*widget, Qt::Key_Home, Qt::ControlModifier));
  EXPECT_TRUE(Key(*widget, Qt::Key_Q));
  EXPECT_EQ(log, (Log{"KeyDown 36 2", "KeyDown 81 0"}));

  Thumb().SetMousePopUpShow(true);
  const QPoint u1 = At(1, 1, 1);
  Move(*widget, u1, Qt::NoButton);
  EXPECT_EQ(widget->ToolTipAt(u1), "U1");
  EXPECT_TRUE(widget->ToolTipAt(At(2, 1, 1)).isEmpty());  // each picture its own tip
  QHelpEvent help(QEvent::ToolTip, u1, widget->mapToGlobal(u1));
  QCoreApplication::sendEvent(widget.get(), &help);
  EXPECT_EQ(QToolTip::text(), "U1");
  // Away from the part the text goes.
  Move(*widget, At(1, 3, 1.5f), Qt::NoButton);
  EXPECT_TRUE(widget->ToolTipAt(u1).isEmpty());

  // Over the view-port outline the pointer is the size pointer; away from it the arrow.
  Thumb().DrawViewPortOutline(1, 1.5f, 1, -1, qsb::qviSides::qvTop);
  Move(*widget, At(1, 1.5f, 1), Qt::NoButton);
  EXPECT_EQ(Thumb().picThumb(1).MousePointer, 5);
  EXPECT_EQ(widget->cursor().shape(), Qt::SizeAllCursor);
  Move(*widget, At(1, 3.5f, 0.5f), Qt::NoButton);
  EXPECT_EQ(widget->cursor().shape(), Qt::ArrowCursor);
}

// An outline the host draws from its Paint handler during a Redraw waits; the widget's next
// repaint draws it after the picture.
TEST_F(ThumbNailWidgetTest, AnOutlineAskedForDuringARedrawIsDrawnAtTheNextRepaint) {
  Thumb().Events().Paint = [this](float, float, float, float, qsb::qviSides) {
    Thumb().DrawViewPortOutline(1, 2, 2, -1, qsb::qviSides::qvTop);
  };
  Thumb().Redraw();
  ASSERT_TRUE(Thumb().OutlinePending());
  EXPECT_FALSE(Thumb().OutlineDrawn());
  widget->grab();  // the widget paints itself
  EXPECT_FALSE(Thumb().OutlinePending());
  EXPECT_TRUE(Thumb().OutlineDrawn());
  // The shown picture carries the outline.
  const QImage shot = widget->grab().toImage();
  const QRect r = widget->PictureRect(1);
  EXPECT_EQ(shot.copy(r), widget->Picture(1).Image());
}

}  // namespace
}  // namespace qx
