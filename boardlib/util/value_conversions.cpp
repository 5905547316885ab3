/*
 * Reads component values and tolerances from text, writes them back in short form, converts
 * lengths between units and turns or mirrors points. Value parsing tries the letter-as-separator
 * notation, then a suffix letter, then a plain number, and narrows results through ToSingleOrZero;
 * a returned 0 can therefore mean either zero or unreadable text. Number parsing and formatting
 * depend on the locale's decimal separator. Functions that deliver through reference parameters
 * may leave them unchanged when the input does not apply, so callers should preset them.
 */
#include "boardlib/util/value_conversions.h"

#include <cmath>
#include <limits>
#include <utility>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/geometry/geometry.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/services.h"

namespace qsb {

namespace {

bool IsValueDigit(char c) { return c >= '0' && c <= '9'; }

// A double as a 32-bit float; 0 when it does not fit.
float ToSingleOrZero(double value) {
  // The finite test is needed for NaN, which would pass the comparison with the largest float
  // because that comparison is false.
  if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
    return 0.0f;
  return static_cast<float>(value);
}

// The number at the start of a text whose decimal separator may be "." or ",".
double FrontNumber(std::string_view text) {
  std::string t(text);
  // Each comma becomes a point, so "1,5" is read as 1.5 and "1,000" as 1, not a thousand.
  for (char& c : t)
    if (c == ',') c = '.';
  return platform::LeadingNumber(t);
}

std::string ReplaceAll(std::string_view text, char letter, std::string_view with) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == letter)
      out.append(with);
    else
      out += c;
  }
  return out;
}

}  // namespace

float gfConvEngValueToSng(std::string_view text) {
  std::string t = gfConvDecimalToLocale(text);
  size_t ohm = platform::FindNoCase(t, "Ohm");
  // The word is cut off before the suffix search, which ignores case and would otherwise take the
  // m of "Ohm" for a multiplier.
  if (ohm != std::string::npos) t.resize(ohm);

  // Must precede the suffix search: that would read only the 4 in front of the K of "4K7" and give
  // 4000 instead of 4700. Zero means "not this notation", so a true zero falls through and is read
  // again below.
  float letterValue = pfParseRNotation(t);
  if (letterValue != 0.0f) return letterValue;

  struct Suffix {
    char letter;
    double multiplier;
  };
  static constexpr Suffix kSuffixes[] = {
      {'K', 1000.0}, {'M', 1000000.0}, {'u', 0.000001},    {'n', 0.000000001},
      {'p', 1e-12},  {'f', 1e-15},     {'\xB5', 0.000001},  // the micro sign
  };
  // Table order decides, not the position in the text. In "10nF" the n is tried before the f,
  // giving 10 times 1e-9.
  for (const Suffix& s : kSuffixes) {
    size_t pos = platform::FindNoCase(t, std::string_view(&s.letter, 1));
    if (pos != std::string::npos)
      return ToSingleOrZero(FrontNumber(std::string_view(t).substr(0, pos)) * s.multiplier);
  }
  // The whole text is tried as a number first; the fallback accepts trailing words and keeps the
  // leading number.
  double value = 0.0;
  if (TryParseLocaleDouble(t, value)) return ToSingleOrZero(value);
  return ToSingleOrZero(FrontNumber(t));
}

float pfParseRNotation(std::string_view text) {
  struct Letter {
    char letter;
    double multiplier;
  };
  static constexpr Letter kLetters[] = {
      {'R', 1.0}, {'N', 1e-9}, {'U', 1e-6}, {'M', 1000000.0}, {'P', 1e-12}, {'K', 1000.0},
  };
  const Letter* found = nullptr;
  // Upper-case letters only, and the first one in table order that occurs settles the choice.
  // "R4K7" is taken as R notation, becomes ".4K7" and yields 0.
  for (const Letter& l : kLetters) {
    if (text.find(l.letter) != std::string_view::npos) {
      found = &l;
      break;
    }
  }
  if (!found) return 0.0f;

  const char letter = found->letter;
  const std::string separator(1, State().localeDecimalSeparator);
  const size_t n = text.size();
  std::string number;
  bool between = false;  // digit, letter, digit somewhere (4K7)
  // The bounds guarantee a neighbour on both sides, and writing i + 1 < n avoids unsigned wrap for
  // an empty text.
  for (size_t i = 1; i + 1 < n && !between; ++i)
    between = text[i] == letter && IsValueDigit(text[i - 1]) && IsValueDigit(text[i + 1]);
  if (between) {
    // The letter stands where the decimal separator belongs: "4K7" becomes "4.7" in a point
    // locale, then 4700. In the next two cases "47K" gives 47 times 1000 and "R47" gives 0.47.
    number = ReplaceAll(text, letter, separator);
  } else if (n >= 2 && text[n - 1] == letter && IsValueDigit(text[n - 2])) {  // 47K
    number = ReplaceAll(text, letter, "");
  } else if (n >= 2 && text[0] == letter && IsValueDigit(text[1])) {  // R47
    number = ReplaceAll(text, letter, separator);
  } else {
    return 0.0f;
  }
  double value = 0.0;
  // The range test must come before the cast to float below, since casting a double beyond the
  // float range is undefined.
  if (!TryParseLocaleDouble(number, value) || !gfIsSingleText(number)) return 0.0f;
  // The number is a single first, then scaled: "6P8" is the single 6.8 times 1e-12.
  return ToSingleOrZero(static_cast<double>(static_cast<float>(value)) * found->multiplier);
}

