// The device library: keys and look-ups, its element and file, and the GenCAM DEVICES section.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_context.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

std::string WrittenDevices(const Devices& devices, bool onlyUsed = false) {
  platform::MemoryTextWriter out;
  psWriteDevicesXML(devices, out, "", onlyUsed);
  return out.Text();
}

DeviceSectionRecord Rec(std::string keyword, std::string params) {
  DeviceSectionRecord r;
  r.Code = keyword.empty() ? 32 : static_cast<int16_t>(keyword[0]);
  r.Keyword = std::move(keyword);
  r.Params = std::move(params);
  return r;
}

class DevicesTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    CurrentReadContext().SetVersion(fileversion::kCurrent);
    dir = folder_.Path();
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override { LibraryTest::TearDown(); }
  // The parse errors recorded, as "keyword number".
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    const LoadErrorList& list = State().loadErrors;
    for (int32_t i = 1; i <= list.count; ++i)
      out.push_back(list.slots[static_cast<size_t>(i)].keyword + " " +
                    std::to_string(list.slots[static_cast<size_t>(i)].number));
    return out;
  }
  quorvex::test::TempFolder folder_{"qsb_devices_test"};
  fs::path dir;
};

TEST_F(DevicesTest, AddAndDeviceKeepOneDevicePerKey) {
  Devices devices;
  auto first = devices.Add("R-10K", "R-10K");
  EXPECT_EQ(devices.Add("other", "r-10k"), first);  // held: returned unchanged
  EXPECT_EQ(first->Key(), "R-10K");
  auto loose1 = devices.Add("X");
  auto loose2 = devices.Add("X");
  EXPECT_NE(loose1, loose2);
  EXPECT_EQ(devices.Count(), 3);
  EXPECT_THROW(devices.Remove("missing"), platform::Error);
  EXPECT_EQ(devices.Item("missing"), nullptr);

  auto d = devices.Device("74HC00", "LOGIC", "SO14", "HC");
  EXPECT_EQ(devices.Device("74HC00", "other", "", ""), d);
  EXPECT_EQ(d->DeviceType(), "LOGIC");  // "OTHER" keeps the type the device has
  EXPECT_EQ(d->PackageRef(), "SO14");
  EXPECT_EQ(d->FamilyRef(), "");  // always set
  EXPECT_EQ(devices.Device("NEW", "", "", "")->DeviceType(), "OTHER");

  devices.SetName("Lib");
  devices.SetName("");
  EXPECT_EQ(devices.Name(), "Lib");
}

// A name is matched as a pattern, on part names and then on alias part IDs; a device whose part
// number is written like a pattern is first found as the name it is.
TEST_F(DevicesTest, LookUpFindsNamesThenPatterns) {
  Devices devices;
  auto plain = devices.Add("P", "P");
  plain->SetPartName("74HC00");
  plain->AliasAdd("ACME", "SN74HC00N", "");
  auto wild = devices.Add("W", "W");
  wild->SetPartName("74HC*");
  auto bracket = devices.Add("B", "B");
  bracket->SetPartName("[A]1");

  const struct {
    const char* name;
    std::shared_ptr<Device> found;
  } cases[] = {{" 74hc00 ", plain}, {"sn74hc00n", plain}, {"74HC0*", plain}, {"7?hc#0", plain},
               {"SN74*", plain},    {"74HC*", wild},      {"[A]1", bracket}, {"A1", nullptr},
               {"XYZ*", nullptr},   {"[A", nullptr}};
  for (const auto& c : cases) EXPECT_EQ(devices.LookUp(c.name), c.found) << c.name;
}

TEST_F(DevicesTest, LibraryElementWritesAllOrUsedDevices) {
  Devices devices;
  EXPECT_EQ(WrittenDevices(devices), "");
  devices.SetName("Lib");
  devices.Add("A", "A");
  devices.Add("B", "B")->psSetDeviceUsed(true);
  const std::string all = WrittenDevices(devices);
  EXPECT_EQ(all,
            "<Devices>\r\n<Name>Lib</Name>\r\n<Device>\r\n<Key>A</Key>\r\n<Value>0|0|0|0||False</Value>\r\n"
            "</Device>\r\n<Device>\r\n<Key>B</Key>\r\n<Value>0|0|0|0||False</Value>\r\n</Device>\r\n</"
            "Devices>\r\n");
  EXPECT_EQ(WrittenDevices(devices, true).find("<Key>A</Key>"), std::string::npos);

  // Reading adds the devices; a key already held is dropped.
  Devices read;
  read.Add("A", "A")->SetTag("mine");
  platform::MemoryTextReader in(all.substr(all.find('\n') + 1));
  int16_t v[3] = {0, 0, 0};
  psReadDevicesXML(read, in, v[0], v[1], v[2]);
  EXPECT_EQ(read.Count(), 2);
  EXPECT_EQ(read.Item("A")->Tag(), "mine");
  EXPECT_EQ(read.Name(), "Lib");

  platform::MemoryTextReader cut("<Device>\r\n<Key>C</Key>\r\n</Device>\r\n");
  try {
    psReadDevicesXML(read, cut, v[0], v[1], v[2]);
    FAIL() << "a block without its end must be refused";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), 1008);
    EXPECT_EQ(e.Source(), "Devices");
  }
  EXPECT_NE(read.Item("C"), nullptr);  // what was read stays
}

