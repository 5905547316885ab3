#include "app/base/line_xml.h"

#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qx {

void gsXMLWriteTag(platform::TextWriter& file, std::string_view tag, bool isStart, std::string_view indent) {
  std::string& line = file.LineBuffer();
  line.append(indent).append(isStart ? "<" : "</").append(tag).append(">");
  file.WriteLine(line);
}

void gsXMLWriteElement(platform::TextWriter& file, std::string_view tag, std::string_view value,
                       std::string_view indent) {
  std::string& line = file.LineBuffer();
  line.append(indent).append("  <").append(tag).append(">").append(value).append("</").append(tag).append(
      ">");
  file.WriteLine(line);
}

void gsXMLWriteItemList(platform::TextWriter& file, std::string_view tag, std::string_view indent,
                        const std::vector<std::string>& items) {
  const std::string inner = std::string(indent) + "  ";
  const std::string itemIndent = inner + "  ";
  gsXMLWriteTag(file, tag, true, inner);
  for (const std::string& item : items) gsXMLWriteElement(file, "Item", item, itemIndent);
  gsXMLWriteTag(file, tag, false, inner);
}

std::string gfXMLGetValue(std::string_view line, std::string_view tag) {
  std::string_view rest = platform::TrimBlanks(line);
  const std::string endTag = "</" + std::string(tag) + ">";
  if (platform::ContainsNoCase(rest, endTag)) rest.remove_suffix(endTag.size());
  const std::string startTag = "<" + std::string(tag) + ">";
  if (platform::ContainsNoCase(rest, startTag)) rest.remove_prefix(startTag.size());
  return std::string(rest);
}

std::string gfXMLGetInner(std::string_view text, std::string_view startTag, std::string_view endTag) {
  if (text.size() < startTag.size() + endTag.size())
    platform::Raise(platform::err::kInvalidArgument, "gfXMLGetInner");
  return std::string(text.substr(startTag.size(), text.size() - startTag.size() - endTag.size()));
}

}  // namespace qx
