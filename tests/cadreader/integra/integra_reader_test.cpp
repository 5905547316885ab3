// The Integra reader: a hand-written file with every section it reads, and damaged copies.
#include "cadreader/integra/integra_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/product_header.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "cadreader/core/layer_sets.h"
#include "cadreader/integra/integra_frame.h"
#include "tests/cadreader/board_refs.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {
namespace {

// A section: keyword line, "{", body, "}".
std::string ReaderBlock(const std::string& key, const std::string& body) { return key + "\n{\n" + body + "}\n"; }
// A keyword line with its value in braces.
std::string ReaderValue(const std::string& key, const std::string& value) { return key + " {" + value + "}\n"; }
std::string LayerRef(const std::string& key, const std::string& kind, const std::string& id) {
  return ReaderBlock(key, ReaderValue(kind, id));
}
std::string LayerDef(const std::string& kind, const std::string& id, const std::string& name,
                     const std::string& order) {
  return ReaderBlock("layer",
           LayerRef("layer", kind, id) + ReaderValue("name", name) + ReaderValue("layer_order", order) + ReaderValue("color", "3"));
}
std::string StackPad(const std::string& pad, const std::string& kind1, const std::string& id1,
                     const std::string& kind2, const std::string& id2) {
  return ReaderBlock("pad", ReaderValue("name", pad) + LayerRef("first_layer", kind1, id1) + LayerRef("last_layer", kind2, id2));
}
std::string Track(const std::string& start, const std::string& end, const std::string& width,
                  const std::string& kind, const std::string& id) {
  return ReaderBlock("track", ReaderValue("start", start) + ReaderValue("end", end) + ReaderValue("width", width) + LayerRef("layer", kind, id));
}
std::string Component(const std::string& din, const std::string& shapeBody) {
  return ReaderBlock("component", ReaderValue("din", din) + ReaderBlock("symbol", ReaderValue("pivot", "0,0")) + ReaderBlock("shape", shapeBody));
}

class IntegraReaderTest : public BoardReaderTest {
 protected:
  void Read(const std::string& text, int32_t chunk = 5000) {
    const int16_t fn = OpenText("board.txf", text, chunk);
    ImportContext().gFileReader->SetfbvNoProgress(true);
    EXPECT_FALSE(integra::LoadIntegraFile(fn));
  }
  qsb::Layers& Layers() { return *board->Layers(); }
  std::string Layout(const std::string& body) { return ReaderBlock("layout", ReaderBlock("net_list", body)); }

