// Input of the test file_local_names_finds_clash: compiled in one batch with first.cpp, the call
// below would silently take first.cpp's overload for a std::string.
#include <string>
#include <string_view>

static std::string_view Trimmed(std::string_view text) { return text.substr(0, text.size() - 1); }

using Alias = int;  // an alias of one type may repeat

std::string_view SecondTrimmed(std::string_view text) { return Trimmed(text); }
