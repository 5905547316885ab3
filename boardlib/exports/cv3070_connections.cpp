// The 3070 board file writer: unconnected nets, the CONNECTIONS section, the unconnected nodes
// and the DEVICES section.
#include <unordered_map>

#include "boardlib/exports/cv3070_writer.h"
#include "boardlib/exports/cv3070_writer_state.h"
#include "boardlib/exports/gencad_writer_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"

namespace qsb::cv3070 {

// A no-connect net with at most one pad on each outer trace layer is unconnected. The pads are
// counted in one walk of each layer, only for the no-connect nets.
void Writer::psFlagUnconnectedNets() {
  unconnectedNets.clear();
  // Starting at 0 means that on a board without nets every ID counts as unconnected.
  highestNetID = 0;
  std::unordered_map<int32_t, int32_t> topPads, bottomPads;
  for (const auto& net : *board.Nets()) {
    highestNetID = std::max(highestNetID, net->ID());
    // Having a key is what makes the count below notice a net; the starting 0 lets a net without
    // any pads qualify as well.
    if (net->ID() > 0 && net->NoConnect()) topPads[net->ID()] = 0, bottomPads[net->ID()] = 0;
  }
  if (topPads.empty()) return;
  // Pads are numbered from 1. A missing layer adds nothing, so its counts stay 0.
  auto count = [](Layer* layer, std::unordered_map<int32_t, int32_t>& counts) {
    if (!layer) return;
    for (int32_t i = 1; i <= layer->PadCount(); ++i) {
      if (!gencad::LivePad(*layer, i)) continue;
      const auto found = counts.find(layer->PadNetID(i));
      if (found != counts.end()) ++found->second;
    }
  };
  count(top, topPads);
  count(bottom, bottomPads);
  // One pad on top and one on the bottom still leave a net unconnected; two on the same side do
  // not.
  for (const auto& [id, onTop] : topPads)
    if (onTop <= 1 && bottomPads[id] <= 1) unconnectedNets.insert(id);
}

// IDs outside the known range count as unconnected too: with a highest ID of 40, both 0 and 41 do.
bool Writer::pfIsUnconnectedNet(int32_t netID) const {
  return netID <= 0 || netID > highestNetID || unconnectedNets.count(netID) > 0;
}

// Turns each run of consecutive pin records with the same net ID into one block. The records must
// already be grouped by net, since a net that comes back later opens a second block.
void Writer::psWriteConnections() {
  writtenNodes.clear();
  struct Node {
    Part* part;
    std::string text;
  };
  std::vector<Node> gathered;
  std::string netName;
  bool gathering = false;
  int32_t netID = 0;
  auto close = [&] {
    std::vector<std::string> lines;
    for (const Node& node : gathered) {
      if (!IsConnectable(*node.part)) continue;
      // Node texts are compared per part without regard to case, and across the whole section,
      // because writtenNodes is cleared only at the start.
      if (!writtenNodes[node.part].insert(platform::AsciiLower(node.text)).second) continue;
      lines.push_back("    " + node.text);
    }
    if (!lines.empty()) {
      psPrintLine("  " + (netName.empty() ? std::string("NC") : pfQuoteIfSpecial(netName)));
      // The semicolon ends the net's list, so it can be added only once the last surviving node is
      // known.
      lines.back() += ";";
      for (const std::string& line : lines) psPrintLine(line);
    }
    gathered.clear();
  };
  for (const PinRecord& record : pins) {
    // Skipped records do not end the open run; only a usable record with another net ID does.
    if (record.netID <= 0 || record.netName.empty() || pfIsUnconnectedNet(record.netID)) continue;
    if (!gathering || record.netID != netID) {
      if (gathering) close();
      gathering = true;
      netID = record.netID;
      netName = record.netName;
    }
    if (!record.part || !IsConnectable(*record.part)) continue;
    for (std::string& node :
         pfNodeNames(pfQuoteIfSpecial(record.part->Name()), record.pinName, record.pinCircuit))
      gathered.push_back({record.part, std::move(node)});
  }
  // No further record follows the last run to close it.
  if (gathering) close();
}

// Collects the nodes of all pins on unconnected nets into one NC block, and prints nothing when
// there are none.
void Writer::WriteUnconnectedNodes() {
  std::vector<std::string> nodes;
  for (const PinRecord& record : pins) {
    if (!pfIsUnconnectedNet(record.netID) || !record.part) continue;
    for (std::string& node : pfNodeNames(record.part->Name(), record.pinName, record.pinCircuit))
      nodes.push_back(std::move(node));
  }
  if (nodes.empty()) return;
  psPrintLine("  NC");
  nodes.back() += ";";
  for (const std::string& node : nodes) psPrintLine("  " + node);
}

void Writer::psWriteDevicesSection() {
  psPrintLine("");
  psPrintLine("DEVICES");
  psPrintLine("");
  std::unordered_map<int32_t, const Net*> netByID;
  // If two nets share an ID, the first one keeps it.
  for (const auto& net : *board.Nets()) netByID.try_emplace(net->ID(), net.get());
  for (const auto& part : *board.Parts()) {
    if (!pfIsListedPart(*part)) continue;
    std::string heading = "  " + part->Name();
    std::vector<std::string> lines;
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      const std::string pinName = part->PinName(i);
      if (pinName.empty()) continue;
      const int32_t id = part->PinNetID(i);
      std::string node;
      if (pfIsUnconnectedNet(id)) {
        node = pinName + ".NC";
      } else {
        const auto found = netByID.find(id);
        const std::string name = found == netByID.end() ? std::string() : found->second->Name();
        // Pin 3 on net A/B gives 3."A/B"; an ID without a net, or a net without a name, gives
        // 3.NC.
        node = pinName + "." + (name.empty() ? std::string("NC") : pfQuoteIfSpecial(name));
      }
      lines.push_back("    " + node);
    }
    // The last line written for the part carries the ";".
    if (lines.empty())
      heading += ";";
    else
      lines.back() += ";";
    psPrintLine(heading);
    for (const std::string& line : lines) psPrintLine(line);
  }
}

}  // namespace qsb::cv3070
