#pragma once
// The device editor's logic ("frmDevice"): the device tree of its "Devices" tab, the current
// device shown with its definition tree, name, type and description, the link to the main window's
// current part and the modified flag behind "Save".
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/progress_bar.h"
#include "platform/ui/tree_view.h"

namespace qsb {
class Circuit;
class CircuitElement;
class CircuitValue;
class Device;
class Part;
}  // namespace qsb

namespace qdr {
class QuorvexDataReader;
}

namespace qx {

// A context menu of the definition tree as it is about to open: its items' captions and states.
struct DeviceDefMenuItem {
  std::string caption;
  bool visible = true;
  bool enabled = true;
  std::vector<DeviceDefMenuItem> items = {};  // the item's submenu, if it has one
  bool checkable = false;                     // a tick ("List By Part Type")
  bool checked = false;
};
// The answer for the sub-item `sub` of item `item`'s submenu; a plain item answers its index.
constexpr int32_t DeviceDefSubChoice(int32_t item, int32_t sub) { return (item + 1) * 1000 + sub; }
// The answer for the item `leaf` of a submenu within a submenu ("Add Element" > "Transistor").
constexpr int32_t DeviceDefLeafChoice(int32_t item, int32_t sub, int32_t leaf) {
  return DeviceDefSubChoice(item, sub) * 1000 + leaf;
}
struct DeviceDefMenu {
  std::string name;  // "EditDevice", "EditPinMenu", "EditPinFunction", ...
  std::string caption;
  std::vector<DeviceDefMenuItem> items;
  std::string tag;  // "Pin" or "All" for the pin function list
  const DeviceDefMenuItem* Item(const std::string& caption) const;
};

// What a click on the definition tree selected for the window's commands.
struct DeviceDefSelection {
  int32_t pinNumber = 0;
  std::string name;        // a device pin's name or a circuit node's name
  std::string elementPin;  // an element pin's name
  int32_t pinKind = 0;     // 0 device pin, 1 element pin
  std::string connection;  // a connection node's text
  std::string lastPinNodeKey;
  std::string nodeKey;  // the node last clicked
  int32_t lastMenuChoice = -1;
};

// One command of the editor's menu bar: its menu path ("&Edit|&Clear"), control array and
// index; a caption "-" is a separator.
struct DeviceEditorMenuItem {
  const char* menu;
  const char* control;
  int16_t index;
  const char* caption;
};

class DeviceEditorState {
 public:
  // ---- The menu bar's commands (device_editor_menus.cpp) ----
  static const std::vector<DeviceEditorMenuItem>& MenuItems();
  // What a menu command asks of the window: a window of its own opened by name (with the
  // argument), else nothing; `ran` false for a control and index the table does not hold.
  struct MenuResult {
    bool ran = false;
    std::string openForm;
    int32_t formArgument = -1;
  };
  MenuResult RunMenuCommand(const std::string& control, int32_t index);

  DeviceEditorState();
  DeviceEditorState(const DeviceEditorState&) = delete;
  DeviceEditorState& operator=(const DeviceEditorState&) = delete;

  // Tab 0 the device tree, 1 the device library folder, 2 the part description folder.
  platform::TreeView& LibraryTree(int32_t index) { return libraryTrees_.at(static_cast<size_t>(index)); }
  platform::TreeView& DeviceTree() { return deviceTree_; }

  // "Devices" ("PNK|") with "All", then per board of the current product its "Devices" with the
  // type nodes and "Merged Devices", then "Unassigned Devices"; without boards the type nodes
  // go straight under the root.
  void FillDeviceTree();
  // The expand handlers of the trees (nothing while a tree is being built).
  void ExpandLibraryNode(int32_t index, const platform::TreeNode& node);
  void ExpandDeviceNode(const platform::TreeNode& node);
  // A click on a library tree node: a device node shows its device; "All", a board or
  // "Unassigned Devices" clears the panel; a type node changes nothing.
  void ClickLibraryNode(int32_t index, const platform::TreeNode& node, int32_t button);

