#pragma once
// GenCAD 1.4 export of one board: header, outline, pads, pad stacks, shapes, devices,
// components, layers, signals, tracks, routes, holes and test pins. The writer keeps every name
// and number it derives (pad and stack names, shapes, rotations, layer names, via names) in its
// own state for the one save, so writing a file leaves the board as it was.
#include <string>

namespace platform {
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;

// Writes the board to the file through a save file (an existing file stays when writing fails).
// With `useOutlineLayer` the outline layer is preferred to the outline polygon for $BOARD.
// False when the file could not be written.
bool gsWriteGenCAD(CircuitBoard& board, const std::string& filePath, bool useOutlineLayer);
// The same text into any writer (the date in $HEADER is today's).
void gsWriteGenCADText(CircuitBoard& board, platform::TextWriter& out, bool useOutlineLayer);

// A name holding a blank between double quotes, any other name unchanged.
std::string pfQuoteGenCADName(const std::string& name);
// A value with an engineering suffix: 4700 "4.7K", 1E-07 "100n", 0.5 ".5", 0 "0".
std::string pfFormatEngineering(float value);

}  // namespace qsb
