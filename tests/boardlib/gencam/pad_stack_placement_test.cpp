// Placing pad stacks on a board: vias, test pads and holes collected and flushed to the layers
// and drill tables, and part pins placed at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/layer_set.h"
#include "boardlib/gencam/pad_stack_placement.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

// Places pad stacks on a small board and checks the pads, drill points, shapes and error reports
// that result. The fixture owns the board, the primitives and the stack library; definitions name
// each other by text, and the names are resolved when a stack is placed. Vias, test pads and holes
// go between a begin and an end call: the begin call prepares the drill tables and board state,
// placements collect pads in the stack's entries, and the end call moves them to the layers. Part
// pins take another path and reach the layers at once, so their tests need no end call.
class PadStackPlacementTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    // The workspace is set up before any stack is defined, because pad, reference and point
    // records of the stacks are kept in it.
    gsInitGCWorkspace();
    board.psSetKey("B1");
    MakeLayers(board, true);
    primitives.CircleDef("C30", "0.03");
    primitives.CircleDef("C12", "0.012");
    primitives.RectCenterDef("R1", "0.02", "0.04");
    stacks.HoleDef("THRU", "ELECTRICAL", "C12", "", "", "ALL");
  }
  // Uses the layer's name as its key too, which is what lets the lookups below and the pad
  // definitions find it by name.
  static std::shared_ptr<Layer> AddLayer(CircuitBoard& b, const std::string& name, qviLayerTypes type,
                                         const char* order) {
    std::string key = name;
    return b.Layers()->Add(name, type, order, &key);
  }
  // The two outer conductors name each other as swap layers, so a pad for one side can land on the
  // other. INNER has no swap layer. Without masks, descriptions lose their "Masked" part.
  static void MakeLayers(CircuitBoard& b, bool masks) {
    AddLayer(b, "TOP", qviLayerTypes::qvLTTrace, "Top")->SetLayerSwap("BOTTOM");
    AddLayer(b, "BOTTOM", qviLayerTypes::qvLTTrace, "Bottom")->SetLayerSwap("TOP");
    AddLayer(b, "INNER", qviLayerTypes::qvLTTrace, "Mid1");
    AddLayer(b, "PINT", qviLayerTypes::qvLTPIN, "Top");
    if (masks) {
      AddLayer(b, "SMT", qviLayerTypes::qvLTSolderMask, "Top");
      AddLayer(b, "SMB", qviLayerTypes::qvLTSolderMask, "Bottom");
    }
  }
  // The layer must exist, as the result is dereferenced at once; the same holds for the drill
  // lookup below.
  Layer& L(const char* name) { return *board.Layers()->Item(std::string_view(name)); }
  Drill& D(const char* name) { return *board.DrillCollection()->Item(std::string_view(name)); }
  // Must come before Place: it creates the drill tables and drops what the stacks had worked out
  // for an earlier board.
  void Begin() { psBeginPadStackPlacement(board, primitives, stacks); }
  // Fills in the arguments most tests do not care about. The fixed 3 and 4 are the top and bottom
  // access, which the via test finds again in the entries. Side 2 is the bottom of the board, and
  // the default net of 5 makes the placement a connected one.
  void Place(const std::string& stack, float x, float y, float rotation = 0, int32_t side = 0,
             bool routed = true, std::string name = {}, int32_t net = 5) {
    stacks.Item(stack)->psAddPadStackToLayers(&board, primitives, *board.Layers(), stacks,
                                              board.DrillCollection().get(), x, y, rotation, 0, net, 3, 4,
                                              routed, std::move(name), 0, side);
  }
  // Pads placed through Place can be counted on the layers only after this call.
  void End() { psEndPadStackPlacement(board, stacks); }
  int32_t CompileErrors() { return LoadErrorCount(qviFileErrorClass::qvFECCompile); }

  CircuitBoard board;
  Primitives primitives;
  PadStacks stacks;
};

