#include "app/reports/report_indexes.h"

#include <algorithm>

#include "app/reports/reports_form.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {
namespace {

const std::vector<int32_t> kNoReportPads;

}  // namespace

LayerPadsByNet::LayerPadsByNet(qsb::Layer* layer) {
  if (!layer) return;
  // The layer's own query first orders its pad search index; the pads then keep that order.
  std::vector<int32_t> unused;
  layer->PadsOnNet(0, unused);
  const auto& lines = layer->Lines();
  const auto& pads = layer->Pads();
  for (int32_t i = 1; i <= layer->PadCount() && static_cast<size_t>(i) < pads.size(); ++i) {
    const int32_t at = pads[static_cast<size_t>(i)].LineIndex;
    if (at < 0 || static_cast<size_t>(at) >= lines.size()) continue;
    const auto& record = lines[static_cast<size_t>(at)];
    if (record.Pen < qsb::shapecode::kNoShape) pads_[record.NetID].push_back(i);
  }
}

const std::vector<int32_t>& LayerPadsByNet::Of(int32_t netID) const {
  const auto found = pads_.find(netID);
  return found == pads_.end() ? kNoReportPads : found->second;
}

std::vector<NetListPin> gfBoardNetListPins(qsb::CircuitBoard& board, int32_t& longestNet, int32_t& longestPart) {
  std::vector<NetListPin> out;
  longestNet = longestPart = 0;
  auto nets = board.Nets();
  auto parts = board.Parts();
  if (!nets || !parts) return out;
  // Pins by net in part order, then the nets in collection order.
  std::unordered_map<int32_t, std::vector<NetListPin>> byNet;
  for (const auto& part : *parts) {
    if (!part) continue;
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      NetListPin pin;
      pin.netID = part->PinNetID(i);
      if (pin.netID == 0) continue;
      pin.partName = part->Name();
      pin.partID = part->ID();
      pin.pinName = part->PinName(i);
      pin.x = part->PinX(i);
      pin.y = part->PinY(i);
      const qsb::qviSides side = part->PinSide(i);
      pin.side = side == qsb::qviSides::qvTop ? "Top" : side == qsb::qviSides::qvBottom ? "Bottom" : "None";
      byNet[pin.netID].push_back(std::move(pin));
    }
  }
  for (const auto& net : *nets) {
    if (!net) continue;
    const auto found = byNet.find(net->ID());
    if (found == byNet.end()) continue;
    for (NetListPin& pin : found->second) {
      pin.netName = net->Name();
      longestNet = std::max(longestNet, static_cast<int32_t>(pin.netName.size()));
      longestPart = std::max(longestPart, static_cast<int32_t>(pin.partName.size()));
      out.push_back(std::move(pin));
    }
    byNet.erase(found);
  }
  return out;
}

}  // namespace qx
