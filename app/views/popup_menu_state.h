#pragma once
// The choice variables of the pop-up menus: a showing operation sets its variable to nothing
// chosen just before the menu pops up and reads it just after; the chosen item's click stores
// the choice. Nothing chosen is -1 (false for the flags); the variables that take the item's
// index + 1 (gResizeChoice, gTwistedChoice, gEditTPChoice) count 0 as nothing chosen.
#include <cstdint>
#include <memory>
#include <string_view>

namespace qx {

class frmMenu;

struct PopupChoices {
  // Read by the menu window's own operations.
  int16_t mAssemblyDrawingChoice = -1;
  int16_t mFlexProbeChoice = -1;
  int16_t mRevisionChoice = -1;
  int16_t mNetCoverageChoice = -1;
  int16_t mProbeNetChoice = -1;
  int16_t mPartPopulationChoice = -1;
  int16_t mCircuitChoice = -1;
  int16_t mSelectPartChoice = -1;
  int16_t mDeviceChoice = -1;
  int16_t mBSDLChoice = -1;
  int16_t mPackageChoice = -1;
  int16_t mHiddenPartsChoice = -1;
  int16_t mPartCutoutChoice = -1;
  int16_t mPartDrillChoice = -1;
  int16_t mClockTypeChoice = -1;
  // Read by callers outside the window as well (main window, project tree).
  int16_t gMenuChoice = -1;
  int16_t gPlaceOnPinsChoice = -1;
  int16_t gLayerMenuChoice = -1;
  int16_t gNetClassChoice = -1;
  int16_t gPartsProbeFilterChoice = -1;
  int16_t gPartTestChoice = -1;
  int16_t gCaptureChoice = -1;
  int16_t gPadAccessChoice = -1;
  int16_t gResizeChoice = 0;
  int16_t gProbesNodeGroupChoice = -1;
  int16_t gRenameCBChoice = -1;
  int16_t gTipTypeChoice = -1;
  bool gTipTypeChosen = false;
  int16_t gTwistedChoice = 0;
  bool gSelectProbeChosen = false;
  int16_t gCardPreferenceChoice = -1;
  bool gAddGPRelayChosen = false;
  int16_t gEditGPRelayChoice = -1;
  int16_t gEditTPChoice = 0;
  int16_t gLogicLevelChoice = -1;
  int16_t gNetFamilyChoice = -1;
  bool gPowerSupplyChosen = false;
  bool gNumberProbesOnNet = false;
  bool gNumberProbesIncrement = false;
  bool gCollapseCBChosen = false;
  int16_t gNetPairsChoice = -1;
  int16_t gWiringChoice = -1;
  int16_t gTestConnectChoice = -1;
  bool gLockProbeChosen = false;
  bool gPlaceProbesOnNetChosen = false;
  bool gDeleteNetProbesChosen = false;
  bool gSetMinProbeCountChosen = false;
  int16_t gNetProbeChoice = -1;

  bool operator==(const PopupChoices&) const = default;
};

// The 16-bit choice variable or the flag of that name; null for another name.
int16_t* gfPopupChoiceVariable(PopupChoices& choices, std::string_view name);
bool* gfPopupChoiceFlag(PopupChoices& choices, std::string_view name);

// The pop-up menus of the program: the menu window (made on first reference) and the choices.
struct PopupMenuState {
  PopupMenuState();
  ~PopupMenuState();
  PopupChoices choices;
  std::unique_ptr<frmMenu> window;
  // The pad and test point pop-up's last run: the test point edited (an index into the
  // alternates when gAlternateTPSet), and the pad's net ID (1 to 8388606 a net, else none).
  int32_t gEditedTPIndex = 0;
  bool gAlternateTPSet = false;
  int32_t gPadNetID = 0;
  // The check marks of the part definition pop-up's "Testable" and "No Test", written back to
  // the part after the pop-up closes.
  bool gPartTestableChecked = false;
  bool gPartNoTestChecked = false;
};

// The program's pop-up menu state (Program().popupMenus), made on first use.
PopupMenuState& PopupMenus();
// The choice variables (PopupMenus().choices).
PopupChoices& MenuChoices();

}  // namespace qx
