// The find window's search over the design centre's grids and the LookUp menu's commands.
#include "app/views/main_find.h"

#include "app/analysis/compare_catalogue.h"
#include "app/analysis/compare_report_find.h"
#include "app/analysis/compare_report_select.h"
#include "app/analysis/dft_analysis.h"
#include "app/base/grid_helpers.h"
#include "app/base/list_view_helpers.h"
#include "app/base/program_state.h"
#include "app/model/compare_part.h"
#include "app/model/compare_records.h"
#include "app/model/net_display.h"
#include "app/model/probe_net.h"
#include "app/views/current_item_page.h"
#include "app/views/main_views.h"
#include "app/views/quiet_step.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/rendering/arrow_marks.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_arrows.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Row `row` (from 0) becomes the grid's only selected and current row.
void FindSelectRow(platform::DataGrid* grid, int32_t row) {
  // Hits are counted from 1 and rows from 0, so callers subtract 1 where needed; a row below 0
  // selects nothing. The old selection is cleared first, so that the hit is the only row selected.
  if (!grid || row < 0) return;
  gsClearGridSelection(grid);
  gsSetGridSelBookmarks(*grid, {std::to_string(row)});
  gsSetGridRow(row, *grid);
}

// The kind of report on show decides which rows are searched. Each search starts one past the last
// hit: after a hit at 3 it begins at 4, and after a miss, which leaves 0, at 1. The result
// replaces the position, and a value below 1 means nothing was found.
void FindInCompareReport(MainFind& find, const std::string& text, bool wholeWord) {
  CompareReportSelection& sel = gCompareReport();
  MainViews* views = gfMainViews();
  switch (sel.TypeCode) {
    case kFamilyProbes:
      find.mlFindPos = gfFindCompareProbeRow(sel.Probe, &sel.Probes, text, wholeWord, find.mlFindPos + 1);
      if (find.mlFindPos >= 1) {
        // Probes are fetched by the position counted from 1, while the grid row is counted from 0:
        // a hit at 4 is Item(4) and row 3. The row is selected even when there is no main view to
        // show the probe in.
        if (auto probe = sel.Probes.Item(find.mlFindPos); probe && views)
          views->SetCurrentTP(probe->Fixture.get(), probe->Index, true, false, 0);
        FindSelectRow(find.compareProbesGrid, find.mlFindPos - 1);
      }
      break;
    case kFamilyParts:
      find.mlFindPos = gfFindComparePartRow(sel.Part, &sel.Parts, text, wholeWord, find.mlFindPos + 1);
      if (find.mlFindPos >= 1 && views) {
        // The parts list is indexed from 0, so a hit at 1 is element 0. A part without a board
        // part behind it still counts as a hit, but the view stays where it is.
        const auto& part = sel.Parts[static_cast<size_t>(find.mlFindPos - 1)];
        if (part && part->QXPart()) views->SetCurrentPart(part->QXPart(), true, false, nullptr);
      }
      break;
    case kFamilyNets:
      find.mlFindPos = gfFindCompareNetRow(sel.Net, &sel.Nets, text, wholeWord, find.mlFindPos + 1);
      if (find.mlFindPos >= 1 && views) {
        // Nets are indexed as parts are, and a record without a net leaves the view unchanged.
        const auto& net = sel.Nets[static_cast<size_t>(find.mlFindPos - 1)];
        if (net && net->mhrNet) views->SetCurrentNet(net->mhrNet, false, nullptr);
      }
      break;
    case kFamilyNetList:
      find.mlFindPos =
          gfFindCompareRecordRow(sel.NetList, &sel.NetListRows, text, wholeWord, find.mlFindPos + 1);
      if (find.mlFindPos >= 1) FindSelectRow(find.compareRecordsGrid, find.mlFindPos);
      break;
    default:
      find.mlFindPos = 0;  // no search for the other kinds
      break;
  }
}

