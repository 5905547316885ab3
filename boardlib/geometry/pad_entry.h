#pragma once
// A layer's pad entry: one per flash record of the layer's line array. Pad lists are numbered
// from 1; slot 0 holds nothing.
#include <cstdint>
#include <string>
#include <vector>

namespace qsb {

struct PadEntry {
  int32_t LineIndex = 0;       // index of the flash record (pen 3) in the line array
  int32_t ShapeCode = 0;       // shape selected when the pad was flashed
  int32_t Access = 0;          // qviAccessType 0 .. 7
  int32_t PadStackNumber = 0;  // running number of the pad-stack placement; 0 when not set
  std::string Label;           // pad type text: kind ":" part "-" pin "," further values
  int32_t QVPadType = 0;       // qviPadType
  std::string Name;
  int32_t PadStackID = 0;  // library ID of the pad stack the pad came from
  int32_t PinIndex = 0;    // the pad's pin in the board's pin table; 0 for none
  int32_t Status = 0;      // free status word (PadStatus)
};

using PadList = std::vector<PadEntry>;  // slot 0 unused; pads 1 .. size() - 1

}  // namespace qsb
