// The placement and definition pop-ups from the main view on Qt, offscreen: with the probes
// placement panel shown and a current step, a right click on a pad and "Add Probe" > "To Pad" add
// one test point there, which the view then draws; outside that panel a right click on a pad
// sets its net's class and one on a part opens the part definition pop-up; "Probe View Options"
// of the toolbar's "Show Probes" pops up the probe view menu.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QImage>

#include <cmath>
#include <filesystem>
#include <memory>

#include "app/base/fixture_lookups.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/probe_series.h"
#include "app/base/program_settings.h"
#include "app/base/session.h"
#include "app/model/qt/net_identifier_forms.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/views/main_views.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/enums/test_points.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/ui/timer.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/app/views/qt/widget_events.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using PadPopupQtTest = ShellTest;

TEST_F(PadPopupQtTest, RightClickOnAPadAddsAProbeToIt) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  EventDevices devices;
  const std::filesystem::path path = quorvex::test::CopySharedSample(dir, "gencad/video.cad");
  class MainWindow w;
  w.resize(1400, 900);
  w.show();
  ASSERT_TRUE(AddGenCADBoard(w, path));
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

TEST_F(PadPopupQtTest, OutsideThePlacementPanelTheNetAndPartPopupsShow) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  EventDevices devices;
  const std::filesystem::path path = quorvex::test::CopySharedSample(dir, "gencad/video.cad");
  class MainWindow w;
  w.resize(1400, 900);
  w.show();
  ASSERT_TRUE(AddGenCADBoard(w, path));
  QApplication::processEvents();
  qsb::Quorvex& view = w.Quorvex1().View();
  auto board = view.CurrentCircuitBoard();
  ASSERT_TRUE(board);
  view.FitObjectInView(board.get(), 80);
  w.Quorvex1().Refresh();
  Program().window.designViewMode = 0;
  std::shared_ptr<qsb::Layer> top = gfGetTopLayer(board.get());
  ASSERT_TRUE(top);
  platform::QtRasterSurface& picture = w.Quorvex1().Picture();
  auto pixel = [&](float x, float y) {
    return QPoint(static_cast<int>(view.PictureLeft() / 15 + picture.UserToPixelX(x)),
                  static_cast<int>(view.PictureTop() / 15 + picture.UserToPixelY(y)));
  };
  // A pad of a net: "Set Net Class" > "Ground" of the net definition pop-up.
  int32_t pad = 1;
  while (pad <= top->PadCount() && (top->PadNetID(pad) < 1 || top->PadNetID(pad) > 8388606)) ++pad;
  ASSERT_LE(pad, top->PadCount());
  auto net = board->Nets()->LookUpID(top->PadNetID(pad));
  ASSERT_TRUE(net);
  const QPoint padAt = pixel(top->PadX(pad), top->PadY(pad));
  ASSERT_EQ(top->FindPad(top->PadX(pad), top->PadY(pad)), pad);
  messages->QueuePopup({"Set Net Class", "Ground"});
  Press(w.Quorvex1(), padAt, Qt::RightButton);
  Release(w.Quorvex1(), padAt, Qt::RightButton);
  QApplication::processEvents();
  EXPECT_EQ(net->Class(), qsb::qviGCNetClass::qvNCGround);
  // "Show Net Class Identifier" opens the net class identifier window, owned by the main window.
  messages->QueuePopup({"Set Net Class", "Show Net Class Identifier"});
  Press(w.Quorvex1(), padAt, Qt::RightButton);
  Release(w.Quorvex1(), padAt, Qt::RightButton);
  QApplication::processEvents();
  bool identifierShown = false;
  for (QWidget* child : w.findChildren<QWidget*>())
    if (dynamic_cast<NetClassForm*>(child) && child->isVisible()) identifierShown = true;
  EXPECT_TRUE(identifierShown);

  // A part's centre where no pad lies: the part definition pop-up. The part is found again at
  // the point the widget reads back from the pixel pressed (whole pixels from the picture's edge).
  auto pressedX = [&](const QPoint& at) {
    return static_cast<float>(picture.PixelToUserX(at.x() - std::lround(view.PictureLeft() / 15)));
  };
  auto pressedY = [&](const QPoint& at) {
    return static_cast<float>(picture.PixelToUserY(at.y() - std::lround(view.PictureTop() / 15)));
  };
  std::shared_ptr<qsb::Part> part;
  for (const auto& p : *board->Parts())
    if (p && p->Side() == qsb::qviSides::qvTop && top->FindPad(p->XCenter(), p->YCenter()) == 0 &&
        board->Parts()->Find(p->XCenter(), p->YCenter(), qsb::qviSides::qvTop) == p &&
        board->Parts()->Find(pressedX(pixel(p->XCenter(), p->YCenter())), pressedY(pixel(p->XCenter(), p->YCenter())),
                             qsb::qviSides::qvTop) == p &&
        top->FindPad(pressedX(pixel(p->XCenter(), p->YCenter())), pressedY(pixel(p->XCenter(), p->YCenter()))) == 0) {
      part = p;
      break;
    }
  ASSERT_TRUE(part);
  messages->ClearShown();
  const QPoint partAt = pixel(part->XCenter(), part->YCenter());
  Press(w.Quorvex1(), partAt, Qt::RightButton);
  Release(w.Quorvex1(), partAt, Qt::RightButton);
  QApplication::processEvents();
  bool shown = false;
  for (const auto& prompt : messages->Shown()) shown = shown || prompt.title == "PartDefMenu";
  EXPECT_TRUE(shown);
  // Its "Find Part" opens the search window over the board's parts.
  messages->QueuePopup({"Find Part"});
  Press(w.Quorvex1(), partAt, Qt::RightButton);
  Release(w.Quorvex1(), partAt, Qt::RightButton);
  QApplication::processEvents();
  auto* search = w.findChild<QWidget*>("frmSearch");
  ASSERT_NE(search, nullptr);
  EXPECT_TRUE(search->isVisible());
  EXPECT_EQ(search->windowTitle().toStdString(), "Search For Part");
}

