#include "app/tree/project_tree.h"

namespace qx {

void gsRebuildProjectTree() {}

}  // namespace qx
