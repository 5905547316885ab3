#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "boardlib/core/library_state.h"
#include "boardlib/exports/ipc356_writer.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

std::string Ipc356Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The field of a record that starts at a column (1-based) and runs for `width` characters.
std::string At(const std::string& line, size_t column, size_t width) {
  return line.size() < column ? std::string() : line.substr(column - 1, width);
}

TEST(IPC356RecordTest, FieldsStayInTheirColumns) {
  struct Case {
    const char* name;
    IPC356Record record;
    std::vector<std::pair<size_t, std::string>> fields;
    size_t warnings;
    size_t length;
  };
  IPC356Record via;
  via.Code = "317";
  via.Net = "GND";
  via.Reference = "VIA";
  via.Pin = "NPIN";
  via.MidPoint = true;
  via.Drill = 0.035f;
  via.X = 1.25f;
  via.Width = 0.06f;
  via.SolderMask = 3;
  IPC356Record pin;
  pin.Code = "327";
  pin.Net = "NET-(U1-PAD3)-LONG";
  pin.Reference = "CONN1234";
  pin.Pin = "ABCDEF";
  pin.Access = 2;
  pin.X = -0.5f;
  pin.Y = 123.0f;
  pin.Width = 0.06f;
  pin.Height = 0.04f;
  pin.HasRotation = true;
  pin.Rotation = -90.0f;
  pin.SolderMask = 0;
  IPC356Record test;
  test.Code = "099";
  test.Reference = "";
  test.TestAccess = true;
  test.Access = 1;
  test.Y = 0.00004f;
  const Case cases[] = {
      {"through via",
       via,
       {{1, "317"},
        {4, "GND           "},
        {21, "VIA   "},
        {27, "-NPINM"},
        {33, "D0350P"},
        {39, "A00"},
        {42, "X+012500"},
        {50, "Y-000000"},
        {58, "X0600"},
        {63, ""},
        {73, "S3"}},
       0,
       74},
      // The record's columns are fixed: the reference is cut to 6, the pin to 4 and a value past
      // its digits is held at the largest one, each said in a warning.
      {"long fields are cut",
       pin,
       {{4, "NET-(U1-PAD3)-"},
        {21, "CONN12"},
        {27, "-ABCD "},
        {33, "      "},
        {39, "A02"},
        {42, "X-005000"},
        {50, "Y+999999"},
        {58, "X0600"},
        {63, "Y0400"},
        {68, "R270"},
        {73, "S0"}},
       4,
       74},
      // An exact zero and a value that rounds to zero are both "-".
      {"test point", test, {{1, "099"}, {39, "T01"}, {42, "X-000000"}, {50, "Y-000000"}}, 0, 57},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> warnings;
    const std::string line = gfIPC356RecordText(c.record, &warnings);
    for (const auto& [column, text] : c.fields) EXPECT_EQ(At(line, column, text.size()), text) << column;
    EXPECT_EQ(warnings.size(), c.warnings);
    EXPECT_EQ(line.size(), c.length) << line;
  }
}

// A size past its 4 digits is held at 9999 and said so (the columns are fixed); a rotation takes
// its 3 digits (360 is R360); a value that rounds to zero is "-". With `BlankAfterOverrun` the
// fields still keep their columns, since none can pass its own.
TEST(IPC356RecordTest, NumbersPastTheirColumnsAreHeldAndSaidSo) {
  IPC356Record wide;
  wide.Code = "327";
  wide.Net = "N1";
  wide.Access = 1;
  wide.X = 12.5f;
  wide.Y = 0.00004f;
  wide.Width = 1.2f;
  wide.Height = 0.05f;
  wide.HasRotation = true;
  wide.Rotation = 360.0f;
  wide.SolderMask = 0;
  std::vector<std::string> warnings;
  EXPECT_EQ(gfIPC356RecordText(wide, &warnings),
            "327N1                                 A01X+125000Y-000000X9999Y0500R360 S0");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("beyond the record's columns"), std::string::npos);
  wide.BlankAfterOverrun = true;
  wide.Pin = "ABCDEF";
  wide.Drill = 0.035f;
  EXPECT_EQ(gfIPC356RecordText(wide, &warnings).substr(26),
            "-ABCD D0350PA01X+125000Y-000000X9999Y0500R360 S0");
}

