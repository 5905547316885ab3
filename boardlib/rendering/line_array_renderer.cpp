#include "boardlib/rendering/line_array_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "boardlib/geometry/geometry.h"
#include "boardlib/model/model_state.h"
#include "boardlib/rendering/complex_primitive.h"
#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/pad_shapes.h"
#include "boardlib/rendering/pens.h"
#include "boardlib/rendering/pixel_mask.h"
#include "boardlib/rendering/primitive_shapes.h"
#include "boardlib/rendering/print_primitives.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/render_target.h"
#include "boardlib/rendering/rounded_rectangle.h"
#include "boardlib/rendering/shape_kinds.h"
#include "boardlib/rendering/shape_sizes.h"
#include "boardlib/rendering/vertex_paths.h"
#include "boardlib/shapes/polygon_offsets.h"
#include "platform/core/error.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/system_colors.h"

namespace qsb {

namespace {

using ST = qviShapesTypes;

constexpr int32_t kLastGCKind = 23;
constexpr int32_t kYieldEvery = 400;
constexpr int32_t kLowBits = 0x0FFFFFFF;  // the code of a removed record
constexpr int32_t kNoTableCode = 8388608;

// Stroke and flash modes (shape types, plus the rectangular stroke and the arc).
constexpr int32_t kRound = 1, kRectStroke = 2, kOblong = 5, kThermal = 6, kPolyDef = 7, kDiamond = 8,
                  kHexagon = 9, kOctagon = 10, kArc = 16, kMoire = 17, kRounded = 18, kLineDef = 19,
                  kDonut = 20, kComplex = 50;

// A damaged record (a kind or table index the tables do not hold, an order entry outside the
// array): the drawing ends there and what was drawn stays.
struct BadRecord {};

// The contours of the region being drawn. Emptied at each region but keeping the arrays, whose
// room the next region's contours reuse: a board has thousands of regions.
class RegionContours {
 public:
  using Contour = std::vector<double>;
  bool empty() const { return used_ == 0; }
  void clear() {
    for (size_t i = 0; i < used_; ++i) store_[i].clear();
    used_ = 0;
  }
  void emplace_back() {
    if (used_ == store_.size()) store_.emplace_back();
    ++used_;
  }
  Contour& back() { return store_[used_ - 1]; }
  std::vector<Contour>::const_iterator begin() const { return store_.begin(); }
  std::vector<Contour>::const_iterator end() const { return store_.begin() + static_cast<std::ptrdiff_t>(used_); }

 private:
  std::vector<Contour> store_;  // the first used_ are the region's, the rest empty
  size_t used_ = 0;
};

template <class T>
const T* RendererEntry(const std::vector<T>& table, int64_t index) {
  return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)]
                                                                 : nullptr;
}

class Renderer {
 public:
  Renderer(bool& cancel, platform::DrawingSurface& surface, bool onScreen, const ShapeTables& tables,
           const LineArrayStyle& style)
      : cancel_(cancel),
        surface_(surface),
        d_(gfDrawTarget(surface, onScreen)),
        onScreen_(onScreen),
        tables_(tables),
        s_(style),
        lineColor_(style.lineColor),
        fillColor_(style.fillColor),
        fixed_(State().fixedColorDraw),
        netColors_(RenderingState().netDrawColors),
        netVisible_(RenderingState().netDrawVisible) {}

  void Run(const LineArray& lines, const std::vector<int32_t>& order);

 private:
  void SetUp();
  void Record(const LineRecord& r);
  void Draw(const LineRecord& r);
  // Filled regions: the outline's points, one contour per move, filled at the region's end.
  void RegionPoint(float x, float y);
  void RegionArc(float x1, float y1, float x2, float y2);
  void FillRegion();
  void Stroke(const LineRecord& r, bool visible);
  void Select(int32_t code);
  void SelectionTail(int32_t code);
  void Flash(const LineRecord& r, bool drawingFlash);
  void DrawFlash(const LineRecord& r, bool drawingFlash);
  // The hole of the flashed aperture in the background colour (the flash was not drawn through a
  // mask, which clears it itself).
  void DrawHole(float X, float Y);
  // The selected aperture's hole (0 when none).
  struct HoleSize {
    float x = 0, y = 0;
  };
  HoleSize FlashHole() const;
  // Whether the view fills the selected flash: the surface's fill style is solid (a polygon
  // definition: the view's fill style, which alone asks for its hatch). Only a filled flash goes
  // through the to-scale mask; in the outline view it keeps its outline.
  bool FlashFilled() const;
  // On a printer, a flash whose parts cut holes in it (an aperture's hole, a macro's clear parts)
  // is flashed through a mask in the printer's pixels, so that the holes show what lies beneath
  // instead of covering it in the back colour; false (nothing printed) for other flashes, and for
  // a flash whose centre lies outside the print window or with a part the mask does not draw.
  bool PrintThroughMask(float X, float Y, int32_t pen, int32_t fill);
  bool Yield();

