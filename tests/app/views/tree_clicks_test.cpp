// The project trees' click dispatch and the edits made from the tree: which handler a node's key
// and kind reach on each button, the prompts and menus they open, and what they change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/layer_regions.h"
#include "app/tree/outline_layer_nodes.h"
#include "boardlib/layers/line_transforms.h"
#include "platform/core/text_file.h"
#include "tests/common/temp_folder.h"
#include "app/base/shared_tables_state.h"
#include "app/library/device_library_state.h"
#include "app/model/board_tree_nodes.h"
#include "app/model/my_fixture.h"
#include "app/fixture/board_keepouts.h"
#include "app/fixture/plates.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "app/model/board_outline_polygon.h"
#include "app/model/net_pairs.h"
#include "app/probes/completion.h"
#include "app/views/net_pair_clicks.h"
#include "boardlib/fixtures/keepout.h"
#include "app/base/project_trees.h"
#include "app/views/fixture_tree_clicks.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "platform/ui/desktop.h"
#include "app/views/tree_click_calls.h"
#include "app/views/tree_item_clicks.h"
#include "app/views/test_head_overlays.h"
#include "boardlib/devices/family.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fixtures/fixture.h"
#include "app/base/session.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "app/base/captions.h"
#include "app/base/net_part_tests.h"
#include "app/model/pads_collection.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using Texts = std::vector<std::string>;

std::string TwoDecimals(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

// What the clicks ask of the main window and its neighbours, in one log.
class ClickLogWindow : public RecordingMainWindow {
 public:
  // Logged, then made current as a window without views does.
  void SetCurrentNet(qsb::Net* net, bool highlight, qsb::Quorvex* view) override {
    log.push_back("net " + net->Name());
    MainWindowServices::SetCurrentNet(net, highlight, view);
  }
  void SetCurrentTP(qsb::Fixture* set, int32_t index, bool) override {
    log.push_back("tp " + (set ? set->Key() : std::string("-")) + " " + std::to_string(index));
  }
  void RedrawViewPorts() override { log.push_back("redraw"); }
  void SetSideView(int32_t side) override { log.push_back("side " + std::to_string(side)); }
  void SetViewArrow(float x, float y, int32_t side, bool) override {
    log.push_back("arrow " + TwoDecimals(x) + "," + TwoDecimals(y) + " " + std::to_string(side));
  }
  void ShowNetGroupRules(qsb::Net* net) override { log.push_back("group rules " + (net ? net->Name() : "-")); }
  void SetCurrentCB(const std::shared_ptr<qsb::Product>& p, const std::shared_ptr<qsb::CircuitBoard>& cb,
                    bool keep) override {
    log.push_back("current board " + (cb ? cb->Name() : std::string("-")) + (keep ? " kept" : " cleared"));
    MainWindowServices::SetCurrentCB(p, cb, keep);
  }
};

class RecordingTreeCalls : public TreeClickCalls {
 public:
  explicit RecordingTreeCalls(std::vector<std::string>& log) : log_(log) {}
  void SetCurrentPart(const std::shared_ptr<qsb::Part>& part, bool center) override {
    log_.push_back("current part " + part->Name() + (center ? " centred" : ""));
  }
  void RedrawAll() override { log_.push_back("redraw all"); }
  void SetCursor(int32_t mode, int32_t pointer) override {
    log_.push_back("cursor " + std::to_string(mode) + " " + std::to_string(pointer));
  }
  void SetCurrentSheet(qsb::CircuitBoard&, const std::shared_ptr<qsb::Drawing>& sheet) override {
    log_.push_back("sheet " + sheet->Name());
  }
  void RunPartMenu(qsb::Part& part) override { log_.push_back("part menu " + part.Name()); }
  int32_t RunPlaceOnPadMenu(clsMyCircuitBoard&, int32_t side, int32_t pad, int32_t tp) override {
    log_.push_back("pad menu " + std::to_string(side) + " " + std::to_string(pad) + " " + std::to_string(tp));
    return padAnswer;
  }
  void RunEditCircuitBoardMenu(qsb::CircuitBoard& board) override {
    log_.push_back("board menu");
    if (toggleVisible) board.SetVisible(!board.Visible());
    if (addSchematic) board.Drawings()->Add("S1", "S1")->SetDrawingType(qsb::qviDrawingType::qvDTSchematic);
  }
  void RunHiddenPartsMenu(qsb::CircuitBoard& board) override { log_.push_back("hidden parts " + board.Name()); }
  void RunClockTypeMenu(clsMyCircuitBoard&, platform::TreeView&, const platform::TreeNode&) override { log_.push_back("clock type"); }
  void RunOutlineVertexMenu(qsb::GCPolyGon&, const platform::TreeNode&) override { log_.push_back("vertex menu"); }
  void RunLayerRegionEditMenu(qsb::Layer&, const std::shared_ptr<qsb::GCPolyGon>&) override {
    log_.push_back("region menu");
  }
  void PopupToolsMenu(int32_t item) override { log_.push_back("tools " + std::to_string(item)); }
  void ShowForm(const std::string& form) override { log_.push_back("form " + form); }
  bool FormVisible(const std::string&) override { return false; }
  void ShowPartTestForm(int32_t test, qsb::Part*) override { log_.push_back("part tests " + std::to_string(test)); }
  void ListProbeTips(int32_t index, const std::shared_ptr<clsMyCircuitBoard>& board) override {
    log_.push_back("tips " + std::to_string(index) + " " + (board && board->CB ? board->CB->Name() : "-"));
  }
  void ShowDeviceOfNode(const platform::TreeNode&, bool force) override {
    log_.push_back(force ? "device forced" : "device");
  }
  void RunRevisionMenu(qsb::Product&) override { log_.push_back("revision menu"); }
  bool RunCircuitBoardsMenu(bool revision, const std::string& caption) override {
    log_.push_back(std::string("boards menu") + (revision ? " revision " + caption : ""));
    return collapseBoards;
  }
  void PopupPlatesMenu(const std::string& menu) override { log_.push_back("plates menu " + menu); }
  void PopupFiducialsMenu() override { log_.push_back("fiducials menu"); }
  void RunDrawingNodeMenu(platform::TreeView&, const platform::TreeNode& node) override {
    log_.push_back("drawing menu " + node.Tag());
  }

  int32_t padAnswer = 0;
  bool toggleVisible = false;
  bool addSchematic = false;
  bool collapseBoards = false;

 private:
  std::vector<std::string>& log_;
};

class TreeClicks : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    win = std::make_shared<ClickLogWindow>();
    Program().mainWindow = win;
    calls = std::make_shared<RecordingTreeCalls>(win->log);
    SetTreeClickCalls(calls);
    MakeBoard();
    b = Load();
    CurrentMyFixture().SetMyCBs(&boards);
    win->log.clear();
  }
  void TearDown() override {
    SetTreeClickCalls(nullptr);
    TreeClickState() = TreeClickValues{};
    ProbeModelTest::TearDown();
  }
  std::string BoardKey() { return "CB|" + board->Key() + "|"; }
  // A node of the key (the tree class, "@" standing for the board's key field) under the parent.
  const platform::TreeNode& Node(std::string key, const std::string& tag, const std::string& parent = "") {
    for (size_t at; (at = key.find('@')) != std::string::npos;) key.replace(at, 1, BoardKey());
    if (const auto* n = tree.Find(key)) return *n;
    return *tree.Add(parent, platform::TreeRelation::Child, {.key = key, .text = tag, .tag = tag});
  }
  // What one click ran: the window's and neighbours' calls, then the pop-ups, messages and
  // prompts shown.
  std::string Click(const platform::TreeNode& node, int32_t button) {
    win->log.clear();
    messages->ClearShown();
    gsTreeNodeClick(tree, node, button);
    std::string out;
    auto add = [&](const std::string& s) { out += (out.empty() ? "" : "; ") + s; };
    for (const auto& l : win->log) add(l);
    for (const auto& p : messages->Shown()) {
      if (p.kind == platform::PromptKind::Popup) add("popup " + p.title);
      if (p.kind == platform::PromptKind::MsgBox) add("msg " + p.text);
      if (p.kind == platform::PromptKind::InputBox) add("input " + p.text);
    }
    return out;
  }
  int32_t Probe(int32_t number, const std::string& name, float x, float y, size_t net) {
    auto& set = *b->movCBTestPoints;
    const int32_t index = set.TPAddWithNet(number, name, x, y, qsb::qviSides::qvTop, 0.05f, nets[net]->ID());
    return set.TPID(index);
  }
  std::string ProbeKey(int32_t tpid) { return "FXTK|@XFRF|PO|" + std::to_string(tpid) + "|"; }

  std::shared_ptr<ClickLogWindow> win;
  std::shared_ptr<RecordingTreeCalls> calls;
  std::shared_ptr<clsMyCircuitBoard> b;
  platform::TreeView tree;
};

