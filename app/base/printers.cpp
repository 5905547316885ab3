/*
 * Selects printers through the platform's printer list and keeps the rendering state pointing at
 * the same one. The look-ups by name go through the installed names and end in gfSelectPrinter,
 * which makes the change. Exceptions from the printer list are caught here and turned into a plain
 * negative answer, and a missing list counts as no printers.
 */
#include "app/base/printers.h"

#include <exception>
#include <vector>

#include "app/base/program_state.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/views/quorvex.h"
#include "platform/services.h"
#include "platform/ui/printers.h"
#include "platform/ui/settings.h"
#include "platform/ui/surface.h"

namespace qx {
namespace {

platform::PrinterList* Installed() { return platform::Services().printers.get(); }

std::vector<std::string> InstalledNames() {
  platform::PrinterList* list = Installed();
  if (!list) return {};
  try {
    return list->Names();
  } catch (const std::exception&) {
    return {};
  }
}

bool Usable(platform::PrinterList& list, const std::string& name) {
  // Starts below 0, so a call that answers true without setting the width still counts as
  // unusable.
  double width = -1;
  try {
    return list.PageWidthInches(name, width) && width >= 0;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool gfSelectPrinter(const std::string& deviceName) {
  platform::PrinterList* list = Installed();
  // Tested before Select, so that an unusable name never reaches the platform's selection.
  if (!list || !Usable(*list, deviceName)) return false;
  try {
    if (!list->Select(deviceName) || !list->Current()) return false;
    platform::PrinterSurface* printer = list->Current();
    // The rendering state holds a plain pointer to the list's printer, so it has to be set again
    // whenever the selection changes.
    qsb::RenderingState().printer = printer;
    printer->SetCurrentX(kSelectedPrinterLeft);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool gfSelectPrinterByName(const std::string& deviceName) {
  for (const std::string& name : InstalledNames())
    if (name == deviceName) return gfSelectPrinter(name);
  return false;
}

platform::PrinterSurface* gfGetPrinterByName(const std::string& deviceName) {
  for (const std::string& name : InstalledNames()) {
    if (name == deviceName && gfSelectPrinter(name)) return Installed()->Current();
  }
  return nullptr;
}

std::string gfGetFirstPrinterName() {
  platform::PrinterList* list = Installed();
  if (!list) return {};
  for (const std::string& name : InstalledNames())
    if (!name.empty() && Usable(*list, name)) return name;
  return {};
}

// Each step has its own try block, so a failure in one leaves the name found so far and the next
// step still runs.
void gsSetPlotterPrinter(qsb::PrintControl& control) {
  std::string name;
  try {
    platform::PrinterList* list = Installed();
    if (list && list->Current()) name = list->Current()->DeviceName();
  } catch (const std::exception&) {
  }
  try {
    name = platform::Services().settings->GetSetting(Program().settingsApp, "DefaultPrint", "Plotter", name);
  } catch (const std::exception&) {
  }
  try {
    // A name that is found also becomes the program's current printer; the fallback only hands its
    // name to the control and selects nothing.
    control.SetSystemPrinter(gfSelectPrinterByName(name) ? name : gfGetFirstPrinterName());
  } catch (const std::exception&) {
  }
  try {
    if (control.SystemPrinter().empty()) {
      const std::vector<std::string> names = InstalledNames();
      // Last resort, taken without the page width test.
      if (!names.empty()) control.SetSystemPrinter(names.front());
    }
  } catch (const std::exception&) {
  }
}

void gsSetPlotterPrinter(qsb::Quorvex& view) { gsSetPlotterPrinter(view.PrintControl()); }

}  // namespace qx
