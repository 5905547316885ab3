/*
 * Passes Qt input to a board view control and shows on screen what that control has drawn. A
 * pointer event is hit-tested against the control's labels and picture, the target of the first
 * press is held in capture_ until all buttons are up, and the control's matching handler is
 * called. Both raster surfaces are shared with the control, which draws into them; paintEvent
 * copies them and lays the labels on top. Refresh carries the control's state back to the Qt side
 * after timer ticks, PaintDone and scroll bar moves by the user.
 */
#include "app/views/qt/quorvex_widget.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "app/views/qt/bound_scroll_bar.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/ui/control_label.h"
#include "platform/ui/timer.h"

namespace qx {

QuorvexWidget::QuorvexWidget(QWidget* parent) : ViewHost(parent) {
  picture_ = std::make_shared<platform::QtRasterSurface>(640, 480);
  view_ = qsb::Quorvex::Create(picture_);
  surface_ = std::make_shared<platform::QtRasterSurface>(640, 480);
  view_->SetControlSurface(surface_);
  view_->SetPictureResizer([this](float w, float h) {
    // At least one pixel each way, so a picture shrunk to nothing still has an image to draw on.
    picture_->SetPixelSize(std::max(1, HostPixels(w)), std::max(1, HostPixels(h)));
  });
  view_->SetFocusTaker([this] { setFocus(Qt::OtherFocusReason); });
  // A view placed on a window is a stored instance: it reads the properties the window keeps for
  // it, and with them the user's compiler pad-access setting.
  view_->SetPropertyStore(&properties_);
  view_->ReadProperties(properties_);
  setEnabled(view_->Enabled());
  // Refresh uses both bars without a null check, so they are made before the callbacks below that
  // lead to it are set.
  hbar_ = new BoundScrollBar(view_->HScroll1, Qt::Horizontal, this);
  hbar_->setObjectName("HScroll1");
  vbar_ = new BoundScrollBar(view_->VScroll1, Qt::Vertical, this);
  vbar_->setObjectName("VScroll1");
  for (BoundScrollBar* b : {hbar_, vbar_}) b->SetAfterUserMove([this] { Refresh(); });
  // What the control does on its own (paints, timer ticks) reaches the screen.
  view_->Events().PaintDone = Refresher();
  for (platform::Timer* t : {&view_->tmrPaint, &view_->tmrResize, &view_->tmrPart, &view_->tmrToolTip,
                             &view_->tmrPad[0], &view_->tmrPad[1]})
    WrapTimer(*t);
}

// The bars go before the control whose state they are bound to.
QuorvexWidget::~QuorvexWidget() {
  view_->SetFocusTaker(nullptr);  // the control may outlive its widget
  view_->SetPropertyStore(nullptr);
  // Deleted by hand although they are child widgets: QWidget's destructor would reach them only
  // after view_ and the other members are gone.
  delete hbar_;
  delete vbar_;
}

// Chains a refresh behind the handler the timer already has, so the control's own work is done
// before the screen follows it. The handler is copied here; a Tick assigned later replaces the
// chain and loses the refresh.
void QuorvexWidget::WrapTimer(platform::Timer& timer) {
  auto tick = timer.Tick;
  timer.Tick = [tick, refresh = Refresher()] {
    if (tick) tick();
    refresh();
  };
}
QScrollBar& QuorvexWidget::HScroll() { return *hbar_; }
QScrollBar& QuorvexWidget::VScroll() { return *vbar_; }

// The place comes from the control in twips, the size from the raster's real pixels, so painting
// and hit tests agree on the same area.
QRect QuorvexWidget::PictureRect() const {
  return QRect(HostPixels(view_->PictureLeft()), HostPixels(view_->PictureTop()), picture_->PixelWidth(),
               picture_->PixelHeight());
}

// The picture's left edge is taken off first: with the edge at pixel 20, a pointer at 50 is the
// picture's pixel 30. Nothing is clamped, so a captured drag can give places outside the picture.
float QuorvexWidget::PictureX(const QPointF& at) const {
  return static_cast<float>(picture_->PixelToUserX(at.x() - HostPixels(view_->PictureLeft())));
}

float QuorvexWidget::PictureY(const QPointF& at) const {
  return static_cast<float>(picture_->PixelToUserY(at.y() - HostPixels(view_->PictureTop())));
}

// The order of the tests is the stacking order: labels, then the picture, then the surface for
// what is left. None is never returned, so None in capture_ can stand for no button held.
QuorvexWidget::Hit QuorvexWidget::HitAt(const QPoint& at) const {
  const qsb::Quorvex& v = *view_;
  for (int i = 0; i < qsb::Quorvex::kLayerButtons; ++i) {
    if (LabelTakes(v.lblLayers[i], at)) return {Target::LayerButton, i};
    if (LabelTakes(v.lblLDesc[i], at)) return {Target::LayerType, i};
  }
  if (LabelTakes(v.cmdLayerSelectView, at)) return {Target::LayerSelectView, 0};
  if (LabelTakes(v.cmdResetLayers, at)) return {Target::ResetLayers, 0};
  if (LabelTakes(v.lblMark, at)) return {Target::Mark, 0};
  if (LabelTakes(v.lblOffset, at)) return {Target::Offset, 0};
  if (LabelTakes(v.lblUnits, at)) return {Target::Units, 0};
  // These labels have no action here, but reporting them keeps a press from falling through to the
  // picture beneath.
  for (const auto* l : {&v.lblXY, &v.lblObject, &v.lblPrintPreview})
    if (LabelTakes(*l, at)) return {Target::Label, 0};
  if (PictureRect().contains(at)) return {Target::Picture, 0};
  return {Target::Surface, 0};
}

// The picture's pointer: the user pointer, or the one of the gesture the picture's press started.
int32_t QuorvexWidget::ShownPointer() const {
  if (capture_.target == Target::Picture) {
    switch (view_->MouseMode()) {
      case 1: return 0;
      case 2:
      case 5: return 5;
      case 4: return 10;
      default: break;
    }
  }
  return static_cast<int32_t>(view_->MousePointer());
}

// While a button is held the capture decides, so a gesture begun on the picture keeps its pointer
// when dragged off it.
void QuorvexWidget::UpdatePointer() {
  const Target under = capture_.target != Target::None ? capture_.target : HitAt(LastPos()).target;
  ShowPointer(under == Target::Picture ? CursorOf(ShownPointer()) : Qt::ArrowCursor);
}

void QuorvexWidget::Refresh() {
  setEnabled(view_->Enabled());
  hbar_->Sync();
  vbar_->Sync();
  UpdatePointer();
  // A pop-up text that changes while a tool tip is up replaces it; an empty one takes it away.
  FollowToolTip(QString::fromLatin1(view_->PictureToolTipText().c_str()),
                HitAt(LastPos()).target == Target::Picture);
  update();
}

QString QuorvexWidget::ToolTipAt(const QPoint& at) const {
  const Hit hit = HitAt(at);
  const qsb::Quorvex& v = *view_;
  auto tip = [](const platform::ControlLabel& l) { return QString::fromLatin1(l.ToolTipText.c_str()); };
  switch (hit.target) {
    case Target::Picture: return QString::fromLatin1(v.PictureToolTipText().c_str());
    case Target::LayerButton: return tip(v.lblLayers[hit.index]);
    case Target::LayerType: return tip(v.lblLDesc[hit.index]);
    case Target::LayerSelectView: return tip(v.cmdLayerSelectView);
    case Target::ResetLayers: return tip(v.cmdResetLayers);
    case Target::Mark: return tip(v.lblMark);
    case Target::Offset: return tip(v.lblOffset);
    case Target::Units: return tip(v.lblUnits);
    default: return {};
  }
}

void QuorvexWidget::ControlResized(float widthTwips, float heightTwips) {
  // Sized before the control is, so that anything drawn during Resize lands on a surface of the
  // new size.
  surface_->SetPixelSize(std::max(1, width()), std::max(1, height()));
  view_->Resize(widthTwips, heightTwips);
}

// Only copies: the control draws its picture and its own surface when it paints, never here.
void QuorvexWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(QPoint(0, 0), surface_->Image());
  p.drawImage(PictureRect().topLeft(), picture_->Image());
  const qsb::Quorvex& v = *view_;
  for (const auto& l : v.lblLayers) DrawHostLabel(p, l);
  for (const auto& l : v.lblLDesc) DrawHostLabel(p, l);
  for (const auto* l : {&v.cmdResetLayers, &v.cmdLayerSelectView, &v.lblXY, &v.lblUnits, &v.lblOffset,
                        &v.lblMark, &v.lblObject, &v.lblPrintPreview})
    DrawHostLabel(p, *l);
}

