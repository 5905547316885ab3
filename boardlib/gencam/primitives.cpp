// The primitive library: the definition members the CAD readers call and the reader of a
// PRIMITIVES section.
#include "boardlib/gencam/primitives.h"

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_polygon_tables.h"
#include "boardlib/gencam/gencam_shape_tables.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"

namespace qsb {

namespace {
using Strings = std::vector<std::string>;

// Builds the position-indexed array that pfDefinePrimitive reads. Argument order is position
// order, and there is room for eight values, which ThermalDef, PaintDesc and ArcDef fill
// completely. Most callers pass an empty first value because in a split statement position 0 holds
// the name, so their values start at 1, as they do in the file. Corner rectangles, moires, lines
// and arcs instead carry a real value at position 0.
Strings Array(std::string_view p1, std::string_view p2, std::string_view p3, std::string_view p4 = {},
              std::string_view o1 = {}, std::string_view o2 = {}, std::string_view o3 = {},
              std::string_view o4 = {}) {
  Strings params;
  gsBuildGCParamArray(params, p1, p2, p3, p4, o1, o2, o3, o4);
  return params;
}

// Reports the statement's whole unsplit parameter text, so the entry in the error list can be
// matched to the source line.
void PrimitiveParseError(const GCStatement& s, int32_t number) {
  gsAddParseError("Primitives", s.Keyword, s.Params, number);
}

// The kind of a statement of the PRIMITIVES section: 0 passed over without a report, -1 not a
// keyword of the section.
int32_t StatementKind(const GCStatement& s) {
  const std::string& k = s.Keyword;
  // The first letter narrows the choice before any full comparison. An empty keyword is switched
  // on as a blank, reaches the default and yields -1, so it is reported like an unknown one.
  switch (k.empty() ? ' ' : k[0]) {
    case 'C':
      if (k == "COLOR") return primkind::kColor;
      if (k == "CIRCLEDEF") return primkind::kCircle;
      return -1;
    // Any other keyword starting with L gives 0 and is skipped silently, whereas unknown words
    // under C, P, R, O and D give -1 and are reported.
    case 'L': return k == "LINEDESC" ? primkind::kLineDescription : 0;
    case 'P':
      if (k == "PAINTDESC") return primkind::kPaintDescription;
      // 4 is the profile description in the kind list of the header.
      if (k == "PROFILEDESC") return 4;
      if (k == "POLYLINEDEF") return primkind::kPolyLine;
      if (k == "POLYGONDEF") return primkind::kPolyGon;
      return -1;
    // The letter alone decides here, as it does for H and T. The BARREL lines that follow a
    // description do not normally come through this switch, since pfReadBarrelLayers consumes
    // them.
    case 'B': return primkind::kBarrelDescription;
    case 'R':
      if (k == "RECTCENTERDEF") return primkind::kCentredRectangle;
      if (k == "RECTCORNERDEF") return primkind::kCornerRectangle;
      if (k == "RECTCHAMDEF") return primkind::kChamferedRectangle;
      if (k == "RECTROUNDDEF") return primkind::kRoundedRectangle;
      return -1;
    case 'O':
      if (k == "OVALDEF") return primkind::kOval;
      if (k == "OCTAGONDEF") return primkind::kOctagon;
      return -1;
    case 'D':
      if (k == "DSHAPEDEF") return primkind::kDShape;
      if (k == "DIAMONDDEF") return primkind::kDiamond;
      if (k == "DONUTDEF") return primkind::kDonut;
      return -1;
    case 'H': return primkind::kHexagon;
    case 'T': return primkind::kThermal;
    default: return -1;
  }
}

// A corner rectangle statement: the name, then the two corners as point numbers.
bool DefineCornerFromPoints(Primitive& primitive, const Strings& fields) {
  if (fields.size() < 3) return false;
  int32_t a = 0, b = 0;
  // Both numbers must parse before anything is defined, so on failure the primitive keeps whatever
  // definition it had.
  if (!gfParseGCPointIndex(fields[1], a) || !gfParseGCPointIndex(fields[2], b)) return false;
  // The corners are looked up in the shared workspace, so the points they refer to have to be
  // loaded before this section is read.
  const GCPoint p1 = State().gencam.Point(a), p2 = State().gencam.Point(b);
  primitive.psDefineRectCorner(p1.X, p1.Y, p2.X, p2.Y);
  return true;
}
}  // namespace

Primitives::~Primitives() = default;

bool Primitives::Add(std::shared_ptr<Primitive> primitive) {
  if (!primitive) return false;
  // The key is copied out before the pointer is moved. Reading primitive->Key() in the same call
  // as std::move could run after the move, when the pointer is already null.
  const std::string key = primitive->Key();
  return items_.Add(std::move(primitive), key);
}

// An entry already stored under `key` is returned untouched and `name` is then ignored. Defining a
// name twice therefore changes the same object, and everyone holding it sees the new definition.
// Null comes back only when the collection refuses the new key.
std::shared_ptr<Primitive> Primitives::pfGetOrAddPrimitive(std::string_view name, std::string_view key) {
  if (auto found = items_.Item(key)) return found;
  auto primitive = std::make_shared<Primitive>(std::string(name));
  if (!items_.Add(primitive, key)) return nullptr;
  return primitive;
}

// Positions count from 1, so removing the first entry until the count is 0 empties the collection.
// A primitive that someone else still shares stays alive.
void Primitives::psClearPrimitives() {
  while (items_.Count() > 0) items_.Remove(1);
}

void Primitives::psResetPrimitiveCodes() {
  for (const auto& p : items_) p->psResetPrimitiveCodes();
}

// Common path of the members that take plain values. The result of pfDefinePrimitive is not passed
// on, and the members return 0 in every case, so a 0 does not tell a caller that the definition
// succeeded.
void Primitives::Define(int32_t kind, std::string_view name, const Strings& params) {
  auto primitive = pfGetOrAddPrimitive(name, name);
  if (!primitive) return;
  primitive->pfDefinePrimitive(kind, params);
  if (!State().logEnabled) return;
  // Position 0 is written even when empty. With a factor printed as F, CircleDef("C1", "0.5") logs
  // the kind name followed by ":C1, CF:F, , 0.5".
  std::string line = gfGetPrimitiveKindName(kind) + ":" + std::string(name) +
                     ", CF:" + platform::FormatSingle(State().gencamUnitFactor) + ", " +
                     (params.empty() ? "" : params[0]);
  // Only positions 1 to 6 are logged and empty ones are dropped. Position 7, such as an arc's
  // direction or a thermal's spoke end shape, does not appear.
  for (size_t i = 1; i <= 6 && i < params.size(); ++i)
    if (!params[i].empty()) line += ", " + params[i];
  gsWriteLog(line);
}

int16_t Primitives::CircleDef(std::string_view name, std::string_view diameter) {
  Define(primkind::kCircle, name, Array("", diameter, ""));
  return 0;
}

int16_t Primitives::RectCenterDef(std::string_view name, std::string_view xDimension,
                                  std::string_view yDimension) {
  Define(primkind::kCentredRectangle, name, Array("", xDimension, yDimension));
  return 0;
}

int16_t Primitives::RectCornerDef(std::string_view name, std::string_view p1, std::string_view p2) {
  std::string x1, y1, x2, y2;
  // Each corner arrives as one text holding a coordinate pair. If either does not split, the
  // function leaves before Define, so no entry is created and an existing one is unchanged.
  if (!gfSplitGCPair(p1, x1, y1) || !gfSplitGCPair(p2, x2, y2)) return 0;
  Define(primkind::kCornerRectangle, name, Array(x1, y1, x2, y2));
  return 0;
}

int16_t Primitives::RectRoundDef(std::string_view name, std::string_view width, std::string_view height,
                                 std::string_view radius) {
  Define(primkind::kRoundedRectangle, name, Array("", width, height, radius));
  return 0;
}

int16_t Primitives::LineDesc(std::string_view name, std::string_view lineWidth, std::string_view lineEnd,
                             std::string_view colorRef, std::string_view lineType) {
  Define(primkind::kLineDescription, name, Array("", lineWidth, lineEnd, colorRef, lineType));
  return 0;
}

std::shared_ptr<GCPolyGon> Primitives::PolyLineDef(std::string_view name) {
  auto primitive = pfGetOrAddPrimitive(name, name);
  if (!primitive) return nullptr;
  primitive->psSetKind(primkind::kPolyLine);
  // gfCurrentPolyDef must be read after this call, with no other outline started in between, or
  // the polygon would be tied to a different definition. The first argument is 1 for a polyline
  // and 0 for a polygon.
  gsNewPolyDef(1, name);
  auto polygon = primitive->pfGetPrimitivePolyGon();
  polygon->psSetPolyDefIndex(gfCurrentPolyDef());
  return polygon;
}

std::shared_ptr<GCPolyGon> Primitives::PolyGonDef(std::string_view name) {
  auto primitive = pfGetOrAddPrimitive(name, name);
  if (!primitive) return nullptr;
  primitive->psSetKind(primkind::kPolyGon);
  gsNewPolyDef(0, name);
  // The outline object is made once per primitive, so defining the same name again reuses it and
  // points it at the new definition index.
  auto polygon = primitive->pfGetPrimitivePolyGon();
  polygon->psSetPolyDefIndex(gfCurrentPolyDef());
  polygon->SetKey(name);
  return polygon;
}

int16_t Primitives::OvalDef(std::string_view name, std::string_view width, std::string_view height) {
  Define(primkind::kOval, name, Array("", width, height));
  return 0;
}

int16_t Primitives::DShapeDef(std::string_view name, std::string_view endShape, std::string_view width,
                              std::string_view height, std::string_view corner) {
  Define(primkind::kDShape, name, Array("", endShape, width, height, corner));
  return 0;
}

int16_t Primitives::DiamondDef(std::string_view name, std::string_view width, std::string_view height) {
  Define(primkind::kDiamond, name, Array("", width, height));
  return 0;
}

int16_t Primitives::HexagonDef(std::string_view name, std::string_view pointToPoint) {
  // The trailing empty text is there because Array requires its first three values.
  Define(primkind::kHexagon, name, Array("", pointToPoint, ""));
  return 0;
}

int16_t Primitives::OctagonDef(std::string_view name, std::string_view pointToPoint) {
  Define(primkind::kOctagon, name, Array("", pointToPoint, ""));
  return 0;
}

int16_t Primitives::DonutDef(std::string_view name, std::string_view donutShape,
                             std::string_view outerDiameter, std::string_view innerDiameter) {
  Define(primkind::kDonut, name, Array("", donutShape, outerDiameter, innerDiameter));
  return 0;
}

int16_t Primitives::ThermalDef(std::string_view name, std::string_view thermalShape,
                               std::string_view outerDiameter, std::string_view innerDiameter,
                               std::string_view spokeCount, std::string_view spokeWidth,
                               std::string_view spokeStartAngle, std::string_view spokeEndShape) {
  Define(primkind::kThermal, name,
         Array("", thermalShape, outerDiameter, innerDiameter, spokeCount, spokeWidth, spokeStartAngle,
               spokeEndShape));
  return 0;
}

int16_t Primitives::RectCenterDefAngled(std::string_view name, std::string_view xDimension,
                                        std::string_view yDimension, std::string_view rotation) {
  // Same kind as RectCenterDef, with the rotation added at position 3, which RectCenterDef leaves
  // empty.
  Define(primkind::kCentredRectangle, name, Array("", xDimension, yDimension, rotation));
  return 0;
}

int16_t Primitives::PaintDesc(std::string_view name, std::string_view paintType, std::string_view colorRef,
                              std::string_view lineWidth, std::string_view pitch1, std::string_view angle1,
                              std::string_view pitch2, std::string_view angle2) {
  Define(primkind::kPaintDescription, name,
         Array("", paintType, colorRef, lineWidth, pitch1, angle1, pitch2, angle2));
  return 0;
}

int16_t Primitives::MoireDef(std::string_view name, std::string_view outerDiameter,
                             std::string_view lineThickness, std::string_view gapThickness,
                             std::string_view numberOfCircles, std::string_view crosshairThickness,
                             std::string_view crosshairLength, std::string_view spokeStartAngle) {
  Define(primkind::kMoire, name,
         Array(outerDiameter, lineThickness, gapThickness, numberOfCircles, crosshairThickness,
               crosshairLength, spokeStartAngle));
  return 0;
}

// The line description reference is accepted but has no effect; ArcDef treats its own the same
// way.
int16_t Primitives::LineDef(std::string_view name, std::string_view lineWidth, std::string_view startX,
                            std::string_view startY, std::string_view endX, std::string_view endY,
                            std::string_view /*lineDescRef*/) {
  Define(primkind::kLineDefinition, name, Array(lineWidth, startX, startY, endX, endY));
  return 0;
}

std::shared_ptr<Primitive> Primitives::ComplexPrimitiveDef(std::string_view name) {
  auto primitive = pfGetOrAddPrimitive(name, name);
  // The primitive keeps a plain pointer to this library, so the library must outlive any use of
  // it. Calling this again for an existing name starts a new record without members; members are
  // then added through PrimitiveRef on the returned object.
  if (primitive) primitive->psDefineComplex(this);
  return primitive;
}

int16_t Primitives::ArcDef(std::string_view name, std::string_view lineWidth, std::string_view startX,
                           std::string_view startY, std::string_view endX, std::string_view endY,
                           std::string_view centerX, std::string_view centerY, std::string_view direction,
                           std::string_view /*lineDescRef*/) {
  Strings params = Array(lineWidth, startX, startY, endX, endY, centerX, centerY, direction);
  Define(primkind::kArcDefinition, name, params);
  return 0;
}

// ---------------------------------------------------------------- PRIMITIVES section

void Primitives::psReadPrimitivesSection(const std::vector<GCStatement>& statements) {
  // The group applies to every later statement until the next GROUP. It starts empty on each call,
  // so names ahead of the first GROUP stay unprefixed.
  std::string group;
  for (int32_t i = 0; static_cast<size_t>(i) < statements.size(); ++i) {
    const GCStatement& s = statements[static_cast<size_t>(i)];
    // Every keyword starting with G ends here without a report, but only GROUP changes the prefix.
    if (!s.Keyword.empty() && s.Keyword[0] == 'G') {
      if (s.Keyword == "GROUP") {
        group = s.Params;
        State().gencam.currentGroup = group;
      }
      continue;
    }
    if (s.Params.empty()) {
      PrimitiveParseError(s, loaderr::kDuplicateReference);
      continue;
    }
    const Strings fields = gfSplitGCParams(s.Params);
    // With group "PADS" the name "R1" is stored as "PADS.R1", and with no group as "R1", so equal
    // names in different groups stay separate. The check for empty parameters has to stay ahead of
    // this, because fields[0] needs a first field.
    const std::string key = group.empty() ? fields[0] : group + "." + fields[0];
    auto primitive = pfGetOrAddPrimitive(key, key);
    if (!primitive) {
      PrimitiveParseError(s, loaderr::kDuplicateReference);
      continue;
    }
    const int32_t kind = StatementKind(s);
    if (kind == 0) continue;
    if (kind < 0) {
      PrimitiveParseError(s, loaderr::kInvalidKeyword);
      continue;
    }
    bool ok = false;
    // The file gives this kind as two point numbers, while the array built by RectCornerDef holds
    // four coordinates from position 0. The statement's fields therefore cannot go to
    // pfDefinePrimitive as they are.
    if (kind == primkind::kCornerRectangle) {
      ok = DefineCornerFromPoints(*primitive, fields);
    } else {
      ok = primitive->pfDefinePrimitive(kind, fields);
      // The index is passed by reference and moves to the last layer line. For a description at 10
      // with layers at 11 to 13 it ends at 13, and the loop goes on at 14. `s` still refers to the
      // description, so a failure is reported against that statement.
      if (ok && kind == primkind::kBarrelDescription) ok = primitive->pfReadBarrelLayers(statements, i);
    }
    if (!ok) PrimitiveParseError(s, loaderr::kGenCamParsing);
  }
}

}  // namespace qsb
