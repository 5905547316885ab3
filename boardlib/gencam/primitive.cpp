// A primitive: its definitions into the workspace's shape tables, its copies on boards and
// products with their shape codes, and its extent.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_polygon_tables.h"
#include "boardlib/gencam/gencam_shape_tables.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {
// Deepest nesting of complex primitives followed; deeper members are taken for a loop.
constexpr int32_t kMaxComplexDepth = 32;

// Reads the parameter array of one definition: required positions fail the definition when
// missing, optional ones are read only when the array reaches them.
class Params {
 public:
  explicit Params(const std::vector<std::string>& p) : p_(p) {}
  bool Has(size_t i) const { return i < p_.size(); }
  // Failure sticks: once a required position was missing, later calls answer false even for
  // positions that exist. With three parameters, Dim(3) fails, and a Dim(1) after it gives 0.
  bool Need(size_t i) {
    if (!Has(i)) ok_ = false;
    return ok_;
  }
  const std::string& Text(size_t i) const {
    // Shared by all calls, so that a position past the end can still be answered by reference.
    static const std::string empty;
    return Has(i) ? p_[i] : empty;
  }
  float Dim(size_t i) { return Need(i) ? gfConvGCDimToSng(p_[i]) : 0.0f; }
  float Num(size_t i) { return Need(i) ? gfConvGCStrToSng(p_[i]) : 0.0f; }
  int32_t Whole(size_t i) {
    int32_t v = 0;
    // Need comes first, so the element is touched only when it exists; text that does not convert
    // fails the definition like a missing position.
    if (Need(i) && !platform::TryParseInt32(gfConvDecimalToLocale(p_[i]), v)) ok_ = false;
    return v;
  }
  // A whole number for a 16-bit slot of a record: one beyond that range does not convert.
  int16_t Integer(size_t i) {
    const int32_t v = Whole(i);
    // 40000 would wrap if simply cast, so it fails the definition and 0 is returned instead.
    if (v < INT16_MIN || v > INT16_MAX) ok_ = false;
    return ok_ ? static_cast<int16_t>(v) : int16_t{0};
  }
  bool Ok() const { return ok_; }

 private:
  // Held by reference: the array must outlive the reader.
  const std::vector<std::string>& p_;
  bool ok_ = true;
};

// Appends an empty record and returns its index. Slot 0 is filled first in an empty table, so the
// first record gets 1 and index 0 can mean "none". The append may move the table, which ends
// references taken into it earlier.
template <typename T>
int32_t OpenRecord(std::vector<T>& table) {
  if (table.empty()) table.emplace_back();
  table.emplace_back();
  return static_cast<int32_t>(table.size()) - 1;
}

// Rejects 0 as well as indexes past the end, because slot 0 holds no definition.
template <typename T>
bool InPrimitiveTable(const std::vector<T>& table, int32_t index) {
  return index > 0 && static_cast<size_t>(index) < table.size();
}

// Takes the two corners in either order, since both take part in each minimum and maximum.
void WidenPrimitive(float& minX, float& minY, float& maxX, float& maxY, float x0, float y0, float x1, float y1) {
  minX = std::min({minX, x0, x1});
  minY = std::min({minY, y0, y1});
  maxX = std::max({maxX, x0, x1});
  maxY = std::max({maxY, y0, y1});
}

// The table a primitive of the kind is placed in.
ShapeTable TableOfKind(int32_t kind) { return ShapeTables::RangeOf(gfGetPrimitiveKindCodeBase(kind)).Table; }
}  // namespace

// Brings an angle above one turn back, so that equal placements share one variant: 450 degrees
// becomes 90 and 720 becomes 0. Exactly 360 and negative angles come back unchanged. In radians a
// single turn is taken off.
float gfNormalisePrimitiveRotation(float rotation) {
  if (State().gencam.angleRadians) {
    if (rotation > kTwoPiS) rotation = static_cast<float>(rotation - kTwoPiD);
    return rotation;
  }
  // Bounded whatever the size of the angle a file gives.
  if (rotation > 360.0f) rotation = std::fmod(rotation, 360.0f);
  return rotation;
}

