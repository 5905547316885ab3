// The main window's notes box: a paste through its context menu marks the project changed, as a
// key press does, so the close asks before the note is lost; typing while the current note is no
// longer among the project's notes makes a new note rather than writing into the lost one.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/shell/qt/explorer_lists.h"
#include "boardlib/model/system.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

class NotesBoxMainTest : public ShownMainWindowTest {
 protected:
  // The one widget of the type (told apart by their C++ type: they carry no meta-object).
  template <typename W>
  W* One() const {
    W* found = nullptr;
    for (QWidget* w : window->findChildren<QWidget*>())
      if (auto* typed = dynamic_cast<W*>(w)) {
        if (found) return nullptr;
        found = typed;
      }
    return found;
  }
  NotesBox* Box() const { return One<NotesBox>(); }
  NoteCountBar* Bar() const { return One<NoteCountBar>(); }
};

TEST_F(NotesBoxMainTest, APasteThroughTheContextMenuMarksTheProjectChanged) {
  NotesBox* box = Box();
  ASSERT_NE(box, nullptr);
  CurrentSession().SetProjectChanged(false);
  QApplication::clipboard()->setText(QStringLiteral("Rods at the corners"));
  std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
  QAction* paste = nullptr;
  for (QAction* action : menu->actions())
    if (action->text().remove('&').startsWith(QStringLiteral("Paste"))) paste = action;
  ASSERT_NE(paste, nullptr);
  ASSERT_TRUE(paste->isEnabled());
  paste->trigger();
  ASSERT_TRUE(Program().window.currentNote);
  EXPECT_EQ(Program().window.currentNote->Text(), "Rods at the corners");
  EXPECT_TRUE(CurrentSession().ProjectChanged());
}

TEST_F(NotesBoxMainTest, TypingOverANoteNoLongerInTheProjectMakesANewNote) {
  NotesBox* box = Box();
  NoteCountBar* bar = Bar();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(bar, nullptr);
  auto lost = std::make_shared<qsb::Note>();
  lost->SetText("kept");
  Program().window.currentNote = lost;
  ASSERT_EQ(CurrentSession().System().Notes().Count(), 0);
  box->setFocus();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
  QApplication::sendEvent(box, &press);
  ASSERT_EQ(CurrentSession().System().Notes().Count(), 1);
  EXPECT_EQ(Program().window.currentNote, CurrentSession().System().Notes().Item(1));
  EXPECT_EQ(Program().window.currentNote->Text(), "A");
  EXPECT_EQ(lost->Text(), "kept");
  EXPECT_EQ(bar->Count().text().toStdString(), "1 of 1");
}

}  // namespace
}  // namespace qx::test
