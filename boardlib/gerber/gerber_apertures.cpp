// Gerber apertures: standard templates and aperture macros become shapes of the board's tables.
#include <algorithm>
#include <cmath>

#include "boardlib/geometry/geometry.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/gerber/gerber.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qsb {

namespace {

constexpr double kDegToRad = kPiExact / 180.0;
// Vertices of one outline are bounded by what its block can hold anyway; rings of a moire by
// what its diameter can hold, and never more than this.
constexpr int32_t kMaxMoireRings = 10000;
constexpr int32_t kMaxPolygonVertices = 1000;
// No aperture of a real board is larger than this; a larger size is a damaged file's.
constexpr double kLargestApertureInches = 1000.0;

// The positions of the modifiers that are sizes in a standard aperture's list (not its hole: an
// absurd hole is no hole, the aperture stays).
std::vector<size_t> StandardSizeModifiers(const std::string& name) {
  if (name == "C") return {0};
  if (name == "R" || name == "O") return {0, 1};
  if (name == "P") return {0};
  if (name == "VB_RECTANGLE") return {0, 1};
  return {};
}

template <typename T>
int32_t Append(std::vector<T>& table, T entry, int32_t base, int32_t limit) {
  if (table.empty()) table.emplace_back();
  if (static_cast<int64_t>(table.size()) + base >= limit) return 0;
  table.push_back(std::move(entry));
  return static_cast<int32_t>(table.size()) - 1 + base;
}

int32_t AddP1(ShapeTables& t, int32_t kind, float w, float h, float rotation) {
  Primitive1Entry e;
  e.Kind = kind;
  e.D1 = w;
  e.D2 = h;
  e.D3 = rotation;
  return Append(t.Primitives1, std::move(e), shapecode::kPrimitives1, shapecode::kPrimitives2);
}

struct Point {
  double X = 0, Y = 0;
};

Point Rotate(Point p, double degrees) {
  if (degrees == 0.0) return p;
  const double a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
  return {p.X * c - p.Y * s, p.X * s + p.Y * c};
}

int32_t AddPolygon(ShapeTables& t, const std::vector<Point>& points) {
  if (points.size() < 2) return 0;
  PolyDefEntry e;
  e.Elements.reserve(points.size() + 1);
  for (size_t i = 0; i < points.size(); ++i) {
    PolyDefElement el;
    el.VertexType = i == 0 ? qviPolyGonElementType::qvPGDStartAt : qviPolyGonElementType::qvPGDLINETO;
    el.EndX = static_cast<float>(points[i].X);
    el.EndY = static_cast<float>(points[i].Y);
    e.Elements.push_back(el);
  }
  PolyDefElement end;
  end.VertexType = qviPolyGonElementType::qvPGDENDLINE;
  end.EndX = static_cast<float>(points.front().X);
  end.EndY = static_cast<float>(points.front().Y);
  e.Elements.push_back(end);
  return Append(t.PolyDefs, std::move(e), shapecode::kPolyDefs, shapecode::kComplexPrimitives);
}

// The n corners of a regular polygon of diameter d about c, the first at `degrees`.
std::vector<Point> RegularPolygon(Point c, double d, int32_t n, double degrees) {
  std::vector<Point> points;
  for (int32_t k = 0; k < n; ++k) {
    const double a = (degrees + 360.0 * k / n) * kDegToRad;
    points.push_back({c.X + d / 2 * std::cos(a), c.Y + d / 2 * std::sin(a)});
  }
  return points;
}

// Gives the shape `code` of a standard aperture its hole (a diameter, or the width and height of
// the older rectangular hole); a code of another table or none leaves the tables as they are.
void SetHole(ShapeTables& t, int32_t code, float holeX, float holeY) {
  if (!(holeX > 0)) return;
  if (!(holeY > 0)) holeY = 0;
  if (code >= shapecode::kPrimitives1 && code < shapecode::kPrimitives2) {
    const auto i = static_cast<size_t>(code - shapecode::kPrimitives1);
    if (i < t.Primitives1.size()) t.Primitives1[i].HoleX = holeX, t.Primitives1[i].HoleY = holeY;
  } else if (code >= shapecode::kPolyDefs && code < shapecode::kComplexPrimitives) {
    const auto i = static_cast<size_t>(code - shapecode::kPolyDefs);
    if (i < t.PolyDefs.size()) t.PolyDefs[i].HoleX = holeX, t.PolyDefs[i].HoleY = holeY;
  }
}

// One evaluated part of a macro: the shape it made and where it sits.
struct MacroPart {
  int32_t Code = 0;
  bool Clear = false;
  double X = 0, Y = 0;  // offset of the shape (inches)
  double W = 0, H = 0;  // circle diameter or rectangle size (codes 1, 21, 22)
  double Rotation = 0;
  int32_t ShapeCode = 0;
};

}  // namespace

