// The symbol file and the single file's parts, part shapes and net traces sections on files
// written by hand: parts and devices, body outlines, etch grouping, board outline and silkscreen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/enums/geometry.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/product_header.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/polygon_builders.h"
#include "boardlib/shapes/shape_builder.h"
#include "cadreader/allegro/allegro_graphics.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "tests/cadreader/allegro/allegro_fixture.h"

namespace qdr::test {
namespace {

using allegro::GraphicLine;
using allegro::GraphicsState;

class AllegroGraphicsTest : public AllegroTest {
 protected:
  qsb::Part& PartOf(const std::string& name) {
    auto part = board->Parts()->LookUp(name);
    EXPECT_TRUE(part) << name;
    static qsb::Part none;
    return part ? *part : none;
  }
  // "type value valuetype -tol +tol" of a part's device ("none" without one).
  std::string DeviceOf(const std::string& name) {
    auto device = PartOf(name).Device();
    if (!device) return "none";
    std::string out = device->Key() + " " + device->DeviceType() + " [" + device->Description() + "]";
    auto v = device->MeasuredValue(2) ? device->MeasuredValue(2) : device->MeasuredValue(1);
    // A device holds one blank value until its first value is added.
    if (device->ValueCount() == 1 && v->Value() == 0 && v->nTol() == 0 && v->pTol() == 0) return out + " no value";
    char text[96];
    std::snprintf(text, sizeof text, " %g %d -%g +%g", v->Value(), static_cast<int>(v->ValueType()),
                  v->nTol(), v->pTol());
    return out + text;
  }
  std::string Placement(const std::string& name) {
    qsb::Part& p = PartOf(name);
    return p.PackageRef() + " " + std::to_string(static_cast<int>(p.pfPlacementRotation())) +
           (p.pfMirror() ? " M" : "");
  }
  // Vertices "type:x,y" of a part's body outline.
  std::vector<std::string> Body(const std::string& name) {
    std::vector<std::string> out;
    auto outline = PartOf(name).BodyOutline();
    for (int32_t i = 1; i <= 64; ++i) {
      const auto type = outline->VertexType(i);
      if (static_cast<int>(type) == 0) break;
      char text[64];
      std::snprintf(text, sizeof text, "%d:%g,%g", static_cast<int>(type),
                    outline->VertexLoc(qsb::qviAxes::qvXAxis, i),
                    outline->VertexLoc(qsb::qviAxes::qvYAxis, i));
      out.push_back(text);
    }
    return out;
  }
  // Reads the texts with the reader of `key` as the program does (each file in its slot, the
  // product compiled after the reading) and gives the board the reading made.
  qsb::CircuitBoard& Import(const char* key, const std::vector<std::pair<int32_t, std::string>>& files) {
    auto reader = root->CADReaders().Item(key);
    for (const auto& [slot, text] : files)
      reader->SetFilePath(slot, Write("in" + std::to_string(slot) + ".txt", text));
    EXPECT_TRUE(reader->Run());
    return *product->CircuitBoards().Item(product->CircuitBoards().Count());
  }
};

// "M x,y" and "D x,y" of the pen records drawn on a board's layer.
std::vector<std::string> Pen(qsb::CircuitBoard& b, const std::string& layerName) {
  std::vector<std::string> out;
  auto layer = b.Layers()->Item(layerName);
  EXPECT_TRUE(layer) << layerName;
  if (!layer) return out;
  for (const qsb::LineRecord& r : layer->Lines()) {
    if (r.Pen != qsb::pen::kMove && r.Pen != qsb::pen::kDraw) continue;
    char text[64];
    std::snprintf(text, sizeof text, "%s %g,%g", r.Pen == qsb::pen::kMove ? "M" : "D", r.X, r.Y);
    out.push_back(text);
  }
  return out;
}

// "LINEDESC..:S L A" of a polygon: its line description and its steps.
std::string Steps(const qsb::GCPolyGon& p) {
  std::string out = p.LineDescRef() + ":";
  for (int32_t i = 1; i <= p.VertexCount() + 1; ++i) {
    switch (static_cast<int>(p.VertexType(i))) {
      case 1: out += " S"; break;
      case 2: out += " L"; break;
      case 3: out += " A"; break;
      case 5: out += " E"; break;
      default: break;
    }
  }
  return out;
}

std::vector<std::string> Dump(const qsb::GCPolyLineBuilder& b) {
  std::vector<std::string> out;
  for (const auto& p : b.Items()) out.push_back(Steps(*p));
  return out;
}

// Runs lines through a handler and lists the paths opened: "net layer | polyline | ...".
struct PathLog {
  std::vector<std::string> paths;
  std::vector<std::shared_ptr<qsb::GCPolyLineBuilder>> builders;
  void Run(GraphicsState& s, const GraphicLine& l, void (*handler)(GraphicsState&, const GraphicLine&)) {
    handler(s, l);
    if (s.builder && (builders.empty() || builders.back() != s.builder)) {
      builders.push_back(s.builder);
      paths.push_back(s.netName + " " + s.layerName);
    }
  }
  std::vector<std::string> Text() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < builders.size(); ++i) {
      std::string t = paths[i];
      for (const auto& p : Dump(*builders[i])) t += " | " + p;
      out.push_back(t);
    }
    return out;
  }
};

GraphicLine Seg(const char* net, const char* layer, const char* kind, const char* x1, const char* y1,
                const char* x2, const char* y2, const char* width, const char* role = "CONNECT",
                const char* tag = "", const char* klass = "ETCH") {
  GraphicLine l;
  l.netName = net;
  l.klass = klass;
  l.subclass = layer;
  l.kind = kind;
  l.recordTag = tag;
  l.role = role;
  l.gd[1] = x1;
  l.gd[2] = y1;
  l.gd[3] = x2;
  l.gd[4] = y2;
  if (std::string(kind) == "ARC") {
    l.gd[5] = "0";
    l.gd[6] = "0";
    l.gd[8] = width;
    l.gd[9] = "CLOCKWISE";
  } else {
    l.gd[5] = width;
  }
  l.gd[10] = role;
  return l;
}

