#include "app/model/mod_nets.h"

#include <algorithm>

#include "app/model/part_types.h"
#include "app/shell/display_units.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {
namespace {

std::string Thousandths(float inches) { return platform::FormatHashWhole(static_cast<double>(inches) * 1000.0); }

}  // namespace

bool gfSideMatches(int32_t netSide, int32_t wantedSide, bool exclusive) {
  if (exclusive) return netSide == wantedSide;
  return wantedSide == 4 || netSide == wantedSide || netSide == 3;
}

std::string gfGetPadSizeDesc(const std::string& text, int32_t shape, float width, float height) {
  std::string desc = gfGetPadShapeName(shape) + ", " + Thousandths(width) + "x" + Thousandths(height);
  if (!text.empty()) desc += ", " + text;
  return desc;
}

std::string gfGetReliefDesc(const std::string& padDesc) {
  if (platform::ContainsNoCase(padDesc, "Masked")) return "Masked";
  if (!platform::ContainsNoCase(padDesc, "Relief")) return "NA";
  const float size = gfGetReliefSizeFromDesc(padDesc);
  if (size == 0.0f) return "0";
  return platform::FormatSingle(gfConvInchesToDisplayUnits(size, 3)) + " " + gfGetUnitsLabel(gfDisplayUnits(), false);
}

std::string gfGetPadSizeKey(int32_t shape, float width, float height) {
  return platform::FormatInt(shape) + "x" + Thousandths(std::max(width, height)) + "x" +
         Thousandths(std::min(width, height));
}

std::string gfGetPadShapeName(int32_t shape) {
  switch (shape) {
    case 2: case 3: case 18: return "Rectangle";
    case 5: return "Oblong";
    case 7: return "PolyGon";
    case 8: return "Diamond";
    case 9: return "Hexagon";
    case 10: return "Octagon";
    case 50: return "Complex";
    default: return "Circle";
  }
}

std::string gfGetPlaceOnWhatName(int32_t code) {
  static const char* kNames[] = {"Pad", "Connected Nets", "Nets Like ..", "No Connect Nets", "Any Net", "Drill", "Circuit"};
  return code >= 0 && code <= 6 ? kNames[code] : "";
}

void gfSetAllNetClassesByName(qsb::CircuitBoard& /*board*/) {}
void gsSetAllNetTestFlagsByName(qsb::CircuitBoard& /*board*/, bool /*clearFlags*/) {}

}  // namespace qx
