// The current board, net, part and test point of the main window and the views that follow
// them.
#include <filesystem>

#include "app/model/compare_part.h"
#include "app/model/net_clicks.h"
#include "app/model/probe_net.h"
#include "app/base/fixture_lookups.h"
#include "app/base/project_tree_calls.h"
#include "app/base/project_trees.h"
#include "app/shell/main_tree_events.h"
#include "platform/ui/tree_view.h"
#include "app/views/my_part_lookup.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/views/quorvex_arrows.h"
#include "boardlib/views/thumbnail.h"
#include "cadreader/core/import_context.h"
#include "platform/ui/surface.h"
#include "app/views/board_switches.h"
#include "tests/app/views/main_views_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using qsb::qviSides;
constexpr auto kNet1 = qsb::qviWhichNet::qvNet1;
constexpr auto kNet2 = qsb::qviWhichNet::qvNet2;

class CurrentBoardTest : public MainViewsTest {
 protected:
  // Outline colours of a board in the four views (top side).
  std::vector<int32_t> Outlines(const std::shared_ptr<qsb::CircuitBoard>& b) {
    std::vector<int32_t> colours;
    for (const char* key : {"ThumbNail1", "ThumbNail2", "Quorvex1", "Quorvex2"})
      colours.push_back(b->InView()->OutlineColor(key, qviSides::qvTop));
    return colours;
  }
};

TEST_F(CurrentBoardTest, ThreeCopiesOfTheVideoBoard) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  qdr::ResetImportContext();
  quorvex::test::TempFolder folder("qx_main_views");
  auto product = system->Products().Add("Video", "VID|");
  const auto source = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(qdr::test::RunGenCADImportOfCopy(source, folder.Path(), product));
  ASSERT_EQ(product->CircuitBoards().Count(), 3);
  auto b1 = Board(product, 1), b2 = Board(product, 2), b3 = Board(product, 3);
  CurrentSession().SetCurrentProduct(product);

  // The second board has a current part and a current second net; the first a current net.
  b2->Parts()->SetCurrent(b2->Parts()->Item(1));
  b2->Nets()->SetCurrent(kNet2, b2->Nets()->Item(1));
  b1->Nets()->SetCurrent(kNet1, b1->Nets()->Item(2));
  views->Port(0).sbViewPort.SetText("Part", "U9");
  views->Port(0).sbViewPort.SetText("Net", "GND");
  const double thumbBefore = views->ThumbNail1().picThumb(1).surface->ScaleWidth();
  views->SetCurrentCB(product, b2, false);

  EXPECT_EQ(CurrentSession().CurrentBoard(), b2);
  for (const auto& b : {b1, b3})
    EXPECT_EQ(Outlines(b), (std::vector<int32_t>{kOutlineGrey, kOutlineGrey, kOutlineGrey, kOutlineGrey}));
  // Three boards: the current one is outlined light red in every view that shows the product.
  EXPECT_EQ(Outlines(b2),
            (std::vector<int32_t>{kOutlineCurrent, kOutlineCurrent, kOutlineCurrent, kOutlineCurrent}));
  EXPECT_TRUE(b2->InView()->Visible("ThumbNail1"));
  EXPECT_FALSE(b1->InView()->Visible("ThumbNail1"));
  EXPECT_FALSE(product->InView()->Visible("ThumbNail1"));
  EXPECT_EQ(views->Quorvex1().CurrentCircuitBoard(), b2);
  for (const auto& b : {b1, b2, b3}) {
    EXPECT_EQ(b->Parts()->Current(), nullptr);
    EXPECT_EQ(b->Nets()->Current(kNet1), nullptr);
    EXPECT_EQ(b->Nets()->Current(kNet2), nullptr);
  }
  EXPECT_EQ(PanelText(0, "Part"), "");
  EXPECT_EQ(PanelText(0, "Net"), "");
  EXPECT_EQ(calls->Count("gsClearTree 7"), 1);
  EXPECT_EQ(calls->Count("gsClearTree 8"), 2);
  EXPECT_EQ(calls->Count("gsEnsureCBNodeVisible " + b2->Name() + " 3"), 1);
  EXPECT_EQ(calls->Count("ClearBeadsEdit"), 1);
  EXPECT_EQ(views->probeCoverageCaption.rfind("Probe Coverage: ", 0), 0u);
  // The board box of the view lists the three boards with the current one chosen.
  EXPECT_EQ(views->Port(0).cmbCurrentCB.ListCount(), 3);
  EXPECT_EQ(views->Port(0).cmbCurrentCB.ListIndex(), 1);
  // Both thumbnails were fitted: the first to the board alone, the second to the product.
  EXPECT_NE(views->ThumbNail1().picThumb(1).surface->ScaleWidth(), thumbBefore);

  // The same board again keeps the bead and DFT panels but recolours everything.
  b1->InView()->SetOutlineColor("Quorvex1", qviSides::qvBoth, 5);
  b3->Parts()->SetCurrent(b3->Parts()->Item(1));
  views->SetCurrentCB(product, b2, true);
  EXPECT_EQ(calls->Count("ClearBeadsEdit"), 1);
  EXPECT_EQ(calls->Count("ClearDFTAnalysis"), 1);
  EXPECT_EQ(Outlines(b1)[2], kOutlineGrey);
  EXPECT_NE(b3->Parts()->Current(), nullptr);  // kept

  // No board: every outline grey, nothing in the first thumbnail.
  views->SetCurrentCB(product, nullptr, true);
  EXPECT_EQ(CurrentSession().CurrentBoard(), nullptr);
  EXPECT_EQ(views->gMyCB, nullptr);
  for (const auto& b : {b1, b2, b3}) {
    EXPECT_EQ(Outlines(b), (std::vector<int32_t>{kOutlineGrey, kOutlineGrey, kOutlineGrey, kOutlineGrey}));
    EXPECT_FALSE(b->InView()->Visible("ThumbNail1"));
  }
}

