#include "app/base/display_colors.h"

#include "app/base/main_window_services.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/views/quorvex.h"

namespace qx {

DisplayColorValues& DisplayColors() {
  static DisplayColorValues values;
  return values;
}

void ResetDisplayColorValues() { DisplayColors() = DisplayColorValues{}; }

void gsApplyGridColorToViews() {
  for (int index : {1, 2})
    if (qsb::Quorvex* view = MainWindow().BoardView(index))
      if (const auto& grid = view->Grid()) grid->SetColor(DisplayColors().glGridColor);
}

}  // namespace qx
