/*
 * Lists fixture pins as tree nodes and expands them into wiring and nets, and does the same for
 * the tip, spring and wiring of a test point. Pin data is read from the element tags of the
 * product's drawing objects, which are split at ":" into fields and at "!" into parts. Group nodes
 * create pin nodes through gfAddProductPinNode, whose keys carry the element index; expanding a
 * pin reads that index back to reach the tag. Wire ends go through the same function, by label
 * instead of index. Nodes are found again by key after tree changes, so a node that has gone is
 * skipped.
 */
#include "app/tree/fixture_pin_nodes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/base/main_window_services.h"
#include "app/base/probe_types.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_arrows.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// Empty fields are kept, so positions stay fixed: "a::b" gives "a", "" and "b". The result has at
// least one field, even for an empty text.
std::vector<std::string> SplitPinText(const std::string& text, char mark) {
  std::vector<std::string> fields;
  size_t at = 0;
  for (size_t found; (found = text.find(mark, at)) != std::string::npos; at = found + 1)
    fields.push_back(text.substr(at, found - at));
  fields.push_back(text.substr(at));
  return fields;
}

// A tag without ":" is all label, because substr then runs to the end: "12:NT!A!7" and "12" both
// give "12".
std::string PinLabelOf(const std::string& tag) { return tag.substr(0, tag.find(':')); }

bool StartsNoCase(const std::string& text, const char* start) {
  const std::string_view s(start);
  return text.size() >= s.size() && platform::EqualsNoCase(std::string_view(text).substr(0, s.size()), s);
}

// Any failure of the look-up becomes null, so callers treat a list the product lacks as an
// ordinary case.
std::shared_ptr<qsb::DrawingObject> PinListOf(qsb::Product& product, const char* key) {
  try {
    return product.DrawingObjects().Item(std::string_view(key));
  } catch (...) {
    return nullptr;
  }
}

// The list a group or pin node stands for, by the kinds its key holds.
const char* PinListKeyOfNode(const std::string& key) {
  // The marker may stand anywhere in the key, in any case; the first one in this order wins.
  for (const char* list : {"PPNS|", "TPS|", "BPS|", "DNS|"})
    if (platform::ContainsNoCase(key, list)) return list;
  return nullptr;
}

// Gives the marker used for a single pin's key, tag and image. Test point lists use "TI|", and a
// list key that matches none of the tests counts as a personality list.
std::string PinKindOfList(const std::string& listKey) {
  if (platform::ContainsNoCase(listKey, "BRCS|")) return "BRC|";
  if (listKey == "DNS|") return "DN|";
  if (listKey == "BPS|") return "BP|";
  if (listKey == "TPS|") return "TI|";
  return "PPN|";
}

// Shows the wait pointer for the scope, the default again on every way out.
class PinWaitPointer {
 public:
  PinWaitPointer() { MainWindow().SetWaitCursor(true); }
  ~PinWaitPointer() { MainWindow().SetWaitCursor(false); }
  PinWaitPointer(const PinWaitPointer&) = delete;
  PinWaitPointer& operator=(const PinWaitPointer&) = delete;
};

// Keeps a node expandable when nothing could be listed under it; a node that already has children
// is left alone.
void AddPinPlaceholderIfEmpty(platform::TreeView& tree, const std::string& key) {
  if (const auto* n = tree.Find(key); n && n->Children().empty()) gsAddPlaceholderNode(tree, n, "");
}

// Rounds to three decimals in double before going back to float: 1.23456 becomes 1234.56, then
// 1235, then 1.235.
std::string Rounded3(float value) {
  return platform::FormatSingle(
      static_cast<float>(std::nearbyint(static_cast<double>(value) * 1000.0) / 1000.0));
}

// Tells the two sorts of wire end apart: a whole number is a fixture pin's label, other text a
// test point's name.
bool IsWholeNumberText(const std::string& text) {
  int32_t value = 0;
  return !text.empty() && platform::TryParseInt32(text, value);
}

}  // namespace

