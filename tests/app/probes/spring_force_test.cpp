// Spring forces of placed probes: totals, the densest square inch, the density check of a
// candidate probe with its bead and low-spring fall-backs, counts and lists by the pad type.
#include <gtest/gtest.h>

#include "app/model/tester_options.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_rules.h"
#include "app/probes/spring_force.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/plate.h"
#include "tests/common/plate_samples.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

class SpringForce : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    // Family 2 takes tip "T-STD" on every pad kind: 8 oz standard, 3 oz low.
    ProbeLibraryTables& t = ProbeLib().tables;
    t.ProbePointDefs.assign(3, ProbePointDef{});
    t.ProbePointDefs[1].PartNumber = "T-STD";
    t.ProbePointDefs[1].ProbeSize = 2;
    t.ProbePointDefs[1].Spring = 8.0f;
    t.ProbePointDefs[1].LoSpring = 3.0f;
    t.ProbePointDefs[2].PartNumber = "T-STIFF";  // stiffer than a small bead takes
    t.ProbePointDefs[2].ProbeSize = 3;
    t.ProbePointDefs[2].Spring = 40.0f;
    t.ProbePointDefs[2].LoSpring = 20.0f;
    for (auto& cell : t.ProbePadAssignments.at(2)) cell = ProbePadAssignment{"T-STD", 1, 0.05f};
    for (auto& cell : t.ProbePadAssignments.at(3)) cell = ProbePadAssignment{"T-STIFF", 1, 0.05f};
    TesterOptions().MechanicalDensityThreshold = 800.0f;
  }
  // A probe of zero tip size, so the density area is exactly the radius.
  int32_t Probe(qsb::Fixture& set, float x, float y, int32_t side, float spring, int16_t family = 2) {
    const int32_t i = set.TPAdd(0, "", x, y, static_cast<qsb::qviSides>(side), 0.0f);
    set.SetTPSpring(i, spring);
    set.SetTPFamily(i, family);
    return i;
  }
  qsb::Fixture set;
};

TEST_F(SpringForce, TotalsAndTheDensestSquareInch) {
  EXPECT_EQ(gfGetTotalSpringForce(nullptr, 1), 0.0f);
  Probe(set, 0, 0, 1, 8);
  Probe(set, 0.5f, 0, 1, 8);
  Probe(set, 5, 5, 2, 4);
  EXPECT_FLOAT_EQ(gfGetTotalSpringForce(&set, 1), 16.0f);
  EXPECT_FLOAT_EQ(gfGetTotalSpringForce(&set, 2), 4.0f);
  EXPECT_FLOAT_EQ(gfGetTotalSpringForce(&set, 3), 0.0f);  // no side stands for both here
  int32_t index = -7;
  EXPECT_FLOAT_EQ(gfGetMaxSpringForceDensity(&set, 1, index), 16.0f);  // each one's inch holds both
  EXPECT_EQ(index, 1);                                                 // the first of equal maxima
  qsb::Fixture empty;
  index = -7;
  EXPECT_EQ(gfGetMaxSpringForceDensity(&empty, 1, index), 0.0f);
  EXPECT_EQ(index, -7);
}

TEST_F(SpringForce, TheDensityRadiusBoundary) {
  // A probe whose own radius is 0.01 counts up to the density radius plus 0.01 away.
  const int32_t near = set.TPAdd(0, "", kDensityRadius + 0.01f, 0, qsb::qviSides::qvTop, 0.02f);
  set.SetTPSpring(near, 5);
  EXPECT_FLOAT_EQ(set.SpringForceInArea(0, 0, kDensityRadius, qsb::qviSides::qvTop), 5.0f);
  set.SetTPX(near, kDensityRadius + 0.0101f);
  EXPECT_FLOAT_EQ(set.SpringForceInArea(0, 0, kDensityRadius, qsb::qviSides::qvTop), 0.0f);
}

