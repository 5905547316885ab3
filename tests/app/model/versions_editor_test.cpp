// The versions editor's logic on a hand-made board: the rows of both view modes and the count
// captions, the rows handed to the grid, the keys and the Part pop-up on a cell, and the Edit
// menu's commands on selected column ranges with their message and question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/base/session.h"
#include "app/model/board_versions.h"
#include "app/model/versions_editor.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/messages.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

class VersionsEditorTest : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    product = std::make_shared<qsb::Product>();
    board = product->CircuitBoards().Add("B");
    for (const char* name : {"R1", "R2", "C1"})
      parts.push_back(board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f));
    for (auto& part : parts) part->SetVersionDevice("BASE", "PN-" + part->Name());
    CurrentSession().SetProjectChanged(false);
  }
  std::vector<std::string> Column(int32_t column) {
    std::vector<std::string> texts;
    for (int32_t r = 0; r < editor.RowCount(); ++r) texts.push_back(editor.CellText(r, column));
    return texts;
  }
  std::vector<std::shared_ptr<qsb::Part>> parts;
  VersionsEditor editor;
};

TEST_F(VersionsEditorTest, RowsAndCountsInBothViewModes) {
  EXPECT_TRUE(gbVersionsEditorOpen());
  editor.SetCB(board.get());
  EXPECT_EQ(editor.ColumnCount(), 2);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"R1", "R2", "C1"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"PN-R1", "PN-R2", "PN-C1"}));
  // No version data: Changes Only is empty and every count is 0.
  ASSERT_TRUE(gfAddVersion(*board, "V2"));
  editor.SetCB(board.get());
  editor.SetChangesOnly(true);
  EXPECT_EQ(editor.RowCount(), 0);
  EXPECT_EQ(editor.ColumnCaption(1), "BASE\r\nNon-Pop: 0");
  EXPECT_EQ(editor.ColumnCaption(2), "V2\r\nNon-Pop: 0\r\nPN Change: 0");

  // A part not fitted in one version and renumbered in another is listed once.
  ASSERT_TRUE(gfAddVersion(*board, "V3"));
  editor.SetCB(board.get());
  EXPECT_FALSE(editor.ChangesOnly());
  parts[1]->SetNotInstalled("V2", true);
  parts[1]->SetVersionDevice("V3", "PN-X");
  parts[2]->SetVersionDevice("V3", "PN-C1");  // the base number again: no change
  editor.SetChangesOnly(true);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"R2"}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"NON-POP"}));
  EXPECT_EQ(Column(3), (std::vector<std::string>{"PN-X"}));
  EXPECT_EQ(editor.ColumnCaption(2), "V2\r\nNon-Pop: 1\r\nPN Change: 0");
  EXPECT_EQ(editor.ColumnCaption(3), "V3\r\nNon-Pop: 0\r\nPN Change: 1");

  // Adding a version keeps Changes Only and shows a new column whose counts are 0.
  messages->QueueText("V4");
  ASSERT_TRUE(editor.AddVersion());
  EXPECT_TRUE(editor.ChangesOnly());
  EXPECT_EQ(editor.ColumnCaption(4), "V4\r\nNon-Pop: 0\r\nPN Change: 0");
  EXPECT_EQ(editor.Combo().List(editor.Combo().ListIndex()), "V4");
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  // An empty answer adds nothing.
  messages->QueueText("");
  EXPECT_FALSE(editor.AddVersion());
  EXPECT_EQ(board->VersionCount(), 3);

  // Re-binding to another board while Changes Only is chosen shows all its parts.
  auto other = std::make_shared<qsb::CircuitBoard>();
  other->Parts()->Add("U9", qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
  editor.SetCB(other.get());
  EXPECT_FALSE(editor.ChangesOnly());
  EXPECT_EQ(Column(0), (std::vector<std::string>{"U9"}));
  editor.SetCB(nullptr);
  EXPECT_EQ(editor.RowCount(), 0);
  EXPECT_FALSE(editor.AddVersion());
}

TEST_F(VersionsEditorTest, RowsDeliveredFromBookmarksBothWays) {
  editor.SetCB(board.get());
  struct Case {
    std::string start;
    bool prior;
    int32_t wanted;
    std::vector<std::string> names;
  } cases[] = {{"", false, 10, {"R1", "R2", "C1"}}, {"0", false, 1, {"R2"}}, {"2", false, 5, {}},
               {"", true, 2, {"C1", "R2"}},          {"1", true, 5, {"R1"}}, {"junk", false, 5, {}}};
  for (const Case& c : cases) {
    platform::GridRowBuffer buffer(c.wanted, 2);
    editor.UnboundReadData(buffer, c.start, c.prior);
    std::vector<std::string> names;
    for (int32_t r = 0; r < buffer.RowsFilled(); ++r) names.push_back(buffer.Value(r, 0).text);
    EXPECT_EQ(names, c.names) << c.start << " " << c.prior;
    if (buffer.RowsFilled() > 0 && c.start.empty() && !c.prior) {
      EXPECT_EQ(buffer.Bookmark(0), "0");
    }
  }
}

