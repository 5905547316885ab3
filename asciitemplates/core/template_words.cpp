/*
 * Cuts template text into pieces from the front: GetNextGroup takes one group off a line by way of
 * GetNextGroupWord, and GetNextItem takes single items off a group. The readers keep no state
 * between calls; the unread rest in the caller's string is the only position, so repeated calls
 * walk through the text. In the group, item and word readers a carriage return or line feed drops
 * everything after it, even inside quotes.
 */
#include "asciitemplates/core/template_words.h"

#include <array>

#include "asciitemplates/core/rowlex_enums.h"
#include "platform/core/text_compare.h"

namespace rowlex {

std::string TrimSpaces(std::string_view text) { return TrimRightSpaces(TrimLeftSpaces(text)); }

std::string TrimLeftSpaces(std::string_view text) {
  size_t b = text.find_first_not_of(' ');
  // The npos test must come first, since substr throws when its start lies past the end.
  return b == std::string_view::npos ? std::string() : std::string(text.substr(b));
}

std::string TrimRightSpaces(std::string_view text) {
  size_t e = text.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string() : std::string(text.substr(0, e + 1));
}

std::string GetNextGroupWord(std::string& line) {
  std::string text = TrimSpaces(line);
  std::string word;
  bool inQuotes = false, inBrackets = false;
  size_t i = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == ' ' || c == '\t') {
      if (inQuotes) {
        word += c;
      } else if (!word.empty()) {
        break;
      }
    } else if (c == '"') {
      // A quote inside brackets does not close the quoted word, so "a["b c"]d" stays one word,
      // blank included.
      if (!inBrackets) inQuotes = !inQuotes;
      word += c;
    } else if (c == '[') {
      word += c;
      if (inQuotes) inBrackets = true;
    } else if (c == ']') {
      word += c;
      if (inQuotes) inBrackets = false;
    } else if (c == '\r' || c == '\n') {
      line.clear();
      return word;
    } else {
      word += c;
    }
  }
  // Drops just the one blank that ended the word; GetNextGroup joins an operator only when it
  // stands directly behind that blank.
  line = i < text.size() ? text.substr(i + 1) : std::string();
  return word;
}

// Joins the words around an operator: from Save = "x y" Loop it takes Save, finds = at the front
// of the rest, and appends it and "x y". The result is Save="x y", and Loop stays in `line`.
std::string GetNextGroup(std::string& line) {
  std::string group = GetNextGroupWord(line);
  if (!line.empty() && (line[0] == '=' || line[0] == '&')) {
    group += line[0];
    line.erase(0, 1);
    group += GetNextGroupWord(line);
  }
  if (!line.empty() && line[0] == '+') {
    group += '+';
    line.erase(0, 1);
    group += GetNextGroupWord(line);
  }
  // Any text that begins with the two letters joins, so a word such as Orange too.
  while (platform::StartsWithNoCase(line, "or")) {
    group += line.substr(0, 2);
    line.erase(0, 2);
    // This blank parts the operator from the next word: "A" or "B" becomes "A"or "B", which
    // GetNextItem splits into "A", or and "B".
    group += ' ';
    group += GetNextGroupWord(line);
  }
  return group;
}

// With `rightSide` false the signs & + , = are items of their own, so repeated calls turn Name="x"
// into Name, = and "x"; with true they stay inside the item.
std::string GetNextItem(std::string& group, bool rightSide) {
  std::string text = TrimSpaces(group);
  std::string item;
  bool inQuotes = false, inBrackets = false;
  auto endBefore = [&](size_t i) {
    group = text.substr(i);
    return item;
  };
  auto endWith = [&](size_t i) {
    item += text[i];
    group = text.substr(i + 1);
    return item;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      case '(':
      case '{':
        if (i == 0 || inQuotes) {
          item += c;
        } else {
          return endBefore(i);
        }
        break;
      case ')':
      case '}':
        if (!inQuotes) return endWith(i);
        item += c;
        break;
      case '[':
        if (!inQuotes) {
          if (!item.empty()) return endBefore(i);
          item += c;
        } else {
          inBrackets = true;
          item += c;
        }
        break;
      case ']':
        if (!inQuotes) return endWith(i);
        inBrackets = false;
        item += c;
        break;
      case '"':
        if (i == 0) {
          inQuotes = true;
          item += c;
        } else if (inBrackets) {
          item += c;
        } else if (!inQuotes) {
          if (i + 1 == text.size()) {
            group.clear();
            return item;
          }
          return endBefore(i);
        } else {
          return endWith(i);
        }
        break;
      case ' ':
        if (inQuotes || inBrackets) {
          item += c;
        } else {
          group = TrimSpaces(std::string_view(text).substr(i + 1));
          return item;
        }
        break;
      case '&':
      case '+':
      case ',':
      case '=':
        if (rightSide || inQuotes) {
          item += c;
        } else if (i == 0) {
          group = text.substr(1);
          return std::string(1, c);
        } else {
          return endBefore(i);
        }
        break;
      case '\r':
      case '\n': group.clear(); return item;
      default: item += c;
    }
  }
  group.clear();
  return item;
}

