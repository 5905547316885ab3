// Clicks on the device editor's definition tree: the selection for the commands, the node's
// context menu with the states of its items, and the refresh after the chosen command.
#include <array>
#include <iterator>
#include <string>

#include "app/base/pin_map_dialog.h"
#include "app/base/tree_helpers.h"
#include "app/library/circuit_editing.h"
#include "app/library/device_definition_tree.h"
#include "app/library/device_editor_state.h"
#include "app/library/device_library_state.h"
#include "app/library/device_tree_nodes.h"
#include "app/library/device_type_tables.h"
#include "app/library/pin_lists.h"
#include "app/library/value_entry.h"
#include "app/library/value_finder.h"
#include "app/model/device_completion.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {
DeviceDefMenu DefinitionMenu(std::string name, std::string caption, std::vector<DeviceDefMenuItem> items) {
  return DeviceDefMenu{std::move(name), std::move(caption), std::move(items), {}};
}

// Splits a menu answer into the item and the sub-item of its submenu (-1 for a plain item).
void SplitChoice(int32_t choice, int32_t& item, int32_t& sub) {
  // Submenu answers are (item + 1) * 1000 + sub, so 7001 is item 6, sub-item 1, and 1000 is item
  // 0, sub-item 0. Adding one to the item keeps sub-items of item 0 apart from plain answers. A
  // dismissed menu stays -1 in both results.
  item = choice >= 1000 ? choice / 1000 - 1 : choice;
  sub = choice >= 1000 ? choice % 1000 : -1;
}

// "List By Part Type", "-", then the 32 pin functions, those the type allows shown.
std::vector<DeviceDefMenuItem> PinFunctionItems(const std::vector<bool>& shown, bool byPartType) {
  // The tick and the separator take positions 0 and 1, so function f answers as f + 2. Hidden
  // functions keep their positions, which keeps this offset valid for each device type.
  std::vector<DeviceDefMenuItem> items{{"List By Part Type", true, true, {}, true, byPartType}, {"-"}};
  for (int32_t f = 0; f < 32; ++f) items.push_back({gfGetPinFunctionName(f), shown[static_cast<size_t>(f)]});
  return items;
}

// The pin menu: the five device-wide items shown or not, the auto connect and connect
// submenus, the function list.
DeviceDefMenu PinMenu(bool deviceWide, bool connectVisible, const std::string& functionCaption,
                      const std::vector<bool>& functions, bool byPartType) {
  // Callers test the answers by position: 0 to 4 are device-wide, 6 is auto connect, 7 clears
  // connections, 8 connects and 10 opens the function list. Unwanted entries are hidden instead of
  // left out, so these numbers hold for a single pin and for the pins heading alike. Inserting an
  // item means changing the tests in NodeClickDeviceDef.
  return DefinitionMenu(
      "EditPinMenu", "Pin",
      {{"Add Pins", deviceWide},
       {"Delete Pins", deviceWide},
       {"-", deviceWide},
       {"Reset All Pin Functions", deviceWide},
       {"Set Default Pin Functions", deviceWide},
       {"-"},
       {"Auto Connect Pins To Circuit", true, true, {{"Common Pin"}, {"Adjacent Pins"}, {"Opposite Pins"}}},
       {"Clear All Pin To Circuit Connections"},
       {"Connect Pin(s) To Circuit", connectVisible, true, {{"List"}, {"On Mouse Click"}}},
       {"-", deviceWide},
       {functionCaption, true, true, PinFunctionItems(functions, byPartType)}});
}

// The order is the menu order, and the chosen leaf indexes this same array.
constexpr const char* kTransistorKinds[] = {"NFET", "NPN", "PFET", "PNP"};

// The element kinds of "Add Element" (entries of the defaults table by name); "Transistor"
// opens the four kinds.
constexpr const char* kAddElementCaptions[] = {"Capacitor", "Diode",    "FET",    "Fuse",
                                               "Inductor",  "Jumper",   "Potentiometer",
                                               "Resistor",  "Switch",   "Transistor", "Zener"};
