// The package viewer: fitting, zoom and keys, scroll steps and key pans, mouse pans, the snap
// order, the vertex drag, markers, units, pointer, arrows and the layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/views/package_viewer.h"
#include "platform/core/error.h"
#include "platform/ui/desktop.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawKind;
using platform::RecordingSurface;

class PackageViewerTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    platform::SetDesktop(nullptr);
    viewer = std::make_unique<PackageViewer>();
    // A picture of 4000 x 2000 twips (status bar hidden).
    viewer->Resize(4000 + 255 + 40, 2000 + 10 + 255 + 20);
    package = std::make_shared<GCPackage>();
    // Two pads of 0.1 x 1 at X -0.95 and 0.95: the package is 2 wide and 1 high about (0, 0).
    auto& table = package->pfShapeTables().Primitives1;
    table.push_back(Primitive1Entry{6, 0.1f, 1.0f, 0, ""});
    const int32_t code = static_cast<int32_t>(table.size()) - 1 + 8192;
    for (float x : {-0.95f, 0.95f}) {
      GCPackagePin pin;
      pin.Name = x < 0 ? "1" : "2";
      pin.X = x;
      pin.TopCode = code;
      package->psAppendPin(pin);
    }
    auto& e = viewer->Events();
    e.MouseDown = [this](int32_t& b, int32_t&, float x, float y) { Log("MouseDown", b, x, y); };
    e.MouseUp = [this](int32_t& b, int32_t&, float x, float y) { Log("MouseUp", b, x, y); };
    e.MouseDownSnap = [this](int32_t& b, int32_t&, qviSnapTo s, float x, float y) {
      Log("MouseDownSnap " + std::to_string(static_cast<int>(s)), b, x, y);
    };
    e.MouseUpSnap = [this](int32_t& b, int32_t&, qviSnapTo s, float x, float y) {
      Log("MouseUpSnap " + std::to_string(static_cast<int>(s)), b, x, y);
    };
    e.StartVertexDrag = [this](int32_t v) { log.push_back("StartVertexDrag " + std::to_string(v)); };
    e.ChangedDisplayUnits = [this](qviUnits u) {
      log.push_back("Units " + std::to_string(static_cast<int>(u)));
    };
  }
  void Log(const std::string& name, int32_t button, float x, float y) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %d %g,%g", name.c_str(), button, x, y);
    log.push_back(buf);
  }
  platform::DrawingSurface& Pic() { return viewer->Picture(); }
  std::vector<double> Scale() {
    return {Pic().ScaleLeft(), Pic().ScaleTop(), Pic().ScaleWidth(), Pic().ScaleHeight()};
  }

  std::unique_ptr<PackageViewer> viewer;
  std::shared_ptr<GCPackage> package;
  std::vector<std::string> log;
};

TEST_F(PackageViewerTest, APackageIsFittedAndCentredAtZoomOne) {
  viewer->SetPackage(package);
  EXPECT_FLOAT_EQ(viewer->BaseScaleWidth(), 4.4f);
  const auto s = Scale();
  EXPECT_NEAR(s[2], 4.4, 1e-5);
  EXPECT_NEAR(s[3], -2.2, 1e-5);  // Y grows upward
  EXPECT_NEAR(s[0], -2.2, 1e-5);
  EXPECT_NEAR(s[1], 1.1, 1e-5);
  EXPECT_EQ(viewer->HScroll1.Value(), 5000);
  EXPECT_EQ(viewer->VScroll1.Value(), 5000);
  EXPECT_EQ(viewer->VScroll1.Min(), 10000);  // 10000 at the top
  // No package: the picture keeps its image and the zoom is 0.
  const size_t calls = static_cast<RecordingSurface&>(Pic()).Calls().size();
  viewer->SetPackage(nullptr);
  EXPECT_EQ(viewer->ViewPortZoom(), 0);
  EXPECT_EQ(static_cast<RecordingSurface&>(Pic()).Calls().size(), calls);
}

