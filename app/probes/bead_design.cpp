#include "app/probes/bead_design.h"

#include <memory>

#include "app/base/program_state.h"

namespace qx {

clsBeadEdit& MainBeadDesign() {
  auto& slot = Program().beadDesign;
  if (!slot) slot = std::make_shared<clsBeadEdit>();
  return *static_cast<clsBeadEdit*>(slot.get());
}

void ResetMainBeadDesign() { Program().beadDesign.reset(); }

}  // namespace qx
