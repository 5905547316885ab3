/*
 * Gives a step its behaviour from a two-letter code, stores it as a text block and shows it in the
 * window. SetClass picks the kind object and the defaults, so it has to run before Load, which
 * finds the block by the description set there and passes the kind's own part on. Save writes the
 * same layout back. Show makes the step current and fills its panel, while a shared flag keeps
 * that filling from counting as an edit.
 */
#include "translator/jobs/cls_step.h"

#include "platform/core/text_compare.h"
#include "translator/editor/editor_lists.h"
#include "translator/files/text_helpers.h"
#include "translator/jobs/cls_job.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/engine_strings.h"
#include "translator/jobs/run_control.h"
#include "translator/steps/format_step.h"
#include "translator/steps/load_step.h"
#include "translator/steps/print_report_step.h"
#include "translator/steps/prompt_step.h"
#include "translator/steps/save_step.h"
#include "translator/steps/search_steps.h"
#include "translator/steps/selection_step.h"
#include "translator/steps/template_step.h"

namespace ventrix {
namespace {

// One row of defaults for a step code. The flags can only switch a setting on; false leaves the
// step's own value as it is.
struct KindRow {
  const char* code;
  const char* description;
  const char* panel;
  int32_t runText;  // 0: none
  int32_t marginNote;
  bool waitBefore, waitAfter, okToSkipEnabled, showAtRun, showSource, skipIfFalse;
};

// The step codes that have a step kind, in the order they are compared.
constexpr KindRow kKinds[] = {
    {"JS", "PrimaryStep", "Job", 2110, 5000, true, false, true, false, false, false},
    {"RT", "TemplateRules", "Gridmere", 2111, 5005, false, true, false, false, false, false},
    {"PF", "Prompt", "Prompt", 2115, 5001, true, false, true, true, false, false},
    {"GF", "GetFormat", "Format", 2116, 5007, true, false, false, true, true, false},
    {"SJ", "Selection", "Selection", 2117, 5002, true, false, false, false, true, false},
    {"LL", "Load", "Load", 2118, 5008, true, false, false, false, true, false},
    {"SR", "Search", "Search", 2119, 5012, false, true, true, false, true, false},
    {"FI", "FileIncludesString", "Includes", 2120, 0, false, true, false, true, false, true},
    {"SD", "SaveToDatabase", "SaveToDB", 2121, 5011, false, false, false, false, false, false},
    {"MD", "MoveDataFromTable", "SaveToDB", 2122, 5009, false, false, false, false, false, false},
    {"PR", "PrintReport", "PrintReport", 2124, 5010, true, false, true, false, false, false},
    {"RR", "RenameRecords", "SaveToDB", 2125, 5011, false, false, false, false, false, false},
    {"PM", "PopUpMessage", "PopUpMessage", 2131, 0, false, false, false, false, false, true},
};

}  // namespace

// A code that is not found leaves StepClass untouched, so a new step has none; colSteps::Add
// relies on that to keep the keyword instead. RJ and JB are handled ahead of the table because
// they have no row in it.
void clsStep::SetClass(const std::string& code) {
  if (code == "RJ") {
    auto selection = std::make_unique<clsSelection>();
    // A run-job step is a selection step with NoSelect set. It differs in its description too, so
    // its block opens with "Start RunJob" although its key begins with SJ.
    selection->NoSelect = true;
    StepClass = std::move(selection);
    ShowPictureBox = "Selection";
    StepDescription = "RunJob";
    StepRunDescription = "Running Job";
    WaitBeforeRun = ShowAtRun = OKToSkipEnabled = false;
    return;
  }
  // Gets a panel but no kind object, so Show makes it current and then stops.
  if (code == "JB") {
    ShowPictureBox = "Job";
    return;
  }
  for (const KindRow& k : kKinds) {
    if (code != k.code) continue;
    if (code == "JS") {
      StepClass = std::make_unique<clsJobStep>();
    } else if (code == "GF") {
      StepClass = std::make_unique<clsFormat>();
    } else if (code == "RT") {
      StepClass = std::make_unique<clsTemplateRules>();
    } else if (code == "SD" || code == "MD" || code == "RR") {
      // Three codes share this class: MD is told apart by SourceType 1, RR by RenameRecords, and
      // SD has neither.
      auto save = std::make_unique<clsSaveToDB>();
      save->SourceType = code == "MD" ? 1 : 0;
      save->RenameRecords = code == "RR";
      StepClass = std::move(save);
    } else if (code == "PR") {
      StepClass = std::make_unique<clsPrintReport>();
    } else if (code == "SJ") {
      StepClass = std::make_unique<clsSelection>();
    } else if (code == "SR") {
      StepClass = std::make_unique<clsSearch>();
    } else if (code == "FI") {
      StepClass = std::make_unique<clsSearchFile>();
    } else if (code == "PM") {
      StepClass = std::make_unique<clsPopUpMessage>();
    } else if (code == "PF") {
      StepClass = std::make_unique<clsPrompt>();
    } else if (code == "LL") {
      StepClass = std::make_unique<clsLoad>();
    } else {
      // A row added to the table without a branch above gets the plain base kind.
      StepClass = std::make_unique<StepKind>();
    }
    ShowPictureBox = k.panel;
    StepDescription = k.description;
    if (k.waitBefore) WaitBeforeRun = true;
    if (k.waitAfter) WaitAfterRun = true;
    if (k.okToSkipEnabled) OKToSkipEnabled = true;
    if (k.showAtRun) ShowAtRun = true;
    if (k.showSource) ShowSource = true;
    if (k.skipIfFalse) SkipIfRunIsFalse = true;
    if (code == "SJ") ShowAtRun = false;
    StepRunDescription = gfGetResStringHead(k.runText);
    // FI and PM have 0 here and keep whatever margin note the step already has.
    if (k.marginNote != 0) FormatMarginNote(k.marginNote);
    return;
  }
}

// The text before the first '!' becomes the heading, and the rest is cut at each full stop into
// lines of the note. Without a '!' the whole text is the heading and the note is empty.
void clsStep::FormatMarginNote(int32_t resNumber) {
  std::string text = gfGetResStringHead(resNumber);
  size_t bang = text.find('!');
  std::string heading = text.substr(0, bang);
  std::string rest =
      bang == std::string::npos ? std::string() : std::string(platform::TrimBlanks(text.substr(bang + 1)));
  std::string note;
  while (!rest.empty()) {
    note += gfPopToken(rest, ".");
    // Load joins the note lines of a file with this same break, so both sources give MarginNote
    // one form.
    note += "\n\r\r";
    note = std::string(platform::TrimBlanks(note));
  }
  MarginNoteHeading = heading;
  MarginNote = note;
}

// Load looks for exactly the line that Save writes, so both take it from here. A load step with
// key LL2 gives "Start Load LL2"; the primary step is written without a key.
std::string clsStep::GetStepStartLine() const {
  if (StepDescription == "PrimaryStep") return "Start PrimaryStep";
  return "Start " + StepDescription + " " + Key;
}

// The word for the step list, which can differ from the block's: a template step is listed as
// "RunTemplate", but its block says "TemplateRules". The stored keyword serves only steps with no
// description.
std::string clsStep::LineKeywordForList() const {
  if (StepType == "RT") return "RunTemplate";
  if (StepType == "GP") return "Group";
  if (!StepDescription.empty()) return StepDescription;
  return LineKeyword;
}

// Empty texts are left out, while the two True/False lines are always written. The run mode is set
// to 1, the only mode in which SetChanged has an effect.
void clsStep::Save(platform::TextWriter& out) {
  if (platform::ContainsNoCase(Key, "QVTDefault")) return;
  StepRunMode = 1;
  out.WriteLine("");
  out.WriteLine(GetStepStartLine());
  if (!Name.empty()) out.WriteLine("   StepName " + Name);
  out.WriteLine("");
  if (!StepHeading.empty()) out.WriteLine("   Heading " + StepHeading);
  // Example lines are popped until the text is empty; line breaks left at the end give one
  // last empty example line.
  std::string example = example_;
  while (!example.empty()) out.WriteLine("   Example " + gfPopFirstLine(example));
  out.WriteLine(std::string("   ShowAtRun ") + (ShowAtRun ? "True" : "False"));
  out.WriteLine(std::string("   OKToSkip ") + (OKtoSkip ? "True" : "False"));
  if (!MarginNoteHeading.empty()) out.WriteLine("   MarginHeading " + MarginNoteHeading);
  std::string note = MarginNote;
  while (!note.empty()) {
    out.WriteLine("   MarginNote " + gfPopFirstLine(note));
    // Drops the breaks at the end, so that the note does not finish with an empty line.
    note = gfTrimTrailingCrLf(note);
  }
  if (!SavedStepRunDescription.empty()) out.WriteLine("   StepRunDesc " + SavedStepRunDescription);
  if (StepClass) StepClass->Save(out);
  out.WriteLine("End " + StepDescription);
  StepChanged = false;
}

namespace {
// The length check matters because substr throws when the start lies past the end of the line.
std::string RestAfter(std::string_view trimmed, size_t n) {
  return n >= trimmed.size() ? std::string() : std::string(platform::TrimBlanks(trimmed.substr(n)));
}
}  // namespace

// Returns what the kind's own Load returns. A block without a "Start Specific" line, or a step
// without a kind, gives false even though the common fields were taken over.
bool clsStep::Load(const std::vector<std::string>& lines, size_t jobStart, int16_t& loadError) {
  const std::string start = GetStepStartLine();
  size_t i = jobStart + 1;
  bool found = false;
  for (; i < lines.size(); ++i) {
    std::string_view t = platform::TrimBlanks(lines[i]);
    // Ends the search at this job's end, so a step with the same key in a later job is not read by
    // mistake.
    if (platform::EqualsNoCase(t, "End Job")) return false;
    if (platform::EqualsNoCase(t, start)) {
      found = true;
      break;
    }
  }
  if (!found) return false;
  bool result = false;
  std::string heading, note, example;
  for (++i; i < lines.size(); ++i) {
    std::string_view t = platform::TrimBlanks(lines[i]);
    if (t.empty()) continue;
    if (IsStepBlockEnd(t, StepDescription)) break;
    if (platform::StartsWithNoCase(t, "StepName")) {
      Name = RestAfter(t, 8);
    } else if (platform::StartsWithNoCase(t, "ShowAtRun")) {
      ShowAtRun = platform::ContainsNoCase(t, "True");
    } else if (platform::StartsWithNoCase(t, "OKToSkip")) {
      OKtoSkip = platform::ContainsNoCase(t, "True");
    } else if (platform::StartsWithNoCase(t, "MarginHeading")) {
      // Several heading lines are joined without a separator, whereas note and example lines each
      // get a break.
      heading += RestAfter(t, 13);
    } else if (platform::StartsWithNoCase(t, "StepRunDesc")) {
      SavedStepRunDescription = RestAfter(t, 11);
    } else if (platform::StartsWithNoCase(t, "Heading")) {
      StepHeading = RestAfter(t, 7);
    } else if (platform::StartsWithNoCase(t, "MarginNote")) {
      note += RestAfter(t, 10) + "\n\r\r";
    } else if (platform::StartsWithNoCase(t, "Example")) {
      example += RestAfter(t, 7) + "\n\r";
    } else if (platform::StartsWithNoCase(t, "Start Specific")) {
      if (StepClass) {
        // The kind starts reading on the line after "Start Specific". The common part ends here,
        // so common fields further down in the block are not read.
        size_t pos = i + 1;
        result = StepClass->Load(lines, pos, StepDescription, loadError);
      }
      break;
    }
  }
  // Texts are replaced only if the block had some; otherwise the defaults from SetClass stay.
  if (!note.empty()) MarginNote = note;
  if (!heading.empty()) MarginNoteHeading = heading;
  if (!example.empty()) example_ = example;
  StepChanged = false;
  return result;
}

// An index outside the list gives an empty text, not an error.
std::string clsStep::Result(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(results_.size())) return {};
  return results_[static_cast<size_t>(index)];
}

