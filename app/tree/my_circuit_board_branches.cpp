// The board's net lists by net class and by net test flag, and the dispatchers of its board
// definition, tester and mechanical branches in the project tree, with the keepout lists.
#include <exception>
#include <string>
#include <vector>

#include "app/model/mod_nets.h"
#include "app/model/my_circuit_board.h"
#include "app/model/net_class_identifiers.h"
#include "app/model/net_name_lists.h"
#include "app/model/net_test_flags.h"
#include "app/model/pads_collection.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "app/probes/completion.h"
#include "app/testers/parts_branch_nodes.h"
#include "app/fixture/plates.h"
#include "app/tree/project_tree.h"
#include "app/tree/tree_branches.h"
#include "app/tree/tree_expand.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/tree/part_test_nodes.h"
#include "app/library/device_library_state.h"
#include "app/library/device_list_nodes.h"
#include "app/library/device_tree_nodes.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// The tree-expanding flag is set for the scope and cleared on every exit, also when a builder
// fails: a flag left set would stop every tree from expanding.
using TreeExpandingScope = TreeBuildingScope;

// Turns a builder's failure into false. Only exceptions derived from std::exception are caught,
// and whatever the body changed in the tree before the failure stays changed.
template <typename F>
bool Trapped(F&& body) {
  try {
    body();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The node's kind: its Tag, or the key's tail when the Tag is empty.
std::string NodeKind(const platform::TreeNode& node) {
  // Both sources give the same sort of marker, so the dispatchers can compare one string whichever
  // way the node was made.
  return node.Tag().empty() ? gfGetNodeKeyTail(node.Key()) : node.Tag();
}

// Looks for the marker anywhere in the kind, so a Tag with further fields such as "NPR|3|" still
// matches "NPR|". The closing bar in the marker matters: it keeps "GPR|" from matching "GPRS|".
bool Has(const std::string& kind, const char* what) { return platform::ContainsNoCase(kind, what); }

// Gives the net name patterns for a flag number. The numbers must stay in step with FlagSet below,
// since both use the same numbering: one for names, the other for the tests' own flags.
const std::vector<std::string>* FlagList(int32_t flag) {
  auto& l = gNetNameLists();
  switch (flag) {
    case 1: return &l.gasvNoProbeNets;
    case 2: return &l.gasvNoAccessNets;
    case 3: return &l.gasvNoManualNets;
    case 4: return &l.gasvCriticalProbeNets;
    case 5: return &l.gasvDualStageNets;
    default: return nullptr;
  }
}

// An unknown flag number is false for every test, so CountNetProbeType gives 0 for it.
bool FlagSet(const qsb::NetTest& test, int32_t flag) {
  switch (flag) {
    case 1: return test.NoProbe();
    case 2: return test.NoAccess();
    case 3: return test.NoManual();
    case 4: return test.Critical();
    case 5: return test.DualStage();
    default: return false;
  }
}

}  // namespace

// ---- Net lists by class and flag ----

bool clsMyCircuitBoard::ExpandNetsClass(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                        int16_t& Class, bool Defined) {
  return Trapped([&] {
    std::vector<NetListEntry> list(1);
    gsRemoveChildNodes(Tree, Nod);
    // A class without a pattern list collects no nets, yet the node still goes through the steps
    // below.
    if (const auto* patterns = gfNetClassList(Class))
      gsGetNetsByClassOrName(this, *patterns, list, Class, Defined);
    bool found = false;
    psAddNetArrayNodes(list, Tree, Nod, found);
    // The children were removed above, so without this entry a class with no nets would leave the
    // node empty.
    if (!found) gsAddPlaceholderNode(Tree, &Nod, "None");
  });
}

bool clsMyCircuitBoard::ExpandNetProbeType(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                           bool Defined) {
  return Trapped([&] {
    const std::string& tag = Nod.Tag();
    // The flag is the field after the first bar: in "NPR|3|" the bars are at 3 and 5, which cuts
    // out "3". Without a second bar the rest of the Tag is taken.
    const size_t bar = tag.find('|');
    int32_t flag = 0;
    // A Tag without its flag field fails before any child changes.
    if (bar == std::string::npos ||
        !platform::TryParseInt32(tag.substr(bar + 1, tag.find('|', bar + 1) - bar - 1), flag))
      platform::Raise(platform::err::kTypeMismatch, "ExpandNetProbeType");
    std::vector<NetListEntry> list(1);
    gsRemoveChildNodes(Tree, Nod);
    if (const auto* patterns = FlagList(flag))
      gsGetNetsByProbeTypeOrName(this, *patterns, list, flag, Defined);
    bool found = false;
    psAddNetArrayNodes(list, Tree, Nod, found);
    if (!found) gsAddPlaceholderNode(Tree, &Nod, "None");
  });
}

// Counts the nets whose test for the selected tester has the flag set. It reads the tests only,
// not the name patterns that ExpandNetProbeType also uses, and any std::exception gives 0 instead
// of a partial count.
int32_t clsMyCircuitBoard::CountNetProbeType(int32_t PT) {
  try {
    int32_t count = 0;
    // The first completion option decides whether nets marked as no-connect take part in the
    // count.
    const bool countNoConnect = Program().flags.completionOptions[0];
    const std::string& tester = Program().tables.currentTesterKey;
    for (const auto& net : *colNets()) {
      if (net->NetID == 0) continue;
      if (net->NoConnect() && !countNoConnect) continue;
      // Tests() is read only once pfHasTests() has confirmed that there are any.
      if (!net->mhrNet || !net->mhrNet->pfHasTests() || net->mhrNet->Tests().Count() == 0) continue;
      auto test = gfGetNetTest(net->mhrNet.get(), tester);
      if (test && FlagSet(*test, PT)) ++count;
    }
    return count;
  } catch (const std::exception&) {
    return 0;
  }
}

// ---- Branch dispatchers ----

void clsMyCircuitBoard::ExpandBoardDefinition(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  TreeExpandingScope expanding;
  const std::string kind = NodeKind(Nod);
  qsb::CircuitBoard* board = CB.get();
  // Kinds tested with Has may carry more fields in their Tag, those compared with == must be the
  // marker alone. The first match ends the chain, and a kind not named here goes to the general
  // gsExpandTreeNodeByKey.
  if (Has(kind, "UDPRTS|"))
    gsExpandUnassignedPartsNode(Tree, Nod, board);
  else if (Has(kind, "DVS|"))
    gfAddDevicesNode(Tree, &Nod, CurrentDevices(), board);
  else if (Has(kind, "DVT|"))
    gsExpandDeviceTypeNode(Tree, Nod, CurrentDevices());
  else if (Has(kind, "DSNT|"))
    gsExpandDevicesNode(Tree, Nod, CurrentDevices());
  else if (Has(kind, "DV|"))
    gsExpandDeviceNodeParts(Tree, Nod, board);
  else if (kind == "TLHS|")
    gsExpandToolingHolesNode(Tree, Nod, board);
  else if (kind == "CBP|")
    gsAddCBThicknessNodes(Tree, Nod, board);
  else if (kind == "WODR|")
    gsExpandCBPartsNode(Tree, Nod, *this);
  else if (kind == "BO|")
    gsExpandCBOutlineNode(Tree, Nod, board, false);
  else if (kind == "KOSC|")
    gsAddKeepOutSideNodes(Tree, Nod);
  else if (kind == "KOT|" || kind == "KOB|")
    ExpandKeepOuts(Tree, Nod);
  else
    gsExpandTreeNodeByKey(Tree, Nod, this, false);
}

// Handles keepouts, power nets and the net class rows first, each with its own return, then the
// other tester branches. For "NPR|" nodes the Defined argument is true unless the key contains
// "NPIK|". Part groups come last, recognised by a positive number from gfGetPartGroupNodeKind,
// before the general expansion by key.
void clsMyCircuitBoard::ExpandTester(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  TreeExpandingScope expanding;
  const std::string kind = NodeKind(Nod);
  static const std::pair<const char*, int16_t> kClassRows[] = {
      {"NCFXD|", 3}, {"NCGND|", 4}, {"NCCLK|", 2}, {"NCBSTP|", 6}, {"NCCRIT|", 7}, {"NCNOINT|", 8}};
  if (Has(kind, "KOT|") || Has(kind, "KOB|")) return ExpandKeepOuts(Tree, Nod);
  if (Has(kind, "PWRSUPS|")) {
    ExpandPowerNets(Tree, Nod);
    return;
  }
  for (const auto& [marker, netClass] : kClassRows) {
    if (Has(kind, marker)) {
      // ExpandNetsClass takes the class by non-const reference, so it gets a copy and the constant
      // table cannot be changed.
      int16_t c = netClass;
      ExpandNetsClass(Tree, Nod, c, true);
      return;
    }
  }
  if (Has(kind, "TJP|")) {
    const auto plate = gfGetPlateFromNode(Nod.Key());  // the plate whose TestJet sites the node lists
    gsExpandTestJetPlateNode(Tree, Nod, plate.get());
  } else if (Has(kind, "NPR|"))
    ExpandNetProbeType(Tree, Nod, Nod.Key().find("NPIK|") == std::string::npos);
  else if (Has(kind, "NPAS|"))
    ExpandNetTestPairs(Tree, Nod);
  else if (Has(kind, "NPA|"))
    ExpandNetPair(Tree, Nod);
  else if (Has(kind, "GPRS|"))
    ExpandGPRelays(Tree, Nod);
  else if (Has(kind, "GPR|"))
    ExpandGPRelay(Tree, Nod);
  else if (kind == "PSU|")
    gsExpandUntestablePartsNode(Tree, Nod, *this);
  else if (kind == "PSN|")
    gsExpandNoTestPartsNode(Tree, Nod, *this);
  else if (const int32_t testKind = gfGetPartGroupNodeKind(kind); testKind > 0)
    gsExpandPartsWithTestNode(*this, Tree, Nod, testKind);
  else
    gsExpandTreeNodeByKey(Tree, Nod, this, false);
}

void clsMyCircuitBoard::ExpandBoardMechanical(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  // A kind that matches no branch leaves the node as it is; this dispatcher has no general
  // expansion to fall back on.
  const std::string kind = NodeKind(Nod);
  qsb::CircuitBoard* board = CB.get();
  if (Has(kind, "TLHS|"))
    gsExpandToolingHolesNode(Tree, Nod, board);
  else if (kind == "CB|" || kind == "CBL|")
    gsAddCBPlacementNodes(Tree, Nod, board);
  else if (kind == "KOSC|")
    gsAddKeepOutSideNodes(Tree, Nod);
  else if (Has(kind, "KOT|") || Has(kind, "KOB|"))
    ExpandKeepOuts(Tree, Nod);
  else if (kind == "PRSCK|")
    gsAddBoardCollisionNodes(Tree, Nod, board);
}

void clsMyCircuitBoard::ExpandKeepOuts(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  // The key is copied first because the children change below; the closing step finds the node
  // again through it.
  const std::string key = Nod.Key();
  // A failure to clear the old children is ignored, and the keepouts are still listed.
  try {
    gsRemoveChildNodes(Tree, Nod);
  } catch (const std::exception&) {
  }
  // The numbers follow the keepouts' Side() values: 1 for the "KOT|" list, 2 for the other. A
  // keepout of side 1 shows only in the first, one of side 3 in both.
  const int32_t side = platform::ContainsNoCase(Nod.Tag(), "KOT|") ? 1 : 2;
  try {
    if (CB && CB->pfHasKeepOuts()) {
      for (const auto& ko : CB->KeepOuts()) {
        // Only keepouts for probes are listed; other types are passed over.
        if (ko->KeepOutType() != qsb::qviKeepoutType::qvKOProbes) continue;
        const int32_t koSide = static_cast<int32_t>(ko->Side());
        // A keepout on both sides (3, 4) applies to the top and to the bottom.
        if (koSide != side && koSide != 3 && koSide != 4) continue;
        // Each add is trapped by itself, so one keepout that cannot be added does not cut off
        // those after it.
        try {
          Tree.Add(key, platform::TreeRelation::Child,
                   {.key = key + ko->Key(), .text = "Keepout: " + ko->Key(), .tag = "KO|"});
        } catch (const std::exception&) {
        }
      }
    }
  } catch (const std::exception&) {
  }
  // Reached after a failure as well, so a node left without children still shows "None".
  if (const auto* node = Tree.Find(key); node && node->Children().empty())
    gsAddPlaceholderNode(Tree, node, "None");
}

// Unlike the list builders above, this traps nothing: a bad text reaches the caller as an error,
// not as false.
bool clsMyCircuitBoard::pfPadsIncludeType(const std::string& PadType) {
  // A text that is no number is a type mismatch; a kind outside 0 to 10 is out of range.
  const int32_t kind = platform::TextToInt32(PadType);
  // Null entries are skipped, and the first pads entry that includes the kind settles the answer.
  for (const auto& pads : *Pads())
    if (pads && pads->IncludesType(kind)) return true;
  return false;
}

}  // namespace qx