TEST_F(PackageViewerTest, ZoomLimitsAndKeys) {
  viewer->SetPackage(package);
  const struct {
    float set;
    float expected;
  } zooms[] = {{2, 2}, {0.09f, 2}, {101, 2}, {0.1f, 0.1f}, {100, 100}};
  for (const auto& z : zooms) {
    viewer->SetViewPortZoom(z.set);
    EXPECT_FLOAT_EQ(viewer->ViewPortZoom(), z.expected) << z.set;
  }
  viewer->SetViewPortZoom(2);
  EXPECT_NEAR(Pic().ScaleWidth(), 2.2, 1e-5);
  EXPECT_NEAR(Pic().ScaleLeft() + Pic().ScaleWidth() / 2, 0, 1e-5);
  // 1 refits and recentres even after a pan.
  viewer->PictureMouseDown(2, 0, 0, 0);
  viewer->PictureMouseMove(2, 0, 0.5f, 0);
  viewer->PictureMouseUp(2, 0, 0.5f, 0);
  EXPECT_NEAR(viewer->CenterX(), -0.5, 1e-5);
  viewer->SetViewPortZoom(1);
  EXPECT_NEAR(viewer->CenterX(), 0, 1e-5);
  const struct {
    int32_t key, shift;
    float expected;
  } keys[] = {{33, 0, 1.05f}, {36, 0, 1}, {34, 0, 0.95f}, {36, 0, 1}, {33, 4, 1}, {35, 0, 1}};
  for (const auto& k : keys) {
    viewer->SendKey(k.key, k.shift);
    EXPECT_FLOAT_EQ(viewer->ViewPortZoom(), k.expected) << k.key << " " << k.shift;
  }
}

TEST_F(PackageViewerTest, ScrollStepsFollowTheZoomAndKeyPansStopAtTheEnds) {
  viewer->SetPackage(package);
  viewer->SetViewPortZoom(2);
  EXPECT_EQ(viewer->HScroll1.SmallChange(), 250);
  EXPECT_EQ(viewer->HScroll1.LargeChange(), 1000);
  viewer->SetViewPortZoom(0.1f);
  EXPECT_EQ(viewer->VScroll1.SmallChange(), 5000);
  EXPECT_EQ(viewer->VScroll1.LargeChange(), 20000);
  // Up moves the vertical thumb toward 10000 and the view up.
  const float top = static_cast<float>(Pic().ScaleTop());
  viewer->SendKey(38, 0);
  EXPECT_EQ(viewer->VScroll1.Value(), 10000);
  EXPECT_GT(Pic().ScaleTop(), top);
  // One more step would pass the end: a beep, nothing moves, and the bars keep working.
  const int64_t beeps = platform::CurrentDesktop().Beeps();
  const double before = Pic().ScaleTop();
  viewer->SendKey(38, 0);
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 1);
  EXPECT_EQ(Pic().ScaleTop(), before);
  EXPECT_TRUE(viewer->ScrollGateOpen());
  viewer->VScroll1.SetValue(5000);
  EXPECT_LT(Pic().ScaleTop(), before);  // the bar's change reached the view
}

TEST_F(PackageViewerTest, ARightDragBeyondFourPercentPans) {
  viewer->SetPackage(package);
  viewer->PictureMouseDown(2, 0, 0, 0);
  viewer->PictureMouseMove(2, 0, 0.17f, 0.08f);  // under 4 % of 4.4 and 2.2
  EXPECT_EQ(viewer->MouseMode(), 0);
  viewer->PictureMouseUp(2, 0, 0.17f, 0.08f);
  EXPECT_EQ(log, (std::vector<std::string>{"MouseDown 2 0,0", "MouseUp 2 0.17,0.08"}));
  viewer->PictureMouseDown(2, 0, 0, 0);
  viewer->PictureMouseMove(2, 0, 0.5f, 0.25f);
  EXPECT_EQ(viewer->MouseMode(), 2);
  // The pressed model point (0, 0) is now under the pointer.
  EXPECT_NEAR(Pic().ScaleLeft() + Pic().ScaleWidth() / 2, -0.5, 1e-5);
  EXPECT_NEAR(Pic().ScaleTop() + Pic().ScaleHeight() / 2, -0.25, 1e-5);
  viewer->PictureMouseUp(2, 0, 0.5f, 0.25f);
  EXPECT_EQ(viewer->MouseMode(), 0);
}

