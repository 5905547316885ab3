#pragma once
// Reading a plotter (HPGL) file into a layer's line array, its texts and its pen colours.
#include <cstdint>
#include <string>
#include <vector>

#include "boardlib/geometry/line_array.h"

namespace qsb {

class CircuitBoard;
class TextObjects;

// Replaces `lines` by the plotter program read from the file. So far a missing file raises
// the file-not-found error and an existing one yields no records. True when the file was read.
bool gfReadHPGLFile(const std::string& path, LineArray& lines, TextObjects& texts, std::vector<int32_t>& pens,
                    CircuitBoard* board);

}  // namespace qsb
