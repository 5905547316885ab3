#pragma once
// The program's process-wide values: the decimal separator, the settings application name, the
// command-line arguments, the ready flags of the start, the install folder cache, the session
// (the open model) and the registry of subsystems. One instance per process; tests reset it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/base/main_window_values.h"
#include "app/base/recent_files.h"
#include "app/base/shared_tables_state.h"

namespace qx {

class Session;
class SubsystemRegistry;
class MainWindowServices;
class clsMyFixture;
class MyFixtureCollection;
class frmOptions;
struct FixtureColors;
struct FixtureAreaState;
struct PlateModuleState;
class clsPlaceProbes;
struct NetNameLists;
class GeneralReportWindow;
class MainLayout;
struct ProbeLibraryState;
struct PlacementState;
struct PopupMenuState;
struct TreeClickValues;
struct ViewHelperState;
struct DeviceLibraryState;
struct TesterTrackState;
struct TesterOptionValues;

// The program-wide flags and values of the open project that the probe model, the placement runs
// and the test readiness read and write.
struct ProjectFlags {
  // Unsaved changes: set by every change to the open project; closing or replacing the project
  // asks "Save changes to the current fixture file?" while it is set.
  bool gbDataChanged = false;
  // True while a project file is being loaded.
  bool gbProjectLoading = false;
  // Set by the cancel key during a long run; placement runs read it after each net.
  bool gbRunCancel = false;
  // True while the pads of a board's nets load; Esc then asks and, on Yes, sets the cancel flag.
  bool gbLoadingPads = false;
  bool gbCancelLoadingPads = false;
  // While True the project tree's expand handlers fill nothing.
  bool gbvTreeExpanding = false;
  // The command chosen in the project tree's test point menu: 1 renumber, 2 rename, 4 delete;
  // 0 nothing chosen.
  int32_t treeTPMenuCommand = 0;

  // Placement: the last probe number given, the template's auto-numbering (its forces and density
  // threshold are the tester options', TesterOptions()), the run-wide test-point ceiling (0 none)
  // and the manual placement of a single pad.
  int32_t glLastProbeNumber = 0;
  bool gbAutoNumber = false;
  // The probes editor is open; its probes were changed since it opened.
  bool probesEditorOpen = false;
  bool probesChanged = false;
  // The current placement macro differs from its file (gsSetMacroChanged).
  bool gbMacroChanged = false;
  int32_t glTestPointCeiling = 0;
  // True when the ceiling is set and a set holding `tpCount` test points has reached it.
  bool TestPointCeilingReached(int32_t tpCount) const {
    return glTestPointCeiling > 0 && tpCount >= glTestPointCeiling;
  }
  bool gbManualPlacement = false;
  // Where the last test point moved on its net stood before the move.
  float gnLastMoveOldX = 0.0f;
  float gnLastMoveOldY = 0.0f;
  // Alternates placed by the drilled-alternate steps of the template run (the run sets it to 0).
  int32_t glDrilledAlternateTally = 0;

  // The last net the placement group filters judged: net-selection state (2 pass, 1 pass under
  // the probe options only, 0 fail), net-class state (2 or 0) and its no-probe and no-access
  // flags; the group-rules list shows them.
  int32_t netSelectionState = 0;
  int32_t netClassState = 0;
  // Part types on the last net the group-rules list judged (2 passed, 1 not applicable, 0 broken).
  int32_t partTypesState = 0;
  bool lastNetNoProbe = false;
  bool lastNetNoAccess = false;

  // Test readiness (the current tester key is Program().tables.currentTesterKey): the current
  // progress track's probe options (0 include no-connect nets, 1 count by side, 2 count top-only
  // nets without probes, 3 include boundary-scan nets, 4 include nets on invisible parts) and
  // completion options.
  std::array<bool, 5> probeOptions{};
  std::array<bool, 2> completionOptions{};
  // The selected tester's probe rules: nets per ground probe (0 no ground rule), current per
  // probe in milliamperes (0 no current rule).
  int32_t netsPerGroundProbe = 0;
  float currentPerProbe = 0.0f;
  // The current plan's device definition and tester set-up criteria (`gCBDefList`,
  // `gTesterList`) and the tester's power-return rule, copied by the tester selection for the
  // readiness rules of the lower areas.
  std::array<bool, 7> deviceCriteria{};
  std::array<bool, 4> setupCriteria{};
  bool includePowerReturn = false;

