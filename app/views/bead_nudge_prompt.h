#pragma once
// Asking for a new bead nudge step: the keep-out and cut-down toolbars of the bead panel and the
// layer thickness window's toolbar share the two steps the main window keeps in its settings.

namespace qx {

// Asks for the location step ("Set Location Nudge Value") or the size step ("Set Size Nudge
// Value"), 0.0001 to 0.5 in, in display units; an accepted value becomes the step and the main
// window saves it and shows it in the bead toolbars' "Set Nudge Value" entries. False when the
// user cancels or the value is refused.
bool gfPromptBeadNudgeStep(bool location);

}  // namespace qx
