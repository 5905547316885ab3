/*
 * Prepares two lookups for the reports: a layer's pads grouped by net, and the board's net list
 * texts split into pin records. LayerPadsByNet walks the pads once when built and then answers
 * from its map. gfBoardNetListPins fetches the texts, has psParseNetListPins take them apart and
 * drops the records without a valid net ID.
 */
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

// Lets Of return a reference even for a net without pads.
const std::vector<int32_t> kNoReportPads;
// The fields of one net list text: net, part, pin, X, Y, net ID, part ID, side, function, circuit.
constexpr size_t kNetListFields = 10;

// Empty fields are kept, so n bars give n + 1 fields: "a||b" gives "a", "" and "b", and an empty
// text gives one empty field.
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
  // Pad numbers start at 1, and the map stores these numbers, not line indexes. The second bound
  // guards against a count larger than the list.
  for (int32_t i = 1; i <= layer->PadCount() && static_cast<size_t>(i) < pads.size(); ++i) {
    const int32_t at = pads[static_cast<size_t>(i)].LineIndex;
    if (at < 0 || static_cast<size_t>(at) >= lines.size()) continue;
    const auto& record = lines[static_cast<size_t>(at)];
    // Pads whose pen code is kNoShape or above are left out.
    if (record.Pen < qsb::shapecode::kNoShape) pads_[record.NetID].push_back(i);
  }
}

const std::vector<int32_t>& LayerPadsByNet::Of(int32_t netID) const {
  const auto found = pads_.find(netID);
  return found == pads_.end() ? kNoReportPads : found->second;
}

// Keeps pins parallel to texts: pins[i] comes from texts[i], and an empty text leaves a default
// record. The board is optional and serves only to settle names that contain bars.
void psParseNetListPins(const std::vector<std::string>& texts, std::vector<NetListPin>& pins, int32_t& longestNet,
                        int32_t& longestPart, qsb::CircuitBoard* board) {
  pins.assign(texts.size(), NetListPin{});
  longestNet = longestPart = 0;
  std::shared_ptr<qsb::Nets> nets = board ? board->Nets() : nullptr;
  auto parts = board ? board->Parts() : nullptr;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].empty()) continue;
    const std::vector<std::string> fields = SplitAtBars(texts[i]);
    // A text with too few fields reads as empty at the missing places; the static string keeps the
    // returned reference valid.
    auto field = [&fields](size_t at) -> const std::string& {
      static const std::string kNone;
      return at < fields.size() ? fields[at] : kNone;
    };
    NetListPin& pin = pins[i];
    // Where X stands: the third field, unless a name holds "|" and pushes it further on.
    size_t at = 3;
    std::string netName = field(0), partName = field(1), pinName = field(2);
    if (fields.size() > kNetListFields) {
      // Tries each place where X could stand, leaving room for the seven fields from X on. For
      // "A|B|U1|3|1.5|2.0|7|12|Top|0|1", k = 3 fails because "12" stands where the side should be;
      // k = 4 fits.
      for (size_t k = 3; k + kNetListFields - 3 <= fields.size(); ++k) {
        double number = 0;
        int32_t netID = 0, partID = 0, function = 0;
        const std::string& side = fields[k + 4];
        if (!platform::TryParseDouble(fields[k], number) || !platform::TryParseDouble(fields[k + 1], number) ||
            !platform::TryParseInt32(fields[k + 2], netID) || !platform::TryParseInt32(fields[k + 3], partID) ||
            (side != "Top" && side != "Bottom" && side != "None") ||
            !platform::TryParseInt32(fields[k + 5], function))
          continue;
        std::string names = fields[0];
        for (size_t f = 1; f < k; ++f) names += "|" + fields[f];
        std::string net, part;
        if (nets) {
          if (auto found = nets->LookUpID(netID)) net = found->Name();
        }
        if (parts) {
          if (auto found = parts->LookUpID(partID)) part = found->Name();
        }
        const std::string lead = net + "|" + part + "|";
        // The IDs give the true names, which must match the start of the text. With net "A|B" and
        // part "U1" the lead is "A|B|U1|", leaving pin "3". On a mismatch the next place is tried.
        if (board && names.compare(0, lead.size(), lead) != 0) continue;
        at = k;
        if (board) {
          netName = net;
          partName = part;
          pinName = names.substr(lead.size());
        } else {
          // Without a board the first two fields are taken as net and part, so the same text gives
          // pin "U1|3".
          pinName = names.substr(fields[0].size() + fields[1].size() + 2);
        }
        break;
      }
    }
    pin.netName = netName;
    pin.partName = partName;
    pin.pinName = pinName;
    double x = 0, y = 0;
    // A number that cannot be read becomes 0 and the record is kept.
    pin.x = platform::TryParseDouble(field(at), x) ? static_cast<float>(x) : 0.0f;
    pin.y = platform::TryParseDouble(field(at + 1), y) ? static_cast<float>(y) : 0.0f;
    if (!platform::TryParseInt32(field(at + 2), pin.netID)) pin.netID = 0;
    if (!platform::TryParseInt32(field(at + 3), pin.partID)) pin.partID = 0;
    pin.side = field(at + 4);
    // Lengths count bytes of the settled names, not of the raw fields.
    longestNet = std::max(longestNet, static_cast<int32_t>(pin.netName.size()));
    longestPart = std::max(longestPart, static_cast<int32_t>(pin.partName.size()));
  }
}

// Returns no pins and zero lengths if the board lacks nets or parts.
std::vector<NetListPin> gfBoardNetListPins(qsb::CircuitBoard& board, int32_t& longestNet, int32_t& longestPart) {
  std::vector<NetListPin> pins;
  longestNet = longestPart = 0;
  auto nets = board.Nets();
  if (!nets || !board.Parts()) return pins;
  std::vector<std::string> texts;
  nets->GetNetList(texts);
  psParseNetListPins(texts, pins, longestNet, longestPart, &board);
  // An empty text (the one text of a board without pins) is no pin of any net.
  pins.erase(std::remove_if(pins.begin(), pins.end(), [](const NetListPin& pin) { return pin.netID <= 0; }),
             pins.end());
  return pins;
}

}  // namespace qx
