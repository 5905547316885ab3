// The tester selection list offscreen: Testers > Select opens it with the sixteen testers; "OK"
// without a choice keeps it open, "Corvane I5000" opens the I5000 programmer and closes the list.
#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>

#include "app/base/captions.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/qt/select_tester_window.h"
#include "app/testers/qt/test_programmer_window.h"
#include "app/testers/tester_list.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/cv3070_board.h"

namespace qx::test {
namespace {

using SelectTesterWindowTest = ShellTest;

TEST_F(SelectTesterWindowTest, TestersSelectListsTheTestersAndOpensTheChosenProgrammer) {
  qsb::test::CV3070Board sample;
  sample.Build();
  MainForm w;
  CurrentSession().SetCurrentBoard(sample.board);
  QAction* select = w.MainBars().EntryAction("mnuTesters(2)");
  ASSERT_NE(select, nullptr);
  ASSERT_TRUE(select->isEnabled());
  select->trigger();
  auto* list = w.findChild<SelectTesterWindow*>("frmSelectTester");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->windowTitle().toStdString(), "Select Tester");
  const TesterList testers = gfBuiltInTesters();
  ASSERT_EQ(list->Testers().count(), 16);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(list->Testers().item(i)->text().toStdString(), testers[static_cast<size_t>(i)].TesterName);
  // "OK" with no line chosen: nothing opens, the list stays.
  list->findChild<QPushButton*>("cmdOK")->click();
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(w.findChild<TestProgrammerWindow*>("frm3070Reports"), nullptr);
  // A second "Select" shows the same list.
  select->trigger();
  EXPECT_EQ(w.findChildren<SelectTesterWindow*>("frmSelectTester").size(), 1);
  // "Corvane I5000", double-clicked.
  QListWidgetItem* i5000 = list->Testers().item(1);
  ASSERT_EQ(i5000->text().toStdString(), "Corvane I5000");
  list->Testers().itemDoubleClicked(i5000);
  auto* programmer = w.findChild<TestProgrammerWindow*>("frm3070Reports");
  ASSERT_NE(programmer, nullptr);
  EXPECT_TRUE(programmer->isVisible());
  EXPECT_EQ(programmer->windowTitle().toStdString(),
            "Corvane I5000 Test Programmer: " + gfGetCircuitBoardCaption(sample.board.get(), false));
  EXPECT_EQ(programmer->Tables().CB(), sample.board);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.findChild<SelectTesterWindow*>("frmSelectTester"), nullptr);  // closed and gone
  programmer->close();
}

}  // namespace
}  // namespace qx::test
