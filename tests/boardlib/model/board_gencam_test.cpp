// A board's block of the BOARDS section and its GenCAM compile: block ends, holes, the yield
// periods of the part and net loops, holes placed once, the layer clean-up, the default
// outline's visibility, drill names and the compile's tag; the part checks of the compile.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/layers/line_transforms.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

GCStatement St(const std::string& keyword, const std::string& params = {}) {
  GCStatement s;
  s.Keyword = keyword;
  s.Params = params;
  s.Code = keyword.empty() ? 32 : static_cast<int16_t>(static_cast<unsigned char>(keyword[0]));
  return s;
}

class BoardGenCamTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    system_ = System::Create();
    product_ = system_->Products().Add("Panel");
    board_ = product_->CircuitBoards().Add("B", "B");
    board_->psSetContainer(product_.get());
    gsInitGCWorkspace();
  }
  void TearDown() override {
    platform::SetEventPump(nullptr);
    board_.reset();
    product_.reset();
    system_.reset();
    LibraryTest::TearDown();
  }
  // Pump calls of one compile of the board.
  int64_t CompilePumps() {
    auto pump = std::make_shared<platform::ScriptedEventPump>(-1, nullptr);
    platform::SetEventPump(pump);
    board_->psCompileGenCAMBoard(*product_, 2);
    platform::SetEventPump(nullptr);
    return pump->Calls();
  }
  std::shared_ptr<System> system_;
  std::shared_ptr<Product> product_;
  std::shared_ptr<CircuitBoard> board_;
  std::vector<GCStatement> none_;
};

TEST_F(BoardGenCamTest, BlockReadStopsAtTheNextBoardOrAssembly) {
  const int32_t point = gfStoreGCPoint(1.0f, 2.0f);
  struct Case {
    const char* ender;
    bool ends;
  };
  const Case cases[] = {{"BOARD", true},
                        {"ASSEMBLY", true},
                        {"BAREBOARDTEST", false},
                        {"board", false},
                        {"ASSEMBLYREF", false}};
  for (const Case& c : cases) {
    auto board = std::make_shared<CircuitBoard>();
    const std::vector<GCStatement> st = {St("BOARD", "B1"), St("HOLE", "PS|" + std::to_string(point) + "|45"),
                                         St(c.ender, "X"), St("USING", "G1"), St("BOARD", "B2")};
    int32_t index = 1;
    board->psReadGenCAMBoard(st, index, product_->Primitives(), none_, none_, none_);
    EXPECT_EQ(index, c.ends ? 1 : 3) << c.ender;
    EXPECT_EQ(board->Using(), c.ends ? "" : "G1") << c.ender;
    EXPECT_EQ(board->Tag(), "LoadingGenCAM");
  }
  // The block at the end of the section stops on its last statement.
  auto last = std::make_shared<CircuitBoard>();
  const std::vector<GCStatement> st = {St("BOARD", "B1"), St("USING", "G2")};
  int32_t index = 1;
  last->psReadGenCAMBoard(st, index, product_->Primitives(), none_, none_, none_);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(last->Using(), "G2");
}

