// Linked into every test program: a test never reads or writes the user's own settings. Unless
// the caller names a settings folder, the program gets a scratch folder of its own, removed when
// the program ends.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class ScratchSettingsFolder {
 public:
  ScratchSettingsFolder() {
    if (std::getenv("QUORVEX_CONFIG_DIR")) return;
    std::error_code ec;
    dir_ = std::filesystem::temp_directory_path(ec) / ("quorvex-test-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_, ec);
    ::setenv("QUORVEX_CONFIG_DIR", dir_.c_str(), 1);
    // Tests that take the first variable away fall back to this one, still inside the scratch.
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    // Data the program keeps for the user (the engine's change log) goes there too.
    if (!std::getenv("QUORVEX_DATA_DIR")) ::setenv("QUORVEX_DATA_DIR", (dir_ / "data").c_str(), 1);
  }
  ~ScratchSettingsFolder() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  ScratchSettingsFolder(const ScratchSettingsFolder&) = delete;
  ScratchSettingsFolder& operator=(const ScratchSettingsFolder&) = delete;

 private:
  std::filesystem::path dir_;
};

const ScratchSettingsFolder scratch;

}  // namespace
