// The primitive library: the PRIMITIVES section, the definition members, board copies with
// their variants, complex primitives and extents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_sections.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

constexpr float kQuarter = 1.5707964f;

class PrimitivesTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    gsInitGCWorkspace();
    board.psSetKey("B1");
    other.psSetKey("B2");
  }
  // Reads the statements of a PRIMITIVES section into the library.
  void ReadSection(const std::string& body) {
    platform::MemoryTextReader reader(body + "$ENDPRIMITIVES\n");
    GCInputFile file(reader);
    std::vector<GCStatement> statements;
    gfReadGCSection(file, statements, "$ENDPRIMITIVES");
    library.psReadPrimitivesSection(statements);
  }
  // The parse errors recorded, as "keyword:number".
  std::vector<std::string> ParseErrors() const {
    std::vector<std::string> out;
    const auto& list = State().loadErrors;
    for (int32_t i = 1; i <= list.count; ++i)
      if (list.slots[static_cast<size_t>(i)].kind == qviFileErrorClass::qvFECParse)
        out.push_back(list.slots[static_cast<size_t>(i)].keyword + ":" +
                      std::to_string(list.slots[static_cast<size_t>(i)].number));
    return out;
  }
  Primitive& P(const std::string& key) {
    auto p = library.Item(std::string_view(key));
    EXPECT_TRUE(p) << key;
    static Primitive none;
    return p ? *p : none;
  }
  const Primitive1Entry& P1(const std::string& key) {
    return State().gencam.simplePrimitives.at(static_cast<size_t>(P(key).pfGetPrimitiveIndex()));
  }
  const Primitive2Entry& P2(const std::string& key) {
    return State().gencam.primitives2.at(static_cast<size_t>(P(key).pfGetPrimitiveIndex()));
  }
  const Primitive3Entry& P3(const std::string& key) {
    return State().gencam.primitives3.at(static_cast<size_t>(P(key).pfGetPrimitiveIndex()));
  }

  Primitives library;
  CircuitBoard board, other;
};