std::vector<DeviceDefMenuItem> AddElementItems() {
  std::vector<DeviceDefMenuItem> items;
  for (const char* caption : kAddElementCaptions) {
    items.push_back({caption});
    // The std::string makes this a comparison of text; two const char pointers would be compared
    // by address.
    if (std::string(caption) != "Transistor") continue;
    for (const char* kind : kTransistorKinds) items.back().items.push_back({kind});
  }
  return items;
}

// The defaults table entry of an "Add Element" item; -1 for none.
int32_t AddElementEntry(int32_t sub) {
  // The sub-item number indexes the captions the menu was built from: sub 3 is "Fuse", which is
  // then looked up by name in the defaults table. Reordering the captions therefore keeps menu and
  // lookup in step.
  if (sub < 0 || static_cast<size_t>(sub) >= std::size(kAddElementCaptions)) return -1;
  std::string unit;
  return gfFindCircuitValue(kAddElementCaptions[sub], DeviceLib().DeviceDefaults, unit);
}
}  // namespace

// Searches the top level only and returns a pointer into the items, valid while that vector is
// unchanged. With repeated captions, such as "-", the first one is returned.
const DeviceDefMenuItem* DeviceDefMenu::Item(const std::string& wanted) const {
  for (const auto& item : items)
    if (item.caption == wanted) return &item;
  return nullptr;
}

int32_t DeviceEditorState::PopUp(const DeviceDefMenu& menu) {
  // With no menu runner installed the answer is -1, the same as no choice, so callers need no
  // separate check.
  selection_.lastMenuChoice = RunMenu ? RunMenu(menu) : -1;
  // The flag is raised on a choice and not lowered here when a menu is dismissed.
  if (selection_.lastMenuChoice >= 0) popupChosen_ = true;
  return selection_.lastMenuChoice;
}

void DeviceEditorState::RefreshDefinitionNode(const std::string& key) {
  // The command that ran before the refresh may have removed the node, and an empty parent key
  // also ends here.
  if (!deviceTree_.Exists(key)) return;
  // Collapsing first turns the expansion into a real change of state even when the node was
  // already open.
  deviceTree_.SetExpanded(key, false);
  deviceTree_.SetExpanded(key, true);
}

// Makes the given value the current one for the value panel and sets up the panel's boxes for the
// type. A null value is stored as it is, so code reading currentValue_ has to allow for null.
void DeviceEditorState::SetValueDisplay(const std::string& type, int32_t pinCount,
                                        const std::shared_ptr<qsb::CircuitValue>& value) {
  currentValue_ = value;
  showValuePanel_ = true;
  showOnOff_ = pinCount == 2 && (type == "JUMPER" || type == "SWITCH");
  // The box captions follow the type's defaults entry; without one they stay as they were.
  std::string unit;
  const auto& defaults = DeviceLib().DeviceDefaults;
  int32_t entry = gfFindCircuitValue(gfGetDeviceTypeDesc(type), defaults, unit);
  // If the passed type has no defaults entry, the type of the clicked element is tried, which is
  // why currentElement_ must be set before this call.
  if (entry < 0 && currentElement_)
    entry = gfFindCircuitValue(gfGetDeviceTypeDesc(currentElement_->ElementType()), defaults, unit);
  static const std::array<const char*, 3> kDesignCaptions = {"Value", "+Tol", "-Tol"};
  if (entry >= 0)
    for (size_t i = 0; i < 3; ++i) {
      const std::string& label = defaults[static_cast<size_t>(entry)].Labels[i];
      // An entry may name just some of the three boxes; an empty label falls back to the design
      // caption instead of blanking the box.
      valueCaptions_[i] = label.empty() ? kDesignCaptions[i] : label;
    }
  showTolerances_ = gfIsDeviceTypeOfKind(type, pinCount);
}

void DeviceEditorState::RebuildShownDeviceTree() {
  if (device_) gfBuildDeviceTree(deviceTree_, nullptr, device_.get(), false, false, false, false);
}