// Asks for the code of the unturned shape first and copies it into the product only when there is
// none yet. Without a product this is a plain lookup that may answer 0.
int32_t gfGetPrimitiveProductCode(Primitive& primitive, Product* product) {
  int32_t code = primitive.pfGetShapeCode(0.0f, 0, 1.0f);
  if (code == 0 && product) primitive.pfAddPrimitiveToProduct(*product, 0.0f, 0, code);
  return code;
}

Primitive::~Primitive() = default;

int16_t Primitive::PrimitiveRef(std::string_view primitiveName, std::string_view xOffset,
                                std::string_view yOffset, std::string_view rotation,
                                std::string_view /*mirror*/) {
  // Members can be added only to a primitive that psDefineComplex has opened; for another kind, or
  // when the record is not in the table, the call changes nothing.
  if (kind_ != primkind::kComplexPrimitive) return 0;
  auto& table = State().gencam.complexPrimitives;
  if (!InPrimitiveTable(table, definitionIndex_)) return 0;
  ComplexPart member;
  member.Name = std::string(primitiveName);
  member.X = gfConvGCDimToSng(xOffset);
  member.Y = gfConvGCDimToSng(yOffset);
  // The text gives degrees and the record keeps radians: 90 is stored as about 1.5708.
  member.Rotation = static_cast<float>(platform::LeadingNumber(rotation) * kDegToRadD);
  table[static_cast<size_t>(definitionIndex_)].Parts.push_back(std::move(member));
  return 0;
}

// Turns an exception thrown while the parameters are converted into a plain false, so one bad
// definition does not end the read. Kind and index may have changed by then, so callers have to go
// by the result.
bool Primitive::pfDefinePrimitive(int32_t kind, const std::vector<std::string>& params) {
  presetCode_ = 0;
  try {
    return DefineFromParams(kind, params);
  } catch (const std::exception&) {
    return false;
  }
}