void QuorvexWidget::PointerDown(const Pointer& p) {
  // The first button pressed decides who gets the moves and releases until all are up.
  const Hit hit = capture_.target != Target::None ? capture_ : HitAt(p.at);
  // With the left button down on the picture, a right press over a layer button still goes to
  // PictureMouseDown.
  capture_ = hit;
  qsb::Quorvex& v = *view_;
  const float twX = static_cast<float>(surface_->PixelToUserX(p.position.x()));
  const float twY = static_cast<float>(surface_->PixelToUserY(p.position.y()));
  switch (hit.target) {
    case Target::Picture:
      v.PictureMouseDown(p.button, p.shift, PictureX(p.position), PictureY(p.position));
      break;
    case Target::Surface: v.ControlMouseDown(p.button, p.shift, twX, twY); break;
    case Target::LayerType: v.LayerTypeMouseDown(hit.index, p.button); break;
    // The layer buttons, select-view, reset and mark act at release; their press only takes the
    // capture.
    default: break;
  }
}

void QuorvexWidget::PointerMove(const Pointer& p) {
  // With no button held the move follows what lies under it, so plain hovering over the picture is
  // reported too.
  const Target to = capture_.target != Target::None ? capture_.target : HitAt(p.at).target;
  if (to == Target::Picture)
    view_->PictureMouseMove(p.buttons, p.shift, PictureX(p.position), PictureY(p.position));
}

