/*
 * Checks the links between a layer and what surrounds it: pads to pins and nets, primitive
 * references to compiled records, index lists and polylines to the line array, and texts, shorts,
 * macros and the editor to the layer that owns them. The tests add records or objects to a layer
 * and read back the line array and the tables that point into it by index. Those tables and the
 * line array are counted from 1, with slot 0 set aside, so a wrong offset shows up as a wrong
 * record. The pad stack tests work on three layers and a part table at once, because one pin can
 * leave pads on several layers. Settings in the shared library state are put back by the tests
 * that need their default again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layer_names.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

// Gives the tests a top-side layer attached to a board. The side matters to them: it decides which
// access values and which label a pad receives.
class LayerLinksTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    layer.psSetLayerCircuitBoard(&board);
    layer.SetSurface(qviSides::qvTop);
  }
  // The same diameter gives the same code each time, so a test can call this again to get the
  // value it expects.
  int32_t Circle(float d) { return board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, d, d, 0, 0); }
  // Returns a reference into the line array, without a bounds check. Read it at once, since adding
  // records may move the array.
  const LineRecord& Rec(const Layer& l, int32_t i) const { return l.Lines()[static_cast<size_t>(i)]; }
  CircuitBoard board;
  Layer layer;
};

// The access, name and number arrays run parallel to the source records: entry i belongs to record
// i, and only the entries at flashes matter. The layer is on the top side, so it reads the top
// access array and takes the first of the two labels.
TEST_F(LayerLinksTest, AppendedRecordsBecomePadsWithTheSideLabel) {
  const int32_t a = Circle(0.05f), b = Circle(0.08f);
  // Records 0 and 3 select apertures, 1 and 4 are flashes (pen 3) and 2 is empty. Four of the five
  // are copied, into slots 1 to 4 behind the layer's reset record, so the next free index is 5.
  LineArray records{{0, 0, a, 0, 0}, {1, 1, 3, 5, 0}, {0, 0, 0, 0, 0}, {0, 0, b, 0, 0}, {2, 2, 3, 6, 0}};
  std::vector<int32_t> top{0, 9, 0, 0, 4}, bottom{0, 2, 0, 0, 2};
  const std::vector<std::string> names{"", "U1-1", "", "", "U1-2"};
  const std::vector<int32_t> numbers{0, 11, 0, 0, 12};
  layer.psAppendLineArray(records, top, bottom, names, numbers, 77, "SM Pin: U1", "TH Pin: U1");
  // The empty record is not copied; the second aperture select is the last one.
  EXPECT_EQ(layer.NextRecordIndex(), 5);
  EXPECT_EQ(layer.LastApertureIndex(), 3);
  EXPECT_EQ(Rec(layer, 4).Pen, 3);
  EXPECT_EQ(top[1], 0);  // an access above 7 is cleared in the caller's array
  ASSERT_EQ(layer.PadCount(), 2);
  const PadEntry& p2 = layer.Pads()[2];
  // The flash is record 4 in the source as well as in the layer: it moves up one for the reset
  // record and down one for the empty record left out.
  EXPECT_EQ(p2.LineIndex, 4);
  EXPECT_EQ(p2.ShapeCode, b);
  EXPECT_EQ(p2.PadStackNumber, 12);
  EXPECT_EQ(p2.PadStackID, 77);
  // The name comes from the array entry, while the label is passed on as given and also sets the
  // pad type: the prefix "SM Pin" makes it a surface mount pin.
  EXPECT_EQ(p2.Name, "U1-2");
  EXPECT_EQ(p2.Label, "SM Pin: U1");
  EXPECT_EQ(p2.QVPadType, static_cast<int32_t>(qviPadType::qvPTSMPin));
  EXPECT_EQ(p2.Access, 4);
  // Appending leaves the pad table in the order of the records and the search index invalid, so a
  // search by X has to sort first.
  EXPECT_FALSE(layer.pfPadSearchIndexValid());
  EXPECT_TRUE(layer.Loaded());

  // On a layer that is not an outer conductor the pads carry no label, name or access.
  Layer mask;
  mask.SetLayerType(qviLayerTypes::qvLTSolderMask);
  mask.SetSurface(qviSides::qvTop);
  // The mask gets an access array of its own, with valid values, so the 0 found in its pad is due
  // to the layer type and not to the range check.
  std::vector<int32_t> top2{0, 3, 0, 0, 3};
  mask.psAppendLineArray(records, top2, bottom, names, numbers, 77, "SM Pin: U1", "");
  ASSERT_EQ(mask.PadCount(), 2);
  EXPECT_EQ(mask.Pads()[1].Label, "");
  EXPECT_EQ(mask.Pads()[1].Name, "");
  EXPECT_EQ(mask.Pads()[1].Access, 0);

  // An array holding only record 0 appends nothing.
  Layer empty;
  empty.psAppendLineArray(LineArray{{0, 0, a, 0, 0}}, top, bottom, names, numbers, 1, "", "");
  EXPECT_EQ(empty.NextRecordIndex(), 1);
  EXPECT_FALSE(empty.Loaded());
}

// Builds a stack of a top, a bottom and an inner layer and a part with four pins. The stack and
// the part table take the address of the board, which is a member of the base class and so is
// created before them and destroyed after them.
class PadStackTest : public LayerLinksTest {
 protected:
  void SetUp() override {
    LayerLinksTest::SetUp();
    top = std::make_shared<Layer>();
    bottom = std::make_shared<Layer>();
    inner = std::make_shared<Layer>();
    stack.pfAddLayer(top, "Top");
    stack.pfAddLayer(bottom, "Bottom");
    stack.pfAddLayer(inner, "Inner");
    top->SetSurface(qviSides::qvTop);
    bottom->SetSurface(qviSides::qvBottom);
    inner->SetSurface(qviSides::qvInternal);
    // The swap is given by layer name and is looked up in the stack, so it has to match the name
    // under which the other layer was added.
    top->SetLayerSwap("Bottom");
    part = parts.Add("U1");
    part->psSetPinCount(4);
  }
  // Places the pin's pad on each layer of the stack, as the pad stack compile does.
  PadStackPinPlacement PlaceOnAll(int32_t side, bool throughHole, int32_t number) {
    // One placement record is handed to all three calls. It remembers that the pin was added and
    // under which index, so the later layers link to that pin instead of adding it again.
    PadStackPinPlacement p;
    p.PadStackNumber = number;
    for (auto* l : {top.get(), bottom.get(), inner.get()})
      l->psPlacePadStackPad(stack, *part, side, "7", 1, 2, code, 0, throughHole, p, 0, 9);
    return p;
  }
  Layers stack{&board};
  Parts parts{&board};
  std::shared_ptr<Layer> top, bottom, inner;
  std::shared_ptr<Part> part;
  int32_t code = 8192;
};

// A surface pin belongs to one side: the top layer adds the pin and its labelled pad, and the
// bottom layer adds nothing. An inner layer gets a pad without a label, and that only while
// SmartPad is off.
TEST_F(PadStackTest, SurfacePinOnTopAddsOnePinAndOnePad) {
  State().smartPad = true;
  const PadStackPinPlacement p = PlaceOnAll(1, false, 3);
  EXPECT_TRUE(p.PinAdded);
  EXPECT_TRUE(p.PadAdded);
  EXPECT_EQ(parts.pfPinTableCount(), 1);
  EXPECT_EQ(parts.pfPinTable()[1].Side, 1);
  ASSERT_EQ(top->PadCount(), 1);
  EXPECT_EQ(top->Pads()[1].Label, "SM Pin: U1-7");
  EXPECT_EQ(top->Pads()[1].Name, "U1-7");
  // The pad holds the index of the pin in the part table, the same one the placement record
  // reports.
  EXPECT_EQ(top->Pads()[1].PinIndex, p.PinIndex);
  EXPECT_EQ(top->Pads()[1].PadStackID, 9);
  // The bottom layer adds nothing more for a pin already added; SmartPad keeps the inner free.
  EXPECT_EQ(bottom->PadCount(), 0);
  EXPECT_EQ(inner->PadCount(), 0);
  // SmartPad is held in the shared library state and is read during the placement, so switching it
  // off affects just the pin placed next.
  State().smartPad = false;
  PlaceOnAll(1, false, 4);
  EXPECT_EQ(inner->PadCount(), 1);
  EXPECT_EQ(inner->Pads()[1].Label, "");
}

// The pin is one entry in the part table with pads on both outer layers: the pin's own side gets
// the "TH Pin" label, the other side "TH Leg", and both pads carry the same pin index.
TEST_F(PadStackTest, ThroughHolePinGetsLegsOnTheOtherSide) {
  const PadStackPinPlacement p = PlaceOnAll(1, true, 5);
  EXPECT_EQ(top->Pads()[1].Label, "TH Pin: U1-7");
  ASSERT_EQ(bottom->PadCount(), 1);
  EXPECT_EQ(bottom->Pads()[1].Label, "TH Leg: U1-7");
  EXPECT_EQ(bottom->Pads()[1].PinIndex, p.PinIndex);
  EXPECT_EQ(inner->PadCount(), 1);
}

// A pin on side 2 that is placed through the top layer ends on the layer the top one names as its
// swap. The pad and the pin record must both say bottom, so the pad is counted there and the pin's
// Side is 2.
TEST_F(PadStackTest, BottomSurfacePinOnTopGoesToTheSwapLayer) {
  PadStackPinPlacement p;
  top->psPlacePadStackPad(stack, *part, 2, "7", 1, 2, code, 0, false, p, 0, 0);
  EXPECT_EQ(top->PadCount(), 0);
  ASSERT_EQ(bottom->PadCount(), 1);
  EXPECT_EQ(bottom->Pads()[1].Label, "SM Pin: U1-7");
  EXPECT_EQ(parts.pfPinTable()[static_cast<size_t>(p.PinIndex)].Side, 2);

  // Without a swap layer the compile error 1016 is recorded and nothing is added.
  top->SetLayerSwap("");
  // A new placement record is needed here, since the first one already says that its pin was
  // added.
  PadStackPinPlacement q;
  top->psPlacePadStackPad(stack, *part, 2, "8", 1, 2, code, 0, false, q, 0, 0);
  EXPECT_EQ(bottom->PadCount(), 1);
  ASSERT_EQ(LoadErrorCount(qviFileErrorClass::qvFECCompile), 1);
  EXPECT_NE(LoadErrorText(1).find("No Layer Swap Reference Found"), std::string::npos);
  // The message names the layer that lacks the swap, not the one the pad was meant for.
  EXPECT_NE(LoadErrorText(1).find("Top"), std::string::npos);
}

// The link table maps a slot to a flash, a pad and a pin, so a net that becomes known later can
// still reach the flash. In the pfAddPad calls the fifth argument is the pin and the sixth the
// slot: pin 1 uses slot 4 and pin 2 slot 5.
TEST_F(LayerLinksTest, PinNetsReachTheirFlashes) {
  const int32_t code = Circle(0.05f);
  const int32_t f1 = layer.pfAddPad(1, 1, code, 0, 1, 4, 0, "SM Pin: U1-1", "U1-1", 0, 0);
  const int32_t f2 = layer.pfAddPad(2, 1, code, 0, 2, 5, 0, "SM Pin: U1-2", "U1-2", 0, 0);
  // The table is indexed by slot and grows to the highest one used, so slot 5 needs at least six
  // entries.
  ASSERT_GE(layer.pfPinPadLink().size(), 6u);
  EXPECT_EQ(layer.pfPinPadLink()[4].LineIndex, f1);
  EXPECT_EQ(layer.pfPinPadLink()[5].PadIndex, 2);

  // The last argument names the pin expected in the slot. It matches here, so net 30 is written to
  // the flash; the next call names pin 2 for the same slot and changes nothing.
  layer.psSetPinPadNet(4, 30, 1);
  EXPECT_EQ(Rec(layer, f1).NetID, 30);
  layer.psSetPinPadNet(4, 31, 2);    // another pin: refused
  layer.psSetPinPadNet(500, 31, 0);  // beyond the table: nothing
  EXPECT_EQ(Rec(layer, f1).NetID, 30);

  PinTable pins(3);
  pins[1].NetID = 40;
  pins[2].NetID = 41;
  pins[2].TopAccess = 3;
  // Goes through the links and gives each flash the net of its pin, together with the access of
  // the layer's side, here TopAccess. The table is emptied afterwards, so the links serve one
  // pass.
  layer.psApplyPinNets(pins);
  EXPECT_EQ(Rec(layer, f1).NetID, 30);  // a flash with a net keeps it
  EXPECT_EQ(Rec(layer, f2).NetID, 41);
  EXPECT_EQ(layer.Pads()[2].Access, 3);
  EXPECT_TRUE(layer.pfPinPadLink().empty());

  // Deleting a pad clears its link entry.
  layer.pfAddPad(3, 1, code, 0, 2, 6, 0, "", "", 0, 0);
  layer.DeletePad(3);
  EXPECT_EQ(layer.pfPinPadLink()[6].LineIndex, 0);
  EXPECT_EQ(layer.pfPinPadLink()[6].PinIndex, 0);
}

// The pads are added out of X order, at 3, 1 and 2, and each net is ten times the X, so the net a
// pin receives tells which pad it was bound to.
TEST_F(LayerLinksTest, SidePinsBindToThePadUnderThem) {
  const int32_t code = Circle(0.05f);
  for (float x : {3.0f, 1.0f, 2.0f})
    layer.pfAddPad(x, 1, code, static_cast<int32_t>(x) * 10, 0, 0, 0, "", "", 0, 0);
  PinTable pins(4);
  pins[1] = PinRecord{};
  pins[1].Side = 1;
  // The pin is off the pad by 0.00005 and still binds, so the match works with a tolerance and
  // does not ask for equal coordinates.
  pins[1].X = 2.00005f;
  pins[1].Y = 1;
  pins[2].Side = 2;  // other side
  pins[2].X = 2;
  pins[2].Y = 1;
  pins[3].Side = 1;  // no pad there
  pins[3].X = 5;
  pins[3].Y = 1;
  layer.psBindSidePinsToPads(pins, 1);
  EXPECT_EQ(pins[1].ShapeCode, code);
  EXPECT_EQ(pins[1].NetID, 20);
  // The pad is reached through the index stored in the pin, because sorting may have moved it from
  // the place where it was added. The pad in turn names pin 1, so the link holds in both
  // directions.
  EXPECT_EQ(layer.PadX(pins[1].PadIndex), 2);
  EXPECT_EQ(layer.Pads()[static_cast<size_t>(pins[1].PadIndex)].PinIndex, 1);
  EXPECT_EQ(pins[2].ShapeCode, 0);
  EXPECT_EQ(pins[3].ShapeCode, 0);
}

// References are first kept as text and turned into records only by the compile. Names match
// without regard to case, so "pad1" finds PAD1.
TEST_F(LayerLinksTest, PrimitiveReferencesCompileOnce) {
  Primitives library;
  library.Add(std::make_shared<Primitive>("PAD1", Circle(0.05f), 1));
  library.Add(std::make_shared<Primitive>("LINE1", Circle(0.01f), 2));
  layer.PadPrimitiveRef_Access("pad1", "(1.5, 2.5) MIRROR", 12, qviAccessType::qvATPreferred);
  layer.PadPrimitiveRef("PAD1", "no position", 13);
  layer.PadPrimitiveRef("MISSING", "(4, 4)", 14);
  layer.LinePrimitiveRef("LINE1", "(0, 0)", "(1, 0)", 15);
  layer.ArcPrimitiveRef("LINE1", "(1, 0)", "(0, 1)", "(0, 0)", "ccw", 16);
  // A reference is stored without being checked, so the one with the bad position and the one with
  // the unknown primitive count too.
  EXPECT_EQ(layer.pfPendingPadCount(), 3);
  // The stored text joins name, position, net and access with bars; the 3 at the end is the
  // preferred access.
  EXPECT_EQ(layer.pfPendingPadRefs()[1], "pad1|(1.5, 2.5) MIRROR|12|3");
  EXPECT_TRUE(layer.IsGerber());

  layer.psCompilePrimitiveRefs(&library);
  ASSERT_EQ(layer.PadCount(), 2);  // the unparsable position is skipped
  EXPECT_EQ(layer.Pads()[1].ShapeCode, Circle(0.05f));
  EXPECT_FLOAT_EQ(layer.PadX(1), 1.5f);
  EXPECT_EQ(layer.PadNetID(1), 12);
  EXPECT_EQ(layer.Pads()[1].ShapeCode, Circle(0.05f));
  // A reference to an unknown primitive still gives a pad, with shape code 8192, and records the
  // one error counted below. The bad position drops its pad and adds no error of this class.
  EXPECT_EQ(layer.Pads()[2].ShapeCode, 8192);  // missing primitive
  ASSERT_EQ(LoadErrorCount(qviFileErrorClass::qvFECCompile), 1);
  EXPECT_NE(LoadErrorText(1).find("Reference Not Found"), std::string::npos);

  // The arc: a counter-clockwise centre record holding centre minus start, then the end.
  const int32_t end = layer.NextRecordIndex() - 1;
  EXPECT_EQ(Rec(layer, end).Pen, pen::kDraw);
  EXPECT_FLOAT_EQ(Rec(layer, end).Y, 1);
  EXPECT_EQ(Rec(layer, end).NetID, 16);
  // With start (1, 0) and centre (0, 0) the centre record holds (0 - 1, 0 - 0) = (-1, 0). The draw
  // after it ends the arc at (0, 1).
  EXPECT_EQ(Rec(layer, end - 1).Pen, pen::kArcCCW);
  EXPECT_FLOAT_EQ(Rec(layer, end - 1).X, -1);
  EXPECT_FLOAT_EQ(Rec(layer, end - 1).Y, 0);
  // The line ended where the arc starts: no move between them.
  EXPECT_EQ(Rec(layer, end - 2).Pen, pen::kDraw);
  EXPECT_EQ(layer.pfPendingPadCount(), 0);

  // After the first compile, the ordinary one does nothing more: the reference at (9, 9) waits,
  // and the next record index stays as it was.
  const int32_t next = layer.NextRecordIndex();
  layer.PadPrimitiveRef("PAD1", "(9, 9)", 1);
  layer.psCompilePrimitiveRefs(&library);
  EXPECT_EQ(layer.NextRecordIndex(), next);
  // Asked for, the references given since compile once more; those compiled before stay single.
  layer.psCompileNewPrimitiveRefs(&library);
  ASSERT_EQ(layer.PadCount(), 3);
  EXPECT_FLOAT_EQ(layer.PadX(3), 9);
  // With nothing new waiting, the same call adds no pad, so it can be repeated.
  layer.psCompileNewPrimitiveRefs(&library);
  EXPECT_EQ(layer.PadCount(), 3);
}

// Line and arc references given as numbers compile to the records their texts give, in the order
// given among text references, with the unit factor of the compile applied to both.
TEST_F(LayerLinksTest, NumericShapeReferencesCompileAsTheirTexts) {
  Primitives library;
  library.Add(std::make_shared<Primitive>("LINE1", Circle(0.01f), 2));
  // The name contains the bar that separates the fields of a stored reference, so it checks that
  // the numeric form gives the same result as the text form even there.
  library.Add(std::make_shared<Primitive>("A|B", Circle(0.02f), 3));
  struct Ref {
    const char* primitive;
    double x1, y1, x2, y2, cx, cy;  // cx, cy: arcs only
    bool arc;
    const char* dir;
  };
  const Ref refs[] = {
      {"LINE1", 0.1234567, -2.5, 1e-7, 3, 0, 0, false, ""},
      {"LINE1", 1e-7, 3, 12345.6789012, -0.0, 0, 0, false, ""},  // joins the line before
      {"LINE1", 7, 7, 8, 8, 7.5, 7.5, true, "CCLKW"},
      {"LINE1", 0, 0, 0, 0.5, 0, 0.25, true, "CLKW"},
      {"A|B", 1, 2, 3, 4, 0, 0, false, ""},  // a name with the field bar reads as its text does
      {"MISSING", 1, 1, 2, 2, 0, 0, false, ""},
  };
  auto text = [](double x, double y) {
    return "(" + platform::FormatDouble(x) + "," + platform::FormatDouble(y) + ")";
  };
  // The numeric calls take single precision. The texts are written from the doubles, so the
  // compile has to arrive at the same float from the text as this cast does.
  auto sng = [](double v) { return static_cast<float>(v); };
  Layer numeric;
  numeric.psSetLayerCircuitBoard(&board);
  numeric.SetSurface(qviSides::qvTop);
  for (const Ref& r : refs) {
    if (r.arc) {
      layer.ArcPrimitiveRef(r.primitive, text(r.x1, r.y1), text(r.x2, r.y2), text(r.cx, r.cy), r.dir, 5);
      numeric.ArcPrimitiveRef(r.primitive, sng(r.x1), sng(r.y1), sng(r.x2), sng(r.y2), sng(r.cx), sng(r.cy),
                              r.dir, 5);
    } else {
      layer.LinePrimitiveRef(r.primitive, text(r.x1, r.y1), text(r.x2, r.y2), 4);
      numeric.LinePrimitiveRef(r.primitive, sng(r.x1), sng(r.y1), sng(r.x2), sng(r.y2), 4);
    }
    // Comparing addresses works because the loop variable refers to the array element itself. The
    // text reference is added after the first arc on both layers, so a compile that handled all
    // texts before all numbers would give a different record order.
    if (&r == &refs[2]) {  // a text reference among the numeric ones keeps its place
      layer.LinePrimitiveRef("LINE1", "(9,9)", "(9,10)", 6);
      numeric.LinePrimitiveRef("LINE1", "(9,9)", "(9,10)", 6);
    }
  }
  // Set after the references were given and before the compile, so records scaled at the time of
  // the call would come out a thousand times too large. The factor lives in the shared state and
  // goes back to 1 right after.
  State().gencamUnitFactor = 0.001f;  // the factor of the compile, not of the call
  layer.psCompilePrimitiveRefs(&library);
  numeric.psCompilePrimitiveRefs(&library);
  State().gencamUnitFactor = 1;
  // Guards the comparison below: two layers that compiled nothing would also be equal.
  ASSERT_GT(layer.NextRecordIndex(), 10);
  ASSERT_EQ(numeric.NextRecordIndex(), layer.NextRecordIndex());
  for (int32_t i = 1; i < layer.NextRecordIndex(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Rec(numeric, i).Pen, Rec(layer, i).Pen);
    EXPECT_EQ(Rec(numeric, i).X, Rec(layer, i).X);
    EXPECT_EQ(Rec(numeric, i).Y, Rec(layer, i).Y);
    EXPECT_EQ(Rec(numeric, i).NetID, Rec(layer, i).NetID);
  }
  // Equal records alone would also result if neither layer were scaled, so the largest X is
  // checked against the scaled value.
  float widest = 0;
  for (int32_t i = 1; i < numeric.NextRecordIndex(); ++i)
    widest = std::max(widest, std::fabs(Rec(numeric, i).X));
  EXPECT_NEAR(widest, 12.3456789f, 1e-4f);  // 12345.6789 scaled by the compile's factor
}

// The adders list each record as they write it, and a select goes to the list of what it was
// written for. Here select 1 and flashes 2 and 3 are the pads, then come select 4, move 5 and the
// draws 6 and 7, since the second line joins the first.
TEST_F(LayerLinksTest, IndexListsFollowTheAdders) {
  layer.AddPad1(qviShapesTypes::qvSTCircle, 2, 1, 0.05f, 0.05f, 0, 0, 0, qviAccessType::qvATAccessible,
                "Via");
  layer.AddPad1(qviShapesTypes::qvSTCircle, 1, 1, 0.05f, 0.05f, 0, 0, 0, qviAccessType::qvATAccessible,
                "Via");
  layer.psAddLine(0, 0, 1, 0, 0.01f, 3);
  layer.psAddLine(1, 0, 1, 1, 0.01f, 3);
  // The lists are copied, because the rebuild further down changes the ones held by the layer.
  const std::vector<int32_t> pads = layer.pfPadList(), traces = layer.pfTraceList();
  EXPECT_EQ(pads, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(traces, (std::vector<int32_t>{4, 5, 6, 7}));
  // A rebuild from the line array puts every aperture select in both lists and the reset
  // record and the empty slots beyond the last record with the traces.
  layer.psRebuildIndexLists();
  EXPECT_EQ(layer.pfPadList(), (std::vector<int32_t>{1, 2, 3, 4}));
  std::vector<int32_t> listed{0, 1, 4, 5, 6, 7};
  // How many spare slots the array has is not fixed, so the expected list is filled up to its last
  // index.
  for (int32_t i = 8; i <= UpperBound(layer.Lines()); ++i) listed.push_back(i);
  EXPECT_EQ(layer.pfTraceList(), listed);
  EXPECT_FALSE(layer.pfIndexListsStale());
}

// An empty slot between records is listed with the traces; a segment added later into a listed
// slot is listed once, so the list's walkers measure it once.
TEST_F(LayerLinksTest, EmptySlotsStandInTheTraceListAndAreFilledInPlace) {
  const int32_t code = Circle(0.01f);
  // The aperture code makes this call write a select as record 1 and the move as record 2. The gap
  // is then record 3 and the draw record 4.
  layer.pfAddLineArrayRecord(0, 0, pen::kMove, code, 3);
  layer.pfAddLineArrayRecord(0, 0, pen::kFree, 0, 0);  // a gap
  layer.pfAddLineArrayRecord(1, 0, pen::kDraw, 0, 3);
  layer.psRebuildIndexLists();
  const std::vector<int32_t>& traces = layer.pfTraceList();
  // The next check reads five entries through iterators, which would run past the end of a shorter
  // list.
  ASSERT_GE(traces.size(), 5u);
  EXPECT_EQ(std::vector<int32_t>(traces.begin(), traces.begin() + 5), (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(Rec(layer, 3).Pen, pen::kFree);

  layer.psAddLine(1, 0, 1, 2, 0.01f, 3);
  const std::vector<int32_t>& after = layer.pfTraceList();
  EXPECT_TRUE(std::is_sorted(after.begin(), after.end()));
  // Equal entries stand side by side in a sorted list, so finding no adjacent pair means that no
  // record is listed twice.
  EXPECT_EQ(std::adjacent_find(after.begin(), after.end()), after.end()) << "a record listed twice";
  float xs = 0, ys = 0, xe = 0, ye = 0, width = 0;
  EXPECT_TRUE(layer.FindCrossingLine(0.5f, 1, 1.5f, 1, &width, &xs, &ys, &xe, &ye));
  // Net 3 has a segment of length 1 and the added one of length 2, which makes 3. Listed twice,
  // the added one would bring the sum to 5.
  EXPECT_FLOAT_EQ(layer.TraceLength(3), 3.0f);
}

// A polyline runs on while each piece starts where the last one ended, and a move begins a new
// one. The segment and the arc make the first, with three vertices, because the arc's centre is
// stored with its end vertex; the segment at (5, 5) makes the second.
TEST_F(LayerLinksTest, PolylinesFromMovesDrawsAndArcs) {
  layer.pfAddLineSegment(0, 0, 1, 0, Circle(0.01f), 5);
  layer.pfAddArc(1, 0, 0, 1, 0, 0, 1, Circle(0.01f), 5);
  layer.pfAddLineSegment(5, 5, 5, 5.1f, Circle(0.02f), 6);
  ASSERT_EQ(layer.PolyLineCount(), 2);
  auto first = layer.PolyLine(1);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->VertexCount(), 3);
  EXPECT_EQ(first->VertexType(1), qviPolyGonElementType::qvPGDStartAt);
  EXPECT_EQ(first->VertexType(2), qviPolyGonElementType::qvPGDLINETO);
  EXPECT_EQ(first->VertexType(3), qviPolyGonElementType::qvPGDCIRCARCTO);
  EXPECT_EQ(first->ArcRotationDir(3), qviRotateDirection::qvDCCLKW);
  EXPECT_FLOAT_EQ(first->ArcCenter(qviAxes::qvXAxis, 3), 0);
  EXPECT_FLOAT_EQ(first->LineWidth(), 0.01f);
  EXPECT_EQ(first->NetID(), 5);
  // Numbers outside 1 to the count give null, so 0 and 3 do here.
  EXPECT_EQ(layer.PolyLine(3), nullptr);
  EXPECT_EQ(layer.PolyLine(0), nullptr);

  auto all = layer.PolyLines();
  EXPECT_EQ(all->Count(), 2);
  EXPECT_EQ(layer.PolyLines(0.5f), all);  // kept whatever the later minimum
  // The set is built once and kept, so the minimum in the call above had no effect. The move
  // discards it, and the new set applies 0.5, which leaves out the polyline of length 0.1.
  layer.Move(1, 0);
  auto longOnes = layer.PolyLines(0.5f);
  EXPECT_NE(longOnes, all);
  EXPECT_EQ(longOnes->Count(), 1);
}

// Type and name are both read from the label: the part before the colon gives the type, the rest
// the name. A type set later overrides the one from the label.
TEST_F(LayerLinksTest, PadTypeNameAndCentre) {
  const int32_t code = Circle(0.05f);
  layer.pfAddPad(1, 2, code, 0, 0, 0, 0, "SM Pin: U3-4", "", 0, 0);
  EXPECT_EQ(layer.QVPadType(1), qviPadType::qvPTSMPin);
  EXPECT_EQ(layer.PadName(1), "U3-4");
  layer.SetQVPadType(1, qviPadType::qvPTVia);
  EXPECT_EQ(layer.QVPadType(1), qviPadType::qvPTVia);
  EXPECT_EQ(layer.QVPadType(7), qviPadType::qvPTNoSetting);
  EXPECT_FLOAT_EQ(layer.PadCenter(1, qviAxes::qvXAxis), 1);
  EXPECT_FLOAT_EQ(layer.PadCenterOfMass(1, qviAxes::qvYAxis), 2);
  // The Z axis and a pad number beyond the table both give 0 instead of an error, so a caller
  // cannot tell them from a real coordinate of 0.
  EXPECT_EQ(layer.PadCenter(1, qviAxes::qvZAxis), 0);
  EXPECT_EQ(layer.PadCenter(9, qviAxes::qvXAxis), 0);
  EXPECT_EQ(layer.PadDrillDiam(1), 0);
}

TEST_F(LayerLinksTest, APolygonPadsCentreOfMassIsThatOfItsArea) {
  auto element = [](qviPolyGonElementType type, float x, float y, float cx = 0, float cy = 0) {
    PolyDefElement e;
    e.VertexType = type;
    e.EndX = x;
    e.EndY = y;
    e.CenterX = cx;
    e.CenterY = cy;
    e.Dir = qviRotateDirection::qvDCCLKW;
    return e;
  };
  using VT = qviPolyGonElementType;
  PolyDefEntry triangle;  // its centre of mass at (1, 1), off the centre of its box
  // The outline is closed without a last line back to (0, 0). The centre of its box would be (1.5,
  // 1.5), so a pad at (10, 10) tells 11.5 from the correct 11.
  triangle.Elements = {element(VT::qvPGDStartAt, 0, 0), element(VT::qvPGDLINETO, 3, 0),
                       element(VT::qvPGDLINETO, 0, 3)};
  PolyDefEntry halfDisc;  // radius 1 above the X axis: 4 / (3 pi) above its straight edge
  // The straight edge runs from -1 to 1 and the counter-clockwise arc comes back over the top. The
  // centre of mass is about 0.424 above the edge, so the pad at Y 10 gives 10.424.
  halfDisc.Elements = {element(VT::qvPGDStartAt, -1, 0), element(VT::qvPGDLINETO, 1, 0),
                       element(VT::qvPGDCIRCARCTO, -1, 0, 0, 0)};
  board.PolyDefs().push_back(triangle);
  board.PolyDefs().push_back(halfDisc);
  // The shape code of a polygon is a base value plus its position in the board's list. Counting
  // back from the end gives the two just added, whatever the list held before.
  const int32_t first = shapecode::kPolyDefs + static_cast<int32_t>(board.PolyDefs().size()) - 2;
  layer.pfAddPad(10, 10, first, 0, 0, 0, 0, "", "", 0, 0);
  layer.pfAddPad(20, 10, first + 1, 0, 0, 0, 0, "", "", 0, 0);
  EXPECT_NEAR(layer.PadCenterOfMass(1, qviAxes::qvXAxis), 11, 1e-5);
  EXPECT_NEAR(layer.PadCenterOfMass(1, qviAxes::qvYAxis), 11, 1e-5);
  EXPECT_NEAR(layer.PadCenterOfMass(2, qviAxes::qvXAxis), 20, 1e-5);
  EXPECT_NEAR(layer.PadCenterOfMass(2, qviAxes::qvYAxis), 10 + 4 / (3 * M_PI), 1e-5);
  EXPECT_EQ(layer.PadCenterOfMass(1, qviAxes::qvZAxis), 0);
}

// An excluded layer has to ignore both ways of adding a shape, and must not become loaded by the
// attempt either.
TEST_F(LayerLinksTest, ExcludedLayerTakesNoShapes) {
  layer.psSetExcluded(true);
  const int32_t next = layer.NextRecordIndex();
  layer.psAddPolyGonToLayer(1, nullptr, Circle(0.01f), 0, 0, 0, 0, 1);
  std::vector<GCShapeElement> elements(2);
  layer.psAddShapeArrayToLayer(elements, 0, 0, 0, 0, 1);
  EXPECT_EQ(layer.NextRecordIndex(), next);
  EXPECT_FALSE(layer.Loaded());
}

// ---------------------------------------------------------------- the layer's objects

TEST_F(LayerLinksTest, MirrorAndSwapCarryTextsShortsAndMacros) {
  layer.pfAddLineSegment(1, 2, 3, 4, Circle(0.01f), 1);
  auto texts = layer.TextObjects();
  texts->Add("T")->AddText("A", 1, 2, 0);
  auto& shorts = layer.pfShorts();
  shorts.push_back(ShortRecord{1, 2, 3, 4});
  shorts.push_back(ShortRecord{0, 0, 3, 4});  // first point at the origin: left alone
  MacroRecord m;
  m.Value1 = 1;
  m.Value2 = 2;
  m.Value3 = 0;
  m.Value4 = 7;
  layer.Macros().push_back(m);

  // The argument is the sum of the old and the new coordinate: Y' = 10 - Y takes the text from 2
  // to 8 and the second point of the short from 4 to 6. The left to right mirror does the same
  // with X and 4.
  layer.psMirrorLayerTopToBottom(10, true);
  EXPECT_FLOAT_EQ(texts->Item(1)->TextY(1), 8);
  EXPECT_FLOAT_EQ(shorts[1].Y1, 8);
  EXPECT_FLOAT_EQ(shorts[1].Y2, 6);
  EXPECT_FLOAT_EQ(shorts[2].Y2, 4);
  layer.psMirrorLayerLeftToRight(4, true);
  EXPECT_FLOAT_EQ(texts->Item(1)->TextX(1), 3);
  EXPECT_FLOAT_EQ(shorts[1].X2, 1);

  // Swap about (A, B) = (2, 1): X' = 1 + Y, Y' = -1 + X.
  layer.psSwapLayerXY(2, 1);
  EXPECT_FLOAT_EQ(texts->Item(1)->TextX(1), 9);
  EXPECT_FLOAT_EQ(texts->Item(1)->TextY(1), 2);
  EXPECT_FLOAT_EQ(shorts[1].X1, 9);
  EXPECT_FLOAT_EQ(shorts[1].Y1, 2);
  EXPECT_FLOAT_EQ(layer.Macros()[1].Value1, 2);
  EXPECT_FLOAT_EQ(layer.Macros()[1].Value2, 1);
  EXPECT_FLOAT_EQ(layer.Macros()[1].Value4, 7);  // Value3 is 0: not swapped

  layer.psMoveLayer(1, 1);
  EXPECT_FLOAT_EQ(texts->Item(1)->TextX(1), 10);
  EXPECT_FLOAT_EQ(shorts[1].X1, 10);
  // The short that starts at the origin is skipped by the move as well, so a first point of (0, 0)
  // works as a mark that exempts the whole entry.
  EXPECT_FLOAT_EQ(shorts[2].X1, 0);
}

// The lines and the texts are turned by separate steps, so both have to use the same centre and
// direction. The text is placed at the start of the segment, and the two points must still
// coincide afterwards.
TEST_F(LayerLinksTest, QuarterTurnAboutACentreKeepsTextsWithTheirLines) {
  layer.pfAddLineSegment(3, 1, 4, 1, Circle(0.01f), 1);
  layer.TextObjects()->Add("T")->AddText("T", 3, 1, 0);
  layer.psRotateLayerBy(90, 2, 1);  // (3, 1) about (2, 1) -> (2, 2)
  // The segment ends the array with its move and its draw, so the move is two before the next free
  // index.
  const int32_t move = layer.NextRecordIndex() - 2;
  EXPECT_NEAR(Rec(layer, move).X, 2, 1e-6);
  EXPECT_NEAR(Rec(layer, move).Y, 2, 1e-6);
  EXPECT_NEAR(layer.TextObjects()->Item(1)->TextX(1), 2, 1e-6);
  EXPECT_NEAR(layer.TextObjects()->Item(1)->TextY(1), 2, 1e-6);
}

// A cut takes the pad out of the pad table and the index list but does not close the gap in the
// line array. That lets the undo put the flash back under its old index and leaves the other pad's
// record index valid.
TEST_F(LayerLinksTest, EditorCutsAndRestoresPads) {
  const int32_t code = Circle(0.05f);
  const int32_t f1 = layer.pfAddPad(1, 1, code, 0, 0, 0, 0, "Via", "V1", 0, 0);
  layer.pfAddPad(2, 1, code, 0, 0, 0, 0, "Via", "V2", 0, 0);
  auto editor = layer.Edit();
  EXPECT_EQ(editor->pfLayer(), &layer);
  EXPECT_EQ(layer.Edit(), editor);
  editor->pfSelection() = {0, f1};  // a one-entry list is the empty selection
  editor->CutSelected(qviSelectedTypes::qvSTAll);
  EXPECT_EQ(layer.PadsCount(), 1);
  EXPECT_EQ(layer.PadName(1), "V2");
  EXPECT_EQ(layer.pfPadList().size(), 2u);  // aperture select and the remaining flash
  editor->UndoCuts();
  EXPECT_EQ(layer.PadsCount(), 2);
  EXPECT_EQ(Rec(layer, f1).Pen, 3);
  EXPECT_EQ(layer.PadX(1), 1);
  EXPECT_EQ(layer.PadName(2), "V2");  // the entry that stayed keeps its fields

  // Removing the editor also clears its pointer to the layer. The handle held here keeps the
  // editor alive, and without that step it would still point to a layer that has let go of it.
  layer.SetEdit(nullptr);
  EXPECT_FALSE(layer.pfHasEditor());
  EXPECT_EQ(editor->pfLayer(), nullptr);
}

// Objects handed out before Clear can outlive it, so the editor has to be detached, not just
// forgotten. The Gerber object is the exception: the layer goes on using the same one.
TEST_F(LayerLinksTest, ClearDropsOwnedObjectsAndKeepsGerber) {
  layer.TextObjects()->Add("T")->AddText("T", 1, 1, 0);
  auto editor = layer.Edit();
  auto gerber = layer.Gerber();
  layer.Clear();
  EXPECT_EQ(layer.TextObjects()->Count(), 0);
  EXPECT_EQ(editor->pfLayer(), nullptr);
  EXPECT_FALSE(layer.pfHasEditor());
  EXPECT_EQ(layer.Gerber(), gerber);
}

// Reading the regions is not a plain getter: the first call already marks the layer as loaded.
// Later calls return the same collection.
TEST_F(LayerLinksTest, RegionsMarkTheLayerLoaded) {
  EXPECT_FALSE(layer.Loaded());
  auto regions = layer.Regions();
  EXPECT_TRUE(layer.Loaded());
  EXPECT_EQ(layer.Regions(), regions);
}

TEST_F(LayerLinksTest, LoadProgressReachesTheHost) {
  std::vector<float> seen;
  // No handler is set yet, so the raise has to test for one before calling it. The value 5 is lost
  // and not delivered later.
  layer.psRaiseLoadProgress(5);  // nobody listens: nothing happens
  layer.Events().LoadProgress = [&](float p) { seen.push_back(p); };
  layer.psRaiseLoadProgress(25);
  layer.psRaiseLoadProgress(100);
  EXPECT_EQ(seen, (std::vector<float>{25, 100}));
}

TEST_F(LayerLinksTest, LoadFailsQuietlyOnAMissingPlotterFile) {
  layer.Load("/nonexistent/dir/plot.plt", qviLoadLayerFormat::qvLLFHPGL);
  EXPECT_FALSE(layer.Loaded());
  layer.Load("", qviLoadLayerFormat::qvLLFGerber);
  EXPECT_TRUE(layer.Loaded());
}

// The three fields are name, side and type. The counter is passed by reference and numbers the
// inner conductors across calls: it is raised first and then used, so a start of 1 gives "Mid2"
// and leaves 2.
TEST_F(LayerLinksTest, GenCamLayerDefinition) {
  int32_t counter = 1;
  Layer l;
  l.psApplyGenCAMLayerDef({"Signal 2", "INNER", "CONDUCTOR"}, counter);
  EXPECT_EQ(l.Name(), "Signal 2");
  EXPECT_EQ(l.Surface(), qviSides::qvInternal);
  EXPECT_EQ(l.StackOrder(), "Mid2");
  EXPECT_EQ(counter, 2);
  l.psApplyGenCAMLayerDef({"", "TOP", "SOLDERMASK"}, counter);
  EXPECT_EQ(l.Name(), "Signal 2");
  EXPECT_EQ(l.LayerType(), qviLayerTypes::qvLTSolderMask);
  EXPECT_EQ(l.StackOrder(), "Top");
  EXPECT_FALSE(l.ViewTop());  // a mask layer is not shown by ResetView
  l.psApplyGenCAMLayerDef({"", "BOTTOM", "CONDUCTOR"}, counter);
  EXPECT_TRUE(l.ViewBottom());
}

// These tests need the library's tables but no layer, so they use the library fixture directly.
class LayerVocabulary : public test::LibraryTest {};

TEST_F(LayerVocabulary, KeywordsCodesAndSidesComeFromTheStringTable) {
  // The keywords and codes are read from tables that this call fills from the string table, so it
  // has to come first.
  gsLoadLayerTables();
  for (int32_t t = 1; t <= 9; ++t) {
    // For the other types in 1 to 9 the keyword is the string 1400 plus the type in capitals.
    // Types 4 and 6 do not take part in that comparison.
    if (t == 4 || t == 6) continue;
    std::string expected = gfGetResString(static_cast<int16_t>(1400 + t));
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 can have.
    for (char& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(gfGetLayerTypeKeyword(t), expected) << t;
  }
  EXPECT_EQ(gfGetResString(1406), "Paste Mask");
  EXPECT_EQ(gfGetResValue(1400), 16711680);
  EXPECT_EQ(gfGetLayerTypeKeyword(0), gfGetResString(11266));
  EXPECT_EQ(gfGetLayerTypeKeyword(18), gfGetResString(11272));
  EXPECT_EQ(gfGetLayerTypeKeyword(27), gfGetResString(11282));
  // The types run from 0 to 27, which makes 28 entries, and the last is checked by index.
  EXPECT_EQ(LayersState().layerTypeCodes.size(), 28u);
  EXPECT_EQ(LayersState().layerTypeCodes[27], "GR");
  EXPECT_EQ(LayersState().sideNames[6], "All");
  // The label joins the name of the side, 2 for bottom, and the text of the type, 5 for solder
  // mask, with the type text in its own spelling and not as the keyword in capitals.
  EXPECT_EQ(gfGetSideLayerTypeLabel(2, 5), "Bottom Solder mask");
}

}  // namespace
}  // namespace qsb
