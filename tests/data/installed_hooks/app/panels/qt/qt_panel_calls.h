#pragma once
#include "app/panels/panel_hooks.h"

namespace qx {

// The window's calls: it lays the panel out, but never says that it is busy; its scroll is
// emptied, its width answers what the base answers.
class QtPanelCalls final : public PanelCalls {
 public:
  void Relayout() override;
  void Scroll(int) override {}
  bool Wide() const override { return true; }
};

}  // namespace qx