class IPC356ExportTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("qx_ipc356_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    board.SetName("DEMO");
    top = board.Layers()->Add("TOP", qviLayerTypes::qvLTTrace, "Top");
    bottom = board.Layers()->Add("BOTTOM", qviLayerTypes::qvLTTrace, "Bottom");
    top->SetSurface(qviSides::qvTop);
    bottom->SetSurface(qviSides::qvBottom);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    test::LibraryTest::TearDown();
  }
  int32_t Shape(int32_t kind, float w, float h, float rotation = 0) {
    auto& t = board.pfShapeTables().Primitives1;
    t.push_back(Primitive1Entry{kind, w, h, rotation, {}});
    return shapecode::kPrimitives1 + static_cast<int32_t>(t.size()) - 1;
  }
  static void Pad(Layer& l, float x, float y, int32_t code, int32_t net, const std::string& label) {
    l.pfAddPad(x, y, code, net, 0, -1, 0, label, "", 0, 0);
  }
  // Two nets: GND with a through via, a via with a wider bottom pad, a pin of a part named
  // PAD3 and a pad; a long-named net with a surface pin turned -90 degrees and a long pin name.
  void Build() {
    const int32_t gnd = board.Nets()->Add("GND")->ID();
    const int32_t longNet = board.Nets()->Add("A_NET_NAME_OF_20_CH")->ID();
    const int32_t round = Shape(primkind::kCircle, 0.035f, 0.035f);
    const int32_t wide = Shape(primkind::kCircle, 0.05f, 0.05f);
    const int32_t square = Shape(primkind::kCentredRectangle, 0.06f, 0.06f);
    const int32_t turned = Shape(primkind::kCentredRectangle, 0.06f, 0.03f, -1.5707963f);
    Pad(*top, 1.25f, 0, round, gnd, "Via (20)");
    Pad(*bottom, 1.25f, 0, round, gnd, "Via (20)");
    Pad(*top, 2.0f, 1.0f, round, gnd, "Via (20), Relief (35x35)");
    Pad(*bottom, 2.0f, 1.0f, wide, gnd, "Via (20)");
    Pad(*top, 0.5f, 0.5f, square, gnd, "SM Pin: PAD3-1");
    Pad(*top, 0.7f, 0.5f, square, gnd, "Pad");
    Pad(*bottom, 0.9f, 0.5f, turned, longNet, "SM Pin: U1-CLKOUT2");
    Pad(*bottom, 0.9f, 0.7f, square, longNet, "");  // no label: not written
    auto tooling = board.DrillCollection()->Add("TOOLING");
    tooling->SetHoleType(qviGCHoleType::qvHTTooling);
    tooling->DrillAdd(0.125f, 2.0f, 0.125f, false);
    tooling->DrillAdd(4.5f, 0.0f, 0.0625f, false);
  }

  std::filesystem::path dir;
  CircuitBoard board;
  std::shared_ptr<Layer> top, bottom;
};

