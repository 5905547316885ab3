// The press and release halves of the board views' cursor modes: the box selections, keep-outs,
// the DFT area, the plate items added at a press, the plate areas and the rows that reach windows
// of their own (recorded with their arguments).
#include "app/base/program_state.h"
#include "app/analysis/dft_analysis.h"
#include "app/base/fixture_lookups.h"
#include "app/fixture/drill_defs.h"
#include "app/fixture/fixture_hardware.h"
#include "app/fixture/plate_drawing_objects.h"
#include "app/fixture/plate_holes.h"
#include "app/fixture/plate_select.h"
#include "app/fixture/plate_state.h"
#include "app/fixture/probe_drilling.h"
#include "app/fixture/plates.h"
#include "app/fixture/rod_items.h"
#include "app/fixture/transfer_probes.h"
#include "app/base/layer_regions.h"
#include "app/fixture/cutout_drawing.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "app/views/cut_down_drawing.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "app/model/my_cb_lookups.h"
#include "app/probes/probe_library_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/shapes/closed_shape.h"
#include "platform/archive/archiver.h"
#include "platform/core/text_file.h"
#include "tests/app/views/main_views_fixture.h"
#include "tests/common/plate_samples.h"

namespace qx::test {
namespace {

using qsb::qviSnapTo;

class CursorModeActionsTest : public MainViewsTest {
 protected:
  void SetUp() override {
    MainViewsTest::SetUp();
    views->gsLoadSnapSettings();
    product = AddProduct("P", 1);
    board = Board(product, 1);
    CurrentSession().SetCurrentProduct(product);
    views->SetCurrentCB(product, board, false);
    calls->log.clear();
  }
  // A press and a release of the button in Quorvex1 in the mode, as the view raises them.
  void Drag(int32_t mode, int32_t button, int32_t shift, float x1, float y1, float x2, float y2,
            int32_t snapped = 0) {
    views->SetCursor(mode, 2);
    qsb::QuorvexEvents& e = views->Quorvex1().Events();
    e.MouseDown(button, shift, x1, y1, static_cast<qviSnapTo>(snapped));
    e.MouseUp(button, shift, x2, y2, static_cast<qviSnapTo>(snapped));
  }
  void Press(int32_t mode, float x, float y, int32_t snapped) {
    views->SetCursor(mode, 2);
    views->Quorvex1().Events().MouseDown(1, 0, x, y, static_cast<qviSnapTo>(snapped));
  }
  int32_t Selected(const std::shared_ptr<qsb::Fixture>& set) {
    int32_t n = 0;
    for (int32_t i = 1; i <= set->TPCount(); ++i) n += set->TPSelected(i) ? 1 : 0;
    return n;
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
};

TEST_F(CursorModeActionsTest, NeighbourRowsRecordTheirCallAndArguments) {
  struct Row {
    int32_t mode, button;
    float x2, y2;
    const char* call;  // "" none
    int32_t modeAfter;
  };
  const Row rows[] = {
      {42, 1, 4, 5, "SetInsideSelectedArea 1,1.5,4,5 0", 42},
      {78, 1, 4, 5, "SetOutsideSelectedArea 1,1.5,4,5", 78},
      {43, 1, 4, 5, "SetSelectOnMouseClick 4,5", 43},
      {43, 2, 4, 5, "", 43},
      {63, 1, 4, 5, "DrawCutDownRegion P1 1 1,1.5,4,5", 0},
      {64, 1, 4, 5, "AddBeadKeepout P1 1 1,1.5,4,5 BDKeepout 2", 0},
      {65, 1, 4, 5, "AddBeadKeepout P1 1 1,1.5,4,5 BDKeepout 7", 66},
      {4, 2, 4, 5, "RunViewPortMenu Center ViewPort At X,Y (From 0,0)", 4},
      {1, 1, 4, 5, "gsRefreshCBPlacementNodes P1", 0},
      {44, 1, 9, 9, "", 44},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.mode) + " " + r.call);
    calls->log.clear();
    views->CancelCursor();
    calls->log.clear();
    Drag(r.mode, r.button, 0, 1, 1.5f, r.x2, r.y2);
    if (*r.call)
      EXPECT_EQ(calls->Count(r.call), 1);
    else
      for (const auto& entry : calls->log) EXPECT_EQ(entry.find("Set"), std::string::npos) << entry;
    EXPECT_EQ(views->gCursorMode, r.modeAfter);
    EXPECT_EQ(views->gMouseDownView, nullptr);
  }
  // While a bead placement run lets events through, the bead modes draw nothing.
  Program().window.beadPlacing = true;
  for (const Row& r : {rows[4], rows[5], rows[6]}) {
    SCOPED_TRACE(std::string("placing ") + r.call);
    views->CancelCursor();
    calls->log.clear();
    Drag(r.mode, r.button, 0, 1, 1.5f, r.x2, r.y2);
    EXPECT_EQ(calls->Count(r.call), 0);
  }
  Program().window.beadPlacing = false;
  // The tooling drill acts at the press.
  views->CancelCursor();
  Press(31, 2, 3, 1);
  EXPECT_EQ(calls->log.back(), "gsSetToolingDrillAtXY P1 2,3");
  // Mode 1 moved the board it grabbed by the drag.
  views->CancelCursor();
  const float left = board->MinX();
  Drag(1, 1, 0, 1, 1, 3, 2);
  EXPECT_NEAR(board->MinX(), left + 2, 1e-4);
  EXPECT_EQ(views->gDragCB, nullptr);
}

TEST_F(CursorModeActionsTest, BoxModesSelectExactlyTheTestPointsOfTheirSet) {
  auto main = board->Fixtures()->Current();
  ASSERT_TRUE(main);
  auto alternates = board->Fixtures()->Add("ALTF|", "ALTF|");
  board->Fixtures()->SetCurrent(main);
  ASSERT_EQ(gfGetFixture(board.get(), "ALTF|"), alternates);
  const auto top = qsb::qviSides::qvTop, bottom = qsb::qviSides::qvBottom;
  // Inside the box 1,1 - 4,4: two top and one bottom main point, two top alternates.
  for (auto [x, y, side] : {std::tuple{2.f, 2.f, top}, {3.f, 3.f, top}, {2.5f, 2.f, bottom}, {8.f, 8.f, top}})
    main->TPAdd(main->TPCount() + 1, "T", x, y, side, 0.035f);
  for (auto [x, y, side] : {std::tuple{2.f, 3.f, top}, {3.f, 2.f, top}, {9.f, 9.f, top}})
    alternates->TPAdd(alternates->TPCount() + 1, "A", x, y, side, 0.035f);
  struct Row {
    int32_t mode, mainSelected, alternatesSelected;
  };
  for (const Row& r : {Row{27, 2, 0}, Row{68, 3, 0}, Row{59, 0, 2}}) {
    SCOPED_TRACE(r.mode);
    for (const auto& set : {main, alternates})
      for (int32_t i = 1; i <= set->TPCount(); ++i) set->SetTPSelected(i, false);
    views->gClickPending = true;
    Drag(r.mode, 1, 0, 1, 1, 4, 4);
    EXPECT_EQ(Selected(main), r.mainSelected);
    EXPECT_EQ(Selected(alternates), r.alternatesSelected);
    EXPECT_EQ(views->gCursorMode, 0);
    EXPECT_FALSE(views->gClickPending);
  }
}

// "In Area" of the plates window's probe select menu boxes the sets of the probe editor's edit
// scope on every board; "In Area" of its drilled alternates menu boxes the drilled alternates of
// every board, whatever the scope.
TEST_F(CursorModeActionsTest, InAreaOfTheDrilledAlternatesMenuSelectsAlternatesInAnyEditScope) {
  auto two = AddProduct("Q", 2);
  CurrentSession().SetCurrentProduct(two);
  views->SetCurrentCB(two, Board(two, 1), false);
  const auto top = qsb::qviSides::qvTop, bottom = qsb::qviSides::qvBottom;
  std::vector<std::pair<std::shared_ptr<qsb::Fixture>, std::shared_ptr<qsb::Fixture>>> sets;  // main, alternates
  for (int b = 1; b <= 2; ++b) {
    auto cb = Board(two, b);
    auto main = cb->Fixtures()->Current();
    ASSERT_TRUE(main);
    auto alternates = cb->Fixtures()->Add("ALTF|", "ALTF|");
    cb->Fixtures()->SetCurrent(main);
    // Inside the box 1,1 - 4,4 on the top: two main points and two alternates; one alternate
    // inside on the bottom; one of each outside.
    for (auto [x, y, side] : {std::tuple{2.f, 2.f, top}, {3.f, 3.f, top}, {8.f, 8.f, top}})
      main->TPAdd(main->TPCount() + 1, "T", x, y, side, 0.035f);
    for (auto [x, y, side] : {std::tuple{2.f, 3.f, top}, {3.f, 2.f, top}, {2.5f, 2.f, bottom}, {9.f, 9.f, top}})
      alternates->TPAdd(alternates->TPCount() + 1, "A", x, y, side, 0.035f);
    sets.emplace_back(main, alternates);
  }
  ASSERT_EQ(views->Quorvex1().Side(), top);
  struct Row {
    const char* menu;
    int32_t scope, mainSelected, alternatesSelected;  // on each board
  };
  const Row rows[] = {
      {"probes", 0, 2, 0},     {"probes", 1, 0, 2},     {"probes", 2, 2, 2},
      {"alternates", 0, 0, 2}, {"alternates", 1, 0, 2}, {"alternates", 2, 0, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.menu) + " scope " + std::to_string(r.scope));
    for (const auto& [main, alternates] : sets)
      for (const auto& set : {main, alternates})
        for (int32_t i = 1; i <= set->TPCount(); ++i) set->SetTPSelected(i, false);
    ProbeLib().giProbeEditScope = r.scope;
    const bool alternatesMenu = std::string(r.menu) == "alternates";
    if (alternatesMenu)
      gfRunSelectDrilledAlternates(0, false);
    else
      gfRunSelectProbesMenu(0, false);
    ASSERT_EQ(views->gCursorMode, alternatesMenu ? 59 : 27);
    qsb::QuorvexEvents& e = views->Quorvex1().Events();
    e.MouseDown(1, 0, 1, 1, qviSnapTo::qvSnapToNone);
    e.MouseUp(1, 0, 4, 4, qviSnapTo::qvSnapToNone);
    for (size_t b = 0; b < sets.size(); ++b) {
      SCOPED_TRACE("board " + std::to_string(b + 1));
      EXPECT_EQ(Selected(sets[b].first), r.mainSelected);
      EXPECT_EQ(Selected(sets[b].second), r.alternatesSelected);
    }
    EXPECT_EQ(views->gCursorMode, 0);
    EXPECT_EQ(views->CurrentCB(), Board(two, 1));
  }
  ProbeLib().giProbeEditScope = 0;
}

