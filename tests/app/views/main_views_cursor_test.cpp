// Cursor modes, the test point drag, the board and test point draw modes, markers and snapping
// of the main window's board views.
#include <algorithm>

#include "app/analysis/revision_products.h"
#include "app/base/fixture_lookups.h"
#include "app/base/model_lookups.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probes_editor.h"
#include "app/base/program_settings.h"
#include "app/views/form_windows.h"
#include "app/views/markers_form.h"
#include "app/views/popup_menu_state.h"
#include "app/model/my_cb_lookups.h"
#include "app/views/view_helper_state.h"
#include "app/views/view_names.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex_markers.h"
#include "boardlib/views/thumbnail.h"
#include "platform/ui/desktop.h"
#include "tests/app/views/main_views_fixture.h"

namespace qx::test {
namespace {

using qsb::qviWhichMarker;

class CursorModesTest : public MainViewsTest {
 protected:
  void SetUp() override {
    MainViewsTest::SetUp();
    views->gsLoadSnapSettings();
    views->SetSnap(false);
  }
  int32_t Snap1() { return views->Quorvex1().MouseClickSnap(); }
};

TEST_F(CursorModesTest, SetAndCancelPerMode) {
  struct Row {
    int32_t mode;
    bool unsnapped;  // SetCursor takes the first view's snapping away
    bool restored;   // CancelCursor gives the first view the press mask back
  };
  const Row rows[] = {{0, false, false},  {1, false, false},  {2, false, true},  {10, false, false},
                      {25, false, false}, {27, false, false}, {36, false, true}, {42, true, false},
                      {45, false, true},  {47, false, true},  {53, true, false}, {54, true, false},
                      {55, true, false},  {57, true, false},  {60, true, false}, {74, false, false},
                      {77, true, false},  {78, true, false},  {79, true, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    views->Quorvex1().SetMouseClickSnap(445);
    views->SetCursor(r.mode, 2);
    EXPECT_EQ(views->gCursorMode, r.mode);
    EXPECT_FALSE(views->Quorvex1().MouseClickAutoSearch());
    EXPECT_EQ(static_cast<int>(views->Quorvex1().MousePointer()), 2);
    EXPECT_EQ(Snap1(), r.unsnapped ? 0 : 445);
    views->Quorvex1().SetMouseClickSnap(0);  // as a release leaves it
    views->CancelCursor();
    EXPECT_EQ(views->gCursorMode, 0);
    EXPECT_TRUE(views->Quorvex1().MouseClickAutoSearch());
    EXPECT_EQ(static_cast<int>(views->Quorvex1().MousePointer()), 0);
    EXPECT_EQ(Snap1(), r.restored ? 445 : 0);
  }
  EXPECT_EQ(calls->Count("gsCancelPlateCursor"), 0);
}

// A select command of the probes editor's "&Select" menu ends a plate-editing cursor mode first;
// another cursor mode stays as it is.
TEST_F(CursorModesTest, TheProbesEditorsSelectCommandsEndAPlateCursorOnly) {
  auto p = AddProduct("P", 1);
  CurrentSession().SetCurrentProduct(p);
  CurrentSession().SetCurrentBoard(Board(p, 1));
  ProbesEditor editor;
  struct Row {
    int32_t mode;
    int ended;  // plate cursors ended
  };
  for (const Row& r : {Row{27, 0}, Row{0, 0}, Row{4, 1}, Row{6, 1}}) {
    SCOPED_TRACE(r.mode);
    views->SetCursorMode(r.mode);
    const int before = calls->Count("gsCancelPlateCursor");
    editor.SelectTPMenu(6);  // "On Top"
    EXPECT_EQ(calls->Count("gsCancelPlateCursor") - before, r.ended);
  }
}

TEST_F(CursorModesTest, PlateCursorBeadPolygonAndTestPointView) {
  views->SetCursor(5, 2);
  views->SetCursor(5, 2);  // the same mode: the plate cursor goes on
  EXPECT_EQ(calls->Count("gsCancelPlateCursor"), 0);
  views->SetCursor(10, 2);
  EXPECT_EQ(calls->Count("gsCancelPlateCursor"), 1);
  views->SetCursor(30, 2);
  views->CancelCursor();
  EXPECT_EQ(calls->Count("gsCancelPlateCursor"), 2);
  // Mode 66 ends with the selected bead keep-outs deleted.
  views->SetCursor(66, 2);
  views->CancelCursor();
  EXPECT_EQ(calls->Count("DeleteSelectedBeadKeepOuts"), 1);
  // All test points on both sides become all test points on the shown side.
  auto p = AddProduct("P", 1);
  CurrentSession().SetCurrentProduct(p);
  auto set = Board(p, 1)->Fixtures()->Current();
  ASSERT_TRUE(set);
  views->SetTestPointsView(3);
  EXPECT_EQ(static_cast<int>(set->View()), 3);
  views->CancelCursor();
  EXPECT_EQ(views->TestPointsView(), 2);
  EXPECT_EQ(static_cast<int>(set->View()), 2);
  // Modes 10 and 11 reach the second view when it is shown.
  views->Port(1).visible = true;
  views->SetCursor(11, 2);
  EXPECT_FALSE(views->Quorvex2().MouseClickAutoSearch());
  views->CancelCursor();
  EXPECT_TRUE(views->Quorvex2().MouseClickAutoSearch());
  EXPECT_EQ(views->Quorvex2().MouseClickSnap(), 445);
}

TEST_F(CursorModesTest, VerifySnap) {
  EXPECT_FALSE(views->VerifySnap(0));
  EXPECT_EQ(messages->Last().text, "No Snap Object Found!");
  EXPECT_TRUE(views->VerifySnap(1));
  messages->ClearShown();
  views->gSnapOn = false;
  views->SetSnap(false);
  EXPECT_TRUE(views->VerifySnap(0));
  EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(CursorModesTest, TestPointDragDrawsTheRedCircle) {
  views->SetTestPointDrag(0.05f);
  EXPECT_EQ(views->gCursorMode, 25);
  auto draw = system->DrawingObjects().ObjectExists("GeneralDraw");
  ASSERT_TRUE(draw);
  ASSERT_EQ(draw->ElementCount(), 1);
  EXPECT_EQ(views->mlDragElement, 1);
  EXPECT_EQ(draw->ElementShape(1), qsb::qviDrawingShapes::qvDSCircle);
  EXPECT_FLOAT_EQ(draw->Radius(1), 0.025f);
  EXPECT_TRUE(draw->ElementDrag(1));
  EXPECT_EQ(static_cast<int>(views->Quorvex1().MousePointer()), 2);
  // A second drag empties the outline first.
  views->SetTestPointDrag(0.1f);
  EXPECT_EQ(system->DrawingObjects().ObjectExists("GeneralDraw")->ElementCount(), 1);
  views->CancelTestPointDrag();
  EXPECT_FALSE(system->DrawingObjects().ObjectExists("GeneralDraw"));
  EXPECT_EQ(views->mlDragElement, 0);
  EXPECT_EQ(views->gCursorMode, 0);
}

TEST_F(CursorModesTest, CircuitBoardViewModes) {
  auto p = AddProduct("P", 2);
  struct Row {
    int32_t value;
    int32_t checkedItem;  // 0 none
    const char* image;
  };
  const Row rows[] = {{0, 12, "Draw4"}, {1, 13, "Draw3"}, {2, 14, "Draw2"}, {3, 15, "Draw1"}, {7, 0, ""}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value);
    calls->log.clear();
    views->SetCircuitBoardView(r.value);
    EXPECT_EQ(views->CircuitBoardView(), r.value);
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(static_cast<int>(Board(p, i)->View()), r.value);
    for (int item = 12; item <= 15; ++item)
      EXPECT_EQ(calls->MenuChecked("mnuViewPort", item), item == r.checkedItem);
    EXPECT_EQ(calls->Count("SetToolbarButton 4 DrawMode " + std::string(r.image) + " -1 "),
              r.checkedItem ? 1 : 0);
    EXPECT_EQ(calls->Count("SetToolbarButton 0 ShowParts  1 "), r.value <= 2 ? 1 : 0);
  }
}

// ---- Markers and snapping ----

TEST_F(CursorModesTest, SnapSettingsAndTheSnapSwitch) {
  SaveTarnwickSetting("MDSnap", "9");
  SaveTarnwickSetting("MUSnap", "not a number");
  views->gsLoadSnapSettings();
  EXPECT_EQ(views->gMouseDownSnapSetting, 9);
  EXPECT_EQ(views->gMouseUpSnapSetting, 565);
  // Any stored 32-bit number is the mask as it stands, a negative one too.
  SaveTarnwickSetting("MDSnap", "-5");
  SaveTarnwickSetting("MUSnap", "4096");
  views->gsLoadSnapSettings();
  EXPECT_EQ(views->gMouseDownSnapSetting, -5);
  EXPECT_EQ(views->gMouseUpSnapSetting, 4096);
  EXPECT_EQ(ViewHelpers().snap.gMDSnapInUse, -5);
  SaveTarnwickSetting("MDSnap", "445");
  SaveTarnwickSetting("MUSnap", "565");
  views->gsLoadSnapSettings();
  auto snapWindow = Follow("frmMouseSnap");
  visibleForms = {"frmMouseSnap"};
  views->SetSnap(false);
  EXPECT_TRUE(snapWindow->log.empty());
  // "Snap To Objects" twice: off, then the unchanged settings again.
  views->mnuMarkers_Click(2);
  EXPECT_FALSE(views->gSnapOn);
  EXPECT_EQ(views->gMouseDownSnap, 0);
  EXPECT_EQ(views->gMouseUpSnap, 0);
  EXPECT_EQ(views->Quorvex2().MouseClickSnap(), 0);
  EXPECT_FALSE(calls->MenuChecked("mnuMarkers", 2));
  EXPECT_EQ(calls->Count("SetToolbarButton 3 Snap SnapOff 0 Snap Off"), 1);
  EXPECT_EQ(snapWindow->log, (std::vector<std::string>{"RefreshDisplay"}));
  views->mnuMarkers_Click(2);
  EXPECT_EQ(views->gMouseDownSnap, 445);
  EXPECT_EQ(views->gMouseUpSnap, 565);
  EXPECT_EQ(Snap1(), 445);
  EXPECT_TRUE(calls->MenuChecked("mnuMarkers", 2));
  EXPECT_EQ(calls->Count("SetToolbarButton 4 Snap SnapOn 1 Snap On"), 3);  // set-up, load and switch
  // The toolbar's button.
  MainWindow().SetSnapOn(false);
  EXPECT_EQ(views->gMouseDownSnap, 0);
}

TEST_F(CursorModesTest, MarkerPressRule) {
  qsb::Quorvex& view = views->Quorvex1();
  float x = 0, y = 0;
  // Snapping off: the raw point and no pop-up text.
  views->SetCursor(10, 2);
  views->fsvSetMarker(view, 1, 0, 0, 1.5f, 2.5f);
  ASSERT_TRUE(view.Marker(qviWhichMarker::qvMarker1, &x, &y));
  EXPECT_FLOAT_EQ(x, 1.5f);
  EXPECT_EQ(view.MarkerPopUpText(qviWhichMarker::qvMarker1), "");
  EXPECT_EQ(views->gCursorMode, 0);
  // Snapping on and a snap to a pad.
  views->fsvSetMarker(view, 2, 445, 1, 3, 4);
  ASSERT_TRUE(view.Marker(qviWhichMarker::qvMarker2, &x, &y));
  EXPECT_EQ(view.MarkerPopUpText(qviWhichMarker::qvMarker2), "Snap To Pad");
  // Snapping on and nothing snapped: a beep, no marker, the mode stays.
  views->SetCursor(11, 2);
  const auto beeps = platform::CurrentDesktop().Beeps();
  views->fsvSetMarker(view, 2, 445, 0, 9, 9);
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 1);
  view.Marker(qviWhichMarker::qvMarker2, &x, &y);
  EXPECT_FLOAT_EQ(x, 3);
  EXPECT_EQ(views->gCursorMode, 11);
}

TEST_F(CursorModesTest, MarkersMenuClearsMarksButNotTheDatum) {
  views->Port(1).visible = true;
  qsb::qviSides side = qsb::qviSides::qvTop;
  for (qsb::Quorvex* v : {&views->Quorvex1(), &views->Quorvex2()}) {
    v->SetMarker(qviWhichMarker::qvMarker1, 1, 1, side, true);
    v->SetMarker(qviWhichMarker::qvMarker2, 2, 2, side, true);
    v->SetMarker(qviWhichMarker::qvMarkerDatum, 3, 3, side, true);
  }
  views->mnuMarkers_Click(3);
  for (qsb::Quorvex* v : {&views->Quorvex1(), &views->Quorvex2()}) {
    EXPECT_FALSE(v->Marker(qviWhichMarker::qvMarker1));
    EXPECT_FALSE(v->Marker(qviWhichMarker::qvMarker2));
    EXPECT_TRUE(v->Marker(qviWhichMarker::qvMarkerDatum));
  }
  // "Set Mark 1" with no press yet acts on Quorvex1 through the markers window.
  auto markers = Follow("frmMarkers");
  visibleForms = {"frmMarkers"};
  views->mnuMarkers_Click(0);
  EXPECT_EQ(views->gMouseDownView, &views->Quorvex1());
  EXPECT_EQ(markers->log, (std::vector<std::string>{"RunMarkerMenu 1"}));
  // A marker placed by a press goes through gsSetMarker: the shown markers window is refreshed
  // and the pop-up names the snap.
  int refreshed = 0;
  gfrmMarkers().refreshed = [&refreshed] { ++refreshed; };
  gfrmMarkers().isVisible = [] { return true; };
  gfrmMarkers().SetQuorvex(&views->Quorvex1());
  views->fsvSetMarker(views->Quorvex1(), 1, 1, 1, 2, 3);
  EXPECT_EQ(refreshed, 1);
  EXPECT_FALSE(gfrmMarkers().texts.xLoc[0].empty());
  EXPECT_EQ(views->Quorvex1().MarkerPopUpText(qviWhichMarker::qvMarker1), "Snap To " + gfSnapTypeName(1));
  views->fsvSetMarker(views->Quorvex1(), 1, 0, 0, 2, 3);
  EXPECT_EQ(refreshed, 2);
  EXPECT_EQ(views->Quorvex1().MarkerPopUpText(qviWhichMarker::qvMarker1), "");
  gfrmMarkers().refreshed = nullptr;
  gfrmMarkers().isVisible = [] { return gfIsFormVisible("frmMarkers"); };
  gfrmMarkers().Unload();
}

TEST_F(CursorModesTest, CenterViewPortAtThePressOrAnOffset) {
  AddProduct("P", 1);
  qsb::Quorvex& view = views->Quorvex1();
  view.FitObjectInView(system, 80);
  views->gMouseDownX = 2;
  views->gMouseDownY = 3;
  views->mnuCenterViewPort_Click(0);
  EXPECT_NEAR(view.CenterX(), 2, 0.01);
  EXPECT_TRUE(view.Arrow(1));
  // From the datum with no datum set: nothing moves, whatever offset would be typed.
  view.SetXYOffset(qsb::qviOffset::qvFromDatum);
  calls->typedX = 2;
  views->mnuCenterViewPort_Click(1);
  EXPECT_NEAR(view.CenterX(), 2, 0.01);
  // From the datum: the datum plus the typed offset.
  qsb::qviSides datumSide = qsb::qviSides::qvTop;
  view.SetMarker(qviWhichMarker::qvMarkerDatum, 1, 1, datumSide, true);
  view.SetXYOffset(qsb::qviOffset::qvFromDatum);
  calls->typedX = 2;
  views->mnuCenterViewPort_Click(1);
  EXPECT_EQ(calls->log.back(), "gfInputXYOffset Center At X,Y Offset From the Datum");
  EXPECT_NEAR(view.CenterX(), 3, 0.01);
  // From mark 1: mark 1 plus the typed offset; mark 1 stays.
  qsb::qviSides side = qsb::qviSides::qvTop;
  view.SetMarker(qviWhichMarker::qvMarker1, 5, 5, side, true);
  view.SetXYOffset(qsb::qviOffset::qvFromMarker1);
  views->mnuCenterViewPort_Click(1);
  EXPECT_NEAR(view.CenterX(), 7, 0.01);
  float x = 0, y = 0;
  view.Marker(qviWhichMarker::qvMarker1, &x, &y);
  EXPECT_FLOAT_EQ(x, 5);
  // A cancelled prompt does nothing.
  calls->offsetTyped = false;
  calls->typedX = 3;
  views->mnuCenterViewPort_Click(1);
  EXPECT_NEAR(view.CenterX(), 7, 0.01);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// ---- Event routing of the views and thumbnails ----

using EventRoutingTest = CursorModesTest;

TEST_F(EventRoutingTest, PressesRecordTheClickAndActOnlyWithAProductInTheFirstView) {
  qsb::QuorvexEvents& e1 = views->Quorvex1().Events();
  qsb::QuorvexEvents& e2 = views->Quorvex2().Events();
  views->Clicked().gClickedTestPoint = 5;
  // A press that reaches the shape drags turns the click search on again.
  views->Quorvex1().SetMouseClickAutoSearch(false);
  views->Quorvex2().SetMouseClickAutoSearch(false);
  e1.MouseDown(1, 0, 2, 3, qsb::qviSnapTo::qvSnapToNone);
  EXPECT_TRUE(views->gClickPending);
  EXPECT_EQ(views->Clicked().gClickedTestPoint, 0);
  EXPECT_EQ(views->gMouseDownView, &views->Quorvex1());
  EXPECT_EQ(views->miPressedView, 1);
  EXPECT_FALSE(views->Quorvex1().MouseClickAutoSearch());  // no product open
  EXPECT_EQ(views->gMouseDownX, 0);
  e2.MouseDown(1, 0, 2, 3, qsb::qviSnapTo::qvSnapToPad);
  EXPECT_TRUE(views->Quorvex2().MouseClickAutoSearch());
  EXPECT_FLOAT_EQ(views->gMouseDownX, 2);
  EXPECT_EQ(views->Quorvex2().MouseClickSnap(), views->gMouseUpSnap);
  EXPECT_EQ(views->miPressedView, 2);
  CurrentSession().SetCurrentProduct(AddProduct("P", 1));
  e1.MouseDown(1, 0, 2, 3, qsb::qviSnapTo::qvSnapToNone);
  EXPECT_TRUE(views->Quorvex1().MouseClickAutoSearch());
  // The release, the clicked objects and the click in the order the view raises them.
  e1.ObjectStartDrag(qsb::DragObject{});
  EXPECT_TRUE(views->gObjectDragging);
  EXPECT_FALSE(views->gClickPending);
  e1.MouseUp(1, 0, 2, 3, qsb::qviSnapTo::qvSnapToNone);
  EXPECT_FALSE(views->gObjectDragging);
  e2.ClickedOnTestPoint(7);
  EXPECT_EQ(views->Clicked().gClickedTestPoint, 7);
  e2.ClickedOnDone(1, 0, 2, 3, qsb::qviSnapTo::qvSnapToNone);
  EXPECT_EQ(views->Clicked().gClickedTestPoint, 0);  // applied and forgotten
  // Ctrl+Alt keys nudge marker 1, the Ctrl key itself does nothing.
  e1.KeyDown(17, 6);
  e1.KeyDown(37, 6);
  e1.KeyDown(37, 2);
  EXPECT_EQ(calls->Count("gsNudgeMarkerByKey 17"), 0);
  EXPECT_EQ(calls->Count("gsNudgeMarkerByKey 37"), 1);
}

TEST_F(EventRoutingTest, LinkedScaleWithBothGuards) {
  auto p1 = AddProduct("R1", 1), p2 = AddProduct("R2", 1);
  struct Row {
    const char* what;
    bool locked, q2Visible, panning, otherProduct;
    bool linked;
    qsb::qviSides q2Side;  // Quorvex2's side afterwards
  };
  const Row rows[] = {
      {"unlocked", false, true, false, false, false, qsb::qviSides::qvTop},
      {"second view hidden", true, false, false, false, false, qsb::qviSides::qvTop},
      {"panning the first view", true, true, true, false, false, qsb::qviSides::qvTop},
      {"same product keeps its side", true, true, false, false, true, qsb::qviSides::qvTop},
      {"another product takes the side", true, true, false, true, true, qsb::qviSides::qvBottom}};
  const qsb::QuorvexEvents::ScaleEvent handlers[2] = {views->Quorvex1().Events().ScaledView,
                                                      views->Quorvex2().Events().ScaledView};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    views->Quorvex1().Events().ScaledView = handlers[0];
    views->Quorvex2().Events().ScaledView = handlers[1];
    views->Port(1).visible = r.q2Visible;
    views->SetViewsLocked(false);
    for (qsb::Quorvex* v : {&views->Quorvex1(), &views->Quorvex2()}) {
      v->SetSide(qsb::qviSides::qvTop);
      v->ScaleView(0, 0, 10, 10, qsb::qviSides::qvTop);
    }
    for (const auto& p : {p1, p2}) {
      p->InView()->SetVisible("Quorvex1", p == p1);
      p->InView()->SetVisible("Quorvex2", r.otherProduct ? p == p2 : p == p1);
    }
    views->SetViewsLocked(r.locked);
    views->mbPanning[0] = r.panning;
    // Count the rescales each view reports.
    int scaled[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      qsb::Quorvex& v = i == 0 ? views->Quorvex1() : views->Quorvex2();
      auto handler = handlers[i];
      v.Events().ScaledView = [&scaled, i, handler](float l, float t, float w, float h, qsb::qviSides side) {
        ++scaled[i];
        handler(l, t, w, h, side);
      };
    }
    views->Quorvex1().ScaleView(2, 3, 4, 2, qsb::qviSides::qvBottom);
    EXPECT_EQ(scaled[1] > 0, r.linked);
    if (r.linked) {
      EXPECT_EQ(views->Quorvex2().Side(), r.q2Side);
    }
    // No echo: the second view's rescale did not rescale the first again.
    EXPECT_EQ(scaled[0], 1);
    EXPECT_FALSE(views->mbSecondViewScaled);
    views->mbPanning[0] = false;
  }
  views->Quorvex1().Events().ScaledView = handlers[0];
  views->Quorvex2().Events().ScaledView = handlers[1];
}

TEST_F(EventRoutingTest, SideIndicatorUnitsAndMarkerRedraw) {
  AddProduct("P", 1);
  qsb::Quorvex& q1 = views->Quorvex1();
  q1.SetSide(qsb::qviSides::qvBottom);
  q1.Events().ClickedOnSideIndicator(qsb::qviSides::qvBottom);
  EXPECT_EQ(q1.Side(), qsb::qviSides::qvTop);
  EXPECT_TRUE(calls->MenuChecked("mnuViewPort", 0));
  // Units: saved, and the second view follows without an echo back.
  q1.SetUnits(static_cast<qsb::qviUnits>(1));
  EXPECT_EQ(GetIntSetting("DisplayUnits", -1), static_cast<int>(q1.Units()));
  EXPECT_EQ(views->Quorvex2().Units(), q1.Units());
  // Marker set: a redraw only for the marker the grid is offset from.
  q1.SetGridDraw(true);
  qsb::qviSides side = qsb::qviSides::qvTop;
  q1.SetMarker(qviWhichMarker::qvMarker1, 1, 1, side, true);
  q1.SetXYOffset(qsb::qviOffset::qvFromMarker1);
  int before = paints[0];
  q1.Events().MarkerSet(qviWhichMarker::qvMarker2, 1, 1, side);
  EXPECT_EQ(paints[0], before);
  q1.Events().MarkerSet(qviWhichMarker::qvMarker1, 1, 1, side);
  EXPECT_EQ(paints[0], before + 1);
}

// A pan or zoom in split view of a view showing another revision makes that revision current
// and keeps the current part and nets.
TEST_F(EventRoutingTest, APanOnAnotherRevisionMakesItCurrentKeepingTheItems) {
  auto p = AddProduct("P", 1);
  CurrentSession().SetCurrentProduct(p);
  views->SetCurrentCB(p, Board(p, 1), false);
  auto rev = AddProduct("Rev", 1);
  views->Port(1).visible = true;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    qsb::Quorvex& view = i == 0 ? views->Quorvex1() : views->Quorvex2();
    view.SetCurrentCircuitBoard(Board(rev, 1));
    const std::string call = "SetCurrentRevision Rev " + std::to_string(i) + " keep";
    Program().window.gbSplitView = false;
    view.Events().MouseUpOnPanOrZoom();
    EXPECT_EQ(calls->Count(call), 0);
    Program().window.gbSplitView = true;
    view.Events().MouseUpOnPanOrZoom();
    EXPECT_EQ(calls->Count(call), 1);
  }
}

TEST_F(EventRoutingTest, LostFocusAndThumbnailClicks) {
  views->SetCursor(5, 2);
  views->Quorvex1_LostFocus();
  EXPECT_EQ(views->gCursorMode, 5);  // a pressure-rod placement goes on
  views->SetCursor(10, 2);
  views->Quorvex1_LostFocus();
  EXPECT_EQ(views->gCursorMode, 0);
  auto p = AddProduct("P", 2);
  CurrentSession().SetCurrentProduct(p);
  views->SetCurrentCB(p, Board(p, 1), false);
  views->ThumbNail2().Events().ClickedOnCircuitBoard(Board(p, 2).get());
  EXPECT_EQ(CurrentSession().CurrentBoard(), Board(p, 2));
}

// A double click on the first thumbnail shows that side of the main view centred on the point (the
// second thumbnail's is not handled); an outline resized on either scales the main view to it, the
// first one also making its side the shown side (the view port menu's ticks).
TEST_F(EventRoutingTest, ThumbnailDoubleClickAndResizedOutline) {
  auto p = AddProduct("P", 1);
  CurrentSession().SetCurrentProduct(p);
  views->SetCurrentCB(p, Board(p, 1), false);
  qsb::Quorvex& main = views->Quorvex1();
  main.SetSide(qsb::qviSides::qvTop, 0, 0);
  ASSERT_TRUE(views->ThumbNail1().Events().DoubleClick);
  views->ThumbNail1().Events().DoubleClick(qsb::qviSides::qvBottom, 1, 0, 2.5f, 1.5f);
  EXPECT_EQ(main.Side(), qsb::qviSides::qvBottom);
  EXPECT_FLOAT_EQ(main.CenterX(), 2.5f);
  EXPECT_FLOAT_EQ(main.CenterY(), 1.5f);
  EXPECT_FALSE(views->ThumbNail2().Events().DoubleClick);
  for (int t : {2, 1}) {
    SCOPED_TRACE(t);
    main.SetSide(qsb::qviSides::qvTop, 0, 0);
    calls->SetMenuChecked("mnuViewPort", 0, false);
    qsb::ThumbNail& thumb = t == 1 ? views->ThumbNail1() : views->ThumbNail2();
    thumb.Events().ResizedViewPortOutline(1, 1, 2, 1, qsb::qviSides::qvTop);
    EXPECT_NEAR(main.CenterX(), 2.0f, 1e-3);
    EXPECT_EQ(calls->MenuChecked("mnuViewPort", 0), t == 1);
  }
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// ---- Left and right clicks ----

class ClicksTest : public CursorModesTest {
 protected:
  void SetUp() override {
    CursorModesTest::SetUp();
    product = AddProduct("P", 2);
    board = Board(product, 1);
    for (const auto& layer : *board->Layers()) layer->SetViewTop(true);
    CurrentSession().SetCurrentProduct(product);
    views->SetCurrentCB(product, board, false);
    calls->log.clear();
  }
  // A press and release at the point, as the view raises them.
  void Click(int button, int shift, float x, float y) {
    views->gClickPending = true;
    views->ClickedDone(views->Quorvex1(), button, shift, x, y, 0);
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
};

TEST_F(ClicksTest, LeftClickOnAPadMakesItsNetCurrent) {
  Click(1, 0, 1.0f, 1.0f);
  EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1), NetOf(board, "N1"));
  EXPECT_EQ(calls->Count("gsShowPadRules 1 1"), 1);
  EXPECT_TRUE(views->Quorvex1().Arrow(1));
  EXPECT_FLOAT_EQ(views->Quorvex1().ArrowLoc(1, qsb::qviAxes::qvXAxis), 1.0f);
  EXPECT_EQ(views->gLastClickSide, 1);
  // Its net already current: no second SetCurrentNet.
  const int panels = calls->Count("gsShowNetGroupRules N1");
  Click(1, 0, 1.0f, 1.0f);
  EXPECT_EQ(calls->Count("gsShowNetGroupRules N1"), panels);
  // Ctrl only focuses; a click after a drag started is ignored and still forgets the click.
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, nullptr);
  Click(1, 2, 1.0f, 1.0f);
  EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1), nullptr);
  views->Clicked().gClickedTestPoint = 3;
  views->gClickPending = false;
  views->ClickedDone(views->Quorvex1(), 1, 0, 1.0f, 1.0f, 0);
  EXPECT_EQ(views->Clicked().gClickedTestPoint, 0);
  EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1), nullptr);
}