TEST_F(PrimitivesTest, EveryKindOfTheSectionGoesToItsTableWithItsCodeBase) {
  ReadSection(
      "LINEDESC: LD1, 0.01, ROUND, , SOLID;\n"
      "PAINTDESC: PD1, HATCH, CLR1, 0.002, 0.01, 45;\n"
      "PROFILEDESC: PF1;\n"
      "CIRCLEDEF: C1, 0.05;\n"
      "RECTCENTERDEF: RC1, 0.1, 0.2, 30;\n"
      "RECTCORNERDEF: RK1, (0.1, 0.2), (0.3, 0.5);\n"
      "RECTCHAMDEF: RH1, 0.1, 0.2, 0.01;\n"
      "RECTROUNDDEF: RR1, 0.1, 0.2, 0.02;\n"
      "OVALDEF: OV1, 0.1, 0.05;\n"
      "DSHAPEDEF: DS1, CHAMFER, 0.1, 0.2, 0.01;\n"
      "DIAMONDDEF: DI1, 0.1, 0.2;\n"
      "HEXAGONDEF: HX1, 0.08;\n"
      "OCTAGONDEF: OC1, 0.09;\n"
      "DONUTDEF: DN1, SQUARE, 0.1, 0.05;\n"
      "THERMALDEF: TH1, OCTAGON, 0.1, 0.05, 4, 0.01, 45, FILLET;\n"
      "COLOR: CLR1, 255, 300, 1;\n"
      "COLOR: CLR2, 5, -1, 2;\n");
  EXPECT_TRUE(ParseErrors().empty());
  struct Case {
    const char* key;
    int32_t kind;
    int32_t base;
  };
  const Case cases[] = {{"LD1", 1, 90000},  {"PD1", 2, 90000}, {"C1", 5, 8192},   {"RC1", 6, 8192},
                        {"RK1", 7, 50000},  {"RH1", 8, 50000}, {"RR1", 9, 50000}, {"OV1", 10, 8192},
                        {"DS1", 11, 50000}, {"DI1", 12, 8192}, {"HX1", 13, 8192}, {"OC1", 14, 8192},
                        {"DN1", 15, 50000}, {"TH1", 16, 50000}};
  for (const Case& c : cases) {
    Primitive& p = P(c.key);
    EXPECT_EQ(p.pfGetKind(), c.kind) << c.key;
    const int32_t code = p.pfAddPrimitiveToBoard(board, 0, 0);
    EXPECT_GE(code, c.base + 1) << c.key;
    EXPECT_LT(code, c.base + 40) << c.key;
    EXPECT_EQ(p.pfGetShapeCode(0, 0, 1, "B1"), code) << c.key;
  }
  EXPECT_EQ(P("PF1").pfGetKind(), 4);
  EXPECT_EQ(P("PF1").pfAddPrimitiveToBoard(board, 0, 0), 0);
  // Records hold the values in their slots, with the key as name.
  EXPECT_FLOAT_EQ(P3("LD1").D1, 0.01f);
  EXPECT_EQ(P3("LD1").I1, 1);
  EXPECT_EQ(P3("LD1").I2, 1);
  EXPECT_EQ(P3("PD1").I1, 1);
  EXPECT_FLOAT_EQ(P3("PD1").D3, 45.0f);
  EXPECT_EQ(P1("RC1").Name, "RC1");
  EXPECT_FLOAT_EQ(P1("RC1").D3, 30.0f);  // the third field as given, not in radians
  EXPECT_FLOAT_EQ(P1("HX1").D1, 0.08f);
  EXPECT_EQ(P2("DS1").I1, 1);
  EXPECT_EQ(P2("DN1").I1, 1);
  EXPECT_EQ(P2("TH1").I1, 2);
  EXPECT_EQ(P2("TH1").I2, 4);
  EXPECT_EQ(P2("TH1").I3, 2);
  // The corner rectangle is built from the two corner points.
  EXPECT_FLOAT_EQ(P2("RK1").D1, 0.1f);
  EXPECT_FLOAT_EQ(P2("RK1").D2, 0.2f);
  EXPECT_FLOAT_EQ(P2("RK1").D3, 0.3f);
  EXPECT_FLOAT_EQ(P2("RK1").D4, 0.5f);
  // A colour is 130000 + its table index, nothing copied; a component above 255 counts as 255.
  const int32_t colour = P("CLR1").pfGetPrimitiveIndex();
  EXPECT_EQ(State().gencam.colors.at(static_cast<size_t>(colour)), 255 + 256 * 255 + 65536 * 1);
  EXPECT_EQ(P("CLR1").pfAddPrimitiveToBoard(board, 0, 0), 130000 + colour);
  // A negative component counts as 0 and borrows nothing from the next one.
  EXPECT_EQ(State().gencam.colors.at(static_cast<size_t>(P("CLR2").pfGetPrimitiveIndex())), 5 + 65536 * 2);
}

TEST_F(PrimitivesTest, BarrelDescriptionReadsItsBarrelLinesAndTheNextStatementNormally) {
  ReadSection(
      "BARRELDESC: BD1, EPOXY;\n"
      "BARREL: COAT, COPPER, 0.001, 0.002;\n"
      "BARREL: ;\n"
      "BARREL: PLATE, NICKEL;\n"
      "CIRCLEDEF: AFTER, 0.02;\n");
  EXPECT_TRUE(ParseErrors().empty());
  const BarrelDefinition& b = State().gencam.barrels.at(static_cast<size_t>(P("BD1").pfGetPrimitiveIndex()));
  EXPECT_EQ(b.Name, "BD1");
  EXPECT_EQ(b.FillMaterial, "EPOXY");
  ASSERT_EQ(b.Barrels.size(), 3u);
  EXPECT_EQ(b.Barrels[0].Type, 0);
  EXPECT_EQ(b.Barrels[0].Material, "COPPER");
  EXPECT_FLOAT_EQ(b.Barrels[0].MaxThickness, 0.002f);
  EXPECT_EQ(b.Barrels[1].Material, "");
  EXPECT_EQ(b.Barrels[2].Type, 1);
  EXPECT_EQ(P("AFTER").pfGetKind(), primkind::kCircle);
  // A barrel's code is its board index, without a base.
  EXPECT_EQ(P("BD1").pfAddPrimitiveToBoard(board, 0, 0), 1);
  EXPECT_EQ(board.pfShapeTables().Barrels.at(1).Barrels.size(), 3u);
}

