#pragma once
// Print state shared by every print control, the views and the drawing routines (one copy per
// process, PrintingState()): whether a page is drawn or previewed is kept here and only here. The
// print window and thinnest pen are in RenderingState() and the diagnostic log's file in the
// library state's log fields.
#include <cstdint>
#include <string>

namespace qsb {

struct PrintState {
  bool printPageOn = false;     // a printer page is being drawn or previewed
  bool printPreviewOn = false;  // the print preview is shown
  float pageMargin = 0;         // 1% of |ScaleWidth| of the page, in drawing units
  int32_t drawnSide = 0;        // side of the board being drawn
  // Printer text height / preview text height at one font size; 1 until a preview measures it.
  float previewFontScale = 1;
  int32_t probeTipPrintStyle = 0;  // qviProbeTipPrintStyle
  std::string logFilePath;         // the last log path opened
  // qviPrinterPalette: 0 grey scale, 1 black and white, 2 colour.
  int32_t printerPalette = 0;
};

// The print values of this process.
PrintState& PrintingState();
// Puts them back to their start values (the library's reset calls it).
void gsResetPrintingState();

}  // namespace qsb
