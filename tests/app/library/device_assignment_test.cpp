// Devices made from parts, devices given to parts, and the merge from the library folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/base/program_settings.h"
#include "app/library/device_assignment.h"
#include "app/library/device_editor_state.h"
#include "app/library/device_library_state.h"
#include "app/library/device_type_tables.h"
#include "app/library/value_entry.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/import_context.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/progress_bar.h"
#include "tests/app/library/library_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

// Runs the device assignment functions on a board built part by part, on a temporary library
// folder, and on an imported board. Parts get devices built from their type, value and pins, or
// take a library device after a question about pin counts. The merge goes the other way: it
// matches device files with devices already in the product and fills those in. Message box answers
// are queued before the call that asks, and the merge leaves its keys in DeviceLib(), where the
// tests read them.
class DeviceAssignmentTest : public LibraryTest {
 protected:
  std::shared_ptr<qsb::Part> AddPart(const std::string& name, const std::string& type,
                                     const std::string& value, int pins) {
    auto part = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
    part->SetPartType(type);
    part->SetValue(value);
    for (int i = 1; i <= pins; ++i) part->PinAdd(std::to_string(i), 1.0f + i * 0.1f, 1, qsb::qviSides::qvTop);
    return part;
  }
  // A device file in the library folder (relative path).
  void WriteLibraryDevice(const std::string& relative, const std::string& partName, const std::string& alias,
                          const std::string& type) {
    // The device is known by partName and not by its file name, so the two can differ. The alias,
    // when given, is a second name under which a product device can match this file.
    qsb::Device device(partName);
    device.SetKey(partName);
    device.SetDeviceType(type);
    device.SetDescription("from " + relative);
    if (!alias.empty()) device.AliasAdd("ENT", alias, "A");
    const auto path = folder_.Path() / relative;
    std::filesystem::create_directories(path.parent_path());
    device.Save(path.string());
  }
  quorvex::test::TempFolder folder_{"qx_device_library"};
};

TEST_F(DeviceAssignmentTest, DevicesMadeFromParts) {
  auto r12 = AddPart("R12", "RES", "4.7K", 2);
  // The name is type and value joined by an underscore; with an empty value the part's own name
  // takes its place, giving "RES_R12".
  EXPECT_EQ(gfBuildDeviceNameForPart(*r12), "RES_4.7K");
  r12->SetValue("");
  EXPECT_EQ(gfBuildDeviceNameForPart(*r12), "RES_R12");
  r12->SetValue("4.7K");
  r12->SetTolerance("5%");

  // The value and tolerance texts must be on the part by now, since the device is built from them:
  // "4.7K" becomes 4700 ohms and "5%" a plus tolerance of 5.
  auto device = gfAddDeviceForPart("RES_4.7K", r12);
  ASSERT_TRUE(device);
  EXPECT_EQ(r12->Device(), device);
  EXPECT_EQ(device->DeviceType(), "RES");
  ASSERT_EQ(device->ValueCount(), 1);
  EXPECT_EQ(device->MeasuredValue(1)->Value(), 4700.0f);
  EXPECT_EQ(device->MeasuredValue(1)->ValueType(), qsb::qviValueType::qvVTOhm);
  EXPECT_EQ(device->MeasuredValue(1)->pTol(), 5.0f);
  ASSERT_EQ(device->PinCount(), 2);
  EXPECT_EQ(device->PinFunction(2), qsb::qviPinFunction::qvPFAnalog);

  // A resistor first used by a part of 8 pins becomes a pack with 8 no-connect pins.
  auto rn1 = AddPart("RN1", "RES", "", 8);
  auto pack = gfAddDeviceForPart("RES_RN1", rn1);
  EXPECT_EQ(pack->DeviceType(), "RPCK");
  ASSERT_EQ(pack->PinCount(), 8);
  EXPECT_EQ(pack->PinName(8), "8");
  EXPECT_EQ(pack->PinFunction(5), qsb::qviPinFunction::qvPFIntNC);

  auto d1 = AddPart("D1", "DIODE", "", 2);
  auto diode = gfAddDeviceForPart("DIODE_D1", d1);
  // Unlike the resistor's pins, which become Analog, a diode's pins are left without a function.
  EXPECT_EQ(diode->PinFunction(1), qsb::qviPinFunction::qvPFNone);

  // A device with pins keeps them, but a capacitor on a 3-pin part still becomes a pack.
  auto c3 = AddPart("C3", "CAP", "22", 3);
  auto cap = product->Devices().Add("CAPDEV", "CAPDEV");
  cap->SetDeviceType("CAP");
  cap->PinAdd("X", qsb::qviPinFunction::qvPFNone);
  cap->ValueAdd(1e-6f, qsb::qviValueType::qvVTFarad, 0, 0);
  c3->SetDevice(cap);
  gsSetDeviceValueFromText(*c3, cap.get(), "22", "");
  EXPECT_EQ(cap->MeasuredValue(1)->Value(), 1e-6f);  // 22 farads is no capacitance
  // This call receives only the device, so the part had to be linked by SetDevice before. The
  // three pins of C3 decide the change to CPCK, while the device's single pin "X" stays as it was.
  gsAddDevicePinsFromPart(cap.get());
  EXPECT_EQ(cap->DeviceType(), "CPCK");
  EXPECT_EQ(cap->PinCount(), 1);

  auto r0 = AddPart("R0", "RES", "0 Ohm", 2);
  auto zero = product->Devices().Add("ZERO", "ZERO");
  zero->ValueAdd(5, qsb::qviValueType::qvVTOhm, 0, 0);
  gsSetDeviceValueFromText(*r0, zero.get(), "0 Ohm", "");
  EXPECT_TRUE(zero->MeasuredValue(1)->AllowZeroValue());

  EXPECT_TRUE(gfIsDeviceInUse(device.get()));
  // R0 only lent its value text and was never given this device, so the device counts as unused;
  // R12 still holds the other one.
  EXPECT_FALSE(gfIsDeviceInUse(zero.get()));
}