float Gerber::pfInches(double value) const {
  float single = 0;
  return platform::TryNarrowToSingle(value, single) ? format_.ConvertAbsValToInches(single) : 0.0f;
}

void Gerber::psDefineAperture(std::string_view statement) {
  rs274x::ApertureStatement a;
  // Numbers below 10 are defined too (named, never selected: those D codes are operations).
  if (!rs274x::ParseApertureStatement(statement, a, 0)) {
    psMessage("aperture definition not read: ADD" + std::string(statement.substr(0, 60)));
    return;
  }
  psDefineAperture(a);
}

void Gerber::psDefineAperture(const rs274x::ApertureStatement& a) {
  for (const std::string& m : a.Modifiers) {
    double v = 0;
    if (!platform::TryParseDouble(m, v)) {
      psMessage("aperture D" + platform::FormatInt(a.DCode) + ": modifier " + m.substr(0, 30) + " read as " +
                platform::FormatDouble(rs274x::ModifierValue(m, hooks_.LeadingNumberModifiers)));
      break;
    }
  }
  const std::vector<double> values = rs274x::ModifierValues(a.Modifiers, hooks_.LeadingNumberModifiers);
  for (const size_t i : StandardSizeModifiers(a.Name)) {
    if (i >= values.size()) continue;
    // Beyond a float the conversion to inches is not even defined: refused before it.
    const bool convertible = std::fabs(values[i]) < 1e30;
    if (!convertible || !(std::fabs(static_cast<double>(pfInches(values[i]))) <= kLargestApertureInches)) {
      psMessage("aperture D" + platform::FormatInt(a.DCode) + ": size " + a.Modifiers[i].substr(0, 30) +
                " is beyond 1000 inches, the aperture is not defined");
      psUndefineAperture(a.DCode);
      return;
    }
  }
  ApertureEntry entry;
  const std::string& n = a.Name;
  const bool standard = n == "C" || n == "R" || n == "O" || n == "P" || n == "VB_RECTANGLE";
  if (standard) {
    entry.ShapeCode = pfStandardAperture(a);
  } else {
    // Every macro of the name is made; the aperture's shape is the last complex primitive made,
    // a rounded rectangle only when none of them is one. A host reading the last definition
    // only makes that one.
    const rs274x::MacroDefinition* last = nullptr;
    for (const auto& m : macros_)
      if (m.Name == n) last = &m;
    for (const auto& m : macros_) {
      if (m.Name != n || (hooks_.LastMacroOnly && &m != last)) continue;
      const int32_t made = pfMacroAperture(m, a.DCode, values);
      if (!entry.Macro || pfRoundedRectangle(made) == nullptr || pfRoundedRectangle(entry.ShapeCode) != nullptr)
        entry.ShapeCode = made;
      entry.Macro = true;
    }
    if (!entry.Macro) psMessage("aperture D" + platform::FormatInt(a.DCode) + " names the unknown macro " + n);
  }
  apertures_[a.DCode] = entry;
  // A default made at an earlier use is no default any more: the end of the file leaves it be.
  psForgetDefault(a.DCode);
  // An angled rectangle is its own primitive of the board, not a standard aperture.
  const double angle = n == "VB_RECTANGLE" && values.size() > 2 ? values[2] : 0;
  const bool angled = angle != 0 && angle != 90 && angle != 180 && angle != 270;
  if (hooks_.DefaultApertures && !(hooks_.OnlyStandardMarksUsed && (!standard || angled)))
    usedApertures_.insert(a.DCode);
  std::vector<float> inches;
  if (!entry.Macro)
    for (const double v : rs274x::ModifierValues(a.Modifiers, hooks_.LeadingNumberModifiers))
      inches.push_back(pfInches(v));
  if (const Primitive2Entry* rounded = entry.Macro ? pfRoundedRectangle(entry.ShapeCode) : nullptr)
    psNameAperture(a, {rounded->D1, rounded->D2, rounded->D3}, false, true);
  else
    psNameAperture(a, inches, entry.Macro);
  if (hooks_.Aperture) hooks_.Aperture(a, inches, entry.Macro);
}

