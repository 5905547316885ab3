#pragma once
// One measured value of the test model: a number with a unit type and plus and minus tolerances
// in percent, or a free text for values that are no number. Written as one "<Value>" line.
#include <optional>
#include <string>
#include <string_view>

#include "boardlib/enums/pins_values.h"

namespace platform {
class TextWriter;
}

namespace qsb {

class CircuitValue {
 public:
  qviValueType ValueType() const { return valueType_; }
  void SetValueType(qviValueType value) { valueType_ = value; }
  float nTol() const { return nTol_; }
  void SetnTol(float value) { nTol_ = value; }
  float pTol() const { return pTol_; }
  void SetpTol(float value) { pTol_ = value; }
  float Value() const { return value_; }
  void SetValue(float value) { value_ = value; }
  const std::string& Key() const { return key_; }
  void SetKey(const std::string& value) { key_ = value; }
  bool AllowZeroValue() const { return allowZero_; }
  void SetAllowZeroValue(bool value) { allowZero_ = value; }
  const std::string& ValueStr() const { return valueStr_; }
  void SetValueStr(const std::string& value) { valueStr_ = value; }
  // Sets value, type and tolerances from a definition such as "4700,OHM,5,5"; always 0.
  int32_t ValueDef(std::string_view text);

  void psWriteCircuitValueXML(platform::TextWriter& file, std::string_view indent) const;
  // Sets the value from one "<Value>" line (or a bare field list); failing fields are passed over.
  void psReadCircuitValueXML(std::string_view line);
  void psCopyCircuitValueTo(CircuitValue& target) const;

  // The two limits a value was read from (a diode line's voltages), first the one of the plus
  // tolerance. A value and tolerances in single precision cannot give back a limit far below the
  // other (0.5 beside 3e9), so the limits are kept as read.
  void SetReadLimits(float plusLimit, float minusLimit);
  // The limits read, while value and tolerances are still the ones they gave; false once either
  // has changed or when none were read.
  bool ReadLimits(float& plusLimit, float& minusLimit) const;

 private:
  struct Limits {
    float plus = 0, minus = 0;
    float value = 0, pTol = 0, nTol = 0;  // what the value held when they were read
  };
  std::string valueStr_;
  float value_ = 0.0f;
  float nTol_ = 0.0f;
  float pTol_ = 0.0f;
  qviValueType valueType_ = qviValueType::qvVTNone;
  bool allowZero_ = false;
  std::string key_;
  std::optional<Limits> limits_;
};

// "+/- 5%" or "+10, -5%"; empty for no value or the device type "SWITCH".
std::string gfFormatValueTolerance(std::string_view deviceType, const CircuitValue* value);
// "4.7KOhm", "100nF"; "Undefined" for no value. `noUnit` leaves the unit off.
std::string gfFormatCircuitValue(const CircuitValue* value, bool noUnit);

}  // namespace qsb
