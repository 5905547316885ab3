/*
 * Runs the template named like the step over the current source file, using the shared translator
 * object. Show puts that translator into edit or results mode, while Run sets source, template and
 * number format in turn before starting it. During the run, temporary event handlers move the
 * progress bar and pass on a cancel recorded in the shared state.
 */
#include "translator/steps/template_step.h"

#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "translator/jobs/cls_step.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/run_control.h"
#include "translator/steps/format_step.h"

namespace ventrix {

bool clsTemplateRules::Load(const std::vector<std::string>& lines, size_t& pos,
                            const std::string& description, int16_t& /*loadError*/) {
  // The block holds no settings of its own, since the step's name picks the template; its lines
  // are skipped up to the end line, where pos stays.
  for (; pos < lines.size(); ++pos)
    if (IsStepBlockEnd(platform::TrimBlanks(lines[pos]), description)) return true;
  return false;
}

void clsTemplateRules::Show(clsStep& step) {
  VentrixState& st = State();
  rowlex::Rowlex& r = st.translator;
  st.window["chkOKToSkip"].Enabled = false;
  r.SetSelectedTemplate(std::string(platform::TrimBlanks(step.Name)));
  if (step.StepRunMode == 1) {
    r.SetViewTemplatesMode(rowlex::ViewTemplatesModes::ViewSelectedOnly);
    r.SetMode(rowlex::Modes::MODE_EDIT);
  } else {
    r.SetMode(rowlex::Modes::MODE_RUNONLY);
    r.SetViewResultsMode(rowlex::ViewResultsType::ViewResults);
    r.SetResultsVisible(true);
    r.Refresh();
  }
}

bool clsTemplateRules::Run(clsStep& step) {
  VentrixState& st = State();
  rowlex::Rowlex& r = st.translator;
  r.SetShowDebugger(false);
  if (st.gSourceFile.empty()) platform::Raise(31010, "clsTemplateRules");
  // A cancel confirmed before the step began stops it at once.
  if (st.cancelCode == 30001) platform::Raise(30001, "clsTemplateRules");
  r.SetSourceFileName(st.gSourceFile);
  r.SetLineSource(rowlex::LineSources::lsASCIIFile);
  r.CompileTemplate(step.Name);
  r.SetSelectedTemplate(step.Name);
  // Without a current format the translator keeps the field format it has. Packing style 1 passes
  // the scale factor as text, any other style the format string.
  if (const std::shared_ptr<clsFormat>& format = st.gCurrentFormat) {
    const int32_t packing = format->PackingStyle;
    r.SetSingleFieldsFormat(static_cast<rowlex::enumPacking>(packing),
                            packing == 1 ? platform::FormatSingle(format->ScaleFactor) : format->FormatString);
  }
  gsShowStepProgress(1, 100);
  // The engine's step progress follows the control's; a confirmed cancel stops the run.
  auto previous = r.Events.PercentDone;
  r.Events.PercentDone = [&](float percent, bool& cancel) {
    // The earlier handler runs first, so it cannot clear a cancel set below.
    if (previous) previous(percent, cancel);
    State().window["pbStepProgress"].Value = percent > 100 ? 100 : static_cast<int32_t>(percent);
    if (State().cancelCode == 30001) cancel = true;
  };
  auto previousLine = r.Events.NewSourceLine;
  r.Events.NewSourceLine = [&](bool& cancel) {
    if (previousLine) previousLine(cancel);
    if (State().cancelCode == 30001) cancel = true;
  };
  const bool ok = r.RunTemplate(step.Name);
  // The temporary handlers refer to locals of this method, so the earlier ones go back once
  // RunTemplate returns.
  r.Events.PercentDone = previous;
  r.Events.NewSourceLine = previousLine;
  // Set before the outcome is checked, so a failed run reports its counts too.
  step.SetResult(0, "Ran Template: " + step.Name + ", Results: " + std::to_string(r.ResultsCount()) +
                        ", Translation Errors: " + std::to_string(r.TranslationErrorsCount()));
  r.Refresh();
  if (!ok) {
    int16_t error = r.Error();
    if (error == 31004) error = 30001;  // the control's cancel is the run control's cancelled step
    step.RunError = error;
    return false;
  }
  return true;
}

}  // namespace ventrix
