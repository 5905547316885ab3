// The pins of a part: adding, the side that follows them, members by Index, name patterns and
// the polarity pin.
#include <gtest/gtest.h>

#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

// Adds pins to parts of an otherwise empty board and checks what the part, the pin table it shares
// through Parts and the board's layers then hold. Pins are addressed by an Index that starts at 1,
// while record 0 stands for no pin. Adding a pin can overwrite the last one, change the part's
// side or give the part its polarity pin, so the tests choose names and positions that bring out
// one effect at a time. The last two tests put pads on a top and a bottom layer and follow a pin
// from one side to the other.
class PartPinsTest : public test::LibraryTest {
 protected:
  // Fixes the access and the connection, so a test varies just name, place, side and net. The
  // result is the Index of the pin that was written.
  int32_t Add1(Part& part, const std::string& pin, float x, float y, qviSides side, int32_t net = 0) {
    return part.PinAdd1(pin, x, y, side, net, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  }
  CircuitBoard board;
  Parts& parts = *board.Parts();
};

// "a1" and "A*" both match the A1 already there, so PinAdd adds nothing for them and the count
// stays 1. Each call uses its own x, which keeps the overwriting of a repeated pin out of this
// test.
TEST_F(PartPinsTest, PinAddTakesTheNameAsAPatternWhilePinAdd1AlwaysAdds) {
  auto u1 = parts.Add("U1");
  u1->PinAdd("A1", 0, 0, qviSides::qvTop);
  u1->PinAdd("a1", 1, 0, qviSides::qvTop);
  u1->PinAdd("A*", 2, 0, qviSides::qvTop);
  EXPECT_EQ(u1->PinCount(), 1);
  EXPECT_EQ(Add1(*u1, "A1", 3, 0, qviSides::qvTop), 2);
  EXPECT_EQ(Add1(*u1, "A1", 4, 0, qviSides::qvTop), 3);
  EXPECT_EQ(u1->PinCount(), 3);
  EXPECT_EQ(u1->LookUpPin("A1"), 1);  // the first of equal names
}

// Place and side decide what counts as a repeat, not the name: "2", "3" and "4" each take over
// record 1. The count of the shared pin table stays at 1 too, so no orphaned record is left
// behind.
TEST_F(PartPinsTest, APinRepeatingTheLastOneOverwritesItInPlace) {
  auto u1 = parts.Add("U1");
  u1->PinAdd("1", 1, 1, qviSides::qvTop);
  u1->PinAdd("2", 1, 1, qviSides::qvTop);
  EXPECT_EQ(u1->PinCount(), 1);
  EXPECT_EQ(u1->PinName(1), "2");
  EXPECT_EQ(Add1(*u1, "3", 1, 1, qviSides::qvTop), 1);
  EXPECT_EQ(u1->PinName(1), "3");
  EXPECT_EQ(parts.pfPinTableCount(), 1);
  EXPECT_EQ(u1->pfAddPin("4", 1, 1, 1, false, 0, 0, 0, false, 0), 1);
  EXPECT_EQ(u1->PinCount(), 1);
}

TEST_F(PartPinsTest, ThePartsSideFollowsItsPins) {
  struct Case {
    qviSides start;
    bool withAdd1;
    qviSides pin;
    qviSides expected;
  };
  // The two ways of adding differ for a part without a side: PinAdd leaves it at none, PinAdd1
  // gives it the pin's side. A top part that gets a bottom pin becomes a part on both sides either
  // way, but a pin on both sides leaves a bottom part at the bottom.
  const Case cases[] = {
      {qviSides::qvNone, false, qviSides::qvTop, qviSides::qvNone},
      {qviSides::qvNone, true, qviSides::qvTop, qviSides::qvTop},
      {qviSides::qvNone, true, qviSides::qvBottom, qviSides::qvBottom},
      {qviSides::qvTop, false, qviSides::qvBottom, qviSides::qvBoth},
      {qviSides::qvTop, true, qviSides::qvBottom, qviSides::qvBoth},
      {qviSides::qvBottom, false, qviSides::qvTop, qviSides::qvBoth},
      {qviSides::qvBottom, true, qviSides::qvBoth, qviSides::qvBottom},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto part = parts.Add("P" + std::to_string(++n), c.start);
    if (c.withAdd1)
      Add1(*part, "1", 0, float(n), c.pin);
    else
      part->PinAdd("1", 0, float(n), c.pin);
    EXPECT_EQ(part->Side(), c.expected) << "case " << n;
  }
}

TEST_F(PartPinsTest, MembersByIndexAnswerOutOfRangeWithNothing) {
  auto empty = parts.Add("E1");
  EXPECT_EQ(empty->PinName(1), "");  // addresses the empty record 0
  EXPECT_EQ(empty->PinName(2), "");
  auto u1 = parts.Add("U1");
  Add1(*u1, "1", 1, 2, qviSides::qvTop, 5);
  EXPECT_EQ(u1->PinName(2), "");
  EXPECT_EQ(u1->PinNetID(0), 0);
  // Index 2 is past the single pin and an empty name is no name, so these three writes must change
  // nothing; the reads below would show a write that landed on pin 1.
  u1->SetPinX(2, 9);
  u1->SetPinName(1, "");
  u1->SetPolarityPin(2);
  EXPECT_EQ(u1->PinName(1), "1");
  EXPECT_FLOAT_EQ(u1->PinX(1), 1.0f);
  EXPECT_EQ(u1->PolarityPin(), 1);

  // Net 0 is refused as a new net, so the pin keeps net 5; a later call with 6 does replace it.
  u1->SetPinNetID(1, 0);
  EXPECT_EQ(u1->PinNetID(1), 5);
  u1->SetPinNetID(1, 6);
  EXPECT_EQ(u1->PinNetID(1), 6);
  u1->SetPinY(1, 3);
  EXPECT_FLOAT_EQ(u1->PinY(1), 3.0f);
  u1->SetPinAccess(1, qviAccessType::qvATNoProbe);
  EXPECT_EQ(u1->PinAccess(1), qviAccessType::qvATNoProbe);
  u1->SetPinBoundaryScanType(1, qviBoundaryScanType::qvBSTTDI);
  u1->SetPinBoundaryScanCell(1, "BC_1");
  EXPECT_EQ(u1->PinBoundaryScanType(1), qviBoundaryScanType::qvBSTTDI);
  EXPECT_EQ(u1->PinBoundaryScanCell(1), "BC_1");
  EXPECT_EQ(u1->PinSide(1), qviSides::qvTop);
}

// The first matching pin wins and case is ignored. "B?" needs exactly two characters, so it passes
// over B10 (pin 3) and finds B1 (pin 4). "[!AB]" stands for one character, which leaves just "7".
TEST_F(PartPinsTest, LookUpPinMatchesPatterns) {
  auto u1 = parts.Add("U1");
  for (const char* pin : {"A1", "A2", "B10", "B1", "7"})
    u1->PinAdd(pin, float(u1->PinCount()), 0, qviSides::qvTop);
  EXPECT_EQ(u1->LookUpPin("a*"), 1);
  EXPECT_EQ(u1->LookUpPin("B?"), 4);
  EXPECT_EQ(u1->LookUpPin("#"), 5);
  EXPECT_EQ(u1->LookUpPin("[!AB]"), 5);
  EXPECT_EQ(u1->LookUpPin("B[0-1]0"), 3);
  EXPECT_EQ(u1->LookUpPin(""), 0);
  EXPECT_EQ(u1->LookUpPin("C*"), 0);
  EXPECT_EQ(u1->LookUpPin("[A"), 0);  // malformed
}

// No polarity pin is set at first, yet A1 is reported because of its name, although B was added
// before it. Setting pin 3 has to clear the earlier mark, or two pins would carry it.
TEST_F(PartPinsTest, ExactlyOnePinIsThePolarityPinAfterItIsSet) {
  auto u1 = parts.Add("U1");
  u1->PinAdd("B", 0, 0, qviSides::qvTop);
  u1->PinAdd("A1", 1, 0, qviSides::qvTop);
  u1->PinAdd("C", 2, 0, qviSides::qvTop);
  EXPECT_EQ(u1->PolarityPin(), 2);
  u1->SetPolarityPin(3);
  EXPECT_EQ(u1->PolarityPin(), 3);
  EXPECT_FALSE(parts.pfGetTablePinPolarity(u1->pfPinIndexes()[1]));
}

// The order is by number: 1, 2, 10. Sorted as text, "10" would come before "2" and pin 3 would be
// "2". An Index taken before the part is compiled can therefore name another pin afterwards.
TEST_F(PartPinsTest, ACompiledPartSortsItsPinsOnceBeforeReading) {
  auto u1 = parts.Add("U1");
  for (const char* pin : {"10", "2", "1"}) u1->PinAdd(pin, float(u1->PinCount()), 0, qviSides::qvTop);
  EXPECT_EQ(u1->PinName(1), "10");
  u1->psSetCompiled();
  EXPECT_EQ(u1->PinName(1), "1");
  EXPECT_EQ(u1->PinName(3), "10");
  EXPECT_TRUE(u1->pfPinsSorted());
}

TEST_F(PartPinsTest, OnNetsCountsMatchedEntries) {
  auto u1 = parts.Add("U1");
  Add1(*u1, "1", 0, 0, qviSides::qvTop, 4);
  Add1(*u1, "2", 1, 0, qviSides::qvTop, 5);
  // With a count of 2 both entries have to match, and an entry of 0 counts as matched. With a
  // count of 0 the order matters: {6, 5} is true and {5, 6} is false.
  EXPECT_TRUE(u1->OnNets({4, 5}, 2));
  EXPECT_TRUE(u1->OnNets({0, 5}, 2));
  EXPECT_FALSE(u1->OnNets({4, 6}, 2));
  EXPECT_TRUE(u1->OnNets({6, 5}, 0));
  EXPECT_FALSE(u1->OnNets({5, 6}, 0));
  EXPECT_FALSE(u1->OnNets({}, 0));
}

}  // namespace
}  // namespace qsb

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"

