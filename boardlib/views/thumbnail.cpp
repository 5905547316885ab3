// The overview control: creation, properties, persistence and the layout of its pictures.
#include "boardlib/views/thumbnail.h"

#include <algorithm>
#include <cmath>

#include "boardlib/model/model_state.h"
#include "boardlib/model/system.h"
#include "platform/ui/property_store.h"
#include "platform/ui/recording_surface.h"

namespace qsb {

namespace {

constexpr int32_t kThumbnailWhite = 0xFFFFFF;
constexpr int32_t kDesignBack = 0xFFFFFF;  // the system colour of the title-bar text, headless

std::shared_ptr<platform::DrawingSurface> HeadlessPicture() {
  return std::make_shared<platform::RecordingSurface>(57, 41, 96.0);  // 852 x 612 twips
}

}  // namespace

ThumbNail::ThumbNail(std::shared_ptr<platform::DrawingSurface> top,
                     std::shared_ptr<platform::DrawingSurface> bottom) {
  const bool headless = !top && !bottom;
  pictures_[0].surface = top ? std::move(top) : HeadlessPicture();
  pictures_[1].surface = bottom ? std::move(bottom) : HeadlessPicture();
  pictures_[0].Left = 480, pictures_[0].Top = 240, pictures_[0].Width = 852, pictures_[0].Height = 612;
  pictures_[1].Left = 1440, pictures_[1].Top = 240, pictures_[1].Width = 852, pictures_[1].Height = 612;
  for (auto& p : pictures_) p.surface->SetBackColor(kDesignBack);
  if (headless) {
    resizePicture_ = [this](int32_t index, float w, float h) {
      if (auto* r = dynamic_cast<platform::RecordingSurface*>(picThumb(index).surface.get()))
        r->SetPixelSize(std::max(1, static_cast<int32_t>(std::lround(w / 15))),
                        std::max(1, static_cast<int32_t>(std::lround(h / 15))));
    };
  }
  centreX_ = 5, centreY_ = 5, scaleWidth_ = 10;
  autoRedraw_ = redrawOn_ = true;
}

void ThumbNail::Notify(const std::string& key) const {
  if (store_) store_->PropertyChanged(key);
}

// ---------------------------------------------------------------- hosting

void ThumbNail::InitNewInstance() {
  drawMode_ = qviCircuitBoardView::qvDrawParts;
  partsFlag_ = true;
  backColor_ = qviBackColor::qvBCWhite;
  view_ = qviThumbNailView::qvSideBySide;
  outlineWidth_ = 3;
  outlineColor_ = 255;
  autoRedraw_ = redrawOn_ = true;
  enabled_ = true;
}

void ThumbNail::ReadProperties(const platform::PropertyStore& p) {
  const int32_t back = p.ReadLong("BackColor", kThumbnailWhite);
  backColor_ = back == 0 ? qviBackColor::qvBCBlack : qviBackColor::qvBCWhite;
  for (auto& pic : pictures_) pic.surface->SetBackColor(static_cast<int32_t>(backColor_));
  outlineWidth_ = p.ReadLong("OutlineWidth", 3);
  outlineColor_ = p.ReadLong("OutlineColor", 255);
  const int32_t flip = p.ReadLong("BottomViewFlip", 0);
  bottomFlip_ = flip >= 0 && flip <= 2 ? static_cast<qviBottomViewFlip>(flip) : qviBottomViewFlip::qvBVFNone;
  const int32_t view = p.ReadLong("ThumbNailView", 0);
  view_ = view >= 0 && view <= 2 ? static_cast<qviThumbNailView>(view) : qviThumbNailView::qvSideBySide;
  const int32_t mode = p.ReadLong("ThumbNailDrawMode", 2);
  drawMode_ =
      mode >= 0 && mode <= 3 ? static_cast<qviCircuitBoardView>(mode) : qviCircuitBoardView::qvDrawParts;
  psSetDrawFlags();
  popUpShow_ = p.ReadBool("ShowPopUp", false);
  sideIndicator_ = static_cast<qviSideIndicator>(p.ReadLong("SideIndicator", 1));
  enabled_ = p.ReadBool("Enabled", true);
  mouseAction_ = static_cast<qviThumbNailMouseAction>(p.ReadLong("MouseAction", 0));
  psArrangePictures();
}

void ThumbNail::WriteProperties(platform::PropertyStore& p) const {
  p.Write("BackColor", static_cast<int32_t>(backColor_), kThumbnailWhite);
  p.Write("OutlineWidth", outlineWidth_, 3);
  p.Write("OutlineColor", outlineColor_, 255);
  p.Write("BottomViewFlip", static_cast<int32_t>(bottomFlip_), 0);
  p.Write("ThumbNailView", static_cast<int32_t>(view_), 0);
  p.Write("ThumbNailDrawMode", static_cast<int32_t>(drawMode_), 2);
  p.Write("ShowPopUp", popUpShow_, false);
  p.Write("SideIndicator", static_cast<int32_t>(sideIndicator_), 1);
  p.Write("Enabled", enabled_, true);
  p.Write("MouseAction", static_cast<int32_t>(mouseAction_), 0);
}

void ThumbNail::Resize(float width, float height) {
  controlWidth_ = width;
  controlHeight_ = height;
  psArrangePictures();
}

// ---------------------------------------------------------------- properties

void ThumbNail::SetMousePopUpShow(bool v) {
  popUpShow_ = v;
  Notify("ShowPopUp");
}

void ThumbNail::SetBackColor(qviBackColor v) {
  if (v != qviBackColor::qvBCBlack && v != qviBackColor::qvBCWhite) return;
  backColor_ = v;
  Notify("BackColor");
  for (auto& pic : pictures_) pic.surface->SetBackColor(static_cast<int32_t>(v));
  Redraw();
}

void ThumbNail::SetView(qviThumbNailView v) {
  Notify("ThumbNailView");
  view_ = v;
  psArrangePictures();
}

void ThumbNail::SetCircuitBoardView(qviCircuitBoardView v) {
  Notify("ThumbNailDrawMode");
  drawMode_ = v;
  psSetDrawFlags();
  Redraw();
}

void ThumbNail::psSetDrawFlags() {
  switch (drawMode_) {
    case qviCircuitBoardView::qvDrawAll:
    case qviCircuitBoardView::qvDrawPads:
    case qviCircuitBoardView::qvDrawParts: partsFlag_ = true; break;
    case qviCircuitBoardView::qvDrawWireFrame: partsFlag_ = false; break;
    default: break;  // qvDrawNone leaves the parts as they were
  }
}

qsb::System* ThumbNail::System() const { return qsb::System::Current(); }

void ThumbNail::SetSystem(const std::shared_ptr<qsb::System>& system) {
  ModelRootState().system = system;
  if (system) {
    psFollowModel(*system);
  } else {
    psStopFollowingModel();
  }
  model_.MarkStale();
}

void ThumbNail::SetEnabled(bool v) {
  enabled_ = v;
  Notify("Enabled");
}

void ThumbNail::SetSideIndicator(qviSideIndicator v) {
  sideIndicator_ = v;
  Notify("SideIndicator");
}

void ThumbNail::SetOutlineWidth(int32_t v) {
  if (v < 1 || v > 9) return;
  outlineWidth_ = v;
  Notify("OutlineWidth");
}

void ThumbNail::SetOutlineColor(int32_t v) {
  outlineColor_ = v;
  Notify("OutlineColor");
}

void ThumbNail::ClearHighlights() {
  for (auto& a : arrows_) a.shown = false;
  ClearViewPortOutline();
  Redraw();
}

void ThumbNail::SetHideView(bool v) {
  hideView_ = v;
  if (v) {
    ClearPicture(1);
    ClearPicture(2);
  } else {
    Redraw();
  }
}

void ThumbNail::SetMouseAction(qviThumbNailMouseAction v) {
  mouseAction_ = v;
  Notify("MouseAction");
}

// ---------------------------------------------------------------- sides and pictures

qviSides ThumbNail::EffectiveCurrentSide() const {
  return currentSide_ == qviSides::qvNone ? qviSides::qvTop : currentSide_;
}

qviSides ThumbNail::pfSideOfPicture(int32_t index) const {
  if (index == 2) return qviSides::qvBottom;
  return SingleView() ? EffectiveCurrentSide() : qviSides::qvTop;
}

int32_t ThumbNail::PictureOfSide(qviSides side) const {
  if (SingleView()) return 1;
  return side == qviSides::qvBottom ? 2 : 1;
}

// ---------------------------------------------------------------- layout

void ThumbNail::PlacePicture(int32_t index, float left, float top, float width, float height) {
  ThumbPicture& p = picThumb(index);
  p.Left = left, p.Top = top;
  // A control too small for its pictures keeps their last good size (and so their scale).
  if (width <= 0 || height <= 0 || (p.Width == width && p.Height == height)) return;
  p.Width = width, p.Height = height;
  if (resizePicture_) resizePicture_(index, width, height);
  PictureResize(index);
}

void ThumbNail::psArrangePictures() {
  const float W = controlWidth_, H = controlHeight_;
  if (W == 0 || H == 0) return;
  redrawOn_ = false;
  try {
    if (view_ == qviThumbNailView::qvSideBySide) {
      const float w = W / 2 - 45, h = H - 60;
      picThumb(2).Visible = true;
      PlacePicture(1, 30, 30, w, h);
      PlacePicture(2, 30 + w + 30, 30, w, h);
    } else if (view_ == qviThumbNailView::qvTopToBottom) {
      const float w = W - 60, h = H / 2 - 45;
      picThumb(2).Visible = true;
      PlacePicture(1, 30, 30, w, h);
      PlacePicture(2, 30, 30 + h + 30, w, h);
    } else {
      PlacePicture(1, 30, 30, W - 60, H - 60);
      picThumb(2).Visible = false;
    }
  } catch (...) {
  }
  redrawOn_ = autoRedraw_;
  if (redrawOn_) Redraw();
}

}  // namespace qsb
