#pragma once
// The package viewer: one package of a product's library (pads, body outline, drill holes and pin
// names), centred and fitted in a zoomable, scrollable picture, with a grid, two markers and a
// datum marker, two pointer arrows and a status bar. The host hands it the package, may start the
// drag of one body-outline vertex, and decides from the events what a click means. The picture,
// scroll bars and labels are state; a host draws them and feeds the control its window events.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "boardlib/enums/sides_units.h"
#include "boardlib/geometry/view_enums.h"
#include "boardlib/rendering/arrow_marks.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/ui/control_label.h"
#include "platform/ui/scroll_bar.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

class GCPackage;
class GridView;

struct PackageViewerEvents {
  std::function<void(qviUnits)> ChangedDisplayUnits;
  std::function<void(int32_t&, int32_t&, float, float)> MouseDown;
  std::function<void(int32_t&, int32_t&, float, float)> MouseUp;
  std::function<void(int32_t&, int32_t&, qviSnapTo, float, float)> MouseDownSnap;
  std::function<void(int32_t&, int32_t&, qviSnapTo, float, float)> MouseUpSnap;
  std::function<void(int32_t)> StartVertexDrag;
  std::function<void(int32_t&, int32_t&)> KeyDown;
};

class PackageViewer {
 public:
  static constexpr float kDesignWidth = 4704, kDesignHeight = 3672;

  // Headless, the picture records its drawing and resizes itself.
  explicit PackageViewer(std::shared_ptr<platform::DrawingSurface> picture = nullptr);
  ~PackageViewer();
  PackageViewerEvents& Events() { return events_; }

  // ---- Hosting ----
  void Resize(float width, float height);
  void SetPictureResizer(std::function<void(float, float)> resize) { resizePicture_ = std::move(resize); }
  platform::DrawingSurface& Picture() { return *picture_; }
  float PictureLeft() const { return pictureLeft_; }
  float PictureTop() const { return pictureTop_; }
  float PictureWidth() const { return pictureWidth_; }
  float PictureHeight() const { return pictureHeight_; }
  platform::ScrollBar HScroll1, VScroll1;
  platform::ControlLabel lblMark, lblXY, lblUnits;

  // ---- Members ----
  bool Arrow(int32_t Index) const;
  void SetArrow(int32_t Index, bool Show, float X = 0, float Y = 0, int32_t Color = 0,
                qviArrowDirection FromDirection = qviArrowDirection::qvFromRight,
                qviArrowType ArrowType = static_cast<qviArrowType>(0), int32_t ArrowWidth = 0);
  const ArrowEntry& ArrowSettings(int32_t Index) const { return arrows_[Index == 2 ? 1 : 0]; }
  bool StatusBarVisible() const { return statusBarVisible_; }
  void SetStatusBarVisible(bool v);
  bool ScrollBarsVisible() const { return scrollBarsVisible_; }
  void SetScrollBarsVisible(bool v);
  qviUnits Units() const { return units_; }
  void SetUnits(qviUnits v);
  void Redraw();
  const std::shared_ptr<GCPackage>& Package() const { return package_; }
  void SetPackage(std::shared_ptr<GCPackage> package);
  qsb::GridView& Grid();
  float ViewPortZoom() const { return zoom_; }
  void SetViewPortZoom(float value);
  bool DrawSelectedOutline() const { return drawSelectedOutline_; }
  void SetDrawSelectedOutline(bool v) { drawSelectedOutline_ = v; }
  qviMousePointers MousePointer() const { return static_cast<qviMousePointers>(pointer_); }
  void SetMousePointer(qviMousePointers v);
  bool DragVertex(int32_t Vertex) const;
  // Starting a drag on a package without a body outline raises invalid-object.
  void SetDragVertex(int32_t Vertex, bool value);
  bool Marker(int32_t WhichMarker, float* X = nullptr, float* Y = nullptr) const;
  void SetMarker(int32_t WhichMarker, float X, float Y, bool value);
  int32_t MouseClickSnap() const { return clickSnap_; }
  void SetMouseClickSnap(int32_t v) { clickSnap_ = v; }
  void SendKey(int32_t KeyCode, int32_t Shift);