TEST_F(PadStackPlacementTest, UnnamedThroughViasAreNumberedAndFlushedWithTheirDrills) {
  auto via = stacks.PadStack("VIA");
  via->HoleRef("THRU", "(0, 0)");
  via->Pad("TOP", "C30", "", "", "", "", "");
  via->Pad("BOTTOM", "C30", "", "", "", "", "");
  Begin();
  for (const char* table : {"Main", "Mechanical", "Tooling"})
    EXPECT_TRUE(board.DrillCollection()->Item(table));
  Place("VIA", 1, 1);
  Place("VIA", 2, 1);
  // Entries are counted from 1 in the order the lines were added: the hole is 1, the TOP pad 2 and
  // the BOTTOM pad 3.
  const PadStackEntry& top = via->pfEntries()[2];
  // Slot 0 of each collected list stays unused, so placement n is at index n. The vias were given
  // no name and are numbered Via1 and Via2.
  const std::vector<std::string> names = {"", "Via1", "Via2"};
  EXPECT_EQ(top.Names, names);
  EXPECT_EQ(top.TopAccess, (std::vector<int32_t>{0, 3, 3}));
  EXPECT_EQ(via->pfEntries()[3].BottomAccess, (std::vector<int32_t>{0, 4, 4}));
  // Drill points are in the table before the end call, while the pads are still waiting in the
  // entries.
  EXPECT_EQ(D("Main").DrillCount(), 2);
  End();
  ASSERT_EQ(L("TOP").PadsCount(), 2);
  EXPECT_EQ(L("BOTTOM").PadsCount(), 2);
  EXPECT_EQ(L("TOP").PadName(1), "Via1");
  EXPECT_FLOAT_EQ(L("TOP").PadX(2), 2.0f);
  // The 12 is the hole size of 0.012 in thousandths. "Masked" appears because the board has a top
  // solder mask and the stack puts no pad on it.
  EXPECT_EQ(L("TOP").pfGetPadLabel(1), "Via (12), Masked");
  // A pending count of 0 shows the collected pads were handed over, so a second flush would not
  // add them again.
  EXPECT_EQ(via->pfEntries()[2].PendingCount, 0);
}

TEST_F(PadStackPlacementTest, AOneSidedStackPlacedOnTheOtherSideLandsOnTheSwapLayer) {
  auto smd = stacks.PadStack("SMD");
  smd->Pad("TOP", "C30", "", "", "", "", "");
  smd->Pad("INNER", "C30", "", "", "", "", "");
  Begin();
  // Side 2 sends the TOP pad to its swap layer BOTTOM five times; the mirrored entry is built at
  // the first of these and used again by the rest.
  for (int i = 0; i < 5; ++i) Place("SMD", float(i), 0, 0, 2);
  Place("SMD", 9, 9, 0, 1);
  EXPECT_TRUE(smd->pfMirroredEntriesBuilt());
  // The mirrored entry is not counted as part of the stack: the count stays at the two lines
  // added, while the list has slot 0, those two and one mirrored copy. INNER needs no copy.
  EXPECT_EQ(smd->PadStackCount(), 2);
  ASSERT_EQ(smd->pfEntries().size(), 4u);  // two own entries and one mirrored, built once
  End();
  // The five side 2 placements are here, and the one on side 1 stays on TOP.
  EXPECT_EQ(L("BOTTOM").PadsCount(), 5);
  EXPECT_EQ(L("TOP").PadsCount(), 1);
  EXPECT_EQ(L("INNER").PadsCount(), 6);  // inner pads in both kinds of placement
}

TEST_F(PadStackPlacementTest, EqualShapesShareOneApertureSelectAndNothingIsLostWhenListsGrow) {
  auto rs = stacks.PadStack("RS");
  rs->Pad("TOP", "R1", "", "", "", "", "");
  Begin();
  Place("RS", 0, 0);
  Place("RS", 1, 0);
  Place("RS", 2, 0, 90);
  Place("RS", 3, 0, 450);
  // Four placements make six records. The first writes an aperture select and a flash, the second
  // only a flash. The turn to 90 degrees needs a new select and a flash, and 450 degrees, being 90
  // after a full turn, adds just a flash.
  const LineArray& r = rs->pfEntries()[1].Records;
  ASSERT_EQ(r.size(), 6u);
  EXPECT_GE(r[0].Pen, 8192);
  EXPECT_EQ(r[1].Pen, pen::kFlash);
  EXPECT_EQ(r[2].Pen, pen::kFlash);
  EXPECT_GE(r[3].Pen, 8192);
  EXPECT_NE(r[3].Pen, r[0].Pen);
  EXPECT_EQ(r[5].Pen, pen::kFlash);  // 450 degrees finds the 90 degree copy again
  // The aperture changes exactly at the 101st record.
  for (int i = 0; i < 95; ++i) Place("RS", float(i), 1, 90);
  for (int i = 0; i < 60; ++i) Place("RS", float(i), 2, 0);
  End();
  // Selects are not pads: 4, 95 and 60 placements give 159 pads, however many selects lie between
  // them.
  EXPECT_EQ(L("TOP").PadsCount(), 4 + 95 + 60);
  // Slot 0 of the shape table is unused, so two shapes make a size of 3.
  EXPECT_EQ(board.pfShapeTables().Primitives1.size(), 3u);  // R1 unturned and at 90 degrees
}

