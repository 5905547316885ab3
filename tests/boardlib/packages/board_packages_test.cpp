// Packages made from the parts of a board, their classification from drills, product shapes
// copied into a package, and a package's body placed on a part.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/exports/gencad_writer.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/artwork.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/packages/board_packages.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/gencad_sections.h"

namespace qsb {
namespace {

constexpr int32_t kCircle = 8193, kSquare = 8194;

class BoardPackagesTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    std::string key = "TOP";
    top = board.Layers()->Add("TOP", qviLayerTypes::qvLTTrace, "Top", &key);
    key = "BOTTOM";
    bottom = board.Layers()->Add("BOTTOM", qviLayerTypes::qvLTTrace, "Bottom", &key);
    auto& shapes = board.pfShapeTables().Primitives1;
    shapes.push_back(Primitive1Entry{5, 0.05f, 0.05f, 0});
    shapes.push_back(Primitive1Entry{6, 0.04f, 0.04f, 0});
    main = board.DrillCollection()->Add("", "Main");
    main->SetHoleType(qviGCHoleType::qvHTElectrical);
    main->psSetDrillSpan(1);
  }
  // A two-pin part; pads on the layers listed (per pin: top shape, bottom shape; 0 none).
  std::shared_ptr<Part> TwoPins(const char* name, float x, float topShape, float bottomShape,
                                const char* technology = "", qviSides side = qviSides::qvTop) {
    auto part = board.Parts()->Add(name, side);
    part->SetTechnology(technology);
    for (int k = 0; k < 2; ++k) {
      const float px = x + (k == 0 ? -0.1f : 0.1f);
      part->pfAddPin(std::to_string(k + 1), px, 1, static_cast<int32_t>(side), false, 0, 0, 0, false, 0);
      if (topShape > 0) top->pfAddPad(px, 1, static_cast<int32_t>(topShape), 0, 0, 0, 0, "", "", 0, 0);
      if (bottomShape > 0)
        bottom->pfAddPad(px, 1, static_cast<int32_t>(bottomShape), 0, 0, 0, 0, "", "", 0, 0);
    }
    return part;
  }

  // A part of two rows of pins 0.05 apart (rows 0.2 apart) about (x, 3), turned by `turn`
  // degrees with its Rotation left 0, each pin on a square pad of the top layer; `offset` moves
  // pin 5 (at the right end of its row) along X.
  std::shared_ptr<Part> Rows(const char* name, const char* reference, int32_t pins, float x, double turn,
                             float offset = 0) {
    auto part = board.Parts()->Add(name, qviSides::qvTop);
    part->SetPackageRef(reference);
    const double a = turn * 3.14159265358979 / 180.0;
    const int32_t half = pins / 2;
    for (int32_t i = 0; i < pins; ++i) {
      const int32_t column = i < half ? i : pins - 1 - i;
      const double dx = column * 0.05 - (half - 1) * 0.025 + (i == 4 ? offset : 0.0);
      const double dy = i < half ? -0.1 : 0.1;
      const float px = static_cast<float>(x + dx * std::cos(a) - dy * std::sin(a));
      const float py = static_cast<float>(3 + dx * std::sin(a) + dy * std::cos(a));
      part->pfAddPin(std::to_string(i + 1), px, py, 1, false, 0, 0, 0, false, 0);
      top->pfAddPad(px, py, kSquare, 0, 0, 0, 0, "", "", 0, 0);
    }
    return part;
  }

  CircuitBoard board;
  GCPackages packages;
  std::shared_ptr<Layer> top, bottom;
  std::shared_ptr<Drill> main;
};