// Fills the record of the kind from the parameter positions, mostly counted from 1. The record is
// opened before its parameters are checked, so a definition that fails later still leaves a record
// behind, and definitionIndex_ points at it.
bool Primitive::DefineFromParams(int32_t kind, const std::vector<std::string>& params) {
  auto& ws = State().gencam;
  Params p(params);
  // A definition sets the kind first; failures after that keep it.
  if (kind != primkind::kCircle && kind != primkind::kCornerRectangle) kind_ = kind;
  // Opens a record of the kind in one of the workspace tables.
  auto open = [&](auto& table) -> auto& {
    // The returned reference is good only until this table grows again; each case opens a single
    // record, so it lasts as long as the case needs it.
    definitionIndex_ = OpenRecord(table);
    auto& r = table[static_cast<size_t>(definitionIndex_)];
    r.Kind = kind;
    r.Name = key_;
    return r;
  };
  auto openP1 = [&]() -> Primitive1Entry& { return open(ws.simplePrimitives); };
  auto openP2 = [&]() -> Primitive2Entry& { return open(ws.primitives2); };
  auto openP3 = [&]() -> Primitive3Entry& { return open(ws.primitives3); };
  switch (kind) {
    // Position 1 alone is required. Positions 2 and 4 are also skipped when they are present but
    // empty, which leaves the record's defaults; 3, 7 and 8 are not read.
    case primkind::kLineDescription: {
      Primitive3Entry& r = openP3();
      r.D1 = p.Dim(1);
      if (!p.Text(2).empty()) r.I1 = static_cast<int16_t>(gfGetGCLineEnd(p.Text(2)));
      if (!p.Text(4).empty()) r.I2 = static_cast<int16_t>(gfGetGCLineType(platform::TrimBlanks(p.Text(4))));
      if (p.Has(5)) r.D2 = p.Dim(5);
      if (p.Has(6)) r.D3 = p.Dim(6);
      if (p.Has(9)) r.D4 = p.Dim(9);
      if (p.Has(10)) r.D5 = p.Dim(10);
      if (p.Has(11)) r.D6 = p.Dim(11);
      return p.Ok();
    }
    case primkind::kPaintDescription: {
      Primitive3Entry& r = openP3();
      if (!p.Need(1)) return false;
      r.I1 = static_cast<int16_t>(gfGetGCPaintType(p.Text(1)));
      // Position 2 has to be present although its value is not kept.
      if (!p.Need(2)) return false;
      if (p.Has(3)) r.D1 = p.Dim(3);
      if (p.Has(4)) r.D2 = p.Dim(4);
      if (p.Has(5)) r.D3 = p.Num(5);
      if (p.Has(6)) r.D4 = p.Dim(6);
      if (p.Has(7)) r.D5 = p.Num(7);
      return true;
    }
    case primkind::kBarrelDescription: {
      if (!p.Need(0)) return false;
      // The layers follow in statements of their own, and pfReadBarrelLayers puts them into the
      // last barrel of the table. No other barrel may be opened in between.
      definitionIndex_ = OpenRecord(ws.barrels);
      BarrelDefinition& r = ws.barrels[static_cast<size_t>(definitionIndex_)];
      r.Name = p.Text(0);
      if (p.Has(1)) r.FillMaterial = p.Text(1);
      return true;
    }
    // Accepted without a record: only the kind changes, and definitionIndex_ stays as it was.
    case 4: return true;
    case primkind::kCircle: {
      const float d = p.Dim(1);
      if (!p.Ok()) {
        kind_ = kind;
        return false;
      }
      psDefineCircle(d);
      return true;
    }
    case primkind::kCentredRectangle: {
      Primitive1Entry& r = openP1();
      r.D1 = p.Dim(1);
      r.D2 = p.Dim(2);
      if (p.Has(3)) r.D3 = p.Num(3);
      return p.Ok();
    }
    case primkind::kCornerRectangle: {
      // The corners start at position 0, unlike most other kinds, whose first value is at 1.
      const float x1 = p.Dim(0), y1 = p.Dim(1), x2 = p.Dim(2), y2 = p.Dim(3);
      if (!p.Ok()) {
        kind_ = kind;
        return false;
      }
      psDefineRectCorner(x1, y1, x2, y2);
      return true;
    }
    case primkind::kChamferedRectangle:
    case primkind::kRoundedRectangle: {
      Primitive2Entry& r = openP2();
      r.D1 = p.Dim(1);
      r.D2 = p.Dim(2);
      r.D3 = p.Dim(3);
      return p.Ok();
    }
    case primkind::kOval:
    case primkind::kDiamond: {
      Primitive1Entry& r = openP1();
      r.D1 = p.Dim(1);
      r.D2 = p.Dim(2);
      return p.Ok();
    }
    case primkind::kDShape: {
      Primitive2Entry& r = openP2();
      if (!p.Need(1)) return false;
      r.I1 = static_cast<int16_t>(gfGetGCCornerStyle(p.Text(1)));
      r.D1 = p.Dim(2);
      r.D2 = p.Dim(3);
      if (p.Has(4)) r.D3 = p.Dim(4);
      return p.Ok();
    }
    case primkind::kHexagon:
    case primkind::kOctagon: {
      Primitive1Entry& r = openP1();
      r.D1 = p.Dim(1);
      return p.Ok();
    }
    case primkind::kDonut: {
      Primitive2Entry& r = openP2();
      if (!p.Need(1)) return false;
      r.I1 = static_cast<int16_t>(gfGetGCDonutShape(platform::TrimBlanks(p.Text(1))));
      r.D1 = p.Dim(2);
      r.D2 = p.Dim(3);
      return p.Ok();
    }
    case primkind::kThermal: {
      Primitive2Entry& r = openP2();
      if (!p.Need(1)) return false;
      r.I1 = static_cast<int16_t>(gfGetGCThermalShape(p.Text(1)));
      r.D1 = p.Dim(2);
      r.D2 = p.Dim(3);
      // Stops before the optional values, as the spoke count read next answers 0 once anything has
      // failed.
      if (!p.Ok()) return false;
      // The spoke count is a whole number once the array reaches it: empty fails the definition.
      if (p.Has(4)) r.I2 = p.Integer(4);
      if (!p.Ok()) return false;
      if (p.Has(5)) r.D3 = p.Dim(5);
      if (p.Has(6)) r.D4 = p.Num(6);
      if (p.Has(7)) r.I3 = static_cast<int16_t>(gfGetGCCornerStyle(p.Text(7)));
      return true;
    }
    case primkind::kPolyLine:
    case primkind::kPolyGon: {
      // The parameter is itself the index of an existing polygon definition, so no record is
      // opened. It is taken as given here; a GCPolyGon with an index of its own replaces it when
      // the shape is placed.
      const int32_t index = p.Whole(1);
      if (!p.Ok()) return false;
      definitionIndex_ = index;
      return true;
    }
    case primkind::kColor: {
      int32_t rgb[3] = {p.Whole(1), p.Whole(2), p.Whole(3)};
      if (!p.Ok()) return false;
      // Values are forced into a byte each so that they cannot spill into the next colour: 300
      // becomes 255 and -5 becomes 0.
      for (int32_t& c : rgb) c = std::clamp(c, 0, 255);
      definitionIndex_ = OpenRecord(ws.colors);
      // Red sits in the lowest byte: 255, 128, 0 gives 255 + 256 * 128 = 33023.
      ws.colors[static_cast<size_t>(definitionIndex_)] = rgb[0] + 256 * rgb[1] + 65536 * rgb[2];
      return true;
    }
    case primkind::kMoire: {
      Primitive3Entry& r = openP3();
      r.D1 = p.Dim(0);
      r.D2 = p.Dim(1);
      r.D3 = p.Dim(2);
      // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
      r.I1 = static_cast<int16_t>(platform::RoundHalfEven(p.Num(3)));
      r.D4 = p.Dim(4);
      r.D5 = p.Dim(5);
      r.D6 = p.Num(6);
      return p.Ok();
    }
    case primkind::kLineDefinition: {
      Primitive3Entry& r = openP3();
      r.D1 = p.Dim(0);
      r.D2 = p.Dim(1);
      r.D3 = p.Dim(2);
      r.D4 = p.Dim(3);
      r.D5 = p.Dim(4);
      return p.Ok();
    }
    case primkind::kArcDefinition: {
      Primitive3Entry& r = openP3();
      // Position 0 goes to D7, which lets positions 1 to 6 fall into the D fields of the same
      // number.
      r.D7 = p.Dim(0);
      r.D1 = p.Dim(1);
      r.D2 = p.Dim(2);
      r.D3 = p.Dim(3);
      r.D4 = p.Dim(4);
      r.D5 = p.Dim(5);
      r.D6 = p.Dim(6);
      if (!p.Need(7)) return false;
      // The comparison is exact: only "CLKW" gives 0, and any other text, lower case included,
      // gives 1.
      r.I1 = p.Text(7) == "CLKW" ? 0 : 1;
      return p.Ok();
    }
    // Complex primitives end here too; they are opened by psDefineComplex and not from a parameter
    // array.
    default: return false;
  }
}

