#pragma once
// The revision compare's state, one per process: the pair of boards last compared, whether they
// are aligned and compared, and the pressure rods of board 1's fixture that land on parts of
// board 2.
#include <memory>
#include <string>
#include <vector>

namespace qsb {
class CircuitBoard;
}

namespace qx {

struct CompareState {
  std::weak_ptr<qsb::CircuitBoard> CompareCB1, CompareCB2;
  bool CBsAligned = false;
  bool CompareRunDone = false;
  // Entry 0 is empty; entries 1.. are "2|plate|part|X|Y" (the rod centre, inches, "." decimals).
  std::vector<std::string> RodCollisions{std::string()};
};

CompareState& gCompareState();
// Forgets the compared pair and its results.
void gsResetCompareState();

}  // namespace qx