TEST_F(BoardPackagesTest, PartsOfOneFootprintShareAPackageBuiltFromTheBoard) {
  auto r1 = TwoPins("R1", 1, kCircle, kCircle, "smt_thru");
  auto r2 = TwoPins("R2", 3, kCircle, kCircle);
  auto c1 = TwoPins("C1", 5, 0, kSquare);  // bottom pads only, reached through its holes
  c1->SetPackageRef("C");                  // (without a name it would be R1's footprint)
  main->pfAddDrillPoint(0.9f, 1, 0.012f, true, 0, 1);
  main->pfAddDrillPoint(1.1f, 1, 0.012f, true, 0, 2);
  main->pfAddDrillPoint(2.9f, 1, 0.012f, true, 0, 3);
  main->pfAddDrillPoint(3.1f, 1, 0.012f, true, 0, 4);
  main->pfAddDrillPoint(4.9f, 1, 0.012f, true, 0, 5);
  main->pfAddDrillPoint(5.1f, 1, 0.012f, true, 0, 6);
  std::vector<float> progress;
  board.Events().MakePackagesProgress = [&](float v) { progress.push_back(v); };
  packages.MakePackagesFromParts(&board);
  packages.MakePackagesFromParts(nullptr);
  ASSERT_EQ(packages.Count(), 2);
  // The pad stacks (5, 15, 25, 30), the records (35, 50), then the share of the two records
  // done once it is above 50.
  EXPECT_EQ(progress, (std::vector<float>{5, 15, 25, 30, 35, 50, 100}));
  EXPECT_EQ(r1->PackageRef(), r2->PackageRef());
  EXPECT_NE(r1->PackageRef(), c1->PackageRef());
  auto through = packages.LookUp(r1->PackageRef());
  ASSERT_TRUE(through);
  EXPECT_EQ(through->Tag(), "FromPart");
  EXPECT_EQ(through->Technology(), qviPackageTechnology::qvPKGTThruHole);
  ASSERT_EQ(through->PinCount(), 2);
  EXPECT_EQ(through->PinName(1), "1");
  EXPECT_NEAR(through->pfPins()[1].X, -0.1f, 1e-6);
  EXPECT_NEAR(through->pfPins()[2].X, 0.1f, 1e-6);
  EXPECT_FLOAT_EQ(through->pfPins()[1].Drill, 0.012f);
  EXPECT_GT(through->pfPins()[1].TopCode, 0);
  EXPECT_GT(through->pfPins()[1].BottomCode, 0);
  // The bottom-only pad is the top shape; nothing remains for the bottom.
  auto smd = packages.LookUp(c1->PackageRef());
  ASSERT_TRUE(smd);
  EXPECT_EQ(smd->Technology(), qviPackageTechnology::qvPKGTSurfaceMount);
  const int32_t code = smd->pfPins()[1].TopCode;
  ASSERT_GT(code, 0);
  EXPECT_EQ(smd->pfShapeTables().Primitives1[static_cast<size_t>(code - 8192)].Kind, 6);
  EXPECT_EQ(smd->pfPins()[1].BottomCode, 0);
  EXPECT_EQ(smd->pfShapeTables().Primitives1.size(), 2u);  // one copy for both pins

  // Rebuilding one package from the board gives it back.
  through->psRebuildFromBoard(&board);
  EXPECT_EQ(through->PinCount(), 2);
  EXPECT_EQ(through->Tag(), "FromPart");
}

// The pads of a pin are told apart by their layer's key: two trace layers of one name still
// give a bottom-only through-hole pad as the top shape with nothing left for the bottom.
TEST_F(BoardPackagesTest, TraceLayersOfOneNameKeepTheirPadsApart) {
  top->SetName("COPPER");
  bottom->SetName("COPPER");
  auto j1 = TwoPins("J1", 1, 0, kSquare, "TH");
  main->pfAddDrillPoint(0.9f, 1, 0.03f, true, 0, 1);
  main->pfAddDrillPoint(1.1f, 1, 0.03f, true, 0, 2);
  packages.MakePackagesFromParts(&board);
  auto package = packages.LookUp(j1->PackageRef());
  ASSERT_TRUE(package);
  ASSERT_EQ(package->PinCount(), 2);
  EXPECT_FLOAT_EQ(package->pfPins()[1].Drill, 0.03f);
  const int32_t code = package->pfPins()[1].TopCode;
  ASSERT_GT(code, 0);
  EXPECT_EQ(package->pfShapeTables().Primitives1[static_cast<size_t>(code - 8192)].Kind, 6);
  EXPECT_EQ(package->pfPins()[1].BottomCode, 0);
}

