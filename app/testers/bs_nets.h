#pragma once
// The boundary-scan nets of one board (clsBSNets) as far as the design-for-test analysis needs
// them today: the board it reads and the names of its nets with boundary-scan coverage, in board
// order. The coverage lists, the counts list and the scanned nets grid come with the boundary-scan
// work.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class ListView;
}
namespace qsb {
class CircuitBoard;
}

namespace qx {

class clsBSNets {
 public:
  // Empties the lists and drops the board.
  void Clear();
  void SetCB(const std::shared_ptr<qsb::CircuitBoard>& board) { board_ = board; }
  std::shared_ptr<qsb::CircuitBoard> CB() const { return board_.lock(); }
  // The per-net pin data of the board: nothing is kept yet.
  void FillNetPinsArray(const std::shared_ptr<qsb::CircuitBoard>& board);
  // The nets whose boundary-scan coverage is not none, in board order.
  void FillNetScanArrays(const std::shared_ptr<qsb::CircuitBoard>& board);
  // The net name of a row of the scanned nets (0-based); "" beyond the last row.
  std::string NetName(int32_t CurRow) const;
  // The boundary-scan counts in the DFT panel's list: nothing is listed yet.
  void ListBSCounts(platform::ListView& /*List*/) {}
  int32_t ScannedNetCount() const { return static_cast<int32_t>(scannedNets_.size()); }
  bool HighlightNets() const { return highlightNets_; }
  void SetHighlightNets(bool value) { highlightNets_ = value; }

 private:
  std::weak_ptr<qsb::CircuitBoard> board_;
  std::vector<std::string> scannedNets_;
  bool highlightNets_ = true;
};

}  // namespace qx
