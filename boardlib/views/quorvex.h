#pragma once
// The board view control: shows the process-wide board model on its picture (picMain) with a
// layer column, two scroll bars and a status bar beside it. It keeps its own presentation
// (side, scale, zoom, flips, layer panel, history) and raises its events to the host. The
// constituent controls are state (platform/ui); a host (the Qt widget) draws them and feeds the
// control its window events.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "boardlib/enums/files.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/geometry/view_enums.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/views/model_links.h"
#include "boardlib/views/quorvex_arrows.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/ui/control_label.h"
#include "platform/ui/font.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/timer.h"

namespace platform {
class DrawingSurface;
class PropertyStore;
}  // namespace platform

namespace qsb {

class CircuitBoard;
class Cutout;
class Drawing;
class DrawingObject;
class FileOptions;
class GCClosedShape;
class Fixture;
class GridView;
class Net;
class TextObject;
class Layer;
class Layers;
class Part;
class Product;
class System;

// Events of the control. A slot nobody set costs nothing.
class GCPolyGon;

// What a drag that has left its start threshold moves: the held polygon, else the held cutout,
// else the drawing object whose elements are dragged. Exactly one is set.
struct DragObject {
  GCPolyGon* polyGon = nullptr;
  Cutout* cutout = nullptr;
  DrawingObject* drawingObject = nullptr;
};

struct QuorvexEvents {
  using ScaleEvent = std::function<void(float, float, float, float, qviSides)>;
  ScaleEvent ScalingView;
  ScaleEvent ScaledView;
  ScaleEvent Paint;
  std::function<void()> PaintDone;
  std::function<void(qviBottomViewFlip)> BottomViewFlipped;
  std::function<void(qviSides, qviViewFlip)> ViewFlipped;
  std::function<void(float)> LoadProgress;
  std::function<void(float)> CompileProgress;
  std::function<void(float)> SaveProgress;
  std::function<void(int32_t, Layer*)> MouseUpOnLayerSelect;
  std::function<void(int32_t, Layer*)> MouseDownOnLayerType;
  // The drawings view: a button released, with the drawing it showed (none but for the left
  // button on a drawing's button).
  std::function<void(int32_t, Drawing*)> MouseUpOnDrawingSelect;
  // Pointer and keys.
  std::function<void(float, float)> MouseDownLoc;
  std::function<void(int32_t, int32_t, float, float, qviSnapTo)> MouseDown;
  std::function<void()> MouseStartPan;
  std::function<void()> MouseUpOnPanOrZoom;
  std::function<void(int32_t, int32_t, float, float, qviSnapTo)> MouseUp;
  std::function<void(float, float)> MouseUpLoc;
  std::function<void(int32_t, int32_t, float, float, qviSnapTo)> ClickedOnDone;
  std::function<void(int32_t, int32_t)> KeyDown;
  std::function<void(qviSides)> ClickedOnSideIndicator;
  std::function<void(float, float, qviSides)> DragLinkedView;
  std::function<void(const DragObject&)> ObjectStartDrag;
  // Markers and readouts.
  std::function<void(qviWhichMarker, float, float, qviSides)> MarkerSet;
  std::function<void(qviUnits)> ChangedDisplayUnits;
  std::function<void(qviOffset)> ChangedDisplayOffset;
  std::function<void(int32_t)> ClickedOnMarkerPanel;
  // Click search, double click and linked views.
  std::function<void(Product*)> ClickedOnProduct;
  std::function<void(CircuitBoard*)> ClickedOnCircuitBoard;
  std::function<void(Part*)> ClickedOnPart;
  std::function<void(Net*)> ClickedOnNet;
  std::function<void(int32_t)> ClickedOnPin;
  std::function<void(Fixture*)> ClickedOnFixture;
  std::function<void(int32_t)> ClickedOnTestPoint;
  std::function<void(TextObject*, int32_t)> ClickedOnDrawingText;
  std::function<void(TextObject*, int32_t)> ClickedOnCircuitBoardText;
  std::function<void(Part*)> DblClickedOnPart;
  ScaleEvent ScaledLinkedView;
};

// What FitObjectInView fits (a layer is refused).
using ViewObject = std::variant<std::monostate, System*, Product*, CircuitBoard*, Part*, Layer*, DrawingObject*,
                                Drawing*, Cutout*>;
// What DrawObject draws (any other object draws nothing).
using DrawnObject = std::variant<std::monostate, GCClosedShape*, Cutout*>;

// A control must be held by a std::shared_ptr to become the System's reporting view.
class Quorvex : public std::enable_shared_from_this<Quorvex>, public PrintableView {
 public:
  static constexpr int32_t kLayerButtons = 61;

