// The part test editor without its widgets: SetPart by kind and tester, the panels by part type,
// the options written on the user's actions, number fields in either decimal separator, one
// sensor plate per part and tester, the copy to the parts of a device and Ctrl+P.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/main_window_services.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/fixture_state.h"
#include "app/model/part_test_operations.h"
#include "app/probes/testjet_preamps.h"
#include "app/testers/part_tests_form.h"
#include "app/testers/tester_list.h"
#include "app/model/tester_options.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "tests/app/base/settings_mark.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

constexpr const char* kTesterOne = "KZ3070|";
constexpr const char* kTesterTwo = "TR|";

class PartTestsForm : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    MakeBoard();
    Program().tables.currentTesterKey = kTesterOne;
    TesterTrack().gTesterName = "Corvane 3070";
    form.redrawViews = [this] { ++redraws; };
    form.setCursor = [this](int32_t mode, int32_t pointer) { cursor = {mode, pointer}; };
    form.Load();
  }
  std::shared_ptr<qsb::PartTest> Test(qsb::Part& part, int32_t kind, const char* tester) {
    return gfGetOrAddPartTestByKey(&part, kind, tester, "", 0);
  }
  std::vector<bool> Boxes() const { return std::vector<bool>(form.kindChecked.begin(), form.kindChecked.end()); }

  frmPartTests form;
  int redraws = 0;
  std::vector<int32_t> cursor;
};

TEST_F(PartTestsForm, SetPartByKindAndTester) {
  // No part: everything disabled, the tester's defaults shown.
  TesterOptions().ToleranceMultiplier = 5;
  form.SetPart(nullptr, 0);
  EXPECT_FALSE(form.kindsEnabled);
  EXPECT_FALSE(form.inCircuitEnabled);
  EXPECT_EQ(form.tolMult, "5");
  EXPECT_EQ(form.caption, "Part Tests: Corvane 3070");

  // A part without tests: "None"; kind 0 makes nothing.
  form.SetPart(u1.get(), 0);
  EXPECT_TRUE(form.kindsEnabled);
  EXPECT_EQ(Boxes(), (std::vector<bool>{true, false, false, false, false, false, false, false}));
  EXPECT_EQ(u1->Tests().Count(), 0);
  EXPECT_EQ(form.caption.rfind("U1 Tests: ", 0), 0u);
  EXPECT_NE(form.caption.find(", Corvane 3070"), std::string::npos);
  // No part again: cleared and disabled, the caption as it was.
  form.SetPart(nullptr, 0);
  EXPECT_FALSE(form.kindsEnabled);
  EXPECT_EQ(form.caption.rfind("U1 Tests: ", 0), 0u);
  form.SetPart(u1.get(), 0);

  // Only another tester's tests: "None" cleared, no kind ticked, no tab chosen.
  Test(*u1, 1, kTesterTwo)->SetToleranceMultiplier(9);
  form.SetPart(u1.get(), 0);
  EXPECT_EQ(Boxes(), std::vector<bool>(8, false));
  EXPECT_EQ(form.tab, 0);
  EXPECT_FALSE(form.Test(1));

  // Each kind 1 to 7 makes its test when missing, without a question, and shows its tab and panel.
  const int32_t panels[] = {0, 0, 1, 2, 3, 4, 1, 1};
  const size_t asked = messages->Shown().size();
  for (int32_t kind = 1; kind <= 7; ++kind) {
    SCOPED_TRACE(kind);
    form.SetPart(u1.get(), kind);
    ASSERT_TRUE(form.Test(kind));
    EXPECT_EQ(form.Test(kind)->Key(), std::string(kTesterOne) + std::to_string(kind));
    EXPECT_TRUE(form.kindChecked[static_cast<size_t>(kind)]);
    EXPECT_EQ(form.tab, kind);
    EXPECT_EQ(form.panel, panels[kind]);
  }
  EXPECT_EQ(messages->Shown().size(), asked);
  // The three sensor plates stand side by side, each with its probe type; the editor shows the last.
  for (int32_t kind : {2, 6, 7}) EXPECT_TRUE(gfGetPartTest(u1.get(), std::string(kTesterOne) + std::to_string(kind)));
  EXPECT_EQ(static_cast<int32_t>(form.Test(6)->TestJet().ProbeType()), 2);
  EXPECT_EQ(static_cast<int32_t>(form.Test(7)->TestJet().ProbeType()), 3);
  EXPECT_EQ(form.preAmpCaption, "VTEP Pre-Amp");
  // Opened again on a kind it has: the test is shown as it is.
  form.Test(2)->TestJet().SetMethod(qsb::qviTestJetMethod::qvTJSmallSpringOverride);
  form.SetPart(u1.get(), 2);
  EXPECT_EQ(form.Test(2)->TestJet().Method(), qsb::qviTestJetMethod::qvTJSmallSpringOverride);
  // The other tester's test stays.
  EXPECT_FLOAT_EQ(gfGetPartTest(u1.get(), std::string(kTesterTwo) + "1")->ToleranceMultiplier(), 9);
}

