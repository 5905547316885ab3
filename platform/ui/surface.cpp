#include "platform/ui/surface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/error.h"

namespace platform {

namespace {
constexpr const char* kSurfaceSource = "DrawingSurface";
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kAngleSlack = 1e-9;

void CheckProperty(bool ok, const char* what) {
  if (!ok) Raise(err::kInvalidPropertyValue, kSurfaceSource, std::string("Invalid property value: ") + what);
}

void CheckScaleExtent(double v, const char* what) { CheckProperty(std::isfinite(v) && v != 0.0, what); }

// Splits text at CR LF, CR or LF.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  lines.push_back(text.substr(start));
  return lines;
}
}  // namespace

void DrawingSurface::SetScaleLeft(double v) {
  CheckProperty(std::isfinite(v), "ScaleLeft");
  width_ = ScaleWidth();
  height_ = ScaleHeight();
  left_ = v;
  userScale_ = true;
}

void DrawingSurface::SetScaleTop(double v) {
  CheckProperty(std::isfinite(v), "ScaleTop");
  width_ = ScaleWidth();
  height_ = ScaleHeight();
  top_ = v;
  userScale_ = true;
}

void DrawingSurface::SetScaleWidth(double v) {
  CheckScaleExtent(v, "ScaleWidth");
  height_ = ScaleHeight();
  width_ = v;
  userScale_ = true;
}

void DrawingSurface::SetScaleHeight(double v) {
  CheckScaleExtent(v, "ScaleHeight");
  width_ = ScaleWidth();
  height_ = v;
  userScale_ = true;
}

void DrawingSurface::Scale(double x1, double y1, double x2, double y2) {
  const double w = x2 - x1, h = y2 - y1;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(w) || !std::isfinite(h) || w == 0.0 ||
      h == 0.0)
    Raise(err::kInvalidArgument, kSurfaceSource, "The scale needs two distinct corners");
  left_ = x1;
  top_ = y1;
  width_ = w;
  height_ = h;
  userScale_ = true;
}

void DrawingSurface::ScalePixels() {
  userScale_ = false;
  left_ = top_ = 0;
}

double DrawingSurface::UserToPixelX(double x) const { return (x - left_) * PixelWidth() / ScaleWidth(); }
double DrawingSurface::UserToPixelY(double y) const { return (y - top_) * PixelHeight() / ScaleHeight(); }
double DrawingSurface::PixelToUserX(double px) const { return left_ + px * ScaleWidth() / PixelWidth(); }
double DrawingSurface::PixelToUserY(double py) const { return top_ + py * ScaleHeight() / PixelHeight(); }

double DrawingSurface::PixelsPer(ScaleUnits units, bool horizontal) const {
  const double dpi = PixelsPerInch();
  switch (units) {
    case ScaleUnits::User: return horizontal ? PixelWidth() / ScaleWidth() : PixelHeight() / ScaleHeight();
    case ScaleUnits::Twip: return dpi / 1440.0;
    case ScaleUnits::Point: return dpi / 72.0;
    case ScaleUnits::Pixel: return 1.0;
    case ScaleUnits::Inch: return dpi;
    case ScaleUnits::Millimeter: return dpi / 25.4;
    case ScaleUnits::Centimeter: return dpi / 2.54;
  }
  Raise(err::kInvalidArgument, kSurfaceSource, "Unknown scale units");
}

double DrawingSurface::ScaleX(double width, ScaleUnits from, ScaleUnits to) const {
  return width * PixelsPer(from, true) / PixelsPer(to, true);
}

double DrawingSurface::ScaleY(double height, ScaleUnits from, ScaleUnits to) const {
  return height * PixelsPer(from, false) / PixelsPer(to, false);
}

void DrawingSurface::SetFillStyle(::platform::FillStyle s) {
  const auto v = static_cast<int32_t>(s);
  CheckProperty(v >= 0 && v <= 7, "FillStyle");
  state_.fillStyle = s;
}

void DrawingSurface::SetDrawWidth(int32_t w) {
  CheckProperty(w >= 1 && w <= 32767, "DrawWidth");
  state_.drawWidth = w;
}

void DrawingSurface::SetDrawStyle(::platform::DrawStyle s) {
  const auto v = static_cast<int32_t>(s);
  CheckProperty(v >= 0 && v <= 6, "DrawStyle");
  state_.drawStyle = s;
}

void DrawingSurface::SetDrawMode(::platform::DrawMode m) {
  const auto v = static_cast<int32_t>(m);
  CheckProperty(v >= 1 && v <= 16, "DrawMode");
  state_.drawMode = m;
}

void DrawingSurface::SetFont(const FontSpec& f) {
  CheckProperty(std::isfinite(f.size) && f.size > 0.0f && f.size <= 2048.0f, "Font size");
  state_.font = f;
}

DrawCall DrawingSurface::Make(DrawKind kind, std::vector<double> args, std::optional<int32_t> color) const {
  DrawCall c;
  c.kind = kind;
  c.args = std::move(args);
  c.color = color.value_or(state_.foreColor);
  c.state = state_;
  return c;
}

