// The circuit board pop-up's commands on the video board with a probe plate: moves by markers,
// datum and typed offsets, turning and flipping, visibility, renaming and dragging.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/base/captions.h"
#include "app/base/fixture_lookups.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/tree_helpers.h"
#include "app/base/session.h"
#include "app/fixture/plates.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/model/plate_lookups.h"
#include "app/views/board_commands.h"
#include "app/views/main_views.h"
#include "app/views/popup_menus.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/thumbnail.h"
#include "platform/ui/tree_view.h"
#include "cadreader/core/import_context.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

// The first pad of the board's first layer that has pads.
std::pair<float, float> BcFirstPad(qsb::CircuitBoard& b) {
  // Pads are numbered from 1, so pad 1 is safe to read only once PadsCount is above zero.
  for (const auto& layer : *b.Layers())
    if (layer->PadsCount() > 0) return {layer->PadX(1), layer->PadY(1)};
  // A board without pads gives 0, 0 both before and after a command, which reads as no movement.
  return {0, 0};
}

// Every pad of every layer, rounded to 0.00001 inch and sorted: turning may reorder pads.
std::vector<std::pair<long, long>> BcAllPads(qsb::CircuitBoard& b, float mirrorAboutX = NAN) {
  // NAN as the default of mirrorAboutX means no mirroring. It needs std::isnan, because NAN
  // compares unequal even to itself.
  std::vector<std::pair<long, long>> out;
  for (const auto& layer : *b.Layers())
    for (int32_t pad = 1; pad <= layer->PadsCount(); ++pad) {
      // Mirroring about the line x = m sends x to 2m - x: with m = 1.5 a pad at 2.0 goes to 1.0.
      // It is done before the sort, so a mirrored list taken before a flip lines up with the plain
      // list taken after it.
      const float x = std::isnan(mirrorAboutX) ? layer->PadX(pad) : 2 * mirrorAboutX - layer->PadX(pad);
      out.emplace_back(std::lround(x * 1e5f), std::lround(layer->PadY(pad) * 1e5f));
    }
  std::sort(out.begin(), out.end());
  return out;
}

// Largest coordinate difference of two sorted pad lists, in 0.00001 inch.
long BcLargestDifference(const std::vector<std::pair<long, long>>& a,
                         const std::vector<std::pair<long, long>>& b) {
  // Both lists must come from BcAllPads, since entries are paired by their place in the sorted
  // order and not by pad number.
  long most = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    most = std::max({most, std::labs(a[i].first - b[i].first), std::labs(a[i].second - b[i].second)});
  // Lists of different length get a difference far above the tolerances used here, so a lost or
  // added pad fails the "at most" checks even when the paired entries agree.
  return a.size() == b.size() ? most : 1L << 30;
}

// Holds a new product with the default plates but no board. Each test calls LoadBoard itself,
// after its check for the shared data, so board stays null until then.
class BoardCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    // The base set-up comes first; the rest builds on what it prepares, such as the messages and
    // dir that the tests use.
    ShellTest::SetUp();
    ProgramSubsystems();
    CurrentSession().NewModel();
    product = CurrentSession().CurrentProduct();
    ASSERT_TRUE(product);
    // The plates have to exist before "ProbePlate" can be looked up by name on the next line.
    gsCreateDefaultPlates(product.get());
    plate = product->Plates().Item(std::string_view("ProbePlate"));
    ASSERT_TRUE(plate);
    gsInstallBoardCommands();
  }
  // Returns false instead of asserting, so the calling test can stop at its own ASSERT_TRUE. The
  // order matters: import, bind the board's entry in the fixture, then make the board current.
  bool LoadBoard() {
    // The import context outlives a single import, so it is reset to keep an earlier one from
    // affecting this board.
    qdr::ResetImportContext();
    const auto source = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
    if (!qdr::test::RunGenCADImportOfCopy(source, dir, product)) return false;
    board = product->CircuitBoards().Item(1);
    if (!board) return false;
    // Adds the per-board entry under the board's own key and binds it to the board before the
    // session makes that board current.
    CurrentMyFixture().MyCircuitBoards().Add(board->Key())->InitializeCB(board, "Fixture");
    CurrentSession().SetCurrentBoard(board);
    return true;
  }
  // Places a marker at board coordinates in inches, for both markers on the top side. The commands
  // take their reference point from the markers, so this comes before the click.
  void SetMark(qsb::qviWhichMarker which, float x, float y) {
    qsb::qviSides side = qsb::qviSides::qvTop;
    MainView().SetMarker(which, x, y, side, true);
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::Plate> plate;
  std::shared_ptr<qsb::CircuitBoard> board;
};

