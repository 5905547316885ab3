// The device editor opened from the real main window's toolbar on a sample board, offscreen: the
// device tree by board, a device under "All" clicked shows its definition, a description typed
// enables "Save", and "Save" keeps it; the main window's current part reaches "Add To Part".
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>
#include <functional>

#include <QAbstractItemModel>
#include <QTableView>
#include <QTreeView>
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/library/device_library_state.h"
#include "app/library/device_tree_nodes.h"
#include "app/library/qt/defaults_window.h"
#include "app/library/qt/device_window.h"
#include "app/shell/qt/pin_map_window.h"
#include "app/shell/main_commands.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/views/main_views.h"
#include "app/views/qt/form_queries_qt.h"
#include "app/views/part_device_menu.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/qt/qt_data_grid.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

class DeviceEditorMainTest : public ShownMainWindowTest {
 protected:
  DeviceWindow* Shown() const { return ShownWindow<DeviceWindow>(); }
};

// True when a node of the tree, at any depth, is bold (board nodes are bold by design).
bool AnyBold(const std::vector<platform::TreeNode*>& nodes) {
  for (const auto* node : nodes)
    if ((node->Bold() && node->Tag() != "CB|") || AnyBold(node->Children())) return true;
  return false;
}

// The part pop-up's "Device" > "Device: <key>" shows the part's device in the open editor also
// with "Track Parts" unticked, and leaves the "Devices" tree's marks as they are.
TEST_F(DeviceEditorMainTest, ShowDeviceOfThePartPopupShowsItsDeviceWithoutMarkingTheTree) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  QAction* button = window->MainBars().ButtonAction(kMainToolbar, "DeviceEdit");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->menu(), nullptr);
  for (QAction* a : button->menu()->actions())
    if (a->text() == "Device Editor") a->trigger();
  DeviceWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  auto* track = editor->findChild<QCheckBox*>("chkTrackParts");
  ASSERT_NE(track, nullptr);
  track->setChecked(false);
  ASSERT_FALSE(editor->State().TrackParts());
  InstallFormQueries();  // the main window asks whether the editor shows

  auto parts = CurrentLibraryProduct()->CircuitBoards().Item(1)->Parts();
  std::shared_ptr<qsb::Part> withDevice;
  for (int32_t k = 1; k <= parts->Count() && !withDevice; ++k)
    if (parts->Item(k)->Device() && parts->Item(k)->Device() != editor->State().CurrentDevice())
      withDevice = parts->Item(k);
  ASSERT_TRUE(withDevice);
  Program().window.designViewMode = 0;
  ASSERT_FALSE(AnyBold(editor->State().LibraryTree(0).TopNodes()));
  messages->QueuePopup({"Device", "Device: " + withDevice->Device()->Key()});
  window->Views().Calls().RunPartMenu(withDevice.get());
  EXPECT_EQ(editor->State().CurrentDevice(), withDevice->Device());
  EXPECT_FALSE(AnyBold(editor->State().LibraryTree(0).TopNodes()));
  EXPECT_TRUE(editor->isVisible());
}

