#pragma once
// The number format step: how the numbers of a source file are written (packing, digits, scale
// factor, unit); the format in force turns coordinate texts into inches.
#include <cstdint>
#include <string>

#include "translator/jobs/step_kind.h"

namespace ventrix {

class clsFormat final : public StepKind {
 public:
  std::string FormatString = "24";
  float ScaleFactor = 1.0f;
  int32_t PackingStyle = 1;
  bool IsDefault = false;

  int32_t NumericPacking() const { return PackingStyle; }
  void SetNumericPacking(int32_t packing) { PackingStyle = packing; }
  int32_t Units() const { return units_; }
  void SetUnits(int32_t units) { units_ = units; }

  bool Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
            int16_t& loadError) override;
  void Save(platform::TextWriter& out) override;
  void Show(clsStep& step) override;
  bool Run(clsStep& step) override;

  // The number text in inches; false (and 0) when it is not a number. Numbers are read with
  // "." whatever the locale; a text with a decimal point is a decimal number under every packing.
  bool ConvertToSingle(const std::string& number, float& returnValue);
  float ConvertAbsValToInches(float value) const;
  bool SetFormatString(const std::string& text);
  static std::string UnitsName(int32_t units);
  static int32_t UnitsNumber(const std::string& name);

 private:
  int32_t units_ = 0;
};

// The scale factor as the step block writes it: at most five decimals, no digit before the
// point when the whole part is 0, the point always written ("1.", ".001", "25.4").
std::string gfScaleFactorText(float value);
// "Inch ", "cm ", "mInch ", "mm " for the units 0 to 3; "" otherwise.
std::string gfGetStatusUnitsLabel(int32_t units);

}  // namespace ventrix
