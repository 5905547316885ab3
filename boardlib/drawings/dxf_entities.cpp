#include "boardlib/drawings/dxf_entities.h"

#include "boardlib/drawings/dxf_pairs.h"
#include "platform/core/text_file.h"

namespace qsb {

void gsWriteDXFLayer(platform::TextWriter& file, std::string_view layerName) {
  DXFPairWriter(file).Pair(8, layerName);
}

void gsWriteDXFVertex(platform::TextWriter& file, std::string_view layerName, float x, float y) {
  const DXFPairWriter pairs(file);
  file.WriteLine("VERTEX");
  pairs.Pair(8, layerName);
  pairs.Number(10, x);
  pairs.Number(20, y);
  pairs.Pair(30, "0.0");
  file.WriteLine("  0");
}

void gsWriteDXFCircle(platform::TextWriter& file, std::string_view layerName, float x, float y,
                      float radius) {
  const DXFPairWriter pairs(file);
  file.WriteLine("CIRCLE");
  pairs.Pair(8, layerName);
  pairs.Number(10, x);
  pairs.Number(20, y);
  pairs.Number(40, radius);
  file.WriteLine("  0");
}

void gsWriteDXFRectangle(platform::TextWriter& file, std::string_view layerName, float x1, float y1, float x2,
                         float y2) {
  const DXFPairWriter pairs(file);
  file.WriteLine("POLYLINE");
  pairs.Pair(8, layerName);
  pairs.Pair(66, "1");  // vertices follow
  pairs.Pair(70, "1");  // closed
  file.WriteLine("  0");
  const float xs[] = {x1, x1, x2, x2, x1}, ys[] = {y1, y2, y2, y1, y1};
  for (int i = 0; i < 5; ++i) gsWriteDXFVertex(file, layerName, xs[i], ys[i]);
  file.WriteLine("SEQEND");
  file.WriteLine("  0");
}

}  // namespace qsb
