// The device editor's logic: its device tree by board, a device shown from a click, the panel
// cleared by other nodes, Cancel undoing edits and the link to the current part.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/base/captions.h"
#include "app/base/device_types.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/program_strings.h"
#include "app/base/session.h"
#include "app/library/device_assignment.h"
#include "app/library/device_completion_rules.h"
#include "app/library/device_editor_state.h"
#include "app/library/device_library_state.h"
#include "app/library/device_tree_nodes.h"
#include "app/library/pdl_writer.h"
#include "app/model/board_tree_nodes.h"
#include "app/model/device_completion.h"
#include "app/probes/completion.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "cadreader/core/import_context.h"
#include "platform/services.h"
#include "platform/ui/settings.h"
#include "tests/app/library/library_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

#include <filesystem>
#include <fstream>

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
  // The device's first value (every device holds one) set as given.
  static std::shared_ptr<qsb::CircuitValue> FirstValue(qsb::Device& d, float value, qsb::qviValueType type,
                                                       float tol) {
    auto v = d.MeasuredValue(1);
    v->SetValue(value);
    v->SetValueType(type);
    v->SetpTol(tol);
    v->SetnTol(tol);
    return v;
  }
  DeviceEditorState editor;
  std::shared_ptr<qsb::Device> res, spare;
};

TEST_F(DeviceEditorStateTest, DeviceTreeByBoardWithMergedDevicesOnceAndUnassignedLast) {
  const auto second = product->CircuitBoards().Add("Second");
  ASSERT_NE(second, nullptr);
  editor.FillDeviceTree();
  editor.FillDeviceTree();  // made again: nothing doubles
  auto& tree = editor.LibraryTree(0);
  const std::string mainCaption = gfGetCircuitBoardCaption(board.get(), false);
  const std::string secondCaption = gfGetCircuitBoardCaption(second.get(), false);
  EXPECT_EQ(Children(tree, "PNK|"), (Texts{"All", mainCaption, secondCaption, "Unassigned Devices"}));
  const std::string mainKey = tree.Find("PNK|")->Children()[1]->Key();
  EXPECT_EQ(Children(tree, mainKey), (Texts{"Devices", "Merged Devices"}));
  // A board node as every board tree shows it: bold, green, its picture, " (Hidden)" when hidden.
  const auto* mainNode = tree.Find(mainKey);
  EXPECT_EQ(mainNode->Tag(), "CB|");
  EXPECT_EQ(mainNode->Image(), "CB|");
  EXPECT_TRUE(mainNode->Bold());
  EXPECT_EQ(mainNode->Color(), 0x008000);
  second->SetVisible(false);
  editor.FillDeviceTree();
  EXPECT_EQ(Children(tree, "PNK|"),
            (Texts{"All", mainCaption, secondCaption + " (Hidden)", "Unassigned Devices"}));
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

TEST_F(DeviceEditorStateTest, VideoBoardDeviceTreeAndARenameReachingEveryNode) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  qdr::ResetImportContext();
  quorvex::test::TempFolder dir("device_tree_video");
  const auto video = quorvex::test::ImportSharedGenCad("video.cad", dir.Path());
  ASSERT_TRUE(video.read);
  CurrentSession().SetCurrentProduct(video.product);
  CurrentSession().SetCurrentBoard(video.Board());
  auto parts = video.Board()->Parts();
  for (const auto& part : *parts)
    if (!part->Device()) gfAddDeviceForPart(gfBuildDeviceNameForPart(*part), part);
  auto& devices = video.product->Devices();
  ASSERT_GT(devices.Count(), 1);
  auto spare = devices.Add("SPARE_DEVICE", "SPARE_DEVICE");  // used by no part
  spare->SetDeviceType("RES");

  editor.FillDeviceTree();
  editor.FillDeviceTree();
  auto& tree = editor.LibraryTree(0);
  EXPECT_EQ(Children(tree, "PNK|"),
            (Texts{"All", gfGetCircuitBoardCaption(video.Board().get(), false), "Unassigned Devices"}));
  const std::string boardKey = tree.Find("PNK|")->Children()[1]->Key();
  EXPECT_EQ(Children(tree, boardKey), (Texts{"Devices", "Merged Devices"}));
  const auto* typesNode = tree.Find(boardKey + "DVS|");
  ASSERT_NE(typesNode, nullptr);
  ASSERT_FALSE(typesNode->Children().empty());
  for (const auto* type : typesNode->Children()) EXPECT_EQ(type->Tag(), "DVT|" + type->Text() + "|");
  tree.UserExpand("PNK|ALDK|");
  EXPECT_EQ(static_cast<int32_t>(tree.Find("PNK|ALDK|")->Children().size()), devices.Count());
  tree.UserExpand("UADK|");
  EXPECT_EQ(Children(tree, "UADK|"), Texts{"SPARE_DEVICE"});

  // A type node lists the devices of the type that the board's parts use; a rename reaches the
  // device's node under "All" and under its type.
  const auto* first = typesNode->Children().front();
  const std::string typeKey = first->Key();
  tree.UserExpand(typeKey);
  const auto* typeNode = tree.Find(typeKey);
  ASSERT_FALSE(typeNode->Children().empty());
  const auto device = gfGetDeviceFromKey(typeNode->Children().front()->Key());
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->DeviceType(), first->Text());
  editor.SetDevice(device);
  messages->QueueText("RENAMED_DEVICE");
  EXPECT_TRUE(editor.RenameDevice());
  int renamed = 0;
  const std::string field = "DV|" + device->Key() + "|";
  std::function<void(const platform::TreeNode*)> visit = [&](const platform::TreeNode* n) {
    if (n->Tag() == "DV|" && n->Key().find(field) != std::string::npos) {
      EXPECT_EQ(n->Text(), "RENAMED_DEVICE") << n->Key();
      ++renamed;
    }
    for (const auto* c : n->Children()) visit(c);
  };
  for (const auto* top : tree.TopNodes()) visit(top);
  EXPECT_EQ(renamed, 2);
  EXPECT_EQ(editor.DeviceName(), "RENAMED_DEVICE");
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

  // A right click on a device shows it and pops "&Edit" up, with "Add Alias" only; its choice
  // runs.
  std::vector<DeviceDefMenu> menus;
  editor.RunMenu = [&menus](const DeviceDefMenu& m) {
    menus.push_back(m);
    return DeviceDefSubChoice(5, 0);  // "Aliases" > "Add Alias"
  };
  messages->QueueText("ALT10K");
  tree.UserRightClick("PNK|ALDK|DV|R10K|");
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].caption, "&Edit");
  const auto* aliases = menus[0].Item("Aliases");
  ASSERT_NE(aliases, nullptr);
  ASSERT_EQ(aliases->items.size(), 2u);
  EXPECT_TRUE(aliases->items[0].visible);
  EXPECT_FALSE(aliases->items[1].visible);
  EXPECT_EQ(res->AliasCount(), 1);
  EXPECT_EQ(res->PartID(1), "ALT10K");

  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // the alias is kept
  tree.UserClick("PNK|ALDK|");
  EXPECT_EQ(editor.CurrentDevice(), nullptr);
  EXPECT_EQ(editor.DeviceName(), "");
  EXPECT_EQ(editor.DeviceTree().Count(), 0u);
}

// The "Devices" tree's device popup runs the menu bar's commands: "Device Defaults" recolours the
// device's node, "Rename" renames it in the main window's trees too; a part node under a device
// goes on to the project tree's click handling.
TEST_F(DeviceEditorStateTest, DevicesTreePopupAndPartNodeClicks) {
  auto project = std::make_shared<platform::TreeView>();
  Program().window.tvProject[2] = project;
  project->Add("", platform::TreeRelation::Child, {.key = "CB|DV|R10K|", .text = "R10K", .tag = "DV|"});
  editor.FillDeviceTree();
  auto& tree = editor.LibraryTree(0);
  tree.UserExpand("PNK|ALDK|");
  const std::string node = "PNK|ALDK|DV|R10K|";
  ASSERT_NE(tree.Find(node), nullptr);
  const int32_t before = gfGetDeviceCompletion(res.get());
  const auto colorOf = [](int32_t status) { return gfGetCompletionColor(status, true); };
  ASSERT_EQ(tree.Find(node)->Color(), colorOf(before));
  int32_t choice = DeviceDefSubChoice(6, 3);  // "Device Defaults" > "Set Value"
  std::vector<DeviceDefMenu> menus;
  editor.RunMenu = [&](const DeviceDefMenu& m) {
    menus.push_back(m);
    return choice;
  };
  tree.UserRightClick(node);
  ASSERT_EQ(menus.size(), 1u);
  ASSERT_NE(menus[0].Item("Device Defaults"), nullptr);
  EXPECT_EQ(menus[0].Item("Device Defaults")->items[3].caption, "Set Value");
  const int32_t after = gfGetDeviceCompletion(res.get());
  ASSERT_NE(after, before);
  EXPECT_EQ(tree.Find(node)->Color(), colorOf(after));

  choice = 1;  // "Rename"
  messages->QueueText("R10K_NEW");
  tree.UserRightClick(node);
  EXPECT_EQ(messages->Last().text, "Enter the Device name.");
  EXPECT_EQ(tree.Find(node)->Text(), "R10K_NEW");
  EXPECT_EQ(project->Find("CB|DV|R10K|")->Text(), "R10K_NEW");
  Program().window.tvProject[2].reset();

  // The device's part node: shown device kept, the click handed to the program's tree handler.
  CurrentSession().SetCurrentBoard(board);
  tree.UserExpand(node);
  ASSERT_EQ(tree.Find(node)->Children().size(), 1u);
  const std::string partKey = tree.Find(node)->Children().front()->Key();
  ASSERT_NE(tree.Find(partKey)->Text(), "None");
  std::vector<std::string> handed;
  auto program = TreeNodeClickHook();
  TreeNodeClickHook() = [&](platform::TreeView& t, const platform::TreeNode& n, int32_t button) {
    handed.push_back(n.Key() + " " + std::to_string(button));
    if (program) program(t, n, button);
  };
  tree.UserClick(partKey);
  TreeNodeClickHook() = program;
  EXPECT_EQ(handed, Texts{partKey + " 1"});
}