  // Project files: the last load was cancelled; the products of a loaded file are being bound to
  // their fixture objects (the per-board objects then skip the net-class, net-probe and
  // part-type settings of a load).
  bool gbLoadCancelled = false;
  bool gbLoadingProducts = false;
  // The tester bank of the last kit loaded from a path holding "Corvane": 0 full, 1 bank 1,
  // 2 bank 2; other kits leave it.
  int32_t gKitBank = 0;

  // Per-user settings read when the main window loads ("Settings"; True when missing).
  bool setNetClassOnLoad = true;
  bool setNetProbesOnLoad = true;
  bool setPartTypesOnLoad = true;

  // The completion colour table: by completion status 0 incomplete, 1 partial, 2 complete.
  std::array<int32_t, 3> completionColors{255, 33023, 32768};
  // The low-impedance threshold of net pairs in ohms ("TeradyneMaxShortRes", default 100).
  float gMaxShortRes = 100.0f;
  // Short stepping of the shown net pair: the next top and bottom short (from 1; 0 not stepping).
  int32_t shortTopPosition = 0;
  int32_t shortBottomPosition = 0;
};

struct ProgramState {
  ProgramState();
  ~ProgramState();
  ProgramState(ProgramState&&) noexcept;
  ProgramState& operator=(ProgramState&&) noexcept;

  char gDecimalSeparator = '.';
  bool gPointDecimal = true;
  std::string settingsApp = "Quorvex";
  std::vector<std::string> arguments;
  bool splashPending = false;
  // The maker's web address (https only) and the about box's web button caption (the site's
  // domain); an empty address hides the button.
  std::string gsWebAddress;
  std::string gsWebCaption;
  // The report option "Space Value Suffix": value texts keep their blanks while it is on.
  bool gbSpaceValueSuffix = true;
  bool gbMainFormReady = false;
  std::string installFolder;  // cache, never ends with a separator
  // The folder of the last project loaded or saved, or of the last CAD file chosen; where the
  // CAD file prompt starts.
  std::string lastUsedFolder;
  // The shared tables and look-ups (probe types, device type keys, list mode, net probe cursor).
  SharedTablesState tables;

  // Made on first use (CurrentSession, ProgramSubsystems); the registry goes before the session
  // its subsystems follow.
  std::unique_ptr<Session> session;
  std::unique_ptr<SubsystemRegistry> subsystems;
  // The main window's bead design object (MainBeadDesign() of app/probes/bead_design.h), held
  // here so that a reset of the program's state drops it.
  std::shared_ptr<void> beadDesign;
  // The bead designs' solder yield strength (PSI), one value of the process
  // (clsBeadEdit::SolderYieldStrength()).
  float beadSolderYieldStrength = 5000.0f;
  // The bead design's mask layers must be made again (a paste-mask cut-down was deleted);
  // cleared when the bead editor makes them.
  bool maskLayersOutOfDate = false;
  // The largest package tolerance of the product's packages has been computed
  // (gfGetMaxPackageTolerance); set once, it stays set for the program's run.
  bool maxPackageToleranceKnown = false;

