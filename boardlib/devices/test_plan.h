#pragma once
// One entry of a part's test plan: which tester runs which kind of test, whether the part is left
// untested there, a comment and the value measured for the part.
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

class TestPlan {
 public:
  const std::string& Tester() const { return tester_; }
  void SetTester(const std::string& value) { tester_ = value; }
  bool NoTest() const { return noTest_; }
  void SetNoTest(bool value) { noTest_ = value; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& value) { name_ = value; }
  const std::string& Key() const { return key_; }
  void SetKey(const std::string& value) { key_ = value; }
  qviPartTestType TestType() const { return testType_; }
  void SetTestType(qviPartTestType value) { testType_ = value; }
  // Created on first use.
  CircuitValue& MeasuredValue();
  bool pfHasMeasuredValue() const { return measured_ != nullptr; }
  const std::string& Comment() const { return comment_; }
  void SetComment(const std::string& value) { comment_ = value; }

  void psWriteTestPlanXML(platform::TextWriter& file, std::string_view indent) const;
  // Stops at the first line that fails; what was read stays.
  void psReadTestPlanXML(platform::TextReader& file);

 private:
  std::string name_;
  qviPartTestType testType_ = qviPartTestType::qvPTTNone;
  std::string key_;
  std::string tester_;
  std::string comment_;
  bool noTest_ = false;
  std::unique_ptr<CircuitValue> measured_;
};

}  // namespace qsb