TEST_F(CursorModeActionsTest, KeepOutModesAddOneRectangleOnTheViewSide) {
  struct Row {
    int32_t mode;
    qsb::qviKeepoutType type;
    const char* key;  // named from the keep-out kind's name, numbered unique on the board
  };
  for (const Row& r : {Row{36, qsb::qviKeepoutType::qvKOProbes, "KeepOut1"},
                       Row{69, qsb::qviKeepoutType::qvKOFlyingProbe, "FPKO1"}}) {
    SCOPED_TRACE(r.mode);
    const int32_t before = board->pfHasKeepOuts() ? board->KeepOuts().Count() : 0;
    CurrentSession().SetProjectChanged(false);
    Drag(r.mode, 1, 0, 1, 1, 3, 2);
    ASSERT_EQ(board->KeepOuts().Count(), before + 1);
    auto added = board->KeepOuts().Item(before + 1);
    EXPECT_EQ(added->KeepOutType(), r.type);
    EXPECT_EQ(added->Key(), r.key);
    EXPECT_EQ(added->Side(), views->Quorvex1().Side());
    EXPECT_TRUE(added->Selected());
    // The earlier keep-out is no longer selected.
    if (before > 0) {
      EXPECT_FALSE(board->KeepOuts().Item(before)->Selected());
    }
    EXPECT_NEAR(added->Outline().VertexLoc(qsb::qviAxes::qvXAxis, 1), 1, 1e-4);
    EXPECT_TRUE(CurrentSession().ProjectChanged());
    EXPECT_EQ(views->gCursorMode, 0);
  }
}

