// The panes that have a window of their own, one line per pane key. Panes not listed show the
// placeholder.
#include <utility>
#include <vector>

#include "app/base/project_trees.h"
#include "app/shell/main_tree_events.h"
#include "app/shell/qt/pane_widgets.h"
#include "app/tree/qt/project_tree_pane.h"
#include "app/views/qt/current_item_widget.h"

namespace qx {

PaneMaker FindPaneMaker(const std::string& key) {
  // {"pane key", [](const PaneSpec&) -> QWidget* { return new ThePaneWidget; }},
  static const std::vector<std::pair<std::string, PaneMaker>> kMakers = {
      // The explorer's own pane is the fixture tree's place, tvProject(0).
      {"picExplorer",
       [](const PaneSpec&) -> QWidget* {
         InitTreeViews();
         return new ProjectTreePane(*ProjectTree(trees::kFixture));
       }},
      // The current-item page, picProject(1).
      {"picCurrent", [](const PaneSpec&) -> QWidget* { return new CurrentItemWidget; }},
  };
  for (const auto& [paneKey, maker] : kMakers)
    if (paneKey == key) return maker;
  return nullptr;
}

}  // namespace qx
