/*
 * Holds the jobs of a translation and keeps the process-wide engine state in step with them.
 * Adding a job gives it and its primary step a fresh key and puts its default format in force,
 * while deleting one moves the current job to a neighbour. Ending the jobs settles the window,
 * source file, flags and history before the host is told.
 */
#include "translator/jobs/col_jobs.h"

#include "translator/editor/editor_lists.h"
#include "translator/files/source_file.h"
#include "translator/jobs/engine_state.h"
#include "translator/steps/format_step.h"
#include "translator/ventrix.h"

namespace ventrix {

colJobs::colJobs() { State().gStepHistory.assign(1, StepHistoryEntry{}); }

std::shared_ptr<clsJob> colJobs::Add(const std::string& Name, std::string& sKey) {
  sKey = NewKey();
  auto job = std::make_shared<clsJob>();
  items_.Add(job, sKey);
  job->Name = Name;
  job->Key = sKey;
  job->JobStep->Name = Name;
  job->JobStep->Key = sKey;
  std::string type = "GF", key = "QVTDefault";
  auto format = job->Steps().Add(type, job.get(), 1, key);
  if (format) {
    if (auto* f = dynamic_cast<clsFormat*>(format->GetClass())) {
      f->IsDefault = true;
      // The format in force is the default step's object; the step keeps it alive.
      State().gCurrentFormat = std::shared_ptr<clsFormat>(format, f);
    }
  }
  return job;
}

std::shared_ptr<clsJob> colJobs::GetJobFromName(const std::string& Name) const {
  for (const auto& job : items_)
    if (job->Name == Name) return job;
  return nullptr;
}

bool colJobs::DeleteJob(const std::string& Name) {
  int32_t position = 0, i = 0;
  for (const auto& job : items_) {
    ++i;
    if (job->Name == Name) {
      position = i;
      break;
    }
  }
  if (position == 0) return false;
  VentrixState& st = State();
  if (st.gStartUpJob == Name) st.gStartUpJob.clear();
  if (position > 1) {
    st.gCurrentJob = items_.Item(position - 1);
  } else {
    st.gCurrentJob = items_.Item(2);
  }
  // The neighbour is picked while the old positions still hold: deleting job 3 selects Item(2),
  // and deleting job 1 also selects Item(2), which becomes the first job here.
  items_.Remove(position);
  // A removed job can no longer report a change of its own to Changed().
  JobsChanged = true;
  return true;
}

std::string colJobs::NewKey() const {
  // Probing upward from the count avoids keys still in use: with JB1 deleted from JB1 to JB3, the
  // count gives JB3, which is taken, so JB4 is returned.
  int32_t n = Count() + 1;
  while (JobKeyExists("JB" + std::to_string(n))) ++n;
  return "JB" + std::to_string(n);
}

bool colJobs::Changed() const {
  if (JobsChanged) return true;
  for (const auto& job : items_)
    if (job->Changed()) return true;
  return false;
}

void colJobs::EndJobs() {
  VentrixState& st = State();
  WindowModel& w = st.window;
  for (int i = 0; i < 4; ++i) w["cmdRunJob(" + std::to_string(i) + ")"].Enabled = false;
  gsShowSourceListMode(1);
  // The work copy is found by its path, so it goes before the path is cleared.
  if (gfIsSourceWorkCopy(st.gSourceFile)) gsDeleteSourceWorkCopy(st.gSourceFile);
  st.gSourceFile.clear();
  st.gSourceFileOriginal.clear();
  st.gSourceChanged = false;
  w["lblNoStepView"].Caption = "JOB DONE";
  gsShowStepPanel("None", w.panelTop, w.panelWidth, w.panelHeight);
  w["lblMarginNote"].Caption = "Job Done";
  w["frameMarginNote"].Caption.clear();
  st.gJobRunning = false;
  for (const auto& job : items_)
    if (job->Started) job->EndJob();
  st.gCurrentJob = st.gStartedJob;
  st.gStepHistory.clear();
  st.gJobsEnded = true;
  // Last: the host hears of the end; it may release the engine in its handler.
  if (Ventrix* engine = st.gVentrix) {
    try {
      engine->RaiseJobDone();
    } catch (...) {
    }
  }
}

}  // namespace ventrix
