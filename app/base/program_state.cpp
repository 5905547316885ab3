/*
 * Owns the one ProgramState object and builds its session and subsystems on first use. The
 * subsystem registry is constructed on the session, so the session is made before it and outlives
 * it, in a reset as well as at the end of the program. A reset assigns a fresh state to the same
 * object, so references to the state stay valid while those to the old session or subsystems do
 * not.
 */
#include "app/base/program_state.h"

#include "app/base/dft_spacing_table.h"
#include "app/base/display_colors.h"
#include "app/base/general_report.h"
#include "app/base/net_serial.h"
#include "app/base/session.h"
#include "app/base/subsystem_registry.h"

namespace qx {

// The special members are defined here, where the included headers make Session and
// SubsystemRegistry complete types.
ProgramState::ProgramState() = default;
ProgramState::ProgramState(ProgramState&&) noexcept = default;
ProgramState& ProgramState::operator=(ProgramState&& other) noexcept {
  // The subsystems follow the session: they go first.
  subsystems.reset();
  // The old session ends while the other members still hold their old values, not halfway through
  // the moves.
  session.reset();
  // The members are moved by hand: one added to ProgramState needs a line here, or
  // ResetProgramState leaves its old value standing.
  gDecimalSeparator = other.gDecimalSeparator;
  gPointDecimal = other.gPointDecimal;
  settingsApp = std::move(other.settingsApp);
  arguments = std::move(other.arguments);
  splashPending = other.splashPending;
  gsWebAddress = std::move(other.gsWebAddress);
  gsWebCaption = std::move(other.gsWebCaption);
  gbSpaceValueSuffix = other.gbSpaceValueSuffix;
  gbMainFormReady = other.gbMainFormReady;
  installFolder = std::move(other.installFolder);
  lastUsedFolder = std::move(other.lastUsedFolder);
  flags = std::move(other.flags);
  mainWindow = std::move(other.mainWindow);
  myFixture = std::move(other.myFixture);
  myFixtures = std::move(other.myFixtures);
  lastImportedCAD = std::move(other.lastImportedCAD);
  displayOptions = std::move(other.displayOptions);
  fixtureColors = std::move(other.fixtureColors);
  plateModule = std::move(other.plateModule);
  fixtureArea = std::move(other.fixtureArea);
  netNameLists = std::move(other.netNameLists);
  probeLibrary = std::move(other.probeLibrary);
  deviceLibrary = std::move(other.deviceLibrary);
  currentPlaceStep = std::move(other.currentPlaceStep);
  placement = std::move(other.placement);
  testerTrack = std::move(other.testerTrack);
  testerOptions = std::move(other.testerOptions);
  generalReport = std::move(other.generalReport);
  reportFormat = other.reportFormat;
  mainLayout = std::move(other.mainLayout);
  window = std::move(other.window);
  tables = std::move(other.tables);
  popupMenus = std::move(other.popupMenus);
  viewHelpers = std::move(other.viewHelpers);
  treeClicks = std::move(other.treeClicks);
  printWindowDialog = std::move(other.printWindowDialog);
  beadDesign = std::move(other.beadDesign);
  beadSolderYieldStrength = other.beadSolderYieldStrength;
  maskLayersOutOfDate = other.maskLayersOutOfDate;
  maxPackageToleranceKnown = other.maxPackageToleranceKnown;
  session = std::move(other.session);
  subsystems = std::move(other.subsystems);
  return *this;
}
// The explicit reset ends the subsystems before any member is destroyed, whatever order the
// members are declared in.
ProgramState::~ProgramState() { subsystems.reset(); }

ProgramState& Program() {
  static ProgramState state;
  return state;
}

void ResetProgramState() {
  // The new state has neither session nor subsystems; the next call of CurrentSession or
  // ProgramSubsystems makes them. The assignment reaches members of ProgramState only, hence the
  // separate resets after it.
  Program() = ProgramState{};
  ResetDisplayColorValues();
  gsResetSpareDFTSpacingTable();
  ResetNetSerial();
}

Session& CurrentSession() {
  ProgramState& p = Program();
  if (!p.session) p.session = std::make_unique<Session>();
  return *p.session;
}

SubsystemListFiller& ProgramSubsystemList() {
  // A local static exists from the first call on, so the filler can be set even while other
  // globals are being initialised.
  static SubsystemListFiller fill = nullptr;
  return fill;
}

SubsystemRegistry& ProgramSubsystems() {
  ProgramState& p = Program();
  if (!p.subsystems) {
    // The registry is stored before the filler runs, so a filler that calls ProgramSubsystems gets
    // this registry instead of starting a second one.
    p.subsystems = std::make_unique<SubsystemRegistry>(CurrentSession());
    // The filler runs once per registry: one set later takes effect only after a reset, and
    // without one the registry stays as constructed.
    if (ProgramSubsystemList()) ProgramSubsystemList()(*p.subsystems);
  }
  return *p.subsystems;
}

}  // namespace qx
