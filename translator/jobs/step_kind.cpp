/*
 * Gives step kinds their default behaviour and defines the job's primary step. By default Load
 * keeps a block's own lines untouched for Save to write back, while Show and Run do nothing. The
 * job step shows its example as text or as a list and records a start result when run.
 */
#include "translator/jobs/step_kind.h"

#include "platform/core/text_compare.h"
#include "translator/files/text_helpers.h"
#include "translator/jobs/cls_step.h"
#include "translator/jobs/engine_state.h"

namespace ventrix {

bool IsStepBlockEnd(std::string_view trimmed, const std::string& description) {
  if (description.empty()) return platform::EqualsNoCase(trimmed, "End");
  return platform::StartsWithNoCase(trimmed, "End " + description);
}

bool StepKind::Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
                    int16_t& /*loadError*/) {
  // Clearing first lets the same object load again without doubling its lines.
  kept_.clear();
  for (; pos < lines.size(); ++pos) {
    if (IsStepBlockEnd(platform::TrimBlanks(lines[pos]), description)) return true;
    kept_.push_back(lines[pos]);
  }
  // The lines ran out: `pos` equals lines.size() and kept_ holds everything from the start
  // position on.
  return false;
}

void StepKind::Save(platform::TextWriter& out) {
  out.WriteLine("   Start Specific");
  // The end line is not in kept_ and is not written here.
  for (const std::string& line : kept_) out.WriteLine(line);
}

void StepKind::Show(clsStep&) {}

bool StepKind::Run(clsStep&) { return false; }

void clsJobStep::Show(clsStep& step) {
  WindowModel& w = State().window;
  w["txtJobExample"].Text = step.Example();
  w["txtJobHeading"].Text = step.StepHeading;
  const bool editing = step.StepRunMode == 1;
  w["lstJobExample"].Visible = !editing;
  w["txtJobExample"].Visible = editing;
  if (!editing) w["lstJobExample"].Items = ListExample(step.Example());
}

bool clsJobStep::Run(clsStep& step) {
  step.SetResult(0, "Start Job " + step.Name);
  return true;
}

std::vector<std::string> clsJobStep::ListExample(const std::string& example) {
  std::vector<std::string> out;
  std::string text = example;
  // Stops once only line ends remain, so "A", an empty line and "B" give two entries.
  while (!gfTrimTrailingCrLf(text).empty()) {
    std::string line = gfPopFirstLine(text);
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

}  // namespace ventrix