TEST_F(PadStackPlacementTest, HoleTypesOfReferencesAndBoardHoles) {
  stacks.HoleDef("TOOL", "TOOLING", "C12", "", "", "ALL");
  auto ts = stacks.PadStack("TS");
  ts->HoleRef("TOOL", "(0, 0)");
  // The type set on the stack itself wins over the type of the definition it refers to, so this
  // hole goes to the main table although TOOL is a tooling hole.
  ts->psSetHoleType(qviGCHoleType::qvHTElectrical);
  auto hs = stacks.PadStack("HS");
  hs->HoleRef("THRU", "(0, 0)");
  auto none = stacks.PadStack("NONEHOLE");
  none->psSetHoleDef("C12", "", "", "ALL", "", qviGCHoleType::qvHTNone);
  none->psSetKind(padstack::kHoleDef);
  Begin();
  // Unrouted and without a net, so the drill table is chosen by the hole type alone.
  Place("TS", 1, 1, 0, 0, false, "", 0);
  EXPECT_EQ(D("Main").DrillCount(), 1);
  EXPECT_EQ(D("Tooling").DrillCount(), 0);
  EXPECT_EQ(stacks.Item("TOOL")->HoleType(), qviGCHoleType::qvHTTooling);  // restored
  // A board hole makes its stack mechanical, and that lasts on HS. The electrical THRU it refers
  // to is used for the drilling but keeps its own type.
  psPlaceBoardHole(board, primitives, stacks, "HS", 2, 2, 0);
  EXPECT_EQ(hs->HoleType(), qviGCHoleType::qvHTMechanical);
  EXPECT_EQ(D("Mechanical").DrillCount(), 1);
  EXPECT_EQ(stacks.Item("THRU")->HoleType(), qviGCHoleType::qvHTElectrical);
  Place("NONEHOLE", 3, 3, 0, 0, false, "", 0);  // no type and no net: no drill point
  // The total stays at one main and one mechanical point, whichever table the last hole might have
  // gone to.
  EXPECT_EQ(D("Main").DrillCount() + D("Mechanical").DrillCount() + D("Tooling").DrillCount(), 2);
  // An unknown stack name is reported as a compile error and nothing is placed.
  psPlaceBoardHole(board, primitives, stacks, "MISSING", 0, 0, 0);
  EXPECT_EQ(CompileErrors(), 1);
}

TEST_F(PadStackPlacementTest, SmartPadPutsPinLayerPadsOfRoutedViasOnTheConductors) {
  auto pin = stacks.PadStack("PINONLY");
  pin->Pad("PINT", "C30", "", "", "", "", "");
  for (bool smart : {true, false}) {
    // Each setting gets its own board so that the counts start from zero; the stack is shared and
    // is prepared anew by the begin call.
    CircuitBoard fresh;
    MakeLayers(fresh, false);
    State().smartPad = smart;
    psBeginPadStackPlacement(fresh, primitives, stacks);
    // Called directly because Place is tied to the fixture's board. The placement is routed and
    // has a net.
    pin->psAddPadStackToLayers(&fresh, primitives, *fresh.Layers(), stacks, fresh.DrillCollection().get(), 1,
                               1, 0, 0, 7, 0, 0, true, "", 0, 0);
    psEndPadStackPlacement(fresh, stacks);
    EXPECT_EQ(fresh.Layers()->Item("PINT")->PadsCount(), 1);
    // The pin layer gets its pad with either setting; the switch decides whether TOP gets one as
    // well.
    EXPECT_EQ(fresh.Layers()->Item("TOP")->PadsCount(), smart ? 1 : 0) << smart;
  }
}

