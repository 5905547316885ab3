#include "boardlib/drawings/dxf_entity_draw.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/dxf_reader.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_shape_tables.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/layers/line_builders.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {

// A value is read only when the whole text is a number ("12abc" is none); otherwise `into`
// keeps what it held.
void ReadNumber(std::string_view text, double& into) { platform::TryParseDouble(text, into); }

// The value at a fixed position (LINE, CIRCLE, ARC, ELLIPSE, DIMENSION); 0 when missing or no number.
double At(const DXFEntity& e, size_t position) {
  double value = 0.0;
  if (position < e.Codes.size()) ReadNumber(e.Codes[position].Value, value);
  return value;
}

// The last readable value of a group; `fallback` when the group is missing or never a number.
double Group(const DXFEntity& e, int16_t code, double fallback = 0.0) {
  double value = fallback;
  for (const DXFCode& pair : e.Codes)
    if (pair.Code == code) ReadNumber(pair.Value, value);
  return value;
}

const std::string* GroupText(const DXFEntity& e, int16_t code) {
  const std::string* value = nullptr;
  for (const DXFCode& pair : e.Codes)
    if (pair.Code == code) value = &pair.Value;
  return value;
}

struct Point {
  double x = 0, y = 0;
};

// Thrown when a mapped value does not fit in the single-precision line array.
struct BeyondSinglePrecision : std::exception {};

// A mapped value as stored in the line array and text objects. A value such as 1e39 has no
// single-precision form (the plain cast is undefined), so its record is passed over.
float Single(double value) {
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) throw BeyondSinglePrecision{};
  return static_cast<float>(value);
}

Point Map(const DXFTransform& t, double x, double y) {
  Point p;
  t.Apply(x, y, p.x, p.y);
  return p;
}

void SelectLineShape(DrawingGraphics& g) {
  g.currentShape = shapecode::kPrimitives1;
  gsAddApertureSelect(g.lines, g.nextIndex, g.lastSelection, shapecode::kPrimitives1, 2);
}

void AddLine(DrawingGraphics& g, Point p1, Point p2) {
  const float x1 = Single(p1.x), y1 = Single(p1.y), x2 = Single(p2.x), y2 = Single(p2.y);
  SelectLineShape(g);
  gsAddLineToLineArray(g.lines, x1, y1, x2, y2, shapecode::kPrimitives1, 0, g.nextIndex, g.lastSelection);
}

// An arc from `start` to `end` about `centre` (all mapped already).
void AddArc(DrawingGraphics& g, Point start, Point end, Point centre, bool counterClockwise) {
  const float x1 = Single(start.x), y1 = Single(start.y), x2 = Single(end.x), y2 = Single(end.y),
              cx = Single(centre.x), cy = Single(centre.y);
  SelectLineShape(g);
  gsAddArcToLineArray(g.lines, x1, y1, x2, y2, cx, cy, shapecode::kPrimitives1, 0, counterClockwise ? 1 : 2,
                      g.nextIndex, g.lastSelection);
}

// The arc through three mapped points; a straight segment when they lie on a line.
void AddArcThrough(DrawingGraphics& g, Point p0, Point pm, Point p1) {
  const double ax = pm.x - p0.x, ay = pm.y - p0.y, bx = p1.x - p0.x, by = p1.y - p0.y;
  const double cross = ax * by - ay * bx;
  const double scale = std::max({std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by), 1e-30});
  if (std::fabs(cross) <= 1e-9 * scale * scale) return AddLine(g, p0, p1);
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
  const Point centre{p0.x + (by * a2 - ay * b2) / (2 * cross), p0.y + (ax * b2 - bx * a2) / (2 * cross)};
  // p0 -> pm -> p1 turning left is counter-clockwise.
  AddArc(g, p0, p1, centre, cross > 0);
}

// A circle or rectangle flash of a PRIMITIVES1 shape at the point.
void AddFlash(DrawingGraphics& g, qviShapesTypes type, double width, double height, Point at) {
  const float w = Single(width), h = Single(height), x = Single(at.x), y = Single(at.y);
  const int32_t code = gfGetOrAddShapeCode(g.tables.Primitives1, g.primitives1Hint, type, w, h, 0, 0);
  g.primitives1Used = std::max(g.primitives1Used, code - shapecode::kPrimitives1);
  g.currentShape = code;
  gsAddApertureSelect(g.lines, g.nextIndex, g.lastSelection, code, 2);
  gsSetFlashPointRecord(g.lines[static_cast<size_t>(g.nextIndex)], x, y, 0);
  ++g.nextIndex;
}

