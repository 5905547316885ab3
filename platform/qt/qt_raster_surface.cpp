#include "platform/qt/qt_raster_surface.h"

#include <QBitmap>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/error.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_paint.h"

namespace platform {

namespace {
constexpr const char* kRasterSource = "RasterSurface";
constexpr int32_t kInvalidPicture = 481;
constexpr int64_t kMaxPixels = int64_t{1} << 28;

void CheckSize(int32_t w, int32_t h) {
  if (w < 1 || h < 1 || w > 32767 || h > 32767 || int64_t{w} * h > kMaxPixels)
    Raise(err::kInvalidArgument, kRasterSource, "Impossible picture size");
}

// The pen's raster operation on one 24-bit value.
uint32_t RasterOp(DrawMode mode, uint32_t p, uint32_t d) {
  switch (mode) {
    case DrawMode::Blackness: return 0;
    case DrawMode::NotMergePen: return ~(p | d);
    case DrawMode::MaskNotPen: return d & ~p;
    case DrawMode::NotCopyPen: return ~p;
    case DrawMode::MaskPenNot: return p & ~d;
    case DrawMode::Invert: return ~d;
    case DrawMode::XorPen: return p ^ d;
    case DrawMode::NotMaskPen: return ~(p & d);
    case DrawMode::MaskPen: return p & d;
    case DrawMode::NotXorPen: return ~(p ^ d);
    case DrawMode::Nop: return d;
    case DrawMode::MergeNotPen: return d | ~p;
    case DrawMode::CopyPen: return p;
    case DrawMode::MergePenNot: return p | ~d;
    case DrawMode::MergePen: return p | d;
    case DrawMode::Whiteness: return 0xFFFFFF;
  }
  return d;
}

// Clips the segment to [0, w - 1] x [0, h - 1]; false when it misses.
bool ClipToPicture(double& x1, double& y1, double& x2, double& y2, int w, int h) {
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1, w - 1 - x1, y1, h - 1 - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  const double ax = x1 + t0 * dx, ay = y1 + t0 * dy, bx = x1 + t1 * dx, by = y1 + t1 * dy;
  x1 = ax, y1 = ay, x2 = bx, y2 = by;
  return true;
}

// A one-pixel solid line straight on the picture's pixels: each pixel of the line, both ends
// included, is combined once with the pen by the draw mode (Qt's painter takes one call per
// pixel for raster operations on thin lines, which is slow).
void ThinLine(QImage& image, const DrawCall& c) {
  double x1 = c.args[0], y1 = c.args[1], x2 = c.args[2], y2 = c.args[3];
  for (double v : c.args)
    if (!std::isfinite(v)) return;
  if (!ClipToPicture(x1, y1, x2, y2, image.width(), image.height())) return;
  int ix = static_cast<int>(std::lround(x1)), iy = static_cast<int>(std::lround(y1));
  const int ex = static_cast<int>(std::lround(x2)), ey = static_cast<int>(std::lround(y2));
  const uint32_t pen = static_cast<uint32_t>(qtpaint::ToQColor(c.color).rgb()) & 0xFFFFFFu;
  const int dx = std::abs(ex - ix), dy = -std::abs(ey - iy);
  const int sx = ix < ex ? 1 : -1, sy = iy < ey ? 1 : -1;
  int err = dx + dy;
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (;;) {
    auto* px = reinterpret_cast<uint32_t*>(bits + iy * stride) + ix;
    *px = 0xFF000000u | (RasterOp(c.state.drawMode, pen, *px & 0xFFFFFFu) & 0xFFFFFFu);
    if (ix == ex && iy == ey) break;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, ix += sx;
    if (e2 <= dx) err += dx, iy += sy;
  }
}

// Text widths measured once per font and text: measuring shapes the text each time, which costs
// more than drawing it.
struct TransparentHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct MeasuredFont {
  static constexpr size_t kMaxWidths = 1 << 16;
  FontSpec font;  // the rotation left at 0: it does not change the metrics
  QFontMetricsF metrics;
  std::unordered_map<std::string, double, TransparentHash, std::equal_to<>> widths;