  void SetWidth(int32_t w) {
    w = std::clamp<int32_t>(w, 1, platform::DrawingSurface::kMaxDrawWidth);
    if (curWidth_ != w) {
      d_.SetDrawWidth(w);
      curWidth_ = w;
    }
  }
  void SetFore(int32_t c) {
    if (curFore_ != c && !fixed_) d_.SetForeColor(c);
    curFore_ = c;
  }
  void SetFillColour(int32_t c) {
    if (curFill_ != c && !fixed_) d_.SetFillColor(c);
    curFill_ = c;
  }
  // Shape routines set pen members of their own; the renderer goes on from what they left.
  void Resync() {
    curWidth_ = d_.DrawWidth();
    if (!fixed_) {
      curFore_ = d_.ForeColor();
      curFill_ = d_.FillColor();
    }
  }

  bool& cancel_;
  platform::DrawingSurface& surface_;
  platform::DrawingSurface& d_;  // where figures and pens go
  const bool onScreen_;
  const ShapeTables& tables_;
  const LineArrayStyle& s_;
  int32_t lineColor_, fillColor_;
  const bool fixed_;
  const std::vector<int32_t>& netColors_;
  const std::vector<bool>& netVisible_;

  double ppu_ = 0, unitsPerPixel_ = 0;
  // Gerber artwork drawn to scale: flashes cover the pixels whose centres lie inside them.
  bool exactFlashes_ = false;
  bool masked_ = false;                     // the last flash was drawn through a mask
  double halfPixelX_ = 0, halfPixelY_ = 0;  // half a pixel in user units
  float halfStepX_ = 0, halfStepY_ = 0;     // half a pixel right and down, in user units
  int32_t backColor_ = 0;
  bool xMirrored_ = false, yDown_ = false;

  // Pen state of the call.
  float curX_ = 0, curY_ = 0;
  bool breakPending_ = false;
  int32_t shape_ = 0, stroke_ = 1, return_ = 1;
  float w_ = 0, h_ = 0, hw_ = 0.02f, hh_ = 0.02f, offX_ = 0, offY_ = 0, rotation_ = 0, corner_ = 0;
  float line_[4] = {0, 0, 0, 0};
  float arc_[6] = {0, 0, 0, 0, 0, 0};
  bool arcEntryClockwise_ = true;
  int16_t oblongWidth_ = 0;
  int32_t lastCode_ = 0;
  int32_t flashCode_ = 0;  // the selected shape's code when a mask can flash it, else 0
  int32_t apWidth_ = 1, savedApWidth_ = 0, curWidth_ = 1;
  int32_t curFore_ = 0, curFill_ = 0, curFillStyle_ = 0;
  bool arcClockwise_ = false;
  float arcI_ = 0, arcJ_ = 0;
  bool multiQuadrant_ = true, region_ = false;
  RegionContours contours_;
  int32_t yieldCount_ = 0;
  int64_t polyIndex_ = -1;
  const Primitive2Entry* prim2_ = nullptr;
  const Primitive3Entry* prim3_ = nullptr;
  const ComplexPrimitiveEntry* complex_ = nullptr;
};

void Renderer::SetUp() {
  const double twipsRatio =
      onScreen_ || &d_ == &surface_ ? 1.0 : surface_.TwipsPerPixelX() / d_.TwipsPerPixelX();
  ppu_ = std::fabs(surface_.PixelWidth() * twipsRatio / surface_.ScaleWidth());
  unitsPerPixel_ = ppu_ > 0 ? 1.0 / ppu_ : 0;
  backColor_ = gfSystemColorToRGB(surface_.BackColor());
  const int32_t viewFill = ModelRootState().viewFillStyle;
  if (viewFill >= 0 && viewFill <= 7) d_.SetFillStyle(static_cast<platform::FillStyle>(viewFill));
  curFillStyle_ = static_cast<int32_t>(d_.FillStyle());
  if (!fixed_) {
    d_.SetForeColor(lineColor_);
    d_.SetFillColor(fillColor_);
  }
  curFore_ = lineColor_;
  curFill_ = fillColor_;
  gsGetSurfaceFlip(surface_, xMirrored_, yDown_);
  // The caller set its pen on the surface, also when printing: the printer's pen takes it, not
  // the width an earlier drawing left on the printer.
  curWidth_ = apWidth_ = surface_.DrawWidth();
  if (&d_ != &surface_) d_.SetDrawWidth(std::clamp<int32_t>(curWidth_, 1, platform::DrawingSurface::kMaxDrawWidth));
  multiQuadrant_ = !s_.gerberSource;
  exactFlashes_ =
      onScreen_ && s_.gerberSource && s_.scaledWidths && d_.PixelWidth() > 0 && d_.PixelHeight() > 0;
  if (exactFlashes_) {
    halfPixelX_ = std::fabs(0.5 * d_.ScaleWidth() / d_.PixelWidth());
    halfPixelY_ = std::fabs(0.5 * d_.ScaleHeight() / d_.PixelHeight());
    halfStepX_ = static_cast<float>(0.5 * d_.ScaleWidth() / d_.PixelWidth());
    halfStepY_ = static_cast<float>(0.5 * d_.ScaleHeight() / d_.PixelHeight());
  }
}

