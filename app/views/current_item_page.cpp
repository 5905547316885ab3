// The current-item page's grids: rows, the event protocol and the row selections.
#include "app/views/current_item_page.h"


#include <stdexcept>

#include "app/analysis/compare_pair_rows.h"
#include "app/analysis/compare_report_find.h"
#include "app/analysis/compare_report_grids.h"
#include "app/analysis/compare_report_rows.h"
#include "app/base/grid_helpers.h"
#include "app/base/input_prompts.h"
#include "app/base/units.h"
#include "app/model/compare_part.h"
#include "app/model/compare_records.h"
#include "app/model/net_display.h"
#include "app/model/probe_net.h"
#include "app/probes/part_separation.h"
#include "app/probes/probe_keepout.h"
#include "app/views/main_views.h"
#include "app/views/view_names.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_arrows.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

// Every number other than 2 means the first view. Null without installed main views, which turns
// the GridPointing calls into no-ops.
qsb::Quorvex* PageView(int32_t view) {
  MainViews* views = gfMainViews();
  if (!views) return nullptr;
  return view == 2 ? &views->Quorvex2() : &views->Quorvex1();
}

}  // namespace

// Probes and alternates share one caption list because their rows have the same form. Index 3
// belongs to no grid and gets the empty list. The lists are static, so the returned reference
// stays valid.
const std::vector<std::string>& gfNetGridCaptions(int32_t index) {
  static const std::vector<std::string> kPins{"CB", "Part", "Pin", "BScan"};
  static const std::vector<std::string> kProbes{"CB", "Probe", "Size", "Side", "Pad", "DFT Status"};
  static const std::vector<std::string> kPads{"CB", "Name", "Type", "ICT Access", "Size",
                                              "Side", "X", "Y", "Probe", "Alt"};
  static const std::vector<std::string> kNone;
  switch (index) {
    case kNetPinsGrid: return kPins;
    case kNetProbesGrid:
    case kNetAltsGrid: return kProbes;
    case kNetPadsGrid: return kPads;
    default: return kNone;
  }
}

const std::vector<std::string>& gfPinsGridCaptions(int32_t index) {
  static const std::vector<std::string> kPins{"CB", "Pin", "Net", "Probes", "ICT Pads", "BScan"};
  static const std::vector<std::string> kProperties{"CB", "Property", "Value"};
  return index == kPartPinsGrid ? kPins : kProperties;
}

// The pads grid has no tag and gets the empty text like an unknown index.
std::string gfNetGridTag(int32_t index) {
  switch (index) {
    case kNetPinsGrid: return "Pins";
    case kNetProbesGrid: return "Probes";
    case kNetAltsGrid: return "Alternates";
    default: return "";
  }
}

std::string gfPinsGridTag(int32_t index) { return index == kPartPinsGrid ? "Pins" : "Properties"; }

// ---- Row sources ----

void PageNetPadsSource::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& start, bool prior) {
  // Without a net display the buffer has to be told that it got no rows, so that the grid shows
  // none.
  MainViews* v = gfMainViews();
  if (v && v->gNetDisplay)
    v->gNetDisplay->UnboundReadData(buffer, start, prior);
  else
    buffer.SetRowsFilled(0);
}

void PagePartPropertiesSource::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& start,
                                               bool prior) {
  const auto& rows = gPartCompareDetails();
  // Each grid row carries both compared parts, one above the other: the board column reads 1 over
  // 2, and label and value join part 1's text with part 2's. A click's RowHalf later tells which
  // of the two was meant.
  gsReadShownPairRows(static_cast<int32_t>(rows.size()), buffer, start, prior, [&](int32_t i) {
    const PartDetailRow& r = rows[static_cast<size_t>(i)];
    return std::vector<std::string>{gfJoinWithCR("1", "2"), gfJoinWithCR(r.Label[0], r.Label[1]),
                                    gfJoinWithCR(r.Value[0], r.Value[1])};
  });
}

// ---- Pointing: the installed main views ----

