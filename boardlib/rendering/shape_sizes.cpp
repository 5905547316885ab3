/*
 * Turns a shape code into a type, size and rotation by looking it up with Describe and measuring
 * the entry it points to. Measurements go into an Extents box, which SizeFrom or the half-size
 * code reduces to width and height. Polygon definitions keep their size in the table entry, which
 * is why two of the public functions need tables they can modify. Results are passed by reference
 * and several paths leave them unwritten, so callers must set them beforehand.
 */
#include "boardlib/rendering/shape_sizes.h"

#include "boardlib/gencam/gencam_shape_tables.h"
#include "boardlib/rendering/shape_kinds.h"
#include "boardlib/shapes/polygon_geometry.h"

namespace qsb {

namespace {

// The minimum starts above the maximum, so a box that nothing has been written to can be
// recognised.
constexpr float kStartMin = 1000000.0f, kStartMax = -1000000.0f;

// A bounding box that starts inverted. Empty() is true until it is measured; a single point has
// equal minimum and maximum and is not empty.
struct Extents {
  float minX = kStartMin, minY = kStartMin, maxX = kStartMax, maxY = kStartMax;
  bool Empty() const { return minX > maxX || minY > maxY; }
};

// The loop over complex parts passes accumulate as true with each part's offset; single
// measurements pass false and no offset.
void PolyDefExtents(const PolyDefEntry& entry, Extents& e, float x, float y, bool accumulate) {
  gsGetPolyGonExtents(gfPolyDefVertexList(entry), e.minX, e.minY, e.maxX, e.maxY, x, y, accumulate);
}

// Measures the definition once; a measured width of 0 is measured again next time.
void CachePolyDefSize(PolyDefEntry& entry) {
  // Width alone marks an entry as measured. Code that changes the vertices later must set it back
  // to 0, or the old size stays.
  if (entry.Width != 0.0f) return;
  Extents e;
  PolyDefExtents(entry, e, 0, 0, false);
  if (e.Empty()) return;
  entry.Width = e.maxX - e.minX;
  entry.Height = e.maxY - e.minY;
}

void SizeFrom(const Extents& e, float& width, float& height) {
  width = e.maxX - e.minX;
  height = e.maxY - e.minY;
  // A flat extent of 3 by 0 becomes 3 by 3. The reverse is not done: a width of 0 stays 0.
  if (height == 0.0f) height = width;
}

}  // namespace

qviShapesTypes gfGetShapeKindAndSize(int32_t code, float& width, float& height, float& rotation,
                                     ShapeTables& tables) {
  const ShapeCodeEntry at = tables.Describe(code);
  // The index is meaningful only once at.Held is known to be true, so each table access below
  // follows that test.
  const auto i = static_cast<size_t>(at.Index);
  switch (at.Table) {
    case ShapeTable::None:
    case ShapeTable::Primitives3:
    case ShapeTable::Colors: return qviShapesTypes::qvSTNoShape;
    case ShapeTable::Primitives1: {
      if (!at.Held) return qviShapesTypes::qvSTNoShape;
      const Primitive1Entry& p = tables.Primitives1[i];
      Extents e;
      gsGetPrimitives1Extents(p, e.minX, e.minY, e.maxX, e.maxY, 0, 0);
      SizeFrom(e, width, height);
      rotation = p.D3;
      return gfGCKindToShapeType(p.Kind);
    }
    case ShapeTable::Primitives2: {
      if (!at.Held) return qviShapesTypes::qvSTNoShape;
      const Primitive2Entry& p = tables.Primitives2[i];
      Extents e;
      gsGetPrimitiveExtents(p, e.minX, e.minY, e.maxX, e.maxY, 0, 0);
      SizeFrom(e, width, height);
      rotation = p.D5;
      return gfGCKindToShapeType(p.Kind);
    }
    case ShapeTable::PolyDefs:
      if (at.Held) {
        // rotation is not written for polygon definitions or complex primitives, so the caller's
        // value remains.
        PolyDefEntry& p = tables.PolyDefs[i];
        CachePolyDefSize(p);
        width = p.Width;
        height = p.Height;
      }
      return qviShapesTypes::qvSTPolydef;
    // Every other table returns inside the switch, so the code after it handles complex primitives
    // alone.
    case ShapeTable::ComplexPrimitives: break;
  }
  if (!at.Held) return qviShapesTypes::qvSTComplexPrimitive;
  const ComplexPrimitiveEntry& c = tables.ComplexPrimitives[i];
  Extents e;
  // Parts are counted from 1. The box spans them all: parts reaching from -1 to 1 and from 9 to 11
  // give a width of 12.
  for (size_t k = 1; k < c.Parts.size(); ++k) {
    const ComplexPart& part = c.Parts[k];
    const ShapeCodeEntry member = tables.Describe(part.ShapeCode);
    if (!member.Held) continue;
    const auto m = static_cast<size_t>(member.Index);
    switch (member.Table) {
      case ShapeTable::Primitives1:
        gsGetPrimitives1Extents(tables.Primitives1[m], e.minX, e.minY, e.maxX, e.maxY, part.X, part.Y);
        break;
      case ShapeTable::Primitives2:
        gsGetPrimitiveExtents(tables.Primitives2[m], e.minX, e.minY, e.maxX, e.maxY, part.X, part.Y);
        break;
      case ShapeTable::PolyDefs: PolyDefExtents(tables.PolyDefs[m], e, part.X, part.Y, true); break;
      // A complex primitive used as a part adds nothing to the box, so there is no recursion and a
      // self-reference cannot loop.
      default: break;
    }
  }
  // Nothing measured: no size rather than the inverted start values.
  if (e.Empty())
    width = height = 0;
  else
    SizeFrom(e, width, height);
  return qviShapesTypes::qvSTComplexPrimitive;
}

// The tables are const here, so a polygon definition is measured on each call and its cached size
// is neither read nor filled.
void gsGetShapeHalfSize(int32_t code, float& halfWidth, float& halfHeight, const ShapeTables& tables) {
  const ShapeCodeEntry at = tables.Describe(code);
  const auto i = static_cast<size_t>(at.Index);
  Extents e;
  switch (at.Table) {
    // There is no Held test in this case, so an index outside the table gives 0 and 0 too.
    case ShapeTable::Primitives1:
      // Simple primitives answer a zero half size.
      halfWidth = halfHeight = 0;
      return;
    case ShapeTable::Primitives2:
      if (!at.Held) return;
      gsGetPrimitiveExtents(tables.Primitives2[i], e.minX, e.minY, e.maxX, e.maxY, 0, 0);
      break;
    case ShapeTable::PolyDefs:
      if (!at.Held) return;
      PolyDefExtents(tables.PolyDefs[i], e, 0, 0, false);
      break;
    default: return;
  }
  if (e.Empty()) return;
  // A height of 0 is kept here, unlike in SizeFrom: an extent of 3 by 0 gives 1.5 and 0.
  halfWidth = (e.maxX - e.minX) / 2;
  halfHeight = (e.maxY - e.minY) / 2;
}

void gsGetShapeRotation(int32_t code, float& rotation, ShapeTables& tables) {
  const ShapeCodeEntry at = tables.Describe(code);
  if (!at.Held) return;
  const auto i = static_cast<size_t>(at.Index);
  switch (at.Table) {
    case ShapeTable::Primitives1: rotation = tables.Primitives1[i].D3; break;
    case ShapeTable::Primitives2: rotation = tables.Primitives2[i].D5; break;
    // Nothing is returned for a polygon definition; the call only fills its size cache.
    case ShapeTable::PolyDefs: CachePolyDefSize(tables.PolyDefs[i]); break;
    default: break;
  }
}

}  // namespace qsb
