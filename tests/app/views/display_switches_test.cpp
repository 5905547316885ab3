// The display switches of the main window's board views: test-point sets, bottom flip, net
// highlights, pad colouring and clearing every highlight.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/base/fixture_lookups.h"
#include "app/base/layer_regions.h"
#include "app/base/session.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "app/model/board_outline_polygon.h"
#include "app/base/program_settings.h"
#include "app/views/display_switches.h"
#include "app/views/pad_colors.h"
#include "app/model/my_cb_lookups.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/line_transforms.h"
#include "app/testers/blocked_pins.h"
#include "app/model/tester_options.h"
#include "app/views/test_head_overlays.h"
#include "app/views/view_port_commands.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/thumbnail.h"
#include "platform/core/text_file.h"
#include "tests/app/views/main_views_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using DisplaySwitchesTest = MainViewsTest;

TEST_F(DisplaySwitchesTest, BottomViewFlipSetsTheFourControlsAndSavesTheMainViewsFlip) {
  struct Case {
    int flip;
    qsb::qviBottomViewFlip expected;
  };
  views->Quorvex1().SetBottomViewFlip(qsb::qviBottomViewFlip::qvBVFVertical);
  views->Quorvex1().SetSide(qsb::qviSides::qvBottom);
  views->Quorvex2().SetSide(qsb::qviSides::qvBottom);
  const Case cases[] = {{0, qsb::qviBottomViewFlip::qvBVFNone},
                        {1, qsb::qviBottomViewFlip::qvBVFHorizontal},
                        {2, qsb::qviBottomViewFlip::qvBVFVertical},
                        {5, qsb::qviBottomViewFlip::qvBVFVertical}};  // 5: the controls stay as they are
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flip);
    views->Quorvex2().SetBottomViewFlip(qsb::qviBottomViewFlip::qvBVFNone);
    for (int port : {0, 1}) views->Port(port).sbViewPort.SetText("Side", "stale");
    calls->log.clear();
    SetBottomViewFlip(*views, c.flip);
    // Both status bars name the bottom side with the flip now in force, also for a flip of 5.
    const std::string side = "(" + gfGetBottomFlipName(static_cast<int32_t>(c.expected)) + ")";
    for (int port : {0, 1}) EXPECT_NE(PanelText(port, "Side").find(side), std::string::npos) << port;
    EXPECT_EQ(views->Quorvex1().BottomViewFlip(), c.expected);
    EXPECT_EQ(views->Quorvex2().BottomViewFlip(), c.expected);  // copied from the main view always
    if (c.flip <= 2) {
      EXPECT_EQ(views->ThumbNail1().BottomViewFlip(), c.expected);
      EXPECT_EQ(views->ThumbNail2().BottomViewFlip(), c.expected);
    }
    EXPECT_EQ(GetTarnwickSetting("BVFlip", ""), std::to_string(static_cast<int>(c.expected)));
    EXPECT_TRUE(calls->MenuChecked("mnuBottomViewFlip", static_cast<int>(c.expected)));
  }
}

TEST_F(DisplaySwitchesTest, NetHighlightsPressTheButtonWhenAnyIsAsked) {
  // The main toolbar's "Unprobed" and the macro toolbar's "HighlightNets", pressed or released.
  const auto buttons = [&](int value) {
    const std::string v = std::to_string(value);
    const size_t n = calls->log.size();
    return n >= 2 && calls->log[n - 2] == "SetToolbarButton 0 Unprobed  " + v + " " &&
           calls->log[n - 1] == "SetToolbarButton 10 HighlightNets  " + v + " ";
  };
  NetHighlights tapPort;
  tapPort.scannedTapPort = true;
  psHighlightNets(*views, tapPort);
  EXPECT_TRUE(buttons(1));
  EXPECT_FALSE(DisplaySwitches().gbUnprobedNetsHighlighted);
  NetHighlights without;
  without.withoutProbes = true;
  psHighlightNets(*views, without);
  EXPECT_TRUE(DisplaySwitches().gbUnprobedNetsHighlighted);
  psHighlightNets(*views, NetHighlights{});
  EXPECT_TRUE(buttons(0));
  EXPECT_FALSE(DisplaySwitches().gbUnprobedNetsHighlighted);
  // The probe counts list's items by key.
  lvCB_ItemClick(*views, "Unprobed");
  EXPECT_TRUE(DisplaySwitches().gbUnprobedNetsHighlighted);
  EXPECT_TRUE(buttons(1));
  lvCB_ItemClick(*views, "Probed");
  EXPECT_FALSE(DisplaySwitches().gbUnprobedNetsHighlighted);
  EXPECT_TRUE(buttons(1));
  lvCB_ItemClick(*views, "Total");
  EXPECT_TRUE(buttons(0));
}

