#include "app/views/tooling_hole_clicks.h"

#include <memory>

#include "app/base/main_window_services.h"
#include "app/model/my_circuit_board.h"
#include "app/tree/project_tree.h"
#include "app/tree/tooling_hole_nodes.h"
#include "app/tree/tree_expand.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "boardlib/layers/drill.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

void gsToolingHoleNodeClick(platform::TreeView& /*tree*/, const platform::TreeNode& node, int32_t button) {
  const int32_t index = gfGetToolingHoleNumber(node);
  auto board = gfGetNodeBoardObject(node);
  auto drill = board ? gfGetToolingDrill(board->CB.get()) : nullptr;
  if (index < 1 || !drill || index > drill->DrillCount()) return;
  // The view centres on the hole on the side it shows, without turning, and points at it there.
  const float x = drill->DrillX(index), y = drill->DrillY(index);
  qsb::Quorvex& view = MainView();
  const qsb::qviSides side = view.Side();
  view.SetSide(side, x, y);
  MainWindow().SetViewArrow(x, y, static_cast<int32_t>(side), true);
  if (button == 2) {
    MenuChoices().gMenuChoice = -1;
    if (platform::Command* resize = MenuForm().Row("mnuEditToolHole", 0)) resize->visible = false;
    MenuForm().Popup("EditToolHoleMenu");
    if (MenuChoices().gMenuChoice == 1 &&
        platform::MsgBox("Delete current tooling hole?", platform::MsgBoxStyle::YesNo) ==
            platform::MsgBoxResult::Yes) {
      gfDeleteToolingHoleOfNode(node);  // the node goes with the rebuilt list
      MainWindow().RedrawViewPorts();
    }
  }
}

}  // namespace qx
