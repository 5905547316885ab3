// Qt's key events reach the main window's key handling once, in its key codes and Shift bits.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "app/shell/main_keys.h"
#include "app/base/program_state.h"
#include "app/shell/qt/main_keys_qt.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using MainKeysQtTest = ShellTest;

TEST_F(MainKeysQtTest, KeyCodesAndShiftBits) {
  // Two Qt keys can share one code: Return and Enter both give 13, and Period and its shifted
  // Greater both give 190. Eacute stands for a key without a code, which gives 0.
  const std::pair<int, int32_t> codes[] = {
      {Qt::Key_Escape, 27}, {Qt::Key_F1, 112},      {Qt::Key_F12, 123},     {Qt::Key_Home, 36},
      {Qt::Key_Up, 38},     {Qt::Key_PageDown, 34}, {Qt::Key_Insert, 45},   {Qt::Key_B, 'B'},
      {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},    {Qt::Key_Backspace, 8}, {Qt::Key_Control, 17},
      {Qt::Key_Period, 190}, {Qt::Key_Greater, 190},  {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187},
      {Qt::Key_Backslash, 220}, {Qt::Key_BracketRight, 221}, {Qt::Key_QuoteLeft, 192}, {Qt::Key_Eacute, 0}};
  for (const auto& [qt, code] : codes) EXPECT_EQ(gfQtKeyCode(qt), code) << qt;
  EXPECT_EQ(gfQtShift(Qt::NoModifier), 0);
  EXPECT_EQ(gfQtShift(Qt::ShiftModifier), 1);
  // The bits add up: with Shift at 1, Control and Alt together make 2 + 4 = 6.
  EXPECT_EQ(gfQtShift(Qt::ControlModifier | Qt::AltModifier), 6);
}

TEST_F(MainKeysQtTest, FilterShowsKeysToTheWindowFirstButNotTheNotesBox) {
  QWidget window;
  auto* child = new QWidget(&window);
  auto* notes = new QWidget(&window);
  MainKeyFilter filter(&window, [] { return nullptr; });
  filter.SetNotesBox(notes);
  child->installEventFilter(&filter);
  notes->installEventFilter(&filter);
  const auto press = [](QWidget* w, int key, Qt::KeyboardModifiers m) {
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
    QKeyEvent e(QEvent::KeyPress, key, m);
    return QApplication::sendEvent(w, &e) && e.isAccepted();
  };
  window.show();
  child->setFocusPolicy(Qt::StrongFocus);
  child->setFocus();
  press(child, Qt::Key_A, Qt::ShiftModifier);
  EXPECT_EQ(Program().window.heldShift, 1);
  EXPECT_EQ(Program().window.lastKeyCode, 'A');
  // The key let go is A, not Shift; the event's empty modifiers are what tell that Shift is up.
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
  QApplication::sendEvent(child, &release);
  EXPECT_EQ(Program().window.heldShift, 0);
  // Home is consumed by the window.
  QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
  // Calling the filter directly shows its own answer: true stops the event before the child sees
  // it.
  EXPECT_TRUE(filter.eventFilter(child, &home));
  // Keys typed into the notes box never arrive.
  Program().window.lastKeyCode = 99;
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier);
  // False lets the event go on to the notes box, so typing there still works.
  EXPECT_FALSE(filter.eventFilter(notes, &typed));
  // A recorded X would have replaced the 99 with 88.
  EXPECT_EQ(Program().window.lastKeyCode, 99);
  // F1 reaches KeyDown, then opens the help contents (here: there is none) and goes no further.
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  EXPECT_TRUE(filter.eventFilter(child, &f1));
  EXPECT_EQ(Program().window.lastKeyCode, 112);
  EXPECT_EQ(messages->Last().text,
            "Unable to display Help Contents. There is no Help associated with this project.");
}

}  // namespace
}  // namespace qx::test
