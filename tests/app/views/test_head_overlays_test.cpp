// The 3070 test head overlays: the full bank pin grid with its BRC tags, single-row slots, fixture
// sizes, bank selection, cards, modules, alignment boxes from a hand-made personality overlay, the
// pin under a click, hiding the fixture pin overlays once, and holders that follow the product.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/shell/project_files.h"
#include "app/base/display_colors.h"
#include "app/base/program_state.h"
#include "app/testers/blocked_pins.h"
#include "app/model/tester_options.h"
#include "app/views/pad_colors.h"
#include "app/views/test_head_overlays.h"
#include "app/model/my_cb_lookups.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_arrows.h"
#include "platform/services.h"
#include "platform/ui/settings.h"
#include "platform/ui/tree_view.h"
#include "tests/app/views/main_views_fixture.h"

namespace qx::test {
namespace {

class TestHeadOverlaysTest : public MainViewsTest {
 protected:
  void SetUp() override {
    MainViewsTest::SetUp();
    gsClearPlotOverlays();
    gsInitPlotDimensions();
    TesterOptions().FixtureSize = 0;
    product = AddProduct("P", 1);
  }
  void TearDown() override {
    gsClearPlotOverlays();
    TesterOptions().FixtureSize = 0;
    MainViewsTest::TearDown();
  }
  static std::set<std::string> Tags(const qsb::DrawingObject& o) {
    std::set<std::string> tags;
    for (int32_t i = 1; i <= o.ElementCount(); ++i) tags.insert(o.ElementTag(i));
    return tags;
  }
  std::shared_ptr<qsb::Product> product;
};

TEST_F(TestHeadOverlaysTest, FullBankGridHas3276TaggedMarks) {
  auto grid = pfNewBRCGridObject(*product, false, 1);
  ASSERT_TRUE(grid);
  EXPECT_TRUE(grid->NoSave());
  ASSERT_EQ(grid->ElementCount(), 3276);
  EXPECT_EQ(grid->ElementTag(1), "12378");  // row 23 first, column 78 down
  EXPECT_EQ(grid->ElementTag(78), "12301");
  EXPECT_EQ(grid->ElementShape(1), qsb::qviDrawingShapes::qvDSDiamond);
  const auto tags = Tags(*grid);
  EXPECT_EQ(tags.size(), 3276u);
  EXPECT_EQ(tags.count("11201"), 0u);   // row 12 is the gap
  EXPECT_EQ(tags.count("111101"), 0u);  // single-row slots of bank 1: 11 and 23
  EXPECT_EQ(tags.count("123101"), 0u);
  EXPECT_EQ(tags.count("110178"), 1u);
  EXPECT_EQ(tags.count("105178"), 1u);
  // Bank 1, row 1, column 101 sits at y = 16.7 + 0.35; bank 2 has no second row in row 1.
  int32_t index = 0;
  for (int32_t i = 1; i <= grid->ElementCount(); ++i)
    if (grid->ElementTag(i) == "101101") index = i;
  ASSERT_GT(index, 0);
  EXPECT_NEAR(grid->YStart(index), 17.05f, 1e-4);
  auto bank2 = pfNewBRCGridObject(*product, false, 2);
  EXPECT_EQ(bank2->ElementCount(), 3276);
  EXPECT_EQ(Tags(*bank2).count("201101"), 0u);
  EXPECT_EQ(Tags(*bank2).count("213101"), 0u);
  // One pin row per slot when asked.
  auto other = AddProduct("Q", 1);
  EXPECT_EQ(pfNewBRCGridObject(*other, true, 1)->ElementCount(), 22 * 78);
  // Cards: one outline per pin row drawn; modules: two boxes.
  auto cards = pfNewCardsObject(*product, false, 1);
  EXPECT_EQ(cards->ElementCount(), 22 * 2 - 2);
  EXPECT_TRUE(cards->NoSave());
  EXPECT_NEAR(cards->XStart(1), 16.25f, 1e-5);
  auto modules = pfNewModulesObject(*product, 2);
  ASSERT_EQ(modules->ElementCount(), 2);
  EXPECT_NEAR(modules->XStart(1), 1.0f, 1e-5);
  EXPECT_NEAR(modules->YEnd(2), 8.9f, 1e-5);
}

TEST_F(TestHeadOverlaysTest, FixtureSizesBankSelectionAndNoRebuild) {
  struct Case {
    int32_t size;
    bool bank1, bank2;
  } cases[] = {{1, true, false}, {2, false, true}, {0, true, true}};
  for (const Case& c : cases) {
    gsClearPlotOverlays();
    auto p = AddProduct("S" + std::to_string(c.size), 1);
    TesterOptions().FixtureSize = c.size;
    gsShowBRCGrid(true, 0, false, p.get());
    EXPECT_EQ(gTesterPinGrids().bank[0] != nullptr, c.bank1) << c.size;
    EXPECT_EQ(gTesterPinGrids().bank[1] != nullptr, c.bank2) << c.size;
    gsShowCards(true, 0, false, p.get());
    EXPECT_EQ(gTestHeadOverlays().cards[1] != nullptr, c.bank2) << c.size;
  }
  // Bank selection 1: bank 1 shows, bank 2 hides; visible False hides both.
  auto& grids = gTesterPinGrids().bank;
  gsShowBRCGrid(true, 1, false, product.get());
  EXPECT_TRUE(grids[0]->Visible());
  EXPECT_FALSE(grids[1]->Visible());
  const auto held = grids[0];
  gsShowBRCGrid(false, 1, true, product.get());  // not rebuilt, even with one pin row asked
  EXPECT_EQ(grids[0], held);
  EXPECT_EQ(held->ElementCount(), 3276);
  EXPECT_FALSE(grids[0]->Visible());
  EXPECT_FALSE(grids[1]->Visible());
  gsShowModules(true, 2, product.get());
  EXPECT_FALSE(gTestHeadOverlays().modules[0]->Visible());
  EXPECT_TRUE(gTestHeadOverlays().modules[1]->Visible());
}

// Closing the project lets the overlays of its product go.
TEST_F(TestHeadOverlaysTest, TheProjectsReleaseDropsTheHeldOverlays) {
  gsShowBRCGrid(true, 0, false, product.get());
  gsShowCards(true, 0, false, product.get());
  gsShowModules(true, 0, product.get());
  ASSERT_TRUE(gTesterPinGrids().bank[0] && gTestHeadOverlays().cards[0] && gTestHeadOverlays().modules[0]);
  product->DrawingObjects().Add("PPNS|");
  TestHeadOverlayHolders& held = gTestHeadOverlays();
  gsHideFixtureOverlays(product.get(), held.personalityPins, held.drilledPins, held.blockedPins);
  ASSERT_TRUE(held.personalityPins);
  // The plot overlays' clear empties its six holders and leaves the fixture pin holders.
  gsClearPlotOverlays();
  EXPECT_FALSE(gTesterPinGrids().bank[0] || gTestHeadOverlays().cards[0] || gTestHeadOverlays().modules[0]);
  EXPECT_TRUE(held.personalityPins);
  gsShowBRCGrid(true, 0, false, product.get());
  gsShowCards(true, 0, false, product.get());
  gsShowModules(true, 0, product.get());
  gsReleaseProjectObjects();
  EXPECT_FALSE(gTesterPinGrids().bank[0] || gTesterPinGrids().bank[1]);
  for (int bank : {0, 1}) EXPECT_FALSE(gTestHeadOverlays().cards[bank] || gTestHeadOverlays().modules[bank]);
  // The project's release also lets the main window's pin overlays go.
  EXPECT_FALSE(held.personalityPins || held.drilledPins || held.blockedPins);
}

TEST_F(TestHeadOverlaysTest, AnotherProductDropsTheFormerProductsOverlays) {
  gsShowBRCGrid(true, 0, false, product.get());
  const auto first = gTesterPinGrids().bank[0];
  auto other = AddProduct("Q", 1);
  gsShowBRCGrid(true, 0, false, other.get());
  ASSERT_TRUE(gTesterPinGrids().bank[0]);
  EXPECT_NE(gTesterPinGrids().bank[0], first);
  EXPECT_EQ(gTesterPinGrids().bank[0], other->DrawingObjects().Item(std::string_view("BRCS|1")));
  gsShowBRCGrid(true, 0, false, nullptr);  // no product: nothing held
  EXPECT_FALSE(gTesterPinGrids().bank[0]);
}

TEST_F(TestHeadOverlaysTest, AlignmentBoxesFromPersonalityPins) {
  EXPECT_EQ(pfGetAlignPinsObject(*product, nullptr), nullptr);
  auto pins = product->DrawingObjects().Add("PPNS|");
  auto add = [&](qsb::qviDrawingShapes shape, const std::string& tag) {
    const int32_t i = pins->ElementAdd(shape, 1, 1, 1.1f, 1.1f);
    pins->SetElementTag(i, tag);
  };
  add(qsb::qviDrawingShapes::qvDSOctagon, "10578:P1");
  add(qsb::qviDrawingShapes::qvDSRectangle, "201101");
  add(qsb::qviDrawingShapes::qvDSCircle, "10101");  // another shape: nothing
  add(qsb::qviDrawingShapes::qvDSOctagon, "1x578");  // no BRC: nothing
  add(qsb::qviDrawingShapes::qvDSOctagon, "12");     // too short: nothing
  DisplayColors().gsngPlotPenWidth = 0.02f;  // as the colour options leave it
  gsShowAlignPins(true, pins.get(), product.get());
  auto align = product->DrawingObjects().Item(std::string_view("APK|"));
  ASSERT_TRUE(align);
  ASSERT_TRUE(align->pfElement(1));
  EXPECT_FLOAT_EQ(align->pfElement(1)->lineWidth, 0.02f);
  EXPECT_TRUE(align->NoSave());
  EXPECT_TRUE(align->Visible());
  ASSERT_EQ(align->ElementCount(), 2);
  EXPECT_NEAR(align->XEnd(1) - align->XStart(1), 0.075f, 1e-5);
  EXPECT_NEAR(align->YEnd(1) - align->YStart(1), 0.3f, 1e-5);
  EXPECT_NEAR((align->XStart(1) + align->XEnd(1)) / 2, 16.4f, 1e-4);  // bank 1, column 78
  EXPECT_NEAR(align->XEnd(2) - align->XStart(2), 0.145f, 1e-5);
  EXPECT_NEAR(align->YEnd(2) - align->YStart(2), 0.94f, 1e-5);
  // Shown again, it is only shown or hidden.
  gsShowAlignPins(false, pins.get(), product.get());
  EXPECT_FALSE(align->Visible());
  EXPECT_EQ(align->ElementCount(), 2);
}

// The start: plot pen widths, and the grid colour of the "Quorvex" settings (any 32-bit value; the
// default when not a number) given to the board views' grids.
TEST_F(TestHeadOverlaysTest, StartValuesOfPlotsAndTheViewGrid) {
  EXPECT_FLOAT_EQ(DisplayColors().gsngPlotPenWidth, 0.01f);
  EXPECT_FLOAT_EQ(DisplayColors().gsngGridPenWidth, 0.005f);
  const auto& store = platform::Services().settings;
  ASSERT_TRUE(store);
  ASSERT_TRUE(views->BoardView(1));
  struct Case {
    const char* text;
    int32_t color;
  };
  for (const Case& c : {Case{"16711935", 0xFF00FF}, Case{" 255 ", 255}, Case{"green", 65280}}) {
    SCOPED_TRACE(c.text);
    store->SaveSetting("Quorvex", "Settings", "GridColor", c.text);
    views->BoardView(1)->Grid()->SetColor(1);
    gsLoadPlotColors();
    EXPECT_EQ(DisplayColors().glGridColor, c.color);
    EXPECT_EQ(views->BoardView(1)->Grid()->Color(), c.color);
  }
  store->DeleteSetting("Quorvex", "Settings", "GridColor");
  gsLoadPlotColors();
  EXPECT_EQ(DisplayColors().glGridColor, 65280);
}

TEST_F(TestHeadOverlaysTest, PinUnderAClickHidingOnceAndTheArrow) {
  auto pp = product->DrawingObjects().Add("PPNS|");
  auto dn = product->DrawingObjects().Add("DNS|");
  auto bp = product->DrawingObjects().Add("BPS|");
  for (const auto& o : {pp, dn, bp}) o->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 2, 2, 2, 2, 0.1f);
  qsb::DrawingObject* found = nullptr;
  EXPECT_EQ(gfFindFixturePinElement(2, 2, pp.get(), dn.get(), bp.get(), found), 1);
  EXPECT_EQ(found, pp.get());  // the personality pin wins
  pp->SetVisible(false);
  EXPECT_EQ(gfFindFixturePinElement(2, 2, pp.get(), dn.get(), bp.get(), found), 1);
  EXPECT_EQ(found, dn.get());
  found = nullptr;
  EXPECT_EQ(gfFindFixturePinElement(5, 5, pp.get(), dn.get(), bp.get(), found), 0);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(gfFindBRCGridElement(2, 2, pp.get(), dn.get(), found), 1);
  EXPECT_EQ(found, dn.get());  // bank 2 first (pp hidden anyway)
  pp->SetVisible(true);
  EXPECT_EQ(gfFindBRCGridElement(2, 2, pp.get(), dn.get(), found), 1);
  EXPECT_EQ(found, dn.get());

