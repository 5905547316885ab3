// Pairing BOM items with board parts: the name index with the "Part Name" filter, the device
// fallback, the value test, the merge of one item under "Overwrite", the combined two-line rows
// and the wizard's merge pass over a small board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/model/compare_records.h"
#include "app/reports/bom_merge.h"
#include "app/reports/bom_wizard.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "app/base/session.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using BomMergeTest = ShellTest;

std::vector<PartRecord> BmtRecords(std::initializer_list<const char*> names) {
  std::vector<PartRecord> records;
  for (const char* n : names) {
    PartRecord r;
    r.Part = n;
    records.push_back(r);
  }
  return records;
}

void BmtEnablePartFilter(const std::string& prefix, const std::string& suffix) {
  auto& filter = MatchFilters()[0];
  filter.enabled = true;
  filter.defs = {MatchDef{"", "", prefix, suffix}};
}

TEST_F(BomMergeTest, NamesMatchExactlyFirstThenTheLastFilterMatch) {
  // Without the filter only names equal in any case pair; the first of two equal names wins.
  const auto records = BmtRecords({"R1", "", "r2", "U1A", "U1B", "R2"});
  EXPECT_EQ(pfFindPartRecord(records, "r1"), 0);
  EXPECT_EQ(pfFindPartRecord(records, "R2"), 2);
  EXPECT_EQ(pfFindPartRecord(records, "U1"), -1);
  EXPECT_EQ(pfFindPartRecord(records, ""), -1);  // a record without a name is never found
  // The filter "name + *": U1 pairs with U1A and U1B, the later one; R1 still finds R1 exactly
  // although "R1*" would also fit a later record.
  BmtEnablePartFilter("", "*");
  const auto more = BmtRecords({"R1", "U1A", "U1B", "R10"});
  const struct {
    const char* name;
    int32_t index;
  } cases[] = {{"U1", 2}, {"R1", 0}, {"r1", 0}, {"R10", 3}, {"Q1", -1}, {"U1B", 2}};
  for (const auto& c : cases) EXPECT_EQ(pfFindPartRecord(more, c.name), c.index) << c.name;
  // The rules work both ways: the record's name may be the pattern.
  BmtEnablePartFilter("X", "");
  EXPECT_EQ(pfFindPartRecord(BmtRecords({"R5", "XR7"}), "R7"), 1);
  EXPECT_EQ(pfFindPartRecord(BmtRecords({"R5", "R7"}), "XR5"), 0);
  MatchFilters()[0].enabled = false;
  EXPECT_EQ(pfFindPartRecord(BmtRecords({"R5", "XR7"}), "R7"), -1);
}

TEST_F(BomMergeTest, DeviceLookUpAndTheValueTest) {
  auto records = BmtRecords({"A", "B", "C"});
  records[1].Device = "dev-1";
  records[2].Device = "DEV-1";
  EXPECT_EQ(pfFindRecordByDevice(records, "DEV-1", 0), 1);
  EXPECT_EQ(pfFindRecordByDevice(records, "DEV-1", 2), 2);
  EXPECT_EQ(pfFindRecordByDevice(records, "", 0), -1);
  EXPECT_EQ(pfFindRecordByDevice(records, "DEV-2", 0), -1);
  const struct {
    const char *a, *b;
    bool changed;
  } cases[] = {
      {"", "10K", false},      {"10K", "10000", false}, {"10k", "10K", false},   {"10K", "12K", true},
      {"100n", "0.1u", false}, {"LM358", "LM324", true}, {"0", "", false},        {"ABC", "XYZ", true},
      {"ABC", "abc", false},   {"4.7uF", "4.7u", false}, {"10K", "", true},   {"LM358", "", true},
      // A rating or unit word after the number is no part of the value.
      {"0.1uF 50V", "100n", false}, {"10K 1%", "10000", false}, {"4.7uF X7R", "4.7u", false},
      {"100n", "0.1uF 50V", false}, {"10K 1%", "12K", true},    {"0.1uF 50V", "LM358", true},
      // One value written two ways is no change, however its single's last bits fall.
      {"4.7u", "4700n", false}, {"1000u", "1m", false}, {"470n", "0.47u", false},
  };
  for (const auto& c : cases) EXPECT_EQ(pfValueChanged(c.a, c.b), c.changed) << c.a << " / " << c.b;
}