// ---- Fixture pins ----

std::vector<int32_t> gfGetPinSortOrder(const qsb::DrawingObject& list) {
  std::vector<int32_t> order;
  // The extra first entry lets the vector be indexed by the list's element numbers, which start at
  // 1.
  std::vector<double> numbers(1, 0.0);
  for (int32_t i = 1; i <= list.ElementCount(); ++i) {
    order.push_back(i);
    // strtod reads the leading number only, so "12A" sorts as 12 and a label without a number as
    // 0. Labels "20", "3" and "X" give the order 3, 2, 1.
    numbers.push_back(std::strtod(PinLabelOf(list.ElementTag(i)).c_str(), nullptr));
  }
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return numbers[static_cast<size_t>(a)] < numbers[static_cast<size_t>(b)];
  });
  return order;
}

void gsAddProductPinNodes(platform::TreeView& tree, const platform::TreeNode& parent, qsb::Product& product) {
  auto personality = PinListOf(product, "PPNS|");
  // The personality list alone decides whether the groups appear. Once it exists, a missing
  // drilled or blocked list still gets its group, with a count of 0.
  if (!personality) return;
  const std::string key = parent.Key();
  struct Group {
    const char* list;
    const char* label;
  };
  std::string last;
  for (const Group& g : {Group{"PPNS|", "Personality Pins ("}, Group{"DNS|", "Drilled Pins ("},
                         Group{"BPS|", "Blocked Pins ("}}) {
    auto list = PinListOf(product, g.list);
    const auto* node = tree.Add(key, platform::TreeRelation::Child,
                                {.key = key + g.list,
                                 .text = g.label + platform::FormatInt(list ? list->ElementCount() : 0) + ")",
                                 .image = g.list,
                                 .tag = g.list});
    gsAddPlaceholderNode(tree, node, "");
    if (node) last = node->Key();
  }
  tree.EnsureVisible(last);
}

void gsExpandProductPinsNode(platform::TreeView& tree, const platform::TreeNode& node,
                             qsb::Product& product) {
  PinWaitPointer wait;
  const std::string key = node.Key();
  // A key that names both a board and one of its nets means the group hangs under a net node. The
  // work then passes to the net version, which filters the pins.
  if (auto board = gfGetCBFromNode(product.CircuitBoards(), &node); board && board->Nets()) {
    if (auto net = gfGetNetFromNode(*board->Nets(), node)) {
      gsExpandNetProductPinsNode(tree, node, product, *net);
      return;
    }
  }
  // Only a single child can be the placeholder here; a longer list of children is left for the
  // comparison below.
  if (node.Children().size() == 1) gsRemovePlaceholderNode(tree, node.Children().front());
  const char* listKey = PinListKeyOfNode(key);
  auto list = listKey ? PinListOf(product, listKey) : nullptr;
  if (list) {
    const std::vector<int32_t> order = gfGetPinSortOrder(*list);
    const platform::TreeNode* group = tree.Find(key);
    // A filled group in the list's present order stays; any other content is listed afresh.
    bool current = group && group->Children().size() == order.size();
    for (size_t i = 0; current && i < order.size(); ++i)
      current = group->Children()[i]->Text() == "BRC: " + PinLabelOf(list->ElementTag(order[i]));
    if (!current) {
      // The old children must go first. A pin's key holds its element index, and
      // gfAddProductPinNode keeps the text of a node it finds under that key, so a changed list
      // would otherwise show old labels.
      if (group) gsRemoveChildNodes(tree, *group);
      for (int32_t index : order)
        if (const auto* parent = tree.Find(key))
          gfAddProductPinNode(tree, parent, list, index, list->ElementTag(index), product);
    }
  }
  AddPinPlaceholderIfEmpty(tree, key);
}