bool gfIsSingleText(std::string_view text) {
  double value = 0.0;
  if (!TryParseLocaleDouble(text, value)) return false;
  return std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

std::string gfGuessValueUnit(std::string_view text) {
  // Matching ignores case and position, so the sequence of tests is the rule and the first hit
  // wins. The bare letters W, A, F and O come last because they also occur inside longer words.
  auto has = [&](std::string_view word) { return platform::ContainsNoCase(text, word); };
  if (has("ohm")) return "OHM";
  if (has("uF") || has("nF")) return "FARAD";
  if (has("uH")) return "HENRY";
  if (has("pF")) return "FARAD";
  if (has("k")) return "OHM";
  if (has("Hz") || has("Htz")) return "HERTZ";
  if (has("W")) return "WATT";
  if (has("A")) return "AMP";
  if (has("F")) return "FARAD";
  if (has("O")) return "OHM";
  return {};
}

float gfParseTolerance(std::string_view text) {
  // The number is taken from the text before the mark and is not rescaled: "5%" gives 5 and
  // "100PPM" gives 100.
  for (std::string_view mark : {std::string_view("PCT"), std::string_view("%"), std::string_view("PPM")}) {
    size_t pos = platform::FindNoCase(text, mark);
    if (pos != std::string_view::npos) return ToSingleOrZero(platform::LeadingNumber(text.substr(0, pos)));
  }
  return ToSingleOrZero(platform::LeadingNumber(text));
}

std::string gfConvSngToEngStr(float value) {
  // The thresholds work on the magnitude; the sign is put back at the end.
  const float m = std::fabs(value);
  if (m == 0.0f) return "0";
  double scaled = m;
  const char* suffix = "";
  if (m >= 1000000000.0f) {
    // Too large for a suffix.
  } else if (m >= 1000000.0f) {
    scaled = m / 1000000.0;
    suffix = "M";
  } else if (m >= 1000.0f) {
    scaled = m / 1000.0;
    suffix = "K";
  } else if (m >= 1.0f) {
    // No suffix.
  } else if (m >= 0.001f) {
    scaled = m * 1000.0;
    suffix = "m";
  } else if (m >= 0.000001f) {
    scaled = m * 1000000.0;
    suffix = "u";
  } else if (m >= 1e-12f) {
    scaled = m * 1e9;
    suffix = "n";
  } else if (m >= 1e-15f) {
    scaled = m * 1e12;
    suffix = "p";
  } else {
    scaled = m * 1e15;
    suffix = "f";
  }
  // Rounds to three decimals after scaling, so 4700 becomes "4.7K" in a point locale. The suffix
  // is already fixed by then: 999999.9 rounds up to 1000 and keeps its K.
  double rounded = platform::RoundHalfEven(scaled * 1000.0) / 1000.0;
  std::string text = FormatLocaleDouble(rounded);
  // Drops a separator left at the end with no decimals after it.
  if (!text.empty() && text.back() == platform::Services().decimalSeparator) text.pop_back();
  if (value < 0.0f) text.insert(0, "-");
  return text + suffix;
}

std::string gfFormatTolerance(float plus, float minus) {
  // Written as a negation so that NaN gives the empty text as well. Equal values of 5 give
  // "+/-5%", 10 and 5 give "+10, -5%", and 5 with no minus value gives "5%".
  if (!(plus > 0.0f)) return {};
  if (minus > 0.0f) {
    if (minus == plus) return "+/-" + FormatLocaleSingle(plus) + "%";
    return "+" + FormatLocaleSingle(plus) + ", -" + FormatLocaleSingle(minus) + "%";
  }
  return FormatLocaleSingle(plus) + "%";
}

std::string gfJoinImpedanceValues(float a, float b, float c) {
  auto part = [](float v) { return v > 0.0f ? FormatLocaleSingle(v) : std::string(); };
  // Both bars are written even for absent values, so a reader can rely on field positions: 50, 0,
  // 75 gives "50||75".
  return part(a) + "|" + part(b) + "|" + part(c);
}

float gfParallelValue(float a, float b) {
  // Zero stands for an absent value, so the other one is returned unchanged; two zeros give 0
  // without dividing. Two values of 100 give 50.
  if (a != 0.0f && b != 0.0f) return a * b / (a + b);
  if (a == 0.0f) return b;
  return a;
}

float gfArcSin(float x) { return static_cast<float>(std::asin(static_cast<double>(x))); }

float gfRadToDeg(float radians) { return static_cast<float>(radians * 360.0 / kTwoPiD); }

float gfDegToRad(float degrees) {
  double d = degrees;
  // Takes off at most one turn: 450 becomes 90, while 360 itself and negative angles are converted
  // as they stand.
  if (d > 360.0) d -= 360.0;
  return static_cast<float>(d * kDegToRadD);
}

float gfUnitToInchFactor(qviUnits unit, float userScale) {
  // A scale of 0 counts as 1, which prevents a division by zero. The scale affects just the qvUser
  // units.
  const double s = userScale == 0.0f ? 1.0 : static_cast<double>(userScale);
  switch (unit) {
    case qviUnits::qvInches: return 1.0f;
    case qviUnits::qvCentimeters: return 0.39370078f;
    case qviUnits::qvMilliInches: return 0.001f;
    case qviUnits::qvMilliMeters: return static_cast<float>(0.03937007874015748);
    case qviUnits::qvMicroMeter: return static_cast<float>(0.00003937007874015748);
    case qviUnits::qv10Thousanths: return 0.0001f;
    case qviUnits::qvUserCM: return static_cast<float>(0.39370078740157477 / s);
    case qviUnits::qvUserMM: return static_cast<float>(0.03937007874015748 / s);
    case qviUnits::qvUserUM: return static_cast<float>(0.00003937007874015748 / s);
    case qviUnits::qvUserInch: return static_cast<float>(1.0 / s);
    case qviUnits::qvUserThousanths: return static_cast<float>(0.001 / s);
    // An unknown unit is treated as inches, whereas gfConvertUnitsWide answers 0 for a unit it
    // does not handle.
    default: return 1.0f;
  }
}

float gfConvertUnits(float value, qviUnits from, qviUnits to) {
  return static_cast<float>(gfConvertUnitsWide(value, from, to));
}

double gfConvertUnitsWide(double value, qviUnits from, qviUnits to) {
  if (from == to) return value;
  const int32_t f = static_cast<int32_t>(from);
  const int32_t t = static_cast<int32_t>(to);
  // The codes must be 0 to 4 for the two-digit key below to be unique; from 1 and to 13 would also
  // make 23. Equal units have already returned, even those outside this range.
  if (f < 0 || f > 4 || t < 0 || t > 4) return 0.0;
  constexpr double kMmToInch = 0.03937007874015748;
  // A single widened to double, so its later digits differ from kMmToInch / 1000 and micrometre
  // results differ slightly too.
  const double kUmToInch = static_cast<double>(0.00003937008f);
  const double v = value;
  double r = 0.0;
  // Tens digit is the source unit, ones digit the target: mil to mm is 23, and 100 mil gives 2.54.
  switch (f * 10 + t) {
    case 1: r = v * 2.54; break;     // inch -> cm
    case 2: r = v * 1000.0; break;   // inch -> mil
    case 3: r = v * 25.4; break;     // inch -> mm
    case 4: r = v * 25400.0; break;  // inch -> um
    case 10: r = v / 2.54; break;    // cm -> inch
    case 12: r = v * 1000.0 / 2.54; break;
    case 13: r = v * 10.0; break;
    case 14: r = v * 10000.0; break;
    case 20: r = v / 1000.0; break;  // mil -> inch
    case 21: r = v / 1000.0 * 2.54; break;
    case 23: r = v / 1000.0 * 25.4; break;
    case 24: r = v / 1000.0 * 25400.0; break;
    case 30: r = v * kMmToInch; break;  // mm -> inch
    case 31: r = v / 10.0; break;
    case 32: r = v * kMmToInch * 1000.0; break;
    case 34: r = v * 1000.0; break;
    case 40: r = v * kUmToInch; break;  // um -> inch
    case 41: r = v / 10000.0; break;
    case 42: r = v * kUmToInch * 1000.0; break;
    case 43: r = v / 1000.0; break;
    default: return 0.0;
  }
  return r;
}

// Compares with 0 rather than 1 because the remainder of a negative odd number is -1.
bool gfIsOddLong(int32_t value) { return value % 2 != 0; }

bool gfStrIsLong(std::string_view text) {
  int32_t value = 0;
  return gfStrIsLong(text, value);
}

bool gfStrIsLong(std::string_view text, int32_t& value) {
  double parsed = 0.0;
  if (!TryParseLocaleDouble(text, parsed)) return false;
  // Rounding precedes the range test, so a fraction is accepted: "12.5" in a point locale gives
  // 12.
  double r = platform::RoundHalfEven(parsed);
  // The negated form also rejects NaN. `value` stays unchanged on failure.
  if (!(r >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
        r <= static_cast<double>(std::numeric_limits<int32_t>::max())))
    return false;
  value = static_cast<int32_t>(r);
  return true;
}

void gsSwapSingles(float& a, float& b) { std::swap(a, b); }

void gsMirrorPoint(float x, float y, float fulcrumX, float fulcrumY, qviMirror mirror, float& newX,
                   float& newY) {
  // Presetting both coordinates makes any other mirror value a plain copy. With the fulcrum at 10,
  // x = 3 mirrors to 17.
  newX = x;
  newY = y;
  if (mirror == qviMirror::qvMLeftToRight)
    newX = 2.0f * fulcrumX - x;
  else if (mirror == qviMirror::qvMTopToBottom)
    newY = 2.0f * fulcrumY - y;
}

void gsRotatePoint90(float& x, float& y, qviRotateDirection direction) {
  // Both old values are saved because each new coordinate comes from the other one.
  // Counter-clockwise takes (1, 0) to (0, 1), clockwise to (0, -1).
  const float ox = x, oy = y;
  if (direction == qviRotateDirection::qvDCCLKW) {
    x = -oy;
    y = ox;
  } else if (direction == qviRotateDirection::qvDCLKW) {
    x = oy;
    y = -ox;
  }
}

qviRotation gfNextRotation(qviRotateDirection direction, qviRotation rotation) {
  if (direction == qviRotateDirection::qvDCCLKW) {
    switch (rotation) {
      case qviRotation::qvR0: return qviRotation::qvR90;
      case qviRotation::qvR90: return qviRotation::qvR180;
      case qviRotation::qvR180: return qviRotation::qvR270;
      default: return qviRotation::qvR0;
    }
  }
  // Any direction other than qvDCCLKW is handled as clockwise here, while gsRotatePoint90 leaves
  // the point alone for an unknown one.
  switch (rotation) {
    case qviRotation::qvR0: return qviRotation::qvR270;
    case qviRotation::qvR180: return qviRotation::qvR90;
    case qviRotation::qvR270: return qviRotation::qvR180;
    default: return qviRotation::qvR0;
  }
}

void gsToBoardDatumXY(float datumX, float datumY, int32_t rotationZ, float x, float y, float& outX,
                      float& outY) {
  // Moves the datum to the origin, then turns clockwise by rotationZ. With datum (10, 20) the
  // point (13, 24) gives (3, 4) at 0, (4, -3) at 90, (-3, -4) at 180 and (-4, 3) at 270.
  switch (rotationZ) {
    case 0:
      outX = x - datumX;
      outY = y - datumY;
      break;
    case 90:
      outX = y - datumY;
      outY = datumX - x;
      break;
    case 180:
      outX = datumX - x;
      outY = datumY - y;
      break;
    case 270:
      outX = datumY - y;
      outY = x - datumX;
      break;
    // Other angles leave outX and outY unwritten.
    default: break;
  }
}

bool gfParsePadPartPin(std::string_view padType, std::string& part, std::string& pin) {
  size_t colon = padType.find(':');
  // Without a colon neither output is touched.
  if (colon == std::string_view::npos) return false;
  std::string_view rest = padType.substr(colon + 1);
  size_t comma = rest.find(',');
  if (comma != std::string_view::npos) rest = rest.substr(0, comma);
  // `part` is cleared from here on, so a text without a dash reports a pin and an empty part.
  part.clear();
  if (rest.empty()) return true;  // no pieces: the pin stays as it was
  // The last dash separates the pin, since the part may contain dashes itself: "X:U1-A-3,Y" gives
  // part "U1-A" and pin "3".
  size_t lastDash = rest.rfind('-');
  if (lastDash == std::string_view::npos) {
    pin = std::string(platform::TrimBlanks(rest));
    return true;
  }
  pin = std::string(platform::TrimBlanks(rest.substr(lastDash + 1)));
  std::string_view before = rest.substr(0, lastDash);
  size_t firstDash = before.find('-');
  if (firstDash == std::string_view::npos) {
    part = std::string(platform::TrimBlanks(before));
  } else {
    part = std::string(platform::TrimBlanks(before.substr(0, firstDash)));
    // Appends from the first dash on, dash included; blanks in this remainder are kept, as only
    // the first piece is trimmed.
    part += before.substr(firstDash);
  }
  return true;
}

}  // namespace qsb
