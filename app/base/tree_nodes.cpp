/*
 * Adds the project tree's net, part, pad and group nodes, and finds boards, parts, nets and
 * test-point sets again from a node's key or a wire entry. Keys grow from the parent's key, and
 * the node lookups read the last matching field, so a nested key leads to the innermost object.
 * Nodes to be filled on expansion get a placeholder child. The functions differ when a key is
 * already taken: some return the node untouched, some renew its caption or look, and some add
 * nothing and return null. The lookups turn exceptions into null.
 */
#include "app/base/tree_nodes.h"

#include <cctype>
#include <utility>
#include <vector>

#include "app/base/captions.h"
#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_boards.h"

#include "app/base/tree_helpers.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/nets/nets.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {
std::string TrimmedNodeLabel(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  return text.substr(b, e - b);
}
// Gets or adds a plain child; the text is set on both paths.
const platform::TreeNode* Child(platform::TreeView& tree, const platform::TreeNode& parent,
                                const std::string& suffix, const std::string& text,
                                bool placeholder = false) {
  // The suffix serves three times: as the end of the key, as the picture's name and as the Tag.
  const std::string key = parent.Key() + suffix;
  if (const auto* node = tree.Find(key)) {
    tree.SetText(key, text);
    return node;
  }
  const auto* node = tree.Add(parent.Key(), platform::TreeRelation::Child,
                              {.key = key, .text = text, .image = suffix, .tag = suffix});
  // Only a new node gets the placeholder; one found above may already hold its real children.
  if (node && placeholder) gsAddPlaceholderNode(tree, node, "");
  return node;
}
// The base of an item node's key: the parent key when it names a board, else the item board's
// key part alone.
std::string ItemKeyBase(const std::string& parentKey, const qsb::CircuitBoard* board) {
  // It is enough that the parent names some board, not necessarily the item's own. Without a board
  // the base becomes "CB||", which keeps the field order intact.
  if (platform::ContainsNoCase(parentKey, "CB|")) return parentKey;
  return gfBuildCBKey(board ? board->Key() : std::string());
}
// Adds an item node under the parent key's node, or as a root when there is none.
const platform::TreeNode* AddItemNode(platform::TreeView& tree, const std::string& parentKey,
                                      platform::TreeNodeFields format) {
  // A parent key that is not in the tree leads to a root instead of a failed add, so lists can
  // show items without their board node.
  const bool underParent = !parentKey.empty() && tree.Exists(parentKey);
  return tree.Add(underParent ? parentKey : std::string(), platform::TreeRelation::Child, std::move(format));
}
}  // namespace

bool gfNodeExists(const platform::TreeView& tree, const std::string& key) { return tree.Exists(key); }

void gsRemovePlaceholderNode(platform::TreeView& tree, const platform::TreeNode* node) {
  // Placeholders are known by the "None" that gsAddPlaceholderNode and gfAddNoneNode put after the
  // parent's key. A null node is passed over, so a caller may hand over a first child that does
  // not exist.
  if (node && platform::ContainsNoCase(node->Key(), "none")) tree.Remove(node->Key());
}

void gsRemoveChildNodes(platform::TreeView& tree, const platform::TreeNode& node) {
  tree.RemoveChildren(node.Key());
}

void gsSetNodeImage(platform::TreeView& tree, const platform::TreeNode& node, const std::string& image) {
  // Without an image list there are no picture names to check against, so the node is left alone.
  if (!tree.HasImageList()) return;
  // An empty or unknown name falls back to "StandardImage", so the tree is not asked for a picture
  // missing from its list.
  tree.SetImage(node.Key(), !image.empty() && tree.HasImageKey(image) ? image : "StandardImage");
}

std::string gfGetNodeLabel(const std::string& text) {
  // The first colon ends the label: "Alternates: 12" gives "Alternates". A text without a colon
  // comes back untrimmed.
  const size_t colon = text.find(':');
  return colon == std::string::npos ? text : TrimmedNodeLabel(text.substr(0, colon));
}

