/*
 * Reads and writes one test plan entry as an XML element and creates its measured value on demand.
 * That value is a separate object which may be missing: the writer emits it only when it exists,
 * and the reader creates it on meeting a value line. Fields without a line keep what they held
 * before the read.
 */
#include "boardlib/devices/test_plan.h"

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

// Calling this only to look leaves a default value behind, which the writer then saves; ask
// pfHasMeasuredValue() first. Later calls return the same object.
CircuitValue& TestPlan::MeasuredValue() {
  if (!measured_) measured_ = std::make_unique<CircuitValue>();
  return *measured_;
}

void TestPlan::psWriteTestPlanXML(platform::TextWriter& file, std::string_view indent) const {
  gsWriteXMLTag(file, "TestPlan", true, indent);
  gsWriteXMLElement(file, "Key", gfEscapeXMLText(key_), indent);
  gsWriteXMLElement(file, "Name", gfEscapeXMLText(name_), indent);
  gsWriteXMLElement(file, "Tester", gfEscapeXMLText(tester_), indent);
  gsWriteXMLBooleanIfTrue(file, "NoTest", noTest_, indent);
  gsWriteXMLElement(file, "Type", platform::FormatInt(static_cast<int32_t>(testType_)), indent);
  gsWriteXMLElement(file, "Comment", gfEscapeXMLText(comment_), indent);
  if (measured_) measured_->psWriteCircuitValueXML(file, indent);
  gsWriteXMLTag(file, "TestPlan", false, indent);
}

void TestPlan::psReadTestPlanXML(platform::TextReader& file) {
  // The shared helper needs somewhere to put a tag and a description; a plan has neither, so both
  // are discarded.
  std::string tag, desc;
  try {
    for (;;) {
      const std::string line = NextLine(file);
      using platform::ContainsNoCase;
      if (gfReadKeyNameTagDesc(line, name_, key_, tag, desc)) {
      } else if (ContainsNoCase(line, "<NoTest>")) {
        // The offset is the length of the opening tag with its brackets, 8 for NoTest.
        noTest_ = platform::TextToBool(ValueAt(line, 8));
      } else if (ContainsNoCase(line, "<Type>")) {
        testType_ = static_cast<qviPartTestType>(platform::TextToInt32(ValueAt(line, 6)));
      } else if (ContainsNoCase(line, "<Comment>")) {
        comment_ = TextAt(line, 9);
      } else if (ContainsNoCase(line, "<Tester>")) {
        tester_ = TextAt(line, 8);
      } else if (ContainsNoCase(line, "<Value>")) {
        // The whole line is handed over, tag included, unlike the other fields.
        MeasuredValue().psReadCircuitValueXML(line);
      }
      if (ContainsNoCase(line, "</TestPlan>")) return;
    }
  } catch (const std::exception&) {
    // The first failing line ends the element; the owner's reader goes on from there.
  }
}

}  // namespace qsb
