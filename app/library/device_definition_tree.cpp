/*
 * Fills the tree rows that show a device's definition and refills them on demand. A row's key is
 * its parent's key with "FIELD|value|" appended, so the key is a path from which the pin, circuit
 * or element is looked up again at each expansion; no row holds a model pointer. Rows whose
 * children are left for later get a placeholder child, which gsExpandDeviceNode replaces by
 * picking a fill function from the row's tag. The fill functions remove the old children first,
 * then add the current ones, so they can be run again. The refresh functions at the end update pin
 * rows already in the tree.
 */
#include "app/library/device_definition_tree.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <vector>

#include "app/base/pin_map_dialog.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/library/device_assignment.h"
#include "app/library/device_completion_rules.h"
#include "app/library/device_tree_nodes.h"
#include "app/library/pin_lists.h"
#include "app/library/value_finder.h"
#include "app/model/board_tree_nodes.h"
#include "app/model/device_completion.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/completion.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/device.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {
int32_t DefinitionColor(int32_t status) { return gfGetCompletionColor(status, true); }

// The placeholder child makes a row expandable before its real children are known; pass false for
// rows that are leaves or are filled straight away. A null result means the row was not added, and
// then no placeholder is tried.
const platform::TreeNode* AddDefinitionRow(platform::TreeView& tree, const std::string& parentKey,
                                           platform::TreeNodeFields fields, bool placeholder) {
  const auto* node = tree.Add(parentKey, platform::TreeRelation::Child, std::move(fields));
  if (node && placeholder) gsAddPlaceholderNode(tree, node, "");
  return node;
}

// Called last by the fill functions, with the text to show when nothing was listed. A row that is
// gone or already has children is left alone.
void AddPlaceholderIfEmpty(platform::TreeView& tree, const std::string& key, const std::string& text) {
  if (const auto* n = tree.Find(key); n && n->Children().empty()) gsAddPlaceholderNode(tree, n, text);
}

// Empty fields are kept, since an empty one has a meaning in "CKT||". "DV|7|" gives "DV", "7" and
// a last empty field; an empty key gives one empty field.
std::vector<std::string> DefinitionKeyFields(const std::string& key) {
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  while (true) {
    const auto bar = key.find('|', start);
    fields.push_back(key.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return fields;
}

// The pin number of a "DVEP|" key, 0 when the field is no number.
int32_t PinNumberOfKey(const std::string& key) {
  const std::string field = gfGetKeyPart("DVEP|", key, false);
  double number = 0;
  // The limit of 1e9 keeps the cast below within int32_t. Callers treat 0 as no pin, as pins count
  // from 1.
  if (field.empty() || !platform::TryParseDouble(field, number) || number < 0 || number > 1e9) return 0;
  // Adding 0.5 before the cut rounds to the nearest whole number: 2.6 becomes 3.
  return static_cast<int32_t>(number + 0.5);
}

// True when the key holds the field "DVEP" followed by the whole field of the number.
bool KeyNamesPin(const std::string& key, const std::string& number) {
  // Comparing whole fields keeps pin 1 from matching "DVEP|12|", which a plain text search for
  // "DVEP|1" would do.
  const auto fields = DefinitionKeyFields(key);
  for (size_t i = 0; i + 1 < fields.size(); ++i)
    if (platform::EqualsNoCase(fields[i], "DVEP") && fields[i + 1] == number) return true;
  return false;
}

// Searches by name because the "CKTND|" rows carry the node's name in their keys, not its
// collection key.
std::shared_ptr<qsb::CircuitNode> CircuitNodeNamed(qsb::Circuit* circuit, const std::string& name) {
  if (!circuit || name.empty()) return nullptr;
  for (const auto& n : circuit->Nodes())
    if (n && n->Name() == name) return n;
  return nullptr;
}

// The key under which the collection holds the element comes first, as gfGetCircuitElementFromKey
// looks it up there; the element's own key only fills in for an empty one. The index counts from 1
// and must name an element that is not null, which the caller checks.
std::string ElementKeyOf(qsb::Circuit& circuit, int32_t index) {
  const std::string& key = circuit.Elements().KeyAt(index);
  return key.empty() ? circuit.Elements().Item(index)->Key() : key;
}
}  // namespace

std::string gfGetPinNodeText(const qsb::Device& device, int32_t pin) {
  return platform::FormatInt(pin) + ", " + device.PinName(pin) + ", " +
         gfGetPinFunctionName(static_cast<int32_t>(device.PinFunction(pin)));
}

// Later "CKT" fields override earlier ones. In "DV|7|CKT||CKTS|CKT|B|" the first is followed by an
// empty field and gives the main circuit, the second gives its sub-circuit B. "CKTS" is skipped
// because the whole field must equal "CKT".
std::shared_ptr<qsb::Circuit> gfGetCircuitFromKey(const qsb::Device& device, const std::string& key) {
  std::shared_ptr<qsb::Circuit> result;
  const auto fields = DefinitionKeyFields(key);
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i] != "CKT") continue;
    if (i + 1 >= fields.size() || fields[i + 1].empty()) {
      result = device.Circuit();
    } else if (const auto& main = device.Circuit()) {
      // The search starts from the main circuit for each field, not from the circuit found before
      // it.
      if (auto sub = main->Circuits().Item(std::string_view(fields[i + 1]))) result = sub;
    }
  }
  return result;
}

