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

// A copy of the sample `relative` (e.g. "gencad/video.cad") in `folder`, by the sample's own file
// name: readers write logs beside their input, and the shared folder must stay as it is. Empty
// when the sample is absent.
inline std::filesystem::path CopySharedSample(const std::filesystem::path& folder, const std::string& relative) {
  const std::filesystem::path source = std::filesystem::path(SharedDataDir()) / relative;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(source, ec)) return {};
  const std::filesystem::path copy = folder / source.filename();
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
  return copy;
}

}  // namespace quorvex::test

// Skips the current test when the sample folder (or a subfolder of it) is absent.
#define QUORVEX_REQUIRE_SHARED_DATA(sub)                                                               \
  do {                                                                                                 \
    if (!::quorvex::test::HaveSharedData(sub))                                                         \
      GTEST_SKIP() << "sample files not found in " << ::quorvex::test::SharedDataDir() << "/" << (sub) \
                   << " (set QUORVEX_SHARED_DATA)";                                                    \
  } while (0)