void Renderer::Run(const LineArray& lines, const std::vector<int32_t>& order) {
  if (cancel_) return;
  SetUp();
  const LineRecord nothing{};
  const bool whole = order.size() <= 1;
  const size_t count = whole ? lines.size() : order.size();
  for (size_t i = 0; i < count; ++i) {
    const LineRecord* r = &nothing;
    if (whole) {
      r = &lines[i];
    } else {
      const int32_t at = order[i];
      // A negative entry names no record (-1 also breaks the stroke); one past the array ends the
      // drawing there.
      if (at == -1)
        breakPending_ = true;
      else if (at >= 0 && static_cast<size_t>(at) < lines.size())
        r = &lines[static_cast<size_t>(at)];
      else if (at >= 0)
        return;
    }
    // A record the tables or the surface refuse ends the drawing at that record.
    try {
      Record(*r);
    } catch (const BadRecord&) {
      return;
    } catch (const platform::Error&) {
      return;
    }
    if (ModelRootState().yieldWhileDrawing && !Yield()) return;
  }
}

bool Renderer::Yield() {
  if (++yieldCount_ < kYieldEvery) return true;
  platform::DoEvents();
  if (cancel_) return false;
  try {
    d_.SetDrawWidth(std::clamp<int32_t>(curWidth_, 1, platform::DrawingSurface::kMaxDrawWidth));
    if (!fixed_) {
      d_.SetForeColor(curFore_);
      d_.SetFillColor(curFill_);
    }
    d_.SetDrawMode(RenderingState().overlayPen != 0 ? platform::DrawMode::NotXorPen
                                                    : platform::DrawMode::CopyPen);
    d_.SetFillStyle(static_cast<platform::FillStyle>(curFillStyle_));
  } catch (const platform::Error&) {
  }
  yieldCount_ = 0;
  return true;
}

void Renderer::Record(const LineRecord& r) {
  const int32_t code = r.Pen;
  if (code == pen::kDraw) return Draw(r);
  if (code == pen::kMove) {
    if (s_.fillRegions && region_) {
      contours_.emplace_back();
      RegionPoint(r.X, r.Y);
    }
    curX_ = r.X;
    curY_ = r.Y;
    stroke_ = return_;
    return;
  }
  if (code == pen::kFlash || code == pen::kPointFlash) return Flash(r, code == pen::kPointFlash);
  if (pen::IsArc(code)) {
    stroke_ = kArc;
    arcClockwise_ = pen::IsClockwiseArc(code);
    arcI_ = r.X;
    arcJ_ = r.Y;
    return;
  }
  switch (code) {
    case pen::kRegionStart:
      contours_.clear();
      d_.SetDrawWidth(1);
      curWidth_ = 1;
      stroke_ = return_ = kRound;
      region_ = true;
      return;
    case pen::kRegionEnd:
      if (s_.fillRegions && region_) FillRegion();
      if (curWidth_ != savedApWidth_) {
        if (savedApWidth_ == 0) savedApWidth_ = 1;
        apWidth_ = savedApWidth_;
        SetWidth(savedApWidth_);
      }
      region_ = false;
      return;
    case pen::kSingleQuadrant: multiQuadrant_ = false; return;
    case pen::kMultiQuadrant: multiQuadrant_ = true; return;
    case pen::kRectangle:
      w_ = r.X;
      h_ = r.Y;
      hw_ = r.X / 2;
      hh_ = r.Y / 2;
      stroke_ = kRectStroke;
      return;
    default: break;
  }
  if (code >= pen::kFirstAperture && code <= shapecode::kLastShapePen) return Select(code);
  if (code >= pen::kRemoved && (code & kLowBits) == pen::kDraw) {
    curX_ = r.X;
    curY_ = r.Y;
    breakPending_ = false;
  }
}

void Renderer::Draw(const LineRecord& r) {
  if (s_.fillRegions && region_) {
    if (contours_.empty()) {
      contours_.emplace_back();
      RegionPoint(curX_, curY_);
    }
    if (stroke_ == kArc) {
      RegionArc(curX_, curY_, r.X, r.Y);
      stroke_ = return_;
    } else {
      RegionPoint(r.X, r.Y);
    }
    breakPending_ = false;
    curX_ = r.X;
    curY_ = r.Y;
    return;
  }
  const bool visible = !((curX_ < s_.minX && r.X < s_.minX) || (curX_ > s_.maxX && r.X > s_.maxX) ||
                         (curY_ < s_.minY && r.Y < s_.minY) || (curY_ > s_.maxY && r.Y > s_.maxY));
  bool shown = true;
  int32_t colour = lineColor_;
  if (s_.colorByNet) {
    const int32_t n = pen::NetOf(r.NetID);
    if (n >= 1 && static_cast<size_t>(n) < netVisible_.size()) {
      shown = netVisible_[static_cast<size_t>(n)];
      if (static_cast<size_t>(n) < netColors_.size() && netColors_[static_cast<size_t>(n)] > 0)
        colour = netColors_[static_cast<size_t>(n)];
    }
    SetFore(colour);
  } else {
    if (r.Color != 0) lineColor_ = r.Color;
    colour = lineColor_;
    SetFore(colour);
    SetFillColour(fillColor_);
  }
  if (breakPending_)
    breakPending_ = false;
  else if (shown)
    Stroke(r, visible);
  curX_ = r.X;
  curY_ = r.Y;
}

