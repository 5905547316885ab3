// The compare report panel of the revision manager: start-up, the report combos and list around a
// compare, the shown grid and its columns, the bead merge button, navigation in the grid.
#include <algorithm>
#include <exception>

#include "app/analysis/compare_catalogue.h"
#include "app/analysis/compare_report_list.h"
#include "app/analysis/compare_report_select.h"
#include "app/analysis/compare_state.h"
#include "app/base/grid_helpers.h"
#include "app/model/compare_layer.h"
#include "app/model/compare_records.h"
#include "app/views/current_item_page.h"
#include "app/views/design_centre.h"
#include "app/views/main_views.h"
#include "app/views/revision_manager.h"
#include "app/views/main_find.h"
#include "platform/ui/data_grid.h"

namespace qx {

namespace {

// Runs one step of a panel update and swallows any std::exception, so that a failing step does not
// keep the later ones from running. Exceptions of other types still pass through.
template <class F>
void PanelStep(F&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

// Places the report list on the left and the grid with its caption on the right, with margins of
// 40. Example: toolbar height 600 at top 0, combo and caption height 300, splitter at 3000 and a
// panel of 10000 by 8000 give a list at (40, 1020) sized 2960 by 6940, a grid at (3040, 640) sized
// 6920 by 6940, and a caption at top 7600.
RevisionPanelLayout gfRevisionPanelLayout(const RevisionPanelMetrics& m) {
  constexpr double kM = 40;
  // A panel too small for its margins gives sizes of 0 instead of negative ones: a splitter at 20
  // would otherwise make a list of width -20.
  const auto size = [](double v) { return std::max(v, 0.0); };
  RevisionPanelLayout l;
  const double toolbarH = m.toolbar0.Height;
  l.list = {kM, toolbarH + m.comboHeight + 3 * kM, size(m.splitterLeft - kM),
            size(m.scaleHeight - toolbarH - m.comboHeight - 4 * kM)};
  l.groupCombo = {kM, m.toolbar0.Top + toolbarH + kM, size(l.list.Width / 2 - kM / 3), m.comboHeight};
  l.grid = {l.list.Left + l.list.Width + kM, l.groupCombo.Top, size(m.scaleWidth - l.list.Width - 3 * kM),
            size(m.scaleHeight - 4 * kM - toolbarH - m.captionHeight)};
  // The two columns take 98 percent of the list: a width of 1000 gives 830 and 150 and leaves 20
  // free.
  l.reportColumnWidth = 0.83 * l.list.Width;
  l.countColumnWidth = 0.15 * l.list.Width;
  l.caption = {l.grid.Left, l.grid.Top + l.grid.Height + 20, l.grid.Width, m.captionHeight};
  return l;
}

void RevisionManager::psResizeRevisionView(const RevisionPanelMetrics& metrics) {
  PanelStep([&] { layout_ = gfRevisionPanelLayout(metrics); });
  PanelStep([&] {
    lsvCompare.SetColumnWidth(0, static_cast<int32_t>(layout_.reportColumnWidth));
    lsvCompare.SetColumnWidth(1, static_cast<int32_t>(layout_.countColumnWidth));
  });
  Changed();
}

platform::DataGridSource* RevisionManager::GridSource(int32_t index) const {
  // An index outside the grid array throws std::out_of_range. The manager keeps ownership of the
  // source, so a grid must not use it after the manager is gone.
  return sources_.at(static_cast<size_t>(index)).get();
}

void RevisionManager::SetGrid(int32_t index, platform::DataGrid* grid) {
  // The slot is filled before the source is attached, because the nets source reads its grid
  // through this slot and may be asked for rows at once. A null grid only empties the slot.
  grids_.at(static_cast<size_t>(index)) = grid;
  if (grid) grid->SetSource(GridSource(index));
}

void RevisionManager::InitRevisions() {
  PanelStep([&] { gsInitCompareReportColumns(lsvCompare); });
  PanelStep([&] { gsInitCompareReportGroups(); });
  // The current-item page's Net tab strip goes to the front of its frame.
  PanelStep([&] {
    if (CurrentPage().bringTabStripToFront) CurrentPage().bringTabStripToFront(1);
  });
  // The group combo is filled after the groups are set up and before its index is chosen further
  // down; an index set on an empty combo would have no entry to select.
  PanelStep([&] { gsFillCompareReportGroups(cmbCompareReports[0]); });
  int32_t group = 0;
  PanelStep([&] { group = gfGetCompareReportGroupSetting(); });
  PanelStep([&] {
    // A stored group that no longer exists falls back to the first: with 4 groups, both -1 and 4
    // become 0. If reading the setting throws, group keeps its starting value of 0.
    if (group < 0 || group >= static_cast<int32_t>(CompareReportGroups().size())) group = 0;
    gsSetCurrentCompareGroup(group);
    cmbCompareReports[0].SetListIndex(group);
  });
  lsvCompare.SetCheckBoxes(true);
  Changed();
}

void RevisionManager::psInitRevisionToolbars() {
  tbRevisions[1].visible = false;
  if (RevisionButton* show = tbRevisions[0].Find("ListShow")) show->visible = false;
  Changed();
}

void RevisionManager::RefreshCompareList() {
  // After a finished compare, both combos are enabled and the current group's reports are listed
  // with the first one selected. Without one, the combos are disabled and the reports emptied, so
  // no result of an earlier compare stays on view.
  if (gCompareState().CompareRunDone) {
    PanelStep([&] { gsFillCompareReportList(cmbCompareReports[1], gfCurrentCompareGroup()); });
    PanelStep([&] { gsListCompareReport(lsvCompare, 0); });
    PanelStep([&] { cmbCompareReports[1].SetListIndex(0); });
    cmbCompareReports[0].SetEnabled(true);
    cmbCompareReports[1].SetEnabled(true);
  } else {
    cmbCompareReports[0].SetEnabled(false);
    cmbCompareReports[1].SetEnabled(false);
    cmbCompareReports[1].Clear();
    PanelStep([&] { lsvCompare.Clear(); });
  }
  Changed();
}

// Shows one grid and hides the rest. An index out of range hides them all and sets the report type
// to -1, which SetCompareReportView relies on before it indexes by type.
void RevisionManager::ShowGrid(int32_t index) {
  for (int32_t i = 0; i < kCompareGridCount; ++i) gridVisible_[static_cast<size_t>(i)] = i == index;
  reportType_ = index >= 0 && index < kCompareGridCount ? index : -1;
}

void RevisionManager::SetCompareReportInitialView(int32_t type, const std::string& /*title*/) {
  if (type < 0) lsvCompare.Clear();
  // All grids are hidden while the selection is emptied, and each attached one is refreshed
  // afterwards, so that none keeps rows of the old report. The grid of the new type is shown last;
  // a negative type leaves them hidden and clears the report list too.
  ShowGrid(-1);
  CompareReportSelection& sel = gCompareReport();
  sel.Probes.Clear();
  sel.Parts.clear();
  sel.Nets.clear();
  sel.NetListRows.clear();
  sel.Layer.reset();
  for (platform::DataGrid* grid : grids_)
    if (grid) grid->Refresh();
  if (type >= 0) ShowGrid(type);
  lblCompare.clear();
  gMainFind().mlFindPos = 0;
  Changed();
}

void RevisionManager::SetCompareReportView(int32_t type, const std::string& name, int32_t /*rows*/,
                                           const std::vector<bool>& shown, const std::vector<float>& /*widths*/,
                                           const std::string& description) {
  ShowGrid(type);
  // Stays null for a type out of range or a grid not attached, and then the column settings are
  // left alone.
  platform::DataGrid* grid = reportType_ >= 0 ? Grid(reportType_) : nullptr;
  if (grid) {
    grid->Refresh();
    // Column 0 stays as it is; columns past the array are shown.
    std::vector<bool>& columns = columnsShown[static_cast<size_t>(reportType_)];
    // Every column starts as shown, with at least one entry even for a grid without columns.
    // Example: 5 columns and a shown array of {false, false, true} give true, false, true, true,
    // true.
    columns.assign(static_cast<size_t>(std::max(grid->ColumnCount(), 1)), true);
    for (int32_t j = 1; j < grid->ColumnCount(); ++j)
      columns[static_cast<size_t>(j)] = j >= static_cast<int32_t>(shown.size()) || shown[static_cast<size_t>(j)];
  }
  const std::string caption = gfBuildCompareReportDesc(type, name, description);
  RevisionButton* merge = tbRevisions[0].Find("Merge");
  if (merge) {
    // Only type 4 offers the bead merge. For other types the button is disabled but keeps whatever
    // menu it had.
    if (type == 4) {
      merge->menu = {{"Merge All Beads", "MAB"}, {"Merge Selected Beads", "MSB"}};
      merge->enabled = true;
    } else {
      merge->enabled = false;
    }
  }
  lblCompare = caption;
  // The find position belongs to the rows of the former report, so a search in the new one begins
  // again from the start.
  gMainFind().mlFindPos = 0;
  if (type == 0) {
    const RevisionButton* highlight = tbRevisions[0].Find("HighlightProbes");
    if (highlight && highlight->value == 1) {
      // The probes of the report now shown, which the report selection has just listed.
      std::vector<std::shared_ptr<clsProbe>> probes;
      for (const auto& probe : gCompareReport().Probes)
        if (probe) probes.push_back(probe);
      gsColorCompareProbes(probes, probeHighlightColor);
      views_.RedrawViewPorts();
    }
  }
  Changed();
}

void RevisionManager::psMoveCompareGridRow(int32_t move) {
  // Only the first visible grid is served: every path below returns once it is found.
  for (int32_t i = 0; i <= 5; ++i) {
    if (!gridVisible_[static_cast<size_t>(i)]) continue;
    platform::DataGrid* grid = Grid(i);
    if (!grid) return;
    grid->SetFocus();
    const CompareReportSelection& sel = gCompareReport();
    int32_t last = -1;
    // The row count comes from the report selection, not from the grid. With 12 probes, last is
    // 11, and only move 3 uses it; an empty report moves nothing.
    bool present = true;
    switch (i) {
      case 0:
        present = sel.Probes.Count() > 0;
        last = sel.Probes.Count() - 1;
        break;
      case 1:
        present = !sel.Parts.empty();
        last = static_cast<int32_t>(sel.Parts.size()) - 1;
        break;
      case 2:
        present = !sel.Nets.empty();
        last = static_cast<int32_t>(sel.Nets.size()) - 1;
        break;
      case 3:
      case 4:
        // Grids 3 and 4 both take their rows from the one compared layer in the selection, which
        // is null when no such report is chosen.
        present = sel.Layer != nullptr;
        last = sel.Layer ? sel.Layer->ReportCount - 1 : -1;
        break;
      default:
        present = !sel.NetListRows.empty();
        last = static_cast<int32_t>(sel.NetListRows.size()) - 1;
        break;
    }
    if (!present) return;
    // The start makes the first row current (the helper's top only scrolls there).
    if (move == 0)
      gsMoveGridRow(*grid, 3, 0);
    else
      gsMoveGridRow(*grid, static_cast<int16_t>(move), move == 3 ? last : 0);
    return;
  }
}

}  // namespace qx