  // Hidden only when first taken up.
  std::shared_ptr<qsb::DrawingObject> hp, hd, hb;
  gsHideFixtureOverlays(product.get(), hp, hd, hb);
  EXPECT_EQ(hp, pp);
  EXPECT_FALSE(pp->Visible() || dn->Visible() || bp->Visible());
  pp->SetVisible(true);
  gsHideFixtureOverlays(product.get(), hp, hd, hb);
  EXPECT_TRUE(pp->Visible());

  gsPointArrowAtElement(pp.get(), 1);
  EXPECT_TRUE(views->Quorvex1().Arrow(1));
}

// The pin under a click: the held personality pin there, else the pin grid's mark; none while
// another tester is current. The board view's click makes it current with no tree, so neither a
// tree nor arrow 1 moves.
TEST_F(TestHeadOverlaysTest, ClickWithoutCursorFindsThePinUnderItAndMovesNoArrow) {
  auto pp = product->DrawingObjects().Add("PPNS|");
  pp->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 2, 2, 2, 2, 0.1f);
  pp->SetElementTag(1, "10578");
  auto grid = product->DrawingObjects().Add("BRCS|1");
  grid->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 5, 5, 5, 5, 0.1f);
  grid->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 6, 6, 6, 6, 0.1f);
  gTestHeadOverlays().personalityPins = pp;
  gTesterPinGrids().bank[0] = grid;
  auto board = Board(product, 1);
  views->SetCurrentCB(product, board, false);
  Program().tables.currentTesterKey = "";
  struct Case {
    float x, y;
    std::string tester;
    std::shared_ptr<qsb::DrawingObject> drawing;
    int32_t index;
  };
  const Case cases[] = {{2, 2, "", pp, 1},         {6, 6, "", grid, 2},      {8, 2, "", nullptr, 0},
                        {2, 2, "KZ3070|", pp, 1}, {2, 2, "OTHER|", nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " " + c.tester);
    Program().tables.currentTesterKey = c.tester;
    int32_t index = -1;
    EXPECT_EQ(views->FixturePinAt(c.x, c.y, index), c.drawing);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(views->PickFixturePinAt(c.x, c.y), c.drawing != nullptr);
    bool changed = false;
    views->gMouseDownLocX = c.x;
    views->gMouseDownLocY = c.y;
    views->LeftMouseClickNoCursor(nullptr, board, c.x, c.y, 1, false, true, true, 0, changed);
    EXPECT_FALSE(views->Quorvex1().Arrow(1)) << "no tree: the arrow stays";
  }
  Program().tables.currentTesterKey = "";
  gTesterPinGrids().bank[0].reset();
}

