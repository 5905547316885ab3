// The main window's own status bar, offscreen: its "Snap" panel tells the snap state that every
// snap switch leaves, and a double click on it turns snapping over as the toolbar's switch does.
#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QtTest/QTest>

#include "app/base/session.h"
#include "app/base/toolbar_indexes.h"
#include "app/shell/qt/document_status_panels.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/views/board_commands.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using DocumentStatusPanelsTest = ShellTest;

TEST_F(DocumentStatusPanelsTest, DoubleClickingTheSnapPanelTurnsSnappingOverForBoardDrags) {
  Session& session = CurrentSession();
  auto board = session.System().Products().Add("P", "P1|")->CircuitBoards().Add("B");
  MainForm w;
  w.show();
  session.SetCurrentBoard(board);
  QLabel* panel = DocumentStatusPanel(*w.statusBar(), "Snap");
  ASSERT_NE(panel, nullptr);
  QAction* snap = w.MainBars().ButtonAction(kViewPortToolbar1, "Snap");
  QAction* snapToObjects = w.MainBars().EntryAction("mnuMarkers(2)");
  ASSERT_NE(snap, nullptr);
  ASSERT_NE(snapToObjects, nullptr);
  qsb::Quorvex& view = w.Quorvex1().View();
  // The mask a board drag puts on the main view.
  const auto dragBoard = [&] {
    view.SetMouseClickSnap(-1);
    messages->QueuePopup({"Drag Circuit Board"});
    RunEditCircuitBoardMenu(board.get());
    return view.MouseClickSnap();
  };
  EXPECT_EQ(panel->text(), "Snap On");
  EXPECT_EQ(dragBoard(), 445);

  QTest::mouseDClick(panel, Qt::LeftButton);
  EXPECT_EQ(panel->text(), "Snap Off");
  EXPECT_EQ(dragBoard(), 0);
  EXPECT_FALSE(snap->isChecked());
  EXPECT_FALSE(snapToObjects->isChecked());

  QTest::mouseDClick(panel, Qt::LeftButton);
  EXPECT_EQ(panel->text(), "Snap On");
  EXPECT_EQ(dragBoard(), 445);
  EXPECT_TRUE(snap->isChecked());
  EXPECT_TRUE(snapToObjects->isChecked());
}

// The panel follows the toolbar's "Snap" and View&Port "Snap To Objects", and its double click
// starts from the state they left.
TEST_F(DocumentStatusPanelsTest, TheSnapPanelFollowsTheOtherSnapSwitches) {
  MainForm w;
  w.show();
  QLabel* panel = DocumentStatusPanel(*w.statusBar(), "Snap");
  ASSERT_NE(panel, nullptr);
  QAction* snap = w.MainBars().ButtonAction(kViewPortToolbar1, "Snap");
  QAction* snapToObjects = w.MainBars().EntryAction("mnuMarkers(2)");
  ASSERT_NE(snap, nullptr);
  ASSERT_NE(snapToObjects, nullptr);
  snap->trigger();  // off
  EXPECT_EQ(panel->text(), "Snap Off");
  snapToObjects->trigger();  // on
  EXPECT_EQ(panel->text(), "Snap On");
  snapToObjects->trigger();  // off
  EXPECT_EQ(panel->text(), "Snap Off");
  QTest::mouseDClick(panel, Qt::LeftButton);
  EXPECT_EQ(panel->text(), "Snap On");
  EXPECT_EQ(w.Quorvex1().View().MouseClickSnap(), 445);
  EXPECT_TRUE(snap->isChecked());
}

}  // namespace
}  // namespace qx::test
