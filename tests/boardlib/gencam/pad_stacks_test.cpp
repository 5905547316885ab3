// The pad stack library: the PADSTACKS section, the definition members, and the classification
// of pad stacks into their top and bottom descriptions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_sections.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

// Reads and builds pad stack definitions, then checks how they are stored and described. Text goes
// through a section reader that gathers statements up to the end line, and the library turns those
// into definitions; the member calls build the same definitions without text. Both ways leave the
// details of pads, references and points in the shared workspace, and a stack's entries hold
// indices into it, so the workspace must be set up first. The last test classifies stacks against
// boards with different mask layers.
class PadStacksTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    gsInitGCWorkspace();
  }
  // Appends the end line that stops the reader, so a test's body holds just the statements.
  void ReadSection(const std::string& body) {
    platform::MemoryTextReader reader(body + "$ENDPADSTACKS\n");
    GCInputFile file(reader);
    std::vector<GCStatement> statements;
    gfReadGCSection(file, statements, "$ENDPADSTACKS");
    stacks.psReadPadStacksSection(statements);
  }
  // Gives the errors as "section:keyword:number" in the order they were reported. Slots start at
  // 1, and reports of another kind, such as compile errors, are passed over.
  std::vector<std::string> ParseErrors() const {
    std::vector<std::string> out;
    const auto& list = State().loadErrors;
    for (int32_t i = 1; i <= list.count; ++i) {
      const auto& r = list.slots[static_cast<size_t>(i)];
      if (r.kind == qviFileErrorClass::qvFECParse)
        out.push_back(r.section + ":" + r.keyword + ":" + std::to_string(r.number));
    }
    return out;
  }
  // Adds a layer under its own name.
  std::shared_ptr<Layer> AddLayer(CircuitBoard& b, const std::string& name, qviLayerTypes type,
                                  const char* order) {
    std::string key = name;
    return b.Layers()->Add(name, type, order, &key);
  }

  PadStacks stacks;
  Primitives primitives;
};

