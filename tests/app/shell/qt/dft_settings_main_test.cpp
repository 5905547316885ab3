// The DFT settings window from the main window's "ICT Access" button on Qt's offscreen platform:
// it opens on the pads tab, a double click includes the fingers, OK hands the rules back.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "app/analysis/dft_panel.h"
#include "tests/app/analysis/qt/keepout_grid_typing.h"
#include "app/analysis/dft_subsystem.h"
#include "app/analysis/qt/dft_panel_widget.h"
#include "app/analysis/qt/dft_settings_dialog.h"
#include "app/analysis/qt/keepout_grid_widget.h"
#include "app/base/session.h"
#include "app/base/subsystem_registry.h"
#include "app/probes/part_separation.h"
#include "app/shell/main_layout.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/shell/qt/explorer_lists.h"
#include "app/shell/qt/main_panes.h"
#include "app/views/bead_design_page.h"
#include "app/views/qt/bead_design_page_widget.h"
#include "platform/ui/list_view.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using DftSettingsMainTest = ShellTest;

// A relief typed for a pad type without one (TH Leg) stores nothing and shows "NA" again, and the
// edit marks the rules changed like any other.
TEST_F(DftSettingsMainTest, TypingANotApplicableReliefShowsNAAndMarksTheRulesChanged) {
  MainForm w;
  w.show();
  w.MainBars().ButtonAction(0, "ICTAccess")->trigger();
  QApplication::processEvents();
  auto* window = w.findChild<DftSettingsDialog*>("frmDFTSettings");
  ASSERT_NE(window, nullptr);
  QTableWidget* pads = window->PadsTable();
  ASSERT_EQ(pads->item(4, 0)->text(), "TH Leg");
  ASSERT_EQ(pads->item(4, 5)->text(), "NA");
  ASSERT_FALSE(window->Logic().Changed());
  pads->setFocus();
  pads->setCurrentCell(4, 5);
  QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
  QApplication::sendEvent(pads, &five);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->setText("0.01");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &enter);
  QApplication::processEvents();
  EXPECT_EQ(pads->item(4, 5)->text(), "NA");
  EXPECT_EQ(window->Logic().Pads().MinRelief(1, 3), 0.0f);
  EXPECT_TRUE(window->Logic().Changed());
  window->findChild<QPushButton*>("cmdCancel")->click();
}