// Gives an existing circle a new diameter in its own record, so its definition index stays the
// same; any other primitive becomes a circle with a new record.
void Primitive::psDefineCircle(float diameter) {
  presetCode_ = 0;
  auto& table = State().gencam.simplePrimitives;
  // An index has meaning only in the table of its kind, so kind and record are both checked.
  // Without the first test a colour with index 3 could overwrite record 3, which may be another
  // primitive's circle.
  if (kind_ == primkind::kCircle && InPrimitiveTable(table, definitionIndex_) &&
      table[static_cast<size_t>(definitionIndex_)].Kind == primkind::kCircle) {
    table[static_cast<size_t>(definitionIndex_)].D1 = diameter;
    return;
  }
  kind_ = primkind::kCircle;
  definitionIndex_ = OpenRecord(table);
  Primitive1Entry& r = table[static_cast<size_t>(definitionIndex_)];
  r.Kind = primkind::kCircle;
  r.Name = key_;
  r.D1 = diameter;
}

// Opens a new record on every call, also when the primitive is a corner rectangle already. The
// corners are stored as given, without being sorted.
void Primitive::psDefineRectCorner(float x1, float y1, float x2, float y2) {
  presetCode_ = 0;
  auto& table = State().gencam.primitives2;
  kind_ = primkind::kCornerRectangle;
  definitionIndex_ = OpenRecord(table);
  Primitive2Entry& r = table[static_cast<size_t>(definitionIndex_)];
  r.Kind = primkind::kCornerRectangle;
  r.Name = key_;
  r.D1 = x1;
  r.D2 = y1;
  r.D3 = x2;
  r.D4 = y2;
}

