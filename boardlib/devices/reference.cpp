#include "boardlib/devices/reference.h"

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

CircuitValue& Reference::Get(std::unique_ptr<CircuitValue>& slot) {
  if (!slot) {
    slot = std::make_unique<CircuitValue>();
    slot->SetValueType(qviValueType::qvVTOhm);
  }
  return *slot;
}

namespace {

constexpr const char* kValueForTag = "ValueFor";

// Where a "<Value>" line goes when no "ValueFor" line names its slot: a farad or henry line to
// the capacitance or inductance, every other line to the first of resistance, capacitance and
// inductance not read yet.
enum class Slot { None, Resistance, Capacitance, Inductance };

Slot SlotByType(qviValueType type, bool haveR, bool haveC, bool haveL) {
  if (type == qviValueType::qvVTFarad && !haveC) return Slot::Capacitance;
  if (type == qviValueType::qvVTHenry && !haveL) return Slot::Inductance;
  if (!haveR) return Slot::Resistance;
  if (!haveC) return Slot::Capacitance;
  if (!haveL) return Slot::Inductance;
  return Slot::None;
}

Slot SlotNamed(const std::string& name) {
  if (platform::EqualsNoCase(name, "Resistance")) return Slot::Resistance;
  if (platform::EqualsNoCase(name, "Capacitance")) return Slot::Capacitance;
  if (platform::EqualsNoCase(name, "Inductance")) return Slot::Inductance;
  return Slot::None;
}

}  // namespace

void Reference::psWriteReferenceXML(platform::TextWriter& file, std::string_view indent) const {
  gsWriteXMLTag(file, "Reference", true, indent);
  gsWriteXMLElementIfSet(file, "Ref1", gfEscapeXMLText(refNet_[0]), indent);
  gsWriteXMLElementIfSet(file, "Ref2", gfEscapeXMLText(refNet_[1]), indent);
  gsWriteXMLElementIfSet(file, "Ref3", gfEscapeXMLText(refNet_[2]), indent);
  gsWriteXMLElement(file, "MT", platform::FormatInt(static_cast<int32_t>(measurementType_)), indent);
  // A value whose type alone would read back into another slot (a capacitance left at ohm, say)
  // is preceded by a line naming its slot; the others are written as they always were.
  bool haveR = false, haveC = false, haveL = false;
  const auto write = [&](const std::unique_ptr<CircuitValue>& value, Slot slot, const char* name) {
    if (!value) return;
    if (SlotByType(value->ValueType(), haveR, haveC, haveL) != slot)
      gsWriteXMLElement(file, kValueForTag, name, indent);
    value->psWriteCircuitValueXML(file, indent);
    haveR = haveR || slot == Slot::Resistance;
    haveC = haveC || slot == Slot::Capacitance;
    haveL = haveL || slot == Slot::Inductance;
  };
  write(resistance_, Slot::Resistance, "Resistance");
  write(capacitance_, Slot::Capacitance, "Capacitance");
  write(inductance_, Slot::Inductance, "Inductance");
  gsWriteXMLTag(file, "Reference", false, indent);
}

void Reference::BuildObject(platform::TextReader& file) {
  Slot named = Slot::None;  // the slot a "ValueFor" line gave the next value line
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
        refNet_[0] = TextAt(line, 6);
      } else if (ContainsNoCase(line, "<Ref2>")) {
        refNet_[1] = TextAt(line, 6);
      } else if (ContainsNoCase(line, "<Ref3>")) {
        refNet_[2] = TextAt(line, 6);
      } else if (ContainsNoCase(line, "<MT>")) {
        int32_t v = 0;
        if (platform::TryParseInt32(ValueAt(line, 4), v))
          measurementType_ = static_cast<qviMeasurementType>(v);
      } else if (ContainsNoCase(line, "<ValueFor>")) {
        named = SlotNamed(gfGetXMLValue(line, "<ValueFor>"));
      } else if (ContainsNoCase(line, "<Value>")) {
        CircuitValue value;
        value.psReadCircuitValueXML(line);
        const Slot slot = named != Slot::None ? named
                                              : SlotByType(value.ValueType(), resistance_ != nullptr,
                                                           capacitance_ != nullptr, inductance_ != nullptr);
        named = Slot::None;
        std::unique_ptr<CircuitValue>* target = slot == Slot::Resistance    ? &resistance_
                                                : slot == Slot::Capacitance ? &capacitance_
                                                : slot == Slot::Inductance  ? &inductance_
                                                                            : nullptr;
        if (target) *target = std::make_unique<CircuitValue>(value);
      }
    } catch (const std::exception&) {
      // A line that does not read is passed over.
    }
    if (ContainsNoCase(line, "</Reference>")) return;
  }
}

}  // namespace qsb
