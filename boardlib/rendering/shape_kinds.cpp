/*
 * Translates shape kinds to shape types by table and back by a switch, and finds equal entries in
 * the two primitive tables. The two translations are not inverse, because several kinds share a
 * type and many types fall back to kind 5. The searches begin at slot 1 and return the first
 * match, which leaves 0 free to mean none.
 */
#include "boardlib/rendering/shape_kinds.h"

#include <array>
#include <cmath>

namespace qsb {

namespace {

using ST = qviShapesTypes;

// Shape type by GenCAM kind 0 to 22.
constexpr std::array<ST, 23> kKindShapes = {
    ST::qvSTNoShape,           // 0
    ST::qvSTLine,              // 1 line description
    ST::qvSTCircle,            // 2
    ST::qvSTCircle,            // 3
    ST::qvSTCircle,            // 4
    ST::qvSTCircle,            // 5 circle
    ST::qvSTRectangle,         // 6 centred rectangle
    ST::qvSTRectangle,         // 7 corner rectangle
    ST::qvSTRectangle,         // 8 chamfered rectangle
    ST::qvSTRoundedRectangle,  // 9
    ST::qvSTOblong,            // 10 oval
    ST::qvSTDrawDShape,        // 11
    ST::qvSTDiamond,           // 12
    ST::qvSTHexagon,           // 13
    ST::qvSTOctagon,           // 14
    ST::qvSTDonutDef,          // 15
    ST::qvSTThermal,           // 16
    ST::qvSTCircle,            // 17
    ST::qvSTCircle,            // 18
    ST::qvSTCircle,            // 19
    ST::qvSTNoShape,           // 20 moire: no pad shape
    ST::qvSTLineDef,           // 21
    ST::qvSTArc,               // 22
};

// The limit itself does not match: 0.5 equals 0.500005 but not 0.50002. From 128 up, neighbouring
// floats lie further apart than the tolerance, so only identical sizes match.
bool Near(float a, float b) { return std::fabs(a - b) < kShapeSizeTolerance; }
// Only a wanted 0 matches any size; a stored 0 does not match a wanted 2.
bool NearOrAny(float have, float wanted) { return wanted == 0.0f || Near(have, wanted); }

}  // namespace

qviShapesTypes gfGCKindToShapeType(int32_t kind) {
  // The range is checked while kind is still signed, so a negative kind never becomes a huge
  // index.
  return kind >= 0 && kind < static_cast<int32_t>(kKindShapes.size()) ? kKindShapes[static_cast<size_t>(kind)]
                                                                      : ST::qvSTNoShape;
}

int32_t gfShapeToGCPrimitiveType(qviShapesTypes shape) {
  switch (shape) {
    case ST::qvSTRectangle:
    case ST::qvSTSquare: return 6;
    case ST::qvSTOblong: return 10;
    case ST::qvSTDiamond: return 12;
    case ST::qvSTHexagon: return 13;
    case ST::qvSTOctagon: return 14;
    // A round trip can change the type: kind 9 reads as a rounded rectangle, which is stored as 5,
    // and 5 reads as a circle.
    default: return 5;  // circle, line, thermal and every other type
  }
}

int32_t gfFindPrimitives1Shape(const std::vector<Primitive1Entry>& table, int32_t kind, float width,
                               float height, float rotation) {
  // An empty table skips the loop and gives 0, as does one holding only slot 0.
  for (size_t i = 1; i < table.size(); ++i) {
    const Primitive1Entry& e = table[i];
    // With a wanted height of 0 the first entry of that kind, width and rotation wins, whatever
    // its height.
    if (e.Kind == kind && Near(e.D1, width) && NearOrAny(e.D2, height) && e.D3 == rotation)
      return static_cast<int32_t>(i);
  }
  return 0;
}

int32_t gfFindPrimitives1Entry(const std::vector<Primitive1Entry>& table, const Primitive1Entry& wanted) {
  return gfFindPrimitives1Shape(table, wanted.Kind, wanted.D1, wanted.D2, wanted.D3);
}

int32_t gfFindPrimitives2Entry(const std::vector<Primitive2Entry>& table, const Primitive2Entry& wanted) {
  for (size_t i = 1; i < table.size(); ++i) {
    const Primitive2Entry& e = table[i];
    // D5 is compared exactly, so rotations of 0 and 2 pi count as different entries.
    if (e.Kind == wanted.Kind && e.I1 == wanted.I1 && e.I2 == wanted.I2 && e.I3 == wanted.I3 &&
        Near(e.D1, wanted.D1) && Near(e.D2, wanted.D2) && Near(e.D3, wanted.D3) && Near(e.D4, wanted.D4) &&
        e.D5 == wanted.D5)
      return static_cast<int32_t>(i);
  }
  return 0;
}

}  // namespace qsb
