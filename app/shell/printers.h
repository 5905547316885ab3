#pragma once
// The installed printers as the program's windows look them up.
#include <string>

namespace platform {
class PrinterSurface;
}

namespace qx {

// The device name of the first installed printer that reports a name; "" when there is none.
std::string gfGetFirstPrinterName();
// The installed printer of that exact device name, made the current printer; null when none.
platform::PrinterSurface* gfGetPrinterByName(const std::string& deviceName);

}  // namespace qx
