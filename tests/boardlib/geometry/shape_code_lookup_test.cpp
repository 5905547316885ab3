// Shape codes name a table by their range and an entry by their offset from its base.
#include <gtest/gtest.h>

#include "boardlib/geometry/shape_tables.h"

namespace qsb {
namespace {

// Tables with one entry past slot 0 in every table, two in Primitives2.
ShapeTables SmallTables() {
  ShapeTables t;
  // A new ShapeTables already has slot 0 in each table, so this append lands at index 1 and makes
  // code 8193 held.
  t.Primitives1.emplace_back();
  // The size counts slot 0: three entries give indices 0 to 2, so 50002 is held and 50003 is not.
  t.Primitives2.resize(3);
  t.Primitives3.emplace_back();
  t.Colors.push_back(255);
  t.PolyDefs.emplace_back();
  t.ComplexPrimitives.emplace_back();
  return t;
}

TEST(ShapeCodeLookup, NamesTableIndexAndWhetherTheEntryIsHeld) {
  const ShapeTables tables = SmallTables();
  struct Case {
    int32_t code;
    ShapeTable table;
    // Code minus the table's base, whether or not the entry exists: 49999 - 8192 = 41807. It is 0
    // when no table matches.
    int32_t index;
    // True only when the index is below the table's size in SmallTables, so changing an entry
    // count there changes these rows.
    bool held;
  } cases[] = {
      {-5, ShapeTable::None, 0, false},
      {0, ShapeTable::None, 0, false},
      {8191, ShapeTable::None, 0, false},
      {8192, ShapeTable::Primitives1, 0, true},  // slot 0 exists in every table
      {8193, ShapeTable::Primitives1, 1, true},
      {8194, ShapeTable::Primitives1, 2, false},
      {49999, ShapeTable::Primitives1, 41807, false},
      {50002, ShapeTable::Primitives2, 2, true},
      {50003, ShapeTable::Primitives2, 3, false},
      {90001, ShapeTable::Primitives3, 1, true},
      {129999, ShapeTable::Primitives3, 39999, false},
      {130001, ShapeTable::Colors, 1, true},
      {130002, ShapeTable::Colors, 2, false},
      {150001, ShapeTable::PolyDefs, 1, true},
      {150002, ShapeTable::PolyDefs, 2, false},
      {200001, ShapeTable::ComplexPrimitives, 1, true},
      {200002, ShapeTable::ComplexPrimitives, 2, false},
      {shapecode::kLastShapePen, ShapeTable::ComplexPrimitives, shapecode::kLastShapePen - 200000, false},
  };
  for (const Case& c : cases) {
    const ShapeCodeEntry at = tables.Describe(c.code);
    EXPECT_EQ(at.Table, c.table) << c.code;
    EXPECT_EQ(at.Index, c.index) << c.code;
    EXPECT_EQ(at.Held, c.held) << c.code;
    // RangeOf is static and sees no table contents. It must agree with Describe on table and
    // index, but reports Held as false even for 8193, which Describe finds.
    const ShapeCodeEntry range = ShapeTables::RangeOf(c.code);
    EXPECT_EQ(range.Table, c.table) << c.code;
    EXPECT_EQ(range.Index, c.index) << c.code;
    EXPECT_FALSE(range.Held) << c.code;
  }
}

TEST(ShapeCodeLookup, EmptiedTablesHoldOnlySlotZero) {
  ShapeTables tables = SmallTables();
  tables.Clear();
  EXPECT_TRUE(tables.Describe(shapecode::kPolyDefs).Held);
  // Index 1 was held before Clear, so this fails if Clear leaves old entries behind.
  EXPECT_FALSE(tables.Describe(shapecode::kPolyDefs + 1).Held);
  EXPECT_FALSE(tables.Describe(shapecode::kComplexPrimitives + 1).Held);
}

}  // namespace
}  // namespace qsb
