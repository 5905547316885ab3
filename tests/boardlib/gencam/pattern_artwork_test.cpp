// The PATTERNS and ARTWORKS section readers and the pattern and artwork members.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/artwork.h"
#include "boardlib/gencam/gencam_sections.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/pattern_tables.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/closed_shape_desc.h"
#include "boardlib/shapes/shape_builder.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

// Feeds GenCAM section text to the pattern and artwork readers, then checks what the members
// answer and what lands in the shared tables and the error list. Statements splits the text, and
// the ReadPatterns and ReadArtWorks helpers pass the result to collections held by the fixture, so
// a second read within one test works on the same collection. Points, lines, arcs and corner
// rectangles sit in the tables of State().gencam, and elements reach them by number. SetUp opens
// that workspace after the base fixture is ready, before a test reads anything.
class GenCamLibraryTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    gsInitGCWorkspace();
  }
  // Appends the end keyword that gfReadGCSection is told to stop at. The body has to finish with a
  // newline, or the keyword would run on from its last statement. The statements are returned by
  // value, so they outlive the local reader and file.
  static std::vector<GCStatement> Statements(const std::string& body, const std::string& end) {
    platform::MemoryTextReader reader(body + end + "\n");
    GCInputFile file(reader);
    std::vector<GCStatement> statements;
    gfReadGCSection(file, statements, end);
    return statements;
  }
  void ReadPatterns(const std::string& body) {
    patterns.ReadPatternsSection(Statements(body, "$ENDPATTERNS"));
  }
  void ReadArtWorks(const std::string& body) {
    artWorks.ReadArtWorksSection(Statements(body, "$ENDARTWORKS"));
  }
  // The errors as "object keyword number" (parse) or "object name number" (compile).
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    const LoadErrorList& list = State().loadErrors;
    // Records are numbered from 1, so slot 0 is skipped and the slot at count is included.
    for (int32_t i = 1; i <= list.count; ++i) {
      const LoadErrorRecord& r = list.slots[static_cast<size_t>(i)];
      out.push_back(r.section + " " + (r.keyword.empty() ? r.name : r.keyword) + " " +
                    std::to_string(r.number));
    }
    return out;
  }
  // PatternPinCount bounds the loop although the list holds more than pads: artwork, text and hole
  // elements count too. The result is the whole element sequence in reading order.
  static std::vector<int32_t> Kinds(const Pattern& p) {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= p.PatternPinCount(); ++i) out.push_back(p.pfElement(i)->Kind);
    return out;
  }
  static std::vector<int32_t> Kinds(const ArtWork& a) {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= a.pfElementCount(); ++i) out.push_back(a.pfElement(i)->Kind);
    return out;
  }

  // The test framework builds a new fixture object for each test, so both collections start empty.
  Patterns patterns;
  ArtWorks artWorks;
};

TEST_F(GenCamLibraryTest, PatternKeysGroupsAndReplacement) {
  ReadPatterns(
      "PATTERNDEF: SOIC8;\n"
      "  PADSTACKREF: P1, \"1\", (0, 0);\n"
      "SYMBOLDEF: SYM;\n"
      "GROUP: G1;\n"
      "PATTERNDEF: SOIC8, C2;\n"
      "  PADSTACKREF: P1, \"1\", (0, 0);\n"
      "PATTERNDEF: SOIC8;\n");
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  // Four PATTERNDEF and SYMBOLDEF statements give three entries: SOIC8, .SYM and G1.SOIC8, the
  // last defined twice. The group prefix keeps the later SOIC8 apart from the ungrouped one.
  ASSERT_EQ(patterns.Count(), 3);
  ASSERT_NE(patterns.Item("SOIC8"), nullptr);
  EXPECT_EQ(patterns.Item("SOIC8")->PatternPinCount(), 1);
  ASSERT_NE(patterns.Item(".SYM"), nullptr);
  EXPECT_EQ(patterns.Item(".SYM")->DefKind(), 2);
  // The second G1.SOIC8 replaced the first: empty, without the colour of the first.
  auto g1 = patterns.Item("g1.soic8");
  // The lookup ignores case: the key was read as G1.SOIC8.
  ASSERT_NE(g1, nullptr);
  EXPECT_EQ(g1->PatternPinCount(), 0);
  EXPECT_EQ(g1->PatternColorRef(), "");
  // The group outlasts the section that set it.
  EXPECT_EQ(State().gencam.currentGroup, "G1");
}