TEST_F(TreeClicks, KindAndButtonChooseTheHandlerInTreeClassOrder) {
  const std::string part = "PART|" + std::to_string(u1->ID()) + "|";
  struct Case {
    const char* key;
    const char* tag;
    int32_t button;
    std::string ran;
  } cases[] = {
      // The tree classes are tried in the order board definition, fixture, board data, tester.
      {"BDTK|@FXTK|", "CBD|", 1, "arrow 0.00,0.00 1"},
      {"FXTK|@CBTK|", "CBD|", 1, "arrow 0.00,0.00 3; redraw"},
      {"CBTK|@TSTK|", "NCGND|", 1, ""},
      {"TSTK|@", "NCGND|", 1, "popup NetClassGroundMenu"},
      {"TSTK|@", "TSTR|", 2, "tools 3"},
      {"TSTK|@", "TSTR|", 1, ""},
      {"TSTK|@", "FMS|", 2, "form frmFamilies"},
      // A probes-on-side node is no test point: nothing on the left, the Tools "Probes" menu on the right.
      {"CBTK|@POS|", "POS|", 1, ""},
      {"CBTK|@POS|", "POS|", 2, "tools 4"},
      {"CBTK|@PB|", "PB|", 1, ""},
      {"CBTK|@PB|", "PB|", 2, "popup CollapseCBMenu"},
      // The main window's part list centres nothing on a left click; the menu still opens.
      {"CBTK|@CP|", "PART|", 1, ""},
      {"CBTK|@CP|", "PART|", 2, "part menu U1"},
      {"CBTK|@", "PART|", 1, "current part U1 centred"},
      {"XX|@", "PART|", 2, "part menu U1"},
      {"XX|@", "PE|", 1, ""},
      {"XX|@", "PE|", 2, "popup PartTestMenu"},
      {"XX|@", "PTS|", 2, "part tests 0"},
      {"XX|@", "DV|", 2, "form frmDevice; device forced"},
      {"XX|@", "DV|", 1, ""},
      {"XX|@", "CTK|", 1, ""},
      {"XX|@", "CTK|", 2, "clock type"},
      {"XX|@", "NCLS|", 2, "form frmNetClass"},
      {"XX|@", "HPSK|", 1, "hidden parts B"},
      {"XX|@", "KOSC|", 1, "popup KeepoutsCBMenu"},
      {"XX|@", "TLHS|", 1, ""},
      {"XX|@", "TLHS|", 2, "popup EditCBToolingMenu"},
      {"XX|@", "Nail|7|", 1, "tp - 7"},
      {"CBTK|@", "Nail|7|", 2, "tp - 7"},
      {"XX|@", "Tip|", 1, ""},
      {"CBTK|@", "MovedFrom|1.5|2.25", 1, "arrow 1.50,2.25 1"},
      {"XX|@", "MovedFrom|1.5", 1, ""},
      {"XX|@PY|", "PLTY|", 2, "popup PartsFilterMenu"},
      {"XX|@", "P3|", 2, "popup ProbesNodeGroupMenu"},
      {"XX|@", "P3|", 1, ""},
      {"CBTK|@Nets|", "NMPC|", 1, "popup NetsProbeCountMenu"},
      {"XX|@", "CBLRSK|", 2, ""},
  };
  for (const Case& c : cases) {
    std::string key = std::string(c.key) + c.tag;
    if (std::string(c.tag) == "PART|") key = std::string(c.key) + part;
    SCOPED_TRACE(key + " button " + std::to_string(c.button));
    const auto& node = Node(key, c.tag);
    EXPECT_EQ(Click(node, c.button), c.ran);
  }
}

TEST_F(TreeClicks, NetProbeAttributeNodesShowNoMenuAndLeaveNoAnswer) {
  for (const char* tag : {"NNP|", "NNA|", "NNM|", "NCR|", "NDSG|"})
    for (int32_t button : {1, 2}) {
      SCOPED_TRACE(std::string(tag) + " button " + std::to_string(button));
      MenuChoices().gMenuChoice = 3;  // an answer of an earlier menu
      const auto& node = Node(std::string("XX|@") + tag, tag);
      const std::string text = node.Text();
      EXPECT_EQ(Click(node, button), "");
      EXPECT_EQ(MenuChoices().gMenuChoice, -1);
      EXPECT_EQ(node.Text(), text);
    }
}

TEST_F(TreeClicks, FixtureTreeKindsAndTheBoardDataTreeShownAgain) {
  struct Case {
    const char* key;
    const char* tag;
    int32_t button;
    std::string ran;
  } cases[] = {
      {"FXTK|@", "FX|", 1, ""},
      {"FXTK|@", "CB|", 1, "current board B cleared; redraw all"},
      {"FXTK|@", "CB|", 2, "board menu"},  // its pop-up only
      {"FXTK|@XFX|", "XFX|", 2, "board menu"},  // holds "FX|": a board node
      {"FXTK|@CBS|", "CBS|", 1, ""},
      {"FXTK|@CBS|", "CBS|", 2, "boards menu"},
      {"FXTK|@RVK|2|CBS|", "CBS|", 2, "boards menu revision Load Circuit Board To Revision"},
      {"FXTK|@", "PLS|", 2, "popup PlatesMenu"},
      {"FXTK|@", "KOS|", 1, ""},
      {"FXTK|@", "KOS|", 2, "plates menu EditKeepOuts"},
      {"FXTK|@", "PAS|", 2, "plates menu ProbeableAreaMenu"},
      {"FXTK|@", "TLHS|", 2, "popup EditCBToolingMenu"},
      {"FXTK|@", "HDS|", 2, ""},
      {"FXTK|@", "FIDS|", 1, ""},
      {"FXTK|@", "FIDS|", 2, "fiducials menu"},
      {"FXTK|@", "CBD|", 2, "arrow 0.00,0.00 3; redraw"},
      {"FXTK|@TRPK|", "X|", 2, ""},
      {"FXTK|@", "DWK|", 1, ""},
      {"FXTK|@", "DLK|", 2, "drawing menu DLK|"},
      {"FXTK|@", "CRSK|", 1, ""},
  };
  for (auto& t : Program().window.tvProject)
    if (!t) t = std::make_shared<platform::TreeView>();
  platform::TreeView& data = *ProjectTree(trees::kCircuitBoard);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + c.tag + " button " + std::to_string(c.button));
    data.SetVisible(false);
    gbKeepOutOnBoard() = true;
    const int64_t beeps = platform::CurrentDesktop().Beeps();
    const std::string key = std::string(c.tag) == "CB|" ? std::string(c.key) : std::string(c.key) + c.tag;
    EXPECT_EQ(Click(Node(key, c.tag), c.button), c.ran);
    EXPECT_TRUE(data.Visible());  // any click shows the board data tree again
    EXPECT_EQ(gbKeepOutOnBoard(), !(std::string(c.tag) == "KOS|" && c.button == 2));
    EXPECT_EQ(platform::CurrentDesktop().Beeps() - beeps, std::string(c.tag) == "CRSK|" ? 1 : 0);
  }
  EXPECT_EQ(CurrentSession().CurrentBoard(), board);  // the left click on the board made it current
  // The datum node also places the view's datum marker.
  float x = -1, y = -1;
  EXPECT_TRUE(MainView().Marker(qsb::qviWhichMarker::qvMarkerDatum, &x, &y));
  // Collapsing from the "Circuit Boards" menu collapses the board nodes of the tree.
  const auto& boardNode = Node("FXTK|@", "CB|");
  Node("FXTK|@NT|1|", "NT|", boardNode.Key());
  tree.SetExpanded(boardNode.Key(), true);
  calls->collapseBoards = true;
  Click(Node("FXTK|@CBS|", "CBS|"), 2);
  EXPECT_FALSE(tree.Find(boardNode.Key())->Expanded());
}

