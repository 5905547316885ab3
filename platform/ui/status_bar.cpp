#include "platform/ui/status_bar.h"

namespace platform {

bool StatusBar::AddPanel(StatusPanel panel) {
  if (panel.key.empty() || Find(panel.key)) return false;
  panels_.push_back(std::move(panel));
  Changed();
  return true;
}

const StatusPanel* StatusBar::Find(const std::string& key) const {
  for (const StatusPanel& p : panels_)
    if (p.key == key) return &p;
  return nullptr;
}

bool StatusBar::SetText(const std::string& key, std::string text) {
  auto* panel = const_cast<StatusPanel*>(Find(key));
  if (!panel) return false;
  panel->text = std::move(text);
  Changed();
  return true;
}

bool StatusBar::SetVisible(const std::string& key, bool visible) {
  auto* panel = const_cast<StatusPanel*>(Find(key));
  if (!panel) return false;
  panel->visible = visible;
  Changed();
  return true;
}

bool StatusBar::SetWidth(const std::string& key, int32_t width) {
  auto* panel = const_cast<StatusPanel*>(Find(key));
  if (!panel || width < 0) return false;
  if (panel->width == width) return true;
  panel->width = width;
  Changed();
  return true;
}

void StatusBar::ShowSimple(std::string text) {
  simple_ = true;
  simpleText_ = std::move(text);
  Changed();
}

void StatusBar::ShowPanels() {
  simple_ = false;
  Changed();
}

void StatusBar::UserClick(const std::string& key) {
  const StatusPanel* panel = Find(key);
  if (!panel || simple_ || !panel->visible) return;
  if (PanelClick) PanelClick(key);
}

}  // namespace platform
