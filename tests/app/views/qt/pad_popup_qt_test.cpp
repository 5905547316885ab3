// The pad pop-up on Qt, offscreen: with the probes placement panel shown and a current step, a
// right click on a pad of the main view and "Add Probe" > "To Pad" add one test point there,
// which the main view then draws.
#include <QApplication>
#include <QImage>

#include <filesystem>
#include <memory>

#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/probe_series.h"
#include "app/shell/qt/main_window.h"
#include "app/views/main_views.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/enums/test_points.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/ui/timer.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/app/views/qt/widget_events.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using PadPopupQtTest = ShellTest;

TEST_F(PadPopupQtTest, RightClickOnAPadAddsAProbeToIt) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  EventDevices devices;
  const std::filesystem::path path = dir / "video.cad";
  std::filesystem::copy_file(quorvex::test::SharedDataDir() + "/gencad/video.cad", path,
                             std::filesystem::copy_options::overwrite_existing);
  class MainWindow w;
  w.resize(1400, 900);
  w.show();
  ASSERT_TRUE(w.LoadQuorvexXMLFile(path.string()));
  QApplication::processEvents();
  qsb::Quorvex& view = w.Quorvex1().View();
  auto board = view.CurrentCircuitBoard();
  ASSERT_TRUE(board);
  auto my = gfGetMyCB(board.get());
  ASSERT_TRUE(my);
  ASSERT_TRUE(my->movCBTestPoints);
  view.FitObjectInView(board.get(), 80);
  w.Quorvex1().Refresh();
  std::shared_ptr<qsb::Layer> top = gfGetTopLayer(board.get());
  ASSERT_TRUE(top);
  // A pad without a test point.
  int32_t pad = 1;
  while (pad <= top->PadCount() && my->PadTPID(pad, 1) != 0) ++pad;
  ASSERT_LE(pad, top->PadCount());

  // The placement panel shows, with a step that takes any pad.
  Program().window.designViewMode = 1;
  auto series = gfAddProbeSeries(gActiveSeries());
  series->SetSide(1);
  series->SetTearUpAndMove(false);
  auto group = gfAddGroupToSeries(*series);
  group->SetPlaceOnNets(4);
  auto step = group->PlaceProbes().AddPlaceProbesStep(group);
  step->SetPlaceOnPads(true), step->SetPlaceOnVias(true), step->SetPlaceOnTHLegs(true);
  step->SetPlaceOnSMPins(true), step->SetPlaceOnTHPins(true), step->SetPadSizeMatch(0);
  step->SetReliefType(4), step->SetIgnoreDrill(true);
  gCurrentSeries() = series;
  gCurrentGroup() = group;
  gCurrentStep() = step;

  // Probes are drawn on the side in view.
  w.Views().SetTestPointsView(static_cast<int32_t>(qsb::qviTestPointsView::qvTPDrawAllOnSide));
  platform::Clock().Advance(200);
  view.Redraw();
  platform::QtRasterSurface& picture = w.Quorvex1().Picture();
  const QPoint at(static_cast<int>(view.PictureLeft() / 15 + picture.UserToPixelX(top->PadX(pad))),
                  static_cast<int>(view.PictureTop() / 15 + picture.UserToPixelY(top->PadY(pad))));
  const QImage before = w.Quorvex1().grab().toImage();
  const int32_t count = my->movCBTestPoints->TPCount();
  messages->QueuePopup({"Add Probe", "To Pad"});
  Press(w.Quorvex1(), at, Qt::RightButton);
  Release(w.Quorvex1(), at, Qt::RightButton);
  QApplication::processEvents();

  ASSERT_EQ(my->movCBTestPoints->TPCount(), count + 1);
  EXPECT_NEAR(my->movCBTestPoints->TPX(count + 1), top->PadX(pad), 0.05);
  EXPECT_NEAR(my->movCBTestPoints->TPY(count + 1), top->PadY(pad), 0.05);
  EXPECT_EQ(my->PadTPID(pad, 1), my->movCBTestPoints->TPID(count + 1));
  // The view drew it: the picture around the pad changed.
  platform::Clock().Advance(200);
  view.Redraw();
  const QImage after = w.Quorvex1().grab().toImage();
  int changed = 0;
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx) {
      const QPoint p(at.x() + dx, at.y() + dy);
      if (before.valid(p) && after.valid(p) && before.pixel(p) != after.pixel(p)) ++changed;
    }
  EXPECT_GT(changed, 0);
  gCurrentStep() = nullptr;
  gCurrentGroup() = nullptr;
  gCurrentSeries() = nullptr;
}

}  // namespace
}  // namespace qx::test