void Renderer::RegionPoint(float x, float y) {
  std::vector<double>& c = contours_.back();
  c.push_back(x);
  c.push_back(y);
}

// The arc from (x1, y1) to (x2, y2) about the centre the arc record gives, as points every 5
// degrees at most. In single-quadrant mode the centre is the one of the four sign choices of I
// and J that lies equally far from both ends and turns at most a quarter circle.
void Renderer::RegionArc(float x1, float y1, float x2, float y2) {
  double cx = x1 + arcI_, cy = y1 + arcJ_;
  auto sweepOf = [&](double ax, double ay) {
    const double a1 = std::atan2(y1 - ay, x1 - ax), a2 = std::atan2(y2 - ay, x2 - ax);
    double sweep = a2 - a1;
    if (arcClockwise_) {
      while (sweep >= 0) sweep -= 2 * kPiExact;
    } else {
      while (sweep <= 0) sweep += 2 * kPiExact;
    }
    if (multiQuadrant_ && x1 == x2 && y1 == y2) sweep = arcClockwise_ ? -2 * kPiExact : 2 * kPiExact;
    return sweep;
  };
  if (!multiQuadrant_) {
    double best = 1e30;
    for (const double sx : {1.0, -1.0})
      for (const double sy : {1.0, -1.0}) {
        const double ax = x1 + sx * std::fabs(arcI_), ay = y1 + sy * std::fabs(arcJ_);
        if (std::fabs(sweepOf(ax, ay)) > kPiExact / 2 + 1e-3) continue;
        const double miss = std::fabs(std::hypot(x1 - ax, y1 - ay) - std::hypot(x2 - ax, y2 - ay));
        if (miss < best) {
          best = miss;
          cx = ax;
          cy = ay;
        }
      }
  }
  const double radius = std::hypot(x1 - cx, y1 - cy), start = std::atan2(y1 - cy, x1 - cx);
  const double sweep = sweepOf(cx, cy);
  // Chords every 5 degrees at most, and closer on a large arc, so that no chord strays more than
  // a twentieth of a pixel from the arc.
  double step = kPiExact / 36;
  const double radiusPixels = radius * ppu_;
  if (radiusPixels > 0.05) step = std::min(step, 2 * std::acos(1 - 0.05 / radiusPixels));
  const int steps = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / step)), 1, 4096);
  for (int k = 1; k < steps; ++k) {
    const double a = start + sweep * k / steps;
    RegionPoint(static_cast<float>(cx + radius * std::cos(a)), static_cast<float>(cy + radius * std::sin(a)));
  }
  RegionPoint(x2, y2);
}

void Renderer::FillRegion() {
  if (!onScreen_) return;
  if (exactFlashes_) {
    // To scale: each contour covers the pixels whose centres lie inside it (non-zero winding),
    // and the region is the union of its contours.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const auto& c : contours_)
      for (size_t i = 0; i + 1 < c.size(); i += 2) {
        minX = std::min(minX, c[i]);
        maxX = std::max(maxX, c[i]);
        minY = std::min(minY, c[i + 1]);
        maxY = std::max(maxY, c[i + 1]);
      }
    // One contour goes straight to a surface that takes runs of pixels.
    const auto drawn = std::count_if(contours_.begin(), contours_.end(), [](const auto& c) { return c.size() >= 6; });
    if (drawn == 1) {
      const auto& only = *std::find_if(contours_.begin(), contours_.end(), [](const auto& c) { return c.size() >= 6; });
      if (PixelMask(d_, minX, minY, maxX, maxY, false).PaintPolygon(d_, only, lineColor_)) {
        contours_.clear();
        return;
      }
    }
    PixelMask mask(d_, minX, minY, maxX, maxY);
    for (const auto& c : contours_)
      if (c.size() >= 6) mask.Polygon(c, {0}, true);
    mask.Paint(d_, lineColor_);
    contours_.clear();
    return;
  }
  const platform::FillStyle style = d_.FillStyle();
  const int32_t fill = d_.FillColor();
  d_.SetFillStyle(platform::FillStyle::Solid);
  d_.SetFillColor(lineColor_);
  for (const auto& c : contours_)
    if (c.size() >= 6) d_.Polygon(c, true, lineColor_);
  d_.SetFillStyle(style);
  d_.SetFillColor(fill);
  contours_.clear();
}

