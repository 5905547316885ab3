// The numbering page of the probe placement panel as the user meets it in the shown main window:
// its frames and captions, the number source each "Number From" button sets, the tbProbes toolbar
// with the Run drop-down of sides, the start box's keys and the program's text-entry flag, the
// "Pad"/"Group" choices of the settings view and "Advanced" on an editor already open.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/probes/numbering_page.h"
#include "app/probes/place_probes.h"
#include "app/probes/probes_editor.h"
#include "app/probes/probes_panel.h"
#include "app/probes/qt/numbering_page_widget.h"
#include "app/probes/qt/probes_edit_window.h"
#include "app/probes/qt/probes_panel_widget.h"
#include "app/probes/qt/rule_panels_widget.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/views/main_views.h"
#include "boardlib/enums/model.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/services.h"
#include "platform/ui/settings.h"
#include "tests/app/shell/qt/design_centre_clicks.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

// One board "A" with two unnumbered probes on the top side and two on the bottom, current, and
// the panel showing its "Number Probes" tab.
class NumberingPageMainTest : public ShownMainWindowTest {
 protected:
  void SetUp() override {
    ShownMainWindowTest::SetUp();
    auto product = CurrentSession().System().Products().Add("P", "P|");
    board = product->CircuitBoards().Add("A");
    board->Outline()->psSetShapeType(static_cast<int32_t>(qsb::qviClosedShapeType::qvCSPolygon));
    auto outline = board->Outline()->pfGetPolyGon();
    const float corners[][2] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
    for (int32_t i = 0; i < 5; ++i)
      outline->VertexAdd(i + 1,
                         i == 0 ? qsb::qviPolyGonElementType::qvPGDStartAt : qsb::qviPolyGonElementType::qvPGDLINETO,
                         corners[i][0], corners[i][1]);
    board->psSetExtents(0, 0, 10, 10);
    board->Fixtures()->Add("MFK|", "MFK|");
    auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
    my->InitializeCB(board, "MFK|");
    set = board->Fixtures()->Item(std::string_view("MFK|"));
    set->TPAddWithNet(0, "T1", 1, 1, qsb::qviSides::qvTop, 0.05f, 0);
    set->TPAddWithNet(0, "T2", 2, 2, qsb::qviSides::qvTop, 0.05f, 0);
    set->TPAddWithNet(0, "B1", 3, 3, qsb::qviSides::qvBottom, 0.05f, 0);
    set->TPAddWithNet(0, "B2", 4, 4, qsb::qviSides::qvBottom, 0.05f, 0);
    window->Views().SetCurrentCB(product, board, false);
    panel = OpenProbesPanel(*window);
    ASSERT_NE(panel, nullptr);
    panel->SelectTab("Probes");
    QApplication::processEvents();
    page = window->findChild<NumberingPageWidget*>("picNumberProbes");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    ASSERT_NE(gNumberingPage().Step(), nullptr);
  }
  template <typename T>
  T* Find(const char* name) const {
    return page->findChild<T*>(QLatin1String(name));
  }
  // The numbers of the probes on one side (1 top, 2 bottom).
  std::vector<int32_t> Numbers(qsb::qviSides side) const {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= set->TPCount(); ++i)
      if (set->TPSide(i) == side) out.push_back(set->TPNumber(i));
    return out;
  }

  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Fixture> set;
  ProbesPanelWidget* panel = nullptr;
  NumberingPageWidget* page = nullptr;
};

// Each "Number From" button, clicked by the user, sets the source its caption names.
TEST_F(NumberingPageMainTest, EachNumberFromButtonSetsTheSourceItsCaptionNames) {
  struct Case {
    int index;
    const char* caption;
    int32_t numberFrom;  // -1: the button is disabled and its click changes nothing
  };
  const Case cases[] = {{0, "Start At", -1}, {1, "First Available", 1}, {2, "Last Used", 2}, {1, "First Available", 1}};
  // At start-up the step numbers from the last number used, and that button shows selected.
  auto* lastUsed = Find<QRadioButton>("optNumberFrom(2)");
  ASSERT_NE(lastUsed, nullptr);
  EXPECT_EQ(gNumberingPage().Step()->NumberFrom(), 2);
  EXPECT_TRUE(lastUsed->isChecked());
  EXPECT_EQ(lastUsed->text().toStdString(), "Last Used");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    auto* button = Find<QRadioButton>(("optNumberFrom(" + std::to_string(c.index) + ")").c_str());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().toStdString(), c.caption);
    const int32_t before = gNumberingPage().Step()->NumberFrom();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));  // on its mark
      if (c.numberFrom < 0) {
      EXPECT_FALSE(button->isEnabled());
      EXPECT_EQ(gNumberingPage().Step()->NumberFrom(), before);
    } else {
      EXPECT_EQ(gNumberingPage().Step()->NumberFrom(), c.numberFrom);
      EXPECT_TRUE(button->isChecked());
    }
  }
}

