// "Auto Add Cutouts To Parts" on a real board from the plates editor of the shown main window:
// the pockets it reports are the rows of the main window's cutouts grid, the last one current,
// whichever plate was current before, and the plate's program counts them.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <filesystem>
#include <string>

#include "app/base/session.h"
#include "app/fixture/part_cutouts.h"
#include "app/model/board_tree_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/views/main_views.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "platform/ui/tree_view.h"
#include "app/fixture/plate_select.h"
#include "app/fixture/plates.h"
#include "app/fixture/qt/plate_reports_window.h"
#include "app/fixture/qt/plates_window.h"
#include "app/model/plate_lookups.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/views/qt/design_centre_widget.h"
#include "app/views/qt/plates_page_widget.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/qt/qt_data_grid.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/design_centre_clicks.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

#include "tests/app/fixture/hardware_tools.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

class PartCutoutsMainTest : public ShownMainWindowTest {
 protected:
  // The number a status panel of the plate reports window shows after its caption.
  static int StatusNumber(const QWidget& window, const QString& caption) {
    for (const QLabel* label : window.findChildren<QLabel*>())
      if (label->text().startsWith(caption)) return label->text().mid(caption.size()).trimmed().toInt();
    return -1;
  }
};

TEST_F(PartCutoutsMainTest, AutoAddedCutoutsAreTheGridsRowsAndThePlateProgramsPockets) {
  const fs::path coldfire = quorvex::test::CopySharedSample(dir, "gencad/kit-dev-coldfire-xilinx_5213.cad");
  if (coldfire.empty()) GTEST_SKIP() << "sample files not found in " << quorvex::test::SharedDataDir();
  ASSERT_TRUE(LoadThroughAddBoardWindow(*window, *messages, "GenCAD", coldfire.string(),
                                        [&] { messages->QueueAnswer(platform::MsgBoxResult::No); }));
  auto product = CurrentSession().CurrentProduct();
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(product && board);
  // Every package 0.5" tall, as typed into the board editor: the bottom-side parts reach into
  // the probe plate under the board, the top-side ones stay clear of the pressure plate.
  int32_t bottomParts = 0;
  for (const auto& part : *board->Parts()) {
    part->SetPackageHeight(0.5f);
    if (part->Side() == qsb::qviSides::qvBottom && part->PinCount() >= 2) ++bottomParts;
  }
  ASSERT_GT(bottomParts, 0);
  auto probePlate = gfGetProbePlate(product.get());
  auto pressurePlate = product->Plates().Item(std::string_view("PEPK|"));
  ASSERT_TRUE(probePlate && pressurePlate);

  ClickDesignHeader(*window, 2);
  PlatesPageWidget* page = window->Panes().DesignCentre()->PlatesPage();
  ASSERT_NE(page, nullptr);
  QAbstractItemModel* rows = page->Grid().View()->model();
  window->MainBars().EntryAction("mnuPlatesTools(0)")->trigger();
  QApplication::processEvents();
  auto* plates = window->findChild<PlatesWindow*>("frmPlates");
  ASSERT_NE(plates, nullptr);

  // The plate current before the command: none, one that gets no pocket, the one that gets them.
  for (const auto& before : {std::shared_ptr<qsb::Plate>{}, pressurePlate, probePlate}) {
    SCOPED_TRACE(before ? before->Name() : "no plate");
    while (probePlate->Cutouts().Count() > 0) probePlate->Cutouts().Remove(1);
    if (before) plates->Editor().ChoosePlate(before);
    messages->ClearShown();
    messages->QueueAnswer(platform::MsgBoxResult::Yes);
    plates->Action("mnuEditCutouts10")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(messages->Last().text, "Added cutouts to " + std::to_string(bottomParts) + " parts.");
    ASSERT_EQ(probePlate->Cutouts().Count(), bottomParts);
    EXPECT_EQ(pressurePlate->Cutouts().Count(), 0);
    // The grid shows the plate that got them, the last one current.
    EXPECT_EQ(gfCurrentPlate(), probePlate);
    ASSERT_EQ(rows->rowCount(), bottomParts);
    EXPECT_EQ(gfCurrentCutout(), probePlate->Cutouts().Item(bottomParts));
    EXPECT_EQ(page->Grid().View()->currentIndex().row(), bottomParts - 1);
  }
  plates->close();

  // The probe plate's router program cuts each of them as a pocket, from the surface above.
  AddHardwareTools();  // the tools and speeds the user gives the first list in the tool editor
  window->MainBars().EntryAction("mnuPrint(4)")->trigger();
  QApplication::processEvents();
  auto* reports = window->findChild<PlateReportsWindow*>("frmPlateReports");
  ASSERT_NE(reports, nullptr);
  auto* plateList = reports->Control<QComboBox>("cmbPlates");
  const int at = plateList->findText(QString::fromStdString(probePlate->Name()));
  ASSERT_GE(at, 0);
  plateList->setCurrentIndex(at);
  Q_EMIT plateList->activated(at);
  EXPECT_EQ(StatusNumber(*reports, "Pockets Count:") + StatusNumber(*reports, "Cutouts Count:"), bottomParts)
      << reports->Preview().toPlainText().left(1500).toStdString();
}

