// The bead mask separation analysis on a hand-made board: each rule's findings (mask opening to
// pads, mask ends to trace corners, paste opening to relief pads and to part bodies), the lists per
// side and rule, runs not doubled, the corner tests at their tolerance edges; and the rules check
// of a bead position with its rows, colours and questions; beads added one at a time to a via and
// to a trace.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/code_names.h"
#include "app/base/dft_spacing_table.h"
#include "app/base/rule_tables.h"
#include "app/model/bead.h"
#include "app/model/bead_edit.h"
#include "app/model/my_fixture.h"
#include "app/probes/bead_run_indexes.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/layer.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/outline.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/list_view.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

class BeadMaskSeparation : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    gsResetDFTSpacingTable(DFTSpacingTable());
    const float rules[] = {0.003f, 0.003f, 0.006f, 0.01f};
    for (size_t r = 0; r < 4; ++r) gsSetDFTSpacing(8 + r, rules[r]);
    MakeBoard();
    top->SetSurface(qsb::qviSides::qvTop);
    bottom->SetSurface(qsb::qviSides::qvBottom);
  }
  void TearDown() override {
    gsResetDFTSpacingTable(DFTSpacingTable());
    ProbeModelTest::TearDown();
  }
  // Pads are kept in location order: indexes are looked up once every pad is in.
  void Circle(const std::shared_ptr<qsb::Layer>& layer, float x, float y, const std::string& type = "") {
    layer->AddPad1(qsb::qviShapesTypes::qvSTCircle, x, y, 0.01f, 0.01f, 0, 0, nets[1]->ID(),
                   qsb::qviAccessType::qvATPreferred, type);
  }
  // A bead pad of net 0; listed with definition "K1" (mask 0.03 x 0.01, paste side 0.02) by List.
  void Bead(const std::shared_ptr<qsb::Layer>& layer, float x, float y) {
    const int32_t pad = layer->AddPad1(qsb::qviShapesTypes::qvSTOblong, x, y, 0.02f, 0.006f, 0, 0, nets[0]->ID(),
                                       qsb::qviAccessType::qvATPreferred, "Bead");
    layer->SetQVPadType(pad, static_cast<qsb::qviPadType>(8));
  }
  static void SquareBody(qsb::Part& part, float half) {
    const float x = part.XCenter(), y = part.YCenter();
    part.BodyOutline()->psSetVertices(
        {{x - half, y - half}, {x + half, y - half}, {x + half, y + half}, {x - half, y + half}, {x - half, y - half}});
  }
  void List(const std::shared_ptr<qsb::Layer>& layer, int32_t side, float x, float y, const char* key = "K1") {
    edit.SideBeads[static_cast<size_t>(side - 1)].push_back({layer->FindPad(x, y), key});
  }
  void Bind() {
    // The probe model of the board, as the fixture object makes it when a board is added.
    auto my = CurrentMyFixture().MyCBs()->Add(board->Key());
    my->InitializeCB(board, "MFK|");
    my->GetAllCBValues(true);
    ASSERT_TRUE(edit.SetCB(board));
    edit.InitBeadsDef(1);
    auto def = std::make_shared<clsBead>();
    def->SetSMLength(0, 0.03f);
    def->SetSMWidth(0, 0.01f);
    def->SetPMSide(nullptr, 0, 0, 0.02f);
    edit.BeadDefs.Clear();
    edit.BeadDefs.Add(def, "K1");
    for (auto& list : edit.SideBeads) list.assign(1, {});
  }
  struct Found {
    int32_t from, to;
    float separation;
  };
  Found Get(int32_t rule, int32_t side, int32_t index) {
    Found f{-1, -1, -1};
    EXPECT_TRUE(edit.GetMaskSeparationValues(rule, side, index, f.from, f.to, f.separation));
    return f;
  }
  clsBeadEdit edit;
};

TEST_F(BeadMaskSeparation, EachRuleListsTheBeadsThatBreakIt) {
  Bind();
  // Rule 0: two pads beside the mask opening of (8, 8), 0.00207 from its corners; one record, for
  // the first in neighbour order. (8, 9): no neighbour but its own pad, nothing.
  Bead(top, 8, 8);
  Circle(top, 8.02f, 8);
  Circle(top, 7.98f, 8);
  Bead(top, 8, 9);
  // Rule 2 only: a relief pad above the paste opening's top corner of (9, 8) (0.00086 away); a
  // plain pad there by (9, 7) breaks nothing.
  Bead(top, 9, 8);
  Circle(top, 9, 8.02f, "Thermal Relief");
  Bead(top, 9, 7);
  Circle(top, 9, 7.02f, "Pad");
  // Rules 1 and 3 at (7, 7): a trace of the bead's net ending 0.002 past the mask's end, a part
  // body 0.00586 below the paste opening.
  Bead(top, 7, 7);
  top->AddTrace(7.017f, 7, 7.5f, 7, 0.005f, nets[0]->ID());
  auto r9 = board->Parts()->Add("R9", qsb::qviSides::qvTop, 7.0f, 6.965f, 0.03f, 0.03f);
  r9->PinAdd1("1", 7.0f, 6.965f, qsb::qviSides::qvTop, 0, {}, {});
  SquareBody(*r9, 0.015f);
  Circle(top, 2, 9);
  // The bottom: one bead with a pad beside it.
  Bead(bottom, 8, 8);
  Circle(bottom, 8.02f, 8);
  for (const auto& [x, y] : {std::pair{8.0f, 8.0f}, {8.0f, 9.0f}, {9.0f, 8.0f}, {9.0f, 7.0f}, {7.0f, 7.0f}})
    List(top, 1, x, y);
  List(top, 1, 2, 9, "GONE");  // a bead whose definition is gone is skipped
  List(bottom, 2, 8, 8);
  const int32_t b1 = top->FindPad(8, 8), b3 = top->FindPad(9, 8), b4 = top->FindPad(7, 7);
  const int32_t right = top->FindPad(8.02f, 8), left = top->FindPad(7.98f, 8), relief = top->FindPad(9, 8.02f);
  const int32_t b5 = bottom->FindPad(8, 8), under = bottom->FindPad(8.02f, 8);
  std::vector<int32_t> near;
  ASSERT_EQ(top->FindClosestPads(8, 8, 0.1f, near), 3);
  const int32_t firstOffender = near[1] == b1 ? near[2] : near[1];
  ASSERT_TRUE(firstOffender == right || firstOffender == left);

  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    edit.RunBeadSeparationAnalysis(1);
    edit.RunBeadSeparationAnalysis(2);
    EXPECT_EQ(edit.MaskSeparationCount(1, 0), 1);
    EXPECT_EQ(edit.MaskSeparationCount(1, 1), 1);
    EXPECT_EQ(edit.MaskSeparationCount(1, 2), 1);
    EXPECT_EQ(edit.MaskSeparationCount(1, 3), 1);
    EXPECT_EQ(edit.MaskSeparationCount(2, 0), 1);
    EXPECT_EQ(edit.MaskSeparationCount(3, 0), 2);
    EXPECT_EQ(edit.MaskSeparationCount(3, 2), 1);
    EXPECT_EQ(edit.MaskSeparationCount(1, 4), 0);
  }
  Found f = Get(0, 1, 1);
  EXPECT_EQ(f.from, b1);
  EXPECT_EQ(f.to, firstOffender);
  EXPECT_NEAR(f.separation, 0.00207f, 2e-5);
  f = Get(1, 1, 1);
  EXPECT_EQ(f.from, b4);
  EXPECT_NEAR(f.separation, 0.002f, 2e-5);
  f = Get(2, 1, 1);
  EXPECT_EQ(f.from, b3);
  EXPECT_EQ(f.to, relief);
  EXPECT_NEAR(f.separation, 0.00086f, 2e-5);
  f = Get(3, 1, 1);
  EXPECT_EQ(f.from, b4);
  EXPECT_EQ(f.to, r9->ID());
  EXPECT_NEAR(f.separation, 0.00586f, 2e-5);
  f = Get(0, 2, 1);
  EXPECT_EQ(f.from, b5);
  EXPECT_EQ(f.to, under);
  f = Get(0, 1, 0);
  EXPECT_EQ(f.from, 0);
  EXPECT_EQ(f.separation, 0);
  int32_t from = 0, to = 0;
  float separation = 0;
  EXPECT_FALSE(edit.GetMaskSeparationValues(0, 1, 2, from, to, separation));
  EXPECT_FALSE(edit.GetMaskSeparationValues(4, 1, 1, from, to, separation));

  // A side run replaces only that side's lists; binding again empties both.
  gsSetDFTSpacing(8, 0.0f);
  edit.RunBeadSeparationAnalysis(1);
  EXPECT_EQ(edit.MaskSeparationCount(1, 0), 0);
  EXPECT_EQ(edit.MaskSeparationCount(2, 0), 1);
  ASSERT_TRUE(edit.SetCB(board));
  for (int32_t rule = 0; rule < 4; ++rule) EXPECT_EQ(edit.MaskSeparationCount(3, rule), 0);
}

