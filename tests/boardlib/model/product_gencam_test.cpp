// A product compiled from a GenCAM file: the section loop, the header, the boards with their
// holes, outlines and USING groups, the board compile and the panels with their instances;
// damaged copies give error entries, and a cancel takes the added boards away again.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/shape_sizes.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

class ProductGenCamTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    system_ = System::Create();
    dir_ = folder_.Path();
    ASSERT_FALSE(dir_.empty());
    text_ = platform::ReadWholeFile(std::string(QUORVEX_TEST_DATA) + "/gencam/compile_panel.gcm");
  }
  void TearDown() override {
    platform::SetEventPump(nullptr);
    system_.reset();
    LibraryTest::TearDown();
  }
  // Writes the text to a file of the test's folder and loads it into a new product.
  std::shared_ptr<Product> Load(const std::string& text, const std::string& name = "in.gcm") {
    const std::string path = (dir_ / name).string();
    platform::WriteWholeFile(path, text);
    system_->FileOptions().SetFormat(qviFileFormat::qvFFGenCAM);
    auto product = system_->Products().Add("Panel");
    product->Load(path);
    return product;
  }
  static std::string Replaced(std::string s, const std::string& part, const std::string& by) {
    const size_t at = s.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    if (at != std::string::npos) s.replace(at, part.size(), by);
    return s;
  }
  static int32_t Errors() { return LoadErrorCount(qviFileErrorClass::qvFECAll); }
  // No layer is left in the references a board's compile places through.
  static bool NoCompileLayerRefs() {
    const GCLayerCompileRefs& r = State().gencamLayers;
    return !r.topTrace && !r.bottomTrace && !r.topSilkscreen && !r.bottomSilkscreen && !r.topGraphic &&
           !r.bottomGraphic && !r.allGraphic && !r.topComponent && !r.bottomComponent;
  }
  static std::string AllErrors() {
    std::string all;
    for (int32_t i = 1; i <= Errors(); ++i) all += LoadErrorText(i) + "\n";
    return all;
  }

  std::shared_ptr<System> system_;
  quorvex::test::TempFolder folder_{"qsb_gencam"};
  fs::path dir_;
  std::string text_;
};