TEST_F(CursorModeActionsTest, DFTAreaModeNarrowsTheAnalysisToTheBox) {
  auto dft = gfGetMyCB(board.get())->DFTAnalysis();
  dft->SetCB(board);
  Drag(74, 1, 0, 4, 5, 1, 2);
  EXPECT_TRUE(dft->AnalyzeArea());
  ASSERT_TRUE(dft->ValidArea());
  const auto& area = dft->AnalyzeAreaObject();
  ASSERT_EQ(area->ElementCount(), 1);
  EXPECT_FLOAT_EQ(area->XStart(1), 1);
  EXPECT_FLOAT_EQ(area->YEnd(1), 5);
  EXPECT_EQ(calls->Count("psInitDFTAnalysis P1"), 1);
  EXPECT_EQ(calls->log.back(), "PressDFTAnalyzeAreaButton");
  EXPECT_EQ(views->gCursorMode, 0);
  // With no current board there is no area to narrow, but the panel is set up again and its
  // area button pressed all the same.
  views->SetCurrentCB(product, nullptr, false);
  calls->log.clear();
  Drag(74, 1, 0, 4, 5, 1, 2);
  EXPECT_EQ(calls->Count("psInitDFTAnalysis -"), 1);
  ASSERT_FALSE(calls->log.empty());
  EXPECT_EQ(calls->log.back(), "PressDFTAnalyzeAreaButton");
  EXPECT_EQ(views->gCursorMode, 0);
}

// A click in the outline points mode with no outline being edited still redraws the view and
// refreshes the board's outline nodes.
TEST_F(CursorModeActionsTest, OutlinePointsWithNoOutlineRedrawAndRefreshTheNodes) {
  views->gCBOutlinePolyGon = nullptr;
  const int before = paints[0];
  Drag(72, 1, 0, 1, 1, 1, 1);
  EXPECT_GT(paints[0], before);
  EXPECT_EQ(calls->Count("gsRefreshCBOutlineNodes P1"), 1);
  EXPECT_EQ(views->gCursorMode, 72);
}

