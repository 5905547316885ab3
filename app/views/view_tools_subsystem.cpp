#include "app/views/view_tools_subsystem.h"

#include "app/testers/tester_selection.h"
#include "app/views/test_head_overlays.h"

namespace qx {

ViewToolsSubsystem::ViewToolsSubsystem() {
  TesterPlotDefaultsHook() = [] {
    gsLoadPlotColors();
    gsInitPlotDimensions();
  };
}

ViewToolsSubsystem::~ViewToolsSubsystem() { TesterPlotDefaultsHook() = nullptr; }

}  // namespace qx
