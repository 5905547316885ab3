#pragma once
// The Integra text exchange file reader: layers, pad primitives and pad stacks, the board
// outline, shapes as patterns, part codes as devices, components, the net list and the layout's
// tracks, vias and copper areas, read into the import's product and board.
#include <cstdint>

namespace qdr::integra {

// Reads the file the shared line reader opened under that number, then closes it. Always false:
// the import core compiles the product after it.
bool LoadIntegraFile(int16_t fileNumber);

}  // namespace qdr::integra
