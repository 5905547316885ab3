// The board view widget on Qt's offscreen platform: it shows the control's retained picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "app/views/qt/quorvex_widget.h"
#include "boardlib/core/library_state.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"
#include "platform/ui/timer.h"
#include "tests/app/app_fixture.h"

namespace qx {
namespace {

QApplication& App() { return test::TestApp(); }

TEST(QuorvexWidgetTest, ShowsThePaintedPictureAtThePictureBox) {
  App();
  qsb::ResetLibraryState();
  platform::ResetServices();
  QuorvexWidget widget;
  widget.resize(600, 450);
  widget.show();
  platform::Clock().Advance(200);  // the resize timer repaints the view
  qsb::Quorvex& view = widget.View();
  view.SetCenterMark(true);
  view.Redraw();
  // The centre mark crosses the middle of the picture in red on white.
  const QImage shot = widget.grab().toImage();
  const int cx = static_cast<int>((view.PictureLeft() / QuorvexWidget::kTwipsPerPixel) +
                                  widget.Picture().PixelWidth() / 2.0);
  const int cy = static_cast<int>((view.PictureTop() / QuorvexWidget::kTwipsPerPixel) +
                                  widget.Picture().PixelHeight() / 2.0);
  int red = 0;
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy)
      if (shot.pixelColor(cx + dx, cy + dy) == QColor(255, 0, 0)) ++red;
  EXPECT_GT(red, 0);
  EXPECT_EQ(shot.pixelColor(cx + 40, cy + 30), QColor(255, 255, 255));  // background elsewhere
  EXPECT_TRUE(view.lblLayers[0].Visible);                               // the sample layer column
}

}  // namespace
}  // namespace qx
