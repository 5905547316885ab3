/*
 * Decides which boards a reader's run leaves in the product, from the board count taken before the
 * run. KeepBoardsOfRun rolls back to that count after a failed run, or after a run whose boards
 * are all empty, and tells the user only in the second case.
 */
#include "app/views/reader_run_boards.h"

#include <memory>
#include <stdexcept>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_reader.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// True when every board past the first `before` holds no part, net, pad, trace or line: what a
// reader makes of a file that is not of its format.
bool AddedBoardsAreEmpty(qsb::Product* product, int32_t before) {
  // A run that added no board at all answers false here, so KeepBoardsOfRun shows no message for
  // it and returns true.
  if (!product || product->CircuitBoards().Count() <= before) return false;
  // Items count from 1: with 2 boards before and 4 now, items 3 and 4 are looked at.
  for (int32_t i = before + 1; i <= product->CircuitBoards().Count(); ++i) {
    auto board = product->CircuitBoards().Item(i);
    if (!board) continue;
    if (board->Parts()->Count() > 0 || board->Nets()->Count() > 0) return false;
    for (const auto& layer : *board->Layers())
      if (layer && (layer->PadsCount() > 0 || layer->TracesCount() > 0 || layer->PolyLineCount() > 0)) return false;
  }
  return true;
}

}  // namespace

void RemoveBoardsPast(qsb::Product* product, int32_t keep) {
  if (!product) return;
  qsb::CircuitBoards& boards = product->CircuitBoards();
  // Boards go from the end, so the first `keep` are never touched.
  while (boards.Count() > keep) {
    const std::string key = boards.Item(boards.Count())->Key();
    try {
      boards.Remove(key);
    } catch (const std::exception&) {
      // The count would not fall after a failed removal, so going on would loop for ever.
      break;
    }
  }
}

bool KeepBoardsOfRun(qsb::Product* product, int32_t before, bool added, const qdr::CADReader& reader,
                     const std::string& path) {
  if (!added) {
    RemoveBoardsPast(product, before);
    return false;
  }
  if (!AddedBoardsAreEmpty(product, before)) return true;
  RemoveBoardsPast(product, before);
  platform::MsgBox(path + " holds no " + reader.CADType() + " board data: no board was added.",
                   platform::MsgBoxStyle::Exclamation, "Load " + reader.CADType());
  return false;
}

}  // namespace qx
