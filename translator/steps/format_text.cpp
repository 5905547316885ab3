/*
 * Builds the bracketed point texts and reads a side as a number from 0 to 3; the functions share
 * no state.
 */
#include "translator/steps/format_text.h"

#include <algorithm>

#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace ventrix {

std::string gfFormatPoint(const std::string& x, const std::string& y) {
  std::string a = x, b = y;
  // The comma separates X from Y, so a decimal comma must go first: "1,5" and "2" give "(1.5,2)".
  std::replace(a.begin(), a.end(), ',', '.');
  std::replace(b.begin(), b.end(), ',', '.');
  return "(" + a + "," + b + ")";
}

std::string gfFormatPointRotation(const std::string& x, const std::string& y, const std::string& rotation,
                                  const std::string& extra) {
  std::string text = gfFormatPoint(x, y);
  if (!rotation.empty()) text += "," + rotation;
  // Without a rotation a 0 fills its place, so the extra text stays third: "(1,2),0,A".
  if (!extra.empty()) text += (rotation.empty() ? ",0," : ",") + extra;
  return text;
}

int16_t gfSideFromTextOrNumber(const std::string& side) {
  if (platform::ContainsNoCase(side, "Top")) return 1;
  if (platform::ContainsNoCase(side, "Both")) return 3;
  if (platform::ContainsNoCase(side, "Bot") || platform::ContainsNoCase(side, "Btm")) return 2;
  double v = 0;
  if (!platform::TryParseDouble(side, v)) return 0;
  // Halves round to even before the range test: 2.5 gives 2, while 3.5 becomes 4 and so 0.
  v = platform::RoundHalfEven(v);
  return v >= 1 && v <= 3 ? static_cast<int16_t>(v) : 0;
}

}  // namespace ventrix