  MeasuredFont(const FontSpec& f, QPaintDevice* device) : font(f), metrics(qtpaint::ToQFont(f), device) {}
  double Width(std::string_view line) {
    if (auto it = widths.find(line); it != widths.end()) return it->second;
    if (widths.size() >= kMaxWidths) widths.clear();
    const double w =
        metrics.horizontalAdvance(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
    widths.emplace(std::string(line), w);
    return w;
  }
};

// Sets the pixels [first, end) to `value`, two at a time (the compiler stores one at a time
// otherwise; runs of pixels are most of the drawing of Gerber artwork).
void FillPixels(uint32_t* first, uint32_t* end, uint32_t value) {
  const uint64_t two = uint64_t{value} << 32 | value;
  for (; end - first >= 4; first += 4) {
    std::memcpy(first, &two, sizeof two);
    std::memcpy(first + 2, &two, sizeof two);
  }
  for (; first != end; ++first) *first = value;
}

// The picture's rows, found once for many runs of pixels.
struct PixelRows {
  uchar* bits;
  qsizetype stride;
  int width, height;
  explicit PixelRows(QImage& image)
      : bits(image.bits()), stride(image.bytesPerLine()), width(image.width()), height(image.height()) {}

  // Combines the pixels [left, right] x [top, bottom] (inclusive, clipped to the picture) with the
  // colour by the draw mode, as the painter's raster operations do.
  void Combine(int left, int top, int right, int bottom, uint32_t colour, DrawMode mode) const {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width - 1);
    bottom = std::min(bottom, height - 1);
    if (left > right || top > bottom) return;
    for (int y = top; y <= bottom; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(bits + y * stride);
      if (mode == DrawMode::CopyPen) {
        FillPixels(row + left, row + right + 1, 0xFF000000u | colour);
        continue;
      }
      for (int x = left; x <= right; ++x)
        row[x] = 0xFF000000u | (RasterOp(mode, colour, row[x] & 0xFFFFFFu) & 0xFFFFFFu);
    }
  }
};

void CombinePixels(QImage& image, int left, int top, int right, int bottom, uint32_t colour, DrawMode mode) {
  PixelRows(image).Combine(left, top, right, bottom, colour, mode);
}

// An outlined box of a two-pixel solid pen, empty or solid inside, straight on the pixels: the
// fill, then the square frame [x0 - 1, x1] x [y0 - 1, y1] less [x0 + 1, x1 - 2] x [y0 + 1, y1 - 2]
// (what the painter's stroke covers; see qtpaint::PaintTwoPixelFrameBox), each pixel once. False
// for any other call.
bool FrameBoxOnPixels(QImage& image, const DrawCall& c) {
  constexpr double kLimit = 1e6;  // whole pixels far inside int
  if (c.kind != DrawKind::Box || c.filled || c.args.size() < 4 || c.state.drawWidth != 2 ||
      c.state.drawStyle == DrawStyle::Transparent)
    return false;
  if (c.state.fillStyle != FillStyle::Solid && c.state.fillStyle != FillStyle::Transparent) return false;
  for (size_t i = 0; i < 4; ++i)
    if (!(std::fabs(c.args[i]) < kLimit) || c.args[i] != std::floor(c.args[i])) return false;
  const DrawMode mode = c.state.drawMode;
  if (mode == DrawMode::Nop) return true;
  const int x0 = static_cast<int>(std::min(c.args[0], c.args[2])),
            x1 = static_cast<int>(std::max(c.args[0], c.args[2]));
  const int y0 = static_cast<int>(std::min(c.args[1], c.args[3])),
            y1 = static_cast<int>(std::max(c.args[1], c.args[3]));
  if (x0 == x1 && y0 == y1) return true;
  if (c.state.fillStyle == FillStyle::Solid && x1 - x0 > 1 && y1 - y0 > 1)
    CombinePixels(image, x0 + 1, y0 + 1, x1 - 1, y1 - 1,
                  static_cast<uint32_t>(qtpaint::ToQColor(c.state.fillColor).rgb()) & 0xFFFFFFu, mode);
  const uint32_t pen = static_cast<uint32_t>(qtpaint::ToQColor(c.color).rgb()) & 0xFFFFFFu;
  const int il = x0 + 1, ir = x1 - 2, it = y0 + 1, ib = y1 - 2;
  if (il > ir || it > ib) {
    CombinePixels(image, x0 - 1, y0 - 1, x1, y1, pen, mode);
    return true;
  }
  CombinePixels(image, x0 - 1, y0 - 1, x1, it - 1, pen, mode);
  CombinePixels(image, x0 - 1, ib + 1, x1, y1, pen, mode);
  CombinePixels(image, x0 - 1, it, il - 1, ib, pen, mode);
  CombinePixels(image, ir + 1, it, x1, ib, pen, mode);
  return true;
}

// A filled box straight on the pixels: the pixels [x0, x1] x [y0, y1] (corners of whole pixels in
// either order, clipped to the picture) combined with the colour by the draw mode, as the
// painter's rectangle fill does.
void FilledBoxOnPixels(QImage& image, const double (&corners)[4], int32_t colour, DrawMode mode) {
  for (double v : corners)
    if (!std::isfinite(v)) return;
  if (mode == DrawMode::Nop) return;
  // A pixel just outside the picture stands for any beyond it.
  auto held = [](double v, int limit) { return static_cast<int>(std::clamp(v, -1.0, static_cast<double>(limit))); };
  const int w = image.width(), h = image.height();
  const int x0 = held(std::min(corners[0], corners[2]), w), x1 = held(std::max(corners[0], corners[2]), w);
  const int y0 = held(std::min(corners[1], corners[3]), h), y1 = held(std::max(corners[1], corners[3]), h);
  CombinePixels(image, x0, y0, x1, y1, static_cast<uint32_t>(qtpaint::ToQColor(colour).rgb()) & 0xFFFFFFu, mode);
}

// The pixels of a small circle as the painter draws it (one-pixel solid pen, empty or solid
// inside), found once per radius by drawing it with inverting pens of two bits: each pixel takes
// the fill, the pen or both (the fill first), each once.
struct CircleMask {
  struct Offset {
    int16_t dx, dy;
  };
  std::vector<Offset> fill, pen, both;
};

constexpr int kMaxMaskRadius = 24;

CircleMask MakeCircleMask(int radius, bool filled) {
  const int c = radius + 4, size = 2 * c + 1;
  QImage scratch(size, size, QImage::Format_RGB32);
  scratch.fill(0);
  {
    QPainter p(&scratch);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(QColor::fromRgb(0x000001), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(filled ? QBrush(QColor::fromRgb(0x000100), Qt::SolidPattern) : QBrush(Qt::NoBrush));
    p.drawEllipse(QPointF(c, c), radius, radius);
  }
  CircleMask mask;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const uint32_t v = scratch.pixel(x, y) & 0xFFFFFFu;
      const CircleMask::Offset o{static_cast<int16_t>(x - c), static_cast<int16_t>(y - c)};
      const bool pen = (v & 0x000001u) != 0, fill = (v & 0x000100u) != 0;
      if (pen && fill)
        mask.both.push_back(o);
      else if (pen)
        mask.pen.push_back(o);
      else if (fill)
        mask.fill.push_back(o);
    }
  return mask;
}

bool EndsWithBmp(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (auto& ch : tail) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return tail == ".bmp";
}
}  // namespace

// The pixels of a wide solid line as the painter draws it between two whole pixels, relative to
// its first end: the painter's pixels of a line depend only on its run (dx, dy) and pen width, not
// on where it lies. Each row offset holds one run of columns or none.
struct WideLineRun {
  int32_t dy, first, last;
};

struct WideLineKey {
  int32_t dx, dy, width;
  bool operator==(const WideLineKey&) const = default;
};

// The kept shapes by key: the runs of all shapes in one array, each shape a stretch of it, found
// through a table of open addressing. A board draws thousands of shapes, each found many times;
// a node and an array of its own per shape cost more to make, find and free than that.
class WideLineShapes {
 public:
  struct Shape {
    uint32_t first = 0, count = 0;
    int32_t top = 0, bottom = -1, left = 0, right = -1;  // the runs' rows and columns
  };
  size_t Size() const { return size_; }
  void Clear() {
    slots_.clear();
    runs_.clear();
    size_ = 0;
  }
  const Shape* Find(const WideLineKey& key) const {
    if (slots_.empty()) return nullptr;
    for (size_t at = Hash(key) & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[at];
      if (!slot.used) return nullptr;
      if (slot.key == key) return &slot.shape;
    }
  }
  // Where a new shape's runs go: appended to Runs(), then Add(key, first) keeps them.
  std::vector<WideLineRun>& Runs() { return runs_; }
  const WideLineRun* RunsOf(const Shape& shape) const { return runs_.data() + shape.first; }
  const Shape& Add(const WideLineKey& key, uint32_t first) {
    if (2 * (size_ + 1) > slots_.size()) Grow();
    Shape shape{first, static_cast<uint32_t>(runs_.size() - first)};
    for (size_t i = first; i < runs_.size(); ++i) {
      const WideLineRun& run = runs_[i];
      if (i == first) shape.top = shape.bottom = run.dy, shape.left = run.first, shape.right = run.last;
      shape.top = std::min(shape.top, run.dy);
      shape.bottom = std::max(shape.bottom, run.dy);
      shape.left = std::min(shape.left, run.first);
      shape.right = std::max(shape.right, run.last);
    }
    ++size_;
    return Place(key, shape);
  }