// A closed filled outline through the mapped corners.
void AddRegion(DrawingGraphics& g, const std::vector<Point>& corners) {
  std::vector<std::pair<float, float>> at;
  for (const Point& p : corners) at.emplace_back(Single(p.x), Single(p.y));
  SelectLineShape(g);
  gsAddApertureSelect(g.lines, g.nextIndex, g.lastSelection, 0, static_cast<int32_t>(at.size()) + 4);
  g.lines[static_cast<size_t>(g.nextIndex++)] = LineRecord{0, 0, pen::kRegionStart, 0, 0};
  for (size_t i = 0; i < at.size(); ++i) {
    const int32_t penCode = i == 0 ? pen::kMove : pen::kDraw;
    g.lines[static_cast<size_t>(g.nextIndex++)] = LineRecord{at[i].first, at[i].second, penCode, 0, 0};
  }
  g.lines[static_cast<size_t>(g.nextIndex++)] = LineRecord{at[0].first, at[0].second, pen::kDraw, 0, 0};
  g.lines[static_cast<size_t>(g.nextIndex++)] = LineRecord{0, 0, pen::kRegionEnd, 0, 0};
}

// A segment of a polyline from p to q with a bulge (tangent of a quarter of the included angle,
// positive counter-clockwise), in DXF coordinates.
void AddBulgeSegment(DrawingGraphics& g, const DXFTransform& t, Point p, Point q, double bulge) {
  if (bulge == 0 || !std::isfinite(bulge) || (p.x == q.x && p.y == q.y))
    return AddLine(g, Map(t, p.x, p.y), Map(t, q.x, q.y));
  const double mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2;
  const double cx = q.x - p.x, cy = q.y - p.y;
  const double k = (1 - bulge * bulge) / (4 * bulge);
  const Point centre{mx - cy * k, my + cx * k};
  const bool ccw = (bulge > 0) != t.Mirrored();
  AddArc(g, Map(t, p.x, p.y), Map(t, q.x, q.y), Map(t, centre.x, centre.y), ccw);
}

struct Vertex {
  double x = 0, y = 0, bulge = 0;
};

// The segment back to the first point of a closed polyline; none when the polyline already
// ends there, as a zero-length draw would be one segment too many.
void AddClosingSegment(DrawingGraphics& g, const DXFTransform& t, Point last, Point first, double bulge) {
  const Point a = Map(t, last.x, last.y), b = Map(t, first.x, first.y);
  if (Single(a.x) == Single(b.x) && Single(a.y) == Single(b.y))
    return;
  AddBulgeSegment(g, t, last, first, bulge);
}

void AddPolyline(DrawingGraphics& g, const DXFTransform& t, const std::vector<Vertex>& v, bool closed) {
  for (size_t i = 0; i + 1 < v.size(); ++i)
    AddBulgeSegment(g, t, {v[i].x, v[i].y}, {v[i + 1].x, v[i + 1].y}, v[i].bulge);
  if (closed && !v.empty())
    AddClosingSegment(g, t, {v.back().x, v.back().y}, {v.front().x, v.front().y}, v.back().bulge);
}

// A VERTEX record: the segment from the polyline's current point onto it (the first vertex's
// of length 0), and on the last
// vertex of a closed polyline the closing segment. One that does not directly follow its
// polyline's record draws nothing.
void AddVertex(DXFPolylineState& p, DrawingGraphics& g, const DXFTransform& t,
               const std::vector<DXFEntity>& list, size_t index) {
  if (p.list != &list || p.last + 1 != index) return;
  p.last = index;
  const DXFEntity& e = list[index];
  const double x = Group(e, 10), y = Group(e, 20);
  if (p.started) {
    AddBulgeSegment(g, t, {p.X, p.Y}, {x, y}, p.bulge);
  } else {
    // The first vertex adds a segment of length 0 onto itself, so each vertex adds one.
    AddLine(g, Map(t, x, y), Map(t, x, y));
    p.FirstX = x;
    p.FirstY = y;
    p.started = true;
  }
  p.X = x;
  p.Y = y;
  p.bulge = Group(e, 42);
  const bool lastVertex = index + 1 >= list.size() || list[index + 1].EntityType != "VERTEX";
  if (p.Closed && lastVertex) AddClosingSegment(g, t, {p.X, p.Y}, {p.FirstX, p.FirstY}, p.bulge);
}