std::shared_ptr<qsb::CircuitElement> gfGetCircuitElementFromKey(qsb::Circuit* circuit,
                                                                const std::string& key) {
  const std::string field = gfGetKeyPart("CKTE|", key, false);
  if (!circuit || field.empty()) return nullptr;
  // The string_view selects the lookup by key; Item also takes a position, so a key such as "3"
  // must not be passed as a number.
  return circuit->Elements().Item(std::string_view(field));
}

std::shared_ptr<qsb::CircuitNode> gfGetCircuitNodeFromKey(qsb::Circuit* circuit, const std::string& key) {
  const std::string field = gfGetKeyPart("DVEP|", key, false);
  if (!circuit || field.empty()) return nullptr;
  return circuit->Nodes().Item(std::string_view(field));
}

std::shared_ptr<qsb::CircuitNode> gfFindConnectedCircuitNode(qsb::Circuit* circuit, const std::string& object,
                                                             const std::string& item) {
  if (!circuit) return nullptr;
  for (const auto& n : circuit->Nodes())
    if (n && n->Connected(object, item)) return n;
  return nullptr;
}

// Type, value and tolerance rows are complete at once, pins and circuit are filled one level deep,
// and aliases wait for their expansion. The result is looked up by key at the end.
const platform::TreeNode* gfBuildDeviceTree(platform::TreeView& tree, const platform::TreeNode* parent,
                                            qsb::Device* device, bool hideValues, bool hideType,
                                            bool expandPins, bool expandCircuit) {
  if (!device) return nullptr;
  TreeBuildingScope building;
  platform::TreeBatch batch(tree);
  std::string key;
  if (!parent) {
    tree.Clear();
    key = "DV|" + device->Key() + "|";
    tree.Add("", platform::TreeRelation::Child,
             {.key = key, .text = device->PartName(), .image = "DV|", .tag = "DV|"});
  } else {
    tree.RemoveChildren(parent->Key());
    // A "DV|" anywhere in the parent's key makes the parent itself the device row: its children
    // have just been removed and are rebuilt under the same key. Otherwise a new device row is
    // added below the parent.
    if (platform::ContainsNoCase(parent->Key(), "DV|")) {
      key = parent->Key();
    } else {
      key = parent->Key() + "DV|" + device->Key() + "|";
      tree.Add(parent->Key(), platform::TreeRelation::Child,
               {.key = key, .text = device->PartName(), .image = "DV|", .tag = "DV|"});
    }
  }
  // If the device row could not be added, the rows below would have no parent.
  if (!tree.Exists(key)) return nullptr;
  tree.SetColor(key, DefinitionColor(gfGetDeviceCompletion(device)));
  const std::string& type = device->DeviceType();
  if (!hideType)
    AddDefinitionRow(tree, key,
                     {.key = key + "DVPTY|",
                      .text = "Type: " + type,
                      .tag = "DVPTY|",
                      .color = DefinitionColor(gfGetDeviceTypeCompletion(device))},
                     false);
  // A pin count that does not fit the type drops the value row, and with it the tolerance row
  // nested here, even when hideValues is false.
  if (!hideValues && gfIsPinCountValidForType(type, device->PinCount())) {
    const auto value = device->MeasuredValue(1);
    AddDefinitionRow(tree, key,
                     {.key = key + "DVV|",
                      .text = gfGetValueNodeText(type, value.get(), false),
                      .tag = "DVV|",
                      .color = DefinitionColor(gfGetValueCompletion(type, value.get()))},
                     false);
    if (gfIsDeviceTypeOfKind(type, device->PinCount()))
      AddDefinitionRow(tree, key,
                       {.key = key + "DVO|",
                        .text = gfGetToleranceNodeText(type, value.get(), false),
                        .tag = "DVO|",
                        .color = DefinitionColor(gfGetToleranceCompletion(value.get()))},
                       false);
  }
  // Only this row gets a placeholder; the pins row below goes without one because it is filled in
  // this same call.
  AddDefinitionRow(tree, key, {.key = key + "DALS|", .text = "Aliases", .tag = "DALS|"}, true);
  const auto* pins = AddDefinitionRow(
      tree, key,
      {.key = key + "DVEPS|",
       .text = "Pins",
       .tag = "DVEPS|",
       .color = DefinitionColor(gfGetPinFunctionsCompletion(device, gfPinFunctionsRequired(device)))},
      false);
  psAddMultiElementExtNodes(*device);
  if (pins) {
    gsFillDevicePinNodes(tree, *pins, device);
    if (expandPins) tree.SetExpanded(key + "DVEPS|", true);
  }
  if (const auto& circuit = device->Circuit()) {
    const auto* circuitNode = gfAddCircuitNode(tree, tree.Find(key), *circuit);
    if (circuitNode && expandCircuit) tree.SetExpanded(circuitNode->Key(), true);
  }
  return tree.Find(key);
}

