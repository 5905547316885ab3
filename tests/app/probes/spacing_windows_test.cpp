// The probe separation rules window and the probe socket drill sizes window, headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/probes/probe_drill_size_window.h"
#include "app/probes/probe_parameters.h"
#include "app/probes/probe_spacing_window.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/settings_file.h"
#include "platform/core/conversions.h"
#include "platform/ui/fake_data_grid.h"
#include "tests/app/probes/probes_fixture.h"

namespace qx::test {
namespace {

class SpacingWindows : public ProbesTest {
 protected:
  void SetUp() override {
    ProbesTest::SetUp();
    ProbeLib();  // the start-up defaults, the family table among them
    gsFillProbeTypeTable(ProbeTypeTable());
    grid = platform::FakeDataGrid({"Probe", "Sep"});
    grid.SetVisibleRows(20);
  }
  // Makes row r current with the typed text in column c.
  void Type(int32_t row, int32_t column, const std::string& text) {
    grid.SetRow(row);
    grid.SetCol(column);
    grid.SetColumnText(column, text);
  }
  void MM() { Program().tables.gDisplayUnits = 3; }
  std::string LastMessage() const { return messages->Shown().empty() ? "" : messages->Shown().back().text; }
  SettingsData settings;
  platform::FakeDataGrid grid;
};

TEST_F(SpacingWindows, SeparationGridEditsTheCopyInBothCells) {
  ProbeSpacingWindow w(settings);
  w.SetGrid(&grid);
  w.Load(0);
  EXPECT_EQ(w.ResetTesterCaption(), "Corvane 3070 Standard Center To Center Separations");
  EXPECT_EQ(w.ToPartLabel(), ProbeTypeTable()[1].Name + " To Part Edge");
  ASSERT_EQ(grid.ShownRows().size(), 12u);
  EXPECT_EQ(grid.ShownRows()[2][0], ProbeTypeTable()[3].Name);
  const float live13 = Params().FamilySeparations[1][3];
  // 0.25 in lies above 0.2: refused, the old value back.
  Type(2, 1, "0.25");
  EXPECT_FALSE(w.dbgSpacing_BeforeColUpdate(1, "0.25"));
  EXPECT_EQ(grid.ColumnText(1), platform::FormatSingle(live13));
  EXPECT_FALSE(w.dbgSpacing_BeforeColUpdate(0, "x"));  // the name column is never edited
  Type(2, 1, "0.05");
  ASSERT_TRUE(w.dbgSpacing_BeforeColUpdate(1, "0.05"));
  w.dbgSpacing_AfterColUpdate(1, "0.05");
  EXPECT_FLOAT_EQ(w.Separations()[1][3], 0.05f);
  EXPECT_FLOAT_EQ(w.Separations()[3][1], 0.05f);
  EXPECT_TRUE(settings.changed);
  EXPECT_FLOAT_EQ(Params().FamilySeparations[1][3], live13);  // only the copy
  w.cmdCancel_Click();
  EXPECT_TRUE(w.Closed());
  EXPECT_FLOAT_EQ(Params().FamilySeparations[1][3], live13);

  ProbeSpacingWindow ok(settings);
  ok.SetGrid(&grid);
  ok.Load(1);
  w.FromProbes().SetListIndex(2);
  ok.FromProbes().SetListIndex(2);
  ok.cmbFromProbes_Click(false);  // not the active control: nothing
  EXPECT_EQ(ok.SelectedFamily(), 1);
  ok.cmbFromProbes_Click(true);
  EXPECT_EQ(ok.SelectedFamily(), 3);
  Type(0, 1, "0.06");
  ok.dbgSpacing_AfterColUpdate(1, "0.06");
  ok.cmdOK_Click();
  EXPECT_FLOAT_EQ(Params().FamilySeparations[3][1], 0.06f);
  EXPECT_FLOAT_EQ(Params().FamilySeparations[1][3], 0.06f);
}

TEST_F(SpacingWindows, SeparationLimitsInInchesAndMillimetres) {
  settings.changed = false;
  ProbeSpacingWindow w(settings);
  w.Load(0);
  struct Case {
    int32_t units;
    const char* text;
    bool accepted;
    float stored;
  };
  const Case cases[] = {{0, "0.3", true, 0.3f},   {0, "0.31", false, 0},   {0, "0.01234", true, 0.012f},
                        {0, "0.0099", false, 0},  {3, "7.62", true, 0.3f}, {3, "7.7", false, 0},
                        {3, "0.254", true, 0.01f}};
  for (const Case& c : cases) {
    Program().tables.gDisplayUnits = c.units;
    const float before = w.EdgeSeparations()[1];
    w.txtEdgeSpacing_GotFocus(1);
    w.txtEdgeSpacing_Change(1, c.text);
    EXPECT_TRUE(w.WindowChanged());
    w.txtEdgeSpacing_LostFocus(1);
    if (c.accepted) {
      EXPECT_NEAR(w.EdgeSeparations()[1], c.stored, 1e-6) << c.text;
    } else {
      EXPECT_FLOAT_EQ(w.EdgeSeparations()[1], before) << c.text;
      EXPECT_EQ(w.EdgeSpacingText(1),
                platform::FormatSingle(w.EdgeSeparations()[1] * (c.units == 3 ? 25.4f : 1.0f)))
          << c.text;
      EXPECT_NE(LastMessage().find("Enter a value from"), std::string::npos) << c.text;
    }
  }
  // The centre boxes: 0 to 1 inch; a refused text shows the stored value again.
  Program().tables.gDisplayUnits = 3;
  w.RefreshDisplay();
  EXPECT_NE(w.CenterFrameCaption().find("(mm)"), std::string::npos) << w.CenterFrameCaption();
  w.CenterSpacingText(0) = "12.7";
  w.psCommitCenterSpacing(0);
  EXPECT_NEAR(w.ProbeToPart()[1], 0.5f, 1e-6);
  w.CenterSpacingText(1) = "30";
  const float tooling = w.ProbeToTooling()[1];
  w.psCommitCenterSpacing(1);
  EXPECT_FLOAT_EQ(w.ProbeToTooling()[1], tooling);
  EXPECT_FALSE(w.CenterSpacingText(1).empty());
  EXPECT_NE(w.CenterSpacingText(1), "30");

  // Cancel pressed while an edge box holds a bad number: closed without a message.
  messages->ClearShown();
  w.txtEdgeSpacing_GotFocus(2);
  w.txtEdgeSpacing_Change(2, "99");
  w.cmdCancel_MouseDown();
  w.txtEdgeSpacing_LostFocus(2);
  EXPECT_TRUE(w.Closed());
  EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(SpacingWindows, SeparationResetsNameWhatTheyApply) {
  ProbeSpacingWindow w(settings);
  w.SetGrid(&grid);
  w.Load(2);
  EXPECT_EQ(w.ResetTesterCaption(), "CheckSum Standard Center To Center Separations");
  messages->QueueAnswer(platform::MsgBoxResult::No);
  w.mnuResetTester_Click();
  EXPECT_EQ(LastMessage(), "Reset Center to Center spacing using CheckSum Standard Separations?");
  EXPECT_FALSE(settings.changed);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  w.mnuResetTester_Click();
  EXPECT_TRUE(settings.changed);
  EXPECT_FLOAT_EQ(w.Separations()[1][3], 0.071f);  // the I1000 table
  EXPECT_FLOAT_EQ(w.Separations()[3][1], 0.071f);
  EXPECT_EQ(w.Separations()[6][2], 0.0f);

  ProbeSpacingWindow t(settings);
  t.Load(0);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  t.mnuResetTester_Click();
  EXPECT_EQ(LastMessage(), "Reset Center to Center spacing using Corvane 3070 Standard Separations?");
  EXPECT_FLOAT_EQ(t.Separations()[8][2], 0.087f);
  EXPECT_FLOAT_EQ(t.Separations()[2][8], 0.087f);

  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  t.mnuResetFromEdge_Click();
  const float d1 = ProbeTypeTable()[1].Size, d7 = ProbeTypeTable()[7].Size;
  EXPECT_NEAR(t.Separations()[1][7], d1 / 2 + d7 / 2 + t.EdgeSeparations()[0], 1e-6);
  EXPECT_EQ(t.Separations()[1][6], 0.0f);
}

TEST_F(SpacingWindows, SeparationFileOf178LinesWrittenAndRead) {
  ProbeSpacingWindow w(settings);
  w.SetGrid(&grid);
  w.Load(0);
  Type(1, 1, "0.055");
  w.dbgSpacing_AfterColUpdate(1, "0.055");
  const std::string path = (dir / "rules.psr").string();
  ASSERT_TRUE(w.SaveFile(path));
  EXPECT_FLOAT_EQ(Params().FamilySeparations[1][2], 0.055f);  // saving applies the copies
  const std::string text = ReadFile(path);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 178u);
  EXPECT_EQ(text.substr(0, text.find('\r')),
            "    <SETPADACCESS>" + std::to_string(Params().SetPadAccess) + "</SETPADACCESS>");
  EXPECT_NE(text.find("\r\n  <ProbeSpacing>\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n    <FromToSep>1|2|0.055</FromToSep>\r\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 19), "  </ProbeSpacing>\r\n");

  // Read back: the live tables change at once, even when the window is then cancelled.
  Params().FamilySeparations[1][2] = 0.07f;
  ProbeSpacingWindow r(settings);
  r.Load(0);
  ASSERT_TRUE(r.LoadFile(path));
  EXPECT_FLOAT_EQ(Params().FamilySeparations[1][2], 0.055f);
  EXPECT_FLOAT_EQ(r.Separations()[1][2], 0.055f);
  r.cmdCancel_Click();
  EXPECT_FLOAT_EQ(Params().FamilySeparations[1][2], 0.055f);

  // A settings file holds the same block: it is taken too.
  platform::MemoryTextWriter section;
  Params().FamilySeparations[2][3] = 0.0625f;
  gsWriteProbeParametersSection(section);
  Params().FamilySeparations[2][3] = 0.07f;
  const std::string settingsFile = WriteFile("my.tws", "<TarnwickSettings>\r\n  <Version>10.7</Version>\r\n" +
                                                           section.Text() + "</TarnwickSettings>\r\n");
  ASSERT_TRUE(r.LoadFile(settingsFile));
  EXPECT_FLOAT_EQ(Params().FamilySeparations[2][3], 0.0625f);

  // Another file is refused; a failed save keeps the old file.
  const std::string other = WriteFile("other.psr", "<Nothing/>\r\n");
  EXPECT_FALSE(r.LoadFile(other));
  EXPECT_EQ(LastMessage(), other + " is not a Quorvex Probe Separation File!");
  EXPECT_FALSE(r.SaveFile((dir / "missing" / "x.psr").string()));
  EXPECT_NE(LastMessage().find("Error opening file: "), std::string::npos);
  EXPECT_EQ(ReadFile(path), text);
}

// Both windows serve their rows a page at a time from a bookmark (the row's position), forward or
// backward, as the grid asks; a bookmark that is no position gives no rows.
TEST_F(SpacingWindows, RuleGridsReadPagesForwardAndBackFromABookmark) {
  ProbeSpacingWindow spacing(settings);
  spacing.Load(0);
  ProbeDrillSizeWindow drills(settings);
  drills.Load();
  const int32_t families = static_cast<int32_t>(ProbeTypeTable().size());
  struct Source {
    platform::DataGridSource* source;
    int32_t rows;
    std::function<std::string(int32_t row)> name;  // column 0 of a row
  };
  const Source sources[] = {
      {&spacing, families - 1, [](int32_t r) { return ProbeTypeTable()[static_cast<size_t>(r + 1)].Name; }},
      {&drills, families, [](int32_t r) { return ProbeTypeTable()[static_cast<size_t>(r)].Name; }},
  };
  for (const Source& s : sources) {
    SCOPED_TRACE(s.rows);
    struct Case {
      std::string start;
      bool prior;
      std::vector<int32_t> rows;
    };
    const Case cases[] = {
        {"", false, {0, 1, 2}},
        {"", true, {s.rows - 1, s.rows - 2, s.rows - 3}},
        {"4", false, {5, 6, 7}},
        {"4", true, {3, 2, 1}},
        {"1", true, {0}},
        {std::to_string(s.rows - 2), false, {s.rows - 1}},
        {std::to_string(s.rows - 1), false, {}},
        {"x", false, {}},
        {"x", true, {}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.start + (c.prior ? " back" : " on"));
      platform::GridRowBuffer buffer(3, 2);
      s.source->UnboundReadData(buffer, c.start, c.prior);
      ASSERT_EQ(buffer.RowsFilled(), static_cast<int32_t>(c.rows.size()));
      for (size_t i = 0; i < c.rows.size(); ++i) {
        EXPECT_EQ(buffer.Bookmark(static_cast<int32_t>(i)), std::to_string(c.rows[i]));
        EXPECT_EQ(buffer.Value(static_cast<int32_t>(i), 0).text, s.name(c.rows[i]));
      }
    }
  }
}

TEST_F(SpacingWindows, DrillSizesEditOkCancelAndReset) {
  platform::FakeDataGrid drills({"Series Name", "Drill Diameter"});
  ProbeDrillSizeWindow w(settings);
  w.SetGrid(&drills);
  w.Load();
  ASSERT_EQ(drills.ShownRows().size(), 13u);
  EXPECT_EQ(drills.ShownBookmarks()[0], "0");
  const std::vector<ProbeTypeInfo> original = ProbeTypeTable();
  const auto edit = [&](int32_t row, const std::string& text) {
    drills.SetRow(row);
    drills.SetCol(1);
    drills.SetColumnText(1, text);
    return w.dbgDrills_BeforeUpdate();
  };
  struct Case {
    int32_t units;
    const char* text;
    bool valid;
  };
  const Case cases[] = {{0, "0.01", true},  {0, "0.2", true},  {0, "0.0099", false}, {0, "0.2001", false},
                        {3, "0.254", true}, {3, "5.08", true}, {3, "5.1", false},    {0, "abc", false}};
  for (const Case& c : cases) {
    Program().tables.gDisplayUnits = c.units;
    EXPECT_EQ(edit(0, c.text), c.valid) << c.text;  // row 0, family 0, edits like any other
    if (!c.valid) {
      EXPECT_NE(drills.ColumnText(1), c.text) << c.text;
    }
  }
  Program().tables.gDisplayUnits = 0;
  // A valid edit marks the settings; Cancel keeps the families.
  settings.changed = false;
  ASSERT_TRUE(edit(3, "0.04"));
  EXPECT_TRUE(settings.changed);
  w.cmdCancel_MouseDown();
  EXPECT_TRUE(w.Closed());
  EXPECT_FLOAT_EQ(ProbeTypeTable()[3].Size, original[3].Size);

  // OK with an invalid cell stays open with "Invalid Value!"; with a valid one it commits.
  ProbeDrillSizeWindow ok(settings);
  ok.SetGrid(&drills);
  ok.Load();
  edit(3, "0.3");
  ok.cmdOK_Click();
  EXPECT_FALSE(ok.Closed());
  EXPECT_EQ(LastMessage(), "Invalid Value!");
  drills.SetColumnText(1, "0.04");
  settings.changed = false;
  ok.cmdOK_Click();
  EXPECT_TRUE(ok.Closed());
  EXPECT_FLOAT_EQ(ProbeTypeTable()[3].Size, 0.04f);
  EXPECT_TRUE(settings.changed);

  // Reset then OK: the 13 defaults (a longer table is cut back), and the settings marked.
  ProbeTypeTable().push_back({"Extra", 0.05f, 1});
  ProbeDrillSizeWindow reset(settings);
  reset.SetGrid(&drills);
  reset.Load();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  reset.mnuReset_Click();
  EXPECT_EQ(LastMessage(), "Reset Probe Socket Drill Sizes?");
  EXPECT_EQ(reset.Families().size(), 13u);
  EXPECT_EQ(ProbeTypeTable().size(), 14u);  // only OK applies it
  drills.SetCol(0);
  settings.changed = false;
  reset.cmdOK_Click();
  EXPECT_EQ(ProbeTypeTable().size(), 13u);
  EXPECT_FLOAT_EQ(ProbeTypeTable()[3].Size, original[3].Size);
  EXPECT_TRUE(settings.changed);
}

}  // namespace
}  // namespace qx::test
