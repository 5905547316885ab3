#include "platform/ui/list_view.h"

#include <gtest/gtest.h>

#include "platform/ui/recording_list_window.h"
#include "tests/platform/ui/window_scripts.h"

namespace {

using namespace platform;

std::string Order(const ListView& list) {
  std::string out;
  for (const ListItem& i : list.Items()) out += (out.empty() ? "" : ",") + i.key;
  return out;
}

ListView Parts() {
  ListView list;
  list.SetColumns({{"Part", 100}, {"Value", 60}});
  const char* rows[][3] = {
      {"r1", "R10", "10k"}, {"c1", "c2", "1u"}, {"r2", "r1", ""}, {"c2", "C2", "100n"}, {"u1", "", "IC"}};
  for (auto& r : rows) list.Add({.key = r[0], .text = r[1], .subItems = {r[2]}});
  return list;
}

TEST(ListView, SortsByAColumnWithoutRegardToCaseKeepingTiesInOrder) {
  struct Case {
    std::size_t column;
    SortOrder order;
    const char* keys;
  } cases[] = {
      {0, SortOrder::Ascending, "u1,c1,c2,r2,r1"},  // "" first; c2 and C2 keep their order
      {0, SortOrder::Descending, "r1,r2,c1,c2,u1"},
      {1, SortOrder::Ascending, "r2,c2,r1,c1,u1"},  // "" 100n 10k 1u IC: text order
      {5, SortOrder::Ascending, "r1,c1,r2,c2,u1"},  // a column past the sub-items: all equal
  };
  for (const Case& c : cases) {
    ListView list = Parts();
    RecordingListWindow window(list);
    list.Sort(c.column, c.order);
    EXPECT_EQ(Order(list), c.keys) << c.column;
    EXPECT_EQ(window.Log(), (std::vector<std::string>{"reset"}));
  }
  // A sorted list puts a new item at its place; unsorted, at the end.
  ListView list = Parts();
  list.Sort(0, SortOrder::Ascending);
  RecordingListWindow window(list);
  list.Add({.key = "d1", .text = "D1"});
  EXPECT_EQ(Order(list), "u1,c1,c2,d1,r2,r1");
  EXPECT_EQ(window.Log(), (std::vector<std::string>{"insert 3"}));
  list.Unsort();
  list.Add({.key = "a1", .text = "A1"});
  EXPECT_EQ(list.Items().back().key, "a1");
}

TEST(ListView, KeysAreUniqueAndMissingKeysChangeNothing) {
  ListView list = Parts();
  EXPECT_FALSE(list.Add({.key = "r1", .text = "again"}));
  EXPECT_FALSE(list.Add({.key = "", .text = "none"}));
  EXPECT_EQ(list.Count(), 5u);
  EXPECT_FALSE(list.SetText("zz", 1, "x"));
  EXPECT_FALSE(list.Remove("zz"));
  EXPECT_EQ(list.RowOf("zz"), -1);
  // Setting a sub-item past the end lengthens the item.
  ASSERT_TRUE(list.SetText("u1", 3, "SOIC"));
  EXPECT_EQ(list.Find("u1")->Column(3), "SOIC");
  EXPECT_EQ(list.Find("u1")->Column(2), "");
  ASSERT_TRUE(list.Remove("c1"));
  EXPECT_TRUE(list.Add({.key = "c1", .text = "C1"}));
}

// Insert puts an item at its row (at the end past it, at its sorted place while sorted); a tag
// changes only on the item named.
TEST(ListView, InsertTakesItsRowAndTagsChangeByKey) {
  ListView list = Parts();
  EXPECT_TRUE(list.Insert(1, {.key = "q1", .text = "Q1"}));
  EXPECT_TRUE(list.Insert(99, {.key = "q2", .text = "Q2"}));
  EXPECT_FALSE(list.Insert(0, {.key = "q1"}));
  EXPECT_FALSE(list.Insert(0, {.key = ""}));
  EXPECT_EQ(Order(list), "r1,q1,c1,r2,c2,u1,q2");
  list.Sort(0, SortOrder::Ascending);
  EXPECT_TRUE(list.Insert(0, {.key = "z1", .text = "zz"}));
  EXPECT_EQ(list.Items().back().key, "z1");
  EXPECT_TRUE(list.SetTag("c1", "LastClicked"));
  EXPECT_FALSE(list.SetTag("none", "x"));
  EXPECT_EQ(list.Find("c1")->tag, "LastClicked");
  EXPECT_EQ(list.Find("r1")->tag, "");
}

TEST(ListView, SelectionFollowsTheSelectionMode) {
  ListView list = Parts();
  std::vector<std::string> events;
  platform::test::RecordListEvents(list, events);
  list.UserClick("r1");
  list.UserClick("c1", 2);  // Ctrl does not add in a single-selection list
  EXPECT_EQ(list.SelectedKeys(), (std::vector<std::string>{"c1"}));
  list.SetMultiSelect(true);
  list.UserClick("u1", 2);
  list.UserClick("r1", 2);
  EXPECT_EQ(list.SelectedKeys(), (std::vector<std::string>{"r1", "c1", "u1"}));
  list.UserClick("c1", 2);  // Ctrl on a selected item drops it
  EXPECT_EQ(list.SelectedKeys(), (std::vector<std::string>{"r1", "u1"}));
  list.UserClick("c2");
  EXPECT_EQ(list.SelectedKeys(), (std::vector<std::string>{"c2"}));
  EXPECT_EQ(events, (std::vector<std::string>{"click r1", "click c1", "click u1", "click r1", "click c1",
                                              "click c2"}));
}

TEST(ListView, CheckMarksRaiseCheckOnlyFromTheUserAndOnlyWithCheckBoxes) {
  ListView list = Parts();
  std::vector<std::string> events;
  platform::test::RecordListEvents(list, events);
  list.UserCheck("r1", true);  // no check boxes shown
  EXPECT_FALSE(list.Find("r1")->checked);
  list.SetCheckBoxes(true);
  list.SetChecked("c1", true);  // the program's: no event
  list.UserCheck("r1", true);
  list.UserCheck("r1", true);  // already checked: nothing
  list.UserCheck("c1", false);
  EXPECT_EQ(events, (std::vector<std::string>{"check r1", "uncheck c1"}));
}

TEST(ListView, ScriptGivesItsEventsHeadless) {
  ListView list;
  RecordingListWindow window(list);
  std::vector<std::string> events;
  platform::test::RecordListEvents(list, events);
  platform::test::BuildScriptList(list);
  platform::test::HeadlessListUser user(list);
  platform::test::RunListScript(user);
  EXPECT_EQ(events, platform::test::ListScriptEvents());
  EXPECT_EQ(window.Dump(), platform::test::ListScriptRows());
}

}  // namespace
