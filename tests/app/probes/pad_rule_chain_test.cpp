// The pad rule chain of a placement step, as tables of pads and step settings.
#include "app/probes/place_probes.h"
#include "app/probes/placement_rules.h"
#include "app/probes/probe_library_state.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/product.h"
#include "tests/app/model/probe_model_fixture.h"
#include "tests/common/plate_samples.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

class PadRuleChain : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    MakeBoard();
    my = Load();
    set = my->movCBTestPoints.get();
    placement.Join(step);
  }
  // PadOK at (0, 0) on the top side with the probe of the series.
  int32_t Check(const std::string& padType, float width = 0.05f, float height = 0.05f, int32_t shape = 1,
                int32_t access = 0, bool list = false, int32_t moved = 0, bool prompt = false) {
    float x = 0.0f, y = 0.0f, drill = 0.0f, spring = 0.0f;
    int32_t elementID = 0;
    std::vector<int32_t> collisions;
    return step.PadOK(board.get(), set, probe, x, y, width, height, padType, shape, access, 1, collisions,
                      prompt, moved, elementID, list, drill, spring);
  }
  PadRuleStates& States() { return ProbeLib().padRules; }
  int32_t Probe(float x, float y, int16_t family) {
    const int32_t i = set->TPAddWithNet(0, "", x, y, qsb::qviSides::qvTop, 0.05f, 0);
    set->SetTPFamily(i, family);
    return i;
  }
  TestPlacement placement;
  clsPlaceProbes step;
  int32_t probe = 1;
  std::shared_ptr<clsMyCircuitBoard> my;
  qsb::Fixture* set = nullptr;
};

TEST_F(PadRuleChain, AccessMasks) {
  struct Row {
    bool a, p, m, u;
    int32_t access;
    int32_t expected;
  };
  const Row rows[] = {
      {false, false, false, false, 2, 0},  // mask 0 takes even a no-probe pad
      {true, false, false, false, 0, 0},  {true, false, false, false, 3, 0},
      {true, false, false, false, 4, 0},  {true, false, false, false, 5, 16},
      {true, false, false, false, 1, 16}, {true, false, false, false, 2, 16},
      {false, true, false, false, 0, 16}, {false, true, false, false, 4, 0},
      {false, false, true, false, 3, 16}, {false, false, false, true, 5, 0},
      {false, false, false, true, 0, 16}, {false, false, false, true, 4, 16},
      {true, true, true, false, 6, 16},  // critical under a mask
  };
  for (const Row& r : rows) {
    step.SetAccessPermission(r.a, r.p, r.m, r.u);
    EXPECT_EQ(Check("Pad", 0.05f, 0.05f, 1, r.access), r.expected)
        << step.mlvAccessPermission << " " << r.access;
    EXPECT_EQ(States().Access, r.expected == 0 ? 2 : 0);
  }
}

TEST_F(PadRuleChain, ReliefTypesOnMaskedAndReliefPads) {
  struct Row {
    const char* pad;
    int32_t reliefType;
    int32_t expected;
    int16_t state;
  };
  const Row rows[] = {{"Pad Masked", 3, 0, 2}, {"Pad Masked", 4, 0, 1},  {"Pad Masked", 0, 5, 0},
                      {"Pad Masked", 2, 5, 0}, {"Pad Relief", 3, 17, 0}, {"Pad Relief", 4, 0, 2},
                      {"Pad Relief", 1, 0, 2}, {"Pad Relief", 0, 17, 0}, {"Pad", 3, 0, 1}};
  for (const Row& r : rows) {
    step.SetReliefType(r.reliefType);
    EXPECT_EQ(Check(r.pad), r.expected) << r.pad << " " << r.reliefType;
    EXPECT_EQ(States().Relief, r.state) << r.pad << " " << r.reliefType;
  }
}

