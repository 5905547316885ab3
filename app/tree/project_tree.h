#pragma once
// The project trees as the project files need them.

namespace qx {

// Clears the project trees and builds them again for every product.
void gsRebuildProjectTree();

}  // namespace qx