 private:
  struct Slot {
    WideLineKey key{};
    Shape shape;
    bool used = false;
  };
  static size_t Hash(const WideLineKey& k) {
    uint64_t h = (uint64_t(uint32_t(k.dx)) << 32 | uint32_t(k.dy)) * 0x9E3779B97F4A7C15ull;
    h ^= uint64_t(uint32_t(k.width)) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<size_t>(h ^ (h >> 29));
  }
  const Shape& Place(const WideLineKey& key, const Shape& shape) {
    size_t at = Hash(key) & (slots_.size() - 1);
    while (slots_[at].used) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = Slot{key, shape, true};
    return slots_[at].shape;
  }
  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(std::max<size_t>(1024, 2 * old.size()), Slot{});
    for (const Slot& slot : old)
      if (slot.used) Place(slot.key, slot.shape);
  }
  std::vector<Slot> slots_;  // a power of two of them, at most half used
  std::vector<WideLineRun> runs_;
  size_t size_ = 0;
};

constexpr int kMaxShapeWidth = 256;     // pens up to this many pixels
constexpr int kMaxShapeRun = 2048;      // lines up to this run along each axis
constexpr size_t kMaxLineShapes = 1 << 15;

struct QtRasterSurface::Impl {
  QImage image;
  // One painter serves call after call (starting a painter costs more than drawing a small
  // shape); it ends before anything else reads, copies, resizes or paints the picture.
  std::unique_ptr<QPainter> painter;
  bool quickPaint = true;

