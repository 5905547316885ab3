// The X-ray programmer opened by Testers > Print binds the main window's current product: the
// origin choice and the panel moves take the product current then (and move that one), a current
// product without boards keeps the panel bound before, and "Mark 1 To Mark 2" moves under the
// hourglass.
#include <QLineEdit>
#include <QLabel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTabBar>

#include <memory>
#include <string>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/board_outline_polygon.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/qt/corvane5dx_window.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using Corvane5DXBindingTest = ShellTest;

// A panel of one 2 x 1 inch board with the part R1 at its centre, the whole panel moved by dx.
struct CdxbPanel {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  CdxbPanel(const std::string& name, const std::string& panelName, float dx) {
    board = product->CircuitBoards().Add(name);
    board->SetName(name);
    product->CircuitBoards().SetName(panelName);
    auto outline = gfGetCBOutlinePolyGon(board.get());
    outline->StartAt(0, 0);
    outline->LineTo(2, 0);
    outline->LineTo(2, 1);
    outline->LineTo(0, 1);
    outline->LineTo(0, 0);
    outline->EndLine();
    auto part = board->Parts()->Add("R1", qsb::qviSides::qvTop, 1, 0.5f);
    part->PinAdd1("1", 1, 0.5f, qsb::qviSides::qvTop, 0, qsb::qviAccessType::qvATAccessible,
                  qsb::qviPinConnect::qviPMNone);
    part->SetPackageRef("R0603");
    if (dx != 0) product->CircuitBoards().Move(dx, 0);
  }
  float PartX() { return board->Parts()->Item("R1")->XCenter(); }
};

Corvane5DXWindow* CdxbOpen(MainForm& w) {
  Program().tables.currentTesterKey = "C5DX|";
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  return w.findChild<Corvane5DXWindow*>("frmCorvane5DX");
}

std::string CdxbLine(Corvane5DXWindow& window, int row) {
  QListWidget& list = window.Preview();
  return row < list.count() ? list.item(row)->text().toStdString() : std::string();
}

TEST_F(Corvane5DXBindingTest, OriginAndMovesTakeTheCurrentProduct) {
  CdxbPanel a("A", "PANELA", 0), b("B", "PANELB", 3);
  MainForm w;
  CurrentSession().SetCurrentProduct(a.product);
  CurrentSession().SetCurrentBoard(a.board);
  Corvane5DXWindow* window = CdxbOpen(w);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(CdxbLine(*window, 1), "# Panel Name: PANELA");

  // Another product made current: picking an origin binds the window to it.
  CurrentSession().SetCurrentProduct(b.product);
  CurrentSession().SetCurrentBoard(b.board);
  auto* origin = window->findChild<QComboBox*>("cmbOrigin");
  ASSERT_NE(origin, nullptr);
  origin->activated(0);
  EXPECT_EQ(CdxbLine(*window, 1), "# Panel Name: PANELB");
  EXPECT_EQ(window->windowTitle().toStdString(), "Corvane 5DX Test Programmer: B(1)");
  EXPECT_EQ(window->StatusText(2), "LL Corner: (3000, 0)");

  // The corner move moves the current product's boards, the other panel stays.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->findChild<QAction*>("mnuMove0")->trigger();
  EXPECT_NEAR(b.PartX(), 1, 1e-5);
  EXPECT_NEAR(a.PartX(), 1, 1e-5);
  EXPECT_EQ(window->StatusText(2), "LL Corner: (0, 0)");

  // A panel move made after yet another product became current moves that product.
  CurrentSession().SetCurrentProduct(a.product);
  CurrentSession().SetCurrentBoard(a.board);
  qsb::qviSides side = qsb::qviSides::qvTop;
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, 0, 0, side, true);
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker2, 0.5f, 0, side, true);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->findChild<QAction*>("mnuMove2")->trigger();
  EXPECT_NEAR(a.PartX(), 1.5f, 1e-5);
  EXPECT_NEAR(b.PartX(), 1, 1e-5);
  EXPECT_EQ(CdxbLine(*window, 1), "# Panel Name: PANELA");
  window->close();
}

