#pragma once
// The package merge that follows a product load when "AutoMergePackages" is on.
#include <cstdint>

namespace qsb {
class Product;
}

namespace qx {

// With "AutoMergePackages" on: shows "Merging Packages From Library", merges the library into
// every board of the product (one index of the library for all of them), then releases the pads
// under the parts of each package any board loaded, moving the progress bar. Esc (the run cancel
// flag) stops the merge between two parts; what was loaded stays. The number of packages loaded
// over all boards; 0 with the setting off.
int32_t gfMergePackagesAfterLoad(qsb::Product& product);

}  // namespace qx
