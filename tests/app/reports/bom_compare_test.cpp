// The import wizard's comparisons: the parts group, duplicates, group order and the four group
// kinds, search pairing, value changes, and two BOMs made from the video placement file whose
// view counts follow from the test's own edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/base/session.h"
#include "app/model/compare_records.h"
#include "app/reports/bom_compare.h"
#include "app/reports/bom_wizard.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using BomCompareTest = ShellTest;

// A record with only the given fields filled. The device doubles as the grouping key:
// psBuildPartsGroups takes its keys from Device, and a part number parsed from a file shows up
// under Device as well.
PartRecord BctItem(const std::string& part, const std::string& device = {}, const std::string& value = {}) {
  PartRecord r;
  r.Part = part;
  r.Device = device;
  r.Value = value;
  return r;
}

TEST_F(BomCompareTest, PartsGroupHoldsNamesRecordAndLooksUp) {
  clsPartsGroup g;
  // Positions count from 1, so LookUpPart can return 0 for "not found", and reading a position
  // past the end gives an empty name instead of failing.
  EXPECT_EQ(g.PartsCount(), 0);
  EXPECT_EQ(g.PartsGroupString(), "");
  EXPECT_EQ(g.Part(1), "");
  EXPECT_EQ(g.LookUpPart("R1"), 0);
  // Position 0 means "append": the three names land at 1, 2 and 3.
  for (const char* n : {"R1", "R2", "R3"}) g.SetPart(0, n);
  EXPECT_EQ(g.PartsCount(), 3);
  EXPECT_EQ(g.PartsGroupString(), "R1, R2, R3");
  EXPECT_EQ(g.LookUpPart("r2"), 2);
  clsPartsGroup gap;
  gap.SetPart(0, "R1");
  gap.SetPart(0, "R2");
  // Writing past the end grows the group. With two names held, position 5 leaves 3 and 4 empty,
  // and the empty names still count and still take their place between the commas.
  gap.SetPart(5, "R5");
  EXPECT_EQ(gap.PartsCount(), 5);
  EXPECT_EQ(gap.Part(3), "");
  EXPECT_EQ(gap.PartsGroupString(), "R1, R2, , , R5");
  // A position that already exists is overwritten in place, so the count stays 5.
  gap.SetPart(2, "X2");
  EXPECT_EQ(gap.Part(2), "X2");
  EXPECT_EQ(gap.PartsCount(), 5);
  // Only the upper side is lenient: a position past the end reads as empty, a negative one throws.
  EXPECT_THROW(gap.Part(-1), std::out_of_range);
  // The first position passing either test wins.
  clsPartsGroup filtered;
  // R10 goes in first on purpose. With no filter only the exact name at position 2 fits "R1"; once
  // the "*" definition is on, R10 at position 1 passes too and is met earlier.
  filtered.SetPart(0, "R10");
  filtered.SetPart(0, "R1");
  EXPECT_EQ(filtered.LookUpPart("R1"), 2);
  MatchFilters()[0].enabled = true;
  MatchFilters()[0].defs = {MatchDef{"", "", "", "*"}};
  EXPECT_EQ(filtered.LookUpPart("R1"), 1);
  // The filter is still enabled here but has no definitions, and the lookup falls back to the
  // plain name match.
  MatchFilters()[0].defs.clear();
  EXPECT_EQ(filtered.LookUpPart("R1"), 2);
  std::vector<std::string> record{"a", "b"};
  g.SetRecord(record);
  // The group keeps its own copy of the record, so changing the caller's vector afterwards must
  // not show in what GetRecord returns.
  record[0] = "changed";
  std::vector<std::string> back;
  g.GetRecord(back);
  EXPECT_EQ(back, (std::vector<std::string>{"a", "b"}));
}

