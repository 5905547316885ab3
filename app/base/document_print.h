#pragma once
// Printing a document of the document viewer: the printer dialog preset with the first usable
// printer, then the document's lines, in their fonts, sizes, colours, alignment and indents, on the
// printer the user chose, page after page.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class PrinterSurface;
}

namespace qx {

struct CommonDialog;

// A stretch of a document line in one character format.
struct DocumentRun {
  std::string text;
  bool bold = false, italic = false, underline = false;
  std::string font;     // the face; empty for the printer's
  double points = 0;    // the size; 0 for the printer's
  int32_t colour = -1;  // platform::RGB; -1 for the printer's
};

enum class DocumentAlignment { Left, Centre, Right };

// A line of a document: its runs, placed between its indents (twips), the first printed line of a
// paragraph further in by `firstIndent`.
struct DocumentLine {
  std::vector<DocumentRun> runs;
  DocumentAlignment alignment = DocumentAlignment::Left;
  int32_t leftIndent = 0, rightIndent = 0, firstIndent = 0;
};

inline constexpr char kNoPrintersInstalled[] =
    "No Printers installed!  Install a printer using Windows Print Control.";
// Flags of the print dialog and of the print setup dialog.
inline constexpr int32_t kPrintDialogFlags = 268;
inline constexpr int32_t kPrintSetupDialogFlags = 262508;

// The lines on the printer from its top left, half an inch in, a new page whenever a line would
// pass the bottom margin; lines wider than the page are broken. Ends the document.
void gsPrintTextLines(platform::PrinterSurface& printer, const std::vector<std::string>& lines);
// The same for formatted lines: each run in its format (the printer's font where the run names
// none), each printed line as high as its tallest run, aligned between the line's indents.
void gsPrintDocument(platform::PrinterSurface& printer, const std::vector<DocumentLine>& lines);

// The viewer's print command: the first usable printer becomes current (none: kNoPrintersInstalled
// and false), the printer dialog asks, preset with it (cancelled: false, no message), then the
// chosen printer becomes current and prints the lines. A printer that writes files writes the file
// the user names (gfChoosePrintFile, proposing `name`; a cancel prints nothing) and says
// "Printed to <path>". Any other failure: "Printer error: " and its number.
bool gfPrintDocument(const std::vector<DocumentLine>& lines, bool setup, CommonDialog& dialog,
                     std::string_view name);
bool gfPrintDocumentLines(const std::vector<std::string>& lines, bool setup);

// The tester windows' print: text lines on the program's current printer, with no printer
// dialog. No printer: kNoPrintersInstalled and false. A printer that writes files writes the file
// the user names (gfChoosePrintFile, proposing "Printout"; a cancel prints nothing). Then `lines`
// makes the text (no lines: nothing printed, false), printed in Courier 9.6 through
// gsPrintTextLines, and "Printed to <path>" says where a file went. A failure of the printer
// ends the document unprinted with "Printer error: " and its number. The title is the messages'.
// With `printerFont` the lines keep the printer's own font instead of Courier 9.6.
bool gfPrintLinesOnCurrentPrinter(CommonDialog& fileDialog, std::string_view title,
                                  const std::function<std::vector<std::string>()>& lines,
                                  bool printerFont = false);

}  // namespace qx
