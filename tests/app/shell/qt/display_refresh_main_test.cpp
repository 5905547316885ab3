// New display units chosen on the real main window's board view, offscreen, on a sample board:
// the probes panel's nudge box and caption and the shown tool windows' lengths and captions follow.
#include <QLabel>
#include <QLineEdit>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/probes/probe_library_state.h"
#include "app/probes/probe_parameters.h"
#include "app/probes/qt/bead_windows.h"
#include "app/probes/qt/probes_panel_widget.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/main_window.h"
#include "app/shell/tool_windows.h"
#include "app/views/main_views.h"
#include "app/views/tool_window_followers.h"
#include "app/views/qt/form_queries_qt.h"
#include "app/views/qt/markers_window.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

struct UnitCase {
  qsb::qviUnits units;
  const char* label;
  double perInch;
};

// Changed one after the other: each differs from the one before, so each raises the change.
const std::vector<UnitCase> kUnitSteps = {{qsb::qviUnits::qvMilliMeters, "mm", 25.4},
                                          {qsb::qviUnits::qvMilliInches, "mils", 1000.0},
                                          {qsb::qviUnits::qvInches, "In", 1.0}};

class DisplayRefreshMainTest : public ShownMainWindowTest {
 protected:
  bool LoadSample() {
    const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
    if (!std::filesystem::exists(path)) return false;
    EXPECT_TRUE(window->LoadQuorvexXMLFile(path.string()));
    return true;
  }
  void SetUnits(qsb::qviUnits units) { window->Views().Quorvex1().SetUnits(units); }
};

TEST_F(DisplayRefreshMainTest, ProbesPanelNudgeBoxShowsItsDistanceInTheNewUnits) {
  if (!LoadSample()) GTEST_SKIP() << "sample files not found";
  ProbesPanelWidget* probes = window->Panes().ProbesPage();
  ASSERT_NE(probes, nullptr);
  auto* box = qobject_cast<QLineEdit*>(probes->Control("txtNudge"));
  auto* caption = probes->findChild<QLabel*>("lblNudge");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(caption, nullptr);
  // A distance unlike the window's default step: the box must show the panel's own distance.
  const float inches = 0.025f;
  ProbeLib().params.NudgeDistance = inches;

  for (const UnitCase& step : kUnitSteps) {
    SCOPED_TRACE(step.label);
    SetUnits(step.units);
    EXPECT_EQ(caption->text().toStdString(), std::string("Nudge (") + step.label + ")");
    bool number = false;
    const double shown = box->text().toDouble(&number);
    ASSERT_TRUE(number) << box->text().toStdString();
    EXPECT_NEAR(shown, inches * step.perInch, 0.0006 * step.perInch);
  }
  // Showing it in other units leaves the distance as it was.
  EXPECT_FLOAT_EQ(ProbeLib().params.NudgeDistance, inches);
}

// The markers window refreshes through its follower, the bead defaults window by its own refresh.
TEST_F(DisplayRefreshMainTest, ShownToolWindowsTakeTheNewUnits) {
  if (!LoadSample()) GTEST_SKIP() << "sample files not found";
  InstallFormQueries();  // the refresh asks which windows show
  SetUnits(qsb::qviUnits::qvInches);
  window->CommandHost().OpenForm(FormRequest{"frmMarkers", FormPlacement::Own});
  window->CommandHost().OpenForm(FormRequest{"frmBeadDefaults", FormPlacement::Own});
  MarkersWindow* markers = ShownWindow<MarkersWindow>();
  BeadDefaultsWindow* defaults = ShownWindow<BeadDefaultsWindow>();
  ASSERT_NE(markers, nullptr);
  ASSERT_NE(defaults, nullptr);
  auto shows = [markers](const std::string& text) {
    for (QLabel* label : markers->findChildren<QLabel*>())
      if (label->text().toStdString() == text) return true;
    return false;
  };
  // The paste mask thickness box, in inches as opened.
  const double thickness = defaults->Box(3).text().toDouble();
  ASSERT_GT(thickness, 0.0);

  for (const UnitCase& step : kUnitSteps) {
    SCOPED_TRACE(step.label);
    SetUnits(step.units);
    const std::string unit = std::string(" (") + step.label + ")";
    EXPECT_TRUE(shows("Nudge Value" + unit));
    EXPECT_TRUE(shows("X" + unit));
    EXPECT_TRUE(shows("Y" + unit));
    EXPECT_NEAR(defaults->Box(3).text().toDouble(), thickness * step.perInch, 0.0001 * step.perInch + 0.0001);
  }
}

// A change of units refreshes each shown window once: the board data editor (a follower) is
// reached by the display refresh alone.
TEST_F(DisplayRefreshMainTest, EachChangeOfUnitsRefreshesAShownWindowOnce) {
  struct CountingEditor : ToolWindowFollower {
    int refreshes = 0;
    void RefreshDisplay() override { ++refreshes; }
  };
  auto editor = std::make_shared<CountingEditor>();
  ToolWindowFollowers& followers = window->Views().Followers();
  followers.Register("frmCBEdit", editor);
  followers.isFormVisible = [](const std::string& name) { return name == "frmCBEdit"; };
  SetUnits(qsb::qviUnits::qvInches);
  for (const UnitCase& step : kUnitSteps) {
    SCOPED_TRACE(step.label);
    editor->refreshes = 0;
    SetUnits(step.units);
    EXPECT_EQ(editor->refreshes, 1);
  }
  editor->refreshes = 0;
  SetUnits(qsb::qviUnits::qvInches);  // the units it has: no change, no refresh
  EXPECT_EQ(editor->refreshes, 0);
}

}  // namespace
}  // namespace qx::test
