/*
 * Builds a small, fully known board in memory, so that tests can state expected results by net,
 * test point and part name. The constructor sets up the frame: layers, one round pad shape, the
 * nets and an empty fixture. Build then adds the test points, pads, parts and devices through the
 * helper methods, which tests can also call for extras. The helpers find nets through the shared
 * name-to-ID map, so the nets have to exist before anything is placed. Build also overwrites the
 * global ground and power net lists, an effect that reaches beyond the board object.
 */
#pragma once
// A hand-built board for the flying-probe programmer: two ground and two power nets, signal nets
// A to G; fourteen test points on both sides (pads of both speeds under some); pads that make
// shorts candidates on both layers; R, C, L, diode, zener, NPN, PNP, resistor pack and diode pack
// with circuits, a parallel group of two resistors, a non-populated part and a connector.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/analysis/revision_products.h"
#include "app/model/my_fixture.h"
#include "app/model/net_name_lists.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx::test {

struct FlyingProbeBoard {
  using F = qsb::qviPinFunction;
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Layer> top, bottom;
  std::shared_ptr<qsb::Fixture> set;
  // Net IDs by name. The helpers look names up with operator[], which quietly adds an unknown name
  // with ID 0, so a new net must first go into the constructor's list.
  std::map<std::string, int32_t> net;
  int32_t circle = 0;

