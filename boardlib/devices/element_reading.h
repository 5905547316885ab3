#pragma once
// Small helpers shared by the readers of the test-attribute elements: the line-based dialect
// reads a trimmed line, tests it for tags and takes the value between them.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TextReader;
}

namespace qsb::element_reading {

// The next line, trimmed; raises "Input past end of file" at the end.
std::string NextLine(platform::TextReader& file);
// The value between the tags of a line whose opening tag has `tagLength` characters.
std::string ValueAt(std::string_view line, size_t tagLength);
// The same value with the entities gfEncodeXMLChars writes taken back: the reader of a free text.
std::string TextAt(std::string_view line, size_t tagLength);
// Whether the line begins with the tag, without regard to case.
bool BeginsWith(std::string_view line, std::string_view tag);
// The texts one after the other.
std::string JoinText(std::initializer_list<std::string_view> parts);

}  // namespace qsb::element_reading
