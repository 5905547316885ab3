// Removing a board from the fixture: the question, the current board and its panels, the boards
// that stay, and nothing of the main window keeping the removed board.
#include <memory>
#include <stdexcept>

#include "app/analysis/board_alignment.h"
#include "app/analysis/compare_state.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "platform/ui/tree_view.h"
#include "app/probes/bead_design.h"
#include "app/views/board_removal.h"
#include "platform/ui/desktop.h"
#include "tests/app/views/main_views_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

// Records the pointer changes the removal asks for.
class PointerRecordingViews : public MainViews {
 public:
  using MainViews::MainViews;
  // Records the request without passing it on to MainViews. The order is kept, so {true, false}
  // means the wait pointer was set once and then given back once.
  void SetWaitCursor(bool wait) override { waits.push_back(wait); }
  std::vector<bool> waits;
};

// Stands in for the revision panel in the failure test: its throw makes a removal stop after it
// has begun.
class FailingRevisionPanel : public RevisionPanelCalls {
 public:
  void RefreshCompareList() override { throw std::runtime_error("compare list"); }
};

class BoardRemovalTest : public MainViewsTest {
 protected:
  void SetUp() override {
    MainViewsTest::SetUp();
    for (auto& tree : Program().window.tvProject) tree = std::make_shared<platform::TreeView>();
    pointer = std::make_shared<PointerRecordingViews>(CurrentSession());
    pointer->SetCalls(calls);
    // One object serves as pointer, views and the program's main window, so waits collects the
    // requests whichever of the three they come through.
    views = pointer;
    Program().mainWindow = views;
    product = AddProduct("Panel", 3);
    CurrentSession().SetCurrentProduct(product);
    b1 = Board(product, 1);
    b2 = Board(product, 2);
    // Board 1 is made current, with a part, a net and texts in both ports. Removing b1 then has
    // something to clear, and removing b2 has something it must leave alone.
    views->SetCurrentCB(product, b1, false);
    views->SetCurrentPart(PartOf(b1), false, true, nullptr);
    views->SetCurrentNet(NetOf(b1, "N1"), true, nullptr);
    for (int port : {0, 1}) {
      views->Port(port).sbViewPort.SetText("Part", "U1");
      views->Port(port).sbViewPort.SetText("Net", "N1");
    }
    // Comes last, so that a changed flag seen in a test is due to the removal and not to the steps
    // above.
    CurrentSession().SetProjectChanged(false);
  }
  void TearDown() override {
    // A test may have installed the failing panel; a plain one is put back so that the throwing
    // one does not stay behind.
    RevisionPanel() = std::make_shared<RevisionPanelCalls>();
    // Drops this class's extra reference to the views before the base fixture tears down.
    pointer.reset();
    MainViewsTest::TearDown();
  }
  // Compares pointers and not keys, so another board of the same name does not count as b.
  bool InProduct(const std::shared_ptr<qsb::CircuitBoard>& b) {
    for (const auto& each : product->CircuitBoards())
      if (each == b) return true;
    return false;
  }
  bool TreesShown() { return ProjectTree(trees::kFixture)->Visible() && ProjectTree(trees::kCircuitBoard)->Visible(); }
  std::shared_ptr<PointerRecordingViews> pointer;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> b1, b2;
};

TEST_F(BoardRemovalTest, NoBoardBeepsAndCancelChangesNothing) {
  bool noPrompt = false;
  // Only the difference matters, so beeps from earlier work do not disturb the check.
  const auto beeps = platform::CurrentDesktop().Beeps();
  EXPECT_FALSE(gfRemoveCircuitBoard(nullptr, noPrompt));
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 1);

  messages->QueueCancel();
  EXPECT_FALSE(gfRemoveCircuitBoard(b2, noPrompt));
  EXPECT_EQ(messages->Last().text, "Remove the circuit board Panel2(" + std::to_string(b2->Instance()) +
                                       ") from the fixture?");
  EXPECT_EQ(messages->Last().title, "Remove Circuit Board");
  EXPECT_TRUE(InProduct(b2));
  EXPECT_TRUE(gfGetMyCB(b2.get()));
  // An empty record shows that the question comes before any work: a cancelled removal never asks
  // for the wait pointer.
  EXPECT_TRUE(pointer->waits.empty());
  EXPECT_TRUE(TreesShown());
  EXPECT_FALSE(CurrentSession().ProjectChanged());
}

