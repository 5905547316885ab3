/*
 * Drives the window that edits net-name pattern lists and the net class table, and applies both to
 * the boards. Patterns pass from the shared lists to working_ and listItems_ for display and
 * editing, and each edit is copied back to the shared lists at once. Class commands change the
 * nets, then rewrite the counts in the tree's class nodes. identifiersChanged_ and the table's own
 * changed flag decide what is stored or asked about on closing. The tree is built from the
 * fixture's product, while most commands work on the current session's product.
 */
#include "app/model/net_class_window.h"

#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/model/mod_nets.h"
#include "app/model/net_class_identifiers.h"
#include "app/model/net_name_lists.h"
#include "app/base/general_report.h"
#include "app/base/install_folder.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/board_tree_nodes.h"
#include "app/model/cb_nodes.h"
#include "app/base/tree_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

// The position in this array is also the index into working_, and the codes follow the order of
// kNetClassListCodes. The Table entry must stay last: its code 0 has no pattern list, and the
// checks for tab numbers below 7 rely on that.
const std::array<NetClassTab, 8> kNetClassTabs = {{{"Fixed", "Power", 3, "Power"},
                                                   {"Ground", "Ground", 4, "Ground"},
                                                   {"Clock", "Clock", 2, "Clock"},
                                                   {"Signal", "Signal", 1, "Signal"},
                                                   {"BScan TAP", "Tap", 6, "BSCAN Tap Port"},
                                                   {"Critical", "Critical", 7, "Critical"},
                                                   {"True NC", "TrueNC", 8, "True NC"},
                                                   {"Table", "Table", 0, ""}}};

namespace {

using platform::MsgBox;
using platform::MsgBoxResult;
using platform::MsgBoxStyle;

constexpr const char* kPatternMatch = "PatternMatch|";
// Codes 0 and 5 are left out because they have no pattern list to match against.
constexpr int32_t kFolderClasses[] = {1, 2, 3, 4, 6, 7, 8};

bool AskYesNo(const std::string& question) {
  return MsgBox(question, MsgBoxStyle::YesNo | MsgBoxStyle::Question) == MsgBoxResult::Yes;
}

void SetClassMessage(int32_t total) {
  MsgBox("Set the class on " + platform::FormatInt(total) + " nets.", MsgBoxStyle::OK);
}

// Copies the shared pointers, so the boards stay alive while a command works through them; a null
// product gives an empty list.
std::vector<std::shared_ptr<qsb::CircuitBoard>> BoardsOf(const std::shared_ptr<qsb::Product>& product) {
  std::vector<std::shared_ptr<qsb::CircuitBoard>> boards;
  if (product)
    for (const auto& b : product->CircuitBoards()) boards.push_back(b);
  return boards;
}

std::vector<std::shared_ptr<qsb::CircuitBoard>> FixtureBoards() {
  if (!Program().myFixture) return {};
  return BoardsOf(Program().myFixture->Product());
}

// The board of a node: the board whose "CB|key|" opens the node's key.
qsb::CircuitBoard* BoardOfNode(const std::string& nodeKey,
                               const std::vector<std::shared_ptr<qsb::CircuitBoard>>& boards) {
  // The closing bar is part of the comparison, so a board with key "1" does not claim a node that
  // starts with "CB|12|".
  for (const auto& b : boards)
    if (nodeKey.rfind("CB|" + b->Key() + "|", 0) == 0) return b.get();
  return nullptr;
}

}  // namespace

std::vector<std::shared_ptr<qsb::CircuitBoard>> frmNetClass::Boards() const {
  return BoardsOf(CurrentSession().CurrentProduct());
}

int32_t frmNetClass::TabIndex(const std::string& key) const {
  for (size_t i = 0; i < kNetClassTabs.size(); ++i)
    if (key == kNetClassTabs[i].key) return static_cast<int32_t>(i);
  return -1;
}

// Dereferences the list for each index of working_, so working_ must not reach the Table entry,
// for which gfNetClassList gives no list.
void frmNetClass::CopySharedToWorking() {
  for (size_t i = 0; i < working_.size(); ++i) working_[i] = *gfNetClassList(kNetClassTabs[i].code);
}

// Writes all the working lists, not just the edited one. working_ must therefore be current
// beforehand, or it would put older patterns over newer shared ones.
void frmNetClass::CopyWorkingToShared() {
  for (size_t i = 0; i < working_.size(); ++i)
    *gfNetClassList(gNetNameLists(), kNetClassTabs[i].code) = working_[i];
}