// Opens an empty complex primitive to which PrimitiveRef then adds members. Members are kept by
// name and sought in the library only when placed or measured, so they may be defined later. The
// library is not owned and has to outlive this primitive; with null, no member is found.
void Primitive::psDefineComplex(Primitives* library) {
  presetCode_ = 0;
  kind_ = primkind::kComplexPrimitive;
  library_ = library;
  auto& table = State().gencam.complexPrimitives;
  definitionIndex_ = OpenRecord(table);
  table[static_cast<size_t>(definitionIndex_)].Name = key_;
}

// Made on first request and then shared by every caller. Once it has a definition index, that
// index takes precedence over the one read from the parameters.
std::shared_ptr<GCPolyGon> Primitive::pfGetPrimitivePolyGon() {
  if (!polyGon_) polyGon_ = std::make_shared<GCPolyGon>();
  return polyGon_;
}

// ---------------------------------------------------------------- shape codes

int32_t Primitive::pfGetShapeCode(float rotation, int32_t mirror, float /*scale*/,
                                  std::string_view boardKey) {
  // Remembered indexes belong to the tables of one board. A primitive placed on board A at index 5
  // and then asked about for B forgets its codes and answers 0, which tells the caller to copy it
  // again. When either key is empty the check is skipped.
  if (!boardKey.empty() && !placedBoardKey_.empty() && boardKey != placedBoardKey_) {
    psResetPrimitiveCodes();
    return 0;
  }
  // A preset code stands for a primitive that has no definition, so it holds for every rotation
  // and mirror.
  if (kind_ == 0 && presetCode_ != 0) return presetCode_;
  const float r = gfNormalisePrimitiveRotation(rotation);
  // A code is the index in the owner's table plus the base of the kind; index 0 has to stay 0, or
  // "not placed" would look like a code.
  const int32_t base = gfGetPrimitiveKindCodeBase(kind_);
  switch (kind_) {
    case primkind::kCircle:
    case primkind::kLineDescription:
    case primkind::kPaintDescription:
    case primkind::kMoire:
    case primkind::kLineDefinition:
    case primkind::kArcDefinition: return placedIndex_ != 0 ? placedIndex_ + base : 0;
    // A barrel answers its bare index, with no base added.
    case primkind::kBarrelDescription: return placedIndex_;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case primkind::kPolyLine:
    case primkind::kPolyGon:
    case primkind::kComplexPrimitive:
      // The unturned, unmirrored copy is kept in placedIndex_ and every other placement in
      // variants_. The same split is made by Remember, and the two must stay alike.
      if (r == 0.0f && mirror == 0) return placedIndex_ != 0 ? placedIndex_ + base : 0;
      // Rotation and mirror must both match exactly: a copy at 90 with mirror 0 does not serve 90
      // with mirror 1. Index 0 marks the empty entry left by psResetPrimitiveCodes.
      for (const PrimitiveVariant& v : variants_)
        if (v.Index != 0 && v.Rotation == r && v.Mirror == mirror) return v.Index + base;
      return 0;
    // Colours arrive here as well: their code is not remembered but worked out anew by the
    // functions that add the primitive.
    default: return 0;
  }
}

// Files the index of a new copy where pfGetShapeCode will look for it. The empty entry left by a
// reset is overwritten; otherwise a variant is appended.
void Primitive::Remember(float rotation, int32_t mirror, int32_t index) {
  const float r = gfNormalisePrimitiveRotation(rotation);
  if (r == 0.0f && mirror == 0) {
    placedIndex_ = index;
    return;
  }
  // Stored as the lookup seeks it, so a placement at 450 degrees is found again at 450.
  if (!variants_.empty() && variants_.back().Index == 0)
    variants_.back() = {r, mirror, index};
  else
    variants_.push_back({r, mirror, index});
}

int32_t Primitive::pfAddPrimitiveToBoard(CircuitBoard& board, float rotation, int32_t mirror,
                                         float /*scale*/) {
  return pfAddPrimitiveToTables(board.pfShapeTables(), board.Key(), rotation, mirror);
}