TEST_F(GenCamLibraryTest, PinNumberingWidthAndHeight) {
  ReadPatterns(
      "PATTERNDEF: QFP;\n"
      "  PADSTACKREF: P1, \"1\", (0, 0);\n"
      "  ARTWORK: L1, C1;\n"
      "  LINE: (0, 0), (1, 1);\n"
      "  LINE: (1, 1), (2, 0);\n"
      "  PADSTACKREF: P1, \"2\", (1, 0);\n"
      "PATTERNDEF: EMPTY;\n");
  auto p = patterns.Item("QFP");
  ASSERT_NE(p, nullptr);
  // The two LINE statements after ARTWORK go into its builder and make no elements of their own,
  // so the pad named 2 is element 3.
  EXPECT_EQ(Kinds(*p), (std::vector<int32_t>{1, 5, 1}));
  EXPECT_EQ(p->PatternPinCount(), 3);
  EXPECT_EQ(p->PatternPinName(1), "1");
  // Element 2 is the artwork, which has no pin name; number 0 is out of range and also answers
  // empty.
  EXPECT_EQ(p->PatternPinName(2), "");
  EXPECT_EQ(p->PatternPinName(0), "");
  EXPECT_EQ(p->LookUpPatternPinName("2"), 3);
  EXPECT_EQ(p->LookUpPatternPinName("9"), 0);
  EXPECT_EQ(p->pfArtWork(2)->LayersRef, "L1");
  EXPECT_EQ(p->pfArtWork(2)->Builder->pfElements().size(), 3u);  // slot 0 and two lines
  // Only the pads at (0, 0) and (1, 0) count towards the extents. With the artwork lines, which
  // reach (2, 0) and (1, 1), the width would be 2 and the height 1.
  EXPECT_FLOAT_EQ(p->PatternWidth(), 1.0f);
  EXPECT_FLOAT_EQ(p->PatternHeight(), 0.0f);
  EXPECT_FLOAT_EQ(patterns.Item("EMPTY")->PatternWidth(), 0.0f);
  p->SetPatternPinName(3, "B");
  EXPECT_EQ(p->LookUpPatternPinName("B"), 3);
}

TEST_F(GenCamLibraryTest, ShapelessArtWorkReportsAndPassesOverTheNextStatement) {
  ReadPatterns(
      "PATTERNDEF: DIP;\n"
      "  ARTWORK: L1, C1;\n"
      "  PADSTACKREF: P1, \"1\", (0, 0);\n"
      "  HOLEREF: H1;\n"
      "  TEXT: \"A\", (0, 0), (1, 1), F1, L1, C1, (0, 0);\n"
      "  ARTWORK: L2, C2;\n");
  auto p = patterns.Item("DIP");
  ASSERT_NE(p, nullptr);
  // The pad after the first ARTWORK is reported and not read; the last ARTWORK, with nothing
  // after it, is reported itself.
  EXPECT_EQ(Kinds(*p), (std::vector<int32_t>{5, 7, 6, 5}));
  EXPECT_EQ(p->LookUpPatternPinName("1"), 0);
  // HOLEREF is given without a point and is reported, yet its element stays in the list.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Pattern PADSTACKREF 1011", "Pattern HOLEREF 1011",
                                                "Pattern ARTWORK 1011"}));
}

