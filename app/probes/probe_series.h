#pragma once
// A probe series: the probe type, side and resize, tear-up, lock and drilled-alternate switches
// of everything below it, and its nets groups.
#include <cstdint>
#include <memory>
#include <string>

#include "app/probes/nets_group.h"

namespace platform {
class TreeView;
}  // namespace platform

namespace qx {

class clsProbeSeries {
 public:
  clsProbeSeries() { SaveParameters(); }
  clsProbeSeries(const clsProbeSeries&) = delete;
  clsProbeSeries& operator=(const clsProbeSeries&) = delete;
  ~clsProbeSeries() { Clear(); }

  bool ParametersChanged = false;
  std::string NodeKey;
  // The groups; none until Groups() is read.
  std::unique_ptr<colGroups> mvarcolGroups;

  int16_t ProbeSize() const { return probeSize_; }
  void SetProbeSize(int16_t v) { probeSize_ = v, ParametersChanged = true; }
  int32_t Side() const { return side_; }
  void SetSide(int32_t v) { side_ = v, ParametersChanged = true; }
  colGroups& Groups();
  bool OKToResize() const { return okToResize_; }
  void SetOKToResize(bool v) { okToResize_ = v, ParametersChanged = true; }
  bool TearUpAndMove() const { return tearUpAndMove_; }
  void SetTearUpAndMove(bool v) { tearUpAndMove_ = v, ParametersChanged = true; }
  bool LockProbes() const { return lockProbes_; }
  void SetLockProbes(bool v) { lockProbes_ = v, ParametersChanged = true; }
  // The series' node under the parent (key + "PS|" + key + "|", tag "PS|" + key), its groups
  // below it, expanded.
  void List(platform::TreeView& tree, const std::string& parentKey);
  // "Probe Series: " or "Alternate: ", the probe type's name, ", ", the side, " (M)", " (R)".
  std::string Description() const;
  const std::string& Key() const { return key_; }
  void SetKey(const std::string& v) { key_ = v; }
  // The switches and every group (with its steps) onto the target.
  void Copy(clsProbeSeries& target);
  void SaveParameters();
  void RestoreParameters();
  // Clears every group, then drops the groups.
  void Clear();
  bool DrilledAlternate() const { return drilledAlternate_; }
  void SetDrilledAlternate(bool v) { drilledAlternate_ = v; }

 private:
  friend struct PlacementTemplateXml;
  struct Saved {
    bool drilledAlternate = false;
    int32_t side = 2;
    int16_t probeSize = 1;
    bool okToResize = false, tearUpAndMove = true, lockProbes = false;
  };
  bool drilledAlternate_ = false;
  std::string key_;
  int32_t side_ = 2;
  int16_t probeSize_ = 1;
  bool okToResize_ = false;
  bool tearUpAndMove_ = true;
  bool lockProbes_ = false;
  Saved saved_;
};

}  // namespace qx