// A panel of two like boards, the second current: "Cutouts" > "Add Cutout" of the part menu, opened
// from the tree on the first board's U1, files the pocket under that part's own board. The second
// board's U1 then gets a pocket of its own, and "Auto Add Cutouts To Parts" finds both.
TEST_F(PartCutoutsMainTest, ThePartMenuFromTheTreeKeysThePocketByThePartsOwnBoard) {
  qsb::System& system = CurrentSession().System();
  auto product = system.Products().Add("Panel", "RVK|PANEL");
  product->CircuitBoards().SetOffset(0, 3);
  product->CircuitBoards().SetThickness(0.062f);
  std::shared_ptr<qsb::CircuitBoard> boards[2];
  std::shared_ptr<qsb::Part> parts[2];
  const float xs[2] = {2, 8};
  for (int i = 0; i < 2; ++i) {
    boards[i] = product->CircuitBoards().Add("B" + std::to_string(i + 1));
    boards[i]->psSetExtents(0, 0, 4, 4);
    parts[i] = boards[i]->Parts()->Add("U1", qsb::qviSides::qvTop, xs[i], 3, 0.4f, 0.2f);
    parts[i]->SetPackageHeight(0.7f);
    parts[i]->psSetPinCount(2);
    CurrentMyFixture().MyCircuitBoards().Add(boards[i]->Key())->InitializeCB(boards[i], "Fixture");
  }
  CurrentSession().SetCurrentProduct(product);
  auto top = gfAddPlate(product.get(), "Top", 1, -5, -5, 15, 15);
  top->SetOffset(qsb::qviAxes::qvZAxis, 1);  // its underside at 0.625, below the parts' 0.7
  top->SetThickness(0.375f);
  window->Views().SetCurrentCB(product, boards[1], false);
  ASSERT_EQ(CurrentSession().CurrentBoard(), boards[1]);

  platform::TreeView tree;
  auto addCutoutFromTree = [&](int i) {
    const std::string key =
        "CBTK|CB|" + boards[i]->Key() + "|PRTS|PART|" + std::to_string(parts[i]->ID()) + "|";
    const platform::TreeNode* node =
        tree.Add("", platform::TreeRelation::Last, {.key = key, .text = "U1", .tag = "PART|"});
    ASSERT_NE(node, nullptr);
    messages->ClearShown();
    messages->QueuePopup({"Cutouts", "Add Cutout"});
    gsTreeNodeClick(tree, *node, 2);
    QApplication::processEvents();
  };
  addCutoutFromTree(0);
  ASSERT_EQ(top->Cutouts().Count(), 1);
  auto first = top->Cutouts().Item(1);
  EXPECT_EQ(first->Key(), "Cutout:U1");
  EXPECT_FLOAT_EQ(first->XLoc(), 2);
  EXPECT_EQ(gfGetPartCutout(top.get(), *parts[0], boards[0].get()), first);
  EXPECT_EQ(CurrentSession().CurrentBoard(), boards[1]);  // the menu leaves the current board

  addCutoutFromTree(1);
  for (const auto& shown : messages->Shown()) EXPECT_NE(shown.text, "Part already has cutout.");
  ASSERT_EQ(top->Cutouts().Count(), 2);
  auto second = top->Cutouts().Item(2);
  EXPECT_EQ(second->Key(), "Cutout:U1:" + boards[1]->Key());
  EXPECT_FLOAT_EQ(second->XLoc(), 8);

  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  gsAutoAddPartCutouts(false);
  EXPECT_EQ(messages->Last().text, "Added cutouts to 0 parts.");
  EXPECT_EQ(top->Cutouts().Count(), 2);
}

}  // namespace
}  // namespace qx::test
