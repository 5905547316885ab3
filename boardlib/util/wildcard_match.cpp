#include "boardlib/util/wildcard_match.h"

#include <cstddef>

#include "platform/core/text_compare.h"

namespace qsb {
namespace {

using platform::AsciiToLower;

// Tests c against the bracket list starting after "[" at p; sets `end` past the "]". False with
// end = npos for a list without "]".
bool InList(char c, std::string_view pattern, size_t p, size_t& end) {
  bool negate = false;
  if (p < pattern.size() && pattern[p] == '!') {
    negate = true;
    ++p;
  }
  bool found = false;
  bool first = true;
  const char lc = AsciiToLower(c);
  while (p < pattern.size() && (pattern[p] != ']' || first)) {
    first = false;
    char lo = AsciiToLower(pattern[p]);
    char hi = lo;
    if (p + 2 < pattern.size() && pattern[p + 1] == '-' && pattern[p + 2] != ']') {
      hi = AsciiToLower(pattern[p + 2]);
      p += 2;
    }
    if (lc >= lo && lc <= hi) found = true;
    ++p;
  }
  if (p >= pattern.size()) {
    end = std::string_view::npos;
    return false;
  }
  end = p + 1;
  return found != negate;
}

// Checks that every "[" of the pattern has its "]".
bool WellFormed(std::string_view pattern) {
  for (size_t p = 0; p < pattern.size(); ++p) {
    if (pattern[p] != '[') continue;
    size_t q = p + 1;
    if (q < pattern.size() && pattern[q] == '!') ++q;
    if (q < pattern.size() && pattern[q] == ']') ++q;  // a leading "]" is a member
    while (q < pattern.size() && pattern[q] != ']') ++q;
    if (q >= pattern.size()) return false;
    p = q;
  }
  return true;
}

}  // namespace

bool gfIsPlainPattern(std::string_view pattern) {
  return pattern.find_first_of("*?#[") == std::string_view::npos;
}

bool gfMatchesPattern(std::string_view text, std::string_view pattern) {
  if (!WellFormed(pattern)) return false;
  // Iterative match with one back-track point for the last "*".
  size_t t = 0, p = 0;
  size_t starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size()) {
      const char pc = pattern[p];
      if (pc == '*') {
        starP = p++;
        starT = t;
        continue;
      }
      size_t next = p + 1;
      bool ok = false;
      if (pc == '?')
        ok = true;
      else if (pc == '#')
        ok = text[t] >= '0' && text[t] <= '9';
      else if (pc == '[')
        ok = InList(text[t], pattern, p + 1, next);
      else
        ok = AsciiToLower(pc) == AsciiToLower(text[t]);
      if (ok) {
        p = next;
        ++t;
        continue;
      }
    }
    if (starP == std::string_view::npos) return false;
    p = starP + 1;
    t = ++starT;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace qsb
