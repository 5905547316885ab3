#pragma once
// The one mouse drag of a polygon or part outline in the whole process, shared with the view
// control: which object is armed, which vertex (0 the whole object) and whether the pointer has
// left the dead zone. Reached through PolyGonDrag().
#include <cstdint>
#include <memory>

#include "boardlib/shapes/drag_points.h"

namespace qsb {

class GCPolyGon;

struct PolyGonDragState {
  // One pointer step before the drag has started: the first records the press point in
  // `points`, a later one starts the drag once the pointer is more than `deadZone` of the view's
  // width or height from it (startedNow, and the last point becomes the pointer). True when the
  // step ends here, false when the drag had started before this step.
  bool psDeadZoneStep(ShapeDragPoints& points, float X, float Y, float viewWidth, float viewHeight,
                      float deadZone, bool& startedNow);
  // Forgets the vertex, the start and the outlines' press point; the armed object stays.
  void psClearSteps();
  // Arms a drag of `target` (vertex 0: the whole object), its steps cleared first.
  void psArm(const void* target, int32_t draggedVertex);
  // Ends the drag: nothing is armed.
  void psDisarm();

  const void* object = nullptr;  // the polygon or outline armed; none when no drag is armed
  // The polygon armed, for those who keep it (the plate's Undo); empty for an outline or a
  // polygon held by no shared owner.
  std::weak_ptr<GCPolyGon> polyGon;
  bool active = false;   // a drag has been armed
  bool started = false;  // the pointer has left the dead zone around the press point
  int32_t vertex = 0;    // the vertex dragged; 0 drags the whole object
  // The press and last points of a part outline's drag (a polygon keeps its own).
  ShapeDragPoints outlinePoints;
};

// The polygon drag of this process.
PolyGonDragState& PolyGonDrag();
// Puts them back to their start values (the library's reset calls it).
void gsResetPolyGonDrag();

}  // namespace qsb
