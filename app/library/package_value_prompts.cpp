/*
 * Asks for sizes and positions in the package editor and turns the answers into stored values.
 * Typed text becomes a number in gfReadPromptNumber, is checked against limits where there are
 * any, and pfWriteValue converts it from the display unit to inches (unit 0); pfReadValue goes the
 * other way for display. The display unit is one shared setting that falls back to the program's
 * own while the editor has none. Outputs are written only once every answer is accepted, so a
 * cancelled prompt leaves the caller's values alone.
 */
#include "app/library/package_value_prompts.h"

#include <cmath>

#include "app/base/program_state.h"
#include "app/base/units.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Shared by all prompts for the life of the program; -1 means the editor has no unit of its own.
int32_t& PkgEditorUnits() {
  static int32_t units = -1;
  return units;
}

int32_t PkgPromptUnits() { return gfPackageEditorUnits(); }

// 0 decimals means no rounding at all, not rounding to whole numbers. Ties go to the even digit:
// 0.125 at 2 decimals becomes 0.12.
float PkgPromptRound(float value, int32_t decimals) {
  if (decimals == 0) return value;
  const double scale = std::pow(10.0, decimals);
  return static_cast<float>(platform::RoundHalfEven(static_cast<double>(value) * scale) / scale);
}

std::string PkgPromptText(float value) { return platform::FormatSingle(value); }

// Two answers in a row; false at the first empty or invalid one (after its message).
bool PkgPromptPair(const std::string& firstPrompt, const std::string& secondPrompt, const std::string& title,
                   const std::string& firstDefault, const std::string& secondDefault, float& first, float& second) {
  float values[2] = {0, 0};
  const std::string prompts[2] = {firstPrompt, secondPrompt};
  const std::string defaults[2] = {firstDefault, secondDefault};
  for (int k = 0; k < 2; ++k) {
    const std::string answer = platform::InputBox(prompts[k], title, defaults[k]);
    if (answer.empty()) return false;
    const auto number = gfReadPromptNumber(answer);
    if (!number) {
      platform::MsgBox("Invalid Value: " + answer);
      return false;
    }
    values[k] = *number;
  }
  first = values[0];
  second = values[1];
  return true;
}

}  // namespace

int32_t gfPackageEditorUnits() { return PkgEditorUnits() >= 0 ? PkgEditorUnits() : Program().tables.gDisplayUnits; }

// A value outside 0 to 4 clears the choice, which brings back the program's display unit.
void gsSetPackageEditorUnits(int32_t units) { PkgEditorUnits() = units >= 0 && units <= 4 ? units : -1; }

// A comma is read as the decimal point, never as a thousands separator: "1,250" gives 1.25.
std::optional<float> gfReadPromptNumber(const std::string& text) {
  std::string t = text;
  for (char& c : t)
    if (c == ',') c = '.';
  double value = 0;
  // The bound lies just below the largest float, so the cast that follows cannot overflow.
  if (!platform::TryParseDouble(t, value) || !std::isfinite(value) || std::fabs(value) > 3.4e38) return std::nullopt;
  return static_cast<float>(value);
}

// Rounds after converting, so the decimals count in inches. The prompts pass 0 to keep full
// precision.
float pfWriteValue(float displayValue, int32_t decimals) {
  return PkgPromptRound(gfConvUnits(displayValue, PkgPromptUnits(), 0), decimals);
}

float pfReadValue(float inches, int32_t decimals) {
  return PkgPromptRound(gfConvUnits(inches, 0, PkgPromptUnits()), decimals);
}

bool pfValidateRange(const std::string& text, float low, float high, bool showMessage, bool boundsInDisplayUnits) {
  // Limits in inches are converted unrounded, so both the comparison and the message use the unit
  // the user types in. At 25.4 units to the inch, 0.001 and 5 become 0.0254 and 127. Both ends are
  // allowed.
  if (!boundsInDisplayUnits) {
    low = pfReadValue(low, 0);
    high = pfReadValue(high, 0);
  }
  const auto number = gfReadPromptNumber(text);
  if (!number) {
    if (showMessage) platform::MsgBox("'" + text + "' is not a valid value!");
    return false;
  }
  if (*number < low || *number > high) {
    if (showMessage) platform::MsgBox("Enter a value from " + PkgPromptText(low) + " to " + PkgPromptText(high) + "!");
    return false;
  }
  return true;
}