const char* const kSymbolHeader =
    "A!REFDES!SYM_TYPE!SYM_NAME!SYM_MIRROR!SYM_ROTATE!COMP_DEVICE_TYPE!COMP_PART_NUMBER!COMP_VALUE!COMP_TOL!"
    "COMP_PACKAGE!COMP_VOLTAGE!NET_NAME!CLASS!SUBCLASS!RECORD_TAG!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!"
    "GRAPHIC_DATA_1!GRAPHIC_DATA_2!GRAPHIC_DATA_3!GRAPHIC_DATA_4!GRAPHIC_DATA_5!GRAPHIC_DATA_6!GRAPHIC_DATA_"
    "7!"
    "GRAPHIC_DATA_8!GRAPHIC_DATA_9!GRAPHIC_DATA_10!\n";

// One symbol-file line: part fields, then graphic fields.
std::string Sym(const std::string& part, const std::string& graphic) {
  return "S!" + part + "!" + graphic + "!\n";
}
const char* const kNoGraphic = "!!!!!!!!!!!!!!!!";

TEST_F(AllegroGraphicsTest, SymbolFilePartSwitchPackagesPlacementsAndDevices) {
  EXPECT_TRUE(SymbolFile(
      std::string("J!x!mils!\n") + kSymbolHeader +
      Sym("R1!PACKAGE!X!NO!90!RES_0603_10K!NA!10K!5%!R0603!", kNoGraphic) +
      Sym("R1!PACKAGE!X!yes!90!RES_0603_10K!NA!10K!5%!R0603!", kNoGraphic) +
      Sym("R2!PACKAGE!X!!!RES_0603_10K!100-200!10K!!R0603!", kNoGraphic) +
      Sym("C1!PACKAGE!X!YES!270!CAP_0603!C-10U!CAP_10UF!+10,-20!C0603!", kNoGraphic) +
      Sym("C2!PACKAGE!X!MAYBE!0!CAP_0603!C-100N!100nF!!C0603!", kNoGraphic) +
      Sym("C3!PACKAGE!X!NO!0!CAP_0603!C-10U!!!C0603!", kNoGraphic) +
      Sym("X1!PACKAGE!X!NO!0!XTAL!NA!NA!!XT!", kNoGraphic) +
      Sym("X2!PACKAGE!X!NO!0!FOO!NA!10MHZ!!FOO2!", kNoGraphic) +
      Sym("X3!PACKAGE!X!NO!0!FOO3!NA!10uF!!PX3!", kNoGraphic) +
      Sym("U1!PACKAGE!X!NO!0!SO14!!!!SO14!", kNoGraphic) + Sym("U2!PACKAGE!X!NO!0!!!!!SO8!", kNoGraphic) +
      Sym("U3!PACKAGE!X!NO!0!NA!NA!!!SO8!", kNoGraphic) + Sym("REF*!PACKAGE!X!NO!0!Z!Z!!!Z!", kNoGraphic) +
      Sym("O*!PACKAGE!X!NO!0!Z!Z!!!Z!", kNoGraphic)));
  EXPECT_EQ(Placement("R1"), "R0603 90");  // one switch for the consecutive lines of R1
  EXPECT_EQ(Placement("R2"), "R0603 0");
  EXPECT_EQ(Placement("C1"), "C0603 270 M");
  EXPECT_EQ(Placement("C2"), "C0603 0 M");  // another word keeps the mirror of the part before
  EXPECT_EQ(Placement("C3"), "C0603 0");
  EXPECT_EQ(DeviceOf("R1"), "RES_0603_10K RES [RES_0603_10K] 10000 1 -5 +5");
  EXPECT_EQ(DeviceOf("R2"), "100-200 RES [RES_0603_10K] 10000 1 -0 +0");
  // Each part gets the device of its own part number, not the first one of its device type.
  EXPECT_EQ(DeviceOf("C1"), "C-10U CAP [CAP_0603] 1e-05 2 -20 +10");
  EXPECT_EQ(DeviceOf("C2"), "C-100N CAP [CAP_0603] 1e-07 2 -0 +0");
  EXPECT_EQ(DeviceOf("C3"), "C-10U CAP [CAP_0603] 1e-05 2 -20 +10");
  EXPECT_EQ(DeviceOf("X1").substr(0, 12), "XTAL XTAL [X");
  EXPECT_EQ(DeviceOf("X2").substr(0, 11), "FOO OTHER [");  // a frequency is no inductor
  EXPECT_EQ(DeviceOf("X3").substr(0, 10), "FOO3 CAP [");
  EXPECT_EQ(DeviceOf("U1"), "none");  // the device type is the package
  EXPECT_EQ(DeviceOf("U2"), "none");
  EXPECT_EQ(DeviceOf("U3"), "none");  // "NA": no device, not the one of the part before
  EXPECT_FALSE(board->Parts()->LookUp("REF*"));
  EXPECT_FALSE(board->Parts()->LookUp("O*"));
}

// Both part switches read values and tolerances with their unit and tolerance words in any case.
TEST_F(AllegroGraphicsTest, ValueAndToleranceWordsInAnyCase) {
  struct Case {
    const char* value;
    const char* tolerance;
    const char* device;  // what the part's device reads
  };
  const Case cases[] = {
      {"100nf", "5pct", "1e-07 2 -5 +5"},
      {"100NF", "5PCT", "1e-07 2 -5 +5"},
      {"4.7uF", "10Pct", "4.7e-06 2 -10 +10"},
      {"22pf", "50ppm", "2.2e-11 2 -0.005 +0.005"},
  };
  std::string symbol = std::string("J!x!mils!\n") + kSymbolHeader;
  std::string fab = "J!x!mils!\nA!REFDES!COMP_CLASS!COMP_PART_NUMBER!SYM_NAME!SYM_MIRROR!SYM_ROTATE!COMP_VALUE!COMP_TOL!\n";
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string n = std::to_string(i + 1);
    symbol += Sym("S" + n + "!PACKAGE!X!NO!0!CAP_0603!SP" + n + "!" + cases[i].value + "!" + cases[i].tolerance +
                      "!C0603!",
                  kNoGraphic);
    fab += "S!F" + n + "!CAPACITOR!FP" + n + "!C0603!NO!!" + cases[i].value + "!" + cases[i].tolerance + "!\n";
  }
  EXPECT_TRUE(SymbolFile(symbol));
  EXPECT_TRUE(Fab(fab));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string n = std::to_string(i + 1);
    SCOPED_TRACE(std::string(cases[i].value) + " " + cases[i].tolerance);
    EXPECT_EQ(DeviceOf("S" + n), "SP" + n + " CAP [CAP_0603] " + cases[i].device);
    EXPECT_EQ(DeviceOf("F" + n), "FP" + n + " CAP [] " + cases[i].device);
  }
}