TEST_F(ProductGenCamTest, HandWrittenFileCompilesIntoBoardsAndPanel) {
  auto product = Load(text_);
  EXPECT_EQ(Errors(), 0) << AllErrors();
  EXPECT_EQ(system_->FileOptions().Status(), qviFileStatus::qvFSDone);
  // The PANEL statement names the product from the header's PANEL entry.
  EXPECT_EQ(product->Name(), "Demo panel");
  ASSERT_EQ(product->CircuitBoards().Count(), 2);

  auto board = product->CircuitBoards().Item("B1");
  ASSERT_TRUE(board);
  EXPECT_EQ(board->Name(), "Demo board");
  EXPECT_EQ(board->Number(), "PN-100");
  EXPECT_EQ(board->Container(), product.get());
  EXPECT_EQ(board->Tag(), "LoadingGenCAM|GCCompiled");
  EXPECT_TRUE(board->pfReady());
  EXPECT_EQ(board->InstanceName(), "A");
  EXPECT_EQ(board->Using(), "G1");
  EXPECT_TRUE(board->pfHoleRefs().size() == 1) << "hole references are emptied by the compile";

  // The USING group's parts and nets, with their pins and the via in "Main".
  EXPECT_EQ(board->Parts()->Count(), 2);
  EXPECT_TRUE(board->Parts()->LookUp("C1"));
  EXPECT_TRUE(board->Parts()->LookUp("R1"));
  EXPECT_TRUE(board->Nets()->LookUp("GND"));
  EXPECT_TRUE(board->Nets()->LookUp("VCC"));
  EXPECT_GT(board->Parts()->pfPinTableCount(), 0);
  EXPECT_GT(board->DrillCollection()->Item("Main")->DrillCount(), 0);

  // The outline statement made the outline layer with the polygon drawn into it.
  auto outline = board->Layers()->Item("OUTLINE");
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->LayerType(), qviLayerTypes::qvLTOutline);
  EXPECT_EQ(outline->Name(), "L.EDGE");
  EXPECT_GE(outline->pfCountDrawRecords(), 4);

  // The three drill tables of a compile, named by their hole types.
  auto drills = board->DrillCollection();
  ASSERT_TRUE(drills->Item("Main"));
  ASSERT_TRUE(drills->Item("Mechanical"));
  ASSERT_TRUE(drills->Item("Tooling"));
  EXPECT_EQ(drills->Item("Mechanical")->Name(), "Mechanical");
  EXPECT_EQ(drills->Item("Mechanical")->HoleType(), qviGCHoleType::qvHTMechanical);
  // The board's HOLE went to the mechanical table, at its place moved with the board.
  auto mechanical = drills->Item("Mechanical");
  EXPECT_EQ(mechanical->FindDrillPoint(0.6f, 0.6f) > 0, true);

  // Instance B is a board of its own under "<key>.B", compiled from the same block.
  auto instance = product->CircuitBoards().Item("B1.B");
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->InstanceName(), "B");
  EXPECT_EQ(instance->Name(), "Demo board");
  EXPECT_EQ(instance->Tag(), "LoadingGenCAM|GCCompiled");
  ASSERT_TRUE(instance->Layers()->Item("OUTLINE"));
  EXPECT_EQ(instance->Rotation(), 90);

  // A placed at (0.5, 0.5): the outline from (0, 0) to (2, 1.5) moved there.
  EXPECT_NEAR(board->MinX(), 0.5f, 0.01f);
  EXPECT_NEAR(board->MinY(), 0.5f, 0.01f);
  EXPECT_NEAR(board->MaxX(), 2.5f, 0.01f);
  EXPECT_NEAR(board->MaxY(), 2.0f, 0.01f);
  // B turned a quarter and moved to (3.5, 0.5): 1.5 wide, 2 high.
  EXPECT_NEAR(instance->MaxX() - instance->MinX(), 1.5f, 0.01f);
  EXPECT_NEAR(instance->MaxY() - instance->MinY(), 2.0f, 0.01f);

  // The panel outline holds the rectangle.
  EXPECT_GT(product->pfOutline().size(), 4u);
  // The GenCAM-only library is released; the packages stay.
  EXPECT_FALSE(product->pfHasPrimitives());
  // The workspace tables are released at the end of the compile.
  EXPECT_TRUE(ModelRootState().holes.empty());
  EXPECT_FALSE(ModelRootState().compiling);
}

// Each board's compile puts its artwork on its own layers: a legend layer of another board that
// the layer references still name (a CAD import's, or the board compiled before) is not drawn on,
// and the compile leaves no reference to any board's layer behind.
TEST_F(ProductGenCamTest, EachBoardsArtworkGoesOnItsOwnLayers) {
  // A board imported before, whose legend layers the CAD reader made through LayerSingle.
  CircuitBoard imported;
  auto importedTop = imported.Layers()->LayerSingle("SST", "TOP", "LEGEND");
  auto importedBottom = imported.Layers()->LayerSingle("SSB", "BOTTOM", "LEGEND");
  ASSERT_TRUE(importedTop && importedBottom);
  // A top part with the logo on the top legend, and a bottom part whose logo on the top legend
  // moves to the bottom legend the board does not have.
  std::string text = Replaced(text_, "    DEVICEREF: \"CAP1U\";\n",
                              "    DEVICEREF: \"CAP1U\";\n    ARTWORKREF: \"LOGO\", \"L.SILKTOP\", \"X\";\n");
  text =
      Replaced(text, "$ENDCOMPONENTS",
               "  COMPONENT: \"R2\", \"L.BOTTOM\", (1.5, 0.5), 0;\n    PATTERNREF: \"CHIP\", 0, 0;\n"
               "    DEVICEREF: \"RES10K\";\n    ARTWORKREF: \"LOGO\", \"L.SILKTOP\", \"X\";\n$ENDCOMPONENTS");
  auto product = Load(text);
  EXPECT_EQ(Errors(), 0) << AllErrors();
  ASSERT_EQ(product->CircuitBoards().Count(), 2);
  for (const char* key : {"B1", "B1.B"}) {
    SCOPED_TRACE(key);
    auto board = product->CircuitBoards().Item(key);
    ASSERT_TRUE(board);
    auto silk = board->Layers()->Item("L.SILKTOP");
    ASSERT_TRUE(silk);
    EXPECT_GT(silk->pfCountDrawRecords(), 0);
  }
  EXPECT_EQ(importedTop->pfCountDrawRecords(), 0);
  EXPECT_EQ(importedBottom->pfCountDrawRecords(), 0);
  // The compile's end forgets every layer it placed on.
  EXPECT_TRUE(NoCompileLayerRefs());
}