  static std::string GlobalData() {
    const std::string layers =
        LayerDef("track", "1", "\"Top Layer\"", "0") + LayerDef("track", "2", "Inner", "1") +
        LayerDef("supply", "3", "Power", "2") + LayerDef("track", "4", "Bottom", "3") +
        LayerDef("solderpast", "0", "PasteBot", "") + LayerDef("solderpast", "1", "PasteTop", "") +
        LayerDef("soldermask", "0", "MaskBot", "") + LayerDef("soldermask", "1", "MaskTop", "") +
        LayerDef("silkscreen", "1", "Silk", "");
    const std::string pads =
        ReaderBlock("pad", ReaderValue("name", "P1") + ReaderBlock("place_comp", ReaderBlock("std_pad", ReaderValue("diameter", "1.5") + ReaderValue("typ", "1"))) +
                     ReaderBlock("place_solder", ReaderBlock("std_pad", ReaderValue("diameter", "1.2") + ReaderValue("typ", "2")))) +
        ReaderBlock("pad", ReaderValue("name", "S1") +
                     ReaderBlock("place_comp",
                       ReaderBlock("smd_pad", ReaderValue("start", "-0.5,-0.3") + ReaderValue("end", "0.5,0.3") + ReaderValue("radius", "0")))) +
        ReaderBlock("pad",
          ReaderValue("name", "\"Q 1\"") + ReaderBlock("place_comp", ReaderBlock("poly_pad", ReaderValue("coor", "0,0") + ReaderValue("coor", "1,0") +
                                                                   ReaderValue("coor", "1,1") + ReaderValue("coor", "0,1")))) +
        ReaderBlock("pad", ReaderValue("name", "T1") +
                     ReaderBlock("place_comp", ReaderBlock("poly_pad", ReaderValue("coor", "0,0") + ReaderValue("coor", "1,0") + ReaderValue("coor", "0,1"))));
    const std::string stacks =
        ReaderBlock("padstack", ReaderValue("name", "SMD1") + StackPad("S1", "track", "1", "track", "1") +
                          StackPad("S1", "soldermask", "1", "soldermask", "1") +
                          StackPad("S1", "solderpast", "1", "solderpast", "1")) +
        ReaderBlock("padstack", ReaderValue("name", "VIA1") + ReaderValue("typ", "via") + ReaderValue("diameter", "0.3") +
                          StackPad("P1", "track", "1", "track", "1") +
                          StackPad("P1_solder", "track", "4", "track", "4")) +
        ReaderBlock("padstack", ReaderValue("name", "via1") + ReaderValue("typ", "via") + ReaderValue("diameter", "0.4") +
                          StackPad("P1", "soldermask", "1", "soldermask", "1") +
                          StackPad("P1", "soldermask", "0", "soldermask", "0") +
                          StackPad("P1", "track", "1", "track", "1")) +
        ReaderBlock("padstack", ReaderValue("name", "PTH") + ReaderValue("diameter", "1.0") + StackPad("P1", "track", "1", "track", "4"));
    const std::string outline =
        ReaderBlock("board_definition",
          ReaderBlock("board_outline",
            ReaderValue("signal_width", "0.2") +
                ReaderBlock("border_outline", ReaderValue("coor", "0,0") + ReaderValue("coor", "100,0") + ReaderValue("arc_cw", "100,10") +
                                        ReaderValue("coor", "100,20") + ReaderValue("coor", "0,20") + ReaderValue("coor", "0,0"))));
    return ReaderBlock("global_data", ReaderBlock("layer_parameter", layers) + ReaderBlock("pad_parameter", pads) +
                                ReaderBlock("padstack_list", stacks) + ReaderBlock("options", ReaderValue("layout", "x")) + outline);
  }

  static std::string Shapes() {
    auto pin = [](const std::string& name, const std::string& pivot, const std::string& stack) {
      return ReaderBlock("pin", ReaderValue("pivot", pivot) + ReaderValue("rotation", "90") + ReaderValue("name", name) + ReaderValue("padstack", stack));
    };
    return ReaderBlock("shape_definitions",
             ReaderBlock("shape",
               ReaderValue("name", "R0603") +
                   ReaderBlock("alternative_list",
                     ReaderBlock("alternative", ReaderValue("name", "a") + ReaderBlock("elements", pin("1", "-0.8,0", "SMD1") +
                                                                         ReaderBlock("rectangle", ReaderValue("start", "0,0")))) +
                         ReaderBlock("alternative", ReaderValue("name", "b") + ReaderBlock("elements", pin("2", "0.8,0", "SMD1")))) +
                   ReaderBlock("variant_list", ReaderValue("name", "v"))));
  }

  static std::string Typs() {
    return ReaderBlock("typ_definitions",
             ReaderBlock("typ", ReaderValue("name", "R10K") + ReaderValue("class", "R") +
                          ReaderBlock("technology_list",
                            ReaderBlock("technology", ReaderValue("part_code", "RC10K") +
                                                ReaderBlock("attribute_list",
                                                  ReaderBlock("attribute", ReaderValue("name", "Value") + ReaderValue("value", "10K")))))) +
                 ReaderBlock("typ", ReaderValue("name", "LATE") +
                              ReaderBlock("technology_list",
                                ReaderBlock("technology", ReaderBlock("attribute_list", ReaderBlock("attribute", ReaderValue("value", "4K7"))) +
                                                    ReaderValue("part_code", "LATECODE")))) +
                 // A value line straight in the list, and one in a block of another keyword, count too.
                 ReaderBlock("typ", ReaderValue("name", "DIRECT") +
                              ReaderBlock("technology_list",
                                ReaderBlock("technology", ReaderValue("part_code", "DIRECTCODE") +
                                                    ReaderBlock("attribute_list", ReaderValue("value", "4K7"))))) +
                 ReaderBlock("typ", ReaderValue("name", "OTHER") +
                              ReaderBlock("technology_list",
                                ReaderBlock("technology", ReaderValue("part_code", "OTHERCODE") +
                                                    ReaderBlock("attribute_list", ReaderBlock("property", ReaderValue("value", "2K2")))))));
  }

