// Device readiness by the test plan's device definition criteria, stored in the device's Tag.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/base/session.h"
#include "app/library/device_completion_rules.h"
#include "app/library/device_tree_completion.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "platform/ui/tree_view.h"
#include "app/model/device_completion.h"
#include "app/testers/tester_list.h"
#include "app/testers/tester_selection.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/system.h"
#include "tests/app/library/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using PF = qsb::qviPinFunction;
using VT = qsb::qviValueType;

// Each test calls Plan first, because the criteria live in lists shared through the session and
// would otherwise carry over whatever was set there before.
class DeviceCompletionTest : public LibraryTest {
 protected:
  // Fills the tester, criteria and probe lists from a preset, then publishes them. Publishing
  // comes last so that the rules are taken from the lists just reset; a test that edits a
  // criterion afterwards has to publish again.
  void Plan(int preset) {
    auto& s = TesterTrack();
    gsResetJobCriteria(preset, s.gTesterList, s.gCBDefList, s.gProbesList);
    gsPublishTesterRules();
  }
};

// One row of the status table: a device to build, a change to the criteria, and the status that
// must result. The row's text and the device's tag are printed on a mismatch.
struct DeviceCase {
  const char* what;
  const char* type;
  // Pins are named by position, so the first entry becomes pin "1". An empty list builds a device
  // without pins.
  std::vector<PF> pins;
  // May be null, in which case the device keeps only its type and pins.
  std::function<void(qsb::Device&)> extra;  // values, circuit, tag
  // Called without a null check, so each row must supply a callable, even one that does nothing.
  // The rows clear index 1 for pin functions, 2 for circuits, 3 for values, 4 for typing and 6 for
  // tolerance.
  std::function<void(std::array<bool, 7>&)> criteria;
  // 2 means complete, 0 incomplete, and 1 acceptable although something is absent that the
  // criteria or the do-not-test flag excuse.
  int32_t expected;
};

// Uses the one tolerance for both the upper and lower limits, so 5 gives a symmetric band and 0
// leaves the value without a tolerance.
void TwoValue(qsb::Device& d, float v, VT t, float tol) { d.ValueAdd(v, t, tol, tol); }

