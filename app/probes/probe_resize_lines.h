#pragma once
// The probe spacing analyzer's line and node helpers: the pad under a probe, a probe's report
// line, the collision partner text, the index list without the probe itself and a probe's result
// node. Indexes are 1-based test point positions of the set.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class Fixture;
class Layer;
}  // namespace qsb

namespace qx {

// The end of every line of the analyzer's reports.
inline constexpr char kAnalyzerLineEnd[] = "\r\n";

// The pad type text at the point and the pad's index; "" and 0 without a layer or a pad.
std::string pfGetPadTypeAt(qsb::Layer* layer, float x, float y, int32_t& padIndex);
// Number, name, net name, probe type name and side name, joined by the separator.
std::string pfGetProbeReportLine(const qsb::Fixture& set, int32_t index, const std::string& netName,
                                 const std::string& separator);
// The first listed probe other than the probe: number, name, type name and "Sep = " the centre
// distance (whole mils in inches, else the display units with 5 decimals); "" when none.
std::string pfGetCollisionPartnerText(const qsb::Fixture& set, int32_t index, const std::vector<int32_t>& list,
                                      const std::string& separator);
// The list without every entry equal to the index, in order; a single 0 when nothing remains.
void psRemoveIndexFromList(std::vector<int32_t>& list, int32_t index);
// The probe's node under the parent (renewed when there): Tag "PO|", the node text of the
// project tree with the extra text, a placeholder child, the picture by type and side.
const platform::TreeNode* pfAddProbeResultNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                               const qsb::Fixture& set, int32_t index, const std::string& extra);
// The name of the net of the probe on its board; "" when it has none.
std::string gfGetProbeNetName(const qsb::Fixture& set, int32_t index);
// A length rounded to the decimals, halves to even, written with ".".
std::string gfFormatRounded(float value, int32_t decimals);

}  // namespace qx
