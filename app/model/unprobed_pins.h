#pragma once
// The pins of a part whose nets have no test point of the board's current set: the lists of the
// testability report and of the per-board object. The probed nets are gathered once per list of
// parts, in a table by net ID, so a pin costs one look-up.
#include <cstdint>
#include <functional>
#include <string>

#include "boardlib/core/id_table.h"

namespace qsb {
class CircuitBoard;
class Part;
}  // namespace qsb

namespace qx {

class ProbedNets {
 public:
  // The nets of the test points of the board's current set; none without a board or set.
  explicit ProbedNets(qsb::CircuitBoard* board);
  bool Has(int32_t netID) const {
    const char* probed = ids_.Find(netID);
    return probed && *probed != 0;
  }

 private:
  qsb::IdTable<char> ids_;
};

// "pin, net|" for each pin of the part on a net of the board that `probed` says has no test point
// (no-connect nets only with `includeNoConnect`); with `firstOnly` the text of the first such pin.
std::string gfUnprobedPinsText(qsb::CircuitBoard& board, qsb::Part& part,
                               const std::function<bool(int32_t netID)>& probed, bool includeNoConnect,
                               bool firstOnly = false);
inline std::string gfUnprobedPinsText(qsb::CircuitBoard& board, qsb::Part& part, const ProbedNets& probed,
                                      bool includeNoConnect, bool firstOnly = false) {
  return gfUnprobedPinsText(
      board, part, [&probed](int32_t netID) { return probed.Has(netID); }, includeNoConnect, firstOnly);
}

}  // namespace qx
