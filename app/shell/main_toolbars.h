#pragma once
// The main window's toolbars as data: the main toolbar (index 0) and the toolbars of the two view
// ports (3 above the main view, 4 above the second view), each button with its key, tooltip,
// style, image, state and, for drop-down buttons, its menu. The window builds its toolbars from
// these tables and hands every click back by key (main_commands).
#include <cstdint>
#include <string>
#include <vector>

#include "app/base/toolbar_indexes.h"

namespace qx {

enum class ButtonStyle : int32_t {
  Default = 0,
  Check = 1,
  Group = 2,
  DropDown = 3,
  Separator = 4,
  Placeholder = 5
};

// One item of a drop-down button's menu; a separator is a row of hyphens with no key.
struct ButtonMenuItem {
  std::string text{};
  std::string key{};
  bool enabled = true;
  std::string tooltip{};  // why a disabled item cannot be chosen
  bool visible = true;
  bool IsSeparator() const { return key.empty(); }
};

struct ToolbarButton {
  std::string key{};
  std::string tooltip{};
  ButtonStyle style = ButtonStyle::Default;
  std::string image{};  // an image key, or "#n" for the image list's index n
  bool visible = true;
  bool enabled = true;
  int32_t value = 0;  // 1 while a check or group button is down
  std::vector<ButtonMenuItem> menu{};
};

struct Toolbar {
  int16_t index = 0;
  std::vector<ToolbarButton> buttons{};
  // The first button with the key (compared exactly); null when there is none.
  ToolbarButton* Find(const std::string& key);
  const ToolbarButton* Find(const std::string& key) const;
};

// The toolbars as the window's design gives them.
Toolbar gfMainToolbar();
// Toolbar 3 (first view port, with Redraw) or 4 (second view port).
Toolbar gfViewPortToolbar(int16_t index);

// The placement panel's macro toolbar: Run (with its four run items), macro files, delete,
// show macro, undo, save and restore, place on the current board, probe tools, DFT, edit,
// highlight nets, keepouts, no-fly areas, lock and pad rules. "ShowMacro" and "PlaceOnCurrent"
// start pressed.
Toolbar gfRunTemplateToolbar();
// The Run button's items for the placement mode: 0 "Run Entire Macro" and the three selected
// runs shown; 1 "Run Manual Step" alone; any other mode leaves them as they are.
void gsSetRunButtonMenu(ToolbarButton& run, int32_t placementMode);

// A row of n hyphens: the text of a button menu's separator.
std::string gfHyphens(int n);

// Marks the chosen item of a button's menu: its text gets the prefix "-> ", the prefix leaves
// its siblings, and the button's tooltip becomes the item's text (without the prefix). Nothing
// for a key the menu lacks.
void gsMarkButtonMenuChoice(ToolbarButton& button, const std::string& itemKey);

// The toolbar as text, one button (and each menu item under it) a line, for comparing.
std::string gfDumpToolbar(const Toolbar& toolbar);
const char* gfButtonStyleName(ButtonStyle style);

}  // namespace qx
