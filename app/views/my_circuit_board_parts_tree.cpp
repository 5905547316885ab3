// The per-board object: part, pin and net-on-part nodes of the project tree and the pin click.
#include <string>

#include "app/model/my_circuit_board.h"
#include "app/model/part_types.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/probes/completion.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/views/view_helpers.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// The status is used directly as an index into the colour table, so it must be a valid,
// non-negative position there.
int32_t Color(int32_t status) { return Program().flags.completionColors[static_cast<size_t>(status)]; }

// The placeholder child when the node has none; the count label.
void Finish(platform::TreeView& tree, const platform::TreeNode& nod, int32_t count) {
  // Has to run after the parts were added: it looks at the children present now, and called
  // earlier it would leave a placeholder beside real entries.
  if (nod.Children().empty()) gsAddPlaceholderNode(tree, &nod, "");
  gsSetNodeCount(tree, nod, count);
}

}  // namespace

// Lists the parts with exactly one pin, split by whether a test point sits on that pin. The old
// children go first, so a failure midway returns false with a partly filled node.
bool clsMyCircuitBoard::Expand1PinParts(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                        const std::string& /*PartsLike*/) {
  try {
    gsRemoveChildNodes(Tree, Nod);
    const std::string& key = Nod.Key();
    // The node's key picks the list: "1PPA|" for all, "1PPP|" for probed, "1PPNP|" for unprobed.
    // None of these contains another, and a key with none of them lists all.
    enum { kAll, kProbed, kUnprobed } kind = kAll;
    if (key.find("1PPA|") != std::string::npos)
      kind = kAll;
    else if (key.find("1PPP|") != std::string::npos)
      kind = kProbed;
    else if (key.find("1PPNP|") != std::string::npos)
      kind = kUnprobed;
    int32_t count = 0;
    if (auto parts = CB ? CB->Parts() : nullptr)
      for (const auto& part : *parts) {
        if (!part || part->ID() == 0 || part->PinCount() != 1) continue;
        // Probed means a test point is found at the pin's own position on the part's side. Without
        // a test point set every part counts as unprobed.
        const bool probed =
            movCBTestPoints && movCBTestPoints->FindTestPoint(part->PinX(1), part->PinY(1), part->Side()) > 0;
        // The "all" list passes through both branches, so it shows probed parts in colour 2 and
        // the others in colour 0.
        if (probed && kind != kUnprobed) {
          gfAddPartNode(Tree, *part, key, Color(2), false);
          ++count;
        } else if (!probed && kind != kProbed) {
          gfAddPartNode(Tree, *part, key, Color(0), false);
          ++count;
        }
      }
    Finish(Tree, Nod, count);
    return true;
  } catch (...) {
    return false;
  }
}

// Lists the parts of one type that match a name pattern. When the current step has a group, that
// group's pattern replaces the one passed in.
bool clsMyCircuitBoard::ExpandParts(platform::TreeView& Tree, const platform::TreeNode& Nod, int32_t PartType,
                                    std::string PartsLike) {
  try {
    if (const auto& step = Program().currentPlaceStep; step && step->Group())
      PartsLike = step->Group()->PartsLike();
    gsRemoveChildNodes(Tree, Nod);
    // The filter is read from the node's label, so the label text affects the result. Values below
    // 1 switch the probed test off.
    const int32_t filter = gfGetProbedFilterFromText(Nod.Text());
    int32_t count = 0;
    if (auto parts = CB ? CB->Parts() : nullptr)
      for (const auto& part : *parts) {
        if (!part || part->ID() == 0 || !gfPartMatchesFilter(*part, PartType, PartsLike)) continue;
        if (filter >= 1 && !gfPartPassesProbedFilter(movCBTestPoints.get(), *part, filter)) continue;
        gfAddPartNode(Tree, *part, Nod.Key(), Color(gfGetPartCompletionStatus(&Nod, *part)), false);
        ++count;
      }
    Finish(Tree, Nod, count);
    return true;
  } catch (...) {
    return false;
  }
}

// Unlike ExpandParts this doesn't clear the node first; it adds to the children already there.
bool clsMyCircuitBoard::ExpandAllParts(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  try {
    int32_t count = 0;
    if (auto parts = CB ? CB->Parts() : nullptr)
      for (const auto& part : *parts) {
        if (!part || part->ID() == 0) continue;
        gfAddPartNode(Tree, *part, Nod.Key(), Color(gfGetPartCompletionStatus(&Nod, *part)), false);
        ++count;
      }
    // The placeholder goes before Finish runs, because Finish adds one only to a node without
    // children. On a board with no parts it is taken away here and put back there.
    gsRemovePlaceholderNode(Tree, Tree.Find(Nod.Key() + "None"));
    Finish(Tree, Nod, count);
    return true;
  } catch (...) {
    return false;
  }
}