void gsSetNodeCount(platform::TreeView& tree, const platform::TreeNode& node, int32_t count) {
  // The old count is cut off before the new one is added, so repeated calls do not pile up:
  // "Alternates: 12" with 7 becomes "Alternates: 7". A label must not hold a colon of its own, or
  // the part after it is lost.
  tree.SetText(node.Key(), gfGetNodeLabel(node.Text()) + ": " + platform::FormatInt(count));
}

// The texts start with a blank so that they can be appended to a caption directly.
// gfGetProbedFilterFromText reads them back, so both directions stay in step when a text is
// changed here.
std::string gfGetProbedFilterSuffix(int32_t filter) {
  switch (filter) {
    case 1: return " (Probed Nets)";
    case 2: return " (Un-Probed Nets)";
    case 3: return " (Probed Pins)";
    case 4: return " (Un-Probed Pins)";
    default: return {};
  }
}

int32_t gfGetProbedFilterFromText(const std::string& text) {
  for (int32_t filter = 1; filter <= 4; ++filter) {
    const std::string suffix = gfGetProbedFilterSuffix(filter);
    // The leading blank is dropped, so the mark is also found at the start of a text. The opening
    // bracket stays in the search and keeps "(Probed Nets)" from matching inside "(Un-Probed
    // Nets)".
    if (platform::ContainsNoCase(text, suffix.substr(1))) return filter;
  }
  return 0;
}

const platform::TreeNode* gfAddNoneNode(platform::TreeView& tree, const platform::TreeNode& parent) {
  // The key is the one gsAddPlaceholderNode uses, so the two cannot stand under one parent
  // together: a placeholder has to be removed before this node is added.
  return tree.Add(parent.Key(), platform::TreeRelation::Child,
                  {.key = parent.Key() + "None", .text = "None"});
}

const platform::TreeNode* gfAddNetNode(platform::TreeView& tree, qsb::Net& net, const std::string& parentKey,
                                       int32_t color, bool& added, bool withCaption) {
  // Cleared first, so that it is true only when this call made the node.
  added = false;
  const qsb::CircuitBoard* board = net.CircuitBoard();
  std::string base = ItemKeyBase(parentKey, board);
  const std::string boardPart = gfBuildCBKey(board ? board->Key() : std::string());
  // A parent may name another board than the net's. Net 12 of board B1 under "CB|B2|" gets
  // "CB|B2|CB|B1|NT|12|", and gfGetCBFromNode, which reads the last board field, then finds B1.
  // Under "CB|B1|" nothing is added.
  if (!platform::ContainsNoCase(base, boardPart)) base += boardPart;
  const std::string key = gfBuildNetKey(base, net.ID());
  // Later tests override earlier ones: no-connect replaces the plain net picture, and any scan
  // coverage replaces both. The " (NC)" or " (True NC)" text stays in the caption even then.
  std::string image = "NT|";
  std::string text = net.Name(0);
  if (net.NoConnect()) {
    text += net.Class() == qsb::qviGCNetClass::qvNCInternalNoConnect ? " (True NC)" : " (NC)";
    image = "NC|";
  }
  if (net.Coverage() != qsb::qviCoverage::qvCNone) image = "SCNK|";
  if (withCaption) text += ", " + gfGetCircuitBoardCaption(board, false);
  // Added first, found only when the key is taken (the add refuses it and changes nothing): a
  // long list's new nodes are looked up once. A new node gets its look with it.
  if (const platform::TreeNode* node =
          AddItemNode(tree, parentKey, {.key = key, .text = text, .image = image, .tag = "NT|", .color = color})) {
    gsAddPlaceholderNode(tree, node, "");
    added = true;
    return node;
  }
  const platform::TreeNode* node = tree.Find(key);
  if (!node) return nullptr;
  // On a node found again the Tag, colour and picture are renewed but the caption stays, unlike a
  // part node's; a caller that needs a new caption must set it.
  tree.SetTag(key, "NT|");
  tree.SetColor(key, color);
  tree.SetImage(key, std::move(image));
  return node;
}

