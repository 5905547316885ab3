// The library section of an ACCEL file: the dispatcher, pad and via styles as pad stacks with
// their pads and holes, the primitive builder, line descriptions by width, points on a circle and
// the outlines of polygon pads.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/shapes/gcpolygon.h"
#include "cadreader/accel/accel_frame.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qdr::accel {

namespace {

qsb::Primitives& Primitives() {
  qsb::Primitives* p = ImportContext().gPrimitives;
  if (!p) throw platform::Error(platform::err::kObjectNotSet, "ACCEL", "No primitive library");
  return *p;
}

qsb::PadStacks& PadStacks() {
  qsb::PadStacks* p = ImportContext().gPadStacks;
  if (!p) throw platform::Error(platform::err::kObjectNotSet, "ACCEL", "No pad stack library");
  return *p;
}

bool Positive(const std::string& number) { return !number.empty() && SystemValue(number) > 0; }

// The pad stack name of a style: its own name unless a stack of another style already has it,
// then the name with the first free numeric suffix. A suffixed name is checked against the stacks
// of both kinds, or a pad "X", via "X1", via "X" would give the second via the first via's stack.
std::string StackFor(const std::string& style, bool via) {
  ImportState& s = State();
  auto& mine = via ? s.viaStyleStacks : s.padStyleStacks;
  // Styles are keyed in upper case, so references that differ in case find the same stack. If a
  // pad style "Std" has taken its name, a via style "STD" finds it in use and becomes "STD1".
  const std::string key = platform::AsciiUpper(style);
  if (auto it = mine.find(key); it != mine.end()) return it->second;
  auto taken = [&](const std::string& name) {
    for (const auto* stacks : {&s.padStyleStacks, &s.viaStyleStacks})
      for (const auto& [k, v] : *stacks)
        if (platform::EqualsNoCase(v, name)) return true;
    return false;
  };
  std::string name = style;
  for (int n = 1; taken(name); ++n) name = style + platform::FormatInt(n);
  mine[key] = name;
  return name;
}

// A style without a recorded stack gives back its own name. Styles must therefore be loaded before
// they are looked up: a via "X" stored as "X1" would otherwise resolve to "X", the pad's stack.
std::string Lookup(const std::map<std::string, std::string>& table, const std::string& style) {
  auto it = table.find(platform::AsciiUpper(style));
  return it == table.end() ? style : it->second;
}

// What a style reads of its lines.
struct StyleRead {
  std::shared_ptr<qsb::PadStack> stack;
  // Stays true unless isHolePlated says otherwise; via styles ignore that key.
  bool plated = true;
  // span holds the hole's layers in the form "Lyr1|Lyr2", which psAddLayerSets splits at the bar.
  // shapeType outlives a shape line, so a later line without a type reuses it.
  std::string diameter, span, shapeType;
  bool top = false, bottom = false;
};

// One pad or via shape line.
void ReadShape(StyleRead& s, const std::string& styleName, const Groups& g, int16_t& level, bool via) {
  std::string width, height, layer, layerType;
  const char* typeKey = via ? "viaShapeType" : "padShapeType";
  for (int32_t i = 0; i < g.Count(); ++i) {
    Try([&] {
      if (g.KeyIs(i, typeKey))
        s.shapeType = g.At(i).at(1);
      else if (g.KeyIs(i, "shapeWidth"))
        width = pfParseDBUnit(g.At(i));
      else if (g.KeyIs(i, "shapeHeight"))
        height = pfParseDBUnit(g.At(i));
      else if (g.KeyIs(i, "layerNumRef"))
        layer = "Lyr" + g.At(i).at(1);
      else if (g.KeyIs(i, "layerType"))
        layerType = g.At(i).at(1);
    });
  }
  auto addPad = [&](const std::string& layersRef, const std::string& primitive) {
    if (s.stack) s.stack->Pad(layersRef, primitive, "", "", "", "", "(0,0)");
  };
  // Without a layer number the layer type decides: Signal adds one pad under the reference
  // "Signal", NonSignal just makes sure the primitive exists, and other types add nothing.
  if (layer.empty()) {
    if (platform::EqualsNoCase(layerType, "Signal")) {
      if (Positive(width)) addPad("Signal", pfAddPrimitive(s.shapeType, width, height));
    } else if (platform::EqualsNoCase(layerType, "NonSignal")) {
      if (Positive(width)) pfAddPrimitive(s.shapeType, width, height);
    }
    return;
  }
  if (!via && platform::EqualsNoCase(s.shapeType, "Polygon")) {
    std::vector<std::string> points;
    psLoadPolyGon(g, points, level);
    const std::string name = styleName + layer;
    // A primitive already under this name is removed first, so a style read again gets a new
    // outline in place of the old one.
    if (Primitives().Item(name)) Primitives().Remove(name);
    auto polygon = Primitives().PolyGonDef(name);
    if (!polygon) return;
    // An outline without points still makes its (empty) primitive and the pad on its layer.
    if (points.size() >= 2) polygon->StartAt(points[1]);
    for (size_t i = 2; i < points.size(); ++i) polygon->LineTo(points[i]);
    polygon->EndLine();
    addPad(layer, name);
    return;
  }
  if (!Positive(width)) return;
  addPad(layer, pfAddPrimitive(s.shapeType, width, height));
  if (!via) {
    if (platform::EqualsNoCase(layer, "Lyr1")) s.top = true;
    if (platform::EqualsNoCase(layer, "Lyr2")) s.bottom = true;
  }
}

// The hole of a style with a diameter above zero.
void AddHole(const StyleRead& s, bool plated) {
  // The span is recorded as a layer set name here, and psAddLayerSets later builds the set that
  // HoleDef refers to by that name. An empty span is passed over there.
  AddUniqueStringToStringArray(s.span, State().LayerSetNames);
  const std::string name = "HD" + s.diameter;
  Primitives().CircleDef(name, s.diameter);
  PadStacks().HoleDef(name, plated ? "ELECTRICAL" : "MECHANICAL", name, "", "", s.span, "");
  if (s.stack) s.stack->HoleRef(name, "");
}

// Serves pad and via styles alike. Pads are added as their shape lines come in, while the hole or
// the tag waits until the block has closed, because diameter, span and plating may stand before or
// after the shapes.
void LoadStyle(const Groups& opening, int16_t& level, bool via) {
  StyleRead s;
  std::string styleName = opening.Token(0, 1);
  s.stack = PadStacks().PadStack(StackFor(styleName, via));
  bool ended = opening.Opens();
  const char* shapeKey = via ? "viaShape" : "padShape";
  if (opening.Opens()) {
    const int16_t entry = level;
    std::string line;
    Groups g;
    ended = false;
    while (NextLine(line)) {
      Split(line, g, level);
      Try([&] {
        if (g.KeyIs(0, "isHolePlated") && !via) {
          if (!g.Has(0, 1) || platform::EqualsNoCase(g.Token(0, 1), "False")) s.plated = false;
        } else if (g.KeyIs(0, "holeDiam")) {
          s.diameter = pfParseDBUnit(g.At(0));
        } else if (g.KeyIs(0, "StartRange")) {
          // StartRange sets span and EndRange appends to it, so the start has to come first; 1 and
          // 2 give "Lyr1|Lyr2".
          s.span = "Lyr" + g.At(0).at(1);
        } else if (g.KeyIs(0, "EndRange")) {
          s.span = s.span + "|Lyr" + g.At(0).at(1);
        } else if (g.KeyIs(0, shapeKey)) {
          ReadShape(s, styleName, g, level, via);
        } else if (via && g.KeyIs(0, "viaStyleDef")) {
          // A nested via style switches name and stack for the shapes that follow; the diameter,
          // span and shape type read so far are kept.
          styleName = g.Token(0, 1);
          s.stack = PadStacks().PadStack(StackFor(styleName, true));
        }
      });
      if (level < entry) {
        ended = true;
        break;
      }
    }
    // Cut off by the end of the file: the pads stay, no hole and no tag.
    if (!ended) return;
  }
  if (Positive(s.diameter)) {
    AddHole(s, via || s.plated);
    return;
  }
  if (via || !s.stack) return;
  // Reached by pad styles without a hole. A pad on Lyr1 but not Lyr2 gives Top, the reverse gives
  // Bottom, and both or neither leave the stack untagged.
  if (s.top && !s.bottom) s.stack->SetTag("Top");
  if (s.bottom && !s.top) s.stack->SetTag("Bottom");
}

}  // namespace

