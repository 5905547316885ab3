// The board's shape tables: shape codes, the lookups that turn a code into a shape kind and
// sizes, shape areas, complex primitive extents, the point-on-pad test, shape names, the
// find-or-add and append operations and the legacy "<Shapes>" block.
#include <algorithm>
#include <cmath>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/layers/pad_labels.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/rendering/shape_kinds.h"
#include "boardlib/shapes/polydef_geometry.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

constexpr float kSmallCircle = 0.002f;
constexpr float kSameSize = 0.00001f;

template <typename T>
bool InTable(const std::vector<T>& table, int64_t index) {
  return index >= 0 && index < static_cast<int64_t>(table.size());
}

void SmallCircle(BoardShapeParams& p) {
  p.Shape = qviShapesTypes::qvSTCircle;
  p.Width = kSmallCircle;
  p.Height = kSmallCircle;
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = separator.empty() ? std::string::npos : text.find(separator, start);
    if (at == std::string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

}  // namespace

// The drawing engine's kind-to-shape table.
int32_t gfPrimitiveTypeToShape(int32_t type) { return static_cast<int32_t>(gfGCKindToShapeType(type)); }

namespace {
// The GenCAM primitive type of a shape kind.
int32_t ShapeToPrimitiveType(qviShapesTypes shape) { return gfShapeToGCPrimitiveType(shape); }
}  // namespace

bool gfGetTableShapeParams(const ShapeTables& tables, int32_t code, BoardShapeParams& params) {
  const ShapeCodeEntry at = tables.Describe(code);
  const auto i = static_cast<size_t>(at.Index);
  switch (at.Table) {
    case ShapeTable::None:
    case ShapeTable::Colors: return true;
    case ShapeTable::Primitives1: {
      if (!at.Held) {
        SmallCircle(params);
        return true;
      }
      const Primitive1Entry& e = tables.Primitives1[i];
      params.Kind = e.Kind;
      params.Shape = static_cast<qviShapesTypes>(gfPrimitiveTypeToShape(e.Kind));
      params.Width = e.D1;
      params.Rotation = e.D3;
      params.Height =
          (params.Shape == qviShapesTypes::qvSTHexagon || params.Shape == qviShapesTypes::qvSTOctagon) ? e.D1
                                                                                                       : e.D2;
      return true;
    }
    case ShapeTable::Primitives2: {
      if (!at.Held) {
        SmallCircle(params);
        return true;
      }
      const Primitive2Entry& e = tables.Primitives2[i];
      params.Kind = e.Kind;
      params.Shape = static_cast<qviShapesTypes>(gfPrimitiveTypeToShape(e.Kind));
      params.Width = e.D1;
      params.Height = e.D2;
      params.Rotation = e.D5;
      if (e.Kind == primkind::kCornerRectangle) {
        params.Shape = qviShapesTypes::qvSTRectangle;
        params.Width = std::fabs(e.D1 - e.D3);
        params.Height = std::fabs(e.D2 - e.D4);
      } else {
        params.XOffset = e.D3;
        params.YOffset = e.D4;
      }
      return true;
    }
    case ShapeTable::Primitives3: {
      if (!at.Held) return true;
      const Primitive3Entry& e = tables.Primitives3[i];
      params.Kind = e.Kind;
      if (e.Kind == primkind::kLineDescription) {
        params.Shape = qviShapesTypes::qvSTLine;
        params.Width = e.D1;
      } else if (e.Kind == primkind::kLineDefinition) {
        const float x1 = e.D2, y1 = e.D3, x2 = e.D4, y2 = e.D5;
        params.Shape = qviShapesTypes::qvSTOblong;
        params.Height = e.D1;
        params.Width =
            static_cast<float>(std::sqrt(double(x1 - x2) * (x1 - x2) + double(y1 - y2) * (y1 - y2)));
        params.Rotation = x1 <= x2 ? gfGetVectorAngle(double(x2) - x1, double(y2) - y1)
                                   : gfGetVectorAngle(double(x1) - x2, double(y1) - y2);
        params.XOffset = (x1 + x2) / 2.0f;
        params.YOffset = (y1 + y2) / 2.0f;
      }
      return true;
    }
    case ShapeTable::PolyDefs: {
      if (!at.Held) {
        SmallCircle(params);
        return true;
      }
      const PolyDefEntry& e = tables.PolyDefs[i];
      params.Shape = qviShapesTypes::qvSTPolydef;
      params.Kind = primkind::kPolyGon;
      params.Width = e.Width;
      params.Height = e.Height;
      params.XOffset = e.OffsetX;
      params.YOffset = e.OffsetY;
      return true;
    }
    case ShapeTable::ComplexPrimitives: break;
  }
  return false;
}

void CircuitBoard::pfGetBoardShapeParams(int32_t code, BoardShapeParams& params) {
  if (gfGetTableShapeParams(tables_, code, params)) return;
  params.Shape = qviShapesTypes::qvSTComplexPrimitive;
  const ShapeCodeEntry at = tables_.Describe(code);
  if (!at.Held) return;
  ComplexPrimitiveEntry& e = tables_.ComplexPrimitives[static_cast<size_t>(at.Index)];
  params.Kind = primkind::kComplexPrimitive;
  if (e.MaxX - e.MinX == 0.0f) psComplexPrimitiveExtents(e);
  const float width = e.MaxX - e.MinX, height = e.MaxY - e.MinY;
  params.Width = width;
  params.Height = height;
  params.XOffset = static_cast<float>(platform::RoundHalfEven((e.MinX + width / 2.0) * 1e6) / 1e6);
  params.YOffset = static_cast<float>(platform::RoundHalfEven((e.MinY + height / 2.0) * 1e6) / 1e6);
}

void CircuitBoard::psComplexPrimitiveExtents(ComplexPrimitiveEntry& entry) {
  float minX = 1000000.0f, minY = 1000000.0f, maxX = -1000000.0f, maxY = -1000000.0f;
  complexInProgress_.push_back(&entry);
  for (size_t i = 1; i < entry.Parts.size(); ++i) {
    const ComplexPart& part = entry.Parts[i];
    // An element may itself be a complex primitive; one that is being measured already (a
    // primitive that names itself, directly or round a loop) is passed over.
    const ShapeCodeEntry at = tables_.Describe(part.ShapeCode);
    if (at.Table == ShapeTable::ComplexPrimitives) {
      const ComplexPrimitiveEntry* nested =
          at.Held ? &tables_.ComplexPrimitives[static_cast<size_t>(at.Index)] : nullptr;
      if (std::find(complexInProgress_.begin(), complexInProgress_.end(), nested) != complexInProgress_.end())
        continue;
    }
    BoardShapeParams p;
    pfGetBoardShapeParams(part.ShapeCode, p);
    minX = std::min(minX, part.X - p.Width / 2.0f + p.XOffset);
    maxX = std::max(maxX, part.X + p.Width / 2.0f + p.XOffset);
    minY = std::min(minY, part.Y - p.Height / 2.0f + p.YOffset);
    maxY = std::max(maxY, part.Y + p.Height / 2.0f + p.YOffset);
  }
  complexInProgress_.pop_back();
  if (maxX == -1000000.0f) return;
  entry.MinX = minX;
  entry.MinY = minY;
  entry.MaxX = maxX;
  entry.MaxY = maxY;
}

float CircuitBoard::pfGetShapeArea(int32_t code) {
  const ShapeCodeEntry at = tables_.Describe(code);
  if (!at.Held) return 0.0f;
  const auto i = static_cast<size_t>(at.Index);
  switch (at.Table) {
    case ShapeTable::Primitives1: {
      const Primitive1Entry& e = tables_.Primitives1[i];
      const double w = e.D1, h = e.D2;
      switch (gfPrimitiveTypeToShape(e.Kind)) {
        case 1: return static_cast<float>(kPiD * (w / 2) * (w / 2));
        case 5: {
          const double m = std::min(w, h), n = std::max(w, h);
          return static_cast<float>(kPiD * (m / 2) * (m / 2) + (n - m) * m);
        }
        case 9: {
          const double r = w / 2;
          return static_cast<float>(3 * r * (r * 0.8660254037844));
        }
        case 10: return static_cast<float>(w * w - 2 * w * w / 9);
        default: return static_cast<float>(w * h);
      }
    }
    case ShapeTable::Primitives2: {
      const Primitive2Entry& e = tables_.Primitives2[i];
      if (e.Kind == primkind::kCornerRectangle) return std::fabs(e.D1 - e.D3) * std::fabs(e.D2 - e.D4);
      const int32_t shape = gfPrimitiveTypeToShape(e.Kind);
      if (shape == 20) return static_cast<float>(kPiD * (e.D1 / 2.0) * (e.D1 / 2.0));
      if (shape == 18) {
        const double r = e.D3;
        return static_cast<float>(double(e.D1) * e.D2 - 4 * r * r + kPiD * r * r);
      }
      return e.D1 * e.D2;
    }
    case ShapeTable::PolyDefs: {
      float area = 0.0f;
      return gfPolyDefArea(area, 0.001f, tables_.PolyDefs[i]);
    }
    case ShapeTable::ComplexPrimitives: {
      ComplexPrimitiveEntry& e = tables_.ComplexPrimitives[i];
      if (e.MaxX - e.MinX == 0.0f) psComplexPrimitiveExtents(e);
      return (e.MaxX - e.MinX) * (e.MaxY - e.MinY);
    }
    default: return 0.0f;
  }
}

bool CircuitBoard::pfPointInPadShape(float x, float y, float padX, float padY, qviShapesTypes shape,
                                     float width, float height, float rotation, float allowance, int32_t code,
                                     float polygonAllowance) {
  if (std::fabs(x - padX) < 1e-6f && std::fabs(y - padY) < 1e-6f) return true;
  // Only a polygon or a complex shape reads its table entry: a simple one is tested by its sizes.
  if (shape == qviShapesTypes::qvSTPolydef) {
    const ShapeCodeEntry at = tables_.Describe(code);
    if (at.Table != ShapeTable::PolyDefs || !at.Held) return false;
    return gfPointInPolyDef(tables_.PolyDefs[static_cast<size_t>(at.Index)], x, y, padX, padY,
                            polygonAllowance);
  }
  if (shape == qviShapesTypes::qvSTComplexPrimitive) {
    const ShapeCodeEntry at = tables_.Describe(code);
    if (at.Table != ShapeTable::ComplexPrimitives || !at.Held) return false;
    return pfPointInComplexPrimitive(tables_.ComplexPrimitives[static_cast<size_t>(at.Index)], x, y, padX,
                                     padY, rotation, polygonAllowance);
  }
  return gfPointInSimpleShape(x, y, padX, padY, static_cast<int32_t>(shape), width, height, rotation,
                              allowance);
}

bool CircuitBoard::pfPointInComplexPrimitive(const ComplexPrimitiveEntry& entry, float x, float y, float padX,
                                             float padY, float rotation, float polygonAllowance) {
  for (size_t n = 1; n < entry.Parts.size(); ++n) {
    const ComplexPart& part = entry.Parts[n];
    BoardShapeParams p;
    pfGetBoardShapeParams(part.ShapeCode, p);
    const float ex = padX + part.X, ey = padY + part.Y;
    const ShapeCodeEntry at = tables_.Describe(part.ShapeCode);
    if (at.Table == ShapeTable::PolyDefs && at.Held)
      return gfPointInPolyDef(tables_.PolyDefs[static_cast<size_t>(at.Index)], x, y, ex, ey,
                              polygonAllowance);
    if (gfPointInSimpleShape(x, y, ex, ey, static_cast<int32_t>(p.Shape), p.Width, p.Height, rotation, 0.0f))
      return true;
  }
  return false;
}

std::string CircuitBoard::pfGetShapeName(int32_t code) const {
  if (code < shapecode::kPrimitives1 || code > shapecode::kLastShapePen) return {};
  const ShapeCodeEntry at = tables_.Describe(code);
  const auto i = static_cast<size_t>(at.Index);
  auto named = [&at](const std::string& name, const char* prefix) {
    return name.empty() ? std::string(prefix) + platform::FormatInt(at.Index) : name;
  };
  switch (at.Table) {
    case ShapeTable::Primitives1: return named(at.Held ? tables_.Primitives1[i].Name : std::string(), "PR1_");
    case ShapeTable::Primitives2: return named(at.Held ? tables_.Primitives2[i].Name : std::string(), "PR2_");
    case ShapeTable::Primitives3: return named(at.Held ? tables_.Primitives3[i].Name : std::string(), "PR3_");
    case ShapeTable::Colors: return "CLR_" + platform::FormatInt(at.Index);
    case ShapeTable::PolyDefs: return named(at.Held ? tables_.PolyDefs[i].Name : std::string(), "PD_");
    case ShapeTable::ComplexPrimitives:
      if (code > shapecode::kLast) return {};
      return named(at.Held ? tables_.ComplexPrimitives[i].Name : std::string(), "CP_");
    case ShapeTable::None: break;
  }
  return {};
}

int32_t CircuitBoard::pfGetBoardShapeCode(qviShapesTypes shape, float width, float height, float /*radius*/,
                                          float rotation) {
  Primitive1Entry entry;
  entry.Kind = ShapeToPrimitiveType(shape);
  entry.D1 = width;
  // A height of 0 means as high as wide, and a square is as high as wide whatever it is given.
  entry.D2 = (height == 0.0f || shape == qviShapesTypes::qvSTSquare) ? width : height;
  if (rotation != 0.0f) {
    const double turn = std::fmod(std::fmod(double(rotation), 360.0) + 360.0, 360.0);
    if (std::fabs(turn - 90) <= 0.1 || std::fabs(turn - 270) <= 0.1) {
      std::swap(entry.D1, entry.D2);
    } else if (std::fabs(turn - 180) > 0.1 && turn > 0.1 && turn < 359.9) {
      entry.D3 = static_cast<float>(turn * kPiD / 180.0);
    }
  }
  auto& table = tables_.Primitives1;
  for (size_t i = 1; i < table.size(); ++i) {
    const Primitive1Entry& e = table[i];
    if (e.Kind == entry.Kind && std::fabs(e.D1 - entry.D1) < kSameSize &&
        (e.D2 == 0.0f || std::fabs(e.D2 - entry.D2) < kSameSize) && e.D3 == entry.D3)
      return shapecode::kPrimitives1 + static_cast<int32_t>(i);
  }
  // The new shape goes into the first free (type 0) entry after the last-used one, else at the
  // end. Room for 50 more is reserved at a time; the table itself only grows by the entries in
  // use, so no unused entries are written to the file.
  int32_t& last = lastUsed_[0];
  size_t free = static_cast<size_t>(std::max(last, 0)) + 1;
  while (free < table.size() && table[free].Kind != 0) ++free;
  if (free >= table.size()) {
    free = table.size();
    if (free >= static_cast<size_t>(shapecode::kPrimitives2 - shapecode::kPrimitives1))
      platform::Raise(platform::err::kSubscriptOutOfRange, "CircuitBoard");
    if (table.capacity() == table.size()) table.reserve(table.size() + 50);
    table.emplace_back();
  }
  table[free] = entry;
  last = static_cast<int32_t>(free);
  return shapecode::kPrimitives1 + last;
}

int32_t CircuitBoard::pfFindOrAddPrimitive1(const Primitive1Entry& entry) {
  auto& table = tables_.Primitives1;
  if (const int32_t found = gfFindPrimitives1Entry(table, entry)) return shapecode::kPrimitives1 + found;
  table.push_back(entry);
  return shapecode::kPrimitives1 + static_cast<int32_t>(table.size() - 1);
}

int32_t CircuitBoard::pfFindOrAddPrimitive2(const Primitive2Entry& entry) {
  auto& table = tables_.Primitives2;
  if (const int32_t found = gfFindPrimitives2Entry(table, entry)) return shapecode::kPrimitives2 + found;
  table.push_back(entry);
  return shapecode::kPrimitives2 + static_cast<int32_t>(table.size() - 1);
}

int32_t CircuitBoard::pfFindOrAddColor(int32_t color) {
  auto& table = tables_.Colors;
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i] == color) return shapecode::kColors + static_cast<int32_t>(i);
  table.push_back(color);
  return shapecode::kColors + static_cast<int32_t>(table.size() - 1);
}

