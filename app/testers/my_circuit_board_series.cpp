// The per-board object's series parts: the parts through which one net is joined to exactly one
// other net, as part or element nodes or as report lines.
#include <string>

#include "app/model/device_circuit_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/base/program_state.h"
#include "app/probes/completion.h"
#include "app/model/connected_nets.h"
#include "app/testers/net_pair_nodes.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/device.h"
#include "boardlib/parts/part.h"
#include "platform/core/text_file.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// "part:element (pin on this net - pin on the other net)".
std::string ElementText(qsb::Part& part, const clsConnectedNets& entry) {
  auto& element = *entry.SeriesCircuitElement();
  std::string own = part.PinName(entry.Pin()), other;
  auto circuit = part.Device() ? part.Device()->Circuit() : nullptr;
  std::string name1, name2;
  int32_t f1 = 0, f2 = 0;
  if (circuit && gfGetElementExtNodes(*circuit, element, name1, name2, f1, f2))
    other = name1 == own ? name2 : name1;
  return part.Name() + ":" + element.Name() + " (" + own + " - " + other + ")";
}

void ListSeries(clsMyCircuitBoard& board, platform::TreeView& tree, const platform::TreeNode& nod,
                const std::string& partType, bool print, platform::TextWriter* fn, bool bscanOnly) {
  const std::string parentKey = nod.Key();
  // The entries of one part come one after another: the two ends of a series part (or of one
  // element of a multi-pin part) are listed once, while each element of a pack is listed.
  qsb::Part* last = nullptr;
  const qsb::CircuitElement* lastElement = nullptr;
  for (const auto& entry : board.ConnectedNetsCollection()) {
    try {
      if (bscanOnly && !entry->PartIsSeriesBScan()) continue;
      auto part = entry->SeriesPart();
      if (!part) continue;
      const qsb::CircuitElement* element = entry->SeriesCircuitElement().get();
      if (part.get() == last && (part->PinCount() == 2 || element == lastElement)) continue;
      last = part.get();
      lastElement = element;
      if (!partType.empty() && partType != part->PartType()) continue;
      if (print && !fn) continue;
      const int32_t color =
          Program()
              .flags.completionColors[static_cast<size_t>(gfGetPartCompletionStatus(&nod, *part) & 3) % 3];
      if (part->PinCount() == 2) {
        if (print)
          fn->WriteLine("  " + part->Name());
        else
          gfAddPartNode(tree, *part, parentKey, color, false);
        continue;
      }
      if (!entry->SeriesCircuitElement()) continue;
      const std::string key =
          gfBuildPartKey(parentKey, part->Key()) + "|" + std::to_string(entry->Pin()) + "|0";
      const std::string text = ElementText(*part, *entry);
      if (print) {
        fn->WriteLine("  " + text);
        continue;
      }
      if (gfNodeExists(tree, key)) continue;
      const auto* node =
          tree.Add(parentKey, platform::TreeRelation::Child,
                   {.key = key, .text = text, .image = "PART|", .tag = "PART|", .color = color});
      gsAddPlaceholderNode(tree, node, "");
    } catch (...) {
    }
  }
}

}  // namespace

std::string clsMyCircuitBoard::ExpandSeriesParts(platform::TreeView& tvParts, const platform::TreeNode& Nod,
                                                 const std::string& PartType, bool PrintReport,
                                                 platform::TextWriter* fn) {
  ListSeries(*this, tvParts, Nod, PartType, PrintReport, fn, false);
  return {};
}

std::string clsMyCircuitBoard::ExpandBScanSeriesParts(platform::TreeView& tvParts,
                                                      const platform::TreeNode& Nod,
                                                      const std::string& PartType,
                                                      const std::string& /*PartValue*/, bool PrintReport,
                                                      platform::TextWriter* fn) {
  ListSeries(*this, tvParts, Nod, PartType, PrintReport, fn, true);
  return {};
}

}  // namespace qx
