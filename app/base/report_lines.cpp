#include "app/base/report_lines.h"

#include <cctype>

#include "app/base/program_strings.h"
#include "platform/core/conversions.h"

namespace qx {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Position of the marker in the text without regard to case; npos when absent or empty.
size_t FindNoCase(std::string_view text, std::string_view marker) {
  if (marker.empty() || marker.size() > text.size()) return std::string_view::npos;
  for (size_t i = 0; i + marker.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < marker.size() && Upper(text[i + k]) == Upper(marker[k])) ++k;
    if (k == marker.size()) return i;
  }
  return std::string_view::npos;
}

// Compares two digit runs by value: -1, 0 or 1, whatever their length.
int CompareDigitRuns(std::string_view a, std::string_view b) {
  while (!a.empty() && a.front() == '0') a.remove_prefix(1);
  while (!b.empty() && b.front() == '0') b.remove_prefix(1);
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

std::string gfAddTextAtColumn(const std::string& line, const std::string& text, int16_t column) {
  if (text.empty()) return line;
  const auto length = static_cast<int64_t>(line.size());
  if (length > 0 && length >= column) return line;
  std::string out = line;
  if (static_cast<int64_t>(out.size()) < column - 1) out.resize(static_cast<size_t>(column - 1), ' ');
  return out + text;
}

std::string gfAddTextAtColumnKept(const std::string& line, const std::string& text, int32_t column) {
  if (text.empty()) return line;
  // Only a line that has passed column - 1 takes the blank; one ending exactly there takes the
  // text straight after it, at its column.
  if (!line.empty() && static_cast<int64_t>(line.size()) >= static_cast<int64_t>(column))
    return line + " " + text;
  std::string out = line;
  if (column > 1) out.resize(static_cast<size_t>(column - 1), ' ');
  return out + text;
}

std::string gfAddTextAtColumnDotted(const std::string& line, const std::string& text, int16_t column) {
  if (text.empty() || static_cast<int64_t>(line.size()) > column - 2) return line;
  std::string out = line;
  out.resize(static_cast<size_t>(column - 1), '.');
  return out + text;
}

std::string gfAddTextRightAtColumn(const std::string& line, const std::string& text, int16_t column) {
  if (column == 0 || text.empty()) return line;
  std::string out = line;
  const int64_t width = static_cast<int64_t>(column) - static_cast<int64_t>(text.size());
  if (static_cast<int64_t>(out.size()) < width) out.resize(static_cast<size_t>(width), ' ');
  return out + text;
}

std::string gfGetTextAfter(const std::string& text, const std::string& marker) {
  const size_t at = FindNoCase(text, marker);
  return at == std::string::npos ? text : text.substr(at + marker.size());
}

std::string gfGetTextBefore(const std::string& text, const std::string& marker) {
  const size_t at = FindNoCase(text, marker);
  return at == std::string::npos ? text : text.substr(0, at);
}

void gsSplitTextNumber(std::string_view text, int16_t& number, std::string& prefix) {
  size_t i = 0;
  while (i < text.size() && !IsDigit(text[i])) prefix += text[i++];
  const double value = platform::RoundHalfEven(platform::LeadingNumber(text.substr(i)));
  if (value >= -32768.0 && value <= 32767.0) number = static_cast<int16_t>(value);
}

std::string gfStripTrailingDigits(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && IsDigit(text[end - 1])) --end;
  return std::string(text.substr(0, end));
}

std::string gfRemoveQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '"' && c != '\'') out += c;
  return out;
}

std::string gfLoadResText(int16_t id) {
  std::string text = gfGetResString(id);
  const size_t colon = text.find(':');
  if (colon != std::string::npos) text.resize(colon);
  return text;
}

std::string gfTrimTrailingNewlines(std::string& text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  return text;
}

std::string gfTrimTrailingComma(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (!text.empty() && text.back() == ',') return text.substr(0, text.size() - 1);
  return text;
}

int gfNaturalCompare(std::string_view a, std::string_view b, bool foldCase) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      size_t ei = i, ej = j;
      while (ei < a.size() && IsDigit(a[ei])) ++ei;
      while (ej < b.size() && IsDigit(b[ej])) ++ej;
      const int c = CompareDigitRuns(a.substr(i, ei - i), b.substr(j, ej - j));
      if (c != 0) return c;
      i = ei;
      j = ej;
      continue;
    }
    const auto ca = static_cast<unsigned char>(foldCase ? Upper(a[i]) : a[i]);
    const auto cb = static_cast<unsigned char>(foldCase ? Upper(b[j]) : b[j]);
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  if ((i == a.size()) != (j == b.size())) return i == a.size() ? -1 : 1;  // a proper prefix first
  return 0;
}

bool gfNaturalLessOrEqual(std::string_view a, std::string_view b) { return gfNaturalCompare(a, b, true) <= 0; }

}  // namespace qx
