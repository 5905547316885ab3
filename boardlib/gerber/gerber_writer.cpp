// The Gerber RS-274X writer: a layer's line array and its board's shapes as a Gerber file.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "boardlib/core/library_version.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/gerber/gerber.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/util/today_date.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

template <typename T>
const T* Entry(const std::vector<T>& table, int64_t index) {
  return index >= 1 && index < static_cast<int64_t>(table.size()) ? &table[static_cast<size_t>(index)]
                                                                  : nullptr;
}

// A statement text cannot hold "*" or "%".
std::string StatementSafe(std::string text) {
  for (char& c : text)
    if (c == '*' || c == '%') c = '_';
  return text;
}

// The fixed macros, written once each before the first aperture that uses them: their lines as
// they stand, the first naming the macro.
struct FixedMacro {
  const char* Name;
  const char* Text;  // lines separated by '\n'
};
constexpr FixedMacro kOblong{"OBROUND",
                             "%AMOBROUND*\n1,1,$5,$1,$2*\n1,1,$5,$3,$4*\n20,1,$5,$1,$2,$3,$4,0*%"};
constexpr FixedMacro kRRect{"RRECT", "%AMRRECT*\n21,1,$1,$2,0.0,0.0,$3*\n%"};
constexpr FixedMacro kDiamondMacro{"DIAMOND", "%AMDIAMOND*5,1,4,$1,$2,$3,$4*%"};
constexpr FixedMacro kHexagonMacro{"HEXAGON", "%AMHEXAGON*5,1,6,$1,$2,$3,$4*%"};
constexpr FixedMacro kOctagonMacro{"OCTAGON", "%AMOCTAGON*5,1,8,$1,$2,$3,$4*%"};
constexpr FixedMacro kThermal{"THERMAL", "%AMTHERMAL*7,$1,$2,$3,$4,$5,$6*%"};
constexpr FixedMacro kMoire{"MOIRE", "%AMMOIRE*6,$1,$2,$3,$4,$5,$6,$7,$8,$9*%"};
// A diamond of unequal diagonals: the outline of its four corners.
constexpr FixedMacro kOutline4{"QUAD", "%AMQUAD*\n4,1,4,$1,$2,$3,$4,$5,$6,$7,$8,$1,$2,0*\n%"};
constexpr FixedMacro kRounded{"ROUNDED",
                              "%AMROUNDED*\n21,1,$1,$2,0,0,$14*\n21,1,$3,$4,0,0,$14*\n1,1,$5,$6,$7*\n"
                              "1,1,$5,$8,$9*\n1,1,$5,$10,$11*\n1,1,$5,$12,$13*\n%"};
// Every fixed macro: their names are kept from complex primitives, written or not, so that no
// name is defined twice.
constexpr const FixedMacro* kFixedMacros[] = {&kOblong,       &kRRect,        &kDiamondMacro,
                                              &kHexagonMacro, &kOctagonMacro, &kThermal,
                                              &kMoire,        &kOutline4,     &kRounded};

using WriterPoint = std::pair<double, double>;

