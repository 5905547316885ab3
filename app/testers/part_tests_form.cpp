/*
 * Keeps the state of an editor for one part's tests: public fields mirror what the controls show,
 * and the click and lost-focus handlers write entries through to the part or its tests and set
 * gbDataChanged. tests_ holds the part's tests for the current tester by kind, currentKind_ names
 * the one on show, and sensorPlate_ points to a sensor plate test. SetPart fills all of this from
 * the model; ClickKind changes the model and then fills it again. In both, ClearTestDisplay has to
 * run before SetPartDisplay and SetTab, which replace its defaults with stored values.
 */
#include "app/testers/part_tests_form.h"

#include <algorithm>
#include <cmath>
#include <cctype>

#include "app/base/captions.h"
#include "app/base/settings_subsystem.h"
#include "app/base/eng_values.h"
#include "app/base/main_window_services.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/base/product_markers.h"
#include "app/model/fixture_state.h"
#include "app/model/part_test_operations.h"
#include "app/probes/testjet_preamps.h"
#include "app/testers/tester_list.h"
#include "app/model/tester_options.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/enums/tests.h"
#include "boardlib/parts/part.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr int32_t kPartTestsAddMode = 44, kPartTestsAddPointer = 10;

bool IsSensorPlateKind(int32_t kind) { return kind == 2 || kind == 6 || kind == 7; }

int32_t PanelOfKind(int32_t kind) {
  if (IsSensorPlateKind(kind)) return 1;
  if (kind == 3) return 2;
  if (kind == 4) return 3;
  if (kind == 5) return 4;
  return 0;
}

std::string TesterKey() { return Program().tables.currentTesterKey; }

std::string UpperText(std::string text) {
  // The cast matters: toupper is undefined for a negative char, which a non-ASCII byte can be.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool KeyHoldsTester(const std::string& key, const std::string& tester) {
  return UpperText(key).find(UpperText(tester)) != std::string::npos;
}

}  // namespace

frmPartTests::frmPartTests() {
  // An owner can swap or clear these hooks; the methods test each one before calling it.
  redrawViews = [] { MainWindow().RedrawViewPorts(); };
  setCursor = [](int32_t mode, int32_t pointer) { MainWindow().SetCursor(mode, pointer); };
  for (int32_t method = 0; method <= 5; ++method) methodNames.push_back(gfGetTestJetMethodName(method));
}

const std::shared_ptr<qsb::PartTest>& frmPartTests::Test(int32_t kind) const {
  // Lets an index out of range return a reference to an empty pointer that outlives the call.
  static const std::shared_ptr<qsb::PartTest> none;
  return kind >= 0 && kind < kKinds ? tests_[static_cast<size_t>(kind)] : none;
}

void frmPartTests::Load() {
  caption = "Part Tests: " + TesterTrack().gTesterName;
  panel = 0;
  InitTests();
  LoadPreAmpCombo(0);
}

void frmPartTests::Unload() {
  part_ = nullptr;
  sensorPlate_.reset();
  InitTests();
  // Whatever mode the main window is in, closing the editor leaves it in none.
  if (setCursor) setCursor(0, 0);
  addOnClickKind = 0;
}

// Puts the fields back to the tester option defaults without touching tests_ or the model. It also
// drops sensorPlate_, so SetPart and ClickKind look that up again right after.
void frmPartTests::ClearTestDisplay() {
  sensorPlate_.reset();
  const TesterOptionValues& options = TesterOptions();
  failureMessage.clear();
  failureEnabled = false;
  tolMult = platform::FormatSingle(options.ToleranceMultiplier);
  remoteSensing = options.RemoteSensing;
  adjust = options.AdjustOption;
  inCircuitEnabled = false;
  currentVisible = false;
  libraryOptions = {};
  upstreamCondition = upstreamDisable = false;
  libraryEnabled = false;
}

