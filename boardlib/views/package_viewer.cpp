// The package viewer: creation, layout, the view scale, zoom, scroll bars and keys.
#include "boardlib/views/package_viewer.h"

#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/rendering/pens.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"
#include "platform/ui/desktop.h"
#include "platform/ui/recording_surface.h"

namespace qsb {

namespace {

// Both bars run over 0 to 10000 whatever the size of the package; scrollStepX_ and scrollStepY_
// turn a thumb position into model units.
constexpr int32_t kScrollRange = 10000;
// SetViewPortZoom ignores a zoom outside these limits; it does not clamp it.
constexpr float kMinZoom = 0.1f, kMaxZoom = 100.0f;
constexpr int32_t kKeyPageUp = 33, kKeyPageDown = 34, kKeyEnd = 35, kKeyHome = 36, kKeyLeft = 37, kKeyUp = 38,
                  kKeyRight = 39, kKeyDown = 40;

int32_t Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Runs a step the toolkit may refuse; a refused step is skipped.
template <class F>
bool Try(F&& f) {
  try {
    f();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

PackageViewer::PackageViewer(std::shared_ptr<platform::DrawingSurface> picture)
    : picture_(std::move(picture)) {
  // Without a picture the viewer records its drawing on a surface of its own and resizes that at
  // 15 twips per pixel, so 4500 twips give 300 pixels, with at least 1 pixel each way. A picture
  // passed in gets no resize callback and must be sized by its owner.
  if (!picture_) {
    auto recording = std::make_shared<platform::RecordingSurface>(300, 230, 96.0);
    picture_ = recording;
    resizePicture_ = [recording](float w, float h) {
      recording->SetPixelSize(std::max(1, static_cast<int32_t>(std::lround(w / 15))),
                              std::max(1, static_cast<int32_t>(std::lround(h / 15))));
    };
  }
  picture_->SetBackColor(0xFFFFFF);
  grid_ = std::make_unique<qsb::GridView>();
  for (auto* l : {&lblMark, &lblXY, &lblUnits}) {
    l->FontSize = 8;
    l->Height = 255;
  }
  lblXY.Width = 2500;
  lblUnits.Width = 700;
  lblUnits.Caption = gfGetStatusUnitsLabel(qviUnits::qvInches);
  // The handlers capture this, so they are valid only while the viewer stays at the same address.
  HScroll1.Change = [this] { HScrollChange(); };
  VScroll1.Change = [this] { VScrollChange(); };
  HScroll1.Scroll = [this] { HScrollScroll(); };
  VScroll1.Scroll = [this] { VScrollScroll(); };
  arrows_[0].arrowWidth = arrows_[1].arrowWidth = 0;
}

PackageViewer::~PackageViewer() = default;

// ---------------------------------------------------------------- simple members

qsb::GridView& PackageViewer::Grid() {
  if (!grid_) grid_ = std::make_unique<qsb::GridView>();
  return *grid_;
}

void PackageViewer::SetMousePointer(qviMousePointers v) {
  const int32_t value = static_cast<int32_t>(v);
  if (value < 0 || value > 14) return;
  pointer_ = value;
}

void PackageViewer::SetUnits(qviUnits v) {
  const int32_t value = static_cast<int32_t>(v);
  if (value < 0 || value > 3) return;
  if (v != units_) {
    units_ = v;
    lblUnits.Caption = gfGetStatusUnitsLabel(v);
    if (events_.ChangedDisplayUnits) events_.ChangedDisplayUnits(v);
  }
  // Runs even when the unit is unchanged, unlike the label and the event above.
  if (Grid().TrackDisplay()) psTrackGrid();
}

void PackageViewer::UnitsDblClick() {
  // Steps through units 0 to 3 and wraps, so 3 is followed by 0; the event is raised on each call.
  units_ = static_cast<qviUnits>((static_cast<int32_t>(units_) + 1) % 4);
  lblUnits.Caption = gfGetStatusUnitsLabel(units_);
  if (events_.ChangedDisplayUnits) events_.ChangedDisplayUnits(units_);
}

void PackageViewer::SetStatusBarVisible(bool v) {
  statusBarVisible_ = v;
  psLayoutControls();
  psLayoutStatusBar();
}

void PackageViewer::SetScrollBarsVisible(bool v) {
  scrollBarsVisible_ = v;
  psLayoutControls();
}

// ---------------------------------------------------------------- layout

void PackageViewer::Resize(float width, float height) {
  controlWidth_ = width;
  controlHeight_ = height;
  psLayoutControls();
  psLayoutStatusBar();
}

void PackageViewer::psLayoutControls() {
  const float W = controlWidth_, H = controlHeight_;
  if (W == 0 || H == 0) return;
  layingOut_ = true;
  const float L = 10, T = 10;
  const float PW = scrollBarsVisible_ ? W - VScroll1.Width - 40 : W - 40;
  VScroll1.SetVisible(scrollBarsVisible_);
  float PH = scrollBarsVisible_ ? H - T - HScroll1.Height - lblXY.Height - 20 : H - T - lblXY.Height - 20;
  HScroll1.SetVisible(scrollBarsVisible_);
  // A hidden status bar gives its height to the picture: without scroll bars, a control 3000 high
  // leaves 3000 - 10 - 255 - 20 = 2715, or 2970 with the status bar hidden.
  if (!statusBarVisible_) PH += lblXY.Height;
  // A size below 0 is refused: the picture keeps its last good size.
  pictureLeft_ = L, pictureTop_ = T;
  if (PW > 0 && PH > 0) {
    pictureWidth_ = PW, pictureHeight_ = PH;
    if (resizePicture_) resizePicture_(PW, PH);
  }
  // Placed by the stored picture size and not by PW and PH, so the bars stay against the picture
  // when a new size was refused.
  HScroll1.Left = L, HScroll1.Top = T + pictureHeight_, HScroll1.Width = pictureWidth_;
  VScroll1.Left = L + pictureWidth_, VScroll1.Top = T + 20;
  if (pictureHeight_ - 20 > 0) VScroll1.Height = pictureHeight_ - 20;
  layingOut_ = false;
}

void PackageViewer::psLayoutStatusBar() {
  for (auto* l : {&lblMark, &lblXY, &lblUnits}) l->Visible = statusBarVisible_;
  if (!statusBarVisible_) return;
  const float H = controlHeight_, W = controlWidth_;
  lblXY.Top = H - lblXY.Height;
  lblUnits.Top = lblXY.Top;
  // Laid out from the right, and the mark label takes what remains. With the constructor's widths
  // and W = 6000, the units start at 5300, the coordinates at 2780, and the mark is 2780 wide.
  lblUnits.Left = W - lblUnits.Width;
  lblXY.Left = lblUnits.Left - lblXY.Width - 20;
  lblMark.Top = lblXY.Top;
  lblMark.Left = 0;
  if (lblXY.Left > 0) lblMark.Width = lblXY.Left;
}

// ---------------------------------------------------------------- package, fit and scale

void PackageViewer::PictureSize(double& width, double& height) const {
  // The laid-out size in twips; the picture's pixels before the first layout.
  width = pictureWidth_ > 0 ? pictureWidth_ : picture_->PixelWidth();
  height = pictureHeight_ > 0 ? pictureHeight_ : picture_->PixelHeight();
}

void PackageViewer::SetPackage(std::shared_ptr<GCPackage> package) {
  package_ = std::move(package);
  // Drops the old package's scale. After a null package the zoom stays 0, which the scale, step
  // and key code read as 1.
  baseWidth_ = zoom_ = centreX_ = centreY_ = 0;
  if (!package_) return;
  // The order matters: the fit computes missing extents, the centre is read from them, the scale
  // needs the centre, and the scroll bars are measured from the scale.
  psFitPackage();
  centreX_ = package_->Metric(qviMetric::qvMECenter, qviAxes::qvXAxis);
  centreY_ = package_->Metric(qviMetric::qvMECenter, qviAxes::qvYAxis);
  psSetViewScale();
  psResetScrollBars();
  psDrawView();
}

void PackageViewer::psFitPackage() {
  if (package_->Metric(qviMetric::qvMEWidth, qviAxes::qvXAxis) == 0) package_->psComputeExtents();
  const float W = package_->Metric(qviMetric::qvMEWidth, qviAxes::qvXAxis);
  const float H = package_->Metric(qviMetric::qvMEWidth, qviAxes::qvYAxis);
  zoom_ = 1;
  double pw = 0, ph = 0;
  PictureSize(pw, ph);
  // Makes the view 1.1 times the package's longer side in height. For a picture of 3000 by 2000
  // and a package of 2 by 1, the width is 1.5 * 2 * 1.1 = 3.3 and the height follows as 2.2. An
  // extent of 0 leaves baseWidth_ as it was.
  if (W != 0 && H != 0 && pw > 0 && ph > 0) baseWidth_ = static_cast<float>(pw / ph * std::max(W, H) * 1.1);
}

void PackageViewer::psResetView() {
  if (!package_) return;
  psFitPackage();
  centreX_ = package_->Metric(qviMetric::qvMECenter, qviAxes::qvXAxis);
  centreY_ = package_->Metric(qviMetric::qvMECenter, qviAxes::qvYAxis);
  psSetViewScale();
  psResetScrollBars();
  psDrawView();
}

void PackageViewer::psSetViewScale() {
  if (zoom_ == 0) zoom_ = 1;
  const PrintState& print = PrintingState();
  double SW = lastScaleWidth_, SH = lastScaleHeight_;
  // During a print or its preview the last screen scale is used again, and the picture size plays
  // no part.
  if (!print.printPreviewOn && !print.printPageOn) {
    double pw = 0, ph = 0;
    PictureSize(pw, ph);
    SW = baseWidth_ / zoom_;
    // Negative, so that Y grows upwards: a width of 3.3 on a 3000 by 2000 picture gives -2.2, and
    // the top lies 1.1 above the centre.
    SH = pw > 0 ? -SW * ph / pw : 0;
    lastScaleWidth_ = SW, lastScaleHeight_ = SH;
  }
  const double left = centreX_ - SW / 2, top = centreY_ - SH / 2;
  // A refused value (a width of 0 before any fit) ends the operation there.
  try {
    picture_->SetScaleLeft(left);
    picture_->SetScaleWidth(SW);
    picture_->SetScaleHeight(SH);
    picture_->SetScaleTop(top);
  } catch (...) {
    return;
  }
  gsGetScaleBounds(*picture_, viewMinX_, viewMinY_, viewMaxX_, viewMaxY_);
  if (Grid().View() != qviGridView::qvGVNone) psTrackGrid();
}

void PackageViewer::psTrackGrid() { Grid().SetRulerExtents(viewMinX_, viewMinY_, viewMaxX_, viewMaxY_); }

void PackageViewer::Redraw() {
  psSetViewScale();
  psDrawView();
}

void PackageViewer::SetViewPortZoom(float value) {
  if (!package_) return;
  package_->psComputeExtents();
  // A zoom of exactly 1 is a full reset that also recentres the package; other values keep the
  // current centre.
  if (value == 1) {
    psResetView();
    return;
  }
  if (value < kMinZoom || value > kMaxZoom) return;
  zoom_ = value;
  psSetViewScale();
  // The scroll extents are not measured again here. They stay those of the last reset, so a thumb
  // position still means the same model point at the new zoom.
  psSetHScrollRange();
  psSetVScrollRange();
  psSetScrollSteps();
  psDrawView();
}

// ---------------------------------------------------------------- scroll bars

void PackageViewer::psCalcScrollExtents() {
  gateOpen_ = false;
  gsGetScaleBounds(*picture_, viewMinX_, viewMinY_, viewMaxX_, viewMaxY_);
  // Adds a tenth of the view on each side. A view from 0 to 10 scrolls from -1 to 11 with a step
  // of 0.0012, and thumb position 5000 gives 5000 * 0.0012 - 1 = 5, the centre.
  const float padX = std::fabs(viewMaxX_ - viewMinX_) * 0.1f, padY = std::fabs(viewMaxY_ - viewMinY_) * 0.1f;
  scrollMinX_ = viewMinX_ - padX, scrollMaxX_ = viewMaxX_ + padX;
  scrollMinY_ = viewMinY_ - padY, scrollMaxY_ = viewMaxY_ + padY;
  if (scrollMinX_ > scrollMaxX_) std::swap(scrollMinX_, scrollMaxX_);
  if (scrollMinY_ > scrollMaxY_) std::swap(scrollMinY_, scrollMaxY_);
  scrollStepX_ = std::fabs(scrollMaxX_ - scrollMinX_) / kScrollRange;
  scrollStepY_ = std::fabs(scrollMaxY_ - scrollMinY_) / kScrollRange;
  gateOpen_ = true;
}

void PackageViewer::psSetHScrollRange() {
  // While the gate is closed ScrollChanged ignores the bars, so setting limits here does not start
  // a drawing.
  gateOpen_ = false;
  const bool forward = Sign(picture_->ScaleWidth()) == 1;
  Try([&] {
    HScroll1.SetMin(forward ? 0 : kScrollRange);
    HScroll1.SetMax(forward ? kScrollRange : 0);
  });
  // Reached even when a limit was refused; otherwise the bars would stay dead.
  gateOpen_ = true;
}

void PackageViewer::psSetVScrollRange() {
  gateOpen_ = false;
  // With the usual negative height the limits are exchanged: the top of the bar is 10000 and the
  // bottom 0, so a higher thumb means a larger Y.
  const bool forward = Sign(picture_->ScaleHeight()) == 1;
  Try([&] {
    VScroll1.SetMin(forward ? 0 : kScrollRange);
    VScroll1.SetMax(forward ? kScrollRange : 0);
  });
  gateOpen_ = true;
}

void PackageViewer::psResetScrollBars() {
  psCalcScrollExtents();
  psSetHScrollRange();
  psSetVScrollRange();
  gateOpen_ = false;
  // The extents were just measured evenly around the view, so the middle of the range is the
  // current centre.
  Try([&] { HScroll1.SetValue(kScrollRange / 2); });
  Try([&] { VScroll1.SetValue(kScrollRange / 2); });
  gateOpen_ = true;
  psSetScrollSteps();
}

void PackageViewer::psSetScrollSteps() {
  // Steps shrink as the zoom grows: zoom 1 gives 500 and a large change of 2000, zoom 4 gives 125
  // and 500.
  const double s = platform::RoundHalfEven(500.0 / (zoom_ == 0 ? 1 : zoom_));
  // Four times 8191 is 32764, so the large change stays within a signed 16-bit value.
  if (s < 1 || s > 8191) return;
  const int32_t S = static_cast<int32_t>(s);
  gateOpen_ = false;
  Try([&] {
    HScroll1.SetSmallChange(S);
    HScroll1.SetLargeChange(4 * S);
    VScroll1.SetSmallChange(S);
    VScroll1.SetLargeChange(4 * S);
  });
  gateOpen_ = true;
}

// A thumb being dragged moves only the scale origin along its axis; nothing is redrawn.
void PackageViewer::ScrollTo(bool horizontal) {
  if (!package_) return;
  if (horizontal) {
    centreX_ = HScroll1.Value() * scrollStepX_ + scrollMinX_;
    Try([&] { picture_->SetScaleLeft(centreX_ - picture_->ScaleWidth() / 2); });
  } else {
    centreY_ = VScroll1.Value() * scrollStepY_ + scrollMinY_;
    // Holds for either sign of the height: a centre of 5 and a height of -2.2 put the top at 6.1.
    Try([&] { picture_->SetScaleTop(centreY_ - picture_->ScaleHeight() / 2); });
  }
}

void PackageViewer::HScrollScroll() { ScrollTo(true); }
void PackageViewer::VScrollScroll() { ScrollTo(false); }

// Completes what ScrollTo begins: the visible bounds are read again from the moved picture before
// the package is drawn.
void PackageViewer::ApplyScroll(bool horizontal) {
  ScrollTo(horizontal);
  gsGetScaleBounds(*picture_, viewMinX_, viewMinY_, viewMaxX_, viewMaxY_);
  (horizontal ? HScroll1 : VScroll1).SetEnabled(true);
  psDrawView();
}

void PackageViewer::psApplyHScroll() { ApplyScroll(true); }
void PackageViewer::psApplyVScroll() { ApplyScroll(false); }

// A bar's new value, with the gate open: the bar rests while the view follows it.
void PackageViewer::ScrollChanged(bool horizontal) {
  // A closed gate means that code here set the bar and takes care of the view itself, as psPanKey
  // does.
  if (!package_ || !gateOpen_) return;
  platform::ScrollBar& bar = horizontal ? HScroll1 : VScroll1;
  bar.SetEnabled(false);
  // Keeps a change that arrives during the drawing from starting another one inside it.
  gateOpen_ = false;
  ApplyScroll(horizontal);
  bar.SetEnabled(true);
  gateOpen_ = true;
}

void PackageViewer::HScrollChange() { ScrollChanged(true); }
void PackageViewer::VScrollChange() { ScrollChanged(false); }

// ---------------------------------------------------------------- keys

void PackageViewer::PictureKeyDown(int32_t KeyCode, int32_t Shift) {
  // Only reports the key to the host; the view moves when SendKey is called.
  if (events_.KeyDown) events_.KeyDown(KeyCode, Shift);
}

void PackageViewer::SendKey(int32_t KeyCode, int32_t Shift) {
  // A drawing that runs when the key arrives stops; the key's own drawing then runs to its end.
  if (drawing_) drawRequest_ = 1;
  switch (KeyCode) {
    case kKeyPageUp:
    case kKeyPageDown:
    case kKeyHome:
    case kKeyEnd:
      // The zoom keys do nothing when Shift is above 2, while the arrow keys pan whatever it
      // holds.
      if (Shift <= 2) psViewKey(KeyCode);
      break;
    case kKeyLeft:
    case kKeyUp:
    case kKeyRight:
    case kKeyDown: psPanKey(KeyCode); break;
    default: break;
  }
}

void PackageViewer::psViewKey(int32_t KeyCode) {
  const float zoom = zoom_ == 0 ? 1 : zoom_;
  if (KeyCode == kKeyHome) SetViewPortZoom(1);
  // A zoom of 2 becomes 2.1 here or 1.9 below. One step up and one down do not cancel out: they
  // leave 0.9975 of the zoom.
  if (KeyCode == kKeyPageUp) SetViewPortZoom(zoom * 1.05f);
  if (KeyCode == kKeyPageDown) SetViewPortZoom(zoom * 0.95f);
}

void PackageViewer::psPanKey(int32_t KeyCode) {
  // Closed so that setting the bar does not also scroll through its Change handler; the pan is
  // applied once, by the direct call at the end.
  gateOpen_ = false;
  const bool vertical = KeyCode == kKeyUp || KeyCode == kKeyDown;
  platform::ScrollBar& bar = vertical ? VScroll1 : HScroll1;
  int32_t step = bar.SmallChange();
  // The scale's sign turns the key into a bar direction. With a negative height, Up adds the step:
  // 5000 becomes 5500, and at 0.0012 per position the centre rises by 0.6.
  if (KeyCode == kKeyUp) step = -step * Sign(picture_->ScaleHeight());
  if (KeyCode == kKeyDown) step = step * Sign(picture_->ScaleHeight());
  if (KeyCode == kKeyRight) step = step * Sign(picture_->ScaleWidth());
  if (KeyCode == kKeyLeft) step = -step * Sign(picture_->ScaleWidth());
  if (!vertical) HScroll1.SetEnabled(false);
  // A step past the end is refused whole and not shortened: from 9800, a step of 500 would reach
  // 10300, so the thumb stays at 9800.
  if (!Try([&] { bar.SetValue(bar.Value() + step); })) {
    // At the end of the range: the bars stay usable (the gate opens again) and nothing moves.
    platform::CurrentDesktop().Beep();
    HScroll1.SetEnabled(true);
    VScroll1.SetEnabled(true);
    gateOpen_ = true;
    return;
  }
  if (vertical)
    psApplyVScroll();
  else
    psApplyHScroll();
  gateOpen_ = true;
}

}  // namespace qsb
