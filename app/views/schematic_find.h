#pragma once
// The text search over a board's schematic sheets: each sheet's own texts, then the texts of its
// drawing layers, sheet after sheet from the current one, wrapping to the first.
#include <cstdint>
#include <memory>
#include <string>

namespace qsb {
class CircuitBoard;
class Drawing;
}  // namespace qsb

namespace qx {

// Where the last hit was, so that a find-next goes on from there: the sheet (from 1 in the
// board's drawings), the text collection (0 the sheet's own, else its layer from 1), the text
// object in that collection (from 1) and the next entry of that object to try (0 at the start).
struct SchematicFindPosition {
  int32_t sheet = 1;
  int32_t layer = 0;
  int32_t object = 1;
  int32_t entry = 0;
};

// Searches the board's sheets for the text (each text object's Find). Unless this is a find-next
// over all sheets, the search begins at the current sheet. On a hit, sheet, x and y are the
// sheet and the text's point and the position is kept for the next find.
bool gfFindSchematicText(qsb::CircuitBoard& board, const std::shared_ptr<qsb::Drawing>& current,
                         const std::string& text, bool findNext, bool currentSheetOnly, SchematicFindPosition& at,
                         std::shared_ptr<qsb::Drawing>& sheet, float& x, float& y);

}  // namespace qx
