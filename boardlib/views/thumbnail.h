#pragma once
// The overview control: the whole board model small, in one or two pictures (top and bottom
// side), with the outline of the area a board view shows on it. The user drags that outline,
// drags a zoom rectangle or clicks to pick a product, board and part; the control reports it
// all as events and never changes a board view itself. The pictures are state (place, size,
// visibility, tool tip, pointer) with a drawing surface each; a host draws them and feeds the
// control its window events.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "boardlib/enums/boards.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/geometry/view_enums.h"
#include "boardlib/rendering/arrow_marks.h"
#include "boardlib/views/model_links.h"

namespace platform {
class DrawingSurface;
class PropertyStore;
}  // namespace platform

namespace qsb {

class CircuitBoard;
class DrawingObject;
class Part;
class Product;
class System;

enum class qviThumbNailView : int32_t { qvSideBySide = 0, qvTopToBottom = 1, qvSingleView = 2 };
enum class qviThumbNailMouseAction : int32_t { qvMMLeftZoomDrag = 0, qvMMLeftZoomRightDrag = 1 };

struct ThumbNailEvents {
  using MouseEvent = std::function<void(qviSides, int32_t, int32_t, float, float)>;
  MouseEvent MouseUp;
  MouseEvent MouseDown;
  MouseEvent DoubleClick;
  std::function<void(float, float, qviSides)> MovedViewPortOutLine;
  std::function<void(float, float, float, float, qviSides)> ResizedViewPortOutline;
  std::function<void(int32_t, int32_t)> KeyDown;
  std::function<void(float, float, float, float, qviSides)> Paint;
  std::function<void()> PaintDone;
  std::function<void(Product*)> ClickedOnProduct;
  std::function<void(CircuitBoard*)> ClickedOnCircuitBoard;
  std::function<void(Part*)> ClickedOnPart;
};

// One picture box of the control: place and size in the control's twips, and what the host shows.
struct ThumbPicture {
  std::shared_ptr<platform::DrawingSurface> surface;
  float Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
  std::string ToolTipText;
  int32_t MousePointer = 0;  // 0 default, 1 arrow, 5 size-all
};

// The object FitObjectInView fits: none (the model), or anything with extents.
struct ThumbViewObject {
  Part* part = nullptr;  // a part also chooses the side shown
  // Reads the object's MinX, MinY, MaxX, MaxY; may throw (the fit then ends quietly).
  std::function<void(float&, float&, float&, float&)> extents;
};

class ThumbNail {
 public:
  static constexpr float kDesignWidth = 2916, kDesignHeight = 1980;

  // Headless pictures record their drawing; a host passes its own surfaces and resizer.
  explicit ThumbNail(std::shared_ptr<platform::DrawingSurface> top = nullptr,
                     std::shared_ptr<platform::DrawingSurface> bottom = nullptr);
  ThumbNailEvents& Events() { return events_; }

  // ---- Hosting ----
  void InitNewInstance();
  void ReadProperties(const platform::PropertyStore& store);
  void WriteProperties(platform::PropertyStore& store) const;
  void SetPropertyStore(platform::PropertyStore* store) { store_ = store; }
  // The control's inner size in twips changed: the pictures are laid out again.
  void Resize(float width, float height);
  // How the host resizes a picture (index 1 or 2) to a size in twips.
  void SetPictureResizer(std::function<void(int32_t, float, float)> resize) {
    resizePicture_ = std::move(resize);
  }
  ThumbPicture& picThumb(int32_t index) { return pictures_[index == 2 ? 1 : 0]; }
  const ThumbPicture& picThumb(int32_t index) const { return pictures_[index == 2 ? 1 : 0]; }

