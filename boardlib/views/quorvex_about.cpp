#include "boardlib/views/about_box.h"
#include "boardlib/views/quorvex.h"

namespace qsb {

void Quorvex::ShowAboutBox() { gsShowAboutBox(); }

}  // namespace qsb
