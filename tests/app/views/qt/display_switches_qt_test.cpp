// Display switches of the main window: the eight tester grid buttons follow the selected tester
// at each layout pass, the bottom flip menu sets the views and its ticks, the main view's pop-up
// fields are set at the load.
#include <QAction>
#include <QApplication>
#include <QMenu>

#include "app/base/program_settings.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/tester_list.h"
#include "app/views/form_windows.h"
#include "app/views/main_views.h"
#include "app/views/popup_menus.h"
#include "app/views/view_helper_state.h"
#include "app/views/qt/form_queries_qt.h"
#include "app/views/qt/mag_glass_window.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/thumbnail.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using DisplaySwitchesQtTest = ShellTest;

TEST_F(DisplaySwitchesQtTest, TesterGridButtonsShownOnlyForTheTestersOfThatGrid) {
  MainForm w;
  w.resize(1400, 900);
  w.show();
  QApplication::processEvents();
  const int16_t selected = TesterTrack().gCurrentTester;
  struct Case {
    int16_t tester;
    bool shown;
  };
  const Case cases[] = {{3, true}, {1, false}, {0, true}, {2, false}, {7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tester);
    TesterTrack().gCurrentTester = c.tester;
    w.psFormResize(w.SplitterLeft(0), w.SplitterLeft(1));
    for (const char* key : {"Grid", "Modules", "Cards", "BRCs", "PPins", "DPins", "BPins", "AlignPins"}) {
      SCOPED_TRACE(key);
      EXPECT_EQ(w.MainMenuCommands().ToolbarAt(kMainToolbar).Find(key)->visible, c.shown);
      QAction* action = w.MainBars().ButtonAction(kMainToolbar, key);
      ASSERT_NE(action, nullptr);
      EXPECT_EQ(action->isVisible(), c.shown);
    }
    EXPECT_TRUE(w.MainBars().ButtonAction(kMainToolbar, "ShowGrid")->isVisible());
  }
  TesterTrack().gCurrentTester = selected;
}

// View > "Bottom ... Flip": the four controls take the flip, the ticks follow, the choice is kept.
TEST_F(DisplaySwitchesQtTest, BottomFlipMenuSetsTheViewsAndItsTicks) {
  SaveTarnwickSetting("BVFlip", "2");
  MainForm w;
  w.show();
  // The load took the saved flip.
  EXPECT_EQ(w.Quorvex1().View().BottomViewFlip(), qsb::qviBottomViewFlip::qvBVFVertical);
  EXPECT_TRUE(w.MainBars().EntryAction("mnuBottomViewFlip(2)")->isChecked());
  for (int index : {0, 1, 2}) {
    SCOPED_TRACE(index);
    QAction* item = w.MainBars().EntryAction("mnuBottomViewFlip(" + std::to_string(index) + ")");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    QApplication::processEvents();
    const auto flip = static_cast<qsb::qviBottomViewFlip>(index);
    EXPECT_EQ(w.Quorvex1().View().BottomViewFlip(), flip);
    EXPECT_EQ(w.Views().ThumbNail1().BottomViewFlip(), flip);
    EXPECT_EQ(w.Views().ThumbNail2().BottomViewFlip(), flip);
    for (int other : {0, 1, 2})
      EXPECT_EQ(w.MainBars().EntryAction("mnuBottomViewFlip(" + std::to_string(other) + ")")->isChecked(),
                other == index);
    EXPECT_EQ(GetTarnwickSetting("BVFlip", ""), std::to_string(index));
  }
}

// A shown magnifier takes the flip chosen in View > "Bottom ... Flip" at once, before any drag.
TEST_F(DisplaySwitchesQtTest, BottomFlipReachesTheShownMagnifier) {
  MainForm w;
  w.show();
  InstallFormQueries();  // the views ask whether the magnifier shows
  auto* magnifier = static_cast<MagGlassWindow*>(w.findChild<QWidget*>("frmMagGlass"));
  ASSERT_NE(magnifier, nullptr);
  magnifier->show();
  QApplication::processEvents();
  ASSERT_TRUE(w.Views().Followers().Visible("frmMagGlass"));
  for (int index : {0, 2, 1}) {
    SCOPED_TRACE(index);
    QAction* item = w.MainBars().EntryAction("mnuBottomViewFlip(" + std::to_string(index) + ")");
    ASSERT_NE(item, nullptr);
    item->trigger();
    QApplication::processEvents();
    EXPECT_EQ(magnifier->ViewWidget().View().BottomViewFlip(), static_cast<qsb::qviBottomViewFlip>(index));
  }
  magnifier->close();
  gsSetFormQueries({});
}

// The window's explorer view set at the load gives the main view its pop-up fields.
TEST_F(DisplaySwitchesQtTest, MainViewsPopUpFieldsAfterTheLoad) {
  MainForm w;
  EXPECT_EQ(w.Quorvex1().View().MousePopUpFields(),
            "part, net, type, value, device, package, padtype, drill, access, probe");
}

// The toolbar's "Show Probes" switch and the probe view menu's "Show Probes" row are one switch:
// after the toolbar hides the probes, the menu's row is unmarked and one choice of it shows them.
TEST_F(DisplaySwitchesQtTest, ToolbarShowProbesAndTheProbeViewMenuAgree) {
  MainForm w;
  w.show();
  QApplication::processEvents();
  QAction* button = w.MainBars().ButtonAction(kMainToolbar, "ShowProbes");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->menu(), nullptr);
  QAction* options = nullptr;
  for (QAction* a : button->menu()->actions())
    if (a->text() == "Probe View Options") options = a;
  ASSERT_NE(options, nullptr);
  const ToolbarButton* model = w.MainMenuCommands().ToolbarAt(kMainToolbar).Find("ShowProbes");
  ASSERT_NE(model, nullptr);
  if (model->value == 0) button->trigger();  // start with the probes shown
  ASSERT_EQ(model->value, 1);
  button->trigger();  // the toolbar hides them
  QApplication::processEvents();
  ASSERT_EQ(model->value, 0);
  messages->QueueCancel();
  options->trigger();
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().title, "ProbesViewMenu");
  EXPECT_FALSE(MenuForm().Row("mnuProbeView", 0)->checked) << "the menu still says the probes are shown";
  messages->QueuePopup({"Show Probes"});
  options->trigger();
  QApplication::processEvents();
  EXPECT_EQ(model->value, 1) << "one choice of the menu's row shows the probes again";
  EXPECT_TRUE(ViewHelpers().gShowProbes);
  EXPECT_TRUE(MenuForm().Row("mnuProbeView", 0)->checked);
}

}  // namespace
}  // namespace qx::test