void Gerber::psForgetDefault(int32_t dCode) {
  defaulted_.erase(std::remove_if(defaulted_.begin(), defaulted_.end(),
                                  [dCode](const std::pair<int32_t, float>& d) { return d.first == dCode; }),
                   defaulted_.end());
}

void Gerber::psUndefineAperture(int32_t dCode) {
  apertures_.erase(dCode);
  lookedUp_ = nullptr;
  psForgetDefault(dCode);
  int32_t layerID = 0;
  if (Product* product = pfNamingProduct(layerID)) {
    const std::string name = platform::FormatInt(layerID) + ":" + platform::FormatInt(dCode);
    if (product->Primitives().pfPrimitiveExists(name)) product->Primitives().Remove(std::string_view(name));
  }
}

bool Gerber::pfShapeHasHole(int32_t shapeCode) const {
  if (board_ == nullptr) return false;
  const ShapeTables& t = board_->pfShapeTables();
  if (shapeCode >= shapecode::kPrimitives1 && shapeCode < shapecode::kPrimitives2) {
    const auto i = static_cast<size_t>(shapeCode - shapecode::kPrimitives1);
    return i < t.Primitives1.size() && t.Primitives1[i].HoleX > 0;
  }
  if (shapeCode >= shapecode::kPolyDefs && shapeCode < shapecode::kComplexPrimitives) {
    const auto i = static_cast<size_t>(shapeCode - shapecode::kPolyDefs);
    return i < t.PolyDefs.size() && t.PolyDefs[i].HoleX > 0;
  }
  return false;
}

Product* Gerber::pfNamingProduct(int32_t& layerID) const {
  layerID = primitivesGiven_ ? primitivesLayerID_ : (layer_ != nullptr ? layer_->ID() : 0);
  return primitivesGiven_ ? primitivesProduct_ : (board_ != nullptr ? board_->Container() : nullptr);
}

void Gerber::psDropDefaultApertures() {
  int32_t layerID = 0;
  Product* product = pfNamingProduct(layerID);
  for (const auto& [dCode, size] : defaulted_) {
    const std::string name = platform::FormatInt(layerID) + ":" + platform::FormatInt(dCode);
    if (product != nullptr && product->Primitives().pfPrimitiveExists(name))
      product->Primitives().Remove(std::string_view(name));
    apertures_.erase(dCode);
  }
  // The entry looked up last may be one erased.
  lookedUp_ = nullptr;
  defaulted_.clear();
}

const Primitive2Entry* Gerber::pfRoundedRectangle(int32_t shapeCode) const {
  if (board_ == nullptr || shapeCode < shapecode::kPrimitives2 || shapeCode >= shapecode::kPrimitives3)
    return nullptr;
  const auto& table = board_->pfShapeTables().Primitives2;
  const auto i = static_cast<size_t>(shapeCode - shapecode::kPrimitives2);
  return i < table.size() && table[i].Kind == primkind::kRoundedRectangle ? &table[i] : nullptr;
}