const platform::TreeNode* gfAddPartNode(platform::TreeView& tree, qsb::Part& part,
                                        const std::string& parentKey, int32_t color, bool withCaption) {
  const qsb::CircuitBoard* board = part.CircuitBoard();
  // A part that is not visible carries the "(Non-Pop)" mark. The mark is set before the board
  // caption is added, so it stays next to the name.
  std::string text = gfSetNonPopMark(part.Visible(), part.Name());
  if (withCaption) text += ", " + gfGetCircuitBoardCaption(board, false);
  // The part's ID stands in the key, not its name, and gfGetPartFromNode reads it back first.
  // Unlike for a net, a parent that names any board is used as it is, without the part's own board
  // added.
  const std::string key = gfBuildPartKey(ItemKeyBase(parentKey, board), platform::FormatInt(part.ID()));
  // Added first, found only when the key is taken, as a net node.
  if (const auto* node = AddItemNode(
          tree, parentKey, {.key = key, .text = text, .image = part.PartType(), .tag = "PART|", .color = color})) {
    gsAddPlaceholderNode(tree, node, "");
    return node;
  }
  const auto* node = tree.Find(key);
  if (!node) return nullptr;
  // The caption is renewed because the visibility mark or the name may have changed since the node
  // was made. Tag, picture and children are left alone.
  tree.SetColor(key, color);
  tree.SetText(key, std::move(text));
  return node;
}

const platform::TreeNode* gfAddPadNode(int32_t side, int32_t padIndex, const std::string& text,
                                       platform::TreeView& tree, const std::string& parentKey, bool noPlaceholder,
                                       bool* added) {
  // The flag is optional; it is cleared at once so that a found node and a failed add both report
  // false.
  if (added) *added = false;
  // Side 1 is the top; every other value is treated as the bottom.
  const std::string prefix = side == 1 ? "TPAD|" : "BPAD|";
  std::string base = parentKey;
  // The bar is added only when missing: side 1 and pad 5 under "CB|B1|" give "CB|B1|TPAD|5|". An
  // empty parent key gives "|TPAD|5|".
  if (base.empty() || base.back() != '|') base += '|';
  const std::string key = base + prefix + platform::FormatInt(padIndex) + "|";
  const platform::TreeNode* node = tree.Find(key);
  if (!node) {
    node = AddItemNode(tree, parentKey, {.key = key, .text = text});
    if (!node) return nullptr;
    if (!noPlaceholder) gsAddPlaceholderNode(tree, node, "");
    if (added) *added = true;
  }
  // Both paths pass here, so a node found again gets its Tag and picture renewed, while its text
  // stays as it was.
  tree.SetTag(key, prefix);
  tree.SetImage(key, prefix);
  return node;
}

std::shared_ptr<qsb::Part> gfGetPartFromNode(const qsb::Parts& parts, const platform::TreeNode& node) {
  try {
    // Searched from the last field, so in a key with several parts the innermost one counts.
    const std::string field = gfGetKeyPart("PART|", node.Key(), false);
    int32_t id = 0;
    // A field that is no number is looked up as ID 0 first; when no part has that ID, the field's
    // text is tried below.
    if (!platform::TryParseInt32(field, id)) id = 0;
    if (auto part = parts.LookUpID(id)) return part;
    if (!field.empty()) return parts.LookUp(field);
  } catch (...) {
  }
  return nullptr;
}

