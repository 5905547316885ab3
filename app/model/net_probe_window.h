#pragma once
// The net probe identifier window ("Nets Probe Identifier") without its widgets: four of the five
// net probe attribute pattern lists on tabs, applying and clearing them on the current product's
// boards, the automatic application on load, and the boards with their attribute counts in a
// tree. The lists are edited in place; Cancel puts back the copies taken at opening.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/tree_view.h"

namespace qx {

struct NetProbeTab {
  const char* caption;
  const char* key;
};
extern const std::array<NetProbeTab, 4> kNetProbeTabs;

class frmNetProbe {
 public:
  static constexpr const char* kCaption = "Nets Probe Identifier";

  platform::TreeView& Tree() { return tree_; }
  const std::string& SelectedTabKey() const { return tabKey_; }
  const std::vector<std::string>& ListItems() const { return listItems_; }
  void SetListIndex(int32_t index) { listIndex_ = index; }
  bool Changed() const { return changed_; }
  bool AutoChecked() const { return autoChecked_; }
  bool Unloaded() const { return unloaded_; }
  std::vector<std::string>& Popups() { return popups_; }

  void Form_Load();
  void TabStrip1_Click(const std::string& key);
  void mnuEdit_Click(int32_t index);   // 0 add, 2 delete
  void mnuSet_Click(int32_t index);    // 0 set all, 2 clear all, 4 automatic on load
  void mnuReset_Click(int32_t index);  // 0 fixed nets, 1 ground nets
  void List1_MouseDown(int32_t button);
  // A node click of the tree (button 1 left, 2 right) goes to the project tree's clicks.
  void TreeView1_NodeClick(const std::string& key, int32_t button);
  // A node expands: the project tree's tester expansion fills it on the node's board.
  void TreeView1_Expand(const std::string& key);
  void cmdOK_Click();
  void cmdCancel_Click();
  // The close box (and any other unload): asks when the lists changed.
  void Form_Unload();

 private:
  int32_t TabIndex() const;
  std::vector<std::string>& SharedList(int32_t tab) const;
  void psFillIdentifierList(const std::vector<std::string>& list);
  void psEditIdentifierList(int32_t tab, int32_t index);
  void RestoreWorkingCopies();

  platform::TreeView tree_;
  std::array<std::vector<std::string>, 4> working_;
  std::vector<std::string> listItems_;
  int32_t listIndex_ = -1;
  std::string tabKey_ = "NoProbe";
  bool changed_ = false;
  bool autoChecked_ = true;
  bool unloaded_ = false;
  std::vector<std::string> popups_;
};

}  // namespace qx
