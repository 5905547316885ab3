/*
 * Holds the device being edited, with a backup copy of it, and drives the library trees and the
 * definition tree that show it. Tree events wired in the constructor lead a click on a library
 * node through ShowDevice, which first settles unsaved edits with PromptToSaveDevice, then through
 * SetDevice to SetDeviceDisplay. Edits go straight into the device and set modified_; Save renews
 * the backup, while Cancel copies it back. Tree nodes are filled when first opened, with a
 * placeholder child standing in until then. DisplayChanged is an optional callback that tells the
 * window to read the display fields again.
 */
#include "app/library/device_editor_state.h"

#include <exception>
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/library/device_assignment.h"
#include "app/library/device_definition_tree.h"
#include "app/library/device_library_state.h"
#include "app/library/device_list_nodes.h"
#include "app/library/device_tree_nodes.h"
#include "app/library/pin_lists.h"
#include "app/library/value_texts.h"
#include "app/model/board_tree_nodes.h"
#include "app/model/cb_nodes.h"
#include "app/model/device_completion.h"
#include "app/model/part_queries.h"
#include "app/probes/completion.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {
// While this program-wide flag is set, both expand handlers return at once, so code can open a
// node that is already filled without filling it again.
bool DeviceTreeBuilding() { return Program().flags.gbvTreeExpanding; }

// The placeholder a node waiting for its first expansion carries.
void AddEditorPlaceholder(platform::TreeView& tree, const platform::TreeNode* node) {
  // Only a childless node gets one, which makes repeated calls harmless. A null node, as from a
  // failed Add or Find, is ignored.
  if (node && node->Children().empty()) gsAddPlaceholderNode(tree, node, "");
}
}  // namespace

// The handlers capture this object's address, so it has to stay in place for as long as its trees
// can raise events; a copy would carry handlers that act on the original.
DeviceEditorState::DeviceEditorState() {
  for (int32_t i = 0; i < 3; ++i) {
    // The three library trees share the same handlers, and the tree number captured by value tells
    // them apart.
    auto& events = libraryTrees_[static_cast<size_t>(i)].events;
    events.Expand = [this, i](const platform::TreeNode& n) { ExpandLibraryNode(i, n); };
    events.Click = [this, i](const platform::TreeNode& n) { ClickLibraryNode(i, n, 1); };
    events.RightClick = [this, i](const platform::TreeNode& n) { ClickLibraryNode(i, n, 2); };
    events.Collapse = [this, i](const platform::TreeNode& n) { CollapseLibraryNode(i, n); };
  }
  deviceTree_.events.Expand = [this](const platform::TreeNode& n) { ExpandDeviceNode(n); };
  deviceTree_.events.Click = [this](const platform::TreeNode& n) {
    NodeClickDeviceDef(n, 1);
    if (DisplayChanged) DisplayChanged();  // an element's value goes into the panel
  };
  deviceTree_.events.Key = [this](int32_t code, int32_t) {
    if (DefinitionTreeKey(code) && DisplayChanged) DisplayChanged();
  };
  deviceTree_.events.BeforeLabelEdit = [this](const platform::TreeNode& n) { return BeforeLabelEdit(n); };
  deviceTree_.events.LabelEditCancelled = [this](const platform::TreeNode& n) { CancelLabelEdit(n); };
  deviceTree_.events.RightClick = [this](const platform::TreeNode& n) {
    PopUpDefinitionNode(n);
    RefreshCompletionColors();
    if (DisplayChanged) DisplayChanged();
  };
}

// The flag is cleared before the click is handled so that an earlier choice cannot mark the device
// modified. A right click that ends without a choice leaves modified_ as it was.
void DeviceEditorState::PopUpDefinitionNode(const platform::TreeNode& node) {
  popupChosen_ = false;
  NodeClickDeviceDef(node, 2);
  if (device_ && popupChosen_) modified_ = true;
  popupChosen_ = false;
}