void Renderer::Stroke(const LineRecord& r, bool visible) {
  SetWidth(region_ ? 1 : apWidth_);
  const float x1 = curX_, y1 = curY_, x2 = r.X, y2 = r.Y;
  switch (stroke_) {
    case kRound: {
      if (!visible) return;
      if (!onScreen_) return gsPrintLine(x1, y1, x2, y2, curFore_, static_cast<int16_t>(curWidth_));
      float ax = x1, ay = y1, bx = x2, by = y2;
      if (ax == bx)
        gsClampPairToRange(ay, by, s_.minY, s_.maxY);
      else if (ay == by)
        gsClampPairToRange(ax, bx, s_.minX, s_.maxX);
      if (exactFlashes_ && curWidth_ % 2 == 0) {
        // A pen of an even width lies on the pixel corner: the one nearest the line, not the
        // one above and left of it.
        ax += halfStepX_;
        bx += halfStepX_;
        ay += halfStepY_;
        by += halfStepY_;
      }
      d_.Line(ax, ay, bx, by);
      return;
    }
    case kRectStroke: {
      if (x1 == x2 || y1 == y2) {
        SetWidth(1);
        float bx1, by1, bx2, by2;
        if (x1 == x2) {
          bx1 = x1 - hw_;
          bx2 = x1 + hw_;
          by1 = y1 > y2 ? y1 + hh_ : y1 - hh_;
          by2 = y1 > y2 ? y2 - hh_ : y2 + hh_;
        } else {
          by1 = y1 - hh_;
          by2 = y1 + hh_;
          bx1 = x1 > x2 ? x1 + hw_ : x1 - hw_;
          bx2 = x1 > x2 ? x2 - hw_ : x2 + hw_;
        }
        if (!visible) return;
        if (curFillStyle_ == 0) {
          if (onScreen_)
            d_.Box(bx1, by1, bx2, by2, true);
          else
            gsPrintRectangle(bx1, by1, bx2, by2, true, 0, curFore_, curFill_, false);
          return;
        }
      } else {
        SetWidth(apWidth_);
        if (!visible) return;
      }
      if (onScreen_)
        d_.Line(x1, y1, x2, y2);
      else
        gsPrintLine(x1, y1, x2, y2, curFore_, static_cast<int16_t>(curWidth_));
      return;
    }
    case kArc:
      if (visible) {
        if (multiQuadrant_)
          gsDrawArc(d_, onScreen_, x1, y1, x1 + arcI_, y1 + arcJ_, x2, y2, arcClockwise_, xMirrored_, yDown_,
                    false);
        else
          gsDrawQuadrantArc(d_, onScreen_, x1, y1, arcI_, arcJ_, x2, y2, arcClockwise_, xMirrored_, yDown_);
      }
      stroke_ = return_;
      return;
    default: return;
  }
}

void Renderer::Select(int32_t code) {
  using namespace shapecode;
  // Circles, rectangles, ovals (PRIMITIVES1) and polygons may be flashed through a mask; other
  // shapes not; colours and paint descriptions leave the shape as it was.
  if (code < kPrimitives2 || (code >= kPolyDefs && code < kComplexPrimitives))
    flashCode_ = code;
  else if (code < kPrimitives3 || code >= kComplexPrimitives)
    flashCode_ = 0;
  if (code < kPrimitives2) {
    if (const auto* e = RendererEntry(tables_.Primitives1, int64_t(code) - kPrimitives1)) {
      if (e->Kind < 0 || e->Kind > kLastGCKind) throw BadRecord{};
      shape_ = static_cast<int32_t>(gfGCKindToShapeType(e->Kind));
      w_ = e->D1;
      h_ = e->D2;
      rotation_ = e->D3;
      // An offset belongs to the aperture that carries it: this shape is centred on the flash
      // point, whatever was selected before.
      offX_ = offY_ = 0;
    }
  } else if (code < kPrimitives3) {
    if (const auto* e = RendererEntry(tables_.Primitives2, int64_t(code) - kPrimitives2)) {
      if (e->Kind < 0 || e->Kind > kLastGCKind) throw BadRecord{};
      prim2_ = e;
      shape_ = static_cast<int32_t>(gfGCKindToShapeType(e->Kind));
      w_ = e->D1;
      h_ = e->D2;
      rotation_ = e->D5;
      offX_ = offY_ = 0;
      if (e->Kind == primkind::kCornerRectangle) {
        w_ = std::fabs(e->D1 - e->D3);
        h_ = std::fabs(e->D2 - e->D4);
        // Drawn about its own centre, which turns with it about the flash point.
        const float ox = (e->D1 + e->D3) / 2, oy = (e->D2 + e->D4) / 2;
        if (rotation_ != 0)
          gsRotatePointAbout(ox, oy, rotation_, offX_, offY_, 0, 0);
        else
          offX_ = ox, offY_ = oy;
      } else if (e->Kind == primkind::kRoundedRectangle) {
        corner_ = e->D3;
      } else if (e->Kind == primkind::kDonut) {
        shape_ = kDonut;
      } else {
        offX_ = e->D3;
        offY_ = e->D4;
      }
    }
  } else if (code < kColors) {
    if (const auto* e = RendererEntry(tables_.Primitives3, int64_t(code) - kPrimitives3)) {
      switch (e->Kind) {
        case primkind::kLineDescription:
          flashCode_ = 0;
          shape_ = kRound;
          offX_ = offY_ = 0;
          w_ = e->D1;
          apWidth_ = gfScaledDrawWidth(s_.scaledWidths, w_, static_cast<float>(ppu_));
          break;
        case primkind::kLineDefinition:
          flashCode_ = 0;
          shape_ = stroke_ = kLineDef;
          w_ = e->D1;
          apWidth_ = gfScaledDrawWidth(s_.scaledWidths, w_, static_cast<float>(ppu_));
          line_[0] = e->D2, line_[1] = e->D3, line_[2] = e->D4, line_[3] = e->D5;
          break;
        case primkind::kArcDefinition:
          flashCode_ = 0;
          shape_ = stroke_ = kArc;
          w_ = e->D7;
          apWidth_ = gfScaledDrawWidth(s_.scaledWidths, w_, static_cast<float>(ppu_));
          arc_[0] = e->D1, arc_[1] = e->D2, arc_[2] = e->D3, arc_[3] = e->D4, arc_[4] = e->D5,
          arc_[5] = e->D6;
          arcEntryClockwise_ = e->I1 == 0;
          break;
        case primkind::kPaintDescription: {
          int32_t style = 1;
          if (e->I1 == 3) style = 0;
          if (e->I1 != 0) fillColor_ = e->L1;
          curFillStyle_ = style;
          d_.SetFillStyle(static_cast<platform::FillStyle>(style));
          // A fixed colour holds the screen's; the printed page always takes the described fill.
          if (!fixed_ || !onScreen_) d_.SetFillColor(fillColor_);
          curFill_ = fillColor_;
          break;
        }
        case primkind::kMoire:
          flashCode_ = 0;
          shape_ = kMoire;
          prim3_ = e;
          break;
        default: break;
      }
    }
  } else if (code < kPolyDefs) {
    if (const auto* c = RendererEntry(tables_.Colors, int64_t(code) - kColors)) {
      lineColor_ = *c;
      if (!fixed_) d_.SetForeColor(lineColor_);
      curFore_ = lineColor_;
    }
  } else if (code < kComplexPrimitives) {
    shape_ = kPolyDef;
    polyIndex_ = int64_t(code) - kPolyDefs;
  } else if (code < kNoTableCode) {
    const auto* e = RendererEntry(tables_.ComplexPrimitives, int64_t(code) - kComplexPrimitives);
    if (!e) throw BadRecord{};
    shape_ = kComplex;
    complex_ = e;
  }
  if (code != lastCode_) SelectionTail(code);
}

