/*
 * Asks the user for numbers and a few shared choices, and hands a result back only after it has
 * been parsed and checked. Length prompts convert inches to display units for the preset text,
 * collect the entry through AskSingle or AskPair, and convert it back to inches inside Trapped.
 * Rotations, plain numbers and whole numbers skip the unit conversion. The two range checks serve
 * both these prompts and outside callers, and read text with the same parsers.
 */
#include "app/base/input_prompts.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/base/display_units.h"
#include "app/base/eng_values.h"
#include "app/base/file_helpers.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/units.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/ui/messages.h"
#include "platform/ui/show_error.h"

namespace qx {
namespace {

constexpr const char* kSetValue = "Set Value";

void Tell(const std::string& text) { platform::MsgBox(text, platform::MsgBoxStyle::OK); }

std::string UnitsName() { return gfGetUnitsLabel(gfDisplayUnits(), true); }

// A single-precision number in the locale's form or with "."; an overflow is none.
bool ParseSingle(std::string_view text, float& value) {
  if (!gfIsSng(text)) return false;
  // The value may already be overwritten when the result is false, so callers use it only after
  // true.
  value = gfConvToSng(text);
  return std::isfinite(value);
}

// A 32-bit whole number (a fraction rounded, halves to even).
bool ParseLong(std::string_view text, int32_t& value) {
  std::string t(text);
  // The parser is given "." as the decimal sign: with "," as the separator, "2,5" is passed on as
  // "2.5".
  if (!Program().gPointDecimal) std::replace(t.begin(), t.end(), Program().gDecimalSeparator, '.');
  return platform::TryParseInt32(t, value);
}

std::string NotValid(std::string_view text) { return "'" + std::string(text) + "' is not a valid value!"; }

// The prompts raise nothing to their callers: a length too large for the display units (the
// conversion's overflow) is told and the prompt fails, its outputs untouched.
template <typename Ask>
bool Trapped(Ask&& ask) {
  // Passes on the answer of ask. Only platform::Error is caught here; any other exception still
  // reaches the caller. Outputs stay untouched because the callbacks finish their conversions
  // before assigning.
  try {
    return ask();
  } catch (const platform::Error& e) {
    platform::ShowError(e);
    return false;
  }
}

// Asks one number: empty ends with false; with limits the range check, else a number.
bool AskSingle(std::string_view prompt, std::string_view title, const std::string& shown, float min,
               float max, bool limitsInDisplayUnits, std::string& answer, float& value) {
  answer = platform::InputBox(prompt, title, shown);
  if (answer.empty()) return false;
  // One limit other than 0 is enough to switch the check on: 0 to 5 is enforced, while 0 to 0
  // means no limits. AskLong differs here.
  if (min != 0 || max != 0) {
    if (!gfCheckSngInRange(answer, min, max, true, limitsInDisplayUnits)) return false;
  } else if (!ParseSingle(answer, value)) {
    Tell("Invalid Value: " + answer);
    return false;
  }
  // The range check does not hand back the number it parsed, so the entry is parsed again to fill
  // value.
  return ParseSingle(answer, value);
}

// Asks one whole number: empty ends with false; the range check only when both limits are given
// (a single 0 limit means none), else a whole number. The value is written only when it passes.
bool AskLong(std::string_view prompt, int32_t shown, int32_t min, int32_t max, int32_t& value) {
  const std::string answer = platform::InputBox(prompt, kSetValue, platform::FormatInt(shown));
  if (answer.empty()) return false;
  int32_t entered = 0;
  // Both limits must differ from 0: 1 to 5 is enforced, but with 0 to 5 an entry of 9 is accepted.
  if (min != 0 && max != 0) {
    if (!gfCheckLongInRange(answer, min, max, true)) return false;
  } else if (!ParseLong(answer, entered)) {
    Tell("Invalid Value: " + answer);
    return false;
  }
  if (!ParseLong(answer, entered)) return false;
  value = entered;
  return true;
}

// The two-value prompts: each entry must be a number.
bool AskPair(std::string_view title, const std::string& first, const std::string& second,
             const std::string& shownFirst, const std::string& shownSecond, float& a, float& b) {
  // The second question comes only after the first entry has parsed. By then a is already written,
  // so callers pass local variables and copy them out once the whole pair has succeeded.
  const std::string answerA = platform::InputBox(first, title, shownFirst);
  if (answerA.empty()) return false;
  if (!ParseSingle(answerA, a)) {
    Tell("Invalid Value: " + answerA);
    return false;
  }
  const std::string answerB = platform::InputBox(second, title, shownSecond);
  if (answerB.empty()) return false;
  if (!ParseSingle(answerB, b)) {
    Tell("Invalid Value: " + answerB);
    return false;
  }
  return true;
}

}  // namespace

bool gfCheckSngInRange(std::string_view text, float min, float max, bool showMessage,
                       bool limitsInDisplayUnits) {
  float value = 0;
  if (!ParseSingle(text, value)) {
    if (showMessage) Tell(NotValid(text));
    return false;
  }
  if (!limitsInDisplayUnits) {
    // A limit beyond the display units' range is a conversion error like an overflowing entry.
    try {
      // Overwrites the limits, so both the comparison and the message below use display units, the
      // units the user typed in.
      min = gfConvInchesToDisplayUnits(min, 0);
      max = gfConvInchesToDisplayUnits(max, 0);
    } catch (const platform::Error&) {
      if (showMessage) Tell(NotValid(text));
      return false;
    }
  }
  if (value >= min && value <= max) return true;
  if (showMessage)
    Tell("Enter a value from " + platform::FormatSingle(min) + " to " + platform::FormatSingle(max) + "!");
  return false;
}

bool gfCheckLongInRange(std::string_view text, int32_t min, int32_t max, bool showMessage) {
  int32_t value = 0;
  if (!ParseLong(text, value)) {
    if (showMessage) Tell(NotValid(text));
    return false;
  }
  // The comparison sees the rounded number: with a maximum of 10, "10.4" becomes 10 and passes,
  // while "10.6" becomes 11 and is refused.
  if (value >= min && value <= max) return true;
  if (showMessage)
    Tell("Enter a value from " + platform::FormatInt(min) + " to " + platform::FormatInt(max) + "!");
  return false;
}

// The entry is in display units but min and max are in inches, hence the false passed to
// AskSingle, which makes the range check convert the limits. The result is assigned last, so a
// conversion error leaves it unchanged.
bool gfInputValue(float value, float& result, std::string_view label, float min, float max) {
  return Trapped([&] {
    const std::string prompt =
        label.empty() ? "Enter the Value in " + UnitsName() : std::string(label) + " in " + UnitsName();
    std::string answer;
    float entered = 0;
    if (!AskSingle(prompt, kSetValue, platform::FormatSingle(gfConvInchesToDisplayUnits(value, 3)), min, max,
                   false, answer, entered))
      return false;
    result = gfConvDisplayUnitsToInches(entered, 0);
    return true;
  });
}

// Returns the text as typed, not reformatted. An empty answer counts as failure, so "" cannot be
// mistaken for an accepted entry.
std::string gfInputSngText(float value, std::string_view label, float min, float max) {
  const std::string prompt = label.empty() ? "Enter the Value" : std::string(label);
  std::string answer;
  float entered = 0;
  if (!AskSingle(prompt, kSetValue, platform::FormatSingle(value), min, max, true, answer, entered))
    return {};
  return answer;
}

bool gfInputRotation(float value, float& result, std::string_view label, float min, float max) {
  const std::string prompt = label.empty() ? "Enter the Rotation" : std::string(label);
  std::string answer;
  float entered = 0;
  // Passing true keeps the limits from being converted as if they were lengths; a rotation is
  // compared exactly as entered.
  if (!AskSingle(prompt, kSetValue, platform::FormatSingle(value), min, max, true, answer, entered))
    return false;
  result = entered;
  return true;
}

bool gfInputLong(int32_t value, int32_t& result, std::string_view label, int32_t min, int32_t max) {
  return AskLong(label.empty() ? "Enter the Value" : label, value, min, max, result);
}

bool gfInputLongRange(int32_t defaultValue, int32_t& start, int32_t& end, int32_t min, int32_t max) {
  // Each output is written as soon as its entry passes, so a later failure leaves it changed.
  if (!AskLong("Enter the Start Value", defaultValue, min, max, start)) return false;
  if (!AskLong("Enter the End Value", defaultValue, min, max, end)) return false;
  // Entries 8 and then 5 end here with a message and false, with start already 8 and end already
  // 5. Equal values are accepted.
  if (end < start) {
    Tell("Start value must be less than or equal to End Value!");
    return false;
  }
  return true;
}

bool gfInputXYLocation(float x, float y, float& xOut, float& yOut) {
  return Trapped([&] {
    const std::string units = UnitsName();
    float a = 0, b = 0;
    if (!AskPair("Set X,Y", "Enter the X Location in " + units, "Enter the Y Location in " + units,
                 platform::FormatSingle(gfConvInchesToDisplayUnits(x, 0)),
                 platform::FormatSingle(gfConvInchesToDisplayUnits(y, 0)), a, b))
      return false;
    // Both conversions run before either output is written, so an overflow in Y cannot leave a new
    // X beside an old Y.
    const float nx = gfConvDisplayUnitsToInches(a, 0), ny = gfConvDisplayUnitsToInches(b, 0);
    xOut = nx;
    yOut = ny;
    return true;
  });
}

bool gfInputWidthHeight(float width, float height, float& widthOut, float& heightOut) {
  return Trapped([&] {
    const std::string units = UnitsName();
    float a = 0, b = 0;
    if (!AskPair("Set Width,Height", "Enter the Width in " + units, "Enter the Height in " + units,
                 platform::FormatSingle(gfConvInchesToDisplayUnits(width, 4)),
                 platform::FormatSingle(gfConvInchesToDisplayUnits(height, 4)), a, b))
      return false;
    // The sign is dropped before the conversion, so an entry of -2 is handled as 2.
    const float w = gfConvDisplayUnitsToInches(std::fabs(a), 0), h = gfConvDisplayUnitsToInches(std::fabs(b), 0);
    widthOut = w;
    heightOut = h;
    return true;
  });
}

bool gfInputXYOffset(float x, float y, float& xOut, float& yOut, std::string_view title, int32_t mirroredAxis,
                     int32_t side) {
  return Trapped([&] {
    const std::string units = UnitsName();
    float a = 0, b = 0;
    if (!AskPair(title.empty() ? "Set X,Y Offset" : title, "Enter the X Offset in " + units,
                 "Enter the Y Offset in " + units, platform::FormatSingle(gfConvInchesToDisplayUnits(x, 5)),
                 platform::FormatSingle(gfConvInchesToDisplayUnits(y, 5)), a, b))
      return false;
    // The signs turn while the entries are still in display units. On side 2 with axis 1, entries
    // 3 and 4 become -3 and 4; with axis 2 they become 3 and -4. Any other side or axis leaves
    // them alone.
    if (side == 2) {
      if (mirroredAxis == 1) a = -a;
      if (mirroredAxis == 2) b = -b;
    }
    const float nx = gfConvDisplayUnitsToInches(a, 0), ny = gfConvDisplayUnitsToInches(b, 0);
    xOut = nx;
    yOut = ny;
    return true;
  });
}

bool gfShowFontDialog(platform::FontSpec& font, CommonDialog& dialog, bool printerFonts) {
  // The flags are set before the user answers, so they stay changed in the caller's dialog even
  // after a cancel.
  dialog.flags = printerFonts ? 258 : 257;
  platform::FontSpec preset = font;
  const platform::FontAnswer answer = platform::Messages().ChooseFont(preset, 0);
  if (answer.cancelled) return false;
  // Copies just these four attributes; anything else in the caller's font stays as it was.
  font.size = answer.font.size;
  font.bold = answer.font.bold;
  font.name = answer.font.name;
  font.italic = answer.font.italic;
  return true;
}

// Cancelling neither writes the setting nor changes the colour. The setting is stored as decimal
// text.
int32_t gfChooseToolingColor(CommonDialog& /*dialog*/, int32_t currentColor) {
  const platform::ColorAnswer answer = platform::Messages().ChooseColor(0);
  if (answer.cancelled) return currentColor;
  SaveTarnwickSetting("ToolingColor", platform::FormatInt(answer.color));
  return answer.color;
}

// True tells the caller to do the saving; nothing is saved here. On Cancel, changed stays true, so
// the question comes up again next time. The cancel flag is only ever set, so the caller must
// clear it beforehand.
bool gfAskSaveChangedSettings(bool& changed, bool& cancel) {
  if (!changed) return false;
  switch (platform::MsgBox("Settings have changed! Save Changes?", platform::MsgBoxStyle::YesNoCancel)) {
    case platform::MsgBoxResult::Yes: changed = false; return true;
    case platform::MsgBoxResult::No: changed = false; return false;
    default: cancel = true; return false;
  }
}

void gsInputMinProbePadSize(float& size) {
  // Rounds the preset to three decimals for display: 0.01234 becomes 12.34, then 12, then 0.012.
  // The caller's size itself is not rounded.
  const float shown =
      static_cast<float>(platform::RoundHalfEven(static_cast<double>(size) * 1000.0) / 1000.0);
  const std::string answer = platform::InputBox("Enter the new minimum probed pad size.", "Probe Pad Size",
                                                platform::FormatSingle(shown));
  if (answer.empty()) return;
  float value = 0;
  // Both bounds are exclusive, so 0.01 and 1 are refused. A refused entry gives a message and
  // leaves size unchanged.
  if (ParseSingle(answer, value) && value > 0.01f && value < 1.0f) {
    size = value;
  } else {
    Tell("Invalid value");
  }
}

}  // namespace qx
