/*
 * Gathers the nets that have a test point in the board's current fixture set, then lists a part's
 * pins whose nets are not among them. The gathered IDs are a snapshot, so build them again after
 * test points or the current set change.
 */
#include "app/model/unprobed_pins.h"

#include <algorithm>

#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"

namespace qx {

ProbedNets::ProbedNets(qsb::CircuitBoard* board) {
  if (!board) return;
  const auto fixtures = board->Fixtures();
  const std::shared_ptr<qsb::Fixture> set = fixtures ? fixtures->Current() : nullptr;
  // Leaving early keeps the table empty, so every net then counts as unprobed.
  if (!set) return;
  // The table reaches a few times as far as the points counted; other IDs go to its map.
  const size_t reach = 4 * static_cast<size_t>(std::max(set->TPCount(), 0)) + 64;
  for (int32_t slot = 1; slot <= set->TPCount(); ++slot)
    if (const qsb::TestPointRecord* point = set->pfRecordAtSlot(slot)) ids_.At(point->NetID, reach) = 1;
}

std::string gfUnprobedPinsText(qsb::CircuitBoard& board, qsb::Part& part,
                               const std::function<bool(int32_t netID)>& probed, bool includeNoConnect,
                               bool firstOnly) {
  std::string text;
  auto nets = board.Nets();
  if (!nets) return text;
  for (int32_t i = 1; i <= part.PinCount(); ++i) {
    const int32_t n = part.PinNetID(i);
    // Pins without a positive net ID are dropped before the probe test, and the net itself is
    // looked up just for pins that pass it.
    if (n <= 0 || probed(n)) continue;
    auto net = nets->LookUpID(n);
    if (!net || (!includeNoConnect && net->NoConnect())) continue;
    text += part.PinName(i) + ", " + net->Name(0) + "|";
    if (firstOnly) break;
  }
  return text;
}

}  // namespace qx