TEST_F(PadStacksTest, SectionWithEveryKindAndLine) {
  ReadSection(
      "HOLEDEF: H12, TOOLING, C12, BAR, PROF, ALL, GRAPHICS;\n"
      "PADDEF: P1, TOP, C20, LD, PD, PF, CLR;\n"
      "PADSTACK: V20;\n"
      "PAD: TOP, C20, LD, PD, PF, CLR, (0.1, 0.2), 90;\n"
      "PADREF: P1, (0, 0.5), 45;\n"
      "ARTWORKREF: A1, X, Y, (1, 1), 30;\n"
      "HOLEREF: H12, (0, 0);\n"
      "CIRCLEDEF: C9, 0.1;\n");
  EXPECT_TRUE(ParseErrors().empty());
  // The three are H12, P1 and V20. CIRCLEDEF does not belong in this section and is skipped
  // without an error.
  ASSERT_EQ(stacks.Count(), 3);
  auto hole = stacks.Item("H12");
  EXPECT_EQ(hole->PadStackType(), "HOLEDEF");
  EXPECT_EQ(hole->HoleType(), qviGCHoleType::qvHTTooling);
  // References are numbered after the name and the hole type: C12 is 1, ALL is 4 and GRAPHICS is
  // 5.
  EXPECT_EQ(hole->pfReference(1), "C12");
  EXPECT_EQ(hole->pfReference(4), "ALL");
  EXPECT_EQ(hole->pfReference(5), "GRAPHICS");
  EXPECT_TRUE(hole->pfThroughHole());
  EXPECT_EQ(hole->pfPinTechnology(), 1);
  EXPECT_EQ(hole->LayersRef(), "");  // reference 1 is the hole primitive, not a layer
  // On a hole definition this has no effect; otherwise it would overwrite the hole primitive held
  // in reference 1.
  hole->SetLayersRef("X");
  EXPECT_EQ(hole->pfReference(1), "C12");

  // The lookup ignores case. In a pad definition the layer is reference 1 and the primitive 2,
  // which makes the colour in the last place number 6.
  auto pad = stacks.Item("p1");
  EXPECT_EQ(pad->PadStackType(), "PADDEF");
  EXPECT_EQ(pad->LayersRef(), "TOP");
  EXPECT_EQ(pad->PadPrimitiveRef(), "C20");
  EXPECT_EQ(pad->pfReference(6), "CLR");

  auto v = stacks.Item("V20");
  EXPECT_EQ(v->PadStackType(), "PADSTACK");
  ASSERT_EQ(v->PadStackCount(), 4);
  const auto& e = v->pfEntries();
  EXPECT_EQ(e[1].Kind, padstack::kPadEntry);
  EXPECT_EQ(e[2].Kind, padstack::kPadRefEntry);
  EXPECT_EQ(e[3].Kind, padstack::kArtworkRefEntry);
  EXPECT_EQ(e[4].Kind, padstack::kHoleRefEntry);
  const auto& ws = State().gencam;
  // An entry keeps its kind and an index, and the kind decides which workspace list the index
  // belongs to. Reading another kind's list would give an unrelated record.
  const GCPadRecord& r = ws.padStackPads.at(static_cast<size_t>(e[1].WorkIndex));
  EXPECT_EQ(r.LayersRef, "TOP");
  EXPECT_EQ(r.ColorRef, "CLR");
  // The record holds the number of a point and not its coordinates, so the place is looked up in
  // the workspace.
  EXPECT_FLOAT_EQ(ws.Point(r.Point).Y, 0.2f);
  EXPECT_FLOAT_EQ(r.Rotation, 90.0f);
  EXPECT_FLOAT_EQ(ws.padStackPadRefs.at(static_cast<size_t>(e[2].WorkIndex)).Rotation, 45.0f);
  EXPECT_EQ(ws.padStackArtworkRefs.at(static_cast<size_t>(e[3].WorkIndex)).Ref3, "Y");
  // A place of (0, 0) is stored as point 0, the same as a line that gives no place.
  EXPECT_EQ(ws.padStackHoleRefs.at(static_cast<size_t>(e[4].WorkIndex)).Point, 0);
  EXPECT_TRUE(v->pfThroughHole());
}

TEST_F(PadStacksTest, GroupsReplacementsNumbersAndReportedLines) {
  ReadSection(
      "PADDEF: VIA10, TOP, C1;\n"
      "PADDEF: via10, TOP, C2;\n"
      "HOLEDEF: SHORT, MECHANICAL;\n"
      "HOLEDEF: FOUR, MECHANICAL, C1, BAR;\n"
      "PADDEF: HALF, BOTTOM;\n"
      "PADSTACKREF: IGNORED;\n"
      "PADX: IGNORED;\n"
      "GROUP: LIB1;\n"
      "PADSTACK: V20;\n"
      "PAD: TOP, C1, , , , , (1, 1);\n"
      "PAD: TOP, C1, , , ,;\n"
      "PADREF: P1, 77777;\n"
      "HOLEREF: H1, (0, 0);\n"
      "GROUP: ;\n"
      "PADSTACK: P1;\n"
      "PADSTACK: EMPTY;\n");
  // Eight definitions are read, but via10 replaces VIA10 because names ignore case, which leaves
  // seven.
  EXPECT_EQ(stacks.Count(), 7);
  auto via = stacks.Item("VIA10");
  EXPECT_EQ(via->PadPrimitiveRef(), "C2");  // the second replaces the first
  // The replacement takes a new number instead of the old one, so numbers run ahead of the count.
  EXPECT_EQ(via->pfGetPadStackID(), 2);
  EXPECT_EQ(stacks.Item("SHORT")->HoleType(), qviGCHoleType::qvHTMechanical);
  EXPECT_FALSE(stacks.Item("FOUR")->pfThroughHole());  // fewer than six parameters
  EXPECT_EQ(stacks.Item("FOUR")->pfPinTechnology(), 2);
  EXPECT_EQ(stacks.Item("HALF")->LayersRef(), "BOTTOM");  // read before the missing primitive
  auto v20 = stacks.Item("LIB1.V20");
  ASSERT_TRUE(v20);
  // All four lines count, although the second PAD is too short and the PADREF has no usable point.
  EXPECT_EQ(v20->PadStackCount(), 4);  // failed lines keep their entries
  EXPECT_TRUE(stacks.Item(".P1"));     // an empty group still qualifies
  EXPECT_EQ(stacks.Item(".EMPTY")->PadStackCount(), 0);
  // An index past the end gives null.
  EXPECT_FALSE(stacks.Item(99));
  // One error each for SHORT, HALF, the short PAD and the PADREF, in the order of the lines. FOUR
  // also lacks parameters but reports nothing, and the unknown keywords PADSTACKREF and PADX are
  // skipped.
  const std::vector<std::string> expected = {"PadStacks:HOLEDEF:1011", "PadStacks:PADDEF:1011",
                                             "PadStack:PAD:1011", "PadStack:PADREF:1011"};
  EXPECT_EQ(ParseErrors(), expected);
  EXPECT_EQ(stacks.pfNumberCounter(), 8);
  stacks.psClear();
  EXPECT_EQ(stacks.Count(), 0);
  // Clearing removes the definitions but not the counter, so a stack added later does not get a
  // number already used.
  EXPECT_EQ(stacks.pfNumberCounter(), 8);
}