// Walks the pins of each matching part and lists the nets they reach.
bool clsMyCircuitBoard::ExpandNetsOnParts(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                          int32_t PartType, std::string PartsLike) {
  try {
    // The current step's group gives the parts pattern; without a step (or its group) the
    // listing fails here and the node keeps its children.
    const auto& step = Program().currentPlaceStep;
    // Tested before the children are removed, which is what keeps them when the listing can't be
    // made.
    if (!step || !step->Group()) return false;
    PartsLike = step->Group()->PartsLike();
    gsRemoveChildNodes(Tree, Nod);
    int32_t count = 0;
    bool anyNet = false;
    if (auto parts = CB ? CB->Parts() : nullptr)
      for (const auto& part : *parts) {
        if (!part || part->ID() == 0 || !gfPartMatchesFilter(*part, PartType, PartsLike)) continue;
        for (int32_t i = 1; i <= part->PinCount(); ++i) {
          auto net = GetNetFromNetID(part->PinNetID(i));
          if (!net || !net->mhrNet) continue;
          // Set as soon as a pin leads to a net, whether or not a node was added. It decides on
          // the None node, while count rises only for nodes that gfAddNetNode reports as added.
          anyNet = true;
          bool added = false;
          gfAddNetNode(Tree, *net->mhrNet, Nod.Key(), Color(gfGetNetCompletionStatus(net->mhrNet.get())),
                       added, false);
          if (added) ++count;
        }
      }
    if (!anyNet) gfAddNoneNode(Tree, Nod);
    gsSetNodeCount(Tree, Nod, count);
    return true;
  } catch (...) {
    return false;
  }
}

// Returns the number of parts taken for the side and shows the same number on the node. The parts
// are selected by side alone; no probe test is made here.
int32_t clsMyCircuitBoard::ExpandPartsWithoutProbes(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                                    int32_t Side) {
  try {
    gsRemoveChildNodes(Tree, Nod);
    int32_t count = 0, added = 0;
    if (auto parts = CB ? CB->Parts() : nullptr)
      for (const auto& part : *parts) {
        if (!part) continue;
        const auto partSide = static_cast<int32_t>(part->Side());
        // Side 4 takes every part, and a part on side 3 is taken whatever is asked for. Side 1
        // thus takes parts on sides 1 and 3 and leaves those on side 2.
        if (!(Side == partSide || Side == 4 || partSide == 3)) continue;
        // Every part taken counts; one with ID 0 is counted but never listed.
        ++count;
        if (part->ID() == 0) continue;
        gfAddPartNode(Tree, *part, Nod.Key(), Color(gfGetPartCompletionStatus(&Nod, *part)), false);
        ++added;
      }
    // Depends on the nodes listed and not on count: a board whose one matching part has ID 0 shows
    // None with a count of 1.
    if (added == 0) gfAddNoneNode(Tree, Nod);
    gsSetNodeCount(Tree, Nod, count);
    return count;
  } catch (...) {
    return 0;  // the count is only set at the end
  }
}