// The packages made from the parts are the board's GenCAD shapes under their names: a part
// without a PackageRef names its shape by reference and pin count, a second footprint of one
// PackageRef takes a counter (and loses the package it held by that name), and a part placed
// from a shape at another angle takes that angle as its rotation.
TEST_F(BoardPackagesTest, PackagesTakeTheNamesOfTheBoardsGenCADShapes) {
  auto u7 = Rows("U7", "", 14, 1, 0);
  auto u8 = Rows("U8", "SO8", 8, 3, 0);
  auto u9 = Rows("U9", "SO8", 8, 5, 0, 0.006f);  // 0.003 off once the centroid moves half of it
  auto u10 = Rows("U10", "SO8", 8, 7, 90);
  auto held = packages.Add("SO8", "SO8");
  held->SetName("SO8");
  u9->SetPackage(held);

  platform::MemoryTextWriter gencad;
  gsWriteGenCADText(board, gencad, false);
  std::vector<std::string> shapes;
  for (const std::string& line : quorvex::test::GenCadSectionLines(gencad.Text(), "SHAPES"))
    if (line.rfind("SHAPE ", 0) == 0) shapes.push_back(line.substr(6));
  const std::vector<std::string> names{"U7_14Pins", "SO8", "SO8_1"};
  EXPECT_EQ(shapes, names) << gencad.Text();
  // The export records nothing on the board.
  EXPECT_EQ(u10->pfGetGenCADShapeName(), "");
  EXPECT_EQ(top->Tag(), "");

  // The body's design source goes with it: a CAD body (2) stays one in the package.
  u7->BodyOutline()->SetDesignSource(2);
  u8->BodyOutline()->SetDesignSource(1);

  packages.MakePackagesFromParts(&board);
  std::vector<std::string> made;
  for (int32_t i = 1; i <= packages.Count(); ++i) made.push_back(packages.Item(i)->Name());
  EXPECT_EQ(made, (std::vector<std::string>{"SO8", "SO8_1", "U7_14Pins"}));
  EXPECT_EQ(packages.LookUp("U7_14Pins")->BodyOutline()->DesignSource(), 2);
  EXPECT_EQ(packages.LookUp("SO8")->BodyOutline()->DesignSource(), 1);
  EXPECT_EQ(u7->PackageRef(), "U7_14Pins");
  EXPECT_EQ(u8->PackageRef(), "SO8");
  EXPECT_EQ(u9->PackageRef(), "SO8_1");
  EXPECT_FALSE(u9->pfHeldPackage());
  EXPECT_EQ(u10->PackageRef(), "SO8");
  EXPECT_FLOAT_EQ(u10->Rotation(), 90.0f);
  // Each part records its shape and the angle it stands at against it; each layer its name.
  const std::tuple<Part*, const char*, const char*> placed[] = {{u7.get(), "U7_14Pins", "0"},
                                                                {u8.get(), "SO8", "0"},
                                                                {u9.get(), "SO8_1", "0"},
                                                                {u10.get(), "SO8", "90"}};
  for (const auto& [part, shape, rotation] : placed) {
    EXPECT_EQ(part->pfGetGenCADShapeName(), shape) << part->Name();
    EXPECT_EQ(part->pfGetGenCADRotation(), rotation) << part->Name();
  }
  EXPECT_EQ(top->Tag(), "TOP");
  EXPECT_EQ(bottom->Tag(), "BOTTOM");
  for (const std::string& name : names) {
    auto package = packages.LookUp(name);
    ASSERT_TRUE(package) << name;
    EXPECT_EQ(package->Tag(), "FromPart");
    EXPECT_EQ(package->PinCount(), name == "U7_14Pins" ? 14 : 8);
  }
  // The second footprint's pin 5 stands where that part's pin does.
  EXPECT_NEAR(packages.LookUp("SO8_1")->pfPins()[5].X - packages.LookUp("SO8")->pfPins()[5].X, 0.003f, 1e-5);
}