class PlateModeActionsTest : public CursorModeActionsTest {
 protected:
  void SetUp() override {
    CursorModeActionsTest::SetUp();
    gsCreateDefaultPlates(product.get());
    plate = gfAddPlate(product.get(), "Top", 1, -5, -5, 15, 15);
    plate->SetOffset(qsb::qviAxes::qvZAxis, 1);
    gsSetCurrentPlate(plate);
    Program().window.designViewMode = 2;
  }
  void TearDown() override {
    gsSetCurrentPlate(nullptr);
    CursorModeActionsTest::TearDown();
  }
  int32_t Elements(const std::shared_ptr<qsb::DrawingObject>& object) {
    return object ? object->ElementCount() : 0;
  }
  std::shared_ptr<qsb::Plate> plate;
};

TEST_F(PlateModeActionsTest, PressModesAddTheirItemOnlyWhenSnappedAndOnThePlate) {
  gDrillDefs().currentDrillDiameter = 0.04f;
  gDrillDefs().counterSinkDiameter = 0.1f;
  const int32_t pad = static_cast<int32_t>(qviSnapTo::qvSnapToPad);
  // Snapping on and nothing snapped: the snap message and nothing added.
  Press(14, 2, 2, 0);
  EXPECT_EQ(messages->Last().text, "No Snap Object Found!");
  EXPECT_EQ(Elements(gfGetPlateDrillObject(plate.get())), 0);
  Press(14, 2, 2, pad);
  auto drill = gfGetPlateDrillObject(plate.get());
  ASSERT_EQ(Elements(drill), 1);
  EXPECT_FLOAT_EQ(drill->XStart(1), 2);
  EXPECT_NEAR(drill->Radius(1), 0.02f, 1e-6);
  // Off the plate: its message, nothing added.
  Press(14, 40, 40, pad);
  EXPECT_EQ(Elements(drill), 1);
  // A counter-sink on the view's side; a transfer probe with its hole.
  Press(62, 3, 3, pad);
  EXPECT_EQ(Elements(gfGetOrAddPlateCounterSinkObject(plate.get(), 1, false)), 1);
  Press(56, 4, 4, pad);
  auto transfer = gfGetPlateTransferFixture(plate.get());
  ASSERT_TRUE(transfer);
  EXPECT_EQ(transfer->TPCount(), 1);
  EXPECT_FLOAT_EQ(transfer->TPX(1), 4);
  // The datum: its plate point, the mode ended, the plates window told.
  Press(24, 1.5f, 2.5f, 0);
  EXPECT_FLOAT_EQ(plate->Datum(qsb::qviAxes::qvXAxis), 1.5f);
  EXPECT_FLOAT_EQ(plate->Datum(qsb::qviAxes::qvYAxis), 2.5f);
  EXPECT_EQ(views->gCursorMode, 0);
  EXPECT_EQ(calls->Count("UpdatePlateDatum"), 1);
  // Without a plate: "No plate selected!".
  gsSetCurrentPlate(nullptr);
  Press(24, 1, 1, 0);
  EXPECT_EQ(messages->Last().text, "No plate selected!");
  Press(2, 1, 1, 0);
  EXPECT_EQ(messages->Last().text, "Keepout must be placed on selected plate!");
}

