// Every GenCAD sample imported, written by the board's GenCAD export and imported again keeps its
// parts, pins, nets, layers, vias, holes and test pins; the written file defines every name it
// uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "boardlib/exports/gencad_writer.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "tests/cadreader/reader_fixture.h"
#include "tests/common/ipc356_netlist.h"
#include "tests/common/shared_data.h"

namespace qdr::test {
namespace {

using GenCadWriterRoundTripTest = ReaderTest;

struct PinSnap {
  float x = 0, y = 0;
};
struct PartSnap {
  int side = 0;
  float rotation = 0, x = 0, y = 0;
  std::map<std::string, PinSnap> pins;
};
struct BoardSnap {
  std::map<std::string, PartSnap> parts;
  std::set<std::set<std::string>> nets;  // nets of two or more pins, as sets of "part.pin"
  std::map<int, int> layerTypes;         // layer type -> count
  std::string layerNames;
  std::string innerLayers;
  int innerLayersWithPads = 0;
  int vias = 0;
  std::multiset<std::pair<long, long>> viaPlaces;  // in hundred-thousandths of the unit
  std::map<int, int> holes;                        // hole type -> drill points
  int testPins = 0;
  int errors = 0;
};

BoardSnap Snap(qsb::CircuitBoard& board, int errors) {
  BoardSnap s;
  s.errors = errors;
  std::map<int32_t, std::set<std::string>> byNet;
  for (const auto& part : *board.Parts()) {
    if (part->PinCount() <= 0) continue;
    PartSnap& p = s.parts[part->Name()];
    p.side = static_cast<int>(part->Side());
    p.rotation = part->Rotation();
    p.x = part->Centroid(qsb::qviAxes::qvXAxis);
    p.y = part->Centroid(qsb::qviAxes::qvYAxis);
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      p.pins[part->PinName(i)] = {part->PinX(i), part->PinY(i)};
      if (part->PinNetID(i) > 0) byNet[part->PinNetID(i)].insert(part->Name() + "." + part->PinName(i));
    }
  }
  for (const auto& [id, pins] : byNet)
    if (pins.size() >= 2) s.nets.insert(pins);
  for (const auto& layer : *board.Layers()) {
    // Inner copper layers are renamed INNER1 ... by the writer and those without pads are not
    // written: the names are listed, the layers that hold pads counted.
    if (layer->LayerType() == qsb::qviLayerTypes::qvLTTrace && layer->Surface() != qsb::qviSides::qvTop &&
        layer->Surface() != qsb::qviSides::qvBottom) {
      s.innerLayers += layer->Name() + " ";
      if (layer->PadCount() > 0) ++s.innerLayersWithPads;
      continue;
    }
    ++s.layerTypes[static_cast<int>(layer->LayerType())];
    s.layerNames += layer->Name() + ":" + std::to_string(static_cast<int>(layer->LayerType())) + " ";
    if (layer->LayerType() != qsb::qviLayerTypes::qvLTTrace) continue;
    for (int32_t i = 1; i <= layer->PadCount(); ++i)
      if (layer->QVPadType(i) == qsb::qviPadType::qvPTVia && layer->Surface() == qsb::qviSides::qvTop) {
        ++s.vias;
        s.viaPlaces.insert({std::lround(layer->PadX(i) * 100000.0), std::lround(layer->PadY(i) * 100000.0)});
      }
  }
  for (const auto& drill : *board.DrillCollection())
    s.holes[static_cast<int>(drill->HoleType())] += drill->DrillCount();
  if (auto set = board.Fixtures()->Item("MFK|")) s.testPins = set->TPCount();
  return s;
}

struct RoundTripImported {
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  int errors = 0;
};

RoundTripImported Import(const std::filesystem::path& path) {
  RoundTripImported out;
  QuorvexDataReader root;
  out.product = std::make_shared<qsb::Product>();
  root.SetProduct(out.product);
  auto reader = root.CADReaders().Item("gcad");
  reader->SetFilePath(1, path.string());
  EXPECT_TRUE(reader->Run()) << path;
  out.board = out.product->CircuitBoards().Item(1);
  out.errors = reader->ErrorCount();
  for (int32_t i = 0; i < reader->ErrorCount(); ++i)
    std::cout << path.filename().string() << ": " << reader->ErrorName(i) << " | " << reader->ErrorSection(i)
              << " | " << reader->ErrorLine(i) << "\n";
  return out;
}

// The words of the file's lines by section.
std::vector<std::vector<std::string>> Words(const std::string& text, const std::string& section) {
  std::vector<std::vector<std::string>> out;
  std::istringstream in(text);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == section) {
      inside = true;
      continue;
    }
    if (inside && line.rfind("$END", 0) == 0) break;
    if (!inside) continue;
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    for (const char c : line) {
      if (c == '"') {
        quoted = !quoted;
      } else if (c == ' ' && !quoted) {
        if (!word.empty()) words.push_back(word);
        word.clear();
      } else {
        word += c;
      }
    }
    if (!word.empty()) words.push_back(word);
    if (!words.empty()) out.push_back(words);
  }
  return out;
}

