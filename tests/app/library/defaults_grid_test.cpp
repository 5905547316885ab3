// "Default Values": the rows of the built-in table, values and tolerances typed into column 2 on a
// working copy, refusals, and OK or Cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/library/defaults_grid.h"
#include "app/library/device_library_state.h"
#include "boardlib/devices/circuit_value.h"
#include "tests/app/base/settings_mark.h"
#include "tests/app/library/library_fixture.h"

namespace qx::test {
namespace {

// Follows one edit through three places: the grid's own rows, its working copy from
// WorkDefaults(), and the table in DeviceLib().DeviceDefaults. RowOf locates a row, the row's
// EntryIndex leads to the working entry behind it, and TableValue reads the shared table to show
// whether an edit has reached it. Only Accept carries the edits across; a grid destroyed without
// it leaves the table as it was.
class DefaultsGridTest : public LibraryTest {
 protected:
  // The type text stands only on the first row of its group, so the last one seen is carried down.
  // Row 1 has an empty type and the label "PTol"; it is found as "Capacitor", "PTol" because row 0
  // named the type.
  int32_t RowOf(const DefaultValuesGrid& grid, const std::string& type, const std::string& label) {
    std::string current;
    for (size_t i = 0; i < grid.Rows().size(); ++i) {
      const auto& r = grid.Rows()[i];
      if (!r.TypeText.empty()) current = r.TypeText;
      if (current == type && r.RowLabel == label) return static_cast<int32_t>(i);
    }
    return -1;
  }
  float TableValue(const std::string& type) {
    for (const auto& d : DeviceLib().DeviceDefaults)
      if (d.TypeName == type) return d.DefaultValue->Value();
    return -1;
  }
};

TEST_F(DefaultsGridTest, RowsValuesRefusalsAndOk) {
  DefaultValuesGrid grid;
  ASSERT_GE(grid.Rows().size(), 3u);
  EXPECT_EQ(grid.Rows()[0].TypeText, "Capacitor");
  EXPECT_EQ(grid.Rows()[0].RowLabel, "Value");
  EXPECT_EQ(grid.Rows()[1].TypeText, "");
  EXPECT_EQ(grid.Rows()[1].RowLabel, "PTol");
  const int32_t res = RowOf(grid, "Resistor", "Value");
  ASSERT_GE(res, 0);
  const float before = TableValue("Resistor");

  EXPECT_FALSE(grid.EditCell(res, 1, "2.2K"));  // only column 2
  EXPECT_TRUE(grid.EditCell(res, 2, "2.2K"));
  // Several rows share one entry, so the row number cannot index WorkDefaults(); EntryIndex does.
  // "2.2K" is read as 2.2 x 1000 = 2200.
  EXPECT_FLOAT_EQ(grid.WorkDefaults()[static_cast<size_t>(grid.Rows()[static_cast<size_t>(res)].EntryIndex)]
                      .DefaultValue->Value(),
                  2200);
  EXPECT_FLOAT_EQ(TableValue("Resistor"), before);  // the table waits for OK
  const std::string shown = grid.Rows()[static_cast<size_t>(res)].CellText;
  EXPECT_FALSE(grid.EditCell(res, 2, "-5"));
  EXPECT_EQ(grid.Rows()[static_cast<size_t>(res)].CellText, shown);
  EXPECT_FALSE(grid.EditCell(res, 2, "abc"));
  EXPECT_EQ(messages->Last().text, "Invalid Value: abc");
  EXPECT_EQ(grid.Rows()[static_cast<size_t>(res)].CellText, shown);
  // A tolerance row takes a text without a number silently and keeps its tolerances.
  const int32_t ptol = RowOf(grid, "Resistor", "PTol");
  ASSERT_GE(ptol, 0);
  const auto& tolValue =
      *grid.WorkDefaults()[static_cast<size_t>(grid.Rows()[static_cast<size_t>(ptol)].EntryIndex)].DefaultValue;
  const float plus = tolValue.pTol(), minus = tolValue.nTol();
  const std::string tolShown = grid.Rows()[static_cast<size_t>(ptol)].CellText;
  // The message count is compared because the last message is still the "Invalid Value: abc" of
  // the value row.
  const size_t messagesBefore = messages->Shown().size();
  grid.EditCell(ptol, 2, "abc");
  EXPECT_EQ(messages->Shown().size(), messagesBefore);
  EXPECT_FLOAT_EQ(tolValue.pTol(), plus);
  EXPECT_FLOAT_EQ(tolValue.nTol(), minus);
  EXPECT_EQ(grid.Rows()[static_cast<size_t>(ptol)].CellText, tolShown);

  // The grid hands its rows out page by page, forwards and backwards.
  platform::GridRowBuffer page(2, 3);
  // A bookmark is the row index as text, and reading starts beyond it: after "0" come rows 1 and
  // 2, which fill the two-row page.
  grid.UnboundReadData(page, "0", false);
  ASSERT_EQ(page.RowsFilled(), 2);
  EXPECT_EQ(page.Bookmark(0), "1");
  EXPECT_EQ(page.Value(0, 1).text, "PTol");
  // Backwards from row 1 only row 0 is left, so the page is filled with one row.
  grid.UnboundReadData(page, "1", true);
  EXPECT_EQ(page.RowsFilled(), 1);
  EXPECT_EQ(page.Bookmark(0), "0");
  grid.UnboundReadData(page, "", true);  // the grid counts its rows from the last one
  EXPECT_EQ(page.Bookmark(0), std::to_string(grid.Rows().size() - 1));

  // Cleared first, so that the mark found afterwards can only come from Accept.
  SettingsMarked() = false;
  grid.Accept();
  EXPECT_FLOAT_EQ(TableValue("Resistor"), 2200);
  EXPECT_TRUE(SettingsMarked());
}

TEST_F(DefaultsGridTest, CancelKeepsTheTable) {
  const float before = TableValue("Resistor");
  {
    // The inner scope destroys the grid before the table is read again, so its destructor is
    // covered too.
    DefaultValuesGrid grid;
    ASSERT_TRUE(grid.EditCell(RowOf(grid, "Resistor", "Value"), 2, "47"));
  }
  EXPECT_FLOAT_EQ(TableValue("Resistor"), before);
}

}  // namespace
}  // namespace qx::test