TEST_F(ClicksTest, ClickedObjectsAreAppliedInOrder) {
  // A board of the same product becomes current; a part clicked in it becomes current.
  auto second = Board(product, 2);
  views->Clicked().gClickedCircuitBoard = second;
  views->Clicked().gClickedPart = PartOf(second).get();
  Click(1, 0, 9, 9);
  EXPECT_EQ(CurrentSession().CurrentBoard(), second);
  EXPECT_EQ(second->Parts()->Current(), PartOf(second));
  EXPECT_EQ(calls->Count("ClearBeadsEdit"), 0);  // the board was made current at once
  // A board of another product goes through the revision panel, current at once there too, so
  // the revision panel finds it current and clears no bead editing.
  auto other = AddProduct("Rev", 1);
  views->Clicked().gClickedCircuitBoard = Board(other, 1);
  Click(1, 0, 9, 9);
  EXPECT_EQ(calls->Count("SetCurrentRevision Rev 0"), 1);
  EXPECT_EQ(CurrentSession().CurrentBoard(), Board(other, 1));
  EXPECT_EQ(calls->Count("ClearBeadsEdit"), 0);
}

// A click in a view that shows another product makes that product the current revision, its
// boards keeping their current part and nets.
TEST_F(ClicksTest, AClickInAViewOfAnotherProductMakesItCurrentKeepingItsItems) {
  auto other = AddProduct("Rev", 1);
  gsShowProductsInView(views->Quorvex1().Key(), other.get(), nullptr);
  Click(1, 0, 9, 9);
  EXPECT_EQ(calls->Count("SetCurrentRevision Rev 0 keep"), 1);
  EXPECT_EQ(calls->Count("SetCurrentRevision Rev 0"), 0);
}

