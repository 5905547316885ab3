/*
 * Finds the folder with the installed data and redirects files between it and the user's data
 * folder. The result of gfGetInstallFolder is kept in the shared program state, and gfWritablePath
 * measures paths against it; gfReadablePath builds on that mapping, so saving and reading agree on
 * the place.
 */
#include "app/base/install_folder.h"

#include <cstdlib>
#include <filesystem>

#include "app/base/program_state.h"
#include "platform/services.h"
#include "platform/ui/data_folder.h"
#include "platform/ui/settings.h"

namespace fs = std::filesystem;

namespace qx {

namespace {

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

std::string DropTrailingSeparator(std::string path) {
  // Removes one separator at most and keeps a lone "/" as the root.
  if (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

}  // namespace

bool gfRegQueryString(std::string_view subKey, std::string_view valueName, std::string& value) {
  value.clear();
  auto& store = platform::Services().settings;
  if (!store) return false;
  std::string read;
  try {
    read = store->GetMachineValue(subKey, valueName, "");
  } catch (...) {
    return false;
  }
  if (read.empty() || read.size() > 1024) return false;
  // A stored terminator is dropped. A value holding nothing else ends up empty with a true result,
  // which is why gfGetInstallFolder tests for empty text as well.
  if (read.back() == '\0') read.pop_back();
  value = read;
  return true;
}

std::string gfProgramFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Without a readable link to the running program, the current folder stands in.
  if (ec) return fs::current_path(ec).string();
  return exe.parent_path().string();
}

std::string gfInstallFolderBeside(const std::string& programFolder) {
  // The files beside the program come first, so a copied installation reads its own.
  for (const char* own : {"Settings", "Probes", "Templates", "Devices", "Packages"})
    if (IsFolder((fs::path(programFolder) / own).string())) return programFolder;
  if (programFolder == QUORVEX_INSTALLED_BINDIR && IsFolder(QUORVEX_INSTALLED_DATA)) return QUORVEX_INSTALLED_DATA;
  if (IsFolder(QUORVEX_SOURCE_DATA)) return QUORVEX_SOURCE_DATA;
  return programFolder;
}

std::string gfGetInstallFolder() {
  std::string& cache = Program().installFolder;
  // Empty means not looked up yet; a folder already set in the program state is kept.
  if (cache.empty()) {
    std::string value;
    if (gfRegQueryString(std::string(kMachineRoot) + "\\Ruvavudez", "InstallPath2", value) &&
        !value.empty()) {
      cache = value;
    } else {
      cache = gfInstallFolderBeside(gfProgramFolder());
    }
  }
  cache = DropTrailingSeparator(cache);
  return cache;
}

std::string gfGetUserDataFolder() { return platform::UserDataFolder(); }

std::string gfWritablePath(const std::string& path) {
  if (path.empty()) return path;
  const fs::path install = fs::path(gfGetInstallFolder()).lexically_normal();
  const fs::path target = fs::path(path).lexically_normal();
  // Compares the path texts only, without resolving links on disk. With install folder "/opt/q",
  // "/opt/q/Probes/a" gives "Probes/a" and is redirected, while "/opt/qx/a" gives "../qx/a" and is
  // returned unchanged.
  const fs::path rel = target.lexically_relative(install);
  if (rel.empty() || *rel.begin() == "..") return path;
  const std::string user = gfGetUserDataFolder();
  if (user.empty()) return path;
  return (fs::path(user) / rel).string();
}

std::string gfReadablePath(const std::string& path) {
  const std::string copy = gfWritablePath(path);
  std::error_code ec;
  return copy != path && fs::is_regular_file(copy, ec) ? copy : path;
}

}  // namespace qx