  // Raised after a click changed the current device (the window refreshes its panel).
  std::function<void()> DisplayChanged;

  // The save prompt before another device is shown or the window closes: nothing changed, 0;
  // "Prompt To Save" off saves without asking; else "The device has changed!  Save changes?"
  // Yes saves, No puts the copy back, Cancel unticks "Track Parts" and gives 2.
  int32_t PromptToSaveDevice();
  // Shows the device after the save prompt, unless it is shown already, "Track Parts" is off and
  // force is not set, or the prompt was cancelled. False when the old device stays.
  bool ShowDevice(const std::shared_ptr<qsb::Device>& device, bool force);
  bool TrackParts() const { return trackParts_; }
  void SetTrackParts(bool on) { trackParts_ = on; }
  bool PromptToSave() const { return promptToSave_; }
  void SetPromptToSave(bool on) { promptToSave_ = on; }

  // Makes the device current (none clears the panel), keeping a copy for Cancel.
  void SetDevice(const std::shared_ptr<qsb::Device>& device);
  const std::shared_ptr<qsb::Device>& CurrentDevice() const { return device_; }
  // Fills the definition tree and the panel texts from the current device.
  void SetDeviceDisplay();
  const std::string& DeviceName() const { return deviceName_; }
  int32_t DeviceNameColor() const { return deviceNameColor_; }
  const std::string& DeviceType() const { return deviceType_; }
  const std::string& Description() const { return description_; }
  // A description typed into the box: stored on the device and marks it changed.
  void SetDescription(const std::string& text);
  // Leaving the description box stores its text and marks the device changed, typed or not;
  // with no device shown the box is emptied.
  void DescriptionLostFocus(const std::string& text);

  // "Add To Part" is offered for a part without a device; no part changes nothing.
  void SetPart(qsb::Part* part);
  bool AddToPartEnabled() const { return addToPartEnabled_; }
  // "Add To Part": the main view's current part gets the shown device (the pin count question
  // of the assignment first); the button goes off. False when nothing was given.
  bool AddToPart();

  // ---- Device type commands and definition tree edits (device_type_commands.cpp) ----
  // Gives the current device the type: a circuit of a single-element device goes, the first value
  // is made or retyped with the type's default tolerances, a one-pin test point or connector
  // retypes its parts' pads. Marks the device changed.
  void RunSetDeviceTypeMenu(const std::string& typeKey);
  // Asks "Enter the device Part Number" and makes a device of the type in the product's library
  // ("Device already exists!" for a part number taken); shows it. False when nothing was made.
  bool RunNewDeviceTypeMenu(const std::string& typeKey);
  // A key typed on a definition node: on the value node "1" to "9", "-" and "." start an edit
  // whose text is the key (true and the text); anything else starts nothing.
  bool StartValueTyping(const platform::TreeNode& node, char key, std::string& text) const;
  // The end of a label edit: the value node reads the text as the device's value, the tolerance
  // node as its tolerances ("5", "5,10"); "Invalid Value: " and false for an unreadable text
  // (the node shows its stored text again). Other nodes refuse every edit; an empty text changes
  // nothing.
  bool FinishLabelEdit(const platform::TreeNode& node, const std::string& text);
  // A key on the definition tree's selected node (virtual-key number): Enter opens the node's
  // menu as a right click does (not on the pins heading); "1" to "9", "-" and "." on the value
  // node, while no label edit runs, make the node's text that character and start a label edit of
  // it ("0" does not). True when it acted.
  bool DefinitionTreeKey(int32_t keyCode);
  // A label edit of a definition node about to start: only the value and tolerance nodes edit.
  bool BeforeLabelEdit(const platform::TreeNode& node);
  // A label edit left with Esc: the value node shows its stored value again.
  void CancelLabelEdit(const platform::TreeNode& node);
  bool LabelEditing() const { return labelEditing_; }

