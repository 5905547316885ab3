// The display options window offscreen: tabs show their frames, swatch clicks take scripted
// colours per side, the plate swatch 5, and the zoom factor item.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

#include "app/fixture/fixture_hardware.h"
#include "app/shell/qt/options_window.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/shell/project_fixture.h"

namespace qx::test {
namespace {

class OptionsWindowTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2",
                              (dir / "install").string());
    std::filesystem::create_directories(dir / "install");
  }
};

TEST_F(OptionsWindowTest, PadsTabAndSwatchPicks) {
  OptionsWindow w;
  w.show();
  EXPECT_EQ(w.windowTitle(), "Screen Colors");
  w.SetTab("Pads");
  for (int f = 0; f < 15; ++f) EXPECT_EQ(w.Frame(f)->isVisible(), f == 12 || f == 13) << f;
  w.SetTab("Layers");
  EXPECT_TRUE(w.Frame(0)->isVisible());
  EXPECT_TRUE(w.Frame(2)->isVisible());

  frmOptions& o = gfrmOptions();
  const int32_t powerTop = o.layerColors[2].top;
  w.SideOption(1)->click();
  messages->QueueColor(0x123456);
  w.Swatch(SwatchKind::Layer, 2)->click();
  EXPECT_EQ(o.layerColors[2], (LayerColorEntry{powerTop, 0x123456}));
  EXPECT_EQ(w.Swatch(SwatchKind::Layer, 2)->palette().color(QPalette::Button), QColor(0x56, 0x34, 0x12));
  w.SideOption(0)->click();
  messages->QueueColor(0x000011);
  w.Swatch(SwatchKind::Layer, 2)->click();
  EXPECT_EQ(o.layerColors[2], (LayerColorEntry{0x11, 0x123456}));

  gFixtureColors().gPlateColors.fill(0);
  messages->QueueColor(77);
  w.Swatch(SwatchKind::Plate, 5)->click();
  for (size_t n = 6; n <= 10; ++n) EXPECT_EQ(gFixtureColors().gPlateColors[n], 77);

  w.ArrowTypeList(1)->setCurrentIndex(3);
  w.ArrowTypeList(1)->activated(3);
  EXPECT_EQ(o.pointers.Arrow2Type, 6);
  w.BackOption(1)->click();
  EXPECT_EQ(o.BackColor, 0);
}

TEST_F(OptionsWindowTest, TheZoomFactorItem) {
  OptionsWindow w;
  MainView().SetZoomScale(10);
  w.SettingsMenu()->aboutToShow();
  EXPECT_TRUE(w.ZoomAction()->text().startsWith("ViewPort Zoom Factor: "));
  messages->QueueText("51");
  messages->QueueAnswer(platform::MsgBoxResult::OK);
  w.ZoomAction()->trigger();
  EXPECT_EQ(messages->Last().text, "Enter a value from 1 to 50!");
  EXPECT_FLOAT_EQ(MainView().ZoomScale(), 10);
  messages->QueueText("25%");
  w.ZoomAction()->trigger();
  EXPECT_FLOAT_EQ(MainView().ZoomScale(), 25);
}

}  // namespace
}  // namespace qx::test