// The node's tag selects the branch, and its key supplies the names and numbers of the objects it
// stands for. Selection state is recorded first, since the commands run from the menus read it
// instead of taking arguments. Left clicks mostly just select; an element also shows its value,
// and an element pin can complete a connection by mouse.
void DeviceEditorState::NodeClickDeviceDef(const platform::TreeNode& node, int32_t button) {
  selection_.pinNumber = 0;
  labelEditing_ = false;
  if (!device_) return;
  qsb::Device& device = *device_;
  // Key and tag are copied because the commands below can rebuild the tree, after which the node
  // should not be relied on for them.
  const std::string key = node.Key();
  const std::string tag = node.Tag();
  selection_.nodeKey = key;
  const bool right = button == 2;
  // The key is resolved to objects before the branch is known; both results may be null, for
  // instance on a node outside a circuit.
  const auto circuit = gfGetCircuitFromKey(device, key);
  const auto element = gfGetCircuitElementFromKey(circuit.get(), key);
  currentElement_ = element;
  currentCircuit_ = circuit;
  if (right) mouseConnect_ = false;  // a right click ends the connection by mouse
  int32_t item = -1, sub = -1;
  // The answer of a "Set Pin Function" list: its tick, or a function for the menu's tag.
  const auto runFunctionChoice = [this](int32_t choice, const std::string& menuTag) {
    if (choice == 0) {
      listByPartType_ = !listByPartType_;
    } else if (choice >= 2 && choice < 34) {
      RunPinFunctionMenu(choice - 2, menuTag);
    }
  };
  // The closing bar in the searched text separates similar tags: "DVEPS|" does not contain
  // "DVEP|", and "CKTNDS|" does not contain "CKTND|".
  const auto has = [&](const char* what) { return tag.find(what) != std::string::npos; };

  if (has("DV|")) {
    if (!right) return;
    // Adding or deleting a circuit (also a declined deletion) rebuilds the whole tree.
    if (PopUpEditDevice(false) > 1) RebuildShownDeviceTree();
  } else if (has("DVEP|")) {
    const std::string field = gfGetKeyPart("DVEP|", key, false);
    // Text that is no number, or one outside 1 to 1e6, gives pin 0, meaning no pin; the upper
    // bound keeps the cast within int32_t. "12" gives 12 and "0" gives 0.
    double number = 0;
    selection_.pinNumber = platform::TryParseDouble(field, number) && number >= 1 && number <= 1e6
                               ? static_cast<int32_t>(number)
                               : 0;
    // The pin's name doubles as the name of its circuit node, so a later connection by mouse or a
    // deletion can find the node by it.
    selection_.name = selection_.pinNumber >= 1 ? device.PinName(selection_.pinNumber) : std::string();
    selection_.pinKind = 0;
    // Remembered beyond this click, because connecting by mouse refreshes this pin node after a
    // click on a different one.
    selection_.lastPinNodeKey = key;
    if (!right) return;
    if (!currentCircuit_) currentCircuit_ = device.Circuit();
    const bool anyCircuit = currentCircuit_ != nullptr;
    const auto functions = PinFunctionItemsFor(device.DeviceType());
    // Without a circuit there is nothing to connect, so the function list is the whole menu and
    // its answer is used directly. With a circuit the list is a submenu, and the answer must be
    // split first.
    if (!device.Circuit()) {
      auto menu =
          DefinitionMenu("EditPinFunction", "Set Pin Function", PinFunctionItems(functions, listByPartType_));
      menu.tag = "Pin";
      runFunctionChoice(PopUp(menu), "Pin");
    } else {
      auto menu = PinMenu(false, anyCircuit, "Set Pin Function", functions, listByPartType_);
      menu.tag = "Pin";
      SplitChoice(PopUp(menu), item, sub);
      if (item == 6 && sub >= 0) RunAutoConnectMenu(sub);
      if (item == 7) RunEditPinsMenu(item);
      if (item == 8 && sub == 0) ConnectPinsFromList();
      // The mode outlasts this click: left clicks on element pins connect to the selected name
      // until the next right click on the tree ends it.
      if (item == 8 && sub == 1) mouseConnect_ = true;
      if (item == 10) runFunctionChoice(sub, "Pin");
    }
    deviceTree_.SetExpanded(key, true);
  } else if (has("DVEPS|")) {
    if (!right) return;
    // The same pin menu with the device-wide items shown and the connect submenu hidden, as no
    // single pin is selected. The tag "All" passes the chosen function to the command for the
    // undefined pins.
    auto menu = PinMenu(true, false, "Set All Undefined Pin Functions",
                        PinFunctionItemsFor(device.DeviceType()), listByPartType_);
    menu.tag = "All";
    SplitChoice(PopUp(menu), item, sub);
    if (item == 6 && sub >= 0) RunAutoConnectMenu(sub);
    // Item 6 is left out because it opens the auto connect submenu handled above; 10 is the
    // function list.
    if (item >= 0 && item <= 7 && item != 6) RunEditPinsMenu(item);
    if (item == 10) runFunctionChoice(sub, "All");
    // The node is looked up again by key, since a command may have replaced or removed it.
    if (const auto* pinsNode = deviceTree_.Find(key)) gsFillDevicePinNodes(deviceTree_, *pinsNode, &device);
  } else if (has("CKTND|")) {
    // A left click on a node also sets the name, so it can become the target of the connection by
    // mouse in place of a device pin.
    selection_.name = gfGetKeyPart("CKTND|", key, false);
    if (!right) return;
    const bool elements = circuit && circuit->Elements().Count() > 0;
    const bool subCircuits = circuit && circuit->Circuits().Count() > 0;
    const int32_t choice = PopUp(DefinitionMenu("EditNodeMenu", "Edit Node",
                                                {{"Set Node to Element.Pin Connection", true, elements},
                                                 {"Set Node to Circuit.Node Connection", true, subCircuits},
                                                 {"-"},
                                                 {"Delete Node"}}));
    // Read before the command runs, because deleting the node would take its parent link with it.
    const std::string parentKey = node.Parent() ? node.Parent()->Key() : std::string();
    if (choice >= 0) RunEditNodeMenu(choice);
    // The new connection appears below this node, so this node is refreshed; a deletion changes
    // the parent's list instead.
    if (choice == 0 || choice == 1) RefreshDefinitionNode(key);
    // "Delete Node" rebuilds the nodes heading whatever the answer.
    if (choice == 3 && !parentKey.empty()) RefreshDefinitionNode(parentKey);
  } else if (has("CKTES|")) {
    if (!right) return;
    const int32_t choice = PopUp(DefinitionMenu("EditElementsMenu", "Edit Elements",
                                                {{"Add Element", true, true, AddElementItems()},
                                                 {"-"},
                                                 {"Change All Element Values"},
                                                 {"-"},
                                                 {"Delete All Elements"}}));
    // Third-level answers start at this value and carry the leaf's position in their last three
    // digits, so a remainder of 1 is "NPN".
    if (choice >= DeviceDefLeafChoice(0, 0, 0)) {
      // "Add Element" > "Transistor" > one of the four kinds.
      const auto leaf = static_cast<size_t>(choice % 1000);
      if (leaf < std::size(kTransistorKinds)) AddTransistorElements(kTransistorKinds[leaf]);
    }
    SplitChoice(choice, item, sub);
    // The position in the menu differs from the position in the defaults table, so the command
    // receives the translated entry. An unknown caption gives -1 and adds nothing.
    if (item == 0 && AddElementEntry(sub) >= 0) RunAddElementMenu(AddElementEntry(sub));
    if (item == 2 || item == 4) RunEditElementsMenu(item);
    RefreshDefinitionNode(key);
  } else if (has("CKTE|")) {
    if (!element) return;
    showNoTestReplace_ = true;
    // Runs for both buttons, so a right click also brings the element's value into the panel
    // before its menu opens. Values count from 1; an element without values passes null.
    SetValueDisplay(element->ElementType(), element->Pins().Count(),
                    element->ValueCount() >= 1 ? element->Value(1) : nullptr);
    if (!right) return;
    const std::string parentKey = node.Parent() ? node.Parent()->Key() : std::string();
    const int32_t choice = PopUp(DefinitionMenu("EditElementMenu", "Edit Element",
                                                {{"Change Element Value"}, {"-"}, {"Delete Element"}}));
    // False means nothing was changed, which covers a dismissed menu as well, so the display is
    // left alone. A changed value just needs new node text, while a deletion rebuilds the display.
    if (!RunEditElementMenu(choice)) return;
    if (choice == 0) deviceTree_.SetText(key, gfGetElementText(*element));
    if (choice == 2) SetDeviceDisplay();
  } else if (has("CKTNDS|")) {
    if (!right) return;
    RunEditNodesMenu(PopUp(
        DefinitionMenu("EditNodesMenu", "Edit Nodes", {{"Add External Node(s)"}, {"Add Internal Node(s)"}})));
    RefreshDefinitionNode(key);
  } else if (has("CKTPN|")) {
    selection_.elementPin = gfGetKeyPart("CKTPN|", key, false);
    selection_.pinKind = 1;
    if (!right) {
      if (!mouseConnect_) return;
      // In the connection by mouse, the element pin goes to the selected device pin's node; then
      // the trees are recoloured and the last pin node lists its connections again (also after a
      // refused connection, whose message the connecting reports).
      if (element && !selection_.name.empty() &&
          gsAddNodeConnections(device, device.Circuit().get(), selection_.name, element->Key(),
                               selection_.elementPin, "ELEMENT") > 0)
        modified_ = true;
      // The status has to be recomputed before the texts and colours are refreshed, or they would
      // show the state from before the connection.
      gsUpdateDeviceCompletion(&device);
      gsRefreshDevicePinTexts(deviceTree_, device);
      RefreshCompletionColors();
      deviceTree_.SetExpanded(key, true);
      RefreshDefinitionNode(selection_.lastPinNodeKey);
      return;
    }
    // The functions offered follow the element's type, not the device's. The empty menu tag sets
    // this choice apart from "Pin" and "All", which address device pins.
    auto menu = DefinitionMenu(
        "EditPinFunction", "Set Pin Function",
        PinFunctionItems(PinFunctionItemsFor(element ? element->ElementType() : ""), listByPartType_));
    runFunctionChoice(PopUp(menu), "");
    RefreshDefinitionNode(key);
  } else if (has("CKTCNCT|")) {
    selection_.connection = gfGetKeyPart("CKTCNCT|", key, false);
    if (!right) return;
    // Taken before the deletion, which removes this connection from the tree. The parent is
    // refreshed even when the menu is dismissed.
    const std::string parentKey = node.Parent() ? node.Parent()->Key() : std::string();
    if (PopUp(DefinitionMenu("EditPinConnectionMenu", "Edit Pin Connection", {{"Delete Pin Connection"}})) ==
        0)
      DeletePinConnection();
    RefreshDefinitionNode(parentKey);
  } else if (has("CKT|")) {
    if (!right) return;
    const int32_t choice =
        PopUp(DefinitionMenu("EditCircuitMenu", "Edit Circuit Menu",
                             {{"Cut", false}, {"Copy"}, {"Paste", true, CanPasteCircuit()}}));
    if (choice == 1) CopyCircuit();
    if (choice == 2) PasteCircuit();
  } else if (has("DVPTY|")) {
    if (!right) return;
    // The "New" type list retypes the shown device here (the add-device mode goes off).
    SetAddDeviceMenu(false);
    std::vector<DeviceDefMenuItem> types;
    for (const auto& entry : NewTypeMenus()) {
      DeviceDefMenuItem item{entry.caption};
      for (const auto& caption : entry.items) item.items.push_back({caption});
      types.push_back(std::move(item));
    }
    SplitChoice(PopUp(DefinitionMenu("mnuFile(0)", "New", std::move(types))), item, sub);
    // A dismissed menu gives item -1 and must leave before the index is used, as the cast would
    // turn it into a huge number.
    if (item < 0 || static_cast<size_t>(item) >= NewTypeMenus().size()) return;
    const auto& entry = NewTypeMenus()[static_cast<size_t>(item)];
    // A type inside a submenu is taken by its sub-item and a plain entry by its own caption. A
    // heading answered without a sub-item gives an empty caption, so nothing is retyped.
    const std::string caption = sub >= 0 && static_cast<size_t>(sub) < entry.items.size()
                                    ? entry.items[static_cast<size_t>(sub)]
                                : entry.items.empty() ? entry.caption
                                                      : std::string();
    if (!caption.empty() && RunTypeMenuItem(caption)) SetDeviceDisplay();
  } else if (has("DVV|") || has("DVO|")) {
    if (!right) return;
    const bool isValue = has("DVV|");
    // An empty answer leaves the device as it was. Other text goes through FinishLabelEdit, so
    // typing in the prompt and editing the label share one path.
    const std::string answer = isValue ? gfInputDeviceValue(device, "") : gfInputDeviceTolerance(device);
    if (answer.empty()) return;
    FinishLabelEdit(node, answer);
  } else if (tag == "DALS|" || tag == "DAL|") {
    if (right && RunMenu) {
      // The alias items leave the last menu choice alone.
      const bool heading = tag == "DALS|";
      const int32_t choice = RunMenu(
          DefinitionMenu("AliasMenu", "Aliases", {{"Add Alias", heading}, {"Delete Alias", !heading}}));
      if (choice >= 0) popupChosen_ = true, RunAliasMenu(choice);
    }
  }
}