  // ---- Definition tree clicks (device_def_clicks.cpp) ----
  // Pops a menu up and answers the index of the chosen item, -1 for none (the window shows it).
  std::function<int32_t(const DeviceDefMenu&)> RunMenu;
  // A click (button 2 right) on a definition node: selects what the node names, opens the node's
  // menu on a right click and refreshes the nodes the chosen command changed.
  void NodeClickDeviceDef(const platform::TreeNode& node, int32_t button);
  const DeviceDefSelection& Selection() const { return selection_; }
  // The value panel: the on/off options for a 2-pin switch or jumper, else the value boxes with
  // the tolerance boxes where the type has tolerances; "No Test" and "Replaceable" for elements.
  bool ShowOnOffOptions() const { return showOnOff_; }
  // The value panel (the boxes or the on/off options) shows: off while the device's pin count
  // does not fit its type.
  bool ShowValuePanel() const { return showValuePanel_; }
  bool ShowToleranceBoxes() const { return showTolerances_; }
  bool ShowNoTestReplace() const { return showNoTestReplace_; }
  const std::shared_ptr<qsb::CircuitValue>& CurrentValue() const { return currentValue_; }
  void SetValueDisplay(const std::string& type, int32_t pinCount,
                       const std::shared_ptr<qsb::CircuitValue>& value);
  // ---- Services of the window (device_editor_show.cpp) ----
  // The first collapsed node named like the device's type is expanded (filled by its expander),
  // then every node named like the device is made visible and bold, all others plain.
  void ShowDeviceInTree(platform::TreeView& tree, const qsb::Device* device);
  // The first element node ("CKTE|") whose key holds the element's key (any letter case) shows
  // the element's name, value and type again.
  void UpdateElementNodeText(qsb::CircuitElement* element);
  // The definition tree, the device tree and the name label coloured by completion, then the
  // device nodes of every other tree of the program.
  void RefreshCompletionColors();

  // ---- Edit menu: rename, aliases, clearing (device_edit_commands.cpp) ----
  // "Rename": "Enter the Device name." offering the name; a non-empty answer renames the device
  // and every node of it in the device tree and the definition tree. False when nothing changed.
  bool RenameDevice();
  // "Aliases": 0 "Add Alias" asks "Enter the Alias Part Number."; 1 "Delete Alias" removes the
  // alias named like the selected definition node. The aliases node is rebuilt. False when
  // nothing changed.
  bool RunAliasMenu(int32_t item);
  // "Clear" > "All Device Values" (after Yes): every device's non-zero first value and its
  // tolerances set to 0; "Cleared n devices.". The count.
  int32_t ClearAllDeviceValues();
  // "Clear" > "All Parts From Current Device" (after Yes): the parts of every board that use the
  // current device lose it; "Cleared n parts." (0 after No). The count.
  int32_t ClearPartsFromCurrentDevice();

  // "Add Element" > "Transistor" > "NFET", "NPN", "PFET" or "PNP": "Enter the transistor name or
  // sequence (T1-T8)." offering the next free transistor name; the named elements the device's
  // circuit lacks are added (the circuit is made when missing). False when nothing was asked for.
  bool AddTransistorElements(const std::string& elementType);

  // "Connect Pin(s) To Circuit" > "List" on the clicked device pin: "Enter the Element.Pin
  // connection (R1.1), or sequence (R1-R5.1)."; the element pins are connected to the pin's node
  // of the device's circuit. The number of connections made.
  int32_t ConnectPinsFromList();

