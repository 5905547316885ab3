#pragma once
// A logic family of the tester: drive and receive levels, edge speed, the logic value an open
// input takes and the load it places.
#include <string>
#include <string_view>

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class Family {
 public:
  const std::string& Name() const { return name_; }
  void SetName(const std::string& value) {
    if (!value.empty()) name_ = value;
  }
  const std::string& Key() const { return key_; }
  void SetKey(std::string v) { key_ = std::move(v); }
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& value) { tag_ = value; }
  float DriveHi() const { return driveHi_; }
  void SetDriveHi(float value) { driveHi_ = value; }
  float DriveLo() const { return driveLo_; }
  void SetDriveLo(float value) { driveLo_ = value; }
  float ReceiveHi() const { return receiveHi_; }
  void SetReceiveHi(float value) { receiveHi_ = value; }
  float ReceiveLo() const { return receiveLo_; }
  void SetReceiveLo(float value) { receiveLo_ = value; }
  const std::string& OpenInputLogic() const { return openInputLogic_; }
  void SetOpenInputLogic(const std::string& value) { openInputLogic_ = value; }
  const std::string& Load() const { return load_; }
  // Upper-cased; only "UP", "NONE" and "DOWN" are taken.
  void SetLoad(const std::string& value);
  float EdgeSpeed() const { return edgeSpeed_; }
  void SetEdgeSpeed(float value);  // stores the absolute value

 private:
  friend void psReadFamilyXML(Family& family, platform::TextReader& file);
  std::string key_;
  std::string name_;
  std::string tag_;
  float driveHi_ = 0.0f, driveLo_ = 0.0f, receiveHi_ = 0.0f, receiveLo_ = 0.0f;
  std::string openInputLogic_ = "X";
  float edgeSpeed_ = 0.0f;
  std::string load_ = "NONE";
};

// Reads the element after its "<Family>" line, up to "</Family>".
void psReadFamilyXML(Family& family, platform::TextReader& file);
void psWriteFamilyXML(const Family& family, platform::TextWriter& file, std::string_view indent);

}  // namespace qsb
