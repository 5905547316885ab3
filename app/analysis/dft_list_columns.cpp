/*
 * Keeps the column widths of the panel's lists in step with the width of the list. The stored
 * width is turned into target widths, the current ones are compared with them, and only a mismatch
 * leads to resizing.
 */
#include "app/analysis/dft_list_columns.h"

#include <cmath>
#include <vector>

#include "app/base/list_view_helpers.h"
#include "platform/ui/list_view.h"

namespace qx {
namespace {

std::vector<float> DftListColumnPercents(int32_t list) {
  switch (list) {
    case 1: return {70, 20};
    case 3: return {25, 10, 10, 10, 10, 30};
    case 4: return {45, 15, 15, 15};
    default: return {50, 20, 20};
  }
}

}  // namespace

void DftSizeListColumns(int32_t list, platform::ListView& view, int32_t width) {
  if (list < 0 || list > 8) return;
  view.SetWidth(width);
  const std::vector<float> percents = DftListColumnPercents(list);
  // The width is read back from the view, so the shares follow what it holds. At 200, list 1 gets
  // 140 and 40.
  const auto w = static_cast<float>(view.Width());
  const auto share = [w](float percent) { return static_cast<int32_t>(std::lround(w * percent * 0.01f)); };
  bool sized = true;
  // Compares only columns that exist, so a list without columns counts as sized.
  for (size_t c = 0; c < percents.size() && c < view.Columns().size(); ++c)
    if (view.Columns()[c].width != share(percents[c])) sized = false;
  if (sized) return;
  switch (list) {
    case 1: gsSizeListViewColumns2(view); break;
    case 4: gsSizeListViewColumns4(view); break;
    case 3:
      // Six columns: set one by one.
      for (size_t c = 0; c < percents.size(); ++c) view.SetColumnWidth(c, share(percents[c]));
      break;
    default: gsSizeListViewColumns3(view); break;
  }
}

}  // namespace qx