void QuorvexWidget::PointerUp(const Pointer& p) {
  // Copied before it is cleared, because the release that ends a gesture still belongs to the
  // target it began on.
  const Hit hit = capture_;
  if (p.allUp) capture_ = {};
  qsb::Quorvex& v = *view_;
  switch (hit.target) {
    case Target::Picture:
      v.PictureMouseUp(p.button, p.shift, PictureX(p.position), PictureY(p.position));
      break;
    case Target::LayerButton: v.LayerButtonMouseUp(hit.index, p.button); break;
    case Target::LayerSelectView: v.LayerSelectViewMouseUp(); break;
    case Target::ResetLayers:
      // A click: the left button released over the button it was pressed on.
      if (p.button == 1 && HitAt(p.at).target == Target::ResetLayers) v.ResetLayersClick();
      break;
    case Target::Mark: v.MarkLabelMouseUp(p.button); break;
    default: break;
  }
}

void QuorvexWidget::PointerDoubleClick(const Pointer& p) {
  const Hit hit = capture_.target != Target::None ? capture_ : HitAt(p.at);
  // Takes the capture as a press does, so the release that follows finds its target.
  capture_ = hit;
  qsb::Quorvex& v = *view_;
  switch (hit.target) {
    case Target::Picture: v.PictureDblClick(); break;
    case Target::Offset: v.OffsetLabelDblClick(); break;
    case Target::Units: v.UnitsLabelDblClick(); break;
    default: break;
  }
}

// The control clears a key it consumed.
bool QuorvexWidget::KeyDown(int32_t code, int32_t shift) {
  // The code is this method's own copy, so the control's change to it reaches the caller only
  // through the return value.
  view_->ControlKeyDown(code, shift);
  return code == 0;
}

}  // namespace qx