// Copies the definition into the owner's tables and returns its shape code, or 0 when nothing was
// copied. It does not look for an earlier variant, so call pfGetShapeCode with the same owner key
// first. That call also drops indexes of another owner, which the kinds copied once would
// otherwise return from here.
int32_t Primitive::pfAddPrimitiveToTables(ShapeTables& tables, std::string_view ownerKey, float rotation,
                                          int32_t mirror) {
  placedBoardKey_ = std::string(ownerKey);
  if (kind_ == 0 && presetCode_ != 0) return presetCode_;
  const int32_t base = gfGetPrimitiveKindCodeBase(kind_);
  int32_t index = 0;
  switch (kind_) {
    case primkind::kCircle:
      index = gfCopyPrimitives1(tables.Primitives1, definitionIndex_, rotation, mirror);
      // Set directly and not through Remember, because the lookup reads a circle's index from here
      // at any rotation.
      placedIndex_ = index;
      return index != 0 ? index + base : 0;
    case primkind::kPaintDescription:
      // An earlier copy is reused, and the owner is not compared at this point.
      if (placedIndex_ != 0) return placedIndex_ + base;
      index = gfCopyPrimitives3(tables.Primitives3, definitionIndex_);
      placedIndex_ = index;
      return index != 0 ? index + base : 0;
    case primkind::kLineDescription:
    case primkind::kMoire:
    case primkind::kLineDefinition:
    case primkind::kArcDefinition:
      // Copied unturned, so one copy serves every rotation and mirror.
      if (placedIndex_ != 0) return placedIndex_ + base;
      index = gfCopyPrimitives3(tables.Primitives3, definitionIndex_);
      placedIndex_ = index;
      return index != 0 ? index + base : 0;
    case primkind::kBarrelDescription:
      placedIndex_ = gfCopyBarrel(tables.Barrels, definitionIndex_);
      return placedIndex_;
    // Nothing is copied: the code is built from the index in the workspace's colour table.
    case primkind::kColor: return shapecode::kColors + definitionIndex_;
    case primkind::kComplexPrimitive: index = PlaceComplex(tables, ownerKey, rotation, mirror); break;
    default:
      switch (TableOfKind(kind_)) {
        case ShapeTable::Primitives1:
          index = gfCopyPrimitives1(tables.Primitives1, definitionIndex_, rotation, mirror);
          break;
        case ShapeTable::Primitives2:
          index = gfCopyPrimitives2(tables.Primitives2, definitionIndex_, rotation, mirror);
          break;
        case ShapeTable::PolyDefs:
          // The polygon may have received its definition after the parameters were read, so its
          // index wins when it has one.
          if (polyGon_ && polyGon_->PolyDefIndex() != 0) definitionIndex_ = polyGon_->PolyDefIndex();
          index = gfCopyPolyDef(tables.PolyDefs, definitionIndex_, rotation, mirror);
          break;
        default: return 0;
      }
      break;
  }
  // A failed copy is not remembered, so the next request tries again.
  if (index == 0) return 0;
  Remember(rotation, mirror, index);
  return index + base;
}