TEST_F(AllegroGraphicsTest, SymbolFileBodyOutlines) {
  auto line = [](const char* sub, const char* tag, const char* xy, const char* role = "NOTCONNECT") {
    return std::string("!PACKAGE GEOMETRY!") + sub + "!" + tag + "!LINE!!" + xy + "!0!!!!!" + role;
  };
  auto rect = [](const char* sub, const char* xy) {
    return std::string("!PACKAGE GEOMETRY!") + sub + "!1 1!RECTANGLE!!" + xy + "!0!!!!!";
  };
  const std::string a = "A!PACKAGE!!NO!0!!!!!PA!";
  const std::string b = "B!PACKAGE!!NO!0!!!!!PB!";
  const std::string c = "C!PACKAGE!!NO!0!!!!!PC!";
  const std::string d = "D!PACKAGE!!NO!0!!!!!PD!";
  const std::string e = "E!PACKAGE!!NO!0!!!!!PE!";
  product->Header().Units("THOU");  // the board file's job line set the units
  EXPECT_TRUE(SymbolFile(
      std::string("J!x!mils!\n") + kSymbolHeader +
      // A: a closed square of one package figure; a later assembly figure leaves it.
      Sym(a, line("PKG_OUTLINE", "5 1", "0!0!100!0")) + Sym(a, line("PKG_OUTLINE", "5 2", "100!0!100!100")) +
      Sym(a, line("PKG_OUTLINE", "5 3", "100!100!0!100")) + Sym(a, line("PKG_OUTLINE", "5 4", "0!100!0!0")) +
      Sym(a, line("ASSEMBLY_TOP", "6 1", "0!0!50!0")) + Sym(a, line("ASSEMBLY_TOP", "6 2", "50!0!50!50")) +
      Sym(a, line("PKG_OUTLINE", "7 1", "0!0!9!9", "CONNECT")) +
      // B: a closed triangle, emptied when the next part starts.
      Sym(b, line("PKG_OUTLINE", "1 1", "0!0!100!0")) + Sym(b, line("PKG_OUTLINE", "1 2", "100!0!0!100")) +
      Sym(b, line("PKG_OUTLINE", "1 3", "0!100!0!0")) +
      // C: an assembly rectangle replaced by a package rectangle.
      Sym(c, rect("ASSEMBLY_TOP", "0!0!10!10")) + Sym(c, rect("PKG_OUTLINE", "0!0!100!50")) +
      // D: a segment that does not join drops the figure; the next one starts afresh.
      Sym(d, line("ASSEMBLY_TOP", "1 1", "0!0!100!0")) +
      Sym(d, line("ASSEMBLY_TOP", "1 2", "100.0!0!100!100")) +
      Sym(d, line("ASSEMBLY_TOP", "1 3", "100!100!0!100")) +
      Sym(d, line("ASSEMBLY_TOP", "1 4", "0!100!0!0")) + Sym(d, line("ASSEMBLY_TOP", "1 5", "0!0!50!50")) +
      // E: the file ends after two joined segments of the last part: nothing finishes it.
      Sym(e, line("PKG_OUTLINE", "1 1", "0!0!100!0")) + Sym(e, line("PKG_OUTLINE", "1 2", "100!0!100!100"))));
  EXPECT_EQ(Body("A"), (std::vector<std::string>{"1:0,0", "2:0.1,0", "2:0.1,0.1", "2:0,0.1", "2:0,0"}));
  EXPECT_TRUE(Body("B").empty());
  EXPECT_EQ(Body("C"), (std::vector<std::string>{"1:0,0", "2:0,0.05", "2:0.1,0.05", "2:0.1,0", "5:0.1,0"}));
  EXPECT_EQ(Body("D"), (std::vector<std::string>{"1:0.1,0.1", "2:0,0.1", "2:0,0", "2:0.05,0.05"}));
  EXPECT_EQ(Body("E"), (std::vector<std::string>{"1:0,0", "2:0.1,0", "2:0.1,0.1"}));
}

