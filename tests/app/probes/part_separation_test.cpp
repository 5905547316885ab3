// The probe-to-part separation rule on a small hand-made board: fingers, pins and pads of the
// part under the probe, neighbours near and inside, one-pin parts, body tolerances, the
// violation-amount mode, and keep-out tolerances from packages and from the height table.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/model/part_types.h"
#include "app/base/program_state.h"
#include "app/probes/part_separation.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_keepout.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_resize.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "tests/app/shell/one_board_fixture.h"

namespace qx::test {
namespace {

using qsb::qviAxes;
using qsb::qviToleranceType;

float ProbeKeepoutX(qsb::Part& part) {
  return part.BodyOutline()->Tolerance(qviAxes::qvXAxis, qviToleranceType::qvTTProbeKeepout);
}

class PartSeparationTest : public OneBoardTest {
 protected:
  void SetUp() override {
    OneBoardTest::SetUp();
    PartKeepouts() = {};
    HeightKeepoutTableHook() = nullptr;
    ProbeLib().params.UseCenterSpacing = true;
    ProbeLib().params.ProbeToPartSeparations.assign(4, 0.05f);
    ProbeLib().ReportViolationAmount = false;
    ProbeLib().brokenRules.clear();
  }
  void TearDown() override {
    HeightKeepoutTableHook() = nullptr;
    PartKeepouts() = {};
    OneBoardTest::TearDown();
  }
  // A part on top with a square body from (x, y) to (x + 1, y + 1) and `pins` pins inside it.
  std::shared_ptr<qsb::Part> AddPart(const std::string& name, float x, float y, int pins) {
    auto part = board->Parts()->Add(name, qsb::qviSides::qvTop, x + 0.5f, y + 0.5f, 1.0f, 1.0f);
    for (int i = 1; i <= pins; ++i)
      part->PinAdd1(std::to_string(i), x + 0.1f * static_cast<float>(i), y + 0.5f, qsb::qviSides::qvTop, 0,
                    {}, {});
    auto body = part->BodyOutline();
    while (body->VertexCount() > 0) body->VertexDelete(body->VertexCount());
    const float corners[5][2] = {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}, {x, y}};
    for (int i = 0; i < 5; ++i)
      body->VertexAdd(
          i + 1, i == 0 ? qsb::qviPolyGonElementType::qvPGDStartAt : qsb::qviPolyGonElementType::qvPGDLINETO,
          corners[i][0], corners[i][1]);
    body->SetClosed(true);
    return part;
  }
  bool Check(float x, float y, const std::string& padText, bool report = true) {
    distance = -1;
    found.reset();
    return gfCheckPartSeparation(board.get(), x, y, static_cast<int32_t>(qsb::qviSides::qvTop), 1, distance,
                                 padText, found, report);
  }
  float distance = -1;
  std::shared_ptr<qsb::Part> found;
};

TEST_F(PartSeparationTest, VerdictsAroundAPart) {
  auto u1 = AddPart("U1", 1, 1, 2);
  AddPart("TP1", 4, 1, 1);
  PadRuleStates& rules = ProbeLib().padRules;
  rules.PadType = 1;
  struct Case {
    const char* what;
    float x, y;
    const char* padText;
    bool broken;
    int16_t status;
    std::string text;
  };
  const std::string sep = gfFormatDistance(0.05f);
  const Case cases[] = {
      {"on a pin of the part", 1.1f, 1.5f, "U1 SM Pin 1", false, 1, "On Part Pin"},
      {"on a through pin", 1.1f, 1.5f, "u1 th pin 1", false, 1, "On Part Pin"},
      {"on a mounting pad of the part", 1.5f, 1.9f, "U1 Mounting Pad", true, 0, "Inside Part"},
      {"on the outline of a neighbour", 2.0f, 1.5f, "R9 SM Pin 1", true, 0, "Inside U1"},
      {"inside a neighbour", 1.5f, 1.5f, "", true, 0, "Inside U1"},
      {"0.02 in from a neighbour", 2.02f, 1.5f, "R9 SM Pin 1", true, 0,
       gfFormatDistance(0.02f) + " From Part U1"},
      {"0.08 in from a neighbour", 2.08f, 1.5f, "", false, 2, "> " + sep + " From Part"},
      {"inside a one-pin part", 4.5f, 1.5f, "", false, 2, "> " + sep + " From Part"},
      {"far from every part", 8.0f, 8.0f, "", false, 2, "> " + sep + " From Part"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Check(c.x, c.y, c.padText), c.broken);
    EXPECT_EQ(rules.PartSeparation, c.status);
    EXPECT_EQ(rules.PartSepText, c.text);
    if (c.broken) {
      EXPECT_EQ(found, u1);
    }
  }
  // A finger is never checked: the state of the check before stays.
  ProbeLib().brokenRules.clear();
  EXPECT_FALSE(Check(1.5f, 1.5f, "U1 Finger 3"));
  EXPECT_EQ(rules.PartSepText, "> " + sep + " From Part");
  EXPECT_TRUE(ProbeLib().brokenRules.empty());
}

TEST_F(PartSeparationTest, DistanceTipAndViolationAmount) {
  AddPart("U1", 1, 1, 2);
  ASSERT_TRUE(Check(2.02f, 1.5f, ""));
  EXPECT_NEAR(distance, 0.02f, 1e-5f);
  EXPECT_EQ(ProbeLib().padRules.PartSepTip,
            gfFormatDistance(0.02f) + " From Part U1, Violates Rule By: " + gfFormatDistance(0.03f));
  ASSERT_EQ(ProbeLib().brokenRules.size(), 1u);
  EXPECT_EQ(ProbeLib().brokenRules[0], "Part Sep (" + gfFormatDistance(0.02f) + ")");
  ProbeLib().ReportViolationAmount = true;
  ASSERT_TRUE(Check(2.02f, 1.5f, "", false));
  EXPECT_NEAR(distance, 0.03f, 1e-5f);
  EXPECT_EQ(ProbeLib().brokenRules.size(), 1u);  // without report nothing is added
}

TEST_F(PartSeparationTest, BodyToleranceReplacesTheFamilySeparation) {
  auto u1 = AddPart("U1", 1, 1, 2);
  // A probe keep-out without the height table would be cleared by the build: the body's size
  // tolerance counts in the total all the same.
  u1->BodyOutline()->SetTolerance(qviAxes::qvXAxis, qviToleranceType::qvTTPackageDimension, 0.1f);
  EXPECT_TRUE(Check(2.08f, 1.5f, ""));  // inside 0.1 though the family asks 0.05
  EXPECT_FALSE(Check(2.12f, 1.5f, ""));
  EXPECT_NEAR(PartKeepouts().MaxPackageTolerance, 0.1f, 1e-6f);
}

TEST_F(PartSeparationTest, HeightTableGivesKeepouts) {
  ProbeKeepout table;
  table.Rows() = {{0.2f, 0.0f, 0.05f}, {0.5f, 0.2f, 0.1f}};
  struct Case {
    float height;
    bool applied;
    float keepout;
  };
  const Case cases[] = {{0.25f, true, 0.1f}, {0.2f, true, 0.05f}, {0.6f, false, 0.0f}, {0.0f, false, 0.0f}};
  HeightKeepoutTableHook() = [&table] { return &table; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    auto part = AddPart("H" + std::to_string(static_cast<int>(c.height * 100)), 1, 1, 2);
    part->SetPackageHeight(c.height);
    EXPECT_EQ(gfApplyPackageHeightKeepout(part.get()), c.applied);
    EXPECT_FLOAT_EQ(ProbeKeepoutX(*part), c.keepout);
    EXPECT_FLOAT_EQ(part->BodyOutline()->Tolerance(qviAxes::qvYAxis, qviToleranceType::qvTTProbeKeepout),
                    c.keepout);
  }
  // With the table off a keep-out goes back to 0.
  auto part = board->Parts()->Item("H25");
  ASSERT_TRUE(part);
  HeightKeepoutTableHook() = nullptr;
  EXPECT_FALSE(gfApplyPackageHeightKeepout(part.get()));
  EXPECT_FLOAT_EQ(ProbeKeepoutX(*part), 0.0f);
}

// After a build, the first check takes the largest package tolerance from the product's packages
// through the package library, which marks it known; later checks do not compute it again.
TEST_F(PartSeparationTest, LargestPackageToleranceIsTakenOnceFromThePackageLibrary) {
  ProgramSubsystems();  // the program's hooks, the package library's among them
  ASSERT_TRUE(MaxPackageToleranceHook());
  auto u1 = AddPart("U1", 1, 1, 2);
  gsBuildPartKeepoutTolerances(product.get());
  EXPECT_FLOAT_EQ(PartKeepouts().MaxPackageTolerance, 0.0f);
  ASSERT_FALSE(Program().maxPackageToleranceKnown);
  // A package merged in after the build, its body reaching 0.2 in.
  auto big = product->Packages().Add("BIG");
  big->BodyOutline()->SetTolerance(qviAxes::qvXAxis, qviToleranceType::qvTTProbeKeepout, 0.2f);
  Check(2.5f, 1.5f, "");
  EXPECT_TRUE(Program().maxPackageToleranceKnown);
  EXPECT_NEAR(PartKeepouts().MaxPackageTolerance, 0.2f, 1e-6f);
  // Known now: a larger package added later is not looked for until the next build.
  auto bigger = product->Packages().Add("BIGGER");
  bigger->BodyOutline()->SetTolerance(qviAxes::qvXAxis, qviToleranceType::qvTTProbeKeepout, 0.4f);
  Check(2.5f, 1.5f, "");
  EXPECT_NEAR(PartKeepouts().MaxPackageTolerance, 0.2f, 1e-6f);
  // The program's reset starts the run afresh.
  ResetProgramState();
  EXPECT_FALSE(Program().maxPackageToleranceKnown);
}

TEST_F(PartSeparationTest, BuildTakesPackageTolerancesAndTheLargestOfAll) {
  auto withPackage = AddPart("U1", 1, 1, 2);
  auto byHeight = AddPart("U2", 4, 1, 2);
  byHeight->SetPackageHeight(0.3f);
  ProbeKeepout table;
  table.Rows() = {{0.5f, 0.2f, 0.07f}};
  HeightKeepoutTableHook() = [&table] { return &table; };
  auto package = product->Packages().Add("SO8");
  package->BodyOutline()->SetTolerance(qviAxes::qvXAxis, qviToleranceType::qvTTProbeKeepout, 0.04f);
  package->BodyOutline()->SetTolerance(qviAxes::qvYAxis, qviToleranceType::qvTTPickAndPlace, 0.02f);
  withPackage->SetPackageRef("SO8");
  auto unused = product->Packages().Add("BIG");
  unused->BodyOutline()->SetTolerance(qviAxes::qvXAxis, qviToleranceType::qvTTProbeKeepout, 0.3f);
  gsBuildPartKeepoutTolerances(product.get());
  EXPECT_TRUE(PartKeepouts().PartKeepoutsBuilt);
  EXPECT_FLOAT_EQ(ProbeKeepoutX(*withPackage), 0.04f);
  EXPECT_FLOAT_EQ(withPackage->BodyOutline()->Tolerance(qviAxes::qvYAxis, qviToleranceType::qvTTPickAndPlace),
                  0.02f);
  EXPECT_FLOAT_EQ(ProbeKeepoutX(*byHeight), 0.07f);
  // The largest of the parts' and the packages' tolerances, an unused package's included.
  EXPECT_NEAR(PartKeepouts().MaxPackageTolerance, 0.3f, 1e-6f);
  // Shown and hidden on every part body.
  gsSetPartOutlineTolerancesVisible(product.get(), true);
  EXPECT_TRUE(byHeight->BodyOutline()->DrawTolerance(qviToleranceType::qvTTProbeKeepout));
  gsSetPartOutlineTolerancesVisible(product.get(), false);
  EXPECT_FALSE(withPackage->BodyOutline()->DrawTolerance(qviToleranceType::qvTTProbeKeepout));
}

}  // namespace
}  // namespace qx::test
