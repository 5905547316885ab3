/*
 * Looks printers up through the platform's printer service; when that service is absent, both
 * functions report nothing found.
 */
#include "app/shell/printers.h"

#include "platform/services.h"
#include "platform/ui/printers.h"
#include "platform/ui/surface.h"

namespace qx {

std::string gfGetFirstPrinterName() {
  const auto& printers = platform::Services().printers;
  if (!printers) return {};
  for (const auto& name : printers->Names())
    if (!name.empty()) return name;
  return {};
}

platform::PrinterSurface* gfGetPrinterByName(const std::string& deviceName) {
  const auto& printers = platform::Services().printers;
  // Select comes last in the test because it changes the current printer, which Current then
  // returns.
  if (!printers || deviceName.empty() || !printers->Select(deviceName)) return nullptr;
  return printers->Current();
}

}  // namespace qx