// A device file that cannot be written back: "Save" says so and the device stays changed, so that
// moving to another device asks again and keeps the edits shown.
// The device popup of both trees opens with "&Set Type": the current type, a separator and the
// type groups; the kind chosen retypes the device shown and the panel shows the new type.
TEST_F(DeviceEditorStateTest, DevicePopupSetTypeRetypesTheShownDevice) {
  editor.FillDeviceTree();
  auto& devices = editor.LibraryTree(0);
  devices.UserExpand("PNK|ALDK|");
  const std::string setType = "&Set Type          <Space>";
  std::string group, kind;
  std::vector<DeviceDefMenu> menus;
  // The answer of a user going through the captions: "Set Type" > group (> kind).
  editor.RunMenu = [&](const DeviceDefMenu& m) {
    menus.push_back(m);
    for (size_t i = 0; i < m.items.size(); ++i) {
      if (m.items[i].caption != setType) continue;
      const auto& entries = m.items[i].items;
      for (size_t k = 0; k < entries.size(); ++k) {
        if (entries[k].caption != group) continue;
        if (kind.empty()) return DeviceDefSubChoice(static_cast<int32_t>(i), static_cast<int32_t>(k));
        for (size_t j = 0; j < entries[k].items.size(); ++j)
          if (entries[k].items[j].caption == kind)
            return DeviceDefLeafChoice(static_cast<int32_t>(i), static_cast<int32_t>(k), static_cast<int32_t>(j));
      }
    }
    return -1;
  };
  struct Case {
    const char* tree;
    const char* group;
    const char* kind;
    const char* shownCurrent;  // item 0 of "Set Type" as the menu opened
    const char* type;
  };
  const Case cases[] = {
      {"Devices", "&Capacitor", "Capacitor", "Resistor", "CAP"},
      {"definition", "&Resistor", "Resistor", "Capacitor", "RES"},
      {"definition", "&Logic", "", "Resistor", "LOGIC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tree) + " " + c.group + " " + c.kind);
    group = c.group;
    kind = c.kind;
    menus.clear();
    if (std::string(c.tree) == "Devices")
      devices.UserRightClick("PNK|ALDK|DV|R10K|");
    else
      editor.DeviceTree().UserRightClick("DV|R10K|");
    ASSERT_EQ(menus.size(), 1u);
    ASSERT_FALSE(menus[0].items.empty());
    const auto& first = menus[0].items[0];
    EXPECT_EQ(first.caption, setType);
    ASSERT_GE(first.items.size(), 11u);
    EXPECT_EQ(first.items[0].caption, c.shownCurrent);
    EXPECT_EQ(first.items[1].caption, "-");
    EXPECT_EQ(first.items[2].caption, "&Analog");
    EXPECT_EQ(first.items[5].caption, "Co&nnector");
    EXPECT_EQ(first.items.back().items.size(), 3u);  // "Other", "TestPoint", "Graphic"
    EXPECT_EQ(res->DeviceType(), c.type);
    EXPECT_EQ(editor.CurrentDevice(), res);
    EXPECT_EQ(editor.DeviceType(), c.type);
    EXPECT_TRUE(editor.Modified());
  }
}

TEST_F(DeviceEditorStateTest, SaveToAFolderGoneKeepsTheEdits) {
  quorvex::test::TempFolder dir("device_save_fails");
  const auto folder = dir.Path() / "gone";
  std::filesystem::create_directories(folder);
  qsb::Device fileDevice("FILEDEV");
  fileDevice.SetKey("FILEDEV");
  fileDevice.SetDeviceType("RES");
  const std::string path = (folder / "f.qxd").string();
  fileDevice.Save(path);
  ASSERT_TRUE(editor.LoadDeviceFile(path));
  editor.SetDescription("typed");
  std::filesystem::remove_all(folder);
  EXPECT_FALSE(editor.Save());
  EXPECT_EQ(messages->Last().text.rfind("Could not write " + path, 0), 0u) << messages->Last().text;
  EXPECT_TRUE(editor.Modified());
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // "Save changes?"
  EXPECT_FALSE(editor.ShowDevice(res, true));
  EXPECT_EQ(editor.CurrentDevice()->PartName(), "FILEDEV");
  EXPECT_EQ(editor.Description(), "typed");
  EXPECT_TRUE(editor.Modified());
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

  // "Add To Part" gives the current part the shown device, after the pin count question.
  CurrentSession().SetCurrentBoard(board);
  board->Parts()->SetCurrent(bare);
  editor.SetDevice(res);
  editor.SetPart(bare.get());
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(editor.AddToPart());
  EXPECT_EQ(messages->Last().text, "Device pin count does not match part pin count!  Continue?");
  EXPECT_EQ(bare->Device(), nullptr);
  EXPECT_FALSE(editor.AddToPartEnabled());
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(editor.AddToPart());
  EXPECT_EQ(bare->Device(), res);
}

// ---- Type commands and label edits ----

TEST_F(DeviceEditorStateTest, TypeChangesRetypeValuesAndDropSingleElementCircuits) {
  using VT = qsb::qviValueType;
  // A resistor of 1K with no tolerances becomes a capacitor: Farad, the capacitor defaults.
  auto v = FirstValue(*res, 1000, VT::qvVTOhm, 0);
  editor.SetDevice(res);
  editor.RunSetDeviceTypeMenu("CAP");
  EXPECT_EQ(res->DeviceType(), "CAP");
  EXPECT_EQ(v->ValueType(), VT::qvVTFarad);
  EXPECT_FLOAT_EQ(v->Value(), 1000);
  EXPECT_FLOAT_EQ(v->pTol(), 5);
  EXPECT_FLOAT_EQ(v->nTol(), 5);
  EXPECT_TRUE(editor.Modified());
  EXPECT_EQ(editor.DeviceType(), "CAP");

  // Back to a resistor with plus 0 and minus 5: only the zero tolerance takes the default.
  v->SetValueType(VT::qvVTOhm);
  v->SetpTol(0);
  v->SetnTol(5);
  editor.RunSetDeviceTypeMenu("RES");
  EXPECT_FLOAT_EQ(v->pTol(), 1);
  EXPECT_FLOAT_EQ(v->nTol(), 5);

  // A resistor pack with a circuit set to RES loses its circuit.
  auto pack = product->Devices().Add("RP", "RP");
  pack->SetDeviceType("RPCK");
  for (const char* pin : {"1", "2"}) pack->PinAdd(pin, qsb::qviPinFunction::qvPFIntNC);
  pack->CircuitRef("C")->Element("R1", "RES");
  editor.SetDevice(pack);
  editor.RunSetDeviceTypeMenu("RES");
  EXPECT_EQ(pack->Circuit(), nullptr);
  EXPECT_EQ(pack->MeasuredValue(1)->ValueType(), VT::qvVTOhm);  // its first value fits the type
}

TEST_F(DeviceEditorStateTest, NewDeviceOfATypeAndATakenPartNumberRefused) {
  editor.SetDevice(res);
  messages->QueueText("R47");
  ASSERT_TRUE(editor.RunNewDeviceTypeMenu("RES"));
  auto made = product->Devices().Item(std::string_view("R47"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(editor.CurrentDevice(), made);
  EXPECT_EQ(made->PinCount(), 2);
  EXPECT_EQ(made->PinFunction(1), qsb::qviPinFunction::qvPFAnalog);
  EXPECT_EQ(made->MeasuredValue(1)->ValueType(), qsb::qviValueType::qvVTOhm);
  EXPECT_EQ(made->Circuit(), nullptr);
  // The new device is stored: going back to another device asks nothing.
  messages->ClearShown();
  EXPECT_TRUE(editor.ShowDevice(res, true));
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_EQ(editor.CurrentDevice(), res);
  EXPECT_TRUE(editor.ShowDevice(made, true));

  messages->QueueText("R10K");
  EXPECT_FALSE(editor.RunNewDeviceTypeMenu("CAP"));
  EXPECT_EQ(messages->Last().text, "Device already exists!");
  EXPECT_EQ(editor.CurrentDevice(), made);
  EXPECT_EQ(res->DeviceType(), "RES");
  messages->QueueText("");
  EXPECT_FALSE(editor.RunNewDeviceTypeMenu("CAP"));
}

TEST_F(DeviceEditorStateTest, ValueNodeTypingAndLabelEdits) {
  FirstValue(*res, 1000, qsb::qviValueType::qvVTOhm, 5);
  editor.SetDevice(res);
  editor.RunSetDeviceTypeMenu("RES");  // shows the value and tolerance rows
  editor.SetModified(false);
  auto& tree = editor.DeviceTree();
  tree.Clear();
  const auto* value = tree.Add("", platform::TreeRelation::Child, {.key = "DV|R10K|DVV|", .tag = "DVV|"});
  const auto* tol = tree.Add("", platform::TreeRelation::Child, {.key = "DV|R10K|DVO|", .tag = "DVO|"});
  const auto* pins = tree.Add("", platform::TreeRelation::Child, {.key = "DV|R10K|DVEPS|", .tag = "DVEPS|"});
  std::string text;
  EXPECT_TRUE(editor.StartValueTyping(*value, '4', text));
  EXPECT_EQ(text, "4");
  EXPECT_FALSE(editor.StartValueTyping(*value, '0', text));
  EXPECT_FALSE(editor.StartValueTyping(*pins, '4', text));

  EXPECT_TRUE(editor.FinishLabelEdit(*value, "4.7K"));
  EXPECT_FLOAT_EQ(res->MeasuredValue(1)->Value(), 4700);
  EXPECT_EQ(value->Text(), "Value: 4.7KOhm");
  EXPECT_TRUE(editor.Modified());
  EXPECT_FALSE(editor.FinishLabelEdit(*value, "abc"));
  EXPECT_EQ(messages->Last().text, "Invalid Value: abc");
  EXPECT_EQ(value->Text(), "Value: 4.7KOhm");
  EXPECT_FLOAT_EQ(res->MeasuredValue(1)->Value(), 4700);
  // A tolerance typed on its node is stored, as the tolerance prompt reads it.
  EXPECT_TRUE(editor.FinishLabelEdit(*tol, "2,10"));
  EXPECT_FLOAT_EQ(res->MeasuredValue(1)->pTol(), 2);
  EXPECT_FLOAT_EQ(res->MeasuredValue(1)->nTol(), 10);
  EXPECT_EQ(tol->Text(), "Tol: +2, -10%");
  EXPECT_FALSE(editor.FinishLabelEdit(*pins, "x"));
  EXPECT_FALSE(editor.FinishLabelEdit(*value, ""));

  // Label edits start only on the value and tolerance nodes; every end and any click ends one.
  EXPECT_TRUE(editor.BeforeLabelEdit(*value));
  EXPECT_TRUE(editor.LabelEditing());
  EXPECT_TRUE(editor.FinishLabelEdit(*value, "4K7"));  // the letter in place of the point
  EXPECT_FALSE(editor.LabelEditing());
  EXPECT_EQ(res->MeasuredValue(1)->Value(), 4700);
  EXPECT_TRUE(editor.BeforeLabelEdit(*tol));
  tree.UserClick("DV|R10K|DVO|");
  EXPECT_FALSE(editor.LabelEditing());
  EXPECT_FALSE(editor.BeforeLabelEdit(*pins));
  EXPECT_FALSE(editor.LabelEditing());
  // An edit left with Esc, or emptied, shows the stored value again in place of a typed digit.
  tree.SetText("DV|R10K|DVV|", "4");
  editor.CancelLabelEdit(*value);
  EXPECT_EQ(value->Text(), "Value: 4.7KOhm");
  tree.SetText("DV|R10K|DVV|", "4");
  EXPECT_FALSE(editor.FinishLabelEdit(*value, ""));
  EXPECT_EQ(value->Text(), "Value: 4.7KOhm");
  EXPECT_EQ(res->MeasuredValue(1)->Value(), 4700);

  // Keys on the selected value node ask nothing: without a window to edit in, "4" starts no
  // edit and the node keeps its text; Enter on the pins heading opens nothing.
  const size_t asked = messages->Shown().size();
  tree.UserClick("DV|R10K|DVV|");
  tree.UserKey('4', 0);
  EXPECT_EQ(value->Text(), "Value: 4.7KOhm");
  EXPECT_FALSE(editor.LabelEditing());
  tree.UserKey('0', 0);
  tree.UserClick("DV|R10K|DVEPS|");
  EXPECT_FALSE(editor.DefinitionTreeKey(13));
  EXPECT_EQ(messages->Shown().size(), asked);
}

// ---- Library folders and device files ----

TEST_F(DeviceEditorStateTest, FolderTreesListDeviceFilesAndSaveGoesBackToTheFile) {
  quorvex::test::TempFolder dir("device_folders");
  platform::Services().settings =
      std::make_shared<platform::FileSettingsStore>((dir.Path() / "config").string());
  const auto lib = dir.Path() / "lib";
  std::filesystem::create_directories(lib / "old");
  qsb::Device fileDevice("FILEDEV");
  fileDevice.SetKey("FILEDEV");
  fileDevice.SetDeviceType("DIODE");
  fileDevice.PinAdd("A", qsb::qviPinFunction::qvPFAnode);
  fileDevice.Save((lib / "a.qxd").string());
  std::ofstream(lib / "b.txt") << "text";
  std::ofstream(lib / "x.QXD.bak") << "backup";
  fileDevice.Save((lib / "old" / "c.QXD").string());
  SaveTarnwickSetting("DefaultDeviceDir", lib.string());
  SaveTarnwickSetting("DefaultPDLDir", lib.string());

  editor.FillDeviceLibraryTree();
  auto& tree = editor.LibraryTree(1);
  // Sub-folders first; a file whose name holds ".qxd" anywhere is a device file.
  Texts listed = Children(tree, "DL|");
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0], "old");
  std::sort(listed.begin() + 1, listed.end());
  EXPECT_EQ(listed, (Texts{"old", "a.qxd", "x.QXD.bak"}));
  const std::string oldKey = tree.Find("DL|")->Children()[0]->Key();
  tree.UserExpand(oldKey);
  EXPECT_EQ(Children(tree, oldKey), Texts{"c.QXD"});
  // The part description tree lists every file of its folder; its sub-folders list device files
  // only, and one clicked there is shown as a device file.
  editor.FillPDLLibraryTree();
  auto& pdl = editor.LibraryTree(2);
  EXPECT_EQ(pdl.Find("DL|")->Tag(), "PDLL|");
  EXPECT_EQ(Children(pdl, "DL|").size(), 4u);
  const std::string pdlOld = pdl.Find("DL|")->Children()[0]->Key();
  std::ofstream(lib / "old" / "d.pdl") << "";
  pdl.UserExpand(pdlOld);
  ASSERT_EQ(Children(pdl, pdlOld), Texts{"c.QXD"});
  const auto* inOld = pdl.Find(pdlOld)->Children()[0];
  EXPECT_EQ(inOld->Tag(), "DF|");
  pdl.UserClick(inOld->Key());
  ASSERT_NE(editor.CurrentDevice(), nullptr);
  EXPECT_EQ(editor.DeviceFilePath(), (lib / "old" / "c.QXD").string());
  editor.SetDevice(nullptr);

  // A device file clicked: its device is shown and tied to the file, also after a cutout load
  // left the main view at another file format.
  MainView().FileOptions().SetFormat(qsb::qviFileFormat::qvFFQuorvexXMLCutout);
  for (const auto* file : tree.Find("DL|")->Children())
    if (file->Text() == "a.qxd") tree.UserClick(file->Key());
  ASSERT_NE(editor.CurrentDevice(), nullptr);
  EXPECT_EQ(editor.CurrentDevice()->PartName(), "FILEDEV");
  EXPECT_EQ(editor.DeviceFilePath(), (lib / "a.qxd").string());
  EXPECT_EQ(product->Devices().Item(std::string_view("FILEDEV")), nullptr);
  editor.SetDescription("from the editor");
  editor.Save();
  qsb::Device reread;
  reread.Load((lib / "a.qxd").string());
  EXPECT_EQ(reread.Description(), "from the editor");
  EXPECT_EQ(product->Devices().Item(std::string_view("FILEDEV")), nullptr);  // the library is not touched

  // A device read from a part description file is never written over it.
  editor.CurrentDevice()->SetTag("PDL");
  editor.SetDescription("not written");
  editor.Save();
  EXPECT_FALSE(editor.Modified());
  reread.Load((lib / "a.qxd").string());
  EXPECT_EQ(reread.Description(), "from the editor");

  // A file node clicked asks the save prompt first, also for a file the load then cannot take.
  std::ofstream(lib / "old" / "e.qxd") << "";
  tree.UserCollapse(oldKey);
  tree.UserExpand(oldKey);
  const platform::TreeNode* empty = nullptr;
  for (const auto* file : tree.Find(oldKey)->Children())
    if (file->Text() == "e.qxd") empty = file;
  ASSERT_NE(empty, nullptr);
  const auto shownDevice = editor.CurrentDevice();
  editor.SetDescription("asked first");
  messages->QueueAnswer(platform::MsgBoxResult::Cancel);
  tree.UserClick(empty->Key());
  EXPECT_EQ(messages->Last().text, "The device has changed!  Save changes?");
  EXPECT_EQ(editor.CurrentDevice(), shownDevice);
  EXPECT_TRUE(editor.Modified());
  editor.SetTrackParts(true);

  // Not a device file: nothing happens.
  EXPECT_FALSE(editor.LoadDeviceFile((lib / "b.txt").string()));
  EXPECT_FALSE(editor.LoadDeviceFile((lib / "missing.qxd").string()));
  // A collapsed folder is read again on its next expansion.
  std::ofstream(lib / "old" / "d.qxd") << "";
  tree.UserCollapse(oldKey);
  EXPECT_EQ(Children(tree, oldKey), Texts{"None"});
}

TEST_F(DeviceEditorStateTest, FileMenuSavesTheDeviceAndBothFolderPromptsOfferTheDeviceFolder) {
  quorvex::test::TempFolder dir("device_file_menu");
  platform::Services().settings =
      std::make_shared<platform::FileSettingsStore>((dir.Path() / "config").string());
  const auto devices = dir.Path() / "devices", pdl = dir.Path() / "pdl";
  std::filesystem::create_directories(devices);
  std::filesystem::create_directories(pdl);
  SaveTarnwickSetting("DefaultDeviceDir", devices.string());
  SaveTarnwickSetting("DefaultPDLDir", pdl.string());

  // Without a device both saves say so.
  EXPECT_FALSE(editor.SaveDeviceAsXml());
  EXPECT_EQ(messages->Last().text, "No Device Selected!");
  EXPECT_FALSE(editor.SaveDeviceAsPdl());
  EXPECT_EQ(messages->Last().text, "No Device Selected!");

  // Both folder prompts offer the device library folder; a missing folder is refused and nothing
  // stored.
  struct FolderCase {
    int item;
    const char* prompt;
    const char* key;
    std::string stored;
  } folders[] = {{0, "Enter the new Quorvex Device Library Directory", "DefaultDeviceDir", devices.string()},
                 {1, "Enter the new PDL Library Directory", "DefaultPDLDir", pdl.string()}};
  for (const auto& f : folders) {
    SCOPED_TRACE(f.prompt);
    const std::string missing = (dir.Path() / "missing").string();
    messages->QueueText(missing);
    EXPECT_FALSE(editor.SetLibraryFolder(f.item));
    EXPECT_EQ(messages->Shown()[messages->Shown().size() - 2].text, f.prompt);
    EXPECT_EQ(messages->Shown()[messages->Shown().size() - 2].defaultText, devices.string());
    EXPECT_EQ(messages->Shown()[messages->Shown().size() - 2].title, "Edit Library Path");
    EXPECT_EQ(messages->Last().text, "Directory " + missing + " does not exist!");
    EXPECT_EQ(GetTarnwickSetting(f.key, ""), f.stored);
    messages->QueueText("");
    EXPECT_FALSE(editor.SetLibraryFolder(f.item));
  }
  const auto moved = dir.Path() / "moved";
  std::filesystem::create_directories(moved);
  messages->QueueText(moved.string());
  EXPECT_TRUE(editor.SetLibraryFolder(1));
  EXPECT_EQ(editor.PDLFolder(), moved.string());
  EXPECT_EQ(editor.LibraryTree(2).Find("DL|")->Text(), moved.string());
  EXPECT_EQ(editor.DeviceFolder(), devices.string());

  // As a device file: read back; as a part description file into the PDL folder, an existing
  // one replaced only after Yes; the PDL tree lists it.
  editor.SetDevice(res);
  const std::string xml = (devices / "r10k.qxd").string();
  messages->QueueText(xml);
  EXPECT_TRUE(editor.SaveDeviceAsXml());
  EXPECT_EQ(messages->Last().text, "R10K");  // the file name offered
  qsb::Device reread;
  reread.Load(xml);
  EXPECT_EQ(reread.Description(), "ten k");
  EXPECT_TRUE(editor.DeviceFilePath().empty());  // still the library's device

  const std::string text = (moved / "R10K.pdl").string();
  messages->QueueText(text);
  EXPECT_TRUE(editor.SaveDeviceAsPdl());
  EXPECT_EQ(messages->Last().title, "Save Device As Corvane PDL");
  EXPECT_EQ(messages->Last().initialDir, moved.string());
  ASSERT_TRUE(std::filesystem::file_size(text) > 0);
  EXPECT_EQ(Children(editor.LibraryTree(2), "DL|"), Texts{"R10K.pdl"});
  std::ofstream(text) << "kept";
  messages->QueueText(text);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(editor.SaveDeviceAsPdl());
  std::ifstream in(text);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "kept");

  // "Open" loads the file asked for.
  messages->QueueText(xml);
  EXPECT_TRUE(editor.OpenDeviceFileMenu());
  EXPECT_EQ(editor.DeviceFilePath(), xml);
  EXPECT_EQ(editor.CurrentDevice()->PartName(), "R10K");
}