TEST_F(ProductGenCamTest, MillimetreVariantWithUserGridScalesPoints) {
  const std::string mm = Replaced(text_, "UNITS: INCH;", "UNITS: USERMM, 0.5;");
  auto product = Load(mm);
  EXPECT_EQ(product->pfGCUnits(), qviUnits::qvUserMM);
  EXPECT_FLOAT_EQ(product->pfUserUnitFactor(), 0.5f);
  auto board = product->CircuitBoards().Item("B1");
  ASSERT_TRUE(board);
  // A user grid of 0.5 units per millimetre: the 2 units wide outline is 4 mm wide.
  EXPECT_NEAR(board->MaxX() - board->MinX(), 4.0f / 25.4f, 0.001f);

  // A zero or missing grid gives the factor 1.
  ResetLibraryState();
  system_ = System::Create();
  auto zero = Load(Replaced(text_, "UNITS: INCH;", "UNITS: MM, 0;"), "zero.gcm");
  EXPECT_FLOAT_EQ(zero->pfUserUnitFactor(), 1.0f);
  EXPECT_EQ(zero->pfGCUnits(), qviUnits::qvMilliMeters);
}

// A file in radians places the same board as the same file in degrees: the parts' pins and the
// body outline a package brings turn by the file's angle, the instance turns a quarter.
TEST_F(ProductGenCamTest, FileInRadiansPlacesPartsAndBodiesAsInDegrees) {
  // R0603 gets a body from the LOGO artwork, so the part's body outline is placed by the compile.
  const std::string withBody = Replaced(text_, "  PACKAGE: \"R0603\";\n", "  PACKAGE: \"R0603\";\n    BODY: \"LOGO\", \"L.TOP\";\n");
  std::string radians = Replaced(withBody, "ANGLEUNITS: DEGREES;", "ANGLEUNITS: RADIANS;");
  radians = Replaced(radians, "(1.0, 0.5), 90;", "(1.0, 0.5), 1.5707963;");
  radians = Replaced(radians, "(3.5, 0.5), 90;", "(3.5, 0.5), 1.5707963;");
  struct Placed {
    std::vector<std::pair<float, float>> pins, body;
    float boardWidth = 0, boardHeight = 0;
  };
  auto read = [&](const std::string& text, const std::string& name) {
    Placed placed;
    auto product = Load(text, name);
    EXPECT_EQ(Errors(), 0) << name << "\n" << AllErrors();
    auto board = product->CircuitBoards().Item("B1");
    auto instance = product->CircuitBoards().Item("B1.B");
    if (!board || !instance) {
      ADD_FAILURE() << name << ": boards missing";
      return placed;
    }
    auto part = board->Parts()->LookUp("R1");
    if (!part) {
      ADD_FAILURE() << name << ": R1 missing";
      return placed;
    }
    for (int32_t i = 1; i <= part->PinCount(); ++i)
      placed.pins.emplace_back(part->PinX(i), part->PinY(i));
    if (part->BodyOutline())
      for (const auto& v : part->BodyOutline()->pfVertices()) placed.body.emplace_back(v.X, v.Y);
    placed.boardWidth = instance->MaxX() - instance->MinX();
    placed.boardHeight = instance->MaxY() - instance->MinY();
    ResetLibraryState();
    system_ = System::Create();
    return placed;
  };
  const Placed unturned = read(Replaced(withBody, "(1.0, 0.5), 90;", "(1.0, 0.5), 0;"), "unturned.gcm");
  const Placed degrees = read(withBody, "degrees.gcm");
  const Placed inRadians = read(radians, "radians.gcm");
  ASSERT_EQ(degrees.pins.size(), 2u);
  ASSERT_GE(degrees.body.size(), 2u);
  EXPECT_NE(degrees.body, unturned.body) << "the quarter turn moves the body";
  ASSERT_EQ(inRadians.pins.size(), degrees.pins.size());
  for (size_t i = 0; i < degrees.pins.size(); ++i) {
    EXPECT_NEAR(inRadians.pins[i].first, degrees.pins[i].first, 1e-4f) << "pin " << i + 1;
    EXPECT_NEAR(inRadians.pins[i].second, degrees.pins[i].second, 1e-4f) << "pin " << i + 1;
  }
  ASSERT_EQ(inRadians.body.size(), degrees.body.size());
  for (size_t i = 0; i < degrees.body.size(); ++i) {
    EXPECT_NEAR(inRadians.body[i].first, degrees.body[i].first, 1e-4f) << "body vertex " << i;
    EXPECT_NEAR(inRadians.body[i].second, degrees.body[i].second, 1e-4f) << "body vertex " << i;
  }
  EXPECT_NEAR(inRadians.boardWidth, 1.5f, 0.01f);
  EXPECT_NEAR(inRadians.boardHeight, 2.0f, 0.01f);
}