// A part without pins or on neither outer side is no footprint: it keeps its PackageRef and
// gives no package.
TEST_F(BoardPackagesTest, PartsWithoutPinsOrSideKeepTheirPackageRefs) {
  Rows("U1", "SO8", 8, 3, 0);
  auto logo = board.Parts()->Add("LOGO", qviSides::qvTop);
  auto inside = Rows("U2", "", 8, 5, 0);
  inside->SetSide(qviSides::qvInternal);
  packages.MakePackagesFromParts(&board);
  EXPECT_EQ(logo->PackageRef(), "");
  EXPECT_EQ(inside->PackageRef(), "");
  ASSERT_EQ(packages.Count(), 1);
  EXPECT_EQ(packages.Item(1)->Name(), "SO8");
}

// A package made from a bottom part is seen from its own side: its top pad is the one on the
// board's bottom layer and its bottom pad the one on the board's top layer.
TEST_F(BoardPackagesTest, ABottomPartsPackageHasItsOwnSidesPadOnTop) {
  auto j1 = TwoPins("J1", 1, kCircle, kSquare, "TH", qviSides::qvBottom);
  main->pfAddDrillPoint(0.9f, 1, 0.03f, true, 0, 1);
  main->pfAddDrillPoint(1.1f, 1, 0.03f, true, 0, 2);
  packages.MakePackagesFromParts(&board);
  auto package = packages.LookUp(j1->PackageRef());
  ASSERT_TRUE(package);
  ASSERT_EQ(package->PinCount(), 2);
  const GCPackagePin& pin = package->pfPins()[1];
  ASSERT_GT(pin.TopCode, 0);
  ASSERT_GT(pin.BottomCode, 0);
  const auto& shapes = package->pfShapeTables().Primitives1;
  EXPECT_EQ(shapes[static_cast<size_t>(pin.TopCode - 8192)].Kind, 6);     // the bottom layer's square
  EXPECT_EQ(shapes[static_cast<size_t>(pin.BottomCode - 8192)].Kind, 5);  // the top layer's circle
}

