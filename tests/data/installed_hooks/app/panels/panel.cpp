#include "app/panels/panel_hooks.h"
#include "app/base/program_state.h"

namespace qx {

void InstallPanel(PanelHooks& hooks) {
  hooks.refresh = [] {};
  Program().lastCount = 3;
  if (Program().shown) hooks.refresh();
}

}  // namespace qx
