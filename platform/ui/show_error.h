#pragma once
// Telling the user of an error that nothing else handled.
#include <exception>

namespace platform {

// "Error " + number + ": " + description for a platform::Error, "Error: " + what() for any other
// exception, in an OK box with the critical icon through the process's message service.
void ShowError(const std::exception& e);

}  // namespace platform