TEST_F(BeadMaskSeparation, CornerTestsAtTheirEdges) {
  // A pad's edge 0.00295 or 0.00285 from every corner against a minimum of 0.003 (0.0001 leeway).
  Circle(top, 5, 9);
  const int32_t pad = top->FindPad(5, 9);
  for (const auto& [distance, clear] : {std::pair{0.00295f, true}, std::pair{0.00285f, false}}) {
    const float x = 5 + 0.005f + distance;
    const std::vector<PointF> corners(4, PointF{x, 9});
    float separation = -1;
    EXPECT_EQ(clsBeadEdit::pfCornersClearOfPad(top.get(), pad, corners, 0.003f, separation), clear) << distance;
    EXPECT_NEAR(separation, distance, 1e-5);
  }
  float separation = -1;
  EXPECT_FALSE(clsBeadEdit::pfCornersClearOfPad(nullptr, pad, std::vector<PointF>(4), 0.003f, separation));

  // A part body 1 x 1 about (2, 7): a corner found within the allowance fails, one beyond it passes.
  auto part = board->Parts()->Add("C7", qsb::qviSides::qvTop, 2.0f, 7.0f, 1.0f, 1.0f);
  part->PinAdd1("1", 2.0f, 7.0f, qsb::qviSides::qvTop, 0, {}, {});
  SquareBody(*part, 0.5f);
  int32_t partID = 0;
  std::vector<PointF> corners = {{0, 9}, {0, 9}, {2.62f, 7}, {0, 9}};
  EXPECT_FALSE(clsBeadEdit::pfCornersClearOfParts(board.get(), corners, 1, 0.125f, separation, partID));
  EXPECT_EQ(partID, part->ID());
  EXPECT_NEAR(separation, 0.12f, 1e-5);
  // A corner exactly the minimum away fails too: the part rule has no leeway.
  corners[2] = {2.625f, 7};
  EXPECT_FALSE(clsBeadEdit::pfCornersClearOfParts(board.get(), corners, 1, 0.125f, separation, partID));
  EXPECT_FLOAT_EQ(separation, 0.125f);
  corners[2] = {2.75f, 7};
  EXPECT_TRUE(clsBeadEdit::pfCornersClearOfParts(board.get(), corners, 1, 0.125f, separation, partID));
  EXPECT_TRUE(clsBeadEdit::pfCornersClearOfParts(board.get(), {{2.62f, 7}, {0, 0}, {0, 0}, {0, 0}}, 2, 0.125f,
                                                 separation, partID));  // the top part is not on side 2

  // Bead ends: a trace of net 0 ending 0.002 above a bead 0.02 long at (5, 8); found upright only.
  top->AddTrace(5, 8.012f, 5, 8.5f, 0.005f, nets[0]->ID());
  float distance = -1;
  EXPECT_TRUE(clsBeadEdit::pfBeadEndsClearOfCorners(top.get(), 0.02f, 0, 5, 8, 0.003f, distance, nets[0]->ID()));
  EXPECT_FALSE(clsBeadEdit::pfBeadEndsClearOfCorners(top.get(), 0.02f, 90, 5, 8, 0.003f, distance, nets[0]->ID()));
  EXPECT_NEAR(distance, 0.002f, 1e-5);
  EXPECT_TRUE(clsBeadEdit::pfBeadEndsClearOfCorners(top.get(), 0.02f, 90, 5, 8, 0.003f, distance, nets[1]->ID()));
}

