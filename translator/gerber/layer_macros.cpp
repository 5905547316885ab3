// The aperture macros of the engine's layer parse: each macro aperture's primitive in the
// product's library holds the circles and vector lines of its macro as one polygon.
#include <array>
#include <cmath>
#include <string_view>

#include "boardlib/gencam/primitives.h"
#include "boardlib/gerber/numeric_format.h"
#include "boardlib/gerber/rs274x.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "translator/gerber/cls_layer.h"
#include "translator/jobs/engine_state.h"

namespace ventrix {
namespace {

struct MacroPoint {
  float x, y;
};

// The four corners of the outline of a vector line of half width a.
std::array<MacroPoint, 4> VectorLineCorners(float sx, float sy, float ex, float ey, float a) {
  if (sx == ex && sy < ey) return {{{sx - a, sy - a}, {sx - a, ey + a}, {sx + a, ey + a}, {sx + a, sy - a}}};
  if (sx == ex) return {{{sx - a, ey - a}, {sx - a, sy + a}, {sx + a, sy + a}, {sx + a, ey - a}}};
  if (sy == ey && sx < ex) return {{{sx - a, sy - a}, {sx - a, sy + a}, {ex + a, sy + a}, {ex + a, sy - a}}};
  if (sy == ey) return {{{ex - a, sy - a}, {ex - a, sy + a}, {sx + a, sy + a}, {sx + a, sy - a}}};
  if (sx < ex && sy < ey) return {{{sx - a, sy - a}, {sx - a, sy + a}, {ex + a, ey + a}, {ex + a, ey - a}}};
  if (sx < ex) return {{{sx - a, sy + a}, {sx - a, sy - a}, {ex + a, ey - a}, {ex + a, ey + a}}};
  if (sy < ey) return {{{sx + a, sy - a}, {sx + a, sy + a}, {ex - a, ey + a}, {ex - a, ey - a}}};
  return {{{sx + a, sy + a}, {sx + a, sy - a}, {ex - a, ey - a}, {ex - a, ey + a}}};
}

}  // namespace

std::string clsLayer::MacroValue(const std::string& text, const std::vector<std::string>& parameters) {
  const std::string_view t = platform::TrimBlanks(text);
  if (t.empty() || t.front() != '$') return text;
  const double n = platform::RoundHalfEven(platform::LeadingNumber(t.substr(1)));
  if (!(n >= 1) || n > static_cast<double>(parameters.size())) return {};
  return parameters[static_cast<size_t>(n) - 1];
}

void clsLayer::AddMacro(const std::string& name, int32_t dCode, const std::vector<std::string>& parameters,
                        const std::vector<qsb::rs274x::MacroDefinition>& macros,
                        const qsb::NumericFormat& format) {
  const auto& product = State().gProduct;
  if (!product) return;
  std::shared_ptr<qsb::GCPolyGon> polygon;
  for (const qsb::rs274x::MacroDefinition& macro : macros) {
    if (macro.Name != name) continue;
    if (!polygon) polygon = product->Primitives().PolyGonDef(ApertureName(dCode));
    if (!polygon) return;
    for (const qsb::rs274x::MacroPrimitive& statement : macro.Primitives) {
      if (statement.Variable != 0) continue;  // an assignment draws nothing
      // Item i of the statement (after its code) as inches; missing items are 0.
      auto value = [&](size_t i) -> float {
        if (i >= statement.Items.size()) return 0.0f;
        const std::string& item = statement.Items[i];
        const std::string_view t = platform::TrimBlanks(item);
        const double v = platform::LeadingNumber(MacroValue(item, parameters));
        if (!std::isfinite(v)) return 0.0f;
        return !t.empty() && t.front() == '$' ? static_cast<float>(v)
                                              : format.ConvertAbsValToInches(static_cast<float>(v));
      };
      const float a = value(1) / 2;
      const float sx = value(2), sy = value(3);
      if (statement.Code == 1) {
        polygon->StartAt(sx - a, sy);
        polygon->CircArcTo(sx - a, sy, sx, sy, "CCLKW");
      } else if (statement.Code == 2 || statement.Code == 20) {
        const float ex = value(4), ey = value(5);
        if (a > 0) {
          const auto corners = VectorLineCorners(sx, sy, ex, ey, a);
          polygon->StartAt(corners[0].x, corners[0].y);
          for (size_t c = 1; c < corners.size(); ++c) polygon->LineTo(corners[c].x, corners[c].y);
          polygon->EndLine();
        } else {
          polygon->StartAt(sx, sy);
          polygon->LineTo(ex, ey);
        }
      }
    }
  }
}

}  // namespace ventrix
