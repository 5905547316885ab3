#pragma once
// The line-based XML of the program's own rule and library files: one element per line, no
// attributes, nothing escaped. Writers write whole lines ended by CR LF; readers read the file
// into trimmed lines, find tags by a search that ignores letter case and take values out with
// gfXMLGetValue.
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TextWriter;
}

namespace qx {

// indent + "<tag>" when isStart, else indent + "</tag>".
void gsXMLWriteTag(platform::TextWriter& file, std::string_view tag, bool isStart, std::string_view indent);
// indent + two spaces + "<tag>" + value + "</tag>".
void gsXMLWriteElement(platform::TextWriter& file, std::string_view tag, std::string_view value,
                       std::string_view indent);
// The start tag at indent + two spaces, one "Item" element per entry (empty ones too) at
// indent + four spaces, the end tag at indent + two spaces.
void gsXMLWriteItemList(platform::TextWriter& file, std::string_view tag, std::string_view indent,
                        const std::vector<std::string>& items);

// The line trimmed of spaces; when it holds "</tag>" (any letter case) its last tag + 3
// characters are cut, then when it holds "<tag>" its first tag + 2 characters. Never fails.
std::string gfXMLGetValue(std::string_view line, std::string_view tag);
// The text without as many leading characters as startTag has and as many trailing ones as
// endTag has; the tags are not compared. A text shorter than both tags raises invalid-argument.
std::string gfXMLGetInner(std::string_view text, std::string_view startTag, std::string_view endTag);

}  // namespace qx