  // Makes the control (its creation steps run in Initialize, which needs the shared owner).
  static std::shared_ptr<Quorvex> Create(std::shared_ptr<platform::DrawingSurface> picture = nullptr);
  ~Quorvex();
  Quorvex(const Quorvex&) = delete;
  Quorvex& operator=(const Quorvex&) = delete;

  QuorvexEvents& Events() { return events_; }

  // ---- Hosting ----
  // A new instance: the defaults of a control the host has no stored properties for.
  void InitNewInstance();
  // A stored instance: reads the persisted properties (missing or unreadable values take their
  // defaults), then refills the layer panel and lays the control out.
  void ReadProperties(const platform::PropertyStore& store);
  void WriteProperties(platform::PropertyStore& store) const;
  // The store the control tells about changed properties (none: nobody is told).
  void SetPropertyStore(platform::PropertyStore* store) { store_ = store; }
  // The control's inner size in twips changed.
  void Resize(float width, float height);
  float ControlWidth() const { return controlWidth_; }
  float ControlHeight() const { return controlHeight_; }
  // The platform asks for the picture to be redrawn (window exposed).
  void PictureExposed();
  platform::DrawingSurface& Picture() { return *picture_; }
  // How the host resizes the picture to a size in twips (the headless picture resizes itself).
  void SetPictureResizer(std::function<void(float, float)> resize) { resizePicture_ = std::move(resize); }
  // How the host gives the control the keyboard focus (headless: nothing happens).
  void SetFocusTaker(std::function<void()> take) { takeFocus_ = std::move(take); }
  void TakeFocus() {
    if (takeFocus_) takeFocus_();
  }
  // The control's own surface (the side indicator is drawn there, in twips). The control makes a
  // headless one of its size until the host gives its own.
  void SetControlSurface(std::shared_ptr<platform::DrawingSurface> surface) {
    controlSurface_ = std::move(surface);
    resizeControlSurface_ = nullptr;
  }
  platform::DrawingSurface* ControlSurface() const { return controlSurface_.get(); }
  // Where the picture stands: in the view rectangle, or where a print preview put the page.
  float PictureLeft() const { return previewPlaced_ ? previewLeft_ : viewLeft_; }
  float PictureTop() const { return previewPlaced_ ? previewTop_ : viewTop_; }

  // ---- Frame and properties ----
  qsb::System& System();
  qsb::FileOptions& FileOptions();
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool AutoRedraw() const { return autoRedraw_; }
  void SetAutoRedraw(bool v) { autoRedraw_ = v; }
  const std::string& Key() const { return key_; }
  void SetKey(std::string v) { key_ = std::move(v); }
  std::string Version() const;
  void InitializeProjectVariables();
  bool SubInvalidXMLChars() const;
  void SetSubInvalidXMLChars(bool v);
  bool CompilerSetPadAccess(qviCompilerPadAccessDefaults padType) const;
  void SetCompilerSetPadAccess(qviCompilerPadAccessDefaults padType, bool value);
  int32_t HighlightColors(qviHighlightTypes type, qviSetColor setColor) const;
  void SetHighlightColors(qviHighlightTypes type, qviSetColor setColor, int32_t color);
  int32_t MousePopUpTimer() const { return popUpInterval_; }
  void SetMousePopUpTimer(int32_t interval) {
    psSetPopUpTimer(interval);
    Notify("PopUpTimer");
  }
  bool MousePopUpShow() const { return popUpShow_; }
  void SetMousePopUpShow(bool v) {
    popUpShow_ = v;
    Notify("ShowPopUp");
  }
  bool KeyBoardEnabled() const { return keyboardEnabled_; }
  void SetKeyBoardEnabled(bool v) {
    keyboardEnabled_ = v;
    Notify("KeyBoardEnabled");
  }
  qviUnits Units() const { return units_; }
  void SetUnits(qviUnits v);
  const std::string& FontName() const;
  void SetFontName(const std::string& name);
  // The font of picMain; a font the surface refuses leaves it unchanged.
  platform::FontSpec Font() const;
  void SetFont(const platform::FontSpec& font);

