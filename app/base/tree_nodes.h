#pragma once
// Node builders and node texts of the project tree views that the probe model fills: keys of
// board, net, part and pad nodes, count labels, placeholders and the board branch builders.
// Node keys are built from the parent's key, a kind prefix with its bar, an ID and a closing bar.
#include <cstdint>
#include <memory>
#include <string>

#include "app/base/tree_helpers.h"

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Net;
class Part;
class CircuitBoards;
class Fixture;
class Nets;
class Parts;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

bool gfNodeExists(const platform::TreeView& tree, const std::string& key);
// Removes the node when its key holds "None" in any case (a placeholder); nothing for a null node.
void gsRemovePlaceholderNode(platform::TreeView& tree, const platform::TreeNode* node);
// Removes every child of the node; the node stays.
void gsRemoveChildNodes(platform::TreeView& tree, const platform::TreeNode& node);
// The node's image: the key when the tree's image list has its picture, "StandardImage" for an
// empty key or one without a picture; nothing when the tree has no image list.
void gsSetNodeImage(platform::TreeView& tree, const platform::TreeNode& node, const std::string& image);
// The node's text becomes its label (gfGetNodeLabel), ": " and the count.
void gsSetNodeCount(platform::TreeView& tree, const platform::TreeNode& node, int32_t count);
// The text before its first ":", trimmed of blanks; the whole text, untrimmed, when it has none.
std::string gfGetNodeLabel(const std::string& text);
// " (Probed Nets)", " (Un-Probed Nets)", " (Probed Pins)", " (Un-Probed Pins)" for 1 to 4; else "".
std::string gfGetProbedFilterSuffix(int32_t filter);
// The filter 1 to 4 whose mark the text holds (any case, tested in that order); else 0.
int32_t gfGetProbedFilterFromText(const std::string& text);

// The child "None" under the node (key: the node's key and "None", no image, no tag); null when
// the key is taken.
const platform::TreeNode* gfAddNoneNode(platform::TreeView& tree, const platform::TreeNode& parent);
// The compare item node keyed parent key + "PRCK|" + index (Tag "PRCK|") under the parent, added
// with the text when missing.
const platform::TreeNode* gfAddCompareItemNode(int32_t index, platform::TreeView& tree,
                                               const platform::TreeNode& parent, const std::string& text);

// Gets or adds the net's node. Key: the parent key when it holds "CB|", else the net board's key
// part alone, completed with the board's key part when it lacks it, then "NT|", the ID and "|".
// Text the net's name with " (True NC)" (internal no-connect) or " (NC)", then ", " and the board
// caption when asked; image "SCNK|" for a scanned net, "NC|" for a no-connect one, else "NT|". A
// new node goes under the parent key's node (a root when there is none) with a placeholder child;
// an existing one keeps its text. Tag and colour set on both. Added tells which.
const platform::TreeNode* gfAddNetNode(platform::TreeView& tree, qsb::Net& net, const std::string& parentKey,
                                       int32_t color, bool& added, bool withCaption);
// Gets or adds the part's node: key as the net's (gfBuildPartKey), text its name with the
// " (Non-Pop)" mark of a part not populated (once) and the board caption when asked, image its part
// type, Tag "PART|", a placeholder child. An existing node gets the text and colour again.
const platform::TreeNode* gfAddPartNode(platform::TreeView& tree, qsb::Part& part,
                                        const std::string& parentKey, int32_t color, bool withCaption);
// Gets or adds the pad node: key the parent key (with a closing bar), "TPAD|" (side 1) or "BPAD|",
// the index, "|"; Tag and image the same prefix. A new node takes the text and, unless
// noPlaceholder, a placeholder child; an existing one keeps its text. Added tells which.
const platform::TreeNode* gfAddPadNode(int32_t side, int32_t padIndex, const std::string& text,
                                       platform::TreeView& tree, const std::string& parentKey, bool noPlaceholder,
                                       bool* added = nullptr);