  static std::string Components() {
    return ReaderBlock(
        "component_list",
        Component("R1", ReaderValue("name", "R0603") + ReaderValue("pivot", "10,20") + ReaderValue("rotation", "90") + ReaderValue("layer", "1") +
                            ReaderValue("part_code", "RC10K") + ReaderValue("class", "R") +
                            ReaderValue("technology", "\"CHIP-0603 4K7 1%\"")) +
            Component("R2", ReaderValue("name", "R0603") + ReaderValue("pivot", "30,20") + ReaderValue("rotation", "0") + ReaderValue("layer", "2") +
                                ReaderValue("part_code", "NEWRES") + ReaderValue("technology", "\"CHIP-0603 4K7 1%\"") +
                                ReaderValue("reference", "R2ref") + ReaderValue("class", "R")) +
            Component("C1", ReaderValue("name", "R0603") + ReaderValue("pivot", "50,20") + ReaderValue("rotation", "360") +
                                ReaderValue("part_code", "CAP100U") + ReaderValue("technology", "\"100<181>F/25V +-20%\"") +
                                ReaderValue("class", "CE")) +
            Component("C2", ReaderValue("name", "R0603") + ReaderValue("pivot", "60,20") + ReaderValue("class", "C") +
                                ReaderBlock("variant_list",
                                  ReaderBlock("variant", ReaderValue("part_code", "V1") + ReaderValue("technology", "one")) +
                                      ReaderBlock("variant", ReaderValue("part_code", "V2") + ReaderValue("technology", "two")))) +
            Component("X1", ReaderValue("name", "R0603") + ReaderValue("pivot", "70,20") + ReaderValue("placed", "unplaced") +
                                ReaderValue("part_code", "XCODE")) +
            Component("U1", ReaderValue("name", "R0603") + ReaderValue("class", "IC")));
  }

  static std::string Nets() {
    auto pin = [](const std::string& din, const std::string& name) {
      return ReaderBlock("pin", ReaderValue("din", din) + ReaderValue("name", name));
    };
    std::string more;  // enough nets to carry the file past the first block
    for (int i = 1; i <= 30; ++i)
      more += ReaderBlock("net", ReaderValue("name", "N" + std::to_string(i)) + ReaderBlock("pin_list", pin("U1", std::to_string(i))));
    return ReaderBlock("net_list", more +
                             ReaderBlock("net", ReaderValue("name", "GND") + ReaderValue("net_class", "x") +
                                          ReaderBlock("pin_list", pin("R1", "1") + pin("C1", "2"))) +
                             ReaderBlock("net", ReaderValue("name", "\"V CC\"") + ReaderBlock("pin_list", pin("R1", "2"))));
  }

  static std::string LayoutNets() {
    return ReaderBlock(
        "layout",
        ReaderBlock("net_list",
          ReaderBlock("net",
            ReaderValue("name", "GND") + Track("0,0", "10,0", "0.2", "track", "1") +
                Track("10,0", "10,10", "0.2", "track", "1") + Track("20,0", "30,0", "0.2", "track", "1") +
                Track("30,0", "40,0", "0.2", "track", "4") + Track("40,0", "50,0", "0.3", "track", "4") +
                Track("50,0", "60,0", "0.3", "supply", "3") +
                ReaderBlock("via", ReaderValue("coor", "10,10") + ReaderValue("name", "via1")) +
                ReaderBlock("copper_area", LayerRef("layer", "track", "1") + ReaderValue("width", "1") +
                                     ReaderBlock("border", ReaderValue("coor", "0,0") + ReaderValue("coor", "5,0") + ReaderValue("coor", "5,5")))) +
              ReaderBlock("arc", ReaderValue("start", "1,1"))) +
            ReaderBlock("power_areas_list", ReaderBlock("power_area", ReaderValue("coor", "1,1"))) + ReaderBlock("text_list", ReaderValue("text", "x")));
  }