TEST_F(PadStackPlacementTest, BoardStateIsWorkedOutAgainForTheNextBoard) {
  auto smd = stacks.PadStack("SMD");
  smd->Pad("TOP", "C30", "", "", "", "", "");
  Begin();
  Place("SMD", 0, 0, 0, 2);
  End();
  EXPECT_EQ(smd->pfTopDescription(), "Pad, Masked");
  // Slot 0, the TOP pad and the mirrored copy made for side 2.
  EXPECT_EQ(smd->pfEntries().size(), 3u);
  CircuitBoard second;
  second.psSetKey("B2");
  MakeLayers(second, false);
  psBeginPadStackPlacement(second, primitives, stacks);
  // Beginning on the next board removes the mirrored copy and the classification. Kept, they would
  // carry the first board's swap layers and masks over to this one.
  EXPECT_EQ(smd->pfEntries().size(), 2u);
  EXPECT_FALSE(smd->pfClassified());
  smd->psAddPadStackToLayers(&second, primitives, *second.Layers(), stacks, second.DrillCollection().get(), 0,
                             0, 0, 0, 0, 0, 0, false, "", 0, 1);
  psEndPadStackPlacement(second, stacks);
  // The second board has no solder mask, so the same stack is no longer "Masked".
  EXPECT_EQ(smd->pfTopDescription(), "Pad");
  EXPECT_EQ(second.Layers()->Item("TOP")->PadsCount(), 1);
  // Slot 0 and one circle. Shape tables belong to the board, so a primitive already used on the
  // first board must be entered again here.
  EXPECT_EQ(second.pfShapeTables().Primitives1.size(), 2u);  // the circle copied to the new board
}

// A reference places whatever definition it names, another pad stack too; only a loop back to a
// stack being placed is reported and not followed.
TEST_F(PadStackPlacementTest, StacksReferringToStacksArePlacedUnlessTheyLoop) {
  auto inner = stacks.PadStack("INNERSTACK");
  inner->Pad("TOP", "C30", "", "", "", "", "");
  inner->HoleRef("THRU", "(0, 0)");
  auto outer = stacks.PadStack("OUTER");
  outer->PadRef("INNERSTACK", "(1, 0)");
  // SELF loops in one step, A and B in two; each loop gives one report, which makes the two errors
  // counted below.
  auto self = stacks.PadStack("SELF");
  self->HoleRef("SELF", "(0, 0)");
  auto a = stacks.PadStack("A");
  auto b = stacks.PadStack("B");
  a->PadRef("B", "(0, 0)");
  b->PadRef("A", "(0, 0)");
  Begin();
  Place("OUTER", 2, 3);
  EXPECT_EQ(CompileErrors(), 0);
  Place("SELF", 0, 0);
  Place("A", 0, 0);
  EXPECT_EQ(CompileErrors(), 2);
  End();
  // The looping stacks add no pad and no hole, so both counts come from OUTER alone.
  ASSERT_EQ(L("TOP").PadsCount(), 1);  // the inner stack's pad at its reference point
  EXPECT_EQ(D("Main").DrillCount(), 1);
  // OUTER is placed at (2, 3) and its reference is offset by (1, 0), so the inner pad belongs at
  // (3, 3).
  bool atReference = false;
  for (const auto& r : L("TOP").Lines())
    if (r.Pen == 3 && r.X == 3.0f && r.Y == 3.0f) atReference = true;
  EXPECT_TRUE(atReference);
}

TEST_F(PadStackPlacementTest, APadDefinitionPlacedDirectly) {
  stacks.PadDef("PD", "TOP", "C30");
  stacks.PadDef("NOPRIM", "TOP", "GONE");
  Begin();
  Place("PD", 1, 1);
  Place("NOPRIM", 2, 2);
  // The one error comes from NOPRIM, whose primitive was never defined; PD is placed without a pad
  // stack around it and reports nothing.
  EXPECT_EQ(CompileErrors(), 1);
  // The missing primitive is handed on with shape 0, which the layer does not flash.
  EXPECT_EQ(L("TOP").PadsCount(), 1);
}

// ---------------------------------------------------------------- pins