TEST_F(BeadMaskSeparation, RulesCheckOfABeadPosition) {
  platform::ListView rules;
  rules.SetWidth(300);
  clsBeadEdit::InitBeadRulesListView(rules);
  EXPECT_EQ(rules.ColumnIndex("Type"), 0);
  EXPECT_EQ(rules.ColumnIndex("Value"), 1);
  EXPECT_FALSE(edit.SetBeadRules(&rules, 2, 8, 1, 0, 0, 0, 0, 0, true));  // no board
  Bind();
  gsSetDFTSpacing(13, 0.01f);
  gsSetDFTSpacing(6, 0.05f);
  gsSetDFTSpacing(14, 0.039f);
  const auto row = [&](const char* key) { return std::pair{rules.Find(key)->Column(1), rules.Find(key)->color}; };

  // Nothing near: the pad row says so in blue, the part row too.
  EXPECT_TRUE(edit.SetBeadRules(&rules, 2, 8, 1, 0, 0, 0, 0, 0, true));
  EXPECT_EQ(rules.Find("X")->Column(1), "2");
  EXPECT_EQ(rules.Find("Y")->Column(1), "8");
  EXPECT_EQ(rules.Find("PadSep")->text, "No Pad Found");
  EXPECT_EQ(row("PadSep"), std::pair(std::string("> 0.25"), 0xFF0000));
  EXPECT_EQ(row("PartSep"), std::pair(std::string("> 0.01"), 0xFF0000));
  EXPECT_TRUE(messages->Shown().empty());

  // A bead 0.03 from another bead's centre (entry 14 0.039) breaks the pad rule; the question names
  // the least spacing from a bead (entry 6); No ends the check.
  Bead(top, 8.03f, 9);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(edit.SetBeadRules(&rules, 8, 9, 1, 0, 0, 0, 0, 0, true));
  const std::string typeName = gfGetPadTypeName(8);
  EXPECT_EQ(messages->Last().text, "Spacing from " + typeName + " is less than 0.05! Continue?");
  // The pad row names the pad type before the question, so a No leaves it named.
  EXPECT_EQ(rules.Find("PadSep")->text, "Spacing From " + typeName);
  // Without questions every broken rule is red and the check holds: the pad, the part body of
  // U1 (5, 5) and a segment shorter than the corner distance.
  Bead(top, 5.03f, 5.2f);
  SquareBody(*u1, 0.5f);
  const size_t asked = messages->Shown().size();
  EXPECT_TRUE(edit.SetBeadRules(&rules, 5, 5.2f, 1, 0.0079f, 4.99f, 5.2f, 5.01f, 5.2f, false));
  EXPECT_EQ(messages->Shown().size(), asked);
  EXPECT_EQ(rules.Find("PadSep")->text, "Spacing From " + typeName);
  EXPECT_EQ(row("PadSep"), std::pair(std::string("0.03"), 255));
  EXPECT_EQ(row("PartSep").second, 255);
  // With questions and Yes to each: pad, part and trace corner are asked in this order.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(edit.SetBeadRules(&rules, 5, 5.2f, 1, 0.0079f, 4.99f, 5.2f, 5.01f, 5.2f, true));
  ASSERT_EQ(messages->Shown().size(), asked + 3);
  EXPECT_EQ(messages->Shown()[asked + 1].text, "Spacing from part U1 is less than 0.01! Continue?");
  EXPECT_EQ(messages->Last().text.rfind("Spacing from the trace corner is less than ", 0), 0u);
  // Width 0 leaves the corner rule out.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(edit.SetBeadRules(&rules, 5, 5.2f, 1, 0, 4.99f, 5.2f, 5.01f, 5.2f, true));
  EXPECT_EQ(messages->Shown().size(), asked + 5);
}

TEST_F(BeadMaskSeparation, BeadsAddedToAViaAndToATrace) {
  Bind();
  ASSERT_FALSE(edit.ViaBeadDefs.empty());
  const float viaWidth = (edit.ViaBeadDefs[0].MinWidth + edit.ViaBeadDefs[0].MaxWidth) / 2;
  const auto blindVia = [&](float x, float y, float width) {
    const int32_t pad = top->AddPad1(qsb::qviShapesTypes::qvSTCircle, x, y, width, width, 0, 0, nets[0]->ID(),
                                     qsb::qviAccessType::qvATPreferred, "Blind Via");
    top->SetQVPadType(pad, static_cast<qsb::qviPadType>(7));
  };
  blindVia(8, 8, viaWidth);
  blindVia(8, 9, 0.5f);
  CurrentSession().SetProjectChanged(false);  // a bead added is what changes the fixture
  // A width without a via row: the message only when asked, nothing changed.
  messages->QueueAnswer(platform::MsgBoxResult::OK);
  EXPECT_FALSE(edit.AddBeadToVia(*top, top->FindPad(8, 9), nets[0]->ID(), true, true));
  EXPECT_EQ(messages->Last().text, "Via width does not have a defined bead!");
  EXPECT_FALSE(edit.AddBeadToVia(*top, top->FindPad(8, 9), nets[0]->ID(), false, true));
  EXPECT_EQ(messages->Shown().size(), 1u);
  EXPECT_FALSE(CurrentSession().ProjectChanged());
  // A via on a pin of the many-pin part U1 is refused.
  blindVia(1, 1.0005f, viaWidth);
  EXPECT_FALSE(edit.AddBeadToVia(*top, top->FindPad(1, 1.0005f), nets[0]->ID(), false, true));
  EXPECT_FALSE(CurrentSession().ProjectChanged());

  ASSERT_NE(edit.TopPasteLayer, nullptr);
  ASSERT_NE(edit.TopSolderMaskLayer, nullptr);
  const int32_t via = top->FindPad(8, 8);
  EXPECT_TRUE(edit.AddBeadToVia(*top, via, nets[0]->ID(), false, true));
  EXPECT_EQ(static_cast<int32_t>(top->QVPadType(top->FindPad(8, 8))), 9);
  EXPECT_GT(edit.TopPasteLayer->FindPad(8, 8), 0);
  EXPECT_GT(edit.TopSolderMaskLayer->FindPad(8, 8), 0);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  EXPECT_EQ(nets[0]->Color(), clsBeadEdit::kBeadNetColor);
  EXPECT_EQ(edit.TopBeadsCount, 1);

  // A trace bead in the middle of a 0.0079 trace; a width without a row adds nothing.
  top->AddTrace(7, 6, 7.5f, 6, 0.0079f, nets[1]->ID());
  CurrentSession().SetProjectChanged(false);
  EXPECT_FALSE(edit.AddBeadToTrace(*top, 7.25f, 6, 0.5f, nets[1]->ID(), 7, 6, 7.5f, 6, false, true));
  EXPECT_FALSE(CurrentSession().ProjectChanged());
  EXPECT_TRUE(edit.AddBeadToTrace(*top, 7.25f, 6, 0.0079f, nets[1]->ID(), 7, 6, 7.5f, 6, false, true));
  const int32_t bead = top->FindPad(7.25f, 6);
  ASSERT_GT(bead, 0);
  EXPECT_EQ(static_cast<int32_t>(top->QVPadType(bead)), 8);
  EXPECT_EQ(top->PadName(bead).rfind("BD", 0), 0u);
  EXPECT_EQ(top->PadNetID(bead), nets[1]->ID());
  EXPECT_GT(edit.TopPasteLayer->FindPad(7.25f, 6), 0);
  EXPECT_GT(edit.TopSolderMaskLayer->FindPad(7.25f, 6), 0);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  EXPECT_EQ(edit.TopBeadsCount, 2);
  EXPECT_EQ(edit.CountBeadsOnSide(1), 2);
}

