#include "app/model/clock_type.h"

#include "app/base/code_names.h"
#include "app/base/fixture_lookups.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/nets/net.h"
#include "platform/ui/tree_view.h"

namespace qx {

void ClockTypeDialog::SetNetAndNod(std::shared_ptr<qsb::Net> net, platform::TreeView* tree,
                                   const std::string& nodeKey) {
  net_ = std::move(net);
  tree_ = tree;
  nodeKey_ = nodeKey;
  selected_ = 0;  // without a net "None" shows and nothing is picked
  if (!net_) return;
  // The net's test of the current tester (with no tester key, its unkeyed test); none reads "None".
  auto test = gfGetNetTest(net_.get(), Program().tables.currentTesterKey);
  const auto type = test ? static_cast<int32_t>(test->ClockType()) : 0;
  if (type < 0 || type > 3) {  // no option for it: nothing shown, nothing picked
    selected_ = -1;
    return;
  }
  // Showing the type picks it: a missing test is added with "None", the node text refreshed.
  optType_Click(type);
}

void ClockTypeDialog::optType_Click(int32_t index) {
  if (index < 0 || index > 3) return;
  selected_ = index;
  if (auto test = gfGetOrAddNetTest(net_.get())) {
    test->SetClockType(static_cast<qsb::qviClockType>(index));
    Program().flags.gbDataChanged = true;
  }
  if (!tree_) return;
  const auto* node = tree_->Find(nodeKey_);
  if (node && node->Tag() == "CTK|") tree_->SetText(nodeKey_, "Type: " + gfGetClockTypeName(index));
}

}  // namespace qx