// A pin made current with a tree: the tree shows that pin alone, expanded, and arrow 1 points at
// it on both sides; without a tree (the board view's click) nothing happens.
TEST_F(TestHeadOverlaysTest, CurrentPersonalityPinInATreeAndItsArrow) {
  auto board = Board(product, 1);
  views->SetCurrentCB(product, board, false);
  auto pp = product->DrawingObjects().Add("PPNS|");
  pp->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 1, 1, 1, 1, 0.1f);
  pp->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 3.5f, 2.25f, 3.5f, 2.25f, 0.1f);
  pp->SetElementTag(1, "10101");
  pp->SetElementTag(2, "10578:NT!X!1");
  platform::TreeView tree;
  tree.Add("", platform::TreeRelation::Child, {.key = "OLD|", .text = "old"});
  auto arrowOf = [&] { return views->Quorvex1().Arrows().arrows[0].entry; };

  views->SetCurrentPersonalityPin(pp, 2, nullptr);
  EXPECT_FALSE(views->Quorvex1().Arrow(1));
  EXPECT_TRUE(tree.Exists("OLD|"));

  views->SetCurrentPersonalityPin(pp, 2, &tree);
  EXPECT_FALSE(tree.Exists("OLD|"));
  ASSERT_EQ(tree.TopNodes().size(), 1u);
  const platform::TreeNode* node = tree.TopNodes().front();
  EXPECT_EQ(node->Text(), "BRC: 10578");
  EXPECT_TRUE(node->Expanded());
  EXPECT_TRUE(views->Quorvex1().Arrow(1));
  EXPECT_FLOAT_EQ(arrowOf().X, 3.5f);
  EXPECT_FLOAT_EQ(arrowOf().Y, 2.25f);
  EXPECT_EQ(arrowOf().side, qsb::qviSides::qvBoth);

  // A pin without more to show; then no pin: the tree is emptied and the arrow stays.
  views->SetCurrentPersonalityPin(pp, 1, &tree);
  ASSERT_EQ(tree.TopNodes().size(), 1u);
  EXPECT_TRUE(tree.TopNodes().front()->Children().empty());
  EXPECT_FLOAT_EQ(arrowOf().X, 1.0f);
  views->SetCurrentPersonalityPin(pp, 0, &tree);
  EXPECT_TRUE(tree.TopNodes().empty());
  views->SetCurrentPersonalityPin(nullptr, 2, &tree);
  EXPECT_TRUE(tree.TopNodes().empty());
  EXPECT_FLOAT_EQ(arrowOf().X, 1.0f);
  // Without a tree the arrow stays where the last pin put it.
  views->SetCurrentPersonalityPin(pp, 2, nullptr);
  EXPECT_FLOAT_EQ(arrowOf().X, 1.0f);
  views->SetPersonalityPinArrow(pp.get(), 0);
  EXPECT_FLOAT_EQ(arrowOf().X, 1.0f);
}

