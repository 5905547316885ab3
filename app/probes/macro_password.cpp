/*
 * Turns a password into a salted crypt string and later checks typed text against the stored
 * value. Making and matching both go through Hash, which reports failure as an empty string: the
 * maker raises on it, the matcher answers false.
 */
#include "app/probes/macro_password.h"

#include <crypt.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/core/error.h"

namespace qx {

namespace {

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

bool ConstantTimeEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// crypt_ra of the text with the setting; empty on any failure (libxcrypt gives "*" then).
std::string Hash(std::string_view password, const std::string& setting) {
  // crypt_ra reads a C string and would stop at an embedded NUL, hashing only the part before it,
  // so such text is refused.
  if (password.find('\0') != std::string_view::npos) return {};
  const std::string phrase(password);
  void* data = nullptr;
  int size = 0;
  const char* out = crypt_ra(phrase.c_str(), setting.c_str(), &data, &size);
  // out points into the block crypt_ra allocated, so the block must outlive the copy into the
  // returned string.
  std::unique_ptr<void, FreeDeleter> hold(data);
  if (!out || out[0] == '*' || out[0] == '\0') return {};
  return std::string(out);
}

}  // namespace

std::string gfMakePasswordVerifier(std::string_view password) {
  std::unique_ptr<char, FreeDeleter> setting(crypt_gensalt_ra("$y$", 0, nullptr, 0));
  if (!setting) platform::Raise(platform::err::kInvalidArgument, "password verifier setting");
  std::string verifier = Hash(password, setting.get());
  if (verifier.empty()) platform::Raise(platform::err::kInvalidArgument, "password verifier");
  return verifier;
}

bool gfIsPasswordVerifier(std::string_view value) {
  if (value.size() < 4 || value.substr(0, 3) != "$y$") return false;
  for (char c : value) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 32 || u >= 127 || c == '<' || c == '>' || c == '&') return false;
  }
  return true;
}

bool gfPasswordMatches(std::string_view stored, std::string_view typed) {
  if (stored.empty()) return false;
  if (!gfIsPasswordVerifier(stored)) return stored == typed;
  // The stored verifier is itself the setting: crypt takes method, cost and salt from its front,
  // so the same text gives the same full string.
  const std::string hashed = Hash(typed, std::string(stored));
  if (hashed.empty()) return false;
  return ConstantTimeEqual(hashed, stored);
}

}  // namespace qx
