#include "boardlib/devices/reference.h"

#include <exception>

#include "boardlib/devices/element_reading.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

using element_reading::NextLine;
using element_reading::ValueAt;

CircuitValue& Reference::Get(std::unique_ptr<CircuitValue>& slot) {
  if (!slot) {
    slot = std::make_unique<CircuitValue>();
    slot->SetValueType(qviValueType::qvVTOhm);
  }
  return *slot;
}

void Reference::psWriteReferenceXML(platform::TextWriter& file, std::string_view indent) const {
  gsWriteXMLTag(file, "Reference", true, indent);
  gsWriteXMLElementIfSet(file, "Ref1", refNet_[0], indent);
  gsWriteXMLElementIfSet(file, "Ref2", refNet_[1], indent);
  gsWriteXMLElementIfSet(file, "Ref3", refNet_[2], indent);
  gsWriteXMLElement(file, "MT", platform::FormatInt(static_cast<int32_t>(measurementType_)), indent);
  if (resistance_) resistance_->psWriteCircuitValueXML(file, indent);
  if (capacitance_) capacitance_->psWriteCircuitValueXML(file, indent);
  if (inductance_) inductance_->psWriteCircuitValueXML(file, indent);
  gsWriteXMLTag(file, "Reference", false, indent);
}

// The element carries no marker of which value a "<Value>" line is: a farad or henry line is the
// capacitance or inductance, every other line fills the first of resistance, capacitance and
// inductance not read yet. What the writer writes (types set as their names say) reads back.
void Reference::BuildObject(platform::TextReader& file) {
  for (;;) {
    std::string line;
    try {
      line = NextLine(file);
    } catch (const std::exception&) {
      return;
    }
    using platform::ContainsNoCase;
    try {
      if (ContainsNoCase(line, "<Ref1>")) {
        refNet_[0] = ValueAt(line, 6);
      } else if (ContainsNoCase(line, "<Ref2>")) {
        refNet_[1] = ValueAt(line, 6);
      } else if (ContainsNoCase(line, "<Ref3>")) {
        refNet_[2] = ValueAt(line, 6);
      } else if (ContainsNoCase(line, "<MT>")) {
        int32_t v = 0;
        if (platform::TryParseInt32(ValueAt(line, 4), v))
          measurementType_ = static_cast<qviMeasurementType>(v);
      } else if (ContainsNoCase(line, "<Value>")) {
        CircuitValue value;
        value.psReadCircuitValueXML(line);
        std::unique_ptr<CircuitValue>* slot = nullptr;
        if (value.ValueType() == qviValueType::qvVTFarad && !capacitance_)
          slot = &capacitance_;
        else if (value.ValueType() == qviValueType::qvVTHenry && !inductance_)
          slot = &inductance_;
        else if (!resistance_)
          slot = &resistance_;
        else if (!capacitance_)
          slot = &capacitance_;
        else if (!inductance_)
          slot = &inductance_;
        if (slot) *slot = std::make_unique<CircuitValue>(value);
      }
    } catch (const std::exception&) {
      // A line that does not read is passed over.
    }
    if (ContainsNoCase(line, "</Reference>")) return;
  }
}

}  // namespace qsb
