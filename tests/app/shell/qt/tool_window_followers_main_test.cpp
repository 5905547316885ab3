// Tool windows opened on the real main window, offscreen, on a sample board: a part, a test
// point or a picking release made in the main window reaches the open window.
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QLabel>
#include <QListWidget>
#include <QtTest/QTest>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/base/model_lookups.h"
#include "app/base/session.h"
#include "app/probes/qt/rule_windows.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/shell/tool_windows.h"
#include "app/testers/qt/test_programmer_window.h"
#include "app/views/main_views.h"
#include "app/views/form_windows.h"
#include "app/views/qt/form_queries_qt.h"
#include "app/views/qt/layer_window.h"
#include "app/views/qt/mag_glass_window.h"
#include "app/views/qt/quorvex_widget.h"
#include "app/views/tree_click_calls.h"
#include "app/model/board_tree_nodes.h"
#include "platform/ui/tree_view.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/app/views/qt/widget_events.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

class ToolWindowFollowersMainTest : public ShownMainWindowTest {
 protected:
  // Opens the sample board; false (the test skips) without the sample files.
  bool LoadSample() {
    const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
    if (!std::filesystem::exists(path)) return false;
    EXPECT_TRUE(AddGenCADBoard(*window, path));
    InstallFormQueries();  // the followers are called only while their window shows
    return true;
  }
  std::shared_ptr<qsb::CircuitBoard> Board() const {
    auto board = CurrentSession().CurrentBoard();
    if (!board) board = CurrentSession().CurrentProduct()->CircuitBoards().Item(1);
    return board;
  }
  void Open(const std::string& form) {
    FormRequest request{form, FormPlacement::Own};
    request.mode = form == "frm3070Reports" ? 0 : -1;
    request.board = form == "frm3070Reports";
    window->CommandHost().OpenForm(request);
  }
};

// The name of the part record shown on the preview line; empty for other lines.
std::string PartOnLine(const TestProgrammerWindow& programmer, int line) {
  const ReportOutput& preview = programmer.Preview();
  if (line < 0 || line >= static_cast<int>(preview.itemData.size())) return {};
  const int32_t n = preview.itemData[static_cast<size_t>(line)];
  if (n <= 0 || n >= static_cast<int32_t>(preview.items.size())) return {};
  const ReportLineItem& item = preview.items[static_cast<size_t>(n)];
  return item.ItemKind == 1 ? item.ItemName : std::string();
}

TEST_F(ToolWindowFollowersMainTest, CurrentPartSelectsItsLineInTheTestProgrammerPreview) {
  if (!LoadSample()) GTEST_SKIP() << "sample files not found";
  Open("frm3070Reports");
  auto* programmer = ShownWindow<TestProgrammerWindow>();
  ASSERT_NE(programmer, nullptr);
  programmer->ShowTab("Board");
  QListWidget& list = programmer->BoardList();
  // Two parts with lines far apart, the later one first: each must move the selection.
  std::vector<std::string> parts;
  for (int line = 0; line < list.count(); ++line)
    if (std::string name = PartOnLine(*programmer, line); !name.empty()) parts.push_back(name);
  ASSERT_GE(parts.size(), 2u);
  list.setCurrentRow(0);
  auto board = Board();
  for (const std::string& name : {parts.back(), parts.front()}) {
    SCOPED_TRACE(name);
    auto part = board->Parts()->LookUp(name);
    ASSERT_NE(part, nullptr);
    window->Views().SetCurrentPart(part, false, true, nullptr);
    EXPECT_EQ(PartOnLine(*programmer, list.currentRow()), name);
  }
}

