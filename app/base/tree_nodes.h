#pragma once
// Node builders and node texts of the project tree views that the probe model fills: keys of
// board, net, part and pad nodes, count labels, placeholders and the board branch builders.
// Node keys are built from the parent's key, a kind prefix with its bar, an ID and a closing bar.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Net;
class Part;
class Parts;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

bool gfNodeExists(const platform::TreeView& tree, const std::string& key);
// Removes the node when its key holds "None" (a placeholder); nothing for a null node.
void gsRemovePlaceholderNode(platform::TreeView& tree, const platform::TreeNode* node);
void gsRemoveChildNodes(platform::TreeView& tree, const platform::TreeNode& node);
// The node's image; "StandardImage" for an empty key.
void gsSetNodeImage(platform::TreeView& tree, const platform::TreeNode& node, const std::string& image);
// The node's text becomes its label (the text before any ":", trimmed), ": " and the count.
void gsSetNodeCount(platform::TreeView& tree, const platform::TreeNode& node, int32_t count);
// The text before its first ":", trimmed; the whole text (trimmed) when it has none.
std::string gfGetNodeLabel(const std::string& text);
// "CB|", the board key and "|".
std::string gfBuildCBKey(const std::string& boardKey);
// The key's last non-empty field that is not a number, followed by "|"; "" when none.
std::string gfGetKeyLastWord(const std::string& key);
// 1 "(Probed Nets)", 2 "(Un-Probed Nets)", 3 "(Probed Pins)", 4 "(Un-Probed Pins)", else 0.
int32_t gfGetProbedFilterFromText(const std::string& text);

// The child "None" under the node (key: the node's key and "None", no image, no tag); null when
// the key is taken.
const platform::TreeNode* gfAddNoneNode(platform::TreeView& tree, const platform::TreeNode& parent);
// The compare item node keyed parent key + "PRCK|" + index (Tag "PRCK|") under the parent, added
// with the text when missing.
const platform::TreeNode* gfAddCompareItemNode(int32_t index, platform::TreeView& tree,
                                               const platform::TreeNode& parent, const std::string& text);

// Gets or adds the net's node below the parent: key parent key, "NT|", the net ID, "|"; text the
// net's name with " (NC)" (" (True NC)" for an internal no-connect net); image "NT|"; Tag "NT|";
// a new node gets a placeholder child. Added tells whether it was added. Null when the parent
// key names no node.
const platform::TreeNode* gfAddNetNode(platform::TreeView& tree, qsb::Net& net, const std::string& parentKey,
                                       int32_t color, bool& added, bool withCaption);
// Gets or adds the part's node: key parent key, "PART|", the part ID, "|"; text its name; image and
// Tag "PART|"; a new node gets a placeholder child (its pins).
const platform::TreeNode* gfAddPartNode(platform::TreeView& tree, qsb::Part& part,
                                        const std::string& parentKey, int32_t color, bool withCaption);
// Gets or adds the pad node: key parent key, "TPAD|" (side 1) or "BPAD|", the index, "|"; image
// and Tag "TPAD|" or "BPAD|". The text is set on both paths.
const platform::TreeNode* gfAddPadNode(int32_t side, int32_t padIndex, const std::string& parentKey,
                                       platform::TreeView& tree, const std::string& text, bool& added);
// The part whose ID is in the key's "PART|" field, else the part named by the node's text.
std::shared_ptr<qsb::Part> gfGetPartFromNode(const qsb::Parts& parts, const platform::TreeNode& node);

// Rebuilds a net node's children: the "Probes (...)" node, the pads entries "Top Pads" and
// "Bottom Pads" (with the pads-entry flag) and the parts node "Parts On Net".
void gsExpandNetNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Net& net,
                     const std::string& probeLabel, bool padsEntry, int32_t probeColor, int32_t powerColor,
                     bool powerSupplies, bool parallelPins);

// ---- Branch builders below a board's nodes ----
// Gets or adds the board node: parent key, "CB|", board key, "|"; text the board's name.
const platform::TreeNode* gfAddCBNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                      qsb::CircuitBoard& board);
void gsAddBScanNetNodes(platform::TreeView& tree, const platform::TreeNode& parent);
void gsAddNoConnectNodes(platform::TreeView& tree, const platform::TreeNode& parent,
                         qsb::CircuitBoard& board);
const platform::TreeNode* gfAddLowImpNetPairsNode(platform::TreeView& tree, const platform::TreeNode& parent);
const platform::TreeNode* gfAddMultipleProbesNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                                  clsMyCircuitBoard& board);
void gsAddNonPopNetsNode(platform::TreeView& tree, const platform::TreeNode& parent);
const platform::TreeNode* gfAddOnePinPartsNode(platform::TreeView& tree, const platform::TreeNode& parent);
void gsAddWiringNodes(platform::TreeView& tree, const platform::TreeNode& parent);
const platform::TreeNode* gfAddAlternatesNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                              qsb::CircuitBoard& board);
void gsAddCBDefinitionNodes(platform::TreeView& tree, const platform::TreeNode& parent,
                            qsb::CircuitBoard& board);
const platform::TreeNode* gfAddSchematicNode(platform::TreeView& tree, const platform::TreeNode& parent);
void gsAddCBLayerNodes(platform::TreeView& tree, const platform::TreeNode& parent, qsb::CircuitBoard& board);
void gsAddCBPartsNodes(platform::TreeView& tree, const platform::TreeNode& parent, qsb::CircuitBoard& board,
                       bool byPass, bool groups);
// True when the board has a drawing of type schematic.
bool gfCBHasSchematic(qsb::CircuitBoard& board);

}  // namespace qx
