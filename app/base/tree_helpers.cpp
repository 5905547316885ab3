/*
 * Builds and reads the "|"-separated keys of the project tree, forms the texts shown on its nodes,
 * and expands or collapses nodes by key or Tag. The readers split a key into fields and take
 * meaning from a field's place, so a kind must be followed at once by its identity. gfAddTPNode
 * joins these parts: it completes a parent key, forms the caption and adds or renews the node.
 * gfGetFixtureFromNode goes the other way, from a key to its test-point set. Display units, the
 * decimal separator and the tree-building flag are shared state outside the tree.
 */
#include "app/base/tree_helpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/base/code_names.h"
#include "app/base/fixture_lookups.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// The key's "|"-separated fields; a key ending in "|" yields an empty last field.
std::vector<std::string> KeyFields(const std::string& key) {
  // The result holds at least one field, even for an empty key, so callers may look at the last
  // one untested. "CB|B1|" gives "CB", "B1" and "".
  std::vector<std::string> fields;
  size_t at = 0;
  for (size_t bar; (bar = key.find('|', at)) != std::string::npos; at = bar + 1)
    fields.push_back(key.substr(at, bar - at));
  fields.push_back(key.substr(at));
  return fields;
}

// Only whether the field parses matters here; the parsed value is dropped.
bool IsWholeNumberField(const std::string& field) {
  int32_t value = 0;
  return !field.empty() && platform::TryParseInt32(field, value);
}

// The size test comes first because the loop relies on the sought text fitting. An empty text
// counts as not found rather than as a match at 0.
size_t FindKeyTextNoCase(const std::string& text, const std::string& what) {
  if (what.empty() || what.size() > text.size()) return std::string::npos;
  for (size_t i = 0; i + what.size() <= text.size(); ++i)
    if (platform::EqualsNoCase(std::string_view(text).substr(i, what.size()), what)) return i;
  return std::string::npos;
}

// Only blanks are cut, not tabs or line ends; a text of blanks alone becomes empty.
std::string TrimCaptionBlanks(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  return text.substr(b, e - b);
}

// The caption with the mark: visible takes every exact "(mark)" out, hidden appends it once.
std::string SetCaptionMark(bool visible, const std::string& caption, const std::string& mark) {
  // A caption that already holds the mark comes back unchanged, so hiding twice does not append it
  // twice.
  if (!visible) return FindKeyTextNoCase(caption, mark) == std::string::npos ? caption + " " + mark : caption;
  std::string text = caption;
  // Each search starts from the front again and each erase shortens the text, which ends the loop.
  // The mark must not be empty, since an empty one would be found forever.
  for (size_t at; (at = text.find(mark)) != std::string::npos;) text.erase(at, mark.size());
  return TrimCaptionBlanks(text);
}

// The place in this table is the pad kind code less 1, and the names below run parallel to it. A
// change of order or length must be made in both, and in the bounds of 10 in the functions that
// index them.
const char* const kTreePadPrefixes[] = {"Pad|",   "Via|",  "THLeg|", "FGR|",  "SMPin|",
                                        "THPin|", "ViaB|", "BDK|",   "BDVK|", "BDPK|"};
const char* const kTreePadKindNames[] = {"Pad",    "Via",       "TH Leg", "Finger",   "SM Pin",
                                         "TH Pin", "Blind Via", "Bead",   "Bead Via", "Bead Pad"};

// A length in the display units, as a mask "###.##..." or a plain 0.
// A caption number written with the user's decimal separator (the masks write ".").
std::string WithUserSeparator(std::string text) {
  std::replace(text.begin(), text.end(), '.', Program().gDecimalSeparator);
  return text;
}

std::string ShownLength(float inches, int16_t digits) {
  // The zero test is made on the converted value, so a length that becomes zero in the conversion
  // also shows as "0", and a negative zero shows no sign.
  const float shown = gfConvInchesToDisplayUnits(inches, digits);
  return shown == 0.0f ? std::string("0") : WithUserSeparator(platform::FormatHashDecimals(shown, digits));
}

}  // namespace

// ---- Keys ----

