#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/exports/gencad_pad.h"
#include "boardlib/exports/gencad_writer.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/util/gencad_text.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/gencad_sections.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

using quorvex::test::GenCadSectionLines;

std::string GenCadContents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(GenCADTextTest, NumbersNamesAndValues) {
  const std::pair<float, const char*> numbers[] = {
      {0.05f, "0.05"},         {1.25f, "1.25"},  {2.0f, "2"},
      {-0.000004f, "0"},       {0.000004f, "0"}, {0.00005f, "0.00005"},
      {-0.00003f, "-0.00003"}, {-1.5f, "-1.5"},  {123.45678f, "123.4568"}};
  for (const auto& [value, text] : numbers) EXPECT_EQ(gfGenCADNumber(value), text) << value;
  const std::pair<float, const char*> tracks[] = {
      {0.01f, "TR10"}, {0.001f, "TR1"}, {0.0125f, "TR12.5"}, {0.00004f, "TR0"}};
  for (const auto& [width, text] : tracks) EXPECT_EQ(gfGenCADTrackName(width), text) << width;
  const std::pair<float, const char*> values[] = {
      {4700.0f, "4.7K"}, {1e-8f, "10n"},      {1e-11f, "10p"}, {0.5f, ".5"},   {2.5e9f, "2500000000"},
      {0.0f, "0"},       {-4700.0f, "-4.7K"}, {1e-7f, "100n"}, {1e-5f, "10u"}, {100.0f, "100"},
      {0.047f, ".047"},  {2.2e6f, "2.2M"},    {1e-15f, "1f"},  {1000.0f, "1K"}};
  for (const auto& [value, text] : values) EXPECT_EQ(pfFormatEngineering(value), text) << value;
  EXPECT_EQ(pfQuoteGenCADName("J 1"), "\"J 1\"");
  EXPECT_EQ(pfQuoteGenCADName("J1"), "J1");
}

TEST(GenCADPadTest, KeepsItsFieldsAnglesAndOffsets) {
  Pad pad;
  EXPECT_EQ(pad.AngleCount(), 0);
  EXPECT_EQ(pad.Angle(1), 0.0f);
  pad.SetKey("P 1");
  pad.SetDrill(0.03f);
  pad.SetWidth(0.06f);
  pad.SetHeight(0.04f);
  pad.SetShape(qviShapesTypes::qvSTRectangle);
  EXPECT_EQ(pad.Key(), "P 1");
  EXPECT_EQ(pad.Drill(), 0.03f);
  EXPECT_EQ(pad.Width(), 0.06f);
  EXPECT_EQ(pad.Height(), 0.04f);
  EXPECT_EQ(pad.Shape(), qviShapesTypes::qvSTRectangle);
  // 0 is ignored; an index outside 1..count appends; an index inside replaces.
  const std::pair<int32_t, float> sets[] = {{1, 45}, {0, 90}, {7, 0}, {-3, 180}, {2, 30}, {9, 270}};
  for (const auto& [index, angle] : sets) pad.SetAngle(index, angle);
  ASSERT_EQ(pad.AngleCount(), 4);
  const float angles[] = {45, 30, 180, 270};
  for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(pad.Angle(i), angles[i - 1]) << i;
  EXPECT_EQ(pad.Angle(5), 0.0f);
  pad.SetOffset(qviAxes::qvXAxis, 0.1f);
  pad.SetOffset(qviAxes::qvYAxis, -0.2f);
  pad.SetOffset(qviAxes::qvZAxis, 5.0f);
  EXPECT_EQ(pad.Offset(qviAxes::qvXAxis), 0.1f);
  EXPECT_EQ(pad.Offset(qviAxes::qvYAxis), -0.2f);
  EXPECT_EQ(pad.Offset(qviAxes::qvZAxis), 0.0f);
}

class GenCADWriterTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    dir = folder_.Path();
    ASSERT_FALSE(dir.empty());
    product = std::make_shared<Product>();
    board = product->CircuitBoards().Add("DEMO");
    board->SetName("DEMO");
    auto& layers = *board->Layers();
    top = layers.Add("TOP", qviLayerTypes::qvLTTrace, "Top");
    top->SetSurface(qviSides::qvTop);
    inner = layers.Add("Inner 1", qviLayerTypes::qvLTTrace, "Mid1");
    inner->SetSurface(qviSides::qvInternal);
    power = layers.Add("PWR", qviLayerTypes::qvLTPower, "Mid2");
    power->SetSurface(qviSides::qvInternal);
    bottom = layers.Add("BOTTOM", qviLayerTypes::qvLTTrace, "Bottom");
    bottom->SetSurface(qviSides::qvBottom);
    silk = layers.Add("Silk Top", qviLayerTypes::qvLTSilkScreen, "Top");
    silk->SetSurface(qviSides::qvTop);
  }
  void TearDown() override { test::LibraryTest::TearDown(); }
  int32_t Shape1(int32_t kind, float a, float b = 0) {
    auto& t = board->pfShapeTables().Primitives1;
    t.push_back(Primitive1Entry{kind, a, b, 0, {}});
    return shapecode::kPrimitives1 + static_cast<int32_t>(t.size()) - 1;
  }
  // A part whose pins stand at the points (relative to x, y, turned by the rotation) with a pad
  // on the side's trace layer under each.
  std::shared_ptr<Part> AddPart(const std::string& name, const std::string& package, qviSides side, float x,
                                float y, float rotation, const std::vector<std::pair<float, float>>& points,
                                int32_t padCode, int32_t net) {
    auto part = board->Parts()->Add(name, side);
    part->SetPackageRef(package);
    part->SetRotation(rotation);
    const double a = rotation * 3.14159265358979 / 180.0;
    Layer& layer = side == qviSides::qvBottom ? *bottom : *top;
    for (size_t i = 0; i < points.size(); ++i) {
      const float px = x + static_cast<float>(points[i].first * std::cos(a) - points[i].second * std::sin(a));
      const float py = y + static_cast<float>(points[i].first * std::sin(a) + points[i].second * std::cos(a));
      part->PinAdd1(std::to_string(i + 1), px, py, side, i == 0 ? net : 0, qviAccessType::qvATAccessible,
                    qviPinConnect::qviPMNone);
      const int32_t tableIndex = part->pfPinIndexes()[i];
      layer.pfAddPad(px, py, padCode, i == 0 ? net : 0, tableIndex, 0, 0, "SM Pin", "", 5, 0);
    }
    return part;
  }
  void Build() {
    const int32_t gnd = board->Nets()->Add("GND")->ID();
    const int32_t vcc = board->Nets()->Add("VCC 5")->ID();
    const int32_t circle = Shape1(primkind::kCircle, 0.06f);
    Shape1(primkind::kCircle, 0.06f);  // the same shape twice: one name, one pad
    const int32_t small = Shape1(primkind::kCircle, 0.05f);
    const int32_t rect = Shape1(primkind::kCentredRectangle, 0.06f, 0.03f);
    const int32_t oval = Shape1(primkind::kOval, 0.08f, 0.04f);
    const int32_t w10 = Shape1(primkind::kCircle, 0.01f);
    const int32_t w12 = Shape1(primkind::kCircle, 0.012f);
    auto& p2 = board->pfShapeTables().Primitives2;
    p2.push_back(Primitive2Entry{primkind::kDShape, 0.05f, 0.03f, 0, 0, 0, 0, 0, 0, "DPAD"});
    const int32_t dshape = shapecode::kPrimitives2 + static_cast<int32_t>(p2.size()) - 1;

    auto& devices = product->Devices();
    auto res = devices.Add("RES4K7");
    res->SetDeviceType("RESISTOR");
    res->ValueAdd(4700.0f, qviValueType::qvVTOhm, 5.0f, 5.0f);
    res->SetPackageRef("R0805");
    auto cap = devices.Add("CAP10N");
    cap->SetDeviceType("CAPACITOR");
    cap->ValueAdd(1e-8f, qviValueType::qvVTFarad, 10.0f, 10.0f);
    auto zener = devices.Add("ZEN 5V1");
    zener->SetDeviceType("ZENER");
    zener->ValueAdd(5.1f, qviValueType::qvVTVolt, 2.0f, 2.0f);

    const std::vector<std::pair<float, float>> so4 = {
        {-0.1f, -0.05f}, {-0.1f, 0.05f}, {0.1f, 0.05f}, {0.1f, -0.05f}};
    AddPart("U1", "SO4", qviSides::qvTop, 1.0f, 1.0f, 0, so4, rect, gnd);
    AddPart("U2", "SO4", qviSides::qvTop, 2.0f, 1.0f, 90, so4, rect, gnd);
    auto off = so4;
    off[2].first += 0.006f;  // 0.003 from the shape once the centroid has moved half of it
    AddPart("U3", "SO4", qviSides::qvTop, 3.0f, 1.0f, 0, off, rect, vcc);
    AddPart("U4", "SO4", qviSides::qvTop, 4.0f, 1.0f, 0, so4, rect, vcc);
    AddPart("U7", "", qviSides::qvTop, 1.0f, 3.0f, 0, {{-0.1f, 0}, {0, 0}, {0.1f, 0}}, oval, vcc);
    auto r1 =
        AddPart("R 1", "R0805", qviSides::qvBottom, 2.0f, 3.0f, 90, {{-0.04f, 0}, {0.04f, 0}}, rect, gnd);
    r1->SetDevice(res);
    AddPart("C1", "", qviSides::qvTop, 3.0f, 3.0f, 0, {{-0.04f, 0}, {0.04f, 0}}, dshape, vcc)->SetDevice(cap);
    board->Parts()->Add("NOPINS", qviSides::qvTop);

    // Vias: two alike (PS_Via1), one smaller (PS_Via2), one only on the bottom (no stack).
    top->pfAddPad(2.0f, 2.0f, circle, gnd, 0, 0, 0, "Via", "", 2, 0);
    top->pfAddPad(2.5f, 2.0f, circle, gnd, 0, 0, 0, "Via", "", 2, 0);
    top->pfAddPad(3.0f, 2.0f, small, vcc, 0, 0, 0, "Via", "V9", 2, 0);
    bottom->pfAddPad(3.5f, 2.0f, circle, gnd, 0, 0, 0, "Via", "", 2, 0);
    top->pfAddPad(0.2f, 0.2f, circle, 0, 0, 0, 0, "Pad", "", 1, 0);  // at the tooling hole: FID1

    top->pfAddLineSegment(0.5f, 0.5f, 1.0f, 0.5f, w10, gnd);
    top->pfAddLineSegment(1.0f, 0.5f, 1.5f, 0.5f, w12, gnd);
    top->pfAddLineSegment(1.5f, 0.5f, 2.0f, 0.5f, w10, gnd);
    inner->pfAddLineSegment(0.5f, 0.7f, 1.0f, 0.7f, w12, gnd);
    silk->pfAddLineSegment(0.0f, 0.0f, 0.3f, 0.0f, w10, 0);

    auto tooling = board->DrillCollection()->Add("TOOLING");
    tooling->SetHoleType(qviGCHoleType::qvHTTooling);
    tooling->DrillAdd(0.2f, 0.2f, 0.125f, false);
    tooling->DrillAdd(4.5f, 0.0f, 0.0625f, false);
    auto mech = board->DrillCollection()->Add("MECH");
    mech->SetHoleType(qviGCHoleType::qvHTMechanical);
    mech->DrillAdd(4.5f, 4.5f, 0.1f, false);

    auto probes = board->Fixtures()->Add("MFK|", "MFK|");
    const int32_t tp = probes->TPAddWithNet(12, "", 2.0f, 2.0f, qviSides::qvBottom, 0.05f, gnd);
    probes->SetTPFamily(tp, 2);
    const int32_t tp2 = probes->TPAddWithNet(13, "T 2", 3.0f, 2.0f, qviSides::qvTop, 0.05f, vcc);
    probes->SetTPFamily(tp2, 0);
    probes->SetTPWiring(tp2, "7");
  }
  std::string Written(qvSaveCircuitBoardAs kind = qvSaveCircuitBoardAs::qvSCBAsGenCAD) {
    const std::string path = (dir / "board.cad").string();
    board->SaveAs(path, kind);
    return std::regex_replace(GenCadContents(path), std::regex("REVISION \"[^\"]*\""), "REVISION \"DATE\"");
  }

  quorvex::test::TempFolder folder_{"qx_gencad"};
  std::filesystem::path dir;
  std::shared_ptr<Product> product;
  std::shared_ptr<CircuitBoard> board;
  std::shared_ptr<Layer> top, inner, power, bottom, silk;
};

