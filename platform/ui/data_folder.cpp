#include "platform/ui/data_folder.h"

#include <cstdlib>
#include <filesystem>

namespace platform {

std::string UserDataFolder() {
  if (const char* d = std::getenv("QUORVEX_DATA_DIR"); d && *d) {
    std::string path = d;
    if (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
  }
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
    return (std::filesystem::path(x) / "quorvex").string();
  if (const char* h = std::getenv("HOME"); h && *h)
    return (std::filesystem::path(h) / ".local" / "share" / "quorvex").string();
  return {};
}

}  // namespace platform