TEST_F(PadStacksTest, MembersOfTheLibraryAndTheStack) {
  auto pad = stacks.PadDef("PD", "TOP", "C1");
  ASSERT_TRUE(pad);
  EXPECT_EQ(pad->PadStackType(), "PADDEF");
  stacks.HoleDef("HD", "ELECTRICAL", "C1", "", "", "ALL");
  EXPECT_EQ(stacks.Item("HD")->pfReference(4), "ALL");
  auto stack = stacks.PadStack("PS");
  EXPECT_EQ(stack->PadStackType(), "PADSTACK");
  // The third value of the place is the rotation, so one text fills both the point and the
  // rotation of the record.
  stack->Pad("TOP", "C1", "", "", "", "", "(1.0, 2.0, 90)");
  stack->Pad("TOP", "C1", "", "", "", "", "");
  stack->PadRef("PD", "(0, 1, 45)");
  stack->HoleRef("HD", "(1, 0, 30)");
  ASSERT_EQ(stack->PadStackCount(), 4);
  const auto& ws = State().gencam;
  const auto& e = stack->pfEntries();
  const GCPadRecord& first = ws.padStackPads.at(static_cast<size_t>(e[1].WorkIndex));
  EXPECT_FLOAT_EQ(ws.Point(first.Point).X, 1.0f);
  EXPECT_FLOAT_EQ(first.Rotation, 90.0f);
  EXPECT_EQ(ws.padStackPads.at(static_cast<size_t>(e[2].WorkIndex)).Point, 0);
  EXPECT_FLOAT_EQ(ws.padStackPadRefs.at(static_cast<size_t>(e[3].WorkIndex)).Rotation, 45.0f);
  EXPECT_FLOAT_EQ(ws.padStackHoleRefs.at(static_cast<size_t>(e[4].WorkIndex)).Rotation, 30.0f);
  // Lines given to a definition that is no pad stack are ignored.
  pad->Pad("TOP", "C1", "", "", "", "", "(1, 1)");
  pad->HoleRef("HD", "(0, 0)");
  EXPECT_EQ(pad->PadStackCount(), 0);
  // A stack that has been given no kind reports itself as a hole definition.
  PadStack fresh;
  EXPECT_EQ(fresh.PadStackType(), "HOLEDEF");
}

// A board with top and bottom conductors and the mask layers asked for.
struct BoardSpec {
  bool topMask, bottomMask, topPaste;
};

