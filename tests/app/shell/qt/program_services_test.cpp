// What the program installs when it starts, checked against the do-nothing defaults the
// libraries fall back on: the subsystems of the program's own list, the desktop layer's list
// chooser and downloader, the system clipboard and screen, and the typing into the translation
// engine's step grids.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTableView>
#include <QAbstractItemModel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/qt/qt_messages.h"
#include "app/base/subsystem_registry.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/views/qt/quorvex_widget.h"
#include "app/views/qt/ventrix_window.h"
#include "app/base/grid_helpers.h"
#include "app/base/unbound_data_grid.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/web.h"
#include "tests/app/shell/shell_fixture.h"
#include "translator/editor/window_life.h"
#include "translator/jobs/engine_state.h"
#include "translator/ventrix.h"

namespace qx::test {
namespace {

// The desktop services as main() installs them and the program's subsystems; the clock driver they start goes afterwards,
// so later tests keep their hand-driven clock.
class ProgramServicesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    for (QTimer* t : QCoreApplication::instance()->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
      timersBefore_.insert(t);
    InstallDesktopServices();
    // The program's subsystems, made from its own list as at start.
    ASSERT_FALSE(ProgramSubsystems().Subsystems().empty());
  }
  void TearDown() override {
    for (QTimer* t : QCoreApplication::instance()->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
      if (!timersBefore_.count(t)) delete t;
    platform::ResetServices();
    platform::SetDesktop(nullptr);
    platform::ResetWebServices();
    platform::ResetPrintDialog();
    ShellTest::TearDown();
  }
  std::set<QTimer*> timersBefore_;
};

// The list chooser shows a list and answers the item picked, not the base's "cancelled".
TEST_F(ProgramServicesTest, TheListChooserShowsItsList) {
  bool shown = false;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    auto* list = modal->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    list->setCurrentRow(1);
    for (QPushButton* b : modal->findChildren<QPushButton*>())
      if (b->text() == "OK") {
        shown = true;
        b->click();
      }
    if (!shown) modal->close();
  });
  const platform::ListAnswer answer =
      platform::Messages().ChooseFromList("Select Circuit Board To Load", {"pcb", "panel", "Load All"}, {});
  EXPECT_TRUE(shown);
  EXPECT_FALSE(answer.cancelled);
  EXPECT_EQ(answer.item, "panel");
}

// The desktop downloader has a transport: the headless NoTransportDownloader fails every check
// for a newer version.
TEST_F(ProgramServicesTest, TheDesktopDownloaderIsNotTheHeadlessNoTransportDownloader) {
  ASSERT_NE(platform::Downloader(), nullptr);
  EXPECT_EQ(dynamic_cast<platform::NoTransportDownloader*>(platform::Downloader().get()), nullptr);
}

// Ctrl+C in the program's data grid puts its selected rows on the system clipboard, a tab
// between the cells.
TEST_F(ProgramServicesTest, CopyInADataGridReachesTheSystemClipboard) {
  platform::QtDataGrid grid({"Net", "Length"});
  clsDataGrid table;
  table.SetColCount(2);
  for (int r = 0; r < 10; ++r) table.AddRow("N" + std::to_string(r) + "|" + std::to_string(r) + ".5");
  table.SetGrid(&grid);
  table.Refresh();
  grid.View()->resize(300, 200);
  grid.View()->show();
  gsSetGridSelBookmarks(grid, {"3", "4"});
  QApplication::processEvents();
  QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
  QCoreApplication::sendEvent(grid.View(), &copy);
  QAbstractItemModel& rows = *grid.View()->model();
  auto cell = [&rows](int r, int c) { return rows.index(r, c).data().toString().toStdString(); };
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            cell(3, 0) + "\t" + cell(3, 1) + "\n" + cell(4, 0) + "\t" + cell(4, 1));
  EXPECT_EQ(cell(3, 0), "N3");
}

// The desktop is the system's: View Port > "Copy" puts the view's picture on the system
// clipboard, and the screen is the real one (the headless desktop's is 1024 pixels wide).
TEST_F(ProgramServicesTest, ViewPortCopyReachesTheSystemClipboard) {
  messages = platform::UseScriptedMessages();  // no modal box can stop the window's test
  MainForm window;
  window.resize(800, 600);
  window.show();
  QApplication::processEvents();
  QClipboard* clipboard = QGuiApplication::clipboard();
  ASSERT_NE(clipboard, nullptr);
  clipboard->clear();
  ASSERT_TRUE(clipboard->image().isNull());
  QAction* copy = window.MainBars().EntryAction("mnuCopy(0)");
  ASSERT_NE(copy, nullptr);
  copy->trigger();
  const QImage copied = clipboard->image();
  ASSERT_FALSE(copied.isNull());
  const QImage& picture = window.Quorvex1().Picture().Image();
  EXPECT_EQ(copied.size(), picture.size());
  EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(platform::CurrentDesktop().ClipboardPixels(), nullptr) << "the picture went to memory only";
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_DOUBLE_EQ(platform::CurrentDesktop().ScreenWidthTwips(), screen->geometry().width() * 15.0);
}

// The engine window the program registers at start lets the user type into the prompt grids.
TEST_F(ProgramServicesTest, TheEngineWindowsPromptGridsTakeTyping) {
  ventrix::ResetState();
  RegisterVentrixWindow();  // as the program's start does
  auto engine = std::make_unique<ventrix::Ventrix>();
  auto* window = dynamic_cast<VentrixWindow*>(ventrix::WindowHost());
  ASSERT_NE(window, nullptr);
  for (const char* grid : {"dbgLayers", "dbgDrill"}) {
    ASSERT_NE(window->Grid(grid), nullptr) << grid;
    EXPECT_TRUE(window->Grid(grid)->EditsCells()) << grid;
  }
  engine->UnloadVentrix();
  engine.reset();
  ventrix::RegisterWindowHost(nullptr);
  ventrix::ResetState();
}

}  // namespace
}  // namespace qx::test