  // ---- Painting and display options ----
  qviBackColor BackColor() const { return backColor_; }
  void SetBackColor(qviBackColor v);
  qviQuorvexViewMode View() const { return view_; }
  void SetView(qviQuorvexViewMode v);
  qviPartHighlight PartHighlight() const { return partHighlight_; }
  void SetPartHighlight(qviPartHighlight v);
  qviSideIndicator SideIndicator() const { return sideIndicator_; }
  void SetSideIndicator(qviSideIndicator v);
  bool CenterMark() const { return centerMark_; }
  void SetCenterMark(bool v) { centerMark_ = v; }
  qviZeroMarkType ZeroMark() const { return zeroMark_; }
  void SetZeroMark(qviZeroMarkType v) { zeroMark_ = v; }
  int32_t OutlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(int32_t v);
  int32_t OutlineColor() const { return outlineColor_; }
  void SetOutlineColor(int32_t v);
  bool GridDraw() const { return gridDraw_; }
  void SetGridDraw(bool v);
  int32_t GridMarksPerUnit() const { return gridMarksPerUnit_; }
  void SetGridMarksPerUnit(int32_t v);
  int32_t FillStyle() const;
  void SetFillStyle(int32_t v);
  qviPen Pen() const;
  void SetPen(qviPen v);
  bool DisplayOptions(qviDisplayOptions option) const;
  void SetDisplayOptions(qviDisplayOptions option, bool value);
  qviHiddenPartsView HiddenPartsView() const;
  void SetHiddenPartsView(qviHiddenPartsView v);
  bool HideView() const { return hideView_; }
  void SetHideView(bool v);
  void Redraw();
  void ClearHighlights();
  // Puts the picture on the clipboard as a bitmap (a raster picture only).
  void Copy();

  // ---- Geometry ----
  qviSides Side() const { return side_; }
  void SetSide(qviSides value, float XCenter = 0, float YCenter = 0);
  float ViewPortZoom() const { return zoom_; }
  void SetViewPortZoom(float value);
  float ZoomScale() const;
  void SetZoomScale(float value);
  qviBottomViewFlip BottomViewFlip() const { return bottomFlip_; }
  void SetBottomViewFlip(qviBottomViewFlip value);
  qviViewFlip ViewFlip(qviSides side) const;
  void SetViewFlip(qviSides side, qviViewFlip value);
  // Fits the object's extents into the view; an object of another kind raises error 1002.
  void FitObjectInView(const ViewObject& object, float PercentOfView, qviSides side = qviSides::qvNone);
  void ScaleView(float Left, float Top, float Width, float Height, qviSides side);
  float ViewScaleWidth() const;
  float ViewScaleHeight() const;
  float ViewScaleTop() const;
  float ViewScaleLeft() const;
  float BaseWidth() const { return baseWidth_; }
  float CenterX() const { return centreX_; }
  float CenterY() const { return centreY_; }
  // The world rectangle of the scroll bars and its steps.
  float WorldX0() const { return worldX0_; }
  float WorldX1() const { return worldX1_; }
  float WorldY0() const { return worldY0_; }
  float WorldY1() const { return worldY1_; }
  float ScrollStepX() const { return stepX_; }
  float ScrollStepY() const { return stepY_; }

