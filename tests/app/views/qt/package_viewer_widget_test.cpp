// The package viewer widget on Qt's offscreen platform: it shows the package the control drew,
// hands the control the picture's pointer events in model units and the keys in its key codes,
// and follows the control's scroll bars and units box.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QScrollBar>

#include "app/views/qt/host_input.h"
#include "app/views/qt/package_viewer_widget.h"
#include "boardlib/core/library_state.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/views/package_viewer.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"
#include "tests/app/app_fixture.h"
#include "tests/app/views/qt/widget_events.h"

namespace qx {
namespace {

using namespace test;  // the event senders

TEST(PackageViewerWidgetTest, ShowsThePackageAndForwardsPointerKeysAndUnits) {
  TestApp();
  qsb::ResetLibraryState();
  platform::ResetServices();
  EventDevices devices;
  PackageViewerWidget widget;
  widget.resize(400, 300);
  widget.show();  // the widget takes its size and lays the control out
  auto package = std::make_shared<qsb::GCPackage>();
  auto& table = package->pfShapeTables().Primitives1;
  table.push_back(qsb::Primitive1Entry{6, 0.2f, 0.5f, 0, ""});
  const int32_t code = static_cast<int32_t>(table.size()) - 1 + 8192;
  for (float x : {-0.5f, 0.5f}) {
    qsb::GCPackagePin pin;
    pin.Name = x < 0 ? "1" : "2";
    pin.X = x;
    pin.TopCode = code;
    package->psAppendPin(pin);
  }
  qsb::PackageViewer& viewer = widget.Control();
  viewer.SetPackage(package);
  std::vector<std::string> log;
  float downX = 0, downY = 0;
  viewer.Events().MouseDown = [&](int32_t& b, int32_t& s, float x, float y) {
    log.push_back(Fmt("Down", {double(b), double(s)}));
    downX = x, downY = y;
  };
  viewer.Events().MouseUp = [&](int32_t& b, int32_t&, float x, float y) {
    log.push_back(Fmt("Up", {double(b), x, y}));
  };
  viewer.Events().KeyDown = [&](int32_t& k, int32_t& s) {
    log.push_back(Fmt("Key", {double(k), double(s)}));
  };
  viewer.Events().ChangedDisplayUnits = [&](qsb::qviUnits u) { log.push_back(Fmt("Units", {double(u)})); };
  widget.Refresh();

  // The pad at (0.5, 0) is drawn where the picture's scale puts it.
  platform::QtRasterSurface& picture = widget.Picture();
  const QRect r = widget.PictureRect();
  const QPoint pad(r.left() + int(picture.UserToPixelX(0.5)), r.top() + int(picture.UserToPixelY(0)));
  const QImage shot = widget.grab().toImage();
  EXPECT_NE(shot.pixelColor(pad), QColor(255, 255, 255));
  EXPECT_EQ(shot.pixelColor(r.left() + int(picture.UserToPixelX(0)), pad.y()), QColor(255, 255, 255));

  Press(widget, pad, Qt::LeftButton, Qt::ShiftModifier);
  Release(widget, pad, Qt::LeftButton);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "Down 1 1");
  const double pixel = std::fabs(picture.ScaleWidth()) / picture.PixelWidth();
  EXPECT_NEAR(downX, 0.5, pixel);
  EXPECT_NEAR(downY, 0, pixel);
  EXPECT_TRUE(Key(widget, Qt::Key_PageUp));
  EXPECT_EQ(log.back(), "Key 33 0");

  // The bars follow the control: at zoom 2 a step is 250.
  viewer.SetViewPortZoom(2);
  widget.Refresh();
  auto bars = widget.findChildren<QScrollBar*>();
  ASSERT_EQ(bars.size(), 2);
  for (QScrollBar* b : bars) EXPECT_EQ(b->singleStep(), 250);

  viewer.SetStatusBarVisible(true);
  widget.Refresh();
  const QRect units = LabelRect(viewer.lblUnits);
  DoubleClick(widget, units.center());
  EXPECT_EQ(log.back(), "Units 1");
  EXPECT_EQ(viewer.lblUnits.Caption, "cm ");
}

}  // namespace
}  // namespace qx