TEST_F(DisplaySwitchesTest, PadColouringOffReleasesItsButtonsAndShowsPinOneAgain) {
  auto product = AddProduct("A", 2);
  views->miPadColorView = 1;
  SetPadAccessColorView(*views, product.get(), true, 2);
  EXPECT_EQ(views->miPadColorView, 2);
  EXPECT_FALSE(Board(product, 1)->Parts()->HighlightPolarityPin());
  EXPECT_EQ(calls->Count("SetToolbarButton 0 PadColor  1 "), 1);
  SetPadAccessColorView(*views, product.get(), false, 2);
  EXPECT_EQ(views->miPadColorView, 0);
  EXPECT_TRUE(Board(product, 2)->Parts()->HighlightPolarityPin());
  EXPECT_EQ(calls->log.back(), "SetToolbarButton 0 PadColor  0 ");
  EXPECT_GE(calls->Count("SetToolbarButton 0 Unprobed  0 "), 2);
}

TEST_F(DisplaySwitchesTest, PadColouringByAccessOrByTheMainSetsTestPoints) {
  auto product = AddProduct("A", 1);
  auto board = Board(product, 1);
  auto top = gfGetTopLayer(board.get());
  ASSERT_TRUE(top);
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  top->pfAddPad(5, 5, round, NetOf(board, "N2")->ID(), 0, 0, 0, "", "", 0, 0);
  ASSERT_EQ(top->PadCount(), 2);  // (1, 1) on N1 and (5, 5) on N2
  top->SetPadAccess(1, qsb::qviAccessType::qvATNoProbe);
  top->SetPadAccess(2, qsb::qviAccessType::qvATPreferred);
  auto& colors = Program().tables.rules.gPadAccessColors;
  for (size_t i = 0; i < colors.size(); ++i) colors[i] = 100 + static_cast<int32_t>(i);
  // A test point of the main set on the first pad; one at the second pad's place but underneath.
  auto my = gfGetMyCB(board.get());
  ASSERT_TRUE(my && my->movCBTestPoints);
  my->movCBTestPoints->TPAdd(1, "1", 1, 1, qsb::qviSides::qvTop, 0.05f);
  my->movCBTestPoints->TPAdd(2, "2", 5, 5, qsb::qviSides::qvBottom, 0.05f);
  struct Case {
    bool show;
    int32_t access;
    int32_t pad1, pad2;
  };
  const Case cases[] = {{true, 0, 102, 103},   // by access kind
                        {true, 2, 65280, 0},   // probed pads only, the earlier colours cleared
                        {true, 0, 102, 103},
                        {false, 0, 0, 0}};     // off clears
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.show) + " " + std::to_string(c.access));
    SetPadAccessColorView(*views, product.get(), c.show, c.access);
    EXPECT_EQ(top->PadColor(1), c.pad1);
    EXPECT_EQ(top->PadColor(2), c.pad2);
  }
}