// A rotation of a placed shape (radians, counter-clockwise) with its quarter turns: 0 .. 3 for a
// multiple of 90 degrees (within 0.0001 radian), -1 for any other angle.
class WriterTurn {
 public:
  explicit WriterTurn(double radians) : c_(std::cos(radians)), s_(std::sin(radians)) {
    const double quarters = radians / (kPiExact / 2);
    if (std::isfinite(quarters) && std::fabs(quarters - std::round(quarters)) < 1e-4 / (kPiExact / 2)) {
      quarters_ = static_cast<int32_t>(((static_cast<int64_t>(std::round(quarters)) % 4) + 4) % 4);
      // Exact quarter turns: no rounding of sine and cosine.
      const double exact[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
      c_ = exact[quarters_][0];
      s_ = exact[quarters_][1];
    } else if (!std::isfinite(quarters)) {
      quarters_ = 0;
      c_ = 1;
      s_ = 0;
    }
  }
  int32_t Quarters() const { return quarters_; }
  WriterPoint Apply(double x, double y) const { return {x * c_ - y * s_, x * s_ + y * c_}; }

 private:
  double c_, s_;
  int32_t quarters_ = -1;
};

// Most chords one arc of an outline is cut into.
constexpr int kMaxArcChords = 720;
// Most corners of one outline primitive: gerbv reads at most 102 items of a macro primitive.
constexpr size_t kMaxOutlineCorners = 48;

// The points of an arc from `from` to `to` about the centre, after `from`, chords within
// `tolerance` of the arc; an arc whose ends meet is a full turn.
void AppendArc(std::vector<WriterPoint>& points, WriterPoint from, WriterPoint to, WriterPoint centre, bool clockwise,
               double tolerance) {
  const double r = std::hypot(from.first - centre.first, from.second - centre.second);
  const double a1 = std::atan2(from.second - centre.second, from.first - centre.first);
  const double a2 = std::atan2(to.second - centre.second, to.first - centre.first);
  double sweep = clockwise ? a1 - a2 : a2 - a1;
  while (sweep <= 0) sweep += 2 * kPiExact;
  if (from == to) sweep = 2 * kPiExact;
  if (!(r > tolerance) || !std::isfinite(sweep)) {
    points.push_back(to);
    return;
  }
  const double step = 2 * std::acos(1 - tolerance / r);
  const int chords = std::clamp(static_cast<int>(std::ceil(sweep / step)), 1, kMaxArcChords);
  const double turn = (clockwise ? -sweep : sweep) / chords;
  for (int k = 1; k < chords; ++k)
    points.emplace_back(centre.first + r * std::cos(a1 + turn * k),
                        centre.second + r * std::sin(a1 + turn * k));
  points.push_back(to);
}

// The contour of polygon elements from a start to its end, circular arcs cut into chords within
// `tolerance`; it starts and ends on the same point.
std::vector<WriterPoint> FlatContour(const std::vector<const PolyDefElement*>& elements, double tolerance) {
  std::vector<WriterPoint> points;
  for (const PolyDefElement* el : elements) {
    const WriterPoint end{el->EndX, el->EndY};
    if ((el->VertexType == qviPolyGonElementType::qvPGDCIRCARCTO ||
         el->VertexType == qviPolyGonElementType::qvPGDENDCIRCARC) &&
        !points.empty()) {
      AppendArc(points, points.back(), end, {el->CenterX, el->CenterY},
                el->Dir == qviRotateDirection::qvDCLKW, tolerance);
    } else if (el->VertexType != qviPolyGonElementType::qvPGDENDLINE &&
               el->VertexType != qviPolyGonElementType::qvPGDENDELLIPARC) {
      points.push_back(end);  // starts, lines, and elliptical arcs as a straight step
    }
  }
  if (!points.empty() && points.front() != points.back()) points.push_back(points.front());
  return points;
}

// The closed contours of a polygon shape, each starting and ending on the same point; contours of
// fewer than three corners are left out. Circular arcs are cut into chords within `tolerance`, or
// into fewer chords where a contour would have more than `maxCorners` corners (readers limit the
// items of one macro primitive).
std::vector<std::vector<WriterPoint>> OutlineContours(const PolyDefEntry& polygon, double tolerance,
                                                size_t maxCorners) {
  std::vector<std::vector<const PolyDefElement*>> pieces(1);
  for (const PolyDefElement& el : polygon.Elements) {
    if (el.VertexType == qviPolyGonElementType::qvPGDStartAt && !pieces.back().empty()) pieces.emplace_back();
    pieces.back().push_back(&el);
    if (el.VertexType == qviPolyGonElementType::qvPGDENDLINE ||
        el.VertexType == qviPolyGonElementType::qvPGDENDCIRCARC ||
        el.VertexType == qviPolyGonElementType::qvPGDENDELLIPARC)
      pieces.emplace_back();
  }
  std::vector<std::vector<WriterPoint>> contours;
  for (const auto& piece : pieces) {
    std::vector<WriterPoint> points = FlatContour(piece, tolerance);
    for (double coarser = tolerance * 2; points.size() > maxCorners + 1; coarser *= 2) {
      std::vector<WriterPoint> fewer = FlatContour(piece, coarser);
      if (fewer.size() == points.size()) break;  // no arcs left to cut coarser
      points = std::move(fewer);
    }
    if (points.size() >= 4) contours.push_back(std::move(points));
  }
  return contours;
}

}  // namespace

// The state of one write.
class GerberWriter {
 public:
  GerberWriter(const ShapeTables& tables, const NumericFormat& format, platform::TextWriter& out)
      : t_(tables), f_(format), out_(out) {
    for (const FixedMacro* m : kFixedMacros) macroNames_.insert(m->Name);
  }

