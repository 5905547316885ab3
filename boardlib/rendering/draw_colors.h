#pragma once
// The library-wide colour tables of the drawing code, which the board views show and edit: the
// highlight colour table (31 entries), the layer colour table (28 entries, one per layer type)
// and the printer palette.
#include <cstdint>

namespace qsb {

// Fills both tables with their defaults from the string table (highlight entries 0 .. 17 from
// "name:colour" texts 1300 + i with grey-scale colours from 1500 + i; layer entries from
// 1400 + i, grey-scale colours of types 0 .. 9 from 1600 + i), then writes the fixed colours.
// A text that is missing gives an empty name and colour 0.
void gsInitDefaultColors();
// The printer palette becomes grey scale.
void gsResetPalette();

}  // namespace qsb
