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
  std::vector<RecentFile> kept;
  for (const RecentFile& e : entries_)
    if (e.visible && e.path != path) kept.push_back(e);
  entries_ = {};
  entries_[0] = {path, kind, true};
  for (size_t i = 0; i < kept.size() && i + 1 < entries_.size(); ++i) entries_[i + 1] = kept[i];
  for (int i = 0; i < kCount; ++i) {
    const RecentFile& e = entries_[static_cast<size_t>(i)];
    if (e.visible) SaveTarnwickSetting(KeyOf(i), e.path + "|" + e.kind);
  }
  if (changed) changed();
}

int RecentFiles::VisibleCount() const {
  int n = 0;
  for (const RecentFile& e : entries_) n += e.visible ? 1 : 0;
  return n;
}

}  // namespace qx