// The cases share one loaded board that is not put back between them, so each case measures the
// move against its own starting position.
TEST_F(BoardCommandsTest, MovesAsATable) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadBoard());
  struct Case {
    const char* name;
    const char* key;
    float datumX, datumY;
    int32_t units;                     // display units: 0 inches, 3 millimetres
    std::vector<const char*> answers;  // "Yes", "No", or typed text
    float dX, dY;                      // the board's move
    const char* lastMessage;           // "" for none checked
  };
  // Marker 1 stands at (1.5, -0.25). To the origin is 0 - 1.5 = -1.5 and 0 + 0.25 = 0.25; to the
  // datum (2, 3) is 0.5 and 3.25. Relative to that datum, 25.4 mm and -12.7 mm add 1 and -0.5
  // inch, giving 2 + 1 - 1.5 = 1.5 and 3 - 0.5 + 0.25 = 2.75. The plain shift uses the typed
  // inches alone. A datum of 0, 0 counts as never set.
  const Case cases[] = {
      {"mark 1 to origin", "mnuMoveCB(0)", 0, 0, 0, {"Yes"}, -1.5f, 0.25f, ""},
      {"mark 1 to origin, No", "mnuMoveCB(0)", 0, 0, 0, {"No"}, 0, 0, ""},
      {"to a datum never set", "mnuMoveCB(1)", 0, 0, 0, {"Yes"}, 0, 0, "No Datum Set On Plate"},
      {"to the datum", "mnuMoveCB(1)", 2, 3, 0, {"Yes"}, 0.5f, 3.25f, ""},
      {"relative to the datum in mm", "mnuMoveCB(2)", 2, 3, 3, {"25.4", "-12.7"}, 1.5f, 2.75f, ""},
      {"relative, cancelled", "mnuMoveCB(2)", 2, 3, 0, {""}, 0, 0, ""},
      {"shift in mm", "mnuMoveCB(5)", 0, 0, 3, {"25.4", "-12.7"}, 1.0f, -0.5f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Marker, datum and units are set afresh for each case, so none depends on what the case
    // before left behind.
    SetMark(qsb::qviWhichMarker::qvMarker1, 1.5f, -0.25f);
    plate->SetXDatum(c.datumX);
    plate->SetYDatum(c.datumY);
    Program().tables.gDisplayUnits = c.units;
    messages->ClearShown();
    // Answers are queued before the click because the command asks its questions while Click is
    // still running. They are used in order, X before Y; an empty string stands for Cancel.
    for (const char* a : c.answers) {
      // Copied into a std::string so that == compares the text and not the pointers.
      const std::string s = a;
      if (s == "Yes")
        messages->QueueAnswer(MsgBoxResult::Yes);
      else if (s == "No")
        messages->QueueAnswer(MsgBoxResult::No);
      else if (s.empty())
        messages->QueueCancel();
      else
        messages->QueueText(s);
    }
    // Cleared right before the click, since loading the board or an earlier case may have set it.
    CurrentSession().SetProjectChanged(false);
    const auto before = BcFirstPad(*board);
    MenuForm().Click(c.key);
    const auto after = BcFirstPad(*board);
    EXPECT_NEAR(after.first - before.first, c.dX, 1e-4);
    EXPECT_NEAR(after.second - before.second, c.dY, 1e-4);
    // The project counts as changed exactly when the board moved; a No, a Cancel or a missing
    // datum must leave the flag clear.
    EXPECT_EQ(CurrentSession().ProjectChanged(), c.dX != 0 || c.dY != 0);
    if (*c.lastMessage) {
      EXPECT_EQ(messages->Last().text, c.lastMessage);
    }
  }
}

