#pragma once
// A placement step of a template, its net group and its results, as far as the probe model needs
// them today.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/probes/placement_checks.h"
#include "app/probes/probe_resize.h"
#include "platform/core/keyed_collection.h"
#include "platform/ui/messages.h"

namespace qsb {
class CircuitBoard;
class Fixture;
class Layer;
class Net;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;
class clsGroups;
class clsPlaceProbes;

// A probe series: its groups in order, and whether it places drilled alternates.
class clsProbeSeries {
 public:
  bool DrilledAlternate = false;
  bool TearUpAndMove = false;
  std::vector<std::shared_ptr<clsGroups>> Groups;
};

// A step's net group.
class clsGroups {
 public:
  int32_t Side = 1;        // 1 top, 2 bottom
  int32_t PlaceOnWhat = 1;  // 1 nets, 2 part types
  int32_t PlaceOnNets = 4;  // 0 pad .. 6 circuit
  std::string Net;          // net name pattern
  int32_t NetClass = 0;
  bool PerNets = false;     // quotas are percentages of the board's nets
  int32_t PlaceOnPartTypes = 0;  // the part type selection (10: parts that are not shown)
  // 0 minimum, 1 maximum probes per net.
  // Whether the group takes the net by its boundary-scan setting.
  bool NetBScanOK(const qsb::Net* /*net*/) const { return true; }
  // 0 when the net counts as tested by boundary scan.
  int32_t NetScanCompletion(const qsb::Net* /*net*/) const { return 1; }
  std::string PlaceOnCircuit;  // the circuit a circuit group places on
  std::string PartsLike;          // part name pattern
  clsProbeSeries* ProbeSeries = nullptr;  // non-owning: the series owns its groups
  // The group's steps in order (the template owns them).
  std::vector<std::weak_ptr<clsPlaceProbes>> colPlaceProbes;
  int32_t ProbesPerNet(int32_t index) const { return index == 1 ? probesPerNet_[1] : probesPerNet_[0]; }
  void SetProbesPerNet(int32_t index, int32_t value) { probesPerNet_[index == 1 ? 1 : 0] = value; }
  int32_t AliasCount() const { return static_cast<int32_t>(aliases_.size()) - 1; }
  // Index 0 to AliasCount; "" outside.
  std::string Alias(int32_t index) const {
    return index >= 0 && index <= AliasCount() ? aliases_[static_cast<size_t>(index)] : std::string();
  }
  void SetAlias(int32_t index, const std::string& text) {
    if (index < 0) return;
    if (index > AliasCount()) aliases_.resize(static_cast<size_t>(index) + 1);
    aliases_[static_cast<size_t>(index)] = text;
  }

 private:
  int32_t probesPerNet_[2] = {1, 1};
  std::vector<std::string> aliases_ = std::vector<std::string>(1);
};

// The results of a step on one board, or of one net: per pad the rule code and whether a probe
// went there (entries 0 to n); per board the probes moved and resized.
class clsResults {
 public:
  std::string Key;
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
  float MovedFromX(int32_t k) const { return k >= 0 && k < static_cast<int32_t>(movedX_.size()) ? movedX_[static_cast<size_t>(k)] : 0.0f; }
  float MovedFromY(int32_t k) const { return k >= 0 && k < static_cast<int32_t>(movedY_.size()) ? movedY_[static_cast<size_t>(k)] : 0.0f; }
  void SetMoved(int32_t k, int32_t TPID, float fromX, float fromY);
  int32_t Resized(int32_t k) const { return At(resized_, k); }
  void SetResized(int32_t k, int32_t TPID);
  int32_t mlvMovedCnt = 0;
  int32_t mlvProbesResized = 0;
  // Empties the move and resize records.
  void InitCBResults();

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
  std::shared_ptr<clsResults> Item(const std::string& key) const { return items_.Item(key); }
  void Remove(const std::string& key) { items_.Remove(key); }
  int32_t Count() const { return items_.Count(); }