// An open polygon of the current cutout whose last vertex is dragged through the main view onto
// its start: the dragged vertex goes and the polygon closes behind the one before it, every vertex
// selected; with only three vertices the drop just moves the vertex.
TEST_F(PlateModeActionsTest, TheLastVertexOfAnOpenCutoutPolygonDroppedOnItsStartClosesIt) {
  struct Case {
    int32_t corners;
    int32_t verticesAfter;
    bool closedAfter;
  };
  for (const Case c : {Case{4, 3, true}, Case{3, 3, false}}) {
    SCOPED_TRACE(c.corners);
    auto cutout = qsb::test::MakeCutout("CO|" + std::to_string(c.corners), 0, 0, qsb::qviSides::qvTop);
    auto shape = std::make_shared<qsb::GCClosedShape>();
    cutout->Shapes().Add(shape);
    plate->Cutouts().Add(cutout, cutout->Key());
    cutout->psSetCutoutPlate(plate.get());
    auto polygon = shape->PolyGon("", "", "");
    ASSERT_TRUE(polygon);
    const std::pair<float, float> points[] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    for (int32_t i = 0; i < c.corners; ++i)
      polygon->VertexAdd(0, i == 0 ? qsb::qviPolyGonElementType::qvPGDStartAt : qsb::qviPolyGonElementType::qvPGDLINETO,
                         points[i].first, points[i].second);
    ASSERT_EQ(shape->ShapeType(), static_cast<int32_t>(qsb::qviClosedShapeType::qvCSPolygon));
    ASSERT_FALSE(polygon->Closed());
    for (int32_t i = 1; i <= c.corners; ++i) polygon->SetVertexSelect(i, i == c.corners);
    gsSetCurrentCutout(cutout);
    gsSetCurrentPolygon(polygon);
    CurrentSession().SetProjectChanged(false);
    const auto [lx, ly] = points[c.corners - 1];
    qsb::Quorvex& view = views->Quorvex1();
    views->CancelCursor();
    view.SetMouseClickSnap(0);  // no snapping: the release point is the pointer's
    view.PictureMouseDown(1, 0, lx, ly);
    ASSERT_TRUE(views->gCutoutDragging);
    view.PictureMouseMove(1, 0, lx, ly);
    view.PictureMouseMove(1, 0, lx / 2, ly / 2);
    view.PictureMouseMove(1, 0, 0, 0);
    view.PictureMouseUp(1, 0, 0, 0);
    EXPECT_FALSE(views->gCutoutDragging);
    EXPECT_EQ(polygon->VertexCount(), c.verticesAfter);
    EXPECT_EQ(polygon->Closed(), c.closedAfter);
    if (c.closedAfter) {
      for (int32_t i = 1; i <= polygon->VertexCount(); ++i) EXPECT_TRUE(polygon->VertexSelect(i)) << i;
      EXPECT_FLOAT_EQ(polygon->VertexLoc(qsb::qviAxes::qvXAxis, 3), 4.0f);  // the others keep their places
      EXPECT_FLOAT_EQ(polygon->VertexLoc(qsb::qviAxes::qvYAxis, 3), 2.0f);
      EXPECT_TRUE(CurrentSession().ProjectChanged());
    }
    gsSetCurrentPolygon(nullptr);
    gsSetCurrentCutout(nullptr);
  }
}

TEST_F(PlateModeActionsTest, ReleaseModesMakeTheirAreasAndBlocks) {
  // A plate keep-out and a probeable area, each the only selected element of its object.
  Drag(2, 1, 0, 1, 1, 3, 2);
  auto keepOuts = gfGetOrAddPlateKeepOutObject(plate.get());
  ASSERT_EQ(Elements(keepOuts), 1);
  EXPECT_TRUE(keepOuts->ElementSelected(1));
  EXPECT_EQ(calls->Count("gsAddKeepOutNode 1"), 1);
  Drag(34, 1, 0, 1, 1, 3, 2);
  EXPECT_EQ(Elements(gfGetOrAddPlateKeepInObject(plate.get())), 1);
  EXPECT_EQ(calls->Count("gsAddProbeableAreaNode 1"), 1);
  // The rods' placement area replaces the earlier one.
  Drag(77, 1, 0, 0, 0, 5, 5);
  Drag(77, 1, 0, 1, 1, 6, 6);
  auto area = gfGetRodsAreaObject();
  ASSERT_EQ(Elements(area), 1);
  EXPECT_FLOAT_EQ(area->XEnd(1), 6);
  // The transfer block: No keeps the mode; a right release asks nothing; Yes adds the block.
  ProbeLib().TransferBlockRows = 2;
  ProbeLib().TransferBlockColumns = 2;
  ProbeLib().TransferBlockSpacing = 0.1f;
  messages->QueueAnswer(platform::MsgBoxResult::No);
  Drag(40, 1, 0, 2, 2, 2, 2);
  EXPECT_EQ(views->gCursorMode, 40);
  EXPECT_FALSE(gfGetPlateTransferFixture(plate.get()));
  const size_t asked = messages->Shown().size();
  views->Quorvex1().Events().MouseDown(2, 0, 2, 2, qviSnapTo::qvSnapToNone);
  views->Quorvex1().Events().MouseUp(2, 0, 2, 2, qviSnapTo::qvSnapToNone);
  EXPECT_EQ(messages->Shown().size(), asked);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  Drag(40, 1, 0, 2, 2, 2, 2);
  EXPECT_EQ(messages->Last().text, "Add transfer block?");
  auto transfer = gfGetPlateTransferFixture(plate.get());
  ASSERT_TRUE(transfer);
  EXPECT_EQ(transfer->TPCount(), 4);
  EXPECT_EQ(views->gCursorMode, 0);
  // Transfer probes in a box: only the two of the block's top row there.
  gsUnselectPlateObjects(plate.get());
  Drag(41, 1, 0, 1.95f, 1.95f, 2.2f, 2.05f);
  EXPECT_EQ(Selected(transfer), 2);
  EXPECT_EQ(views->gCursorMode, 0);
}

