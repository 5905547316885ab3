#pragma once
// Process-wide values of the model root: the system reference, the coordinate reporting mode and
// the flags that the model and the drawing code share, reached through ModelRootState(). Changes
// reach the views through the signals of model_signals.h.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/enums/model.h"

namespace qsb {

class System;
class DrawingObject;

// A hole that GenCAM board data places: the pad stack's name, a point of the GenCAM point table
// and the rotation. Boards refer to entries by their 1-based position.
struct GCHoleEntry {
  std::string PadStack;
  int32_t Point = 0;
  float Rotation = 0.0f;
};

// The object drag under way: the size and centre of the object being dragged and the offsets of
// the drag. Set by the views' pointer gestures, read by the model objects that move.
struct DragState {
  float width = 0, height = 0, centreX = 0, centreY = 0;
  float offsetX = 0, offsetY = 0;
  bool inProgress = false;
  // Element and object drags of drawing objects: an element drag runs; the mouse has moved far
  // enough for its outline; an object drag runs; the view's own area drag runs; an outline is
  // on the screen (the next one first removes it).
  bool elementDrag = false;
  bool dragStarted = false;
  bool objectDrag = false;
  bool mouseModeDrag = false;
  bool outlineDrawn = false;
};

struct ModelState {
  // The System created last; the reference keeps it alive.
  std::shared_ptr<System> system;
  qviXYTransForm xyTransForm = qviXYTransForm::qvXYTFNone;
  // GenCAM mirror order shared by every product header: true applies a mirror after rotation.
  bool mirrorAfterRotation = false;
  // Raised while a GenCAM file is compiled into a product.
  bool compiling = false;
  // Counts the compiles begun, so that what a layer learnt during one compile is not used in the next.
  int32_t compileSerial = 0;
  // While set, the long drawing loops let pending window events run and can be cancelled. The view
  // clears it while it rescales; adding a board sets it.
  bool yieldWhileDrawing = false;
  // Set when a test-point set is read, added to or resolved after an import: the board draws its
  // test-point sets only while it is set.
  bool testPointsPresent = false;
  // Set when a test-point set is added to a board's or product's collection.
  bool testPointSetsPresent = false;
  // The views' fill style, reset after a product load.
  int32_t viewFillStyle = 0;
  // The drawing object whose elements a board view is dragging; while it is set, that object's
  // draw pass draws nothing. Cleared by its collection when it is removed, by the owners' readers
  // before they read a drawing objects element, and by the system after a load and when cleared.
  // A counted reference: the dragged object lives until the drag lets it go.
  std::shared_ptr<DrawingObject> currentDrawingObject;
  // The drag of that object, or of a board or product.
  DragState drag;
  // The holes placed by the boards of GenCAM data, shared by every board (from index 0 here,
  // numbered from 1 by the boards).
  std::vector<GCHoleEntry> holes;
};

// The model root's values of this process.
ModelState& ModelRootState();
// Puts them back to their start values (the library's reset calls it).
void gsResetModelRootState();

}  // namespace qsb