 private:
  platform::KeyedCollection<clsResults> items_;
};

class clsPlaceProbes {
 public:
  virtual ~clsPlaceProbes() = default;
  std::string Key;
  std::string Description;
  std::string NodeKey;   // its node in the steps tree ("" none)
  int32_t StepType = 0;  // 0 place probes, 1 wiring, 2 pad access
  // The series' tear-up-and-move when the group belongs to a series, else the step's own.
  bool TearUpAndMove() const {
    return Group && Group->ProbeSeries ? Group->ProbeSeries->TearUpAndMove : mbvTearUpAndMove_;
  }
  void SetTearUpAndMove(bool v) {
    if (Group && Group->ProbeSeries)
      Group->ProbeSeries->TearUpAndMove = v;
    else
      mbvTearUpAndMove_ = v;
  }
  int16_t ProbeSize = 1;
  int32_t PadAccessSet = 0;
  bool OKToResize = false;
  bool LockProbes = false;
  bool DrillOnly = false;
  // The pad rules a step takes pads by (gsSetStepFromPad sets them to match one pad).
  std::array<float, 2> PadWidth{};  // lower and upper pad width limits, inches
  int16_t PadSizeMatch = 0;
  int32_t PadShape = 0;
  bool PlaceOnFingers = false, PlaceOnPads = false, PlaceOnVias = false, PlaceOnTHLegs = false,
       PlaceOnSMPins = false, PlaceOnTHPins = false, PlaceOnBeads = false, PlaceOnBeadedPads = false,
       PlaceOnBeadedVias = false;
  float MaxDrill = 0.0f;  // inches
  bool IgnoreDrill = false;
  float Relief = 0.0f;    // inches
  // The pad access kinds the step accepts: accessible, preferred, mandatory, unreliable.
  std::array<bool, 4> AccessPermission{};
  bool ParametersChanged = false;
  void SetAccessPermission(bool accessible, bool preferred, bool mandatory, bool unreliable) {
    AccessPermission = {accessible, preferred, mandatory, unreliable};
    ParametersChanged = true;
  }
  std::shared_ptr<clsGroups> Group = std::make_shared<clsGroups>();
  colResults& Results() { return results_; }

  // ---- Numbering options ----
  int32_t StartAt = 1;
  // 0 count up from StartAt, 1 first free from StartAt, 2 first free from the larger of the last
  // probe number and StartAt. Setting 0 also sets the last probe number to 0.
  int32_t NumberFrom() const { return mlvNumberFrom_; }
  void SetNumberFrom(int32_t v);
  int16_t NumberSortOrder = 0;    // 0 net by net; any other value in the set's order
  bool NumberSelected = false;
  int16_t IncrementSelected = 0;  // 0 from the sequence, 1 all the start number, 2 add an offset
  bool IncrementNetNumbers = true;
  bool IncSameNetProbes = false;
  bool NumberGroundPowerFirst = false;
  bool NumberUnplaced = false;
  bool UnlockZero = false;
  int32_t NumberSide = 0;
  bool NumberSideOnly = false;
  bool SetName = false;
  std::string NamePrefix;
  bool mbvNetStart = false;
  int32_t FirstUsedNumber = 0, LastUsedNumber = 0, NumberCount = 0;
  // True when numbering is not bound to a side or the side is the step's (0, 3, 4 any).
  bool OKToNumberOnSide(int32_t Side) const;
  // The next probe number (the program-wide last probe number moves on).
  int32_t Number();

  // Run counters.
  int32_t mlvProbesPlaced = 0;
  int32_t mlvProbesFailed = 0;
  int32_t ProbesPlaced() const { return mlvProbesPlaced; }
  // Clears the run counters and the nets placed.
  void Initialize();
  // Counts one broken rule (codes 0 to 30; others ignored).
  void IncrBrokeRule(int32_t rule);
  int32_t BrokeRuleCount(int32_t rule) const {
    return rule >= 0 && rule < static_cast<int32_t>(brokeRules_.size()) ? brokeRules_[static_cast<size_t>(rule)] : 0;
  }
  void AddNetPlaced(const std::string& NetName, int32_t NetID) { netsPlaced_.emplace_back(NetName, NetID); }
  const std::vector<std::pair<std::string, int32_t>>& pfNetsPlaced() const { return netsPlaced_; }

