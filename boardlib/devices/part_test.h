#pragma once
// One test of a board part: its kind, the library test or plan it uses, tester options, free
// parameters, named test values and, for capacitive sensor tests, the sensor plate site.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/enums/tests.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class PartTest {
 public:
  const std::string& Name() const { return name_; }
  void SetName(const std::string& value) { name_ = value; }
  // The sensor site, created on first use.
  qsb::TestJet& TestJet();
  bool pfHasTestJet() const { return testJet_ != nullptr; }
  const std::string& Library() const { return library_; }
  void SetLibrary(const std::string& value) { library_ = value; }
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& value) { tag_ = value; }
  qviPartTestType TestType() const { return testType_; }
  void SetTestType(qviPartTestType value) { testType_ = value; }
  const std::string& Key() const { return key_; }
  void SetKey(const std::string& value) { key_ = value; }
  float ToleranceMultiplier() const { return toleranceMultiplier_; }
  void SetToleranceMultiplier(float value) { toleranceMultiplier_ = value; }
  bool Safeguard() const { return safeguard_; }
  void SetSafeguard(bool value) { safeguard_ = value; }
  bool BackTrace() const { return backTrace_; }
  void SetBackTrace(bool value) { backTrace_ = value; }
  bool RemoteSensing() const { return remoteSensing_; }
  void SetRemoteSensing(bool value) { remoteSensing_ = value; }
  const std::string& FailureMessage() const { return failureMessage_; }
  void SetFailureMessage(const std::string& value) { failureMessage_ = value; }
  bool UpstreamCondition() const { return upstreamCondition_; }
  void SetUpstreamCondition(bool value) { upstreamCondition_ = value; }
  bool UpstreamDisable() const { return upstreamDisable_; }
  void SetUpstreamDisable(bool value) { upstreamDisable_ = value; }
  qviAdjustOption AdjustOption() const { return adjustOption_; }
  void SetAdjustOption(qviAdjustOption value) { adjustOption_ = value; }
  void Copy(PartTest& toTest) const;
  // Parameter 1 to ParameterCount; empty above. An index of 0 or above the count appends.
  std::string Parameters(int32_t index) const;
  void SetParameters(int32_t index, const std::string& value);
  int32_t ParameterCount() const { return static_cast<int32_t>(parameters_.size()); }
  // The named test values, created on first use.
  platform::KeyedCollection<CircuitValue>& Values();
  bool Enable() const { return enable_; }
  void SetEnable(bool value) { enable_ = value; }
  const std::string& TestPlan() const { return testPlan_; }
  void SetTestPlan(const std::string& value) { testPlan_ = value; }

  void psWritePartTestXML(platform::TextWriter& file, std::string_view indent) const;
  void psReadPartTestXML(platform::TextReader& file);

 private:
  bool enable_ = true;
  std::string name_;
  std::string key_;
  qviPartTestType testType_ = qviPartTestType::qvPTTNone;
  std::string tag_;
  std::string failureMessage_;
  std::vector<std::string> parameters_;  // parameter n is parameters_[n - 1]
  std::string library_;
  bool remoteSensing_ = true;
  bool backTrace_ = false;
  bool safeguard_ = false;
  bool upstreamCondition_ = false;
  bool upstreamDisable_ = false;
  qviAdjustOption adjustOption_ = qviAdjustOption::qvAOAccurate;
  float toleranceMultiplier_ = 5.0f;
  std::unique_ptr<platform::KeyedCollection<CircuitValue>> values_;
  std::unique_ptr<qsb::TestJet> testJet_;
  std::string testPlan_;
};

}  // namespace qsb