// Can be called again on a node already expanded. Pins present are found by key and keep their
// text, while colour, image and tag are set anew.
bool clsMyCircuitBoard::ExpandPinsOnPart(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                         qsb::Part* lPart) {
  try {
    if (!lPart) return true;
    if (lPart->PinCount() > 0 && !Nod.Children().empty())
      gsRemovePlaceholderNode(Tree, Nod.Children().front());
    // Beneath a net node only the pins on that net are listed. If the key has "NT|7", a pin on net
    // 9 is skipped.
    const bool filtered = Nod.Key().find("NT|") != std::string::npos;
    const int32_t netFilter = filtered ? platform::TextToInt32(gfGetKeyPart("NT|", Nod.Key(), false)) : 0;
    auto nets = CB ? CB->Nets() : nullptr;
    int32_t listed = 0;
    for (int32_t i = 1; i <= lPart->PinCount(); ++i) {
      const int32_t netID = lPart->PinNetID(i);
      if (filtered && netID != netFilter) continue;
      // The pin number stays in the key, so ExpandPin and NodeClickPin can read it back from
      // "PI|".
      const std::string key = Nod.Key() + "PI|" + platform::FormatInt(i) + "|";
      std::string text = lPart->PinName(i);
      const std::string netName = colNets()->NetName(netID);
      if (!netName.empty()) text += ", " + netName;
      // Without a net collection there is no completion status to ask for, so colour 1 is used.
      const int32_t color = nets ? Color(gfGetPinNetCompletionStatus(*nets, netID)) : Color(1);
      const platform::TreeNode* pin = Tree.Find(key);
      if (!pin) {
        pin = Tree.Add(Nod.Key(), platform::TreeRelation::Child, {.key = key, .text = text});
        if (!pin) continue;
        // The placeholder makes the pin expandable. Pins beneath a net get none, matching
        // ExpandPin, which refuses to list a net again under itself.
        if (key.find("NT|") == std::string::npos) gsAddPlaceholderNode(Tree, pin, "");
      }
      Tree.SetColor(key, color);
      Tree.SetImage(key, "PI|");
      Tree.SetTag(key, "PI|");
      ++listed;
    }
    if (listed == 0) gsAddPlaceholderNode(Tree, &Nod, "");
    return true;
  } catch (...) {
    return false;
  }
}

// Adds the pin's net as its child. A null part, a pin out of range or a pin without a net returns
// true and changes nothing.
bool clsMyCircuitBoard::ExpandPin(platform::TreeView& Tree, const platform::TreeNode& Nod, qsb::Part* lPart) {
  try {
    if (!lPart || Nod.Key().find("NT|") != std::string::npos) return true;
    const int32_t pin = platform::TextToInt32(gfGetKeyPart("PI|", Nod.Key(), false));
    if (pin < 1 || pin > lPart->PinCount()) return true;
    const int32_t netID = lPart->PinNetID(pin);
    if (netID <= 0) return true;
    auto net = GetNetFromNetID(netID);
    if (!net || !net->mhrNet) return true;
    // Removed only once a net is certain to follow, so a pin without one keeps its placeholder.
    gsRemovePlaceholderNode(Tree, Tree.Find(Nod.Key() + "None"));
    bool added = false;
    gfAddNetNode(Tree, *net->mhrNet, Nod.Key(), Color(gfGetNetCompletionStatus(net->mhrNet.get())), added,
                 false);
    return true;
  } catch (...) {
    return false;
  }
}

// Makes the clicked pin's net current and points the arrow at the pin. Nodes without a part or pin
// number, and buttons other than 1, are ignored with a true result.
bool clsMyCircuitBoard::NodeClickPin(const platform::TreeNode& Nod, const std::string& /*Pin*/,
                                     int32_t Button, qsb::Quorvex& QX) {
  // The view shows again however the click ends.
  struct ShowViewAgain {
    qsb::Quorvex& view;
    bool armed = false;
    ~ShowViewAgain() {
      if (armed) view.SetHideView(false);
    }
  } showAgain{QX};
  try {
    const int32_t partID = platform::TextToInt32(gfGetKeyPart("PART|", Nod.Key(), false));
    const int32_t pin = platform::TextToInt32(gfGetKeyPart("PI|", Nod.Key(), false));
    if (partID == 0 || pin == 0) return true;
    auto parts = CB ? CB->Parts() : nullptr;
    auto part = parts ? gfGetPartFromNode(*parts, Nod) : nullptr;
    if (!part || Button != 1 || pin < 1 || pin > part->PinCount()) return true;
    QX.SetHideView(true);
    // Armed only after the view was hidden, so the earlier returns never touch its visibility.
    // From here on the destructor shows it again, also after an exception.
    showAgain.armed = true;
    const float x = part->PinX(pin), y = part->PinY(pin);
    const auto side = static_cast<int32_t>(part->PinSide(pin));
    if (part->PinNetID(pin) > 0)
      if (auto net = GetNetFromNetID(part->PinNetID(pin)); net && net->mhrNet)
        MainWindow().SetCurrentNet(net->mhrNet.get(), true, &QX);
    // This tests the object's own Key, not the clicked node's. With "DV|" in it the side and the
    // view ports stay put, but the arrow is still set.
    if (Key.find("DV|") == std::string::npos) {
      MainWindow().SetSideView(side);
      MainWindow().CenterViewPorts(x, y, side);
    }
    gsSetViewArrow(x, y, side, true);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace qx
