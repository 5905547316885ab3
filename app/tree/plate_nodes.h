#pragma once
// The plates of a fixture in the fixture tree: each plate's node with its parameters, keep-outs,
// probeable areas, guide pins and transfer probes, the keep-out and area nodes bound to their
// drawing elements by tag, and the refresh of the texts after an edit.
#include <string>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class Plate;
class Product;
}

namespace qx {

// "PLS|PL|" and the plate's key; "" for no plate.
std::string gfBuildPlateKey(const qsb::Plate* plate);
// The plate's node with its children under the parent; without a parent under the "Plates" node
// of the plate's own product (the first "Plates" node when that product has none in the tree).
// Nothing when the plate's node is there.
void gsAddPlateNodes(qsb::Plate& plate, platform::TreeView& tree, const platform::TreeNode* parent);
// The plate's node with its subtree taken off the tree: under the "Plates" node of the given
// product (the plate is already out of its plates), without one under the first "Plates" node.
// Nothing when there is no such node.
void gsRemovePlateNode(platform::TreeView& tree, const qsb::Plate& plate, const qsb::Product* product);
// "Keep Outs" ("KOS|") made again: a node per keep-out element ("KO: " and its extents), keyed
// by a running number that only grows; the element's tag becomes the node's key.
void gsFillPlateKeepOutNodes(platform::TreeView& tree, const platform::TreeNode& node, qsb::Plate& plate);
// The same for "Probable Areas" ("PAS|", "PA: ").
void gsFillPlateAreaNodes(platform::TreeView& tree, const platform::TreeNode& node, qsb::Plate& plate);
// One node for the keep-out element just drawn or added (its extents, the next running number)
// under the parent, without one under the plate's "Keep Outs" node, shown in the tree; nothing
// when there is no such node or element.
void gsAddKeepOutNode(platform::TreeView& tree, qsb::Plate& plate, int32_t element,
                      const platform::TreeNode* parent = nullptr);
// The same for a probeable area under "Probable Areas".
void gsAddProbeableAreaNode(platform::TreeView& tree, qsb::Plate& plate, int32_t element,
                            const platform::TreeNode* parent = nullptr);
// "Guide Pins" made again: a node per guide pin element ("Guide Pin: (x, y)", key "PGK|" and the
// element's index), its text "Guide Pins (n)".
void gsFillPlateGuidePinNodes(platform::TreeView& tree, const platform::TreeNode& node, qsb::Plate& plate);
// The plate's keep-out and area element whose tag is the node's key selected, the others not.
void gsSelectPlateAreaOfNode(const platform::TreeNode& node, qsb::Plate& plate);
// The texts of every plate node (its caption) and plate parameter node of the tree written again
// in the current display units.
void gsRefreshPlateNodes(platform::TreeView& tree);
// The same for the nodes of one plate only.
void gsRefreshPlateNode(platform::TreeView& tree, const qsb::Plate& plate);

}  // namespace qx
