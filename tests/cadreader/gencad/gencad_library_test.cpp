// The GenCAD pads, pad stacks, shapes and tracks as the product's library holds them: primitives,
// hole definitions, pad definitions, pad stacks, layer sets, patterns, artworks and packages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/artwork.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/pattern_tables.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/shape_builder.h"
#include "cadreader/core/layer_sets.h"
#include "cadreader/gencad/gencad_frame.h"
#include "tests/cadreader/gencad/gencad_fixture.h"

namespace qdr::test {
namespace {

class GenCadLibraryTest : public GenCadReaderTest {
 protected:
  std::shared_ptr<qsb::Primitive> Prim(const std::string& name) { return product->Primitives().Item(name); }
  // Width and height of a primitive in inches.
  std::pair<float, float> Size(const std::string& name) {
    auto p = Prim(name);
    EXPECT_TRUE(p) << name;
    if (!p) return {0, 0};
    float x0 = 1e6f, y0 = 1e6f, x1 = -1e6f, y1 = -1e6f;
    p->psGetPrimitiveBounds(x0, y0, x1, y1);
    return {x1 - x0, y1 - y0};
  }
  std::shared_ptr<qsb::PadStack> Stack(const std::string& name) { return product->PadStacks().Item(name); }
  // The entries of a pad stack: "PAD layers primitive position" or "HOLE name".
  std::vector<std::string> Entries(const std::string& name) {
    std::vector<std::string> out;
    auto stack = Stack(name);
    if (!stack) return {"missing " + name};
    const auto& ws = qsb::State().gencam;
    for (int32_t i = 1; i <= stack->PadStackCount(); ++i) {
      const qsb::PadStackEntry& e = stack->pfEntries()[static_cast<size_t>(i)];
      if (e.Kind == qsb::padstack::kPadEntry) {
        const qsb::GCPadRecord& r = ws.padStackPads[static_cast<size_t>(e.WorkIndex)];
        out.push_back("PAD " + r.LayersRef + " " + r.PadPrimitiveRef +
                      (r.Rotation != 0 ? " R" + std::to_string(static_cast<int>(r.Rotation)) : ""));
      } else if (e.Kind == qsb::padstack::kHoleRefEntry) {
        out.push_back("HOLE " + ws.padStackHoleRefs[static_cast<size_t>(e.WorkIndex)].Name);
      }
    }
    return out;
  }
  std::vector<std::string> Pins(const std::string& pattern) {
    std::vector<std::string> out;
    auto p = product->Patterns().Item(pattern);
    if (!p) return {"missing " + pattern};
    for (int32_t i = 1; i <= p->PatternPinCount(); ++i)
      if (const auto* ref = p->pfPadStackRef(i))
        out.push_back(ref->PinName + ":" + ref->PadStackName +
                      (ref->Rotation != 0 ? " R" + std::to_string(static_cast<int>(ref->Rotation)) : "") +
                      (ref->Mirror != 0 ? " M" : ""));
    return out;
  }
  // The outline polygon the shape's artwork holds (its first closed shape).
  std::shared_ptr<qsb::GCPolyGon> Outline(const std::string& shape) {
    auto artwork = product->ArtWorks().Item(shape);
    if (!artwork || artwork->pfElementCount() < 1 || !artwork->pfElement(1)->Builder) return nullptr;
    auto& shapes = artwork->pfElement(1)->Builder->pfGetClosedShapes();
    return shapes.Count() > 0 ? shapes.Item(1)->pfPolyGonIfAny() : nullptr;
  }
};

TEST_F(GenCadLibraryTest, HandmadePadsBecomePrimitivesAndPadStacks) {
  ASSERT_TRUE(Read(HandmadeText()));
  EXPECT_EQ(LineErrors(), std::vector<std::string>{});
  // Drilled round pad: circle of twice the radius, hole primitive and definition, one pad on ALL.
  ASSERT_TRUE(Prim("ROUND60"));
  EXPECT_EQ(Prim("ROUND60")->pfGetKind(), qsb::primkind::kCircle);
  EXPECT_NEAR(Size("ROUND60").first, 0.06f, 1e-6f);
  EXPECT_NEAR(Size("0.035HD").first, 0.035f, 1e-6f);
  ASSERT_TRUE(Stack("ROUND60HD"));
  EXPECT_EQ(Stack("ROUND60HD")->PadStackType(), "HOLEDEF");
  std::string prim, barrel, profile, layers, display;
  qsb::qviGCHoleType type{};
  Stack("ROUND60HD")->psGetHoleDef(prim, barrel, profile, layers, display, type);
  EXPECT_EQ(prim, "0.035HD");
  EXPECT_EQ(layers, "ALL");
  EXPECT_EQ(Stack("ROUND60")->PadStackType(), "PADSTACK");
  EXPECT_EQ(Entries("ROUND60"), (std::vector<std::string>{"HOLE ROUND60HD", "PAD ALL ROUND60"}));

  // Surface pad: a pad definition on TOP and a stack per side with copper and solder mask.
  ASSERT_TRUE(Stack("RECT1"));
  EXPECT_EQ(Stack("RECT1")->PadStackType(), "PADDEF");
  EXPECT_EQ(Stack("RECT1")->LayersRef(), "TOP");
  EXPECT_EQ(Prim("RECT1")->pfGetKind(), qsb::primkind::kCornerRectangle);
  EXPECT_NEAR(Size("RECT1").first, 0.04f, 1e-6f);
  EXPECT_NEAR(Size("RECT1").second, 0.02f, 1e-6f);
  EXPECT_EQ(Entries("RECT1_TOP"), (std::vector<std::string>{"PAD TOP RECT1", "PAD SOLDERMASK_TOP RECT1"}));
  EXPECT_EQ(Entries("RECT1_BOTTOM"),
            (std::vector<std::string>{"PAD BOTTOM RECT1", "PAD SOLDERMASK_BOTTOM RECT1"}));

  // Polygon pad written out of order: chained into one closed square, no entry.
  ASSERT_TRUE(Prim("POLY1"));
  EXPECT_EQ(Prim("POLY1")->pfGetKind(), qsb::primkind::kPolyGon);
  ASSERT_TRUE(Prim("POLY1")->pfPolyGon());
  EXPECT_TRUE(Prim("POLY1")->pfPolyGon()->Closed());
  EXPECT_EQ(Prim("POLY1")->pfPolyGon()->VertexCount(), 4);

  // Shape UNKNOWN and drill -1: a circle of the default drill and a drilled stack.
  EXPECT_NEAR(Size("ODD").first, 0.008f, 1e-6f);
  EXPECT_EQ(Entries("ODD"), (std::vector<std::string>{"HOLE ODDHD", "PAD ALL ODD"}));
  EXPECT_TRUE(Prim("0.008HD"));
}

TEST_F(GenCadLibraryTest, PolygonPadsChainOrBecomeTheDefaultSquare) {
  namespace K = qsb::primkind;
  struct Case {
    const char* name;
    const char* lines;
    int32_t kind;  // of the pad's primitive; a centred rectangle is the default square with its entry
  };
  const Case cases[] = {
      // Taken as written.
      {"inorder", "LINE 0 0 1 0\nLINE 1 0 1 1\nLINE 1 1 0 1\nLINE 0 1 0 0\n", K::kPolyGon},
      // Every other segment written end to start; "1.0" and "1" are one point.
      {"reversed", "LINE 0 0 1 0\nLINE 1.0 1 1 0\nLINE 1 1 0 1\nLINE 0 0 0 1\n", K::kPolyGon},
      // A half-round end: an arc written backwards keeps its circle (taken clockwise).
      {"arcs", "LINE 0 0 2 0\nARC 2 2 2 0 2 1\nLINE 2 2 0 2\nARC 0 2 0 0 0 1\n", K::kPolyGon},
      // A full circle drawn as one arc.
      {"circle", "ARC 1 0 1 0 0 0\n", K::kPolyGon},
      // A gap: closes in no order.
      {"gap", "LINE 0 0 1 0\nLINE 1 0 1 1\nLINE 1 1 0 1\n", K::kCentredRectangle},
      // The pad's last geometry line defines it: open lines before it leave no entry and no square.
      {"circle after open lines", "LINE 0 0 1 0\nLINE 1 0 1 1\nCIRCLE 0 0 3\n", K::kCircle},
      {"rectangle after open lines", "LINE 0 0 1 0\nRECTANGLE 0 0 2 1\n", K::kCornerRectangle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gsDRInitErrors();
    ASSERT_TRUE(Read(std::string("$HEADER\nUNITS USER 1000\n$ENDHEADER\n$PADS\nPAD P POLYGON 0\n") + c.lines +
                     "PAD NEXT ROUND 0\nCIRCLE 0 0 5\n$ENDPADS\n"));
    auto p = Prim("P");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pfGetKind(), c.kind);
    if (c.kind == K::kPolyGon) {
      EXPECT_TRUE(p->pfPolyGon() && p->pfPolyGon()->Closed());
    }
    if (c.kind != K::kCentredRectangle) {
      EXPECT_EQ(LineErrors(), std::vector<std::string>{});
    } else {
      // The entry names the line the pad ended at; a square of 0.005 inch takes the name.
      const std::vector<std::string> expected = {
          "Syntax Error: PolyGon Not Closed Bofore Line 8, PAD NEXT ROUND 0|Pads|PAD NEXT ROUND 0"};
      EXPECT_EQ(LineErrors(), expected);
      EXPECT_NEAR(Size("P").first, 0.005f, 1e-6f);
      EXPECT_NEAR(Size("P").second, 0.005f, 1e-6f);
    }
  }
  // An outline still open at the end word is judged there.
  gsDRInitErrors();
  Read("$PADS\nPAD Q POLYGON 0\nLINE 0 0 1 0\n$ENDPADS\n");
  EXPECT_EQ(
      LineErrors(),
      (std::vector<std::string>{"Syntax Error: PolyGon Not Closed Bofore Line 3, $ENDPADS|Pads|$ENDPADS"}));
  EXPECT_EQ(Prim("Q")->pfGetKind(), qsb::primkind::kCentredRectangle);
  // A file that ends inside the section keeps the outline as drawn, with no entry of its own.
  gsDRInitErrors();
  Read("$PADS\nPAD R POLYGON 0\nLINE 0 0 1 0\nLINE 1 0 1 1\n");
  ASSERT_TRUE(Prim("R"));
  EXPECT_EQ(Prim("R")->pfGetKind(), qsb::primkind::kPolyGon);
  ASSERT_TRUE(Prim("R")->pfPolyGon());
  EXPECT_FALSE(Prim("R")->pfPolyGon()->Closed());
  EXPECT_EQ(Prim("R")->pfPolyGon()->VertexCount(), 3);
  for (const std::string& e : LineErrors()) EXPECT_EQ(e.find("PolyGon Not Closed"), std::string::npos) << e;
}

TEST_F(GenCadLibraryTest, PadStacksGetHolesLayerSetsAndLayerNames) {
  ASSERT_TRUE(Read(HandmadeText()));
  EXPECT_EQ(Entries("STK1"), (std::vector<std::string>{"HOLE STK1HD", "PAD TOP ROUND60", "PAD BOTTOM ROUND60",
                                                       "PAD INNER1 ROUND60"}));
  std::string prim, barrel, profile, layers, display;
  qsb::qviGCHoleType type{};
  Stack("STK1HD")->psGetHoleDef(prim, barrel, profile, layers, display, type);
  EXPECT_EQ(prim, "0.035HD");
  EXPECT_EQ(layers, "STK1");
  auto set = gfFindLayerSet(board->Layers(), "STK1");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->pfLayerRefs(), (std::vector<std::string>{"TOP", "BOTTOM", "INNER1"}));
  // Undrilled: no hole, no layer set; the rotation of a PAD line stays with the pad.
  EXPECT_EQ(Entries("SMD1"), (std::vector<std::string>{"PAD TOP RECT1 R90", "PAD SILKSCREEN_TOP RECT1"}));
  EXPECT_FALSE(gfFindLayerSet(board->Layers(), "SMD1"));
  // Every layer name once; "ALL" is none.
  EXPECT_EQ(ImportContext().gsvLayerNames,
            (std::vector<std::string>{"", "TOP", "BOTTOM", "INNER1", "SILKSCREEN_TOP"}));

