/*
 * Paints the nodes of the project trees in colours that show how complete the nets, parts,
 * devices, supplies and other items behind them are. A walk visits each node before its children
 * and remembers the board of the last board node it met, so the nodes after it need not look up
 * their own. Each node's tag picks the painter. The net, tester and device painters return true
 * when the tag is of their kind, even if nothing could be painted, and that ends the search for
 * that node. The entry points at the end choose which trees are walked and whether only net and
 * tester nodes are repainted.
 */
#include "app/testers/tree_completion.h"

#include <memory>
#include <vector>

#include "app/base/main_window_values.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/fixture/plates.h"
#include "app/model/device_completion.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/tester_rules.h"
#include "app/model/tester_setup.h"
#include "app/probes/completion.h"
#include "app/testers/net_pair_nodes.h"
#include "app/testers/setup_completion.h"
#include "app/testers/tester_selection.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/power.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// A substring test that ignores case, so a tag with further text around the field still matches.
// Kinds compared with == need the exact tag instead.
bool TagHolds(const std::string& tag, std::string_view what) { return platform::ContainsNoCase(tag, what); }

// Clamps the status to the three colour slots: -1 uses slot 0 and 5 uses slot 2, so an odd status
// can't index outside 0 to 2.
int32_t StatusColor(int32_t status) {
  const auto& colors = Program().flags.completionColors;
  return colors[static_cast<size_t>(status < 0 ? 0 : status > 2 ? 2 : status)];
}

void PaintStatus(platform::TreeView& tree, const platform::TreeNode& node, int32_t status) {
  tree.SetColor(node.Key(), StatusColor(status));
}

// Unlike PaintStatus, lets the colour depend on whether the item is required as well as on its
// status.
void PaintRequired(platform::TreeView& tree, const platform::TreeNode& node, int32_t status, bool required) {
  tree.SetColor(node.Key(), gfGetCompletionColor(status, required));
}

// The nodes in tree order: each node before its children, siblings in their order.
std::vector<const platform::TreeNode*> TreeOrder(const platform::TreeView& tree) {
  std::vector<const platform::TreeNode*> out;
  out.reserve(tree.Count());
  std::vector<const platform::TreeNode*> stack;
  // The stack hands back the last node pushed, so siblings go on in reverse to come off in their
  // own order. With top nodes A and B, where A has children A1 and A2, the result is A, A1, A2, B.
  for (auto it = tree.TopNodes().rbegin(); it != tree.TopNodes().rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    const platform::TreeNode* node = stack.back();
    stack.pop_back();
    out.push_back(node);
    for (auto it = node->Children().rbegin(); it != node->Children().rend(); ++it) stack.push_back(*it);
  }
  return out;
}

// The board a node needs: the walk's current one, else the one its own key names.
clsMyCircuitBoard* WalkBoard(clsMyCircuitBoard* current, const platform::TreeNode& node,
                             std::shared_ptr<clsMyCircuitBoard>& holder) {
  // The result is a bare pointer. When the board comes from the node's key, only the caller's
  // holder is sure to keep it alive, so the holder must outlive every use of the result. With a
  // current board the holder is left untouched.
  if (current) return current;
  holder = gfGetMyCBFromNode(node);
  return holder.get();
}

// The net whose ID follows the key's last "NT|" field; none without one.
std::shared_ptr<qsb::Net> KeyNet(qsb::CircuitBoard& board, const platform::TreeNode& node) {
  const std::string id = gfGetKeyPart("NT|", node.Key(), false);
  int32_t value = 0;
  if (id.empty() || !platform::TryParseInt32(id, value) || !board.Nets()) return nullptr;
  return board.Nets()->LookUpID(value);
}

// A supply node's net: the one its key names, else the one its text names.
std::shared_ptr<qsb::Net> SupplyNet(qsb::CircuitBoard& board, const platform::TreeNode& node) {
  if (auto net = KeyNet(board, node)) return net;
  return gfGetNetFromNodeText(board, node);
}