TEST_F(GenCADWriterTest, BoardMatchesTheGoldenFile) {
  Build();
  const std::string text = Written();
  const std::string golden = std::string(QUORVEX_TEST_DATA) + "/gencad/writer_edge_cases.cad";
  if (std::getenv("QUORVEX_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << text;
  EXPECT_EQ(text, GenCadContents(golden));
}

TEST_F(GenCADWriterTest, WritingLeavesTheBoardAsItWas) {
  Build();
  // The first reading of a part's centroid or a device's part name stores it (whoever reads
  // them); the export reads nothing else that it could change.
  for (const auto& part : *board->Parts()) part->Centroid(qviAxes::qvXAxis);
  for (const auto& device : product->Devices()) device->PartName();
  const std::string before = (dir / "before.xml").string(), after = (dir / "after.xml").string();
  board->SaveAs(before, qvSaveCircuitBoardAs::qvSCBAsQuorvexXML);
  const std::string first = Written();
  board->SaveAs(after, qvSaveCircuitBoardAs::qvSCBAsQuorvexXML);
  EXPECT_EQ(GenCadContents(before), GenCadContents(after));
  // A later edit reaches the next file: the tables are built for each save.
  // The part is given another package the way the board editor does it.
  auto other = product->Packages().Add("SO4B");
  other->SetName("SO4B");
  board->Parts()->Item("U4")->SetPackage(other);
  const std::string second = Written();
  EXPECT_NE(second.find("SHAPE SO4B"), std::string::npos);
  EXPECT_EQ(first.find("SHAPE SO4B"), std::string::npos);
}

// The PIN records of one shape, pin name first.
std::vector<std::string> ShapePins(const std::string& text, const std::string& shape) {
  std::vector<std::string> pins;
  bool in = false;
  for (const std::string& line : GenCadSectionLines(text, "SHAPES")) {
    if (line.rfind("SHAPE ", 0) == 0)
      in = line == "SHAPE " + shape;
    else if (in && line.rfind("PIN ", 0) == 0)
      pins.push_back(line.substr(4));
  }
  return pins;
}

// The line of a component that starts with the word (SHAPE, ROTATION, ...).
std::string ComponentLine(const std::string& text, const std::string& component, const std::string& word) {
  bool in = false;
  for (const std::string& line : GenCadSectionLines(text, "COMPONENTS")) {
    if (line.rfind("COMPONENT ", 0) == 0)
      in = line == "COMPONENT " + component;
    else if (in && line.rfind(word + " ", 0) == 0)
      return line;
  }
  return {};
}

// Bottom parts are turned over left to right: their shape's X is mirrored, Y kept, and the
// component says MIRRORY; a second part of the footprint turned by 90 shares the shape.
TEST_F(GenCADWriterTest, BottomPartsAreMirroredLeftToRight) {
  const int32_t net = board->Nets()->Add("A")->ID();
  const int32_t rect = Shape1(primkind::kCentredRectangle, 0.02f, 0.01f);
  const std::vector<std::pair<float, float>> tab = {{-0.1f, 0.05f}, {0.1f, -0.02f}};
  auto b1 = AddPart("B1", "TAB", qviSides::qvBottom, 1.0f, 1.0f, 0, tab, rect, net);
  AddPart("B2", "TAB", qviSides::qvBottom, 2.0f, 1.0f, 90, tab, rect, net);
  const std::string text = Written();
  const float cx = b1->Centroid(qviAxes::qvXAxis), cy = b1->Centroid(qviAxes::qvYAxis);
  const std::vector<std::string> pins = ShapePins(text, "TAB");
  ASSERT_EQ(pins.size(), 2u) << text;
  for (int32_t i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    const std::string xy = gfGenCADNumber(-(b1->PinX(i) - cx)) + " " + gfGenCADNumber(b1->PinY(i) - cy);
    EXPECT_EQ(pins[static_cast<size_t>(i - 1)].substr(0, 2), std::to_string(i) + " ");
    EXPECT_NE(pins[static_cast<size_t>(i - 1)].find(" " + xy + " TOP "), std::string::npos)
        << pins[static_cast<size_t>(i - 1)] << " wanted " << xy;
  }
  EXPECT_EQ(ComponentLine(text, "B1", "SHAPE"), "SHAPE TAB MIRRORY FLIP");
  EXPECT_EQ(ComponentLine(text, "B2", "SHAPE"), "SHAPE TAB MIRRORY FLIP");
  EXPECT_EQ(ComponentLine(text, "B2", "ROTATION"), "ROTATION 90");
  EXPECT_EQ(text.find("MIRRORX"), std::string::npos);
}

// A part is matched against the shapes by its package's name: a part whose package is keyed
// otherwise but named SO2 is placed from the shape SO2.
TEST_F(GenCADWriterTest, PartsAreMatchedByTheirPackagesName) {
  const int32_t net = board->Nets()->Add("A")->ID();
  const int32_t rect = Shape1(primkind::kCentredRectangle, 0.02f, 0.01f);
  const std::vector<std::pair<float, float>> two = {{-0.05f, 0}, {0.05f, 0}};
  AddPart("P1", "SO2", qviSides::qvTop, 1.0f, 1.0f, 0, two, rect, net);
  auto p2 = AddPart("P2", "", qviSides::qvTop, 2.0f, 1.0f, 0, two, rect, net);
  auto package = product->Packages().Add("SO2-ALT");
  package->SetName("SO2");
  p2->SetPackage(package);
  ASSERT_EQ(p2->PackageRef(), "SO2-ALT");
  const std::string text = Written();
  EXPECT_EQ(ComponentLine(text, "P2", "SHAPE"), "SHAPE SO2 0 0");
  EXPECT_EQ(text.find("SHAPE SO2-ALT"), std::string::npos);
}

// A pin with no pad of its own takes the stack of a pad that lies within 0.002 of it.
TEST_F(GenCADWriterTest, APinWithoutPadTakesTheStackOfThePadNextToIt) {
  const int32_t net = board->Nets()->Add("A")->ID();
  const int32_t rect = Shape1(primkind::kCentredRectangle, 0.02f, 0.01f);
  const int32_t dot = Shape1(primkind::kCircle, 0.0025f);
  auto part = board->Parts()->Add("Q1", qviSides::qvTop);
  part->SetPackageRef("Q");
  part->PinAdd1("1", 3.0f, 3.0f, qviSides::qvTop, net, qviAccessType::qvATAccessible,
                qviPinConnect::qviPMNone);
  part->PinAdd1("2", 3.2f, 3.0f, qviSides::qvTop, net, qviAccessType::qvATAccessible,
                qviPinConnect::qviPMNone);
  top->pfAddPad(3.0f, 3.0f, rect, net, part->pfPinIndexes()[0], 0, 0, "SM Pin", "", 5, 0);
  top->pfAddPad(3.2015f, 3.0f, dot, net, 0, 0, 0, "Pad", "", 1, 0);
  const std::string text = Written();
  std::string dotStack;
  std::string stack;
  for (const std::string& line : GenCadSectionLines(text, "PADSTACKS")) {
    if (line.rfind("PADSTACK ", 0) == 0)
      stack = line.substr(9, line.find(' ', 9) - 9);
    else if (line.rfind("PAD CIRCLE_0.0025 ", 0) == 0)
      dotStack = stack;
  }
  ASSERT_FALSE(dotStack.empty()) << text;
  const std::vector<std::string> pins = ShapePins(text, "Q");
  ASSERT_EQ(pins.size(), 2u) << text;
  EXPECT_EQ(pins[1].substr(0, 3 + dotStack.size()), "2 " + dotStack + " ") << pins[1];
}

// Every width a layer moves or draws with is a track, in the order first met.
TEST_F(GenCADWriterTest, TracksHoldTheWidthsOfMovesAndDraws) {
  const int32_t net = board->Nets()->Add("A")->ID();
  const int32_t w20 = Shape1(primkind::kCircle, 0.02f);
  const int32_t w10 = Shape1(primkind::kCircle, 0.01f);
  top->pfAddLineArrayRecord(0.1f, 0.1f, pen::kMove, w20, 0);
  top->pfAddLineSegment(0.5f, 0.5f, 1.0f, 0.5f, w10, net);
  const std::string text = Written();
  EXPECT_EQ(GenCadSectionLines(text, "TRACKS"),
            (std::vector<std::string>{"TRACK TR20 0.02", "TRACK TR10 0.01"}));
  EXPECT_NE(text.find("ROUTE A\r\nLAYER TOP\r\nTRACK TR10\r\nLINE 0.5 0.5 1 0.5\r\n"), std::string::npos);
}

TEST_F(GenCADWriterTest, EmptyBoardHasEverySectionAndAFailedSaveKeepsTheOldFile) {
  const std::string text = Written();
  const char* sections[] = {"$HEADER",  "$BOARD",      "$PADS",    "$PADSTACKS", "$SHAPES",
                            "$DEVICES", "$COMPONENTS", "$LAYERS",  "$SIGNALS",   "$TRACKS",
                            "$ROUTES",  "$MECH",       "$TESTPINS"};
  size_t at = 0;
  for (const char* section : sections) {
    const size_t found = text.find(std::string(section) + "\r\n", at);
    ASSERT_NE(found, std::string::npos) << section;
    at = found;
  }
  EXPECT_EQ(text.substr(text.size() - 14), "$ENDTESTPINS\r\n");
  EXPECT_EQ(text.find("\r\n\r\n\r\n"), std::string::npos);
  EXPECT_FALSE(gsWriteGenCAD(*board, (dir / "missing" / "b.cad").string(), false));
}

TEST_F(GenCADWriterTest, SaveProgressFollowsTheSections) {
  Build();
  std::vector<float> progress;
  board->Events().SaveProgress = [&](float percent) { progress.push_back(percent); };
  Written();
  // 5 and 10 (after the tables) only reset the save record; then one step per section and 80.
  const std::vector<float> expected = {15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 100};
  EXPECT_EQ(progress, expected);
  progress.clear();
  Written(qvSaveCircuitBoardAs::qvSCBAsGenCADUseOutlineLayer);
  EXPECT_EQ(progress, expected);
}

// Of the pads written as vias only beads keep the label they are first written under: a test pad
// or a via without a name is labelled afresh at every save.
TEST_F(GenCADWriterTest, OnlyBeadsKeepTheirGeneratedLabels) {
  const int32_t net = board->Nets()->Add("A")->ID();
  const int32_t circle = Shape1(primkind::kCircle, 0.03f);
  struct Case {
    float x;
    const char* label;
    int32_t type;
    bool kept;
  };
  const Case cases[] = {{0.5f, "Pad, Bead 0.01x0.02", 8, true},  {1.0f, "Via, Bead", 9, true},
                        {1.5f, "Pad, Bead", 10, true},           {2.0f, "Pad", 1, false},
                        {2.5f, "Via", 2, false},                 {3.0f, "Blind Via", 7, false}};
  std::vector<int32_t> pads;
  for (const Case& c : cases) {
    top->pfAddPad(c.x, 1.0f, circle, net, 0, 0, 0, c.label, "", c.type, 0);
    pads.push_back(top->PadsCount());
  }
  const std::string first = Written();
  for (size_t i = 0; i < pads.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    const std::string name = top->PadName(pads[i]);
    EXPECT_EQ(!name.empty(), cases[i].kept);
    if (cases[i].kept) {
      EXPECT_NE(first.find(" " + pfQuoteGenCADName(name) + "\r\n"), std::string::npos);
    }
  }
  EXPECT_EQ(top->PadName(pads[0]).rfind("BD", 0), 0u);
  EXPECT_EQ(top->PadName(pads[1]).rfind("BDV", 0), 0u);
  EXPECT_EQ(top->PadName(pads[2]).rfind("BP", 0), 0u);
  // The next save writes the beads under the same labels.
  EXPECT_EQ(GenCadSectionLines(Written(), "ROUTES"), GenCadSectionLines(first, "ROUTES"));
}

// The bead labels stored at one save ("BD1", "BDV2", "BP3") number the beads added after it: a
// bead via or bead pad added later gets a label no pad of the file has.
TEST_F(GenCADWriterTest, BeadsAddedAfterASaveGetLabelsNotYetWritten) {
  const int32_t net = board->Nets()->Add("A")->ID();
  const int32_t circle = Shape1(primkind::kCircle, 0.03f);
  top->pfAddPad(0.5f, 1.0f, circle, net, 0, 0, 0, "Pad, Bead", "", 8, 0);
  top->pfAddPad(1.0f, 1.0f, circle, net, 0, 0, 0, "Via, Bead", "", 9, 0);
  top->pfAddPad(1.5f, 1.0f, circle, net, 0, 0, 0, "Pad, Bead", "", 10, 0);
  Written();
  for (const int32_t type : {9, 10}) {
    SCOPED_TRACE(type);
    top->pfAddPad(2.0f + 0.5f * static_cast<float>(top->PadsCount()), 1.0f, circle, net, 0, 0, 0, "Bead", "",
                  type, 0);
    const std::string text = Written();
    std::vector<std::string> labels;
    for (const std::string& line : GenCadSectionLines(text, "ROUTES"))
      if (line.rfind("VIA ", 0) == 0) labels.push_back(line.substr(line.rfind(' ') + 1));
    ASSERT_EQ(labels.size(), static_cast<size_t>(top->PadsCount()));
    std::vector<std::string> sorted = labels;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << text;
    EXPECT_EQ(top->PadName(top->PadsCount()),
              std::string(type == 9 ? "BDV" : "BP") + std::to_string(top->PadsCount()));
  }
}

TEST_F(GenCADWriterTest, ASecondExportWritesTheBoardAsEditedSinceTheFirst) {
  Build();
  const std::string first = Written();
  // A part added and an existing one dropped after the first export.
  const int32_t rect = Shape1(primkind::kCentredRectangle, 0.07f, 0.02f);
  AddPart("J9", "HDR2", qviSides::qvTop, 4.0f, 3.0f, 0, {{-0.05f, 0}, {0.05f, 0}}, rect, 0);
  board->Parts()->Remove("U4");
  const std::string second = Written();
  EXPECT_EQ(first.find("SHAPE HDR2"), std::string::npos);
  EXPECT_NE(second.find("SHAPE HDR2"), std::string::npos);
  EXPECT_NE(second.find("COMPONENT J9"), std::string::npos);
  EXPECT_NE(first.find("COMPONENT U4"), std::string::npos);
  EXPECT_EQ(second.find("COMPONENT U4"), std::string::npos);
  // A width first drawn after the first export is defined in the next.
  top->pfAddLineSegment(0.5f, 4.0f, 1.0f, 4.0f, Shape1(primkind::kCircle, 0.033f), 0);
  EXPECT_EQ(second.find("TRACK TR33 0.033"), std::string::npos);
  EXPECT_NE(Written().find("TRACK TR33 0.033"), std::string::npos);
}

// The header's revision is today's date as year-month-day.
TEST_F(GenCADWriterTest, HeaderRevisionIsTodaysDate) {
  const std::string path = (dir / "board.cad").string();
  ASSERT_TRUE(board->SaveAs(path, qvSaveCircuitBoardAs::qvSCBAsGenCAD));
  const std::vector<std::string> header = GenCadSectionLines(GenCadContents(path), "HEADER");
  ASSERT_GE(header.size(), 4u);
  EXPECT_TRUE(std::regex_match(header[3], std::regex("REVISION \"[0-9]{4}-[0-9]{2}-[0-9]{2}\"")))
      << header[3];
}

// Mask, paste and silkscreen layers of an inner or unset surface are defined too, and a
// silkscreen's drawing there is routed under its name.
TEST_F(GenCADWriterTest, MasksAndSilkscreensOfOtherSurfacesAreDefined) {
  struct Case {
    const char* name;
    qviLayerTypes type;
    qviSides surface;
    const char* defined;
  };
  const Case cases[] = {{"Silk Mid", qviLayerTypes::qvLTSilkScreen, qviSides::qvInternal, "SILKSCREEN_INNER"},
                        {"Mask Mid", qviLayerTypes::qvLTSolderMask, qviSides::qvInternal, "SOLDERMASK_INNER"},
                        {"Paste Any", qviLayerTypes::qvLTPasteMask, qviSides::qvNone, "SOLDERPASTE_"},
                        {"Silk Any", qviLayerTypes::qvLTSilkScreen, qviSides::qvNone, "SILKSCREEN_"}};
  const int32_t w10 = Shape1(primkind::kCircle, 0.01f);
  std::vector<std::shared_ptr<Layer>> added;
  for (const Case& c : cases) {
    added.push_back(board->Layers()->Add(c.name, c.type, "Mid" + std::to_string(added.size() + 3)));
    added.back()->SetSurface(c.surface);
  }
  added[0]->pfAddLineSegment(0.0f, 1.0f, 0.5f, 1.0f, w10, 0);
  const std::string text = Written();
  const std::vector<std::string> layers = GenCadSectionLines(text, "LAYERS");
  for (const Case& c : cases)
    EXPECT_NE(std::find(layers.begin(), layers.end(), std::string("DEFINE ") + c.defined + " " + c.name),
              layers.end())
        << c.name << "\n" << text;
  EXPECT_NE(text.find("LAYER SILKSCREEN_INNER\r\nTRACK TR10\r\nLINE 0 1 0.5 1\r\n"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("LAYER \r\n"), std::string::npos);
}

// A polygon pad whose outline holds a clockwise arc is written run the other way round, so that
// the arc is counter-clockwise in the contour's own direction.
TEST_F(GenCADWriterTest, PolygonPadWithAClockwiseArcIsWrittenReversed) {
  using T = qviPolyGonElementType;
  PolyDefEntry polygon;
  auto element = [](T type, float x, float y, qviRotateDirection dir = qviRotateDirection::qvDCCLKW,
                    float cx = 0, float cy = 0) {
    PolyDefElement e;
    e.VertexType = type;
    e.EndX = x, e.EndY = y, e.CenterX = cx, e.CenterY = cy, e.Dir = dir;
    return e;
  };
  polygon.Elements = {element(T::qvPGDStartAt, -0.02f, -0.02f), element(T::qvPGDLINETO, 0.02f, -0.02f),
                      element(T::qvPGDCIRCARCTO, 0.02f, 0.02f, qviRotateDirection::qvDCLKW, 0.0f, 0.0f),
                      element(T::qvPGDENDLINE, 0, 0)};
  board->pfShapeTables().PolyDefs.push_back(polygon);
  const std::string text = Written();
  const std::vector<std::string> pads = GenCadSectionLines(text, "PADS");
  const auto at = std::find_if(pads.begin(), pads.end(),
                               [](const std::string& l) { return l.rfind("PAD POLYGON_", 0) == 0; });
  ASSERT_NE(at, pads.end()) << text;
  const std::vector<std::string> records(at + 1, std::min(at + 4, pads.end()));
  EXPECT_EQ(records, (std::vector<std::string>{"LINE -0.02 -0.02 0.02 0.02", "ARC 0.02 0.02 0.02 -0.02 0 0",
                                               "LINE 0.02 -0.02 -0.02 -0.02"}))
      << text;
}

// The board outline's vertex list: nothing without a start; a closing line leaves the current
// point where it was; a closing arc is written back to the start.
TEST_F(GenCADWriterTest, OutlineVerticesFromTheirStart) {
  using T = qviPolyGonElementType;
  auto vertex = [](T type, float x, float y, float cx = 0, float cy = 0) {
    PolyGonVertex v;
    v.VertexType = type;
    v.EndX = x, v.EndY = y, v.CenterX = cx, v.CenterY = cy;
    v.Dir = qviRotateDirection::qvDCCLKW;
    return v;
  };
  struct Case {
    const char* label;
    VertexList list;
    std::vector<std::string> records;
  };
  const Case cases[] = {
      {"no start", {{}, vertex(T::qvPGDLINETO, 1, 0), vertex(T::qvPGDLINETO, 1, 1), vertex(T::qvPGDLINETO, 0, 1)}, {}},
      {"closing line",
       {{}, vertex(T::qvPGDStartAt, 0, 0), vertex(T::qvPGDLINETO, 1, 0), vertex(T::qvPGDLINETO, 1, 1),
        vertex(T::qvPGDENDLINE, 0, 0), vertex(T::qvPGDLINETO, 2, 1)},
       {"LINE 0 0 1 0", "LINE 1 0 1 1", "LINE 1 1 0 0", "LINE 1 1 2 1"}},
      {"closing arc",
       {{}, vertex(T::qvPGDStartAt, 0, 0), vertex(T::qvPGDLINETO, 2, 0), vertex(T::qvPGDLINETO, 2, 2),
        vertex(T::qvPGDENDCIRCARC, 0, 0, 1, 1)},
       {"LINE 0 0 2 0", "LINE 2 0 2 2", "ARC 2 2 0 0 1 1"}}};
  auto outline = board->Outline()->PolyGon("", "", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    outline->psSetVertices(c.list);
    EXPECT_EQ(GenCadSectionLines(Written(), "BOARD"), c.records);
  }
}

// Every layer gives its widths to $TRACKS in the order of the layers; a filled region's edges
// are routed under TR1, which is then defined.
TEST_F(GenCADWriterTest, TracksComeFromEveryLayer) {
  const int32_t net = board->Nets()->Add("A")->ID();
  const int32_t w10 = Shape1(primkind::kCircle, 0.01f);
  const int32_t w20 = Shape1(primkind::kCircle, 0.02f);
  const int32_t w30 = Shape1(primkind::kCircle, 0.03f);
  auto outline = board->Layers()->Add("Outline", qviLayerTypes::qvLTOutline, "Outline");
  power->pfAddLineSegment(0.0f, 0.0f, 1.0f, 0.0f, w20, net);
  top->pfAddLineSegment(0.0f, 0.0f, 1.0f, 0.0f, w10, net);
  outline->pfAddLineSegment(0.0f, 0.0f, 4.0f, 0.0f, w30, 0);
  // A region on the power layer adds nothing; one on the top layer is routed under TR1.
  for (Layer* layer : {power.get(), top.get()}) {
    layer->pfAddLineArrayRecord(0, 0, pen::kRegionStart, 0, 0);
    layer->pfAddLineArrayRecord(2, 2, pen::kMove, 0, 0);
    layer->pfAddLineArrayRecord(3, 2, pen::kDraw, 0, net);
    layer->pfAddLineArrayRecord(0, 0, pen::kRegionEnd, 0, 0);
  }
  const std::string text = Written();
  // The layers stand outline, silkscreen, top, bottom, inner, power (as $LAYERS lists them).
  EXPECT_EQ(GenCadSectionLines(text, "TRACKS"),
            (std::vector<std::string>{"TRACK TR30 0.03", "TRACK TR10 0.01", "TRACK TR1 0.001",
                                      "TRACK TR20 0.02"}))
      << text;
  EXPECT_NE(text.find("TRACK TR1\r\nLINE 2 2 3 2\r\n"), std::string::npos) << text;
}

// A rounded-rectangle or D-shape pad name with a blank is quoted where it is defined and where a
// stack names it.
TEST_F(GenCADWriterTest, SecondTablePadNamesWithBlanksAreQuoted) {
  const int32_t net = board->Nets()->Add("A")->ID();
  auto& p2 = board->pfShapeTables().Primitives2;
  p2.push_back(Primitive2Entry{primkind::kDShape, 0.05f, 0.03f, 0, 0, 0, 0, 0, 0, "D PAD"});
  const int32_t dshape = shapecode::kPrimitives2 + static_cast<int32_t>(p2.size()) - 1;
  AddPart("C9", "DP", qviSides::qvTop, 1.0f, 1.0f, 0, {{-0.04f, 0}, {0.04f, 0}}, dshape, net);
  const std::string text = Written();
  const std::vector<std::string> pads = GenCadSectionLines(text, "PADS");
  EXPECT_NE(std::find(pads.begin(), pads.end(), "PAD \"D PAD\" RECTANGULAR 0"), pads.end()) << text;
  const std::vector<std::string> stacks = GenCadSectionLines(text, "PADSTACKS");
  EXPECT_NE(std::find_if(stacks.begin(), stacks.end(),
                         [](const std::string& l) { return l.rfind("PAD \"D PAD\" TOP", 0) == 0; }),
            stacks.end())
      << text;
}

// A pad of another type whose name reads like a via label raises the via numbers too, so no
// unnamed via is written under its name.
TEST_F(GenCADWriterTest, ViaLabelsPassNamesOfOtherPads) {
  const int32_t net = board->Nets()->Add("A")->ID();
  const int32_t circle = Shape1(primkind::kCircle, 0.03f);
  top->pfAddPad(0.5f, 1.0f, circle, net, 0, 0, 0, "Pad", "Via2", 1, 0);
  top->pfAddPad(1.0f, 1.0f, circle, net, 0, 0, 0, "Via", "", 2, 0);
  top->pfAddPad(1.5f, 1.0f, circle, net, 0, 0, 0, "Via", "", 2, 0);
  std::vector<std::string> labels;
  for (const std::string& line : GenCadSectionLines(Written(), "ROUTES"))
    if (line.rfind("VIA ", 0) == 0) labels.push_back(line.substr(line.rfind(' ') + 1));
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ(labels, (std::vector<std::string>{"Via2", "Via3", "Via4"}));
}

// A stored label of the layer's own making ("TP"n, "BVia"n) is not made again for an unnamed pad
// of the same kind, and the named pads keep theirs.
TEST_F(GenCADWriterTest, StoredTestPadAndBlindViaLabelsAreNotMadeAgain) {
  const int32_t net = board->Nets()->Add("A")->ID();
  const int32_t circle = Shape1(primkind::kCircle, 0.03f);
  top->pfAddPad(0.5f, 1.0f, circle, net, 0, 0, 0, "Pad", "TP1", 1, 0);
  top->pfAddPad(1.0f, 1.0f, circle, net, 0, 0, 0, "Pad", "", 1, 0);
  top->pfAddPad(1.5f, 1.0f, circle, net, 0, 0, 0, "Via", "BVia1", 7, 0);
  top->pfAddPad(2.0f, 1.0f, circle, net, 0, 0, 0, "Via", "", 7, 0);
  std::vector<std::string> labels;
  for (const std::string& line : GenCadSectionLines(Written(), "ROUTES"))
    if (line.rfind("VIA ", 0) == 0) labels.push_back(line.substr(line.rfind(' ') + 1));
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ(labels, (std::vector<std::string>{"BVia1", "BVia2", "TP1", "TP2"}));
}

// A part on no side is written with the shape the builder made of it, unmirrored, as it is drawn.
TEST_F(GenCADWriterTest, APartOnNoSideNamesItsShape) {
  const int32_t rect = Shape1(primkind::kCentredRectangle, 0.06f, 0.03f);
  auto part = AddPart("J9", "HDR2", qviSides::qvTop, 1.0f, 1.0f, 90, {{-0.05f, 0}, {0.05f, 0}}, rect, 0);
  part->SetSide(qviSides::qvNone);
  const std::string text = Written();
  EXPECT_EQ(ComponentLine(text, "J9", "SHAPE"), "SHAPE HDR2 0 0");
  EXPECT_EQ(ComponentLine(text, "J9", "ROTATION"), "ROTATION 90");
  EXPECT_EQ(ComponentLine(text, "J9", "LAYER"), "");
  EXPECT_EQ(ShapePins(text, "HDR2").size(), 2u);
}

// A tolerance is written in the fixed form of every other GenCAD number.
TEST_F(GenCADWriterTest, ToleranceIsWrittenWithoutExponent) {
  auto res = product->Devices().Add("RTIGHT");
  res->SetDeviceType("RESISTOR");
  res->ValueAdd(100.0f, qviValueType::qvVTOhm, 1e-5f, 1e-5f);
  const std::vector<std::string> devices = GenCadSectionLines(Written(), "DEVICES");
  EXPECT_NE(std::find(devices.begin(), devices.end(), "TOL 0.00001 %"), devices.end());
}

// Entries the pad shape naming passes over (a kind-0 entry, a vertex list without a start, a
// complex shape without elements) keep their own names, else take their table's and index's.
TEST_F(GenCADWriterTest, EmptyShapeEntriesKeepTheirOwnNames) {
  auto& t = board->pfShapeTables();
  const PolyDefElement lineOnly{qviPolyGonElementType::qvPGDLINETO, 0.02f, 0.0f};
  for (const bool named : {true, false}) {
    t.Primitives2.push_back(Primitive2Entry{0, 0, 0, 0, 0, 0, 0, 0, 0, named ? "P2" : ""});
    PolyDefEntry polygon;
    polygon.Elements = {lineOnly};
    polygon.Name = named ? "PD" : "";
    t.PolyDefs.push_back(polygon);
    ComplexPrimitiveEntry complex;
    complex.Name = named ? "CP" : "";
    t.ComplexPrimitives.push_back(complex);
  }
  const int32_t net = board->Nets()->Add("A")->ID();
  // The named entry and the unnamed one are the last two of each table.
  const std::pair<int32_t, size_t> tables[] = {{shapecode::kPrimitives2, t.Primitives2.size()},
                                               {shapecode::kPolyDefs, t.PolyDefs.size()},
                                               {shapecode::kComplexPrimitives, t.ComplexPrimitives.size()}};
  float x = 0.5f;
  for (const auto& [base, size] : tables)
    for (size_t i = size - 2; i < size; ++i, x += 0.5f)
      top->pfAddPad(x, 1.0f, base + static_cast<int32_t>(i), net, 0, 0, 0, "Pad", "", 1, 0);
  std::vector<std::string> names;
  for (const std::string& line : GenCadSectionLines(Written(), "PADSTACKS"))
    if (line.rfind("PAD ", 0) == 0) names.push_back(line.substr(4, line.find(' ', 4) - 4));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"CP", "CP_2", "P2", "PD", "PD_2", "PR2_2"}));
}

// A name is defined once in $PADS, whichever table holds it.
TEST_F(GenCADWriterTest, APadNameIsDefinedOnceAcrossTheTables) {
  Shape1(primkind::kCircle, 0.06f);
  board->pfShapeTables().Primitives2.push_back(
      Primitive2Entry{primkind::kDShape, 0.05f, 0.03f, 0, 0, 0, 0, 0, 0, "CIRCLE_0.06"});
  const std::vector<std::string> pads = GenCadSectionLines(Written(), "PADS");
  EXPECT_EQ(std::count_if(pads.begin(), pads.end(),
                          [](const std::string& l) { return l.rfind("PAD CIRCLE_0.06 ", 0) == 0; }),
            1);
}

}  // namespace
}  // namespace qsb
