// The BSDL commands in the main window: "LBSF" of the current-part toolbar on U1 of the video
// board writes the scan types onto U1's pins and recomputes the coverage of its nets; the part
// pop-up menu's "Delete BSDL From Part" clears them again.
#include <QAction>
#include <QApplication>

#include <filesystem>
#include <string>

#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/shell/qt/main_window.h"
#include "app/views/part_def_menu.h"
#include "app/views/qt/current_item_widget.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using BsdlCommandQtTest = ShellTest;
using BST = qsb::qviBoundaryScanType;

TEST_F(BsdlCommandQtTest, LoadFileOnU1OfTheVideoBoardAndClearItFromThePartMenu) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path path = quorvex::test::CopySharedSample(dir, "gencad/video.cad");
  MainForm w;
  w.resize(1400, 900);
  w.show();
  ASSERT_TRUE(AddGenCADBoard(w, path));
  QApplication::processEvents();
  auto board = w.Quorvex1().View().CurrentCircuitBoard();
  ASSERT_TRUE(board);
  auto u1 = board->Parts()->Item(std::string_view("U1"));
  ASSERT_TRUE(u1);
  ASSERT_GE(u1->PinCount(), 5);
  board->Parts()->SetCurrent(u1);

  // A description of U1 made from its own pin names: four TAP ports, the rest bidirectional.
  std::string ports, map;
  const char* const tap[] = {"TCK", "TMS", "TDI", "TDO"};
  for (int32_t i = 1; i <= u1->PinCount(); ++i) {
    const std::string name = i <= 4 ? tap[i - 1] : "P" + std::to_string(i);
    ports += (i > 1 ? ";\n  " : "") + name + (i <= 2 || i == 3 ? " : in bit" : i == 4 ? " : out bit" : " : inout bit");
    map += std::string(i > 1 ? ", \" &\n  \"" : "") + name + ":" + u1->PinName(i);
  }
  const std::string file = WriteFile("u1.bsdl", "entity U1DEV is\n generic (PHYSICAL_PIN_MAP : string := \"SO\");\n"
                                                " port (" + ports + ");\n use STD_1149_1_2001.all;\n"
                                                " constant SO : PIN_MAP_STRING := \"" + map + "\";\nend U1DEV;\n");
  messages->QueueText(file);
  auto* page = w.findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(page, nullptr);
  QAction* load = page->findChild<QAction*>("LBSF");
  ASSERT_NE(load, nullptr);
  load->trigger();
  QApplication::processEvents();
  EXPECT_EQ(messages->Last().text,
            "Loaded and matched all " + std::to_string(u1->PinCount()) + " Boundary Scan pins to 1 part(s).");
  EXPECT_EQ(u1->PinBoundaryScanType(1), BST::qvBSTTCK);
  EXPECT_EQ(u1->PinBoundaryScanType(4), BST::qvBSTTDO);
  int32_t covered = 0;
  for (int32_t i = 5; i <= u1->PinCount(); ++i) {
    EXPECT_EQ(u1->PinBoundaryScanType(i), BST::qvBSTInOut) << i;
    auto net = board->Nets()->LookUpID(u1->PinNetID(i));
    if (net && net->Coverage() != qsb::qviCoverage::qvCNone) ++covered;
  }
  EXPECT_GT(covered, 0);  // the coverage was recomputed
  // across the series parts of the board's own connected-nets records
  auto my = gfGetMyCB(board.get());
  ASSERT_TRUE(my);
  EXPECT_TRUE(my->BuiltConnectedNets);

  // The part pop-up's Boundary Scan menu clears the part.
  messages->QueuePopup({"Boundary Scan", "Delete BSDL From Part"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  RunPartMenu(u1.get());
  EXPECT_EQ(messages->Last().text, "Cleared the scan settings from 1 parts.");
  for (int32_t i = 1; i <= u1->PinCount(); ++i) EXPECT_EQ(u1->PinBoundaryScanType(i), BST::qvBSTNone) << i;
}

}  // namespace
}  // namespace qx::test
