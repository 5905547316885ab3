#include "app/base/project_trees.h"

#include "app/base/program_state.h"
#include "platform/ui/tree_view.h"

namespace qx {

platform::TreeView* ProjectTree(int index) {
  auto& t = Program().window.tvProject;
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index].get() : nullptr;
}

}  // namespace qx