TEST_F(PackageViewerTest, SnapOrderOutlineLineOverPinVertexOutsideADragAndGrid) {
  viewer->SetPackage(package);
  package->ResetBodyOutline();  // the box around the pads: -1..1 by -0.5..0.5
  viewer->SetMouseClickSnap(1);
  viewer->PictureMouseDown(1, 0, 0.96f, 0.49f);
  EXPECT_EQ(log[0], "MouseDownSnap 1 1 0.95,0");
  EXPECT_EQ(log[1], "MouseDown 1 0.96,0.49");
  log.clear();
  viewer->SetMouseClickSnap(1 + 2);
  viewer->PictureMouseDown(1, 0, 0.96f, 0.499f);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0].rfind("MouseDownSnap 2 ", 0), 0u) << log[0];
  log.clear();
  viewer->SetMouseClickSnap(1024);
  viewer->PictureMouseDown(1, 0, 0.999f, 0.499f);
  EXPECT_EQ(log[0], "MouseDownSnap 1024 1 1,0.5");
  log.clear();
  viewer->SetDragVertex(2, true);
  viewer->PictureMouseDown(1, 0, 0.999f, 0.499f);
  EXPECT_EQ(log, (std::vector<std::string>{"MouseDown 1 0.999,0.499"}));
  viewer->SetDragVertex(2, false);
  log.clear();
  viewer->SetMouseClickSnap(16);
  viewer->Grid().SetVisible(true);
  viewer->PictureMouseDown(1, 0, 0.33f, 0.2f);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].rfind("MouseDownSnap 16 ", 0), 0u) << log[0];
}

TEST_F(PackageViewerTest, AVertexDragStartsOnceBeyondOnePercent) {
  viewer->SetPackage(package);
  EXPECT_THROW(viewer->SetDragVertex(3, true), platform::Error);  // no body outline yet
  package->ResetBodyOutline();
  viewer->SetDragVertex(3, true);
  EXPECT_TRUE(viewer->DragVertex(0));
  EXPECT_TRUE(viewer->DragVertex(3));
  EXPECT_FALSE(viewer->DragVertex(2));
  viewer->PictureMouseDown(1, 0, 1, -0.5f);
  viewer->PictureMouseMove(1, 0, 1.02f, -0.5f);  // 0.5 % of 4.4
  EXPECT_EQ(log, (std::vector<std::string>{"MouseDown 1 1,-0.5"}));
  for (float x : {1.1f, 1.2f, 1.3f}) viewer->PictureMouseMove(1, 0, x, -0.6f);
  viewer->PictureMouseUp(1, 0, 1.3f, -0.6f);
  EXPECT_EQ(log, (std::vector<std::string>{"MouseDown 1 1,-0.5", "StartVertexDrag 3", "MouseUp 1 1.3,-0.6"}));
  EXPECT_FALSE(viewer->DragVertex(3));
  const auto& body = *package->BodyOutline();
  EXPECT_NEAR(body.VertexLoc(qviAxes::qvXAxis, 3), 1.3f, 1e-5);
  EXPECT_NEAR(body.VertexLoc(qviAxes::qvYAxis, 3), -0.6f, 1e-5);
}

