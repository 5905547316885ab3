/*
 * Writes a logic family as a block of one-line elements and reads such a block back line by line.
 * The reader offers a line first to the shared key, name and tag reader, then tests it for the
 * closing tag, the level table and the two text elements; a line that fits none is passed over. It
 * fills the private fields directly, as a friend, and an element that is absent leaves its field
 * as it was.
 */
#include "boardlib/devices/family.h"

#include <cmath>
#include <exception>

#include "boardlib/devices/element_reading.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

using element_reading::BeginsWith;
using element_reading::NextLine;
using element_reading::TextAt;
using element_reading::ValueAt;

// Other text is dropped silently and the old load stays: "down" stores "DOWN", while "HIGH"
// changes nothing.
void Family::SetLoad(const std::string& value) {
  const std::string upper = platform::AsciiUpper(value);
  if (upper == "UP" || upper == "NONE" || upper == "DOWN") load_ = upper;
}

void Family::SetEdgeSpeed(float value) { edgeSpeed_ = std::fabs(value); }

void psWriteFamilyXML(const Family& family, platform::TextWriter& file, std::string_view indent) {
  const auto n = [](float v) { return gfConvSngToXMLStr(v); };
  gsWriteXMLTag(file, "Family", true, indent);
  gsWriteXMLElement(file, "Name", gfEscapeXMLText(family.Name()), indent);
  gsWriteXMLElementIfSet(file, "Key", gfEscapeXMLText(family.Key()), indent);
  gsWriteXMLElementIfSet(file, "Tag", gfEscapeXMLText(family.Tag()), indent);
  gsWriteXMLElement(file, "DriveHi", n(family.DriveHi()), indent);
  // Written with a capital "LO"; the reader looks for "<DriveLo>" without regard to case, so the
  // two still match.
  gsWriteXMLElement(file, "DriveLO", n(family.DriveLo()), indent);
  gsWriteXMLElement(file, "ReceiveHi", n(family.ReceiveHi()), indent);
  gsWriteXMLElement(file, "ReceiveLo", n(family.ReceiveLo()), indent);
  gsWriteXMLElement(file, "EdgeSpeed", n(family.EdgeSpeed()), indent);
  gsWriteXMLElementIfSet(file, "OpenInputLogic", gfEscapeXMLText(family.OpenInputLogic()), indent);
  gsWriteXMLElementIfSet(file, "Load", gfEscapeXMLText(family.Load()), indent);
  gsWriteXMLTag(file, "Family", false, indent);
}

void psReadFamilyXML(Family& family, platform::TextReader& file) {
  std::string desc;
  // Numbers read as their leading number: an unreadable one is 0, never a failure.
  const auto number = [](const std::string& text) {
    return platform::LeadingSingle(text);
  };
  struct Level {
    const char* tag;
    float Family::*field;
  };
  // A further number element needs a row here and a line in the writer. The tag keeps its brackets
  // because its length marks where the value starts: 9 for "<DriveHi>".
  static constexpr Level kLevels[] = {{"<DriveHi>", &Family::driveHi_},
                                      {"<DriveLo>", &Family::driveLo_},
                                      {"<ReceiveHi>", &Family::receiveHi_},
                                      {"<ReceiveLo>", &Family::receiveLo_},
                                      {"<EdgeSpeed>", &Family::edgeSpeed_}};
  // One guard surrounds the whole loop, so what was read before a failure stays in the family.
  try {
    for (;;) {
      const std::string line = NextLine(file);
      if (gfReadKeyNameTagDesc(line, family.name_, family.key_, family.tag_, desc)) continue;
      if (platform::ContainsNoCase(line, "</Family>")) return;
      bool done = false;
      for (const Level& level : kLevels) {
        if (BeginsWith(line, level.tag)) {
          family.*level.field = number(ValueAt(line, std::string_view(level.tag).size()));
          done = true;
          break;
        }
      }
      if (done) continue;
      if (BeginsWith(line, "<Load>"))
        family.load_ = TextAt(line, 6);
      else if (BeginsWith(line, "<OpenInputLogic>"))
        family.openInputLogic_ = TextAt(line, 16);
    }
  } catch (const std::exception&) {
    // The end of the file ends the element; the product's reader goes on from there.
  }
}

}  // namespace qsb
