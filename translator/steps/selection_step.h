#pragma once
// The select-job and run-job steps: a list of jobs of the same file; the chosen one runs as a
// called job (or, after a prompt step, once per layer row).
#include <string>
#include <vector>

#include "translator/jobs/step_kind.h"

namespace ventrix {

class clsSelection final : public StepKind {
 public:
  bool RunImmediately = true;
  bool NoSelect = false;
  std::vector<std::string> JobList{std::string()};  // from 0; never empty

  bool Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
            int16_t& loadError) override;
  void Save(platform::TextWriter& out) override;
  void Show(clsStep& step) override;
  bool Run(clsStep& step) override;

  void AddSelection(const std::string& name);
  void RemoveSelection(const std::string& name);
  // The job of the "Job:" line at or above the chosen line of the run panel.
  void ShowSelection(int32_t chosenLine);
  void ListJob(const std::string& name);
  void RunPromptSelection();
};

}  // namespace ventrix
