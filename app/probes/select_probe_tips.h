#pragma once
// The tip choice window (frmSelectProbeTips, "Set Probe Tip") without its window: the shown tips
// of a test point's probe family, the picture of the chosen one, and setting it on the test
// point. The window keeps its test point by ID, so deletions elsewhere never make it set the tip
// of another test point.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/combo_box.h"

namespace platform {
class TreeView;
}

namespace qx {

class clsMyCircuitBoard;

// The picture file of the tip with the part number (resolved through the picture folders);
// empty when it has none or the file is missing or empty.
std::string gsShowTipPicture(const std::string& partNumber);

class frmSelectProbeTips {
 public:
  std::string Caption = "Set Probe Tip";
  std::string lblProbe;
  platform::ComboBox lstTips;
  std::string imgProbeTip;  // the picture shown; empty for none
  bool SetTipEnabled = false;
  // The main window's project tree and the further tree whose tip nodes follow the choice.
  platform::TreeView* tvProject = nullptr;
  platform::TreeView* tvBoard = nullptr;

  // Lists the tips of the test point's family (index in the board's main set).
  void ListProbeTips(int32_t index, const std::shared_ptr<clsMyCircuitBoard>& board);
  void lstTips_Click();
  // 0 "Set Tip", 1 "Cancel".
  void cmdSet_Click(int32_t index);
  void Form_Unload();

  bool Visible = false;
  int32_t ListedFamily() const { return listedFamily_; }
  int32_t TestPointID() const { return testPointID_; }

 private:
  int32_t listedFamily_ = -1;
  int32_t testPointID_ = 0;
  std::weak_ptr<clsMyCircuitBoard> board_;
};

}  // namespace qx