// A top part's through-hole pins and a bottom part's with the same pads on the same layers get
// stacks of their own: the bottom part's stack names its own side's pad TOP, in the file and in
// its package.
TEST_F(BoardPackagesTest, ATopAndABottomPartWithTheSamePadsKeepTheirOwnStacks) {
  TwoPins("J0", 1, kCircle, kSquare, "TH")->SetPackageRef("A");
  TwoPins("J1", 3, kCircle, kSquare, "TH", qviSides::qvBottom)->SetPackageRef("B");
  int32_t tool = 0;
  for (const float x : {0.9f, 1.1f, 2.9f, 3.1f}) main->pfAddDrillPoint(x, 1, 0.03f, true, 0, ++tool);

  platform::MemoryTextWriter gencad;
  gsWriteGenCADText(board, gencad, false);
  const std::string& text = gencad.Text();
  std::map<std::string, std::vector<std::string>> stacks;
  std::string stack;
  for (const std::string& line : quorvex::test::GenCadSectionLines(text, "PADSTACKS")) {
    if (line.rfind("PADSTACK ", 0) == 0) stack = line.substr(9, line.find(' ', 9) - 9);
    if (line.rfind("PAD ", 0) == 0) stacks[stack].push_back(line.substr(4));
  }
  EXPECT_EQ(stacks.size(), 2u) << text;
  std::string pinStack;
  bool inB = false;
  for (const std::string& line : quorvex::test::GenCadSectionLines(text, "SHAPES")) {
    if (line.rfind("SHAPE ", 0) == 0) inB = line == "SHAPE B";
    if (inB && line.rfind("PIN 1 ", 0) == 0) pinStack = line.substr(6, line.find(' ', 6) - 6);
  }
  EXPECT_EQ(stacks[pinStack], (std::vector<std::string>{"CIRCLE_0.05 BOTTOM 0 0", "RECT_0.04_0.04 TOP 0 0"}))
      << text;

  packages.MakePackagesFromParts(&board);
  // Package, then the kinds of its pin's top and bottom pads (5 the circle, 6 the square).
  const std::tuple<const char*, int32_t, int32_t> sides[] = {{"A", 5, 6}, {"B", 6, 5}};
  for (const auto& [name, topKind, bottomKind] : sides) {
    auto package = packages.LookUp(name);
    ASSERT_TRUE(package) << name;
    const GCPackagePin& pin = package->pfPins()[1];
    ASSERT_GT(pin.TopCode, 0) << name;
    ASSERT_GT(pin.BottomCode, 0) << name;
    const auto& shapes = package->pfShapeTables().Primitives1;
    EXPECT_EQ(shapes[static_cast<size_t>(pin.TopCode - 8192)].Kind, topKind) << name;
    EXPECT_EQ(shapes[static_cast<size_t>(pin.BottomCode - 8192)].Kind, bottomKind) << name;
  }
}

// The package build gives an unnetted pad under a netted via the via's net; a GenCAD save
// leaves the pad unnetted. Both keep the pad stack numbers the pads were placed under.
TEST_F(BoardPackagesTest, ThePackageBuildGivesAPadUnderAViaTheViasNet) {
  TwoPins("R1", 1, kCircle, 0);
  const int32_t net = board.Nets()->Add("N")->ID();
  top->pfAddPad(5, 1, kCircle, net, 0, 7, 0, "", "", static_cast<int32_t>(qviPadType::qvPTVia), 0);
  const int32_t via = top->PadCount();
  bottom->pfAddPad(5, 1, kSquare, 0, 0, 0, 0, "", "", 0, 0);
  const int32_t under = bottom->PadCount();
  main->pfAddDrillPoint(5, 1, 0.012f, true, net, 1);
  platform::MemoryTextWriter gencad;
  gsWriteGenCADText(board, gencad, false);
  EXPECT_EQ(bottom->PadNetID(under), 0);
  packages.MakePackagesFromParts(&board);
  EXPECT_EQ(bottom->PadNetID(under), net);
  EXPECT_EQ(top->pfGetPadPadStackID(via), 7);
}

TEST_F(BoardPackagesTest, CompletePackagesAreOnlyClassified) {
  auto r1 = TwoPins("R1", 1, kCircle, 0);
  r1->SetPackageRef("R");
  auto package = packages.Add("R", "R");
  package->SetName("R");
  package->psAppendPin(GCPackagePin{"1", 0, 0, "", -0.1f, 0});
  package->psAppendPin(GCPackagePin{"2", 0, 0, "", 0.1f, 0});
  package->BodyOutline()->psSetOutlineCorners(-1, -1, 1, -1, 1, 1, -1, 1);
  package->SetTechnology(qviPackageTechnology::qvPKGTThruHole);
  main->pfAddDrillPoint(0.9f, 1, 0.0119f, true, 0, 1);
  main->pfAddDrillPoint(1.1f, 1, 0.012f, true, 0, 2);
  ASSERT_TRUE(package->BodyOutline()->pfIsOutlineClosed());
  EXPECT_FALSE(pfBoardNeedsPackages(board, packages));
  packages.MakePackagesFromParts(&board);
  EXPECT_EQ(packages.Count(), 1);
  EXPECT_EQ(package->Tag(), "");
  // 0.0119 counts as no drill, 0.012 is taken; a pin without a drill makes it surface-mount
  // with its drilled pin a round through-hole pin.
  EXPECT_FLOAT_EQ(package->pfPins()[1].Drill, 0.0f);
  EXPECT_FLOAT_EQ(package->pfPins()[2].Drill, 0.012f);
  EXPECT_EQ(package->Technology(), qviPackageTechnology::qvPKGTSurfaceMount);
  EXPECT_EQ(package->pfStoredSolderProcess(), qviSolderProcessType::qvSPReflow);
  EXPECT_EQ(package->pfPins()[2].PinType, static_cast<int32_t>(qviPinType::qvPTTH_Round));
  EXPECT_FALSE(package->pfStoredPackageType().empty());
}