TEST_F(DeviceAssignmentTest, PartsCountedByTypeAndUnnamedDevicesNamed) {
  AddPart("R1", "RES", "1K", 2);
  AddPart("R2", "RES", "2K", 2);
  auto c1 = AddPart("C1", "CAP", "1u", 2);
  // The leftover 99 shows that the list is rebuilt and not added to: had it survived, the total
  // below would be 102 instead of 2 + 1 = 3.
  std::vector<int32_t> counts = {99};
  gsCountPartsByDeviceType(*board, counts);
  ASSERT_EQ(counts.size(), 46u);
  EXPECT_EQ(counts[28], 2);  // RES
  EXPECT_EQ(counts[2], 1);   // CAP
  int32_t total = 0;
  for (int32_t n : counts) total += n;
  EXPECT_EQ(total, 3);

  // This device is not in the product's list and can be reached only through C1, so the naming has
  // to go by way of the board's parts. It gets the bare type, without a value behind it.
  auto unnamed = std::make_shared<qsb::Device>();
  unnamed->SetDeviceType("CAP");
  c1->SetDevice(unnamed);
  ASSERT_EQ(unnamed->PartName(), "");
  gsSetDevicePartNamesFromParts(*board);
  EXPECT_EQ(unnamed->PartName(), "CAP");
}

TEST_F(DeviceAssignmentTest, AssignAsksAboutPinCounts) {
  auto u1 = AddPart("U1", "CAP", "", 3);
  auto library = std::make_shared<qsb::Device>("LIB2");
  library->SetKey("LIB2");
  library->PinAdd("1", qsb::qviPinFunction::qvPFAnalog);
  library->PinAdd("2", qsb::qviPinFunction::qvPFAnalog);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  gsAssignDeviceToPart(u1, library);
  EXPECT_EQ(messages->Last().text, "Device pin count does not match part pin count!  Continue?");
  EXPECT_EQ(messages->Last().title, "Assign Device To Part");
  EXPECT_FALSE(u1->Device());
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  gsAssignDeviceToPart(u1, library);
  ASSERT_TRUE(u1->Device());
  // The part does not get the library object itself but the product's own device under the same
  // key. That one keeps its 2 pins even though the part has 3.
  EXPECT_NE(u1->Device(), library);
  EXPECT_EQ(u1->Device(), product->Devices().Item("LIB2"));
  EXPECT_EQ(u1->Device()->PinCount(), 2);
}