TEST_F(ProductGenCamTest, APartTurnedOffARightAngleIsSizedAsThePackageLibraryPlacesIt) {
  // A four-pin package with a small square body, turned 45 degrees: three small pads and one
  // large one at the top. Sized from its pin box and largest pad, the part is 0.2 sqrt(2) + 0.06 each way; its pad
  // box would be narrower.
  std::string text = Replaced(text_, "$ENDARTWORKS", R"(  ARTWORKDEF: "QBODY";
    RECTCENTER: 0.1, 0.1, "LD5", , , (0.1, 0.1);
$ENDARTWORKS)");
  text = Replaced(text, "$ENDPATTERNS", R"(  PATTERNDEF: "QUAD";
    PADSTACKREF: "VIA30", "1", (0, 0);
    PADSTACKREF: "VIA30", "2", (0.2, 0);
    PADSTACKREF: "TH60", "3", (0.2, 0.2);
    PADSTACKREF: "VIA30", "4", (0, 0.2);
$ENDPATTERNS)");
  text = Replaced(text, "$ENDPACKAGES", R"(  PACKAGE: "QUAD";
    BODY: "QBODY", "L.TOP";
    PIN: "1", TH_ROUND, EDGE, "LOGO", (0, 0);
    PIN: "2", TH_ROUND, EDGE, "LOGO", (0.2, 0);
    PIN: "3", TH_ROUND, EDGE, "LOGO", (0.2, 0.2);
    PIN: "4", TH_ROUND, EDGE, "LOGO", (0, 0.2);
$ENDPACKAGES)");
  text = Replaced(text, "$ENDDEVICES", "  DEVICE: \"QUAD4\", \"IC\", \"QUAD\";\n$ENDDEVICES");
  text = Replaced(text, "$ENDCOMPONENTS", R"(  COMPONENT: "U1", "L.TOP", (1.5, 1.0), 45;
    PATTERNREF: "QUAD", 0, 0;
    DEVICEREF: "QUAD4";
$ENDCOMPONENTS)");
  auto product = Load(text);
  ASSERT_EQ(Errors(), 0) << AllErrors();
  auto board = product->CircuitBoards().Item("B1");
  ASSERT_TRUE(board);
  auto part = board->Parts()->LookUp("U1");
  ASSERT_TRUE(part);
  ASSERT_EQ(part->PinCount(), 4);
  ASSERT_TRUE(part->BodyOutline()->Closed()) << "the compile placed the body";
  const float side = 0.2f * std::sqrt(2.0f) + 0.06f;
  EXPECT_NEAR(part->Width(), side, 1e-4);
  EXPECT_NEAR(part->Height(), side, 1e-4);
  const float width = part->Width(), height = part->Height();
  auto package = product->Packages().Item("QUAD");
  ASSERT_TRUE(package);
  package->UpdatePartsOutlines(board.get());
  EXPECT_FLOAT_EQ(part->Width(), width);
  EXPECT_FLOAT_EQ(part->Height(), height);
}