  // ---- File > New type menus (device_type_menus.cpp) ----
  // The nine entries of "New" in order, each with the captions of its submenu ("Logic" and
  // "Other" have none).
  struct TypeMenuEntry {
    std::string caption;
    std::vector<std::string> items;
  };
  static const std::vector<TypeMenuEntry>& NewTypeMenus();
  // Opening the "File" menu turns the add-device mode on: the type items then make a new device
  // (pin count 0); with it off they retype the current device (its pin count).
  void SetAddDeviceMenu(bool add) { addDeviceMode_ = add; }
  bool AddDeviceMode() const { return addDeviceMode_; }
  // A type item chosen (its caption, or "Logic" / "Other"): true when a device was made or
  // retyped.
  bool RunTypeMenuItem(const std::string& caption);
  // "Resistor Package" of add-device mode: 0 "General", 1 "Common Pin", 2 "Adjacent Pin
  // Connections", 3 "Opposite Pin Connections" with the name, pin count, value and common pin
  // asked for ("Add Resistor Pack").
  bool RunResistorPackMenu(int32_t packType);

  // "Edit" > "Set Type": the current device retyped whatever the add-device mode; item 0 of the
  // menu ("Resistor" at first) then shows the caption chosen. False without a device or type.
  bool RunSetTypeMenuItem(const std::string& caption);
  // The entries of "Set Type" below its current type and separator: those of "New", with "Other"
  // holding "Other", "TestPoint" and "Graphic"; SetTypeMenuLabel gives an entry's shown caption.
  static const std::vector<TypeMenuEntry>& SetTypeMenus();
  static std::string SetTypeMenuLabel(const std::string& caption);
  const std::string& CurrentTypeCaption() const { return currentTypeCaption_; }
  // A type key picked in the type list by the user: the current device retyped, and item 0 of
  // "Set Type" then shows that key. False without a device.
  bool RunTypeComboChange(const std::string& typeKey);

  // ---- File menu: opening, saving as a device or part description file, folders
  // (device_file_menu.cpp) ----
  // "Open": after the save prompt, a "Device" file asked for and made the current device.
  bool OpenDeviceFileMenu();
  // "Save Device" > "As Quorvex XML": the device written to the "Device" file asked for (the
  // device stays tied to where it came from). "No Device Selected!" without a device.
  bool SaveDeviceAsXml();
  // "Save Device" > "As Corvane PDL": "Save Device As Corvane PDL" in the part description
  // folder; an existing file replaced only after Yes; the PDL tree read again.
  bool SaveDeviceAsPdl();
  // "Library Directory": 0 the device library folder, 1 the part description folder, each
  // offering its own folder ("Edit Library Path"); a folder that does not exist is refused with
  // "Directory <path> does not exist!". The tree of the folder is read again. False when nothing
  // changed.
  bool SetLibraryFolder(int32_t item);

  // ---- Type defaults pop-up (device_type_defaults_menu.cpp) ----
  // "Apply Defaults To Device Type" of a type node: "Set All <T> Defaults", "-", "Set <T> Pin
  // Function Defaults" (enabled for types with default pins), "Set <T> Value Defaults", "Set <T>
  // Tolerance Defaults".
  static DeviceDefMenu TypeDefaultsMenu(const std::string& type);
  // A right click on a type node with defaults: the menu, then the chosen item applied to every
  // device of the type. False when the type has none or nothing was chosen.
  bool RunTypeDefaultsMenu(const std::string& type);

  // ---- Value panel boxes (device_value_panel.cpp) ----
  // Captions of "Value", the first and the second limit box: the defaults entry's of the type last
  // shown ("Value", "+Tol", "-Tol" at first; a type without an entry leaves them). Box texts 0 to
  // 2 of the current value (limits empty without an entry), 3 the inductor's DC resistance (empty
  // while it has none).
  std::string ValueCaption(int32_t box) const;
  std::string ValueBoxText(int32_t box) const;
  // The completion (0 to 2) a box is coloured with; -1 for no value.
  int32_t ValueBoxCompletion(int32_t box) const;
  // Reads a typed box into the current value: an empty value box keeps the value; a text that
  // cannot be read gives "Invalid Value: " (when showMessages) and changes nothing; the DC
  // resistance is a number of 0 to 1000 ("Ohm" dropped), added to an inductor only now. True
  // when the value changed; the device is marked changed either way.
  bool ApplyValueEntry(int32_t box, const std::string& text, bool showMessages);
  // The DC resistance box shows for an "IND" device.
  bool ShowDCResistance() const { return device_ && !currentElement_ && deviceType_ == "IND"; }
  // The on/off options: 0 "Open (Off)" for a value above 1000, else 1 "Closed (On)"; choosing one
  // sets 10000 or 0.
  int32_t ValueOption() const;
  void SetValueOption(int32_t option);
  // "Allow Zero Value" shows for an ohm value. Setting it writes the flag on the device's first
  // measured value and marks the device changed; false (nothing done) without such a value. The
  // window then applies its value boxes 0 to 2 again without messages.
  bool ShowAllowZeroValue() const;
  bool AllowZeroValue() const;
  bool SetAllowZeroValue(bool on);
  bool ElementNoTest() const;
  bool ElementReplaceable() const;