std::string gfGetKeyPart(const std::string& prefix, const std::string& key, bool fromFirst) {
  // One bar is taken off each end, so "PART", "PART|" and "|PART|" all seek the same field.
  std::string name = prefix;
  if (!name.empty() && name.front() == '|') name.erase(0, 1);
  if (!name.empty() && name.back() == '|') name.pop_back();
  const std::vector<std::string> fields = KeyFields(key);
  const size_t n = fields.size();
  // The last field has nothing after it, so only the first n - 1 are compared. For "CB|B1|NT|12|"
  // there are five fields, the last one empty; searched from the end for "NT", i is 3 ("12"), then
  // 2 ("NT"), and field 3, "12", is returned.
  for (size_t k = 0; k + 1 < n; ++k) {
    const size_t i = fromFirst ? k : n - 2 - k;
    if (fields[i] == name) return fields[i + 1];
  }
  // No whole field matched, so the name may be run together with its value: "PADX" in
  // "CB|B1|PADX7|" gives "7". A field that differs from the name only in case gives "", because
  // its bar follows at once.
  const size_t at = FindKeyTextNoCase(key, name);
  if (at == std::string::npos) return {};
  const size_t from = at + name.size();
  const size_t bar = key.find('|', from);
  return key.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
}

std::string gfGetNodeKeyPart(const std::string& key, const std::string& prefix) {
  const std::vector<std::string> fields = KeyFields(key);
  // The bar is added to the field, not taken off the prefix, so a prefix passed without its
  // closing bar matches nothing.
  for (size_t i = 0; i + 1 < fields.size(); ++i)
    if (fields[i] + "|" == prefix) return fields[i + 1];
  return {};
}

int32_t gfGetKeyNumber(const std::string& key) {
  const std::vector<std::string> fields = KeyFields(key);
  int32_t value = 0;
  // The count is tested before the second field is read. "NT|12|" gives 12, while "CB|B1|" gives 0
  // because "B1" does not parse.
  if (fields.size() < 2 || !platform::TryParseInt32(fields[1], value)) return 0;
  return value;
}

std::string gfGetNodeKeyTail(const std::string& key) {
  const std::vector<std::string> fields = KeyFields(key);
  int32_t number = 0;
  // Walking backwards, each numeric field overwrites the one before, so the number nearest the
  // kind wins. "PS|3|7|" passes the empty field, takes 7, then 3, and ends at "PS" with "PS|3".
  for (size_t i = fields.size(); i-- > 0;) {
    if (fields[i].empty()) continue;
    if (IsWholeNumberField(fields[i])) {
      platform::TryParseInt32(fields[i], number);
      continue;
    }
    // An index of 0 or below is left out, so "PS|0|" gives "PS|". The form with a number has no
    // closing bar; the form without one has it.
    return number > 0 ? fields[i] + "|" + platform::FormatInt(number) : fields[i] + "|";
  }
  return {};
}

std::string gfGetKeyLastWord(const std::string& key) {
  const std::vector<std::string> fields = KeyFields(key);
  // An identity that is not a number counts as a word too: "CB|B1|NT|12|" gives "NT|", but
  // "CB|B1|" gives "B1|".
  for (size_t i = fields.size(); i-- > 0;)
    if (!fields[i].empty() && !IsWholeNumberField(fields[i])) return fields[i] + "|";
  return {};
}

std::string gfBuildCBKey(const std::string& boardKey) { return "CB|" + boardKey + "|"; }

std::string gfBuildNetKey(const std::string& parentKey, int32_t netID) {
  return parentKey + "NT|" + platform::FormatInt(netID) + "|";
}

std::string gfBuildPartKey(const std::string& parentKey, const std::string& partID) {
  // An empty parent also gets its bar, so part 7 without a parent has the key "|PART|7|".
  std::string key = parentKey;
  if (key.empty() || key.back() != '|') key += '|';
  return key + "PART|" + partID + "|";
}

std::string gfBuildTPKey(const std::string& parentKey, const qsb::Fixture& set, int32_t index) {
  return parentKey + "PO|" + platform::FormatInt(set.TPID(index)) + "|";
}

// The tests run in order and the first hit decides, whatever else the key holds. The closing 4 is
// the code that gfGetProbeSeriesSideName shows as "Any Side".
int32_t gfGetSideFromNodeKey(const std::string& key) {
  if (platform::ContainsNoCase(key, "TSK|")) return 1;
  if (platform::ContainsNoCase(key, "BSK|")) return 2;
  if (platform::ContainsNoCase(key, "KOT|")) return 1;
  if (platform::ContainsNoCase(key, "KOB|")) return 2;
  return 4;
}

