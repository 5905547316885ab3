/*
 * Ties the menu choice fields to their names, so that menu rules held as text can write to them,
 * and creates the shared menu state on demand. Two tables pair each listed name with a pointer to
 * member, one for 16-bit choices and one for flags. The lookups apply that pointer to the
 * PopupChoices they are given, so the result points into the caller's object and lives only as
 * long as it does.
 */
#include "app/views/popup_menu_state.h"

#include <string>

#include "app/base/program_state.h"
#include "app/views/popup_menus.h"

namespace qx {

namespace {

struct PopupNamedVariable {
  const char* name;
  int16_t PopupChoices::*member;
};
struct PopupNamedFlag {
  const char* name;
  bool PopupChoices::*member;
};

// Stringizing the field name keeps text and member identical; renaming a field changes the name
// that rules must use.
#define QX_POPUP_VAR(n) \
  { #n, &PopupChoices::n }
constexpr PopupNamedVariable kPopupVariables[] = {
    QX_POPUP_VAR(mAssemblyDrawingChoice), QX_POPUP_VAR(mFlexProbeChoice),
    QX_POPUP_VAR(mRevisionChoice),        QX_POPUP_VAR(mNetCoverageChoice),
    QX_POPUP_VAR(mProbeNetChoice),        QX_POPUP_VAR(mPartPopulationChoice),
    QX_POPUP_VAR(mCircuitChoice),         QX_POPUP_VAR(mSelectPartChoice),
    QX_POPUP_VAR(mDeviceChoice),          QX_POPUP_VAR(mBSDLChoice),
    QX_POPUP_VAR(mPackageChoice),         QX_POPUP_VAR(mHiddenPartsChoice),
    QX_POPUP_VAR(mPartCutoutChoice),      QX_POPUP_VAR(mPartDrillChoice),
    QX_POPUP_VAR(mClockTypeChoice),       QX_POPUP_VAR(gMenuChoice),
    QX_POPUP_VAR(gPlaceOnPinsChoice),     QX_POPUP_VAR(gLayerMenuChoice),
    QX_POPUP_VAR(gNetClassChoice),        QX_POPUP_VAR(gPartsProbeFilterChoice),
    QX_POPUP_VAR(gPartTestChoice),        QX_POPUP_VAR(gCaptureChoice),
    QX_POPUP_VAR(gPadAccessChoice),       QX_POPUP_VAR(gResizeChoice),
    QX_POPUP_VAR(gProbesNodeGroupChoice), QX_POPUP_VAR(gRenameCBChoice),
    QX_POPUP_VAR(gTipTypeChoice),         QX_POPUP_VAR(gTwistedChoice),
    QX_POPUP_VAR(gCardPreferenceChoice),  QX_POPUP_VAR(gEditGPRelayChoice),
    QX_POPUP_VAR(gEditTPChoice),          QX_POPUP_VAR(gLogicLevelChoice),
    QX_POPUP_VAR(gNetFamilyChoice),       QX_POPUP_VAR(gNetPairsChoice),
    QX_POPUP_VAR(gWiringChoice),          QX_POPUP_VAR(gTestConnectChoice),
    QX_POPUP_VAR(gNetProbeChoice),
};
constexpr PopupNamedFlag kPopupFlags[] = {
    QX_POPUP_VAR(gTipTypeChosen),     QX_POPUP_VAR(gSelectProbeChosen), QX_POPUP_VAR(gAddGPRelayChosen),
    QX_POPUP_VAR(gPowerSupplyChosen), QX_POPUP_VAR(gNumberProbesOnNet), QX_POPUP_VAR(gNumberProbesIncrement),
    QX_POPUP_VAR(gCollapseCBChosen),  QX_POPUP_VAR(gLockProbeChosen),
};
#undef QX_POPUP_VAR

}  // namespace

// Matches the exact, case-sensitive name. A flag's name gives null here, because flags have their
// own table and lookup.
int16_t* gfPopupChoiceVariable(PopupChoices& choices, std::string_view name) {
  for (const auto& v : kPopupVariables)
    if (name == v.name) return &(choices.*v.member);
  return nullptr;
}

bool* gfPopupChoiceFlag(PopupChoices& choices, std::string_view name) {
  for (const auto& f : kPopupFlags)
    if (name == f.name) return &(choices.*f.member);
  return nullptr;
}

// Constructor and destructor are defined here because the header only forward-declares frmMenu,
// and destroying the unique_ptr needs the complete type.
PopupMenuState::PopupMenuState() = default;
PopupMenuState::~PopupMenuState() = default;

PopupMenuState& PopupMenus() {
  ProgramState& p = Program();
  // Later calls return this same object, so choices stored by a click are seen by whoever reads
  // MenuChoices afterwards.
  if (!p.popupMenus) p.popupMenus = std::make_shared<PopupMenuState>();
  return *p.popupMenus;
}

PopupChoices& MenuChoices() { return PopupMenus().choices; }

}  // namespace qx
