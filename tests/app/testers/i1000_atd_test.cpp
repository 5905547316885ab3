// The I1000 ATD data: golden records of every kind (two-node with and without probes, a diode
// turned by its cathode, transistor junctions with ON and OFF records, junctions without found
// role pins, IC blocks of 20 fields a line), the empty-section line and the markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "app/testers/i1000_atd.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/testers/pack_circuit.h"
#include "tests/app/testers/testers_fixture.h"

namespace qx::test {
namespace {

using I1000AtdTest = TestersTest;

std::string AtdTail(int zeros) {
  std::string tail;
  for (int i = 0; i < zeros; ++i) tail += "0;";
  return tail + "F;0;";
}

std::vector<std::string> AtdFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t bar = line.find(';'); bar != std::string::npos; start = bar + 1, bar = line.find(';', start))
    fields.push_back(line.substr(start, bar - start));
  return fields;
}

struct AtdBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board = product->CircuitBoards().Add("AB");
  int32_t a = 0, b = 0, c = 0, d = 0;
  std::shared_ptr<qsb::Part> Add(const std::string& name, const std::vector<int32_t>& nets,
                                 std::shared_ptr<qsb::Device> device) {
    auto part = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1);
    for (size_t i = 0; i < nets.size(); ++i)
      part->PinAdd1(std::to_string(i + 1), 1 + 0.05f * static_cast<float>(i), 1, qsb::qviSides::qvTop,
                    nets[i], qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
    if (device) part->SetDevice(device);
    return part;
  }
  static std::shared_ptr<qsb::Device> Device(const std::string& type,
                                             const std::vector<qsb::qviPinFunction>& functions) {
    auto device = std::make_shared<qsb::Device>(type + "-PN");
    device->SetDeviceType(type);
    for (size_t i = 0; i < functions.size(); ++i) device->PinAdd(std::to_string(i + 1), functions[i]);
    return device;
  }
  AtdBoard() {
    board->SetName("AB");
    a = board->Nets()->Add("A")->ID(), b = board->Nets()->Add("B")->ID();
    c = board->Nets()->Add("C")->ID(), d = board->Nets()->Add("D")->ID();  // D has no probe
    auto set = board->Fixtures()->Add("MFK|", "MFK|");
    set->TPAddWithNet(1, "T1", 0, 0, qsb::qviSides::qvBottom, 0.05f, a);
    set->TPAddWithNet(2, "T2", 0, 1, qsb::qviSides::qvBottom, 0.05f, b);
    set->TPAddWithNet(3, "T3", 0, 2, qsb::qviSides::qvBottom, 0.05f, c);
    auto res = Device("RES", {qsb::qviPinFunction::qvPFNone, qsb::qviPinFunction::qvPFNone});
    res->ValueAdd(4700, qsb::qviValueType::qvVTOhm, 5, 5);
    Add("R1", {a, d}, res);
    using F = qsb::qviPinFunction;
    Add("D1", {a, b}, Device("DIODE", {F::qvPFCathode, F::qvPFAnode}));
    Add("Q1", {a, b, c}, Device("NPN", {F::qvPFEmitter, F::qvPFBase, F::qvPFCollector}));
    Add("Q2", {a, b, c}, Device("NPN", {F::qvPFNone, F::qvPFNone, F::qvPFNone}));
    Add("U1", std::vector<int32_t>(45, a), nullptr)->SetPartType("LOGIC");
  }
};