TEST_F(SpringForce, CandidateCheck) {
  Probe(set, 0, 0, 1, 8);
  Probe(set, 0.5f, 0, 1, 8);
  struct Case {
    const char* what;
    float limit;
    int32_t expected;
    float spring, inArea;
  };
  const Case cases[] = {
      {"standard fits", 24.0f, 2, 8.0f, 16.0f},     // 16 + 8
      {"only the low one", 20.0f, 1, 3.0f, 16.0f},  // 16 + 3
      {"exceeded", 18.0f, 0, 3.0f, 16.0f},
      {"no limit", 0.0f, 2, 8.0f, 16.0f},
  };
  for (const Case& c : cases) {
    float spring = -1, inArea = -1;
    EXPECT_EQ(gfCheckSpringForceDensity(&set, 1, 2, 0.05f, 0.05f, 0.25f, 0, 1, c.limit, spring, inArea),
              c.expected)
        << c.what;
    EXPECT_FLOAT_EQ(spring, c.spring) << c.what;
    EXPECT_FLOAT_EQ(inArea, c.inArea) << c.what;
  }
  // The other side holds nothing.
  float spring = -1, inArea = -1;
  EXPECT_EQ(gfCheckSpringForceDensity(&set, 1, 2, 0.05f, 0.05f, 0.25f, 0, 2, 10.0f, spring, inArea), 2);
  EXPECT_FLOAT_EQ(inArea, 0.0f);
  // Threshold 0 and the Flying Probe family: 2, results untouched.
  for (const int16_t family : {int16_t{6}, int16_t{2}}) {
    TesterOptions().MechanicalDensityThreshold = family == 6 ? 800.0f : 0.0f;
    spring = -1, inArea = -1;
    EXPECT_EQ(gfCheckSpringForceDensity(&set, 1, family, 0.05f, 0.05f, 0.25f, 0, 1, 1.0f, spring, inArea), 2);
    EXPECT_EQ(spring, -1.0f);
    EXPECT_EQ(inArea, -1.0f);
  }
  TesterOptions().MechanicalDensityThreshold = 800.0f;
  spring = -1;
  EXPECT_EQ(gfCheckSpringForceDensity(nullptr, 1, 2, 0.05f, 0.05f, 0, 0, 1, 10.0f, spring),
            0);  // no set: a failure
}

TEST_F(SpringForce, BeadsYieldAndTakeTheLowSpring) {
  EXPECT_NEAR(gfGetBeadYieldForce(0.02f, 0.03f, 5000), 37.699f, 0.01f);
  EXPECT_NEAR(gfGetBeadYieldForce(0.02f, 0.03f, 10000), 75.398f, 0.02f);
  EXPECT_EQ(gfGetBeadYieldForce(0.0f, 0.03f, 5000), 0.0f);
  const int32_t bead = static_cast<int32_t>(qsb::qviPadType::qvPTBead);
  float spring = 0, inArea = 0;
  // 40 oz exceeds the 37.7 oz the bead takes: tested, and answered, with the 20 oz spring.
  EXPECT_EQ(gfCheckSpringForceDensity(&set, bead, 3, 0.03f, 0.02f, 0, 0, 1, 30.0f, spring, inArea), 2);
  EXPECT_FLOAT_EQ(spring, 20.0f);
  // On a larger bead, or on a pad that is no bead, the standard spring stays.
  EXPECT_EQ(gfCheckSpringForceDensity(&set, bead, 3, 0.03f, 0.04f, 0, 0, 1, 100.0f, spring, inArea), 2);
  EXPECT_FLOAT_EQ(spring, 40.0f);
  EXPECT_EQ(gfCheckSpringForceDensity(&set, 1, 3, 0.03f, 0.02f, 0, 0, 1, 30.0f, spring, inArea), 1);
  EXPECT_FLOAT_EQ(spring, 20.0f);
  // A bead with a side of 0 yields at 0: always the low spring.
  EXPECT_EQ(gfCheckSpringForceDensity(&set, bead, 2, 0.0f, 0.02f, 0, 0, 1, 100.0f, spring, inArea), 2);
  EXPECT_FLOAT_EQ(spring, 3.0f);
}