// "By probing" takes each board's own main set, also on a board the per-board model does not
// know; a board without any set is given its "MFK|" set.
TEST_F(DisplaySwitchesTest, PadColouringByProbingUsesEachBoardsMainSetWithoutThePerBoardModel) {
  auto product = AddProduct("A", 0);
  auto board = product->CircuitBoards().Add("Bare");
  auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  top->pfAddPad(2, 2, round, 0, 0, 0, 0, "", "", 0, 0);
  top->pfAddPad(7, 7, round, 0, 0, 0, 0, "", "", 0, 0);
  ASSERT_FALSE(gfGetMyCB(board.get()));
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  set->TPAdd(1, "1", 2, 2, qsb::qviSides::qvTop, 0.05f);
  auto empty = product->CircuitBoards().Add("NoSet");
  ASSERT_EQ(empty->Fixtures()->Count(), 0);

  SetPadAccessColorView(*views, product.get(), true, 2);
  EXPECT_EQ(top->PadColor(top->FindPad(2, 2)), 65280);
  EXPECT_EQ(top->PadColor(top->FindPad(7, 7)), 0);
  EXPECT_TRUE(empty->Fixtures()->Item(std::string_view("MFK|")));
  SetPadAccessColorView(*views, product.get(), false, 2);
  EXPECT_EQ(top->PadColor(top->FindPad(2, 2)), 0);
}

TEST_F(DisplaySwitchesTest, ClearAllHighlightsPutsHideViewBackAndClearsTheCurrentItems) {
  AddProduct("A", 1);
  for (bool hiddenBefore : {false, true}) {
    SCOPED_TRACE(hiddenBefore);
    views->Quorvex1().SetHideView(hiddenBefore);
    views->Quorvex2().SetHideView(false);
    views->miPadColorView = 3;
    calls->log.clear();
    ClearAllHighlights(*views);
    EXPECT_EQ(views->Quorvex1().HideView(), hiddenBefore);
    EXPECT_FALSE(views->Quorvex2().HideView());
    EXPECT_EQ(calls->Count("ClearCurrentNetDisplay"), 1);
    EXPECT_EQ(views->miPadColorView, 0);
    EXPECT_GE(calls->Count("SetToolbarButton 0 Unprobed  0 "), 1);
    EXPECT_EQ(calls->log.back(), "psRefreshBeadKeepoutRows");  // the bead keep-out rows follow
  }
}

// The magnifier, while shown, follows every display switch.
TEST_F(DisplaySwitchesTest, EverySwitchRedrawsTheShownMagnifier) {
  auto product = AddProduct("A", 1);
  CurrentSession().SetCurrentProduct(product);
  auto magnifier = Follow("frmMagGlass");
  visibleForms.insert("frmMagGlass");
  const std::vector<std::pair<const char*, std::function<void()>>> switches = {
      {"probes", [&] { SetShowProbes(*views, true); }},
      {"alternates", [&] { SetShowAlternates(*views, true); }},
      {"flex probes", [&] { SetShowFlexProbes(*views, true); }},
      {"parts", [&] { SetPartsView(*views, false); }},
      {"flip", [&] { SetBottomViewFlip(*views, 1); }},
      {"pad colours", [&] { SetPadAccessColorView(*views, product.get(), true, 0); }},
      {"net highlights", [&] { psHighlightNets(*views, NetHighlights{}); }},
  };
  for (const auto& [name, apply] : switches) {
    SCOPED_TRACE(name);
    magnifier->log.clear();
    apply();
    EXPECT_GE(std::count(magnifier->log.begin(), magnifier->log.end(), "Redraw"), 1);
  }
}

// The selections go too: a board's outline vertices, its keep-outs and its layer areas.
TEST_F(DisplaySwitchesTest, ClearAllHighlightsUnselectsOutlinesKeepOutsAndAreas) {
  auto product = AddProduct("A", 1);
  CurrentSession().SetCurrentProduct(product);
  auto board = product->CircuitBoards().Item(1);
  auto outline = gfGetCBOutlinePolyGon(board.get());
  ASSERT_TRUE(outline);
  ASSERT_GT(outline->VertexCount(), 1);
  outline->SetVertexSelect(2, true);
  auto keepOut = std::make_shared<qsb::KeepOut>();
  keepOut->SetKey("K1");
  keepOut->SetKeepOutType(qsb::qviKeepoutType::qvKOProbes);
  board->KeepOuts().Add(keepOut, "K1");
  keepOut->SetSelected(true);
  auto paste = board->Layers()->Add("TopPaste", qsb::qviLayerTypes::qvLTPasteMask, "Top");
  auto area = gfAddLayerRegionRect(paste.get(), 0, 0, 1, 1, "CutDown");
  gsSelectPolyGonVertices(area.get(), true);
  ClearAllHighlights(*views);
  EXPECT_FALSE(outline->VertexSelect(2));
  EXPECT_FALSE(keepOut->Selected());
  EXPECT_FALSE(gfIsRegionSelected(area.get()));
}