std::string gfGetPadKeyPrefix(int32_t padKind) {
  if (padKind == 0) return "None";
  return padKind >= 1 && padKind <= 10 ? kTreePadPrefixes[padKind - 1] : "";
}

std::string gfGetPadTypeFromKey(const std::string& key, int32_t& code) {
  for (int32_t i = 0; i < 10; ++i)
    if (key == kTreePadPrefixes[i]) {
      code = i + 1;
      return kTreePadKindNames[i];
    }
  // A node key: the kind stands as a whole field before the group's "PadsCol|" field, so the
  // "TPAD|" and "BPAD|" fields of pad nodes never pass for the kind "Pad|".
  const size_t group = key.find("PadsCol|");
  // The bar put in front lets a kind in the very first field match as well. Without a "PadsCol|"
  // field the position is npos and the whole key is taken.
  const std::string head = "|" + key.substr(0, group);
  size_t best = std::string::npos;
  int32_t found = -1;
  for (int32_t i = 0; i < 10; ++i) {
    // The match furthest to the right wins over all kinds. In "CB|B1|Pad|5|Via|PadsCol|" the head
    // has "|Pad|" at 6 and "|Via|" at 12, so the result is "Via" with code 2.
    const size_t at = head.rfind(std::string("|") + kTreePadPrefixes[i]);
    if (at != std::string::npos && (best == std::string::npos || at > best)) {
      best = at;
      found = i;
    }
  }
  if (found < 0) return {};
  code = found + 1;
  return kTreePadKindNames[found];
}

std::string gfGetProbeSeriesSideName(int32_t side) {
  switch (side) {
    case 0: return "No Side";
    case 1: return "Top";
    case 2: return "Bottom";
    case 4: return "Any Side";
    default: return {};
  }
}

// ---- Number texts ----

std::string gfFormatXY(float x, float y) { return "(" + ShownLength(x, 4) + ", " + ShownLength(y, 4) + ")"; }

std::string gfFormatExtents(float x, float y, float w, float h) {
  const auto corner = [](float inches) {
    return inches == 0.0f
               ? std::string("0")
               : WithUserSeparator(platform::FormatHashDecimals(gfConvInchesToDisplayUnits(inches, 3), 3));
  };
  // The sign is dropped after conversion, so a box measured towards the left or downwards still
  // shows a positive size.
  const auto size = [](float inches) {
    return WithUserSeparator(platform::FormatHashDecimals(std::fabs(gfConvInchesToDisplayUnits(inches, 2)), 2));
  };
  return "X " + corner(x) + ", Y " + corner(y) + ", W " + size(w) + ", H " + size(h);
}

// The size is shown as passed, without conversion to the display units. Under the default rounding
// mode a tie goes to the even neighbour: 0.0625 becomes 62.5, then 62, and is shown as 0.062.
std::string gfGetMinPadSizeCaption(float size) {
  return "Minimum Probed Pad Size (" +
         platform::FormatSingle(
             static_cast<float>(std::nearbyint(static_cast<double>(size) * 1000.0) / 1000.0)) +
         ")";
}

// ---- Caption marks ----

std::string gfSetNonPopMark(bool visible, const std::string& caption) {
  return SetCaptionMark(visible, caption, "(Non-Pop)");
}

std::string gfSetHiddenMark(bool visible, const std::string& caption) {
  return SetCaptionMark(visible, caption, "(Hidden)");
}

// ---- Nodes ----

void gsAddPlaceholderNode(platform::TreeView& tree, const platform::TreeNode* parent,
                          const std::string& text) {
  // A null parent is accepted so that callers can hand over the result of an add without testing
  // it.
  if (!parent) return;
  const std::string key = parent->Key();
  tree.Add(key, platform::TreeRelation::Child,
           {.key = key + "None", .text = text.empty() ? "None" : text, .image = "None"});
}

const platform::TreeNode* gfGetOrAddNode(platform::TreeView& tree, const platform::TreeNode* parent,
                                         const std::string& key) {
  // A node already there is returned as it stands, wherever it hangs; the parent counts only for a
  // new one.
  if (const auto* node = tree.Find(key)) return node;
  return tree.Add(parent ? parent->Key() : std::string(), platform::TreeRelation::Child, {.key = key});
}

