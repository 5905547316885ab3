#pragma once
// How a net is measured against up to three reference nets: balanced or not, with the expected
// resistance, capacitance and inductance.
#include <memory>
#include <string>
#include <string_view>

#include "boardlib/devices/circuit_value.h"
#include "boardlib/enums/tests.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class Reference {
 public:
  // Each value is created on first use with the type ohms.
  CircuitValue& Resistance() { return Get(resistance_); }
  CircuitValue& Capacitance() { return Get(capacitance_); }
  CircuitValue& Inductance() { return Get(inductance_); }
  bool pfHasResistance() const { return resistance_ != nullptr; }
  bool pfHasCapacitance() const { return capacitance_ != nullptr; }
  bool pfHasInductance() const { return inductance_ != nullptr; }
  qviMeasurementType MeasurementType() const { return measurementType_; }
  void SetMeasurementType(qviMeasurementType value) { measurementType_ = value; }
  const std::string& RefNet1() const { return refNet_[0]; }
  void SetRefNet1(const std::string& value) { refNet_[0] = value; }
  const std::string& RefNet2() const { return refNet_[1]; }
  void SetRefNet2(const std::string& value) { refNet_[1] = value; }
  const std::string& RefNet3() const { return refNet_[2]; }
  void SetRefNet3(const std::string& value) { refNet_[2] = value; }
  // Reads the element after its opening line, up to "</Reference>" or the end of the file.
  void BuildObject(platform::TextReader& file);

  void psWriteReferenceXML(platform::TextWriter& file, std::string_view indent) const;

 private:
  static CircuitValue& Get(std::unique_ptr<CircuitValue>& slot);

  std::string refNet_[3];
  qviMeasurementType measurementType_ = qviMeasurementType::qvMTBalanced;
  std::unique_ptr<CircuitValue> resistance_;
  std::unique_ptr<CircuitValue> capacitance_;
  std::unique_ptr<CircuitValue> inductance_;
};

}  // namespace qsb
