#include "app/model/tester_setup.h"

// gsUpdateProjectCompletion and gsColorTreesByCompletion are defined with the tree colouring
// (app/testers/tree_completion.cpp), gsSetDefaultFamilies with the logic families
// (app/testers/families.cpp).

namespace qx {


}  // namespace qx
