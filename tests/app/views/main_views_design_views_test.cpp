// The board views' presses and right clicks in the design panels: the drags of keep-outs, regions
// and outline vertices a press starts with no cursor mode and the release places, and the menus
// a right click pops up on plates, cutouts, bead keep-outs and empty plate areas.
#include <memory>
#include <string>
#include <vector>

#include "app/base/layer_regions.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/fixture/plate_select.h"
#include "app/fixture/plates.h"
#include "app/views/popup_menu_state.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/layer.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/thumbnail.h"
#include "platform/ui/recording_surface.h"
#include "tests/common/plate_samples.h"
#include "tests/app/views/main_views_fixture.h"

namespace qx::test {
namespace {

using qsb::qviAxes;
using qsb::qviKeepoutType;
using qsb::qviSnapTo;
using VT = qsb::qviPolyGonElementType;

class DesignViewsTest : public MainViewsTest {
 protected:
  void SetUp() override {
    MainViewsTest::SetUp();
    product = AddProduct("P", 1);
    board = Board(product, 1);
    CurrentSession().SetCurrentProduct(product);
    views->SetCurrentCB(product, board, false);
    calls->log.clear();
  }
  void TearDown() override {
    gsSetCurrentPlate(nullptr);
    Program().window.designViewMode = 0;
    MainViewsTest::TearDown();
  }
  // A closed unit-less square from (x, y) to (x + 2, y + 2): vertices 1 and 5 at its start.
  static void Square(qsb::GCPolyGon& o, float x, float y) {
    o.VertexAdd(1, VT::qvPGDStartAt, x, y);
    o.VertexAdd(2, VT::qvPGDLINETO, x, y + 2);
    o.VertexAdd(3, VT::qvPGDLINETO, x + 2, y + 2);
    o.VertexAdd(4, VT::qvPGDLINETO, x + 2, y);
    o.VertexAdd(5, VT::qvPGDLINETO, x, y);
    o.SetClosed(true);
  }
  std::shared_ptr<qsb::KeepOut> AddKeepOut(qviKeepoutType type, float x, float y) {
    auto k = std::make_shared<qsb::KeepOut>();
    const std::string key = "K" + std::to_string(board->KeepOuts().Count() + 1);
    k->SetKey(key);
    k->SetSide(qsb::qviSides::qvTop);
    k->SetKeepOutType(type);
    Square(k->Outline(), x, y);
    board->KeepOuts().Add(k, key);
    return k;
  }
  // A press and a release of the left button in Quorvex1 with no cursor mode.
  void Drag(int32_t shift, float x1, float y1, float x2, float y2) {
    views->CancelCursor();
    qsb::QuorvexEvents& e = views->Quorvex1().Events();
    e.MouseDownLoc(x1, y1);
    e.MouseDown(1, shift, x1, y1, qviSnapTo::qvSnapToNone);
    e.MouseUp(1, shift, x2, y2, qviSnapTo::qvSnapToNone);
  }
  // A right press and release at the point, then the click the view raises after them.
  void RightClick(float x, float y, int32_t shift = 0) {
    views->CancelCursor();
    qsb::QuorvexEvents& e = views->Quorvex1().Events();
    e.MouseDownLoc(x, y);
    e.MouseDown(2, shift, x, y, qviSnapTo::qvSnapToNone);
    e.MouseUp(2, shift, x, y, qviSnapTo::qvSnapToNone);
    views->ClickedDone(views->Quorvex1(), 2, shift, x, y, 0);
  }
  static std::pair<float, float> Vertex(const qsb::GCPolyGon& o, int32_t v) {
    return {o.VertexLoc(qviAxes::qvXAxis, v), o.VertexLoc(qviAxes::qvYAxis, v)};
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
};

// Each panel drags only its own kind, a vertex only while selected, the whole shape with Shift.
TEST_F(DesignViewsTest, APressDragsTheKeepOutOfItsPanelAndTheReleasePlacesIt) {
  enum class Moves { Nothing, Vertex, Whole };
  struct Row {
    int32_t design;
    qviKeepoutType type;
    bool vertexSelected;
    int32_t shift;
    Moves moves;
  };
  const Row rows[] = {
      {1, qviKeepoutType::qvKOProbes, true, 0, Moves::Vertex},
      {1, qviKeepoutType::qvKOProbes, false, 0, Moves::Nothing},
      {1, qviKeepoutType::qvKOProbes, false, 1, Moves::Whole},
      {5, qviKeepoutType::qvKOProbes, true, 0, Moves::Vertex},
      {1, qviKeepoutType::qvKOFlyingProbe, true, 0, Moves::Nothing},  // no vertex drags of these
      {1, qviKeepoutType::qvKOFlyingProbe, false, 1, Moves::Whole},
      {1, qviKeepoutType::qvKOBeads, true, 0, Moves::Nothing},
      {3, qviKeepoutType::qvKOBeads, true, 0, Moves::Vertex},
      {3, qviKeepoutType::qvKOBeads, false, 0, Moves::Nothing},
      {3, qviKeepoutType::qvKOBeads, false, 1, Moves::Whole},
      {0, qviKeepoutType::qvKOProbes, true, 0, Moves::Nothing},
  };
  for (const Row& r : rows) {
    // Pressed just inside vertex 2 (5, 7) of the square from (5, 5), or with Shift inside the
    // square away from its vertices; released 0.5 right and 1 up.
    const float x1 = r.shift == 1 ? 6.0f : 5.1f, y1 = r.shift == 1 ? 6.0f : 6.9f, x2 = x1 + 0.5f, y2 = y1 + 1;
    SCOPED_TRACE(std::to_string(r.design) + " " + std::to_string(static_cast<int>(r.type)) + " " +
                 std::to_string(r.shift) + (r.vertexSelected ? " selected" : ""));
    board->KeepOuts().Clear();
    auto k = AddKeepOut(r.type, 5, 5);
    k->Outline().SetVertexSelect(2, r.vertexSelected);
    Program().window.designViewMode = r.design;
    Drag(r.shift, x1, y1, x2, y2);
    const std::pair<float, float> expected = r.moves == Moves::Vertex  ? std::pair{x2, y2}
                                             : r.moves == Moves::Whole ? std::pair{5 + (x2 - x1), 7 + (y2 - y1)}
                                                                       : std::pair{5.0f, 7.0f};
    EXPECT_NEAR(Vertex(k->Outline(), 2).first, expected.first, 1e-4);
    EXPECT_NEAR(Vertex(k->Outline(), 2).second, expected.second, 1e-4);
    // The other vertices stay unless the whole keep-out moved.
    EXPECT_NEAR(Vertex(k->Outline(), 3).first, r.moves == Moves::Whole ? 7 + (x2 - x1) : 7, 1e-4);
  }
}

TEST_F(DesignViewsTest, ACutDownRegionOfThePasteMaskIsDraggedWholeOrByItsSelectedVertex) {
  Program().window.designViewMode = 3;
  auto paste = board->Layers()->Add("TopPaste", qsb::qviLayerTypes::qvLTPasteMask, "Top");
  paste->SetLoaded(true);
  paste->SetViewTop(true);
  auto region = gfAddLayerRegionRect(paste.get(), 1, 1, 3, 3, "Cutdown");
  ASSERT_TRUE(region);
  ASSERT_EQ(gfGetPasteMaskLayer(board.get(), 1), paste);
  const auto first = Vertex(*region, 1);
  Drag(0, 2, 2, 3, 2.5f);  // the body: all of it moves
  EXPECT_EQ(Vertex(*region, 1), (std::pair<float, float>{first.first + 1, first.second + 0.5f}));
  const auto [vx, vy] = Vertex(*region, 2);
  // Pressed just inside the vertex, towards the region's middle.
  const float px = vx + (vx < 2.5f ? 0.1f : -0.1f), py = vy + (vy < 2.5f ? 0.1f : -0.1f);
  Drag(0, px, py, 8, 8);  // an unselected vertex: nothing
  EXPECT_EQ(Vertex(*region, 2), (std::pair<float, float>{vx, vy}));
  region->SetVertexSelect(2, true);
  Drag(0, px, py, 8, 8);
  EXPECT_EQ(Vertex(*region, 2), (std::pair<float, float>{8, 8}));
  EXPECT_EQ(Vertex(*region, 1), (std::pair<float, float>{first.first + 1, first.second + 0.5f}));
}

// Through the view itself: the press arms the vertex drag, the view moves the vertex as the
// pointer goes and places it at the release, the plate keeps the drag for its Undo and the
// project counts as changed.
TEST_F(DesignViewsTest, TheViewCarriesOutAVertexDragThePressArmed) {
  Program().window.designViewMode = 3;
  auto k = AddKeepOut(qviKeepoutType::qvKOBeads, 5, 5);
  k->Outline().SetVertexSelect(2, true);
  CurrentSession().SetProjectChanged(false);
  qsb::Quorvex& view = views->Quorvex1();
  views->CancelCursor();
  view.SetMouseClickSnap(0);  // no snapping: the release point is the pointer's
  view.PictureMouseDown(1, 0, 5.1f, 6.9f);
  view.PictureMouseMove(1, 0, 5.1f, 6.9f);
  view.PictureMouseMove(1, 0, 5.9f, 7.9f);
  view.PictureMouseMove(1, 0, 6.2f, 8.1f);
  EXPECT_EQ(Vertex(k->Outline(), 2), (std::pair<float, float>{6.2f, 8.1f}));  // it follows
  view.PictureMouseUp(1, 0, 6.5f, 8.5f);
  EXPECT_EQ(Vertex(k->Outline(), 2), (std::pair<float, float>{6.5f, 8.5f}));
  EXPECT_EQ(Vertex(k->Outline(), 3), (std::pair<float, float>{7.0f, 7.0f}));
  EXPECT_FALSE(k->Outline().Drag(2));
  EXPECT_TRUE(CurrentSession().ProjectChanged());
}

// The plates panel's right click: the plate outline's selected vertex and edge menus act on the
// outline; away from it the part under the point, else the plates editor's edit menu.
TEST_F(DesignViewsTest, ARightClickOnThePlatesPanelPopsTheMenuOfWhatIsUnderIt) {
  gsCreateDefaultPlates(product.get());
  auto plate = gfAddPlate(product.get(), "Top", 1, -5, -5, 15, 15);
  gsSetCurrentPlate(plate);
  Program().window.designViewMode = 2;
  qsb::GCPolyGon& outline = plate->Outline();
  const int32_t vertices = outline.VertexCount();
  ASSERT_GE(vertices, 4);
  const auto [vx, vy] = Vertex(outline, 2);
  // An unselected vertex is no vertex menu; the edge there offers "Add Vertex".
  outline.SetVertexSelect(2, false);
  messages->QueuePopup({"Add Vertex"});
  const auto [ux, uy] = Vertex(outline, 1);
  RightClick((vx + ux) / 2, (vy + uy) / 2);  // the middle of the first edge
  EXPECT_EQ(outline.VertexCount(), vertices + 1);
  EXPECT_EQ(calls->Count("RunPlatesEditMenu"), 0);
  // A selected vertex: "Delete Vertex" takes it out.
  const int32_t selected = outline.FindVertex(vx, vy);
  ASSERT_GT(selected, 1);
  outline.SetVertexSelect(selected, true);
  messages->QueuePopup({"Delete Vertex"});
  RightClick(vx, vy);
  EXPECT_EQ(outline.VertexCount(), vertices);
  // Inside the plate: the part there, else the edit menu; a Ctrl click offers the same.
  RightClick(3, 3);  // part U1 of board P1 at (3, 3)
  EXPECT_EQ(calls->Count("RunPartMenu U1"), 1);
  RightClick(8, 8);
  EXPECT_EQ(calls->Count("RunPlatesEditMenu"), 1);
  EXPECT_EQ(calls->Count("RunViewPortMenu Center ViewPort At X,Y (From 0,0)"), 0);
  // With no current plate the click goes on to the view menus.
  gsSetCurrentPlate(nullptr);
  RightClick(8, 8, 2);
  EXPECT_EQ(calls->Count("RunPlatesEditMenu"), 1);
}

// After a cutout polygon's line or vertex menu both overviews are drawn again, as after the plate
// outline's.
TEST_F(DesignViewsTest, ACutoutPolygonMenuRedrawsTheThumbNails) {
  gsCreateDefaultPlates(product.get());
  auto plate = gfAddPlate(product.get(), "Top", 1, -5, -5, 15, 15);
  gsSetCurrentPlate(plate);
  Program().window.designViewMode = 2;
  auto cutout = qsb::test::MakeCutout("CO|1", 0, 0, qsb::qviSides::qvTop);
  auto shape = qsb::test::MakeShape(qsb::qviClosedShapeType::qvCSPolygon, 2, 2);
  qsb::test::AddRectangle(*shape->pfGetPolyGon(), 8, 8, 10, 10);
  cutout->Shapes().Add(shape);
  plate->Cutouts().Add(cutout, "CO|1");
  cutout->psSetCutoutPlate(plate.get());
  auto drawn = [&](int32_t index, qsb::ThumbNail& thumb) {
    auto* surface = dynamic_cast<platform::RecordingSurface*>(thumb.picThumb(index).surface.get());
    return surface ? surface->Calls().size() : 0u;
  };
  auto clear = [&](qsb::ThumbNail& thumb) {
    for (int32_t i : {1, 2})
      if (auto* surface = dynamic_cast<platform::RecordingSurface*>(thumb.picThumb(i).surface.get()))
        surface->ClearCalls();
  };
  clear(views->ThumbNail1());
  clear(views->ThumbNail2());
  const int32_t vertices = shape->pfGetPolyGon()->VertexCount();
  messages->QueuePopup({"Add Vertex"});
  RightClick(9, 8.01f);  // just inside the middle of the first edge
  EXPECT_EQ(calls->Count("RunPlatesEditMenu"), 0);
  ASSERT_EQ(shape->pfGetPolyGon()->VertexCount(), vertices + 1);
  EXPECT_GT(drawn(1, views->ThumbNail1()) + drawn(2, views->ThumbNail1()), 0u);
  EXPECT_GT(drawn(1, views->ThumbNail2()) + drawn(2, views->ThumbNail2()), 0u);
}

TEST_F(DesignViewsTest, ARightClickOnABeadKeepOutOffersItsVertexAndLineMenus) {
  Program().window.designViewMode = 3;
  // A bead keep-out box as the bead keep-out mode draws it.
  auto outline = MainViewsCalls().AddBeadKeepout(board.get(), 1, 5, 5, 7, 7, "BK", 2);
  ASSERT_TRUE(outline);
  qsb::GCPolyGon& o = *outline;
  for (int32_t v = 1; v <= o.VertexCount(); ++v) o.SetVertexSelect(v, false);
  const int32_t vertices = o.VertexCount();
  messages->QueuePopup({"Add Vertex"});
  RightClick(6, 5.02f);  // on the bottom edge
  EXPECT_EQ(o.VertexCount(), vertices + 1);
  const int32_t corner = o.FindVertex(7, 7);
  ASSERT_GT(corner, 1);
  o.SetVertexSelect(corner, true);
  messages->QueuePopup({"Delete Vertex"});
  RightClick(6.95f, 6.95f);  // just inside the corner (7, 7)
  EXPECT_EQ(o.VertexCount(), vertices);
  // Away from the keep-out the click reaches the view menus.
  messages->ClearShown();
  RightClick(9.5f, 9.5f);
  EXPECT_EQ(calls->Count("RunViewPortMenu Center ViewPort At X,Y (From 0,0)"), 1);
}

// A right click in the drill modes (plate drills 14, guide pins 20) pops the plates window's
// drill menu; another mode's right click does not.
TEST_F(DesignViewsTest, ARightClickInTheDrillModesPopsTheDrillMenu) {
  struct DrillMenuCalls : RecordingCalls {
    void RunDrillMenu() override { log.push_back("RunDrillMenu"); }
  };
  auto drillCalls = std::make_shared<DrillMenuCalls>();
  views->SetCalls(drillCalls);
  qsb::QuorvexEvents& e = views->Quorvex1().Events();
  for (const auto& [mode, menus] : {std::pair{14, 1}, {20, 1}, {43, 0}}) {
    SCOPED_TRACE(mode);
    drillCalls->log.clear();
    views->SetCursor(mode, 2);
    e.MouseDown(2, 0, 8, 8, qviSnapTo::qvSnapToNone);
    e.MouseUp(2, 0, 8, 8, qviSnapTo::qvSnapToNone);
    // The mode goes on with its own pointer.
    EXPECT_EQ(static_cast<int>(views->Quorvex1().MousePointer()), 2);
    e.ClickedOnDone(2, 0, 8, 8, qviSnapTo::qvSnapToNone);
    EXPECT_EQ(drillCalls->Count("RunDrillMenu"), menus);
    EXPECT_EQ(views->gCursorMode, mode);
  }
}

// With the program's own calls (no recording stand-in): a marker nudge by key, a draw mode that
// shows the parts, a right click that resets the pad pop-up's choices and a right click on a
// board's name that renames it.
TEST_F(DesignViewsTest, TheViewsNeighboursReachTheirOwnersWithTheProgramsCalls) {
  views->SetCalls(std::make_shared<MainViewsCalls>());
  qsb::Quorvex& q1 = views->Quorvex1();
  q1.FitObjectInView(board.get(), 80);
  qsb::qviSides both = qsb::qviSides::qvBoth;
  q1.SetMarker(qsb::qviWhichMarker::qvMarker1, 2, 2, both, true);
  q1.Events().KeyDown(39, 6);  // Ctrl+Alt+Right
  float mx = 0, my = 0;
  ASSERT_TRUE(q1.Marker(qsb::qviWhichMarker::qvMarker1, &mx, &my));
  EXPECT_GT(mx, 2.0f);
  EXPECT_FLOAT_EQ(my, 2.0f);

  board->Parts()->SetVisible(false);
  views->SetCircuitBoardView(0);
  EXPECT_TRUE(board->Parts()->Visible());

  PopupChoices& c = MenuChoices();
  c.gResizeChoice = 3;
  c.gTipTypeChosen = c.gLockProbeChosen = true;
  c.gPadAccessChoice = 2;
  RightClick(9, 9, 2);
  EXPECT_EQ(c.gResizeChoice, 0);
  EXPECT_FALSE(c.gTipTypeChosen);
  EXPECT_FALSE(c.gLockProbeChosen);
  EXPECT_EQ(c.gPadAccessChoice, -1);

  // The right click on the board's name text: "Rename" > "Name".
  qsb::TextObject label;
  messages->QueuePopup({"Name"});
  messages->QueueText("Renamed");
  views->gClickPending = true;
  views->Clicked().gClickedCircuitBoard = board;
  views->Clicked().gClickedCBText = &label;
  views->ClickedDone(q1, 2, 0, 5, 5, 0);
  EXPECT_EQ(board->Name(), "Renamed");
  EXPECT_FALSE(views->Clicked().gClickedCircuitBoard);
}

}  // namespace
}  // namespace qx::test
