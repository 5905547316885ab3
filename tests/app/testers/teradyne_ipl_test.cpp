// The Teradyne input list of a board built here with a record of every kind: values from the
// device or from the part's own texts, node lists wrapped after 76 characters, at most five test
// points joined by "&", diode and potentiometer nodes, ",Unknown," records, comment lines for
// undefined pins, and the element lines of a resistor pack.
#include <gtest/gtest.h>

#include "app/testers/teradyne_ipl.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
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

namespace qx::test {
namespace {

using TiptF = qsb::qviPinFunction;

// Nets A..H; net A probed by six test points (1..6), B by 12, C by 13, D by 14, E..H by none.
struct IplBoard {
  // The members are initialised in this order, and each needs the one before: the board is added
  // to the product and the fixture to the board.
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board = product->CircuitBoards().Add("IPLB");
  std::shared_ptr<qsb::Fixture> set = board->Fixtures()->Add("MFK|", "MFK|");
  // Net name to net ID. Looking up a name that is not there adds it with ID 0, so tests should use
  // only the names A to H.
  std::map<std::string, int32_t> net;

  IplBoard() {
    board->SetName("IPL Board");
    // The nets come first, because Probe() takes their IDs from the map.
    for (const char* n : {"A", "B", "C", "D", "E", "F", "G", "H"}) net[n] = board->Nets()->Add(n)->ID();
    // Six test points are one more than a joined list takes, so the records show net A as
    // 1&2&3&4&5.
    for (int32_t i = 1; i <= 6; ++i) Probe(i, "A");
    Probe(12, "B");
    Probe(13, "C");
    Probe(14, "D");
  }
  void Probe(int32_t number, const char* netName) {
    set->TPAddWithNet(number, "T" + std::to_string(number), 0.1f * static_cast<float>(number), 0,
                      qsb::qviSides::qvBottom, 0.05f, net[netName]);
  }
  // Pins are numbered from 1 in the order of the net names. An empty name gives net ID 0, a pin
  // without a net. Without a later SetDevice the part has no device, and the writer must use the
  // part's own texts.
  std::shared_ptr<qsb::Part> Part(const std::string& name, const std::string& type,
                                  const std::vector<std::string>& nets) {
    auto part = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1);
    part->SetPartType(type);
    for (size_t i = 0; i < nets.size(); ++i)
      part->PinAdd1(std::to_string(i + 1), 1 + 0.1f * static_cast<float>(i), 1, qsb::qviSides::qvTop,
                    nets[i].empty() ? 0 : net[nets[i]], qsb::qviAccessType::qvATAccessible,
                    qsb::qviPinConnect::qviPMNone);
    return part;
  }
  // The negative tolerance comes before the positive one. With the defaults of 10 and 5, a
  // resistor's record shows 5%, the positive one. Pins are numbered from 1, so they match those
  // made by Part().
  static std::shared_ptr<qsb::Device> Device(const std::string& type, std::vector<TiptF> pins, float value,
                                             qsb::qviValueType unit, float nTol = 10, float pTol = 5) {
    auto device = std::make_shared<qsb::Device>();
    device->SetDeviceType(type);
    for (size_t i = 0; i < pins.size(); ++i) device->PinAdd(std::to_string(i + 1), pins[i]);
    device->ValueAdd(value, unit, nTol, pTol);
    return device;
  }
  std::vector<std::string> Lines(qsb::Part& part) {
    TeradyneLines out;
    std::vector<int32_t> ids;
    // The sink gets each line with an ID. Collecting the IDs lets every call also check that there
    // is one per line and that each is the ID of the part being printed.
    out.sink = [&ids](const std::string&, int32_t id) { ids.push_back(id); };
    TeradyneIPLWriter(*board, set.get(), out).PrintPartLine(part);
    EXPECT_EQ(ids.size(), out.lines.size());
    for (int32_t id : ids) EXPECT_EQ(id, part.ID());
    return out.lines;
  }
};

TEST(TeradyneIPLTest, HeaderAndShortsLine) {
  IplBoard b;
  TeradyneLines out;
  TeradyneIPLWriter(*b.board, b.set.get(), out).PrintHeader();
  // Runs of consecutive numbers are joined: 1 to 6 and 12 to 14 become two ranges, split by the
  // gap from 7 to 11.
  EXPECT_EQ(out.lines, (std::vector<std::string>{"IPL,\"IPL Board\"", "SH,1-6,12-14"}));
}

TEST(TeradyneIPLTest, RecordOfEachKind) {
  using V = qsb::qviValueType;
  // Two pins without a function, enough for parts whose record does not depend on which pin is
  // which.
  const std::vector<TiptF> two(2, TiptF::qvPFNone);
  struct Case {
    const char* name;
    std::function<std::shared_ptr<qsb::Part>(IplBoard&)> part;
    // The lines expected for this part alone, without the header; an empty list means nothing may
    // be written.
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"resistor from its device",
       [&](IplBoard& b) {
         auto p = b.Part("R1", "RES", {"A", "B"});
         p->SetDevice(IplBoard::Device("RES", two, 10000, V::qvVTOhm));
         return p;
       },
       {"R,R1,RES,10K,5%,1&2&3&4&5,12"}},
      {"capacitor with both tolerances",
       [&](IplBoard& b) {
         auto p = b.Part("C1", "CAP", {"B", "C"});
         p->SetDevice(IplBoard::Device("CAP", two, 1e-7f, V::qvVTFarad, 20, 80));
         // The device holds 20 as the negative and 80 as the positive tolerance, and the record
         // puts the positive one first. The value 1e-7 F is written as 100nF.
         return p;
       },
       {"C,C1,CAP,100nF,80%,20%,12,13"}},
      {"a part without a device takes its own value (a letter-and-digit code) and tolerance",
       [&](IplBoard& b) {
         // Net E has no test point, so its node is written as 9999.
         auto p = b.Part("R2", "RES", {"C", "E"});
         p->SetValue("4K7");
         p->SetTolerance("5%");
         return p;
       },
       {"R,R2,RES,4.7K,5%,13,9999"}},
      {"no tolerance text gives the capacitor's default tolerances, never a 0% test",
       [&](IplBoard& b) {
         // A pin without a net is also written as 9999, like a net without a test point.
         auto p = b.Part("C2", "CAP", {"C", ""});
         p->SetValue("1u");
         return p;
       },
       {"C,C2,CAP,1uF,5%,5%,13,9999"}},
      {"a value text without a unit reads in the part's unit",
       [&](IplBoard& b) {
         auto p = b.Part("R3", "RES", {"C", "D"});
         p->SetValue("100R");
         // The percent sign is optional in the part's text: "1" gives 1%, just as "5%" gave 5%
         // above.
         p->SetTolerance("1");
         return p;
       },
       {"R,R3,RES,100,1%,13,14"}},
      {"a resistor without a value: no value-0 test, a comment names it",
       [&](IplBoard& b) {
         auto p = b.Part("R4", "RES", {"C", "D"});
         p->SetDevice(IplBoard::Device("RES", two, 0, V::qvVTOhm));
         return p;
       },
       {"/*R,R4,RES: No Value Defined*/"}},
      {"a resistor whose device's pin count does not fit its type has empty value fields: listed",
       [&](IplBoard& b) {
         auto p = b.Part("R5", "RES", {"C", "D"});
         // The value of 10000 is good by itself; the three pins on a two-pin type are what leave
         // the fields empty.
         p->SetDevice(IplBoard::Device("RES", std::vector<TiptF>(3, TiptF::qvPFNone), 10000, V::qvVTOhm));
         return p;
       },
       {"/*R,R5,RES: No Value Defined*/"}},
      {"a capacitor whose value is a part number: listed, not tested",
       [&](IplBoard& b) {
         auto p = b.Part("C4", "CAP", {"C", "D"});
         p->SetValue("GRM155R71C104KA88D");
         return p;
       },
       {"/*C,C4,CAP: No Value Defined*/"}},
      {"two-pin VRES: REO with first nodes only",
       [&](IplBoard& b) {
         // Net A has six test points, yet only 1 is listed here, unlike the joined list in the
         // record of R1.
         auto p = b.Part("VR1", "VRES", {"A", "B"});
         p->SetValue("10K");
         p->SetTolerance("20");
         return p;
       },
       {"REO,VR1,VRES,10K,20%,1,12"}},
      {"three-pin VRES with a wiper: POT",
       [&](IplBoard& b) {
         auto p = b.Part("VR2", "VRES", {"A", "B", "C"});
         // The wiper is pin 2, on net B, hence 12 in the middle. The device's value of 1000 does
         // not appear in the record.
         p->SetDevice(IplBoard::Device("VRES", {TiptF::qvPFNone, TiptF::qvPFWiper, TiptF::qvPFNone}, 1000,
                                       V::qvVTOhm));
         return p;
       },
       {"POT,VR2,VRES,1,12,13"}},
      {"POT without a wiper: a comment",
       [&](IplBoard& b) {
         return b.Part("VR3", "VRES", {"A", "B", "C"});
       },
       {"/*POT,VR3,VRES: Undefined Pins*/"}},
      {"four-pin VRES: no type code, an unknown record",
       [&](IplBoard& b) {
         // The type code is empty, so the record starts with its comma.
         return b.Part("VR4", "VRES", {"A", "B", "C", "D"});
       },
       {",VR4,VRES,Unknown,,1,12,13,14"}},
      {"diode by its pin functions",
       [&](IplBoard& b) {
         auto p = b.Part("D1", "DIODE", {"C", "B"});
         // Pin 1 is the cathode on net C and pin 2 the anode on net B. The record gives 12 before
         // 13, so the anode leads whatever the pin order, and the 0.7 V is not written.
         p->SetDevice(IplBoard::Device("DIODE", {TiptF::qvPFCathode, TiptF::qvPFAnode}, 0.7f, V::qvVTVolt));
         return p;
       },
       {"D,D1,DIODE,12,13"}},
      {"diode without pin functions: a comment",
       [&](IplBoard& b) {
         return b.Part("D2", "DIODE", {"C", "B"});
       },
       {"/*D,D2,DIODE: Undefined Pins*/"}},
      {"zener with value and nodes",
       [&](IplBoard& b) {
         auto p = b.Part("Z1", "ZENER", {"A", "D"});
         p->SetDevice(IplBoard::Device("ZENER", {TiptF::qvPFAnode, TiptF::qvPFCathode}, 5.1f, V::qvVTVolt));
         return p;
       },
       {"Z,Z1,ZENER,5.1V,5%,1,14"}},
      {"transistor: unknown record, first nodes",
       [&](IplBoard& b) {
         return b.Part("Q1", "NPN", {"B", "C", "D"});
       },
       {"Q,Q1,NPN,Unknown,,12,13,14"}},
      {"jumper",
       [&](IplBoard& b) {
         return b.Part("J1", "JUMPER", {"A", ""});
       },
       {"E,J1,JUMPER,Unknown,,1,9999"}},
      {"a long node list wraps with a backslash",
       [&](IplBoard& b) { return b.Part("U1", "LOGIC", std::vector<std::string>(24, "B")); },
       {"U,U1,LOGIC,Unknown," +
            [] {
              // The text before the nodes has 19 characters and each node adds 3. Nineteen nodes
              // reach 76, which is not yet over the limit; the twentieth makes 79 and ends the
              // line with the backslash. The other four of the 24 nodes go on the next line.
              std::string s;
              for (int i = 0; i < 20; ++i) s += ",12";
              return s;
            }() +
            "\\",
        "      ,12,12,12,12"}},
      {"a resistor pack without a circuit writes nothing",
       [&](IplBoard& b) {
         auto p = b.Part("RN1", "RPCK", {"A", "B", "C", "D"});
         p->SetDevice(IplBoard::Device("RPCK", std::vector<TiptF>(4, TiptF::qvPFNone), 0, V::qvVTOhm));
         return p;
       },
       {}},
  };
  for (const Case& k : cases) {
    // A new board for each case, so no part or net change from one case reaches the next.
    IplBoard b;
    auto part = k.part(b);
    EXPECT_EQ(b.Lines(*part), k.lines) << k.name;
  }
}