TEST_F(PrimitivesTest, GroupsRedefinitionsAndReportedStatements) {
  ReadSection(
      "CIRCLEDEF: PAD10, 0.01;\n"
      "CIRCLEDEF: PAD10, 0.02;\n"
      "GROUP: G1;\n"
      "CIRCLEDEF: PAD10, 0.03;\n"
      "GROUPX: ignored;\n"
      "GROUP: ;\n"
      "CIRCLEDEF: PAD20, 0.04;\n"
      "CIRCLE: C9, 0.01;\n"
      "LINE: L9, 0.01;\n"
      "HEXAGON: HX, 0.05;\n"
      "RECTCENTERDEF: ;\n"
      "DONUTDEF: DN, ROUND;\n"
      "COLOR: BAD, 1, x, 3;\n"
      "ZORK: Z, 1;\n");
  // PAD10, G1.PAD10, PAD20, C9, L9, HX, DN, BAD, Z: a statement with a name makes its entry.
  EXPECT_EQ(library.Count(), 9);
  EXPECT_FLOAT_EQ(P1("PAD10").D1, 0.02f);
  EXPECT_FLOAT_EQ(P1("G1.PAD10").D1, 0.03f);
  EXPECT_FLOAT_EQ(P1("pad20").D1, 0.04f);  // an empty GROUP ends the grouping; keys ignore case
  EXPECT_EQ(P("HX").pfGetKind(), primkind::kHexagon);
  EXPECT_EQ(P("DN").pfGetKind(), primkind::kDonut);  // stays with its kind after the failure
  const std::vector<std::string> expected = {"CIRCLE:1013", "RECTCENTERDEF:1012", "DONUTDEF:1011",
                                             "COLOR:1011", "ZORK:1013"};
  EXPECT_EQ(ParseErrors(), expected);
  // Two circle definitions of one name keep one record.
  EXPECT_EQ(State().gencam.simplePrimitives.size(), 5u);  // default, PAD10, G1.PAD10, PAD20, HX
}

// The spoke count is a whole number of a 16-bit slot: present but empty, unreadable or out of
// range fails the thermal (1011), and the fields after it stay unset.
TEST_F(PrimitivesTest, ThermalSpokeCountMustBeAWholeNumber) {
  ReadSection(
      "THERMALDEF: T4, ROUND, 0.1, 0.05, 4, 0.01, 45, FILLET;\n"
      "THERMALDEF: T0, ROUND, 0.1, 0.05;\n"
      "THERMALDEF: TE, ROUND, 0.1, 0.05, , 0.01, 45, FILLET;\n"
      "THERMALDEF: TX, ROUND, 0.1, 0.05, four, 0.01;\n"
      "THERMALDEF: TB, ROUND, 0.1, 0.05, 40000, 0.01;\n");
  const std::vector<std::string> expected = {"THERMALDEF:1011", "THERMALDEF:1011", "THERMALDEF:1011"};
  EXPECT_EQ(ParseErrors(), expected);
  EXPECT_EQ(P2("T4").I2, 4);
  EXPECT_EQ(P2("T4").I3, 2);
  EXPECT_EQ(P2("T0").I2, 0);
  for (const char* key : {"TE", "TX", "TB"}) {
    EXPECT_EQ(P(key).pfGetKind(), primkind::kThermal) << key;
    EXPECT_FLOAT_EQ(P2(key).D1, 0.1f) << key;  // what was read before the failure stays
    EXPECT_EQ(P2(key).I2, 0) << key;
    EXPECT_FLOAT_EQ(P2(key).D3, 0.0f) << key;
    EXPECT_EQ(P2(key).I3, 0) << key;
  }
}

TEST_F(PrimitivesTest, PointNumbersOfACornerRectangleAreChecked) {
  std::vector<GCStatement> statements = {{"RECTCORNERDEF", "RK|2|999999", 'R'},
                                         {"RECTCORNERDEF", "RJ|x|0", 'R'}};
  gfStoreGCPoint(1.0f, 2.0f);
  library.psReadPrimitivesSection(statements);
  const std::vector<std::string> expected = {"RECTCORNERDEF:1011", "RECTCORNERDEF:1011"};
  EXPECT_EQ(ParseErrors(), expected);
}