int32_t CircuitBoard::pfAppendPrimitive3(const Primitive3Entry& entry) {
  tables_.Primitives3.push_back(entry);
  return shapecode::kPrimitives3 + static_cast<int32_t>(tables_.Primitives3.size() - 1);
}

int32_t CircuitBoard::pfAppendLineDescription(float width, int32_t value) {
  Primitive3Entry e;
  e.Kind = primkind::kLineDescription;
  e.D1 = width;
  e.L1 = value;
  return pfAppendPrimitive3(e);
}

int32_t CircuitBoard::pfAppendPaintDescription(int16_t paintType, int32_t fillColor) {
  Primitive3Entry e;
  e.Kind = primkind::kPaintDescription;
  e.I1 = paintType;
  e.L1 = fillColor;
  return pfAppendPrimitive3(e);
}

int32_t CircuitBoard::pfAppendLineDefinition(float width, float x1, float y1, float x2, float y2) {
  Primitive3Entry e;
  e.Kind = primkind::kLineDefinition;
  e.D1 = width;
  e.D2 = x1;
  e.D3 = y1;
  e.D4 = x2;
  e.D5 = y2;
  return pfAppendPrimitive3(e);
}

int32_t CircuitBoard::pfAppendArcDefinition(float lineWidth, float startX, float startY, float endX,
                                            float endY, float centerX, float centerY) {
  Primitive3Entry e;
  e.Kind = primkind::kArcDefinition;
  e.D7 = lineWidth;
  e.D1 = startX;
  e.D2 = startY;
  e.D3 = endX;
  e.D4 = endY;
  e.D5 = centerX;
  e.D6 = centerY;
  return pfAppendPrimitive3(e);
}