  FlyingProbeBoard() {
    board = product->CircuitBoards().Add("FPB");
    board->SetName("FPB");
    auto& layers = *board->Layers();
    top = layers.Add("TOP", qsb::qviLayerTypes::qvLTTrace, "Top");
    top->SetSurface(qsb::qviSides::qvTop);
    bottom = layers.Add("BOTTOM", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    bottom->SetSurface(qsb::qviSides::qvBottom);
    auto& t = board->pfShapeTables().Primitives1;
    t.push_back(qsb::Primitive1Entry{qsb::primkind::kCircle, 0.05f, 0, 0, {}});
    // A shape code is the base of its table plus the index in that table. It is worked out after
    // the push, so it points at the circle just added.
    circle = qsb::shapecode::kPrimitives1 + static_cast<int32_t>(t.size()) - 1;
    for (const char* n : {"GND", "AGND", "VCC", "+5V", "A", "B", "C", "D", "E", "F", "G"})
      net[n] = board->Nets()->Add(n)->ID();
    set = board->Fixtures()->Add("MFK|", "MFK|");
  }

  void Pad(qsb::Layer& layer, float x, float y, const char* netName, int32_t padType) {
    layer.pfAddPad(x, y, circle, net[netName], 0, 0, 0, "Pad", "", padType, 0);
  }
  // The test point's name comes from its number: 101 becomes "T101".
  void Probe(int32_t number, const char* netName, qsb::qviSides side, float x, float y) {
    set->TPAddWithNet(number, "T" + std::to_string(number), x, y, side, 0.05f, net[netName]);
  }
  // Places the part at (8, 8) on the top with its pins in a row 0.1 apart, so a third pin sits at
  // x = 8.2. All parts share this spot; tests should tell them apart by name and net, not by
  // position.
  std::shared_ptr<qsb::Part> AddPart(const std::string& name, const std::string& type,
                                     const std::vector<std::pair<std::string, std::string>>& pins) {
    auto part = board->Parts()->Add(name, qsb::qviSides::qvTop, 8, 8);
    part->SetPartType(type);
    float x = 8;
    for (const auto& [pin, netName] : pins) {
      part->PinAdd1(pin, x, 8, qsb::qviSides::qvTop, net[netName], qsb::qviAccessType::qvATAccessible,
                    qsb::qviPinConnect::qviPMNone);
      x += 0.1f;
    }
    return part;
  }
  std::shared_ptr<qsb::Device> AddDevice(const std::string& name, const std::string& type,
                                         const std::vector<std::pair<std::string, F>>& pins, float value = 0,
                                         float tol = 0, qsb::qviValueType unit = qsb::qviValueType::qvVTOhm) {
    auto device = product->Devices().Add(name);
    device->SetDeviceType(type);
    for (const auto& [pin, function] : pins) device->PinAdd(pin, function);
    // A value of 0 means the device gets none, as for the transistors and the packs. The single
    // tolerance is used for both limits.
    if (value != 0) device->ValueAdd(value, unit, tol, tol);
    return device;
  }
  // Elements between external nodes: {name, type, value text, pin 1, node 1, pin 2, node 2}.
  struct ElementSpec {
    // The strings are read by position: name, type, value text, then pin, function and node for
    // each of the two ends.
    const char *name, *type, *value, *pin1, *function1, *node1, *pin2, *function2, *node2;
  };
  // Each element gets both of its pins defined before they are connected to the external nodes.
  // The packs below number their nodes like their pins, which ties an element to the part's nets.
  static std::shared_ptr<qsb::Circuit> MakeCircuit(const std::vector<ElementSpec>& elements) {
    auto circuit = std::make_shared<qsb::Circuit>();
    for (const ElementSpec& e : elements) {
      auto element = circuit->Element(e.name, e.type, e.value);
      element->PinDef(e.pin1, e.function1);
      element->PinDef(e.pin2, e.function2);
      circuit->Node(e.node1, "EXT")->ConnectDef(e.name, e.pin1, "ELEMENT");
      circuit->Node(e.node2, "EXT")->ConnectDef(e.name, e.pin2, "ELEMENT");
    }
    return circuit;
  }

  void Build() {
    // Test points 1 to 10 on the top, 11 to 14 on the bottom; pads under some of them.
    const struct {
      const char* net;
      qsb::qviSides side;
      float x, y;
      // For a value other than 0, a pad of that type is laid at the test point, on the same side
      // and net.
      int32_t padType;  // 0 none
    } probes[] = {{"GND", qsb::qviSides::qvTop, 1.0f, 1.0f, 1},   {"AGND", qsb::qviSides::qvTop, 1.5f, 1.0f, 5},
                  {"VCC", qsb::qviSides::qvTop, 2.0f, 1.0f, 1},   {"+5V", qsb::qviSides::qvTop, 2.5f, 1.0f, 0},
                  {"A", qsb::qviSides::qvTop, 3.0f, 1.0f, 5},     {"A", qsb::qviSides::qvTop, 3.5f, 1.0f, 1},
                  {"A", qsb::qviSides::qvTop, 4.0f, 1.0f, 0},     {"B", qsb::qviSides::qvTop, 4.5f, 1.0f, 0},
                  {"C", qsb::qviSides::qvTop, 5.0f, 1.0f, 0},     {"D", qsb::qviSides::qvTop, 6.0f, 1.0f, 2},
                  {"B", qsb::qviSides::qvBottom, 1.0f, 2.0f, 0},  {"GND", qsb::qviSides::qvBottom, 1.5f, 2.0f, 0},
                  {"A", qsb::qviSides::qvBottom, 2.0f, 2.0f, 0},  {"G", qsb::qviSides::qvBottom, -0.25f, 0.0f, 0}};
    // Raised before use, so the fourteen rows become numbers 101 to 114 in table order. Net A, for
    // example, has 105 to 107 on the top and 113 on the bottom. Inserting a row shifts the numbers
    // after it.
    int32_t number = 100;
    for (const auto& p : probes) {
      Probe(++number, p.net, p.side, p.x, p.y);
      if (p.padType != 0) Pad(p.side == qsb::qviSides::qvTop ? *top : *bottom, p.x, p.y, p.net, p.padType);
    }
    // Shorts candidates: GND-VCC, A-B and D-E on the top, GND-C and D-E again on the bottom.
    Pad(*top, 1.0f, 1.08f, "VCC", 1);
    // The partner is the pad the loop laid for A at (3.0, 1.0), 0.08 away. The top pairs depend on
    // those rows having a pad type; setting one to 0 would remove the candidate.
    Pad(*top, 3.0f, 1.08f, "B", 1);
    Pad(*top, 6.0f, 1.08f, "E", 1);
    // No test point lies here, so both pads of each bottom pair are placed by hand, 0.05 apart.
    Pad(*bottom, 5.0f, 3.0f, "C", 1);
    Pad(*bottom, 5.0f, 3.05f, "GND", 1);
    Pad(*bottom, 6.0f, 3.0f, "D", 1);
    Pad(*bottom, 6.0f, 3.05f, "E", 1);

    auto r1 = AddPart("R1", "RES", {{"1", "A"}, {"2", "B"}});
    auto res = AddDevice("RES4K7", "RES", {{"1", F::qvPFNone}, {"2", F::qvPFNone}}, 4700, 1);
    res->SetPartName("RES-4K7");
    r1->SetDevice(res);
    r1->SetPage("3");
    // The value is text on the part and there is no device, as with NP1, R4 and R5. The other
    // valued parts take theirs from a device, so both sources occur on the board.
    AddPart("C1", "CAP", {{"1", "A"}, {"2", "C"}})->SetValue("100n");
    AddPart("L1", "IND", {{"1", "B"}, {"2", "C"}})
        ->SetDevice(AddDevice("IND10U", "IND", {{"1", F::qvPFNone}, {"2", F::qvPFNone}}, 1e-5f, 0,
                              qsb::qviValueType::qvVTHenry));
    AddPart("D1", "DIODE", {{"1", "A"}, {"2", "GND"}})
        ->SetDevice(AddDevice("DIO", "DIODE", {{"1", F::qvPFAnode}, {"2", F::qvPFCathode}}, 0.7f, 0,
                              qsb::qviValueType::qvVTVolt));
    AddPart("ZD1", "ZENER", {{"1", "C"}, {"2", "GND"}})
        ->SetDevice(AddDevice("Z5V1", "ZENER", {{"1", F::qvPFAnode}, {"2", F::qvPFCathode}}, 5.1f, 5,
                              qsb::qviValueType::qvVTVolt));
    AddPart("Q1", "NPN", {{"E", "A"}, {"B", "B"}, {"C", "C"}})
        ->SetDevice(AddDevice("NPN1", "NPN", {{"E", F::qvPFEmitter}, {"B", F::qvPFBase}, {"C", F::qvPFCollector}}));
    AddPart("Q2", "PNP", {{"E", "VCC"}, {"B", "A"}, {"C", "B"}})
        ->SetDevice(AddDevice("PNP1", "PNP", {{"E", F::qvPFEmitter}, {"B", F::qvPFBase}, {"C", F::qvPFCollector}}));
    auto pack = AddDevice("RPCK4", "RPCK", {{"1", F::qvPFNone}, {"2", F::qvPFNone}, {"3", F::qvPFNone}, {"4", F::qvPFNone}});
    // R1 joins pins 1 and 2, R2 joins pins 3 and 4. With the nets of RP1 that puts 10000 ohms
    // between A and AGND, and between B and +5V.
    pack->SetCircuit(MakeCircuit({{"R1", "RES", "10000,Ohm,2,2", "1", "", "1", "2", "", "2"},
                                  {"R2", "RES", "10000,Ohm,2,2", "1", "", "3", "2", "", "4"}}));
    AddPart("RP1", "RPCK", {{"1", "A"}, {"2", "AGND"}, {"3", "B"}, {"4", "+5V"}})->SetDevice(pack);
    auto diodes = AddDevice("DPCK4", "DPCK", {{"1", F::qvPFNone}, {"2", F::qvPFNone}, {"3", F::qvPFNone}, {"4", F::qvPFNone}});
    // The two diodes face opposite ways: D1 has its cathode on pin 1, D2 its anode on pin 3. On
    // DP1 this means D1 conducts from D to C, and D2 from VCC to B.
    diodes->SetCircuit(MakeCircuit({{"D1", "DIODE", "0.7,Volt,0,0", "K", "Cathode", "1", "A", "Anode", "2"},
                                    {"D2", "DIODE", "0.7,Volt,0,0", "A", "Anode", "3", "K", "Cathode", "4"}}));
    AddPart("DP1", "DPCK", {{"1", "C"}, {"2", "D"}, {"3", "VCC"}, {"4", "B"}})->SetDevice(diodes);
    // R2 and R3 form the parallel group: 100 and 1000 ohms across VCC and GND, together about 90.9
    // ohms. Both must keep the same two nets.
    AddPart("R2", "RES", {{"1", "VCC"}, {"2", "GND"}})
        ->SetDevice(AddDevice("R100", "RES", {{"1", F::qvPFNone}, {"2", F::qvPFNone}}, 100, 1));
    AddPart("R3", "RES", {{"1", "VCC"}, {"2", "GND"}})
        ->SetDevice(AddDevice("R1K", "RES", {{"1", F::qvPFNone}, {"2", F::qvPFNone}}, 1000, 1));
    auto np = AddPart("NP1", "RES", {{"1", "AGND"}, {"2", "C"}});
    np->SetValue("1K");
    // Being invisible is what marks this part as not populated.
    np->SetVisible(false);
    AddPart("J1", "CONN", {{"1", "A"}, {"2", "B"}, {"3", "C"}});
    // Neither E nor F has a test point, so this resistor can't be reached by a probe, whereas R5
    // below has one on both of its nets.
    AddPart("R4", "RES", {{"1", "E"}, {"2", "F"}})->SetValue("1K");
    AddPart("R5", "RES", {{"1", "C"}, {"2", "G"}})->SetValue("1K");
    // Runs after the last part so that the pin counts include all of them; parts added later need
    // another recount.
    board->Nets()->RecountNetPins();
    // The auto guard row: net C guarded by net D.
    board->Nets()->SetTag(std::to_string(net["C"]) + "|" + std::to_string(net["D"]));
    // A reference to the global lists, so these names stay in force after the board is gone, until
    // something else sets them.
    auto& lists = gNetNameLists();
    lists.gasvGroundNets = {"GND", "AGND"};
    lists.gasvPowerNets = {"VCC", "+5V"};
    // The per-board object, as a loaded project has it.
    gfAddProductFixture(product)->AddNewMyCBs();
  }
};

}  // namespace qx::test
