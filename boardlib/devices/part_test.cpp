/*
 * Holds the settings of a part test, copies them to another test and carries them to and from XML.
 * The sensor site and the named values exist only once someone asks for them, so copying and
 * writing look at the pointers themselves instead of calling the getters, which would create them.
 * The reader works line by line and skips a value it cannot read, where only the closing tag or
 * the end of the file stops it.
 */
#include "boardlib/devices/part_test.h"

#include <exception>

#include "boardlib/devices/element_reading.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

using element_reading::NextLine;
using element_reading::TextAt;
using element_reading::ValueAt;

qsb::TestJet& PartTest::TestJet() {
  if (!testJet_) testJet_ = std::make_unique<qsb::TestJet>();
  return *testJet_;
}

// Creates the collection when there is none, so a const method has to test values_ instead.
platform::KeyedCollection<CircuitValue>& PartTest::Values() {
  if (!values_) values_ = std::make_unique<platform::KeyedCollection<CircuitValue>>();
  return *values_;
}

std::string PartTest::Parameters(int32_t index) const {
  if (index < 1 || index > ParameterCount()) return {};
  return parameters_[static_cast<size_t>(index - 1)];
}

void PartTest::SetParameters(int32_t index, const std::string& value) {
  // An index outside does not leave a gap: with two parameters held, index 7 stores the text as
  // parameter 3.
  if (index >= 1 && index <= ParameterCount())
    parameters_[static_cast<size_t>(index - 1)] = value;
  else
    parameters_.push_back(value);
}

// The target keeps its own key, enable flag, test plan and parameters.
void PartTest::Copy(PartTest& to) const {
  to.SetBackTrace(backTrace_);
  to.SetFailureMessage(failureMessage_);
  to.SetLibrary(library_);
  to.SetName(name_);
  to.SetRemoteSensing(remoteSensing_);
  to.SetSafeguard(safeguard_);
  to.SetTag(tag_);
  to.SetToleranceMultiplier(toleranceMultiplier_);
  to.SetUpstreamCondition(upstreamCondition_);
  to.SetUpstreamDisable(upstreamDisable_);
  to.SetTestType(testType_);
  to.SetAdjustOption(adjustOption_);
  // The call on the target creates its sensor site when needed. Without a site in the source, the
  // target's own stays.
  if (testJet_) testJet_->Copy(to.TestJet());
  if (values_) {
    for (const auto& value : *values_) {
      // Values are merged by key: one the target already has is overwritten in place, and its
      // values under other keys stay. A value without a key cannot be found again, so it is added
      // as a new one, and copying twice adds it twice.
      std::shared_ptr<CircuitValue> target = value->Key().empty() ? nullptr : to.Values().Item(value->Key());
      if (!target) {
        target = std::make_shared<CircuitValue>();
        to.Values().Add(target, value->Key());
      }
      value->psCopyCircuitValueTo(*target);
    }
  }
}

void PartTest::psWritePartTestXML(platform::TextWriter& file, std::string_view indent) const {
  using platform::BoolText;
  using platform::FormatInt;
  gsWriteXMLTag(file, "PartTest", true, indent);
  gsWriteXMLElement(file, "Key", gfEscapeXMLText(key_), indent);
  gsWriteXMLElement(file, "Name", gfEscapeXMLText(name_), indent);
  gsWriteXMLElement(file, "Type", FormatInt(static_cast<int32_t>(testType_)), indent);
  gsWriteXMLElementIfSet(file, "Tag", gfEscapeXMLText(tag_), indent);
  gsWriteXMLElementIfSet(file, "TestPlan", gfEscapeXMLText(testPlan_), indent);
  gsWriteXMLElementIfSet(file, "Library", gfEscapeXMLText(library_), indent);
  gsWriteXMLElementIfSet(file, "FailureMessage", gfEscapeXMLText(failureMessage_), indent);
  gsWriteXMLElement(file, "Enable", BoolText(enable_), indent);
  // This flag and the one before it start as true in a new object, so false has to be written out.
  // The four below start as false and can be left out until they are true.
  gsWriteXMLElement(file, "RemoteSensing", BoolText(remoteSensing_), indent);
  gsWriteXMLBooleanIfTrue(file, "BackTrace", backTrace_, indent);
  gsWriteXMLBooleanIfTrue(file, "Safeguard", safeguard_, indent);
  gsWriteXMLBooleanIfTrue(file, "UpstreamCondition", upstreamCondition_, indent);
  gsWriteXMLBooleanIfTrue(file, "UpstreamDisable", upstreamDisable_, indent);
  gsWriteXMLElement(file, "Adjust", FormatInt(static_cast<int32_t>(adjustOption_)), indent);
  gsWriteXMLElement(file, "TolMult", gfConvSngToXMLStr(toleranceMultiplier_), indent);
  for (const std::string& parameter : parameters_)
    gsWriteXMLElementIfSet(file, "Parameter", gfEscapeXMLText(parameter), indent);
  if (values_)
    for (const auto& value : *values_) value->psWriteCircuitValueXML(file, indent);
  if (testJet_) testJet_->psWriteTestJetXML(file, indent);
  gsWriteXMLTag(file, "PartTest", false, indent);
}