void FindInDFTGrids(MainFind& find, const std::string& text, bool wholeWord) {
  clsDFTAnalysis* analysis = find.dftAnalysis ? find.dftAnalysis() : nullptr;
  // Only the "Pads" tab can be searched; a missing analysis or callback counts as a miss.
  if (!analysis || !find.dftTabKey || find.dftTabKey() != "Pads") {
    find.mlFindPos = 0;
    return;
  }
  // Without the callback no grid counts as visible, and the search then goes to the nets list.
  auto visible = [&](int32_t grid) { return find.dftGridVisible && find.dftGridVisible(grid); };
  // Grid 2 has precedence, then the nets list unless grid 5 is showing, which has no search. The
  // last position is handed over as it is, without the 1 added for the compare report.
  if (visible(2)) {
    find.mlFindPos = analysis->SearchTestPadGrid(text, find.mlFindPos, wholeWord);
    if (find.mlFindPos > 0) FindSelectRow(find.dftPadsGrid, find.mlFindPos - 1);
  } else if (!visible(5)) {
    find.mlFindPos = analysis->SearchNetsListGrid(text, find.mlFindPos, wholeWord);
    if (find.mlFindPos > 0) FindSelectRow(find.dftNetsGrid, find.mlFindPos - 1);
  } else {
    find.mlFindPos = 0;
  }
}

}  // namespace

// Only design view modes 4 and 5 have something to search; in other modes the position becomes 0
// and the message appears.
bool MainFind::Find(const std::string& text, bool /*columnFlag*/, bool wholeWord) {
  const int32_t design = Program().window.designViewMode;
  if (design == 4)
    FindInCompareReport(*this, text, wholeWord);
  else if (design == 5)
    FindInDFTGrids(*this, text, wholeWord);
  else
    mlFindPos = 0;
  if (mlFindPos >= 1) return true;
  platform::MsgBox("String not found!", platform::MsgBoxStyle::OK);
  // The position is set back to 0, so the next call starts at the top again.
  mlFindPos = 0;
  return false;
}

// Entries without a branch here do nothing, and an exception from a command ends it without a
// message.
void MainFind::psRunLookUp(int32_t index) {
  MainViews* views = gfMainViews();
  if (!views) return;
  auto board = views->CurrentCB();
  if (!board) return;
  try {
    if (index >= 0 && index <= 2) {
      if (openSearch) openSearch(index);
    } else if (index == 5) {
      if (!views->gFocusView) return;
      // A step that fails is passed over and the next one runs.
      auto step = [](const auto& run) { gfQuietStep(run); };
      // The tab is shown before the pads are stepped through and the focus is set, because the
      // focus step needs a grid that is on screen.
      step([&] {
        if (showPadsTab) showPadsTab();
      });
      platform::DataGrid* pads = CurrentPage().NetGrid(kNetPadsGrid);
      step([&] {
        if (views->gNetDisplay && pads)
          views->gNetDisplay->TabToPads(*pads, &views->Quorvex1(), &views->Quorvex2(), views->Quorvex2Visible(),
                                        views->gMyCB.get());
      });
      // Only a pads grid on screen receives the focus.
      step([&] {
        if (pads && pads->Shown()) pads->SetFocus();
      });
    } else if (index == 6) {
      const std::string name = platform::InputBox("Enter the pad name", "Find Pad Name", "");
      // An empty name ends the command without a message.
      if (name.empty()) return;
      qsb::Quorvex& view = views->Quorvex1();
      int32_t side = static_cast<int32_t>(view.Side());
      float x = 0, y = 0;
      std::shared_ptr<qsb::Layer> layer;
      int32_t pad = gfFindPadByName(board.get(), name, side, layer, x, y);
      // A result of 0 means not found. The search starts on the side shown and is repeated once on
      // the other: side 1 gives 2, and a different value gives 1. The layer is emptied in between,
      // so the second search starts as the first did.
      if (pad == 0) {
        side = side != 1 ? 1 : 2;
        layer = nullptr;
        pad = gfFindPadByName(board.get(), name, side, layer, x, y);
      }
      if (pad == 0) {
        platform::MsgBox("Could not find pad " + name + "!", platform::MsgBoxStyle::OK);
        return;
      }
      // By now the side is the one the pad was found on, which need not be the one shown before.
      // The arrow is set at the same point and side.
      view.SetSide(static_cast<qsb::qviSides>(side), x, y);
      qsb::ArrowArguments args;
      args.X = x, args.Y = y, args.Side = static_cast<qsb::qviSides>(side), args.Color = 0x00FF00;
      args.FromDirection = qsb::qviArrowDirection::qvFromLeft;
      args.ArrowType = qsb::qviArrowType::qvATPointerCrossTip;
      view.SetArrow(1, args, true);
    }
  } catch (...) {
  }
}

// One object is shared by the whole program and made on the first call. Its grids and callbacks
// are empty until they are set, so the code above checks them before use.
MainFind& gMainFind() {
  static MainFind find;
  return find;
}

}  // namespace qx
