// The panes that have a window of their own, one line per pane key. Panes not listed show the
// placeholder.
#include <utility>
#include <vector>

#include "app/shell/qt/pane_widgets.h"

namespace qx {

PaneMaker FindPaneMaker(const std::string& key) {
  // {"pane key", [](const PaneSpec&) -> QWidget* { return new ThePaneWidget; }},
  static const std::vector<std::pair<std::string, PaneMaker>> kMakers = {};
  for (const auto& [paneKey, maker] : kMakers)
    if (paneKey == key) return maker;
  return nullptr;
}

}  // namespace qx
