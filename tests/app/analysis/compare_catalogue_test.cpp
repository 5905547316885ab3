// The compare report catalogue: every group, section and kind with its codes, layout, description
// and keys, as the report catalogue lists them; the two combos and the remembered group.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/analysis/compare_catalogue.h"
#include "app/base/program_settings.h"
#include "app/base/report_lines.h"
#include "platform/ui/combo_box.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

// Fixture for the compare catalogue tests: sets the grid widths, builds the catalogue before each
// test and turns column flags into text for comparison.
class CompareCatalogue : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Every compare grid column 1000 wide, so that the fixed widths show.
    CompareGridWidthsHook() = [](int32_t) { return std::vector<float>(12, 1000.0f); };
    // Runs after the hook is set, so the layouts are built with the 1000 widths that the tests
    // compare with.
    gsInitCompareReportGroups();
  }
  void TearDown() override {
    // The hook outlives the test object, so it is cleared here or later tests would get these
    // widths too.
    CompareGridWidthsHook() = nullptr;
    ShellTest::TearDown();
  }
  // Writes one digit per column from column 1 on, 1 for shown; column 0 is left out. Flags false,
  // true, true, false give 110.
  static std::string Shown(const ReportColumnLayout& layout) {
    std::string s;
    for (size_t c = 1; c < layout.ColumnShown.size(); ++c) s += layout.ColumnShown[c] ? '1' : '0';
    return s;
  }
};

TEST_F(CompareCatalogue, GroupsSectionsAndKindsInOrder) {
  const auto& groups = CompareReportGroups();
  // ASSERT rather than EXPECT, because the code below indexes groups 0 to 3 and must not run on a
  // shorter list.
  ASSERT_EQ(groups.size(), 4u);
  // One row per group, in catalogue order. Putting a group's sections in one text makes a single
  // comparison cover their names, order and kind counts.
  const struct {
    const char *category, *caption, *sections;  // section names with kind counts
  } expected[] = {
      {"Fixture To CAD Compare", "Fixture Impact", "Probes 5, Nets 1, Tooling 1"},
      {"", "Standard Reports", "Parts 11, Probes 13, Nets 5, ICT Access Pads 6, Beads 8, Net List 2"},
      {"Fixture To CAD Compare", "Standard ICT Revisions", "Parts 8, Probes 9, Nets 7"},
      {"Tester Compare Reports", "XRay Report", "Parts 4"},
  };
  for (size_t g = 0; g < 4; ++g) {
    EXPECT_EQ(groups[g].Category, expected[g].category);
    EXPECT_EQ(groups[g].Caption, expected[g].caption);
    EXPECT_FALSE(groups[g].HardwareSoftwareSplit);
    std::string sections;
    for (const auto& s : groups[g].Sections) {
      sections += (sections.empty() ? "" : ", ") + s.Name + " " + std::to_string(s.KindCount());
      EXPECT_EQ(s.HardwareSoftwareClass, 0) << s.Name;
    }
    EXPECT_EQ(sections, expected[g].sections);
  }
  platform::ComboBox combo;
  gsFillCompareReportGroups(combo);
  ASSERT_EQ(combo.ListCount(), 4);
  EXPECT_EQ(combo.List(2), "Standard ICT Revisions");
  EXPECT_EQ(combo.ItemData(3), 3);
  // Refills the combo that still holds the four groups; a count of 2 shows that the old entries
  // were dropped, as adding would give 6.
  gsFillCompareReportList(combo, groups[3]);
  ASSERT_EQ(combo.ListCount(), 2);
  EXPECT_EQ(combo.List(0), "List All");
  // 100 sets the List All entry apart from the sections, whose data is their index: Parts stands
  // in row 1 but carries 0.
  EXPECT_EQ(combo.ItemData(0), 100);
  EXPECT_EQ(combo.List(1), "Parts");
  EXPECT_EQ(combo.ItemData(1), 0);
  // Keys: group, section and kind; the criteria keys spell the codes.
  EXPECT_EQ(groups[0].Sections[1].NetKinds[0].ListKey, "0|1|0");
  // All three numbers count from 0: second group, second section, third probe kind.
  EXPECT_EQ(groups[1].Sections[1].ProbeKinds[2].ListKey, "1|1|2");
  EXPECT_EQ(groups[0].Sections[2].ToolingKinds[0].ListKey, "0|2|0");
  // An empty code leaves two bars side by side, so the codes after it keep their place.
  EXPECT_EQ(groups[0].Sections[0].ProbeKinds[1].CriteriaKey, "PRG|6|9||2|0|0|3|0");
  EXPECT_EQ(groups[1].Sections[0].PartKinds[7].CriteriaKey, "PG|3|4");
  EXPECT_EQ(groups[2].Sections[2].NetKinds[1].CriteriaKey, "NG|9|4|0|1");
  // Pad keys start with NG like the net keys above, so the letters alone do not tell the two
  // families apart; bead keys start with BG.
  EXPECT_EQ(groups[1].Sections[3].PadKinds[1].CriteriaKey, "NG|3|0|2");
  EXPECT_EQ(groups[1].Sections[4].BeadKinds[2].CriteriaKey, "BG|2|0|1");
}