// The frames hold the controls the page names, with their captions.
TEST_F(NumberingPageMainTest, TheFramesHoldTheirControlsWithTheirCaptions) {
  struct Case {
    const char* control;
    const char* caption;
    const char* frame;
  };
  const Case cases[] = {{"chkNumberZero", "Number Locked 0", "Number"},
                        {"optNumberFrom(0)", "Start At", "Number From"},
                        {"chkNoDuplicates", "No Duplicates", "Number From"},
                        {"chkIncrement(0)", "Ground And Power First", "Sort By.."},
                        {"optTPSort(0)", "Net", "Sort By.."},
                        {"optTPSort(1)", "Location", "Sort By.."},
                        {"optTPSort(2)", "None", "Sort By.."},
                        {"optTPSort(3)", "Number", "Sort By.."},
                        {"chkIncrement(1)", "Increment Same Net", "Net Sort Increment"},
                        {"chkIncrement(2)", "Increment Unprobed Nets", "Net Sort Increment"},
                        {"chkIncludeNC", "Include NC Nets", "Net Sort Increment"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    auto* button = Find<QAbstractButton>(c.control);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().toStdString(), c.caption);
    auto* frame = qobject_cast<QGroupBox*>(button->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title().toStdString(), c.frame);
  }
  auto* start = Find<QLineEdit>("txtStartNumber");
  ASSERT_NE(start, nullptr);
  auto* number = qobject_cast<QGroupBox*>(start->parentWidget());
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->title().toStdString(), "Number");
  std::vector<std::string> labels;
  for (QLabel* label : number->findChildren<QLabel*>()) labels.push_back(label->text().toStdString());
  EXPECT_EQ(labels, std::vector<std::string>{"Start At"});
  // The net increment frame is enabled by the start-up.
  EXPECT_TRUE(Find<QGroupBox>("framNetIncrement")->isEnabled());
}