// Grows the list as needed: setting index 3 on a list of one entry makes four, with 1 and 2 left
// empty. A negative index is ignored.
void clsStep::SetResult(int32_t index, const std::string& value) {
  if (index < 0) return;
  if (index >= static_cast<int32_t>(results_.size())) results_.resize(static_cast<size_t>(index) + 1);
  results_[static_cast<size_t>(index)] = value;
}

// Takes effect only in run mode 1 and outside Show; otherwise the call is dropped, even one that
// would clear the mark.
void clsStep::SetChanged(bool changed) {
  if (StepRunMode == 1 && !State().gShowingStep) StepChanged = changed;
}

// Clears the state of a run and leaves the step's definition alone. One empty result remains, so
// index 0 exists from the start.
void clsStep::Reset() {
  Started = Shown = StepDone = false;
  results_.assign(1, std::string());
}

// Run mode 1 always shows the panel together with the step options. Mode 2 fills the panel
// whatever ShowAtRun says, and any other mode does so only when ShowAtRun is set.
void clsStep::Show(int32_t runMode, bool showExistingResults) {
  VentrixState& st = State();
  WindowModel& w = st.window;
  // Remembered here and put back at the end, so that showing a step neither marks it as changed
  // nor loses an earlier change.
  const bool changed = StepChanged;
  StepRunMode = runMode;
  st.gShowingStep = true;
  if (st.gCurrentJob) {
    st.gCurrentJob->CurrentStep = Self();
    // A plain pointer into the step; CurrentStep, set just above, holds the step it belongs to.
    st.gCurrentJob->CurrentClass = StepClass.get();
  }
  if (!StepClass) {
    StepChanged = changed;
    // This early way out must clear the flag as well, or SetChanged would go on ignoring edits.
    st.gShowingStep = false;
    return;
  }
  if (runMode == 1) {
    StepClass->Show(*this);
    gsShowStepPanel(ShowPictureBox, w.panelTop, w.panelWidth, w.panelHeight);
    WindowControl& showAtRun = w["chkShowAtRun"];
    WindowControl& okToSkip = w["chkOKToSkip"];
    showAtRun.Enabled = WaitBeforeRun || WaitAfterRun;
    okToSkip.Enabled = OKToSkipEnabled;
    if (showAtRun.Enabled) {
      showAtRun.Value = ShowAtRun ? 1 : 0;
      okToSkip.Value = OKToSkipEnabled && OKtoSkip ? 1 : 0;
    }
    gsShowStepOptions();
  } else if (runMode == 2 || ShowAtRun) {
    StepClass->Show(*this);
    // A step that waits neither before nor after its run has its panel filled but not brought up,
    // unless existing results are asked for.
    if (showExistingResults || WaitBeforeRun || WaitAfterRun)
      gsShowStepPanel(ShowPictureBox, w.panelTop, w.panelWidth, w.panelHeight);
    if (ShowSource && gfLoadSourceFileList(st.gSourceFile, 500)) gsShowSourceListMode(0);
  } else {
    gsShowStepPanel("None", w.panelTop, w.panelWidth, w.panelHeight);
  }
  if (runMode == 2) gsHideStepOptions();
  Shown = true;
  st.gShowingStep = false;
  StepChanged = changed;
}