void ExpectNamesDefined(const std::string& text) {
  std::set<std::string> pads, stacks, shapes, layers;
  for (const auto& w : Words(text, "$PADS"))
    if (w[0] == "PAD") pads.insert(w[1]);
  for (const auto& w : Words(text, "$PADSTACKS"))
    if (w[0] == "PADSTACK") stacks.insert(w[1]);
  for (const auto& w : Words(text, "$SHAPES"))
    if (w[0] == "SHAPE") shapes.insert(w[1]);
  for (const auto& w : Words(text, "$LAYERS"))
    if (w[0] == "DEFINE") layers.insert(w[1]);
  for (const auto& w : Words(text, "$PADSTACKS"))
    if (w[0] == "PAD") {
      EXPECT_TRUE(pads.count(w[1])) << "pad " << w[1];
      EXPECT_TRUE(layers.count(w[2])) << "layer " << w[2];
    }
  for (const auto& w : Words(text, "$SHAPES"))
    if (w[0] == "PIN") {
      ASSERT_GE(w.size(), 8u);
      EXPECT_TRUE(stacks.count(w[2])) << "pad stack " << w[2];
    }
  for (const auto& w : Words(text, "$COMPONENTS"))
    if (w[0] == "SHAPE") {
      EXPECT_TRUE(shapes.count(w[1])) << "shape " << w[1];
    }
  for (const auto& w : Words(text, "$ROUTES")) {
    if (w[0] == "LAYER") {
      EXPECT_TRUE(layers.count(w[1])) << "layer " << w[1];
    }
    if (w[0] == "VIA") {
      EXPECT_TRUE(stacks.count(w[1])) << "via stack " << w[1];
    }
  }
  for (const auto& w : Words(text, "$TESTPINS")) EXPECT_EQ(w.size(), 9u);
}

void ExpectSameBoard(const BoardSnap& a, const BoardSnap& b) {
  EXPECT_EQ(a.parts.size(), b.parts.size());
  for (const auto& [name, p] : a.parts) {
    SCOPED_TRACE(name);
    const auto found = b.parts.find(name);
    ASSERT_NE(found, b.parts.end());
    const PartSnap& q = found->second;
    EXPECT_EQ(p.side, q.side);
    EXPECT_NEAR(std::fmod(p.rotation - q.rotation + 720.0f, 360.0f), 0.0f, 0.01f);
    EXPECT_NEAR(p.x, q.x, 0.00001f);
    EXPECT_NEAR(p.y, q.y, 0.00001f);
    ASSERT_EQ(p.pins.size(), q.pins.size());
    for (const auto& [pin, at] : p.pins) {
      const auto other = q.pins.find(pin);
      ASSERT_NE(other, q.pins.end()) << pin;
      EXPECT_NEAR(at.x, other->second.x, 0.0001f) << pin;
      EXPECT_NEAR(at.y, other->second.y, 0.0001f) << pin;
    }
  }
  EXPECT_EQ(a.nets, b.nets);
  EXPECT_EQ(a.layerTypes, b.layerTypes) << a.layerNames << "| " << b.layerNames;
  if (a.innerLayers.size() != b.innerLayers.size())
    std::cout << "inner layers: " << a.innerLayers << "| written and read: " << b.innerLayers << "\n";
  EXPECT_EQ(a.innerLayersWithPads, b.innerLayersWithPads) << a.innerLayers << "| " << b.innerLayers;
  // Vias in pins' pads (a ball grid's via-in-pad) stay vias, each where it was, and their holes
  // are not drilled a second time for the pins.
  EXPECT_EQ(a.vias, b.vias);
  EXPECT_TRUE(a.viaPlaces == b.viaPlaces);
  EXPECT_EQ(a.holes, b.holes);
  EXPECT_EQ(a.testPins, b.testPins);
  EXPECT_LE(b.errors, a.errors);
}

