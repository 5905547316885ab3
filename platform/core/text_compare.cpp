#include "platform/core/text_compare.h"

#include <cstring>

namespace platform {

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiToLower(c);
  return out;
}

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiToUpper(c);
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiToLower(a[i]) != AsciiToLower(b[i])) return false;
  return true;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned char ca = static_cast<unsigned char>(AsciiToLower(a[i]));
    unsigned char cb = static_cast<unsigned char>(AsciiToLower(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

size_t FindNoCase(std::string_view haystack, std::string_view needle, size_t from) {
  if (from > haystack.size()) return std::string_view::npos;
  if (needle.empty()) return from;
  if (needle.size() > haystack.size()) return std::string_view::npos;
  const char first = AsciiToLower(needle[0]);
  const size_t last = haystack.size() - needle.size();  // the last start that fits
  if (first == AsciiToUpper(first)) {
    // Not a letter (tags start with "<"): compared as it stands, without folding.
    const char* base = haystack.data();
    for (size_t i = from; i <= last; ++i) {
      const void* hit = std::memchr(base + i, first, last - i + 1);
      if (!hit) break;
      i = static_cast<size_t>(static_cast<const char*>(hit) - base);
      if (EqualsNoCase(haystack.substr(i + 1, needle.size() - 1), needle.substr(1))) return i;
    }
    return std::string_view::npos;
  }
  // A letter: the next place of each of its two cases, each found by the library search and
  // looked for again only once it is passed, so that every place is compared once and in order.
  const char* base = haystack.data();
  const char* end = base + last + 1;  // past the last start that fits
  auto next = [end](const char* p, char c) {
    return p < end ? static_cast<const char*>(std::memchr(p, c, static_cast<size_t>(end - p))) : nullptr;
  };
  const char* lower = next(base + from, first);
  const char* upper = next(base + from, AsciiToUpper(first));
  while (lower || upper) {
    const char* at = !upper || (lower && lower < upper) ? lower : upper;
    const size_t i = static_cast<size_t>(at - base);
    if (EqualsNoCase(haystack.substr(i, needle.size()), needle)) return i;
    if (at == lower)
      lower = next(at + 1, first);
    else
      upper = next(at + 1, AsciiToUpper(first));
  }
  return std::string_view::npos;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string_view TrimBlanks(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  return text.substr(b, e - b);
}

}  // namespace platform
