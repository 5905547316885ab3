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

namespace qsb {
class CircuitBoard;
class Fixture;
class Net;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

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

// The results of a step on one board, or of one net.
class clsResults {
 public:
  std::string Key;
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

  // 0 when the pad passes the step's pad rules, else the broken rule's number; fills the list of
  // colliding test points.
  virtual int32_t PadOK(qsb::CircuitBoard* board, qsb::Fixture* set, int16_t family, float& x, float& y, float width,
                        float height, const std::string& padType, int32_t padShape, int32_t padAccess, int32_t side,
                        std::vector<int32_t>& collisions, bool promptForOverride, float drillDiameter);

  // Undo records: pads whose access the step changed, test points it changed (TPID with the
  // board's ID key).
  void AddModifiedPadPointer(int32_t padIndex) { modifiedPads_.push_back(padIndex); }
  void TPIDChanged(const clsMyCircuitBoard& board, int32_t TPID);
  const std::vector<int32_t>& pfModifiedPads() const { return modifiedPads_; }
  const std::vector<std::pair<std::string, int32_t>>& pfChangedTPIDs() const { return changedTPIDs_; }

 private:
  colResults results_;
  std::vector<int32_t> modifiedPads_;
  std::vector<std::pair<std::string, int32_t>> changedTPIDs_;
};

// Appends a text to the broken placement rules of the pad under test.
void gsAddBrokenRuleText(const std::string& text);
// The broken placement rules of the pad under test; the pad rules display clears them.
std::vector<std::string>& BrokenRuleTexts();
// Every test point of the set gets its family colour again and loses its selection.
void gsResetTestPointSelection(qsb::Fixture* set);

}  // namespace qx