bool GridPointing::ViewsLocked() {
  MainViews* v = gfMainViews();
  return v && v->ViewsLocked();
}
bool GridPointing::SecondVisible() {
  MainViews* v = gfMainViews();
  return v && v->Quorvex2Visible();
}
void GridPointing::SetHideViews(int32_t view, bool hide) {
  if (qsb::Quorvex* q = PageView(view)) q->SetHideView(hide);
}
void GridPointing::Redraw(int32_t view) {
  if (qsb::Quorvex* q = PageView(view)) q->Redraw();
}
void GridPointing::RedrawViewPorts() {
  if (MainViews* v = gfMainViews()) v->RedrawViewPorts();
}
// The net's copper: a pad on the conductor layer of the side the view shows, else on the other
// side; the view turns to that side centred on it. No copper on either side: false.
bool GridPointing::LocateNet(int32_t view, clsNet* net, float& x, float& y) {
  // The wrapper, the net inside it and that net's board must all be there before the search,
  // because the pointers are followed without further checks.
  if (!net || !net->mhrNet || !net->mhrNet->CircuitBoard()) return false;
  qsb::Quorvex* q = PageView(view);
  return q && gfIsPointOnNet(*q, net->mhrNet.get(), x, y);
}
void GridPointing::SetArrow1(int32_t view, float x, float y, bool anySide) {
  MainViews* v = gfMainViews();
  qsb::Quorvex* q = PageView(view);
  if (!v || !q) return;
  qsb::ArrowArguments args;
  // Without anySide the arrow goes on the side the view shows at this moment, so a view that has
  // to turn must be turned before this call.
  args.X = x, args.Y = y, args.Side = anySide ? qsb::qviSides::qvAny : q->Side(), args.Color = v->gArrowColor;
  args.ArrowType = static_cast<qsb::qviArrowType>(v->gArrowType);
  args.ArrowWidth = static_cast<int16_t>(v->gArrowWidth);
  q->SetArrow(1, args, true);
}
void GridPointing::HideArrow1(int32_t view) {
  if (qsb::Quorvex* q = PageView(view)) q->SetArrow(1, qsb::ArrowArguments{}, false);
}
void GridPointing::TurnView(int32_t view, int32_t side, float x, float y) {
  if (qsb::Quorvex* q = PageView(view)) q->SetSide(static_cast<qsb::qviSides>(side), x, y);
}
void GridPointing::MarkPart(float x, float y, int32_t side) {
  // Takes no view number: the main views decide where the mark appears.
  if (MainViews* v = gfMainViews()) v->gsSetPinArrow(x, y, side, true);
}
void GridPointing::PointToPin(int32_t view, qsb::Part* part, const std::string& pin, bool keepView, bool& moved) {
  if (qsb::Quorvex* q = PageView(view)) gsPointToPin(part, pin, *q, keepView, moved);
}
void GridPointing::SetCurrentNet(clsNet* net1, clsNet* net2) {
  MainViews* v = gfMainViews();
  if (!v) return;
  // The first net wins; the second is used only when there is no first.
  clsNet* net = net1 ? net1 : net2;
  if (net && net->mhrNet) v->SetCurrentNet(net->mhrNet, false, nullptr);
}

// ---- The page ----

CurrentItemPage::CurrentItemPage() : pointing_(std::make_shared<GridPointing>()) {}

// Null puts the default pointing back, so pointing_ is never null and the selection methods use it
// without a check.
void CurrentItemPage::SetPointing(std::shared_ptr<GridPointing> pointing) {
  pointing_ = pointing ? std::move(pointing) : std::make_shared<GridPointing>();
}

void CurrentItemPage::SetNetGrid(int32_t index, platform::DataGrid* grid) {
  // Slots run from 0 to 4, with 3 unused; other indexes are ignored.
  if (index < 0 || index > 4 || index == 3) return;
  // The page keeps a plain pointer and does not own the grid. A window that destroys its grid must
  // first pass null here, or the next refresh would use a dead pointer.
  net_[static_cast<size_t>(index)] = grid;
  if (!grid) return;
  if (index == kNetPinsGrid) grid->SetSource(&netPins_);
  if (index == kNetProbesGrid) grid->SetSource(&netProbes_);
  if (index == kNetAltsGrid) grid->SetSource(&netAlts_);
  if (index == kNetPadsGrid) grid->SetSource(&netPads_);
}

