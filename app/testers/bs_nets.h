#pragma once
// The boundary-scan nets of one board (clsBSNets): five categories of counted nets by their
// coverage (reached by an interconnect test, with scan pins, without scan pins and those probed
// or not), each net's scan pins as text, the list view of counts, the grid of the chosen
// category's nets, their highlighting on the board and the report lines.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {
class GridRowBuffer;
class ListView;
class TextWriter;
struct ListItem;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Net;
}  // namespace qsb

namespace qx {

class clsBSNets {
 public:
  static constexpr int32_t kCategoryCount = 5;

  // Fills the category lists from the nets' coverage (FillNetPinsArray first).
  void FillNetScanArrays(const std::shared_ptr<qsb::CircuitBoard>& board);
  // Fills the scan pin text of each net: the In, InOut, Out and Buffer pins of parts with a
  // boundary-scan test ("U7-12 (In), U9-A4 (Out)").
  void FillNetPinsArray(const std::shared_ptr<qsb::CircuitBoard>& board);
  // The grid's rows from the shown list (net, coverage name, scan pins; bookmark = row number).
  void ScannedNets_UnboundReadData(platform::GridRowBuffer& RowBuf, const std::string& StartLocation,
                                   bool ReadPriorRows) const;
  // Empties the lists and drops the board.
  void Clear();
  // No category shown any more (its row was unticked): the grid is empty until the next tick,
  // also over a refresh.
  void ClearShown();
  // The net name of a row of the shown list (0-based); "" beyond it.
  std::string NetName(int32_t CurRow) const;
  // Writes the category's entries, delimited, or placed at the columns with the delimiter "|".
  void PrintNets(platform::TextWriter& out, const std::string& delimiter, const std::vector<int16_t>& columns,
                 int32_t category);
  // The ticked row's category becomes the shown list; its nets are coloured.
  void BoundaryScanItemCheck(const platform::ListItem& item, int32_t itemIndex);
  // Columns "Type", "Count", "%" and the five category rows.
  static void InitBoundaryScanListView(platform::ListView& List);
  // Nets of the category; 0 outside 0 .. 4.
  int32_t NetsCount(int32_t category) const;
  // Count, percentage and colour of each row.
  void ListBSCounts(platform::ListView& List) const;
  bool HighlightNets() const { return highlightNets_; }
  void SetHighlightNets(bool value) { highlightNets_ = value; }
  void SetCB(const std::shared_ptr<qsb::CircuitBoard>& board) { board_ = board; }
  std::shared_ptr<qsb::CircuitBoard> CB() const { return board_.lock(); }
  // No-connect nets count when set (the analysis hands on its switch).
  void SetIncludeNoConnectNets(bool value) { includeNoConnect_ = value; }

  // The entries of a category ("net|coverage name|scan pins").
  const std::vector<std::string>& CategoryEntries(int32_t category) const;
  const std::vector<std::string>& ShownEntries() const { return shown_; }
  int32_t ScannedNetCount() const { return static_cast<int32_t>(shown_.size()); }
  // The scan pin text of a net ID ("" when none).
  std::string NetPinsText(int32_t netID) const;
  // The highlight colour of a category key; 0 while highlighting is off or for no category.
  int32_t pfGetCategoryColor(const std::string& key) const;

 private:
  bool pfIsCountedNet(qsb::Net& net) const;
  void psHighlightCategoryNets(const std::string& key);
  int32_t CountedNets() const;

  std::weak_ptr<qsb::CircuitBoard> board_;
  std::array<std::vector<std::string>, kCategoryCount> lists_;
  std::array<int32_t, kCategoryCount> counts_{};
  std::unordered_map<int32_t, std::string> netPins_;  // by net ID: never a table sized by an ID
  std::vector<std::string> shown_;
  int32_t shownCategory_ = -1;  // the category last ticked; -1 none
  bool highlightNets_ = true;
  bool includeNoConnect_ = false;
};

}  // namespace qx
