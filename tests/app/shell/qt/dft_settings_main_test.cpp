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
#include <QTest>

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
#include "app/shell/settings_list.h"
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

// The window as the main window's "ICT Access" button opens it, on its pads tab.
class DftSettingsPadsMainTest : public ShownMainWindowTest {
 protected:
  void SetUp() override {
    ShownMainWindowTest::SetUp();
    window->MainBars().ButtonAction(0, "ICTAccess")->trigger();
    QApplication::processEvents();
    settings = ShownWindow<DftSettingsDialog>();
    ASSERT_NE(settings, nullptr);
    pads = settings->PadsTable();
    pads->setFocus();
    dft = ProgramSubsystems().Find<DftSubsystem>();
    ASSERT_NE(dft, nullptr);
  }
  void Key(QWidget* to, Qt::Key key, const char* text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
    QApplication::sendEvent(to, &press);
  }
  // The open editor of the current cell.
  QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(pads->indexWidget(pads->currentIndex())); }
  // A double click on a cell as the user makes it: a click, then the double click.
  void DoubleClick(int row, int column) {
    const QPoint cell = pads->visualItemRect(pads->item(row, column)).center();
    QTest::mouseClick(pads->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseDClick(pads->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
  }
  DftSettingsDialog* settings = nullptr;
  QTableWidget* pads = nullptr;
  DftSubsystem* dft = nullptr;
};

// A key in a size or relief cell starts its edit: a character above the blank replaces the text,
// the blank, Enter and Backspace keep the cell's text; the caret stands at the end, nothing is
// selected. Esc drops the edit and changes nothing.
TEST_F(DftSettingsPadsMainTest, KeysStartTheCellEditorWithTheCaretAtTheEnd) {
  struct Case {
    const char* what;
    Qt::Key key;
    const char* text;
    const char* editorText;
  };
  const Case cases[] = {{"digit", Qt::Key_5, "5", "5"},
                        {"letter", Qt::Key_A, "a", "a"},
                        {"space", Qt::Key_Space, " ", "0.022"},
                        {"enter", Qt::Key_Return, "\r", "0.022"},
                        {"backspace", Qt::Key_Backspace, "\b", "0.022"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pads->setCurrentCell(0, 4);  // Pad, top, Min Size
    Key(pads, c.key, c.text);
    QLineEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text().toStdString(), c.editorText);
    EXPECT_EQ(editor->cursorPosition(), editor->text().size());
    EXPECT_FALSE(editor->hasSelectedText());
    Key(editor, Qt::Key_Escape, "\x1b");
    QApplication::processEvents();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(pads->item(0, 4)->text(), "0.022");
  }
  EXPECT_FALSE(settings->Logic().Changed());
  EXPECT_FALSE(dft->DftSettings().changed);
}

// Any key in the include or access column pops that column's menu, Space, Enter and Backspace too.
TEST_F(DftSettingsPadsMainTest, AnyKeyInTheIncludeOrAccessColumnPopsItsMenu) {
  struct Case {
    const char* what;
    Qt::Key key;
    const char* text;
  };
  const Case keys[] = {{"letter", Qt::Key_A, "a"},
                       {"space", Qt::Key_Space, " "},
                       {"enter", Qt::Key_Return, "\r"},
                       {"backspace", Qt::Key_Backspace, "\b"}};
  for (int column : {1, 2}) {
    QMenu* menu = column == 1 ? settings->IncludeMenu() : settings->AccessMenu();
    for (const Case& c : keys) {
      SCOPED_TRACE(std::string(c.what) + " in column " + std::to_string(column));
      pads->setCurrentCell(2, column);
      Key(pads, c.key, c.text);
      EXPECT_TRUE(menu->isVisible());
      EXPECT_EQ(Editor(), nullptr);
      menu->close();
      pads->setFocus();
    }
  }
}

// A double click on a size cell opens its editor with the cell's text and the caret at the end, so
// what is typed next is added to the text.
TEST_F(DftSettingsPadsMainTest, DoubleClickEditsAfterTheCellsText) {
  DoubleClick(0, 4);
  QLineEdit* editor = Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "0.022");
  EXPECT_FALSE(editor->hasSelectedText());
  QTest::keyClick(editor, Qt::Key_5);
  EXPECT_EQ(editor->text(), "0.0225");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(pads->item(0, 4)->text(), "0.0225");
  EXPECT_FLOAT_EQ(settings->Logic().Pads().MinSize(1, 1), 0.0225f);
}

// An edit that ends with the cell's own text still marks the rules changed, in the window and in
// the main window's settings list.
TEST_F(DftSettingsPadsMainTest, AnEditEndingWithTheSameTextMarksTheRulesChanged) {
  pads->setCurrentCell(2, 4);  // Via, top, Min Size "0.022"
  QTest::keyClick(pads, Qt::Key_0);
  QLineEdit* editor = Editor();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, ".022");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(pads->item(2, 4)->text(), "0.022");
  EXPECT_TRUE(settings->Logic().Changed());
  EXPECT_TRUE(dft->DftSettings().changed);
}

// The tab the user clicks is the window's tab: a key no tab has leaves it there.
TEST_F(DftSettingsPadsMainTest, AnUnknownTabKeyLeavesTheTabTheUserChose) {
  auto* tabs = settings->findChild<QTabWidget*>("TabStrip1");
  ASSERT_EQ(tabs->currentIndex(), 1);
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(0).center());
  ASSERT_EQ(tabs->currentIndex(), 0);
  settings->ShowTab("Keepouts");
  EXPECT_EQ(tabs->currentIndex(), 0);
  settings->ShowTab("Pads");
  EXPECT_EQ(tabs->currentIndex(), 1);
}

// OK after a change hides the window before the access pads are counted again.
TEST_F(DftSettingsPadsMainTest, OkHidesTheWindowBeforeTheRecount) {
  DoubleClick(6, 1);  // Finger included
  ASSERT_EQ(pads->item(6, 1)->text(), "Yes");
  int recounts = 0;
  bool shownDuringRecount = true;
  auto count = settings->Logic().recount;
  ASSERT_TRUE(count);
  settings->Logic().recount = [&, count] {
    ++recounts;
    shownDuringRecount = settings->isVisible();
    count();
  };
  QTest::mouseClick(settings->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
  EXPECT_EQ(recounts, 1);
  EXPECT_FALSE(shownDuringRecount);
  EXPECT_TRUE(dft->DftSettings().pads.Include(4));
}

// "Save DFT Settings" with nothing edited and the file dialog cancelled leaves the DFT settings
// unchanged: the settings list does not show them as changed.
TEST_F(DftSettingsPadsMainTest, ACancelledSaveMarksNothingChanged) {
  ASSERT_FALSE(dft->DftSettings().changed);
  SettingsListPane* list = nullptr;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (auto* pane = dynamic_cast<SettingsListPane*>(w)) list = pane;
  ASSERT_NE(list, nullptr);
  messages->QueueCancel();  // the file dialog cancelled
  settings->findChild<QAction*>("mnuFile1")->trigger();
  EXPECT_FALSE(dft->DftSettings().changed);
  ASSERT_NE(list->List().Find("DFT"), nullptr);
  EXPECT_EQ(list->List().Find("DFT")->color, kSettingsListBlue);
}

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
