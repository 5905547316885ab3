// Pad kind labels worked out from the mask, paste and drill data around a pad.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

// The label tests lay pads and drills at matching coordinates and then ask a layer for its labels.
// They pass no link between the records, only positions and stack names such as "Top". gtest
// builds a new fixture for each test, so pad indexes start again at 1.
class PadTypeTest : public test::LibraryTest {
 protected:
  int32_t Rect(float w, float h) {
    return board.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, w, h, 0, 0);
  }
  std::shared_ptr<Layer> NewLayer(const std::string& name, qviLayerTypes type, const std::string& stack) {
    auto layer = board.Layers()->Add(name, type, stack);
    EXPECT_TRUE(layer);
    return layer;
  }
  // Adds a pad and answers its pad index (pads are added in ascending X, so the search order keeps it).
  int32_t Pad(Layer& layer, float x, float y, float w, float h) {
    layer.pfAddPad(x, y, Rect(w, h), 0, 0, 0, 0, "", "", 0, 0);
    // Pad indexes start at 1, so the count just after the add is the index of the pad added.
    return layer.PadsCount();
  }
  std::shared_ptr<Drill> NewDrill(qviGCHoleType type, int32_t span, float x, float y, float d) {
    auto drill = board.DrillCollection()->Add("", "");
    drill->SetHoleType(type);
    drill->psSetDrillSpan(span);
    drill->DrillAdd(x, y, d, true);
    return drill;
  }
  // Built before SetUp resets the shared state and destroyed after TearDown has reset it again.
  // Rect takes its shape codes from this board, the same one that holds the layers using them.
  CircuitBoard board;
};

TEST_F(PadTypeTest, SizeLabelsOfMaskPasteAndInnerLayers) {
  auto mask = NewLayer("SMT", qviLayerTypes::qvLTSolderMask, "Top");
  auto paste = NewLayer("PMT", qviLayerTypes::qvLTPasteMask, "Top");
  auto inner = NewLayer("Mid1", qviLayerTypes::qvLTTrace, "Mid1");
  struct {
    std::shared_ptr<Layer> layer;
    // Labels give sizes in thousandths of the coordinate unit: 0.02 by 0.05 reads 20x50.
    const char* label;
  } cases[] = {{mask, "Relief (20x50)"}, {paste, "Paste Mask: (20x50)"}, {inner, "Inner: (20x50)"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.label);
    const int32_t i = Pad(*c.layer, 1, 1, 0.02f, 0.05f);
    EXPECT_EQ(c.layer->PadType(i), c.label);
    EXPECT_EQ(c.layer->QVPadType(i), qviPadType::qvPTNoSetting);
    // An index outside the table answers an empty label. Each layer holds one pad, so i is 1 and i
    // + 1 is already past the end.
    EXPECT_EQ(c.layer->PadType(-1), "");
    EXPECT_EQ(c.layer->PadType(i + 1), "");
  }
}