class PinPlacementTest : public PadStackPlacementTest {
 protected:
  // Begins the placement here, after all stacks are defined, so a test can place pins straight
  // away. The trailing text of a pad line is its offset from the pin, with an optional third value
  // for its rotation.
  void SetUp() override {
    PadStackPlacementTest::SetUp();
    auto sm = stacks.PadStack("SM");
    sm->Pad("TOP", "C30", "", "", "", "", "");
    auto th = stacks.PadStack("TH");
    th->HoleRef("THRU", "(0, 0)");
    th->Pad("TOP", "C30", "", "", "", "", "");
    th->Pad("BOTTOM", "C30", "", "", "", "", "");
    auto pinLayer = stacks.PadStack("PINLAYER");
    pinLayer->Pad("PINT", "C30", "", "", "", "", "(0.1, 0)");
    stacks.PadStack("EMPTY");
    auto turned = stacks.PadStack("TURNED");
    turned->Pad("TOP", "R1", "", "", "", "", "(0, 0, 180)");
    stacks.PadDef("PDEF", "TOP", "C30");
    auto withRef = stacks.PadStack("WITHREF");
    withRef->PadRef("PDEF", "(0.5, 0, 0)");
    // A pin-layer pad, then a reference to a pin-layer pad at the pin's own place.
    stacks.PadDef("PINDEF", "PINT", "C30");
    auto pinLayerRef = stacks.PadStack("PINLAYERREF");
    pinLayerRef->Pad("PINT", "C30", "", "", "", "", "(0.1, 0)");
    pinLayerRef->PadRef("PINDEF", "(0, 0, 0)");
    Begin();
  }
  // Holds the return value of the call and the side variable as the call left it, since side is
  // handed over as a variable and not as a constant.
  struct Result {
    bool written = false;
    int32_t side = 0;
  };
  Result PlacePin(const char* stack, Part& part, const char* pin, float x, float y, float rotation,
                  int32_t mirror, int32_t side) {
    // The members are filled by position, so their order must match the struct: the mirror flag is
    // next to last and the access comes last, here 0.
    PinPlacementArgs args{&board,
                          &stacks,
                          &primitives,
                          board.Layers().get(),
                          board.DrillCollection().get(),
                          &part,
                          pin,
                          false,
                          0,
                          mirror,
                          0};
    bool pinWritten = false;
    int32_t surface = 0;
    Result r;
    r.side = side;
    r.written = stacks.Item(stack)->pfAddPinPadStack(pinWritten, args, x, y, rotation, r.side, surface);
    return r;
  }
  // Sets the number of pad stack references by hand, because these parts have no reference lines.
  // The number matters where a mirrored part's pads are placed.
  std::shared_ptr<Part> NewPart(const char* name, qviSides side, int32_t refs) {
    auto part = board.Parts()->Add(name, side);
    part->psSetPadStackRefCount(refs);
    return part;
  }
};

TEST_F(PinPlacementTest, EdgeCases) {
  struct Case {
    const char* what;
    const char* stack;
    int32_t mirror;
    int32_t refs;
    const char* layer;  // where the pad lands
  };
  // Mirroring alone does not move a surface mount pad: with 4 references it stays on TOP, with 12
  // it goes to BOTTOM. The part itself is on top in all three cases.
  const Case cases[] = {
      {"surface mount, unmirrored", "SM", 0, 4, "TOP"},
      {"surface mount, mirrored, few pins", "SM", 1, 4, "TOP"},
      {"surface mount, mirrored, many pins", "SM", 1, 12, "BOTTOM"},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto part = NewPart(("U" + std::to_string(++n)).c_str(), qviSides::qvTop, c.refs);
    // The cases share one board, so each is judged by the change in the pad counts and not by the
    // totals.
    const int32_t topBefore = L("TOP").PadsCount(), bottomBefore = L("BOTTOM").PadsCount();
    PlacePin(c.stack, *part, "1", float(n), 0, 0, c.mirror, 1);
    const bool onTop = std::string(c.layer) == "TOP";
    EXPECT_EQ(L("TOP").PadsCount() - topBefore, onTop ? 1 : 0) << c.what;
    EXPECT_EQ(L("BOTTOM").PadsCount() - bottomBefore, onTop ? 0 : 1) << c.what;
  }
}

