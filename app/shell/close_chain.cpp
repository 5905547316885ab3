#include "app/shell/close_chain.h"

#include "app/base/subsystem_registry.h"

namespace qx {

bool RunCloseChain(const SubsystemRegistry& subsystems) {
  try {
    return !subsystems.QueryClose();
  } catch (...) {
    // The questions end here and the close goes on with what was saved so far.
    return false;
  }
}

}  // namespace qx