// Copies the complex record for one rotation and mirror, gives every member found its own shape
// code in the same tables, turns the member's offset, and appends the copy. Returns its index, or
// 0 when the record is not in the table or the primitive is already being placed.
int32_t Primitive::PlaceComplex(ShapeTables& tables, std::string_view ownerKey, float rotation,
                                int32_t mirror) {
  const auto& source = State().gencam.complexPrimitives;
  if (!InPrimitiveTable(source, definitionIndex_)) return 0;
  // Reached when a member leads back to this primitive, directly or through others. The flag ends
  // the recursion, and the inner member keeps code 0.
  if (placing_) {
    gsAddCompileError("Primitive", key_, ": Complex primitive contains itself", loaderr::kCompileNoText);
    return 0;
  }
  placing_ = true;
  // Worked on by value: the codes and turned offsets are for this placement alone, and the
  // definition must stay unturned for the next rotation.
  ComplexPrimitiveEntry copy = source[static_cast<size_t>(definitionIndex_)];
  const double angle = rotation * kDegToRadD;
  for (size_t m = 1; m < copy.Parts.size(); ++m) {
    ComplexPart& part = copy.Parts[m];
    std::shared_ptr<Primitive> member = library_ ? library_->Item(part.Name) : nullptr;
    // A name that is not in the library is passed over, and its entry stays in the copy as
    // defined.
    if (!member) continue;
    // An existing copy of the member is reused. Passing the owner key matters, as it makes the
    // member drop codes that belong to another board.
    int32_t code = member->pfGetShapeCode(rotation, mirror, 1.0f, ownerKey);
    if (code == 0) code = member->pfAddPrimitiveToTables(tables, ownerKey, rotation, mirror);
    part.ShapeCode = code;
    // Turning comes before mirroring, and the order shows: a quarter turn takes (1, 0) onto the Y
    // axis, where negating X changes nothing, while mirroring first would put it at the opposite
    // end. An offset of (0, 0) needs no turning.
    if (rotation != 0.0f && !(part.X == 0.0f && part.Y == 0.0f))
      gsRotatePointAbout(part.X, part.Y, angle, part.X, part.Y, 0.0f, 0.0f);
    if (mirror == 1)
      part.X = -part.X;
    else if (mirror == 2)
      part.Y = -part.Y;
  }
  placing_ = false;
  // Appended after the members, since a nested complex member appends its own entry while the loop
  // runs. In an empty table the nested one gets index 1 and this one 2, with slot 0 unused.
  if (tables.ComplexPrimitives.empty()) tables.ComplexPrimitives.emplace_back();
  tables.ComplexPrimitives.push_back(std::move(copy));
  return static_cast<int32_t>(tables.ComplexPrimitives.size()) - 1;
}

int32_t Primitive::pfAddPrimitiveToProduct(Product& product, float rotation, int32_t mirror,
                                           int32_t& shapeCode) {
  // Cleared first, so every return of 0 below leaves the caller with 0 as well.
  shapeCode = 0;
  if (kind_ == 0 && presetCode_ != 0) return shapeCode = presetCode_;
  // Lines and arcs keep their workspace index and a colour its own; a barrel is copied and has
  // no shape code. The rest are the product's copies (table kinds 1 PRIMITIVES1, 2 PRIMITIVES2,
  // 4 POLYDEFS).
  int32_t tableKind = 0;
  switch (kind_) {
    case primkind::kLineDescription:
    case primkind::kLineDefinition:
    case primkind::kArcDefinition: return shapeCode = shapecode::kPrimitives3 + definitionIndex_;
    case primkind::kColor: return shapeCode = shapecode::kColors + definitionIndex_;
    case primkind::kBarrelDescription: product.pfGetOrAddProductShape(definitionIndex_, 5, 0.0f, 0); return 0;
    default:
      switch (TableOfKind(kind_)) {
        case ShapeTable::Primitives1: tableKind = 1; break;
        case ShapeTable::Primitives2: tableKind = 2; break;
        case ShapeTable::PolyDefs:
          if (polyGon_ && polyGon_->PolyDefIndex() != 0) definitionIndex_ = polyGon_->PolyDefIndex();
          tableKind = 4;
          break;
        default: return 0;
      }
  }
  const int32_t index = product.pfGetOrAddProductShape(definitionIndex_, tableKind, rotation, mirror);
  if (index == 0) return 0;
  // Same rule as for boards: a circle has one index for all rotations.
  if (kind_ == primkind::kCircle)
    placedIndex_ = index;
  else
    Remember(rotation, mirror, index);
  return shapeCode = index + gfGetPrimitiveKindCodeBase(kind_);
}

// Forgets where the primitive was placed but keeps its definition and preset code. One variant
// with index 0 remains, which the lookup skips and Remember fills first.
void Primitive::psResetPrimitiveCodes() {
  placedIndex_ = 0;
  placedBoardKey_.clear();
  variants_.assign(1, PrimitiveVariant{});
}

// ---------------------------------------------------------------- extent

void Primitive::psGetPrimitiveBounds(float& minX, float& minY, float& maxX, float& maxY) const {
  BoundsWalk(minX, minY, maxX, maxY, 0);
}