TEST_F(IPC356ExportTest, BoardMatchesTheGoldenFile) {
  Build();
  const std::string path = (dir / "board.ipc").string();
  std::vector<std::string> warnings;
  ASSERT_TRUE(gsWriteIPC356(board, path, &warnings));
  const std::string text =
      std::regex_replace(Ipc356Contents(path), std::regex("Date Printed:[^\r]*"), "Date Printed:DATE");
  const std::string golden = std::string(QUORVEX_TEST_DATA) + "/gerber/ipc356_edge_cases.ipc";
  if (std::getenv("QUORVEX_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << text;
  EXPECT_EQ(text, Ipc356Contents(golden));
  ASSERT_EQ(warnings.size(), 1u);  // the pin CLKOUT2
  EXPECT_NE(warnings[0].find("CLKOUT2"), std::string::npos);
}

TEST_F(IPC356ExportTest, WritingLeavesTheBoardAndAnOldFileOnFailure) {
  Build();
  // Every pad's label, net and place (the layers keep their pads in their own search order).
  const auto pads = [&] {
    std::multiset<std::string> all;
    for (const auto& layer : {top, bottom})
      for (int32_t i = 1; i <= layer->PadCount(); ++i)
        all.insert(layer->Name() + "|" + layer->pfGetPadLabel(i) + "|" + std::to_string(layer->PadNetID(i)) + "|" +
                   std::to_string(layer->PadX(i)) + "," + std::to_string(layer->PadY(i)));
    return all;
  };
  const auto before = pads();
  const std::string netName = board.Nets()->Item(2)->Name();
  const int32_t shapes = static_cast<int32_t>(board.pfShapeTables().Primitives1.size());
  ASSERT_TRUE(gsWriteIPC356(board, (dir / "a.ipc").string()));
  EXPECT_EQ(pads(), before);
  EXPECT_EQ(board.Nets()->Item(2)->Name(), netName);
  EXPECT_EQ(static_cast<int32_t>(board.pfShapeTables().Primitives1.size()), shapes);
  EXPECT_EQ(board.Nets()->Count(), 2);
  EXPECT_FALSE(gsWriteIPC356(board, (dir / "missing" / "b.ipc").string()));
  // The board's save-as of type 5 writes the same file, and its save status ends either way.
  EXPECT_FALSE(board.SaveAs((dir / "missing" / "d.ipc").string(), qvSaveCircuitBoardAs::qvSCBAsIPC356));
  EXPECT_EQ(State().saveStatus, qviFileStatus::qvFSDoneErrors);
  EXPECT_TRUE(board.SaveAs((dir / "c.ipc").string(), qvSaveCircuitBoardAs::qvSCBAsIPC356));
  EXPECT_EQ(State().saveStatus, qviFileStatus::qvFSDone);
  EXPECT_EQ(std::regex_replace(Ipc356Contents((dir / "c.ipc").string()), std::regex("Date Printed:[^\r]*"), ""),
            std::regex_replace(Ipc356Contents((dir / "a.ipc").string()), std::regex("Date Printed:[^\r]*"), ""));
}

TEST_F(IPC356ExportTest, BoardWithoutToolingOrBottomLayer) {
  board.Layers()->Remove(2);
  const int32_t net = board.Nets()->Add("N1")->ID();
  top->pfAddPad(1, 1, Shape(primkind::kCircle, 0.04f, 0.04f), net, 0, -1, 0, "Via (20)", "", 0, 0);
  ASSERT_TRUE(gsWriteIPC356(board, (dir / "a.ipc").string()));
  const std::string text = Ipc356Contents((dir / "a.ipc").string());
  EXPECT_NE(text.find("P  UNITS CUST 0\r\n"), std::string::npos);
  EXPECT_NE(text.find("VIA   -NPINMD0200PA01X+010000Y+010000X0400"), std::string::npos);
  EXPECT_NE(text.find("! No Tooling Holes\r\n999\r\n"), std::string::npos);
}

// Test points of the board's first set: one on a pad follows that pad's record, one off every
// pad follows its net's pads of its side, one on no written net comes last with no net name.
TEST_F(IPC356ExportTest, TestPointsFollowTheirPadsAndNets) {
  Build();
  auto set = board.Fixtures()->Add("TP");
  const int32_t gnd = board.Nets()->Item(1)->ID();
  set->TPAddWithNet(1, "T1", 3.0f, 3.0f, qviSides::qvTop, 0.05f, gnd);      // off every pad
  set->TPAddWithNet(2, "T2", 1.25f, 0.0f, qviSides::qvTop, 0.05f, gnd);     // on the through via
  set->TPAddWithNet(3, "T3", 4.0f, 4.0f, qviSides::qvBottom, 0.05f, 9999);  // no such net
  set->TPAddWithNet(4, "T4", 0.9f, 0.5f, qviSides::qvTop, 0.05f, gnd);      // on a bottom pad, but on top
  ASSERT_EQ(set->TPCount(), 4);
  const std::string path = (dir / "tp.ipc").string();
  ASSERT_TRUE(gsWriteIPC356(board, path));
  std::vector<std::string> lines;
  std::istringstream in(Ipc356Contents(path));
  for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.find('\r')));
  std::vector<std::string> records;
  for (const auto& l : lines)
    if (l.rfind("099", 0) == 0 || l.rfind("3", 0) == 0) records.push_back(l);
  ASSERT_GE(records.size(), 8u);
  // The through via, then its test point.
  const auto via = std::find_if(records.begin(), records.end(), [](const std::string& l) {
    return l.rfind("317", 0) == 0 && At(l, 42, 8) == "X+012500";
  });
  ASSERT_LT(via + 1, records.end());
  EXPECT_EQ(At(*via, 21, 3), "VIA");
  EXPECT_EQ(*(via + 1), "099GND               P                T01X+012500Y-000000");
  // The rest of GND's top pads, then the points of GND on top not yet written, in list order.
  const auto first099 = std::find_if(via + 2, records.end(),
                                     [](const std::string& l) { return l.rfind("099", 0) == 0; });
  ASSERT_NE(first099, records.end());
  EXPECT_EQ(*first099, "099GND               P                T01X+030000Y+030000");
  EXPECT_EQ(*(first099 + 1), "099GND               P                T01X+009000Y+005000");
  // The point on no written net: after the tooling table, before the end record.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "099                  P                T02X+040000Y+040000");
  EXPECT_EQ(lines.back(), "999");
  int32_t testRecords = 0;
  for (const auto& l : lines) testRecords += l.rfind("099", 0) == 0;
  EXPECT_EQ(testRecords, 4);
}

