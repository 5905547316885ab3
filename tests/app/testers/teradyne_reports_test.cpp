// The Teradyne Spectrum IPL and circuit (CKT) files of a board built here: Spectrum records of
// each kind, lead lines and wrapped pin lists; the CKT header, circuit lines with their columns,
// hidden and unprobed parts, parallel groups with the marks of their message lines, and the
// adaptor section with clocks and nails.
#include <gtest/gtest.h>

#include "app/base/program_state.h"
#include "app/testers/parallel_parts.h"
#include "app/testers/teradyne_ckt.h"
#include "app/testers/teradyne_ipl.h"
#include "app/testers/teradyne_spectrum.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/enums/gencam.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/enums/tests.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx::test {
namespace {

using BxrLines = std::vector<std::string>;

// Fixture for the tests below: a board "RB" with named nets and a main test-point set that starts
// empty. The members are initialised in the order they are declared, and board and set are made
// from the member before them, so product, board and set must keep their order.
struct RptBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board = product->CircuitBoards().Add("RB");
  std::shared_ptr<qsb::Fixture> set = board->Fixtures()->Add("MFK|", "MFK|");
  // Net name to net ID. Reading an unknown name through [] adds it with ID 0, which is how
  // Probe(16, "") gets a test point without a net.
  std::map<std::string, int32_t> net;
  // Position for the next part; it moves on by 0.5 per part so that no two parts lie on the same
  // spot.
  float x = 1;

  RptBoard() {
    board->SetName("RB");
    for (const char* n : {"VCC", "A", "B", "GND", "NX12", "CLK1", "CLK2", "FREE", "CLK3"})
      net[n] = board->Nets()->Add(n)->ID();
    // Makes VCC a supply net, which the circuit section lists in its own "VCC EXT" line ahead of
    // the parts.
    board->Nets()->Item("VCC")->PowerSupplyDef("VCC", "5", "0.5", "");
  }
  // The number is the test point's own number, not its place in the set. The circuit lines print
  // the number (N12), while the adaptor's F lines count places: test point 12 is F1 and 16 is F5.
  void Probe(int32_t number, const char* netName) {
    set->TPAddWithNet(number, "T" + std::to_string(number), 0.1f * static_cast<float>(number), 0,
                      qsb::qviSides::qvBottom, 0.05f, net[netName]);
  }
  // Pins are named "1", "2" and so on, one per entry of nets. An empty entry gives the pin net ID
  // 0 and avoids adding "" to the net map.
  std::shared_ptr<qsb::Part> Part(const std::string& name, const std::string& type,
                                  const std::vector<std::string>& nets) {
    auto part = board->Parts()->Add(name, qsb::qviSides::qvTop, x, 1);
    part->SetPartType(type);
    for (size_t i = 0; i < nets.size(); ++i)
      part->PinAdd1(std::to_string(i + 1), x, 1 + 0.1f * static_cast<float>(i), qsb::qviSides::qvTop,
                    nets[i].empty() ? 0 : net[nets[i]], qsb::qviAccessType::qvATAccessible,
                    qsb::qviPinConnect::qviPMNone);
    x += 0.5f;
    return part;
  }
  // The device carries 5 and 5 as tolerances, but the CKT lines are expected with 10% for
  // resistors and 20% for capacitors, so those figures come from the kind of part and not from
  // here.
  static std::shared_ptr<qsb::Device> Device(const std::string& type, const std::string& partNumber,
                                             int32_t pins, float value, qsb::qviValueType unit) {
    auto device = std::make_shared<qsb::Device>();
    device->SetDeviceType(type);
    device->SetPartName(partNumber);
    for (int32_t i = 1; i <= pins; ++i) device->PinAdd(std::to_string(i), qsb::qviPinFunction::qvPFNone);
    device->ValueAdd(value, unit, 5, 5);
    return device;
  }
};

