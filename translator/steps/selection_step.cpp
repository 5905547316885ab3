#include "translator/steps/selection_step.h"

#include <algorithm>

#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "translator/files/file_helpers.h"
#include "translator/files/text_helpers.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/run_control.h"

namespace ventrix {
namespace {

bool SelectionBoolValue(std::string_view text) {
  if (platform::EqualsNoCase(text, "True")) return true;
  if (platform::EqualsNoCase(text, "False")) return false;
  double v = 0;
  if (platform::TryParseDouble(text, v)) return v != 0;
  platform::Raise(platform::err::kTypeMismatch, "clsSelection");
}

std::string SelectionAfter(std::string_view text, size_t n) {
  return n >= text.size() ? std::string() : std::string(platform::TrimBlanks(text.substr(n)));
}

}  // namespace

bool clsSelection::Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
                        int16_t&) {
  bool inList = false, first = true;
  for (; pos < lines.size(); ++pos) {
    std::string_view t = platform::TrimBlanks(lines[pos]);
    if (t.empty()) continue;
    if (inList) {
      // The list's own end line ends it, and so does the block's own end line, the one the
      // step writes (a list missing its end line would otherwise take the rest of the file as
      // job names); every other line is a job name.
      if (platform::EqualsNoCase(t, "End " + description)) return true;
      if (platform::EqualsNoCase(t, "End SelectJobList")) {
        inList = false;
      } else if (first) {
        JobList.assign(1, std::string(t));
        first = false;
      } else {
        JobList.emplace_back(t);
      }
      continue;
    }
    if (IsStepBlockEnd(t, description)) return true;
    if (platform::StartsWithNoCase(t, "NoSelect")) {
      NoSelect = SelectionBoolValue(SelectionAfter(t, 8));
    } else if (platform::StartsWithNoCase(t, "RunImmediately")) {
      RunImmediately = SelectionBoolValue(SelectionAfter(t, 14));
    } else if (platform::EqualsNoCase(t, "Start SelectJobList")) {
      inList = true;
    }
  }
  return false;
}

void clsSelection::Save(platform::TextWriter& out) {
  out.WriteLine("   Start Specific");
  out.WriteLine(std::string("     NoSelect ") + (NoSelect ? "True" : "False"));
  out.WriteLine(std::string("     RunImmediately ") + (RunImmediately ? "True" : "False"));
  out.WriteLine("     Start SelectJobList");
  for (const std::string& name : JobList)
    if (!name.empty()) out.WriteLine("       " + name);
  out.WriteLine("     End SelectJobList");
}

void clsSelection::ListJob(const std::string& name) {
  VentrixState& st = State();
  std::shared_ptr<clsJob> job = st.gJobs ? st.gJobs->GetJobFromName(name) : nullptr;
  if (!job) return;
  std::vector<std::string>& list = st.window["lstSelection"].Items;
  list.push_back("Job: " + job->JobStep->Name);
  list.push_back("   Description: " + job->JobStep->StepHeading);
  list.push_back("   Example  " + std::string(51, '-'));
  for (const std::string& line : clsJobStep::ListExample(job->JobStep->Example()))
    list.push_back("     " + line);
  list.push_back(std::string(67, '-'));
}

void clsSelection::Show(clsStep& step) {
  VentrixState& st = State();
  WindowModel& w = st.window;
  w["lstSelection"].Items.clear();
  // The pick goes with the items: a pick left from another step's panel is no job of this one.
  w["cmbSelection"].Items.clear();
  w["cmbSelection"].Text.clear();
  // The list is placed on every show: below the job combo for editing, at the panel's top
  // during a run, where the combo and the buttons are hidden.
  WindowControl& list = w["lstSelection"];
  const WindowControl& panel = w["picSelection"];
  const WindowControl& combo = w["cmbSelection"];
  list.Left = 20;
  list.Top = step.StepRunMode == 1 ? combo.Top + combo.Height + 20 : 20;
  list.Width = std::max(0.0f, panel.Width - 40);
  list.Height = std::max(0.0f, panel.Height - 40);
  if (step.StepRunMode == 1) {
    w["chkRunImmediate"].Visible = true;
    w["cmbSelection"].Visible = true;
    w["cmdAddSelection"].Visible = w["cmdRemoveSelection"].Visible = !NoSelect;
    for (const std::string& name : st.jobCombo)
      if (!st.gCurrentJob || name != st.gCurrentJob->Name) w["cmbSelection"].Items.push_back(name);
    for (const std::string& name : JobList) w["lstSelection"].Items.push_back(name);
  } else {
    w["chkRunImmediate"].Visible = w["cmbSelection"].Visible = false;
    w["cmdAddSelection"].Visible = w["cmdRemoveSelection"].Visible = false;
    for (const std::string& name : JobList) ListJob(name);
  }
  if (!w["lstSelection"].Items.empty()) {
    w["lstSelection"].Value = 0;
    ShowSelection(0);
  }
}

