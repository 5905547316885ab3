// The mouse snap window's logic over the main window's snap state: defaults, the switch, Reset,
// the status names, and masks saved only when above 0.
#include <gtest/gtest.h>

#include "app/base/program_settings.h"
#include "app/views/mouse_snap_form.h"
#include "app/views/view_helper_state.h"
#include "platform/ui/settings.h"
#include "tests/app/views/main_views_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

// Settings in a folder of the test's own, so saved masks do not reach other tests.
class MouseSnapFormTest : public MainViewsTest {
 protected:
  void SetUp() override {
    MainViewsTest::SetUp();
    ASSERT_FALSE(folder.Path().empty());
    platform::Services().settings =
        std::make_shared<platform::FileSettingsStore>((folder.Path() / "config").string());
  }
  quorvex::test::TempFolder folder{"quorvex_snap"};
};

TEST_F(MouseSnapFormTest, DefaultMasksTheSwitchAndReset) {
  views->gsLoadSnapSettings();  // nothing stored: 445 and 565, snapping on
  frmMouseSnap form(*views);
  EXPECT_EQ(form.GetMDSnapValue(), 445);
  EXPECT_EQ(form.GetMUSnapValue(), 565);
  // Pad, Drill, Probe, Grid, Drawing, Part Center, Arc Center; Pad, Drill, Grid, Drawing, Arc.
  EXPECT_EQ(form.md, (std::array<bool, 9>{true, false, true, true, true, true, false, true, true}));
  EXPECT_EQ(form.mu, (std::array<bool, 7>{true, false, true, false, true, true, true}));

  form.SnapEnabledClick(false);
  EXPECT_EQ(views->gMouseDownSnap, 0);
  EXPECT_EQ(views->gMouseUpSnap, 0);
  EXPECT_EQ(views->Quorvex1().MouseClickSnap(), 0);
  EXPECT_EQ(ViewHelpers().snap.gMDSnapInUse, 0);
  EXPECT_TRUE(form.md[0]);  // the boxes keep their marks
  EXPECT_EQ(form.GetMDSnapValue(), 0);

  // A box clicked while snapping is off changes that stage's mask, not the one in force.
  form.MDSnapClick(1, true);
  EXPECT_EQ(views->gMouseDownSnapSetting, 447);
  EXPECT_EQ(views->gMouseDownSnap, 0);
  EXPECT_EQ(GetTarnwickSetting("MDSnap", ""), "447");

  form.SnapEnabledClick(true);
  EXPECT_EQ(views->gMouseDownSnap, 447);
  EXPECT_EQ(views->gMouseUpSnap, 565);
  EXPECT_EQ(views->Quorvex1().MouseClickSnap(), 447);

  form.SnapEnabledClick(false);
  form.Reset();
  EXPECT_TRUE(form.enabled);
  EXPECT_TRUE(views->gSnapOn);
  EXPECT_EQ(views->gMouseDownSnap, 445);
  EXPECT_EQ(views->gMouseUpSnap, 565);
  EXPECT_FALSE(form.md[1]);
  EXPECT_EQ(GetTarnwickSetting("MDSnap", ""), "447");  // Reset saves nothing
}

TEST_F(MouseSnapFormTest, EmptyMasksAreNotSavedAndTheStatusNamesTheTarget) {
  views->gsLoadSnapSettings();
  frmMouseSnap form(*views);
  for (int i = 0; i < 7; ++i)
    if (form.mu[i]) form.MUSnapClick(i, false);
  EXPECT_EQ(views->gMouseUpSnapSetting, 0);
  EXPECT_EQ(views->gMouseUpSnap, 0);
  // The last non-empty mask stays stored: 565 less the arc box, then less each other box in turn.
  EXPECT_EQ(GetTarnwickSetting("MUSnap", ""), "512");
  form.MUSnapClick(6, true);
  EXPECT_EQ(views->gMouseUpSnap, 512);

  struct Case {
    int32_t snapped;
    const char* name;
  };
  const Case cases[] = {{1, "Pad"}, {0, "None"}, {32, "DrawingObject"}, {512, "Arc"}, {3, ""}, {1024, ""}};
  for (const Case& c : cases) {
    form.MouseDownDisplay(c.snapped, 1.5f, 2);
    EXPECT_EQ(form.snapTo[0], c.name);
  }
  Program().tables.gDisplayUnits = 3;
  form.MouseUpDisplay(2, 1, 0.5f);
  EXPECT_EQ(form.locX[1] + " " + form.locY[1] + " " + form.snapTo[1], "25.4 12.7 Trace");
  EXPECT_EQ(form.locX[0], "1.5");
}

}  // namespace
}  // namespace qx::test
