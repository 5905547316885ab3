// Devices: pin, value and alias lists, giving parts their values, copying, the element and the
// device file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/part_links.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

// Gives a device's element as text, opening tag line included, so that tests can compare whole
// devices or look for a single line. Reading such a text back needs that first line cut off,
// because psReadDeviceXML starts after it.
std::string WrittenDevice(const Device& device) {
  platform::MemoryTextWriter out;
  device.psWriteDeviceXML(out, "");
  return out.Text();
}

// Fixture shared by the tests here. Several of them hand element text straight to psReadDeviceXML
// with no file header before it, so the current file version is set by hand in the read context.
class DeviceTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    CurrentReadContext().SetVersion(fileversion::kCurrent);
    dir = folder_.Path();
    // A fatal failure in SetUp makes gtest skip the test body, so no test writes files relative to
    // an empty path.
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override { LibraryTest::TearDown(); }
  quorvex::test::TempFolder folder_{"qsb_device_test"};
  fs::path dir;
};

// Positions in the pin, value and alias lists count from 1, and a cut moves the later entries up.
// An index outside the list is tolerated: reads give an empty result, cuts do nothing, and the two
// alias setters used here differ, as shown below.
TEST_F(DeviceTest, PinValueAndAliasLists) {
  Device d;
  EXPECT_EQ(d.PinAdd("A", qviPinFunction::qvPFGround), 1);
  d.PinAdd("B", qviPinFunction::qvPFNone);
  d.PinAdd("C", qviPinFunction::qvPFNone);
  EXPECT_EQ(d.PinAdd("A", qviPinFunction::qvPFNone), 1);  // found: function kept
  EXPECT_EQ(d.PinFunction(1), qviPinFunction::qvPFGround);
  // Position 4 shows that adding "A" again did not append a pin: A, B, C, then D.
  EXPECT_EQ(d.PinAdd("D", qviPinFunction::qvPFNone), 4);
  // Cutting B leaves A, C, D, so position 2 now names C.
  d.PinCut(2);
  EXPECT_EQ(d.PinCount(), 3);
  EXPECT_EQ(d.PinName(2), "C");
  EXPECT_EQ(d.LookUpPin("c"), 0);  // exact names
  d.PinCut(9);
  EXPECT_EQ(d.PinCount(), 3);
  EXPECT_EQ(d.PinName(0), "");

  // A new device already holds one blank value, which is why the first ValueAdd returns 1 and the
  // count does not grow to 2.
  EXPECT_EQ(d.ValueCount(), 1);
  EXPECT_EQ(d.ValueAdd(4700, qviValueType::qvVTOhm, 5, 5), 1);  // the blank slot is reused
  EXPECT_EQ(d.ValueAdd(1, qviValueType::qvVTWatt, 0, 0), 2);
  // The same index is cut twice on purpose: the watt value moves up to position 1 after the first
  // cut, and the second cut removes it.
  d.ValueCut(1);
  d.ValueCut(1);
  EXPECT_EQ(d.ValueCount(), 0);
  EXPECT_EQ(d.MeasuredValue(1), nullptr);
  EXPECT_EQ(d.ValueAdd(2, qviValueType::qvVTVolt, 0, 0), 1);

  d.AliasAdd("ACME", "X1", "A");
  d.AliasAdd("ACME", "X2", "B");
  d.SetEnterpriseRef(5, "NEW");  // outside: appended
  EXPECT_EQ(d.AliasCount(), 3);
  d.SetPartID(5, "lost");  // outside: nothing
  EXPECT_EQ(d.AliasCount(), 3);
  d.AliasCut(1);
  EXPECT_EQ(d.EnterprisePartID(1), "X2");

  Device keyed;
  // With no part name set, PartName answers with the key.
  keyed.SetKey("K");
  EXPECT_EQ(keyed.PartName(), "K");
}