// A part's line and a pin's line chosen in the test programmer's preview make that part the main
// window's current part, through the hook the program installs.
TEST_F(ToolWindowFollowersMainTest, ATestProgrammerPartLineMakesItsPartCurrent) {
  if (!LoadSample()) GTEST_SKIP() << "sample files not found";
  Open("frm3070Reports");
  auto* programmer = ShownWindow<TestProgrammerWindow>();
  ASSERT_NE(programmer, nullptr);
  programmer->ShowTab("Board");
  QListWidget& list = programmer->BoardList();
  const ReportOutput& preview = programmer->Preview();
  auto board = Board();
  // The first part line, and a pin line of another part.
  int partRow = -1, pinRow = -1;
  std::string partName, pinPart;
  for (size_t line = 0; line < preview.itemData.size(); ++line) {
    const int32_t n = preview.itemData[line];
    if (n <= 0 || n >= static_cast<int32_t>(preview.items.size())) continue;
    const ReportLineItem& item = preview.items[static_cast<size_t>(n)];
    if (item.ItemKind == 1 && partRow < 0) {
      partRow = static_cast<int>(line);
      partName = item.ItemName;
    }
    if (item.ItemKind == 4 && pinRow < 0 && partRow >= 0 && item.ItemName != partName) {
      pinRow = static_cast<int>(line);
      pinPart = item.ItemName;
    }
  }
  ASSERT_GE(partRow, 0);
  window->Views().SetCurrentPart(nullptr, false, true, nullptr);
  list.setCurrentRow(partRow);
  ASSERT_TRUE(board->Parts()->Current());
  EXPECT_EQ(board->Parts()->Current()->Name(), partName);
  if (pinRow < 0) GTEST_SKIP() << "no pin line of another part";
  list.setCurrentRow(pinRow);
  ASSERT_TRUE(board->Parts()->Current());
  EXPECT_EQ(board->Parts()->Current()->Name(), pinPart);
}

TEST_F(ToolWindowFollowersMainTest, CurrentTestPointIsListedInTheTipChoiceWindow) {
  if (!LoadSample()) GTEST_SKIP() << "sample files not found";
  auto board = Board();
  ASSERT_TRUE(board);
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  const int32_t first = set->TPAddWithNet(1, "TP1", 1, 1, qsb::qviSides::qvTop, 0.05f, 0);
  const int32_t second = set->TPAddWithNet(1, "TP2", 2, 1, qsb::qviSides::qvTop, 0.05f, 0);
  set->SetTPFamily(first, 1);
  set->SetTPFamily(second, 1);
  auto my = CurrentMyFixture().MyCircuitBoards().Item(board->Key());
  if (!my) my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "MFK|");
  Open("frmSelectProbeTips");
  auto* tips = ShownWindow<SelectProbeTipsWindow>();
  ASSERT_NE(tips, nullptr);
  auto* label = tips->findChild<QLabel*>("lblProbe");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->text().isEmpty());
  for (int32_t index : {second, first}) {
    const std::string name = set->TPName(index);
    SCOPED_TRACE(name);
    window->Views().SetCurrentTP(set.get(), index, false);
    EXPECT_NE(label->text().toStdString().find(", " + name + ", "), std::string::npos)
        << label->text().toStdString();
    EXPECT_EQ(tips->Logic().TestPointID(), set->TPID(index));
    EXPECT_GT(tips->Tips().count(), 0);
  }
  // A right click on a test point's tip node in the project tree lists that test point as well.
  TreeClicks().ListProbeTips(second, my);
  EXPECT_EQ(tips->Logic().TestPointID(), set->TPID(second));
  // The right click itself: the tip node of the first test point in the board data tree.
  platform::TreeView tree;
  const std::string key =
      "CBTK|CB|" + board->Key() + "|PO|" + std::to_string(set->TPID(first)) + "|TIP";
  const platform::TreeNode* tip = tree.Add("", platform::TreeRelation::Child, {.key = key, .text = "Tip: x", .tag = "Tip"});
  ASSERT_NE(tip, nullptr);
  gsTreeNodeClick(tree, *tip, 2);
  EXPECT_EQ(tips->Logic().TestPointID(), set->TPID(first));
}

