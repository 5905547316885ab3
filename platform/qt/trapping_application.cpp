#include "platform/qt/trapping_application.h"

#include <exception>

#include "platform/core/error.h"  // Cancelled
#include "platform/ui/show_error.h"

namespace platform {

bool TrappingApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const Cancelled&) {
  } catch (const std::exception& e) {
    ShowError(e);
  }
  return false;
}

}  // namespace platform