TEST_F(PartTestsForm, OneSensorPlatePerPartAndTesterByTheKindBoxes) {
  Test(*u1, 6, kTesterOne);
  Test(*u1, 2, kTesterTwo);  // another tester's plate does not count
  // No keeps the VTEP plate: the box adds no TestJet.
  form.SetPart(u1.get(), 0);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  form.ClickKind(2, true);
  EXPECT_EQ(messages->Last().text, "Part U1 already has VTEP! Remove it?");
  EXPECT_FALSE(form.kindChecked[2]);
  EXPECT_TRUE(form.kindChecked[6]);
  // Yes swaps it for the TestJet, sized from the part.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  form.ClickKind(2, true);
  EXPECT_TRUE(form.kindChecked[2]);
  EXPECT_FALSE(form.kindChecked[6]);
  ASSERT_TRUE(form.Test(2));
  EXPECT_FLOAT_EQ(form.Test(2)->TestJet().Width(), 1.0f);
  EXPECT_EQ(redraws, 2);
  EXPECT_TRUE(gfGetPartTest(u1.get(), std::string(kTesterTwo) + "2"));
  // Clearing the box removes it; "None" removes every kind of this tester only.
  form.ClickKind(2, false);
  EXPECT_FALSE(form.Test(2));
  form.ClickKind(1, true);
  form.ClickKind(5, true);
  form.ClickKind(0, true);
  EXPECT_EQ(u1->Tests().Count(), 1);
  EXPECT_TRUE(form.kindChecked[0]);
}

TEST_F(PartTestsForm, ATestCutBehindTheEditorIsClearedWithoutAWord) {
  form.SetPart(u1.get(), 3);
  ASSERT_TRUE(form.kindChecked[3]);
  // The tree's "Cut Test" takes it off the part while the editor still shows it.
  u1->Tests().Remove(std::string(kTesterOne) + "3");
  const size_t said = messages->Shown().size();
  form.ClickKind(3, false);
  EXPECT_EQ(messages->Shown().size(), said);
  EXPECT_FALSE(form.kindChecked[3]);
  EXPECT_FALSE(form.Test(3));
}