// tbProbes: captions and tool tips; the Run drop-down numbers one side or both.
TEST_F(NumberingPageMainTest, TheRunDropDownNumbersTheSideItNames) {
  struct Button {
    const char *key, *caption, *tip;
  };
  for (const Button& b : {Button{"Run", "Run", "Number Probes"},
                          Button{"Advanced", "Advanced", "Show Advanced Numbering Form"},
                          Button{"Clear", "Clear All", "Clear All Numbering"}}) {
    SCOPED_TRACE(b.key);
    auto* button = Find<QToolButton>(b.key);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().toStdString(), b.caption);
    EXPECT_EQ(button->toolTip().toStdString(), b.tip);
  }
  QMenu* menu = Find<QToolButton>("Run")->menu();
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> items;
  for (QAction* a : menu->actions()) items.push_back(a->objectName().toStdString() + "=" + a->text().toStdString());
  EXPECT_EQ(items, (std::vector<std::string>{"NumberAll=Number All", "NumberTop=Number Top Side Only",
                                             "NumberBottom=Number Bottom Side Only"}));
  auto item = [&](const char* key) {
    for (QAction* a : menu->actions())
      if (a->objectName() == QLatin1String(key)) return a;
    return static_cast<QAction*>(nullptr);
  };
  Find<QRadioButton>("optTPSort(2)")->click();  // "None": the set's own order
  item("NumberTop")->trigger();
  EXPECT_EQ(messages->Last().text, "Numbered 2 probes");
  EXPECT_EQ(Numbers(qsb::qviSides::qvTop), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Numbers(qsb::qviSides::qvBottom), (std::vector<int32_t>{0, 0}));
  item("NumberBottom")->trigger();
  EXPECT_EQ(messages->Last().text, "Numbered 2 probes");
  EXPECT_EQ(Numbers(qsb::qviSides::qvBottom), (std::vector<int32_t>{3, 4}));
  item("NumberAll")->trigger();
  EXPECT_EQ(messages->Last().text, "Numbered 0 probes");
  // "Clear All" asks first; Yes clears every number.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  Find<QToolButton>("Clear")->click();
  EXPECT_EQ(Numbers(qsb::qviSides::qvTop), (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(Numbers(qsb::qviSides::qvBottom), (std::vector<int32_t>{0, 0}));
}

// The start box: the text-entry flag while it has the focus, Enter takes or refuses the number,
// and a run takes the typed number also while the box keeps the focus.
TEST_F(NumberingPageMainTest, TheStartBoxHoldsTheTextEntryFlagAndTakesItsNumberOnEnter) {
  auto* start = Find<QLineEdit>("txtStartNumber");
  ASSERT_NE(start, nullptr);
  window->activateWindow();
  start->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(start->hasFocus());
  EXPECT_TRUE(Program().window.textBoxFocus);
  start->selectAll();
  QTest::keyClicks(start, "40");
  QTest::keyClick(start, Qt::Key_Return);
  EXPECT_EQ(gNumberingPage().Step()->StartAt(), 40);
  EXPECT_TRUE(start->hasFocus());
  EXPECT_TRUE(Program().window.textBoxFocus);
  start->selectAll();
  QTest::keyClicks(start, "4x");
  QTest::keyClick(start, Qt::Key_Enter);
  EXPECT_EQ(messages->Last().text, "Invalid entry!  The number must be a valid long integer");
  EXPECT_EQ(start->text().toStdString(), "40");
  EXPECT_EQ(gNumberingPage().Step()->StartAt(), 40);
  // Typed, not entered: "Run" (which leaves the focus in the box) numbers from it.
  Find<QRadioButton>("optTPSort(2)")->click();  // "None": the set's own order
  start->setFocus();
  start->selectAll();
  QTest::keyClicks(start, "70");
  Find<QToolButton>("Run")->click();
  EXPECT_EQ(Numbers(qsb::qviSides::qvTop), (std::vector<int32_t>{70, 71}));
  // Leaving the box clears the flag.
  Find<QTableView>("dbgProbes")->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(Program().window.textBoxFocus);
}

// No board: the page's display does nothing, the grid keeps its rows and its selection.
TEST_F(NumberingPageMainTest, TheDisplayWithNoBoardLeavesTheGridAsItIs) {
  auto* grid = Find<QTableView>("dbgProbes");
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->model()->rowCount(), 4);
  grid->selectRow(2);
  ASSERT_EQ(grid->selectionModel()->selectedRows().size(), 1);
  ASSERT_TRUE(panel->Panel().hooks.setProbesDisplay);
  panel->Panel().hooks.setProbesDisplay(nullptr);
  EXPECT_EQ(grid->model()->rowCount(), 4);
  ASSERT_EQ(grid->selectionModel()->selectedRows().size(), 1);
  EXPECT_EQ(grid->selectionModel()->selectedRows().front().row(), 2);
}

// "Advanced" on an editor already open shows it the current board's set and selection again.
TEST_F(NumberingPageMainTest, AdvancedOnAnOpenEditorShowsItTheBoardAgain) {
  Find<QToolButton>("Advanced")->click();
  QApplication::processEvents();
  auto* editor = dynamic_cast<ProbesEditWindow*>(window->findChild<QWidget*>("frmProbesEdit"));
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->isVisible());
  ASSERT_EQ(editor->Grid().View()->model()->rowCount(), 4);
  // A probe added while the editor is open shows after "Advanced" again.
  set->TPAddWithNet(0, "T3", 5, 5, qsb::qviSides::qvTop, 0.05f, 0);
  Find<QToolButton>("Advanced")->click();
  QApplication::processEvents();
  EXPECT_EQ(window->findChild<QWidget*>("frmProbesEdit"), editor);
  EXPECT_EQ(editor->Grid().View()->model()->rowCount(), 5);
}

// The settings view shows neither "Pad" nor "Group", also after a wide edit arrangement.
TEST_F(NumberingPageMainTest, TheSettingsViewShowsNoPadOrGroupChoice) {
  panel->SelectTab("Macro");
  panel->resize(1900, panel->height());  // as a splitter drag widens the panel
  QApplication::processEvents();
  auto* rules = panel->findChild<RulePanelsWidget*>("lsvPadRules");
  ASSERT_NE(rules, nullptr);
  ASSERT_TRUE(panel->Panel().layout.optPadRules[0].Visible) << "the edit arrangement is wide";
  EXPECT_TRUE(rules->Choice(0).isVisible());
  EXPECT_TRUE(rules->Choice(1).isVisible());
  panel->SelectTab("Settings");
  QApplication::processEvents();
  EXPECT_FALSE(rules->Choice(0).isVisible());
  EXPECT_FALSE(rules->Choice(1).isVisible());
}