TEST_F(DeviceAssignmentTest, MergeFromLibraryFolder) {
  // Each file tests one way to match: by name, by an alias inside the file, by an alias on the
  // product's device, and by a name two folders down. The last is not found, because the search
  // goes only one level below the folder.
  WriteLibraryDevice("top.qxd", "TOP", "", "RES");
  WriteLibraryDevice("sub/aliased.qxd", "LIBNAME", "PRODNAME", "CAP");
  WriteLibraryDevice("sub/byalias.qxd", "BYALIAS", "", "IND");
  WriteLibraryDevice("sub/deep/deep.qxd", "DEEP", "", "RES");
  std::ofstream(folder_.Path() / "notes.txt") << "<Device>\n";
  std::ofstream(folder_.Path() / "junk.bin") << "no device here";

  qsb::Devices& devices = product->Devices();
  devices.Add("TOP", "TOP");
  devices.Add("PRODNAME", "PRODNAME");
  auto byAlias = devices.Add("OTHERNAME", "OTHERNAME");
  byAlias->AliasAdd("ENT", "BYALIAS", "A");
  devices.Add("DEEP", "DEEP");
  // This device shares the part name "TOP" with another one, so the same file fits both. Its tag
  // marks it as complete, and the second argument of the merge decides whether such devices are
  // skipped.
  auto complete = devices.Add("COMPLETE", "COMPLETE");
  complete->SetPartName("TOP");
  complete->SetTag("CMP|2");

  platform::ProgressBar bar;
  bar.SetMax(100);
  // The three are TOP, PRODNAME and OTHERNAME. The two stray files add nothing, although one of
  // them contains "<Device>".
  EXPECT_EQ(gfLoadDevicesFromFolder(folder_.Path().string(), true, devices, &bar), 3);
  EXPECT_EQ(bar.Value(), 80);
  EXPECT_EQ(devices.Item("TOP")->DeviceType(), "RES");
  EXPECT_EQ(devices.Item("PRODNAME")->DeviceType(), "CAP");
  // The file calls this device "LIBNAME", yet the product's key must survive the merge.
  EXPECT_EQ(devices.Item("PRODNAME")->Key(), "PRODNAME");
  EXPECT_EQ(devices.Item("OTHERNAME")->DeviceType(), "IND");
  EXPECT_EQ(devices.Item("DEEP")->DeviceType(), "");
  EXPECT_EQ(complete->DeviceType(), "");
  const auto& merged = DeviceLib().MergedDeviceKeys;
  // Entry 0 is an empty placeholder and the keys start at 1, so three merged devices make four
  // entries.
  ASSERT_EQ(merged.size(), 4u);
  EXPECT_EQ(merged[0], "");
  EXPECT_EQ(merged[1], "TOP");

  // Without skipping, the complete device is merged too. The merge offers no cancel: a bar
  // cancelled before it starts still sees every device merged.
  EXPECT_EQ(gfLoadDevicesFromFolder(folder_.Path().string(), false, devices, nullptr), 4);
  platform::ProgressBar cancelled;
  cancelled.Show("Merging Devices From Library", true);
  cancelled.UserCancel();
  EXPECT_EQ(gfLoadDevicesFromFolder(folder_.Path().string(), false, devices, &cancelled), 4);
  // Four keys and the placeholder: each merge starts the list afresh, or the earlier runs would
  // still be counted here.
  EXPECT_EQ(DeviceLib().MergedDeviceKeys.size(), 5u);
  EXPECT_EQ(gfLoadDevicesFromFolder((folder_.Path() / "missing").string(), false, devices, nullptr), 0);

  // The editor's merge with Esc pressed between two devices runs to its end all the same.
  SaveTarnwickSetting("DefaultDeviceDir", folder_.Path().string());
  DeviceEditorState editor;
  // An undisturbed run gives the number to compare with. It must be above 1, or there would be no
  // gap between two devices for Esc to fall into.
  const int32_t whole = editor.MergeDevicesFromLibrary();
  ASSERT_GT(whole, 1);
  platform::SetEventPump(
      std::make_shared<platform::ScriptedEventPump>(2, [&editor] { editor.EscapePressed(); }));
  EXPECT_EQ(editor.MergeDevicesFromLibrary(), whole);
  // The scripted pump holds a reference to the local editor, so it is removed while the editor
  // still exists. The check before it is an EXPECT, which lets the test go on to this line even
  // when it fails.
  platform::SetEventPump(nullptr);
  EXPECT_EQ(messages->Last().text, "Merged " + std::to_string(whole) + " devices!");
  EXPECT_EQ(DeviceLib().MergedDeviceKeys.size(), static_cast<size_t>(whole) + 1);
}

TEST_F(DeviceAssignmentTest, VideoBoardPartsGetDevices) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  qdr::ResetImportContext();
  const auto video = quorvex::test::ImportSharedGenCad("video.cad", folder_.Path());
  ASSERT_TRUE(video.read);
  // gfAddDeviceForPart is not told which product to use, so the imported one is made current
  // first.
  CurrentSession().SetCurrentProduct(video.product);
  auto parts = video.Board()->Parts();
  ASSERT_TRUE(parts && parts->Count() > 0);
  // Devices that came with the import are taken off, so that each part starts bare.
  for (const auto& part : *parts) part->SetDevice(nullptr);
  int made = 0;
  std::shared_ptr<qsb::Part> twoPin, other;
  for (const auto& part : *parts) {
    if (part->Device()) continue;
    const auto device = gfAddDeviceForPart(gfBuildDeviceNameForPart(*part), part);
    ASSERT_TRUE(device);
    EXPECT_EQ(part->Device(), device);
    if (!device->PartName().empty() && device->PartName().find('_') != std::string::npos) ++made;
    // Both counts must be 2, so that this device is certain to mismatch the part chosen below.
    if (!twoPin && part->PinCount() == 2 && device->PinCount() == 2) twoPin = part;
  }
  // This holds only if no part was skipped in the loop and each device name has the underscore
  // that joins type with value or part name.
  EXPECT_EQ(made, parts->Count());
  ASSERT_TRUE(twoPin);
  for (const auto& part : *parts)
    if (!other && part->PinCount() != 2) other = part;
  ASSERT_TRUE(other);
  // The two-pin part's device given to a larger part: the question is answered No.
  const auto before = other->Device();
  messages->QueueAnswer(platform::MsgBoxResult::No);
  gsAssignDeviceToPart(other, twoPin->Device());
  EXPECT_EQ(messages->Last().text, "Device pin count does not match part pin count!  Continue?");
  EXPECT_EQ(other->Device(), before);
  qdr::ResetImportContext();
}

}  // namespace
}  // namespace qx::test
