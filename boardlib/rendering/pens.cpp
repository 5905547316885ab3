#include "boardlib/rendering/pens.h"

#include <cmath>
#include <utility>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/render_state.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

constexpr int16_t kNotXorPen = 10;

PenSlot* SlotAt(int16_t slot) {
  auto& slots = RenderingState().penSlots;
  return slot >= 0 && static_cast<size_t>(slot) < slots.size() ? &slots[static_cast<size_t>(slot)] : nullptr;
}

// One member set; a refusal of the surface leaves the member as it was.
template <class F>
void Try(F&& set) {
  try {
    set();
  } catch (const platform::Error&) {
  }
}

int16_t PenWidth(int16_t width) {
  if (width < 1) return 1;
  return static_cast<int16_t>(std::min<int32_t>(width, platform::DrawingSurface::kMaxDrawWidth));
}

void SetPen(platform::DrawingSurface& s, int32_t foreColor, int32_t fillStyle, int32_t fillColor,
            int16_t drawMode, int16_t drawWidth, int16_t slot, bool onlyChanges) {
  PenSlot* rec = SlotAt(slot);
  const bool fixed = State().fixedColorDraw;
  if (!fixed && (!onlyChanges || s.ForeColor() != foreColor)) Try([&] { s.SetForeColor(foreColor); });
  if (rec) rec->foreColor = foreColor;
  if (!onlyChanges || static_cast<int32_t>(s.FillStyle()) != fillStyle)
    Try([&] { s.SetFillStyle(static_cast<platform::FillStyle>(fillStyle)); });
  if (rec) rec->fillStyle = fillStyle;
  if (!fixed && (!onlyChanges || s.FillColor() != fillColor)) Try([&] { s.SetFillColor(fillColor); });
  if (rec) rec->fillColor = fillColor;
  if (drawMode >= 1 && drawMode <= 16) {
    const int16_t mode = RenderingState().overlayPen != 0 ? kNotXorPen : drawMode;
    if (!onlyChanges || static_cast<int16_t>(s.DrawMode()) != mode)
      Try([&] { s.SetDrawMode(static_cast<platform::DrawMode>(mode)); });
    if (rec) rec->drawMode = mode;
  }
  const int16_t width = PenWidth(drawWidth);
  if (!onlyChanges || s.DrawWidth() != width) Try([&] { s.SetDrawWidth(width); });
  if (rec) rec->drawWidth = width;
}

void ScaleBounds(const platform::DrawingSurface& s, float& minX, float& minY, float& maxX, float& maxY) {
  minX = static_cast<float>(s.ScaleLeft());
  maxX = static_cast<float>(s.ScaleLeft() + s.ScaleWidth());
  if (minX > maxX) std::swap(minX, maxX);
  minY = static_cast<float>(s.ScaleTop());
  maxY = static_cast<float>(s.ScaleTop() + s.ScaleHeight());
  if (minY > maxY) std::swap(minY, maxY);
}

}  // namespace

void gsSetDrawPen(platform::DrawingSurface& surface, int32_t foreColor, int32_t fillStyle, int32_t fillColor,
                  int16_t drawMode, int16_t drawWidth, int16_t slot) {
  SetPen(surface, foreColor, fillStyle, fillColor, drawMode, drawWidth, slot, false);
}

void gsSetDrawPenIfChanged(platform::DrawingSurface& surface, int32_t foreColor, int32_t fillStyle,
                           int32_t fillColor, int16_t drawMode, int16_t drawWidth, int16_t slot) {
  SetPen(surface, foreColor, fillStyle, fillColor, drawMode, drawWidth, slot, true);
}

void gsGetViewBounds(const platform::DrawingSurface& surface, float& minX, float& minY, float& maxX,
                     float& maxY) {
  ScaleBounds(surface, minX, minY, maxX, maxY);
}

void gsGetScaleBounds(const platform::DrawingSurface& surface, float& minX, float& minY, float& maxX,
                      float& maxY) {
  ScaleBounds(surface, minX, minY, maxX, maxY);
}

int16_t gfScaledDrawWidth(bool scaled, float lineWidth, float scale) {
  if (!scaled) return 1;
  const float product = lineWidth * scale;
  if (std::isnan(product)) return 1;
  const double w = std::fabs(platform::RoundHalfEven(static_cast<double>(product)));
  if (w >= platform::DrawingSurface::kMaxDrawWidth) return platform::DrawingSurface::kMaxDrawWidth;
  return w == 0 ? int16_t{1} : static_cast<int16_t>(w);
}

int16_t gfXorPenMode(int32_t useNotXor) { return useNotXor != 0 ? 10 : 7; }

}  // namespace qsb
