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
#include "platform/core/conversions.h"

namespace qx {
namespace {

const std::vector<int32_t> kNoReportPads;

std::vector<std::string> SplitAtBars(const std::string& text) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (size_t bar; (bar = text.find('|', from)) != std::string::npos; from = bar + 1)
    fields.push_back(text.substr(from, bar - from));
  fields.push_back(text.substr(from));
  return fields;
}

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

void psParseNetListPins(const std::vector<std::string>& texts, std::vector<NetListPin>& pins, int32_t& longestNet,
                        int32_t& longestPart) {
  pins.assign(texts.size(), NetListPin{});
  longestNet = longestPart = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].empty()) continue;
    const std::vector<std::string> fields = SplitAtBars(texts[i]);
    auto field = [&fields](size_t at) -> const std::string& {
      static const std::string kNone;
      return at < fields.size() ? fields[at] : kNone;
    };
    NetListPin& pin = pins[i];
    pin.netName = field(0);
    pin.partName = field(1);
    pin.pinName = field(2);
    double x = 0, y = 0;
    pin.x = platform::TryParseDouble(field(3), x) ? static_cast<float>(x) : 0.0f;
    pin.y = platform::TryParseDouble(field(4), y) ? static_cast<float>(y) : 0.0f;
    if (!platform::TryParseInt32(field(5), pin.netID)) pin.netID = 0;
    if (!platform::TryParseInt32(field(6), pin.partID)) pin.partID = 0;
    pin.side = field(7);
    longestNet = std::max(longestNet, static_cast<int32_t>(pin.netName.size()));
    longestPart = std::max(longestPart, static_cast<int32_t>(pin.partName.size()));
  }
}

std::vector<NetListPin> gfBoardNetListPins(qsb::CircuitBoard& board, int32_t& longestNet, int32_t& longestPart) {
  std::vector<NetListPin> pins;
  longestNet = longestPart = 0;
  auto nets = board.Nets();
  if (!nets || !board.Parts()) return pins;
  std::vector<std::string> texts;
  nets->GetNetList(texts);
  psParseNetListPins(texts, pins, longestNet, longestPart);
  // An empty text (the one text of a board without pins) is no pin of any net.
  pins.erase(std::remove_if(pins.begin(), pins.end(), [](const NetListPin& pin) { return pin.netID <= 0; }),
             pins.end());
  return pins;
}

}  // namespace qx
