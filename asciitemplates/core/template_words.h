#pragma once
// The text helpers of the template language: splitting a template line into groups and items,
// quotes, verbs, and the word readers the runner and the field parsers use. A text argument
// taken by reference is consumed: the helper removes from it what it took.
#include <cstdint>
#include <string>
#include <string_view>

namespace rowlex {

std::string GetNextGroupWord(std::string& line);
std::string GetNextGroup(std::string& line);
std::string GetNextItem(std::string& group, bool rightSide);
// Drops one leading and one trailing double quote; rewrites `word` and returns it.
std::string TrimQuotes(std::string& word);
bool EvenNumberQuoteMarks(std::string_view line);
// Example lines ("Example..." in any case) and blank lines are not compiled.
bool IsExampleLine(std::string_view line);
int16_t GetVerbCode(std::string_view item);
std::string GetVerb(int16_t code);
// The runner's word reader: the next word, a quoted word without its quotes and blanks.
std::string GetNextWord(std::string& text);
// The first characters of `a`, as many as `b` has.
std::string LeftOfLength(std::string_view a, std::string_view b);
// The text before the first `delimiter`; `text` keeps what follows the delimiter's first
// character. Without the delimiter: the whole text, and `text` becomes empty.
std::string GetNextToken(std::string& text, std::string_view delimiter);

// Spaces removed at one or both ends.
std::string TrimSpaces(std::string_view text);
std::string TrimLeftSpaces(std::string_view text);
std::string TrimRightSpaces(std::string_view text);
inline bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace rowlex
