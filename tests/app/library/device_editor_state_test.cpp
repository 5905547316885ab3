// The device editor's logic: its device tree by board, a device shown from a click, the panel
// cleared by other nodes, Cancel undoing edits and the link to the current part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/base/device_types.h"
#include "app/base/program_strings.h"
#include "app/library/device_editor_state.h"
#include "app/library/device_library_state.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/library/library_fixture.h"

namespace qx::test {
namespace {

using Texts = std::vector<std::string>;

class DeviceEditorStateTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    gsLoadDeviceTypeKeys(kDeviceTypeKeysFirstID);
    res = product->Devices().Add("R10K", "R10K");
    res->SetDeviceType("RES");
    res->PinAdd("1", qsb::qviPinFunction::qvPFAnalog);
    res->PinAdd("2", qsb::qviPinFunction::qvPFAnalog);
    res->SetDescription("ten k");
    spare = product->Devices().Add("C1U", "C1U");
    spare->SetDeviceType("CAP");
    board->Parts()->Add("R1")->SetDevice(res);
  }
  Texts Children(platform::TreeView& tree, const std::string& key) const {
    Texts out;
    if (const auto* n = tree.Find(key))
      for (const auto* c : n->Children()) out.push_back(c->Text());
    return out;
  }
  DeviceEditorState editor;
  std::shared_ptr<qsb::Device> res, spare;
};

TEST_F(DeviceEditorStateTest, DeviceTreeByBoardWithMergedDevicesOnceAndUnassignedLast) {
  product->CircuitBoards().Add("Second");
  editor.FillDeviceTree();
  editor.FillDeviceTree();  // made again: nothing doubles
  auto& tree = editor.LibraryTree(0);
  EXPECT_EQ(Children(tree, "PNK|"), (Texts{"All", "Main", "Second", "Unassigned Devices"}));
  const std::string mainKey = tree.Find("PNK|")->Children()[1]->Key();
  EXPECT_EQ(Children(tree, mainKey), (Texts{"Devices", "Merged Devices"}));
  EXPECT_EQ(Children(tree, mainKey + "DVS|"), (Texts{"CAP", "RES"}));
  EXPECT_TRUE(tree.Find(mainKey + "DVS|")->Expanded());

  tree.UserExpand("PNK|ALDK|");
  EXPECT_EQ(Children(tree, "PNK|ALDK|"), (Texts{"R10K", "C1U"}));
  tree.UserExpand("UADK|");
  EXPECT_EQ(Children(tree, "UADK|"), Texts{"C1U"});
  tree.UserExpand(mainKey + "DVS|CAP|");  // no part of the board uses a capacitor
  EXPECT_EQ(Children(tree, mainKey + "DVS|CAP|"), Texts{"None"});
  tree.UserExpand(mainKey + "MD|");
  EXPECT_EQ(Children(tree, mainKey + "MD|"), Texts{"None"});
}

TEST_F(DeviceEditorStateTest, ProductWithoutBoardsShowsTheTypesUnderTheRoot) {
  product->CircuitBoards().Remove(1);
  editor.FillDeviceTree();
  EXPECT_EQ(Children(editor.LibraryTree(0), "PNK|"), (Texts{"All", "CAP", "RES"}));
}

TEST_F(DeviceEditorStateTest, ClickShowsTheDeviceAndOtherNodesClearThePanel) {
  editor.FillDeviceTree();
  auto& tree = editor.LibraryTree(0);
  tree.UserExpand("PNK|ALDK|");
  tree.UserClick("PNK|ALDK|DV|R10K|");
  EXPECT_EQ(editor.CurrentDevice(), res);
  EXPECT_EQ(DeviceLib().CurrentDevice, res);
  EXPECT_EQ(editor.DeviceName(), "R10K");
  EXPECT_EQ(editor.DeviceType(), "RES");
  EXPECT_EQ(editor.Description(), "ten k");
  EXPECT_EQ(Children(editor.DeviceTree(), "DV|R10K|"), (Texts{"Aliases", "Pins"}));
  EXPECT_EQ(Children(editor.DeviceTree(), "DV|R10K|DVEPS|").size(), 2u);
  // The definition tree expands through the editor once shown.
  editor.DeviceTree().UserExpand("DV|R10K|DALS|");
  EXPECT_EQ(Children(editor.DeviceTree(), "DV|R10K|DALS|"), Texts{"None"});

  tree.UserClick("PNK|ALDK|");
  EXPECT_EQ(editor.CurrentDevice(), nullptr);
  EXPECT_EQ(editor.DeviceName(), "");
  EXPECT_EQ(editor.DeviceTree().Count(), 0u);
}

TEST_F(DeviceEditorStateTest, CancelPutsTheCopyBackAndSaveKeepsTheEdit) {
  editor.SetDevice(res);
  editor.SetDescription("changed");
  EXPECT_TRUE(editor.Modified());
  editor.Cancel();
  EXPECT_EQ(res->Description(), "ten k");
  EXPECT_EQ(editor.Description(), "ten k");
  EXPECT_FALSE(editor.Modified());

  editor.SetDescription("kept");
  editor.Save();
  EXPECT_FALSE(editor.Modified());
  editor.Cancel();
  EXPECT_EQ(res->Description(), "kept");
}

TEST_F(DeviceEditorStateTest, AddToPartIsOfferedForAPartWithoutADevice) {
  auto bare = board->Parts()->Add("R2");
  editor.SetPart(bare.get());
  EXPECT_TRUE(editor.AddToPartEnabled());
  editor.SetPart(nullptr);
  EXPECT_TRUE(editor.AddToPartEnabled());
  editor.SetPart(board->Parts()->Item("R1").get());
  EXPECT_FALSE(editor.AddToPartEnabled());
}

}  // namespace
}  // namespace qx::test