void clsSelection::ShowSelection(int32_t chosenLine) {
  VentrixState& st = State();
  WindowModel& w = st.window;
  const std::vector<std::string>& list = w["lstSelection"].Items;
  if (list.empty()) return;
  if (chosenLine >= static_cast<int32_t>(list.size())) chosenLine = static_cast<int32_t>(list.size()) - 1;
  for (int32_t i = chosenLine; i >= 0; --i) {
    const std::string& line = list[static_cast<size_t>(i)];
    if (!platform::StartsWithNoCase(line, "Job:")) continue;
    const std::string name = SelectionAfter(line, 4);
    if (auto job = st.gJobs ? st.gJobs->GetJobFromName(name) : nullptr) {
      w["sbStepStatus"].Text = "Selected Job: " + name;
      st.gSelectedJob = job;
      return;
    }
    w["sbStepStatus"].Text = "Can't Find Job: " + name;
  }
}

void clsSelection::AddSelection(const std::string& name) {
  if (name.empty()) return;
  if (JobList.back().empty()) {
    JobList.back() = name;
  } else {
    JobList.push_back(name);
  }
}

void clsSelection::RemoveSelection(const std::string& name) {
  std::vector<std::string> kept;
  for (const std::string& entry : JobList)
    if (entry != name) kept.push_back(entry);
  if (kept.empty()) kept.assign(JobList.size(), std::string());
  JobList = std::move(kept);
}

bool clsSelection::Run(clsStep& step) {
  VentrixState& st = State();
  if (JobList.size() > 1 && !NoSelect) {
    step.SetResult(0, "Selected Job: ");
  } else {
    st.gSelectedJob = st.gJobs ? st.gJobs->GetJobFromName(JobList.front()) : nullptr;
    step.SetResult(0, "Running Job: ");
  }
  if (step.StepRunMode == 3 && RunImmediately) {
    std::shared_ptr<clsJob> chosen = st.gSelectedJob;
    if (!chosen) platform::Raise(31001, "clsSelection");
    // A job already on the call chain would call itself without end.
    for (const clsJob* caller = st.gCurrentJob.get(); caller; caller = caller->CalledByJob)
      if (caller == chosen.get()) platform::Raise(31001, "clsSelection");
    step.SetResult(0, step.Result(0) + chosen->Name);
    st.jobResults.push_back("   " + step.Result(0));
    std::shared_ptr<clsJob> current = st.gCurrentJob;
    if (current && current->PreviousStep && current->PreviousStep->StepType == "PF") {
      RunPromptSelection();
      // A cancel during a row's run has ended the jobs already.
      if (std::shared_ptr<colJobs> jobs = State().gJobs; jobs && !State().gJobsEnded) jobs->EndJobs();
      return true;
    }
    chosen->CalledByJob = current.get();
    st.gCurrentJob = chosen;
    chosen->CurrentStep = chosen->JobStep;
    chosen->JobDone = false;
    return true;
  }
  if (RunImmediately) return false;
  return true;
}

void clsSelection::RunPromptSelection() {
  VentrixState& st = State();
  st.gApertureRun = false;
  st.gCancelSelection = false;
  std::string path;
  // The layer ID counts only while this loop runs a row's job: later saves go to every layer.
  struct LayerIDReset {
    ~LayerIDReset() { State().gCurrentLayerID.clear(); }
  } reset;
  const std::vector<PromptLayer> rows = st.gPromptLayers;
  for (const PromptLayer& row : rows) {
    if (!row.AperturePath.empty() && gfFileExistsByDir(row.AperturePath)) path = row.AperturePath;
    if (!gfFileExistsByDir(path)) continue;
    std::shared_ptr<clsJob> job = State().gSelectedJob;
    if (!job) return;
    State().gSourceFile = path;
    State().gCurrentLayerID = platform::FormatInt(row.LayerID);
    job->CurrentStep = job->JobStep;
    job->JobDone = false;
    // Each row's job runs to its end, waits for the user included, before the next row's layer.
    gsRunJobToItsEnd(job);
    if (State().gCancelSelection || State().gJobsEnded) break;
  }
}

}  // namespace ventrix
