// The DFT settings window's logic: copies handed back on OK or dropped on Cancel, the spacing
// ranges in display units, the pads table's cells, clicks and menus, the resets with scripted
// answers, the title, and the access pads counted again only on OK after a change.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/analysis/dft_settings_window.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/rule_tables.h"
#include "platform/ui/fake_data_grid.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

class DftSettingsWindow : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    gsResetDFTSpacingTable(data.rules);
  }
  DftSettingsData data;
  CommonDialog dialog;
};

TEST_F(DftSettingsWindow, CopiesGoBackOnOkOnly) {
  {
    frmDFTSettings w(data, dialog);
    int cancelledRecounts = 0;
    w.recount = [&] { ++cancelledRecounts; };
    EXPECT_EQ(w.Caption(), "DFT Settings");
    EXPECT_TRUE(w.EditSpacing(6, "0.07"));
    w.PadsDoubleClick(7, 1);  // Finger (rows 7, 8) included
    w.cmdCancel_Click();
    EXPECT_TRUE(w.Unloaded());
    EXPECT_EQ(cancelledRecounts, 0);
  }
  EXPECT_FALSE(data.pads.Include(4));
  EXPECT_NE(data.rules[6].value, 0.07f);
  frmDFTSettings w(data, dialog);
  int recounts = 0;
  w.recount = [&] { ++recounts; };
  w.PadsDoubleClick(7, 1);
  EXPECT_TRUE(w.EditSpacing(6, "0.07"));
  w.cmdOK_Click();
  EXPECT_TRUE(data.pads.Include(4));
  EXPECT_FLOAT_EQ(data.rules[6].value, 0.07f);
  EXPECT_EQ(recounts, 1);
  // OK without a change counts nothing again.
  frmDFTSettings same(data, dialog);
  same.recount = [&] { ++recounts; };
  same.cmdOK_Click();
  EXPECT_EQ(recounts, 1);
  data.currentPath = (dir / "Board1.dft").string();
  EXPECT_EQ(same.Caption(), "DFT Settings: Board1.dft");
}

TEST_F(DftSettingsWindow, SpacingRangesInDisplayUnits) {
  frmDFTSettings w(data, dialog);
  struct Case {
    int32_t row;
    const char* text;
    bool accepted;
  };
  const Case cases[] = {{3, "40", false}, {3, "1001", false}, {3, "75", true},  {6, "1.5", false},
                        {6, "-0.1", false}, {6, "0,5", false}, {6, "x", false}, {0, "1", true}};
  for (const Case& c : cases) EXPECT_EQ(w.EditSpacing(c.row, c.text), c.accepted) << c.row << " " << c.text;
  // Read as the user's numbers are read: the message quotes the text as typed; under a ","
  // decimal separator "0,5" is a number.
  EXPECT_FALSE(w.EditSpacing(6, "0,5"));
  EXPECT_EQ(messages->Last().text, "'0,5' is not a valid value!");
  EXPECT_FALSE(w.CommitPadCell(1, 4, "0,03"));
  EXPECT_EQ(messages->Last().text, "'0,03' is not a valid value!");
  Program().gPointDecimal = false;
  Program().gDecimalSeparator = ',';
  EXPECT_TRUE(w.EditSpacing(6, "0,5"));
  EXPECT_FLOAT_EQ(w.Spacing()[6].value, 0.5f);
  EXPECT_TRUE(w.CommitPadCell(1, 4, "0,03"));
  EXPECT_FLOAT_EQ(w.Pads().MinSize(1, 1), 0.03f);
  Program().gPointDecimal = true;
  Program().gDecimalSeparator = '.';
  EXPECT_FLOAT_EQ(w.Spacing()[3].value, 75);
  EXPECT_EQ(w.SpacingText(3), "75");
  Program().tables.gDisplayUnits = 3;  // millimetres: 0 to 25.4
  EXPECT_FALSE(w.EditSpacing(6, "30"));
  EXPECT_EQ(messages->Last().text, "Enter a value from 0 to 25.4!");
  EXPECT_TRUE(w.EditSpacing(6, "12.7"));
  EXPECT_FLOAT_EQ(w.Spacing()[6].value, 0.5f);
  EXPECT_EQ(w.SpacingText(6), "12.7");
  platform::FakeDataGrid grid({"Spacing", "Value"});
  grid.SetSource(&w);
  grid.Refresh();
  ASSERT_EQ(grid.ShownRows().size(), 15u);
  EXPECT_EQ(grid.ShownRows()[12][0], "Min Pad To Personality Pin Sep");
}