TEST_F(BomMergeTest, MergeOfOneItemUnderOverwrite) {
  const struct {
    const char* boardType;
    int32_t pins;
    const char* boardValue;
    const char* bomType;
    const char* bomValue;
    bool overwrite;
    const char* type;     // board record's type afterwards
    const char* bomTypeAfter;
    const char* value;    // board record's value afterwards
  } cases[] = {
      {"RES", 2, "10K", "", "12K", false, "RES", "", "10K"},
      {"RES", 2, "10K", "", "0", false, "RES", "", "0"},
      {"RES", 2, "10K", "", "12K", true, "RES", "", "12K"},
      {"CAP", 2, "1u", "", "100", true, "CAP", "", "1u"},
      {"CAP", 2, "1u", "", "0.1", true, "CAP", "", "0.1"},
      {"CAP", 2, "1u", "", "22uF", true, "CAP", "", "22uF"},
      {"IND", 2, "", "", "5", true, "IND", "", ""},
      {"", 3, "", "RES", "10K", true, "RPCK", "RPCK", ""},  // a 3-pin pack takes no value
      {"CAP", 3, "", "res", "10K", false, "CAP", "res", ""},  // typed, pins unfit for CAP? kept
      {"", 6, "47", "", "", true, "", "", "47"},
      {"", 2, "47", "", "", true, "", "", ""},
      {"OTHER", 2, "0", "", "LM358", true, "OTHER", "", "LM358"},
      {"OTHER", 6, "0", "", "LM358", true, "OTHER", "", "0"},
      {"OTHER", 2, "ABC", "", "100", true, "OTHER", "", "ABC"},  // a number never replaces a text
      {"OTHER", 2, "100", "", "ABC", true, "OTHER", "", "ABC"},
      {"", 2, "", "CAP", "", false, "CAP", "CAP", ""},
      {"RES", 2, "", "CAP", "", false, "RES", "CAP", ""},
  };
  for (const auto& c : cases) {
    PartRecord board, bom;
    board.Part = bom.Part = "X1";
    board.PartType = c.boardType;
    board.PinCount = c.pins;
    board.Value = c.boardValue;
    bom.PartType = c.bomType;
    bom.Value = c.bomValue;
    psMergeBOMItem(bom, board, c.overwrite);
    const std::string label = std::string(c.boardType) + "/" + std::to_string(c.pins) + "/" + c.boardValue +
                              " <- " + c.bomType + "/" + c.bomValue + (c.overwrite ? " overwrite" : "");
    EXPECT_EQ(board.PartType, c.type) << label;
    EXPECT_EQ(bom.PartType, c.bomTypeAfter) << label;
    EXPECT_EQ(board.Value, c.value) << label;
  }
  // Texts: tolerance and rating only where the value applies; the rest whenever the board's is
  // empty or Overwrite is on.
  PartRecord board, bom;
  board.PartType = "RES";
  board.PinCount = 2;
  board.Tol = "1%";
  board.Desc = "old";
  bom.Tol = "5%";
  bom.Rating = "1/4W";
  bom.Desc = "new";
  bom.Device = "DEV";
  bom.MfgPartNumber = "MPN";
  bom.PartNumber = "PN";
  psMergeBOMItem(bom, board, false);
  EXPECT_EQ(board.Tol, "1%");
  EXPECT_EQ(board.Rating, "1/4W");
  EXPECT_EQ(board.Desc, "old");
  EXPECT_EQ(board.Device, "DEV");
  EXPECT_EQ(board.MfgPartNumber, "MPN");
  EXPECT_EQ(board.PartNumber, "");
  psMergeBOMItem(bom, board, true);
  EXPECT_EQ(board.Tol, "5%");
  EXPECT_EQ(board.Desc, "new");
  PartRecord unfit;  // a 5-pin resistor: its value does not apply, nor do tolerance and rating
  unfit.PartType = "RES";
  unfit.PinCount = 5;
  psMergeBOMItem(bom, unfit, true);
  EXPECT_EQ(unfit.Tol, "");
  EXPECT_EQ(unfit.Rating, "");
  EXPECT_EQ(unfit.Desc, "new");
}

TEST_F(BomMergeTest, CombinedRowsHoldBothTexts) {
  PartRecord board, bom, row;
  board.Part = "R1";
  board.Value = "10K";
  board.PartType = "RES";
  bom.Part = "r1";
  bom.Value = "12K";
  row = bom;
  psCombineRecords(board, bom, row);
  EXPECT_EQ(row.Part, "r1");  // equal in any case: the row keeps its own name
  EXPECT_EQ(row.Value, "10K\r\n12K");
  EXPECT_EQ(row.PartType, "RES\r\n");
  EXPECT_EQ(row.Desc, "\r\n");
  bom.Part = "R1A";
  psCombineRecords(board, bom, row);
  EXPECT_EQ(row.Part, "R1\r\nR1A");
  PartRecord empty;
  board.Part = "U1";
  bom.Part = "u1";
  psCombineRecords(board, bom, empty);
  EXPECT_EQ(empty.Part, "U1");  // an empty row takes the board's name
}

class BomMergeBoardTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    auto product = CurrentSession().System().Products().Add("PROD");
    board = product->CircuitBoards().Add("B1", "");
    board->SetName("B1");
    const struct {
      const char *name, *type, *value;
      int pins;
    } parts[] = {{"R1", "RES", "10K", 2}, {"R2", "RES", "1K", 2}, {"C1", "CAP", "1u", 2},
                 {"U1A", "OTHER", "", 8}, {"J1", "", "", 1}};
    for (const auto& p : parts) {
      auto part = board->Parts()->Add(p.name);
      part->SetPartType(p.type);
      part->SetValue(p.value);
      for (int i = 1; i <= p.pins; ++i) part->PinAdd(std::to_string(i), 0.1f * i, 0, qsb::qviSides::qvTop);
    }
  }
  // A BOM of fixed columns: part 1-8, value 9-16.
  void LoadBom(BomWizard& wizard, const std::string& text) {
    wizard.SetWizardType(kBomWizardBom);
    wizard.SetCircuitBoard(0, board);
    ASSERT_TRUE(wizard.LoadAndShowSource(WriteFile("bom.txt", text)));
    wizard.MutableParsers()[0].Fields = {{false, false, 1, 1, 9, 0}, {false, false, 3, 9, 17, 0}};
    wizard.RunParse(0);
  }
  std::shared_ptr<qsb::CircuitBoard> board;
};

TEST_F(BomMergeBoardTest, ThePassListsPairsAndMergingTwiceGivesTheSameRecords) {
  BomWizard wizard;
  LoadBom(wizard, "R1      12K\nr2      1000\nC1      0.1\nU1      LM358\nX9      5\n");
  ASSERT_EQ(wizard.BOMItems(0).Count(), 5);
  // Opening the value changes first runs a comparing pass: "Merge" stays, the source is unsaved.
  wizard.ShowView(6);
  EXPECT_TRUE(wizard.CBValueChanges(0).Built);
  ASSERT_EQ(wizard.CBValueChanges(0).Count(), 2);  // R1 10K -> 12K and C1 1u -> 0.1
  EXPECT_EQ(wizard.CBValueChanges(0).Items[0].Part, "R1");
  EXPECT_EQ(wizard.CBValueChanges(0).Items[0].Value, "10K\r\n12K");
  EXPECT_EQ(wizard.Display().size(), 2u);
  EXPECT_TRUE(wizard.MergeEnabled());
  EXPECT_FALSE(wizard.Saved(0));
  EXPECT_FALSE(wizard.Merged(0));
  EXPECT_EQ(wizard.CBNotInBOM(0).Count(), 2);  // U1A and J1 (no filter)

  wizard.MergeCommand();
  EXPECT_TRUE(wizard.Merged(0));
  EXPECT_FALSE(wizard.MergeEnabled());
  EXPECT_TRUE(wizard.SaveEnabled());
  EXPECT_EQ(wizard.View(), 0);
  const auto first = wizard.BoardParts(0).Items;
  EXPECT_EQ(first[0].Value, "12K");
  EXPECT_EQ(first[1].Value, "1000");
  EXPECT_EQ(first[2].Value, "0.1");
  EXPECT_TRUE(first[0].InBOM);
  EXPECT_FALSE(first[3].InBOM);
  EXPECT_EQ(wizard.BOMMatches(0).Count(), 3);
  EXPECT_EQ(wizard.StatusPanels().at("MergedCount"), "Match: 3");
  EXPECT_EQ(wizard.StatusPanels().at("NoMatchCount"), "No Match: 2");
  wizard.MergeCommand();
  EXPECT_EQ(wizard.BoardParts(0).Items, first);
  EXPECT_EQ(wizard.BoardPartsOriginal(0).Items[0].Value, "10K");  // the board's copy stays

  // With the filter "name + A" U1 pairs with U1A, an OTHER part of 8 pins: no value is given
  // (more than 4 pins keep "0"/empty rules; the value is a text and the board's is empty).
  BmtEnablePartFilter("", "A");
  wizard.MergeCommand();
  EXPECT_TRUE(wizard.BoardParts(0).Items[3].InBOM);
  EXPECT_EQ(wizard.BoardParts(0).Items[3].Value, "LM358");
  EXPECT_EQ(wizard.BOMMatches(0).Items[3].Part, "U1A\r\nU1");
}

}  // namespace
}  // namespace qx::test
