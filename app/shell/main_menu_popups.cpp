/*
 * Shows parts of the main menu bar as pop-ups and turns the chosen row into an ordinary menu click
 * on the commands object. The other routines end in gfPopupMainSubmenu, which flattens a submenu
 * into rows for the platform's pop-up and maps the answer back to its entry. They pass it a copy
 * of the submenu, because a click may alter the bar while entries are still in use. The project
 * tree reaches these menus through callbacks that gsSetTreeMenuCommands installs and removes.
 */
#include "app/shell/main_menu_popups.h"

#include <functional>
#include <vector>

#include "app/shell/main_commands.h"
#include "app/shell/main_menus.h"
#include "app/views/tree_click_calls.h"
#include "platform/ui/command_table.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Holds a pointer it does not own; the commands object must be withdrawn through
// gsSetTreeMenuCommands before it goes away.
MainCommands*& TreeMenuCommands() {
  static MainCommands* commands = nullptr;
  return commands;
}

}  // namespace

bool gfPopupMainSubmenu(MainCommands& commands, const MenuEntry& submenu) {
  std::vector<platform::Command> rows;
  std::vector<const MenuEntry*> entries;
  // Walks the submenu depth first and fills `rows` and `entries` in step, so one index serves
  // both. `entries` points into the submenu, which must stay unchanged until the choice is
  // handled.
  std::function<void(const MenuEntry&, const std::string&)> add = [&](const MenuEntry& menu,
                                                                       const std::string& parent) {
    for (const MenuEntry& item : menu.items) {
      // Keys are numbered because control names would not do: separators may have none. The first
      // row is "entry0", and its children name that key as their parent.
      const std::string key = "entry" + std::to_string(entries.size());
      entries.push_back(&item);
      rows.push_back({.key = key,
                      .caption = item.caption,
                      .tooltip = item.tooltip,
                      .shortcut = item.shortcut,
                      .parent = parent,
                      .checkable = item.checked,
                      .checked = item.checked,
                      .enabled = item.enabled && commands.MenuAvailable(item),
                      .visible = item.visible});
      add(item, key);
    }
  };
  add(submenu, "");
  const platform::PopupAnswer answer = platform::Messages().PopupMenu({.rows = &rows, .root = ""});
  if (answer.dismissed) return false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].key != answer.key) continue;
    // The click may change the bar's entries: it is given its own copy of the name.
    const std::string control = entries[i]->control;
    commands.MenuClick(control, entries[i]->index);
    return true;
  }
  return false;
}

bool gfPopupMainMenuOf(MainCommands& commands, const std::string& control, int16_t index, bool holding) {
  const MenuEntry* found = nullptr;
  std::function<void(const MenuEntry&)> search = [&](const MenuEntry& menu) {
    for (const MenuEntry& item : menu.items) {
      if (found) return;
      // When `holding`, the result is the menu being searched rather than the matching entry. A
      // top menu has no holder and is therefore matched only in the other case.
      if (item.control == control && item.index == index) found = holding ? &menu : &item;
      search(item);
    }
  };
  for (const MenuEntry& top : commands.Menus()) {
    if (found) break;
    if (top.control == control && top.index == index && !holding) found = &top;
    search(top);
  }
  if (!found || found->items.empty()) return false;
  const MenuEntry shown = *found;  // the click may change the bar while the copy is up
  return gfPopupMainSubmenu(commands, shown);
}

void gsPopupToolsMenu(MainCommands& commands, int32_t item) {
  commands.MenuClick("ToolsMenu");
  // Looked up after the click, which may change the entries and would leave an earlier pointer
  // invalid.
  const MenuEntry* tools = gfFindMenuEntry(commands.Menus(), "ToolsMenu");
  if (!tools || item < 0 || item >= static_cast<int32_t>(tools->items.size())) return;
  const MenuEntry& entry = tools->items[static_cast<std::size_t>(item)];
  if (!entry.items.empty()) {
    const MenuEntry shown = entry;  // the click may change the bar while the copy is up
    gfPopupMainSubmenu(commands, shown);
    return;
  }
  // An entry without a submenu, such as item 0, is wrapped in a nameless menu so that it appears
  // as a pop-up of one row.
  MenuEntry single;
  single.items = {entry};
  gfPopupMainSubmenu(commands, single);
}

bool gfRunCircuitBoardsMenu(MainCommands& commands, bool revision, const std::string& revisionCaption) {
  MenuBar& menus = commands.Menus();
  // Cleared before the menu is shown, so the value returned at the end cannot stem from an earlier
  // call.
  commands.State().collapseBoardTree = false;
  if (MenuEntry* load = gfFindMenuEntry(menus, "mnuCircuitBoard", 0)) load->visible = !revision;
  if (MenuEntry* loadRevision = gfFindMenuEntry(menus, "mnuCircuitBoard", 1)) {
    loadRevision->visible = revision;
    if (revision) loadRevision->caption = revisionCaption;
  }
  auto showCollapse = [&](bool show) {
    for (int16_t i : {0, 1})
      if (MenuEntry* e = gfFindMenuEntry(menus, "mnuCollapseCircuitBoardTreeView", i)) e->visible = show;
  };
  showCollapse(true);
  if (const MenuEntry* boards = gfFindMenuEntry(menus, "CircuitBoardMenu")) {
    const MenuEntry shown = *boards;  // the click may change the bar while the copy is up
    gfPopupMainSubmenu(commands, shown);
  }
  showCollapse(false);
  return commands.State().collapseBoardTree;
}

void gsSetTreeMenuCommands(MainCommands* commands, MainCommands* leaving) {
  MainCommands*& current = TreeMenuCommands();
  // A late goodbye is ignored: if B has already replaced A, clearing on behalf of A leaves B in
  // place.
  if (!commands && leaving && current != leaving) return;
  current = commands;
  MainMenuPopups& popups = TreeMainMenus();
  if (!commands) {
    popups = MainMenuPopups{};
    return;
  }
  // The callbacks fetch the pointer when they run instead of capturing it, so they follow a later
  // change and do nothing once it is null.
  popups.toolsMenu = [](int32_t item) {
    if (MainCommands* c = TreeMenuCommands()) gsPopupToolsMenu(*c, item);
  };
  popups.circuitBoardsMenu = [](bool revision, const std::string& caption) {
    MainCommands* c = TreeMenuCommands();
    return c && gfRunCircuitBoardsMenu(*c, revision, caption);
  };
}

}  // namespace qx
