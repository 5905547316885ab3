#pragma once
// The product's GenCAM primitive library, as far as the layer module and the GenCAM toolkit read
// it: a primitive by name, its shape code in the board's tables, the index of its
// simple-primitive record and the outline of a polygon primitive.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/keyed_collection.h"

namespace qsb {

class GCPolyGon;

class Primitive {
 public:
  Primitive(std::string name, int32_t shapeCode, int32_t primitiveIndex)
      : name_(std::move(name)), shapeCode_(shapeCode), primitiveIndex_(primitiveIndex) {}
  const std::string& Name() const { return name_; }
  // Shape code of the primitive in the board's tables.
  int32_t pfGetShapeCode(float /*rotation*/, int32_t /*mirror*/, float /*scale*/) const { return shapeCode_; }
  // Index of the primitive's record in the simple-primitive table.
  int32_t pfGetPrimitiveIndex() const { return primitiveIndex_; }
  // The outline of a polygon primitive; null for other primitives.
  const std::shared_ptr<GCPolyGon>& pfPolyGon() const { return polyGon_; }
  void psSetPolyGon(std::shared_ptr<GCPolyGon> polyGon) { polyGon_ = std::move(polyGon); }

 private:
  std::string name_;
  int32_t shapeCode_;
  int32_t primitiveIndex_;
  std::shared_ptr<GCPolyGon> polyGon_;
};

class Primitives {
 public:
  bool Add(std::shared_ptr<Primitive> primitive) {
    if (!primitive) return false;
    std::string key = primitive->Name();
    return items_.Add(std::move(primitive), key);
  }
  // The primitive of that name (without regard to case), null when absent.
  std::shared_ptr<Primitive> Item(std::string_view name) const { return items_.Item(name); }
  int32_t Count() const { return items_.Count(); }

 private:
  platform::KeyedCollection<Primitive> items_;
};

}  // namespace qsb