// Paints one node in a full walk, testing tags from the top down, so the first match wins. A board
// node isn't painted; it only sets the board for the nodes that follow. If its lookup gives null,
// those nodes look up their own boards.
void ColorNode(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard*& current,
               std::shared_ptr<clsMyCircuitBoard>& currentHolder) {
  const std::string tag = node.Tag();
  if (TagHolds(tag, "CB|")) {
    currentHolder = gfGetMyCBFromNode(node);
    current = currentHolder.get();
    return;
  }
  std::shared_ptr<clsMyCircuitBoard> own;
  if (TagHolds(tag, "PART|") || tag == "PE|") {
    clsMyCircuitBoard* board = WalkBoard(current, node, own);
    if (!board || !board->CB || !board->CB->Parts()) return;
    auto part = gfGetPartFromNode(*board->CB->Parts(), node);
    if (!part) return;
    PaintStatus(tree, node, tag == "PE|" ? gfGetPartTestCompletion(part.get()) : gfGetPartCompletionStatus(&node, *part));
    return;
  }
  // Must come before the net painter: a tag that holds both "PI|" and "NT|" would otherwise be
  // coloured as a net.
  if (TagHolds(tag, "PI|")) return;
  if (gfColorNetNode(tree, tag, node, current) || gfColorTesterNode(tree, tag, node, current) ||
      gfColorDeviceNode(tree, tag, node))
    return;
  // One family in the product is enough for status 2. Without a product or a family the status is
  // 0, and setup criterion 3 decides whether that counts as required.
  if (tag == "FMS|") {
    auto product = CurrentSession().CurrentProduct();
    if (product && product->Families().Count() > 0)
      PaintRequired(tree, node, 2, true);
    else
      PaintRequired(tree, node, 0, Program().flags.setupCriteria[3]);
    return;
  }
  if (tag == "PL|") {
    if (auto plate = gfGetPlateFromNode(node.Key())) PaintStatus(tree, node, gfGetPlateCompletion(plate.get()));
    return;
  }
  if (tag == "DT|") return;
  clsMyCircuitBoard* board = nullptr;
  // Only these kinds need a board here. Other tags skip the lookup and fall through the chain
  // below unpainted.
  if (tag == "TLHS|" || tag == "BO|" || tag == "UDPRTS|" || TagHolds(tag, "N2NPP|")) {
    board = WalkBoard(current, node, own);
    if (!board || !board->CB) return;
  }
  if (tag == "TLHS|") {
    PaintStatus(tree, node, gfGetToolingHolesCompletion(*board->CB));
  } else if (TagHolds(tag, "N2NPP|")) {
    gsColorNetPairNode(tree, node, *board->CB);
  } else if (tag == "BO|") {
    PaintStatus(tree, node, gfGetBoardOutlineCompletion(*board->CB));
  } else if (tag == "UDPRTS|") {
    PaintStatus(tree, node, gfGetPartsDeviceCompletion(*board->CB));
  }
}

// With netsOnly, part, device, plate and outline nodes keep their colours, but board nodes are
// still followed because the net and tester painters depend on them.
void WalkTree(platform::TreeView& tree, bool netsOnly) {
  ReadinessWalkScope walk;
  clsMyCircuitBoard* current = nullptr;
  // Owns the board that current points to, so the two must change together.
  std::shared_ptr<clsMyCircuitBoard> holder;
  for (const platform::TreeNode* node : TreeOrder(tree)) {
    // The try sits inside the loop so that a node whose lookup throws doesn't stop the nodes after
    // it from being painted.
    try {
      if (!netsOnly) {
        ColorNode(tree, *node, current, holder);
        continue;
      }
      const std::string tag = node->Tag();
      if (TagHolds(tag, "CB|")) {
        holder = gfGetMyCBFromNode(*node);
        current = holder.get();
      } else if (!TagHolds(tag, "PI|") && !gfColorNetNode(tree, tag, *node, current)) {
        gfColorTesterNode(tree, tag, *node, current);
      }
    } catch (const platform::Error&) {
    } catch (const std::exception&) {
    }
  }
}

}  // namespace

