#include "platform/ui/command_table.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(CommandTable, DispatchesByKeyOnlyWhenEnabled) {
  CommandTable table;
  ASSERT_TRUE(table.Add({.key = "file", .caption = "&File"}));
  ASSERT_TRUE(table.Add({.key = "open", .caption = "&Open...", .parent = "file"}));
  ASSERT_TRUE(table.Add({.key = "grid", .caption = "&Grid", .parent = "file", .checkable = true}));
  EXPECT_FALSE(table.Add({.key = "open", .caption = "Again"}));
  std::vector<std::string> ran;
  table.SetHandler("open", [&](const std::string& k) { ran.push_back("open handler " + k); });
  table.SetDefaultHandler([&](const std::string& k) { ran.push_back("default " + k); });
  std::vector<std::string> changes;
  table.SetChangeHandler([&](const Command& c) { changes.push_back(c.key + (c.enabled ? " on" : " off")); });

  EXPECT_TRUE(table.Dispatch("open"));
  EXPECT_TRUE(table.Dispatch("grid"));
  EXPECT_FALSE(table.Dispatch("nothing"));
  EXPECT_TRUE(table.SetEnabled("open", false));
  EXPECT_FALSE(table.Dispatch("open"));
  EXPECT_TRUE(table.SetChecked("grid", true));
  EXPECT_FALSE(table.SetEnabled("nothing", true));
  EXPECT_TRUE(table.Find("grid")->checked);
  EXPECT_EQ(ran, (std::vector<std::string>{"open handler open", "default grid"}));
  EXPECT_EQ(changes, (std::vector<std::string>{"open off", "grid on"}));
}

}  // namespace
