// The part definition pop-up: its preparation by part, package, clipboard and part tests, its
// commands (population, package height, selected parts list, plate drills) and the write-back of
// the testable and no-test marks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/net_part_tests.h"
#include "app/fixture/plate_clipboard.h"
#include "app/base/model_lookups.h"
#include "app/library/device_library_state.h"
#include "app/model/board_versions.h"
#include "app/model/compare_part.h"
#include "app/model/dft_pads.h"
#include "app/model/part_selection.h"
#include "app/model/versions_editor.h"
#include "app/testers/circuit_edit.h"
#include "app/views/form_windows.h"
#include "app/views/main_find.h"
#include "app/views/hidden_parts_menu.h"
#include "app/views/part_def_menu.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/fixtures/cutout.h"
#include "platform/core/conversions.h"
#include "tests/app/views/pad_popup_fixture.h"

namespace qx::test {
namespace {

class PartDefMenuTest : public PadPopupTest {
 protected:
  void SetUp() override {
    PadPopupTest::SetUp();
    Program().window.designViewMode = 0;
  }
  // The pop-up answered by the path (empty: dismissed), then the questions that follow it.
  void Choose(std::vector<std::string> path, qsb::Part* part, std::vector<platform::MsgBoxResult> answers = {}) {
    if (path.empty())
      messages->QueueCancel();
    else
      messages->QueuePopup(std::move(path));
    for (auto a : answers) messages->QueueAnswer(a);
    RunPartMenu(part);
  }
};

TEST_F(PartDefMenuTest, PreparationByPartPackageClipboardAndTests) {
  // No part: the part items are hidden; a part shows them again.
  Choose({}, nullptr);
  for (const char* key : {"DeviceEdit", "HidePartMenu", "TestableMenu", "dash2", "dash3", "NoTestMenu",
                          "PartTestMenu", "mnuPartSearch(2)"})
    EXPECT_FALSE(ShownRow(key).visible) << key;
  EXPECT_TRUE(ShownRow("PackageEdit").visible);

  Program().tables.gDisplayUnits = 3;  // millimetres
  u1->SetPackageHeight(0.125f);
  Program().tables.currentTesterKey = "T1";
  gfGetOrAddPartTestByKey(u1.get(), 2, "T1", "", 0);
  gfGetOrAddPartTestByKey(u1.get(), 5, "T9", "", 0);
  Choose({}, u1.get());
  for (const char* key : {"DeviceEdit", "HidePartMenu", "TestableMenu", "NoTestMenu", "PartTestMenu",
                          "mnuPartSearch(2)"})
    EXPECT_TRUE(ShownRow(key).visible) << key;
  EXPECT_EQ(ShownRow("mnuPackageEdit(0)").caption, "Name: None");
  EXPECT_EQ(ShownRow("mnuPackageEdit(1)").caption, "Height: 3.175 mm");
  EXPECT_FALSE(ShownRow("mnuAddCutoutToPart(3)").enabled);
  EXPECT_FALSE(ShownRow("CircuitDesignMenu").visible);
  // Only the test of the current tester key marks its type.
  for (int type = 1; type <= 7; ++type)
    EXPECT_EQ(ShownRow("mnuPartTest(" + std::to_string(type) + ")").checked, type == 2) << type;

  u1->SetPackageRef("SO8");
  gPlateClipboard().cutouts = {std::make_shared<qsb::Cutout>(), std::make_shared<qsb::Cutout>()};
  Choose({}, u1.get());
  EXPECT_EQ(ShownRow("mnuPackageEdit(0)").caption, "Name: SO8");
  EXPECT_TRUE(ShownRow("mnuAddCutoutToPart(3)").enabled);
  EXPECT_EQ(ShownRow("mnuAddCutoutToPart(3)").caption, "Paste Cutouts (2)");
  gPlateClipboard().cutouts.resize(1);
  Choose({}, u1.get());
  EXPECT_EQ(ShownRow("mnuAddCutoutToPart(3)").caption, "Paste Cutout");
  gPlateClipboard().cutouts.clear();
}

TEST_F(PartDefMenuTest, PopulationByVersionName) {
  // Without a version name only the part's visibility changes.
  Choose({"Set Part Population", "Non-Populated"}, r1.get());
  EXPECT_FALSE(r1->Visible());
  EXPECT_FALSE(r1->NotInstalled("A"));
  EXPECT_TRUE(Program().flags.gbDataChanged);
  board->SetVersion(0, "A");
  Choose({"Set Part Population", "Non-Populated"}, u1.get());
  EXPECT_FALSE(u1->Visible());
  EXPECT_TRUE(u1->NotInstalled("A"));
  // "Set All Populated" shows every part and keeps the not-installed marks.
  Choose({"Set Part Population", "Set All Populated"}, tp1.get());
  EXPECT_TRUE(u1->Visible());
  EXPECT_TRUE(r1->Visible());
  EXPECT_TRUE(u1->NotInstalled("A"));
  Choose({"Set Part Population", "Populated"}, u1.get());
  EXPECT_FALSE(u1->NotInstalled("A"));
}

// A population change makes the access be counted again (pad statuses and the per-board
// objects' counted access) and refreshes a shown versions editor; "Set All Populated" leaves the
// editor alone.
TEST_F(PartDefMenuTest, PopulationCountsAccessAgainAndRefreshesTheShownVersionsEditor) {
  clsDFTPads rules;
  gsSetDFTPads(&rules);
  board->SetVersion(0, "A");
  VersionsEditor editor;
  editor.SetCB(board.get());
  editor.SetChangesOnly(true);
  const int32_t unchanged = editor.RowCount();
  bool editorShown = true;
  gsSetFormQueries(FormQueries{[&](const std::string& name) { return editorShown && name == "frmVersions"; }, {}, {}});
  RefreshVersionsEditorHook() = [&editor] { editor.RefreshVersions(); };
  auto outer = gfGetSideLayer(board.get(), 1);
  ASSERT_TRUE(outer);
  const auto countedEverything = [&] {
    outer->SetPadStatus(1, 256);
    for (const auto& part : my->Parts()) part->HasCountedICTPadAccess = part->HasCountedProbeAccess = true;
  };
  const auto countedNothing = [&] {
    EXPECT_EQ(outer->PadStatus(1), 0);
    for (const auto& part : my->Parts()) {
      EXPECT_FALSE(part->HasCountedICTPadAccess);
      EXPECT_FALSE(part->HasCountedProbeAccess);
    }
  };

  countedEverything();
  Choose({"Set Part Population", "Non-Populated"}, u1.get());
  countedNothing();
  EXPECT_EQ(editor.RowCount(), unchanged + 1);  // U1 is not fitted in version A now

  // "Set All Populated" counts again but leaves the editor as it was.
  countedEverything();
  u1->SetNotInstalled("A", false);
  Choose({"Set Part Population", "Set All Populated"}, r1.get());
  countedNothing();
  EXPECT_EQ(editor.RowCount(), unchanged + 1);

  // A hidden editor is not refreshed.
  editorShown = false;
  Choose({"Set Part Population", "Non-Populated"}, r1.get());
  EXPECT_EQ(editor.RowCount(), unchanged + 1);

  RefreshVersionsEditorHook() = nullptr;
  gsSetFormQueries({});
  gsSetDFTPads(nullptr);
}

TEST_F(PartDefMenuTest, PackageHeightTakesZeroToFiveInches) {
  struct Case {
    const char* typed;
    float expected;
  };
  const Case cases[] = {{"5", 5.0f}, {"6", 5.0f}, {"abc", 5.0f}, {"0.5", 0.5f}, {"", 0.5f}};
  for (const Case& c : cases) {
    // The item shows the height in inches, 3 decimals at most.
    messages->QueuePopup({"Package", "Height: " + platform::FormatSingle(u1->PackageHeight()) + " In"});
    messages->QueueText(c.typed);
    RunPartMenu(u1.get());
    EXPECT_FLOAT_EQ(u1->PackageHeight(), c.expected) << c.typed;
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PartDefMenuTest, TestableAndNoTestAreWrittenBackAlsoAfterADismissal) {
  ASSERT_FALSE(u1->NoTest());
  Choose({"No Test"}, u1.get());
  EXPECT_TRUE(u1->NoTest());
  Choose({}, u1.get());
  EXPECT_TRUE(u1->NoTest());
  EXPECT_TRUE(ShownRow("NoTestMenu").checked);
  Choose({"Testable"}, u1.get());
  EXPECT_FALSE(u1->Testable());
  EXPECT_TRUE(u1->NoTest());
}

TEST_F(PartDefMenuTest, ClearListClearsTheCurrentBoardsListFromAPartOfAnotherBoard) {
  auto other = product->CircuitBoards().Add("OTHER");
  auto part = other->Parts()->Add("Q1", qsb::qviSides::qvTop, 1.0f, 1.0f, 0.2f, 0.2f);
  Choose({"Selected Parts List", "Add Part"}, part.get());
  Choose({"Selected Parts List", "Add Part"}, u1.get());
  ASSERT_EQ(CurrentSession().CurrentBoard(), board);
  EXPECT_EQ(gfCountSelectedParts(*other), 1);
  Choose({"Selected Parts List", "Clear List"}, part.get(), {platform::MsgBoxResult::Yes});
  EXPECT_EQ(messages->Last().text, "Clear the selected parts list?");
  EXPECT_EQ(gfCountSelectedParts(*board), 0);
  EXPECT_EQ(gfCountSelectedParts(*other), 1);  // the clicked part's board keeps its list
  Choose({"Selected Parts List", "Remove Part"}, part.get());
  EXPECT_EQ(gfCountSelectedParts(*other), 0);
}

TEST_F(PartDefMenuTest, FindPartSearchesPartsAndCircuitDesignActsOnTheEditedCircuit) {
  // "Find Part" opens the search window set to parts, as Look Up > Part does.
  std::vector<int32_t> searches;
  gMainFind().openSearch = [&](int32_t what) { searches.push_back(what); };
  Choose({"Find Part"}, nullptr);
  Choose({"Find Part"}, u1.get());
  gMainFind().openSearch = nullptr;
  EXPECT_EQ(searches, (std::vector<int32_t>{2, 2}));

  // "Circuit Design" shows only while a circuit is edited, named after it.
  auto circuit = board->Circuits()->Add("Rail", "Rail");
  Choose({}, u1.get());
  EXPECT_FALSE(ShownRow("CircuitDesignMenu").visible);
  gCircuitEdit() = std::make_shared<clsCircuitEdit>();
  gCircuitEdit()->SetCircuit(circuit);
  Choose({}, u1.get());
  EXPECT_TRUE(ShownRow("CircuitDesignMenu").visible);
  EXPECT_EQ(ShownRow("CircuitDesignMenu").caption, "Circuit Design: Rail");
  Choose({"Circuit Design: Rail", "Add Part To Circuit"}, r1.get());
  EXPECT_TRUE(circuit->Elements().Item(std::string_view("R1")));
  Choose({"Circuit Design: Rail", "Remove Part From Circuit"}, r1.get());
  EXPECT_FALSE(circuit->Elements().Item(std::string_view("R1")));
  // A current circuit without a name is a current circuit still, in both part pop-ups.
  circuit->SetName("");
  Choose({}, u1.get());
  EXPECT_TRUE(ShownRow("CircuitDesignMenu").visible);
  EXPECT_EQ(ShownRow("CircuitDesignMenu").caption, "Circuit Design: ");
  Program().window.designViewMode = 1;
  Choose({}, u1.get());
  EXPECT_TRUE(ShownRow("CircuitDesignMenu1").visible);
  EXPECT_EQ(ShownRow("CircuitDesignMenu1").caption, "Circuit Design: ");
  Program().window.designViewMode = 0;
  gCircuitEdit().reset();
  Choose({}, u1.get());
  EXPECT_FALSE(ShownRow("CircuitDesignMenu").visible);
}

TEST_F(PartDefMenuTest, PreAmpDrillNeedsAPlateAndATestJet) {
  Choose({"Drill", "Add TestJet Pre-Amp Drill"}, u1.get());
  EXPECT_EQ(Messages(), std::vector<std::string>{"There is no plate on the part side!"});
}

TEST_F(PartDefMenuTest, OnThePlacementPageThePlaceOnPartPopupShows) {
  Program().window.designViewMode = 1;
  Choose({}, u1.get());
  EXPECT_EQ(messages->Last().title, "PlaceOnPartMenu");
  Program().window.designViewMode = 0;
  Choose({}, u1.get());
  EXPECT_EQ(messages->Last().title, "PartDefMenu");
}

TEST_F(PartDefMenuTest, DeviceItemsByThePartsDevice) {
  struct Expect {
    const char* device;
    const char* assign;
    bool show, assignable, removable, makeable;
  };
  auto check = [&](const Expect& e) {
    Choose({}, r1.get());
    EXPECT_EQ(ShownRow("mnuDevice(0)").caption, e.device);
    EXPECT_EQ(ShownRow("mnuDevice(2)").caption, e.assign);
    EXPECT_EQ(ShownRow("mnuDevice(0)").enabled, e.show);
    EXPECT_EQ(ShownRow("mnuDevice(2)").enabled, e.assignable);
    EXPECT_EQ(ShownRow("mnuDevice(3)").enabled, e.removable);
    EXPECT_EQ(ShownRow("mnuDevice(5)").enabled, e.makeable);
  };
  check({"Device: None", "Assign Device: None", false, true, false, true});
  // Assigning without a current library device changes nothing.
  Choose({"Device", "Assign Device: None"}, r1.get());
  EXPECT_FALSE(r1->Device());
  auto device = product->Devices().Add("R_100");
  r1->SetDevice(device);
  DeviceLib().CurrentDevice = device;
  check({"Device: R_100", "Assign Device: R_100", true, false, true, false});
  // No keeps the device.
  Choose({"Device", "Remove Device From Part"}, r1.get(), {platform::MsgBoxResult::No});
  EXPECT_EQ(r1->Device(), device);
  EXPECT_EQ(messages->Last().text, "Remove the current device from the part?");
  Choose({"Device", "Remove Device From Part"}, r1.get(), {platform::MsgBoxResult::Yes});
  EXPECT_FALSE(r1->Device());
  // The device's pin count differs from the part's: No assigns nothing.
  Choose({"Device", "Assign Device: R_100"}, r1.get(), {platform::MsgBoxResult::No});
  EXPECT_FALSE(r1->Device());
  EXPECT_EQ(messages->Last().text,
            "Device pin count does not match part pin count!  Continue?");
  DeviceLib().CurrentDevice = nullptr;
}

TEST_F(PartDefMenuTest, MakeDeviceFromPartProposesAName) {
  r1->SetPartType("RES");
  struct Case {
    const char* value;
    const char* proposed;
  };
  for (const Case& c : {Case{"100", "RES_100"}, Case{"abc", "RES_R1"}}) {
    r1->SetValue(c.value);
    messages->QueuePopup({"Device", "Make Device From Part"});
    messages->QueueCancel();
    RunPartMenu(r1.get());
    EXPECT_EQ(messages->Last().defaultText, c.proposed);
  }
  r1->SetValue("100");
  messages->QueuePopup({"Device", "Make Device From Part"});
  RunPartMenu(r1.get());  // the proposed name taken
  ASSERT_TRUE(DeviceLib().CurrentDevice);
  EXPECT_EQ(DeviceLib().CurrentDevice->Key(), "RES_100");
  EXPECT_FALSE(r1->Device());
  messages->QueuePopup({"Device", "Make Device From Part"});
  messages->QueueText("RES_100");
  RunPartMenu(r1.get());
  EXPECT_EQ(messages->Last().text, "Device already exists!");
  // A name that only matches the existing one as a pattern is a new device.
  messages->QueuePopup({"Device", "Make Device From Part"});
  messages->QueueText("RES_1*");
  RunPartMenu(r1.get());
  ASSERT_TRUE(DeviceLib().CurrentDevice);
  EXPECT_EQ(DeviceLib().CurrentDevice->Key(), "RES_1*");
  DeviceLib().CurrentDevice = nullptr;
}

// The new device's first value (the blank one every new device holds) is changed as a first
// value: a capacitance of 10 or more is no value, "0" and "0 Ohm" allow a zero resistance.
TEST_F(PartDefMenuTest, MakeDeviceFromPartWritesTheNewDevicesFirstValue) {
  struct Case {
    const char* type;
    const char* value;
    const char* name;
    float stored;
    qsb::qviValueType valueType;
    bool allowZero;
  };
  const Case cases[] = {
      {"CAP", "22", "NEWCAP22", 0.0f, qsb::qviValueType::qvVTFarad, false},
      {"CAP", "4.7u", "NEWCAP47", 4.7e-6f, qsb::qviValueType::qvVTFarad, false},
      {"RES", "0 Ohm", "NEWRES0OHM", 0.0f, qsb::qviValueType::qvVTOhm, true},
      {"RES", "0", "NEWRES0", 0.0f, qsb::qviValueType::qvVTOhm, true},
      {"RES", "4.7K", "NEWRES47K", 4700.0f, qsb::qviValueType::qvVTOhm, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r1->SetDevice(nullptr);
    r1->SetPartType(c.type);
    r1->SetValue(c.value);
    messages->QueuePopup({"Device", "Make Device From Part"});
    messages->QueueText(c.name);
    RunPartMenu(r1.get());
    const auto device = DeviceLib().CurrentDevice;
    ASSERT_TRUE(device);
    ASSERT_EQ(device->Key(), c.name);
    ASSERT_EQ(device->ValueCount(), 1);
    const auto first = device->MeasuredValue(1);
    EXPECT_FLOAT_EQ(first->Value(), c.stored);
    EXPECT_EQ(first->ValueType(), c.valueType);
    EXPECT_EQ(first->AllowZeroValue(), c.allowZero);
  }
  DeviceLib().CurrentDevice = nullptr;
}

// The hidden parts node of a board that is not current (one without a per-board object) still
// recounts the probes of the current board's per-board object.
TEST_F(PartDefMenuTest, HiddenPartsOfAnotherBoardListTheCurrentBoardsCounts) {
  auto other = product->CircuitBoards().Add("Other");
  auto part = other->Parts()->Add("Q1", qsb::qviSides::qvTop, 1.0f, 1.0f, 0.5f, 0.5f);
  ASSERT_EQ(views->CurrentCB(), board);
  padCalls->log.clear();
  messages->QueuePopup({"Set Un-Selected Parts Hidden"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  RunHiddenPartsMenu(other.get());
  EXPECT_FALSE(part->Visible());
  EXPECT_EQ(Messages().back(), "Set 1 parts hidden.");
  EXPECT_EQ(padCalls->Count("ListCBProbeCounts"), 1);
  for (const auto& p : *board->Parts()) EXPECT_TRUE(p->Visible()) << p->Name();
}

TEST_F(PartDefMenuTest, HiddenPartsBySelection) {
  auto hidden = [&] {
    int n = 0;
    for (const auto& p : *board->Parts()) n += !p->Visible();
    return n;
  };
  // No part selected: hiding the selected ones hides none and says so.
  messages->QueuePopup({"Set Selected Parts Hidden"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  RunHiddenPartsMenu(board.get());
  EXPECT_EQ(Messages().back(), "Set 0 parts hidden.");
  EXPECT_EQ(hidden(), 0);
  // Un-selected: all three parts.
  messages->QueuePopup({"Set Un-Selected Parts Hidden"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  RunHiddenPartsMenu(board.get());
  EXPECT_EQ(hidden(), 3);
  // No still recounts and redraws; the parts stay as they are.
  padCalls->log.clear();
  messages->QueuePopup({"Set All Hidden Parts Visible"});
  messages->QueueAnswer(platform::MsgBoxResult::No);
  RunHiddenPartsMenu(board.get());
  EXPECT_EQ(hidden(), 3);
  EXPECT_EQ(padCalls->Count("ListCBProbeCounts"), 1);
  // A dismissal does nothing at all.
  padCalls->log.clear();
  messages->QueueCancel();
  RunHiddenPartsMenu(board.get());
  EXPECT_EQ(padCalls->Count("ListCBProbeCounts"), 0);
  messages->QueuePopup({"Set All Hidden Parts Visible"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  RunHiddenPartsMenu(board.get());
  EXPECT_EQ(hidden(), 0);
}

}  // namespace
}  // namespace qx::test
