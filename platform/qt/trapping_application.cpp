/*
 * Puts the numeric locale back after the base constructor has run, and wraps Qt's event delivery
 * so that Cancelled and standard exceptions stop in notify, which then returns false.
 */
#include "platform/qt/trapping_application.h"

#include <clocale>
#include <exception>

#include "platform/core/error.h"  // Cancelled
#include "platform/ui/show_error.h"

namespace platform {

TrappingApplication::TrappingApplication(int& argc, char** argv) : QApplication(argc, argv) {
  std::setlocale(LC_NUMERIC, "C");
}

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
