#include "app/probes/completion.h"

#include <algorithm>

#include "app/model/probe_net.h"
#include "app/probes/place_probes.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "platform/core/conversions.h"

namespace qx {

int32_t gfGetCompletionColor(int32_t status, bool partial) {
  const auto& colors = Program().flags.completionColors;
  if (status == 0 && !partial) return colors[1];
  return colors[static_cast<size_t>(std::clamp(status, 0, 2))];
}

int32_t gfGetNetProbeCompletion(qsb::Net* net, std::string& text) {
  if (!net) {
    text.clear();
    return 2;
  }
  const int32_t placed = net->IsProbed(qsb::qviSides::qvAny);
  const int32_t needed = std::max(1, gfGetNetMinProbeCount(net));
  text = platform::FormatInt(placed) + " of " + platform::FormatInt(needed);
  return placed >= needed ? 2 : placed > 0 ? 1 : 0;
}

int32_t gfGetNetCompletionStatus(qsb::Net* net) {
  std::string text;
  return gfGetNetProbeCompletion(net, text);
}

int32_t gfGetNetPowerCompletion(qsb::Net* /*net*/) { return 2; }

int32_t gfGetPartCompletionStatus(const platform::TreeNode* /*node*/, qsb::Part& part) {
  return part.IsProbed(qsb::qviSides::qvAny) ? 2 : 0;
}

int32_t gfGetPinNetCompletionStatus(qsb::Nets& nets, int32_t netID) {
  auto net = nets.LookUpID(netID);
  if (!net) return 1;
  if (net->IsProbed(qsb::qviSides::qvAny) > 0) return 2;
  if (net->NoConnect()) return Program().flags.completionOptions[0] ? 0 : 1;
  return 0;
}

int32_t gfGetNetSideMatchCompletion(int32_t netSide, int32_t groupSide) {
  return netSide == groupSide || netSide == 3 ? 2 : 0;
}

int32_t gfGetNetSideCompletion(const clsNet& net, const clsGroups& group, int32_t /*netCount*/) {
  const int32_t probes = net.ProbeCount(group.Side());
  if (probes <= 0) return 0;
  return probes >= std::max(group.ProbesPerNet(0), 1) ? 2 : 1;
}

}  // namespace qx
