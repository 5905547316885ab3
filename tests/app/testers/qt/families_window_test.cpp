// The Logic Families window offscreen: opened from the main window's tester tools on the current
// product; Reset and OK give the product the seven built-in families; a level typed into its cell
// keeps the leading number (none gives 0), an added family comes out of OK with the load "NONE",
// and the columns share the window's width.
#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>
#include <string>

#include "app/base/session.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/families.h"
#include "app/testers/qt/families_window.h"
#include "app/views/popup_menus.h"
#include "boardlib/devices/family.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/ui/messages.h"
#include "tests/app/testers/testers_fixture.h"

namespace qx::test {
namespace {

using FamiliesWindowTest = TestersTest;

// Double-clicks the cell as the user does and, when an editor opens in it, selects its text, types
// `typed` over it (an empty text deletes it) and presses Enter. False when no editor opened.
bool TypeIntoFamilyCell(QTableView& view, int row, int column, const std::string& typed) {
  const QModelIndex cell = view.model()->index(row, column);
  view.scrollTo(cell);
  const QPoint at = view.visualRect(cell).center();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  auto* editor = view.viewport()->findChild<QLineEdit*>();
  if (!editor || !editor->isVisible()) return false;
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  if (typed.empty())
    QTest::keyClick(editor, Qt::Key_Delete);
  else
    QTest::keyClicks(editor, QString::fromStdString(typed));
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the delegate commits the text queued, the grid then refreshes
  QCoreApplication::sendPostedEvents();
  return true;
}

TEST_F(FamiliesWindowTest, ToolsEntryOpensOnTheCurrentProductAndResetOkGivesSeven) {
  MainForm w;
  auto system = qsb::System::Create();
  auto product = system->Products().Add("P", "P1|");
  CurrentSession().SetCurrentProduct(product);
  gsSetDefaultFamilies();
  QAction* entry = w.MainBars().EntryAction("mnuTesterTools(1)");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isEnabled());
  entry->trigger();
  auto* window = w.findChild<FamiliesWindow*>("frmFamilies");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Logic Families");
  ASSERT_EQ(window->State().Rows().size(), 3u);
  EXPECT_EQ(window->State().Rows()[2].Name, "ECL");

  window->EditAction("Reset")->trigger();
  EXPECT_EQ(window->State().Rows().size(), 7u);
  EXPECT_EQ(product->Families().Count(), 3);  // nothing reaches the product before OK
  window->OkButton()->click();
  EXPECT_EQ(product->Families().Count(), 7);
  const auto& menu = NetFamilyMenuItems();
  int shown = 0;
  for (size_t i = 3; i < menu.size(); ++i) shown += menu[i].visible ? 1 : 0;
  EXPECT_EQ(shown, 7);
  EXPECT_EQ(menu[9].caption, "FLASH_1V8");

  // The net menu's "Edit Net Families" opens it again, on the families now stored.
  MenuForm().Click("EditFamiliesMenu");
  FamiliesWindow* again = nullptr;
  for (auto* candidate : w.findChildren<FamiliesWindow*>("frmFamilies"))
    if (candidate->isVisible()) again = candidate;
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isVisible());
  EXPECT_EQ(again->State().Rows().size(), 7u);
}

TEST_F(FamiliesWindowTest, LevelCellsKeepTheLeadingNumberAndTheColumnsShareTheWidth) {
  auto messages = platform::UseScriptedMessages();
  MainForm w;
  auto system = qsb::System::Create();
  auto product = system->Products().Add("P", "P1|");
  CurrentSession().SetCurrentProduct(product);
  gsSetDefaultFamilies();
  w.MainBars().EntryAction("mnuTesterTools(1)")->trigger();
  auto* window = w.findChild<FamiliesWindow*>("frmFamilies");
  ASSERT_NE(window, nullptr);
  QTableView* view = window->Grid().View();

  // Level cells of the first row typed into in place: a double click opens the cell's editor, the
  // text typed replaces the value, Enter commits it; a cell emptied stores 0.
  struct Edit {
    int column;
    const char* typed;
    float stored;
  } const edits[] = {{1, "3.5V", 3.5f}, {2, "2 volts", 2.0f}, {5, " 7.25e1ns", 72.5f}, {3, "high", 0.0f}, {4, "", 0.0f}};
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.column);
    ASSERT_TRUE(TypeIntoFamilyCell(*view, 0, e.column, e.typed));
    const FamilyRow& row = window->State().Rows()[0];
    const float levels[] = {0, row.DriveHi, row.DriveLo, row.ReceiveHi, row.ReceiveLo, row.EdgeSpeed};
    EXPECT_FLOAT_EQ(levels[e.column], e.stored);
  }
  // The name cell takes no typing; a double click on the load pops up the Load menu.
  EXPECT_FALSE(TypeIntoFamilyCell(*view, 0, 0, "NEW"));
  EXPECT_EQ(window->State().Rows()[0].Name, "CMOS");
  EXPECT_FALSE(TypeIntoFamilyCell(*view, 0, 6, "UP"));
  EXPECT_TRUE(window->LoadMenu()->isVisible());
  window->LoadMenu()->hide();
  // So does typing on it; its "Up" stores "UP" into the row.
  QTest::keyClick(view, Qt::Key_U);
  ASSERT_TRUE(window->LoadMenu()->isVisible());
  window->LoadMenu()->actions()[1]->trigger();
  window->LoadMenu()->hide();
  EXPECT_EQ(window->State().Rows()[0].Load, "UP");
  const FamilyRow& cmos = window->State().Rows()[0];
  EXPECT_FLOAT_EQ(cmos.DriveHi, 3.5f);
  EXPECT_FLOAT_EQ(cmos.DriveLo, 2.0f);
  EXPECT_FLOAT_EQ(cmos.EdgeSpeed, 72.5f);
  EXPECT_FLOAT_EQ(cmos.ReceiveHi, 0.0f);
  EXPECT_FLOAT_EQ(cmos.ReceiveLo, 0.0f);
  EXPECT_EQ(view->model()->index(0, 1).data().toString().toStdString(), "3.5");
  EXPECT_EQ(view->model()->index(0, 4).data().toString().toStdString(), "0");

  messages->QueueText("X");
  window->EditAction("Add Family")->trigger();
  window->OkButton()->click();
  auto added = product->Families().Item(std::string_view("X"));
  ASSERT_TRUE(added);
  EXPECT_EQ(added->Load(), "NONE");  // a family's load is only ever "NONE", "UP" or "DOWN"
  EXPECT_FLOAT_EQ(product->Families().Item(std::string_view("CMOS"))->DriveHi(), 3.5f);

  // Opened again: every column is the width / 7 less 50 twips.
  w.MainBars().EntryAction("mnuTesterTools(1)")->trigger();
  FamiliesWindow* again = nullptr;
  for (auto* candidate : w.findChildren<FamiliesWindow*>("frmFamilies"))
    if (candidate->isVisible()) again = candidate;
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->State().Rows().size(), 4u);
  again->resize(1050, 400);
  QHeaderView* header = again->Grid().View()->horizontalHeader();
  const int want = (again->width() * 15 / 7 - 50) / 15;
  for (int c = 0; c < 7; ++c) EXPECT_EQ(header->sectionSize(c), want) << c;
  again->EditAction("Reset")->trigger();  // the grid asks for its rows again; the widths stay
  for (int c = 0; c < 7; ++c) EXPECT_EQ(header->sectionSize(c), want) << c;
}

}  // namespace
}  // namespace qx::test
