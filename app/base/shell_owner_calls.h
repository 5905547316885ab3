#pragma once
// The work of other areas that the main window shell's interfaces hand on. Each slot is set by
// the subsystem that owns the work when it joins the program (its Attach); while a slot is unset
// the shell's default does nothing and notes that it was reached (platform::NoteReachedDefault).
// Part of the program's state (`Program().window.owners`), so a reset of the state drops them.
#include <cstdint>
#include <functional>

namespace qsb {
class Quorvex;
}

namespace qx {

// The key handling (KeyTargets).
struct KeyOwnerCalls {
  // The probes editor's "To Current CB" and its paste menu by index (1 undo, 3 increment).
  std::function<void()> pasteProbesToCB;
  std::function<void(int32_t index)> pasteProbes;
  // The schematic area: its view, and the current sheet fitted at the percent of the view.
  std::function<bool(qsb::Quorvex* view)> isSchematicView;
  std::function<void(float percentOfView)> fitSchematic;
  // The board views: the view becomes the focused one.
  std::function<void(qsb::Quorvex* view)> focusView;
};

struct ShellOwnerCalls {
  KeyOwnerCalls keys;
};

}  // namespace qx