TEST_F(DeviceCompletionTest, StatusByTypeAndCriteria) {
  const auto inCircuit = [](std::array<bool, 7>&) {};
  // Clearing values alone does not excuse a capacitor without a value: the tolerance criterion
  // still holds it at 0, and only clearing both raises it to 1.
  const auto valuesOff = [](std::array<bool, 7>& c) { c[3] = false; };
  const auto typeOff = [](std::array<bool, 7>& c) { c[4] = false; };
  // A 1000 ohm resistor with zero tolerance moves from 0 to 1 with this, not to 2: a waived
  // criterion makes the device acceptable, not complete.
  const auto toleranceOff = [](std::array<bool, 7>& c) { c[6] = false; };
  const std::vector<PF> passive = {PF::qvPFAnalog, PF::qvPFAnalog};
  // Neighbouring rows mostly differ in one respect, which shows what decides the status. Without a
  // value, for example, a two-pin diode gets 0 but a three-pin one reaches 1, while a diode
  // lacking its cathode stays at 0 even when pin functions are not asked.
  const std::vector<DeviceCase> cases = {
      {"zero ohm allowed", "RES", passive,
       [](qsb::Device& d) {
         // Value and tolerance are both zero, yet the row expects 2 once zero is allowed; the 1000
         // ohm row with no tolerance expects 0.
         TwoValue(d, 0, VT::qvVTOhm, 0);
         d.MeasuredValue(1)->SetAllowZeroValue(true);
       },
       inCircuit, 2},
      {"resistor value and tolerance", "RES", passive,
       [](qsb::Device& d) { TwoValue(d, 1000, VT::qvVTOhm, 5); }, inCircuit, 2},
      {"resistor without tolerance", "RES", passive,
       [](qsb::Device& d) { TwoValue(d, 1000, VT::qvVTOhm, 0); }, inCircuit, 0},
      {"resistor pins without function", "RES", {PF::qvPFNone, PF::qvPFNone},
       [](qsb::Device& d) { TwoValue(d, 1000, VT::qvVTOhm, 5); }, inCircuit, 1},
      {"resistor without tolerance, tolerance not asked", "RES", passive,
       [](qsb::Device& d) { TwoValue(d, 1000, VT::qvVTOhm, 0); }, toleranceOff, 1},
      {"capacitor without value", "CAP", {PF::qvPFNone, PF::qvPFNone}, nullptr, inCircuit, 0},
      {"capacitor without value, do-not-test", "CAP", {PF::qvPFNone, PF::qvPFNone},
       [](qsb::Device& d) { d.SetTag("DNT|1"); }, inCircuit, 1},
      {"capacitor without value, tolerance still asked", "CAP", passive, nullptr, valuesOff, 0},
      {"capacitor without value, values and tolerance not asked", "CAP", passive, nullptr,
       [](std::array<bool, 7>& c) { c[3] = c[6] = false; }, 1},
      {"diode with anode and cathode", "DIODE", {PF::qvPFAnode, PF::qvPFCathode},
       [](qsb::Device& d) { TwoValue(d, 0.7f, VT::qvVTVolt, 10); }, inCircuit, 2},
      {"diode without forward voltage", "DIODE", {PF::qvPFAnode, PF::qvPFCathode}, nullptr, inCircuit, 0},
      {"three-pin diode, one pin without function", "DIODE", {PF::qvPFAnode, PF::qvPFCathode, PF::qvPFNone},
       nullptr, inCircuit, 1},
      {"diode without cathode, pin functions not asked", "DIODE", {PF::qvPFAnode, PF::qvPFAnode, PF::qvPFNone},
       nullptr, [](std::array<bool, 7>& c) { c[1] = false; }, 0},
      {"transistor with full pin set", "NPN", {PF::qvPFBase, PF::qvPFCollector, PF::qvPFEmitter}, nullptr,
       inCircuit, 2},
      {"logic pins not asked", "LOGIC", {PF::qvPFNone, PF::qvPFNone, PF::qvPFNone}, nullptr, inCircuit, 1},
      {"untyped without pins, typing asked", "OTHER", {}, nullptr, inCircuit, 0},
      {"untyped without pins, do-not-test", "OTHER", {}, [](qsb::Device& d) { d.SetTag("CMP|2|DNT|1"); },
       inCircuit, 1},
      {"untyped without pins, typing not asked", "OTHER", {}, nullptr, typeOff, 1},
      {"resistor pack without circuit", "RPCK", {PF::qvPFNone, PF::qvPFNone, PF::qvPFNone, PF::qvPFNone}, nullptr,
       inCircuit, 0},
      {"resistor pack without circuit, circuits not asked", "RPCK",
       {PF::qvPFNone, PF::qvPFNone, PF::qvPFNone, PF::qvPFNone}, nullptr,
       [](std::array<bool, 7>& c) { c[2] = false; }, 1},
  };
  for (const DeviceCase& c : cases) {
    // Resetting on every pass keeps a criterion cleared by one row from leaking into the next.
    Plan(0);
    c.criteria(TesterTrack().gCBDefList);
    // Plan published the untouched preset, so the row's edit needs its own publish before the
    // device is checked.
    gsPublishTesterRules();
    qsb::Device device("D");
    device.SetDeviceType(c.type);
    for (size_t i = 0; i < c.pins.size(); ++i) device.PinAdd(std::to_string(i + 1), c.pins[i]);
    if (c.extra) c.extra(device);
    // Computes the status and stores it in the tag, which the getter then reads. The row starting
    // with "CMP|2|DNT|1" expects 1, so a status already in the tag must be replaced, not trusted.
    gsUpdateDeviceCompletion(&device);
    EXPECT_EQ(gfGetDeviceCompletion(&device), c.expected) << c.what << " tag " << device.Tag();
  }
}