DrawCall DrawingSurface::InPixels(const DrawCall& call) const {
  DrawCall c = call;
  auto& a = c.args;
  auto px = [this](double x) { return std::floor(UserToPixelX(x)); };
  auto py = [this](double y) { return std::floor(UserToPixelY(y)); };
  auto points = [&](size_t count) {
    for (size_t i = 0; i + 1 < a.size() && i / 2 < count; i += 2) {
      a[i] = px(a[i]);
      a[i + 1] = py(a[i + 1]);
    }
  };
  switch (c.kind) {
    case DrawKind::Line:
    case DrawKind::Box: points(2); break;
    case DrawKind::Circle:
    case DrawKind::Arc:
    case DrawKind::Pie:
      points(1);
      if (a.size() > 2) a[2] = std::round(std::fabs(a[2] * PixelWidth() / ScaleWidth()));
      break;
    case DrawKind::Point:
    case DrawKind::FloodFill:
    case DrawKind::Text: points(1); break;
    case DrawKind::Polygon: points(a.size() / 2); break;
    default: break;
  }
  return c;
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2, std::optional<int32_t> color) {
  Render(Make(DrawKind::Line, {x1, y1, x2, y2}, color));
  currentX_ = x2;
  currentY_ = y2;
}

void DrawingSurface::LineTo(double x2, double y2, std::optional<int32_t> color) {
  Line(currentX_, currentY_, x2, y2, color);
}

void DrawingSurface::Box(double x1, double y1, double x2, double y2, bool filled,
                         std::optional<int32_t> color) {
  DrawCall c = Make(DrawKind::Box, {x1, y1, x2, y2}, color);
  c.filled = filled;
  Render(c);
  currentX_ = x2;
  currentY_ = y2;
}

void DrawingSurface::Circle(double x, double y, double radius, std::optional<int32_t> color, double aspect) {
  Render(Make(DrawKind::Circle, {x, y, radius, aspect}, color));
  currentX_ = x;
  currentY_ = y;
}

void DrawingSurface::Arc(double x, double y, double radius, double start, double end,
                         std::optional<int32_t> color, double aspect) {
  auto inRange = [](double a) { return std::isfinite(a) && std::fabs(a) <= kTwoPi + kAngleSlack; };
  if (!inRange(start) || !inRange(end))
    Raise(err::kInvalidArgument, kSurfaceSource, "Arc angles must lie between -2pi and 2pi");
  const bool startRadius = std::signbit(start), endRadius = std::signbit(end);
  const double s = std::min(std::fabs(start), kTwoPi), e = std::min(std::fabs(end), kTwoPi);
  if (startRadius && endRadius) {
    Render(Make(DrawKind::Pie, {x, y, radius, s, e, aspect}, color));
  } else {
    Render(Make(DrawKind::Arc, {x, y, radius, s, e, startRadius ? 1.0 : 0.0, endRadius ? 1.0 : 0.0, aspect},
                color));
  }
  currentX_ = x;
  currentY_ = y;
}

void DrawingSurface::Pie(double x, double y, double radius, double start, double end,
                         std::optional<int32_t> color, double aspect) {
  // -0.0 keeps its sign, so a wedge from angle 0 is a pie as well.
  Arc(x, y, radius, -std::fabs(start), -std::fabs(end), color, aspect);
}

void DrawingSurface::PSet(double x, double y, std::optional<int32_t> color) {
  Render(Make(DrawKind::Point, {x, y}, color));
  currentX_ = x;
  currentY_ = y;
}

int32_t DrawingSurface::Point(double x, double y) const {
  const double px = std::floor(UserToPixelX(x)), py = std::floor(UserToPixelY(y));
  if (!(px >= 0 && px < PixelWidth() && py >= 0 && py < PixelHeight())) return -1;
  return PixelColor(static_cast<int32_t>(px), static_cast<int32_t>(py));
}

void DrawingSurface::Polygon(const std::vector<double>& xy, bool filled, std::optional<int32_t> color) {
  if (xy.size() % 2 != 0) Raise(err::kInvalidArgument, kSurfaceSource, "Polygon points come in x, y pairs");
  DrawCall c = Make(DrawKind::Polygon, xy, color);
  c.filled = filled;
  Render(c);
}

void DrawingSurface::FloodFill(double x, double y, int32_t color, FloodFillType type) {
  DrawCall c = Make(DrawKind::FloodFill, {x, y, static_cast<double>(static_cast<int32_t>(type))});
  c.color = color;
  Render(c);
}

void DrawingSurface::Print(std::string_view text, bool newLine) {
  DrawCall c = Make(DrawKind::Text, {currentX_, currentY_});
  c.text = text;
  Render(c);
  const auto lines = Lines(text);
  const double lineHeight = ScaleY(LineHeightPixels(), ScaleUnits::Pixel, ScaleUnits::User);
  if (newLine) {
    currentX_ = left_;
    currentY_ += lineHeight * static_cast<double>(lines.size());
  } else {
    if (lines.size() > 1) currentX_ = left_;
    currentX_ += ScaleX(TextWidthPixels(lines.back()), ScaleUnits::Pixel, ScaleUnits::User);
    currentY_ += lineHeight * static_cast<double>(lines.size() - 1);
  }
}

void DrawingSurface::DrawText(double x, double y, std::string_view text) {
  DrawCall c = Make(DrawKind::Text, {x, y});
  c.text = text;
  Render(c);
}

double DrawingSurface::TextWidth(std::string_view text) const {
  double widest = 0;
  for (auto line : Lines(text)) widest = std::max(widest, TextWidthPixels(line));
  return ScaleX(widest, ScaleUnits::Pixel, ScaleUnits::User);
}

double DrawingSurface::TextHeight(std::string_view text) const {
  const double px = LineHeightPixels() * static_cast<double>(Lines(text).size());
  return ScaleY(px, ScaleUnits::Pixel, ScaleUnits::User);
}

bool DrawingSurface::FillPixelRuns(const std::vector<PixelRun>&, int32_t) { return false; }

void DrawingSurface::Cls() {
  DrawCall c = Make(DrawKind::Cls, {});
  c.color = state_.backColor;
  Render(c);
  currentX_ = currentY_ = 0;
}

}  // namespace platform
