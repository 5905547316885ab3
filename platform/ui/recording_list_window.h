#pragma once
// The recording window of a list view for tests: a log of what the list told its window and a
// dump of the rows it shows.
#include <string>
#include <vector>

#include "platform/ui/list_view.h"

namespace platform {

class RecordingListWindow final : public ListViewWindow {
 public:
  explicit RecordingListWindow(ListView& list) : list_(list) { list_.SetWindow(this); }
  ~RecordingListWindow() override { list_.SetWindow(nullptr); }

  // "insert <row>", "remove <row>", "reset", "row <row>", "scroll <row>".
  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  // One line per row: "[x] " or "[ ] " with check boxes, the columns joined by " | ", " *" when
  // selected.
  std::string Dump() const { return DumpListRows(list_); }
  static std::string DumpListRows(const ListView& list);

  void BeginInsert(int32_t row) override { log_.push_back("insert " + std::to_string(row)); }
  void EndInsert() override {}
  void BeginRemove(int32_t row) override { log_.push_back("remove " + std::to_string(row)); }
  void EndRemove() override {}
  void BeginReset() override { log_.push_back("reset"); }
  void EndReset() override {}
  void RowChanged(int32_t row) override { log_.push_back("row " + std::to_string(row)); }
  void ScrollTo(int32_t row) override { log_.push_back("scroll " + std::to_string(row)); }

 private:
  ListView& list_;
  std::vector<std::string> log_;
};

}  // namespace platform
