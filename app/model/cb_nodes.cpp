#include "app/model/cb_nodes.h"

#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/net_test_flags.h"
#include "app/base/captions.h"
#include "app/base/code_names.h"
#include "app/base/tree_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/conversions.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {
constexpr int32_t kGreen = 0x008000;
}

const platform::TreeNode* gfAddCBNode(platform::TreeView& tree, const platform::TreeNode* parent,
                                      qsb::CircuitBoard* board) {
  if (!board) return nullptr;
  const std::string parentKey = parent ? parent->Key() : std::string();
  const std::string key = parentKey + gfBuildCBKey(board->Key());
  const platform::TreeNode* node = tree.Find(key);
  if (!node) node = tree.Add(parentKey, platform::TreeRelation::Child,
                             {.key = key, .text = gfGetCircuitBoardCaption(board, false)});
  if (!node) return nullptr;
  tree.SetText(key, gfSetHiddenMark(board->Visible(), node->Text()));
  tree.SetBold(key, true);
  tree.SetColor(key, kGreen);
  tree.SetTag(key, "CB|");
  tree.SetImage(key, "CB|");
  return node;
}

int32_t gfCountNetProbeType(qsb::CircuitBoard* board, int32_t flag) {
  if (!board) return 0;
  if (auto my = gfGetMyCB(board)) return my->CountNetProbeType(flag);
  int32_t n = 0;
  for (const auto& net : *board->Nets())
    if (gfNetHasTestFlag(net.get(), flag)) ++n;
  return n;
}

void gsExpandNetProbeTypesNode(platform::TreeView& tree, const platform::TreeNode& node,
                               qsb::CircuitBoard* board, bool testerTree) {
  const std::string key = node.Key();
  // Outside the tester tree the keys carry "NPIK|": those lists also take the nets named by the
  // attribute's name patterns.
  const std::string base = testerTree ? key : key + "NPIK|";
  tree.RemoveChildren(key);
  for (int16_t flag = 1; flag <= 5; ++flag) {
    const std::string tag = "NPR|" + platform::FormatInt(flag);
    const auto* child = tree.Add(
        key, platform::TreeRelation::Child,
        {.key = base + tag + "|",
         .text = gfGetNetProbeTypeName(flag) + ": " + platform::FormatInt(gfCountNetProbeType(board, flag)),
         .tag = tag});
    if (child) gsAddPlaceholderNode(tree, child, "None");
  }
}

}  // namespace qx