  // ---- State the host and tests read ----
  float BaseScaleWidth() const { return baseWidth_; }
  float CenterX() const { return centreX_; }
  float CenterY() const { return centreY_; }
  bool DrawingView() const { return drawing_; }
  int16_t DrawRequest() const { return drawRequest_; }
  int32_t MouseMode() const { return mouseMode_; }
  bool ScrollGateOpen() const { return gateOpen_; }

  // ---- Window events (X, Y in the picture's model units) ----
  void PictureMouseDown(int32_t Button, int32_t Shift, float X, float Y);
  void PictureMouseMove(int32_t Button, int32_t Shift, float X, float Y);
  void PictureMouseUp(int32_t Button, int32_t Shift, float X, float Y);
  void PictureKeyDown(int32_t KeyCode, int32_t Shift);
  void PicturePaint();
  void UnitsDblClick();

 private:
  // Geometry.
  void PictureSize(double& width, double& height) const;
  void psFitPackage();
  void psResetView();
  void psSetViewScale();
  void psTrackGrid();
  void psCalcScrollExtents();
  void psSetHScrollRange();
  void psSetVScrollRange();
  void psResetScrollBars();
  void psSetScrollSteps();
  void psApplyHScroll();
  void psApplyVScroll();
  void HScrollChange();
  void VScrollChange();
  void HScrollScroll();
  void VScrollScroll();
  void ScrollTo(bool horizontal);
  void ApplyScroll(bool horizontal);
  void ScrollChanged(bool horizontal);
  void psViewKey(int32_t KeyCode);
  void psPanKey(int32_t KeyCode);
  void psLayoutControls();
  void psLayoutStatusBar();
  // Drawing.
  void psDrawView();
  void DrawMarkerImage(int32_t which);
  void psSetMarker(int32_t which, float X, float Y);
  void UpdatePointerReadout(float X, float Y);
  // Pointer.
  void psFindSnap(float X, float Y, float& snappedX, float& snappedY, qviSnapTo& snapTo);
  void DragStep(float X, float Y);

  PackageViewerEvents events_;
  std::shared_ptr<platform::DrawingSurface> picture_;
  std::function<void(float, float)> resizePicture_;
  float controlWidth_ = kDesignWidth, controlHeight_ = kDesignHeight;
  float pictureLeft_ = 10, pictureTop_ = 10, pictureWidth_ = 0, pictureHeight_ = 0;

  std::shared_ptr<GCPackage> package_;
  std::unique_ptr<qsb::GridView> grid_;
  qviUnits units_ = qviUnits::qvInches;
  float zoom_ = 0;
  float baseWidth_ = 0;
  float centreX_ = 0, centreY_ = 0;
  float viewMinX_ = 0, viewMinY_ = 0, viewMaxX_ = 0, viewMaxY_ = 0;
  float scrollMinX_ = 0, scrollMaxX_ = 0, scrollMinY_ = 0, scrollMaxY_ = 0;
  float scrollStepX_ = 0, scrollStepY_ = 0;
  double lastScaleWidth_ = 0, lastScaleHeight_ = 0;
  bool statusBarVisible_ = false;
  bool scrollBarsVisible_ = true;
  bool drawSelectedOutline_ = false;
  int32_t clickSnap_ = 0;
  int32_t pointer_ = 0;
  ViewMarkers markers_;
  std::array<ArrowEntry, 2> arrows_{};
  int32_t mouseMode_ = 0;
  float pressX_ = 0, pressY_ = 0;
  bool vertexDragMoved_ = false;
  bool drawing_ = false;
  int16_t drawRequest_ = 0;
  bool layingOut_ = false;
  bool gateOpen_ = false;
};

}  // namespace qsb