TEST_F(DeviceEditorMainTest, OpenedFromTheToolbarShowsADeviceAndSavesATypedDescription) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));

  QAction* button = window->MainBars().ButtonAction(kMainToolbar, "DeviceEdit");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->menu(), nullptr);
  QAction* item = nullptr;
  for (QAction* a : button->menu()->actions())
    if (a->text() == "Device Editor") item = a;
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  DeviceWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->objectName().toStdString(), "frmDevice");
  // The type box lists the device type keys sorted: "RAM" between "PNP" and "RELAY".
  auto* types = editor->findChild<QComboBox*>("cmbType");
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->count(), 46);
  EXPECT_EQ(types->itemText(0).toStdString(), "ANALOG");
  EXPECT_EQ(types->itemText(45).toStdString(), "ZENER");
  const int ram = types->findText("RAM");
  ASSERT_GT(ram, 0);
  EXPECT_EQ(types->itemText(ram - 1).toStdString(), "PNP");
  EXPECT_EQ(types->itemText(ram + 1).toStdString(), "RELAY");

  auto& tree = editor->State().LibraryTree(0);
  const auto* root = tree.Find("PNK|");
  ASSERT_NE(root, nullptr);
  ASSERT_GE(root->Children().size(), 3u);
  EXPECT_EQ(root->Children().front()->Text(), "All");
  EXPECT_EQ(root->Children().back()->Text(), "Unassigned Devices");
  const std::string boardKey = root->Children()[1]->Key();
  ASSERT_NE(tree.Find(boardKey + "DVS|"), nullptr);
  EXPECT_FALSE(tree.Find(boardKey + "DVS|")->Children().empty());

  tree.UserExpand("PNK|ALDK|");
  const auto* all = tree.Find("PNK|ALDK|");
  ASSERT_FALSE(all->Children().empty());
  // The first device whose pin count fits its type (the others show no value panel).
  const platform::TreeNode* first = nullptr;
  for (const auto* node : all->Children()) {
    tree.UserClick(node->Key());
    if (editor->State().CurrentValue()) {
      first = node;
      break;
    }
  }
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->Text(), "None");
  auto device = editor->State().CurrentDevice();
  ASSERT_NE(device, nullptr);
  auto* name = editor->findChild<QLabel*>("lblDeviceName");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text().toStdString(), device->PartName());
  const auto& definition = editor->State().DeviceTree();
  ASSERT_FALSE(definition.TopNodes().empty());
  EXPECT_EQ(definition.TopNodes().front()->Text(), device->PartName());
  EXPECT_EQ(types->currentText().toStdString(), device->DeviceType());

  // The value box of a device with a value: a value typed and Enter stores it and enables "Save".
  auto* valueBox = editor->findChild<QLineEdit*>("txtValues0");
  ASSERT_NE(valueBox, nullptr);
  ASSERT_NE(editor->State().CurrentValue(), nullptr);
  ASSERT_FALSE(editor->State().ShowOnOffOptions());
  {
    EXPECT_TRUE(editor->findChild<QWidget*>("picValues")->isVisibleTo(editor));
    const auto value = editor->State().CurrentValue();
    valueBox->setText("47");
    valueBox->setModified(true);
    Q_EMIT valueBox->returnPressed();
    EXPECT_FLOAT_EQ(value->Value(), 47.0f);
    EXPECT_FALSE(valueBox->text().isEmpty());
    EXPECT_TRUE(editor->findChild<QPushButton*>("cmdOK")->isEnabled());
    editor->findChild<QPushButton*>("cmdOK")->click();
  }

  auto* desc = editor->findChild<QLineEdit*>("txtDesc");
  auto* save = editor->findChild<QPushButton*>("cmdOK");
  ASSERT_NE(desc, nullptr);
  ASSERT_NE(save, nullptr);
  EXPECT_FALSE(save->isEnabled());
  desc->setText("checked by test");
  Q_EMIT desc->editingFinished();
  EXPECT_TRUE(save->isEnabled());
  save->click();
  EXPECT_FALSE(save->isEnabled());
  EXPECT_EQ(device->Description(), "checked by test");

  // A right click on "Pins", "Add Pins" chosen from its menu, with a scripted answer: the pin
  // nodes are there.
  const std::string pinsKey = "DV|" + device->Key() + "|DVEPS|";
  ASSERT_NE(editor->State().DeviceTree().Find(pinsKey), nullptr);
  // The window's own pop-up: keys into a submenu answer the sub-item's choice; a plain item its
  // index; Esc none.
  const DeviceDefMenu keyed{"Test", "Test", {{"Plain"}, {"Sub", true, true, {{"First"}, {"Second"}}}}, {}};
  QTimer::singleShot(50, [] {
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return})
      if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, k);
  });
  EXPECT_EQ(editor->State().RunMenu(keyed), DeviceDefSubChoice(1, 1));
  QTimer::singleShot(50, [] {
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Return})
      if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, k);
  });
  EXPECT_EQ(editor->State().RunMenu(keyed), 0);
  QTimer::singleShot(50, [] {
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
  });
  EXPECT_EQ(editor->State().RunMenu(keyed), -1);

  std::string menuShown;
  editor->State().RunMenu = [&menuShown](const DeviceDefMenu& menu) {
    menuShown = menu.name;
    return 0;  // "Add Pins"
  };
  const int32_t before = device->PinCount();
  messages->QueueText("X1-X3");
  editor->State().DeviceTree().UserRightClick(pinsKey);
  EXPECT_EQ(menuShown, "EditPinMenu");
  EXPECT_EQ(device->PinCount(), before + 3);
  const auto* pinsNode = editor->State().DeviceTree().Find(pinsKey);
  ASSERT_EQ(static_cast<int32_t>(pinsNode->Children().size()), before + 3);
  EXPECT_EQ(pinsNode->Children().back()->Text().substr(0, std::to_string(before + 3).size() + 4),
            std::to_string(before + 3) + ", X3");
  save->click();

  // "Connect Pin(s) To Circuit" > "On Mouse Click" on a pin: the definition tree shows the up-arrow
  // pointer until Esc ends the mode.
  auto* definitionTree = editor->findChild<QTreeView*>("tvDevice");
  ASSERT_NE(definitionTree, nullptr);
  if (!device->Circuit()) device->CircuitRef("");
  editor->State().RunMenu = [](const DeviceDefMenu&) { return DeviceDefSubChoice(8, 1); };
  editor->State().DeviceTree().UserRightClick(pinsNode->Children().front()->Key());
  ASSERT_TRUE(editor->State().MouseConnectMode());
  EXPECT_EQ(definitionTree->viewport()->cursor().shape(), Qt::UpArrowCursor);
  // The device shown again (its type chosen in the type box) keeps the mode.
  const int sameType = types->findText(QString::fromStdString(device->DeviceType()));
  ASSERT_GE(sameType, 0);
  Q_EMIT types->activated(sameType);
  EXPECT_TRUE(editor->State().MouseConnectMode());
  EXPECT_EQ(definitionTree->viewport()->cursor().shape(), Qt::UpArrowCursor);
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_FALSE(editor->State().MouseConnectMode());
  EXPECT_EQ(definitionTree->viewport()->cursor().shape(), Qt::ArrowCursor);
  editor->State().RunMenu = [](const DeviceDefMenu&) { return -1; };

  // Space in the definition tree pops "Set Type" up; in the description box it is typed.
  editor->activateWindow();
  QApplication::setActiveWindow(editor);
  auto* definitionView = editor->findChild<QTreeView*>("tvDevice");
  ASSERT_NE(definitionView, nullptr);
  auto* setType = editor->findChild<QMenu*>("SetTypeMenu");
  ASSERT_NE(setType, nullptr);
  definitionView->setFocus();
  QTest::keyClick(definitionView, Qt::Key_Space);
  EXPECT_TRUE(setType->isVisible());
  setType->hide();
  desc->setFocus();
  const QString typed = desc->text();
  QTest::keyClick(desc, Qt::Key_Space);
  EXPECT_FALSE(setType->isVisible());
  EXPECT_EQ(desc->text(), typed + " ");
  // In a value box Space is the "Set Type" key too: the menu pops up and nothing is typed.
  valueBox->setFocus();
  const QString value = valueBox->text();
  QTest::keyClick(valueBox, Qt::Key_Space);
  EXPECT_TRUE(setType->isVisible());
  EXPECT_EQ(valueBox->text(), value);
  setType->hide();

  // "Defaults" > "Edit Value Defaults": the Resistor value typed into the grid and kept by "OK".
  auto* editDefaults = editor->findChild<QAction*>("mnuDefaults_1");
  ASSERT_NE(editDefaults, nullptr);
  editDefaults->trigger();
  // The window class has no meta-object of its own: told apart by its C++ type.
  DefaultsWindow* defaults = nullptr;
  for (QWidget* w : editor->findChildren<QWidget*>())
    if (auto* typed = dynamic_cast<DefaultsWindow*>(w)) defaults = typed;
  ASSERT_NE(defaults, nullptr);
  int resistorRow = -1;
  for (size_t i = 0; i < defaults->Grid().Rows().size(); ++i)
    if (defaults->Grid().Rows()[i].TypeText == "Resistor") resistorRow = static_cast<int>(i);
  ASSERT_GE(resistorRow, 0);
  QAbstractItemModel* model = defaults->View().View()->model();
  ASSERT_TRUE(model->setData(model->index(resistorRow, 2), "2.2K"));
  defaults->findChild<QPushButton*>("cmdOK")->click();
  float stored = 0;
  for (const auto& d : DeviceLib().DeviceDefaults)
    if (d.TypeName == "Resistor") stored = d.DefaultValue->Value();
  EXPECT_FLOAT_EQ(stored, 2200);

  // "File" > "New" > "Logic" with a part number typed: a new logic device is shown.
  auto* fileMenu = editor->findChild<QMenu*>("mnuFile");
  ASSERT_NE(fileMenu, nullptr);
  Q_EMIT fileMenu->aboutToShow();
  EXPECT_TRUE(editor->State().AddDeviceMode());
  auto* logic = editor->findChild<QAction*>("mnuNewLogic");
  ASSERT_NE(logic, nullptr);
  messages->QueueText("NEWLOGIC1");
  logic->trigger();
  ASSERT_NE(editor->State().CurrentDevice(), nullptr);
  EXPECT_EQ(editor->State().CurrentDevice()->PartName(), "NEWLOGIC1");
  EXPECT_EQ(name->text().toStdString(), "NEWLOGIC1");
  save->click();
  // "Edit" > "Rename" renames it in the label.
  auto* rename = editor->findChild<QAction*>("DeviceNameMenu_0");
  ASSERT_NE(rename, nullptr);
  messages->QueueText("NEWLOGIC2");
  rename->trigger();
  EXPECT_EQ(name->text().toStdString(), "NEWLOGIC2");
  save->click();

  // "Defaults" > "Edit Pin Map" and "Find" > "Device" open the main window's windows.
  const auto visibleNamed = [this](const char* objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == objectName && w->isVisible()) return w;
    for (QWidget* w : window->findChildren<QWidget*>(objectName))
      if (w->isVisible()) return w;
    return static_cast<QWidget*>(nullptr);
  };
  auto* pinMap = editor->findChild<QAction*>("mnuDefaults_0");
  ASSERT_NE(pinMap, nullptr);
  pinMap->trigger();
  QWidget* pinMapWindow = visibleNamed("frmPinMap");
  ASSERT_NE(pinMapWindow, nullptr);
  pinMapWindow->close();
  auto* findDevice = editor->findChild<QAction*>("mnuFind_0");
  ASSERT_NE(findDevice, nullptr);
  findDevice->trigger();
  QWidget* search = visibleNamed("frmSearch");
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->windowTitle().toStdString(), "Search For Device");
  EXPECT_EQ(search->parentWidget(), editor);  // owned by the device library window
  search->close();
  // The main window's own searches take the window back.
  window->MainMenuCommands().MenuClick("mnuLookUp", 2);
  EXPECT_EQ(search->parentWidget(), static_cast<QWidget*>(window.get()));
  search->close();

  // The main window's current part reaches "Add To Part".
  window->Views().Followers().isFormVisible = [](const std::string& n) { return n == "frmDevice"; };
  auto parts = CurrentLibraryProduct()->CircuitBoards().Item(1)->Parts();
  std::shared_ptr<qsb::Part> withDevice;
  for (int32_t k = 1; k <= parts->Count() && !withDevice; ++k)
    if (parts->Item(k)->Device()) withDevice = parts->Item(k);
  ASSERT_TRUE(withDevice);
  // A part with a device made current shows that device in the open editor.
  window->Views().SetCurrentPart(withDevice, false, true, nullptr);
  EXPECT_EQ(editor->State().CurrentDevice(), withDevice->Device());
  EXPECT_EQ(name->text().toStdString(), withDevice->Device()->PartName());
  // The part pop-up's "Device: ..." item shows the device of its part, whatever the current.
  std::shared_ptr<qsb::Part> another;
  for (int32_t k = 1; k <= parts->Count() && !another; ++k)
    if (parts->Item(k)->Device() && parts->Item(k)->Device() != withDevice->Device())
      another = parts->Item(k);
  ASSERT_TRUE(another);
  RunDeviceMenu(*another, 0);
  EXPECT_EQ(editor->State().CurrentDevice(), another->Device());

  // "Library" > "Merge Devices From Library" over a folder with that device's file merges each
  // device of that part name; the merge offers no cancel, so an Esc waiting for the window
  // changes nothing.
  const auto library = dir / "merge_library";
  std::filesystem::create_directories(library);
  another->Device()->Save((library / "merged.qxd").string());
  SaveTarnwickSetting("DefaultDeviceDir", library.string());
  auto* merge = editor->findChild<QAction*>("mnuLibrary_0");
  ASSERT_NE(merge, nullptr);
  merge->trigger();
  const std::string mergedAll = messages->Last().text;
  EXPECT_NE(mergedAll, "Merged 0 devices!");
  EXPECT_EQ(mergedAll.rfind("Merged ", 0), 0u);
  QCoreApplication::postEvent(editor, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  merge->trigger();
  EXPECT_EQ(messages->Last().text, mergedAll);
  withDevice->SetDevice(nullptr);
  window->Views().SetCurrentPart(withDevice, false, true, nullptr);
  auto* add = editor->findChild<QPushButton*>("cmdAdd");
  ASSERT_NE(add, nullptr);
  EXPECT_TRUE(add->isEnabled());
  // The shown device stays, and "Add To Part" gives it to the part (pin counts asked about).
  const auto shownDevice = editor->State().CurrentDevice();
  ASSERT_NE(shownDevice, nullptr);
  if (shownDevice->PinCount() != withDevice->PinCount()) messages->QueueAnswer(platform::MsgBoxResult::Yes);
  add->click();
  EXPECT_EQ(withDevice->Device(), shownDevice);
  EXPECT_FALSE(add->isEnabled());
  EXPECT_TRUE(editor->close());

  // Tools > Board > "Device Editor" opens it again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QAction* entry = window->MainBars().EntryAction("mnuBoardTools(5)");
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_TRUE(Shown()->close());
}

