// Numbers of a GenCAD file beyond the single range: the line is a syntax error, never a value
// saved as "Infinity".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "cadreader/core/import_context.h"
#include "tests/cadreader/gencad/gencad_fixture.h"

namespace qdr::test {
namespace {

TEST_F(GenCadReaderTest, HoleNumbersBeyondTheSingleRangeAreSyntaxErrors) {
  ASSERT_TRUE(Read("$MECH\nHOLE 1e39 0.5 0.125\nHOLE 1 -1e39 0.125\nHOLE 3e38 0.5 0.125\nHOLE 1 2 0.1\n"
                   "$ENDMECH\n"));
  auto mech = board->DrillCollection()->Item("MEDK|");
  ASSERT_TRUE(mech);
  ASSERT_EQ(mech->Points().size(), 2u);
  EXPECT_FLOAT_EQ(mech->DrillX(1), 3e38f);
  EXPECT_FLOAT_EQ(mech->DrillDiameter(2), 0.1f);
  EXPECT_EQ(LineErrors(), (std::vector<std::string>{"Syntax Error|Mech|HOLE 1e39 0.5 0.125",
                                                    "Syntax Error|Mech|HOLE 1 -1e39 0.125"}));
}

}  // namespace
}  // namespace qdr::test