// Walks the whole catalogue and looks the kinds up by caption, except the tooling kind, then
// compares their codes as one line of text. A caption used in several groups must carry the same
// codes in each of them.
TEST_F(CompareCatalogue, EveryKindCarriesItsCodesLayoutAndDescription) {
  // Probe kinds: pad, net match, net change, coverage, clearance tests, pair list and mode, shown
  // columns, revision actions, description.
  const std::map<std::string, std::string> probes = {
      {"All Probes", "0 0 0 0 0 0 0 1111111111 0 7116"},
      {"Probes Missing Pads", "3 0 0 0 0 0 0 1111111111 132 7100"},
      {"Probes Missing Pads: Loss Of Coverage", "3 9 0 1 0 0 0 1111111111 132 7100"},
      {"Missing Pads: Move To Drilled Alternates", "3 9 0 2 0 0 0 1111111111 132 7114"},
      {"Probes Missing Pads: Move To New Drill", "3 9 0 3 0 0 0 1111111111 132 7115"},
      {"Probes Hitting Shifted Pads", "7 0 0 0 4 0 0 1111111111 132 7119"},
      {"Probes Hitting Masked Pads", "6 0 0 0 0 0 0 1111111111 132 7120"},
      {"Probes Hitting Undersized Pads", "5 0 0 0 0 0 0 1111111111 132 7121"},
      {"Probe Net Change", "1 0 8 0 0 0 0 1111111111 132 7122"},
      {"Inactive Probes: No Pad Contact, No Net Match", "3 8 0 0 1 0 0 1111111111 132 7123"},
      {"Probes Too Close To Parts", "0 0 0 0 2 0 0 1111000111 132 7125"},
      {"Probes Hitting Parts", "0 0 0 0 3 0 0 1111000111 0 7126"},
      {"Probes Too Close To PPins", "0 0 0 0 5 0 0 1111000111 0 7126"},
      {"Inactive Probes Hitting Parts", "3 8 0 0 3 0 0 1111000111 132 7128"},
      {"Inactive Probes: Check Part Clearance", "3 8 0 0 2 0 0 1111000111 132 7129"},
      {"All CB1 And CB2 Probes", "0 0 0 0 0 1 0 1111111111 0 7135"},
      {"CB1 Probes Missing On CB2", "0 0 0 0 0 1 1 1111111111 0 7136"},
      {"Matching CB1 And CB2 Probes", "0 0 0 0 0 1 2 1111111111 0 7137"},
      {"CB2 Probes Missing On CB1", "0 0 0 0 0 1 3 1111111111 0 7139"},
  };
  // Part kinds: board scope, match class, compare test, shown columns, actions, description, pins
  // grid width.
  const std::map<std::string, std::string> parts = {
      {"All Parts", "0 0 0 1111111111 0 7113 1000"},
      {"Parts Moved", "0 3 4 1100011011 126 7112 1000"},
      {"Parts Added", "2 6 0 1111101111 15 7111 1000"},
      {"Parts Added, All Pins Are Probed", "2 6 10 1111101111 15 7111 1000"},
      {"Parts Deleted", "1 5 0 1100101000 136 7110 1000"},
      {"Value Changes", "0 3 1 1101000100 0 7104 1000"},
      {"Parts Footprint Changed", "0 3 5 1110111011 136 7103 1000"},
      {"Same Location Renamed", "0 4 3 1111100011 0 7127 1000"},
      {"Parts Lost Probes", "1 3 6 1111101111 136 7109 2400"},
      {"Pin Nets Changed", "1 3 9 1100100001 14 7130 2700"},
      {"Package Changes", "0 3 2 1110100011 136 7105 1000"},
      {"Probing Undersized Pads", "1 0 7 1100101011 136 7108 2400"},
  };
  // Net and net-list kinds: net test, probe coverage, pads available, shown columns, description.
  const std::map<std::string, std::string> nets = {
      {"All Nets", "0 0 0 1111000 7117"},
      {"Full Probe Coverage Loss, No Pads Available", "9 1 2 1111000 7100"},
      {"Probe Coverage Loss, Add New Probe", "9 1 4 1111000 7134"},
      {"Probe Coverage Loss, Move To Drilled Alternate", "9 1 3 1111000 7138"},
      {"Missing Some Or All Probes", "9 4 0 1111000 7106"},
      {"Add Probes New Nets", "6 5 1 1111000 7107"},
      {"New Nets", "6 0 0 1111000 7101"},
      {"Missing Nets", "7 0 0 1111000 7102"},
      {"Unprobed, Pins Changed", "12 5 1 1111000 7131"},
      {"Probed, Pins Changed", "12 3 1 1111000 7132"},
      {"Renamed Nets", "3 0 0 1111000 7124"},
  };
  // Kept apart from nets because Renamed Nets is a caption in both, with seven columns there and
  // four here; a single map could hold just one of them.
  const std::map<std::string, std::string> netLists = {{"Net List - All Nets", "0 0 0 1111 7117"},
                                                       {"Renamed Nets", "3 0 0 1111 7124"}};
  // Layer test, then side: 1 in the top entries and 2 in the bottom ones. Pads and beads share
  // this table.
  const std::map<std::string, std::string> pads = {
      {"Missing Pads, Top", "3 1"},
      {"Missing Pads, Bottom", "3 2"},
      {"Shifted Pads, Top", "7 1"},
      {"Shifted Pads, Bottom", "7 2"},
      {"Pad Type Changed, Top", "9 1"},
      {"Pad Type Changed, Bottom", "9 2"},
      {"All Top", "0 1"},
      {"All Bottom", "0 2"},
      {"Missing Beads Top", "2 1"},
      {"Missing Beads Bottom", "2 2"},
      {"Missing Traces Top", "4 1"},
      {"Missing Traces Bottom", "4 2"},
      {"Shifted Traces Top", "5 1"},
      {"Shifted Traces Bottom", "5 2"},
  };
  // Joins the numbers without a separator, so 1, 3, 2 reads 132. An empty list would give no
  // digit, so a 0 in the tables means a list holding a 0.
  auto actions = [](const std::vector<int32_t>& list) {
    std::string s;
    for (int32_t a : list) s += std::to_string(a);
    return s;
  };
  int kinds = 0;
  for (const auto& group : CompareReportGroups()) {
    for (const auto& s : group.Sections) {
      for (const auto& k : s.ProbeKinds) {
        ++kinds;
        // Stops with the caption as message when the table lacks it; at() below would throw
        // instead.
        ASSERT_TRUE(probes.count(k.Caption)) << k.Caption;
        // The order must match the table's. For "Probes Too Close To Parts" the codes read 0 0 0 0
        // 2 0 0, then 1111000111 for columns 5 to 7 hidden, action text 132 and description 7125.
        const std::string got = std::to_string(k.PadTest) + " " + std::to_string(k.NetMatchTest) + " " +
                                std::to_string(k.NetChangeTest) + " " + std::to_string(k.CoverageTest) + " " +
                                std::to_string(k.ClearanceTest) + " " + std::to_string(k.PairList) + " " +
                                std::to_string(k.PairMode) + " " + Shown(k.Columns) + " " +
                                actions(k.ActionList) + " " + std::to_string(k.DescriptionId);
        EXPECT_EQ(got, probes.at(k.Caption)) << group.Caption << " / " << k.Caption;
        EXPECT_EQ(k.NetConnect, 6);
        EXPECT_TRUE(k.PadFilter.empty());
      }
      for (const auto& k : s.PartKinds) {
        ++kinds;
        ASSERT_TRUE(parts.count(k.Caption)) << k.Caption;
        // Grid column 5 comes last: 1000 is the hook's width, while 2400 and 2700 belong to kinds
        // with a width of their own. The cast keeps decimals out of the text.
        const std::string got = std::to_string(k.BoardScope) + " " + std::to_string(k.MatchClass) + " " +
                                std::to_string(k.PartCompareTest) + " " + Shown(k.Columns) + " " +
                                actions(k.ActionList) + " " + std::to_string(k.DescriptionId) + " " +
                                std::to_string(static_cast<int>(k.Columns.GridColumnWidth[5]));
        EXPECT_EQ(got, parts.at(k.Caption)) << group.Caption << " / " << k.Caption;
      }
      for (const auto* list : {&s.NetKinds, &s.NetListKinds}) {
        // Both lists hold the same type, so the address tells which one is being walked and picks
        // its table.
        const auto& table = list == &s.NetKinds ? nets : netLists;
        for (const auto& k : *list) {
          ++kinds;
          ASSERT_TRUE(table.count(k.Caption)) << k.Caption;
          const std::string got = std::to_string(k.NetCompareTest) + " " +
                                  std::to_string(k.ProbeCoverageTest) + " " +
                                  std::to_string(k.PadsAvailableTest) + " " + Shown(k.Columns) + " " +
                                  std::to_string(k.DescriptionId);
          EXPECT_EQ(got, table.at(k.Caption)) << group.Caption << " / " << k.Caption;
          EXPECT_EQ(k.NetSelector, 0);
        }
      }
      for (const auto* list : {&s.PadKinds, &s.BeadKinds}) {
        for (const auto& k : *list) {
          ++kinds;
          ASSERT_TRUE(pads.count(k.Caption)) << k.Caption;
          EXPECT_EQ(std::to_string(k.LayerTest) + " " + std::to_string(k.Side), pads.at(k.Caption))
              << k.Caption;
          EXPECT_EQ(k.DescriptionId, 0);
          EXPECT_EQ(Shown(k.Columns), "11111");  // the net every row writes has no column
          EXPECT_EQ(k.Columns.ColumnTitle.back(), "Y");
        }
      }
      for (const auto& k : s.ToolingKinds) {
        ++kinds;
        EXPECT_EQ(k.Caption, "Pressure Rods Hitting Parts");
        EXPECT_EQ(k.ToolingTest, 1);
        // The hook's 1000 would show here if the grid were read.
        EXPECT_EQ(k.Columns.GridColumnWidth[1], 0);  // the tooling layout reads no grid
      }
    }
  }
  // The groups add up to 7, 45, 24 and 4 kinds. Without the count, a list left empty would pass
  // the loops unseen.
  EXPECT_EQ(kinds, 80);  // every kind of the catalogue was checked
}

