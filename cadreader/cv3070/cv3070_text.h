#pragma once
// Small text helpers of the 3070 readers.
#include <string>
#include <string_view>
#include <vector>

#include "cadreader/core/cad_words.h"
#include "platform/core/text_compare.h"

namespace qdr::cv3070::text {

inline std::string Trimmed(std::string_view text) { return std::string(platform::TrimBlanks(text)); }

inline std::string Without(std::string_view text, char what) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text)
    if (ch != what) out += ch;
  return out;
}

// A line as the readers take it: trimmed, carriage returns removed.
inline std::string Cleaned(std::string_view raw) { return Trimmed(Without(raw, '\r')); }

// The words of a line (the core's splitter: double quotes group words and are removed).
inline std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  const int32_t n = gfDRGetSpaceDelimitedParams(line, words, false);
  words.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return words;
}

// True when the line's first blank-separated word is `word` (letter case ignored).
inline bool FirstWordIs(std::string_view line, std::string_view word) {
  if (line.size() < word.size() || !platform::StartsWithNoCase(line, word)) return false;
  return line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t';
}

// True when the line starts a panel's board list: the word "BOARDS" in capitals, alone or followed
// by a blank and any text.
inline bool IsBoardsLine(std::string_view line) {
  constexpr std::string_view kWord = "BOARDS";
  if (line.substr(0, kWord.size()) != kWord) return false;
  return line.size() == kWord.size() || line[kWord.size()] == ' ' || line[kWord.size()] == '\t';
}

// True when `word` stands in the text as a word of its own (exact letter case).
inline bool HasWord(std::string_view text, std::string_view word) {
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const bool startOk = at == 0 || text[at - 1] == ' ' || text[at - 1] == '\t' || text[at - 1] == ',';
    const size_t end = at + word.size();
    const bool endOk =
        end == text.size() || text[end] == ' ' || text[end] == '\t' || text[end] == ',' || text[end] == ';';
    if (startOk && endOk) return true;
  }
  return false;
}

}  // namespace qdr::cv3070::text
