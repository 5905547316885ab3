#pragma once
// A run of a template over a source file in place of the translator control's run frame, for the
// tests and the benchmarks.
#include <string>

#include "asciitemplates/core/cls_template.h"
#include "asciitemplates/core/run_context.h"
#include "asciitemplates/core/source_reader.h"
#include "asciitemplates/core/template_words.h"
#include "platform/core/text_compare.h"
#include "platform/ui/event_pump.h"

namespace rowlex::testing {

// Runs a compiled template over a source file as the control's run frame does: every source
// line read, counted and (when not blank) run; the debugger's per-line halts; one event pump
// call per line; the cancel request; "End" as a normal end. False on a failure, whose number is
// the template's ErrorCode.
inline bool RunOverFile(clsTemplate& t, const std::string& path) {
  t.ClearResults();
  if (!t.Compiled && !t.CompileTemplate()) return false;
  if (!FileExists(path)) {
    t.ErrorCode = 31000;
    return false;
  }
  t.InitializeRunVariables();
  if (EstimateLineCount(path) == 0) {
    t.ErrorCode = 31000;
    return false;
  }
  RunContext& run = t.Run();
  DebuggerState& d = run.debugger;
  if (d.shown) t.UpdateDebugListBox({}, {}, true);
  SourceFile file;
  int32_t matchLine = 0, level = 1, number = 0;
  for (;;) {
    std::string line = ReadSourceLine(file, path);
    ++number;
    if (platform::StartsWithNoCase(line, kSourceEndMarker)) break;
    if (d.shown) {
      if (d.haltOnEachLine) d.haltRequest = true;
      if (d.haltAtLine && number == d.haltLineNumber) d.haltRequest = true;
    }
    platform::DoEvents();
    if (run.cancelRequest) {
      t.ErrorCode = 31004;
      return false;
    }
    if (IsBlank(line)) continue;
    run.currentLine = line;
    t.RunTemplateLines(line, matchLine, level, number);
    if (t.ErrorCode == 32000) {
      t.ErrorCode = 0;
      break;
    }
    if (t.ErrorCode != 0) return false;
  }
  if (d.shown) t.ClearDebugPanels();
  return true;
}

}  // namespace rowlex::testing