TEST_F(DftSettingsWindow, PadsTableCellsClicksAndMenus) {
  frmDFTSettings w(data, dialog);
  EXPECT_EQ(w.PadsCell(0, 5), "Min Relief");
  EXPECT_EQ(w.PadsCell(1, 0), "Pad");
  EXPECT_EQ(w.PadsCell(1, 3), "Top");
  EXPECT_EQ(w.PadsCell(2, 3), "Bottom");
  EXPECT_EQ(w.PadsCell(5, 5), "NA");   // TH Leg: no relief
  EXPECT_EQ(w.PadsCell(19, 5), "NA");  // Bead Pad: relief 0
  EXPECT_EQ(w.PadsCell(3, 4), "0.022");
  EXPECT_EQ(w.PadsCell(3, 2), "Accessible");
  w.PadsDoubleClick(3, 2);
  EXPECT_EQ(w.PadsCell(4, 2), "Any");
  w.PadsDoubleClick(3, 2);
  EXPECT_EQ(w.PadsCell(3, 2), "Preferred");
  EXPECT_TRUE(w.PadsDoubleClick(3, 4));  // starts an edit
  EXPECT_TRUE(w.CommitPadCell(3, 4, "0.03"));
  EXPECT_EQ(w.PadsCell(3, 4), "0.03");
  EXPECT_EQ(w.PadsCell(4, 4), "0.022");  // the bottom row keeps its size
  EXPECT_FALSE(w.CommitPadCell(3, 4, "0.6"));
  EXPECT_FALSE(w.CommitPadCell(5, 5, "0.01"));  // not applicable
  EXPECT_EQ(w.PadsCell(5, 5), "NA");
  w.SetPadInclude(12, true);  // SM Pin
  EXPECT_EQ(w.PadsCell(11, 1), "Yes");
  w.SetPadAccess(20, 1);
  EXPECT_EQ(w.PadsCell(19, 2), "Preferred");
  EXPECT_TRUE(w.Changed());
}

TEST_F(DftSettingsWindow, ResetsAskFirstAndTheSpacingResetAppliesAtOnce) {
  data.rules[6].value = 0.3f;
  frmDFTSettings w(data, dialog);
  int recounts = 0;
  w.recount = [&] { ++recounts; };
  w.PadsDoubleClick(1, 1);  // Pad excluded in the copy
  messages->QueueAnswer(platform::MsgBoxResult::No);
  w.Reset(1);
  EXPECT_EQ(w.PadsCell(1, 1), "No");
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  w.Reset(1);
  EXPECT_EQ(messages->Last().text, "This will reset the ICT Access pads table. Continue?");
  EXPECT_EQ(w.PadsCell(1, 1), "Yes");
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  w.Reset(0);
  EXPECT_NE(data.rules[6].value, 0.3f);  // in force at once
  EXPECT_EQ(recounts, 0);                // counted again only on OK
  w.cmdCancel_Click();
  EXPECT_NE(data.rules[6].value, 0.3f);  // Cancel does not undo it
  EXPECT_EQ(recounts, 0);
}

// Load, save and the spacing reset change the rules in force without a count; OK after any of
// them counts once, through the DFT panel's run when a panel exists.
TEST_F(DftSettingsWindow, RulesInForceAreCountedAgainOnOkAfterAChangeOnly) {
  int runs = 0;
  DftAccessPadsRecountHook() = [&] { ++runs; };
  struct Case {
    const char* name;
    std::function<void(frmDFTSettings&)> act;
    int runsAfterOk;
  };
  const Case cases[] = {
      {"reset spacing",
       [&](frmDFTSettings& w) {
         messages->QueueAnswer(platform::MsgBoxResult::Yes);
         w.Reset(0);
       },
       1},
      {"save",
       [&](frmDFTSettings& w) {
         messages->QueueText((dir / "Saved.dft").string());
         w.SaveSettingsFile();
       },
       0},
      {"load",
       [&](frmDFTSettings& w) {
         messages->QueueText((dir / "Saved.dft").string());
         w.LoadSettingsFile();
       },
       1},
      {"nothing", [](frmDFTSettings&) {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runs = 0;
    frmDFTSettings w(data, dialog);
    c.act(w);
    EXPECT_EQ(runs, 0);
    w.cmdOK_Click();
    EXPECT_EQ(runs, c.runsAfterOk);
  }
  // Without a panel OK only forgets the cached statuses and counts.
  DftAccessPadsRecountHook() = nullptr;
  frmDFTSettings w(data, dialog);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  w.Reset(0);
  w.cmdOK_Click();
  EXPECT_EQ(runs, 0);
}

TEST_F(DftSettingsWindow, DefaultHeightKeepoutSwitchActsAtOnceAndIsStored) {
  ProbeKeepout table;
  bool on = false;
  int shown = 0;
  frmDFTSettings w(data, dialog);
  w.keepouts = &table;
  w.useDefaultHeightKeepouts = &on;
  w.showPartKeepouts = [&] { ++shown; };
  gPartKeepoutsCurrent() = true;
  w.UseDefaultHeightKeepoutsClick(true);
  EXPECT_TRUE(on);
  EXPECT_FALSE(gPartKeepoutsCurrent());
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(w.Changed());
  EXPECT_EQ(GetTarnwickSetting("UseDefaultHeightTolerance", ""), "True");
  w.cmdCancel_Click();
  EXPECT_TRUE(on);  // not undone by Cancel
  w.UseDefaultHeightKeepoutsClick(false);
  EXPECT_FALSE(on);
  EXPECT_EQ(GetTarnwickSetting("UseDefaultHeightTolerance", ""), "False");
}

}  // namespace
}  // namespace qx::test
