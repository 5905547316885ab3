#include "platform/core/string_table.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTable, LooksUpByNumberAndGivesEmptyWhenMissing) {
  platform::StringTable t{{1000, "File Not Found: "}, {1009, "Load Cancelled"}};
  EXPECT_EQ(t.Get(1000), "File Not Found: ");
  EXPECT_TRUE(t.Has(1009));
  EXPECT_EQ(t.Get(4242), "");
  EXPECT_FALSE(t.Has(4242));
  t.Set(4242, "x");
  EXPECT_EQ(t.Get(4242), "x");
}

}  // namespace
