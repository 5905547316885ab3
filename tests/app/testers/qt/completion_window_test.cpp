// The Progress Track Options window offscreen: opened from the main window's Testers menu, a
// choice of another test plan committed by OK.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/base/program_settings.h"
#include "app/base/toolbar_indexes.h"
#include "app/shell/main_layout.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/main_window.h"
#include "app/shell/settings_list.h"
#include "app/testers/qt/completion_window.h"
#include "app/testers/tester_list.h"
#include "app/testers/tester_selection.h"
#include "platform/core/reached_defaults.h"
#include "platform/ui/list_view.h"
#include "tests/app/testers/testers_fixture.h"

namespace qx::test {
namespace {

using CompletionWindowTest = TestersTest;

TEST_F(CompletionWindowTest, SetDefaultOpensTheWindowAndOkCommitsAnotherTestPlan) {
  gsLoadProjectTrack();
  class MainWindow w;
  QAction* setDefault = w.MainBars().EntryAction("mnuTesters(3)");
  ASSERT_NE(setDefault, nullptr);
  EXPECT_TRUE(setDefault->isEnabled());
  setDefault->trigger();
  auto* window = w.findChild<CompletionWindow*>("frmCompletion");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Project Track - ");
  EXPECT_EQ(window->TesterList()->count(), 16);
  EXPECT_EQ(window->PlanList()->count(), 2);
  EXPECT_EQ(window->PowerProbes(0)->text(), "500");
  EXPECT_FALSE(window->TopicFrame(0)->isEnabled());

  // The topics unlock through the Edit menu; a box click reaches the working list.
  window->MenuAction("Edit Topics")->trigger();
  EXPECT_TRUE(window->TopicFrame(0)->isEnabled());
  window->Topics()->setCurrentIndex(2);
  EXPECT_TRUE(window->ProbesBox(0)->isVisibleTo(window));
  EXPECT_FALSE(window->CBDefBox(0)->isVisibleTo(window));

  window->PlanList()->setCurrentIndex(1);
  window->PlanList()->activated(1);
  EXPECT_FALSE(window->ProbesBox(0)->isChecked());
  window->ProbesBox(0)->click();
  EXPECT_TRUE(window->State().Criterion(frmCompletion::Criteria::Probes, 0));
  platform::ClearReachedDefaults();
  window->OkButton()->click();
  EXPECT_FALSE(window->isVisible());
  // OK's re-layout reaches the window's panes.
  for (const std::string& name : platform::ReachedDefaults())
    EXPECT_EQ(name.find("RelayoutMainWindow"), std::string::npos) << name;

  EXPECT_EQ(TesterTrack().gCurrentJob, 1);
  EXPECT_EQ(Completion("Job"), "1");
  EXPECT_EQ(Completion("Tester"), "KZ3070|");
  EXPECT_TRUE(TesterTrack().gTesters[0].Jobs[1].ProbesList[0]);
  platform::ListView list;
  gsInitSettingsList(list);
  gsShowCurrentSettings(list);
  ASSERT_NE(list.Find("TestPlan"), nullptr);
  EXPECT_EQ(list.Find("TestPlan")->subItems.at(0), "Shorts");
  EXPECT_EQ(list.Find("Tester")->subItems.at(0), "Corvane 3070");

  // The next opening starts afresh from the program's state; the toolbar's button opens it too.
  w.MainBars().EntryAction("mnuTools(0)")->trigger();
  auto* again = w.findChild<CompletionWindow*>("frmCompletion");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isVisible());
  EXPECT_EQ(again->PlanList()->currentIndex(), 1);
  // The close box asks once something changed; Cancel keeps the window open, No closes it.
  again->TesterBox(3)->click();
  messages->QueueAnswer(platform::MsgBoxResult::Cancel);
  again->close();
  EXPECT_TRUE(again->isVisible());
  EXPECT_EQ(messages->Last().title, "Project Track Settings");
  messages->QueueAnswer(platform::MsgBoxResult::No);
  again->close();
  EXPECT_FALSE(again->isVisible());
  EXPECT_EQ(TesterTrack().gTesters[0].Jobs[1].TesterList, gfBuiltInTesters()[0].Jobs[1].TesterList);
}

// OK after another tester was chosen lays the main window out at once, not at a later resize
// tick: the tester's grid buttons follow before any timer runs.
TEST_F(CompletionWindowTest, OkLaysTheMainWindowOutAtOnceForTheNewTester) {
  gsLoadProjectTrack();
  class MainWindow w;
  w.show();
  MainLayout& layout = w.Panes().Layout();
  QAction* grid = w.MainBars().ButtonAction(kMainToolbar, "Grid");
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(TesterTrack().gCurrentTester, 0);
  ASSERT_TRUE(grid->isVisible());
  for (const int tester : {1, 3}) {
    SCOPED_TRACE(tester);
    w.MainBars().EntryAction("mnuTesters(3)")->trigger();
    auto* window = w.findChild<CompletionWindow*>("frmCompletion");
    ASSERT_NE(window, nullptr);
    window->TesterList()->setCurrentIndex(tester);
    Q_EMIT window->TesterList()->activated(tester);
    const int64_t passes = layout.layoutPasses;
    window->OkButton()->click();
    EXPECT_EQ(TesterTrack().gCurrentTester, tester);
    EXPECT_EQ(layout.layoutPasses, passes + 1);
    EXPECT_EQ(grid->isVisible(), tester == 3);
  }
}

}  // namespace
}  // namespace qx::test
