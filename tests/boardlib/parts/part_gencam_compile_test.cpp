// The part compile on a small product: side, pattern, pad stack pins, device, package and body,
// artworks and part types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/artwork.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/pad_stack_placement.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/nets.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/part_gencam.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/shape_builder.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class PartCompileTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    gsInitGCWorkspace();
    product = std::make_shared<Product>();
    board = product->CircuitBoards().Add("B1");
    for (const char* name : {"TOP", "BOTTOM"}) {
      std::string key = name;
      board->Layers()->Add(name, qviLayerTypes::qvLTTrace, name[0] == 'T' ? "Top" : "Bottom", &key);
    }
    product->Primitives().CircleDef("C30", "0.03");
    product->PadStacks().PadStack("SM")->Pad("TOP", "C30", "", "", "", "", "");
    psBeginPadStackPlacement(*board, product->Primitives(), product->PadStacks());
  }
  std::shared_ptr<Part> NewPart(const std::string& name, const std::string& layer,
                                const std::string& place = {}) {
    auto part = board->Parts()->Component(name, layer, place);
    return part;
  }
  void Compile(Part& part) {
    part.psCompileGCPart(0, *product, *board->Layers(), *board->DrillCollection(), cache);
  }
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    const LoadErrorList& list = State().loadErrors;
    for (int32_t i = 1; i <= list.count; ++i) {
      const LoadErrorRecord& r = list.slots[static_cast<size_t>(i)];
      out.push_back(r.section + " " + r.name + " " + std::to_string(r.number));
    }
    return out;
  }
  std::shared_ptr<GCPackage> SquarePackage(const std::string& name) {
    auto package = product->Packages().Add(name);
    package->BodyOutline()->psSetVertices({{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}});
    return package;
  }

  std::shared_ptr<Product> product;
  std::shared_ptr<CircuitBoard> board;
  GCPartCompileCache cache;
};

TEST_F(PartCompileTest, SideComesFromTheLayerTheMirrorOrWhatWasSet) {
  auto top = NewPart("R1", "BOTTOM");
  Compile(*top);
  EXPECT_EQ(top->Side(), qviSides::qvBottom);

  auto plain = NewPart("R2", "NOPE");
  auto mirrored = NewPart("R3", "NOPE", "(0, 0, 0, MIRROR)");
  auto set = NewPart("R4", "NOPE");
  set->SetSide(qviSides::qvBottom);
  for (auto& p : {plain, mirrored, set}) Compile(*p);
  EXPECT_EQ(plain->Side(), qviSides::qvTop);
  EXPECT_EQ(mirrored->Side(), qviSides::qvBottom);
  EXPECT_EQ(set->Side(), qviSides::qvBottom);
  // The missing layer is looked up (and reported) once while it stays the cached name.
  EXPECT_EQ(Errors(), std::vector<std::string>{"Component NOPE 1014"});
}