TEST_F(GenCadWriterRoundTripTest, EverySampleWrittenAndReadAgainKeepsItsBoard) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path data(quorvex::test::SharedDataDir());
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data / "gencad")) {
    if (entry.path().extension() != ".cad") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const std::filesystem::path copy = dir / name;
    std::filesystem::copy_file(entry.path(), copy, std::filesystem::copy_options::overwrite_existing);
    RoundTripImported first = Import(copy);
    ASSERT_TRUE(first.board);
    const BoardSnap before = Snap(*first.board, first.errors);
    const std::filesystem::path written = dir / ("written-" + name);
    ASSERT_TRUE(qsb::gsWriteGenCAD(*first.board, written.string(), false));
    const std::string text = ReadAll(written.string());
    ExpectNamesDefined(text);
    RoundTripImported second = Import(written);
    ASSERT_TRUE(second.board);
    const BoardSnap after = Snap(*second.board, second.errors);
    ExpectSameBoard(before, after);
    ++files;
  }
  EXPECT_GT(files, 0);
}

// A ball's pad with a via drilled in its middle and a larger pad with a via off its centre: both
// vias are written as vias with their holes, and the pins' stacks take neither the vias' pads nor
// their holes.
TEST_F(GenCadWriterRoundTripTest, ViasInPinsPadsStayVias) {
  const std::filesystem::path source = Write(
      "via-in-pad.cad",
      "$HEADER\nGENCAD 1.4\nUNITS INCH\nORIGIN 0 0\n$ENDHEADER\n$BOARD\n$ENDBOARD\n"
      "$PADS\nPAD BALL ROUND 0\nCIRCLE 0 0 0.006\nPAD BIG RECTANGULAR 0\nRECTANGLE -0.02 -0.02 0.04 0.04\n"
      "PAD VP ROUND 0.01\nCIRCLE 0 0 0.01\n$ENDPADS\n"
      "$PADSTACKS\nPADSTACK SBALL 0\nPAD BALL TOP 0 0\nPADSTACK SBIG 0\nPAD BIG TOP 0 0\n"
      "PADSTACK VIA 0.01\nPAD VP TOP 0 0\nPAD VP BOTTOM 0 0\n$ENDPADSTACKS\n"
      "$SHAPES\nSHAPE BGA\nINSERT SMD\nPIN A1 SBALL 0 0 TOP 0 0\nPIN A2 SBIG 0.1 0 TOP 0 0\n$ENDSHAPES\n"
      "$COMPONENTS\nCOMPONENT U1\nDEVICE D1\nPLACE 1 1\nLAYER TOP\nROTATION 0\nSHAPE BGA 0 "
      "0\n$ENDCOMPONENTS\n"
      "$DEVICES\nDEVICE D1\nPART X\n$ENDDEVICES\n"
      "$SIGNALS\nSIGNAL N1\nNODE U1 A1\nSIGNAL N2\nNODE U1 A2\n$ENDSIGNALS\n"
      "$ROUTES\nROUTE N1\nLAYER TOP\nVIA VIA 1 1 ALL 0.01 V1\nROUTE N2\nVIA VIA 1.11 1.01 ALL 0.01 V2\n"
      "$ENDROUTES\n");
  RoundTripImported first = Import(source);
  ASSERT_TRUE(first.board);
  const BoardSnap before = Snap(*first.board, first.errors);
  ASSERT_EQ(before.vias, 2);
  const std::filesystem::path written = dir / "written-via-in-pad.cad";
  ASSERT_TRUE(qsb::gsWriteGenCAD(*first.board, written.string(), false));
  const std::string text = ReadAll(written.string());
  ExpectNamesDefined(text);
  int viaLines = 0;
  for (const auto& w : Words(text, "$ROUTES")) viaLines += w[0] == "VIA";
  EXPECT_EQ(viaLines, 2) << text;
  int pinStacks = 0;
  for (const auto& w : Words(text, "$PADSTACKS")) {
    if (w[0] != "PADSTACK" || w[1].rfind("PS_SMPin", 0) != 0) continue;
    ++pinStacks;
    EXPECT_EQ(w[2], "0") << text;
  }
  EXPECT_EQ(pinStacks, 2) << text;
  RoundTripImported second = Import(written);
  ASSERT_TRUE(second.board);
  ExpectSameBoard(before, Snap(*second.board, second.errors));
}

