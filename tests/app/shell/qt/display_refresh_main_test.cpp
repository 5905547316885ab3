// New display units chosen on the real main window's board view, offscreen, on a sample board:
// the probes panel's nudge box and caption and the shown tool windows' lengths and captions follow.
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <QLineEdit>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/probes/probe_library_state.h"
#include "app/probes/nets_group.h"
#include "app/probes/placement_selection.h"
#include "app/probes/probe_series.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_parameters.h"
#include "app/probes/probes_panel.h"
#include "app/analysis/dft_panel.h"
#include "app/analysis/qt/dft_panel_widget.h"
#include "app/analysis/qt/dft_settings_dialog.h"
#include "app/analysis/qt/keepout_grid_widget.h"
#include "app/probes/probe_keepout.h"
#include "app/base/session.h"
#include "platform/ui/list_view.h"
#include "app/base/program_state.h"
#include "app/model/dft_pads.h"
#include "app/base/code_names.h"
#include "app/fixture/drill_defs.h"
#include "app/fixture/qt/drill_def_window.h"
#include "app/fixture/qt/pressure_rods_window.h"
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
#include "tests/app/shell/qt/add_board_through_window.h"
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
    EXPECT_TRUE(AddGenCADBoard(*window, path));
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
  // A step unlike the default one: the box shows the program's one nudge step.
  const float inches = 0.025f;
  gsSetNudgeDistance(inches);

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

// The open tool editor shows its unit captions and its lengths in the new units.
TEST_F(DisplayRefreshMainTest, ToolEditorTakesTheNewUnits) {
  if (!LoadSample()) GTEST_SKIP() << "sample files not found";
  SetUnits(qsb::qviUnits::qvInches);
  DrillDef small;
  small.Description = "Small";
  small.Diameter = 0.1f;
  small.StepDepth = 0.02f;
  small.ID = 1;
  gDrillDefs().defs = {small, small};
  window->CommandHost().OpenForm(FormRequest{"frmDrillDef", FormPlacement::Own});
  DrillDefWindow* tools = ShownWindow<DrillDefWindow>();
  ASSERT_NE(tools, nullptr);
  QTableWidget& grid = tools->Grid();
  for (const UnitCase& step : kUnitSteps) {
    SCOPED_TRACE(step.label);
    SetUnits(step.units);
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text().toStdString(), std::string("Diameter (") + step.label + ")");
    EXPECT_EQ(grid.horizontalHeaderItem(7)->text().toStdString(), std::string("Step Depth (") + step.label + ")");
    EXPECT_NEAR(grid.item(0, 1)->text().toDouble(), 0.1 * step.perInch, 0.0001 * step.perInch + 0.0001);
  }
}