namespace {
// The "!"-separated fields of a wire entry.
std::vector<std::string> WireEntryFields(const std::string& entry) {
  // An entry without "!" gives one field holding the whole text, so callers must test the count
  // before they read a later field.
  std::vector<std::string> fields;
  size_t at = 0;
  for (size_t mark; (mark = entry.find('!', at)) != std::string::npos; at = mark + 1)
    fields.push_back(entry.substr(at, mark - at));
  fields.push_back(entry.substr(at));
  return fields;
}
// The value after the key's last field "CB"; "" when it has none.
std::string LastBoardFieldOfKey(const std::string& key) {
  // The walk goes on to the end and each later board field replaces the earlier value, so
  // "CB|B2|CB|B1|NT|12|" gives "B1". The field name is compared in exact case.
  std::string value;
  size_t at = 0;
  while (at < key.size()) {
    const size_t bar = key.find('|', at);
    if (bar == std::string::npos) break;
    if (key.compare(at, bar - at, "CB") == 0) {
      const size_t next = key.find('|', bar + 1);
      // A board key counts only when a bar closes it; for "CB|B1" the result stays empty.
      if (next == std::string::npos) break;
      value = key.substr(bar + 1, next - bar - 1);
    }
    at = bar + 1;
  }
  return value;
}
}  // namespace

std::shared_ptr<qsb::CircuitBoard> gfGetCBFromNode(const qsb::CircuitBoards& boards, const platform::TreeNode* node) {
  if (!node) return nullptr;
  try {
    const std::string key = LastBoardFieldOfKey(node->Key());
    // A key that names no board falls back to the first one, as positions count from 1; with no
    // boards at all the result is null. A named board that cannot be found does not fall back this
    // way.
    if (key.empty()) return boards.Count() > 0 ? boards.Item(1) : nullptr;
    return boards.Item(std::string_view(key));
  } catch (...) {
    return nullptr;
  }
}

std::shared_ptr<qsb::CircuitBoard> gfGetCBFromWireEntry(const qsb::CircuitBoards& boards, const std::string& entry) {
  const auto fields = WireEntryFields(entry);
  // The board key is the entry's third field; the count is tested before it is read.
  if (fields.size() < 3 || fields[2].empty()) return nullptr;
  try {
    return boards.Item(std::string_view(fields[2]));
  } catch (...) {
    return nullptr;
  }
}

std::shared_ptr<qsb::Fixture> gfGetFixtureFromWireEntry(qsb::CircuitBoard* board, const std::string& entry) {
  const auto fields = WireEntryFields(entry);
  if (!board || fields.size() < 4 || fields[3].empty()) return nullptr;
  try {
    auto sets = board->Fixtures();
    if (!sets) return nullptr;
    if (auto set = sets->Item(std::string_view(fields[3]))) return set;
    // An entry may carry the set's key without its closing bar. For "MFK" the first lookup tries
    // "MFK" and, when that gives null, this one tries "MFK|".
    return sets->Item(std::string_view(fields[3] + "|"));
  } catch (...) {
    return nullptr;
  }
}

std::shared_ptr<qsb::Net> gfGetNetFromNode(qsb::Nets& nets, const platform::TreeNode& node) {
  try {
    int32_t id = 0;
    // The last net field is used. A missing or non-numeric ID ends here, so no lookup is made with
    // a made-up ID.
    if (!platform::TryParseInt32(gfGetKeyPart("NT|", node.Key(), false), id)) return nullptr;
    return nets.LookUpID(id);
  } catch (...) {
    return nullptr;
  }
}

void gsAddBScanNetNodes(platform::TreeView& tree, const platform::TreeNode& parent) {
  const auto* scan = tree.Add(parent.Key(), platform::TreeRelation::Child,
                              {.key = parent.Key() + "SCNK|", .text = "BScan Nets", .image = "SCNK|", .tag = "SCNK|"});
  // The add gives nothing when the group is already there, so a repeated call leaves the group and
  // its three children as they are.
  if (!scan) return;
  Child(tree, *scan, "FSNK|", "Complete Scan (In + Out)", true);
  Child(tree, *scan, "PSNK|", "Partial Scan (Out Only)", true);
  Child(tree, *scan, "NCBSTP|", "TAP Ports", true);
}