TEST_F(PartTestsForm, PanelsByPartTypeAndOptionsOnUserActions) {
  TesterOptions().DiodeCurrent = 0.002f;
  TesterOptions().AdjustOption = 2;
  auto ict = Test(*u1, 1, kTesterOne);
  ict->SetAdjustOption(qsb::qviAdjustOption::qvAONone);
  ict->SetToleranceMultiplier(0);
  auto lib = Test(*u1, 3, kTesterOne);
  lib->SetSafeguard(true);
  lib->SetUpstreamDisable(true);
  struct Case {
    const char* type;
    bool visible;
    const char* label;
  } cases[] = {{"DIODE", true, "Diode Current"}, {"ZENER", true, "Zener Current"},
               {"FUSE", true, "Fuse Threshold"}, {"LED", false, ""}, {"RES", false, ""}};
  for (const auto& c : cases) {
    u1->SetPartType(c.type);
    form.SetPart(u1.get(), 0);
    EXPECT_EQ(form.currentVisible, c.visible) << c.type;
    if (c.visible) {
      EXPECT_EQ(form.currentLabel, c.label) << c.type;
    }
  }
  // Adjust option 0 selects "None"; a multiplier of 0 shows "0"; the library options shown.
  EXPECT_EQ(form.adjust, 0);
  EXPECT_EQ(form.tolMult, "0");
  EXPECT_TRUE(form.libraryOptions[0]);
  EXPECT_TRUE(form.upstreamDisable);
  // Showing a part writes nothing.
  EXPECT_FALSE(Program().flags.gbDataChanged);

  // The user's actions write the shown kind's test.
  form.TabClick(1);
  form.ClickAdjust(1);
  form.ClickRemoteSensing(false);
  EXPECT_EQ(ict->AdjustOption(), qsb::qviAdjustOption::qvAOFast);
  EXPECT_FALSE(ict->RemoteSensing());
  // The tolerance multiplier is read as the locale writes numbers: "," only in a comma locale.
  const struct {
    bool pointLocale;
    const char* typed;
    bool refused;
    float stored;
  } multipliers[] = {{true, "2.5", false, 2.5f}, {true, "2,5", true, 2.5f}, {true, "x", true, 2.5f},
                     {false, "3,5", false, 3.5f}, {false, "2.5", false, 2.5f}};
  for (const auto& c : multipliers) {
    Program().gPointDecimal = c.pointLocale;
    messages->ClearShown();
    form.TolMultLostFocus(c.typed);
    EXPECT_FLOAT_EQ(ict->ToleranceMultiplier(), c.stored) << c.typed;
    EXPECT_EQ(!messages->Shown().empty() && messages->Last().text == "Value is not valid!", c.refused) << c.typed;
    if (c.refused) { EXPECT_EQ(form.tolMult, platform::FormatSingle(c.stored)) << c.typed; }
  }
  Program().gPointDecimal = true;
  form.FailureMessageLostFocus("R opens");
  EXPECT_EQ(ict->FailureMessage(), "R opens");
  form.TabClick(3);
  form.ClickLibraryOption(1, true);
  form.ClickLibraryOption(0, false);
  form.ClickUpstreamCondition(true);
  EXPECT_TRUE(lib->BackTrace());
  EXPECT_FALSE(lib->Safeguard());
  EXPECT_TRUE(lib->UpstreamCondition());
  EXPECT_EQ(form.failureMessage, "");
  form.ClickTestable(false);
  form.ClickNoTest(true);
  EXPECT_FALSE(u1->Testable());
  EXPECT_TRUE(u1->NoTest());

  // The current field: the number the text starts with, "." its decimal point ("1,5" is 1);
  // zero, negative or no number refused, the last value back.
  u1->SetPartType("FUSE");
  form.SetPart(u1.get(), 1);
  form.CurrentLostFocus("1,5");
  auto value = gfGetOrAddPartTestValue(*ict, "FT|");
  EXPECT_FLOAT_EQ(value->Value(), 1.0f);
  form.CurrentLostFocus("1.5");
  EXPECT_FLOAT_EQ(value->Value(), 1.5f);
  EXPECT_EQ(value->ValueType(), qsb::qviValueType::qvVTOhm);
  for (const char* bad : {"0", "-1", "abc", "0,5"}) {
    form.CurrentLostFocus(bad);
    EXPECT_EQ(messages->Last().text, "Invalid entry!") << bad;
    EXPECT_EQ(form.current, "1.5") << bad;
  }
  EXPECT_FLOAT_EQ(value->Value(), 1.5f);
}

TEST_F(PartTestsForm, PanelsOfAKindThePartLacksAreCleared) {
  auto lib = Test(*u1, 3, kTesterOne);
  lib->SetBackTrace(true);
  Test(*u1, 1, kTesterOne)->SetRemoteSensing(false);
  form.SetPart(u1.get(), 0);
  EXPECT_TRUE(form.libraryOptions[1]);
  auto u2 = board->Parts()->Add("U2", qsb::qviSides::qvTop, 7, 7, 1, 1);
  Test(*u2, 5, kTesterOne);
  TesterOptions().RemoteSensing = true;
  form.SetPart(u2.get(), 0);
  EXPECT_FALSE(form.libraryOptions[1]);
  EXPECT_FALSE(form.libraryEnabled);
  EXPECT_TRUE(form.remoteSensing);
  EXPECT_FALSE(form.inCircuitEnabled);
  // An option of a missing test stores nothing.
  form.ClickLibraryOption(1, true);
  EXPECT_FALSE(gfGetPartTest(u2.get(), std::string(kTesterOne) + "3"));
}