void frmNetClass::psShowTabMenus(const std::string& key) {
  editTableMenuVisible_ = key == "Table";
  editMenuVisible_ = !editTableMenuVisible_;
}

// Empty patterns are not shown; they occur because an emptied list is kept as one empty string.
// The selection is dropped since its index belonged to the earlier items.
void frmNetClass::psFillIdentifierList(const std::vector<std::string>& list) {
  listItems_.clear();
  listIndex_ = -1;
  for (const std::string& pattern : list)
    if (!pattern.empty()) listItems_.push_back(pattern);
}

// Adds one folder per board with a node for each class that has patterns. Under a board node
// "CB|A|" the folder key is "CB|A|PatternMatch|NCLS|", and the class key is appended to that.
// "PatternMatch" in the key is what later tells these nodes from those that show the classes
// actually set.
void frmNetClass::AddMatchedNetsClasses(qsb::CircuitBoard* board, const platform::TreeNode& boardNode) {
  const std::string folderKey = boardNode.Key() + kPatternMatch + "NCLS|";
  if (!tree_.Add(boardNode.Key(), platform::TreeRelation::Child,
                 {.key = folderKey, .text = "Net Name Pattern Match", .image = "NCLS|", .tag = "NCLS|"}))
    return;
  for (int32_t code : kFolderClasses) {
    const std::string classKey = gfGetNoConnectClassKey(code);
    const auto* node = tree_.Add(
        folderKey, platform::TreeRelation::Child,
        {.key = folderKey + classKey,
         .text = gfNetClassWord(code) + ": " + platform::FormatInt(pfCountIdentifiedNets(board, code)),
         .image = classKey,
         .tag = classKey});
    // The placeholder gives the class node a child; the nets themselves are added when
    // TreeView1_Expand runs.
    gsAddPlaceholderNode(tree_, node, "None");
  }
}

void frmNetClass::psBuildClassTree() {
  // The working lists are renewed first, so that a rebuild after loading an identifier file does
  // not leave the previous patterns in them.
  CopySharedToWorking();
  psFillIdentifierList(working_[0]);
  tree_.Clear();
  for (const auto& board : FixtureBoards()) {
    const auto* boardNode = gfAddCBNode(tree_, nullptr, board.get());
    if (!boardNode) continue;
    // The key is copied and the node looked up again below, so nothing depends on the earlier
    // pointer once child nodes have been added.
    const std::string boardKey = boardNode->Key();
    AddMatchedNetsClasses(board.get(), *boardNode);
    gsAddNetClassNodes(board.get(), tree_, *tree_.Find(boardKey));
    tree_.SetExpanded(boardKey, true);
    tree_.SetExpanded(boardKey + kPatternMatch + "NCLS|", true);
  }
}

// Rewrites the count in every node tagged with this class. It walks the whole tree with an
// explicit stack and collects the keys first, so no node pointers are held while texts are being
// changed.
void frmNetClass::psRefreshClassNodes(int32_t code) {
  const std::string classKey = gfGetNoConnectClassKey(code);
  if (classKey.empty()) return;
  const auto boards = Boards();
  std::vector<std::string> keys;
  std::vector<const platform::TreeNode*> stack(tree_.TopNodes().begin(), tree_.TopNodes().end());
  while (!stack.empty()) {
    const platform::TreeNode* node = stack.back();
    stack.pop_back();
    if (node->Tag() == classKey) keys.push_back(node->Key());
    for (const auto* child : node->Children()) stack.push_back(child);
  }
  for (const std::string& key : keys) {
    qsb::CircuitBoard* board = BoardOfNode(key, boards);
    // The tree shows the fixture's boards but the search uses the current product's, so a node
    // whose board is not among them keeps its text.
    if (!board) continue;
    // Nodes under the pattern folder count the nets whose names match; the others count the nets
    // that have the class. The same class can show 12 in one place and 9 in the other.
    const int32_t count = key.find("PatternMatch") != std::string::npos ? pfCountIdentifiedNets(board, code)
                                                                        : gfCountNetsOfClass(board, code);
    tree_.SetText(key, gfNetClassWord(code) + ": " + platform::FormatInt(count));
  }
}

void frmNetClass::RefreshAllClassNodes() {
  for (int32_t code = 1; code <= 8; ++code) psRefreshClassNodes(code);
}

