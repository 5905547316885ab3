#pragma once
// A small hand-built board with one part for every section of the 3070 board file and the cases
// its field texts turn on; the writer's tests and the reader's read-back both use it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/enums/tests.h"
#include "boardlib/geometry/shape_tables.h"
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

namespace qsb::test {

struct CV3070Board {
  std::shared_ptr<Product> product = std::make_shared<Product>();
  std::shared_ptr<CircuitBoard> board;
  std::shared_ptr<Layer> top, bottom;
  int32_t circle = 0;
  float nextX = 1.0f;

  CV3070Board() {
    board = product->CircuitBoards().Add("B3070");
    board->SetName("B3070");
    auto& layers = *board->Layers();
    top = layers.Add("TOP", qviLayerTypes::qvLTTrace, "Top");
    top->SetSurface(qviSides::qvTop);
    bottom = layers.Add("BOTTOM", qviLayerTypes::qvLTTrace, "Bottom");
    bottom->SetSurface(qviSides::qvBottom);
    auto& t = board->pfShapeTables().Primitives1;
    t.push_back(Primitive1Entry{primkind::kCircle, 0.05f, 0, 0, {}});
    circle = shapecode::kPrimitives1 + static_cast<int32_t>(t.size()) - 1;
  }

  int32_t Net(const std::string& name) { return board->Nets()->Add(name)->ID(); }

