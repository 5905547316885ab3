/*
 * Converts lengths between unit codes through direct factors, then range-checks and rounds the
 * result. The inch-based wrappers call gfConvUnits first and RoundTo second, so a value too large
 * for single precision is raised before any rounding. The display-unit functions read the
 * program's shared display unit at each call, so they follow a change of that setting at once. The
 * plane helpers and the percent change keep no state and do not depend on units.
 */
#include "app/base/units.h"

#include <cmath>
#include <utility>

#include "app/base/program_state.h"
#include "boardlib/geometry/geometry.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qx {

namespace {

// Indexed by unit code, so the order must match the codes in Convert and the bound in Known.
// gfSetCaptionUnits also walks this list to find old tags.
constexpr const char* kShort[] = {"In", "cm", "mils", "mm", "um"};
constexpr const char* kLong[] = {"Inches", "Centimeters", "Milli-Inches", "Millimeters", "Micrometers"};

bool Known(int32_t units) { return units >= 0 && units <= 4; }

// A conversion's result: one that overflowed single precision, or came of an invalid operation,
// is raised to the caller as the floating-point error rather than passed on as infinity or NaN.
float Checked(float value, const char* where) {
  if (!std::isfinite(value)) platform::Raise(platform::err::kOverflow, where);
  return value;
}

// Scales, rounds and scales back in double: 2.54 with digits 1 goes to 25.4, then 25, then 2.5.
float RoundTo(float value, int16_t digits, const char* where) {
  if (digits == 0) return value;
  const double scale = std::pow(10.0, digits);
  return Checked(static_cast<float>(platform::RoundHalfEven(static_cast<double>(value) * scale) / scale), where);
}

// The two codes pack into one case number: 3 to 0 is 3 * 5 + 0 = 15. Pairs stay distinct only
// while both codes are 0 to 4, so the caller checks them first; 0 and 7 would otherwise land on
// case 7, centimetres to mils.
float Convert(float v, int32_t fromUnits, int32_t toUnits) {
  switch (fromUnits * 5 + toUnits) {
    case 0 * 5 + 1: return v * 2.54f;
    case 0 * 5 + 2: return v * 1000.0f;
    case 0 * 5 + 3: return v * 25.4f;
    case 0 * 5 + 4: return v * 25400.0f;
    case 1 * 5 + 0: return v / 2.54f;
    case 1 * 5 + 2: return v * 1000.0f / 2.54f;
    case 1 * 5 + 3: return v * 10.0f;
    case 1 * 5 + 4: return v * 10000.0f;
    case 2 * 5 + 0: return v / 1000.0f;
    case 2 * 5 + 1: return v / 1000.0f * 2.54f;
    case 2 * 5 + 3: return v / 1000.0f * 25.4f;
    case 2 * 5 + 4: return v / 1000.0f * 25400.0f;
    case 3 * 5 + 0: return v * 0.03937008f;
    case 3 * 5 + 1: return v / 10.0f;
    case 3 * 5 + 2: return v * 0.03937008f * 1000.0f;
    case 3 * 5 + 4: return v * 1000.0f;
    case 4 * 5 + 0: return v * 0.00003937008f;
    case 4 * 5 + 1: return v / 10000.0f;
    case 4 * 5 + 2: return v * 0.00003937008f * 1000.0f;
    case 4 * 5 + 3: return v / 1000.0f;
    default: return 0.0f;
  }
}

}  // namespace

float gfConvUnits(float value, int32_t fromUnits, int32_t toUnits) {
  // Equal codes are answered before the range test, so even an unknown code paired with itself
  // returns the value.
  if (fromUnits == toUnits) return value;
  if (!Known(fromUnits) || !Known(toUnits)) return 0.0f;
  return Checked(Convert(value, fromUnits, toUnits), "gfConvUnits");
}

float gfConvInchesToUnits(float value, int32_t toUnits, int16_t digits) {
  return RoundTo(gfConvUnits(value, 0, toUnits), digits, "gfConvInchesToUnits");
}

float gfConvInchesToDisplayUnits(float value, int16_t digits) {
  return RoundTo(gfConvUnits(value, 0, Program().tables.gDisplayUnits), digits, "gfConvInchesToDisplayUnits");
}

float gfConvDisplayUnitsToInches(float value, int16_t digits) {
  return RoundTo(gfConvUnits(value, Program().tables.gDisplayUnits, 0), digits, "gfConvDisplayUnitsToInches");
}

