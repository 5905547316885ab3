// Compiling a closed shape into a package.
#include <string>

#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qsb {

namespace {

using CS = qviClosedShapeType;

}  // namespace

int32_t GCClosedShape::pfMakeShapePrimitive(Product* product, const Primitives* primitives) {
  if (!primitives) return 0;
  // The library is the product's own, which the compile extends.
  auto* library = const_cast<Primitives*>(primitives);
  try {
    std::string name;
    const std::string size1 = platform::FormatSingle(desc_.Size1);
    if (desc_.Kind == CS::qvCSCircle) {
      name = "CSCircle" + size1;
      if (!library->Item(name)) library->CircleDef(name, size1);
    } else if (desc_.Kind == CS::qvCSRectCenter) {
      const std::string size2 = platform::FormatSingle(desc_.Size2);
      name = "CSRectCD" + size1 + "x" + size2;
      if (!library->Item(name)) library->RectCenterDef(name, size1, size2);
    } else {
      return 0;
    }
    desc_.RefName = name;
    const auto primitive = library->Item(name);
    return primitive ? gfGetPrimitiveProductCode(*primitive, product) : 0;
  } catch (const platform::Error&) {
    return 0;
  }
}

void GCClosedShape::psPlaceInPackage(Product* product, GCPackage& package, const Primitives* primitives,
                                     float x, float y, float rotation, int32_t mirror, int32_t use,
                                     int32_t pinNumber) {
  if (shapeType_ == CS::qvCSPolygon) {
    if (polyGon_)
      polyGon_->psPlaceInPackage(product, package, primitives, x, y, rotation, mirror, use, pinNumber);
    return;
  }
  int32_t code = 0;
  if (desc_.RefName.empty()) {
    code = pfMakeShapePrimitive(product, primitives);
  } else if (const auto primitive = primitives ? primitives->Item(desc_.RefName) : nullptr) {
    code = gfGetPrimitiveProductCode(*primitive, product);
  } else {
    gsAddCompileError("ClosedShape", desc_.RefName, "", loaderr::kReferenceNotFound);
  }
  package.psAddShapeFromClosedShape(desc_, product, primitives, code, x, y, rotation, mirror, use, pinNumber);
}

}  // namespace qsb