TEST_F(DeviceCompletionTest, PinRulesValueTypeAndStoredTag) {
  Plan(0);
  qsb::Device diode("D1");
  diode.SetDeviceType("DIODE");
  diode.PinAdd("A", PF::qvPFAnode);
  diode.PinAdd("X", PF::qvPFClock);
  // Without its cathode the diode fails at the pin with a foreign function, whatever the plan.
  EXPECT_EQ(gfGetPinFunctionCompletion(&diode, 2, true), 0);
  EXPECT_EQ(gfGetPinFunctionsCompletion(&diode, false), 0);
  // A pin number beyond the diode's two pins counts as complete, whereas pin 1 of the untyped,
  // pinless device below gives 0.
  EXPECT_EQ(gfGetPinFunctionCompletion(&diode, 9, true), 2);
  qsb::Device none("N");
  EXPECT_EQ(gfGetPinFunctionsCompletion(&none, true), 2);
  EXPECT_EQ(gfGetPinFunctionCompletion(&none, 1, true), 0);

  // A value of no type takes the device type's type on its first check.
  qsb::Device cap("C");
  cap.SetDeviceType("CAP");
  cap.ValueAdd(1e-6f, VT::qvVTNone, 0, 0);
  // This check also writes to the value: its missing type becomes farad, as the next line
  // confirms. The zero tolerance plays no part in it.
  EXPECT_EQ(gfGetValueCompletion("CAP", cap.MeasuredValue(1).get()), 2);
  EXPECT_EQ(cap.MeasuredValue(1)->ValueType(), VT::qvVTFarad);
  // Only a missing type is filled in. A wrong one is kept and fails, so ohms on a capacitor give
  // 0.
  cap.MeasuredValue(1)->SetValueType(VT::qvVTOhm);
  EXPECT_EQ(gfGetValueCompletion("CAP", cap.MeasuredValue(1).get()), 0);

  qsb::Device tagged("T");
  tagged.SetTag("DNT|0|cmp|2");
  EXPECT_EQ(gfGetDeviceCompletion(&tagged), 2);
  EXPECT_FALSE(gfGetDeviceDNTFlag(&tagged));
  // Replaces the field where it stands, leaving the order of the fields and the lower-case "cmp"
  // as they were.
  gsSetDeviceTagValue(tagged, "DNT", "1");
  EXPECT_TRUE(gfGetDeviceDNTFlag(&tagged));
  EXPECT_EQ(tagged.Tag(), "DNT|1|cmp|2");
  // The flag is found in any case and anywhere in the tag, its field read as a Boolean.
  struct FlagCase {
    const char* tag;
    bool flag;
  };
  // Words are matched in any case and a non-zero number such as 2 counts as true; unreadable text,
  // an empty field or an absent flag counts as false.
  for (const FlagCase& f : {FlagCase{"CMP|2|dnt|True", true}, FlagCase{"DNT|true|CMP|1", true},
                            FlagCase{"Dnt|2", true}, FlagCase{"DNT|False", false}, FlagCase{"DNT|0", false},
                            FlagCase{"DNT|abc", false}, FlagCase{"DNT|", false}, FlagCase{"CMP|2", false}}) {
    tagged.SetTag(f.tag);
    EXPECT_EQ(gfGetDeviceDNTFlag(&tagged), f.flag) << f.tag;
  }
  // With no completion field in the tag the status reads as 0, the same answer as for a null
  // device.
  tagged.SetTag("DNT|1");
  EXPECT_EQ(gfGetDeviceCompletion(&tagged), 0);
  EXPECT_EQ(gfGetDeviceCompletion(nullptr), 0);
}

TEST_F(DeviceCompletionTest, DevicesByTypeAndTagSurvivesSaveAndReload) {
  Plan(0);
  auto& devices = product->Devices();
  auto res = devices.Add("R_OK", "R_OK");
  res->SetDeviceType("RES");
  res->PinAdd("1", PF::qvPFAnalog);
  res->PinAdd("2", PF::qvPFAnalog);
  res->ValueAdd(100, VT::qvVTOhm, 1, 1);
  auto cap = devices.Add("C_NOVAL", "C_NOVAL");
  cap->SetDeviceType("CAP");
  cap->PinAdd("1", PF::qvPFNone);
  cap->PinAdd("2", PF::qvPFNone);
  auto logic = devices.Add("U_LOGIC", "U_LOGIC");
  logic->SetDeviceType("LOGIC");
  logic->PinAdd("1", PF::qvPFNone);
  // The per-type queries below read stored statuses, so the whole collection is updated first.
  gsUpdateDevicesCompletion(devices);
  EXPECT_EQ(gfGetDevicesCompletion(devices, "RES"), 2);
  EXPECT_EQ(gfGetDevicesCompletion(devices, "LOGIC"), 1);
  EXPECT_EQ(gfGetDevicesCompletion(devices, "CAP"), 0);
  EXPECT_EQ(gfGetDevicesCompletion(devices, ""), 0);
  // No device of this type was added, and a type without devices counts as complete.
  EXPECT_EQ(gfGetDevicesCompletion(devices, "ZENER"), 2);

  quorvex::test::TempFolder folder("qx_device_cmp");
  const std::string path = (folder.Path() / "cmp.qxs").string();
  system->Save(path, true);
  // Opening the file makes the loaded system current, so the product is fetched again from it
  // below instead of through the fixture's pointer.
  ASSERT_TRUE(CurrentSession().Open(path)) << CurrentSession().LastFailure();
  auto reloaded = qsb::System::Current()->Products().Item(1);
  ASSERT_TRUE(reloaded);
  auto cap2 = reloaded->Devices().Item(std::string_view("C_NOVAL"));
  ASSERT_TRUE(cap2);
  // Nothing is recomputed after loading, so the statuses 0, 2 and 1 must come from the tags
  // written to the file.
  EXPECT_EQ(gfGetDeviceCompletion(cap2.get()), 0);
  EXPECT_EQ(gfGetDeviceCompletion(reloaded->Devices().Item(std::string_view("R_OK")).get()), 2);
  EXPECT_EQ(gfGetDeviceCompletion(reloaded->Devices().Item(std::string_view("U_LOGIC")).get()), 1);
}


