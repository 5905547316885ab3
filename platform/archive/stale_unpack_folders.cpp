#include "platform/archive/stale_unpack_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <ctime>
#include <system_error>

namespace platform {

namespace {

// "<prefix>_" and the six letters or digits mkdtemp puts in place of "XXXXXX".
bool IsUnpackName(const std::string& name, const std::vector<std::string>& prefixes) {
  for (const std::string& prefix : prefixes) {
    if (name.size() != prefix.size() + 7 || name.compare(0, prefix.size(), prefix) != 0 ||
        name[prefix.size()] != '_')
      continue;
    bool unique = true;
    for (size_t i = prefix.size() + 1; i < name.size(); ++i)
      unique = unique && std::isalnum(static_cast<unsigned char>(name[i])) != 0;
    if (unique) return true;
  }
  return false;
}

}  // namespace

std::vector<std::filesystem::path> SweepStaleUnpackFolders(const std::vector<std::string>& prefixes,
                                                           std::chrono::seconds olderThan,
                                                           const std::filesystem::path& base) {
  namespace fs = std::filesystem;
  std::vector<fs::path> removed;
  std::error_code ec;
  fs::path folder = base.empty() ? fs::temp_directory_path(ec) : base;
  if (ec || folder.empty()) return removed;
  const std::time_t now = std::time(nullptr);
  fs::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::path path = it->path();
    if (!IsUnpackName(path.filename().string(), prefixes)) continue;
    struct stat info {};
    // lstat: a link of that name is not followed, and not taken.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) continue;
    if (now - info.st_mtime <= olderThan.count()) continue;
    std::error_code removeError;
    fs::remove_all(path, removeError);
    if (!removeError) removed.push_back(path);
  }
  return removed;
}

std::vector<std::filesystem::path> SweepStaleUnpackFolders() {
  return SweepStaleUnpackFolders({kArchiveUnpackPrefix, kMemberUnpackPrefix}, kStaleUnpackAge);
}

}  // namespace platform