  std::string Size(double inches) const {
    const int d = f_.NumDigitsAfterDecimal();
    return gfGerberDecimalText(
        f_.Convert(platform::SingleWhereHeld(inches), qviUnits::qvInches, static_cast<int16_t>(d)), d);
  }
  // The format statement of the coordinates Coord writes: zero omission, absolute, the digits.
  std::string FormatStatement() const {
    const std::string digits = f_.FormatString();
    const char* style = f_.PackingStyle() == qviPackingStyle::qvPSSuppressTrailingZeros ? "T" : "L";
    return std::string("%FS") + style + "AX" + digits + "Y" + digits + "*%";
  }
  // A coordinate that is no number has no text a reader takes: the save fails (and keeps the
  // file it would replace) rather than write another place.
  std::string Coord(float inches) const {
    if (!std::isfinite(inches))
      throw platform::Error(platform::err::kOverflow, "Gerber",
                            "A coordinate beyond the number range cannot be written");
    return f_.ConvertToString(f_.Convert(inches, qviUnits::qvInches, f_.NumDigitsAfterDecimal()));
  }
  // Angles in aperture statements, to the format's digits after the point like the sizes.
  std::string Degrees(double degrees) const {
    return gfGerberDecimalText(degrees, f_.NumDigitsAfterDecimal());
  }
  std::string Angle(double radians) const { return Degrees(radians * kRadToDegD); }
  void Line(const std::string& text) { out_.WriteLine(text); }
  // How far a chord may stray from the arc it stands for: half the file's last digit, in inches,
  // and never below a fiftieth of a thousandth.
  double ChordTolerance() const {
    const double unit = 1.0 / std::pow(10.0, std::clamp<int>(f_.NumDigitsAfterDecimal(), 0, 9));
    const double inches = f_.Units() == qviUnits::qvMilliMeters ? unit / 25.4 : unit;
    return std::max(inches / 2, 0.00002);
  }

