// Access type and boundary-scan type names.
#include <gtest/gtest.h>

#include "app/shell/net_part_tests.h"

namespace qx {
namespace {

TEST(NetPartTests, AccessAndBScanTypeNames) {
  EXPECT_EQ(gfGetAccessTypeName(0), "Accessible");
  EXPECT_EQ(gfGetAccessTypeName(5), "Unreliable");
  EXPECT_EQ(gfGetAccessTypeName(7), "Extra");
  EXPECT_EQ(gfGetAccessTypeName(8), "");
  EXPECT_EQ(gfGetAccessTypeName(-1), "");
  const struct {
    int32_t coverage, netClass;
    const char* name;
  } cases[] = {{0, 6, "TAP Port"}, {0, 1, "None"}, {2, 4, "None"}, {2, 3, "None"}, {7, 1, ""},
               {1, 1, "Out Only"}, {5, 1, "Out Only"}, {2, 1, "Interconnect"}, {3, 6, "Bidir"}, {4, 1, "In Only"}};
  for (const auto& c : cases) EXPECT_EQ(gfGetBScanTypeName(c.coverage, c.netClass), c.name) << c.coverage << "/" << c.netClass;
}

}  // namespace
}  // namespace qx