// The vertices of an LWPOLYLINE: a group 20 directly after a group 10 completes a point, and a
// group 42 gives the bulge of the point before it. The first group 10 holds the first point's X,
// each later one the X of the next point, so a 10 without its 20 is overwritten by the next.
// A coordinate that is no number keeps the value that was to receive it: the first point's X;
// for later points the X of the last later point; the Y read last (each 0 at the start of the
// record).
std::vector<Vertex> LightVertices(const DXFEntity& e) {
  std::vector<Vertex> v;
  double firstX = 0, nextX = 0, y = 0;
  bool firstXRead = false, afterX = false;
  for (const DXFCode& pair : e.Codes) {
    const bool isX = pair.Code == 10;
    if (isX) {
      ReadNumber(pair.Value, firstXRead ? nextX : firstX);
      firstXRead = true;
    } else if (pair.Code == 20 && afterX) {
      ReadNumber(pair.Value, y);
      v.push_back(Vertex{v.empty() ? firstX : nextX, y, 0});
    } else if (pair.Code == 42 && !v.empty()) {
      ReadNumber(pair.Value, v.back().bulge);
    }
    afterX = isX;
  }
  return v;
}

void AddText(DrawingGraphics& g, const DXFTransform& t, const DXFEntity& e) {
  // A missing string reads as empty: the text object and its entry are still made.
  static const std::string kNoText;
  const std::string* found = GroupText(e, 1);
  const std::string* text = found ? found : &kNoText;
  const Point at = Map(t, Group(e, 10), Group(e, 20));
  const double height = Group(e, 40) * t.YScale();
  const double angle = Group(e, 50) + t.turn * 180.0 / kPiExact;
  // The mirror is the value text of the last group 71: only "2" and "4" mirror ("2.0" does not).
  const std::string* mirror = GroupText(e, 71);
  const float fontHeight = Single(height), x = Single(at.x), y = Single(at.y), degrees = Single(angle);
  TextObjects& texts = g.Texts();
  std::shared_ptr<TextObject> object;
  for (const auto& o : texts)
    if (o->FontHeight() == fontHeight && o->Color() == 0) {
      object = o;
      break;
    }
  if (!object) {
    const std::string key = std::to_string(texts.Count() + 1);
    object = texts.Add(key, key);
    if (!object) return;
    object->SetFontName("Arial Narrow");
    object->SetFontHeight(fontHeight);
    object->SetColor(0);
  }
  const int32_t index = object->AddText(*text, x, y, degrees, int16_t{1});
  // Only the plain values mirror; any other flag set (6 is both) leaves the text as it is.
  if (!mirror) return;
  if (*mirror == "2")
    object->SetMirror(index, qviMirror::qvMLeftToRight);
  else if (*mirror == "4")
    object->SetMirror(index, qviMirror::qvMTopToBottom);
}

// An angle in radians brought into 0 to 2 pi (an exact remainder, whatever its size).
double InOneTurn(double radians) {
  const double r = std::fmod(radians, 2 * kPiExact);
  return r < 0 ? r + 2 * kPiExact : r;
}

// The first block named `upperName` (block names are read in upper case); null when none is.
const DXFBlock* pfFindDXFBlock(const DXFBuild& build, std::string_view upperName) {
  for (const DXFBlock& block : *build.blocks)
    if (block.Name == upperName) return &block;
  return nullptr;
}

void DrawBlock(DXFBuild& build, DrawingGraphics& target, const DXFBlock& block, const DXFTransform& t);