// The board outline is written as the file gave it, line by line and arc by arc, not as the
// rectangle of the board's extents: an L-shaped board and one with a rounded corner.
TEST_F(GenCadWriterRoundTripTest, BoardOutlineIsWrittenAsItIs) {
  const std::vector<std::vector<std::string>> outlines = {
      {"LINE 0 0 3 0", "LINE 3 0 3 1", "LINE 3 1 1 1", "LINE 1 1 1 2", "LINE 1 2 0 2", "LINE 0 2 0 0"},
      {"LINE 0 0 2.5 0", "ARC 2.5 0 3 0.5 2.5 0.5", "LINE 3 0.5 3 2", "LINE 3 2 0 2", "LINE 0 2 0 0"},
  };
  int n = 0;
  for (const auto& outline : outlines) {
    SCOPED_TRACE(outline[1]);
    std::string board = "$BOARD\n";
    for (const std::string& line : outline) board += line + "\n";
    const std::string name = "outline" + std::to_string(++n) + ".cad";
    const std::filesystem::path source = Write(
        name, "$HEADER\nGENCAD 1.4\nUNITS INCH\nORIGIN 0 0\n$ENDHEADER\n" + board +
                  "$ENDBOARD\n$PADS\nPAD SQ RECTANGULAR 0\nRECTANGLE -0.02 -0.02 0.04 0.04\n$ENDPADS\n"
                  "$PADSTACKS\nPADSTACK S1 0\nPAD SQ TOP 0 0\n$ENDPADSTACKS\n"
                  "$SHAPES\nSHAPE TWO\nPIN 1 S1 0 0 TOP 0 0\nPIN 2 S1 0.1 0 TOP 0 0\n$ENDSHAPES\n"
                  "$COMPONENTS\nCOMPONENT R1\nPLACE 0.5 0.5\nLAYER TOP\nROTATION 0\nSHAPE TWO 0 0\n"
                  "$ENDCOMPONENTS\n$SIGNALS\nSIGNAL N1\nNODE R1 1\nSIGNAL N2\nNODE R1 2\n$ENDSIGNALS\n");
    RoundTripImported first = Import(source);
    ASSERT_TRUE(first.board);
    const std::filesystem::path written = dir / ("written-" + name);
    ASSERT_TRUE(qsb::gsWriteGenCAD(*first.board, written.string(), false));
    std::vector<std::string> lines;
    for (const auto& w : Words(ReadAll(written.string()), "$BOARD")) {
      std::string line;
      for (const std::string& word : w) line += (line.empty() ? "" : " ") + word;
      lines.push_back(line);
    }
    EXPECT_EQ(lines, outline);
  }
}

// Lines, arcs and circles per shape name of a file's $SHAPES section ("LINE", "ARC", "CIRCLE").
std::map<std::string, std::map<std::string, int>> ShapeGraphicCounts(const std::string& text) {
  std::map<std::string, std::map<std::string, int>> out;
  std::string shape;
  for (const auto& w : Words(text, "$SHAPES")) {
    if (w[0] == "SHAPE" && w.size() > 1) {
      shape = w[1];
      out[shape];
    } else if (!shape.empty() &&
               (w[0] == "LINE" || w[0] == "ARC" || w[0] == "CIRCLE" || w[0] == "RECTANGLE")) {
      ++out[shape][w[0]];
    }
  }
  return out;
}

std::map<std::string, int> KindCounts(const qsb::Part& part) {
  std::map<std::string, int> out;
  for (const qsb::PartShapeGraphic& g : part.pfShapeGraphics()) {
    switch (g.kind) {
      case qsb::PartShapeGraphic::Kind::Line: ++out["LINE"]; break;
      case qsb::PartShapeGraphic::Kind::Arc: ++out["ARC"]; break;
      case qsb::PartShapeGraphic::Kind::Circle: ++out["CIRCLE"]; break;
      case qsb::PartShapeGraphic::Kind::Rectangle: ++out["RECTANGLE"]; break;
    }
  }
  return out;
}