// The part whose ID is in the key's last "PART|" field, else the part named by that field.
std::shared_ptr<qsb::Part> gfGetPartFromNode(const qsb::Parts& parts, const platform::TreeNode& node);
// The board named by the key's last "CB|" field; the first board when the key has none; null for
// no node or an unknown board.
std::shared_ptr<qsb::CircuitBoard> gfGetCBFromNode(const qsb::CircuitBoards& boards, const platform::TreeNode* node);
// A wire connection entry ("WR!name or pin!board!set key"): the board of field 2; null when the
// entry has fewer than three fields, the field is empty or names no board.
std::shared_ptr<qsb::CircuitBoard> gfGetCBFromWireEntry(const qsb::CircuitBoards& boards, const std::string& entry);
// The board's test-point set keyed by field 3, else by field 3 and "|"; null when the entry has
// fewer than four fields, the field is empty or neither key exists.
std::shared_ptr<qsb::Fixture> gfGetFixtureFromWireEntry(qsb::CircuitBoard* board, const std::string& entry);
// The net whose ID is the key's last "NT|" field; null when there is none.
std::shared_ptr<qsb::Net> gfGetNetFromNode(qsb::Nets& nets, const platform::TreeNode& node);

// ---- Branch builders below a board's nodes ----
// "BScan Nets" ("SCNK|") with "Complete Scan (In + Out)" ("FSNK|"), "Partial Scan (Out Only)"
// ("PSNK|") and "TAP Ports" ("NCBSTP|"), keyed from the group, each with a placeholder.
void gsAddBScanNetNodes(platform::TreeView& tree, const platform::TreeNode& parent);
// "No Connect Nets: n" ("NC|", no Tag) with "All No Connect Nets: n", "True No Connect Nets: t",
// "Multiple Pads", "SM Pads", "TH Pads" under it, keyed from the group's parent ("NCA|" ...).
void gsAddNoConnectNodes(platform::TreeView& tree, const platform::TreeNode& parent,
                         qsb::CircuitBoard& board);
const platform::TreeNode* gfAddLowImpNetPairsNode(platform::TreeView& tree, const platform::TreeNode& parent);
// "Nets Connecting To Non-Populated Parts Only" ("NCHPK|", a placeholder).
void gsAddNonPopNetsNode(platform::TreeView& tree, const platform::TreeNode& parent);
// Found by key (unchanged), else added with Tag, picture and placeholder: "Nets Requiring Multiple
// Probes" ("NMPC|"), "Parallel Parts" ("PPRS|"), "Series Parts" ("SPRS|").
const platform::TreeNode* gfAddMinProbeCountNode(platform::TreeView& tree, const platform::TreeNode& parent);
const platform::TreeNode* gfAddParallelPartsNode(platform::TreeView& tree, const platform::TreeNode& parent);
const platform::TreeNode* gfAddSeriesPartsNode(platform::TreeView& tree, const platform::TreeNode& parent);
// "1 Pin Parts" ("1PP|", no Tag) with "All" ("1PPA|"), "Probed" ("1PPP|") and "Un-Probed"
// ("1PPNP|"), each with a placeholder; found again when there.
const platform::TreeNode* gfAddOnePinPartsNode(platform::TreeView& tree, const platform::TreeNode& parent);
// "Wiring" ("PWSK|") with "2 Wire" ("P2WK|") and "3 Wire" ("P3WK|"), each with a placeholder.
void gsAddWiringNodes(platform::TreeView& tree, const platform::TreeNode& parent);
const platform::TreeNode* gfAddAlternatesNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                              qsb::CircuitBoard& board);
// The board's definition nodes, in order: "CAD Author: " and "CAD Type: " (only when set), "Datum
// (x, y)" ("CBD|"), "Tooling" ("TLHS|"), the outline ("BO|") and "Keep Outs" ("KOSC|", image
// "KOS|"); the last three with a placeholder. Made once on a fresh parent (a taken key raises).
// The outline node is captioned `outlineText` (the tree's outline caption of the board).
void gsAddCBDefinitionNodes(platform::TreeView& tree, const platform::TreeNode& parent,
                            qsb::CircuitBoard& board, const std::string& outlineText);
// The outline node ("BO|", captioned `outlineText`, a placeholder) under the parent.
const platform::TreeNode* gfAddCBOutlineNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                             const std::string& outlineText);
// "Schematic" ("SKM|", a placeholder) under the parent; null when it is there already.
const platform::TreeNode* gfAddSchematicNode(platform::TreeView& tree, const platform::TreeNode& parent);
// "Layers" ("CBLSK|") under the parent (the parent itself when it is that node) with a node per
// layer not listed yet ("CBLK|" and the layer's key, its name, a placeholder).
void gsAddCBLayerNodes(platform::TreeView& tree, const platform::TreeNode& parent, qsb::CircuitBoard& board);
// True when the board has a drawing of type schematic.
bool gfCBHasSchematic(qsb::CircuitBoard& board);

}  // namespace qx
