#pragma once
#include "app/panels/panel_hooks.h"

namespace qx {

// The window's calls: it lays the panel out, but never says that it is busy.
class QtPanelCalls final : public PanelCalls {
 public:
  void Relayout() override;
};

}  // namespace qx