TEST_F(PlateModeActionsTest, RightClickOnAPlateItemAsksForTheItemMenus) {
  gfAddPlateHole(plate.get(), nullptr, 0.1f, 2, 2, false, "Drill");  // unselected: answers False
  ASSERT_GT(gfFindPlainHoleAt(plate.get(), 2, 2, nullptr), 0);
  struct Row {
    float x, y;
    const char* menu;
  };
  for (const Row& r : {Row{2, 2, "RunEditItemsMenu"}, Row{8, 8, "RunPlatesEditMenu"}}) {
    SCOPED_TRACE(r.menu);
    calls->log.clear();
    views->gMouseDownX = views->gMouseDownLocX = r.x;
    views->gMouseDownY = views->gMouseDownLocY = r.y;
    views->gClickPending = true;
    views->ClickedDone(views->Quorvex1(), 2, 0, r.x, r.y, 0);
    ASSERT_FALSE(calls->log.empty());
    EXPECT_EQ(calls->log.back(), r.menu);
  }
}

// Mode 63's release without a recording stand-in: the box becomes the one selected cut-down of the
// layer the cut-down command chose, shown on the view's side; with no layer chosen nothing changes.
TEST_F(CursorModeActionsTest, CutDownBoxBecomesTheSelectedAreaOfTheChosenLayer) {
  auto paste = board->Layers()->Add("TopPaste", qsb::qviLayerTypes::qvLTPasteMask, "Top");
  auto earlier = gfAddLayerRegionRect(paste.get(), 0, 0, 1, 1, "CutDown");
  gsSelectPolyGonVertices(earlier.get(), true);
  MainViewsCalls plain;
  gCutDownLayer().reset();
  plain.DrawCutDownRegion(board.get(), 1, 1, 1.5f, 4, 5);
  EXPECT_EQ(paste->Regions()->Count(), 1);
  gCutDownLayer() = paste;
  plain.DrawCutDownRegion(board.get(), 1, 1, 1.5f, 4, 5);
  ASSERT_EQ(paste->Regions()->Count(), 2);
  const auto drawn = paste->Regions()->Item(2);
  EXPECT_NE(drawn->Key().find("CutDown"), std::string::npos);
  EXPECT_FLOAT_EQ(drawn->Min(qsb::qviAxes::qvXAxis), 1.0f);
  EXPECT_FLOAT_EQ(drawn->Min(qsb::qviAxes::qvYAxis), 1.5f);
  EXPECT_FLOAT_EQ(drawn->Max(qsb::qviAxes::qvXAxis), 4.0f);
  EXPECT_FLOAT_EQ(drawn->Max(qsb::qviAxes::qvYAxis), 5.0f);
  EXPECT_TRUE(gfIsRegionSelected(drawn.get()));
  EXPECT_FALSE(gfIsRegionSelected(earlier.get()));
  EXPECT_TRUE(paste->ViewTop());
  // A box dragged up and to the left keeps its corners in the drag's order: it starts where the
  // drag started and runs up the first x.
  plain.DrawCutDownRegion(board.get(), 1, 4, 5, 1, 1.5f);
  ASSERT_EQ(paste->Regions()->Count(), 3);
  const auto reversed = paste->Regions()->Item(3);
  const float corners[][2] = {{4, 5}, {4, 1.5f}, {1, 1.5f}, {1, 5}};
  ASSERT_EQ(reversed->VertexCount(), 4);
  for (int32_t v = 1; v <= 4; ++v) {
    EXPECT_FLOAT_EQ(reversed->VertexLoc(qsb::qviAxes::qvXAxis, v), corners[v - 1][0]) << v;
    EXPECT_FLOAT_EQ(reversed->VertexLoc(qsb::qviAxes::qvYAxis, v), corners[v - 1][1]) << v;
  }
  EXPECT_TRUE(reversed->Closed());
  EXPECT_TRUE(reversed->PointInside(2, 3, 0));
  gCutDownLayer().reset();
}

