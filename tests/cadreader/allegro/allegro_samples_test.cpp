// A real Allegro single-file extract, checked against its own tables (read here with a few lines
// of this test), and the five-file set written from it, which must give the same board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "boardlib/enums/model.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/outline.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "tests/cadreader/allegro/allegro_fixture.h"
#include "tests/common/shared_data.h"

namespace qdr::test {
namespace {

using Row = std::map<std::string, std::string>;

// Empty fields are kept, because columns are matched by position. "S!1!!YES!" gives "S", "1", "",
// "YES" and a last empty string after the closing '!'. The record letter stays at index 0 in
// headers and rows alike, so both line up.
std::vector<std::string> SplitBang(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t bang = line.find('!', start);
    out.push_back(line.substr(start, bang == std::string::npos ? std::string::npos : bang - start));
    if (bang == std::string::npos) return out;
    // After a closing '!' start equals the line's length. The next substr then gives an empty
    // string rather than throwing, and the function returns.
    start = bang + 1;
  }
}

// The sample's text and the data rows of its tables, by the first columns of their headers.
struct Sample {
  std::string text;
  std::vector<std::string> lines;
  // Rows are keyed by column name, so callers don't depend on column order. The header argument is
  // only a prefix of the "A!" line. If several sections match it, their rows are joined in file
  // order, each read with its own section's names.
  std::vector<Row> Table(const std::string& header) const {
    std::vector<Row> rows;
    std::vector<std::string> names;
    bool in = false;
    for (const std::string& line : lines) {
      // An "A!" line ends the section before it, so the state is set anew here even when the
      // header isn't the wanted one.
      if (line.rfind("A!", 0) == 0) {
        in = line.rfind(header, 0) == 0;
        if (in) names = SplitBang(line);
        continue;
      }
      if (!in || line.rfind("S!", 0) != 0) continue;
      const auto fields = SplitBang(line);
      Row row;
      // The shorter of the two lists sets the length: surplus fields are dropped, and a column the
      // row lacks gets no key. The tests read with at(), so a missing column throws instead of
      // passing as empty text.
      for (size_t i = 0; i < names.size() && i < fields.size(); ++i) row[names[i]] = fields[i];
      rows.push_back(row);
    }
    return rows;
  }
  // The section's lines, header first, as the file has them.
  std::string Section(const std::string& header) const {
    // Unlike Table, this keeps lines of other kinds that stand within the section, and puts back
    // the line feed that was removed on loading.
    std::string out;
    bool in = false;
    for (const std::string& line : lines) {
      if (line.rfind("A!", 0) == 0) in = line.rfind(header, 0) == 0;
      if (in) out += line + "\n";
    }
    return out;
  }
};

// The file is read and split on the first call, then shared by the tests through one object that
// is never freed. Call it only after the shared data check, since the path is opened here.
const Sample& TheSample() {
  static Sample* sample = [] {
    auto* s = new Sample;
    s->text = platform::ReadWholeFile(quorvex::test::SharedDataDir() + "/allegro/cds2f_14066-20316FBRD.txt");
    size_t start = 0;
    // A last line without a line feed is still taken: end becomes the text's size and start moves
    // past it, which ends the loop. A text that does end in a line feed gives no extra empty line.
    while (start < s->text.size()) {
      size_t end = s->text.find('\n', start);
      if (end == std::string::npos) end = s->text.size();
      std::string line = s->text.substr(start, end - start);
      // With a carriage return left on, the last column name and the last field would carry it,
      // and so would the text rebuilt by Section.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      s->lines.push_back(line);
      start = end + 1;
    }
    return s;
  }();
  return *sample;
}

// These are the starts of header lines, compared from the first character. Each has to be long
// enough to match just its own table.
const char* const kPinLocsHeader = "A!SYM_NAME!";
const char* const kPinsHeader = "A!NET_NAME!REFDES!";
const char* const kViasHeader = "A!VIA_X!VIA_Y!";
const char* const kPadsHeader = "A!PAD_NAME!REC_NUMBER!";

// A location row names a real pin only if it has both a designator and a pin number. With either
// one empty it is a pad stack placed as a board hole.
bool IsHoleRow(const Row& r) { return r.at("REFDES").empty() || r.at("PIN_NUMBER").empty(); }

// The net of each pin in the pins table ("" for none).
std::map<std::string, std::string> NetOfPin(const Sample& s) {
  // The key is designator, dash, pin number, such as "U1-7". Pins without a net stay in the map
  // with an empty value, and the counts of unconnected pins rely on that. A repeated pin keeps its
  // last row's net.
  std::map<std::string, std::string> out;
  for (const Row& r : s.Table(kPinsHeader)) out[r.at("REFDES") + "-" + r.at("PIN_NUMBER")] = r.at("NET_NAME");
  return out;
}

class AllegroSamplesTest : public AllegroTest {
 protected:
  // A fresh product and board for a further read.
  void NewBoard() {
    // The board has three holders that must agree: the product set on the root, the fixture's own
    // members, and the import context. Changing only some of them would leave a further read and
    // the checks on different boards.
    product = std::make_shared<qsb::Product>();
    root->SetProduct(product);
    board = product->CircuitBoards().Add("B");
    ImportContext().gCircuitBoard = board;
  }
  // What a read handed the model: pins (mirror and a dropped rotation left out), pins and vias
  // of each net, board holes, pad stacks with their pads and holes.
  std::map<std::string, std::vector<std::string>> Snapshot() {
    // The result is plain text under keys that start with "part ", "net " or "stack ", plus
    // "holes", so two reads can be compared without keeping their models. Net members and holes
    // are sorted because their order may differ between reads. Pins and pad stack entries keep
    // theirs, so a change of order there counts as a difference.
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& part : *board->Parts()) {
      auto& refs = out["part " + part->Name()];
      for (std::string ref : PartRefs(*part)) {
        ref = ref.substr(0, ref.rfind(' '));  // the single file gives pins their nets through the nets
        // The mirror mark goes first, so that a zero rotation in front of it becomes the ending
        // and is cut too: "x,0,MIRROR" becomes "x,0" and then "x". The comma is part of the match,
        // so "x,90" stays whole. The size test keeps the subtraction from wrapping round.
        for (const char* cut : {",MIRROR", ",0"})
          if (ref.size() > std::strlen(cut) &&
              ref.compare(ref.size() - std::strlen(cut), std::string::npos, cut) == 0)
            ref.resize(ref.size() - std::strlen(cut));
        refs.push_back(ref);
      }
    }
    for (const auto& net : *board->Nets()) {
      auto& refs = out["net " + net->Name()];
      refs = NetRefs(*net);
      std::sort(refs.begin(), refs.end());
    }
    out["holes"] = Holes();
    std::sort(out["holes"].begin(), out["holes"].end());
    for (const auto& stack : product->PadStacks()) out["stack " + stack->Key()] = Entries(stack->Key());
    return out;
  }
};