TEST_F(PadRuleChain, ShapeSizeAndType) {
  struct Row {
    int32_t stepShape, padShape, expected;
  };
  for (const Row& r : {Row{2, 2, 0}, Row{2, 3, 0}, Row{2, 1, 3}, Row{5, 5, 0}, Row{5, 2, 3}, Row{0, 9, 0}}) {
    step.SetPadShape(r.stepShape);
    EXPECT_EQ(Check("Pad", 0.05f, 0.05f, r.padShape), r.expected) << r.stepShape << " " << r.padShape;
  }
  step.SetPadShape(0);

  // Size range: the smaller side against the widths, 0.001 of slack.
  step.SetPadSizeMatch(1);
  step.SetPadWidth(0, 0.025f);
  step.SetPadWidth(1, 0.09f);
  EXPECT_EQ(Check("Pad", 0.0241f, 0.5f), 0);
  EXPECT_EQ(Check("Pad", 0.024f, 0.5f), 0);
  EXPECT_EQ(Check("Pad", 0.0238f, 0.5f), 4);
  EXPECT_EQ(Check("Pad", 0.091f, 0.2f), 0);
  EXPECT_EQ(Check("Pad", 0.0925f, 0.2f), 4);
  EXPECT_EQ(Check("Pad", 0.0f, 0.5f), 0);  // no size: not judged
  // Equal size: width against width, no swap.
  step.SetPadSizeMatch(2);
  step.SetPadWidth(0, 0.06f);
  step.SetPadHeight(0, 0.03f);
  EXPECT_EQ(Check("Pad", 0.03f, 0.06f), 4);
  EXPECT_EQ(Check("Pad", 0.0605f, 0.0305f), 0);
  step.SetPadSizeMatch(7);
  EXPECT_EQ(Check("Pad"), 4);
  step.SetPadSizeMatch(0);

  // Pad types: an empty text passes; a hidden part's pin only under part filter 10.
  step.SetPlaceOnPads(false);
  EXPECT_EQ(Check(""), 0);
  EXPECT_EQ(Check("Pad"), 6);
  EXPECT_EQ(States().PadType, 0);
  step.SetPlaceOnPads(true);
  EXPECT_EQ(Check("Bead Pad"), 0);  // beads on
  step.SetPlaceOnBeads(false);
  EXPECT_EQ(Check("Bead Pad"), 6);
  u1->SetVisible(false);
  EXPECT_EQ(Check("SM Pin U1-1"), 6);
  placement.group->SetPlaceOnPartTypes(10);
  EXPECT_EQ(Check("SM Pin U1-1"), 0);
  u1->SetVisible(true);
  placement.group->SetPlaceOnPartTypes(6);
  EXPECT_EQ(Check("SM Pin U1-1"), 0);
  EXPECT_EQ(Check("SM Pin Q9-1"), 0);  // no such part
}

// The bead analysis's engine switches: the exclude-vias switch refuses a plain via that the vias
// rule takes, the bead-exclusion switch a bead that the beads rule takes; neither refuses what an
// earlier rule passed, and a bead the beads rule refused is not taken by the beaded rules.
TEST_F(PadRuleChain, BeadAnalysisSwitchesRefuseViasAndBeads) {
  auto& sw = ProbeLib().macroRuns;
  const struct {
    bool noVias, noBeads, beads, beaded;  // beads: PlaceOnBeads; beaded: both beaded rules
    const char* type;
    int32_t code;
  } rows[] = {
      {false, false, true, false, "Via", 0},       {true, false, true, false, "Via", 6},
      {true, false, true, false, "Bead Via", 0},   {true, false, false, true, "Bead Via", 0},
      {true, false, true, false, "Pad", 0},        {true, false, true, false, "Pad Via", 0},
      {false, true, true, false, "Bead Pad", 6},   {false, true, true, true, "Bead Pad", 6},
      {false, true, true, true, "Bead Via", 6},    {false, true, false, true, "Bead Pad", 0},
      {false, true, true, false, "Pad", 0},        {false, true, true, false, "Via", 0},
      {false, false, true, false, "Bead Pad", 0},
  };
  for (const auto& row : rows) {
    sw.ExcludeViaPads = row.noVias;
    sw.ExcludeBeadPads = row.noBeads;
    step.SetPlaceOnBeads(row.beads);
    step.SetPlaceOnBeadedPads(row.beaded);
    step.SetPlaceOnBeadedVias(row.beaded);
    EXPECT_EQ(Check(row.type), row.code) << row.type << " " << row.noVias << row.noBeads << row.beads << row.beaded;
    EXPECT_EQ(States().PadType, row.code == 0 ? 2 : 0) << row.type;
  }
  sw.ExcludeViaPads = sw.ExcludeBeadPads = false;
}