TEST_F(BoardPackagesTest, OnlyThroughHolePackagesAreClassifiedAgain) {
  // A complete surface-mount package (its pins have no drills) with a wave solder process, and a
  // through-hole package on a board whose only drill table is not a main one.
  main->SetHoleType(qviGCHoleType::qvHTMechanical);
  ASSERT_FALSE(board.DrillCollection()->MainDrill());
  auto complete = [&](const char* name, qviPackageTechnology technology) {
    auto package = packages.Add(name, name);
    package->psAppendPin(GCPackagePin{"1", 0, 0, "", -0.1f, 0});
    package->psAppendPin(GCPackagePin{"2", 0, 0, "", 0.1f, 0});
    package->BodyOutline()->psSetOutlineCorners(-1, -1, 1, -1, 1, 1, -1, 1);
    package->SetTechnology(technology);
    package->SetSolderProcess(qviSolderProcessType::qvSPWave);
    return package;
  };
  auto sm = complete("SM", qviPackageTechnology::qvPKGTSurfaceMount);
  auto th = complete("TH", qviPackageTechnology::qvPKGTThruHole);
  TwoPins("U1", 1, kCircle, 0)->SetPackageRef("SM");
  TwoPins("U2", 3, kCircle, 0)->SetPackageRef("TH");
  packages.MakePackagesFromParts(&board);  // every part has its package: only the drill fit runs
  EXPECT_EQ(packages.Count(), 2);
  EXPECT_EQ(sm->pfStoredSolderProcess(), qviSolderProcessType::qvSPWave);
  EXPECT_TRUE(sm->pfStoredPackageType().empty());
  EXPECT_EQ(th->pfStoredSolderProcess(), qviSolderProcessType::qvSPReflow);
  EXPECT_FALSE(th->pfStoredPackageType().empty());
}