TEST_F(DeviceEditorStateTest, MenuBarCommandsRunByTheirControlAndIndex) {
  // Every row of the table is a separator or a control and index that the dispatch knows.
  for (const auto& item : DeviceEditorState::MenuItems()) {
    if (std::string(item.caption) == "-") {
      EXPECT_STREQ(item.control, "") << item.menu;
      continue;
    }
    EXPECT_NE(std::string(item.control), "") << item.caption;
  }
  struct Case {
    const char* control;
    int index;
    bool ran;
    const char* form;
    int argument;
  } cases[] = {{"mnuFind", 0, true, "frmSearch", 3},
               {"mnuDefaults", 0, true, "frmPinMap", -1},
               {"mnuDefaults", 1, true, "frmDefaults", -1},
               {"mnuDefaults", 2, true, "frmSetPartType", -1},
               {"mnuDeviceClear", 1, false, "", -1},
               {"mnuDeviceClear", 9, false, "", -1},
               {"mnuUnknown", 0, false, "", -1}};
  for (const auto& c : cases) {
    const auto result = editor.RunMenuCommand(c.control, c.index);
    EXPECT_EQ(result.ran, c.ran) << c.control << " " << c.index;
    EXPECT_EQ(result.openForm, c.form) << c.control << " " << c.index;
    EXPECT_EQ(result.formArgument, c.argument) << c.control << " " << c.index;
  }
  // The commands act: an alias added to the shown device, then the unused device deleted.
  editor.SetDevice(res);
  messages->QueueText("R10K-ALT");
  EXPECT_TRUE(editor.RunMenuCommand("mnuAlias", 0).ran);
  EXPECT_EQ(res->PartID(res->AliasCount()), "R10K-ALT");
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(editor.RunMenuCommand("mnuDeleteDevices", 0).ran);
  EXPECT_EQ(messages->Last().text, "Deleted 1 devices.");
  EXPECT_EQ(product->Devices().Item(std::string_view("C1U")), nullptr);
}

