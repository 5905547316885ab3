#include "boardlib/devices/family.h"

#include "boardlib/fileformat/xml_helpers.h"
#include "platform/core/text_compare.h"

namespace qsb {

void psReadFamilyXML(Family& family, platform::TextReader& file) {
  family.pfBlock().Clear();
  family.pfBlock().Read(file, "<Family>", "</Family>");
  for (const std::string& line : family.pfBlock().Lines())
    if (platform::ContainsNoCase(line, "<Key>")) {
      family.SetKey(gfGetXMLValue(line, "<Key>"));
      break;
    }
}

void psWriteFamilyXML(const Family& family, platform::TextWriter& file, std::string_view indent) {
  family.pfBlock().Write(file, indent);
}

}  // namespace qsb