namespace qsb {
namespace {

// The pad under a pin is the pad whose shape holds the pin, not only one centred on it: a pin
// moved onto a pad that is a little off centre takes that pad (no second pad is added) and the
// pad derives its type again; the access set on the pin reaches the same pad.
TEST_F(PartPinsTest, APinFindsThePadWhoseShapeHoldsIt) {
  auto top = std::make_shared<Layer>();
  auto bottom = std::make_shared<Layer>();
  board.Layers()->pfAddLayer(top, "Top");
  board.Layers()->pfAddLayer(bottom, "Bottom");
  top->SetSurface(qviSides::qvTop);
  bottom->SetSurface(qviSides::qvBottom);
  // The circle is 0.06 across, so it reaches 0.03 from its centre. The bottom pad's centre is 0.01
  // away from the pin, well inside that reach but not equal to the pin's position.
  const int32_t code = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.06f, 0.06f, 0, 0);
  top->pfAddPad(1, 1, code, 7, 0, 0, 0, "", "", 0, 0);
  bottom->pfAddPad(1.01f, 1, code, 7, 0, 0, 0, "", "", 0, 0);  // a hole's pad, a little off centre
  // The label is filled in first, so that finding it empty after the move proves it was cleared.
  bottom->psSetPadLabel(1, "Via");
  auto u1 = parts.Add("U1", qviSides::qvTop);
  u1->pfAddPin("1", 1, 1, 1, false, code, 0, 0, false, 0);
  u1->SetPinNetID(1, 7);

