#pragma once
// The search-and-replace step, the file-includes-string step and the pop-up message step.
#include <cstdint>
#include <string>

#include "platform/ui/messages.h"
#include "translator/jobs/step_kind.h"

namespace ventrix {

class clsSearch final : public StepKind {
 public:
  int16_t Action = 3;
  std::string SearchFor;
  std::string ReplaceWith;
  int16_t StartColumn = 1;
  int16_t EndColumn = 0;
  int32_t FoundCount = 0;

  bool Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
            int16_t& loadError) override;
  void Save(platform::TextWriter& out) override;
  void Show(clsStep& step) override;
  bool Run(clsStep& step) override;
};

class clsSearchFile final : public StepKind {
 public:
  int32_t LinesToSearch = 0;
  std::string SearchForString;
  bool IfIncludes = true;
  std::string MessageIfTrue;
  std::string MessageIfFalse;

  int32_t HaltSearchAtLine() const { return LinesToSearch; }
  void SetHaltSearchAtLine(int32_t lines) { LinesToSearch = lines; }

  bool Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
            int16_t& loadError) override;
  void Save(platform::TextWriter& out) override;
  void Show(clsStep& step) override;
  bool Run(clsStep& step) override;
};

class clsPopUpMessage final : public StepKind {
 public:
  std::string MessageText;
  int16_t MessageType = 0;
  std::string MessageTitle = "Ventrix Message";

  bool Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
            int16_t& loadError) override;
  void Save(platform::TextWriter& out) override;
  void Show(clsStep& step) override;
  bool Run(clsStep& step) override;

  static platform::MsgBoxStyle GetMessagePromptType(int16_t messageType);
  static std::string ResponseStr(platform::MsgBoxResult answer);
};

// The number (from 1) of the first line (or block) of the file that holds the text; 0 when
// none does within the limit (lines 1 to limit + 1 are tested; 0: the whole file) or the file
// cannot be read.
int32_t gfFindLineWithString(const std::string& path, const std::string& text, int32_t limit);

}  // namespace ventrix