// The circuit's own key goes into the row key, where gfGetCircuitFromKey reads it back. Children
// are filled at once, so no placeholder is needed.
const platform::TreeNode* gfAddCircuitNode(platform::TreeView& tree, const platform::TreeNode* parent,
                                           qsb::Circuit& circuit) {
  const std::string parentKey = parent ? parent->Key() : std::string();
  const std::string key = parentKey + "CKT|" + circuit.Key() + "|";
  const auto* node = tree.Add(parentKey, platform::TreeRelation::Child,
                              {.key = key,
                               .text = "Circuit",
                               .tag = "CKT|",
                               .color = DefinitionColor(gfGetCircuitCompletion(&circuit, true))});
  if (node) gsFillCircuitNode(tree, *node, &circuit);
  return tree.Find(key);
}

// The choice rests on the row's tag, not its key: a key also holds the fields of the rows above
// it, so an element pin's key contains "CKT|" and "CKTE|" too. The key serves to find the object.
void gsExpandDeviceNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Device* device) {
  const std::string key = node.Key();
  const std::string tag = node.Tag();
  const auto has = [&](const char* what) { return platform::ContainsNoCase(tag, what); };
  if (has("DV|") && !has("DVEP") && !has("CKT")) {
    // The parts using the device, on the node's board or else the current one. A device node of
    // a product's library names no board: the fixture's first board would answer for it and list
    // another board's parts than the one the user works on.
    qsb::CircuitBoard* board = nullptr;
    // A board named in the key wins; without one, or when it is not found, the current board is
    // used, which may be null.
    if (!gfGetKeyPart("CB|", key, true).empty())
      if (const auto my = gfGetMyCBFromNode(node)) board = my->CB.get();
    const auto current = CurrentSession().CurrentBoard();
    gsExpandDeviceNodeParts(tree, node, board ? board : current.get());
    return;
  }
  // A node that is no part of a device's definition (a part listed under a device node of the
  // project tree ...) expands as the project tree expands it, with no per-board object.
  static constexpr const char* kDefinitionTags[] = {"DVEPS|", "DVEP|", "CKTES|", "CKTE|", "CKTNDS|",
                                                    "CKTND|", "CKTS|",  "CKT|",   "CKTPN|"};
  // Connection rows ("CKTCNCT|", "CKTEPCN|") and the type, value and tolerance rows are not in the
  // list either, so an expansion of one of them also goes this way.
  if (tag != "DALS|" && std::none_of(std::begin(kDefinitionTags), std::end(kDefinitionTags), has)) {
    gsExpandTreeNodeByKeyOnBoard(tree, node, nullptr, false);
    return;
  }
  // Without a device the old children would be out of date, so they give way to an empty
  // placeholder.
  if (!device) {
    tree.RemoveChildren(key);
    AddPlaceholderIfEmpty(tree, key, "");
    return;
  }
  // Null for pin and alias rows whose keys have no "CKT" field; those branches work from the
  // device instead.
  const auto circuit = gfGetCircuitFromKey(*device, key);
  // In the chain below, a nodes row of the device's main circuit lists only "INT" nodes, while one
  // of a sub-circuit lists them all. The main circuit is recognised by comparing pointers, not
  // keys.
  if (has("DVEPS|"))
    gsFillDevicePinNodes(tree, node, device);
  else if (has("DVEP|"))
    gsExpandDevicePinNode(tree, node, *device);
  else if (has("CKTES|"))
    gsExpandCircuitElementsNode(tree, node, circuit.get());
  else if (has("CKTE|"))
    gsExpandCircuitElementNode(tree, node, circuit.get());
  else if (has("CKTNDS|"))
    gsExpandCircuitNodesNode(tree, node, circuit.get(),
                             circuit && circuit == device->Circuit() ? "INT" : "ALL");
  else if (has("CKTND|"))
    gsExpandCircuitNodeConnections(tree, node,
                                   CircuitNodeNamed(circuit.get(), gfGetKeyPart("CKTND|", key, false)).get());
  else if (has("CKTS|"))
    gsExpandSubCircuitsNode(tree, node, circuit.get());
  else if (has("CKT|"))
    gsFillCircuitNode(tree, node, circuit.get());
  else if (has("CKTPN|"))
    gsExpandElementPinNode(tree, node, circuit.get());
  else if (tag == "DALS|")
    psExpandDeviceAliasNodes(tree, node, *device);
  // gsFillCircuitNode and gsExpandCircuitElementNode return early without a circuit and add no
  // placeholder, so a childless circuit row gets one here. When the circuit exists but the element
  // is gone, the row stays without children.
  if (const auto* n = tree.Find(key);
      n && n->Children().empty() && !circuit && tag.find("CKT") != std::string::npos)
    gsAddPlaceholderNode(tree, n, "");
}

