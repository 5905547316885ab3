#pragma once
// The revision compare's state, one per process: the pair of boards last compared, whether they
// are aligned and compared, and the pressure rods of board 1's fixture that land on parts of
// board 2.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qsb {
class CircuitBoard;
}

namespace qx {

class clsPart;
class clsProbe;

struct CompareState {
  std::weak_ptr<qsb::CircuitBoard> CompareCB1, CompareCB2;
  bool CBsAligned = false;
  // The part-centre offset (inches) the alignment test found; 0 again once it has been applied.
  float AlignOffsetX = 0, AlignOffsetY = 0;
  bool CompareRunDone = false;
  // The progress steps taken and expected in the current run.
  int64_t CompareProgressCount = 0, CompareProgressTotal = 0;
  // Entry 0 is empty; entries 1.. are "2|plate|part|X|Y" (the rod centre, inches, "." decimals).
  std::vector<std::string> RodCollisions{std::string()};
  // The compare grid's current row: it lists probes (else parts); the probe or part of the row.
  bool GridListsProbes = false;
  std::shared_ptr<clsProbe> CurrentProbe;
  std::shared_ptr<clsPart> CurrentPart;
  // The probes of the report the grid shows.
  std::vector<std::shared_ptr<clsProbe>> ListedProbes;
};

// Set by the compare grid: writes the text into a column of its current row and refreshes the
// report list's entry of the current report kind. None: nothing is shown.
std::function<void(int32_t column, const std::string& text)>& CompareGridRowHook();

CompareState& gCompareState();
// Forgets the compared pair and its results.
void gsResetCompareState();

}  // namespace qx
