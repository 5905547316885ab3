// The Edit Layer window's logic on a hand-made board in the headless board views: values and
// their pop-ups, the solder-mask follow-up, turns and mirrors, deletion, markers, View Exclusive,
// picking, cutting and undoing graphics and parts, and closing.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "app/views/click_current_net.h"
#include "app/views/layer_edit_form.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/views/quorvex_markers.h"
#include "boardlib/layers/layers.h"
#include "platform/ui/recording_surface.h"
#include "tests/app/views/main_views_fixture.h"

namespace qx::test {
namespace {

class LayerEditFormTest : public MainViewsTest {
 protected:
  void SetUp() override {
    MainViewsTest::SetUp();
    product = AddProduct("P", 1);
    board = Board(product, 1);
    top = board->Layers()->Item(1);
    views->Quorvex1().SetCurrentCircuitBoard(board);
    round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
    for (const char* name : {"A", "B", "C", "D"}) {
      const float x = 5.0f + static_cast<float>(name[0] - 'A');
      parts.push_back(board->Parts()->Add(name, qsb::qviSides::qvTop, x, 8.0f, 0.2f, 0.2f));
    }
    parts.push_back(board->Parts()->Add("BOT", qsb::qviSides::qvBottom, 5.0f, 8.0f, 0.2f, 0.2f));
  }
  void TearDown() override {
    form.Unload();
    MainViewsTest::TearDown();
  }
  // Picks one part by a drag around its centre and cuts it, answering Yes.
  void PickAndCut(const std::shared_ptr<qsb::Part>& part) {
    form.SetInsideSelectedArea(part->XCenter() - 0.1f, 7.9f, part->XCenter() + 0.1f, 8.1f, 0);
    ASSERT_TRUE(form.PartPicked(*part)) << part->Name();
    messages->QueueAnswer(platform::MsgBoxResult::Yes);
    form.CutSelected();
  }
  std::vector<int32_t> Levels() {
    std::vector<int32_t> levels;
    for (size_t i = 0; i < 4; ++i) levels.push_back(form.PartCutLevel(*parts[i]));
    return levels;
  }
  std::vector<bool> Picks() {
    std::vector<bool> picks;
    for (size_t i = 0; i < 4; ++i) picks.push_back(form.PartPicked(*parts[i]));
    return picks;
  }