void frmNetClass::Form_Load() {
  table_.psInitTableGrid();
  psShowTabMenus("Power");
  autoClassChecked_ = Program().flags.setNetClassOnLoad;
  defaultClass_ = GetTarnwickSetting("DefaultNetClass", "Critical");
  // The default class has to reach the table before psNewTable, which writes it into the first
  // row.
  table_.SetDefaultClass(defaultClass_);
  table_.psNewTable();
  psBuildClassTree();
  identifiersChanged_ = false;
}

void frmNetClass::TabStrip1_Click(const std::string& key) {
  tabKey_ = key;
  listVisible_ = true;
  gridVisible_ = false;
  psShowTabMenus(key);
  const int32_t tab = TabIndex(key);
  // Reads the shared list, which is up to date because each edit is copied there at once. An
  // unknown key gives -1 and the Table tab gives 7, and both leave the items alone.
  if (tab >= 0 && tab < 7)
    psFillIdentifierList(*gfNetClassList(kNetClassTabs[static_cast<size_t>(tab)].code));
  if (key == "Table") {
    listVisible_ = false;
    gridVisible_ = true;
  }
}

// Works on listItems_, so the list on display must belong to this tab; TabStrip1_Click sees to
// that by filling it when the tab changes.
void frmNetClass::psEditIdentifierList(int32_t tab, bool add) {
  const NetClassTab& t = kNetClassTabs[static_cast<size_t>(tab)];
  if (add) {
    const std::string name = t.prompt;
    const std::string text = platform::InputBox("Add " + name + " Net", name + " Nets", "");
    if (!text.empty()) listItems_.push_back(text);
  } else if (listIndex_ >= 0 && listIndex_ < static_cast<int32_t>(listItems_.size())) {
    listItems_.erase(listItems_.begin() + listIndex_);
    listIndex_ = -1;
  }
  auto& working = working_[static_cast<size_t>(tab)];
  working = listItems_;
  // A list without patterns is stored as one empty string, which psFillIdentifierList leaves out
  // when it shows the list.
  if (working.empty()) working.assign(1, std::string());
  CopyWorkingToShared();
  identifiersChanged_ = true;
}

void frmNetClass::mnuEdit_Click(int32_t index) {
  const int32_t tab = TabIndex(tabKey_);
  if (tab < 0 || tab >= 7 || (index != 0 && index != 2)) return;
  psEditIdentifierList(tab, index == 0);
}

void frmNetClass::mnuFile_Click(int32_t index) {
  const std::string folder = gfGetInstallFolder() + "/Settings";
  std::string title;
  if (index == 0) {
    const std::string path =
        gfShowFileDialog(dialog_, "Load Net Class Identifier File", "tnc", title, "", folder, false, false);
    if (path.empty() || !gfLoadNetClassIdentifiers(path)) return;
    // Rebuilding also copies the loaded lists into working_; without it, the next edit would write
    // the older patterns back over the loaded ones.
    psBuildClassTree();
    TabStrip1_Click("Power");
    gsMarkNetListsSettingsChanged();
  } else if (index == 1) {
    const std::string path = gfShowFileDialog(dialog_, "Save Net Class Identifier File", "tnc", title, "",
                                              gfWritablePath(folder), true, false);
    if (path.empty() || !gfConfirmOverwrite(path)) return;
    // The file is written from the shared lists, so pending edits are put there first.
    if (identifiersChanged_) CopyWorkingToShared();
    gfSaveNetClassIdentifiers(path);
  }
}

void frmNetClass::mnuTable_Click(int32_t index) {
  switch (index) {
    case 0: table_.NewTableCommand(); break;
    case 2: table_.LoadTableCommand(); break;
    case 3: table_.SaveTableCommand(); break;
    default: break;
  }
}

void frmNetClass::mnuDefaultClass_Click(int32_t code) {
  const std::string word = gfNetClassWord(code);
  // Code 0 has the word "None" and needs its own check; other unknown codes give an empty word.
  // The new default affects rows added or filled from now on, not the rows already in the table.
  if (code < 1 || word.empty()) return;
  defaultClass_ = word;
  table_.SetDefaultClass(word);
  SaveTarnwickSetting("DefaultNetClass", word);
}

void frmNetClass::mnuEditTable_Click(int32_t index) {
  switch (index) {
    case 0: table_.AddTableEntryCommand(); break;
    case 3: table_.CopyColumnCommand(); break;
    case 4: table_.PasteColumnCommand(); break;
    case 5: table_.FillColumnCommand(); break;
    case 7: table_.psDeleteSelectedRows(); break;
    case 8: table_.ClearColumnCommand(); break;
    case 10: PrintFindings(run_.conflicts); break;
    case 11:
      // The duplicates and conflicts printed here were collected in run_ by the latest run of the
      // table from the Set menu.
      if (run_.duplicateCount > 0) PrintFindings(run_.duplicates);
      break;
    default: break;
  }
}

