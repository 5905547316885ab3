// The panel editor window: the units of its offset captions, the Sort Indices rows, the range
// selection with Shift or Ctrl+Alt held, the focus its menus give and its grid boxes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/qt/panels_window.h"
#include "platform/qt/qt_data_grid.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

// Drives a PanelsWindow through its own buttons, menu actions, row selection and sent events, then
// reads the result back from its labels, its grid and the object behind Logic(). SetUp gives the
// tests a new model to plan on. Where an action asks for text, the answers are queued before the
// click or trigger, in the order the prompts take them. For the range tests a key event comes
// first, because the selection that follows is judged by the modifier state that event left.
class PanelsWindowTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    CurrentSession().NewModel();
  }
  // `count` planned rows on the system origin, one inch apart in X.
  void PlanRows(PanelsWindow& window, int count) {
    window.OriginOption(1).click();
    // One line fewer than the rows wanted is asked for: a count of 10 queues "9", and the check
    // below then expects 10 entries.
    messages->QueueText(std::to_string(count - 1));
    messages->QueueText("1,0");
    window.MenuItem("Add Lines")->trigger();
    // A failed ASSERT returns from this helper alone; the calling test goes on with its next
    // statement.
    ASSERT_EQ(window.Logic().Entries().size(), static_cast<size_t>(count));
  }
  static void SelectRows(PanelsWindow& window, std::initializer_list<int> rows) {
    QTableView* view = window.Grid().View();
    view->clearSelection();
    // Select without Clear adds to what is already picked, so {2, 8} reaches the window as two
    // selection changes, the second made while row 2 is still selected.
    for (int r : rows)
      view->selectionModel()->select(view->model()->index(r, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // The modifiers travel in the event itself, so no real key has to be down. sendEvent delivers
  // before it returns, which lets the event live on the stack.
  static void Key(PanelsWindow& window, QEvent::Type type, int key, Qt::KeyboardModifiers held) {
    QKeyEvent event(type, key, held);
    QApplication::sendEvent(window.Grid().View(), &event);
  }
};

TEST_F(PanelsWindowTest, OffsetCaptionsCarryTheDisplayUnits) {
  Program().tables.gDisplayUnits = 3;  // mm
  PanelsWindow window;
  EXPECT_EQ(window.GridBoxLabel(0).text().toStdString(), "Rows");
  EXPECT_EQ(window.GridBoxLabel(1).text().toStdString(), "Columns");
  EXPECT_EQ(window.GridBoxLabel(2).text().toStdString(), "X Offset (mm)");
  EXPECT_EQ(window.GridBoxLabel(3).text().toStdString(), "Y Offset (mm)");
  EXPECT_EQ(window.Grid().ColumnCaption(2), "X Offset (mm)");
  EXPECT_EQ(window.Grid().ColumnCaption(3), "Y Offset (mm)");
  // A second refresh in other units replaces the suffix.
  Program().tables.gDisplayUnits = 0;
  window.RefreshDisplay();
  EXPECT_EQ(window.GridBoxLabel(2).text().toStdString(), "X Offset (In)");
  EXPECT_EQ(window.Grid().ColumnCaption(3), "Y Offset (In)");
}

TEST_F(PanelsWindowTest, SortIndicesRowsNameTheScanOrders) {
  PanelsWindow window;
  window.OriginOption(1).click();
  messages->QueueText("3,2");  // columns, rows
  messages->QueueText("3,2");  // X, Y offsets
  window.CreateGridButton().click();
  ASSERT_EQ(window.Logic().Entries().size(), 6u);
  // Reads the entries afresh at each call. The names are joined with a space after each one, which
  // is why the expected strings end in a space.
  auto indexes = [&] {
    std::string out;
    for (const auto& e : window.Logic().Entries()) out += e.InstanceName + " ";
    return out;
  };
  // Rows of the grid: 0 1 2 on top (Y 0), 3 4 5 below (Y -2).
  const struct {
    const char* caption;
    const char* expected;
  } cases[] = {{"Left to Right, Top to Bottom", "1 2 3 4 5 6 "}, {"Left to Right, Bottom to Top", "4 5 6 1 2 3 "},
               {"Right to Left, Top to Bottom", "3 2 1 6 5 4 "}, {"Right to Left, Bottom to Top", "6 5 4 3 2 1 "},
               {"Top to Bottom, Left to Right", "1 3 5 2 4 6 "}, {"Top to Bottom, Right to Left", "5 3 1 6 4 2 "},
               {"Bottom to Top, Left to Right", "2 4 6 1 3 5 "}, {"Bottom to Top, Right to Left", "6 4 2 5 3 1 "}};
  // The entries keep their places and take new numbers, the direction named first running fastest.
  // "Top to Bottom, Left to Right" numbers column one 1, 2, column two 3, 4 and column three 5, 6,
  // so the top row reads 1 3 5 and the lower row 2 4 6.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    QAction* row = window.MenuItem(c.caption);
    ASSERT_NE(row, nullptr);
    row->trigger();
    EXPECT_EQ(indexes(), c.expected);
  }
  EXPECT_TRUE(window.SaveButton().isEnabled());
}

TEST_F(PanelsWindowTest, ShiftOrCtrlAltHeldWidensTheSelectionToARange) {
  PanelsWindow window;
  window.show();
  PlanRows(window, 10);
  // The last key pressed with what was held (the modifier keys' own presses as Qt sends them).
  const struct {
    int key;
    Qt::KeyboardModifiers held;
    // Seven is the whole range, 8 - 2 + 1; two means that just the picked rows stay. The modifiers
    // decide and not the key: Down with Ctrl+Alt widens, while Shift with Ctrl also held does not.
    size_t expected;  // rows selected after picking rows 2 and 8
  } cases[] = {{Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier, 7},
               {Qt::Key_Shift, Qt::ShiftModifier, 7},
               {Qt::Key_Control, Qt::ControlModifier, 2},
               {Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier, 2},
               {Qt::Key_Down, Qt::ControlModifier | Qt::AltModifier, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Key(window, QEvent::KeyPress, c.key, c.held);
    SelectRows(window, {2, 8});
    const std::vector<int32_t> rows = window.Logic().SelectedRows();
    EXPECT_EQ(rows.size(), c.expected);
    if (c.expected == 7) {
      // Looks each row up instead of comparing lists, so the order in which SelectedRows reports
      // them does not matter.
      for (int r = 2; r <= 8; ++r) EXPECT_NE(std::find(rows.begin(), rows.end(), r), rows.end()) << r;
    }
    // Letting the key go forgets the state: the next pick is not widened.
    Key(window, QEvent::KeyRelease, c.key, Qt::NoModifier);
    EXPECT_EQ(window.Logic().ShiftState(), 0);
    SelectRows(window, {1, 5});
    EXPECT_EQ(window.Logic().SelectedRows().size(), 2u);
  }
}

TEST_F(PanelsWindowTest, OpeningFileOrEditGivesTheWindowTheFocus) {
  PanelsWindow window;
  window.show();
  for (const char* title : {"File", "Edit"}) {
    SCOPED_TRACE(title);
    // Another window takes the activation first; otherwise the panel editor could still be active
    // from its own show() and the last check would prove nothing.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QMenu* menu = nullptr;
    for (QMenu* m : window.findChildren<QMenu*>())
      if (m->title() == title) menu = m;
    ASSERT_NE(menu, nullptr);
    // Emitting the signal runs what is connected to the menu's opening without popping the menu
    // up.
    Q_EMIT menu->aboutToShow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
}

TEST_F(PanelsWindowTest, EnteringAGridBoxSelectsItsWholeText) {
  PanelsWindow window;
  window.show();
  for (int box = 0; box < 4; ++box) {
    SCOPED_TRACE(box);
    QLineEdit& text = window.GridBox(box);
    text.setText("12.5");
    // Starts with nothing selected, so a selection found later can only come from the focus event.
    text.deselect();
    // QLineEdit selects its text by itself when focus comes by Tab, but not by mouse; the mouse
    // reason therefore tests what the window adds.
    QFocusEvent entered(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(&text, &entered);
    // Lets a selection that was posted for after the focus event take place before the check.
    QApplication::processEvents();
    EXPECT_EQ(text.selectedText().toStdString(), "12.5");
  }
}

}  // namespace
}  // namespace qx::test