void Gerber::psNameAperture(const rs274x::ApertureStatement& a, const std::vector<float>& inches, bool macro,
                            bool rounded) {
  int32_t layerID = 0;
  Product* product = pfNamingProduct(layerID);
  if (product == nullptr) return;
  const std::string name = platform::FormatInt(layerID) + ":" + platform::FormatInt(a.DCode);
  Primitives& primitives = product->Primitives();
  if (primitives.pfPrimitiveExists(name)) primitives.Remove(std::string_view(name));
  auto size = [&](size_t i) { return platform::FormatSingle(i < inches.size() ? std::fabs(inches[i]) : 0.0f); };
  if (rounded) {
    primitives.RectRoundDef(name, size(0), size(1), size(2));
  } else if (macro) {
    // The board's complex primitive is the aperture's shape; a host that keeps its own product
    // gets a polygon of the name to fill from it.
    if (primitivesGiven_) primitives.PolyGonDef(name);
  } else if (a.Name == "P") {
    // The library has hexagons and octagons; any other polygon is named by its circle (the
    // board's shape is the polygon itself).
    const double vertices =
        a.Modifiers.size() > 1 ? rs274x::ModifierValue(a.Modifiers[1], hooks_.LeadingNumberModifiers) : 0.0;
    if (vertices == 6)
      primitives.HexagonDef(name, size(0));
    else if (vertices == 8)
      primitives.OctagonDef(name, size(0));
    else
      primitives.CircleDef(name, size(0));
  } else if (a.Name == "C") {
    primitives.CircleDef(name, size(0));
  } else if (a.Name == "R") {
    primitives.RectCenterDef(name, size(0), size(1));
  } else if (a.Name == "O") {
    primitives.OvalDef(name, size(0), size(1));
  } else if (a.Name == "VB_RECTANGLE") {
    const double rotation =
        a.Modifiers.size() > 2 ? rs274x::ModifierValue(a.Modifiers[2], hooks_.LeadingNumberModifiers) : 0.0;
    if (rotation == 0 || rotation == 180)
      primitives.RectCenterDef(name, size(0), size(1));
    else if (rotation == 90 || rotation == 270)
      primitives.RectCenterDef(name, size(1), size(0));
    else
      primitives.RectCenterDefAngled(name, size(0), size(1), platform::FormatDouble(rotation));
  }
}

int32_t Gerber::pfStandardAperture(const rs274x::ApertureStatement& a) {
  if (board_ == nullptr) return 0;
  ShapeTables& t = board_->pfShapeTables();
  const std::vector<double> v = rs274x::ModifierValues(a.Modifiers, hooks_.LeadingNumberModifiers);
  // A hole size beyond any real one (or beyond a float) is no hole.
  auto holeSize = [&](size_t i) {
    if (i >= v.size() || !(std::fabs(v[i]) < 1e30)) return 0.0f;
    const float inches = std::fabs(pfInches(v[i]));
    return inches <= kLargestApertureInches ? inches : 0.0f;
  };
  size_t hole = 0;
  if (a.Name == "C") hole = 1;
  if (a.Name == "R" || a.Name == "O") hole = 2;
  if (a.Name == "P") hole = 3;
  const int32_t code = pfStandardShape(a, t, v);
  // A table with no room left would give the aperture no shape at all, and what is flashed with it
  // nothing: the parse ends with the overflow error, as for a macro.
  if (code == 0)
    throw platform::Error(platform::err::kOverflow, "Gerber",
                          "Aperture D" + platform::FormatInt(a.DCode) + ": the board's shape tables are full");
  if (hole > 0) SetHole(t, code, holeSize(hole), holeSize(hole + 1));
  return code;
}

