/*
 * Turns the number texts of input files into inches and keeps the settings that govern this:
 * digits, packing, scale factor and units. Load and Save carry those settings through the job
 * file's text lines. Show and Run put the step's own object into the shared state as the current
 * format, and the drill parsers take their copy from there, so a format step has to come before
 * the load that relies on it. Show also lets a format detected in a chosen file replace the stored
 * one.
 */
#include "translator/steps/format_step.h"

#include <cmath>

#include "platform/core/checked_integer.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "translator/jobs/cls_step.h"
#include "translator/jobs/engine_state.h"

namespace ventrix {
namespace {

std::string After(std::string_view text, size_t n) {
  return n >= text.size() ? std::string() : std::string(platform::TrimBlanks(text.substr(n)));
}

bool DigitValue(char c, int& value) {
  if (c < '0' || c > '9') return false;
  value = c - '0';
  return true;
}

}  // namespace

// Writes up to five decimals, without a leading zero and always with the point: 0.5 gives ".5", 12
// gives "12." and 0 gives ".". The sign is taken after rounding, so a tiny negative value gives no
// minus.
std::string gfScaleFactorText(float value) {
  double v = platform::RoundHalfEven(static_cast<double>(value) * 100000.0) / 100000.0;
  std::string sign = v < 0 ? "-" : "";
  v = std::fabs(v);
  double whole = std::floor(v);
  long long fraction = std::llround((v - whole) * 100000.0);
  // The fraction can round up to a full unit, which is then carried into the whole part.
  if (fraction >= 100000) {
    whole += 1;
    fraction -= 100000;
  }
  std::string text =
      sign + (whole == 0 ? std::string() : platform::FormatInt(static_cast<int64_t>(whole))) + ".";
  if (fraction > 0) {
    std::string digits = std::to_string(fraction);
    // Restores the zeros lost in the integer: 0.00125 has the fraction 125, padded to "00125".
    digits.insert(0, 5 - digits.size(), '0');
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    text += digits;
  }
  return text;
}

std::string gfGetStatusUnitsLabel(int32_t units) {
  switch (units) {
    case 0: return "Inch ";
    case 1: return "cm ";
    case 2: return "mInch ";
    case 3: return "mm ";
    default: return {};
  }
}

std::string clsFormat::UnitsName(int32_t units) {
  switch (units) {
    case 0: return "Inches";
    case 1: return "Centimeters";
    case 2: return "MilliInches";
    case 3: return "MilliMeters";
    default: return {};
  }
}

// Reads back the names UnitsName gives. "Milli" is tested first because "MilliInches" also
// contains "Inch"; an unknown name counts as inches.
int32_t clsFormat::UnitsNumber(const std::string& name) {
  if (platform::ContainsNoCase(name, "Milli")) {
    if (platform::ContainsNoCase(name, "Inch")) return 2;
    if (name.size() > 1 && platform::ContainsNoCase(std::string_view(name).substr(1), "Met")) return 3;
    return 0;
  }
  if (platform::ContainsNoCase(name, "Inch")) return 0;
  if (platform::ContainsNoCase(name, "Cent")) return 1;
  return 0;
}

// Starts at pos and leaves it on the block's end line; returns false if the lines run out first.
// Settings without a line keep their values. Each value is cut at a fixed offset, so the keyword
// must open its line.
bool clsFormat::Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
                     int16_t& /*loadError*/) {
  for (; pos < lines.size(); ++pos) {
    std::string_view t = platform::TrimBlanks(lines[pos]);
    if (t.empty()) continue;
    if (IsStepBlockEnd(t, description)) return true;
    if (platform::ContainsNoCase(t, "FS")) {
      FormatString = After(t, 2);
    } else if (platform::ContainsNoCase(t, "Packing")) {
      // A value that is no whole number of 32 bits fails the job file's load.
      PackingStyle = platform::TextToInt32(After(t, 7));
    } else if (platform::ContainsNoCase(t, "SF")) {
      // A factor that rounds to 0 is written as a lone point: it reads back as 0.
      const std::string factor = After(t, 2);
      ScaleFactor = factor == "." ? 0.0f : platform::TextToSingle(factor);
    } else if (platform::ContainsNoCase(t, "Units")) {
      units_ = UnitsNumber(After(t, 5));
    }
  }
  return false;
}

void clsFormat::Save(platform::TextWriter& out) {
  out.WriteLine("   Start Specific");
  out.WriteLine("     Packing " + std::to_string(PackingStyle));
  // Packing 4 uses neither digits nor a factor, so those lines are left out.
  if (PackingStyle != 4) {
    out.WriteLine("     FS " + FormatString);
    out.WriteLine("     SF " + gfScaleFactorText(ScaleFactor));
  }
  out.WriteLine("     Units " + UnitsName(units_));
}

