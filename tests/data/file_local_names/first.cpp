// Input of the test file_local_names_finds_clash: two sources of one folder, one file-local name.
#include <string>

namespace {

std::string Trimmed(const std::string& text) { return text; }

}  // namespace

std::string FirstTrimmed(const std::string& text) { return Trimmed(text); }
