// The GenCAM component of a part: COMPONENTS lines read into parts and the reference tables, the
// reference members of the readers, the pad marks, and the component groups of a board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_sections.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/part_gencam.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/shape_builder.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class PartGenCamTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    gsInitGCWorkspace();
  }
  static std::vector<GCStatement> Statements(const std::string& body) {
    platform::MemoryTextReader reader(body + "$ENDCOMPONENTS\n");
    GCInputFile file(reader);
    std::vector<GCStatement> statements;
    gfReadGCSection(file, statements, "$ENDCOMPONENTS");
    return statements;
  }
  // Compiles group G1 of the section; the parts of the board.
  void Read(const std::string& body) { board.Parts()->psCompileComponentGroup("G1", Statements(body)); }
  std::shared_ptr<Part> P(const char* name) { return board.Parts()->Item(std::string_view(name)); }
  // "section keyword number" of every load error.
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    const LoadErrorList& list = State().loadErrors;
    for (int32_t i = 1; i <= list.count; ++i) {
      const LoadErrorRecord& r = list.slots[static_cast<size_t>(i)];
      out.push_back(r.section + " " + (r.keyword.empty() ? r.name : r.keyword) + " " +
                    std::to_string(r.number));
    }
    return out;
  }
  static std::vector<int32_t> Kinds(Part& part) {
    std::vector<int32_t> out;
    const auto& refs = part.pfGC().PendingRefs;
    for (size_t i = 1; i < refs.size(); ++i) out.push_back(refs[i].Kind);
    return out;
  }
  static GenCamTables& WS() { return State().gencam; }

  CircuitBoard board;
};

TEST_F(PartGenCamTest, ComponentLinesFillThePartAndTheReferenceTables) {
  Read(
      "GROUP: G1;\n"
      "COMPONENT: R1, TOP;\n"
      "  KEEPOUT: X;\n"
      "  PATTERNREF: P0805;\n"
      "  DEVICEREF: RES10K, FAB, (1, 2), 90;\n"
      "  DRAWING: D2;\n"
      "  MECHANICALREF: M1, a, b, 7, 1.5;\n"
      "  ARTWORKREF: LOGO, SILK, X;\n"
      "  ONFAIL: replace it;\n"
      "  PROGRAM: A, B;\n"
      "  PRESENTATION: P1, P2;\n"
      "COMPONENT: U1, BOTTOM, (1.5, 2), 45, MIRRORX;\n"
      "  PATTERNREF: SO8, (0.5, 0), 90;\n"
      "  PATTERNREF: SO8B;\n");
  EXPECT_TRUE(Errors().empty());
  ASSERT_EQ(board.Parts()->Count(), 2);
  Part& r1 = *P("R1");
  EXPECT_EQ(r1.pfGenCAMGroup(), "G1");
  EXPECT_EQ(r1.pfGetGroupQualifiedName(), "G1.R1");
  EXPECT_EQ(r1.pfLayerRef(), "TOP");
  EXPECT_EQ(r1.pfPlacementX(), 0.0f);
  EXPECT_EQ(r1.pfPlacementRotation(), 0.0f);
  EXPECT_EQ(r1.pfMirror(), 0);
  EXPECT_EQ(r1.pfGC().PatternRefName, "P0805");
  EXPECT_EQ(r1.pfGC().PatternRefPosition, 0);
  EXPECT_EQ(r1.OnFail(), "replaceit");  // unquoted: the blanks go as in every statement
  EXPECT_EQ(r1.pfGC().ProgramItem2, "B");
  EXPECT_EQ(r1.pfGC().PresentationItems[1], "P2");
  // Any "D" keyword is a device reference; both are pending beside the others.
  EXPECT_EQ(Kinds(r1), (std::vector<int32_t>{0, 0, 1, 3}));
  EXPECT_EQ(WS().deviceRefs.count, 2);
  EXPECT_EQ(WS().deviceRefs.At(1)->PartRef, "RES10K");
  EXPECT_EQ(WS().deviceRefs.At(1)->Rotation, 90.0f);
  EXPECT_EQ(WS().Point(WS().deviceRefs.At(1)->Point).Y, 2.0f);
  EXPECT_EQ(WS().deviceRefs.At(2)->PartRef, "D2");
  EXPECT_EQ(WS().mechanicalRefs.At(1)->Field4, 7);
  EXPECT_EQ(WS().artworkRefs.At(1)->Field3, "X");

  Part& u1 = *P("U1");
  EXPECT_EQ(u1.pfPlacementX(), 1.5f);
  EXPECT_EQ(u1.pfPlacementY(), 2.0f);
  EXPECT_EQ(u1.Rotation(), 45.0f);
  EXPECT_EQ(u1.pfMirror(), 2);
  // The later PATTERNREF wins in what it gives; the position and rotation it leaves out stay.
  EXPECT_EQ(u1.pfGC().PatternRefName, "SO8B");
  EXPECT_EQ(WS().Point(u1.pfGC().PatternRefPosition).X, 0.5f);
  EXPECT_EQ(u1.pfGC().PatternRefRotation, 90.0f);
}

