#include "boardlib/gencam/gencam_polygon_tables.h"

#include <utility>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {

std::vector<std::string> SplitComma(std::string_view text) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == ',') parts.emplace_back();
    else parts.back().push_back(c);
  }
  return parts;
}

template <typename T>
void EnsurePlaceholder(std::vector<T>& table) {
  if (table.empty()) table.emplace_back();
}

}  // namespace

float gfConvGCStrToSng(std::string_view text) { return gfConvXMLStrToSng(text); }

float gfConvGCDimToSng(std::string_view text) {
  const float value = gfConvGCStrToSng(text);
  const float factor = State().gencamUnitFactor;
  return factor != 0 ? value * factor : value;
}

int32_t gfStoreGCPoint(float x, float y) {
  auto& points = State().gencam.points;
  EnsurePlaceholder(points);
  if (x == 0 && y == 0) return 0;
  points.push_back(GCPoint{x, y});
  return static_cast<int32_t>(points.size()) - 1;
}

std::string gfGetGCPointRef(std::string_view text) {
  std::string cleaned;
  for (char c : platform::TrimBlanks(text))
    if (c != '(' && c != ')') cleaned.push_back(c);
  if (cleaned.empty()) return "0";
  const auto parts = SplitComma(cleaned);
  if (parts.size() < 2) return "0";
  std::string x = parts[0], y = parts[1];
  if (parts.size() == 4) {
    x = parts[0] + "," + parts[1];
    y = parts[2] + "," + parts[3];
  } else if (parts.size() == 3) {
    if (parts[1].size() < parts[2].size()) {
      y = parts[1] + "," + parts[2];
    } else {
      x = parts[0] + "," + parts[1];
      y = parts[2];
    }
  }
  return platform::FormatInt(gfStoreGCPoint(gfConvGCDimToSng(x), gfConvGCDimToSng(y)));
}

int32_t gfIsCounterClockwise(std::string_view text) {
  if (text.empty() || platform::ContainsNoCase(text, "CCLKW") || !platform::ContainsNoCase(text, "CLKW")) return 1;
  return 0;
}

void gsNewPolyDef(int32_t kind, std::string_view reference) {
  auto& defs = State().gencam.polyDefs;
  EnsurePlaceholder(defs);
  GCPolyDef def;
  def.Kind = kind;
  def.LineDescRef = std::string(reference);
  defs.push_back(std::move(def));
}

int32_t gfCurrentPolyDef() {
  const auto& defs = State().gencam.polyDefs;
  return defs.empty() ? 0 : static_cast<int32_t>(defs.size()) - 1;
}

int32_t gsNextGCElement() {
  auto& elements = State().gencam.polyDefElements;
  EnsurePlaceholder(elements);
  elements.emplace_back();
  return static_cast<int32_t>(elements.size()) - 1;
}

int32_t gfCurrentGCElement() {
  const auto& elements = State().gencam.polyDefElements;
  return elements.empty() ? 0 : static_cast<int32_t>(elements.size()) - 1;
}

void gsSwapVerticesXY(VertexList& list, int32_t first, int32_t last, bool flipArcs) {
  if (first < 0) first = 0;
  if (last > gfUpperBound(list)) last = gfUpperBound(list);
  for (int32_t i = first; i <= last; ++i) {
    auto& v = list[static_cast<size_t>(i)];
    std::swap(v.EndX, v.EndY);
    std::swap(v.CenterX, v.CenterY);
    std::swap(v.Focus2X, v.Focus2Y);
    if (flipArcs && v.VertexType == qviPolyGonElementType::qvPGDCIRCARCTO)
      v.Dir = v.Dir == qviRotateDirection::qvDCLKW ? qviRotateDirection::qvDCCLKW : qviRotateDirection::qvDCLKW;
  }
}

}  // namespace qsb