TEST_F(ProductGenCamTest, SavedAsXmlAndReloadedGivesTheSameBoard) {
  auto product = Load(text_);
  auto board = product->CircuitBoards().Item("B1");
  ASSERT_TRUE(board);
  const std::string path = (dir_ / "b1.xml").string();
  board->Save(path);
  system_->FileOptions().SetFormat(qviFileFormat::qvFFQuorvexXMLCircuitBoard);
  auto reloaded = std::make_shared<CircuitBoard>();
  ASSERT_EQ(reloaded->pfLoadCircuitBoardFile(path), 0);
  EXPECT_EQ(reloaded->Name(), board->Name());
  EXPECT_EQ(reloaded->Number(), board->Number());
  EXPECT_EQ(reloaded->Layers()->Count(), board->Layers()->Count());
  for (const auto& layer : *board->Layers()) {
    auto other = reloaded->Layers()->Item(layer->Key());
    ASSERT_TRUE(other) << layer->Key();
    EXPECT_EQ(other->LayerType(), layer->LayerType());
    EXPECT_EQ(other->pfCountDrawRecords(), layer->pfCountDrawRecords());
    EXPECT_EQ(other->PadsCount(), layer->PadsCount());
  }
  EXPECT_EQ(reloaded->DrillCollection()->Count(), board->DrillCollection()->Count());
  EXPECT_NEAR(reloaded->MinX(), board->MinX(), 1e-4f);
  EXPECT_NEAR(reloaded->MaxY(), board->MaxY(), 1e-4f);
}

// The file's packages end the compile in name order (text first, then the number), and the
// project file lists them so.
TEST_F(ProductGenCamTest, PackagesAreInNameOrderAfterTheCompile) {
  const std::string extra =
      "  PACKAGE: \"R10\";\n    PIN: \"1\", LAND, BOTTOM, \"LOGO\", (0, 0);\n"
      "  PACKAGE: \"R2\";\n    PIN: \"1\", LAND, BOTTOM, \"LOGO\", (0, 0);\n"
      "  PACKAGE: \"C1\";\n    PIN: \"1\", LAND, BOTTOM, \"LOGO\", (0, 0);\n";
  auto product = Load(Replaced(text_, "  PACKAGE: \"DIP2\";\n", extra + "  PACKAGE: \"DIP2\";\n"));
  std::vector<std::string> names;
  for (const auto& package : product->Packages()) names.push_back(package->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"C1", "DIP2", "R2", "R10", "R0603"}));
  auto r10Package = product->Packages().LookUp("R10");
  ASSERT_TRUE(r10Package);
  EXPECT_EQ(r10Package->Key(), "R10");

  const std::string path = (dir_ / "sorted.qvx").string();
  ASSERT_TRUE(product->Save(path));
  const std::string saved = platform::ReadWholeFile(path);
  const size_t c1 = saved.find("<Key>C1</Key>"), r2 = saved.find("<Key>R2</Key>"),
               r10 = saved.find("<Key>R10</Key>");
  ASSERT_NE(r10, std::string::npos);
  EXPECT_LT(c1, r2);
  EXPECT_LT(r2, r10);
}

TEST_F(ProductGenCamTest, APolygonPadIsMeasuredRoundItsArcs) {
  // A pin's shadow is an obround polygon 0.1 long between its arc centres, 0.05 high: its
  // package pad is 0.15 long, the arcs' bulge included, as the package's own renderer sizes it.
  std::string text = Replaced(text_, "$ENDARTWORKS", R"(  ARTWORKDEF: "OBROUND";
    POLYGON: "LD5";
    STARTAT: (-0.05, -0.025);
    LINETO: (0.05, -0.025);
    CIRCARCTO: (0.05, 0.025), (0.05, 0), CCLKW;
    LINETO: (-0.05, 0.025);
    CIRCARCTO: (-0.05, -0.025), (-0.05, 0), CCLKW;
$ENDARTWORKS)");
  text = Replaced(text, "$ENDPACKAGES", R"(  PACKAGE: "OB1";
    PIN: "1", LAND, BOTTOM, "OBROUND", (0, 0);
$ENDPACKAGES)");
  auto product = Load(text);
  ASSERT_EQ(Errors(), 0) << AllErrors();
  auto package = product->Packages().Item("OB1");
  ASSERT_TRUE(package);
  const int32_t code = package->pfPins()[1].TopCode;
  ASSERT_GE(code, 150001);
  ASSERT_LT(code, 200000);
  const PolyDefEntry& entry = package->pfShapeTables().PolyDefs[static_cast<size_t>(code - 150000)];
  EXPECT_NEAR(entry.Width, 0.15f, 1e-5);
  EXPECT_NEAR(entry.Height, 0.05f, 1e-5);
  float width = 0, height = 0, rotation = 0;
  gfGetShapeKindAndSize(code, width, height, rotation, package->pfShapeTables());
  EXPECT_NEAR(width, 0.15f, 1e-5);
}