TEST_F(AllegroSamplesTest, SingleFileGivesTheFilesOwnPartsPinsNetsViasHolesAndPadStacks) {
  QUORVEX_REQUIRE_SHARED_DATA("allegro");
  const Sample& s = TheSample();
  ASSERT_TRUE(Fab(s.text));
  // Pins, each on the net of the pins table.
  const auto netOfPin = NetOfPin(s);
  int pins = 0, holes = 0;
  // This loop only counts the file's rows, to pin down what the sample holds. The model is
  // compared with those numbers below.
  for (const Row& r : s.Table(kPinLocsHeader)) {
    if (IsHoleRow(r)) {
      ++holes;
      continue;
    }
    ++pins;
  }
  EXPECT_EQ(pins, 239);
  EXPECT_EQ(holes, 12);
  EXPECT_EQ(Holes().size(), 12u);
  EXPECT_EQ(board->Parts()->Count(), 61);
  int named = 0, pinsOnNone = 0;
  // A pin with an empty net must still be found, on the net called "$NONE$", so every entry of the
  // pins table is looked up on some net.
  for (const auto& [pin, net] : netOfPin) {
    const std::string name = net.empty() ? "$NONE$" : net;
    auto n = board->Nets()->LookUp(name);
    ASSERT_TRUE(n) << name;
    const auto refs = NetRefs(*n);
    EXPECT_NE(std::find(refs.begin(), refs.end(), "pin " + pin), refs.end()) << pin;
    if (net.empty()) ++pinsOnNone;
  }
  // Going through a set counts a net once however many pins it has.
  std::set<std::string> nets;
  for (const auto& [pin, net] : netOfPin)
    if (!net.empty()) nets.insert(net);
  for (const auto& net : nets) named += board->Nets()->LookUp(net) ? 1 : 0;
  EXPECT_EQ(named, 66);
  EXPECT_EQ(pinsOnNone, 16);
  // Vias: every row of the table on its net.
  int vias = 0;
  std::set<std::string> viaNets;
  for (const Row& r : s.Table(kViasHeader)) {
    auto net = board->Nets()->LookUp(r.at("NET_NAME"));
    ASSERT_TRUE(net);
    viaNets.insert(r.at("NET_NAME"));
    ++vias;
  }
  // The distinct nets are walked rather than the table rows. A net with three vias would otherwise
  // have its three references counted three times.
  int given = 0;
  for (const auto& net : viaNets)
    for (const std::string& ref : NetRefs(*board->Nets()->LookUp(net))) given += ref.rfind("via", 0) == 0;
  EXPECT_EQ(vias, 128);
  EXPECT_EQ(given, 128);
  EXPECT_EQ(viaNets.size(), 42u);
  // Pad stacks: the pads of the known shapes and the drill of the drill record.
  std::set<std::string> stacks;
  // Every row adds its stack name to the set, but only the drill row of a stack leads to the
  // checks below.
  for (const Row& r : s.Table(kPadsHeader)) {
    const std::string& name = r.at("PAD_NAME");
    stacks.insert(name);
    if (r.at("LAYER") != "~DRILL") continue;
    // The drill size is in PADSHAPE1, or in PADWIDTH when the first is zero. Text that isn't a
    // number also reads as zero here, so an empty PADSHAPE1 falls through to the width.
    const double size = std::atof(r.at("PADSHAPE1").c_str()) != 0 ? std::atof(r.at("PADSHAPE1").c_str())
                                                                  : std::atof(r.at("PADWIDTH").c_str());
    const auto entries = Entries(name);
    SCOPED_TRACE(name);
    ASSERT_FALSE(entries.empty());
    // Entries are ordered: the top pad comes first and the hole, if there is one, last. A drill
    // record of size zero must leave no hole, so the last entry is then still a pad.
    EXPECT_EQ(entries[0].rfind("PAD TOP ", 0), 0u);
    if (size > 0) {
      EXPECT_EQ(entries.back(), "HOLE HD" + name);
      const std::string hole = Hole("HD" + name);
      EXPECT_NE(hole.find("|HD"), std::string::npos);
      // The size follows the "|HD" mark in the hole's text, and the 3 skips that mark: "|HD40"
      // reads as 40.
      EXPECT_NEAR(std::atof(hole.substr(hole.find("|HD") + 3).c_str()), size, 1e-9);
    } else {
      EXPECT_EQ(entries.back().rfind("PAD", 0), 0u);
    }
  }
  EXPECT_EQ(stacks.size(), 34u);
  // Plated where an outer pad is wider than the drill, though the pin and via stacks carry no
  // via flag; the non-plated stacks' pads equal their drills.
  for (const char* name : {"C90P72", "P60D40", "SOLT25X80", "VIA13-25"})
    EXPECT_EQ(Hole(std::string("HD") + name)[0], '2') << name;
  // The first character of the hole's text tells the plating: '2' for the plated stacks above, '1'
  // for these.
  for (const char* name : {"NPT130", "NPT94", "NPT136"})
    EXPECT_EQ(Hole(std::string("HD") + name)[0], '1') << name;
}