// Needs a part. Only slots with a matching test are written, so stale slots have to be emptied
// beforehand; of two tests of one kind the later one wins.
void frmPartTests::CopyPartTests() {
  const std::string key = TesterKey();
  for (const auto& test : part_->Tests()) {
    const int32_t kind = test ? static_cast<int32_t>(test->TestType()) : -1;
    if (kind >= 0 && kind < kKinds && KeyHoldsTester(test->Key(), key)) tests_[static_cast<size_t>(kind)] = test;
  }
}

void frmPartTests::SetPart(qsb::Part* part, int32_t kind) {
  part_ = part;
  currentKind_ = 0;
  kindChecked = {};
  kindsEnabled = flagsEnabled = false;
  if (!part_) {
    InitTests();
    ClearTestDisplay();
    return;
  }
  sensorPlate_ = gfFindTestJetTest(part_, TesterKey());
  caption = part_->Name() + " Tests: " + gfGetCircuitBoardCaption(part_->CircuitBoard(), false) + ", " +
            TesterTrack().gTesterName;
  InitTests();
  // Opened on a kind: its test is made when missing (another sensor plate is not asked about, so
  // a part can then hold two); an existing one is shown as it is.
  if (kind > 0 && kind < kKinds && !gfGetPartTest(part_, TesterKey() + std::to_string(kind))) GetOrAddTest(kind);
  std::array<bool, 8> types{};
  gsGetPartTestTypes(part_, types);
  for (int32_t k = 1; k < kKinds; ++k) kindChecked[static_cast<size_t>(k)] = types[static_cast<size_t>(k)];
  // The panels start empty: a kind this part lacks shows no values of the previous part.
  ClearTestDisplay();
  sensorPlate_ = gfFindTestJetTest(part_, TesterKey());
  if (part_->Tests().Count() > 0)
    CopyPartTests();
  else
    kindChecked[0] = true;
  SetPartDisplay();
  // The requested kind wins, else the lowest kind the part has: with kind 0 and tests of kinds 3
  // and 5, tab 3 is shown.
  int32_t shown = kind > 0 && kind < kKinds ? kind : 0;
  for (int32_t k = 1; k < kKinds && shown == 0; ++k)
    if (types[static_cast<size_t>(k)]) shown = k;
  if (shown > 0) {
    SetTab(shown);
    tab = shown;
  }
  SetTestJetDisplay();
  kindsEnabled = flagsEnabled = true;
}

// Also called to refresh the kind already on show. The failure message is enabled only while that
// kind has a test to store it in.
void frmPartTests::SetTab(int32_t kind) {
  if (kind < 0 || kind >= kKinds) return;
  currentKind_ = kind;
  panel = PanelOfKind(kind);
  tab = kind;
  failureMessage.clear();
  failureEnabled = false;
  if (part_ && tests_[static_cast<size_t>(kind)]) {
    failureMessage = tests_[static_cast<size_t>(kind)]->FailureMessage();
    failureEnabled = true;
  }
  if (part_) SetTestJetDisplay();
}

// Fills the fields in layers: the tester options give the starting values, then the stored tests
// of kinds 1 and 3 replace them where they exist. A DIODE part without a kind 1 test shows
// options.DiodeCurrent; one whose test holds a value shows the first value.
void frmPartTests::SetPartDisplay() {
  if (!part_) return;
  testable = part_->Testable();
  noTest = part_->NoTest();
  flagsEnabled = true;
  const TesterOptionValues& options = TesterOptions();
  const std::string type = part_->PartType();
  currentVisible = type == "ZENER" || type == "DIODE" || type == "FUSE";
  float shown = 0.0f;
  if (type == "ZENER") currentLabel = "Zener Current", shown = options.ZenerCurrent;
  if (type == "DIODE") currentLabel = "Diode Current", shown = options.DiodeCurrent;
  if (type == "FUSE") currentLabel = "Fuse Threshold", shown = options.FuseThreshold;
  if (currentVisible) {
    current = platform::FormatSingle(shown);
    // CurrentLostFocus goes back to lastCurrent_ on a bad entry, so it has to follow each value
    // shown.
    lastCurrent_ = shown;
  }
  if (const auto& ict = tests_[1]) {
    adjust = static_cast<int32_t>(ict->AdjustOption());
    tolMult = platform::FormatSingle(ict->ToleranceMultiplier());
    remoteSensing = ict->RemoteSensing();
    if (currentVisible && ict->Values().Count() > 0 && ict->Values().Item(1)) {
      lastCurrent_ = ict->Values().Item(1)->Value();
      current = platform::FormatSingle(lastCurrent_);
    }
    inCircuitEnabled = true;
  }
  if (const auto& library = tests_[3]) {
    libraryOptions = {library->Safeguard(), library->BackTrace()};
    upstreamCondition = library->UpstreamCondition();
    upstreamDisable = library->UpstreamDisable();
    libraryEnabled = true;
  }
}

