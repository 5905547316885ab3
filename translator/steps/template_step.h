#pragma once
// The run-template step: runs the template named by the step over the job's source file through
// the engine's template control; the results stay in the control for the later steps.
#include "translator/jobs/step_kind.h"

namespace ventrix {

class clsTemplateRules final : public StepKind {
 public:
  // Skips its lines up to the block's end and keeps nothing; writes nothing of its own.
  bool Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
            int16_t& loadError) override;
  void Save(platform::TextWriter&) override {}
  void Show(clsStep& step) override;
  bool Run(clsStep& step) override;
};

}  // namespace ventrix
