/*
 * Turns clicks on the job tree and choices from its Edit Steps menu into changes to the current
 * job, then brings the tree and the step view up to date. The shared state is gCurrentJob,
 * gCurrentNodeKey (the node the commands act on) and the window's ignoreNodeClick flag, which
 * makes a node click do nothing but clear it. Commands that rearrange steps list the job again and
 * restore the highlight, while a deletion falls back to the primary step. Handlers that get past
 * their early returns end with gsWindowModelChanged.
 */
#include "translator/editor/job_commands.h"

#include "platform/ui/messages.h"
#include "translator/editor/editor_lists.h"
#include "translator/editor/frame_layout.h"
#include "translator/editor/node_highlight.h"
#include "translator/editor/run_commands.h"
#include "translator/editor/window_life.h"
#include "translator/jobs/cls_job.h"
#include "translator/jobs/engine_state.h"

namespace ventrix {
namespace {

// The edit view of a step shown for editing.
void EditView() {
  WindowModel& w = State().window;
  w["tvJob"].Visible = w["cmbJobs"].Visible = true;
  w["chkShowAtRun"].Visible = w["chkOKToSkip"].Visible = true;
  w["sbStepStatus"].Visible = false;
  w["frameMarginNote"].Visible = false;
  for (int i = 0; i < 4; ++i) w["cmdRunJob(" + std::to_string(i) + ")"].Enabled = false;
}

// Lists the current job alone and selects the remembered node.
void Relist() {
  VentrixState& st = State();
  if (!st.gCurrentJob) return;
  // Listing clears the tree, so the node's colours and selection have to be set again afterwards.
  gfListJobs(st.gCurrentJob->Name, false);
  if (st.gCurrentNodeKey.empty()) return;
  gsHighlightNode(st.gCurrentNodeKey);
  st.jobTree.Select(st.gCurrentNodeKey);
}

void ShowPrimaryStep() {
  VentrixState& st = State();
  if (!st.gCurrentJob) return;
  st.gCurrentJob->JobStep->Show(1, false);
  EditView();
}

}  // namespace

void gsJobTreeNodeClick(const std::string& key) {
  VentrixState& st = State();
  WindowModel& w = st.window;
  if (w.ignoreNodeClick) {
    w.ignoreNodeClick = false;
    return;
  }
  try {
    // gCurrentNodeKey is the only record here of which node is highlighted, so the old node is
    // repainted before the key is replaced.
    if (!st.gCurrentNodeKey.empty()) gsUnhighlightNode(st.gCurrentNodeKey);
    st.gCurrentNodeKey = key;
    gsHighlightNode(key);
    if (!key.empty()) st.jobTree.Select(key);
    if (!key.empty() && st.gCurrentJob) {
      // If this throws, EditView is skipped, but the key and the highlight have already moved to
      // the new node.
      gsShowNodeStep(key);
      EditView();
    }
  } catch (...) {
    // A node whose step cannot be shown leaves the view as it was.
  }
  gsWindowModelChanged();
}

void gsJobTreeMouseDown(int16_t button) {
  if (button != 2) return;
  WindowModel& w = State().window;
  // The flag is up for as long as the menu call lasts, so a node click arriving meanwhile is
  // swallowed; it is lowered again below in case none came.
  w.ignoreNodeClick = true;
  gsEnableEditStepsMenu();
  if (VentrixWindowHost* host = WindowHost()) host->PopupMenu("Edit Steps");
  State().window.ignoreNodeClick = false;
}

void gsJobTreeSplitterDrop(int32_t x) {
  WindowModel& w = State().window;
  // The node click that may follow the drop is ignored, so letting go of the splitter over a node
  // does not change the step.
  w.ignoreNodeClick = true;
  // A local copy is enough, since gsSizeControls stores the raised position in the model itself.
  int32_t y = w.splitterY;
  gsSizeControls(x, y);
  gsWindowModelChanged();
}

void gsEnableEditStepsMenu() {
  VentrixState& st = State();
  WindowModel& w = st.window;
  const bool job = static_cast<bool>(st.gCurrentJob);
  const bool step = job && st.gCurrentJob->CurrentStep;
  for (size_t i = 0; i < kEditStepsItems.size(); ++i) {
    WindowControl& item = w["mnuJobEdit(" + std::to_string(i) + ")"];
    item.Kind = ControlKind::MenuItem;
    const std::string caption = kEditStepsItems[i];
    item.Caption = caption;
    item.Visible = caption != "Skip Step";
    if (caption == "Add Step..")
      item.Enabled = job;
    else if (caption == "Rename Step" || caption == "-")
      item.Enabled = true;
    else
      item.Enabled = step;
  }
}

bool gsEditStepsCommand(const std::string& caption) {
  VentrixState& st = State();
  std::shared_ptr<clsJob> job = st.gCurrentJob;
  // The key is copied because Delete Step clears gCurrentNodeKey.
  const std::string key = st.gCurrentNodeKey;
  if (caption == "Delete Step") {
    if (job) job->DeleteStep(key);
    // The deleted node's key must not stay current, or later commands would act on a step that is
    // gone.
    st.gCurrentNodeKey.clear();
    ShowPrimaryStep();
  } else if (caption == "Skip Step" || caption == "Edit Margin Notes") {
    Relist();
  } else if (caption == "Move Down") {
    if (job) job->MoveLineDown(key);
    Relist();
  } else if (caption == "Move Up") {
    if (job) {
      job->MoveLineUp(key);
      job->JobChanged = true;
    }
    Relist();
  } else if (caption == "Indent") {
    if (job) {
      job->IndentLine(key);
      job->JobChanged = true;
    }
    Relist();
  } else if (caption == "Outdent") {
    if (job) {
      job->OutdentLine(key);
      job->JobChanged = true;
    }
    Relist();
  } else if (caption == "Run Step") {
    gsRunStepCommand();
  } else if (caption == "Rename Step") {
    std::shared_ptr<clsStep> step = job ? job->CurrentStep : nullptr;
    if (!step) {
      platform::MsgBox("No Step Selected!", platform::MsgBoxStyle::OK, "Rename Step");
    } else {
      const std::string name = platform::InputBox("Enter the step name.", "Rename Current Step");
      // An empty answer leaves the name and the change flags alone.
      if (!name.empty()) {
        step->Name = name;
        step->StepChanged = true;
        job->JobChanged = true;
        st.jobTree.Clear();
        job->ListJob();
      }
    }
  } else {
    return false;
  }
  gsWindowModelChanged();
  return true;
}

void gsAddJobStep(int32_t item) {
  VentrixState& st = State();
  // The item is checked before it indexes the table: 0 gives "RT", 18 gives "DD", and -1 or 19
  // does nothing.
  if (item < 0 || item >= static_cast<int32_t>(kAddStepItems.size())) return;
  std::shared_ptr<clsJob> job = st.gCurrentJob;
  if (!job) {
    platform::MsgBox("No Job Selected!", platform::MsgBoxStyle::OK, "Add Step");
    return;
  }
  // A selected key that names neither a job node nor a step of the job fails in AddStep, which
  // shows the error.
  if (job->AddStep(kAddStepItems[static_cast<size_t>(item)].code)) {
    // The key is read after AddStep has run, so a key it sets is the one shown.
    gsShowNodeStep(st.gCurrentNodeKey);
    EditView();
  }
  gsWindowModelChanged();
}

}  // namespace ventrix
