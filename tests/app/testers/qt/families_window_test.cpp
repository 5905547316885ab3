// The Logic Families window offscreen: opened from the main window's tester tools on the current
// product; Reset and OK give the product the seven built-in families.
#include <QAction>
#include <QPushButton>

#include <memory>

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
#include "tests/app/testers/testers_fixture.h"

namespace qx::test {
namespace {

using FamiliesWindowTest = TestersTest;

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

}  // namespace
}  // namespace qx::test