TEST(PackageProductShapes, CopiedOnceWithTheirElements) {
  ResetLibraryState();
  Product product;
  auto& tables = product.pfShapeTables();
  tables.Primitives1.push_back(Primitive1Entry{5, 0.05f, 0.05f, 0});
  ComplexPrimitiveEntry complex;
  complex.Parts.push_back(ComplexPart{0.1f, 0, 0, false, kCircle});
  tables.ComplexPrimitives.push_back(complex);
  GCPackage package;
  package.psAppendPin(GCPackagePin{"1", 0, 0, "", 0, 0});
  EXPECT_EQ(package.pfImportProductShape(product, kCircle, 0.5f), kCircle);
  EXPECT_EQ(package.pfImportProductShape(product, kCircle, 0.5f), kCircle);
  EXPECT_FLOAT_EQ(package.pfShapeTables().Primitives1[1].D3, 0.5f);
  // An index beyond the product's table leaves the new package entry empty.
  EXPECT_EQ(package.pfImportProductShape(product, 8200, 0), kSquare);
  ASSERT_EQ(package.pfShapeTables().Primitives1.size(), 3u);
  EXPECT_EQ(package.pfShapeTables().Primitives1[2].Kind, 0);
  EXPECT_FLOAT_EQ(package.pfShapeTables().Primitives1[2].D1, 0.0f);
  EXPECT_EQ(package.pfImportProductShape(product, 95000, 0), 0);  // a PRIMITIVES3 shape
  // A complex primitive brings its element shapes, named by the package's own codes.
  const int32_t code = package.pfImportProductShape(product, 200001, 0);
  ASSERT_EQ(code, 200001);
  EXPECT_EQ(package.pfShapeTables().ComplexPrimitives[1].Parts[1].ShapeCode, kCircle);
  EXPECT_EQ(package.pfShapeTables().Primitives1.size(), 3u);
  // A product shape code handed for a pin, and a pin number out of range.
  package.psSetPinShapeFromCode(1, kCircle, product, 0.5f);
  EXPECT_EQ(package.pfPins()[1].TopCode, kCircle);
  package.psSetPinShapeFromCode(2, 200001, product, 0);
  EXPECT_EQ(package.PinCount(), 1);

  // Two pins naming the same primitive share one copy; a missing primitive gives 0.
  Primitives primitives;
  primitives.CircleDef("C50", "0.05");
  GCPackage fresh;
  const int32_t first = fresh.pfShapeFromPrimitiveRef("C50", product, primitives, 0);
  EXPECT_GT(first, 0);
  EXPECT_EQ(fresh.pfShapeFromPrimitiveRef("C50", product, primitives, 0), first);
  EXPECT_EQ(fresh.pfShapeTables().Primitives1.size(), 2u);
  EXPECT_EQ(fresh.pfShapeFromPrimitiveRef("NONE", product, primitives, 0), 0);
  ResetLibraryState();
}

TEST(PackageProductShapes, AComplexPadMeasuresTheElementsItBrought) {
  // The product's complex pad is one 0.1 x 0.02 rectangle, its second PRIMITIVES1 entry; the
  // package holds no second entry of its own, so the element must come along under a package code.
  ResetLibraryState();
  Product product;
  auto& tables = product.pfShapeTables();
  tables.Primitives1.push_back(Primitive1Entry{5, 0.05f, 0.05f, 0});
  tables.Primitives1.push_back(Primitive1Entry{6, 0.1f, 0.02f, 0});
  ComplexPrimitiveEntry complex;
  complex.Parts.push_back(ComplexPart{0, 0, 0, false, kSquare});
  tables.ComplexPrimitives.push_back(complex);
  GCPackage package;
  package.psAppendPin(GCPackagePin{"1", 0, 0, "", 0, 0});
  package.psSetPinShapeFromCode(1, 200001, product, 0);  // the closed-shape callback of a pin
  ASSERT_EQ(package.pfPins()[1].TopCode, 200001);
  EXPECT_FLOAT_EQ(package.FootPrint(1, qviPadMetric::qvPMWidth, qviSides::qvTop), 0.1f);
  EXPECT_FLOAT_EQ(package.FootPrint(1, qviPadMetric::qvPMHeight, qviSides::qvTop), 0.02f);
  ResetLibraryState();
}

TEST_F(BoardPackagesTest, BodyPlacedOnThePartFromTheFirstBodyWithAnArtwork) {
  Product product;
  ArtWorks artWorks;
  artWorks.ArtWorkDef("BODY");
  GCPackage package;
  package.psAnnounceBody();
  package.psAddBodyRecord({"MISSING", "TOP"});
  package.psAnnounceBody();
  package.psAddBodyRecord({"BODY", "TOP"});
  package.BodyOutline()->psSetOutlineCorners(-1, -0.5f, 1, -0.5f, 1, 0.5f, -1, 0.5f);
  auto part = board.Parts()->Add("U1", qviSides::qvTop);
  package.psPlaceOnPart(product, *part, artWorks, 5, 6, 90, 0);
  EXPECT_TRUE(package.pfArtworksCompiled());
  EXPECT_FLOAT_EQ(part->PackageOrigin(qviAxes::qvXAxis), 5.0f);
  // Turned a quarter about the package origin and moved to the placement.
  EXPECT_GT(part->BodyOutline()->FindVertex(5.5f, 5), 0);
  std::vector<std::string> errors;
  for (int32_t i = 1; i <= State().loadErrors.count; ++i)
    errors.push_back(State().loadErrors.slots[static_cast<size_t>(i)].name);
  // Reported by the placement and again by the artwork compile it starts.
  EXPECT_EQ(errors, (std::vector<std::string>{"MISSING", "MISSING"}));
}