  // ---- Properties ----
  bool Arrow(int32_t Index) const;
  void SetArrow(int32_t Index, bool Show, float X = 0, float Y = 0, qviSides Side = qviSides::qvNone,
                int32_t Color = 0, qviArrowDirection FromDirection = qviArrowDirection::qvFromRight,
                qviArrowType ArrowType = static_cast<qviArrowType>(0), int32_t ArrowWidth = 0);
  qviArrowBoxShape ArrowBox(int32_t Index) const;
  void SetArrowBox(int32_t Index, qviArrowBoxShape Shape, float Width = 0, float Height = 0, float Angle = -1,
                   int32_t LineWidth = 0, int32_t Color = 0);
  const ArrowEntry& ArrowSettings(int32_t Index) const { return arrows_[Index == 2 ? 1 : 0]; }
  bool AutoRedraw() const { return autoRedraw_; }
  void SetAutoRedraw(bool v) { autoRedraw_ = redrawOn_ = v; }
  bool MousePopUpShow() const { return popUpShow_; }
  void SetMousePopUpShow(bool v);
  qviBackColor BackColor() const { return backColor_; }
  void SetBackColor(qviBackColor v);
  void Redraw();
  void FitObjectInView(const ThumbViewObject& ViewObject, float PercentOfView,
                       qviSides Side = qviSides::qvNone);
  qviThumbNailView View() const { return view_; }
  void SetView(qviThumbNailView v);
  qviCircuitBoardView CircuitBoardView() const { return drawMode_; }
  void SetCircuitBoardView(qviCircuitBoardView v);
  bool DrawsParts() const { return partsFlag_; }
  // The shared model root (null while none exists).
  qsb::System* System() const;
  // Replaces the shared model root for every control of the process (null empties it); the
  // overview follows the new one and draws it at its next paint.
  void SetSystem(const std::shared_ptr<qsb::System>& system);
  // Connects the overview to the System's announcements (drawing it does it too).
  void psFollowModel(qsb::System& system);
  void psStopFollowingModel() { model_.Stop(); }
  // The model changed in a way the pictures show since they were last drawn.
  bool pfModelChanged() const { return model_.Stale(); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  qviSideIndicator SideIndicator() const { return sideIndicator_; }
  void SetSideIndicator(qviSideIndicator v);
  void DrawViewPortOutline(float Left, float Top, float Width, float Height, qviSides Side);
  qviBottomViewFlip BottomViewFlip() const { return bottomFlip_; }
  void SetBottomViewFlip(qviBottomViewFlip v);
  int32_t OutlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(int32_t v);
  int32_t OutlineColor() const { return outlineColor_; }
  void SetOutlineColor(int32_t v);
  void ClearViewPortOutline();
  void ClearHighlights();
  const std::string& Key() const { return key_; }
  void SetKey(std::string v) { key_ = std::move(v); }
  bool HideView() const { return hideView_; }
  void SetHideView(bool v);
  qviThumbNailMouseAction MouseAction() const { return mouseAction_; }
  void SetMouseAction(qviThumbNailMouseAction v);
  qviViewFlip ViewFlip(qviSides Side) const;
  void SetViewFlip(qviSides Side, qviViewFlip v);

  // ---- State the host and tests read ----
  qviSides CurrentSide() const { return currentSide_; }
  bool OutlineDrawn() const { return outline_.drawn; }
  float OutlineLeft() const { return outline_.left; }
  float OutlineTop() const { return outline_.top; }
  float OutlineWidthValue() const { return outline_.width; }
  float OutlineHeightValue() const { return outline_.height; }
  bool OutlinePending() const { return pending_.pending; }
  bool PaintingPicture() const { return painting_; }
  // The extents the last FitObjectInView fitted (all 0 before one).
  void FitExtents(float& minX, float& minY, float& maxX, float& maxY) const {
    minX = fitMinX_, minY = fitMinY_, maxX = fitMaxX_, maxY = fitMaxY_;
  }

  // ---- Window events of the pictures (index 1 or 2; X, Y in the picture's scale) ----
  void PictureMouseDown(int32_t index, int32_t Button, int32_t Shift, float X, float Y);
  void PictureMouseMove(int32_t index, int32_t Button, int32_t Shift, float X, float Y);
  void PictureMouseUp(int32_t index, int32_t Button, int32_t Shift, float X, float Y);
  void PictureDblClick(int32_t index);
  // The platform asks a picture to repaint itself.
  void PicturePaint(int32_t index);
  // A picture changed size.
  void PictureResize(int32_t index);
  void ControlKeyDown(int32_t KeyCode, int32_t Shift);

 private:
  struct Outline {
    float left = 0, top = 0, width = 0, height = 0;
    bool drawn = false;
    float hoverLeft = 0, hoverRight = 0, hoverBottom = 0, hoverTop = 0;
  };
  struct PendingOutline {
    float left = 0, top = 0, width = 0, height = 0;
    qviSides side = qviSides::qvNone;
    bool pending = false;
  };
  struct ViewBounds {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
  };

  void Notify(const std::string& key) const;
  platform::DrawingSurface& Surface(int32_t index) { return *picThumb(index).surface; }
  bool SingleView() const { return view_ == qviThumbNailView::qvSingleView; }
  qviSides EffectiveCurrentSide() const;
  qviSides pfSideOfPicture(int32_t index) const;
  int32_t PictureOfSide(qviSides side) const;

  // Layout and scale.
  void psArrangePictures();
  void PlacePicture(int32_t index, float left, float top, float width, float height);
  void psApplyScale(int32_t index, qviSides side);
  void psStoreScale();
  void psFitPicture(int32_t index, qviSides side, float minX, float minY, float maxX, float maxY,
                    float percent);
  void ApplyFlip(qviSides side, double& width, double& height) const;
  void psSetDrawFlags();

  // Drawing.
  void psDrawPicture(int32_t index, qviSides side);
  void psDrawProduct(platform::DrawingSurface& surface, Product& product, qviSides side);
  void psDrawBoard(platform::DrawingSurface& surface, CircuitBoard& board, qviSides side);
  void psDrawDrawingObject(platform::DrawingSurface& surface, DrawingObject& object);
  void psDrawLineRecords(platform::DrawingSurface& surface, const std::vector<float>& X,
                         const std::vector<float>& Y, const std::vector<int32_t>& Pen,
                         const std::vector<int32_t>* NetID, int32_t color, int32_t width);
  void ClearPicture(int32_t index);

  // View-port outline.
  void psDrawPortOutline(float Left, float Top, float Width, float Height, qviSides Side);

  // Mouse.
  bool MouseBlocked() const;
  void SetPointer(int32_t index, int32_t shape);
  std::string pfGetPopUpText(float X, float Y, qviSides side);
  void psStartZoomRect(int32_t index);
  void psDrawRubberBand(int32_t index, float X, float Y);
  void psEndRubberBand(int32_t index);
  void DrawBandBox(int32_t index, float x2, float y2);
  void psGetZoomRect(int32_t index, float& left, float& top, float& width, float& height) const;

  // Arrows.
  void psDrawArrowOnPictures(int32_t Index);

  ThumbNailEvents events_;
  std::array<ThumbPicture, 2> pictures_;
  std::function<void(int32_t, float, float)> resizePicture_;
  platform::PropertyStore* store_ = nullptr;
  float controlWidth_ = kDesignWidth, controlHeight_ = kDesignHeight;

  qviThumbNailView view_ = qviThumbNailView::qvSideBySide;
  qviCircuitBoardView drawMode_ = qviCircuitBoardView::qvDrawParts;
  bool partsFlag_ = true;
  qviThumbNailMouseAction mouseAction_ = qviThumbNailMouseAction::qvMMLeftZoomDrag;
  qviBackColor backColor_ = qviBackColor::qvBCWhite;
  qviBottomViewFlip bottomFlip_ = qviBottomViewFlip::qvBVFNone;
  qviViewFlip topFlip_ = qviViewFlip::qvVFNone;
  int32_t outlineWidth_ = 3;
  int32_t outlineColor_ = 255;
  bool popUpShow_ = false;
  qviSideIndicator sideIndicator_ = qviSideIndicator::qvSINone;
  ModelLinks model_;
  bool autoRedraw_ = true;
  bool redrawOn_ = true;  // AutoRedraw as in force
  bool hideView_ = false;
  std::string key_;
  bool enabled_ = true;
  qviSides currentSide_ = qviSides::qvNone;
  float centreX_ = 5, centreY_ = 5, scaleWidth_ = 10;
  float fitMinX_ = 0, fitMinY_ = 0, fitMaxX_ = 0, fitMaxY_ = 0;
  float lastPercent_ = 0;
  Outline outline_;
  PendingOutline pending_;
  bool painting_ = false;
  ViewBounds bounds_;

  // Mouse.
  bool outlineDrag_ = false;
  bool overOutline_ = false;
  float startX_ = 0, startY_ = 0;
  bool zoomActive_ = false, zoomDrawn_ = false, hasCorner_ = false;
  float cornerX_ = 0, cornerY_ = 0;
  int32_t zoomMouseMode_ = 0;
  bool popUpShown_ = false;
  int32_t downButton_ = 0, downShift_ = 0;
  float downX_ = 0, downY_ = 0;

  std::array<ArrowEntry, 2> arrows_{};
  std::array<bool, 2> arrowDrawnThisPass_{};
};

}  // namespace qsb
