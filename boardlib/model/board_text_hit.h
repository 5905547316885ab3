#pragma once
// The board's texts under a click: the text step of the board's hit test
// (CircuitBoard::pfHitTestBoard), measured on the view's surface.
namespace platform {
class DrawingSurface;
}

namespace qsb {

class CircuitBoard;
struct BoardHit;

// The first visible text object of the board with a text line at (x, y), measured in the
// surface's font within its visible area (its scale, each pair in ascending order): goes into
// `out` (object and index); the hit test raises ClickedOnTextObject for it. True when found.
bool gfHitTestBoardTexts(CircuitBoard& board, const platform::DrawingSurface& surface, float x, float y,
                         BoardHit& out);

}  // namespace qsb