TEST_F(BoardGenCamTest, HoleStatementsAreCheckedAndRecorded) {
  const int32_t point = gfStoreGCPoint(1.0f, 2.0f);
  struct Case {
    std::vector<std::string> fields;
    bool taken;
    bool referenced;  // a hole reference was added
    const char* padStack;
    int32_t point;
    float rotation;
  };
  const Case cases[] = {
      {{"PS", std::to_string(point)}, true, true, "PS", point, 0.0f},
      {{"PS", std::to_string(point), "90"}, true, true, "PS", point, 90.0f},
      {{"PS"}, false, true, "", 0, 0.0f},  // too few fields: the reference stays, entry empty
      {{"PS", "99999"}, false, false, "", 0, 0.0f},  // no such point
      {{"PS", "x"}, false, false, "", 0, 0.0f},
  };
  for (const Case& c : cases) {
    ModelRootState().holes.clear();
    auto board = std::make_shared<CircuitBoard>();
    EXPECT_EQ(board->pfAddGenCAMHole(c.fields), c.taken) << c.fields.size();
    ASSERT_EQ(board->pfHoleRefs().size(), c.referenced ? 2u : 1u);
    if (!c.referenced) continue;
    EXPECT_EQ(board->pfHoleRefs()[1], std::make_pair(3, 1));
    EXPECT_EQ(ModelRootState().holes[0].PadStack, c.padStack);
    EXPECT_EQ(ModelRootState().holes[0].Point, c.point);
    EXPECT_FLOAT_EQ(ModelRootState().holes[0].Rotation, c.rotation);
  }
  // Inside a block: a HOLE at no point of the table is a parse error; a short HOLE is not, its
  // empty reference is reported by the compile as a missing pad stack.
  ModelRootState().holes.clear();
  std::vector<GCStatement> st = {St("BOARD", "B1"), St("HOLE", "PS|99999"), St("HOLE", "PS")};
  int32_t index = 1;
  board_->psReadGenCAMBoard(st, index, product_->Primitives(), none_, none_, none_);
  EXPECT_EQ(LoadErrorCount(qviFileErrorClass::qvFECParse), 1);
  ASSERT_EQ(board_->pfHoleRefs().size(), 2u);
  board_->psCompileGenCAMBoard(*product_, 2);
  EXPECT_EQ(LoadErrorCount(qviFileErrorClass::qvFECCompile), 1);
}

TEST_F(BoardGenCamTest, OutlineWithoutShapeIsAParseError) {
  std::vector<GCStatement> st = {St("OUTLINE", "EDGE|LD"), St("HOLE", "PS|0")};
  int32_t index = 0;
  EXPECT_TRUE(board_->pfAddGenCAMOutline(st, index, product_->Primitives()));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(LoadErrorCount(qviFileErrorClass::qvFECParse), 1);
  EXPECT_FALSE(board_->Layers()->Item("OUTLINE"));
  // So the statement after a failed outline is still read as the board's own.
  {
    const int32_t point = gfStoreGCPoint(1.0f, 2.0f);
    auto board = std::make_shared<CircuitBoard>();
    const std::vector<GCStatement> block = {St("BOARD", "B1"), St("OUTLINE", "EDGE|LD"),
                                            St("HOLE", "PS|" + std::to_string(point))};
    int32_t at = 1;
    board->psReadGenCAMBoard(block, at, product_->Primitives(), none_, none_, none_);
    EXPECT_EQ(board->pfHoleRefs().size(), 2u) << "the HOLE after the bad OUTLINE is read";
  }
  // A circle is a shape: the outline layer is made under its fixed key.
  st = {St("OUTLINE", "EDGE|LD"), St("CIRCLE", "1|0")};
  EXPECT_TRUE(board_->pfAddGenCAMOutline(st, index, product_->Primitives()));
  EXPECT_EQ(index, 1);
  auto layer = board_->Layers()->Item("OUTLINE");
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->Name(), "EDGE");
  // The outline needs its name and line description.
  st = {St("OUTLINE", "EDGE"), St("CIRCLE", "1|0")};
  index = 0;
  EXPECT_FALSE(board_->pfAddGenCAMOutline(st, index, product_->Primitives()));
  EXPECT_EQ(LoadErrorCount(qviFileErrorClass::qvFECParse), 3);
}

TEST_F(BoardGenCamTest, PartAndNetLoopsYieldEveryTenth) {
  const int64_t base = CompilePumps();
  struct Case {
    int32_t parts, nets;
    int64_t extra;  // pumps beyond an empty board's
  };
  // 5 parts: period 1, a yield after every second part (2); 25 parts: period 2 (2.5 to even),
  // every third (8). Nets, both passes: 10 nets period 1 (5 + 5), 14 nets 1 (7 + 7), 15 nets 2
  // (1.5 to 2: 5 + 5), 25 nets 2 (8 + 8).
  const Case cases[] = {{5, 0, 2}, {25, 0, 8}, {0, 10, 10}, {0, 14, 14}, {0, 15, 10}, {0, 25, 16}};
  for (const Case& c : cases) {
    board_ = product_->CircuitBoards().Add("C", "C" + std::to_string(c.parts) + "_" + std::to_string(c.nets));
    board_->psSetContainer(product_.get());
    for (int32_t i = 1; i <= c.parts; ++i) board_->Parts()->Add("U" + std::to_string(i));
    for (int32_t i = 1; i <= c.nets; ++i) board_->Nets()->Add("N" + std::to_string(i));
    EXPECT_EQ(CompilePumps() - base, c.extra) << c.parts << " parts, " << c.nets << " nets";
  }
}