// A CAD reader's single statements: each shape statement makes one artwork element whose
// builder holds that shape, given by numbers; P makes a pad stack reference.
TEST_F(GenCamLibraryTest, SingleStatementsMakeTheirShapes) {
  auto p = patterns.PatternDef("CAD");
  // These statements are already split: fields are separated by bars and coordinates are plain
  // numbers, not the numbers of stored points.
  const std::vector<GCStatement> statements = {
      {"ARC", "1|0|0|1|0|0", 'A'},     {"CIRCLE", "1|2|0.5", 'C'}, {"LINE", "0|0|3|4", 'L'},
      {"RECTANGLE", "1|1|2|3", 'R'},   {"AREA", "1|1|2|3", 'A'},   {"PIN", "7|PS|0.5|0.25|x|90|MIRRORX", 'P'},
      {"TEXT", "1", 'T'},
  };
  for (const GCStatement& s : statements) EXPECT_TRUE(p->AddStatement(s)) << s.Keyword;
  // Seven statements are accepted but six elements result: TEXT returns true and adds nothing.
  EXPECT_EQ(Kinds(*p), (std::vector<int32_t>{5, 5, 5, 5, 5, 1}));
  const GenCamTables& gc = State().gencam;
  // The lambda returns a copy of the element list, so it shows the builder as it is at the time of
  // the call.
  auto elements = [&](int32_t i) { return p->pfArtWork(i)->Builder->pfElements(); };
  // Turns a point number into its coordinates, since shapes store point numbers instead of X and
  // Y.
  auto at = [&](int32_t point) { return std::pair(gc.Point(point).X, gc.Point(point).Y); };
  // ARC x1, y1, x2, y2, xc, yc: from (1, 0) to (0, 1) about the origin.
  ASSERT_EQ(elements(1).size(), 2u);
  ASSERT_EQ(elements(1)[1].Kind, 1);
  const GCShapeArc& arc = gc.shapeArcs[static_cast<size_t>(elements(1)[1].Index)];
  EXPECT_EQ(at(arc.Start), std::pair(1.0f, 0.0f));
  EXPECT_EQ(at(arc.End), std::pair(0.0f, 1.0f));
  EXPECT_EQ(at(arc.Centre), std::pair(0.0f, 0.0f));
  // CIRCLE x, y, size: a circle, no line or arc entry.
  EXPECT_EQ(elements(2).size(), 1u);
  ASSERT_EQ(p->pfArtWork(2)->Builder->pfBuilderClosedShapes().Count(), 1);
  const auto& circle = p->pfArtWork(2)->Builder->pfBuilderClosedShapes().Item(1)->pfDescriptor();
  EXPECT_EQ(circle.Kind, qviClosedShapeType::qvCSCircle);
  EXPECT_FLOAT_EQ(circle.Size1, 0.5f);
  EXPECT_EQ(at(circle.PlacePoint), std::pair(1.0f, 2.0f));
  // LINE x1, y1, x2, y2.
  ASSERT_EQ(elements(3).size(), 2u);
  ASSERT_EQ(elements(3)[1].Kind, 7);
  const GCShapeLine& line = gc.shapeLines[static_cast<size_t>(elements(3)[1].Index)];
  EXPECT_EQ(at(line.Start), std::pair(0.0f, 0.0f));
  EXPECT_EQ(at(line.End), std::pair(3.0f, 4.0f));
  // RECTANGLE x, y, width, height: corners (1, 1) and (3, 4).
  ASSERT_EQ(elements(4).size(), 2u);
  ASSERT_EQ(elements(4)[1].Kind, 8);
  const GCShapeRectCorner& rect = gc.shapeRectCorners[static_cast<size_t>(elements(4)[1].Index)];
  EXPECT_EQ(at(rect.Corner1), std::pair(1.0f, 1.0f));
  // The far corner is the near one plus the size: 1 + 2 = 3 and 1 + 3 = 4.
  EXPECT_EQ(at(rect.Corner2), std::pair(3.0f, 4.0f));
  // Another A keyword: an empty artwork.
  EXPECT_EQ(elements(5).size(), 1u);
  EXPECT_EQ(p->pfArtWork(5)->Builder->pfBuilderClosedShapes().Count(), 0);
  // P: pin name, pad stack, X and Y, rotation and mirror; the extents are not widened.
  const GCPadStackRefEntry* pad = p->pfPadStackRef(6);
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->PinName, "7");
  EXPECT_EQ(pad->PadStackName, "PS");
  EXPECT_EQ(at(pad->Point), std::pair(0.5f, 0.25f));
  EXPECT_FLOAT_EQ(pad->Rotation, 90.0f);
  // MIRRORX is stored as 2.
  EXPECT_EQ(pad->Mirror, 2);
  EXPECT_FLOAT_EQ(p->PatternWidth(), 0.0f);
}