  void Fixed(const FixedMacro& m) {
    if (!fixedWritten_.insert(m.Name).second) return;
    std::string_view rest(m.Text);
    for (size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1))
      Line(std::string(rest.substr(0, end)));
    Line(std::string(rest));
  }

  // A new aperture of a definition text (template and modifiers): its D code.
  int32_t Define(const std::string& body, const FixedMacro* macro = nullptr) {
    if (macro) Fixed(*macro);
    const int32_t d = ++nextD_;
    Line("%ADD" + platform::FormatInt(d) + body + "*%");
    return d;
  }

  // A rectangle of width w and height h about (cx, cy), turned: a centre line primitive where the
  // turn is a quarter turn (width and height swapped for odd ones), an outline of its four turned
  // corners otherwise.
  void TurnedRectangle(const std::string& exposure, double w, double h, double cx, double cy,
                       const WriterTurn& turn, std::vector<std::string>& lines) const {
    if (turn.Quarters() >= 0) {
      const bool swap = turn.Quarters() % 2 == 1;
      lines.push_back("21," + exposure + "," + Size(swap ? h : w) + "," + Size(swap ? w : h) + "," +
                      Size(cx) + "," + Size(cy) + ",0*");
      return;
    }
    const double corners[5][2] = {
        {-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}, {-w / 2, -h / 2}};
    std::string l = "4," + exposure + ",4";
    for (const auto& q : corners) {
      const WriterPoint at = turn.Apply(q[0], q[1]);
      l += "," + Size(cx + at.first) + "," + Size(cy + at.second);
    }
    lines.push_back(l + ",0*");
  }

  // The lines of a shape as parts of a macro, at an offset and exposure; false for a shape that
  // has no macro form.
  bool MacroParts(int32_t code, double dx, double dy, bool clear, std::vector<std::string>& lines,
                  int depth = 0) {
    using namespace shapecode;
    const std::string e = clear ? "0" : "1";
    if (code >= kPrimitives1 && code < kPrimitives2) {
      const Primitive1Entry* p = Entry(t_.Primitives1, code - kPrimitives1);
      if (!p) return false;
      const double w = p->D1, h = p->D2 == 0 ? p->D1 : p->D2;
      switch (p->Kind) {
        case primkind::kCircle:
          lines.push_back("1," + e + "," + Size(w) + "," + Size(dx) + "," + Size(dy) + "*");
          return true;
        case primkind::kOval: {
          // Two circles and a bar between them, turned with the oval.
          const double s = std::min(w, h), half = (std::max(w, h) - s) / 2;
          const double a = p->D3 + (w >= h ? 0 : kPiExact / 2);
          const double ux = half * std::cos(a), uy = half * std::sin(a);
          lines.push_back("1," + e + "," + Size(s) + "," + Size(dx + ux) + "," + Size(dy + uy) + "*");
          lines.push_back("1," + e + "," + Size(s) + "," + Size(dx - ux) + "," + Size(dy - uy) + "*");
          lines.push_back("20," + e + "," + Size(s) + "," + Size(dx + ux) + "," + Size(dy + uy) + "," +
                          Size(dx - ux) + "," + Size(dy - uy) + ",0*");
          return true;
        }
        case primkind::kHexagon:
        case primkind::kOctagon:
          lines.push_back("5," + e + "," + (p->Kind == primkind::kHexagon ? "6" : "8") + "," + Size(dx) +
                          "," + Size(dy) + "," + Size(w) + "," +
                          Angle(p->D3 + (p->Kind == primkind::kOctagon ? kPiExact / 8 : 0)) + "*");
          return true;
        case primkind::kDiamond: {
          std::string l = "4," + e + ",4";
          const double c = std::cos(p->D3), s = std::sin(p->D3);
          const double pts[5][2] = {{w / 2, 0}, {0, h / 2}, {-w / 2, 0}, {0, -h / 2}, {w / 2, 0}};
          for (const auto& q : pts)
            l += "," + Size(dx + q[0] * c - q[1] * s) + "," + Size(dy + q[0] * s + q[1] * c);
          lines.push_back(l + ",0*");
          return true;
        }
        default:  // rectangles and anything else of the table: a centred rectangle
          lines.push_back("21," + e + "," + Size(w) + "," + Size(h) + "," + Size(dx) + "," + Size(dy) +
                          ",0*");
          if (p->D3 != 0) {
            // A turned rectangle keeps its centre: written as an outline.
            lines.pop_back();
            const double c = std::cos(p->D3), s = std::sin(p->D3);
            const double pts[5][2] = {
                {-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}, {-w / 2, -h / 2}};
            std::string l = "4," + e + ",4";
            for (const auto& q : pts)
              l += "," + Size(dx + q[0] * c - q[1] * s) + "," + Size(dy + q[0] * s + q[1] * c);
            lines.push_back(l + ",0*");
          }
          return true;
      }
    }
    if (code >= kPrimitives2 && code < kPrimitives3) {
      const Primitive2Entry* p = Entry(t_.Primitives2, code - kPrimitives2);
      if (!p) return false;
      if (p->Kind == primkind::kThermal) {
        lines.push_back("7," + Size(dx) + "," + Size(dy) + "," + Size(p->D1) + "," + Size(p->D2) + "," +
                        Size(p->D3) + "," + Degrees(p->D4) + "*");
        return true;
      }
      if (p->Kind == primkind::kDonut) {
        // A ring: the outer circle, the hole cleared.
        lines.push_back("1," + e + "," + Size(p->D1) + "," + Size(dx) + "," + Size(dy) + "*");
        if (p->D2 > 0) lines.push_back("1,0," + Size(p->D2) + "," + Size(dx) + "," + Size(dy) + "*");
        return true;
      }
      // Rectangles of every kind, turned by the rotation of the placed primitive about the flash
      // point: a corner rectangle's centre turns with it.
      double w = p->D1, h = p->D2, ox = 0, oy = 0;
      if (p->Kind == primkind::kCornerRectangle) {
        w = std::fabs(p->D3 - p->D1);
        h = std::fabs(p->D4 - p->D2);
        ox = (p->D1 + p->D3) / 2;
        oy = (p->D2 + p->D4) / 2;
      }
      const WriterTurn turn(p->D5);
      const WriterPoint c = turn.Apply(ox, oy);
      const double cx = dx + c.first, cy = dy + c.second;
      const double r =
          p->Kind == primkind::kRoundedRectangle ? std::min<double>(p->D3, std::min(w, h) / 2) : 0;
      if (r > 0) {
        TurnedRectangle(e, w, h - 2 * r, cx, cy, turn, lines);
        TurnedRectangle(e, w - 2 * r, h, cx, cy, turn, lines);
        for (const double sx : {1.0, -1.0})
          for (const double sy : {1.0, -1.0}) {
            const WriterPoint corner = turn.Apply(sx * (w / 2 - r), sy * (h / 2 - r));
            lines.push_back("1," + e + "," + Size(2 * r) + "," + Size(cx + corner.first) + "," +
                            Size(cy + corner.second) + "*");
          }
      } else {
        TurnedRectangle(e, w, h, cx, cy, turn, lines);
      }
      return true;
    }
    if (code >= kPrimitives3 && code < kColors) {
      const Primitive3Entry* p = Entry(t_.Primitives3, code - kPrimitives3);
      if (!p) return false;
      if (p->Kind == primkind::kMoire) {
        lines.push_back("6," + Size(dx) + "," + Size(dy) + "," + Size(p->D1) + "," + Size(p->D2) + "," +
                        Size(p->D3) + "," + platform::FormatInt(p->I1) + "," + Size(p->D4) + "," +
                        Size(p->D5) + "," + Degrees(p->D6) + "*");
        return true;
      }
      lines.push_back("1," + e + "," + Size(p->D1) + "," + Size(dx) + "," + Size(dy) + "*");
      return true;
    }
    if (code >= kPolyDefs && code < kComplexPrimitives) {
      const PolyDefEntry* p = Entry(t_.PolyDefs, code - kPolyDefs);
      if (!p) return false;
      bool any = false;
      for (const std::vector<WriterPoint>& contour :
           OutlineContours(*p, ChordTolerance(), kMaxOutlineCorners)) {
        std::string l = "4," + e + "," + platform::FormatInt(static_cast<int64_t>(contour.size()) - 1);
        for (const auto& [x, y] : contour) l += "," + Size(dx + x) + "," + Size(dy + y);
        lines.push_back(l + ",0*");
        any = true;
      }
      return any;
    }
    if (code >= kComplexPrimitives && depth < 8) {
      const ComplexPrimitiveEntry* c = Entry(t_.ComplexPrimitives, code - kComplexPrimitives);
      if (!c) return false;
      bool any = false;
      for (size_t k = 1; k < c->Parts.size(); ++k) {
        const ComplexPart& part = c->Parts[k];
        any = MacroParts(part.ShapeCode, dx + part.X, dy + part.Y, clear != part.Clear, lines, depth + 1) ||
              any;
      }
      return any;
    }
    return false;
  }

  // A macro of the given parts and its aperture; the D code. The name keeps to the characters
  // RS-274X admits; a name that is empty, does not start with a letter or is taken (by an earlier
  // macro or a fixed one) becomes "U" + the D code.
  int32_t DefineMacro(std::string name, const std::vector<std::string>& parts) {
    for (char& ch : name)
      if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '.') ch = '_';
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front())) ||
        !macroNames_.insert(name).second) {
      name = "U" + platform::FormatInt(nextD_ + 1);
      while (!macroNames_.insert(name).second) name += "_";
    }
    Line("%AM" + name + "*");
    for (const std::string& l : parts) Line(l);
    Line("%");
    const int32_t d = ++nextD_;
    Line("%ADD" + platform::FormatInt(d) + name + "*%");
    return d;
  }

  // The aperture of a shape code, defined on first use; a first-table shape equal to an earlier
  // one is selected by that one's D code.
  int32_t Aperture(int32_t code) {
    const auto known = byCode_.find(code);
    if (known != byCode_.end()) return known->second;
    const std::string key = AliasKey(code);
    const auto alias = key.empty() ? aliases_.end() : aliases_.find(key);
    const int32_t d = alias != aliases_.end() ? alias->second : DefineShape(code);
    byCode_.emplace(code, d);
    if (!key.empty()) aliases_.emplace(key, d);
    return d;
  }

  // A first-table entry's kind, width, height and rotation as the file gives them; empty for the
  // other tables, whose entries each take an aperture of their own.
  std::string AliasKey(int32_t code) const {
    if (code < shapecode::kPrimitives1 || code >= shapecode::kPrimitives2) return {};
    const Primitive1Entry* p = Entry(t_.Primitives1, code - shapecode::kPrimitives1);
    if (!p) return {};
    return platform::FormatInt(p->Kind) + "," + Size(p->D1) + "," + Size(p->D2) + "," + Angle(p->D3);
  }

  int32_t DefineShape(int32_t code) {
    using namespace shapecode;
    if (code >= kPrimitives1 && code < kPrimitives2) {
      const Primitive1Entry* p = Entry(t_.Primitives1, code - kPrimitives1);
      if (!p) return Define("C,0");
      const double w = p->D1, h = p->D2 == 0 ? p->D1 : p->D2;
      // Unturned (0), a quarter turn (1 .. 3, within 0.0001 radian) or any other angle (-1).
      const double quarters = p->D3 / (kPiExact / 2);
      const int32_t q = std::fabs(quarters - std::round(quarters)) < 1e-4 / (kPiExact / 2)
                            ? static_cast<int32_t>(((static_cast<int64_t>(std::round(quarters)) % 4) + 4) % 4)
                            : -1;
      switch (p->Kind) {
        case primkind::kCircle: return Define("C," + Size(w));
        // A first-table kind with no aperture form of its own is its width by height, turned as a
        // rectangle is, so that its selects name a defined aperture.
        default:
        case primkind::kCentredRectangle:
          if (q == 0 || (q > 0 && Size(w) == Size(h))) return Define("R," + Size(w) + "X" + Size(h));
          return Define("RRECT," + Size(w) + "X" + Size(h) + "X" + Angle(p->D3), &kRRect);
        case primkind::kOval:
          if (q == 0) return Define("O," + Size(w) + "X" + Size(h));
          {
            // The circles' centres lie along the long side, turned with the oval.
            const double s = std::min(w, h), half = (std::max(w, h) - s) / 2;
            const double a = p->D3 + (w >= h ? 0 : kPiExact / 2);
            const double x1 = half * std::cos(a), y1 = half * std::sin(a);
            return Define(
                "OBROUND," + Size(x1) + "X" + Size(y1) + "X" + Size(-x1) + "X" + Size(-y1) + "X" + Size(s),
                &kOblong);
          }
        case primkind::kDiamond: {
          if (Size(w) == Size(h))
            return Define("DIAMOND,0X0X" + Size(w) + "X" + Angle(p->D3), &kDiamondMacro);
          // Unequal diagonals: a regular polygon cannot stand for it.
          const double c = std::cos(p->D3), s = std::sin(p->D3);
          const double pts[4][2] = {{w / 2, 0}, {0, h / 2}, {-w / 2, 0}, {0, -h / 2}};
          std::string body = "QUAD,";
          for (int k = 0; k < 4; ++k)
            body += (k ? "X" : "") + Size(pts[k][0] * c - pts[k][1] * s) + "X" +
                    Size(pts[k][0] * s + pts[k][1] * c);
          return Define(body, &kOutline4);
        }
        case primkind::kHexagon: return Define("HEXAGON,0X0X" + Size(w) + "X" + Angle(p->D3), &kHexagonMacro);
        case primkind::kOctagon:
          // The board's octagon has its sides square to the axes; the polygon primitive starts
          // at a corner on the X axis, so it is turned by a further half side.
          return Define("OCTAGON,0X0X" + Size(w) + "X" + Angle(p->D3 + kPiExact / 8), &kOctagonMacro);
      }
    }
    if (code >= kPrimitives2 && code < kPrimitives3) {
      const Primitive2Entry* p = Entry(t_.Primitives2, code - kPrimitives2);
      if (!p) return Define("C,0");
      switch (p->Kind) {
        case primkind::kDonut:
          return Define("C," + Size(p->D1) + "X" + Size(p->D2));
        case primkind::kThermal:
          return Define("THERMAL,0X0X" + Size(p->D1) + "X" + Size(p->D2) + "X" + Size(p->D3) + "X" +
                            Degrees(p->D4),
                        &kThermal);
        case primkind::kCornerRectangle: {
          // Centred on the flash point and square to the axes: the standard rectangle, drawn by
          // readers as other programs' rectangles are. Otherwise a macro (below).
          const WriterTurn turn(p->D5);
          const double w = std::fabs(p->D3 - p->D1), h = std::fabs(p->D4 - p->D2);
          if (turn.Quarters() >= 0 && Size((p->D1 + p->D3) / 2) == "0" && Size((p->D2 + p->D4) / 2) == "0")
            return turn.Quarters() % 2 == 1 ? Define("R," + Size(h) + "X" + Size(w))
                                            : Define("R," + Size(w) + "X" + Size(h));
          break;
        }
        case primkind::kRoundedRectangle: {
          const double w = p->D1, h = p->D2, r = std::min<double>(p->D3, std::min(w, h) / 2);
          const WriterTurn turn(p->D5);
          if (r <= 0 && turn.Quarters() >= 0)
            return turn.Quarters() % 2 == 1 ? Define("R," + Size(h) + "X" + Size(w))
                                            : Define("R," + Size(w) + "X" + Size(h));
          if (r <= 0) break;  // a turned rectangle: a macro (below)
          const double a = p->D5, c = std::cos(a), s = std::sin(a);
          const double x = w / 2 - r, y = h / 2 - r;
          return Define("ROUNDED," + Size(w) + "X" + Size(h - 2 * r) + "X" + Size(w - 2 * r) + "X" + Size(h) +
                            "X" + Size(2 * r) + "X" + Size(x * c - y * s) + "X" + Size(x * s + y * c) + "X" +
                            Size(x * c + y * s) + "X" + Size(x * s - y * c) + "X" + Size(-x * c + y * s) +
                            "X" + Size(-x * s - y * c) + "X" + Size(-x * c - y * s) + "X" +
                            Size(-x * s + y * c) + "X" + Angle(a),
                        &kRounded);
        }
        default: break;
      }
    }
    if (code >= kPrimitives3 && code < kColors) {
      const Primitive3Entry* p = Entry(t_.Primitives3, code - kPrimitives3);
      if (p && p->Kind == primkind::kMoire)
        return Define("MOIRE,0X0X" + Size(p->D1) + "X" + Size(p->D2) + "X" + Size(p->D3) + "X" +
                          platform::FormatInt(p->I1) + "X" + Size(p->D4) + "X" + Size(p->D5) + "X" +
                          Degrees(p->D6),
                      &kMoire);
      // Line and paint descriptions, line and arc definitions: a circle of their width.
      return Define("C," + Size(p ? p->D1 : 0));
    }
    std::vector<std::string> parts;
    if (MacroParts(code, 0, 0, false, parts)) {
      std::string name;
      if (code >= kComplexPrimitives)
        if (const ComplexPrimitiveEntry* c = Entry(t_.ComplexPrimitives, code - kComplexPrimitives))
          name = c->Name;
      return DefineMacro(name, parts);
    }
    return Define("C,0");
  }

  const ShapeTables& t_;
  const NumericFormat& f_;
  platform::TextWriter& out_;
  int32_t nextD_ = 9;
  std::map<std::string, int32_t> aliases_;  // AliasKey -> D code
  std::set<std::string> macroNames_;
  std::set<std::string> fixedWritten_;
  std::map<int32_t, int32_t> byCode_;
};

