#pragma once
// Process-wide values of the board view controls: the pointer's rubber band, the zoom step, the
// loading flag and the view that reports the System's progress. The colour tables, pens and print
// flags the drawing code reads live in the rendering area (render_state.h, print_state.h); the
// object drag in the model's state; the pick radius in geometry/pick_radius.h.
#include <cstdint>
#include <memory>

namespace qsb {

class Quorvex;
class System;

// The pointer state shared by every view: the rubber band (shape 1 line, 2 rectangle, 3 circle,
// 5 drag box, 8 horizontal or vertical line), the press and release points and the shape armed
// for the next press. Whether a band start or end exists is a flag: (0, 0) is a model point.
struct MouseState {
  bool bandActive = false;
  int32_t bandShape = 2;
  bool hasBandStart = false, bandEndDrawn = false, bandShown = false;
  float bandStartX = 0, bandStartY = 0, bandEndX = 0, bandEndY = 0;
  float pressX = 0, pressY = 0, releaseX = 0, releaseY = 0;
  int32_t armedShape = 0;  // qviMouseDrawShapes
  float circleRadius = 0;  // the radius of the circle band as last drawn; 0 when none
  // The Shift state of the move the band follows: the Shift key alone holds a line horizontal or
  // vertical.
  int32_t trackShift = 0;
  // The cutout and the polygon drags have moved since the press: their release is no click.
  bool cutoutMoved = false, polygonMoved = false;
};

struct ViewState {
  MouseState mouse;
  float zoomStepFactor = 1.25f;  // one zoom step; persisted by each view as "ZoomScale"
  bool loading = false;          // a view's Load runs: the views ignore the mouse
  // The board view that reports the System's load, save and compile progress to its host: the
  // last one that asked for the System. Held weakly: a view that goes away reports nothing.
  std::weak_ptr<Quorvex> reportingView;
  // The System for which the viewer's read-out was last put to its defaults.
  std::weak_ptr<System> viewerSystem;
};

// The views' values of this process.
ViewState& ViewsState();
// Puts them back to their start values (the library's reset calls it).
void gsResetViewsState();
// Puts the viewer's display state to its start values: the mouse pop-up shows Part, Net, Type,
// Value, Device, Package, Pad and Drill, and not Probe, PadType or Access.
void gsResetViewerState();

}  // namespace qsb
