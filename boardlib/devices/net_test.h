#pragma once
// The tester attributes of one net for one tester: access and probing rules, wiring, test type and
// connection, the minimum number of probes, its clock role and an optional reference measurement.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "boardlib/devices/reference.h"
#include "boardlib/enums/tests.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class NetTest {
 public:
  const std::string& Key() const { return key_; }
  void SetKey(const std::string& value) { key_ = value; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& value) { name_ = value; }
  bool NoAccess() const { return noAccess_; }
  void SetNoAccess(bool value) { noAccess_ = value; }
  bool NoManual() const { return noManual_; }
  void SetNoManual(bool value) { noManual_ = value; }
  bool NoProbe() const { return noProbe_; }
  void SetNoProbe(bool value) { noProbe_ = value; }
  bool Critical() const { return critical_; }
  void SetCritical(bool value) { critical_ = value; }
  bool DualStage() const { return dualStage_; }
  void SetDualStage(bool value) { dualStage_ = value; }
  const std::string& Wiring() const { return wiring_; }
  void SetWiring(const std::string& value) { wiring_ = value; }
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& value) { tag_ = value; }
  // Created on first use.
  qsb::Reference& Reference();
  bool pfHasReference() const { return reference_ != nullptr; }
  const std::string& TestType() const { return testType_; }
  void SetTestType(const std::string& value) { testType_ = value; }
  const std::string& Connect() const { return connect_; }
  void SetConnect(const std::string& value) { connect_ = value; }
  int32_t MinProbeCount() const { return minProbeCount_; }
  void SetMinProbeCount(int32_t value) { minProbeCount_ = value; }
  qviClockType ClockType() const { return clockType_; }
  void SetClockType(qviClockType value) { clockType_ = value; }

  void psWriteNetTestXML(platform::TextWriter& file, std::string_view indent) const;
  // Stops at the first line that fails; what was read stays.
  void psReadNetTestXML(platform::TextReader& file);

 private:
  std::string name_;
  std::string key_;
  std::string testType_;
  std::string tag_;
  std::string connect_;
  bool noProbe_ = false;
  bool noManual_ = false;
  bool noAccess_ = false;
  bool critical_ = false;
  bool dualStage_ = false;
  int32_t minProbeCount_ = 0;
  std::string wiring_;
  std::unique_ptr<qsb::Reference> reference_;
  qviClockType clockType_ = qviClockType::qvCTNone;
};

}  // namespace qsb
