// The board views' neighbours with the program's own calls (no recording stand-in): the compared
// layer that follows a pick, the draw mode a window hands back, the cutouts toolbar after a
// cancelled cursor, the transfer block outline, the undo records of cutout and polygon drags and
// the probe counts list of the board made current.
#include <memory>
#include <string>

#include "app/analysis/compare_state.h"
#include "app/base/program_state.h"
#include "app/fixture/plate_edit.h"
#include "app/fixture/plate_select.h"
#include "app/fixture/plate_undo.h"
#include "app/fixture/plates.h"
#include "app/fixture/transfer_probes.h"
#include "app/probes/probe_library_state.h"
#include "app/views/board_probe_counts.h"
#include "app/views/click_current_net.h"
#include "app/views/current_item_subsystem.h"
#include "app/views/current_page_commands.h"
#include "app/views/plates_page.h"
#include "app/views/view_helpers.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/layers.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/gcpolygon_draw_state.h"
#include "platform/ui/command_table.h"
#include "platform/ui/list_view.h"
#include "tests/app/views/main_views_fixture.h"

namespace qx::test {
namespace {

class ViewsNeighboursTest : public MainViewsTest {
 protected:
  void SetUp() override {
    MainViewsTest::SetUp();
    views->SetCalls(std::make_shared<MainViewsCalls>());
    product = AddProduct("P", 2);
    board = Board(product, 1);
    CurrentSession().SetCurrentProduct(product);
  }
  void TearDown() override {
    gsSetCurrentPlate(nullptr);
    Program().window.designViewMode = 0;
    MainViewsTest::TearDown();
  }
  // A keep-out of the kind on the top side: a closed 2 x 2 square from (x, y).
  std::shared_ptr<qsb::KeepOut> AddKeepOut(qsb::qviKeepoutType type, float x, float y) {
    using VT = qsb::qviPolyGonElementType;
    auto k = std::make_shared<qsb::KeepOut>();
    const std::string key = "K" + std::to_string(board->KeepOuts().Count() + 1);
    k->SetKey(key);
    k->SetSide(qsb::qviSides::qvTop);
    k->SetKeepOutType(type);
    qsb::GCPolyGon& o = k->Outline();
    o.VertexAdd(1, VT::qvPGDStartAt, x, y);
    o.VertexAdd(2, VT::qvPGDLINETO, x, y + 2);
    o.VertexAdd(3, VT::qvPGDLINETO, x + 2, y + 2);
    o.VertexAdd(4, VT::qvPGDLINETO, x + 2, y);
    o.VertexAdd(5, VT::qvPGDLINETO, x, y);
    o.SetClosed(true);
    board->KeepOuts().Add(k, key);
    return k;
  }
  // A plain left click at the point that did not turn into a drag, as the view ends it.
  void LeftClick(float x, float y, int32_t shift) {
    views->gMouseDownLocX = x;
    views->gMouseDownLocY = y;
    views->gClickPending = true;
    views->ClickedDone(views->Quorvex1(), 1, shift, x, y, 0);
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
};

// A left click on no pad selects the keep-out of the panel shown under it: alone without Shift,
// added with Ctrl+Shift, toggled with Shift; Ctrl selects nothing. Another panel's keep-outs and
// the other panels leave them.
TEST_F(ViewsNeighboursTest, ALeftClickOnNoPadSelectsTheKeepOutOfThePanel) {
  views->SetCurrentCB(product, board, false);
  using KT = qsb::qviKeepoutType;
  struct Row {
    int32_t design;
    KT type;
    bool firstSelected;  // before the click on the second
    int32_t shift;
    bool first, second;  // after it
  };
  const Row rows[] = {
      {1, KT::qvKOProbes, true, 0, false, true},       {1, KT::qvKOProbes, true, 3, true, true},
      {1, KT::qvKOFlyingProbe, true, 0, false, true},  {1, KT::qvKOProbes, false, 2, false, false},
      {3, KT::qvKOBeads, true, 0, false, true},        {3, KT::qvKOBeads, true, 1, true, true},
      {3, KT::qvKOProbes, true, 0, true, false},       {1, KT::qvKOBeads, true, 0, true, false},
      {0, KT::qvKOProbes, true, 0, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.design) + " " + std::to_string(static_cast<int>(r.type)) + " " +
                 std::to_string(r.shift));
    board->KeepOuts().Clear();
    auto first = AddKeepOut(r.type, 4, 4), second = AddKeepOut(r.type, 7, 4);
    first->SetSelected(r.firstSelected);
    Program().window.designViewMode = r.design;
    LeftClick(8, 5, r.shift);
    EXPECT_EQ(first->Selected(), r.first);
    EXPECT_EQ(second->Selected(), r.second);
  }
  // Shift toggles: a second Shift click unselects.
  Program().window.designViewMode = 1;
  board->KeepOuts().Clear();
  auto k = AddKeepOut(KT::qvKOProbes, 4, 4);
  LeftClick(5, 5, 1);
  EXPECT_TRUE(k->Selected());
  LeftClick(5, 5, 1);
  EXPECT_FALSE(k->Selected());
}

// With the outer trace layer hidden, a click on a pad of the first visible mask layer only points
// at the pad; away from its pads the click is a click on no pad and selects the keep-out there.
TEST_F(ViewsNeighboursTest, AHiddenOuterLayerLeavesClicksAwayFromVisiblePadsToTheNoPadActions) {
  views->SetCurrentCB(product, board, false);
  Program().window.designViewMode = 1;
  auto top = board->Layers()->Item(1);
  ASSERT_TRUE(top);
  top->SetViewTop(false);
  auto mask = board->Layers()->Add("Mask", qsb::qviLayerTypes::qvLTSolderMask, "Top");
  mask->SetViewTop(true);
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  ASSERT_GE(mask->pfAddPad(5, 5, round, 0, 0, 0, 0, "", "", 0, 0), 1);
  struct Row {
    float x, y;
    bool arrowAtPad, keepOutSelected;
  };
  for (const Row& r : {Row{5.0f, 5.0f, true, false}, Row{4.5f, 5.8f, false, true}}) {
    SCOPED_TRACE(std::to_string(r.x) + " " + std::to_string(r.y));
    board->KeepOuts().Clear();
    auto k = AddKeepOut(qsb::qviKeepoutType::qvKOProbes, 4, 4);
    views->Quorvex1().SetArrow(1, qsb::ArrowArguments{}, false);
    LeftClick(r.x, r.y, 0);
    EXPECT_EQ(views->Quorvex1().Arrow(1), r.arrowAtPad);
    if (r.arrowAtPad) EXPECT_FLOAT_EQ(views->Quorvex1().ArrowLoc(1, qsb::qviAxes::qvXAxis), 5.0f);
    EXPECT_EQ(k->Selected(), r.keepOutSelected);
  }
}

// On the plates panel a click on a cutout away from the picked plate items selects it.
TEST_F(ViewsNeighboursTest, ALeftClickOnNoPadSelectsTheCutoutOfThePlate) {
  views->SetCurrentCB(product, board, false);
  gsCreateDefaultPlates(product.get());
  auto plate = gfAddPlate(product.get(), "Top", 1, -5, -5, 15, 15);
  gsSetCurrentPlate(plate);
  Program().window.designViewMode = 2;
  std::shared_ptr<qsb::GCClosedShape> shape;
  auto cutout = gPlateEdit().AddCutoutShape(plate.get(), nullptr, 15, 6, 6, 8, 8, 0.125f, "EM", 1, 0, &shape);
  ASSERT_TRUE(cutout);
  cutout->SetSelected(false);
  LeftClick(7, 7, 0);
  EXPECT_TRUE(cutout->Selected());
  EXPECT_EQ(gfCurrentCutout(), cutout);
  // Away from it nothing is selected anew.
  cutout->SetSelected(false);
  LeftClick(12, 12, 0);
  EXPECT_FALSE(cutout->Selected());
}

// A layer picked in the main view's layer buttons while two revisions are overlaid: the other
// compared board's layer of the same surface and type shows or hides with it; not overlaid,
// nothing follows.
TEST_F(ViewsNeighboursTest, APickedLayerOfOverlaidRevisionsIsFollowedByTheOtherBoard) {
  struct Overlaid : MainViewsCalls {
    int32_t mode = 1;
    int32_t RevisionViewMode() override { return mode; }
  };
  auto overlaid = std::make_shared<Overlaid>();
  views->SetCalls(overlaid);
  auto other = Board(product, 2);
  gCompareState().CompareCB1 = board;
  gCompareState().CompareCB2 = other;
  auto top1 = board->Layers()->Item(1), top2 = other->Layers()->Item(1);
  Program().window.designViewMode = 4;
  for (const auto& [mode, follows] : {std::pair{1, true}, {0, false}, {2, false}}) {
    SCOPED_TRACE(mode);
    overlaid->mode = mode;
    top1->SetViewTop(true);
    top2->SetViewTop(true);
    top1->SetViewTop(false);
    views->Quorvex1_MouseUpOnLayerSelect(1, top1.get());
    EXPECT_EQ(top2->ViewTop(), !follows);
  }
  // The revision manager's page alone shows overlaid revisions.
  overlaid->mode = 1;
  Program().window.designViewMode = 1;
  top2->SetViewTop(true);
  views->Quorvex1_MouseUpOnLayerSelect(1, top1.get());
  EXPECT_TRUE(top2->ViewTop());
}

// A window that changes the boards' draw mode hands it back: every board takes it, the View&Port
// draw items tick it and the parts show.
TEST_F(ViewsNeighboursTest, ADrawModeHandedBackIsTheBoardsDrawMode) {
  struct Ticks : MainViewsCalls {
    void gsSetPartsVisible(bool visible) override { partsShown = visible; }
    bool partsShown = false;
  };
  auto ticks = std::make_shared<Ticks>();
  views->SetCalls(ticks);
  views->psOnViewModeChanged(2);
  for (const auto& b : product->CircuitBoards()) EXPECT_EQ(static_cast<int32_t>(b->View()), 2) << b->Name();
  EXPECT_EQ(views->CircuitBoardView(), 2);
  EXPECT_TRUE(ticks->MenuChecked("mnuViewPort", 14));
  EXPECT_FALSE(ticks->MenuChecked("mnuViewPort", 12));
  EXPECT_TRUE(ticks->partsShown);
}

// The end of a cursor mode releases the cutouts toolbar's shape buttons of the plates page.
TEST_F(ViewsNeighboursTest, AnEndedCursorReleasesTheCutoutShapeButtons) {
  PlatesPage page;
  ActivePlatesPage() = &page;
  for (const char* key : {"RRect", "Circle", "PolyGon"}) {
    ASSERT_NE(page.Button(key), nullptr) << key;
    page.Button(key)->value = 1;
  }
  views->SetCursor(45, 2);
  views->CancelCursor();
  for (const char* key : {"RRect", "Circle", "PolyGon"}) EXPECT_EQ(page.Button(key)->value, 0) << key;
  ActivePlatesPage() = nullptr;
  views->CancelCursor();  // no page: nothing to release
}

// Placing a transfer block by mouse (mode 40): after a pan or zoom the outline is drawn again, one
// circle of the probe hole per column and row at the block's pitch (column by column) and the
// rectangle round them, all following the pointer; without the plates window nothing is drawn.
TEST_F(ViewsNeighboursTest, TheTransferBlockOutlineIsDrawnAgainAfterAPan) {
  ProbeLibraryState& lib = ProbeLib();
  lib.TransferBlockRows = 2;
  lib.TransferBlockColumns = 3;
  lib.TransferBlockSpacing = 0.1f;
  views->SetCursor(40, 2);
  views->Quorvex1().Events().MouseUpOnPanOrZoom();
  EXPECT_EQ(views->gDragDrawing, nullptr);
  visibleForms.insert("frmPlates");
  views->Quorvex1().Events().MouseUpOnPanOrZoom();
  ASSERT_NE(views->gDragDrawing, nullptr);
  qsb::DrawingObject& outline = *views->gDragDrawing;
  ASSERT_EQ(outline.ElementCount(), 7);
  EXPECT_FLOAT_EQ(outline.XStart(1), 0.0f);
  EXPECT_FLOAT_EQ(outline.YStart(1), 0.0f);
  EXPECT_FLOAT_EQ(outline.XStart(5), 0.2f);   // the last column's first row
  EXPECT_FLOAT_EQ(outline.YStart(4), -0.1f);  // the second row
  // The rectangle from (-d, d) to (3 pitches - d/2, -(2 pitches - d/2)), d the hole's diameter.
  EXPECT_EQ(outline.ElementShape(7), qsb::qviDrawingShapes::qvDSRectangle);
  const float d = 0.068f;
  EXPECT_FLOAT_EQ(outline.XStart(7), -d);
  EXPECT_FLOAT_EQ(outline.XEnd(7), 0.3f - d / 2);
  EXPECT_FLOAT_EQ(outline.YStart(7), -(0.2f - d / 2));
  EXPECT_FLOAT_EQ(outline.YEnd(7), d);
  for (int32_t e = 1; e <= 7; ++e) EXPECT_TRUE(outline.ElementDrag(e)) << e;
  // A second pan draws it anew rather than adding to it.
  views->Quorvex1().Events().MouseUpOnPanOrZoom();
  EXPECT_EQ(views->gDragDrawing->ElementCount(), 7);
  EXPECT_EQ(views->gCursorMode, 40);
}

// "Add Block At Mouse Down" starts mode 40 with the block's outline already under the pointer
// (before any pan or zoom), the pointer a cross; without a current plate nothing starts.
TEST_F(ViewsNeighboursTest, AddingATransferBlockAtTheMouseStartsWithItsOutline) {
  ProbeLibraryState& lib = ProbeLib();
  lib.TransferBlockRows = 2;
  lib.TransferBlockColumns = 2;
  lib.TransferBlockSpacing = 0.1f;
  gsCreateDefaultPlates(product.get());
  gsSetCurrentPlate(nullptr);
  gsAddTransferBlock(0, 0);
  EXPECT_NE(views->gCursorMode, 40);
  EXPECT_EQ(views->gDragDrawing, nullptr);
  auto plate = gfAddPlate(product.get(), "Top", 1, -5, -5, 15, 15);
  gsSetCurrentPlate(plate);
  gsAddTransferBlock(0, 0);
  EXPECT_EQ(views->gCursorMode, 40);
  EXPECT_EQ(views->Quorvex1().MousePointer(), qsb::qviMousePointers::qvMPCross);
  ASSERT_NE(views->gDragDrawing, nullptr);
  qsb::DrawingObject& outline = *views->gDragDrawing;
  ASSERT_EQ(outline.ElementCount(), 5);  // four holes and the rectangle
  EXPECT_FLOAT_EQ(outline.YStart(2), -0.1f);
  EXPECT_FLOAT_EQ(outline.XStart(3), 0.1f);
  EXPECT_EQ(outline.ElementShape(5), qsb::qviDrawingShapes::qvDSRectangle);
  for (int32_t e = 1; e <= 5; ++e) EXPECT_TRUE(outline.ElementDrag(e)) << e;
  views->CancelCursor();
}

// The drag the view starts of an armed cutout, or of a cutout's shape, is the plate's Undo.
TEST_F(ViewsNeighboursTest, TheStartOfACutoutDragIsRecordedForUndo) {
  gsCreateDefaultPlates(product.get());
  auto plate = gfAddPlate(product.get(), "Top", 1, -5, -5, 15, 15);
  gsSetCurrentPlate(plate);
  std::shared_ptr<qsb::GCClosedShape> shape;
  auto cutout = gPlateEdit().AddCutoutShape(plate.get(), nullptr, 1, 1, 1, 2, 2, 0.125f, "EM", 1, 0, &shape);
  ASSERT_TRUE(cutout);
  ASSERT_TRUE(shape);
  const auto undoCaption = [] {
    platform::Command entry;
    gsSetPlateUndoMenu(entry);
    return entry.enabled ? entry.caption : std::string("(none)");
  };
  qsb::QuorvexEvents& e = views->Quorvex1().Events();
  e.ObjectStartDrag(qsb::DragObject{});  // nothing armed: no record
  EXPECT_EQ(undoCaption(), "(none)");
  plate->SetDragCutout(cutout);
  e.ObjectStartDrag(qsb::DragObject{});
  EXPECT_EQ(undoCaption(), "Undo Drag Cutout");
  plate->SetDragCutout(nullptr);
  cutout->SetDragShape(0, shape);
  gfUndoPlateEdit();
  e.ObjectStartDrag(qsb::DragObject{});
  EXPECT_EQ(undoCaption(), "Undo Drag Cutout");
  cutout->SetDragShape(0, nullptr);
}

// The drag the view starts of a polygon the press armed is the plate's Undo too: a vertex of the
// plate outline (plates panel), a vertex of a probes keep-out and a whole keep-out with Shift
// (probe placement panel). The undo puts the polygon back as it was at the press.
TEST_F(ViewsNeighboursTest, TheStartOfAPolygonDragIsRecordedForUndo) {
  using VT = qsb::qviPolyGonElementType;
  using qsb::qviAxes;
  views->SetCurrentCB(product, board, false);
  gsCreateDefaultPlates(product.get());
  auto plate = gfAddPlate(product.get(), "Top", 1, -5, -5, 15, 15);
  gsSetCurrentPlate(plate);
  qsb::GCPolyGon& plateOutline = plate->Outline();
  if (plateOutline.VertexCount() < 2) {
    plateOutline.VertexAdd(1, VT::qvPGDStartAt, -5, -5);
    plateOutline.VertexAdd(2, VT::qvPGDLINETO, -5, 10);
    plateOutline.VertexAdd(3, VT::qvPGDLINETO, 10, 10);
    plateOutline.VertexAdd(4, VT::qvPGDLINETO, 10, -5);
    plateOutline.VertexAdd(5, VT::qvPGDLINETO, -5, -5);
  }
  auto keepOut = AddKeepOut(qsb::qviKeepoutType::qvKOProbes, 4, 4);
  struct Case {
    const char* what;
    int32_t design;
    int32_t shift;
    qsb::GCPolyGon* polygon;
    int32_t vertex;  // pressed on (selected first); 0: the press is inside the polygon
  };
  const Case cases[] = {
      {"plate outline vertex", 2, 0, &plateOutline, 2},
      {"keep-out vertex", 1, 0, &keepOut->Outline(), 3},
      {"whole keep-out", 1, 1, &keepOut->Outline(), 0},
  };
  qsb::QuorvexEvents& e = views->Quorvex1().Events();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gfNewPlateUndo(plate);  // an empty record, which undoes nothing unless the drag replaces it
    qsb::GCPolyGon& polygon = *c.polygon;
    Program().window.designViewMode = c.design;
    float x = 5, y = 5;
    if (c.vertex > 0) {
      polygon.SetVertexSelect(c.vertex, true);
      x = polygon.VertexLoc(qviAxes::qvXAxis, c.vertex);
      y = polygon.VertexLoc(qviAxes::qvYAxis, c.vertex);
    }
    const int32_t moved = c.vertex > 0 ? c.vertex : 1;
    const float before = polygon.VertexLoc(qviAxes::qvXAxis, moved);
    e.MouseDown(1, c.shift, x, y, qsb::qviSnapTo{});
    e.ObjectStartDrag(qsb::DragObject{});
    polygon.SetVertexLoc(qviAxes::qvXAxis, moved, before + 1);
    ASSERT_TRUE(gfUndoPlateEdit());
    EXPECT_FLOAT_EQ(polygon.VertexLoc(qviAxes::qvXAxis, moved), before);
    if (c.vertex > 0) polygon.SetVertexSelect(c.vertex, false);
    e.MouseUp(1, 0, x, y, qsb::qviSnapTo{});
  }
}

// A press on a selected vertex of the plate's outline arms its drag; the drag the view starts is
// the plate's Undo, which puts the vertex back.
TEST_F(ViewsNeighboursTest, TheStartOfAPlateOutlineVertexDragIsRecordedForUndo) {
  gsCreateDefaultPlates(product.get());
  auto plate = gfAddPlate(product.get(), "Top", 1, -5, -5, 15, 15);
  gsSetCurrentPlate(plate);
  Program().window.designViewMode = 2;
  ASSERT_TRUE(plate->pfHasOutline());
  auto outline = plate->SharedOutline();
  ASSERT_GE(outline->VertexCount(), 3);
  const float x = outline->VertexLoc(qsb::qviAxes::qvXAxis, 2), y = outline->VertexLoc(qsb::qviAxes::qvYAxis, 2);
  outline->SetVertexSelect(2, true);
  const auto undoCaption = [] {
    platform::Command entry;
    gsSetPlateUndoMenu(entry);
    return entry.enabled ? entry.caption : std::string("(none)");
  };
  qsb::QuorvexEvents& e = views->Quorvex1().Events();
  e.MouseDown(1, 0, x, y, qsb::qviSnapTo::qvSnapToNone);
  ASSERT_TRUE(outline->Drag(2));
  EXPECT_EQ(qsb::PolyGonDrag().polyGon.lock(), outline);  // the drag names the polygon it moves
  EXPECT_EQ(undoCaption(), "(none)");
  e.ObjectStartDrag(qsb::DragObject{});
  EXPECT_EQ(undoCaption(), "Undo Drag Cutout");
  // The view moves the vertex; the Undo puts it back.
  outline->SetVertexLoc(qsb::qviAxes::qvXAxis, 2, x + 3);
  outline->SetVertexLoc(qsb::qviAxes::qvYAxis, 2, y + 1);
  outline->SetDrag(0, false);
  gfUndoPlateEdit();
  EXPECT_FLOAT_EQ(outline->VertexLoc(qsb::qviAxes::qvXAxis, 2), x);
  EXPECT_FLOAT_EQ(outline->VertexLoc(qsb::qviAxes::qvYAxis, 2), y);
  // A drag of a polygon no shared owner holds has nothing to record.
  qsb::GCPolyGon loose;
  loose.SetDrag(0, true);
  e.ObjectStartDrag(qsb::DragObject{});
  EXPECT_EQ(undoCaption(), "(none)");
  loose.SetDrag(0, false);
}

// The board made current lists its probe counts: the counts list's first row names the board's
// nets and the run results give its probes.
TEST_F(ViewsNeighboursTest, TheBoardMadeCurrentListsItsProbeCounts) {
  gCBProbeCountsRunResults() = "stale";
  views->SetCurrentCB(product, board, false);
  EXPECT_EQ(gCBProbeCountsRunResults().rfind("Total Probes: ", 0), 0u) << gCBProbeCountsRunResults();
  const platform::ListView& list = gCBProbeCountsList();
  ASSERT_FALSE(list.Items().empty());
  EXPECT_EQ(list.Items().front().text.rfind("All Nets, ", 0), 0u) << list.Items().front().text;
}

// Clicking the current net: the main window is clicked on the net's next pad of the side shown,
// so the arrow steps from pad to pad; after the last pad one click finds nothing and the next
// starts over. Shown from the bottom, where the net has no pad, nothing is clicked.
TEST_F(ViewsNeighboursTest, ClickingTheCurrentNetStepsThroughItsPadsOnTheSideShown) {
  views->SetCurrentCB(product, board, false);
  auto top = board->Layers()->Item(1);
  auto n1 = NetOf(board, "N1");
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  top->pfAddPad(3, 2, round, n1->ID(), 0, 0, 0, "", "", 0, 0);
  qsb::Quorvex& q1 = views->Quorvex1();
  q1.SetSide(qsb::qviSides::qvTop, 5, 5);
  const auto arrow = [&] {
    return std::pair{q1.ArrowLoc(1, qsb::qviAxes::qvXAxis), q1.ArrowLoc(1, qsb::qviAxes::qvYAxis)};
  };
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, n1);
  ASSERT_TRUE(gfClickCurrentNet(q1, board, 1));
  EXPECT_EQ(arrow(), (std::pair{1.0f, 1.0f}));
  EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1), n1);
  ASSERT_TRUE(gfClickCurrentNet(q1, board, 1));
  EXPECT_EQ(arrow(), (std::pair{3.0f, 2.0f}));
  EXPECT_FALSE(gfClickCurrentNet(q1, board, 1));
  EXPECT_EQ(arrow(), (std::pair{3.0f, 2.0f}));
  ASSERT_TRUE(gfClickCurrentNet(q1, board, 1));
  EXPECT_EQ(arrow(), (std::pair{1.0f, 1.0f}));
  q1.SetSide(qsb::qviSides::qvBottom, 5, 5);
  EXPECT_FALSE(gfClickCurrentNet(q1, board, 1));
  EXPECT_EQ(q1.Side(), qsb::qviSides::qvBottom);
}

