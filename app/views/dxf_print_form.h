#pragma once
// The "Print DXF" window without its widgets: the probe side, the bottom side's mirror and the
// probes included, the preview of the current board's test points as DXF text made through a
// temporary file of its own, and saving that text to a file the user chooses.
#include <cstdint>
#include <string>

#include "app/base/file_helpers.h"

namespace qsb {
class CircuitBoard;
}

namespace qx {

class frmDXFPrint {
 public:
  // Top, all probes, no mirror; then the preview of the board.
  void Load(qsb::CircuitBoard* board);
  // A click on "Top" (0) or "Bottom" (1); byUser regenerates the preview.
  void ProbesSideClick(int32_t option, bool byUser, qsb::CircuitBoard* board);
  // "All" (0), "Selected" (1), "Not Selected" (2); regenerates the preview.
  void SelectClick(int32_t option, qsb::CircuitBoard* board);
  // The mirror option shown (0 "Horiz", 1 "Vert", 2 "None"); used at the next regeneration.
  void SetMirrorOption(int32_t option) { mirrorOption = option; }
  void SetMirror();
  // Regenerates the preview; false (the preview kept) without a board or when nothing was written.
  bool PrintSelectedReport(qsb::CircuitBoard* board);
  // "Print": asks for a file ("Save Report To File", the file dialog in its open form, which takes
  // a new name too), asks before replacing one, and writes the preview as plain text; a failed
  // write shows "Error printing file: " with the path and the error number. False when nothing was
  // written.
  bool Print();

  int32_t sideCode = 1, selectionCode = 3, mirrorCode = 0;
  int32_t sideOption = 0, mirrorOption = 0, selectOption = 0;
  bool mirrorEnabled = false;
  std::string preview;
  CommonDialog CommonDialog1;  // the file dialog of "Print"
};

}  // namespace qx
