// The views the main window's toolbars act on, in the shown window offscreen: the main toolbar
// acts on the board view that last had the focus, or that a view port toolbar's menu chose; the
// marker menu of a view port toolbar runs on that toolbar's view; the view port toolbar's DrawMode
// button steps the program's one board drawing mode, whoever set it last.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMenu>

#include <functional>
#include <string>

#include "app/base/toolbar_indexes.h"
#include "app/shell/main_commands.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/views/main_views.h"
#include "app/views/markers_form.h"
#include "app/views/qt/form_queries_qt.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

class MainToolbarTargetsTest : public ShownMainWindowTest {
 protected:
  void SetUp() override {
    ShownMainWindowTest::SetUp();
    window->Views().SetSplitView(true);
    window->Views().SetViewsLocked(false);  // the second view zooms on its own
    QApplication::processEvents();
  }
  // The board view gets the focus as a click into it gives it.
  void Focus(QuorvexWidget& view) {
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(&view, &in);
    QApplication::processEvents();
    focused = &view;
  }
  // A choice in a toolbar button's menu; the closing pop-up hands the focus back to the view
  // that had it, as Qt does.
  void Choose(int16_t toolbar, const char* button, const char* item) {
    ChooseItem(toolbar, button, item);
    if (!focused) return;
    QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(focused, &back);
    QApplication::processEvents();
  }
  void ChooseItem(int16_t toolbar, const char* button, const char* item) {
    QAction* face = window->MainBars().ButtonAction(toolbar, button);
    ASSERT_NE(face, nullptr) << button;
    ASSERT_NE(face->menu(), nullptr) << button;
    QAction* chosen = nullptr;
    for (QAction* a : face->menu()->actions())
      if (a->objectName() == item) chosen = a;
    ASSERT_NE(chosen, nullptr) << item;
    ASSERT_TRUE(chosen->isEnabled()) << item;
    chosen->trigger();
    QApplication::processEvents();
  }
  // The main toolbar's ZoomIn: the button is hidden on that toolbar, so the handler is reached
  // as the button's click reaches it.
  void MainZoomIn() {
    MainCommands& commands = window->MainMenuCommands();
    commands.ToolbarAt(kMainToolbar).Find("ZoomIn")->visible = true;
    commands.tbToolBar_ButtonClick(kMainToolbar, "ZoomIn", 0);
    QApplication::processEvents();
  }
  void ResetZooms() {
    first().SetViewPortZoom(1);
    second().SetViewPortZoom(1);
  }
  QuorvexWidget* focused = nullptr;
  qsb::Quorvex& first() { return window->Quorvex1().View(); }
  qsb::Quorvex& second() { return window->Quorvex2().View(); }
};

TEST_F(MainToolbarTargetsTest, TheMainToolbarActsOnTheViewThatLastHadTheFocusOrThatAMenuChose) {
  ASSERT_TRUE(window->CommandHost().ViewVisible(2));
  struct Step {
    const char* what;
    std::function<void()> act;
    bool onSecond;  // where the main toolbar's zoom goes after it
  };
  const Step steps[] = {
      {"the second view focused", [&] { Focus(window->Quorvex2()); }, true},
      {"the first view focused", [&] { Focus(window->Quorvex1()); }, false},
      {"toolbar 4's menu", [&] { Choose(kViewPortToolbar2, "DrawMode", "DrawAll"); }, true},
      // A click on a view port toolbar's button face leaves the active view as it was.
      {"toolbar 3's button face",
       [&] { window->MainBars().ButtonAction(kViewPortToolbar1, "Redraw")->trigger(); }, true},
      {"toolbar 3's menu", [&] { Choose(kViewPortToolbar1, "DrawMode", "DrawAll"); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    ResetZooms();
    MainZoomIn();
    EXPECT_FLOAT_EQ(second().ViewPortZoom(), step.onSecond ? 1.25f : 1.0f);
    EXPECT_FLOAT_EQ(first().ViewPortZoom(), step.onSecond ? 1.0f : 1.25f);
  }
}

TEST_F(MainToolbarTargetsTest, SetMarkOnAViewPortToolbarRunsTheMarkerMenuForItsOwnView) {
  InstallFormQueries();  // the board views ask whether the markers window shows
  struct Case {
    QuorvexWidget* focused;
    int16_t toolbar;
    const char* item;
    qsb::Quorvex* expected;
  };
  const Case cases[] = {
      {&window->Quorvex1(), kViewPortToolbar2, "SetMark1", &second()},
      {&window->Quorvex2(), kViewPortToolbar1, "SetMark2", &first()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Focus(*c.focused);
    Choose(c.toolbar, "Markers", c.item);
    EXPECT_EQ(gfrmMarkers().View(), c.expected);
  }
}

TEST_F(MainToolbarTargetsTest, DrawModeStepsTheModeTheViewPortMenuSet) {
  // View > ViewPort: 12 "Draw All" .. 15 "Draw Parts Outlines".
  struct Case {
    int menuIndex;
    int32_t after;  // the mode after one DrawMode click
  };
  for (const Case& c : {Case{14, 3}, Case{15, 0}, Case{12, 1}}) {
    SCOPED_TRACE(c.menuIndex);
    QAction* entry = window->MainBars().EntryAction("mnuViewPort(" + std::to_string(c.menuIndex) + ")");
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    QApplication::processEvents();
    ASSERT_EQ(window->Views().CircuitBoardView(), c.menuIndex - 12);
    window->MainBars().ButtonAction(kViewPortToolbar2, "DrawMode")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(window->Views().CircuitBoardView(), c.after);
  }
}

}  // namespace
}  // namespace qx::test
