#include "boardlib/model/xml_block_lines.h"

#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

void XmlBlockLines::Read(platform::TextReader& file, std::string_view firstLine, std::string_view endTag) {
  std::string line(platform::TrimBlanks(firstLine));
  lines_.push_back(line);
  if (platform::ContainsNoCase(line, endTag)) return;
  for (;;) {
    line = std::string(platform::TrimBlanks(file.LineInput()));
    lines_.push_back(line);
    if (platform::ContainsNoCase(line, endTag)) return;
  }
}

void XmlBlockLines::Write(platform::TextWriter& file, std::string_view indent) const {
  for (const auto& line : lines_) {
    file.Write(indent);
    file.WriteLine(line);
  }
}

}  // namespace qsb
