#pragma once
// The process-wide values of the probe library and the probe rules (`Program().probeLibrary`):
// the probe parameters with the family separation matrix, the four library tables of the probes
// file, the current probes file and its changed flag, and the rule status of the last point
// checked. Lengths are inches, spring forces ounces.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/probes/macro_run_state.h"
#include "app/base/saved_file.h"

namespace qsb {
class CircuitBoard;
}

namespace qx {

class colComponents;

// Families of the separation matrix and the assignment table: 0 to 12.
inline constexpr int32_t kLastProbeFamily = 12;
// Pad types of the assignment table: 0 to 10 (qviPadType).
inline constexpr int32_t kLastAssignedPadType = 10;

struct ProbeParameters {
  int16_t SetPadAccess = 3;
  float MinPadSize = 0.024f;
  float MinPadShift = 0.003f;
  bool UseCenterSpacing = true;
  bool IgnoreSpacing = false;
  float NudgeDistance = 0.015f;
  bool NudgeFromEdge = true;
  // FamilySeparations[i][j], 0 to 12 by 0 to 12.
  std::vector<std::vector<float>> FamilySeparations;
  // 0 drill to drill, 1 drill to part, 2 50 Mil to 50 Mil, 3 drill to tooling.
  std::vector<float> EdgeSeparations{0.0135f, 0.0135f, 0.011f, 0.1f};
  std::vector<float> ProbeToPartSeparations;
  std::vector<float> ProbeToToolingSeparations;
};

struct ProbePadAssignment {
  std::string PartNumber;
  int32_t TipType = 0;
  float TipDiam = 0.0f;
};

struct ProbePointDef {
  std::string PartNumber;
  float TipDiam = 0.0f;
  std::string Desc;
  int16_t ProbeSize = 0;
  int32_t THShape = 0;
  std::string SpringName;
  float Spring = 0.0f;
  std::string LoSpringName;
  float LoSpring = 0.0f;
  std::string Vendor;
  bool Show = false;
  std::string Picture;
};

struct SpringDef {
  int16_t Probe = 0;
  std::string Name;
  float Force = 0.0f;
};

// The four tables of the probes file and the default spring forces by family.
struct ProbeLibraryTables {
  // [family 0..12][pad type 0..10]
  std::vector<std::vector<ProbePadAssignment>> ProbePadAssignments;
  std::vector<ProbePointDef> ProbePointDefs;
  std::vector<SpringDef> SpringDefs;
  std::vector<std::string> Vendors;
  std::vector<float> DefaultSpringForce;
  std::vector<float> DefaultLoSpringForce;
};

// The outcome of the latest check of each rule at one point: 0 broken, 1 not applying or
// overridden, 2 satisfied.
struct PlaceRuleStatus {
  int16_t CollisionStatus = 0;
  std::string CollisionText;
  std::string CollisionDetail;
  int16_t KeepoutStatus = 0;
  std::string KeepoutText;
  int16_t ProbeAreaStatus = 0;
  // "NA" no probeable area, "Yes" inside it, "No" outside (the check in report mode, and the
  // pad rules list)
  std::string ProbeAreaText;
  int16_t GuidePinStatus = 0;
};

// The states the pad rule chain leaves for the rule panels (0 broken, 1 ignored or not
// applying, 2 passed) and its detail texts; the probe separation, keep-out and keep-in states
// are those of PlaceRuleStatus. Each check overwrites its own.
struct PadRuleStates {
  int16_t PadType = 0, PadShape = 0, PadSize = 0, Drill = 0, Relief = 0, Access = 0, Annulus = 0;
  int16_t PartSeparation = 0, TestJet = 0;
  std::string ViaDrillText, AnnulusText, GuidePinText;
  // Detail texts of the pad rules list: part separation and TestJet (the probe separation's are
  // PlaceRuleStatus's collision texts).
  std::string PartSepText, TestJetText;
  // The TestJet clearance the pad rules list measures against (inches).
  float TestJetDistance = 0.0f;
  // The part separation's second text, the minimum separation: the tool tip of the list's
  // "Part Sep" row (the pad rules list gives "Min Sep: ### mils").
  std::string PartSepTip;
};

// The tip picture window (frmTipPicture): its caption and the picture file it shows. The
// program keeps one (ProbeLibraryState::tipPicture); the tip definitions editor clears it.
struct TipPictureWindow {
  std::string caption = "Probe Tip Picture";
  std::string picture;
  // Caption "PN: " & part number; the tip's picture file when it is found and not empty.
  void ShowPicture(const std::string& partNumber, const std::vector<ProbePointDef>& tips);
  // No picture, caption "PN: None".
  void ClearPicture();
};

struct PlacementRulePanels;

struct ProbeLibraryState {
  ProbeParameters params;
  ProbeLibraryTables tables;
  // The current probes file (empty: none) and whether the library differs from it.
  std::string ProbesFilePath;
  bool ProbesChanged = false;
  // The default tip assignment file: its path (TipAssignmentFilePath, empty: none) and whether
  // the assignment table changed since it was written (TipAssignmentsChanged).
  SavedFile tipAssignments;
  // The probe editor's edit scope (giProbeEditScope): 0 probes, 1 alternates, 2 both.
  int32_t giProbeEditScope = 0;
  // The board of the last box selection that found test points (SelectionBoard).
  std::weak_ptr<qsb::CircuitBoard> selectionBoard;
  // The separations of the family last checked against every family (gsFillFamilySpacingList).
  std::vector<float> FamilySpacingRow;
  // Rows of first family, second family, replacement of the first, of the second.
  std::vector<std::array<int16_t, 4>> ResizeOptimizePairs;
  PlaceRuleStatus ruleStatus;
  PadRuleStates padRules;
  // The placement panel's rule lists and rule controls (RulePanels(), made on first use).
  std::shared_ptr<PlacementRulePanels> rulePanels;
  // Set by the revision compare: collision texts give the amount of the violation.
  bool ReportViolationAmount = false;
  // The broken placement rules of the pad under test (gsAddBrokenRuleText), kept here until the
  // placement engine has its own state.
  std::vector<std::string> brokenRules;
  // The transfer probe block of the plate editor: rows and columns (1 to 100 once set), the
  // centre distance in inches; 0 until set (the editor then takes 2, 2 and 0.1).
  int32_t TransferBlockRows = 0;
  int32_t TransferBlockColumns = 0;
  float TransferBlockSpacing = 0.0f;
  // The macro runs' values.
  MacroRunState macroRuns;
  // The tip picture window.
  TipPictureWindow tipPicture;
  // The main window's component probe maps (gComponents), made on first use.
  std::shared_ptr<colComponents> components;
};

// The program's probe library, made on first use with the defaults of the start-up (families,
// parameters, library tables).
ProbeLibraryState& ProbeLib();

}  // namespace qx