  // ---- Layout and layer panel ----
  bool StatusBarVisible() const { return statusBarVisible_; }
  void SetStatusBarVisible(bool v);
  bool ScrollBarsVisible() const { return scrollBarsVisible_; }
  void SetScrollBarsVisible(bool v);
  bool LayerSelectVisible() const { return layerSelectVisible_; }
  void SetLayerSelectVisible(bool v);
  qviLayerSelectView LayerSelectView() const { return layerSelectView_; }
  void SetLayerSelectView(qviLayerSelectView v);
  qviLayerSelectAlignment LayerSelectAlignment() const { return layerSelectAlignment_; }
  void SetLayerSelectAlignment(qviLayerSelectAlignment v);
  float LayerButtonWidth() const { return layerButtonWidth_; }
  void SetLayerButtonWidth(float v);
  std::shared_ptr<CircuitBoard> CurrentCircuitBoard();
  void SetCurrentCircuitBoard(std::shared_ptr<CircuitBoard> board);

  platform::ControlLabel lblLayers[kLayerButtons];
  platform::ControlLabel lblLDesc[kLayerButtons];
  platform::ControlLabel cmdLayerSelectView, cmdResetLayers;
  platform::ControlLabel lblXY, lblUnits, lblOffset, lblMark, lblObject, lblPrintPreview;
  platform::ScrollBar HScroll1, VScroll1;
  platform::Timer tmrPaint{100}, tmrResize{200}, tmrPart{800}, tmrToolTip{4000};
  platform::Timer tmrPad[2]{platform::Timer{750}, platform::Timer{750}};

  // Clicks on the layer column (button 1 left, 2 right).
  void LayerButtonMouseUp(int32_t index, int32_t button);
  void LayerTypeMouseDown(int32_t index, int32_t button);
  void LayerSelectViewMouseUp();
  void ResetLayersClick();

  // ---- Navigation ----
  void ViewPortTab(qviDirection direction);
  // Keys 33 to 40 (PageUp, PageDown, End, Home, arrows) with Shift at most 2.
  void SendKey(int32_t KeyCode, int32_t Shift);
  struct HistoryEntry {
    float X = 0, Y = 0;
    qviSides Side = qviSides::qvNone;
    float Zoom = 0;
  };
  const std::array<HistoryEntry, 11>& History() const { return history_; }
  int32_t HistoryCount() const { return historyCount_; }
  int32_t HistoryIndex() const { return historyIndex_; }

  // ---- Pointer and keys (X, Y of the picture in model inches; of the control in twips) ----
  void PictureMouseDown(int32_t Button, int32_t Shift, float X, float Y);
  void PictureMouseMove(int32_t Button, int32_t Shift, float X, float Y);
  void PictureMouseUp(int32_t Button, int32_t Shift, float X, float Y);
  void ControlMouseDown(int32_t Button, int32_t Shift, float X, float Y);
  // The control sees keys before its constituent controls; a handled key becomes 0.
  void ControlKeyDown(int32_t& KeyCode, int32_t Shift);
  bool MouseClickAutoSearch() const { return clickAutoSearch_; }
  void SetMouseClickAutoSearch(bool v) { clickAutoSearch_ = v; }
  int32_t MouseClickSnap() const { return clickSnap_; }
  void SetMouseClickSnap(int32_t v);
  void SetMouseDraw(float StartX, float StartY, qviMouseDrawShapes shape);
  // The pointer the picture shows: the user pointer, or the gesture's own during a pan or zoom band.
  qviMousePointers MousePointer() const { return shownPointer_; }
  void SetMousePointer(qviMousePointers v);
  float MouseSearchRadius() const;
  void SetMouseSearchRadius(float v);
  // The drag under way: 0 none, 1 zoom rectangle, 2 pan, 3 edge scroll, 4 linked-view
  // rectangle, 5 drag of the linked view.
  int32_t MouseMode() const;