TEST_F(DeviceEditorStateTest, SavingANewDeviceAddsItToTheProductLibrary) {
  auto loose = std::make_shared<qsb::Device>("LOOSE");
  loose->SetKey("LOOSE");
  loose->SetDeviceType("CAP");
  editor.SetDevice(loose);
  editor.Save();
  auto kept = product->Devices().Item(std::string_view("LOOSE"));
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept, loose);
  EXPECT_EQ(editor.CurrentDevice(), kept);
  EXPECT_EQ(kept->DeviceType(), "CAP");
}

TEST_F(DeviceEditorStateTest, SavePromptYesNoAndCancel) {
  using platform::MsgBoxResult;
  editor.SetDevice(res);
  EXPECT_TRUE(editor.ShowDevice(spare, false));  // nothing changed: no question
  EXPECT_TRUE(messages->Shown().empty());

  editor.SetDescription("yes kept");
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_TRUE(editor.ShowDevice(res, false));
  EXPECT_EQ(messages->Last().text, "The device has changed!  Save changes?");
  EXPECT_EQ(messages->Last().style, platform::MsgBoxStyle::YesNoCancel);
  EXPECT_EQ(spare->Description(), "yes kept");

  editor.SetDescription("no undone");
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_TRUE(editor.ShowDevice(spare, false));
  EXPECT_EQ(res->Description(), "ten k");
  EXPECT_EQ(editor.CurrentDevice(), spare);

  editor.SetDescription("cancelled");
  messages->QueueAnswer(MsgBoxResult::Cancel);
  EXPECT_FALSE(editor.ShowDevice(res, false));
  EXPECT_EQ(editor.CurrentDevice(), spare);
  EXPECT_FALSE(editor.TrackParts());
  EXPECT_TRUE(editor.Modified());
  EXPECT_EQ(spare->Description(), "cancelled");
  // "Track Parts" off: a part's device is not followed unless forced.
  EXPECT_FALSE(editor.ShowDevice(res, false));
  EXPECT_EQ(messages->PendingAnswers(), 0u);

  // "Prompt To Save" off saves without asking.
  editor.SetPromptToSave(false);
  const size_t asked = messages->Shown().size();
  EXPECT_TRUE(editor.ShowDevice(res, true));
  EXPECT_EQ(messages->Shown().size(), asked);
  EXPECT_EQ(spare->Description(), "cancelled");
  EXPECT_FALSE(editor.Modified());
}

