// Which nets a bead placement may serve and when: the design's net choice, nets without access on
// the side first, and each net's beads bounded, later beads only in later passes.
#include "app/model/bead_edit.h"
#include "boardlib/nets/net.h"

namespace qx {

namespace {

constexpr int32_t kAdmissionNetIDLimit = 8388607;

template <typename T>
T AdmissionNetValue(const std::unordered_map<int32_t, T>& map, int32_t id) {
  const auto found = map.find(id);
  return found == map.end() ? T{} : found->second;
}

}  // namespace

bool clsBeadEdit::pfIncludeNet(const qsb::Net* net) const {
  if (!net) return false;
  switch (PlaceOnNets) {
    case 0: return pfNetIncludedBySwitches(*net);
    case 1: return AdmissionNetValue(ListedNets, net->ID());
    case 2: return net->ID() == CurrentNetID;
    default: return false;
  }
}

bool clsBeadEdit::NetLacksAccess(int32_t netID, int32_t side) const {
  const bool top = AdmissionNetValue(NetLimitedAccess[0], netID);
  const bool bottom = AdmissionNetValue(NetLimitedAccess[1], netID);
  return side == 1 ? top : side == 2 ? bottom : top && bottom;
}

bool clsBeadEdit::NetMayTakeBead(int32_t /*side*/, int32_t netID, int32_t pass) const {
  const int32_t beads = AdmissionNetValue(NetBeadCount[0], netID) + AdmissionNetValue(NetBeadCount[1], netID);
  if (beads == 0) return true;
  if (beads >= MaxBeadsPerNet() || pass <= 5) return false;
  return beads < pass - 4;
}

void clsBeadEdit::IncrementNetCount(int32_t side, int32_t netID) {
  if (netID < 0 || netID >= kAdmissionNetIDLimit) netID = 0;
  ++NetBeadCount[side == 1 ? 0 : 1][netID];
}

}  // namespace qx
