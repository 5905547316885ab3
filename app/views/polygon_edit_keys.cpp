/*
 * Maps two Shift key presses to adding a line to the current polygon, and returns whether the key
 * was handled. The polygon is looked up afresh at each press.
 */
#include "app/views/polygon_edit_keys.h"

#include "app/base/main_window_services.h"
#include "app/fixture/cutout_drawing.h"
#include "app/fixture/polygon_edit.h"
#include "app/views/click_record.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/shapes/gcpolygon.h"

namespace qx {

namespace {

constexpr int32_t kPolygonKeyShift = 1, kPolygonKeyF8 = 119, kPolygonKeyF9 = 120;

}  // namespace

bool gfPolygonEditKey(int32_t keyCode, int32_t shift) {
  if (shift != kPolygonKeyShift) return false;
  if (keyCode == kPolygonKeyF8) {
    auto polygon = gfCurrentPolygon();
    if (!polygon) return false;
    gsAddLineToPolygon(polygon, 0, true);
    return true;
  }
  if (keyCode == kPolygonKeyF9) {
    float x = 0, y = 0;
    qsb::qviSides side = qsb::qviSides::qvNone;
    // The marker decides the result: once it is found the key counts as handled, even when there
    // is no current polygon to extend.
    if (!gfGetMarker(MainView(), 1, "Add Line To Mark 2", x, y, side)) return false;
    // A line to the marker, unless the last vertex already lies there.
    if (auto polygon = gfCurrentPolygon()) gsInsertPolygonVertex(polygon, 0, x, y);
    return true;
  }
  return false;
}

}  // namespace qx
