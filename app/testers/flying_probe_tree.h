#pragma once
// The nets and probes tree of the flying-probe programmer on a keyed tree: the board, its nets
// (loaded on the first expansion, cancellable and resumed without duplicates) with their shorts
// candidates and nails, three part lists and the test points in set order and by tap count. Nodes
// are filled when they are expanded, from the program's tables as they are at that moment.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform

namespace qx {

class FlyingProbeProgram;

class FlyingProbeTree {
 public:
  FlyingProbeTree(FlyingProbeProgram& program, platform::TreeView& tree);

  void FillNetsTree();
  void ExpandNets(const platform::TreeNode& node);
  // The expand dispatch by the node's tag.
  void Expand(const platform::TreeNode& node);
  void psListParallelParts();
  // Removes the placeholder child of the "Parallel Parts Tests" node; nothing without that node.
  void RemoveParallelPartsPlaceholder();
  // Makes the net node of the first test point with the largest tap count visible and expands
  // its nails; false when there is none.
  bool psFindMaxTapCount();

  bool NetsLoaded() const { return netsLoaded_; }
  const std::string& NetsNodeKey() const { return netsKey_; }
  const std::string& ParallelPartsNodeKey() const { return parallelKey_; }
  std::string NetNodeKey(int32_t netID) const;

  // Asked after every tenth net while loading; false ends the loading ("Cancel Load Nets?").
  std::function<bool()> continueLoad;
  // The loading's progress: (0, maximum) at its start (maximum the net count / 10), the value
  // after every tenth net, (-1, 0) at its end, also a cancelled one.
  std::function<void(int32_t value, int32_t maximum)> loadProgress;
  // A mouse press records its button (1 left, 2 right) for the click that follows.
  void MouseDown(int32_t button) { TreeMouseButton = button; }
  // A node click, with a board bound: a short partner makes the pair current, a nail or probe node
  // its test point of the window's own set (by the set's own index); every other node (nets,
  // parts, pins, the parallel-parts groups) goes to the project tree's click handling with the
  // button of the press.
  void NodeClick(const platform::TreeNode& node);
  int32_t TreeMouseButton = 1;
  std::function<void(int32_t net1, int32_t net2)> showNetPair;
  std::function<void(int32_t setIndex)> showTestPoint;

 private:
  void psExpandNetShorts(int32_t netID, const platform::TreeNode& node);
  void psExpandNetNails(int32_t netID, const platform::TreeNode& node);
  void psExpandProbes(const platform::TreeNode& node, bool byTapCount);
  void psExpandPartsWithoutSameSideProbes(const platform::TreeNode& node);
  std::string NailText(int32_t tpIndex) const;

  FlyingProbeProgram& program_;
  platform::TreeView& tree_;
  std::string boardKey_, netsKey_, parallelKey_;
  bool netsLoaded_ = false;
};

}  // namespace qx
