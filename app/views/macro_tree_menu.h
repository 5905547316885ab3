#pragma once
// The pop-up menus of the placement macro tree's nodes: the nets group and pads step items and
// the nets group file items, with the enabled states of the current items and clipboards.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/messages.h"

namespace qx {

struct CommonDialog;

// 1 opens a macro file, 2 saves the current macro; any other index does nothing.
void RunProbesMacroMenu(int16_t index, CommonDialog& dialog);
// The settings list's "Probe Macro File" items: 0 "New" a new single-step macro (its name asked),
// 1 open, 2 save.
void ProbeMacroFileClick(int16_t index, CommonDialog& dialog);
// The settings list's "Macro" row: pops "Probe Macro File" (New, Open, Save) and runs the choice.
void RunProbeMacroFileMenu(CommonDialog& dialog);
// Enables "Probe Series", "Nets Group", "Pads Step" of "Edit" by the current items and each
// level's "Paste" items by its clipboard.
void SetMacroTreeMenuStates();
// The engine's switch of the "Edit" items "Nets Group" and "Pads Step" (a macro made or opened
// turns them on); installed as the placement panel's enableMacroEditMenus.
void gsSetMacroEditMenusEnabled(bool enabled);
// Pops the menu of the node's kind ("TMP|" macro, "PS|" series, "NG|" group, "NS|"/"PT|" step)
// at the mouse, or at the screen point when given, and carries out the chosen item; false when
// the key names no macro tree node.
bool RunMacroTreeMenu(const std::string& nodeKind, CommonDialog& dialog,
                      std::optional<platform::ScreenPoint> at = std::nullopt);

}  // namespace qx