  QPainter& Painter() {
    if (!painter) painter = std::make_unique<QPainter>(&image);
    return *painter;
  }
  void EndPainter() {
    if (!painter) return;
    painter->end();
    painter.reset();
  }

  // Small circles by radius, empty [0] and solid [1], made when first drawn.
  std::vector<std::unique_ptr<CircleMask>> circles[2];

  // Wide solid lines by run and pen width, found when first drawn by drawing the line on a
  // scratch picture with the same painter calls.
  WideLineShapes lineShapes;

  // The scratch picture the shapes are drawn on, grown to the largest needed, with its painter.
  QImage lineScratch;
  std::unique_ptr<QPainter> linePainter;

  // Appends the line's runs to `runs`.
  void MakeWideLineShape(const DrawCall& c, int dx, int dy, int width, std::vector<WideLineRun>& runs) {
    const int margin = width + 4;
    const int ox = margin + std::max(0, -dx), oy = margin + std::max(0, -dy);
    const int sw = std::abs(dx) + 2 * margin + 1, sh = std::abs(dy) + 2 * margin + 1;
    if (lineScratch.width() < sw || lineScratch.height() < sh) {
      linePainter.reset();
      lineScratch = QImage(std::max(sw, lineScratch.width()), std::max(sh, lineScratch.height()),
                           QImage::Format_RGB32);
      lineScratch.fill(0);
    }
    if (!linePainter) linePainter = std::make_unique<QPainter>(&lineScratch);
    DrawCall line = c;
    line.args = {double(ox), double(oy), double(ox + dx), double(oy + dy)};
    line.color = 0xFFFFFF;
    line.state.drawMode = DrawMode::CopyPen;
    qtpaint::Paint(*linePainter, line);
    // The painter's pixels lie within half the pen and a pixel of the line: each row is looked at
    // only within a pen's width of the part of the line beside it, and the pixels found are
    // cleared again for the next shape (the scratch picture is otherwise black).
    const PixelRows rows(lineScratch);
    const double m = width + 2;
    for (int y = 0; y < sh; ++y) {
      const double yr = y - oy;
      double lo = 0, hi = 0;
      if (dy == 0) {
        if (std::fabs(yr) > m) continue;
        lo = std::min(0, dx);
        hi = std::max(0, dx);
      } else {
        const double ta = (yr - m) / dy, tb = (yr + m) / dy;
        const double t0 = std::max(0.0, std::min(ta, tb)), t1 = std::min(1.0, std::max(ta, tb));
        if (t0 > t1) continue;
        lo = std::min(dx * t0, dx * t1);
        hi = std::max(dx * t0, dx * t1);
      }
      const int from = std::max(0, ox + static_cast<int>(std::floor(lo - m)));
      const int to = std::min(sw - 1, ox + static_cast<int>(std::ceil(hi + m)));
      auto* row = reinterpret_cast<uint32_t*>(rows.bits + y * rows.stride);
      for (int x = from; x <= to;) {
        if ((row[x] & 0xFFFFFFu) == 0) {
          ++x;
          continue;
        }
        const int start = x;
        while (x <= to && (row[x] & 0xFFFFFFu) != 0) row[x++] = 0xFF000000u;
        runs.push_back({y - oy, start - ox, x - 1 - ox});
      }
    }
  }