int32_t CircuitBoard::pfAppendComplexPrimitive(std::string name) {
  ComplexPrimitiveEntry e;
  e.Name = std::move(name);
  tables_.ComplexPrimitives.push_back(std::move(e));
  return shapecode::kComplexPrimitives + static_cast<int32_t>(tables_.ComplexPrimitives.size() - 1);
}

void CircuitBoard::psAppendComplexElement(int32_t code, int32_t elementCode, float x, float y,
                                          int16_t value) {
  const ShapeCodeEntry at = tables_.Describe(code);
  if (at.Table != ShapeTable::ComplexPrimitives || !at.Held) return;
  ComplexPart part;
  part.ShapeCode = elementCode;
  part.X = x;
  part.Y = y;
  part.Clear = value != 0;
  tables_.ComplexPrimitives[static_cast<size_t>(at.Index)].Parts.push_back(part);
}

void CircuitBoard::psSetPrimitive1Width(int32_t code, float width) {
  const ShapeCodeEntry at = tables_.Describe(code);
  if (at.Table == ShapeTable::Primitives1 && at.Held)
    tables_.Primitives1[static_cast<size_t>(at.Index)].D1 = width;
}

int32_t CircuitBoard::pfBarrelType(int32_t index) const {
  if (!InTable(tables_.Barrels, index)) return 0;
  const BarrelDefinition& def = tables_.Barrels[static_cast<size_t>(index)];
  return def.Barrels.empty() ? 0 : def.Barrels.front().Type;
}