  // "No Test" and "Replaceable" of the clicked element; the device counts as changed.
  void SetElementNoTest(bool on);
  void SetElementReplaceable(bool on);
  // "Delete Pin Connection" on the clicked connection: the circuit node is the one the key names
  // ("CKTND|"), else the node of the pin ("DVEP|" number) by the pin's name. False when none went.
  bool DeletePinConnection();

  // ---- Circuit commands of the definition tree's menus (device_circuit_commands.cpp) ----
  // The circuit of the node last clicked (the device's or a sub-circuit); none before a click.
  const std::shared_ptr<qsb::Circuit>& CurrentCircuit() const { return currentCircuit_; }
  // Device menu: 2 "Add Circuit" (named after the device), 3 "Delete Circuit" after Yes.
  void RunEditDeviceMenu(int32_t item);
  // "Add Element" item i of the defaults table (9, the transistors, has its own submenu):
  // "Enter the <TypeName> name or sequence (<P>1-<P>8)." offering the first free name; the
  // missing elements are added to the device's circuit. False when nothing was asked for.
  bool RunAddElementMenu(int32_t index);
  // Elements menu: 2 "Change All Element Values", 4 "Delete All Elements" after Yes.
  void RunEditElementsMenu(int32_t item);
  // Element menu: 0 "Change Element Value" ("Invalid Value: " for a text without a number),
  // 2 "Delete Element" after Yes, then the pins follow the circuit's connections. False when
  // nothing changed.
  bool RunEditElementMenu(int32_t item);
  // Node menu on the clicked circuit node: 0 "Set Node to Element.Pin Connection", 1 "Set Node
  // to Circuit.Node Connection", 3 "Delete Node" after Yes. The connections made or nodes gone.
  int32_t RunEditNodeMenu(int32_t item);
  // Nodes menu: 0 "Add External Node(s)" offering the first free number, 1 "Add Internal
  // Node(s)" offering the first free "Int" name. False when nothing was asked for.
  bool RunEditNodesMenu(int32_t item);
  // "Auto Connect Pins To Circuit": 0 "Common Pin", 1 "Adjacent Pins", 2 "Opposite Pins" with
  // their prompts (a diode pack, "DPCK" or "LEDPCK", is asked for its diode letter instead of
  // Yes/No); afterwards the pins follow the circuit. The connections made.
  int32_t RunAutoConnectMenu(int32_t item);
  // "Connect Pin(s) To Circuit" > "On Mouse Click": until Esc (or a right click) a click on an
  // element pin connects it to the selected device pin's node.
  void SetMouseConnectMode(bool on) { mouseConnect_ = on; }
  bool MouseConnectMode() const { return mouseConnect_; }

  // ---- Pin commands (device_pin_commands.cpp) ----
  // "Pin" menu item: 0 "Add Pins", 1 "Delete Pins", 3 "Reset All Pin Functions", 4 "Set Default
  // Pin Functions", 7 "Clear All Pin To Circuit Connections".
  void RunEditPinsMenu(int32_t item);
  // Pin function f for the selection: the clicked element pin, the clicked device pin (menu tag
  // "Pin") or every undefined device pin ("All"). A boundary-scan function marks the parts' pins.
  void RunPinFunctionMenu(int32_t function, const std::string& menuTag);
  // Which of the 32 pin function items the type offers ("List By Part Type" on), else all.
  std::vector<bool> PinFunctionItemsFor(const std::string& typeKey) const;
  bool ListByPartType() const { return listByPartType_; }
  void SetListByPartType(bool on) { listByPartType_ = on; }

