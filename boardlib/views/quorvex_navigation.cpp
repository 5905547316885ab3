// Moving the view: the scroll bars over the world rectangle, the navigation keys, the view
// history and the end of a resize.
#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/view_state.h"
#include "platform/core/error.h"
#include "platform/ui/desktop.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {
constexpr int32_t kNavKeyPageUp = 33, kNavKeyPageDown = 34, kNavKeyEnd = 35, kNavKeyHome = 36;
constexpr int32_t kNavKeyLeft = 37, kNavKeyUp = 38, kNavKeyRight = 39, kNavKeyDown = 40;
}  // namespace

void Quorvex::SetBarSilently(platform::ScrollBar& bar, int32_t min, int32_t max) {
  const bool events = scrollEvents_;
  scrollEvents_ = false;
  bar.SetMin(min);
  bar.SetMax(max);
  scrollEvents_ = events;
}

void Quorvex::psSetHScrollRange() {
  if (picture_->ScaleWidth() > 0)
    SetBarSilently(HScroll1, 0, 10000);
  else
    SetBarSilently(HScroll1, 10000, 0);
}

void Quorvex::psSetVScrollRange() {
  if (picture_->ScaleHeight() > 0)
    SetBarSilently(VScroll1, 0, 10000);
  else
    SetBarSilently(VScroll1, 10000, 0);
}

void Quorvex::psSetScrollSteps() {
  if (zoom_ == 0) return;
  const double s = std::round(2000.0 / zoom_);
  if (!(s > 0 && s < 8191.5)) return;
  const bool events = scrollEvents_;
  scrollEvents_ = false;
  HScroll1.SetSmallChange(static_cast<int32_t>(s));
  VScroll1.SetSmallChange(static_cast<int32_t>(s));
  HScroll1.SetLargeChange(static_cast<int32_t>(4 * s));
  VScroll1.SetLargeChange(static_cast<int32_t>(4 * s));
  scrollEvents_ = events;
}

void Quorvex::psSetScrollValues() {
  if (stepX_ == 0 || stepY_ == 0) return;
  const bool events = scrollEvents_;
  scrollEvents_ = false;
  auto value = [](double v) { return v > 10000 ? 10000 : static_cast<int32_t>(std::lround(v)); };
  try {
    VScroll1.SetValue(value(std::fabs(centreY_ - worldY0_) / stepY_));
    HScroll1.SetValue(value(std::fabs(centreX_ - worldX0_) / stepX_));
  } catch (const platform::Error&) {
  }
  scrollEvents_ = events;
}

void Quorvex::psResetScrollBars() {
  psSetWorldExtents();
  psSetHScrollRange();
  psSetVScrollRange();
  const bool events = scrollEvents_;
  scrollEvents_ = false;
  HScroll1.SetValue(5000);
  VScroll1.SetValue(5000);
  scrollEvents_ = events;
  psSetScrollSteps();
}

void Quorvex::ScrollDragged(bool horizontal) {
  if (!qsb::System::Current()) return;
  if (horizontal) {
    centreX_ = HScroll1.Value() * stepX_ + worldX0_;
    picture_->SetScaleLeft(centreX_ - picture_->ScaleWidth() / 2);
  } else {
    centreY_ = VScroll1.Value() * stepY_ + worldY0_;
    picture_->SetScaleTop(centreY_ - picture_->ScaleHeight() / 2);
  }
  RaiseScale(events_.ScalingView, side_);
}

void Quorvex::ScrollChanged(bool horizontal) {
  if (!qsb::System::Current() || !scrollEvents_) return;
  platform::ScrollBar& bar = horizontal ? HScroll1 : VScroll1;
  bar.SetEnabled(false);
  scrollEvents_ = false;
  if (!horizontal) pictureToolTip_.clear();
  try {
    horizontal ? psApplyHScroll() : psApplyVScroll();
  } catch (const platform::Error&) {
  }
  bar.SetEnabled(true);
  scrollEvents_ = true;
}

void Quorvex::psApplyHScroll() {
  if (!qsb::System::Current()) return;
  centreX_ = HScroll1.Value() * stepX_ + worldX0_;
  SetScale(static_cast<float>(centreX_ - picture_->ScaleWidth() / 2), ViewScaleTop(), ViewScaleWidth(),
           ViewScaleHeight());
  RaiseScale(events_.ScalingView, side_);
  // On a page the printer's window follows the new place with the print margin.
  if (PrintingState().printPageOn) psSyncPrinterScale();
  HScroll1.SetEnabled(true);
  viewChanged_ = true;
  psPaintView(true);
  if (!restart_) RaiseScale(events_.ScaledView, side_);
}

void Quorvex::psApplyVScroll() {
  if (!qsb::System::Current()) return;
  centreY_ = VScroll1.Value() * stepY_ + worldY0_;
  SetScale(ViewScaleLeft(), static_cast<float>(centreY_ - picture_->ScaleHeight() / 2), ViewScaleWidth(),
           ViewScaleHeight());
  RaiseScale(events_.ScalingView, side_);
  // On a page the printer's window follows the new place with the print margin.
  if (PrintingState().printPageOn) psSyncPrinterScale();
  viewChanged_ = true;
  psPaintView(true);
  if (!restart_) RaiseScale(events_.ScaledView, side_);
  scrollEvents_ = true;
}

