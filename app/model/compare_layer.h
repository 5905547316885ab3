#pragma once
// The compare record of one side of two aligned boards at pad level: every pad of board 1's outer
// layer paired with the pad at its place on board 2's, the bead pads of board 1 with the trace
// under each on board 2, the report list of a pad or bead filter code, its entries as text
// columns, and the merge of board-1 beads onto board 2's traces.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qsb {
class Layer;
class Net;
}  // namespace qsb

namespace qx {

struct CompareBeadRecord {
  int32_t FromPad = 0, ToPad = 0;
  float XIntercept = 0, YIntercept = 0;
  int32_t NetID = 0;
  float TraceWidth = 0;
  float XS = 0, YS = 0, XE = 0, YE = 0;
};

// What the bead merge asks of the bead design object bound to board 2.
class BeadMergeCalls {
 public:
  virtual ~BeadMergeCalls() = default;
  // The bead rules at a point of a trace; the segment ends may be adjusted.
  virtual bool SetBeadRules(float x, float y, int32_t side, float traceWidth, float& xs, float& ys, float& xe,
                            float& ye) = 0;
  virtual bool AddBeadToTrace(qsb::Layer& layer, float x, float y, float traceWidth, int32_t netID, float xs,
                              float ys, float xe, float ye) = 0;
};

class clsLayer {
 public:
  std::shared_ptr<qsb::Layer> CompareFrom, CompareTo;
  int32_t ReportCount = 0;

  // Pairs the pads of the two layers (board 2 shifted by dX, dY) and records the beads.
  void RunFindPads(float dX, float dY);
  // The report list of a bead filter code: bead record indexes.
  void psFilterLayerRecords(int32_t layerTest);
  // The report list of a pad filter code: "a|b" board-1 and board-2 pad indexes, access pads only.
  void psFilterLayerPads(int32_t layerTest, float dX, float dY);
  // The six columns (board, type, size, X, Y, net) of a report entry, board 1 and board 2.
  using EntryTexts = std::array<std::pair<std::string, std::string>, 6>;
  EntryTexts PadEntryTexts(int32_t reportIndex, float dX, float dY) const;
  EntryTexts BeadEntryTexts(int32_t reportIndex) const;
  // The entry's two report lines (delimiter "|": aligned columns of the widths) over the shown
  // columns 1..5 and the net column; or true when a shown column holds the find text.
  static void gsEntryLines(const EntryTexts& texts, const std::vector<bool>& shown,
                           const std::vector<int16_t>& widths, const std::string& delimiter,
                           std::string& line1, std::string& line2);
  static bool gfEntryHasText(const EntryTexts& texts, const std::vector<bool>& shown, const std::string& find,
                             bool wholeText);
  bool GetPadLocation(int32_t reportIndex, float& x, float& y) const;
  bool GetBeadLocation(int32_t reportIndex, float& x, float& y) const;
  void GetPadNets(int32_t reportIndex, std::shared_ptr<qsb::Net>& net1,
                  std::shared_ptr<qsb::Net>& net2) const;
  void GetBeadNets(int32_t reportIndex, std::shared_ptr<qsb::Net>& net1,
                   std::shared_ptr<qsb::Net>& net2) const;
  // The side of board 1's layer; 0 without one.
  int32_t Side() const;
  // Board-1 beads with no pad on board 2 whose trace point lies within 0.001 in: added to board
  // 2's trace when the bead rules allow. The beads added, also when a step fails part-way.
  int32_t MergeBeads(BeadMergeCalls& beads);

  const std::vector<int32_t>& MatchesFrom() const { return from_; }
  const std::vector<int32_t>& MatchesTo() const { return to_; }
  const std::vector<CompareBeadRecord>& Beads() const { return beads_; }
  const std::vector<std::string>& ReportList() const { return report_; }

 private:
  bool PadPassesFilter(int32_t a, int32_t b, int32_t layerTest, float dX, float dY) const;
  bool BeadPassesFilter(const CompareBeadRecord& record, int32_t layerTest) const;
  std::pair<int32_t, int32_t> PadEntry(int32_t reportIndex) const;
  std::vector<int32_t> from_, to_;  // index 0 unused
  std::vector<CompareBeadRecord> beads_;
  std::vector<std::string> report_;
};

}  // namespace qx