void PartTest::psReadPartTestXML(platform::TextReader& file) {
  std::string line;
  std::string desc;
  int32_t parametersRead = 0;
  const auto flag = [](const std::string& text, bool& target) {
    bool v = false;
    if (platform::TryParseBool(text, v)) target = v;
  };
  // Also serves the enum fields: the parsed number is cast to the type of the target, and text
  // that is no number leaves the target alone.
  const auto number = [](const std::string& text, auto& target) {
    int32_t v = 0;
    if (platform::TryParseInt32(text, v)) target = static_cast<std::remove_reference_t<decltype(target)>>(v);
  };
  for (;;) {
    // Two separate guards: a failure to get a line ends the reading, while a failure inside a line
    // costs only that line. A single guard around both would loop forever at the end of the file.
    try {
      line = NextLine(file);
    } catch (const std::exception&) {
      return;
    }
    using platform::ContainsNoCase;
    try {
      if (gfReadKeyNameTagDesc(line, name_, key_, tag_, desc)) {
      } else if (ContainsNoCase(line, "<Library>")) {
        library_ = TextAt(line, 9);
      } else if (ContainsNoCase(line, "<TestPlan>")) {
        testPlan_ = TextAt(line, 10);
      } else if (ContainsNoCase(line, "<Enable>")) {
        flag(ValueAt(line, 8), enable_);
      } else if (ContainsNoCase(line, "<RemoteSensing>")) {
        flag(ValueAt(line, 15), remoteSensing_);
      } else if (ContainsNoCase(line, "<BackTrace>")) {
        flag(ValueAt(line, 11), backTrace_);
      } else if (ContainsNoCase(line, "<Safeguard>")) {
        flag(ValueAt(line, 11), safeguard_);
      } else if (ContainsNoCase(line, "<UpstreamCondition>")) {
        flag(ValueAt(line, 19), upstreamCondition_);
      } else if (ContainsNoCase(line, "<Type>")) {
        number(ValueAt(line, 6), testType_);
      } else if (ContainsNoCase(line, "<Adjust>")) {
        number(ValueAt(line, 8), adjustOption_);
      } else if (line.find("<FailureMessage>") != std::string::npos) {
        failureMessage_ = TextAt(line, 16);
      } else if (ContainsNoCase(line, "<UpstreamDisable>")) {
        flag(ValueAt(line, 17), upstreamDisable_);
      } else if (ContainsNoCase(line, "<TolMult>")) {
        toleranceMultiplier_ = gfConvXMLStrToSng(ValueAt(line, 9));
      } else if (ContainsNoCase(line, "<Parameter>")) {
        ++parametersRead;
        // The list is cut or grown to the number read so far. If the object held three parameters,
        // the first element leaves one and overwrites it, and the second adds parameter 2, so old
        // entries do not survive behind the new ones.
        parameters_.resize(static_cast<size_t>(parametersRead));
        parameters_.back() = TextAt(line, 11);
      } else if (ContainsNoCase(line, "<Value>")) {
        auto value = std::make_shared<CircuitValue>();
        // A value fits on one line, so it is read from the line and not from the file.
        value->psReadCircuitValueXML(line);
        Values().Add(value, value->Key());  // a key already taken drops the value
      } else if (ContainsNoCase(line, "<TestJet>")) {
        testJet_ = std::make_unique<qsb::TestJet>();
        testJet_->psReadTestJetXML(file);
        // The nested reader has moved the file on while the line still holds the opening tag, so
        // there is no end to test for here.
        continue;
      }
    } catch (const std::exception&) {
      // A value that does not read leaves its field as it was.
    }
    // Stands outside the guard, so a closing tag still ends the element when the value on its line
    // failed.
    if (ContainsNoCase(line, "</PartTest>")) return;
  }
}

}  // namespace qsb