TEST_F(SpringForce, CountsAndListsByPadType) {
  MakeBoard();
  qsb::Fixture& onBoard = *board->Fixtures()->Add("MFK|");
  // Top pads at (1, 1) (3, 1) (3, 2) (4, 1) (6, 1); bottom at (2, 1) (3, 1) (6, 1).
  const auto kindAt = [&](qsb::Layer& layer, float x, float y) {
    return static_cast<int32_t>(layer.QVPadType(layer.FindPad(x, y)));
  };
  const int32_t topKind = kindAt(*top, 1, 1);
  const int32_t bottomKind = kindAt(*bottom, 2, 1);
  top->SetQVPadType(top->FindPad(3, 2), qsb::qviPadType::qvPTVia);
  Probe(onBoard, 1, 1, 1, 8);  // standard
  Probe(onBoard, 3, 2, 1, 3);  // low, on the via
  Probe(onBoard, 8, 8, 1, 8);  // no pad under it
  Probe(onBoard, 2, 1, 2, 3);  // bottom, low
  std::vector<int32_t> counts;
  int32_t standard = 1, low = 0;  // added to
  gsCountProbePadTypesAndSprings(&onBoard, 1, counts, standard, low);
  ASSERT_EQ(counts.size(), 11u);
  std::vector<int32_t> expected(11, 0);
  ++expected[static_cast<size_t>(topKind)];
  ++expected[2];
  EXPECT_EQ(counts, expected);
  EXPECT_EQ(standard, 3);
  EXPECT_EQ(low, 1);
  standard = low = 0;
  gsCountProbePadTypesAndSprings(&onBoard, 4, counts, standard, low);
  EXPECT_EQ(standard + low, 4);
  EXPECT_EQ(low, 2);
  EXPECT_EQ(counts[static_cast<size_t>(bottomKind)], bottomKind == topKind ? 2 : 1);

  std::vector<int32_t> list{99};
  EXPECT_EQ(gfListTestPointsByPadType(&onBoard, 0, 1, list), 2);  // any pad; not the one off the pads
  EXPECT_EQ(list, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(gfListTestPointsByPadType(&onBoard, 2, 3, list), 1);
  EXPECT_EQ(list, std::vector<int32_t>{2});
  EXPECT_EQ(gfListTestPointsByPadType(&onBoard, 9, 4, list), 0);
  EXPECT_EQ(list, std::vector<int32_t>{0});
  list = {5};
  EXPECT_EQ(gfListTestPointsByPadType(nullptr, 0, 1, list), 0);
  EXPECT_EQ(list, std::vector<int32_t>{5});
}

TEST_F(SpringForce, AProbeWithoutAPadUsesTheTipsOfPadTypeZero) {
  MakeBoard();
  qsb::Fixture& onBoard = *board->Fixtures()->Add("MFK|");
  // Family 4: a low-force tip on vias, the standard one elsewhere (pad type 0 included).
  ProbeLibraryTables& t = ProbeLib().tables;
  t.ProbePointDefs.resize(5);
  t.ProbePointDefs[3] = ProbePointDef{};
  t.ProbePointDefs[3].PartNumber = "VIA-TIP";
  t.ProbePointDefs[3].Spring = 4.0f;
  t.ProbePointDefs[3].LoSpring = 2.0f;
  t.ProbePointDefs[4] = ProbePointDef{};
  t.ProbePointDefs[4].PartNumber = "PAD-TIP";
  t.ProbePointDefs[4].Spring = 9.0f;
  t.ProbePointDefs[4].LoSpring = 9.0f;  // no low force: always standard
  for (auto& cell : t.ProbePadAssignments.at(4)) cell = ProbePadAssignment{"PAD-TIP", 1, 0.05f};
  t.ProbePadAssignments.at(4).at(2).PartNumber = "VIA-TIP";
  top->SetQVPadType(top->FindPad(3, 2), qsb::qviPadType::qvPTVia);
  Probe(onBoard, 3, 2, 1, 2, 4);  // on the via, at its low force
  Probe(onBoard, 8, 8, 1, 2, 4);  // no pad: the pad-type-0 tip has no low force
  std::vector<int32_t> counts;
  int32_t standard = 0, low = 0;
  gsCountProbePadTypesAndSprings(&onBoard, 1, counts, standard, low);
  EXPECT_EQ(low, 1);
  EXPECT_EQ(standard, 1);
}

// A point is in a cutout when the plate's cutout look-up finds one there: inside a shape, and also
// on the handle of a selected shape just outside it; not beside the cutout, nor on a plate without one.
TEST_F(SpringForce, PlateCutouts) {
  EXPECT_FALSE(gfIsPointInPlateCutout(0, 0, nullptr));
  auto plate = std::make_shared<qsb::Plate>();
  EXPECT_FALSE(gfIsPointInPlateCutout(1, 1, plate.get()));
  auto cutout = qsb::test::MakeCutout("C", 1, 1, qsb::qviSides::qvTop);
  auto circle = qsb::test::MakeCircle(0.2f);
  circle->SetSelected(true);
  circle->psSetHandleSize(0.05f);
  cutout->Shapes().Add(circle);
  plate->Cutouts().Add(cutout, "C");
  cutout->psSetCutoutPlate(plate.get());
  struct Case {
    float x, y;
    bool inside;
  };
  for (const Case& c : {Case{1, 1, true}, Case{1.09f, 1, true}, Case{1.13f, 1, true}, Case{1.2f, 1, false},
                        Case{1, 1.3f, false}})
    EXPECT_EQ(gfIsPointInPlateCutout(c.x, c.y, plate.get()), c.inside) << c.x << "," << c.y;
}

}  // namespace
}  // namespace qx::test