// Pads by access kind and by probing: a test point on both sides colours the bottom pad; clearing
// sets every outer pad to 0, also on a board without test points.
TEST_F(TestHeadOverlaysTest, PadColoursByAccessAndByProbing) {
  auto board = Board(product, 1);
  auto top = board->Layers()->Item(1);
  auto bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  bottom->pfAddPad(4, 4, round, 0, 0, 0, 0, "", "", 0, 0);
  bottom->pfAddPad(6, 6, round, 0, 0, 0, 0, "", "", 0, 0);
  const int32_t topPad = top->FindPad(1, 1), bothPad = bottom->FindPad(4, 4), other = bottom->FindPad(6, 6);
  ASSERT_GT(topPad, 0);
  ASSERT_GT(bothPad, 0);
  auto& colors = Program().tables.rules.gPadAccessColors;
  colors = {11, 12, 13, 14, 15, 16, 17, 18};
  bottom->SetPadAccess(other, qsb::qviAccessType::qvATPreferred);
  gsColorPadsByAccess(product.get(), false);
  EXPECT_EQ(top->PadColor(topPad), 11);
  EXPECT_EQ(bottom->PadColor(other), 14);

  gsColorPadsByAccess(product.get(), true);
  auto my = gfGetMyCB(board.get());
  ASSERT_TRUE(my && my->movCBTestPoints);
  my->movCBTestPoints->TPAdd(1, "TP1", 4, 4, qsb::qviSides::qvBoth, 0.05f);
  my->movCBTestPoints->TPAdd(2, "TP2", 1, 1, qsb::qviSides::qvTop, 0.05f);
  gsColorProbedPads(product.get(), false);
  EXPECT_EQ(bottom->PadColor(bothPad), 65280);
  EXPECT_EQ(top->PadColor(topPad), 65280);
  EXPECT_EQ(bottom->PadColor(other), 0);
  gsColorProbedPads(product.get(), true);
  EXPECT_EQ(bottom->PadColor(bothPad), 0);
  EXPECT_EQ(top->PadColor(topPad), 0);
}

}  // namespace
}  // namespace qx::test