void clsFormat::Show(clsStep& step) {
  VentrixState& st = State();
  if (step.ParentJob) {
    // The format in force is this step's object, kept alive by its step.
    if (auto self = step.Self()) st.gCurrentFormat = std::shared_ptr<clsFormat>(self, this);
  }
  WindowModel& w = st.window;
  w["txtSF"].Text = platform::FormatSingle(ScaleFactor);
  if (!st.gDetectedFormat.empty()) {
    // The format found in the file the user last chose replaces the step's own.
    FormatString = st.gDetectedFormat;
    units_ = st.gDetectedUnits;
    PackingStyle = st.gDetectedPacking;
    for (int i = 0; i < 4; ++i) w["optUnits(" + std::to_string(i) + ")"].Value = units_ == i ? 1 : 0;
  }
  w["txtFormat"].Text = FormatString;
  for (int i = 0; i < 4; ++i)
    w["optPacking(" + std::to_string(i) + ")"].Value = PackingStyle == i + 1 ? 1 : 0;
  // The enabled frame follows what ConvertToSingle uses: the factor for packing 1, the digits for
  // 2 and 3.
  if (PackingStyle >= 1 && PackingStyle <= 4) {
    w["framFormat"].Enabled = PackingStyle != 1;
    w["framSF"].Enabled = PackingStyle == 1;
  }
}

bool clsFormat::Run(clsStep& step) {
  if (auto self = step.Self()) State().gCurrentFormat = std::shared_ptr<clsFormat>(self, this);
  const std::string units = gfGetStatusUnitsLabel(units_);
  switch (PackingStyle) {
    case 1:
      step.SetResult(0, "Format, Packing: Absolute, Scale Factor: " + platform::FormatSingle(ScaleFactor) +
                            ", Units: " + units);
      break;
    case 2:
      step.SetResult(
          0, "Format, Packing: Suppress Leading Zeros, Format: " + FormatString + ", Units: " + units);
      break;
    case 3:
      step.SetResult(
          0, "Format, Packing: Suppress Trailing Zeros, Format: " + FormatString + ", Units: " + units);
      break;
    default: break;
  }
  return true;
}

bool clsFormat::ConvertToSingle(const std::string& number, float& returnValue) {
  returnValue = 0;
  if (number.empty()) return true;
  std::string text(platform::TrimBlanks(number));
  double value = 0;
  const bool decimal = text.find('.') != std::string::npos;
  switch (PackingStyle) {
    case 0:
    case 1:
      // This changes the object itself: a factor of 0 becomes 1 for good, and a later Save writes
      // it.
      if (ScaleFactor == 0) ScaleFactor = 1;
      if (!platform::TryParseDouble(text, value)) return false;
      value *= ScaleFactor;
      break;
    case 2:
    case 3: {
      int whole = 0, decimals = 0;
      // The first and last characters give the whole and decimal digits, so "24" means 2 and 4.
      // Anything but digits there refuses the number.
      if (FormatString.empty() || !DigitValue(FormatString.front(), whole) ||
          !DigitValue(FormatString.back(), decimals))
        return false;
      if (decimal) {
        // A decimal point gives the value itself: no implied decimals.
        if (!platform::TryParseDouble(text, value)) return false;
        break;
      }
      // Dropped trailing zeros must be put back before scaling, and a sign does not count as a
      // digit. With "24", "-015" becomes "-015000" and then -1.5.
      if (PackingStyle == 3) {
        size_t digits = text.size();
        if (text.find('-') != std::string::npos || text.find('+') != std::string::npos) --digits;
        while (digits < static_cast<size_t>(whole + decimals)) {
          text += '0';
          ++digits;
        }
      }
      if (!platform::TryParseDouble(text, value)) return false;
      value *= std::pow(10.0, -decimals);
      break;
    }
    default: value = 0; break;
  }
  switch (units_) {
    case 2: value /= 1000; break;
    case 3: value *= 0.03937008f; break;
    case 1: value *= 0.39370078f; break;
    default: break;
  }
  // A value beyond a single converts as a text that is no number does.
  return platform::TryNarrowToSingle(value, returnValue);
}

// For values that already have their decimal point, so packing and scale factor play no part.
// Unknown units give 0, whereas ConvertToSingle leaves such a value unscaled.
float clsFormat::ConvertAbsValToInches(float value) const {
  switch (units_) {
    case 0: return value;
    case 1: return value * 0.39370078f;
    case 2: return value / 1000;
    case 3: return value * 0.03937008f;
    default: return 0;
  }
}

bool clsFormat::SetFormatString(const std::string& text) {
  double v = platform::LeadingNumber(text);
  // Digits are written without a point, "24" and not "2.4". A refused text leaves the old format
  // in place.
  if (v == 0 || v > 100 || text.find('.') != std::string::npos) return false;
  FormatString = text;
  return true;
}

}  // namespace ventrix