TEST_F(PartCompileTest, PatternAndPadStackPins) {
  product->Patterns().PatternDef("EMPTY");
  auto part = NewPart("U1", "TOP", "(2, 3, 90)");
  part->PatternRef("EMPTY", "");
  part->PadStackRef("SM", "1", "(1, 1)");
  part->PadStackRef("SM", "1", "(5, 5)");  // a second pad of pin 1
  board->Nets()->Add("N7", 7);
  part->PadStackRef("SM", "2", "(1, 2)", 7);
  part->PadStackRef("NOSTACK", "3", "(1, 3)", 0, 12);  // given by line 12 of its file
  Compile(*part);
  EXPECT_TRUE(part->pfCompiled());
  EXPECT_EQ(part->PackageOrigin(qviAxes::qvXAxis), 2.0f);
  EXPECT_EQ(part->PackageOrigin(qviAxes::qvYAxis), 3.0f);
  EXPECT_EQ(part->Rotation(), 90.0f);
  ASSERT_EQ(part->PinCount(), 2);
  EXPECT_EQ(part->PinX(1), 1.0f);  // pad stack positions are used as given
  EXPECT_EQ(part->PinY(1), 1.0f);
  auto top = board->Layers()->Item(std::string_view("TOP"));
  EXPECT_EQ(top->PadsCount(), 3);
  const int32_t secondPad = top->FindPad(5, 5);
  ASSERT_GT(secondPad, 0);
  EXPECT_EQ(top->Pads()[static_cast<size_t>(secondPad)].PinIndex,
            part->pfPinIndexes()[static_cast<size_t>(part->LookUpPin("1") - 1)]);
  EXPECT_TRUE(part->pfPadStackPinRegistered("2", 1, 2));
  EXPECT_EQ(part->PinNetID(part->LookUpPin("2")), 7);
  EXPECT_EQ(part->pfGC().PendingRefCount(), 0);

  // A second compile changes nothing.
  Compile(*part);
  EXPECT_EQ(part->PinCount(), 2);
  EXPECT_EQ(top->PadsCount(), 3);
  // The pin whose pad stack is missing is not lost in silence: the part, the pin and the line.
  EXPECT_EQ(Errors(), std::vector<std::string>{"Component U1 Pin: 3, Line 12 1014"});
}

TEST_F(PartCompileTest, DevicesPackagesAndBodies) {
  auto device = product->Devices().Add("DEV1", "DEV1");
  device->SetPackageRef("PKG");
  product->Devices().Add("DEV2", "DEV2")->SetPackageRef("NOPKG");
  SquarePackage("PKG");

  auto good = NewPart("R1", "TOP", "(10, 10)");
  good->DeviceRef("DEV1", "", "(1, 0)");
  Compile(*good);
  EXPECT_EQ(good->Device(), device);
  EXPECT_EQ(good->PackageRef(), "PKG");
  EXPECT_FLOAT_EQ(good->pfBodyWidth(), 2.0f);
  EXPECT_FLOAT_EQ(good->pfBodyHeight(), 1.0f);
  EXPECT_FLOAT_EQ(good->pfBodyCenterX(), 11.0f);
  EXPECT_FLOAT_EQ(good->pfBodyCenterY(), 10.0f);
  EXPECT_TRUE(product->Packages().Item(std::string_view("PKG"))->pfGetUsedMark());

  // A later reference to a device the library lacks takes the device away again: no body of the
  // earlier device is built at the missing one's place.
  auto dropped = NewPart("R4", "TOP", "(10, 10)");
  dropped->DeviceRef("DEV1", "", "(1, 0)");
  dropped->DeviceRef("GONE", "", "(5, 0)");
  Compile(*dropped);
  EXPECT_EQ(dropped->Device(), nullptr);
  EXPECT_FLOAT_EQ(dropped->pfBodyCenterX(), 11.0f);

  auto missing = NewPart("R2", "TOP");
  missing->DeviceRef("NODEV", "", "");
  missing->DeviceRef("DEV2", "", "");
  missing->ArtWork("TOP", "", "")->pfElements();
  auto art = NewPart("R3", "TOP");
  State().gencam.artworkRefs.Next(10).ArtworkName = "NOART";
  art->pfGC().PendingRefs.push_back({gcref::kArtworkRef, State().gencam.artworkRefs.count});
  Compile(*missing);
  Compile(*art);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Component R4 Device: GONE 1014",
                                                "Component R2 Device: NODEV 1014",
                                                "Component R2 Package: NOPKG 1014", "Component NOART 1014"}));
  EXPECT_TRUE(missing->pfCompiled());
}

