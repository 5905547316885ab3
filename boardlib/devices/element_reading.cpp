/*
 * Fetches trimmed lines for the element readers and cuts out the value between the tags, either
 * raw or with its entities decoded.
 */
#include "boardlib/devices/element_reading.h"

#include "boardlib/fileformat/xml_helpers.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb::element_reading {

// The raise at the end of the file is what stops a reader's endless loop when the closing tag
// never comes.
std::string NextLine(platform::TextReader& file) {
  std::string_view line;  // in the reader's storage: copied once, trimmed
  if (!file.ReadLineView(line)) platform::Raise(platform::err::kInputPastEndOfFile);
  return std::string(platform::TrimBlanks(line));
}

// The length counts the angle brackets: 6 for "<Load>".
std::string ValueAt(std::string_view line, size_t tagLength) {
  return gfGetXMLValueAt(line, static_cast<int32_t>(tagLength));
}

std::string TextAt(std::string_view line, size_t tagLength) {
  return gfDecodeXMLChars(ValueAt(line, tagLength));
}

bool BeginsWith(std::string_view line, std::string_view tag) { return platform::StartsWithNoCase(line, tag); }

std::string JoinText(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out.append(part);
  return out;
}

}  // namespace qsb::element_reading
