#pragma once
// The program-wide values of the view helpers, in one object of Program() so a test can reset
// them: the click record of the board views, the marker nudge step, the snap masks, the two view
// arrows and the instance label switch.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qsb {
class CircuitBoard;
class Fixture;
class Net;
class Part;
class TextObject;
}  // namespace qsb

namespace qx {

// What the last click in a board view hit: the one record the views' click events fill (the main
// view, the second view and the magnifier, through gsConnectClickRecord) and the main window's
// click-done handling reads. The board is held, so the part, net, text and test-point set it owns
// stay alive until the record is emptied (gsClearClickedItems), which every mouse-down and the end
// of every click-done handling do.
struct ClickRecord {
  std::shared_ptr<qsb::CircuitBoard> gClickedCircuitBoard;
  qsb::Part* gClickedPart = nullptr;
  qsb::Net* gClickedNet = nullptr;
  qsb::TextObject* gClickedCBText = nullptr;
  int32_t gClickedCBTextIndex = 0;  // the text's index as the view's event gives it
  qsb::Fixture* gClickedFixture = nullptr;
  int32_t gClickedTestPoint = 0;  // index in gClickedFixture; 0 no test point
  int32_t gClickedPin = 0;
};

// The snap masks (qviSnapTo bits) of the board views.
struct SnapState {
  int32_t gMDSnap = 445;  // mouse-down, as configured
  int32_t gMUSnap = 565;  // mouse-up, as configured
  int32_t gMDSnapInUse = 445;
  int32_t gMUSnapInUse = 565;
  bool gSnapEnabled = true;
};

// How the board views draw their two pointer arrows.
struct ViewArrowSettings {
  int16_t gArrow1Width = 1;
  int32_t gArrow1Color = 0x00FF00;
  int32_t gArrow1Type = 5;
};

struct ViewHelperState {
  ClickRecord click;
  // The marker nudge step in inches; 0 until first set.
  float gMarkerNudge = 0.0f;
  SnapState snap;
  ViewArrowSettings arrows;
  // The toolbar's "ShowInstance": board instance labels are drawn.
  bool gShowCBInstances = false;
  // Probes are drawn in the board views ("Show Probes").
  bool gShowProbes = true;
  // The windows layer's answers (form_windows.h); none headless.
  std::function<bool(const std::string&)> formIsVisible;
  std::function<void()> unloadOtherForms;
  std::function<void(const std::string&)> unloadForm;
};

// Program().viewHelpers, made on first use.
ViewHelperState& ViewHelpers();

}  // namespace qx
