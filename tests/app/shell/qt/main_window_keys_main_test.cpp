// The main window's keys on the real window offscreen: every key press, menu short cuts among
// them, reaches KeyDown with the active board view before anything else acts on it.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include "app/base/program_state.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

class MainWindowKeysMainTest : public ShownMainWindowTest {
 protected:
  // A key pressed as the user presses it: to the focus widget, the window's short cuts first.
  void Press(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    QKeyEvent override(QEvent::ShortcutOverride, key, modifiers);
    if (QApplication::sendEvent(to, &override) && override.isAccepted()) {
      QKeyEvent press(QEvent::KeyPress, key, modifiers);
      QApplication::sendEvent(to, &press);
      return;
    }
    // Not taken over: a short cut of the window runs in place of the press, else the press comes.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    if (!QApplication::sendEvent(to, &press)) QApplication::processEvents();
  }
};

TEST_F(MainWindowKeysMainTest, KeysConcernTheBoardViewThatLastHadTheFocus) {
  qsb::Quorvex& first = window->Quorvex1().View();
  qsb::Quorvex& second = window->Quorvex2().View();
  // The second view took the focus last.
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(&window->Quorvex2(), &in);
  first.SetEnabled(false);
  second.SetEnabled(false);
  Press(Qt::Key_X, Qt::NoModifier);
  EXPECT_TRUE(second.Enabled()) << "KeyDown enables the view the key concerns";
  EXPECT_FALSE(first.Enabled());
  EXPECT_EQ(Program().window.lastKeyCode, 'X');
}

TEST_F(MainWindowKeysMainTest, MenuShortCutsReachKeyDownFirst) {
  Program().window.lastKeyCode = 0;
  Press(Qt::Key_F, Qt::ControlModifier);  // View Port > Fit In Window
  EXPECT_EQ(Program().window.lastKeyCode, 'F');
  EXPECT_EQ(Program().window.heldShift, 2);
  // F1 goes to KeyDown too, then opens the help contents.
  Press(Qt::Key_F1, Qt::NoModifier);
  EXPECT_EQ(Program().window.lastKeyCode, 112);
  EXPECT_EQ(messages->Last().text,
            "Unable to display Help Contents. There is no Help associated with this project.");
}

}  // namespace
}  // namespace qx::test