std::string PadStyleStack(const std::string& style) { return Lookup(State().padStyleStacks, style); }
std::string ViaStyleStack(const std::string& style) { return Lookup(State().viaStyleStacks, style); }

void LoadLibrary() {
  int16_t level = 1;
  std::string line;
  Groups g;
  while (NextLine(line)) {
    Split(line, g, level);
    if (g.KeyIs(0, "padStyleDef"))
      psLoadPadStyleDef(g, level);
    else if (g.KeyIs(0, "viaStyleDef"))
      psLoadViaStyleDef(g, level);
    else if (g.KeyIs(0, "patternDefExtended"))
      psLoadPatternDefExtended(g, level);
    else if (g.KeyIs(0, "PatternDef"))
      psLoadPatternDef(g, level);
    else if (g.KeyIs(0, "compDef"))
      psLoadCompDef(g, level);
    if (level <= 0) return;
  }
}

void psLoadPadStyleDef(const Groups& groups, int16_t& level) { LoadStyle(groups, level, false); }
void psLoadViaStyleDef(const Groups& groups, int16_t& level) { LoadStyle(groups, level, true); }

// Returns the primitive's name, built from the upper-case shape and its sizes, and defines it when
// the name is new, so equal shapes share one primitive. "Rect" with "60" and "40" gives
// "RECT60x40". An empty result means no primitive: an unknown shape, or a zero or empty width for
// anything but MTHOLE and CIRCLE.
std::string pfAddPrimitive(const std::string& shapeType, const std::string& width,
                           const std::string& height) {
  std::string t = platform::AsciiUpper(shapeType);
  const bool zero = width.empty() || SystemValue(width) == 0;
  qsb::Primitives& p = Primitives();
  auto missing = [&](const std::string& name) { return !p.Item(name); };
  std::string name;
  if (t == "MTHOLE" || t == "CIRCLE") {
    name = t + width;
    // A circle of zero or empty width is still defined, with diameter .02, though its name keeps
    // the width text as given.
    if (missing(name)) p.CircleDef(name, zero ? std::string(".02") : width);
    return name;
  }
  if (zero) return {};
  if (t == "RECT" || t == "RNDRECT") {
    name = t + width + "x" + height;
    if (missing(name)) p.RectCenterDef(name, width, height);
  } else if (t == "SQUARE") {
    name = t + width;
    if (missing(name)) p.RectCenterDef(name, width, width);
  } else if (t == "LINEDESC") {
    name = t + width;
    if (missing(name)) p.LineDesc(name, width);
  } else if (t == "OVAL" || t == "ELLIPSE") {
    // Sizes are compared as text. Equal ones make a circle whose name keeps both: "50" and "50"
    // give "CIRCLE50x50", a separate primitive from the "CIRCLE50" of a plain circle.
    if (height == width) t = "CIRCLE";
    name = t + width + "x" + height;
    if (missing(name)) {
      if (t == "CIRCLE")
        p.CircleDef(name, width);
      else
        p.OvalDef(name, width, height);
    }
  } else if (t == "OCTAGON") {
    name = t + width;
    if (missing(name)) p.OctagonDef(name, width);
  } else if (t == "HEXAGON") {
    name = t + width;
    if (missing(name)) p.HexagonDef(name, width);
  }
  return name;
}

