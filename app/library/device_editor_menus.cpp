// The device editor's menu bar as a table of commands (menu path, control array, index,
// caption) and the dispatch of a chosen row. The type lists under "New" and "Set Type" and the
// ticks are built by the window from NewTypeMenus and SettingTicked.
#include <string>
#include <vector>

#include "app/library/device_editor_state.h"

namespace qx {

// The table is built once and handed out by reference, so callers may keep pointers to its rows,
// as the popup does. The index is the command number that RunMenuCommand tests, not the position
// in the whole table: under "&Clear" the commands are 0, 2 and 4 because the separators take up
// places 1 and 3. A row with an empty control is a separator and runs nothing. The order of rows
// within a path matters too, since the popup hides "Delete Alias" by its place as the second alias
// row.
const std::vector<DeviceEditorMenuItem>& DeviceEditorState::MenuItems() {
  static const std::vector<DeviceEditorMenuItem> kItems = {
      {"File", "mnuFile", 1, "Open"},
      {"File|Save Device", "mnuSave", 0, "As Quorvex XML"},
      {"File|Save Device", "mnuSave", 1, "As Corvane PDL"},
      {"File", "", 0, "-"},
      {"File|Library Directory", "mnuLibraryDir", 0, "Set Quorvex Library Directory"},
      {"File|Library Directory", "mnuLibraryDir", 1, "Set Corvane Part Description Library (PDL) Directory"},
      {"&Edit", "DeviceNameMenu", 0, "Rename"},
      {"&Edit|&Clear", "mnuDeviceClear", 0, "All Device Values"},
      {"&Edit|&Clear", "", 0, "-"},
      {"&Edit|&Clear", "mnuDeviceClear", 2, "All Parts From Current Device"},
      {"&Edit|&Clear", "", 0, "-"},
      {"&Edit|&Clear", "mnuDeviceClear", 4, "Clear All Parts From All Devices"},
      {"&Edit|Delete", "mnuDeleteDevices", 0, "Delete All Unassigned Devices"},
      {"&Edit|Aliases", "mnuAlias", 0, "Add Alias"},
      {"&Edit|Aliases", "mnuAlias", 1, "Delete Alias"},
      {"&Edit|Device Defaults", "mnuDeviceDefaults", 0, "Set All"},
      {"&Edit|Device Defaults", "", 0, "-"},
      {"&Edit|Device Defaults", "mnuDeviceDefaults", 2, "Set Pin Functions"},
      {"&Edit|Device Defaults", "mnuDeviceDefaults", 3, "Set Value"},
      {"&Edit|Device Defaults", "mnuDeviceDefaults", 4, "Set Tolerance"},
      {"Defaults", "mnuDefaults", 0, "Edit Pin Map"},
      {"Defaults", "mnuDefaults", 1, "Edit Value Defaults"},
      {"Defaults", "mnuDefaults", 2, "Set Device Types From Part Name"},
      {"Defaults", "", 0, "-"},
      {"Defaults|Apply Defaults To All Devices", "mnuApplyToAll", 0, "Set All"},
      {"Defaults|Apply Defaults To All Devices", "", 0, "-"},
      {"Defaults|Apply Defaults To All Devices", "mnuApplyToAll", 2, "Set Pin Functions"},
      {"Defaults|Apply Defaults To All Devices", "mnuApplyToAll", 3, "Set Values"},
      {"Defaults|Apply Defaults To All Devices", "mnuApplyToAll", 4, "Set Tolerances"},
      {"Library", "mnuLibrary", 0, "Merge Devices From Library"},
      {"Find", "mnuFind", 0, "Device"},
  };
  return kItems;
}

// Each branch accepts a control only together with the indexes it knows. The result tells the
// caller whether a branch was taken, not whether the command changed something: a rename cancelled
// in its input box still reports ran. Commands that need a window of their own do not open it but
// name it in openForm for the caller.
DeviceEditorState::MenuResult DeviceEditorState::RunMenuCommand(const std::string& control, int32_t index) {
  MenuResult result;
  // Besides picking out the valid commands, this check guards the array lookups below:
  // kTransistors and kForms are indexed directly, so their lists here must match the array sizes.
  // A separator's place, such as index 1 of "mnuDeviceClear", fails the check and falls through to
  // the last branch.
  const auto fixed = [&](std::initializer_list<int32_t> items) {
    for (const int32_t i : items)
      if (i == index) return true;
    return false;
  };
  // The order is the mapping from menu index to element type: 0 gives NFET and 3 gives PNP.
  static const char* const kTransistors[] = {"NFET", "NPN", "PFET", "PNP"};
  if (control == "mnuFile" && index == 1) {
    OpenDeviceFileMenu();
  } else if (control == "mnuSave" && fixed({0, 1})) {
    if (index == 0)
      SaveDeviceAsXml();
    else
      SaveDeviceAsPdl();
  } else if (control == "mnuLibraryDir" && fixed({0, 1})) {
    SetLibraryFolder(index);
  } else if (control == "DeviceNameMenu" && index == 0) {
    RenameDevice();
  } else if (control == "mnuDeviceClear" && fixed({0, 2, 4})) {
    if (index == 0) ClearAllDeviceValues();
    if (index == 2) ClearPartsFromCurrentDevice();
    if (index == 4) ClearAllPartsFromAllDevices();
  } else if (control == "mnuDeleteDevices" && index == 0) {
    // The tree is filled again after the deletion because its nodes may still stand for devices
    // that are gone.
    DeleteAllUnassignedDevices();
    FillDeviceTree();
  } else if (control == "mnuAddTransistorElement" && fixed({0, 1, 2, 3})) {
    AddTransistorElements(kTransistors[index]);
  } else if (control == "mnuAlias" && fixed({0, 1})) {
    RunAliasMenu(index);
  } else if (control == "mnuDeviceDefaults" && fixed({0, 2, 3, 4})) {
    // Defaults can alter the pins and values of the device shown, so its display is rebuilt
    // afterwards.
    RunDeviceDefaults(index);
    SetDeviceDisplay();
  } else if (control == "mnuDefaults" && fixed({0, 1, 2})) {
    // Windows of their own: the pin map, the default values grid, the part type rules.
    static const char* const kForms[] = {"frmPinMap", "frmDefaults", "frmSetPartType"};
    result.openForm = kForms[index];
  } else if (control == "mnuApplyToAll" && fixed({0, 2, 3, 4})) {
    RunApplyDefaults("", index);
    SetDeviceDisplay();
  } else if (control == "mnuLibrary" && index == 0) {
    // Merging brings devices into the library, so the library tree has to be built anew to list
    // them.
    MergeDevicesFromLibrary();
    FillDeviceTree();
  } else if (control == "mnuFind" && index == 0) {
    result.openForm = "frmSearch";
    result.formArgument = 3;  // the device search
  } else {
    // An unknown pair of control and index leaves here with ran still false and without
    // recolouring the trees.
    return result;
  }
  result.ran = true;
  RefreshCompletionColors();
  return result;
}

}  // namespace qx