TEST_F(DftSettingsMainTest, IctAccessButtonOpensThePadsTab) {
  MainForm w;
  w.show();
  QAction* button = w.MainBars().ButtonAction(0, "ICTAccess");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  button->trigger();
  QApplication::processEvents();
  auto* window = w.findChild<DftSettingsDialog*>("frmDFTSettings");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString().rfind("DFT Settings", 0), 0u);
  EXPECT_EQ(window->findChild<QTabWidget*>("TabStrip1")->currentIndex(), 1);
  QTableWidget* pads = window->PadsTable();
  EXPECT_EQ(pads->item(6, 0)->text(), "Finger");
  // Each pad type's picture; the side columns light blue on top rows, pale green on bottom rows.
  EXPECT_FALSE(pads->item(6, 0)->icon().isNull());
  EXPECT_EQ(pads->item(6, 3)->background().color(), QColor(0xAE, 0xD9, 0xFF));
  EXPECT_EQ(pads->item(7, 3)->background().color(), QColor(0xDF, 0xFF, 0xE1));
  EXPECT_EQ(pads->item(6, 1)->text(), "No");
  pads->cellDoubleClicked(6, 1);  // the user's double click on "Include"
  EXPECT_EQ(pads->item(7, 1)->text(), "Yes");
  auto* dft = ProgramSubsystems().Find<DftSubsystem>();
  ASSERT_NE(dft, nullptr);
  EXPECT_FALSE(dft->DftSettings().pads.Include(4));
  // A key in the Min Size cell starts its edit with that key; Enter stores it for that side only.
  pads->setCurrentCell(0, 4);
  const QString bottomSize = pads->item(1, 4)->text();
  QKeyEvent zero(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, "0");
  QApplication::sendEvent(pads, &zero);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);  // the cell's editor, holding the key
  EXPECT_EQ(editor->text(), "0");
  editor->setText("0.03");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &enter);
  QApplication::processEvents();
  EXPECT_EQ(pads->item(0, 4)->text(), "0.03");
  EXPECT_EQ(pads->item(1, 4)->text(), bottomSize);
  // A key in the Include column pops the Include menu instead of editing.
  pads->setCurrentCell(0, 1);
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(pads, &letter);
  EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
  EXPECT_TRUE(window->IncludeMenu()->isVisible());
  window->IncludeMenu()->close();
  // "Exclude" and "Include" set both rows of the pad type and move to the type's other row.
  QAction* excludeItem = window->findChild<QAction*>("mnuInclude1");
  QAction* includeItem = window->findChild<QAction*>("mnuInclude0");
  ASSERT_NE(excludeItem, nullptr);
  ASSERT_NE(includeItem, nullptr);
  pads->setCurrentCell(2, 1);  // Via, top
  excludeItem->trigger();
  EXPECT_EQ(pads->item(2, 1)->text(), "No");
  EXPECT_EQ(pads->item(3, 1)->text(), "No");
  EXPECT_EQ(pads->currentRow(), 3);
  includeItem->trigger();
  EXPECT_EQ(pads->item(2, 1)->text(), "Yes");
  EXPECT_EQ(pads->item(3, 1)->text(), "Yes");
  EXPECT_EQ(pads->currentRow(), 2);
  // The spacing tab holds the default package-height keepouts: the switch and the table act at once.
  window->ShowTab("Spacing");
  QCheckBox* useDefault = window->UseDefaultKeepouts();
  ASSERT_NE(useDefault, nullptr);
  EXPECT_TRUE(useDefault->isVisible());
  EXPECT_EQ(useDefault->text().toStdString(), "Use Default Package Height Keepout");
  dft->UseDefaultHeightKeepouts() = false;
  EXPECT_EQ(HeightKeepoutTableHook()(), nullptr);
  useDefault->click();
  EXPECT_TRUE(dft->UseDefaultHeightKeepouts());
  EXPECT_EQ(HeightKeepoutTableHook()(), &dft->KeepoutTable());
  KeepoutGridWidget* keepouts = window->KeepoutGrid();
  ASSERT_NE(keepouts, nullptr);
  EXPECT_TRUE(keepouts->isVisible());
  EXPECT_EQ(keepouts->horizontalHeaderItem(1)->text(), "<= Height");
  ASSERT_TRUE(TypeIntoKeepoutCell(*keepouts, 0, 1, "0.25"));
  EXPECT_FLOAT_EQ(dft->KeepoutTable().Rows().at(0).MaxHeight, 0.25f);
  EXPECT_TRUE(dft->KeepoutTable().Changed());
  ASSERT_TRUE(TypeIntoKeepoutCell(*keepouts, 0, 2, "20"));  // beyond 10 inches: refused and put back
  EXPECT_EQ(keepouts->item(0, 2)->text(), "0");
  useDefault->click();
  EXPECT_EQ(HeightKeepoutTableHook()(), nullptr);
  dft->KeepoutTable().SetChanged(false);
  // The button again while the window is open: the same window, back on the pads tab.
  button->trigger();
  QApplication::processEvents();
  EXPECT_EQ(w.findChild<DftSettingsDialog*>("frmDFTSettings"), window);
  EXPECT_EQ(window->findChild<QTabWidget*>("TabStrip1")->currentIndex(), 1);
  window->findChild<QPushButton*>("cmdOK")->click();
  QApplication::processEvents();
  EXPECT_TRUE(dft->DftSettings().pads.Include(4));
}

class DftSettingsOkMainTest : public ShownMainWindowTest {
 protected:
  // The main window's "ICT Access" button, every included pad type excluded in the window, OK.
  void ExcludeEveryPadTypeAndOk() {
    QAction* button = window->MainBars().ButtonAction(0, "ICTAccess");
    ASSERT_NE(button, nullptr);
    button->trigger();
    QApplication::processEvents();
    auto* settings = ShownWindow<DftSettingsDialog>();
    ASSERT_NE(settings, nullptr);
    QTableWidget* pads = settings->PadsTable();
    for (int r = 0; r < pads->rowCount(); r += 2)
      if (pads->item(r, 1)->text() == "Yes") pads->cellDoubleClicked(r, 1);
    settings->findChild<QPushButton*>("cmdOK")->click();
    QApplication::processEvents();
  }
};

