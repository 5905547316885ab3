#include "app/shell/close_chain.h"

#include <exception>
#include <string>

#include "app/base/program_state.h"
#include "app/base/subsystem_registry.h"
#include "platform/ui/messages.h"

namespace qx {

bool RunCloseChain(const SubsystemRegistry& subsystems) {
  try {
    return !subsystems.QueryClose();
  } catch (const std::exception& e) {
    platform::MsgBox(std::string("Closing stopped: ") + e.what(), platform::MsgBoxStyle::Exclamation,
                     kProgramTitle);
    return true;
  }
}

}  // namespace qx