TEST_F(DeviceTest, DeviceGivesPartsValueToleranceAndTypeOnce) {
  auto board = std::make_shared<CircuitBoard>();
  auto r1 = board->Parts()->Add("R1");
  auto r2 = board->Parts()->Add("R2");
  auto other = board->Parts()->Add("R3");
  auto device = std::make_shared<Device>();
  // The type is normalised when it is set: "resistor" is held as "RES", and that short form is
  // what the parts receive later.
  device->SetDeviceType("resistor");
  EXPECT_EQ(device->DeviceType(), "RES");
  device->ValueAdd(4700, qviValueType::qvVTOhm, 5, 5);
  r1->SetDevice(device);
  r2->SetDevice(device);
  // R3 gets a different device, so the counts of 2 below prove that ApplyToParts picks parts by
  // the device they hold and does not touch the whole list.
  other->SetDevice(std::make_shared<Device>());
  EXPECT_TRUE(device->pfIsDeviceUsed());

  EXPECT_EQ(device->ApplyToParts(*board->Parts(), qviDeviceProperty::qvDPMeasurement), 2);
  // 4700 ohm is shown as "4.7KO", and the equal tolerances 5 and 5 are joined into "+/-5%".
  EXPECT_EQ(part_links::Value(*r1), "4.7KO");
  EXPECT_EQ(part_links::Tolerance(*r2), "+/-5%");
  EXPECT_EQ(part_links::Value(*other), "");
  EXPECT_EQ(device->ApplyToParts(*board->Parts(), qviDeviceProperty::qvDPDeviceType), 2);
  EXPECT_EQ(part_links::PartType(*r2), "RES");

  auto fresh = board->Parts()->Add("R4");
  // R4 was never given this device through SetDevice. Applying the device directly still fills
  // value and tolerance and marks the part as applied.
  device->psApplyDeviceToPart(*fresh);
  EXPECT_EQ(part_links::Value(*fresh), "4.7KO");
  EXPECT_EQ(part_links::Tolerance(*fresh), "+/-5%");
  EXPECT_TRUE(part_links::pfIsDeviceApplied(*fresh));
  // Changing the device's value first makes a second application visible: if the applied mark were
  // ignored, "kept" would be overwritten with the text for 100 ohm.
  device->MeasuredValue(1)->SetValue(100);
  part_links::SetValue(*fresh, "kept");
  device->psApplyDeviceToPart(*fresh);  // once per part
  EXPECT_EQ(part_links::Value(*fresh), "kept");

  // A device without a type takes the part's.
  Device untyped;
  auto typed = board->Parts()->Add("C1");
  part_links::SetPartType(*typed, "CAP");
  // Here the type flows the other way, from the part to the device, because the device has none to
  // give.
  untyped.psApplyDeviceToPart(*typed);
  EXPECT_EQ(untyped.DeviceType(), "CAP");
}