TEST_F(BoardCommandsTest, MarkTwoOntoMarkOneTakesMarkerTwoAlong) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadBoard());
  SetMark(qsb::qviWhichMarker::qvMarker1, 1.5f, -0.25f);
  SetMark(qsb::qviWhichMarker::qvMarker2, 2.0f, 1.0f);
  // The point under marker 2 lands half an inch right of marker 1 (the view keeps the two
  // markers apart, so marker 2 cannot sit on marker 1 itself).
  messages->QueueText("0.5");
  // The first answer is the X offset from marker 1 and the second the Y offset.
  messages->QueueText("0");
  const auto before = BcFirstPad(*board);
  MenuForm().Click("mnuMoveCB(4)");
  const auto after = BcFirstPad(*board);
  // The point under marker 2 goes from (2.0, 1.0) to (1.5 + 0.5, -0.25 + 0) = (2.0, -0.25), so the
  // board moves by 0 in X and -1.25 in Y.
  EXPECT_NEAR(after.first - before.first, 0.0f, 1e-4);
  EXPECT_NEAR(after.second - before.second, -1.25f, 1e-4);
  float x = 0, y = 0;
  // Marker 2 must travel with the board and end at the target point, still over the same spot of
  // the board.
  ASSERT_TRUE(MainView().Marker(qsb::qviWhichMarker::qvMarker2, &x, &y));
  EXPECT_NEAR(x, 2.0f, 1e-5);
  EXPECT_NEAR(y, -0.25f, 1e-5);
}

TEST_F(BoardCommandsTest, ClockwiseThenCounterClockwiseReturnsEveryPad) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadBoard());
  SetMark(qsb::qviWhichMarker::qvMarker1, 1.5f, -0.25f);
  const auto before = BcAllPads(*board);
  // Two empty lists would compare as equal, and the final check would then prove nothing.
  ASSERT_FALSE(before.empty());
  MenuForm().Click("mnuRotateCB(0)");
  // The limit of 100 is 0.001 inch, well above rounding noise. Without this check, two commands
  // that do nothing would pass as a perfect return.
  EXPECT_GT(BcLargestDifference(BcAllPads(*board), before), 100) << "the first turn moved nothing";
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  MenuForm().Click("mnuRotateCB(1)");
  // One unit, 0.00001 inch, is left for the rounding of two successive turns.
  EXPECT_LE(BcLargestDifference(BcAllPads(*board), before), 1);
}

