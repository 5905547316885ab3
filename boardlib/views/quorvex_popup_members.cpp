// The board view's pop-up text: built while the pointer rests, shown as the picture's tool tip
// (and in lblObject), taken away by an empty text, a press, a key or the tool-tip timer. The
// flash timers of the part and the arrows pause while a tool tip shows and restart after it.
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/cutout_drag.h"
#include "boardlib/geometry/drag_move.h"
#include "boardlib/geometry/pick_radius.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_popup.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {
constexpr float kRestShare = 0.02f;    // a move of at most this share of the view is a rest
constexpr float kPopUpRadius = 0.01f;  // the pop-up searches this share of the view's width
}  // namespace

void Quorvex::psInitOverlays() {
  markers_ = ViewMarkers{};
  arrows_ = ViewArrows{};
  gsShowOffsetMode(markers_.offset, lblOffset);
  lblMark.Caption = markers_.Text(0, units_);
  for (int32_t i = 0; i < 2; ++i) {
    tmrPad[i].Stop();
    tmrPad[i].Tick = [this, i] { psPadTimerTick(i); };
  }
  tmrToolTip.Tick = [this] { psToolTipTick(); };
  popUpTimeLimit_ = popUpInterval_ != 0;  // the time limit is off exactly for interval 0
}

std::string Quorvex::MousePopUpFields() {
  if (popUpFieldList_.empty()) popUpFieldList_ = kDefaultPopUpFields;
  return popUpFieldList_;
}

void Quorvex::SetMousePopUpFields(const std::string& text) {
  gsSetMousePopUpFields(text);
  popUpFieldList_ = text;
}

std::string Quorvex::MarkerPopUpText(qviWhichMarker WhichMarker) const {
  const auto which = static_cast<int32_t>(WhichMarker);
  return ViewMarkers::Valid(which) ? markers_.records[static_cast<size_t>(which)].PopUpText : std::string{};
}

void Quorvex::SetMarkerPopUpText(qviWhichMarker WhichMarker, const std::string& text) {
  const auto which = static_cast<int32_t>(WhichMarker);
  if (ViewMarkers::Valid(which)) markers_.records[static_cast<size_t>(which)].PopUpText = text;
}

void Quorvex::psClearPopUp() {
  if (painting_ || pictureToolTip_.empty()) return;
  pictureToolTip_.clear();
  if (popUpTimeLimit_) tmrToolTip.Stop();
  lastPopUpText_.clear();
  popUpShown_ = false;
}

// The pointer rests (no shift key, no band, no drag): the pop-up text of the point is built
// when the pointer moved little, shown when it changed and taken away when it is empty.
void Quorvex::psPointerAtRest(int32_t Button, float X, float Y) {
  // A drag of a drawing object or a cutout under way shows no pop-up.
  if (CutoutDrag().active || ModelRootState().drag.elementDrag || ModelRootState().drag.objectDrag) {
    psShowPointerPosition(X, Y);
    return;
  }
  std::string text;
  if (Button == 0 && RenderingState().dragMode == 0) {
    const float w = ViewScaleWidth(), h = ViewScaleHeight();
    if (!gfIsDragMove(X, Y, lastX_, lastY_, w, h, kRestShare)) {
      // The shared search radius follows the zoom: each pop-up sets it from the width shown,
      // and MouseSearchRadius reads it back until the next one.
      const float radius = kPopUpRadius * std::fabs(w);
      SetPickRadius(radius);
      text = gfGetMousePopUpText(X, Y, side_, key_, markers_.records, units_, radius);
      const std::string marker =
          gfGetMarkerPopUpText(X, Y, side_, markers_.records, markers_.offset, units_, radius);
      if (!marker.empty()) text += " " + marker;
      if (statusBarVisible_) lblObject.Caption = text;
    }
    psShowPointerPosition(X, Y);
  }
  if (!text.empty()) {
    if (popUpShow_ && popUpAllowed_ && !painting_ && text != lastPopUpText_) {
      picture_->SetDrawMode(platform::DrawMode::NotXorPen);
      pictureToolTip_ = text;
      if (popUpTimeLimit_) {
        tmrToolTip.Stop();
        tmrToolTip.Start();
      }
      popUpShown_ = true;
      lastPopUpText_ = text;
    }
  } else if (popUpShown_) {
    psClearPopUp();
    psRestartFlashTimers();
  }
  if (text.empty() && !popUpShown_) psShowPointerPosition(X, Y);
}

std::shared_ptr<Part> Quorvex::pfGetShownCurrentPart() {
  auto board = CurrentCircuitBoard();
  if (!board) return nullptr;
  if (auto inView = board->InView(); inView && !inView->Visible(key_)) return nullptr;
  Product* product = board->Container();
  if (!product || (product->InView() && !product->InView()->Visible(key_))) return nullptr;
  auto parts = board->Parts();
  return parts ? parts->Current() : nullptr;
}

void Quorvex::psRestartFlashTimers() {
  if (hlFlash_ && pfGetShownCurrentPart()) {
    tmrPart.Stop();
    tmrPart.Start();
  }
  for (int32_t i = 0; i < 2; ++i) {
    const ArrowEntry& a = arrows_.arrows[static_cast<size_t>(i)].entry;
    if (a.shown && a.arrowType == qviArrowType::qvATFlashPad) {
      tmrPad[i].Stop();
      tmrPad[i].Start();
    }
  }
}

void Quorvex::psEnableBlinkTimers(bool enabled) {
  if (hlFlash_ && pfGetShownCurrentPart()) tmrPart.SetEnabled(enabled);
  for (int32_t i = 0; i < 2; ++i) {
    const ArrowEntry& a = arrows_.arrows[static_cast<size_t>(i)].entry;
    if (a.shown && a.arrowType == qviArrowType::qvATFlashPad) tmrPad[i].SetEnabled(enabled);
  }
}

void Quorvex::psToolTipTick() {
  if (popUpTimeLimit_) {
    pictureToolTip_.clear();
    tmrToolTip.Stop();
    lastPopUpText_.clear();
  }
  psRestartFlashTimers();
}

}  // namespace qsb
