/*
 * Builds the tester branch under a board node and hangs whole boards into the board definition and
 * tester trees. Fixed tables give the groups; each group is added with a placeholder, and
 * gsExpandTesterNode later picks by the node's tag which function replaces it with real children.
 * Node keys grow by appending the kind to the parent's key, so a key spells the path to its node.
 * The functions that rebuild a node's children copy its key first and find the node again by that
 * key afterwards. Adding a board that is already in the tree does nothing.
 */
#include "app/tree/tester_nodes.h"

#include <utility>

#include "app/base/code_names.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/library/device_library_state.h"
#include "app/model/cb_nodes.h"
#include "app/model/device_completion.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/completion.h"
#include "app/testers/families.h"
#include "app/testers/power_supplies.h"
#include "app/testers/setup_completion.h"
#include "app/tree/project_tree.h"
#include "app/tree/tree_branches.h"
#include "app/tree/tree_expand.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/family.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// The kind serves as key suffix, image and tag of the group; netClass is the number cast to
// qviGCNetClass. A coloured row also has the completion of its nets worked out.
struct TesterClassRow {
  const char* kind;
  int32_t netClass;
  bool coloured;
};
// The table order is the order of the nodes. Classes 3 and 4 are the coloured ones, and
// gsAddNetClassNodes relies on that when it sorts a status into fixed or ground; another coloured
// row would overwrite the ground status.
constexpr TesterClassRow kTesterClassRows[] = {{"NCFXD|", 3, true},   {"NCGND|", 4, true},
                                               {"NCCLK|", 2, false},  {"NCBSTP|", 6, false},
                                               {"NCCRIT|", 7, false}, {"NCNOINT|", 8, false}};

constexpr std::pair<const char*, const char*> kTesterGroupRows[] = {{"PWRSUPS|", "Power Supply Nets"},
                                                                    {"NPAS|", "Net Pairs"},
                                                                    {"NPRS|", "Net Test Connect"},
                                                                    {"GPRS|", "GP Relays"},
                                                                    {"PSTS|", "Part Tests"}};

constexpr std::pair<const char*, const char*> kPartTestKindRows[] = {
    {"PSU|", "Untestable"}, {"PSN|", "No Test"},        {"PSIC|", "In-Circuit"},
    {"PSL|", "Library"},    {"PVT|", "VTEP"},           {"PCE|", "Cover Extend"},
    {"PSJ|", "TestJet"},    {"PSBS|", "Boundary Scan"}, {"PSC|", "Connect Check"}};

// The placeholder gives the new group a child, so that it can be expanded before its contents are
// built. The return value is whatever the tree gave for the new node; callers that go on to use it
// check it for null.
const platform::TreeNode* AddTesterGroupChild(platform::TreeView& tree, const std::string& parentKey,
                                              const std::string& kind, const std::string& text) {
  const auto* node = tree.Add(parentKey, platform::TreeRelation::Child,
                              {.key = parentKey + kind, .text = text, .image = kind, .tag = kind});
  gsAddPlaceholderNode(tree, node, "");
  return node;
}

// The product the node's key names, else the session's current product.
qsb::Product* TesterNodeProduct(const platform::TreeNode& node) {
  // The raw pointer does not own the product; it is valid as long as the session's collection
  // holds it.
  if (auto product = gfGetProductFromNode(node, CurrentSession().System().Products())) return product.get();
  return CurrentSession().CurrentProduct().get();
}

}  // namespace

void gsAddNetClassNodes(platform::TreeView& tree, const platform::TreeNode& boardNode,
                        qsb::CircuitBoard& board) {
  const std::string key = boardNode.Key();
  // Both start as complete (2), so a group whose node could not be added does not hold back the
  // board's colour.
  int32_t fixedStatus = 2, groundStatus = 2;
  for (const auto& row : kTesterClassRows) {
    const auto* node =
        AddTesterGroupChild(tree, key, row.kind, gfGetNetClassName(row.netClass, false) + " Nets");
    if (!node || !row.coloured) continue;
    const int32_t status = gfGetNetClassCompletion(&board, static_cast<qsb::qviGCNetClass>(row.netClass));
    (row.netClass == 3 ? fixedStatus : groundStatus) = status;
    tree.SetColor(node->Key(), gfGetCompletionColor(status, true));
  }
  // The board turns complete only when both groups are. Fixed 1 with ground 2 gives 1, fixed 2
  // with ground 0 gives 0, and 2 with 2 gives 2.
  tree.SetColor(key, gfGetCompletionColor(fixedStatus == 2 ? groundStatus : fixedStatus, true));
}

void gsAddTesterGroupNodes(platform::TreeView& tree, const platform::TreeNode& boardNode,
                           qsb::CircuitBoard& board) {
  const std::string key = boardNode.Key();
  gsFillNetFamilyMenu(NetFamilyMenuItems());
  // This step also colours the board node, so the caller need not do so.
  gsAddNetClassNodes(tree, boardNode, board);
  for (const auto& [kind, text] : kTesterGroupRows) AddTesterGroupChild(tree, key, kind, text);
}

void gsExpandFamiliesNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Product* product) {
  const std::string key = node.Key();
  gsRemoveChildNodes(tree, node);
  if (product) {
    for (const auto& family : product->Families()) {
      // A family without a key is left out; several of them would all end up with the same node
      // key "FM||".
      if (!family || family->Key().empty()) continue;
      const std::string familyKey = key + "FM|" + family->Key() + "|";
      tree.Add(key, platform::TreeRelation::Child,
               {.key = familyKey, .text = family->Name(), .image = "FM|", .tag = "FM|"});
      // Each value's key is the family key plus a two-letter code without a closing bar, and its
      // tag is "FM|" plus the same code, for example "FM|DH". That keeps the tag of a value apart
      // from the plain "FM|" of the family.
      const std::pair<const char*, std::string> values[] = {
          {"DH", "Drive Hi: " + platform::FormatSingle(family->DriveHi())},
          {"DL", "Drive Lo: " + platform::FormatSingle(family->DriveLo())},
          {"RH", "Receive Hi: " + platform::FormatSingle(family->ReceiveHi())},
          {"RL", "Receive Lo: " + platform::FormatSingle(family->ReceiveLo())},
          {"ES", "Edge Speed: " + platform::FormatSingle(family->EdgeSpeed())},
          {"LD", "Load: " + family->Load()}};
      for (const auto& [code, text] : values)
        tree.Add(familyKey, platform::TreeRelation::Child,
                 {.key = familyKey + code, .text = text, .tag = std::string("FM|") + code});
    }
  }
  // Without a product, or with no keyed family, the node would be left childless and could not be
  // expanded again, so it gets its placeholder back.
  if (const auto* filled = tree.Find(key); filled && filled->Children().empty())
    gsAddPlaceholderNode(tree, filled, "");
}

void gsExpandPartTestsNode(platform::TreeView& tree, const platform::TreeNode& node) {
  const std::string key = node.Key();
  gsRemoveChildNodes(tree, node);
  for (const auto& [kind, text] : kPartTestKindRows) AddTesterGroupChild(tree, key, kind, text);
}

void gsExpandTesterNode(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard* board) {
  TreeBuildingScope building;
  // The tag decides; a node without one is judged by the tail of its key.
  const std::string kind = node.Tag().empty() ? gfGetNodeKeyTail(node.Key()) : node.Tag();
  // The order matters for a null board: the kinds tested before the board check do without one,
  // the general expander takes over for the rest, and only the last branch uses the board's own
  // expansion. "FMS|" is matched as part of the kind, the others by equality.
  if (platform::ContainsNoCase(kind, "FMS|"))
    gsExpandFamiliesNode(tree, node, TesterNodeProduct(node));
  else if (kind == "PSTS|")
    gsExpandPartTestsNode(tree, node);
  else if (kind == "NPRS|")
    gsExpandNetProbeTypesNode(tree, node, board ? board->CB.get() : nullptr, true);
  else if (kind == "TJS|")
    gsExpandTestJetPlatesNode(tree, node);
  else if (!board)
    gsExpandTreeNodeByKey(tree, node, nullptr, false);
  else
    board->ExpandTester(tree, node);
}

void gsAddCBToBoardDefTree(qsb::Product* product, platform::TreeView& tree, qsb::CircuitBoard& board,
                           const platform::TreeNode& rootNode) {
  const std::string rootKey = rootNode.Key();
  // The check uses the root's key plus the board's key part, so the same board may still stand
  // under another root.
  if (tree.Exists(rootKey + gfBuildCBKey(board.Key()))) return;
  const auto* boardNode = gfAddCBNode(tree, &rootNode, &board);
  if (!boardNode) return;
  const std::string boardKey = boardNode->Key();
  // The device nodes below take their colours from the library's stored completion: worked out
  // again for every device of the board's product.
  qsb::Devices* devices = product ? &product->Devices() : CurrentDevices();
  // A failure here is swallowed on purpose of the fill: the board's definition nodes are still
  // added, with the completion the devices have stored at that moment.
  try {
    if (devices) gsUpdateDevicesCompletion(*devices);
  } catch (...) {
  }
  // The node is looked up by key again instead of through the earlier pointer, so if the
  // completion pass removed it, the fill ends here.
  if (!tree.Exists(boardKey)) return;
  gsFillBoardDefinitionCBNode(tree, *tree.Find(boardKey), board);
  TreeBuildingScope building;
  // Root first, then board, and only after the children are in place.
  tree.SetExpanded(rootKey, true);
  tree.SetExpanded(boardKey, true);
}

void gsAddCBToTesterTree(qsb::Product* /*product*/, qsb::CircuitBoard& board, platform::TreeView& tree,
                         const platform::TreeNode& rootNode) {
  // Unlike the board definition tree, this one lists no devices, so no device completion is worked
  // out and the product is not used.
  const std::string rootKey = rootNode.Key();
  if (tree.Exists(rootKey + gfBuildCBKey(board.Key()))) return;
  const auto* boardNode = gfAddCBNode(tree, &rootNode, &board);
  if (!boardNode) return;
  const std::string boardKey = boardNode->Key();
  // Fills all groups in one go and colours the board node by its fixed and ground nets before it
  // is opened.
  gsAddTesterGroupNodes(tree, *boardNode, board);
  TreeBuildingScope building;
  tree.SetExpanded(rootKey, true);
  tree.SetExpanded(boardKey, true);
}

}  // namespace qx