// Rebuilds tree 0 from the current product. Keys are built from the parent's key, so a board's
// device list sits at "PNK|", then the board key, then "DVS|"; ExpandLibraryNode and the lookups
// here rely on these keys and tags.
void DeviceEditorState::FillDeviceTree() {
  auto& tree = LibraryTree(0);
  tree.Clear();
  const auto* root = tree.Add("", platform::TreeRelation::Child, {.key = "PNK|", .text = "Devices"});
  const auto product = CurrentLibraryProduct();
  if (!root || !product) return;
  qsb::Devices* devices = &product->Devices();
  AddEditorPlaceholder(tree, tree.Add("PNK|", platform::TreeRelation::Child,
                                      {.key = "PNK|ALDK|", .text = "All", .tag = "ALDK|"}));
  // Without boards there is no board level: the types hang directly below the root, and the
  // "Merged Devices" and "Unassigned Devices" nodes are left out.
  if (product->CircuitBoards().Count() == 0) {
    gfAddDevicesNode(tree, tree.Find("PNK|"), devices, nullptr);
    tree.SetExpanded("PNK|", true);
    return;
  }
  for (const auto& board : product->CircuitBoards()) {
    if (!board) continue;
    const std::string boardKey = "PNK|" + gfBuildCBKey(board->Key());
    gfAddCBNode(tree, root, board.get());
    const std::string devicesKey = boardKey + "DVS|";
    // The Exists tests here and below allow for gfAddCBNode having already created these children,
    // as a key must not be added twice.
    if (!tree.Exists(devicesKey))
      tree.Add(boardKey, platform::TreeRelation::Child,
               {.key = devicesKey, .text = "Devices", .tag = "DVS|"});
    gfAddDevicesNode(tree, tree.Find(devicesKey), devices, nullptr);
    tree.SetExpanded(devicesKey, true);
    if (!tree.Exists(boardKey + "MD|"))
      AddEditorPlaceholder(tree, tree.Add(boardKey, platform::TreeRelation::Child,
                                          {.key = boardKey + "MD|", .text = "Merged Devices", .tag = "MD|"}));
    tree.EnsureVisible(devicesKey);
  }
  AddEditorPlaceholder(tree, tree.Add("PNK|", platform::TreeRelation::Child,
                                      {.key = "UADK|", .text = "Unassigned Devices", .tag = "UADK|"}));
}

void DeviceEditorState::ExpandLibraryNode(int32_t index, const platform::TreeNode& node) {
  if (DeviceTreeBuilding()) return;
  auto& tree = LibraryTree(index);
  // A copy of the key is kept because filling changes the tree; the node is looked up again by key
  // at the end.
  const std::string key = node.Key();
  if (!node.Children().empty()) gsRemovePlaceholderNode(tree, node.Children().front());
  // Folder nodes are recognised by their key and handled before the product is fetched, so library
  // folders can be browsed with no project library at hand.
  if (key.find("DL|") != std::string::npos) {
    ExpandLibraryFolder(index, node);
    AddEditorPlaceholder(tree, tree.Find(key));
    return;
  }
  const auto product = CurrentLibraryProduct();
  qsb::Devices* devices = product ? &product->Devices() : nullptr;
  const std::string& tag = node.Tag();
  if (tag == "MD|") {
    // The devices the last library merge loaded.
    tree.RemoveChildren(key);
    // Entry 0 of the key list is skipped. Keys that are no longer found in the library add no
    // node, and without a product the loop does not run.
    const auto& merged = DeviceLib().MergedDeviceKeys;
    for (size_t i = 1; devices && i < merged.size(); ++i)
      if (const auto device = devices->Item(std::string_view(merged[i])))
        gfAddDeviceNode(tree, *tree.Find(key), *device,
                        gfGetCompletionColor(gfGetDeviceCompletion(device.get()), true));
  } else if (tag == "UADK|") {
    gsExpandUnusedDevicesNode(tree, node, devices, "");
  } else if (tag == "DV|") {
    gsExpandDeviceNodeParts(tree, node, CurrentSession().CurrentBoard().get());
  } else if (tag == "ALDK|") {
    gsAddDeviceNodesOfType(tree, node, devices, "");
  } else if (platform::ContainsNoCase(tag, "DVT|")) {
    gsExpandDeviceTypeNode(tree, node, devices);
  } else if (tag == "DVS|") {
    gfAddDevicesNode(tree, &node, devices, nullptr);
  }
  // A node that turned out empty gets its placeholder back, so it can be opened again and filled
  // once there is something to show.
  AddEditorPlaceholder(tree, tree.Find(key));
}

void DeviceEditorState::ExpandDeviceNode(const platform::TreeNode& node) {
  if (DeviceTreeBuilding()) return;
  const std::string key = node.Key();
  if (!node.Children().empty()) gsRemovePlaceholderNode(deviceTree_, node.Children().front());
  gsExpandDeviceNode(deviceTree_, node, device_.get());
  AddEditorPlaceholder(deviceTree_, deviceTree_.Find(key));
}