void gsExpandNetProductPinsNode(platform::TreeView& tree, const platform::TreeNode& node,
                                qsb::Product& product, qsb::Net& net) {
  PinWaitPointer wait;
  const std::string key = node.Key();
  // Unlike the full list, this one is not compared with what is shown: it is cleared and filled
  // again on every call, in list order and not by label number.
  gsRemoveChildNodes(tree, node);
  const char* listKey = PinListKeyOfNode(key);
  if (auto list = listKey ? PinListOf(product, listKey) : nullptr) {
    for (int32_t i = 1; i <= list->ElementCount(); ++i) {
      const std::string tag = list->ElementTag(i);
      if (!gfIsPinOnNet(tag, net)) continue;
      if (const auto* parent = tree.Find(key)) gfAddProductPinNode(tree, parent, list, i, tag, product);
    }
  }
  AddPinPlaceholderIfEmpty(tree, key);
}

// For net 7 on board "A" the field "NT!A!7" matches: it splits into "NT", "A" and "7". The prefix
// is compared in any case, the board key exactly, and the ID as a number. A tag with a label only,
// or a net without a board, gives false.
bool gfIsPinOnNet(const std::string& tag, const qsb::Net& net) {
  const auto fields = SplitPinText(tag, ':');
  if (fields.size() < 2 || !net.CircuitBoard()) return false;
  for (const auto& field : fields) {
    if (!StartsNoCase(field, "NT!")) continue;
    const auto parts = SplitPinText(field, '!');
    int32_t id = 0;
    if (parts.size() >= 3 && parts[1] == net.CircuitBoard()->Key() && platform::TryParseInt32(parts[2], id) &&
        id == net.ID())
      return true;
  }
  return false;
}

const platform::TreeNode* gfAddProductPinNode(platform::TreeView& tree, const platform::TreeNode* parent,
                                              std::shared_ptr<qsb::DrawingObject>& list, int32_t index,
                                              const std::string& tag, qsb::Product& product) {
  if (tag.empty()) return nullptr;
  const std::string label = PinLabelOf(tag);
  // With index 0 and no list given, gfFindProductPin also sets the caller's list, which the kind
  // and the key below depend on. A label that is not found leaves the index at 0, and the tag test
  // further down is then skipped because elements start at 1.
  if (index == 0) index = list ? gfFindPinElement(list.get(), label) : gfFindProductPin(label, product, list);
  if (!list) return nullptr;
  const std::string kind = PinKindOfList(list->Key());
  // Element 12 of the personality list becomes "PPN|12|" after the parent's key, and
  // gsExpandProductPinNode later parses that number. "BRC|" nodes carry the label instead, as
  // gfShowBRCOnView reads the location from the key.
  const std::string part = kind + (kind == "BRC|" ? label : platform::FormatInt(index)) + "|";
  const std::string key = parent ? parent->Key() + part : part;
  const platform::TreeNode* node = tree.Find(key);
  const bool added = node == nullptr;
  if (!node) {
    std::string text = "BRC: " + label;
    if (!parent && kind == "DN|") text += " (Drilled)";
    if (!parent && kind == "BP|") text += " (Blocked)";
    node = tree.Add(parent ? parent->Key() : std::string(), platform::TreeRelation::Child,
                    {.key = key, .text = text});
    if (!node) return nullptr;
  }
  // Tag and image are set on a node that was already there too, while its text and children stay
  // as they were.
  tree.SetTag(key, kind);
  tree.SetImage(key, kind);
  // The element's own tag tells whether a new pin node has more to show.
  if (added && index > 0 && list->ElementTag(index).find(':') != std::string::npos)
    gsAddPlaceholderNode(tree, node, "");
  return tree.Find(key);
}

void gsExpandProductPinNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Product& product) {
  const std::string key = node.Key();
  // A pin shown as a wire's end is not opened further, since its own wires could lead back to
  // where the branch began.
  if (platform::ContainsNoCase(key, "WIR|")) return;
  if (!node.Children().empty()) gsRemovePlaceholderNode(tree, node.Children().front());
  struct Kind {
    const char* kind;
    const char* list;
  };
  const Kind* found = nullptr;
  static const Kind kKinds[] = {{"PPN|", "PPNS|"}, {"TI|", "TPS|"}, {"BP|", "BPS|"}, {"DN|", "DNS|"}};
  for (const Kind& k : kKinds)
    if (platform::ContainsNoCase(key, k.kind)) {
      found = &k;
      break;
    }
  if (!found) return;
  int32_t index = 0;
  // The key must hold an element number of 1 or more. When it does not, the placeholder removed
  // above is put back.
  if (!platform::TryParseInt32(gfGetKeyPart(found->kind, key, false), index) || index < 1) {
    AddPinPlaceholderIfEmpty(tree, key);
    return;
  }
  auto list = PinListOf(product, found->list);
  if (!list || index > list->ElementCount()) return;
  // The node is fetched by key before each of the two additions, because removing or adding
  // children comes in between.
  if (const auto* n = tree.Find(key)) gsAddWiringNode(tree, *n, list->ElementTag(index));
  // Under a net node the pin's net is already shown above it; adding it again would let net and
  // pin nest without end.
  if (!platform::ContainsNoCase(key, "|NT|"))
    if (const auto* n = tree.Find(key)) gfAddPinNetNode(tree, *n, *list, index, product);
}

const platform::TreeNode* gfAddPinNetNode(platform::TreeView& tree, const platform::TreeNode& pinNode,
                                          qsb::DrawingObject& list, int32_t index, qsb::Product& product) {
  const auto fields = SplitPinText(list.ElementTag(index), ':');
  if (fields.size() < 2) return nullptr;
  for (const auto& field : fields) {
    if (!StartsNoCase(field, "NT!")) continue;
    const auto parts = SplitPinText(field, '!');
    if (parts.size() < 3) continue;
    auto board = product.CircuitBoards().Item(std::string_view(parts[1]));
    int32_t id = 0;
    // A field whose board, net list or ID cannot be resolved is passed over and the next "NT!"
    // field is tried. The first one that leads to a net decides the result.
    if (!board || !board->Nets() || !platform::TryParseInt32(parts[2], id)) continue;
    auto net = board->Nets()->LookUpID(id);
    if (!net) continue;
    bool added = false;
    return gfAddNetNode(tree, *net, pinNode.Key(), 0, added, true);
  }
  return nullptr;
}

int32_t gfGetProductPinFromNode(const platform::TreeNode& node, qsb::Product& product,
                                std::shared_ptr<qsb::DrawingObject>& list) {
  static const std::pair<const char*, const char*> kKinds[] = {
      {"PPN|", "PPNS|"}, {"TI|", "TPS|"}, {"BP|", "BPS|"}, {"DN|", "DNS|"}};
  for (const auto& [kind, listKey] : kKinds) {
    // The node's Tag picks the list and must match exactly; the key then supplies the element
    // number. The list is set even if the number does not parse, so callers should go by the
    // returned index.
    if (node.Tag() != kind) continue;
    list = PinListOf(product, listKey);
    int32_t index = 0;
    return platform::TryParseInt32(gfGetKeyPart(kind, node.Key(), false), index) ? index : 0;
  }
  return 0;
}

int32_t gfFindProductPin(const std::string& label, qsb::Product& product,
                         std::shared_ptr<qsb::DrawingObject>& list) {
  for (const char* key : {"PPNS|", "TPS|", "BPS|", "DNS|"}) {
    auto candidate = PinListOf(product, key);
    if (!candidate) continue;
    // The list is handed over before the search, so after a miss the caller holds the last list
    // that exists, together with index 0. The order of the keys decides which pin wins when a
    // label occurs in several lists.
    list = candidate;
    if (const int32_t index = gfFindPinElement(candidate.get(), label)) return index;
  }
  return 0;
}

