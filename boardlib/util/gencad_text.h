#pragma once
// Helpers of the board's GenCAD 1.4 writer that the layers use when they write their routes,
// vias and outline lines: the track definitions, the writer's pad-stack list and the number,
// track-name, line and arc texts.
#include <cstdint>
#include <string>

#include "boardlib/geometry/polygon_vertex.h"

namespace platform {
class TextWriter;
}  // namespace platform

namespace qsb {

// A GenCAD track definition, kept by the writer in a collection keyed by track name.
class Track {
 public:
  float Width() const { return width_; }
  void SetWidth(float v) { width_ = v; }
  const std::string& Key() const { return key_; }
  void SetKey(std::string v) { key_ = std::move(v); }

 private:
  float width_ = 0.0f;
  std::string key_;
};

// A number as GenCAD text: rounded to 5 decimals, "0" for zero.
std::string gfGenCADNumber(float value);
// "TR" and the width in thousandths of an inch rounded to one decimal (0.008 gives "TR8").
std::string gfGenCADTrackName(float width);
// "LINE x1 y1 x2 y2".
void gsWriteGenCADLine(float x1, float y1, float x2, float y2, platform::TextWriter& file);
// "ARC xs ys xe ye xc yc", always counter-clockwise: direction 1 runs from (x1, y1) to
// (x2, y2), any other value from (x2, y2) to (x1, y1).
void gsWriteGenCADArc(float x1, float y1, float cx, float cy, float x2, float y2, int32_t direction,
                      platform::TextWriter& file);
// A vertex list as line and arc records less the offset: a LineTo as a line from the current
// point, a circular arc as an arc about its centre, a closing line or circular arc back to its
// contour's start (the current point stays). A list without a start writes nothing.
void gsWriteGenCADVertices(const VertexList& vertices, float offsetX, float offsetY,
                           platform::TextWriter& file);

}  // namespace qsb