void CurrentItemPage::SetPinsGrid(int32_t index, platform::DataGrid* grid) {
  if (index < 0 || index > 1) return;
  pins_[static_cast<size_t>(index)] = grid;
  // The two sources have different types, so one is cast to the common base to give the
  // conditional a single type.
  if (grid) grid->SetSource(index == kPartPinsGrid ? static_cast<platform::DataGridSource*>(&partPins_)
                                                   : &partProperties_);
}

platform::DataGrid* CurrentItemPage::NetGrid(int32_t index) const {
  return index >= 0 && index <= 4 ? net_[static_cast<size_t>(index)] : nullptr;
}
platform::DataGrid* CurrentItemPage::PinsGrid(int32_t index) const {
  return index >= 0 && index <= 1 ? pins_[static_cast<size_t>(index)] : nullptr;
}

// For the pads grid the net display's own record counts when there is one, because the display
// handles that grid's selection. A bad index throws, which the event handlers catch.
int32_t CurrentItemPage::LastGridRow(int32_t index) const {
  if (index < 0 || index > 4) throw std::out_of_range("LastGridRow");
  MainViews* v = gfMainViews();
  if (index == kNetPadsGrid && v && v->gNetDisplay) return v->gNetDisplay->LastGridRow(index);
  return lastRow_[static_cast<size_t>(index)];
}

void CurrentItemPage::SetLastGridRow(int32_t index, int32_t row) {
  if (index < 0 || index > 4) throw std::out_of_range("SetLastGridRow");
  // Stored here and in the net display, so the answer of LastGridRow stays the same when the
  // display comes or goes.
  lastRow_[static_cast<size_t>(index)] = row;
  MainViews* v = gfMainViews();
  if (v && v->gNetDisplay) v->gNetDisplay->SetLastGridRow(index, row);
}

void gsSetGridHitAt(platform::DataGrid& grid, float x, float y) {
  // The column under the mouse: -1 left of the first column (the record selector).
  int32_t column = -1;
  // The last column whose left edge is not right of x wins. With left edges 20, 80 and 150, x =
  // 100 gives column 1 and x = 10 leaves -1.
  for (int32_t c = 0; c < grid.ColumnCount(); ++c)
    if (x >= grid.ColumnLeft(c)) column = c;
  std::vector<std::string> captions;
  for (int32_t c = 0; c < grid.ColumnCount(); ++c) captions.push_back(grid.ColumnCaption(c));
  // No row under the mouse (the headers, below the last row): the row half stays as it was.
  const int32_t rowIndex = grid.RowAt(y);
  if (rowIndex < 0)
    gsSetGridHitInfo(captions, column, 0, 0, y);
  else
    gsSetGridHitInfo(captions, column, grid.RowTop(rowIndex), grid.RowHeight(), y);
}

void CurrentItemPage::HitInfo(platform::DataGrid* grid, float x, float y) {
  if (!grid) return;
  // A failed reading leaves the last hit info as it was and does not stop the mouse-down.
  try {
    gsSetGridHitAt(*grid, x, y);
  } catch (...) {
  }
}

// Only one half of the page is active at a time. The last row is reset to -1 so that the next row
// change counts as new, even when it lands on the row selected before the focus left.
void CurrentItemPage::NetGridGotFocus(int32_t index) {
  mbNetGridActive = true;
  mbPinsGridActive = false;
  try {
    SetLastGridRow(index, -1);
  } catch (...) {
  }
}

void CurrentItemPage::NetGridLostFocus(int32_t) { mbNetGridActive = false; }

void CurrentItemPage::NetGridMouseDown(int32_t index, int32_t, int32_t, float x, float y) {
  mbPinsGridActive = false;
  mbNetGridActive = true;
  // The pads grid takes no hit info, because its rows are handled by the net display.
  if (index != kNetPadsGrid) HitInfo(NetGrid(index), x, y);
}