// The four corners of a rectangle graphic, in order of their coordinates.
std::vector<std::pair<float, float>> CornersOf(const qsb::PartShapeGraphic& g) {
  std::vector<std::pair<float, float>> out = {
      {g.X1, g.Y1}, {g.X3, g.Y3}, {g.X2, g.Y2}, {g.X1 + g.X2 - g.X3, g.Y1 + g.Y2 - g.Y3}};
  std::sort(out.begin(), out.end());
  return out;
}

// Every part of the second board draws its footprint where the first board's part of that name
// does: the same lines, arcs, circles and rectangles in the same order, within the tolerance. (A
// part whose shape draws nothing is written with its body outline instead.)
void ExpectSameShapeGraphics(qsb::CircuitBoard& a, qsb::CircuitBoard& b, float tolerance) {
  for (const auto& part : *a.Parts()) {
    if (part->pfShapeGraphics().empty()) continue;
    SCOPED_TRACE(part->Name());
    auto other = b.Parts()->Item(part->Name());
    ASSERT_TRUE(other);
    const auto& x = part->pfShapeGraphics();
    const auto& y = other->pfShapeGraphics();
    ASSERT_EQ(x.size(), y.size());
    for (size_t i = 0; i < x.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(x[i].kind, y[i].kind);
      if (x[i].kind == qsb::PartShapeGraphic::Kind::Rectangle && y[i].kind == x[i].kind) {
        // The same corners; which one comes first depends on the turn and mirror written.
        const auto a = CornersOf(x[i]), b = CornersOf(y[i]);
        for (size_t k = 0; k < a.size(); ++k) {
          EXPECT_NEAR(a[k].first, b[k].first, tolerance) << "corner " << k;
          EXPECT_NEAR(a[k].second, b[k].second, tolerance) << "corner " << k;
        }
        continue;
      }
      const float p[] = {x[i].X1, x[i].Y1, x[i].X2, x[i].Y2, x[i].CentreX, x[i].CentreY, x[i].Radius};
      const float q[] = {y[i].X1, y[i].Y1, y[i].X2, y[i].Y2, y[i].CentreX, y[i].CentreY, y[i].Radius};
      // A line's two ends, an arc's ends and centre, a circle's centre and radius.
      size_t from = 0, to = 4;
      if (x[i].kind == qsb::PartShapeGraphic::Kind::Arc) to = 6;
      if (x[i].kind == qsb::PartShapeGraphic::Kind::Circle) from = 4, to = 7;
      for (size_t k = from; k < to; ++k) EXPECT_NEAR(p[k], q[k], tolerance) << "value " << k;
    }
  }
}

