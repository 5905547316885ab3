// Clicks on the board outline's nodes: the outline node selects the whole outline (the right
// button opens the board editor's outline menu), a vertex node points at the vertex and a contour's
// "Start At" node selects that contour.
#include <memory>
#include <string>

#include "app/tree/node_refresh.h"
#include "app/base/main_window_services.h"
#include "app/base/tree_nodes.h"
#include "app/base/units.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "app/model/board_outline_polygon.h"
#include "app/tree/outline_layer_nodes.h"
#include "app/views/tree_click_calls.h"
#include "app/views/tree_item_clicks.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// The number at the start of a text ("." the decimal point); 0 when there is none.
float OutlineTextNumber(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return 0;
  size_t end = first;
  while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                               ((text[end] == '-' || text[end] == '+') && end == first)))
    ++end;
  double value = 0;
  return platform::TryParseDouble(text.substr(first, end - first), value) ? static_cast<float>(value) : 0.0f;
}

}  // namespace

void gsOutlineNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button,
                        qsb::CircuitBoard& board) {
  auto polygon = gfGetCBOutlinePolyGon(&board);
  TreeClickState().selectedOutline = polygon;
  if (!polygon) return;
  if (button == 1) {
    polygon->SetVisible(true);
    gsSelectPolyGonVertices(polygon.get(), true);
    MainWindow().RedrawViewPorts();
  } else if (button == 2) {
    const std::string key = node.Key();
    TreeClicks().RunOutlineMenu(*polygon, node);
    if (!tree.Exists(key)) return;
    tree.SetText(key, gfGetCBOutlineText(&board));
    // The outline menu's "Delete Outline" collapses the outline node (its children are rebuilt on
    // the next expansion).
    if (polygon->VertexCount() == 0) tree.SetExpanded(key, false);
  }
}

void gsOutlineVertexNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button,
                              qsb::CircuitBoard& board) {
  auto polygon = gfGetCBOutlinePolyGon(&board);
  if (!polygon) return;
  polygon->SetVisible(true);
  // The place after the first ":" (the whole text without one), at least two pieces split at ",":
  // a node without them (a vertex kind that gets no text) points at nothing, selects nothing and
  // opens no menu.
  const std::string& text = node.Text();
  const size_t colon = text.find(':');
  const std::string place = colon == std::string::npos ? text : text.substr(colon + 1);
  const size_t comma = place.find(',');
  if (comma == std::string::npos) return;
  const size_t next = place.find(',', comma + 1);
  const float x = gfConvDisplayUnitsToInches(OutlineTextNumber(place.substr(0, comma)), 0);
  const float y = gfConvDisplayUnitsToInches(
      OutlineTextNumber(place.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1)), 0);
  MainWindow().SetViewArrow(x, y, 4, true);
  if (platform::ContainsNoCase(text, "Start")) {
    std::string last = node.Key();
    while (!last.empty() && last.back() == '|') last.pop_back();
    last = last.substr(last.rfind('|') == std::string::npos ? 0 : last.rfind('|') + 1);
    int32_t n = 0;
    if (platform::TryParseInt32(last, n)) {
      gsSelectPolyGonContour(polygon.get(), n);
      gsHighlightOutlineContourNodes(tree, node);
      MainWindow().RedrawViewPorts();
    }
  }
  if (button != 2) return;
  const std::string parent = node.Parent() ? node.Parent()->Key() : std::string();
  TreeClicks().RunOutlineVertexMenu(*polygon, node);
  // The vertex menu given a node ends by collapsing and expanding its parent (the outline node,
  // whose vertex nodes are rebuilt from the outline) and redrawing.
  if (!parent.empty() && tree.Exists(parent)) {
    tree.SetExpanded(parent, false);
    tree.SetExpanded(parent, true);
  }
  MainWindow().RedrawViewPorts();
}

}  // namespace qx
