// The tool windows of the job open inside the screen, at their first opening and again after the
// user left them running off it, and keep the main window as their owner; a prompt of a tool
// window that stays above the main window opens in front of it.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>

#include "app/base/qt/qt_messages.h"
#include "app/base/session.h"
#include "app/fixture/plates.h"
#include "app/fixture/qt/plates_window.h"
#include "app/shell/qt/main_command_bars.h"
#include "platform/services.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

using WindowFitMainTest = ShownMainWindowTest;

// The frame lies inside the room along one axis, or starts at its edge where the window's least
// size is larger than the room.
bool Inside(int start, int size, int least, int lo, int room) {
  return size > room ? size == least && start == lo : start >= lo && start + size <= lo + room;
}

QWidget* ShownForm(const std::string& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName().toStdString() == name) return w;
  return nullptr;
}

TEST_F(WindowFitMainTest, TheJobsWindowsOpenInsideTheScreenEachTime) {
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  for (const char* form : {"frm3070Reports", "frmProbeResize", "frmSelectTester", "frmTRI", "frmTeradyne"}) {
    SCOPED_TRACE(form);
    for (int opening = 1; opening <= 2; ++opening) {
      SCOPED_TRACE(opening);
      window->CommandHost().OpenForm(FormRequest{form, FormPlacement::ShowForm});
      QApplication::processEvents();
      QWidget* shown = ShownForm(form);
      ASSERT_NE(shown, nullptr);
      const QRect frame = shown->frameGeometry();
      const QSize margins = frame.size() - shown->size();
      EXPECT_TRUE(Inside(frame.x(), frame.width(), shown->minimumWidth() + margins.width(), room.x(), room.width()))
          << frame.x() << " + " << frame.width() << " of " << room.width();
      EXPECT_TRUE(Inside(frame.y(), frame.height(), shown->minimumHeight() + margins.height(), room.y(), room.height()))
          << frame.y() << " + " << frame.height() << " of " << room.height();
      EXPECT_EQ(shown->parentWidget(), window.get()) << "owned by the main window";
      // Left by the user running past the bottom and the right: the next opening brings it back.
      shown->move(room.right() - 40, room.bottom() - 30);
      QApplication::processEvents();
    }
  }
}

// The plates editor stays above the main window; its prompt, asked while the main window is the
// active one, opens over the editor.
TEST_F(WindowFitMainTest, APlatesEditorPromptOpensInFrontOfTheEditor) {
  gsCreateDefaultPlates(CurrentSession().CurrentProduct().get());
  window->MainBars().EntryAction("mnuPlatesTools(0)")->trigger();
  QApplication::processEvents();
  auto* plates = window->findChild<PlatesWindow*>("frmPlates");
  ASSERT_NE(plates, nullptr);
  ASSERT_TRUE(plates->isVisible());
  ASSERT_EQ(plates->windowType(), Qt::Tool);
  window->activateWindow();
  QApplication::setActiveWindow(window.get());
  ASSERT_EQ(QApplication::activeWindow(), window.get());
  const auto kept = platform::Services().messages;
  platform::Services().messages = std::make_shared<QtMessages>();
  QWidget* owner = nullptr;
  bool asked = false;
  QTimer::singleShot(0, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      asked = true;
      owner = box->parentWidget();
      box->close();
    }
  });
  plates->Action("mnuAddPlate1")->trigger();  // "Add Plate" > "Intermediate" asks for the name
  platform::Services().messages = kept;
  ASSERT_TRUE(asked);
  EXPECT_EQ(owner, plates);
}

}  // namespace
}  // namespace qx::test
