#pragma once
// What every step kind answers to: its own lines in the step block, its display and its run.
// Kinds whose behaviour is not built yet keep their own lines as read and write them back.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/text_file.h"

namespace ventrix {

class clsStep;

// True when a trimmed line ends a step block of that description: it begins with "End " and
// the description; a block without description ends at the line "End" alone.
bool IsStepBlockEnd(std::string_view trimmed, const std::string& description);

class StepKind {
 public:
  virtual ~StepKind() = default;
  // Reads the kind's lines from `pos` (the line after "Start Specific") up to the block's end
  // line, where `pos` is left; true when the end line was reached.
  virtual bool Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
                    int16_t& loadError);
  // Writes "   Start Specific" and the kind's lines.
  virtual void Save(platform::TextWriter& out);
  virtual void Show(clsStep& step);
  virtual bool Run(clsStep& step);
  virtual void EndStepClass() {}

  // The kind's lines as read (without line ends), written back unchanged.
  const std::vector<std::string>& KeptLines() const { return kept_; }

 protected:
  std::vector<std::string> kept_;
};

// The job's primary step.
class clsJobStep final : public StepKind {
 public:
  void Save(platform::TextWriter&) override {}
  void Show(clsStep& step) override;
  bool Run(clsStep& step) override;
  // The example's lines, empty lines dropped (the window's example list).
  static std::vector<std::string> ListExample(const std::string& example);
};

}  // namespace ventrix
