// The grid design window offscreen: "Edit Grid" of the main toolbar's grid menu opens it on the
// board view's grid; the built-in grids, the boxes with their range checks, the label defaults,
// the design file and the product parameters.
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/grid_design.h"
#include "app/testers/qt/grid_design_window.h"
#include "app/model/tester_options.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/enums/printing.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using GridDesignWindowTest = ShellTest;
using qsb::qviAxes;
using qsb::qviGridView;

QLineEdit& GdwtBox(GridDesignWindow& window, const char* name) { return *window.findChild<QLineEdit*>(name); }

void GdwtLeave(GridDesignWindow& window, const char* name, const char* text) {
  GdwtBox(window, name).setText(text);
  GdwtBox(window, name).editingFinished();
}

TEST_F(GridDesignWindowTest, EditGridOpensTheWindowOnTheBoardViewsGrid) {
  MainForm w;
  w.MainMenuCommands().tbToolBar_ButtonMenuClick(kMainToolbar, "ShowGrid", "EC");
  auto* window = w.findChild<GridDesignWindow*>("frmGridView");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(), "Grid Design");
  const std::shared_ptr<qsb::GridView> grid = w.Quorvex1().View().Grid();
  ASSERT_EQ(window->Grid(), grid);

  window->findChild<QAction*>("mnuCorvaneGrids1")->trigger();
  EXPECT_FLOAT_EQ(grid->Origin(qviAxes::qvXAxis, qviGridView::qvGVCoordinates), 15.35f);
  EXPECT_EQ(GdwtBox(*window, "txtOrigin0").text().toStdString(), "15.35");
  EXPECT_EQ(GdwtBox(*window, "txtSize0").text().toStdString(), "18");
  EXPECT_TRUE(grid->Visible());
  EXPECT_EQ(grid->View(), qviGridView::qvGVCoordinates);

  // An origin out of range is refused with the range message and the boxes show the grid again.
  messages->ClearShown();
  GdwtLeave(*window, "txtOrigin0", "150");
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown().back().text, "Enter a value from -100 to 100!");
  EXPECT_EQ(GdwtBox(*window, "txtOrigin0").text().toStdString(), "15.35");
  EXPECT_FLOAT_EQ(grid->Origin(qviAxes::qvXAxis, qviGridView::qvGVCoordinates), 15.35f);
  GdwtLeave(*window, "txtOrigin1", "1.5");
  EXPECT_FLOAT_EQ(grid->Origin(qviAxes::qvYAxis, qviGridView::qvGVCoordinates), 1.5f);
  GdwtLeave(*window, "txtSize1", "12");
  EXPECT_EQ(grid->Columns(), 12);
  GdwtLeave(*window, "txtInterval0", "0.5");
  EXPECT_FLOAT_EQ(grid->Interval(qviAxes::qvXAxis), 0.5f);
  GdwtLeave(*window, "txtCoordinates1", "A-C");
  EXPECT_EQ(grid->Coordinates(3, qviAxes::qvYAxis), "C");

  // "Set Coordinates" for the box last entered: the Y labels from a typed start, downwards.
  window->CoordinatesEntered(1);
  EXPECT_EQ(window->findChild<QMenu*>("SetCoorMenu")->title().toStdString(), "Set Y Coordinates");
  messages->QueueText("40");
  window->findChild<QAction*>("mnuCoorDefaults3")->trigger();
  EXPECT_EQ(grid->Coordinates(1, qviAxes::qvYAxis), "40");
  EXPECT_EQ(grid->Coordinates(12, qviAxes::qvYAxis), "29");

  // The design file: saved, changed, opened again.
  const std::string path = (dir / "bank1.tsg").string();
  messages->QueueText(path);
  window->findChild<QAction*>("mnuFile1")->trigger();
  window->findChild<QAction*>("mnuCorvaneGrids0")->trigger();
  EXPECT_EQ(grid->Rows(), 37);
  messages->QueueText(path);
  window->findChild<QAction*>("mnuFile0")->trigger();
  EXPECT_EQ(grid->Rows(), 18);
  EXPECT_EQ(grid->Coordinates(1, qviAxes::qvYAxis), "40");
  // A file that is no grid design: the message, the grid kept.
  const std::string bad = WriteFile("bad.tsg", "GridView|1|2|x|4|5|6|7|8\r\n\r\n\r\n");
  messages->QueueText(bad);
  messages->ClearShown();
  window->findChild<QAction*>("mnuFile0")->trigger();
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown().back().text, "File is not a Grid View definition file!");
  EXPECT_EQ(grid->Rows(), 18);

  // The TRI8000 grid needs a board.
  messages->ClearShown();
  window->findChild<QAction*>("mnuTRIGrid0")->trigger();
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown().back().text, "No Circuit Board loaded!");

  // Colour, style and clear.
  messages->QueueColor(0x00FF00);
  window->PickColor();
  EXPECT_EQ(grid->Color(), 0x00FF00);
  messages->QueueCancel();
  window->PickColor();
  EXPECT_EQ(grid->Color(), 0x00FF00);
  window->findChild<QAction*>("mnuStyle2")->trigger();
  EXPECT_EQ(grid->Style(), qsb::qviGridViewStyle::qvGVSLines);
  GdwtLeave(*window, "txtSize0", "101");  // more than 100 rows is refused
  EXPECT_NE(grid->Rows(), 101);

  // "Save To Project" stores the design in the product and marks the project changed.
  auto owner = std::make_shared<qsb::Product>();
  auto board = owner->CircuitBoards().Add("B");
  board->psSetExtents(0, 0, 8, 4);
  CurrentSession().SetCurrentBoard(board);
  window->findChild<QAction*>("mnuTRIGrid0")->trigger();
  EXPECT_EQ(gfGetGridCoordinates(*grid, 1), "A,B,C,D,E,F,G,H");
  EXPECT_FLOAT_EQ(grid->Interval(qviAxes::qvXAxis), 1.0f);
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  CurrentSession().SetProjectChanged(false);
  window->findChild<QPushButton*>("cmdSave")->click();
  EXPECT_GT(gfFindProductParameter(*product, "GridView|", false), 0);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  window->findChild<QAction*>("mnuEdit0")->trigger();
  EXPECT_EQ(grid->Rows(), 0);
  EXPECT_EQ(GdwtBox(*window, "txtSize0").text().toStdString(), "0");
  window->close();
}