// Each pad is classified by its whole label, the part reference and pin included, and each kind
// writes its own reference and pin: a pin of PAD3 is a pad, a pin of VIA1 a via, a leg writes
// none; a pad on a part's pin (a one-pin part's pad, labelled "Pad") names that pin; an edge
// connector's finger is a surface pin.
TEST_F(IPC356ExportTest, PadsAreClassifiedByTheirWholeLabel) {
  const int32_t net = board.Nets()->Add("N1")->ID();
  const int32_t round = Shape(primkind::kCircle, 0.04f, 0.04f);
  auto holes = board.DrillCollection()->Add("Main");
  holes->SetHoleType(qviGCHoleType::qvHTElectrical);
  holes->DrillAdd(1.3f, 1.0f, 0.03f, true);
  auto part = board.Parts()->Add("M1", qviSides::qvTop, 1.5f, 1.0f);
  part->PinAdd1("1", 1.5f, 1.0f, qviSides::qvTop, net, qviAccessType::qvATAccessible, qviPinConnect::qviPMSurface);
  const int32_t pin = board.Parts()->pfPinTableCount();  // the board's only pin
  ASSERT_EQ(pin, 1);
  Pad(*top, 1.0f, 1.0f, round, net, "SM Pin: PAD3-1");
  Pad(*top, 1.1f, 1.0f, round, net, "TH Pin: via1-2");
  Pad(*top, 1.2f, 1.0f, round, net, "SM Pin: U1-5");
  Pad(*top, 1.3f, 1.0f, round, net, "TH Leg: U2-1");
  top->pfAddPad(1.5f, 1.0f, round, net, pin, -1, 0, "Pad", "", 0, 0);
  Pad(*top, 1.6f, 1.0f, round, net, "Finger: J2-1");
  Pad(*top, 1.7f, 1.0f, round, net, "Mounting");  // no kind: not written
  const std::string path = (dir / "kinds.ipc").string();
  ASSERT_TRUE(gsWriteIPC356(board, path));
  std::map<std::string, std::string> byX;  // X field -> code, reference and pin (columns 1 to 31)
  std::istringstream in(Ipc356Contents(path));
  for (std::string l; std::getline(in, l);)
    if (l.rfind("3", 0) == 0) byX[At(l, 42, 8)] = l.substr(0, 3) + "|" + At(l, 21, 11);
  const std::map<std::string, std::string> expected = {
      {"X+010000", "327|           "},  // PAD3's pin: a pad
      {"X+011000", "317|VIA   -NPIN"},  // VIA1's pin: a via
      {"X+012000", "327|U1    -5   "},  // a surface pin
      {"X+013000", "317|           "},  // a leg: no reference or pin
      {"X+015000", "327|M1    -1   "},  // a pad on M1's pin
      {"X+016000", "327|J2    -1   "},  // a finger
  };
  EXPECT_EQ(byX, expected);
}

