/*
 * Names snap types, tests and moves what a board view shows, and keeps the mouse snap masks. Each
 * mask has a configured value, which goes to the settings store, and an in-use value, which is
 * zero while snapping is off. gsLoadSnapSettings fills both and switches snapping on; the setters
 * and gsSetSnapEnabled then keep the pair in step.
 */
#include "app/views/view_names.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdint>

#include "app/views/view_helper_state.h"
#include "boardlib/parts/part.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_arrows.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/services.h"
#include "platform/ui/settings.h"

namespace qx {

namespace {

constexpr char kViewSettingsApp[] = "Quorvex";
constexpr char kViewSettingsSection[] = "Settings";
// In the bits named by gfSnapTypeName, 445 is 256+128+32+16+8+4+1 and 565 is 512+32+16+4+1.
constexpr int32_t kDefaultMDSnap = 445;
constexpr int32_t kDefaultMUSnap = 565;

// A stored mask: a whole decimal number that fits 32 bits (blanks around allowed), taken as it
// is; any other text gives the default.
int32_t ReadSnapMask(const char* key, int32_t fallback) {
  const auto& store = platform::Services().settings;
  if (!store) return fallback;
  std::string text = store->GetSetting(kViewSettingsApp, kViewSettingsSection, key, "");
  const auto notBlank = [](unsigned char c) { return !std::isspace(c); };
  text.erase(text.begin(), std::find_if(text.begin(), text.end(), notBlank));
  text.erase(std::find_if(text.rbegin(), text.rend(), notBlank).base(), text.end());
  if (text.empty()) return fallback;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // Text such as "12x" leaves end before the terminator, and a number too long for strtoll
  // saturates outside the 32-bit range, so both give the default.
  if (!end || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return fallback;
  return static_cast<int32_t>(value);
}

void SaveSnapMask(const char* key, int32_t mask) {
  // Zero or less is not written, so the mask stored earlier stays and returns at the next load.
  if (mask <= 0) return;
  if (const auto& store = platform::Services().settings)
    store->SaveSetting(kViewSettingsApp, kViewSettingsSection, key, std::to_string(mask));
}

}  // namespace

std::string gfSnapTypeName(int32_t snap) {
  switch (snap) {
    case 0: return "None";
    case 1: return "Pad";
    case 2: return "Trace";
    case 4: return "Drill";
    case 8: return "Probe";
    case 16: return "Grid";
    case 32: return "DrawingObject";
    case 64: return "Trace Corner";
    case 128: return "Part Center";
    case 256: return "Arc Center";
    case 512: return "Arc";
    // Only single bits have a name; a combined mask such as 5 (pad and drill) gives an empty
    // string.
    default: return {};
  }
}

bool gfIsPointInView(const qsb::Quorvex& view, float x, float y, qsb::qviSides side) {
  if (side != view.Side() && side != qsb::qviSides::qvAny) return false;
  const float left = view.ViewScaleLeft(), top = view.ViewScaleTop();
  const float right = left + view.ViewScaleWidth(), bottom = top + view.ViewScaleHeight();
  // Ordering the edges lets a negative extent work: top 10 with height -4 spans 6 to 10. Points on
  // an edge count as inside.
  return x >= std::min(left, right) && x <= std::max(left, right) && y >= std::min(top, bottom) &&
         y <= std::max(top, bottom);
}

bool gfPassCtrlKeyToView(int16_t keyCode, int16_t shift, qsb::Quorvex& view) {
  // Shift must be exactly 2, Ctrl alone; codes 33 to 40 are Page Up, Page Down, End, Home and the
  // arrow keys.
  if (shift != 2 || keyCode < 33 || keyCode > 40) return false;
  view.SendKey(keyCode, shift);
  return true;
}

// An unknown pin hides arrow 1, while a null part leaves it as it was. moved is only ever set to
// true, so the caller must clear it first.
void gsPointToPin(qsb::Part* part, const std::string& pinName, qsb::Quorvex& view, bool keepView,
                  bool& moved) {
  if (!part) return;
  const int32_t pin = part->LookUpPin(pinName);
  if (pin < 1) {
    view.SetArrow(1, qsb::ArrowArguments{}, false);
    return;
  }
  const ViewArrowSettings& a = ViewHelpers().arrows;
  qsb::ArrowArguments args;
  args.X = part->PinX(pin);
  args.Y = part->PinY(pin);
  args.Side = part->PinSide(pin);
  args.Color = a.gArrow1Color;
  args.FromDirection = qsb::qviArrowDirection::qvFromLeft;
  args.ArrowType = static_cast<qsb::qviArrowType>(a.gArrow1Type);
  args.ArrowWidth = a.gArrow1Width;
  view.SetArrow(1, args, true);
  if (!keepView && !gfIsPointInView(view, args.X, args.Y, args.Side)) {
    view.SetSide(args.Side, args.X, args.Y);
    moved = true;
  }
}

void gsLoadSnapSettings() {
  SnapState& s = ViewHelpers().snap;
  s.gMDSnap = ReadSnapMask("MDSnap", kDefaultMDSnap);
  s.gMUSnap = ReadSnapMask("MUSnap", kDefaultMUSnap);
  s.gMDSnapInUse = s.gMDSnap;
  s.gMUSnapInUse = s.gMUSnap;
  s.gSnapEnabled = true;
}

void gsSetMouseDownSnap(int32_t mask) {
  SnapState& s = ViewHelpers().snap;
  s.gMDSnap = mask & kAllSnapBits;
  SaveSnapMask("MDSnap", s.gMDSnap);
  // While snapping is off the new mask is kept but takes effect only once gsSetSnapEnabled turns
  // snapping on.
  s.gMDSnapInUse = s.gSnapEnabled ? s.gMDSnap : 0;
}

void gsSetMouseUpSnap(int32_t mask) {
  SnapState& s = ViewHelpers().snap;
  s.gMUSnap = mask & kAllSnapBits;
  SaveSnapMask("MUSnap", s.gMUSnap);
  s.gMUSnapInUse = s.gSnapEnabled ? s.gMUSnap : 0;
}

void gsSetSnapEnabled(bool enabled) {
  SnapState& s = ViewHelpers().snap;
  s.gSnapEnabled = enabled;
  s.gMDSnapInUse = enabled ? s.gMDSnap : 0;
  s.gMUSnapInUse = enabled ? s.gMUSnap : 0;
}

}  // namespace qx
