/*
 * Finds the board view whose markers a command should use, reads them and reports the ones not
 * set. A single marker is taken from a view that shows the current product, a pair from the active
 * view whatever product it shows. Both fall back on the main view where the window offers none.
 */
#include "app/base/product_markers.h"

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/model/product.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// The first board view that shows the current product, else the second when it is shown; any
// view without a current product; none when neither view shows it.
qsb::Quorvex* ProductMarkerView() {
  MainWindowServices& window = MainWindow();
  qsb::Quorvex* first = window.BoardView(1);
  if (!first) first = &MainView();
  auto product = CurrentSession().CurrentProduct();
  // Without a product, or without its list of views, nothing can rule the first view out.
  if (!product || !product->InView()) return first;
  if (product->InView()->Visible(first->Key())) return first;
  // The second view counts only while it is on screen, even if the product is marked visible in
  // it.
  qsb::Quorvex* second = window.SecondViewVisible() ? window.BoardView(2) : nullptr;
  return second && product->InView()->Visible(second->Key()) ? second : nullptr;
}

}  // namespace

bool gfGetProductMarker(int32_t marker, const std::string& title, float& x, float& y) {
  // Any number other than 2 reads marker 1, and the message below follows the same rule.
  const auto which = marker == 2 ? qsb::qviWhichMarker::qvMarker2 : qsb::qviWhichMarker::qvMarker1;
  qsb::Quorvex* view = ProductMarkerView();
  if (!view) return false;
  if (view->Marker(which, &x, &y)) return true;
  platform::MsgBox("Marker " + std::to_string(marker == 2 ? 2 : 1) + " not set!", platform::MsgBoxStyle::OK,
                   title);
  return false;
}

bool gfGetBothMarkers(const std::string& title, float& x1, float& y1, float& x2, float& y2) {
  qsb::Quorvex* view = MainWindow().ActiveBoardView();
  if (!view) view = &MainView();
  // Both markers are read before either is judged, because the message depends on the pair.
  const bool first = view->Marker(qsb::qviWhichMarker::qvMarker1, &x1, &y1);
  const bool second = view->Marker(qsb::qviWhichMarker::qvMarker2, &x2, &y2);
  if (first && second) return true;
  // A missing marker 1 gives "Markers not set!" even when marker 2 is set.
  platform::MsgBox(first ? "Marker 2 not set!" : "Markers not set!", platform::MsgBoxStyle::OK, title);
  return false;
}

}  // namespace qx
