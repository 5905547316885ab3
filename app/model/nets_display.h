#pragma once
// A per-net summary table of one board (clsNetsDisplay), indexed by net ID, and the hiding of the
// board's selected parts (a part whose Tag holds "|SLCTD"). Net IDs come from files: the table is
// dense up to the board's net count and keeps records of larger IDs apart, so an ID never sizes
// it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qsb {
class CircuitBoard;
}

namespace qx {

struct NetDisplayRecord {
  std::string Name;
  bool NoConnect = false;
  int32_t Probes = 0;     // IsProbed on any side
  bool Selected = false;  // on a pin of a selected part
  bool Scanned = false;
  int32_t Side = 0;
};

class clsNetsDisplay {
 public:
  // Hides every part of the board whose Tag contains "|SLCTD" (any case).
  void CountNetsConnectedToSelectedParts(qsb::CircuitBoard* board);
  // Rebuilds the table: one empty record 0, then a record per net of the board at its ID
  // (negative IDs are passed over).
  void SetCB(qsb::CircuitBoard* board);
  // The record of a net ID; null when the table has none.
  const NetDisplayRecord* Record(int32_t netID) const;
  // The dense part's upper bound (the board's net count).
  int32_t UpperBound() const { return static_cast<int32_t>(records_.size()) - 1; }

 private:
  NetDisplayRecord* Slot(int32_t netID);
  std::vector<NetDisplayRecord> records_{1};
  std::map<int32_t, NetDisplayRecord> beyond_;
};

}  // namespace qx