void DrawEntity(DXFBuild& build, DrawingGraphics& g, const std::vector<DXFEntity>& list, size_t& index,
                const DXFTransform& t) {
  const DXFEntity& e = list[index];
  const std::string& kind = e.EntityType;
  if (kind == "LINE") {
    AddLine(g, Map(t, At(e, 0), At(e, 1)), Map(t, At(e, 2), At(e, 3)));
  } else if (kind == "ARC") {
    // One radius for the whole arc, so both ends lie on its circle also under unequal scales.
    const Point centre = Map(t, At(e, 0), At(e, 1));
    const double r = std::fabs(At(e, 2) * t.RadiusScale());
    const double s = t.MapAngle(At(e, 3) * kPiExact / 180.0), f = t.MapAngle(At(e, 4) * kPiExact / 180.0);
    const Point from{centre.x + r * std::cos(s), centre.y + r * std::sin(s)},
        to{centre.x + r * std::cos(f), centre.y + r * std::sin(f)};
    // A mirror reverses the arc's sense: it then runs counter-clockwise from its mapped end.
    if (t.Mirrored())
      AddArc(g, to, from, centre, true);
    else
      AddArc(g, from, to, centre, true);
  } else if (kind == "CIRCLE") {
    AddFlash(g, qviShapesTypes::qvSTCircle, 2 * std::fabs(At(e, 2) * t.RadiusScale()), 0,
             Map(t, At(e, 0), At(e, 1)));
  } else if (kind == "LWPOLYLINE") {
    AddPolyline(g, t, LightVertices(e), (e.Flags & 1) != 0);
  } else if (kind == "POLYLINE") {
    // The points follow as VERTEX records, each drawn into the target of its own layer; the
    // polyline's own point is only its elevation.
    build.polyline = DXFPolylineState{&list, index, (e.Flags & 1) != 0};
  } else if (kind == "VERTEX") {
    AddVertex(build.polyline, g, t, list, index);
  } else if (kind == "TEXT" || kind == "ATTRIB") {
    AddText(g, t, e);
  } else if (kind == "INSERT") {
    const std::string* name = GroupText(e, 2);
    if (!name) return;
    double sx = Group(e, 41, 1), sy = Group(e, 42, 1);
    if (sx == 0) sx = 1;
    if (sy == 0) sy = 1;
    const double angle = Group(e, 50) * kPiExact / 180.0;
    const double co = std::cos(angle), si = std::sin(angle);
    const DXFBlock* block = pfFindDXFBlock(build, platform::AsciiUpper(*name));
    if (!block) return;
    // Insertion point, turn, scales, then the block's base point taken away.
    DXFTransform local{co * sx, -si * sy, si * sx, co * sy, 0, 0, angle, sx, sy, 1};
    local.tx = Group(e, 10) - (local.a * block->BaseX + local.b * block->BaseY);
    local.ty = Group(e, 20) - (local.c * block->BaseX + local.d * block->BaseY);
    DrawBlock(build, g, *block, t.Then(local));
  } else if (kind == "DIMENSION") {
    // The dimension's block holds its lines, arrows and texts where they are drawn.
    if (e.Codes.empty()) return;
    if (const DXFBlock* block = pfFindDXFBlock(build, platform::AsciiUpper(e.Codes[0].Value)))
      DrawBlock(build, g, *block, t);
  } else if (kind == "ELLIPSE") {
    const double cx = At(e, 0), cy = At(e, 1), mx = At(e, 2), my = At(e, 3), ratio = At(e, 4);
    double start = At(e, 5), end = At(e, 6);
    if (e.Codes.size() < 7 || (start == 0 && end == 0)) end = 2 * kPiExact;
    // Both ends within one turn first: a parameter of 1e12 would otherwise take as many turns
    // to catch up with, and from about 1e16 adding a turn no longer changes it.
    start = InOneTurn(start);
    end = InOneTurn(end);
    if (end <= start) end += 2 * kPiExact;
    if (!(end - start <= 2 * kPiExact)) return;  // not a number
    // Points on the ellipse by parameter; arcs through every three.
    auto point = [&](double u) {
      return Map(t, cx + mx * std::cos(u) - ratio * my * std::sin(u),
                 cy + my * std::cos(u) + ratio * mx * std::sin(u));
    };
    const int steps = std::max(2, static_cast<int>(std::ceil((end - start) / (kPiExact / 32))));
    const double step = (end - start) / steps;
    for (int i = 0; i < steps; ++i) {
      const double u = start + i * step;
      AddArcThrough(g, point(u), point(u + step / 2), point(u + step));
    }
  } else if (kind == "SOLID" || kind == "TRACE") {
    const Point c1{Group(e, 10), Group(e, 20)}, c2{Group(e, 11), Group(e, 21)},
        c3{Group(e, 12), Group(e, 22)};
    const Point c4{Group(e, 13, c3.x), Group(e, 23, c3.y)};
    // The corners run 1, 2, 4, 3; a fourth corner on the third makes a triangle.
    std::vector<Point> corners{Map(t, c1.x, c1.y), Map(t, c2.x, c2.y)};
    if (!(c4.x == c3.x && c4.y == c3.y)) corners.push_back(Map(t, c4.x, c4.y));
    corners.push_back(Map(t, c3.x, c3.y));
    AddRegion(g, corners);
  }
  // ATTDEF and the empty record draw nothing.
}

void DrawBlock(DXFBuild& build, DrawingGraphics& target, const DXFBlock& block, const DXFTransform& t) {
  const std::string_view name = block.Name;
  const bool recursive =
      std::find(build.insertStack.begin(), build.insertStack.end(), name) != build.insertStack.end();
  if (recursive || static_cast<int>(build.insertStack.size()) >= kMaxDXFInsertDepth) {
    if (!build.depthReported)
      gsAddParseError(
          "DXF", "INSERT",
          std::string(name) + (recursive ? ": the block inserts itself" : ": nested deeper than 32 levels"),
          loaderr::kInvalidObject);
    build.depthReported = true;
    return;
  }
  build.insertStack.push_back(name);
  for (size_t i = 0; i < block.Entities.size(); ++i) {
    if (build.insertedOutput > kMaxDXFInsertedOutput) {
      if (!build.budgetReported)
        gsAddParseError("DXF", "INSERT", "too many records drawn through blocks; the rest is passed over",
                        loaderr::kInvalidObject);
      build.budgetReported = true;
      break;
    }
    gsDrawDXFEntity(build, target, block.Entities, i, t);
  }
  build.insertStack.pop_back();
}

}  // namespace