// "Mark 1 To Mark 2" shows the hourglass from the move until the window is bound again (the
// main views are redrawn under it); the other moves do not.
// Testers > Print again brings a minimised X-ray window back.
TEST_F(Corvane5DXBindingTest, OpeningAgainRestoresAMinimisedWindow) {
  CdxbPanel a("A", "PANELA", 0);
  MainForm w;
  CurrentSession().SetCurrentProduct(a.product);
  CurrentSession().SetCurrentBoard(a.board);
  Corvane5DXWindow* window = CdxbOpen(w);
  ASSERT_NE(window, nullptr);
  window->showMinimized();
  ASSERT_TRUE(window->isMinimized());
  EXPECT_EQ(CdxbOpen(w), window);
  EXPECT_FALSE(window->isMinimized());
  // The two Board_ID boxes are labelled by their sides.
  for (const auto& [index, side] : {std::pair{0, "Top"}, {1, "Bottom"}}) {
    auto* label = window->findChild<QLabel*>(QString("lblBoardID") + QString::number(index));
    ASSERT_NE(label, nullptr) << side;
    EXPECT_EQ(label->text().toStdString(), side);
    EXPECT_EQ(label->buddy(), window->findChild<QLineEdit*>(QString("txtBoardID") + QString::number(index)));
  }
  window->close();
}

TEST_F(Corvane5DXBindingTest, MarkToMarkMovesUnderTheHourglass) {
  CdxbPanel a("A", "PANELA", 0);
  MainForm w;
  CurrentSession().SetCurrentProduct(a.product);
  CurrentSession().SetCurrentBoard(a.board);
  Corvane5DXWindow* window = CdxbOpen(w);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->redrawViews);
  std::vector<bool> hourglass;
  window->redrawViews = [&hourglass, redraw = window->redrawViews] {
    const QCursor* cursor = QApplication::overrideCursor();
    hourglass.push_back(cursor && cursor->shape() == Qt::WaitCursor);
    redraw();
  };
  qsb::qviSides side = qsb::qviSides::qvTop;
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, 0, 0, side, true);
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker2, 0.25f, 0.5f, side, true);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->findChild<QAction*>("mnuMove2")->trigger();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->findChild<QAction*>("mnuMove0")->trigger();
  EXPECT_EQ(hourglass, (std::vector<bool>{true, false}));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_NEAR(a.PartX(), 1, 1e-5);  // moved by (0.25, 0.5), then its corner back to (0,0)
  window->close();
}

// A current product without a board keeps the board and panel bound before: reopened, the window
// still shows and writes that panel.
TEST_F(Corvane5DXBindingTest, AProductWithoutBoardsKeepsThePanelBoundBefore) {
  CdxbPanel a("A", "PANELA", 1);
  auto empty = std::make_shared<qsb::Product>();
  empty->CircuitBoards().SetName("EMPTY");
  MainForm w;
  CurrentSession().SetCurrentProduct(a.product);
  CurrentSession().SetCurrentBoard(a.board);
  Corvane5DXWindow* window = CdxbOpen(w);
  ASSERT_NE(window, nullptr);
  // The preview's lines but its date stamp, which moves on with the clock.
  const auto undated = [&] {
    std::vector<std::string> lines;
    for (int i = 0; i < window->Preview().count(); ++i)
      if (CdxbLine(*window, i).rfind("# Date:", 0) != 0) lines.push_back(CdxbLine(*window, i));
    return lines;
  };
  const std::vector<std::string> before = undated();
  ASSERT_GT(before.size(), 2u);

  CurrentSession().SetCurrentProduct(empty);
  CurrentSession().SetCurrentBoard(nullptr);
  ASSERT_EQ(CdxbOpen(w), window);
  EXPECT_EQ(undated(), before);
  EXPECT_EQ(window->windowTitle().toStdString(), "Corvane 5DX Test Programmer: A(1)");
  EXPECT_EQ(window->StatusText(0), "Panel Name: PANELA");
  EXPECT_EQ(window->StatusText(2), "LL Corner: (1000, 0)");
  // The origin choice measures the kept panel again.
  window->findChild<QComboBox*>("cmbOrigin")->activated(1);
  EXPECT_FLOAT_EQ(window->Project().PanelWidth(), 3);
  window->findChild<QComboBox*>("cmbOrigin")->activated(0);
  EXPECT_FLOAT_EQ(window->Project().PanelWidth(), 2);
  window->ShowTab("Board");
  bool r1 = false;
  for (int i = 0; i < window->Preview().count(); ++i) r1 |= CdxbLine(*window, i).rfind("@R1 ", 0) == 0;
  EXPECT_TRUE(r1);
  window->close();
}

}  // namespace
}  // namespace qx::test