void DeviceEditorState::SetElementNoTest(bool on) {
  // Setting the state it already has returns early, so showing an element in the panel does not
  // mark the device as modified.
  if (!currentElement_ || currentElement_->NoTest() == on) return;
  currentElement_->SetNoTest(on);
  modified_ = true;
}

void DeviceEditorState::SetElementReplaceable(bool on) {
  if (!currentElement_ || currentElement_->Replaceable() == on) return;
  currentElement_->SetReplaceable(on);
  modified_ = true;
}

// Removes the selected connection from its circuit node and returns whether it did. It relies on
// the last click having set both nodeKey and connection. The key of a connection node also carries
// the part of the node or pin it hangs under, and that tells which circuit node to search.
bool DeviceEditorState::DeletePinConnection() {
  if (!device_ || selection_.connection.empty()) return false;
  const auto circuit = device_->Circuit();
  if (!circuit) return false;
  const std::string key = selection_.nodeKey;
  std::string nodeName = gfGetKeyPart("CKTND|", key, false);
  // Connections listed under a device pin have no node part in their key. The pin number is turned
  // into the pin's name, which is the node's name: "3" becomes PinName(3). A number outside the
  // device's pins leaves the name empty.
  if (nodeName.empty()) {
    double number = 0;
    const std::string pin = gfGetKeyPart("DVEP|", key, false);
    if (platform::TryParseDouble(pin, number) && number >= 1 && number <= device_->PinCount())
      nodeName = device_->PinName(static_cast<int32_t>(number));
  }
  std::shared_ptr<qsb::CircuitNode> node;
  // The loop runs to the end, so with equal names the last node is used.
  for (const auto& n : circuit->Nodes())
    if (n && n->Name() == nodeName) node = n;
  if (!node) return false;
  const auto found = node->Connections().Item(std::string_view(selection_.connection));
  if (!found) return false;
  node->psRemoveNodeConnection(found->ObjectRef(), found->ItemRef());
  // Losing a connection can leave an element pin open, so the stored status is recomputed straight
  // after the removal.
  gsUpdateDeviceCompletion(device_.get());
  modified_ = true;
  // The node is found again by key because the tree may have changed, and its parent is reopened
  // to list the remaining connections.
  if (const auto* n = deviceTree_.Find(key); n && n->Parent()) RefreshDefinitionNode(n->Parent()->Key());
  return true;
}

}  // namespace qx