// Puts the stored multiplier back in the field, with 0 shown as an empty text, the reverse of what
// TolMultLostFocus stores.
void frmPartTests::SetTolMult() {
  const auto& test = tests_[static_cast<size_t>(currentKind_)];
  if (!test) return;
  tolMult = test->ToleranceMultiplier() == 0.0f ? std::string() : platform::FormatSingle(test->ToleranceMultiplier());
}

// Makes the test when it is missing and, for a sensor plate, fills what is still unset: a pre-amp
// if the name is empty, the part's geometry if the width is 0. The method or probe type is set on
// each call, for an existing test too. Returns null when no test could be had.
std::shared_ptr<qsb::PartTest> frmPartTests::GetOrAddTest(int32_t kind) {
  auto test = gfGetOrAddPartTestByKey(part_, kind, TesterKey(), "", 0);
  if (!test) return nullptr;
  tests_[static_cast<size_t>(kind)] = test;
  if (IsSensorPlateKind(kind)) {
    // Set before GetPreAmpName runs, which picks the default pre-amp by this test's type.
    sensorPlate_ = test;
    qsb::TestJet& plate = test->TestJet();
    if (plate.PreAmp().empty())
      SetPreAmp(*test, GetPreAmpName());
    if (plate.Width() == 0.0f) gsCopyPartGeometryToTestJet(part_, *test);
    if (kind == 2) plate.SetMethod(static_cast<qsb::qviTestJetMethod>(gTestJetStore().MethodDefault));
    if (kind == 6) plate.SetProbeType(static_cast<qsb::qviTestJetProbeType>(2));
    if (kind == 7) plate.SetProbeType(static_cast<qsb::qviTestJetProbeType>(3));
  }
  return test;
}