TEST_F(PadTypeTest, ViasTakeTheirDrillSizeMaskSuffixAndName) {
  auto top = NewLayer("Top", qviLayerTypes::qvLTTrace, "Top");
  auto mask = NewLayer("SMT", qviLayerTypes::qvLTSolderMask, "Top");
  // The only mask pad lies at (3, 3), so just the trace pad there shows a relief size; the other
  // three read Masked.
  Pad(*mask, 3, 3, 0.04f, 0.04f);
  NewDrill(qviGCHoleType::qvHTTooling, 1, 1, 1, 0.05f);  // tooling holes make no vias
  // The point at (9, 9) goes in first and lies under no pad. Sorted by X the table runs 1, 3, 9,
  // which is why the hole at (1, 1) becomes Via1.
  auto through = NewDrill(qviGCHoleType::qvHTElectrical, 1, 9, 9, 0.02f);
  // Via labels round the drill to whole thousandths, with halves going to the even number: 12.5
  // gives 12 and 13.5 gives 14.
  through->DrillAdd(1, 1, 0.0125f, true);
  through->DrillAdd(3, 3, 0.0135f, true);
  // Blind vias are numbered apart from through vias: this one is BVia1 although Via1 exists.
  auto blind = NewDrill(qviGCHoleType::qvHTElectrical, 2, 5, 5, 0.008f);
  blind->psSetDrillLayerSet("Top|Mid1");
  const int32_t covered = Pad(*top, 1, 1, 0.03f, 0.03f);
  const int32_t opened = Pad(*top, 3, 3, 0.03f, 0.03f);
  const int32_t buried = Pad(*top, 5, 5, 0.03f, 0.03f);
  const int32_t plain = Pad(*top, 7, 7, 0.03f, 0.03f);
  EXPECT_EQ(top->PadType(covered), "Via (12), Masked");
  EXPECT_EQ(top->QVPadType(covered), qviPadType::qvPTVia);
  EXPECT_EQ(top->PadName(covered), "Via1");  // point 1 of its table once the search sorted it by X
  EXPECT_EQ(top->PadType(opened), "Via (14), Relief (40x40)");
  EXPECT_EQ(top->PadType(buried), "Blind Via (8), Masked");
  EXPECT_EQ(top->QVPadType(buried), qviPadType::qvPTBlindVia);
  EXPECT_EQ(top->PadName(buried), "BVia1");
  EXPECT_EQ(top->PadType(plain), "Pad, Masked");
  // A label once worked out stays until it is cleared.
  through->DrillDelete(-1);
  EXPECT_EQ(top->PadType(covered), "Via (12), Masked");
  // Clearing drops the stored label, so the next PadType call works it out from the present drill
  // data. Only the tooling hole is left at (1, 1), so the pad is no via any more.
  top->ClearPadType(covered);
  EXPECT_EQ(top->PadType(covered), "Pad, Masked");
  // Only the exact ", Masked" goes.
  top->psSetPadLabel(plain, "Pad, MASKED");
  top->psRemoveMaskedSuffix();
  EXPECT_EQ(top->PadType(covered), "Pad");
  EXPECT_EQ(top->PadType(plain), "Pad, MASKED");
}

TEST_F(PadTypeTest, SmallPadOverPastePadIsABead) {
  auto top = NewLayer("Top", qviLayerTypes::qvLTTrace, "Top");
  auto paste = NewLayer("PMT", qviLayerTypes::qvLTPasteMask, "Top");
  Pad(*paste, 1, 1, 0.01f, 0.02f);
  const int32_t bead = Pad(*top, 1, 1, 0.01f, 0.02f);
  const int32_t wide = Pad(*top, 3, 3, 0.02f, 0.02f);
  // Added after the trace pad it matches, which is fine because labels are worked out when first
  // asked for. Both trace pads now lie over paste of their own size, so paste alone makes no bead:
  // 0.01 wide is one, 0.02 wide is not.
  Pad(*paste, 3, 3, 0.02f, 0.02f);
  EXPECT_EQ(top->PadType(bead), "Pad, Bead");
  EXPECT_EQ(top->QVPadType(bead), qviPadType::qvPTBeadPad);
  // This board has no mask layer, so no ", Masked" follows.
  EXPECT_EQ(top->PadType(wide), "Pad");
}

TEST_F(PadTypeTest, ClearingKeepsChosenAccessAndResetsDerivedOnes) {
  auto top = NewLayer("Top", qviLayerTypes::qvLTTrace, "Top");
  // The seventh argument is the access value. After clearing, 3 still reads as preferred, while 5
  // falls back to accessible.
  top->pfAddPad(1, 1, Rect(0.03f, 0.03f), 0, 0, 0, 3, "", "", 0, 0);
  top->pfAddPad(2, 1, Rect(0.03f, 0.03f), 0, 0, 0, 5, "", "", 0, 0);
  const int32_t a = 1, b = 2;
  top->ClearPadType(a);
  top->ClearPadType(b);
  EXPECT_EQ(top->PadAccess(a), qviAccessType::qvATPreferred);
  EXPECT_EQ(top->PadAccess(b), qviAccessType::qvATAccessible);
}

}  // namespace
}  // namespace qsb