TEST_F(CompareCatalogue, LayoutsDescriptionsAndTheRememberedGroup) {
  const ReportColumnLayout nets = gfDefaultReportColumns(kFamilyNets);
  EXPECT_EQ(nets.ColumnTitle[5], "Review");
  EXPECT_EQ(nets.ColumnTitle[7], "Description");
  const ReportColumnLayout list = gfDefaultReportColumns(kFamilyNetList);
  EXPECT_EQ(list.ColumnTitle[3], "Part");
  EXPECT_EQ(list.ColumnWidth[2], 32);
  const ReportColumnLayout probes = gfDefaultReportColumns(kFamilyProbes);
  EXPECT_EQ(probes.ColumnTitle[10], "Pins Affected");
  EXPECT_EQ(probes.ColumnWidth[8], 38);
  // The hook's 12 widths are all kept, while a probe layout has 11 columns: column 0 and the ten
  // that Shown writes.
  EXPECT_EQ(probes.GridColumnWidth.size(), 12u);  // the grid may have more columns than the layout

  EXPECT_EQ(gfLoadResText(7111), "Board 2 parts with no equivalently named parts on board 1. ");
  EXPECT_EQ(gfLoadResText(7138), "Nets that have lost existing probe coverage, and drilled alternates are available");
  // The board-2 probes without a match have a text of their own beside those of the other pair lists.
  EXPECT_EQ(gfLoadResText(7139), "Probes on board 2 that do not have a matching probe on board 1");
  // Covers 40 numbers, including 7118 and 7133, which the tables above do not use.
  for (int16_t id = 7100; id <= 7139; ++id) EXPECT_FALSE(gfLoadResText(id).empty()) << id;
  // ICT access pads and beads: five columns, the net written after them without a column.
  for (int32_t family : {kFamilyPads, kFamilyBeads}) {
    const ReportColumnLayout pads = gfDefaultReportColumns(family);
    EXPECT_EQ(pads.ColumnTitle, (std::vector<std::string>{"", "CB", "Type", "Size", "X", "Y"})) << family;
    EXPECT_EQ(pads.ColumnShown, (std::vector<bool>{false, true, true, true, true, true})) << family;
    EXPECT_EQ(pads.ColumnWidth, (std::vector<int16_t>{3, 3, 26, 10, 10, 10})) << family;
  }

  // Has to come before the first save, since it reads the value used when nothing is stored.
  EXPECT_EQ(gfGetCompareReportGroupSetting(), 0);  // a fresh installation
  gsSaveCompareReportGroupSetting(2);
  EXPECT_EQ(gfGetCompareReportGroupSetting(), 2);
  // The groups are 0 to 3, so 7 names none and reads back as 0.
  gsSaveCompareReportGroupSetting(7);
  EXPECT_EQ(gfGetCompareReportGroupSetting(), 0);
  // Stores a text that is not a number, which also reads as group 0.
  SaveTarnwickSetting("CompareReport", "x");
  EXPECT_EQ(gfGetCompareReportGroupSetting(), 0);
}

}  // namespace
}  // namespace qx::test
