// The windows and panels work on the board in front of the user, never merely on the board loaded
// last: a revision loaded beside the board, the board's own pop-up while another board is
// current, a panel of copies loaded from the panel editor.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/analysis/dft_analysis.h"
#include "app/analysis/dft_panel.h"
#include "app/analysis/qt/dft_panel_widget.h"
#include "app/base/captions.h"
#include "app/base/session.h"
#include "app/library/qt/device_window.h"
#include "app/reports/qt/bom_wizard_window.h"
#include "app/base/toolbar_indexes.h"
#include "boardlib/devices/devices.h"
#include "platform/ui/tree_view.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/views/board_commands.h"
#include "app/views/design_centre.h"
#include "app/views/gerber_load_form.h"
#include "app/views/main_views.h"
#include "app/views/qt/add_board_window.h"
#include "app/views/qt/panels_window.h"
#include "app/views/qt/quorvex_widget.h"
#include "app/views/revision_manager.h"
#include "app/base/program_state.h"
#include "platform/ui/messages.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/design_centre_clicks.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

class BoardInFrontMainTest : public ShownMainWindowTest {
 protected:
  std::string Sample() { return quorvex::test::CopySharedSample(dir, "gencad/video.cad").string(); }
  // The video board loaded into the main product, then into a new revision "Rev A" from File >
  // Circuit Boards > "Load Revision" the same board again, or a blank board. Returns the two boards.
  std::pair<std::shared_ptr<qsb::CircuitBoard>, std::shared_ptr<qsb::CircuitBoard>> BoardAndRevision(
      const std::string& path, bool sameBoard = false) {
    if (!LoadThroughAddBoardWindow(*window, *messages, "GenCAD", path)) return {};
    auto main = CurrentSession().CurrentBoard();
    messages->QueueText("Rev A");
    if (!LoadThroughAddBoardWindow(*window, *messages, sameBoard ? "GenCAD" : "Blank PCB",
                                   sameBoard ? path : "Rev board", [] {}, "mnuCircuitBoard(1)"))
      return {};
    QApplication::processEvents();
    std::shared_ptr<qsb::CircuitBoard> revision;
    for (const auto& p : CurrentSession().System().Products())
      if (p && p->Name() == "Rev A" && p->CircuitBoards().Count() == 1) revision = p->CircuitBoards().Item(1);
    return {main, revision};
  }
  // When the add-board window comes up: the GenCAD row chosen, the file answered, OK pressed.
  void AnswerAddBoard(const std::string& path, bool& answered) {
    QTimer::singleShot(0, [this, path, &answered] {
      AddBoardWindow* dialog = ShownWindow<AddBoardWindow>();
      if (!dialog) return;
      const auto found = dialog->FileTypes().findItems("GenCAD (cad)", Qt::MatchExactly);
      if (found.size() != 1) return dialog->Cancel().click();
      dialog->FileTypes().setCurrentItem(found.front());
      messages->QueueText(path);
      answered = true;
      dialog->OK().click();
    });
  }
};

TEST_F(BoardInFrontMainTest, ARevisionLoadedBesideTheBoardLeavesTheBoardToTheToolWindows) {
  const std::string path = Sample();
  if (path.empty()) GTEST_SKIP() << "sample files not found";
  const auto [main, revision] = BoardAndRevision(path);
  ASSERT_TRUE(main);
  ASSERT_TRUE(revision) << "the revision holds its board";
  EXPECT_EQ(window->Views().Quorvex1().CurrentCircuitBoard(), main);
  EXPECT_EQ(window->Views().Quorvex2().CurrentCircuitBoard(), revision) << "the revision beside it";
  EXPECT_EQ(CurrentSession().CurrentBoard(), main) << "the board of the first view stays current";
  // The Device Editor from the main toolbar lists the board's devices, not the blank revision's.
  QAction* devices = nullptr;
  if (QAction* button = window->MainBars().ButtonAction(kMainToolbar, "DeviceEdit"); button && button->menu())
    for (QAction* a : button->menu()->actions())
      if (a->text() == "Device Editor") devices = a;
  ASSERT_NE(devices, nullptr);
  devices->trigger();
  QApplication::processEvents();
  auto* editor = ShownWindow<DeviceWindow>();
  ASSERT_NE(editor, nullptr);
  auto& library = editor->State().LibraryTree(0);
  library.UserExpand("PNK|ALDK|");
  const platform::TreeNode* all = library.Find("PNK|ALDK|");
  ASSERT_NE(all, nullptr);
  ASSERT_FALSE(all->Children().empty());
  EXPECT_NE(all->Children().front()->Text(), "None") << "the board's devices";
  EXPECT_EQ(all->Children().size(), static_cast<size_t>(main->Container()->Devices().Count()));
  editor->close();
  QApplication::processEvents();
  // Tools > "Bill Of Materials Import" opens on the board, not on the revision.
  window->MainBars().EntryAction("mnuBoardTools(0)")->trigger();
  QApplication::processEvents();
  auto* wizard = ShownWindow<BomWizardWindow>();
  ASSERT_NE(wizard, nullptr);
  EXPECT_EQ(wizard->Wizard().CircuitBoard(0), main);
  wizard->close();
  QApplication::processEvents();
}