  // A PAD before any PADSTACK: an entry, its layer still collected; short PAD lines pass.
  gsDRInitErrors();
  Read("$PADSTACKS\nPAD X INNER7 0 0\nPADSTACK S2 -1\nPAD X TOP 0\nPAD X BOTTOM 0 0\n$ENDPADSTACKS\n");
  EXPECT_EQ(LineErrors(), (std::vector<std::string>{"Syntax Error|Pad Stacks|PAD X INNER7 0 0"}));
  EXPECT_NE(std::find(ImportContext().gsvLayerNames.begin(), ImportContext().gsvLayerNames.end(), "INNER7"),
            ImportContext().gsvLayerNames.end());
  EXPECT_EQ(Entries("S2"), (std::vector<std::string>{"HOLE S2HD", "PAD BOTTOM X"}));
  EXPECT_TRUE(Prim("0.008HD"));  // drill -1: the default drill
  ASSERT_TRUE(gfFindLayerSet(board->Layers(), "S2"));
  EXPECT_EQ(gfFindLayerSet(board->Layers(), "S2")->pfLayerRefs(), std::vector<std::string>{"BOTTOM"});

  // A file that ends inside the section still gives its last drilled stack the hole and the set.
  gsDRInitErrors();
  Read("$PADSTACKS\nPADSTACK S3 0.04\nPAD X TOP 0 0\nPAD X INNER2 0 0\n");
  ASSERT_TRUE(gfFindLayerSet(board->Layers(), "S3"));
  EXPECT_EQ(gfFindLayerSet(board->Layers(), "S3")->pfLayerRefs(), (std::vector<std::string>{"TOP", "INNER2"}));
  ASSERT_TRUE(Stack("S3HD"));
  Stack("S3HD")->psGetHoleDef(prim, barrel, profile, layers, display, type);
  EXPECT_EQ(layers, "S3");
}

TEST_F(GenCadLibraryTest, ShapesBecomePatternsArtworksAndPackages) {
  ASSERT_TRUE(Read(HandmadeText()));
  EXPECT_EQ(Pins("DIP4"), (std::vector<std::string>{"1:STK1", "2:STK1", "3:STK1", "4:STK1"}));
  // Six words: position only; a quoted pin name loses its quotes.
  EXPECT_EQ(Pins("SOT"), (std::vector<std::string>{"1:SMD1 R90", "2:POLY1"}));
  EXPECT_EQ(Pins("MOUNT HOLE"), std::vector<std::string>{"1:STK1"});
  // Four connected lines closing on the start: the outline.
  auto outline = Outline("DIP4");
  ASSERT_TRUE(outline);
  EXPECT_TRUE(outline->Closed());
  EXPECT_EQ(outline->VertexCount(), 4);
  EXPECT_NEAR(outline->Max(qsb::qviAxes::qvXAxis), 0.4f, 1e-6f);
  EXPECT_NEAR(outline->Min(qsb::qviAxes::qvYAxis), -0.1f, 1e-6f);
  auto package = product->Packages().Item("DIP4");
  ASSERT_TRUE(package);
  EXPECT_NEAR(package->PackageHeight(), 0.2f, 1e-6f);
  // The pattern's own artwork got the four lines.
  auto dip = product->Patterns().Item("DIP4");
  ASSERT_TRUE(dip);
}

TEST_F(GenCadLibraryTest, ShapeOutlineRule) {
  struct Case {
    const char* name;
    const char* lines;
    int32_t vertices;  // 0: no outline
  };
  const Case cases[] = {
      {"fifth line leaves it", "LINE 0 0 1 0\nLINE 1 0 1 1\nLINE 1 1 0 1\nLINE 0 1 0 0\nLINE 5 5 6 6\n", 4},
      {"disconnected segment restarts the chain",
       "LINE 9 9 8 8\nLINE 0 0 1 0\nLINE 1 0 1 1\nLINE 1 1 0 1\nLINE 0 1 0 0\n", 0},
      {"lone rectangle", "RECTANGLE 0 0 2 1\n", 4},
      {"two rectangles", "RECTANGLE 0 0 2 1\nRECTANGLE 5 5 1 1\n", 0},
      {"arc between lines keeps the chain's end", "LINE 0 0 1 0\nARC 1 0 1 1 1 0.5\nLINE 1 1 0 1\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gsDRInitErrors();
    ASSERT_TRUE(Read(std::string("$SHAPES\nSHAPE S\n") + c.lines + "$ENDSHAPES\n"));
    EXPECT_EQ(LineErrors(), std::vector<std::string>{});
    auto outline = Outline("S");
    ASSERT_TRUE(outline);
    if (c.vertices == 0) {
      EXPECT_FALSE(outline->Closed() && outline->VertexCount() > 3);
    } else {
      EXPECT_TRUE(outline->Closed());
      EXPECT_EQ(outline->VertexCount(), c.vertices);
    }
  }
}

TEST_F(GenCadLibraryTest, BrokenShapeAndPadLinesGiveEntries) {
  Read(
      "$PADS\nCIRCLE 0 0 1\nPAD A ROUND\nRECTANGLE 0 0 1\n$ENDPADS\n"
      "$SHAPES\nPIN 1 A 0 0 TOP 0 0\nSHAPE S\nPIN 1 A 0 0\nPIN 2 NOSTACK 0 0 TOP\nLINE 0 0\n$ENDSHAPES\n"
      "$TRACKS\nTRACK 7\nTRACK 3 0.010\n$ENDTRACKS\n");
  EXPECT_EQ(LineErrors(), (std::vector<std::string>{
                              "Syntax Error|Pads|CIRCLE 0 0 1",             // no pad yet
                              "Syntax Error|Pads|PAD A ROUND",              // no drill word
                              "Syntax Error|Pads|RECTANGLE 0 0 1",          // no height
                              "Syntax Error|Shapes|PIN 1 A 0 0 TOP 0 0",    // no shape yet
                              "Syntax Error|Shapes|PIN 1 A 0 0",            // fewer than six words
                              "Syntax Error|Shapes|PIN 2 NOSTACK 0 0 TOP",  // no such pad stack
                              "Syntax Error|Shapes|LINE 0 0",
                              "Syntax Error|Tracks|TRACK 7",
                          }));
  // The pin naming a missing pad stack is still added.
  EXPECT_EQ(Pins("S"), std::vector<std::string>{"2:NOSTACK"});
  // TRACK n w: the line description TRn.
  ASSERT_TRUE(Prim("TR3"));
  EXPECT_EQ(Prim("TR3")->pfGetKind(), qsb::primkind::kLineDescription);
}

// The same pads in thousandths of an inch give the same primitives in inches.
TEST_F(GenCadLibraryTest, UserUnitsGiveTheSamePrimitives) {
  ASSERT_TRUE(Read(
      Replaced(Replaced(Replaced(HandmadeText(), "UNITS INCH", "UNITS USER 1000"),
                        "PAD ROUND60 ROUND 0.035\nCIRCLE 0 0 0.03", "PAD ROUND60 ROUND 35\nCIRCLE 0 0 30"),
               "RECTANGLE -0.02 -0.01 0.04 0.02", "RECTANGLE -20 -10 40 20")));
  EXPECT_NEAR(Size("ROUND60").first, 0.06f, 1e-6f);
  EXPECT_NEAR(Size("35HD").first, 0.035f, 1e-6f);
  EXPECT_NEAR(Size("RECT1").first, 0.04f, 1e-6f);
  EXPECT_NEAR(Size("ODD").first, 0.008f, 1e-6f);  // default drill: "8" thousandths
  EXPECT_TRUE(Prim("8HD"));
}

}  // namespace
}  // namespace qdr::test