  ProjectFlags flags;
  // The main window's progress bar, pointer and display colours; headless when none is set.
  std::shared_ptr<MainWindowServices> mainWindow;
  // The product-wide fixture object of the current product, made on first use
  // (CurrentMyFixture); null after a project is cleared until a product is made current.
  std::shared_ptr<clsMyFixture> myFixture;
  // The fixture objects keyed by product; made by the first gfAddProductFixture after a clear.
  std::shared_ptr<MyFixtureCollection> myFixtures;
  // The name of the last CAD file imported.
  std::string lastImportedCAD;
  // The display colour options (frmOptions), one per process, made on first use.
  std::shared_ptr<frmOptions> displayOptions;
  // The plate and hardware colours (gFixtureColors), made on first use.
  std::shared_ptr<FixtureColors> fixtureColors;
  // The TestJet pre-amplifier store and the fixture object's calls (FixtureArea).
  std::shared_ptr<FixtureAreaState> fixtureArea;
  // The plate design's editing state and drill definitions (PlateModule), made on first use.
  std::shared_ptr<PlateModuleState> plateModule;
  // The net-name pattern lists of the net classes and net test flags, made on first use
  // (gNetNameLists).
  std::shared_ptr<NetNameLists> netNameLists;
  // The probe library and the probe rules' values, made on first use (ProbeLib).
  std::shared_ptr<ProbeLibraryState> probeLibrary;
  // The device library's tables (type map, defaults, merged keys), made on first use (DeviceLib).
  std::shared_ptr<DeviceLibraryState> deviceLibrary;
  // The placement panel's current step; single-net commands place with it (none when unset).
  std::shared_ptr<clsPlaceProbes> currentPlaceStep;
  // The placement engine's selection, macro library and macro tree values, made on first use
  // (Placement).
  std::shared_ptr<PlacementState> placement;
  // The tester list, the current tester and test plan and their criteria, made on first use
  // (TesterTrack).
  std::shared_ptr<TesterTrackState> testerTrack;
  // The tester options of the open fixture, made on first use (TesterOptions).
  std::shared_ptr<TesterOptionValues> testerOptions;
  // The report window (frmGeneralPrint), made on first use.
  std::shared_ptr<GeneralReportWindow> generalReport;
  // The print window's printer dialog, made by its printer choice and kept from one opening of
  // the window to the next (frmPrint::PrinterDialog()).
  std::shared_ptr<void> printWindowDialog;
  // The layout of the text reports: 1 column-, 2 tab-, 3 comma-delimited; 0 not yet set (as 1).
  int32_t reportFormat = 0;
  // The main window's layout, splitters, explorer tabs and timers, made on first use
  // (MainFormLayout), and its program-wide values.
  std::shared_ptr<MainLayout> mainLayout;
  MainWindowValues window;
  // The File menu's four recent project files (gsLoadMRUFiles, gsAddFileToMRU).
  RecentFiles recentFiles;
  // The pop-up menu window and its choice variables, made on first use (PopupMenus).
  std::shared_ptr<PopupMenuState> popupMenus;
  // The view helpers' values: the click record, the marker nudge step, the snap masks, the view
  // arrows and the instance label switch, made on first use (ViewHelpers).
  std::shared_ptr<ViewHelperState> viewHelpers;
  // What the project tree's clicks leave for later steps (the selected board outline), made on
  // first use (TreeClickState).
  std::shared_ptr<TreeClickValues> treeClicks;
};

ProgramState& Program();
// Drops the subsystems, the session and every value (tests start afresh).
void ResetProgramState();

// The program's session, made on first use.
Session& CurrentSession();
// The program's subsystems in registry order, made on first use from the program's list and
// attached to the session.
SubsystemRegistry& ProgramSubsystems();
// Fills a new registry with the program's subsystems in close-chain order. The top of the program
// (app/shell/subsystem_list.cpp) sets it when the library loads, so the state here needs no
// include of the areas above it.
using SubsystemListFiller = void (*)(SubsystemRegistry&);
SubsystemListFiller& ProgramSubsystemList();

// The program's title, shown in captions and prompts.
inline constexpr char kProgramTitle[] = "Quorvex Ruvavudez";
// The caption of a model that has no file yet.
inline constexpr char kUntitledDocument[] = "Untitled";
// The program's version, as its settings files record it.
inline constexpr int kProgramVersionMajor = 10, kProgramVersionMinor = 7;
// The revision, which the update check compares after major and minor.
inline constexpr int kProgramVersionRevision = 0;

}  // namespace qx
