#include "app/model/my_cb_lookups.h"

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/base/tree_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/ui/tree_view.h"

namespace qx {

std::shared_ptr<clsMyCircuitBoard> gfGetMyCB(const qsb::CircuitBoard* board) {
  auto* boards = CurrentMyFixture().MyCBs();
  if (!board || !boards) return nullptr;
  auto my = boards->Item(board->Key());
  return my && my->CB.get() == board ? my : nullptr;
}

std::shared_ptr<clsMyCircuitBoard> gfGetMyCBFromNode(const platform::TreeNode& node) {
  auto* boards = CurrentMyFixture().MyCBs();
  if (!boards) return nullptr;
  const std::string key = gfGetKeyPart("CB|", node.Key(), true);
  return key.empty() ? nullptr : boards->Item(key);
}

std::shared_ptr<clsMyCircuitBoard> clsMyFixture::GetMyCBFromNode(const platform::TreeNode* Node,
                                                                 bool FirstCB) {
  if (!Node) return nullptr;
  colMyCircuitBoards& boards = MyCircuitBoards();
  const std::string key = gfGetKeyPart("CB|", Node->Key(), FirstCB);
  if (key.empty()) return boards.Count() > 0 ? boards.Item(1) : nullptr;
  return boards.Item(key);
}

}  // namespace qx
