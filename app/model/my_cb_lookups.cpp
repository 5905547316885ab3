#include "app/model/my_cb_lookups.h"

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {
std::shared_ptr<clsMyCircuitBoard> BoardRecordIn(clsMyFixture& fixture, const qsb::CircuitBoard* board) {
  auto* boards = fixture.MyCBs();
  if (!boards) return nullptr;
  auto my = boards->Item(board->Key());
  return my && my->CB.get() == board ? my : nullptr;
}
}  // namespace

std::shared_ptr<clsMyCircuitBoard> gfGetMyCB(const qsb::CircuitBoard* board) {
  if (!board) return nullptr;
  // The fixture object of the board's own product holds its per-board object.
  if (const qsb::Product* product = board->Container(); product && Program().myFixtures)
    if (auto fixture = Program().myFixtures->Item(std::string_view(product->Key())))
      if (auto my = BoardRecordIn(*fixture, board)) return my;
  return BoardRecordIn(CurrentMyFixture(), board);
}

std::shared_ptr<clsMyCircuitBoard> gfGetMyCBFromNet(const qsb::Net* net) {
  return net ? gfGetMyCB(net->CircuitBoard()) : nullptr;
}

std::shared_ptr<clsMyCircuitBoard> gfGetMyCBFromNode(const platform::TreeNode& node) {
  // The node's product asks its own fixture object (a revision's board may carry the same key as
  // the main product's); a product without one, or a node of no product, asks the current one.
  // A key naming no board gets that fixture object's first board.
  std::shared_ptr<clsMyFixture> fixture = Program().myFixture;
  if (const std::string product = gfGetNodeKeyPart(node.Key(), "KPR|"); !product.empty() && Program().myFixtures) {
    qsb::Products& products = CurrentSession().System().Products();
    auto found = products.Item(std::string_view(product));
    if (!found) found = products.Item(std::string_view(product + "|"));
    if (found)
      if (auto own = Program().myFixtures->Item(std::string_view(found->Key()))) fixture = own;
  }
  return fixture ? fixture->GetMyCBFromNode(&node, true) : nullptr;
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
