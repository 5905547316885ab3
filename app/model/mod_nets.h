#pragma once
// The nets module: the side filter of net lists and counts, and the texts that describe a pad's
// shape, size and relief.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TreeView;
class TreeNode;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Net;
class Product;
}  // namespace qsb

namespace qx {

// Exclusive: the sides are equal. Otherwise: the wanted side is 4 (any), or the net's side
// equals it or is 3 (both).
bool gfSideMatches(int32_t netSide, int32_t wantedSide, bool exclusive);
// Shape name, ", ", width "x" height in thousandths ("###"), and ", " text when there is one.
std::string gfGetPadSizeDesc(const std::string& text, int32_t shape, float width, float height);
// "Masked", the relief size in display units with their label ("0" for none), or "NA".
std::string gfGetReliefDesc(const std::string& padDesc);
// The shape code, "x", the larger and "x" the smaller size in thousandths ("###").
std::string gfGetPadSizeKey(int32_t shape, float width, float height);
std::string gfGetPadShapeName(int32_t shape);
// The place-on target of a placement step: 0 "Pad" .. 6 "Circuit"; "" otherwise.
std::string gfGetPlaceOnWhatName(int32_t code);

class clsMyCircuitBoard;

// ---- Net classes and net-name patterns ----
// One entry of a net list; element 0 of a list stays empty.
struct NetListEntry {
  std::string Name;
  int32_t NetID = 0;
  int32_t ProbeCount = 0;
};

// The seven class lists get their built-in contents; the five flag lists one empty element.
void gsSetDefaultNetClassNames();
void gsClearNetTestNameLists();
// Reads one list from a settings file's lines, from the list's opening line at `index` up to
// the line holding `closingTag` (case ignored), where `index` is left; each line holding "Name"
// adds its "NAME" element's value. Stops quietly at the end of the lines.
void gsReadNetNameList(const std::vector<std::string>& lines, int32_t& index, const std::string& closingTag,
                       std::vector<std::string>& list);
// True when the name matches one non-empty pattern of the list (case ignored).
bool gfNameMatchesList(const std::string& name, const std::vector<std::string>& list);
// Nets of class 0 or 1 whose names match the list get the class; how many.
int32_t gfSetNetClassByName(qsb::CircuitBoard* board, const std::vector<std::string>& list, int32_t netClass);
// The seven class lists in the order clock, power, ground, signal, tap, critical, true NC.
int32_t gfSetAllNetClassesByName(qsb::CircuitBoard& board);
void gsClearAllNetClasses(qsb::CircuitBoard& board);
void gsClearNetClass(qsb::CircuitBoard* board, int32_t netClass);
int32_t gfCountNetsOfClass(qsb::CircuitBoard* board, int32_t netClass);
// The first net of the ground class; none when there is none.
std::shared_ptr<qsb::Net> gfGetGroundNet(qsb::CircuitBoard& board);
// The user's command: sets the net's class, marks the project changed and runs the windows'
// follow-up (NetClassSetHook).
void gsSetNetClass(qsb::CircuitBoard* board, qsb::Net* net, int32_t netClass);
// What follows a class set by hand: the tester tree's node of the class built again, the board
// definition and tester trees recoloured by completion, the net's group rules shown; set by the
// project tree's subsystem (app/views/project_tree_subsystem.cpp).
std::function<void(qsb::Net& net, int32_t netClass)>& NetClassSetHook();
// "NCANY|" .. "NCNOINT|" for classes 0 to 8; "" otherwise.
std::string gfGetNoConnectClassKey(int32_t netClass);
// The "Net Class" node under the parent with one child per class 1, 2, 3, 4, 6, 7, 8 ("name: count"),
// each with a placeholder child.
void gsAddNetClassNodes(qsb::CircuitBoard* board, platform::TreeView& tree, const platform::TreeNode& parent);
// The board's nets of the class (byClass) or whose names match the list.
void gsGetNetsByClassOrName(clsMyCircuitBoard* board, const std::vector<std::string>& list,
                            std::vector<NetListEntry>& nets, int32_t netClass, bool byClass);

// Sets (clearFlags False) or clears the five net test flags of the nets whose names match the
// flag lists (net_test_flags.cpp).
void gsSetAllNetTestFlagsByName(qsb::CircuitBoard& board, bool clearFlags);

}  // namespace qx