TEST_F(ToolWindowFollowersMainTest, LayerWindowTakesTheFocusAfterAPickingRelease) {
  if (!LoadSample()) GTEST_SKIP() << "sample files not found";
  Open("frmLayer");
  auto* layer = ShownWindow<LayerWindow>();
  ASSERT_NE(layer, nullptr);
  struct ModeCase {
    int32_t mode;
    bool takesFocus;
  };
  // The area, outside-area and click picking modes; a plain release leaves the main window active.
  for (const ModeCase& c : {ModeCase{42, true}, ModeCase{43, true}, ModeCase{78, true}, ModeCase{0, false}}) {
    SCOPED_TRACE(c.mode);
    // A tool window counts as active with its owner, so the test asks which window is active.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }));
    window->Views().SetCursorMode(c.mode);
    window->Views().Quorvex_MouseUpOnPanOrZoom(0);
    if (c.takesFocus) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == layer; }));
    } else {
      QCoreApplication::processEvents();
      EXPECT_EQ(QApplication::activeWindow(), window.get());
    }
  }
  window->Views().SetCursorMode(0);
}


// With the magnifier open on the main view, the main view's cursor mode goes on when the focus
// moves into the magnifier's board view, and ends when it moves to any other control.
TEST_F(ToolWindowFollowersMainTest, TheMainViewsCursorModeGoesOnOnlyIntoTheMagnifiersView) {
  if (!LoadSample()) GTEST_SKIP() << "sample files not found";
  EventDevices devices;
  QuorvexWidget& main = window->Quorvex1();
  auto* magnifier = static_cast<MagGlassWindow*>(window->findChild<QWidget*>("frmMagGlass"));
  ASSERT_NE(magnifier, nullptr);
  // Alt and a drag in the main view open the magnifier on the dragged area.
  const QPoint from(main.width() / 3, main.height() / 3), to(main.width() / 2, main.height() / 2);
  Press(main, from, Qt::LeftButton, Qt::AltModifier);
  Move(main, (from + to) / 2, Qt::LeftButton, Qt::AltModifier);
  Move(main, to, Qt::LeftButton, Qt::AltModifier);
  Release(main, to, Qt::LeftButton, Qt::AltModifier);
  ASSERT_TRUE(magnifier->isVisible());
  MainViews& views = window->Views();
  auto focusMainView = [&] {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }));
    main.setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &main; }));
  };
  constexpr int32_t kSetMarker1 = 10;
  views.SetCursor(kSetMarker1, 2);
  focusMainView();
  magnifier->ViewWidget().setFocus(Qt::MouseFocusReason);
  magnifier->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &magnifier->ViewWidget(); }));
  EXPECT_EQ(views.gCursorMode, kSetMarker1);
  // Another control of the main window: the view port's board box.
  focusMainView();
  ASSERT_EQ(views.gCursorMode, kSetMarker1);
  auto* box = window->findChild<QWidget*>("cmbCurrentCB(0)");
  ASSERT_NE(box, nullptr);
  box->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != &main; }));
  EXPECT_EQ(views.gCursorMode, 0);
}