TEST_F(CurrentBoardTest, OneBoardProductAndTheDesignPanels) {
  auto product = AddProduct("P", 1);
  auto b = Board(product, 1);
  CurrentSession().SetCurrentProduct(product);
  Program().window.designViewMode = 3;
  views->SetCurrentCB(product, b, false);
  EXPECT_EQ(calls->Count("gsEnsureCBNodeVisible " + b->Name() + " 3"), 0);  // one board: no scroll
  EXPECT_EQ(calls->Count("psInitBeadsEdit " + b->Name()), 1);
  // One board in the product: outlined grey in the views, light red in the thumbnails.
  EXPECT_EQ(b->InView()->OutlineColor("Quorvex1", qviSides::qvBottom), kOutlineGrey);
  EXPECT_EQ(b->InView()->OutlineColor("ThumbNail1", qviSides::qvBottom), kOutlineCurrent);
  EXPECT_NE(views->gMyCB, nullptr);
  Program().window.designViewMode = 5;
  auto other = AddProduct("Q", 1);
  views->SetCurrentCB(other, Board(other, 1), false);
  EXPECT_EQ(calls->Count("psInitDFTAnalysis " + Board(other, 1)->Name()), 1);
  EXPECT_EQ(calls->Count("ClearDFTAnalysis"), 2);
  // Without a product nothing happens.
  views->SetCurrentCB(nullptr, b, false);
  EXPECT_EQ(CurrentSession().CurrentBoard(), Board(other, 1));
}

TEST_F(CurrentBoardTest, OpenToolWindowsFollowOnlyWhileVisible) {
  auto product = AddProduct("P", 2);
  CurrentSession().SetCurrentProduct(product);
  auto edit = Follow("frmCBEdit");
  auto probes = Follow("frmProbesEdit");
  views->SetCurrentCB(product, Board(product, 1), false);
  EXPECT_TRUE(edit->log.empty());
  visibleForms = {"frmCBEdit"};
  views->SetCurrentCB(product, Board(product, 2), false);
  EXPECT_EQ(edit->log, (std::vector<std::string>{"SetMyCB"}));
  EXPECT_TRUE(probes->log.empty());
}