// A device node of the board definition tree left-clicked with the editor open: the editor
// follows only with "Track Parts" ticked; a right click opens it on that device in any case.
TEST_F(DeviceEditorMainTest, ProjectTreeDeviceLeftClickFollowsOnlyWithTrackParts) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  QAction* button = window->MainBars().ButtonAction(kMainToolbar, "DeviceEdit");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->menu(), nullptr);
  for (QAction* a : button->menu()->actions())
    if (a->text() == "Device Editor") a->trigger();
  DeviceWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  auto* track = editor->findChild<QCheckBox*>("chkTrackParts");
  ASSERT_NE(track, nullptr);
  InstallFormQueries();  // the tree asks whether the editor shows

  // Two device nodes of different devices under the board's "Devices".
  platform::TreeView* tree = ProjectTree(trees::kCBDef);
  ASSERT_NE(tree, nullptr);
  const auto findTag = [&](const std::string& tag) -> const platform::TreeNode* {
    std::vector<const platform::TreeNode*> stack(tree->TopNodes().begin(), tree->TopNodes().end());
    while (!stack.empty()) {
      const platform::TreeNode* n = stack.back();
      stack.pop_back();
      if (n->Tag() == tag) return n;
      for (const auto* c : n->Children()) stack.push_back(c);
    }
    return nullptr;
  };
  const platform::TreeNode* devicesNode = findTag("DVS|");
  ASSERT_NE(devicesNode, nullptr);
  const std::string devicesKey = devicesNode->Key();
  tree->UserExpand(devicesKey);
  std::vector<std::string> deviceKeys;
  std::vector<std::shared_ptr<qsb::Device>> devices;
  std::vector<const platform::TreeNode*> stack{tree->Find(devicesKey)};
  while (!stack.empty() && devices.size() < 2) {
    const platform::TreeNode* n = stack.back();
    stack.pop_back();
    if (n->Tag() == "DV|") {
      auto d = gfGetDeviceFromKey(n->Key());
      if (d && (devices.empty() || devices.front() != d)) {
        deviceKeys.push_back(n->Key());
        devices.push_back(d);
      }
      continue;
    }
    if (n->Key() != devicesKey && n->Children().size() == 1 && n->Children().front()->Text() == "None")
      tree->UserExpand(n->Key());
    for (const auto* c : tree->Find(n->Key())->Children()) stack.push_back(c);
  }
  ASSERT_EQ(devices.size(), 2u);

  track->setChecked(true);
  tree->UserClick(deviceKeys[0]);
  ASSERT_EQ(editor->State().CurrentDevice(), devices[0]);
  track->setChecked(false);
  tree->UserClick(deviceKeys[1]);
  EXPECT_EQ(editor->State().CurrentDevice(), devices[0]);
  EXPECT_EQ(editor->findChild<QLabel*>("lblDeviceName")->text().toStdString(), devices[0]->PartName());
  track->setChecked(true);
  tree->UserClick(deviceKeys[1]);
  EXPECT_EQ(editor->State().CurrentDevice(), devices[1]);
  EXPECT_EQ(editor->findChild<QLabel*>("lblDeviceName")->text().toStdString(), devices[1]->PartName());
  // The right click names the device it opens the editor for.
  track->setChecked(false);
  tree->UserRightClick(deviceKeys[0]);
  EXPECT_EQ(editor->State().CurrentDevice(), devices[0]);
}

