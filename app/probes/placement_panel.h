#pragma once
// The placement panel as the project files need it: the results of the placement steps, the
// macro tree and whether a product has flying-probe test points.

namespace qsb {
class Product;
}

namespace qx {

// ClearResults on every placement step of every group of every probe series of the template.
void gsClearAllStepResults();
// Lists the macro tree (MacroTree()); with selectFirst False nothing is selected.
void gsListMacroTree(bool selectFirst);
// Marks the current placement macro changed (the flag and the library's current macro); nothing
// while the manual step or the probes view is active.
void gsSetMacroChanged();
// True when one of the product's boards has flying-probe test points (a test-point set keyed
// "FPFK|..." that holds test points).
bool gfProductHasFlexProbes(qsb::Product* product);

}  // namespace qx
