// The compare grid's row of a part or net pair, and a view turned to a net.
#include "app/analysis/compare_pair_rows.h"

#include <string>

#include "app/analysis/compare_report_rows.h"
#include "app/analysis/compare_report_select.h"
#include "app/base/grid_helpers.h"
#include "app/model/compare_part.h"
#include "app/model/layer_lookups.h"
#include "app/model/probe_net.h"
#include "boardlib/nets/net.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/data_grid.h"

namespace qx {

namespace {

// The bookmark is the 0-based list position as decimal text, the same form gsReadCompareRows gives
// the grid, so position 4 is selected as "4". A different form here would select nothing the grid
// knows.
void PairRowsSelect(platform::DataGrid& grid, int32_t position) {
  gsSetGridSelBookmarks(grid, {std::to_string(position)});
  gsSetGridRow(position, grid);
}

}  // namespace

// Starts out empty and is assigned through the returned reference, which is why gfCompareGrid
// tests it before the call.
std::function<platform::DataGrid*(int32_t family)>& CompareGridLookup() {
  static std::function<platform::DataGrid*(int32_t)> lookup;
  return lookup;
}

platform::DataGrid* gfCompareGrid(int32_t family) {
  const auto& lookup = CompareGridLookup();
  return lookup ? lookup(family) : nullptr;
}

void gsShowPartCompareRow(platform::DataGrid* grid, const std::shared_ptr<clsPart>& part1,
                          const std::shared_ptr<clsPart>& part2) {
  if (!grid) return;
  try {
    gsClearGridSelection(grid);
    if (!part1 && !part2) return;
    const auto& parts = gCompareReport().Parts;
    for (size_t i = 0; i < parts.size(); ++i) {
      const std::shared_ptr<clsPart>& entry = parts[i];
      if (!entry) continue;
      const auto partner = entry->ListPart();
      // With part 1 given, the partner must agree too, so part 1 with a null part 2 fits an entry
      // that has no partner. With part 1 absent, the entry itself must be part 2 and its partner
      // is not looked at.
      const bool match = (part1 && entry == part1 && partner == part2) || (!part1 && entry == part2);
      if (!match) continue;
      PairRowsSelect(*grid, static_cast<int32_t>(i));
      return;
    }
  } catch (...) {
  }
}

void gsShowNetCompareRow(platform::DataGrid* grid, const std::shared_ptr<clsNet>& net1,
                         const std::shared_ptr<clsNet>& net2) {
  if (!grid) return;
  try {
    gsClearGridSelection(grid);
    if (!net1 && !net2) return;
    const auto& nets = gCompareReport().Nets;
    for (size_t i = 0; i < nets.size(); ++i) {
      if (!nets[i]) continue;
      // The ordering works on local copies, so the report's own entry keeps its place. It can
      // leave a empty for a net listed from board 2 alone, which the second half of the match
      // covers.
      std::shared_ptr<clsNet> a = nets[i], b = nets[i]->MatchingNet.lock();
      gsOrderCompareNetPair(a, b);
      const bool match = (a && a == net1 && b == net2) || (!a && b && b == net2 && !net1);
      if (!match) continue;
      PairRowsSelect(*grid, static_cast<int32_t>(i));
      return;
    }
  } catch (...) {
  }
}

bool gfIsPointOnNet(qsb::Quorvex& view, const qsb::Net* net, float& x, float& y) {
  if (!net) return false;
  const int32_t shown = view.Side() == qsb::qviSides::qvBottom ? 2 : 1;
  // 3 - shown is the opposite side: 1 gives 2 and 2 gives 1. The shown side comes first, so the
  // view flips over just when that side has no pad of the net.
  for (int32_t side : {shown, 3 - shown}) {
    float px = 0, py = 0;
    if (!gfLocateNetOnSide(net->CircuitBoard(), net->Name(), side, px, py)) continue;
    x = px, y = py;
    view.SetSide(static_cast<qsb::qviSides>(side), px, py);
    return true;
  }
  return false;
}

}  // namespace qx
