// The board view widget on Qt's offscreen platform: it shows the control's retained picture.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QFont>
#include <QImage>

#include "app/views/qt/host_input.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/core/library_state.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"
#include "platform/ui/settings.h"
#include "platform/ui/timer.h"
#include "tests/app/app_fixture.h"
#include "tests/common/temp_folder.h"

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

// A view placed on a window reads the user's compiler pad-access setting when it is made (all
// bits when there is none), and the board's compile then marks surface and through-hole pin pads
// unreliable by it.
TEST(QuorvexWidgetTest, AViewOnAWindowReadsThePadAccessSettingTheCompileUses) {
  using qsb::qviAccessType;
  using qsb::qviCompilerPadAccessDefaults;
  using qsb::qviSides;
  App();
  struct Case {
    const char* stored;  // nullptr: no setting yet
    qviAccessType smPin, thPin;
  } cases[] = {{nullptr, qviAccessType::qvATUnreliable, qviAccessType::qvATUnreliable},
               {"2", qviAccessType::qvATUnreliable, qviAccessType::qvATAccessible}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "no setting");
    qsb::ResetLibraryState();
    platform::ResetServices();
    quorvex::test::TempFolder scratch("qx_widget_pad_access");
    auto settings = std::make_shared<platform::FileSettingsStore>((scratch.Path() / "settings").string());
    if (c.stored) settings->SaveSetting("QuorvexSB", "CompilerSettings", "SetPadAccess", c.stored);
    platform::Services().settings = settings;

    QuorvexWidget widget;
    qsb::Quorvex& view = widget.View();
    EXPECT_TRUE(view.CompilerSetPadAccess(qviCompilerPadAccessDefaults::qvCPASetSMPins));
    EXPECT_EQ(view.CompilerSetPadAccess(qviCompilerPadAccessDefaults::qvCPASetTHPins),
              c.thPin == qviAccessType::qvATUnreliable);

    qsb::CircuitBoard board;
    auto top = board.Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    for (const char* name : {"U1", "J1"}) {
      auto part = board.Parts()->Add(name, qviSides::qvTop);
      const float x = name[0] == 'U' ? 1 : 3;
      for (float dx : {0.0f, 0.5f})
        part->PinAdd1(dx == 0 ? "1" : "2", x + dx, 1, qviSides::qvTop, 0, qviAccessType::qvATAccessible,
                      qsb::qviPinConnect::qviPMNone);
    }
    auto drill = board.DrillCollection()->Add("", "");
    drill->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
    drill->psSetDrillSpan(1);
    for (float x : {3.0f, 3.5f}) drill->DrillAdd(x, 1, 0.04f, true);
    const int32_t shape = board.pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTRectangle, 0.05f, 0.05f, 0, 0);
    for (float x : {1.0f, 1.5f, 3.0f, 3.5f}) top->pfAddPad(x, 1, shape, 0, 0, 0, 0, "", "", 0, 0);
    ASSERT_EQ(top->PadType(1), "SM Pin: U1-1");
    ASSERT_EQ(top->PadType(3), "TH Pin: J1-1");
    EXPECT_EQ(top->PadAccess(1), c.smPin);
    EXPECT_EQ(top->PadAccess(3), c.thPin);
  }
  platform::ResetServices();
}

// The paper-size label under a previewed page is drawn in its own face and size.
TEST(QuorvexWidgetTest, ThePaperSizeLabelHasItsOwnFont) {
  App();
  qsb::ResetLibraryState();
  QuorvexWidget widget;
  const QFont font = HostLabelFont(widget.font(), widget.View().lblPrintPreview);
  EXPECT_EQ(font.family(), "MS Sans Serif");
  EXPECT_FLOAT_EQ(static_cast<float>(font.pointSizeF()), 9.6f);
  // The status labels keep the widget's face.
  EXPECT_EQ(HostLabelFont(widget.font(), widget.View().lblXY).family(), widget.font().family());
}

}  // namespace
}  // namespace qx
