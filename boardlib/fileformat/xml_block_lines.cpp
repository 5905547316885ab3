#include "boardlib/fileformat/xml_block_lines.h"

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

void XmlBlockLines::Append(std::string_view line) { lines_.emplace_back(platform::TrimBlanks(line)); }

namespace {

// The child elements between a block's opening and closing lines: a single-line element, or an
// opening tag line with everything up to its matching closing line.
std::vector<std::vector<std::string>> ChildElements(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> children;
  if (lines.size() < 2) return children;
  int depth = 0;
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (depth == 0) children.emplace_back();
    children.back().push_back(line);
    const bool closing = line.rfind("</", 0) == 0;
    const bool opening = !closing && !line.empty() && line[0] == '<' && line.find("</") == std::string::npos;
    if (opening) ++depth;
    if (closing && depth > 0) --depth;
  }
  return children;
}

}  // namespace

void XmlBlockLines::Merge(const XmlBlockLines& other) {
  if (other.lines_.empty()) return;
  if (lines_.size() < 2) {
    lines_ = other.lines_;
    return;
  }
  const auto held = ChildElements(lines_);
  std::vector<std::string> added;
  for (const auto& child : ChildElements(other.lines_)) {
    bool present = false;
    for (const auto& mine : held)
      if (mine == child) {
        present = true;
        break;
      }
    if (!present) added.insert(added.end(), child.begin(), child.end());
  }
  lines_.insert(lines_.end() - 1, added.begin(), added.end());
}

void XmlBlockLines::Write(platform::TextWriter& file, std::string_view indent) const {
  for (const auto& line : lines_) {
    file.Write(indent);
    file.WriteLine(line);
  }
}

}  // namespace qsb
