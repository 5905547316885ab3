#pragma once
// Reaches members of the board object that nothing in the program reads or fills from outside:
// the low-impedance net pairs list and the pad-kind question of the board's pad groups.
#include <string>
#include <vector>

#include "app/model/my_circuit_board.h"

namespace qx {

class clsMyCircuitBoardTestAccess {
 public:
  static std::vector<std::string>& LoImpNetPairs(clsMyCircuitBoard& b) { return b.masvLoImpNetPairs_; }
  static bool PadsIncludeType(clsMyCircuitBoard& b, const std::string& PadType) {
    return b.pfPadsIncludeType(PadType);
  }
};

}  // namespace qx