int32_t CircuitBoard::pfCopyShapeToBoard(CircuitBoard& other, int32_t code) {
  const ShapeCodeEntry at = tables_.Describe(code);
  if (!at.Held) return 0;
  if (at.Table == ShapeTable::Primitives1)
    return other.pfFindOrAddPrimitive1(tables_.Primitives1[static_cast<size_t>(at.Index)]);
  if (at.Table == ShapeTable::Primitives2)
    return other.pfFindOrAddPrimitive2(tables_.Primitives2[static_cast<size_t>(at.Index)]);
  return 0;
}

void CircuitBoard::psReadLegacyShapesXML(platform::TextReader& file) {
  auto& table = tables_.Primitives1;
  const std::string& separator = CurrentReadContext().ListSeparator();
  constexpr int64_t kMaxIndex = shapecode::kPrimitives2 - shapecode::kPrimitives1 - 1;
  int64_t highest = -1;
  for (;;) {
    const std::string line(platform::TrimBlanks(file.LineInput()));
    if (platform::ContainsNoCase(line, "</Shapes>")) break;
    if (!platform::ContainsNoCase(line, "<S>") || line.size() < 7) continue;
    const std::vector<std::string> parts = Split(line.substr(3, line.size() - 7), separator);
    if (parts.size() < 4) continue;
    const int64_t index = static_cast<int64_t>(platform::RoundHalfEven(platform::LeadingNumber(parts[0])));
    if (index < 0 || index > kMaxIndex)
      throw platform::Error(loaderr::kErrorParsingXml, "CircuitBoard",
                            gfGetResString(loaderr::kErrorParsingXml));
    if (static_cast<size_t>(index) >= table.size()) table.resize(static_cast<size_t>(index) + 1);
    Primitive1Entry& e = table[static_cast<size_t>(index)];
    e.D1 = gfConvXMLStrToSng(parts[1]);
    e.D2 = gfConvXMLStrToSng(parts[2]);
    e.Kind = ShapeToPrimitiveType(
        static_cast<qviShapesTypes>(platform::ToInt32(platform::LeadingNumber(parts[3]))));
    if (parts.size() > 6) e.D3 = gfConvXMLStrToSng(parts[6]);
    highest = std::max(highest, index);
  }
  if (highest >= 0) table.resize(static_cast<size_t>(highest) + 1);
  for (Primitive1Entry& e : table) {
    if (e.Kind == 0) e.Kind = primkind::kCircle;
    bool swap = false;
    auto near = [&](double a) { return std::fabs(e.D3 - a) <= 0.1; };
    if (near(90) || near(270)) {
      e.D3 = 0.0f;
      swap = true;
    } else if ((near(45) || near(135)) && e.Kind == primkind::kCentredRectangle) {
      e.Kind = primkind::kRoundedRectangle;
    }
    if (e.D1 == 0.0f) e.D1 = 0.01f;
    if (e.D2 == 0.0f) e.D2 = 0.01f;
    if (swap) std::swap(e.D1, e.D2);
    if (e.Kind == primkind::kCircle) e.D2 = e.D1;
  }
}