// The click events of either view fill the one record the click's end reads: the clicked board
// and part become current, and what the click named is held only until then.
TEST_F(ClicksTest, EitherViewsClickEventsReachTheClickEnd) {
  auto second = Board(product, 2);
  std::weak_ptr<qsb::Part> part = PartOf(second);
  for (qsb::Quorvex* view : {&views->Quorvex1(), &views->Quorvex2()}) {
    SCOPED_TRACE(view == &views->Quorvex1() ? "main view" : "second view");
    views->SetCurrentCB(product, board, false);
    CurrentSession().SetCurrentBoard(board);
    qsb::QuorvexEvents& e = view->Events();
    e.MouseDown(1, 0, 9, 9, qsb::qviSnapTo::qvSnapToNone);
    e.ClickedOnCircuitBoard(second.get());
    e.ClickedOnPart(part.lock().get());
    EXPECT_EQ(views->Clicked().gClickedCircuitBoard, second);
    e.ClickedOnDone(1, 0, 9, 9, qsb::qviSnapTo::qvSnapToNone);
    EXPECT_EQ(CurrentSession().CurrentBoard(), second);
    EXPECT_EQ(second->Parts()->Current(), part.lock());
    EXPECT_FALSE(views->Clicked().gClickedCircuitBoard);
    EXPECT_EQ(views->Clicked().gClickedPart, nullptr);
  }
}