// File nodes load a device from disk, type nodes offer their defaults menu on a right click only,
// and all other nodes show the device their key leads to.
void DeviceEditorState::ClickLibraryNode(int32_t index, const platform::TreeNode& node, int32_t button) {
  if (node.Key().find("DL|") != std::string::npos) {
    // A file node asks the save prompt first; the load then does nothing for a file it cannot take.
    const bool file = (node.Tag() == "DF|" || node.Tag() == "PDLF|") && node.Text() != "None";
    // An answer of 2 means the edits must stay on screen, so nothing is loaded. Folders and the
    // "None" entry return here without any prompt.
    if (!file || PromptToSaveDevice() == 2) {
      if (file && DisplayChanged) DisplayChanged();
      return;
    }
    const std::string path = GetNodeFolderPath(node) + "/" + node.Text();
    if (node.Tag() == "DF|") LoadDeviceFile(path);
    else LoadPDLDevice(path);
    if (DisplayChanged) DisplayChanged();
    return;
  }
  if (platform::ContainsNoCase(node.Tag(), "DVT|")) {
    if (button == 2 && RunTypeDefaultsMenu(node.Text()) && DisplayChanged) DisplayChanged();
    return;
  }
  // Forced, so a click shows the device even after a cancelled prompt has switched trackParts_
  // off. The prompt can still keep the earlier device in place, which is why device_ is tested
  // again below.
  ShowDevice(gfGetDeviceFromKey(node.Key()), true);
  // PopUpEditDevice returns -1 except for the "Edit Device" rows, which return their position.
  // Above 1 are "Add Circuit" (2) and "Delete Circuit" (3), the choices that call for a rebuilt
  // tree; "Change Device Value" (0) does not.
  if (node.Tag() == "DV|") {
    // A right click on a device also pops the "&Edit" menu up, with "Add Alias" only (its command
    // may rebuild this tree: the node is not used after it).
    if (button == 2 && device_ && PopUpEditDevice(true) > 1) RebuildShownDeviceTree();
  } else {
    // Board, part and other nodes also do what they do in the project tree (a part made current).
    gsTreeNodeClick(LibraryTree(index), node, button);
  }
  if (DisplayChanged) DisplayChanged();
}

// Returns 0 when the caller may replace the device and 2 when it must leave it alone. With
// promptToSave_ off the edits are saved without asking.
int32_t DeviceEditorState::PromptToSaveDevice() {
  if (!modified_) return 0;
  // A device that could not be written stays shown with its edits.
  if (!promptToSave_) return Save() ? 0 : 2;
  switch (platform::MsgBox("The device has changed!  Save changes?", platform::MsgBoxStyle::YesNoCancel)) {
    case platform::MsgBoxResult::Yes: return Save() ? 0 : 2;
    case platform::MsgBoxResult::No: Cancel(); return 0;
    // Cancelling also stops the editor from following, so later unforced ShowDevice calls return
    // early instead of asking again.
    default: trackParts_ = false; return 2;
  }
}

bool DeviceEditorState::ShowDevice(const std::shared_ptr<qsb::Device>& device, bool force) {
  // Tested first, so choosing the device already shown neither prompts nor discards its edits. A
  // null device does not match and goes on to empty the editor.
  if (device && device == device_) return true;
  if (!trackParts_ && !force) return false;
  if (PromptToSaveDevice() == 2) return false;
  SetDevice(device);
  return true;
}

void DeviceEditorState::SetDevice(const std::shared_ptr<qsb::Device>& device) {
  device_ = device;
  // With the path empty, Save writes to the library. Code that loads a device from a file
  // therefore has to set the path after this call, not before it.
  deviceFilePath_.clear();
  backup_.reset();
  if (device_) {
    // The backup is taken before SetDeviceDisplay, which may itself add a value to an inductor.
    // The description is kept beside the copy, and Save and Cancel carry it over separately in the
    // same way.
    backup_ = std::make_shared<qsb::Device>();
    device_->Copy(backup_.get());
    backupDescription_ = device_->Description();
  }
  DeviceLib().CurrentDevice = device_;
  modified_ = false;
  SetDeviceDisplay();
}

