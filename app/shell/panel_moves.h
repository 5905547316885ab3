#pragma once
// The boards of the current product moved as one panel: centred on a rectangle, or dragged with
// the mouse in the main view; the plate items on the boards move with them.
#include <cstdint>

namespace qsb {
class CircuitBoards;
}

namespace qx {

// The main window's cursor mode of the panel move.
inline constexpr int32_t kPanelMoveCursorMode = 37;

// Moves the plate items on the boards, then the boards, so that the boards' centre lies on the
// rectangle's centre (X2 < X1 gives the same centre).
void gsCenterBoardsInRect(float x1, float y1, float x2, float y2, qsb::CircuitBoards& boards);
// At the mouse-down of the panel move: the panel's outline becomes the main view's drag shape.
void gsStartPanelMove();
// At the mouse-up: the plate items, then the current product's boards, move so that the panel's
// centre lies on X, Y. A panel without trace layers has no centre and is not moved.
void gsEndPanelMove(float x, float y);

}  // namespace qx