void gsFillDevicePinNodes(platform::TreeView& tree, const platform::TreeNode& node, qsb::Device* device) {
  const std::string key = node.Key();
  tree.RemoveChildren(key);
  if (!device) {
    AddPlaceholderIfEmpty(tree, key, "");
    return;
  }
  // This can change the device: one without pins takes them from its part before the rows are
  // made, which is why the pointer is not const. The loop below then sees the new count.
  if (device->PinCount() == 0) gsAddDevicePinsFromPart(device);
  // What a pin connects to is read from the circuit, so without one the pin rows are plain leaves.
  const bool hasCircuit = device->Circuit() != nullptr;
  const bool required = gfPinFunctionsRequired(device);
  for (int32_t i = 1; i <= device->PinCount(); ++i)
    AddDefinitionRow(tree, key,
                     {.key = key + "DVEP|" + platform::FormatInt(i) + "|",
                      .text = gfGetPinNodeText(*device, i),
                      .tag = "DVEP|",
                      .color = DefinitionColor(gfGetPinFunctionCompletion(device, i, required))},
                     hasCircuit);
  AddPlaceholderIfEmpty(tree, key, "");
}

void gsExpandDevicePinNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Device& device) {
  const std::string key = node.Key();
  tree.RemoveChildren(key);
  try {
    const int32_t pin = PinNumberOfKey(key);
    const auto& circuit = device.Circuit();
    // An unreadable key gives pin 0 and fails this test, as does a number beyond the device's
    // present pin count.
    if (pin >= 1 && pin <= device.PinCount() && circuit) {
      // The key carries the pin number but the circuit's nodes are looked up by pin name: for pin
      // 3 named "GND" the node "GND" is asked for.
      if (const auto circuitNode = circuit->Nodes().Item(std::string_view(device.PinName(pin)))) {
        for (const auto& c : circuitNode->Connections())
          AddDefinitionRow(tree, key,
                           {.key = key + "CKTCNCT|" + c->Key() + "|",
                            .text = "Connect Element: " + c->ObjectRef() + "." + c->ItemRef(),
                            .tag = "CKTCNCT|" + c->Key()},
                           false);
      }
    }
  } catch (const std::exception&) {
    // A pin or node gone since the node was made lists nothing.
  }
  // The same text covers a missing circuit, a pin with no node and a node without connections.
  // Rows added before an exception stay, and then no placeholder is added.
  AddPlaceholderIfEmpty(tree, key, "No Connection");
}

void gsFillCircuitNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Circuit* circuit) {
  // Without a circuit the existing children are kept, as this comes before the removal.
  if (!circuit) return;
  const std::string key = node.Key();
  tree.RemoveChildren(key);
  // Both rows get a placeholder and are filled by their own expansion. The nodes count covers
  // internal nodes only, the elements count covers the whole collection.
  AddDefinitionRow(tree, key,
                   {.key = key + "CKTNDS|",
                    .text = "Nodes (" + platform::FormatInt(pfCountInternalNodes(*circuit)) + ")",
                    .tag = "CKTNDS|"},
                   true);
  AddDefinitionRow(tree, key,
                   {.key = key + "CKTES|",
                    .text = "Elements (" + platform::FormatInt(circuit->Elements().Count()) + ")",
                    .tag = "CKTES|",
                    .color = DefinitionColor(gfGetCircuitElementsCompletion(circuit))},
                   true);
}

void gsExpandCircuitElementsNode(platform::TreeView& tree, const platform::TreeNode& node,
                                 qsb::Circuit* circuit) {
  const std::string key = node.Key();
  tree.RemoveChildren(key);
  if (circuit) {
    // The count in the text dates from when the row was made, so it is written again together with
    // the new children.
    tree.SetText(key, "Elements (" + platform::FormatInt(circuit->Elements().Count()) + ")");
    for (int32_t i = 1; i <= circuit->Elements().Count(); ++i) {
      const auto element = circuit->Elements().Item(i);
      // A null entry is skipped but still counted in the text above, so the number can exceed the
      // rows shown.
      if (!element) continue;
      AddDefinitionRow(tree, key,
                       {.key = key + "CKTE|" + ElementKeyOf(*circuit, i) + "|",
                        .text = gfGetElementText(*element),
                        .tag = "CKTE|",
                        .color = DefinitionColor(gfGetCircuitElementCompletion(circuit, element.get()))},
                       true);
    }
  }
  AddPlaceholderIfEmpty(tree, key, "");
}

