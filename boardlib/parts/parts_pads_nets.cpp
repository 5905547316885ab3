// Pins on the pads of the outer conductor layers and on nets: the merge of pins with the pads
// under them, a pin's new net passed on to its pads, the nets a highlighted net stands for, and
// whether a part's pins carry given nets.
#include <algorithm>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"

namespace qsb {

void Parts::MergePinsToLayer() {
  if (owner_) {
    PinsMoved();  // binding sets pad offsets
    NetPinListsChanged();  // a pin without a net takes its pad's
    auto layers = owner_->Layers();
    if (auto top = layers->pfGetTopTraceLayer()) top->psBindSidePinsToPads(pinTable_, 1);
    if (auto bottom = layers->pfGetBottomTraceLayer()) bottom->psBindSidePinsToPads(pinTable_, 2);
  }
  if (pinTable_.size() <= 1) showZeroPinParts_ = true;
}

void Parts::psPropagatePinNet(int32_t index) {
  PinRecord* r = Record(index);
  if (!r || index < 1 || !owner_ || (r->Side != 1 && r->Side != 2)) return;
  auto layers = owner_->Layers();
  auto own = r->Side == 1 ? layers->pfGetTopTraceLayer() : layers->pfGetBottomTraceLayer();
  auto opposite = r->Side == 1 ? layers->pfGetBottomTraceLayer() : layers->pfGetTopTraceLayer();
  std::string label;
  PinsMoved();  // binding may set the pin's pad offset
  const int32_t netBefore = r->NetID;
  if (own) own->psBindPinToPad(pinTable_, index, label);
  r = Record(index);
  if (r->NetID != netBefore) NetPinListsChanged();  // a pin without a net took its pad's
  if (platform::ContainsNoCase(label, "Via") || platform::ContainsNoCase(label, "TH Leg") ||
      platform::ContainsNoCase(label, "TH Pin")) {
    // A pin in a hole: the pad at the same place on the other side is on the same net.
    if (!opposite) return;
    opposite->psSetNetOfPadAt(r->X, r->Y, r->NetID);
  } else if (platform::ContainsNoCase(label, "SM Pin")) {
    psApplyPinPadOffset(index);
  }
}

void Parts::psAddNetWithMerged(int32_t netID, std::vector<int32_t>& netList) {
  if (netList.empty()) netList.push_back(0);
  if (netID <= kPinNetReferenceBase) {
    if (netList.back() > 0)
      netList.push_back(netID);
    else
      netList.back() = netID;
    // Scanned every time: pins change nets after a scan that found none moved.
    if (netID >= 1) psAddMergedNets(netID, netList);
    return;
  }
  if (netList.back() != 0)
    netList.push_back(netID);
  else
    netList.back() = netID;
}

void Parts::psAddMergedNets(int32_t netID, std::vector<int32_t>& netList) {
  mergedNetsEmpty_ = true;
  for (const PinRecord& r : pinTable_) {
    if (r.NetID != netID || r.OriginalNetID <= 0 || r.OriginalNetID == netID) continue;
    mergedNetsEmpty_ = false;
    if (std::find(netList.begin(), netList.end(), r.OriginalNetID) == netList.end())
      netList.push_back(r.OriginalNetID);
  }
}

bool Parts::pfPartOnNets(const std::vector<int32_t>& netIDs, int32_t matchCount,
                         const std::vector<int32_t>& pinIndexes, int32_t pinCount) const {
  const size_t pins = std::min(pinIndexes.size(), static_cast<size_t>(std::max(pinCount, 0)));
  auto carries = [&](int32_t net) {
    for (size_t i = 0; i < pins; ++i) {
      const PinRecord* r = Record(pinIndexes[i]);
      if (r && r->NetID == net) return true;
    }
    return false;
  };
  int32_t matched = 0;
  for (size_t i = 0; i < netIDs.size(); ++i) {
    if (netIDs[i] < 1) {
      ++matched;
      continue;
    }
    if (!carries(netIDs[i])) continue;
    ++matched;
    if (matchCount > 0 ? matched == matchCount : i + 1 == netIDs.size()) return true;
  }
  return false;
}

}  // namespace qsb