TEST_F(PrimitivesTest, LibraryMembers) {
  library.CircleDef("C", "0.05");
  library.RectCenterDefAngled("R", "0.1", "0.2", "15");
  library.RectCornerDef("K", "(0.1, 0.2)", "(0.3, 0.4)");
  library.RectCornerDef("BAD", "(0.1, 0.2, 0.3)", "(0.3, 0.4)");
  library.ThermalDef("T", "ROUND", "0.1", "0.05", "", "", "", "CHAMFER");
  library.LineDesc("LD", "0.01", "SQUARE", "", "DASHED");
  library.MoireDef("M", "0.5", "0.01", "0.02", "3", "0.01", "0.3", "0");
  library.ArcDef("A", "0.01", "0", "0", "1", "0", "0.5", "0", "CLKW");
  library.LineDef("L", "0.01", "0", "0", "1", "1");
  EXPECT_EQ(library.Count(), 8);
  EXPECT_FALSE(library.Item("BAD"));
  EXPECT_FALSE(library.Item(99));
  library.Remove("NOTHERE");
  EXPECT_EQ(library.Item(1)->Key(), "C");
  EXPECT_FLOAT_EQ(P1("R").D3, 15.0f);
  EXPECT_FLOAT_EQ(P2("K").D4, 0.4f);
  EXPECT_EQ(P2("T").I3, 0);  // an empty spoke count fails the definition before the spoke end
  EXPECT_EQ(P3("LD").I1, 2);
  EXPECT_EQ(P3("LD").I2, 3);
  EXPECT_EQ(P3("M").I1, 3);
  EXPECT_FLOAT_EQ(P3("M").D5, 0.3f);
  EXPECT_EQ(P3("A").I1, 0);
  EXPECT_FLOAT_EQ(P3("A").D7, 0.01f);
  EXPECT_FLOAT_EQ(P3("A").D5, 0.5f);
  EXPECT_FLOAT_EQ(P3("L").D5, 1.0f);
  // Redefinitions: a circle again overwrites its record; another kind opens a new record.
  const size_t before = State().gencam.simplePrimitives.size();
  library.CircleDef("C", "0.07");
  EXPECT_EQ(State().gencam.simplePrimitives.size(), before);
  EXPECT_FLOAT_EQ(P1("C").D1, 0.07f);
  library.OvalDef("R", "0.3", "0.1");
  EXPECT_EQ(State().gencam.simplePrimitives.size(), before + 1);
  EXPECT_EQ(P1("R").Kind, primkind::kOval);
  // A polygon made through the library writes its outline into the entry opened for it.
  auto polygon = library.PolyGonDef("PG");
  ASSERT_TRUE(polygon);
  EXPECT_EQ(polygon->Key(), "PG");
  EXPECT_EQ(polygon->PolyDefIndex(), static_cast<int32_t>(State().gencam.polyDefs.size()) - 1);
  EXPECT_EQ(P("PG").pfGetKind(), primkind::kPolyGon);
  library.psClearPrimitives();
  EXPECT_EQ(library.Count(), 0);
}

// Pads placed past a full turn, as the pad placement asks: the code of the copy made first,
// never one past the board's shape table (whose codes end below 50000).
TEST_F(PrimitivesTest, CopiesPastAFullTurnAreFoundAgain) {
  library.RectCenterDef("R", "0.1", "0.2");
  Primitive& r = P("R");
  const int32_t first = r.pfAddPrimitiveToBoard(board, 450, 2);
  int32_t code = first;
  for (int32_t pad = 0; pad < 41808 && code == first; ++pad) {
    code = r.pfGetShapeCode(450, 2, 1, "B1");
    if (code == 0) code = r.pfAddPrimitiveToBoard(board, 450, 2);
  }
  EXPECT_EQ(code, first);
  EXPECT_LT(code, 50000);
  EXPECT_EQ(board.pfShapeTables().Primitives1.size(), 2u);
}

