/*
 * Turns a board instance into its display text, and an instance number back into its board by
 * scanning the session's current product.
 */
#include "app/model/board_instances.h"

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"

namespace qx {

std::string gfGetCBInstanceLabel(const qsb::CircuitBoard* board) {
  if (!board) return {};
  std::string name = board->InstanceName();
  // An unnamed instance 3 is shown as "3".
  return name.empty() ? std::to_string(board->Instance()) : name;
}

std::shared_ptr<qsb::CircuitBoard> gfGetCBByInstance(int32_t instance) {
  auto product = CurrentSession().CurrentProduct();
  if (!product) return nullptr;
  for (const auto& board : product->CircuitBoards())
    if (board && board->Instance() == instance) return board;
  return nullptr;
}

}  // namespace qx