TEST_F(BoardGenCamTest, CompileTagsAndPlacesHolesOnce) {
  // A hole of a missing pad stack is reported each time it is placed.
  const int32_t point = gfStoreGCPoint(1.0f, 1.0f);
  ASSERT_TRUE(board_->pfAddGenCAMHole({"NOSTACK", std::to_string(point)}));
  board_->SetTag("LoadingGenCAM");
  board_->psCompileGenCAMBoard(*product_, 2);
  EXPECT_EQ(LoadErrorCount(qviFileErrorClass::qvFECCompile), 1);
  EXPECT_EQ(board_->Tag(), "LoadingGenCAM|GCCompiled");
  EXPECT_TRUE(board_->pfReady());
  EXPECT_EQ(board_->pfHoleRefs().size(), 1u);
  ASSERT_TRUE(board_->pfHoleRefs().size() == 1);
  ASSERT_TRUE(board_->pfAddGenCAMHole({"NOSTACK", std::to_string(point)}));
  board_->psCompileGenCAMBoard(*product_, 2);
  EXPECT_EQ(LoadErrorCount(qviFileErrorClass::qvFECCompile), 1) << "a ready board places no holes";
  EXPECT_EQ(board_->Tag(), "LoadingGenCAM|GCCompiled") << "the mark is made once";

  auto fresh = product_->CircuitBoards().Add("F", "F");
  fresh->psSetContainer(product_.get());
  fresh->psCompileGenCAMBoard(*product_, 2);
  EXPECT_EQ(fresh->Tag(), "GCCompiled");
  EXPECT_EQ(fresh->DrillCollection()->Item("Main")->Name(), "Main");
  EXPECT_EQ(fresh->DrillCollection()->Item("Tooling")->HoleType(), qviGCHoleType::qvHTTooling);
  EXPECT_EQ(fresh->DrillCollection()->Item("Main")->FromLayer(), "Top");
  EXPECT_FALSE(ModelRootState().compiling);
  EXPECT_FALSE(State().gencam.throughDrills[0]);
}

TEST_F(BoardGenCamTest, LayerCleanUpDropsOnlyUnusedLayersTheCompileMade) {
  auto layers = board_->Layers();
  // Layers the board had before the compile stay, loaded or not.
  auto keptInner = layers->Add("KEPTINNER", qviLayerTypes::qvLTConductor, "Mid2");
  auto keptMask = layers->Add("MASK", qviLayerTypes::qvLTSolderMask, "Bottom");
  // Layers made while the parts compile (here by the pump after the second part).
  board_->Parts()->Add("U1");
  board_->Parts()->Add("U2");
  std::string top, inner, legend, drawn;
  platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(1, [&] {
    top = layers->Add("TOPCU", qviLayerTypes::qvLTConductor, "Top")->Key();
    inner = layers->Add("INNER", qviLayerTypes::qvLTConductor, "Mid1")->Key();
    legend = layers->Add("SILK", qviLayerTypes::qvLTSilkScreen, "Top")->Key();
    auto d = layers->Add("SILKB", qviLayerTypes::qvLTSilkScreen, "Bottom");
    d->pfAddLineSegment(0, 0, 1, 1, 8192, 0);
    drawn = d->Key();
  }));
  board_->psCompileGenCAMBoard(*product_, 2);
  platform::SetEventPump(nullptr);
  ASSERT_FALSE(top.empty());
  EXPECT_TRUE(layers->Item(top)) << "an unloaded outer conductor stays";
  EXPECT_FALSE(layers->Item(inner));
  EXPECT_FALSE(layers->Item(legend));
  EXPECT_TRUE(layers->Item(drawn));
  EXPECT_TRUE(layers->Item(keptInner->Key()));
  EXPECT_TRUE(layers->Item(keptMask->Key()));
}

