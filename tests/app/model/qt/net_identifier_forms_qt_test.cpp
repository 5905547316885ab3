// The Qt forms of the net class and net probe identifier windows, offscreen: they show the
// windows' state and hand the user's actions to them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <filesystem>

#include "app/base/tree_helpers.h"
#include "app/model/net_class_window.h"
#include "app/model/net_probe_window.h"
#include "app/model/qt/net_identifier_forms.h"
#include "tests/app/model/net_class_fixture.h"

namespace qx::test {
namespace {

class NetIdentifierFormsQt : public NetClassTest {
 protected:
  void SetUp() override {
    NetClassTest::SetUp();
    a = AddBoard("A", {"VCC", "GND"});
    AddBoard("B", {"VCC"});
    MakeCurrent();
  }
  std::shared_ptr<qsb::CircuitBoard> a;
};

TEST_F(NetIdentifierFormsQt, ClassFormTabsListGridAndClosing) {
  frmNetClass w;
  auto* form = new NetClassForm(w);
  form->show();
  auto* tabs = form->findChild<QTabBar*>();
  auto* list = form->findChild<QListWidget*>();
  auto* grid = form->findChild<QTableView*>();
  ASSERT_TRUE(tabs && list && grid);
  EXPECT_EQ(tabs->count(), 8);
  EXPECT_EQ(tabs->tabText(4), "BScan TAP");
  EXPECT_EQ(list->count(), static_cast<int>(w.ListItems().size()));
  EXPECT_EQ(form->findChild<QTreeView*>()->model()->rowCount(), 2);  // two boards
  tabs->setCurrentIndex(7);
  EXPECT_EQ(w.SelectedTabKey(), "Table");
  EXPECT_TRUE(grid->isVisible());
  EXPECT_FALSE(list->isVisible());
  tabs->setCurrentIndex(1);
  EXPECT_EQ(list->count(), 2);  // the ground list's built-in patterns
  EXPECT_TRUE(list->isVisible());

  // The close box with a changed table asks; Cancel keeps the form open.
  w.mnuEditTable_Click(0);
  messages->QueueCancel();
  EXPECT_FALSE(form->close());
  EXPECT_EQ(messages->Last().text, "The Net Class Table has changed! Save Changes?");
  form->findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_TRUE(w.Unloaded());
  EXPECT_FALSE(form->isVisible());
  delete form;
}

// The Reset menu of the class window, as the user reads it.
TEST_F(NetIdentifierFormsQt, ClassFormResetCaptions) {
  frmNetClass w;
  auto* form = new NetClassForm(w);
  QMenu* reset = nullptr;
  for (QAction* a : form->findChild<QMenuBar*>()->actions())
    if (a->text() == "Reset") reset = a->menu();
  ASSERT_NE(reset, nullptr);
  std::vector<std::string> captions;
  for (QAction* a : reset->actions()) captions.push_back(a->text().toStdString());
  EXPECT_EQ(captions, (std::vector<std::string>{"Reset All Power Net Identifyers", "Reset All Ground Net Identifyers"}));
  form->findChild<QPushButton*>("cmdCancel")->click();
  delete form;
}

// Keys typed in the table grid and double clicks edit its cells through the window's edit box;
// on the Class column they offer the Set Net Class submenu. Beginning an edit changes the table.
TEST_F(NetIdentifierFormsQt, ClassFormInCellEditingFromKeysAndDoubleClicks) {
  frmNetClass w;
  auto* form = new NetClassForm(w);
  form->show();
  form->findChild<QTabBar*>()->setCurrentIndex(7);
  NetClassTable& t = w.Table();
  t.psFillTable({"N1\tU1\t5\tCritical", "N2\tU2\t3\tClock"});
  t.SetChanged(false);
  auto* grid = form->findChild<QTableView*>();
  auto* box = form->findChild<QLineEdit*>("txtCellEdit");
  ASSERT_TRUE(grid && box);
  EXPECT_FALSE(box->isVisible());

  // A character: the box over the cell holds it, the cell is not yet changed.
  t.SetCurrent(1, NetClassTable::kNet);
  QTest::keyClick(grid, Qt::Key_X);
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(box->text(), "x");
  EXPECT_EQ(box->cursorPosition(), 1);
  EXPECT_TRUE(t.Changed());
  EXPECT_EQ(t.Cell(1, NetClassTable::kNet), "N1");
  const QRect cell = grid->visualRect(grid->model()->index(0, NetClassTable::kNet));
  EXPECT_EQ(box->geometry().topLeft(), grid->viewport()->mapTo(form, cell.topLeft()));
  EXPECT_EQ(box->size(), cell.size());
  QTest::keyClicks(box, "y");
  QTest::keyClick(box, Qt::Key_Return);  // back to the grid: the text goes into the cell
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(t.Cell(1, NetClassTable::kNet), "xy");
  EXPECT_EQ(grid->model()->index(0, NetClassTable::kNet).data().toString(), "xy");

  // A double click counts as a space: the cell's own text, the caret at its end; Esc drops it.
  t.SetChanged(false);
  const QRect part = grid->visualRect(grid->model()->index(1, NetClassTable::kPart));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, part.center());
  EXPECT_FALSE(t.Changed());  // a click only makes the cell current
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, part.center());
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(box->text(), "U2");
  EXPECT_EQ(box->cursorPosition(), 2);
  EXPECT_TRUE(t.Changed());
  QTest::keyClicks(box, "9");
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(t.Cell(2, NetClassTable::kPart), "U2");