TEST_F(PartTestsForm, EditMenuAndKeys) {
  CurrentSession().SetCurrentProduct(product);
  auto device = std::make_shared<qsb::Device>("74HC00");
  device->SetPartName("74HC00");
  auto u2 = board->Parts()->Add("U2", qsb::qviSides::qvTop, 7, 7, 1, 1);
  // Without a device nothing is asked.
  Test(*u1, 1, kTesterOne);
  form.SetPart(u1.get(), 0);
  form.AddTestsToAllPartsOnDevice();
  EXPECT_TRUE(messages->Shown().empty());
  u1->SetDevice(device);
  u2->SetDevice(device);
  int refreshed = 0;
  form.refreshTree = [&] { ++refreshed; };
  messages->QueueAnswer(platform::MsgBoxResult::No);
  form.AddTestsToAllPartsOnDevice();
  EXPECT_EQ(messages->Last().text, "This will add the current tests to all parts on device 74HC00. Continue?");
  EXPECT_EQ(u2->Tests().Count(), 0);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  form.AddTestsToAllPartsOnDevice();
  EXPECT_EQ(messages->Last().text, "Added the test to 1 parts.");
  EXPECT_TRUE(gfGetPartTest(u2.get(), std::string(kTesterOne) + "1"));
  EXPECT_EQ(refreshed, 1);

  // Add on mouse click: the shown kind, mouse mode 44; closing ends it.
  form.AddCurrentTestOnMouseClick();
  EXPECT_EQ(form.addOnClickKind, 1);
  EXPECT_EQ(cursor, (std::vector<int32_t>{44, 10}));
  form.Unload();
  EXPECT_EQ(form.addOnClickKind, 0);
  EXPECT_EQ(cursor, (std::vector<int32_t>{0, 0}));
  // Closed in another mode (the editor never in its own), the main window's mode ends as well.
  cursor = {7, 2};
  form.Unload();
  EXPECT_EQ(cursor, (std::vector<int32_t>{0, 0}));

  int searches = 0;
  form.showPartSearch = [&] { ++searches; };
  EXPECT_TRUE(form.KeyDown('P', 2));
  EXPECT_TRUE(form.KeyDown(112, 2));
  EXPECT_FALSE(form.KeyDown('P', 3));
  EXPECT_FALSE(form.KeyDown('P', 0));
  EXPECT_EQ(searches, 2);
}

TEST_F(PartTestsForm, SensorPlatePanel) {
  gsSetTestJetDefaults();
  gTestJetStore().Default = "Standard TestJet";
  gTestJetStore().VTEPDefault = "Standard VTEP";
  form.Load();
  EXPECT_EQ(form.preAmpNames, (std::vector<std::string>{"None", "Standard TestJet"}));
  // The default method menu: the store and the settings mark; a new TestJet takes it.
  SettingsMarked() = false;
  form.SetMethodDefault(3);
  EXPECT_EQ(form.MethodDefault(), 3);
  EXPECT_TRUE(SettingsMarked());
  form.SetPart(u1.get(), 2);
  ASSERT_TRUE(form.Test(2));
  qsb::TestJet& jet = form.Test(2)->TestJet();
  EXPECT_EQ(jet.PreAmp(), "Standard TestJet");  // the default pre-amplifier
  EXPECT_EQ(static_cast<int32_t>(jet.Method()), 3);
  EXPECT_FLOAT_EQ(jet.DrillDiam(), 0.1f);
  EXPECT_TRUE(form.sensorEnabled);
  EXPECT_EQ(form.preAmpIndex, 1);
  EXPECT_EQ(form.preAmpCaption, "TestJet Pre-Amp");
  EXPECT_EQ(form.plateSize[0], "1");

  // Plate sizes: the number the text starts with ("." its decimal point), stored unchecked and
  // without a word.
  const size_t said = messages->Shown().size();
  const struct {
    int32_t box;
    const char* text;
    float stored;
  } sizes[] = {{0, "1,25", 1.0f}, {1, "0", 0.0f}, {1, "-2", -2.0f}, {1, "abc", 0.0f},
               {1, "0.75 in", 0.75f}, {2, "-3.5", -3.5f}, {3, "", 0.0f}};
  for (const auto& c : sizes) {
    form.PlateSizeLostFocus(c.box, c.text);
    const float values[] = {jet.Width(), jet.Height(), jet.XCenter(), jet.YCenter()};
    EXPECT_FLOAT_EQ(values[c.box], c.stored) << c.text;
  }
  EXPECT_EQ(messages->Shown().size(), said);
  // "None" clears the name (the plate model drops the drills of no pre-amplifier); the method
  // list writes the plate.
  form.ClickPreAmp(0);
  EXPECT_EQ(jet.PreAmp(), "");
  EXPECT_FLOAT_EQ(jet.DrillDiam(), 0.0f);
  EXPECT_EQ(redraws, 8);  // seven plate sizes stored, the pre-amplifier changed
  form.ClickMethod(5);
  EXPECT_EQ(static_cast<int32_t>(jet.Method()), 5);

  // A VTEP plate (the TestJet removed on Yes) loads the VTEP list and its default.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  form.ClickKind(6, true);
  ASSERT_TRUE(form.Test(6));
  EXPECT_EQ(form.preAmpListKind, 1);
  EXPECT_EQ(form.preAmpNames, (std::vector<std::string>{"None", "Standard VTEP"}));
  EXPECT_EQ(form.preAmpCaption, "VTEP Pre-Amp");
  EXPECT_EQ(form.Test(6)->TestJet().PreAmp(), "Standard VTEP");
  gTestJetStore() = TestJetStore{};
}