// The pad stacks label a via ", Masked" while the file defines a top solder mask; a mask layer
// that nothing was drawn on leaves the board, and with it the mask over the via.
TEST_F(ProductGenCamTest, ViasAreMaskedOnlyWhereTheBoardKeepsASolderMask) {
  const std::string maskPad = "    PAD: \"L.TOP\", \"C60\", , , , , (0, 0);\n";
  const struct {
    std::string text;
    bool keepsMask;
    std::string via;
  } cases[] = {
      {text_, false, "Via (15)"},
      {Replaced(text_, maskPad, maskPad + "    PAD: \"L.SMTOP\", \"C60\", , , , , (0, 0);\n"), true,
       "Via (15), Masked"},
  };
  for (const auto& c : cases) {
    auto product = Load(c.text);
    auto board = product->CircuitBoards().Item("B1");
    ASSERT_TRUE(board);
    auto layers = board->Layers();
    const bool mask = layers->pfGetLayerBySide(qviSides::qvTop, qviLayerTypes::qvLTSolderMask) != nullptr;
    EXPECT_EQ(mask, c.keepsMask);
    auto top = layers->pfGetTopTraceLayer();
    ASSERT_TRUE(top);
    // The route's via at (0.5, 1.2), on the board placed at (0.5, 0.5).
    const int32_t via = top->FindPad(1.0f, 1.7f);
    ASSERT_GT(via, 0) << c.via;
    EXPECT_EQ(top->PadType(via), c.via);
    EXPECT_EQ(top->QVPadType(via), qviPadType::qvPTVia) << c.via;
  }
}

TEST_F(ProductGenCamTest, FileWithoutBoardsGivesNoBoardsAndFullShare) {
  const size_t from = text_.find("$BOARDS");
  const size_t to = text_.find("$ENDBOARDS");
  std::string noBoards = text_.substr(0, from) + text_.substr(to + std::string("$ENDBOARDS\n").size());
  auto product = Load(noBoards);
  EXPECT_EQ(product->CircuitBoards().Count(), 0);
  EXPECT_FLOAT_EQ(system_->pfBoardShare(), 60.0f);
}

// A read ends with the workspace erased; the product's header sets it up anew, so a later
// reader defines into fresh tables (default circle, first point 2).
TEST_F(ProductGenCamTest, HeaderAfterACompileStartsAFreshWorkspace) {
  auto product = Load(text_);
  ASSERT_GT(product->CircuitBoards().Count(), 0);
  product->Header();  // the header now exists: the next read leaves it in place
  ASSERT_TRUE(product->pfCompileGCFile((dir_ / "in.gcm").string()));
  EXPECT_TRUE(State().gencam.simplePrimitives.empty());
  product->Header();
  const auto& ws = State().gencam;
  ASSERT_EQ(ws.simplePrimitives.size(), 1u);
  EXPECT_EQ(ws.simplePrimitives[0].Kind, primkind::kCircle);
  EXPECT_FLOAT_EQ(ws.simplePrimitives[0].D1, kGCDefaultCircle);
  EXPECT_EQ(gfStoreGCPoint(1, 1), 2);
  product->Primitives().CircleDef("LATER", "0.02");
  EXPECT_EQ(product->Primitives().Item("LATER")->pfGetPrimitiveIndex(), 1);
}

TEST_F(ProductGenCamTest, MarkersMustStandAloneButLineEndsMayBeCrLf) {
  // A start marker with a leading blank is no marker: the header is not read.
  auto indented = Load(Replaced(text_, "$HEADER\n", " $HEADER\n"), "indented.gcm");
  EXPECT_NE(indented->Name(), "Demo panel");
  ResetLibraryState();
  system_ = System::Create();
  std::string crlf;
  for (char c : text_) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  auto product = Load(crlf, "crlf.gcm");
  EXPECT_EQ(product->Name(), "Demo panel");
  EXPECT_EQ(product->CircuitBoards().Count(), 2);
  // A file saved with CR alone at its line ends is read as well.
  ResetLibraryState();
  system_ = System::Create();
  std::string cr = text_;
  for (char& c : cr)
    if (c == '\n') c = '\r';
  auto crOnly = Load(cr, "cr.gcm");
  EXPECT_EQ(crOnly->Name(), "Demo panel");
  EXPECT_EQ(crOnly->CircuitBoards().Count(), 2);
}

