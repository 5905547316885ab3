#pragma once
// The clock type dialog (frmClockType, caption "Clock Type "): four options, 0 "None",
// 1 "Driver", 2 "Sync", 3 "Trigger", the option index being the clock type of the net's test
// under the current tester. Headless: the window shows `SelectedOption()` and reports a pick
// through `optType_Click`.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class TreeView;
}
namespace qsb {
class Net;
}

namespace qx {

class ClockTypeDialog {
 public:
  static constexpr const char* kCaption = "Clock Type ";

  // Remembers the net and its clock-type tree node (the tree may be null) and picks the net's
  // clock type as `optType_Click` does: "None" without a net test, so a missing test is added
  // and the project marked changed. A stored type outside 0 to 3 selects and changes nothing.
  void SetNetAndNod(std::shared_ptr<qsb::Net> net, platform::TreeView* tree, const std::string& nodeKey);
  // The user picks option k (0 to 3; others are ignored): the net's test (added when missing)
  // takes clock type k, the project is marked changed, and a node tagged "CTK|" reads
  // "Type: " and the word of k.
  void optType_Click(int32_t index);
  // The option shown; -1 with none.
  int32_t SelectedOption() const { return selected_; }

 private:
  std::shared_ptr<qsb::Net> net_;
  platform::TreeView* tree_ = nullptr;
  std::string nodeKey_;
  int32_t selected_ = -1;
};

}  // namespace qx
