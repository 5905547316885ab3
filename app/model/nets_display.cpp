/*
 * Builds a summary table of one board's nets and hides the board's selected parts. SetCB first
 * gathers the net IDs found on the pins of selected parts, then walks the nets and fills the
 * record that Slot finds or makes for each ID. Record only reads the table, so a pointer it
 * returns lasts until the next SetCB.
 */
#include "app/model/nets_display.h"

#include <set>

#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {
bool PartSelected(const qsb::Part& part) { return platform::ContainsNoCase(part.Tag(), "|SLCTD"); }
}  // namespace

void clsNetsDisplay::CountNetsConnectedToSelectedParts(qsb::CircuitBoard* board) {
  if (!board) return;
  for (const auto& part : *board->Parts())
    if (part && PartSelected(*part)) part->SetVisible(false);
}

NetDisplayRecord* clsNetsDisplay::Slot(int32_t netID) {
  if (netID < 0) return nullptr;
  if (netID < static_cast<int32_t>(records_.size())) return &records_[static_cast<size_t>(netID)];
  // operator[] makes the record when the ID is new; Record uses find instead, so a lookup never
  // adds one.
  return &beyond_[netID];
}

const NetDisplayRecord* clsNetsDisplay::Record(int32_t netID) const {
  if (netID < 0) return nullptr;
  if (netID < static_cast<int32_t>(records_.size())) return &records_[static_cast<size_t>(netID)];
  const auto it = beyond_.find(netID);
  return it == beyond_.end() ? nullptr : &it->second;
}

void clsNetsDisplay::SetCB(qsb::CircuitBoard* board) {
  // Done before the board test, so a null board still drops the old records.
  records_.assign(1, NetDisplayRecord{});
  beyond_.clear();
  if (!board) return;
  auto nets = board->Nets();
  // One more than the net count because IDs serve as indexes and 0 is kept: with 3 nets, IDs 1 to
  // 3 are dense and ID 900 goes to the map.
  records_.assign(static_cast<size_t>(nets->Count()) + 1, NetDisplayRecord{});
  std::set<int32_t> selectedNets;
  for (const auto& part : *board->Parts()) {
    if (!part || !PartSelected(*part)) continue;
    for (int32_t pin = 1; pin <= part->PinCount(); ++pin) selectedNets.insert(part->PinNetID(pin));
  }
  for (const auto& net : *nets) {
    if (!net) continue;
    NetDisplayRecord* record = Slot(net->ID());
    if (!record) continue;
    record->Name = net->Name(0);
    record->NoConnect = net->NoConnect();
    record->Probes = net->IsProbed(qsb::qviSides::qvAny);
    record->Scanned = net->Scanned();
    record->Side = static_cast<int32_t>(net->Side());
    record->Selected = selectedNets.count(net->ID()) > 0;
  }
}

}  // namespace qx