// True means stop: the user refused to give up the present plate. False means the new kind can go
// on, because there is no plate, it is of the same kind, or it was just removed. With a kind 2
// plate present, asking for kind 6 brings up the question.
bool frmPartTests::CheckSensorPlate(int32_t kind) {
  if (!sensorPlate_) return false;
  const int32_t other = static_cast<int32_t>(sensorPlate_->TestType());
  if (other == kind) return false;
  const std::string text =
      "Part " + part_->Name() + " already has " + gfGetPartTestTypeName(other) + "! Remove it?";
  if (platform::MsgBox(text, platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes) return true;
  part_->Tests().Remove(std::string_view(sensorPlate_->Key()));
  if (other >= 0 && other < kKinds) {
    tests_[static_cast<size_t>(other)].reset();
    kindChecked[static_cast<size_t>(other)] = false;
  }
  sensorPlate_.reset();
  Program().flags.gbDataChanged = true;
  return false;
}

bool frmPartTests::AddOrRemoveTest(int32_t kind, bool checked) {
  if (!part_ || kind < 1 || kind >= kKinds) return false;
  if (checked) {
    if (IsSensorPlateKind(kind) && CheckSensorPlate(kind)) return false;
    if (!GetOrAddTest(kind)) return false;
  } else {
    // Tells a failed removal from one with nothing to remove; the latter counts as success but
    // does not mark the data as changed.
    const bool had = tests_[static_cast<size_t>(kind)] != nullptr;
    if (!gfRemovePartTestOfType(part_, kind)) return !had;
    tests_[static_cast<size_t>(kind)].reset();
    if (IsSensorPlateKind(kind)) {
      // Removing kind 2 takes every sensor plate of the tester.
      if (kind == 2) tests_[6].reset(), tests_[7].reset();
      sensorPlate_ = gfFindTestJetTest(part_, TesterKey());
    }
  }
  Program().flags.gbDataChanged = true;
  return true;
}

// Kind 0, checked or not, removes the tests of the kinds from 1 up. Another kind is added or
// removed, then everything shown is read back from the model whether or not that went through: if
// the user declines to replace a plate, the box just checked goes clear again.
void frmPartTests::ClickKind(int32_t kind, bool checked) {
  if (!part_ || kind < 0 || kind >= kKinds) return;
  if (kind == 0) {
    ClearTestDisplay();
    for (int32_t k = 1; k < kKinds; ++k) {
      kindChecked[static_cast<size_t>(k)] = false;
      AddOrRemoveTest(k, false);
    }
    kindChecked[0] = checked;
    SetTab(currentKind_);
    return;
  }
  kindChecked[0] = false;
  // Refused or failed, the box shows the model again below; nothing is said.
  AddOrRemoveTest(kind, checked);
  std::array<bool, 8> types{};
  gsGetPartTestTypes(part_, types);
  for (int32_t k = 1; k < kKinds; ++k) kindChecked[static_cast<size_t>(k)] = types[static_cast<size_t>(k)];
  // The order counts: ClearTestDisplay drops sensorPlate_ and resets the fields, so the look-up
  // and both display calls must follow it, and SetPartDisplay reads the slots CopyPartTests
  // filled.
  InitTests();
  CopyPartTests();
  ClearTestDisplay();
  sensorPlate_ = gfFindTestJetTest(part_, TesterKey());
  SetPartDisplay();
  SetTab(kind);
  if (IsSensorPlateKind(kind) && redrawViews) redrawViews();
}

void frmPartTests::ClickNoTest(bool checked) {
  if (!part_) return;
  part_->SetNoTest(checked);
  noTest = checked;
  Program().flags.gbDataChanged = true;
}

void frmPartTests::ClickTestable(bool checked) {
  if (!part_) return;
  part_->SetTestable(checked);
  testable = checked;
  Program().flags.gbDataChanged = true;
}

// Goes to the kind 1 test whatever tab is open; without such a test only the field changes.
void frmPartTests::ClickRemoteSensing(bool checked) {
  remoteSensing = checked;
  if (!part_ || !tests_[1]) return;
  tests_[1]->SetRemoteSensing(checked);
  Program().flags.gbDataChanged = true;
}

void frmPartTests::ClickAdjust(int32_t option) {
  if (option < 0 || option > 2) return;
  adjust = option;
  if (!part_ || !tests_[1]) return;
  tests_[1]->SetAdjustOption(static_cast<qsb::qviAdjustOption>(option));
  Program().flags.gbDataChanged = true;
}

void frmPartTests::ClickUpstreamCondition(bool checked) {
  upstreamCondition = checked;
  if (const auto& test = tests_[static_cast<size_t>(currentKind_)]) {
    test->SetUpstreamCondition(checked);
    Program().flags.gbDataChanged = true;
  }
}

void frmPartTests::ClickUpstreamDisable(bool checked) {
  upstreamDisable = checked;
  if (const auto& test = tests_[static_cast<size_t>(currentKind_)]) {
    test->SetUpstreamDisable(checked);
    Program().flags.gbDataChanged = true;
  }
}

void frmPartTests::ClickLibraryOption(int32_t index, bool checked) {
  if (index < 0 || index > 1) return;
  libraryOptions[static_cast<size_t>(index)] = checked;
  if (const auto& test = tests_[static_cast<size_t>(currentKind_)]) {
    if (index == 0) test->SetSafeguard(checked);
    if (index == 1) test->SetBackTrace(checked);
    Program().flags.gbDataChanged = true;
  }
}

void frmPartTests::FailureMessageLostFocus(const std::string& text) {
  failureMessage = text;
  if (const auto& test = tests_[static_cast<size_t>(currentKind_)]) {
    // Compared before storing, so leaving the box unchanged does not mark the data.
    if (test->FailureMessage() != text) Program().flags.gbDataChanged = true;
    test->SetFailureMessage(text);
  }
}

void frmPartTests::TolMultLostFocus(const std::string& text) {
  const auto& test = tests_[static_cast<size_t>(currentKind_)];
  // A number as the locale writes it.
  if (text.empty() || gfIsSng(text)) {
    const float value = text.empty() ? 0.0f : gfConvToSng(text);
    if (test) {
      test->SetToleranceMultiplier(value);
      Program().flags.gbDataChanged = true;
    }
    tolMult = text;
    return;
  }
  platform::MsgBox("Value is not valid!", platform::MsgBoxStyle::OK);
  tolMult = text;
  // Replaces the rejected text with the stored multiplier; without a test there is nothing to
  // restore and the text stays.
  SetTolMult();
}

void frmPartTests::CurrentLostFocus(const std::string& text) {
  // The number the text starts with, "." its decimal point.
  const float value = platform::LeadingSingle(text);
  // Written as a negated test so that NaN is refused along with 0 and negative numbers. Text after
  // the number is accepted: "12x" counts as 12.
  if (!(value > 0.0f)) {
    platform::MsgBox("Invalid entry!", platform::MsgBoxStyle::OK);
    current = platform::FormatSingle(lastCurrent_);
    return;
  }
  current = text;
  lastCurrent_ = value;
  const auto& test = tests_[static_cast<size_t>(currentKind_)];
  if (!part_ || !test) return;
  const std::string type = part_->PartType();
  std::string key;
  qsb::qviValueType valueType = qsb::qviValueType::qvVTAmp;
  // The value's key and unit follow the part type: amps for ZENER and DIODE, ohms for FUSE. For
  // other types the key stays empty and nothing is stored.
  if (type == "ZENER") key = "ZV|";
  if (type == "DIODE") key = "DI|";
  if (type == "FUSE") key = "FT|", valueType = qsb::qviValueType::qvVTOhm;
  if (key.empty()) return;
  if (auto stored = gfGetOrAddPartTestValue(*test, key)) {
    stored->SetValue(value);
    stored->SetValueType(valueType);
    Program().flags.gbDataChanged = true;
  }
}

// Only records the kind and switches the cursor mode; no test is added here. Unload clears both.
void frmPartTests::AddCurrentTestOnMouseClick() {
  if (tab < 1 || tab >= kKinds) return;
  addOnClickKind = tab;
  if (setCursor) setCursor(kPartTestsAddMode, kPartTestsAddPointer);
}

void frmPartTests::AddTestsToAllPartsOnDevice() {
  if (!part_ || !part_->Device()) return;
  const std::string question =
      "This will add the current tests to all parts on device " + part_->Device()->PartName() + ". Continue?";
  if (platform::MsgBox(question, platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes) return;
  const int32_t count = gfCopyTestsToDeviceParts(part_, part_->Tests());
  platform::MsgBox("Added the test to " + std::to_string(count) + " parts.", platform::MsgBoxStyle::OK);
  Program().flags.gbDataChanged = Program().flags.gbDataChanged || count > 0;
  if (refreshTree) refreshTree();
}

bool frmPartTests::KeyDown(int32_t keyCode, int32_t shift) {
  constexpr int32_t kKeyP = 'P', kKeyF1 = 112, kCtrlOnly = 2;
  // The shift state must equal the Ctrl value exactly, so Ctrl+Shift+P is left unhandled.
  if (shift != kCtrlOnly || (keyCode != kKeyP && keyCode != kKeyF1)) return false;
  if (showPartSearch) showPartSearch();
  return true;
}

// A negative probeType reloads the list now showing. Definitions with ProbeType 0 go to list 0 and
// all others to list 1, so types 2 and 3 share one list. Entry 0 is fixed as "None".
void frmPartTests::LoadPreAmpCombo(int32_t probeType) {
  if (probeType < 0) probeType = preAmpListKind;
  preAmpNames.assign(1, "None");
  for (const PreAmpDef& def : gTestJetStore().defs)
    if ((def.ProbeType == 0 ? 0 : 1) == probeType) preAmpNames.push_back(def.Name);
  preAmpListKind = probeType;
  preAmpIndex = 0;
}

void frmPartTests::SetPreAmpDisplay() {
  preAmpIndex = 0;
  if (!sensorPlate_ || !sensorPlate_->pfHasTestJet()) return;
  const std::string& name = sensorPlate_->TestJet().PreAmp();
  for (size_t i = 0; i < preAmpNames.size(); ++i)
    if (preAmpNames[i] == name) {
      preAmpIndex = static_cast<int32_t>(i);
      return;
    }
}

// Fills the sensor plate fields from the open tab's test and points sensorPlate_ at it. Without a
// test the fields are reset; a test that is not a plate leaves them as they were, only disabled.
void frmPartTests::SetTestJetDisplay() {
  sensorEnabled = false;
  const auto& test = tests_[static_cast<size_t>(currentKind_)];
  if (!test) {
    preAmpIndex = methodIndex = 0;
    plateSize = {};
    return;
  }
  if (!IsSensorPlateKind(currentKind_)) return;
  sensorPlate_ = test;
  const int32_t listKind = currentKind_ == 2 ? 0 : 1;
  if (preAmpListKind != listKind) LoadPreAmpCombo(listKind);
  preAmpCaption = listKind == 0 ? "TestJet Pre-Amp" : "VTEP Pre-Amp";
  SetPreAmpDisplay();
  qsb::TestJet& plate = test->TestJet();
  methodIndex = static_cast<int32_t>(plate.Method());
  const float values[] = {plate.Width(), plate.Height(), plate.XCenter(), plate.YCenter()};
  // Rounded to four decimals for display only, the plate keeping its full value: 0.123456 becomes
  // 1234.56, then 1235, then 0.1235.
  for (size_t i = 0; i < plateSize.size(); ++i)
    plateSize[i] = platform::FormatSingle(std::round(values[i] * 10000.0f) / 10000.0f);
  sensorEnabled = true;
}

// Stores the pre-amp name and, for a known one, the drill points and diameter worked out from its
// definition, the part's side and the plate's rotation. Without a part the side is taken as 1.
// "None" is stored as an empty name and leaves the drills alone. `name` is a copy, so clearing it
// does not reach the caller.
void frmPartTests::SetPreAmp(qsb::PartTest& test, std::string name) {
  qsb::TestJet& plate = test.TestJet();
  if (name != "None") {
    for (const PreAmpDef& def : gTestJetStore().defs) {
      if (def.Name != name) continue;
      float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      const int32_t order = part_ ? static_cast<int32_t>(part_->Side()) : 1;
      // The factor is pi / 180, turning degrees into radians: 90 becomes about 1.5708.
      gsGetTestJetDrillPoints(def, 0, 0, order, plate.Rotation() * 0.017453292519944444, x1, y1, x2, y2);
      plate.SetDrill(1, qsb::qviAxes::qvXAxis, x1);
      plate.SetDrill(1, qsb::qviAxes::qvYAxis, y1);
      plate.SetDrill(2, qsb::qviAxes::qvXAxis, x2);
      plate.SetDrill(2, qsb::qviAxes::qvYAxis, y2);
      plate.SetDrillDiam(def.DrillDiam);
    }
  } else {
    name.clear();
  }
  plate.SetPreAmp(name);
}

// A choice in the list wins; at entry 0 the default for the plate's type is used, and with no
// plate the name is empty.
std::string frmPartTests::GetPreAmpName() const {
  if (preAmpIndex > 0 && preAmpIndex < static_cast<int32_t>(preAmpNames.size())) return preAmpNames[static_cast<size_t>(preAmpIndex)];
  if (!sensorPlate_) return {};
  return sensorPlate_->TestType() == qsb::qviPartTestType::qvPTTTestJet ? gTestJetStore().Default
                                                                          : gTestJetStore().VTEPDefault;
}

void frmPartTests::ClickPreAmp(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(preAmpNames.size())) return;
  preAmpIndex = index;
  if (!sensorPlate_) return;
  const std::string& name = preAmpNames[static_cast<size_t>(index)];
  // Picking the stored name again leaves the drills and the change mark alone.
  if (name == sensorPlate_->TestJet().PreAmp()) return;
  SetPreAmp(*sensorPlate_, name);
  Program().flags.gbDataChanged = true;
  if (redrawViews) redrawViews();
}

void frmPartTests::ClickMethod(int32_t index) {
  if (index < 0 || index > 5) return;
  methodIndex = index;
  if (!sensorPlate_) return;
  sensorPlate_->TestJet().SetMethod(static_cast<qsb::qviTestJetMethod>(index));
  Program().flags.gbDataChanged = true;
}

// Boxes 0 to 3 are width, height, X centre and Y centre, the order in which SetTestJetDisplay
// fills plateSize.
void frmPartTests::PlateSizeLostFocus(int32_t box, const std::string& text) {
  if (box < 0 || box > 3 || !sensorPlate_) return;
  qsb::TestJet& plate = sensorPlate_->TestJet();
  // The number the text starts with ("." its decimal point), stored unchecked (0 without one).
  const float value = platform::LeadingSingle(text);
  if (box == 0) plate.SetWidth(value);
  if (box == 1) plate.SetHeight(value);
  if (box == 2) plate.SetXCenter(value);
  if (box == 3) plate.SetYCenter(value);
  plateSize[static_cast<size_t>(box)] = platform::FormatSingle(value);
  Program().flags.gbDataChanged = true;
  if (redrawViews) redrawViews();
}

// The markers are taken as opposite corners in either order. With x1 = 5 and x2 = 1 the width is 4
// and the centre 1 + 4 / 2 = 3.
void frmPartTests::SizeFromMarkers() {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!gfGetBothMarkers("Resize TestJet", x1, y1, x2, y2)) return;
  if (!sensorPlate_ || !sensorPlate_->pfHasTestJet()) return;
  qsb::TestJet& plate = sensorPlate_->TestJet();
  plate.SetHeight(std::fabs(y2 - y1));
  plate.SetWidth(std::fabs(x2 - x1));
  plate.SetXCenter(std::min(x1, x2) + std::fabs(x2 - x1) / 2);
  plate.SetYCenter(std::min(y1, y2) + std::fabs(y2 - y1) / 2);
  SetTestJetDisplay();
  // An empty stored name goes in as "None", the word SetPreAmp tests for; a known one has its
  // drill points worked out again.
  SetPreAmp(*sensorPlate_, plate.PreAmp().empty() ? std::string("None") : plate.PreAmp());
  Program().flags.gbDataChanged = true;
  if (redrawViews) redrawViews();
}

// A program setting and not board data, so it marks the settings and leaves gbDataChanged alone.
// GetOrAddTest applies it to kind 2 tests.
void frmPartTests::SetMethodDefault(int32_t method) {
  if (method < 0 || method > 5) return;
  gTestJetStore().MethodDefault = method;
  gsMarkSettingsChanged();
}

int32_t frmPartTests::MethodDefault() const { return gTestJetStore().MethodDefault; }

}  // namespace qx
