#pragma once
// The widgets of the subsystems' panes. A subsystem with a window of its own registers a maker
// for its pane key (in the pane list, app/shell/qt/pane_list.cpp); a pane without one shows a
// placeholder that says it is not available and takes no input.
#include <functional>

#include "app/base/subsystem.h"

class QWidget;

namespace qx {

using PaneMaker = std::function<QWidget*(const PaneSpec&)>;

// The maker of a pane key; null when the pane shows the placeholder.
PaneMaker FindPaneMaker(const std::string& key);
// The widget of a pane, with the pane's key as its object name.
QWidget* MakePaneWidget(const PaneSpec& pane);
// The placeholder of a pane whose window is not built yet.
QWidget* PlaceholderPane(const PaneSpec& pane);

inline constexpr char kPlaceholderText[] = "Not available in this version";

}  // namespace qx
