#include "platform/qt/qt_paint.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::qtpaint {

namespace {

constexpr double kFar = 1e7;  // pixel coordinates are held within this

double Clamp(double v) { return std::clamp(v, -kFar, kFar); }

std::vector<std::string_view> SplitLines(std::string_view text) {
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

QString PaintLatin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::PenStyle PenStyleOf(const SurfaceState& s) {
  if (s.drawStyle == DrawStyle::Transparent) return Qt::NoPen;
  if (s.drawWidth > 1) return Qt::SolidLine;  // patterned lines are one pixel wide only
  switch (s.drawStyle) {
    case DrawStyle::Dash: return Qt::DashLine;
    case DrawStyle::Dot: return Qt::DotLine;
    case DrawStyle::DashDot: return Qt::DashDotLine;
    case DrawStyle::DashDotDot: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

QPen PenOf(const DrawCall& c) {
  QPen pen(ToQColor(c.color), std::max(1, c.state.drawWidth), PenStyleOf(c.state), Qt::RoundCap,
           Qt::RoundJoin);
  return pen;
}

QBrush FillBrushOf(const SurfaceState& s) {
  const QColor color = ToQColor(s.fillColor);
  switch (s.fillStyle) {
    case FillStyle::Solid: return QBrush(color, Qt::SolidPattern);
    case FillStyle::HorizontalLine: return QBrush(color, Qt::HorPattern);
    case FillStyle::VerticalLine: return QBrush(color, Qt::VerPattern);
    case FillStyle::UpwardDiagonal: return QBrush(color, Qt::BDiagPattern);
    case FillStyle::DownwardDiagonal: return QBrush(color, Qt::FDiagPattern);
    case FillStyle::Cross: return QBrush(color, Qt::CrossPattern);
    case FillStyle::DiagonalCross: return QBrush(color, Qt::DiagCrossPattern);
    case FillStyle::Transparent: break;
  }
  return QBrush(Qt::NoBrush);
}

constexpr double kDegPerRad = 180.0 / std::numbers::pi;

// The sweep from start to end, counter-clockwise, in degrees; equal angles make a full turn.
double SpanDegrees(double start, double end) {
  double span = end - start;
  if (span <= 0) span += 2 * std::numbers::pi;
  return span * kDegPerRad;
}

void PaintText(QPainter& p, const DrawCall& c) {
  const QFont font = ToQFont(c.state.font);
  const QFontMetricsF fm(font, p.device());
  const double lineHeight = fm.height();
  const auto lines = SplitLines(c.text);
  p.save();
  p.translate(c.args[0], c.args[1]);
  if (c.state.font.rotation != 0) p.rotate(-c.state.font.rotation / 10.0);
  if (!c.state.fontTransparent) {
    double w = 0;
    for (auto line : lines) w = std::max(w, fm.horizontalAdvance(PaintLatin1(line)));
    p.fillRect(QRectF(0, 0, w, lineHeight * static_cast<double>(lines.size())), ToQColor(c.state.backColor));
  }
  const bool copy = c.state.drawMode == DrawMode::CopyPen;
  p.setFont(font);
  p.setPen(ToQColor(c.color));
  for (size_t i = 0; i < lines.size(); ++i) {
    const QPointF base(0, fm.ascent() + lineHeight * static_cast<double>(i));
    if (copy) {
      p.drawText(base, PaintLatin1(lines[i]));
    } else {
      // Glyph blits ignore raster operations; an outline fill honours them.
      QPainterPath path;
      path.addText(base, font, PaintLatin1(lines[i]));
      p.fillPath(path, ToQColor(c.color));
    }
  }
  p.restore();
}

}  // namespace

QColor ToQColor(int32_t color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

int32_t FromQRgb(QRgb rgb) { return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16); }

namespace {

// The stand-ins for the families the program's pages name that a desktop may lack: the
// metric-compatible Liberation families (fonts-liberation2), so that a line is as wide and a page
// holds as many lines whatever other fonts the desktop has.
struct StandIn {
  const char* family;
  const char* standIn;
  bool fixed;
};
constexpr StandIn kStandIns[] = {
    {"arial", "Liberation Sans", false},        {"helvetica", "Liberation Sans", false},
    {"courier", "Liberation Mono", true},       {"courier new", "Liberation Mono", true},
    {"times", "Liberation Serif", false},       {"times new roman", "Liberation Serif", false},
};

QString ResolveFamily(const QString& named) {
  if (QFontDatabase::hasFamily(named)) return named;
  const QString lower = named.toLower();
  for (const StandIn& s : kStandIns) {
    if (lower != QLatin1String(s.family)) continue;
    const QString standIn = QString::fromLatin1(s.standIn);
    if (QFontDatabase::hasFamily(standIn)) return standIn;
    // Without the stand-in: the family the desktop's own fixed or general font is drawn with.
    return QFontInfo(QFontDatabase::systemFont(s.fixed ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont))
        .family();
  }
  return named;  // the desktop's font matching picks the nearest
}

}  // namespace

QString FamilyFor(const std::string& name) {
  const QString named = name.empty() ? QStringLiteral("Arial") : QString::fromLatin1(name.c_str());
  if (!QGuiApplication::instance()) return named;  // no font database before the application
  // Looked up once per name: the font database is asked on every text a surface draws.
  static QMutex mutex;
  static QHash<QString, QString> resolved;
  QMutexLocker lock(&mutex);
  auto it = resolved.constFind(named);
  if (it == resolved.constEnd()) it = resolved.insert(named, ResolveFamily(named));
  return *it;
}

QFont ToQFont(const FontSpec& wanted) {
  QFont font(FamilyFor(wanted.name));
  font.setPointSizeF(wanted.size);
  font.setBold(wanted.bold);
  font.setItalic(wanted.italic);
  font.setUnderline(wanted.underline);
  font.setStrikeOut(wanted.strikethrough);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

bool ApplyDrawMode(QPainter& p, DrawMode mode) {
  QPainter::CompositionMode m = QPainter::CompositionMode_SourceOver;
  switch (mode) {
    case DrawMode::Blackness: m = QPainter::RasterOp_ClearDestination; break;
    case DrawMode::NotMergePen: m = QPainter::RasterOp_NotSourceAndNotDestination; break;
    case DrawMode::MaskNotPen: m = QPainter::RasterOp_NotSourceAndDestination; break;
    case DrawMode::NotCopyPen: m = QPainter::RasterOp_NotSource; break;
    case DrawMode::MaskPenNot: m = QPainter::RasterOp_SourceAndNotDestination; break;
    case DrawMode::Invert: m = QPainter::RasterOp_NotDestination; break;
    case DrawMode::XorPen: m = QPainter::RasterOp_SourceXorDestination; break;
    case DrawMode::NotMaskPen: m = QPainter::RasterOp_NotSourceOrNotDestination; break;
    case DrawMode::MaskPen: m = QPainter::RasterOp_SourceAndDestination; break;
    case DrawMode::NotXorPen: m = QPainter::RasterOp_NotSourceXorDestination; break;
    case DrawMode::Nop: return false;
    case DrawMode::MergeNotPen: m = QPainter::RasterOp_NotSourceOrDestination; break;
    case DrawMode::CopyPen: m = QPainter::CompositionMode_SourceOver; break;
    case DrawMode::MergePenNot: m = QPainter::RasterOp_SourceOrNotDestination; break;
    case DrawMode::MergePen: m = QPainter::RasterOp_SourceOrDestination; break;
    case DrawMode::Whiteness: m = QPainter::RasterOp_SetDestination; break;
  }
  p.setCompositionMode(m);
  return true;
}

double TextWidthPixels(const FontSpec& font, QPaintDevice* device, std::string_view line) {
  return QFontMetricsF(ToQFont(font), device).horizontalAdvance(PaintLatin1(line));
}

double LineHeightPixels(const FontSpec& font, QPaintDevice* device) {
  return QFontMetricsF(ToQFont(font), device).height();
}

void Paint(QPainter& p, const DrawCall& in) {
  for (double v : in.args)
    if (!std::isfinite(v)) return;
  if (!ApplyDrawMode(p, in.state.drawMode)) return;
  // Angles (and the arc's flags and aspect) stay; positions and radii are held in range (a copy
  // of the call only when one is out of range).
  const size_t lengths = std::min(
      (in.kind == DrawKind::Arc || in.kind == DrawKind::Pie) ? size_t{3} : in.args.size(), in.args.size());
  bool inRange = true;
  for (size_t i = 0; i < lengths; ++i) inRange = inRange && in.args[i] == Clamp(in.args[i]);
  DrawCall clamped;
  if (!inRange) {
    clamped = in;
    for (size_t i = 0; i < lengths; ++i) clamped.args[i] = Clamp(clamped.args[i]);
  }
  const DrawCall& c = inRange ? in : clamped;
  const auto& a = c.args;
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(PenOf(c));
  p.setBrush(Qt::NoBrush);
  switch (c.kind) {
    case DrawKind::Line:
      // A line of no length is a dot of the pen's width, as a line with round ends would be.
      if (a[0] == a[2] && a[1] == a[3])
        p.drawPoint(QPointF(a[0], a[1]));
      else
        p.drawLine(QPointF(a[0], a[1]), QPointF(a[2], a[3]));
      break;
    case DrawKind::Box: {
      const double x0 = std::min(a[0], a[2]), x1 = std::max(a[0], a[2]);
      const double y0 = std::min(a[1], a[3]), y1 = std::max(a[1], a[3]);
      if (c.filled) {
        p.fillRect(QRectF(x0, y0, x1 - x0 + 1, y1 - y0 + 1), ToQColor(c.color));
        break;
      }
      const QBrush fill = FillBrushOf(c.state);
      if (fill.style() != Qt::NoBrush && x1 - x0 > 1 && y1 - y0 > 1)
        p.fillRect(QRectF(x0 + 1, y0 + 1, x1 - x0 - 1, y1 - y0 - 1), fill);
      p.drawRect(QRectF(x0, y0, x1 - x0, y1 - y0));
      break;
    }
    case DrawKind::Circle:
      p.setBrush(FillBrushOf(c.state));
      p.drawEllipse(QPointF(a[0], a[1]), a[2], a[2] * a[3]);
      break;
    case DrawKind::Arc: {
      const QRectF box(a[0] - a[2], a[1] - a[2] * a[7], 2 * a[2], 2 * a[2] * a[7]);
      const double start = a[3] * kDegPerRad, span = SpanDegrees(a[3], a[4]);
      QPainterPath path;
      if (a[5] != 0)
        path.moveTo(a[0], a[1]);
      else
        path.arcMoveTo(box, start);
      path.arcTo(box, start, span);
      if (a[6] != 0) path.lineTo(a[0], a[1]);
      p.drawPath(path);
      break;
    }
    case DrawKind::Pie: {
      const QRectF box(a[0] - a[2], a[1] - a[2] * a[5], 2 * a[2], 2 * a[2] * a[5]);
      QPainterPath path;
      path.moveTo(a[0], a[1]);
      path.arcTo(box, a[3] * kDegPerRad, SpanDegrees(a[3], a[4]));
      path.closeSubpath();
      p.setBrush(FillBrushOf(c.state));
      p.drawPath(path);
      break;
    }
    case DrawKind::Point: p.drawPoint(QPointF(a[0], a[1])); break;
    case DrawKind::Polygon: {
      QPolygonF poly;
      for (size_t i = 0; i + 1 < a.size(); i += 2) poly << QPointF(a[i], a[i + 1]);
      if (c.filled) p.setBrush(FillBrushOf(c.state));
      p.drawPolygon(poly, Qt::OddEvenFill);
      break;
    }
    case DrawKind::Text: PaintText(p, c); break;
    default: break;
  }
}

bool PaintTwoPixelFrameBox(QPainter& p, const DrawCall& c) {
  if (c.kind != DrawKind::Box || c.filled || c.args.size() < 4 || c.state.drawWidth != 2 ||
      c.state.drawStyle == DrawStyle::Transparent)
    return false;
  // Whole pixels well inside the range that Paint holds positions in.
  for (size_t i = 0; i < 4; ++i) {
    const double v = c.args[i];
    if (!(std::fabs(v) < kFar / 2) || v != std::floor(v)) return false;
  }
  if (!ApplyDrawMode(p, c.state.drawMode)) return true;
  const auto& a = c.args;
  const double x0 = std::min(a[0], a[2]), x1 = std::max(a[0], a[2]);
  const double y0 = std::min(a[1], a[3]), y1 = std::max(a[1], a[3]);
  if (x0 == x1 && y0 == y1) return true;  // an empty rectangle: the stroker draws nothing
  const QBrush fill = FillBrushOf(c.state);
  if (fill.style() != Qt::NoBrush && x1 - x0 > 1 && y1 - y0 > 1)
    p.fillRect(QRectF(x0 + 1, y0 + 1, x1 - x0 - 1, y1 - y0 - 1), fill);
  // The frame covers the pixels [x0 - 1, x1] x [y0 - 1, y1] less [x0 + 1, x1 - 2] x [y0 + 1, y1 - 2],
  // each pixel once (inverting pens stay exact).
  const QColor pen = ToQColor(c.color);
  auto band = [&](double left, double top, double right, double bottom) {  // inclusive pixels
    if (right >= left && bottom >= top)
      p.fillRect(QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left + 1),
                       static_cast<int>(bottom - top + 1)),
                 pen);
  };
  const double il = x0 + 1, ir = x1 - 2, it = y0 + 1, ib = y1 - 2;
  if (il > ir || it > ib) {
    band(x0 - 1, y0 - 1, x1, y1);
    return true;
  }
  band(x0 - 1, y0 - 1, x1, it - 1);  // top rows
  band(x0 - 1, ib + 1, x1, y1);      // bottom rows
  band(x0 - 1, it, il - 1, ib);      // left columns
  band(ir + 1, it, x1, ib);          // right columns
  return true;
}

}  // namespace platform::qtpaint