TEST(TeradyneIPLTest, PackElementLines) {
  IplBoard b;
  auto part = b.Part("RN1", "RPCK", {"A", "B", "C", "D"});
  auto device =
      IplBoard::Device("RPCK", std::vector<TiptF>(4, TiptF::qvPFNone), 0, qsb::qviValueType::qvVTOhm);
  auto circuit = std::make_shared<qsb::Circuit>();
  // The text holds the value, its unit and the two tolerances, negative first: the 10 and 20 of C1
  // below come out as 20%,10%.
  auto r1 = circuit->Element("R1", "RES", "1000,Ohm,5,5");
  r1->PinDef("1", "");
  r1->PinDef("2", "");
  // External nodes bear the names of the pack's pins, and this is how an element finds its nets:
  // R1 lies between nodes 1 and 2, which are pins 1 and 2 on nets A and B, so its record ends in
  // 1&2&3&4&5,12.
  circuit->Node("1", "EXT")->ConnectDef("R1", "1", "ELEMENT");
  circuit->Node("2", "EXT")->ConnectDef("R1", "2", "ELEMENT");
  auto c1 = circuit->Element("C1", "CAP", "1e-9,Farad,10,20");
  c1->PinDef("1", "");
  c1->PinDef("2", "");
  circuit->Node("3", "EXT")->ConnectDef("C1", "1", "ELEMENT");
  circuit->Node("4", "EXT")->ConnectDef("C1", "2", "ELEMENT");
  auto d1 = circuit->Element("D1", "DIODE", "0.7,Volt,0,0");
  d1->PinDef("K", "Cathode");
  d1->PinDef("A", "Anode");
  // Nodes 1 and 4 now carry a second element each, and the records of R1 and C1 must not change
  // for it. The cathode is on net A and the anode on net D, so the record ends in 14,1, with a
  // single test point for net A.
  circuit->Node("1", "EXT")->ConnectDef("D1", "K", "ELEMENT");
  circuit->Node("4", "EXT")->ConnectDef("D1", "A", "ELEMENT");
  device->SetCircuit(circuit);
  part->SetDevice(device);
  // Each two-pin element between two external nodes, its kind by its value's unit; a diode's
  // anode first.
  EXPECT_EQ(b.Lines(*part),
            (std::vector<std::string>{"R,RN1_R1,RES,1K,5%,1&2&3&4&5,12", "C,RN1_C1,CAP,1nF,20%,10%,13,14",
                                      "D,RN1_D1,DIODE,14,1"}));
}

}  // namespace
}  // namespace qx::test
