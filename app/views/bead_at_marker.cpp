// A bead placed by hand at marker 1 of a board view: here, above the views' marker helpers.
#include "app/base/main_window_services.h"
#include "app/model/bead_edit.h"
#include "app/views/click_record.h"
#include "boardlib/layers/layer.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/list_view.h"

namespace qx {

// Each step that fails returns false before the design is touched further, so a missing marker,
// layer or trace adds no bead. The trace layer follows the side the view shows.
bool clsBeadEdit::PlaceBeadAtMark1(qsb::Quorvex& view, platform::ListView* lsvBeadCounts,
                                   platform::ListView* lsvBeads) {
  float x = 0, y = 0;
  qsb::qviSides markSide = qsb::qviSides::qvNone;
  if (!gfGetMarker1(view, "Place Bead At Mark1", x, y, markSide)) return false;
  const int32_t side = view.Side() == qsb::qviSides::qvTop ? 1 : 2;
  const auto layer = side == 1 ? TopTraceLayer : BottomTraceLayer;
  if (!layer) return false;
  float xOn = 0, yOn = 0, width = 0, xs = 0, ys = 0, xe = 0, ye = 0;
  int32_t netID = 0;
  // The bead goes to the point found on the trace, not to the marker itself; the rules and the add
  // both need the segment's width and ends from here.
  if (!layer->FindTraceIntersept(x, y, xOn, yOn, width, netID, &xs, &ys, &xe, &ye)) return false;
  const int32_t surface = static_cast<int32_t>(layer->Surface());
  if (!SetBeadRules(nullptr, xOn, yOn, surface, width, xs, ys, xe, ye, true)) return false;
  if (!AddBeadToTrace(*layer, xOn, yOn, width, netID, xs, ys, xe, ye, true, true)) return false;
  // The counts are brought up to date before the two lists, which are optional, show them.
  ResetNetPadsLoaded(side);
  UpdateBeadCounts();
  if (lsvBeadCounts) RefreshBeadCountsListView(*lsvBeadCounts);
  if (lsvBeads) RefreshInstalledBeadsListView(*lsvBeads);
  MainWindow().RedrawViewPorts();
  return true;
}

}  // namespace qx
