#pragma once
// A translation job: its step list (keys and levels), its steps, its primary step, the job
// block it writes into the translation file and reads back, and the pass and skip rules.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/keyed_collection.h"
#include "platform/core/text_file.h"
#include "translator/jobs/cls_step.h"

namespace ventrix {

class clsJob;

// The keyed steps of one job, in the order they were added.
class colSteps {
 public:
  // Creates a step; an empty `sKey` gets the code and the next free number. A run-job step
  // ("RJ") is kept with code "SJ". Null when the key is in use.
  std::shared_ptr<clsStep> Add(std::string& StepType, clsJob* Job, int16_t livIndent, std::string& sKey);
  std::shared_ptr<clsStep> Item(const std::string& key) const { return items_.Item(key); }
  std::shared_ptr<clsStep> Item(int32_t position) const { return items_.Item(position); }
  int32_t Count() const { return items_.Count(); }
  bool Remove(const std::string& key) { return items_.Remove(key); }
  int32_t CountStepType(const std::string& StepType) const;
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  platform::KeyedCollection<clsStep> items_;
};

class clsJob {
 public:
  // The deepest level a step may have: the tree and the parent table hold levels 0 to 10.
  static constexpr int16_t kMaxLevel = 10;

  clsJob();

  std::string Key;
  std::string Name;
  bool Started = false;
  int16_t JobError = 0;
  bool JobChanged = true;
  bool JobDone = false;
  std::shared_ptr<clsStep> JobStep;
  std::shared_ptr<clsStep> PreviousStep;
  std::shared_ptr<clsStep> CurrentStep;
  StepKind* CurrentClass = nullptr;
  clsJob* CalledByJob = nullptr;

  colSteps& Steps() { return steps_; }
  const colSteps& Steps() const { return steps_; }
  // The line list: positions from 1; an empty job holds the single empty entry.
  const std::vector<std::string>& Lines() const { return lines_; }
  int32_t LastPosition() const { return static_cast<int32_t>(lines_.size()) - 1; }

  // Reads this job's block from the translation file.
  bool Load(const std::string& path);
  // The same over the file's lines, read once by the caller; the job's block is the first one of
  // its name.
  bool Load(const std::vector<std::string>& lines, const std::string& path);
  // Writes the job block; the templates of its template steps through the engine's control.
  void Save(platform::TextWriter& out);
  void SaveSteps(platform::TextWriter& out) const;
  // The step line of a step: two blanks, the arrows, the keyword, a blank and the key.
  std::string StepLine(const clsStep& step) const;

  bool InsertLine(int32_t& LineIndex, const std::string& StepKey);
  bool MoveLineUp(const std::string& StepKey);
  bool MoveLineDown(const std::string& StepKey);
  // True when done; no value (nullopt-like false with `done` false) is reported as false.
  bool IndentLine(const std::string& StepKey);
  bool OutdentLine(const std::string& StepKey);
  int32_t LineIndex(const std::string& StepKey) const;
  int16_t LineIndent(const std::string& StepKey) const;
  bool AddStep(const std::string& StepType);
  void DeleteStep(const std::string& StepKey);
  // Adds the job's nodes to the job tree; works out each step's parent.
  void ListJob();
  void ListJobResults();
  bool Changed() const;
  bool Run();
  void EndJob();
  std::shared_ptr<clsStep> GetNextPassStep(const clsStep& step);
  std::shared_ptr<clsStep> GetNextSkipStep(const clsStep& step) const;
  bool LastStep(const clsStep& step) const;

 private:
  void WorkOutParents(bool addNodes);
  std::shared_ptr<clsStep> StepAt(int32_t position) const;

  colSteps steps_;
  std::vector<std::string> lines_{std::string(), std::string()};  // [0] unused
};

}  // namespace ventrix
