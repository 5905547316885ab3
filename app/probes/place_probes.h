#pragma once
// A placement step of a template and its results; its nets group and probe series come with it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/probes/placement_checks.h"
#include "app/probes/probe_resize.h"
#include "app/probes/probe_series.h"
#include "platform/core/keyed_collection.h"
#include "platform/ui/messages.h"

namespace qsb {
class CircuitBoard;
class Fixture;
class Layer;
class Net;
}  // namespace qsb

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform

namespace qx {

class clsMyCircuitBoard;
class clsNet;

// The results of a step on one board, or of one net: per pad the rule code and whether a probe
// went there (entries 0 to n); per board the probes moved and resized.
class clsResults {
 public:
  std::string Key;
  // Set once SizeResults has run.
  bool Sized = false;
  // Entries 0 to n, keeping their values.
  void SizeResults(int32_t n);
  int32_t ResultsCount() const { return static_cast<int32_t>(brokeRule_.size()) - 1; }
  int32_t BrokeRule(int32_t j) const { return At(brokeRule_, j); }
  void SetBrokeRule(int32_t j, int32_t code);
  bool Placed(int32_t j) const { return At(placed_, j) != 0; }
  // Each write also counts ProbesPlaced.
  void SetPlaced(int32_t j, bool value);
  int32_t ProbesPlaced = 0;
  // Moves and resizes by index 0 to the counter less one.
  int32_t Moved(int32_t k) const { return At(moved_, k); }
  float MovedFromX(int32_t k) const {
    return k >= 0 && k < static_cast<int32_t>(movedX_.size()) ? movedX_[static_cast<size_t>(k)] : 0.0f;
  }
  float MovedFromY(int32_t k) const {
    return k >= 0 && k < static_cast<int32_t>(movedY_.size()) ? movedY_[static_cast<size_t>(k)] : 0.0f;
  }
  void SetMoved(int32_t k, int32_t TPID, float fromX, float fromY);
  int32_t Resized(int32_t k) const { return At(resized_, k); }
  void SetResized(int32_t k, int32_t TPID);
  int32_t mlvMovedCnt = 0;
  int32_t mlvProbesResized = 0;
  // Empties the move and resize records; the former positions keep their entries.
  void InitCBResults();
  // The board's resized or moved probes under the node ("PO|" + TPID + "|": number, name and net;
  // a move also "Moved From: x, y"); the node's text gets the count. A recorded test point the
  // board no longer has is passed over.
  void ExpandResizedProbes(platform::TreeView& Tree, const platform::TreeNode& Nod, clsMyCircuitBoard* MyCB);
  void ExpandMovedProbes(platform::TreeView& Tree, const platform::TreeNode& Nod, clsMyCircuitBoard* MyCB);

