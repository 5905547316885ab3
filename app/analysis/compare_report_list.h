#pragma once
// The compare report list's texts and its pad and bead entries: a report's description as it is
// shown (the limits and selections it speaks of filled in), and one list item per ICT access pad
// or bead report with the number of records the compare layer of its side gives it.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class ListView;
}

namespace qx {

class clsMyCircuitBoard;
struct PadReportKind;

// Probes: "moved on board 2" gets the pad move limit, else "undersized" the minimum pad size (in
// display units, 3 decimals, and the units label); nets: the description, two blanks and the net
// connect text; ICT access pads: the caption, ", " and the included pad types; net list and
// tooling: the caption; parts, beads and others: the description.
std::string gfBuildCompareReportDesc(int32_t family, const std::string& caption,
                                     const std::string& description);
// 6 "Includes Connected and NoConnect Nets.", 0 "Includes Connected Nets Only.", 3 "Includes No
// Connect Nets Only."; "" otherwise.
std::string gfGetNetConnectText(int32_t selection);
// "Types Included: " and the names of the ICT access pad types the access pad rules include.
std::string gfGetIncludedPadTypesText();
// The compare's net connect selection (the settings file's "NetConnectMatch", 6 without one).
int32_t gfCompareNetConnectSelection();
// The report list's two columns "Report" (70 %) and "Cnt" (20 %).
void gsInitCompareReportColumns(platform::ListView& list);
// One item per kind (key its list key, text its caption, sub-item its record count, tag "CRLK|",
// tool tip its report description) when board 1 has the compare layer of the kind's side.
void gsListPadReportKinds(platform::ListView& list, bool clear, clsMyCircuitBoard& record1,
                          const std::vector<PadReportKind>& kinds, float dX, float dY);
void gsListBeadReportKinds(platform::ListView& list, bool clear, clsMyCircuitBoard& record1,
                           const std::vector<PadReportKind>& kinds);
// The same items with the count "0", for a compare without boards.
void gsListPadReportKindsEmpty(platform::ListView& list, const std::vector<PadReportKind>& kinds, bool clear);
void gsListBeadReportKindsEmpty(platform::ListView& list, const std::vector<PadReportKind>& kinds, bool clear);
// The bead items' counts again after a merge.
void gsListMergeBeads(platform::ListView& list, clsMyCircuitBoard& record1,
                      const std::vector<PadReportKind>& kinds);

}  // namespace qx
