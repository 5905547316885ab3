#include "app/panels/panel_hooks.h"
#include "app/panels/panel_state.h"
#include "app/base/program_state.h"

namespace qx {

void RedrawPanel();

void InstallPanel(PanelHooks& hooks) {
  hooks.refresh = [] { RedrawPanel(); };
  hooks.rowCount = [] { return 0; };
  hooks.closed = std::function<void()>{};
  Program().lastCount = 3;
  PanelSelection().row = 2;
  if (Program().shown && hooks.rowCount() == 0) hooks.refresh();
  if (PanelSelection().column > 0 && hooks.closed) hooks.closed();
}

PanelView::~PanelView() { clicked = nullptr; }

void CallClicked(PanelView& view) {
  if (view.clicked) view.clicked(1);
}

}  // namespace qx