TEST_F(PrimitivesTest, BoardCopiesAreMadeOncePerBoardRotationAndMirror) {
  library.RectCenterDef("R", "0.1", "0.2");
  Primitive& r = P("R");
  auto& copies = board.pfShapeTables().Primitives1;
  const int32_t plain = r.pfAddPrimitiveToBoard(board, 0, 0);
  EXPECT_EQ(r.pfGetShapeCode(0, 0, 1, "B1"), plain);
  EXPECT_EQ(r.pfGetShapeCode(90, 0, 1, "B1"), 0);
  const int32_t turned = r.pfAddPrimitiveToBoard(board, 90, 0);
  const int32_t mirrored = r.pfAddPrimitiveToBoard(board, 0, 1);
  EXPECT_EQ(r.pfGetShapeCode(90, 0, 1, "B1"), turned);
  EXPECT_EQ(r.pfGetShapeCode(0, 1, 1, "B1"), mirrored);
  EXPECT_EQ(copies.size(), 4u);
  EXPECT_FLOAT_EQ(copies.at(static_cast<size_t>(turned - 8192)).D3, kQuarter);
  // A placement at 450 degrees is found again as 90.
  const int32_t at450 = r.pfAddPrimitiveToBoard(board, 450, 2);
  EXPECT_EQ(r.pfGetShapeCode(450, 2, 1, "B1"), at450);
  EXPECT_EQ(r.pfGetShapeCode(90, 2, 1, "B1"), at450);
  // Another board's key forgets the copies; the next placement copies to that board.
  EXPECT_EQ(r.pfGetShapeCode(0, 0, 1, "B2"), 0);
  EXPECT_EQ(r.pfAddPrimitiveToBoard(other, 0, 0), 8193);
  EXPECT_EQ(other.pfShapeTables().Primitives1.size(), 2u);
  // Board keys compare exactly: a key that differs only in case is another board.
  EXPECT_EQ(r.pfGetShapeCode(0, 0, 1, "B2"), 8193);
  EXPECT_EQ(r.pfGetShapeCode(0, 0, 1, "b2"), 0);
  EXPECT_EQ(r.pfGetShapeCode(0, 0, 1, "B2"), 0);  // forgotten by the other key
  // Forgetting every copy.
  r.psResetPrimitiveCodes();
  EXPECT_EQ(r.pfGetShapeCode(0, 0), 0);
  EXPECT_EQ(r.pfVariants().size(), 1u);
}

// A line description is copied unturned, so one copy serves every rotation and mirror on a
// board: turned line records do not each add a record.
TEST_F(PrimitivesTest, LineDescriptionsAreCopiedOncePerBoard) {
  library.LineDesc("LD", "0.01");
  Primitive& ld = P("LD");
  const int32_t turned = ld.pfAddPrimitiveToBoard(board, 90, 0);
  EXPECT_EQ(ld.pfGetShapeCode(90, 0, 1, "B1"), turned);
  EXPECT_EQ(ld.pfGetShapeCode(0, 1, 1, "B1"), turned);
  EXPECT_EQ(ld.pfAddPrimitiveToBoard(board, 180, 2), turned);
  EXPECT_EQ(board.pfShapeTables().Primitives3.size(), 2u);
}

// Turned line records placed one after another, each asking for its code first as the line
// builders do: the one copy serves them all, so the board's line table never grows into the
// colour codes (130000 and up).
TEST_F(PrimitivesTest, TurnedLineRecordsNeverReachTheColourCodes) {
  library.LineDesc("LD", "0.01");
  Primitive& ld = P("LD");
  const int32_t first = ld.pfAddPrimitiveToBoard(board, 90, 0);
  int32_t highest = first;
  for (int32_t line = 0; line < 40001; ++line) {
    int32_t code = ld.pfGetShapeCode(90, 0, 1, "B1");
    if (code == 0) code = ld.pfAddPrimitiveToBoard(board, 90, 0);
    highest = std::max(highest, code);
  }
  EXPECT_EQ(highest, first);
  EXPECT_LT(highest, 130000);
  EXPECT_EQ(board.pfShapeTables().Primitives3.size(), 2u);
}

