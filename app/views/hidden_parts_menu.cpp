/*
 * Shows the pop-up, turns the stored choice into a change of part visibility, and then refreshes
 * the net marks, pin counts, probe counts and views in that order.
 */
#include "app/views/hidden_parts_menu.h"

#include <memory>

#include "app/base/main_window_services.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/model/part_selection.h"
#include "app/model/tester_rules.h"
#include "app/views/board_switches.h"
#include "app/views/main_views.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"

namespace qx {

void RunHiddenPartsMenu(qsb::CircuitBoard* board) {
  // Reset first, so a choice left from an earlier pop-up is not taken for a new one; -1 ends the
  // function at the check below.
  MenuChoices().mHiddenPartsChoice = -1;
  MenuForm().Popup("HiddenPartsMenu");
  const int16_t choice = MenuChoices().mHiddenPartsChoice;
  if (!board || (choice != 0 && choice != 2 && choice != 3)) return;
  // Choice 0 shows the parts again; 3 passes true and 2 passes false to the hiding call.
  if (choice == 0)
    gsClearHiddenParts(board, true);
  else
    gfHidePartsBySelection(*board, choice == 3, true);
  gsMarkNetsOnHiddenPartsOnly(*board);
  if (auto nets = board->Nets()) nets->RecountNetPins();
  MainWindowServices& window = MainWindow();
  // The counts are the current board's, whichever board's node was clicked.
  MainViews* views = gfMainViews();
  if (auto myCB = views ? views->gMyCB : nullptr) {
    myCB->UpdateProbeCounts(window.ProbesTree(), false);
    window.ListCBProbeCounts();
  }
  window.RedrawViewPorts();
}

}  // namespace qx
