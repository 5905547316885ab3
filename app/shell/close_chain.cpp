#include "app/shell/close_chain.h"

#include <exception>
#include <string>

#include "app/shell/program_state.h"
#include "app/shell/subsystem_registry.h"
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
