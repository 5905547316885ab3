#include "boardlib/model/model_signals.h"

#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/model/system.h"

namespace qsb {

void gsAnnounceModelChange(ModelChange what, CircuitBoard* board) {
  if (board) {
    board->Signals().Changed(what);
    if (Product* product = board->Container()) product->Signals().Changed(what);
  }
  if (System* system = System::Current()) system->Signals().Changed(board, what);
}

void gsAnnounceBoardAdded(CircuitBoard& board) {
  if (Product* product = board.Container()) product->Signals().BoardAdded(board);
  if (System* system = System::Current()) system->Signals().BoardAdded(board);
}

void gsAnnounceBoardRemoved(CircuitBoard& board) {
  if (Product* product = board.Container()) product->Signals().BoardRemoved(board);
  if (System* system = System::Current()) system->Signals().BoardRemoved(board);
}

}  // namespace qsb