TEST_F(GenCamLibraryTest, SymbolRunsAndPublicBuilders) {
  ReadPatterns(
      "SYMBOLDEF: AND;\n"
      "  LINE: (0, 0), (1, 0);\n  LINE: (1, 0), (1, 1);\n  LINE: (1, 1), (0, 0);\n"
      "  TEXT: \"&\", (0, 0), (1, 1), F1, C1, (0, 0);\n"
      "  LINE: (0, 0), (0, 1);\n  LINE: (0, 1), (1, 1);\n"
      "  SYMPINDEF: A;\n");
  auto s = patterns.Item(".AND");
  ASSERT_NE(s, nullptr);
  // Consecutive lines share one element of kind 9. The text ends the first run of three, so the
  // two lines after it open a second run; the pin definition is kind 8.
  EXPECT_EQ(Kinds(*s), (std::vector<int32_t>{9, 6, 9, 8}));
  EXPECT_EQ(Errors(), std::vector<std::string>{});

  auto p = patterns.PatternDef("CAD", "RED");
  p->PadStackRef("PS", "1", "");
  p->PadStackRef("PS", "2", "(0.5, 0, 90)");
  // HoleRef returns 0 here, but the hole is still added, as the 7 in the kinds below shows.
  EXPECT_EQ(p->HoleRef("PS", "(1, 1)"), 0);
  auto builder = p->ArtWork("TOP", "C");
  ASSERT_NE(builder, nullptr);
  EXPECT_EQ(Kinds(*p), (std::vector<int32_t>{1, 1, 7, 5}));
  // An empty placement leaves the point number at 0. In the second pad's placement, the third
  // value is the rotation.
  EXPECT_EQ(p->pfPadStackRef(1)->Point, 0);
  EXPECT_FLOAT_EQ(p->pfPadStackRef(2)->Rotation, 90.0f);
  EXPECT_EQ(p->PatternColorRef(), "RED");
}

