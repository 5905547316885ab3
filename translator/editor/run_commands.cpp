/*
 * Carries out the window's run buttons, step check boxes and menu commands on the shared state,
 * the current job and the hosted template control. Single-step and template runs first ask
 * gfWindowRunInProgress, because events pumped during a run can bring the user's next command in
 * before the first has returned. Menu commands are chosen by caption, and the view option buttons
 * go through the same View menu function. Handlers that change the window model finish with
 * gsWindowModelChanged, while several early exits leave without it.
 */
#include "translator/editor/run_commands.h"

#include <cmath>

#include "platform/core/conversions.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "translator/editor/editor_lists.h"
#include "translator/editor/window_life.h"
#include "translator/files/file_helpers.h"
#include "translator/jobs/cls_job.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/run_control.h"
#include "translator/jobs/translation_changes.h"

namespace ventrix {
namespace {

constexpr int32_t kRunHourglass = 11;

WindowControl& RunButton(int i) { return State().window["cmdRunJob(" + std::to_string(i) + ")"]; }

// Null both when there is no current job and when the job has no current step. The pointer does
// not own the step, so use it at once and do not keep it across a call that may run events.
clsStep* ShownStep() {
  VentrixState& st = State();
  return st.gCurrentJob ? st.gCurrentJob->CurrentStep.get() : nullptr;
}

// The clamp comes before the cast because converting a double outside the int32_t range is
// undefined; 3000000000 becomes 2147483647.
int32_t NearestWhole(const std::string& text) {
  return static_cast<int32_t>(
      std::clamp(platform::RoundHalfEven(platform::LeadingNumber(text)), -2147483648.0, 2147483647.0));
}

void Refuse() { platform::CurrentDesktop().Beep(); }

}  // namespace

// Three flags are needed: the runner's own, the one gsRunTemplateFromMenu holds from before
// compiling until its cleanup, and the control's, which also covers a template started some other
// way.
bool gfWindowRunInProgress() {
  const VentrixState& st = State();
  return st.gRunInProgress || st.window.templateRunning || st.translator.TemplateRunning();
}

void gsRunButtonClick(int32_t index) {
  VentrixState& st = State();
  // While a step works only Cancel acts; between two turns, or while a per-layer run waits for
  // the user, a click continues the run.
  if (index != 0 && st.gRunInProgress && !st.layerRunJob) {
    Refuse();
    return;
  }
  switch (index) {
    case 0: gsRunButtonCancel(); break;
    case 1: gsRunButtonPrevious(); break;
    case 2: gsRunButtonNext(); break;
    case 3: gsRunButtonSkip(); break;
    // An index outside 0 to 3 changes nothing, so the window is not notified.
    default: return;
  }
  gsWindowModelChanged();
}

void gsShowAtRunClick(int32_t value) {
  VentrixState& st = State();
  st.window["chkShowAtRun"].Value = value;
  // The box's value is stored either way, but filling the panel from a step must not write back or
  // mark that step changed.
  if (st.gShowingStep) return;
  if (clsStep* step = ShownStep()) {
    step->ShowAtRun = value != 0;
    step->SetChanged(true);
  }
}

void gsOKToSkipClick(int32_t value) {
  VentrixState& st = State();
  st.window["chkOKToSkip"].Value = value;
  if (clsStep* step = ShownStep()) {
    step->OKtoSkip = value != 0;
    step->SetChanged(true);
  }
}

bool gsRunStepCommand() {
  VentrixState& st = State();
  // Shared copies keep the job and the step alive through RunStep, even if the current job or step
  // is replaced meanwhile.
  std::shared_ptr<clsJob> job = st.gCurrentJob;
  std::shared_ptr<clsStep> step = job ? job->CurrentStep : nullptr;
  if (!step) {
    platform::MsgBox("No Step Selected!", platform::MsgBoxStyle::OK, "Run Step");
    return false;
  }
  if (gfWindowRunInProgress()) {
    Refuse();
    return false;
  }
  st.gNetShiftX = st.gNetShiftY = 0;
  // Set before RunStep, since the test after it reads this flag to decide whether the single-step
  // run still has to be finished.
  st.gRunOneStep = true;
  step->Reset();
  st.gWaiting = false;
  step->RunStep(2, job);
  // A step that does not wait is finished by the runner, which returns to its edit view.
  if (!State().gWaiting && State().gRunOneStep) gsContinueJob();
  gsWindowModelChanged();
  return true;
}

bool gsRunTemplateFromMenu() {
  VentrixState& st = State();
  if (gfWindowRunInProgress()) {
    Refuse();
    return false;
  }
  WindowModel& w = st.window;
  rowlex::Rowlex& control = st.translator;
  const int32_t pointer = w.mousePointer;
  w.mousePointer = kRunHourglass;
  control.SetShowProgress(true);
  RunButton(0).Enabled = true;
  // From here a second run is refused, also while an error box below is open. No branch returns
  // before the cleanup at the end; a new exit must likewise restore the pointer, the flag and the
  // Cancel button.
  w.templateRunning = true;
  bool ran = false;
  const std::string name = control.SelectedTemplate();
  control.SetSourceFileName(st.gSourceFile);
  // A template already compiled skips compiling and goes straight to RunTemplate in the next
  // condition; a failed compile never reaches the run.
  if (!control.Compiled(name) && !control.CompileTemplate(name)) {
    platform::MsgBox(control.ErrorString(name), platform::MsgBoxStyle::OK, "");
  } else if (!control.RunTemplate(name)) {
    platform::MsgBox(control.ErrorString(""), platform::MsgBoxStyle::OK, "");
  } else {
    ran = true;
  }
  gsShowStepProgress(0, 0);
  w.templateRunning = false;
  RunButton(0).Enabled = false;
  w.mousePointer = pointer;
  gsWindowModelChanged();
  return ran;
}

// True means the caption was recognised, not that the command succeeded: a refused template run or
// a failed compile still returns true. An unknown caption returns false without notifying the
// window.
bool gsTemplatesMenuCommand(const std::string& caption) {
  VentrixState& st = State();
  rowlex::Rowlex& control = st.translator;
  WindowModel& w = st.window;
  if (caption == "Template Results") {
    control.SetResultsVisible(true);
    control.SetMode(st.gJobRunning ? rowlex::Modes::MODE_EDIT : rowlex::Modes::MODE_RUNONLY);
    control.SetViewResultsMode(rowlex::ViewResultsType::ViewResults);
  } else if (caption == "Translation Errors") {
    control.SetViewResultsMode(rowlex::ViewResultsType::ViewErrors);
  } else if (caption == "Fields") {
    control.CompileTemplate(control.SelectedTemplate());
    control.SetViewResultsMode(rowlex::ViewResultsType::ViewFields);
  } else if (caption == "Debugger") {
    // The menu item's Value holds the on or off state; it is flipped first and the control then
    // follows it.
    WindowControl& item = w["mnuTemplatesDebugger"];
    item.Value = item.Value ? 0 : 1;
    control.SetShowDebugger(item.Value != 0);
  } else if (caption == "Go To Start") {
    control.GoToStart();
  } else if (caption == "Go To End") {
    control.GoToEnd();
  } else if (caption == "Go To Line") {
    const std::string answer = platform::InputBox("Enter the Line Number", "Go To Line", "1");
    if (!answer.empty() && !control.GoToLine(NearestWhole(answer))) platform::CurrentDesktop().Beep();
  } else if (caption == "Find") {
  } else if (caption == "Run.. Template") {
    gsRunTemplateFromMenu();
  } else if (caption == "Run.. Compile") {
    const std::string name = control.SelectedTemplate();
    if (control.CompileTemplate(name)) {
      control.ListFields(name);
    } else {
      platform::MsgBox(control.ErrorString(name), platform::MsgBoxStyle::OK, "");
    }
  } else if (caption == "Print Template Results") {
    const std::string path = gfShowReportFileDialog("Write Template Results");
    // An empty path means no file was chosen, and nothing is written.
    if (!path.empty()) gsWriteTranslationReport(control.SelectedTemplate(), path);
  } else if (caption == "Insert Line") {
    int16_t insert = 0;
    control.EditLine(4, &insert, rowlex::kNewTemplateLine);
  } else if (caption == "Delete Line" || caption == "Indent Line" || caption == "Outdent Line" ||
             caption == "Move Line Up" || caption == "Move Line Down") {
    // The last arm, 3, stands for Move Line Down only because the condition above admits just
    // these five captions. A caption added there without its own arm would move the line down.
    const int16_t action = caption == "Delete Line"    ? 5
                           : caption == "Indent Line"  ? 0
                           : caption == "Outdent Line" ? 1
                           : caption == "Move Line Up" ? 2
                                                       : 3;
    control.EditLine(action);
  } else {
    return false;
  }
  gsWindowModelChanged();
  return true;
}

// Tests only that a path is set, not that the file exists. The log item, index 1, is not touched
// here.
void gsEnableViewMenu() {
  VentrixState& st = State();
  st.window["mnuViewSource(0)"].Enabled = !st.gSourceFile.empty();
  st.window["mnuViewSource(2)"].Enabled = !st.gReadMeFile.empty();
}

void gsViewFilesClick(int32_t index) {
  if (index == 0) {
    gsViewMenuCommand("Source File");
  } else if (index == 1) {
    gsViewMenuCommand("Log File");
  } else if (index == 2) {
    gsViewMenuCommand("Read Me File");
  }
}

bool gsViewMenuCommand(const std::string& caption) {
  VentrixState& st = State();
  WindowModel& w = st.window;
  if (caption == "Source File") {
    gsViewSourceFile();
    gsSetViewFileOption(0);
  } else if (caption == "Log File") {
    gsShowSourceListMode(1);
  } else if (caption == "Read Me File") {
    gsShowSourceListMode(2);
  } else if (caption == "Go To Line") {
    // The offered answer 0 is below the first row, so accepting it unchanged makes gsGoToRow
    // return at once.
    const std::string answer = platform::InputBox("Enter the row number.", "Go To Row", "0");
    gsGoToRow(NearestWhole(answer));
  } else if (caption == "Copy Line") {
    const WindowControl& list = w["lstSourcePreview"];
    // The index is checked at both ends, so with no valid selection the clipboard text stays as it
    // was.
    if (list.Value >= 0 && static_cast<size_t>(list.Value) < list.Items.size())
      w.clipboardText = list.Items[static_cast<size_t>(list.Value)];
  } else if (caption == "Find" || caption == "Search And Replace") {
  } else if (caption == "Fixed System") {
    // For this list, Text carries the font as name and size, not a line of the file.
    w["lstSourcePreview"].Text = "fixedsys,11";
  } else if (caption == "Courier New Size 8") {
    w["lstSourcePreview"].Text = "Courier New,8";
  } else {
    return false;
  }
  gsWindowModelChanged();
  return true;
}

void gsGoToRow(int32_t row) {
  VentrixState& st = State();
  if (row < 1) return;
  // Forgetting the loaded path makes the loader read the file again instead of treating it as
  // already loaded.
  st.loadedSourcePath.clear();
  if (!gfLoadSourceFileList(st.gSourceFile, 500)) return;
  gsShowSourceListMode(0);
  WindowControl& list = st.window["lstSourcePreview"];
  // A row past the loaded lines leaves the source list in view with its selection unchanged.
  if (static_cast<int32_t>(list.Items.size()) < row) return;
  // Rows count from 1 and list indexes from 0: row 20 selects index 19 with index 15 on top,
  // leaving 15 to 18 above it.
  list.Value = row - 1;
  // The reloaded list starts at its top; from row 6 on four lines stand above the row.
  list.TopIndex = row >= 6 ? row - 5 : 0;
  gsWindowModelChanged();
}

// The handlers capture nothing and look up the state and the window host on each event, so they
// hold no reference that could go stale.
void gsConnectTranslatorEvents() {
  rowlex::RowlexEvents& e = State().translator.Events;
  e.NewSourceLine = [](bool&) {};
  e.PercentDone = [](float percent, bool&) {
    WindowControl& bar = State().window["pbStepProgress"];
    // The cast drops the fraction, so 99.9 shows as 99 and the bar is full only at 100.
    gsSetProgressPercent(bar, static_cast<int32_t>(percent), 100);
  };
  e.MouseDownTreeView = [](int16_t button, int16_t, float, float) {
    // Other buttons are ignored, and without a window host no menu appears.
    if (button == 2)
      if (VentrixWindowHost* host = WindowHost()) host->PopupMenu("Templates");
  };
  e.MouseDownDataGrid = [](int16_t button, int16_t, float, float) {
    if (button == 2)
      if (VentrixWindowHost* host = WindowHost()) host->PopupMenu("Templates View");
  };
}

}  // namespace ventrix