// After a turn the board is fitted in the first overview and the second view redrawn, the second
// view first when the turn was counter-clockwise.
TEST_F(BoardCommandsTest, ATurnRedrawsTheSecondViewBeforeOrAfterFittingTheOverview) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  // The main window's two board views and overviews.
  auto mainViews = std::make_shared<MainViews>(CurrentSession());
  Program().mainWindow = mainViews;
  // The lambda below captures this plain pointer; mainViews keeps the object alive until the test
  // ends.
  MainViews* views = mainViews.get();
  for (auto* v : {&views->Quorvex1(), &views->Quorvex2()}) v->Resize(6000, 4000);
  ASSERT_TRUE(LoadBoard());
  SetMark(qsb::qviWhichMarker::qvMarker1, 1.5f, -0.25f);
  // Reads the overview's fitted extents at the moment of the call, which lets the paint hook
  // record what was fitted just then.
  auto overviewFit = [views] {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    views->ThumbNail1().FitExtents(x0, y0, x1, y1);
    return std::vector<float>{x0, y0, x1, y1};
  };
  auto boardExtents = [this] { return std::vector<float>{board->MinX(), board->MinY(), board->MaxX(), board->MaxY()}; };
  qsb::Quorvex* second = MainWindow().BoardView(2);
  ASSERT_TRUE(second);
  std::vector<std::vector<float>> fitWhenSecondPainted;
  // The hook already installed is kept, called from the new one and put back at the end.
  auto before = second->Events().PaintDone;
  second->Events().PaintDone = [&] {
    fitWhenSecondPainted.push_back(overviewFit());
    if (before) before();
  };
  MenuForm().Click("mnuRotateCB(0)");
  // One entry means the second view was painted exactly once during the turn, so entry 0 is
  // unambiguous.
  ASSERT_EQ(fitWhenSecondPainted.size(), 1u);
  EXPECT_EQ(fitWhenSecondPainted[0], boardExtents()) << "clockwise: the overview is fitted first";
  const auto afterClockwise = boardExtents();
  fitWhenSecondPainted.clear();
  MenuForm().Click("mnuRotateCB(1)");
  ASSERT_EQ(fitWhenSecondPainted.size(), 1u);
  // The second turn must change the extents; otherwise an overview fitted before the paint could
  // not be told from one fitted after it.
  ASSERT_NE(afterClockwise, boardExtents());
  // At the time of the paint the overview still held the extents from the clockwise turn; the next
  // check shows that it was fitted to the new ones afterwards.
  EXPECT_EQ(fitWhenSecondPainted[0], afterClockwise) << "counter-clockwise: the second view is redrawn first";
  EXPECT_EQ(overviewFit(), boardExtents());
  // The test's hook refers to local variables, so it must not stay installed beyond this function.
  second->Events().PaintDone = before;
  Program().mainWindow.reset();
}

TEST_F(BoardCommandsTest, FlipsAskTheSameQuestionAndNoLeavesTheBoard) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadBoard());
  SetMark(qsb::qviWhichMarker::qvMarker1, 1.5f, -0.25f);
  const auto before = BcAllPads(*board);
  // Items 0 and 1 ask about rotating the board, while item 3 announces a flip without rotation.
  // All three are answered No here, and the pads are compared exactly because nothing may move.
  for (const char* key : {"mnuFlipCBUpsideDown(0)", "mnuFlipCBUpsideDown(1)", "mnuFlipCBUpsideDown(3)"}) {
    SCOPED_TRACE(key);
    messages->QueueAnswer(MsgBoxResult::No);
    MenuForm().Click(key);
    const std::string expected =
        std::string(key).find("(3)") != std::string::npos ? "without any rotation" : "rotate the board";
    EXPECT_NE(messages->Last().text.find(expected), std::string::npos) << messages->Last().text;
    EXPECT_EQ(BcAllPads(*board), before);
  }
  messages->QueueAnswer(MsgBoxResult::Yes);
  MenuForm().Click("mnuFlipCBUpsideDown(1)");
  // Every pad mirrored across the vertical line through marker 1.
  EXPECT_LE(BcLargestDifference(BcAllPads(*board, 1.5f), before), 2);
}