  // Backspace opens the cell's text too; Down commits and moves one row down, Up one row up.
  t.SetCurrent(1, NetClassTable::kPin);
  QTest::keyClick(grid, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), "5");
  QTest::keyClicks(box, "7");
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(t.Cell(1, NetClassTable::kPin), "57");
  EXPECT_EQ(t.CurrentRow(), 2);
  QTest::keyClick(grid, Qt::Key_4);
  QTest::keyClick(box, Qt::Key_Down);  // the last row: no move
  EXPECT_EQ(t.Cell(2, NetClassTable::kPin), "4");
  EXPECT_EQ(t.CurrentRow(), 2);
  QTest::keyClick(grid, Qt::Key_Space);
  QTest::keyClick(box, Qt::Key_Up);
  EXPECT_EQ(t.CurrentRow(), 1);

  // A key on the Class column pops up the Set Net Class submenu; the class is not typed over.
  t.SetChanged(false);
  t.SetCurrent(2, NetClassTable::kClass);
  QTest::keyClick(grid, Qt::Key_C);
  EXPECT_FALSE(box->isVisible());
  EXPECT_TRUE(t.Changed());
  EXPECT_EQ(t.Cell(2, NetClassTable::kClass), "Clock");
  QMenu* shown = nullptr;
  for (QMenu* menu : form->findChildren<QMenu*>())
    if (menu->isVisible()) shown = menu;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->title(), "&Set Net Class");
  shown->close();
  EXPECT_TRUE(t.PopupRequests().empty());

  form->findChild<QPushButton*>("cmdCancel")->click();
  delete form;
}

QAction* EditTableItem(QWidget* form, const QString& text) {
  for (QAction* bar : form->findChild<QMenuBar*>()->actions())
    if (bar->text() == "Edit Table" && bar->menu())
      for (QAction* item : bar->menu()->actions())
        if (item->text() == text) return item;
  return nullptr;
}

// Presses the left button on one cell, moves to another with the button held and lets go.
void DragOver(QTableView* grid, int row0, int column0, int row1, int column1) {
  const QPoint from = grid->visualRect(grid->model()->index(row0, column0)).center();
  const QPoint to = grid->visualRect(grid->model()->index(row1, column1)).center();
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from);
  QMouseEvent move(QEvent::MouseMove, to, grid->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
  QCoreApplication::sendEvent(grid->viewport(), &move);
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, to);
}

