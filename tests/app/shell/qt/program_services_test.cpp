// What the program installs when it starts, checked against the do-nothing defaults the
// libraries fall back on: the subsystems of the program's own list, the desktop layer's list
// chooser and downloader, and the typing into the translation engine's step grids.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/qt/qt_messages.h"
#include "app/base/subsystem_registry.h"
#include "app/views/qt/ventrix_window.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/services.h"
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
