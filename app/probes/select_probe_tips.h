#pragma once
// The tip choice window (frmSelectProbeTips, "Set Probe Tip") without its window: the shown tips
// of a test point's probe family, the picture of the chosen one, and setting it on the test
// point. The window keeps its test point by ID, so deletions elsewhere never make it set the tip
// of another test point.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/combo_box.h"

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
  // Lists the tips of the test point's family (index in the current set of the board's circuit
  // board; the family and part number are the board's own answers for that index).
  void ListProbeTips(int32_t index, const std::shared_ptr<clsMyCircuitBoard>& board);
  void lstTips_Click();
  // 0 "Set Tip", 1 "Cancel". "Set Tip" sets the chosen tip on the test point in the current set,
  // redraws, marks the project changed and gives the test point's tip nodes in the main window's
  // circuit-board tree and board tree the new text; without a chosen
  // entry the nodes show the tip the test point has.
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
