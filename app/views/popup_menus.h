#pragma once
// The pop-up menu window: every right-click menu of the program as rows keyed by control and
// index ("mnuPlaceWithMouse(3)", or the control alone when it is no array), never shown as a
// window. A menu pops up at the mouse through the platform's message service; the chosen row's
// click runs before Popup returns: it stores its choice in the choice variables
// (popup_menu_state.h), or runs the handler its owner set for it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/model/part_test_operations.h"
#include "platform/ui/command_table.h"
#include "platform/ui/messages.h"

namespace qx {

struct PopupChoices;

// How a chosen row hands its choice back.
enum class PopupStore : uint8_t {
  Index,        // variable = index
  IndexPlus,    // variable = index + value
  Value,        // variable = value
  Flag,         // flag = true
  FlagIsIndex,  // flag = (index = value)
  FlagAtIndex,  // flag = true when index = value
  AtOnce,       // acts at once: the handler set for its control
  Own,          // the handler set for its control, as the showing operation's owner says
};

struct PopupStoreRule {
  PopupStore kind = PopupStore::Index;
  std::string variable;
  int16_t value = 0;
};

// The control and index of a row key; index -1 for a control that is no array.
struct PopupControl {
  std::string control;
  int16_t index = -1;
};
PopupControl gfSplitPopupKey(const std::string& key);
std::string gfPopupKey(const std::string& control, int16_t index = -1);

class frmMenu {
 public:
  // A click handler of a row that acts at once or handles itself: the row's index (-1 for none).
  using ClickHandler = std::function<void(int16_t index)>;

  // Builds every menu with its design-time states and loads: the part test captions.
  frmMenu();
  ~frmMenu();

  const std::vector<platform::Command>& Rows() const { return rows_; }
  platform::Command* Row(const std::string& key);
  platform::Command* Row(const std::string& control, int16_t index) {
    return Row(gfPopupKey(control, index));
  }
  const std::vector<PopupStoreRule>& Stores(const std::string& key) const;

  // Pops the menu (a row with rows below it) up at the mouse and returns when it has closed,
  // after the chosen row's click ran; true when a row was chosen.
  bool Popup(const std::string& menuKey, std::optional<platform::ScreenPoint> at = std::nullopt);
  // The click of a row: stores the choice or runs the handler of its control.
  void Click(const std::string& key);
  // The handler of a submenu or menu about to show.
  void Opening(const std::string& key);
  void SetClickHandler(const std::string& control, ClickHandler handler);
  // True while a handler is set for the control.
  bool HasClickHandler(const std::string& control) const;

  // "Edit Probes" of the net menu shows only on the probes placement page of the design centre.
  void SetViewMenusVisible();
  // Releases what the window holds for its jobs.
  void Unload();

  // Every menu as text, one row a line indented by its depth: `key "caption"`, its states
  // (" checked", " hidden", else " disabled") and " -> " where its choice goes.
  std::string Dump() const;
  // Where a row's choice goes, as the dump writes it; empty for submenus and separators.
  std::string ChoiceText(const std::string& key) const;

 private:
  void Load();
  void DumpBelow(const std::string& parent, int depth, std::string& out) const;

  std::vector<platform::Command> rows_;
  std::vector<std::vector<PopupStoreRule>> stores_;
  std::unordered_map<std::string, size_t> byKey_;
  std::unordered_map<std::string, size_t> childCount_;
  std::unordered_map<std::string, ClickHandler> handlers_;
};

// A click handler set while a menu is up: the control's handler is cleared when the scope ends,
// also when an exception leaves the menu.
class ScopedClickHandler {
 public:
  ScopedClickHandler(frmMenu& menu, std::string control, frmMenu::ClickHandler handler);
  ~ScopedClickHandler();
  ScopedClickHandler(const ScopedClickHandler&) = delete;
  ScopedClickHandler& operator=(const ScopedClickHandler&) = delete;

 private:
  frmMenu& menu_;
  std::string control_;
};

// The program's menu window, made on first reference.
frmMenu& MenuForm();

// The part test kinds' names (gfGetPartTestTypeName) are the part tests'.

}  // namespace qx