// Device pins are matched to part pins by name. Pin "1" has a new name and becomes "B", pin "2"
// has none and stays as it is, and the new name of pin "9" goes nowhere because the part has no
// such pin.
TEST_F(DeviceTest, RenamesPartPinsAfterItsPins) {
  auto board = std::make_shared<CircuitBoard>();
  auto q1 = board->Parts()->Add("Q1");
  q1->PinAdd1("1", 1, 0, qviSides::qvTop, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  q1->PinAdd1("2", 2, 0, qviSides::qvTop, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  Device d;
  d.PinAdd("1", qviPinFunction::qvPFBase);
  d.PinAdd("2", qviPinFunction::qvPFEmitter);
  d.PinAdd("9", qviPinFunction::qvPFNone);  // no such part pin
  d.SetRenamePartPin(1, "B");
  d.SetRenamePartPin(3, "X");
  d.psRenamePartPins(*q1);
  EXPECT_EQ(part_links::PinName(*q1, 1), "B");
  EXPECT_EQ(part_links::PinName(*q1, 2), "2");
}

// Copy writes from the object it is called on into its argument.
TEST_F(DeviceTest, CopyReplacesTheTargetsListsAndCircuit) {
  Device source;
  source.SetPartName("R-10K");
  source.SetDeviceType("RES");
  source.AliasAdd("ACME", "R10K", "1");
  source.PinAdd("1", qviPinFunction::qvPFAnalog);
  source.SetPinCircuit(1, "A");
  source.PinAdd("2", qviPinFunction::qvPFAnalog);
  source.ValueAdd(10000, qviValueType::qvVTOhm, 1, 1);
  source.CircuitRef("R")->Element("R", "RES", "10000,OHM");

  Device target;
  // The target starts with more pins and values than the source, 3 against 2 and 2 against 1, so
  // an entry left over from before the copy would show in the counts.
  target.PinAdd("X", qviPinFunction::qvPFPower);
  target.PinAdd("Y", qviPinFunction::qvPFPower);
  target.PinAdd("Z", qviPinFunction::qvPFPower);
  target.AliasAdd("OLD", "O", "");
  target.ValueAdd(1, qviValueType::qvVTVolt, 0, 0);
  target.ValueAdd(2, qviValueType::qvVTVolt, 0, 0);
  source.Copy(&target);
  EXPECT_EQ(target.PinCount(), 2);
  EXPECT_EQ(target.PinName(1), "1");
  EXPECT_EQ(target.PinCircuit(1), "A");
  EXPECT_EQ(target.PinFunction(2), qviPinFunction::qvPFAnalog);
  EXPECT_EQ(target.AliasCount(), 1);
  EXPECT_EQ(target.ValueCount(), 1);
  ASSERT_NE(target.Circuit(), nullptr);
  // The pointers must differ while the element "R" is present: the circuit is duplicated, not
  // shared, so later changes to one device's circuit object do not replace the other's.
  EXPECT_NE(target.Circuit(), source.Circuit());
  EXPECT_NE(target.Circuit()->Elements().Item("R"), nullptr);

  // Two source pins of one name become one target pin: each pin's circuit goes to the pin it
  // became, so the pin after them keeps its own.
  Device twins;
  twins.PinAdd("A", qviPinFunction::qvPFAnalog);
  twins.PinAdd("B", qviPinFunction::qvPFAnalog);
  twins.PinAdd("C", qviPinFunction::qvPFAnalog);
  // PinAdd returns the existing pin for a name already held, so a repeated name can only be set up
  // here by renaming pin 2 afterwards.
  twins.SetPinName(2, "A");
  twins.SetPinCircuit(1, "c1");
  twins.SetPinCircuit(2, "c2");
  twins.SetPinCircuit(3, "c3");
  Device twinCopy;
  twins.Copy(&twinCopy);
  ASSERT_EQ(twinCopy.PinCount(), 2);
  EXPECT_EQ(twinCopy.PinName(2), "C");
  // The source pins A, A, C become A, C. Copying circuits by source position would put "c2" on the
  // second target pin, where "c3" belongs.
  EXPECT_EQ(twinCopy.PinCircuit(2), "c3");

  // The written text serves as a snapshot of the whole device. A copy that cleared its target
  // before reading the source would empty the device here.
  const std::string before = WrittenDevice(source);
  source.Copy(&source);  // onto itself: nothing is lost
  EXPECT_EQ(WrittenDevice(source), before);
}

// Writes a device, checks the exact text up to the circuit, reads it back and writes it again.
// Equal bytes at the end also cover the circuit, which the literal text leaves out.
TEST_F(DeviceTest, ElementRoundTripsByteIdentical) {
  Device d;
  d.SetKey("R-10K");
  d.SetPartName("R 10K|1%");
  d.SetDeviceType("RES");
  d.SetTag("tag");
  d.SetDescription("first line\r\nsecond line");
  d.SetPackageRef("0603");
  d.SetFamilyRef("F");
  d.AliasAdd("ACME", "R10|K", "B");
  d.PinAdd("1", qviPinFunction::qvPFAnalog);
  d.SetPinCircuit(1, "1");
  d.SetICTPinProperty(1, qviICTPinProperty::qvICTPPRequiresProbe, true);
  d.PinAdd("2", qviPinFunction::qvPFAnalog);
  d.ValueAdd(10000, qviValueType::qvVTOhm, 1, 1);
  // 0.125 has an exact binary form, so the float is written as "0.125" with no stray digits.
  d.ValueAdd(0.125f, qviValueType::qvVTWatt, 0, 0);
  auto circuit = d.CircuitRef("R");
  circuit->Element("R", "RES", "10000,OHM")->PinDef("1", "ANALOG");
  circuit->Node("A")->ConnectDef("R", "1", "Pin");

  const std::string text = WrittenDevice(d);
  // Line breaks are CR LF, and a "|" inside a text is written as "&pipe;" because "|" separates
  // the fields. A pin line starts with name, function number and circuit, and ends with the ICT
  // property bits. A value line holds type number, value, two tolerances and key before its last
  // flag.
  const std::string head =
      "<Device>\r\n<Key>R-10K</Key>\r\n<Name>R "
      "10K&pipe;1%</Name>\r\n<DeviceType>RES</DeviceType>\r\n<Tag>tag</Tag>\r\n"
      "<Desc>first line\r\nsecond "
      "line</Desc>\r\n<PackageRef>0603</PackageRef>\r\n<FamilyRef>F</FamilyRef>\r\n"
      "<Aliases>\r\n<Alias>ACME|R10&pipe;K|B</Alias>\r\n</Aliases>\r\n<PinDescriptions>\r\n"
      "<Desc>1|1|1|False|1</Desc>\r\n<Desc>2|1||False|0</Desc>\r\n</PinDescriptions>\r\n"
      "<Value>1|10000|1|1||False</Value>\r\n<Value>6|0.125|0|0||False</Value>\r\n<Circuit>\r\n";
  EXPECT_EQ(text.substr(0, head.size()), head);

  Device back;
  // The opening line is cut off, as the reader expects, and a line is put behind the element.
  // Getting "after" next proves that reading stops right behind the closing tag and takes nothing
  // of what follows.
  platform::MemoryTextReader in(text.substr(text.find('\n') + 1) + "after\r\n");
  back.psReadDeviceXML(in);
  EXPECT_EQ(in.LineInput(), "after");
  EXPECT_EQ(back.Description(), "first line\r\nsecond line");
  EXPECT_EQ(back.PartName(), "R 10K|1%");
  EXPECT_EQ(back.PartID(1), "R10|K");
  EXPECT_EQ(WrittenDevice(back), text);
}

// Every free text of a device file reads back as it was written, whatever "&pipe;", "&amp;",
// "&lt;" or "|" it holds; a text with neither "|" nor "&" is written as it stands.
TEST_F(DeviceTest, DeviceFileKeepsEveryTextAsWritten) {
  // The texts mix real separators with text that looks like an escape. "&amp;pipe;" is a telling
  // case: unescaped once too often, it would turn into "&pipe;" and then into "|".
  const std::vector<std::string> texts = {"A&pipe;B",  "A|B",   "A|&pipe;", "&amp;pipe;", "x &amp; y",
                                          "&lt;b&gt;", "a&b|c", "&quot;",   "<&amp;|",    "plain"};
  for (const std::string& text : texts) {
    Device source;
    // Each field gets its own prefix, so a text that lands in the wrong field fails the comparison
    // even though the rest of it is the same.
    source.SetKey("K" + text);
    source.SetPartName("N" + text);
    source.SetTag("T" + text);
    source.SetDescription("D" + text);
    source.SetPackageRef("P" + text);
    source.AliasAdd("E" + text, "I" + text, "R" + text);
    source.PinAdd("pin" + text, qviPinFunction::qvPFAnalog);
    source.SetPinCircuit(1, "c" + text);
    // A string value carries its content in ValueStr and not in the number, so the 0 passed here
    // is just a filler.
    source.ValueAdd(0, qviValueType::qvVTString, 0, 0);
    source.MeasuredValue(1)->SetValueStr("v" + text);
    source.MeasuredValue(1)->SetKey("k" + text);
    source.CircuitRef("C")->Element("R", "RES", "")->ValueDef("h" + text, "l" + text, "10,OHM");
    source.Circuit()->SetDescription("cd" + text);
    source.Circuit()->SetTag("ct" + text);
    source.Circuit()->Elements().Item("R")->SetDescription("ed" + text);
    source.Circuit()->Elements().Item("R")->SetTag("et" + text);
    source.Circuit()->Node("GND", "na" + text);
    const std::string path = (dir / "odd.qxd").string();
    source.Save(path);
    if (text == "plain") {  // written as it stands
      const std::string file = platform::ReadWholeFile(path);
      EXPECT_NE(file.find("<Alias>Eplain|Iplain|Rplain</Alias>"), std::string::npos);
      EXPECT_NE(file.find("<Value>13|vplain|0|0|kplain|False</Value>"), std::string::npos);
      EXPECT_NE(file.find("<HiLoPinRef>hplain|lplain</HiLoPinRef>"), std::string::npos);
    }

    Device back;
    // The receiving device has no key yet, so it takes the one from the file. A device that
    // already has a key keeps it, as DeviceFileSavesAndLoadsKeepingTheKey shows.
    back.Load(path);
    // The status is checked first because Load reports a failed read there and does not throw. The
    // text is added to the message to tell which round of the loop failed.
    ASSERT_EQ(State().fileStatus, qviFileStatus::qvFSDone) << text;
    EXPECT_EQ(back.Key(), "K" + text);
    EXPECT_EQ(back.PartName(), "N" + text);
    EXPECT_EQ(back.Tag(), "T" + text);
    EXPECT_EQ(back.Description(), "D" + text);
    EXPECT_EQ(back.PackageRef(), "P" + text);
    EXPECT_EQ(back.EnterpriseRef(1), "E" + text);
    EXPECT_EQ(back.PartID(1), "I" + text);
    EXPECT_EQ(back.PartRevision(1), "R" + text);
    EXPECT_EQ(back.PinName(1), "pin" + text);
    EXPECT_EQ(back.PinCircuit(1), "c" + text);
    ASSERT_NE(back.MeasuredValue(1), nullptr);
    EXPECT_EQ(back.MeasuredValue(1)->ValueStr(), "v" + text);
    EXPECT_EQ(back.MeasuredValue(1)->Key(), "k" + text);
    ASSERT_NE(back.Circuit(), nullptr);
    auto element = back.Circuit()->Elements().Item("R");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->HiValuePin(1), "h" + text);
    EXPECT_EQ(element->LoValuePin(1), "l" + text);
    EXPECT_EQ(back.Circuit()->Description(), "cd" + text);
    EXPECT_EQ(back.Circuit()->Tag(), "ct" + text);
    EXPECT_EQ(element->Name(), "R") << text;
    EXPECT_EQ(element->Description(), "ed" + text);
    EXPECT_EQ(element->Tag(), "et" + text);
    auto node = back.Circuit()->Nodes().Item("GND");
    ASSERT_NE(node, nullptr) << text;
    EXPECT_EQ(node->Name(), "GND");
    EXPECT_EQ(node->Access(), "na" + text);
  }
}

// Free texts holding another field's tag, or a bare word a reader once looked for, stay in their
// own field, in the device and its circuit, also inside the "|"-joined alias, pin, value and
// pin-reference lines. The type, package and family come as a GenCAM DEVICE record gives them.
TEST_F(DeviceTest, TextsHoldingTagsStayInTheirField) {
  // The list holds C string literals and the loop variable turns each into a std::string, which is
  // what lets the "T" + text expressions below join texts.
  for (const std::string text : {"see <Key> here", "uses <Name> tag", "x </CircuitElement> y",
                                 "a </Device> b", "</PinDescriptions></Aliases></ValueDef>",
                                 "see ElementTest here", "a HiLoPinRef b", "Object2 Item Type"}) {
    Device source;
    source.SetKey("K1");
    // The record's fields are name, type, package and family, in that order.
    source.psSetGCDeviceHeader({"N1", "DT" + text, "PK" + text, "F" + text});
    source.SetTag("T" + text);
    source.SetDescription("D" + text);
    source.AliasAdd("E" + text, "I" + text, "R" + text);
    source.PinAdd("pin" + text, qviPinFunction::qvPFAnalog);
    source.SetPinCircuit(1, "c" + text);
    // A plain pin behind the odd one shows that a closing tag inside the first pin's text did not
    // end the pin list early.
    source.PinAdd("last", qviPinFunction::qvPFGround);
    source.ValueAdd(0, qviValueType::qvVTString, 0, 0);
    source.MeasuredValue(1)->SetValueStr("v" + text);
    source.MeasuredValue(1)->SetKey("k" + text);
    auto circuit = source.CircuitRef("C");
    circuit->SetDescription("cd" + text);
    circuit->SetTag("ct" + text);
    auto element = circuit->Element("R", "RES", "");
    element->SetDescription("ed" + text);
    element->SetTag("et" + text);
    element->ValueDef("h" + text, "l" + text, "10,OHM");
    element->Value(1)->SetKey("ek" + text);
    circuit->Node("GND", "na" + text)->ConnectDef("R", "i" + text, "t" + text);
    const std::string path = (dir / "tags.qxd").string();
    source.Save(path);

    Device back;
    back.Load(path);
    ASSERT_EQ(State().fileStatus, qviFileStatus::qvFSDone) << text;
    EXPECT_EQ(back.Key(), "K1") << text;
    EXPECT_EQ(back.PartName(), "N1") << text;
    EXPECT_EQ(back.DeviceType(), "DT" + text);
    EXPECT_EQ(back.PackageRef(), "PK" + text);
    EXPECT_EQ(back.FamilyRef(), "F" + text);
    EXPECT_EQ(back.Tag(), "T" + text);
    EXPECT_EQ(back.Description(), "D" + text);
    ASSERT_EQ(back.AliasCount(), 1) << text;
    EXPECT_EQ(back.EnterpriseRef(1), "E" + text);
    EXPECT_EQ(back.PartID(1), "I" + text);
    EXPECT_EQ(back.PartRevision(1), "R" + text);
    ASSERT_EQ(back.PinCount(), 2) << text;
    EXPECT_EQ(back.PinName(1), "pin" + text);
    EXPECT_EQ(back.PinCircuit(1), "c" + text);
    EXPECT_EQ(back.PinName(2), "last");
    ASSERT_EQ(back.ValueCount(), 1) << text;
    EXPECT_EQ(back.MeasuredValue(1)->ValueStr(), "v" + text);
    EXPECT_EQ(back.MeasuredValue(1)->Key(), "k" + text);
    ASSERT_NE(back.Circuit(), nullptr);
    EXPECT_EQ(back.Circuit()->Description(), "cd" + text);
    EXPECT_EQ(back.Circuit()->Tag(), "ct" + text);
    auto backElement = back.Circuit()->Elements().Item("R");
    ASSERT_NE(backElement, nullptr) << text;
    EXPECT_EQ(backElement->Name(), "R");
    EXPECT_EQ(backElement->HiValuePin(1), "h" + text);
    EXPECT_EQ(backElement->LoValuePin(1), "l" + text);
    EXPECT_EQ(backElement->Description(), "ed" + text);
    EXPECT_EQ(backElement->Tag(), "et" + text);
    // No test was set on the element, so this must stay empty even in the round whose texts
    // contain "ElementTest".
    EXPECT_EQ(backElement->Test(), "") << text;
    ASSERT_NE(backElement->Value(1), nullptr);
    // The number must survive beside the odd pin references and key: a field shifted in the joined
    // line would change it.
    EXPECT_FLOAT_EQ(backElement->Value(1)->Value(), 10) << text;
    EXPECT_EQ(backElement->Value(1)->Key(), "ek" + text);
    auto node = back.Circuit()->Nodes().Item("GND");
    ASSERT_NE(node, nullptr) << text;
    EXPECT_EQ(node->Access(), "na" + text);
    ASSERT_EQ(node->Connections().Count(), 1) << text;
    auto connection = node->Connections().Item(1);
    // A connection's key is made of the object and item references joined by a dot, so "R" and the
    // item text give "R.i" followed by the text.
    EXPECT_EQ(connection->Key(), "R.i" + text);
    EXPECT_EQ(connection->ObjectRef(), "R") << text;
    EXPECT_EQ(connection->ItemRef(), "i" + text);
    EXPECT_EQ(connection->ConnectType(), "t" + text);
  }
}

// Device files written before "&" was escaped beside "|" read as they always did.
TEST_F(DeviceTest, OlderDeviceTextsReadAsBefore) {
  // Both old habits appear here: "&pipe;" still becomes "|", while a bare "&" that starts no known
  // escape, as in "A&B" or "c&d", stays as it is.
  platform::MemoryTextReader in(
      "<Key>K&pipe;1</Key>\r\n<Name>A&B</Name>\r\n<Aliases>\r\n<Alias>ACME|R&pipe;1|B&C</Alias>\r\n"
      "</Aliases>\r\n<PinDescriptions>\r\n<Desc>P&pipe;|1|c&d|False|0</Desc>\r\n</PinDescriptions>\r\n"
      "<Value>13|s&pipe;t|0|0|k&pipe;|False</Value>\r\n</Device>\r\n");
  Device d;
  d.psReadDeviceXML(in);
  EXPECT_EQ(d.Key(), "K|1");
  EXPECT_EQ(d.PartName(), "A&B");
  EXPECT_EQ(d.PartID(1), "R|1");
  EXPECT_EQ(d.PartRevision(1), "B&C");
  EXPECT_EQ(d.PinName(1), "P|");
  EXPECT_EQ(d.PinCircuit(1), "c&d");
  EXPECT_EQ(d.MeasuredValue(1)->ValueStr(), "s|t");
  EXPECT_EQ(d.MeasuredValue(1)->Key(), "k|");
}

// A device without a name of its own is given its key as its name when the name is asked for: the
// name then stays when the key changes, and the element carries it.
TEST_F(DeviceTest, AskingTheNameOfAnUnnamedDeviceGivesItItsKey) {
  Device d;
  d.SetKey("C-100N");
  // This check has to come before the first PartName call, because that call stores the key as the
  // name and from then on a name line is written.
  EXPECT_EQ(WrittenDevice(d).find("<Name>"), std::string::npos);  // never asked: no name line
  EXPECT_EQ(d.PartName(), "C-100N");
  d.SetKey("C-220N");
  EXPECT_EQ(d.PartName(), "C-100N");
  EXPECT_NE(WrittenDevice(d).find("<Key>C-220N</Key>\r\n<Name>C-100N</Name>\r\n"), std::string::npos);
}

// Clearing a pin's ICT property takes away only its own bits: the integer the device file carries
// never goes below 0, and clearing a property twice does not bring another one back.
TEST_F(DeviceTest, ClearingAnIctPropertyKeepsTheOthers) {
  using P = qviICTPinProperty;
  Device d;
  d.PinAdd("1", qviPinFunction::qvPFNone);
  d.SetICTPinProperty(1, P::qvICTPPRequiresProbe, true);
  // The probe property is bit 1 and the pull-up bit 2, as the last field of the pin line shows.
  // Plain subtraction of a bit that is not set would give 1 - 2 = -1 here; the value has to stay
  // 1.
  d.SetICTPinProperty(1, P::qvICTPPRequiresPullUp, false);  // not set: nothing to take away
  EXPECT_NE(WrittenDevice(d).find("<Desc>1|0||False|1</Desc>"), std::string::npos);
  d.SetICTPinProperty(1, P::qvICTPPRequiresPullUp, true);
  d.SetICTPinProperty(1, P::qvICTPPRequiresProbe, false);
  // Both properties gave 3, and the first clearing left 2. Subtracting again would give 1, which
  // reads as the probe property being back and the pull-up gone.
  d.SetICTPinProperty(1, P::qvICTPPRequiresProbe, false);
  EXPECT_NE(WrittenDevice(d).find("<Desc>1|0||False|2</Desc>"), std::string::npos);
  d.SetICTPinProperty(1, P::qvICTPPRequiresPullUp, false);
  EXPECT_FALSE(d.ICTPinProperty(1, P::qvICTPPRequiresProbe));
}

// A device file that fails part-way leaves the device under the key it had.
TEST_F(DeviceTest, AFailedLoadKeepsTheKey) {
  const std::string path = (dir / "broken.qxd").string();
  // The key L stands ahead of an alias line with two fields where three are needed, and the
  // element has no closing tag.
  platform::WriteWholeFile(path, "<Device>\r\n<Key>L</Key>\r\n<Aliases>\r\n<Alias>only|two</Alias>\r\n");
  Device d;
  d.SetKey("K");
  d.Load(path);
  // Load ends in an error status and raises nothing, unlike psReadDeviceXML, which throws on such
  // a line.
  EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSDoneErrors);
  EXPECT_EQ(d.Key(), "K");
}

