// The placement rule checks, the resize search and the test point look-ups on a small board.
#include <cmath>

#include "app/fixture/hold_down_defs.h"
#include "app/model/my_fixture.h"
#include "app/model/plate_lookups.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_checks.h"
#include "app/probes/probe_helpers.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_parameters.h"
#include "app/probes/probe_resize.h"
#include "app/probes/probe_tips.h"
#include "app/probes/test_point_lookups.h"
#include "app/base/net_serial.h"
#include "app/base/plate_objects.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using qsb::qviDrawingShapes;

class PlacementChecksTest : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    MakeBoard();
    my = Load();
    set = my->movCBTestPoints.get();
    ProbeLib();
  }
  // A probe of the family on the top side, without a net.
  int32_t Probe(float x, float y, int16_t family, int32_t side = 1) {
    const int32_t i = set->TPAddWithNet(0, "", x, y, static_cast<qsb::qviSides>(side), 0.05f, 0);
    set->SetTPFamily(i, family);
    return i;
  }
  static std::shared_ptr<qsb::DrawingObject> Circles(std::initializer_list<std::array<float, 4>> circles,
                                                     const std::string& tag = "") {
    auto object = std::make_shared<qsb::DrawingObject>();
    for (const auto& c : circles) {
      const int32_t e = object->ElementAdd(qviDrawingShapes::qvDSCircle, c[0], c[1], c[0], c[1], c[2]);
      object->SetElementID(e, static_cast<int32_t>(c[3]));
      object->SetElementTag(e, tag);
    }
    return object;
  }
  std::shared_ptr<clsMyCircuitBoard> my;
  qsb::Fixture* set = nullptr;
};

TEST_F(PlacementChecksTest, A39MilProbeNearA100MilOneResizesIt) {
  const int32_t big = Probe(0.065f, 0.0f, 1);
  std::vector<int32_t> hits;
  EXPECT_EQ(gfCheckTestPointCollision(set, 4, 0, 0, 1, hits, true), 2);
  EXPECT_EQ(hits, std::vector<int32_t>{big});
  const PlaceRuleStatus& s = ProbeLib().ruleStatus;
  EXPECT_EQ(s.CollisionStatus, 0);
  EXPECT_EQ(s.CollisionText, "0.065 In");
  EXPECT_EQ(s.CollisionDetail, "Min Probe Sep: 0.069 In, Violates Rule By: 0.004 In");
  EXPECT_EQ(BrokenRuleTexts().back(), "Collision (0.065 In)");

  std::vector<int16_t> families;
  ASSERT_TRUE(gfFindResizeForCollisions(set, 4, hits, 0, 0, 1, families));
  EXPECT_EQ(families, std::vector<int16_t>{2});  // 75 Mil, the largest that clears a 39 Mil probe
  EXPECT_EQ(gfResizeTestPoints(*my, hits, families, 1), 1);
  EXPECT_EQ(set->TPFamily(big), 2);
  EXPECT_EQ(set->TPPartNumber(big), "Tip2: None");
  EXPECT_FLOAT_EQ(set->TPDiameter(big), 0.047f);
  EXPECT_TRUE(Program().flags.gbDataChanged);
  EXPECT_EQ(gfResizeTestPoints(*my, hits, families, 1), 0);  // already that family
  EXPECT_EQ(gfCheckTestPointCollision(set, 4, 0, 0, 1, hits, false), 0);

  // A new 100 Mil or 25 Mil probe has no candidates.
  const std::vector<int32_t> one{big};
  EXPECT_FALSE(gfFindResizeForCollisions(set, 1, one, 0, 0, 1, families));
  EXPECT_FALSE(gfFindResizeForCollisions(set, 5, one, 0, 0, 1, families));
  // A colliding probe already smaller than the first fitting candidate keeps its family.
  const int32_t small = Probe(3.04f, 3.0f, 5);
  ASSERT_TRUE(gfFindResizeForCollisions(set, 4, {small}, 3.0f, 3.0f, 1, families));
  EXPECT_EQ(families, std::vector<int16_t>{0});
  EXPECT_TRUE(gfFindResizeFromFamilies(set, 4, {1, 2, 3, 4}, {small}, 3.0f, 3.0f, families));
  EXPECT_FALSE(gfFindResizeFromFamilies(set, 1, {2, 3}, {small}, 3.0f, 3.0f, families));
}

