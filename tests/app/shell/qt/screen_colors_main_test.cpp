// The Screen Colors window opened from View > Options > "Color/Display Options", offscreen: it fits
// the screen on every tab, its buttons stay inside the window, and the pages scroll instead.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>

#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/shell/qt/options_window.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using ScreenColorsMainTest = ShellTest;

TEST_F(ScreenColorsMainTest, FitsTheScreenOnEveryTabWithItsButtonsShown) {
  MainForm window;
  window.show();
  QAction* entry = window.MainBars().EntryAction("mnuOptions(0)");
  ASSERT_TRUE(entry);
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  QApplication::processEvents();
  OptionsWindow* colors = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* o = dynamic_cast<OptionsWindow*>(w); o && o->isVisible()) colors = o;
  ASSERT_TRUE(colors);
  EXPECT_EQ(colors->windowTitle(), "Screen Colors");
  ASSERT_TRUE(colors->findChild<QScrollArea*>("scrPages"));
  auto* tabs = colors->findChild<QTabBar*>("TabStrip1");
  ASSERT_TRUE(tabs);
  const QRect screen = colors->screen()->availableGeometry();
  for (int i = 0; i < tabs->count(); ++i) {
    SCOPED_TRACE(tabs->tabText(i).toStdString());
    tabs->setCurrentIndex(i);
    QApplication::processEvents();
    EXPECT_LE(colors->frameGeometry().height(), screen.height());
    for (const char* name : {"cmdOK", "cmdCancel", "cmdApply"}) {
      auto* button = colors->findChild<QPushButton*>(name);
      ASSERT_TRUE(button);
      const QRect inWindow(button->mapTo(colors, QPoint(0, 0)), button->size());
      EXPECT_TRUE(colors->rect().contains(inWindow)) << name;
    }
  }
  colors->close();
}

}  // namespace
}  // namespace qx::test