// The pressure rods window shows its definitions, spacings and unit captions in the new units.
TEST_F(DisplayRefreshMainTest, PressureRodsWindowTakesTheNewUnits) {
  if (!LoadSample()) GTEST_SKIP() << "sample files not found";
  InstallFormQueries();
  SetUnits(qsb::qviUnits::qvInches);
  window->CommandHost().OpenForm(FormRequest{"frmPressureRods", FormPlacement::Own});
  PressureRodsWindow* rods = ShownWindow<PressureRodsWindow>();
  ASSERT_NE(rods, nullptr);
  ASSERT_GT(rods->RodGrid()->rowCount(), 0);
  auto number = [](const QString& text) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return v;
  };
  const double tip = number(rods->RodGrid()->item(0, 0)->text());
  const double separation = number(rods->SpacingBox(0)->text());
  ASSERT_GT(tip, 0.0);
  ASSERT_GT(separation, 0.0);
  auto* frame = rods->findChild<QGroupBox*>("Frame6");
  ASSERT_NE(frame, nullptr);

  for (const UnitCase& step : kUnitSteps) {
    SCOPED_TRACE(step.label);
    SetUnits(step.units);
    EXPECT_NEAR(number(rods->RodGrid()->item(0, 0)->text()), tip * step.perInch, 0.0001 * step.perInch + 0.0001);
    EXPECT_NEAR(number(rods->SpacingBox(0)->text()), separation * step.perInch, 0.0001 * step.perInch + 0.0001);
    EXPECT_EQ(frame->title().toStdString(), std::string("Select Rod/Standoff (") + step.label + ")");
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

// The nudge box edits the one nudge step: what the user commits is the step the probe nudges take
// and what the refresh shows in the next units; the placement panel's step sizes follow too.
TEST_F(DisplayRefreshMainTest, TheNudgeStepAndTheStepSizesFollowTheUnits) {
  if (!LoadSample()) GTEST_SKIP() << "sample files not found";
  SetUnits(qsb::qviUnits::qvInches);
  ProbesPanelWidget* probes = window->Panes().ProbesPage();
  ASSERT_NE(probes, nullptr);
  ProbesPanel& panel = probes->Panel();
  panel.c.txtNudge.text = "0.02";
  panel.CommitNudge();
  EXPECT_FLOAT_EQ(ProbeLib().params.NudgeDistance, 0.02f);
  EXPECT_FLOAT_EQ(Program().window.nudgeStep, 0.02f);
  // A placement step of its own, current as the macro tree's click makes it.
  auto series = gfAddProbeSeries(gActiveSeries());
  auto group = gfAddGroupToSeries(*series);
  gCurrentStep() = group->PlaceProbes().AddPlaceProbesStep(group);
  ASSERT_NE(gCurrentStep(), nullptr);
  gCurrentStep()->SetPadWidth(0, 0.05f);
  SetUnits(qsb::qviUnits::qvMilliMeters);
  EXPECT_EQ(panel.c.txtNudge.text, "0.508");
  EXPECT_EQ(panel.c.txtWidth[0].text, "1.27");
  EXPECT_EQ(panel.c.framPadSize, "Pad Size (mm)");
  SetUnits(qsb::qviUnits::qvMilliInches);
  EXPECT_EQ(panel.c.txtNudge.text, "20");
  EXPECT_EQ(panel.c.txtWidth[0].text, "50");
  gCurrentStep() = nullptr;
}

// The DFT panel's ICT access pad rows and the package-height keepout control of the DFT settings
// window (loaded, not shown) take the new units.
TEST_F(DisplayRefreshMainTest, TheDftPanelAndTheKeepoutControlTakeTheNewUnits) {
  if (!LoadSample()) GTEST_SKIP() << "sample files not found";
  SetUnits(qsb::qviUnits::qvInches);
  DftPanelWidget* dft = window->Panes().DftPanel();
  ASSERT_NE(dft, nullptr);
  dft->Panel().psRunDFTAnalysis(CurrentSession().CurrentBoard(), true);
  ASSERT_NE(dft->Panel().Analysis(), nullptr);
  ASSERT_NE(gDFTPads(), nullptr);
  platform::ListView& pads = dft->Panel().List(2);
  dft->Panel().psRefreshICTAccessPadsList();
  const std::string key = gfGetPadTypeKey(1);
  ASSERT_NE(pads.Find(key), nullptr);
  const std::string inches = pads.Find(key)->text;
  window->MainBars().ButtonAction(0, "ICTAccess")->trigger();
  auto* dftSettings = window->findChild<DftSettingsDialog*>("frmDFTSettings");
  ASSERT_NE(dftSettings, nullptr);
  dftSettings->hide();
  ASSERT_NE(dftSettings->KeepoutGrid()->Table(), nullptr);

  SetUnits(qsb::qviUnits::qvMilliMeters);
  EXPECT_EQ(pads.Find(key)->text, gDFTPads()->PadDesc(1));
  EXPECT_NE(pads.Find(key)->text, inches);
  EXPECT_EQ(dftSettings->KeepoutGrid()->Table()->units, static_cast<int32_t>(qsb::qviUnits::qvMilliMeters));
}

}  // namespace
}  // namespace qx::test
