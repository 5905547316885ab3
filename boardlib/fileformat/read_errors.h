#pragma once
// How the element readers report a failure: the error goes on with the reader's own source and
// description, and with the place in the file where reading failed (the innermost reader that
// knew it, else the line this reader was on).
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class Error;
}

namespace qsb {

// Raises `cause`'s number from `source` with `description` (the standard one when empty).
[[noreturn]] void gsRaiseReadError(const platform::Error& cause, std::string source, std::string description,
                                   int64_t lineNumber, std::string_view line);

}  // namespace qsb