// A box dragged in mode 63 through the program's own neighbours: the area runs from the drag's start
// up the first x and ends with the end line at (0, 0) that closes it; the saved board file holds
// that end line, and the area loaded back is the same closed box.
TEST_F(CursorModeActionsTest, DraggedCutDownBoxEndsWithTheEndLineInTheSavedBoard) {
  auto paste = board->Layers()->Add("TopPaste", qsb::qviLayerTypes::qvLTPasteMask, "Top");
  views->SetCalls(std::make_shared<MainViewsCalls>());
  gCutDownLayer() = paste;
  Drag(63, 1, 0, 1, 1.5f, 4, 5);
  gCutDownLayer().reset();
  ASSERT_EQ(paste->Regions()->Count(), 1);
  const auto box = paste->Regions()->Item(1);
  using VT = qsb::qviPolyGonElementType;
  const VT types[] = {VT::qvPGDStartAt, VT::qvPGDLINETO, VT::qvPGDLINETO, VT::qvPGDLINETO, VT::qvPGDENDLINE};
  const float corners[][2] = {{1, 1.5f}, {1, 5}, {4, 5}, {4, 1.5f}, {0, 0}};
  ASSERT_EQ(gfUpperBound(box->Vertices()), 5);
  for (int32_t v = 1; v <= 5; ++v) {
    EXPECT_EQ(box->VertexType(v), types[v - 1]) << v;
    EXPECT_FLOAT_EQ(box->VertexLoc(qsb::qviAxes::qvXAxis, v), corners[v - 1][0]) << v;
    EXPECT_FLOAT_EQ(box->VertexLoc(qsb::qviAxes::qvYAxis, v), corners[v - 1][1]) << v;
  }

  platform::TemporaryFolder folder("qx-cutdown-box");
  const std::string path = (folder.Path() / "board.qxb").string();
  board->Save(path);
  const std::string saved = platform::ReadWholeFile(path);
  const size_t key = saved.find("<Key>CutDown1</Key>");
  ASSERT_NE(key, std::string::npos);
  std::vector<std::string> records;
  for (size_t at = saved.find("<Vertex>", key); at != std::string::npos && records.size() < 5;
       at = saved.find("<Vertex>", at + 1))
    records.push_back(saved.substr(at + 8, saved.find("</Vertex>", at) - at - 8));
  ASSERT_EQ(records.size(), 5u);
  std::vector<std::string> last(1);  // type|direction|end x|end y|...
  for (char c : records[4])
    if (c == '|')
      last.emplace_back();
    else
      last.back().push_back(c);
  ASSERT_GE(last.size(), 4u) << records[4];
  EXPECT_EQ(last[0], "5") << records[4];
  EXPECT_EQ(last[2], "0") << records[4];
  EXPECT_EQ(last[3], "0") << records[4];

  auto loaded = std::make_shared<qsb::CircuitBoard>();
  ASSERT_EQ(loaded->pfLoadCircuitBoardFile(path), 0);
  std::shared_ptr<qsb::Layer> layer;
  for (const auto& l : *loaded->Layers())
    if (l && l->LayerType() == qsb::qviLayerTypes::qvLTPasteMask) layer = l;
  ASSERT_TRUE(layer && layer->Regions() && layer->Regions()->Count() == 1);
  const auto back = layer->Regions()->Item(1);
  EXPECT_TRUE(back->Closed());
  EXPECT_EQ(back->VertexCount(), 4);
  EXPECT_TRUE(back->PointInside(2, 3, 0));
  EXPECT_FALSE(back->PointInside(0.5f, 0.5f, 0));
  EXPECT_FLOAT_EQ(back->Min(qsb::qviAxes::qvXAxis), 1.0f);
  EXPECT_FLOAT_EQ(back->Min(qsb::qviAxes::qvYAxis), 1.5f);
}

// Mode 67: the first release starts an open cut-down polygon on the chosen layer, each later left
// release adds a point and a click on the start point closes it; Esc keeps a polygon of three
// points as an area and drops a shorter one; without a chosen layer nothing is drawn.
TEST_F(CursorModeActionsTest, CutDownPolygonDrawnPointByPoint) {
  auto paste = board->Layers()->Add("TopPaste", qsb::qviLayerTypes::qvLTPasteMask, "Top");
  auto earlier = gfAddLayerRegionRect(paste.get(), 5, 5, 6, 6, "CutDown");
  gsSelectPolyGonVertices(earlier.get(), true);
  gCutDownLayer().reset();
  Drag(67, 1, 0, 1, 1, 3, 1);
  EXPECT_EQ(paste->Regions()->Count(), 1);
  EXPECT_EQ(gfCutDownPolygonBeingDrawn(), nullptr);
  views->CancelCursor();

  gCutDownLayer() = paste;
  Drag(67, 1, 0, 1, 1, 3, 1);
  ASSERT_EQ(paste->Regions()->Count(), 2);
  const auto drawn = paste->Regions()->Item(2);
  EXPECT_EQ(drawn->Key(), "CutDown2");
  EXPECT_EQ(drawn->Tag(), "0.004");
  EXPECT_EQ(gfCutDownPolygonBeingDrawn(), drawn);
  EXPECT_FALSE(drawn->Closed());
  EXPECT_EQ(drawn->VertexCount(), 2);
  EXPECT_FALSE(gfIsRegionSelected(earlier.get()));
  EXPECT_TRUE(paste->ViewTop());
  EXPECT_EQ(views->gCursorMode, 67);
  Drag(67, 2, 0, 3, 3, 3, 3);  // a right click adds nothing
  EXPECT_EQ(drawn->VertexCount(), 2);
  Drag(67, 1, 0, 3, 3, 3, 3);
  Drag(67, 1, 0, 1, 3, 1, 3);
  EXPECT_EQ(drawn->VertexCount(), 4);
  EXPECT_EQ(views->gCursorMode, 67);
  Drag(67, 1, 0, 1, 1, 1, 1);  // the start point closes it
  EXPECT_TRUE(drawn->Closed());
  EXPECT_EQ(drawn->VertexCount(), 4);
  EXPECT_EQ(views->gCursorMode, 0);
  EXPECT_EQ(gfCutDownPolygonBeingDrawn(), nullptr);
  EXPECT_TRUE(gfIsRegionSelected(drawn.get()));

  struct Row {
    std::vector<std::pair<float, float>> clicks;  // after the first drag from 1,1 to 3,1
    int32_t regionsAfter;
  };
  for (const Row& r : {Row{{}, 2}, Row{{{3, 3}}, 3}}) {
    SCOPED_TRACE(r.clicks.size());
    Drag(67, 1, 0, 1, 1, 3, 1);
    for (const auto& [x, y] : r.clicks) Drag(67, 1, 0, x, y, x, y);
    views->CancelCursor();
    EXPECT_EQ(paste->Regions()->Count(), r.regionsAfter);
    EXPECT_EQ(gfCutDownPolygonBeingDrawn(), nullptr);
    const auto last = paste->Regions()->Item(paste->Regions()->Count());
    EXPECT_TRUE(last->Closed());
  }
  gCutDownLayer().reset();
}

