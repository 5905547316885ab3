#pragma once
// What the Teradyne and I1000 programmer windows share: the shorts list of a test-point set, the
// net-to-test-point table, device pin labels, the listing of a parallel-parts group with the
// marks the circuit file reads, the progress bounds and the shorts threshold's texts.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace qsb {
class CircuitBoard;
class Device;
class Fixture;
}  // namespace qsb

namespace qx {

// The lines of one Teradyne report. With a sink each line is handed on as it is made, with the ID
// of the part it belongs to (0 for none), so a report that fails half-way has already written its
// earlier lines.
struct TeradyneLines {
  std::vector<std::string> lines;
  std::function<void(const std::string& line, int32_t partID)> sink;
  void Print(const std::string& line, int32_t partID = 0) {
    lines.push_back(line);
    if (sink) sink(line, partID);
  }
};

// All test-point numbers of the set in ranges: ",1-3,5,7-9"; "" for no set or an empty set.
// The set keeps its own order (the numbers are sorted on a copy).
std::string gfGetIPLShortsList(const qsb::Fixture* set);
// Net ID to the 1-based index of the set's last test point on that net; nets without one have
// no entry. Keyed by net ID, so no ID sizes anything.
using NetTestPointTable = std::unordered_map<int32_t, int32_t>;
void gsFillNetIDTPPointers(const qsb::Fixture* set, NetTestPointTable& table);
// "A"/"N", "B", "C"/"P", "C", "D", "E", "G", "S" by the pin's function, else the pin's name.
std::string gfGetDevicePinLabel(const qsb::Device& device, int32_t pin);

// The lines of one parallel-parts group (the names joined by ",", a line ended after 76
// characters, then "***/") and each found part's mark: "In Parallel: " pair "'" for the first
// name, with ", NOTEST" for the others. Names not on the board are skipped. The marks are the
// writer's, keyed by part name; the board is not changed.
std::vector<std::string> gfParallelGroupLines(qsb::CircuitBoard& board, const std::vector<std::string>& names,
                                              const std::string& pairText,
                                              std::map<std::string, std::string>& marks);

// The progress bar's maximum for a count (1 for 0, at most 32766) and the value it shows for
// the counter (the counter while below the maximum, else what it showed last).
int32_t gfProgressMaximum(int32_t count);
int32_t gfProgressValue(int32_t counter, int32_t maximum, int32_t shown);

// "Net To Net Resistance Threshold: " and the value rounded half to even.
std::string gfShortsThresholdCaption(float ohms);
// The leading number of an answer when it is above 0.
bool gfReadShortsThreshold(const std::string& answer, float& ohms);
// The stored text: the value rounded half to even.
std::string gfShortsThresholdSetting(float ohms);

}  // namespace qx
