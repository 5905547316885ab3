// Editing a grid cell through the input prompt on a double click, as the rule and definition
// windows share it.
#include "app/base/qt/grid_cell_prompt.h"

#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/messages.h"
#include "tests/app/app_fixture.h"

namespace qx {
namespace {

TEST(GridCellPromptTest, ADoubleClickPromptsWithTheCellTextAndCommitsAnAnswer) {
  test::TestApp();
  auto messages = platform::UseScriptedMessages();
  QStandardItemModel model(2, 2);
  model.setItem(1, 1, new QStandardItem("0.04"));
  QTableView view;
  view.setModel(&model);
  struct Commit {
    int row, column;
    std::string text;
    bool operator==(const Commit&) const = default;
  };
  std::vector<Commit> commits;
  gsEditGridCellsByPrompt(&view, &view,
                          {[](int column) { return column == 1; }, [](int) { return "Enter the new value"; },
                           [](int column) { return "Column " + std::to_string(column); }, true,
                           [&](int row, int column, const std::string& text) {
                             commits.push_back({row, column, text});
                           }});
  const QModelIndex fixedCell = model.index(1, 0), cell = model.index(1, 1);
  Q_EMIT view.doubleClicked(fixedCell);  // a column that is not edited asks nothing
  EXPECT_TRUE(messages->Shown().empty());

  messages->QueueText("0.05");
  Q_EMIT view.doubleClicked(cell);
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "Enter the new value");
  EXPECT_EQ(messages->Last().title, "Column 1");
  EXPECT_EQ(messages->Last().defaultText, "0.04");
  messages->QueueText("0.04");  // the same text back: dropped
  Q_EMIT view.doubleClicked(cell);
  messages->QueueText("");  // cancelled
  Q_EMIT view.doubleClicked(cell);
  EXPECT_EQ(commits, (std::vector<Commit>{{1, 1, "0.05"}}));
}

}  // namespace
}  // namespace qx