  // A solid line of a pen 2 .. kMaxShapeWidth pixels wide between whole pixels, well inside the
  // picture, straight on the pixels from its kept shape; false for any other call.
  // `a` holds the line's ends in pixels (the call's own args may be in user units).
  bool WideLineOnPixels(const DrawCall& c, const double (&a)[4]) {
    if (c.kind != ::platform::DrawKind::Line || c.args.size() < 4 || c.state.drawWidth < 2 ||
        c.state.drawWidth > kMaxShapeWidth || c.state.drawStyle == ::platform::DrawStyle::Transparent)
      return false;
    const ::platform::DrawMode mode = c.state.drawMode;
    if (mode == ::platform::DrawMode::Nop) return false;
    const int w = image.width(), h = image.height(), width = c.state.drawWidth;
    for (size_t i = 0; i < 4; ++i)
      if (!(std::fabs(a[i]) < 1e6) || a[i] != std::floor(a[i])) return false;
    const int x1 = static_cast<int>(a[0]), y1 = static_cast<int>(a[1]);
    const int dx = static_cast<int>(a[2]) - x1, dy = static_cast<int>(a[3]) - y1;
    if (std::abs(dx) > kMaxShapeRun || std::abs(dy) > kMaxShapeRun) return false;
    // Well inside: the painter's clipping at the edges plays no part.
    const int reach = width + 2;
    if (std::min(x1, x1 + dx) - reach < 0 || std::min(y1, y1 + dy) - reach < 0 ||
        std::max(x1, x1 + dx) + reach >= w || std::max(y1, y1 + dy) + reach >= h)
      return false;
    const WideLineKey key{dx, dy, width};
    const WideLineShapes::Shape* shape = lineShapes.Find(key);
    if (!shape) {
      if (lineShapes.Size() >= kMaxLineShapes) lineShapes.Clear();
      const auto first = static_cast<uint32_t>(lineShapes.Runs().size());
      MakeWideLineShape(c, dx, dy, width, lineShapes.Runs());
      shape = &lineShapes.Add(key, first);
    }
    const uint32_t colour = static_cast<uint32_t>(qtpaint::ToQColor(c.color).rgb()) & 0xFFFFFFu;
    const PixelRows rows(image);
    const WideLineRun* run = lineShapes.RunsOf(*shape);
    const WideLineRun* const end = run + shape->count;
    if (mode == ::platform::DrawMode::CopyPen && x1 + shape->left >= 0 && x1 + shape->right < w &&
        y1 + shape->top >= 0 && y1 + shape->bottom < h) {
      // Every run inside the picture: straight to its row.
      const uint32_t value = 0xFF000000u | colour;
      for (; run != end; ++run) {
        auto* row = reinterpret_cast<uint32_t*>(rows.bits + (y1 + run->dy) * rows.stride) + x1;
        FillPixels(row + run->first, row + run->last + 1, value);
      }
      return true;
    }
    for (; run != end; ++run)
      rows.Combine(x1 + run->first, y1 + run->dy, x1 + run->last, y1 + run->dy, colour, mode);
    return true;
  }