void gsAddNoConnectNodes(platform::TreeView& tree, const platform::TreeNode& parent, qsb::CircuitBoard& board) {
  int32_t all = 0, internal = 0;
  // Both counts come from one walk, and the internal nets are part of the total: five no-connect
  // nets with two internal ones show 5 and 2. A board without nets still gets its nodes, with
  // counts of 0.
  if (auto nets = board.Nets())
    for (const auto& net : *nets) {
      if (!net || !net->NoConnect()) continue;
      ++all;
      if (net->Class() == qsb::qviGCNetClass::qvNCInternalNoConnect) ++internal;
    }
  const std::string parentKey = parent.Key();
  const auto* group = tree.Add(parentKey, platform::TreeRelation::Child,
                               {.key = parentKey + "NC|", .text = "No Connect Nets: " + platform::FormatInt(all), .image = "NC|"});
  // When the group is already in the tree its counts are not renewed; it has to be removed first
  // to show new ones.
  if (!group) return;
  // The children sit under the group but take their keys from the group's parent.
  struct NoConnectChild {
    const char* kind;
    std::string text;
    const char* image;
  };
  // With the parent "CB|B1|" the first child's key is "CB|B1|NCA|", not "CB|B1|NC|NCA|", although
  // it hangs under the group. Code that seeks these nodes must build the key the same way.
  const NoConnectChild children[] = {{"NCA|", "All No Connect Nets: " + platform::FormatInt(all), "NC|"},
                                     {"NCIN|", "True No Connect Nets: " + platform::FormatInt(internal), "NCIN|"},
                                     {"NCMP|", "Multiple Pads", "NC|"},
                                     {"NCSM|", "SM Pads", "NC|"},
                                     {"NCTH|", "TH Pads", "NC|"}};
  for (const auto& c : children) {
    const auto* node = tree.Add(group->Key(), platform::TreeRelation::Child,
                                {.key = parentKey + c.kind, .text = c.text, .image = c.image, .tag = c.kind});
    gsAddPlaceholderNode(tree, node, "");
  }
}

const platform::TreeNode* gfAddLowImpNetPairsNode(platform::TreeView& tree,
                                                  const platform::TreeNode& parent) {
  // Found again, only its text renewed: the threshold may have changed since.
  const auto* node = Child(tree, parent, "LINPS|",
                           "Low Impedance Net Pairs, Threshold: " + platform::FormatSingle(Program().flags.gMaxShortRes),
                           true);
  // Also puts the picture back on a node found again, which Child leaves untouched.
  if (node) tree.SetImage(node->Key(), "LINPS|");
  return node;
}

void gsAddNonPopNetsNode(platform::TreeView& tree, const platform::TreeNode& parent) {
  const auto* node = tree.Add(parent.Key(), platform::TreeRelation::Child,
                              {.key = parent.Key() + "NCHPK|",
                               .text = "Nets Connecting To Non-Populated Parts Only",
                               .image = "NCHPK|",
                               .tag = "NCHPK|"});
  // The node is null when the key was taken, and gsAddPlaceholderNode then does nothing, so
  // existing children are kept.
  gsAddPlaceholderNode(tree, node, "");
}

namespace {
// A group found by its key, else added with its Tag, picture and, when asked, a placeholder.
const platform::TreeNode* GetOrAddGroupNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                            const char* kind, const std::string& text, bool placeholder) {
  const std::string key = parent.Key() + kind;
  // Unlike Child, this leaves the caption of a node found again as it is, so a count added by
  // gsSetNodeCount survives.
  if (const auto* node = tree.Find(key)) return node;
  const auto* node =
      tree.Add(parent.Key(), platform::TreeRelation::Child, {.key = key, .text = text, .image = kind, .tag = kind});
  if (node && placeholder) gsAddPlaceholderNode(tree, node, "");
  // Looked up again after the placeholder was added; null when the add failed.
  return tree.Find(key);
}
}  // namespace