// The probes editor's numbering: its frames and menu captions, the text-entry flag of the start
// and skip boxes, and the keys of the channel width box.
TEST_F(NumberingPageMainTest, TheEditorsNumberingFramesMenusAndBoxKeys) {
  Find<QToolButton>("Advanced")->click();
  QApplication::processEvents();
  auto* editor = dynamic_cast<ProbesEditWindow*>(window->findChild<QWidget*>("frmProbesEdit"));
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->isVisible());
  struct Case {
    const char* control;
    const char* frame;
  };
  for (const Case& c : {Case{"txtStartNumber", "Number"}, Case{"txtSkip(1)", "Number"}, Case{"chkNumberZero", "Number"},
                        Case{"optNumberFrom(1)", "Number From"}, Case{"chkNoDuplicates", "Number From"},
                        Case{"optTPSort(3)", "Sort By.."}, Case{"cmbByLocation", "Sort By.."},
                        Case{"optLocationSortType(1)", "Location Sort Options"},
                        Case{"txtChannelWidth", "Location Sort Options"},
                        Case{"chkIncrement(2)", "Net Sort Increment"}, Case{"chkIncludeNC", "Net Sort Increment"},
                        Case{"optSide(2)", "Number Side"}, Case{"optNumberSelected(2)", "Selected Numbering"},
                        Case{"txtNamePrefix", "Set Name"}, Case{"chkSetName", "Set Name"}}) {
    SCOPED_TRACE(c.control);
    QWidget* w = editor->Control<QWidget>(c.control);
    ASSERT_NE(w, nullptr);
    QGroupBox* frame = nullptr;
    for (QWidget* up = w->parentWidget(); up && !frame; up = up->parentWidget()) frame = qobject_cast<QGroupBox*>(up);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title().toStdString(), c.frame);
  }
  const char* numberSelected[] = {"Add Offset", "Sequentially Starting From..", "Set All To Same Number"};
  for (int i = 0; i < 3; ++i) {
    QAction* item = editor->MenuAction("mnuNumberSelected", i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), numberSelected[i]);
  }
  // "Location" turns the net increment frame off, "Include NC Nets" with it; "Net" back on.
  auto* includeNC = editor->Control<QCheckBox>("chkIncludeNC");
  editor->Control<QRadioButton>("optTPSort(1)")->click();
  EXPECT_FALSE(includeNC->isEnabled());
  editor->Control<QRadioButton>("optTPSort(0)")->click();
  EXPECT_TRUE(includeNC->isEnabled());

  editor->activateWindow();
  for (const char* name : {"txtStartNumber", "txtSkip(0)", "txtSkip(1)"}) {
    SCOPED_TRACE(name);
    auto* box = editor->Control<QLineEdit>(name);
    box->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(box->hasFocus());
    EXPECT_TRUE(Program().window.textBoxFocus);
    editor->Grid().View()->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(Program().window.textBoxFocus);
  }

  // Esc puts the stored width back and keeps the editor open; Enter moves the focus to the grid.
  auto* width = editor->Control<QLineEdit>("txtChannelWidth");
  ASSERT_NE(width, nullptr);
  const std::string stored = width->text().toStdString();
  width->setFocus();
  QApplication::processEvents();
  width->selectAll();
  QTest::keyClicks(width, "7.5");
  QTest::keyClick(width, Qt::Key_Escape);
  EXPECT_EQ(width->text().toStdString(), stored);
  EXPECT_TRUE(editor->isVisible());
  editor->Grid().View()->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(editor->Editor().txtChannelWidth, stored) << "the typed width is not taken";
  width->setFocus();
  QApplication::processEvents();
  width->selectAll();
  QTest::keyClicks(width, "0.5");
  QTest::keyClick(width, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(editor->Grid().View()->hasFocus());
  EXPECT_EQ(width->text().toStdString(), "0.5");
  ASSERT_TRUE(platform::Services().settings);
  EXPECT_EQ(platform::Services().settings->GetSetting("Quorvex", "Settings", "LocationSortChannelWidth", ""), "0.5");
}

}  // namespace
}  // namespace qx::test