// The placement run on the hand-made board: one bead in the middle of a long trace within the net
// limit, none on a trace shorter than its bead, a second run adding nothing; blind vias only with
// their row ticked; Cancel and side 3 place nothing.
TEST_F(BeadMaskSeparation, PlacementRunOnTracesAndVias) {
  // A trace just shorter than its bead takes none.
  const float beadLength = edit.BeadLengthFor(edit.FindTraceBeadDef(0.0079f), 0.0079f);
  top->AddTrace(7, 3, 8, 3, 0.0079f, nets[1]->ID());
  top->AddTrace(7, 5, 7 + beadLength * 0.99f, 5, 0.0079f, nets[5]->ID());
  Bind();
  const float viaWidth = (edit.ViaBeadDefs[0].MinWidth + edit.ViaBeadDefs[0].MaxWidth) / 2;
  const int32_t via = top->AddPad1(qsb::qviShapesTypes::qvSTCircle, 8, 8, viaWidth, viaWidth, 0, 0, nets[2]->ID(),
                                   qsb::qviAccessType::qvATPreferred, "Blind Via");
  top->SetQVPadType(via, static_cast<qsb::qviPadType>(7));
  edit.SetMaxBeadsPerNet(1);
  platform::ListItem placedRow, traces, vias;
  traces.checked = true;

  edit.Cancel = true;
  EXPECT_EQ(edit.PlaceBeads(1, nullptr, &placedRow, &traces, &vias, nullptr), 0);
  edit.Cancel = false;
  EXPECT_EQ(edit.PlaceBeads(3, nullptr, &placedRow, &traces, &vias, nullptr), 0);
  EXPECT_EQ(edit.CountBeadsOnSide(1), 0);

  std::string error;
  EXPECT_EQ(edit.PlaceBeads(1, nullptr, &placedRow, &traces, &vias, nullptr, &error), 1);
  EXPECT_EQ(error, "");
  EXPECT_FALSE(edit.PlacementRunning());
  EXPECT_EQ(placedRow.Column(1), "1");
  EXPECT_EQ(traces.Column(1), "1");
  ASSERT_EQ(edit.CountBeadsOnSide(1), 1);
  ASSERT_EQ(edit.SideBeads[0].size(), 2u);
  const int32_t bead = edit.SideBeads[0][1].PadIndex;
  EXPECT_EQ(static_cast<int32_t>(top->QVPadType(bead)), 8);
  EXPECT_EQ(top->PadNetID(bead), nets[1]->ID());
  EXPECT_NEAR(top->PadY(bead), 3, 1e-4);
  const int32_t row = edit.FindTraceBeadDef(0.0079f);
  EXPECT_GE(top->PadX(bead), 7 + edit.BeadCornerDistance(row) - 1e-4);
  EXPECT_LE(top->PadX(bead), 8 - edit.BeadCornerDistance(row) + 1e-4);
  EXPECT_EQ(top->PadName(bead), "BD1");
  EXPECT_GT(edit.TopPasteLayer->FindPad(top->PadX(bead), 3), 0);
  EXPECT_GT(edit.TopSolderMaskLayer->FindPad(top->PadX(bead), 3), 0);
  EXPECT_EQ(static_cast<int32_t>(top->QVPadType(top->FindPad(8, 8))), 7);  // vias not ticked

  // Again: the net has its one bead, the short trace none.
  EXPECT_EQ(edit.PlaceBeads(1, nullptr, &placedRow, &traces, &vias, nullptr), 0);
  EXPECT_EQ(edit.CountBeadsOnSide(1), 1);

  // Vias ticked, traces not: the blind via becomes a bead via.
  traces.checked = false;
  vias.checked = true;
  EXPECT_EQ(edit.PlaceBeads(1, nullptr, &placedRow, &traces, &vias, nullptr), 1);
  EXPECT_EQ(static_cast<int32_t>(top->QVPadType(top->FindPad(8, 8))), 9);
  EXPECT_EQ(edit.CountBeadsOnSide(1), 2);

  // A segment shorter than twice the corner distance has no candidate point.
  const float corner = edit.BeadCornerDistance(edit.FindTraceBeadDef(0.0079f));
  EXPECT_EQ(edit.PlaceBeadOnSegment(edit.FindTraceBeadDef(0.0079f), 2, 9, 2 + 1.9f * corner, 9, 0.0079f, *top,
                                    nets[3]->ID(), 0.002f, 1),
            0);
  // A run asked for while the events of a run are let through is refused.
  struct Reentry final : platform::EventPump {
    clsBeadEdit* design = nullptr;
    int32_t answer = -1;
    bool running = false;
    void DoEvents() override {
      if (answer >= 0) return;
      running = design->PlacementRunning();
      platform::ListItem rows[3];
      rows[1].checked = rows[2].checked = true;
      answer = design->PlaceBeads(1, nullptr, &rows[0], &rows[1], &rows[2], nullptr);
    }
  };
  auto pump = std::make_shared<Reentry>();
  pump->design = &edit;
  platform::SetEventPump(pump);
  traces.checked = true;
  edit.PlaceBeads(1, nullptr, &placedRow, &traces, &vias, nullptr);
  platform::SetEventPump(nullptr);
  EXPECT_TRUE(pump->running);
  EXPECT_EQ(pump->answer, 0);
  EXPECT_FALSE(edit.PlacementRunning());
}

