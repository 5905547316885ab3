// A test's own setting of a hook does not install it in the program.
#include "app/panels/panel_hooks.h"

void ShowCountInTest(qx::PanelHooks& hooks) { hooks.showCount = [](int) {}; }