TEST_F(BomCompareTest, DuplicatesGroupsOrderAndKinds) {
  PartsList dup;
  // Each pair of equal names, in any case, gives one row. C1 stands three times with devices A, B
  // and C, so the pairs are A-B, A-C and B-C: three rows whose first devices are A, A and B. R1
  // stands once and gives none.
  psFindDuplicateParts({BctItem("C1", "A"), BctItem("c1", "B"), BctItem("R1"), BctItem("C1", "C")}, dup);
  ASSERT_EQ(dup.Count(), 3);
  EXPECT_EQ(dup.Items[0].Device, "A");
  EXPECT_EQ(dup.Items[1].Device, "A");
  EXPECT_EQ(dup.Items[2].Device, "B");
  EXPECT_TRUE(dup.Built);
  // One name on 500 lines would give 124,750 rows: the list stops at its limit.
  std::vector<PartRecord> repeated(500, BctItem("R1"));
  // False reports that the list was cut short. A name on n lines gives n(n-1)/2 rows, so 500 lines
  // would need 500*499/2 = 124,750, while the 400 lines below need 400*399/2 = 79,800 and must
  // come out complete with a true result.
  EXPECT_FALSE(psFindDuplicateParts(repeated, dup));
  EXPECT_EQ(dup.Items.size(), kBomDuplicateRowsLimit);
  repeated.resize(400);  // 79,800 rows fit
  EXPECT_TRUE(psFindDuplicateParts(repeated, dup));
  EXPECT_EQ(dup.Items.size(), 79800u);

  BomPartsGroups groups;
  // Keys are compared without regard to case and keep their first spelling, so "ca" joins "CA". X6
  // has no device and forms no group. The order is not a plain string sort: "C" comes after "c1"
  // and "CA", the longer keys that begin with it.
  psBuildPartsGroups(groups, {BctItem("X1", "CA"), BctItem("X2", "C"), BctItem("X3", "B2"), BctItem("X4", "c1"),
                              BctItem("X5", "ca"), BctItem("X6")});
  std::vector<std::string> keys;
  for (const auto& g : groups.Items()) keys.push_back(g->Key());
  EXPECT_EQ(keys, (std::vector<std::string>{"B2", "c1", "CA", "C"}));
  EXPECT_EQ(groups.Find("ca")->PartsGroupString(), "X1, X5");

  // The four kinds over two sources.
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardCompare);
  const std::string one = WriteFile("one.txt",
                                    "R1      PN-A\nR2      PN-A\nC1      PN-B\nC2      PN-B\nU1      PN-C\n"
                                    "Q1      PN-D\n");
  const std::string two = WriteFile("two.txt",
                                    "R2      pn-a\nR1      pn-a\nC2      PN-B\nC3      PN-B\nU1      PN-C\n"
                                    "U2      PN-C\nD1      PN-E\n");
  for (int s = 0; s < 2; ++s) {
    wizard.SelectSource(s);
    ASSERT_TRUE(wizard.LoadAndShowSource(s == 0 ? one : two));
    // Fixed-width fields, given as code, first column and the column after the last: code 1 reads
    // columns 1-8 as the part, code 8 reads 9-16 as the part number.
    wizard.MutableParsers()[0].Fields = {{false, false, 1, 1, 9, 0}, {false, false, 8, 9, 17, 0}};
    wizard.RunParse(s);
  }
  wizard.EnsurePartsGroups();
  // Kind 0 lists the keys found in both sources, kind 1 those of them whose parts differ, kind 2
  // keys of the first source only, kind 3 keys of the second only. PN-A is missing from kind 1
  // because R1, R2 against R2, R1 differs only in order. A key or count equal on both sides is
  // written once; the part lists are written for both sides.
  const struct {
    int kind;
    std::vector<BomWizard::GroupRow> rows;
  } cases[] = {
      {0,
       {{"PN-A", "2", "R1, R2\r\nR2, R1"}, {"PN-B", "2", "C1, C2\r\nC2, C3"}, {"PN-C", "1\r\n2", "U1\r\nU1, U2"}}},
      {1, {{"PN-B", "2", "C1, C2\r\nC2, C3"}, {"PN-C", "1\r\n2", "U1\r\nU1, U2"}}},
      {2, {{"PN-D", "1", "Q1"}}},
      {3, {{"PN-E", "1", "D1"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wizard.ComparePartsGroups(c.kind), static_cast<int32_t>(c.rows.size())) << c.kind;
    EXPECT_EQ(wizard.GroupRows(), c.rows) << c.kind;
  }
  // The "Part Number" filter pairs keys its rules rewrite.
  MatchFilters()[2].enabled = true;
  // The rule makes PN-E and PN-D the same key. The group known only to source 1 then has a
  // partner, kind 2 becomes empty and kind 0 grows from three rows to four. The two spellings
  // still differ, so the row shows both.
  MatchFilters()[2].defs = {MatchDef{"E", "D", "", ""}};
  EXPECT_EQ(wizard.ComparePartsGroups(2), 0);
  EXPECT_EQ(wizard.ComparePartsGroups(0), 4);
  EXPECT_EQ(wizard.GroupRows()[3].Keys, "PN-D\r\nPN-E");
}

TEST_F(BomCompareTest, SearchHitsPairedByTheirOrder) {
  auto hit = [](const char* part, const char* term) {
    PartRecord r;
    r.Part = part;
    r.SearchTerm = term;
    return r;
  };
  PartsList combined;
  // Hits are paired per term, the n-th of one list with the n-th of the other, and the rows follow
  // the order of the terms. "x" has three hits against one (A3 counts although its term is "X"),
  // so A2 and A3 get an empty partner; "z" has a hit only on the second side, which leaves the
  // first side empty.
  psMergeSearchResults(combined, {hit("A1", "x"), hit("A2", "x"), hit("A3", "X"), hit("B1", "y")},
                       {hit("C1", "x"), hit("D1", "z")}, "x|y|z");
  std::vector<std::string> parts;
  for (const auto& r : combined.Items) parts.push_back(r.Part);
  EXPECT_EQ(parts, (std::vector<std::string>{"A1\r\nC1", "A2\r\n", "A3\r\n", "B1\r\n", "\r\nD1"}));
  EXPECT_TRUE(combined.Built);
}

TEST_F(BomCompareTest, ValueChangesAndMergedLists) {
  const std::vector<PartRecord> a{BctItem("R1", "", "10k"), BctItem("R2", "", "10k"), BctItem("R3", "", ""),
                                  BctItem("R4", "", "0"), BctItem("", "", "1"), BctItem("R5", "", "1")};
  const std::vector<PartRecord> b{BctItem("r1", "", "10000"), BctItem("R2", "", "12k"), BctItem("R3", "", "5"),
                                  BctItem("R4", "", "")};
  PartsList changes;
  // Values are compared as numbers: 10k against 10000 is no change, 10k against 12k is. R3, empty
  // in the first list and 5 in the second, gives no row either, and R5 has no partner to compare
  // with.
  psBuildValueChanges(a, b, changes);
  ASSERT_EQ(changes.Count(), 1);  // R2; not R4, whose "0" against an empty value reads 0 against 0
  EXPECT_EQ(changes.Items[0].Value, "10k\r\n12k");
  PartsList combined, unmatched;
  psMergePartsLists(combined, unmatched, a, b, false);
  EXPECT_EQ(combined.Count(), 4);
  EXPECT_EQ(combined.Items[0].Part, "R1");  // equal names in any case: one name
  EXPECT_EQ(unmatched.Count(), 1);            // R5 (the nameless item is in neither)
  std::vector<PartRecord> missing;
  // Unlike the merge above, this list does include the item without a name, hence 2 here against 1
  // unmatched.
  EXPECT_EQ(psListMissingParts(missing, a, b), 2);  // the nameless item and R5
}

// Ref and Val of each line of the video placement file (its heading line included) as part, value
// and part number.
std::vector<std::vector<std::string>> BctReadVideoRows() {
  std::ifstream in(
      (std::filesystem::path(quorvex::test::SharedDataDir()) / "pnp" / "video-pos.csv").string());
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    // getline cuts at the line feed only, so a carriage return from a CRLF file would otherwise
    // stay at the end of the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Ref and Val, unquoted (a value may hold a comma inside its quotes).
    std::vector<std::string> cells;
    size_t i = 0;
    for (int c = 0; c < 2; ++c) {
      std::string cell;
      // A quoted cell ends at the next quote, and the step of 2 passes that quote and the comma
      // after it. For "C1","100nF" the closing quote is at 3, the cell is the two characters from
      // 1, and the next cell starts at 5.
      if (i < line.size() && line[i] == '"') {
        const size_t close = line.find('"', i + 1);
        cell = line.substr(i + 1, close - i - 1);
        i = close + 2;
      } else {
        const size_t comma = line.find(',', i);
        cell = line.substr(i, comma - i);
        i = comma + 1;
      }
      cells.push_back(cell);
    }
    // With the value repeated as part number, all parts of one value form one part number group,
    // which gives the group comparisons large groups to work on.
    rows.push_back({cells[0], cells[1], cells[1]});  // part, value, part number
  }
  return rows;
}

