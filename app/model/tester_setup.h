#pragma once
// Tester set-up as the project files need it: the project's completion, the default logic
// families.
#include <string>

namespace qsb {
class Product;
class Quorvex;
}  // namespace qsb

namespace qx {

// Recomputes the completion of the current product's devices and recolours the trees.
void gsUpdateProjectCompletion();
// Colours the project trees' nodes by their completion.
void gsColorTreesByCompletion();
// The current product's logic families become the defaults "CMOS", "TTL" and "ECL".
void gsSetDefaultFamilies();

}  // namespace qx