  static std::string Full() {
    return ReaderBlock("header", ReaderValue("unit", "mm") + ReaderValue("version", "3")) + GlobalData() + Shapes() + Typs() +
           Components() + Nets() + LayoutNets() + ReaderBlock("schematic", ReaderValue("net_list", "x"));
  }
};

TEST_F(IntegraReaderTest, WordsValuesAndNames) {
  using integra::pfGetBracketedValue;
  using integra::SplitWords;
  EXPECT_EQ(pfGetBracketedValue(SplitWords("unit {mm}")), "mm");
  EXPECT_EQ(pfGetBracketedValue(SplitWords("unit { mm }")), "mm");
  EXPECT_EQ(pfGetBracketedValue(SplitWords("name {two words}")), "");
  EXPECT_EQ(pfGetBracketedValue(SplitWords("name { \"two words\" }")), "two words");
  EXPECT_EQ(integra::pfGetName(SplitWords("name { \"two words\" }")), "two_words");
  EXPECT_EQ(pfGetBracketedValue(SplitWords("name {")), "");
  std::string x, y;
  integra::psGetCoor(SplitWords("coor {1.5,-2}"), x, y);
  EXPECT_EQ(x + "|" + y, "1.5|-2");
  EXPECT_EQ(integra::pfGetPartType("CE"), "PCAP");
  EXPECT_EQ(integra::pfGetPartType("r"), "OTHER");
  EXPECT_EQ(integra::pfReplaceDescChars("10<181>F <167> <176>"),
            "10\xB5"
            "F % \xB0");
  std::string value, t1, t2, rating;
  integra::psGetCAPValues("100uF/25V +-20%", value, t1, t2, rating);
  EXPECT_EQ(value + "|" + t1 + "|" + t2 + "|" + rating, "100uF|20|20|25V");
  // Resistor values: a K or R only as the last character gives a value; a package word gives none.
  struct Res {
    const char* technology;
    const char* valueAndTolerance;
  };
  for (const Res& r : {Res{"CHIP-0603 4K7 1%", "|1"}, Res{"10K 5%", "10K|5"}, Res{"100R", "100|"},
                       Res{"CHIP-R0603 1%", "|1"}, Res{"R0805", "|"}, Res{"2R2", "|"}}) {
    value = t1 = t2 = "";
    integra::psGetRESValues(r.technology, value, t1, t2);
    EXPECT_EQ(value + "|" + t1, r.valueAndTolerance) << r.technology;
  }
}

class IntegraBoardTest : public IntegraReaderTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(IntegraBoardTest, HandWrittenBoardAcrossBlocks) {
  const std::string text = Full();
  ASSERT_GT(text.size(), 5000u);
  {
    Read(text, GetParam());
    EXPECT_EQ(product->Header().Unit(), qsb::qviUnits::qvMilliMeters);

    // Layers: keys, sides, tags, swaps.
    struct L {
      const char* key;
      qsb::qviLayerTypes type;
      qsb::qviSides side;
      const char* tag;
      const char* swap;
    };
    using T = qsb::qviLayerTypes;
    using S = qsb::qviSides;
    const L layers[] = {{"track1", T::qvLTTrace, S::qvTop, "0", "track4"},
                        {"track2", T::qvLTTrace, S::qvNone, "1", ""},
                        {"supply3", T::qvLTTrace, S::qvNone, "2", ""},
                        {"track4", T::qvLTTrace, S::qvBottom, "3", "track1"},
                        {"solderpast0", T::qvLTPasteMask, S::qvBottom, "", "solderpast1"},
                        {"solderpast1", T::qvLTPasteMask, S::qvTop, "", "solderpast0"},
                        {"soldermask0", T::qvLTSolderMask, S::qvBottom, "", "soldermask1"},
                        {"soldermask1", T::qvLTSolderMask, S::qvTop, "", "soldermask0"},
                        {"silkscreen1", T::qvLTGRAPHIC, S::qvTop, "", ""}};
    for (const L& l : layers) {
      auto layer = Layers().Item(l.key);
      ASSERT_TRUE(layer) << l.key;
      EXPECT_EQ(layer->LayerType(), l.type) << l.key;
      if (l.side != S::qvNone) {
        EXPECT_EQ(layer->Surface(), l.side) << l.key;
      }
      EXPECT_EQ(layer->Tag(), l.tag) << l.key;
      EXPECT_EQ(layer->LayerSwap(), l.swap) << l.key;
    }
    EXPECT_EQ(Layers().Item("track1")->Name(), "Top Layer");
    // Layer sets: the via's span and "ALL" over the trace layers.
    auto span = gfFindLayerSet(board->Layers(), "track1|track4");
    ASSERT_TRUE(span);
    std::vector<std::string> members = span->pfLayerRefs();
    std::sort(members.begin(), members.end());
    EXPECT_EQ(members, (std::vector<std::string>{"supply3", "track1", "track2", "track4"}));
    auto all = gfFindLayerSet(board->Layers(), "ALL");
    ASSERT_TRUE(all);
    EXPECT_EQ(all->Count(), 4);

    // Primitives and pad stacks.
    auto& prims = product->Primitives();
    for (const char* name :
         {"P1", "P1_solder", "S1", "Q_1", "T1", "HD0.3", "HD0.4", "HD1.0", "TR0.2", "TR0.3", "BLR"})
      EXPECT_TRUE(prims.Item(name)) << name;
    auto& stacks = product->PadStacks();
    for (const char* name :
         {"SMD1", "VIA1", "via1_Alt", "PTH", "HDtrack1|track40.3", "HDALL0.4", "HDtrack1|track41.0"})
      EXPECT_TRUE(stacks.Item(name)) << name;
    EXPECT_EQ(integra::pfGetPadStackKey("VIA1"), "VIA1");
    EXPECT_EQ(integra::pfGetPadStackKey("via1"), "via1_Alt");
    EXPECT_EQ(integra::pfGetPadStackKey("none"), "");

    // Patterns, devices and parts.
    ASSERT_TRUE(product->Patterns().Item("R0603"));
    auto& devices = product->Devices();
    ASSERT_TRUE(devices.Item("RC10K"));
    EXPECT_FLOAT_EQ(devices.Item("RC10K")->MeasuredValue(1)->Value(), 10000);  // from the typ, not the class
    for (const auto& [code, value] : {std::pair<const char*, float>{"DIRECTCODE", 4700}, {"OTHERCODE", 2200}}) {
      ASSERT_TRUE(devices.Item(code)) << code;
      EXPECT_FLOAT_EQ(devices.Item(code)->MeasuredValue(1)->Value(), value) << code;
    }
    ASSERT_TRUE(devices.Item("LATECODE"));
    EXPECT_FLOAT_EQ(devices.Item("LATECODE")->MeasuredValue(1)->Value(),
                    0);  // attribute before the part code
    auto newres = devices.Item("NEWRES");
    ASSERT_TRUE(newres);
    EXPECT_EQ(newres->DeviceType(), "RES");
    // "4K7" is no value of its own (the K is not last): nothing is set, the tolerance neither.
    EXPECT_FLOAT_EQ(newres->MeasuredValue(1)->Value(), 0);
    EXPECT_FLOAT_EQ(newres->MeasuredValue(1)->pTol(), 0);
    EXPECT_EQ(newres->PackageRef(), "R0603");
    auto cap = devices.Item("CAP100U");
    EXPECT_EQ(cap->DeviceType(), "PCAP");
    EXPECT_FLOAT_EQ(cap->MeasuredValue(1)->Value(), 1e-4f);
    EXPECT_FLOAT_EQ(cap->MeasuredValue(1)->nTol(), 20);
    EXPECT_EQ(devices.Item("V2")->Description(), "Variant: two");

    auto& parts = *board->Parts();
    auto r1 = parts.Item("R1");
    ASSERT_TRUE(r1);
    EXPECT_EQ(r1->Device(), devices.Item("RC10K"));
    EXPECT_EQ(r1->Description(), "CHIP-0603 4K7 1%");
    auto r2 = parts.Item("R2");
    ASSERT_TRUE(r2);
    EXPECT_EQ(r2->Description(), "CHIP-0603 4K7 1%, R2ref");
    EXPECT_EQ(parts.Item("C2")->Device(), devices.Item("V2"));
    EXPECT_FALSE(parts.Item("X1"));  // unplaced
    EXPECT_TRUE(devices.Item("XCODE"));
    EXPECT_EQ(parts.Item("U1")->PartType(), "LOGIC");

    // Nets from the net list and the layout.
    EXPECT_TRUE(board->Nets()->LookUp("GND"));
    EXPECT_TRUE(board->Nets()->LookUp("V_CC"));
    EXPECT_TRUE(board->Nets()->LookUp("N30"));
    auto gnd = board->Nets()->LookUp("GND");
    ASSERT_TRUE(gnd);
    EXPECT_EQ(NetRefs(*gnd), (std::vector<std::string>{"pin R1-1", "pin C1-2",
                                                       "via via1_Alt (0.3937,0.3937)"}));  // 10 mm in inches
    // The outline.
    EXPECT_TRUE(board->pfOutlineShape());
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, IntegraBoardTest, ::testing::Values(5000, 97));

TEST_F(IntegraReaderTest, TracksChainIntoPolylinesOfOnePathPerLayerAndWidth) {
  // Two tracks that join, one that starts elsewhere ("1.0" is not "1"): one path, two polylines.
  Read(GlobalData() +
       Layout(ReaderBlock("net", ReaderValue("name", "A") + Track("0,0", "1,0", "0.2", "track", "1") +
                           Track("1,0", "1,1", "0.2", "track", "1") +
                           Track("1.0,1", "2,1", "0.2", "track", "1"))) +
       Layout(
           ReaderBlock("net",
             Track("5,5", "6,6", "0.2", "track", "1") + ReaderValue("name", "B") +
                 Track("0,0", "1,0", "0.4", "track", "1") + Track("1,0", "2,0", "0.5", "track", "1") +
                 Track("2,0", "3,0", "0.5", "supply", "3") +
                 ReaderBlock("copper_area", ReaderBlock("border", ReaderValue("coor", "0,0") + ReaderValue("coor", "5,0") + ReaderValue("coor", "5,5")) +
                                      LayerRef("layer", "track", "1")) +
                 ReaderBlock("copper_area", LayerRef("layer", "track", "4") +
                                      ReaderBlock("border", ReaderValue("coor", "0,0") + ReaderValue("coor", "5,0") + ReaderValue("coor", "5,5"))))));
  const auto& builders = qsb::State().gcPolyLineBuilders;
  auto a = board->Nets()->LookUp("A");
  ASSERT_TRUE(a);
  const qsb::GCPathRecord& pathA = a->pfOwnPath();
  EXPECT_EQ(pathA.LayersRef, "track1");
  EXPECT_EQ(pathA.LineDescRef, "TR0.2");
  ASSERT_LT(static_cast<size_t>(pathA.BuilderIndex), builders.size());
  const auto& lines = builders[static_cast<size_t>(pathA.BuilderIndex)]->Items();
  ASSERT_EQ(lines.Count(), 2);
  EXPECT_EQ(lines.Item(1)->VertexCount(), 3);  // start and two edges
  EXPECT_EQ(lines.Item(2)->VertexCount(), 2);
  // Net B: a width change starts a new path even where the track joins; a supply track adds nothing.
  auto b = board->Nets()->LookUp("B");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->pfOwnPath().LineDescRef, "TR0.5");
  EXPECT_EQ(builders[static_cast<size_t>(b->pfOwnPath().BuilderIndex)]->Items().Count(), 1);
  EXPECT_TRUE(product->Primitives().Item("TR0.4"));
  // The border line is defined once, 0.005 inch in millimetres.
  ASSERT_TRUE(product->Primitives().Item("BLR"));
  EXPECT_EQ(integra::State().borderLineName, "BLR");
}

TEST_F(IntegraReaderTest, UnitsInAnyCaseAndUnknownUnits) {
  const std::pair<const char*, qsb::qviUnits> cases[] = {{"unit {mm}\n", qsb::qviUnits::qvMilliMeters},
                                                         {"unit { MM }\n", qsb::qviUnits::qvMilliMeters},
                                                         {"unit {mil}\n", qsb::qviUnits::qvMilliInches},
                                                         {"unit {furlong}\n", qsb::qviUnits::qvMilliInches}};
  for (const auto& [line, unit] : cases) {
    gsDRInitErrors();
    Read(ReaderBlock("header", line) + ReaderBlock("layout", ""));
    EXPECT_EQ(product->Header().Unit(), unit) << line;
    EXPECT_EQ(ImportContext().glvWarningCount, std::string(line).find("furlong") != std::string::npos ? 1 : 0)
        << line;
  }
}

// The reader keeps nothing of the board once it returns: a part the board drops is gone.
TEST_F(IntegraReaderTest, NoPartOrNetIsHeldAfterTheRead) {
  Read(ReaderBlock("component_list", Component("R1", ReaderValue("name", "R0603"))) +
       ReaderBlock("net_list", ReaderBlock("net", ReaderValue("name", "GND"))));
  std::weak_ptr<qsb::Part> part = board->Parts()->Item("R1");
  std::weak_ptr<qsb::Net> net = board->Nets()->LookUp("GND");
  ASSERT_FALSE(part.expired());
  ASSERT_FALSE(net.expired());
  board->Parts()->Remove(part.lock()->Key());
  board->Nets()->Remove(net.lock()->Key());
  EXPECT_TRUE(part.expired());
  EXPECT_TRUE(net.expired());
}

TEST_F(IntegraReaderTest, DamagedFiles) {
  const std::string full = Full();
  // Cut inside the layout, missing and surplus braces, binary bytes.
  const size_t layout = full.find("\nlayout\n");
  ASSERT_NE(layout, std::string::npos);
  Read(full.substr(0, layout + 300));
  EXPECT_TRUE(board->Parts()->Item("R1"));
  std::string missing = full;
  missing.erase(missing.find("}\nshape_definitions"), 1);
  Read(missing);
  std::string surplus = full;
  surplus.insert(surplus.find("shape_definitions"), "}\n}\n}\n");
  Read(surplus);
  std::string binary = full;
  for (size_t i = 100; i < binary.size(); i += 331) binary[i] = static_cast<char>(i % 7 == 0 ? 0 : 0xFF);
  Read(binary);
  // 100,000 nested braces.
  std::string deep = ReaderBlock("header", ReaderValue("unit", "mm")) + "layout\n";
  deep.reserve(500000);
  for (int i = 0; i < 100000; ++i) deep += "{\n";
  deep += "net_list\n";
  for (int i = 0; i < 100000; ++i) deep += "}\n";
  Read(deep);
  EXPECT_EQ(product->Header().Unit(), qsb::qviUnits::qvMilliMeters);
  // 65,536 lone braces open in a section no procedure reads: the count does not wrap back to 0,
  // so the listed section after them is still inside and passed over.
  std::string unbalanced = "unread_section\n{\n";
  for (int i = 0; i < 65535; ++i) unbalanced += "{ ";
  unbalanced += "\n" + ReaderBlock("component_list", Component("R9", ReaderValue("name", "R0603")));
  Read(unbalanced);
  EXPECT_FALSE(board->Parts()->Item("R9"));
  // A huge layer order makes one layer, no table of that size.
  Read(ReaderBlock("global_data", ReaderBlock("layer_parameter",
                          LayerDef("track", "9", "Far", "2000000000") + LayerDef("track", "1", "Top", "0"))));
  ASSERT_TRUE(Layers().Item("track9"));
  EXPECT_EQ(Layers().Item("track9")->Tag(), "2000000000");
  EXPECT_EQ(Layers().Item("track9")->LayerSwap(), "track1");
}

}  // namespace
}  // namespace qdr::test