// Two BOMs from the video placement file with a part number column (a copy of "Val"): source 2
// lacks three parts, has two values changed, one part twice and one part number changed.
TEST_F(BomCompareTest, VideoBomsCountsFollowTheEdits) {
  QUORVEX_REQUIRE_SHARED_DATA("pnp");
  const auto rows = BctReadVideoRows();
  // The heading line plus 186 parts. The heading is kept and goes through the wizard as an
  // ordinary item, so it counts in the totals below.
  ASSERT_EQ(rows.size(), 187u);
  auto second = rows;
  // Names, not positions, are remembered here, so the rows can be left out at the end while the
  // edits below still use the positions of the untouched list.
  const std::set<std::string> dropped{second[5][0], second[6][0], second[7][0]};
  second[10][1] = "999K";
  second[11][1] = "1.5pF";
  second[12][2] = "NEW-PN";
  // The copy is added at the end, so source 2 holds this part twice: 187 + 1 - 3 = 185 rows.
  second.push_back(second[20]);
  std::vector<std::vector<std::string>> kept;
  for (const auto& r : second)
    if (!dropped.count(r[0])) kept.push_back(r);
  // Every cell is quoted, so a value that holds a comma stays one cell when the wizard splits the
  // line.
  auto write = [&](const std::string& name, const std::vector<std::vector<std::string>>& data) {
    std::string text;
    for (const auto& r : data) text += "\"" + r[0] + "\",\"" + r[1] + "\",\"" + r[2] + "\"\r\n";
    return WriteFile(name, text);
  };
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardCompare);
  wizard.SetListFirstOnly(false);
  const std::string files[] = {write("bom1.csv", rows), write("bom2.csv", kept)};
  for (int s = 0; s < 2; ++s) {
    wizard.SelectSource(s);
    ASSERT_TRUE(wizard.LoadAndShowSource(files[s]));
    wizard.SetDelimiterIndex(2);
    // The fields are changed by index and not assigned as a whole, so three entries must already
    // exist at this point; that is why the file is loaded and the delimiter chosen first.
    auto& fields = wizard.MutableParsers()[1].Fields;
    fields[0].FieldCode = 1;
    fields[1].FieldCode = 3;
    fields[2].FieldCode = 8;
    wizard.RunParse(s);
  }
  ASSERT_EQ(wizard.BOMItems(0).Count(), 187);
  ASSERT_EQ(wizard.BOMItems(1).Count(), 185);
  // Counts the test computes from its own data.
  std::map<std::string, std::vector<std::string>> pn1, pn2;
  std::map<std::string, std::string> value2;
  // Keys are put in upper case because the wizard groups part numbers without regard to case;
  // otherwise the expected counts could split a group the wizard joins.
  for (const auto& r : rows) pn1[platform::AsciiUpper(r[2])].push_back(r[0]);
  for (const auto& r : kept) {
    pn2[platform::AsciiUpper(r[2])].push_back(r[0]);
    // emplace keeps the first value seen for a name, so a part standing twice is compared by its
    // first line, as the wizard pairs it.
    value2.emplace(r[0], r[1]);
  }
  int k0 = 0, k1 = 0, k2 = 0, k3 = 0, changed = 0;
  for (const auto& [key, parts] : pn1) {
    const auto other = pn2.find(key);
    if (other == pn2.end()) {
      ++k2;
      continue;
    }
    ++k0;
    std::set<std::string> there(other->second.begin(), other->second.end());
    // The size test is needed next to the name test: a part listed twice on one side would be
    // hidden by the set, but still makes the two lists differ in length.
    bool all = parts.size() == other->second.size();
    for (const auto& p : parts) all = all && there.count(p);
    if (!all) ++k1;
  }
  for (const auto& [key, parts] : pn2) k3 += pn1.count(key) ? 0 : 1;
  for (const auto& r : rows)
    if (value2.count(r[0]) && value2[r[0]] != r[1]) ++changed;
  EXPECT_EQ(changed, 2);
  // View 7 holds the paired parts, 187 - 3 = 184; view 9 the three left out of source 2; view 13
  // the changed values. View 10 stays empty because the edits add no new name to source 2, only a
  // second line for an existing one.
  const struct {
    int view;
    int count;
  } views[] = {{7, 184}, {9, 3}, {10, 0}, {13, changed}, {8, 0}, {11, 0}, {12, 0}, {19, 0}};
  for (const auto& v : views) {
    wizard.ShowView(v.view);
    EXPECT_EQ(static_cast<int>(wizard.Display().size()), v.count) << v.view;
  }
  const int kinds[] = {k0, k1, k2, k3};
  // Views 21 to 24 show the four group kinds 0 to 3.
  for (int kind = 0; kind < 4; ++kind) {
    wizard.ShowView(21 + kind);
    EXPECT_EQ(static_cast<int>(wizard.GroupRows().size()), kinds[kind]) << 21 + kind;
  }
  // These guard the test itself: if the edits stopped producing a changed group or a new part
  // number, the comparisons above could pass on zeros.
  EXPECT_GT(k1, 0);
  EXPECT_GT(k3, 0);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(BomCompareTest, FindInThePartsAndSourceGrids) {
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  ASSERT_TRUE(wizard.LoadAndShowSource(WriteFile("f.csv", "R1,10K,P1\nR2,110K,P2\nR3,10k,P3\nR4,10K0,P4\nX9,abc,Q\n")));
  wizard.SetDelimiterIndex(2);
  auto& fields = wizard.MutableParsers()[1].Fields;
  fields[0].FieldCode = 1;
  fields[1].FieldCode = 3;
  fields[2].FieldCode = 9;
  wizard.RunParse(0);
  ASSERT_EQ(wizard.Display().size(), 5u);
  const struct {
    const char* text;
    bool all, whole;
    int32_t column;
    std::vector<int32_t> hits;  // then a miss
  } cases[] = {
      {"10k", true, false, -1, {0, 1, 2, 3}},
      {"10K", true, true, -1, {0, 2}},
      {"P*", false, true, 8, {}},  // "Package" is not searched with "Current Column"
      {"r?", false, true, 0, {0, 1, 2, 3}},
  };
  // Find remembers where it stopped, so repeated calls walk through the hits in row order. After
  // the miss that ends a case the search begins at the top again, which the next case's first hit
  // relies on. Without "whole", "10k" also fits 110K and 10K0; with it only rows 0 and 2 remain.
  for (const auto& c : cases) {
    for (int32_t hit : c.hits) EXPECT_EQ(wizard.Find(c.text, c.all, c.whole, c.column), hit) << c.text;
    // Cleared first, so that the message checked below must come from this one failing call.
    messages->ClearShown();
    EXPECT_EQ(wizard.Find(c.text, c.all, c.whole, c.column), -1) << c.text;
    EXPECT_EQ(messages->Last().text, "Text not found!");
    EXPECT_EQ(messages->Last().title, "Find Text");
  }
  // A change of view starts again at row 0.
  EXPECT_EQ(wizard.Find("R", true, false, -1), 0);
  EXPECT_EQ(wizard.Find("R", true, false, -1), 1);
  // No search runs while view 0 is shown, so coming back to view 1 finds the position unchanged,
  // just after row 1.
  wizard.ShowView(0);
  wizard.ShowView(1);
  EXPECT_EQ(wizard.Find("R", true, false, -1), 2);  // the same view: it goes on
  wizard.ShowView(5);
  EXPECT_EQ(wizard.Find("R", true, false, -1), -1);
  // The source grid: the cell must be the whole pattern.
  wizard.ShowView(1);
  // From here on the search runs over the source cells. "Whole" is off, yet "10K" skips 110K and
  // 10K0; only the asterisks let it match part of a cell.
  wizard.SetFindTarget(1);
  EXPECT_EQ(wizard.Find("10K", true, false, -1), 0);
  EXPECT_EQ(wizard.Find("10K", true, false, -1), 2);
  // A new pattern does not restart the search. Row 0 would fit too, but the search goes on after
  // row 2 and stops at 10K0 in row 3.
  EXPECT_EQ(wizard.Find("*10K*", true, false, -1), 3);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// Loads two fixed-width BOMs into a wizard without parsing them, which leaves the parsing to the
// report calls. The file names matter: the reports use them, without folder and extension, as the
// names of the BOMs.
class BomReportTest : public ShellTest {
 protected:
  // Part 1-8, value 9-16, part number 17-24.
  void LoadTwo(BomWizard& wizard, const std::string& one, const std::string& two) {
    wizard.SetWizardType(kBomWizardCompare);
    const std::string files[] = {WriteFile("a/Rev A.txt", one), WriteFile("b/Rev B.bom", two)};
    for (int s = 0; s < 2; ++s) {
      wizard.SelectSource(s);
      // A fatal assertion leaves only this helper, not the test that called it, so a failed load
      // also shows as failures further down in the test.
      ASSERT_TRUE(wizard.LoadAndShowSource(files[s]));
      wizard.MutableParsers()[0].Fields = {
          {false, false, 1, 1, 9, 0}, {false, false, 3, 9, 17, 0}, {false, false, 8, 17, 25, 0}};
    }
    wizard.SelectSource(0);
  }
};

TEST_F(BomReportTest, BomToBomAndPartNumberReports) {
  BomWizard wizard;
  LoadTwo(wizard,
          "R1      10K     PN1\nR2      1K      PN1\nC1      1K      PN2\n",
          "R1      10000   PN1\nC1      2K      PN2\nC2      2K      PN2\n");
  // Column widths follow the data, not the headings, with two blanks between columns. Part is 2
  // wide from 1, Value 5 wide from 5, Device 3 wide from 12, which gives 15 dashes and lets "Part"
  // run into "Value". R1 is no value change, since 10K equals 10000. C2, known to BOM 2 only, is
  // missing from the combined list and appears only in its own section.
  const std::string bomToBom =
      "Quorvex BOM To BOM Comparison Report\r\n"
      "BOM 1: Rev A, BOM 2: Rev B\r\n"
      "2026-12-18\r\n"
      "Total Rev A Parts: 3\r\n"
      "Total Rev B Parts: 3\r\n"
      "Rev A Parts Not In Rev B: 1\r\n"
      "Rev B Parts Not In Rev A: 1\r\n"
      "Value Change: 1\r\n"
      "\r\n"
      "Combined List Rev A Rev B\r\n"
      "\r\n"
      "   PartValue  Device\r\n"
      "---------------\r\n"
      "1: R1  10K    PN1\r\n"
      "2: R1  10000  PN1\r\n"
      "\r\n"
      "1: R2  1K     PN1\r\n"
      "2: None\r\n"
      "\r\n"
      "1: C1  1K     PN2\r\n"
      "2: C1  2K     PN2\r\n"
      "\r\n"
      "\r\n"
      "Rev A Parts Not In Rev B: 1\r\n"
      "\r\n"
      "   PartValue  Device\r\n"
      "---------------\r\n"
      "1: R2  1K     PN1\r\n"
      "\r\n"
      "Rev B Parts Not In Rev A: 1\r\n"
      "\r\n"
      "   PartValue  Device\r\n"
      "---------------\r\n"
      "2: C2  2K     PN2\r\n"
      "\r\n"
      "Value Changes: 1\r\n"
      "\r\n"
      "   PartValue  Device\r\n"
      "---------------\r\n"
      "1: C1  1K     PN2\r\n"
      "2: C1  2K     PN2\r\n"
      "\r\n";
  EXPECT_EQ(wizard.ComparisonReportText(0, "2026-12-18"), bomToBom);
  EXPECT_TRUE(wizard.Parsed(0) && wizard.Parsed(1));  // parsed on the way

  // Part numbers: PN1 holds R1, R2 against R1; PN2 holds C1 against C1, C2.
  const std::string partNumbers =
      "Quorvex BOM To BOM Part Number Comparison Report\r\n"
      "BOM 1: Rev A, BOM 2: Rev B\r\n"
      "2026-12-18\r\n"
      "\r\n"
      "Merged Part Numbers Parts Group Changes: 2\r\n"
      "\r\n"
      "1: PN1                 2   R1, R2\r\n"
      "2: PN1                 1   R1\r\n"
      "\r\n"
      "1: PN2                 1   C1\r\n"
      "2: PN2                 2   C1, C2\r\n"
      "\r\n";
  // Both part numbers exist in both BOMs, so there is nothing without a match, and the report has
  // no section for it.
  EXPECT_EQ(wizard.ComparisonReportText(1, "2026-12-18"), partNumbers);

  // Written through the save dialog; a cancelled dialog writes nothing.
  messages->QueueCancel();
  EXPECT_FALSE(wizard.ComparisonReportMenu(0));
  const std::string path = (dir / "report.rpt").string();
  messages->QueueText(path);
  ASSERT_TRUE(wizard.ComparisonReportMenu(1));
  const std::string written = ReadFile(path);
  // The menu call is given no date, so the texts are compared only from the blank line after the
  // date onwards.
  EXPECT_EQ(written.substr(written.find("\r\n\r\nMerged")), partNumbers.substr(partNumbers.find("\r\n\r\nMerged")));
  EXPECT_FALSE(wizard.ComparisonReportMenu(2));  // "CB To BOM" without a board
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(BomReportTest, BomToBomWithASearchSectionOfTwoTerms) {
  BomWizard wizard;
  LoadTwo(wizard,
          "R1      10K     PN1\nR2      1K      PN1\nC1      1K      PN2\n",
          "R1      10000   PN1\nC1      2K      PN2\nC2      2K      PN2\n");
  // The terms are searched as text, not as numbers: "10K" does not find R1 of BOM 2, whose value
  // is written 10000.
  wizard.SetSearchText("10K|2K");
  // "10K" is found in BOM 1 only, "2K" twice in BOM 2: three rows paired by term, the empty
  // side written as its bare number.
  const std::string section =
      "Quorvex BOM To BOM Comparison Report\r\n"
      "BOM 1: Rev A, BOM 2: Rev B\r\n"
      "2026-12-18\r\n"
      "\r\n"
      "String Search: 10K|2K\r\n"
      "   PartValueDevice\r\n"
      "-------------\r\n"
      "1: R1  10K  PN1\r\n"
      "2:\r\n"
      "-------------\r\n"
      "1:\r\n"
      "2: C1  2K   PN2\r\n"
      "-------------\r\n"
      "1:\r\n"
      "2: C2  2K   PN2\r\n"
      "-------------\r\n"
      "\r\n"
      "Total Rev A Parts: 3\r\n";
  const std::string report = wizard.ComparisonReportText(0, "2026-12-18");
  // Only the beginning is compared: the search section must stand between the date and the totals.
  EXPECT_EQ(report.substr(0, section.size()), section);
}

TEST_F(BomReportTest, PrintLinesOfEachTypeAndTheSourceGridReport) {
  BomWizard wizard;
  LoadTwo(wizard, "R1      10K     PN1\n", "R1      12K     PN1\n");
  // In a comparison view each cell is written as old->new, and a field empty on both sides leaves
  // a bare arrow. The part number read with code 8 stands under Device, while the Part Number cell
  // stays empty.
  wizard.ShowView(7);
  const auto lines = wizard.PrintRows();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Part|Type|Value|Tol|Description|Rating|Part Number|Device|Package|Mfg Part Number");
  EXPECT_EQ(lines[1], "R1|->|10K->12K|->|->|->||PN1->PN1|->|->");
  wizard.ShowView(9);  // no rows: the captions and the one empty display row
  EXPECT_EQ(wizard.PrintRows(), (std::vector<std::string>{lines[0], "|||||||||"}));

  BomWizard place;
  place.SetWizardType(kBomWizardPickAndPlace);
  ASSERT_TRUE(place.LoadAndShowSource(WriteFile("p.csv", "R1,1.5,2.5,90,bottom\n\na,b,c\n")));
  place.SetDelimiterIndex(2);
  // The codes follow the order of the file's columns, with rotation before side, while the grid
  // shows Side before Rot. The row check below covers the cells up to Y.
  const int32_t codes[] = {1, 4, 5, 7, 6};
  for (size_t i = 0; i < 5; ++i) place.MutableParsers()[1].Fields[i].FieldCode = codes[i];
  place.RunParse(0);
  const auto rows = place.PrintRows();
  EXPECT_EQ(rows[0], "Part|Part Number|Pattern Name|X|Y|Side|Rot");
  EXPECT_EQ(rows[1].substr(0, 13), "R1|||1.5|2.5|");
  // The blank line is left out, and the row of three cells is filled up to the five columns of the
  // widest row.
  EXPECT_EQ(place.SourceGridReportText("2026-12-18"),
            "Quorvex BOM Wizard Source Grid Report: 2026-12-18\r\n\r\nR1|1.5|2.5|90|bottom\r\na|b|c||\r\n");

  // The report is cut from the source; the grid shown keeps the cells shifted by hand.
  place.ShiftSourceRows({1}, 0);
  const auto shown = place.SourceGrid();
  const int32_t shownCols = place.SourceGridCols();
  // Makes sure the shift really moved the cell; otherwise the checks below would hold even if the
  // report did cut the grid anew and lost the shift.
  ASSERT_NE(shown[1][0], "a");
  EXPECT_EQ(place.SourceGridReportText("2026-12-18"),
            "Quorvex BOM Wizard Source Grid Report: 2026-12-18\r\n\r\nR1|1.5|2.5|90|bottom\r\na|b|c||\r\n");
  EXPECT_EQ(place.SourceGrid(), shown);
  EXPECT_EQ(place.SourceGridCols(), shownCols);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The three comparison reports of two BOMs from the video placement file (source 2 without C7,
// C8 and C9, C12 and C13 with new values, C14 under a new part number, C22 twice) and of a board
// holding the file's parts against the second BOM.
class BomVideoReportTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Without the file both lists stay empty, and the edits below would reach past their end. Each
    // test checks for the data again itself.
    if (!quorvex::test::HaveSharedData("pnp")) return;
    first = BctReadVideoRows();
    second = first;
    second[10][1] = "999K";
    second[11][1] = "1.5pF";
    second[12][2] = "NEW-PN";
    second.push_back(second[20]);
    // This has to come last: removing C7, C8 and C9 moves every later row up by three, and
    // position 10 would then be C15 instead of C12.
    second.erase(second.begin() + 5, second.begin() + 8);
  }
  std::string WriteBom(const std::string& name, const std::vector<std::vector<std::string>>& data) {
    std::string text;
    for (const auto& r : data) text += "\"" + r[0] + "\",\"" + r[1] + "\",\"" + r[2] + "\"\r\n";
    return WriteFile(name, text);
  }
  void SetParser(BomWizard& wizard) {
    wizard.SetDelimiterIndex(2);
    auto& fields = wizard.MutableParsers()[1].Fields;
    fields[0].FieldCode = 1;
    fields[1].FieldCode = 3;
    fields[2].FieldCode = 8;
  }
  // Loads and sets up both sources but parses neither; the report does that when it is asked for.
  void LoadBoth(BomWizard& wizard) {
    wizard.SetWizardType(kBomWizardCompare);
    wizard.SetListFirstOnly(false);
    const std::string files[] = {WriteBom("rev/VideoA.csv", first), WriteBom("rev/VideoB.csv", second)};
    for (int s = 0; s < 2; ++s) {
      wizard.SelectSource(s);
      ASSERT_TRUE(wizard.LoadAndShowSource(files[s]));
      SetParser(wizard);
    }
    wizard.SelectSource(0);
  }
  std::vector<std::vector<std::string>> first, second;
};

// Text left-aligned in a column of the given width (the report's columns on this data).
std::string BvrPad(const std::string& text, size_t width) {
  // The text must not be longer than the width, because the difference is unsigned and would wrap
  // to a huge count.
  return text + std::string(width - text.size(), ' ');
}

// Columns on this data: Part 4 wide from 1, Value 12 wide from 7, Device 12 wide from 21; 33 dashes.
TEST_F(BomVideoReportTest, BomToBom) {
  QUORVEX_REQUIRE_SHARED_DATA("pnp");
  BomWizard wizard;
  LoadBoth(wizard);
  const std::string report = wizard.ComparisonReportText(0, "2026-12-18");
  const std::string rule = std::string(33, '-');
  const std::string head =
      "Quorvex BOM To BOM Comparison Report\r\n"
      "BOM 1: VideoA, BOM 2: VideoB\r\n"
      "2026-12-18\r\n"
      "Total VideoA Parts: 187\r\n"
      "Total VideoB Parts: 185\r\n"
      "VideoA Parts Not In VideoB: 3\r\n"
      "VideoB Parts Not In VideoA: 0\r\n"
      "Value Change: 2\r\n"
      "\r\n"
      "Combined List VideoA VideoB\r\n"
      "\r\n"
      "   Part  Value         Device\r\n" +
      rule + "\r\n";
  // The start and end are checked first because the combined list is cut out between them; a wrong
  // length here would make that later comparison meaningless.
  ASSERT_EQ(report.substr(0, head.size()), head);
  const std::string tail =
      "\r\n"  // after the last item's empty line
      "VideoA Parts Not In VideoB: 3\r\n"
      "\r\n"
      "   Part  Value         Device\r\n" +
      rule + "\r\n" +
      "1: C7    100nF         100nF\r\n"
      "1: C8    100nF         100nF\r\n"
      "1: C9    100nF         100nF\r\n"
      "\r\n"
      "VideoB Parts Not In VideoA: 0\r\n"
      "\r\n"
      "   Part  Value         Device\r\n" +
      rule + "\r\n" +
      "\r\n"
      "Value Changes: 2\r\n"
      "\r\n"
      "   Part  Value         Device\r\n" +
      rule + "\r\n" +
      "1: C12   100nF         100nF\r\n"
      "2: C12   999K          100nF\r\n"
      "\r\n"
      "1: C13   100nF         100nF\r\n"
      "2: C13   1.5pF         100nF\r\n"
      "\r\n";
  // Keeps the subtraction in the next line from going below zero.
  ASSERT_GT(report.size(), head.size() + tail.size());
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
  // The combined list: every item of BOM 1 with its partner (the first of that name in BOM 2).
  std::string combined;
  // The heading line is an item like the rest, so the expected list also starts with a pair for
  // it. The pads are column width plus two blanks, 4 + 2 and 12 + 2; the last column is not
  // padded.
  for (const auto& a : first) {
    combined += "1: " + BvrPad(a[0], 6) + BvrPad(a[1], 14) + a[2] + "\r\n";
    // Taking the first match means the second C22 of BOM 2 gets no entry of its own: the list has
    // one pair for each item of BOM 1.
    auto b = std::find_if(second.begin(), second.end(), [&](const auto& r) { return r[0] == a[0]; });
    combined += b == second.end() ? "2: None\r\n"
                                  : "2: " + BvrPad((*b)[0], 6) + BvrPad((*b)[1], 14) + (*b)[2] + "\r\n";
    combined += "\r\n";
  }
  EXPECT_EQ(report.substr(head.size(), report.size() - head.size() - tail.size()), combined);
  // The edited items as they stand in the combined list.
  for (const char* block : {"1: C7    100nF         100nF\r\n2: None\r\n\r\n",
                            "1: C14   100nF         100nF\r\n2: C14   100nF         NEW-PN\r\n\r\n",
                            "1: C22   100nF         100nF\r\n2: C22   100nF         100nF\r\n\r\n1: C23"})
    EXPECT_NE(combined.find(block), std::string::npos) << block;
}

TEST_F(BomVideoReportTest, BomToBomPartNumbers) {
  QUORVEX_REQUIRE_SHARED_DATA("pnp");
  BomWizard wizard;
  LoadBoth(wizard);
  // One group changed (100nF loses C7, C8, C9 and C14 and holds C22 twice), none gone, one new.
  const std::string report =
      "Quorvex BOM To BOM Part Number Comparison Report\r\n"
      "BOM 1: VideoA, BOM 2: VideoB\r\n"
      "2026-12-18\r\n"
      "\r\n"
      "Merged Part Numbers Parts Group Changes: 1\r\n"
      "\r\n"
      "1: 100nF               40  C2, C4, C5, C6, C7, C8, C9, C10, C11, C12, C13, C14, C15, C16, C17, C18, "
      "C19, "
      "C20, C21, C22, C23, C24, C25, C26, C27, C28, C29, C30, C31, C32, C33, C34, C35, C36, C70, C71, C72, "
      "C73, "
      "C1, C3\r\n"
      "2: 100nF               37  C2, C4, C5, C6, C10, C11, C12, C13, C15, C16, C17, C18, C19, C20, C21, "
      "C22, "
      "C23, C24, C25, C26, C27, C28, C29, C30, C31, C32, C33, C34, C35, C36, C70, C71, C72, C73, C1, C3, "
      "C22\r\n"
      "\r\n"
      "\r\n"
      "No Matching Part Numbers 2 To 1: 1\r\n"
      "\r\n"
      "   NEW-PN              1   C14\r\n"
      "\r\n";
  // The second count is 40 - 4 + 1 = 37: C7, C8 and C9 are gone, C14 moved to NEW-PN, and C22 is
  // counted twice, its copy standing last because groups keep the order of the file. The section
  // for part numbers missing from BOM 2 is left out, as there are none.
  EXPECT_EQ(wizard.ComparisonReportText(1, "2026-12-18"), report);
}

// Board VIDEO holds the file's 186 parts (type OTHER, the file's values); source 1 is BOM 2.
// Columns: Part 4 wide from 1, Type 5 from 7, Value 12 from 14, Device 12 from 28; 40 dashes.
TEST_F(BomVideoReportTest, CBToBom) {
  QUORVEX_REQUIRE_SHARED_DATA("pnp");
  auto product = CurrentSession().System().Products().Add("PROD");
  auto board = product->CircuitBoards().Add("VIDEO", "");
  board->SetName("VIDEO");
  // Starts at 1 to leave out the heading line, so the board has 186 parts. The BOM still carries
  // that line, which is why the report names "Ref" as the one BOM part not on the board.
  for (size_t i = 1; i < first.size(); ++i) {
    auto part = board->Parts()->Add(first[i][0]);
    part->SetValue(first[i][1]);
    for (int p = 1; p <= 2; ++p) part->PinAdd(std::to_string(p), 0.1f * p, 0, qsb::qviSides::qvTop);
  }
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  wizard.SetListFirstOnly(false);
  // The same request gives a full report further down, once the board is set and a file is loaded.
  EXPECT_EQ(wizard.ComparisonReportText(2, "2026-12-18"), "");  // no board: nothing
  wizard.SetCircuitBoard(0, board);
  ASSERT_TRUE(wizard.LoadAndShowSource(WriteBom("rev/VideoB.csv", second)));
  SetParser(wizard);
  const std::string report = wizard.ComparisonReportText(2, "2026-12-18");
  EXPECT_TRUE(wizard.Parsed(0));
  const std::string rule = std::string(40, '-');
  const std::string header = "   Part  Type   Value         Device\r\n" + rule + "\r\n";
  const std::string head =
      "Quorvex CB To BOM Comparison Report\r\n"
      "Total VIDEO Parts: 186\r\n"
      "Total VideoB Parts: 185\r\n"
      "VIDEO Parts Not In VideoB: 3\r\n"
      "VideoB Parts Not In VIDEO: 1\r\n"
      "Value Change: 2\r\n"
      "\r\n"
      "Combined List VIDEO VideoB\r\n"
      "\r\n" +
      header;
  // Lines marked 1 come from the board and lines marked 2 from the BOM. Only the board supplies a
  // type and only the BOM a device, so board lines end after the value and BOM lines leave the
  // Type column blank.
  const std::string tail = "\r\nVIDEO Parts Not In VideoB: 3\r\n\r\n" + header +
                           "1: C7    OTHER  100nF\r\n"
                           "1: C8    OTHER  100nF\r\n"
                           "1: C9    OTHER  100nF\r\n"
                           "\r\n"
                           "VideoB Parts Not In VIDEO: 1\r\n"
                           "\r\n" +
                           header +
                           "2: Ref          Val           Val\r\n"
                           "\r\n"
                           "Value Changes: 2\r\n"
                           "\r\n" +
                           header +
                           "1: C12   OTHER  100nF\r\n"
                           "2: C12          999K          100nF\r\n"
                           "\r\n"
                           "1: C13   OTHER  100nF\r\n"
                           "2: C13          1.5pF         100nF\r\n"
                           "\r\n";
  ASSERT_EQ(report.substr(0, head.size()), head);
  ASSERT_GT(report.size(), head.size() + tail.size());
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
  std::string combined;
  for (size_t i = 1; i < first.size(); ++i) {
    const auto& a = first[i];
    // The board line is not padded after the value, since no device follows. In the BOM line the
    // part is padded to 13, its own 4 + 2 plus the 5 + 2 of the empty Type column.
    combined += "1: " + BvrPad(a[0], 6) + "OTHER  " + a[1] + "\r\n";
    auto b = std::find_if(second.begin(), second.end(), [&](const auto& r) { return r[0] == a[0]; });
    combined += b == second.end() ? "2: None\r\n"
                                  : "2: " + BvrPad((*b)[0], 13) + BvrPad((*b)[1], 14) + (*b)[2] + "\r\n";
    combined += "\r\n";
  }
  // Start, middle and end together cover the whole text, so this also shows that the date passed
  // in does not appear in this kind of report.
  EXPECT_EQ(report.substr(head.size(), report.size() - head.size() - tail.size()), combined);
  EXPECT_NE(combined.find("1: C14   OTHER  100nF\r\n2: C14          100nF         NEW-PN\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace qx::test
