/*
 * Maps shape codes and primitive kinds to their tables, and puts shape records into a board's
 * tables. gfGetOrAddShapeCode looks for an equal simple shape before it takes an entry, while the
 * lookups by primitive ask the Primitive for its code and have it make a board copy when that
 * gives 0. The copy functions read the workspace in State().gencam, turn and mirror a private copy
 * where the kind needs it, and append that. angleRadians decides how a rotation is read and
 * mirrorAfterRotation how a mirror acts on it, so both must be set before records are copied.
 */
#include "boardlib/gencam/gencam_shape_tables.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "platform/core/error.h"

namespace qsb {

namespace {
constexpr float kSameSize = 0.00001f;

bool Radians() { return State().gencam.angleRadians; }

// Index 0 passes, so a copy can also be made of the entry in slot 0.
template <typename T>
bool InTable(const std::vector<T>& table, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < table.size();
}

// An empty target first gets a default slot 0, so the first record lands at 1 and a result of 0
// stays free to mean that nothing was copied.
template <typename T>
int32_t Append(std::vector<T>& target, T record) {
  if (target.empty()) target.emplace_back();
  target.push_back(std::move(record));
  return static_cast<int32_t>(target.size()) - 1;
}

void Widen(float& minX, float& minY, float& maxX, float& maxY, float x0, float y0, float x1, float y1) {
  minX = std::min({minX, x0, x1});
  minY = std::min({minY, y0, y1});
  maxX = std::max({maxX, x0, x1});
  maxY = std::max({maxY, y0, y1});
}
}  // namespace

GCShapeTable gfGetShapeCodeTable(int32_t code, int32_t& index) {
  const ShapeCodeEntry entry = ShapeTables::RangeOf(code);
  index = entry.Index;
  return entry.Table;
}

std::string gfGetPrimitiveKindName(int32_t kind) {
  switch (kind) {
    case 1: return "LineDesc";
    case 2: return "PaintDesc";
    case 5: return "CircleDef";
    case 6: return "RectCenterDef";
    case 7: return "RectCornerDef";
    case 9: return "RectRoundDef";
    case 10: return "OvalDef";
    case 11: return "ShapeDef";
    case 12: return "DiamondDef";
    case 13: return "HexagonDef";
    case 14: return "OctagonDef";
    case 15: return "DonutDef";
    case 16: return "ThermalDef";
    case 21: return "LineDef";
    case 22: return "ArcDef";
    default: return {};
  }
}

// Kinds 5 to 16 are split over two tables, so the base cannot be worked out from the order of the
// kinds: 10 belongs to the first table, 9 and 11 to the second.
int32_t gfGetPrimitiveKindCodeBase(int32_t kind) {
  switch (kind) {
    case 5:
    case 6:
    case 10:
    case 12:
    case 13:
    case 14: return shapecode::kPrimitives1;
    case 7:
    case 8:
    case 9:
    case 11:
    case 15:
    case 16: return shapecode::kPrimitives2;
    case 1:
    case 2:
    case 20:
    case 21:
    case 22: return shapecode::kPrimitives3;
    case 17:
    case 18: return shapecode::kPolyDefs;
    case 19: return shapecode::kColors;
    case 23: return shapecode::kComplexPrimitives;
    default: return 0;
  }
}

int32_t gfGetShapeTypePrimitiveKind(qviShapesTypes type) {
  switch (type) {
    case qviShapesTypes::qvSTRectangle:
    case qviShapesTypes::qvSTSquare: return primkind::kCentredRectangle;
    case qviShapesTypes::qvSTOblong: return primkind::kOval;
    case qviShapesTypes::qvSTDiamond: return primkind::kDiamond;
    case qviShapesTypes::qvSTHexagon: return primkind::kHexagon;
    case qviShapesTypes::qvSTOctagon: return primkind::kOctagon;
    default: return primkind::kCircle;
  }
}

int32_t gfGetOrAddShapeCode(std::vector<Primitive1Entry>& table, int32_t& freeSlotHint, qviShapesTypes type,
                            float width, float height, float /*unused*/, float rotation) {
  Primitive1Entry candidate;
  candidate.Kind = gfGetShapeTypePrimitiveKind(type);
  candidate.D1 = width;
  candidate.D2 = (height == 0.0f || type == qviShapesTypes::qvSTSquare) ? width : height;
  // Keeps the height as given, not the one filled in above, so that 0 can act as a wildcard in the
  // search. A rotated shape replaces it with the stored height and so is matched on both sizes.
  float searchHeight = height;
  float searchRotation = 0.0f;
  if (rotation != 0.0f) {
    gsRotatePrimitives1(candidate, rotation, 0);
    searchHeight = candidate.D2;
    searchRotation = candidate.D3;
  }
  for (size_t i = 1; i < table.size(); ++i) {
    const Primitive1Entry& e = table[i];
    // Sizes may differ by rounding, but the angle must be identical; equal rotations pass through
    // the same conversion and give the same float.
    if (e.Kind == candidate.Kind && std::fabs(e.D1 - candidate.D1) <= kSameSize &&
        (searchHeight == 0.0f || std::fabs(e.D2 - searchHeight) <= kSameSize) && e.D3 == searchRotation)
      return shapecode::kPrimitives1 + static_cast<int32_t>(i);
  }
  if (table.empty()) table.emplace_back();
  // The search starts one past the hint, and a negative hint counts as 0, so slot 0 is never
  // handed out.
  size_t slot = static_cast<size_t>(std::max(freeSlotHint, 0)) + 1;
  while (slot < table.size() && table[slot].Kind != 0) ++slot;
  if (slot >= table.size()) {
    slot = table.size();
    // The last index whose code still lies below the next table's base; one more would make the
    // code name an entry of PRIMITIVES2. The growth below is capped by it too. With one entry in
    // the table and a hint of 0, slot is 1 and the table grows to 52 entries, of which 2 to 51 are
    // free.
    constexpr size_t kLastIndex = shapecode::kPrimitives2 - shapecode::kPrimitives1 - 1;
    if (slot > kLastIndex) platform::Raise(platform::err::kSubscriptOutOfRange, "gfGetOrAddShapeCode");
    // 50 free entries beyond the new one, so that the next shapes go in without growing again;
    // a drawing cuts the free ones off before it writes its table.
    table.resize(std::min(slot + 50, kLastIndex) + 1);
  }
  freeSlotHint = static_cast<int32_t>(slot);
  Primitive1Entry& target = table[slot];
  if (rotation != 0.0f) {
    candidate.Name.clear();
    target = candidate;
  } else {
    target.Kind = candidate.Kind;
    target.D1 = candidate.D1;
    target.D2 = candidate.D2;
    target.D3 = 0.0f;
  }
  return shapecode::kPrimitives1 + static_cast<int32_t>(slot);
}

int32_t gfGetPrimitiveRefCode(std::string_view name, const Primitives* library, CircuitBoard* board,
                              std::string_view owner) {
  if (name.empty()) return 0;
  const std::shared_ptr<Primitive> primitive = library ? library->Item(name) : nullptr;
  if (!primitive) {
    gsAddCompileError(owner, name, "", loaderr::kReferenceNotFound);
    return 0;
  }
  // The board's key tells the primitive which board's code is wanted. A 0 means it has none there
  // yet; without a board that 0 is the result, as there is nowhere to put a copy.
  const int32_t code = primitive->pfGetShapeCode(0.0f, 0, 1.0f, board ? board->Key() : std::string_view{});
  if (code != 0 || !board) return code;
  return primitive->pfAddPrimitiveToBoard(*board, 0.0f, 0);
}

int32_t gfGetPrimitiveShapeCode(Primitive* primitive, std::string_view name, const Primitives* library,
                                CircuitBoard* board, float rotation, int32_t mirror, std::string_view owner) {
  // Owns the looked-up primitive until the function returns, since the code below uses only the
  // raw pointer.
  std::shared_ptr<Primitive> found;
  if (!primitive && library && !name.empty()) {
    found = library->Item(name);
    primitive = found.get();
  }
  if (!primitive) {
    if (!name.empty()) gsAddCompileError(owner, name, "", loaderr::kReferenceNotFound);
    return shapecode::kPrimitives1;
  }
  int32_t code = primitive->pfGetShapeCode(rotation, mirror, 1.0f, board ? board->Key() : std::string_view{});
  if (code == 0 && board) code = primitive->pfAddPrimitiveToBoard(*board, rotation, mirror);
  return code != 0 ? code : shapecode::kPrimitives1;
}

// D3 ends up in radians in both angle modes, which the mirror step relies on. In degrees, 30 with
// mirror code 2 is stored as the radians of 330 when the mirror comes after the rotation.
void gsRotatePrimitives1(Primitive1Entry& record, float rotation, int32_t mirror) {
  if (Radians()) {
    if (rotation > kTwoPiS) rotation = static_cast<float>(rotation - kTwoPiD);
    record.D3 = rotation;
  } else {
    if (rotation > 360.0f) rotation -= 360.0f;
    if (rotation != 360.0f) record.D3 = static_cast<float>(rotation * kDegToRadD);
  }
  if (ModelRootState().mirrorAfterRotation && mirror != 0 && record.D3 != 0.0f)
    record.D3 = gfMirrorAngle(record.D3, mirror);
}

namespace {

// A quarter turn (counter-clockwise, or three of them) of a corner rectangle about the flash point:
// its corners turned, kept lower left and upper right. Swapping X and Y instead would reflect the
// rectangle in the diagonal, to the wrong side of the flash point when it is off-centre.
void TurnCornerRectangleQuarter(Primitive2Entry& record, bool threeQuarters) {
  // All four values are read first because each assignment overwrites one that a later one needs.
  // Corners (1, 2) and (3, 4) become (-4, 1) and (-2, 3) after a quarter turn, and (2, -3) and (4,
  // -1) after three.
  const float x1 = record.D1, y1 = record.D2, x2 = record.D3, y2 = record.D4;
  if (threeQuarters) {  // (x, y) -> (y, -x)
    record.D1 = y1, record.D2 = -x2, record.D3 = y2, record.D4 = -x1;
  } else {  // (x, y) -> (-y, x)
    record.D1 = -y2, record.D2 = x1, record.D3 = -y1, record.D4 = x2;
  }
}

}  // namespace

void gsRotatePrimitives2(Primitive2Entry& record, float rotation) {
  if (Radians()) {
    if (rotation >= kTwoPiS) rotation = static_cast<float>(rotation - kTwoPiD);
    // Exact comparison: only the float constants themselves count as quarter turns, and a value
    // just beside them goes into D5 as an ordinary angle.
    if (rotation == kHalfPiS || rotation == kThreeHalfPiS) {
      // Done exactly on the record, its rotation left as it was.
      if (record.Kind == primkind::kCornerRectangle)
        TurnCornerRectangleQuarter(record, rotation == kThreeHalfPiS);
      else
        gsSwapPrimitives2XY(record);
    } else {
      record.D5 = rotation;
    }
    return;
  }
  // Bounded: a huge rotation from a file must not turn this into a long loop.
  if (rotation >= 360.0f) rotation = std::fmod(rotation, 360.0f);
  // Degree mode stores quarter turns in D5 as well and leaves the sizes and corners alone. The
  // rotation replaces the record's D5; it is not added to it.
  record.D5 = static_cast<float>(rotation * kDegToRadD);
}

void gsMirrorPrimitives2(Primitive2Entry& record, int32_t mirror) {
  if (mirror != 1 && mirror != 2) return;
  const bool corners = record.Kind == primkind::kCornerRectangle;
  if (corners && mirror == 1) {
    // Negating swaps which side is the smaller, so left comes from the old right: X from 1 to 3
    // becomes -3 to -1.
    const float left = -record.D3, right = -record.D1;
    record.D1 = left, record.D3 = right;
  } else if (corners) {
    const float bottom = -record.D4, top = -record.D2;
    record.D2 = bottom, record.D4 = top;
  }
  // When the mirror comes first, the turn is applied later and D5 needs no change here.
  if (!ModelRootState().mirrorAfterRotation || record.D5 == 0.0f) return;
  // A corner rectangle already had its corners reflected, so its angle only reverses: 30 degrees
  // becomes 330, and 90 becomes 270, which gfMirrorAngle would leave at 90. The other kinds keep
  // their sizes, so the angle carries the whole reflection.
  if (corners)
    record.D5 =
        record.D5 > 0.0f && record.D5 < kTwoPiS ? static_cast<float>(kTwoPiD - record.D5) : -record.D5;
  else
    record.D5 = gfMirrorAngle(record.D5, mirror);
}

void gsSwapPrimitives1XY(Primitive1Entry& record) {
  if (record.Kind == 6 || record.Kind == 9 || record.Kind == 10) std::swap(record.D1, record.D2);
}

void gsSwapPrimitives2XY(Primitive2Entry& record) {
  if (record.Kind == 7) {
    std::swap(record.D1, record.D2);
    std::swap(record.D3, record.D4);
  } else if (record.Kind == 8 || record.Kind == 9) {
    // For a width and height centred on the flash point, this swap equals a quarter turn and a
    // three-quarter turn alike, so gsRotatePrimitives2 uses it for both.
    std::swap(record.D1, record.D2);
  }
}

float gfMirrorAngle(float angle, int32_t mirror) {
  if (mirror == 0) return angle;
  // Without this exit, mirror code 2 would turn 0 into a full turn.
  if (angle <= 0.0f || angle == kHalfPiS || angle == kPiS || angle == kThreeHalfPiS || angle >= kTwoPiS)
    return angle;
  if (mirror == 2) return static_cast<float>(kTwoPiD - angle);
  // Past a half turn, 3 pi is used to keep the result from going negative: 30 degrees gives 150,
  // and 210 gives 330.
  if (mirror == 1) return static_cast<float>(angle < kPiS ? kPiD - angle : 3 * kPiD - angle);
  return 0.0f;
}

// Bounds only grow, so the caller must set them beforehand. The record's rotation is ignored, and
// a kind not listed adds just the point (x, y).
void gsGetPrimitives1Extents(const Primitive1Entry& record, float& minX, float& minY, float& maxX,
                             float& maxY, float x, float y) {
  float hx = 0, hy = 0;
  switch (record.Kind) {
    case 5:
    case 13:
    case 14: hx = hy = record.D1 / 2; break;
    case 6:
    case 9:
    case 10:
    case 12:
      hx = record.D1 / 2;
      hy = record.D2 / 2;
      break;
    default: break;
  }
  Widen(minX, minY, maxX, maxY, x - hx, y - hy, x + hx, y + hy);
}

void gsGetPrimitiveExtents(const Primitive2Entry& record, float& minX, float& minY, float& maxX, float& maxY,
                           float x, float y) {
  switch (record.Kind) {
    // The corners are offsets from the flash point, so the box need not contain it: corners (1, 2)
    // and (3, 4) placed at (10, 10) cover X 11 to 13 and Y 12 to 14.
    case 7: Widen(minX, minY, maxX, maxY, x + record.D1, y + record.D2, x + record.D3, y + record.D4); return;
    case 8:
    case 15:
    case 16: {
      const float h = record.D1 / 2;
      Widen(minX, minY, maxX, maxY, x - h, y - h, x + h, y + h);
      return;
    }
    case 9:
    case 11:
      Widen(minX, minY, maxX, maxY, x - record.D1 / 2, y - record.D2 / 2, x + record.D1 / 2,
            y + record.D2 / 2);
      return;
    default: Widen(minX, minY, maxX, maxY, x, y, x, y); return;
  }
}

int32_t gfCopyPrimitives1(std::vector<Primitive1Entry>& target, int32_t index, float rotation,
                          int32_t mirror) {
  const auto& source = State().gencam.simplePrimitives;
  if (!InTable(source, index)) return 0;
  const Primitive1Entry& s = source[static_cast<size_t>(index)];
  Primitive1Entry record;
  record.Kind = s.Kind;
  record.D1 = s.D1;
  record.D2 = s.D2 == 0.0f ? s.D1 : s.D2;
  // Both angles are still in file units, so they are added before the single conversion to
  // radians: 45 and 45 degrees are stored as the radians of 90.
  const float turn = rotation + s.D3;
  if (turn != 0.0f || mirror != 0) gsRotatePrimitives1(record, turn, mirror);
  return Append(target, std::move(record));
}

int32_t gfCopyPrimitives2(std::vector<Primitive2Entry>& target, int32_t index, float rotation,
                          int32_t mirror) {
  const auto& source = State().gencam.primitives2;
  if (!InTable(source, index)) platform::Raise(platform::err::kSubscriptOutOfRange, "gfCopyPrimitives2");
  // Works on a copy, so the workspace record stays as read and can be placed again with another
  // rotation.
  Primitive2Entry record = source[static_cast<size_t>(index)];
  // The two steps do not commute. For a centred kind at 30 degrees with mirror code 1, mirroring
  // last gives 150 degrees, while mirroring first leaves 30.
  const bool after = ModelRootState().mirrorAfterRotation;
  if (!after) gsMirrorPrimitives2(record, mirror);
  gsRotatePrimitives2(record, rotation);
  if (after) gsMirrorPrimitives2(record, mirror);
  return Append(target, std::move(record));
}

// Takes no rotation or mirror, so one copy can serve every placement.
int32_t gfCopyPrimitives3(std::vector<Primitive3Entry>& target, int32_t index) {
  const auto& source = State().gencam.primitives3;
  if (!InTable(source, index)) return 0;
  return Append(target, source[static_cast<size_t>(index)]);
}

int32_t gfCopyBarrel(std::vector<BarrelDefinition>& target, int32_t index) {
  const auto& source = State().gencam.barrels;
  if (!InTable(source, index)) return 0;
  return Append(target, source[static_cast<size_t>(index)]);
}

int32_t gfCopyComplexPrimitive(std::vector<ComplexPrimitiveEntry>& target, int32_t index) {
  const auto& source = State().gencam.complexPrimitives;
  if (!InTable(source, index)) return 0;
  const ComplexPrimitiveEntry& s = source[static_cast<size_t>(index)];
  // Only the name and parts are carried over; anything else in the entry starts at its default.
  ComplexPrimitiveEntry record;
  record.Name = s.Name;
  record.Parts = s.Parts;
  return Append(target, std::move(record));
}

}  // namespace qsb
