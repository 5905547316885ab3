#pragma once
// One step of a job: what every step shares (key, name, level, flags, texts, example, results)
// and the step-kind object chosen by its two-letter code.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/text_file.h"
#include "translator/jobs/step_kind.h"

namespace ventrix {

class clsJob;

class clsStep {
 public:
  clsJob* ParentJob = nullptr;  // the owner; not owning
  std::string Name;
  std::string Key;
  std::string ParentKey;
  bool Started = false;
  bool Shown = false;
  bool StepDone = false;
  int16_t Indent = 1;
  std::string ShowPictureBox;
  std::string StepType;
  std::string StepDescription;
  std::string StepRunDescription;
  std::string SavedStepRunDescription;
  bool ShowAtRun = false;
  bool WaitBeforeRun = false;
  bool WaitAfterRun = false;
  bool ShowSource = false;
  bool OKtoSkip = false;
  bool OKToSkipEnabled = false;
  bool SkipIfRunIsFalse = false;
  bool StepChanged = false;
  std::string StepHeading;
  std::unique_ptr<StepKind> StepClass;
  int16_t RunError = 0;
  // The text of a failure that was no error of this system (a library's exception), shown in
  // place of the number's own text.
  std::string RunErrorDescription;
  std::string MarginNote;
  std::string MarginNoteHeading;
  int32_t StepRunMode = 0;
  // The keyword a step without a step kind was read with ("RunSQL", "MakeTable", ...), written
  // back at the front of its step line; empty for steps read without a keyword.
  std::string LineKeyword;

  // Creates the step-kind object and sets the texts and flags of the code.
  void SetClass(const std::string& lsvStepType);
  void FormatMarginNote(int32_t resNumber);
  StepKind* GetClass() const { return StepClass.get(); }

  // The block's start line.
  std::string GetStepStartLine() const;
  // Writes the step block (nothing for the default format step).
  void Save(platform::TextWriter& out);
  // Reads the step's block from the lines of the job file, starting at the job's start line;
  // true when the kind's lines were read to their end.
  bool Load(const std::vector<std::string>& lines, size_t jobStart, int16_t& loadError);
  // The keyword written at the front of the step's line in the step list.
  std::string LineKeywordForList() const;

  const std::string& Example() const { return example_; }
  void SetExample(const std::string& text) {
    example_ = text;
    SetChanged(true);
  }
  void SetExampleLine(const std::string& text) { SetExample(text); }

  // Results: a 0-based list with at least entry 0; ResultsCount is the highest index.
  std::string Result(int32_t index) const;
  void SetResult(int32_t index, const std::string& value);
  int32_t ResultsCount() const { return static_cast<int32_t>(results_.size()) - 1; }

  bool Changed() const { return StepChanged; }
  // Changes the flag only while the step is being edited and not being shown.
  void SetChanged(bool changed);
  void Reset();
  // ---- running (the run control) ----
  // Begins a run of the step: running texts shown, RunError cleared.
  void Start(int32_t runMode);
  // Runs the step-kind object; false without one.
  bool Run(int32_t runMode);
  // One turn of the run control for this step; `job` is the caller's current-job variable.
  void RunStep(int32_t runMode, std::shared_ptr<clsJob>& job);
  void EndStep();
  std::shared_ptr<clsStep> StepErrorHandler(std::shared_ptr<clsJob>& job);
  // The text of the step's run error: a library failure's own text, else the number's text.
  std::string RunErrorText(bool& fatal) const;
  void DisplayErrorPrompt(bool& errorIsFatal, const std::string& title, std::string& errorStr);
  void ListResults() const;
  // The shared pointer that holds this step (its job's primary step or an item of its steps).
  std::shared_ptr<clsStep> Self() const;

  // Shows the step in the window: 1 editing, 2 single step, 3 job run.
  void Show(int32_t runMode, bool showExistingResults);
  // The running texts of the step in the status bar, the margin note and the step view label.
  void SetStepDescriptions();
  std::string StepRunInstructions() const;

 private:
  std::string example_;
  std::vector<std::string> results_{std::string()};
};

}  // namespace ventrix