std::string gfGetUnitsLabel(int32_t units, bool longName) {
  if (!Known(units)) return {};
  return longName ? kLong[units] : kShort[units];
}

std::string gfSetCaptionUnits(std::string_view caption) {
  std::string text(caption);
  for (const char* label : kShort) {
    const std::string suffix = std::string(" (") + label + ")";
    // Searches from the start again after each erase, so "Width (mm) (In)" shrinks to "Width" and
    // repeated calls do not pile up tags.
    for (size_t at; (at = text.find(suffix)) != std::string::npos;) text.erase(at, suffix.size());
  }
  return text + " (" + gfGetUnitsLabel(Program().tables.gDisplayUnits, false) + ")";
}

void gsPolarToXY(float r, float a, float& x, float& y) {
  constexpr double kPi = qsb::kPiExact, kTwoPi = 2 * kPi, kHalfPi = kPi / 2, kThreeHalfPi = 3 * kPi / 2;
  // At most one turn is added or taken: -7 becomes about -0.717 and is handled, while -10 becomes
  // about -3.717, which no branch below accepts.
  if (a < 0) a = static_cast<float>(a + kTwoPi);
  if (a > qsb::kTwoPiS) a = static_cast<float>(a - kTwoPi);
  const double ad = a;
  // x is written last, after both values have passed the check, so an overflow leaves both outputs
  // untouched.
  auto set = [&](double nx, double ny) {
    const float fx = Checked(static_cast<float>(nx), "gsPolarToXY");
    y = Checked(static_cast<float>(ny), "gsPolarToXY");
    x = fx;
  };
  // The quarter turns get exact zeros, because the cosine of a single-precision half pi is about
  // -4e-8 and not 0.
  if (a == 0.0f)
    set(r, 0);
  else if (a > 0 && a < qsb::kHalfPiS)
    set(r * std::cos(ad), r * std::sin(ad));
  else if (std::fabs(ad - kHalfPi) < 1e-6)
    set(0, r);
  else if (a > qsb::kHalfPiS && a < qsb::kPiS)
    set(-std::fabs(r * std::cos(kPi - ad)), std::fabs(r * std::sin(kPi - ad)));
  else if (std::fabs(ad - kPi) < 1e-6)
    set(-r, 0);
  else if (a > qsb::kPiS && a < qsb::kThreeHalfPiS)
    set(-std::fabs(r * std::cos(ad - kPi)), -std::fabs(r * std::sin(ad - kPi)));
  else if (std::fabs(ad - kThreeHalfPi) < 1e-6)
    set(0, -r);
  else if (a > qsb::kThreeHalfPiS && a < qsb::kTwoPiS)
    set(std::fabs(r * std::sin(ad - kThreeHalfPi)), -std::fabs(r * std::cos(ad - kThreeHalfPi)));
  else if (a == qsb::kTwoPiS)
    set(r, 0);
  else if (std::fabs(std::fabs(ad) - kHalfPi) < 1e-6)
    set(0, -r);
  else if (a > -qsb::kHalfPiS && a < 0)
    set(r * std::cos(ad), r * std::sin(ad));
}

void gsRotateXY90(float& x, float& y, int32_t direction) {
  // Both old values are needed, since x is overwritten before y is computed. Direction 0 takes (1,
  // 0) to (0, -1).
  const float ox = x, oy = y;
  if (direction == 0) {
    x = oy;
    y = -ox;
  } else if (direction == 1) {
    x = -oy;
    y = ox;
  }
}

void gsSwapLong(int32_t& a, int32_t& b) { std::swap(a, b); }

float gfCalcPercentChange(double first, double second, int16_t digits) {
  // Written as a negated test so that a NaN in first also gives 0.
  if (!(first > 0) || !std::isfinite(first) || !std::isfinite(second)) return 0.0f;
  const double change = (second - first) / first * 100.0;
  if (!std::isfinite(change)) return 0.0f;
  // Digits 0 rounds to a whole number here, unlike in RoundTo: 3 to 4 gives 33.
  const double scale = std::pow(10.0, digits);
  const double rounded = platform::RoundHalfEven(change * scale) / scale;
  // The limit lies just under the single-precision maximum, which keeps the cast below in range.
  if (!std::isfinite(rounded) || std::fabs(rounded) > 3.4e38) return 0.0f;
  return static_cast<float>(rounded);
}

}  // namespace qx
