// One placement step's results for a net in a results tree.
#include <string>

#include "app/model/mod_nets.h"
#include "app/model/probe_net.h"
#include "app/probes/place_probes.h"
#include "app/model/rule_names.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/probes/completion.h"
#include "app/base/tree_nodes.h"
#include "boardlib/layers/layer.h"
#include "boardlib/nets/net.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {
constexpr int32_t kRed = 255;
}

// Adds nodes in two cases only: a passed list with at least one probe placed, and a failed list
// with none. For any other pairing the tree is left as it is.
void clsNet::ExpandResults(clsPlaceProbes& PlaceProbes, const std::string& MyCBKey, platform::TreeView& Tree,
                           const platform::TreeNode& Nod, bool Passed, bool SuppressNetNode) {
  auto results = colResults()->Item(PlaceProbes.Key);
  if (!results || !PlaceProbes.Group()) return;
  const int32_t side = PlaceProbes.Group()->Side();
  if (side != 1 && side != 2) return;
  // The results refer to pads by position, so the side's pads must already be loaded; they are not
  // loaded here.
  if (!(side == 1 ? TopPadsLoaded : BottomPadsLoaded)) return;
  auto layer = gfGetSideLayer(movCB_, side);
  if (!layer) return;
  const auto& pads = pfPads(side);
  const std::string prefix = side == 1 ? "TPAD|" : "BPAD|";
  auto description = [&](int32_t j) {
    // The position j is shared by the net's pad list and the results, while p is the pad's number
    // on the layer. Mixing the two would describe another pad.
    const int32_t p = pads[static_cast<size_t>(j)].PadIndex;
    return gfGetPadSizeDesc(layer->PadType(p), static_cast<int32_t>(layer->PadShape(p)), layer->PadWidth(p),
                            layer->PadHeight(p)) +
           ": " + gfGetBrokenRuleName(results->BrokeRule(j));
  };
  // Entry 0 of the pad list is not used: 4 entries give positions 1 to 3, and an empty list gives
  // -1, so the loops do not run.
  const auto n = static_cast<int32_t>(pads.size()) - 1;

  if (Passed && results->ProbesPlaced > 0) {
    std::string netKey;
    if (SuppressNetNode) {
      netKey = Nod.Key();
    } else {
      if (!mhrNet) return;
      bool added = false;
      const auto status = static_cast<size_t>(gfGetNetCompletionStatus(mhrNet.get()));
      const auto* netNode =
          gfAddNetNode(Tree, *mhrNet, Nod.Key(), Program().flags.completionColors[status], added, false);
      if (!netNode) platform::Raise(platform::err::kObjectNotSet, "clsNet.ExpandResults");
      netKey = netNode->Key();
    }
    // The pad keys hang off the net's key, as under a net node.
    const std::string padParent =
        SuppressNetNode ? Nod.Key() + "NT|" + platform::FormatInt(NetID) + "|" : netKey;
    for (int32_t j = 1; j <= n; ++j) {
      const int32_t p = pads[static_cast<size_t>(j)].PadIndex;
      if (!results->Placed(j) || p <= 0) continue;
      // With NetID 7 and bottom pad 12 under the node "N|", a suppressed net node gives
      // "N|NT|7|BPAD|12|". The net's ID keeps the key particular to the net although the pad hangs
      // directly under the given node.
      const std::string key = padParent + prefix + platform::FormatInt(p) + "|";
      if (Tree.Exists(key)) continue;
      // Without a net node above it, the pad's text has to name the net itself.
      const std::string text = (SuppressNetNode ? Name + ", " : std::string()) + description(j);
      if (!Tree.Add(netKey, platform::TreeRelation::Child, {.key = key, .text = text, .tag = prefix}))
        platform::Raise(platform::err::kDuplicateKey, "clsNet.ExpandResults");
    }
    return;
  }

  if (!Passed && results->ProbesPlaced == 0) {
    std::string netKey = Nod.Key();
    if (!SuppressNetNode) {
      // The "FailedOnNet|" part gives the failed net a key of its own, so it does not meet a net
      // node keyed in the usual way under the same parent. For net 7 it ends in
      // "FailedOnNet|NT7|".
      netKey = Nod.Key() + "FailedOnNet|NT" + platform::FormatInt(NetID) + "|";
      if (!Tree.Exists(netKey) &&
          !Tree.Add(Nod.Key(), platform::TreeRelation::Child, {.key = netKey, .text = Name}))
        platform::Raise(platform::err::kDuplicateKey, "clsNet.ExpandResults");
    }
    Tree.SetColor(netKey, kRed);
    // Colour and tag are written even when the node was there before; with the net node suppressed
    // they go to the given node itself.
    Tree.SetTag(netKey, "NT|" + MyCBKey);
    for (int32_t j = 1; j <= n; ++j) {
      const int32_t p = pads[static_cast<size_t>(j)].PadIndex;
      if (p < 1) continue;
      // The key is built on the given node's key, although a new pad is added under the net's
      // node.
      const std::string key = Nod.Key() + prefix + platform::FormatInt(p) + "|";
      // A pad node already there is only coloured, on either side.
      if (!Tree.Exists(key) && !Tree.Add(netKey, platform::TreeRelation::Child,
                                         {.key = key, .text = description(j), .tag = prefix + MyCBKey}))
        platform::Raise(platform::err::kDuplicateKey, "clsNet.ExpandResults");
      Tree.SetColor(key, kRed);
    }
  }
}

}  // namespace qx