// The run's look-ups answer as the layer's walks, before and after pads and a trace are added
// within the run's scope; outside the scope the walks answer themselves.
TEST_F(BeadMaskSeparation, RunLookUpsAnswerAsTheLayerWalks) {
  const int32_t net = nets[1]->ID(), other = nets[2]->ID();
  top->AddTrace(2, 3, 2.5f, 3, 0.008f, net);
  top->AddTrace(2.5f, 3, 2.5f, 3.4f, 0.008f, net);
  top->AddTrace(2.51f, 3.01f, 3, 3.01f, 0.008f, other);
  for (int k = 0; k < 6; ++k) Circle(top, 2 + 0.1f * static_cast<float>(k), 3.2f);
  struct Probe {
    float x, y, radius;
    int32_t net;
  };
  const Probe probes[] = {{2.004f, 3, 0.01f, net}, {2.5f, 3.005f, 0.02f, 0},     {2.5f, 3.005f, 0.02f, other},
                          {2.5f, 3.39f, 0.02f, net}, {2.3f, 3.2f, 0.001f, 0},      {2.3005f, 3.2f, 0.006f, 0},
                          {3, 3.01f, 0.001f, other}, {4, 4, 0.05f, 0},             {2.45f, 3.2f, 0.06f, 0}};
  auto compare = [&](const char* when) {
    SCOPED_TRACE(when);
    int corners = 0, selections = 0;
    for (const Probe& p : probes) {
      SCOPED_TRACE(p.x * 1000 + p.y);
      float walkX = -1, walkY = -1, runX = -2, runY = -2;
      const bool walked = top->FindTraceCornerOnNet(p.x, p.y, p.radius, walkX, walkY, p.net);
      ASSERT_EQ(gfBeadTraceCornerOnNet(*top, p.x, p.y, p.radius, runX, runY, p.net), walked);
      if (walked) {
        EXPECT_EQ(std::make_pair(runX, runY), std::make_pair(walkX, walkY));
        ++corners;
      }
      top->Edit()->ClearSelected();
      top->Edit()->SelectNear(p.x, p.y, p.radius, qsb::qviSelectedTypes::qvSTPads);
      const auto byWalk = top->Edit()->Selected();
      top->Edit()->ClearSelected();
      gsBeadSelectPadsNear(top.get(), p.x, p.y, p.radius);
      EXPECT_EQ(top->Edit()->Selected(), byWalk);
      if (byWalk.size() > 1 || byWalk[0] != 0) ++selections;
    }
    EXPECT_GE(corners, 3);
    EXPECT_GE(selections, 2);
  };
  compare("outside a run");
  {
    const BeadCornerIndexScope run;
    compare("in a run");
    Circle(top, 2.3005f, 3.2001f);
    top->AddPad(qsb::qviShapesTypes::qvSTRectangle, 2.5f, 3.39f, 0.004f, 0.004f, 0, 0, net,
                qsb::qviAccessType::qvATPreferred);
    compare("pads added");
    top->AddTrace(3.9f, 4, 4.2f, 4, 0.008f, net);
    compare("a trace added");
  }
  compare("after the run");
}

// Esc while a run lets events through: the run stops before the next trace, the bead placed so
// far stays with its mask pads and is counted and listed; a later run places the rest.
TEST_F(BeadMaskSeparation, EscDuringARunKeepsTheBeadsPlaced) {
  for (int k = 0; k < 4; ++k) top->AddTrace(7, 3 + 0.5f * static_cast<float>(k), 8, 3 + 0.5f * static_cast<float>(k),
                                            0.0079f, nets[1]->ID());
  Bind();
  edit.SetMaxBeadsPerNet(4);
  edit.SetMaxBeadsPerSegment(1);
  struct EscAfterFirstBead final : platform::EventPump {
    clsBeadEdit* design = nullptr;
    qsb::Layer* layer = nullptr;
    int32_t padsBefore = 0;
    void DoEvents() override {
      if (layer->PadsCount() > padsBefore) design->Cancel = true;
    }
  };
  auto pump = std::make_shared<EscAfterFirstBead>();
  pump->design = &edit;
  pump->layer = top.get();
  pump->padsBefore = top->PadsCount();
  platform::SetEventPump(pump);
  platform::ListItem placedRow, traces, vias;
  traces.checked = true;
  const int32_t placed = edit.PlaceBeads(1, nullptr, &placedRow, &traces, &vias, nullptr);
  platform::SetEventPump(nullptr);
  EXPECT_EQ(placed, 1);
  EXPECT_FALSE(edit.PlacementRunning());
  ASSERT_EQ(edit.CountBeadsOnSide(1), 1);
  const int32_t bead = edit.SideBeads[0][1].PadIndex;
  EXPECT_GT(edit.TopPasteLayer->FindPad(top->PadX(bead), top->PadY(bead)), 0);
  EXPECT_GT(edit.TopSolderMaskLayer->FindPad(top->PadX(bead), top->PadY(bead)), 0);
  edit.Cancel = false;
  EXPECT_EQ(edit.PlaceBeads(1, nullptr, &placedRow, &traces, &vias, nullptr), 3);
  EXPECT_EQ(edit.CountBeadsOnSide(1), 4);
}

// A cut of selected bead mask pads turns the bead vias that lost a pad back into blind vias: both
// pads left, a bead via still; the paste pad cut, a blind via; both cut, a blind via.
TEST_F(BeadMaskSeparation, BeadViasRevertWhenTheirMaskPadsAreCut) {
  Bind();
  ASSERT_FALSE(edit.ViaBeadDefs.empty());
  const float viaWidth = (edit.ViaBeadDefs[0].MinWidth + edit.ViaBeadDefs[0].MaxWidth) / 2;
  const float ys[] = {8, 9, 10};
  for (const float y : ys) {
    const int32_t pad = top->AddPad1(qsb::qviShapesTypes::qvSTCircle, 8, y, viaWidth, viaWidth, 0, 0,
                                     nets[0]->ID(), qsb::qviAccessType::qvATPreferred, "Blind Via");
    top->SetQVPadType(pad, static_cast<qsb::qviPadType>(7));
  }
  for (const float y : ys) ASSERT_TRUE(edit.AddBeadToVia(*top, top->FindPad(8, y), nets[0]->ID(), false, true));
  qsb::Layer* paste = edit.TopPasteLayer.get();
  qsb::Layer* mask = edit.TopSolderMaskLayer.get();
  for (qsb::Layer* layer : {top.get(), paste, mask}) layer->Edit()->ClearSelected();
  paste->Edit()->SelectNear(8, 9, 0.001f, qsb::qviSelectedTypes::qvSTPads);
  paste->Edit()->SelectNear(8, 10, 0.001f, qsb::qviSelectedTypes::qvSTPads);
  mask->Edit()->SelectNear(8, 10, 0.001f, qsb::qviSelectedTypes::qvSTPads);
  edit.CutSelectedBeads();
  EXPECT_EQ(static_cast<int32_t>(top->QVPadType(top->FindPad(8, 8))), 9);
  EXPECT_EQ(static_cast<int32_t>(top->QVPadType(top->FindPad(8, 9))), 7);
  EXPECT_EQ(static_cast<int32_t>(top->QVPadType(top->FindPad(8, 10))), 7);
  EXPECT_EQ(paste->FindClosestPad(8, 9, 0.001f), 0);
  EXPECT_GT(mask->FindClosestPad(8, 9, 0.001f), 0);
  EXPECT_EQ(mask->FindClosestPad(8, 10, 0.001f), 0);
  EXPECT_GT(paste->FindClosestPad(8, 8, 0.001f), 0);
}


