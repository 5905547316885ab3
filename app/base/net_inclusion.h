#pragma once
// The board's counts of no-connect, boundary-scanned and hidden-only nets, each marked "Inc" or
// "Exc" by whether the caller counts them: "Inc NC: 2, Exc BS: 0, Inc Hidden: 1".
#include <string>

namespace qsb {
class CircuitBoard;
}

namespace qx {

std::string gfNetsInclusionSummary(bool includeNoConnect, bool includeScanned, bool includeHidden,
                                   qsb::CircuitBoard& board);

}  // namespace qx
