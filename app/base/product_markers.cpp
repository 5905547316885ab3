#include "app/base/product_markers.h"

#include "app/base/main_window_services.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/ui/messages.h"

namespace qx {

bool gfGetProductMarker(int32_t marker, const std::string& title, float& x, float& y) {
  const auto which = marker == 2 ? qsb::qviWhichMarker::qvMarker2 : qsb::qviWhichMarker::qvMarker1;
  if (MainView().Marker(which, &x, &y)) return true;
  platform::MsgBox("Marker " + std::to_string(marker == 2 ? 2 : 1) + " not set!", platform::MsgBoxStyle::OK,
                   title);
  return false;
}

bool gfGetBothMarkers(const std::string& title, float& x1, float& y1, float& x2, float& y2) {
  const bool first = MainView().Marker(qsb::qviWhichMarker::qvMarker1, &x1, &y1);
  const bool second = MainView().Marker(qsb::qviWhichMarker::qvMarker2, &x2, &y2);
  if (first && second) return true;
  platform::MsgBox(first ? "Marker 2 not set!" : "Markers not set!", platform::MsgBoxStyle::OK, title);
  return false;
}

}  // namespace qx
