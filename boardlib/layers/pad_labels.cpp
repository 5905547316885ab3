#include "boardlib/layers/pad_labels.h"

#include <algorithm>
#include <cmath>

#include "boardlib/geometry/geometry.h"
#include "boardlib/layers/layer.h"
#include "platform/core/conversions.h"

namespace qsb {

namespace {
// Thousandths of an inch as text: the size times 1000 in single precision, halves to even.
// A size no board has (a damaged file's) is held at a limit, so the conversion stays defined.
std::string Mils(float size) {
  constexpr double kLargestLabelMils = 1e15;
  const float mils = size * 1000.0f;
  double rounded = platform::RoundHalfEven(static_cast<double>(mils));
  if (!(rounded == rounded)) rounded = 0.0;
  rounded = std::clamp(rounded, -kLargestLabelMils, kLargestLabelMils);
  return platform::FormatInt(static_cast<int64_t>(rounded));
}

enum class TestKind { kCircle, kRectangle, kOblong, kNone };
}  // namespace

std::string gfGetReliefLabel(float width, float height) {
  std::string label;
  gsAppendReliefLabel(label, width, height);
  return label;
}
std::string gfGetSizeLabel(float width, float height) { return "(" + Mils(width) + "x" + Mils(height) + ")"; }
std::string gfGetViaLabel(float diameter) {
  std::string label;
  gsAppendViaLabel(label, diameter);
  return label;
}

void gsAppendReliefLabel(std::string& out, float width, float height) {
  out.append("Relief (").append(Mils(width)).append(1, 'x').append(Mils(height)).append(1, ')');
}
void gsAppendViaLabel(std::string& out, float diameter) { out.append("Via (").append(Mils(diameter)).append(1, ')'); }

std::string gfPinPadLabelFor(std::string_view partName, int32_t pinCount, std::string_view pinName,
                             bool throughHole, bool leg, std::string& fullName) {
  if (pinCount <= 1) {
    fullName = std::string(partName);
    return "";
  }
  fullName = std::string(partName) + "-" + std::string(pinName);
  const char* prefix = throughHole ? (leg ? "TH Leg: " : "TH Pin: ") : "SM Pin: ";
  return prefix + fullName;
}

void gsSetLayerReliefLabels(const Layer* layer, float width, float height, std::string& topLabel,
                            std::string& bottomLabel) {
  if (width == 0.0f || height == 0.0f || !layer) return;
  if (layer->Surface() == qviSides::qvTop)
    topLabel = gfGetReliefLabel(width, height);
  else if (layer->Surface() == qviSides::qvBottom)
    bottomLabel = gfGetReliefLabel(width, height);
}

void gsSetLayerSideFlags(const Layer* layer, float width, float height, bool& topFlag, bool& bottomFlag) {
  if (width == 0.0f || height == 0.0f || !layer) return;
  if (layer->Surface() == qviSides::qvTop)
    topFlag = true;
  else if (layer->Surface() == qviSides::qvBottom)
    bottomFlag = true;
}

void gsSetReliefLabels(bool onTop, bool onBottom, float width, float height, std::string& topLabel,
                       std::string& bottomLabel) {
  if (width == 0.0f || height == 0.0f) return;
  if (onTop) topLabel = gfGetReliefLabel(width, height);
  if (onBottom) bottomLabel = gfGetReliefLabel(width, height);
}

void gsSetSideFlags(bool onTop, bool onBottom, float width, float height, bool& topFlag, bool& bottomFlag) {
  if (width == 0.0f || height == 0.0f) return;
  if (onTop) topFlag = true;
  if (onBottom) bottomFlag = true;
}

bool gfPointInSimpleShape(float x, float y, float centreX, float centreY, int32_t shape, float width,
                          float height, float rotation, float tolerance) {
  float hw = width / 2, hh = height / 2;
  if (hw == 0.0f) hw = 0.01f;
  if (hh == 0.0f) hh = hw;

  TestKind kind = TestKind::kCircle;
  if (shape == 2 || shape == 3 || shape == 7)
    kind = TestKind::kRectangle;
  else if (shape == 5)
    kind = TestKind::kOblong;
  else if (shape == 19 || shape == 50)
    kind = TestKind::kNone;

  if (rotation != 0.0f) {
    double r = rotation;
    if (r < 0) r += 2 * kPiD;
    const bool quarter = std::fabs(r - kPiD / 2) <= 0.0001 || std::fabs(r - 3 * kPiD / 2) <= 0.0001;
    const bool half = std::fabs(r - kPiD) <= 0.0001;
    if (quarter) {
      if (kind == TestKind::kRectangle || kind == TestKind::kOblong) {
        std::swap(hw, hh);
      } else {
        hw = std::min(hw, hh);
        kind = TestKind::kCircle;
      }
    } else if (!half) {
      hw = std::min(hw, hh);
      kind = TestKind::kCircle;
    }
  }

  const float dx = std::fabs(centreX - x), dy = std::fabs(centreY - y);
  switch (kind) {
    case TestKind::kCircle:
      return std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy) <=
             hw + tolerance + 0.00001;
    case TestKind::kRectangle:
      return dx <= static_cast<float>(hw + tolerance + 0.00001f) &&
             dy <= static_cast<float>(hh + tolerance + 0.00001f);
    case TestKind::kOblong: {
      const bool alongX = hw > hh;
      const float s = alongX ? hw - hh : hh - hw;
      const float r = alongX ? hh : hw;
      if (alongX) {
        if (dx <= s && dy <= r) return true;
      } else {
        if (dy <= s && dx <= r) return true;
      }
      const double ex = alongX ? s : 0.0, ey = alongX ? 0.0 : s;
      auto dist = [&](double cx, double cy) { return std::hypot(dx - cx, dy - cy); };
      // dx, dy are absolute offsets, so the nearer end is the one at (+S) along the axis.
      return dist(ex, ey) < r + tolerance;
    }
    case TestKind::kNone: return false;
  }
  return false;
}

}  // namespace qsb
