#pragma once
// The recording window of a grid for tests: a log of what the grid told its window, and the
// rows in view as a window would show them (asking the owner for those cells only).
#include <string>
#include <vector>

#include "platform/ui/grid_view.h"

namespace platform {

class RecordingGridWindow final : public GridViewWindow {
 public:
  explicit RecordingGridWindow(GridView& grid) : grid_(grid) { grid_.SetWindow(this); }
  ~RecordingGridWindow() override { grid_.SetWindow(nullptr); }

  // "reset", "rows <first> <last>", "current <row> <column>", "selection <t> <l> <b> <r>" (or
  // "selection -"), "scroll <row>".
  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  // The rows in view, one a line: the row number, ":", the cells joined by " | ".
  std::string Dump() const;

  void Reset() override { log_.push_back("reset"); }
  void RowsChanged(int32_t first, int32_t last) override {
    log_.push_back("rows " + std::to_string(first) + " " + std::to_string(last));
  }
  void CurrentChanged(int32_t row, int32_t column) override {
    log_.push_back("current " + std::to_string(row) + " " + std::to_string(column));
  }
  void SelectionChanged(const GridRange& r) override;
  void ScrollTo(int32_t row) override { log_.push_back("scroll " + std::to_string(row)); }

 private:
  GridView& grid_;
  std::vector<std::string> log_;
};

}  // namespace platform
