/*
 * Turns the snap tick boxes into bit masks and back, and passes changes on to the main window's
 * snap state. That state, held in views_, is the master copy: RefreshDisplay fills the boxes from
 * it, while a click rebuilds the mask from the boxes, saves it, works out the mask in force and
 * then publishes it.
 */
#include "app/views/mouse_snap_form.h"

#include "app/base/program_settings.h"
#include "app/base/units.h"
#include "app/views/main_views.h"
#include "app/views/view_names.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

// In box bits, 445 is 1+4+8+16+32+128+256, which ticks all press boxes except 1 and 6; 565 is
// 1+4+16+32+512, release boxes 0, 2, 4, 5 and 6.
constexpr int32_t kSnapResetPress = 445, kSnapResetRelease = 565;

void SaveSnapBoxMask(const char* key, int32_t mask) {
  // An empty mask is not written, so the stored setting keeps the last mask that had a box ticked.
  if (mask <= 0) return;
  SaveTarnwickSetting(key, std::to_string(mask));
}

}  // namespace

void frmMouseSnap::SetMDSnapDisplay(int32_t mask) {
  for (int32_t i = 0; i < 9; ++i) md[i] = (mask & MDBit(i)) != 0;
}

void frmMouseSnap::SetMUSnapDisplay(int32_t mask) {
  // Release box 6 tests bit 512 rather than 64, so a mask of 513 ticks boxes 0 and 6.
  for (int32_t i = 0; i < 7; ++i) mu[i] = (mask & MUBit(i)) != 0;
}

int32_t frmMouseSnap::BoxesMD() const {
  int32_t mask = 0;
  for (int32_t i = 0; i < 9; ++i)
    if (md[i]) mask |= MDBit(i);
  return mask;
}

int32_t frmMouseSnap::BoxesMU() const {
  int32_t mask = 0;
  for (int32_t i = 0; i < 7; ++i)
    if (mu[i]) mask |= MUBit(i);
  return mask;
}

int32_t frmMouseSnap::GetMDSnapValue() const { return enabled ? BoxesMD() : 0; }
int32_t frmMouseSnap::GetMUSnapValue() const { return enabled ? BoxesMU() : 0; }

void frmMouseSnap::RefreshDisplay() {
  SetMDSnapDisplay(views_.gMouseDownSnapSetting);
  SetMUSnapDisplay(views_.gMouseUpSnapSetting);
  enabled = views_.gSnapOn;
}

void frmMouseSnap::MouseDownDisplay(int32_t snappedTo, float x, float y) {
  locX[0] = platform::FormatSingle(gfConvInchesToDisplayUnits(x, 4));
  locY[0] = platform::FormatSingle(gfConvInchesToDisplayUnits(y, 4));
  snapTo[0] = gfSnapTypeName(snappedTo);
}

void frmMouseSnap::MouseUpDisplay(int32_t snappedTo, float x, float y) {
  locX[1] = platform::FormatSingle(gfConvInchesToDisplayUnits(x, 4));
  locY[1] = platform::FormatSingle(gfConvInchesToDisplayUnits(y, 4));
  snapTo[1] = gfSnapTypeName(snappedTo);
}

// The mask is taken from the boxes whether or not snapping is on, so a click while it is off
// keeps the box's mask (the switch alone decides the mask in force).
void frmMouseSnap::MDSnapClick(int32_t index, bool ticked) {
  if (index < 0 || index > 8) return;
  md[index] = ticked;
  views_.gMouseDownSnapSetting = BoxesMD();
  SaveSnapBoxMask("MDSnap", views_.gMouseDownSnapSetting);
  // Boxes 0 and 2 make a setting of 5; the mask in force is then 5 with snapping on and 0 with it
  // off.
  views_.gMouseDownSnap = views_.gSnapOn ? views_.gMouseDownSnapSetting : 0;
  views_.PublishSnapState();
}

void frmMouseSnap::MUSnapClick(int32_t index, bool ticked) {
  if (index < 0 || index > 6) return;
  mu[index] = ticked;
  views_.gMouseUpSnapSetting = BoxesMU();
  SaveSnapBoxMask("MUSnap", views_.gMouseUpSnapSetting);
  views_.gMouseUpSnap = views_.gSnapOn ? views_.gMouseUpSnapSetting : 0;
  views_.PublishSnapState();
}

void frmMouseSnap::SnapEnabledClick(bool ticked) {
  enabled = ticked;
  // The switch is stored before SetSnap is called, so the call finds the new state; the boxes keep
  // their ticks.
  views_.gSnapOn = ticked;
  views_.SetSnap(false);
}

void frmMouseSnap::Reset() {
  views_.gMouseDownSnapSetting = kSnapResetPress;
  views_.gMouseUpSnapSetting = kSnapResetRelease;
  views_.gSnapOn = true;
  RefreshDisplay();
  views_.SetSnap(false);
}

}  // namespace qx
