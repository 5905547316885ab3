// The net panel's "Print" > "Print Standard Pads" in the real main window offscreen: the net pads
// report of the current net is shown in the report viewer.
#include <QAction>
#include <QApplication>
#include <QToolBar>

#include <memory>
#include <string>

#include "app/analysis/revision_products.h"
#include "app/base/general_report.h"
#include "app/base/qt/general_report_form.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/model/net_display.h"
#include "app/base/fixture_lookups.h"
#include "app/views/main_views.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/error.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

class NetPadsReportMainTest : public ShownMainWindowTest {};

TEST_F(NetPadsReportMainTest, PrintStandardPadsShowsTheReportOfTheCurrentNet) {
  auto product = gfGetOrAddProduct("Fixture", "FX|");
  ASSERT_NE(product, nullptr);
  auto board = product->CircuitBoards().Add("Board", "B1");
  auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  auto net = board->Nets()->Add("PADNET");
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  top->pfAddPad(1, 1, round, net->ID(), 0, 0, 0, "Pad", "P7", 0, 0);
  auto record = gfGetProductFixture(product.get())->MyCircuitBoards().Add("B1");
  record->InitializeCB(board, "Fixture");
  record->GetAllCBValues(true);
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  window->Views().SetCurrentNet(net, false, nullptr);

  auto* netBar = window->findChild<QToolBar*>("tbCurrent(1)");
  ASSERT_NE(netBar, nullptr);
  QAction* print = netBar->findChild<QAction*>("PSPR");
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->text().toStdString(), "Print Standard Pads");
  print->trigger();
  QApplication::processEvents();

  GeneralReportForm* shown = ShownWindow<GeneralReportForm>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->parentWidget(), window.get());
  EXPECT_FALSE(shown->isModal());
  EXPECT_EQ(frmGeneralPrint().Caption(), "Net Pads Report");
  const std::string& text = frmGeneralPrint().ReportText();
  EXPECT_EQ(text.rfind("Quorvex PADNET Net Pads Report, ", 0), 0u) << text;
  EXPECT_NE(text.find("P7"), std::string::npos) << text;
  shown->close();
}

// A report line that cannot be written is passed over: the viewer the user sees still shows the
// rest of the report with the net's pads.
TEST_F(NetPadsReportMainTest, PrintStandardPadsGoesOnPastALineThatFails) {
  auto product = gfGetOrAddProduct("Fixture", "FX|");
  ASSERT_NE(product, nullptr);
  auto board = product->CircuitBoards().Add("Board", "B1");
  auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  auto net = board->Nets()->Add("PADNET");
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  top->pfAddPad(1, 1, round, net->ID(), 0, 0, 0, "Pad", "P7", 0, 0);
  auto record = gfGetProductFixture(product.get())->MyCircuitBoards().Add("B1");
  record->InitializeCB(board, "Fixture");
  record->GetAllCBValues(true);
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  window->Views().SetCurrentNet(net, false, nullptr);
  ASSERT_NE(window->Views().gNetDisplay, nullptr);
  window->Views().gNetDisplay->ReportDate = []() -> std::string {
    platform::Raise(platform::err::kDeviceIO, "report date");
  };

  QAction* print = window->findChild<QToolBar*>("tbCurrent(1)")->findChild<QAction*>("PSPR");
  ASSERT_NE(print, nullptr);
  print->trigger();
  QApplication::processEvents();
  window->Views().gNetDisplay->ReportDate = nullptr;

  GeneralReportForm* shown = ShownWindow<GeneralReportForm>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(frmGeneralPrint().Caption(), "Net Pads Report");
  const std::string& text = frmGeneralPrint().ReportText();
  EXPECT_EQ(text.find("Net Pads Report, "), std::string::npos) << text;
  EXPECT_EQ(text.rfind("Circuit Board: ", 0), 0u) << text;
  EXPECT_NE(text.find("P7"), std::string::npos) << text;
  shown->close();
}

}  // namespace
}  // namespace qx::test