TEST_F(PartGenCamTest, FailingLinesAreReportedAndReadingGoesOn) {
  Read(
      "GROUP: G1;\n"
      "COMPONENT: C1, TOP;\n"
      "  DEVICEREF: CAP, FAB, 77;\n"  // any whole number is a point number
      "  DEVICEREF: CAPX, FAB, seven;\n"  // not a number: the line fails
      "  PATTERNREF: P, -2;\n"
      "  MECHANICALREF: M1, a, b, seven;\n"
      "  ARTWORK: SILK, WHITE;\n"  // no shape follows: the DEVICEREF is still read
      "  DEVICEREF: CAP2;\n"
      "  PREPARATION: A;\n"
      "  ARTWORKREF: LOGO, SILK;\n"
      "COMPONENT: C2, TOP, 55;\n");
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Component DEVICEREF 1011", "Component MECHANICALREF 1011", "Component ARTWORK 1011",
                                                "Component PREPARATION 1011", "Component ARTWORKREF 1011",
                                                "Component COMPONENT 1011"}));
  Part& c1 = *P("C1");
  // The failed device reference stays pending with what it got.
  EXPECT_EQ(Kinds(c1), (std::vector<int32_t>{0, 0, 1, 5, 0, 3}));
  EXPECT_EQ(WS().deviceRefs.At(1)->Point, 77);
  EXPECT_EQ(WS().deviceRefs.At(2)->PartRef, "CAPX");
  EXPECT_EQ(WS().deviceRefs.At(3)->PartRef, "CAP2");
  EXPECT_EQ(c1.pfGC().PatternRefPosition, -2);  // 0 or less: placed at the component's point
  EXPECT_TRUE(P("C2"));
}

// A point field that is there but empty is no number: the line fails before its rotation.
TEST_F(PartGenCamTest, EmptyPointFieldsFailTheirLines) {
  Read(
      "GROUP: G1;\n"
      "COMPONENT: C1, TOP;\n"
      "  PATTERNREF: P, , 90;\n"
      "  DEVICEREF: CAP, FAB, , 90;\n"
      "  ARTWORKREF: A1, SILK, X, , 30;\n"
      "  ARTWORK: SILK, WHITE, , 30;\n"
      "  LINE: (0, 0), (1, 0);\n");  // left unread by the failed ARTWORK: not a component line
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Component PATTERNREF 1011", "Component DEVICEREF 1011",
                                                "Component ARTWORKREF 1011", "Component ARTWORK 1011",
                                                "Components LINE 1013"}));
  const PartGCComponent& gc = P("C1")->pfGC();
  EXPECT_EQ(gc.PatternRefName, "P");
  EXPECT_EQ(gc.PatternRefRotation, 0.0f);
  EXPECT_EQ(WS().deviceRefs.At(1)->PartRef, "CAP");
  EXPECT_EQ(WS().deviceRefs.At(1)->Rotation, 0.0f);
  EXPECT_EQ(WS().artworkRefs.At(1)->Rotation, 0.0f);
  EXPECT_EQ(WS().componentArtworks.At(1)->Rotation, 0.0f);
  EXPECT_FALSE(WS().componentArtworks.At(1)->Builder);
}