std::vector<std::string> DftListRowTexts(const platform::ListView& list) {
  std::vector<std::string> rows;
  for (const platform::ListItem& item : list.Items()) {
    std::string row = item.key + ":" + item.text;
    for (const std::string& sub : item.subItems) row += "|" + sub;
    rows.push_back(row);
  }
  return rows;
}

// Excluding every pad type in the window and pressing OK counts the parts' access afresh: the
// panel's parts figures are those of a run that starts from nothing counted.
TEST_F(DftSettingsOkMainTest, OkAfterAChangeCountsThePartsAccessAfresh) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  DftPanelWidget* dftWidget = window->Panes().DftPanel();
  ASSERT_NE(dftWidget, nullptr);
  DftPanel& panel = dftWidget->Panel();
  panel.psRunDFTAnalysis(CurrentSession().CurrentBoard(), true);
  ASSERT_NE(panel.Analysis(), nullptr);
  const std::vector<std::string> before = DftListRowTexts(panel.List(7));
  ASSERT_FALSE(before.empty());
  ASSERT_NO_FATAL_FAILURE(ExcludeEveryPadTypeAndOk());
  const std::vector<std::string> afterOk = DftListRowTexts(panel.List(7));
  EXPECT_NE(afterOk, before);
  auto* dft = ProgramSubsystems().Find<DftSubsystem>();
  ASSERT_NE(dft, nullptr);
  dft->DftSettings().pads.ClearAllICTAccessCounts();
  panel.RunDFTAccessPadsAnalysis();
  EXPECT_EQ(afterOk, DftListRowTexts(panel.List(7)));
}

// OK after a change while the DFT panel shows its Beads tab: the bead design's no-access nets are
// found again under the new rules and the bead panel's counts list shows them. With every pad type
// excluded no net has access, so every net without beads is a no-access net without beads.
TEST_F(DftSettingsOkMainTest, OkOnTheBeadsTabCountsTheBeadPanelsNoAccessNetsAgain) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  DftPanelWidget* dftWidget = window->Panes().DftPanel();
  ASSERT_NE(dftWidget, nullptr);
  DftPanel& panel = dftWidget->Panel();
  panel.psRunDFTAnalysis(CurrentSession().CurrentBoard(), true);
  QTabBar* tabs = dftWidget->Tabs();
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabData(i).toString() == "Beads") tabs->setCurrentIndex(i);
  ASSERT_EQ(panel.SelectedKey(), "Beads");
  ASSERT_NE(window->Panes().BeadPage(), nullptr);
  const platform::ListView& counts = window->Panes().BeadPage()->Page().List(kBeadCountsList);
  auto count = [&counts](const std::string& key) {
    const platform::ListItem* row = counts.Find(key);
    return row ? row->Column(1) : "no row " + key;
  };
  const std::string withoutBeads = count("NetsWOBeads");
  const std::string noAccessBefore = count("NoDFTNetsWOBeads");
  ASSERT_NE(noAccessBefore, withoutBeads);  // the default rules give some nets access

  ASSERT_NO_FATAL_FAILURE(ExcludeEveryPadTypeAndOk());
  EXPECT_EQ(count("NoDFTNetsWOBeads"), withoutBeads);
  EXPECT_EQ(count("NetsWOBeads"), withoutBeads);
}

// "Save DFT Settings" in the window: the main window's settings list shows the file at once.
TEST_F(DftSettingsOkMainTest, SaveShowsTheFileInTheSettingsList) {
  QAction* button = window->MainBars().ButtonAction(0, "ICTAccess");
  ASSERT_NE(button, nullptr);
  button->trigger();
  QApplication::processEvents();
  auto* settings = ShownWindow<DftSettingsDialog>();
  ASSERT_NE(settings, nullptr);
  SettingsListPane* list = nullptr;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (auto* pane = dynamic_cast<SettingsListPane*>(w)) list = pane;
  ASSERT_NE(list, nullptr);
  QAction* save = settings->findChild<QAction*>("mnuFile1");
  ASSERT_NE(save, nullptr);
  const std::string path = (dir / "Board1.dft").string();
  messages->QueueText(path);
  save->trigger();
  ASSERT_TRUE(std::filesystem::exists(path));
  ASSERT_NE(list->List().Find("DFT"), nullptr);
  EXPECT_EQ(list->List().Find("DFT")->Column(1), "Board1");  // the title: the file name without its extension
  EXPECT_EQ(list->List().Find("DFT")->Column(2), path);
}

}  // namespace
}  // namespace qx::test
