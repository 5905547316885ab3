#include "boardlib/layers/outline_layer.h"

#include "boardlib/geometry/line_array.h"
#include "boardlib/layers/layer.h"

namespace qsb {

bool pfPointInOutlineLayer(const Layer& layer, float x, float y, bool& inside) {
  const LineArray& lines = layer.Lines();
  bool odd = false;
  bool havePoint = false;
  float lastX = 0.0f, lastY = 0.0f;
  for (const LineRecord& r : lines) {
    if (pen::IsRemoved(r.Pen)) continue;
    if (r.Pen == pen::kMove) {
      lastX = r.X;
      lastY = r.Y;
      havePoint = true;
      continue;
    }
    if (r.Pen != pen::kDraw) continue;  // arc centres, flashes and selects are not edges
    if (havePoint && ((lastY > y) != (r.Y > y))) {
      const float crossX = lastX + (y - lastY) * (r.X - lastX) / (r.Y - lastY);
      if (x < crossX) odd = !odd;
    }
    lastX = r.X;
    lastY = r.Y;
    havePoint = true;
  }
  inside = odd;
  return odd;
}

}  // namespace qsb