  // 0 when the pad passes the step's pad rules, else the broken rule's number; fills the list of
  // colliding test points.
  int32_t PadOK(qsb::CircuitBoard* board, qsb::Fixture* set, int16_t family, float& x, float& y, float width,
                float height, const std::string& padType, int32_t padShape, int32_t padAccess, int32_t side,
                std::vector<int32_t>& collisions, bool promptForOverride, float drillDiameter);
  // The same, giving the spring force chosen for a probe on the pad.
  // The pad's rules as text lines from 0: a "Pad Rules Broken" line opens the rules the pad breaks,
  // a line holding "Number" ends them.
  virtual void GetPadRulesList(qsb::CircuitBoard* /*board*/, float /*x*/, float /*y*/, float /*width*/,
                               float /*height*/, const std::string& /*padType*/, int32_t /*shape*/, int32_t /*side*/,
                               std::vector<std::string>& list, int32_t& /*access*/, bool /*okToResize*/) {
    list.clear();
  }
  // The group's rules for the net as text lines from 0: line 0 a heading.
  virtual void GetGroupRulesList(std::vector<std::string>& list, qsb::CircuitBoard* /*board*/, qsb::Net* /*net*/,
                                 int32_t /*side*/) {
    list.assign(1, "Group Rules");
  }
  virtual int32_t PadOK(qsb::CircuitBoard* board, qsb::Fixture* set, int16_t family, float& x, float& y, float width,
                        float height, const std::string& padType, int32_t padShape, int32_t padAccess, int32_t side,
                        std::vector<int32_t>& collisions, bool promptForOverride, float drillDiameter, float& spring);

  // The access the step gives the pad; 0 with the broken rule's number when the pad fails the
  // step's access rules.
  virtual int32_t GetPadAccess(qsb::CircuitBoard* board, int16_t probeSize, float x, float y, float width,
                               float height, const std::string& padType, int32_t& padShape, int32_t side,
                               int32_t currentAccess, int32_t& brokeRule);
  // Forgets the recorded changes.
  void ResetUndo() {
    modifiedPads_.clear();
    changedTPIDs_.clear();
  }

  // Undo records: pads whose access the step changed, test points it changed (TPID with the
  // board's ID key).
  void AddModifiedPadPointer(int32_t padIndex) { modifiedPads_.push_back(padIndex); }
  void TPIDChanged(const clsMyCircuitBoard& board, int32_t TPID);
  const std::vector<int32_t>& pfModifiedPads() const { return modifiedPads_; }
  const std::vector<std::pair<std::string, int32_t>>& pfChangedTPIDs() const { return changedTPIDs_; }

 private:
  bool mbvTearUpAndMove_ = false;
  int32_t mlvNumberFrom_ = 0;
  colResults results_;
  std::vector<int32_t> brokeRules_ = std::vector<int32_t>(31);
  std::vector<std::pair<std::string, int32_t>> netsPlaced_;
  std::vector<int32_t> modifiedPads_;
  std::vector<std::pair<std::string, int32_t>> changedTPIDs_;
};

// True when the net lies on the parts the group places on (every net until part filters exist).
bool gfNetOnGroupParts(const clsGroups* group, qsb::CircuitBoard* board, qsb::Net* net);
// The placement panel's pad rules of a pad (index 0 none), their refresh and a net's group rules:
// the main window's panel shows them.
void gsShowPadRules(int32_t padIndex, int32_t netID, clsMyCircuitBoard* board, int32_t side);
void gsRefreshPadRulesDisplay();
void gsShowNetGroupRules(qsb::Net* net);
// Appends a text to the broken placement rules of the pad under test.
void gsAddBrokenRuleText(const std::string& text);
// The broken placement rules of the pad under test; the pad rules display clears them.
std::vector<std::string>& BrokenRuleTexts();
// Every test point of the set gets its family colour again and loses its selection.
void gsResetTestPointSelection(qsb::Fixture* set);

}  // namespace qx