// The bead placement reads a trace layer's kept polylines: after the flip they follow the
// mirrored traces, not the traces as they were before.
TEST_F(BoardCommandsTest, FlipRenewsTheKeptPolyLines) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadBoard());
  SetMark(qsb::qviWhichMarker::qvMarker1, 1.5f, -0.25f);
  auto layer = board->Layers()->pfGetTopTraceLayer();
  ASSERT_TRUE(layer);
  const auto before = layer->PolyLines(0);
  ASSERT_GT(before->Count(), 0);
  // Stored as a number before the flip, so the later comparison does not depend on whether the
  // flip changes the polylines in place.
  const float xBefore = before->Item(1)->VertexLoc(qsb::qviAxes::qvXAxis, 1);
  messages->QueueAnswer(MsgBoxResult::Yes);
  MenuForm().Click("mnuFlipCBUpsideDown(1)");
  const auto after = layer->PolyLines(0);
  ASSERT_EQ(after->Count(), before->Count());
  // The mirror line is x = 1.5, so the vertex must land at 2 * 1.5 - xBefore.
  EXPECT_NEAR(after->Item(1)->VertexLoc(qsb::qviAxes::qvXAxis, 1), 3.0f - xBefore, 1e-4f);
  for (int32_t i = 1; i <= after->Count(); ++i) {
    // Each kept polyline must equal what PolyLine gives for the same index, with no tolerance. The
    // vertex counts are compared first so that the inner loop stays within both.
    const auto fresh = layer->PolyLine(i);
    ASSERT_TRUE(fresh);
    ASSERT_EQ(after->Item(i)->VertexCount(), fresh->VertexCount()) << i;
    for (int32_t v = 1; v <= fresh->VertexCount(); ++v)
      for (const auto axis : {qsb::qviAxes::qvXAxis, qsb::qviAxes::qvYAxis})
        ASSERT_EQ(after->Item(i)->VertexLoc(axis, v), fresh->VertexLoc(axis, v)) << i << " vertex " << v;
  }
}

TEST_F(BoardCommandsTest, CommandsOnNoBoardRefuse) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadBoard());
  // The board stays in the product and in the test's own pointer; only the session's choice is
  // cleared, so the test can still check that it was left alone.
  CurrentSession().SetCurrentBoard(nullptr);
  SetMark(qsb::qviWhichMarker::qvMarker1, 1.5f, -0.25f);
  const auto before = BcAllPads(*board);
  for (const char* key :
       {"mnuRotateCB(0)", "mnuFlipCBUpsideDown(0)", "mnuFlipCBUpsideDown(3)", "mnuMoveCB(5)",
        "mnuEditCircuitBoard(3)", "mnuEditCircuitBoard(4)", "mnuCBVisible(0)"}) {
    SCOPED_TRACE(key);
    messages->ClearShown();
    MenuForm().Click(key);
    // Exactly one message: the refusal comes before any question, and no answers are queued for
    // one.
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Last().text, "No Circuit Board Selected");
    EXPECT_EQ(messages->Last().title, "Edit Circuit Board");
  }
  EXPECT_EQ(BcAllPads(*board), before);
  EXPECT_TRUE(board->Visible());
}

TEST_F(BoardCommandsTest, VisibleProbesAndAlternates) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadBoard());
  auto probes = gfGetFixture(board.get(), "MFK|");
  ASSERT_TRUE(probes);
  // Confirms that the board starts without alternates, which the last step relies on.
  ASSERT_FALSE(gfGetFixture(board.get(), "ALTF|"));
  // The menu shows the board's state, and "Visible" hides it.
  messages->QueuePopup({"Visible"});
  RunEditCircuitBoardMenu(board.get());
  EXPECT_FALSE(board->Visible());
  // Made visible again so that the probe steps start from a shown board.
  board->SetVisible(true);
  messages->QueuePopup({"View", "Probes"});
  RunEditCircuitBoardMenu(board.get());
  EXPECT_EQ(probes->View(), qsb::qviTestPointsView::qvTPDrawNone);
  messages->QueuePopup({"View", "Probes"});
  RunEditCircuitBoardMenu(board.get());
  // The check mark dates from when the menu opened, while the probes were still hidden; the choice
  // then turned them on, so row and view differ here.
  EXPECT_FALSE(MenuForm().Row("mnuCBView", 0)->checked) << "the menu showed the hidden probes";
  EXPECT_EQ(probes->View(), qsb::qviTestPointsView::qvTPDrawAllOnSide);
  // No alternates: nothing to show or hide, and none is made.
  messages->QueuePopup({"View", "Alternates"});
  RunEditCircuitBoardMenu(board.get());
  EXPECT_FALSE(gfGetFixture(board.get(), "ALTF|"));
}