TEST_F(PinPlacementTest, AThroughHoleStackOfAMirroredPartSwapsItsOuterPads) {
  auto part = NewPart("J1", qviSides::qvBottom, 2);
  // The pads trade places, so each outer layer must still have exactly one: a pad left behind or
  // placed twice would show as 2 on one side.
  PlacePin("TH", *part, "1", 1, 1, 0, 1, 2);
  // Both outer pads moved to the swap layers, and the hole was drilled.
  EXPECT_EQ(L("TOP").PadsCount(), 1);
  EXPECT_EQ(L("BOTTOM").PadsCount(), 1);
  EXPECT_EQ(D("Main").DrillCount(), 1);
}

TEST_F(PinPlacementTest, APinPlacedTwiceAtOnePointChangesNothing) {
  auto part = NewPart("U1", qviSides::qvTop, 2);
  EXPECT_TRUE(PlacePin("SM", *part, "1", 1, 1, 0, 0, 1).written);
  // The registered place is 0.00001 off the pin's, so the second placement is recognised by
  // nearness and not by exact equality.
  part->psRegisterPadStackPin("1", 1.00001f, 1, true);
  const int32_t pads = L("TOP").PadsCount();
  EXPECT_FALSE(PlacePin("SM", *part, "1", 1, 1, 0, 0, 1).written);
  EXPECT_EQ(L("TOP").PadsCount(), pads);
}

TEST_F(PinPlacementTest, PadsOnlyOnPinLayersStillGiveALabelledConductorPad) {
  auto part = NewPart("U1", qviSides::qvTop, 2);
  part->psSetPinCount(2);
  const Result r = PlacePin("PINLAYER", *part, "1", 1, 1, 0, 0, 1);
  // The call returns false even though pads were placed, so the result must not be read as success
  // or failure.
  EXPECT_FALSE(r.written);
  EXPECT_EQ(L("PINT").PadsCount(), 1);
  ASSERT_EQ(L("TOP").PadsCount(), 1);
  // The conductor pad follows the pin-layer pad's offset: 1 + 0.1 = 1.1.
  EXPECT_FLOAT_EQ(L("TOP").PadX(1), 1.1f);
}

TEST_F(PinPlacementTest, TheFallbackPinAndLabelledPadGoToTheLastEntrysPlace) {
  // The last entry is the reference, at the pin's own place: the pin and its labelled pad go
  // there, not to the pin-layer pad before it.
  auto part = NewPart("U1", qviSides::qvTop, 2);
  const Result r = PlacePin("PINLAYERREF", *part, "1", 1, 1, 0, 0, 1);
  EXPECT_FALSE(r.written);
  // Both pin-layer pads are placed, at x 1.1 and x 1.0, but the conductor gets one pad, at 1.0.
  EXPECT_EQ(L("PINT").PadsCount(), 2);
  ASSERT_EQ(L("TOP").PadsCount(), 1);
  EXPECT_FLOAT_EQ(L("TOP").PadX(1), 1.0f);
  EXPECT_FLOAT_EQ(L("TOP").PadY(1), 1.0f);
  ASSERT_EQ(part->PinCount(), 1);
  EXPECT_FLOAT_EQ(part->PinX(1), 1.0f);
  EXPECT_FLOAT_EQ(part->PinY(1), 1.0f);
}

TEST_F(PinPlacementTest, AnEmptyStackIsReportedWithPartAndPin) {
  auto part = NewPart("U7", qviSides::qvTop, 1);
  PlacePin("EMPTY", *part, "3", 0, 0, 0, 0, 1);
  ASSERT_EQ(CompileErrors(), 1);
  // The text joins part key, dot and pin name, so the report leads to the pin and not just to the
  // stack.
  EXPECT_EQ(State().loadErrors.slots[1].extraText, "U7.3: Empty PadStack Definition");
  EXPECT_EQ(State().loadErrors.slots[1].number, 1017);
}

TEST_F(PinPlacementTest, PinAndPadRotationsAddUp) {
  auto part = NewPart("U1", qviSides::qvTop, 1);
  PlacePin("TURNED", *part, "1", 0, 0, 270, 0, 1);
  // The pin's 270 and the pad's own 180 degrees make 450, which is 90 after a full turn, so the
  // flashed shape must be the 90 degree copy of R1.
  const int32_t at90 = primitives.Item("R1")->pfGetShapeCode(90, 0);
  EXPECT_GT(at90, 8192);
  ASSERT_EQ(L("TOP").PadsCount(), 1);
  EXPECT_EQ(L("TOP").PadShapeIndex(1), at90);
}

