// The views follow the model's announcements: a change reaches every view that follows the
// System, and none once they stop following it.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/model_signals.h"
#include "boardlib/model/products.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/views/thumbnail.h"
#include "tests/boardlib/views/view_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb::test {
namespace {

class ModelLinksTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    second = Quorvex::Create();
    thumb = std::make_unique<ThumbNail>();
    product = System::Ensure().Products().Add("P");
    board = product->CircuitBoards().Add("B");
    for (auto* v : {view.get(), second.get()}) {
      v->Resize(6996, 7836);
      v->SetCurrentCircuitBoard(board);
    }
    thumb->psFollowModel(*System::Current());
    Paint();
  }
  void TearDown() override {
    thumb.reset();
    second.reset();
    ViewTest::TearDown();
  }
  // Every view paints: what it had heard is used up.
  void Paint() {
    view->Redraw();
    second->Redraw();
    thumb->Redraw();
    // A paint announces nothing: no view is left stale by another's paint.
    ASSERT_FALSE(view->pfModelChanged() || second->pfModelChanged() || thumb->pfModelChanged());
  }

  std::shared_ptr<Quorvex> second;
  std::unique_ptr<ThumbNail> thumb;
  std::shared_ptr<Product> product;
  std::shared_ptr<CircuitBoard> board;
};

TEST_F(ModelLinksTest, AChangeReachesEveryFollowingViewAndNoneAfterTheyStop) {
  struct Case {
    const char* what;
    void (*change)(CircuitBoard&);
  };
  const Case cases[] = {
      {"net colour", [](CircuitBoard& b) { b.Nets()->Add("N1")->SetColor(0x00FF00); }},
      {"board view", [](CircuitBoard& b) { b.SetView(qviCircuitBoardView::qvDrawWireFrame); }},
      {"announced", [](CircuitBoard& b) { gsAnnounceModelChange(ModelChange::Highlight, &b); }},
  };
  for (const Case& c : cases) {
    c.change(*board);
    EXPECT_TRUE(view->pfModelChanged()) << c.what;
    EXPECT_TRUE(second->pfModelChanged()) << c.what;
    EXPECT_TRUE(thumb->pfModelChanged()) << c.what;
    Paint();
  }

  // The highlighted nets of the board both views show: both mark their layers at the next paint.
  gsAnnounceModelChange(ModelChange::HighlightSets, board.get());
  EXPECT_TRUE(view->pfHighlightMarksPending());
  EXPECT_TRUE(second->pfHighlightMarksPending());
  Paint();

  // The board removed from its product: no view keeps showing it.
  product->CircuitBoards().Remove(1);
  EXPECT_EQ(view->CurrentCircuitBoard(), nullptr);
  EXPECT_EQ(second->CurrentCircuitBoard(), nullptr);
  EXPECT_TRUE(thumb->pfModelChanged());
  Paint();

  board = product->CircuitBoards().Add("B2");
  Paint();
  view->SetCurrentCircuitBoard(board);
  second->SetCurrentCircuitBoard(board);
  view->psStopFollowingModel();
  second->psStopFollowingModel();
  thumb->psStopFollowingModel();
  for (const Case& c : cases) c.change(*board);
  gsAnnounceModelChange(ModelChange::HighlightSets, board.get());
  System::Current()->Clear();
  EXPECT_FALSE(view->pfModelChanged() || second->pfModelChanged() || thumb->pfModelChanged());
  EXPECT_FALSE(view->pfHighlightMarksPending() || second->pfHighlightMarksPending());
  // They heard nothing; asked for their board, they find it released and drop it themselves.
  EXPECT_TRUE(board->pfReleased());
  EXPECT_EQ(view->CurrentCircuitBoard(), nullptr);
  EXPECT_EQ(second->CurrentCircuitBoard(), nullptr);
}

TEST_F(ModelLinksTest, OnlyTheReportingViewRaisesProgressAndALoadIsAnnounced) {
  std::vector<float> first, last;
  view->Events().LoadProgress = [&](float p) { first.push_back(p); };
  second->Events().LoadProgress = [&](float p) { last.push_back(p); };
  std::vector<std::string> heard;
  System& system = *System::Current();
  platform::ConnectionList links;
  links.Add(system.Signals().LoadStarted.Connect([&] { heard.push_back("started"); }));
  links.Add(
      system.Signals().LoadEnded.Connect([&](bool done) { heard.push_back(done ? "done" : "failed"); }));

  quorvex::test::TempFolder folder("model_links");
  const std::string path = (folder.Path() / "model_links.qxp").string();
  system.Save(path);
  system.Load(path);

  EXPECT_EQ(heard, (std::vector<std::string>{"started", "done"}));
  EXPECT_TRUE(first.empty());  // the second view was created last: it reports
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last.back(), 100);
  EXPECT_EQ(view->CurrentCircuitBoard(), nullptr);  // the load emptied the model first
}

}  // namespace
}  // namespace qsb::test
