#include "app/base/report_columns.h"

#include "app/base/program_state.h"

namespace qx {

void gsAppendAtColumn(std::string& line, std::string_view text, int64_t column) {
  if (text.empty()) return;
  const auto length = static_cast<int64_t>(line.size());
  const int64_t padTo = column - 1;
  if (length > 0 && length > padTo - 1) return;
  if (length < padTo) line.append(static_cast<size_t>(padTo - length), ' ');
  line.append(text);
}

std::string pfAppendAtColumn(const std::string& line, const std::string& text, int16_t column) {
  std::string out = line;
  gsAppendAtColumn(out, text, column);
  return out;
}

std::string gfBuildColumnLine(const std::vector<std::string>& texts, const std::vector<int16_t>& columns) {
  std::string line;
  for (size_t i = 0; i < columns.size() && i < texts.size(); ++i)
    line = pfAppendAtColumn(line, texts[i], columns[i]);
  return line;
}

std::string gfGetUnderline(const std::string& text) { return std::string(text.size(), '-'); }

std::string gfGetDelimiter(int32_t code) {
  switch (code) {
    case 1: return "|";
    case 2: return "\t";
    case 3: return ",";
    default: return {};
  }
}

std::string gfStripValueSpaces(const std::string& value) {
  if (Program().gbSpaceValueSuffix) return value;
  std::string out;
  out.reserve(value.size());
  for (char c : value)
    if (c != ' ') out += c;
  return out;
}

}  // namespace qx
