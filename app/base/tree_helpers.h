#pragma once
// Keys and small helpers of the project tree's nodes. A node key is a chain of "|"-ended fields:
// a kind field, for an object node followed by the object's identity ("CB|B1|NT|12|"), so every
// key repeats the kinds of its ancestors and a node's context can be read from its key alone.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Fixture;
}  // namespace qsb

namespace qx {

// ---- Keys ----

// The field after the prefix's field (the prefix with or without its bars), searched from the first
// or the last field, compared exactly and never as the last field; else the text after the first
// occurrence of the prefix anywhere in the key (any case) up to the next "|"; else "".
std::string gfGetKeyPart(const std::string& prefix, const std::string& key, bool fromFirst);
// The field after the first field that, with "|" appended, equals the prefix exactly; "" for none,
// for a match in the last field and for any error. No search inside the key's text.
std::string gfGetNodeKeyPart(const std::string& key, const std::string& prefix);
// The key's second field as a whole number; 0 when it has none or it is no number.
int32_t gfGetKeyNumber(const std::string& key);
// The node's own kind and index: the last non-empty, non-numeric field and "|", followed by the
// number just after it when that is above 0 ("CB|B1|TSTK|PS|3|" gives "PS|3"); "" for none.
std::string gfGetNodeKeyTail(const std::string& key);
// The key's last non-empty field that is not a whole number, followed by "|"; "" when none.
std::string gfGetKeyLastWord(const std::string& key);
// "CB|", the board key and "|".
std::string gfBuildCBKey(const std::string& boardKey);
// The parent key (no bar added), "NT|", the ID and "|".
std::string gfBuildNetKey(const std::string& parentKey, int32_t netID);
// The parent key with "|" appended when it does not end in one, "PART|", the ID and "|".
std::string gfBuildPartKey(const std::string& parentKey, const std::string& partID);
// The parent key (no bar added), "PO|", the test point's TPID and "|".
std::string gfBuildTPKey(const std::string& parentKey, const qsb::Fixture& set, int32_t index);
// 1 top when the key holds "TSK|", else 2 for "BSK|", 1 for "KOT|", 2 for "KOB|" (any case); else 4.
int32_t gfGetSideFromNodeKey(const std::string& key);
// The node key prefix of a pad kind code: "None" for 0, "Pad|" .. "BDPK|" for 1 to 10, else "".
std::string gfGetPadKeyPrefix(int32_t padKind);
// The kind name and code of a pad kind key prefix ("Pad" 1 .. "Bead Pad" 10), or of the last pad
// kind field a node key holds before its "PadsCol|" field; "" and the code untouched for none.
std::string gfGetPadTypeFromKey(const std::string& key, int32_t& code);
// 1 "Top", 2 "Bottom", 4 "Any Side", 0 "No Side"; "" otherwise.
std::string gfGetProbeSeriesSideName(int32_t side);

// ---- Number texts ----

// "(x, y)": in the display units, rounded to 4 decimals, "###.####" or a plain 0, with the user's
// decimal separator (gfFormatExtents too).
std::string gfFormatXY(float x, float y);
// "X x, Y y, W w, H h" of a box given in inches, in the display units: x and y rounded to 3
// decimals ("###.###", a plain 0 for a zero value), w and h to 2 decimals and taken positive.
std::string gfFormatExtents(float x, float y, float w, float h);
// "Minimum Probed Pad Size (" the size rounded to 3 decimals ")".
std::string gfGetMinPadSizeCaption(float size);

// ---- Caption marks ----

// Visible: every "(Non-Pop)" taken out and the text trimmed; else " (Non-Pop)" appended unless the
// text holds it in any case. The same for "(Hidden)".
std::string gfSetNonPopMark(bool visible, const std::string& caption);
std::string gfSetHiddenMark(bool visible, const std::string& caption);

// ---- Nodes ----

// Adds the child that gives a node its expand button: key the node's key and "None", the text
// given or "None", image "None"; nothing when it is there already or there is no node.
void gsAddPlaceholderNode(platform::TreeView& tree, const platform::TreeNode* parent,
                          const std::string& text);
// The node of the key, or a new one with an empty text: a root without a parent, else its child.
const platform::TreeNode* gfGetOrAddNode(platform::TreeView& tree, const platform::TreeNode* parent,
                                         const std::string& key);
// Collapses every node whose Tag equals the text.
void gsCollapseNodesByTag(platform::TreeView& tree, const std::string& tag);
// The node of the key collapsed and expanded again, so that the tree's expand handler builds its
// children anew; nothing when there is none. A failing handler is passed over.
void gsReExpandNodeByKey(platform::TreeView& tree, const std::string& key);
// The first node of the tree, top to bottom, whose Tag contains the text (exact case) collapsed
// and expanded again (gsReExpandNodeByKey); the others are left alone.
void gsReExpandNodeByTag(platform::TreeView& tree, const std::string& tag);
// Expands every node that has children, in tree order, including the children that expanding
// made: one walk, with the tree hidden until it ends.
void gsExpandAllNodes(platform::TreeView& tree);
// Scrolls the first board node (Tag "CB|") of the board into view.
void gsEnsureCBNodeVisible(const qsb::CircuitBoard* board, platform::TreeView& tree);

// Marks the project trees as being built for the scope: their expand handlers then fill nothing.
// The flag is one switch, not a count: the end of any scope, an inner one too, clears it, on every
// path.
class TreeBuildingScope {
 public:
  TreeBuildingScope();
  ~TreeBuildingScope();
  TreeBuildingScope(const TreeBuildingScope&) = delete;
  TreeBuildingScope& operator=(const TreeBuildingScope&) = delete;
};

// ---- Test points ----

// A test point node under the parent (key gfBuildTPKey of the parent key completed with the set's
// board key part and the set's key when it lacks them; a root for an empty parent key): Tag "PO|",
// caption gfGetTPNodeText, a placeholder child, the picture by probe type and side. A node of that
// key gets its caption renewed. Null for index 0.
const platform::TreeNode* gfAddTPNode(platform::TreeView& tree, const std::string& parentKey,
                                      const qsb::Fixture& set, int32_t index, int32_t mode,
                                      const std::string& extra);
// The test point's number, then ", " and its name when it has one.
std::string gfGetTPNumberAndName(const qsb::Fixture& set, int32_t index);
// Number and name, the extra text when not empty, the probe type's name and, for mode 4, the side
// name, joined by ", " ("12, R5-1, GND, 100 Mil, Top").
std::string gfGetTPNodeText(const qsb::Fixture& set, int32_t index, int32_t mode, const std::string& extra);

// The test-point set a node belongs to by its key ("MFK|" first, then "ALTF|", "TJS|", "XFRF|" the
// probe plate's transfer probes); the board's main set when none of these is found.
std::shared_ptr<qsb::Fixture> gfGetFixtureFromNode(qsb::CircuitBoard* board, const platform::TreeNode& node);

}  // namespace qx