TEST_F(GenCamLibraryTest, ArtWorkDefinitionsFeaturesFontsAndTargets) {
  ReadArtWorks(
      "GROUP: G1;\n"
      "ARTWORKDEF: LOGO;\n"
      "  LINE: (-1, 0), (0, 1);\n  LINE: (0, 1), (2, 0);\n"
      "  TEXT: \"Q\", (0, 0), (1, 1), F1, C1, (0, 0);\n"
      "  LINE: (0, 0), (0, 1);\n"
      "  ARTWORKREF: OTHER, X, (1, 1), 90;\n"
      "FEATUREDEF: F1, LD, PD, CLR;\n"
      "FONT: STD;\n"
      "TARGET: T1, A;\n"
      "TARGET: T2, A, B, C;\n"
      "FEATUREDEF: F2;\n"
      "  CIRCLE: 0.1, (0, 0);\n");
  auto logo = artWorks.Item("G1.LOGO");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->pfKind(), ArtWork::kArtWorkDef);
  // The first two lines form one element of kind 1, the text is 2, the line after it starts a new
  // 1, and the reference is 4. The list ends with an element of kind 0.
  EXPECT_EQ(Kinds(*logo), (std::vector<int32_t>{1, 2, 1, 4, 0}));
  EXPECT_EQ(logo->pfElement(4)->Name, "OTHER");
  EXPECT_FLOAT_EQ(logo->pfElement(4)->Rotation, 90.0f);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"ArtWorks FEATUREDEF 1011", "ArtWorks TARGET 1011"}));
  EXPECT_EQ(artWorks.Item("G1.STD")->pfKind(), ArtWork::kFont);
  // Parameters are numbered with the name as 1: for T2, A is 2, B is 3 and C is 4.
  EXPECT_EQ(artWorks.Item("G1.T2")->pfParam(4), "C");
  EXPECT_EQ(artWorks.Item("G1.F1")->pfParam(2), "LD");
  EXPECT_EQ(artWorks.Item("G1.F2")->pfKind(), ArtWork::kFeature);
  // Width from X -1 to 2, kept once measured.
  EXPECT_FLOAT_EQ(logo->ArtWorkWidth(nullptr), 3.0f);
  EXPECT_FLOAT_EQ(logo->ArtWorkHeight(nullptr), 1.0f);
  ReadArtWorks("GROUP: G1;\nARTWORKDEF: LOGO;\n  LINE: (-5, 0), (9, 9);\n");
  // Unlike a pattern, an artwork read again under the same key is extended, not replaced: the
  // pointer taken earlier sees its count go from 5 to 6. The new line spans X -5 to 9, but the
  // width measured before stays 3.
  EXPECT_EQ(logo->pfElementCount(), 6);
  EXPECT_FLOAT_EQ(logo->ArtWorkWidth(nullptr), 3.0f);
  EXPECT_FLOAT_EQ(artWorks.Item("G1.F2")->ArtWorkWidth(nullptr), 0.0f);
  // Removing an artwork the library does not hold fails; a pattern's is ignored.
  artWorks.Remove("G1.STD");
  EXPECT_EQ(artWorks.Item("G1.STD"), nullptr);
  EXPECT_THROW(artWorks.Remove("G1.STD"), platform::Error);
  EXPECT_NO_THROW(patterns.Remove("NONE"));
  // Both also remove by position (from 1).
  const int32_t held = artWorks.Count();
  artWorks.Remove(1);
  EXPECT_EQ(artWorks.Count(), held - 1);
  // LOGO was defined first, so it held position 1.
  EXPECT_EQ(artWorks.Item("G1.LOGO"), nullptr);
  EXPECT_THROW(artWorks.Remove(99), platform::Error);
  ReadPatterns("PATTERNDEF: A;\n  PADSTACKREF: P1, \"1\", (0, 0);\nPATTERNDEF: B;\n  PADSTACKREF: P1, \"1\", (0, 0);\n");
  ASSERT_EQ(patterns.Count(), 2);
  patterns.Remove(1);
  ASSERT_EQ(patterns.Count(), 1);
  EXPECT_EQ(patterns.Item("A"), nullptr);
  EXPECT_NE(patterns.Item("B"), nullptr);
  // A position out of range is ignored for patterns, whereas the artwork collection throws for the
  // same number.
  EXPECT_NO_THROW(patterns.Remove(99));
  EXPECT_EQ(patterns.Count(), 1);
}

TEST_F(GenCamLibraryTest, MembersAnswerEmptyOnceTheTablesAreReleased) {
  ReadPatterns("PATTERNDEF: A;\n  PADSTACKREF: P1, \"1\", (0, 0);\n");
  auto a = patterns.Item("A");
  EXPECT_EQ(a->PatternPinName(1), "1");
  // The pointer keeps the pattern object alive, but its pin names live in the workspace tables, so
  // it has to notice that they are gone.
  gsClearGCWorkspace();
  EXPECT_EQ(a->PatternPinName(1), "");
  gsInitGCWorkspace();
  ReadPatterns("PATTERNDEF: B;\n  PADSTACKREF: P2, \"X\", (0, 0);\n");
  // The new tables again hold a pattern with one pad, so an old index kept by A could fall on B's
  // pin. A must answer empty, not X, even though a workspace is open again.
  EXPECT_EQ(a->PatternPinName(1), "");
  EXPECT_EQ(a->LookUpPatternPinName("X"), 0);
  EXPECT_EQ(patterns.Item("B")->PatternPinName(1), "X");
}

}  // namespace
}  // namespace qsb