TEST_F(ClicksTest, ShiftAddsTestPointsAndRightClicksAskForMenus) {
  auto set = board->Fixtures()->Current();
  ASSERT_TRUE(set);
  const int32_t a = set->TPAddWithNet(1, "T1", 5, 5, qsb::qviSides::qvTop, 0.035f, NetOf(board, "N2")->ID());
  const int32_t b = set->TPAddWithNet(2, "T2", 6, 6, qsb::qviSides::qvTop, 0.035f, NetOf(board, "N2")->ID());
  Program().window.designViewMode = 1;
  views->Clicked().gClickedTestPoint = a;
  Click(1, 0, 5, 5);
  views->Clicked().gClickedTestPoint = b;
  Click(1, 1, 6, 6);
  EXPECT_TRUE(set->TPSelected(a));
  EXPECT_TRUE(set->TPSelected(b));
  EXPECT_EQ(set->TPColor(b), kSelectedTPColor);
  // Right clicks: the menu of the object, or only "Rename" on a board's text.
  views->gMouseDownX = 2;
  Click(2, 0, 2, 2);
  EXPECT_EQ(calls->log.back(), "RunEditProbesMenu");
  qsb::TextObject name;
  views->Clicked().gClickedCBText = &name;
  views->Clicked().gClickedCircuitBoard = board;
  Click(2, 0, 2, 2);
  EXPECT_EQ(calls->log.back(), "RunRenameCBMenu " + board->Name());
  // A text hit without its board is any other right click: the general handling's menu.
  views->Clicked().gClickedCBText = &name;
  ASSERT_FALSE(views->Clicked().gClickedCircuitBoard);
  Click(2, 0, 2, 2);
  EXPECT_EQ(calls->log.back(), "RunEditProbesMenu");
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

using PressReleaseTest = ClicksTest;

TEST_F(PressReleaseTest, CtrlDragSetsBothMarkers) {
  qsb::Quorvex& q1 = views->Quorvex1();
  qsb::QuorvexEvents& e = q1.Events();
  e.MouseDown(1, 2, 1.00004f, 1, qsb::qviSnapTo::qvSnapToPad);
  EXPECT_FLOAT_EQ(views->gMouseDownX, 1.0f);  // four decimals
  float x = 0, y = 0;
  ASSERT_TRUE(q1.Marker(qviWhichMarker::qvMarker1, &x, &y));
  EXPECT_EQ(q1.MarkerPopUpText(qviWhichMarker::qvMarker1), "Snap To Pad");
  EXPECT_EQ(views->gCursorMode, 11);
  EXPECT_FALSE(q1.MouseClickAutoSearch());
  e.MouseUp(1, 2, 3, 4, qsb::qviSnapTo::qvSnapToPad);
  ASSERT_TRUE(q1.Marker(qviWhichMarker::qvMarker2, &x, &y));
  EXPECT_FLOAT_EQ(x, 3);
  EXPECT_FLOAT_EQ(y, 4);
  EXPECT_EQ(views->gCursorMode, 0);
  EXPECT_FALSE(views->gClickPending);
  EXPECT_EQ(q1.MouseClickSnap(), views->gMouseDownSnap);
}

// A marker's pop-up text names what the click snapped to; a mask of several kinds or an unnamed
// kind gives no name. The markers window's typed move drops the text of the earlier snap.
TEST_F(PressReleaseTest, MarkerPopUpTextNamesTheSnapAndATypedMoveClearsIt) {
  qsb::Quorvex& q1 = views->Quorvex1();
  qsb::QuorvexEvents& e = q1.Events();
  const std::pair<int32_t, const char*> snaps[] = {
      {1, "Snap To Pad"},    {8, "Snap To Probe"},   {32, "Snap To DrawingObject"},
      {64, "Snap To Trace Corner"}, {1024, "Snap To "}, {3, "Snap To "}};
  for (const auto& [code, text] : snaps) {
    const auto snappedTo = static_cast<qsb::qviSnapTo>(code);
    e.MouseDown(1, 2, 1, 1, snappedTo);
    EXPECT_EQ(q1.MarkerPopUpText(qviWhichMarker::qvMarker1), text) << code;
    e.MouseUp(1, 2, 3, 4, snappedTo);
    EXPECT_EQ(q1.MarkerPopUpText(qviWhichMarker::qvMarker2), text) << code;
  }
  e.MouseDown(1, 2, 1, 1, qsb::qviSnapTo::qvSnapToPad);
  e.MouseUp(1, 2, 3, 4, qsb::qviSnapTo::qvSnapToPad);
  ASSERT_EQ(q1.MarkerPopUpText(qviWhichMarker::qvMarker1), "Snap To Pad");
  // Ctrl+F3: Mark 1 to a typed X, Y.
  messages->QueueText("2");
  messages->QueueText("3");
  ASSERT_TRUE(gfrmMarkers().RunMarkerShortCuts(&q1, 114, 2));
  float x = 0, y = 0;
  ASSERT_TRUE(q1.Marker(qviWhichMarker::qvMarker1, &x, &y));
  EXPECT_FLOAT_EQ(x, 2);
  EXPECT_EQ(q1.MarkerPopUpText(qviWhichMarker::qvMarker1), "");
  EXPECT_EQ(q1.MarkerPopUpText(qviWhichMarker::qvMarker2), "Snap To Pad");
}

TEST_F(PressReleaseTest, CtrlPressesWithNothingSnapped) {
  qsb::Quorvex& q1 = views->Quorvex1();
  qsb::QuorvexEvents& e = q1.Events();
  // Arc snapping on release: the press still switches to marker 2's mode (marker 1 only on a
  // part under the point, which this board's unsorted parts do not give).
  e.MouseDown(1, 2, 3, 3, qsb::qviSnapTo::qvSnapToNone);
  float x = 0, y = 0;
  EXPECT_EQ(views->gCursorMode, 11);
  EXPECT_FALSE(q1.MouseClickAutoSearch());
  views->CancelCursor();
  // Without arc snapping: a beep and nothing else.
  views->gMouseUpSnap = 1;
  const auto beeps = platform::CurrentDesktop().Beeps();
  views->mnuMarkers_Click(3);
  e.MouseDown(1, 2, 5, 5, qsb::qviSnapTo::qvSnapToNone);
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 1);
  EXPECT_FALSE(q1.Marker(qviWhichMarker::qvMarker1));
  EXPECT_EQ(views->gCursorMode, 0);
  // Shift+Ctrl: marker 2 at a snapped press, a beep otherwise.
  qsb::qviSides top = qsb::qviSides::qvTop;
  q1.SetMarker(qviWhichMarker::qvMarker1, 1, 1, top, true);
  e.MouseDown(1, 3, 5, 5, qsb::qviSnapTo::qvSnapToNone);
  EXPECT_FALSE(q1.Marker(qviWhichMarker::qvMarker2));
  e.MouseDown(1, 3, 6, 6, qsb::qviSnapTo::qvSnapToDrill);
  ASSERT_TRUE(q1.Marker(qviWhichMarker::qvMarker2, &x, &y));
  EXPECT_FLOAT_EQ(x, 6);
  // A right release with Ctrl and nothing snapped centres the view, no marker.
  views->mnuMarkers_Click(3);
  views->gMouseUpSnap = 565;
  q1.FitObjectInView(system, 80);
  e.MouseUp(2, 2, 4, 5, qsb::qviSnapTo::qvSnapToNone);
  EXPECT_FALSE(q1.Marker(qviWhichMarker::qvMarker2));
  EXPECT_NEAR(q1.CenterX(), 4, 0.01);
}

