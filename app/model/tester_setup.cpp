#include "app/model/tester_setup.h"


namespace qx {

void gsUpdateProjectCompletion() {}

void gsColorTreesByCompletion() {}

void gsSetDefaultFamilies() {}

void gfLoadGridViewFromProduct(qsb::Quorvex* /*view*/, qsb::Product* /*product*/) {}

}  // namespace qx