// The passes a run makes for the limits: a net's four long traces take one bead with 1 bead per
// net, three with 3 (its second from pass 6, its third from pass 7); one long trace takes its
// second bead from pass 7 and its third in pass 8, the last of MaxBeadsPerNet + 5. The blind via
// placement's two passes give a net its first bead only. The net's listed trace length stays
// what binding summed, run after run.
TEST_F(BeadMaskSeparation, PassesOfThePerNetLimitAndTheListedTraceLength) {
  const struct {
    int32_t maxPerNet, maxPerSegment, traces, traceBeads;
  } limits[] = {{1, 1, 4, 1}, {2, 1, 4, 2}, {3, 1, 4, 3}, {2, 2, 1, 2}, {3, 3, 1, 3}, {3, 2, 1, 2}};
  bool first = true;
  for (const auto& limit : limits) {
    SCOPED_TRACE(std::to_string(limit.maxPerNet) + " " + std::to_string(limit.maxPerSegment));
    if (!first) {  // a fresh program and board
      TearDown();
      SetUp();
    }
    first = false;
    const int32_t net = nets[1]->ID(), viaNet = nets[2]->ID();
    for (int k = 0; k < limit.traces; ++k)
      top->AddTrace(7, 3 + 0.5f * static_cast<float>(k), 8, 3 + 0.5f * static_cast<float>(k), 0.0079f, net);
    edit = clsBeadEdit();
    Bind();
    ASSERT_FALSE(edit.ViaBeadDefs.empty());
    const float viaWidth = (edit.ViaBeadDefs[0].MinWidth + edit.ViaBeadDefs[0].MaxWidth) / 2;
    for (int k = 0; k < 3; ++k) {
      const int32_t via = top->AddPad1(qsb::qviShapesTypes::qvSTCircle, 8.5f, 3 + 0.5f * static_cast<float>(k), viaWidth,
                                       viaWidth, 0, 0, viaNet, qsb::qviAccessType::qvATPreferred, "Blind Via");
      top->SetQVPadType(via, static_cast<qsb::qviPadType>(7));
    }
    edit.SetMaxBeadsPerNet(limit.maxPerNet);
    edit.SetMaxBeadsPerSegment(limit.maxPerSegment);
    const float length = edit.NetTraceLength[0][net];
    EXPECT_NEAR(length, static_cast<float>(limit.traces), 1e-4);
    platform::ListItem placedRow, traces, vias;
    traces.checked = vias.checked = true;
    EXPECT_EQ(edit.PlaceBeads(1, nullptr, &placedRow, &traces, &vias, nullptr), limit.traceBeads + 1);
    EXPECT_EQ(edit.NetBeadCount[0][net], limit.traceBeads);
    EXPECT_EQ(edit.NetBeadCount[0][viaNet], 1);
    int32_t beadVias = 0;
    for (int k = 0; k < 3; ++k)
      beadVias += static_cast<int32_t>(top->QVPadType(top->FindPad(8.5f, 3 + 0.5f * static_cast<float>(k)))) == 9;
    EXPECT_EQ(beadVias, 1);
    EXPECT_FLOAT_EQ(edit.NetTraceLength[0][net], length);
    // Again: the limits are reached, the length is summed afresh, not added to.
    EXPECT_EQ(edit.PlaceBeads(1, nullptr, &placedRow, &traces, &vias, nullptr), 0);
    EXPECT_FLOAT_EQ(edit.NetTraceLength[0][net], length);
  }
}

// The blind via placement pass by pass: in its first pass only nets without access on the side;
// a via of no probe access, and an ordinary via, never.
TEST_F(BeadMaskSeparation, ViaPlacementFirstPassServesNetsWithoutAccess) {
  Bind();
  const float viaWidth = (edit.ViaBeadDefs[0].MinWidth + edit.ViaBeadDefs[0].MaxWidth) / 2;
  const auto via = [&](float x, float y, size_t net, int32_t type, qsb::qviAccessType access) {
    const int32_t pad = top->AddPad1(qsb::qviShapesTypes::qvSTCircle, x, y, viaWidth, viaWidth, 0, 0, nets[net]->ID(),
                                     access, "Blind Via");
    top->SetQVPadType(pad, static_cast<qsb::qviPadType>(type));
  };
  // TOPNET has its access pad on the top; BOTNET none there.
  edit.NetLimitedAccess[0].erase(nets[0]->ID());
  edit.NetLimitedAccess[0][nets[1]->ID()] = true;
  via(8, 3, 0, 7, qsb::qviAccessType::qvATPreferred);
  via(8, 4, 1, 7, qsb::qviAccessType::qvATPreferred);
  via(8, 5, 5, 7, qsb::qviAccessType::qvATNoProbe);
  via(8, 6, 5, 2, qsb::qviAccessType::qvATPreferred);
  const auto typeAt = [&](float y) { return static_cast<int32_t>(top->QVPadType(top->FindPad(8, y))); };
  // The run lets events through once per pad and pass: the first call of pass 2 sees pass 1 done.
  struct AfterFirstPass final : platform::EventPump {
    std::function<void()> snapshot;
    int32_t calls = 0, pads = 0;
    void DoEvents() override {
      if (++calls == pads + 1) snapshot();
    }
  };
  auto pump = std::make_shared<AfterFirstPass>();
  pump->pads = top->PadsCount();
  std::vector<int32_t> afterPass1;
  pump->snapshot = [&] { afterPass1 = {typeAt(3), typeAt(4)}; };
  platform::SetEventPump(pump);
  platform::ListItem placedRow, traces, vias;
  vias.checked = true;
  EXPECT_EQ(edit.PlaceBeads(1, nullptr, &placedRow, &traces, &vias, nullptr), 2);
  platform::SetEventPump(nullptr);
  EXPECT_EQ(afterPass1, (std::vector<int32_t>{7, 9}));
  EXPECT_EQ(typeAt(3), 9);
  EXPECT_EQ(typeAt(5), 7);
  EXPECT_EQ(typeAt(6), 2);
}

