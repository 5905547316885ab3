#pragma once
// The main window's one progress display: a bar over the main view's status bar, which shows the
// running operation's message as one simple text meanwhile. Long operations show it, move it on
// as their items are done and hide it at the end; it offers no cancel itself.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/progress_bar.h"
#include "platform/ui/status_bar.h"

namespace qx {

class MainProgress {
 public:
  // Shows the bar at 0 of 100 with the message over the status bar, or (show False) hides the bar
  // and gives the status bar its panels back; the message is then ignored. Hiding a bar never
  // shown does the same.
  void ShowProgressBar(const std::string& message, bool show);
  // Moves the bar on by count unless that passes its maximum or goes below 0 (the value then
  // stays as it was).
  void IncrementProgress(int32_t count);

  platform::ProgressBar& Bar() { return bar_; }
  // The status bar the message covers: the main view frame's once the window has one
  // (SetStatusBar), else the progress display's own.
  platform::StatusBar& Status() { return *status_shown_; }
  // The progress display's own status bar, shown by the window until a view frame has one.
  platform::StatusBar& OwnStatus() { return status_; }
  // Null: the progress display's own again.
  void SetStatusBar(platform::StatusBar* status) { status_shown_ = status ? status : &status_; }

  // Moves the status bar to the frame's left edge, as wide as the frame, in front of the frame's
  // other controls, with the progress bar in front of it. Nothing headless.
  std::function<void()> WidenStatus;
  // Lets the moved status bar draw before the message shows; the window's pump runs paint
  // events only (no key or mouse input). Nothing headless.
  std::function<void()> PaintPump;
  // Lays the main view frame out again after the bar is hidden (the status bar's place).
  std::function<void()> Relayout;

 private:
  platform::ProgressBar bar_;
  platform::StatusBar status_;
  platform::StatusBar* status_shown_ = &status_;
};

}  // namespace qx