// Widens the caller's box by this primitive's extent, following complex members through the
// library. A kind that none of the branches handles leaves the box as it was.
void Primitive::BoundsWalk(float& minX, float& minY, float& maxX, float& maxY, int32_t depth) const {
  const auto& ws = State().gencam;
  switch (TableOfKind(kind_)) {
    case ShapeTable::Primitives1:
      if (InPrimitiveTable(ws.simplePrimitives, definitionIndex_))
        gsGetPrimitives1Extents(ws.simplePrimitives[static_cast<size_t>(definitionIndex_)], minX, minY, maxX,
                                maxY, 0.0f, 0.0f);
      return;
    case ShapeTable::Primitives2:
      if (InPrimitiveTable(ws.primitives2, definitionIndex_))
        gsGetPrimitiveExtents(ws.primitives2[static_cast<size_t>(definitionIndex_)], minX, minY, maxX, maxY,
                              0.0f, 0.0f);
      return;
    default: break;
  }
  if (kind_ == primkind::kPolyLine) {
    float x0 = 1000000.0f, y0 = 1000000.0f, x1 = -1000000.0f, y1 = -1000000.0f;
    gsGetPolyDefExtents(definitionIndex_, x0, y0, x1, y1);
    // The starting box is reversed on purpose: if it is still 1000000 to -1000000 no extent was
    // found, and merging it would spoil the caller's box.
    if (x1 >= x0 && y1 >= y0) WidenPrimitive(minX, minY, maxX, maxY, x0, y0, x1, y1);
  } else if (kind_ == primkind::kPolyGon) {
    if (!polyGon_) return;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    polyGon_->psGetPolyGonBounds(x0, y0, x1, y1);
    if (x1 >= x0 && y1 >= y0) WidenPrimitive(minX, minY, maxX, maxY, x0, y0, x1, y1);
  } else if (kind_ == primkind::kComplexPrimitive) {
    // The depth count ends a loop of members here, as this const walk does not set the placing_
    // flag. Depths 0 to 31 look at their members; at 32 the walk turns back.
    if (!library_ || !InPrimitiveTable(ws.complexPrimitives, definitionIndex_) || depth >= kMaxComplexDepth) return;
    const ComplexPrimitiveEntry& entry = ws.complexPrimitives[static_cast<size_t>(definitionIndex_)];
    for (size_t m = 1; m < entry.Parts.size(); ++m)
      if (auto member = library_->Item(entry.Parts[m].Name))
        member->BoundsWalk(minX, minY, maxX, maxY, depth + 1);
  }
}

// ---------------------------------------------------------------- barrel layers

bool Primitive::pfReadBarrelLayers(const std::vector<GCStatement>& statements, int32_t& index) {
  // Reads the run of BARREL statements after `index` into the barrel opened last. Returns false
  // only when no barrel has been defined; a run of no statements still gives true.
  auto& barrels = State().gencam.barrels;
  // One entry is just the unused slot 0.
  if (barrels.size() < 2) return false;
  BarrelDefinition& record = barrels.back();
  int32_t n = 0;
  // Looks one statement ahead, so `index` ends on the last BARREL consumed and not on the
  // statement after it. From 4, with BARREL at 5 and 6 only, it ends at 6.
  while (static_cast<size_t>(index) + 1 < statements.size() &&
         statements[static_cast<size_t>(index) + 1].Keyword == "BARREL") {
    ++index;
    const GCStatement& s = statements[static_cast<size_t>(index)];
    if (!s.Params.empty()) {
      const std::vector<std::string> f = gfSplitGCParams(s.Params);
      // Grown only for a statement that has parameters. If the second of three is empty, the first
      // and third fill slots 0 and 2, and the resize for slot 2 makes sure slot 1 exists.
      if (record.Barrels.size() <= static_cast<size_t>(n)) record.Barrels.resize(static_cast<size_t>(n) + 1);
      BarrelEntry& layer = record.Barrels[static_cast<size_t>(n)];
      // Only "COAT" gives 0; every other word gives 1.
      layer.Type = platform::TrimBlanks(f[0]) == "COAT" ? 0 : 1;
      if (f.size() > 1) layer.Material = std::string(platform::TrimBlanks(f[1]));
      if (f.size() > 2) layer.MinThickness = gfConvGCDimToSng(f[2]);
      if (f.size() > 3) layer.MaxThickness = gfConvGCDimToSng(f[3]);
    }
    // Counted for empty statements too, so a layer's slot matches its place in the run.
    ++n;
  }
  return true;
}

}  // namespace qsb