TEST_F(PinPlacementTest, APadReferenceIsTurnedWithThePin) {
  auto part = NewPart("U1", qviSides::qvTop, 1);
  auto withRef = stacks.Item("WITHREF");
  // Remembered to check that placing a stack through its reference leaves the number of the
  // referring stack unchanged.
  const int32_t number = withRef->pfGetPadStackID();
  PlacePin("WITHREF", *part, "1", 1, 1, 90, 0, 1);
  ASSERT_GE(L("TOP").PadsCount(), 1);
  // The offset (0.5, 0) turned by 90 degrees is (0, 0.5), so the pin at (1, 1) gives a pad at (1,
  // 1.5). The comparison is loose because the rotation is worked out in floating point.
  EXPECT_NEAR(L("TOP").PadX(1), 1.0f, 1e-5);
  EXPECT_NEAR(L("TOP").PadY(1), 1.5f, 1e-5);
  EXPECT_EQ(withRef->pfGetPadStackID(), number);
}

TEST_F(PinPlacementTest, AccessOfThroughHolePadsByPinCount) {
  // The pins the part is given by its pad stack references, counted before its first pin is
  // placed: pin 1 of a ten-pin part is not a one-pin part's pin.
  struct Case {
    int32_t pins;
    int32_t topAccess, bottomAccess;
  };
  // A single pin gets its access value of 2 on top and 0 on the bottom; with ten pins the two are
  // exchanged.
  const Case cases[] = {{1, 2, 0}, {10, 0, 2}};
  int n = 0;
  for (const Case& c : cases) {
    auto part = NewPart(("J" + std::to_string(++n)).c_str(), qviSides::qvTop, c.pins);
    for (int32_t pin = 1; pin <= c.pins; ++pin) part->PadStackRef("TH", std::to_string(pin), "(0, 0)");
    part->psCountGCPins(nullptr);
    // Built here instead of through PlacePin, which passes 0 as the access and would not ask for
    // the no-probe type.
    PinPlacementArgs args{&board,
                          &stacks,
                          &primitives,
                          board.Layers().get(),
                          board.DrillCollection().get(),
                          part.get(),
                          "1",
                          false,
                          0,
                          0,
                          static_cast<int32_t>(qviAccessType::qvATNoProbe)};
    bool written = false;
    int32_t side = 1, surface = 0;
    stacks.Item("TH")->pfAddPinPadStack(written, args, float(n), 5, 0, side, surface);
    // Pads are counted from 1, so the count is also the index of the pad this case has just added.
    const int32_t top = L("TOP").PadsCount(), bottom = L("BOTTOM").PadsCount();
    EXPECT_EQ(static_cast<int32_t>(L("TOP").PadAccess(top)), c.topAccess) << c.pins;
    EXPECT_EQ(static_cast<int32_t>(L("BOTTOM").PadAccess(bottom)), c.bottomAccess) << c.pins;
  }
}

TEST_F(PinPlacementTest, APadDefinitionOnACopperLayerWritesThePinRecord) {
  // The layer writes the pin record at the pin's place, and the call says so; a pad definition
  // on a layer set writes its pin itself, and the call says nothing.
  board.Layers()->LayerSet("OUTER")->Layer("TOP");
  stacks.PadDef("SETDEF", "OUTER", "C30");
  auto part = NewPart("U1", qviSides::qvTop, 2);
  EXPECT_TRUE(PlacePin("PDEF", *part, "1", 1, 1, 0, 0, 1).written);
  EXPECT_FALSE(PlacePin("SETDEF", *part, "2", 2, 1, 0, 0, 1).written);
  // Both pins exist, although the second call returned false: the return value tells who wrote the
  // pin record, not whether there is one.
  ASSERT_EQ(part->PinCount(), 2);
  EXPECT_FLOAT_EQ(part->PinX(1), 1.0f);
  EXPECT_FLOAT_EQ(part->PinX(2), 2.0f);
}

}  // namespace
}  // namespace qsb