  // A circle of a one-pixel solid pen of a small whole radius about a whole pixel, empty or solid
  // inside, copying or inverting, straight on the pixels; false for any other call.
  bool CircleOnPixels(const DrawCall& c) {
    if (c.kind != ::platform::DrawKind::Circle || c.args.size() < 4 || c.args[3] != 1 ||
        c.state.drawWidth > 1 ||
        (c.state.drawStyle != ::platform::DrawStyle::Solid &&
         c.state.drawStyle != ::platform::DrawStyle::InsideSolid))
      return false;
    const ::platform::DrawMode mode = c.state.drawMode;
    if (mode != ::platform::DrawMode::CopyPen && mode != ::platform::DrawMode::XorPen &&
        mode != ::platform::DrawMode::NotXorPen)
      return false;
    if (c.state.fillStyle != ::platform::FillStyle::Solid &&
        c.state.fillStyle != ::platform::FillStyle::Transparent)
      return false;
    const double x = c.args[0], y = c.args[1], r = c.args[2];
    if (!(std::fabs(x) < 1e6 && std::fabs(y) < 1e6 && r >= 0 && r <= kMaxMaskRadius) || x != std::floor(x) ||
        y != std::floor(y) || r != std::floor(r))
      return false;
    const bool filled = c.state.fillStyle == ::platform::FillStyle::Solid;
    auto& kept = circles[filled ? 1 : 0];
    const auto ri = static_cast<size_t>(r);
    if (kept.size() <= ri) kept.resize(ri + 1);
    if (!kept[ri]) kept[ri] = std::make_unique<CircleMask>(MakeCircleMask(static_cast<int>(ri), filled));
    const CircleMask& mask = *kept[ri];
    const int cx = static_cast<int>(x), cy = static_cast<int>(y), w = image.width(), h = image.height();
    const uint32_t penColour = static_cast<uint32_t>(qtpaint::ToQColor(c.color).rgb()) & 0xFFFFFFu;
    const uint32_t fillColour = static_cast<uint32_t>(qtpaint::ToQColor(c.state.fillColor).rgb()) & 0xFFFFFFu;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    auto apply = [&](const std::vector<CircleMask::Offset>& offsets, uint32_t colour, bool thenPen) {
      for (const auto& o : offsets) {
        const int px = cx + o.dx, py = cy + o.dy;
        if (px < 0 || py < 0 || px >= w || py >= h) continue;
        auto* p = reinterpret_cast<uint32_t*>(bits + py * stride) + px;
        uint32_t v = RasterOp(mode, colour, *p & 0xFFFFFFu) & 0xFFFFFFu;
        if (thenPen) v = RasterOp(mode, penColour, v) & 0xFFFFFFu;
        *p = 0xFF000000u | v;
      }
    };
    apply(mask.fill, fillColour, false);
    apply(mask.both, fillColour, true);
    apply(mask.pen, penColour, false);
    return true;
  }

  // The few fonts measured last, the latest at the back.
  static constexpr size_t kMeasuredFonts = 8;
  std::vector<std::unique_ptr<MeasuredFont>> measured;

  MeasuredFont& Measured(const FontSpec& font) {
    FontSpec key = font;
    key.rotation = 0;
    for (size_t i = measured.size(); i-- > 0;)
      if (measured[i]->font == key) return *measured[i];
    if (measured.size() >= kMeasuredFonts) measured.erase(measured.begin());
    measured.push_back(std::make_unique<MeasuredFont>(key, &image));
    return *measured.back();
  }

  void Reset(int32_t w, int32_t h, double dpi, int32_t back) {
    measured.clear();
    image = QImage(w, h, QImage::Format_RGB32);
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(qtpaint::ToQColor(back));
  }

  // The pixels reached from (x, y): across pixels other than `color` (border fill) or across
  // pixels of `color` (surface fill), four-connected.
  QRegion Reach(int32_t x, int32_t y, int32_t color, FloodFillType type) const {
    const int w = image.width(), h = image.height();
    const QRgb target = qtpaint::ToQColor(color).rgb() & 0xFFFFFF;
    auto inside = [&](int px, int py) {
      const bool same = (image.pixel(px, py) & 0xFFFFFF) == target;
      return type == FloodFillType::Border ? !same : same;
    };
    QImage mask(w, h, QImage::Format_MonoLSB);
    mask.fill(0);
    if (!inside(x, y)) return {};
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
      auto [sx, sy] = seeds.back();
      seeds.pop_back();
      if (mask.pixelIndex(sx, sy) || !inside(sx, sy)) continue;
      int l = sx, r = sx;
      while (l > 0 && !mask.pixelIndex(l - 1, sy) && inside(l - 1, sy)) --l;
      while (r + 1 < w && !mask.pixelIndex(r + 1, sy) && inside(r + 1, sy)) ++r;
      for (int i = l; i <= r; ++i) mask.setPixel(i, sy, 1);
      for (int ny : {sy - 1, sy + 1}) {
        if (ny < 0 || ny >= h) continue;
        bool open = false;
        for (int i = l; i <= r; ++i) {
          const bool free = !mask.pixelIndex(i, ny) && inside(i, ny);
          if (free && !open) seeds.emplace_back(i, ny);
          open = free;
        }
      }
    }
    // Set bits are the region; Qt's bitmaps take colour 1 as set.
    mask.setColor(0, qRgb(255, 255, 255));
    mask.setColor(1, qRgb(0, 0, 0));
    return QRegion(QBitmap::fromImage(mask));
  }
};