DXFTransform DXFTransform::Then(const DXFTransform& inner) const {
  DXFTransform r;
  r.a = a * inner.a + b * inner.c;
  r.b = a * inner.b + b * inner.d;
  r.c = c * inner.a + d * inner.c;
  r.d = c * inner.b + d * inner.d;
  r.tx = a * inner.tx + b * inner.ty + tx;
  r.ty = c * inner.tx + d * inner.ty + ty;
  r.turn = turn + inner.turn;
  r.scaleX = scaleX * inner.scaleX;
  r.scaleY = scaleY * inner.scaleY;
  r.unit = unit * inner.unit;
  return r;
}

double DXFTransform::XScale() const { return std::hypot(a, c); }
double DXFTransform::YScale() const { return std::hypot(b, d); }
double DXFTransform::RadiusScale() const { return std::fabs(unit * (scaleX != 1 ? scaleX : scaleY)); }

double DXFTransform::MapAngle(double radians) const {
  // Each axis divided by its length keeps only the turn and the mirrors.
  const double sx = XScale(), sy = YScale();
  if (sx == 0 || sy == 0) return radians;
  const double u = std::cos(radians), v = std::sin(radians);
  return std::atan2(c / sx * u + d / sy * v, a / sx * u + b / sy * v);
}

std::shared_ptr<DrawingLayer> gfGetDXFLayer(DrawingLayers& layers, std::string_view name) {
  if (name.empty()) return nullptr;
  if (auto layer = layers.Item(name)) return layer;
  auto layer = std::make_shared<DrawingLayer>();
  layer->psSetLayerKey(std::string(name));
  if (!layers.Add(layer, name)) return nullptr;
  return layer;
}

void gsDrawDXFEntity(DXFBuild& build, DrawingGraphics& target, const std::vector<DXFEntity>& list,
                     size_t& index, const DXFTransform& transform) {
  if (index >= list.size()) return;
  DrawingGraphics* into = &target;
  if (build.layers && !list[index].Layer.empty())
    if (auto layer = gfGetDXFLayer(*build.layers, list[index].Layer)) into = &layer->pfGraphics();
  const int32_t before = into->nextIndex;
  const int32_t selectionBefore = into->lastSelection, shapeBefore = into->currentShape;
  try {
    DrawEntity(build, *into, list, index, transform);
  } catch (const BeyondSinglePrecision&) {
    // The whole record goes, also the segments of a polyline or ellipse drawn before the value.
    into->nextIndex = before;
    into->lastSelection = selectionBefore;
    into->currentShape = shapeBefore;
    if (!build.rangeReported)
      gsAddParseError("DXF", list[index].EntityType,
                      "a value beyond single precision; such records are passed over",
                      loaderr::kInvalidObject);
    build.rangeReported = true;
  } catch (const std::exception&) {
    // A record that cannot be drawn is passed over.
  }
  // Each record inside a block counts against the budget of drawn output, with what it adds; an
  // INSERT's or DIMENSION's output is counted by the records of its block, so it counts only
  // itself.
  const std::string& kind = list[index].EntityType;
  if (!build.insertStack.empty()) {
    const bool drawsBlock = kind == "INSERT" || kind == "DIMENSION";
    build.insertedOutput += 1 + (drawsBlock ? 0 : static_cast<size_t>(std::max(0, into->nextIndex - before)));
  }
}

// ---------------------------------------------------------------- the drawing's build step

void Drawing::psBuildDXFDrawing(const DXFWorkTables& tables) {
  DXFBuild build;
  build.layers = &Layers();
  build.blocks = &tables.DXFBlocks;
  const double inches = tables.InchesPerUnit();
  const DXFTransform top = inches > 0 ? DXFTransform::Scale(inches) : DXFTransform{};
  for (size_t i = 0; i < tables.DXFEntities.size(); ++i)
    gsDrawDXFEntity(build, g_, tables.DXFEntities, i, top);
  for (const auto& layer : *layers_) layer->psFinishDXFLayer(tables.DXFTables);
  g_.TrimLines();
}

}  // namespace qsb