void Renderer::SelectionTail(int32_t code) {
  if (shape_ == 0) shape_ = kRound;
  if (w_ == 0)
    w_ = h_ = 0.002f;
  else if (h_ == 0)
    h_ = w_;
  lastCode_ = code;
  hw_ = w_ / 2;
  hh_ = h_ / 2;
  stroke_ = shape_;
  const auto ppu = static_cast<float>(ppu_);
  if (s_.scaledWidths && s_.gerberSource) apWidth_ = gfScaledDrawWidth(true, std::min(w_, h_), ppu);
  switch (shape_) {
    case static_cast<int32_t>(ST::qvSTRectangle):
      stroke_ = kRectStroke;
      if (rotation_ != 0) {
        double rot = rotation_;
        if (rot < 0) rot += kTwoPiD;
        if (std::fabs(rot - kPiD) < 0.0001 || std::fabs(rot - kTwoPiD) < 0.0001) {
          rotation_ = 0;
        } else if (std::fabs(rot - kPiD / 2) < 0.0001 || std::fabs(rot - 3 * kPiD / 2) < 0.0001) {
          std::swap(hw_, hh_);
          rotation_ = 0;
        } else {
          rotation_ = static_cast<float>(rot);
          if (oblongWidth_ == 0) oblongWidth_ = 1;
          if (!(1.5f * h_ > w_ && 1.5f * w_ > h_)) {
            gsGetOblongStroke(w_, h_, rotation_, oblongWidth_, hw_, hh_, ppu);
            stroke_ = kOblong;
          }
        }
      }
      break;
    case static_cast<int32_t>(ST::qvSTSquare): stroke_ = kRectStroke; break;
    case static_cast<int32_t>(ST::qvSTLine):
      stroke_ = kRound;
      apWidth_ = gfScaledDrawWidth(s_.scaledWidths, w_, ppu);
      break;
    case kOblong:
      if (rotation_ == 0 && w_ > h_) {
        oblongWidth_ = gfSaturatedPenWidth(static_cast<double>(h_) * ppu_);
        hw_ -= hh_;
        hh_ = 0;
      } else if (rotation_ == 0) {
        oblongWidth_ = gfSaturatedPenWidth(static_cast<double>(w_) * ppu_);
        hh_ -= hw_;
        hw_ = 0;
      } else {
        gsGetOblongStroke(w_, h_, rotation_, oblongWidth_, hw_, hh_, ppu);
      }
      if (oblongWidth_ == 0) oblongWidth_ = 1;
      break;
    case kThermal: stroke_ = kThermal; break;
    default: break;
  }
  SetWidth(apWidth_);
  savedApWidth_ = apWidth_;
  return_ = stroke_;
}

