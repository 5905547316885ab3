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
  selected_ = 0;
  if (!net_) return;
  // The net's test of the current tester (with no tester key, its unkeyed test), never made here.
  auto test = gfGetNetTest(net_.get(), Program().tables.currentTesterKey);
  if (!test) return;
  const auto type = static_cast<int32_t>(test->ClockType());
  selected_ = type >= 0 && type <= 3 ? type : -1;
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
