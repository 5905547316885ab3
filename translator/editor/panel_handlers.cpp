/*
 * Carries what the user does on the step panels into the option object of the current step.
 * gsPanelEvent splits the control name into a base name and an index and offers the event to the
 * prompt, format and remaining handlers in turn until one claims it. A handler finds its object
 * through Current, which gives null when the current step is of another kind, so such an event is
 * claimed but changes nothing. Edits are recorded through Mark, and events that arrive while
 * gShowingStep is set are swallowed, apart from the job selector and the source browse button.
 */
#include "translator/editor/panel_handlers.h"

#include <functional>

#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "platform/ui/print_dialog.h"
#include "translator/editor/editor_lists.h"
#include "translator/editor/step_grids.h"
#include "translator/editor/window_life.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"
#include "translator/steps/format_step.h"
#include "translator/steps/load_step.h"
#include "translator/steps/print_report_step.h"
#include "translator/steps/prompt_step.h"
#include "translator/steps/save_step.h"
#include "translator/steps/search_steps.h"
#include "translator/steps/selection_step.h"

namespace ventrix {
namespace {

// The control's name without its index, and the index (-1 for none).
std::string BaseName(const std::string& control, int32_t& index) {
  // Set first, so that the early returns report no index. An empty name leaves at the find below,
  // before back() is called on it.
  index = -1;
  const size_t open = control.find('(');
  if (open == std::string::npos || control.back() != ')') return control;
  int32_t i = 0;
  // In "optPacking(2)" the bracket is at 10 and the size is 13, so one character from 11 is read,
  // the "2". Text that is not a number returns the whole control name with index -1.
  if (!platform::TryParseInt32(control.substr(open + 1, control.size() - open - 2), i)) return control;
  index = i;
  return control.substr(0, open);
}

// Null when there is no current job or the job has no current step. The job keeps ownership, so
// the pointer should not be kept beyond the event.
clsStep* CurrentStep() {
  VentrixState& st = State();
  return st.gCurrentJob ? st.gCurrentJob->CurrentStep.get() : nullptr;
}

template <typename Kind>
Kind* Current() {
  VentrixState& st = State();
  if (!st.gCurrentJob) return nullptr;
  // The cast also gives null when CurrentClass is null or of another kind, which is why callers
  // test the result before using it.
  return dynamic_cast<Kind*>(st.gCurrentJob->CurrentClass);
}

void Mark() {
  if (clsStep* step = CurrentStep()) step->SetChanged(true);
}

// The numeric value of a text: its leading number with "." as the decimal point, 0 when none.
double Numeric(const std::string& text) { return platform::LeadingNumber(text); }

int16_t Whole16(const std::string& text) {
  // The value is clamped before the cast because converting a double outside the target's range is
  // undefined behaviour in C++. "40000" becomes 32767 and a text without a number becomes 0.
  const double v = platform::RoundHalfEven(Numeric(text));
  return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

int32_t Whole32(const std::string& text) {
  // Clamped before the cast as in Whole16; a double holds both 32-bit limits exactly.
  const double v = platform::RoundHalfEven(Numeric(text));
  return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

void ShowCurrentAgain() {
  // Unlike FillCurrentPanelAgain, this runs the step's whole Show.
  if (clsStep* step = CurrentStep()) step->Show(1, false);
}

// The option object fills its panel again for the current step; the step's own Show (which also
// reloads the source and switches the lists) is not run.
void FillCurrentPanelAgain() {
  if (clsStep* step = CurrentStep())
    if (StepKind* kind = step->GetClass()) kind->Show(*step);
}

// Callers use this to leave the result label alone while there is nothing to test.
bool TestTextEmpty() { return State().window["txtFormatTest"].Text.empty(); }

bool PromptEvent(const std::string& name, int32_t index, PanelEvent event, const std::string& text) {
  // May be null: each branch checks it, and the function still returns true, because the result
  // says whose control it is and not whether anything changed.
  clsPrompt* p = Current<clsPrompt>();
  WindowModel& w = State().window;
  if (name == "optPromptType" && event == PanelEvent::Click) {
    if (!p) return true;
    // The index is stored as it is, so the first option is type 0; LoadType, PackingStyle and the
    // search Action store index + 1 instead.
    p->PromptType = static_cast<int16_t>(index);
    // Option 1 alone turns the source view off for the step.
    if (clsStep* step = CurrentStep()) step->ShowSource = index != 1;
    Mark();
  } else if (name == "txtPromptTitle" && event == PanelEvent::Change) {
    // The title is stored on every change, but the step is marked by the key press handled in the
    // next branch.
    if (p) p->PromptTitle = text;
  } else if (name == "txtPromptTitle" && event == PanelEvent::KeyDown) {
    if (p) Mark();
  } else if (name == "txtDefaultExtension" && event == PanelEvent::Change) {
    if (!p) return true;
    p->DefaultExtension = text;
    Mark();
  } else if (name == "txtBrowseExample" && event == PanelEvent::Change) {
    if (!p) return true;
    p->BrowseExample = text;
    // The example is stored first, so the fill works from the new text.
    p->FillBrowseExample();
    Mark();
  } else if ((name == "cmdBrowse" && event == PanelEvent::Click) ||
             (name == "lblPromptResult" && event == PanelEvent::DblClick)) {
    if (p) p->SelectFiles(false);
  } else if (name == "cmdAppend" && event == PanelEvent::Click) {
    if (p) p->SelectFiles(true);
  } else if (name == "cmdLoadAllInDir" && event == PanelEvent::Click) {
    if (p) p->LoadAllInDir();
  } else if (name == "cmdClear" && event == PanelEvent::Click) {
    if (!p) return true;
    // What is cleared depends on the prompt type: 3 and 7 empty the layers, 4 the drill data, and
    // the others only the result label. The grid is refreshed after its data is cleared, so that
    // it does not go on showing old rows.
    if (p->PromptType == 3) {
      w["cmdLoadAllInDir"].Enabled = false;
      p->ClearLayers();
      gsRefreshGrid("dbgLayers");
    } else if (p->PromptType == 4) {
      p->ClearDrill();
      gsRefreshGrid("dbgDrill");
    } else if (p->PromptType == 7) {
      p->ClearLayers();
      gsRefreshGrid("dbgLayers");
    } else {
      w["lblPromptResult"].Caption.clear();
    }
  } else if (name == "optSingleFile" && event == PanelEvent::Click) {
    if (!p) return true;
    p->SingleFileView = index == 0;
    FillCurrentPanelAgain();
    Mark();
  } else if (name == "lstPrompt" && event == PanelEvent::DblClick) {
    VentrixState& st = State();
    // The list serves the grid cell recorded in gGridCellRow and gGridCellCol. Rows count from 0
    // there and from 1 in the setters, so row 0, column 2 of a type 3 prompt calls SetLayerSort(1,
    // text).
    const int32_t r = st.gGridCellRow, c = st.gGridCellCol;
    if (p && p->PromptType == 3) {
      // The column picks the property. A column without a setter stores nothing, though the grid
      // is still refreshed and the list still closes.
      if (c == 2) p->SetLayerSort(r + 1, text);
      if (c == 3) p->SetLayerArrayType(r + 1, text);
      if (c == 4) p->SetLayerPolarity(r + 1, text);
      gsRefreshGrid("dbgLayers");
      w.focus = "dbgLayers";
    } else if (p && p->PromptType == 4) {
      if (c == 1) p->SetDrillName(r + 1, text);
      if (c == 2) p->SetDrillFromLayer(r + 1, text);
      if (c == 3) p->SetDrillToLayer(r + 1, text);
      if (c == 4) p->SetDrillPlated(r + 1, text);
      gsRefreshGrid("dbgDrill");
      w.focus = "dbgDrill";
    }
    w["lstPrompt"].Visible = false;
  } else {
    return false;
  }
  return true;
}

bool FormatEvent(const std::string& name, int32_t index, PanelEvent event, const std::string& text) {
  clsFormat* f = Current<clsFormat>();
  WindowModel& w = State().window;
  if (name == "optPacking" && event == PanelEvent::Click) {
    if (!f) return true;
    // Options 1 and 2 open the format frame and option 0 the scale factor frame; option 3 disables
    // both and also stops the step from being shown at run time.
    w["framFormat"].Enabled = index == 1 || index == 2;
    w["framSF"].Enabled = index == 0;
    if (index == 3)
      if (clsStep* step = CurrentStep()) step->ShowAtRun = false;
    // Stored before the test below, so the sample is converted with the new style: option 2 is
    // stored as 3.
    f->PackingStyle = index + 1;
    if (!TestTextEmpty()) gsFormatTest();
    Mark();
  } else if (name == "optUnits" && event == PanelEvent::Click) {
    if (!f) return true;
    f->SetUnits(index);
    Mark();
  } else if (name == "txtSF" && event == PanelEvent::KeyUp) {
    if (!f) return true;
    float factor = 0;
    // An empty text counts as 0. A zero value passes only with a decimal point in it, so "." is
    // accepted on the way to ".5", while "0" and "abc" are refused. The value must also fit a
    // Single.
    const bool accepted = (text.empty() || Numeric(text) != 0 || text.find('.') != std::string::npos) &&
                          platform::TryNarrowToSingle(text.empty() ? 0.0 : Numeric(text), factor);
    if (accepted) {
      f->ScaleFactor = factor;
    } else {
      platform::MsgBox("Invalid Scale Factor!", platform::MsgBoxStyle::OK, "Edit Format");
      // The box goes back to the factor still stored, so box and object agree after a refusal.
      w["txtSF"].Text = platform::FormatSingle(f->ScaleFactor);
    }
    if (!TestTextEmpty()) gsFormatTest();
    Mark();
  } else if (name == "txtFormat" && event == PanelEvent::Change) {
    if (!f) return true;
    std::string t = text;
    // A refused text puts the last accepted one back, which runs these steps again on it.
    for (int pass = 0; pass < 2 && !t.empty(); ++pass) {
      // The first pass tries the typed text and the second the stored one. The limit of two passes
      // ends the loop even if the stored text is refused as well, and an empty text is not tried
      // at all.
      if (f->SetFormatString(t)) {
        w["txtFormat"].Text = t;
        break;
      }
      platform::MsgBox("Invalid Format String!", platform::MsgBoxStyle::OK, "Edit Format");
      t = f->FormatString;
      w["txtFormat"].Text = t;
    }
    // This looks at the typed text and not at `t`, so a refused entry also runs the test again,
    // with the format then in force.
    if (!text.empty() && !TestTextEmpty()) gsFormatTest();
  } else if (name == "txtFormatTest" && event == PanelEvent::Change) {
    // gsFormatTest reads the sample from the window model, so the new text has to be put there
    // first.
    w["txtFormatTest"].Text = text;
    gsFormatTest();
  } else {
    return false;
  }
  return true;
}

bool OtherEvent(const std::string& name, int32_t index, PanelEvent event, const std::string& text,
                int32_t value) {
  VentrixState& st = State();
  WindowModel& w = st.window;
  // Load panel.
  if (name == "optLoadType" && event == PanelEvent::Click) {
    if (clsLoad* l = Current<clsLoad>()) {
      // Stored from 1 up: index 1 becomes load type 2, the one that shows the drill type frame.
      l->LoadType = static_cast<int16_t>(index + 1);
      w["frDrillType"].Visible = index == 1;
      Mark();
    }
  } else if (name == "optDataStyle" && event == PanelEvent::Click) {
    if (clsLoad* l = Current<clsLoad>()) {
      l->SetDataStyle(static_cast<int16_t>(index + 1));
      Mark();
    }
  } else if (name == "chkAppendLayer" && event == PanelEvent::Click) {
    if (clsLoad* l = Current<clsLoad>()) l->Append = value != 0;
  } else if (name == "cmbDrillType" && event == PanelEvent::Click) {
    if (clsLoad* l = Current<clsLoad>()) {
      l->DrillType = text;
      // Runs after DrillType is set, so the examples can follow the new choice.
      l->FillDrillTypeExampleList();
      Mark();
    }
    // Search panel.
  } else if (name == "txtSearchFor" && event == PanelEvent::KeyUp) {
    // The comma keeps both actions under the `if`. Split into two statements without braces, Mark
    // would run even when the current step is not a search. The one-line branches below rely on
    // the same form.
    if (clsSearch* s = Current<clsSearch>()) s->SearchFor = text, Mark();
  } else if (name == "txtReplaceWith" && event == PanelEvent::KeyUp) {
    if (clsSearch* s = Current<clsSearch>()) s->ReplaceWith = text, Mark();
  } else if (name == "optAction" && event == PanelEvent::Click) {
    if (clsSearch* s = Current<clsSearch>()) s->Action = static_cast<int16_t>(index + 1), Mark();
  } else if (name == "txtStartCol" && event == PanelEvent::KeyUp) {
    if (clsSearch* s = Current<clsSearch>()) s->StartColumn = Whole16(text), Mark();
  } else if (name == "txtEndCol" && event == PanelEvent::Change) {
    if (clsSearch* s = Current<clsSearch>()) s->EndColumn = Whole16(text), Mark();
    // File-includes panel.
  } else if (name == "txtFileIncludesString" && event == PanelEvent::Change) {
    if (clsSearchFile* s = Current<clsSearchFile>()) s->SearchForString = text, Mark();
  } else if (name == "optFileIncludesString" && event == PanelEvent::Click) {
    // The first option, index 0, means the string must be included; the other options store false.
    if (clsSearchFile* s = Current<clsSearchFile>()) s->IfIncludes = index == 0, Mark();
  } else if (name == "txtLinesToSearch" && event == PanelEvent::Change) {
    if (clsSearchFile* s = Current<clsSearchFile>()) s->SetHaltSearchAtLine(Whole32(text)), Mark();
  } else if (name == "txtIfTrue" && event == PanelEvent::Change) {
    if (clsSearchFile* s = Current<clsSearchFile>()) s->MessageIfTrue = text, Mark();
  } else if (name == "txtIfFalse" && event == PanelEvent::Change) {
    if (clsSearchFile* s = Current<clsSearchFile>()) s->MessageIfFalse = text, Mark();
    // Message panel.
  } else if (name == "txtMessage" && event == PanelEvent::KeyUp) {
    if (clsPopUpMessage* m = Current<clsPopUpMessage>()) m->MessageText = text, Mark();
  } else if (name == "txtMessageTitle" && event == PanelEvent::KeyUp) {
    if (clsPopUpMessage* m = Current<clsPopUpMessage>()) m->MessageTitle = text, Mark();
  } else if (name == "optYesNoType" && event == PanelEvent::Click) {
    if (clsPopUpMessage* m = Current<clsPopUpMessage>()) m->MessageType = static_cast<int16_t>(index), Mark();
    // Save panel.
  } else if (name == "cmbSaveToDB" && event == PanelEvent::Click) {
    if (clsSaveToDB* s = Current<clsSaveToDB>()) {
      s->SourceName = text;
      Mark();
      // The mapping is filled after the new source name is stored, and the grid is refreshed last
      // so that it shows the filled table.
      s->FillMappingTable();
      gsRefreshGrid("dbgSaveToDB");
    }
  } else if (name == "cmbSaveToDBDestination" && event == PanelEvent::Click) {
    if (clsSaveToDB* s = Current<clsSaveToDB>()) {
      // The save type is set before the field list is filled and the step shown again, so that
      // both work with the new destination.
      s->SaveType = value;
      s->FillFieldList(w["lstSaveToDB"]);
      Mark();
      ShowCurrentAgain();
    }
  } else if (name == "optOverwrite" && event == PanelEvent::Click) {
    if (clsSaveToDB* s = Current<clsSaveToDB>()) s->OverwriteWarning = index, Mark();
  } else if (name == "cmbGroupName" && (event == PanelEvent::Change || event == PanelEvent::Click)) {
    // Typing in the combo and picking from its list arrive as different events, and both store the
    // text.
    if (clsSaveToDB* s = Current<clsSaveToDB>()) s->GroupName = text, Mark();
  } else if (name == "cmbFixtureNames" && (event == PanelEvent::Change || event == PanelEvent::Click)) {
    if (clsSaveToDB* s = Current<clsSaveToDB>()) s->FixtureName = text, Mark();
  } else if (name == "lstSaveToDB" && event == PanelEvent::DblClick) {
    if (clsSaveToDB* s = Current<clsSaveToDB>()) {
      // The setter counts rows from 1, so grid row 0 is passed as 1. The print report's setter
      // further down takes the grid row unchanged.
      s->SetDBField(st.gGridCellRow + 1, text);
      gsRefreshGrid("dbgSaveToDB");
      w.focus = "dbgSaveToDB";
      w["lstSaveToDB"].Visible = false;
      Mark();
    }
    // Print panel.
  } else if (name == "optPrintReportType" && event == PanelEvent::Click) {
    if (clsPrintReport* p = Current<clsPrintReport>()) {
      p->PrintType = static_cast<int16_t>(index);
      // The field list is closed here, since a list left open would still belong to the earlier
      // choice.
      w["lstPrintReport"].Visible = false;
      p->FillSourceCombo();
      Mark();
    }
  } else if (name == "cmbPrintReportSource" && event == PanelEvent::Click) {
    if (clsPrintReport* p = Current<clsPrintReport>()) {
      p->PrintSource = text;
      w["lstPrintReport"].Visible = false;
      // A new source brings a new field list, and the print fields picked from the old source are
      // cleared before the grid is refreshed.
      p->FillFieldList();
      p->ClearPrintFields();
      gsRefreshGrid("dbgPrintReport");
      Mark();
    }
  } else if (name == "chkPrintReportToFile" && event == PanelEvent::Click) {
    if (clsPrintReport* p = Current<clsPrintReport>()) p->ToFile = value != 0, Mark();
  } else if (name == "chkAppendPrintReport" && event == PanelEvent::Click) {
    if (clsPrintReport* p = Current<clsPrintReport>()) p->Append = value != 0, Mark();
  } else if (name == "picPrintReport" && event == PanelEvent::Click) {
    // A click on the panel's own background closes the open field list without choosing anything.
    w["lstPrintReport"].Visible = false;
  } else if (name == "lstPrintReport" && event == PanelEvent::DblClick) {
    if (clsPrintReport* p = Current<clsPrintReport>()) {
      p->SetPrintField(st.gGridCellRow, text);
      gsRefreshGrid("dbgPrintReport");
      w.focus = "dbgPrintReport";
      w["lstPrintReport"].Visible = false;
    }
  } else if (name == "cmdPrinterSetup" && event == PanelEvent::Click) {
    // A cancel or any failure of the dialog is ignored.
    try {
      if (const auto& dialog = platform::PrintDialog()) {
        platform::PrintDialogRequest request;
        request.setup = true;
        dialog->ShowPrintDialog(request);
      }
    } catch (...) {
    }
    // Selection panel.
  } else if (name == "cmdAddSelection" && event == PanelEvent::Click) {
    if (clsSelection* s = Current<clsSelection>()) {
      // Taken from the model's combo text, which the cmbSelection click below keeps up to date.
      const std::string chosen = w["cmbSelection"].Text;
      if (!chosen.empty()) {
        w["lstSelection"].Items.push_back(chosen);
        s->AddSelection(chosen);
        Mark();
      }
    }
  } else if (name == "cmdRemoveSelection" && event == PanelEvent::Click) {
    if (clsSelection* s = Current<clsSelection>()) {
      const WindowControl& list = w["lstSelection"];
      // Value is the selected position. The negative test comes first because the cast to size_t
      // would turn -1 into a huge number; with nothing selected there is only a beep.
      if (list.Value < 0 || static_cast<size_t>(list.Value) >= list.Items.size()) {
        platform::CurrentDesktop().Beep();
      } else {
        s->RemoveSelection(list.Items[static_cast<size_t>(list.Value)]);
        // The panel is filled again from the object once the entry has been removed.
        if (clsStep* step = CurrentStep()) s->Show(*step);
        Mark();
      }
    }
  } else if (name == "cmbSelection" && event == PanelEvent::Click) {
    if (clsSelection* s = Current<clsSelection>()) {
      // Stored even when the choice goes no further, because the add button reads it from here.
      w["cmbSelection"].Text = text;
      // Without NoSelect a pick only waits for the add button. With it, the pick itself replaces
      // the selection: the first listed entry is removed and the new text, unless empty, is added.
      if (!s->NoSelect) return true;
      const std::vector<std::string>& items = w["lstSelection"].Items;
      if (!items.empty()) s->RemoveSelection(items.front());
      if (!text.empty()) {
        w["lstSelection"].Items.push_back(text);
        s->AddSelection(text);
      }
      if (clsStep* step = CurrentStep()) s->Show(*step);
      Mark();
    }
  } else if (name == "chkRunImmediate" && event == PanelEvent::Click) {
    if (clsSelection* s = Current<clsSelection>()) s->RunImmediately = value != 0, Mark();
  } else if (name == "lstSelection" && event == PanelEvent::Click) {
    if (clsSelection* s = Current<clsSelection>()) {
      // The position is kept in the model, where the remove button looks it up.
      w["lstSelection"].Value = value;
      s->ShowSelection(value);
    }
    // Job panel.
  } else if (name == "txtJobHeading" && event == PanelEvent::Change) {
    if (clsStep* step = CurrentStep()) {
      step->StepHeading = text;
      Mark();
    }
  } else if (name == "txtJobExample" && event == PanelEvent::Change) {
    if (st.gCurrentJob) {
      // The example line belongs to the job's primary step whichever step is current, so the job
      // is marked as changed and not the current step.
      st.gCurrentJob->JobStep->SetExampleLine(text);
      st.gCurrentJob->JobChanged = true;
    }
  } else if (name == "cmdBrowseForSource" && event == PanelEvent::Click) {
    PromptForSourceFile();
  } else if (name == "cmbJobs" && event == PanelEvent::Click) {
    gsJobSelectorClick(text);
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool gsPanelEvent(const std::string& control, PanelEvent event, const std::string& text, int32_t value) {
  VentrixState& st = State();
  int32_t index = -1;
  const std::string name = BaseName(control, index);
  // The run-time commands, the job selector and the format test act whatever is being filled.
  const bool always = name == "cmbJobs" || name == "cmdBrowseForSource";
  // Filling a panel can raise the same events as the user's edits. Returning true here claims them
  // without storing anything, so showing a step does not mark it as changed.
  if (st.gShowingStep && !always) return true;
  // The handlers are tried from left to right and the first true ends the search, so one event
  // reaches one branch.
  bool handled = PromptEvent(name, index, event, text) || FormatEvent(name, index, event, text) ||
                 OtherEvent(name, index, event, text, value);
  if (handled) gsWindowModelChanged();
  return handled;
}

void gsFormatTest() {
  WindowModel& w = State().window;
  clsFormat* f = Current<clsFormat>();
  if (!f) return;
  float value = 0;
  // A sample that cannot be converted shows "Err"; `value` is used only after a successful
  // conversion.
  w["lblFormatTest"].Caption =
      f->ConvertToSingle(w["txtFormatTest"].Text, value) ? platform::FormatSingle(value) : "Err";
}

void gsJobSelectorClick(const std::string& name) {
  VentrixState& st = State();
  if (name.empty() || !st.gJobs) return;
  // Checked before the lookup, since its result is used below without a null test. On failure the
  // current job, the tree and the combo text stay as they were.
  if (!st.gJobs->JobExists(name)) {
    platform::MsgBox("Can't Find the Job " + name + "!", platform::MsgBoxStyle::OK, "Select Job");
    return;
  }
  // The current job is replaced before its step is shown, because CurrentStep and Current look
  // everything up through gCurrentJob.
  st.gCurrentJob = st.gJobs->GetJobFromName(name);
  st.window["cmbJobs"].Text = st.jobComboText = name;
  gfListJobs(name, false);
  // The old key named a node of the job shown before, so no node is current until one is clicked
  // or a key is set again.
  st.gCurrentNodeKey.clear();
  st.gCurrentJob->JobStep->Show(1, false);
}

}  // namespace ventrix
