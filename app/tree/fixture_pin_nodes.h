#pragma once
// Fixture pins in the project trees (the product's personality, drilled and blocked pin lists,
// each pin an element of the product's drawing object "PPNS|", "DNS|", "BPS|" or "TPS|"), and the
// details of a test point node: its tip, spring force and wiring, with the ends of each wire.
// An element tag is ":"-separated: the pin's label first, "NT!board key!net ID" for its net,
// "WR!..." for its wires.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class DrawingObject;
class Fixture;
class Net;
class Product;
class Quorvex;
}  // namespace qsb

namespace qx {

// ---- Fixture pins ----

// "Personality Pins (n)", "Drilled Pins (n)" and "Blocked Pins (n)" under the parent, each with a
// placeholder; nothing when the product has no personality pin list.
void gsAddProductPinNodes(platform::TreeView& tree, const platform::TreeNode& parent, qsb::Product& product);
// Lists the pins of the group's list in the order of their labels' numbers (the order is taken
// afresh from the list each time); a group under a net node lists that net's pins only.
void gsExpandProductPinsNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Product& product);
void gsExpandNetProductPinsNode(platform::TreeView& tree, const platform::TreeNode& node,
                                qsb::Product& product, qsb::Net& net);
// The pin's node ("BRC: " and its label) under the parent, or as a root (" (Drilled)", " (Blocked)"
// appended); index 0 looks the label up (in the list given, else in every list, which `list` then
// names). Null for an empty tag or no list.
const platform::TreeNode* gfAddProductPinNode(platform::TreeView& tree, const platform::TreeNode* parent,
                                              std::shared_ptr<qsb::DrawingObject>& list, int32_t index,
                                              const std::string& tag, qsb::Product& product);
// A pin node's wiring node and, unless it is shown under a net, its net node.
void gsExpandProductPinNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Product& product);
// The net node (with the board caption) of the pin's first "NT!" field that names a board and net.
const platform::TreeNode* gfAddPinNetNode(platform::TreeView& tree, const platform::TreeNode& pinNode,
                                          qsb::DrawingObject& list, int32_t index, qsb::Product& product);
// True when a field of the tag is "NT!", the net's board key, "!" and the net's ID.
bool gfIsPinOnNet(const std::string& tag, const qsb::Net& net);
// The element index of a pin node (Tag "PPN|", "TI|", "BP|", "DN|") and its list; 0 for others.
int32_t gfGetProductPinFromNode(const platform::TreeNode& node, qsb::Product& product,
                                std::shared_ptr<qsb::DrawingObject>& list);
// The pin labelled so in the lists "PPNS|", "TPS|", "BPS|", "DNS|" in turn; 0 when none.
int32_t gfFindProductPin(const std::string& label, qsb::Product& product,
                         std::shared_ptr<qsb::DrawingObject>& list);
// The first element whose label (the tag's whole first field, any case) is the label; 0 for none.
int32_t gfFindPinElement(const qsb::DrawingObject* list, const std::string& label);
// A "BRC|" node's tester location (bank, row, column in the key's last "BRC|" field) marked on
// the view by a red pointer arrow and made its centre; a field that does not parse changes
// nothing. True.
bool gfShowBRCOnView(const platform::TreeNode& node, qsb::Quorvex& view);
// The list's element indexes in the order of their labels' numbers (ties in list order).
std::vector<int32_t> gfGetPinSortOrder(const qsb::DrawingObject& list);

// ---- Test point details and wiring ----

// Under a test point node: "Tip: " and "Spring: f Oz., a Oz/Sq In." once (unless noTipAndSpring),
// then the wiring node (wiring flag). Nothing without a set or for a test point gone.
void gsExpandTPNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Fixture* set,
                    bool noTipAndSpring, bool wiring);
// "Wiring" (expandable, Tag the whole text) when the text holds a wire, else "Wiring: " and the
// text ("None" for none); once; never under a wiring node.
void gsAddWiringNode(platform::TreeView& tree, const platform::TreeNode& node, const std::string& text);
// The wiring node's children: per wire field its far end (a fixture pin by number, else the test
// point of that name in the board's set the field names) with the wire's data under it.
void gsExpandWiringNode(platform::TreeView& tree, const platform::TreeNode& node, const std::string& text,
                        qsb::Product& product);
// "Type: ", "Color: ", "Gauge: ", "Len: " for the entries 5 to 8 (from 1) that are not empty; none
// for a list of fewer than five entries.
void gsAddWireDetailNodes(platform::TreeView& tree, const platform::TreeNode& node,
                          const std::vector<std::string>& entries);

}  // namespace qx