// A pin of a pin overlay: the product's three overlays are hidden, the clicked kind's one shown
// ("TI|" shows none), and the main view's arrow points at the pin on both sides.
TEST_F(TreeClicks, AFixturePinShowsItsOverlayAndPointsTheArrowAtThePin) {
  gsClearPlotOverlays();
  CurrentSession().SetCurrentProduct(product);
  auto pp = product->DrawingObjects().Add("PPNS|");
  auto dn = product->DrawingObjects().Add("DNS|");
  auto bp = product->DrawingObjects().Add("BPS|");
  pp->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 1, 1, 1, 1, 0.1f);
  pp->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 2.5f, 3.5f, 2.5f, 3.5f, 0.1f);
  dn->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 4, 4, 4, 4, 0.1f);
  struct Case {
    const char* tag;
    bool pp, dn, bp;
  } cases[] = {{"PPN|", true, false, false}, {"DN|", false, true, false}, {"BP|", false, false, true},
               {"TI|", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    for (const auto& o : {pp, dn, bp}) o->SetVisible(true);
    MainView().SetArrow(1, {}, false);
    const std::string tag = c.tag;
    const int32_t pin = tag == "PPN|" ? 2 : 1;
    Click(Node("FXTK|@" + tag + std::to_string(pin) + "|", tag), 1);
    EXPECT_EQ(pp->Visible(), c.pp);
    EXPECT_EQ(dn->Visible(), c.dn);
    EXPECT_EQ(bp->Visible(), c.bp);
    if (tag == "PPN|") {
      EXPECT_TRUE(MainView().Arrow(1));
      EXPECT_FLOAT_EQ(MainView().ArrowLoc(1, qsb::qviAxes::qvXAxis), 2.5f);
      EXPECT_FLOAT_EQ(MainView().ArrowLoc(1, qsb::qviAxes::qvYAxis), 3.5f);
    }
  }
  gsClearPlotOverlays();
}

// A left click on a board node makes it the current board through the main window, clearing the
// current items of the product's other boards.
TEST_F(TreeClicks, ABoardNodeMadeCurrentClearsTheOtherBoardsCurrentItems) {
  CurrentSession().SetCurrentProduct(product);
  auto other = product->CircuitBoards().Add("B2");
  auto otherNet = other->Nets()->Add("N9");
  other->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, otherNet);
  CurrentSession().SetCurrentBoard(other);
  EXPECT_EQ(Click(Node("FXTK|@", "CB|"), 1), "current board B cleared; redraw all");
  EXPECT_EQ(CurrentSession().CurrentBoard(), board);
}

