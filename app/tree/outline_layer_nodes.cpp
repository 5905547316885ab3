/*
 * Fills and refreshes the tree rows for a board's outline and for its layers. An outline edit runs
 * from the project trees to the outline nodes of the board in each, and from there to the vertex
 * rows of those that are expanded. Vertex rows are keyed by their position in the polygon, which
 * lets a move rewrite them in place, while a deletion needs the list made anew. Layer rows are
 * cleared and built again on each call. Nodes left without children get a placeholder, so that
 * they can still be opened.
 */
#include "app/tree/outline_layer_nodes.h"

#include <string>
#include <vector>

#include "app/base/code_names.h"
#include "app/base/project_trees.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/base/units.h"
#include "app/tree/tree_branches.h"
#include "app/tree/node_refresh.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// Colour values hold blue in the high byte and red in the low one.
constexpr int32_t kContourBlue = 0xFF0000;

std::string OutlineVertexXY(const qsb::GCPolyGon& polygon, int32_t i) {
  return platform::FormatSingle(gfConvInchesToDisplayUnits(polygon.VertexLoc(qsb::qviAxes::qvXAxis, i), 5)) +
         ", " +
         platform::FormatSingle(gfConvInchesToDisplayUnits(polygon.VertexLoc(qsb::qviAxes::qvYAxis, i), 5));
}

// Gathers keys rather than node pointers, because the refresh that follows removes and adds nodes.
void CollectOutlineNodeKeys(const platform::TreeNode& node, const std::string& boardKey,
                            std::vector<std::string>& keys) {
  if (node.Tag() == "BO|" && platform::ContainsNoCase(node.Key(), boardKey)) keys.push_back(node.Key());
  for (const auto* child : node.Children()) CollectOutlineNodeKeys(*child, boardKey, keys);
}

}  // namespace

std::shared_ptr<qsb::GCPolyGon> gfGetCBOutlinePolyGonIfAny(qsb::CircuitBoard* board) {
  const auto& shape = board ? board->pfOutlineShape() : nullptr;
  return shape ? shape->pfPolyGonIfAny() : nullptr;
}

// With keepChildren, rows already there get new text and missing ones are added, but surplus rows
// are not removed. It therefore suits an edit that leaves the vertex count the same or larger;
// after a deletion the rows must be cleared first.
void gsExpandCBOutlineNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard* board,
                           bool keepChildren) {
  const std::string key = node.Key();
  const auto polygon = gfGetCBOutlinePolyGonIfAny(board);
  if (!keepChildren) gsRemoveChildNodes(tree, node);
  std::string start;
  // Vertices count from 1 up to and including VertexCount. A null polygon ends the loop at once,
  // and the caption and placeholder below are still set.
  for (int32_t i = 1; polygon && i <= polygon->VertexCount(); ++i) {
    try {
      const std::string xy = OutlineVertexXY(*polygon, i);
      const std::string vertexKey = key + platform::FormatInt(i);
      // The row starts with empty text and the switch fills it in; an element type not handled
      // there leaves the text as it was.
      if (!tree.Exists(vertexKey))
        tree.Add(key, platform::TreeRelation::Child,
                 {.key = vertexKey, .text = "", .image = "BOV|", .tag = "BOV|"});
      switch (polygon->VertexType(i)) {
        case qsb::qviPolyGonElementType::qvPGDStartAt:
          // Remembered for the line that closes the contour. Each new start replaces it, so a
          // second contour closes on its own start.
          start = xy;
          tree.SetText(vertexKey, "Start At: " + xy);
          break;
        case qsb::qviPolyGonElementType::qvPGDLINETO: tree.SetText(vertexKey, "Line To: " + xy); break;
        case qsb::qviPolyGonElementType::qvPGDCIRCARCTO:
          tree.SetText(vertexKey, "Circular Arc To: " + xy);
          break;
        // The closing element is shown with the start's position, not its own: after "Start At: P"
        // it reads "Line To: P".
        case qsb::qviPolyGonElementType::qvPGDENDLINE: tree.SetText(vertexKey, "Line To: " + start); break;
        default: break;
      }
    } catch (const std::exception&) {
    }
  }
  tree.SetText(key, gfGetCBOutlineText(board));
  if (const auto* filled = tree.Find(key); filled && filled->Children().empty())
    gsAddPlaceholderNode(tree, filled, "");
}