  // ---- Loading ----
  void Load(const std::string& FilePath, qviFileFormat FileFormat);
  // The errors the last GenCAD import logged in its reader's log (0 for other loads).
  int32_t LastImportErrorCount() const { return lastImportErrors_; }
  // The library's about box, shown modally.
  void ShowAboutBox();

  // ---- Following the model ----
  // Connects the view to the System's announcements (asking for System() does it, and so does a
  // paint); a view follows one System at a time.
  void psFollowModel(qsb::System& system);
  // Disconnects the view: it hears nothing of the model until it follows it again.
  void psStopFollowingModel() { model_.Stop(); }
  // The model changed in a way the picture shows since the last paint.
  bool pfModelChanged() const { return model_.Stale(); }
  // The layer marks wait for a highlight change to be marked to its end.
  bool pfHighlightMarksPending() const { return highlightMarksPending_; }

  // ---- Progress of the System, raised by the reporting view ----
  // Raises LoadProgress. At exactly 100 the layer panel is refilled, the file status is settled
  // by the load error list (unless a cancel is requested) and 100 is raised only once until a
  // value below 50 arrives.
  void fsRaiseLoadProgress(float PercentDone);
  void fsRaiseCompileProgress(float PercentDone);
  void fsRaiseSaveProgress(float PercentDone);

  // ---- Paint protocol (also for hosts and tests) ----
  bool Painting() const { return painting_; }
  int16_t RestartFlag() const { return restart_; }
  // Asks for a repaint as a window or timer would: a running paint starts over.
  void RequestPaint();

  // ---- Markers and readouts, pop-up text, arrows and draw objects ----
  // Marker get: the Set flag of marker 1 to 3 (False otherwise); X, Y and Side receive the
  // stored place, also of a clear marker.
  bool Marker(qviWhichMarker WhichMarker, float* X = nullptr, float* Y = nullptr,
              qviSides* Side = nullptr) const;
  // Marker let: True places (a Side of qvNone becomes qvBoth, also in the caller's variable),
  // False removes. Marker 2 is placed only while Marker 1 is set and more than 0.001 away.
  void SetMarker(qviWhichMarker WhichMarker, float X, float Y, qviSides& Side, bool value);
  qviMarkerStyle MarkerStyle(qviWhichMarker WhichMarker, float* CircleDiam = nullptr) const;
  void SetMarkerStyle(qviWhichMarker WhichMarker, float CircleDiam, qviMarkerStyle value);
  qviOffset XYOffset() const { return markers_.offset; }
  void SetXYOffset(qviOffset value);
  // The status labels' events: lblMark MouseUp, lblOffset and lblUnits double clicks.
  void MarkLabelMouseUp(int32_t Button);
  void OffsetLabelDblClick();
  void UnitsLabelDblClick();
  const ViewMarkers& Markers() const { return markers_; }
  // The pop-up's field list (process-wide selection; the text is kept per view).
  std::string MousePopUpFields();
  void SetMousePopUpFields(const std::string& text);
  std::string MarkerPopUpText(qviWhichMarker WhichMarker) const;
  void SetMarkerPopUpText(qviWhichMarker WhichMarker, const std::string& text);
  // The tool tip of picMain(1): the pop-up text shown now, empty when none.
  const std::string& PictureToolTipText() const { return pictureToolTip_; }
  // Arrows 1 and 2: get gives the Show flag (False for another index).
  bool Arrow(int32_t Index) const;
  void SetArrow(int32_t Index, const ArrowArguments& args, bool Show);
  qviArrowBoxShape ArrowBox(int32_t Index) const;
  void SetArrowBox(int32_t Index, const ArrowBoxArguments& args, qviArrowBoxShape shape);
  // The arrow point's X (qvXAxis) or Y (qvYAxis); 0 otherwise.
  float ArrowLoc(int32_t Index, qviAxes Axis) const;
  const ViewArrows& Arrows() const { return arrows_; }
  // Draws a closed shape (at X, Y) or a cutout over the board; the next repaint removes it.
  void DrawObject(const DrawnObject& object, bool SelectedOnly = false, float X = 0, float Y = 0,
                  float Z = 0);
  // Hands the view a cutout to move with the mouse (null lets the moving cutout go).
  void SetMouseMoveDrawObject(qviMouseMoveMode MoveMode, std::shared_ptr<Cutout> value);
  // ---- Click search, snap, linked views, print preview ----
  // The double click on the picture: the part the click just before reported.
  void PictureDblClick();
  // The grid overlay of the view (made on first use).
  const std::shared_ptr<GridView>& Grid();
  qviLinkedView LinkedView() const { return linkedView_; }
  void SetLinkedView(qviLinkedView v);
  // Gives a source view the rectangle of the destination's scale (signed sizes as a view's scale).
  void ScaleLinkView(float ScaleLeft, float ScaleTop, float ScaleWidth, float ScaleHeight, qviSides side);
  // The rectangle of a source view: X1 <= X2, Y1 <= Y2, its side and whether it is on the picture.
  struct LinkRect {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    qviSides Side = qviSides::qvNone;
    bool Drawn = false;
  };
  const LinkRect& LinkedRect() const { return linkRect_; }
  // The view's print control (made and bound to the view on first use).
  qsb::PrintControl& PrintControl();
  qviPrinterPalette Palette() const;
  void SetPalette(qviPrinterPalette v);
  // Called by the print control.
  void psShowPrintPreview(bool show) override;
  bool pfPrintView() override;
  bool pfSaveViewImage(const std::string& path) override;

