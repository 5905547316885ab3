#pragma once
// The four recently used project files of the File menu, kept in the settings as "FileMRU0" to
// "FileMRU3", each "<path>|<kind>". A value is split at its last bar, so a path that holds a bar
// comes back whole; each entry keeps its own kind.
#include <array>
#include <functional>
#include <string>

namespace qx {

struct RecentFile {
  std::string path{};  // the entry's caption
  std::string kind{};  // the entry's Tag
  bool visible = false;
};

class RecentFiles {
 public:
  static constexpr int kCount = 4;

  // Reads the four keys: an empty value (or one with an empty path) hides its entry.
  void gsLoadMRUFiles();
  // Puts the path first: nothing for an empty path or when it is entry 0 already; a path further
  // down moves up, the others shift down and the oldest falls off; the entries' tags stay. Every
  // visible entry is then written to its key with the given kind.
  void gsAddFileToMRU(const std::string& path, const std::string& kind = {});

  const RecentFile& Entry(int index) const { return entries_.at(static_cast<size_t>(index)); }
  int VisibleCount() const;

  // Called after the list changed, so the File menu's entries always show what a click opens.
  std::function<void()> changed;

 private:
  std::array<RecentFile, kCount> entries_{};
};

}  // namespace qx