// A shape's own drawing (its outline, a further line, an arc and a circle off the shape's origin;
// a rectangle) is kept with each part placed from it and written with the part's shape, for
// parts turned and on the bottom too.
TEST_F(GenCadWriterRoundTripTest, ShapeLinesArcsAndCirclesAreWritten) {
  const std::filesystem::path source = Write(
      "shape-graphics.cad",
      "$HEADER\nGENCAD 1.4\nUNITS INCH\nORIGIN 0 0\n$ENDHEADER\n$BOARD\n$ENDBOARD\n"
      "$PADS\nPAD SQ RECTANGULAR 0\nRECTANGLE -0.02 -0.02 0.04 0.04\n$ENDPADS\n"
      "$PADSTACKS\nPADSTACK S1 0\nPAD SQ TOP 0 0\n$ENDPADSTACKS\n"
      "$SHAPES\nSHAPE TWO\nLINE -0.1 -0.05 0.2 -0.05\nLINE 0.2 -0.05 0.2 0.05\nLINE 0.2 0.05 -0.1 0.05\n"
      "LINE -0.1 0.05 -0.1 -0.05\nLINE -0.15 0 -0.12 0\nARC 0.2 0 0 0.2 0 0\nCIRCLE 0.05 0.01 0.03\n"
      "PIN 1 S1 0 0 TOP 0 0\nPIN 2 S1 0.1 0 TOP 0 0\n"
      "SHAPE BOX\nRECTANGLE -0.05 -0.05 0.3 0.1\nPIN 1 S1 0 0 TOP 0 0\nPIN 2 S1 0.2 0 TOP 0 0\n$ENDSHAPES\n"
      "$COMPONENTS\n"
      "COMPONENT U1\nPLACE 1 1\nLAYER TOP\nROTATION 0\nSHAPE TWO 0 0\n"
      "COMPONENT U2\nPLACE 2 1\nLAYER TOP\nROTATION 90\nSHAPE TWO 0 0\n"
      "COMPONENT U3\nPLACE 1 2\nLAYER BOTTOM\nROTATION 0\nSHAPE TWO MIRRORX FLIP\n"
      "COMPONENT U4\nPLACE 2 2\nLAYER BOTTOM\nROTATION 270\nSHAPE TWO MIRRORX FLIP\n"
      "COMPONENT U5\nPLACE 3 1\nLAYER TOP\nROTATION 90\nSHAPE BOX 0 0\n"
      "COMPONENT U6\nPLACE 3 3\nLAYER BOTTOM\nROTATION 30\nSHAPE BOX MIRRORX FLIP\n"
      "$ENDCOMPONENTS\n$SIGNALS\n"
      "SIGNAL N1\nNODE U1 1\nNODE U2 1\nNODE U3 1\nNODE U4 1\nNODE U5 1\nNODE U6 1\n"
      "SIGNAL N2\nNODE U1 2\nNODE U2 2\nNODE U3 2\nNODE U4 2\nNODE U5 2\nNODE U6 2\n$ENDSIGNALS\n");
  RoundTripImported first = Import(source);
  ASSERT_TRUE(first.board);
  const std::map<std::string, int> each = {{"ARC", 1}, {"CIRCLE", 1}, {"LINE", 5}}, box = {{"RECTANGLE", 1}};
  for (const auto& part : *first.board->Parts())
    EXPECT_EQ(KindCounts(*part), part->Name() == "U5" || part->Name() == "U6" ? box : each) << part->Name();
  // The unturned part draws its arc and circle about its place.
  auto u1 = first.board->Parts()->Item("U1");
  ASSERT_TRUE(u1);
  ASSERT_EQ(u1->pfShapeGraphics().size(), 7u);
  const qsb::PartShapeGraphic& arc = u1->pfShapeGraphics()[5];
  EXPECT_EQ(arc.kind, qsb::PartShapeGraphic::Kind::Arc);
  const float arcValues[] = {arc.X1, arc.Y1, arc.X2, arc.Y2, arc.CentreX, arc.CentreY};
  const float arcWanted[] = {1.2f, 1.0f, 1.0f, 1.2f, 1.0f, 1.0f};
  for (size_t k = 0; k < 6; ++k) EXPECT_NEAR(arcValues[k], arcWanted[k], 1e-5f) << k;
  const qsb::PartShapeGraphic& circle = u1->pfShapeGraphics()[6];
  EXPECT_NEAR(circle.CentreX, 1.05f, 1e-5f);
  EXPECT_NEAR(circle.CentreY, 1.01f, 1e-5f);
  // The rectangle turned a quarter: from (3.05, 0.95) its first side runs up to (3.05, 1.25), the
  // opposite corner at (2.95, 1.25).
  auto u5 = first.board->Parts()->Item("U5");
  ASSERT_TRUE(u5);
  ASSERT_EQ(u5->pfShapeGraphics().size(), 1u);
  const qsb::PartShapeGraphic& box5 = u5->pfShapeGraphics()[0];
  const float boxValues[] = {box5.X1, box5.Y1, box5.X3, box5.Y3, box5.X2, box5.Y2};
  const float boxWanted[] = {3.05f, 0.95f, 3.05f, 1.25f, 2.95f, 1.25f};
  for (size_t k = 0; k < 6; ++k) EXPECT_NEAR(boxValues[k], boxWanted[k], 1e-5f) << k;
  EXPECT_NEAR(circle.Radius, 0.03f, 1e-5f);

  const std::filesystem::path written = dir / "written-shape-graphics.cad";
  ASSERT_TRUE(qsb::gsWriteGenCAD(*first.board, written.string(), false));
  const std::string text = ReadAll(written.string());
  ExpectNamesDefined(text);
  const auto counts = ShapeGraphicCounts(text);
  ASSERT_FALSE(counts.empty()) << text;
  for (const auto& [shape, kinds] : counts)
    EXPECT_EQ(kinds, shape.rfind("BOX", 0) == 0 ? box : each) << shape << "\n" << text;
  // The box is written as the rectangle it was read as, about the shape's centre of pins.
  EXPECT_NE(text.find("RECTANGLE -0.15 -0.05 0.3 0.1"), std::string::npos) << text;
  RoundTripImported second = Import(written);
  ASSERT_TRUE(second.board);
  ExpectSameShapeGraphics(*first.board, *second.board, 2e-5f);
}