void Renderer::Flash(const LineRecord& r, bool drawingFlash) {
  const float X = r.X, Y = r.Y;
  if (!(X >= s_.minX - w_ && X <= s_.maxX + w_ && Y >= s_.minY - h_ && Y <= s_.maxY + h_)) return;
  bool shown = true;
  int32_t fill = curFill_;
  if (s_.colorByNet) {
    const int32_t n = pen::NetOf(r.NetID);
    if (n >= 1 && static_cast<size_t>(n) < netVisible_.size()) {
      shown = netVisible_[static_cast<size_t>(n)];
      if (static_cast<size_t>(n) < netColors_.size()) {
        const int32_t net = netColors_[static_cast<size_t>(n)];
        fill = r.Color != 0 ? r.Color : net > 0 ? net : s_.flashFillColor;
      } else {
        fill = s_.flashFillColor;
      }
    } else {
      fill = r.Color != 0 ? r.Color : s_.flashFillColor;
    }
  } else if (r.Color == 0) {
    fill = s_.flashFillColor;
  } else if (!s_.keepFlashFill) {
    fill = r.Color;
  }
  SetFillColour(fill);
  if (!shown) return;
  if (drawingFlash) {
    SetFore(lineColor_);
    SetWidth(apWidth_);
  } else if (stroke_ == kLineDef) {
    SetWidth(apWidth_);
  } else if (stroke_ == kOblong) {
    SetFore(curFill_);
    SetWidth(oblongWidth_);
  } else {
    SetFore(s_.flashColor);
    SetWidth(1);
  }
  DrawFlash(r, drawingFlash);
  if (onScreen_ && !masked_ && !drawingFlash && flashCode_ != 0 && shape_ != kComplex)
    DrawHole(r.X + offX_, r.Y + offY_);
}

Renderer::HoleSize Renderer::FlashHole() const {
  using namespace shapecode;
  HoleSize hole;
  if (flashCode_ < kPrimitives2) {
    if (const auto* e = RendererEntry(tables_.Primitives1, int64_t(flashCode_) - kPrimitives1))
      hole = {e->HoleX, e->HoleY};
  } else if (const auto* e = RendererEntry(tables_.PolyDefs, int64_t(flashCode_) - kPolyDefs)) {
    hole = {e->HoleX, e->HoleY};
  }
  return hole;
}

bool Renderer::FlashFilled() const {
  if (flashCode_ >= shapecode::kPolyDefs) return ModelRootState().viewFillStyle == 0;
  return d_.FillStyle() == platform::FillStyle::Solid;
}

void Renderer::DrawHole(float X, float Y) {
  const HoleSize hole = FlashHole();
  const float holeX = hole.x, holeY = hole.y;
  if (!(holeX > 0)) return;
  const platform::FillStyle style = d_.FillStyle();
  const int32_t fore = d_.ForeColor(), fill = d_.FillColor();
  d_.SetFillStyle(platform::FillStyle::Solid);
  d_.SetFillColor(backColor_);
  d_.SetForeColor(backColor_);
  if (holeY > 0) {
    const double hw = holeX / 2.0, hh = holeY / 2.0;
    d_.Polygon({X - hw, Y - hh, X + hw, Y - hh, X + hw, Y + hh, X - hw, Y + hh}, true, backColor_);
  } else {
    d_.Circle(X, Y, holeX / 2.0, backColor_);
  }
  d_.SetFillStyle(style);
  d_.SetFillColor(fill);
  d_.SetForeColor(fore);
}

bool Renderer::PrintThroughMask(float X, float Y, int32_t pen, int32_t fill) {
  using namespace shapecode;
  const RenderState& r = RenderingState();
  if (!(X >= r.printXMin && X <= r.printXMax && Y >= r.printYMin && Y <= r.printYMax)) return false;
  if (shape_ == kComplex) {
    if (!complex_ || std::none_of(complex_->Parts.begin(), complex_->Parts.end(),
                                  [](const ComplexPart& p) { return p.Clear; }))
      return false;
    return gfFlashComplexPrimitiveMask(d_, X, Y, *complex_, tables_, fill);
  }
  if (flashCode_ == 0) return false;
  const HoleSize hole = FlashHole();
  return hole.x > 0 && gfFlashShapeMask(d_, X, Y, flashCode_, tables_, fill, pen);
}