// After a scroll, row changes are ignored until the grid gets the focus or a mouse-down again, so
// scrolling alone does not move the views.
void CurrentItemPage::NetGridScroll(int32_t) { mbNetGridActive = false; }

void CurrentItemPage::NetGridRowColChange(int32_t index) {
  try {
    platform::DataGrid* grid = NetGrid(index);
    if (!grid || !mbNetGridActive) return;
    const int32_t row = gfGetGridRow(grid);
    // Moving between the columns of one row does not select it again.
    if (row == LastGridRow(index)) return;
    // Noted before the selection runs, so a selection that fails is not repeated for the same row.
    SetLastGridRow(index, row);
    if (index == kNetPadsGrid) {
      MainViews* v = gfMainViews();
      if (v && v->gNetDisplay)
        v->gNetDisplay->NetPadsSelectChange(*grid, &v->Quorvex1(), &v->Quorvex2(), v->Quorvex2Visible(),
                                            v->gMyCB.get());
      return;
    }
    psSelectNetGridRow(index);
  } catch (...) {
  }
}

void CurrentItemPage::PinsGridGotFocus(int32_t) {
  mbPinsGridActive = true;
  mbNetGridActive = false;
}
void CurrentItemPage::PinsGridLostFocus(int32_t) { mbPinsGridActive = false; }

void CurrentItemPage::PinsGridMouseDown(int32_t index, int32_t, int32_t, float x, float y) {
  mbNetGridActive = false;
  mbPinsGridActive = true;
  HitInfo(PinsGrid(index), x, y);
}

// Makes psSelectPinsGridRow return at once until the next focus or mouse-down.
void CurrentItemPage::PinsGridScroll(int32_t) { mbPinsGridActive = false; }

void CurrentItemPage::PinsGridRowColChange(int32_t index) {
  platform::DataGrid* grid = PinsGrid(index);
  // There is no last-row check here, unlike the net grids: each move to a cell outside column 0
  // selects the row again.
  if (index == kPartPinsGrid && grid && grid->Col() != 0) psSelectPinsGridRow(kPartPinsGrid);
}

void CurrentItemPage::PinsGridSelChange(int32_t index) {
  // Handles just the selection made with ColumnKind -1. The value is set to 0 afterwards, so one
  // click selects once even if the event comes again.
  if (index != kPartPinsGrid || gCompareGridHit().ColumnKind != -1) return;
  psSelectPinsGridRow(kPartPinsGrid);
  gCompareGridHit().ColumnKind = 0;
}

void CurrentItemPage::PinsGridAfterColUpdate(int32_t index, int32_t) {
  platform::DataGrid* grid = PinsGrid(index);
  if (index != kPartPropertiesGrid || !grid) return;
  try {
    // The package height is the single property that is written back to the part; edits in other
    // rows change nothing here.
    if (gfGetGridRow(grid) != kPackageHeightRow) return;
    const std::string text = grid->ColumnText(grid->Col());
    qsb::Part* part = part1_ && part1_->QXPart() ? part1_->QXPart().get() : nullptr;
    // The limits 0 to 10 apply to the text as typed, in display units; the conversion to inches
    // comes after.
    if (gfCheckSngInRange(text, 0, 10, true, false)) {
      if (!part) return;
      part->SetPackageHeight(gfConvDisplayUnitsToInches(std::stof(text), 0));
      // The part keep-out tables are built again from the new height when next asked; while the
      // package keep-outs are shown they are drawn from the new tables at once.
      gPartKeepoutsCurrent() = false;
      // The property rows are filled again from the part, so they show the height as stored.
      gsFillPartCompareDetails(part1_.get(), part2_.get());
      if (MainViews* v = gfMainViews()) {
        if (v->Calls().ToolbarButtonValue(0, "PackageKeepout") == 1) {
          gsSetPartOutlineTolerancesVisible(v->CurrentProduct().get(), true);
          v->RedrawViewPorts();
        }
      }
    } else if (part) {
      // A rejected text is replaced by the part's present height in display units.
      grid->SetColumnText(grid->Col(),
                          platform::FormatSingle(gfConvInchesToDisplayUnits(part->PackageHeight(), 0)));
    }
  } catch (...) {
  }
}