TEST(TeradyneReportsTest, SpectrumRecords) {
  RptBoard b;
  // The free-form type "resistor" must still give a RES record, and the third pin a third LEAD
  // line.
  auto r1 = b.Part("R1", "resistor", {"VCC", "A", "B"});
  r1->SetValue("10K");
  r1->SetTolerance("5%");
  auto c1 = b.Part("C1", "PCAP", {"A", "GND"});
  c1->SetValue("10u");
  auto l1 = b.Part("L1", "IND", {"A", "NX12"});
  l1->SetValue("1u");
  // Values as every tester output reads them: the kind's unit and default tolerance where the
  // part has none (never TOL = 0); a part without a value gets no record.
  auto r2 = b.Part("R2", "RES", {"A", "B"});
  // The value comes from the device here, not from the part, and has no unit: 22 is printed bare,
  // with the default tolerance of 5.
  r2->SetDevice(RptBoard::Device("RES", "", 2, 22, qsb::qviValueType::qvVTNone));
  auto r3 = b.Part("R3", "RES", {"A", "B"});
  // A value text that is no number counts as no value, so the record shrinks to one remark line.
  r3->SetValue("BOURNS-CR0603");
  // Not a resistor, capacitor or inductor record, so the pins go into a PINS list. The last pin
  // has no net and prints as 9999.
  auto f1 = b.Part("F1", "FABRES", {"A", "B", "GND", ""});
  // Sixteen pins make the PINS list wrap: twelve names fit on the first line and the other four
  // follow on an indented one.
  auto u1 = b.Part("U1", "LOGIC", std::vector<std::string>(16, "FREE"));
  b.Part("TP1", "TP", {"A"});
  TeradyneLines out;
  TeradyneSpectrumWriter writer(*b.board, out);
  writer.PrintHeader("12/18/2026");
  // The count of 8 takes in all parts added above, also R3 without a value and the test point part
  // TP1.
  EXPECT_EQ(out.lines, (BxrLines{"!  Quorvex Report: 12/18/2026", "!  Circuit Board: RB(1)",
                                 "!  Teradyne Spectrum IPL Report", "!  Parts Count: 8", ""}));
  struct Case {
    std::shared_ptr<qsb::Part> part;
    BxrLines lines;
  };
  // The punctuation is part of the format under test: RES lines end in commas, while the FAB_FIL,
  // VALUE and TOL lines of CAP and IND have none. LEAD1 ends in a comma and later leads in a
  // semicolon. Net NX12 is expected as 9999, not by name.
  const Case cases[] = {
      {r1,
       {"RES     ID      = R1,", "        FAB_FIL = ,", "        VALUE   = 10K,", "        TOL     = 5,",
        "        LEAD1   = VCC,", "        LEAD2   = A;", "        LEAD3   = B;", ""}},
      {c1,
       {"CAP     ID      = C1,", "        FAB_FIL =", "        VALUE   = 10uF", "        TOL     = 5",
        "        LEAD1   = A,", "        LEAD2   = GND;", ""}},
      {l1,
       {"IND     ID      = L1,", "        FAB_FIL =", "        VALUEL  = 1uH", "        TOL     = 20",
        "        LEAD1   = A,", "        LEAD2   = 9999;", ""}},
      {r2,
       {"RES     ID      = R2,", "        FAB_FIL = ,", "        VALUE   = 22,", "        TOL     = 5,",
        "        LEAD1   = A,", "        LEAD2   = B;", ""}},
      {r3, {"!  RES R3: No Value Defined", ""}},
      {f1, {"        ID      = F1,", "        FAB_FIL =", "        PINS    = (A,B,GND,9999);", ""}},
      {u1,
       {"        ID      = U1,", "        FAB_FIL =", "        DELTA_SCAN = YES,",
        "        PINS    = (FREE,FREE,FREE,FREE,FREE,FREE,FREE,FREE,FREE,FREE,FREE,FREE,",
        "                   FREE,FREE,FREE,FREE);", ""}},
  };
  for (const Case& k : cases) {
    TeradyneLines record;
    std::vector<int32_t> ids;
    // The sink gets each line together with a part ID. A fresh TeradyneLines per case keeps the
    // lines and IDs of one part apart from the next.
    record.sink = [&ids](const std::string&, int32_t id) { ids.push_back(id); };
    TeradyneSpectrumWriter(*b.board, record).PrintPart(*k.part);
    EXPECT_EQ(record.lines, k.lines) << k.part->Name();
    // Only the first line names the part.
    ASSERT_EQ(ids.size(), record.lines.size());
    EXPECT_EQ(ids.front(), k.part->ID());
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_EQ(ids[i], 0);
  }
  // The library fails on a value: that line is left out, the rest of the record and the empty
  // line after it are written.
  auto& hooks = gTeradyneLibraryHooks();
  // The hooks are shared by the whole program, so the old function is kept and put back before the
  // result is compared. EXPECT_NO_THROW does not leave the test, so the restore is reached even
  // when that check fails.
  const auto saved = hooks.valueText;
  hooks.valueText = [](const qsb::CircuitValue*) -> std::string { throw std::runtime_error("damaged value"); };
  TeradyneLines failed;
  EXPECT_NO_THROW(TeradyneSpectrumWriter(*b.board, failed).PrintPart(*r1));
  hooks.valueText = saved;
  EXPECT_EQ(failed.lines, (BxrLines{"RES     ID      = R1,", "        FAB_FIL = ,", "        TOL     = 5,",
                                    "        LEAD1   = VCC,", "        LEAD2   = A;", "        LEAD3   = B;", ""}));
}

