#pragma once
// The lock of a placement macro: its password is kept as a yescrypt verifier from the system's
// libxcrypt ("$y$..."), never as typed. A value without the verifier's form is an earlier file's
// password in clear.
#include <string>
#include <string_view>

namespace qx {

// A new verifier of the text, with a fresh salt from the system's entropy. Raises on failure.
std::string gfMakePasswordVerifier(std::string_view password);
// True when the text has the verifier's form: "$y$", then printable characters without blanks,
// "<", ">" or "&".
bool gfIsPasswordVerifier(std::string_view value);
// True when the typed text matches the stored value: a verifier is rehashed with its own setting
// and compared in constant time (a malformed one never matches); a clear value must be equal,
// letter case counting. An empty stored value never matches.
bool gfPasswordMatches(std::string_view stored, std::string_view typed);

}  // namespace qx