 private:
  explicit Quorvex(std::shared_ptr<platform::DrawingSurface> picture);
  void Initialize();
  void Notify(const std::string& key) const;

  // Geometry.
  float PictureWidthTwips() const;
  float PictureHeightTwips() const;
  void psUpdateBaseWidth();
  void psResetBaseWidth();
  void psSetWorldExtents();
  bool ContentExtents(float& minX, float& minY, float& maxX, float& maxY);
  void ApplyFlip(qviSides side, float& width, float& height) const;
  void psSetViewScale(qviSides side);
  void psFitExtents(qviSides side, float minX, float minY, float maxX, float maxY, float PercentOfView);
  void SetScale(float left, float top, float width, float height);
  void psFitSystem();
  void psZoomToRect(float X1, float Y1, float X2, float Y2, qviSides side);
  void psCenterView(float X, float Y, qviSides side);
  void psShowSide(qviSides side);
  void RaiseScale(const QuorvexEvents::ScaleEvent& event, qviSides side) const;

  // Painting. A failure ends a screen paint quietly; one while the printer's page is drawn is
  // passed on to the printing.
  void psPaintView(bool ToScreen);
  void DrawCenterMark();
  void psDrawZeroMark();
  bool psMarkHighlightedLayers(Layers* layers, bool Clear);
  void psDrawSideIndicator(bool Erase);
  void psSetPopUpTimer(int32_t Interval);

  // Layout and layer panel.
  void psArrangeControls();
  void psPlacePreviewPage();
  void psSyncPrinterScale();
  void psArrangeStatusBar();
  void psRefreshLayerPanel();
  void psFillLayerButtons(Layers* layers);
  void psColorLayerButtons(Layers* layers);
  // The drawings view's buttons coloured by their drawings' visibility.
  void psColorDrawingButtons();
  void psFillDrawingButtons();
  void psSetLayerButtonHighlightColor(int32_t color);
  int32_t pfLayerButtonColor(const Layer& layer) const;
  Layer* LayerOfButton(int32_t index);

  // Navigation.
  void psSetHScrollRange();
  void psSetVScrollRange();
  void psSetScrollSteps();
  void psSetScrollValues();
  void psResetScrollBars();
  void psApplyHScroll();
  void psApplyVScroll();
  void ScrollChanged(bool horizontal);
  void ScrollDragged(bool horizontal);
  void psPanKey(int32_t KeyCode);
  void psZoomIn();
  void psZoomOut();
  void gsPushViewHistory(float X, float Y, qviSides side, float Zoom);
  void ResizeTick();
  void SetBarSilently(platform::ScrollBar& bar, int32_t min, int32_t max);