void CurrentItemPage::psSelectNetGridRow(int32_t index) {
  if (!mbNetGridActive) return;
  GridPointing& views = *pointing_;
  try {
    int32_t row = -1;
    // The row is selected in the grid first; without a current row nothing in the views changes.
    if (!gfSelectCurrentGridRowOnly(NetGrid(index), row)) return;
    if (index == kNetPinsGrid) {
      // Both views are hidden while the pair, the sides and the arrows change, so the steps in
      // between are not drawn.
      views.SetHideViews(1, true);
      views.SetHideViews(2, true);
      std::shared_ptr<clsPart> part1, part2;
      std::string pin1, pin2;
      // This inner try lets the code go on to the lines that show the views again after an error.
      try {
        gsShowComparePartPair(row, part1, part2, pin1, pin2);
        // The page takes over the pair before the views point at it, so a failure while pointing
        // still leaves the grids on the clicked row's parts.
        ShowPartPair(part1, part2);
        SetClickedOnGridPartViews(part1.get(), part2.get(), pin1, pin2);
      } catch (...) {
      }
      // The views never stay hidden, whatever failed above.
      views.SetHideViews(1, false);
      views.SetHideViews(2, false);
    } else if (index == kNetProbesGrid || index == kNetAltsGrid) {
      const auto& rows = index == kNetProbesGrid ? gCompareShown().ProbeRows : gCompareShown().AlternateRows;
      // The cast also rejects a negative row: -1 becomes the largest size_t and fails the test.
      if (static_cast<size_t>(row) >= rows.size()) return;
      const NetProbeRow& r = rows[static_cast<size_t>(row)];
      // Each probe is asked for the net of its own half, 1 or 2; a missing probe gives no net.
      auto net1 = r.Probe1 ? r.Probe1->Net(1) : nullptr;
      auto net2 = r.Probe2 ? r.Probe2->Net(2) : nullptr;
      views.SetCurrentNet(net1.get(), net2.get());
      gsShowNetRowNet(rows, row);  // the row's probe pointed at in both views
    }
  } catch (...) {
  }
}

void CurrentItemPage::psSelectPinsGridRow(int32_t index) {
  if (!mbPinsGridActive || index != kPartPinsGrid) return;
  GridPointing& views = *pointing_;
  views.SetHideViews(1, true);
  try {
    int32_t row = -1;
    if (gfSelectCurrentGridRowOnly(PinsGrid(index), row)) {
      std::shared_ptr<clsNet> net1, net2;
      gsSelectNetAndMatch(row, net1, net2);
      // The net half of the page follows the pair now shown: its pins, probes and alternates grids
      // and the frame's caption (the main window's selection of the nets, in split compare, does
      // not come back here).
      const std::shared_ptr<clsNet> shown1 = gCompareShown().Net1, shown2 = gCompareShown().Net2;
      if (shown1 || shown2) ShowNetPair(shown1, shown2);
      const auto& rows = gCompareShown().PinRows;
      std::string pin1, pin2;
      // A row beyond the pin rows leaves both pin names empty.
      if (static_cast<size_t>(row) < rows.size()) {
        pin1 = rows[static_cast<size_t>(row)].Pin1;
        pin2 = rows[static_cast<size_t>(row)].Pin2;
      }
      MainViews* v = gfMainViews();
      // The pads rows come from the net display, so they are built before the grid is refreshed. A
      // second net is optional, but without a first the old pads stay.
      if (v && v->gNetDisplay && net1) {
        v->gNetDisplay->BuildPadsOnNetArray(net1->mhrNet.get(), net2 ? net2->mhrNet.get() : nullptr);
        if (platform::DataGrid* pads = NetGrid(kNetPadsGrid)) pads->Refresh();
      }
      bool moved = false;
      const bool locked = views.ViewsLocked();
      const int32_t half = gCompareGridHit().RowHalf;
      if (part1_ && part1_->QXPart())
        views.PointToPin(1, part1_->QXPart().get(), pin1, locked && half != 1, moved);
      if (part2_ && part2_->QXPart())
        views.PointToPin(2, part2_->QXPart().get(), pin2, locked && half != 2, moved);
      // The redraw is left out in one case: locked views that have already moved.
      if (!locked || !moved) views.RedrawViewPorts();
    }
  } catch (...) {
  }
  // Stands outside the try, so the view is shown again after a failure too.
  views.SetHideViews(1, false);
}