// On the real boards every part keeps the lines, arcs and circles of its shape, the written file
// gives each shape the ones it was read with, and reading the written file draws them again in
// the same places.
TEST_F(GenCadWriterRoundTripTest, SampleShapesKeepTheirLinesArcsAndCircles) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path data(quorvex::test::SharedDataDir());
  int files = 0, shapesCompared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data / "gencad")) {
    if (entry.path().extension() != ".cad") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const std::string input = ReadAll(entry.path().string());
    const auto inCounts = ShapeGraphicCounts(input);
    std::map<std::string, std::string> shapeOf;  // component -> shape
    std::string component;
    for (const auto& w : Words(input, "$COMPONENTS")) {
      if (w[0] == "COMPONENT" && w.size() > 1) component = w[1];
      if (w[0] == "SHAPE" && w.size() > 1 && !component.empty()) shapeOf[component] = w[1];
    }
    const std::filesystem::path copy = dir / name;
    std::filesystem::copy_file(entry.path(), copy, std::filesystem::copy_options::overwrite_existing);
    RoundTripImported first = Import(copy);
    ASSERT_TRUE(first.board);
    for (const auto& part : *first.board->Parts()) {
      const auto shape = shapeOf.find(part->Name());
      if (shape == shapeOf.end() || part->PinCount() <= 0) continue;
      const auto found = inCounts.find(shape->second);
      if (found == inCounts.end()) continue;
      EXPECT_EQ(KindCounts(*part), found->second) << part->Name() << " " << shape->second;
    }
    const std::filesystem::path written = dir / ("written-" + name);
    ASSERT_TRUE(qsb::gsWriteGenCAD(*first.board, written.string(), false));
    for (const auto& [shape, kinds] : ShapeGraphicCounts(ReadAll(written.string()))) {
      const auto found = inCounts.find(shape);
      if (found == inCounts.end() || found->second.empty()) continue;
      EXPECT_EQ(kinds, found->second) << shape;
      ++shapesCompared;
    }
    RoundTripImported second = Import(written);
    ASSERT_TRUE(second.board);
    ExpectSameShapeGraphics(*first.board, *second.board, 2e-4f);
    ++files;
  }
  EXPECT_GT(files, 0);
  EXPECT_GT(shapesCompared, 0);
}

// Per component line of a file's $COMPONENTS section, the PIN lines and the drawing lines (LINE,
// ARC, CIRCLE, RECTANGLE) of its shape.
struct ComponentShapeCounts {
  int pins = 0, drawing = 0;
};
std::vector<ComponentShapeCounts> ComponentShapes(const std::string& text) {
  std::map<std::string, ComponentShapeCounts> shapes;
  std::string shape;
  for (const auto& w : Words(text, "$SHAPES")) {
    if (w[0] == "SHAPE" && w.size() > 1) shape = w[1], shapes[shape];
    if (shape.empty()) continue;
    if (w[0] == "PIN") ++shapes[shape].pins;
    if (w[0] == "LINE" || w[0] == "ARC" || w[0] == "CIRCLE" || w[0] == "RECTANGLE") ++shapes[shape].drawing;
  }
  std::vector<ComponentShapeCounts> out;
  for (const auto& w : Words(text, "$COMPONENTS"))
    if (w[0] == "SHAPE" && w.size() > 1) out.push_back(shapes[w[1]]);
  return out;
}