void frmNetClass::mnuTableSetClass_Click(int32_t code) {
  // Code 10 is not a class: it toggles whether the next class command sets every row or just the
  // current one.
  if (code == 10) {
    table_.SetAllCommand();
    return;
  }
  const std::string word = gfNetClassWord(code);
  if (code >= 1 && !word.empty()) table_.SetNetClassCommand(word);
}

void frmNetClass::PrintFindings(const std::vector<std::string>& lines) {
  GeneralReportWindow& report = frmGeneralPrint();
  report.NewReport();
  for (const std::string& line : lines) report.AddReportLine(line);
  report.ShowReport("");
  if (showReport) showReport();
}

void frmNetClass::mnuSet_Click(int32_t index) {
  const auto boards = Boards();
  switch (index) {
    case 0: {
      int32_t total = 0;
      for (const auto& b : boards) total += gfSetAllNetClassesByName(*b);
      SetClassMessage(total);
      RefreshAllClassNodes();
      break;
    }
    case 3:
      // The run also fills run_, which the table's edit menu prints later, so its findings stay
      // available after this command.
      gsSetNetClassesFromTable(boards, table_, run_);
      RefreshAllClassNodes();
      break;
    case 5:
      if (!AskYesNo("This will clear all net class settings on the fixture. Continue?")) return;
      for (const auto& b : boards) gsClearAllNetClasses(*b);
      RefreshAllClassNodes();
      break;
    case 8:
      autoClassChecked_ = !autoClassChecked_;
      // The flag serves the running program and the setting keeps it for later; Form_Load reads
      // the flag, so both are written together.
      Program().flags.setNetClassOnLoad = autoClassChecked_;
      SaveTarnwickSetting("SetNetClassOnLoad", autoClassChecked_ ? "True" : "False");
      break;
    default: break;
  }
}

void frmNetClass::mnuSetClass_Click(int32_t code) {
  // Class 6 has its own command, mnuSetBScan_Click, because tap nets can also be found from the
  // parts' pins.
  if (code < 1 || code > 8 || code == 6) return;
  int32_t total = 0;
  for (const auto& b : Boards()) {
    total += pfSetClassFromIdentifiers(b.get(), code);
    SetClassMessage(total);
  }
  psRefreshClassNodes(code);
}

void frmNetClass::mnuSetBScan_Click(int32_t index) {
  int32_t total = 0;
  // Index 0 goes by name patterns and changes only nets of class None or Signal. Any other index
  // goes by the parts' pins and replaces whatever class a net has.
  for (const auto& b : Boards())
    total += index == 0 ? pfSetClassFromIdentifiers(b.get(), 6) : pfSetBSCANTapFromParts(b.get());
  SetClassMessage(total);
  psRefreshClassNodes(6);
}

void frmNetClass::mnuClearClass_Click(int32_t code) {
  if (code < 1 || code > 8) return;
  if (!AskYesNo("This will clear the settings for " + gfNetClassWord(code) + " nets. Continue?")) return;
  // The clearing happens while the message text is being built, so each board is finished before
  // its message appears.
  for (const auto& b : Boards())
    MsgBox("Cleared the class setting from " + platform::FormatInt(pfClearNetClass(b.get(), code)) + " nets.",
           MsgBoxStyle::OK);
  psRefreshClassNodes(code);
}

void frmNetClass::mnuReset_Click(int32_t index) {
  // Index 0 clears class 3 and index 1 clears class 4; other indexes are turned away before the
  // question is asked.
  if (index != 0 && index != 1) return;
  const char* question = index == 0 ? "This will reclassify all fixed nets!  Continue?"
                                    : "This will reclassify all Ground nets!  Continue?";
  if (!AskYesNo(question)) return;
  for (const auto& b : FixtureBoards()) gsClearNetClass(b.get(), index == 0 ? 3 : 4);
}