// The rows and columns the user selects on the table grid with the mouse or the keys are the
// ones the Edit Table commands act on; a right click keeps them for the menu it opens.
TEST_F(NetIdentifierFormsQt, ClassFormTableCommandsTakeTheSelectionShownOnTheGrid) {
  frmNetClass w;
  auto* form = new NetClassForm(w);
  form->show();
  form->findChild<QTabBar*>()->setCurrentIndex(7);
  NetClassTable& t = w.Table();
  t.psFillTable({"N1\tU1\t1\tSignal", "N2\tU2\t2\tSignal", "N3\tU3\t3\tSignal", "N4\tU4\t4\tSignal",
                 "N5\tU5\t5\tSignal", "N6\tU6\t6\tSignal"});
  t.SetChanged(false);
  auto* grid = form->findChild<QTableView*>();
  QAction* del = EditTableItem(form, "&Delete Selected Rows");
  QAction* fill = EditTableItem(form, "Fill Selected Column");
  ASSERT_TRUE(grid && del && fill);
  auto nets = [&] {
    std::vector<std::string> out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
      out.push_back(grid->model()->index(r, NetClassTable::kNet).data().toString().toStdString());
    return out;
  };

  // Dragged over rows 2 to 4 of six: three rows asked about, rows 1, 5 and 6 left.
  DragOver(grid, 1, NetClassTable::kNet, 3, NetClassTable::kNet);
  const platform::GridRange dragged{1, NetClassTable::kNet, 3, NetClassTable::kNet};
  EXPECT_EQ(t.Grid().Selection(), dragged);
  // A right click on a row outside leaves the selection for the menu.
  const QPoint outside = grid->visualRect(grid->model()->index(5, NetClassTable::kPart)).center();
  QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, outside);
  EXPECT_EQ(t.Grid().Selection(), dragged);
  EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), 3);
  messages->QueueAnswer(platform::MsgBoxResult::OK);
  del->trigger();
  EXPECT_EQ(messages->Last().text, "About to delete 3 rows. Continue?");
  EXPECT_EQ(nets(), (std::vector<std::string>{"N1", "N5", "N6"}));
  EXPECT_TRUE(t.Changed());

  // Dragged upwards from the last row: the same rows either way round.
  DragOver(grid, 2, NetClassTable::kPin, 1, NetClassTable::kPin);
  messages->QueueAnswer(platform::MsgBoxResult::Cancel);
  del->trigger();
  EXPECT_EQ(messages->Last().text, "About to delete 2 rows. Continue?");
  EXPECT_EQ(nets(), (std::vector<std::string>{"N1", "N5", "N6"}));

  // Shift with the arrow keys stretches the selection from the clicked cell.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(grid->model()->index(0, NetClassTable::kNet)).center());
  QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
  messages->QueueAnswer(platform::MsgBoxResult::Cancel);
  del->trigger();
  EXPECT_EQ(messages->Last().text, "About to delete 2 rows. Continue?");

  // Dragged over two columns, Fill refuses and writes nothing.
  DragOver(grid, 0, NetClassTable::kNet, 2, NetClassTable::kPart);
  const size_t asked = messages->Shown().size();
  fill->trigger();
  ASSERT_EQ(messages->Shown().size(), asked + 1);
  EXPECT_EQ(messages->Last().text, "More than one column is selected!");
  EXPECT_EQ(nets(), (std::vector<std::string>{"N1", "N5", "N6"}));
  EXPECT_EQ(t.Cell(1, NetClassTable::kPart), "U1");

  form->findChild<QPushButton*>("cmdCancel")->click();
  delete form;
}

