/*
 * Keeps the one process-wide RowlexState and the two RunContext methods that need more than a flag
 * set.
 */
#include "asciitemplates/core/rowlex_state.h"

#include <cmath>
#include <limits>

#include "platform/core/conversions.h"

namespace rowlex {

RowlexState& State() {
  static RowlexState state;
  return state;
}

// Assigns into the same object, so pointers that templates hold to its run stay valid.
void ResetState() { State() = RowlexState{}; }

void RunContext::SetHaltLineText(const std::string& text) {
  double v = platform::RoundHalfEven(platform::LeadingNumber(text));
  // Tested before the cast, which is undefined outside the int32 range.
  if (!std::isfinite(v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    v = 0;
  debugger.haltLineNumber = static_cast<int32_t>(v);
}

void RunContext::ShowDebugger(bool show) {
  if (debugger.shown == show) return;
  debugger.shown = show;
  if (!show) {
    debugger.haltOnEachLine = false;
    debugger.haltOnMatch = false;
    debugger.haltAtLine = false;
  }
  DebuggerChanged();
}

}  // namespace rowlex