std::string TrimQuotes(std::string& word) {
  if (!word.empty() && word.front() == '"') word.erase(0, 1);
  // The empty test is repeated because a word of one quote is empty by now, and back() on an empty
  // string is undefined.
  if (!word.empty() && word.back() == '"') word.pop_back();
  return word;
}

bool EvenNumberQuoteMarks(std::string_view line) {
  size_t n = 0;
  for (char c : line) n += c == '"';
  return n % 2 == 0;
}

bool IsExampleLine(std::string_view line) {
  return platform::StartsWithNoCase(line, "Example") || IsBlank(line);
}

int16_t GetVerbCode(std::string_view item) {
  static const std::array<std::pair<const char*, int16_t>, 9> kVerbs{{
      {"Save", verb::kSave},
      {"StartRepeat", verb::kStartRepeat},
      {"Repeat", verb::kRepeat},
      {"Loop", verb::kLoop},
      {"Add", verb::kAdd},
      {"End", verb::kEnd},
      {"Clear", verb::kClear},
      {"Or", verb::kOr},
      {"Truncate", verb::kTruncate},
  }};
  for (const auto& [word, code] : kVerbs)
    if (platform::EqualsNoCase(item, word)) return code;
  return 0;
}

// Names five codes; the loop, end, or and truncate codes and unknown ones give an empty string, so
// not every result of GetVerbCode converts back.
std::string GetVerb(int16_t code) {
  switch (code) {
    case verb::kSave: return "Save";
    case verb::kStartRepeat: return "StartRepeat";
    case verb::kRepeat: return "Repeat";
    case verb::kAdd: return "Add";
    case verb::kClear: return "Clear";
    default: return {};
  }
}

std::string GetNextWord(std::string& text) {
  std::string t = TrimLeftSpaces(text);
  std::string word;
  bool quoted = false;
  size_t i = 0;
  for (; i < t.size(); ++i) {
    // The cast keeps bytes above 127 positive; with a signed char the tests against 146 and 168
    // would never match.
    unsigned char c = static_cast<unsigned char>(t[i]);
    if (c == ' ' || c == '\t') {
      if (quoted || word.empty()) continue;
      break;
    }
    if (c == 34 || c == 39 || c == 146 || c == 168) {
      // A quote opens the word only at the very front; a later one ends it and is consumed, so "a
      // b" c returns ab and leaves a blank and c.
      if (i == 0) {
        quoted = true;
        continue;
      }
      break;
    }
    if (c == '\r' || c == '\n') {
      text.clear();
      return word;
    }
    word += static_cast<char>(c);
  }
  text = i < t.size() ? t.substr(i + 1) : std::string();
  return word;
}

std::string LeftOfLength(std::string_view a, std::string_view b) {
  return std::string(a.substr(0, b.size()));
}

std::string GetNextToken(std::string& text, std::string_view delimiter) {
  // An empty delimiter counts as not found; find would report position 0, and each call would then
  // drop a character and return nothing.
  size_t p = delimiter.empty() ? std::string::npos : text.find(delimiter);
  if (p == std::string::npos) {
    std::string all = std::move(text);
    text.clear();
    return all;
  }
  std::string before = text.substr(0, p);
  text.erase(0, p + 1);
  return before;
}

}  // namespace rowlex