// A through via is one record when its net has a pad of the via's shape and width at its point on
// the opposite layer, also where another net's larger pin pad covers that point there (a via under
// a pin of the other side), which a look-up of the pad at the point finds first.
TEST_F(IPC356ExportTest, ThroughViaUnderAPinOfTheOtherSideIsOneRecord) {
  const int32_t net = board.Nets()->Add("N1")->ID();
  const int32_t other = board.Nets()->Add("N2")->ID();
  const int32_t round = Shape(primkind::kCircle, 0.04f, 0.04f);
  const int32_t square = Shape(primkind::kCentredRectangle, 0.06f, 0.06f);
  Pad(*top, 1.0f, 1.0f, round, net, "Via (20)");
  Pad(*bottom, 1.0f, 1.0f, square, other, "SM Pin: U1-1");
  Pad(*bottom, 1.0f, 1.0f, round, net, "Via (20)");
  ASSERT_GE(bottom->FindPad(1.0f, 1.0f), 1);
  ASSERT_EQ(bottom->PadWidth(bottom->FindPad(1.0f, 1.0f)), 0.06f);  // the pin pad is found first
  const std::string path = (dir / "vias.ipc").string();
  ASSERT_TRUE(gsWriteIPC356(board, path));
  std::vector<std::string> records;
  std::istringstream in(Ipc356Contents(path));
  for (std::string l; std::getline(in, l);)
    if (l.rfind("3", 0) == 0) records.push_back(l.substr(0, 3) + At(l, 21, 3) + At(l, 39, 11));
  EXPECT_EQ(records, (std::vector<std::string>{"317VIAA00X+010000", "327U1 A02X+010000"}));
}

// A through via is one record when the opposite layer's pad at the via's point has the via pad's
// shape and width, also when it sits a little off that point or differs in height.
TEST_F(IPC356ExportTest, ThroughViaFoundAtItsPointOnTheOtherSideIsOneRecord) {
  const int32_t net = board.Nets()->Add("N1")->ID();
  const int32_t square = Shape(primkind::kCentredRectangle, 0.04f, 0.04f);
  const int32_t taller = Shape(primkind::kCentredRectangle, 0.04f, 0.06f);
  Pad(*top, 1.0f, 1.0f, square, net, "Via (20)");
  Pad(*bottom, 1.002f, 1.0f, taller, net, "Via (20)");
  const std::string path = (dir / "offset.ipc").string();
  ASSERT_TRUE(gsWriteIPC356(board, path));
  std::vector<std::string> records;
  std::istringstream in(Ipc356Contents(path));
  for (std::string l; std::getline(in, l);)
    if (l.rfind("3", 0) == 0) records.push_back(l.substr(0, 3) + At(l, 21, 3) + At(l, 39, 11));
  EXPECT_EQ(records, (std::vector<std::string>{"317VIAA00X+010000"}));
}

// A pin pad on a hole of its own is checked for a via in it, a look-up that puts the layer's pads in
// search order; the pads of the nets written after it keep their own records.
TEST_F(IPC356ExportTest, LookUpsDuringTheExportKeepEveryPadOnItsNet) {
  const int32_t first = board.Nets()->Add("N1")->ID();
  const int32_t second = board.Nets()->Add("N2")->ID();
  const int32_t round = Shape(primkind::kCircle, 0.06f, 0.06f);
  auto holes = board.DrillCollection()->Add("Main");
  holes->SetHoleType(qviGCHoleType::qvHTElectrical);
  holes->DrillAdd(3.0f, 1.0f, 0.035f, true);
  Pad(*top, 3.0f, 1.0f, round, first, "SM Pin: J1-1");  // on its hole
  Pad(*top, 2.0f, 1.0f, round, second, "SM Pin: U1-1");
  Pad(*top, 1.0f, 1.0f, round, second, "SM Pin: U1-2");
  const std::string path = (dir / "order.ipc").string();
  ASSERT_TRUE(gsWriteIPC356(board, path));
  std::set<std::string> records;  // net, reference and pin, X
  std::istringstream in(Ipc356Contents(path));
  for (std::string l; std::getline(in, l);)
    if (l.rfind("3", 0) == 0) records.insert(At(l, 4, 3) + At(l, 21, 9) + At(l, 42, 8));
  EXPECT_EQ(records, (std::set<std::string>{"N1 J1    -1 X+030000", "N2 U1    -1 X+020000", "N2 U1    -2 X+010000"}));
}