void gsExpandCircuitElementNode(platform::TreeView& tree, const platform::TreeNode& node,
                                qsb::Circuit* circuit) {
  const std::string key = node.Key();
  tree.RemoveChildren(key);
  std::shared_ptr<qsb::CircuitElement> element;
  try {
    // A failed lookup is swallowed and leaves the element null, the same as one not found.
    element = gfGetCircuitElementFromKey(circuit, key);
  } catch (const std::exception&) {
  }
  if (!element) return;
  for (const auto& pin : element->Pins()) {
    if (!pin) continue;
    // The pin's name in the key is what gsExpandElementPinNode later reads back to find its
    // connections.
    AddDefinitionRow(
        tree, key,
        {.key = key + "CKTPN|" + pin->Name() + "|",
         .text = pin->Name() + ": " + gfGetPinFunctionName(static_cast<int32_t>(pin->PinFunction())),
         .tag = "CKTPN|",
         .color = DefinitionColor(gfGetElementPinCompletion(circuit, element.get(), pin.get()))},
        true);
  }
  AddPlaceholderIfEmpty(tree, key, "");
}

void gsExpandCircuitNodesNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Circuit* circuit,
                              const std::string& filter) {
  const std::string key = node.Key();
  tree.RemoveChildren(key);
  if (circuit) {
    for (const auto& n : circuit->Nodes()) {
      // "ALL" lets each node through; any other filter must equal the node's access text exactly,
      // case included.
      if (!n || (filter != "ALL" && n->Access() != filter)) continue;
      AddDefinitionRow(
          tree, key,
          {.key = key + "CKTND|" + n->Name() + "|", .text = n->Name() + ", " + n->Access(), .tag = "CKTND|"},
          true);
    }
  }
  AddPlaceholderIfEmpty(tree, key, "");
}

void gsExpandCircuitNodeConnections(platform::TreeView& tree, const platform::TreeNode& node,
                                    const qsb::CircuitNode* circuitNode) {
  const std::string key = node.Key();
  tree.RemoveChildren(key);
  if (circuitNode) {
    // A node with no connections gets a "No Connect" row of its own, without a tag. The
    // placeholder at the end therefore serves a circuit node that was not found.
    if (circuitNode->Connections().Empty()) {
      AddDefinitionRow(tree, key, {.key = key + "NCA|" + circuitNode->Key() + "|", .text = "No Connect"},
                       false);
    } else {
      for (const auto& c : circuitNode->Connections())
        AddDefinitionRow(tree, key,
                         {.key = key + "CKTCNCT|" + c->Key() + "|",
                          .text = c->ObjectRef() + "." + c->ItemRef(),
                          .tag = "CKTCNCT|" + c->Key()},
                         false);
    }
  }
  AddPlaceholderIfEmpty(tree, key, "");
}

// Works from the circuit's side: the connections are held by the nodes, so each node is asked
// whether it connects to this element's pin. More than one may answer and each gets a row.
void gsExpandElementPinNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Circuit* circuit) {
  const std::string key = node.Key();
  tree.RemoveChildren(key);
  try {
    const auto element = gfGetCircuitElementFromKey(circuit, key);
    const std::string pinName = gfGetKeyPart("CKTPN|", key, false);
    if (element && !pinName.empty()) {
      // The circuit is not null here, since a null one gives no element above.
      for (int32_t i = 1; i <= circuit->Nodes().Count(); ++i) {
        const auto n = circuit->Nodes().Item(i);
        if (!n || !n->Connected(element->Name(), pinName)) continue;
        // The node's position makes the key unique among these rows. Access "EXT" is worded as a
        // device pin, any other as an inner node.
        AddDefinitionRow(tree, key,
                         {.key = key + "CKTEPCN|" + platform::FormatInt(i) + "|",
                          .text = (n->Access() == "EXT" ? "Connect Pin " : "Connect Node ") + n->Name(),
                          .tag = "CKTEPCN|"},
                         false);
      }
    }
  } catch (const std::exception&) {
    // An element or pin gone since the node was made lists nothing.
  }
  AddPlaceholderIfEmpty(tree, key, "No Connection");
}