// A trace exactly as long as its bead is passed over; a bead a little shorter is placed on it.
TEST_F(BeadMaskSeparation, ATraceMustBeLongerThanItsBead) {
  const float width = 0.0079f;
  for (const bool longer : {false, true}) {
    SCOPED_TRACE(longer);
    if (longer) {  // a fresh program and board
      TearDown();
      SetUp();
    }
    top->AddTrace(4, 3, 4.04f, 3, width, nets[1]->ID());
    edit = clsBeadEdit();
    Bind();
    const auto lines = top->PolyLines(0);
    ASSERT_EQ(lines->Count(), 1);
    const float length = lines->Item(1)->Metric(qsb::qviMetric::qvMELength, qsb::qviAxes::qvXAxis);
    // The trace's row makes beads as wide as the trace's length, one width long (or a little less),
    // kept a quarter of their length from the segment's ends.
    const int32_t row = edit.FindTraceBeadDef(width);
    ASSERT_GE(row, 0);
    BeadDefRow& def = edit.TraceBeadDefs[static_cast<size_t>(row)];
    def.BeadWidth = length;
    def.AspectRatio = longer ? 0.99f : 1.0f;
    gsSetDFTSpacing(kDftBeadFromCorner, 25);
    ASSERT_EQ(edit.BeadLengthFor(row, width) == length, !longer);
    ASSERT_LT(2 * edit.BeadCornerDistance(row), length);
    edit.SetMaxBeadsPerNet(1);
    platform::ListItem placedRow, traces, vias;
    traces.checked = true;
    EXPECT_EQ(edit.PlaceBeads(1, nullptr, &placedRow, &traces, &vias, nullptr), longer ? 1 : 0);
  }
}

// What a run hands its passes: side 3 places nothing yet empties the definitions and lists both
// sides anew; only the "uPads" row ticked places nothing; a via on a pin of a two-pin part stays,
// one on the pin of a one-pin part takes its bead; the keep-out keys and outlines.
TEST_F(BeadMaskSeparation, WhatARunAndItsPrimitivesHandOn) {
  Bind();
  top->AddTrace(7, 3, 8, 3, 0.0079f, nets[1]->ID());
  const float viaWidth = (edit.ViaBeadDefs[0].MinWidth + edit.ViaBeadDefs[0].MaxWidth) / 2;
  const auto blindVia = [&](float x, float y) {
    const int32_t pad = top->AddPad1(qsb::qviShapesTypes::qvSTCircle, x, y, viaWidth, viaWidth, 0, 0, nets[2]->ID(),
                                     qsb::qviAccessType::qvATPreferred, "Blind Via");
    top->SetQVPadType(pad, static_cast<qsb::qviPadType>(7));
  };
  blindVia(8, 8);
  Bead(bottom, 2, 8);  // a bead laid by hand, not listed yet
  edit.SetMaxBeadsPerNet(1);
  ASSERT_GT(edit.BeadDefs.Count(), 0);
  platform::ListItem placedRow, traces, vias, pads;
  traces.checked = vias.checked = true;
  EXPECT_EQ(edit.PlaceBeads(3, nullptr, &placedRow, &traces, &vias, &pads), 0);
  EXPECT_EQ(edit.CountBeadsOnSide(1), 0);
  ASSERT_EQ(edit.SideBeads[1].size(), 2u);
  EXPECT_EQ(edit.SideBeads[1][1].PadIndex, bottom->FindPad(2, 8));
  EXPECT_EQ(edit.BeadDefs.Count(), 1);  // the bead listed on the bottom is the one definition made
  traces.checked = vias.checked = false;
  pads.checked = true;
  EXPECT_EQ(edit.PlaceBeads(1, nullptr, &placedRow, &traces, &vias, &pads), 0);
  EXPECT_EQ(edit.CountBeadsOnSide(1), 0);
  EXPECT_EQ(static_cast<int32_t>(top->QVPadType(top->FindPad(8, 8))), 7);

  // Pins away from their bodies: R1's two pins, TP1's one.
  auto r1 = board->Parts()->Add("R1", qsb::qviSides::qvTop, 9.0f, 9.0f, 0.02f, 0.02f);
  r1->PinAdd1("1", 6.0f, 8.0f, qsb::qviSides::qvTop, nets[2]->ID(), {}, {});
  r1->PinAdd1("2", 6.1f, 8.0f, qsb::qviSides::qvTop, nets[2]->ID(), {}, {});
  auto tp1 = board->Parts()->Add("TP1", qsb::qviSides::qvTop, 9.0f, 9.5f, 0.02f, 0.02f);
  tp1->PinAdd1("1", 6.0f, 9.0f, qsb::qviSides::qvTop, nets[2]->ID(), {}, {});
  blindVia(6, 8);
  blindVia(6, 9);
  EXPECT_FALSE(edit.AddBeadToVia(*top, top->FindPad(6, 8), nets[2]->ID(), false, false));
  EXPECT_EQ(static_cast<int32_t>(top->QVPadType(top->FindPad(6, 8))), 7);
  EXPECT_TRUE(edit.AddBeadToVia(*top, top->FindPad(6, 9), nets[2]->ID(), false, false));
  EXPECT_EQ(static_cast<int32_t>(top->QVPadType(top->FindPad(6, 9))), 9);

  ASSERT_NE(edit.AddBeadKeepout(board.get(), 1, 0, 0, 1, 1, "BK", 2), nullptr);
  ASSERT_NE(edit.AddBeadKeepout(board.get(), 1, 0, 0, 1, 1, "BK", 2), nullptr);
  const auto line = edit.AddBeadKeepout(board.get(), 2, 1, 2, 3, 4, "BK", 1);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Key(), "BK3");
  EXPECT_EQ(line->Outline().VertexCount(), 2);
  EXPECT_FALSE(line->Outline().Closed());
  EXPECT_FLOAT_EQ(line->Outline().VertexLoc(qsb::qviAxes::qvXAxis, 2), 3);
  EXPECT_FLOAT_EQ(line->Outline().VertexLoc(qsb::qviAxes::qvYAxis, 2), 4);
  EXPECT_EQ(edit.AddBeadKeepout(nullptr, 1, 0, 0, 1, 1, "BK", 2), nullptr);
}

