// The ICT defect coverage table: the test kinds list and the defect names grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/analysis/coverage.h"
#include "platform/ui/list_view.h"

namespace qx::test {
namespace {

// Checks what clsCoverage hands to the screen: the test kinds it puts in a list view and the
// defect names it serves to an unbound grid page by page. CoverageRows turns the filled rows of a
// buffer into "bookmark:text", so one comparison covers order, bookmark and name together. The
// bookmark is the name's zero-based index, and passing one back continues from there.
std::vector<std::string> CoverageRows(const platform::GridRowBuffer& buffer) {
  std::vector<std::string> rows;
  for (int32_t i = 0; i < buffer.RowsFilled(); ++i) rows.push_back(buffer.Bookmark(i) + ":" + buffer.Value(i, 0).text);
  return rows;
}

TEST(Coverage, TestKindsListSetUpOnceHoweverOftenCalled) {
  clsCoverage coverage;
  platform::ListView list;
  list.SetWidth(500);
  coverage.InitICTListView(list);
  coverage.InitICTListView(list);
  ASSERT_EQ(list.Columns().size(), 3u);
  EXPECT_EQ(list.Columns()[0].caption + list.Columns()[1].caption + list.Columns()[2].caption, "TestCount%");
  EXPECT_EQ(list.Columns()[0].key + "," + list.Columns()[1].key + "," + list.Columns()[2].key, "Test,Count,Percent");
  EXPECT_EQ(list.Columns()[0].width, 300);
  EXPECT_EQ(list.Columns()[2].width, 70);
  std::vector<std::string> rows;
  for (const auto& item : list.Items()) rows.push_back(item.key + "=" + item.text + "," + item.Column(1) + "," + item.Column(2));
  // Each row reads "key=text,count,percent": before any counting the count is 0 and the percent is
  // blank.
  EXPECT_EQ(rows, (std::vector<std::string>{"Shorts=Shorts/Opens,0,", "Programmables=Programmables,0,",
                                            "BScan=BScan,0,", "Digital=Digital,0,", "Power=Power On,0,",
                                            "Passive=Non-Powered,0,", "TestJet=TestJet,0,"}));
}

TEST(Coverage, DefectNamesReadForwardInPagesAndBackward) {
  clsCoverage coverage;
  platform::GridRowBuffer all(12, 1);
  coverage.UnboundReadData(all, "", false);
  ASSERT_EQ(all.RowsFilled(), 10);
  EXPECT_EQ(CoverageRows(all).front(), "0:Missing");
  EXPECT_EQ(CoverageRows(all).back(), "9:Total");

  platform::GridRowBuffer page(4, 1);
  coverage.UnboundReadData(page, "", false);
  EXPECT_EQ(CoverageRows(page).back(), "3:Skewed");
  // The bookmark itself is excluded: the first page ends at 3, so the next one starts at 4 and
  // fills its four rows up to 7.
  coverage.UnboundReadData(page, page.Bookmark(3), false);
  EXPECT_EQ(CoverageRows(page), (std::vector<std::string>{"4:Bad Component", "5:Solder Short", "6:Solder Open",
                                                          "7:Solder Quality"}));

  // Backwards the nearest row comes first. Before 3 there are just three names, so the four-row
  // buffer reports three filled.
  coverage.UnboundReadData(page, "3", true);
  EXPECT_EQ(CoverageRows(page), (std::vector<std::string>{"2:Misoriented", "1:Wrong", "0:Missing"}));
  // Backwards from the start: from the last name, whatever the page size.
  coverage.UnboundReadData(page, "", true);
  EXPECT_EQ(CoverageRows(page).front(), "9:Total");
}

}  // namespace
}  // namespace qx::test