TEST_F(PadRuleChain, DrillTipAndAnnulus) {
  step.SetIgnoreDrill(false);
  step.SetMaxDrill(0.02f);
  EXPECT_EQ(Check("Via (22)"), 13);
  EXPECT_EQ(States().Drill, 0);
  EXPECT_EQ(Check("Via (21)"), 0);
  step.SetIgnoreDrill(true);
  EXPECT_EQ(Check("Via (22)"), 0);
  EXPECT_EQ(States().Drill, 1);
  step.SetIgnoreDrill(false);
  step.SetMaxDrill(0.0f);

  // The tip of the probe-to-pad assignment: a via hole larger than the tip fails.
  auto& table = ProbeLib().tables.ProbePadAssignments;
  table.assign(13, std::vector<ProbePadAssignment>(11));
  table[1][2].TipDiam = 0.025f;
  EXPECT_EQ(Check("Via (30)", 0.06f, 0.06f, 1, 0, true), 18);
  EXPECT_NE(States().ViaDrillText.find("(Tip Size)"), std::string::npos);
  EXPECT_EQ(Check("Via (26)", 0.06f, 0.06f), 0);
  // Every check leaves its texts, in list mode or not: this via's drill fits its tip.
  EXPECT_EQ(States().ViaDrillText.find("(Tip Size)"), std::string::npos) << States().ViaDrillText;
  EXPECT_EQ(States().ViaDrillText, "0.026 In");  // rounded to three decimals, as plain number text
  step.SetIgnoreDrill(true);
  EXPECT_EQ(Check("Via (30)", 0.06f, 0.06f), 0);
  step.SetIgnoreDrill(false);
  table[1][2].TipDiam = 0.0f;

  // A 0.02 in drill in a 0.03 in pad leaves a 0.005 ring, the default minimum.
  step.SetIgnoreAnnulus(false);
  EXPECT_EQ(Check("Via (20)", 0.03f, 0.03f, 1, 0, true), 0);
  EXPECT_EQ(States().Annulus, 2);
  const std::string ring = States().AnnulusText;
  EXPECT_EQ(ring, "0.005 In");  // rounded to four decimals
  EXPECT_EQ(Check("Via (20)", 0.0285f, 0.0285f), 23);
  EXPECT_NE(States().AnnulusText, ring);  // the narrower ring's own text
  step.SetIgnoreAnnulus(true);
  EXPECT_EQ(Check("Via (20)", 0.0285f, 0.0285f), 0);
  EXPECT_EQ(States().Annulus, 1);
  EXPECT_EQ(Check("Pad", 0.0285f, 0.0285f), 0);
  EXPECT_EQ(States().Annulus, 1);  // not a via: does not apply
}

TEST_F(PadRuleChain, ListModeAgainstTheFirstRule) {
  step.SetAccessPermission(true, false, false, false);
  step.SetPadSizeMatch(1);
  EXPECT_EQ(Check("Pad", 0.2f, 0.2f, 1, 5), 16);
  EXPECT_EQ(Check("Pad", 0.2f, 0.2f, 1, 5, true), 4);
  EXPECT_EQ(States().Access, 0);
  EXPECT_EQ(States().PadSize, 0);
  EXPECT_EQ(Check("Pad", 0.05f, 0.05f, 1, 0, true), 0);
  EXPECT_EQ(States().PadSize, 2);
  float x = 0.0f, y = 0.0f;
  std::vector<int32_t> collisions;
  EXPECT_EQ(step.PadOK(board.get(), nullptr, 1, x, y, 0.2f, 0.2f, "Pad", 1, 5, 1, collisions, false, 0.0f),
            0);
  // No set: nothing is checked.
}