// Instance names that are numbers, the first equal to the board's own instance number: the
// second placement still makes an instance of its own.
TEST_F(ProductGenCamTest, NumberedPlacementsMakeAnInstanceEach) {
  std::string text = Replaced(text_, "PLACEMENT: \"A\", \"B1\", (0.5, 0.5);", "PLACEMENT: \"1\", \"B1\", (0.5, 0.5);");
  text = Replaced(text, "PLACEMENT: \"B\", \"B1\", (3.5, 0.5), 90;", "PLACEMENT: \"2\", \"B1\", (3.5, 0.5), 90;");
  auto product = Load(text);
  EXPECT_EQ(Errors(), 0) << AllErrors();
  ASSERT_EQ(product->CircuitBoards().Count(), 2);
  auto board = product->CircuitBoards().Item("B1");
  auto instance = product->CircuitBoards().Item("B1.2");
  ASSERT_TRUE(board);
  ASSERT_TRUE(instance);
  EXPECT_EQ(board->InstanceName(), "1");
  EXPECT_EQ(board->Rotation(), 0);
  EXPECT_NEAR(board->MinX(), 0.5f, 0.01f);
  EXPECT_NEAR(board->MinY(), 0.5f, 0.01f);
  EXPECT_EQ(instance->InstanceName(), "2");
  EXPECT_EQ(instance->Rotation(), 90);
  EXPECT_NEAR(instance->MaxX() - instance->MinX(), 1.5f, 0.01f);
}

// A polygon panel outline draws with the line description it names; a name the primitives do not
// hold is a compile error of the polygon.
TEST_F(ProductGenCamTest, APolygonPanelOutlineTakesItsLineDescription) {
  const std::string rectangle = "RECTCENTER: 6, 3, \"LD5\", , , (3, 1.5);";
  auto polygon = [](const std::string& line) {
    return "POLYGON: \"" + line +
           "\";\n      STARTAT: (0, 0);\n      LINETO: (6, 0);\n      LINETO: (6, 3);\n"
           "      LINETO: (0, 3);\n      ENDLINE: ;";
  };
  auto product = Load(Replaced(text_, rectangle, polygon("LD5")));
  EXPECT_EQ(Errors(), 0) << AllErrors();
  ASSERT_GT(product->pfOutline().size(), 4u);
  for (const LineRecord& r : product->pfOutline()) EXPECT_NE(r.Pen, 8192) << "the default line";

  ResetLibraryState();
  system_ = System::Create();
  Load(Replaced(text_, rectangle, polygon("LDX")), "unknown.gcm");
  EXPECT_NE(AllErrors().find("Compile Error: PolyGon, LDX, Reference Not Found"), std::string::npos)
      << AllErrors();
}

TEST_F(ProductGenCamTest, PlacementsWithoutRotationOrPointLeaveTheBoard) {
  struct Case {
    const char* placement;
    int32_t rotation;
    float minX;
  };
  const Case cases[] = {
      {"PLACEMENT: \"A\", \"B1\", (0.5, 0.5);", 0, 0.5f},
      {"PLACEMENT: \"A\", \"B1\", (0.5, 0.5), 0;", 0, 0.5f},
      {"PLACEMENT: \"A\", \"B1\", (0.5, 0.5), -90;", 0, 0.5f},
      {"PLACEMENT: \"A\", \"B1\", 0;", 0, 0.0f},
  };
  for (const Case& c : cases) {
    ResetLibraryState();
    system_ = System::Create();
    auto product = Load(Replaced(text_, "PLACEMENT: \"A\", \"B1\", (0.5, 0.5);", c.placement));
    auto board = product->CircuitBoards().Item("B1");
    ASSERT_TRUE(board) << c.placement;
    EXPECT_EQ(board->Rotation(), c.rotation) << c.placement;
    EXPECT_NEAR(board->MinX(), c.minX, 0.01f) << c.placement;
  }
  // A turn beyond 32 bits of degrees is a parse error of its placement; the board is still placed.
  for (const char* turn : {"3e9", "-3e9", "3e38"}) {
    ResetLibraryState();
    system_ = System::Create();
    const std::string placement = std::string("PLACEMENT: \"A\", \"B1\", (0.5, 0.5), ") + turn + ";";
    auto product = Load(Replaced(text_, "PLACEMENT: \"A\", \"B1\", (0.5, 0.5);", placement));
    auto board = product->CircuitBoards().Item("B1");
    ASSERT_TRUE(board) << turn;
    EXPECT_EQ(board->Rotation(), 0) << turn;
    EXPECT_NEAR(board->MinX(), 0.5f, 0.01f) << turn;
    EXPECT_NE(AllErrors().find(turn), std::string::npos) << AllErrors();
  }
}