TEST_F(TreeClicks, BoardKeepOutNodesSelectAndDeleteBySide) {
  CurrentSession().SetCurrentProduct(product);
  auto k1 = gfAddProbeKeepOut(board.get(), 1, 0, 0, 1, 1, "KeepOut", 2);
  auto k2 = gfAddProbeKeepOut(board.get(), 1, 2, 2, 3, 3, "KeepOut", 2);
  auto k3 = gfAddProbeKeepOut(board.get(), 2, 0, 0, 1, 1, "KeepOut", 2);
  ASSERT_TRUE(k1 && k2 && k3);
  gbKeepOutOnBoard() = false;
  EXPECT_EQ(Click(Node("BDTK|@KOSC|", "KOSC|"), 2), "plates menu EditKeepOuts");
  EXPECT_TRUE(gbKeepOutOnBoard());
  const auto& node1 = Node("BDTK|@KOSC|KOT|" + k1->Key(), "KO|");
  EXPECT_EQ(Click(node1, 1), "redraw");
  EXPECT_TRUE(k1->Selected());
  EXPECT_FALSE(k2->Selected());
  EXPECT_FALSE(k3->Selected());
  // "Delete All Keepouts" on a top node: both top keep-outs after the question, the bottom one kept.
  messages->QueuePopup({"Delete All Keepouts"});
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_EQ(Click(node1, 2), "redraw; popup CircuitBoardKeepOutMenu; msg About to delete 2 keepouts. Continue?");
  EXPECT_EQ(board->KeepOuts().Count(), 3);
  messages->QueuePopup({"Delete Selected Keepout"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  Click(Node("BDTK|@KOSC|KOB|" + k3->Key(), "KO|"), 2);
  EXPECT_EQ(board->KeepOuts().Count(), 2);
  EXPECT_FALSE(board->KeepOuts().Item(k3->Key()));
  // A keep-out of both sides is not one of the top side's.
  auto both = gfAddProbeKeepOut(board.get(), 3, 5, 5, 6, 6, "KeepOut", 2);
  ASSERT_TRUE(both);
  ASSERT_EQ(static_cast<int32_t>(both->Side()), 3);
  messages->QueuePopup({"Delete All Keepouts"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_EQ(Click(node1, 2), "redraw; popup CircuitBoardKeepOutMenu; msg About to delete 2 keepouts. Continue?");
  EXPECT_EQ(board->KeepOuts().Count(), 1);
  EXPECT_TRUE(board->KeepOuts().Item(both->Key()));
  // The node of a keep-out that is gone selects none: the question still counts them (0).
  messages->QueuePopup({"Delete Selected Keepout"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_EQ(Click(node1, 2), "redraw; popup CircuitBoardKeepOutMenu; msg About to delete 0 keepouts. Continue?");
  EXPECT_EQ(board->KeepOuts().Count(), 1);
  // The side is read from the key without regard to case: "kob|" names the bottom.
  auto low = gfAddProbeKeepOut(board.get(), 2, 7, 7, 8, 8, "KeepOut", 2);
  ASSERT_TRUE(low);
  messages->QueuePopup({"Delete All Keepouts"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_EQ(Click(Node("BDTK|@KOSC|kob|" + low->Key(), "KO|"), 2),
            "redraw; popup CircuitBoardKeepOutMenu; msg About to delete 1 keepouts. Continue?");
  EXPECT_FALSE(board->KeepOuts().Item(low->Key()));
  EXPECT_TRUE(board->KeepOuts().Item(both->Key()));
}

// A tooling hole node of the board definition tree: the view centres on the hole on the side it
// shows (it does not turn) and the arrow points at the hole on that side.
TEST_F(TreeClicks, AToolingHoleIsCentredAndPointedAtOnTheViewsSide) {
  CurrentSession().SetCurrentProduct(product);
  auto drill = board->DrillCollection()->Add("TOOL");
  drill->SetHoleType(qsb::qviGCHoleType::qvHTTooling);
  drill->DrillAdd(1, 1, 0.125f, false);
  drill->DrillAdd(2.5f, 1.5f, 0.125f, false);
  const auto& hole = Node("BDTK|@TLHS|TLH|2", "TLH|");
  for (const qsb::qviSides side : {qsb::qviSides::qvBottom, qsb::qviSides::qvTop}) {
    SCOPED_TRACE(static_cast<int32_t>(side));
    MainView().SetSide(side);
    EXPECT_EQ(Click(hole, 1), "arrow 2.50,1.50 " + std::to_string(static_cast<int32_t>(side)));
    EXPECT_EQ(MainView().Side(), side);
    EXPECT_FLOAT_EQ(MainView().CenterX(), 2.5f);
    EXPECT_FLOAT_EQ(MainView().CenterY(), 1.5f);
  }
  // A hole whose number does not resolve points at nothing, and the "Tooling" node still takes the
  // board's tooling colour: from the board definition tree, the fixture tree and the item click.
  for (auto& t : Program().window.tvProject)
    if (!t) t = std::make_shared<platform::TreeView>();
  platform::TreeView& def = *ProjectTree(trees::kCBDef);
  const std::string toolingKey = "BDTK|" + BoardKey() + "TLHS|";
  def.Add("", platform::TreeRelation::Child, {.key = toolingKey, .text = "Tooling", .tag = "TLHS|"});
  for (const char* key : {"BDTK|@TLHS|TLH|9", "FXTK|@TLHS|TLH|9", "XX|@TLHS|TLH|9"}) {
    SCOPED_TRACE(key);
    def.SetColor(toolingKey, 12345);
    EXPECT_EQ(Click(Node(key, "TLH|"), 1), "");
    EXPECT_EQ(def.Find(toolingKey)->Color(), gfGetCompletionColor(2, true));
  }
}

// A right click on a test point's tip node lists the tips of that test point of the node's own
// board, also while another board is current.
TEST_F(TreeClicks, AProbeTipNodeListsTheTipsOfItsOwnBoardsTestPoint) {
  auto other = product->CircuitBoards().Add("OTHER");
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(other);
  Probe(3, "T3", 2, 1, 0);
  const int32_t tpid = Probe(5, "T5", 1, 1, 0);
  const int32_t index = b->movCBTestPoints->TPIndex(std::to_string(tpid), qsb::qviListTestPoints::qvLTPByID);
  ASSERT_GT(index, 0);
  const auto& tip = Node("XX|@PO|" + std::to_string(tpid) + "|TIP", "Tip");
  EXPECT_EQ(Click(tip, 1), "");
  EXPECT_EQ(Click(tip, 2), "tips " + std::to_string(index) + " B");
}

// A left click on a board node of another product than the current one makes that product
// current with it, so the current board is always one of the current product.
TEST_F(TreeClicks, ABoardNodeOfAnotherProductMakesItsProductCurrentToo) {
  auto& products = CurrentSession().System().Products();
  auto first = products.Add("P1", "P1|");
  auto second = products.Add("P2", "P2|");
  ASSERT_TRUE(first && second);
  auto cb = first->CircuitBoards().Add("C");
  auto my = boards.Add(cb->Key());
  ASSERT_TRUE(my);
  my->InitializeCB(cb, "Fixture");
  CurrentSession().SetCurrentProduct(second);
  EXPECT_EQ(Click(Node("FXTK|CB|" + cb->Key() + "|", "CB|"), 1), "current board C cleared; redraw all");
  EXPECT_EQ(CurrentSession().CurrentProduct(), first);
  EXPECT_EQ(CurrentSession().CurrentBoard(), cb);
}

// The board node of the board definition tree: only the left button makes its board current; the
// right one opens the board's menu and leaves the current board.
TEST_F(TreeClicks, OnlyALeftClickOnABoardDefinitionBoardNodeMakesItCurrent) {
  auto other = product->CircuitBoards().Add("OTHER");
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(other);
  const auto& node = Node("BDTK|@", "CB|");
  EXPECT_EQ(Click(node, 2), "board menu");
  EXPECT_EQ(CurrentSession().CurrentBoard(), other);
  EXPECT_EQ(Click(node, 1), "redraw; redraw all");
  EXPECT_EQ(CurrentSession().CurrentBoard(), board);
}

TEST_F(TreeClicks, ParallelPartPairsShowTheirNetsAndTakeATestConnect) {
  const std::string key = "TSTK|" + BoardKey() + "PPS|N2NPP|TOPNET|BOTNET";
  const auto& node = *tree.Add("", platform::TreeRelation::Child,
                               {.key = key, .text = "TOPNET, BOTNET (R1)", .tag = "N2NPP|1"});
  Click(node, 1);
  EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1)->Name(), "TOPNET");
  EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet2)->Name(), "BOTNET");
  // "Add Net Pair" adds the pair; "Remove Net Pair" is not offered here.
  EXPECT_FALSE(gfGetNetPairTest(nets[0].get(), nets[1].get()));
  messages->QueuePopup({"Add Net Pair"});
  Click(node, 2);
  ASSERT_EQ(messages->Shown().size(), 1u);
  for (const auto& row : messages->Shown()[0].menuRows) {
    if (row.key == "mnuNetPairs(1)") {
      EXPECT_FALSE(row.visible);
    }
  }
  auto test = gfGetNetPairTest(nets[0].get(), nets[1].get());
  ASSERT_TRUE(test);
  // The pair just added shows under the tester tree's "Net Pairs" node, which is listed again.
  auto tester = std::make_shared<platform::TreeView>();
  Program().window.tvProject[trees::kTester] = tester;
  tester->Add("", platform::TreeRelation::Child, {.key = "TSTK|" + BoardKey(), .text = "B", .tag = "CB|"});
  const std::string pairs = "TSTK|" + BoardKey() + "NPAS|";
  tester->Add("TSTK|" + BoardKey(), platform::TreeRelation::Child, {.key = pairs, .text = "Net Pairs", .tag = "NPAS|"});
  tester->Add(pairs, platform::TreeRelation::Child, {.key = pairs + "old", .text = "old"});
  std::vector<std::string> listed;
  tester->events.Expand = [&](const platform::TreeNode& n) { listed.push_back(n.Key()); };
  gfRemoveNetPairTests(nets[0].get(), nets[1].get());  // added again below
  messages->QueuePopup({"Add Net Pair"});
  Click(node, 2);
  EXPECT_EQ(listed, std::vector<std::string>{pairs});  // closed and opened again: listed anew
  Program().window.tvProject[trees::kTester].reset();
  test = gfGetNetPairTest(nets[0].get(), nets[1].get());
  ASSERT_TRUE(test);
  // A wire mode is kept in the pair's test.
  messages->QueuePopup({"Test Connect", "4 Wire, 2 Probe"});
  Click(node, 2);
  EXPECT_EQ(test->Connect(), "4WIRE");
  messages->QueuePopup({"Clear Test Connect"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  Click(node, 2);
  EXPECT_EQ(messages->Last().text, "Clear Net Pair Test Connect?");
  EXPECT_FALSE(gfGetNetPairTest(nets[0].get(), nets[1].get()));
}

// A net pair's "Connect: " node offers the group menu's wire modes and recolours its pair.
TEST_F(TreeClicks, NetPairConnectNodeTakesAGroupWireModeAndRecoloursThePair) {
  b->AddNetPair("TOPNET", "BOTNET", "");
  const auto& group = Node("TSTK|@NPAS|", "NPAS|");
  b->ExpandNetTestPairs(tree, group);
  ASSERT_EQ(group.Children().size(), 1u);
  const auto& pair = *group.Children().front();
  b->ExpandNetPair(tree, pair);
  const platform::TreeNode* connect = nullptr;
  for (const auto* child : pair.Children())
    if (child->Tag() == "CNCT|") connect = child;
  ASSERT_NE(connect, nullptr);
  tree.SetColor(pair.Key(), -1);
  messages->QueuePopup({"6 Wire, 6 Probe"});
  EXPECT_EQ(Click(*connect, 2), "popup mnuNetPairGroups(2)");
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown()[0].menuPath, (std::vector<std::string>{"6 Wire, 6 Probe"}));
  EXPECT_EQ(connect->Text(), "Connect: 6WIRE");
  auto test = gfGetNetPairNetTest(*board, pair);
  ASSERT_TRUE(test);
  EXPECT_EQ(test->MinProbeCount(), 3);
  // Three probes asked on each net, none there: the pair shows as incomplete.
  EXPECT_EQ(tree.Find(pair.Key())->Color(), gfGetCompletionColor(0, true));
}

TEST_F(TreeClicks, NetNodesJumpsAndGroupSelections) {
  // A net node of the board data tree makes its net current; a right click adds its menu.
  const auto& net = Node("CBTK|@NT|" + std::to_string(nets[1]->ID()) + "|", "NT|");
  EXPECT_EQ(Click(net, 1), "net BOTNET");

  // "Short|" n1 "|" n2 makes both nets current; without the second net nothing happens.
  const auto& shortNode =
      Node("XX|@S|", "Short|" + std::to_string(nets[0]->ID()) + "|" + std::to_string(nets[2]->ID()));
  CurrentSession().SetCurrentBoard(board);
  Click(shortNode, 1);
  ASSERT_TRUE(board->Nets()->Current(qsb::qviWhichNet::qvNet1));
  EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1)->Name(), "TOPNET");
  ASSERT_TRUE(board->Nets()->Current(qsb::qviWhichNet::qvNet2));
  EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet2)->Name(), "BOTHNET");
  const auto& half = Node("XX|@S2|", "Short|" + std::to_string(nets[3]->ID()) + "|");
  Click(half, 1);
  EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1)->Name(), "TOPNET");

  // The moved-from jump centres the view there as well.
  Click(Node("XX|@M|", "MovedFrom|4|3.5"), 2);
  EXPECT_FLOAT_EQ(MainView().CenterX(), 4.0f);
  EXPECT_FLOAT_EQ(MainView().CenterY(), 3.5f);

  // A probes group: nothing chosen does nothing; chosen on a group without probes, 0 selected.
  const auto& group = Node("XX|@PS|P3|", "P3|");
  EXPECT_EQ(Click(group, 2), "popup ProbesNodeGroupMenu");
  messages->QueuePopup({"Select Probes In Group"});
  EXPECT_EQ(Click(group, 2), "redraw; popup ProbesNodeGroupMenu; msg Selected 0 probes.");
  EXPECT_EQ(TreeClickState().goSelectedCB.lock(), board) << "the selection's board is the selected one";
}