// A second pin list for one device replaces the first whole.
TEST_F(DeviceTest, ASecondPinListReplacesTheFirst) {
  platform::MemoryTextReader in(
      "<PinDescriptions>\r\n<Desc>1|1|a</Desc>\r\n<Desc>2|1|a</Desc>\r\n</PinDescriptions>\r\n"
      "<PinDescriptions>\r\n<Desc>G|18|b</Desc>\r\n</PinDescriptions>\r\n</Device>\r\n");
  Device d;
  d.psReadDeviceXML(in);
  // Appending would give 3 pins, and overwriting by position would leave 2; just one pin may
  // remain.
  ASSERT_EQ(d.PinCount(), 1);
  EXPECT_EQ(d.PinName(1), "G");
  EXPECT_EQ(d.PinFunction(1), qviPinFunction::qvPFGround);
}

TEST_F(DeviceTest, ElementReadingEdges) {
  // Description lines lose their blanks; a closing tag in lower case ends the element; a pin
  // of three fields keeps the defaults.
  platform::MemoryTextReader in(
      "<Key>K</Key>\r\n<Desc>one\r\n\r\n   two  </Desc>\r\n<PinDescriptions>\r\n<Desc>1|4|c</Desc>\r\n"
      "</PinDescriptions>\r\n</device>\r\n<Key>NOT</Key>\r\n");
  Device d;
  d.psReadDeviceXML(in);
  // The empty line inside the description is dropped as well, so three lines read back as two.
  EXPECT_EQ(d.Description(), "one\r\ntwo");
  EXPECT_EQ(d.PinFunction(1), qviPinFunction::qvPFAnode);
  EXPECT_FALSE(d.ICTPinProperty(1, qviICTPinProperty::qvICTPPRequiresProbe));
  // The second key stands behind the lower-case closing tag, so reading it would mean the reader
  // ran past the end of the element.
  EXPECT_EQ(d.Key(), "K");

  Device damaged;
  platform::MemoryTextReader bad(
      "<Key>K</Key>\r\n<Aliases>\r\n<Alias>only|two</Alias>\r\n</Aliases>\r\n</Device>\r\n");
  try {
    damaged.psReadDeviceXML(bad);
    // FAIL returns from the test without throwing, so the handler below sees nothing but errors
    // raised by the reader.
    FAIL() << "a short alias line must be refused";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), 1008);
    EXPECT_EQ(e.Source(), "Device");
    // The message quotes the offending line as it stood in the text, which lets a user find it in
    // the file.
    EXPECT_EQ(e.Description(), "Error Parsing XML File, Device, Line: <Alias>only|two</Alias>");
  }
  // The reader does not undo what it took in before the error, so the key read earlier stays.
  // Keeping the former key is the work of Load.
  EXPECT_EQ(damaged.Key(), "K");
}