TEST_F(AllegroGraphicsTest, SymbolEtchGroupsByNetLayerAndWidth) {
  GraphicsState s;
  PathLog log;
  auto net = allegro::psSymbolNetEtch;
  log.Run(s, Seg("GND", "TOP", "LINE", "0", "0", "1", "0", "0.008"), net);
  log.Run(s, Seg("GND", "TOP", "LINE", "1", "0", "2", "0", "0.008"), net);
  log.Run(s, Seg("GND", "TOP", "LINE", "5", "5", "6", "5", "0.008"), net);
  log.Run(s, Seg("GND", "TOP", "LINE", "6", "5", "7", "5", "0.012"), net);
  log.Run(s, Seg("GND", "TOP", "LINE", "7", "5", "8", "5", "0", "SHAPE"), net);
  log.Run(s, Seg("GND", "TOP", "ARC", "8", "5", "9", "5", "0", "VOID"), net);
  log.Run(s, Seg("GND", "TOP", "LINE", "9", "5", "9", "9", "1"), net);
  log.Run(s, Seg("GND", "TOP", "LINE", "9", "9", "9", "8", "0.008"), net);
  log.Run(s, Seg("B", "TOP", "LINE", "0", "0", "1", "0", "0.008"), net);
  log.Run(s, Seg("GND", "TOP", "LINE", "0", "0", "1", "0", "0.008"), net);
  // A silkscreen line between etch lines of one net and layer opens a second path.
  allegro::psBoardGraphics(
      s, Seg("", "SILKSCREEN_TOP", "LINE", "0", "0", "1", "1", "0.005", "", "", "BOARD GEOMETRY"));
  log.Run(s, Seg("GND", "TOP", "LINE", "1", "0", "2", "0", "0.008"), net);
  log.Run(s, Seg("GND", "BOTTOM", "LINE", "1", "0", "2", "0", "0.008"), net);
  log.Run(s, Seg("", "TOP", "LINE", "3", "3", "4", "4", "0.008"), net);
  EXPECT_EQ(log.Text(),
            (std::vector<std::string>{"GND TOP | LINEDESC0.008: S L L S L | LINEDESC0.012: S L | "
                                      "LINEDESC.001: S L A | LINEDESC1: S L | LINEDESC0.008: S L",
                                      "B TOP | LINEDESC0.008: S L", "GND TOP | LINEDESC0.008: S L",
                                      "GND TOP | LINEDESC0.008: S L", "GND BOTTOM | LINEDESC0.008: S L",
                                      "$NONE$ TOP | LINEDESC0.008: S L"}));
  EXPECT_EQ(ImportContext().glvCADNoConnectNetID, board->Nets()->LookUp("$NONE$")->ID());
}

TEST_F(AllegroGraphicsTest, SymbolFileRoutesLinesByDesignatorNetClassAndSymbolType) {
  auto etch = [](const char* net, const char* klass, const char* xy) {
    return std::string(net) + "!" + klass + "!TOP!1 1!LINE!!" + xy + "!0.01!!!!!CONNECT";
  };
  EXPECT_TRUE(SymbolFile(std::string(kSymbolHeader) +
                         // Net graphics of a placed symbol are drawn only with the symbol type PACKAGE.
                         Sym("U1!PACKAGE!!NO!0!!!!!SO8!", etch("A", "ETCH", "0!0!1!0")) +
                         Sym("U1!MECHANICAL!!NO!0!!!!!SO8!", etch("B", "ETCH", "0!0!1!0")) +
                         // A pin line selects its net and layer and draws nothing.
                         Sym("U1!PACKAGE!!NO!0!!!!!SO8!", etch("C", "PIN", "1!0!2!0")) +
                         // REF* and O* start no part; their etch goes with the part before.
                         Sym("REF*!PACKAGE!!NO!0!!!!!X!", etch("D", "ETCH", "0!0!1!0")) +
                         Sym("O*!PACKAGE!!NO!0!!!!!X!", etch("E", "ETCH", "0!0!1!0")) +
                         // Free etch without a net is the no-net's; a drawing class without a net is nothing.
                         Sym("!!!!!!!!!!", etch("", "ETCH", "5!5!6!6")) +
                         Sym("!!!!!!!!!!", etch("", "DRAWING FORMAT", "5!5!6!6")) +
                         Sym("!!!!!!!!!!", etch("F", "DRAWING FORMAT", "5!5!6!6"))));
  EXPECT_TRUE(board->Nets()->LookUp("A"));
  EXPECT_FALSE(board->Nets()->LookUp("B"));
  EXPECT_TRUE(board->Nets()->LookUp("C"));
  EXPECT_TRUE(board->Nets()->LookUp("D"));
  EXPECT_TRUE(board->Nets()->LookUp("E"));
  EXPECT_TRUE(board->Nets()->LookUp("$NONE$"));
  EXPECT_TRUE(board->Nets()->LookUp("F"));  // any class with a net name is net etch
  EXPECT_EQ(board->Parts()->Count(), 1);
  EXPECT_EQ(ImportContext().glvCADNoConnectNetID, board->Nets()->LookUp("$NONE$")->ID());

  // The pin line of net C drew nothing; the etch that starts at its end still starts its figure.
  GraphicsState st;
  PathLog log;
  log.Run(st, Seg("C", "TOP", "LINE", "1", "0", "2", "0", "0.01", "", "", "PIN"), allegro::psSymbolPartEtch);
  log.Run(st, Seg("C", "TOP", "LINE", "2", "0", "3", "0", "0.01"), allegro::psSymbolPartEtch);
  EXPECT_EQ(log.Text(), (std::vector<std::string>{"C TOP | LINEDESC0.01: S L"}));
}

// The last point spares a segment its start step only where the pen stands: after a pin line that
// drew nothing, or after a rectangle, a segment that starts at the last point starts afresh.
// The board file of a five-file set with the layer TOP.
const char* const kTopBoardFile =
    "A!LAYER_SORT!LAYER_SUBCLASS!LAYER_ARTWORK!LAYER_USE!LAYER_CONDUCTOR!\nS!1!TOP!POSITIVE!!YES!\n";

