// The pad broken-rule list of a step: its lines, and the detail texts it leaves for the panels.
#include <gtest/gtest.h>

#include "app/model/mod_nets.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_library_state.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using Lines = std::vector<std::string>;

class PadRulesList : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    MakeBoard();
    b = Load();
    placement.Join(step);
  }
  Lines List(float x, float y, const std::string& type, int32_t side = 1) {
    Lines list = {"left", "over", "from", "before"};
    step.GetPadRulesList(board.get(), x, y, 0.05f, 0.025f, type, 1, side, list, 0, false);
    return list;
  }
  std::shared_ptr<clsMyCircuitBoard> b;
  TestPlacement placement;
  clsPlaceProbes step;
};

TEST_F(PadRulesList, HeadLinesAndAPadThatBreaksNothing) {
  const std::string head = gfGetPadShapeName(1) + ", 50x25";
  EXPECT_EQ(List(5, 5, "Pad"), (Lines{head, "Pad", "   Pad Rules Broken: None"}));
  EXPECT_EQ(ProbeLib().ruleStatus.KeepoutText, "No");
  EXPECT_EQ(ProbeLib().ruleStatus.ProbeAreaStatus, 2);
  EXPECT_EQ(ProbeLib().padRules.TestJetText, "> 100. mils");
  EXPECT_EQ(ProbeLib().ruleStatus.CollisionText.rfind("> ", 0), 0u);

  step.StepType = 1;
  EXPECT_EQ(List(5, 5, "Pad"), (Lines{head, "Pad", "Number"}));
}

TEST_F(PadRulesList, PartSeparationOfNothingReadsInside) {
  EXPECT_EQ(gfPartSeparationText(0.0f), "Inside");
  EXPECT_EQ(gfPartSeparationText(0.0125f), "12.5 mils");
  EXPECT_EQ(gfPartSeparationText(0.002f), "2. mils");
}

TEST_F(PadRulesList, PinPadsReadOnPartPin) {
  const Lines list = List(5, 5, "SM Pin U1-1");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[2], "   Pad Rules Broken: None");
  EXPECT_EQ(ProbeLib().padRules.PartSepText, "On Part Pin");
}

TEST_F(PadRulesList, BrokenRulesOneLineEach) {
  step.SetPlaceOnVias(false);
  EXPECT_EQ(List(5, 5, "Via").back(), "Pad Type");

  // Inside both a layer keep-out and a board keep-out: one line.
  const int32_t e =
      top->DrawingObjects()->Add("K|")->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 8, 8, 8, 8, 0.5f);
  top->DrawingObjects()->Item(std::string_view("K|"))->SetElementID(e, -9);
  auto k = std::make_shared<qsb::KeepOut>();
  k->SetKeepOutType(qsb::qviKeepoutType::qvKOProbes);
  k->SetSide(qsb::qviSides::qvBoth);
  auto& outline = k->Outline();
  outline.VertexAdd(1, qsb::qviPolyGonElementType::qvPGDStartAt, 7, 7);
  outline.VertexAdd(2, qsb::qviPolyGonElementType::qvPGDLINETO, 9, 7);
  outline.VertexAdd(3, qsb::qviPolyGonElementType::qvPGDLINETO, 9, 9);
  outline.VertexAdd(4, qsb::qviPolyGonElementType::qvPGDLINETO, 7, 9);
  outline.VertexAdd(5, qsb::qviPolyGonElementType::qvPGDLINETO, 7, 7);
  board->KeepOuts().Add(k, "KO|1");
  const Lines inside = List(8, 8, "Pad");
  ASSERT_EQ(inside.size(), 4u);
  EXPECT_EQ(inside[2], "Pad Rules Broken:");
  EXPECT_EQ(inside[3], "Keep Out");

  // Another probe on the spot.
  b->AddTestPoint("T", 0, 0, 3, 1, 1, 1, "", nets[2]->ID(), 0, false);
  const Lines crowded = List(3, 1, "Pad");
  ASSERT_EQ(crowded.size(), 4u);
  EXPECT_EQ(crowded[3].rfind("Collision (", 0), 0u) << crowded[3];
  EXPECT_EQ(crowded[3], "Collision (" + ProbeLib().ruleStatus.CollisionText + ")");
  // Near it: the amount is the single-precision distance's own text, not its widening to double.
  // The distance 3.05f - 3 is 0.04999995 in single precision; widened to double its text would be
  // 0.0499999523162842.
  const Lines near = List(3.05f, 1, "Pad");
  ASSERT_EQ(near.size(), 4u);
  EXPECT_EQ(near[3], "Collision (0.04999995 In)");
  EXPECT_EQ(List(3, 1, "Pad", 2).size(), 3u);  // the other side is free
}

}  // namespace
}  // namespace qx::test