TEST_F(DeviceTest, DeviceFileSavesAndLoadsKeepingTheKey) {
  Device source;
  source.SetKey("L");
  source.SetDeviceType("CAP");
  source.ValueAdd(1e-7f, qviValueType::qvVTFarad, 10, 10);
  const std::string path = (dir / "cap.qxd").string();
  source.Save(path);
  const std::string file = platform::ReadWholeFile(path);
  // Searching backwards from position 0 can match at the very start alone, so this checks that the
  // version line opens the file, ahead of the device element.
  EXPECT_EQ(file.rfind("<QuorvexVersion>", 0), 0u);
  EXPECT_NE(file.find("\r\n<Device>\r\n<Key>L</Key>\r\n"), std::string::npos);

  ResetLibraryState();  // no System yet: the load creates it
  Device target;
  target.SetKey("K");
  // The file lists no pins, so this one must be gone after the load: apart from the key, loading
  // replaces the device's content and does not merge into it.
  target.PinAdd("old", qviPinFunction::qvPFNone);
  target.Load(path);
  EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSDone);
  EXPECT_EQ(target.Key(), "K");
  EXPECT_EQ(target.DeviceType(), "CAP");
  EXPECT_EQ(target.PinCount(), 0);
  EXPECT_FLOAT_EQ(target.MeasuredValue(1)->pTol(), 10);  // read with the current separator

  // While another load works nothing is touched.
  State().fileStatus = qviFileStatus::qvFSWorking;
  Device busy;
  busy.Load(path);
  EXPECT_EQ(busy.DeviceType(), "");
  // The status has to be taken back by hand, otherwise the next load would be ignored too and the
  // missing file would go unnoticed.
  State().fileStatus = qviFileStatus::qvFSNone;

  // A missing file ends with "done with errors", raising nothing.
  busy.Load((dir / "missing.qxd").string());
  EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSDoneErrors);
  // The running mark must be cleared on the failing path as well as on success.
  EXPECT_FALSE(State().loadRunning);

  // A save into a folder that does not exist raises 1004.
  try {
    // Saving reports failure by throwing, where loading reports it through the status, so callers
    // have to handle the two differently.
    source.Save((dir / "no" / "such" / "x.qxd").string());
    FAIL();
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), 1004);
  }
}

