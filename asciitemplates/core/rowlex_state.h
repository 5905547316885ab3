#pragma once
// Process-wide values of the translator, in one object a test can reset.
#include <memory>

#include "asciitemplates/core/run_context.h"

namespace rowlex {

struct ControlShared;

struct RowlexState {
  // The run state of templates that no control has given one of its own.
  RunContext run;
  // Line ends seen by the last detection of a source file.
  bool sourceHasLF = false;
  bool sourceHasCR = false;
  // What the translator controls share (asciitemplates/control/control_state.h).
  std::shared_ptr<ControlShared> control;
};

RowlexState& State();
void ResetState();

}  // namespace rowlex