// The magnifier an Alt-drag opens, never placed before, stands at its default place, and the frame
// it draws in the main view around what it shows goes when it closes.
TEST_F(ToolWindowFollowersMainTest, TheMagnifierOpensAtItsDefaultPlaceAndTakesItsFrameAlongWhenItCloses) {
  if (!LoadSample()) GTEST_SKIP() << "sample files not found";
  EventDevices devices;
  QuorvexWidget& main = window->Quorvex1();
  auto* magnifier = static_cast<MagGlassWindow*>(window->findChild<QWidget*>("frmMagGlass"));
  ASSERT_NE(magnifier, nullptr);
  QApplication::processEvents();
  // The board's picture as the screen shows it (the window's pixels, not a fresh paint), without
  // the readouts of the status line below it.
  auto shown = [&] {
    QApplication::processEvents();
    const QPoint at = main.mapTo(window.get(), QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(window->winId(), at.x(), at.y(), main.width(), main.height() - 40)
        .toImage();
  };
  const QImage before = shown();
  const QPoint from(main.width() / 3, main.height() / 3), to(main.width() / 2, main.height() / 2);
  Press(main, from, Qt::LeftButton, Qt::AltModifier);
  Move(main, (from + to) / 2, Qt::LeftButton, Qt::AltModifier);
  Move(main, to, Qt::LeftButton, Qt::AltModifier);
  Release(main, to, Qt::LeftButton, Qt::AltModifier);
  ASSERT_TRUE(magnifier->isVisible());
  QApplication::processEvents();
  const FormRect place = gfWidgetFormRect(*magnifier);
  EXPECT_NEAR(place.left, 200, 15);
  EXPECT_NEAR(place.top, 200, 15);
  ASSERT_TRUE(shown() != before) << "the frame is drawn";
  magnifier->close();
  EXPECT_TRUE(shown() == before) << "the frame is left in the view";
}

// A click on a pad in the main view, with the test programmer open, selects the board_xy preview
// line of the location at that pad.
TEST_F(ToolWindowFollowersMainTest, APadClickSelectsItsLocationLineInTheTestProgrammerPreview) {
  if (!LoadSample()) GTEST_SKIP() << "sample files not found";
  Open("frm3070Reports");
  auto* programmer = ShownWindow<TestProgrammerWindow>();
  ASSERT_NE(programmer, nullptr);
  // The board_xy preview follows, whatever tab is shown.
  programmer->ShowTab("BoardXY");
  programmer->ShowTab("Board");
  QListWidget& list = programmer->BoardXYList();
  auto board = Board();
  auto top = gfGetTopLayer(board.get());
  ASSERT_NE(top, nullptr);
  // The preview lines of locations on top-side pads, by the pad's centre.
  struct Found {
    int line;
    float x, y;
  };
  std::vector<Found> found;
  const ReportOutput& preview = programmer->PreviewXY();
  for (size_t line = 0; line < preview.itemData.size() && found.size() < 2; ++line) {
    const int32_t n = preview.itemData[line];
    if (n <= 0 || n >= static_cast<int32_t>(preview.items.size())) continue;
    const ReportLineItem& item = preview.items[static_cast<size_t>(n)];
    if (item.ItemKind < 3 || !(item.Side == 1 || item.Side == 3)) continue;
    const int32_t pad = top->FindPad(item.X, item.Y);
    if (pad < 1 || std::abs(top->PadX(pad) - item.X) > 0.001f || std::abs(top->PadY(pad) - item.Y) > 0.001f)
      continue;
    if (!found.empty() && std::abs(found.back().x - item.X) < 0.01f && std::abs(found.back().y - item.Y) < 0.01f)
      continue;
    found.push_back({static_cast<int>(line), item.X, item.Y});
  }
  if (found.size() < 2) GTEST_SKIP() << "no two top-side pad locations in the preview";
  MainViews& views = window->Views();
  // A location line's record, shown through the program's hook, clicks the main view there: the
  // click's pad search comes back to the line.
  for (const Found& f : {found.back(), found.front()}) {
    SCOPED_TRACE(f.line);
    const ReportLineItem item = preview.items[static_cast<size_t>(preview.itemData[static_cast<size_t>(f.line)])];
    list.setCurrentRow(-1);
    ASSERT_TRUE(programmer->displayObject);
    programmer->displayObject(item);
    ASSERT_GE(list.currentRow(), 0);
    const ReportLineItem& back =
        preview.items[static_cast<size_t>(preview.itemData[static_cast<size_t>(list.currentRow())])];
    EXPECT_NEAR(back.X, f.x, 0.001f);
    EXPECT_NEAR(back.Y, f.y, 0.001f);
  }
  window->Quorvex1().View().SetSide(qsb::qviSides::qvTop, found.front().x, found.front().y);
  list.setCurrentRow(-1);
  for (const Found& f : {found.back(), found.front()}) {
    SCOPED_TRACE(f.line);
    // The end of a plain left click, as the view raises it.
    views.gClickPending = true;
    window->Quorvex1().View().Events().ClickedOnDone(1, 0, f.x, f.y, qsb::qviSnapTo{});
    const int32_t n = preview.itemData[static_cast<size_t>(list.currentRow() < 0 ? 0 : list.currentRow())];
    ASSERT_GE(list.currentRow(), 0);
    const ReportLineItem& shown = preview.items[static_cast<size_t>(n)];
    EXPECT_NEAR(shown.X, f.x, 0.001f);
    EXPECT_NEAR(shown.Y, f.y, 0.001f);
  }
}
}  // namespace
}  // namespace qx::test