int32_t Gerber::pfStandardShape(const rs274x::ApertureStatement& a, ShapeTables& t,
                                const std::vector<double>& v) {
  auto size = [&](size_t i) { return i < v.size() ? std::fabs(pfInches(v[i])) : 0.0f; };
  auto plain = [&](size_t i) { return i < v.size() ? v[i] : 0.0; };
  if (a.Name == "C") return AddP1(t, primkind::kCircle, size(0), size(0), 0);
  if (a.Name == "R") return AddP1(t, primkind::kCentredRectangle, size(0), size(1), 0);
  if (a.Name == "O") return AddP1(t, primkind::kOval, size(0), size(1), 0);
  if (a.Name == "P") {
    const double n = plain(1);
    if (!(n >= 3 && n <= kMaxPolygonVertices)) return AddP1(t, primkind::kCircle, size(0), size(0), 0);
    return AddPolygon(t, RegularPolygon({}, size(0), static_cast<int32_t>(n), plain(2)));
  }
  // VB_RECTANGLE: width, height and an angle in degrees.
  const double angle = plain(2);
  if (angle == 0 || angle == 180) return AddP1(t, primkind::kCentredRectangle, size(0), size(1), 0);
  if (angle == 90 || angle == 270) return AddP1(t, primkind::kCentredRectangle, size(1), size(0), 0);
  return AddP1(t, primkind::kCentredRectangle, size(0), size(1), static_cast<float>(angle * kDegToRad));
}