// ---- Device, part and circuit commands ----

// The part and device clearing commands report their count and mark the project after Yes or
// No; "All Device Values" marks it after Yes only, even when nothing was cleared.
TEST_F(DeviceEditorStateTest, ClearingCommandsMarkTheProjectAfterTheirAnswer) {
  using platform::MsgBoxResult;
  struct Case {
    const char* control;
    int32_t index;
    MsgBoxResult answer;
    const char* message;  // nullptr: no count is reported
    bool marked;
  };
  editor.SetDevice(res);
  for (const Case& c : {Case{"mnuDeleteDevices", 0, MsgBoxResult::No, "Deleted 0 devices.", true},
                        Case{"mnuDeviceClear", 2, MsgBoxResult::No, "Cleared 0 parts.", true},
                        Case{"mnuDeviceClear", 4, MsgBoxResult::No, "Cleared 0 parts.", true},
                        Case{"mnuDeviceClear", 0, MsgBoxResult::No, nullptr, false}}) {
    SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.index));
    CurrentSession().SetProjectChanged(false);
    const size_t shown = messages->Shown().size();
    messages->QueueAnswer(c.answer);
    editor.RunMenuCommand(c.control, c.index);
    ASSERT_EQ(messages->Shown().size(), shown + (c.message ? 2u : 1u));
    if (c.message) {
      EXPECT_EQ(messages->Last().text, c.message);
    }
    EXPECT_EQ(CurrentSession().ProjectChanged(), c.marked);
  }
  EXPECT_NE(board->Parts()->Item("R1")->Device(), nullptr);  // No cleared nothing

  CurrentSession().SetProjectChanged(false);
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_EQ(editor.DeleteAllUnassignedDevices(), 1);
  EXPECT_EQ(product->Devices().Item(std::string_view("C1U")), nullptr);
  EXPECT_NE(product->Devices().Item(std::string_view("R10K")), nullptr);
  EXPECT_TRUE(CurrentSession().ProjectChanged());

  board->Parts()->Add("R2");  // visited although it has no device
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_EQ(editor.ClearAllPartsFromAllDevices(), 2);
  EXPECT_EQ(messages->Last().text, "Cleared 2 parts.");
  EXPECT_EQ(board->Parts()->Item("R1")->Device(), nullptr);

  // Yes on "All Device Values" with no value left to clear still marks the project.
  for (const auto& device : product->Devices())
    if (device->ValueCount() >= 1) device->MeasuredValue(1)->SetValue(0);
  CurrentSession().SetProjectChanged(false);
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_EQ(editor.ClearAllDeviceValues(), 0);
  EXPECT_EQ(messages->Last().text, "Cleared 0 devices.");
  EXPECT_TRUE(CurrentSession().ProjectChanged());
}

TEST_F(DeviceEditorStateTest, CircuitCopyPasteAndAllElementValues) {
  auto circuit = res->CircuitRef("C");
  auto r1 = circuit->Element("R1", "RES", "1000,OHM,5,5");
  r1->PinDef("1", "");
  circuit->Node("1", "EXT")->ConnectDef("R1", "1", "");
  editor.SetDevice(res);
  EXPECT_FALSE(editor.CanPasteCircuit());
  editor.CopyCircuit();
  EXPECT_TRUE(editor.CanPasteCircuit());
  editor.SetDevice(spare);
  spare->PinAdd("1", qsb::qviPinFunction::qvPFNone);
  spare->PinAdd("2", qsb::qviPinFunction::qvPFNone);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  editor.PasteCircuit();
  ASSERT_NE(spare->Circuit(), nullptr);
  EXPECT_NE(spare->Circuit()->Elements().Item(std::string_view("R1")), nullptr);
  EXPECT_EQ(spare->PinFunction(1), qsb::qviPinFunction::qvPFAnalog);
  EXPECT_EQ(spare->PinFunction(2), qsb::qviPinFunction::qvPFIntNC);

  editor.SetDevice(res);
  messages->QueueText("abc");
  EXPECT_FALSE(editor.ChangeAllElementValues());
  EXPECT_EQ(messages->Last().text, "Invalid Value: abc");
  EXPECT_FLOAT_EQ(r1->Value(1)->Value(), 1000);
  messages->QueueText("2.2K");
  EXPECT_TRUE(editor.ChangeAllElementValues());
  EXPECT_EQ(messages->Last().defaultText, "0");
  EXPECT_FLOAT_EQ(r1->Value(1)->Value(), 2200);
}

// ---- Resistor packs ----

TEST_F(DeviceEditorStateTest, ResistorPacksByTypeAndPinCount) {
  struct Case {
    const char* name;
    int64_t pins;
    int32_t type;
    int32_t resistors;
  } cases[] = {{"G16", 16, 0, 8}, {"C16", 16, 1, 15}, {"G9", 9, 0, 4},
               {"G7", 7, 0, 4},   {"O8", 8, 3, 4},    {"A6", 6, 2, 3}};
  for (const auto& c : cases) {
    ASSERT_TRUE(editor.AddResistorPack(c.name, c.pins, c.type, 4700, "16")) << c.name;
    auto d = product->Devices().Item(std::string_view(c.name));
    ASSERT_NE(d, nullptr) << c.name;
    EXPECT_EQ(editor.CurrentDevice(), d);
    EXPECT_EQ(d->DeviceType(), "RPCK");
    EXPECT_EQ(d->PinCount(), c.pins);
    EXPECT_EQ(d->Circuit()->Elements().Count(), c.resistors) << c.name;
    // The resistors are "1R", "2R", ... up to the count.
    const std::string last = std::to_string(c.resistors) + "R";
    ASSERT_NE(d->Circuit()->Elements().Item(std::string_view("1R")), nullptr) << c.name;
    EXPECT_NE(d->Circuit()->Elements().Item(std::string_view(last)), nullptr) << c.name;
    EXPECT_EQ(d->Circuit()->Elements().Item(std::string_view("R1")), nullptr) << c.name;
    EXPECT_EQ(d->Circuit()->Elements().Item(std::string_view("1R"))->Name(), "1R");
    EXPECT_FLOAT_EQ(d->Circuit()->Elements().Item(std::string_view("1R"))->Value(1)->Value(), 4700);
  }
  // Opposite pins of 8: 1-8, 2-7, 3-6, 4-5.
  auto o8 = product->Devices().Item(std::string_view("O8"))->Circuit();
  for (int k = 1; k <= 4; ++k) {
    const std::string r = std::to_string(k) + "R";
    EXPECT_NE(o8->Nodes().Item(std::to_string(k))->Connected(r, "1"), nullptr) << r;
    EXPECT_NE(o8->Nodes().Item(std::to_string(9 - k))->Connected(r, "2"), nullptr) << r;
  }
  // Common pin 16: pin "2" of every resistor there.
  auto c16 = product->Devices().Item(std::string_view("C16"))->Circuit();
  EXPECT_EQ(c16->Nodes().Item(std::string_view("16"))->Connections().Count(), 15);

  EXPECT_FALSE(editor.AddResistorPack("G16", 4, 0, 1, ""));
  EXPECT_EQ(messages->Last().text, "Device already exists!");
  EXPECT_FALSE(editor.AddResistorPack("HUGE", 1000000000, 0, 1, ""));
  EXPECT_EQ(messages->Last().text, "Enter a pin count from 1 to 10000!");
  EXPECT_FALSE(editor.AddResistorPack("NONE", 0, 0, 1, ""));
  EXPECT_EQ(product->Devices().Item(std::string_view("HUGE")), nullptr);
}

// An inductor shown gets a 1 Ohm DC resistance as its second value when it has none; the
// inductance stays first.
TEST_F(DeviceEditorStateTest, ShowingAnInductorAddsItsDCResistance) {
  struct Case {
    const char* key;
    int32_t valuesBefore;
    float firstValue;
    float secondValue;
  };
  for (const Case& c : {Case{"L0", 0, 0, 1}, Case{"L1", 1, 0.001f, 1}, Case{"L2", 2, 0.001f, 3.3f}}) {
    SCOPED_TRACE(c.key);
    auto ind = product->Devices().Add(c.key, c.key);
    ind->SetDeviceType("IND");
    ind->PinAdd("1", qsb::qviPinFunction::qvPFAnalog);
    ind->PinAdd("2", qsb::qviPinFunction::qvPFAnalog);
    if (c.valuesBefore >= 1) ind->ValueAdd(0.001f, qsb::qviValueType::qvVTHenry, 10, 10);
    if (c.valuesBefore >= 2) ind->ValueAdd(3.3f, qsb::qviValueType::qvVTOhm, 0, 0);
    editor.SetDevice(ind);
    ASSERT_EQ(ind->ValueCount(), 2);
    EXPECT_FLOAT_EQ(ind->MeasuredValue(1)->Value(), c.firstValue);
    EXPECT_EQ(ind->MeasuredValue(1)->ValueType(), qsb::qviValueType::qvVTHenry);
    EXPECT_FLOAT_EQ(ind->MeasuredValue(2)->Value(), c.secondValue);
    EXPECT_EQ(ind->MeasuredValue(2)->ValueType(), qsb::qviValueType::qvVTOhm);
    EXPECT_NE(editor.ValueBoxText(3), "");
    EXPECT_FALSE(editor.Modified());
  }
}


