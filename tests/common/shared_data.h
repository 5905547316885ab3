#pragma once
// Where the real third-party sample files are: $QUORVEX_SHARED_DATA, else ../shared/data beside
// the source tree. Tests that need them skip with a message when the folder is absent.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace quorvex::test {

inline std::string SharedDataDir() {
  if (const char* env = std::getenv("QUORVEX_SHARED_DATA")) return env;
  return QUORVEX_SHARED_DATA;
}

inline bool HaveSharedData(const std::string& sub = {}) {
  std::error_code ec;
  return std::filesystem::is_directory(std::filesystem::path(SharedDataDir()) / sub, ec);
}

}  // namespace quorvex::test

// Skips the current test when the sample folder (or a subfolder of it) is absent.
#define QUORVEX_REQUIRE_SHARED_DATA(sub)                                                               \
  do {                                                                                                 \
    if (!::quorvex::test::HaveSharedData(sub))                                                         \
      GTEST_SKIP() << "sample files not found in " << ::quorvex::test::SharedDataDir() << "/" << (sub) \
                   << " (set QUORVEX_SHARED_DATA)";                                                    \
  } while (0)