TEST_F(I1000AtdTest, RecordsOfEveryKindAndTheSections) {
  AtdBoard t;
  I1000Lines out;
  I1000ATDWriter(*t.board, nullptr, out).PrintATDFile();
  const auto& lines = out.lines;
  auto section = [&lines](const std::string& name) {
    const auto open = std::find(lines.begin(), lines.end(), gfATDMarker(name, true));
    const auto close = std::find(lines.begin(), lines.end(), gfATDMarker(name, false));
    EXPECT_TRUE(open != lines.end() && close > open) << name;
    return open == lines.end() || close <= open ? std::vector<std::string>{}
                                                : std::vector<std::string>(open + 1, close);
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
            (std::vector<std::string>{"{>>>>Version>>>>}", "BOMtoATD Version:1.20", "{<<<<Version<<<<}",
                                      "{>>>>Component Data>>>>}"}));
  // The second net has no probe: "P" and " (NP)".
  EXPECT_EQ(section("R"),
            std::vector<std::string>{"1;P;R1;R1 (NP);@;0;4.7ko;5%;5%;CC;1;0;0;1;0;0;0;0;0;" + AtdTail(13)});
  const std::string empty = "@;@;@;@;@;@;@;@;@;@;@;@;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;F;0;";
  for (const char* name : {"L", "C", "JP", "V"})
    EXPECT_EQ(section(name), std::vector<std::string>{empty}) << name;

  // The diode's pin 1 is its cathode: the anode's net (B, probe 2) comes first.
  const auto diode = section("D");
  ASSERT_EQ(diode.size(), 1u);
  const auto df = AtdFields(diode[0]);
  ASSERT_EQ(df.size(), 34u);
  EXPECT_EQ(df[1], "@");
  EXPECT_EQ(df[9], "LV");
  EXPECT_EQ(df[13], "2");
  EXPECT_EQ(df[14], "1");
  EXPECT_EQ(df[17], "1.5V");

  const auto q = section("Q");
  const std::vector<std::string> golden = {
      "1;@;Q1;Q1-2(B)-1(E);@;0;.1V;@;@;LV;1;0;0;2;1;0;0;1.5V;0;" + AtdTail(13),
      "2;@;Q1;Q1-3(C)-1(E);@;0;.1V;@;@;LV;1;0;0;3;1;0;0;1.5V;0;" + AtdTail(13),
      "3;@;Q1;Q1-3(C)-2(B);@;0;.1V;@;@;LV;1;0;0;3;2;0;0;1.5V;0;" + AtdTail(13),
      "3;@;Q1;Q1-ON;@;0;.2V;30%;P;NCV;1;0;0;3;1;2;0;3;1.5;" + AtdTail(13),
      "3;@;Q1;Q1-OFF;@;0;3V;P;10%;NCV;1;0;0;3;1;2;0;3;.1;" + AtdTail(13),
      // No role pins: each junction is named by the pins whose nets it carries.
      "4;@;Q2;Q2-2-1;@;0;.1V;@;@;LV;1;0;0;2;1;0;0;1.5V;0;" + AtdTail(13),
      "5;@;Q2;Q2-3-1;@;0;.1V;@;@;LV;1;0;0;3;1;0;0;1.5V;0;" + AtdTail(13),
      "6;@;Q2;Q2-3-2;@;0;.1V;@;@;LV;1;0;0;3;2;0;0;1.5V;0;" + AtdTail(13)};
  EXPECT_EQ(q, golden);

  // The IC block: 45 pins give lines of 20, 20 and 5 fields.
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += "1;";
  EXPECT_EQ(section("IC"),
            (std::vector<std::string>{"{>>>>1:U1>>>>}", "0;F;F;@;@;", "{>>>>Pin>>>>}", twenty, twenty,
                                      "1;1;1;1;1;", "{<<<<Pin<<<<}", "{<<<<1:U1<<<<}"}));
  EXPECT_EQ(lines.back(), "{<<<<IC<<<<}");
  // Item data: record lines carry their part.
  const auto at = std::find(lines.begin(), lines.end(), golden[3]);
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(out.partIDs[static_cast<size_t>(at - lines.begin())], t.board->Parts()->Item("Q1")->ID());
}

TEST_F(I1000AtdTest, PolarityCodesAndDiodeOrder) {
  const std::pair<const char*, const char*> codes[] = {{"NPN", "NCV"},   {"pnp", "PCV"},   {"NFET", "NCV"},
                                                       {"PJFET", "PCV"}, {"NJFET", "NCV"}, {"RES", ""}};
  for (const auto& [type, code] : codes) EXPECT_EQ(gfTransistorPolarityCode(type), code) << type;
  using F = qsb::qviPinFunction;
  struct Case {
    F f1, f2;
    bool swapped;
  };
  for (const Case& c : {Case{F::qvPFAnode, F::qvPFCathode, false}, Case{F::qvPFCathode, F::qvPFAnode, true},
                        Case{F::qvPFNone, F::qvPFAnode, true}, Case{F::qvPFNone, F::qvPFNone, false}}) {
    int32_t n1 = 1, n2 = 2;
    gsOrderDiodeNets(n1, n2, static_cast<int32_t>(c.f1), static_cast<int32_t>(c.f2));
    EXPECT_EQ(n1, c.swapped ? 2 : 1);
  }
}

// A resistor pack's two-pin elements: one record each, numbered on from the section's two-pin
// parts and described by the pack's pin names; the element without a value gets "0" texts and its
// device's circuit gains no value from being read.
TEST_F(I1000AtdTest, PackElementsAndAnElementWithoutValue) {
  AtdBoard t;
  auto pack = AtdBoard::Device("RPCK", std::vector<qsb::qviPinFunction>(4, qsb::qviPinFunction::qvPFNone));
  const auto [circuit, unvalued] = TwoElementPackCircuit();
  ASSERT_EQ(unvalued->ValueCount(), 0);
  pack->SetCircuit(circuit);
  t.Add("RP1", {t.a, t.b, t.c, t.a}, pack)->SetPartType("RPCK");
  I1000Lines out;
  I1000ATDWriter(*t.board, nullptr, out).PrintATDFile();
  const auto open = std::find(out.lines.begin(), out.lines.end(), gfATDMarker("R", true));
  const auto close = std::find(out.lines.begin(), out.lines.end(), gfATDMarker("R", false));
  ASSERT_TRUE(open != out.lines.end() && close > open);
  const std::vector<std::string> section(open + 1, close);
  ASSERT_EQ(section.size(), 3u);
  struct Row {
    size_t line;
    const char* number;
    const char* description;
    const char* nominal;
  };
  for (const Row& row : {Row{1, "2", "RP1-1-2", "10ko"}, Row{2, "3", "RP1-3-4", "0"}}) {
    const auto f = AtdFields(section[row.line]);
    ASSERT_EQ(f.size(), 34u) << section[row.line];
    EXPECT_EQ(f[0], row.number);
    EXPECT_EQ(f[2], "RP1");
    EXPECT_EQ(f[3], row.description);
    EXPECT_EQ(f[6], row.nominal) << section[row.line];
  }
  EXPECT_EQ(unvalued->ValueCount(), 0);
}

}  // namespace
}  // namespace qx::test
