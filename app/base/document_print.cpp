#include "app/base/document_print.h"

#include <algorithm>
#include <exception>

#include "app/base/print_file.h"
#include "app/base/printers.h"
#include "app/base/program_state.h"
#include "platform/core/error.h"
#include "platform/ui/messages.h"
#include "platform/services.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/printers.h"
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

// A stretch of text placed on a printed row.
struct PrintedPiece {
  platform::FontSpec font;
  int32_t colour;
  std::string text;
  double x, height;
};

// A printed row of a document line: where its text starts and ends, and its pieces.
struct PrintedRow {
  double start = 0, end = 0, height = 0;
  std::vector<PrintedPiece> pieces;
};

// Plain lines as lines of one unstyled run each.
std::vector<DocumentLine> PlainLines(const std::vector<std::string>& lines) {
  std::vector<DocumentLine> runs;
  runs.reserve(lines.size());
  for (const std::string& line : lines) {
    runs.emplace_back();
    if (!line.empty()) {
      runs.back().runs.emplace_back();
      runs.back().runs.back().text = line;
    }
  }
  return runs;
}

}  // namespace

void gsPrintDocument(platform::PrinterSurface& printer, const std::vector<DocumentLine>& lines) {
  const platform::FontSpec base = printer.Font();
  const int32_t baseColour = printer.ForeColor();
  const double margin = printer.PixelsPerInch() / 2;
  const double left = margin, top = margin;
  const double right = left + std::max(1.0, printer.ScaleWidth() - 2 * margin);
  const double bottom = printer.ScaleHeight() - margin;
  const double baseHeight = std::max(1.0, printer.TextHeight("Xg"));
  const auto pixels = [&](int32_t twips) { return twips * printer.PixelsPerInch() / 1440.0; };
  double y = top, rowHeight = 0;
  // A new printed row of the given height, on a new page when it would pass the bottom margin.
  auto startRow = [&](double height) {
    y += rowHeight;
    rowHeight = height;
    if (y + rowHeight > bottom && y > top) {
      printer.NewPage();
      y = top;
    }
  };
  for (const DocumentLine& line : lines) {
    // The line broken into rows that fit between its indents, then each row placed and drawn.
    const double lineLeft = std::clamp(left + pixels(line.leftIndent), left, right - 1);
    const double lineRight = std::clamp(right - pixels(line.rightIndent), lineLeft + 1, right);
    std::vector<PrintedRow> rows(1);
    rows.back().start = std::clamp(lineLeft + pixels(line.firstIndent), left, lineRight - 1);
    double x = rows.back().start;
    auto newRow = [&] {
      rows.back().end = x;
      rows.emplace_back();
      rows.back().start = x = lineLeft;
    };
    for (const DocumentRun& run : line.runs) {
      platform::FontSpec font = base;
      font.bold = run.bold;
      font.italic = run.italic;
      font.underline = run.underline;
      if (!run.font.empty()) font.name = run.font;
      if (run.points > 0) font.size = static_cast<float>(run.points);
      printer.SetFont(font);
      const double height = std::max(1.0, printer.TextHeight("Xg"));
      std::string_view rest = run.text;
      while (!rest.empty()) {
        // A run that does not fit goes on at the start of the next row.
        if (x > lineLeft && printer.TextWidth(rest.substr(0, 1)) > lineRight - x) newRow();
        const size_t n = FittingLength(printer, rest, lineRight - x);
        const double width = printer.TextWidth(rest.substr(0, n));
        rows.back().pieces.push_back({font, run.colour < 0 ? baseColour : run.colour, std::string(rest.substr(0, n)),
                                      x, height});
        rows.back().height = std::max(rows.back().height, height);
        x += width;
        rest.remove_prefix(n);
        if (!rest.empty()) newRow();
      }
    }
    rows.back().end = x;
    for (const PrintedRow& row : rows) {
      const double spare = std::max(0.0, lineRight - row.end);
      const double shift = line.alignment == DocumentAlignment::Centre  ? spare / 2
                           : line.alignment == DocumentAlignment::Right ? spare
                                                                        : 0;
      startRow(row.height > 0 ? row.height : baseHeight);
      for (const PrintedPiece& piece : row.pieces) {
        printer.SetFont(piece.font);
        printer.SetForeColor(piece.colour);
        // Runs of one row share its bottom line.
        printer.DrawText(piece.x + shift, y + rowHeight - piece.height, piece.text);
      }
    }
  }
  printer.SetFont(base);
  printer.SetForeColor(baseColour);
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

bool gfPrintLinesOnCurrentPrinter(CommonDialog& fileDialog, std::string_view title,
                                  const std::function<std::vector<std::string>()>& lines, bool printerFont) {
  auto& printers = platform::Services().printers;
  platform::PrinterSurface* printer = printers ? printers->Current() : nullptr;
  if (!printer) {
    platform::MsgBox(kNoPrintersInstalled, platform::MsgBoxStyle::OK, std::string(title));
    return false;
  }
  // A printer that writes files writes the one the user names.
  std::string file;
  if (!gfChoosePrintFile(fileDialog, "Printout", "", file)) return false;
  const std::vector<std::string> text = lines ? lines() : std::vector<std::string>{};
  if (text.empty()) return false;
  try {
    if (!printerFont) {
      platform::FontSpec font = printer->Font();
      font.name = "Courier";
      font.size = 9.6f;
      printer->SetFont(font);
    }
    gsPrintTextLines(*printer, text);  // ends the document
  } catch (const std::exception& e) {
    printer->KillDoc();
    const auto* error = dynamic_cast<const platform::Error*>(&e);
    platform::MsgBox("Printer error: " + (error ? std::to_string(error->Number()) : std::string(e.what())),
                     platform::MsgBoxStyle::OK, std::string(title));
    return false;
  }
  gsSayPrintedTo(file, title);
  return true;
}

}  // namespace qx