// A bottom probe is tested against the probe plate: a point inside one of its cutouts breaks the
// cutout rule, a point beside it does not.
TEST_F(PadRuleChain, APlateCutoutRefusesTheProbesInsideIt) {
  auto plate = std::make_shared<qsb::Plate>();
  product->Plates().Add(plate, "ProbePlate");
  auto cutout = qsb::test::MakeCutout("C1", 5.0f, 5.0f, qsb::qviSides::qvBottom);
  cutout->Shapes().Add(qsb::test::MakeCircle(0.5f), "S1");
  plate->Cutouts().Add(cutout, "C1");
  plate->psRelinkCutouts();
  const struct {
    float x, y;
    int32_t expected;
  } points[] = {
      {5.0f, 5.0f, placerule::kCutout}, {5.2f, 5.0f, placerule::kCutout}, {5.0f, 5.3f, 0}, {7.0f, 7.0f, 0}};
  for (const auto& p : points) {
    float x = p.x, y = p.y, drill = 0.0f, spring = 0.0f;
    int32_t moved = 0, elementID = 0;
    std::vector<int32_t> collisions;
    EXPECT_EQ(step.PadOK(board.get(), set, probe, x, y, 0.05f, 0.05f, "Pad", 1, 0, 2, collisions, false, moved,
                         elementID, false, drill, spring),
              p.expected)
        << p.x << ", " << p.y;
  }
}

TEST_F(PadRuleChain, CollisionsTheMovedProbeAndResizing) {
  const int32_t other = Probe(0.03f, 0.0f, 1);
  EXPECT_EQ(Check("Pad"), 2);
  EXPECT_EQ(Check("Pad", 0.05f, 0.05f, 1, 0, false, other), 0);  // the probe being moved
  EXPECT_EQ(Check("Pad", 0.05f, 0.05f, 1, 0, false, other + 1), 2);
  Probe(0.0f, 0.04f, 1);
  EXPECT_EQ(Check("Pad", 0.05f, 0.05f, 1, 0, false, other), 2);  // another one collides too

  // A smaller probe next to a larger one that a resize would clear: 12 only when accepted.
  set->TPDelete(2);
  set->SetTPX(1, 0.065f);
  probe = 4;
  placement.series.SetOKToResize(true);
  EXPECT_EQ(Check("Pad"), 2);
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_EQ(Check("Pad", 0.05f, 0.05f, 1, 0, false, 0, true), 12);
  EXPECT_EQ(messages->Last().text, "OK To place if other probe resized! Place anyway?");
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_EQ(Check("Pad", 0.05f, 0.05f, 1, 0, false, 0, true), 2);
  placement.series.SetOKToResize(false);
  // In list mode a collision shows in the probe separation state; the result keeps the last rule
  // broken before it (none here, the size rule below).
  EXPECT_EQ(Check("Pad", 0.05f, 0.05f, 1, 0, true), 0);
  EXPECT_EQ(ProbeLib().ruleStatus.CollisionStatus, 0);
  step.SetPadSizeMatch(2);
  EXPECT_EQ(Check("Pad", 0.05f, 0.05f, 1, 0, true), 4);
  EXPECT_EQ(ProbeLib().ruleStatus.CollisionStatus, 0);
  step.SetPadSizeMatch(0);

  // Answering Yes to a broken pad rule lets the chain go on.
  step.SetPlaceOnPads(false);
  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_EQ(Check("Pad", 0.05f, 0.05f, 1, 0, false, 0, true), 2);
}

TEST_F(PadRuleChain, PadAccessStepsGiveTheirAccess) {
  step.StepType = 2;
  step.SetPadAccessSet(4);
  int32_t shape = 1, broke = -1;
  EXPECT_EQ(step.GetPadAccess(board.get(), 1, 0, 0, 0.05f, 0.05f, "Pad", shape, 1, 0, broke), 4);
  EXPECT_EQ(broke, 0);
  step.SetAccessPermission(false, false, false, true);
  EXPECT_EQ(step.GetPadAccess(board.get(), 1, 0, 0, 0.05f, 0.05f, "Pad", shape, 1, 0, broke), 0);
  EXPECT_EQ(broke, 16);
  step.SetAccessPermission(false, false, false, false);
  step.SetReliefType(0);
  EXPECT_EQ(step.GetPadAccess(board.get(), 1, 0, 0, 0.05f, 0.05f, "Pad Masked", shape, 1, 0, broke), 0);
  EXPECT_EQ(broke, 5);
  step.SetReliefType(4);
  step.SetMaxDrill(0.01f);
  step.SetIgnoreDrill(false);
  EXPECT_EQ(step.GetPadAccess(board.get(), 1, 0, 0, 0.05f, 0.05f, "Via (20)", shape, 1, 0, broke), 0);
  EXPECT_EQ(broke, 13);
}

}  // namespace
}  // namespace qx::test