// Unlocked views are pointed separately, and only for the clicked half; with no half known nothing
// happens. Locked views share one position, so one net is located and its point is marked in both.
void CurrentItemPage::SetClickedOnGridNetViews(clsNet* net1, clsNet* net2) {
  GridPointing& views = *pointing_;
  const int32_t half = gCompareGridHit().RowHalf;
  float x = 0, y = 0;
  if (!views.ViewsLocked()) {
    if (half != 1 && half != 2) return;
    clsNet* net = half == 1 ? net1 : net2;
    const int32_t view = half, other = half == 1 ? 2 : 1;
    if (!net)
      views.Redraw(view);
    else if (views.LocateNet(view, net, x, y))
      views.SetArrow1(view, x, y);
    views.Redraw(other);
    return;
  }
  clsNet* net = nullptr;
  int32_t view = 1;
  // With two nets the clicked half chooses both the net and the view that looks for it; every half
  // other than 1 means the second.
  if (net1 && net2) {
    net = half == 1 ? net1 : net2;
    view = half == 1 ? 1 : 2;
  } else if (net1) {
    net = net1;
  } else if (net2) {
    net = net2;
    // A lone second net is looked for in view 2 when that is shown, else in view 1.
    view = views.SecondVisible() ? 2 : 1;
  }
  if (net && views.LocateNet(view, net, x, y)) {
    views.SetArrow1(1, x, y);
    views.SetArrow1(2, x, y);
  }
}

void CurrentItemPage::SetClickedOnGridPartViews(clsPart* part1, clsPart* part2, const std::string& pin1,
                                                const std::string& pin2) {
  GridPointing& views = *pointing_;
  const int32_t half = gCompareGridHit().RowHalf;
  // Accepts null and a wrapper without a part; neither marks anything.
  auto mark = [&](clsPart* p) {
    if (qsb::Part* m = p && p->QXPart() ? p->QXPart().get() : nullptr)
      views.MarkPart(m->XCenter(), m->YCenter(), static_cast<int32_t>(m->Side()));
  };
  // Locked views get a single mark: the clicked half's part when there are two, else the one that
  // exists. Unlocked views turn only the clicked half's view to its part, and the other view is
  // just redrawn.
  if (views.ViewsLocked()) {
    if (part1 && part2)
      mark(half == 1 ? part1 : part2);
    else
      mark(part1 ? part1 : part2);
  } else if (half == 1 || half == 2) {
    clsPart* p = half == 1 ? part1 : part2;
    const int32_t view = half, other = half == 1 ? 2 : 1;
    if (qsb::Part* m = p && p->QXPart() ? p->QXPart().get() : nullptr) {
      views.TurnView(view, static_cast<int32_t>(m->Side()), m->XCenter(), m->YCenter());
      mark(p);
    } else {
      views.Redraw(view);
    }
    views.Redraw(other);
  }
  // PointToPin needs this to report a move, but the value is not used here. The views were placed
  // above, so keepView is true in both calls.
  bool moved = false;
  // An empty pin name hides the arrow. A pin name without a part leaves the arrow as it is.
  if (pin1.empty())
    views.HideArrow1(1);
  else if (part1 && part1->QXPart())
    views.PointToPin(1, part1->QXPart().get(), pin1, true, moved);
  if (pin2.empty())
    views.HideArrow1(2);
  else if (part2 && part2->QXPart())
    views.PointToPin(2, part2->QXPart().get(), pin2, true, moved);
}