TEST_F(CurrentBoardTest, RedrawThumbNailKeepsTagAndVisibilityThroughSaveAndReload) {
  auto product = AddProduct("P", 3);
  auto b1 = Board(product, 1), b2 = Board(product, 2), b3 = Board(product, 3);
  b1->SetTag("kept text");
  b3->SetVisible(false);
  CurrentSession().SetCurrentProduct(product);
  views->SetCurrentCB(product, b2, true);
  views->RedrawThumbNail1();
  EXPECT_EQ(b1->Tag(), "kept text");
  EXPECT_EQ(b2->Tag(), "");
  EXPECT_TRUE(b1->Visible());
  EXPECT_TRUE(b2->Visible());
  EXPECT_FALSE(b3->Visible());

  quorvex::test::TempFolder folder("qx_thumb_tag");
  const std::string path = (folder.Path() / "tags.qxs").string();
  system->Save(path, true);
  ASSERT_TRUE(CurrentSession().Open(path)) << CurrentSession().LastFailure();
  auto reloaded = qsb::System::Current()->Products().Item(1);
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(reloaded->CircuitBoards().Item(1)->Tag(), "kept text");
  EXPECT_FALSE(reloaded->CircuitBoards().Item(3)->Visible());
}

TEST_F(CurrentBoardTest, SideViewChecksTheMenuAndTellsThePrintWindow) {
  auto product = AddProduct("P", 1);
  CurrentSession().SetCurrentProduct(product);
  views->SetSideView(2);
  EXPECT_FALSE(calls->MenuChecked("mnuViewPort", 0));
  EXPECT_TRUE(calls->MenuChecked("mnuViewPort", 1));
  views->SetSideView(1);
  EXPECT_TRUE(calls->MenuChecked("mnuViewPort", 0));
  EXPECT_FALSE(calls->MenuChecked("mnuViewPort", 1));
  EXPECT_EQ(&views->Components(), &views->Components());
}

// ---- Views follow the boards of the current parts ----