// The current-item page's hooks are the program's but for the widget's own layout and visibility:
// each is set without the widget, and they answer from the board views.
TEST_F(ViewsNeighboursTest, TheProgramSetsThePageHooksButTheWidgetsOwn) {
  CurrentPageHooks h;
  gsSetProgramPageHooks(h);
  EXPECT_FALSE(h.Relayout);
  EXPECT_FALSE(h.SetCurrentPageVisible);
  const std::vector<std::pair<const char*, bool>> set = {
      {"psRunLookUp", bool(h.psRunLookUp)},
      {"psOpenToolWindow", bool(h.psOpenToolWindow)},
      {"ShowForm", bool(h.ShowForm)},
      {"Beep", bool(h.Beep)},
      {"CurrentPart", bool(h.CurrentPart)},
      {"HasCurrentBoard", bool(h.HasCurrentBoard)},
      {"ShowPartTestForm", bool(h.ShowPartTestForm)},
      {"ShowDevice", bool(h.ShowDevice)},
      {"HasProduct", bool(h.HasProduct)},
      {"SetNetsHighlightView", bool(h.SetNetsHighlightView)},
      {"RedrawViewPorts", bool(h.RedrawViewPorts)},
      {"ListCBProbeCounts", bool(h.ListCBProbeCounts)},
      {"psShowCBProbesReport", bool(h.psShowCBProbesReport)},
      {"ShowTestabilityReport", bool(h.ShowTestabilityReport)},
      {"PrintNetPads", bool(h.PrintNetPads)},
      {"psPrintPartPinsReport", bool(h.psPrintPartPinsReport)},
      {"HighlightNetsWithoutProbes", bool(h.HighlightNetsWithoutProbes)},
      {"UpdateCoverage", bool(h.UpdateCoverage)},
      {"RunBSDLMenu", bool(h.RunBSDLMenu)},
  };
  for (const auto& [name, isSet] : set) EXPECT_TRUE(isSet) << name;
  EXPECT_TRUE(h.HasProduct());
  EXPECT_FALSE(h.HasCurrentBoard());
  views->SetCurrentCB(product, board, false);
  EXPECT_TRUE(h.HasCurrentBoard());
  board->Parts()->SetCurrent(PartOf(board));
  EXPECT_EQ(h.CurrentPart(), PartOf(board).get());
}

}  // namespace
}  // namespace qx::test