// Returns whether the tag is a net kind, not whether a colour was set: a missing board or net
// still gives true and leaves the node as it was. A null board is looked up from the node's key.
bool gfColorNetNode(platform::TreeView& tree, const std::string& tag, const platform::TreeNode& node,
                    clsMyCircuitBoard* board) {
  const bool listKind = tag == "TON|" || tag == "AN|" || tag == "NCIN|" || tag == "NCA|" || tag == "NCMP|";
  const bool netKind = TagHolds(tag, "NT|") || tag == "TPXS|";
  if (!listKind && !netKind) return false;
  std::shared_ptr<clsMyCircuitBoard> own;
  board = WalkBoard(board, node, own);
  if (!board || !board->CB) return true;
  qsb::CircuitBoard& cb = *board->CB;
  if (tag == "TON|") {
    PaintStatus(tree, node, gfGetNetsCompletion(cb, 1, true, 2));
  } else if (tag == "AN|") {
    PaintStatus(tree, node, gfGetNetsCompletion(cb, 4, false, 2));
  } else if (listKind) {
    PaintStatus(tree, node, gfGetNetsCompletion(cb, 4, false, 1));
  } else if (TagHolds(tag, "NT|")) {
    if (auto net = KeyNet(cb, node)) PaintStatus(tree, node, gfGetNetCompletionStatus(net.get()));
  } else if (auto net = KeyNet(cb, node)) {
    std::string text;
    PaintStatus(tree, node, gfGetNetProbeCompletion(net.get(), text));
  }
  return true;
}

// Paints a supply node and its value children and returns the supply's status. Without a supply
// the node gets 0 and the children aren't touched. Otherwise the status is 2 when all four values
// are good, else 0 if setup criterion 1 requires them and 1 if not. For example, a supply with
// number 3, a voltage and a reference but a zero current limit gives 1 when not required.
int32_t gfColorPowerSupplyNode(platform::TreeView& tree, const platform::TreeNode& node, const qsb::Power* power) {
  if (!power) {
    PaintStatus(tree, node, 0);
    return 0;
  }
  const bool required = Program().flags.setupCriteria[1];
  const bool voltage = power->Voltage() != 0.0f, current = power->CurrentLimit() != 0.0f,
             reference = !power->NetReference().empty(), number = power->ID() >= 1 && power->ID() <= 16;
  for (const platform::TreeNode* child : node.Children()) {
    const std::string& t = child->Tag();
    // A value child's tag is the seven characters of "PWRSUP|" plus one letter, such as
    // "PWRSUP|V". Other lengths and other letters are passed over.
    if (t.size() != 8 || !platform::StartsWithNoCase(t, "PWRSUP|")) continue;
    bool ok = true;
    bool neverExcused = false;
    switch (platform::AsciiToUpper(t.back())) {
      case 'V': ok = voltage; break;
      case 'C': ok = current; break;
      case 'R': ok = reference; break;
      case 'I':
        ok = number;
        // A bad number shows the status 0 colour even where supplies aren't required, while the
        // other three values take the colour that allows for that.
        neverExcused = true;
        break;
      default: continue;
    }
    if (ok)
      tree.SetColor(child->Key(), StatusColor(2));
    else
      tree.SetColor(child->Key(), neverExcused ? StatusColor(0) : gfGetCompletionColor(0, required));
  }
  // A number outside 1 to 16 keeps the supply from being complete, as a missing value does.
  const int32_t status = (voltage && current && reference && number) ? 2 : (required ? 0 : 1);
  PaintStatus(tree, node, status);
  return status;
}