TEST_F(CurrentBoardTest, ViewBoardsForPartsCases) {
  auto pa = AddProduct("A", 2);
  auto pb = AddProduct("B", 1);
  auto a1 = Board(pa, 1), a2 = Board(pa, 2), b1 = Board(pb, 1);
  struct Row {
    const char* what;
    std::shared_ptr<qsb::Part> part, second;
    bool q2Visible;
    bool productInQ1, productInQ2;
    std::shared_ptr<qsb::CircuitBoard> q1, q2;  // expected boards (from a1, a1)
  };
  const Row rows[] = {
      {"case 1: first part to Quorvex1", PartOf(a2), nullptr, false, true, true, a2, a1},
      {"case 2 needs Quorvex2 visible", PartOf(a2), nullptr, false, false, true, a2, a1},
      {"case 2: first part to Quorvex2", PartOf(a2), nullptr, true, true, true, a2, a2},
      {"case 2 needs the product in Quorvex2", PartOf(a2), nullptr, true, true, false, a2, a1},
      {"case 3: second part to Quorvex1", nullptr, PartOf(a2), false, true, true, a2, a1},
      {"case 3 needs the product in Quorvex1", nullptr, PartOf(a2), false, false, true, a1, a1},
      {"case 4: second part to Quorvex2", nullptr, PartOf(a2), true, false, false, a1, a2},
      {"later cases override", PartOf(a1), PartOf(a2), true, true, true, a2, a2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    views->Quorvex1().SetCurrentCircuitBoard(a1);
    views->Quorvex2().SetCurrentCircuitBoard(a1);
    views->Port(1).visible = r.q2Visible;
    pa->InView()->SetVisible("Quorvex1", r.productInQ1);
    pa->InView()->SetVisible("Quorvex2", r.productInQ2);
    views->psSetViewBoardsForParts(r.part.get(), r.second.get());
    EXPECT_EQ(views->Quorvex1().CurrentCircuitBoard(), r.q1);
    EXPECT_EQ(views->Quorvex2().CurrentCircuitBoard(), r.q2);
  }
  // A board not shown in the view is never switched to.
  views->Quorvex1().SetCurrentCircuitBoard(a1);
  b1->InView()->SetVisible("Quorvex1", false);
  views->psSetViewBoardsForParts(PartOf(b1).get(), nullptr);
  EXPECT_EQ(views->Quorvex1().CurrentCircuitBoard(), a1);
}

TEST_F(CurrentBoardTest, BoardBoxRefilledOnlyWhenTheProductOrItsBoardsChange) {
  auto product = AddProduct("P", 2);
  CurrentSession().SetCurrentProduct(product);
  views->SetCurrentCB(product, Board(product, 1), true);
  platform::ComboBox& box = views->Port(0).cmbCurrentCB;
  EXPECT_EQ(box.Tag(), product->Key());
  box.Clear();
  for (int i = 1; i <= 2; ++i) box.AddItem("kept" + std::to_string(i), Board(product, i)->ID());
  views->SetCurrentCB(product, Board(product, 2), true);
  EXPECT_EQ(box.List(0), "kept1");
  EXPECT_EQ(box.ListIndex(), 1);
  product->CircuitBoards().Add("P3");
  views->SetCurrentCB(product, Board(product, 1), true);
  EXPECT_EQ(box.ListCount(), 3);
  EXPECT_NE(box.List(0), "kept1");
}

// After a board was removed the IDs of the others no longer follow their places: the box holds
// IDs, as every filler of it does, so the row selected and the row a choice reads are the board's.
TEST_F(CurrentBoardTest, BoardBoxRowsAreBoardIDsAfterARemoval) {
  auto product = AddProduct("P", 3);
  CurrentSession().SetCurrentProduct(product);
  views->SetCurrentCB(product, Board(product, 1), true);
  CurrentSession().SetCurrentBoard(nullptr);
  product->CircuitBoards().Remove(1);
  auto last = Board(product, 2);
  ASSERT_NE(last->ID(), 2);
  platform::ComboBox& box = views->Port(0).cmbCurrentCB;
  for (bool refilledElsewhere : {false, true}) {
    SCOPED_TRACE(refilledElsewhere);
    if (refilledElsewhere) gsFillCBCombo(box, product.get());  // as the board removal refills it
    views->SetCurrentCB(product, Board(product, 1), true);
    views->SetCurrentCB(product, last, true);
    ASSERT_EQ(box.ListCount(), 2);
    ASSERT_GE(box.ListIndex(), 0);
    EXPECT_EQ(box.ItemData(box.ListIndex()), last->ID());
    EXPECT_EQ(box.ListIndex(), 1);
  }
}

// ---- Current net, part and test point ----

class CurrentItemsTest : public MainViewsTest {
 protected:
  void OneBoard() {
    product = AddProduct("P", 1);
    board = Board(product, 1);
    CurrentSession().SetCurrentProduct(product);
    views->SetCurrentCB(product, board, false);
  }
  // Two revisions side by side in split view; the first boards' nets N1 and parts U1 matched.
  void TwoRevisions(bool matched) {
    product = AddProduct("R1", 1);
    product2 = AddProduct("R2", 1);
    board = Board(product, 1);
    board2 = Board(product2, 1);
    CurrentSession().SetCurrentProduct(product);
    views->SetCurrentCB(product, board, false);
    Program().window.gbSplitView = true;
    views->Port(1).visible = true;
    product->InView()->SetVisible("Quorvex2", false);
    product2->InView()->SetVisible("Quorvex1", false);
    views->Quorvex2().SetCurrentCircuitBoard(board2);
    gCompareState().CompareCB1 = board;
    gCompareState().CompareCB2 = board2;
    views->SetViewsLocked(false);  // each view centres on its own board
    if (!matched) return;
    auto n1 = gfGetMyNet(NetOf(board, "N1").get()), n2 = gfGetMyNet(NetOf(board2, "N1").get());
    n1->MatchingNet = n2;
    n2->MatchingNet = n1;
    auto p1 = gfGetMyPart(PartOf(board).get()), p2 = gfGetMyPart(PartOf(board2).get());
    p1->SetMatchPart(p2);
    p2->SetMatchPart(p1);
  }
  std::shared_ptr<qsb::Product> product, product2;
  std::shared_ptr<qsb::CircuitBoard> board, board2;
};

TEST_F(CurrentItemsTest, NetOnOneBoard) {
  views->SetCurrentNet(std::shared_ptr<qsb::Net>(), false, nullptr);
  EXPECT_EQ(calls->log, (std::vector<std::string>{"ClearCurrentNetDisplay"}));  // no product open
  OneBoard();
  auto edit = Follow("frmCBEdit");
  calls->log.clear();
  const int before = paints[0];
  views->SetCurrentNet(NetOf(board, "N1"), false, nullptr);
  EXPECT_EQ(board->Nets()->Current(kNet1), NetOf(board, "N1"));
  EXPECT_GT(paints[0], before);
  EXPECT_EQ(calls->Count("gsShowNetGroupRules N1"), 1);
  EXPECT_EQ(calls->Count("FindTreeViewNet N1"), 1);
  EXPECT_EQ(views->dbgNet[4].rowHeight, kOneLineRow);
  EXPECT_FALSE(views->dbgPins[0].secondColumn);
  EXPECT_TRUE(edit->log.empty());
  visibleForms = {"frmCBEdit"};
  views->mbNoTreeFind = true;
  views->SetCurrentNet(NetOf(board, "N2"), true, nullptr);
  EXPECT_EQ(edit->log, (std::vector<std::string>{"FindNet N2"}));
  EXPECT_EQ(calls->Count("FindTreeViewNet N2"), 0);
  // Through the main window services, as the probe model calls it.
  MainWindow().SetCurrentNet(NetOf(board, "N1").get(), true, nullptr);
  EXPECT_EQ(board->Nets()->Current(kNet1), NetOf(board, "N1"));
}

// The compared pair stays set up after the compare is left; a net of a board outside it is made
// current on the current board all the same, and a net of a compared board on that board.
TEST_F(CurrentItemsTest, ANetOutsideTheCompareIsCurrentOnItsOwnBoard) {
  auto compared1 = Board(AddProduct("C1", 1), 1), compared2 = Board(AddProduct("C2", 1), 1);
  OneBoard();
  gCompareState().CompareCB1 = compared1;
  gCompareState().CompareCB2 = compared2;
  ASSERT_EQ(views->gCompareCB1(), compared1);
  views->SetCurrentNet(NetOf(board, "N2"), true, nullptr);
  EXPECT_EQ(board->Nets()->Current(kNet1), NetOf(board, "N2"));
  EXPECT_EQ(compared1->Nets()->Current(kNet1), nullptr);
  views->SetCurrentNet(NetOf(compared1, "N1"), true, nullptr);
  EXPECT_EQ(compared1->Nets()->Current(kNet1), NetOf(compared1, "N1"));
  EXPECT_EQ(board->Nets()->Current(kNet1), NetOf(board, "N2"));  // not a net of the current board
}

// A click in a project tree asks for the net its node names, as a pin node's click does.
class NetAskingTreeCalls : public ProjectTreeCalls {
 public:
  explicit NetAskingTreeCalls(std::shared_ptr<qsb::CircuitBoard> b) : board(std::move(b)) {}
  void TreeNodeClick(platform::TreeView&, const platform::TreeNode& node, int32_t) override {
    for (const auto& net : *board->Nets())
      if (net->Name() == node.Tag()) MainWindow().SetCurrentNet(net.get(), true, nullptr);
  }
  std::shared_ptr<qsb::CircuitBoard> board;
};

TEST_F(CurrentItemsTest, ANetChosenInTheNetsTreeIsLeftToThatTree) {
  OneBoard();
  InitTreeViews();
  auto saved = Program().window.treeCalls;
  Program().window.treeCalls = std::make_shared<NetAskingTreeCalls>(board);
  struct Restore {
    std::shared_ptr<ProjectTreeCalls> calls;
    ~Restore() { Program().window.treeCalls = calls; }
  } restore{saved};
  auto addNode = [](int index, const char* key, const char* net) -> const platform::TreeNode& {
    platform::TreeView& tree = *ProjectTree(index);
    platform::TreeNodeFields fields;
    fields.key = key;
    fields.text = key;
    fields.tag = net;
    tree.Add("", platform::TreeRelation::Child, fields);
    return *tree.Find(key);
  };
  const platform::TreeNode& pinOfN2 = addNode(trees::kCurrentNets, "PIN2|", "N2");
  const platform::TreeNode& dataNet = addNode(trees::kCircuitBoard, "DATA2|", "N2");

  // A click in the nets tree: the net it asks for is not made current, the tree is not searched.
  ProjectTree(trees::kCurrentNets)->events.Click(pinOfN2);
  EXPECT_EQ(board->Nets()->Current(kNet1), nullptr);
  EXPECT_EQ(calls->Count("FindTreeViewNet N2"), 0);
  // The same net asked for from another tree is made current.
  ProjectTree(trees::kCircuitBoard)->events.Click(dataNet);
  EXPECT_EQ(board->Nets()->Current(kNet1), NetOf(board, "N2"));
  // A nets tree click that asks for no net leaves nothing behind: the next net clicked in a
  // board view becomes current.
  // (The net made current refilled the nets tree: the node is looked up in it as it is now.)
  const platform::TreeNode* bare = ProjectTree(trees::kCurrentNets)->Find("BARE|");
  if (!bare) bare = &addNode(trees::kCurrentNets, "BARE|", "");
  ProjectTree(trees::kCurrentNets)->events.RightClick(*bare);
  MainWindow().SetCurrentNet(NetOf(board, "N1").get(), true, &views->Quorvex1());
  EXPECT_EQ(board->Nets()->Current(kNet1), NetOf(board, "N1"));
}

TEST_F(CurrentItemsTest, NetPairsOfTwoRevisions) {
  struct Row {
    const char* what;
    bool matched;
    const char* first;
    const char* second;
    const char* net2;  // the second board's current net afterwards
    int32_t rowHeight;
    const char* rules;
  };
  const Row rows[] = {{"matched: the pair is completed", true, "N1", nullptr, "N1", kTwoLineRow, "N1"},
                      {"unmatched: single layout", false, "N1", nullptr, "-", kOneLineRow, "N1"},
                      {"second net only", false, nullptr, "N2", "N2", kTwoLineRow, "N2"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TearDown();
    SetUp();
    TwoRevisions(r.matched);
    views->SetCurrentNet(r.first ? NetOf(board, r.first) : nullptr, true,
                         r.second ? NetOf(board2, r.second) : nullptr);
    EXPECT_EQ(RecordingCalls::Name(board->Nets()->Current(kNet1).get()), r.first ? r.first : "-");
    EXPECT_EQ(RecordingCalls::Name(board2->Nets()->Current(kNet1).get()), r.net2);
    EXPECT_EQ(views->dbgNet[0].rowHeight, r.rowHeight);
    EXPECT_EQ(views->dbgPins[1].secondColumn, r.rowHeight == kTwoLineRow);
    EXPECT_EQ(calls->Count(std::string("gsShowNetGroupRules ") + r.rules), 1);
  }
}

TEST_F(CurrentItemsTest, PartAutoCenterAndRedraw) {
  OneBoard();
  auto part = PartOf(board);
  auto device = Follow("frmDevice");
  visibleForms = {"frmDevice"};
  views->Quorvex1().FitObjectInView(system, 80);
  const float x0 = views->Quorvex1().CenterX();
  // Auto Center off: no centring, a redraw unless NoRedraw.
  calls->SetMenuChecked("mnuAutoCenter", 0, false);
  int before = paints[0];
  views->SetCurrentPart(part, true, false, nullptr);
  EXPECT_EQ(board->Parts()->Current(), part);
  EXPECT_EQ(views->Quorvex1().CenterX(), x0);
  EXPECT_GT(paints[0], before);
  before = paints[0];
  views->SetCurrentPart(part, true, true, nullptr);
  EXPECT_EQ(paints[0], before);
  // Auto Center on: the view centres on the part.
  calls->SetMenuChecked("mnuAutoCenter", 0, true);
  views->SetCurrentPart(part, true, true, nullptr);
  EXPECT_NEAR(views->Quorvex1().CenterX(), part->XCenter(), 0.01);
  EXPECT_TRUE(views->Quorvex1().Arrow(2));
  EXPECT_EQ(views->dbgPins[0].rowHeight, kOneLineRow);
  EXPECT_EQ(device->log.back(), "SetPart U1");
  // No part: arrow 2 hidden.
  views->SetCurrentPart(nullptr, false, true, nullptr);
  EXPECT_FALSE(views->Quorvex1().Arrow(2));
  // Both views on the same board: a second part alone counts as the part.
  views->Quorvex2().SetCurrentCircuitBoard(board);
  views->SetCurrentPart(nullptr, false, true, part);
  EXPECT_EQ(calls->log.back(), "gsShowPartCompare U1 -");
  EXPECT_EQ(calls->Count("gsShowPartCompare U1 -"), 4);
}

TEST_F(CurrentItemsTest, PartPairsOfTwoRevisions) {
  TwoRevisions(true);
  calls->listBoth = true;
  // Given only as the second part: the first is filled from its match.
  views->SetCurrentPart(nullptr, false, true, PartOf(board2));
  EXPECT_EQ(board->Parts()->Current(), PartOf(board));
  EXPECT_EQ(board2->Parts()->Current(), PartOf(board2));
  EXPECT_EQ(calls->Count("gsShowPartCompare U1 U1"), 1);
  EXPECT_EQ(views->dbgPins[0].rowHeight, kTwoLineRow);
  // The compare grid's second board is preferred for centring.
  views->gCompareGridBoard = 2;
  views->SetCurrentPart(PartOf(board), true, true, nullptr);
  EXPECT_NEAR(views->Quorvex2().CenterX(), PartOf(board2)->XCenter(), 0.01);
}

TEST_F(CurrentItemsTest, TestPointSelectionNetAndArrow) {
  OneBoard();
  auto set = gfGetFixture(board.get(), "MFK|");
  ASSERT_TRUE(set);
  const int32_t a = set->TPAddWithNet(1, "T1", 1, 1, qviSides::qvTop, 0.035f, NetOf(board, "N1")->ID());
  const int32_t b = set->TPAddWithNet(2, "T2", 4, 4, qviSides::qvTop, 0.035f, NetOf(board, "N2")->ID());
  auto probes = Follow("frmProbesEdit");
  visibleForms = {"frmProbesEdit"};
  Program().window.designViewMode = 1;
  views->SetCurrentTP(nullptr, a, false, false, 0);
  EXPECT_EQ(set->TPColor(a), kSelectedTPColor);
  EXPECT_TRUE(set->TPSelected(a));
  EXPECT_EQ(board->Nets()->Current(kNet1), NetOf(board, "N1"));
  EXPECT_TRUE(views->Quorvex1().Arrow(1));
  EXPECT_FLOAT_EQ(views->Quorvex1().ArrowLoc(1, qsb::qviAxes::qvXAxis), 1.0f);
  EXPECT_EQ(probes->log.back(), "SetProbe " + std::to_string(a));
  // Shift 1 adds to the selection.
  views->SetCurrentTP(set.get(), b, false, false, 1);
  EXPECT_TRUE(set->TPSelected(a));
  EXPECT_TRUE(set->TPSelected(b));
  // Without Shift the selection starts again.
  views->SetCurrentTP(set.get(), b, false, false, 0);
  EXPECT_FALSE(set->TPSelected(a));
  // The net already current is not made current again.
  const int netCalls = calls->Count("psSetNetPanels");
  views->SetCurrentTP(set.get(), b, false, false, 0);
  EXPECT_EQ(calls->Count("psSetNetPanels"), netCalls);
}

}  // namespace
}  // namespace qx::test