void CircuitBoard::psAddLayerShape(int32_t& codeBase, int32_t code, qviShapesTypes shape, float width,
                                   float height, float rotation) {
  if (code == 0) return;
  auto& table = tables_.Primitives1;
  if (codeBase == 0) codeBase = static_cast<int32_t>(table.size());
  const int64_t index = int64_t(codeBase) + code;
  if (index < 1 || index >= shapecode::kPrimitives2 - shapecode::kPrimitives1) return;
  lastUsed_[0] = static_cast<int32_t>(index);
  if (static_cast<size_t>(index) >= table.size()) table.resize(static_cast<size_t>(index) + 21);
  highestLayerShapeCode_ = std::max(highestLayerShapeCode_, code);
  Primitive1Entry& e = table[static_cast<size_t>(index)];
  e.D1 = width == 0.0f ? 0.01f : width;
  e.D2 = height == 0.0f ? e.D1 : height;
  e.D3 = rotation;
  e.Kind = ShapeToPrimitiveType(shape);
  if (shape == qviShapesTypes::qvSTSquare) e.D2 = e.D1;
  auto near = [&](double a) { return std::fabs(rotation - a) <= 0.1; };
  if (near(90) || near(270)) {
    std::swap(e.D1, e.D2);
    e.D3 = 0.0f;
  } else if (near(45) || near(135)) {
    e.D3 = near(45) ? 0.7853982f : 2.3561945f;
    if (shape == qviShapesTypes::qvSTRectangle) e.Kind = primkind::kCentredRectangle;
  }
}

void gsLineArrayToStoredFrame(CircuitBoard* board, LineArray& lines) {
  if (!board) return;
  const float scale = board->Scale() == 0.0f ? 1.0f : board->Scale();
  // The board's own way back (psUnrotateBoardPoint) turns the records by the stored angle as the
  // layers are turned when read, so an angle the reading leaves alone is left alone here too.
  for (LineRecord& r : lines) {
    if (r.Pen <= 8) {
      if (r.X == 0.0f && r.Y == 0.0f) continue;
      board->psUnrotateBoardPoint(r.X, r.Y, false);
    } else if (pen::IsArc(r.Pen)) {
      board->psUnrotateBoardPoint(r.X, r.Y, true);
    } else {
      continue;
    }
    r.X /= scale;
    r.Y /= scale;
  }
}

}  // namespace qsb
