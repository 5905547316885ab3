#pragma once
// The board data editor's outline menus: the Outline menu of a board's outline polygon (from the
// project tree's outline node), the vertex menu of one vertex (a vertex node, or a vertex under
// the mouse) and the line menu of a line under the mouse. They change the board's polygon at
// once, redraw and refresh the outline nodes through the calls given, and mark the project
// changed exactly when the outline changed.
#include <cstdint>
#include <functional>
#include <string>

namespace qsb {
class CircuitBoard;
class GCPolyGon;
}  // namespace qsb

namespace qx {

struct BoardOutlineCalls {
  std::function<void()> redraw;
  // The outline nodes of the current board's trees built again (the flag: keep them expanded).
  std::function<void(bool)> refreshNodes;
  // The main window's outline drawing mode (mouse mode 71).
  std::function<void()> startDrawing;
};

// The item chosen from the Outline menu (-1 none, 20 "Visible"); the menu is prepared from the
// outline (enabled items) before it pops up. A missing outline: "The circuit board has no
// outline." and nothing else.
int32_t RunOutlineMenu(qsb::GCPolyGon* outline, qsb::CircuitBoard* board, const BoardOutlineCalls& calls);
// The vertex menu for vertex i (the last field of a vertex node's key).
int32_t RunOutlineVertexMouseMenu(qsb::GCPolyGon* outline, int32_t vertex, const BoardOutlineCalls& calls);
int32_t RunOutlineVertexMenu(qsb::GCPolyGon* outline, const std::string& nodeKey, const BoardOutlineCalls& calls);
// "Add Vertex" inserts a line-to vertex at (x, y) as vertex v; then every vertex is selected.
int32_t RunOutlineLineMenu(qsb::GCPolyGon* outline, int32_t vertex, float x, float y, const BoardOutlineCalls& calls);

}  // namespace qx
