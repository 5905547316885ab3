#pragma once
// A board's schematic: sheets loaded from DXF or HPGL files into the board's drawings, keyed by
// the file's name, and the PDF document assigned to the board and opened outside the program.
#include <memory>
#include <string>

#include "boardlib/enums/layers.h"

namespace qsb {
class CircuitBoard;
class Drawing;
class Drawings;
}  // namespace qsb

namespace qx {

struct CommonDialog;

// The first key of name, name1, name2, ... that no drawing of the collection holds.
std::string gfGetUniqueDrawingKey(const std::string& name, const qsb::Drawings& drawings);

// Asks for a DXF (qvLLFDXF) or HPGL (any other format) schematic file and loads it onto the board
// as a new visible schematic sheet named by the file's title without blanks. Null when no file
// is chosen or there is no board. The project is marked changed.
std::shared_ptr<qsb::Drawing> gfLoadSchematicDrawing(CommonDialog& dialog, qsb::qviLoadLayerFormat format,
                                                     qsb::CircuitBoard* board);

// Asks for the board's PDF schematic ("Current Adobe Acrobat Schematic"), starting at the one
// stored; true when one was chosen (the project is marked changed then).
bool gfAssignPDFSchematic(CommonDialog& dialog, qsb::CircuitBoard* board);

// Opens the board's PDF schematic: with the reader the setting "Acrobat" names (the document its
// one argument, no shell), else with the desktop's handler. Says "Could not find Adobe
// AcroRd32.exe." when the named reader is missing, "No Schematic File Selected!" without a
// document and "Could not find <path>!" when the document is missing. True when it was started.
bool gsViewPDFSchematic(qsb::CircuitBoard* board);

// The "Schematic" pop-up of the board menus: load a DXF (0) or HPGL (1) sheet and show it, or
// assign the PDF document (2); the main window's schematic area follows.
void RunLoadSchematicMenu(int index, CommonDialog& dialog);

}  // namespace qx
