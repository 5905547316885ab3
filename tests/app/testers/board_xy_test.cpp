// The board_xy file of the 3070 test programmer: number and coordinate texts, the shared sample
// board as golden files (two units, two origins), and where each kind of pad goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/testers/board_xy_writer.h"
#include "app/testers/tester_tables.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/enums/drawing.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "tests/common/cv3070_board.h"

namespace qx::test {
namespace {

// Puts a CRLF after the last line too, so the joined text equals a golden file only if that file
// also ends with a line break. No lines give an empty text.
std::string BxtJoin(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Binary mode keeps the CRLF pairs as stored; a text-mode read could turn them into bare line
// feeds on Windows and break the comparison with BxtJoin. A file that can't be opened reads as
// empty text, so the golden test then fails on the comparison.
std::string BxtRead(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

using BxtLines = std::vector<std::string>;

// The listing options of the first built-in profile: test pads and vias as node alternates.
void BxtAlternatesOptions(TestProgrammerOptions& o) {
  // These are starting values that tests change afterwards: PadBoard sets Override back to 0, and
  // single cases replace List1PinTPs, ListPadSide, ListViasAsOther and others. Such changes have
  // to come after this call, or they are overwritten here.
  o.Override = 2;
  o.List1PinTPs = 0;
  o.ListBeadsAsOther = false;
  o.ListPadsAsOther = false;
  o.ListViasAsOther = false;
  o.ListSelectedPads = 1;
  o.ListICTAccessViasOnly = 3;
  o.ListPadSide = 3;
  o.ListTHPins = false;
  // Table rows are found through their key text, so these lists don't depend on the order of the
  // table.
  for (const char* key :
       {"ProbedPad", "TestPad", "THLeg", "DrilledAlternate", "BeadPads", "TPParts", "BDParts"})
    o.PadAccessTable[static_cast<size_t>(gfPadAccessIndex(key))] = 3;
  for (const char* key :
       {"SMPin", "MaskedPad", "ViaNoAccess", "BScan", "ProbedBScan", "THPin", "THLegNoAccess"})
    o.PadAccessTable[static_cast<size_t>(gfPadAccessIndex(key))] = 2;
  o.PadAccessTable[static_cast<size_t>(gfPadAccessIndex("Via"))] = 0;
}

// The sample board of the board file with what only the board_xy file shows: an outline, a
// keep-out, test pads on both sides, vias (through, top only, bottom only), a bottom part and
// TestJet sensor areas.
struct XYSample {
  qsb::test::CV3070Board sample;
  TesterTables tables;
  TestProgrammerOptions options;
  BoardXYSettings settings;

  // The order matters. Build has to come first because the nets, layers and parts used below are
  // taken from the sample; U9 and its pads have to exist before the last loop, which looks up a
  // pad under each pin and names it.
  XYSample() {
    sample.Build();
    BxtAlternatesOptions(options);
    settings.dateText = "12/18/2026";
    qsb::CircuitBoard& b = *sample.board;
    auto& nets = *b.Nets();
    const int32_t sig = nets.Item("SIG")->ID(), n1 = nets.Item("N 1")->ID(), gnd = nets.Item("GND")->ID(),
                  vcc = nets.Item("VCC")->ID();
    auto outline = b.Outline()->PolyGon("", "", "");
    // The fifth corner repeats the first and closes the rectangle, which runs from (0.5, 0.5) to
    // (16.5, 3.5). Its lower left corner is off zero, so the outline's coordinates differ from its
    // plain width and height.
    const float corners[][2] = {{0.5f, 0.5f}, {0.5f, 3.5f}, {16.5f, 3.5f}, {16.5f, 0.5f}, {0.5f, 0.5f}};
    // Vertex numbers start at 1 while the corner array starts at 0. The first vertex opens the
    // polygon and the other four draw lines to it.
    for (int32_t i = 0; i < 5; ++i)
      outline->VertexAdd(
          i + 1, i == 0 ? qsb::qviPolyGonElementType::qvPGDStartAt : qsb::qviPolyGonElementType::qvPGDLINETO,
          corners[i][0], corners[i][1]);
    auto& top = *sample.top;
    auto& bottom = *sample.bottom;
    const int32_t c = sample.circle;
    top.pfAddPad(2.25f, 3.0f, c, sig, 0, 0, 0, "Test Pad", "", 1, 0);     // " TOP", PREFERRED
    bottom.pfAddPad(2.25f, 3.0f, c, sig, 0, 0, 0, "Test Pad", "", 1, 0);  // no side word
    top.pfAddPad(3.0f, 3.0f, c, n1, 0, 0, 0, "Via", "", 2, 0);            // through: " BOTH"
    bottom.pfAddPad(3.0f, 3.0f, c, n1, 0, 0, 0, "Via", "", 2, 0);
    top.pfAddPad(3.5f, 3.0f, c, vcc, 0, 0, 0, "Via", "", 2, 0);  // top only: " TOP"
    bottom.pfAddPad(4.0f, 3.0f, c, gnd, 0, 0, 0, "Via", "", 2, 0);
    auto keepOut = top.DrawingObjects()->Add("KeepOut");
    keepOut->ElementAdd(qsb::qviDrawingShapes::qvDSRectangle, 0.6f, 0.6f, 0.9f, 0.8f);
    auto u9 = b.Parts()->Add("U9", qsb::qviSides::qvBottom, 5.0f, 2.5f);
    u9->SetPartType("LOGIC");
    for (int32_t i = 1; i <= 2; ++i) {
      // The two pins lie at y 2.4 and 2.6, evenly about the part's centre at 2.5.
      const float y = 2.4f + 0.2f * static_cast<float>(i - 1);
      u9->PinAdd1(std::to_string(i), 5.0f, y, qsb::qviSides::qvBottom, i == 1 ? vcc : gnd,
                  qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
      // The pad takes the last entry of the pin index list, so it has to be added right after its
      // pin. It also shares the pin's exact position, which is what the naming loop searches by.
      bottom.pfAddPad(5.0f, y, c, i == 1 ? vcc : gnd, u9->pfPinIndexes().back(), 0, 0, "SM Pin", "", 5, 0);
    }
    // Both parts must already have a test under the key "KZ3070|2" in the sample board. The sensor
    // area takes its X from the part but a fixed Y of 1.15, so it need not be centred on the part.
    for (const char* name : {"J1", "U1"}) {
      auto part = b.Parts()->Item(name);
      auto& jet = part->Tests().Item("KZ3070|2")->TestJet();
      jet.SetXCenter(part->XCenter());
      jet.SetYCenter(1.15f);
      jet.SetWidth(0.4f);
      jet.SetHeight(0.5f);
    }
    // U9 has just added pins to VCC and GND, so the nets' pin counts are renewed before anything
    // is printed.
    nets.RecountNetPins();
    // Every pin's pad is named after its part and pin, as imported boards name them.
    for (const auto& part : *b.Parts())
      for (int32_t i = 1; i <= part->PinCount(); ++i) {
        // A side other than bottom is looked up on the top layer.
        auto& layer = part->PinSide(i) == qsb::qviSides::qvBottom ? bottom : top;
        const int32_t pad = layer.FindPad(part->PinX(i), part->PinY(i));
        // A pin with no pad at its position is skipped. Otherwise pin 1 of U9 gives "U9-1". The
        // part "-P1" gives names that begin with a dash, which the test of pads without a device
        // name depends on.
        if (pad > 0) layer.SetPadName(pad, part->Name() + "-" + part->PinName(i));
      }
  }
  // Units and origin are stored before SetCB, since the tables are set up from the options. The
  // output is new for each call but the tables stay, so a second call shows whether an earlier
  // print left something behind.
  std::vector<std::string> Lines(int32_t units, int32_t origin) {
    options.BoardXYUnits = units;
    settings.originIndex = origin;
    tables.SetCB(sample.board, options);
    ReportOutput out;
    BoardXYWriter(tables, options, settings, out).PrintBoardXYReport();
    return out.lines;
  }
};

TEST(BoardXYTest, NumberTexts) {
  struct Case {
    float inches;
    int32_t units;
    const char* text;
  };
  // Unit 0 writes inches, 1 centimetres, 2 ten-thousandths of an inch and 3 millimetres; an
  // unknown unit such as 7 gives an empty text. Inches drop the zero before the point but keep the
  // point itself, as in ".5" and "2.". In unit 2, 0.00003 inch is 0.3 of a unit and becomes "0",
  // without a sign or a fraction.
  const Case cases[] = {
      {0.0f, 2, "0"},    {0.00003f, 2, "0"}, {1.25f, 2, "12500"},  {-0.5f, 2, "-5000"}, {0.5f, 0, ".5"},
      {2.0f, 0, "2."},   {-0.5f, 0, "-.5"},  {250.5f, 0, "250.5"}, {1.0f, 1, "2.54"},   {1.0f, 3, "25.4"},
      {0.1f, 3, "2.54"}, {0.00001f, 0, "0"}, {1.25f, 7, ""},
  };
  for (const Case& k : cases)
    EXPECT_EQ(gfFormatXYNumber(k.inches, k.units), k.text) << k.inches << " " << k.units;
}

// X is right-aligned in 12 columns, then comes the comma, then Y right-aligned in 10. In inches, 8
// blanks and "1.25" make 12, and 7 blanks and "-.5" make 10; in unit 2, 7 blanks and "12500" make
// 12, and 5 blanks and "-5000" make 10.
TEST(BoardXYTest, CoordinateTextsEndAtTheirColumns) {
  XYSample f;
  f.tables.SetCB(f.sample.board, f.options);
  ReportOutput out;
  f.options.BoardXYUnits = 0;
  EXPECT_EQ(BoardXYWriter(f.tables, f.options, f.settings, out).pfFormatXY(1.25f, -0.5f, false),
            std::string(8, ' ') + "1.25," + std::string(7, ' ') + "-.5");
  f.options.BoardXYUnits = 2;
  EXPECT_EQ(BoardXYWriter(f.tables, f.options, f.settings, out).pfFormatXY(1.25f, -0.5f, false),
            std::string(7, ' ') + "12500," + std::string(5, ' ') + "-5000");
  // Long numbers push the next one along, never overwrite it.
  EXPECT_EQ(BoardXYWriter(f.tables, f.options, f.settings, out).pfFormatXY(123456.0f, 123456.0f, false),
            "  1234560000,1234560000");
}

// The sample board's file in each unit, for the system origin and for a marker origin.
TEST(BoardXYTest, SampleBoardMatchesTheGoldenFiles) {
  struct Case {
    int32_t units;
    int32_t origin;
    const char* file;
  };
  // The four cases cover each unit once and use each origin twice. The origin is an index into
  // OriginTable: 0 is the system origin and 1 the marker pushed below.
  const Case cases[] = {{2, 0, "board_xy_sample_mils.txt"},
                        {0, 1, "board_xy_sample_inches_mark.txt"},
                        {1, 0, "board_xy_sample_cm.txt"},
                        {3, 1, "board_xy_sample_mm_mark.txt"}};
  for (const Case& k : cases) {
    XYSample f;
    // The system origin has to be set up before the marker is pushed, so that the marker gets
    // index 1. Lines calls SetCB afterwards, so the table must also keep its entries through that
    // call.
    gsInitOrigins(f.tables);
    f.tables.OriginTable.push_back({"Mark 1", 1.25f, 0.75f});
    const std::string text = BxtJoin(f.Lines(k.units, k.origin));
    const auto golden = std::filesystem::path(QUORVEX_TEST_DATA) / "app" / "testers" / k.file;
    EXPECT_EQ(text, BxtRead(golden)) << k.file << "\n" << text;
    // A second print gives the same file (generated names are kept, nothing accumulates).
    EXPECT_EQ(BxtJoin(f.Lines(k.units, k.origin)), text) << k.file;
  }
}

TEST(BoardXYTest, AnEmptyBoardGivesTheSectionHeadingsOnly) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("E");
  TesterTables tables;
  TestProgrammerOptions options;
  tables.SetCB(board, options);
  BoardXYSettings settings;
  settings.dateText = "1/2/2027";
  ReportOutput out;
  BoardXYWriter(tables, options, settings, out).PrintBoardXYReport();
  // The comparison starts behind the scale line, so the heading above it is not checked here. The
  // assertion has to come first, because end + 1 would be invalid if the line were not found.
  const auto end = std::find(out.lines.begin(), out.lines.end(), "   SCALE 0.1;");
  ASSERT_NE(end, out.lines.end());
  // OTHER keeps its ALTERNATES heading even with no entries, while no NODE block is written at
  // all. PadBoard::Print relies on these fixed headings and blank lines when it cuts the sections
  // out.
  EXPECT_EQ(BxtLines(end + 1, out.lines.end()),
            (BxtLines{"", "", "   OTHER", "     ALTERNATES", "", "   DEVICES", "", "   END"}));
}

TEST(BoardXYTest, TheHeaderDatesTodayAsYearMonthDay) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("E");
  TesterTables tables;
  TestProgrammerOptions options;
  tables.SetCB(board, options);
  BoardXYSettings settings;  // no date given: today's
  ReportOutput out;
  BoardXYWriter(tables, options, settings, out).PrintBoardXYReport();
  const std::string head = "!CORVANE 3070 PHYSICAL DESCRIPTION FILE       ";
  ASSERT_GE(out.lines.size(), 2u);
  // Searching backwards from position 0 can match at the start alone, so this is a starts-with
  // check. It must stop the test on failure, since the date is cut off at the length of this
  // heading.
  ASSERT_EQ(out.lines[1].rfind(head, 0), 0u) << out.lines[1];
  const std::string date = out.lines[1].substr(head.size());
  ASSERT_EQ(date.size(), 10u) << date;
  // The shape alone is checked, digits with dashes at positions 4 and 7, so the result doesn't
  // depend on the day the test runs or on midnight passing.
  for (size_t i = 0; i < date.size(); ++i)
    EXPECT_TRUE(i == 4 || i == 7 ? date[i] == '-' : (date[i] >= '0' && date[i] <= '9')) << date;
}

// Net options are attached under the key "KZ3070|", without the number that the part tests carry,
// and before SetCB so that the tables can see them.
TEST(BoardXYTest, NodeOptionsAndPadsWithoutADeviceName) {
  XYSample f;
  auto net = f.sample.board->Nets()->Item("N 1");
  auto test = std::make_shared<qsb::NetTest>();
  test->SetNoAccess(true);
  net->Tests().Add(test, "KZ3070|");
  auto sig = std::make_shared<qsb::NetTest>();
  sig->SetNoProbe(true);
  sig->SetCritical(true);
  f.sample.board->Nets()->Item("SIG")->Tests().Add(sig, "KZ3070|");
  f.tables.SetCB(f.sample.board, f.options);
  ReportOutput out;
  BoardXYWriter writer(f.tables, f.options, f.settings, out);
  writer.PrintBoardXYReport();
  // The blank in the net name "N 1" is written as an underscore. "N_1" and "SIG" are equally long,
  // so the second blank before NO_ACCESS is not padding; whole lines are compared to keep that
  // difference. Two options on one net are joined by a comma and a blank.
  EXPECT_NE(std::find(out.lines.begin(), out.lines.end(), "   NODE N_1  NO_ACCESS"), out.lines.end());
  EXPECT_NE(std::find(out.lines.begin(), out.lines.end(), "   NODE SIG NO_PROBE, CRITICAL"), out.lines.end());
  // The part "-P1" has no name before its first dash: its three pins are left out, each said.
  EXPECT_EQ(writer.Warnings().size(), 3u);
  // An entry with an empty part name would show as a blank followed by a point. This check works
  // because the coordinates here are whole numbers; in inches a value such as ".5" would match as
  // well.
  for (const std::string& line : out.lines) EXPECT_EQ(line.find(" ."), std::string::npos) << line;
}

// A board of a few pads for the listing rules.
struct PadBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Layer> top, bottom;
  int32_t circle = 0, net = 0;
  TesterTables tables;
  TestProgrammerOptions options;
  BoardXYSettings settings;
  std::vector<std::string> warnings;

  PadBoard() {
    board = product->CircuitBoards().Add("P");
    auto& layers = *board->Layers();
    top = layers.Add("TOP", qsb::qviLayerTypes::qvLTTrace, "Top");
    top->SetSurface(qsb::qviSides::qvTop);
    bottom = layers.Add("BOTTOM", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    bottom->SetSurface(qsb::qviSides::qvBottom);
    auto& t = board->pfShapeTables().Primitives1;
    t.push_back(qsb::Primitive1Entry{qsb::primkind::kCircle, 0.05f, 0, 0, {}});
    // A shape code is the base of its table plus the zero-based index, so the circle just pushed
    // has index size - 1. In a table that was empty before, that is the base itself.
    circle = qsb::shapecode::kPrimitives1 + static_cast<int32_t>(t.size()) - 1;
    // With a single net, all pads land under one node, and Print can look for the fixed line "
    // NODE S".
    net = board->Nets()->Add("S")->ID();
    BxtAlternatesOptions(options);
    options.Override = 0;  // each pad keeps its own access word
    settings.dateText = "1/1/2027";
  }
  // access: 0 none, 3 PREFERRED, 7 EXTRA.
  void Pad(int32_t side, float x, float y, int32_t type, const char* desc, int32_t access = 0,
           const std::string& name = {}) {
    (side == 1 ? top : bottom)->pfAddPad(x, y, circle, net, 0, 0, access, desc, name, type, 0);
  }
  // The pin sits on the part's own position. Callers place the pad there first, so that it exists
  // when the part is sized from its pads.
  void OnePinPart(const std::string& name, int32_t side, float x, float y) {
    auto part = board->Parts()->Add(name, side == 1 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom, x, y);
    part->PinAdd1("1", x, y, side == 1 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom, net,
                  qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
    part->psSizePartFromPads(false);
  }
  ReportOutput out;  // the last print, with its preview records
  // The lines after "NODE S" up to the OTHER section, and the OTHER lines.
  std::pair<std::vector<std::string>, std::vector<std::string>> Print() {
    // Recounting and SetCB come after the case has added its pads and changed its options, so both
    // take effect in this print.
    board->Nets()->RecountNetPins();
    tables.SetCB(board, options);
    out = ReportOutput{};
    BoardXYWriter writer(tables, options, settings, out);
    writer.PrintBoardXYReport();
    // The writer ends with this function, so its warnings are kept in the board for the tests to
    // read.
    warnings = writer.Warnings();
    std::vector<std::string> node, other;
    const auto nodeAt = std::find(out.lines.begin(), out.lines.end(), "   NODE S");
    const auto otherAt = std::find(out.lines.begin(), out.lines.end(), "   OTHER");
    const auto devicesAt = std::find(out.lines.begin(), out.lines.end(), "   DEVICES");
    // Leaves out the NODE line and the blank line before OTHER. If the node was not written, the
    // list stays empty, so an expected empty list also covers a missing node.
    if (nodeAt != out.lines.end()) node.assign(nodeAt + 1, otherAt - 1);
    // Skips the OTHER and ALTERNATES headings and the blank line before DEVICES. With no entries,
    // OTHER, ALTERNATES, blank and DEVICES follow each other, both iterators meet at the blank
    // line and the list is empty.
    if (otherAt != out.lines.end()) other.assign(otherAt + 2, devicesAt - 1);
    return {node, other};
  }
};

TEST(BoardXYTest, WhereEachPadGoes) {
  struct Case {
    const char* name;
    std::function<void(PadBoard&)> build;
    BxtLines node;
    BxtLines other;
  };
  // Default units are ten-thousandths of an inch, so 1 inch is written as 10000, with X in 12
  // columns and Y in 10.
  const std::string at1 = "       10000,     10000";  // (1, 1)
  const Case cases[] = {
      {"test pads: top with its side word, bottom without",
       [](PadBoard& b) {
         // The top pad is added first but expected last: bottom entries come before top ones
         // whatever the order of adding.
         b.Pad(1, 1, 1, 1, "Test Pad", 3);
         b.Pad(2, 2, 1, 1, "Test Pad");
       },
       {"     ALTERNATES", "       20000,     10000;", at1 + " TOP PREFERRED;"},
       {}},
      {"a through via with one keyword on both sides is written once, for both",
       [](PadBoard& b) {
         b.Pad(1, 1, 1, 2, "Via", 3);
         b.Pad(2, 1, 1, 2, "Via", 3);
       },
       {"     ALTERNATES", at1 + " BOTH PREFERRED;"},
       {}},
      {"a via with two keywords is written per side",
       [](PadBoard& b) {
         // Access 3 on top and 0 on the bottom give different keywords, so one BOTH line could not
         // describe the two pads.
         b.Pad(1, 1, 1, 2, "Via", 3);
         b.Pad(2, 1, 1, 2, "Via");
       },
       {"     ALTERNATES", at1 + ";", at1 + " TOP PREFERRED;"},
       {}},
      {"a one-pin part on a bottom via is a connector",
       [](PadBoard& b) {
         // The part's pin takes the via out of the node's alternates and into OTHER, as part name,
         // point and pin name. Being on the bottom, it has no side word.
         b.Pad(2, 1, 1, 2, "Via");
         b.OnePinPart("TP7", 2, 1, 1);
       },
       {},
       {at1 + " TP7.1;"}},
      {"with one-pin parts not listed as connectors the via is a via",
       [](PadBoard& b) {
         b.options.List1PinTPs = 1;
         b.Pad(2, 1, 1, 2, "Via");
         b.OnePinPart("TP7", 2, 1, 1);
       },
       {"     ALTERNATES", at1 + ";"},
       {}},
      {"an SM pin named part-pin is that part's pin",
       [](PadBoard& b) { b.Pad(1, 1, 1, 5, "SM Pin", 0, "U5-7"); },
       {},
       {at1 + " U5.7 TOP;"}},
      {"bottom side only: top test pads and vias go, top SM pins stay",
       [](PadBoard& b) {
         b.options.ListPadSide = 2;
         b.Pad(1, 1, 1, 1, "Test Pad");
         b.Pad(1, 2, 1, 2, "Via");
         b.Pad(1, 3, 1, 5, "SM Pin", 0, "U5-7");
       },
       {},
       {"       30000,     10000 U5.7 TOP;"}},
      {"top side only keeps the vias written for both sides",
       [](PadBoard& b) {
         // The via at x 1 has pads on both sides and stays; the one at x 2 is on the bottom alone
         // and is dropped.
         b.options.ListPadSide = 1;
         b.Pad(1, 1, 1, 2, "Via");
         b.Pad(2, 1, 1, 2, "Via");
         b.Pad(2, 2, 1, 2, "Via");
       },
       {"     ALTERNATES", at1 + " BOTH;"},
       {}},
      {"a top EXTRA pad goes to the node's EXTRAS block; a bottom EXTRA via keeps the word",
       [](PadBoard& b) {
         // Inside the EXTRAS block the heading already says it, so the top pad's line has just its
         // side word. The bottom via stays under ALTERNATES and needs the word EXTRA on its own
         // line.
         b.options.ListSelectedPads = 0;  // all pads, all vias
         b.options.ListICTAccessViasOnly = 0;
         b.Pad(1, 1, 1, 1, "Test Pad", 7);
         b.Pad(2, 2, 1, 2, "Via", 7);
         b.Pad(2, 3, 1, 1, "Test Pad");
       },
       {"     ALTERNATES", "       20000,     10000 EXTRA;", "       30000,     10000;", "     EXTRAS",
        at1 + " TOP;"},
       {}},
      {"vias as connectors get generated names",
       [](PadBoard& b) {
         b.options.ListViasAsOther = true;
         b.Pad(2, 1, 1, 2, "Via");
       },
       {},
       {at1 + " TP10001.1;"}},
      {"a top pad over a bottom pad is staggered up one unit",
       [](PadBoard& b) {
         // The bottom pad keeps 10000 and the top one becomes 10001, which is 0.0001 inch in these
         // units.
         b.options.AutoStagger = true;
         b.Pad(1, 1, 1, 1, "Test Pad");
         b.Pad(2, 1, 1, 1, "Test Pad");
       },
       {"     ALTERNATES", at1 + ";", "       10000,     10001 TOP;"},
       {}},
      {"a pin reached from two pads is written once",
       [](PadBoard& b) {
         // Both pads carry the name "U5-7" at one point, so they stand for the same pin. The line
         // that remains has no side word.
         b.Pad(1, 1, 1, 5, "SM Pin", 0, "U5-7");
         b.Pad(2, 1, 1, 5, "SM Pin", 0, "U5-7");
         b.board->Parts()->Add("U5", qsb::qviSides::qvTop, 1, 1);
       },
       {},
       {at1 + " U5.7;"}},
  };
  // A new board for each case keeps options and generated names from leaking into the next one.
  for (const Case& k : cases) {
    PadBoard b;
    k.build(b);
    const auto [node, other] = b.Print();
    EXPECT_EQ(node, k.node) << k.name;
    EXPECT_EQ(other, k.other) << k.name;
  }
}

// A staggered top location is written one unit higher, but its preview record keeps the pad's
// place; a staggered top connector entry is moved off the bottom one by X in the preview only.
TEST(BoardXYTest, StaggeredEntriesKeepTheirPreviewPlace) {
  // itemData runs parallel to the lines and holds an index into items; zero or less means the line
  // has no record. The search goes on past a matching line without a usable record. If none is
  // found, the failure is recorded and a default record returned, so the caller's own checks still
  // run.
  const auto recordOf = [](const ReportOutput& out, const std::string& text) {
    for (size_t line = 0; line < out.lines.size(); ++line) {
      if (out.lines[line] != text || line >= out.itemData.size()) continue;
      const int32_t n = out.itemData[line];
      if (n > 0 && n < static_cast<int32_t>(out.items.size())) return out.items[static_cast<size_t>(n)];
    }
    ADD_FAILURE() << "no record for " << text;
    return ReportLineItem{};
  };
  {
    PadBoard b;
    b.options.AutoStagger = true;
    b.Pad(1, 1, 1, 1, "Test Pad");
    b.Pad(2, 1, 1, 1, "Test Pad");
    b.Print();
    const ReportLineItem top = recordOf(b.out, "       10000,     10001 TOP;");
    EXPECT_FLOAT_EQ(top.X, 1.0f);
    EXPECT_FLOAT_EQ(top.Y, 1.0f);
  }
  {
    PadBoard b;
    b.options.AutoStagger = true;
    b.Pad(1, 1, 1, 5, "SM Pin", 0, "U5-7");
    b.Pad(2, 1, 1, 1, "Test Pad");
    const auto [node, other] = b.Print();
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0], "       10000,     10001 U5.7 TOP;");
    const ReportLineItem entry = recordOf(b.out, other[0]);
    // The tolerance is far smaller than the 0.0001 shift, so an unmoved X of 1.0 would fail, while
    // float rounding of 1.0001 passes.
    EXPECT_NEAR(entry.X, 1.0001f, 1e-6f);
    EXPECT_FLOAT_EQ(entry.Y, 1.0f);
  }
}

// Vias follow the via option ("List Vias"), a probe on them or not: "Preferred Vias Only" leaves a
// via without a keyword out of the file, as alternate and as connector; "All Vias" writes it.
TEST(BoardXYTest, ViasFollowTheViaOptionWithOrWithoutAProbe) {
  // The expected lists don't depend on the probe: value 4 drops both vias and value 0 writes both,
  // under the node or under OTHER as asOther says.
  const struct {
    int32_t viasOnly;
    bool asOther;
    bool through;  // pads on both sides, the probe on the top
    BxtLines node;
    BxtLines other;
  } cases[] = {
      {4, false, false, {}, {}},
      {4, true, false, {}, {}},
      {4, false, true, {}, {}},
      {4, true, true, {}, {}},
      {0, false, false, {"     ALTERNATES", "       10000,     10000;", "       10000,     20000;"}, {}},
      {0, false, true, {"     ALTERNATES", "       10000,     10000 BOTH;", "       10000,     20000 BOTH;"}, {}},
      {0, true, true, {}, {"       10000,     10000 TP10001.1 BOTH;", "       10000,     20000 TP10002.1 BOTH;"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.viasOnly) + (c.asOther ? " as other" : "") + (c.through ? " through" : ""));
    PadBoard b;
    b.options.ListICTAccessViasOnly = c.viasOnly;
    b.options.ListViasAsOther = c.asOther;
    // Two vias without a keyword, at y 1 and y 2. The probe added below sits on the first alone,
    // so the second shows what happens without one in the same print.
    b.Pad(2, 1, 1, 2, "Via");
    b.Pad(2, 1, 2, 2, "Via");
    if (c.through) {
      b.Pad(1, 1, 1, 2, "Via");
      b.Pad(1, 1, 2, 2, "Via");
    }
    auto set = b.board->Fixtures()->Add("MFK|", "MFK|");
    // The probe is put on a side where the via has a pad: the top for a through via, otherwise the
    // bottom.
    set->TPAddWithNet(1, "P1", 1, 1, c.through ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom, 0.05f, b.net);
    const auto [node, other] = b.Print();
    EXPECT_EQ(node, c.node);
    EXPECT_EQ(other, c.other);
    // Vias left out by the option are dropped without a warning, unlike pads that lack a device
    // name.
    EXPECT_TRUE(b.warnings.empty());
  }
}

TEST(BoardXYTest, GeneratedConnectorNamesAreKept) {
  PadBoard b;
  b.options.ListViasAsOther = true;
  b.Pad(2, 1, 1, 2, "Via");
  b.Pad(2, 2, 1, 2, "Via");
  const auto first = b.Print().second;
  ASSERT_EQ(first.size(), 2u);
  // The second print uses the same tables without another SetCB, and its own output. The vias must
  // come out as TP10001 and TP10002 again instead of counting on to TP10003.
  b.tables.psSetAccessTexts(b.options);
  ReportOutput out;
  BoardXYWriter(b.tables, b.options, b.settings, out).PrintBoardXYReport();
  const auto otherAt = std::find(out.lines.begin(), out.lines.end(), "   OTHER");
  // The range starts behind the two headings and takes two lines, matching the size asserted for
  // the first print.
  EXPECT_EQ(BxtLines(otherAt + 2, otherAt + 4), first);
}

}  // namespace
}  // namespace qx::test