  u1->SetPinSide(1, qviSides::qvBottom);
  EXPECT_EQ(bottom->PadCount(), 1);            // the pad there was found, none added
  EXPECT_EQ(bottom->pfGetPadLabel(1), "");     // its type is derived again
  const PadEntry& kept = top->Pads()[1];       // nothing left behind was hidden
  EXPECT_FALSE(pen::IsRemoved(top->Lines()[size_t(kept.LineIndex)].Pen));

  u1->SetPinAccess(1, qviAccessType::qvATNoProbe);
  EXPECT_EQ(bottom->PadAccess(1), qviAccessType::qvATNoProbe);
}

// Here the bottom has no pad to find, so one is added at the pin's place with the pin's net, 7,
// and the top pad is hidden.
TEST_F(PartPinsTest, APinMovedToTheOtherSideTakesItsPadAlong) {
  auto top = std::make_shared<Layer>();
  auto bottom = std::make_shared<Layer>();
  board.Layers()->pfAddLayer(top, "Top");
  board.Layers()->pfAddLayer(bottom, "Bottom");
  top->SetSurface(qviSides::qvTop);
  bottom->SetSurface(qviSides::qvBottom);
  const int32_t code = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  top->pfAddPad(1, 1, code, 7, 0, 0, 0, "", "", 0, 0);
  auto u1 = parts.Add("U1", qviSides::qvTop);
  u1->pfAddPin("1", 1, 1, 1, false, code, 0, 0, false, 0);
  u1->SetPinNetID(1, 7);

  u1->SetPinSide(1, qviSides::qvBottom);
  EXPECT_EQ(u1->PinSide(1), qviSides::qvBottom);
  EXPECT_FLOAT_EQ(u1->PinX(1), 1.0f);
  ASSERT_EQ(bottom->PadCount(), 1);
  EXPECT_FLOAT_EQ(bottom->PadX(1), 1.0f);
  EXPECT_EQ(bottom->PadNetID(1), 7);
  // The pad added for it carries no pin, no pad stack and no label.
  EXPECT_EQ(bottom->Pads()[1].PinIndex, 0);
  EXPECT_EQ(bottom->Pads()[1].PadStackNumber, 0);
  EXPECT_EQ(bottom->pfGetPadLabel(1), "");
  // The pad's entry stays in the top layer's list; the removal is marked on the pen of the line
  // its LineIndex leads to. Code that walks the pads has to look at that pen to tell a removed
  // one.
  const PadEntry& left = top->Pads()[1];
  EXPECT_TRUE(pen::IsRemoved(top->Lines()[size_t(left.LineIndex)].Pen));

  // Out of range, or without a board, nothing moves.
  u1->SetPinSide(2, qviSides::qvTop);
  EXPECT_EQ(u1->PinSide(1), qviSides::qvBottom);
}

}  // namespace
}  // namespace qsb