void Renderer::DrawFlash(const LineRecord& r, bool drawingFlash) {
  const float X = r.X, Y = r.Y, cX = X + offX_, cY = Y + offY_;
  const int32_t P = curFore_, F = curFill_;
  const auto ppu = static_cast<float>(ppu_);
  masked_ = false;
  if (exactFlashes_ && !drawingFlash && flashCode_ != 0 && shape_ != kComplex && FlashFilled() &&
      gfFlashShapeMask(d_, X, Y, flashCode_, tables_, F, P)) {
    masked_ = true;
    Resync();
    return;
  }
  if (!onScreen_ && !drawingFlash && PrintThroughMask(X, Y, P, F)) {
    masked_ = true;
    Resync();
    return;
  }
  switch (stroke_) {
    case kRound:
      if (!onScreen_) {
        gsPrintCircle(cX, cY, hw_, curFillStyle_, P, F, 0);
      } else if (exactFlashes_ && !drawingFlash && d_.FillStyle() == platform::FillStyle::Solid) {
        // The exact circle is a fill without outline: the outline view draws the plain circle.
        gsDrawExactCircle(d_, cX, cY, 2.0 * hw_);
      } else if (!drawingFlash || s_.fillDrawingFlashes || curFillStyle_ != 0) {
        d_.Circle(cX, cY, hw_);
      } else {
        d_.SetFillStyle(platform::FillStyle::Transparent);
        d_.Circle(cX, cY, hw_);
        d_.SetFillStyle(platform::FillStyle::Solid);
      }
      return;
    case kRectStroke:
      if (rotation_ == 0) {
        if (onScreen_ && exactFlashes_ && !drawingFlash) {
          // The pixels whose centres lie inside: the box and its pen take both end pixels.
          d_.Box(cX - hw_ + halfPixelX_, cY - hh_ + halfPixelY_, cX + hw_ - halfPixelX_,
                 cY + hh_ - halfPixelY_, false);
        } else if (onScreen_)
          d_.Box(cX - hw_, cY - hh_, cX + hw_, cY + hh_, false);
        else
          gsPrintRectangle(cX - hw_, cY - hh_, cX + hw_, cY + hh_, true, 0, P, F, false);
        return;
      }
      SetWidth(2);
      gsDrawRectPad(d_, onScreen_, w_, h_, cX, cY, rotation_, P, F);
      break;
    case kOblong:
      if (onScreen_)
        d_.Line(cX - hw_, cY - hh_, cX + hw_, cY + hh_);
      else
        gsPrintLine(cX - hw_, cY - hh_, cX + hw_, cY + hh_, P, static_cast<int16_t>(curWidth_));
      return;
    case kThermal:
      if (prim2_) gsDrawThermal(d_, onScreen_, *prim2_, ppu, X, Y, curFillStyle_, P, F, backColor_);
      break;
    case kPolyDef: {
      const PolyDefEntry* e = RendererEntry(tables_.PolyDefs, polyIndex_);
      if (!e) return;
      if (e->IsPolyLine == 0) SetWidth(1);
      VertexList path = gfPolyDefVertexList(*e);
      gsDrawPolyGonVertices(d_, onScreen_, path, X, Y, xMirrored_, yDown_, false);
      if (ModelRootState().viewFillStyle == 0)
        gsFillPolyGonHatch(cancel_, d_, onScreen_, static_cast<float>(unitsPerPixel_), path, X, Y, F,
                           xMirrored_, yDown_);
      break;
    }
    case kDiamond: gsDrawDiamond(d_, onScreen_, w_, h_, cX, cY, rotation_, ppu, P, F); break;
    case kHexagon: gsDrawHexagon(d_, onScreen_, w_, cX, cY, ppu, P, F); break;
    case kOctagon: gsDrawOctagon(d_, onScreen_, w_, cX, cY, ppu, P, F); break;
    case kArc:
      // The arc entry's own direction, not that of an earlier arc record.
      gsDrawArc(d_, onScreen_, X + arc_[0], Y + arc_[1], X + arc_[4], Y + arc_[5], X + arc_[2], Y + arc_[3],
                arcEntryClockwise_, xMirrored_, yDown_, false);
      return;
    case kMoire:
      if (prim3_) gsDrawMoire(d_, onScreen_, *prim3_, ppu, X, Y, curFillStyle_, P);
      break;
    case kRounded:
      gsDrawRoundedRectangle(d_, onScreen_, xMirrored_, yDown_, X - w_ / 2, Y - h_ / 2, X + w_ / 2,
                             Y + h_ / 2, corner_, s_.minX, s_.minY, s_.maxX, s_.maxY, true, F);
      break;
    case kLineDef:
      if (onScreen_)
        d_.Line(X + line_[0], Y + line_[1], X + line_[2], Y + line_[3]);
      else
        gsPrintLine(X + line_[0], Y + line_[1], X + line_[2], Y + line_[3], P,
                    static_cast<int16_t>(curWidth_));
      return;
    case kDonut:
      if (prim2_) {
        const int32_t style = static_cast<int32_t>(d_.FillStyle());
        gsDrawDonut(d_, onScreen_, *prim2_, ppu, cX, cY, style, P, F, backColor_);
      }
      break;
    case kComplex:
      if (complex_ && exactFlashes_ && !drawingFlash && ModelRootState().viewFillStyle == 0 &&
          gfFlashComplexPrimitiveMask(d_, X, Y, *complex_, tables_, F))
        break;
      if (complex_ &&
          !gsDrawComplexPrimitive(d_, onScreen_, ppu, X, Y, *complex_, tables_, curFillStyle_, P, F, backColor_,
                                  s_.scaledWidths, xMirrored_, yDown_, exactFlashes_ && !drawingFlash))
        throw BadRecord{};
      break;
    default: return;
  }
  Resync();
}

}  // namespace

int32_t gfSystemColorToRGB(int32_t color) { return color >= 0 ? color : platform::ResolveColor(color); }

void gsDrawLineArray(bool& cancel, platform::DrawingSurface& surface, bool onScreen, const LineArray& lines,
                     const std::vector<int32_t>& order, const ShapeTables& tables,
                     const LineArrayStyle& style) {
  if (cancel) return;
  try {
    Renderer(cancel, surface, onScreen, tables, style).Run(lines, order);
  } catch (const platform::Error&) {
    // A surface that refuses the set-up draws nothing.
  }
}

}  // namespace qsb
