// The board views' calls that reach their owners without the window's widgets: the revision
// compare's pairs and grid rows, the current nets and parts trees, the main schematic, the view
// port commands, the highlights and the board placement nodes of the project trees.
#include <memory>
#include <string>

#include "app/analysis/compare_catalogue.h"
#include "app/analysis/compare_pair_rows.h"
#include "app/analysis/compare_report_rows.h"
#include "app/base/project_trees.h"
#include "app/fixture/cutout_drawing.h"
#include "app/model/net_clicks.h"
#include "app/tree/node_refresh.h"
#include "app/views/current_trees.h"
#include "app/views/display_switches.h"
#include "app/views/main_views.h"
#include "app/views/main_views_calls.h"
#include "app/views/my_part_lookup.h"
#include "app/views/schematic_view.h"
#include "app/views/view_port_commands.h"
#include "platform/ui/tree_view.h"

namespace qx {

void MainViewsCalls::gsOrderComparePartPair(std::shared_ptr<clsPart>& part1, std::shared_ptr<clsPart>& part2) {
  qx::gsOrderComparePartPair(part1, part2);
}

void MainViewsCalls::gsOrderCompareNetPair(std::shared_ptr<clsNet>& net1, std::shared_ptr<clsNet>& net2) {
  qx::gsOrderCompareNetPair(net1, net2);
}

void MainViewsCalls::gsShowPartCompareRow(qsb::Part* part1, qsb::Part* part2) {
  qx::gsShowPartCompareRow(gfCompareGrid(kFamilyParts), part1 ? gfGetMyPart(part1) : nullptr,
                           part2 ? gfGetMyPart(part2) : nullptr);
}

void MainViewsCalls::gsShowNetCompareRow(qsb::Net* net1, qsb::Net* net2) {
  qx::gsShowNetCompareRow(gfCompareGrid(kFamilyNets), net1 ? gfGetMyNet(net1) : nullptr,
                          net2 ? gfGetMyNet(net2) : nullptr);
}

void MainViewsCalls::psSetPartTreeView(qsb::Part* part1, qsb::Part* part2) {
  if (platform::TreeView* tree = ProjectTree(trees::kCurrentParts)) qx::psSetPartTreeView(*tree, part1, part2);
}

void MainViewsCalls::psSetNetTreeView(qsb::Net* net1, qsb::Net* net2) {
  if (platform::TreeView* tree = ProjectTree(trees::kCurrentNets)) qx::psSetNetTreeView(*tree, net1, net2);
}

void MainViewsCalls::SetCurrentSchematic(qsb::CircuitBoard* board) {
  if (auto& schematic = MainSchematic()) schematic->SetCurrentSchematic(board);
}

void MainViewsCalls::FindSchematicText(const std::string& text, int32_t /*start*/) {
  if (auto& schematic = MainSchematic()) {
    schematic->gSchematicFindText = text;
    schematic->FindSchematicText(text, false);
  }
}

void MainViewsCalls::ClearAllHighlights() {
  if (MainViews* views = gfMainViews()) qx::ClearAllHighlights(*views);
}

void MainViewsCalls::psViewPortCommand(qsb::Quorvex* view, int32_t index) {
  if (MainViews* views = gfMainViews()) qx::psViewPortCommand(*views, view ? *view : views->Quorvex1(), index);
}

// The board's datum, place, rotation and outline texts in the fixture, board data and board
// definition trees after it moved.
void MainViewsCalls::gsRefreshCBPlacementNodes(qsb::CircuitBoard* board) {
  if (!board) return;
  for (int index : {trees::kFixture, trees::kCircuitBoard, trees::kCBDef})
    if (platform::TreeView* tree = ProjectTree(index)) gsRefreshCBPlacementTexts(*tree, *board);
}

// The cursor cancel of a placement mode (4 to 6, 30): the plate's placement ends and the board
// draw mode is applied anew.
// The plate's cursor end applies the board draw mode anew itself.
void MainViewsCalls::gsCancelPlateCursor() { qx::gsCancelPlateCursor(); }

}  // namespace qx