TEST_F(DeviceTest, ValuesAndPinsFromTexts) {
  Device d;
  // The last two texts are the minus and the plus tolerance, in that order. The unit is left
  // empty, and "4.7K" is read as 4700.
  d.Value("4.7K", "", "5%", "10%");
  auto v = d.MeasuredValue(1);
  EXPECT_FLOAT_EQ(v->Value(), 4700);
  EXPECT_EQ(v->ValueType(), qviValueType::qvVTOhm);  // guessed from the text
  EXPECT_FLOAT_EQ(v->nTol(), 5);
  EXPECT_FLOAT_EQ(v->pTol(), 10);
  // The first three texts are the pin's name, function and circuit; the function is given by its
  // name "POWER" and turned into the enum value.
  d.PinDesc("A1", "POWER", "1", "", "", "TTL");
  EXPECT_EQ(d.PinFunction(1), qviPinFunction::qvPFPower);
  EXPECT_EQ(d.PinCircuit(1), "1");
  EXPECT_EQ(d.pfGetDeviceValueText(1), "4.7KO");
  EXPECT_EQ(d.pfGetDeviceValueText(7), "");
}

// The circuit is a chain: R joins A and B, C joins B and G. A look-up finds an element when its
// two pins sit on the two nodes asked for.
TEST_F(DeviceTest, ElementValuesBetweenNodes) {
  Device d;
  auto circuit = d.CircuitRef("RC");
  auto r = circuit->Element("R", "RES", "100,OHM");
  r->PinDef("1", "");
  r->PinDef("2", "");
  auto c = circuit->Element("C", "CAP", "0.000001,FARAD");
  c->PinDef("1", "");
  c->PinDef("2", "");
  circuit->Node("A")->ConnectDef("R", "1", "Pin");
  circuit->Node("B")->ConnectDef("R", "2", "Pin");
  circuit->Node("B")->ConnectDef("C", "1", "Pin");
  circuit->Node("G")->ConnectDef("C", "2", "Pin");
  // -1 marks "not found". The look-up leaves an output alone when no element of that kind joins
  // the nodes, so callers must set a start value themselves.
  float res = -1, ind = -1, cap = -1;
  d.psGetElementValuesBetweenNodes("A", "B", res, ind, cap);
  EXPECT_FLOAT_EQ(res, 100);
  EXPECT_FLOAT_EQ(ind, -1);
  d.psGetElementValuesBetweenNodes("B", "G", res, ind, cap);
  EXPECT_FLOAT_EQ(cap, 1e-6f);
  // Reset first, because the 100 from the earlier call would otherwise let the next check pass
  // without a result.
  res = -1;
  d.psGetElementValuesBetweenNodes("B", "A", res, ind, cap);  // the element joins them either way
  EXPECT_FLOAT_EQ(res, 100);
  res = -1;
  // A and G are connected through B alone. The look-up does not follow paths across other nodes,
  // so R and C are not combined and res keeps its -1.
  d.psGetElementValuesBetweenNodes("A", "G", res, ind, cap);  // no element joins these
  EXPECT_FLOAT_EQ(res, -1);
}

}  // namespace
}  // namespace qsb