TEST_F(IPC356ExportTest, HeaderGivesTodaysDate) {
  const std::string path = (dir / "dated.ipc").string();
  ASSERT_TRUE(board.SaveAs(path, qvSaveCircuitBoardAs::qvSCBAsIPC356));
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char today[16];
  std::strftime(today, sizeof today, "%Y-%m-%d", &local);
  EXPECT_NE(Ipc356Contents(path).find("\r\nC  Date Printed:" + std::string(today) + "\r\n"), std::string::npos);
}

// A board of four copper layers: a through-hole pin is one record with its drill and access A00,
// whichever sides its pads are on and whatever kind its label gives; a surface pad takes the
// number of its layer (the bottom is 4); a plated pin without a hole is named in the warnings.
TEST_F(IPC356ExportTest, ThroughHolePinsAndLayerAccessCodes) {
  board.Layers()->Remove(2);
  board.Layers()->Add("IN1", qviLayerTypes::qvLTTrace, "Inner 1")->SetSurface(qviSides::qvInternal);
  board.Layers()->Add("IN2", qviLayerTypes::qvLTGround, "Inner 2")->SetSurface(qviSides::qvInternal);
  bottom = board.Layers()->Add("BOTTOM", qviLayerTypes::qvLTTrace, "Bottom");
  bottom->SetSurface(qviSides::qvBottom);
  const int32_t net = board.Nets()->Add("N1")->ID();
  const int32_t round = Shape(primkind::kCircle, 0.06f, 0.06f);
  const int32_t large = Shape(primkind::kCentredRectangle, 0.5f, 0.5f);
  auto main = board.DrillCollection()->Add("Main");
  main->SetHoleType(qviGCHoleType::qvHTElectrical);
  main->DrillAdd(1.0f, 1.0f, 0.035f, true);  // J1-1
  main->DrillAdd(1.1f, 1.0f, 0.035f, true);  // J1-2, top pad only
  main->DrillAdd(1.2f, 1.0f, 0.04f, true);   // J1-3, labelled a surface pin
  main->DrillAdd(3.1f, 3.1f, 0.02f, true);   // inside U1-1's pad, away from its point
  Pad(*top, 1.0f, 1.0f, round, net, "TH Pin: J1-1");
  Pad(*bottom, 1.0f, 1.0f, round, net, "TH Pin: J1-1");
  Pad(*top, 1.1f, 1.0f, round, net, "TH Pin: J1-2");
  Pad(*bottom, 1.2f, 1.0f, round, net, "SM Pin: J1-3");
  Pad(*top, 1.3f, 1.0f, round, net, "TH Pin: J1-4");  // no hole
  Pad(*bottom, 1.3f, 1.0f, round, net, "TH Pin: J1-4");
  Pad(*top, 3.0f, 3.0f, large, net, "SM Pin: U1-1");
  Pad(*bottom, 2.0f, 2.0f, round, net, "SM Pin: U2-1");
  const std::string path = (dir / "through.ipc").string();
  std::vector<std::string> warnings;
  ASSERT_TRUE(gsWriteIPC356(board, path, &warnings));
  std::map<std::string, std::vector<std::string>> byPin;  // reference and pin -> records
  std::istringstream in(Ipc356Contents(path));
  for (std::string l; std::getline(in, l);)
    if (l.rfind("3", 0) == 0) byPin[At(l, 21, 11)].push_back(l.substr(0, l.find('\r')));
  struct Case {
    const char* pin;  // columns 21 to 31
    const char* code;
    const char* drill;  // columns 33 to 38
    const char* access;
  };
  const Case cases[] = {
      {"J1    -1   ", "317", "D0350P", "A00"}, {"J1    -2   ", "317", "D0350P", "A00"},
      {"J1    -3   ", "317", "D0400P", "A00"}, {"J1    -4   ", "317", "D0000P", "A00"},
      {"U1    -1   ", "327", "      ", "A01"}, {"U2    -1   ", "327", "      ", "A04"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pin);
    ASSERT_EQ(byPin[c.pin].size(), 1u);
    const std::string& r = byPin[c.pin].front();
    EXPECT_EQ(At(r, 1, 3), c.code);
    EXPECT_EQ(At(r, 33, 6), c.drill);
    EXPECT_EQ(At(r, 39, 3), c.access);
  }
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("J1-4"), std::string::npos);
  EXPECT_NE(warnings[0].find("no drill"), std::string::npos);
}