std::string pfGetLinePrimRef(const std::string& width) {
  const std::string name = "LineWidth" + width;
  // The name is returned even if the definition fails, so the caller still draws with it.
  Try([&] {
    if (!Primitives().Item(name)) Primitives().LineDesc(name, width);
  });
  return name;
}

// Finds the offset from the centre for an angle in degrees, then adds it to the centre's
// coordinates. Centre (1,2), radius 0.5 and angle 180 give dx -0.5 and dy 0, hence x 0.5 and y 2.
void psConvertArcToArcPrimRef(const std::string& centre, float r, float angle, std::string& point) {
  float a = angle * qsb::kDegToRadS;
  // At most one turn is added or taken off, which covers -360 to 720 degrees. ArcEnds stays inside
  // that for a start of 0 to 360 and a sweep of up to one turn either way.
  if (a < 0) a = a + qsb::kTwoPiS;
  if (a > qsb::kTwoPiS) a = a - qsb::kTwoPiS;
  constexpr float kEps = 1.0000001E-06f;
  float dx = 0, dy = 0;
  if (a == 0) {
    dx = r;
  } else if (a > 0 && a < qsb::kHalfPiS) {
    dx = r * std::cos(a);
    dy = r * std::sin(a);
  } else if (std::fabs(a - qsb::kHalfPiS) < kEps) {
    // On an axis one offset stays exactly 0, where the cosine or sine of a rounded angle could
    // leave a tiny remainder in the coordinate.
    dy = r;
  } else if (a > qsb::kHalfPiS && a < qsb::kPiS) {
    // Between the axes, the angle to the nearby axis gives the size and the quadrant gives the
    // sign: 135 degrees is computed with 45, dx negative and dy positive.
    dx = -std::fabs(r * std::cos(qsb::kPiS - a));
    dy = std::fabs(r * std::sin(qsb::kPiS - a));
  } else if (std::fabs(a - qsb::kPiS) < kEps) {
    dx = -r;
  } else if (a > qsb::kPiS && a < qsb::kThreeHalfPiS) {
    dx = -std::fabs(r * std::cos(a - qsb::kPiS));
    dy = -std::fabs(r * std::sin(a - qsb::kPiS));
  } else if (std::fabs(a - qsb::kThreeHalfPiS) < kEps) {
    dy = -r;
  } else if (a > qsb::kThreeHalfPiS && a < qsb::kTwoPiS) {
    // Here the angle is measured from the downward axis, so the sine gives dx and the cosine gives
    // dy.
    dx = std::fabs(r * std::sin(a - qsb::kThreeHalfPiS));
    dy = -std::fabs(r * std::cos(a - qsb::kThreeHalfPiS));
  } else if (a == qsb::kTwoPiS) {
    dx = r;
  } else if (std::fabs(a) - qsb::kHalfPiS < kEps) {
    dy = -r;
  }
  std::string c;
  for (char ch : centre)
    if (ch != '(' && ch != ')') c += ch;
  const size_t comma = c.find(',');
  const std::string xs = comma == std::string::npos ? c : c.substr(0, comma);
  const std::string ys = comma == std::string::npos ? std::string() : c.substr(comma + 1);
  const float x = gfDRSingle(static_cast<double>(gfDRSingle(platform::LeadingNumber(platform::TrimBlanks(xs)))) + dx);
  const float y = gfDRSingle(static_cast<double>(gfDRSingle(platform::LeadingNumber(platform::TrimBlanks(ys)))) + dy);
  point = gfDRBuildXYString(gfDRNumberText(x), gfDRNumberText(y));
}