// OK whose save fails leaves the table changed, and the window's closing asks about it again:
// Cancel keeps the window and the edits.
TEST_F(NetIdentifierFormsQt, ClassFormOkAfterAFailedSaveAsksAgain) {
  frmNetClass w;
  auto* form = new NetClassForm(w);
  form->show();
  w.mnuEditTable_Click(0);
  w.Table().SetCell(2, NetClassTable::kNet, "VCC");
  std::filesystem::create_directories(dir / "taken.txt");  // a folder in the way
  messages->QueueText((dir / "taken.txt").string());
  messages->QueueAnswer(platform::MsgBoxResult::OK);  // "Error saving file: "
  messages->QueueCancel();                            // the closing's question
  form->findChild<QPushButton*>("cmdOK")->click();
  EXPECT_EQ(messages->Last().text, "The Net Class Table has changed! Save Changes?");
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(w.Unloaded());
  EXPECT_TRUE(w.Table().Changed());
  EXPECT_EQ(w.Table().Cell(2, NetClassTable::kNet), "VCC");
  // A successful OK closes without asking.
  const std::string path = (dir / "table.txt").string();
  messages->QueueText(path);
  const size_t shownBefore = messages->Shown().size();
  form->findChild<QPushButton*>("cmdOK")->click();
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(std::filesystem::exists(path));
  for (size_t i = shownBefore; i < messages->Shown().size(); ++i)
    EXPECT_NE(messages->Shown()[i].text, "The Net Class Table has changed! Save Changes?");
  delete form;
}

// A class node opened in the form lists the board's net nodes as the project tree has them: a
// click on one makes its net the current net.
TEST_F(NetIdentifierFormsQt, ClassNodesListTheProjectTreesNetNodes) {
  gNetNameLists().gasvGroundNets = {"GND"};
  a->Nets()->LookUp("VCC")->SetClass(qsb::qviGCNetClass::qvNCFixed);
  CurrentMyFixture().AddNewMyCBs();  // the boards' own objects, as a board load makes them
  frmNetClass w;
  auto* form = new NetClassForm(w);
  form->show();
  const std::string board = "CB|" + a->Key() + "|";
  struct Case {
    std::string classNode;
    std::string net;
  };
  for (const Case& c : {Case{board + "PatternMatch|NCLS|NCGND|", "GND"}, Case{board + "NCLS|NCFXD|", "VCC"}}) {
    SCOPED_TRACE(c.classNode);
    ASSERT_TRUE(w.Tree().Find(c.classNode));
    w.Tree().UserExpand(c.classNode);
    const auto& children = w.Tree().Find(c.classNode)->Children();
    ASSERT_EQ(children.size(), 1u);
    const auto net = a->Nets()->LookUp(c.net);
    EXPECT_EQ(children[0]->Text(), c.net + " (NC)");  // a net on one pin: the tree marks it
    EXPECT_EQ(children[0]->Tag(), "NT|");
    EXPECT_EQ(children[0]->Key(), gfBuildNetKey(c.classNode, net->ID()));
    w.Tree().UserClick(children[0]->Key());
    EXPECT_EQ(a->Nets()->Current(qsb::qviWhichNet::qvNet1), net);
  }
  form->findChild<QPushButton*>("cmdCancel")->click();
  delete form;
}

TEST_F(NetIdentifierFormsQt, ProbeFormTabsAndCancel) {
  gNetNameLists().gasvNoAccessNets = {"GND", "VCC"};
  frmNetProbe w;
  auto* form = new NetProbeForm(w);
  form->show();
  auto* tabs = form->findChild<QTabBar*>();
  ASSERT_TRUE(tabs);
  EXPECT_EQ(tabs->count(), 4);
  tabs->setCurrentIndex(1);
  EXPECT_EQ(form->findChild<QListWidget*>()->count(), 2);
  EXPECT_EQ(form->findChild<QTreeView*>()->model()->rowCount(), 2);
  form->findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_TRUE(w.Unloaded());
  delete form;
}

}  // namespace
}  // namespace qx::test
