// Edits of the import wizard's parts grid: the tests of values, tolerances and ratings, the
// columns that store and those that do not, and the spread to the rows of one part number.
#include <gtest/gtest.h>

#include <string>

#include "app/reports/bom_wizard.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using BomPartsGridTest = ShellTest;

TEST_F(BomPartsGridTest, EditsAreTestedStoredAndSpread) {
  const std::string path = WriteFile("bom.csv", "R1,PN-1\nR2,PN-1\nR3,PN-1\nR4,\n");
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  ASSERT_TRUE(wizard.LoadAndShowSource(path));
  wizard.SetDelimiterIndex(2);
  wizard.MutableParsers()[1].Fields[0].FieldCode = 1;
  wizard.MutableParsers()[1].Fields[1].FieldCode = 8;
  wizard.RunParse(0);
  ASSERT_EQ(wizard.BOMItems(0).Count(), 4);
  ASSERT_EQ(wizard.View(), 1);

  const struct {
    int32_t row, column;
    const char* text;
    bool accepted;
    const char* stored;
    const char* message;
  } edits[] = {
      {3, 2, "abc", false, "", "Invalid Value Entry!"},
      {3, 2, "0", true, "0", ""},
      {3, 2, "4K7", true, "4700", ""},
      {3, 3, "5", true, "5%", ""},
      {3, 3, "", true, "%", ""},  // an emptied tolerance is stored as "%"
      {3, 3, "xyz", false, "", "Invalid Tolerance Entry!"},
      {3, 5, "1/8W", true, ".125W", ""},
      {3, 5, "fast", false, ".125W", "Invalid Rating Entry!"},
      // From "Mfg Name" on an edit is taken but stores nothing: the rebuilt view shows the old text.
      {3, 10, "Acme", true, "", ""},  // Mfg Name
      {3, 11, "B", true, "", ""},     // Mfg Rev
      {3, 12, "J7", true, "", ""},    // JDE ID
      {3, 13, "A9", true, "", ""},    // JDE Address
      {3, 14, "Old", true, "", ""},   // Life Cycle
      {3, 16, "2", true, "", ""},     // BOM Level
      {3, 17, "Ok", true, "", ""},    // Status
      {3, 0, "R40", true, "R40", ""},     // the part itself, in the extracted items
  };
  for (const auto& e : edits) {
    messages->ClearShown();
    const bool accepted = wizard.EditGridCell(e.row, e.column, e.text);
    EXPECT_EQ(accepted, e.accepted) << e.column << " " << e.text;
    if (e.accepted) {
      EXPECT_EQ(gfGetBOMFieldText(wizard.BOMItems(0).Items[3], e.column + 1), e.stored)
          << e.column << " " << e.text;
      EXPECT_EQ(gfGetBOMFieldText(wizard.Display()[3], e.column + 1), e.stored) << e.column << " " << e.text;
      EXPECT_TRUE(wizard.BOMItems(0).Items[3].Changed);
      EXPECT_TRUE(messages->Shown().empty());
    } else {
      ASSERT_FALSE(messages->Shown().empty());
      EXPECT_EQ(messages->Last().text, e.message);
    }
  }
  // The hidden old part number column cannot be edited.
  EXPECT_FALSE(wizard.GridCellEditable(6));
  for (int32_t column : {14, 15, 17}) EXPECT_TRUE(wizard.GridCellEditable(column)) << column;

  // A value typed for one row of part number PN-1 goes to the three of them.
  ASSERT_TRUE(wizard.EditGridCell(1, 2, "10K"));
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(wizard.BOMItems(0).Items[i].Value, "10000") << i;  // the letter code read
    EXPECT_TRUE(wizard.BOMItems(0).Items[i].Changed) << i;
  }
  EXPECT_EQ(wizard.BOMItems(0).Items[3].Value, "4700");
  EXPECT_FALSE(wizard.Merged(0));
  EXPECT_EQ(wizard.Display()[1].Value, "10000");  // the view shows the stored rows again

  // Read-only views take no edits.
  wizard.ShowView(5);
  EXPECT_FALSE(wizard.EditGridCell(0, 2, "1K"));
  // The views from 6 on keep the rights the last of the views 0 to 5 set: after the extracted
  // items the combined view takes an edit but stores it nowhere; after a read-only view none.
  wizard.ShowView(1);
  wizard.ShowView(19);
  EXPECT_TRUE(wizard.GridCellEditable(2));
  EXPECT_FALSE(wizard.GridCellEditable(0));
  const std::vector<PartRecord> items = wizard.BOMItems(0).Items;
  EXPECT_TRUE(wizard.EditGridCell(0, 2, "1K"));
  EXPECT_EQ(wizard.BOMItems(0).Items, items);
  wizard.ShowView(5);
  wizard.ShowView(19);
  EXPECT_FALSE(wizard.GridCellEditable(2));
}

}  // namespace
}  // namespace qx::test