TEST_F(DevicesTest, LibraryFileRoundTripsAndAddsToWhatIsHeld) {
  Devices devices;
  auto d = devices.Device("R-10K", "RES", "0603", "");
  d->ValueAdd(10000, qviValueType::qvVTOhm, 1, 1);
  d->PinAdd("1", qviPinFunction::qvPFAnalog);
  const std::string path = (dir / "lib.qxl").string();
  devices.Save(path);
  const std::string file = platform::ReadWholeFile(path);

  Devices loaded;
  loaded.Add("OWN", "OWN");
  loaded.Load(path);
  EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSDone);
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.Item(1)->Key(), "OWN");
  loaded.Remove("OWN");
  const std::string again = (dir / "again.qxl").string();
  loaded.Save(again);
  EXPECT_EQ(platform::ReadWholeFile(again), file);

  // Without its closing line the devices still load and the status tells of the error.
  platform::WriteWholeFile(path, file.substr(0, file.find("</Devices>")));
  State().fileStatus = qviFileStatus::qvFSNone;
  Devices partial;
  partial.Load(path);
  EXPECT_EQ(partial.Count(), 1);
  EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSDoneErrors);
  EXPECT_FALSE(State().loadRunning);
}

TEST_F(DevicesTest, GenCamSectionBuildsDevices) {
  Devices devices;
  const std::vector<DeviceSectionRecord> records = {
      Rec("PINOUT", "x"),  // before any device: passed over
      Rec("DEVICE", "R10K|RES|0603"),
      Rec("PART", "ACME|R10K-1"),
      Rec("ALIAS", "OTHER|R10K-2|B"),
      Rec("ALTERNATE", "R10K-ALT|x"),
      Rec("VALUE", "10000|OHM|1|2"),
      Rec("PINDESC", "1|ANALOG|1"),
      Rec("pindesc", "2|ANALOG|1"),  // lower case: not dispatched, but still part of the run
      Rec("PINDESC", "3||2|SYM|S3|FAM"),
      Rec("PINOUT", "x"),  // after a device: invalid keyword
      Rec("VALUE", "5"),   // only a number: parse error, slot still taken
      Rec("GROUP", "LIB1"),
      Rec("DEVICE", "C1U|CAP|0805|F1"),
      Rec("DEVICE", "BAD|ONLY"),      // too few fields: reported, the section goes on
      Rec("VALUE", "1|VOLT"),         // no current device: passed over
      Rec("DEVICE", "C1U|CAP|1206"),  // the same device again: one object, new header
      Rec("ZAP", "x"),
  };
  psReadGCDevicesSection(devices, records);
  ASSERT_EQ(devices.Count(), 2);
  auto r = devices.Item("R10K");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->DeviceType(), "RES");
  EXPECT_EQ(r->AliasCount(), 2);
  EXPECT_EQ(r->PartRevision(1), "");
  EXPECT_EQ(r->PartRevision(2), "B");
  EXPECT_EQ(r->pfAlternateCount(), 1);
  EXPECT_EQ(r->PinCount(), 3);
  EXPECT_EQ(r->PinName(2), "2");
  EXPECT_EQ(r->PinCircuit(3), "2");
  EXPECT_EQ(r->PinFunction(3), qviPinFunction::qvPFNone);
  EXPECT_FLOAT_EQ(r->MeasuredValue(1)->pTol(), 2);
  EXPECT_EQ(r->ValueCount(), 2);
  EXPECT_FLOAT_EQ(r->MeasuredValue(2)->Value(), 5);

  auto c = devices.Item("LIB1.C1U");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->PartName(), "C1U");
  EXPECT_EQ(c->PackageRef(), "1206");
  EXPECT_EQ(c->FamilyRef(), "F1");  // not in the later header: kept
  EXPECT_EQ(Errors(), (std::vector<std::string>{"PINOUT 1013", "VALUE 1011", "DEVICE 1011", "ZAP 1013"}));
  // Errors after the GROUP record name its group.
  EXPECT_EQ(State().loadErrors.slots[2].group, "");
  EXPECT_EQ(State().loadErrors.slots[3].group, "LIB1");
  EXPECT_EQ(State().loadErrors.slots[4].group, "LIB1");
  EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSWorkingWithErrors);
}

}  // namespace
}  // namespace qsb
