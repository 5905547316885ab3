// Shape codes to the table and entry they name.
#include "boardlib/geometry/shape_tables.h"

namespace qsb {

namespace {

template <typename T>
bool Holds(const std::vector<T>& table, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < table.size();
}

}  // namespace

ShapeCodeEntry ShapeTables::RangeOf(int32_t code) {
  struct Range {
    int32_t base;
    ShapeTable table;
  };
  // Highest base first: a code belongs to the last range that starts at or below it.
  static constexpr Range kRanges[] = {{shapecode::kComplexPrimitives, ShapeTable::ComplexPrimitives},
                                      {shapecode::kPolyDefs, ShapeTable::PolyDefs},
                                      {shapecode::kColors, ShapeTable::Colors},
                                      {shapecode::kPrimitives3, ShapeTable::Primitives3},
                                      {shapecode::kPrimitives2, ShapeTable::Primitives2},
                                      {shapecode::kPrimitives1, ShapeTable::Primitives1}};
  for (const Range& r : kRanges)
    if (code >= r.base) return {r.table, code - r.base, false};
  return {};
}

ShapeCodeEntry ShapeTables::Describe(int32_t code) const {
  ShapeCodeEntry entry = RangeOf(code);
  switch (entry.Table) {
    case ShapeTable::None: break;
    case ShapeTable::Primitives1: entry.Held = Holds(Primitives1, entry.Index); break;
    case ShapeTable::Primitives2: entry.Held = Holds(Primitives2, entry.Index); break;
    case ShapeTable::Primitives3: entry.Held = Holds(Primitives3, entry.Index); break;
    case ShapeTable::Colors: entry.Held = Holds(Colors, entry.Index); break;
    case ShapeTable::PolyDefs: entry.Held = Holds(PolyDefs, entry.Index); break;
    case ShapeTable::ComplexPrimitives: entry.Held = Holds(ComplexPrimitives, entry.Index); break;
  }
  return entry;
}

}  // namespace qsb