// A part node whose key field is no ID names its part by name, in any case and with blanks around.
TEST_F(TreeClicks, APartNodeNamesItsPartByIDOrByName) {
  ASSERT_TRUE(board->Parts()->LookUp("U1"));
  EXPECT_EQ(Click(Node("CBTK|@PART|u1|", "PART|"), 2), "part menu U1");
  EXPECT_EQ(Click(Node("CBTK|@PART| U1 |", "PART|"), 2), "part menu U1");
  EXPECT_EQ(Click(Node("CBTK|@PART|NOPART|", "PART|"), 2), "");
}

// A test point node's click keeps the index it found; the menu code is reset by a right click's
// menu only, so a left click after a transfer probe click (-1) draws nothing again. The item
// click's menu is the test point node menu: it hides the renumber rows on an alternate and tells
// the menu the alternate set.
TEST_F(TreeClicks, TestPointNodeClicksKeepTheirIndexAndTheMenuCode) {
  const int32_t tpid = Probe(4, "T4", 1, 1, 0);
  const int32_t index = b->movCBTestPoints->TPIndex(std::to_string(tpid), qsb::qviListTestPoints::qvLTPByID);
  ASSERT_GT(index, 0);
  const auto& point = Node("CBTK|@TPA|PO|" + std::to_string(tpid) + "|", "PO|");
  EXPECT_NE(Click(point, 1).find("redraw"), std::string::npos);
  EXPECT_EQ(TreeClickState().glLastTPIndex, index);
  Program().flags.treeTPMenuCommand = -1;
  EXPECT_EQ(Click(point, 1).find("redraw"), std::string::npos) << "a left click leaves the code as it was";
  EXPECT_EQ(Program().flags.treeTPMenuCommand, -1);
  Click(point, 2);
  EXPECT_EQ(Program().flags.treeTPMenuCommand, 0) << "the right click's menu resets it";
  const auto& item = Node("XX|@ALTF|PO|" + std::to_string(tpid) + "|", "PO|");
  PopupMenus().gAlternateTPSet = false;
  TreeClickState().glLastTPIndex = -5;
  Click(item, 2);
  EXPECT_TRUE(PopupMenus().gAlternateTPSet);
  EXPECT_NE(TreeClickState().glLastTPIndex, -5);
}

TEST_F(TreeClicks, AClickAwayFromTheOutlineDeselectsItsVertices) {
  auto outline = gfGetCBOutlinePolyGon(board.get());
  ASSERT_TRUE(outline);
  while (outline->VertexCount() > 0) outline->VertexDelete(1);
  outline->VertexAdd(1, qsb::qviPolyGonElementType::qvPGDStartAt, 0, 0);
  outline->VertexAdd(2, qsb::qviPolyGonElementType::qvPGDLINETO, 1, 0);
  ASSERT_EQ(outline->VertexCount(), 2);
  TreeClickState().selectedOutline = outline;
  gsSelectPolyGonVertices(outline.get(), true);
  Click(Node("BDTK|@BO|", "BO|"), 1);
  EXPECT_TRUE(outline->VertexSelect(1));
  Click(Node("XX|@bo|BOV|1|", "BOV|"), 1);  // any letter case
  EXPECT_TRUE(outline->VertexSelect(1));
  Click(Node("CBTK|@NT|1|", "NT|"), 1);
  EXPECT_FALSE(outline->VertexSelect(1));
  EXPECT_FALSE(outline->VertexSelect(2));
}

