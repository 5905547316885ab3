#pragma once
// The main window's menu bar as data: each entry with its control name and index (the key a
// click dispatches on), caption ("&" marks the access key, "-" is a separator), shortcut and
// design-time state. The window builds its menus from this tree and hands every click back by
// control and index (main_commands).
#include <cstdint>
#include <string>
#include <vector>

namespace qx {

struct MenuEntry {
  std::string control{};  // control name, e.g. "mnuFixture"
  int16_t index = -1;     // index in the control array; -1 for a single control
  std::string caption{};
  std::string shortcut{};  // "Ctrl+M", "F12", "" for none
  bool visible = true;
  bool checked = false;
  bool enabled = true;
  std::string tooltip{};  // why a disabled entry cannot be chosen
  std::vector<MenuEntry> items{};

  bool IsSeparator() const { return caption == "-"; }
  // "mnuFixture(2)" or "CloseMenu": the entry's key in dispatch and dumps.
  std::string Key() const;
};

using MenuBar = std::vector<MenuEntry>;

// The menu bar as the window's design gives it (before InitMainMenus).
MenuBar gfMainMenus();
// The state the window's load gives the menus: "Auto Center" ticked, the BOM compare, "Add
// &Revision" with its separator, "Comparison Report" and "Plate Drill Report" visible.
void InitMainMenus(MenuBar& menus);

// The entry with the control name and index (compared exactly), anywhere in the tree; null when
// there is none.
MenuEntry* gfFindMenuEntry(MenuBar& menus, const std::string& control, int16_t index = -1);
const MenuEntry* gfFindMenuEntry(const MenuBar& menus, const std::string& control, int16_t index = -1);
// The entry with the key (see MenuEntry::Key).
MenuEntry* gfFindMenuKey(MenuBar& menus, const std::string& key);

// The menu bar as text, one entry a line indented by depth.
std::string gfDumpMenus(const MenuBar& menus);

}  // namespace qx
