#pragma once
// The net class identifier window ("Nets Class Identifier") without its widgets: the seven
// identifier list tabs and the table tab, the class commands over the current product's boards,
// the tree of boards with their "Net Name Pattern Match" and "Net Class" folders, and the order of
// its start-up and closing. The Qt window shows this state and forwards the user's actions.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/model/net_class_from_table.h"
#include "app/model/net_class_table.h"
#include "app/base/file_helpers.h"
#include "platform/ui/tree_view.h"

namespace qsb {
class CircuitBoard;
class Product;
}  // namespace qsb

namespace qx {

struct NetClassTab {
  const char* caption;
  const char* key;
  int32_t code;        // class of the tab's list; 0 for "Table"
  const char* prompt;  // the list's name in prompts
};
// ("Fixed", "Power") .. ("True NC", "TrueNC"), then ("Table", "Table").
extern const std::array<NetClassTab, 8> kNetClassTabs;

class frmNetClass {
 public:
  static constexpr const char* kCaption = "Nets Class Identifier";

  // Shows the general report window modeless over the main window once a print of the
  // findings has filled it; set by the program when it opens this window.
  std::function<void()> showReport;

  platform::TreeView& Tree() { return tree_; }
  NetClassTable& Table() { return table_; }
  const NetClassTableRun& Findings() const { return run_; }

  // The tab strip and the list box of the selected list tab.
  const std::string& SelectedTabKey() const { return tabKey_; }
  const std::vector<std::string>& ListItems() const { return listItems_; }
  int32_t ListIndex() const { return listIndex_; }
  void SetListIndex(int32_t index) { listIndex_ = index; }
  bool ListVisible() const { return listVisible_; }
  bool GridVisible() const { return gridVisible_; }
  bool EditMenuVisible() const { return editMenuVisible_; }
  bool EditTableMenuVisible() const { return editTableMenuVisible_; }
  // Edit Table items 10 and 11, as the menu shows them when it opens.
  bool PrintConflictsEnabled() const { return run_.conflictCount > 0; }
  bool PrintDuplicatesEnabled() const { return run_.duplicateCount > 0; }
  bool AutoClassChecked() const { return autoClassChecked_; }
  const std::string& DefaultClass() const { return defaultClass_; }
  int32_t ChosenClass() const { return chosenClass_; }
  bool IdentifiersChanged() const { return identifiersChanged_; }
  const std::vector<std::string>& WorkingCopy(int32_t tab) const {
    return working_[static_cast<size_t>(tab)];
  }
  // The captions of the tree's popup menu as last set, and the menus popped up, in order.
  const std::string& SetPopupCaption() const { return setPopupCaption_; }
  const std::string& ClearPopupCaption() const { return clearPopupCaption_; }
  std::vector<std::string>& Popups() { return popups_; }
  bool Unloaded() const { return unloaded_; }
  CommonDialog& Dialog() { return dialog_; }

  void Form_Load();
  void TabStrip1_Click(const std::string& key);
  void RefreshDisplay() { TabStrip1_Click(tabKey_); }

  // Menus by item index as the window's menus have them.
  void mnuFile_Click(int32_t index);          // 0 load, 1 save the identifier file
  void mnuTable_Click(int32_t index);         // 0 new, 2 load, 3 save the table
  void mnuDefaultClass_Click(int32_t code);   // Table 5: the class item 1 to 8
  void mnuEdit_Click(int32_t index);          // 0 add, 2 delete an identifier
  void mnuEditTable_Click(int32_t index);     // 0, 3, 4, 5, 7, 8, 10, 11
  void mnuTableSetClass_Click(int32_t code);  // Edit Table 1: class 1 to 8, or 10 for "Set All"
  void mnuSet_Click(int32_t index);           // 0 set all, 3 from table, 5 clear all, 8 auto
  void mnuSetClass_Click(int32_t code);       // Set 1: a class but BSCAN Tap
  void mnuSetBScan_Click(int32_t index);      // Set 1, BSCAN Tap: 0 identifiers, 1 parts
  void mnuClearClass_Click(int32_t code);     // Set 6: a class
  void mnuReset_Click(int32_t index);         // 0 fixed, 1 ground
  void mnuEditNetClass_Click(int32_t index);  // tree popup: 0 set, 2 clear the chosen class

  // Mouse: the last button (1 left, 2 right) and a click on a node; expanding a node.
  void TreeView1_MouseDown(int32_t button) { treeButton_ = button; }
  void TreeView1_NodeClick(const std::string& key);
  void TreeView1_Expand(const std::string& key);
  void List1_MouseDown(int32_t button);
  void Grid_MouseUp(int32_t button);

  // Closing: OK, Cancel, and the close box (false keeps the window open). OK ends in the
  // close box's unload step, so a table whose save failed is asked about again.
  void cmdOK_Click();
  void cmdCancel_Click();
  bool Form_QueryUnload();

  // The folder under a board node with its seven class nodes.
  void AddMatchedNetsClasses(qsb::CircuitBoard* board, const platform::TreeNode& boardNode);
  // Findings as report lines.
  void psFormatCriticalToCriticalArray(const std::vector<CriticalPinEntry>& list) {
    qx::psFormatCriticalToCriticalArray(list, run_);
  }

 private:
  std::vector<std::shared_ptr<qsb::CircuitBoard>> Boards() const;
  int32_t TabIndex(const std::string& key) const;
  void psShowTabMenus(const std::string& key);
  void psBuildClassTree();
  void psRefreshClassNodes(int32_t code);
  void RefreshAllClassNodes();
  void psEditIdentifierList(int32_t tab, bool add);
  void psFillIdentifierList(const std::vector<std::string>& list);
  void CopyWorkingToShared();
  void CopySharedToWorking();
  void PrintFindings(const std::vector<std::string>& lines);
  void Unload() { unloaded_ = true; }

  platform::TreeView tree_;
  NetClassTable table_;
  NetClassTableRun run_;
  std::array<std::vector<std::string>, 7> working_;
  std::vector<std::string> listItems_;
  int32_t listIndex_ = -1;
  std::string tabKey_ = "Power";
  bool listVisible_ = true, gridVisible_ = false;
  bool editMenuVisible_ = true, editTableMenuVisible_ = false;
  bool autoClassChecked_ = true;
  bool identifiersChanged_ = false;
  std::string defaultClass_ = "Critical";
  int32_t chosenClass_ = 0;
  int32_t treeButton_ = 1;
  std::string setPopupCaption_, clearPopupCaption_;
  std::vector<std::string> popups_;
  bool unloaded_ = false;
  CommonDialog dialog_;
};

}  // namespace qx