TEST_F(PadStacksTest, ClassificationDescribesEachSide) {
  primitives.CircleDef("C12", "0.012");
  primitives.CircleDef("C10", "0.010");
  primitives.CircleDef("C15", "0.015");
  primitives.CircleDef("C30", "0.030");
  stacks.HoleDef("THRU", "ELECTRICAL", "C12", "", "", "all");
  // Its layer is TOP alone, which is what makes a stack using it a blind via; THRU names all
  // layers.
  stacks.HoleDef("BLIND", "ELECTRICAL", "C12", "", "", "TOP");
  auto via = stacks.PadStack("VIA");
  via->HoleRef("THRU", "(0, 0)");
  via->Pad("TOP", "C30", "", "", "", "", "");
  via->Pad("BOTTOM", "C30", "", "", "", "", "");
  auto bead = stacks.PadStack("BEAD");
  bead->Pad("TOP", "C10", "", "", "", "", "");
  bead->Pad("SMT", "C10", "", "", "", "", "");
  bead->Pad("SPT", "C10", "", "", "", "", "");
  auto wide = stacks.PadStack("WIDE");
  wide->Pad("TOP", "C15", "", "", "", "", "");
  wide->Pad("SPT", "C15", "", "", "", "", "");
  auto blind = stacks.PadStack("BLINDVIA");
  blind->HoleRef("BLIND", "(0, 0)");
  blind->Pad("TOP", "C30", "", "", "", "", "");

  struct Case {
    const char* stack;
    BoardSpec board;
    const char* top;
    const char* bottom;
  };
  // "Masked" needs a solder mask on that side without a pad of the stack in it, so VIA loses it at
  // the bottom when the bottom mask is left out. A pad in the mask gives a relief in thousandths
  // instead: C10 gives 10x10. BLINDVIA has neither hole nor pad at the bottom and is described
  // there as a plain pad.
  const Case cases[] = {
      {"VIA", {true, true, false}, "Via (12), Masked", "Via (12), Masked"},
      {"VIA", {true, false, false}, "Via (12), Masked", "Via (12)"},
      {"BEAD", {true, true, true}, "Pad, Relief (10x10), Bead", "Pad, Masked"},
      {"WIDE", {false, false, true}, "Pad", "Pad"},
      {"BLINDVIA", {true, true, false}, "Blind Via (12), Masked", "Pad, Masked"},
      {"BEAD", {false, false, false}, "Pad", "Pad"},
  };
  for (const Case& c : cases) {
    CircuitBoard board;
    AddLayer(board, "TOP", qviLayerTypes::qvLTTrace, "Top");
    AddLayer(board, "BOTTOM", qviLayerTypes::qvLTTrace, "Bottom");
    if (c.board.topMask) AddLayer(board, "SMT", qviLayerTypes::qvLTSolderMask, "Top");
    if (c.board.bottomMask) AddLayer(board, "SMB", qviLayerTypes::qvLTSolderMask, "Bottom");
    if (c.board.topPaste) AddLayer(board, "SPT", qviLayerTypes::qvLTPasteMask, "Top");
    // The stacks are shared by all cases while the board is new each time. Without the reset a
    // stack would keep the result of the earlier board, such as the "Masked" bottom of the first
    // VIA case.
    for (const auto& s : stacks) s->psResetBoardState();
    auto stack = stacks.Item(c.stack);
    stack->psClassifyPadStack(&board, *board.Layers(), primitives, stacks);
    EXPECT_EQ(stack->pfTopDescription(), c.top) << c.stack;
    EXPECT_EQ(stack->pfBottomDescription(), c.bottom) << c.stack;
    if (std::string(c.stack) == "VIA") {
      // The drill text leaves the mask out, so it is the same for both VIA boards.
      EXPECT_EQ(stack->pfGetDrillText(), "Via (12)");
    }
  }
  // A stack without a hole still gives a text, not an empty string.
  EXPECT_EQ(stacks.Item("BEAD")->pfGetDrillText(), "NoDrill");
}

}  // namespace
}  // namespace qsb
