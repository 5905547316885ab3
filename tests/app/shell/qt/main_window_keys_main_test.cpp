// The main window's keys on the real window offscreen: every key press, menu short cuts among
// them, reaches KeyDown with the active board view before anything else acts on it.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTabBar>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include "app/base/program_state.h"
#include "app/shell/qt/explorer_lists.h"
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

// Keys typed into the explorer's notes box stay there: the caret moves with the arrows and Home,
// and no key reaches KeyDown (the board view is not enabled by it, the last key code stays).
TEST_F(MainWindowKeysMainTest, KeysTypedIntoTheNotesBoxNeverReachKeyDown) {
  // The explorer's "Notes" tab, clicked as the user clicks it.
  auto* strip = window->findChild<QTabBar*>("tabViews(0)");
  ASSERT_NE(strip, nullptr);
  int notes = -1;
  for (int i = 0; i < strip->count(); ++i)
    if (strip->tabText(i) == "Notes") notes = i;
  ASSERT_GE(notes, 0);
  QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(notes).center());
  QApplication::processEvents();
  auto* box = dynamic_cast<NotesBox*>(window->findChild<QTextEdit*>("rtbNotes"));
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->isVisible());
  box->setFocus(Qt::MouseFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), box);
  qsb::Quorvex& view = window->Quorvex1().View();
  view.SetEnabled(false);
  Program().window.lastKeyCode = 99;
  Program().window.heldShift = 5;
  for (int key : {Qt::Key_A, Qt::Key_B, Qt::Key_C}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(key).toLower()));
    QApplication::sendEvent(box, &press);
  }
  EXPECT_EQ(box->toPlainText().toStdString(), "abc");
  ASSERT_EQ(box->textCursor().position(), 3);
  Press(Qt::Key_Left, Qt::NoModifier);
  EXPECT_EQ(box->textCursor().position(), 2) << "the arrow moves the caret, not the board view";
  Press(Qt::Key_Home, Qt::NoModifier);
  EXPECT_EQ(box->textCursor().position(), 0) << "Home goes to the line's start, no fit of the view";
  EXPECT_EQ(Program().window.lastKeyCode, 99);
  EXPECT_EQ(Program().window.heldShift, 5);
  EXPECT_FALSE(view.Enabled());
  // Letting a key go in the notes box still ends the held Shift state.
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_C, Qt::NoModifier, "c");
  QApplication::sendEvent(box, &release);
  EXPECT_EQ(Program().window.heldShift, 0);
  EXPECT_EQ(Program().window.lastKeyCode, 99);
}

// Every key reaches KeyDown: punctuation by the keyboard's key code, a key without a code of its
// own as 0, which KeyDown sees (the held Shift) but which stays with the focused control.
TEST_F(MainWindowKeysMainTest, PunctuationAndKeysWithoutACodeReachKeyDown) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    int32_t code;
    int32_t shift;
  };
  const Case cases[] = {{Qt::Key_Period, Qt::NoModifier, 190, 0},
                        {Qt::Key_Comma, Qt::ControlModifier, 188, 2},
                        {Qt::Key_Minus, Qt::NoModifier, 189, 0},
                        {Qt::Key_Slash, Qt::NoModifier, 191, 0},
                        {Qt::Key_Question, Qt::ShiftModifier, 191, 1},
                        {Qt::Key_BracketLeft, Qt::NoModifier, 219, 0},
                        {Qt::Key_Apostrophe, Qt::NoModifier, 222, 0},
                        {Qt::Key_Eacute, Qt::ShiftModifier, 0, 1}};
  qsb::Quorvex& view = window->Quorvex1().View();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Program().window.lastKeyCode = 99;
    Program().window.heldShift = 5;
    view.SetEnabled(false);
    Press(c.key, c.modifiers);
    EXPECT_EQ(Program().window.lastKeyCode, c.code);
    EXPECT_EQ(Program().window.heldShift, c.shift);
    EXPECT_TRUE(view.Enabled()) << "KeyDown enabled the view the key concerns";
  }
}

}  // namespace
}  // namespace qx::test