TEST_F(AllegroGraphicsTest, ASegmentStartsAfreshWhereThePenDidNotEnd) {
  const std::string partEtch = "U1!PACKAGE!!NO!0!!!!!SO8!";
  auto etch = [](const char* klass, const char* xy) {
    return std::string("C!") + klass + "!TOP!1 1!LINE!!" + xy + "!0.1!!!!!CONNECT";
  };
  const std::string tracesHeader =
      "A!CLASS!SUBCLASS!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!GRAPHIC_DATA_1!"
      "GRAPHIC_DATA_2!GRAPHIC_DATA_3!GRAPHIC_DATA_4!GRAPHIC_DATA_5!NET_NAME!\n";
  auto graphics = [](const char* subclass) {
    const std::string g = std::string("S!BOARD GEOMETRY!") + subclass;
    return g + "!LINE!1!1 1!0!0!5!5!0.1!!\n" + g + "!RECTANGLE!1!2 1!10!10!20!20!0.1!!\n" + g +
           "!LINE!1!3 1!5!5!6!6!0.1!!\n";
  };
  const std::vector<std::string> rectangleThenLine{"M 0,0",   "D 5,5",   "M 10,10", "D 20,10", "D 20,20",
                                                   "D 10,20", "D 10,10", "M 5,5",   "D 6,6"};
  {
    SCOPED_TRACE("a rectangle of the single file's board outline");
    ASSERT_TRUE(Fab(tracesHeader + graphics("OUTLINE")));
    ASSERT_TRUE(board->pfOutlineShape());
    auto polygon = board->pfOutlineShape()->PolyGon("", "", "");
    ASSERT_TRUE(polygon);
    std::vector<std::string> steps;  // the closed shape's closing step left out
    for (int32_t i = 1; i <= polygon->VertexCount(); ++i) {
      char text[64];
      std::snprintf(text, sizeof text, "%s %g,%g",
                    polygon->VertexType(i) == qsb::qviPolyGonElementType::qvPGDStartAt ? "M" : "D",
                    polygon->VertexLoc(qsb::qviAxes::qvXAxis, i), polygon->VertexLoc(qsb::qviAxes::qvYAxis, i));
      steps.push_back(text);
    }
    EXPECT_EQ(steps, rectangleThenLine);
  }
  {
    SCOPED_TRACE("a rectangle of the single file's silkscreen");
    qsb::CircuitBoard& b = Import("fab", {{1, tracesHeader + graphics("SILKSCREEN_TOP")}});
    EXPECT_EQ(Pen(b, "SILKSCREEN_TOP"), rectangleThenLine);
  }
  {
    SCOPED_TRACE("a pin line of the symbol file");
    qsb::CircuitBoard& b =
        Import("ca", {{1, kTopBoardFile},
                      {4, std::string(kSymbolHeader) + Sym(partEtch, etch("ETCH", "0!0!1!0")) +
                              Sym(partEtch, etch("PIN", "5!5!6!6")) + Sym(partEtch, etch("ETCH", "6!6!7!7"))}});
    EXPECT_EQ(Pen(b, "TOP"), (std::vector<std::string>{"M 0,0", "D 1,0", "M 6,6", "D 7,7"}));
  }
}

// A net named "$none$" in the file is the no-net: a line without a net name that follows goes on
// in its path and leaves the no-net ID as it was.
TEST_F(AllegroGraphicsTest, TheNoNetNameInAnyCaseKeepsItsPath) {
  const std::vector<std::string> onePath{"M 0,0", "D 1,0", "D 2,0"};
  {
    SCOPED_TRACE("symbol file");
    auto etch = [](const char* net, const char* xy) {
      return std::string(net) + "!ETCH!TOP!1 1!LINE!!" + xy + "!0.1!!!!!CONNECT";
    };
    qsb::CircuitBoard& b =
        Import("ca", {{1, kTopBoardFile},
                      {4, std::string(kSymbolHeader) + Sym("!!!!!!!!!!", etch("$none$", "0!0!1!0")) +
                              Sym("!!!!!!!!!!", etch("", "1!0!2!0"))}});
    EXPECT_EQ(Pen(b, "TOP"), onePath);
    EXPECT_EQ(ImportContext().glvCADNoConnectNetID, 0);
  }
  {
    SCOPED_TRACE("single file");
    qsb::CircuitBoard& b =
        Import("fab", {{1,
                        "A!CLASS!SUBCLASS!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!GRAPHIC_DATA_1!"
                        "GRAPHIC_DATA_2!GRAPHIC_DATA_3!GRAPHIC_DATA_4!GRAPHIC_DATA_5!NET_NAME!\n"
                        "S!ETCH!TOP!LINE!1!1 1!0!0!1!0!0.1!$none$!\n"
                        "S!ETCH!TOP!LINE!1!1 2!1!0!2!0!0.1!!\n"
                        "A!NET_NAME!REFDES!PIN_NUMBER!\n"
                        "S!$none$!U1!1!\n"
                        "S!!U1!2!\n"}});
    EXPECT_EQ(Pen(b, "TOP"), onePath);
    EXPECT_EQ(ImportContext().glvCADNoConnectNetID, 0);
  }
}

// A net trace line that ends before its net name is passed over: no no-net, nothing drawn; one
// whose net name is given empty goes to the no-net.
TEST_F(AllegroGraphicsTest, ANetTraceLineCutBeforeItsNetNameIsPassedOver) {
  const std::string header =
      "A!CLASS!SUBCLASS!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!GRAPHIC_DATA_1!"
      "GRAPHIC_DATA_2!GRAPHIC_DATA_3!GRAPHIC_DATA_4!GRAPHIC_DATA_5!NET_NAME!\n";
  {
    qsb::CircuitBoard& b = Import("fab", {{1, header + "S!ETCH!TOP!LINE!1!1 1!0!0!1!0!0.1\n"}});
    EXPECT_FALSE(b.Nets()->LookUp("$NONE$"));
    EXPECT_EQ(ImportContext().glvCADNoConnectNetID, 0);
    EXPECT_TRUE(Pen(b, "TOP").empty());
  }
  qsb::CircuitBoard& b = Import("fab", {{1, header + "S!ETCH!TOP!LINE!1!1 1!0!0!1!0!0.1!\n"}});
  EXPECT_TRUE(b.Nets()->LookUp("$NONE$"));
  EXPECT_EQ(Pen(b, "TOP"), (std::vector<std::string>{"M 0,0", "D 1,0"}));
}

