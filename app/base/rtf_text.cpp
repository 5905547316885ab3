#include "app/base/rtf_text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qx {

namespace {

bool RtfLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool RtfDigit(char c) { return c >= '0' && c <= '9'; }

int RtfHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Destinations whose contents are not the document's text.
bool RtfSkippedDestination(std::string_view word) {
  static constexpr std::string_view kSkipped[] = {
      "fonttbl",   "colortbl", "stylesheet", "info",      "pict",        "object",        "header",
      "headerl",   "headerr",  "headerf",    "footer",    "footerl",     "footerr",       "footerf",
      "footnote",  "fldinst",  "filetbl",    "listtable", "listoverridetable", "revtbl", "rsidtbl",
      "generator", "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl",
      "bkmkstart", "bkmkend",  "pgdsctbl",   "xe",        "tc",          "txe",           "rxe"};
  return std::find(std::begin(kSkipped), std::end(kSkipped), word) != std::end(kSkipped);
}

// A byte of the document's code page (Windows-1252) as a Latin-1 byte: the typographic quotes
// and dashes of 0x80 to 0x9F, which Latin-1 lacks, as their plain forms.
char RtfLatin1(unsigned char byte) {
  if (byte < 0x80 || byte > 0x9F) return static_cast<char>(byte);
  switch (byte) {
    case 0x91: case 0x92: return '\'';
    case 0x93: case 0x94: return '"';
    case 0x95: return static_cast<char>(0xB7);
    case 0x96: case 0x97: return '-';
    default: return '?';
  }
}

// A single-character control word's text; empty for the words that give none.
std::string_view RtfWordText(std::string_view word) {
  if (word == "par" || word == "line" || word == "sect" || word == "page" || word == "row") return "\n";
  if (word == "tab" || word == "cell") return "\t";
  if (word == "lquote" || word == "rquote") return "'";
  if (word == "ldblquote" || word == "rdblquote") return "\"";
  if (word == "emdash" || word == "endash") return "-";
  if (word == "bullet") return "\xB7";
  if (word == "emspace" || word == "enspace" || word == "qmspace") return " ";
  return {};
}

// The state a group takes over from the group around it.
struct RtfGroup {
  bool skip = false;
  int32_t unicodeFallback = 1;  // characters after "\uN" that stand in for it ("\ucN")
  bool bold = false, italic = false, underline = false;
};

// A style word ("\b", "\i", "\ul", "\ulnone", "\plain") applied to the group; false for others.
bool RtfApplyStyle(std::string_view word, bool hasParam, int64_t param, RtfGroup& group) {
  const bool on = !hasParam || param != 0;
  if (word == "b") {
    group.bold = on;
  } else if (word == "i") {
    group.italic = on;
  } else if (word == "ul") {
    group.underline = on;
  } else if (word == "ulnone") {
    group.underline = false;
  } else if (word == "plain") {
    group.bold = group.italic = group.underline = false;
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool gfIsRtfText(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t\r\n");
  return start != std::string_view::npos && text.substr(start, 5) == "{\\rtf";
}

std::vector<RtfRun> gfRtfRuns(std::string_view rtf) {
  std::vector<RtfRun> runs;
  std::vector<RtfGroup> outer;
  RtfGroup group;
  int32_t fallbackLeft = 0;  // stand-in characters of the last "\uN" still to leave out
  auto emit = [&](std::string_view text) {
    for (char c : text) {
      if (fallbackLeft > 0) {
        --fallbackLeft;
        continue;
      }
      if (group.skip) continue;
      if (runs.empty() || runs.back().bold != group.bold || runs.back().italic != group.italic ||
          runs.back().underline != group.underline)
        runs.push_back(RtfRun{{}, group.bold, group.italic, group.underline});
      runs.back().text += c;
    }
  };
  const size_t n = rtf.size();
  size_t i = 0;
  while (i < n) {
    const char c = rtf[i];
    if (c == '{' || c == '}') {
      if (c == '{') {
        outer.push_back(group);
      } else if (!outer.empty()) {
        group = outer.back();
        outer.pop_back();
      }
      fallbackLeft = 0;
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (c != '\\') {
      emit(std::string_view(&rtf[i], 1));
      ++i;
      continue;
    }
    if (++i >= n) break;
    const char s = rtf[i];
    if (!RtfLetter(s)) {
      ++i;
      if (s == '\'') {
        const int hi = i < n ? RtfHexValue(rtf[i]) : -1;
        const int lo = i + 1 < n ? RtfHexValue(rtf[i + 1]) : -1;
        if (hi >= 0 && lo >= 0) {
          const char byte = RtfLatin1(static_cast<unsigned char>(hi * 16 + lo));
          emit(std::string_view(&byte, 1));
          i += 2;
        }
      } else if (s == '*') {
        group.skip = true;
      } else if (s == '\\' || s == '{' || s == '}') {
        emit(std::string_view(&s, 1));
      } else if (s == '~') {
        emit(" ");
      } else if (s == '_') {
        emit("-");
      } else if (s == '\r' || s == '\n') {
        emit("\n");
      }
      continue;
    }
    // A control word: letters, an optional signed number, an optional blank that ends it.
    const size_t wordStart = i;
    while (i < n && RtfLetter(rtf[i]) && i - wordStart < 32) ++i;
    const std::string_view word = rtf.substr(wordStart, i - wordStart);
    bool negative = false;
    if (i + 1 < n && rtf[i] == '-' && RtfDigit(rtf[i + 1])) {
      negative = true;
      ++i;
    }
    int64_t param = 0;
    size_t digits = 0;
    const size_t paramStart = i;
    for (; i < n && RtfDigit(rtf[i]); ++i, ++digits)
      if (digits < 10) param = param * 10 + (rtf[i] - '0');
    if (negative) param = -param;
    const bool hasParam = i > paramStart;
    if (i < n && rtf[i] == ' ') ++i;
    if (word == "bin") {
      // Binary data of the given length, never read past the end.
      const auto length = static_cast<size_t>(std::max<int64_t>(param, 0));
      i += std::min(length, n - i);
      continue;
    }
    if (RtfSkippedDestination(word)) {
      group.skip = true;
      continue;
    }
    if (word == "uc") {
      group.unicodeFallback = static_cast<int32_t>(std::clamp<int64_t>(param, 0, 16));
      continue;
    }
    if (word == "u") {
      // A 16-bit value, negative above 32767.
      const int64_t code = param < 0 ? param + 65536 : param;
      const char ch = code >= 0 && code < 256 ? static_cast<char>(code) : '?';
      fallbackLeft = 0;
      emit(std::string_view(&ch, 1));
      fallbackLeft = group.unicodeFallback;
      continue;
    }
    fallbackLeft = 0;
    if (RtfApplyStyle(word, hasParam, param, group)) continue;
    emit(RtfWordText(word));
  }
  return runs;
}

std::string gfRtfPlainText(std::string_view rtf) {
  std::string text;
  for (const RtfRun& run : gfRtfRuns(rtf)) text += run.text;
  return text;
}

}  // namespace qx