// The marker toolbar button's mode 10 and the mode 11 it leads to: with snapping on, a press
// that snaps to nothing beeps and sets no mark, and the mode stays for another press; snapping
// off places the mark at the pressed point. A mark 2 set at the press ends the mode.
TEST_F(PressReleaseTest, MarkModePressesFollowTheSnapRule) {
  qsb::Quorvex& q1 = views->Quorvex1();
  struct Row {
    const char* what;
    int32_t mode, downSnap, upSnap;
    qsb::qviSnapTo snapped;
    bool marked;
    int32_t modeAfter;
  };
  const Row rows[] = {
      {"mark 1, nothing snapped", 10, 445, 1, qsb::qviSnapTo::qvSnapToNone, false, 10},
      {"mark 1 on a pad", 10, 445, 1, qsb::qviSnapTo::qvSnapToPad, true, 11},
      {"mark 1, snapping off", 10, 0, 0, qsb::qviSnapTo::qvSnapToNone, true, 11},
      {"mark 2, nothing snapped", 11, 445, 1, qsb::qviSnapTo::qvSnapToNone, false, 11},
      {"mark 2 on a pad", 11, 445, 1, qsb::qviSnapTo::qvSnapToPad, true, 0},
      {"mark 2, snapping off", 11, 0, 0, qsb::qviSnapTo::qvSnapToNone, true, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    views->mnuMarkers_Click(3);
    qsb::qviSides top = qsb::qviSides::qvTop;
    if (r.mode == 11) q1.SetMarker(qviWhichMarker::qvMarker1, 1, 1, top, true);
    views->SetCursor(r.mode, static_cast<int32_t>(qsb::qviMousePointers::qvMPCross));
    views->gMouseDownSnap = r.downSnap;
    views->gMouseUpSnap = r.upSnap;
    const auto beeps = platform::CurrentDesktop().Beeps();
    q1.Events().MouseDown(1, 0, 2.5f, 3.5f, r.snapped);
    const auto mark = r.mode == 10 ? qviWhichMarker::qvMarker1 : qviWhichMarker::qvMarker2;
    float x = 0, y = 0;
    EXPECT_EQ(q1.Marker(mark, &x, &y), r.marked);
    if (r.marked) EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + (r.marked ? 0 : 1));
    EXPECT_EQ(views->gCursorMode, r.modeAfter);
    views->CancelCursor();
  }
}