// The value panel: captions from the type's defaults, typed boxes read into the value with
// refusals that change nothing, the inductor's DC resistance box, the on/off
// options of a two-pin switch.
TEST_F(DeviceEditorStateTest, ValuePanelBoxesReadTypedValuesAndRefuseBadOnes) {
  auto value = FirstValue(*res, 1000, qsb::qviValueType::qvVTOhm, 1);
  editor.SetDevice(res);
  EXPECT_FALSE(editor.ShowOnOffOptions());
  EXPECT_TRUE(editor.ShowToleranceBoxes());
  EXPECT_FALSE(editor.ShowDCResistance());
  EXPECT_TRUE(editor.ShowAllowZeroValue());
  EXPECT_EQ((Texts{editor.ValueCaption(0), editor.ValueCaption(1), editor.ValueCaption(2)}),
            (Texts{"Value", "PTol", "NTol"}));
  EXPECT_EQ(editor.ValueBoxText(1), "1 %");

  EXPECT_TRUE(editor.ApplyValueEntry(0, "4.7K", true));
  EXPECT_FLOAT_EQ(value->Value(), 4700);
  EXPECT_TRUE(editor.Modified());
  EXPECT_FALSE(editor.ApplyValueEntry(0, "abc", true));
  EXPECT_EQ(messages->Last().text, "Invalid Value: abc");
  EXPECT_FLOAT_EQ(value->Value(), 4700);
  EXPECT_FALSE(editor.ApplyValueEntry(0, "", true));  // an empty box keeps the value
  EXPECT_FLOAT_EQ(value->Value(), 4700);
  EXPECT_TRUE(editor.ApplyValueEntry(1, "5", true));
  EXPECT_FLOAT_EQ(value->pTol(), 5);
  EXPECT_FLOAT_EQ(value->nTol(), 1);
  EXPECT_EQ(editor.ValueBoxCompletion(1), 2);
  EXPECT_FALSE(editor.ApplyValueEntry(3, "4.7", true));  // no DC resistance on a resistor
  EXPECT_EQ(res->ValueCount(), 1);

  auto ind = product->Devices().Add("L1", "L1");
  ind->SetDeviceType("IND");
  ind->PinAdd("1", qsb::qviPinFunction::qvPFAnalog);
  ind->PinAdd("2", qsb::qviPinFunction::qvPFAnalog);
  FirstValue(*ind, 0.001f, qsb::qviValueType::qvVTHenry, 20);
  editor.SetModified(false);
  editor.SetDevice(ind);
  EXPECT_TRUE(editor.ShowDCResistance());
  const size_t shown = messages->Shown().size();
  EXPECT_FALSE(editor.ApplyValueEntry(3, "2000", true));
  ASSERT_GT(messages->Shown().size(), shown);
  EXPECT_EQ(messages->Last().text, "Enter a value from 0 to 1000!");
  ASSERT_EQ(ind->ValueCount(), 2);
  EXPECT_FLOAT_EQ(ind->MeasuredValue(2)->Value(), 1.0f);  // the shown default is kept
  EXPECT_TRUE(editor.Modified());  // the closing steps run after a refused resistance too
  EXPECT_TRUE(editor.ApplyValueEntry(3, "4.7 Ohm", true));
  ASSERT_EQ(ind->ValueCount(), 2);
  EXPECT_FLOAT_EQ(ind->MeasuredValue(2)->Value(), 4.7f);
  EXPECT_EQ(ind->MeasuredValue(2)->ValueType(), qsb::qviValueType::qvVTOhm);
  EXPECT_FLOAT_EQ(ind->MeasuredValue(1)->Value(), 0.001f);

  auto sw = product->Devices().Add("SW1", "SW1");
  sw->SetDeviceType("SWITCH");
  sw->PinAdd("1", qsb::qviPinFunction::qvPFAnalog);
  sw->PinAdd("2", qsb::qviPinFunction::qvPFAnalog);
  FirstValue(*sw, 0, qsb::qviValueType::qvVTOpenClose, 0);
  editor.SetModified(false);
  editor.SetDevice(sw);
  EXPECT_TRUE(editor.ShowOnOffOptions());
  EXPECT_EQ(editor.ValueOption(), 1);
  editor.SetValueOption(0);
  EXPECT_FLOAT_EQ(sw->MeasuredValue(1)->Value(), 10000);
  EXPECT_EQ(editor.ValueOption(), 0);
  EXPECT_TRUE(editor.Modified());
  sw->PinAdd("3", qsb::qviPinFunction::qvPFAnalog);
  editor.SetDeviceDisplay();
  EXPECT_FALSE(editor.ShowOnOffOptions());  // three pins: the value boxes
  EXPECT_TRUE(editor.ShowValuePanel());
}

// The device display shows a value panel only where the pin count fits the type; a type without
// a defaults entry keeps the captions shown before and its limit boxes stay empty.
TEST_F(DeviceEditorStateTest, ValuePanelFollowsThePinCountAndTheDefaultsEntry) {
  FirstValue(*res, 1000, qsb::qviValueType::qvVTOhm, 5);
  res->PinAdd("3", qsb::qviPinFunction::qvPFAnalog);
  editor.SetDevice(res);
  EXPECT_FALSE(editor.ShowValuePanel());
  EXPECT_EQ(editor.CurrentValue(), nullptr);
  EXPECT_EQ(editor.ValueBoxText(0), "");

  auto diode = product->Devices().Add("D1", "D1");
  diode->SetDeviceType("DIODE");
  diode->PinAdd("A", qsb::qviPinFunction::qvPFAnode);
  diode->PinAdd("K", qsb::qviPinFunction::qvPFCathode);
  FirstValue(*diode, 0.7f, qsb::qviValueType::qvVTVolt, 10);
  editor.SetDevice(diode);
  ASSERT_TRUE(editor.ShowValuePanel());
  const Texts diodeCaptions = {editor.ValueCaption(0), editor.ValueCaption(1), editor.ValueCaption(2)};
  ASSERT_NE(diodeCaptions, (Texts{"Value", "+Tol", "-Tol"}));

  // "VR" has no defaults entry.
  auto regulator = product->Devices().Add("VR1", "VR1");
  regulator->SetDeviceType("VR");
  regulator->PinAdd("1", qsb::qviPinFunction::qvPFAnalog);
  regulator->PinAdd("2", qsb::qviPinFunction::qvPFAnalog);
  FirstValue(*regulator, 12, qsb::qviValueType::qvVTNone, 10);
  editor.SetDevice(regulator);
  ASSERT_TRUE(editor.ShowValuePanel());
  EXPECT_EQ((Texts{editor.ValueCaption(0), editor.ValueCaption(1), editor.ValueCaption(2)}), diodeCaptions);
  EXPECT_EQ(editor.ValueBoxText(0), "12");
  EXPECT_EQ(editor.ValueBoxText(1), "");
  EXPECT_EQ(editor.ValueBoxText(2), "");
}


// A device shown in the device tree: its type node under the board is expanded (filled by the
// expander), every node of the device is bold, the others plain; the next call passes over the
// expanded type node.
TEST_F(DeviceEditorStateTest, ShowDeviceInTreeExpandsItsTypeAndMarksItsNodes) {
  editor.FillDeviceTree();
  auto& tree = editor.LibraryTree(0);
  const std::string mainKey = tree.Find("PNK|")->Children()[1]->Key();
  const std::string typeKey = mainKey + "DVS|RES|";
  ASSERT_NE(tree.Find(typeKey), nullptr);
  tree.UserExpand("PNK|ALDK|");
  ASSERT_FALSE(tree.Find(typeKey)->Expanded());
  editor.ShowDeviceInTree(tree, res.get());
  EXPECT_TRUE(tree.Find(typeKey)->Expanded());
  EXPECT_EQ(Children(tree, typeKey), Texts{"R10K"});
  int32_t bold = 0;
  for (const auto* n : tree.Find("PNK|ALDK|")->Children())
    if (n->Bold()) {
      ++bold;
      EXPECT_EQ(n->Text(), "R10K");
    }
  EXPECT_EQ(bold, 1);
  EXPECT_TRUE(tree.Find(typeKey)->Children().front()->Bold());

  editor.ShowDeviceInTree(tree, spare.get());
  for (const auto* n : tree.Find("PNK|ALDK|")->Children()) EXPECT_EQ(n->Bold(), n->Text() == "C1U");
  EXPECT_FALSE(tree.Find(typeKey)->Children().front()->Bold());
  editor.ShowDeviceInTree(tree, nullptr);  // nothing
}