  // A top part of the type with pins named by `pins` on the nets, each with a pad under it.
  std::shared_ptr<Part> AddPart(const std::string& name, const std::string& type,
                                const std::vector<std::pair<std::string, int32_t>>& pins) {
    const float x = nextX;
    nextX += 0.5f;
    auto part = board->Parts()->Add(name, qviSides::qvTop, x, 1.0f);
    part->SetPartType(type);
    float y = 1.0f;
    for (const auto& [pin, net] : pins) {
      part->PinAdd1(pin, x, y, qviSides::qvTop, net, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
      top->pfAddPad(x, y, circle, net, part->pfPinIndexes().back(), 0, 0, "SM Pin", "", 5, 0);
      y += 0.1f;
    }
    part->psSizePartFromPads(false);
    return part;
  }
  std::shared_ptr<Device> AddDevice(const std::string& name, const std::string& type,
                                    const std::vector<std::vector<float>>& values) {
    auto device = product->Devices().Add(name);
    device->SetDeviceType(type);
    device->SetPartName(name);
    for (const auto& v : values) device->ValueAdd(v[0], qviValueType::qvVTOhm, v[1], v[2]);
    return device;
  }
  static void AddTest(Part& part, qviPartTestType type, const std::string& message) {
    auto test = std::make_shared<PartTest>();
    test->SetTestType(type);
    test->SetFailureMessage(message);
    part.Tests().Add(test, "KZ3070|" + std::to_string(static_cast<int32_t>(type)));
  }

  void Build() {
    const int32_t gnd = Net("GND"), vcc = Net("VCC"), n1 = Net("N 1"), fam = Net("CLK.A"), sig = Net("SIG");
    const int32_t gnd2 = Net("GND2"), nc = Net("NCNET");
    auto& nets = *board->Nets();
    nets.Item("GND")->SetClass(qviGCNetClass::qvNCGround);
    nets.Item("GND2")->SetClass(qviGCNetClass::qvNCGround);
    nets.Item("VCC")->PowerSupplyDef("VCC", "5", "0.5", "");
    nets.Item("CLK.A")->SetClass(qviGCNetClass::qvNCFixed);
    nets.Item("CLK.A")->SetFamilyRef("TTL");
    nets.Item("NCNET")->SetNoConnect(true);

    AddPart("R1", "RES", {{"1", gnd}, {"2", vcc}})->SetDevice(AddDevice("RES4K7", "RES", {{4700, 5, 5}}));
    auto r2 = AddPart("R2", "RES", {{"1", sig}, {"2", gnd}});
    r2->SetValue("4K7");
    r2->SetTolerance("5%,10%");
    AddPart("R3", "RES", {{"1", sig}, {"2", n1}});
    auto r4 = AddPart("R 10", "RES", {{"1", n1}, {"2", gnd}});
    r4->SetValue("1,5");
    r4->SetTolerance("+/-1");
    auto np = AddPart("NP1", "RES", {{"1", vcc}, {"2", gnd}});
    np->SetValue("100");
    np->SetTolerance("1");
    np->SetVisible(false);
    auto c1 = AddPart("C1", "CAP", {{"1", vcc}, {"2", gnd}});
    c1->SetDevice(AddDevice("CAP 10N/X7R", "CAP", {{1e-8f, 10, 20}}));
    AddPart("C2", "CAP", {{"1", vcc}, {"2", gnd}, {"3", sig}})->SetValue("100nF");
    auto c3 = AddPart("C3", "VCAP", {{"1", sig}, {"2", gnd}});
    c3->SetValue("22pF");
    c3->SetTolerance("10");
    auto j1 = AddPart("J1", "CONN", {{"1", vcc}, {"2", sig}, {"3", gnd}});
    AddTest(*j1, qviPartTestType::qvPTTTestJet, "J1 open");
    AddPart("J2", "CONN", {{"1", n1}, {"2", gnd}});
    AddPart("D1", "DIODE", {{"A", sig}, {"C", gnd}})->SetDevice(AddDevice("DIO7", "DIODE", {{0.7f, 10, 10}}));
    AddPart("D2", "DIODE", {{"A", sig}, {"C", gnd}})->SetDevice(AddDevice("DIO12", "DIODE", {{12, 10, 10}}));
    AddPart("D3", "LED", {{"1", sig}, {"2", gnd}, {"3", vcc}})
        ->SetDevice(AddDevice("LED3", "LED", {{2, 5, 5}}));
    AddPart("Q1", "PFET", {{"S", vcc}, {"G", sig}, {"D", n1}})->SetNoTest(true);
    AddPart("Q2", "NPN", {{"E", gnd}, {"B", sig}, {"C", n1}});
    AddPart("F1", "FUSE", {{"1", vcc}, {"2", n1}})->SetValue("2A");
    AddPart("L1", "IND", {{"1", sig}, {"2", n1}})
        ->SetDevice(AddDevice("IND1U", "IND", {{1e-6f, 20, 20}, {0.25f, 0, 0}}));
    auto l2 = AddPart("L2", "VIND", {{"1", sig}, {"2", n1}});
    l2->SetValue("10uH");
    AddPart("JP1", "JUMPER", {{"1", sig}, {"2", n1}});
    auto jp2 = AddPart("JP2", "JUMPER", {{"1", sig}, {"2", gnd}});
    jp2->SetVisible(false);
    jp2->SetBOM("JMP");
    auto vr1 = AddPart("VR1", "VRES", {{"1", sig}, {"2", n1}, {"3", gnd}});
    vr1->SetValue("10K");
    vr1->SetTolerance("20");
    AddPart("S1", "SWITCH", {{"1", sig}, {"2", gnd}});
    AddPart("Z1", "ZENER", {{"1", sig}, {"2", gnd}})
        ->SetDevice(AddDevice("ZMICRO", "ZENER", {{1e-6f, 5, 5}}));
    auto u1 = AddPart("U1", "LOGIC", {{"1", vcc}, {"2", gnd}, {"3", fam}, {"4", nc}});
    auto logic = AddDevice("LOGIC4", "LOGIC", {});
    for (const char* pin : {"1", "2", "3", "4"}) logic->PinAdd(pin, qviPinFunction{});
    logic->SetPinCircuit(3, "A, B");
    u1->SetDevice(logic);
    AddTest(*u1, qviPartTestType::qvPTTLibrary, "");
    u1->Tests().Item("KZ3070|3")->SetBackTrace(true);
    AddTest(*u1, qviPartTestType::qvPTTTestJet, "U1 pins");
    u1->Tests().Item("KZ3070|2")->TestJet().SetMethod(qviTestJetMethod::qvTJAutoSelection);
    auto u2 = AddPart("U2", "RES", {{"1", fam}, {"2", gnd}});
    AddTest(*u2, qviPartTestType::qvPTTLibrary, "");
    u2->SetNoTest(true);
    AddPart("X1", "XTAL", {{"1", fam}, {"2", gnd}});
    AddPart("-P1", "", {{"1", sig}, {"2", gnd2}, {"", n1}});
    AddPart("T1", "", {{"1", gnd}});
    top->SetQVPadType(top->PadCount(), qviPadType::qvPTPad);  // a test pad: the walk looks at it
    AddPart("T2", "", {{"1", gnd}});
    AddPart("G1", "", {{"1", sig}, {"2", gnd}})->SetDevice(AddDevice("LOGO", "GRAPHIC", {}));
    // The no-connect net has one more pad, on the bottom.
    bottom->pfAddPad(9.0f, 9.0f, circle, nc, 0, 0, 0, "Via", "", 2, 0);
    // T1 stands on the tooling hole.
    auto tooling = board->DrillCollection()->Add("TOOLING");
    tooling->SetHoleType(qviGCHoleType::qvHTTooling);
    const auto t1 = board->Parts()->Item("T1");
    tooling->DrillAdd(t1->PinX(1), t1->PinY(1), 0.125f, false);
    nets.RecountNetPins();
  }
};

}  // namespace qsb::test