// A segment of width "1" is no thin segment, and a thin one does not join a polyline of width 1.
TEST_F(AllegroGraphicsTest, WidthOneIsNotTheThinLine) {
  // The polylines of the path a net opened last.
  auto lastPath = [&](const char* name) {
    auto net = board->Nets()->LookUp(name);
    EXPECT_TRUE(net) << name;
    const auto& builders = qsb::State().gcPolyLineBuilders;
    const size_t index = net ? static_cast<size_t>(net->pfOwnPath().BuilderIndex) : 0;
    return index > 0 && index < builders.size() && builders[index] ? Dump(*builders[index])
                                                                     : std::vector<std::string>{};
  };
  auto etch = [](const char* role, const char* xy, const char* width) {
    return std::string("A!ETCH!TOP!1 1!LINE!!") + xy + "!" + width + "!!!!!" + role;
  };
  EXPECT_TRUE(SymbolFile(std::string(kSymbolHeader) + Sym("!!!!!!!!!!", etch("CONNECT", "0!0!1!0", "0.1")) +
                         Sym("!!!!!!!!!!", etch("SHAPE", "1!0!2!0", "0")) +
                         Sym("!!!!!!!!!!", etch("CONNECT", "2!0!3!0", "1")) +
                         Sym("!!!!!!!!!!", etch("SHAPE", "3!0!4!0", "0"))));
  EXPECT_EQ(lastPath("A"), (std::vector<std::string>{"LINEDESC0.1: S L", "LINEDESC.001: S L", "LINEDESC1: S L",
                                                     "LINEDESC.001: S L"}));
  EXPECT_TRUE(
      Fab("A!CLASS!SUBCLASS!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!GRAPHIC_DATA_1!GRAPHIC_DATA_2!"
          "GRAPHIC_DATA_3!GRAPHIC_DATA_4!GRAPHIC_DATA_5!GRAPHIC_DATA_6!GRAPHIC_DATA_7!GRAPHIC_DATA_8!GRAPHIC_"
          "DATA_9!NET_NAME!\n"
          "S!ETCH!TOP!LINE!1!1 1!0!0!1!0!1!!!!!B!\n"
          "S!ETCH!TOP!LINE!1!1 2!1!0!2!0!0!!!!!B!\n"
          "S!ETCH!TOP!ARC!1!9 1!2!0!3!0!2.5!0!0.5!!CLOCKWISE!B!\n"
          "S!ETCH!TOP!LINE!1!1 3!3!0!4!0!1!!!!!B!\n"));
  EXPECT_EQ(lastPath("B"), (std::vector<std::string>{"LINEDESC1: S L", "LINEDESC.001: S L A", "LINEDESC1: S L"}));
}

TEST_F(AllegroGraphicsTest, ArcDirections) {
  GraphicsState st;
  PathLog log;
  GraphicLine clockwise = Seg("A", "TOP", "ARC", "0", "0", "1", "1", "0.01");
  GraphicLine plain = Seg("A", "TOP", "ARC", "1", "1", "2", "2", "0.01");
  plain.gd[9] = "";
  GraphicLine counter = Seg("A", "TOP", "ARC", "2", "2", "3", "3", "0.01");
  counter.gd[9] = "COUNTERCLOCKWISE";
  for (const GraphicLine* l : {&clockwise, &plain, &counter}) log.Run(st, *l, allegro::psSymbolNetEtch);
  ASSERT_EQ(log.builders.size(), 1u);
  const auto& polyline = *log.builders[0]->Items().Item(1);
  EXPECT_EQ(Steps(polyline), "LINEDESC0.01: S A A A");
  EXPECT_EQ(polyline.ArcRotationDir(2), qsb::qviRotateDirection::qvDCLKW);
  EXPECT_EQ(polyline.ArcRotationDir(3), qsb::qviRotateDirection::qvDCCLKW);
  EXPECT_EQ(polyline.ArcRotationDir(4), qsb::qviRotateDirection::qvDCCLKW);
}

TEST_F(AllegroGraphicsTest, SectionEtchWidthsArcsAndFigures) {
  GraphicsState s;
  PathLog log;
  auto net = allegro::psSectionNetEtch;
  log.Run(s, Seg("A", "TOP", "LINE", "0", "0", "1", "0", "0.008", "", "1 1"), net);
  log.Run(s, Seg("A", "TOP", "LINE", "1", "0", "2", "0", "0.008", "", "1 2"), net);
  log.Run(s, Seg("A", "TOP", "LINE", "2", "0", "3", "0", "0", "", "1 3"), net);
  log.Run(s, Seg("A", "TOP", "LINE", "3", "0", "4", "0", "0", "", "1 4"), net);
  log.Run(s, Seg("A", "TOP", "LINE", "4", "0", "5", "0", "0.012", "", "1 5"), net);
  log.Run(s, Seg("A", "TOP", "ARC", "5", "0", "6", "0", "0.012", "", "1 6"), net);  // continues figure 1
  log.Run(s, Seg("A", "TOP", "ARC", "9", "9", "8", "8", "0.012", "", "2 1"), net);  // another figure
  log.Run(s, Seg("A", "TOP", "ARC", "8", "8", "7", "7", "0.012", "", "3 1"), net);  // thin already
  log.Run(s, Seg("A", "INNER", "ARC", "0", "0", "1", "1", "0.012", "", "4 1"), net);
  log.Run(s, Seg("A", "INNER", "ARC", "5", "5", "6", "6", "0.012", "", "5 1"), net);  // marker "1": joins
  log.Run(s, Seg("A", "INNER", "LINE", "6", "6", "7", "7", "0", "", "5 2"), net);
  EXPECT_EQ(log.Text(), (std::vector<std::string>{
                            "A TOP | LINEDESC0.008: S L L | LINEDESC.001: S L L | LINEDESC0.012: S L A | "
                            "LINEDESC.001: S A A",
                            "A INNER | LINEDESC.001: S A S A L"}));
}

