/*
 * Builds small layer stacks and checks how a new layer finds its place, how the two sorts
 * rearrange the stack, and how keys, IDs and remembered trace layers behave as layers come and go.
 * Placement at insertion and sorting are separate steps that can give different orders, so tests
 * compare the names in collection order after each one. Changes made through a single layer are
 * expected to show in the stack that holds it. Later tests turn the stack over and query pads,
 * nets and extents across both sides, where results depend on calls made before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_names.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using T = qviLayerTypes;

// Most tests build their own Layers over the shared board, so the board's own stack plays no part
// in the orders they compare. The board still matters there: it supplies shape codes and nets.
class LayersStackTest : public test::LibraryTest {
 protected:
  std::vector<std::string> Names(const Layers& stack) {
    std::vector<std::string> out;
    for (const auto& layer : stack) out.push_back(layer->Name());
    return out;
  }
  // The fourteen layers of a board, added in this order.
  void AddExample(Layers& stack) {
    struct Row {
      const char* name;
      T type;
      const char* order;
    };
    // The order of the rows is part of the test, because a layer is placed against those already
    // present. "top paste" comes after "top solder" here and still ends up in front of it.
    const Row rows[] = {{"outline", T::qvLTOutline, "All"},
                        {"top silk", T::qvLTSilkScreen, "Top"},
                        {"top solder", T::qvLTSolderMask, "Top"},
                        {"top paste", T::qvLTPasteMask, "Top"},
                        {"top trace", T::qvLTTrace, "Top"},
                        {"inner 1", T::qvLTTrace, "Mid1"},
                        {"power", T::qvLTPower, "Mid2"},
                        {"ground", T::qvLTGround, "Mid3"},
                        {"inner 2", T::qvLTTrace, "Mid4"},
                        {"bottom trace", T::qvLTTrace, "Bottom"},
                        {"bottom solder", T::qvLTSolderMask, "Bottom"},
                        {"bottom paste", T::qvLTPasteMask, "Bottom"},
                        {"bottom silk", T::qvLTSilkScreen, "Bottom"},
                        {"top fab", T::qvLTFabrication, "Top"}};
    for (const Row& r : rows) stack.Add(r.name, r.type, r.order);
  }
  // The order that insertion alone gives, before any sort. "top fab" is added last, yet stands
  // ahead of the four mask layers.
  const std::vector<std::string> kStackOrder{
      "outline", "top silk", "top trace", "bottom trace", "bottom silk", "inner 1",      "inner 2",
      "power",   "ground",   "top fab",   "top paste",    "top solder",  "bottom paste", "bottom solder"};
  CircuitBoard board;
};

TEST_F(LayersStackTest, FourteenLayersStandInStackOrderAndMasksChangePlacesOnEachSort) {
  Layers stack(&board);
  AddExample(stack);
  EXPECT_EQ(Names(stack), kStackOrder);
  // Sorted again, the layers that each go before the other change places; trace and
  // silkscreen layers keep theirs.
  const std::vector<std::string> sortedOnce{
      "outline", "top silk",   "top trace",  "bottom trace", "bottom silk",   "inner 1",     "inner 2",
      "power",   "ground",     "top solder", "top paste",    "top fab",       "bottom solder", "bottom paste"};
  stack.psSortLayersByStack();
  EXPECT_EQ(Names(stack), sortedOnce);
  std::vector<int32_t> buttons;
  for (const auto& layer : stack) buttons.push_back(layer->pfGetLayerButtonIndex());
  // One number is skipped wherever a group ends: outline 0, top silk and trace 2-3, bottom trace
  // and silk 5-6, the four inner layers 8-11, the top masks and fabrication 13-15, the bottom
  // masks 17-18. A button index is therefore not a position in the stack.
  EXPECT_EQ(buttons, (std::vector<int32_t>{0, 2, 3, 5, 6, 8, 9, 10, 11, 13, 14, 15, 17, 18}));
  // The second sort undoes the exchanges of the first, so the order alternates between two states.
  // Code that sorts once more than needed gets a different stack.
  stack.psSortLayersByStack();
  EXPECT_EQ(Names(stack), kStackOrder);
  EXPECT_TRUE(stack.pfLayersSorted());
}

// A layer's kind, side or contents changed after a sort leaves the stack unsorted, so the next
// drawing sorts it again and numbers its buttons anew.
TEST_F(LayersStackTest, ALayersTypeSurfaceOrClearMakesTheNextDrawingSortAgain) {
  // The lambdas capture nothing, which lets them convert to plain function pointers.
  struct Case {
    const char* what;
    void (*change)(Layer&);
  } cases[] = {{"type", [](Layer& l) { l.SetLayerType(T::qvLTSilkScreen); }},
               {"surface", [](Layer& l) { l.SetSurface(qviSides::qvBottom); }},
               {"clear", [](Layer& l) { l.Clear(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CircuitBoard owner;
    Layers& stack = *owner.Layers();
    const auto top = stack.Add("top trace", T::qvLTTrace, "Top");
    stack.Add("bottom trace", T::qvLTTrace, "Bottom");
    stack.psSortLayersByStack();
    // Without a sorted stack to start from, the check after the change would prove nothing.
    ASSERT_TRUE(stack.pfLayersSorted());
    // Only the layer is called, never the stack, so the layer's own method has to make the stack
    // lose its sorted state.
    c.change(*top);
    EXPECT_FALSE(stack.pfLayersSorted());
    platform::RecordingSurface surface;
    LayersDrawRequest request;
    request.Surface = &surface;
    request.Side = qviSides::qvTop;
    request.Window = {0, 0, 10, 10};
    bool cancel = false;
    stack.psDrawLayers(request, cancel);
    EXPECT_TRUE(stack.pfLayersSorted());
  }
}

// Side groups first, then the inner planes and traces, then the rest; sorted again, nothing is
// lost: not the layers the first sort tagged, not a tagged layer that no group takes any more.
TEST_F(LayersStackTest, SortingBySideTwiceKeepsEveryLayer) {
  // With no board the layers keep their stack orders as given ("TOP", as the groups look them up).
  Layers stack(nullptr);
  const struct {
    const char* name;
    T type;
    const char* order;
  } rows[] = {{"outline", T::qvLTOutline, "All"},        {"top silk", T::qvLTSilkScreen, "TOP"},
              {"top solder", T::qvLTSolderMask, "TOP"},  {"top paste", T::qvLTPasteMask, "TOP"},
              {"top trace", T::qvLTTrace, "TOP"},        {"inner 1", T::qvLTTrace, "Mid1"},
              {"power", T::qvLTPower, "Mid2"},           {"bottom trace", T::qvLTTrace, "BOTTOM"},
              {"bottom solder", T::qvLTSolderMask, "BOTTOM"}, {"top fab", T::qvLTFabrication, "TOP"}};
  for (const auto& r : rows) stack.Add(r.name, r.type, r.order);
  // "outline" and "top fab" belong to no group and close the list, although "outline" was added
  // first.
  const std::vector<std::string> bySide{"top silk",      "top trace", "bottom trace", "top paste", "top solder",
                                        "bottom solder", "inner 1",   "power",        "outline",   "top fab"};
  // The second pass starts with the tags of the first still set. A sort that took "Added" to mean
  // already placed would drop those layers.
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    stack.psSortLayersBySide();
    EXPECT_EQ(Names(stack), bySide);
    EXPECT_TRUE(stack.pfLayersSorted());
    EXPECT_EQ(stack.pfGetLayerByStackOrder("TOP", T::qvLTTrace)->Tag(), "Added");
  }
  // A tagged layer that no group finds any more still stands in the stack, after the groups.
  stack.Item(1)->SetLayerType(T::qvLTFabrication);
  // Item counts from 1, so the layer just changed is "top silk". As a fabrication layer it falls
  // from first place to eighth, behind "power", but stays ahead of "outline", which it already
  // preceded.
  stack.psSortLayersBySide();
  EXPECT_EQ(Names(stack), (std::vector<std::string>{"top trace", "bottom trace", "top paste", "top solder",
                                                    "bottom solder", "inner 1", "power", "top silk", "outline",
                                                    "top fab"}));
}

// Where a new layer goes: before the first layer the rule puts it before, else at the end.
TEST_F(LayersStackTest, ANewLayerGoesBeforeTheFirstLayerTheRuleNames) {
  using S = qviSides;
  struct Case {
    T newType;
    S newSide;
    T oldType;
    S oldSide;
    bool before;
  };
  // The rule is not a strict ordering. Top solder and top paste each go before the other, so the
  // later one added stands in front, while two inner traces give false and keep the order in which
  // they were added.
  const Case cases[] = {
      {T::qvLTSilkScreen, S::qvTop, T::qvLTTrace, S::qvTop, true},
      {T::qvLTSilkScreen, S::qvBottom, T::qvLTTrace, S::qvBottom, false},
      {T::qvLTSilkScreen, S::qvBottom, T::qvLTSolderMask, S::qvTop, true},
      {T::qvLTSilkScreen, S::qvBottom, T::qvLTTrace, S::qvInternal, true},
      {T::qvLTTrace, S::qvTop, T::qvLTSilkScreen, S::qvBottom, true},
      {T::qvLTTrace, S::qvTop, T::qvLTSilkScreen, S::qvTop, false},
      {T::qvLTTrace, S::qvBottom, T::qvLTSilkScreen, S::qvTop, false},
      {T::qvLTTrace, S::qvInternal, T::qvLTPower, S::qvInternal, true},
      {T::qvLTTrace, S::qvBottom, T::qvLTTrace, S::qvInternal, true},
      {T::qvLTTrace, S::qvBottom, T::qvLTTrace, S::qvTop, false},
      {T::qvLTTrace, S::qvInternal, T::qvLTTrace, S::qvInternal, false},
      {T::qvLTSolderMask, S::qvTop, T::qvLTPasteMask, S::qvTop, true},
      {T::qvLTPasteMask, S::qvTop, T::qvLTSolderMask, S::qvTop, true},
      {T::qvLTPower, S::qvInternal, T::qvLTGround, S::qvInternal, false},
      {T::qvLTPower, S::qvInternal, T::qvLTFabrication, S::qvTop, true},
      {T::qvLTSolderMask, S::qvBottom, T::qvLTFabrication, S::qvTop, false},
      {T::qvLTSolderMask, S::qvBottom, T::qvLTPasteMask, S::qvBottom, true},
      {T::qvLTFabrication, S::qvAny, T::qvLTPasteMask, S::qvBottom, false},
      {T::qvLTSilkScreen, S::qvTop, T::qvLTOutline, S::qvAll, false},
  };
  for (const Case& c : cases) {
    // The trace number holds the two types but not the sides, so rows that differ only in side,
    // such as silkscreen against trace, show the same number on failure.
    SCOPED_TRACE(static_cast<int>(c.newType) * 100 + static_cast<int>(c.oldType));
    EXPECT_EQ(pfGoesBeforeInStack(c.newType, c.newSide, c.oldType, c.oldSide), c.before);
  }
  // A bottom trace goes after a bottom silkscreen it meets first.
  Layers stack(&board);
  // In the fourteen-layer example the bottom trace is added before the bottom silkscreen and stays
  // in front of it. Here they are added the other way round, and neither is moved ahead of the
  // other.
  stack.Add("outline", T::qvLTOutline, "All");
  stack.Add("top silk", T::qvLTSilkScreen, "Top");
  stack.Add("top trace", T::qvLTTrace, "Top");
  stack.Add("bottom silk", T::qvLTSilkScreen, "Bottom");
  stack.Add("bottom trace", T::qvLTTrace, "Bottom");
  EXPECT_EQ(Names(stack), (std::vector<std::string>{"outline", "top silk", "top trace", "bottom silk", "bottom trace"}));
}

TEST_F(LayersStackTest, AddKeysAndIDs) {
  Layers stack(&board);
  EXPECT_EQ(stack.Count(), 0);
  EXPECT_FALSE(stack.Outline());
  EXPECT_FALSE(stack.pfGetTopTraceLayer());
  std::string key;
  // An empty key string is filled with the key the layer received, here its ID as text.
  auto top = stack.Add("Top", T::qvLTTrace, "TOP", &key);
  EXPECT_EQ(top->ID(), 1);
  EXPECT_EQ(key, "1");
  std::string again;
  // With no key given, the same type and order find the existing layer. The new name is ignored.
  EXPECT_EQ(stack.Add("Other name", T::qvLTTrace, "TOP", &again), top);
  EXPECT_EQ(again, "1");
  EXPECT_EQ(top->Name(), "Top");
  std::string keyA = "A", keyB = "B";
  // A new key makes a separate layer even though type and side match the first one. It takes ID 2,
  // which is why the next layer gets 3.
  auto a = stack.Add("A", T::qvLTTrace, "Top", &keyA);
  auto b = stack.Add("B", T::qvLTFabrication, "Top", &keyB);
  EXPECT_EQ(stack.Add("X", T::qvLTOutline, "All", &keyA), a);  // a key in use: that layer
  EXPECT_EQ(b->ID(), 3);
  stack.Remove("B");
  // IDs 1 and 2 remain, so the next is 3 again. An ID kept across a Remove may therefore name a
  // different layer later.
  EXPECT_EQ(stack.Add("C", T::qvLTFabrication, "Top")->ID(), 3);  // the highest ID is free again
  EXPECT_EQ(stack.Item(99), nullptr);
  EXPECT_EQ(stack.Item("nope"), nullptr);
}

TEST_F(LayersStackTest, TraceLayerCache) {
  Layers stack(&board);
  std::string a = "A", b = "B";
  stack.Add("A", T::qvLTTrace, "Top", &a);
  stack.Add("B", T::qvLTTrace, "Top", &b);
  // A top trace goes before the top traces there: the first in collection order is B.
  EXPECT_EQ(stack.pfGetTopTraceLayer()->Name(), "B");  // found and remembered
  stack.Remove("B");
  // The first call after the removal gives null even though A is still a top trace. It also
  // forgets the lost layer, so the next call searches and finds A.
  EXPECT_EQ(stack.pfGetTopTraceLayer(), nullptr);  // the remembered layer is gone
  EXPECT_EQ(stack.pfGetTopTraceLayer()->Name(), "A");
  auto latest = stack.Add("Bottom", T::qvLTTrace, "Bottom");
  EXPECT_EQ(stack.pfGetBottomTraceLayer(), latest);
  stack.psReverseLayerSides();
  // A was the remembered top layer and is now at the bottom, so a cache that outlived the turn
  // would return the wrong layer.
  EXPECT_EQ(stack.pfGetTopTraceLayer(), latest);  // searched again after the turn
}

TEST_F(LayersStackTest, TurningTheStackOver) {
  Layers stack(&board);
  auto top = stack.Add("top", T::qvLTTrace, "Top");
  auto bottom = stack.Add("bottom", T::qvLTTrace, "Bottom");
  auto m1 = stack.Add("m1", T::qvLTTrace, "Mid1");
  auto m2 = stack.Add("m2", T::qvLTPower, "Mid2");
  // Mid3 is left out on purpose for the check below. The orders in use, 1, 2 and 4, are mirrored
  // as a list into 4, 2 and 1, so Mid2 keeps its place. Mirroring by arithmetic, 5 - 2, would give
  // Mid3.
  auto m4 = stack.Add("m4", T::qvLTTrace, "Mid4");
  stack.psReverseLayerSides();
  EXPECT_EQ(top->StackOrder(), "Bottom");
  EXPECT_EQ(top->Surface(), qviSides::qvBottom);
  EXPECT_EQ(bottom->StackOrder(), "Top");
  EXPECT_EQ(m1->StackOrder(), "Mid4");
  EXPECT_EQ(m2->StackOrder(), "Mid2");
  EXPECT_EQ(m4->StackOrder(), "Mid1");
  // The turn also changes collection order, so a position held from before it names another layer,
  // while the layer pointers stay good.
  EXPECT_EQ(stack.Item(1), bottom);
}

TEST_F(LayersStackTest, SideQueries) {
  Layers stack(&board);
  auto top = stack.Add("top", T::qvLTTrace, "Top");
  auto bottom = stack.Add("bottom", T::qvLTTrace, "Bottom");
  const int32_t c = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  top->pfAddPad(1, 1, c, 5, 0, 0, 0, "", "", 0, 0);
  top->pfAddPad(2, 1, c, 5, 0, 0, 0, "", "", 0, 0);
  bottom->pfAddPad(3, 1, c, 5, 0, 0, 0, "", "", 0, 0);
  board.Nets()->Add("N5", 5);
  std::vector<int32_t> sides;
  // Repeated calls walk through the pads of the net: two on top, one on the bottom, then a miss
  // that starts the round again. Side and coordinates are fresh variables in each pass, so the
  // progress is kept by the stack.
  for (int i = 0; i < 5; ++i) {
    int32_t side = 0;
    float x = 0, y = 0;
    sides.push_back(stack.pfLocateNetOnTraceLayers("N5", side, x, y) ? side : 0);
  }
  EXPECT_EQ(sides, (std::vector<int32_t>{1, 1, 2, 0, 1}));
  // Hiding the bottom separates the two queries below: the pad test respects the view setting,
  // while the shape query still finds the pad.
  bottom->SetViewBottom(false);
  EXPECT_FALSE(stack.pfPadAtPointOnSide(qviSides::qvBottom, 3, 1));
  EXPECT_EQ(stack.pfPadShapeAtPointOnSide(qviSides::qvBottom, 3, 1), c);
  EXPECT_TRUE(stack.pfPadAtPointOnSide(qviSides::qvTop, 1, 1));
  gsLoadLayerTables();
  LayerSnapRequest snap;
  // The point lies 0.01 from the centre of the pad at x = 2, inside its radius of 0.025.
  snap.X = 2.01f;
  snap.Y = 1;
  snap.PadMode = true;
  ASSERT_TRUE(stack.pfSnapToLayers(snap));
  EXPECT_EQ(snap.Label, gfGetLayerLabel(1, 0));
  EXPECT_EQ(snap.Label.substr(0, 10), "Conductor ");
  snap.X = 3;
  EXPECT_FALSE(stack.pfSnapToLayers(snap));  // the bottom pad is not seen from the top
  stack.psPairOuterLayerSwaps();
  EXPECT_EQ(top->LayerSwap(), bottom->Key());
  EXPECT_EQ(bottom->LayerSwap(), top->Key());
  // The limits start inverted, so the first pad found replaces them.
  float minX = 1e6f, minY = 1e6f, maxX = -1e6f, maxY = -1e6f;
  stack.psGrowExtentsByLayers(minX, minY, maxX, maxY, true);
  // The pads reach from 1 - 0.025 to 3 + 0.025. The upper limit comes from the bottom pad, which
  // counts although its side is hidden.
  EXPECT_FLOAT_EQ(minX, 0.975f);
  EXPECT_FLOAT_EQ(maxX, 3.025f);
  // Both top pads are only 0.05 wide, so the result is an upper bound for searching and not a
  // measured size.
  EXPECT_FLOAT_EQ(top->pfLargestPadSize(), 0.5f);  // the search default is never lowered
}

}  // namespace
}  // namespace qsb
