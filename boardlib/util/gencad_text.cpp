#include "boardlib/util/gencad_text.h"

#include <algorithm>

#include "platform/core/conversions.h"
#include "platform/core/fixed_digits.h"
#include "platform/core/text_file.h"

namespace qsb {

std::string gfGenCADNumber(float value) {
  const auto rounded =
      static_cast<float>(platform::RoundHalfEven(static_cast<double>(value) * 100000.0) / 100000.0);
  if (rounded == 0.0f) return "0";
  return platform::FormatSingleFixed(rounded);
}

std::string gfGenCADTrackName(float width) {
  const auto tenths =
      static_cast<float>(platform::RoundHalfEven(static_cast<double>(width) * 10000.0) / 10.0);
  return "TR" + platform::FormatSingleFixed(tenths);
}

void gsWriteGenCADLine(float x1, float y1, float x2, float y2, platform::TextWriter& file) {
  file.WriteLine("LINE " + gfGenCADNumber(x1) + " " + gfGenCADNumber(y1) + " " + gfGenCADNumber(x2) + " " +
                 gfGenCADNumber(y2));
}

void gsWriteGenCADArc(float x1, float y1, float cx, float cy, float x2, float y2, int32_t direction,
                      platform::TextWriter& file) {
  if (direction != 1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  file.WriteLine("ARC " + gfGenCADNumber(x1) + " " + gfGenCADNumber(y1) + " " + gfGenCADNumber(x2) + " " +
                 gfGenCADNumber(y2) + " " + gfGenCADNumber(cx) + " " + gfGenCADNumber(cy));
}

void gsWriteGenCADVertices(const VertexList& vertices, float offsetX, float offsetY,
                           platform::TextWriter& file) {
  using T = qviPolyGonElementType;
  // A list without a start has no point to draw from.
  if (std::none_of(vertices.begin() + (vertices.empty() ? 0 : 1), vertices.end(),
                   [](const PolyGonVertex& v) { return v.VertexType == T::qvPGDStartAt; }))
    return;
  float startX = 0, startY = 0, x = 0, y = 0;
  for (size_t i = 1; i < vertices.size(); ++i) {
    const PolyGonVertex& v = vertices[i];
    const float ex = v.EndX - offsetX, ey = v.EndY - offsetY;
    const float cx = v.CenterX - offsetX, cy = v.CenterY - offsetY;
    const int32_t direction = v.Dir == qviRotateDirection::qvDCCLKW ? 1 : 0;
    switch (v.VertexType) {
      case T::qvPGDStartAt:
        startX = x = ex;
        startY = y = ey;
        break;
      case T::qvPGDLINETO:
        gsWriteGenCADLine(x, y, ex, ey, file);
        x = ex, y = ey;
        break;
      case T::qvPGDCIRCARCTO:
        gsWriteGenCADArc(x, y, cx, cy, ex, ey, direction, file);
        x = ex, y = ey;
        break;
      case T::qvPGDENDLINE:
        gsWriteGenCADLine(x, y, startX, startY, file);
        break;
      case T::qvPGDENDCIRCARC:
        // The closing arc is written like the closing line: left out, the outline stayed open.
        gsWriteGenCADArc(x, y, cx, cy, startX, startY, direction, file);
        break;
      default: break;  // elliptical arcs have no GenCAD record
    }
  }
}

}  // namespace qsb