TEST_F(AllegroGraphicsTest, SingleFileSectionsGiveOutlinesEtchAndSilkscreen) {
  // The board's legend layer of the top has another name: silkscreen is drawn on it.
  std::string key = "LEGEND_T";
  board->Layers()->Add("LEGEND_T", qsb::qviLayerTypes::qvLTLEGEND, "Top", &key);
  EXPECT_TRUE(
      Fab("J!x!mils!\n"
          "A!REFDES!COMP_CLASS!COMP_PART_NUMBER!SYM_NAME!SYM_MIRROR!SYM_ROTATE!COMP_VALUE!COMP_TOL!\n"
          "S!R1!RESISTOR!PN1!R0603!YES!90.000!RES_4.7K!5,10!\n"
          "S!R1!IC!PN9!X!NO!0!!!\n"
          "S!R2!RESISTOR!PN1!R0603!!!1K!!\n"
          "S!C1!CAPACITOR!PN2!C0603!NO!!10nF!!\n"
          "S!C2!CAPACITOR!NA!C0603!NO!!10nF!!\n"
          "S!U1!WIDGET!PN3!SO8!NO!!!!\n"
          "S!U2!IC!!SO8!NO!!!!\n"
          "A!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!GRAPHIC_DATA_1!GRAPHIC_DATA_2!GRAPHIC_DATA_3!"
          "GRAPHIC_DATA_4!GRAPHIC_DATA_5!SUBCLASS!SYM_NAME!REFDES!\n"
          "S!LINE!1!1 1!0!0!100!0!0!ASSEMBLY_TOP!R0603!R1!\n"
          "S!LINE!1!1 2!100!0!100!100!0!ASSEMBLY_TOP!R0603!REF*!\n"
          "S!ARC!1!1 3!100!100!0!100!0!ASSEMBLY_TOP!R0603!R1!\n"
          "S!LINE!1!1 1!0!0!10!0!0!ASSEMBLY_TOP!X!O*!\n"
          "S!LINE!1!1 1!0!0!100!0!0!PKG_OUTLINE!SO8!U1!\n"
          "S!LINE!1!1 2!100!0!100!100!0!PKG_OUTLINE!SO8!U1!\n"
          "A!CLASS!SUBCLASS!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!GRAPHIC_DATA_1!GRAPHIC_DATA_2!"
          "GRAPHIC_DATA_3!GRAPHIC_DATA_4!GRAPHIC_DATA_5!GRAPHIC_DATA_6!GRAPHIC_DATA_7!GRAPHIC_DATA_8!GRAPHIC_"
          "DATA_9!"
          "NET_NAME!\n"
          "S!BOARD GEOMETRY!OUTLINE!LINE!1!1 1!0!0!1000!0!0!!!!!!\n"
          "S!BOARD GEOMETRY!OUTLINE!LINE!1!1 2!1000!0!1000!1000!0!!!!!!\n"
          "S!BOARD GEOMETRY!SILKSCREEN_TOP!LINE!1!2 1!0!0!5!5!6!!!!!!\n"
          "S!BOARD GEOMETRY!SILKSCREEN_TOP!ARC!1!2 2!5!5!6!6!5!5!3!!!!\n"
          "S!BOARD GEOMETRY!SILKSCREEN_TOP!TEXT!1!2 3!5!5!6!6!5!5!3!!!!\n"
          "S!BOARD GEOMETRY!OUTLINE!ARC!1!1 3!1000!1000!0!1000!500!1000!500!!CLOCKWISE!!\n"
          "S!BOARD GEOMETRY!OUTLINE!RECTANGLE!1!1 4!10!10!20!20!!!!!!!\n"
          "S!BOARD GEOMETRY!DIMENSION!LINE!1!1 1!0!0!1!1!0!!!!!!\n"
          "S!PACKAGE GEOMETRY!PKG_OUTLINE!LINE!1!1 1!0!0!1!1!0!!!!!!\n"
          "S!ETCH!TOP!LINE!1!1 1!0!0!1!1!5!!!!!N1!\n"
          // A part shapes section that the end of the file ends; its job line changes the units
          // of the vertices after it.
          "A!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!GRAPHIC_DATA_1!GRAPHIC_DATA_2!GRAPHIC_DATA_3!"
          "GRAPHIC_DATA_4!SUBCLASS!REFDES!\n"
          "S!RECTANGLE!1!1 1!0!0!2!1!PKG_OUTLINE!U4!\n"
          "J!x!mils!\n"
          "S!RECTANGLE!1!1 1!0!0!2000!1000!PKG_OUTLINE!U5!\n"
          "S!LINE!1!1 1!0!0!100!0!PKG_OUTLINE!U3!\n"
          "S!LINE!1!1 2!100!0!100!100!PKG_OUTLINE!U3!\n"));
  EXPECT_EQ(Placement("R1"), "R0603 90 M");
  EXPECT_EQ(DeviceOf("R1"), "PN1 RES [] 4700 1 -10 +5");
  EXPECT_EQ(DeviceOf("R2"), DeviceOf("R1"));  // the part number's device, made once
  EXPECT_EQ(Placement("R2"), "R0603 0");
  EXPECT_EQ(DeviceOf("C1"), "PN2 CAP [] 1e-08 2 -0 +0");  // an empty tolerance gives none
  EXPECT_EQ(DeviceOf("C2"), "none");                      // "NA" gives no device
  EXPECT_EQ(DeviceOf("U1").substr(0, 10), "PN3 OTHER ");
  EXPECT_EQ(DeviceOf("U2"), "none");
  // R1: two joined assembly lines (the REF* line is R1's, the arc adds nothing) are three
  // vertices, emptied when the O* lines start.
  EXPECT_TRUE(Body("R1").empty());
  // U1: the header line that ends its section finishes it; U3's section ends with the file, and
  // it keeps its three vertices.
  EXPECT_TRUE(Body("U1").empty());
  EXPECT_EQ(Body("U3"), (std::vector<std::string>{"1:0,0", "2:0.1,0", "2:0.1,0.1"}));
  EXPECT_EQ(Body("U4"), Body("U5"));
  EXPECT_EQ(Body("U5"), (std::vector<std::string>{"1:0,0", "2:0,1", "2:2,1", "2:2,0", "5:2,0"}));
  // The board outline: one polygon of lines, the arc and a rectangle.
  auto outline = board->pfOutlineShape();
  ASSERT_TRUE(outline);
  auto polygon = outline->PolyGon("", "", "");
  ASSERT_TRUE(polygon);
  EXPECT_EQ(Steps(*polygon), "LINEDESC.001: S L L S A S L L L L");
  // Silkscreen on the board's own top legend layer, one polyline of the first element's width;
  // the subclass name became that layer's alias, and no second top legend layer was made.
  EXPECT_FALSE(board->Layers()->Item("SILKSCREEN_TOP"));
  auto legend = board->Layers()->Item("LEGEND_T");
  ASSERT_TRUE(legend);
  EXPECT_EQ(board->Layers()->pfLookUpLayer("SILKSCREEN_TOP"), legend);
  int32_t topLegends = 0;
  for (const auto& layer : *board->Layers())
    topLegends += layer->LayerType() == qsb::qviLayerTypes::qvLTLEGEND && layer->Surface() == qsb::qviSides::qvTop;
  EXPECT_EQ(topLegends, 1);
  const auto* builders = legend->ShapeBuilder()->pfPolyLineBuildersIfAny();
  ASSERT_TRUE(builders);
  ASSERT_EQ(builders->Count(), 1);
  EXPECT_EQ(Dump(*builders->Item(1)), (std::vector<std::string>{"LINEDESC6: S L A"}));
  EXPECT_TRUE(board->Nets()->LookUp("N1"));
}

