// Pad access: live on the layers, saved per side, undone from the saved values.
#include <gtest/gtest.h>

#include "app/base/code_tables.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using PadAccess = ProbeModelTest;
using A = qsb::qviAccessType;

// Access lives in two places: the live value on the layer and the saved value the board keeps per
// side and pad. The last argument of SetPadAccess decides whether the saved value is written along
// with the live one.
TEST_F(PadAccess, SetSavedResetAndUndo) {
  MakeBoard();
  auto b = Load();
  b->LoadPadsOnNets(false);
  const int32_t pad = top->FindPad(3, 2);
  b->SetPadAccess(1, pad, 3, true);  // the user's value
  EXPECT_EQ(top->PadAccess(pad), A::qvATPreferred);
  EXPECT_EQ(b->GetSavedPadAccess(1, pad), 3);
  EXPECT_EQ(top->PadColor(pad), gfGetPadAccessColor(3));

  b->SetPadAccess(1, pad, -1, true);  // changes nothing
  EXPECT_EQ(top->PadAccess(pad), A::qvATPreferred);
  EXPECT_EQ(b->GetSavedPadAccess(1, pad), 3);

  // With false only the live value moves: 1 reads as NoAccess on the layer while the saved 3
  // stays, and the reset below brings that 3 back as Preferred.
  b->SetPadAccess(1, pad, 1, false);  // a step's value
  EXPECT_EQ(top->PadAccess(pad), A::qvATNoAccess);
  EXPECT_EQ(b->GetSavedPadAccess(1, pad), 3);
  b->ReSetPadAccess(1, pad);
  EXPECT_EQ(top->PadAccess(pad), A::qvATPreferred);
  EXPECT_EQ(top->PadColor(pad), gfGetPadAccessColor(1));  // the colour stays

  const int32_t bpad = bottom->FindPad(3, 1);
  // Saved 4 and live 2 differ on purpose: a call that does nothing leaves NoProbe, while a real
  // undo ends at Mandatory.
  b->SetPadAccess(2, bpad, 4, true);
  b->SetPadAccess(2, bpad, 2, false);
  // Were side 3 taken as the bottom here, the saved 4 would become 1 and the last undo would give
  // NoAccess instead of Mandatory.
  b->SetPadAccess(3, bpad, 1, true);  // side 3: nothing
  b->ReSetPadAccess(3, bpad);
  EXPECT_EQ(bottom->PadAccess(bpad), A::qvATNoProbe);
  b->UndoPadAccess(1, {});
  // Pad indexes start at 1, so 0 and -4 name no pad and are passed over; in the next undo the 0
  // does not stop bpad from being restored.
  b->UndoPadAccess(3, {0, -4});
  EXPECT_EQ(bottom->PadAccess(bpad), A::qvATNoProbe);
  b->UndoPadAccess(3, {0, bpad});  // side 3 is the bottom
  EXPECT_EQ(bottom->PadAccess(bpad), A::qvATMandatory);

  // The result is empty, not 0, for an unknown side or a pad with nothing saved, because 0 is
  // itself a value that can be saved.
  EXPECT_FALSE(b->GetSavedPadAccess(0, pad).has_value());
  EXPECT_FALSE(b->GetSavedPadAccess(1, 5000000).has_value());
  b->SetPadAccess(1, 5000000, 2, true);  // an index far beyond the pads sizes nothing
  EXPECT_EQ(b->GetSavedPadAccess(1, 5000000), 2);

  b->SetPadAccessAll(5);
  for (int32_t i = 1; i <= top->PadsCount(); ++i) EXPECT_EQ(top->PadAccess(i), A::qvATUnreliable);
  for (int32_t i = 1; i <= bottom->PadsCount(); ++i) EXPECT_EQ(bottom->PadAccess(i), A::qvATUnreliable);
}

