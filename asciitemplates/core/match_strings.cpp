// Match strings: the pattern elements built at compile time and the sliding matcher.
#include "asciitemplates/core/cls_template.h"
#include "asciitemplates/core/rowlex_state.h"
#include "asciitemplates/core/rowlex_strings.h"
#include "asciitemplates/core/template_words.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace rowlex {

namespace {

// The last position a scan reaches in a text.
constexpr int64_t kLastScanPosition = 32767;

int32_t Code(char c) { return static_cast<unsigned char>(c); }

int32_t OtherCase(int32_t k) {
  if (k >= 97 && k <= 122) return k - 32;
  if (k >= 65 && k <= 90) return k + 32;
  return k;
}

MatchElement Literal(char c, bool alternative) {
  MatchElement e;
  e.LowChar = e.HighChar = Code(c);
  if (alternative) e.LowCharAlt = e.HighCharAlt = OtherCase(Code(c));
  return e;
}

bool InRanges(int32_t c, const MatchElement& e) {
  return (c >= e.LowChar && c <= e.HighChar) || (c >= e.LowCharAlt && c <= e.HighCharAlt);
}

}  // namespace

bool clsTemplate::BuildMatchArray(const std::string& pattern, int32_t& livSC) {
  bool endSuffix = false;
  int32_t a = static_cast<int32_t>(MatchArray.size()) - 1;
  if (MatchArray.back().LowChar != 0) ++a;
  livSC = a;
  auto put = [&](const MatchElement& e) {
    if (static_cast<int32_t>(MatchArray.size()) <= a) MatchArray.resize(a + 1);
    MatchArray[a] = e;
  };
  const int32_t n = static_cast<int32_t>(pattern.size());
  for (int32_t i = 0; i < n; ++i) {
    char c = pattern[i];
    MatchElement e;
    switch (c) {
      case '?':
        e.LowChar = e.HighChar = 32;
        e.Negated = true;
        put(e);
        ++a;
        break;
      case '#':
        e.LowChar = 48;
        e.HighChar = 57;
        put(e);
        ++a;
        break;
      case '>':
      case '<':
        e.LowChar = Code(c);
        put(e);
        ++a;
        break;
      case '*':
        e.LowChar = e.HighChar = 42;
        put(e);
        ++a;
        break;
      case '[': {
        size_t close = pattern.find(']', i + 1);
        if (close == std::string::npos) {
          e.LowChar = e.HighChar = 91;
          put(e);
          ++a;
          break;
        }
        std::string body = pattern.substr(i + 1, close - i - 1);
        bool negate = false;
        const int32_t m = static_cast<int32_t>(body.size());
        for (int32_t j = 0; j < m; ++j) {
          char d = body[j];
          MatchElement b;
          if (d == '*') {
            b.LowChar = b.HighChar = 42;
            b.StarLiteral = true;
          } else if (d == '!') {
            if (j == 0) {
              negate = true;
              continue;
            }
            b = Literal(d, false);
          } else if (d == '-') {
            if (j == 0 || j == m - 1 || (j == 1 && negate)) {
              b = Literal(d, false);
            } else {
              if (a < 1)
                throw platform::Error(errors::kMatchSyntax, "Rowlex",
                                      TranslatorStrings().Get(errors::kMatchSyntax));
              --a;
              b.LowChar = Code(body[j - 1]);
              b.HighChar = Code(body[j + 1]);
              b.LowCharAlt = OtherCase(b.LowChar);
              b.HighCharAlt = OtherCase(b.HighChar);
              ++j;
            }
          } else {
            b = Literal(d, true);
          }
          b.Negated = negate;
          put(b);
          ++a;
        }
        i = static_cast<int32_t>(close);
        break;
      }
      default:
        put(Literal(c, true));
        if (i >= 3 && pattern.compare(i - 3, 4, " End") == 0) {
          a -= 4;
          MatchArray.resize(a + 1 > 0 ? a + 1 : 0);
          endSuffix = true;
        }
        ++a;
    }
  }
  // A match string must leave at least one element: an empty one, or " End" alone, would make
  // the matcher read elements that are not its own.
  if (a <= livSC) {
    if (MatchArray.empty()) MatchArray.resize(1);
    throw platform::Error(errors::kMatchSyntax, "Rowlex", TranslatorStrings().Get(errors::kMatchSyntax));
  }
  return endSuffix;
}

