// The project-changed flag of the session also counts the changes that the board model keeps on its
// boards (drill points, test-point sets, cut layer records), so the close and open prompts ask about
// them; a save, a load or the flag set false leaves every board unchanged.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/project_files.h"
#include "app/base/session.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/model_signals.h"
#include "project_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using SessionChangedTest = ProjectTest;

TEST_F(SessionChangedTest, ABoardEditedThroughTheModelMarksTheProjectUntilSavedOrDeclaredUnchanged) {
  const std::filesystem::path cad =
      std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "pic_programmer.cad";
  if (!std::filesystem::exists(cad)) GTEST_SKIP() << "no shared GenCAD samples";
  Session& session = CurrentSession();
  ASSERT_TRUE(session.Open(cad.string()));
  EXPECT_FALSE(session.ProjectChanged());
  auto board = session.CurrentBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(board->pfBoardChanged());

  // A drill point added through the model sets no flag of the program, only the board's.
  board->DrillCollection()->Add("", "")->DrillAdd(0.5f, 0.5f, 0.03f, true);
  EXPECT_FALSE(Program().flags.gbDataChanged);
  EXPECT_TRUE(session.ProjectChanged());

  gsSaveFixture((dir / "saved.qxp").string());
  EXPECT_FALSE(session.ProjectChanged());
  EXPECT_FALSE(board->pfBoardChanged());

  // A test point added, then the project declared unchanged: the board's flag goes too.
  board->Fixtures()->Add("X|")->TPAdd(1, "TP1", 0.25f, 0.25f, qsb::qviSides::qvTop, 0.035f);
  EXPECT_TRUE(session.ProjectChanged());
  session.SetProjectChanged(false);
  EXPECT_FALSE(board->pfBoardChanged());
  EXPECT_FALSE(session.ProjectChanged());

  // The program's own flag still counts alone.
  session.SetProjectChanged(true);
  EXPECT_TRUE(session.ProjectChanged());
  EXPECT_FALSE(board->pfBoardChanged());
}

TEST_F(SessionChangedTest, ABoardFileThatStopsHalfWayIsShownWithTheCountAndTheLog) {
  const std::filesystem::path cad =
      std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "pic_programmer.cad";
  if (!std::filesystem::exists(cad)) GTEST_SKIP() << "no shared GenCAD samples";
  Session& session = CurrentSession();
  ASSERT_TRUE(session.Open(cad.string()));
  for (const auto& shown : messages->Shown()) EXPECT_EQ(shown.text.find("was read with"), std::string::npos);

  // The same board cut off inside a record of its last sections.
  const std::string text = ReadFile(cad.string());
  const std::string cut = (dir / "half.cad").string();
  WriteFile("half.cad", text.substr(0, text.size() * 9 / 10) + "\r\nBROKEN");
  messages->ClearShown();
  ASSERT_TRUE(session.Open(cut));
  ASSERT_FALSE(messages->Shown().empty());
  const std::string& said = messages->Shown().back().text;
  EXPECT_EQ(said.find(cut + " was read with "), 0u) << said;
  EXPECT_NE(said.find((dir / "half.log").string()), std::string::npos) << said;
}

// Edits made through the board model itself reach the session's followers: a board added to or
// removed from a product raises ModelEdited, and the current board removed is current no longer.
// The session's own open raises ModelChanged alone, whatever the reading adds.
TEST_F(SessionChangedTest, TheModelsOwnBoardEditsAreRaisedAgainByTheSession) {
  Session& session = CurrentSession();
  session.NewModel();
  int32_t edited = 0;
  std::vector<qsb::CircuitBoard*> current;
  platform::ScopedConnection e = session.ModelEdited.Connect([&] { ++edited; });
  platform::ScopedConnection c =
      session.BoardChanged.Connect([&](const std::shared_ptr<qsb::CircuitBoard>& board) { current.push_back(board.get()); });
  auto product = session.CurrentProduct();
  ASSERT_NE(product, nullptr);
  auto a = product->CircuitBoards().Add("A", "A|");
  auto b = product->CircuitBoards().Add("B", "B|");
  EXPECT_EQ(edited, 2);
  session.SetCurrentBoard(a);
  current.clear();
  // Another board goes: the current one stays.
  product->CircuitBoards().Remove(std::string_view("B|"));
  EXPECT_EQ(edited, 3);
  EXPECT_TRUE(current.empty());
  EXPECT_EQ(session.CurrentBoard(), a);
  // The current board goes: none is current, and the followers hear it.
  product->CircuitBoards().Remove(std::string_view("A|"));
  EXPECT_EQ(edited, 4);
  EXPECT_EQ(session.CurrentBoard(), nullptr);
  EXPECT_EQ(current, std::vector<qsb::CircuitBoard*>{nullptr});
  // Drawing objects edited; a highlight or a layer's view flags are no edit.
  qsb::gsAnnounceModelChange(qsb::ModelChange::DrawingObjects);
  EXPECT_EQ(edited, 5);
  qsb::gsAnnounceModelChange(qsb::ModelChange::Highlight);
  qsb::gsAnnounceModelChange(qsb::ModelChange::Layers);
  EXPECT_EQ(edited, 5);

  // The session's open, close and new model raise their own signals only.
  const std::filesystem::path cad =
      std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "pic_programmer.cad";
  if (std::filesystem::exists(cad)) {
    ASSERT_TRUE(session.Open(cad.string()));
    EXPECT_EQ(edited, 5);
  }
  session.Close();
  session.NewModel();
  EXPECT_EQ(edited, 5);
}

}  // namespace
}  // namespace qx::test