  // ---- Defaults and library merge commands (device_defaults_commands.cpp) ----
  // The menu ticks, stored as "True"/"False" under their settings keys the moment they change:
  // "AutoSetTolDefaults" (on at first), "OverwriteDeviceValues", "AutoMergeDevices",
  // "SkipCompleteDevices" (off at first). The new tick.
  bool ToggleSetting(const std::string& key);
  bool SettingTicked(const std::string& key) const;
  // "This will overwrite existing <what> on all <type> devices!  Continue?" while overwriting is
  // ticked; true without a question otherwise.
  bool PromptForOverwrite(const std::string& type, const std::string& what);
  // "Apply Defaults To Device Type" (a type) or "Apply Defaults To All Devices" (an empty type):
  // 0 "Set All", 2 "Set Pin Functions", 3 "Set Values", 4 "Set Tolerances". Values and
  // tolerances go only into zeros unless overwriting is ticked. The count reported.
  int32_t RunApplyDefaults(const std::string& type, int32_t item);
  // "Device Defaults" on the current device, the same items, no question.
  void RunDeviceDefaults(int32_t item);
  // "Merge Devices From Library" with the main window's progress bar; "Merged n devices!". Esc
  // (EscapePressed) stops it between two devices, with the count so far.
  int32_t MergeDevicesFromLibrary();
  // Esc in the window: the connection by mouse ends and a running merge stops.
  void EscapePressed() {
    mouseConnect_ = false;
    mergeBar_.UserCancel();
  }

  // ---- Device, part and circuit commands (device_part_commands.cpp) ----
  // "Delete All Unassigned Devices": after Yes, every device no part of the product uses goes,
  // found in one walk over the parts; "Deleted n devices." (0 after No); the project is marked
  // changed after Yes or No. The count.
  int32_t DeleteAllUnassignedDevices();
  // "Clear All Parts From All Devices": after Yes every part loses its device; "Cleared n parts."
  // counts the parts visited (0 after No); the project is marked changed after Yes or No.
  int32_t ClearAllPartsFromAllDevices();
  // "Copy" and "Paste" of the current device's circuit ("Paste saved circuit?"); the pins'
  // functions then follow the circuit's connections (Analog when connected, else IntNC).
  void CopyCircuit();
  bool CanPasteCircuit() const { return clipboard_ != nullptr; }
  void PasteCircuit();
  // "Change All Element Values": "Enter the new value." offering "0"; a text that holds no number
  // is refused with "Invalid Value: ". False when nothing changed.
  bool ChangeAllElementValues();

  // ---- Resistor packs (device_resistor_pack.cpp) ----
  // A new "RPCK" device of pins "1" to "N" (Analog) with resistors "1R", "2R", ... of the value:
  // pack type 0 "General" (N / 2 resistors, halves to even, unconnected), 1 "Common Pin" (N - 1,
  // pin "2" of each on the common pin), 2 "Adjacent" (pins 2k-1 and 2k), 3 "Opposite" (pins k and
  // N + 1 - k). "Device already exists!" for a taken name; a pin count outside 1 to 10,000 gets a
  // message. Saved into the product's library and shown. False when nothing was made.
  bool AddResistorPack(const std::string& name, int64_t pinCount, int32_t packType, float value,
                       const std::string& commonPin);