TEST_F(PartGenCamTest, ArtworkLinesTakeTheirShapesAndArtworkRefsRestartPerRead) {
  Read(
      "GROUP: G1;\n"
      "COMPONENT: Q1, TOP;\n"
      "  ARTWORK: SILK, WHITE, (1, 1), 30;\n"
      "  LINE: (0, 0), (1, 0);\n"
      "  LINE: (1, 0), (1, 1);\n"
      "  ARTWORKREF: A1, SILK, X;\n"
      "  ARTWORKREF: A2, SILK, X;\n"
      "  TEXT: \"Q1\", (0, 0), (1, 1), F1, SILK, C1, (0, 0);\n");
  EXPECT_TRUE(Errors().empty());
  Part& q1 = *P("Q1");
  EXPECT_EQ(Kinds(q1), (std::vector<int32_t>{5, 3, 3}));
  const GCComponentArtworkRecord& art = *WS().componentArtworks.At(1);
  EXPECT_EQ(art.ColorRef, "WHITE");
  EXPECT_EQ(art.Rotation, 30.0f);
  ASSERT_TRUE(art.Builder);
  EXPECT_EQ(art.Builder->pfElements().size(), 3u);  // the two lines after the unused first entry
  EXPECT_EQ(q1.pfGC().TextCount(), 1);
  EXPECT_EQ(WS().artworkRefs.count, 2);

  // A new read starts the artwork reference table afresh.
  gsInitGCWorkspace();
  board.Parts()->psCompileComponentGroup(
      "G2", Statements("GROUP: G2;\nCOMPONENT: Q2, TOP;\n  ARTWORKREF: A3, SILK, X;\n"));
  EXPECT_EQ(WS().artworkRefs.count, 1);
  EXPECT_EQ(WS().artworkRefs.At(1)->ArtworkName, "A3");
}

TEST_F(PartGenCamTest, GroupsAreCompiledOnceAndEndAtTheNextGroup) {
  const std::string body =
      "COMPONENT: X0, TOP;\n"  // before its group's GROUP line: not added
      "GROUP: g1;\n"
      "COMPONENT: R1, TOP;\n"
      "ROUTE: N1, SIGNAL;\n"  // not a component line: Invalid Keyword
      "COMPONENT: R2, TOP;\n"
      "GROUP: G2;\n"
      "COMPONENT: R3, TOP;\n"
      "GROUP: G1;\n"
      "COMPONENT: R4, TOP;\n";
  Read(body);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Components ROUTE 1013"});
  EXPECT_EQ(WS().currentGroup, "G1");
  std::vector<std::string> names;
  for (const auto& p : *board.Parts()) names.push_back(p->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"R1", "R2"}));
  board.Parts()->psCompileComponentGroup("G1", Statements(body));
  board.Parts()->psCompileComponentGroup("G1", Statements(body));
  EXPECT_EQ(board.Parts()->Count(), 2);
}

// The progress step is a tenth of the section's lines, and the lines a component consumes count:
// 23 lines, step 2, a report after each component of 11 lines; a cancel stops after the first.
TEST_F(PartGenCamTest, ProgressAndCancelGoByTheLinesPassed) {
  std::string body = "GROUP: G1;\n";
  for (const char* name : {"C1", "C2"}) {
    body += std::string("COMPONENT: ") + name + ", TOP;\n";
    for (int k = 0; k < 10; ++k) body += "  KEEPOUT: X;\n";
  }
  std::vector<float> progress;
  board.Events().LoadProgress = [&](float p) { progress.push_back(p); };
  Read(body);
  EXPECT_EQ(progress, (std::vector<float>{2.0f, 4.0f}));
  EXPECT_EQ(board.Parts()->Count(), 2);

  CircuitBoard cancelled;
  const std::vector<GCStatement> lines = Statements(body);
  State().cancelRequested = true;
  cancelled.Parts()->psCompileComponentGroup("G1", lines);
  ASSERT_EQ(cancelled.Parts()->Count(), 1);
  EXPECT_EQ(cancelled.Parts()->Item(1)->Name(), "C1");
}

