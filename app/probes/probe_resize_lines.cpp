#include "app/probes/probe_resize_lines.h"

#include <cmath>

#include "app/base/code_names.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/tree_helpers.h"
#include "app/base/units.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/probe_selection.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/conversions.h"
#include "platform/ui/tree_view.h"

namespace qx {

std::string pfGetPadTypeAt(qsb::Layer* layer, float x, float y, int32_t& padIndex) {
  padIndex = 0;
  if (!layer) return {};
  padIndex = layer->FindPad(x, y);
  if (padIndex < 1) return {};
  return layer->PadType(padIndex);
}

std::string gfGetProbeNetName(const qsb::Fixture& set, int32_t index) {
  qsb::CircuitBoard* board = set.CircuitBoard();
  if (!board || !board->Nets()) return {};
  const auto net = board->Nets()->LookUpID(set.TPNetID(index));
  return net ? net->Name() : std::string();
}

std::string gfFormatRounded(float value, int32_t decimals) {
  const double scale = std::pow(10.0, decimals);
  return platform::FormatSingle(
      static_cast<float>(platform::RoundHalfEven(static_cast<double>(value) * scale) / scale));
}

std::string pfGetProbeReportLine(const qsb::Fixture& set, int32_t index, const std::string& netName,
                                 const std::string& separator) {
  return platform::FormatInt(set.TPNumber(index)) + separator + set.TPName(index) + separator + netName +
         separator + gfLookupProbeTypeName(set.TPFamily(index)) + separator +
         gfGetSideName(static_cast<int32_t>(set.TPSide(index)));
}

std::string pfGetCollisionPartnerText(const qsb::Fixture& set, int32_t index, const std::vector<int32_t>& list,
                                      const std::string& separator) {
  for (int32_t other : list) {
    if (other < 1 || other == index || other > set.TPCount()) continue;
    const double dx = static_cast<double>(set.TPX(other)) - set.TPX(index);
    const double dy = static_cast<double>(set.TPY(other)) - set.TPY(index);
    const auto distance = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    std::string sep;
    if (Program().tables.gDisplayUnits == 0)
      sep = platform::FormatDouble(platform::RoundHalfEven(static_cast<double>(distance) * 1000.0)) + " mils";
    else
      sep = platform::FormatSingle(gfConvInchesToDisplayUnits(distance, 5));
    return platform::FormatInt(set.TPNumber(other)) + separator + set.TPName(other) + separator +
           gfLookupProbeTypeName(set.TPFamily(other)) + separator + "Sep = " + sep;
  }
  return {};
}

void psRemoveIndexFromList(std::vector<int32_t>& list, int32_t index) {
  std::vector<int32_t> kept;
  kept.reserve(list.size());
  for (int32_t entry : list)
    if (entry != index) kept.push_back(entry);
  if (kept.empty()) kept.push_back(0);
  list.swap(kept);
}

const platform::TreeNode* pfAddProbeResultNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                               const qsb::Fixture& set, int32_t index, const std::string& extra) {
  // The project tree's test point node: the same key form, text, placeholder and picture.
  return gfAddTPNode(tree, parent.Key(), set, index, 0, extra);
}

}  // namespace qx
