// The step debugger's pauses, panels and line buffer.
#include "asciitemplates/core/cls_template.h"
#include "asciitemplates/core/run_context.h"
#include "asciitemplates/core/rowlex_strings.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/event_pump.h"

namespace rowlex {

void clsTemplate::SetDebugPanels(const std::string& group, const std::string& value, int32_t templateLine) {
  RunContext& run = *run_;
  DebuggerState& d = run.debugger;
  d.stepAnswer = 0;
  size_t consumed = run.currentLine.size() >= run.remainder.size() ? run.currentLine.size() - run.remainder.size() : 0;
  d.matchLine = run.currentLine.substr(0, consumed);
  d.truncatedLine = run.remainder;
  d.row = platform::FormatInt(CurrentSourceLineNumber);
  d.group = group;
  d.groupValue = value;
  if (templateLine != 0) {
    int32_t k = 0;
    for (const CompiledItem& it : CompiledTemplate) {
      if (it.Line == templateLine) {
        k = it.LineIndex;
        break;
      }
    }
    d.highlightedNode = Name + ":" + platform::FormatInt(k);
    d.templateLine = k >= 1 && k <= LineCount() ? TemplateLines[k].Text : std::string();
  }
  d.nextEnabled = d.continueEnabled = true;
  // Headless, with no pump that can press a button, nobody can answer: the pause goes on as if
  // "Continue" had been pressed rather than wait for ever.
  if (dynamic_cast<platform::NullEventPump*>(&platform::CurrentEventPump()) != nullptr) run.Continue();
  d.waiting = true;
  while (d.stepAnswer == 0) platform::DoEvents();
  d.waiting = false;
  if (d.stepAnswer == 2) {
    ErrorCode = errors::kTemplateCancelled;
    return;
  }
  d.nextEnabled = false;
}

void clsTemplate::ClearDebugPanels() {
  RunContext& run = *run_;
  DebuggerState& d = run.debugger;
  run.currentLine.clear();
  run.remainder.clear();
  d.matchLine.clear();
  d.truncatedLine.clear();
  d.row.clear();
  d.templateLine.clear();
  d.group.clear();
  d.groupValue.clear();
  d.lineBuffer.clear();
  d.highlightedNode.clear();
}

void clsTemplate::UpdateDebugListBox(const std::string& field, const std::string& value, bool clear) {
  std::vector<std::string>& list = run_->debugger.lineBuffer;
  if (clear) {
    list.clear();
    for (const FieldRecord& f : DataSet) list.push_back(f.Name + ": ");
    return;
  }
  for (size_t e = 0; e < list.size() && e < DataSet.size(); ++e) {
    if (platform::ContainsNoCase(list[e], field)) {
      list[e] = field + ": " + value;
      return;
    }
  }
}

}  // namespace rowlex