// A board of twelve copper layers with a solder mask on both sides: a bottom pad's access is the
// layer number 12 in its two columns (the X field stays at column 42), a bottom test point's too;
// the mask code tells which sides the mask covers at the feature, from the pads' labels and, where
// a side has no pad, from that side's mask layer.
TEST_F(IPC356ExportTest, TwelveLayersAndSolderMaskCodes) {
  board.Layers()->Remove(2);
  for (int i = 1; i <= 10; ++i)
    board.Layers()
        ->Add("IN" + std::to_string(i), qviLayerTypes::qvLTTrace, "Inner " + std::to_string(i))
        ->SetSurface(qviSides::qvInternal);
  bottom = board.Layers()->Add("BOTTOM", qviLayerTypes::qvLTTrace, "Bottom");
  bottom->SetSurface(qviSides::qvBottom);
  auto topMask = board.Layers()->Add("TMASK", qviLayerTypes::qvLTSolderMask, "Top");
  topMask->SetSurface(qviSides::qvTop);
  board.Layers()->Add("BMASK", qviLayerTypes::qvLTSolderMask, "Bottom")->SetSurface(qviSides::qvBottom);
  const int32_t net = board.Nets()->Add("N1")->ID();
  const int32_t round = Shape(primkind::kCircle, 0.04f, 0.04f);
  const int32_t square = Shape(primkind::kCentredRectangle, 0.06f, 0.06f);
  Pad(*top, 1.0f, 1.0f, square, net, "SM Pin: U1-1, Relief (60x60)");     // open on top
  Pad(*bottom, 2.0f, 1.0f, square, net, "SM Pin: U2-1, Relief (60x60)");  // open on the bottom
  Pad(*bottom, 3.0f, 1.0f, square, net, "SM Pin: U3-1, Masked");          // covered on the bottom
  Pad(*top, 4.0f, 1.0f, round, net, "Via (20), Masked");                  // a tented via
  Pad(*bottom, 4.0f, 1.0f, round, net, "Via (20), Masked");
  Pad(*top, 5.0f, 1.0f, round, net, "Via (20), Masked");  // tented on top, open on the bottom
  Pad(*bottom, 5.0f, 1.0f, round, net, "Via (20), Relief (40x40)");
  Pad(*bottom, 6.0f, 1.0f, square, net, "SM Pin: U4-1, Relief (60x60)");  // open on both sides
  Pad(*topMask, 6.0f, 1.0f, square, 0, "Relief (60x60)");
  auto set = board.Fixtures()->Add("TP");
  set->TPAddWithNet(1, "T1", 2.0f, 1.0f, qviSides::qvBottom, 0.05f, net);
  const std::string path = (dir / "twelve.ipc").string();
  ASSERT_TRUE(gsWriteIPC356(board, path));
  std::map<std::string, std::string> byPoint;  // X field -> record
  std::istringstream in(Ipc356Contents(path));
  for (std::string l; std::getline(in, l);)
    if (l.rfind("3", 0) == 0 || l.rfind("099", 0) == 0) byPoint[l.substr(0, 3) + At(l, 42, 8)] = l.substr(0, l.find('\r'));
  struct Case {
    const char* point;  // code and X field
    const char* access;
    const char* mask;
  };
  const Case cases[] = {
      {"327X+010000", "A01", "S2"}, {"327X+020000", "A12", "S1"}, {"327X+030000", "A12", "S3"},
      {"317X+040000", "A00", "S3"}, {"317X+050000", "A00", "S1"}, {"327X+060000", "A12", "S0"},
      {"099X+020000", "T12", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    ASSERT_EQ(byPoint.count(c.point), 1u);
    const std::string& r = byPoint[c.point];
    EXPECT_EQ(At(r, 39, 3), c.access);
    EXPECT_EQ(At(r, 42, 1), "X");
    EXPECT_EQ(At(r, 50, 1), "Y");
    EXPECT_EQ(At(r, 73, 2), c.mask);
  }
}

}  // namespace
}  // namespace qsb
