// The placement panel's macro toolbar (tbRunTemplate) of the main window: the rules tab that sets
// the placement mode, the Run button and its run items, and where runs place. Its other buttons
// belong to windows this version lacks and are disabled.
#include "app/probes/macro_run_commands.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/shell/main_commands.h"

namespace qx {

namespace {

// The macro toolbar's buttons that have their command in this version.
bool RunTemplateButtonHandled(const std::string& key) { return key == "Run" || key == "PlaceOnCurrent"; }

}  // namespace

void MainCommands::LoadRunTemplateBar() {
  for (ToolbarButton& b : runTemplate_.buttons) {
    const bool handled = RunTemplateButtonHandled(b.key);
    if (!handled) {
      b.enabled = false;
      b.tooltip += b.tooltip.empty() ? kNotAvailable : std::string(" (") + kNotAvailable + ")";
    }
    for (ButtonMenuItem& item : b.menu) {
      if (item.IsSeparator()) continue;
      item.enabled = handled;
      item.tooltip = handled ? std::string() : kNotAvailable;
    }
  }
  // Runs place on the current board only from the window's load on, as the button shows.
  if (ToolbarButton* b = runTemplate_.Find("PlaceOnCurrent")) b->value = 1;
  gsSetPlaceOnCurrentBoard(true);
  if (ToolbarButton* run = runTemplate_.Find("Run")) gsSetRunButtonMenu(*run, Placement().mode);
}

void MainCommands::SelectRulesTab(const std::string& key) {
  state_.rulesTabKey = key;
  RunCommand([&] {
    if (const int32_t mode = gfPlacementModeOfRulesTab(key); mode >= 0) gsSetPlacementMode(mode);
    if (ToolbarButton* run = runTemplate_.Find("Run")) gsSetRunButtonMenu(*run, Placement().mode);
  });
  host_.BarsChanged();
}

void MainCommands::tbRunTemplate_ButtonClick(const std::string& key, int32_t value) {
  ToolbarButton* button = runTemplate_.Find(key);
  if (!button || !button->visible || !button->enabled || !RunTemplateButtonHandled(key)) return;
  if (button->style == ButtonStyle::Check) button->value = value;
  RunCommand([&] {
    if (key == "Run")
      gsRunButtonClick(state_.rulesTabKey);
    else if (key == "PlaceOnCurrent")
      gsSetPlaceOnCurrentBoard(value != 0);
  });
  host_.BarsChanged();
}

void MainCommands::tbRunTemplate_ButtonMenuClick(const std::string& buttonKey, const std::string& itemKey) {
  const ToolbarButton* button = runTemplate_.Find(buttonKey);
  if (!button || !button->enabled || buttonKey != "Run") return;
  const ButtonMenuItem* chosen = nullptr;
  for (const ButtonMenuItem& item : button->menu)
    if (!item.IsSeparator() && item.key == itemKey) chosen = &item;
  if (!chosen || !chosen->enabled || !chosen->visible) return;
  RunCommand([&] { gsRunButtonMenuClick(itemKey); });
  host_.BarsChanged();
}

}  // namespace qx
