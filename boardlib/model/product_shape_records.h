// A copy of one record of a product's panel shape tables by its shape code, one operation per
// table, for the package code that rebuilds shapes from a product's tables.
#pragma once

#include <cstdint>

#include "boardlib/geometry/shape_tables.h"

namespace qsb {

class Product;

// Each copies the record the code addresses in its table into `record` and returns true; a code
// outside the table's range or past its last entry copies nothing and returns false.
bool psCopyProductShapeRecord(const Product& product, int32_t code, Primitive1Entry& record);
bool psCopyProductShapeRecord(const Product& product, int32_t code, Primitive2Entry& record);
bool psCopyProductShapeRecord(const Product& product, int32_t code, Primitive3Entry& record);
bool psCopyProductShapeRecord(const Product& product, int32_t code, PolyDefEntry& record);
bool psCopyProductShapeRecord(const Product& product, int32_t code, ComplexPrimitiveEntry& record);

}  // namespace qsb
