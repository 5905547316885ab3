// A net node's first level of children: side, settings, test points, alternates, pads, parts,
// personality pins and test connect.
#include <string>

#include "app/base/captions.h"
#include "app/base/code_names.h"
#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/tree/tree_branches.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/power.h"
#include "boardlib/nets/net.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// A child of the node with Tag and picture its kind (or no Tag), an optional placeholder.
const platform::TreeNode* NetDetailNode(platform::TreeView& tree, const std::string& parentKey,
                                        const char* kind, const std::string& text, bool tagged,
                                        bool placeholder) {
  // The child's key is the parent's key plus its kind, so one parent can hold one child of a kind.
  // Under a net node with key K the clock type node ends up at K + "NPRA|NCL|CTK|".
  const auto* node =
      tree.Add(parentKey, platform::TreeRelation::Child,
               {.key = parentKey + kind, .text = text, .image = kind, .tag = tagged ? kind : ""});
  if (node && placeholder) gsAddPlaceholderNode(tree, node, "");
  return node;
}

}  // namespace

// Rebuilds the whole first level from the net's present state. A net whose key holds "PWRSUPS|"
// gets a shorter list: settings, parts and, if asked for, personality pins, but no side, test
// points, alternates, pads or test connect.
void gsExpandNetNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Net& net,
                     const std::string& probesCaption, bool padsFlag, int32_t probeColor, int32_t powerColor,
                     bool powerSupplyFlag, bool personalityPins) {
  // The key is copied first because the steps below change the tree and look the node up again by
  // key.
  const std::string key = node.Key();
  try {
    if (!node.Children().empty()) gsRemovePlaceholderNode(tree, node.Children().front());
    if (const auto* n = tree.Find(key)) gsRemoveChildNodes(tree, *n);
    const bool inPowerBranch = key.find("PWRSUPS|") != std::string::npos;
    if (!inPowerBranch) NetDetailNode(tree, key, "NSI|", "Side: " + gfGetNetSideName(static_cast<int32_t>(net.Side())), false, false);
    const auto* settings = NetDetailNode(tree, key, "NPRA|", "Settings", true, false);
    if (settings) {
      const std::string s = settings->Key();
      const int32_t netClass = static_cast<int32_t>(net.Class());
      const auto* classNode =
          NetDetailNode(tree, s, "NCL|", "Class: " + gfGetNetClassName(netClass, true), true, false);
      // Only class 2 gets a clock type row. A net without a test for the current tester key shows
      // "Type: None".
      if (classNode && netClass == 2) {
        auto test = gfGetNetTest(&net, Program().tables.currentTesterKey);
        NetDetailNode(tree, classNode->Key(), "CTK|",
                      "Type: " + (test ? gfGetClockTypeName(static_cast<int32_t>(test->ClockType()))
                                       : std::string("None")),
                      true, false);
      }
      NetDetailNode(tree, s, "FMN|", gfGetNetFamilyCaption(net), true, false);
      const auto& power = net.Power();
      // The power row is added and coloured even without a power object, but it then gets no
      // placeholder and so has nothing to open.
      if (const auto* p =
              NetDetailNode(tree, s, "PWRSUP|", gfGetNetPowerCaption(net), true, power != nullptr))
        tree.SetColor(p->Key(), powerColor);
    }
    if (!inPowerBranch) {
      if (const auto* n = tree.Find(key)) {
        gsAddNetTestPointsNode(tree, *n, net, probeColor, probesCaption);
        gsAddNetAlternatesNode(tree, *n, net);
      }
      if (padsFlag) {
        // "Pads" carries no tag or placeholder, as its children are made right here. A net on
        // neither side leaves it empty.
        if (const auto* pads = NetDetailNode(tree, key, "PX|", "Pads", false, false)) {
          if (net.OnSide(qsb::qviSides::qvTop, false))
            NetDetailNode(tree, pads->Key(), "TX|", "Top Pads", true, true);
          if (net.OnSide(qsb::qviSides::qvBottom, false))
            NetDetailNode(tree, pads->Key(), "BX|", "Bottom Pads", true, true);
        }
      }
    }
    // "Parts" is left out where the key already runs through "PI|", in either letter case.
    if (!platform::ContainsNoCase(key, "PI|") && !tree.Exists(key + "PON|"))
      NetDetailNode(tree, key, "PON|", "Parts", true, true);
    if (personalityPins && !tree.Exists(key + "PPNS|"))
      NetDetailNode(tree, key, "PPNS|", "PPins", true, true);
    // Either sign of a power supply drops this row: the caller's flag or the branch found in the
    // key.
    if (!powerSupplyFlag && !inPowerBranch) NetDetailNode(tree, key, "NTST|", "Test Connect", true, true);
  } catch (...) {
    // The children added so far stay.
  }
}

}  // namespace qx
