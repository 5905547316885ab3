#pragma once
// The part test editor ("Part Tests") without its widgets: the tests of one part for the current
// tester by kind (1 In-Circuit ... 7 Cover Extend, 0 "None"), the part's "Testable" and "No Test"
// flags, the in-circuit and library options and the failure message of the shown kind. The window
// fills its controls from the fields below and hands only the user's own actions to the Click and
// LostFocus calls, so filling the controls never writes to the model.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qsb {
class Part;
class PartTest;
}  // namespace qsb

namespace qx {

class frmPartTests {
 public:
  static constexpr int32_t kKinds = 8;

  frmPartTests();

  // Load: the caption by the tester, the in-circuit panel shown, no tests.
  void Load();
  // Unload: forgets the part and its tests; the add-on-click mode ends.
  void Unload();

  // Shows the part's tests of the current tester; a kind 1 to 7 makes that test when missing and
  // shows its tab (a sensor-plate kind asks first when the part has another sensor plate).
  void SetPart(qsb::Part* part, int32_t kind);
  // Shows the panel and failure message of the kind.
  void SetTab(int32_t kind);
  void InitTests() { tests_.fill(nullptr); }

  // ---- The user's actions ----
  void ClickKind(int32_t kind, bool checked);
  void ClickNoTest(bool checked);
  void ClickTestable(bool checked);
  void ClickRemoteSensing(bool checked);
  void ClickAdjust(int32_t option);
  void ClickUpstreamCondition(bool checked);
  void ClickUpstreamDisable(bool checked);
  // 0 "Safeguard", 1 "Back Trace".
  void ClickLibraryOption(int32_t index, bool checked);
  void TabClick(int32_t kind) { SetTab(kind); }
  void FailureMessageLostFocus(const std::string& text);
  void TolMultLostFocus(const std::string& text);
  void CurrentLostFocus(const std::string& text);
  // "Edit" 0: the shown kind is added to each part clicked in the main view (mouse mode 44).
  void AddCurrentTestOnMouseClick();
  // "Edit" 1: the part's tests copied to every part of its device, after a question.
  void AddTestsToAllPartsOnDevice();
  // The sensor plate panel's actions.
  void ClickPreAmp(int32_t index);
  void ClickMethod(int32_t index);
  // A plate size box left (or Enter): 0 Width, 1 Height, 2 X Center, 3 Y Center; "." or ",".
  // A width or height of 0, below 0 or no number is refused with "Invalid entry!".
  void PlateSizeLostFocus(int32_t box, const std::string& text);
  // "Size From Mark1 To Mark2": the plate between the main view's two markers.
  void SizeFromMarkers();
  // "Defaults" > "TestJet Method": the default method of new TestJet plates.
  void SetMethodDefault(int32_t method);
  int32_t MethodDefault() const;
  // Refills the pre-amplifier list with the definitions of the kind (-1: the kind in use) and
  // selects the plate's pre-amplifier.
  void LoadPreAmpCombo(int32_t probeType);
  void SetPreAmpDisplay();

  // Ctrl+P or Ctrl+F1 (shift 2): the search window over the parts. True when taken.
  bool KeyDown(int32_t keyCode, int32_t shift);

  qsb::Part* Part() const { return part_; }
  const std::shared_ptr<qsb::PartTest>& Test(int32_t kind) const;
  int32_t CurrentKind() const { return currentKind_; }

  // ---- What the controls show ----
  std::string caption = "Part Tests";
  std::array<bool, kKinds> kindChecked{};
  bool kindsEnabled = false;
  bool noTest = false, testable = false, flagsEnabled = false;
  int32_t panel = 0;  // 0 in-circuit, 1 sensor plate, 2 library, 3 boundary scan, 4 connect
  int32_t tab = 0;    // the selected tab (kind 1 to 7; 0 none yet)
  std::string failureMessage;
  bool failureEnabled = false;
  // In-circuit panel.
  int32_t adjust = 0;
  std::string tolMult;
  bool remoteSensing = false;
  bool inCircuitEnabled = false;
  bool currentVisible = false;
  std::string currentLabel = "Diode Current";
  std::string current;
  // Library panel.
  std::array<bool, 2> libraryOptions{};  // Safeguard, Back Trace
  bool upstreamCondition = false, upstreamDisable = false;
  bool libraryEnabled = false;

  // Sensor plate panel (TestJet, VTEP, Cover Extend).
  std::vector<std::string> preAmpNames{"None"};
  int32_t preAmpIndex = 0;
  int32_t preAmpListKind = 0;  // 0 TestJet pre-amplifiers, 1 VTEP ones
  std::string preAmpCaption = "TestJet Pre-Amp";
  std::vector<std::string> methodNames;  // codes 0 to 5
  int32_t methodIndex = 0;
  std::array<std::string, 4> plateSize{};  // Width, Height, X Center, Y Center
  bool sensorEnabled = false;

  // The add-on-click kind (0 none) the main window reads in mouse mode 44.
  int32_t addOnClickKind = 0;

  // What the window reaches outside the model (defaults: the main window services; tests record).
  std::function<void()> redrawViews;
  std::function<void(int32_t mode, int32_t pointer)> setCursor;
  std::function<void()> showPartSearch;
  // After tests were copied to the device's parts: the project tree recoloured and its "PE|" node
  // rebuilt.
  std::function<void()> refreshTree;

 private:
  void ClearTestDisplay();
  void SetPartDisplay();
  void SetTolMult();
  bool AddOrRemoveTest(int32_t kind, bool checked);
  // One sensor-plate test per part and tester: false when the part has none (any more).
  bool CheckSensorPlate(int32_t kind);
  std::shared_ptr<qsb::PartTest> GetOrAddTest(int32_t kind);
  void CopyPartTests();
  void SetTestJetDisplay();
  void SetPreAmp(qsb::PartTest& test, std::string name);
  std::string GetPreAmpName() const;

  qsb::Part* part_ = nullptr;
  std::array<std::shared_ptr<qsb::PartTest>, kKinds> tests_{};
  std::shared_ptr<qsb::PartTest> sensorPlate_;
  int32_t currentKind_ = 0;
  float lastCurrent_ = 0.0f;
};

}  // namespace qx
