// Two searches in a row, as a user makes them: the search box of each window opens with its last
// text selected, so that the second name typed replaces the first rather than being added to it.
// The main window's Find > Part search window, and the board editor's Find window; the main window's
// search window opens at its place every time.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

#include "app/base/grid_helpers.h"
#include "app/base/qt/find_windows.h"
#include "app/base/session.h"
#include "app/library/qt/board_editor_window.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/views/qt/search_window.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"
#include "platform/qt/qt_data_grid.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

class SearchBoxesMainTest : public ShownMainWindowTest {
 protected:
  std::shared_ptr<qsb::CircuitBoard> LoadVideoBoard() {
    const fs::path video = quorvex::test::CopySharedSample(dir, "gencad/video.cad");
    if (video.empty() || !AddGenCADBoard(*window, video)) return nullptr;
    auto board = CurrentSession().CurrentBoard();
    if (!board) board = CurrentSession().CurrentProduct()->CircuitBoards().Item(1);
    if (board) CurrentSession().SetCurrentBoard(board);
    return board;
  }
  // Two part names of the board, each the first name of the list that begins with it (so that
  // typing it selects that part), the second not beginning with the first's letter.
  static std::pair<std::string, std::string> TwoNames(qsb::CircuitBoard& board) {
    auto parts = board.Parts();
    auto firstBeginningWith = [&](const std::string& name) {
      for (int32_t j = 1; j <= parts->Count(); ++j)
        if (platform::StartsWithNoCase(parts->Item(j)->Name(), name)) return j;
      return 0;
    };
    const std::string first = parts->Item(1)->Name();
    for (int32_t i = parts->Count(); i > 1; --i) {
      const std::string name = parts->Item(i)->Name();
      if (!platform::StartsWithNoCase(name, first.substr(0, 1)) && firstBeginningWith(name) == i)
        return {first, name};
    }
    return {first, {}};
  }
};

TEST_F(SearchBoxesMainTest, TheMainWindowsPartSearchTakesASecondNameTypedAfterTheFirst) {
  const auto board = LoadVideoBoard();
  if (!board) GTEST_SKIP() << "sample files not found";
  const auto [first, second] = TwoNames(*board);
  ASSERT_FALSE(second.empty());
  QAction* findPart = window->MainBars().EntryAction("mnuLookUp(2)");
  ASSERT_NE(findPart, nullptr);
  for (const std::string& name : {first, second}) {
    SCOPED_TRACE(name);
    findPart->trigger();
    QApplication::processEvents();
    auto* search = window->findChild<SearchWindow*>("frmSearch");
    ASSERT_TRUE(search && search->isVisible());
    QTest::keyClicks(search->SearchBox(), QString::fromStdString(name));
    EXPECT_EQ(search->SearchBox()->text().toStdString(), name);
    ASSERT_NE(search->List()->currentItem(), nullptr);
    EXPECT_EQ(search->List()->currentItem()->text().toStdString(), name);
    QTest::keyClick(search->SearchBox(), Qt::Key_Return);
    ASSERT_TRUE(board->Parts()->Current());
    EXPECT_EQ(board->Parts()->Current()->Name(), name);
    search->close();
  }
}

// LookUp > "&Net" then "&Part" while the search window is still up: the second opening puts it
// back at the place it opens at, though the user moved it meanwhile.
TEST_F(SearchBoxesMainTest, EveryLookUpPutsTheSearchWindowAtItsPlace) {
  const auto board = LoadVideoBoard();
  if (!board) GTEST_SKIP() << "sample files not found";
  QAction* findNet = window->MainBars().EntryAction("mnuLookUp(0)");
  QAction* findPart = window->MainBars().EntryAction("mnuLookUp(2)");
  ASSERT_TRUE(findNet && findPart);
  findNet->trigger();
  QApplication::processEvents();
  auto* search = window->findChild<SearchWindow*>("frmSearch");
  ASSERT_TRUE(search && search->isVisible());
  const QPoint place = search->pos();
  search->move(place + QPoint(150, 90));
  QApplication::processEvents();
  ASSERT_NE(search->pos(), place);
  findPart->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(search->isVisible());
  EXPECT_EQ(search->pos(), place);
  search->close();
  QApplication::processEvents();
}

// The find window stays open between the two: "Find" chosen again brings it up for the next name.
TEST_F(SearchBoxesMainTest, TheBoardEditorsFindTakesASecondNameTypedAfterTheFirst) {
  const auto board = LoadVideoBoard();
  if (!board) GTEST_SKIP() << "sample files not found";
  window->MainBars().EntryAction("mnuBoardTools(7)")->trigger();
  BoardEditorWindow* editor = ShownWindow<BoardEditorWindow>();
  ASSERT_NE(editor, nullptr);
  const auto& rows = editor->State().PartsArray;
  ASSERT_GT(rows.size(), 6u);
  QAction* findEntry = editor->findChild<QAction*>("mnuFind");
  ASSERT_NE(findEntry, nullptr);
  for (const int row : {2, 6}) {
    const std::string name = rows[static_cast<size_t>(row)].Name;
    SCOPED_TRACE(name);
    findEntry->trigger();
    FindWindow* find = editor->FindDialogWindow();
    ASSERT_TRUE(find && find->isVisible());
    QTest::keyClicks(&find->TxtFind(), QString::fromStdString(name));
    EXPECT_EQ(find->TxtFind().text().toStdString(), name);
    find->ChkWholeWord().setChecked(true);
    find->CmdFind().click();
    EXPECT_EQ(gfGetGridRow(&editor->Grid(BoardEditorState::kParts)), row);
  }
  editor->FindDialogWindow()->close();
  editor->close();
}

}  // namespace
}  // namespace qx::test