TEST_F(TreeClicks, OutlineNodesSelectTheOutlineAndAContourByItsStart) {
  auto outline = gfGetCBOutlinePolyGon(board.get());
  ASSERT_TRUE(outline);
  while (outline->VertexCount() > 0) outline->VertexDelete(1);
  const float points[][3] = {{1, 0, 0}, {2, 1, 0}, {2, 1, 1}, {1, 2, 2}, {2, 3, 2}};
  for (int32_t i = 0; i < 5; ++i)
    outline->VertexAdd(i + 1, static_cast<qsb::qviPolyGonElementType>(points[i][0]), points[i][1], points[i][2]);
  ASSERT_EQ(outline->VertexCount(), 5);
  const auto& node = Node("BDTK|@BO|", "BO|");
  EXPECT_EQ(Click(node, 1), "redraw");
  for (int32_t i = 1; i <= 5; ++i) EXPECT_TRUE(outline->VertexSelect(i)) << i;
  EXPECT_EQ(TreeClickState().selectedOutline, outline);
  const char* texts[] = {"Start At: 0, 0", "Line To: 1, 0", "Line To: 1, 1", "Start At: 2, 2", "Line To: 3, 2"};
  std::vector<std::string> keys;
  for (int32_t i = 0; i < 5; ++i) {
    keys.push_back(node.Key() + "BOV|" + std::to_string(i + 1));
    tree.Add(node.Key(), platform::TreeRelation::Child, {.key = keys.back(), .text = texts[i], .tag = "BOV|"});
  }
  // The second contour's start: the arrow there, its two vertices selected and their nodes blue.
  EXPECT_EQ(Click(*tree.Find(keys[3]), 1), "arrow 2.00,2.00 4; redraw");
  const bool selected[] = {false, false, false, true, true};
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(outline->VertexSelect(i + 1), selected[i]) << i;
    EXPECT_EQ(tree.Find(keys[static_cast<size_t>(i)])->Color(), selected[i] ? 0xFF0000 : 0) << i;
  }
  // A plain vertex only points; in millimetres its text is read in millimetres.
  EXPECT_EQ(Click(*tree.Find(keys[1]), 1), "arrow 1.00,0.00 4");
  Program().tables.gDisplayUnits = 3;
  tree.SetText(keys[2], "Line To: 25.4, 50.8");
  EXPECT_EQ(Click(*tree.Find(keys[2]), 1), "arrow 1.00,2.00 4");
  Program().tables.gDisplayUnits = 0;
  EXPECT_TRUE(outline->VertexSelect(4));  // clicks on outline nodes keep the selection
  // A vertex node without two coordinates (an arc end gets no text) points at nothing, selects
  // nothing and opens no menu, with either button.
  for (const char* text : {"", "Start At: 2"}) {
    SCOPED_TRACE(text);
    const std::string key = node.Key() + "BOV|" + (std::string(text).empty() ? "6" : "7");
    tree.Add(node.Key(), platform::TreeRelation::Child, {.key = key, .text = text, .tag = "BOV|"});
    for (int32_t button : {1, 2}) EXPECT_EQ(Click(*tree.Find(key), button), "");
    EXPECT_TRUE(outline->VertexSelect(4));
    EXPECT_FALSE(outline->VertexSelect(1));
  }
  // A vertex with its coordinates opens the vertex menu on the right button.
  EXPECT_EQ(Click(*tree.Find(keys[1]), 2), "arrow 1.00,0.00 4; vertex menu; redraw");
}

TEST_F(TreeClicks, PackageHeightAndLayerThicknessPromptsKeepTheirBoundsInEveryUnit) {
  auto& units = Program().tables.gDisplayUnits;
  float& threshold = DeviceLib().PackageHeightThreshold;
  const auto& heights = Node("XX|@PKS|PHS|", "PHS|");
  const auto& layerNode = Node("XX|@CBLK|" + top->Key(), "CBLK|");
  const auto& thickness = Node("XX|@CBLK|" + top->Key() + "|CBLTHK|", "CBLTHK|", layerNode.Key());
  struct Case {
    int32_t units;
    const char* tag;
    const char* answer;
    bool taken;
    float inches;
  } cases[] = {
      {0, "PHS|", "0.05", true, 0.05f},  {0, "PHS|", "2", true, 2.0f},    {0, "PHS|", "0.04", false, 0},
      {0, "PHS|", "2.1", false, 0},      {0, "PHS|", "abc", false, 0},    {3, "PHS|", "1.27", true, 0.05f},
      {3, "PHS|", "50.8", true, 2.0f},   {3, "PHS|", "1", false, 0},      {3, "PHS|", "53.34", false, 0},
      {0, "CBLTHK|", "0", true, 0},      {0, "CBLTHK|", "0.1", true, 0.1f}, {0, "CBLTHK|", "0.11", false, 0},
      {3, "CBLTHK|", "2.54", true, 0.1f}, {3, "CBLTHK|", "2.6", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " " + c.answer + " units " + std::to_string(c.units));
    units = c.units;
    threshold = 0.3f;
    top->SetThickness(0.03f);
    const bool package = std::string(c.tag) == "PHS|";
    messages->QueueText(c.answer);
    Click(package ? heights : thickness, 2);
    const float now = package ? threshold : top->Thickness();
    EXPECT_NEAR(now, c.taken ? c.inches : (package ? 0.3f : 0.03f), 1e-5);
    const auto& shown = messages->Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().text, package ? "Enter the new package height threshold." : "Enter the layer thickness");
    EXPECT_EQ(shown.size(), c.taken ? 1u : 2u);  // a refused answer gets its message
  }
  units = 0;
  // A left click prompts for nothing; an accepted thickness is the node's new text.
  EXPECT_EQ(Click(thickness, 1), "");
  // The accepted thickness marks the bead mask layers for building again.
  Program().maskLayersOutOfDate = false;
  messages->QueueText("0.05");
  Click(thickness, 2);
  EXPECT_EQ(tree.Find(thickness.Key())->Text(), "Thickness: 0.05");
  EXPECT_TRUE(Program().maskLayersOutOfDate);
  Program().maskLayersOutOfDate = false;
}

// A left click on a cut-down area selects that area's vertices alone. The trace layer whose artwork
// is not read yet (released, its side file keeps it) is left so: shown again it reads its traces,
// and the save writes them.
TEST_F(TreeClicks, ALayerRegionLeftClickLeavesALayerNotYetReadToItsSideFile) {
  auto paste = board->Layers()->Add("Paste", qsb::qviLayerTypes::qvLTPasteMask, "Paste");
  auto area = gfAddLayerRegionRect(paste.get(), 0, 0, 1, 1, "CutDown");
  auto other = gfAddLayerRegionRect(paste.get(), 2, 2, 3, 3, "CutDown");
  ASSERT_TRUE(area && other);
  gsSelectPolyGonVertices(other.get(), true);
  quorvex::test::TempFolder folder("qx_region_click_unread_layer");
  board->SetPath((folder.Path() / "board.qvb").string());
  qsb::gfSaveLineArrayFile(board.get(), board->Path(), static_cast<int16_t>(top->ID()), top->Lines());
  top->SetLoaded(false);
  ASSERT_FALSE(top->Loaded());
  const auto& layerNode = Node("XX|@CBLK|" + paste->Key(), "CBLK|");
  const auto& areas = Node(layerNode.Key() + "|CBLRSK|", "CBLRSK|", layerNode.Key());
  gsExpandLayerCutDownNode(tree, areas, *paste);
  const auto* areaNode = tree.Find(areas.Key() + "CBLTRK|" + area->Key());
  ASSERT_TRUE(areaNode);
  EXPECT_EQ(Click(*areaNode, 1), "redraw");
  EXPECT_TRUE(gfIsRegionSelected(area.get()));
  EXPECT_FALSE(gfIsRegionSelected(other.get())) << "the other areas are deselected";
  EXPECT_FALSE(top->Loaded()) << "the unread layer is not marked read";
  EXPECT_FALSE(top->pfExistingRegions());
  const auto saved = folder.Path() / "saved.qvb";
  board->Save(saved.string());
  const std::string text = platform::ReadWholeFile(saved.string());
  EXPECT_NE(text.find("<T>3|1|1|1|"), std::string::npos) << "the unread layer's pad record is saved";
  top->SetLoaded(true);
  EXPECT_EQ(std::count_if(top->Lines().begin(), top->Lines().end(), [](const auto& r) { return r.X == 1 && r.Y == 1; }),
            1)
      << "shown again with its traces";
}