void gsExpandSubCircuitsNode(platform::TreeView& tree, const platform::TreeNode& node,
                             qsb::Circuit* circuit) {
  const std::string key = node.Key();
  tree.RemoveChildren(key);
  // A null circuit makes the condition false at once, so only the placeholder is added.
  for (int32_t i = 1; circuit && i <= circuit->Circuits().Count(); ++i) {
    const auto sub = circuit->Circuits().Item(i);
    if (!sub) continue;
    const std::string text = sub->Tag().empty() ? sub->Name() : sub->Name() + " (" + sub->Tag() + ")";
    // The collection's key is used because gfGetCircuitFromKey finds the sub-circuit by it when
    // this row is expanded.
    AddDefinitionRow(tree, key,
                     {.key = key + "CKT|" + circuit->Circuits().KeyAt(i) + "|", .text = text, .tag = "CKT|"},
                     true);
  }
  AddPlaceholderIfEmpty(tree, key, "");
}

// Sets texts only, not colours. It does not check which device a row belongs to, so the tree must
// show pins of this device alone.
void gsRefreshDevicePinTexts(platform::TreeView& tree, const qsb::Device& device) {
  // Keys are gathered first and the texts set after the walk, so no row changes while node
  // pointers are still waiting in the list.
  std::vector<std::pair<std::string, int32_t>> pins;
  // The list is used as a stack: pushing in reverse makes the walk take nodes in the order of the
  // tree, each before its children.
  std::vector<const platform::TreeNode*> pending(tree.TopNodes().rbegin(), tree.TopNodes().rend());
  while (!pending.empty()) {
    const auto* n = pending.back();
    pending.pop_back();
    if (n->Tag() == "DVEP|") pins.emplace_back(n->Key(), PinNumberOfKey(n->Key()));
    pending.insert(pending.end(), n->Children().rbegin(), n->Children().rend());
  }
  // A row whose key holds no usable pin number came back as 0 and keeps its old text.
  for (const auto& [key, pin] : pins)
    if (pin > 0) tree.SetText(key, gfGetPinNodeText(device, pin));
}

void gsRefreshDevicePinNode(platform::TreeView& tree, int32_t pin, const qsb::Device& device) {
  const std::string number = platform::FormatInt(pin);
  std::vector<const platform::TreeNode*> pending(tree.TopNodes().rbegin(), tree.TopNodes().rend());
  while (!pending.empty()) {
    const auto* n = pending.back();
    pending.pop_back();
    // Connection rows below a pin hold the same "DVEP|" field in their keys. The walk reaches the
    // pin row before its children and stops there, so they are not overwritten.
    if (KeyNamesPin(n->Key(), number)) {
      const std::string key = n->Key();
      tree.SetText(key, gfGetPinNodeText(device, pin));
      tree.SetColor(
          key, DefinitionColor(gfGetPinFunctionCompletion(&device, pin, gfPinFunctionsRequired(&device))));
      return;
    }
    pending.insert(pending.end(), n->Children().rbegin(), n->Children().rend());
  }
}

void gsRefreshDevicePinsNode(platform::TreeView& tree, qsb::Device& device) {
  // The key is built from the start, so only a device that is a root of the tree is found; one
  // placed under another row has a longer key and is left as it is.
  if (const auto* pins = tree.Find("DV|" + device.Key() + "|DVEPS|"))
    gsFillDevicePinNodes(tree, *pins, &device);
}

}  // namespace qx