TEST_F(PlacementChecksTest, TheMarginProbedIgnoredSpacingAndSides) {
  const int32_t a = Probe(1.0f, 1.0f, 1);
  std::vector<int32_t> hits;
  struct Case {
    float x;
    int32_t side;
    int32_t result;
  } cases[] = {{1.08495f, 1, 0}, {1.0848f, 1, 2}, {1.0f, 2, 0}, {1.2f, 1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(gfCheckTestPointCollision(set, 1, c.x, 1.0f, c.side, hits, false), c.result) << c.x;

  EXPECT_EQ(gfCheckTestPointCollision(set, 1, 1.0f, 1.0f, 1, hits, true), 2);
  EXPECT_EQ(ProbeLib().ruleStatus.CollisionText, "Probed");
  EXPECT_EQ(BrokenRuleTexts().back(), "Collision (Probed)");

  ProbeLib().params.IgnoreSpacing = true;
  EXPECT_EQ(gfCheckTestPointCollision(set, 1, 1.05f, 1.0f, 1, hits, true), 0);
  EXPECT_EQ(ProbeLib().ruleStatus.CollisionStatus, 1);
  EXPECT_EQ(hits, std::vector<int32_t>{a});
  EXPECT_EQ(BrokenRuleTexts().back(), "Collision (0.05 In)");

  // Family 0 never collides; a hold-down uses the rod's diameter.
  ProbeLib().params.IgnoreSpacing = false;
  set->SetTPFamily(a, 0);
  EXPECT_EQ(gfCheckTestPointCollision(set, 1, 1.0f, 1.0f, 1, hits, false), 0);
  set->SetTPFamily(a, 1);
  gHoldDowns().CurrentRod.BodyDiameter = 0.2f;
  std::vector<float> row;
  gsFillFamilySpacingList(-1, row);
  EXPECT_FLOAT_EQ(row[1], 0.034f + 0.1f + 0.0135f);
  EXPECT_EQ(gfCheckTestPointCollision(set, -1, 1.14f, 1.0f, 1, hits, false), 2);
  gsFillFamilySpacingList(-2, row);
  EXPECT_FLOAT_EQ(row[1], 0.0f);
  EXPECT_TRUE(gfProbeSpacingOK(set, 1, {a}, 1.085f, 1.0f));
  EXPECT_FALSE(gfSpacingOKExcept(set, 1, {a}, 1.08f, 1.0f, 0));
  EXPECT_TRUE(gfSpacingOKExcept(set, 1, {a}, 1.08f, 1.0f, a));
}

// The spacing row of centre spacing is the family's row of the matrix, as the pair look-up
// reads it: a family outside the matrix reads as family 1, as does a column outside it, and a
// short row gives 0 past its end.
TEST_F(PlacementChecksTest, CentreSpacingRowMatchesThePairLookUp) {
  ProbeParameters& p = ProbeLib().params;
  p.UseCenterSpacing = true;
  const std::vector<std::vector<std::vector<float>>> matrices = {
      {{0, 1, 2, 3, 4}, {10, 11, 12, 13, 14}, {20, 21, 22}, {30, 31, 32, 33, 34}},
      {{0, 1, 2}, {10, 11, 12}, {20, 21, 22}, {30, 31, 32}, {40, 41, 42}},
      {{0, 1, 2, 3}},
      {{0, 5}, {10, 15}},
  };
  for (size_t m = 0; m < matrices.size(); ++m) {
    p.FamilySeparations = matrices[m];
    for (int32_t family : {0, 1, 2, 3, 4, 7}) {
      std::vector<float> row;
      gsFillFamilySpacingList(family, row);
      ASSERT_EQ(row.size(), matrices[m][0].size()) << m << " " << family;
      EXPECT_EQ(row[0], 0.0f);
      for (size_t i = 1; i < row.size(); ++i)
        EXPECT_EQ(row[i], gfGetSpacingMatrixValue(family, static_cast<int32_t>(i)))
            << "matrix " << m << " family " << family << " column " << i;
    }
  }
  // Edge spacing is unchanged by the matrix.
  p.UseCenterSpacing = false;
  std::vector<float> row;
  gsFillFamilySpacingList(2, row);
  for (size_t i = 1; i < row.size(); ++i)
    EXPECT_EQ(row[i], gfGetEdgePairSeparation(2, static_cast<int32_t>(i)));
}

TEST_F(PlacementChecksTest, KeepOutsOfEachTypeAndSide) {
  // Plate keep-out and probeable area.
  auto keepOut = Circles({{1, 1, 0.1f, -9}, {3, 3, 0.1f, -16}});
  EXPECT_EQ(gfCheckPlateKeepout(keepOut.get(), 1, 1, true), 7);
  EXPECT_EQ(ProbeLib().ruleStatus.KeepoutText, "Yes");
  EXPECT_EQ(BrokenRuleTexts().back(), "Plate Keepout");
  EXPECT_EQ(gfCheckPlateKeepout(keepOut.get(), 3, 3, true), 0);  // another identifier
  EXPECT_EQ(ProbeLib().ruleStatus.KeepoutStatus, 2);
  EXPECT_EQ(gfCheckPlateKeepout(nullptr, 1, 1, true), 0);

  // The probeable area: status and text, in the order given (a check outside report mode
  // leaves the text of the check before).
  auto area = Circles({{5, 5, 1, -10}});
  auto noElements = Circles({});
  struct AreaCase {
    const char* name;
    const qsb::DrawingObject* keepIn;
    float x, y;
    bool report;
    int32_t result;
    int16_t status;
    const char* text;
  };
  const AreaCase areaCases[] = {
      {"no object", nullptr, 1, 1, false, 0, 1, "NA"},
      {"no elements", noElements.get(), 1, 1, true, 0, 1, "NA"},
      {"inside", area.get(), 5.5f, 5, true, 0, 2, "Yes"},
      {"outside, report", area.get(), 8, 8, true, 19, 0, "No"},
      {"inside again", area.get(), 5, 5.5f, false, 0, 2, "Yes"},
      {"outside, no report: the text stays", area.get(), 8, 8, false, 19, 0, "Yes"},
  };
  for (const AreaCase& c : areaCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(gfCheckProbeableArea(c.keepIn, c.x, c.y, c.report), c.result);
    EXPECT_EQ(ProbeLib().ruleStatus.ProbeAreaStatus, c.status);
    EXPECT_EQ(ProbeLib().ruleStatus.ProbeAreaText, c.text);
  }
  EXPECT_EQ(BrokenRuleTexts().back(), "Outside Probe Area");

  // Layer keep-outs: the drawing objects of the side's outer layer.
  const int32_t e =
      top->DrawingObjects()->Add("K|")->ElementAdd(qviDrawingShapes::qvDSCircle, 2, 2, 2, 2, 0.2f);
  top->DrawingObjects()->Item(std::string_view("K|"))->SetElementID(e, -9);
  EXPECT_TRUE(gfCheckLayerKeepouts(2, 2, 1, board.get(), false));
  EXPECT_FALSE(gfCheckLayerKeepouts(2, 2, 2, board.get(), false));
  EXPECT_FALSE(gfCheckLayerKeepouts(2.5f, 2, 1, board.get(), false));

  // Board keep-outs: probe keep-outs of the side, both or any side.
  struct Case {
    qsb::qviKeepoutType type;
    qsb::qviSides side;
    bool top, bottom;
  } cases[] = {{qsb::qviKeepoutType::qvKOProbes, qsb::qviSides::qvTop, true, false},
               {qsb::qviKeepoutType::qvKOProbes, qsb::qviSides::qvBottom, false, true},
               {qsb::qviKeepoutType::qvKOProbes, qsb::qviSides::qvBoth, true, true},
               {qsb::qviKeepoutType::qvKOProbes, qsb::qviSides::qvAny, true, true},
               {qsb::qviKeepoutType::qvKOBeads, qsb::qviSides::qvBoth, false, false},
               {qsb::qviKeepoutType::qvKOFlyingProbe, qsb::qviSides::qvBoth, false, false}};
  for (const Case& c : cases) {
    auto& keepouts = board->KeepOuts();
    while (keepouts.Count() > 0) keepouts.Remove(1);
    auto k = std::make_shared<qsb::KeepOut>();
    k->SetKeepOutType(c.type);
    k->SetSide(c.side);
    auto& outline = k->Outline();
    outline.VertexAdd(1, qsb::qviPolyGonElementType::qvPGDStartAt, 7, 7);
    outline.VertexAdd(2, qsb::qviPolyGonElementType::qvPGDLINETO, 9, 7);
    outline.VertexAdd(3, qsb::qviPolyGonElementType::qvPGDLINETO, 9, 9);
    outline.VertexAdd(4, qsb::qviPolyGonElementType::qvPGDLINETO, 7, 9);
    outline.VertexAdd(5, qsb::qviPolyGonElementType::qvPGDLINETO, 7, 7);
    keepouts.Add(k, "KO|1");
    EXPECT_EQ(gfCheckBoardKeepouts(8, 8, 1, board.get(), false), c.top)
        << static_cast<int>(c.type) << static_cast<int>(c.side);
    EXPECT_EQ(gfCheckBoardKeepouts(8, 8, 2, board.get(), false), c.bottom);
    EXPECT_FALSE(gfCheckBoardKeepouts(10, 10, 1, board.get(), false));
  }
}

TEST_F(PlacementChecksTest, GuidePinsByTheirOwnReach) {
  // A large pin 0.3 away in x: its separation (0.2 + 0.1 + 0.034) reaches the point.
  auto pins = Circles({{0.3f, 0, 0.2f, -16}, {0, 0.26f, 0.05f, -16}, {0, 0, 5, -9}});
  int32_t index = 0, id = 0;
  EXPECT_FALSE(gfCheckGuidePinSeparation(pins.get(), 0, 0, index, id, 1, 1));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(id, -16);
  EXPECT_EQ(ProbeLib().ruleStatus.GuidePinStatus, 0);
  // The small pin 0.26 away keeps its separation (0.184); other identifiers are no pins.
  auto small = Circles({{0, 0.26f, 0.05f, -16}, {0, 0, 5, -9}});
  EXPECT_TRUE(gfCheckGuidePinSeparation(small.get(), 0, 0, index, id, 1, 1));
  EXPECT_EQ(ProbeLib().ruleStatus.GuidePinStatus, 2);
  EXPECT_TRUE(gfCheckGuidePinSeparation(nullptr, 0, 0, index, id, 1, 1));
  // Just within the 0.0001 margin.
  auto edge = Circles({{0.18395f, 0, 0.05f, -16}});
  EXPECT_TRUE(gfCheckGuidePinSeparation(edge.get(), 0, 0, index, id, 1, 1));

  // Element separations: a tooling pin, a probe tagged with its family, a tag without one.
  auto marks = Circles({{1, 1, 0.05f, -2}});
  const int32_t tagged = marks->ElementAdd(qviDrawingShapes::qvDSCircle, 2, 2, 2, 2, 0.02f);
  marks->SetElementTag(tagged, "X|PS|3|");
  const int32_t stray = marks->ElementAdd(qviDrawingShapes::qvDSCircle, 2, 2, 2, 2, 0.02f);
  marks->SetElementTag(stray, "PS|99|");
  EXPECT_FLOAT_EQ(gfGetElementSeparation(*marks, 1, 1), 0.05f + 0.1f + 0.034f);
  EXPECT_FLOAT_EQ(gfGetElementSeparation(*marks, 1, tagged), 0.071f);
  EXPECT_FLOAT_EQ(gfGetElementSeparation(*marks, 1, stray), 0.085f);  // outside the table: family 1
  float d = 0;
  EXPECT_NEAR(gfGetElementViolation(*marks, 1, 1.1f, 1, 1, d), 0.184f - 0.1f, 1e-6f);
  EXPECT_NEAR(d, 0.1f, 1e-6f);
  ProbeLib().params.UseCenterSpacing = false;
  EXPECT_FLOAT_EQ(gfGetElementSeparation(*marks, 1, tagged), 0.034f + 0.0135f + 0.02f);
}

TEST_F(PlacementChecksTest, NudgeAlongTwoPinAndOtherParts) {
  auto r1 = board->Parts()->Add("R1", qsb::qviSides::qvTop, 1.0f, 5.5f, 0.2f, 1.0f);
  r1->PinAdd1("1", 1.0f, 5.0f, qsb::qviSides::qvTop, 0, {}, {});
  r1->PinAdd1("2", 1.0f, 6.0f, qsb::qviSides::qvTop, 0, {}, {});
  ProbeLib().params.NudgeFromEdge = false;
  struct Case {
    const char* pin;
    float x, y, w, h, wantX, wantY;
  } cases[] = {
      {"R1-2", 1.0f, 6.0f, 0.05f, 0.05f, 1.0f, 6.015f},  // vertical: along y, away from the centre
      {"R1-1", 1.0f, 5.0f, 0.05f, 0.05f, 1.0f, 4.985f},
      {"R1-2", 1.5f, 6.0f, 0.05f, 0.05f, 1.5f, 6.0f},    // diagonal: stays
      {"U1-5", 5.0f, 5.0f, 0.02f, 0.08f, 5.0f, 5.015f},  // more pins: the pad's long axis
      {"U1-5", 5.0f, 5.0f, 0.08f, 0.02f, 5.015f, 5.0f},
      {"U1-5", 5.0f, 5.0f, 0.05f, 0.05f, 5.0f, 5.0f},
      {"Q9-1", 5.0f, 5.0f, 0.02f, 0.08f, 5.0f, 5.0f},  // no such part
  };
  for (const Case& c : cases) {
    float x = c.x, y = c.y;
    gsNudgeProbeOnPad(board.get(), c.pin, 0.015f, 1, x, y, c.w, c.h);
    EXPECT_NEAR(x, c.wantX, 1e-5f) << c.pin << " " << c.x;
    EXPECT_NEAR(y, c.wantY, 1e-5f) << c.pin << " " << c.x;
  }
  ProbeLib().params.NudgeFromEdge = true;
  float x = 1.0f, y = 6.0f;
  gsNudgeProbeOnPad(board.get(), "R1-2", 0.015f, 1, x, y, 0.05f, 0.06f);
  EXPECT_NEAR(y, 6.015f, 1e-5f);  // 0.015 short of the pad's outer end
  gsNudgeProbeOnPad(board.get(), "R1-2", 0.0f, 1, x, y, 0.05f, 0.06f);
  EXPECT_NEAR(y, 6.015f, 1e-5f);
}

TEST_F(PlacementChecksTest, RuleTextsPromptAndStepFromPad) {
  EXPECT_EQ(gfGetPlaceRuleText(12), "OK To place if other probe resized!");
  EXPECT_EQ(gfPromptPlaceRuleConflict(0), 0);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_EQ(gfPromptPlaceRuleConflict(7), 6);
  EXPECT_EQ(messages->Last().text, "Placing Probe in a keep out area! Place anyway?");
  EXPECT_EQ(messages->Last().title, "Place Probe Rule Conflict");
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_EQ(gfPromptPlaceRuleConflict(14), 7);
  EXPECT_EQ(messages->Last().text, " Place anyway?");

  EXPECT_FLOAT_EQ(gfGetDrillSizeFromDesc("Via (13.5) x"), 13.5f);
  EXPECT_FLOAT_EQ(gfGetDrillSizeFromDesc("TH Leg Drill (40)"), 40.0f);
  EXPECT_FLOAT_EQ(gfGetDrillSizeFromDesc("Pad"), 0.0f);

  clsPlaceProbes step;
  step.SetPlaceOnPads(true);
  gsSetStepFromPad(step, 0.05f, 0.03f, 2, "Via (20)", 4);
  EXPECT_FLOAT_EQ(step.PadWidth(0), 0.03f);
  EXPECT_FLOAT_EQ(step.PadWidth(1), 0.03f);
  EXPECT_EQ(step.PadSizeMatch(), 1);
  EXPECT_EQ(step.PadShape(), 2);
  EXPECT_FALSE(step.PlaceOnPads());
  EXPECT_TRUE(step.PlaceOnVias());
  EXPECT_NEAR(step.MaxDrill(), 0.02f, 1e-7f);
  EXPECT_EQ(step.mlvAccessPermission, 4);
  // A via turns the step's IgnoreDrill off; a TH leg takes the same drill limit and keeps it.
  struct DrillCase {
    const char* padText;
    bool vias, legs, ignoreDrill;
  };
  for (const DrillCase& c : {DrillCase{"Via (20)", true, false, false}, DrillCase{"TH Leg Drill (40)", false, true, true}}) {
    SCOPED_TRACE(c.padText);
    clsPlaceProbes drillStep;
    drillStep.SetIgnoreDrill(true);
    gsSetStepFromPad(drillStep, 0.06f, 0.06f, 1, c.padText, 3);
    EXPECT_EQ(drillStep.PlaceOnVias(), c.vias);
    EXPECT_EQ(drillStep.PlaceOnTHLegs(), c.legs);
    EXPECT_NEAR(drillStep.MaxDrill(), gfGetDrillSizeFromDesc(c.padText) * 0.001f, 1e-7f);
    EXPECT_EQ(drillStep.IgnoreDrill(), c.ignoreDrill);
  }
  gsSetStepFromPad(nullptr, 1, 1, 1, "Via", 0);  // nothing without a step
}

TEST_F(PlacementChecksTest, PinProbesNetIndexBoxesAndTipNodes) {
  const int32_t onPin1 = Probe(1.0f, 1.0f, 1);
  Probe(1.2f, 1.0f, 1);
  EXPECT_EQ(gfFindTestPointInBox(set, 1.2f, 1.1f, 0.9f, 0.9f), onPin1);
  EXPECT_EQ(gfFindTestPointInBox(set, 0.9f, 0.9f, 1.0f, 1.0f), onPin1);  // edges included
  EXPECT_EQ(gfFindTestPointInBox(set, 8, 8, 9, 9), 0);

  std::vector<int32_t> pins;
  gsFindPartPinProbes(board.get(), *u1, set, pins, 1);
  ASSERT_EQ(pins.size(), 7u);
  EXPECT_EQ(pins[1], onPin1);
  EXPECT_EQ(pins[2], 0);  // pin 2 is on the bottom
  EXPECT_EQ(pins[5], 0);  // no pad under pin 5 on the top

  set->SetTPPNetID(onPin1, nets[0]->ID());
  const int32_t far = set->TPAddWithNet(0, "", 9, 9, qsb::qviSides::qvTop, 0.05f, 1 << 30);
  board->Fixtures()->SetCurrent(my->movCBTestPoints);
  std::map<int32_t, int32_t> index;
  gsBuildNetTestPointIndex(board.get(), index);
  EXPECT_EQ(index[nets[0]->ID()], onPin1);
  EXPECT_EQ(index[1 << 30], far);
  EXPECT_EQ(index[0], 2);

  platform::TreeView tree;
  tree.Add("", platform::TreeRelation::Last, {"CB|1|", "Board"});
  const std::string id = std::to_string(set->TPID(onPin1));
  tree.Add("CB|1|", platform::TreeRelation::Child, {"CB|1|PO|" + id + "|Tip", "Tip: old", "", "Tip"});
  tree.Add("CB|1|", platform::TreeRelation::Child, {"CB|1|PO|" + id + "|X", "other", "", "Tap"});
  gsSetTipNodeText(tree, set->TPID(onPin1), "P100");
  EXPECT_EQ(tree.Find("CB|1|PO|" + id + "|Tip")->Text(), "Tip: P100");
  EXPECT_EQ(tree.Find("CB|1|PO|" + id + "|X")->Text(), "other");

  // The board's net objects took the first serials; each call goes one further.
  const int32_t serial = gfNextNetSerial();
  EXPECT_GT(serial, 1);
  EXPECT_EQ(gfNextNetSerial(), serial + 1);

  set->SetTPFamily(onPin1, 2);
  const platform::TreeNode* node = gsAddResizedProbeNode(tree, *tree.Find("CB|1|"), *set, onPin1, 1);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->Text(), "0, 100 Mil, Resized To: 75 Mil, TOPNET");
  EXPECT_EQ(node->Tag(), "PO|");
  EXPECT_EQ(gsAddResizedProbeNode(tree, *tree.Find("CB|1|"), *set, onPin1, 1), node);
  EXPECT_EQ(gsAddResizedProbeNode(tree, *tree.Find("CB|1|"), *set, onPin1, 2), nullptr);
}

TEST_F(PlacementChecksTest, TipTextOfATestPoint) {
  const int32_t p = Probe(2.0f, 2.0f, 1);
  EXPECT_EQ(gfGetTestPointTipText(p, *my), "");
  set->SetTPPartNumber(p, "tip1: via");  // contained in a tip's part number, any case
  set->SetTPSpring(p, 5.5f);
  EXPECT_EQ(gfGetTestPointTipText(p, *my), "Tip1: Via:  Chisel Tip, Spring: Standard, 5.5 oz");
  set->SetTPPartNumber(p, "Unknown");
  EXPECT_EQ(gfGetTestPointTipText(p, *my), "Unknown");
  set->SetTPFamily(p, 0);  // the family comes from the part number, else the diameter
  set->SetTPPartNumber(p, "Tip2: Via");
  EXPECT_EQ(gfGetTestPointTipText(p, *my), "Tip2: Via:  Chisel Tip, Spring: Standard, 5.6 oz");
  // The family is the board's own (a rod, -1, stays -1 and matches no tip), and an index that
  // names no test point has no tip text.
  set->SetTPFamily(p, -1);
  EXPECT_EQ(gfGetTestPointTipText(p, *my), "Tip2: Via");
  set->SetTPFamily(p, 1);
  for (const int32_t outside : {0, -3, set->TPCount() + 1, set->TPCount() + 1000}) {
    SCOPED_TRACE(outside);
    EXPECT_EQ(gfGetTestPointTipText(outside, *my), "");
  }
}

// The plate look-ups the rules use: the probe plate by its key alone, the keyed objects, none
// for anything missing.
TEST_F(PlacementChecksTest, PlateLookUps) {
  EXPECT_EQ(gfGetProbePlate(nullptr), nullptr);
  EXPECT_EQ(gfGetPlateGuidePinsObject(nullptr), nullptr);
  EXPECT_EQ(gfGetPlateKeepOutObject(nullptr), nullptr);
  EXPECT_EQ(gfGetPlateKeepInObject(nullptr), nullptr);
  // A plate named "ProbePlate" under another key is not the probe plate; a later probe plate
  // (numbered key) is not either.
  auto named = std::make_shared<qsb::Plate>();
  named->SetName("ProbePlate");
  product->Plates().Add(named, "P|");
  auto second = std::make_shared<qsb::Plate>();
  product->Plates().Add(second, "ProbePlate2");
  EXPECT_EQ(gfGetProbePlate(product.get()), nullptr);
  auto plate = std::make_shared<qsb::Plate>();
  product->Plates().Add(plate, "ProbePlate");
  EXPECT_EQ(gfGetProbePlate(product.get()), plate);

  EXPECT_EQ(gfGetPlateKeepOutObject(plate.get()), nullptr);
  EXPECT_EQ(gfGetPlateGuidePinsObject(plate.get()), nullptr);
  auto keepOut = plate->DrawingObjects().Add("KOS|");
  auto keepIn = plate->DrawingObjects().Add("PAS|");
  auto pins = plate->DrawingObjects().Add("PGPK|");
  EXPECT_EQ(gfGetPlateKeepOutObject(plate.get()), keepOut);
  EXPECT_EQ(gfGetPlateKeepInObject(plate.get()), keepIn);
  EXPECT_EQ(gfGetPlateGuidePinsObject(plate.get()), pins);
  // Each key finds its own object only.
  EXPECT_EQ(gfGetPlateKeepOutObject(named.get()), nullptr);
  EXPECT_EQ(gfGetPlateKeepInObject(second.get()), nullptr);
}

// An element at a point by its identifier: the first one from the start index whose identifier
// matches; the start index is left just after the last one at the point with another identifier.
TEST_F(PlacementChecksTest, ElementAtAPointByIdentifier) {
  qsb::DrawingObject rods;
  // A rod: its tip (-4), its drill (0) and its body (-5), all round (1, 1); a second rod's tip at
  // (4, 4).
  auto add = [&](float x, float y, float radius, int32_t id) {
    const int32_t i = rods.ElementAdd(qviDrawingShapes::qvDSCircle, x, y, x, y, radius);
    rods.SetElementID(i, id);
    return i;
  };
  add(1, 1, 0.2f, -4);
  add(1, 1, 0.05f, 0);
  add(1, 1, 0.3f, -5);
  add(4, 4, 0.2f, -4);
  struct Case {
    float x, y;
    int32_t id, start;
    bool visibleOnly;
    int32_t found, startAfter;
  };
  const Case cases[] = {
      {1, 1, -4, 0, false, 1, 1},    // 0 counts as 1; found at once
      {1, 1, 0, 0, false, 2, 2},     // the tip passed over
      {1, 1, -5, 1, false, 3, 3},    // tip and drill passed over
      {1, 1, -4, 2, false, 0, 4},    // nothing from 2 on: just after the body
      {1.1f, 1, 0, 1, false, 0, 4},  // off the drill, on the tip and the body
      {4, 4, -4, 0, false, 4, 1},    // the other rod
      {9, 9, -4, 0, false, 0, 1},    // nothing at the point
  };
  for (const Case& c : cases) {
    int32_t start = c.start;
    EXPECT_EQ(gfFindDrawingElementByID(&rods, c.x, c.y, c.id, start, c.visibleOnly), c.found)
        << c.x << "," << c.y << " id " << c.id << " from " << c.start;
    EXPECT_EQ(start, c.startAfter) << c.x << "," << c.y << " id " << c.id << " from " << c.start;
  }
  // A hidden object gives nothing when visible ones only are asked for, and still answers when not.
  rods.SetVisible(false);
  int32_t start = 0;
  EXPECT_EQ(gfFindDrawingElementByID(&rods, 1, 1, -4, start, true), 0);
  start = 0;
  EXPECT_EQ(gfFindDrawingElementByID(&rods, 1, 1, -4, start, false), 1);
  start = 0;
  EXPECT_EQ(gfFindDrawingElementByID(nullptr, 1, 1, -4, start, false), 0);
  EXPECT_EQ(start, 1);
}

}  // namespace
}  // namespace qx::test
