// Tool windows as the Tools menu and the settings list open them in the shown main window: a
// window they show is placed 1200 twips right of and below the main window's corner, also when it
// is asked for again while open; the device editor is placed there too, and it and the 3070 and
// flying-probe writers empty the record of the last tiled window when it names them; the part
// test editor opens on the board's current part every time; the package editor and the BOM import
// are handed the current board, none without one.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/library/qt/package_window.h"
#include "app/reports/qt/bom_wizard_window.h"
#include "app/shell/qt/explorer_lists.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/tool_windows.h"
#include "app/testers/part_tests_form.h"
#include "app/testers/qt/part_tests_window.h"
#include "app/views/main_views.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/list_view.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

class ToolWindowOpeningsMainTest : public ShownMainWindowTest {
 protected:
  void SetUp() override {
    ShownMainWindowTest::SetUp();
    // Inside the offscreen screen with room beside it, so that keeping windows on the screen
    // moves nothing.
    window->move(0, 0);
    window->resize(700, 500);
    QApplication::processEvents();
  }
  void Trigger(const std::string& entry) {
    QAction* action = window->MainBars().EntryAction(entry);
    ASSERT_NE(action, nullptr) << entry;
    ASSERT_TRUE(action->isEnabled()) << entry;
    action->trigger();
    QApplication::processEvents();
  }
  // The visible windows of the name, and the last of them.
  int VisibleCount(const char* name, QWidget** last = nullptr) const {
    int count = 0;
    for (QWidget* w : window->findChildren<QWidget*>(name))
      if (w->isWindow() && w->isVisible()) {
        ++count;
        if (last) *last = w;
      }
    return count;
  }
  // Where ShowForm puts a window: 1200 twips (80 pixels) right of and below the main window's
  // outer corner (its frame).
  QPoint ShowFormCorner() const { return window->frameGeometry().topLeft() + QPoint(80, 80); }
  // At that corner on each axis, or against the screen's edge where the window is too large to
  // stand there whole (windows are kept on the screen).
  void ExpectAtTheCorner(const QWidget& shown) const {
    const QRect screen = window->screen()->availableGeometry();
    const QRect frame = shown.frameGeometry();
    EXPECT_TRUE(shown.x() == ShowFormCorner().x() || frame.right() >= screen.right()) << shown.x();
    EXPECT_TRUE(shown.y() == ShowFormCorner().y() || frame.bottom() >= screen.bottom()) << shown.y();
  }
};

