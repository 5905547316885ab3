// Views follow the session: one model change reaches every view that follows it.
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/board_view_follower.h"
#include "boardlib/core/library_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "tests/common/temp_folder.h"

#include <gtest/gtest.h>

namespace qx::test {
namespace {

// SetUp writes a project with one product and two boards to a temporary folder, using the
// session's own system. The tests then open that file, so boards reach the views by the same path
// as in normal loading.
class FollowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qsb::ResetLibraryState();
    platform::ResetServices();
    ResetProgramState();
    messages = platform::UseScriptedMessages();
    // Stops here if no folder could be made, before a path is built from it.
    ASSERT_FALSE(folder.Path().empty());
    project = (folder.Path() / "follower.qxs").string();
    qsb::System& system = CurrentSession().System();
    auto panel = system.Products().Add("Panel");
    panel->CircuitBoards().Add("B1");
    panel->CircuitBoards().Add("B2");
    system.Save(project, true);
    // Empties the system after saving, so that the boards seen later come from the file and not
    // from this setup.
    system.Clear();
  }
  void TearDown() override { ResetProgramState(); }
  std::shared_ptr<platform::ScriptedMessages> messages;
  quorvex::test::TempFolder folder{"quorvex_follower"};
  std::string project;
};

TEST_F(FollowerTest, OneModelChangeReachesTwoViews) {
  Session& session = CurrentSession();
  auto main = qsb::Quorvex::Create();
  auto second = qsb::Quorvex::Create();
  // Only main is the session's load view. The second view gets its board through its follower
  // alone, which is what the test is after.
  session.SetLoadView(main);
  // The followers are attached before the project is opened, as they have to see that change.
  BoardViewFollower followMain(session, main);
  BoardViewFollower followSecond(session, second);

  ASSERT_TRUE(session.Open(project));
  const auto loaded = session.CurrentBoard();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(main->CurrentCircuitBoard(), loaded);
  EXPECT_EQ(second->CurrentCircuitBoard(), loaded);

  // Another board made current: both views show it.
  std::shared_ptr<qsb::CircuitBoard> other;
  // The project holds two boards, so the one that is not loaded is the other.
  for (const auto& board : session.System().Products().Item(1)->CircuitBoards())
    if (board != loaded) other = board;
  ASSERT_TRUE(other);
  session.SetCurrentBoard(other);
  EXPECT_EQ(main->CurrentCircuitBoard(), other);
  EXPECT_EQ(second->CurrentCircuitBoard(), other);

  // The model emptied: neither view keeps a board of the old model; a view gone is skipped.
  second.reset();
  session.Close();
  EXPECT_EQ(main->CurrentCircuitBoard(), nullptr);
  EXPECT_EQ(session.CurrentBoard(), nullptr);
}

TEST_F(FollowerTest, AFileThatCannotBeOpenedLeavesTheFixtureProductAndTellsWhy) {
  Session& session = CurrentSession();
  auto view = qsb::Quorvex::Create();
  BoardViewFollower follow(session, view);
  // A good project is opened first, so the failed one has a board and a path to clear.
  ASSERT_TRUE(session.Open(project));
  EXPECT_FALSE(session.Open(project + ".missing"));
  EXPECT_EQ(view->CurrentCircuitBoard(), nullptr);
  // The old product is gone as well: the single one left has the key "FX", not "Panel".
  ASSERT_EQ(session.System().Products().Count(), 1);
  EXPECT_EQ(session.System().Products().Item(1)->Key(), "FX");
  ASSERT_FALSE(messages->Shown().empty());
  // The message must name the file; its ending is enough, as the full path changes with the
  // temporary folder.
  EXPECT_NE(messages->Shown().back().text.find(".missing"), std::string::npos);
  // The emptied model is not the project that was open: saving it asks for a path.
  EXPECT_EQ(session.ProjectPath(), "");
  EXPECT_EQ(session.DocumentTitle(), "");
}

}  // namespace
}  // namespace qx::test
