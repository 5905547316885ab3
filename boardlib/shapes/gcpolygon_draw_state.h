#pragma once
// The one mouse drag of a polygon or part outline in the whole process, shared with the view
// control: which object is armed, which vertex (0 the whole object), whether the pointer has left
// the dead zone, and the press and last points. Reached through
// PolyGonDrag().
#include <cstdint>

namespace qsb {

struct PolyGonDragState {
  // One pointer step before the drag has started: the first records the press point, a later
  // one starts the drag once the pointer is more than `deadZone` of the view's width or height
  // from it (startedNow, and the last point becomes the pointer). True when the step ends here,
  // false when the drag had started before this step.
  bool psDeadZoneStep(float X, float Y, float viewWidth, float viewHeight, float deadZone, bool& startedNow);
  // Forgets the vertex, the press point and the start; the armed object stays.
  void psClearSteps();
  // Arms a drag of `target` (vertex 0: the whole object), its steps cleared first.
  void psArm(const void* target, int32_t draggedVertex);
  // Ends the drag: nothing is armed.
  void psDisarm();

  const void* object = nullptr;  // the polygon or outline armed; none when no drag is armed
  bool active = false;           // a drag has been armed
  bool started = false;          // the pointer has left the dead zone around the press point
  int32_t vertex = 0;            // the vertex dragged; 0 drags the whole object
  // Whether a press point is recorded is a flag: (0, 0) is a model point like any other.
  bool pressed = false;
  float pressX = 0, pressY = 0;
  float lastX = 0, lastY = 0;
  // The polygon drawn last and the fore colour it was drawn in (its drag image takes that colour).
  const void* drawnObject = nullptr;
  int32_t drawColor = 0;
};

// The polygon drag of this process.
PolyGonDragState& PolyGonDrag();
// Puts them back to their start values (the library's reset calls it).
void gsResetPolyGonDrag();

}  // namespace qsb