TEST_F(BoardRemovalTest, RemovingTheCurrentBoardEmptiesItsPanels) {
  bool noPrompt = false;
  messages->QueueAnswer(MsgBoxResult::OK);
  EXPECT_TRUE(gfRemoveCircuitBoard(b1, noPrompt));
  EXPECT_FALSE(InProduct(b1));
  // The product was made with three boards, so one removal leaves two.
  EXPECT_EQ(product->CircuitBoards().Count(), 2);
  EXPECT_FALSE(gfGetMyCB(b1.get()));
  EXPECT_EQ(CurrentSession().CurrentBoard(), nullptr);
  for (int port : {0, 1}) {
    EXPECT_EQ(PanelText(port, "Part"), "") << port;
    EXPECT_EQ(PanelText(port, "Net"), "") << port;
  }
  // The exact sequence also rules out a second switch to the wait pointer or one that is never
  // undone.
  EXPECT_EQ(pointer->waits, (std::vector<bool>{true, false}));
  EXPECT_TRUE(TreesShown());
  EXPECT_TRUE(CurrentSession().ProjectChanged());
}

TEST_F(BoardRemovalTest, RemovingAnotherBoardLeavesTheCurrentOnes) {
  bool noPrompt = true;
  EXPECT_TRUE(gfRemoveCircuitBoard(b2, noPrompt));
  // No answer is queued in this test; the empty list proves that the true flag suppressed the
  // question.
  EXPECT_TRUE(messages->Shown().empty()) << "no question without prompting";
  EXPECT_FALSE(InProduct(b2));
  EXPECT_EQ(CurrentSession().CurrentBoard(), b1);
  EXPECT_EQ(b1->Parts()->Current(), PartOf(b1));
  EXPECT_EQ(PanelText(0, "Part"), "U1");
  EXPECT_EQ(PanelText(1, "Net"), "N1");
}

TEST_F(BoardRemovalTest, NothingKeepsTheRemovedBoard) {
  // The comparison, the second view and the bead design are each pointed at b2 first, so the null
  // checks below show a real release and not a state that was empty all along.
  gCompareState().CompareCB2 = b2;
  views->Quorvex2().SetCurrentCircuitBoard(b2);
  ASSERT_TRUE(MainBeadDesign().SetCB(b2));
  std::weak_ptr<qsb::CircuitBoard> gone = b2;
  bool noPrompt = true;
  EXPECT_TRUE(gfRemoveCircuitBoard(b2, noPrompt));
  EXPECT_EQ(gCompareState().CompareCB2.lock(), nullptr);
  EXPECT_EQ(views->gCompareCB2(), nullptr);
  EXPECT_EQ(views->Quorvex2().CurrentCircuitBoard(), nullptr);
  EXPECT_EQ(MainBeadDesign().CB(), nullptr);
  // The test's own reference has to go before the check, or the weak pointer could not expire even
  // with everything else released.
  b2.reset();
  EXPECT_TRUE(gone.expired()) << "some holder kept the removed board";
}

TEST_F(BoardRemovalTest, AFailurePartWayGivesBackPointerAndTrees) {
  RevisionPanel() = std::make_shared<FailingRevisionPanel>();
  // Makes b2 one side of the comparison, so its removal concerns the compare list whose refresh
  // throws here.
  gCompareState().CompareCB1 = b2;
  bool noPrompt = true;
  EXPECT_THROW(gfRemoveCircuitBoard(b2, noPrompt), std::runtime_error);
  // The exception reaches the caller, yet the pointer is back to normal and, below, the trees are
  // visible: both are restored on the failure path too.
  EXPECT_EQ(pointer->waits, (std::vector<bool>{true, false}));
  EXPECT_TRUE(TreesShown());
}

}  // namespace
}  // namespace qx::test
