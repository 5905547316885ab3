#pragma once
// The run state a translator control holds once for all its templates: the source line being
// run, its unconsumed remainder, the cancel request and the step debugger's switches, panels and
// line buffer. Templates reach it through a pointer; the process-wide one lives in State().
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class TreeView;
}

namespace rowlex {

class clsTemplate;

struct DebuggerState {
  bool shown = false;
  bool haltOnEachLine = false;
  bool haltOnMatch = true;  // checked when the control starts
  bool haltAtLine = false;
  int32_t haltLineNumber = 0;
  bool haltRequest = false;
  int16_t stepAnswer = 0;  // 0 waiting, 1 Next Step or Continue, 2 Cancel
  bool waiting = false;    // a pause waits for its answer
  bool nextEnabled = false;
  bool continueEnabled = false;
  // The key of the template tree node shown highlighted ("<template>:<line>"); empty for none.
  std::string highlightedNode;
  // The six status panels.
  std::string matchLine, truncatedLine, row, templateLine, group, groupValue;
  // The line buffer: one entry per field.
  std::vector<std::string> lineBuffer;
};

// The mouse pointer the control asks for over itself.
inline constexpr int16_t kPointerDefault = 0, kPointerHourglass = 11, kPointerQuestionArrow = 14;

struct RunContext {
  std::string currentLine;
  std::string remainder;
  bool cancelRequest = false;
  DebuggerState debugger;
  // The control's template tree, in which a pause highlights the template line it names; none
  // for templates run without a control.
  platform::TreeView* templateTree = nullptr;
  // The control's results view: set up for the template whose run state is reset, and redrawn
  // after a row stored while the debugger halts. Unset for templates run without a control.
  std::function<void(clsTemplate&)> resultsViewReset;
  std::function<void()> resultsRowStored;
  // The host's debugger panel: shows the panels, line buffer and buttons again after a pause
  // began or ended, or the panels were emptied. Unset without a window.
  std::function<void()> debuggerChanged;
  // 0 the default, 11 the hourglass (a run reads its source), 14 the arrow with a question mark
  // (a pause waits for its answer).
  int16_t mousePointer = kPointerDefault;

  // The panel's buttons and switches.
  void NextStep() { debugger.stepAnswer = 1; }
  void Continue() {
    debugger.haltRequest = false;
    debugger.stepAnswer = 1;
    mousePointer = kPointerHourglass;
  }
  void Cancel() {
    debugger.stepAnswer = 2;
    cancelRequest = true;
  }
  // The halt line number box: the number the text begins with ("." as decimal point), rounded
  // half to even; 0 when there is none or it lies outside 32 bits.
  void SetHaltLineText(const std::string& text);
  // The cancel request from outside the panel (the host's cancel of a run): a pause that waits
  // takes it as its answer, so the run ends instead of waiting on.
  void CancelRun() {
    cancelRequest = true;
    if (debugger.waiting) debugger.stepAnswer = 2;
  }
  void DebuggerChanged() const {
    if (debuggerChanged) debuggerChanged();
  }
  // Shows or hides the debugger; hiding clears the three halt switches (not the request).
  void ShowDebugger(bool show);
};

}  // namespace rowlex
