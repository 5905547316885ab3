#pragma once
// The tester power supply that feeds a net: number, voltage, current limit, name and net.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class Power {
 public:
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& value) { tag_ = value; }
  float Voltage() const { return voltage_; }
  void SetVoltage(float value) { voltage_ = value; }
  float CurrentLimit() const { return currentLimit_; }
  void SetCurrentLimit(float value) { currentLimit_ = value; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& value) {
    if (!value.empty()) name_ = value;
  }
  const std::string& NetReference() const { return netReference_; }
  void SetNetReference(const std::string& value) { netReference_ = value; }
  int32_t ID() const { return id_; }
  void SetID(int32_t value) { id_ = value; }
  const std::string& Key() const { return key_; }
  void SetKey(const std::string& value) { key_ = value; }

  void psWritePowerXML(platform::TextWriter& file, std::string_view indent) const;
  // Stops at the first line that fails; what was read stays.
  void psReadPowerXML(platform::TextReader& file);

 private:
  std::string key_;
  std::string name_;
  int32_t id_ = 0;
  std::string tag_;
  float voltage_ = 0.0f;
  float currentLimit_ = 0.0f;
  std::string netReference_;
};

}  // namespace qsb
