#include "app/base/recent_files.h"

#include <vector>

#include "app/base/program_settings.h"

namespace qx {

namespace {

std::string KeyOf(int index) { return "FileMRU" + std::to_string(index); }

}  // namespace

void RecentFiles::gsLoadMRUFiles() {
  for (int i = 0; i < kCount; ++i) {
    RecentFile& e = entries_[static_cast<size_t>(i)];
    e = {};
    const std::string value = GetTarnwickSetting(KeyOf(i), "");
    const size_t bar = value.rfind('|');
    e.path = value.substr(0, bar);
    if (bar != std::string::npos) e.kind = value.substr(bar + 1);
    e.visible = !e.path.empty();
    if (!e.visible) e = {};
  }
}

void RecentFiles::gsAddFileToMRU(const std::string& path, const std::string& kind) {
  if (path.empty() || (entries_[0].visible && entries_[0].path == path)) return;
  // The paths move; each entry's tag stays where it is. Every visible entry is written with the
  // kind given for the new path.
  std::vector<std::string> kept;
  for (const RecentFile& e : entries_)
    if (e.visible && e.path != path) kept.push_back(e.path);
  for (RecentFile& e : entries_) {
    e.path.clear();
    e.visible = false;
  }
  entries_[0].path = path;
  entries_[0].visible = true;
  for (size_t i = 0; i < kept.size() && i + 1 < entries_.size(); ++i) {
    entries_[i + 1].path = kept[i];
    entries_[i + 1].visible = true;
  }
  for (int i = 0; i < kCount; ++i) {
    const RecentFile& e = entries_[static_cast<size_t>(i)];
    if (e.visible) SaveTarnwickSetting(KeyOf(i), e.path + "|" + kind);
  }
  if (changed) changed();
}

int RecentFiles::VisibleCount() const {
  int n = 0;
  for (const RecentFile& e : entries_) n += e.visible ? 1 : 0;
  return n;
}

}  // namespace qx