QtRasterSurface::QtRasterSurface(int32_t pixelWidth, int32_t pixelHeight, double pixelsPerInch)
    : impl_(std::make_unique<Impl>()), dpi_(pixelsPerInch) {
  if (!(std::isfinite(pixelsPerInch) && pixelsPerInch >= 1 && pixelsPerInch <= 10000))
    Raise(err::kInvalidArgument, kRasterSource, "The resolution must be positive");
  CheckSize(pixelWidth, pixelHeight);
  EnsureGuiApplication();
  impl_->Reset(pixelWidth, pixelHeight, dpi_, BackColor());
}

QtRasterSurface::~QtRasterSurface() { impl_->EndPainter(); }

void QtRasterSurface::SetQuickPaint(bool keep) {
  impl_->quickPaint = keep;
  if (!keep) impl_->EndPainter();
}

bool QtRasterSurface::QuickPaint() const { return impl_->quickPaint; }

int32_t QtRasterSurface::PixelWidth() const { return impl_->image.width(); }
int32_t QtRasterSurface::PixelHeight() const { return impl_->image.height(); }

void QtRasterSurface::SetPixelSize(int32_t pixelWidth, int32_t pixelHeight) {
  CheckSize(pixelWidth, pixelHeight);
  impl_->EndPainter();
  const QImage old = impl_->image;
  impl_->Reset(pixelWidth, pixelHeight, dpi_, BackColor());
  QPainter p(&impl_->image);
  p.drawImage(0, 0, old);
}

void QtRasterSurface::SavePicture(const std::string& path) const {
  WritePicture(path, EndsWithBmp(path) ? "BMP" : "PNG");
}

void QtRasterSurface::SaveBitmap(const std::string& path) const { WritePicture(path, "BMP"); }

void QtRasterSurface::WritePicture(const std::string& path, const char* format) const {
  impl_->EndPainter();
  const QString name = QString::fromLocal8Bit(path.c_str());
  QSaveFile file(name);
  const bool ok = file.open(QIODevice::WriteOnly) && impl_->image.save(&file, format) && file.commit();
  if (!ok) Raise(err::kPathFileAccess, kRasterSource, "Cannot write the picture file " + path);
}

void QtRasterSurface::LoadPicture(const std::string& path) {
  const QString name = QString::fromLocal8Bit(path.c_str());
  impl_->EndPainter();
  if (!QFileInfo(name).isFile()) Raise(err::kFileNotFound, kRasterSource, "File not found: " + path);
  QImage loaded;
  if (!loaded.load(name) || loaded.width() > 32767 || loaded.height() > 32767 ||
      int64_t{loaded.width()} * loaded.height() > kMaxPixels)
    Raise(kInvalidPicture, kRasterSource, "Invalid picture: " + path);
  const int dpm = static_cast<int>(std::lround(dpi_ / 0.0254));
  impl_->measured.clear();
  impl_->image = loaded.convertToFormat(QImage::Format_RGB32);
  impl_->image.setDotsPerMeterX(dpm);
  impl_->image.setDotsPerMeterY(dpm);
}

int32_t QtRasterSurface::Pixel(int32_t px, int32_t py) const {
  if (px < 0 || py < 0 || px >= impl_->image.width() || py >= impl_->image.height()) return -1;
  impl_->EndPainter();
  return qtpaint::FromQRgb(impl_->image.pixel(px, py));
}

int32_t QtRasterSurface::PixelColor(int32_t px, int32_t py) const { return Pixel(px, py); }