int32_t gfFindPinElement(const qsb::DrawingObject* list, const std::string& label) {
  if (!list) return 0;
  // Whole labels are compared, so "1" does not find the pin "12".
  for (int32_t i = 1; i <= list->ElementCount(); ++i)
    if (platform::EqualsNoCase(PinLabelOf(list->ElementTag(i)), label)) return i;
  return 0;
}

bool gfShowBRCOnView(const platform::TreeNode& node, qsb::Quorvex& view) {
  int16_t bank = 0, row = 0, column = 0;
  const std::string field = gfGetKeyPart("BRC|", node.Key(), false);
  // A bank digit, two row digits and the column: four characters at least.
  if (field.size() < 4 || !gfParseBRC(field, bank, row, column)) return true;
  // The column has a part in both coordinates, and the row only in y.
  const float x = static_cast<float>(gfGetBRCX(bank, column));
  const float y = gfGetBRCY(bank, row, column);
  qsb::ArrowArguments arrow;
  arrow.X = x;
  arrow.Y = y;
  arrow.Side = view.Side();
  arrow.Color = 255;
  arrow.FromDirection = qsb::qviArrowDirection::qvFromLeft;
  arrow.ArrowType = qsb::qviArrowType::qvATPointerCrossTip;
  view.SetArrow(1, arrow, true);
  // The view's own side is passed back, so the view moves to the location without turning over.
  view.SetSide(view.Side(), x, y);
  return true;
}

// ---- Test point details and wiring ----

void gsExpandTPNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Fixture* set,
                    bool noTipAndSpring, bool wiring) {
  if (!set) return;
  const std::string key = node.Key();
  if (!node.Children().empty()) gsRemovePlaceholderNode(tree, node.Children().front());
  int32_t id = 0;
  // The key holds the test point's ID, while the calls on the set below take its index, so the ID
  // is translated on each expansion.
  if (!platform::TryParseInt32(gfGetKeyPart("PO|", key, false), id) || id <= 0) return;
  const int32_t index = set->TPIndex(platform::FormatInt(id), qsb::qviListTestPoints::qvLTPByID);
  if (index <= 0) return;
  // The tip node stands for both details: if it exists, the spring node is not added again either.
  if (!noTipAndSpring && !tree.Exists(key + "TIP")) {
    tree.Add(key, platform::TreeRelation::Child,
             {.key = key + "TIP", .text = "Tip: " + set->TPPartNumber(index), .image = "TIP", .tag = "Tip"});
    // The force of the probes within one square inch around it (radius 1/sqrt(pi) inch).
    const float area =
        set->SpringForceInArea(set->TPX(index), set->TPY(index), 0.5641896f, set->TPSide(index));
    tree.Add(key, platform::TreeRelation::Child,
             {.key = key + "SPR|",
              .text = "Spring: " + Rounded3(set->TPSpring(index)) + " Oz., " + Rounded3(area) + " Oz/Sq In.",
              .image = "SPR|",
              .tag = "SPR|"});
  }
  if (wiring)
    if (const auto* n = tree.Find(key)) gsAddWiringNode(tree, *n, set->TPWiring(index));
}

