#include "app/probes/test_point_lookups.h"

#include <algorithm>

#include "app/probes/probe_library_state.h"
#include "app/base/model_lookups.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

void SetTipNodes(platform::TreeView& tree, const std::vector<platform::TreeNode*>& nodes,
                 const std::string& probeField, const std::string& text) {
  for (const platform::TreeNode* node : nodes) {
    if (node->Tag() == "Tip" && platform::ContainsNoCase(node->Key(), probeField))
      tree.SetText(node->Key(), text);
    SetTipNodes(tree, node->Children(), probeField, text);
  }
}

}  // namespace

int32_t gfFindTestPointInBox(const qsb::Fixture* set, float x1, float y1, float x2, float y2) {
  if (!set) return 0;
  const float minX = std::min(x1, x2), maxX = std::max(x1, x2);
  const float minY = std::min(y1, y2), maxY = std::max(y1, y2);
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    const float x = set->TPX(i), y = set->TPY(i);
    if (x >= minX && x <= maxX && y >= minY && y <= maxY) return i;
  }
  return 0;
}

void gsFindPartPinProbes(qsb::CircuitBoard* board, qsb::Part& part, const qsb::Fixture* set,
                         std::vector<int32_t>& indices, int32_t side) {
  const int32_t pins = std::max(part.PinCount(), 0);
  indices.assign(static_cast<size_t>(pins) + 1, 0);
  const std::shared_ptr<qsb::Layer> layer = gfGetSideLayer(board, side == 2 ? 2 : 1);
  if (!layer) return;
  for (int32_t i = 1; i <= pins; ++i) {
    const float x = part.PinX(i), y = part.PinY(i);
    const int32_t pad = layer->FindPad(x, y);
    if (pad < 1) continue;
    const float w = layer->PadWidth(pad) / 2, h = layer->PadHeight(pad) / 2;
    indices[static_cast<size_t>(i)] = gfFindTestPointInBox(set, x - w, y - h, x + w, y + h);
  }
}

void gsBuildNetTestPointIndex(qsb::CircuitBoard* board, std::map<int32_t, int32_t>& index) {
  index.clear();
  if (!board) return;
  const auto fixtures = board->Fixtures();
  const std::shared_ptr<qsb::Fixture> set = fixtures ? fixtures->Current() : nullptr;
  if (!set) return;
  for (int32_t i = 1; i <= set->TPCount(); ++i) index[set->TPNetID(i)] = i;
}

void gsSetTipNodeText(platform::TreeView& tree, int32_t testPointID, const std::string& tipText) {
  SetTipNodes(tree, tree.TopNodes(), "PO|" + platform::FormatInt(testPointID) + "|", "Tip: " + tipText);
}

}  // namespace qx
