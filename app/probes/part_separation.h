#pragma once
// The probe-to-part separation rule's preparation: the probe keep-out tolerances of the part body
// outlines, taken from their packages or from the package-height keep-out table, and the largest
// tolerance, which the part search around a probe uses as its margin.
#include <functional>

namespace qsb {
class GCPackages;
class Part;
class Product;
}  // namespace qsb

namespace qx {

class ProbeKeepout;

struct PartKeepoutState {
  // The tolerances of `product`'s parts are up to date (cleared by changes of the height table).
  bool PartKeepoutsBuilt = false;
  const qsb::Product* product = nullptr;
  // Inches: the largest total X tolerance of a part body or of a package body of the product.
  float MaxPackageTolerance = 0.0f;
};
PartKeepoutState& PartKeepouts();

// The package-height keep-out table while "UseDefaultHeightTolerance" is on, else null. The DFT
// settings own the table and set this hook.
std::function<const ProbeKeepout*()>& HeightKeepoutTableHook();

// The largest total X tolerance of the body outlines of a product's packages, computed by the
// package library (gfGetMaxPackageTolerance), which marks it as known; the library subsystem sets
// it at start-up.
std::function<float(const qsb::GCPackages&)>& MaxPackageToleranceHook();

// Rebuilds the tolerances of every part of more than one pin of the product and the largest
// tolerance (which also counts the product's packages); the keep-outs are current afterwards.
void gsBuildPartKeepoutTolerances(qsb::Product* product);
// Every pad status cleared (they were found with the old keep-outs), then the tolerances of the
// product's parts rebuilt (the current product's when none is given).
void gsApplyPartHeightKeepouts(qsb::Product* product = nullptr);
// The keep-outs of the product's parts made current when they are not (an edit of the height
// table or of its switch, or another product); otherwise, while the largest package tolerance
// of the packages is not known yet, it is taken from the product's packages. The margin.
float gfCurrentPartKeepoutMargin(qsb::Product* product);
// Applies the height table to the part: the first row with min < height <= max gives the probe
// keep-out of both axes. True for a matching row; with the table off a keep-out is set to 0.
bool gfApplyPackageHeightKeepout(qsb::Part* part);
// Shows or hides the probe keep-out outline of every part body of the product's boards.
void gsSetPartOutlineTolerancesVisible(qsb::Product* product, bool show);

}  // namespace qx