TEST_F(DeviceEditorMainTest, LeavingTheDescriptionBoxMarksTheShownDeviceChanged) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  QAction* button = window->MainBars().ButtonAction(kMainToolbar, "DeviceEdit");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->menu(), nullptr);
  for (QAction* a : button->menu()->actions())
    if (a->text() == "Device Editor") a->trigger();
  DeviceWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  editor->activateWindow();
  QApplication::setActiveWindow(editor);
  auto* desc = editor->findChild<QLineEdit*>("txtDesc");
  auto* save = editor->findChild<QPushButton*>("cmdOK");
  auto* definitionView = editor->findChild<QTreeView*>("tvDevice");
  ASSERT_NE(desc, nullptr);
  ASSERT_NE(save, nullptr);
  ASSERT_NE(definitionView, nullptr);

  // No device shown: the box is emptied and nothing counts as changed.
  desc->setFocus();
  desc->setText("no device");
  definitionView->setFocus();
  EXPECT_TRUE(desc->text().isEmpty());
  EXPECT_FALSE(save->isEnabled());

  auto& tree = editor->State().LibraryTree(0);
  tree.UserExpand("PNK|ALDK|");
  const auto* all = tree.Find("PNK|ALDK|");
  ASSERT_NE(all, nullptr);
  ASSERT_FALSE(all->Children().empty());
  tree.UserClick(all->Children().front()->Key());
  const auto device = editor->State().CurrentDevice();
  ASSERT_NE(device, nullptr);
  const std::string description = device->Description();
  ASSERT_FALSE(save->isEnabled());

  // Focus passing through the box untyped marks the device changed and offers "Save".
  desc->setFocus();
  ASSERT_TRUE(desc->hasFocus());
  definitionView->setFocus();
  EXPECT_TRUE(save->isEnabled());
  EXPECT_TRUE(editor->State().Modified());
  EXPECT_EQ(device->Description(), description);
  save->click();
  EXPECT_FALSE(save->isEnabled());

  // Another window taking the focus is no leaving of the box.
  desc->setFocus();
  QWidget other;
  other.show();
  other.activateWindow();
  QApplication::setActiveWindow(&other);
  EXPECT_FALSE(save->isEnabled());
  EXPECT_TRUE(editor->close());
}