TEST_F(ToolWindowOpeningsMainTest, MenuWindowsArePlacedAtTheMainWindowsCornerEveryTime) {
  struct Row {
    const char* entry;
    const char* name;
  };
  const Row rows[] = {{"mnuTesterTools(1)", "frmFamilies"},
                      {"mnuPlatesTools(2)", "frmCutoutDefaults"},
                      {"mnuPlatesTools(5)", "frmProbeDrillClearance"},
                      {"mnuPlatesTools(3)", "frmGuidePins"},
                      {"mnuPrint(1)", "frmTestability"},
                      {"mnuPrint(4)", "frmPlateReports"},
                      {"mnuTesters(2)", "frmSelectTester"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Trigger(row.entry);
    QWidget* shown = nullptr;
    ASSERT_EQ(VisibleCount(row.name, &shown), 1);
    ExpectAtTheCorner(*shown);
    const QPoint placed = shown->pos();
    // Moved away and minimised, then asked for again: restored and placed again, still one.
    shown->move(placed + QPoint(-40, -30));
    shown->showMinimized();
    Trigger(row.entry);
    ASSERT_EQ(VisibleCount(row.name, &shown), 1);
    EXPECT_EQ(shown->pos(), placed);
    EXPECT_FALSE(shown->windowState() & Qt::WindowMinimized);
    shown->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The settings list's "Tester" and "TestPlan" rows show the project tracking window through
// ShowForm, also when it is open already.
TEST_F(ToolWindowOpeningsMainTest, TheSettingsListShowsProjectTrackingAtTheCorner) {
  SettingsListPane* found = nullptr;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (auto* typed = dynamic_cast<SettingsListPane*>(w)) found = typed;
  ASSERT_NE(found, nullptr);
  SettingsListPane& pane = *found;
  pane.Refresh();
  QTreeView* view = pane.findChild<QTreeView*>();
  ASSERT_NE(view, nullptr);
  const auto clickRow = [&](const std::string& key) {
    const platform::ListView& list = pane.List();
    for (std::size_t i = 0; i < list.Count(); ++i)
      if (list.At(i).key == key) Q_EMIT view->clicked(view->model()->index(static_cast<int>(i), 0));
    QApplication::processEvents();
  };
  for (const char* key : {"Tester", "TestPlan"}) {
    SCOPED_TRACE(key);
    ASSERT_NE(pane.List().Find(key), nullptr);
    clickRow(key);
    QWidget* tracking = nullptr;
    ASSERT_EQ(VisibleCount("frmCompletion", &tracking), 1);
    EXPECT_EQ(tracking->pos(), ShowFormCorner());
    tracking->move(ShowFormCorner() + QPoint(25, 25));
  }
}

// Tools > Board > "Device Editor" shows the editor at ShowForm's corner; it leaves the record of
// the last tiled window alone, and empties it at its unload when the record names it.
TEST_F(ToolWindowOpeningsMainTest, TheDeviceEditorIsShownAtTheCornerAndForgetsTheRecordWhenItUnloads) {
  Program().window.gTiledFormName = "frmPanels";
  Trigger("mnuBoardTools(5)");
  QWidget* editor = nullptr;
  ASSERT_EQ(VisibleCount("frmDevice", &editor), 1);
  ExpectAtTheCorner(*editor);
  EXPECT_EQ(Program().window.gTiledFormName, "frmPanels");
  // A record that names another window stays when the editor unloads.
  ASSERT_TRUE(editor->close());
  EXPECT_EQ(Program().window.gTiledFormName, "frmPanels");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // A record that names the editor is emptied.
  Trigger("mnuBoardTools(5)");
  ASSERT_EQ(VisibleCount("frmDevice", &editor), 1);
  Program().window.gTiledFormName = "frmDevice";
  ASSERT_TRUE(editor->close());
  EXPECT_EQ(Program().window.gTiledFormName, "");
}

// The 3070 board-file writer and the flying-probe writer, as Testers > "Print" opens them by the
// tester's key: shown without touching the record, which their unload empties when it names them.
TEST_F(ToolWindowOpeningsMainTest, TheProgramWritersForgetTheRecordWhenTheyUnload) {
  const struct {
    const char* key;
    const char* name;
  } rows[] = {{"KZ3070|", "frm3070Reports"}, {"TKYA|", "frmFlyingProbes"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    Program().window.gTiledFormName = "frmPanels";
    ASSERT_TRUE(ShowSelectedTestProgrammer(window->CommandHost(), row.key));
    QApplication::processEvents();
    QWidget* writer = nullptr;
    ASSERT_EQ(VisibleCount(row.name, &writer), 1);
    EXPECT_EQ(Program().window.gTiledFormName, "frmPanels");
    Program().window.gTiledFormName = row.name;
    ASSERT_TRUE(writer->close());
    EXPECT_EQ(Program().window.gTiledFormName, "");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(ToolWindowOpeningsMainTest, BoardToolsTakeTheCurrentBoard) {
  auto product = CurrentSession().System().Products().Add("Rev A", "RVK|A");
  auto board = product->CircuitBoards().Add("B1");
  board->psSetExtents(0, 0, 4, 3);
  auto u1 = board->Parts()->Add("U1", qsb::qviSides::qvTop, 1.0f, 1.0f, 0.5f, 0.5f);
  auto u2 = board->Parts()->Add("U2", qsb::qviSides::qvTop, 2.5f, 1.0f, 0.5f, 0.5f);
  CurrentSession().SetCurrentProduct(product);

  // No current board: the package editor and the BOM import are handed none.
  CurrentSession().SetCurrentBoard(nullptr);
  Trigger("mnuBoardTools(10)");
  auto* packages = ShownWindow<PackageWindow>();
  ASSERT_NE(packages, nullptr);
  EXPECT_EQ(packages->State().CB(), nullptr);
  packages->close();
  Trigger("mnuBoardTools(0)");
  auto* bom = ShownWindow<BomWizardWindow>();
  ASSERT_NE(bom, nullptr);
  EXPECT_EQ(bom->Wizard().CircuitBoard(0), nullptr);
  bom->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // With a current board, the part test editor opens on its current part, every time.
  window->Views().SetCurrentCB(product, board, false);
  board->Parts()->SetCurrent(u1);
  QApplication::processEvents();
  ASSERT_EQ(CurrentSession().CurrentBoard(), board);
  ASSERT_EQ(board->Parts()->Current(), u1);
  Trigger("mnuTesterTools(0)");
  auto* tests = ShownWindow<PartTestsWindow>();
  ASSERT_NE(tests, nullptr);
  EXPECT_EQ(tests->Form().Part(), u1.get());
  tests->SetPart(u2.get(), 0);
  Trigger("mnuTesterTools(0)");
  ASSERT_EQ(ShownWindow<PartTestsWindow>(), tests);
  EXPECT_EQ(tests->Form().Part(), u1.get());
}

}  // namespace
}  // namespace qx::test