// A board without keep-outs is saved without them: clearing makes no empty keep-out section.
TEST_F(DisplaySwitchesTest, ClearAllHighlightsAddsNoEmptyKeepOutSection) {
  auto product = AddProduct("A", 1);
  CurrentSession().SetCurrentProduct(product);
  auto board = product->CircuitBoards().Item(1);
  ASSERT_FALSE(board->pfHasKeepOuts());
  quorvex::test::TempFolder folder("qx_clear_highlights_save");
  const auto before = folder.Path() / "before.qvb", after = folder.Path() / "after.qvb";
  board->Save(before.string());
  ClearAllHighlights(*views);
  board->Save(after.string());
  EXPECT_FALSE(board->pfHasKeepOuts());
  const std::string savedBefore = platform::ReadWholeFile(before.string());
  const std::string savedAfter = platform::ReadWholeFile(after.string());
  ASSERT_EQ(savedBefore.find("<Keepouts>"), std::string::npos);
  EXPECT_EQ(savedAfter.find("<Keepouts>"), std::string::npos);
}

// A layer hidden (its artwork released, to be read back from its side file) stays released
// through the view port menu's Clear All Highlights: shown again it has its artwork, and the next
// save writes it whole; a layer without regions gets no empty regions section.
TEST_F(DisplaySwitchesTest, ClearAllHighlightsLeavesAHiddenLayerReleasedAndItsArtworkSaved) {
  auto product = AddProduct("A", 1);
  CurrentSession().SetCurrentProduct(product);
  auto board = product->CircuitBoards().Item(1);
  auto top = board->Layers()->Item(1);
  ASSERT_TRUE(top);
  quorvex::test::TempFolder folder("qx_clear_highlights_hidden_layer");
  board->SetPath((folder.Path() / "board.qvb").string());
  qsb::gfSaveLineArrayFile(board.get(), board->Path(), static_cast<int16_t>(top->ID()), top->Lines());
  // The pad's flash record at (1, 1).
  const auto padRecords = [&] {
    return std::count_if(top->Lines().begin(), top->Lines().end(),
                         [](const auto& r) { return r.X == 1 && r.Y == 1; });
  };
  ASSERT_EQ(padRecords(), 1);
  top->SetLoaded(false);  // hidden: the records go, the side file keeps them
  ASSERT_FALSE(top->Loaded());
  psViewPortCommand(*views, views->Quorvex1(), 8);  // Clear All Highlights
  EXPECT_FALSE(top->Loaded());
  EXPECT_FALSE(top->pfExistingRegions());
  const auto saved = folder.Path() / "saved.qvb";
  board->Save(saved.string());
  const std::string text = platform::ReadWholeFile(saved.string());
  EXPECT_NE(text.find("<T>3|1|1|1|"), std::string::npos) << "the pad's record is saved";
  EXPECT_EQ(text.find("<Regions>"), std::string::npos);
  top->SetLoaded(true);
  EXPECT_EQ(padRecords(), 1) << "shown again with its artwork";
}

TEST_F(DisplaySwitchesTest, ShowingProbesKeepsTheListModeAndAlternatesListByName) {
  auto product = AddProduct("A", 1);
  auto set = gfGetFixture(Board(product, 1).get(), "MFK|");
  ASSERT_TRUE(set);
  set->SetTestPointsListMode(static_cast<qsb::qviListTestPoints>(3));
  SetShowProbes(*views, false);
  EXPECT_EQ(static_cast<int>(set->View()), 0);
  SetShowProbes(*views, true);
  EXPECT_EQ(static_cast<int>(set->View()), 2);
  EXPECT_EQ(static_cast<int>(set->TestPointsListMode()), 3);
  EXPECT_EQ(calls->log.back(), "SetToolbarButton 0 ShowProbes  1 ");
  SetShowAlternates(*views, true);  // a board without alternates is skipped
  EXPECT_EQ(calls->Count("SetToolbarButton 0 ShowAlts  1 "), 1);
  // A board with alternates: shown, they are labelled by name; hidden, the labels stay so.
  auto alternates = gfGetOrAddFixture(Board(product, 1).get(), "ALTF|");
  ASSERT_TRUE(alternates);
  alternates->SetTestPointsListMode(static_cast<qsb::qviListTestPoints>(3));
  alternates->SetView(static_cast<qsb::qviTestPointsView>(0));
  SetShowAlternates(*views, true);
  EXPECT_EQ(static_cast<int>(alternates->View()), 2);
  EXPECT_EQ(static_cast<int>(alternates->TestPointsListMode()), 1);
  EXPECT_EQ(static_cast<int>(set->TestPointsListMode()), 3) << "the main set is not touched";
  SetShowAlternates(*views, false);
  EXPECT_EQ(static_cast<int>(alternates->View()), 0);
  EXPECT_EQ(static_cast<int>(alternates->TestPointsListMode()), 1);
  EXPECT_EQ(calls->Count("SetToolbarButton 0 ShowAlts  0 "), 1);
}

