#pragma once
// Reading a plotter (HPGL) file into the line array of a drawing or a board layer: lines, arcs,
// circles, filled rectangles and polygon outlines become line records, labels become texts, and
// pens become colour and width selections in the owner board's shape tables. 1016 plotter units
// make one inch.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/geometry/line_array.h"

namespace qsb {

class CircuitBoard;
class TextObjects;

// Reads the HPGL text into `lines` (replaced; trimmed to the records written), adding labels to
// `texts` and shape, line and colour entries to the board's tables. `pens` maps a pen number
// (index) to its colour. A command that cannot be read is skipped with one warning entry in the
// load error list ("HPGL", the command and its arguments); the rest is read. `progress` (may be
// empty) is told the percentage done in steps of 5.
void gsLoadHPGLText(std::string_view text, LineArray& lines, CircuitBoard& board, TextObjects& texts,
                    const std::vector<int32_t>& pens, const std::function<void(float)>& progress = {});
// The same from a file; a missing file raises the file-not-found error.
void gsLoadHPGL(const std::string& path, LineArray& lines, CircuitBoard& board, TextObjects& texts,
                const std::vector<int32_t>& pens, const std::function<void(float)>& progress = {});

// The layer's entry: reads the file into `lines`, reporting its progress to the layer; a missing
// board leaves the file unread (false).
bool gfReadHPGLFile(const std::string& path, LineArray& lines, TextObjects& texts, std::vector<int32_t>& pens,
                    CircuitBoard* board, const std::function<void(float)>& progress);

}  // namespace qsb