bool Gerber::Save(const std::string& fileName) {
  if (layer_ == nullptr || board_ == nullptr) return false;
  std::unique_ptr<platform::FileTextWriter> file;
  if (!gfOpenOutputFile(fileName, file)) return false;
  // A write error (a full disk, a size limit) goes to the caller: the writer's temporary file
  // goes with it and an existing file stays as it was.
  if (!layer_->psWriteLayerGerber(this, *file)) return false;
  file->Commit();
  return true;
}

int32_t Gerber::pfMacroPointer(int32_t macroID) const {
  for (size_t i = macroGroupIDs_.size(); i-- > 1;)
    if (macroGroupIDs_[i] == macroID) return static_cast<int32_t>(i);
  return 0;
}

void Gerber::psWriteGerber(const LineArray& lines, const ShapeTables& tables, platform::TextWriter& out,
                           const std::string& layerName) {
  // Mils are written as inches; the header's comment still names the units asked for.
  const qviUnits askedUnits = format_.Units();
  if (format_.Units() != qviUnits::qvMilliMeters) format_.SetUnits(qviUnits::qvInches);
  // The file's numbers: the object's format, except that a format without zero omission (not set,
  // or the absolute form with a decimal point, which RS-274X has no statement for) is written
  // with leading zeros omitted in its digits. The statement and every coordinate come from this
  // one format.
  NumericFormat written = format_;
  if (written.PackingStyle() != qviPackingStyle::qvPSSuppressLeadingZeros &&
      written.PackingStyle() != qviPackingStyle::qvPSSuppressTrailingZeros)
    written.SetPackingStyle(qviPackingStyle::qvPSSuppressLeadingZeros);
  GerberWriter w(tables, written, out);
  macroGroupIDs_.assign(1, 0);

  const LibraryVersionInfo& v = LibraryVersion();
  w.Line("G04 ================== begin FILE IDENTIFICATION RECORD ==================*");
  w.Line("G04 Created By: Quorvex Gerber Printer V" + platform::FormatInt(v.Major) + "." +
         platform::FormatInt(v.Minor) + "." + platform::FormatInt(v.Revision) + "*");
  if (!layoutName_.empty()) w.Line("G04 Layout Name: " + StatementSafe(layoutName_) + "*");
  if (!layoutType_.empty()) w.Line("G04 Layer Type: " + StatementSafe(layoutType_) + " *");
  w.Line("G04 File Format:  Gerber RS274X*");
  w.Line("G04 Origin Date:  " + gfTodayDateText() + "*");
  w.Line("G04 Units: " + gfGetUnitsName(askedUnits) + "*");
  w.Line("G04 ================== end FILE IDENTIFICATION RECORD ====================*");
  w.Line(w.FormatStatement());
  w.Line(written.Units() == qviUnits::qvMilliMeters ? "%MOMM*%" : "%MOIN*%");
  w.Line("%LN" + StatementSafe(layerName) + "*%");

  // First pass: the apertures selected outside macro groups or drawn or flashed with after a
  // select inside one, and the macros of the groups.
  std::map<int32_t, int32_t> groupD;  // group identifier -> D code
  {
    bool inGroup = false, inRegion = false;
    int32_t groupID = 0, current = 0;
    float ox = 0, oy = 0;
    std::vector<std::string> parts;
    for (const LineRecord& r : lines) {
      if (pen::IsRemoved(r.Pen)) continue;
      if (r.Pen == pen::kMacroPlacement) {
        inGroup = true;
        groupID = r.NetID;
        ox = r.X;
        oy = r.Y;
        parts.clear();
      } else if (r.Pen == pen::kMacroPlacement + 1) {
        if (inGroup && !groupD.count(groupID) && !parts.empty()) {
          groupD[groupID] = w.DefineMacro("", parts);
          macroGroupIDs_.push_back(groupID);
        }
        inGroup = false;
      } else if (pen::IsApertureSelect(r.Pen) && r.Pen < shapecode::kNoShape) {
        current = r.Pen;
        if (!inGroup) w.Aperture(r.Pen);
      } else if (r.Pen == pen::kRegionStart || r.Pen == pen::kRegionEnd) {
        inRegion = r.Pen == pen::kRegionStart;
      } else if (inGroup && pen::IsFlash(r.Pen)) {
        w.MacroParts(current, r.X - ox, r.Y - oy, false, parts);
      } else if ((r.Pen == pen::kDraw || pen::IsFlash(r.Pen)) && !inRegion && current != 0) {
        // The second pass re-selects this aperture before the draw or flash when the file's
        // current one differs (after a group); it is defined here, before the drawing.
        w.Aperture(current);
      }
    }
  }

  w.Line("%LPD*%");
  w.Line("G01*");
  // Record 0 is the layer's reset record: multi-quadrant mode.
  bool multiQuadrant = true;
  w.Line("G75*");
  int32_t arcCode = 0, mode = 1;
  float arcI = 0, arcJ = 0;
  bool inGroup = false, inRegion = false;
  // current: the line array's aperture (its last select, inside a group or not); fileD: the D code
  // the written file draws with (a group's macro after the group's flash).
  int32_t groupID = 0, current = 0, fileD = 0;
  float ox = 0, oy = 0;
  auto xy = [&](float x, float y) { return "X" + w.Coord(x) + "Y" + w.Coord(y); };
  auto setMode = [&](int32_t m) { mode = m; };
  for (size_t index = 1; index < lines.size(); ++index) {
    const LineRecord& r = lines[index];
    const int32_t p = r.Pen;
    if (pen::IsRemoved(p)) continue;
    if (p == pen::kMacroPlacement) {
      inGroup = true;
      groupID = r.NetID;
      ox = r.X;
      oy = r.Y;
      continue;
    }
    if (p == pen::kMacroPlacement + 1) {
      inGroup = false;
      const auto it = groupD.find(groupID);
      if (it != groupD.end()) {
        w.Line("D" + platform::FormatInt(it->second) + "*");
        w.Line(xy(ox, oy) + "D03*");
        fileD = it->second;
      }
      continue;
    }
    // Inside a group its flashes are the group's macro flash and its selects are not written; its
    // other records are written here.
    if (inGroup && pen::IsFlash(p)) continue;
    if (pen::IsApertureSelect(p) && p < shapecode::kNoShape) {
      current = p;
      if (inGroup) continue;
      // Every select is written, an aperture equal to an earlier one under that one's D code.
      fileD = w.Aperture(p);
      w.Line("D" + platform::FormatInt(fileD) + "*");
      continue;
    }
    // A draw or flash uses the line array's aperture. The file's may differ after a group: its
    // selects are not written and its end selects its macro, and the line array has no select
    // after the group when the aperture is the one last selected inside it.
    if ((p == pen::kDraw || pen::IsFlash(p)) && !inRegion && current != 0 && w.Aperture(current) != fileD) {
      fileD = w.Aperture(current);
      w.Line("D" + platform::FormatInt(fileD) + "*");
    }
    switch (p) {
      case pen::kMove:
        arcCode = 0;
        w.Line(xy(r.X, r.Y) + "D02*");
        break;
      case pen::kDraw:
        if (arcCode != 0) {
          w.Line(std::string(arcCode == 2 ? "G02" : "G03") + xy(r.X, r.Y) + "I" + w.Coord(arcI) + "J" +
                 w.Coord(arcJ) + "D01*");
          setMode(arcCode);
          arcCode = 0;
        } else {
          w.Line(std::string(mode != 1 ? "G01" : "") + xy(r.X, r.Y) + "D01*");
          setMode(1);
        }
        break;
      case pen::kFlash:
      case pen::kPointFlash: w.Line(xy(r.X, r.Y) + "D03*"); break;
      case pen::kRegionStart:
        inRegion = true;
        w.Line("G36*");
        break;
      case pen::kRegionEnd:
        inRegion = false;
        w.Line("G37*");
        break;
      case pen::kSingleQuadrant:
        if (multiQuadrant) w.Line("G74*");
        multiQuadrant = false;
        break;
      case pen::kMultiQuadrant:
        if (!multiQuadrant) w.Line("G75*");
        multiQuadrant = true;
        break;
      default:
        if (pen::IsArc(p)) {
          arcCode = pen::IsClockwiseArc(p) ? 2 : 3;
          arcI = r.X;
          arcJ = r.Y;
        }
        break;
    }
  }
  w.Line("M02*");
}

}  // namespace qsb
