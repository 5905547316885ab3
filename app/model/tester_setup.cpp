#include "app/model/tester_setup.h"


namespace qx {

void gsUpdateProjectCompletion() {}

void gsColorTreesByCompletion() {}

void gsSetDefaultFamilies() {}

}  // namespace qx
