// The "Test Part As..." map: its pick list by typed prefix ("Po", "c"), Esc restoring the stored
// value, a commit refused while the list has the focus or storing nothing without a selection,
// Cancel leaving the map and the settings mark, OK replacing the map; and, offscreen, the
// in-circuit reports window's "Part Test As Map" opening the window from the main window.
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/library/device_library_state.h"
#include "app/library/device_type_tables.h"
#include "app/library/part_type_map_form.h"
#include "app/library/qt/part_type_map_window.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/qt/test_programmer_window.h"
#include "tests/app/base/settings_mark.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/cv3070_board.h"

namespace qx::test {
namespace {

class PartTypeMapTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    gsInitDeviceTypeNames();
    SettingsMarked() = false;
  }
  int32_t RowOf(const frmPartTypeMap& form, const std::string& key) {
    for (int32_t i = 0; i < form.RowCount(); ++i)
      if (form.rows[static_cast<size_t>(i)].TypeKey == key) return i;
    return -1;
  }
  std::string Mapped(const std::string& key) {
    for (const auto& e : DeviceLib().PartTypeMap)
      if (e.TypeKey == key) return e.TestAs;
    return {};
  }
};

TEST_F(PartTypeMapTest, PickListByPrefixEscCancelAndOK) {
  frmPartTypeMap form;
  ASSERT_EQ(form.testAsNames.size(), 15u);
  const int32_t res = RowOf(form, "RES");
  ASSERT_GE(res, 0);
  const std::string stored = form.rows[static_cast<size_t>(res)].TestAs;
  form.BeginEdit(res);
  EXPECT_TRUE(form.listVisible);
  struct Case {
    const char* typed;
    const char* selected;  // "" none
  } cases[] = {{"Po", "Potentiometer"}, {"c", "Capacitor"}, {"CR", "Crystal"}, {"", ""}, {"q", ""}};
  for (const auto& c : cases) {
    form.psSelectTestAsByPrefix(c.typed);
    EXPECT_EQ(form.listIndex < 0 ? std::string() : form.testAsNames[static_cast<size_t>(form.listIndex)],
              c.selected)
        << c.typed;
  }
  // Nothing selected: a commit stores nothing.
  EXPECT_FALSE(form.CommitCell());
  EXPECT_EQ(form.rows[static_cast<size_t>(res)].TestAs, stored);
  // Esc restores the stored value and hides the list.
  form.psSelectTestAsByPrefix("Po");
  EXPECT_EQ(form.Escape(), stored);
  EXPECT_FALSE(form.listVisible);
  EXPECT_EQ(form.rows[static_cast<size_t>(res)].TestAs, stored);
  // While the list has the focus a commit is refused; then the selection is taken.
  form.BeginEdit(res);
  form.psSelectTestAsByPrefix("Po");
  form.SetListActive(true);
  EXPECT_FALSE(form.CommitCell());
  form.SetListActive(false);
  EXPECT_TRUE(form.CommitCell());
  EXPECT_EQ(form.rows[static_cast<size_t>(res)].TestAs, "Potentiometer");
  // Cancel (the form dropped) leaves the map and the settings mark; OK replaces both.
  EXPECT_EQ(Mapped("RES"), stored);
  EXPECT_FALSE(SettingsMarked());
  form.OK();
  EXPECT_EQ(Mapped("RES"), "Potentiometer");
  EXPECT_TRUE(SettingsMarked());
  gsInitDeviceTypeNames();  // the program's table as it was for the tests after this one
  SettingsMarked() = false;
}

TEST_F(PartTypeMapTest, ReportsWindowItemOpensTheMap) {
  qsb::test::CV3070Board sample;
  sample.Build();
  MainForm w;
  Program().tables.currentTesterKey = "KZ3070|";
  CurrentSession().SetCurrentBoard(sample.board);
  QAction* print = w.MainBars().EntryAction("mnuTesters(0)");
  ASSERT_NE(print, nullptr);
  print->trigger();
  auto* reports = w.findChild<TestProgrammerWindow*>("frm3070Reports");
  ASSERT_NE(reports, nullptr);
  QAction* item = reports->findChild<QAction*>("mnuPartTestAsMap");
  ASSERT_NE(item, nullptr);
  item->trigger();
  PartTypeMapWindow* map = nullptr;
  for (auto* child : w.findChildren<QWidget*>("frmPartTypeMap"))
    if (auto* m = dynamic_cast<PartTypeMapWindow*>(child); m && m->isVisible()) map = m;
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->windowTitle().toStdString(), "Test Part As...");
  auto* grid = map->findChild<QTableWidget*>("DBGrid1");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->rowCount(), static_cast<int>(DeviceLib().PartTypeMap.size()));
  EXPECT_FALSE(map->findChild<QListWidget*>("lstTestAs")->isVisible());
  // A list click takes the entry for the edited row; Cancel drops it.
  const int32_t res = RowOf(map->Form(), "RES");
  ASSERT_GE(res, 0);
  const std::string stored = Mapped("RES");
  map->EditStarted(res);
  EXPECT_TRUE(map->findChild<QListWidget*>("lstTestAs")->isVisible());
  map->EditTextChanged("Po");
  map->Form().ClickList(map->Form().listIndex);
  map->ShowState();
  EXPECT_EQ(grid->item(res, 1)->text().toStdString(), "Potentiometer");
  map->findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_EQ(Mapped("RES"), stored);
  EXPECT_FALSE(SettingsMarked());
}

}  // namespace
}  // namespace qx::test