void gsReExpandNodeByKey(platform::TreeView& tree, const std::string& key) {
  // If the second step throws, the error ends here and the node may stay collapsed.
  try {
    if (!tree.Exists(key)) return;
    tree.SetExpanded(key, false);
    tree.SetExpanded(key, true);
  } catch (...) {
  }
}

void gsReExpandNodeByTag(platform::TreeView& tree, const std::string& tag) {
  // The first node from the top, each node before its children.
  std::vector<const platform::TreeNode*> stack(tree.TopNodes().rbegin(), tree.TopNodes().rend());
  while (!stack.empty()) {
    const auto* n = stack.back();
    stack.pop_back();
    // The walk ends with the first match, before the re-expansion can rebuild nodes whose pointers
    // are still on the stack.
    if (n->Tag().find(tag) != std::string::npos) return gsReExpandNodeByKey(tree, n->Key());
    // Children are pushed last first, so the first child is the next one popped and the walk
    // follows the order on screen.
    for (auto it = n->Children().rbegin(); it != n->Children().rend(); ++it) stack.push_back(*it);
  }
}

void gsCollapseNodesByTag(platform::TreeView& tree, const std::string& tag) {
  // Keys are gathered first and the nodes collapsed after the walk, so nothing acts on the tree
  // while node pointers are held.
  std::vector<std::string> keys;
  std::vector<const platform::TreeNode*> stack(tree.TopNodes().rbegin(), tree.TopNodes().rend());
  while (!stack.empty()) {
    const auto* node = stack.back();
    stack.pop_back();
    if (node->Tag() == tag && node->Expanded()) keys.push_back(node->Key());
    for (auto it = node->Children().rbegin(); it != node->Children().rend(); ++it) stack.push_back(*it);
  }
  for (const auto& key : keys) tree.SetExpanded(key, false);
}

void gsExpandAllNodes(platform::TreeView& tree) {
  // The tree is hidden while it grows and shown again at the end, also when an expansion throws.
  struct ShownAtEnd {
    platform::TreeView& tree;
    ~ShownAtEnd() { tree.SetVisible(true); }
  } shown{tree};
  tree.SetVisible(false);
  // Keys are walked, not nodes: an expansion may rebuild the children it is handed.
  std::vector<std::string> stack;
  for (auto it = tree.TopNodes().rbegin(); it != tree.TopNodes().rend(); ++it) stack.push_back((*it)->Key());
  while (!stack.empty()) {
    const std::string key = std::move(stack.back());
    stack.pop_back();
    // A key whose node went away during an earlier expansion is simply skipped.
    const platform::TreeNode* node = tree.Find(key);
    if (!node) continue;
    if (node->HasChildren() && !node->Expanded()) {
      tree.SetExpanded(key, true);
      // The expansion may have replaced the node, so it is fetched again before its children are
      // read; this way the children just made are walked too.
      if (!(node = tree.Find(key))) continue;
    }
    for (auto it = node->Children().rbegin(); it != node->Children().rend(); ++it)
      stack.push_back((*it)->Key());
  }
}

void gsEnsureCBNodeVisible(const qsb::CircuitBoard* board, platform::TreeView& tree) {
  if (!board) return;
  // The closing bar keeps board "B1" from matching "CB|B10|". The Tag test below is needed as
  // well, since the keys of the nodes under a board also contain its part.
  const std::string part = gfBuildCBKey(board->Key());
  std::vector<const platform::TreeNode*> stack(tree.TopNodes().rbegin(), tree.TopNodes().rend());
  while (!stack.empty()) {
    const auto* node = stack.back();
    stack.pop_back();
    if (node->Tag() == "CB|" && platform::ContainsNoCase(node->Key(), part)) {
      tree.EnsureVisible(node->Key());
      return;
    }
    for (auto it = node->Children().rbegin(); it != node->Children().rend(); ++it) stack.push_back(*it);
  }
}

TreeBuildingScope::TreeBuildingScope() { Program().flags.gbvTreeExpanding = true; }

TreeBuildingScope::~TreeBuildingScope() { Program().flags.gbvTreeExpanding = false; }

// ---- Test points ----