void frmNetClass::mnuEditNetClass_Click(int32_t index) {
  if (index == 0) {
    // chosenClass_ comes from the last right click on a class node. 0 stands for no choice, and a
    // right click on the None node gives 0 as well.
    if (chosenClass_ == 0) {
      MsgBox("No Class Selected", MsgBoxStyle::OK);
      return;
    }
    int32_t total = 0;
    for (const auto& b : Boards()) total += pfSetClassFromIdentifiers(b.get(), chosenClass_);
    SetClassMessage(total);
    psRefreshClassNodes(chosenClass_);
  } else if (index == 2 && chosenClass_ != 0) {
    if (!AskYesNo("Clear the net class settings?")) return;
    int32_t total = 0;
    for (const auto& b : Boards()) total += pfClearNetClass(b.get(), chosenClass_);
    MsgBox("Cleared the class setting on " + platform::FormatInt(total) + " nets.", MsgBoxStyle::OK);
    psRefreshClassNodes(chosenClass_);
  }
}

void frmNetClass::TreeView1_NodeClick(const std::string& key) {
  const platform::TreeNode* node = tree_.Find(key);
  if (!node) return;
  // A right click on a class node prepares the popup's captions and ends here. If no tag matches,
  // the click goes on to the project tree's handler like any other.
  if (treeButton_ == 2) {
    for (int32_t code = 0; code <= 8; ++code) {
      if (node->Tag() != gfGetNoConnectClassKey(code)) continue;
      chosenClass_ = code;
      const std::string word = gfNetClassWord(code);
      setPopupCaption_ = "Set Net Class From " + word + " Identifiers";
      clearPopupCaption_ = "Clear " + word + " Class";
      popups_.push_back("EditNetClass");
      return;
    }
  }
  // Other clicks are the project tree's.
  gsTreeNodeClick(tree_, *node, treeButton_);
}

void frmNetClass::TreeView1_Expand(const std::string& key) {
  // Only net and class folders are filled here; expanding any other node needs no work.
  if (!platform::ContainsNoCase(key, "NETSDEF|") && !platform::ContainsNoCase(key, "NCLS|")) return;
  const platform::TreeNode* node = tree_.Find(key);
  if (!node) return;
  // The board's own net list fills the node, so its nets are the project tree's net nodes.
  const auto myBoard = CurrentMyFixture().GetMyCBFromNode(node, false);
  if (!myBoard) return;
  const std::string tag = node->Tag();
  const bool byClass = key.find("PatternMatch") == std::string::npos;
  for (int16_t code = 0; code <= 8; ++code) {
    if (tag.find(gfGetNoConnectClassKey(code)) == std::string::npos) continue;
    // Looks the node up again in each pass, because ExpandNetsClass changes the tree and the
    // earlier pointer may no longer be good.
    node = tree_.Find(key);
    if (!node) return;
    int16_t netClass = code;
    myBoard->ExpandNetsClass(tree_, *node, netClass, byClass);
  }
}

void frmNetClass::List1_MouseDown(int32_t button) {
  if (button == 2) popups_.push_back("Edit");
}

void frmNetClass::Grid_MouseUp(int32_t button) {
  if (button == 2) popups_.push_back(tabKey_ == "Table" ? "Edit Table" : "Edit");
}

void frmNetClass::cmdOK_Click() {
  // Saves without asking, but a cancelled file dialog (2) keeps the window open with the pattern
  // lists not yet handed over.
  if (table_.Changed() && table_.pfSaveTable(false, false) == 2) return;
  if (identifiersChanged_) {
    CopyWorkingToShared();
    identifiersChanged_ = false;
    gsMarkNetListsSettingsChanged();
  }
  // Then the window unloads: a table still changed (its save failed) is asked about.
  Form_QueryUnload();
}

void frmNetClass::cmdCancel_Click() {
  // The edits already made stay in the shared lists: they are unsaved settings, so the settings
  // are marked changed and the close chain asks about them.
  if (identifiersChanged_) gsMarkNetListsSettingsChanged();
  identifiersChanged_ = false;
  // Lowers the flag so that the table's edits are dropped without a question.
  table_.SetChanged(false);
  Unload();
}

// Pattern edits are stored before the table question, so they are kept even when that question is
// cancelled. Lowering the flag stops a second attempt to close from storing them again. Only a
// result of 2 keeps the window open and returns false; No (7) goes on to Unload.
bool frmNetClass::Form_QueryUnload() {
  if (identifiersChanged_) {
    CopyWorkingToShared();
    gsMarkNetListsSettingsChanged();
    identifiersChanged_ = false;
  }
  if (table_.Changed() && table_.pfSaveTable(false, true) == 2) return false;
  Unload();
  return true;
}

}  // namespace qx