// "Show" and an opened design file turn the main window's grid switch on: the "View Grid" tick
// and the "ShowGrid" button follow. A file that cannot be opened says why; Ctrl keys pan the
// main board view.
TEST_F(GridDesignWindowTest, ShowAndOpenTurnTheMainWindowsGridSwitchOn) {
  MainForm w;
  w.MainMenuCommands().tbToolBar_ButtonMenuClick(kMainToolbar, "ShowGrid", "EC");
  auto* window = w.findChild<GridDesignWindow*>("frmGridView");
  ASSERT_NE(window, nullptr);
  const std::shared_ptr<qsb::GridView> grid = w.Quorvex1().View().Grid();
  QAction* tick = w.MainBars().EntryAction("GridMenu");
  ASSERT_NE(tick, nullptr);
  const ToolbarButton* button = w.MainMenuCommands().ToolbarAt(kMainToolbar).Find("ShowGrid");
  ASSERT_NE(button, nullptr);
  auto hide = [&] {
    if (tick->isChecked()) tick->trigger();
    ASSERT_FALSE(tick->isChecked());
    ASSERT_FALSE(grid->Visible());
  };
  hide();
  window->findChild<QPushButton*>("cmdShow")->click();
  EXPECT_TRUE(grid->Visible());
  EXPECT_EQ(grid->View(), qviGridView::qvGVCoordinates);
  EXPECT_TRUE(tick->isChecked());
  EXPECT_EQ(button->value, 1);

  const std::string path = (dir / "shown.tsg").string();
  messages->QueueText(path);
  window->findChild<QAction*>("mnuFile1")->trigger();
  hide();
  messages->QueueText(path);
  window->findChild<QAction*>("mnuFile0")->trigger();
  EXPECT_TRUE(grid->Visible());
  EXPECT_TRUE(tick->isChecked());
  EXPECT_EQ(button->value, 1);

  // A file that cannot be opened: the open routine's message with the reason, not the path.
  hide();
  const std::string missing = (dir / "missing.tsg").string();
  messages->QueueText(missing);
  messages->ClearShown();
  window->findChild<QAction*>("mnuFile0")->trigger();
  ASSERT_FALSE(messages->Shown().empty());
  ASSERT_EQ(messages->Shown().back().kind, platform::PromptKind::MsgBox);
  const std::string text = messages->Shown().back().text;
  EXPECT_EQ(text.rfind("Error opening file: ", 0), 0u) << text;
  EXPECT_GT(text.size(), std::string("Error opening file: ").size());
  EXPECT_EQ(text.find(missing), std::string::npos) << text;
  EXPECT_FALSE(tick->isChecked());

  // Ctrl+Right in the window pans the main board view.
  const float x = w.Quorvex1().View().CenterX();
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
  QCoreApplication::sendEvent(window, &right);
  EXPECT_NE(w.Quorvex1().View().CenterX(), x);
  // The Ctrl key's own press (Qt sends it without the Ctrl modifier) goes to the view's key
  // routine too; Esc with Ctrl and keys with Shift as well do not.
  const auto programsHook = window->passKeyToView;
  ASSERT_TRUE(programsHook);
  std::vector<int> passed;
  window->passKeyToView = [&](const QKeyEvent& event) {
    passed.push_back(event.key());
    programsHook(event);
  };
  QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &ctrl);
  QKeyEvent ctrlEsc(QEvent::KeyPress, Qt::Key_Escape, Qt::ControlModifier);
  QCoreApplication::sendEvent(window, &ctrlEsc);
  QKeyEvent ctrlShiftRight(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
  QCoreApplication::sendEvent(window, &ctrlShiftRight);
  EXPECT_EQ(passed, std::vector<int>{Qt::Key_Control});
  window->close();
}