// The board's pop-up (as the project tree's board node opens it, the board not made current)
// opens the Gerber layers for that board while the revision's board is current.
TEST_F(BoardInFrontMainTest, GerberLayersFromABoardsPopUpGoOntoThatBoard) {
  const std::string path = Sample();
  if (path.empty()) GTEST_SKIP() << "sample files not found";
  const auto [main, revision] = BoardAndRevision(path);
  ASSERT_TRUE(main);
  ASSERT_TRUE(revision);
  CurrentSession().SetCurrentBoard(revision);  // the user worked on the revision last
  for (const char* row : {"Gerber Layers", "Gerber Mask Layers"}) {
    SCOPED_TRACE(row);
    messages->QueuePopup({"Load", "Layers", row});
    RunEditCircuitBoardMenu(main.get());
    QApplication::processEvents();
    EXPECT_EQ(gfrmGerber().Board(), main.get());
  }
  EXPECT_EQ(CurrentSession().CurrentBoard(), revision) << "the pop-up leaves the current board as it was";
}

// Load Panel makes four copies of the board; the set-up of the loaded product makes the copy
// loaded last current, and the panels show it.
TEST_F(BoardInFrontMainTest, AfterLoadPanelThePanelsShowTheBoardLoadedLast) {
  const std::string path = Sample();
  if (path.empty()) GTEST_SKIP() << "sample files not found";
  ClickDesignHeader(*window, 5);  // the DFT panel open while the panel loads
  window->MainBars().EntryAction("mnuCircuitBoard(3)")->trigger();
  QApplication::processEvents();
  PanelsWindow* editor = ShownWindow<PanelsWindow>();
  ASSERT_NE(editor, nullptr);
  editor->OriginOption(1).click();
  for (int box = 0; box < 4; ++box) editor->Logic().SetGridText(box, box < 2 ? "2" : "3");
  editor->CreateGridButton().click();
  ASSERT_EQ(editor->Logic().Entries().size(), 4u);
  bool answered = false;
  AnswerAddBoard(path, answered);
  editor->LoadPanelButton().click();
  ASSERT_TRUE(answered);
  editor->close();
  QApplication::processEvents();
  auto product = CurrentSession().CurrentProduct();
  ASSERT_EQ(product->CircuitBoards().Count(), 4);
  const auto last = product->CircuitBoards().Item(4);
  EXPECT_EQ(CurrentSession().CurrentBoard(), last);
  EXPECT_EQ(window->Views().probeCoverageCaption, "Probe Coverage: " + gfGetCircuitBoardCaption(last.get(), false));
  DftPanelWidget* dft = window->Panes().DftPanel();
  ASSERT_NE(dft, nullptr);
  ASSERT_TRUE(dft->Panel().Analysis());
  EXPECT_EQ(dft->Panel().Analysis()->CB(), last);
}

// The revision page's open button, "Load Circuit Board To Revision", on a project without a
// revision: it asks the revision's name, then the board, and shows that board beside the main one.
TEST_F(BoardInFrontMainTest, TheFirstLoadToRevisionFromTheRevisionPageShowsItsBoard) {
  const std::string path = Sample();
  if (path.empty()) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(LoadThroughAddBoardWindow(*window, *messages, "GenCAD", path));
  auto main = CurrentSession().CurrentBoard();
  ASSERT_TRUE(main);
  if (DesignCentre::View() != kRevisionDesignView) ClickDesignHeader(*window, kDesignRevisions);
  ASSERT_EQ(DesignCentre::View(), kRevisionDesignView);
  QAction* load = nullptr;
  for (QAction* a : window->Panes().DesignCentre()->findChildren<QAction*>("ACBTR"))
    if (a->isEnabled()) load = a;
  ASSERT_NE(load, nullptr);
  messages->QueueText("Rev A");
  bool answered = false;
  AnswerAddBoard(path, answered);
  load->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(answered) << "the add-board window came for the revision";
  std::shared_ptr<qsb::Product> revision;
  for (const auto& p : CurrentSession().System().Products())
    if (p && p->Name() == "Rev A") revision = p;
  ASSERT_TRUE(revision);
  ASSERT_EQ(revision->CircuitBoards().Count(), 1) << "the revision holds the board loaded";
  EXPECT_TRUE(window->Quorvex2().isVisible());
  EXPECT_EQ(window->Views().Quorvex2().CurrentCircuitBoard(), revision->CircuitBoards().Item(1));
  EXPECT_EQ(window->Views().Quorvex1().CurrentCircuitBoard(), main);
}

}  // namespace
}  // namespace qx::test