void gsRefreshCBOutlineNode(platform::TreeView& tree, qsb::CircuitBoard& board, bool rebuild) {
  std::vector<std::string> keys;
  for (const auto* top : tree.TopNodes()) CollectOutlineNodeKeys(*top, gfBuildCBKey(board.Key()), keys);
  for (const auto& key : keys) {
    const auto* node = tree.Find(key);
    if (!node) continue;
    tree.SetText(key, gfGetCBOutlineText(&board));
    // A collapsed node gets only its caption. The flag is turned round on the way: rebuild means
    // the children are not kept.
    if (node->Expanded()) gsExpandCBOutlineNode(tree, *node, &board, !rebuild);
  }
}

void gsRefreshCBOutlineNodes(qsb::CircuitBoard* board, bool rebuild) {
  if (!board) return;
  for (int index : {trees::kFixture, trees::kCircuitBoard, trees::kCBDef})
    if (platform::TreeView* tree = ProjectTree(index)) gsRefreshCBOutlineNode(*tree, *board, rebuild);
}

void gsHighlightOutlineContourNodes(platform::TreeView& tree, const platform::TreeNode& node) {
  const auto* parent = node.Parent();
  if (!parent) return;
  // Carries the colour from row to row. With the rows Start, Line, Line, Start, Line and the
  // second one clicked, the result is black, blue, blue, black, black.
  bool previousBlue = false;
  for (const auto* sibling : parent->Children()) {
    const bool blue =
        sibling == &node || (previousBlue && !platform::ContainsNoCase(sibling->Text(), "Start"));
    tree.SetColor(sibling->Key(), blue ? kContourBlue : 0);
    previousBlue = blue;
  }
}

void gsAddLayerDetailNodes(platform::TreeView& tree, const platform::TreeNode& layerNode, qsb::Layer& layer) {
  const std::string key = layerNode.Key();
  gsRemoveChildNodes(tree, layerNode);
  const auto add = [&](const char* kind, const std::string& text) {
    return tree.Add(key, platform::TreeRelation::Child,
                    {.key = key + kind, .text = text, .image = kind, .tag = kind});
  };
  add("CBLTK|", "Type: " + gfGetGCLayerTypeName(static_cast<int32_t>(layer.LayerType())));
  add("CBLSU|", "Surface: " + gfGetSideName(static_cast<int32_t>(layer.Surface())));
  add("CBLTHK|", "Thickness: " + platform::FormatSingle(gfConvInchesToDisplayUnits(layer.Thickness(), 3)));
  // Only a paste mask layer has this row, and its regions are listed later by
  // gsExpandLayerCutDownNode.
  if (layer.LayerType() == qsb::qviLayerTypes::qvLTPasteMask)
    gsAddPlaceholderNode(tree, add("CBLRSK|", "Cut Down Areas"), "");
}

void gsExpandLayerCutDownNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Layer& layer) {
  const std::string key = node.Key();
  gsRemoveChildNodes(tree, node);
  // A missing collection and null entries are both passed over; if no row results, the placeholder
  // goes back in.
  auto regions = layer.Regions();
  if (regions)
    for (const auto& region : *regions)
      if (region)
        tree.Add(key, platform::TreeRelation::Child,
                 {.key = key + "CBLTRK|" + region->Key(),
                  .text = region->Key() + ", Thickness: " + region->Tag(),
                  .image = "CBLTRK|",
                  .tag = "CBLTRK|"});
  if (const auto* filled = tree.Find(key); filled && filled->Children().empty())
    gsAddPlaceholderNode(tree, filled, "");
}

std::shared_ptr<qsb::Layer> gfGetLayerFromNode(qsb::Layers& layers, const platform::TreeNode& node) {
  // Goes up one level at most, so a region row under "Cut Down Areas" gives null.
  const platform::TreeNode* layerNode = node.Tag() == "CBLK|" ? &node : node.Parent();
  if (!layerNode || layerNode->Tag() != "CBLK|") return nullptr;
  const std::string& key = layerNode->Key();
  // The last "CBLK|" is taken because a key also holds the keys of the nodes above. The tag is 5
  // characters long, so a key ending in "CBLK|Top" gives "Top".
  const size_t at = key.rfind("CBLK|");
  if (at == std::string::npos) return nullptr;
  return layers.Item(std::string_view(key).substr(at + 5));
}

}  // namespace qx