// Everything shown is reset before the test for a device, so with none the panel ends up blank.
// The current value, element and circuit have to be dropped because they may belong to the device
// shown before.
void DeviceEditorState::SetDeviceDisplay() {
  deviceTree_.Clear();
  deviceName_.clear();
  deviceType_.clear();
  description_.clear();
  deviceNameColor_ = 0;
  currentValue_.reset();
  currentElement_.reset();
  currentCircuit_.reset();
  // Connecting by mouse lasts until Esc or a right click in the definition tree.
  showOnOff_ = showTolerances_ = showNoTestReplace_ = showValuePanel_ = false;
  if (!device_) return;
  gfBuildDeviceTree(deviceTree_, nullptr, device_.get(), true, true, true, true);
  {
    // The scope must end with this block, or later clicks on the definition tree would find the
    // flag set and expand nothing.
    TreeBuildingScope building;  // the expansion below fills nothing again
    if (!deviceTree_.TopNodes().empty()) deviceTree_.SetExpanded(deviceTree_.TopNodes().front()->Key(), true);
  }
  deviceName_ = device_->PartName();
  deviceType_ = device_->DeviceType();
  description_ = device_->Description();
  deviceNameColor_ = gfGetCompletionColor(gfGetDeviceCompletion(device_.get()), true);
  // The panel shows the device's first value; no element is clicked yet.
  currentElement_.reset();
  showNoTestReplace_ = false;
  // An inductor shown gets its DC resistance as a second value (1 Ohm) when it has none. An
  // inductor without an inductance gets an empty one first: the model hands a blank first value
  // to the next value added, which would make the resistance the inductance.
  if (deviceType_ == "IND" && device_->ValueCount() < 2 &&
      gfIsPinCountValidForType(deviceType_, device_->PinCount())) {
    // An inductor with no values gets 0 Henry and then 1 Ohm; one that has only its inductance
    // gets just the 1 Ohm. With two values present the step is skipped, so showing the device
    // again adds no more.
    const auto first = device_->ValueCount() >= 1 ? device_->MeasuredValue(1) : nullptr;
    if (!first)
      device_->ValueAdd(0, qsb::qviValueType::qvVTHenry, 0, 0);
    else if (first->ValueType() == qsb::qviValueType::qvVTNone && first->Value() == 0.0f)
      first->SetValueType(qsb::qviValueType::qvVTHenry);
    device_->ValueAdd(1.0f, qsb::qviValueType::qvVTOhm, 0, 0);
  }
  // A pin count that does not fit the type shows neither value panel.
  if (gfIsPinCountValidForType(deviceType_, device_->PinCount()))
    SetValueDisplay(deviceType_, device_->PinCount(),
                    device_->ValueCount() >= 1 ? device_->MeasuredValue(1) : nullptr);
}

void DeviceEditorState::SetDescription(const std::string& text) {
  // Equal text returns early, so refilling the field with the stored description does not mark the
  // device modified.
  if (!device_ || device_->Description() == text) return;
  device_->SetDescription(text);
  description_ = text;
  modified_ = true;
}

void DeviceEditorState::DescriptionLostFocus(const std::string& text) {
  if (!device_) {
    description_.clear();
    return;
  }
  device_->SetDescription(text);
  description_ = text;
  modified_ = true;
}

void DeviceEditorState::SetPart(qsb::Part* part) {
  // A null part leaves the earlier setting as it was.
  if (part) addToPartEnabled_ = part->Device() == nullptr;
}

// The result is read back from the part after the assignment, so true means that the part now has
// a device.
bool DeviceEditorState::AddToPart() {
  const auto part = CurrentSession().CurrentBoard() ? gfGetCurrentPart() : nullptr;
  if (!part || !device_) return false;
  gsAssignDeviceToPart(part, device_);
  addToPartEnabled_ = false;
  return part->Device() != nullptr;
}

// A device with a file path goes to its file, any other to the current library. Returns false only
// when writing the file fails; with no device there is nothing to save and the result is true.
bool DeviceEditorState::Save() {
  if (device_ && !deviceFilePath_.empty()) {
    try {
      if (!platform::ContainsNoCase(device_->Tag(), "PDL")) device_->Save(deviceFilePath_);
    } catch (const std::exception& e) {
      // The edits are only in memory: the device stays changed, so closing asks again.
      platform::MsgBox("Could not write " + deviceFilePath_ + ": " + e.what());
      // Leaving here keeps both modified_ and the old backup, so Cancel can still undo the edits.
      return false;
    }
  } else if (device_) {
    if (const auto product = CurrentLibraryProduct()) {
      // A device already in the library was edited in place, so marking the project changed is
      // enough. One that is missing is added under its own key and filled from the edited object.
      if (!gfGetLibraryDevice(&product->Devices(), device_->Key())) {
        if (auto added = product->Devices().Add(device_->Key(), device_->Key())) {
          device_->Copy(added.get());
          added->SetDescription(device_->Description());
          // From here on the editor works on the library's object, so later edits and part
          // assignments reach that one and not the loose original.
          device_ = added;
          DeviceLib().CurrentDevice = device_;
        }
      }
      CurrentSession().MarkChanged();
    }
  }
  if (device_) {
    // The saved state becomes the new point of return: a later Cancel goes back to this save, not
    // to the device as first shown.
    backup_ = std::make_shared<qsb::Device>();
    device_->Copy(backup_.get());
    backupDescription_ = device_->Description();
  }
  modified_ = false;
  return true;
}

void DeviceEditorState::Cancel() {
  // The copy is put back into the library's own device, so parts keep pointing to it.
  if (device_ && backup_ && modified_) {
    // Copies into the existing object, so device_ itself does not change. With no edits pending
    // nothing is copied and only the display is rebuilt.
    backup_->Copy(device_.get());
    device_->SetDescription(backupDescription_);
  }
  modified_ = false;
  // Rebuilt after the restore because the tree and the current value and element may still refer
  // to what the device held before it.
  SetDeviceDisplay();
}

}  // namespace qx
