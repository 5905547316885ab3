#pragma once
// Process-wide values of the board view controls: the highlight colour table, the printer
// palette and the viewer's display state. One instance lives in qsb::LibraryState
// (State().views).
#include <cstdint>
#include <string>
#include <vector>

namespace qsb {

// One entry of the highlight colour table (indexed by qviHighlightTypes, 0 .. 30). Colours are
// 24-bit values, red in the lowest byte.
struct HighlightColor {
  std::string Name;
  int32_t Screen = 0;
  int32_t Printer = 0;
  int32_t GreyScale = 0;
};

// Which fields the views' mouse pop-up shows.
struct MousePopUpFields {
  bool Part = false, Net = false, Type = false, Value = false, Device = false, Package = false, Pad = false,
       Drill = false, Probe = false, PadType = false, Access = false;
};

// The drag state of the views: the size and centre of the object being dragged and the offsets
// of the drag.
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
  float searchRadius = 0.02f;
};

// The viewer's display state shared by every view.
struct ViewerState {
  MousePopUpFields popUpFields;
};

struct ViewState {
  // Empty until gsInitDefaultColors runs (the System's creation runs it).
  std::vector<HighlightColor> highlightColors;
  // qviPrinterPalette: 0 grey scale, 1 black and white, 2 colour.
  int32_t printerPalette = 0;
  ViewerState viewer;
  DragState drag;
  MouseState mouse;
  // The next repaint is a full pass.
  bool fullRedraw = false;
  // Drawing objects changed (an element added, copied or selected): the views repaint them.
  bool drawingObjectsChanged = false;
  // The drag under way in a board view: 0 none, 1 zoom rectangle, 2 pan, 3 scroll at the edge,
  // 4 linked-view rectangle, 5 drag of the linked view.
  int32_t dragMode = 0;
  // A board's hit test found a drill point under the pointer.
  bool drillFound = false;

  // Board view controls, shared by every view of the process.
  float zoomStepFactor = 1.25f;      // one zoom step; persisted by each view as "ZoomScale"
  bool loading = false;              // a view's Load runs: the views ignore the mouse
  int32_t pen = 0;                   // qviPen
  int32_t hiddenPartsView = 0;       // qviHiddenPartsView
  bool autoSuppressProbeText = false;  // true once a view has initialised
  bool suppressProbeText = false;
  bool highlightSetsChanged = false;   // a board's highlighted nets changed: the layer marks follow
  bool drawingsChanged = false;        // a drawing's visibility changed: the drawing buttons follow
  bool layerPanelRefresh = false;      // the model asks the views to refill their layer panels
  bool pageMode = false;               // drawing for the printer page
  bool preview = false;                // the page is shown on screen
};

// Puts the viewer's display state to its start values: the mouse pop-up shows Part, Net, Type,
// Value, Device, Package, Pad and Drill, and not Probe, PadType or Access.
void gsResetViewerState();

}  // namespace qsb