  // Pointer.
  bool MouseIgnored() const;
  int32_t SetMouseMode(int32_t mode);
  void psGetEdgeScroll(float X, float Y, float& StepX, float& StepY, float& ClampX, float& ClampY,
                       bool& Scrolled) const;
  void psViewKey(int32_t KeyCode, int32_t Shift);
  void psClearPopUp();
  void psStartBand(int32_t shape);
  void psMoveBand(float X, float Y);
  void psFinishBand();
  void psDrawBand();
  void RedrawBandAfterPaint();
  void RedrawDragOutlineAfterPaint();

  // Loading.
  std::shared_ptr<CircuitBoard> pfLastLoadedBoard();
  void LoadInto(const std::string& FilePath, qviFileFormat FileFormat);

  QuorvexEvents events_;
  // The System followed, and what its announcements left for the next paint.
  ModelLinks model_;
  bool layerButtonsPending_ = false;
  bool highlightMarksPending_ = false;
  bool drawingButtonsPending_ = false;  // a drawing was shown or put away: the buttons follow
  void OnModelChange(CircuitBoard* board, ModelChange what);
  // Stops the part and pad flash timers (the model they flashed over changes).
  void StopHoverTimers();
  bool IsReportingView() const;
  std::shared_ptr<platform::DrawingSurface> picture_;
  std::function<void(float, float)> resizePicture_;
  std::function<void()> takeFocus_;
  std::shared_ptr<platform::DrawingSurface> controlSurface_;
  std::function<void(float, float)> resizeControlSurface_;  // sizes the control's own surface
  // The page's place while a print preview shows it; the layout gives the picture its place back.
  bool previewPlaced_ = false;
  float previewLeft_ = 0, previewTop_ = 0;
  platform::PropertyStore* store_ = nullptr;

  // Frame.
  std::string key_;
  bool enabled_ = true;
  bool autoRedraw_ = true;
  bool popUpShow_ = true;
  int32_t popUpInterval_ = 4000;
  bool popUpTimeLimit_ = false;
  bool keyboardEnabled_ = true;
  qviUnits units_ = qviUnits::qvInches;
  std::string fontName_ = "Arial Narrow";

  // Layout.
  float controlWidth_ = 0, controlHeight_ = 0;
  float viewLeft_ = 10, viewTop_ = 10, viewWidth_ = 0, viewHeight_ = 0;
  float layerColumnLeft_ = 0, descriptionLeft_ = 0;
  float sideBoxLeft_ = 0, sideBoxTop_ = 0, sideBoxWidth_ = 0, sideBoxHeight_ = 0;
  bool statusBarVisible_ = true, scrollBarsVisible_ = true, layerSelectVisible_ = true;
  qviLayerSelectView layerSelectView_ = qviLayerSelectView::qvLSSmall;
  qviLayerSelectAlignment layerSelectAlignment_ = qviLayerSelectAlignment::qvLSALeft;
  float layerButtonWidth_ = 140;
  std::shared_ptr<CircuitBoard> currentBoard_;
  qviSides buttonsColoredFor_ = qviSides::qvNone;

  // Geometry.
  qviSides side_ = qviSides::qvTop;
  float centreX_ = 0, centreY_ = 0;
  float zoom_ = 1;
  float baseWidth_ = 0;
  float worldX0_ = 0, worldX1_ = 0, worldY0_ = 0, worldY1_ = 0, stepX_ = 0, stepY_ = 0;
  float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
  qviBottomViewFlip bottomFlip_ = qviBottomViewFlip::qvBVFNone;
  qviViewFlip topFlip_ = qviViewFlip::qvVFNone;
  bool sideChanging_ = false;

