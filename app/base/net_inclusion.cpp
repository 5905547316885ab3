/*
 * Counts the nets in one pass and writes the three totals into a caption, where the caller's flags
 * choose only the words and leave the numbers alone.
 */
#include "app/base/net_inclusion.h"

#include <cstdint>

#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"

namespace qx {

std::string gfNetsInclusionSummary(bool includeNoConnect, bool includeScanned, bool includeHidden,
                                   qsb::CircuitBoard& board) {
  int32_t noConnect = 0, scanned = 0, hidden = 0;
  for (const auto& net : *board.Nets()) {
    if (!net) continue;
    // The three tests are independent, so one net can raise several counters, and the totals must
    // not be added up as distinct nets.
    noConnect += net->NoConnect();
    scanned += net->Coverage() != qsb::qviCoverage::qvCNone;
    hidden += net->Status(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly);
  }
  const auto mark = [](bool on) { return on ? "Inc " : "Exc "; };
  return mark(includeNoConnect) + std::string("NC: ") + std::to_string(noConnect) + ", " + mark(includeScanned) +
         "BS: " + std::to_string(scanned) + ", " + mark(includeHidden) + "Hidden: " + std::to_string(hidden);
}

}  // namespace qx