TEST_F(PadPopupQtTest, ProbeViewOptionsFromTheToolbarListsByName) {
  Session& session = CurrentSession();
  auto product = session.System().Products().Add("P", "P|");
  for (const char* name : {"A", "B"}) ASSERT_TRUE(gfGetOrAddFixture(product->CircuitBoards().Add(name).get(), "MFK|"));
  session.SetCurrentBoard(product->CircuitBoards().Item(1));
  MainForm w;
  QAction* button = w.MainBars().ButtonAction(kMainToolbar, "ShowProbes");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->menu(), nullptr);
  QAction* options = nullptr;
  for (QAction* a : button->menu()->actions())
    if (a->text() == "Probe View Options") options = a;
  ASSERT_NE(options, nullptr);
  ASSERT_TRUE(options->isEnabled());
  messages->QueuePopup({"List By Name"});
  options->trigger();
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().title, "ProbesViewMenu");
  EXPECT_EQ(GetTarnwickSetting("ProbeListView", ""), "1");
  for (const auto& b : product->CircuitBoards())
    EXPECT_EQ(gfGetFixture(b.get(), "MFK|")->TestPointsListMode(), qsb::qviListTestPoints::qvLTPByName);
  // "Show Probes Both Sides" draws every board's main set on both sides, and back.
  QAction* both = w.MainBars().ButtonAction(kMainToolbar, "ProbesBothSides");
  ASSERT_NE(both, nullptr);
  ASSERT_TRUE(both->isEnabled());
  both->trigger();
  for (const auto& b : product->CircuitBoards())
    EXPECT_EQ(gfGetFixture(b.get(), "MFK|")->View(), qsb::qviTestPointsView::qvTPDrawAllBothSides);
  both->trigger();
  for (const auto& b : product->CircuitBoards())
    EXPECT_EQ(gfGetFixture(b.get(), "MFK|")->View(), qsb::qviTestPointsView::qvTPDrawAllOnSide);
}

}  // namespace
}  // namespace qx::test
