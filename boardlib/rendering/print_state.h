#pragma once
// Print state shared by every print control and the drawing routines (one copy per process,
// State().print). The print window and thinnest pen are in State().render, the palette in
// State().views and the diagnostic log's file in the state object's log fields.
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
};

}  // namespace qsb