TEST(TeradyneReportsTest, CircuitFile) {
  RptBoard b;
  // Net A gets two test points, 12 and 14. The circuit lines must name the first one, N12, while
  // the adaptor section lists both, as F1 and F3.
  b.Probe(12, "A");
  b.Probe(13, "B");
  b.Probe(14, "A");
  b.Probe(15, "GND");
  b.Probe(16, "");
  // R5, R6 and R7 share nets, value and part number, so they can form the parallel group below.
  auto r5 = b.Part("R5", "RES", {"A", "B"});
  r5->SetDevice(RptBoard::Device("RES", "123-456", 2, 10000, qsb::qviValueType::qvVTOhm));
  auto r6 = b.Part("R6", "RES", {"A", "B"});
  r6->SetDevice(RptBoard::Device("RES", "123-456", 2, 10000, qsb::qviValueType::qvVTOhm));
  auto r7 = b.Part("R7", "RES", {"A", "B"});
  r7->SetDevice(RptBoard::Device("RES", "123-456", 2, 10000, qsb::qviValueType::qvVTOhm));
  auto np = b.Part("C9", "CAP", {"A", "GND"});
  np->SetDevice(RptBoard::Device("CAP", "C-1", 2, 1e-7f, qsb::qviValueType::qvVTFarad));
  // A hidden part stays in the file: NI is added to its type (CNI) and its message says it should
  // not be installed.
  np->SetVisible(false);
  // FREE has no test point, so pin 2 is left out of the line, yet it still counts in the type UK2.
  auto u1 = b.Part("U1", "LOGIC", {"A", "FREE"});
  u1->SetDevice(RptBoard::Device("LOGIC", "74HC00", 2, 0, qsb::qviValueType::qvVTNone));
  // Without a device the type falls back to UK and the number of pins, and the part number in the
  // message stays empty.
  b.Part("J1", "CONN", {"A", "GND"});
  // This name has 20 characters and the next one 19, the two sides of the limit set by the type's
  // start in column 20.
  b.Part("AVERYLONGPARTNAME_X1", "CONN", {"A", "B"});
  b.Part("NINETEENCHARACTERS1", "CONN", {"A", "B"});
  // Same nets and value as R5 to R7, but hidden and not added to the group, so its message must
  // carry the NI text and no parallel mark.
  auto r8 = b.Part("R8", "RES", {"A", "B"});
  r8->SetDevice(RptBoard::Device("RES", "123-456", 2, 10000, qsb::qviValueType::qvVTOhm));
  r8->SetVisible(false);
  b.Part("U2", "LOGIC", {"A", "B"})->SetVisible(false);

  // One TeradyneLines collects the whole file, so the sections appear in the order of the Print
  // calls.
  TeradyneLines out;
  TeradyneCKTWriter ckt(*b.board, b.set.get(), "TZ1800|", out);
  ckt.PrintHeader("12/18/2026");
  ckt.PrintCircuit();
  clsParallelParts group;
  group.SetCB(b.board.get());
  group.psSetNetID(1, b.net["A"]);
  group.psSetNetID(2, b.net["B"]);
  // The order of adding matters: R5 comes first and remains the tested part, while R6 and R7 are
  // marked NOTEST.
  for (const auto& p : {r5, r6, r7}) group.AddPart(p->ID(), "1", "2", "");
  // The groups are printed ahead of the message lines, since the lines of R5 to R7 repeat the
  // group's marks.
  ckt.PrintValueGroups({&group});
  ckt.PrintMessageLines();
  auto clk1 = b.board->Nets()->Item("CLK1");
  clk1->SetClass(qsb::qviGCNetClass::qvNCClk);
  auto clock = std::make_shared<qsb::NetTest>();
  clock->SetClockType(qsb::qviClockType::qvCTSync);
  // The net test is filed under the same tester type the writer was given. The synchronous clock
  // becomes CS1 and the driver on CLK3 becomes CD1: the two kinds are numbered separately.
  clk1->Tests().Add(clock, "TZ1800|");
  b.board->Nets()->Item("CLK2")->SetClass(qsb::qviGCNetClass::qvNCClk);  // no net test: no line
  auto clk3 = b.board->Nets()->Item("CLK3");
  clk3->SetClass(qsb::qviGCNetClass::qvNCClk);
  auto driver = std::make_shared<qsb::NetTest>();
  driver->SetClockType(qsb::qviClockType::qvCTDriver);
  clk3->Tests().Add(driver, "TZ1800|");
  ckt.PrintAdaptor();

  // These are net IDs. The file uses the prefix N for both: a test point number in the circuit
  // lines (1=N12), a net ID in the supply, parallel group and adaptor lines.
  const std::string a = "N" + std::to_string(b.net["A"]), bb = "N" + std::to_string(b.net["B"]);
  const std::string vcc = std::to_string(b.net["VCC"]);
  // Fills a line so that the next text starts in the given column, counted from 1: pad("R5", 20)
  // gives 19 characters. A longer line would be cut, which is why the line of the 20-character
  // name is written out in full.
  auto pad = [](std::string line, size_t column) {
    line.resize(column - 1, ' ');
    return line;
  };
  const BxrLines expected{
      "/***",
      "Quorvex CKT Report, Version " + std::to_string(kProgramVersionMajor) + "." +
          std::to_string(kProgramVersionMinor) + "." + std::to_string(kProgramVersionRevision) +
          " Beta (build date 12/18/2026)",
      "Tester Type: None",
      "***/",
      "",
      "%CIRCUIT;",
      "VCC EXT, N" + vcc + ";",
      "",
      pad(pad("R5", 20) + "R", 30) + "1=N12, 2=N13;",
      pad(pad("R6", 20) + "R", 30) + "1=N12, 2=N13;",
      pad(pad("R7", 20) + "R", 30) + "1=N12, 2=N13;",
      pad(pad("C9", 20) + "CNI", 30) + "1=N12, 2=N15;",
      pad(pad("U1", 20) + "UK2", 30) + "1=N12;",
      pad(pad("J1", 20) + "UK2", 30) + "1=N12, 2=N15;",
      "AVERYLONGPARTNAME_X1 UK2     1=N12, 2=N13;",  // the type after one blank
      pad("NINETEENCHARACTERS1UK2", 30) + "1=N12, 2=N13;",  // the type in column 20 itself
      pad(pad("R8", 20) + "RNI", 30) + "1=N12, 2=N13;",
      pad(pad("U2", 20) + "NI", 30) + "1=N12, 2=N13;",
      "",
      "%VALUE;",
      "/*** Parallel Resistor Group: " + a + " to " + bb,
      "R5,R6,R7",
      "***/",
      "R5 = 10K, 10%, MSG='PN: 123-456 In Parallel: " + a + " to " + bb + "'';",
      "R6 = 10K, 10%, MSG='PN: 123-456 In Parallel: " + a + " to " + bb + "', NOTEST';",
      "R7 = 10K, 10%, MSG='PN: 123-456 In Parallel: " + a + " to " + bb + "', NOTEST';",
      "C9 = 100N, 20%, MSG='PN: C-1 NI (should NOT be installed)';",
      "U1 = MSG='PN: 74HC00';",
      "J1 = MSG='PN:';",
      "AVERYLONGPARTNAME_X1 = MSG='PN:';",
      "NINETEENCHARACTERS1 = MSG='PN:';",
      "R8 = 10K, 10%, MSG='PN: 123-456 NI (should NOT be installed)';",
      "U2 = MSG='PN: NI (should NOT be installed)';",
      "",
      "%ADAPTOR : 2286 TEMP;",
      "CS1 = N" + std::to_string(b.net["CLK1"]) + ";",
      "CD1 = N" + std::to_string(b.net["CLK3"]) + ";",
      "F1 = " + a + ";",
      "F2 = " + bb + ";",
      "F3 = " + a + ";",
      "F4 = N" + std::to_string(b.net["GND"]) + ";",
      "F5 = N0;",
  };
  // Compares the file as a whole, so a missing blank line or a swapped section fails too.
  EXPECT_EQ(out.lines, expected);
  // The marks are the file's; the board's parts keep their tags.
  EXPECT_TRUE(r6->Tag().empty());
  // Both the leading T and the closing bar are dropped from the tester type.
  EXPECT_EQ(gfTeradyneTesterTypeText("T128LX|"), "128LX");
}

}  // namespace
}  // namespace qx::test