TEST_F(PrimitivesTest, ComplexPrimitivesPlaceTheirMembersTurnedAndMirrored) {
  library.CircleDef("DOT", "0.02");
  auto complex = library.ComplexPrimitiveDef("CX");
  complex->PrimitiveRef("DOT", "1", "0", "90", "");
  complex->PrimitiveRef("MISSING", "0.5", "0.5", "45abc", "");
  complex->PrimitiveRef("DOT", "0", "0", "abc", "");
  const auto& def = State().gencam.complexPrimitives.at(static_cast<size_t>(complex->pfGetPrimitiveIndex()));
  ASSERT_EQ(def.Parts.size(), 4u);
  EXPECT_FLOAT_EQ(def.Parts[1].Rotation, static_cast<float>(90 * 0.017453292519943278));
  EXPECT_FLOAT_EQ(def.Parts[2].Rotation, static_cast<float>(45 * 0.017453292519943278));
  EXPECT_FLOAT_EQ(def.Parts[3].Rotation, 0.0f);

  const int32_t code = complex->pfAddPrimitiveToBoard(board, 90, 0);
  ASSERT_GT(code, 200000);
  const ComplexPrimitiveEntry& copy =
      board.pfShapeTables().ComplexPrimitives.at(static_cast<size_t>(code - 200000));
  EXPECT_NEAR(copy.Parts[1].X, 0.0f, 1e-6);
  EXPECT_NEAR(copy.Parts[1].Y, 1.0f, 1e-6);
  EXPECT_GT(copy.Parts[1].ShapeCode, 8192);
  EXPECT_EQ(copy.Parts[2].ShapeCode, 0);  // a member not in the library places nothing
  EXPECT_FLOAT_EQ(def.Parts[1].X, 1.0f);  // the definition keeps its offsets

  const int32_t other90 = complex->pfAddPrimitiveToBoard(other, 0, 0);
  EXPECT_FLOAT_EQ(
      other.pfShapeTables().ComplexPrimitives.at(static_cast<size_t>(other90 - 200000)).Parts[1].X, 1);
  const int32_t m = complex->pfAddPrimitiveToBoard(other, 0, 1);
  EXPECT_FLOAT_EQ(other.pfShapeTables().ComplexPrimitives.at(static_cast<size_t>(m - 200000)).Parts[1].X, -1);
  // Extent: the members' own extents about the origin.
  float minX = 1e6f, minY = 1e6f, maxX = -1e6f, maxY = -1e6f;
  complex->psGetPrimitiveBounds(minX, minY, maxX, maxY);
  EXPECT_FLOAT_EQ(maxX - minX, 0.02f);
  // PrimitiveRef on another kind does nothing.
  P("DOT").PrimitiveRef("DOT", "1", "1", "0", "");
}

TEST_F(PrimitivesTest, AComplexPrimitiveThatContainsItselfIsReportedNotFollowed) {
  auto a = library.ComplexPrimitiveDef("A");
  auto b = library.ComplexPrimitiveDef("B");
  a->PrimitiveRef("B", "0", "0", "0", "");
  b->PrimitiveRef("A", "0", "0", "0", "");
  EXPECT_GT(a->pfAddPrimitiveToBoard(board, 0, 0), 200000);
  EXPECT_EQ(LoadErrorCount(qviFileErrorClass::qvFECCompile), 1);
  float minX = 1e6f, minY = 1e6f, maxX = -1e6f, maxY = -1e6f;
  a->psGetPrimitiveBounds(minX, minY, maxX, maxY);
  EXPECT_EQ(maxX, -1e6f);
}

TEST_F(PrimitivesTest, ProductCopiesAndSizes) {
  library.CircleDef("C", "0.05");
  library.LineDesc("LD", "0.01");
  library.RectRoundDef("RR", "0.1", "0.3", "0.01");
  Product product;
  int32_t code = 0;
  EXPECT_EQ(P("C").pfAddPrimitiveToProduct(product, 0, 0, code), 8193);
  EXPECT_EQ(code, 8193);
  EXPECT_EQ(P("LD").pfAddPrimitiveToProduct(product, 0, 0, code), 90000 + P("LD").pfGetPrimitiveIndex());
  EXPECT_EQ(P("RR").pfAddPrimitiveToProduct(product, 0, 0, code), 50001);
  EXPECT_FLOAT_EQ(product.pfShapeTables().Primitives2[1].D2, 0.3f);
  float w = -1, h = -1;
  PadStack::psGetPrimitiveSize(&P("RR"), w, h);
  EXPECT_FLOAT_EQ(w, 0.1f);
  EXPECT_FLOAT_EQ(h, 0.3f);
  // A primitive without extent has no size.
  PadStack::psGetPrimitiveSize(&P("LD"), w, h);
  EXPECT_EQ(w, 0.0f);
  EXPECT_EQ(h, 0.0f);
}

}  // namespace
}  // namespace qsb
