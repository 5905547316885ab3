/*
 * Writes DXF entities as pairs of a group code and a value, all through DXFPairWriter. Most of the
 * writers work as a chain: each starts with a bare entity name, relying on a group code 0 already
 * standing in the file, and leaves a new 0 open at its end. The caller must therefore write the
 * first 0 and follow the last entity with another name. The layer and name writers add a single
 * pair and take no part in this.
 */
#include "boardlib/drawings/dxf_entities.h"

#include "boardlib/drawings/dxf_pairs.h"
#include "platform/core/text_file.h"

namespace qsb {

void gsWriteDXFLayer(platform::TextWriter& file, std::string_view layerName) {
  DXFPairWriter(file).Pair(8, layerName);
}

void gsWriteDXFVertex(platform::TextWriter& file, std::string_view layerName, float x, float y,
                      double bulge) {
  const DXFPairWriter pairs(file);
  pairs.Value("VERTEX");
  pairs.Pair(8, layerName);
  pairs.Number(10, x);
  pairs.Number(20, y);
  pairs.Pair(30, "0.0");
  // A straight segment gets no group 42, as a missing bulge means 0.
  if (bulge != 0) pairs.Number(42, static_cast<float>(bulge));
  pairs.Code(0);
}

void gsWriteDXFCircle(platform::TextWriter& file, std::string_view layerName, float x, float y,
                      float radius) {
  const DXFPairWriter pairs(file);
  pairs.Value("CIRCLE");
  pairs.Pair(8, layerName);
  pairs.Number(10, x);
  pairs.Number(20, y);
  pairs.Number(40, radius);
  pairs.Code(0);
}

void gsWriteDXFRectangle(platform::TextWriter& file, std::string_view layerName, float x1, float y1, float x2,
                         float y2) {
  const DXFPairWriter pairs(file);
  pairs.Value("POLYLINE");
  pairs.Pair(8, layerName);
  pairs.Pair(66, "1");  // vertices follow
  // Opens the first vertex; each vertex then leaves the 0 for the next, and the fifth leaves the
  // one SEQEND needs.
  pairs.Code(0);
  // Closed by its first vertex again, not by a flag.
  const float xs[] = {x1, x1, x2, x2, x1}, ys[] = {y1, y2, y2, y1, y1};
  for (int i = 0; i < 5; ++i) gsWriteDXFVertex(file, layerName, xs[i], ys[i]);
  pairs.Value("SEQEND");
  pairs.Pair(8, layerName);
  pairs.Code(0);
}

void gsWriteDXFName(platform::TextWriter& file, std::string_view text) { DXFPairWriter(file).Pair(2, text); }

void gsWriteDXFPolyline(platform::TextWriter& file, std::string_view layerName,
                        const std::vector<DXFPolyPoint>& points, bool closed) {
  const DXFPairWriter pairs(file);
  pairs.Value("POLYLINE");
  pairs.Pair(8, layerName);
  pairs.Pair(66, "1");
  pairs.Pair(10, "0.0");
  pairs.Pair(20, "0.0");
  pairs.Pair(30, "0.0");
  pairs.Pair(70, closed ? "1" : "0");
  // The 70 pair before this leaves no open 0, so each vertex writes its own and gsWriteDXFVertex
  // cannot be used here.
  for (const DXFPolyPoint& p : points) {
    pairs.Pair(0, "VERTEX");
    pairs.Pair(8, layerName);
    pairs.Number(10, p.x);
    pairs.Number(20, p.y);
    // A half circle has a bulge of 1, the tangent of 180 / 4 degrees; a negative one runs
    // clockwise.
    if (p.bulge != 0) pairs.Number(42, static_cast<float>(p.bulge));
  }
  pairs.Pair(0, "SEQEND");
  pairs.Pair(8, layerName);
  pairs.Code(0);
}

}  // namespace qsb