TEST_F(DisplaySwitchesTest, ViewPortCommandsByIndex) {
  auto product = AddProduct("A", 2);
  views->SetCurrentCB(product, Board(product, 1), false);
  qsb::Quorvex& view = views->Quorvex1();
  view.SetViewPortZoom(4);
  const float zoom = view.ViewPortZoom();
  psViewPortCommand(*views, view, 5);
  psViewPortCommand(*views, view, 6);
  EXPECT_NEAR(view.ViewPortZoom(), zoom * 15 / 16, zoom * 1e-5f);  // 1.25 x 0.75, not back at the start
  // "&Fit In Window": the whole current product at 80 %, not the view's board alone.
  {
    Board(product, 2)->psSetExtents(20, 0, 30, 10);
    view.FitObjectInView(qsb::ViewObject(product.get()), 80);
    const float productZoom = view.ViewPortZoom(), productX = view.CenterX(), productY = view.CenterY();
    view.FitObjectInView(qsb::ViewObject(Board(product, 1).get()), 80);
    ASSERT_NE(view.ViewPortZoom(), productZoom) << "the board alone fits otherwise";
    psViewPortCommand(*views, view, 4);
    EXPECT_FLOAT_EQ(view.ViewPortZoom(), productZoom);
    EXPECT_FLOAT_EQ(view.CenterX(), productX);
    EXPECT_FLOAT_EQ(view.CenterY(), productY);
  }
  psViewPortCommand(*views, view, 1);
  EXPECT_EQ(view.Side(), qsb::qviSides::qvBottom);
  psViewPortCommand(*views, view, 0);
  EXPECT_EQ(view.Side(), qsb::qviSides::qvTop);
  for (int index = 12; index <= 15; ++index) {
    psViewPortCommand(*views, view, index);
    EXPECT_EQ(views->CircuitBoardView(), index - 12);
  }
  // Items without a command here change nothing.
  for (int index : {2, 3, 7, 9, 10, 11, 16}) {
    EXPECT_FALSE(gfViewPortCommandBuilt(index));
    psViewPortCommand(*views, view, index);
  }
  EXPECT_EQ(views->CircuitBoardView(), 3);
  calls->log.clear();
  psViewPortCommand(*views, view, 8);
  EXPECT_EQ(calls->Count("ClearCurrentNetDisplay"), 1);
}

TEST_F(DisplaySwitchesTest, FixturePinOverlaysOfEveryProductAndNoProjectStillRedraws) {
  const int before = paints[0];
  gsSetFixturePinsVisible(*views, "PPNS|", true);  // no overlay anywhere: nothing shown, a redraw
  EXPECT_GT(paints[0], before);
  auto a = AddProduct("A", 1);
  auto b = AddProduct("B", 1);
  auto overlayA = a->DrawingObjects().Add("PPNS|");
  auto overlayB = b->DrawingObjects().Add("PPNS|");
  ASSERT_TRUE(overlayA && overlayB);
  gsSetFixturePinsVisible(*views, "PPNS|", false);
  EXPECT_FALSE(overlayA->Visible());
  EXPECT_FALSE(overlayB->Visible());
  gsSetFixturePinsVisible(*views, "PPNS|", true);
  EXPECT_TRUE(overlayA->Visible());
  EXPECT_TRUE(overlayB->Visible());
}

