#pragma once
// Printing a document of the document viewer: the printer dialog preset with the first usable
// printer, then the document's lines on the printer the user chose, page after page.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class PrinterSurface;
}

namespace qx {

inline constexpr char kNoPrintersInstalled[] =
    "No Printers installed!  Install a printer using Windows Print Control.";
// Flags of the print dialog and of the print setup dialog.
inline constexpr int32_t kPrintDialogFlags = 268;
inline constexpr int32_t kPrintSetupDialogFlags = 262508;

// The lines on the printer from its top left, half an inch in, a new page whenever a line would
// pass the bottom margin; lines wider than the page are broken. Ends the document.
void gsPrintTextLines(platform::PrinterSurface& printer, const std::vector<std::string>& lines);

// The viewer's print command: the first usable printer becomes current (none: kNoPrintersInstalled
// and false), the printer dialog asks (cancelled: false, no message), then the chosen printer
// becomes current and prints the lines. Any other failure: "Printer error: " and its number.
bool gfPrintDocumentLines(const std::vector<std::string>& lines, bool setup);

}  // namespace qx
