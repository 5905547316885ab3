// The bracket splitter of the ACCEL reader. A line becomes one group per opening bracket outside
// quotes, in the order the brackets open; tokens are separated by the separator, a quoted text is
// one token. The rules (which the element readers rely on):
// - tokens before the first opening bracket are dropped;
// - a closing bracket stores the token being collected into the group opened last, at the token
//   index reached, and the next token of that group starts again at index 0, which cuts the group
//   back: "(a (b c) d)" gives the groups "a" and "d";
// - a quoted text keeps its blanks and brackets but not the blanks before its first visible
//   character; text right before an opening quote is dropped; "" gives no token;
// - blanks and control characters never start a token.
#include <string>

#include "cadreader/accel/accel_frame.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qdr::accel {

namespace {
const std::string kEmpty;
const Group kNoGroup;
}  // namespace

bool Groups::Has(int32_t g, int32_t t) const {
  return g >= 0 && g < Count() && t >= 0 && t < static_cast<int32_t>(list[static_cast<size_t>(g)].size());
}

const std::string& Groups::Token(int32_t g, int32_t t) const {
  return Has(g, t) ? list[static_cast<size_t>(g)][static_cast<size_t>(t)] : kEmpty;
}

bool Groups::KeyIs(int32_t g, std::string_view word) const {
  return Has(g, 0) && platform::EqualsNoCase(Key(g), word);
}

const Group& Groups::At(int32_t g) const {
  return g >= 0 && g < Count() ? list[static_cast<size_t>(g)] : kNoGroup;
}

int32_t pfGetBracketDelimitedKeyValues(std::string_view line, Groups& groups, char separator, char open,
                                       char close, int16_t& level) {
  groups.list.assign(1, Group{""});
  const int16_t before = level;
  constexpr size_t kNone = std::string_view::npos;
  size_t start = kNone;   // where the token being collected starts
  size_t tokenIndex = 0;  // where the next token goes in the current group
  int32_t group = -1;     // the current group; none before the first opening bracket
  bool inQuotes = false;
  bool afterQuote = false;  // the previous character was a double quote

  auto store = [&](size_t end) {
    if (start == kNone || group < 0) return false;
    Group& g = groups.list[static_cast<size_t>(group)];
    g.resize(tokenIndex + 1);
    g[tokenIndex] = std::string(line.substr(start, end - start));
    return true;
  };
  auto changeLevel = [&](int step) {
    const int next = level + step;
    if (next > 32767 || next < -32768)
      throw platform::Error(platform::err::kOverflow, "ACCEL", "Bracket nesting deeper than 32767 levels");
    level = static_cast<int16_t>(next);
  };

  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    const bool wasAfterQuote = afterQuote;
    afterQuote = false;
    if (c == '"') {
      afterQuote = true;
      if (wasAfterQuote && !inQuotes) continue;  // "" right after a closing quote
      inQuotes = !inQuotes;
      if (inQuotes) {
        start = kNone;
      } else {
        if (store(i)) ++tokenIndex;
        start = kNone;
      }
    } else if (inQuotes) {
      // Inside quotes brackets and separators belong to the token; a token starts at the first
      // visible character.
      if (start == kNone && (c == open || c == close || static_cast<unsigned char>(c) > 32)) start = i;
    } else if (c == open) {
      changeLevel(1);
      if (group < 0) {
        group = 0;
      } else {
        groups.list.emplace_back();
        group = static_cast<int32_t>(groups.list.size()) - 1;
      }
      tokenIndex = 0;
      start = kNone;
    } else if (c == close) {
      changeLevel(-1);
      store(i);
      tokenIndex = 0;
      start = kNone;
    } else if (c == separator) {
      if (store(i)) ++tokenIndex;
      start = kNone;
    } else if (start == kNone && static_cast<unsigned char>(c) > 32) {
      start = i;
    }
  }
  store(line.size());
  groups.net = level - before;
  return group < 0 ? 0 : static_cast<int32_t>(groups.list.size());
}

}  // namespace qdr::accel
