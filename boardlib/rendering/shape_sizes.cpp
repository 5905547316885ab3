#include "boardlib/rendering/shape_sizes.h"

#include "boardlib/gencam/gencam_shape_tables.h"
#include "boardlib/rendering/shape_kinds.h"
#include "boardlib/shapes/polygon_geometry.h"

namespace qsb {

namespace {

constexpr float kStartMin = 1000000.0f, kStartMax = -1000000.0f;

struct Extents {
  float minX = kStartMin, minY = kStartMin, maxX = kStartMax, maxY = kStartMax;
  bool Empty() const { return minX > maxX || minY > maxY; }
};

template <class T>
const T* Entry(const std::vector<T>& table, int64_t index) {
  return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)]
                                                                 : nullptr;
}
template <class T>
T* Entry(std::vector<T>& table, int64_t index) {
  return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)]
                                                                 : nullptr;
}

void PolyDefExtents(const PolyDefEntry& entry, Extents& e, float x, float y, bool accumulate) {
  gsGetPolyGonExtents(gfPolyDefVertexList(entry), e.minX, e.minY, e.maxX, e.maxY, x, y, accumulate);
}

// Measures the definition once; a measured width of 0 is measured again next time.
void CachePolyDefSize(PolyDefEntry& entry) {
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
  if (height == 0.0f) height = width;
}

}  // namespace

VertexList gfPolyDefVertexList(const PolyDefEntry& entry) {
  VertexList list(1);
  list.reserve(entry.Elements.size() + 1);
  for (const PolyDefElement& el : entry.Elements) {
    PolyGonVertex v;
    v.VertexType = el.VertexType;
    v.EndX = el.EndX;
    v.EndY = el.EndY;
    v.CenterX = el.CenterX;
    v.CenterY = el.CenterY;
    v.Focus2X = el.Focus2X;
    v.Focus2Y = el.Focus2Y;
    v.Dir = el.Dir;
    list.push_back(v);
  }
  return list;
}

qviShapesTypes gfGetShapeKindAndSize(int32_t code, float& width, float& height, float& rotation,
                                     ShapeTables& tables) {
  using namespace shapecode;
  if (code < kPrimitives1 || (code >= kPrimitives3 && code < kPolyDefs)) return qviShapesTypes::qvSTNoShape;
  if (code < kPrimitives2) {
    const Primitive1Entry* p = Entry(tables.Primitives1, int64_t(code) - kPrimitives1);
    if (!p) return qviShapesTypes::qvSTNoShape;
    Extents e;
    gsGetPrimitives1Extents(*p, e.minX, e.minY, e.maxX, e.maxY, 0, 0);
    SizeFrom(e, width, height);
    rotation = p->D3;
    return gfGCKindToShapeType(p->Kind);
  }
  if (code < kPrimitives3) {
    const Primitive2Entry* p = Entry(tables.Primitives2, int64_t(code) - kPrimitives2);
    if (!p) return qviShapesTypes::qvSTNoShape;
    Extents e;
    gsGetPrimitiveExtents(*p, e.minX, e.minY, e.maxX, e.maxY, 0, 0);
    SizeFrom(e, width, height);
    rotation = p->D5;
    return gfGCKindToShapeType(p->Kind);
  }
  if (code < kComplexPrimitives) {
    PolyDefEntry* p = Entry(tables.PolyDefs, int64_t(code) - kPolyDefs);
    if (p) {
      CachePolyDefSize(*p);
      width = p->Width;
      height = p->Height;
    }
    return qviShapesTypes::qvSTPolydef;
  }
  const ComplexPrimitiveEntry* c = Entry(tables.ComplexPrimitives, int64_t(code) - kComplexPrimitives);
  if (!c) return qviShapesTypes::qvSTComplexPrimitive;
  Extents e;
  for (size_t i = 1; i < c->Parts.size(); ++i) {
    const ComplexPart& part = c->Parts[i];
    const int32_t sc = part.ShapeCode;
    if (sc >= kPrimitives1 && sc < kPrimitives2) {
      if (auto* p = Entry(tables.Primitives1, int64_t(sc) - kPrimitives1))
        gsGetPrimitives1Extents(*p, e.minX, e.minY, e.maxX, e.maxY, part.X, part.Y);
    } else if (sc >= kPrimitives2 && sc < kPrimitives3) {
      if (auto* p = Entry(tables.Primitives2, int64_t(sc) - kPrimitives2))
        gsGetPrimitiveExtents(*p, e.minX, e.minY, e.maxX, e.maxY, part.X, part.Y);
    } else if (sc >= kPolyDefs && sc < kComplexPrimitives) {
      if (auto* p = Entry(tables.PolyDefs, int64_t(sc) - kPolyDefs))
        PolyDefExtents(*p, e, part.X, part.Y, true);
    }
  }
  // Nothing measured: no size rather than the inverted start values.
  if (e.Empty())
    width = height = 0;
  else
    SizeFrom(e, width, height);
  return qviShapesTypes::qvSTComplexPrimitive;
}

void gsGetShapeHalfSize(int32_t code, float& halfWidth, float& halfHeight, const ShapeTables& tables) {
  using namespace shapecode;
  if (code < kPrimitives1 || (code >= kPrimitives3 && code < kPolyDefs) || code >= kComplexPrimitives) return;
  Extents e;
  if (code < kPrimitives2) {
    halfWidth = halfHeight = 0;
    return;
  }
  if (code < kPrimitives3) {
    const Primitive2Entry* p = Entry(tables.Primitives2, int64_t(code) - kPrimitives2);
    if (!p) return;
    gsGetPrimitiveExtents(*p, e.minX, e.minY, e.maxX, e.maxY, 0, 0);
  } else {
    const PolyDefEntry* p = Entry(tables.PolyDefs, int64_t(code) - kPolyDefs);
    if (!p) return;
    PolyDefExtents(*p, e, 0, 0, false);
  }
  if (e.Empty()) return;
  halfWidth = (e.maxX - e.minX) / 2;
  halfHeight = (e.maxY - e.minY) / 2;
}

void gsGetShapeRotation(int32_t code, float& rotation, ShapeTables& tables) {
  using namespace shapecode;
  if (code >= kPrimitives1 && code < kPrimitives2) {
    if (auto* p = Entry(tables.Primitives1, int64_t(code) - kPrimitives1)) rotation = p->D3;
  } else if (code >= kPrimitives2 && code < kPrimitives3) {
    if (auto* p = Entry(tables.Primitives2, int64_t(code) - kPrimitives2)) rotation = p->D5;
  } else if (code >= kPolyDefs && code < kComplexPrimitives) {
    if (auto* p = Entry(tables.PolyDefs, int64_t(code) - kPolyDefs)) CachePolyDefSize(*p);
  }
}

}  // namespace qsb