TEST_F(PackageViewerTest, MarkersUnitsPointerAndArrows) {
  viewer->SetPackage(package);
  viewer->SetMarker(2, 0.5f, 0.5f, true);
  EXPECT_FALSE(viewer->Marker(2));  // marker 1 is clear
  viewer->SetMarker(1, 0.1f, 0.1f, true);
  viewer->SetMarker(2, 0.1005f, 0.1005f, true);
  EXPECT_FALSE(viewer->Marker(2));  // within 0.001 of marker 1
  viewer->SetMarker(2, 0.11f, 0.1f, true);
  float x = 0, y = 0;
  EXPECT_TRUE(viewer->Marker(2, &x, &y));
  EXPECT_FLOAT_EQ(x, 0.11f);
  EXPECT_FALSE(viewer->Marker(4, &x, &y));

  viewer->SetUnits(static_cast<qviUnits>(5));
  viewer->SetUnits(qviUnits::qvMilliMeters);
  EXPECT_EQ(viewer->lblUnits.Caption, "mm ");
  viewer->SetUnits(qviUnits::qvMilliMeters);
  for (int i = 0; i < 4; ++i) viewer->UnitsDblClick();
  EXPECT_EQ(log, (std::vector<std::string>{"Units 3", "Units 0", "Units 1", "Units 2", "Units 3"}));

  viewer->SetMousePointer(static_cast<qviMousePointers>(15));
  EXPECT_EQ(static_cast<int>(viewer->MousePointer()), 0);
  viewer->SetMousePointer(static_cast<qviMousePointers>(2));
  EXPECT_EQ(static_cast<int>(viewer->MousePointer()), 2);

  EXPECT_FALSE(viewer->Arrow(3));
  auto& rec = static_cast<RecordingSurface&>(Pic());
  const size_t lines = rec.Count(DrawKind::Line);
  viewer->SetArrow(1, true, 0.2f, 0.2f, 0, qviArrowDirection::qvFromLeft, qviArrowType::qvATCrossTip, 3);
  EXPECT_TRUE(viewer->Arrow(1));
  EXPECT_TRUE(viewer->ArrowSettings(1).pointerLine);
  EXPECT_EQ(viewer->ArrowSettings(1).arrowWidth, 3);
  const size_t drawn = rec.Count(DrawKind::Line) - lines;
  EXPECT_GT(drawn, 0u);
  viewer->SetArrow(1, false, 0.2f, 0.2f);
  EXPECT_EQ(rec.Count(DrawKind::Line) - lines, 2 * drawn);  // drawn once more to remove it
  EXPECT_FALSE(viewer->Arrow(1));
}

TEST_F(PackageViewerTest, HidingTheStatusBarAndScrollBarsGrowsThePicture) {
  viewer->SetStatusBarVisible(true);
  const float w = viewer->PictureWidth(), h = viewer->PictureHeight();
  viewer->SetStatusBarVisible(false);
  EXPECT_EQ(viewer->PictureHeight(), h + viewer->lblXY.Height);
  viewer->SetScrollBarsVisible(false);
  EXPECT_EQ(viewer->PictureWidth(), w + viewer->VScroll1.Width);
  EXPECT_EQ(viewer->PictureHeight(), h + viewer->lblXY.Height + viewer->HScroll1.Height);
  EXPECT_FALSE(viewer->HScroll1.Visible());
}

TEST_F(PackageViewerTest, APanDuringADrawingRestartsIt) {
  viewer->SetPackage(package);
  viewer->PictureMouseDown(2, 0, 0, 0);
  viewer->PictureMouseMove(2, 0, 0.5f, 0);
  ASSERT_EQ(viewer->MouseMode(), 2);
  // A move that arrives while a drawing runs only asks it to restart.
  auto& rec = static_cast<RecordingSurface&>(Pic());
  int restarts = 0;
  viewer->Events().MouseDown = nullptr;
  // A coordinate grid of 0.5 cells over the package: it lets window events in between its cells.
  GridView& grid = viewer->Grid();
  grid.SetInterval(qviAxes::qvXAxis, 0.5f);
  grid.SetInterval(qviAxes::qvYAxis, 0.5f);
  grid.SetOrigin(qviAxes::qvXAxis, qviGridView::qvGVCoordinates, -1);
  grid.SetOrigin(qviAxes::qvYAxis, qviGridView::qvGVCoordinates, -0.5f);
  grid.SetRows(2);
  grid.SetColumns(4);
  grid.SetView(qviGridView::qvGVCoordinates);
  grid.SetVisible(true);
  platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(1, [&] {
    if (viewer->DrawingView() && restarts++ == 0) {
      viewer->PictureMouseMove(2, 0, 0.6f, 0);
      EXPECT_EQ(viewer->DrawRequest(), 2);
    }
  }));
  const size_t clears = rec.Count(DrawKind::Cls);
  viewer->Redraw();
  platform::SetEventPump(nullptr);
  ASSERT_GT(restarts, 0);  // the coordinate grid lets window events in while it draws
  EXPECT_EQ(rec.Count(DrawKind::Cls), clears + 2);  // started over once
  EXPECT_EQ(viewer->DrawRequest(), 0);
}

}  // namespace
}  // namespace qsb
