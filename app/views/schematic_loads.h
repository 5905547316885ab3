#pragma once
// Schematic sheets and the schematic document of a board: a DXF or HPGL file loaded as a new
// visible schematic drawing of the board, and the PDF schematic the board names. The circuit
// board pop-up's "Load" > "Schematic" items.
#include <cstdint>
#include <memory>
#include <string>

#include "boardlib/enums/layers.h"

struct CommonDialog;

namespace qsb {
class CircuitBoard;
class Drawing;
class Drawings;
}  // namespace qsb

namespace qx {

// The name itself when no drawing's key is the name or the name followed by a digit (and
// anything); else the name followed by the count of such keys: Sheet, Sheet1, Sheet2.
std::string gfGetUniqueDrawingKey(const std::string& name, qsb::Drawings& drawings);
// Asks for a DXF (format 3) or HPGL file and adds it to the board's drawings as a visible
// schematic sheet named after the file's title without blanks; none when cancelled or without a
// board.
std::shared_ptr<qsb::Drawing> gfLoadSchematicDrawing(CommonDialog& dialog, qsb::qviLoadLayerFormat format,
                                                     qsb::CircuitBoard* board);
// Asks for the board's PDF schematic, starting at the one it names; true when one was chosen.
bool gfAssignPDFSchematic(CommonDialog& dialog, qsb::CircuitBoard* board);
// "mnuLoadSchematic": 0 DXF, 1 HPGL, 2 the Acrobat file; the schematic area shows the result.
void gsLoadSchematicMenu(int16_t index);
void gsInstallSchematicLoads();

}  // namespace qx
