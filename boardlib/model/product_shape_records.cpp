#include "boardlib/model/product_shape_records.h"

#include <vector>

#include "boardlib/model/product.h"

namespace qsb {

namespace {

// The record at code - base when the code lies in [base, end) and the table holds that index.
template <typename Record>
bool CopyRecord(const std::vector<Record>& table, int32_t code, int32_t base, int64_t end, Record& record) {
  if (code < base || int64_t(code) >= end) return false;
  const size_t index = static_cast<size_t>(code - base);
  if (index >= table.size()) return false;
  record = table[index];
  return true;
}

}  // namespace

bool psCopyProductShapeRecord(const Product& product, int32_t code, Primitive1Entry& record) {
  return CopyRecord(product.pfShapeTables().Primitives1, code, shapecode::kPrimitives1,
                    shapecode::kPrimitives2, record);
}

bool psCopyProductShapeRecord(const Product& product, int32_t code, Primitive2Entry& record) {
  return CopyRecord(product.pfShapeTables().Primitives2, code, shapecode::kPrimitives2,
                    shapecode::kPrimitives3, record);
}

bool psCopyProductShapeRecord(const Product& product, int32_t code, Primitive3Entry& record) {
  return CopyRecord(product.pfShapeTables().Primitives3, code, shapecode::kPrimitives3, shapecode::kColors,
                    record);
}

bool psCopyProductShapeRecord(const Product& product, int32_t code, PolyDefEntry& record) {
  return CopyRecord(product.pfShapeTables().PolyDefs, code, shapecode::kPolyDefs,
                    shapecode::kComplexPrimitives, record);
}

bool psCopyProductShapeRecord(const Product& product, int32_t code, ComplexPrimitiveEntry& record) {
  return CopyRecord(product.pfShapeTables().ComplexPrimitives, code, shapecode::kComplexPrimitives,
                    int64_t(shapecode::kLast) + 1, record);
}

}  // namespace qsb