std::string WidthPrimitive(const Groups& g, int32_t index) {
  if (!g.KeyIs(index, "width")) return {};
  return pfGetLinePrimRef(pfParseDBUnit(g.At(index)));
}

std::string PointOf(const Groups& g, int32_t index) {
  return g.KeyIs(index, "pt") ? pfParsePT(g.At(index)) : std::string();
}

float NumberOf(const Groups& g, int32_t index, const char* key) {
  if (!g.KeyIs(index, key)) return 0;
  // At full value whatever the system's decimal separator.
  std::string s = pfParseDBUnit(g.At(index));
  std::replace(s.begin(), s.end(), ',', '.');
  return gfDRSingle(platform::LeadingNumber(s));
}

void ArcEnds(const std::string& centre, float radius, float start, float sweep, std::string& from,
             std::string& to) {
  // A full circle gets the same text for both ends; computing the second from its own angle could
  // round differently.
  if (sweep == 360) {
    psConvertArcToArcPrimRef(centre, radius, start, from);
    to = from;
    return;
  }
  float end = start + sweep;
  // Start 270 and sweep 180 give 450, brought back to 90. A negative end such as -30 is left to
  // psConvertArcToArcPrimRef, which adds the turn.
  if (end > 360) end -= 360;
  psConvertArcToArcPrimRef(centre, radius, start, from);
  psConvertArcToArcPrimRef(centre, radius, end, to);
  // The arc is drawn counter-clockwise: a clockwise (negative) sweep runs from its end angle.
  if (sweep < 0) std::swap(from, to);
}

void psLoadPolyGon(const Groups& groups, std::vector<std::string>& points, int16_t& level) {
  // Entry 0 is a blank placeholder, so real points start at index 1 and a size of 1 means that
  // none were read. Earlier contents of the vector are dropped.
  points.assign(1, std::string());
  BlockLoop(groups, level, [&](const std::string&, const Groups& g) {
    if (g.KeyIs(0, "pt")) Try([&] { points.push_back(pfParsePT(g.At(0))); });
  });
}

}  // namespace qdr::accel
