/*
 * Writes a power supply entry as one-line elements and reads it back until the closing tag.
 * Voltage and current limit share a single element, split by a bar, so writer and reader must keep
 * the same order. One guard surrounds the reading loop: a failure keeps the fields set so far and
 * leaves the remaining lines in the file.
 */
#include "boardlib/devices/power.h"

#include <exception>

#include "boardlib/devices/element_reading.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

using element_reading::NextLine;
using element_reading::TextAt;
using element_reading::ValueAt;

void Power::psWritePowerXML(platform::TextWriter& file, std::string_view indent) const {
  gsWriteXMLTag(file, "Power", true, indent);
  gsWriteXMLElement(file, "Name", gfEscapeXMLText(name_), indent);
  gsWriteXMLElement(file, "Key", gfEscapeXMLText(key_), indent);
  gsWriteXMLElement(file, "ID", platform::FormatInt(id_), indent);
  gsWriteXMLElementIfSet(file, "Tag", gfEscapeXMLText(tag_), indent);
  gsWriteXMLElement(file, "Value", gfConvSngToXMLStr(voltage_) + "|" + gfConvSngToXMLStr(currentLimit_),
                    indent);
  gsWriteXMLElement(file, "NetRef", gfEscapeXMLText(netReference_), indent);
  gsWriteXMLTag(file, "Power", false, indent);
}

void Power::psReadPowerXML(platform::TextReader& file) {
  std::string desc;
  try {
    for (;;) {
      const std::string line = NextLine(file);
      if (gfReadKeyNameTagDesc(line, name_, key_, tag_, desc)) {
      } else if (line.find("<ID>") != std::string::npos) {
        // Takes the leading number and rounds a half to the even neighbour: "2.5" gives 2 and
        // "3.5" gives 4.
        id_ = platform::ToInt32(platform::RoundHalfEven(platform::LeadingNumber(ValueAt(line, 4))));
      } else if (line.find("<Value>") != std::string::npos) {
        const std::string value = ValueAt(line, 7);
        const size_t bar = value.find('|');
        // Without a bar this takes the whole text, so the voltage is already set when the raise
        // below ends the element; the current limit then stays as it was.
        voltage_ = gfConvXMLStrToSng(value.substr(0, bar));
        if (bar == std::string::npos) platform::Raise(platform::err::kSubscriptOutOfRange, "Power");
        // The limit is the second field only: a further "|" and what follows it are not part of it.
        const std::string_view rest = std::string_view(value).substr(bar + 1);
        currentLimit_ = gfConvXMLStrToSng(rest.substr(0, rest.find('|')));
      } else if (line.find("<NetRef>") != std::string::npos) {
        netReference_ = TextAt(line, 8);
      }
      // Tested after the values, so a closing tag on the same line as a value does not hide that
      // value.
      if (platform::ContainsNoCase(line, "</Power>")) return;
    }
  } catch (const std::exception&) {
    // The first failing line ends the element; the net's reader goes on from there.
  }
}

}  // namespace qsb
