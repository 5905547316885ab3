#include "translator/jobs/run_control.h"

#include <algorithm>
#include <filesystem>
#include <new>

#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"
#include "translator/editor/editor_lists.h"
#include "translator/editor/window_life.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/engine_strings.h"
#include "translator/ventrix.h"

namespace ventrix {
namespace {

WindowControl& Button(int index) { return State().window["cmdRunJob(" + std::to_string(index) + ")"]; }
enum { kCancel = 0, kPrevious = 1, kNext = 2, kSkip = 3 };

void EndAllJobs() {
  VentrixState& st = State();
  // Held here: a host may release the engine's jobs inside the JobDone the end raises.
  if (std::shared_ptr<colJobs> jobs = st.gJobs) jobs->EndJobs();
}

// The text a step is named by in run messages.
std::string RunText(const clsStep& step) { return step.StepRunDescription; }

// The job that called `job` by a select-job or run-job step, if it is still held.
std::shared_ptr<clsJob> CallerOf(const clsJob& job) {
  VentrixState& st = State();
  if (job.CalledByJob && st.gJobs)
    for (const auto& j : *st.gJobs)
      if (j.get() == job.CalledByJob) return j;
  return nullptr;
}

// Moves `job` up its call chain to the job the run began with. A step error that ends the run
// leaves that job without a current step, so the next turn ends the jobs; left on a called job,
// the turn would start the called job again at its primary step, and again without end.
void ToTopOfCallChain(std::shared_ptr<clsJob>& job) {
  while (job && job->CalledByJob) {
    std::shared_ptr<clsJob> caller = CallerOf(*job);
    if (!caller) return;
    job = caller;
  }
}

}  // namespace

// ---- the step record's part of a run ----

std::shared_ptr<clsStep> clsStep::Self() const {
  if (!ParentJob) return nullptr;
  if (ParentJob->JobStep.get() == this) return ParentJob->JobStep;
  return ParentJob->Steps().Item(Key);
}

void clsStep::Start(int32_t runMode) {
  StepRunMode = runMode;
  Started = true;
  Shown = false;
  RunError = 0;
  RunErrorDescription.clear();
  StepDone = false;
  State().cancelCode = 0;
  SetStepDescriptions();
}

void clsStep::ListResults() const {
  if (StepType == "SJ") return;
  std::vector<std::string>& list = State().jobResults;
  const std::string indent(static_cast<size_t>(std::max<int16_t>(Indent, 0)) * 2, ' ');
  for (int32_t r = 0; r <= ResultsCount(); ++r) list.push_back(indent + Result(r));
}

bool clsStep::Run(int32_t runMode) {
  if (!StepClass) return false;
  StepRunMode = runMode;
  RunErrorDescription.clear();
  bool result = false;
  try {
    // While the kind works (and pumps events) the window starts no other run into it.
    struct WorkGuard {
      bool before = State().gRunInProgress;
      WorkGuard() { State().gRunInProgress = true; }
      ~WorkGuard() { State().gRunInProgress = before; }
    } guard;
    result = StepClass->Run(*this);
  } catch (const platform::Error& e) {
    RunError = static_cast<int16_t>(e.Number());
    result = false;
  } catch (const std::bad_alloc&) {
    RunError = platform::err::kOutOfMemory;
    result = false;
  } catch (const std::exception& e) {
    // A library's failure (a file system call, a conversion) is an unexpected, fatal step error
    // with its own text; escaping here would end the program.
    RunError = dynamic_cast<const std::filesystem::filesystem_error*>(&e) ? platform::err::kPathFileAccess
                                                                          : platform::err::kInvalidArgument;
    RunErrorDescription = e.what();
    result = false;
  }
  if (result) {
    ListResults();
    StepDone = true;
  } else if (RunError == 0) {
    ListResults();
  } else if (RunError == 30001) {
    State().window["sbStepStatus"].Text = "Step Cancelled: " + StepDescription + " " + Name;
  }
  gsShowStepProgress(0, 0);
  return result;
}

void clsStep::EndStep() {
  Started = false;
  StepDone = true;
  if (StepClass) StepClass->EndStepClass();
  State().gWaiting = false;
}

std::string clsStep::RunErrorText(bool& fatal) const {
  const std::string text = gfStepErrorText(RunError, fatal);
  return RunErrorDescription.empty() ? text : RunErrorDescription;
}

void clsStep::DisplayErrorPrompt(bool& errorIsFatal, const std::string& title, std::string& errorStr) {
  const std::string text = RunErrorText(errorIsFatal);
  errorStr = "Error running step " + RunText(*this) + " " + Name + "!  " + text + ".";
  platform::MsgBox(
      errorIsFatal ? "Fatal " + errorStr + "  The translation job is being terminated." : errorStr,
      platform::MsgBoxStyle::OK, title);
}

std::shared_ptr<clsStep> clsStep::StepErrorHandler(std::shared_ptr<clsJob>& job) {
  VentrixState& st = State();
  std::shared_ptr<clsStep> self = Self();
  bool fatal = false;
  const std::string text =
      "Error running step " + RunText(*this) + " " + Name + "!  " + RunErrorText(fatal) + ".";
  switch (RunError) {
    case 0: return self;
    case 30000: return job ? job->GetNextPassStep(*this) : nullptr;
    case 30001: {
      Reset();
      const std::string line = "Cancelled Step: " + StepRunDescription + " " + Name;
      st.jobResults.push_back("    " + line);
      gsShowSourceListMode(1);
      st.window["lblNoStepView"].Caption = line;
      return self;
    }
    case 30002: {
      st.jobResults.push_back("    Skipped Step: " + StepRunDescription + " " + Name);
      if (!job) return nullptr;
      std::shared_ptr<clsStep> next = job->GetNextSkipStep(*this);
      // A skip past the last line finishes the job, so a called job returns to its caller.
      if (!next) job->JobDone = true;
      return next;
    }
    case 31003: {
      std::shared_ptr<clsStep> next = gfCancelJobPrompt(self);
      if (!next) ToTopOfCallChain(job);
      return next;
    }
    case 31010: {
      platform::MsgBox(text, platform::MsgBoxStyle::OK, "Run Translation Job");
      if (ShowAtRun && WaitBeforeRun) return self;
      std::shared_ptr<clsJob> previousJob;
      std::shared_ptr<clsStep> previousStep;
      gsPopStepHistory(previousJob, previousStep);
      // Left without a step, a called job returns to its caller; not done, the next turn would
      // start it again at its primary step and meet the same error without end.
      if (job && job->CalledByJob) job->JobDone = true;
      return nullptr;
    }
    default: {
      std::string errorStr;
      DisplayErrorPrompt(fatal, "Run Translation Job", errorStr);
      st.jobResults.push_back("   " + errorStr);
      if (fatal) {
        ToTopOfCallChain(job);
        return nullptr;
      }
      if (ShowAtRun) return self;
      std::shared_ptr<clsJob> previousJob;
      std::shared_ptr<clsStep> previousStep;
      gsPopStepHistory(previousJob, previousStep);
      // With no step waited before this one the history's job is none: the run stops there
      // and the window's Cancel ends it (ending it here would report a failed run as done).
      st.gCurrentJob = previousJob;
      job = previousJob;
      if (previousJob) previousJob->CurrentStep = previousStep;
      return previousStep;
    }
  }
}

void clsStep::RunStep(int32_t runMode, std::shared_ptr<clsJob>& job) {
  VentrixState& st = State();
  std::shared_ptr<clsStep> self = Self();
  std::shared_ptr<clsJob> turnJob = job;  // the job the turn began with
  Button(kSkip).Enabled = false;
  Button(kNext).Enabled = false;
  Button(kCancel).Enabled = true;
  st.gWaiting = false;
  if (!Started) {
    if (job) {
      job->CurrentStep = self;
      job->CurrentClass = StepClass.get();
    }
    Start(runMode);
  }
  if (!Shown && WaitBeforeRun) {
    if (runMode == 2 || ShowAtRun) {
      Show(runMode, false);
      gsPushStepHistory(job, self);
      Button(kNext).Caption = job && job->LastStep(*this) ? "Finish" : "Next >>";
      Button(kNext).Enabled = true;
      if (OKtoSkip) Button(kSkip).Enabled = true;
      st.gWaiting = true;
      return;
    }
    Button(kNext).Enabled = false;
    Button(kSkip).Enabled = false;
    Show(runMode, false);
  }
  if (Run(runMode)) {
    if (WaitAfterRun && !st.gApertureRun && (runMode == 2 || ShowAtRun)) {
      Show(runMode, false);
      gsPushStepHistory(job, self);
      st.gWaiting = true;
      StepDone = true;
      Button(kNext).Enabled = true;
      return;
    }
    EndStep();
    return;
  }
  if (RunError != 0) {
    if (runMode == 3) {
      std::shared_ptr<clsStep> next = StepErrorHandler(job);
      if (job) {
        job->CurrentStep = next;
        if (next) next->Reset();
      }
    } else {
      bool fatal = false;
      std::string errorStr;
      DisplayErrorPrompt(fatal, "Single Step", errorStr);
      EndStep();
    }
    return;
  }
  // Failed without an error (a step without a step kind always does).
  if (SkipIfRunIsFalse) {
    if (runMode == 3 && job) job->CurrentStep = job->GetNextSkipStep(*this);
    EndStep();
    if (runMode == 3 && job && !job->CurrentStep) job->JobDone = true;
    return;
  }
  // "Run Step" runs one step once: the runner takes a failed one back to its edit view (run
  // again, it would fail again without end).
  if (runMode == 2) {
    EndStep();
    return;
  }
  // A step without a step kind is never shown, so running it again would only spin.
  if (ShowAtRun && StepClass) {
    Reset();
    return;
  }
  if (runMode == 3) {
    std::shared_ptr<clsJob> previousJob;
    std::shared_ptr<clsStep> previousStep;
    gsPopStepHistory(previousJob, previousStep);
    // With no step waited before this one the caller's job becomes none: the run stops there
    // and the window's Cancel ends it.
    job = previousJob;
    if (turnJob) {
      turnJob->CurrentStep = previousStep;
      if (turnJob->CurrentStep) turnJob->CurrentStep->Reset();
    }
  }
}

// ---- the loops ----

namespace {

// One pass of the loop body for a job; false when the loop stops.
bool Turn(std::shared_ptr<clsJob>& job, bool wholeRun) {
  VentrixState& st = State();
  st.gWaiting = true;
  if (!job->CurrentStep) {
    if (!job->CalledByJob) {
      if (wholeRun) EndAllJobs();
      st.gWaiting = false;
      return false;
    }
    if (job->JobDone) {
      if (!wholeRun) return false;
      std::shared_ptr<clsJob> caller = CallerOf(*job);
      st.gCurrentJob = caller;
      job = caller;
    } else {
      job->PreviousStep = job->CurrentStep;
      job->CurrentStep = job->JobStep;
    }
    st.gWaiting = false;
    if (!job) return true;
  }
  std::shared_ptr<clsStep> step = job->CurrentStep;
  if (step && step->StepDone) {
    step->EndStep();
    step->Reset();
    if (st.gRunOneStep) {
      Button(kNext).Enabled = Button(kPrevious).Enabled = Button(kCancel).Enabled = false;
      gsShowStepOptions();
      step->Show(1, false);
      st.gRunOneStep = false;
      return false;
    }
    job->PreviousStep = step;
    job->CurrentStep = job->GetNextPassStep(*step);
    if (job->CurrentStep) job->CurrentStep->Reset();
    st.gWaiting = false;
  } else if (step) {
    const std::shared_ptr<clsJob> before = job;
    step->RunStep(st.gRunOneStep ? 2 : 3, job);
    // A turn that went back to a step of another job continues with that job.
    if (wholeRun && job != before && !st.gJobsEnded) st.gCurrentJob = job;
  }
  return true;
}

}  // namespace

void gsContinueJob() {
  VentrixState* st = &State();
  while (!st->gWaiting) {
    std::shared_ptr<clsJob> job = st->gCurrentJob;
    if (!job || st->gJobsEnded) return;
    if (!Turn(job, true)) return;
    gsWindowModelChanged();
    platform::DoEvents();
    st = &State();
  }
}

void gsRunJobSteps(const std::shared_ptr<clsJob>& start) {
  std::shared_ptr<clsJob> job = start;
  while (!State().gWaiting && job) {
    if (!Turn(job, false)) return;
    platform::DoEvents();
  }
}

void gsRunJobToItsEnd(const std::shared_ptr<clsJob>& job) {
  auto stopped = [&job] {
    const VentrixState& st = State();
    return !job->CurrentStep || st.gJobsEnded || st.gCancelSelection;
  };
  State().gWaiting = false;
  gsRunJobSteps(job);
  while (!stopped() && State().gWaiting) {
    if (dynamic_cast<platform::NullEventPump*>(&platform::CurrentEventPump()) != nullptr) {
      State().gWaiting = false;
    } else {
      // The run buttons take the user's click on this job while it waits.
      struct WaitGuard {
        explicit WaitGuard(const std::shared_ptr<clsJob>& waiting) { State().layerRunJob = waiting; }
        ~WaitGuard() { State().layerRunJob.reset(); }
      } guard(job);
      gsWindowModelChanged();
      platform::CurrentEventPump().WaitForUser();
    }
    if (!stopped() && !State().gWaiting) gsRunJobSteps(job);
  }
}

// ---- messages ----

std::string gfStepErrorText(int32_t number, bool& fatal) {
  fatal = false;
  if (number < 30000) {
    if (number == 0) return {};
    fatal = true;
    return platform::Error(number).Description();
  }
  const std::string& entry = EngineStrings().Get(number);
  size_t colon = entry.find(':');
  fatal =
      colon != std::string::npos && platform::ContainsNoCase(std::string_view(entry).substr(colon), "Fatal");
  return entry.substr(0, colon);
}

std::shared_ptr<clsStep> gfCancelJobPrompt(const std::shared_ptr<clsStep>& step) {
  if (platform::MsgBox("Cancel the current job?", platform::MsgBoxStyle::YesNo, "Run Translation Job") ==
      platform::MsgBoxResult::No)
    return step;
  gsSetMainWindowVisible(false);
  return nullptr;
}

// ---- layout and progress ----

void gsShowStepOptions() {
  VentrixState& st = State();
  if (st.gJobsEnded) return;
  WindowModel& w = st.window;
  st.gWaiting = true;
  w["pgbJob"].Value = 0;
  w["pgbJob"].Visible = false;
  w["chkShowAtRun"].Visible = w["chkOKToSkip"].Visible = true;
  w["sbStepStatus"].Visible = false;
  w["tvJob"].Visible = w["cmbJobs"].Visible = true;
  w["frameMarginNote"].Visible = false;
  for (int i = 0; i < 4; ++i) Button(i).Enabled = false;
}

void gsShowStepProgress(int32_t show, int32_t maximum) {
  VentrixState& st = State();
  if (st.gJobsEnded) return;
  WindowControl& bar = st.window["pbStepProgress"];
  if (show != 0) {
    bar.Maximum = maximum;
    bar.Value = static_cast<int32_t>(0.03 * maximum);
    bar.Visible = true;
  } else {
    bar.Visible = false;
    bar.Value = 0;
  }
  for (int i = 0; i < 3; ++i) st.window["optViewFiles(" + std::to_string(i) + ")"].Visible = !bar.Visible;
  // Shown while a step works, the bar reaches the screen at once, not only after the step.
  if (show != 0) gsWindowModelChanged();
}

// ---- history ----

void gsPushStepHistory(const std::shared_ptr<clsJob>& job, const std::shared_ptr<clsStep>& step) {
  std::vector<StepHistoryEntry>& h = State().gStepHistory;
  if (h.empty()) h.emplace_back();
  if (h.back().Job == job && h.back().Step == step) return;
  if (h.size() == 1 && !h[0].Job) {
    h[0] = StepHistoryEntry{step, job};
  } else {
    h.push_back(StepHistoryEntry{step, job});
  }
  if (h.size() > 1) Button(kPrevious).Enabled = true;
}

void gsPopStepHistory(std::shared_ptr<clsJob>& job, std::shared_ptr<clsStep>& step) {
  VentrixState& st = State();
  std::vector<StepHistoryEntry>& h = st.gStepHistory;
  if (h.empty()) h.emplace_back();
  size_t at = h.size() - 1;
  const std::shared_ptr<clsJob>& current = st.gCurrentJob;
  if (at > 0 && current && h[at].Job == current && h[at].Step == current->CurrentStep) --at;
  if (at == 0) h.resize(1);
  job = h[at].Job;
  step = h[at].Step;
  if (step) step->Reset();
  if (at > 0) {
    h.resize(at);
  } else {
    Button(kPrevious).Enabled = false;
  }
  Button(kNext).Caption = "Next >>";
}

// ---- the run buttons ----

namespace {
void EndWhenNothingLeft() {
  VentrixState& st = State();
  if (st.gJobsEnded) return;
  if (st.gCurrentJob && !st.gCurrentJob->CurrentStep && !st.gCurrentJob->CalledByJob) EndAllJobs();
}
}  // namespace

void gsRunButtonNext() {
  State().gWaiting = false;
  // A per-layer run waits inside its own loop, which goes on with the row's job.
  if (State().layerRunJob) return;
  gsContinueJob();
  EndWhenNothingLeft();
}

void gsRunButtonSkip() {
  VentrixState& st = State();
  if (std::shared_ptr<clsJob> row = st.layerRunJob) {
    // Within a per-layer run: past the row's last step the row's job ends and the next row runs.
    if (row->CurrentStep) {
      st.jobResults.push_back("    Skipped Step: " + row->CurrentStep->StepRunDescription);
      row->CurrentStep = row->GetNextSkipStep(*row->CurrentStep);
    }
    st.gWaiting = false;
    return;
  }
  std::shared_ptr<clsJob> job = st.gCurrentJob;
  if (!job) return;
  if (job->CurrentStep) {
    st.jobResults.push_back("    Skipped Step: " + job->CurrentStep->StepRunDescription);
    job->CurrentStep = job->GetNextSkipStep(*job->CurrentStep);
  }
  st.gWaiting = false;
  if (!job->CurrentStep && job->CalledByJob) {
    std::shared_ptr<clsJob> caller = CallerOf(*job);
    if (caller) {
      st.gCurrentJob = caller;
      if (caller->CurrentStep) caller->CurrentStep = caller->GetNextSkipStep(*caller->CurrentStep);
      job = caller;
    }
  }
  if (!job->CurrentStep) {
    EndAllJobs();
  } else {
    gsContinueJob();
  }
  EndWhenNothingLeft();
}

void gsRunButtonPrevious() {
  VentrixState& st = State();
  if (std::shared_ptr<clsJob> row = st.layerRunJob) {
    // Within a per-layer run "<< Previous" goes back to an earlier wait of the row's job only;
    // the steps before the select-job step ran once for all rows.
    std::vector<StepHistoryEntry>& h = st.gStepHistory;
    if (h.empty()) return;
    size_t at = h.size() - 1;
    if (at > 0 && h[at].Job == row && h[at].Step == row->CurrentStep) --at;
    if (h[at].Job != row || !h[at].Step) return;
    std::shared_ptr<clsStep> step = h[at].Step;
    h.resize(std::max<size_t>(at, 1));  // entry 0 stays, as a pop keeps it
    step->Reset();
    row->CurrentStep = step;
    Button(kPrevious).Enabled = h.size() > 1;
    Button(kNext).Caption = "Next >>";
    st.gWaiting = false;
    return;
  }
  std::shared_ptr<clsJob> job;
  std::shared_ptr<clsStep> step;
  gsPopStepHistory(job, step);
  if (job && step) {
    st.gCurrentJob = job;
    job->CurrentStep = step;
    st.gWaiting = false;
    gsContinueJob();
  }
  EndWhenNothingLeft();
}

void gsRunButtonCancel() {
  VentrixState& st = State();
  std::shared_ptr<clsJob> job = st.gCurrentJob;
  if (!job) {
    st.gWaiting = true;
    EndAllJobs();
    if (State().gVentrix) State().gVentrix->RaiseJobCancelled();
    return;
  }
  if (!job->CurrentStep) {
    EndAllJobs();
    return;
  }
  if (job->CurrentStep->StepRunMode == 2) {
    // Run Step: back to the step's edit view without asking; the next run is a whole run again.
    st.gRunOneStep = false;
    st.gWaiting = true;
    job->CurrentStep->Show(1, false);
    gsShowStepOptions();
    return;
  }
  if (platform::MsgBox("Cancel the current job?", platform::MsgBoxStyle::YesNo, "Cancel Job") !=
      platform::MsgBoxResult::Yes)
    return;
  st.gWaiting = true;
  st.gCancelSelection = true;
  st.cancelCode = 30001;  // long steps stop at their next check
  if (job->CurrentStep->StepType == "RT") gTranslator().CancelTemplateRun();
  EndAllJobs();
  if (State().gVentrix) State().gVentrix->RaiseJobCancelled();
}

}  // namespace ventrix