// The type node's defaults pop-up: captions with the type, the pin function item only for types
// with default pins, the chosen item applied to the type's devices; no pop-up without defaults.
TEST_F(DeviceEditorStateTest, TypeNodeDefaultsPopUp) {
  const auto fuse = DeviceEditorState::TypeDefaultsMenu("FUSE");
  ASSERT_EQ(fuse.items.size(), 5u);
  EXPECT_FALSE(fuse.items[2].enabled);
  const auto menu = DeviceEditorState::TypeDefaultsMenu("RES");
  Texts captions;
  for (const auto& item : menu.items) captions.push_back(item.caption);
  EXPECT_EQ(captions, (Texts{"Set All RES Defaults", "-", "Set RES Pin Function Defaults",
                             "Set RES Value Defaults", "Set RES Tolerance Defaults"}));
  EXPECT_TRUE(menu.items[2].enabled);

  std::vector<std::string> shown;
  int32_t choice = 3;  // "Set RES Value Defaults"
  editor.RunMenu = [&](const DeviceDefMenu& m) {
    shown.push_back(m.name);
    return choice;
  };
  auto value = FirstValue(*res, 0, qsb::qviValueType::qvVTOhm, 0);
  // A resistor just made holds only the blank first value every new device has: it takes the
  // default value too.
  auto fresh = product->Devices().Add("RNEW", "RNEW");
  fresh->SetDeviceType("RES");
  editor.FillDeviceTree();
  auto& tree = editor.LibraryTree(0);
  const std::string mainKey = tree.Find("PNK|")->Children()[1]->Key();
  ASSERT_NE(tree.Find(mainKey + "DVS|RES|"), nullptr);
  tree.UserRightClick(mainKey + "DVS|RES|");
  EXPECT_EQ(shown, Texts{"ApplyTypeDefaultsMenu"});
  EXPECT_GT(value->Value(), 0.0f);
  ASSERT_EQ(fresh->ValueCount(), 1);
  EXPECT_EQ(fresh->MeasuredValue(1)->Value(), value->Value());
  EXPECT_EQ(messages->Last().text, "Set value on 2 devices.");

  EXPECT_FALSE(editor.RunTypeDefaultsMenu("XTAL"));
  EXPECT_EQ(shown.size(), 1u);
  choice = -1;
  EXPECT_FALSE(editor.RunTypeDefaultsMenu("RES"));  // closed without a choice
}


// A tolerance typed into the panel re-colours the device's node in the device tree and the name
// label once the device's completion changed.
TEST_F(DeviceEditorStateTest, ValueEntryRecoloursTheDefinitionTree) {
  auto value = FirstValue(*res, 1000, qsb::qviValueType::qvVTOhm, 0);
  editor.FillDeviceTree();
  auto& tree = editor.LibraryTree(0);
  tree.UserExpand("PNK|ALDK|");
  tree.UserClick("PNK|ALDK|DV|R10K|");
  ASSERT_EQ(editor.CurrentDevice(), res);
  editor.RefreshCompletionColors();
  const int32_t statusBefore = gfGetDeviceCompletion(res.get());
  const int32_t nodeBefore = tree.Find("PNK|ALDK|DV|R10K|")->Color();
  EXPECT_TRUE(editor.ApplyValueEntry(1, "5", false));
  EXPECT_FLOAT_EQ(value->pTol(), 5);
  const int32_t statusAfter = gfGetDeviceCompletion(res.get());
  ASSERT_NE(statusAfter, statusBefore);
  EXPECT_NE(tree.Find("PNK|ALDK|DV|R10K|")->Color(), nodeBefore);
  EXPECT_EQ(tree.Find("PNK|ALDK|DV|R10K|")->Color(), gfGetCompletionColor(statusAfter, true));
  EXPECT_EQ(editor.DeviceNameColor(), gfGetCompletionColor(gfGetDeviceCompletion(res.get()), true));
}

// "Edit" > "Set Type" recolours the device's nodes in the device tree as its completion changed.
TEST_F(DeviceEditorStateTest, SetTypeRecoloursTheDeviceTree) {
  FirstValue(*res, 1000, qsb::qviValueType::qvVTOhm, 5);
  editor.FillDeviceTree();
  auto& tree = editor.LibraryTree(0);
  tree.UserExpand("PNK|ALDK|");
  tree.UserClick("PNK|ALDK|DV|R10K|");
  ASSERT_EQ(editor.CurrentDevice(), res);
  editor.RefreshCompletionColors();
  const int32_t statusBefore = gfGetDeviceCompletion(res.get());
  ASSERT_TRUE(editor.RunSetTypeMenuItem("Switch"));
  ASSERT_EQ(res->DeviceType(), "SWITCH");
  const int32_t statusAfter = gfGetDeviceCompletion(res.get());
  ASSERT_NE(statusAfter, statusBefore);
  EXPECT_EQ(tree.Find("PNK|ALDK|DV|R10K|")->Color(), gfGetCompletionColor(statusAfter, true));
}

// "Set Type" on a device of four pins: the item's caption goes through the device type rules with
// the device's pin count, also where the caption is itself a key ("Diode", "LED").
TEST_F(DeviceEditorStateTest, SetTypeItemsTakeTheDevicesPinCount) {
  auto array = product->Devices().Add("ARR4", "ARR4");
  array->SetDeviceType("OTHER");
  for (const char* pin : {"1", "2", "3", "4"}) array->PinAdd(pin, qsb::qviPinFunction::qvPFAnalog);
  ASSERT_EQ(array->PinCount(), 4);
  editor.SetAddDeviceMenu(false);
  editor.SetDevice(array);
  const struct {
    const char* caption;
    const char* type;
  } cases[] = {{"Diode", "DPCK"}, {"LED", "LEDPCK"}, {"Capacitor", "CPCK"}, {"Resistor", "RPCK"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(editor.RunSetTypeMenuItem(c.caption)) << c.caption;
    EXPECT_EQ(array->DeviceType(), c.type) << c.caption;
  }
}

// "File" > "New": in add-device mode a type item asks for the part number and makes a device of
// the type; otherwise it retypes the current device; "Resistor Package" asks for the pack.
// A type picked in the type list retypes the shown device, and "Set Type" item 0 then shows the
// picked key; without a device nothing happens.
TEST_F(DeviceEditorStateTest, TypeListPickBecomesTheCurrentTypeItem) {
  EXPECT_FALSE(editor.RunTypeComboChange("CAP"));
  EXPECT_EQ(editor.CurrentTypeCaption(), "Resistor");
  editor.SetDevice(res);
  ASSERT_TRUE(editor.RunTypeComboChange("CAP"));
  EXPECT_EQ(res->DeviceType(), "CAP");
  EXPECT_EQ(editor.CurrentTypeCaption(), "CAP");
  EXPECT_TRUE(editor.Modified());
}

TEST_F(DeviceEditorStateTest, NewTypeMenusMakeOrRetypeDevices) {
  const auto& menus = DeviceEditorState::NewTypeMenus();
  ASSERT_EQ(menus.size(), 9u);
  EXPECT_EQ(menus[6].caption, "Logic");
  EXPECT_TRUE(menus[6].items.empty());
  EXPECT_EQ(menus[2].items.size(), 6u);

  editor.SetAddDeviceMenu(true);
  messages->QueueText("C22");
  ASSERT_TRUE(editor.RunTypeMenuItem("Capacitor"));
  auto made = product->Devices().Item(std::string_view("C22"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->DeviceType(), "CAP");
  EXPECT_EQ(made->PinCount(), 2);
  EXPECT_EQ(editor.CurrentDevice(), made);
  messages->QueueText("");  // cancelled: nothing made
  EXPECT_FALSE(editor.RunTypeMenuItem("Inductor"));

  editor.SetAddDeviceMenu(false);
  editor.Save();
  editor.SetDevice(res);
  ASSERT_TRUE(editor.RunTypeMenuItem("Inductor"));
  EXPECT_EQ(res->DeviceType(), "IND");
  EXPECT_EQ(product->Devices().Count(), 3);
  EXPECT_TRUE(editor.Modified());
  editor.Save();

  editor.SetAddDeviceMenu(true);
  for (const char* answer : {"RP8", "8", "1K"}) messages->QueueText(answer);
  ASSERT_TRUE(editor.RunResistorPackMenu(3));
  auto pack = product->Devices().Item(std::string_view("RP8"));
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->DeviceType(), "RPCK");
  EXPECT_EQ(pack->PinCount(), 8);
  ASSERT_NE(pack->Circuit(), nullptr);
  EXPECT_EQ(pack->Circuit()->Elements().Count(), 4);
  for (const char* answer : {"RP9", "abc"}) messages->QueueText(answer);
  EXPECT_FALSE(editor.RunResistorPackMenu(0));  // a pin count that is no number
  EXPECT_EQ(product->Devices().Item(std::string_view("RP9")), nullptr);
}


// A part description file written from a device and clicked in the "PDL" tab: read through the
// data reader into a "PDL" device with its pins and circuit; a file the reader rejects gives its
// message and no device; saving never writes the text file.
TEST_F(DeviceEditorStateTest, PartDescriptionFileLoadedThroughTheReader) {
  quorvex::test::TempFolder dir("device_pdl");
  platform::Services().settings =
      std::make_shared<platform::FileSettingsStore>((dir.Path() / "config").string());
  const auto folder = dir.Path() / "pdl";
  std::filesystem::create_directories(folder);
  FirstValue(*res, 4700, qsb::qviValueType::qvVTOhm, 5);
  ASSERT_TRUE(gfSaveDevicePDL(*res, (folder / "r4k7").string()));
  std::ofstream(folder / "zz_junk") << "nothing a reader knows\n";
  SaveTarnwickSetting("DefaultPDLDir", folder.string());
  editor.FillPDLLibraryTree();
  auto& pdl = editor.LibraryTree(2);
  Texts listed = Children(pdl, "DL|");
  std::sort(listed.begin(), listed.end());
  ASSERT_EQ(listed, (Texts{"r4k7", "zz_junk"}));
  const auto fileKey = [&pdl](const std::string& name) {
    for (const auto* n : pdl.Find("DL|")->Children())
      if (n->Text() == name) return n->Key();
    return std::string();
  };

  pdl.UserClick(fileKey("r4k7"));
  auto device = editor.CurrentDevice();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->PartName(), "r4k7");
  EXPECT_EQ(device->Tag().rfind("PDL", 0), 0u);  // the completion is kept after it
  EXPECT_EQ(device->PinCount(), 2);
  ASSERT_NE(device->Circuit(), nullptr);
  EXPECT_GE(device->Circuit()->Elements().Count(), 1);
  EXPECT_FALSE(editor.Modified());
  EXPECT_EQ(editor.DeviceFilePath(), (folder / "r4k7").string());
  const auto before = std::filesystem::file_size(folder / "r4k7");
  editor.SetDescription("kept in memory");
  editor.Save();
  EXPECT_EQ(std::filesystem::file_size(folder / "r4k7"), before);

  const size_t shown = messages->Shown().size();
  pdl.UserClick(fileKey("zz_junk"));
  ASSERT_GT(messages->Shown().size(), shown);
  EXPECT_EQ(messages->Last().text, (folder / "zz_junk").string() + " is not a valid PDL file!");
  EXPECT_EQ(editor.CurrentDevice(), nullptr);
  EXPECT_FALSE(editor.LoadPDLDevice((folder / "missing").string()));
}