  // ---- Library folders and device files (device_library_folders.cpp) ----
  // The device library folder ("DefaultDeviceDir") and the part description folder
  // ("DefaultPDLDir"); both default to "Devices" under the user's data folder.
  std::string DeviceFolder() const;
  std::string PDLFolder() const;
  // Tree 1 (device files, "qxd") or 2 (part description files) rooted at its folder ("DL|"),
  // first level listed; empty for a missing folder.
  void FillDeviceLibraryTree();
  void FillPDLLibraryTree();
  // The folder that holds the node: its ancestors' texts joined by "/".
  std::string GetNodeFolderPath(const platform::TreeNode& node) const;
  // A collapsed folder node forgets what was read.
  void CollapseLibraryNode(int32_t index, const platform::TreeNode& node);
  // Makes the device of a device file current (a new device tied to its file); false when the
  // path is no non-empty ".qxd" file.
  bool LoadDeviceFile(const std::string& path);
  // Makes the device of a part description file current through the data reader's "PDL" device
  // reader (Tag "PDL", never written back); a file it rejects gives "<path> is not a valid PDL
  // file!" and no device. False when nothing was read.
  bool LoadPDLDevice(const std::string& path);
  const std::string& DeviceFilePath() const { return deviceFilePath_; }

  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  // "Save": a device from a file is written back to it (never a "PDL" one); any other device is
  // kept in the product's library (added as a copy when the library lacks it). The flag goes down.
  // A file that cannot be written says so and keeps the flag and the copy: false.
  bool Save();
  // "Cancel": the edits of the current device are undone from its copy.
  void Cancel();

 private:
  void RefreshDefinitionNode(const std::string& key);
  int32_t PopUp(const DeviceDefMenu& menu);
  // The definition tree's pop-up for the node as a right click opens it; the device counts as
  // changed when an item was chosen (a pop-up closed without a choice changes nothing).
  void PopUpDefinitionNode(const platform::TreeNode& node);
  // The "&Edit" menu popped up on a device node (device_edit_popup.cpp): the menu bar's "Edit"
  // commands with "Edit Device" shown for a multi-element device. In the "Devices" tree only
  // "Add Alias" is offered. Runs the chosen command; answers the "Edit Device" item chosen, or -1.
  int32_t PopUpEditDevice(bool libraryTree);
  // The whole definition tree built again for the shown device with its type and value rows and
  // nothing expanded: after "Add Circuit" and "Delete Circuit" (also a declined deletion).
  void RebuildShownDeviceTree();
  void ExpandLibraryFolder(int32_t index, const platform::TreeNode& node);
  std::array<platform::TreeView, 3> libraryTrees_;
  platform::TreeView deviceTree_;
  std::shared_ptr<qsb::Device> device_;
  std::shared_ptr<qsb::Device> backup_;
  std::string deviceName_, deviceType_, description_;
  int32_t deviceNameColor_ = 0;
  bool addToPartEnabled_ = false;
  bool modified_ = false;
  bool popupChosen_ = false;  // a pop-up of the definition tree was answered with an item
  DeviceDefSelection selection_;
  std::shared_ptr<qsb::CircuitValue> currentValue_;
  std::shared_ptr<qsb::CircuitElement> currentElement_;
  std::shared_ptr<qsb::Circuit> currentCircuit_;
  bool mouseConnect_ = false;
  bool labelEditing_ = false;  // a label edit of the definition tree is under way
  platform::ProgressBar mergeBar_;  // the merge's cancel
  bool showOnOff_ = false, showTolerances_ = false, showNoTestReplace_ = false, showValuePanel_ = false;
  std::array<std::string, 3> valueCaptions_{"Value", "+Tol", "-Tol"};  // lblValue, lblTol(0), lblTol(1)
  bool listByPartType_ = true;
  bool addDeviceMode_ = false;
  std::string currentTypeCaption_ = "Resistor";
  std::shared_ptr<qsb::Device> clipboard_;
  bool trackParts_ = true;
  bool promptToSave_ = true;
  std::string backupDescription_;
  std::shared_ptr<qdr::QuorvexDataReader> pdlReader_;  // made on the first part description file
  std::string deviceFilePath_;  // the file the shown device came from; empty for a library device  // the
                                // device's copy leaves the description out
};

}  // namespace qx