TEST_F(PartGenCamTest, ReferenceMembersFillTheTables) {
  Part part("U7");
  EXPECT_EQ(part.PatternRef("SO8", ""), 0);
  EXPECT_EQ(part.pfGC().PatternRefPosition, 0);
  EXPECT_EQ(part.pfGC().PatternRefRotation, 0.0f);
  part.PatternRef("SO8", "(1, 2, 90)");
  EXPECT_EQ(WS().Point(part.pfGC().PatternRefPosition).X, 1.0f);
  EXPECT_EQ(part.pfGC().PatternRefRotation, 90.0f);

  part.DeviceRef("DEV", "FAB", "(3, 4)");
  EXPECT_EQ(WS().deviceRefs.At(1)->FabOrAssemble, "FAB");
  auto b1 = part.ArtWork("SILK", "WHITE", "");
  auto b2 = part.ArtWork("SILK", "WHITE", "");
  ASSERT_TRUE(b1 && b2);
  EXPECT_NE(b1, b2);
  EXPECT_EQ(b2->pfElements().size(), 1u);

  for (int i = 0; i < 3; ++i) part.PadStackRef("PS", std::to_string(i + 1), "(0, 0)", 4);
  EXPECT_EQ(part.pfGetPadStackRefCount(), 3);
  for (int i = 0; i < 3; ++i) part.PadStackRefAccess("PS", "A", "(0, 1)", 0, static_cast<qviAccessType>(9));
  part.PadStackRefAccess("PS", "B", "(0, 1)", 0, qviAccessType::qvATNoProbe);
  EXPECT_EQ(part.pfGetPadStackRefCount(), 3);
  EXPECT_EQ(WS().padStackRefs.At(4)->PadAccess, 0);
  EXPECT_EQ(WS().padStackRefs.At(7)->PadAccess, 2);
  EXPECT_EQ(WS().padStackRefs.At(1)->NetID, 4);
  EXPECT_EQ(WS().padStackRefs.At(1)->Position, "(0, 0)");
  EXPECT_EQ(Kinds(part), (std::vector<int32_t>{0, 5, 5, 12, 12, 12, 12, 12, 12, 12}));

  part.SetPlace("(1.5, 2.0, 90, MIRRORX)");
  EXPECT_EQ(part.pfPlacementX(), 1.5f);
  EXPECT_EQ(part.pfPlacementY(), 2.0f);
  EXPECT_EQ(part.Rotation(), 90.0f);
  EXPECT_EQ(part.pfMirror(), 2);
  EXPECT_EQ(part.pfLayerRef(), "");
}

TEST_F(PartGenCamTest, PadMarksAreUnambiguousAndIgnoreCase) {
  Part part("U1");
  part.psRegisterPadStackPin("A1", 1.00001f, 2, true);
  part.psRegisterPadStackPin("a1", 1, 2, true);
  EXPECT_EQ(part.pfGC().PadMarks.size(), 1u);
  EXPECT_TRUE(part.pfPadStackPinRegistered("a1", 1, 2));
  // Pin "1" at (1, 23) and pin "11" at (2, 3) are different marks.
  part.psRegisterPadStackPin("1", 1, 23, true);
  EXPECT_FALSE(part.pfPadStackPinRegistered("11", 2, 3));
  EXPECT_FALSE(part.pfPadStackPinRegistered("1", 12, 3));
  part.psRegisterPadStackPin("A1", 1, 2, false);
  EXPECT_FALSE(part.pfPadStackPinRegistered("A1", 1, 2));
  EXPECT_TRUE(part.pfPadStackPinRegistered("1", 1, 23));
}

}  // namespace
}  // namespace qsb