// Bead keep-outs of the box without a recording stand-in: the next free key after BK1 and BK2, a
// closed rectangle for shape 2, an open first line for a polygon; a cancel of the polygon drawing
// drops the selected bead keep-outs.
TEST_F(CursorModeActionsTest, BeadKeepOutsOfTheDrawnBox) {
  for (const char* key : {"BK1", "BK2"}) {
    auto other = std::make_shared<qsb::KeepOut>();
    other->SetKey(key);
    board->KeepOuts().Add(other, key);
  }
  MainViewsCalls plain;
  EXPECT_EQ(plain.AddBeadKeepout(nullptr, 1, 1, 1.5f, 4, 5, "BK", 2), nullptr);
  const auto box = plain.AddBeadKeepout(board.get(), 2, 1, 1.5f, 4, 5, "BK", 2);
  ASSERT_NE(box, nullptr);
  const auto boxKeepOut = board->KeepOuts().Item("BK3");
  ASSERT_NE(boxKeepOut, nullptr);
  EXPECT_EQ(&boxKeepOut->Outline(), box.get());
  EXPECT_EQ(boxKeepOut->KeepOutType(), qsb::qviKeepoutType::qvKOBeads);
  EXPECT_EQ(boxKeepOut->Side(), qsb::qviSides::qvBottom);
  EXPECT_EQ(boxKeepOut->Color(), 255);
  EXPECT_TRUE(boxKeepOut->Selected());
  EXPECT_EQ(box->VertexCount(), 4);
  EXPECT_TRUE(box->Closed());
  EXPECT_FLOAT_EQ(box->Min(qsb::qviAxes::qvXAxis), 1.0f);
  EXPECT_FLOAT_EQ(box->Max(qsb::qviAxes::qvYAxis), 5.0f);
  const auto line = plain.AddBeadKeepout(board.get(), 1, 1, 1, 2, 2, "BK", 1);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->VertexCount(), 2);
  EXPECT_NE(board->KeepOuts().Item("BK4"), nullptr);

  // The end of the polygon drawing: every selected bead keep-out goes, unasked; a selected keep-out
  // of another kind and an unselected bead keep-out stay.
  auto probeKeepOut = board->KeepOuts().Item("BK1");
  probeKeepOut->SetKeepOutType(qsb::qviKeepoutType::qvKOProbes);
  probeKeepOut->SetSelected(true);
  auto unselected = board->KeepOuts().Item("BK2");
  unselected->SetKeepOutType(qsb::qviKeepoutType::qvKOBeads);
  unselected->SetSelected(false);
  gsSetCurrentPolygon(line);
  plain.DeleteSelectedBeadKeepOuts(board.get());
  EXPECT_EQ(board->KeepOuts().Item("BK4"), nullptr);
  EXPECT_EQ(board->KeepOuts().Item("BK3"), nullptr);
  EXPECT_NE(board->KeepOuts().Item("BK1"), nullptr);
  EXPECT_NE(board->KeepOuts().Item("BK2"), nullptr);
  EXPECT_EQ(board->KeepOuts().Count(), 2);
  EXPECT_EQ(gfCurrentPolygon(), nullptr);
  EXPECT_TRUE(messages->Shown().empty());  // nothing asked
}

}  // namespace
}  // namespace qx::test
