// What a board's test point carries from the probe library (part number, tip type, family,
// spring force), the report of resized probes and the questions before placing on a part.
#include <gtest/gtest.h>

#include "app/probes/place_probes.h"
#include "app/probes/probe_library_state.h"
#include "boardlib/fixtures/plate.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

class ProbeProperties : public ProbeModelTest {
 protected:
  // One tip "P-75" of family 2 (shape 4, 5.5 oz); family 2 takes "P-75", shape 4 and a 0.039
  // drill on every pad kind.
  void SetUpLibrary() {
    ProbeLibraryTables& t = ProbeLib().tables;
    t.ProbePointDefs.assign(2, ProbePointDef{});
    t.ProbePointDefs[1].PartNumber = "P-75";
    t.ProbePointDefs[1].TipDiam = 0.07f;
    t.ProbePointDefs[1].ProbeSize = 2;
    t.ProbePointDefs[1].THShape = 4;
    t.ProbePointDefs[1].Spring = 5.5f;
    for (auto& cell : t.ProbePadAssignments.at(2)) cell = ProbePadAssignment{"P-75", 4, 0.039f};
    for (auto& cell : t.ProbePadAssignments.at(3)) cell = ProbePadAssignment{"P-50", 2, 0.03f};
  }
  // A test point of the main set with the given family and part number; its position.
  int32_t Probe(float x, float y, int32_t side, int16_t family, const std::string& partNumber) {
    qsb::Fixture& set = *b->movCBTestPoints;
    const int32_t i = set.TPAdd(0, "", x, y, static_cast<qsb::qviSides>(side), 0.05f);
    set.SetTPFamily(i, family);
    set.SetTPPartNumber(i, partNumber);
    set.SetTPTipType(i, 0);
    set.SetTPSpring(i, 0.0f);
    return i;
  }
  std::shared_ptr<clsMyCircuitBoard> b;
};

TEST_F(ProbeProperties, PartNumberAndFamily) {
  MakeBoard();
  b = Load();
  SetUpLibrary();
  qsb::Fixture& set = *b->movCBTestPoints;
  const int32_t p = Probe(1, 1, 1, 0, "");
  Program().flags.gbDataChanged = false;
  b->SetTPPartNumber(p, 1);
  EXPECT_EQ(set.TPPartNumber(p), "P-75");
  EXPECT_EQ(set.TPTipType(p), 4);
  EXPECT_TRUE(Program().flags.gbDataChanged);
  b->SetTPPartNumber(p, 7);  // no such definition: nothing changes
  EXPECT_EQ(set.TPPartNumber(p), "P-75");

  // Its own family first, then its part number's, then its diameter's.
  EXPECT_EQ(b->GetTPProbeSize(p), 2);
  set.SetTPFamily(p, 5);
  EXPECT_EQ(b->GetTPProbeSize(p), 5);
  set.SetTPFamily(p, 0);
  set.SetTPPartNumber(p, "");
  set.SetTPDiameter(p, 0.040f);
  EXPECT_EQ(b->GetTPProbeSize(p), 3);
  set.SetTPDiameter(p, 0.0705f);  // within a tip's diameter
  EXPECT_EQ(b->GetTPProbeSize(p), 2);
  EXPECT_EQ(b->GetTPProbeSize(9), 0);
}

TEST_F(ProbeProperties, UpdateTestHeadPartNumbers) {
  MakeBoard();
  b = Load();
  SetUpLibrary();
  qsb::Fixture& set = *b->movCBTestPoints;
  const int32_t blank = Probe(1, 1, 1, 2, "");        // top pad, no part number
  const int32_t picked = Probe(3, 1, 1, 2, "OLD");    // selected by its mark
  const int32_t coloured = Probe(4, 1, 1, 2, "OLD");  // only coloured as selected
  const int32_t offPad = Probe(8, 8, 1, 2, "");       // no pad under it
  const int32_t bottomPad = Probe(2, 1, 2, 2, "");    // bottom pad
  const int32_t wrongSide = Probe(4, 1, 2, 2, "");    // a top pad only, probed from the bottom
  set.SetTPSelected(picked, true);
  set.SetTPColor(coloured, 238);

  Program().flags.gbDataChanged = false;
  EXPECT_EQ(b->UpdateTestHeadPartNumbers(false, false), 2);
  EXPECT_TRUE(Program().flags.gbDataChanged);
  for (int32_t i : {blank, bottomPad}) {
    EXPECT_EQ(set.TPPartNumber(i), "P-75") << i;
    EXPECT_EQ(set.TPTipType(i), 4) << i;
    EXPECT_FLOAT_EQ(set.TPDiameter(i), 0.039f) << i;
    EXPECT_FLOAT_EQ(set.TPSpring(i), 5.5f) << i;
  }
  EXPECT_EQ(set.TPPartNumber(picked), "OLD");
  EXPECT_EQ(set.TPPartNumber(offPad), "");
  EXPECT_EQ(set.TPPartNumber(wrongSide), "");

  // Selected ones too, by their mark only.
  EXPECT_EQ(b->UpdateTestHeadPartNumbers(false, true), 1);
  EXPECT_EQ(set.TPPartNumber(picked), "P-75");
  EXPECT_EQ(set.TPPartNumber(coloured), "OLD");

  // Every one on a pad; a family of 0 takes the family of its diameter (0.039: family 3), and a
  // part number without a definition the family's default spring force.
  set.SetTPFamily(blank, 0);
  set.SetTPDiameter(blank, 0.039f);
  EXPECT_EQ(b->UpdateTestHeadPartNumbers(true, false), 4);
  EXPECT_EQ(set.TPPartNumber(coloured), "P-75");
  EXPECT_EQ(set.TPPartNumber(blank), "P-50");
  EXPECT_EQ(set.TPTipType(blank), 2);
  EXPECT_FLOAT_EQ(set.TPDiameter(blank), 0.03f);
  EXPECT_FLOAT_EQ(set.TPSpring(blank), ProbeLib().tables.DefaultSpringForce.at(3));
  EXPECT_EQ(set.TPPartNumber(offPad), "");
}

