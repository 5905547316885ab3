#include "platform/ui/show_error.h"

#include <string>

#include "platform/core/error.h"
#include "platform/ui/messages.h"

namespace platform {

void ShowError(const std::exception& e) {
  const auto* error = dynamic_cast<const Error*>(&e);
  const std::string text = error ? "Error " + std::to_string(error->Number()) + ": " + error->Description()
                                 : std::string("Error: ") + e.what();
  MsgBox(text, MsgBoxStyle::OK | MsgBoxStyle::Critical);
}

}  // namespace platform