// A pop-up of the definition tree closed without a choice, by a right click or by Enter, leaves
// the device unchanged: showing another device asks nothing. A chosen item marks it changed.
TEST_F(DeviceEditorStateTest, APopUpClosedWithoutAChoiceAsksNoSavePrompt) {
  auto circuit = res->CircuitRef("R10K");
  circuit->Element("R1", "RES", "1000,Ohm");
  circuit->Node("1", "EXT");
  editor.SetDevice(res);
  ASSERT_FALSE(editor.Modified());
  int32_t menus = 0;
  int32_t choice = -1;
  editor.RunMenu = [&](const DeviceDefMenu&) {
    ++menus;
    return choice;
  };
  auto& tree = editor.DeviceTree();
  std::vector<std::string> keys;
  std::function<void(const platform::TreeNode*, int)> walk = [&](const platform::TreeNode* n, int depth) {
    const std::string key = n->Key();
    if (key.size() >= 4 && key.compare(key.size() - 4, 4, "None") == 0) return;  // a placeholder
    keys.push_back(key);
    if (depth == 6) return;
    tree.UserExpand(key);
    const auto children = n->Children();
    for (const auto* c : children) walk(c, depth + 1);
  };
  for (const auto* top : tree.TopNodes()) walk(top, 0);
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    if (!tree.Find(key)) continue;
    // A value or tolerance node asks for its text instead of a pop-up.
    const bool asks = key.find("DVV|") != std::string::npos || key.find("DVO|") != std::string::npos;
    if (asks) messages->QueueCancel();
    tree.UserRightClick(key);
    EXPECT_FALSE(editor.Modified());
    tree.Select(key);
    if (asks) messages->QueueCancel();
    tree.UserKey(13, 0);
    EXPECT_FALSE(editor.Modified());
  }
  EXPECT_GE(menus, 5);
  messages->ClearShown();
  EXPECT_TRUE(editor.ShowDevice(spare, true));
  EXPECT_EQ(editor.CurrentDevice(), spare);
  EXPECT_TRUE(messages->Shown().empty()) << messages->Last().text;

  // "Add External Node(s)" chosen and answered: the device is changed.
  editor.SetDevice(res);
  choice = 0;
  messages->QueueText("7");
  const auto* nodes = tree.Find("DV|R10K|CKT||CKTNDS|");
  ASSERT_NE(nodes, nullptr);
  tree.UserRightClick(nodes->Key());
  EXPECT_NE(circuit->Nodes().Item("7"), nullptr);
  EXPECT_TRUE(editor.Modified());
}

// "Edit": a rename reaches the device tree and the definition tree; aliases added and deleted
// from the definition tree's menus; values of all devices and the parts of the current device
// cleared after Yes only.
TEST_F(DeviceEditorStateTest, RenameAliasesAndClearing) {
  editor.FillDeviceTree();
  auto& tree = editor.LibraryTree(0);
  tree.UserExpand("PNK|ALDK|");
  tree.UserClick("PNK|ALDK|DV|R10K|");
  ASSERT_EQ(editor.CurrentDevice(), res);
  messages->QueueText("R10K-NEW");
  ASSERT_TRUE(editor.RenameDevice());
  EXPECT_EQ(res->PartName(), "R10K-NEW");
  EXPECT_EQ(editor.DeviceName(), "R10K-NEW");
  EXPECT_EQ(tree.Find("PNK|ALDK|DV|R10K|")->Text(), "R10K-NEW");
  EXPECT_EQ(editor.DeviceTree().Find("DV|R10K|")->Text(), "R10K-NEW");
  messages->QueueText("");
  EXPECT_FALSE(editor.RenameDevice());

  int32_t choice = 0;
  editor.RunMenu = [&choice](const DeviceDefMenu&) { return choice; };
  messages->QueueText("ALT-123");
  editor.DeviceTree().UserRightClick("DV|R10K|DALS|");
  ASSERT_EQ(res->AliasCount(), 1);
  EXPECT_EQ(res->PartID(1), "ALT-123");
  const auto* aliases = editor.DeviceTree().Find("DV|R10K|DALS|");
  ASSERT_NE(aliases, nullptr);
  ASSERT_EQ(aliases->Children().size(), 1u);
  EXPECT_EQ(aliases->Children().front()->Text(), "ALT-123");
  choice = 1;
  editor.DeviceTree().UserRightClick(aliases->Children().front()->Key());
  EXPECT_EQ(res->AliasCount(), 0);

  auto value = FirstValue(*res, 1000, qsb::qviValueType::qvVTOhm, 5);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_EQ(editor.ClearAllDeviceValues(), 0);
  EXPECT_FLOAT_EQ(value->Value(), 1000);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_EQ(editor.ClearAllDeviceValues(), 1);
  EXPECT_FLOAT_EQ(value->Value(), 0);
  EXPECT_FLOAT_EQ(value->pTol(), 0);
  EXPECT_EQ(messages->Last().text, "Cleared 1 devices.");

  board->Parts()->Add("R2")->SetDevice(spare);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_EQ(editor.ClearPartsFromCurrentDevice(), 0);
  EXPECT_EQ(messages->Last().text, "Cleared 0 parts.");
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_EQ(editor.ClearPartsFromCurrentDevice(), 1);
  EXPECT_EQ(board->Parts()->LookUp("R1")->Device(), nullptr);
  EXPECT_EQ(board->Parts()->LookUp("R2")->Device(), spare);
}


// "Add Element" > "Transistor": the next free name offered, a sequence adds the missing elements
// of the chosen type to the device's circuit.
TEST_F(DeviceEditorStateTest, TransistorElementsAddedByNameOrSequence) {
  editor.SetDevice(spare);
  ASSERT_EQ(spare->Circuit(), nullptr);
  messages->QueueText("T1-T3");
  ASSERT_TRUE(editor.AddTransistorElements("NPN"));
  ASSERT_NE(spare->Circuit(), nullptr);
  auto& elements = spare->Circuit()->Elements();
  EXPECT_EQ(elements.Count(), 3);
  ASSERT_NE(elements.Item(std::string_view("T2")), nullptr);
  EXPECT_EQ(elements.Item(std::string_view("T2"))->ElementType(), "NPN");
  EXPECT_TRUE(editor.Modified());
  messages->QueueText("");
  EXPECT_FALSE(editor.AddTransistorElements("PFET"));
  EXPECT_EQ(messages->Shown().back().defaultText, "T4");
  messages->QueueText("T3-T4");  // T3 exists: only T4 is added
  ASSERT_TRUE(editor.AddTransistorElements("PFET"));
  EXPECT_EQ(elements.Count(), 4);
  EXPECT_EQ(elements.Item(std::string_view("T3"))->ElementType(), "NPN");
  EXPECT_EQ(elements.Item(std::string_view("T4"))->ElementType(), "PFET");
}

}  // namespace
}  // namespace qx::test