TEST_F(BoardPackagesTest, ABodyWhoseArtworkDrawsNothingStillSetsThePackageOrigin) {
  // The artwork exists but gives the outline no vertex; the part's pins are not the package's, so
  // the placement is its package origin all the same.
  Product product;
  ArtWorks artWorks;
  artWorks.ArtWorkDef("EMPTY");
  GCPackage package;
  package.psAnnounceBody();
  package.psAddBodyRecord({"EMPTY", "TOP"});
  package.psAnnouncePin();
  package.psAddPinRecord({"1", "", "", "", "", "0"});
  auto part = board.Parts()->Add("U1", qviSides::qvTop);
  package.psPlaceOnPart(product, *part, artWorks, 5, 6, 0, 0);
  EXPECT_TRUE(package.pfArtworksCompiled());
  EXPECT_EQ(package.BodyOutline()->VertexCount(), 0);
  EXPECT_FLOAT_EQ(part->PackageOrigin(qviAxes::qvXAxis), 5.0f);
  EXPECT_FLOAT_EQ(part->PackageOrigin(qviAxes::qvYAxis), 6.0f);
}

TEST_F(BoardPackagesTest, PlacedBodiesWidenTheExtentsUnlessHeldAndNeedAnArtwork) {
  Product product;
  ArtWorks artWorks;
  GenCamTables& gc = State().gencam;
  // A package without bodies places its own outline; its corners widen the extents.
  GCPackage plain;
  plain.BodyOutline()->psSetOutlineCorners(-1, -0.5f, 1, -0.5f, 1, 0.5f, -1, 0.5f);
  auto part = board.Parts()->Add("U1", qviSides::qvTop);
  plain.psPlaceOnPart(product, *part, artWorks, 5, 6, 0, 0);
  EXPECT_GT(part->BodyOutline()->FindVertex(6, 6.5f), 0);
  EXPECT_FLOAT_EQ(gc.extMinX, 4.0f);
  EXPECT_FLOAT_EQ(gc.extMaxX, 6.0f);
  EXPECT_FLOAT_EQ(gc.extMinY, 5.5f);
  EXPECT_FLOAT_EQ(gc.extMaxY, 6.5f);
  // Held extents stay as they are.
  gc.extentsFrozen = true;
  auto held = board.Parts()->Add("U2", qviSides::qvTop);
  plain.psPlaceOnPart(product, *held, artWorks, 50, 60, 0, 0);
  EXPECT_GT(held->BodyOutline()->FindVertex(51, 60.5f), 0);
  EXPECT_FLOAT_EQ(gc.extMaxX, 6.0f);
  gc.extentsFrozen = false;
  // A package whose only body names a missing artwork places nothing.
  GCPackage missing;
  missing.psAnnounceBody();
  missing.psAddBodyRecord({"GONE", "TOP"});
  missing.BodyOutline()->psSetOutlineCorners(-1, -0.5f, 1, -0.5f, 1, 0.5f, -1, 0.5f);
  auto bare = board.Parts()->Add("U3", qviSides::qvTop);
  missing.psPlaceOnPart(product, *bare, artWorks, 5, 6, 0, 0);
  EXPECT_EQ(bare->BodyOutline()->VertexCount(), 0);
  EXPECT_FLOAT_EQ(gc.extMaxX, 6.0f);
}

}  // namespace
}  // namespace qsb
