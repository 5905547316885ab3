#pragma once
// The print-report step: one line per result record of a template, the values of the chosen
// result fields joined with ", ", to a report file or to the printer.
#include <cstdint>
#include <string>
#include <vector>

#include "translator/jobs/step_kind.h"

namespace ventrix {

class clsPrintReport final : public StepKind {
 public:
  int16_t PrintType = 0;
  std::string PrintSource;
  bool Append = false;
  bool ToFile = false;

  std::string PrintField(int32_t index) const;
  void SetPrintField(int32_t index, const std::string& name);
  void ClearPrintFields() { fields_.assign(21, std::string()); }

  bool Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
            int16_t& loadError) override;
  void Save(platform::TextWriter& out) override;
  void Show(clsStep& step) override;
  bool Run(clsStep& step) override;
  void FillSourceCombo();
  void FillFieldList();
  // The report's lines, one per result record of the source template; raises 31021 when no
  // print field matches a result field.
  std::vector<std::string> ReportLines();

 private:
  std::vector<std::string> fields_ = std::vector<std::string>(21);
};

}  // namespace ventrix
