#pragma once
// A nets group of a probe series: what its steps work on (target, net pattern, net class, part
// filter, boundary-scan rule), how many probes a net needs, and its ordered steps; and the keyed
// collection of a series' groups.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/probes/step_list.h"
#include "platform/core/keyed_collection.h"

namespace qsb {
class Net;
}

namespace platform {
class TreeView;
}  // namespace platform

namespace qx {

class clsProbeSeries;

class clsGroups : public std::enable_shared_from_this<clsGroups> {
 public:
  clsGroups();

  std::string Key;
  std::string NodeKey;
  bool Expanded = false;
  bool ParametersChanged = false;

  void RestoreParameters();
  void SaveParameters();
  int32_t PlaceOnPartTypes() const { return placeOnPartTypes_; }
  void SetPlaceOnPartTypes(int32_t v) { placeOnPartTypes_ = v, ParametersChanged = true; }
  const std::string& PartsLike() const { return partsLike_; }
  void SetPartsLike(const std::string& v) { partsLike_ = v, ParametersChanged = true; }
  int16_t ProbesPerNetSelect() const { return probesPerNetSelect_; }
  void SetProbesPerNetSelect(int16_t v) { probesPerNetSelect_ = v, ParametersChanged = true; }
  // Index 0 the minimum, any other the maximum.
  int32_t ProbesPerNet(int32_t index) const { return probesPerNet_[index == 0 ? 0 : 1]; }
  void SetProbesPerNet(int32_t index, int32_t v) {
    probesPerNet_[index == 0 ? 0 : 1] = v, ParametersChanged = true;
  }
  bool CountPerSide() const { return countPerSide_; }
  void SetCountPerSide(bool v) { countPerSide_ = v, ParametersChanged = true; }
  // The alias at the index; empty beyond the list.
  std::string Alias(int32_t index) const;
  // Empty text deletes the entry; within the list replaces; beyond it appends.
  void SetAlias(int32_t index, const std::string& text);
  // The list box's items become the alias entries in order, the empty first one included.
  void ListAliases(std::vector<std::string>& list) const { list = aliases_; }
  // The upper index of the alias list (0 for none and for one).
  int32_t AliasCount() const { return static_cast<int32_t>(aliases_.size()) - 1; }
  const std::string& Net() const { return net_; }
  void SetNet(const std::string& v) { net_ = v; }
  int16_t PlaceOnNets() const { return placeOnNets_; }
  void SetPlaceOnNets(int16_t v) { placeOnNets_ = v, ParametersChanged = true; }
  // "1 Probe Per Net", "<min> Probes Per Net", "Maximum Probes Per Net" or empty.
  std::string ProbesPerNetDesc() const;
  // The step list, made on first use.
  colPlaceProbes& PlaceProbes();
  bool HasSteps() const { return steps_ != nullptr; }
  // 2 (parts) when the trimmed patterns are not empty or the part filter is neither 0 nor 6,
  // else 1 (nets).
  int32_t PlaceOnWhat() const;
  // Lists the steps under the group's node, then expands it when Expanded is set.
  void List(platform::TreeView& tree, const std::string& nodeKey);
  // The step of a macro tree node ("PT|" key part, else "NS|"); none on any failure.
  std::shared_ptr<clsPlaceProbes> GetPlaceProbesFromNode(const std::string& nodeKey);
  // The series' side; kObjectNotSet without a series.
  int32_t Side() const;
  int32_t NetClass() const { return netClass_; }
  void SetNetClass(int32_t v) { netClass_ = v, ParametersChanged = true; }
  std::string Description() const;
  void MoveUp(const std::string& stepKey);
  void MoveDown(const std::string& stepKey);
  clsProbeSeries* ProbeSeries() const { return series_; }
  void SetProbeSeries(clsProbeSeries* series) { series_ = series; }
  // The rule values, net pattern and steps onto the target; its ParametersChanged cleared.
  void Copy(clsGroups& target) const;
  // Drops the series link and every step's group link, then the steps.
  void Clear();
  bool PerNets() const { return perNets_ != 0; }
  void SetPerNets(bool v) { perNets_ = v ? -1 : 0, ParametersChanged = true; }
  int32_t NetScan() const { return netScan_; }
  void SetNetScan(int32_t v) { netScan_ = v; }
  bool NetBScanOK(const qsb::Net* net) const { return NetScanCompletion(net) == 2; }
  // 2 when the net is eligible under the boundary-scan rule, else 0 (0 for no net).
  int32_t NetScanCompletion(const qsb::Net* net) const;
  const std::string& PlaceOnCircuit() const { return circuit_; }
  void SetPlaceOnCircuit(const std::string& v) { circuit_ = v; }
  // The count of a probes-per-net number for a board of netCount nets: the number itself, or
  // with PerNets that many per 100 nets rounded half to even.
  int32_t ProbesForNets(int32_t index, int32_t netCount) const;

 private:
  friend struct PlacementTemplateXml;
  struct Saved {
    std::string partsLike;
    bool countPerSide = false;
    int32_t probesPerNet[2] = {1, 1};
    int32_t placeOnPartTypes = 6;
    int32_t netClass = 0;
    int16_t probesPerNetSelect = 0;
    int16_t perNets = 0;
    std::string circuit = "All";
  };
  int32_t netScan_ = 4;
  std::string circuit_ = "All";
  std::string partsLike_;
  bool countPerSide_ = false;
  int32_t probesPerNet_[2] = {1, 1};
  int32_t placeOnPartTypes_ = 6;
  int32_t netClass_ = 0;
  int16_t probesPerNetSelect_ = 0;
  int16_t perNets_ = 0;
  Saved saved_;
  clsProbeSeries* series_ = nullptr;  // non-owning: the series owns its groups
  std::unique_ptr<colPlaceProbes> steps_;
  std::vector<std::string> aliases_ = std::vector<std::string>(1);
  std::string net_;
  int16_t placeOnNets_ = 1;
};

class colGroups {
 public:
  using Iterator = platform::KeyedCollection<clsGroups>::Iterator;
  colGroups() = default;
  colGroups(const colGroups&) = delete;
  colGroups& operator=(const colGroups&) = delete;
  // Clears every group, so that their steps let go of them.
  ~colGroups();

  // A new group keyed MaxKey() + 1, before the group of beforeKey (appended when empty).
  std::shared_ptr<clsGroups> Add(const std::string& beforeKey = {}, const std::string& afterKey = {});
  int32_t MaxKey() const;
  std::shared_ptr<clsGroups> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<clsGroups> Item(const std::string& key) const { return items_.Item(key); }
  int32_t Count() const { return items_.Count(); }
  // Removes the group and marks the current macro changed.
  void Remove(int32_t position);
  void Remove(const std::string& key);
  Iterator begin() const { return items_.begin(); }
  Iterator end() const { return items_.end(); }
  // One node per group under the series' node (key + "NG|" + group key + "|", tag "NG|"), each
  // with its steps.
  void List(platform::TreeView& tree, const std::string& seriesNodeKey);
  // The group of a macro tree node ("NG|" key part); none when missing.
  std::shared_ptr<clsGroups> GetGroupFromNode(const std::string& nodeKey) const;
  // Removes every group, without marking the template changed.
  void ClearAllGroups();

 private:
  platform::KeyedCollection<clsGroups> items_;
};

}  // namespace qx
