#pragma once
// Comparisons and searches of 8-bit text without regard to case (ASCII letters only), as the
// model's keys, tags and names are compared.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

constexpr char AsciiToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
constexpr char AsciiToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);

bool EqualsNoCase(std::string_view a, std::string_view b);
// -1, 0 or 1 as a is before, equal to or after b when compared without regard to case.
int CompareNoCase(std::string_view a, std::string_view b);
// 0-based position of `needle` in `haystack` at or after `from`, without regard to case;
// std::string_view::npos when absent. An empty needle is found at `from`.
size_t FindNoCase(std::string_view haystack, std::string_view needle, size_t from = 0);
inline bool ContainsNoCase(std::string_view haystack, std::string_view needle) {
  return FindNoCase(haystack, needle) != std::string_view::npos;
}
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

// Removes leading and trailing blanks (spaces only; tabs are kept, as the file readers expect).
std::string_view TrimBlanks(std::string_view text);

}  // namespace platform