TEST_F(TreeClicks, TheNetFamilyMenuActsOnTheClickedNetsFamilies) {
  CurrentSession().SetCurrentProduct(product);
  for (const char* name : {"TTL", "CMOS"}) {
    auto family = std::make_shared<qsb::Family>();
    family->SetName(name);
    product->Families().Add(family, name);
  }
  nets[0]->SetFamilyRef("TTL");
  nets[2]->SetFamilyRef("TTL");
  const auto& node = Node("TSTK|@NT|" + std::to_string(nets[2]->ID()) + "|FMN|", "FMN|");
  // Item 3 is the first family, item 4 the second; "ALL" gives the net the family of that name
  // (its level for every family); "Clear Family" clears the clicked net, not the current one.
  struct Case {
    Texts path;
    std::string family, level;
  } cases[] = {
      {{"Set Net Family", "CMOS"}, "CMOS", ""},
      {{"Set Net Family", "TTL"}, "TTL", ""},
      {{"Set Net Family", "ALL"}, "ALL", ""},
      {{"Set Logic Level", "Level X"}, "ALL", "X"},
      {{"Set Net Family", "Clear Family"}, "", "X"},
  };
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, nets[0]);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.back());
    messages->QueuePopup(c.path);
    EXPECT_EQ(Click(node, 2), "group rules BOTHNET; popup EditNetFamily");
    EXPECT_EQ(nets[2]->FamilyRef(), c.family);
    EXPECT_EQ(nets[2]->Level(), c.level);
    EXPECT_EQ(tree.Find(node.Key())->Text(), gfGetNetFamilyCaption(*nets[2]));
  }
  EXPECT_EQ(nets[0]->FamilyRef(), "TTL");
  EXPECT_EQ(Click(node, 1), "");
}

TEST_F(TreeClicks, APadsProbeIsLookedForOnThePadsOwnBoard) {
  // Another board is current in the main window; the pad's probe is on the node's board.
  auto other = product->CircuitBoards().Add("OTHER");
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(other);
  const int32_t tpid = Probe(5, "T5", 1, 1, 0);
  const std::string netKey = "CBTK|@NT|" + std::to_string(nets[0]->ID()) + "|";
  const auto& net = Node(netKey, "NT|");
  const auto& pads = Node(netKey + "TPADS|", "TPADS|", net.Key());
  const auto& pad = Node(netKey + "TPADS|TPAD|1|", "TPAD|", pads.Key());
  calls->padAnswer = 2;
  EXPECT_EQ(Click(pad, 2), "pad menu 1 1 " + std::to_string(b->movCBTestPoints->TPIndex(std::to_string(tpid), qsb::qviListTestPoints::qvLTPByID)));
  EXPECT_EQ(tree.Find(pad.Key())->Color(), 255);
  // The net keeps its probe, so its node keeps its colour.
  EXPECT_NE(tree.Find(net.Key())->Color(), 255);
  calls->padAnswer = 0;
  tree.SetColor(pad.Key(), 0);
  Click(pad, 2);
  EXPECT_EQ(tree.Find(pad.Key())->Color(), 0);
  EXPECT_NE(Click(pad, 1).find("side 1"), std::string::npos);
  EXPECT_EQ(TreeClickState().gnPadMenuSide, 1);
  // A bottom pad's menu keeps its side.
  const auto& bottom = Node(netKey + "BPADS|BPAD|1|", "BPAD|", net.Key());
  Click(bottom, 2);
  EXPECT_EQ(TreeClickState().gnPadMenuSide, 2);
}

// ---- Edits from the tree ----

