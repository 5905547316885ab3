#pragma once
// Name patterns as the pin and part lookups take them: "*" any run of characters, "?" one
// character, "#" one digit, "[...]" one character of a list ("!" first negates it, "a-z" a
// range); every other character stands for itself. Letters compare without regard to case.
#include <string_view>

namespace qsb {

// True when the whole text matches the pattern; a malformed pattern (an unclosed "[") matches
// nothing.
bool gfMatchesPattern(std::string_view text, std::string_view pattern);

// True when the pattern holds none of the characters above: it then matches exactly the texts
// equal to it without regard to case, which a caller trying many texts compares directly.
bool gfIsPlainPattern(std::string_view pattern);

}  // namespace qsb