// The editor opens with its splitter 3000 twips (200 pixels) from the left.
TEST_F(DeviceEditorMainTest, TheSplitterStartsAt3000Twips) {
  window->CommandHost().OpenForm(FormRequest{"frmDevice", FormPlacement::Own});
  DeviceWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  auto* splitter = editor->findChild<QSplitter*>();
  ASSERT_NE(splitter, nullptr);
  ASSERT_FALSE(splitter->sizes().isEmpty());
  EXPECT_EQ(splitter->sizes().front(), 200);

  // Dragged to the far right the splitter goes all the way; to the far left it stops at a tenth
  // of the width.
  QSplitterHandle* grip = splitter->handle(1);
  ASSERT_NE(grip, nullptr);
  const auto drag = [&](int toX) {
    const QPoint start(grip->width() / 2, grip->height() / 2);
    QTest::mousePress(grip, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(grip, QPoint(toX - grip->x(), start.y()));
    QTest::mouseRelease(grip, Qt::LeftButton, Qt::NoModifier, QPoint(toX - grip->x(), start.y()));
  };
  const int width = splitter->width() - splitter->handleWidth();
  drag(splitter->width() + 50);
  EXPECT_EQ(splitter->sizes().front(), width);
  drag(-50);
  EXPECT_EQ(splitter->sizes().front(), splitter->width() / 10);
}

// "Defaults" > "Edit Pin Map" opens the pin map as the device editor's own window.
TEST_F(DeviceEditorMainTest, EditPinMapIsOwnedByTheDeviceEditor) {
  window->CommandHost().OpenForm(FormRequest{"frmDevice", FormPlacement::Own});
  DeviceWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  auto* editPinMap = editor->findChild<QAction*>("mnuDefaults_0");
  ASSERT_NE(editPinMap, nullptr);
  editPinMap->trigger();
  auto* pinMap = ShownWindow<PinMapWindow>();
  ASSERT_NE(pinMap, nullptr);
  EXPECT_EQ(pinMap->parentWidget(), editor);
  EXPECT_TRUE(pinMap->isWindow());
  EXPECT_FALSE(pinMap->isModal());
}

// The editor's keys and bottom row: "Set Type" and "Device Defaults" carry their Ctrl keys, and the
// row reads "Save", "Cancel", "Add To Part", "Track Parts", "Prompt To Save" from the left.
TEST_F(DeviceEditorMainTest, SetTypeAndDeviceDefaultsKeysAndTheBottomRowOrder) {
  window->CommandHost().OpenForm(FormRequest{"frmDevice", FormPlacement::Own});
  DeviceWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  auto* setType = editor->findChild<QMenu*>("SetTypeMenu");
  ASSERT_NE(setType, nullptr);
  struct KeyCase {
    const char* entry;  // the "Set Type" entry ("" for an item of the menu itself)
    const char* item;
    const char* keys;
  };
  const KeyCase cases[] = {{"&Resistor", "Resistor", "Ctrl+R"}, {"&Capacitor", "Capacitor", "Ctrl+C"},
                           {"&Diode", "Diode", "Ctrl+D"},       {"&Inductor", "Inductor", "Ctrl+I"},
                           {"", "&Logic", "Ctrl+L"},            {"&Other", "Other", "Ctrl+O"}};
  for (const auto& k : cases) {
    QMenu* menu = setType;
    if (*k.entry) {
      menu = nullptr;
      for (QAction* a : setType->actions())
        if (a->text() == k.entry) menu = a->menu();
      ASSERT_NE(menu, nullptr) << k.entry;
    }
    QAction* found = nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == k.item) found = a;
    ASSERT_NE(found, nullptr) << k.item;
    EXPECT_EQ(found->shortcut(), QKeySequence(k.keys)) << k.item;
  }
  const std::pair<const char*, const char*> defaults[] = {
      {"mnuDeviceDefaults_2", "Ctrl+U"}, {"mnuDeviceDefaults_3", "Ctrl+V"}, {"mnuDeviceDefaults_4", "Ctrl+T"}};
  for (const auto& [name, keys] : defaults) {
    auto* a = editor->findChild<QAction*>(name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(a->shortcut(), QKeySequence(keys)) << name;
  }
  editor->resize(900, 600);
  QCoreApplication::processEvents();
  int left = -1;
  for (const char* name : {"cmdOK", "cmdCancel", "cmdAdd", "chkTrackParts", "chkPromptToSave"}) {
    auto* w = editor->findChild<QWidget*>(name);
    ASSERT_NE(w, nullptr) << name;
    EXPECT_GT(w->x(), left) << name;
    left = w->x();
  }
}

// Opening "File" > "New" with a changed device asks the save prompt first; its Cancel does not
// keep the submenu from opening.
TEST_F(DeviceEditorMainTest, OpeningNewAsksToSaveTheChangedDevice) {
  window->CommandHost().OpenForm(FormRequest{"frmDevice", FormPlacement::Own});
  DeviceWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  auto device = std::make_shared<qsb::Device>();
  device->SetPartName("D9");
  editor->ShowDevice(device, true, false);
  editor->State().SetDescription("edited");
  ASSERT_TRUE(editor->State().Modified());
  auto* newMenu = editor->findChild<QMenu*>("mnuSetDevice");
  ASSERT_NE(newMenu, nullptr);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  Q_EMIT newMenu->aboutToShow();
  EXPECT_EQ(messages->Last().text, "The device has changed!  Save changes?");
  EXPECT_FALSE(editor->State().Modified());
  EXPECT_EQ(device->Description(), "");
}

// "Allow Zero Value" clicked sets the flag on the device's first value, marks the device changed and
// reads the value boxes again without a message; showing the device already shown leaves the
// window as it is.
TEST_F(DeviceEditorMainTest, AllowZeroValueReadsTheBoxesAgainAndShowingTheSameDeviceDoesNothing) {
  window->CommandHost().OpenForm(FormRequest{"frmDevice", FormPlacement::Own});
  DeviceWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  auto device = std::make_shared<qsb::Device>();
  device->SetPartName("R9");
  device->SetDeviceType("RES");
  device->ValueAdd(100.0f, qsb::qviValueType::qvVTOhm, 0, 0);
  editor->ShowDevice(device, true, false);
  ASSERT_FALSE(editor->State().Modified());
  auto* value = editor->findChild<QLineEdit*>("txtValues0");
  auto* allowZero = editor->findChild<QCheckBox*>("chkAllowZeroVal");
  ASSERT_NE(value, nullptr);
  ASSERT_NE(allowZero, nullptr);
  value->setText("2.2K");  // typed, not yet applied
  const size_t shownBefore = messages->Shown().size();
  allowZero->click();
  EXPECT_TRUE(device->MeasuredValue(1)->AllowZeroValue());
  EXPECT_TRUE(editor->State().Modified());
  EXPECT_FLOAT_EQ(device->MeasuredValue(1)->Value(), 2200);
  EXPECT_EQ(messages->Shown().size(), shownBefore);

  auto* description = editor->findChild<QLineEdit*>("txtDesc");
  ASSERT_NE(description, nullptr);
  description->setText("typed");
  editor->ShowDevice(device, true, true);
  EXPECT_EQ(description->text(), "typed");
  EXPECT_EQ(messages->Shown().size(), shownBefore);
}

// "&Edit" holds no transistor entries (they are the circuit pop-up's); "Set Type" > "&Resistor"
// ends with "Resistor Package" listing the four pack kinds.
TEST_F(DeviceEditorMainTest, EditMenuEntriesAndTheResistorPackageListOfSetType) {
  window->CommandHost().OpenForm(FormRequest{"frmDevice", FormPlacement::Own});
  DeviceWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  auto* edit = editor->findChild<QMenu*>("EditDevice");
  ASSERT_NE(edit, nullptr);
  for (QAction* a : edit->actions()) EXPECT_NE(a->text(), "Add Transistor Element");
  auto* setType = editor->findChild<QMenu*>("SetTypeMenu");
  ASSERT_NE(setType, nullptr);
  QMenu* resistor = nullptr;
  for (QAction* a : setType->actions())
    if (a->text() == "&Resistor") resistor = a->menu();
  ASSERT_NE(resistor, nullptr);
  const auto items = resistor->actions();
  ASSERT_EQ(items.size(), 5);
  EXPECT_EQ(items[4]->text(), "Resistor Package");
  ASSERT_NE(items[4]->menu(), nullptr);
  QStringList packs;
  for (QAction* a : items[4]->menu()->actions()) packs << a->text();
  EXPECT_EQ(packs, (QStringList{"General", "Common Pin", "Adjacent Pin Connections", "Opposite Pin Connections"}));
}

// "Set Device Types From Part Name" opens its window modal: the command waits until it closes.
TEST_F(DeviceEditorMainTest, SetDeviceTypesFromPartNameIsModal) {
  window->CommandHost().OpenForm(FormRequest{"frmDevice", FormPlacement::Own});
  DeviceWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  auto* setTypes = editor->findChild<QAction*>("mnuDefaults_2");
  ASSERT_NE(setTypes, nullptr);
  QPointer<QWidget> modal;
  QTimer::singleShot(0, [&modal] {
    modal = QApplication::activeModalWidget();
    if (modal) modal->close();
  });
  setTypes->trigger();
  ASSERT_FALSE(modal.isNull());
  EXPECT_EQ(modal->objectName(), "frmSetPartType");
  EXPECT_FALSE(modal->isVisible());
}

// The main window's load sets both package height settings to 0.1 inch.
TEST_F(DeviceEditorMainTest, MainWindowLoadSetsThePackageHeights) {
  window.reset();
  DeviceLib().DefaultPackageHeight = 2;
  DeviceLib().PackageHeightThreshold = 3;
  OpenMainWindow();
  EXPECT_FLOAT_EQ(DeviceLib().DefaultPackageHeight, 0.1f);
  EXPECT_FLOAT_EQ(DeviceLib().PackageHeightThreshold, 0.1f);
}

// A two-pin device of the type, with pins "1" and "2" and, when given, a first value.
std::shared_ptr<qsb::Device> TwoPinDevice(const std::string& key, const std::string& type) {
  auto device = std::make_shared<qsb::Device>(key);
  device->SetKey(key);
  device->SetPartName(key);
  device->SetDeviceType(type);
  device->PinAdd("1", qsb::qviPinFunction::qvPFAnalog);
  device->PinAdd("2", qsb::qviPinFunction::qvPFAnalog);
  return device;
}

// The first node of the definition tree with the tag, expanding the tree as far as needed.
const platform::TreeNode* DefinitionNode(platform::TreeView& tree, const std::string& tag) {
  const platform::TreeNode* found = nullptr;
  for (int round = 0; round < 4 && !found; ++round) {
    std::vector<std::string> keys;
    std::function<void(const std::vector<platform::TreeNode*>&)> walk = [&](const auto& nodes) {
      for (const auto* n : nodes) {
        if (!found && n->Tag() == tag) found = n;
        keys.push_back(n->Key());
        walk(n->Children());
      }
    };
    walk(tree.TopNodes());
    for (const auto& k : keys) tree.UserExpand(k);
  }
  return found;
}

// A digit typed on the selected value node of the definition tree makes the node's text that
// digit and opens its label editor; the typed label is read as the device's value. "0" starts
// nothing, Esc brings the stored value back, and only the value and tolerance nodes edit.
TEST_F(DeviceEditorMainTest, DigitOnTheValueNodeStartsItsLabelEdit) {
  window->CommandHost().OpenForm(FormRequest{"frmDevice", FormPlacement::Own});
  DeviceWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  // A three-pin inductor: its tree shows the value row once rebuilt from the device node's menu.
  auto device = TwoPinDevice("L3", "IND");
  device->PinAdd("3", qsb::qviPinFunction::qvPFAnalog);
  device->ValueAdd(0.001f, qsb::qviValueType::qvVTHenry, 5, 5);
  editor->ShowDevice(device, true, false);
  editor->activateWindow();
  QApplication::setActiveWindow(editor);
  auto* view = editor->findChild<QTreeView*>("tvDevice");
  ASSERT_NE(view, nullptr);
  auto& tree = editor->State().DeviceTree();
  // "Edit Device" > "Delete Circuit" (declined) on the device node rebuilds the tree with its
  // value rows.
  editor->State().RunMenu = [](const DeviceDefMenu&) { return DeviceDefSubChoice(4, 3); };
  messages->QueueAnswer(platform::MsgBoxResult::No);
  tree.UserRightClick(tree.TopNodes().front()->Key());
  ASSERT_NE(DefinitionNode(tree, "DVV|"), nullptr);
  const std::string valueKey = DefinitionNode(tree, "DVV|")->Key();
  const std::string stored = tree.Find(valueKey)->Text();
  tree.UserClick(valueKey);
  view->setFocus();
  const auto openEditor = [view]() { return qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex())); };

  QTest::keyClick(view, Qt::Key_0);
  EXPECT_EQ(openEditor(), nullptr);
  EXPECT_EQ(tree.Find(valueKey)->Text(), stored);

  QTest::keyClick(view, Qt::Key_4);
  QLineEdit* label = openEditor();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text().toStdString(), "4");
  EXPECT_EQ(tree.Find(valueKey)->Text(), "4");
  EXPECT_TRUE(editor->State().LabelEditing());
  QTest::keyClicks(label, "7m");
  EXPECT_EQ(label->text().toStdString(), "47m");
  QTest::keyClick(label, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_FLOAT_EQ(device->MeasuredValue(1)->Value(), 0.047f);
  EXPECT_EQ(tree.Find(valueKey)->Text(), "Value: 47mH");
  EXPECT_FALSE(editor->State().LabelEditing());
  EXPECT_TRUE(editor->findChild<QPushButton*>("cmdOK")->isEnabled());

  // Esc leaves the edit: the node shows the stored value again.
  view->setFocus();
  QTest::keyClick(view, Qt::Key_5);
  label = openEditor();
  ASSERT_NE(label, nullptr);
  QTest::keyClick(label, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(tree.Find(valueKey)->Text(), "Value: 47mH");
  EXPECT_FLOAT_EQ(device->MeasuredValue(1)->Value(), 0.047f);
  EXPECT_FALSE(editor->State().LabelEditing());

  // The pins heading takes no label edit.
  ASSERT_NE(DefinitionNode(tree, "DVEPS|"), nullptr);
  tree.UserClick(DefinitionNode(tree, "DVEPS|")->Key());
  view->edit(view->currentIndex());
  EXPECT_EQ(openEditor(), nullptr);
  EXPECT_FALSE(editor->State().LabelEditing());
  editor->State().SetModified(false);
  EXPECT_TRUE(editor->close());
}

// The value panel of the shown device: the on/off options for a two-pin switch also without a
// value; neither panel for a pin count that does not fit the type. A key typed into a value box
// marks the device changed at once; the box selects its text when it gets the focus.
TEST_F(DeviceEditorMainTest, ValuePanelsFollowTheTypeAndTheBoxesMarkTyping) {
  window->CommandHost().OpenForm(FormRequest{"frmDevice", FormPlacement::Own});
  DeviceWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  editor->activateWindow();
  QApplication::setActiveWindow(editor);
  auto* picValues = editor->findChild<QWidget*>("picValues");
  auto* picOnOff = editor->findChild<QWidget*>("picOnOff");
  ASSERT_NE(picValues, nullptr);
  ASSERT_NE(picOnOff, nullptr);

  // A switch element of two pins without a value, clicked in the definition tree.
  auto board = TwoPinDevice("SWB", "OTHER");
  auto circuit = board->CircuitRef("Circuit");
  auto element = circuit->Element("SW1", "SWITCH");
  element->PinDef("1", "Analog", "0");
  element->PinDef("2", "Analog", "0");
  ASSERT_EQ(element->ValueCount(), 0);
  editor->ShowDevice(board, true, false);
  auto& definition = editor->State().DeviceTree();
  const platform::TreeNode* elementNode = DefinitionNode(definition, "CKTE|");
  ASSERT_NE(elementNode, nullptr);
  definition.UserClick(elementNode->Key());
  EXPECT_TRUE(picOnOff->isVisibleTo(editor));
  EXPECT_FALSE(picValues->isVisibleTo(editor));
  EXPECT_TRUE(editor->findChild<QRadioButton*>("optValue1")->isChecked());

  auto pack = TwoPinDevice("R3P", "RES");
  pack->PinAdd("3", qsb::qviPinFunction::qvPFAnalog);
  pack->ValueAdd(1000, qsb::qviValueType::qvVTOhm, 5, 5);
  editor->ShowDevice(pack, true, false);
  EXPECT_FALSE(picValues->isVisibleTo(editor));
  EXPECT_FALSE(picOnOff->isVisibleTo(editor));

  auto res = TwoPinDevice("R1K", "RES");
  res->ValueAdd(1000, qsb::qviValueType::qvVTOhm, 5, 5);
  editor->ShowDevice(res, true, false);
  ASSERT_TRUE(picValues->isVisibleTo(editor));
  auto* box = editor->findChild<QLineEdit*>("txtValues0");
  auto* save = editor->findChild<QPushButton*>("cmdOK");
  ASSERT_NE(box, nullptr);
  ASSERT_FALSE(save->isEnabled());
  box->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(box->selectedText(), box->text());
  EXPECT_FALSE(box->text().isEmpty());
  QTest::keyClick(box, Qt::Key_2);
  EXPECT_TRUE(save->isEnabled());
  EXPECT_TRUE(editor->State().Modified());
  editor->State().SetModified(false);
  EXPECT_TRUE(editor->close());
}

}  // namespace
}  // namespace qx::test
