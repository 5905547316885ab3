#pragma once
// The lines of one section of a GenCAD text (between "$NAME" and "$ENDNAME"; none when either is
// missing), for tests that look at what the writer wrote.
#include <string>
#include <vector>

namespace quorvex::test {

inline std::vector<std::string> GenCadSectionLines(const std::string& text, const std::string& section) {
  std::vector<std::string> lines;
  bool in = false;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    at = end + 1;
    if (in && line == "$END" + section) return lines;
    if (in) lines.push_back(line);
    if (line == "$" + section) in = true;
  }
  return {};
}

}  // namespace quorvex::test
