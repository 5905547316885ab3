#include "app/base/project_trees.h"

#include "app/base/program_state.h"
#include "platform/ui/tree_view.h"

namespace qx {

platform::TreeView* ProjectTree(int index) {
  auto& t = Program().window.tvProject;
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index].get() : nullptr;
}

int ProjectTreeCount() { return static_cast<int>(Program().window.tvProject.size()); }

bool gfProjectTreeVisible(int index) {
  const platform::TreeView* tree = ProjectTree(index);
  return !tree || tree->Visible();
}

void gsSetProjectTreeVisible(int index, bool visible) {
  if (platform::TreeView* tree = ProjectTree(index)) tree->SetVisible(visible);
}

}  // namespace qx