// Pinless parts (logos, mechanical parts) are written with their shapes, and a shape that draws
// nothing is written without a drawing (no body rectangle of the writer's own): on the real
// boards as many components are pinless, and as many draw nothing, in the written file as in the
// file read; a pinless part's lines and circle come back where they were.
TEST_F(GenCadWriterRoundTripTest, PinlessPartsAndUndrawnShapesAreWrittenAsTheyWere) {
  const std::filesystem::path drawn = Write(
      "pinless.cad",
      "$HEADER\nGENCAD 1.4\nUNITS INCH\nORIGIN 0 0\n$ENDHEADER\n$BOARD\n$ENDBOARD\n"
      "$PADS\nPAD SQ RECTANGULAR 0\nRECTANGLE -0.02 -0.02 0.04 0.04\n$ENDPADS\n"
      "$PADSTACKS\nPADSTACK S1 0\nPAD SQ TOP 0 0\n$ENDPADSTACKS\n"
      "$SHAPES\nSHAPE LOGO\nLINE -0.1 -0.05 0.2 -0.05\nLINE 0.2 -0.05 0.2 0.05\nCIRCLE 0.05 0.01 0.03\n"
      "SHAPE TWO\nPIN 1 S1 0 0 TOP 0 0\nPIN 2 S1 0.1 0 TOP 0 0\n$ENDSHAPES\n"
      "$COMPONENTS\nCOMPONENT G1\nPLACE 1 1\nLAYER TOP\nROTATION 90\nSHAPE LOGO 0 0\n"
      "COMPONENT G2\nPLACE 2 1\nLAYER BOTTOM\nROTATION 0\nSHAPE LOGO MIRRORX FLIP\n"
      "COMPONENT R1\nPLACE 3 1\nLAYER TOP\nROTATION 0\nSHAPE TWO 0 0\n"
      "$ENDCOMPONENTS\n$SIGNALS\nSIGNAL N1\nNODE R1 1\nSIGNAL N2\nNODE R1 2\n$ENDSIGNALS\n");
  std::vector<std::filesystem::path> files = {drawn};
  if (quorvex::test::HaveSharedData("gencad")) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad"))
      if (entry.path().extension() == ".cad") {
        const std::filesystem::path copy = dir / entry.path().filename();
        std::filesystem::copy_file(entry.path(), copy, std::filesystem::copy_options::overwrite_existing);
        files.push_back(copy);
      }
  } else {
    std::cout << "the shared GenCAD samples are absent: only the hand-built file is checked\n";
  }
  int pinless = 0, undrawn = 0;
  for (const std::filesystem::path& source : files) {
    const std::string name = source.filename().string();
    SCOPED_TRACE(name);
    RoundTripImported first = Import(source);
    ASSERT_TRUE(first.board);
    const std::filesystem::path written = dir / ("written-" + name);
    ASSERT_TRUE(qsb::gsWriteGenCAD(*first.board, written.string(), false));
    auto count = [](const std::vector<ComponentShapeCounts>& list, int& noPins, int& noDrawing) {
      noPins = noDrawing = 0;
      for (const ComponentShapeCounts& c : list) noPins += c.pins == 0, noDrawing += c.drawing == 0;
    };
    int readPinless = 0, readUndrawn = 0, writtenPinless = 0, writtenUndrawn = 0;
    count(ComponentShapes(ReadAll(source.string())), readPinless, readUndrawn);
    count(ComponentShapes(ReadAll(written.string())), writtenPinless, writtenUndrawn);
    EXPECT_EQ(writtenPinless, readPinless);
    EXPECT_EQ(writtenUndrawn, readUndrawn);
    pinless += readPinless, undrawn += readUndrawn;
    RoundTripImported second = Import(written);
    ASSERT_TRUE(second.board);
    EXPECT_EQ(second.board->Parts()->Count(), first.board->Parts()->Count());
    ExpectSameShapeGraphics(*first.board, *second.board, 2e-4f);
    if (source == drawn) {
      for (const char* logo : {"G1", "G2"}) {
        auto part = second.board->Parts()->Item(logo);
        ASSERT_TRUE(part) << logo;
        EXPECT_EQ(KindCounts(*part), (std::map<std::string, int>{{"CIRCLE", 1}, {"LINE", 2}})) << logo;
      }
    }
  }
  EXPECT_GE(pinless, 2);
  EXPECT_GT(undrawn, 0);
}

}  // namespace
}  // namespace qdr::test