void Quorvex::psPanKey(int32_t KeyCode) {
  const bool vertical = KeyCode == kNavKeyUp || KeyCode == kNavKeyDown;
  if (!vertical && KeyCode != kNavKeyLeft && KeyCode != kNavKeyRight) return;
  platform::ScrollBar& bar = vertical ? VScroll1 : HScroll1;
  const double sign =
      vertical ? (picture_->ScaleHeight() < 0 ? -1 : 1) : (picture_->ScaleWidth() < 0 ? -1 : 1);
  const double dir = (KeyCode == kNavKeyUp || KeyCode == kNavKeyLeft) ? -1 : 1;
  scrollEvents_ = false;
  if (!vertical) bar.SetEnabled(false);
  try {
    bar.SetValue(static_cast<int32_t>(bar.Value() + dir * bar.SmallChange() * sign));
    vertical ? psApplyVScroll() : psApplyHScroll();
  } catch (const platform::Error&) {
    // Beyond the end of the bar: a beep, and the bars stay usable.
    platform::CurrentDesktop().Beep();
    HScroll1.SetEnabled(true);
    VScroll1.SetEnabled(true);
  }
  scrollEvents_ = true;
}

void Quorvex::psZoomIn() {
  if (zoom_ == 0) zoom_ = 1;
  const float factor = ViewsState().zoomStepFactor;
  if (factor * zoom_ >= 1000) return;
  zoom_ *= factor;
  psCenterView(centreX_, centreY_, side_);
  VScroll1.Height = PictureHeightTwips() - 20;
}

void Quorvex::psZoomOut() {
  if (zoom_ == 0) zoom_ = 1;
  const float factor = ViewsState().zoomStepFactor;
  // The smallest zoom is reached within rounding: 0.00125 / 1.25 gives 0.001.
  if (zoom_ / factor < 0.001f * 0.99999f) {
    psCenterView(centreX_, centreY_, side_);
    return;
  }
  zoom_ = std::max(zoom_ / factor, 0.001f);
  psCenterView(centreX_, centreY_, side_);
  VScroll1.Height = PictureHeightTwips() - 20;
}

void Quorvex::psViewKey(int32_t KeyCode, int32_t /*Shift*/) {
  switch (KeyCode) {
    case kNavKeyPageUp: psZoomIn(); break;
    case kNavKeyPageDown: psZoomOut(); break;
    case kNavKeyHome: psFitSystem(); break;
    case kNavKeyEnd:
      psShowSide(side_ == qviSides::qvTop ? qviSides::qvBottom : qviSides::qvTop);
      gsPushViewHistory(centreX_, centreY_, side_, zoom_);
      break;
    default: break;
  }
}

// The view's own keys for a host; KeyBoardEnabled is not consulted. A running paint is told to
// start over before the view moves.
void Quorvex::SendKey(int32_t KeyCode, int32_t Shift) {
  const qviFileStatus status = State().fileStatus;
  if (status == qviFileStatus::qvFSWorking || status == qviFileStatus::qvFSWorkingWithErrors) return;
  psClearPopUp();
  if (Shift > 2 || KeyCode < kNavKeyPageUp || KeyCode > kNavKeyDown) return;
  if (painting_) restart_ = 1;
  if (KeyCode <= kNavKeyHome)
    psViewKey(KeyCode, Shift);
  else
    psPanKey(KeyCode);
}

void Quorvex::gsPushViewHistory(float X, float Y, qviSides side, float Zoom) {
  if (historyCount_ > 10) {
    for (int32_t i = 1; i <= 10; ++i) history_[i - 1] = history_[i];
    historyCount_ = 10;
  }
  history_[historyCount_] = {X, Y, side, Zoom};
  historyIndex_ = historyCount_;
  ++historyCount_;
}

void Quorvex::ViewPortTab(qviDirection direction) {
  bool stepped = false;
  if (direction == qviDirection::qvBackward) {
    if (historyIndex_ == 0)
      platform::CurrentDesktop().Beep();
    else
      --historyIndex_, stepped = true;
  } else if (historyIndex_ <= 9 && history_[historyIndex_ + 1].Side != qviSides::qvNone) {
    ++historyIndex_;
    stepped = true;
  } else {
    platform::CurrentDesktop().Beep();
  }
  const HistoryEntry& e = history_[historyIndex_];
  if (stepped) {
    centreX_ = e.X;
    centreY_ = e.Y;
    zoom_ = e.Zoom;
  }
  psShowSide(e.Side);
}

void Quorvex::ResizeTick() {
  tmrResize.Stop();
  psSetViewScale(side_);
  psSetHScrollRange();
  psSetVScrollRange();
  RaiseScale(events_.ScalingView, side_);
  psSetScrollSteps();
  viewChanged_ = true;
  RaiseScale(events_.ScaledView, side_);
  psDrawSideIndicator(false);
  suppress_ = false;
  if (autoRedraw_) RequestPaint();
}

}  // namespace qsb