TEST_F(AllegroSamplesTest, AfterTheCompileEveryPinLiesWhereTheFileSays) {
  QUORVEX_REQUIRE_SHARED_DATA("allegro");
  const Sample& s = TheSample();
  // This goes through the reader object with a file on disk, where the test before used the
  // fixture's Fab on the text. The run adds a board of its own, so the result is the last item of
  // the collection, which counts from 1.
  auto reader = root->CADReaders().Item("fab");
  reader->SetFilePath(1, Write("board.fab", s.text));
  EXPECT_TRUE(reader->Run());
  // A failed run doesn't stop the test at once, so the reader's error entries are printed to show
  // the cause.
  for (int32_t i = 0; i < reader->ErrorCount(); ++i)
    std::cout << "error entry: " << reader->ErrorName(i) << " | " << reader->ErrorSection(i) << " | "
              << reader->ErrorLine(i) << "\n";
  auto imported = product->CircuitBoards().Item(product->CircuitBoards().Count());
  ASSERT_TRUE(imported);
  const auto netOfPin = NetOfPin(s);
  int checked = 0, mirrored = 0;
  std::set<std::string> rotations;
  for (const Row& r : s.Table(kPinLocsHeader)) {
    if (IsHoleRow(r)) continue;
    SCOPED_TRACE(r.at("REFDES") + "-" + r.at("PIN_NUMBER"));
    auto part = imported->Parts()->LookUp(r.at("REFDES"));
    ASSERT_TRUE(part);
    const int32_t pin = part->LookUpPin(r.at("PIN_NUMBER"));
    ASSERT_GT(pin, 0);
    // Table coordinates are thousandths of the board's unit: 1250 in the file must lie at 1.25.
    // The tolerance of 0.0005 is half a file unit.
    EXPECT_NEAR(part->PinX(pin), std::atof(r.at("PIN_X").c_str()) * 0.001, 0.0005);
    EXPECT_NEAR(part->PinY(pin), std::atof(r.at("PIN_Y").c_str()) * 0.001, 0.0005);
    // at() also requires that a pin with a location has a row in the pins table; a missing one
    // throws.
    const std::string net = netOfPin.at(r.at("REFDES") + "-" + r.at("PIN_NUMBER"));
    auto n = imported->Nets()->LookUpID(part->PinNetID(pin));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->Name(), net.empty() ? "$NONE$" : net);
    // The rotation is collected as text, so the check below counts four different spellings in the
    // file, not four computed angles.
    rotations.insert(r.at("PIN_ROTATION"));
    mirrored += r.at("SYM_MIRROR") == "YES";
    ++checked;
  }
  EXPECT_EQ(checked, 239);
  EXPECT_EQ(rotations.size(), 4u);
  EXPECT_EQ(mirrored, 133);  // the pins of the 39 mirrored parts
}