const platform::TreeNode* gfAddMinProbeCountNode(platform::TreeView& tree, const platform::TreeNode& parent) {
  return GetOrAddGroupNode(tree, parent, "NMPC|", "Nets Requiring Multiple Probes", true);
}

const platform::TreeNode* gfAddParallelPartsNode(platform::TreeView& tree, const platform::TreeNode& parent) {
  return GetOrAddGroupNode(tree, parent, "PPRS|", "Parallel Parts", true);
}

const platform::TreeNode* gfAddSeriesPartsNode(platform::TreeView& tree, const platform::TreeNode& parent) {
  return GetOrAddGroupNode(tree, parent, "SPRS|", "Series Parts", true);
}

const platform::TreeNode* gfAddOnePinPartsNode(platform::TreeView& tree, const platform::TreeNode& parent) {
  const std::string key = parent.Key() + "1PP|";
  const platform::TreeNode* node = tree.Find(key);
  // The group gets no placeholder because its three children are made right here. They carry
  // placeholders of their own, to be filled when one is expanded.
  if (!node) node = tree.Add(parent.Key(), platform::TreeRelation::Child, {.key = key, .text = "1 Pin Parts", .image = "1PP|"});
  if (!node) return nullptr;
  // The children hang on the group's key, as in "CB|B1|1PP|1PPA|". This also runs for a group
  // found again, so a missing child is made good and the captions are renewed.
  Child(tree, *node, "1PPA|", "All", true);
  Child(tree, *node, "1PPP|", "Probed", true);
  Child(tree, *node, "1PPNP|", "Un-Probed", true);
  return tree.Find(key);
}

void gsAddWiringNodes(platform::TreeView& tree, const platform::TreeNode& parent) {
  // The group has no placeholder since its two fixed children follow at once. Both levels go
  // through Child, so calling this again makes no second set.
  const auto* wiring = Child(tree, parent, "PWSK|", "Wiring");
  if (!wiring) return;
  Child(tree, *wiring, "P2WK|", "2 Wire", true);
  Child(tree, *wiring, "P3WK|", "3 Wire", true);
}

const platform::TreeNode* gfAddAlternatesNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                              qsb::CircuitBoard& board) {
  const auto set = gfGetFixture(&board, "ALTF|");
  const auto* node = tree.Add(parent.Key(), platform::TreeRelation::Child,
                              {.key = parent.Key() + "ALTF|",
                               .text = "Alternates: " + platform::FormatInt(set ? set->TPCount() : 0),
                               .image = "ALTF|",
                               .tag = "ALTF|"});
  gsAddPlaceholderNode(tree, node, "");
  return node;
}

const platform::TreeNode* gfAddCBOutlineNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                             const std::string& outlineText) {
  const auto* node = tree.Add(parent.Key(), platform::TreeRelation::Child,
                              {.key = parent.Key() + "BO|", .text = outlineText, .image = "BO|",
                               .tag = "BO|"});
  gsAddPlaceholderNode(tree, node, "");
  return node;
}