// The device names its pins as its own file spells them; the part's pins are found the way the
// part finds them (without regard to case, wildcards allowed).
TEST_F(PartCompileTest, DeviceRenamesThePartsPinsFoundByThePartsLookUp) {
  auto device = product->Devices().Add("NPN", "NPN");
  device->SetRenamePartPin(device->PinAdd("b", qviPinFunction::qvPFBase), "BASE");
  device->SetRenamePartPin(device->PinAdd("E?", qviPinFunction::qvPFEmitter), "EMIT");
  device->SetRenamePartPin(device->PinAdd("9", qviPinFunction::qvPFNone), "NINE");  // no such pin
  auto q1 = NewPart("Q1", "TOP");
  q1->PadStackRef("SM", "1", "(1, 1)");
  q1->PadStackRef("SM", "B", "(1, 2)");
  q1->PadStackRef("SM", "E1", "(1, 3)");
  q1->DeviceRef("NPN", "", "");
  Compile(*q1);
  ASSERT_EQ(q1->PinCount(), 3);
  std::vector<std::string> names;
  for (int32_t i = 1; i <= q1->PinCount(); ++i) names.push_back(q1->PinName(i));
  EXPECT_EQ(names, (std::vector<std::string>{"1", "BASE", "EMIT"}));
  EXPECT_EQ(q1->LookUpPin("BASE"), 2);
}

// "A part of at most one pin" is the part as its pattern and references give it: its first pin
// is placed while it holds no other, and still gets a multi-pin part's name, label and access.
TEST_F(PartCompileTest, PinRulesCountThePartsPinsFromItsFirstPin) {
  auto pattern = product->Patterns().PatternDef("TWO");
  pattern->PadStackRef("SM", "1", "(0, 0)");
  pattern->PadStackRef("SM", "2", "(1, 0)");
  auto u1 = NewPart("U1", "TOP", "(10, 10)");
  u1->PatternRef("TWO", "");
  auto r1 = NewPart("R1", "TOP");
  r1->PadStackRef("SM", "1", "(20, 20)");
  Compile(*u1);
  Compile(*r1);
  auto top = board->Layers()->Item(std::string_view("TOP"));
  const int32_t first = top->FindPad(10, 10), only = top->FindPad(20, 20);
  ASSERT_GT(first, 0);
  ASSERT_GT(only, 0);
  EXPECT_EQ(top->PadName(first), "U1-1");
  EXPECT_EQ(top->pfGetPadLabel(first), "SM Pin: U1-1");
  EXPECT_EQ(top->PadName(only), "R1");

  // A through-hole pin with an access: a one-pin part gives it to its side's pad, a part of more
  // pins to the other side's.
  product->Primitives().CircleDef("C12", "0.012");
  product->PadStacks().HoleDef("THRU", "ELECTRICAL", "C12", "", "", "ALL");
  auto th = product->PadStacks().PadStack("TH");
  th->HoleRef("THRU", "(0, 0)");
  th->Pad("TOP", "C30", "", "", "", "", "");
  th->Pad("BOTTOM", "C30", "", "", "", "", "");
  psBeginPadStackPlacement(*board, product->Primitives(), product->PadStacks());
  struct Case {
    const char* part;
    int32_t pins;
    qviAccessType top, bottom;
  };
  const Case cases[] = {{"J1", 1, qviAccessType::qvATNoProbe, qviAccessType::qvATAccessible},
                        {"J2", 2, qviAccessType::qvATAccessible, qviAccessType::qvATNoProbe}};
  auto bottom = board->Layers()->Item(std::string_view("BOTTOM"));
  int32_t y = 30;
  for (const Case& c : cases) {
    auto part = NewPart(c.part, "TOP");
    for (int32_t pin = 1; pin <= c.pins; ++pin) {
      const std::string place = "(" + std::to_string(pin) + ", " + std::to_string(y) + ")";
      part->PadStackRefAccess("TH", std::to_string(pin), place, 0, qviAccessType::qvATNoProbe);
    }
    Compile(*part);
    const int32_t onTop = top->FindPad(1, float(y)), onBottom = bottom->FindPad(1, float(y));
    ASSERT_GT(onTop, 0) << c.part;
    ASSERT_GT(onBottom, 0) << c.part;
    EXPECT_EQ(top->PadAccess(onTop), c.top) << c.part;
    EXPECT_EQ(bottom->PadAccess(onBottom), c.bottom) << c.part;
    y += 10;
  }
}