TEST_F(AllegroSamplesTest, PinsWithoutANetGetNoConnectNetsWhenAsked) {
  QUORVEX_REQUIRE_SHARED_DATA("allegro");
  const Sample& s = TheSample();
  // The option has to be set before the run, since the nets are looked at only in the finished
  // board.
  root->SetCreateNoConnect(true);
  auto reader = root->CADReaders().Item("fab");
  reader->SetFilePath(1, Write("board.fab", s.text));
  EXPECT_TRUE(reader->Run());
  auto imported = product->CircuitBoards().Item(product->CircuitBoards().Count());
  std::set<int32_t> nets;
  int without = 0;
  for (const auto& [pin, net] : NetOfPin(s)) {
    if (!net.empty()) continue;
    ++without;
    // The key is split at its first dash, so a pin number may contain one but a designator may
    // not: "U1-A-1" gives "U1" and "A-1".
    const std::string ref = pin.substr(0, pin.find('-'));
    auto part = imported->Parts()->LookUp(ref);
    ASSERT_TRUE(part) << ref;
    const int32_t index = part->LookUpPin(pin.substr(pin.find('-') + 1));
    ASSERT_GT(index, 0) << pin;
    // Collecting the net ids in a set shows that the pins don't share a net: 16 pins must give 16
    // different ids.
    nets.insert(part->PinNetID(index));
    auto n = imported->Nets()->LookUpID(part->PinNetID(index));
    ASSERT_TRUE(n);
    EXPECT_NE(n->Name(), "$NONE$") << pin;
  }
  EXPECT_EQ(without, 16);
  EXPECT_EQ(nets.size(), 16u);
}

// The five files of the set, written from the sample.
struct FiveFiles {
  // These are whole file texts, not paths. The symbol file's text is made separately by
  // SymbolFileOf.
  std::string board, pads, routes;
};

FiveFiles WriteSet(const Sample& s) {
  FiveFiles f;
  // The layer table is written by hand, with the conductor layers from top to bottom first and
  // then the layers marked as non-conductors.
  f.board =
      "J!board!date!mils!\n"
      "A!LAYER_SORT!LAYER_SUBCLASS!LAYER_ARTWORK!LAYER_USE!LAYER_CONDUCTOR!\n"
      "S!1!TOP!POSITIVE!!YES!\nS!2!GND1_IN2!POSITIVE!!YES!\nS!3!GND2_IN3!POSITIVE!!YES!\nS!4!BOTTOM!POSITIVE!"
      "!YES!\n"
      "S!5!~TSM!!!NO!\nS!6!~BSM!!!NO!\nS!7!~TPM!!!NO!\nS!8!~BPM!!!NO!\n";
  // The pad table goes over unchanged under a new "J!" line, so differences in pad stacks can't
  // come from rewriting it.
  f.pads = "J!board!date!mils!\n" + s.Section(kPadsHeader);
  const auto netOfPin = NetOfPin(s);
  f.routes =
      "J!board!date!mils!\nA!NET_NAME!CLASS!REFDES!PIN_NUMBER!PIN_X!PIN_Y!PIN_ROTATION!PAD_STACK_NAME!"
      "VIA_X!VIA_Y!TEST_POINT!\n";
  for (const Row& r : s.Table(kPinLocsHeader)) {
    // A pad stack placed without a pin is a board hole: a pin record without designator.
    const bool hole = IsHoleRow(r);
    // Locations and nets stand in different tables of the single file, while a route row needs
    // both, so they are joined here by pin. The iterator is read only if the row is no hole and
    // the pin was found; otherwise the net field stays empty.
    const auto net = netOfPin.find(r.at("REFDES") + "-" + r.at("PIN_NUMBER"));
    f.routes += "S!" + (hole || net == netOfPin.end() ? std::string() : net->second) + "!PIN!" +
                (hole ? std::string() : r.at("REFDES")) + "!" + r.at("PIN_NUMBER") + "!" + r.at("PIN_X") +
                "!" + r.at("PIN_Y") + "!" + r.at("PIN_ROTATION") + "!" + r.at("PAD_STACK_NAME") + "!!!" +
                r.at("TEST_POINT") + "!\n";
  }
  // Vias share the header with the pins. The six '!' after the class pass over the five empty pin
  // columns, so the pad stack name falls in its own column and the location in VIA_X and VIA_Y.
  for (const Row& r : s.Table(kViasHeader))
    f.routes += "S!" + r.at("NET_NAME") + "!VIA CLASS!!!!!!" + r.at("PAD_STACK_NAME") + "!" + r.at("VIA_X") +
                "!" + r.at("VIA_Y") + "!" + r.at("TEST_POINT") + "!\n";
  return f;
}