// The closest-pad cells answer only while a compile runs: its end gives them back, with the
// spare room of the layers' tables, and a later compile files them again to the same answers.
TEST_F(BoardGenCamTest, CompileEndGivesBackPadCellsAndSpareRoom) {
  auto top = board_->Layers()->Add("TOPCU", qviLayerTypes::qvLTConductor, "Top");
  const int32_t code = board_->pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.02f, 0.02f, 0, 0);
  for (int32_t i = 0; i < 40; ++i)
    top->pfAddPad(0.1f * static_cast<float>(i % 8), 0.1f * static_cast<float>(i / 8), code, 0, 0, 0, 0, "",
                  "P" + std::to_string(i), 0, 0);
  board_->Parts()->Add("U1");
  board_->Parts()->Add("U2");
  // The pads near a point by name, as a look-up of the compile (run by the pump) lists them.
  auto nearNames = [&] {
    std::vector<int32_t> found;
    top->FindClosestPads(0.3f, 0.2f, 0.15f, found);
    std::vector<std::string> names;
    for (size_t k = 1; k < found.size(); ++k) names.push_back(top->PadName(found[k]));
    return names;
  };
  std::vector<std::string> during;
  size_t cellBytes = 0;
  auto compileWithLookUp = [&] {
    during.clear();
    cellBytes = 0;
    platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(1, [&] {
      during = nearNames();
      cellBytes = top->pfPadCellsBytes();
    }));
    board_->psCompileGenCAMBoard(*product_, 2);
    platform::SetEventPump(nullptr);
  };
  compileWithLookUp();
  ASSERT_GT(cellBytes, 0u) << "the compile's look-up reads the cells";
  const std::vector<std::string> first = during;
  ASSERT_GT(first.size(), 2u);
  EXPECT_EQ(top->pfPadCellsBytes(), 0u);
  EXPECT_EQ(top->Lines().capacity(), top->Lines().size());
  EXPECT_EQ(top->Pads().capacity(), top->Pads().size());
  EXPECT_EQ(nearNames(), first) << "the walk after the compile";

  compileWithLookUp();
  EXPECT_GT(cellBytes, 0u) << "a later compile files the cells again";
  EXPECT_EQ(during, first);
  EXPECT_EQ(top->pfPadCellsBytes(), 0u);

  // The trimmed tables take appends as before.
  top->pfAddPad(5.0f, 5.0f, code, 0, 0, 0, 0, "", "LATE", 0, 0);
  std::vector<int32_t> found;
  ASSERT_EQ(top->FindClosestPads(5.0f, 5.0f, 0.01f, found), 1);
  EXPECT_EQ(top->PadName(found[1]), "LATE");
}

// Probes read from CAD data name their layer by a GenCAM reference; the compile finds the layer
// through its alias too and gives the probe that layer's side.
TEST_F(BoardGenCamTest, CompileGivesCadProbesTheSideOfTheirAliasedLayer) {
  auto layers = board_->Layers();
  auto solder = layers->Add("SOLDER", qviLayerTypes::qvLTConductor, "Bottom");
  layers->psAddLayerAlias(solder->Key(), "Stack.QX_BOTTOMTRACELAYER");
  auto set = board_->Fixtures()->Add("MFK|", "MFK|");
  ASSERT_EQ(set->TestProbe("7", "ICT", "100", "0", "0", "Stack.QX_BOTTOMTRACELAYER", "", "", ""), 1);
  ASSERT_EQ(set->TPSide(1), qviSides::qvNone);
  board_->psCompileGenCAMBoard(*product_, 2);
  EXPECT_EQ(set->TPSide(1), qviSides::qvBottom);
}

