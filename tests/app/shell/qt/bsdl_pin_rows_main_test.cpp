// The part panel lists the shown part's pins with their scan types, and the DFT panel counts the
// boundary-scan nets: a boundary-scan load and delete from the part menu build both again, so
// neither keeps the types from before the change.
#include <QApplication>

#include <memory>
#include <string>

#include "app/analysis/compare_lists.h"
#include "app/analysis/compare_report_grids.h"
#include "app/analysis/dft_panel.h"
#include "app/analysis/qt/dft_panel_widget.h"
#include "app/base/session.h"
#include "app/model/compare_part.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/shell/qt/main_panes.h"
#include "app/views/main_views.h"
#include "app/views/part_def_menu.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/shell/qt/popup_dispatch_fixtures_d.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

using BsdlPinRowsMainTest = ShownMainWindowTest;
using BST = qsb::qviBoundaryScanType;

TEST_F(BsdlPinRowsMainTest, ThePartPanelsPinRowsFollowALoadAndADeleteOnTheShownPart) {
  auto product = CurrentSession().System().Products().Add("Rev A", "RVK|A");
  auto board = product->CircuitBoards().Add("B1");
  board->psSetExtents(0, 0, 4, 3);
  auto u1 = board->Parts()->Add("U1", qsb::qviSides::qvTop, 1.0f, 1.0f, 0.5f, 0.5f);
  board->Parts()->Add("U2", qsb::qviSides::qvTop, 2.5f, 1.0f, 0.5f, 0.5f);
  // U2 shares U1's five nets, so none of them is a no-connect the scan counts leave out.
  AddScanPins(*board, std::make_shared<qsb::Device>("TAP5"), {"U1", "U2"});
  auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "Fixture");
  my->GetAllCBValues(true);
  CurrentSession().SetCurrentProduct(product);
  window->Views().SetCurrentCB(product, board, false);
  window->Views().SetCurrentPart(u1, false, true, nullptr);
  QApplication::processEvents();
  const CompareShownPairs& shown = gCompareShown();
  ASSERT_TRUE(shown.Part1);
  ASSERT_EQ(shown.Part1->QXPart(), u1);
  auto rowTypes = [&] {
    std::string out;
    for (const ComparePinRow& row : shown.PinRows)
      out += row.Pin1 + "=" + std::to_string(row.ScanType1) + " ";
    return out;
  };
  ASSERT_EQ(rowTypes(), "1=0 2=0 3=0 4=0 5=0 ");
  DftPanelWidget* dft = window->Panes().DftPanel();
  ASSERT_NE(dft, nullptr);
  dft->Panel().psRunDFTAnalysis(board, true);
  ASSERT_NE(dft->Panel().Analysis(), nullptr);
  // The panel's boundary-scan counts, category by category.
  auto scanNets = [&] {
    std::string out;
    for (const platform::ListItem& row : dft->Panel().List(5).Items()) out += row.key + "=" + row.Column(1) + " ";
    return out;
  };
  const std::string noScanCounts = scanNets();
  ASSERT_EQ(noScanCounts, "Connected=0 Partial=0 WOScanPins=5 ProbedWOScanPins=0 UnProbedWOScanPins=5 ");

  messages->QueuePopup({"Boundary Scan", "Load BSDL File To Part"});
  messages->QueueText(WriteFivePinScanDescription(dir));
  RunPartMenu(u1.get());
  EXPECT_EQ(messages->Last().text, "Loaded and matched all 5 Boundary Scan pins to 1 part(s).");
  auto code = [](BST t) { return std::to_string(static_cast<int32_t>(t)); };
  EXPECT_EQ(rowTypes(), "1=" + code(BST::qvBSTTDI) + " 2=" + code(BST::qvBSTTMS) +
                            " 3=" + code(BST::qvBSTTCK) + " 4=" + code(BST::qvBSTTDO) +
                            " 5=" + code(BST::qvBSTInOut) + " ");
  // The counts moved with the load, and are what a whole new count of the board gives.
  const std::string loadedCounts = scanNets();
  EXPECT_NE(loadedCounts, noScanCounts);
  dft->Panel().psRunDFTAnalysis(board, true);
  EXPECT_EQ(scanNets(), loadedCounts);

  messages->QueuePopup({"Boundary Scan", "Delete BSDL From Part"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  RunPartMenu(u1.get());
  EXPECT_EQ(messages->Last().text, "Cleared the scan settings from 1 parts.");
  EXPECT_EQ(rowTypes(), "1=0 2=0 3=0 4=0 5=0 ");
  EXPECT_EQ(scanNets(), noScanCounts);
}

}  // namespace
}  // namespace qx::test
