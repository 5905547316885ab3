#pragma once
// The main window's menus popped up at the mouse from elsewhere (the project tree's clicks): a
// submenu of the menu bar shown as a pop-up, its chosen entry carried out as a click on it.
#include <cstdint>
#include <string>

namespace qx {

class MainCommands;
struct MenuEntry;

// Shows the submenu's entries (as the menu bar holds them: hidden ones left out, unavailable ones
// disabled) at the mouse and clicks the entry chosen; False when none was chosen.
bool gfPopupMainSubmenu(MainCommands& commands, const MenuEntry& submenu);
// The submenu of the menu bar with the control (and index) at the mouse, or the submenu that holds
// that entry when `holding`; False when it is missing or none of its entries was chosen.
bool gfPopupMainMenuOf(MainCommands& commands, const std::string& control, int16_t index, bool holding);
// Item `item` of the Tools menu (0 "Progress Track", 1 "Fixture", 2 "Board", 3 "Tester",
// 4 "Probes", 5 "Bead Design") at the mouse, the menu opened first as the menu bar opens it.
void gsPopupToolsMenu(MainCommands& commands, int32_t item);
// The "Circuit Boards" menu of the fixture tree's board panel: "Load Revision" (captioned) in
// place of "Load Circuit Board" for a revision, the reverse otherwise, and the collapse entries
// shown while it is up; True when "Collapse Circuit Boards Tree View" was chosen.
bool gfRunCircuitBoardsMenu(MainCommands& commands, bool revision, const std::string& revisionCaption);

// Makes the commands the ones the project tree's menus pop up from (null: none); a second call
// with other commands replaces them, and clearing only clears the commands' own.
void gsSetTreeMenuCommands(MainCommands* commands, MainCommands* leaving = nullptr);

}  // namespace qx
