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
#include "app/testers/qt/tri_window.h"
#include "app/testers/qt/vision_window.h"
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

// A tester chosen in the list is the one Testers > "Print" opens afterwards.
// Choosing a tester opens its programmer and nothing more: the default tester stays, and
// Testers > "Print" still opens the default's programmer (the 3070's).
TEST_F(SelectTesterWindowTest, TheChosenTesterOpensItsProgrammerAndLeavesTheDefault) {
  qsb::test::CV3070Board sample;
  sample.Build();
  MainForm w;
  CurrentSession().SetCurrentProduct(sample.product);
  CurrentSession().SetCurrentBoard(sample.board);
  Program().tables.currentTesterKey = "KZ3070|";
  struct Case {
    const char* tester;
    const char* key;
    const char* caption;  // the programmer's title starts so
  };
  const Case cases[] = {
      {"YESTech YTV Series AOI", "YTAOI|", "YesTech Optical Test Programmer"},
      {"TRI TR8000, TRI518, TRI5001", "TRI|", "TRI Test Programmer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tester);
    w.MainBars().EntryAction("mnuTesters(2)")->trigger();
    auto* list = w.findChild<SelectTesterWindow*>("frmSelectTester");
    ASSERT_NE(list, nullptr);
    const auto rows = list->Testers().findItems(c.tester, Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    list->Testers().setCurrentItem(rows.front());
    list->findChild<QPushButton*>("cmdOK")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(Program().tables.currentTesterKey, "KZ3070|");
    QWidget* opened = nullptr;
    for (QWidget* child : w.findChildren<QWidget*>())
      if ((dynamic_cast<VisionWindow*>(child) || dynamic_cast<TRIWindow*>(child)) && child->isVisible())
        opened = child;
    ASSERT_NE(opened, nullptr) << "OK opens the tester's programmer";
    EXPECT_EQ(opened->windowTitle().toStdString().rfind(c.caption, 0), 0u) << opened->windowTitle().toStdString();
    opened->close();
    QCoreApplication::processEvents();
    // Testers > Print opens the default tester's programmer, not the one chosen.
    w.MainBars().EntryAction("mnuTesters(0)")->trigger();
    QCoreApplication::processEvents();
    auto* programmer = w.findChild<TestProgrammerWindow*>("frm3070Reports");
    ASSERT_NE(programmer, nullptr);
    EXPECT_TRUE(programmer->isVisible());
    for (QWidget* child : w.findChildren<QWidget*>())
      if (dynamic_cast<VisionWindow*>(child) || dynamic_cast<TRIWindow*>(child))
        EXPECT_FALSE(child->isVisible()) << child->windowTitle().toStdString();
    programmer->close();
    QCoreApplication::processEvents();
  }
}

}  // namespace
}  // namespace qx::test