TEST_F(VersionsEditorTest, KeysAndPartMenuOnCells) {
  ASSERT_TRUE(gfAddVersion(*board, "V2"));
  editor.SetCB(board.get());
  // "n" marks R2 not fitted in V2 (current: hidden at once), "P" fits it again.
  EXPECT_TRUE(editor.KeyInCell(1, 2, 'n'));
  EXPECT_TRUE(parts[1]->NotInstalled("V2"));
  EXPECT_FALSE(parts[1]->Visible());
  EXPECT_EQ(editor.CellText(1, 2), "NON-POP");
  EXPECT_EQ(editor.ColumnCaption(2), "V2\r\nNon-Pop: 1\r\nPN Change: 0");
  EXPECT_TRUE(editor.KeyInCell(1, 2, 'P'));
  EXPECT_FALSE(parts[1]->NotInstalled("V2"));
  EXPECT_TRUE(parts[1]->Visible());
  // "N" in the parts column does nothing; "x" pops up the Part menu, dismissed: nothing.
  EXPECT_FALSE(editor.KeyInCell(0, 0, 'N'));
  EXPECT_FALSE(parts[0]->NotInstalled("BASE"));
  messages->ClearShown();
  EXPECT_FALSE(editor.KeyInCell(0, 1, 'x'));
  EXPECT_EQ(messages->Shown().size(), 1u);
  EXPECT_FALSE(parts[0]->NotInstalled("BASE"));
  // The menu's choices on the base column.
  messages->QueuePopup({"Set Non-Populated"});
  EXPECT_TRUE(editor.KeyInCell(0, 1, 'x'));
  EXPECT_TRUE(parts[0]->NotInstalled("BASE"));
  EXPECT_EQ(editor.CellText(0, 1), "NON-POP");
  messages->QueuePopup({"Clear Non-Populated"});
  EXPECT_TRUE(editor.PartMenu(0, 1));
  EXPECT_FALSE(parts[0]->NotInstalled("BASE"));
}

TEST_F(VersionsEditorTest, SelectedVersionCommands) {
  ASSERT_TRUE(gfAddVersion(*board, "V2"));
  ASSERT_TRUE(gfAddVersion(*board, "V3"));
  board->SetVersion(0, "BASE");
  editor.SetCB(board.get());
  parts[0]->SetNotInstalled("V2", true);
  parts[1]->SetVersionDevice("V3", "PN-Y");

  // Nothing selected: the message, for every command.
  editor.ClearNonPopSelected(-1, -1);
  EXPECT_EQ(messages->Last().text, "No Versions Selected!");
  // Delete with the base column in the range: nothing, no question.
  messages->ClearShown();
  editor.DeleteSelected(1, 2);
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_EQ(board->VersionCount(), 2);
  // Merge while "Base Version" is shown.
  editor.MergeToCurrent(2, 3);
  EXPECT_EQ(messages->Last().text, "The current version is the base version!");

  // Merge V2 and V3 into a current V4; a range that starts at the parts column merges nothing.
  messages->QueueText("V4");
  ASSERT_TRUE(editor.AddVersion());
  parts[2]->SetNotInstalled("BASE", true);
  messages->ClearShown();
  editor.MergeToCurrent(0, 3);
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_FALSE(parts[0]->NotInstalled("V4"));
  EXPECT_FALSE(parts[2]->NotInstalled("V4"));
  EXPECT_EQ(parts[1]->VersionDevice("V4"), "");
  parts[2]->SetNotInstalled("BASE", false);
  editor.MergeToCurrent(2, 3);
  EXPECT_TRUE(parts[0]->NotInstalled("V4"));
  EXPECT_EQ(parts[1]->VersionDevice("V4"), "PN-Y");

  // Clearing and resetting from the parts column does nothing; from V2 on it works.
  editor.ClearNonPopSelected(0, 2);
  EXPECT_TRUE(parts[0]->NotInstalled("V2"));
  editor.ClearNonPopSelected(2, 2);
  EXPECT_FALSE(parts[0]->NotInstalled("V2"));
  editor.ResetPartNumbersSelected(3, 3);
  EXPECT_EQ(parts[1]->VersionDevice("V3"), "");

  // Delete V3 after the question; No keeps it.
  messages->QueueAnswer(MsgBoxResult::No);
  editor.DeleteSelected(3, 3);
  EXPECT_EQ(board->VersionCount(), 3);
  CurrentSession().SetProjectChanged(false);
  messages->QueueAnswer(MsgBoxResult::Yes);
  editor.DeleteSelected(3, 3);
  EXPECT_EQ(messages->Last().text, "Remove the Selected Versions?");
  ASSERT_EQ(editor.VersionNames(), (std::vector<std::string>{"BASE", "V2", "V4"}));
  EXPECT_EQ(editor.Combo().ListIndex(), 0);
  EXPECT_TRUE(CurrentSession().ProjectChanged());

  // A choice in the combo makes the version current and hides its not-fitted parts.
  int refreshed = 0;
  editor.refreshAllVersionCombos = [&refreshed] { ++refreshed; };
  editor.ChooseVersion(2);
  EXPECT_EQ(board->Version(0), "V4");
  EXPECT_FALSE(parts[0]->Visible());
  editor.ChooseVersion(0);
  EXPECT_EQ(board->Version(0), "BASE");
  EXPECT_TRUE(parts[0]->Visible());
  EXPECT_EQ(refreshed, 2);
}

}  // namespace
}  // namespace qx::test