void QtRasterSurface::Render(const DrawCall& call) {
  QImage& image = impl_->image;
  if (call.kind == DrawKind::Cls) {
    impl_->EndPainter();
    image.fill(qtpaint::ToQColor(call.color));
    return;
  }
  if (impl_->quickPaint && call.kind == DrawKind::Box && call.filled && call.args.size() >= 4) {
    // The corners' pixels as InPixels finds them, without a copy of the call.
    const auto& a = call.args;
    const double corners[4] = {std::floor(UserToPixelX(a[0])), std::floor(UserToPixelY(a[1])),
                               std::floor(UserToPixelX(a[2])), std::floor(UserToPixelY(a[3]))};
    FilledBoxOnPixels(image, corners, call.color, call.state.drawMode);
    return;
  }
  if (impl_->quickPaint && call.kind == DrawKind::Line && call.args.size() >= 4 && call.state.drawWidth >= 2) {
    // The ends' pixels as InPixels finds them, without a copy of the call.
    const auto& a = call.args;
    const double ends[4] = {std::floor(UserToPixelX(a[0])), std::floor(UserToPixelY(a[1])),
                            std::floor(UserToPixelX(a[2])), std::floor(UserToPixelY(a[3]))};
    if (impl_->WideLineOnPixels(call, ends)) return;
  }
  const DrawCall c = InPixels(call);
  if (c.kind == DrawKind::FloodFill) {
    const double x = c.args[0], y = c.args[1];
    if (!(x >= 0 && y >= 0 && x < image.width() && y < image.height())) return;
    const QRegion region = impl_->Reach(static_cast<int32_t>(x), static_cast<int32_t>(y), c.color,
                                        static_cast<FloodFillType>(static_cast<int32_t>(c.args[2])));
    if (region.isEmpty()) return;
    impl_->EndPainter();
    QPainter p(&image);
    if (!qtpaint::ApplyDrawMode(p, c.state.drawMode)) return;
    p.setClipRegion(region);
    DrawCall box = c;
    box.kind = DrawKind::Polygon;
    const QRect r = region.boundingRect();
    box.args = {double(r.left() - 1),  double(r.top() - 1),    double(r.right() + 2), double(r.top() - 1),
                double(r.right() + 2), double(r.bottom() + 2), double(r.left() - 1),  double(r.bottom() + 2)};
    box.filled = true;
    box.state.drawStyle = DrawStyle::Transparent;  // the fill only, no outline
    qtpaint::Paint(p, box);
    return;
  }
  const bool thinSolid = c.state.drawWidth <= 1 && (c.state.drawStyle == DrawStyle::Solid ||
                                                    c.state.drawStyle == DrawStyle::InsideSolid);
  if (c.kind == DrawKind::Line && thinSolid) {
    ThinLine(image, c);
    return;
  }
  if (impl_->quickPaint) {
    if (FrameBoxOnPixels(image, c) || impl_->CircleOnPixels(c)) return;
    QPainter& p = impl_->Painter();
    if (!qtpaint::PaintTwoPixelFrameBox(p, c)) qtpaint::Paint(p, c);
    return;
  }
  QPainter p(&image);
  qtpaint::Paint(p, c);
}

bool QtRasterSurface::FillPixelRuns(const std::vector<PixelRun>& runs, int32_t colour) {
  if (!impl_->quickPaint) return false;
  const ::platform::DrawMode mode = State().drawMode;
  if (mode == ::platform::DrawMode::Nop) return true;
  QImage& image = impl_->image;
  const uint32_t value = static_cast<uint32_t>(qtpaint::ToQColor(colour).rgb()) & 0xFFFFFFu;
  const PixelRows rows(image);
  for (const PixelRun& run : runs) rows.Combine(run.first, run.row, run.last, run.row, value, mode);
  return true;
}

double QtRasterSurface::TextWidthPixels(std::string_view line) const {
  if (!impl_->quickPaint) return qtpaint::TextWidthPixels(Font(), &impl_->image, line);
  return impl_->Measured(Font()).Width(line);
}

double QtRasterSurface::LineHeightPixels() const {
  if (!impl_->quickPaint) return qtpaint::LineHeightPixels(Font(), &impl_->image);
  return impl_->Measured(Font()).metrics.height();
}

}  // namespace platform

namespace platform {
const QImage& QtRasterSurface::Image() const {
  impl_->EndPainter();
  return impl_->image;
}
}  // namespace platform