// A plate item picked by an earlier press does not count for a later press that picks nothing.
TEST_F(PressReleaseTest, EveryPressClearsThePlateItemPick) {
  qsb::QuorvexEvents& e = views->Quorvex1().Events();
  for (const auto& [button, shift] : {std::pair{2, 0}, {1, 2}}) {
    SCOPED_TRACE(button * 10 + shift);
    views->gPlateItemPicked = true;  // as left by a press on a plate's rod
    e.MouseDown(button, shift, 2, 2, qsb::qviSnapTo::qvSnapToPad);
    EXPECT_FALSE(views->gPlateItemPicked);
    e.MouseUp(button, shift, 2, 2, qsb::qviSnapTo::qvSnapToPad);
  }
}

TEST_F(PressReleaseTest, AreaModesStartARubberBand) {
  qsb::Quorvex& q1 = views->Quorvex1();
  views->SetCursor(27, 2);
  q1.SetMouseClickAutoSearch(false);
  q1.Events().MouseDown(1, 0, 2, 2, qsb::qviSnapTo::qvSnapToNone);
  EXPECT_EQ(views->gCursorMode, 27);
  EXPECT_FALSE(q1.MouseClickAutoSearch());  // the mode's press, not a shape drag
  // Mode 1 grabs the current board.
  views->SetCursor(1, 2);
  q1.Events().MouseDown(1, 0, 2, 2, qsb::qviSnapTo::qvSnapToNone);
  EXPECT_EQ(views->gDragCB, board);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(PressReleaseTest, AreaModesSelectTheTestPointsInTheBox) {
  auto set = board->Fixtures()->Current();
  ASSERT_TRUE(set);
  const auto n2 = NetOf(board, "N2")->ID();
  const int32_t in1 = set->TPAddWithNet(1, "T1", 2, 2, qsb::qviSides::qvTop, 0.035f, n2);
  const int32_t in2 = set->TPAddWithNet(2, "T2", 3, 3, qsb::qviSides::qvBottom, 0.035f, n2);
  const int32_t out = set->TPAddWithNet(3, "T3", 8, 8, qsb::qviSides::qvTop, 0.035f, n2);
  struct Row {
    int32_t mode;
    bool bottomSelected;
  };
  for (const Row& r : {Row{27, false}, Row{68, true}}) {
    SCOPED_TRACE(r.mode);
    for (int32_t i : {in1, in2, out}) set->SetTPSelected(i, false);
    views->SetCursor(r.mode, 2);
    views->gClickPending = true;
    qsb::QuorvexEvents& e = views->Quorvex1().Events();
    e.MouseDown(1, 0, 1, 1, qsb::qviSnapTo::qvSnapToNone);
    e.MouseUp(1, 0, 4, 4, qsb::qviSnapTo::qvSnapToNone);
    EXPECT_TRUE(set->TPSelected(in1));
    EXPECT_EQ(set->TPSelected(in2), r.bottomSelected);
    EXPECT_FALSE(set->TPSelected(out));
    EXPECT_EQ(views->gCursorMode, 0);
    EXPECT_FALSE(views->gClickPending);
    EXPECT_EQ(views->gMouseDownView, nullptr);
  }
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// A placement step whose pad rules give a scripted answer.
class ScriptedStep : public clsPlaceProbes {
 public:
  int32_t result = 0;
  int asked = 0;
  std::string padType;  // the pad type last judged
  int32_t PadOK(qsb::CircuitBoard*, qsb::Fixture*, int32_t, float&, float&, float, float,
                const std::string& type, int32_t, int32_t, int32_t, std::vector<int32_t>&, bool, int32_t&,
                int32_t&, bool, float&, float&) override {
    ++asked;
    padType = type;
    return result;
  }
};

class TestPointDropTest : public PressReleaseTest {
 protected:
  void SetUp() override {
    PressReleaseTest::SetUp();
    set = board->Fixtures()->Current();
    ASSERT_TRUE(set);
    tp = set->TPAddWithNet(1, "T1", 5, 5, qsb::qviSides::qvTop, 0.035f, NetOf(board, "N2")->ID());
    step = std::make_shared<ScriptedStep>();
    gCurrentStep() = step;
    CurrentSession().SetProjectChanged(false);
  }
  void TearDown() override {
    gCurrentStep() = nullptr;
    PressReleaseTest::TearDown();
  }
  // Starts the drag of the test point, pressed in the first view, and releases it at the point.
  void DropAt(float x, float y) {
    views->gDragTP = tp;
    views->gMouseDownView = &views->Quorvex1();
    views->SetTestPointDrag(0.035f);
    paintsBefore = paints[0];
    views->Quorvex1().Events().MouseUp(1, 0, x, y, qsb::qviSnapTo::qvSnapToNone);
  }
  // The release ended with the view repainted and the press forgotten (its final resets).
  bool RedrawnAndReset() const { return paints[0] > paintsBefore && views->gMouseDownView == nullptr; }
  int paintsBefore = 0;
  std::shared_ptr<qsb::Fixture> set;
  int32_t tp = 0;
  std::shared_ptr<ScriptedStep> step;
};

TEST_F(TestPointDropTest, OntoAPadOfAnotherNetAsksFirst) {
  messages->QueueAnswer(platform::MsgBoxResult::No);
  DropAt(1, 1);
  EXPECT_EQ(messages->Last().text, "Placing Test Point on a different net! Continue?");
  EXPECT_FLOAT_EQ(set->TPX(tp), 5);  // No keeps it
  EXPECT_EQ(views->gCursorMode, 0);
  EXPECT_FALSE(RedrawnAndReset());  // No ends the release at once
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  DropAt(1, 1);
  EXPECT_NEAR(set->TPX(tp), 1, 1e-4);
  EXPECT_NEAR(set->TPY(tp), 1, 1e-4);
  EXPECT_TRUE(RedrawnAndReset());  // the moved test point is drawn where it now is
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  EXPECT_FALSE(system->DrawingObjects().ObjectExists("GeneralDraw"));
  // The pad is judged with its worked-out type, not a label nothing has filled yet.
  auto layer = gfGetTopLayer(board.get());
  ASSERT_TRUE(layer);
  const std::string type = layer->PadType(layer->FindPad(1, 1));
  EXPECT_FALSE(type.empty());
  EXPECT_EQ(step->padType, type);
}

// With the step's own rules: a test point dropped a little further along its pad is not kept
// back by its own spacing.
TEST_F(TestPointDropTest, ADroppedTestPointDoesNotCollideWithItself) {
  auto rules = std::make_shared<clsPlaceProbes>();
  // The pad under U1's pin takes probes on pins and on plain pads.
  rules->SetPlaceOnSMPins(true);
  rules->SetPlaceOnPads(true);
  gCurrentStep() = rules;
  // Probes of family 1 keep 0.1 in apart, centre to centre.
  ProbeParameters& params = ProbeLib().params;
  const ProbeParameters saved = params;
  params.UseCenterSpacing = true;
  params.FamilySeparations = {{0.0f, 0.1f}, {0.1f, 0.1f}};
  const int32_t n1 = NetOf(board, "N1")->ID();
  set->SetTPX(tp, 1.0f);
  set->SetTPY(tp, 1.0f);
  set->SetTPPNetID(tp, n1);
  set->SetTPFamily(tp, 1);
  DropAt(1.005f, 1.0f);
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_NEAR(set->TPX(tp), 1.005f, 1e-4);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  // Another test point there still keeps the drop back.
  const int32_t other = set->TPAddWithNet(2, "T2", 0.96f, 1.0f, qsb::qviSides::qvTop, 0.035f, n1);
  set->SetTPFamily(other, 1);
  DropAt(1.01f, 1.0f);
  EXPECT_NEAR(set->TPX(tp), 1.005f, 1e-4);
  EXPECT_EQ(views->gCursorMode, 0);
  params = saved;
}

TEST_F(TestPointDropTest, RuleBreakingNoPadAndNoStep) {
  step->result = 5;  // a broken rule ends the drop silently, and the release at once
  DropAt(1, 1);
  EXPECT_FLOAT_EQ(set->TPX(tp), 5);
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_EQ(views->gCursorMode, 0);
  EXPECT_FALSE(RedrawnAndReset());
  // No pad under the point: the rules are not asked about pad 0, the test point stays.
  step->result = 0;
  step->asked = 0;
  DropAt(8, 8);
  EXPECT_EQ(step->asked, 0);
  EXPECT_FLOAT_EQ(set->TPX(tp), 5);
  EXPECT_EQ(views->gCursorMode, 0);
  // No step: the message, nothing moved, the fixture marked changed.
  gCurrentStep() = nullptr;
  CurrentSession().SetProjectChanged(false);
  DropAt(1, 1);
  EXPECT_EQ(messages->Last().text, "No Pad Step Selected. Select a pad step from the macro.");
  EXPECT_FLOAT_EQ(set->TPX(tp), 5);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  EXPECT_TRUE(RedrawnAndReset());
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(ClicksTest, RightClicksAskForTheMenuOfTheObject) {
  struct Row {
    int32_t design, shift;
    float x, y;
    const char* menu;  // the last call logged, "" none
  };
  const Row rows[] = {{1, 0, 1, 1, "RunPlaceOnPadMenu 1 0"},
                      {0, 0, 1, 1, "RunDefineNetMenu N1"},
                      {0, 0, 9, 9, "RunViewPortMenu Center ViewPort At X,Y (From 0,0)"},
                      {1, 0, 9, 9, "RunEditProbesMenu"},
                      {1, 2, 9, 9, ""}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.menu);
    Program().window.designViewMode = r.design;
    calls->log.clear();
    views->gMouseDownX = r.x;
    views->gMouseDownY = r.y;
    Click(2, r.shift, r.x, r.y);
    EXPECT_EQ(calls->log.empty() ? "" : calls->log.back(), r.menu);
  }
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// A right click on a trace away from its pads offers the trace's net; on a part of the other
// side only while the parts show both sides.
TEST_F(ClicksTest, RightClicksOnATraceAndOnAPartOfTheOtherSide) {
  Program().window.designViewMode = 0;
  auto top = board->Layers()->Item(1);
  ASSERT_TRUE(top);
  top->AddTrace(6, 1, 6, 5, 0.02f, NetOf(board, "N2")->ID());
  board->Parts()->Add("U9", qsb::qviSides::qvBottom, 8.0f, 7.0f, 1.0f, 1.0f);
  struct Row {
    bool bothSides;
    float x, y;
    const char* menu;
  };
  for (const Row& r : {Row{false, 6.0f, 2.0f, "RunDefineNetMenu N2"}, Row{false, 8.0f, 7.0f, ""},
                       Row{true, 8.0f, 7.0f, "RunPartMenu U9"}}) {
    SCOPED_TRACE(r.menu);
    board->Parts()->SetViewBothSides(r.bothSides);
    calls->log.clear();
    views->gMouseDownX = r.x;
    views->gMouseDownY = r.y;
    Click(2, 0, r.x, r.y);
    const bool logged = std::find(calls->log.begin(), calls->log.end(), r.menu) != calls->log.end();
    if (*r.menu) {
      EXPECT_TRUE(logged);
    } else {
      EXPECT_EQ(std::count_if(calls->log.begin(), calls->log.end(),
                              [](const std::string& l) { return l.rfind("RunPartMenu", 0) == 0; }),
                0);
    }
  }
}

// A left click on a bead pad on the bead design page selects its bead (the beads grid's row)
// instead of making the pad's net current; on any other page it makes the net current.
TEST_F(ClicksTest, LeftClickOnABeadPadSelectsItsBeadOnTheBeadPage) {
  auto top = board->Layers()->Item(1);
  ASSERT_TRUE(top);
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  ASSERT_GE(top->pfAddPad(4, 1, round, NetOf(board, "N2")->ID(), 0, 0, 0, "Bead", "", 0, 0), 1);
  const std::string row = "SelectBeadRowAt 1 " + std::to_string(4.0f) + " " + std::to_string(1.0f);
  for (int32_t design : {3, 1}) {
    SCOPED_TRACE(design);
    Program().window.designViewMode = design;
    board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, nullptr);
    calls->log.clear();
    Click(1, 0, 4.0f, 1.0f);
    const bool asked = std::find(calls->log.begin(), calls->log.end(), row) != calls->log.end();
    EXPECT_EQ(asked, design == 3);
    EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1) == NetOf(board, "N2"), design != 3);
  }
  Program().window.designViewMode = 0;
}

