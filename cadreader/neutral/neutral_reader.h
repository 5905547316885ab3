#pragma once
// The Mentor Neutral reader: one keyword record per line for boards and units, the routing
// outline, pads and pad stacks, holes, components with pins and properties, nets with their pins,
// vias and test pads, and test points. Sizes and positions go to the model as text in file
// units; holes and test points are converted to inches here.
#include <cstdint>

namespace qdr {

// Reads the open file to its end into the import's product and current board (a further BOARD
// record starts a further board). A record that cannot be read is skipped with one error entry.
bool LoadMentorNeutral(int16_t fileNumber);

}  // namespace qdr