void gsAddCBDefinitionNodes(platform::TreeView& tree, const platform::TreeNode& parent, qsb::CircuitBoard& board,
                            const std::string& outlineText) {
  const std::string key = parent.Key();
  // The calls below fix the order of the nodes on screen. The result may be null for a taken key,
  // and gsAddPlaceholderNode accepts that, so the calls can be nested.
  const auto add = [&](const std::string& suffix, const std::string& text, const std::string& image,
                       const std::string& tag) {
    return tree.Add(key, platform::TreeRelation::Child, {.key = key + suffix, .text = text, .image = image, .tag = tag});
  };
  const std::string author = board.CADSource(qsb::qviCADSourceProperty::qvCSPAuthor);
  // Author and type are shown only when the board has them, so no caption stands without a value.
  if (!author.empty()) add("CADAuthor", "CAD Author: " + author, "StandardImage", "CADAuthor");
  const std::string type = board.CADSource(qsb::qviCADSourceProperty::qvCSPType);
  if (!type.empty()) add("CADType", "CAD Type: " + type, "StandardImage", "CADType");
  add("CBD|", "Datum " + gfFormatXY(board.XDatum(), board.YDatum()), "CBD|", "CBD|");
  gsAddPlaceholderNode(tree, add("TLHS|", "Tooling", "TLHS|", "TLHS|"), "");
  gfAddCBOutlineNode(tree, parent, outlineText);
  // The picture's name "KOS|" differs from the key and Tag "KOSC|" here, unlike for the nodes
  // above that use one text for all three.
  gsAddPlaceholderNode(tree, add("KOSC|", "Keep Outs", "KOS|", "KOSC|"), "");
}

const platform::TreeNode* gfAddSchematicNode(platform::TreeView& tree, const platform::TreeNode& parent) {
  const std::string key = parent.Key() + "SKM|";
  // Null tells the caller that nothing was added, also when the node is already there; use the key
  // to reach an existing one.
  if (tree.Exists(key)) return nullptr;
  const auto* node =
      tree.Add(parent.Key(), platform::TreeRelation::Child, {.key = key, .text = "Schematic", .image = "SKM|", .tag = "SKM|"});
  gsAddPlaceholderNode(tree, node, "");
  return node;
}

void gsAddCBLayerNodes(platform::TreeView& tree, const platform::TreeNode& parent, qsb::CircuitBoard& board) {
  // The parent may be the "Layers" section itself or a node that is to hold it. A key with
  // "CBLSK|" in it is taken as the section, so no second one is put inside.
  const platform::TreeNode* section =
      platform::ContainsNoCase(parent.Key(), "CBLSK|") ? &parent : Child(tree, parent, "CBLSK|", "Layers");
  if (!section) return;
  const std::string key = section->Key();
  auto layers = board.Layers();
  // Layers count from 1, and the test of the list comes first, so a board without layers adds
  // none.
  for (int32_t i = 1; layers && i <= layers->Count(); ++i) {
    auto layer = layers->Item(i);
    // Layers already shown are skipped, so a second call adds only new ones and leaves expanded
    // ones alone.
    if (!layer || tree.Exists(key + "CBLK|" + layer->Key())) continue;
    const auto* node = tree.Add(key, platform::TreeRelation::Child,
                                {.key = key + "CBLK|" + layer->Key(), .text = layer->Name(), .image = "CBLK|", .tag = "CBLK|"});
    gsAddPlaceholderNode(tree, node, "");
  }
}

bool gfCBHasSchematic(qsb::CircuitBoard& board) {
  // Asked first, so that the drawings are fetched only for a board that has some; the walk then
  // stops at the first schematic.
  if (!board.pfHasDrawings()) return false;
  auto drawings = board.Drawings();
  for (int32_t i = 1; drawings && i <= drawings->Count(); ++i)
    if (auto d = drawings->Item(i); d && d->DrawingType() == qsb::qviDrawingType::qvDTSchematic) return true;
  return false;
}

const platform::TreeNode* gfAddCompareItemNode(int32_t index, platform::TreeView& tree,
                                               const platform::TreeNode& parent, const std::string& text) {
  // The key ends in the index without a bar, so index 3 gives "PRCK|3" after the parent's key, the
  // same form gfGetNodeKeyTail returns for it.
  const std::string key = parent.Key() + "PRCK|" + std::to_string(index);
  // An item found again keeps its old text. A list whose items changed must be emptied before it
  // is filled again.
  if (const platform::TreeNode* found = tree.Find(key)) return found;
  platform::TreeNodeFields format;
  format.key = key;
  format.text = text;
  format.tag = "PRCK|";
  return tree.Add(parent.Key(), platform::TreeRelation::Child, format);
}

}  // namespace qx
