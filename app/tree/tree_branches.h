#pragma once
// Project tree helpers the board's branches and click handlers use: test point lists of a set or
// a net, test point node texts, pad nodes read back, key tails, re-expansion by tag, and the
// board-definition, tester and mechanical builders of the project tree.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Fixture;
class Net;
class Plate;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

// Lists the set's test points of the side (0 from the node key, 4 any) and probe type (0 any) under
// the node: the set ordered by name for sort mode 1, by number otherwise (changing the order clears
// the node first; nodes in the right order are kept and updated); with showSkipped and sort mode 0
// one red "first - last: Skipped" node per gap in the numbers. The placeholder stays for an empty
// list. The number listed; 0 and no change without a set.
int32_t gfFillTestPointNodes(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard* board,
                             qsb::Fixture* set, int32_t side, int32_t sortMode, int16_t probeType,
                             bool showSkipped);
// The widest gap between test point numbers that gets one "Skipped" node per number; a wider gap
// gets one node for its range.
inline constexpr int64_t kMaxSkippedNodesPerGap = 100;
// A red "n: Skipped" (or "first - last: Skipped") child, Tag "SPNK|", keyed by a running counter;
// null without a parent.
const platform::TreeNode* gfAddSkippedNumberNode(platform::TreeView& tree, const platform::TreeNode* parent,
                                                 int32_t first, int32_t last);
// The board's flex probes ("FPFK|") of the side (4 any) under the node, captioned with their net;
// existing nodes are updated and kept (also those of probes that left the set) unless the order
// asked for differs from the set's, which rebuilds the list. The count; 0 and no change without
// the set.
int32_t gfFillFlexProbeNodes(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard* board,
                             int32_t side, int32_t sortMode);
// Replaces the node's children by one node per test point of the set on the net, in the set's list
// order, captioned with their side; the set becomes the board's current set (and stays so). The
// placeholder when there is no set or the net has no test point on any side.
void gsExpandNetTestPointsNode(platform::TreeView& tree, const platform::TreeNode& node,
                               qsb::CircuitBoard* board, qsb::Fixture* set, qsb::Net* net,
                               const std::string& extra);
// Rebuilds a net node's children in this order: "Side: " ("NSI|"), "Settings" ("NPRA|") with the
// class (and a clock net's "Type: "), family and power nodes, the test points ("TPXS|", the caption
// and colour given) and alternates, "Pads" with "Top Pads"/"Bottom Pads" for the sides that have
// pads (pads flag), "Parts" ("PON|"; not under a pin), "PPins" (personality pins flag) and "Test
// Connect" ("NTST|"). Under a power supply branch ("PWRSUPS|" in the key) only the settings, parts
// and personality pins; the power-supply flag leaves out the test connect node.
void gsExpandNetNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Net& net,
                     const std::string& probesCaption, bool padsFlag, int32_t probeColor, int32_t powerColor,
                     bool powerSupplyFlag, bool personalityPins);
// "Multiple Probes" ("NMUPS|"), found or made with "Nets Requiring Multiple Probes" and "Nets
// With Multiple Probes" ("NWMP|", whose key the board keeps for its count updates when it is made).
const platform::TreeNode* gfAddMultipleProbesNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                                  clsMyCircuitBoard& board);
// The board's definition nodes, then "Devices" ("DVS|") and "Parts Without Device" ("WODR|").
void gsFillBoardDefinitionCBNode(platform::TreeView& tree, const platform::TreeNode& boardNode,
                                 qsb::CircuitBoard& board);
// A side list of "Nets Without Probes" by its whole Tag ("NANP|", "TON|", "TAN|", "BON|", "BAN|",
// "BSN|"): the nets without a probe on that side; the count, 0 for any other Tag.
int32_t gfExpandNetsWithoutProbesSideNode(platform::TreeView& tree, const platform::TreeNode& node,
                                          clsMyCircuitBoard& board);
// A part node per part without a device or whose part type is not a known one.
void gsExpandUnassignedPartsNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard* board);
// "Transfer Probes" ("XFRF|") under a plate node, with a placeholder.
const platform::TreeNode* gfAddTransferProbesNode(platform::TreeView& tree, const platform::TreeNode& plateNode);
// "Alternates (n)" ("XSA|"): the net's test points in the board's "ALTF|" set.
void gsAddNetAlternatesNode(platform::TreeView& tree, const platform::TreeNode& parent, qsb::Net& net);
// The net's test points node ("TPXS|"): the caption given, else the net's probe caption.
void gsAddNetTestPointsNode(platform::TreeView& tree, const platform::TreeNode& parent, qsb::Net& net,
                            int32_t color, const std::string& caption);

// The pad of a pad node (Tag holding "TPAD|" top or "BPAD|" bottom, any case; the index is the
// number the key's field starts with, rounded): its index (0 none) and side, with its data from
// the side's outer layer; without that layer the index and side alone.
struct PadOfNode {
  int32_t index = 0;
  int32_t side = 0;
  float x = 0, y = 0, width = 0, height = 0;
  std::string type;
  int32_t shape = 0, access = 0, netID = 0;
};
PadOfNode gfGetPadFromNode(qsb::CircuitBoard* board, const platform::TreeNode& node);

// ---- Branch builders of other windows ----
// One node per outer layer row of the layer thickness window (top solder mask, top paste
// stencil, bottom solder mask, bottom paste stencil, top trace, bottom trace), keyed the node's
// key, "CBPT|" and the row, Tag "CBPT|": "<layer caption>, Thickness: <display units>"; nodes
// that are there get their text again. The placeholder goes.
void gsAddCBThicknessNodes(platform::TreeView& tree, const platform::TreeNode& node,
                           qsb::CircuitBoard* board);
// "Parts Without Device": a part node per part of the board without a device, in part order,
// coloured by its completion; the placeholder when every part has one.
void gsExpandCBPartsNode(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard& board);
// The outline's vertex nodes (key the outline key and the vertex number, Tag "BOV|"): "Start At: x,
// y", "Line To: ", "Circular Arc To: ", an end line "Line To: " its contour's start; in the display
// units. Made again unless keepChildren (then updated in place); the outline text renewed.
void gsExpandCBOutlineNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard* board,
                           bool keepChildren);
// The node's children made again: one per TestJet element (ID 0 or 1) of the plate's "TJP|"
// object, keyed the node's key, "TJ|" and the element's position, its text the element's tag,
// tag "TJ|"; the placeholder child when there is none.
void gsExpandTestJetPlateNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Plate* plate);
// The board's "Datum (x, y)" ("CBD|"), "Place: (x, y)" ("CBO|") and "Rot: " ("CBR|") under the
// node, image "PQ|"; nodes that are there only get their text again.
void gsAddCBPlacementNodes(platform::TreeView& tree, const platform::TreeNode& node,
                           qsb::CircuitBoard* board);
// The "Top" ("KOT|") and "Bottom" ("KOB|") keepout nodes below the node, each with a placeholder.
void gsAddKeepOutSideNodes(platform::TreeView& tree, const platform::TreeNode& node);
// The rod collision nodes of the board under its rod-collision node (gsAddCollisionNodes of the
// compare); nothing without a board.
void gsAddBoardCollisionNodes(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard* board);

}  // namespace qx