std::string clsTemplate::SlidingMatch(std::string& line, const std::string& pattern, std::string& match,
                                      std::string& addLeft, std::string& addRight, int32_t startColumn,
                                      int32_t firstElement, int32_t lastElement, int32_t& matchCol) const {
  match.clear();
  if (firstElement < 0 || lastElement < firstElement ||
      lastElement >= static_cast<int32_t>(MatchArray.size())) {
    matchCol = 0;
    return {};
  }
  int64_t pos = startColumn == 0 ? 1 : startColumn;
  if (startColumn == 0 && IsBlank(pattern)) line = TrimLeftSpaces(line);
  int32_t i = firstElement;
  bool star = false;
  int64_t leftCut = -1, rightCut = -1;
  const int64_t length = static_cast<int64_t>(line.size());
  bool complete = false;
  if (pos < 1) pos = 1;
  while (pos <= length) {
    bool advance = true, consumed = false;
    int32_t c = Code(line[pos - 1]);
    const MatchElement& e = MatchArray[i];
    auto take = [&]() {
      match += line[pos - 1];
      consumed = true;
      if (matchCol == 0) matchCol = static_cast<int32_t>(pos);
    };
    auto resetStepBack = [&]() {
      match.clear();
      i = firstElement;
      if (matchCol > 0) {
        pos = matchCol + 1;
        advance = false;
      }
      matchCol = 0;
    };
    auto resetInPlace = [&]() {
      match.clear();
      i = firstElement;
      matchCol = 0;
    };
    if (InRanges(c, e)) {
      if (e.Negated) {
        resetInPlace();
      } else {
        take();
        ++i;
        star = false;
      }
    } else if (e.LowChar == 42) {
      if (e.StarLiteral || e.Negated) {
        resetInPlace();
      } else {
        star = true;
        take();
        if (i != lastElement) ++i;
      }
    } else if (e.LowChar == 62) {
      leftCut = static_cast<int64_t>(match.size());
      ++i;
      advance = false;
    } else if (e.LowChar == 60) {
      rightCut = static_cast<int64_t>(match.size());
      ++i;
      advance = false;
    } else if (star) {
      if (e.Negated) {
        resetStepBack();
      } else {
        take();
      }
    } else if (e.Negated) {
      take();
      ++i;
    } else {
      resetStepBack();
    }
    if (!consumed && startColumn != 0 && advance) break;  // anchored at the start column: fails
    if (i > lastElement) {
      if (!consumed) --pos;
      complete = true;
      break;
    }
    if (advance) {
      // Scan positions are 16-bit: a scan that would step past the last one overflows.
      if (pos >= kLastScanPosition) platform::Raise(platform::err::kOverflow, "Rowlex");
      ++pos;
    }
  }
  std::string before;
  if (complete) {
    before = line.substr(0, static_cast<size_t>(pos) - match.size());
    line.erase(0, static_cast<size_t>(pos));
  } else if (pos > length && i <= lastElement && MatchArray[i].LowChar == 42 && star) {
    before = line.substr(0, line.size() - match.size());
    line.clear();
  } else {
    match.clear();
    matchCol = 0;
    return {};
  }
  if (leftCut >= 0) addLeft = match.substr(static_cast<size_t>(leftCut));
  if (rightCut >= 0) addRight = match.substr(0, static_cast<size_t>(rightCut));
  return before;
}

std::string clsTemplate::MatchString(int32_t& tp, std::string& line, std::string& match, int32_t& startColumn,
                                     std::string& addLeft, std::string& addRight) {
  struct Alternative {
    std::string rest, match, result, addLeft, addRight;
    int32_t position = 0;
    bool endFlag = false;
  };
  const int32_t g = CompiledTemplate[tp].Group;
  const int32_t l = CompiledTemplate[tp].Line;
  EndMatched = false;
  addLeft.clear();
  addRight.clear();
  int32_t best = 0;
  int64_t least = 10000;
  int32_t limit = 0;
  bool chosen = false;
  std::vector<Alternative> alternatives;
  int32_t last = tp;
  const int32_t count = static_cast<int32_t>(CompiledTemplate.size());
  for (int32_t t = tp; t < count && CompiledTemplate[t].Group == g && CompiledTemplate[t].Line == l; ++t) {
    const CompiledItem& it = CompiledTemplate[t];
    if (it.ItemType == ItemTypes::itMatch) {
      Alternative alt;
      if (it.Item == "VentrixEOL") {
        alt.match = line;
        alt.result = line;
        alt.position = static_cast<int32_t>(line.size());
        if (alt.position < least) {
          best = static_cast<int32_t>(alternatives.size());
          least = alt.position;
          chosen = true;
        }
      } else {
        alt.rest = line;
        alt.result = SlidingMatch(alt.rest, it.Item, alt.match, alt.addLeft, alt.addRight, startColumn,
                                  it.MatchStart, it.MatchEnd, alt.position);
        alt.endFlag = it.EndFlag;
        if (!alt.match.empty() && alt.position < least) {
          best = static_cast<int32_t>(alternatives.size());
          least = alt.position;
          chosen = true;
        }
      }
      alternatives.push_back(std::move(alt));
    } else if (it.ItemType == ItemTypes::itVerb) {
      if (it.Item != "9") break;
    } else if (it.ItemType == ItemTypes::itColumn) {
      limit = it.Item == "EOL" ? 0 : platform::ToInt16(platform::LeadingNumber(it.Item));
    } else {
      break;
    }
    last = t;
  }
  tp = last;
  if (alternatives.empty()) {
    match.clear();
    return line;
  }
  Alternative& b = alternatives[best];
  if (chosen) {
    EndMatched = b.endFlag;
    addLeft = b.addLeft;
    addRight = b.addRight;
  }
  if (limit >= 1 && limit < least + static_cast<int64_t>(b.match.size())) {
    match.clear();
    return line;
  }
  line = std::move(b.rest);
  match = std::move(b.match);
  return std::move(b.result);
}

}  // namespace rowlex