// One site's separations: without neighbours the pad rules are not looked at while the trace
// corner and part body rules still are; the pad rules allow 0.0001 below their minimum, the part
// rule (of the mask corners and of a bead position's rules check) fails at its minimum and just
// inside it; of two failing corners the first one's separation is handed back.
TEST_F(BeadMaskSeparation, SiteSeparationsAndTheirTolerances) {
  Bind();
  // A relief pad beside a mask corner and a paste corner, a trace of net 0 ending at the mask's end, a part body
  // under the paste opening.
  Circle(top, 7.02f, 7.008f, "Thermal Relief");
  top->AddTrace(7.015f, 7, 7.5f, 7, 0.005f, nets[0]->ID());
  auto r9 = board->Parts()->Add("R9", qsb::qviSides::qvTop, 7.0f, 6.98f, 0.03f, 0.03f);
  r9->PinAdd1("1", 7.0f, 6.98f, qsb::qviSides::qvTop, 0, {}, {});
  SquareBody(*r9, 0.015f);
  std::array<MaskSeparation, 4> found{};
  std::vector<int32_t> near;
  EXPECT_EQ(edit.pfCheckBeadSeparations(0, 1, *top, 0, near, 7, 7, 0, 0.03f, 0.01f, 0.02f, 8, nets[0]->ID(), found),
            2 | 8);
  EXPECT_EQ(found[3].ToIndex, r9->ID());
  const int32_t count = top->FindClosestPads(7, 7, 0.1f, near);
  ASSERT_GE(count, 1);
  EXPECT_EQ(edit.pfCheckBeadSeparations(0, 1, *top, count, near, 7, 7, 0, 0.03f, 0.01f, 0.02f, 8, nets[0]->ID(), found),
            1 | 2 | 4 | 8);

  // A square pad whose right edge is x = 5.5 and a square body whose right edge is x = 2.5, each
  // against a minimum of 0.125.
  const int32_t square = top->AddPad1(qsb::qviShapesTypes::qvSTSquare, 5, 9, 1, 1, 0, 0, nets[1]->ID(),
                                      qsb::qviAccessType::qvATPreferred, "");
  auto c7 = board->Parts()->Add("C7", qsb::qviSides::qvTop, 2.0f, 7.0f, 1.0f, 1.0f);
  c7->PinAdd1("1", 2.0f, 7.0f, qsb::qviSides::qvTop, 0, {}, {});
  SquareBody(*c7, 0.5f);
  // The part rule of a bead position's rules check reads the same body search, against DFT
  // spacing entry 13.
  gsSetDFTSpacing(13, 0.125f);
  platform::ListView rules;
  clsBeadEdit::InitBeadRulesListView(rules);
  enum class Rule { Pad, PartCorners, PartRow };
  const struct {
    Rule rule;
    float beyond;  // the corner's (or the bead's) distance past the edge
    bool clear;
  } cases[] = {
      {Rule::Pad, 0.125f, true},           {Rule::Pad, 0.12495f, true},          {Rule::Pad, 0.12485f, false},
      {Rule::PartCorners, 0.1245f, false}, {Rule::PartCorners, 0.12495f, false}, {Rule::PartCorners, 0.12505f, true},
      {Rule::PartRow, 0.1245f, false},     {Rule::PartRow, 0.12495f, false},     {Rule::PartRow, 0.125f, false},
      {Rule::PartRow, 0.12505f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.rule)) + " " + std::to_string(c.beyond));
    float separation = -1;
    int32_t partID = 0;
    bool clear = false;
    switch (c.rule) {
      case Rule::Pad:
        clear = clsBeadEdit::pfCornersClearOfPad(top.get(), square, std::vector<PointF>(4, PointF{5.5f + c.beyond, 9}),
                                                 0.125f, separation);
        break;
      case Rule::PartCorners:
        clear = clsBeadEdit::pfCornersClearOfParts(board.get(), std::vector<PointF>(4, PointF{2.5f + c.beyond, 7}), 1,
                                                   0.125f, separation, partID);
        break;
      case Rule::PartRow:
        ASSERT_TRUE(edit.SetBeadRules(&rules, 2.5f + c.beyond, 7, 1, 0, 0, 0, 0, 0, false));
        clear = rules.Find("PartSep")->color == 0xFF0000;
        break;
    }
    EXPECT_EQ(clear, c.clear);
    if (c.rule == Rule::Pad || (c.rule == Rule::PartCorners && !clear)) { EXPECT_NEAR(separation, c.beyond, 2e-6); }
  }
  // Two failing corners: the first one's separation.
  float separation = -1;
  EXPECT_FALSE(clsBeadEdit::pfCornersClearOfPad(top.get(), square,
                                                {{5.5f + 0.2f, 9}, {5.5f + 0.05f, 9}, {5.5f + 0.01f, 9}, {6, 9}}, 0.125f,
                                                separation));
  EXPECT_NEAR(separation, 0.05f, 2e-6);
}

// Traces on the placement's edges: one exactly as long as its bead takes none (the length must
// exceed it), and a second run leaves every net's summed trace length as the first left it.
TEST_F(BeadMaskSeparation, TracePlacementAtItsEdges) {
  const float width = 0.0079f;
  const float beadLength = edit.BeadLengthFor(edit.FindTraceBeadDef(width), width);
  ASSERT_GT(beadLength, 0);
  top->AddTrace(0, 5, beadLength, 5, width, nets[5]->ID());
  top->AddTrace(7, 3, 8, 3, width, nets[1]->ID());
  top->AddTrace(7, 4, 9, 4, width, nets[2]->ID());
  Bind();
  edit.SetMaxBeadsPerNet(1);
  platform::ListItem placedRow, traces, vias;
  traces.checked = true;
  EXPECT_EQ(edit.PlaceBeads(1, nullptr, &placedRow, &traces, &vias, nullptr), 2);
  for (int32_t bead = 1; bead < static_cast<int32_t>(edit.SideBeads[0].size()); ++bead)
    EXPECT_NE(top->PadNetID(edit.SideBeads[0][static_cast<size_t>(bead)].PadIndex), nets[5]->ID())
        << "the trace exactly as long as its bead";
  const auto lengths = edit.NetTraceLength[0];
  EXPECT_NEAR(lengths.at(nets[1]->ID()), 1, 1e-4);
  EXPECT_NEAR(lengths.at(nets[2]->ID()), 2, 1e-4);
  EXPECT_NEAR(lengths.at(nets[5]->ID()), beadLength, 1e-6);
  EXPECT_EQ(edit.PlaceBeads(1, nullptr, &placedRow, &traces, &vias, nullptr), 0);
  EXPECT_EQ(edit.NetTraceLength[0], lengths);
}

}  // namespace
}  // namespace qx::test
