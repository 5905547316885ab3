#pragma once
// Choosing printers: a printer selected by its device name (names compared exactly, case
// counts), the first usable installed printer, and the printer of a board view's print control
// from the user's plotter setting. A printer is usable when its page width reads as 0 or more.
// The program's current printer is the platform's current printer, which the rendering engine
// prints on as well. None of these report failures: they answer false, "" or no printer.
#include <string>

namespace platform {
class PrinterSurface;
}
namespace qsb {
class Quorvex;
class PrintControl;
}  // namespace qsb

namespace qx {

// The horizontal print position (twips) a selected printer starts at.
inline constexpr double kSelectedPrinterLeft = 1440.0;

// When the installed printer of that device name is usable it becomes the current printer, with
// its horizontal print position at 1440; false (nothing changed) otherwise.
bool gfSelectPrinter(const std::string& deviceName);
// The first installed printer whose device name equals the name exactly, selected with
// gfSelectPrinter; false when there is none or it cannot be selected.
bool gfSelectPrinterByName(const std::string& deviceName);
// The installed printer of exactly that name, made current; null when there is none or it
// cannot be selected.
platform::PrinterSurface* gfGetPrinterByName(const std::string& deviceName);
// The device name of the first installed printer, in the platform's order, with a name and a
// page width that reads as 0 or more; "" when there is none.
std::string gfGetFirstPrinterName();
// Sets the print control's printer from the setting "Plotter" of section "DefaultPrint" (default
// the current printer's name); a name that selects no printer gives the first usable printer,
// and a printer that still reads empty the first installed printer.
void gsSetPlotterPrinter(qsb::PrintControl& control);
void gsSetPlotterPrinter(qsb::Quorvex& view);

}  // namespace qx
