#include "app/base/char_subs_file.h"

#include <exception>

#include "app/base/line_xml.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qx {

void gsReadCharSubs(platform::TextReader& file, const std::string& tag, std::vector<CharSub>& list) {
  list.assign(1, CharSub{});
  const std::string endTag = "</" + tag + ">";
  std::string line;
  try {
    while (file.ReadLine(line)) {
      if (platform::ContainsNoCase(line, "<CharSub>"))
        list.emplace_back();
      else if (platform::ContainsNoCase(line, "<Char>"))
        list.back().character = gfXMLGetValue(line, "Char");
      else if (platform::ContainsNoCase(line, "<Sub>"))
        list.back().substitute = gfXMLGetValue(line, "Sub");
      else if (platform::ContainsNoCase(line, endTag))
        break;
    }
  } catch (const std::exception&) {
    // A failure ends the reading; the entries read stay.
  }
}

void gsWriteCharSubs(platform::TextWriter& file, const std::string& tag, const std::vector<CharSub>& list) {
  gsXMLWriteTag(file, tag, true, "");
  for (size_t i = 1; i < list.size(); ++i) {
    gsXMLWriteTag(file, "CharSub", true, "  ");
    gsXMLWriteElement(file, "Char", list[i].character, "  ");
    gsXMLWriteElement(file, "Sub", list[i].substitute, "  ");
    gsXMLWriteTag(file, "CharSub", false, "  ");
  }
  gsXMLWriteTag(file, tag, false, "");
}

}  // namespace qx