TEST_F(PadAccess, ViasUnderMultiPinParts) {
  MakeBoard();
  // U9 is 1 by 1 around (7.1, 7), so it covers the pads at x 7 and 7.2; the pad at (9, 9) lies
  // under TP9, which has a single pin.
  bottom->pfAddPad(7, 7, round, nets[1]->ID(), 0, 0, 0, "", "", 0, 0);
  bottom->pfAddPad(9, 9, round, nets[1]->ID(), 0, 0, 0, "", "", 0, 0);
  bottom->pfAddPad(7.2f, 7, round, nets[1]->ID(), 0, 0, 0, "", "", 0, 0);
  auto two = board->Parts()->Add("U9", qsb::qviSides::qvBottom, 7.1f, 7, 1, 1);
  two->PinAdd1("1", 6.8f, 7, qsb::qviSides::qvBottom, nets[1]->ID(), {}, {});
  two->PinAdd1("2", 7.4f, 7, qsb::qviSides::qvBottom, nets[1]->ID(), {}, {});
  auto one = board->Parts()->Add("TP9", qsb::qviSides::qvBottom, 9, 9, 0.5f, 0.5f);
  one->PinAdd1("1", 9, 9, qsb::qviSides::qvBottom, nets[1]->ID(), {}, {});
  auto b = Load();
  // Pad indexes after the layer's search order is built.
  const int32_t via1 = bottom->FindPad(7, 7), via2 = bottom->FindPad(9, 9), via3 = bottom->FindPad(7.2f, 7);
  // These pads were added without a label, so their kind is set by hand before SetViaAccess runs.
  for (int32_t v : {via1, via2, via3}) bottom->SetQVPadType(v, qsb::qviPadType::qvPTVia);
  bottom->SetPadAccess(via3, A::qvATPreferred);
  b->SetViaAccess(board.get(), bottom.get(), 2);
  EXPECT_EQ(bottom->PadAccess(via1), A::qvATNoAccess);
  EXPECT_EQ(bottom->PadAccess(via2), A::qvATAccessible);  // a one-pin part
  EXPECT_EQ(bottom->PadAccess(via3), A::qvATPreferred);   // already set
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(PadAccess, PadsLoadTakesAccessFromBottomViasUnderMultiPinParts) {
  MakeBoard();
  // Vias by their label and kind, as the readers make them.
  bottom->pfAddPad(7, 7, round, nets[1]->ID(), 0, 0, 0, "Via", "", 2, 0);
  // This via shares its position with the one under U9 but lies on the top, so the bottom part
  // must not change its access.
  top->pfAddPad(7, 7, round, nets[1]->ID(), 0, 0, 0, "Via", "", 2, 0);
  bottom->pfAddPad(9, 9, round, nets[1]->ID(), 0, 0, 0, "Via", "", 2, 0);
  auto two = board->Parts()->Add("U9", qsb::qviSides::qvBottom, 7.1f, 7, 1, 1);
  two->PinAdd1("1", 6.8f, 7, qsb::qviSides::qvBottom, nets[1]->ID(), {}, {});
  two->PinAdd1("2", 7.4f, 7, qsb::qviSides::qvBottom, nets[1]->ID(), {}, {});
  auto one = board->Parts()->Add("TP9", qsb::qviSides::qvBottom, 9, 9, 0.5f, 0.5f);
  one->PinAdd1("1", 9, 9, qsb::qviSides::qvBottom, nets[1]->ID(), {}, {});
  auto b = Load();
  const int32_t underTwo = bottom->FindPad(7, 7), underOne = bottom->FindPad(9, 9),
                onTop = top->FindPad(7, 7);
  ASSERT_EQ(bottom->QVPadType(underTwo), qsb::qviPadType::qvPTVia);
  b->LoadPadsOnNets(true);
  EXPECT_EQ(bottom->PadAccess(underTwo), A::qvATNoAccess);
  // The saved value is 1 as well, so a later reset would return to NoAccess and not to Accessible.
  EXPECT_EQ(b->GetSavedPadAccess(2, underTwo), 1);  // enters the collection with that access
  EXPECT_EQ(bottom->PadAccess(underOne), A::qvATAccessible);
  EXPECT_EQ(top->PadAccess(onTop), A::qvATAccessible);
}

}  // namespace
}  // namespace qx::test
