#include "app/base/document_print.h"

#include <algorithm>
#include <exception>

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

}  // namespace

void gsPrintTextLines(platform::PrinterSurface& printer, const std::vector<std::string>& lines) {
  const double margin = printer.PixelsPerInch() / 2;
  const double left = margin, top = margin;
  const double width = std::max(1.0, printer.ScaleWidth() - 2 * margin);
  const double bottom = printer.ScaleHeight() - margin;
  const double lineHeight = std::max(1.0, printer.TextHeight("Xg"));
  double y = top;
  auto printPiece = [&](std::string_view piece) {
    if (y + lineHeight > bottom && y > top) {
      printer.NewPage();
      y = top;
    }
    printer.DrawText(left, y, piece);
    y += lineHeight;
  };
  for (const std::string& line : lines) {
    std::string_view rest = line;
    if (rest.empty()) {
      printPiece({});
      continue;
    }
    while (!rest.empty()) {
      const size_t n = FittingLength(printer, rest, width);
      printPiece(rest.substr(0, n));
      rest.remove_prefix(n);
    }
  }
  printer.EndDoc();
}

bool gfPrintDocumentLines(const std::vector<std::string>& lines, bool setup) {
  try {
    const std::string first = gfGetFirstPrinterName();
    if (!gfGetPrinterByName(first)) {
      platform::MsgBox(kNoPrintersInstalled, platform::MsgBoxStyle::OK, kProgramTitle);
      return false;
    }
    auto dialog = platform::PrintDialog();
    if (!dialog) return false;
    const platform::PrintDialogAnswer answer =
        dialog->ShowPrintDialog({first, setup ? kPrintSetupDialogFlags : kPrintDialogFlags, setup});
    if (!answer.confirmed) return false;
    platform::PrinterSurface* printer = gfGetPrinterByName(answer.deviceName);
    if (!printer) platform::Raise(kPrinterError, "Printer", "Printer error");
    gsPrintTextLines(*printer, lines);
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

}  // namespace qx