 private:
  static int32_t At(const std::vector<int32_t>& v, int32_t i) {
    return i >= 0 && i < static_cast<int32_t>(v.size()) ? v[static_cast<size_t>(i)] : 0;
  }
  static void Grow(std::vector<int32_t>& v, int32_t i);
  std::vector<int32_t> brokeRule_ = std::vector<int32_t>(1), placed_ = std::vector<int32_t>(1);
  std::vector<int32_t> moved_, resized_;
  std::vector<float> movedX_, movedY_;
};

class colResults {
 public:
  // The entry made for the key, or the one already there.
  std::shared_ptr<clsResults> Add(const std::string& key, const std::string& sKey = {});
  // By key (an unknown key gives none) or by position from 1.
  std::shared_ptr<clsResults> Item(const std::string& key) const { return items_.Item(key); }
  std::shared_ptr<clsResults> Item(int32_t position) const { return items_.Item(position); }
  // The record stored under that collection key; none when there is none.
  std::shared_ptr<clsResults> ResultExists(const std::string& key) const { return items_.Item(key); }
  // An unknown key or position is ignored.
  void Remove(const std::string& key) { items_.Remove(key); }
  void Remove(int32_t position) { items_.Remove(position); }
  int32_t Count() const { return items_.Count(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  platform::KeyedCollection<clsResults> items_;
};

// A placement step: place probes (0), wiring, that is probe numbering (1), or pad access (2);
// its pad rules and numbering options, the snapshot of them, its run counters and undo records.
// Lengths are inches.
class clsPlaceProbes {
 public:
  clsPlaceProbes();
  virtual ~clsPlaceProbes() = default;

  int32_t FirstUsedNumber = 0, LastUsedNumber = 0, NumberCount = 0;
  // 1 Accessible, 2 Preferred, 4 Mandatory, 8 Unreliable; 0 accepts any access.
  int32_t mlvAccessPermission = 0;
  int32_t mlvStartLastNumber = 0;
  std::string Key;
  int32_t StepType = 0;  // 0 place probes, 1 wiring, 2 pad access
  bool ParametersChanged = false;
  int32_t mlvProbesPlaced = 0, mlvNetsPlaced = 0, mlvProbesFailed = 0, mlvDrillPlaced = 0;
  std::string NodeKey;  // its node in the macro tree ("" none)
  bool mbvNetStart = false;

  colResults& Results() { return results_; }
  const std::vector<std::pair<std::string, int32_t>>& pfNetsPlaced() const { return netsPlaced_; }

  // ---- Pad rules (kinds 0 and 2) ----
  bool PlaceOnPads() const { return placeOnPads_; }
  void SetPlaceOnPads(bool v) { placeOnPads_ = v, ParametersChanged = true; }
  bool PlaceOnVias() const { return placeOnVias_; }
  void SetPlaceOnVias(bool v) { placeOnVias_ = v, ParametersChanged = true; }
  bool PlaceOnTHLegs() const { return placeOnTHLegs_; }
  void SetPlaceOnTHLegs(bool v) { placeOnTHLegs_ = v, ParametersChanged = true; }
  bool PlaceOnSMPins() const { return placeOnSMPins_; }
  void SetPlaceOnSMPins(bool v) { placeOnSMPins_ = v, ParametersChanged = true; }
  bool PlaceOnTHPins() const { return placeOnTHPins_; }
  void SetPlaceOnTHPins(bool v) { placeOnTHPins_ = v, ParametersChanged = true; }
  bool PlaceOnFingers() const { return placeOnFingers_; }
  void SetPlaceOnFingers(bool v) { placeOnFingers_ = v, ParametersChanged = true; }
  bool PlaceOnBeads() const { return placeOnBeads_; }
  void SetPlaceOnBeads(bool v) { placeOnBeads_ = v, ParametersChanged = true; }
  bool PlaceOnBeadedVias() const { return placeOnBeadedVias_; }
  void SetPlaceOnBeadedVias(bool v) { placeOnBeadedVias_ = v, ParametersChanged = true; }
  bool PlaceOnBeadedPads() const { return placeOnBeadedPads_; }
  void SetPlaceOnBeadedPads(bool v) { placeOnBeadedPads_ = v, ParametersChanged = true; }
  bool DrillOnly() const { return drillOnly_; }
  void SetDrillOnly(bool v) { drillOnly_ = v, ParametersChanged = true; }
  // 0 any size, 1 size range, 2 equal size.
  int32_t PadSizeMatch() const { return padSizeMatch_; }
  void SetPadSizeMatch(int32_t v) { padSizeMatch_ = v, ParametersChanged = true; }
  // 0 any shape, else a pad shape code; a value outside 16 bits raises kOverflow.
  int32_t PadShape() const { return padShape_; }
  void SetPadShape(int32_t v);
  // Index 0 the minimum, any other the maximum.
  float PadWidth(int32_t index) const { return padWidth_[index == 0 ? 0 : 1]; }
  void SetPadWidth(int32_t index, float v) { padWidth_[index == 0 ? 0 : 1] = v, ParametersChanged = true; }
  float PadHeight(int32_t index) const { return padHeight_[index == 0 ? 0 : 1]; }
  void SetPadHeight(int32_t index, float v) { padHeight_[index == 0 ? 0 : 1] = v, ParametersChanged = true; }
  float PadAnnulus() const { return padAnnulus_; }
  void SetPadAnnulus(float v) { padAnnulus_ = v; }
  bool IgnoreAnnulus() const { return ignoreAnnulus_; }
  void SetIgnoreAnnulus(bool v) { ignoreAnnulus_ = v, ParametersChanged = true; }
  float MaxDrill() const { return maxDrill_; }
  void SetMaxDrill(float v) { maxDrill_ = v, ParametersChanged = true; }
  bool IgnoreDrill() const { return ignoreDrill_; }
  void SetIgnoreDrill(bool v) { ignoreDrill_ = v, ParametersChanged = true; }
  float Relief() const { return relief_; }
  void SetRelief(float v) { relief_ = v, ParametersChanged = true; }
  // 0 at least, 1 at most, 2 equal, 3 masked, 4 ignore.
  int32_t ReliefType() const { return reliefType_; }
  void SetReliefType(int32_t v) { reliefType_ = v, ParametersChanged = true; }
  // The access a pad-access step gives (an access type code or -1).
  int32_t PadAccessSet() const { return padAccessSet_; }
  void SetPadAccessSet(int32_t v) { padAccessSet_ = v, ParametersChanged = true; }
  bool LockProbes() const { return lockProbes_; }
  void SetLockProbes(bool v) { lockProbes_ = v, ParametersChanged = true; }
  int16_t Nudge() const { return nudge_; }
  void SetNudge(int16_t v) { nudge_ = v, ParametersChanged = true; }
  bool AutoMove() const { return autoMove_; }
  void SetAutoMove(bool v) { autoMove_ = v; }
  void SetAccessPermission(bool Accessible, bool Preferred, bool Mandatory, bool Unreliable);

  // The series' values through the group: the probe type (0 without a group), tear up and move
  // and resize (kObjectNotSet without a group or series).
  int16_t ProbeSize() const;
  bool TearUpAndMove() const;
  bool OKToResize() const;

  // ---- Numbering options (kind 1) ----
  int32_t StartAt() const { return startAt_; }
  void SetStartAt(int32_t v);
  int32_t SkipFrom() const { return skipFrom_; }
  void SetSkipFrom(int32_t v);
  int32_t SkipTo() const { return skipTo_; }
  void SetSkipTo(int32_t v);
  // 0 none, 1 first available, 2 last used; setting 0 also resets the last-number counter.
  int32_t NumberFrom() const { return numberFrom_; }
  void SetNumberFrom(int32_t v);
  int16_t NumberSortOrder() const { return numberSortOrder_; }
  void SetNumberSortOrder(int16_t v) { numberSortOrder_ = v, ParametersChanged = true; }
  bool IncrementNetNumbers() const { return incrementNetNumbers_; }
  void SetIncrementNetNumbers(bool v);
  bool IncSameNetProbes() const { return incSameNetProbes_; }
  void SetIncSameNetProbes(bool v) { incSameNetProbes_ = v; }
  bool NumberUnplaced() const { return numberUnplaced_; }
  void SetNumberUnplaced(bool v) { numberUnplaced_ = v; }
  bool NumberSideOnly() const { return numberSideOnly_; }
  void SetNumberSideOnly(bool v) { numberSideOnly_ = v, ParametersChanged = true; }
  bool UnlockZero() const { return unlockZero_; }
  void SetUnlockZero(bool v) { unlockZero_ = v, ParametersChanged = true; }
  bool SetName() const { return setName_; }
  void SetSetName(bool v) { setName_ = v, ParametersChanged = true; }
  const std::string& NamePrefix() const { return namePrefix_; }
  void SetNamePrefix(const std::string& v) { namePrefix_ = v, ParametersChanged = true; }
  int32_t NumberSide() const { return numberSide_; }
  void SetNumberSide(int32_t v) { numberSide_ = v; }
  bool NumberSelected() const { return numberSelected_; }
  void SetNumberSelected(bool v) { numberSelected_ = v; }
  // 0 sequential, 1 fixed, 2 add offset.
  int16_t IncrementSelected() const { return incrementSelected_; }
  void SetIncrementSelected(int16_t v) { incrementSelected_ = v; }
  bool NumberGroundPowerFirst() const { return numberGroundPowerFirst_; }
  void SetNumberGroundPowerFirst(bool v) { numberGroundPowerFirst_ = v; }
  // True when numbering is not bound to a side or the side is the step's (0, 3, 4 any).
  bool OKToNumberOnSide(int32_t Side) const;
  // The next probe number (the program-wide last probe number moves on).
  int32_t Number();

  // ---- Description, snapshot, copy, group ----
  std::string Description() const;
  std::string BuildPadDesc() const;
  void SaveParameters();
  void RestoreParameters();
  std::shared_ptr<clsGroups> Group() const { return mevGroup_.lock(); }
  void SetGroup(const std::shared_ptr<clsGroups>& lGroup) { mevGroup_ = lGroup; }
  // The step's node under the parent node: key parent + "PT|" (kinds 0 and 2) or "NS|" (kind 1)
  // + Key + "|", the description as text, the prefix as tag, dark green for the current step.
  void ListStep(platform::TreeView& Tree, const std::string& parentKey);
  // The parameters onto the target through its setters, then the target's snapshot.
  void Copy(clsPlaceProbes& CopyTo) const;
  // Drops the group link and the results.
  void Clear();
  void ClearResults() { results_ = colResults(); }

  // ---- Run counters and undo ----
  int32_t ProbesPlaced() const { return mlvProbesPlaced; }
  int32_t NetsPlaced() const { return mlvNetsPlaced; }
  int32_t NetsFailed() const { return mlvProbesFailed; }
  // Clears the run counters and the nets placed.
  void Initialize();
  // Counts one broken rule (codes 0 to 30; others ignored).
  void IncrBrokeRule(int32_t rule);
  int32_t BrokeRuleCount(int32_t rule) const {
    return rule >= 0 && rule < static_cast<int32_t>(brokeRules_.size())
               ? brokeRules_[static_cast<size_t>(rule)]
               : 0;
  }
  // Appends to the nets placed and counts a placed net.
  void AddNetPlaced(const std::string& NetName, int32_t NetID) {
    netsPlaced_.emplace_back(NetName, NetID);
    ++mlvNetsPlaced;
  }
  // Empties the undo record, the run counters, the broken-rule counts and the nets placed; the
  // last-number counter is remembered for a wiring undo.
  void ResetUndo();
  // Undo records: pads whose access the step changed, test points it changed (TPID with the
  // board's ID key).
  void AddModifiedPadPointer(int32_t padIndex) { modifiedPads_.push_back(padIndex); }
  // The set a test point belongs to is kept with it (none: the board's main set), so that an
  // undo resets that set's test point and never another set's of the same ID.
  void TPIDChanged(const clsMyCircuitBoard& board, int32_t TPID, const qsb::Fixture* set = nullptr);
  const std::vector<int32_t>& pfModifiedPads() const { return modifiedPads_; }
  const std::vector<std::pair<std::string, int32_t>>& pfChangedTPIDs() const { return changedTPIDs_; }
  // True when a test point or a pad is recorded.
  bool UndoOK() const;
  // Undoes the last run on one board: deletes the probes it placed (place probes), clears the
  // numbers it gave (wiring) or takes back the pad accesses (place probes, pad access). Returns
  // probes deleted, numbers cleared or pads recorded. The test-point record stays (for the next
  // board) until ResetUndo; entries whose test point is gone are passed over.
  int32_t RunUndo(clsMyCircuitBoard& MyCB);

  // ---- Results tree ----
  // Kind 0: one node per board (ExpandPlaceProbeResults); kind 1: the numbering results; kind 2:
  // nothing.
  void ExpandResults(platform::TreeView& Tree, const platform::TreeNode& Nod);
  // One node per board of the current fixture object under the step's node: "CB|" + board key +
  // "|", "<board caption> Step Results", tag "CB|", with a placeholder child; without boards
  // only the placeholder.
  void ExpandPlaceProbeResults(platform::TreeView& Tree, const platform::TreeNode& Nod);
  // The board of the category node lists its nets that got probes, its placed probes or its
  // failed nets (each net adds its own nodes); the node's text gets the step's count. Nothing
  // to show: the placeholder.
  void ExpandPassedNets(platform::TreeView& Tree, const platform::TreeNode& Nod);
  void ExpandPlacedProbes(platform::TreeView& Tree, const platform::TreeNode& Nod);
  void ExpandFailedNets(platform::TreeView& Tree, const platform::TreeNode& Nod);
  // The project tree's "Nets Placed" node: only its placeholder, kept when no net was placed.
  void ExpandNetsPlaced(clsMyCircuitBoard* MyCB, platform::TreeView& Tree, const platform::TreeNode& Nod);
  // One net's results (the net ID of the node key's "NT|" field) under the node, emptied first.
  void ExpandNetResult(platform::TreeView& Tree, const platform::TreeNode& Nod, clsMyCircuitBoard* MyCB);
  // The category nodes of one board's results (nets placed and failed, probes or drills placed,
  // pads set, rules broken, probes resized and moved), each with its placeholder child.
  void ExpandPlaceProbeCBResults(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                 clsMyCircuitBoard* MyCB);
  // One node per broken rule with a count: "Rule" + number + "|", "<rule name>: <count>".
  void ExpandBrokenRules(platform::TreeView& Tree, const platform::TreeNode& Nod);
  // "Total Numbered", "First Used Number", "Last Used Number" under the node.
  void ExpandNumberingResults(platform::TreeView& Tree, const platform::TreeNode& Nod);
  // The board's record of the step lists its moved or resized probes under the node.
  void ExpandMovedProbes(platform::TreeView& Tree, const platform::TreeNode& Nod, clsMyCircuitBoard* MyCB);
  void ExpandResizedProbes(platform::TreeView& Tree, const platform::TreeNode& Nod, clsMyCircuitBoard* MyCB);
  // The step's results (or one net's) as list lines; the list is emptied first.
  void ListStepResults(std::vector<std::string>& List, const std::string& NetName) const;
  void AddResultsKey(const std::string& key) { resultsKeys_.push_back(key); }
  const std::vector<std::string>& pfResultsKeys() const { return resultsKeys_; }

  // ---- Broken-rule lists ----
  // The pad's broken rules: shape and size, type text, "Pad Rules Broken:" and a line per rule
  // (or "   Pad Rules Broken: None"); a wiring step ends with "Number". Every test is made, none
  // asks; the rule detail texts and the keep-out and keep-in states are filled on the way.
  // Virtual so that a test can script the lists.
  virtual void GetPadRulesList(qsb::CircuitBoard* CB, float X, float Y, float Width, float Height,
                               const std::string& PadType, int32_t PadShape, int32_t Side,
                               std::vector<std::string>& List, int32_t Access, bool OKToResize);
  // The net's broken group rules: "Group Rules Broken:" and a line per rule, or the one line
  // "No Group Rules Broken"; sets the net-in-group, net-class and part-types states. The step must
  // belong to a group (kObjectNotSet otherwise).
  virtual void GetGroupRulesList(std::vector<std::string>& List, qsb::CircuitBoard* CB, clsNet* MyNet,
                                 int32_t Side);

  // ---- The pad rule chain ----
  // 0 when a probe may go on the pad, else the rule that forbids it (outside list mode the first
  // one broken and not overridden; in list mode the last one that failed). A null set gives 0.
  // ElementPointer names the test point being moved: it is left out of the spacing checks.
  // Virtual so that a test can script the drop of a dragged test point.
  virtual int32_t PadOK(qsb::CircuitBoard* CB, qsb::Fixture* Fxr, int32_t iProbeSize, float& X, float& Y,
                        float Width, float Height, const std::string& PadType, int32_t PadShape,
                        int32_t PadAccess, int32_t Side, std::vector<int32_t>& TPSepResults,
                        bool PromptForOverride, int32_t& ElementPointer, int32_t& ElementID, bool List,
                        float& DrillDiam, float& SpringForceInArea);
  // The placement runs' form: no probe being moved, outside list mode, spring force out.
  virtual int32_t PadOK(qsb::CircuitBoard* board, qsb::Fixture* set, int16_t family, float& x, float& y,
                        float width, float height, const std::string& padType, int32_t padShape,
                        int32_t padAccess, int32_t side, std::vector<int32_t>& collisions,
                        bool promptForOverride, float drillDiameter, float& spring);
  int32_t PadOK(qsb::CircuitBoard* board, qsb::Fixture* set, int16_t family, float& x, float& y, float width,
                float height, const std::string& padType, int32_t padShape, int32_t padAccess, int32_t side,
                std::vector<int32_t>& collisions, bool promptForOverride, float drillDiameter);
  // The access a pad-access step gives the pad; 0 with the broken rule in levBR.
  virtual int32_t GetPadAccess(qsb::CircuitBoard* CB, int16_t iProbeSize, float X, float Y, float Width,
                               float Height, const std::string& PadType, int32_t& PadShape, int32_t Side,
                               int32_t PadAccess, int32_t& levBR);
  bool PadAccessOK(int32_t Access, bool List);
  bool PadAccessPermissionOK(int32_t Access) const;
  // 0, 5 (masked) or 17 (relief).
  int32_t PadReliefRule(const std::string& PadType, float Relief, bool List);
  bool PadShapeOK(int32_t Shape, bool List);
  bool PadSizeOK(float Width, float Height, bool List);
  bool CheckPadSize(float Width, float Height) const;
  bool PadTypeOK(const std::string& PadType, qsb::CircuitBoard* CB, bool List);
  bool PadDrillOK(const std::string& PadType, float THD, int32_t& BR, bool List, float& DrillDiam);
  bool PadAnnulusOK(float PadWidth, float DrillDiam, const std::string& PadType, float Relief, bool List);
  bool IncludePadType(int32_t code) const;

 private:
  friend struct PlacementTemplateXml;
  struct Saved {
    int32_t accessPermission = 0, padAccessSet = 3;
    bool lockProbes = false;
    int16_t nudge = 0;
    float relief = 0.02f;
    int32_t padSizeMatch = 1, padShape = 0;
    bool placeOnPads = false, placeOnVias = false, placeOnTHLegs = false, placeOnSMPins = false,
         placeOnFingers = false;
    float padWidth[2] = {0.025f, 0.09f}, padHeight[2] = {0.025f, 0.09f};
    float padAnnulus = 0.005f;
    bool drillOnly = false;
    float maxDrill = 0.0f;
    bool ignoreDrill = false, ignoreAnnulus = true;
    bool unlockZero = true;
    int32_t startAt = 1;
    bool incSameNetProbes = false;
    int32_t skipFrom = 0, skipTo = 0;
    int32_t numberFrom = 1;
    bool incrementNetNumbers = true;
    int16_t numberSortOrder = 0;
    bool setName = false, numberUnplaced = false;
    std::string namePrefix;
  };
  // Applies the override decision to a broken rule.
  static void psResolveRuleOverride(bool prompt, int32_t& rule, bool& ok);

  bool placeOnPads_ = false, placeOnVias_ = false, placeOnTHLegs_ = false, placeOnSMPins_ = false,
       placeOnTHPins_ = false, placeOnFingers_ = false, placeOnBeads_ = false, placeOnBeadedVias_ = false,
       placeOnBeadedPads_ = false, drillOnly_ = false;
  int32_t padSizeMatch_ = 1;
  int32_t padShape_ = 0;
  float padWidth_[2] = {0.025f, 0.09f}, padHeight_[2] = {0.025f, 0.09f};
  float padAnnulus_ = 0.005f;
  bool ignoreAnnulus_ = true;
  float maxDrill_ = 0.0f;
  bool ignoreDrill_ = false;
  float relief_ = 0.02f;
  int32_t reliefType_ = 0;
  int32_t padAccessSet_ = 3;
  bool lockProbes_ = false;
  int16_t nudge_ = 0;
  bool autoMove_ = true;
  int32_t startAt_ = 1, skipFrom_ = 0, skipTo_ = 0;
  int32_t numberFrom_ = 1;
  int16_t numberSortOrder_ = 0;
  bool incrementNetNumbers_ = true, incSameNetProbes_ = false, numberUnplaced_ = false,
       numberSideOnly_ = false, unlockZero_ = true, setName_ = false;
  std::string namePrefix_;
  int32_t numberSide_ = 4;
  bool numberSelected_ = false;
  int16_t incrementSelected_ = 0;
  bool numberGroundPowerFirst_ = false;
  Saved saved_;
  std::weak_ptr<clsGroups> mevGroup_;
  colResults results_;
  std::vector<int32_t> brokeRules_ = std::vector<int32_t>(31);
  std::vector<std::pair<std::string, int32_t>> netsPlaced_;
  std::vector<int32_t> modifiedPads_;
  std::vector<std::pair<std::string, int32_t>> changedTPIDs_;
  std::vector<std::string> changedSetKeys_;  // beside changedTPIDs_; "" the main set
  std::vector<std::string> resultsKeys_;
};

// The distance of a probe too close to a part as the broken-rule lists show it: "Inside" for 0,
// else thousandths "###.###" and " mils".
std::string gfPartSeparationText(float distance);
// True when a part of the board that passes the group's part filter and name pattern has a pin on
// the net (parts in board order; the first one decides).
bool gfNetOnGroupParts(const clsGroups* group, qsb::CircuitBoard* board, qsb::Net* net);
// The placement panel's pad rules of a pad (index 0 none; pad_rules_display.h), no pad with
// arrow 1 taken off the main view (the net clicks), and a net's group rules (rule_panels.h); the
// main window is told after each.
void gsShowPadRules(int32_t padIndex, int32_t netID, clsMyCircuitBoard* board, int32_t side);
void gsClearPadRules();
void gsShowNetGroupRules(qsb::Net* net);
// Appends a text to the broken placement rules of the pad under test.
void gsAddBrokenRuleText(const std::string& text);
// The broken placement rules of the pad under test; the pad rules display clears them.
std::vector<std::string>& BrokenRuleTexts();
// Before a pad is checked for the pad rules display: no broken rule texts, and every rule of the
// point checks not applying (state 1) with empty texts until a check of this pad says otherwise.
void gsClearPlaceRuleStatus();
// Every test point of the set gets its family colour again and loses its selection.
void gsResetTestPointSelection(qsb::Fixture* set);

}  // namespace qx