TEST_F(ClicksTest, LayerButtonMenuWithAScriptedColour) {
  auto layer = board->Layers()->Item(1);
  ASSERT_TRUE(layer);
  qsb::QuorvexEvents& e = views->Quorvex1().Events();
  const int32_t before = layer->Color(qsb::qviSetColor::qvSCScreen);
  // Colour prompt cancelled: nothing changes.
  calls->layerMenuChoice = 0;
  messages->QueueCancel();
  e.MouseUpOnLayerSelect(2, layer.get());
  EXPECT_EQ(layer->Color(qsb::qviSetColor::qvSCScreen), before);
  // A chosen colour goes to the screen and printer colours (a trace layer keeps its pad colours).
  const int32_t pads = layer->PadsForeColor();
  messages->QueueColor(0x123456);
  e.MouseUpOnLayerSelect(2, layer.get());
  EXPECT_EQ(layer->Color(qsb::qviSetColor::qvSCScreen), 0x123456);
  EXPECT_EQ(layer->Color(qsb::qviSetColor::qvSCPrinterColor), 0x123456);
  EXPECT_EQ(layer->PadsForeColor(), pads);
  // No item chosen, or no layer: nothing.
  calls->layerMenuChoice = -1;
  e.MouseUpOnLayerSelect(2, layer.get());
  e.MouseUpOnLayerSelect(2, nullptr);
  EXPECT_EQ(calls->Count("RunLayerMenu"), 3);
  EXPECT_EQ(layer->Color(qsb::qviSetColor::qvSCScreen), 0x123456);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The panel move's release over a panel without trace layers moves nothing and leaves the project
// unchanged; the mode ends as after any release.
TEST_F(CursorModesTest, APanelWithoutTraceLayersIsNotMovedByTheRelease) {
  auto product = system->Products().Add("P", "P|");
  auto board = product->CircuitBoards().Add("B1");
  board->psSetExtents(0, 0, 10, 10);
  CurrentSession().SetCurrentProduct(product);
  views->SetCurrentCB(product, board, false);
  CurrentSession().SetProjectChanged(false);
  views->SetCursorMode(37);
  qsb::QuorvexEvents& e = views->Quorvex1().Events();
  e.MouseDown(1, 0, 5, 7, qsb::qviSnapTo::qvSnapToNone);
  e.MouseUp(1, 0, 5, 7, qsb::qviSnapTo::qvSnapToNone);
  EXPECT_EQ(views->gCursorMode, 0);
  EXPECT_FLOAT_EQ(board->MinX(), 0);
  EXPECT_FALSE(CurrentSession().ProjectChanged());
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// A right click on a pad offers its net with the test point under the click: the main set's,
// else a drilled alternate's together with the alternates set, so the menu acts on that set.
TEST_F(ClicksTest, TheNetMenuGetsTheTestPointAndTheSetItWasFoundIn) {
  Program().window.designViewMode = 0;
  auto main = gfGetFixture(board.get(), "MFK|");
  ASSERT_TRUE(main);
  auto alternates = board->Fixtures()->Add("ALTF|", "ALTF|");
  const int32_t n1 = NetOf(board, "N1")->ID();
  struct Row {
    bool onMain, onAlternates;  // a test point at the pad in that set
    bool alternate;             // what the menus are told
  };
  for (const Row& r : {Row{true, true, false}, Row{false, true, true}, Row{false, false, false}}) {
    SCOPED_TRACE(std::to_string(r.onMain) + " " + std::to_string(r.onAlternates));
    for (auto& set : {main, alternates})
      while (set->TPCount() > 0) set->TPDelete(1);
    const int32_t onMain = r.onMain ? main->TPAddWithNet(1, "T1", 1, 1, qsb::qviSides::qvTop, 0.035f, n1) : 0;
    const int32_t onAlt =
        r.onAlternates ? alternates->TPAddWithNet(1, "A1", 1, 1, qsb::qviSides::qvTop, 0.035f, n1) : 0;
    calls->log.clear();
    views->gMouseDownX = views->gMouseDownY = 1;
    Click(2, 0, 1, 1);
    ASSERT_EQ(calls->log.back(), "RunDefineNetMenu N1");
    EXPECT_EQ(calls->netMenuPad, 1);
    EXPECT_EQ(calls->netMenuTestPoint, r.onMain ? onMain : onAlt);
    EXPECT_EQ(calls->netMenuSet, r.alternate ? alternates.get() : main.get());
    EXPECT_EQ(PopupMenus().gAlternateTPSet, r.alternate);
  }
}

// On the bead design page a right click on a trace offers a bead on it, after the click's side,
// the board's fixture object and the alternate mark have been taken from this click.
TEST_F(ClicksTest, TheBeadMenuComesWithTheClicksOwnSideAndBoard) {
  auto top = board->Layers()->Item(1);
  ASSERT_TRUE(top);
  top->AddTrace(6, 1, 6, 5, 0.02f, NetOf(board, "N2")->ID());
  Program().window.designViewMode = 3;
  views->gLastClickSide = 2;
  views->gMyCB.reset();
  PopupMenus().gAlternateTPSet = true;
  messages->QueueCancel();
  calls->log.clear();
  views->gMouseDownX = 6;
  views->gMouseDownY = 2;
  Click(2, 0, 6, 2);
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown().back().kind, platform::PromptKind::Popup);
  EXPECT_EQ(calls->Count("RunDefineNetMenu N2"), 0);
  EXPECT_EQ(views->gLastClickSide, 1);
  EXPECT_EQ(views->gMyCB, gfGetMyCB(board.get()));
  EXPECT_FALSE(PopupMenus().gAlternateTPSet);
  Program().window.designViewMode = 0;
}

}  // namespace
}  // namespace qx::test