// A description saved with the step replaces the standard running text only in the no-view label;
// the status bar keeps the standard one.
void clsStep::SetStepDescriptions() {
  WindowModel& w = State().window;
  const std::string running = "Running Step: " + StepRunDescription + " " + Name;
  w["sbStepStatus"].Text = running;
  w["lblMarginNote"].Caption = MarginNote;
  w["frameMarginNote"].Caption = MarginNoteHeading;
  w["lblNoStepView"].Caption = SavedStepRunDescription.empty() ? running : SavedStepRunDescription;
}

std::string clsStep::StepRunInstructions() const {
  if (StepType == "JS") return "Press the continue key to start.";
  if (StepType == "PF") {
    const auto* prompt = dynamic_cast<const clsPrompt*>(StepClass.get());
    // A prompt step without a prompt object counts as type 0 and gets the general text, with an
    // empty title in front of it.
    const int16_t type = prompt ? prompt->PromptType : 0;
    if (type == 3) return gfGetResStringHead(2100);
    if (type == 4) return gfGetResStringHead(2101);
    if (type == 1) return gfGetResStringHead(2102);
    return (prompt ? prompt->PromptTitle : std::string()) + ". " + gfGetResStringHead(2103);
  }
  if (StepType == "SJ") return gfGetResStringHead(2104);
  if (StepType == "LL") return gfGetResStringHead(2105);
  if (StepType == "GF") return gfGetResStringHead(2106);
  // Codes without a text of their own, such as RT or SR, end up here.
  return gfGetResStringHead(2107);
}

}  // namespace ventrix