  // Painting.
  qviQuorvexViewMode view_ = qviQuorvexViewMode::qvQXVNormal;
  qviBackColor backColor_ = qviBackColor::qvBCWhite;
  qviPartHighlight partHighlight_ = qviPartHighlight::qvPHOutline;
  bool hlOutline_ = true, hlFill_ = false, hlFlash_ = false;
  qviSideIndicator sideIndicator_ = qviSideIndicator::qvSIOutline;
  bool centerMark_ = false;
  qviZeroMarkType zeroMark_ = qviZeroMarkType::qvZMTNone;
  int32_t outlineWidth_ = 3;
  int32_t outlineColor_ = 0x0000FF;
  bool gridDraw_ = false;
  int32_t gridMarksPerUnit_ = 10;
  int32_t fillStyle_ = 0;
  bool hideView_ = false;
  bool painting_ = false;
  int16_t restart_ = 0;
  bool suppress_ = true;  // the layout runs first
  bool viewChanged_ = false;
  float pixelFactor_ = 0;

  // Navigation.
  bool scrollEvents_ = false;
  std::array<HistoryEntry, 11> history_{};
  int32_t historyCount_ = 0;
  int32_t historyIndex_ = 0;

  // Pointer.
  bool clickAutoSearch_ = true;
  int32_t clickSnap_ = 0;
  qviMousePointers pointer_ = qviMousePointers::qvMPDefault;       // the user pointer
  qviMousePointers shownPointer_ = qviMousePointers::qvMPDefault;  // the picture's pointer now
  float drawStartX_ = 0, drawStartY_ = 0;
  bool skipSnap_ = false, swallowRelease_ = false, edgeHold_ = false;
  bool bandOwner_ = false;  // the shared rubber band is drawn on this view
  float lastX_ = 0, lastY_ = 0;
  bool popUpAllowed_ = true;
  int32_t lastProductId_ = 0, lastBoardId_ = 0, lastPartId_ = 0;

  // Progress.
  bool reported100_ = false;

  // Markers and readouts, pop-up text, arrows and draw objects.
  void psInitOverlays();
  void psPlaceMarker(int32_t which, float X, float Y, qviSides side);
  void psRelabelMarkers();
  void psShowPointerPosition(float X, float Y);
  void psPointerAtRest(int32_t Button, float X, float Y);
  void psRestartFlashTimers();
  void psEnableBlinkTimers(bool enabled);
  std::shared_ptr<Part> pfGetShownCurrentPart();
  void psToolTipTick();
  void psPadTimerTick(int32_t i);
  ArrowView pfArrowView();
  void psRedrawOverlays(bool ToScreen);
  ViewMarkers markers_;
  ViewArrows arrows_;
  std::string popUpFieldList_;
  std::string lastPopUpText_;
  std::string pictureToolTip_;
  int32_t lastImportErrors_ = 0;
  // The error count a running GenCAD load found at its start; -1 outside one.
  int32_t loadErrorBase_ = -1;
  bool popUpShown_ = false;
  // ---- Click search, snap, linked views, print preview ----
  struct ClickFound;  // what one click found (quorvex_click_found.h)
  void RaiseClickEvents(int32_t Button, int32_t Shift, float X, float Y, float sX, float sY, qviSnapTo kind,
                        const ClickFound& found);
  void psClickSearch(float X, float Y, ClickFound& found);
  void psRaiseFoundClickEvents(int32_t Button, int32_t Shift, float sX, float sY, qviSnapTo kind,
                               const ClickFound& found);
  void PartTimerTick();
  void psDrawPartHighlight(int16_t& restart, Part* part, int32_t color);
  void psDrawLinkRect();
  void psRaiseScaledLinkedView(float X1, float Y1, float X2, float Y2);
  bool psIsInLinkedView(float X, float Y) const;
  void psMoveLinkedView(float X, float Y);
  void SetPageFlags(bool page, bool preview);
  bool partHighlightShown_ = false;
  std::shared_ptr<GridView> grid_;
  qviLinkedView linkedView_ = qviLinkedView::qvLVNone;
  LinkRect linkRect_;
  std::shared_ptr<qsb::PrintControl> printControl_;
};

}  // namespace qsb
