// Name lists, nodes from lists, pin maps and the device type classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/library/pin_lists.h"
#include "app/library/value_entry.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/product.h"
#include "tests/app/library/library_fixture.h"

namespace qx::test {
namespace {

using PinListsTest = LibraryTest;

using Names = std::vector<std::string>;

// A list the parser turns down gives 0 and an empty vector, so the return value equals the size of
// the output in every case here. Callers can test the count alone.
TEST_F(PinListsTest, ListsAndRanges) {
  // Range rules by example: the prefix is compared without regard to case and the first end's
  // spelling is kept (r1-R3 gives r1, r2, r3), leading zeros are dropped (R08 becomes R8), and
  // blanks are trimmed in a range but kept in a single name (" 7"). Equal ends, descending ends
  // and differing prefixes give nothing, as do numbers too large for an integer.
  struct Case {
    const char* list;
    Names names;
  } cases[] = {{"1,2,3", {"1", "2", "3"}},
               {"A1-A3,B1-B2", {"A1", "A2", "A3", "B1", "B2"}},
               {" 1 - 4 ", {"1", "2", "3", "4"}},
               {" 7", {" 7"}},
               {"r1-R3", {"r1", "r2", "r3"}},
               {"R08-R10", {"R8", "R9", "R10"}},
               {"A3-A3", {}},
               {"A5-A1", {}},
               {"A1-B3", {}},
               {"R1-R2000000000", {}},
               {"R1-R99999999999999999999", {}}};
  for (const auto& c : cases) {
    // The leftover name shows that the output is cleared first, even when the list is refused.
    Names names = {"stale"};
    EXPECT_EQ(gfParsePinList(c.list, names), static_cast<int32_t>(c.names.size())) << c.list;
    EXPECT_EQ(names, c.names) << c.list;
  }
  Names names;
  EXPECT_EQ(gfParsePinList("N1-N100000", names), 100000);
  // 100000 names are still accepted. The extra X makes 100001, and the whole list is then refused
  // instead of being cut off at the limit.
  EXPECT_EQ(gfParsePinList("N1-N100000,X", names), 0);
}

TEST_F(PinListsTest, NodesFromListsAndPackNodes) {
  auto circuit = std::make_shared<qsb::Circuit>();
  // Node 2 exists as INT before the list 1-3 is added. The list must leave it alone and add just
  // nodes 1 and 3 as EXT, without a message about the duplicate.
  circuit->Node("2", "INT");
  gsAddCircuitNodesFromList(*circuit, "1-3", "EXT");
  ASSERT_EQ(circuit->Nodes().Count(), 3);
  EXPECT_EQ(circuit->Nodes().Item("2")->Access(), "INT");
  EXPECT_EQ(circuit->Nodes().Item("3")->Access(), "EXT");
  EXPECT_EQ(pfCountInternalNodes(*circuit), 1);
  EXPECT_TRUE(messages->Shown().empty());
  // Neither text yields a name: one is empty, the other holds a descending range and a range with
  // equal ends. Both must raise the message and leave the three nodes as they are.
  for (const char* bad : {"", "A5-A1,B3-B3"}) {
    gsAddCircuitNodesFromList(*circuit, bad, "EXT");
    EXPECT_EQ(messages->Last().text, "Invalid name or sequence");
  }
  EXPECT_EQ(circuit->Nodes().Count(), 3);

  qsb::Device pack;
  pack.SetDeviceType("RPCK");
  for (const char* pin : {"1", "2", "3"}) pack.PinAdd(pin, qsb::qviPinFunction::qvPFAnalog);
  // The pack has been given no circuit yet, so this call has to create one, named "Circuit", with
  // an EXT node for each of the three pins. It also rewrites the pins' functions: pin 2 goes from
  // Analog to IntNC.
  psAddMultiElementExtNodes(pack);
  ASSERT_TRUE(pack.Circuit());
  EXPECT_EQ(pack.Circuit()->Name(), "Circuit");
  EXPECT_EQ(pack.Circuit()->Nodes().Count(), 3);
  EXPECT_EQ(pack.Circuit()->Nodes().Item("3")->Access(), "EXT");
  EXPECT_EQ(pack.PinFunction(2), qsb::qviPinFunction::qvPFIntNC);
}

TEST_F(PinListsTest, PinMaps) {
  qsb::Device diode;
  diode.SetDeviceType("DIODE");
  diode.PinAdd("A", qsb::qviPinFunction::qvPFNone);
  diode.PinAdd("C", qsb::qviPinFunction::qvPFNone);
  EXPECT_TRUE(gfApplyPinMap(diode, {8, 4}));
  EXPECT_EQ(diode.PinFunction(1), qsb::qviPinFunction::qvPFAnode);
  EXPECT_EQ(diode.PinFunction(2), qsb::qviPinFunction::qvPFCathode);

  // The transistor map speaks of no cathode: a collector pin "C" stays as it was.
  qsb::Device npn;
  npn.SetDeviceType("NPN");
  for (const char* pin : {"E", "B", "C"}) npn.PinAdd(pin, qsb::qviPinFunction::qvPFNone);
  // The NPN's pins are named by letter. Pin 3 keeps None here, while pin 3 of Q2 below, whose pins
  // are named by number, becomes the collector, so the pin names matter as well as their
  // positions.
  gfApplyPinMap(npn, gfGetPinMap(PinMapKind::Transistor));
  EXPECT_EQ(npn.PinFunction(3), qsb::qviPinFunction::qvPFNone);

  qsb::Devices& devices = product->Devices();
  for (const char* key : {"Q1", "Q2"}) {
    auto d = devices.Add(key, key);
    d->SetDeviceType("NPN");
    for (const char* pin : {"1", "2", "3"}) d->PinAdd(pin, qsb::qviPinFunction::qvPFNone);
  }
  devices.Add("R1", "R1")->SetDeviceType("RES");
  // The answer has to be queued before the call that asks. With true as second argument the
  // function asks first, and a No returns 0 with the pins untouched.
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_EQ(gfSetDefaultPinFunctionsForType("NPN", true), 0);
  EXPECT_EQ(messages->Last().text, "Set default NPN pin functions?");
  EXPECT_EQ(devices.Item("Q1")->PinFunction(1), qsb::qviPinFunction::qvPFNone);
  // With false nothing is asked. The result counts the devices of the type, Q1 and Q2, and leaves
  // out the resistor.
  EXPECT_EQ(gfSetDefaultPinFunctionsForType("NPN", false), 2);
  EXPECT_EQ(devices.Item("Q2")->PinFunction(1), qsb::qviPinFunction::qvPFEmitter);
  EXPECT_EQ(devices.Item("Q2")->PinFunction(3), qsb::qviPinFunction::qvPFCollector);
  EXPECT_EQ(gfSetDefaultPinFunctionsForType("CONN", false), 0);
  // R1 is counted although no pin was added to it here, so the result is a number of devices and
  // not of pins changed.
  EXPECT_EQ(gfSetDefaultPinFunctionsForType("RES", false), 1);
}

TEST_F(PinListsTest, TypeClasses) {
  struct Case {
    const char* key;
    int32_t pins;
    bool validPins, twoPin;
    // A 0 does not mean that the type lacks two pins: PCAP and XTAL are two-pin types and still
    // give 0.
    int32_t twoPinFunction;
    bool valued, transistor, pinMap, valueDefaults;
  } cases[] = {{"RES", 2, true, true, 1, true, false, true, true},
               {"VRES", 3, false, false, 0, true, false, false, true},
               {"PCAP", 2, true, true, 0, true, false, true, true},
               {"IND", 4, true, true, 1, true, false, false, true},
               {"JUMPER", 1, true, true, 1, false, false, false, false},
               {"XTAL", 6, true, true, 0, true, false, false, false},
               {"NPN", 4, false, false, 0, false, true, true, true},
               {"NPN", 3, true, false, 0, false, true, true, true},
               {"CONN", 2, false, false, 0, false, false, false, false},
               {"OTHER", 2, false, false, 0, false, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The permitted count depends on the type: NPN takes 3 pins but not 4, while IND takes 4 and
    // JUMPER takes 1. CONN and OTHER are refused even with 2.
    EXPECT_EQ(gfIsPinCountValidForType(c.key, c.pins), c.validPins);
    EXPECT_EQ(gfIsTwoPinDeviceType(c.key), c.twoPin);
    EXPECT_EQ(gfGetTwoPinFunction(c.key), c.twoPinFunction);
    // Kind 2 asks for types with a value and kind 3 for transistors. Kind 4 must be false for each
    // type in the table.
    EXPECT_EQ(gfIsDeviceTypeOfKind(c.key, 2), c.valued);
    EXPECT_EQ(gfIsDeviceTypeOfKind(c.key, 3), c.transistor);
    EXPECT_FALSE(gfIsDeviceTypeOfKind(c.key, 4));
    EXPECT_EQ(gfHasDefaultPinMap(c.key), c.pinMap);
    // Having value defaults is separate from being a valued type: NPN has defaults without being
    // valued, and XTAL is valued without having defaults.
    EXPECT_EQ(gfHasValueDefaults(c.key), c.valueDefaults);
  }
  qsb::Device ind;
  ind.SetDeviceType("IND");
  ind.PinAdd("1", qsb::qviPinFunction::qvPFNone);
  ind.PinAdd("2", qsb::qviPinFunction::qvPFNone);
  EXPECT_FALSE(gfIsMultiElementDevice(ind));
  // Two pins make a single inductor; the third turns the same device into a multi-element one.
  ind.PinAdd("3", qsb::qviPinFunction::qvPFNone);
  EXPECT_TRUE(gfIsMultiElementDevice(ind));
}

TEST_F(PinListsTest, ElementsAddedByName) {
  auto device = product->Devices().Add("D", "D");
  device->SetDeviceType("RES");
  auto circuit = device->CircuitRef("Circuit");
  // R1 is already there with 5 Ohm, so the list R1-R3 must add two elements and keep R1's value.
  circuit->Element("R1", "RES", "5,Ohm");
  gfAddCircuitElements(*device, *circuit, "R1-R3", 7, "RES");
  ASSERT_EQ(circuit->Elements().Count(), 3);
  EXPECT_EQ(circuit->Elements().Item("R1")->Value(1)->Value(), 5.0f);
  auto r2 = circuit->Elements().Item("R2");
  // The device has been given no value so far, and the new elements take the RES defaults of 1000
  // with 1 percent.
  EXPECT_EQ(r2->Value(1)->Value(), 1000.0f);
  EXPECT_EQ(r2->Value(1)->pTol(), 1.0f);
  EXPECT_EQ(r2->Pins().Count(), 2);
  EXPECT_EQ(r2->Pins().Item("2")->PinFunction(), qsb::qviPinFunction::qvPFAnalog);

  // Once the device has a value, new elements copy that instead of the defaults. ValueAdd takes
  // the minus tolerance before the plus one, so 2 is read back from nTol.
  device->ValueAdd(470, qsb::qviValueType::qvVTOhm, 2, 3);
  gfAddCircuitElements(*device, *circuit, "R4", 7, "RES");
  EXPECT_EQ(circuit->Elements().Item("R4")->Value(1)->Value(), 470.0f);
  EXPECT_EQ(circuit->Elements().Item("R4")->Value(1)->nTol(), 2.0f);

  gfAddCircuitElements(*device, *circuit, "R9-R1", 7, "RES");
  EXPECT_EQ(messages->Last().text, "Invalid name or sequence");
  gsDeleteAllCircuitElements(*circuit);
  EXPECT_EQ(circuit->Elements().Count(), 0);

  auto lib = std::make_shared<qsb::Device>("LIBDEV");
  lib->SetKey("LIBDEV");
  auto first = gfGetProductDevice(*product, lib);
  ASSERT_TRUE(first);
  EXPECT_NE(first, lib);
  // The first call returns an object other than the library device, and asking again must give
  // that same object, not a second copy.
  EXPECT_EQ(gfGetProductDevice(*product, lib), first);
}

}  // namespace
}  // namespace qx::test