bool pfPromptForSingleValue(float current, float& value, const std::string& prompt, float low, float high) {
  const std::string units = gfGetUnitsLabel(PkgPromptUnits(), true);
  const std::string shown = (prompt.empty() ? std::string("Enter the Value") : prompt) + " in " + units;
  const std::string answer = platform::InputBox(shown, "Set Value", PkgPromptText(pfReadValue(current, 3)));
  if (answer.empty()) return false;
  // Limits of 0 and 0 mean no range; the text must then only be a number.
  if (low != 0 || high != 0) {
    if (!pfValidateRange(answer, low, high, true, false)) return false;
  } else if (!gfReadPromptNumber(answer)) {
    platform::MsgBox("Invalid Value: " + answer);
    return false;
  }
  // Reading the answer again cannot fail here, as both branches above have already turned away
  // text that is not a number.
  value = pfWriteValue(*gfReadPromptNumber(answer), 0);
  return true;
}

bool pfPromptForWidthHeight(float defaultWidth, float defaultHeight, float& width, float& height) {
  const std::string units = gfGetUnitsLabel(PkgPromptUnits(), true);
  float w = 0, h = 0;
  if (!PkgPromptPair("Enter the Width in " + units, "Enter the Height in " + units, "Set Width,Height",
                     PkgPromptText(pfReadValue(defaultWidth, 4)), PkgPromptText(pfReadValue(defaultHeight, 4)), w, h))
    return false;
  // The sign is dropped, so -0.5 is taken as 0.5. Zero is let through.
  width = pfWriteValue(std::fabs(w), 0);
  height = pfWriteValue(std::fabs(h), 0);
  return true;
}

bool pfPromptForXYOffset(float defaultX, float defaultY, float& x, float& y, const std::string& title) {
  const std::string units = gfGetUnitsLabel(PkgPromptUnits(), true);
  float a = 0, b = 0;
  if (!PkgPromptPair("Enter the X Offset in " + units, "Enter the Y Offset in " + units,
                     title.empty() ? "Set X,Y Offset" : title, PkgPromptText(PkgPromptRound(defaultX, 5)),
                     PkgPromptText(PkgPromptRound(defaultY, 5)), a, b))
    return false;
  // Offsets keep their sign and have no range check.
  x = pfWriteValue(a, 0);
  y = pfWriteValue(b, 0);
  return true;
}

bool pfPromptForXYLocation(float defaultX, float defaultY, float& x, float& y, const std::string& title) {
  const std::string units = gfGetUnitsLabel(PkgPromptUnits(), true);
  float a = 0, b = 0;
  if (!PkgPromptPair("Enter the X value in " + units, "Enter the Y value in " + units,
                     title.empty() ? "Set X,Y Location" : title, PkgPromptText(PkgPromptRound(defaultX, 5)),
                     PkgPromptText(PkgPromptRound(defaultY, 5)), a, b))
    return false;
  x = pfWriteValue(a, 0);
  y = pfWriteValue(b, 0);
  return true;
}

std::string pfAddUnitsToCaption(const std::string& caption) {
  std::string out = caption;
  for (int32_t units = 0; units <= 4; ++units) {
    const std::string tag = " (" + gfGetUnitsLabel(units, false) + ")";
    // Old unit tags are removed first, so repeated calls replace the unit instead of adding
    // another. The search restarts at the front because an erase can join text into a new match.
    for (size_t at = out.find(tag); at != std::string::npos; at = out.find(tag)) out.erase(at, tag.size());
  }
  return out + " (" + gfGetUnitsLabel(PkgPromptUnits(), false) + ")";
}

}  // namespace qx