TEST_F(AllegroSamplesTest, TheFiveFileSetAgreesWithTheSingleFile) {
  QUORVEX_REQUIRE_SHARED_DATA("allegro");
  const Sample& s = TheSample();
  ASSERT_TRUE(Fab(s.text));
  // The snapshot has to be taken before NewBoard, which replaces the product and board it reads
  // from.
  const auto single = Snapshot();
  NewBoard();
  const FiveFiles set = WriteSet(s);
  ASSERT_TRUE(BoardFile(set.board));
  ASSERT_TRUE(PadsFile(set.pads));
  ASSERT_TRUE(RoutesFile(set.routes));
  const auto five = Snapshot();
  // Equal sizes together with every key of the one found in the other mean equal key sets.
  // Comparing key by key, not map to map, names the part, net or stack that differs.
  EXPECT_EQ(five.size(), single.size());
  for (const auto& [key, value] : single) {
    auto it = five.find(key);
    ASSERT_NE(it, five.end()) << key;
    EXPECT_EQ(it->second, value) << key;
  }
  EXPECT_TRUE(Warnings().empty());
}

}  // namespace
}  // namespace qdr::test

namespace qdr::test {
namespace {

// As with the headers further up, these are prefixes that pick out one table each.
const char* const kPartsHeader = "A!REFDES!COMP_CLASS!";
const char* const kPartShapesHeader = "A!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!";
const char* const kTracesHeader = "A!CLASS!SUBCLASS!GRAPHIC_DATA_NAME!";

// Line and arc steps of each net on each layer after the compile: "net layer" -> count.
std::map<std::string, int> EtchRecords(qsb::CircuitBoard& b) {
  std::map<std::string, int> out;
  for (const auto& layer : *b.Layers())
    for (const qsb::LineRecord& r : layer->Lines()) {
      // A line step is a draw record; an arc step an arc record and the draw to its end.
      if (r.Pen != qsb::pen::kDraw) continue;
      // The record's NetID is turned into a plain net id first. Lines with an id of zero or less
      // belong to no net and are left out of the counts.
      const int32_t id = qsb::pen::NetOf(r.NetID);
      auto net = id > 0 ? b.Nets()->LookUpID(id) : nullptr;
      if (net) ++out[net->Name() + " " + layer->Name()];
    }
  return out;
}

// "type:x,y" vertices of a part's body outline.
std::vector<std::string> BodyOf(qsb::Part& part) {
  // Vertices count from 1 and a vertex type of zero ends the list. A part without a body outline
  // gives an empty list. Four decimals hide small rounding differences and match the form that
  // Mils writes, so the texts can be compared directly.
  std::vector<std::string> out;
  if (!part.pfHasBodyOutline()) return out;
  auto outline = part.BodyOutline();
  for (int32_t i = 1; static_cast<int>(outline->VertexType(i)) != 0; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%d:%.4f,%.4f", static_cast<int>(outline->VertexType(i)),
                  outline->VertexLoc(qsb::qviAxes::qvXAxis, i), outline->VertexLoc(qsb::qviAxes::qvYAxis, i));
    out.push_back(text);
  }
  return out;
}

// Scales a file coordinate to board units in the form BodyOf uses: "1250" becomes "1.2500".
std::string Mils(const std::string& text) {
  char out[32];
  std::snprintf(out, sizeof out, "%.4f", std::atof(text.c_str()) * 0.001);
  return out;
}

TEST_F(AllegroSamplesTest, SingleFileGivesPackagesBodyOutlinesEtchOutlineAndSilkscreen) {
  QUORVEX_REQUIRE_SHARED_DATA("allegro");
  const Sample& s = TheSample();
  // The board outline polygon as the reader built it.
  ASSERT_TRUE(Fab(s.text));
  // First holds the line steps, second the arc steps. They are counted on the board that Fab
  // filled, before the full run below replaces it.
  std::pair<int, int> outlineSteps;
  auto polygon = board->pfOutlineShape() ? board->pfOutlineShape()->PolyGon("", "", "") : nullptr;
  ASSERT_TRUE(polygon);
  // The loop goes one past VertexCount() to take in the last step of the figure as well; Take does
  // the same.
  for (int32_t i = 1; i <= polygon->VertexCount() + 1; ++i) {
    outlineSteps.first += polygon->VertexType(i) == qsb::qviPolyGonElementType::qvPGDLINETO;
    outlineSteps.second += polygon->VertexType(i) == qsb::qviPolyGonElementType::qvPGDCIRCARCTO;
  }
  NewBoard();
  auto reader = root->CADReaders().Item("fab");
  reader->SetFilePath(1, Write("board.fab", s.text));
  EXPECT_TRUE(reader->Run());
  auto b = product->CircuitBoards().Item(product->CircuitBoards().Count());
  // Packages and placements; the part numbers are empty, so no device.
  for (const Row& r : s.Table(kPartsHeader)) {
    SCOPED_TRACE(r.at("REFDES"));
    auto part = b->Parts()->LookUp(r.at("REFDES"));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->PackageRef(), r.at("SYM_NAME"));
    // The file's text is narrowed to float so that both sides have the same precision.
    EXPECT_FLOAT_EQ(part->pfPlacementRotation(), static_cast<float>(std::atof(r.at("SYM_ROTATE").c_str())));
    EXPECT_EQ(part->pfMirror() != 0, r.at("SYM_MIRROR") == "YES");
    EXPECT_FALSE(part->Device());
  }
  // Body outlines: a part whose first assembly figure is a closed figure of joined lines keeps it.
  std::map<std::string, std::vector<Row>> firstFigure;
  std::map<std::string, std::string> figureOf;
  for (const Row& r : s.Table(kPartShapesHeader)) {
    const std::string& ref = r.at("REFDES");
    if (r.at("SUBCLASS") != "ASSEMBLY_TOP" && r.at("SUBCLASS") != "ASSEMBLY_BOTTOM") continue;
    // The figure's number is the part of the record tag before the first space, so "7 2 0" belongs
    // to figure "7". A tag without a space is used whole.
    const std::string figure = r.at("RECORD_TAG").substr(0, r.at("RECORD_TAG").find(' '));
    // The first assembly row of a part decides its figure. Rows of later figures are dropped, also
    // when they are on the other assembly side.
    if (!figureOf.count(ref)) figureOf[ref] = figure;
    if (figureOf[ref] == figure) firstFigure[ref].push_back(r);
  }
  int kept = 0;
  for (const auto& [ref, rows] : firstFigure) {
    // The figure counts only with at least four rows, all of them lines, where each starts at the
    // point where the one before ended. Coordinates are compared as text, so "10" and "10.0" would
    // not join.
    bool lines = rows.size() >= 4, joined = true;
    for (size_t i = 0; i < rows.size() && lines; ++i) {
      lines = rows[i].at("GRAPHIC_DATA_NAME") == "LINE";
      if (i > 0)
        joined = joined && rows[i].at("GRAPHIC_DATA_1") == rows[i - 1].at("GRAPHIC_DATA_3") &&
                 rows[i].at("GRAPHIC_DATA_2") == rows[i - 1].at("GRAPHIC_DATA_4");
    }
    // The last line must also end where the first began. Open figures are passed over and nothing
    // is claimed about their outlines.
    if (!lines || !joined || rows.front().at("GRAPHIC_DATA_1") != rows.back().at("GRAPHIC_DATA_3") ||
        rows.front().at("GRAPHIC_DATA_2") != rows.back().at("GRAPHIC_DATA_4"))
      continue;
    SCOPED_TRACE(ref);
    // The expected outline is one start vertex of type 1 and then one vertex of type 2 for each
    // line's end. Four lines give five vertices, the last one repeating the first.
    std::vector<std::string> want{"1:" + Mils(rows[0].at("GRAPHIC_DATA_1")) + "," +
                                  Mils(rows[0].at("GRAPHIC_DATA_2"))};
    for (const Row& r : rows)
      want.push_back("2:" + Mils(r.at("GRAPHIC_DATA_3")) + "," + Mils(r.at("GRAPHIC_DATA_4")));
    auto part = b->Parts()->LookUp(ref);
    ASSERT_TRUE(part);
    EXPECT_EQ(BodyOf(*part), want);
    ++kept;
  }
  // A fixed count keeps the loop from passing just because no figure got through the filter.
  EXPECT_EQ(kept, 8);
  // The board outline: the lines and arcs of the OUTLINE subclass.
  int outlineLines = 0, outlineArcs = 0, silkLines = 0;
  std::map<std::string, int> etch;
  for (const Row& r : s.Table(kTracesHeader)) {
    const std::string& kind = r.at("GRAPHIC_DATA_NAME");
    if (r.at("CLASS") == "BOARD GEOMETRY" && r.at("SUBCLASS") == "OUTLINE") {
      outlineLines += kind == "LINE";
      outlineArcs += kind == "ARC";
    }
    if (r.at("CLASS") == "BOARD GEOMETRY" && r.at("SUBCLASS") == "SILKSCREEN_TOP")
      silkLines += kind == "LINE";
    // Only lines and arcs that carry a net are counted, to match what EtchRecords can find. The
    // key is net, space, layer, the same as there.
    if (r.at("CLASS") == "ETCH" && !r.at("NET_NAME").empty() && (kind == "LINE" || kind == "ARC"))
      ++etch[r.at("NET_NAME") + " " + r.at("SUBCLASS")];
  }
  EXPECT_EQ(outlineLines, 12);
  EXPECT_EQ(outlineArcs, 4);
  EXPECT_EQ(outlineSteps, std::make_pair(outlineLines, outlineArcs));
  // Etch: every net's line and arc steps on its layers.
  int total = 0;
  std::set<std::string> netsWithEtch;
  for (const auto& [key, count] : etch) {
    total += count;
    // The net is cut off at the first space of the key, which holds as long as net names contain
    // none.
    netsWithEtch.insert(key.substr(0, key.find(' ')));
  }
  EXPECT_EQ(total, 1426);
  EXPECT_EQ(netsWithEtch.size(), 56u);
  const auto placed = EtchRecords(*b);
  // A net and layer missing from the board counts as zero, so it shows as a wrong count under its
  // key instead of throwing.
  for (const auto& [key, count] : etch) EXPECT_EQ(placed.count(key) ? placed.at(key) : 0, count) << key;
  // Silkscreen lines on their layer.
  EXPECT_EQ(silkLines, 6283);
  auto silk = b->Layers()->Item("SILKSCREEN_TOP");
  ASSERT_TRUE(silk);
  int drawn = 0;
  for (const qsb::LineRecord& r : silk->Lines()) drawn += r.Pen == qsb::pen::kDraw;
  // The lines of the silkscreen layer aren't sorted by where they come from, so the count is a
  // lower bound, not an exact number.
  EXPECT_GE(drawn, 6283);
}

}  // namespace
}  // namespace qdr::test

