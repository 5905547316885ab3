// The step debugger's pauses, panels and line buffer.
#include "asciitemplates/core/cls_template.h"
#include "asciitemplates/core/rowlex_strings.h"
#include "asciitemplates/core/run_context.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/tree_view.h"

namespace rowlex {
namespace {

// The highlighted template line: white on blue; every other node black on white.
constexpr int32_t kHighlightBack = 0xFF0000, kHighlightText = 0xFFFFFF;
constexpr int32_t kPlainBack = 0xFFFFFF, kPlainText = 0;

}  // namespace

void clsTemplate::SetDebugPanels(const std::string& group, const std::string& value, int32_t templateLine) {
  RunContext& run = *run_;
  DebuggerState& d = run.debugger;
  d.stepAnswer = 0;
  run.mousePointer = kPointerQuestionArrow;
  size_t consumed =
      run.currentLine.size() >= run.remainder.size() ? run.currentLine.size() - run.remainder.size() : 0;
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
    const std::string key = Name + ":" + platform::FormatInt(k);
    if (platform::TreeView* tree = run.templateTree) {
      if (!d.highlightedNode.empty()) {
        tree->SetBackColor(d.highlightedNode, kPlainBack);
        tree->SetColor(d.highlightedNode, kPlainText);
      }
      // A line the tree does not list (it shows other templates, or none) ends the pause at
      // once with the tree's failure; the run then stops.
      if (!tree->Exists(key)) {
        d.highlightedNode.clear();
        ErrorCode = errors::kTreeNodeNotFound;
        return;
      }
      tree->SetBackColor(key, kHighlightBack);
      tree->SetColor(key, kHighlightText);
      tree->Select({});
    }
    d.highlightedNode = key;
    d.templateLine = k >= 1 && k <= LineCount() ? TemplateLines[k].Text : std::string();
  }
  d.nextEnabled = d.continueEnabled = true;
  run.mousePointer = kPointerQuestionArrow;
  // Headless, with no pump that can press a button, nobody can answer: the pause goes on as if
  // "Continue" had been pressed rather than wait for ever.
  if (dynamic_cast<platform::NullEventPump*>(&platform::CurrentEventPump()) != nullptr) run.Continue();
  d.waiting = true;
  run.DebuggerChanged();
  while (d.stepAnswer == 0) platform::DoEvents();
  d.waiting = false;
  if (d.stepAnswer == 2) {
    ErrorCode = errors::kTemplateCancelled;
    run.DebuggerChanged();
    return;
  }
  d.nextEnabled = false;
  run.DebuggerChanged();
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
  if (platform::TreeView* tree = run.templateTree) {
    std::vector<const platform::TreeNode*> nodes(tree->TopNodes().begin(), tree->TopNodes().end());
    while (!nodes.empty()) {
      const platform::TreeNode* node = nodes.back();
      nodes.pop_back();
      nodes.insert(nodes.end(), node->Children().begin(), node->Children().end());
      tree->SetBackColor(node->Key(), kPlainBack);
      tree->SetColor(node->Key(), kPlainText);
    }
  }
  d.highlightedNode.clear();
  run.DebuggerChanged();
}

void clsTemplate::UpdateDebugListBox(const std::string& field, const std::string& value, bool clear) {
  std::vector<std::string>& list = run_->debugger.lineBuffer;
  if (clear) {
    list.clear();
    for (const FieldRecord& f : DataSet) list.push_back(f.Name + ": ");
    run_->DebuggerChanged();
    return;
  }
  for (size_t e = 0; e < list.size() && e < DataSet.size(); ++e) {
    if (platform::ContainsNoCase(list[e], field)) {
      list[e] = field + ": " + value;
      run_->DebuggerChanged();
      return;
    }
  }
}

}  // namespace rowlex
