// The "&Edit" menu popped up on a device node of either tree: the menu bar's "Edit" rows as
// submenus, so that both trees run the same commands as the menu bar.
#include <string>
#include <vector>

#include "app/library/device_editor_state.h"
#include "app/library/pin_lists.h"
#include "boardlib/devices/device.h"

namespace qx {

namespace {
// The menu bar rows under `path` as the items of a submenu, each with the command it runs.
struct EditPopupRows {
  std::vector<DeviceDefMenuItem> items;
  std::vector<const DeviceEditorMenuItem*> rows;
};

EditPopupRows EditMenuRows(const std::string& path) {
  EditPopupRows out;
  for (const auto& row : DeviceEditorState::MenuItems()) {
    if (path != row.menu) continue;
    out.items.push_back({row.caption});
    out.rows.push_back(&row);
  }
  return out;
}

// Top-level items of the popup, in the order of the menu bar's "Edit" menu.
enum EditPopupItem : int32_t {
  kSetType = 0,
  kRename = 1,
  kClear = 2,
  kDelete = 3,
  kEditDevice = 4,
  kAliases = 5,
  kDeviceDefaults = 6
};

// "Set Type" holds the current type, a separator, then the type entries.
constexpr int32_t kFirstSetTypeEntry = 2;

std::vector<DeviceDefMenuItem> SetTypeItems(const std::string& currentType) {
  std::vector<DeviceDefMenuItem> items{{currentType}, {"-"}};
  for (const auto& entry : DeviceEditorState::SetTypeMenus()) {
    DeviceDefMenuItem item{DeviceEditorState::SetTypeMenuLabel(entry.caption)};
    for (const auto& caption : entry.items) item.items.push_back({caption});
    items.push_back(std::move(item));
  }
  return items;
}

// The type caption a "Set Type" answer names (`leaf` -1 for an item without a submenu); empty
// for none.
std::string SetTypeCaption(const std::string& currentType, int32_t sub, int32_t leaf) {
  if (sub == 0 && leaf < 0) return currentType;
  const auto& entries = DeviceEditorState::SetTypeMenus();
  const int32_t index = sub - kFirstSetTypeEntry;
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return {};
  const auto& entry = entries[static_cast<size_t>(index)];
  if (leaf < 0) return entry.items.empty() ? entry.caption : std::string();
  return static_cast<size_t>(leaf) < entry.items.size() ? entry.items[static_cast<size_t>(leaf)] : std::string();
}
}  // namespace

int32_t DeviceEditorState::PopUpEditDevice(bool libraryTree) {
  if (!device_ || !RunMenu) return -1;
  const qsb::Device& device = *device_;
  const bool withCircuit = device.Circuit() != nullptr;
  const EditPopupRows clear = EditMenuRows("&Edit|&Clear");
  const EditPopupRows del = EditMenuRows("&Edit|Delete");
  EditPopupRows aliases = EditMenuRows("&Edit|Aliases");
  const EditPopupRows defaults = EditMenuRows("&Edit|Device Defaults");
  // The "Devices" tree offers adding an alias only (the aliases are in the definition tree).
  if (libraryTree && aliases.items.size() == 2) aliases.items[1].visible = false;
  const DeviceDefMenu menu{
      "EditDevice",
      "&Edit",
      {{"&Set Type          <Space>", true, true, SetTypeItems(CurrentTypeCaption())},
       {"Rename"},
       {"&Clear", true, true, clear.items},
       {"Delete", true, true, del.items},
       {"Edit Device",
        gfIsMultiElementDevice(device),
        true,
        {{"Change Device Value", true, device.PinCount() == 2},
         {"-"},
         {"Add Circuit", true, !withCircuit},
         {"Delete Circuit", true, withCircuit}}},
       {"Aliases", true, true, aliases.items},
       {"Device Defaults", true, true, defaults.items}},
      {}};
  const int32_t choice = PopUp(menu);
  if (choice == kRename) {
    RunMenuCommand("DeviceNameMenu", 0);
    return -1;
  }
  if (choice < 1000) return -1;
  // An answer from a submenu within a submenu ("Set Type" > "&Capacitor" > "Capacitor").
  const bool leafChoice = choice >= DeviceDefLeafChoice(0, 0, 0);
  const int32_t subChoice = leafChoice ? choice / 1000 : choice;
  const int32_t item = subChoice / 1000 - 1;
  const int32_t sub = subChoice % 1000;
  if (item == kSetType) {
    const std::string caption = SetTypeCaption(CurrentTypeCaption(), sub, leafChoice ? choice % 1000 : -1);
    if (!caption.empty()) RunSetTypeMenuItem(caption);
    return -1;
  }
  if (leafChoice) return -1;
  if (item == kEditDevice) {
    selection_.lastMenuChoice = sub;
    RunEditDeviceMenu(sub);
    return sub;
  }
  const EditPopupRows* rows = item == kClear            ? &clear
                              : item == kDelete         ? &del
                              : item == kAliases        ? &aliases
                              : item == kDeviceDefaults ? &defaults
                                                        : nullptr;
  if (!rows || sub < 0 || static_cast<size_t>(sub) >= rows->rows.size()) return -1;
  const DeviceEditorMenuItem& row = *rows->rows[static_cast<size_t>(sub)];
  if (*row.control) RunMenuCommand(row.control, row.index);
  return -1;
}

}  // namespace qx