  frmLayer form;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Layer> top;
  std::vector<std::shared_ptr<qsb::Part>> parts;
  int32_t round = 0;
};

TEST_F(LayerEditFormTest, ValuesChosenFromPopupsAreSavedWithTheSolderMaskFollowUp) {
  form.SetLayer(top, board);
  EXPECT_EQ(form.caption, "Top");
  EXPECT_EQ(form.ValueTexts(), (std::array<std::string, 4>{"Top", "CONDUCTOR", "Top", "Positive"}));
  EXPECT_FALSE(form.saveEnabled);
  messages->QueuePopup({"Legend"});
  form.ValueLabelRightClick(1);
  EXPECT_TRUE(form.saveEnabled);
  EXPECT_EQ(form.ValueTexts()[1], "LEGEND");
  EXPECT_EQ(top->LayerType(), qsb::qviLayerTypes::qvLTTrace);  // not before saving
  messages->QueuePopup({"Internal"});
  form.ValueLabelRightClick(2);
  messages->QueueCancel();
  form.ValueLabelRightClick(3);  // dismissed: the polarity stays
  form.SaveSettings();
  EXPECT_EQ(top->LayerType(), qsb::qviLayerTypes::qvLTLEGEND);
  EXPECT_EQ(static_cast<int32_t>(top->Surface()), 5);
  EXPECT_TRUE(top->PosPolarity());
  EXPECT_FALSE(form.saveEnabled);
  form.ValueLabelRightClick(0);  // the name row only enables saving
  EXPECT_TRUE(form.saveEnabled);

  // A mask turned solder mask on the bottom clears the bottom trace layer's pad types; saving
  // it again as solder mask, or saving without a type change, clears nothing.
  auto bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  bottom->pfAddPad(2, 2, round, 0, 0, 0, 0, "", "", 0, 0);
  const int32_t pad = bottom->FindPad(2, 2);
  ASSERT_GT(pad, 0);
  auto mask = board->Layers()->Add("BMask", qsb::qviLayerTypes::qvLTSilkScreen, "Bottom");
  bottom->SetPadAccess(pad, qsb::qviAccessType::qvATNoAccess);
  form.SetLayer(mask, board);
  form.ChooseType(5);
  form.ChooseSurface(2);
  form.ChoosePolarity(false);
  form.SaveSettings();
  EXPECT_EQ(bottom->PadAccess(pad), qsb::qviAccessType::qvATAccessible);
  EXPECT_FALSE(mask->PosPolarity());
  bottom->SetPadAccess(pad, qsb::qviAccessType::qvATNoAccess);
  form.SaveSettings();
  EXPECT_EQ(bottom->PadAccess(pad), qsb::qviAccessType::qvATNoAccess);
  // Mirroring the mask clears them again.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  form.MirrorLeftToRight();
  EXPECT_EQ(bottom->PadAccess(pad), qsb::qviAccessType::qvATAccessible);
}

// A side or kind saved in the window takes the layer to its new place in the stack at the next
// drawing, with its buttons numbered anew.
TEST_F(LayerEditFormTest, ASavedSideOrKindMovesTheLayerInTheStackAtTheNextDrawing) {
  auto layers = board->Layers();
  auto silk = layers->Add("Silk", qsb::qviLayerTypes::qvLTSilkScreen, "Top");
  auto bottom = layers->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  layers->psSortLayersByStack();
  auto order = [&] {
    std::vector<std::pair<std::string, int32_t>> out;
    for (const auto& layer : *layers) out.emplace_back(layer->Name(), layer->pfGetLayerButtonIndex());
    return out;
  };
  auto draw = [&] {
    platform::RecordingSurface surface;
    qsb::LayersDrawRequest request;
    request.Surface = &surface;
    request.Side = qsb::qviSides::qvTop;
    request.Window = {0, 0, 10, 10};
    bool cancel = false;
    layers->psDrawLayers(request, cancel);
  };
  using Order = std::vector<std::pair<std::string, int32_t>>;
  ASSERT_EQ(order(), (Order{{"Silk", 1}, {"Top", 2}, {"Bottom", 4}}));

  form.SetLayer(silk, board);
  messages->QueuePopup({"Bottom"});
  form.ValueLabelRightClick(2);
  form.SaveSettings();
  EXPECT_FALSE(layers->pfLayersSorted());
  draw();
  EXPECT_EQ(order(), (Order{{"Top", 1}, {"Silk", 3}, {"Bottom", 4}}));

  // Turned outline, the last layer stands first with button 0.
  form.SetLayer(bottom, board);
  messages->QueuePopup({"Outline"});
  form.ValueLabelRightClick(1);
  form.SaveSettings();
  EXPECT_FALSE(layers->pfLayersSorted());
  draw();
  EXPECT_EQ(order(), (Order{{"Bottom", 0}, {"Top", 2}, {"Silk", 4}}));
}

TEST_F(LayerEditFormTest, TurnsMirrorsMovesAndDeletion) {
  top->pfAddPad(2, 0.5f, round, 0, 0, 0, 0, "", "", 0, 0);
  const int32_t pad = top->FindPad(2, 0.5f);
  ASSERT_GT(pad, 0);
  form.SetLayer(top, board);
  // Four clockwise turns come back to the start.
  for (int i = 0; i < 4; ++i) {
    messages->QueueAnswer(platform::MsgBoxResult::Yes);
    form.RotateCW();
  }
  EXPECT_NEAR(top->PadX(pad), 2.0f, 1e-5);
  EXPECT_NEAR(top->PadY(pad), 0.5f, 1e-5);
  EXPECT_EQ(messages->Last().title, "Edit Probes");
  EXPECT_EQ(messages->Last().text, "Rotate the layer ClockWise?");
  // No does nothing.
  messages->QueueAnswer(platform::MsgBoxResult::No);
  form.RotateCCW();
  EXPECT_NEAR(top->PadX(pad), 2.0f, 1e-5);
  // A clockwise turn, then top to bottom: x and y swapped.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  form.RotateCW();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  form.MirrorTopToBottom();
  EXPECT_NEAR(top->PadX(pad), 0.5f, 1e-5);
  EXPECT_NEAR(top->PadY(pad), 2.0f, 1e-5);

  // Moving needs both markers.
  qsb::qviSides side = qsb::qviSides::qvTop;
  views->Quorvex1().SetMarker(qsb::qviWhichMarker::qvMarker1, 1, 1, side, true);
  form.MoveFromMark1ToMark2();
  EXPECT_EQ(messages->Last().text, "Marker 2 not set!");
  EXPECT_NEAR(top->PadX(pad), 0.5f, 1e-5);
  views->Quorvex1().SetMarker(qsb::qviWhichMarker::qvMarker2, 2, 3, side, true);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  form.MoveFromMark1ToMark2();
  EXPECT_EQ(messages->Last().text, "Move the Layer from Mark1 to Mark2?");
  EXPECT_NEAR(top->PadX(pad), 1.5f, 1e-5);
  EXPECT_NEAR(top->PadY(pad), 4.0f, 1e-5);

  // View Exclusive on the top: only the bound layer shows there; the bottom flags stay.
  auto other = board->Layers()->Add("Inner", qsb::qviLayerTypes::qvLTTrace, "Inner2");
  other->SetViewTop(true);
  other->SetViewBottom(true);
  top->SetViewBottom(false);
  form.ViewExclusive();
  EXPECT_TRUE(top->ViewTop());
  EXPECT_FALSE(other->ViewTop());
  EXPECT_TRUE(other->ViewBottom());
  EXPECT_FALSE(top->ViewBottom());

  // Deleting: No keeps the layer; Yes removes it from the bound board and unbinds the window.
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(form.DeleteLayer());
  EXPECT_EQ(messages->Last().text, "Delete layer Top (Top Conductor) from the circuit board?");
  const int32_t count = board->Layers()->Count();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(form.DeleteLayer());
  EXPECT_EQ(board->Layers()->Count(), count - 1);
  EXPECT_FALSE(form.Bound());
  // Unbound, the commands do nothing and ask nothing.
  const size_t shown = messages->Shown().size();
  form.RotateCW();
  form.ViewExclusive();
  EXPECT_FALSE(form.DeleteLayer());
  EXPECT_EQ(messages->Shown().size(), shown);
}

TEST_F(LayerEditFormTest, FourCutsAgeThePartsAndThreeUndosBringThemBack) {
  form.SetLayer(top, board);
  form.selectTypes = {false, false, false, true};  // parts only
  parts[0]->SetTag("|SLCTD");                       // a tag of the part list survives the window
  for (size_t i = 0; i < 4; ++i) PickAndCut(parts[i]);
  EXPECT_EQ(Levels(), (std::vector<int32_t>{3, 3, 2, 1}));
  for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(parts[i]->Visible());
  EXPECT_TRUE(form.undoEnabled);
  form.UndoCut();  // D back, picked
  EXPECT_EQ(Levels(), (std::vector<int32_t>{2, 2, 1, 0}));
  EXPECT_EQ(Picks(), (std::vector<bool>{false, false, false, true}));
  EXPECT_TRUE(parts[3]->Visible());
  EXPECT_EQ(parts[3]->FillColor(qsb::qviSetColor::qvSCScreen), frmLayer::kPickedPartColor);
  form.UndoCut();  // C back, D unpicked
  EXPECT_EQ(Picks(), (std::vector<bool>{false, false, true, false}));
  EXPECT_NE(parts[3]->FillColor(qsb::qviSetColor::qvSCScreen), frmLayer::kPickedPartColor);
  form.UndoCut();  // A and B together
  EXPECT_EQ(Levels(), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(Picks(), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(parts[0]->Tag(), "|SLCTD");
}

TEST_F(LayerEditFormTest, LayerGraphicsCutAndUndoneThreeTimes) {
  const int32_t p1 = top->pfAddPad(3, 3, round, 0, 0, 0, 0, "", "", 0, 0);
  const int32_t p2 = top->pfAddPad(4, 3, round, 0, 0, 0, 0, "", "", 0, 0);
  const int32_t p3 = top->pfAddPad(5, 3, round, 0, 0, 0, 0, "", "", 0, 0);
  top->pfAddLineSegment(3, 3.5f, 5, 3.5f, round, 0);
  form.SetLayer(top, board);
  // Only "Pads": the drag picks the pads, not the trace; no box checked picks nothing.
  form.selectTypes = {false, false, false, false};
  form.SetInsideSelectedArea(2.5f, 2.5f, 5.5f, 4, 0);
  EXPECT_EQ(top->Edit()->CountSelected(qsb::qviSelectedTypes::qvSTAll), 0);
  form.selectTypes = {false, true, false, false};
  form.SetInsideSelectedArea(2.5f, 2.5f, 3.5f, 4, 0);
  EXPECT_EQ(top->Edit()->CountSelected(qsb::qviSelectedTypes::qvSTAll), 1);
  // With Shift the next drag adds, without it replaces; a click-wide drag does nothing.
  form.SetInsideSelectedArea(3.5f, 2.5f, 4.5f, 4, 1);
  EXPECT_EQ(top->Edit()->CountSelected(qsb::qviSelectedTypes::qvSTAll), 2);
  form.SetInsideSelectedArea(4.5f, 2.5f, 5.5f, 4, 0);
  EXPECT_EQ(top->Edit()->CountSelected(qsb::qviSelectedTypes::qvSTAll), 1);
  form.SetInsideSelectedArea(4.5f, 2.5f, 4.5005f, 4, 0);
  EXPECT_EQ(top->Edit()->CountSelected(qsb::qviSelectedTypes::qvSTAll), 1);
  EXPECT_EQ(views->gCursorMode, frmLayer::kModeInArea);  // the mode starts again
  EXPECT_TRUE(form.selectFrameVisible);
  // Three cuts, three undos: "Undo Cut" off at the end.
  for (float x : {3.0f, 4.0f, 5.0f}) {
    form.SetInsideSelectedArea(x - 0.2f, 2.5f, x + 0.2f, 4, 0);
    messages->QueueAnswer(platform::MsgBoxResult::Yes);
    form.CutSelected();
  }
  EXPECT_EQ(messages->Last().text, "Cut selected on current layer?");
  EXPECT_EQ(top->Edit()->UndoCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(form.undoEnabled);
    form.UndoCut();
  }
  EXPECT_FALSE(form.undoEnabled);
  (void)p1, (void)p2, (void)p3;
  // All layers and a click: a message once, picks on the bound layer.
  form.SetScope(1);
  form.StartSelectOnMouseClick();
  EXPECT_EQ(messages->Last().text, "Select on mouse click can only be used on the current layer.");
  EXPECT_EQ(views->gCursorMode, frmLayer::kModeOnClick);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  form.CutSelected();
  EXPECT_EQ(messages->Last().text, "Cut selected on all layers?");
  // Esc ends the mode and hides the frame.
  EXPECT_TRUE(form.KeyDown(27, 0));
  EXPECT_FALSE(form.selectFrameVisible);
}

// A cut that finds nothing on a layer or a drill table is still one undo step there: each undo
// brings back exactly the cut before it, drill points and traces alike.
TEST_F(LayerEditFormTest, EachUndoBringsBackOneCutOnLayersAndDrillsAlike) {
  auto drill = board->DrillCollection()->Add("Holes");
  for (float x : {3.0f, 4.0f, 5.0f}) drill->DrillAdd(x, 3, 0.03f, true);
  top->pfAddLineSegment(3, 6, 5, 6, round, 0);
  int32_t draw = -1;
  for (int32_t i = 0; i <= qsb::UpperBound(top->Lines()); ++i)
    if (top->Lines()[static_cast<size_t>(i)].Pen == qsb::pen::kDraw) draw = i;
  ASSERT_GE(draw, 0);
  const auto pointCut = [&] { return qsb::pen::IsRemoved(drill->Points()[1].NetID); };
  const auto traceCut = [&] { return qsb::pen::IsRemoved(top->Lines()[static_cast<size_t>(draw)].Pen); };
  form.SetLayer(top, board);
  const auto cut = [&](std::array<bool, 4> types, float xs, float ys, float xe, float ye) {
    form.selectTypes = types;
    form.SetInsideSelectedArea(xs, ys, xe, ye, 0);
    messages->QueueAnswer(platform::MsgBoxResult::Yes);
    form.CutSelected();
  };
  const std::array<bool, 4> drillOnly{false, false, true, false}, tracesOnly{true, false, false, false};
  // The drill point first, then the trace (the drill's list is empty for that cut).
  cut(drillOnly, 3.5f, 2.5f, 4.5f, 3.5f);
  cut(tracesOnly, 2.5f, 5.5f, 5.5f, 6.5f);
  ASSERT_TRUE(pointCut());
  ASSERT_TRUE(traceCut());
  form.UndoCut();
  EXPECT_FALSE(traceCut());
  EXPECT_TRUE(pointCut());
  form.UndoCut();
  EXPECT_FALSE(pointCut());
  // The trace first, then the drill point (the layer's cut removes nothing).
  cut(tracesOnly, 2.5f, 5.5f, 5.5f, 6.5f);
  cut(drillOnly, 3.5f, 2.5f, 4.5f, 3.5f);
  form.UndoCut();
  EXPECT_FALSE(pointCut());
  EXPECT_TRUE(traceCut());
  form.UndoCut();
  EXPECT_FALSE(traceCut());
}

TEST_F(LayerEditFormTest, DrillPointsCutInTheWindowAreGoneOnceItCloses) {
  auto drill = board->DrillCollection()->Add("Holes");
  for (float x : {3.0f, 4.0f, 5.0f}) drill->DrillAdd(x, 3, 0.03f, true);
  form.SetLayer(top, board);
  form.selectTypes = {false, false, true, false};
  form.SetInsideSelectedArea(3.5f, 2.5f, 4.5f, 4, 0);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  form.CutSelected();
  form.Unload();
  // The table the tree, the drill programs and the exports walk holds only the points kept.
  ASSERT_EQ(drill->DrillCount(), 2);
  EXPECT_FLOAT_EQ(drill->DrillX(1), 3.0f);
  EXPECT_FLOAT_EQ(drill->DrillX(2), 5.0f);
}

TEST_F(LayerEditFormTest, PartsOnTheOtherSideAreNotPickedAndClosingDeletesOnlyCutParts) {
  form.SetLayer(top, board);
  form.selectTypes = {false, false, false, true};
  // The view shows the top: the bottom part at (5, 8) is never picked.
  form.SetInsideSelectedArea(4.5f, 7.5f, 6.5f, 8.5f, 0);
  EXPECT_EQ(Picks(), (std::vector<bool>{true, true, false, false}));
  EXPECT_FALSE(form.PartPicked(*parts[4]));
  // Outside the box: C and D (and U1), not A and B.
  form.SetOutsideSelectedArea(4.5f, 7.5f, 6.5f, 8.5f);
  EXPECT_EQ(Picks(), (std::vector<bool>{false, false, true, true}));
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  form.CutSelected();
  // A part whose tag holds "Cut" but that this window did not cut stays.
  parts[0]->SetTag("CutFromElsewhere");
  form.SetInsideSelectedArea(5.9f, 7.9f, 6.1f, 8.1f, 0);  // B picked
  const int32_t before = board->Parts()->Count();
  form.Unload();
  EXPECT_EQ(board->Parts()->Count(), before - 3);  // C, D and U1
  EXPECT_TRUE(board->Parts()->Item("A") != nullptr);
  EXPECT_TRUE(board->Parts()->Item("B") != nullptr);
  EXPECT_NE(board->Parts()->Item("B")->FillColor(qsb::qviSetColor::qvSCScreen), frmLayer::kPickedPartColor);
  EXPECT_EQ(parts[0]->Tag(), "CutFromElsewhere");
  EXPECT_FALSE(form.Bound());
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The current net clicked on the side the view shows: the bottom only, pad after pad, then
// nothing once, then the first pad again.
TEST_F(LayerEditFormTest, CurrentNetClickedOnTheShownBottomSide) {
  auto bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  auto net = board->Nets()->Add("BOTH3");
  for (float x : {1.0f, 2.0f, 3.0f}) bottom->pfAddPad(x, 6, round, net->ID(), 0, 0, 0, "", "", 0, 0);
  top->pfAddPad(9, 9, round, NetOf(board, "N2")->ID(), 0, 0, 0, "", "", 0, 0);
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, NetOf(board, "N2"));
  views->Quorvex1().SetSide(qsb::qviSides::qvBottom);
  EXPECT_FALSE(gfClickCurrentNet(views->Quorvex1(), board, 1));  // N2 has copper only on top
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, net);
  std::vector<bool> clicks;
  for (int i = 0; i < 5; ++i) clicks.push_back(gfClickCurrentNet(views->Quorvex1(), board, 1));
  EXPECT_EQ(clicks, (std::vector<bool>{true, true, true, false, true}));
  EXPECT_FALSE(gfClickCurrentNet(views->Quorvex1(), nullptr, 1));
  EXPECT_FALSE(gfClickCurrentNet(views->Quorvex1(), board, 2));  // no second current net
}

}  // namespace
}  // namespace qx::test