// Each tester grid button: the fixture pin overlays of the current product are hidden when first
// taken up, then the button's overlay follows its state, and the views redraw.
TEST_F(DisplaySwitchesTest, TesterGridButtonsByKey) {
  gsClearPlotOverlays();
  TesterOptions().FixtureSize = 1;  // bank 1 only
  auto a = AddProduct("A", 1);
  auto b = AddProduct("B", 1);
  views->SetCurrentCB(a, Board(a, 1), false);
  auto pins = a->DrawingObjects().Add("PPNS|");
  const int32_t pin = pins->ElementAdd(qsb::qviDrawingShapes::qvDSOctagon, 1, 1, 1.1f, 1.1f);
  pins->SetElementTag(pin, "10578:P1");
  auto drilled = a->DrawingObjects().Add("DNS|");
  auto blockedA = a->DrawingObjects().Add("BPS|");
  auto blockedB = b->DrawingObjects().Add("BPS|");
  for (const auto& o : {pins, drilled, blockedA, blockedB}) o->SetVisible(true);
  TestHeadOverlayHolders& held = gTestHeadOverlays();
  const std::shared_ptr<qsb::GridView>& grid = views->Quorvex1().Grid();
  ASSERT_TRUE(grid);
  struct Case {
    const char* key;
    std::function<bool()> shown;
  };
  auto visible = [](const std::shared_ptr<qsb::DrawingObject>& o) { return o && o->Visible(); };
  const Case cases[] = {
      {"Cards", [&] { return visible(held.cards[0]) && !held.cards[1]; }},
      {"BRCs", [&] { return visible(gTesterPinGrids().bank[0]) && !gTesterPinGrids().bank[1]; }},
      {"Modules", [&] { return visible(held.modules[0]) && !held.modules[1]; }},
      {"AlignPins", [&] { return visible(a->DrawingObjects().Item(std::string_view("APK|"))); }},
      {"Grid", [&] { return grid->Visible() && grid->View() == qsb::qviGridView::qvGVCoordinates; }},
      {"PPins", [&] { return pins->Visible(); }},
      {"DPins", [&] { return drilled->Visible(); }},
      {"BPins", [&] { return blockedA->Visible() && blockedB->Visible(); }},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    int before = paints[0];
    ASSERT_TRUE(ps3070ButtonClick(*views, c.key, true));
    EXPECT_GT(paints[0], before);
    EXPECT_TRUE(c.shown());
    if (first) {
      // The first click took up the three pin overlays and hid them.
      EXPECT_EQ(held.personalityPins, pins);
      EXPECT_FALSE(pins->Visible() || drilled->Visible() || blockedA->Visible());
      EXPECT_TRUE(blockedB->Visible());  // another product's overlay is not taken up
      first = false;
    }
    before = paints[0];
    ASSERT_TRUE(ps3070ButtonClick(*views, c.key, false));
    EXPECT_GT(paints[0], before);
    EXPECT_FALSE(c.shown());
  }
  // Shown again later, an overlay is only shown: the held ones are not hidden a second time.
  ps3070ButtonClick(*views, "PPins", true);
  ps3070ButtonClick(*views, "Cards", true);
  EXPECT_TRUE(pins->Visible());
  // The ruler grid's menu item keeps the coordinates view the "Grid" button gave.
  ps3070ButtonClick(*views, "Grid", true);
  SetGridView(*views, true);
  EXPECT_EQ(grid->View(), qsb::qviGridView::qvGVCoordinates);
  const int before = paints[0];
  EXPECT_FALSE(ps3070ButtonClick(*views, "ShowGrid", true));
  EXPECT_EQ(paints[0], before);
  gsClearPlotOverlays();
  TesterOptions().FixtureSize = 0;
}

TEST_F(DisplaySwitchesTest, PersonalityPinButtonWithoutAProjectStillRedraws) {
  const int before = paints[0];
  EXPECT_TRUE(ps3070ButtonClick(*views, "PPins", true));
  EXPECT_GT(paints[0], before);
}

}  // namespace
}  // namespace qx::test