TEST_F(ProbeProperties, ResizedProbesReport) {
  MakeBoard();
  b = Load();
  qsb::Fixture& set = *b->movCBTestPoints;
  const int32_t down = Probe(1, 1, 1, 1, "");
  const int32_t up = Probe(3, 1, 1, 2, "");
  set.SetTPNumber(down, 42);  // the node's key carries the ID, not the number
  set.SetTPName(down, "A");
  set.SetTPPNetID(down, nets[0]->ID());
  bool manual = false;
  b->ResizeTestPoint(&set, 0, down, 3, "", manual);
  b->ResizeTestPoint(&set, 0, up, 1, "", manual);

  platform::TreeView tree;
  const std::string boardKey = "CB|" + board->Key() + "|";
  const auto* root = tree.Add("", platform::TreeRelation::Last, {.key = boardKey, .text = "B"});
  std::string setKey = set.Key();
  if (setKey.back() != '|') setKey += "|";
  std::string report = "head";
  b->ExpandResizedProbes(tree, root, &set, 0, 1, report, "|");
  const std::string downKey = boardKey + setKey + "PO|" + std::to_string(set.TPID(down)) + "|";
  const platform::TreeNode* node = tree.Find(downKey);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->Parent(), root);
  EXPECT_EQ(node->Text(), "42, A, 100 Mil, Resized To: 50 Mil, TOPNET");
  EXPECT_EQ(report, "head\r\n42\t A\t 100 Mil\t Resized To: 50 Mil\t TOPNET");
  EXPECT_FALSE(tree.Exists(boardKey + setKey + "PO|" + std::to_string(set.TPID(up)) + "|"));

  // Without a node: at the top, keyed by the board and the set; commas kept.
  platform::TreeView flat;
  std::string all;
  b->ExpandResizedProbes(flat, nullptr, &set, 0, 0, all, ",");
  EXPECT_TRUE(flat.Exists(downKey));
  const auto* upNode = flat.Find(boardKey + setKey + "PO|" + std::to_string(set.TPID(up)) + "|");
  ASSERT_NE(upNode, nullptr);
  EXPECT_EQ(all, "\r\n" + flat.Find(downKey)->Text() + "\r\n" + upNode->Text());
  // A new-size filter of 4 takes none.
  std::string none;
  b->ExpandResizedProbes(flat, nullptr, &set, 4, 0, none, ",");
  EXPECT_EQ(none, "");
}

TEST_F(ProbeProperties, PromptForPartSide) {
  MakeBoard();
  b = Load();
  TestPlacement placement;
  clsPlaceProbes step;
  placement.Join(step, false);
  auto th = board->Parts()->Add("J1", qsb::qviSides::qvTop, 2.0f, 2.0f, 0.1f, 0.1f);
  th->SetTechnology("TH");
  const std::string legs = "Place probes on through hole legs on opposite side?";
  const std::string plate =
      "There is no Pressure Plate for the fixture!  Add a Pressure Plate to place probes on the top side.";
  struct Case {
    int32_t groupSide;
    bool thLegs;
    std::optional<MsgBoxResult> answer;  // queued and expected back
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {2, false, std::nullopt, {}},                // no legs placing: silent
      {2, true, MsgBoxResult::Cancel, {legs}},     // cancelled: nothing more
      {2, true, MsgBoxResult::No, {legs, plate}},  // answered: the plate is missing
      {1, true, std::nullopt, {plate}},            // same side: only the plate
  };
  for (const Case& c : cases) {
    messages->ClearShown();
    placement.series.SetSide(c.groupSide);
    step.SetPlaceOnTHLegs(c.thLegs);
    if (c.answer) messages->QueueAnswer(*c.answer);
    EXPECT_EQ(b->PromptForPartSide(step, th.get()), c.answer) << c.groupSide << c.thLegs;
    std::vector<std::string> shown;
    for (const auto& s : messages->Shown()) shown.push_back(s.text);
    EXPECT_EQ(shown, c.shown) << c.groupSide << c.thLegs;
  }
  EXPECT_EQ(messages->Last().title, "Add Probes to Part");

  // With the pressure plate, and for a bottom part, nothing is said.
  auto pressure = std::make_shared<qsb::Plate>();
  product->Plates().Add(pressure, "PEPK|");
  messages->ClearShown();
  placement.series.SetSide(1);
  EXPECT_EQ(b->PromptForPartSide(step, th.get()), std::nullopt);
  th->SetSide(qsb::qviSides::qvBottom);
  product->Plates().Remove("PEPK|");
  EXPECT_EQ(b->PromptForPartSide(step, th.get()), std::nullopt);
  EXPECT_TRUE(messages->Shown().empty());
}

}  // namespace
}  // namespace qx::test