TEST_F(BoardGenCamTest, DefaultOutlineShowsUnlessTheOutlineLayerIsDrawn) {
  for (int32_t segments : {2, 3, 4}) {
    board_ = product_->CircuitBoards().Add("O", "O" + std::to_string(segments));
    board_->psSetContainer(product_.get());
    board_->Parts()->Add("U1", qviSides::qvTop, 0.5f, 0.5f);
    std::string key = "OUTLINE";
    auto outline = board_->Layers()->Add("EDGE", qviLayerTypes::qvLTOutline, "", &key);
    const float xs[] = {0, 1, 1, 0, 0};
    const float ys[] = {0, 0, 1, 1, 0};
    for (int32_t i = 0; i < segments; ++i)
      outline->pfAddLineSegment(xs[i], ys[i], xs[i + 1], ys[i + 1], 8192, 0);
    ASSERT_EQ(outline->pfCountDrawRecords(), segments);
    board_->psCompileGenCAMBoard(*product_, 2);
    auto polygon = board_->pfOutlinePolygon();
    ASSERT_TRUE(polygon) << segments;
    EXPECT_EQ(polygon->Visible(), segments < 4) << segments;
  }
}

TEST_F(BoardGenCamTest, DrillNamesFollowTheHoleType) {
  auto layers = board_->Layers();
  layers->Add("MID", qviLayerTypes::qvLTConductor, "Mid1");
  auto drills = board_->DrillCollection();
  struct Case {
    qviGCHoleType type;
    const char* from;
    const char* name;
  };
  const Case cases[] = {{qviGCHoleType::qvHTElectrical, "Top", "Main"},
                        {qviGCHoleType::qvHTElectrical, "MID", "IVia"},
                        {qviGCHoleType::qvHTMechanical, "Top", "Mechanical"},
                        {qviGCHoleType::qvHTTooling, "Top", "Tooling"},
                        {qviGCHoleType::qvHTNone, "Top", ""}};
  int32_t n = 0;
  for (const Case& c : cases) {
    auto drill = drills->Add("D" + std::to_string(++n));
    drill->SetHoleType(c.type);
    drill->SetFromLayer(c.from);
    drill->SetToLayer("Bottom");
    EXPECT_EQ(gfGetDrillNameByHoleType(board_.get(), *drill), c.name) << c.from;
  }
}

TEST_F(BoardGenCamTest, CompileOfAnEmptyBoardLeavesItReady) {
  auto board = std::make_shared<CircuitBoard>();
  EXPECT_EQ(board->Compile(), 0);
  EXPECT_TRUE(board->pfReady());
  board->psRefreshAfterPartChanges();
  EXPECT_TRUE(board->pfReady());
  EXPECT_FALSE(board->pfFitPackageDrills());
}

// The package fit asks the product's library and changes nothing in it: a part whose package is
// missing counts as a problem, it does not add an empty package (which the next package build
// would take for a complete one and leave without pins).
TEST_F(BoardGenCamTest, PackageFitReadsTheLibraryWithoutAddingToIt) {
  auto part = board_->Parts()->Add("U1", qviSides::qvTop);
  part->SetPackageRef("DIP2");
  part->pfAddPin("1", 0.9f, 1, 1, false, 0, 0, 0, false, 0);
  part->pfAddPin("2", 1.1f, 1, 1, false, 0, 0, 0, false, 0);
  EXPECT_TRUE(board_->pfFitPackageDrills());
  EXPECT_EQ(product_->Packages().Count(), 0);

  // With its package complete, the part fits, and the through-hole package takes the main drills.
  auto package = product_->Packages().Add("DIP2", "DIP2");
  package->SetName("DIP2");
  package->psAppendPin(GCPackagePin{"1", 0, 0, "", -0.1f, 0});
  package->psAppendPin(GCPackagePin{"2", 0, 0, "", 0.1f, 0});
  package->BodyOutline()->psSetOutlineCorners(-1, -1, 1, -1, 1, 1, -1, 1);
  package->SetTechnology(qviPackageTechnology::qvPKGTThruHole);
  auto main = board_->DrillCollection()->Add("", "Main");
  main->SetHoleType(qviGCHoleType::qvHTElectrical);
  main->psSetDrillSpan(1);
  main->pfAddDrillPoint(0.9f, 1, 0.03f, true, 0, 1);
  main->pfAddDrillPoint(1.1f, 1, 0.03f, true, 0, 2);
  EXPECT_FALSE(board_->pfFitPackageDrills());
  EXPECT_EQ(product_->Packages().Count(), 1);
  EXPECT_FLOAT_EQ(package->pfPins()[1].Drill, 0.03f);
  EXPECT_FLOAT_EQ(package->pfPins()[2].Drill, 0.03f);
}