TEST_F(AllegroGraphicsTest, AShortPackageLineAddsNoVertex) {
  // A package rectangle that ends after its first corner: emptied, and no vertex added.
  const std::string f = "S!F!PACKAGE!!NO!0!!!!!PF!!!PACKAGE GEOMETRY!PKG_OUTLINE!1 1!RECTANGLE!!";
  EXPECT_TRUE(SymbolFile(std::string(kSymbolHeader) + f + "0!0!10!10!0!!!!!\n" + f + "5!5\n"));
  EXPECT_TRUE(Body("F").empty());
}

// A part line cut short keeps the steps its fields reach: the part, its package, placement and
// device are each made where the line holds what they read.
TEST_F(AllegroGraphicsTest, APartLineCutShortKeepsTheStepsItsFieldsReach) {
  EXPECT_TRUE(
      Fab("A!REFDES!COMP_CLASS!COMP_PART_NUMBER!SYM_NAME!SYM_MIRROR!SYM_ROTATE!COMP_VALUE!COMP_TOL!\n"
          "S!R1!RESISTOR!PN1!R0603!YES!90\n"
          "S!R2!RESISTOR!PN2!R0603!NO!180!4.7K\n"
          "S!R3!RESISTOR!PN3\n"
          "S!R4!RESISTOR\n"
          "S!R5!RESISTOR!PN5!R0805!YES!90!1K!5%!\n"
          "S!R6!RESISTOR!PN6!R0805!MAYBE\n"));
  struct Case {
    const char* part;
    const char* placement;
    const char* device;
  };
  const Case cases[] = {
      {"R1", "R0603 90 M", "PN1 RES [] no value"},  // ends before the value
      {"R2", "R0603 180", "PN2 RES [] no value"},   // ends before the tolerance
      {"R3", " 0", "PN3 RES [] no value"},          // ends before the package
      {"R4", " 0", "none"},                         // ends before the part number
      {"R5", "R0805 90 M", "PN5 RES [] 1000 1 -5 +5"},
      {"R6", "R0805 0", "PN6 RES [] no value"},  // ends before the rotation: not placed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    EXPECT_EQ(Placement(c.part), c.placement);
    EXPECT_EQ(DeviceOf(c.part), c.device);
  }
  // The symbol file: a line cut after its part number finishes the part before (three vertices
  // emptied) and gets its package, placement and a device without a value.
  const std::string header =
      "A!REFDES!SYM_TYPE!COMP_PACKAGE!SYM_MIRROR!SYM_ROTATE!COMP_DEVICE_TYPE!COMP_PART_NUMBER!COMP_VALUE!"
      "COMP_TOL!CLASS!SUBCLASS!RECORD_TAG!GRAPHIC_DATA_NAME!GRAPHIC_DATA_1!GRAPHIC_DATA_2!GRAPHIC_DATA_3!"
      "GRAPHIC_DATA_4!GRAPHIC_DATA_10!\n";
  const std::string p = "S!P1!PACKAGE!SO8!NO!0!IC_SO8!PNP!!!PACKAGE GEOMETRY!PKG_OUTLINE!";
  EXPECT_TRUE(SymbolFile(header + p + "1 1!LINE!0!0!1!0!NOTCONNECT!\n" + p + "1 2!LINE!1!0!1!1!NOTCONNECT!\n" +
                         "S!Q1!PACKAGE!R0603!YES!90!RES_0603!PN7\n"));
  EXPECT_TRUE(Body("P1").empty());
  EXPECT_EQ(Placement("Q1"), "R0603 90 M");
  EXPECT_EQ(DeviceOf("Q1"), "PN7 OTHER [RES_0603] no value");
}

TEST_F(AllegroGraphicsTest, DamagedGraphicsEndWithoutFailure) {
  const std::string cases[] = {
      std::string(kSymbolHeader) + "S!U1!PACKAGE\nS!!!!!!!!!!!!N1!ETCH!TOP!1 1!LINE!!0!0!1\n",
      std::string(kSymbolHeader) +
          "S!!!!!!!!!!!!!PACKAGE GEOMETRY!PKG_OUTLINE!1 1!LINE!!0!0!1!1!0!!!!!NOTCONNECT!\n",
      std::string(kSymbolHeader) + "S!U1!PACKAGE!!!!!!!!!!N1!ETCH!TOP!!ARC!!0!0!1!1!0!0!!0!!CONNECT!\n",
      std::string(kSymbolHeader) + "S!!!!!!!!!!!!!BOARD GEOMETRY!OUTLINE!1 1!RECTANGLE!!0",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(SymbolFile(text));
  }
  EXPECT_TRUE(
      Fab("A!CLASS!SUBCLASS!GRAPHIC_DATA_NAME!\nS!ETCH!TOP!LINE\nS!BOARD GEOMETRY!OUTLINE!ARC\n"
          "A!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!\nS!LINE!1!1 1\n"));
}

}  // namespace
}  // namespace qdr::test