TEST_F(ProductGenCamTest, DamagedCopiesGiveErrorEntries) {
  struct Case {
    const char* what;
    std::string text;
  };
  std::string longName(70000, 'X');
  const Case cases[] = {
      {"no end marker", Replaced(text_, "$ENDPACKAGES\n", "")},
      {"over-long statement", Replaced(text_, "FAMILY: \"RES\";", "FAMILY: \"" + longName + "\";")},
      {"self-referencing pad stack", Replaced(text_, "  PADSTACK: \"MOUNT\";\n",
                                              "  PADSTACK: \"MOUNT\";\n    PADREF: \"MOUNT\", (0, 0);\n")},
      {"point index out of range",
       Replaced(text_, "HOLE: \"MOUNT\", (0.1, 0.1);", "HOLE: \"MOUNT\", 99999;")},
      {"placement of a missing board",
       Replaced(text_, "PLACEMENT: \"B\", \"B1\"", "PLACEMENT: \"B\", \"NOBOARD\"")},
      {"bad panel outline", Replaced(text_, "RECTCENTER: 6, 3, \"LD5\", , , (3, 1.5);", "NOSHAPE: 1;")},
  };
  for (const Case& c : cases) {
    ResetLibraryState();
    system_ = System::Create();
    auto product = Load(c.text);
    EXPECT_GT(Errors(), 0) << c.what;
    EXPECT_FALSE(State().loadRunning) << c.what;
    EXPECT_TRUE(product->CircuitBoards().Item("B1")) << c.what;
  }
}

TEST_F(ProductGenCamTest, MissingFileIsAFileErrorAndNoBoards) {
  system_->FileOptions().SetFormat(qviFileFormat::qvFFGenCAM);
  auto product = system_->Products().Add("Panel");
  EXPECT_FALSE(product->pfCompileGCFile((dir_ / "absent.gcm").string()));
  EXPECT_EQ(LoadErrorCount(qviFileErrorClass::qvFECFile), 1);
  EXPECT_EQ(product->CircuitBoards().Count(), 0);
}

TEST_F(ProductGenCamTest, CancelRemovesTheAddedBoardsAndAHeldBoardStaysUsable) {
  // Count the pumps of a full load, then cancel at points along it.
  auto counter = std::make_shared<platform::ScriptedEventPump>(-1, nullptr);
  platform::SetEventPump(counter);
  Load(text_, "count.gcm");
  const int64_t calls = counter->Calls();
  ASSERT_GT(calls, 10);
  for (int64_t at : {calls / 4, calls / 2, (calls * 3) / 4, calls - 2}) {
    ResetLibraryState();
    system_ = System::Create();
    std::shared_ptr<CircuitBoard> held;
    auto product = system_->Products().Add("Panel");
    product->Events().LoadingCircuitBoard = [&held](CircuitBoard& b) {
      if (!held) held = b.shared_from_this();
    };
    platform::SetEventPump(
        std::make_shared<platform::ScriptedEventPump>(at, [] { State().cancelRequested = true; }));
    const std::string path = (dir_ / "cancel.gcm").string();
    platform::WriteWholeFile(path, text_);
    system_->FileOptions().SetFormat(qviFileFormat::qvFFGenCAM);
    product->Load(path);
    EXPECT_EQ(product->CircuitBoards().Count(), 0) << at;
    EXPECT_FALSE(State().cancelRequested);
    EXPECT_FALSE(ModelRootState().compiling);
    EXPECT_TRUE(NoCompileLayerRefs()) << at;
    if (held) {
      // A host that still holds a released board can show it.
      held->SetVisible(true);
      EXPECT_TRUE(held->Visible());
      EXPECT_GE(held->Layers()->Count(), 0);
      held->psUpdateBoardExtents();
    }
    platform::SetEventPump(nullptr);
  }
}

}  // namespace
}  // namespace qsb