void gsAddWiringNode(platform::TreeView& tree, const platform::TreeNode& node, const std::string& text) {
  const std::string key = node.Key();
  // The placeholder goes before the nesting test, so a node inside a wiring branch loses it even
  // though no wiring is added there.
  if (!node.Children().empty()) gsRemovePlaceholderNode(tree, node.Children().front());
  if (platform::ContainsNoCase(key, "WIR|")) return;  // wiring is not nested
  const std::string wiringKey = key + "WIR|";
  if (tree.Exists(wiringKey)) return;
  bool wired = false;
  for (const auto& field : SplitPinText(text, ':')) wired |= platform::ContainsNoCase(field, "WR!");
  if (wired) {
    // The whole text travels in the Tag, which gives the later expansion its wire data without
    // going back to the pin or test point.
    const auto* n = tree.Add(key, platform::TreeRelation::Child,
                             {.key = wiringKey, .text = "Wiring", .image = "WIR|", .tag = text});
    gsAddPlaceholderNode(tree, n, "");
  } else {
    tree.Add(key, platform::TreeRelation::Child,
             {.key = wiringKey,
              .text = "Wiring: " + (text.empty() ? std::string("None") : text),
              .image = "WIR|",
              .tag = "WIR|"});
  }
}

void gsExpandWiringNode(platform::TreeView& tree, const platform::TreeNode& node, const std::string& text,
                        qsb::Product& product) {
  const std::string key = node.Key();
  const auto fields = SplitPinText(text, ':');
  gsRemoveChildNodes(tree, node);
  // Every wire field lists its far end, a text of one wire field too.
  for (const auto& field : fields) {
    const auto parts = SplitPinText(field, '!');
    // A field without "!" has one part and names no far end; the label at the start of a tag is
    // dropped this way.
    if (parts.size() < 2 || parts[1].empty()) continue;
    const platform::TreeNode* parent = tree.Find(key);
    if (!parent) return;
    const platform::TreeNode* end = nullptr;
    if (IsWholeNumberText(parts[1])) {
      std::shared_ptr<qsb::DrawingObject> list;
      // The null list and index 0 make gfAddProductPinNode search the product's pin lists for the
      // label in parts[1]. A field "WR!14" thus leads to the pin labelled 14.
      end = gfAddProductPinNode(tree, parent, list, 0, parts[1], product);
      if (end) tree.SetImage(end->Key(), "StandardImage");
      // A pin under a wiring node is not expanded (wiring is not nested): no expand button.
      if (end && !end->Children().empty()) gsRemovePlaceholderNode(tree, end->Children().front());
    } else {
      auto board = gfGetCBFromWireEntry(product.CircuitBoards(), field);
      auto set = gfGetFixtureFromWireEntry(board.get(), field);
      // Without a set, or with a name the set does not know, the index is 0 or less and this wire
      // gets no node.
      const int32_t index = set ? set->TPIndex(parts[1], qsb::qviListTestPoints::qvLTPByName) : 0;
      if (index > 0) {
        end = gfAddTPNode(tree, key, *set, index, 4, "");
        if (end && !end->Children().empty()) gsRemovePlaceholderNode(tree, end->Children().front());
      }
    }
    if (end) gsAddWireDetailNodes(tree, *end, parts);
  }
  if (const auto* n = tree.Find(key)) gsAddWireDetailNodes(tree, *n, fields);
}

void gsAddWireDetailNodes(platform::TreeView& tree, const platform::TreeNode& node,
                          const std::vector<std::string>& entries) {
  // The first four entries identify the wire; the details start at entries[4]. For
  // "WR!14!a!b!K!Red!28" the type is "K", the color "Red" and the gauge "28", and there is no
  // length node.
  if (entries.size() < 5) return;
  static const std::pair<const char*, const char*> kDetails[] = {
      {"W|", "Type: "}, {"C|", "Color: "}, {"G|", "Gauge: "}, {"L|", "Len: "}};
  const std::string key = node.Key();
  for (size_t i = 0; i < 4 && 4 + i < entries.size(); ++i) {
    const std::string& value = entries[4 + i];
    // An existing detail is kept, so when two wires end at the same node the values of the first
    // one stay.
    if (value.empty() || tree.Exists(key + kDetails[i].first)) continue;
    tree.Add(key, platform::TreeRelation::Child,
             {.key = key + kDetails[i].first, .text = kDetails[i].second + value, .image = "StandardImage"});
  }
}

}  // namespace qx