// "File" > "Save" over an existing file asks the program's own "already exists" question: No keeps
// the old file, Yes replaces it; a new file is written without a question.
TEST_F(GridDesignWindowTest, SavingOverADesignFileAsksTheProgramsQuestion) {
  MainForm w;
  w.MainMenuCommands().tbToolBar_ButtonMenuClick(kMainToolbar, "ShowGrid", "EC");
  auto* window = w.findChild<GridDesignWindow*>("frmGridView");
  ASSERT_NE(window, nullptr);
  window->findChild<QAction*>("mnuCorvaneGrids1")->trigger();
  QAction* save = window->findChild<QAction*>("mnuFile1");
  const std::filesystem::path path = dir / "design.tsg";
  auto read = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  auto questions = [&] {
    int n = 0;
    for (const auto& shown : messages->Shown()) n += shown.kind == platform::PromptKind::MsgBox;
    return n;
  };
  messages->ClearShown();
  messages->QueueText(path.string());
  save->trigger();
  EXPECT_EQ(questions(), 0);
  ASSERT_NE(read().find("GridView"), std::string::npos);
  {
    std::ofstream old(path, std::ios::binary);
    old << "OLD";
  }
  struct Case {
    platform::MsgBoxResult answer;
    bool replaced;
  } cases[] = {{platform::MsgBoxResult::No, false}, {platform::MsgBoxResult::Yes, true}};
  for (const Case& c : cases) {
    messages->ClearShown();
    messages->QueueText(path.string());
    messages->QueueAnswer(c.answer);
    save->trigger();
    ASSERT_EQ(questions(), 1);
    EXPECT_EQ(messages->Shown().back().text, path.string() + " already exists! Do you want to replace it?");
    EXPECT_EQ(read() != "OLD", c.replaced);
  }
  EXPECT_NE(read().find("GridView"), std::string::npos);
  window->close();
}

TEST_F(GridDesignWindowTest, TheToolbars3070GridSwitchShowsTheFixtureSizesGrid) {
  MainForm w;
  const std::shared_ptr<qsb::GridView> grid = w.Quorvex1().View().Grid();
  TesterOptions().FixtureSize = 1;
  w.MainMenuCommands().tbToolBar_ButtonClick(kMainToolbar, "Grid", 1);
  EXPECT_TRUE(grid->Visible());
  EXPECT_EQ(grid->View(), qviGridView::qvGVCoordinates);
  EXPECT_FLOAT_EQ(grid->Origin(qviAxes::qvXAxis, qviGridView::qvGVCoordinates), 15.35f);
  EXPECT_EQ(grid->Rows(), 18);
  w.MainMenuCommands().tbToolBar_ButtonClick(kMainToolbar, "Grid", 0);
  EXPECT_FALSE(grid->Visible());
}

}  // namespace
}  // namespace qx::test