// A pattern pin made by a pad definition is marked as placed, so the same pin at the same place
// is not placed a second time.
TEST_F(PartCompileTest, APatternPinOfAPadDefinitionIsPlacedOnce) {
  product->PadStacks().PadDef("PDEF", "TOP", "C30");
  auto pattern = product->Patterns().PatternDef("TWICE");
  pattern->PadStackRef("PDEF", "1", "(0, 0)");
  pattern->PadStackRef("PDEF", "1", "(0, 0)");
  auto part = NewPart("U2", "TOP", "(4, 4)");
  part->PatternRef("TWICE", "");
  Compile(*part);
  EXPECT_TRUE(part->pfPadStackPinRegistered("1", 4, 4));
  EXPECT_EQ(part->PinCount(), 1);
  EXPECT_EQ(board->Layers()->Item(std::string_view("TOP"))->PadsCount(), 1);
}

TEST_F(PartCompileTest, ArtworksArePlacedAtTheirPositionAndSized) {
  auto part = NewPart("L1", "TOP", "(10, 20)");
  auto builder = part->ArtWork("TOP", "", "(1, 0)");
  auto& ws = State().gencam;
  ws.shapeLines.push_back(GCShapeLine{gfStoreGCPoint(0, 0), gfStoreGCPoint(0.5f, 0.25f)});
  builder->pfElements().push_back(GCShapeElement{7, static_cast<int32_t>(ws.shapeLines.size()) - 1});
  // The line lands on the side's layer that takes shapes (the graphic layer for a trace layer).
  auto traces = [&] {
    int32_t n = 0;
    for (const auto& layer : *board->Layers()) n += layer->TracesCount();
    return n;
  };
  const int32_t before = traces();
  Compile(*part);
  EXPECT_GT(traces(), before);
  // The artwork's size is the builder's shape size, which counts polygons and closed shapes
  // only: a builder of lines measures nothing.
  EXPECT_FLOAT_EQ(part->pfArtworkWidth(), 0.0f);
  EXPECT_FLOAT_EQ(part->pfArtworkHeight(), 0.0f);
  // The pattern box is the box of what was drawn: the line from (11, 20) to (11.5, 20.25).
  EXPECT_FLOAT_EQ(part->pfPatternBoxX(), 11.25f);
  EXPECT_FLOAT_EQ(part->pfPatternBoxWidth(), 0.5f);

  auto boxed = NewPart("L2", "TOP", "(10, 20)");
  boxed->ArtWork("TOP", "", "")->psAddRectCenterShapeXY(0, 0, 4, 1);
  Compile(*boxed);
  EXPECT_FLOAT_EQ(boxed->pfArtworkWidth(), 4.0f);
  EXPECT_FLOAT_EQ(boxed->pfArtworkHeight(), 1.0f);
}

TEST_F(PartCompileTest, PartTypesByName) {
  State().setPartTypeByName = true;
  struct Case {
    const char* name;
    int pins;
    const char* type;
  };
  const Case cases[] = {
      {"RP1", 8, "RPCK"}, {"CR1", 3, "DIODE"}, {"CR2", 4, "DPCK"}, {"C5", 3, "CPCK"}, {"R7", 2, "RES"}};
  for (const Case& c : cases) {
    auto part = NewPart(c.name, "TOP");
    for (int k = 1; k <= c.pins; ++k)
      part->PinAdd1(std::to_string(k), float(k), 0, qviSides::qvTop, 0, qviAccessType::qvATAccessible,
                    qviPinConnect::qviPMNone);
    Compile(*part);
    EXPECT_EQ(part->PartType(), c.type) << c.name;
  }
}

}  // namespace
}  // namespace qsb