bool gfColorTesterNode(platform::TreeView& tree, const std::string& tag, const platform::TreeNode& node,
                       clsMyCircuitBoard* board) {
  // "PWRSUP|" is compared exactly because a substring test would also catch value children such as
  // "PWRSUP|V" and paint them as whole supplies. Their colours come from the supply node's own
  // painting.
  const bool kind = TagHolds(tag, "NCFXD|") || TagHolds(tag, "NCGND|") || tag == "PWRSUPS|" || tag == "PWRSUP|" ||
                    tag == "NPA|";
  if (!kind) return false;
  std::shared_ptr<clsMyCircuitBoard> own;
  board = WalkBoard(board, node, own);
  // May stay null. The two net class kinds below pass it on and still paint, while the remaining
  // kinds stop without a board.
  qsb::CircuitBoard* cb = board ? board->CB.get() : nullptr;
  if (TagHolds(tag, "NCFXD|")) {
    PaintStatus(tree, node, gfGetNetClassCompletion(cb, qsb::qviGCNetClass::qvNCFixed));
  } else if (TagHolds(tag, "NCGND|")) {
    const int32_t ground = gfGetNetClassCompletion(cb, qsb::qviGCNetClass::qvNCGround);
    PaintStatus(tree, node, ground);
    // The parent shows the fixed and ground classes combined. A walk reaches the parent first, so
    // this replaces any colour set on it then.
    if (node.Parent())
      PaintStatus(tree, *node.Parent(),
                  gfCombineCompletion(gfGetNetClassCompletion(cb, qsb::qviGCNetClass::qvNCFixed), ground));
  } else if (!cb) {
    return true;
  } else if (tag == "PWRSUPS|") {
    PaintStatus(tree, node, gfGetPowerSuppliesCompletion(*cb));
  } else if (tag == "PWRSUP|") {
    // A net that isn't found is handled like a net without a supply: the node is painted with
    // status 0.
    auto net = SupplyNet(*cb, node);
    gfColorPowerSupplyNode(tree, node, net ? net->Power().get() : nullptr);
  } else {
    gsColorNetPairNode(tree, node, *cb);
  }
  return true;
}

void gsColorNetPairNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard& board) {
  PaintRequired(tree, node, gfGetNetPairNodeCompletion(tree, node, board), true);
}

// Takes its data from the session's current product, so it needs no board. A device tag without a
// product still returns true, unpainted.
bool gfColorDeviceNode(platform::TreeView& tree, const std::string& tag, const platform::TreeNode& node) {
  const bool all = tag == "DVS|";
  const bool byType = !all && TagHolds(tag, "DVT|");
  const bool one = !all && !byType && TagHolds(tag, "DV|");
  if (!all && !byType && !one) return false;
  auto product = CurrentSession().CurrentProduct();
  if (!product) return true;
  qsb::Devices& devices = product->Devices();
  if (all) {
    PaintStatus(tree, node, gfGetDevicesCompletion(devices, ""));
  } else if (byType) {
    // The node's visible text serves as the device type, so it must match the type name the
    // completion lookup expects.
    PaintStatus(tree, node, gfGetDevicesCompletion(devices, node.Text()));
  } else {
    const std::string name = gfGetKeyPart("DV|", node.Key(), false);
    if (auto device = name.empty() ? nullptr : devices.Item(std::string_view(name)))
      PaintStatus(tree, node, gfGetDeviceCompletion(device.get()));
  }
  return true;
}

void gsColorTreeNodesByCompletion(platform::TreeView& tree) { WalkTree(tree, false); }

void gsColorNetNodesByCompletion(platform::TreeView& tree) { WalkTree(tree, true); }

// Updates the devices before painting any tree, so colours that draw on their completion aren't
// stale. A device that throws is passed over and the rest still run. Trees that don't exist are
// skipped.
void gsUpdateProjectCompletion() {
  if (auto product = CurrentSession().CurrentProduct())
    for (const auto& device : product->Devices()) {
      try {
        gsUpdateDeviceCompletion(device.get());
      } catch (const std::exception&) {
      }
    }
  for (int index : {0, 2, 4, 3, 9})
    if (platform::TreeView* tree = ProjectTree(index)) gsColorTreeNodesByCompletion(*tree);
}

// Repaints without updating the devices first. It covers tree 8, which the project update leaves
// out, but not trees 0 and 4.
void gsColorTreesByCompletion() {
  for (int index : {2, 3, 8, 9})
    if (platform::TreeView* tree = ProjectTree(index)) gsColorTreeNodesByCompletion(*tree);
}

// Repaints net and tester nodes only; nodes whose tag holds "PI|" are passed over by the walk.
void gsColorTreePinsByCompletion() {
  for (int index : {0, 2, 4, 3})
    if (platform::TreeView* tree = ProjectTree(index)) gsColorNetNodesByCompletion(*tree);
}

}  // namespace qx