// A rename rewrites the board's node in the fixture, board definition, circuit-board and tester
// trees; the current-item trees keep their texts.
TEST_F(BoardCommandsTest, RenameRewritesTheBoardNodeInTheFourBoardTrees) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadBoard());
  const std::string key = gfBuildCBKey(board->Key());
  // All ten trees get a node with the same key and the text "old", so a tree that is rewritten by
  // mistake shows up as clearly as one that is missed.
  for (int i = 0; i < 10; ++i) {
    Program().window.tvProject[static_cast<size_t>(i)] = std::make_shared<platform::TreeView>();
    ProjectTree(i)->Add({}, platform::TreeRelation::Child, {.key = key, .text = "old", .tag = "CB|"});
  }
  messages->QueuePopup({"Rename", "Name"});
  messages->QueueText("Renamed");
  RunEditCircuitBoardMenu(board.get());
  ASSERT_EQ(board->Name(), "Renamed");
  // Built after the rename, so it holds the new name that the four trees must show.
  const std::string caption = gfGetCircuitBoardCaption(board.get(), false);
  for (int i = 0; i < 10; ++i) {
    const bool boardTree = i == trees::kFixture || i == trees::kCBDef || i == trees::kCircuitBoard || i == trees::kTester;
    EXPECT_EQ(ProjectTree(i)->Find(key)->Text(), boardTree ? caption : "old") << "tree " << i;
  }
}

TEST_F(BoardCommandsTest, RenameCancelledStillRefreshesAndDragSetsClickMode) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadBoard());
  const std::string name = board->Name();
  // Unanswered, the question offers the present name.
  messages->QueuePopup({"Rename", "Name"});
  RunEditCircuitBoardMenu(board.get());
  EXPECT_EQ(messages->Last().text, "Enter the new name.");
  EXPECT_EQ(messages->Last().answerText, name);
  // Cleared so that the flag seen after the cancelled rename can only come from that rename.
  CurrentSession().SetProjectChanged(false);
  messages->QueuePopup({"Rename", "Name"});
  messages->QueueCancel();
  RunEditCircuitBoardMenu(board.get());
  EXPECT_EQ(board->Name(), name);
  // Cancelling keeps the name but still marks the project as changed.
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  messages->QueuePopup({"Rename", "Instance"});
  messages->QueueText("Left");
  RunEditCircuitBoardMenu(board.get());
  EXPECT_EQ(board->InstanceName(), "Left");
  // Renaming the instance must leave the board's own name untouched.
  EXPECT_EQ(board->Name(), name);

  MenuForm().Click("mnuEditCircuitBoard(3)");
  EXPECT_EQ(MainView().MousePointer(), static_cast<qsb::qviMousePointers>(5));
  EXPECT_FALSE(MainView().MouseClickAutoSearch());
}

TEST_F(BoardCommandsTest, CenterOnFixtureCentresTheBoardOnTheProbePlate) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadBoard());
  auto probePlate = gfGetProbePlate(product.get());
  ASSERT_TRUE(probePlate);
  const float cx = (probePlate->MinX() + probePlate->MaxX()) / 2,
              cy = (probePlate->MinY() + probePlate->MaxY()) / 2;
  // The two distances are added as absolute values so that opposite offsets cannot cancel out. A
  // board already centred would pass without the command doing anything.
  ASSERT_GT(std::fabs(board->XCenter() - cx) + std::fabs(board->YCenter() - cy), 0.1f) << "already centred";
  CurrentSession().SetProjectChanged(false);
  MenuForm().Click("mnuEditCircuitBoard(4)");
  EXPECT_NEAR(board->XCenter(), cx, 1e-3);
  EXPECT_NEAR(board->YCenter(), cy, 1e-3);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
}

}  // namespace
}  // namespace qx::test