TEST_F(PartTestsForm, SizeFromTheTwoMarkersInEitherOrder) {
  gsSetTestJetDefaults();
  form.SetPart(u1.get(), 2);
  ASSERT_TRUE(form.Test(2));
  qsb::TestJet& jet = form.Test(2)->TestJet();
  const float width = jet.Width();
  // Missing markers: the message and no change.
  form.SizeFromMarkers();
  EXPECT_EQ(messages->Last().text, "Markers not set!");
  EXPECT_EQ(messages->Last().title, "Resize TestJet");
  EXPECT_FLOAT_EQ(jet.Width(), width);
  qsb::qviSides side = qsb::qviSides::qvTop;
  const float corners[2][2] = {{1.0f, 2.0f}, {4.0f, 2.5f}};
  for (int order = 0; order < 2; ++order) {
    MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, corners[order][0], corners[order][1], side, true);
    MainView().SetMarker(qsb::qviWhichMarker::qvMarker2, corners[1 - order][0], corners[1 - order][1], side, true);
    form.SizeFromMarkers();
    EXPECT_FLOAT_EQ(jet.Width(), 3.0f) << order;
    EXPECT_FLOAT_EQ(jet.Height(), 0.5f) << order;
    EXPECT_FLOAT_EQ(jet.XCenter(), 2.5f) << order;
    EXPECT_FLOAT_EQ(jet.YCenter(), 2.25f) << order;
    EXPECT_EQ(form.plateSize[0], "3") << order;
  }
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, 0, 0, side, false);
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker2, 0, 0, side, false);
  // On the bottom side the two drills change places along the width.
  gTestJetStore().Default = "Standard TestJet";
  float firstX[2] = {};
  const qsb::qviSides sides[2] = {qsb::qviSides::qvTop, qsb::qviSides::qvBottom};
  for (int i = 0; i < 2; ++i) {
    auto part = board->Parts()->Add("S" + std::to_string(i), sides[i], 5, 5, 1, 1);
    form.SetPart(nullptr, 0);
    form.SetPart(part.get(), 2);
    ASSERT_TRUE(form.Test(2));
    EXPECT_EQ(form.Test(2)->TestJet().PreAmp(), "Standard TestJet");
    firstX[i] = form.Test(2)->TestJet().Drill(1, qsb::qviAxes::qvXAxis);
  }
  EXPECT_FLOAT_EQ(firstX[0], 0.147f);
  EXPECT_FLOAT_EQ(firstX[1], -0.147f);
  gTestJetStore() = TestJetStore{};
}

}  // namespace
}  // namespace qx::test
