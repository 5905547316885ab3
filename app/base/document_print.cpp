#include "app/base/document_print.h"

#include <algorithm>
#include <exception>

#include "app/base/print_file.h"
#include "app/base/printers.h"
#include "app/base/program_state.h"
#include "platform/core/error.h"
#include "platform/ui/messages.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/surface.h"

namespace qx {
namespace {

// The printer error number of a printer that cannot be reached.
constexpr int32_t kPrinterError = 482;
// The error number of a component that cannot be created.
constexpr int32_t kCannotCreateComponent = 429;

// The longest start of the text that fits the width (at least one character).
size_t FittingLength(const platform::PrinterSurface& printer, std::string_view text, double width) {
  if (text.empty() || printer.TextWidth(text) <= width) return text.size();
  size_t low = 1, high = text.size();
  while (low < high) {
    const size_t mid = (low + high + 1) / 2;
    if (printer.TextWidth(text.substr(0, mid)) <= width) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return low;
}

// Plain lines as lines of one unstyled run each.
std::vector<DocumentLine> PlainLines(const std::vector<std::string>& lines) {
  std::vector<DocumentLine> runs;
  runs.reserve(lines.size());
  for (const std::string& line : lines) runs.push_back(line.empty() ? DocumentLine{} : DocumentLine{{line}});
  return runs;
}

}  // namespace

void gsPrintDocument(platform::PrinterSurface& printer, const std::vector<DocumentLine>& lines) {
  const platform::FontSpec base = printer.Font();
  const double margin = printer.PixelsPerInch() / 2;
  const double left = margin, top = margin;
  const double right = left + std::max(1.0, printer.ScaleWidth() - 2 * margin);
  const double bottom = printer.ScaleHeight() - margin;
  const double lineHeight = std::max(1.0, printer.TextHeight("Xg"));
  double x = left, y = top;
  // A new printed line, on a new page when it would pass the bottom margin.
  auto startLine = [&](bool first) {
    if (!first) y += lineHeight;
    if (y + lineHeight > bottom && y > top) {
      printer.NewPage();
      y = top;
    }
    x = left;
  };
  bool first = true;
  for (const DocumentLine& line : lines) {
    startLine(first);
    first = false;
    for (const DocumentRun& run : line) {
      platform::FontSpec font = base;
      font.bold = run.bold;
      font.italic = run.italic;
      font.underline = run.underline;
      printer.SetFont(font);
      std::string_view rest = run.text;
      while (!rest.empty()) {
        // A run that does not fit goes on at the start of the next printed line.
        if (x > left && printer.TextWidth(rest.substr(0, 1)) > right - x) startLine(false);
        const size_t n = FittingLength(printer, rest, right - x);
        printer.DrawText(x, y, rest.substr(0, n));
        x += printer.TextWidth(rest.substr(0, n));
        rest.remove_prefix(n);
        if (!rest.empty()) startLine(false);
      }
    }
  }
  printer.SetFont(base);
  printer.EndDoc();
}

void gsPrintTextLines(platform::PrinterSurface& printer, const std::vector<std::string>& lines) {
  gsPrintDocument(printer, PlainLines(lines));
}

bool gfPrintDocument(const std::vector<DocumentLine>& lines, bool setup, CommonDialog& fileDialog,
                     std::string_view name) {
  try {
    auto dialog = platform::PrintDialog();
    if (!dialog) platform::Raise(kCannotCreateComponent, "Printer", "No printer dialog");
    const std::string first = gfGetFirstPrinterName();
    platform::PrinterSurface* preset = gfGetPrinterByName(first);
    if (!preset) {
      platform::MsgBox(kNoPrintersInstalled, platform::MsgBoxStyle::OK, kProgramTitle);
      return false;
    }
    platform::PrintDialogRequest request{first, setup ? kPrintSetupDialogFlags : kPrintDialogFlags, setup};
    request.page.copies = static_cast<int16_t>(preset->Copies());
    request.page.orientation = preset->Orientation() == platform::PrinterOrientation::Landscape ? 2 : 1;
    request.page.paperSize = static_cast<int16_t>(preset->PaperSize());
    const platform::PrintDialogAnswer answer = dialog->ShowPrintDialog(request);
    if (!answer.confirmed) return false;
    platform::PrinterSurface* printer = gfGetPrinterByName(answer.deviceName);
    if (!printer) platform::Raise(kPrinterError, "Printer", "Printer error");
    std::string file = answer.outputFile;
    if (!gfChoosePrintFile(fileDialog, name.empty() ? std::string_view("Printout") : name, "", file)) return false;
    gsPrintDocument(*printer, lines);
    gsSayPrintedTo(file, kProgramTitle);
    return true;
  } catch (const platform::Error& e) {
    platform::MsgBox("Printer error: " + std::to_string(e.Number()), platform::MsgBoxStyle::OK,
                     kProgramTitle);
    return false;
  } catch (const std::exception&) {
    platform::MsgBox("Printer error: " + std::to_string(kPrinterError), platform::MsgBoxStyle::OK,
                     kProgramTitle);
    return false;
  }
}

bool gfPrintDocumentLines(const std::vector<std::string>& lines, bool setup) {
  static CommonDialog fileDialog;
  return gfPrintDocument(PlainLines(lines), setup, fileDialog, "Printout");
}

}  // namespace qx