namespace qdr::test {
namespace {

// The symbol file written from the sample's parts, part shapes and net traces tables.
std::string SymbolFileOf(const Sample& s) {
  // Every row below must fill this one header by position. Part graphics, bare parts and net
  // traces each leave the columns they don't use empty.
  std::string out =
      "J!board!date!mils!\nA!REFDES!SYM_TYPE!SYM_MIRROR!SYM_ROTATE!COMP_DEVICE_TYPE!COMP_PART_NUMBER!COMP_"
      "VALUE!"
      "COMP_TOL!COMP_PACKAGE!NET_NAME!CLASS!SUBCLASS!RECORD_TAG!GRAPHIC_DATA_NAME!GRAPHIC_DATA_1!GRAPHIC_"
      "DATA_2!"
      "GRAPHIC_DATA_3!GRAPHIC_DATA_4!GRAPHIC_DATA_5!GRAPHIC_DATA_6!GRAPHIC_DATA_7!GRAPHIC_DATA_8!GRAPHIC_"
      "DATA_9!"
      "GRAPHIC_DATA_10!\n";
  std::map<std::string, std::string> partFields;
  // These are the columns from SYM_TYPE to COMP_PACKAGE, made once for each part and repeated on
  // its rows. The double '!' leaves COMP_DEVICE_TYPE empty, and SYM_NAME goes in as the package.
  for (const Row& r : s.Table("A!REFDES!COMP_CLASS!"))
    partFields[r.at("REFDES")] = r.at("SYM_TYPE") + "!" + r.at("SYM_MIRROR") + "!" + r.at("SYM_ROTATE") +
                                 "!!" + r.at("COMP_PART_NUMBER") + "!" + r.at("COMP_VALUE") + "!" +
                                 r.at("COMP_TOL") + "!" + r.at("SYM_NAME");
  std::string current;
  for (const Row& r : s.Table("A!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!")) {
    const std::string& ref = r.at("REFDES");
    if (ref.empty() || ref == "O*") continue;
    // A "REF*" row has no designator of its own and goes with the last one seen, so the order of
    // the rows matters. Its "REF*" is written out as it stands, with the fields of the current
    // part. Empty and "O*" rows are skipped above without changing the current part.
    if (ref != "REF*") current = ref;
    // This also drops "REF*" rows that come before the first designator, when current is still
    // empty.
    if (!partFields.count(current)) continue;
    // Only the first four data columns are carried over. The six '!' after them leave columns 5 to
    // 9 empty and put NOTCONNECT in the tenth.
    out += "S!" + ref + "!" + partFields[current] + "!!PACKAGE GEOMETRY!" + r.at("SUBCLASS") + "!" +
           r.at("RECORD_TAG") + "!" + r.at("GRAPHIC_DATA_NAME") + "!" + r.at("GRAPHIC_DATA_1") + "!" +
           r.at("GRAPHIC_DATA_2") + "!" + r.at("GRAPHIC_DATA_3") + "!" + r.at("GRAPHIC_DATA_4") +
           "!!!!!!NOTCONNECT!\n";
  }
  // Parts without graphics still come by their own line.
  for (const auto& [ref, fields] : partFields)
    out += "S!" + ref + "!" + fields + "!!DEVICE TYPE!!!!!!!!!!!!!!\n";
  // Trace rows belong to no part: ten '!' pass over the nine part columns to reach NET_NAME. Nine
  // data columns are copied and the tenth is set to CONNECT.
  for (const Row& r : s.Table("A!CLASS!SUBCLASS!GRAPHIC_DATA_NAME!")) {
    std::string gd;
    for (int i = 1; i <= 9; ++i) gd += r.at("GRAPHIC_DATA_" + std::to_string(i)) + "!";
    out += "S!!!!!!!!!!" + r.at("NET_NAME") + "!" + r.at("CLASS") + "!" + r.at("SUBCLASS") + "!" +
           r.at("RECORD_TAG") + "!" + r.at("GRAPHIC_DATA_NAME") + "!" + gd + "CONNECT!\n";
  }
  return out;
}

// A board reduced to text and counts that can be compared with ==, and that stay valid after the
// board is gone.
struct Imported {
  std::map<std::string, std::string> parts;
  std::map<std::string, int> etch;
  std::string outline;
};

Imported Take(qsb::CircuitBoard& b) {
  Imported out;
  for (const auto& part : *b.Parts()) {
    // One line for each part: package, rotation, " M" if mirrored, and then the body's vertices,
    // so one comparison covers them all.
    std::string text = part->PackageRef() + " " + std::to_string(part->pfPlacementRotation()) +
                       (part->pfMirror() ? " M" : "");
    for (const std::string& v : BodyOf(*part)) text += " " + v;
    out.parts[part->Name()] = text;
  }
  out.etch = EtchRecords(b);
  auto polygon = b.pfOutlineShape() ? b.pfOutlineShape()->PolyGon("", "", "") : nullptr;
  // The outline keeps one number for each vertex type, in order, without coordinates. It shows the
  // sequence of lines and arcs but not where they lie. Without a polygon it stays empty.
  for (int32_t i = 1; polygon && i <= polygon->VertexCount() + 1; ++i)
    out.outline += std::to_string(static_cast<int>(polygon->VertexType(i)));
  return out;
}

TEST_F(AllegroSamplesTest, TheFiveFileSetWithItsSymbolFileAgreesWithTheSingleFile) {
  QUORVEX_REQUIRE_SHARED_DATA("allegro");
  const Sample& s = TheSample();
  auto fab = root->CADReaders().Item("fab");
  fab->SetFilePath(1, Write("board.fab", s.text));
  ASSERT_TRUE(fab->Run());
  // The result is copied out before NewBoard puts another product in place.
  const Imported single = Take(*product->CircuitBoards().Item(product->CircuitBoards().Count()));
  NewBoard();
  const FiveFiles set = WriteSet(s);
  auto ca = root->CADReaders().Item("ca");
  // The slot number tells the reader which file it gets: board, pads, routes and symbols, in that
  // order.
  ca->SetFilePath(1, Write("brd.txt", set.board));
  ca->SetFilePath(2, Write("pad.txt", set.pads));
  ca->SetFilePath(3, Write("rte.txt", set.routes));
  ca->SetFilePath(4, Write("sym.txt", SymbolFileOf(s)));
  ASSERT_TRUE(ca->Run());
  EXPECT_EQ(ca->WarningsCount(), 0);
  const Imported five = Take(*product->CircuitBoards().Item(product->CircuitBoards().Count()));
  EXPECT_EQ(five.parts, single.parts);
  EXPECT_EQ(five.etch, single.etch);
  EXPECT_EQ(five.outline, single.outline);
  // Two empty outlines would also be equal, so the comparison above means something only if this
  // one holds.
  EXPECT_FALSE(single.outline.empty());
}

}  // namespace
}  // namespace qdr::test