namespace {

// Families 0 to 5 on the top or bottom have pictures of their own, so family 3 on top gives "PT3".
// Other families and sides share the general "PO|" picture.
std::string TPImage(const qsb::Fixture& set, int32_t index) {
  const int16_t type = set.TPFamily(index);
  const auto side = set.TPSide(index);
  if (type >= 0 && type <= 5 && side == qsb::qviSides::qvTop) return "PT" + platform::FormatInt(type);
  if (type >= 0 && type <= 5 && side == qsb::qviSides::qvBottom) return "PB" + platform::FormatInt(type);
  return "PO|";
}

}  // namespace

const platform::TreeNode* gfAddTPNode(platform::TreeView& tree, const std::string& parentKey,
                                      const qsb::Fixture& set, int32_t index, int32_t mode,
                                      const std::string& extra) {
  if (index == 0) return nullptr;
  std::string base = parentKey;
  if (const qsb::CircuitBoard* board = set.CircuitBoard()) {
    const std::string boardPart = gfBuildCBKey(board->Key());
    // Only what is missing is added, so a parent that already names board and set keeps its key.
    // From "CB|B1|" with the set key "MFK|" and TPID 7 the node's key becomes "CB|B1|MFK|PO|7|".
    if (!platform::ContainsNoCase(base, boardPart)) base += boardPart;
  }
  if (!set.Key().empty() && !platform::ContainsNoCase(base, set.Key())) {
    base += set.Key();
    if (base.back() != '|') base += '|';
  }
  const std::string key = gfBuildTPKey(base, set, index);
  const std::string text = gfGetTPNodeText(set, index, mode, extra);
  const platform::TreeNode* node = tree.Find(key);
  if (node) {
    // No placeholder is added here, as the node may already hold its real children.
    tree.SetText(key, text);
  } else {
    // A parent key that is not in the tree makes a root as well, but the new node's key still
    // contains it.
    const bool underParent = !parentKey.empty() && tree.Exists(parentKey);
    node = tree.Add(underParent ? parentKey : std::string(), platform::TreeRelation::Child,
                    {.key = key, .text = text, .tag = "PO|"});
    if (!node) return nullptr;
    gsAddPlaceholderNode(tree, node, "");
  }
  // Set for found nodes too, because the probe family or side may have changed since the node was
  // made.
  tree.SetImage(key, TPImage(set, index));
  return tree.Find(key);
}

std::string gfGetTPNumberAndName(const qsb::Fixture& set, int32_t index) {
  std::string text = platform::FormatInt(set.TPNumber(index));
  const std::string name = set.TPName(index);
  if (!name.empty()) text += ", " + name;
  return text;
}

std::string gfGetTPNodeText(const qsb::Fixture& set, int32_t index, int32_t mode, const std::string& extra) {
  std::string text = gfGetTPNumberAndName(set, index);
  if (!extra.empty()) text += ", " + extra;
  text += ", " + gfLookupProbeTypeName(set.TPFamily(index));
  if (mode == 4) text += ", " + gfGetSideName(static_cast<int32_t>(set.TPSide(index)));
  return text;
}

std::shared_ptr<qsb::Fixture> gfGetFixtureFromNode(qsb::CircuitBoard* board, const platform::TreeNode& node) {
  const std::string& key = node.Key();
  std::shared_ptr<qsb::Fixture> found;
  try {
    // The order decides when a key names more than one kind of set. Transfer probes are not sought
    // on the board but on the "ProbePlate" of the product that contains it, so each link on that
    // way is tested first.
    if (platform::ContainsNoCase(key, "MFK|")) {
      found = gfGetFixture(board, "MFK|");
    } else if (platform::ContainsNoCase(key, "ALTF|")) {
      found = gfGetFixture(board, "ALTF|");
    } else if (platform::ContainsNoCase(key, "TJS|")) {
      found = gfGetFixture(board, "TJS|");
    } else if (platform::ContainsNoCase(key, "XFRF|") && board && board->Container()) {
      auto& plates = board->Container()->Plates();
      if (plates.Contains("ProbePlate")) {
        auto plate = plates.Item(std::string_view("ProbePlate"));
        if (plate && plate->pfHasFixtures() && plate->Fixtures().Contains("TRPK|"))
          found = plate->Fixtures().Item(std::string_view("TRPK|"));
      }
    }
  } catch (...) {
    // An error counts as not found, which leads to the board's main set below.
    found = nullptr;
  }
  return found ? found : gfGetFixture(board, "MFK|");
}

}  // namespace qx
