#pragma once
// A status bar of keyed panels, or one simple text that covers them while a long operation
// shows its message.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct StatusPanel {
  std::string key{};  // unique in the bar, compared exactly
  std::string text{};
  int32_t width = 100;  // pixels; 0 stretches over the room left
  bool visible = true;
};

class StatusBarWindow {
 public:
  virtual ~StatusBarWindow() = default;
  virtual void StatusChanged() = 0;  // panels, texts or the simple text
};

class StatusBar {
 public:
  std::function<void(const std::string& key)> PanelClick;

  void SetWindow(StatusBarWindow* window) { window_ = window; }

  bool AddPanel(StatusPanel panel);  // false when the key is empty or taken
  const std::vector<StatusPanel>& Panels() const { return panels_; }
  const StatusPanel* Find(const std::string& key) const;
  bool SetText(const std::string& key, std::string text);
  bool SetVisible(const std::string& key, bool visible);
  // The panel's width in pixels; 0 lets it spring over the room the other panels leave.
  bool SetWidth(const std::string& key, int32_t width);

  // Shows one text over the panels until ShowPanels.
  void ShowSimple(std::string text);
  void ShowPanels();
  bool Simple() const { return simple_; }
  const std::string& SimpleText() const { return simpleText_; }

  void UserClick(const std::string& key);

 private:
  void Changed() {
    if (window_) window_->StatusChanged();
  }
  std::vector<StatusPanel> panels_;
  bool simple_ = false;
  std::string simpleText_{};
  StatusBarWindow* window_ = nullptr;
};

}  // namespace platform