int32_t Gerber::pfMacroAperture(const rs274x::MacroDefinition& macro, int32_t dCode,
                                std::vector<double> params) {
  if (board_ == nullptr) return 0;
  ShapeTables& t = board_->pfShapeTables();
  const size_t sizes[4] = {t.Primitives1.size(), t.Primitives2.size(), t.Primitives3.size(),
                           t.PolyDefs.size()};
  std::vector<MacroPart> parts;
  int32_t failed = 0;
  // Set by a primitive that has no place in a rounded rectangle, even one that draws nothing.
  bool notRounded = false;
  // A table that cannot take another entry ends the parse: the aperture would otherwise draw
  // without the part, or as nothing at all.
  const auto stored = [&](int32_t code) {
    if (code == 0)
      throw platform::Error(platform::err::kOverflow, "Gerber",
                            "Macro " + macro.Name + " of D" + platform::FormatInt(dCode) +
                                ": the board's shape tables are full");
    return code;
  };
  const auto polygon = [&](const std::vector<Point>& points) {
    return points.size() < 2 ? 0 : stored(AddPolygon(t, points));
  };
  for (const rs274x::MacroPrimitive& p : macro.Primitives) {
    // A statement short of items draws only for a host that reads the missing ones as 0.
    if (p.Short && !hooks_.KeepShortMacroStatements) continue;
    notRounded = notRounded || (p.Code != 1 && p.Code != 21 && p.Code != 100);
    std::vector<double> v(p.Items.size(), 0.0);
    bool ok = true;
    for (size_t i = 0; i < p.Items.size(); ++i) ok = rs274x::Evaluate(p.Items[i], params, v[i]) && ok;
    if (!ok) ++failed;
    if (p.Code == 100) {
      if (static_cast<size_t>(p.Variable) > params.size())
        params.resize(static_cast<size_t>(p.Variable), 0.0);
      params[static_cast<size_t>(p.Variable - 1)] = v[0];
      continue;
    }
    auto len = [&](size_t i) { return i < v.size() ? static_cast<double>(pfInches(v[i])) : 0.0; };
    auto raw = [&](size_t i) { return i < v.size() ? v[i] : 0.0; };
    MacroPart part;
    part.Code = p.Code;
    switch (p.Code) {
      case 1: {  // exposure, diameter, centre, [rotation]
        part.Clear = raw(0) == 0;
        // A diameter of 0 or below makes no part.
        part.W = part.H = len(1);
        const Point c = Rotate({len(2), len(3)}, raw(4));
        part.X = c.X;
        part.Y = c.Y;
        if (part.W > 0) part.ShapeCode = stored(AddP1(t, primkind::kCircle, float(part.W), float(part.W), 0));
        break;
      }
      case 2:
      case 20: {  // exposure, width, start, end, rotation
        part.Clear = raw(0) == 0;
        const double w = len(1);  // a width of 0 or below makes no part
        const Point s = Rotate({len(2), len(3)}, raw(6)), e = Rotate({len(4), len(5)}, raw(6));
        if (w <= 0) break;
        // Each end moved half the width at right angles to the line's direction: the start turned
        // -90 degrees first, then +90, the end +90 and -90. A line of no length runs along X, so it
        // is a bar of no area.
        const double a = gfGetVectorAngle(e.X - s.X, e.Y - s.Y);
        float rx = 0, ry = 0, lx = 0, ly = 0;
        gsGetXYFromAngleAndRadius(w / 2, a - kPiExact / 2, rx, ry);
        gsGetXYFromAngleAndRadius(w / 2, a + kPiExact / 2, lx, ly);
        part.ShapeCode = polygon({{s.X + rx, s.Y + ry}, {s.X + lx, s.Y + ly}, {e.X + lx, e.Y + ly}, {e.X + rx, e.Y + ry}});
        break;
      }
      case 21:
      case 22: {  // exposure, width, height, centre (21) or lower-left corner (22), rotation
        part.Clear = raw(0) == 0;
        part.W = std::fabs(len(1));
        part.H = std::fabs(len(2));
        Point c{len(3), len(4)};
        // A corner rectangle runs from (x, y) to (x + width, y + height): a negative size lies on
        // the other side of the corner.
        if (p.Code == 22) c = {c.X + len(1) / 2, c.Y + len(2) / 2};
        c = Rotate(c, raw(5));
        part.X = c.X;
        part.Y = c.Y;
        part.Rotation = raw(5);
        if (part.W > 0 && part.H > 0)
          part.ShapeCode = stored(AddP1(t, primkind::kCentredRectangle, float(part.W), float(part.H),
                                        static_cast<float>(std::fmod(raw(5), 360.0) * kDegToRad)));
        break;
      }
      case 4: {  // exposure, n, n + 1 points, rotation
        part.Clear = raw(0) == 0;
        // The points the block holds, at most the n + 1 stated; the last item is the rotation
        // (the item after the points of a block short of them).
        const size_t held = v.size() >= 3 ? (v.size() - 3) / 2 : 0;
        const double stated = raw(1);
        const bool whole = stated >= 0 && stated + 1 <= static_cast<double>(held);
        const size_t count = whole ? size_t(stated) + 1 : held;
        const double rotation = whole ? v.back() : raw(2 + 2 * count);
        std::vector<Point> points;
        for (size_t k = 0; k < count; ++k)
          points.push_back(Rotate({len(2 + 2 * k), len(3 + 2 * k)}, rotation));
        if (points.size() > 1 && points.front().X == points.back().X && points.front().Y == points.back().Y)
          points.pop_back();
        part.ShapeCode = polygon(points);
        break;
      }
      case 5: {  // exposure, n, centre, diameter, rotation
        part.Clear = raw(0) == 0;
        const double n = raw(1);
        if (!(n >= 3 && n <= kMaxPolygonVertices) || len(4) <= 0) break;
        const Point c = Rotate({len(2), len(3)}, raw(5));
        part.ShapeCode = polygon(RegularPolygon(c, std::fabs(len(4)), int32_t(n), raw(5)));
        break;
      }
      case 6: {  // centre, outer, ring thickness, gap, rings, crosshair thickness and length, rotation
        const Point c = Rotate({len(0), len(1)}, raw(8));
        part.X = c.X;
        part.Y = c.Y;
        Primitive3Entry e;
        e.Kind = primkind::kMoire;
        e.D1 = float(std::fabs(len(2)));
        e.D2 = float(std::fabs(len(3)));
        e.D3 = float(std::fabs(len(4)));
        const double pitch = 2.0 * (double(e.D2) + e.D3);
        const double fit = pitch > 0 ? e.D1 / pitch + 1 : 1;
        e.I1 = static_cast<int16_t>(std::clamp(raw(5), 0.0, std::min<double>(fit, kMaxMoireRings)));
        e.D4 = float(std::fabs(len(6)));
        e.D5 = float(std::fabs(len(7)));
        e.D6 = float(raw(8));
        part.ShapeCode = stored(Append(t.Primitives3, std::move(e), shapecode::kPrimitives3, shapecode::kColors));
        break;
      }
      case 7: {  // centre, outer, inner, gap, rotation
        const Point c = Rotate({len(0), len(1)}, raw(5));
        part.X = c.X;
        part.Y = c.Y;
        Primitive2Entry e;
        e.Kind = primkind::kThermal;
        e.D1 = float(std::fabs(len(2)));
        e.D2 = float(std::fabs(len(3)));
        e.I2 = 4;
        e.D3 = float(std::fabs(len(4)));
        e.D4 = float(raw(5));
        part.ShapeCode =
            stored(Append(t.Primitives2, std::move(e), shapecode::kPrimitives2, shapecode::kPrimitives3));
        break;
      }
      default: break;
    }
    if (part.ShapeCode != 0) parts.push_back(part);
  }
  if (failed > 0)
    psMessage("macro " + macro.Name + " of D" + platform::FormatInt(dCode) + ": " +
              platform::FormatInt(failed) + " expressions not read (taken as 0)");

  // Four corner circles on a cross of two rectangles, none turned and none clear: one rounded
  // rectangle.
  if (autoFlashMacros_ && !notRounded && parts.size() == 6) {
    std::vector<const MacroPart*> circles, rects;
    for (const MacroPart& p : parts) {
      if (p.Clear) break;
      if (p.Code == 1) circles.push_back(&p);
      if (p.Code == 21 && std::fmod(p.Rotation, 360.0) == 0) rects.push_back(&p);
    }
    if (circles.size() == 4 && rects.size() == 2) {
      const MacroPart* wide = rects[0]->W > rects[1]->W ? rects[0] : rects[1];
      const MacroPart* narrow = wide == rects[0] ? rects[1] : rects[0];
      bool corners = wide->H < narrow->H && std::fabs(wide->X - narrow->X) < 1e-4 &&
                     std::fabs(wide->Y - narrow->Y) < 1e-4;
      const double r = circles[0]->W / 2;
      for (const double sx : {-1.0, 1.0})
        for (const double sy : {-1.0, 1.0}) {
          bool hit = false;
          for (const MacroPart* c : circles)
            hit = hit ||
                  (std::fabs(c->X - (wide->X + sx * narrow->W / 2)) < 1e-4 &&
                   std::fabs(c->Y - (wide->Y + sy * wide->H / 2)) < 1e-4 && std::fabs(c->W / 2 - r) < 1e-4);
          corners = corners && hit;
        }
      if (corners && std::fabs(wide->X) < 1e-6 && std::fabs(wide->Y) < 1e-6) {
        Primitive2Entry e;
        e.Kind = primkind::kRoundedRectangle;
        e.D1 = float(wide->W);
        e.D2 = float(narrow->H);
        e.D3 = float(r);
        t.Primitives1.resize(sizes[0]);
        t.Primitives2.resize(sizes[1]);
        t.Primitives3.resize(sizes[2]);
        t.PolyDefs.resize(sizes[3]);
        return stored(Append(t.Primitives2, std::move(e), shapecode::kPrimitives2, shapecode::kPrimitives3));
      }
    }
  }

  ComplexPrimitiveEntry complex;
  // The D code and the macro's name ("10OBLONG"): each aperture of one macro is a shape of its own.
  complex.Name = platform::FormatInt(dCode) + macro.Name;
  for (const MacroPart& p : parts) {
    ComplexPart c;
    c.X = float(p.X);
    c.Y = float(p.Y);
    c.Clear = p.Clear;
    c.ShapeCode = p.ShapeCode;
    complex.Parts.push_back(c);
  }
  return stored(Append(t.ComplexPrimitives, std::move(complex), shapecode::kComplexPrimitives, shapecode::kLast));
}

}  // namespace qsb