TEST_F(BoardGenCamTest, ViaNamesCountOnlyForViaTexts) {
  EXPECT_EQ(board_->pfGetNextViaName("VIA30"), "Via1");
  EXPECT_EQ(board_->pfGetNextViaName("pad"), "");
  EXPECT_EQ(board_->pfGetNextViaName("myvia"), "Via2");
  EXPECT_EQ(board_->pfGetNextViaName("Via"), "Via3");
}

TEST_F(BoardGenCamTest, PinAtPointTestsPadsOnlyNearThePin) {
  auto part = board_->Parts()->Add("U1", qviSides::qvTop, 1.0f, 1.0f);
  const int32_t code = board_->pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.5f, 0.5f, 0, 0);
  part->PinAdd1("1", 1.0f, 1.0f, qviSides::qvTop, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  board_->Parts()->pfPinTable()[1].ShapeCode = code;
  struct Case {
    float x, y;
    int32_t side;
    const char* pin;
  };
  const Case cases[] = {
      {1.05f, 1.0f, 1, "1"}, {1.0f, 1.0f, 2, ""}, {1.1f, 1.0f, 1, ""}, {1.0f, 1.0999f, 1, "1"}};
  for (const Case& c : cases) {
    std::shared_ptr<Part> found;
    EXPECT_EQ(board_->pfGetPinAtPoint(c.x, c.y, c.side, found), c.pin) << c.x << "," << c.y;
    EXPECT_EQ(found != nullptr, std::string(c.pin) == "1");
  }
}

TEST_F(BoardGenCamTest, BallGridPinsOfSurfaceMountPartsLoseAccess) {
  const int32_t circle = board_->pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.02f, 0.02f, 0, 0);
  const int32_t square = board_->pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 0.02f, 0.02f, 0, 0);
  struct Case {
    const char* packageRef;
    const char* technology;
    int32_t pins;
    bool circlesClosed;
  };
  const Case cases[] = {{"BGA256", "SM", 4, true},
                        {"u-bga", "SM", 4, true},
                        {"QFP50", "SM", 50, true},
                        {"QFP49", "SM", 49, false},
                        {"BGA256", "TH", 4, false}};
  int32_t n = 0;
  for (const Case& c : cases) {
    auto part = board_->Parts()->Add("U" + std::to_string(++n), qviSides::qvTop, 0, 0);
    part->SetPackageRef(c.packageRef);
    part->SetTechnology(c.technology);
    for (int32_t i = 1; i <= c.pins; ++i) {
      part->PinAdd1(std::to_string(i), i * 0.1f, n * 1.0f, qviSides::qvTop, 0, qviAccessType::qvATAccessible,
                    qviPinConnect::qviPMNone);
    }
    for (int32_t i = 1; i <= c.pins; ++i) {
      const int32_t row = board_->Parts()->pfPinTableCount() - c.pins + i;
      board_->Parts()->pfPinTable()[static_cast<size_t>(row)].ShapeCode = i == 1 ? square : circle;
    }
  }
  board_->psSetBallGridPinAccess();
  n = 0;
  for (const Case& c : cases) {
    auto part = board_->Parts()->Item("U" + std::to_string(++n));
    ASSERT_TRUE(part);
    const auto closed = c.circlesClosed ? qviAccessType::qvATNoAccess : qviAccessType::qvATAccessible;
    EXPECT_EQ(part->PinAccess(1), qviAccessType::qvATAccessible) << c.packageRef << " square pad";
    EXPECT_EQ(part->PinAccess(2), closed) << c.packageRef << " " << c.technology << " " << c.pins;
  }
}

}  // namespace
}  // namespace qsb