TEST_F(TreeClicks, TransferProbesRenumberedRenamedAndDeletedByTheirID) {
  auto& set = *b->movCBTestPoints;
  const int32_t id1 = Probe(1, "A", 1, 1, 0), id2 = Probe(2, "B", 2, 1, 1), id3 = Probe(3, "C", 3, 1, 2);
  auto index = [&](int32_t id) { return set.TPIndex(std::to_string(id), qsb::qviListTestPoints::qvLTPByID); };
  auto click = [&](int32_t id, int32_t button) {
    std::string key = ProbeKey(id);
    for (size_t at; (at = key.find('@')) != std::string::npos;) key.replace(at, 1, BoardKey());
    if (!tree.Exists(key)) tree.Add("", platform::TreeRelation::Child, {.key = key, .text = "p", .tag = "PO|"});
    win->log.clear();
    messages->ClearShown();
    gsTransferProbeNodeClick(tree, *tree.Find(key), button, &set);
    return key;
  };
  click(id1, 1);
  EXPECT_EQ(win->log, Texts{"tp " + set.Key() + " " + std::to_string(index(id1))});
  click(id1, 4);  // a middle click shows nothing
  EXPECT_TRUE(messages->Shown().empty());

  // Renumbering to a taken number asks; No keeps the number.
  messages->QueuePopup({"Renumber"});
  messages->QueueText("3");
  messages->QueueAnswer(platform::MsgBoxResult::No);
  click(id1, 2);
  EXPECT_EQ(messages->Last().text, "3 is already assigned. Continue?");
  EXPECT_EQ(set.TPNumber(index(id1)), 1);
  messages->QueuePopup({"Renumber"});
  messages->QueueText("9");
  const std::string key1 = click(id1, 2);
  EXPECT_EQ(set.TPNumber(index(id1)), 9);
  EXPECT_EQ(tree.Find(key1)->Text().substr(0, 5), "9, A,");
  EXPECT_EQ(win->log, Texts{"redraw"});

  // Deleting the second leaves the third found by its ID.
  messages->QueuePopup({"Delete"});
  messages->QueueAnswer(platform::MsgBoxResult::No);
  const std::string key2 = click(id2, 2);
  EXPECT_TRUE(tree.Exists(key2));
  messages->QueuePopup({"Delete"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  click(id2, 2);
  EXPECT_EQ(messages->Last().text, "Delete the current transfer probe?");
  EXPECT_FALSE(tree.Exists(key2));
  EXPECT_EQ(index(id2), 0);
  Program().flags.gbDataChanged = false;
  messages->QueuePopup({"Rename"});
  messages->QueueText("NEW");
  const std::string key3 = click(id3, 2);
  EXPECT_EQ(set.TPName(index(id3)), "NEW");
  EXPECT_EQ(tree.Find(key3)->Text().substr(0, 7), "3, NEW,");
  EXPECT_TRUE(Program().flags.gbDataChanged);
  // An empty answer keeps the name; a flex probe answers only the left button.
  messages->QueuePopup({"Rename"});
  messages->QueueCancel();
  click(id3, 2);
  EXPECT_EQ(set.TPName(index(id3)), "NEW");
  messages->ClearShown();
  win->log.clear();
  gsFlexProbeNodeClick(tree, *tree.Find(key3), 2, &set);
  EXPECT_TRUE(messages->Shown().empty());
  gsFlexProbeNodeClick(tree, *tree.Find(key3), 1, &set);
  EXPECT_EQ(win->log, Texts{"tp " + set.Key() + " " + std::to_string(index(id3))});
}

TEST_F(TreeClicks, SheetsRenamedRemovedOrMadeCurrent) {
  auto sheet = board->Drawings()->Add("S1", "S1");
  sheet->SetName("Sheet One");
  const auto& schematic = Node("XX|@SKM|", "SKM|");
  const auto& node = Node("XX|@SKM|SEK|S1", "SEK|", schematic.Key());
  const auto& layers = Node("XX|@SKM|SEK|S1|SELKS|", "SELKS|", node.Key());
  EXPECT_EQ(Click(schematic, 1), "");
  EXPECT_EQ(Click(layers, 1), "");
  EXPECT_EQ(Click(node, 1), "sheet Sheet One");
  messages->QueuePopup({"Rename"});
  messages->QueueCancel();
  EXPECT_EQ(Click(node, 2), "popup EditSheetMenu; input Enter the new name");
  EXPECT_EQ(sheet->Name(), "Sheet One");
  messages->QueuePopup({"Rename"});
  messages->QueueText("Power");
  Click(node, 2);
  EXPECT_EQ(sheet->Name(), "Power");
  EXPECT_EQ(tree.Find(node.Key())->Text(), "Power");
  messages->QueuePopup({"Remove"});
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_EQ(Click(node, 2), "popup EditSheetMenu; msg Remove Power from the circuit board?");
  EXPECT_EQ(board->Drawings()->Count(), 1);
  messages->QueuePopup({"Remove"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  const std::string key = node.Key();
  Click(node, 2);
  EXPECT_EQ(board->Drawings()->Count(), 0);
  EXPECT_FALSE(tree.Exists(key));
}

TEST_F(TreeClicks, BoardNodeCaptionFollowsTheBoardsVisibilityAndGainsItsSchematicOnce) {
  const auto& node = *tree.Add("", platform::TreeRelation::Child, {.key = "CBTK|" + BoardKey(), .text = "B", .tag = "CB|"});
  EXPECT_EQ(Click(node, 1), "redraw all");
  calls->toggleVisible = true;
  EXPECT_EQ(Click(node, 2), "board menu; redraw all");
  EXPECT_EQ(tree.Find(node.Key())->Text(), "B (Hidden)");
  calls->toggleVisible = false;
  Click(node, 2);
  EXPECT_EQ(tree.Find(node.Key())->Text(), "B (Hidden)");
  calls->toggleVisible = true;
  calls->addSchematic = true;
  Click(node, 2);
  EXPECT_EQ(tree.Find(node.Key())->Text(), "B");
  EXPECT_TRUE(tree.Exists(node.Key() + "SKM|"));
  calls->toggleVisible = false;
  Click(node, 2);
  EXPECT_EQ(tree.Find(node.Key())->Children().size(), 1u);
  // A shown board's caption loses every "(Hidden)" and its blanks at the ends.
  ASSERT_TRUE(board->Visible());
  tree.SetText(node.Key(), "B (Hidden) (Hidden) ");
  Click(node, 2);
  EXPECT_EQ(tree.Find(node.Key())->Text(), "B");
}

// A transfer probe node of the fixture tree opens its menu through the test point node menu,
// which notes that the probe is not of the board's alternates (the next pad menu reads it).
TEST_F(TreeClicks, ATransferProbesMenuIsTheTestPointNodeMenu) {
  CurrentSession().SetCurrentProduct(product);
  auto plate = std::make_shared<qsb::Plate>();
  product->Plates().Add(plate, "ProbePlate");
  auto transfer = std::make_shared<qsb::Fixture>();
  plate->Fixtures().Add(transfer, "TRPK|");
  transfer->TPAdd(1, "X1", 1, 1, qsb::qviSides::qvTop, 0.05f);
  gsSetCurrentPlate(plate);
  const auto& node = Node("FXTK|@XFRF|PO|" + std::to_string(transfer->TPID(1)) + "|", "PO|");
  PopupMenus().gAlternateTPSet = true;
  EXPECT_EQ(Click(node, 2), "popup EditTPOnNodeMenu");
  EXPECT_FALSE(PopupMenus().gAlternateTPSet);
  EXPECT_EQ(Program().flags.treeTPMenuCommand, 0);
  // A middle click shows nothing and leaves the code at -1.
  EXPECT_EQ(Click(node, 4), "");
  EXPECT_EQ(Program().flags.treeTPMenuCommand, -1);
  EXPECT_EQ(transfer->TPCount(), 1);
  gsSetCurrentPlate(nullptr);
}

TEST_F(TreeClicks, MinimumProbeCountsClearedAndPadGroupAccessSet) {
  // Three nets ask 2 probes or more, two ask 1, one has no test.
  const int32_t counts[] = {2, 3, 1, 0, 4, 1};
  for (size_t i = 0; i < nets.size(); ++i)
    if (counts[i] > 0) gfGetOrAddNetTest(nets[i].get())->SetMinProbeCount(counts[i]);
  const auto& node = Node("CBTK|@Nets|NMUPS|NMPC|", "NMPC|");
  messages->QueuePopup({"Clear Minimum Net Probe Counts"});
  messages->QueueAnswer(platform::MsgBoxResult::No);
  Click(node, 1);
  EXPECT_EQ(gfGetNetMinProbeCount(nets[0].get()), 2);
  messages->QueuePopup({"Clear Minimum Net Probe Counts"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_EQ(Click(node, 2),
            "popup NetsProbeCountMenu; msg Clear all net minimum probe counts?; msg Cleared minimum probe counts "
            "from 3 nets.");
  const int32_t after[] = {0, 0, 1, 0, 0, 1};
  for (size_t i = 0; i < nets.size(); ++i) EXPECT_EQ(gfGetNetMinProbeCount(nets[i].get()), after[i]) << i;
}

TEST_F(TreeClicks, PadGroupAccessTakesTheChosenCode) {
  const std::string rootKey = "CBTK|" + BoardKey() + "PCS|";
  const auto* root = tree.Add("", platform::TreeRelation::Last, {.key = rootKey, .text = "Pads"});
  b->ExpandPadsCollections(tree, *root);
  b->ExpandPadsCollection(tree, *tree.Find(rootKey + "Pad|"));
  auto group = b->Pads()->Item(1);
  ASSERT_TRUE(group);
  const platform::TreeNode* groupNode = nullptr;
  for (const auto* kind : tree.Find(rootKey)->Children()) {
    b->ExpandPadsCollection(tree, *kind);
    for (const auto* c : tree.Find(kind->Key())->Children())
      if (c->Tag() == "PadsCol|") groupNode = c;
  }
  ASSERT_NE(groupNode, nullptr);
  const char* captions[] = {"Accessible", "No Access", "No Probe", "Preferred", "Mandatory", "Unreliable", "Critical"};
  for (int32_t code = 6; code >= 0; --code) {
    SCOPED_TRACE(captions[code]);
    messages->QueuePopup({"Set Pad Group Access", captions[code]});
    Click(*groupNode, 2);
    EXPECT_EQ(static_cast<int32_t>(top->PadAccess(1)), code);
  }
  // A left click opens nothing and changes nothing.
  EXPECT_EQ(Click(*groupNode, 1), "");
  EXPECT_EQ(static_cast<int32_t>(top->PadAccess(1)), 0);
}

}  // namespace
}  // namespace qx::test