TEST_F(DeviceCompletionTest, DeviceTreeNodesByTheirDevice) {
  Plan(0);
  auto pack = product->Devices().Add("RP1", "RP1");
  pack->SetDeviceType("RPCK");
  for (int i = 1; i <= 4; ++i) pack->PinAdd(std::to_string(i), PF::qvPFNone);
  pack->ValueAdd(1000, VT::qvVTNone, 0, 0);  // takes the type of a pack's value on its check
  auto circuit = pack->CircuitRef("C");
  auto r1 = circuit->Element("R1", "RES");
  // Both element pins are defined but only pin 1 is joined to a node, which gives the tree one
  // complete and one incomplete pin row.
  r1->PinDef("1", "");
  r1->PinDef("2", "");
  circuit->Node("N1")->ConnectDef("R1", "1", "");
  gsUpdateDeviceCompletion(pack.get());

  platform::TreeView tree;
  const auto add = [&](const std::string& parent, const std::string& key, const std::string& tag) {
    // Colour 7 marks a row as untouched, so the test can tell rows that were skipped from rows
    // that were coloured.
    tree.Add(parent, platform::TreeRelation::Child, {.key = key, .tag = tag, .color = 7});
  };
  // Keys are nested paths that identify the device, circuit, element and pin, while the tag gives
  // only the kind of row. A parent has to be added before its children.
  const std::string dv = "DV|RP1|";
  add("", dv, "DV|");
  add(dv, dv + "DVEPS|", "DVEPS|");
  add(dv, dv + "DVEP|2|", "DVEP|");
  add(dv, dv + "DVV|", "DVV|");
  add(dv, dv + "DVO|", "DVO|");
  add(dv, dv + "CKT|C|", "CKT|");
  add(dv + "CKT|C|", dv + "CKT|C|CKTES|", "CKTES|");
  add(dv + "CKT|C|", dv + "CKT|C|CKTE|R1|", "CKTE|");
  add(dv + "CKT|C|CKTE|R1|", dv + "CKT|C|CKTE|R1|CKTPN|1|", "CKTPN|");
  add(dv + "CKT|C|CKTE|R1|", dv + "CKT|C|CKTE|R1|CKTPN|2|", "CKTPN|");
  add(dv + "CKT|C|", dv + "CKT|C|CKTE|NOSUCH|", "CKTE|");
  add("", "DV|GONE|", "DV|");
  gsColorDeviceNodesByCompletion(tree, nullptr);
  // Indexed by status, so colors[0] is incomplete and colors[2] complete.
  const auto& colors = Program().flags.completionColors;
  const auto color = [&](const std::string& key) { return tree.Find(key)->Color(); };
  EXPECT_EQ(color(dv), colors[0]);              // pin 2 of the element is on no node
  EXPECT_EQ(color(dv + "DVEPS|"), colors[1]);   // a resistor pack's pins need no functions
  EXPECT_EQ(color(dv + "DVEP|2|"), colors[1]);
  // The value row and the tolerance row are judged separately: 1000 with an adopted type is
  // complete, while its zero tolerance leaves the next row at 0.
  EXPECT_EQ(color(dv + "DVV|"), colors[2]);
  EXPECT_EQ(color(dv + "DVO|"), colors[0]);
  EXPECT_EQ(color(dv + "CKT|C|"), colors[0]);
  EXPECT_EQ(color(dv + "CKT|C|CKTES|"), colors[0]);
  EXPECT_EQ(color(dv + "CKT|C|CKTE|R1|"), colors[0]);
  EXPECT_EQ(color(dv + "CKT|C|CKTE|R1|CKTPN|1|"), colors[2]);
  EXPECT_EQ(color(dv + "CKT|C|CKTE|R1|CKTPN|2|"), colors[0]);
  // Rows naming an element or device that does not exist keep the colour they were added with.
  EXPECT_EQ(color(dv + "CKT|C|CKTE|NOSUCH|"), 7);
  EXPECT_EQ(color("DV|GONE|"), 7);
}

}  // namespace
}  // namespace qx::test