// ---- The pad type filter and the Part frame ----

void CurrentItemPage::FillPadTypeCombo() {
  MainViews* v = gfMainViews();
  if (v && v->gNetDisplay) v->gNetDisplay->FillPadTypeCombo(cmbPadType);
}

void CurrentItemPage::cmbPadType_Click(bool activeControl) {
  MainViews* v = gfMainViews();
  // Clicks are ignored unless the combo is the active control, so setting its selection from code
  // does not filter the pads.
  if (!activeControl || !v || !v->gNetDisplay) return;
  try {
    v->gNetDisplay->PadTypeComboClick(cmbPadType);
    // The filter has to be set first, because the refreshed grid reads its rows through it.
    v->psRefreshPadsOnNetGrid();
  } catch (...) {
  }
}

void CurrentItemPage::framCurrent_MouseUp(int32_t index, int32_t button) {
  MainViews* v = gfMainViews();
  // Only frame 0 reacts, and it works on the current part of the first view's board.
  if (index != 0 || !v) return;
  try {
    auto board = v->Quorvex1().CurrentCircuitBoard();
    if (!board) return;
    auto part = board->Parts()->Current();
    if (button == 1) {
      if (part) v->CenterOnPart(part.get());
    } else {
      // Every button other than 1 opens the part menu, also without a current part; the menu call
      // then gets null.
      v->Calls().RunPartMenu(part.get());
    }
  } catch (...) {
  }
}

// ---- Rows ----

void CurrentItemPage::ShowNetPair(const std::shared_ptr<clsNet>& net1, const std::shared_ptr<clsNet>& net2) {
  CompareShownPairs& shown = gCompareShown();
  // One net is enough for a pair; only two nulls empty the record, and the caption is then built
  // from empty names.
  if (!net1 && !net2) {
    shown.Net1 = shown.Net2 = nullptr;
    shown.ProbeRows.clear(), shown.AlternateRows.clear(), shown.NetPinRows.clear();
    shown.NetCaption = gfCompareCaption("", "", "Net");
  } else {
    gsShowNetCompare(net1, net2);
  }
  // The grids read their rows from the shared record, so it must be complete before they refresh.
  // The shownChanged callback comes last and sees the finished state.
  RefreshNetGrids();
  if (shownChanged) shownChanged();
}

void CurrentItemPage::ShowPartPair(const std::shared_ptr<clsPart>& part1, const std::shared_ptr<clsPart>& part2) {
  // Kept besides the shared record, because the height edit and the pin selection work on these
  // two parts.
  part1_ = part1, part2_ = part2;
  CompareShownPairs& shown = gCompareShown();
  if (!part1 && !part2) {
    shown.Part1 = shown.Part2 = nullptr;
    shown.PinRows.clear();
    shown.PartCaption = gfCompareCaption("", "", "Part");
    // The property rows live outside the pair record and need their own emptying, or the grid
    // would go on showing the former parts.
    gsFillPartCompareDetails(nullptr, nullptr);
  } else {
    gsShowPartCompare(part1, part2);
    gsFillPartCompareDetails(part1.get(), part2.get());
  }
  RefreshPinsGrids();
  if (shownChanged) shownChanged();
}

void CurrentItemPage::RefreshNetGrids() {
  // This includes the pads grid, whose rows come from the net display; a caller that clears the
  // display must do so before this refresh.
  for (platform::DataGrid* grid : net_)
    if (grid) grid->Refresh();
}

void CurrentItemPage::RefreshPinsGrids() {
  // Covers the pins and the properties grid; slots without a grid are skipped.
  for (platform::DataGrid* grid : pins_)
    if (grid) grid->Refresh();
}

// The whole program shares this one page, built at the first call. Grids hold pointers to its row
// sources, which stay valid because the page lives until the program ends.
CurrentItemPage& CurrentPage() {
  static CurrentItemPage page;
  return page;
}

}  // namespace qx
