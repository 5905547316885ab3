/*
 * Runs the design-for-test counts of a board through its clsDFTAnalysis and shows them in category
 * lists and detail grids. The usual path is count, list the counts, tick a row, then refresh the
 * grid, whose rows are read from the analysis on demand; listing before counting would show old
 * numbers. Ticks and clicks in the lists meet in psDFTListItemChecked, while buttons, menus and
 * tabs are told apart by their text keys. psRunDFTAnalysis binds a board's own analysis to the
 * panel and refills everything. The surrounding window is reached through optional hooks, tested
 * before they are called.
 */
#include "app/analysis/dft_panel.h"

#include <algorithm>

#include "app/analysis/dft_analysis.h"
#include "app/analysis/dft_count_run.h"
#include "app/analysis/dft_access_pads_report.h"
#include "app/analysis/dft_grid_source.h"
#include "app/analysis/dft_nets_reports.h"
#include "app/analysis/dft_parts_report.h"
#include "app/analysis/dft_probes_report.h"
#include "app/analysis/dft_spacing_reports.h"
#include "app/analysis/report_frame.h"
#include "app/base/busy_pointer.h"
#include "app/base/file_helpers.h"
#include "app/base/file_prompts.h"
#include "app/base/list_view_helpers.h"
#include "app/base/main_window_services.h"
#include "app/base/view_markers.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/bead_edit.h"
#include "app/model/board_keepout_ops.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/testers/bs_nets.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/reached_defaults.h"
#include "platform/ui/progress_bar.h"

namespace qx {

namespace {

constexpr double kDftPanelMargin = 40;
constexpr double kDftBeadPictureMax = 2000;

DftRect DftPanelRect(double left, double top, double width, double height) {
  // A negative width or height leaves the rectangle marked as not set, which happens when the
  // window is too small for the margins. LayoutDftPage tests that mark for the pad stack list.
  DftRect r{left, top, width, height, width >= 0 && height >= 0};
  return r;
}

// The row keyed `key` ticked again after its list was re-listed (which unticks every row); null
// when the key is empty or the row has gone.
const platform::ListItem* DftTickRowAgain(platform::ListView& list, const std::string& key) {
  if (key.empty() || !list.Find(key)) return nullptr;
  list.SetChecked(key, true);
  list.SetSelected(key, true);
  list.EnsureVisible(key);
  return list.Find(key);
}

// The key is kept as text because an item pointer may not survive a re-listing; DftTickRowAgain
// finds the row by it afterwards.
std::string DftCheckedKey(platform::ListView& list) {
  const platform::ListItem* checked = gfGetCheckedListItem(&list);
  return checked ? checked->key : std::string();
}

}  // namespace

// The second text of a tab is its key, as stored in selectedKey_. The tabs stand in another order
// than the page numbers of DftPageTag, so the two must be matched by key and not by position.
const std::vector<DftTab>& DftPanelTabs() {
  static const std::vector<DftTab> tabs = {
      {"Nets Access", "Coverage"}, {"Parts Access", "Parts"}, {"ICT Access Pads", "Pads"},
      {"Pad Spacing", "Spacing"},  {"Probes", "Probes"},      {"Beads", "Beads"},
      {"Boundary Scan", "Scan"},   {"Critical Nets", "Critical"}};
  return tabs;
}

// "Critical" has no page of its own here; psShowDFTPage shows page 5 for it. A page number out of
// range gives an empty tag.
const char* DftPageTag(int32_t page) {
  static const char* const tags[kDftPageCount] = {"Probes", "Spacing", "Pads",  "Beads",
                                                  "Scan",   "Coverage", "Parts"};
  return page >= 0 && page < kDftPageCount ? tags[page] : "";
}

// Grid numbers are not page numbers: grid 4 holds nets for both the Coverage and Critical tabs, 5
// holds parts and 6 the scanned nets, while pages 4, 5 and 6 are Scan, Coverage and Parts. The
// captions of grid 4 change with the access mode, see SetNetsGridCaptions.
const std::vector<std::string>& DftGridColumns(int32_t grid) {
  static const std::vector<std::vector<std::string>> columns = {
      {"Num", "Name", "Series", "X", "Y", "Side", "Pad", "Net", "Pad Status"},
      {"Name", "Size", "Type", "X", "Y", "Side", "Spacing", "Net"},
      {"Net", "Name", "Size", "Relief", "Type", "Status", "X", "Y", "Side", "Access", "Probe", "Nail"},
      {"Name", "Size", "Type", "X", "Y", "Side", "Net"},
      {"Net", "Top Pads", "Btm Pads", "BScan", "Class", "Pins", "Pin List"},
      {"Part", "Side", "Device", "Pin Count", "No Access", "% Cover", "Pins"},
      {"Net", "Connect", "Boundary Scan Pins"}};
  static const std::vector<std::string> none;
  return grid >= 0 && grid < kDftGridCount ? columns[static_cast<size_t>(grid)] : none;
}

const std::vector<std::string>& DftComboItems(int32_t combo) {
  static const std::vector<std::string> filter = {"All Pad Stacks", "Paste Mask Size Error",
                                                  "Solder Mask Registration Error", "Solder Mask Size Error"};
  static const std::vector<std::string> spacing = {"Pad To Pad Spacing", "Pad To Part Spacing",
                                                   "Bead Mask Spacing"};
  return combo == 0 ? filter : spacing;
}

// The cases follow the order of the pad stack filter texts in DftComboItems, so both must be
// changed together. Index 0 gives -1, which has every bit set; an unknown index gives 0, with no
// bit set.
int32_t DftPadStackFilterMask(int32_t listIndex) {
  switch (listIndex) {
    case 0: return -1;
    case 1: return 32;
    case 2: return 8;
    case 3: return 4;
    default: return 0;
  }
}

// Divides the net count by 30 and rounds to the nearest whole number, with exact halves going to
// the even one. 45 nets give 1.5 and so 2, 75 give 2.5 and also 2, and 46 give 2. Up to 15 nets
// the step is 0.
int32_t DftProgressStep(int32_t netCount) {
  if (netCount <= 0) return 0;
  const int32_t whole = netCount / 30;
  const int32_t rest = netCount % 30;
  if (rest * 2 > 30 || (rest * 2 == 30 && whole % 2 == 1)) return whole + 1;
  return whole;
}

DftPageLayout LayoutDftPage(int32_t page, const DftLayoutInput& in) {
  const double m = kDftPanelMargin;
  DftPageLayout out;
  double top = m;
  double height = in.height - 2 * m;
  // Pages 2, 5 and 6 carry a toolbar across the full width, so their content starts 60 below it
  // instead of at the margin.
  if (page == 2 || page == 5 || page == 6) {
    out.toolbar = DftPanelRect(0, 0, in.width, in.toolbarHeight);
    top = in.toolbarHeight + 60;
    height = in.height - top - m;
  }
  const bool beads = page == 3;
  // The list takes about a third of the width and the grid twice the list, or half each on the
  // bead page. At a width of 9000 and a margin of 40 the list is 2940 wide, and the grid runs from
  // 3020 to 8900. On the bead page both are 4440 wide and the right one ends at 8960.
  const double w = beads ? in.width / 2 - 1.5 * m : in.width / 3 - 1.5 * m;
  const double rightLeft = 2 * m + w;
  if (page == 1 || beads) {
    out.combo = DftPanelRect(m, top, w, in.comboHeight);
    // The combo sits on top of the list on the spacing and bead pages, and the list gives up that
    // height so both end at the same bottom edge as the grid.
    out.list = DftPanelRect(m, top + in.comboHeight, w, height - in.comboHeight);
  } else {
    out.list = DftPanelRect(m, top, w, height);
  }
  if (!beads) {
    out.grid = DftPanelRect(rightLeft, top, 2 * w, height);
    return out;
  }
  out.subTabs = DftPanelRect(rightLeft, top, w, height);
  const double cl = rightLeft + in.subClientLeft;
  const double ct = top + in.subClientTop;
  const double cw = w - in.subClientLeft - in.subClientRightGap;
  const double ch = height - in.subClientTop - in.subClientBottomGap;
  // The picture is square: as high as the sub-tab's client area, but at most 2000. With a client
  // area of 4400 by 3000 the side is 2000, the list beside it gets 4400 - 2000 - 160 = 2240, and
  // the picture starts 2280 from the left.
  const double side = ch < kDftBeadPictureMax ? ch : kDftBeadPictureMax;
  out.padStackList = DftPanelRect(cl, ct, cw - side - 4 * m, ch);
  // When the area is too narrow the list's rectangle is not set, so the picture is placed by the
  // width passed in for the list instead of a negative one.
  const double listWidth = out.padStackList.set ? out.padStackList.width : in.padStackListWidth;
  out.beadPicture = DftPanelRect(cl + listWidth + m, ct, side, side);
  // The beads grid covers the same area as the pad stack list and picture together;
  // beadsGridVisible_ tells which of the two is in front.
  out.grid = DftPanelRect(cl, ct, cw, ch);
  return out;
}

// The rows of one grid from the analysis in force; none while there is none.
class DftPanel::GridRows final : public platform::DataGridSource {
 public:
  // Keeps a reference to the panel instead of to an analysis, so SetAnalysis can swap the analysis
  // without rebuilding the row sources. The panel must outlive them, which holds because it owns
  // them.
  GridRows(const DftPanel& panel, int32_t grid) : panel_(panel), grid_(grid) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override {
    if (!panel_.analysis_) {
      buffer.SetRowsFilled(0);
      return;
    }
    // A new source is made for each read, so no row state is held here between reads; the start
    // bookmark tells it where to go on.
    DftGridSource(*panel_.analysis_, grid_).UnboundReadData(buffer, startBookmark, readPriorRows);
  }
  bool AllowRowResize() override { return false; }

 private:
  const DftPanel& panel_;
  int32_t grid_;
};

DftPanel::~DftPanel() = default;

void DftPanel::SetAnalysis(std::shared_ptr<clsDFTAnalysis> analysis) {
  analysis_ = std::move(analysis);
  // The spacing kinds combo shows the kind of the analysis shown (each board keeps its own).
  if (analysis_) {
    comboIndex_[1] = analysis_->PadSepType();
    Changed();
  }
  // Done for an empty analysis too, so the grids let go of the former one's rows.
  for (int32_t g = 0; g < kDftGridCount; ++g) RefreshGrid(g);
}

// A grid number out of range throws, because of at().
platform::DataGridSource& DftPanel::GridSource(int32_t grid) { return *gridRows_.at(static_cast<size_t>(grid)); }

void DftPanel::RefreshGrid(int32_t grid) {
  if (hooks_.refreshGrid) hooks_.refreshGrid(grid);
}

void DftPanel::Progress(const std::string& message, bool show) {
  if (hooks_.showProgress) hooks_.showProgress(message, show);
}

clsBeadEdit* DftPanel::BeadEdit() const { return hooks_.beadEdit ? hooks_.beadEdit() : nullptr; }
platform::ProgressBar* DftPanel::ProgressBar() const { return hooks_.progressBar ? hooks_.progressBar() : nullptr; }

DftPanel::DftPanel() {
  for (int32_t g = 0; g < kDftGridCount; ++g)
    gridRows_[static_cast<size_t>(g)] = std::make_unique<GridRows>(*this, g);
  for (int32_t k = 0; k < kDftListCount; ++k) {
    platform::ListView& list = lists_[static_cast<size_t>(k)];
    // The handlers capture this panel and the list number, so the panel must stay at the same
    // address while its lists can raise events.
    list.events.Check = [this, k](const platform::ListItem& item) { ItemCheck(k, item.key); };
    list.events.Click = [this, k](const platform::ListItem& item) { ItemClick(k, item.key); };
  }
  listVisible_.fill(true);
  // Lists 6 and 8 share page 5, so the critical nets list starts hidden and TabClick swaps the
  // two.
  listVisible_[8] = false;
  psShowDFTPage();
}

void DftPanel::Changed() {
  if (hooks_.changed) hooks_.changed();
}

void DftPanel::psInitDFTAnalysis() {
  // Each step is passed over when it fails; the next one runs.
  DftRunStep([&] {
    if (!analysis_) SetAnalysis(std::make_shared<clsDFTAnalysis>());
  });
  // The local copy keeps this analysis alive through the steps even if one of them puts another in
  // analysis_.
  if (const std::shared_ptr<clsDFTAnalysis> held = analysis_) {
    clsDFTAnalysis& a = *held;
    DftRunStep([&] { a.InitProbesListView(List(0)); });
    DftRunStep([&] { a.InitPadSpacingListView(List(1)); });
    DftRunStep([&] { a.InitTestPadsListView(List(2)); });
    DftRunStep([&] {
      // The nets list has different rows by probes than by pads, so the access mode decides which
      // set is laid out.
      if (netsAccessMode_ == 1)
        a.InitProbesCoverageListView(List(6));
      else
        a.InitTestPadCoverageListView(List(6));
    });
    DftRunStep([&] { a.InitPartsCoverageListView(List(7)); });
    DftRunStep([&] { a.InitCriticalNetsListView(List(8)); });
  }
  DftRunStep([&] { clsBSNets::InitBoundaryScanListView(List(5)); });
  DftRunStep([&] { clsDFTAnalysis::InitBeadPadStackListView(List(3)); });
  DftRunStep([&] { clsDFTAnalysis::InitBeadPasteMaskListView(List(4)); });
  DftRunStep([&] { clsDFTAnalysis::InitPadStackListItems(List(4)); });
  for (auto& list : lists_) DftRunStep([&] { list.SetCheckBoxes(true); });
  comboIndex_ = {0, 0};
  DftRunStep([&] { psShowDFTPage(); });
}

void DftPanel::psShowDFTPage() {
  for (int32_t i = 0; i < kDftPageCount; ++i) pageVisible_[static_cast<size_t>(i)] = selectedKey_ == DftPageTag(i);
  // The Critical tab uses the Coverage page, with list 8 in the place of list 6.
  if (selectedKey_ == "Critical") pageVisible_[5] = true;
  Changed();
}

void DftPanel::TabClick(const std::string& key) {
  selectedKey_ = key;
  // Find works on the pads tab alone; ButtonClick tests this flag before it calls the hook.
  findEnabled_ = key == "Pads";
  psShowDFTPage();
  if (key == "Coverage" || key == "Critical") {
    listVisible_[6] = key == "Coverage";
    listVisible_[8] = key == "Critical";
  } else if (key == "Spacing") {
    // Opening the tab runs the analysis just once; later visits show the kept findings until
    // something clears PadSepRun, such as a recount of the access pads.
    if (analysis_ && !analysis_->PadSepRun) psRunPadSpacingAnalysis();
  } else if (key == "Beads") {
    if (hooks_.setUpBeadPanel) hooks_.setUpBeadPanel();
    if (analysis_) {
      analysis_->ListBeadPadStacks(BeadEdit(), List(3), -1);
      gsClearListViewSubItems(&List(4));
      if (hooks_.clearBeadPicture) hooks_.clearBeadPicture();
      RefreshGrid(3);
    }
  } else if (key == "Probes") {
    // Unlike the pad spacing, this run is repeated on each click of the tab, as no flag marks it
    // as done.
    psRunProbeSeparationAnalysis();
  }
  // psShowDFTPage has already reported a change, but before the list visibility above was set, so
  // the window is told again.
  Changed();
}

void DftPanel::SubTabClick(const std::string& key) {
  if (!analysis_) return;
  subTabKey_ = key;
  if (key == "Beads") {
    beadsGridVisible_ = true;
    RefreshGrid(3);
  } else if (key == "PadStack") {
    // The property rows are laid out anew before the values of the ticked pad stack are written
    // into them.
    clsDFTAnalysis::InitPadStackListItems(List(4));
    beadsGridVisible_ = false;
    RefreshBeadPadStack();
  }
  Changed();
}

void DftPanel::RefreshBeadPadStack() {
  if (!analysis_) return;
  platform::DrawingSurface* picture = hooks_.beadPicture ? hooks_.beadPicture() : nullptr;
  if (picture) analysis_->RefreshBeadPadStackListView(List(4), BeadEdit(), *picture);
}

void DftPanel::DrawBeadPicture() {
  if (!analysis_) return;
  platform::DrawingSurface* picture = hooks_.beadPicture ? hooks_.beadPicture() : nullptr;
  if (picture) analysis_->DrawPadStack(*picture);
}

void DftPanel::SetComboIndex(int32_t combo, int32_t index) {
  if (combo < 0 || combo > 1) return;
  comboIndex_[static_cast<size_t>(combo)] = index;
}

void DftPanel::psListBeadPadStacks() {
  const int32_t index = comboIndex_[0];
  // An index outside the four filter texts, such as -1 for no choice, leaves the list as it was
  // instead of listing with an empty mask.
  if (index < 0 || index > 3 || !analysis_) return;
  analysis_->ListBeadPadStacks(BeadEdit(), List(3), DftPadStackFilterMask(index));
}

void DftPanel::ComboClick(int32_t combo, int32_t index) {
  // A failing step is passed over: the focus goes back to the board view whatever happened.
  DftRunStep([&] { SetComboIndex(combo, index); });
  if (combo == 0) {
    DftRunStep([&] { psListBeadPadStacks(); });
  } else if (combo == 1 && index >= 0 && analysis_) {
    // The kind is stored in the analysis so that SetAnalysis can put the combo back on it when
    // that analysis is shown again.
    DftRunStep([&] { analysis_->SetPadSepType(static_cast<int16_t>(index)); });
    DftRunStep([&] { psRefreshPadSpacingList(); });
  }
  DftRunStep([&] {
    if (hooks_.focusBoardView) hooks_.focusBoardView();
  });
}

void DftPanel::ItemCheck(int32_t list, const std::string& key) {
  platform::ListView& l = List(list);
  gsSelectOnlyListItem(l, key);
  psDFTListItemChecked(list, l.Find(key));
}

void DftPanel::ItemClick(int32_t list, const std::string& key) {
  platform::ListView& l = List(list);
  // A click on a row ticks it, so it acts like a click in its check box. ItemCheck does not set
  // the tick itself, since there the tick has just changed.
  l.SetChecked(key, true);
  gsSelectOnlyListItem(l, key);
  psDFTListItemChecked(list, l.Find(key));
}

// Common end of ticks and clicks: the analysis takes over the chosen category, then the matching
// grid is read again. The item is null when its key is no longer in the list, and most branches
// pass that on to the analysis. Lists without a case, such as the pad stack properties in list 4,
// do nothing beyond clearing the highlights.
void DftPanel::psDFTListItemChecked(int32_t list, const platform::ListItem* item) {
  if (!analysis_) return;
  clsDFTAnalysis& a = *analysis_;
  // Comes before the branches, so the highlights of the former category do not stay on when the
  // new one sets its own.
  a.ClearHighlights();
  const bool pads = netsAccessMode_ == 0;
  switch (list) {
    case 0:
      a.ProbesItemCheck(item);
      RefreshGrid(0);
      break;
    case 1:
      a.PadSpacingItemCheck(item, BeadEdit());
      RefreshGrid(1);
      break;
    case 2:
      a.TestPadsItemCheck(item);
      if (hooks_.padAccessColours) hooks_.padAccessColours();
      RefreshGrid(2);
      break;
    case 3:
      if (item) a.BeadPadStackItemCheck(*item, BeadEdit());
      // The ticked pad stack is shown either as its beads or as its properties with the picture,
      // whichever sub-tab is open.
      if (beadsGridVisible_)
        RefreshGrid(3);
      else
        RefreshBeadPadStack();
      break;
    case 5:
      // RowOf counts from 0 and the callee is given a row number from 1, hence the + 1.
      if (item && a.movBSNets) a.movBSNets->BoundaryScanItemCheck(*item, List(5).RowOf(item->key) + 1);
      RefreshGrid(6);
      break;
    // Both lists fill grid 4, so the last one ticked decides which nets it shows.
    case 6:
    case 8:
      if (list == 6)
        a.TestCoverageItemCheck(item, pads);
      else
        a.CriticalNetsItemCheck(item, pads);
      RefreshGrid(4);
      if (a.HighlightNets() && hooks_.redrawViews) hooks_.redrawViews();
      break;
    case 7:
      a.PartsCoverageItemCheck(item);
      RefreshGrid(5);
      break;
    default:
      break;
  }
}

// Each step of a re-listing is passed over when it fails; the next one runs.
void DftPanel::psRefreshPadSpacingList() {
  const std::shared_ptr<clsDFTAnalysis> a = analysis_;
  if (!a) return;
  platform::ListView& l = List(1);
  std::string key;
  const platform::ListItem* item = nullptr;
  // The order matters: the ticked key is read before the list is rebuilt, the counts are written
  // next, and the row is ticked again before the analysis is asked for its findings. With no row
  // to tick, the item stays null and is still passed on, so the analysis learns that nothing is
  // chosen.
  DftRunStep([&] { key = DftCheckedKey(l); });
  DftRunStep([&] { a->InitPadSpacingListView(l); });
  DftRunStep([&] { a->ListPadSpacingCounts(l, BeadEdit()); });
  DftRunStep([&] { item = DftTickRowAgain(l, key); });
  DftRunStep([&] { a->PadSpacingItemCheck(item, BeadEdit()); });
  DftRunStep([&] { RefreshGrid(1); });
}

void DftPanel::psRefreshICTAccessPadsList() {
  const std::shared_ptr<clsDFTAnalysis> a = analysis_;
  if (!a) return;
  platform::ListView& l = List(2);
  std::string key;
  const platform::ListItem* item = nullptr;
  DftRunStep([&] { key = DftCheckedKey(l); });
  DftRunStep([&] { a->InitTestPadsListView(l); });
  DftRunStep([&] { a->ListTestPadCounts(l); });
  DftRunStep([&] { item = DftTickRowAgain(l, key); });
  // Called with a null item too, before the pad colours and the grid are renewed, as both follow
  // the chosen category.
  DftRunStep([&] { a->TestPadsItemCheck(item); });
  DftRunStep([&] {
    if (hooks_.padAccessColours) hooks_.padAccessColours();
  });
  DftRunStep([&] { RefreshGrid(2); });
  DftRunStep([&] { RefreshGrid(3); });
}

void DftPanel::psRunPadSpacingAnalysis() {
  if (!analysis_) return;
  const BusyPointerScope busy;
  Progress("Running Pad Spacing Analysis", true);
  // RunSpacingAnalysis returns at once while this flag is set, so it must be cleared to force a
  // new run.
  analysis_->PadSepRun = false;
  analysis_->RunSpacingAnalysis(BeadEdit(), ProgressBar());
  psRefreshPadSpacingList();
  Progress("", false);
}

void DftPanel::psRunProbeSeparationAnalysis() {
  if (!analysis_) return;
  // The recount unticks the probes rows; the row ticked before the run is ticked again, so its
  // grid lists the run's new findings.
  const std::string key = DftCheckedKey(List(0));
  const BusyPointerScope busy;
  Progress("Running Probe Separation Analysis", true);
  analysis_->RunProbesCollision(true, ProgressBar());
  psRefreshProbeCounts();
  // psRefreshProbeCounts has already passed on the ticked row, but its re-listing had unticked it
  // by then, so the category has to be handed over once more.
  if (const platform::ListItem* item = DftTickRowAgain(List(0), key)) {
    analysis_->ProbesItemCheck(item);
    RefreshGrid(0);
  }
  Progress("", false);
}

void DftPanel::psRefreshProbeCounts() {
  if (!analysis_) return;
  // Both counts come before the listing, which prints them, and the ticked row is passed on last
  // so that grid 0 is built from the new numbers.
  analysis_->CountProbedNets();
  analysis_->CountCurrentProbes();
  analysis_->ListProbeCounts(List(0));
  analysis_->ProbesItemCheck(gfGetCheckedListItem(&List(0)));
  RefreshGrid(0);
}

void DftPanel::psLoadAnalysisMacro() {
  if (!analysis_) return;
  CommonDialog dialog;
  const std::string path = gfGetFileNameByKind(dialog, "DFTAnalysis", true, "");
  // An empty answer is a cancel. The analysis checks the file's kind as this step would (same
  // message and title) before it records anything.
  if (!path.empty()) analysis_->LoadAnalysisMacro(path);
}

void DftPanel::RefreshBScanNets() {
  if (!analysis_) return;
  MainWindow().SetWaitCursor(true);
  // The nets are counted anew first, then listed, and the grid is read last.
  analysis_->RefreshBSNets();
  analysis_->ListBSCounts(List(5));
  RefreshGrid(6);  // the ticked category's nets as counted now
  MainWindow().ListCBProbeCounts();
  MainWindow().SetWaitCursor(false);
}

// Renews lists and grids without starting a count or a spacing run. Grids 0 to 3 are the ones with
// coordinate columns; the nets, parts and scan grids have none and are left alone.
void DftPanel::RefreshDFTDisplay() {
  if (!analysis_) return;
  analysis_->ListPadSpacingCounts(List(1), BeadEdit());
  clsDFTAnalysis::RefreshBeadsPadStackList(BeadEdit(), List(3));
  RefreshBeadPadStack();
  clsDFTAnalysis::RefreshTestPadsItemDesc(List(2));
  for (int32_t g = 0; g <= 3; ++g) RefreshGrid(g);
}

void DftPanel::ClearDFTAnalysis() {
  if (!analysis_) return;
  // The board is taken away before the lists are emptied, because the grids refreshed at the end
  // read from the analysis.
  analysis_->SetCB(nullptr);
  psClearDFTLists();
}

void DftPanel::psClearDFTLists() {
  for (auto& list : lists_) {
    // The rows themselves stay and lose just their counts and ticks, as they are fixed categories.
    gsClearListViewSubItems(&list);
    gsUncheckAllListItems(list);
  }
  // This list's rows are the board's own pad stacks, so they are removed altogether.
  List(3).Clear();
  // The boundary-scan row is unticked with the others: the scanned nets grid empties with it.
  if (analysis_ && analysis_->movBSNets) analysis_->movBSNets->ClearShown();
  if (hooks_.clearBeadPicture) hooks_.clearBeadPicture();
  for (int32_t g = 0; g < kDftGridCount; ++g) RefreshGrid(g);
}

// The nets grid counts probes in probe access and pads in pad access.
void DftPanel::SetNetsGridCaptions() {
  if (!hooks_.setGridCaption) return;
  const bool probes = netsAccessMode_ != 0;
  // Columns 1, 2 and 5 are the "Top Pads", "Btm Pads" and "Pins" entries of DftGridColumns(4); a
  // change of that order must be carried over here.
  hooks_.setGridCaption(4, 1, probes ? "Top Prbs" : "Top Pads");
  hooks_.setGridCaption(4, 2, probes ? "Btm Prbs" : "Btm Pads");
  hooks_.setGridCaption(4, 5, probes ? "Probes" : "Pins");
}

void DftPanel::psRefreshNetsCoverage() {
  if (!analysis_) return;
  SetNetsGridCaptions();
  // The list is laid out anew before its counts are written, as the rows for probes differ from
  // those for pads and the mode may just have changed.
  if (netsAccessMode_ != 0) {
    analysis_->InitProbesCoverageListView(List(6));
    analysis_->ListProbeCoverageCounts(List(6));
  } else {
    analysis_->InitTestPadCoverageListView(List(6));
    analysis_->ListTestCoverageCounts(List(6));
  }
  RefreshGrid(4);
}

void DftPanel::psRefreshCriticalNets() {
  if (!analysis_) return;
  SetNetsGridCaptions();
  // Writes counts into the rows already there. When the rows themselves change, as with the
  // scanned nets switch, the caller must lay the list out first.
  analysis_->ListCriticalNetsCounts(List(8), netsAccessMode_ == 0);
  RefreshGrid(4);
}

void DftPanel::psRefreshPartsCoverage() {
  if (!analysis_) return;
  // The parts page has its own access mode, independent of the nets page, and its parts must be
  // counted again when the mode changes, before they are listed.
  analysis_->CountIncludedParts(false, partsAccessMode_ == 0);
  analysis_->ListPartsCounts(List(7));
  RefreshGrid(5);
}

// Binds a board to the panel and refills it. Steps run through DftRunStep so that a failure in one
// does not stop the rest. Without a board, or when the board has no analysis of its own, the panel
// ends up emptied; with the same board and no refresh, the counts are left as they are.
void DftPanel::psRunDFTAnalysis(const std::shared_ptr<qsb::CircuitBoard>& board, bool refresh) {
  auto step = [this](int32_t n) {
    DftRunStep([&] {
      if (hooks_.incrementProgress) hooks_.incrementProgress(n);
    });
  };
  // Progress bar and pointer are restored on every way out.
  const BusyPointerScope busy;
  struct ProgressEnd {
    DftPanel& panel;
    // The destructor runs on each return below. Its call goes through DftRunStep because an
    // exception leaving a destructor would end the program.
    ~ProgressEnd() {
      DftRunStep([this] { panel.Progress("", false); });
    }
  } end{*this};
  // The run's steps and the pad access count's (about 30) share the bar's 100.
  DftRunStep([&] {
    if (platform::ProgressBar* bar = ProgressBar()) bar->SetMax(100);
  });
  step(5);
  if (!board) {
    if (analysis_) {
      DftRunStep([&] { analysis_->SetCB(nullptr); });
      DftRunStep([&] { psClearDFTLists(); });
    }
    return;
  }
  std::shared_ptr<clsMyCircuitBoard> myCB;
  DftRunStep([&] { myCB = gfGetMyCB(board.get()); });
  step(5);
  if (!analysis_) DftRunStep([&] { psInitDFTAnalysis(); });
  step(5);
  // The same board needs no new count: only its area view is switched on. Callers that changed the
  // area, the keepouts or a setting must pass refresh as true to get past this return.
  if (analysis_ && analysis_->CB() == board) {
    DftRunStep([&] { analysis_->SetAreaView(true); });
    if (!refresh) return;
  }
  // Never another board's counts: without the board's own analysis the panel is cleared.
  std::shared_ptr<clsDFTAnalysis> own;
  DftRunStep([&] { own = myCB ? myCB->DFTAnalysis() : nullptr; });
  if (!own) {
    if (analysis_) DftRunStep([&] { analysis_->SetCB(nullptr); });
    DftRunStep([&] { psClearDFTLists(); });
    // Nor the other board's name over the emptied lists.
    DftRunStep([&] {
      if (hooks_.renewTitle) hooks_.renewTitle();
    });
    return;
  }
  DftRunStep([&] { SetAnalysis(own); });
  // The lists may still hold another board's numbers, so they are emptied before the new counts; a
  // step that fails then leaves blanks and not foreign figures.
  DftRunStep([&] { psClearDFTLists(); });
  step(5);
  clsDFTAnalysis& a = *own;
  // An analysis that already has its board keeps it, along with what was worked out for it, unless
  // a refresh is asked for.
  if (!a.CB() || refresh) DftRunStep([&] { a.SetCB(board); });
  step(5);
  DftRunStep([&] {
    int32_t any = 0, top = 0, bottom = 0;
    auto nets = board->Nets();
    const int32_t netCount = nets ? static_cast<int32_t>(nets->Count()) : 0;
    // The step spreads the net walk over about 30 moves of the bar: 3000 nets give a step of 100.
    a.CountPadAccessNets(any, top, bottom, true, DftProgressStep(netCount));
  });
  DftRunStep([&] { a.CountIncludedParts(false, partsAccessMode_ == 0); });
  step(5);
  DftRunStep([&] { a.CountProbedNets(); });
  DftRunStep([&] { a.CountCurrentProbes(); });
  step(5);
  DftRunStep([&] { a.CountCriticalNets(); });
  DftRunStep([&] { a.ListProbeCounts(List(0)); });
  DftRunStep([&] { a.ListTestPadCounts(List(2)); });
  step(5);
  DftRunStep([&] { psRefreshNetsCoverage(); });
  DftRunStep([&] { a.ListPartsCounts(List(7)); });
  DftRunStep([&] { a.ListCriticalNetsCounts(List(8), netsAccessMode_ == 0); });
  step(5);
  DftRunStep([&] { a.ListBSCounts(List(5)); });
  step(5);
  for (int32_t g = 0; g < kDftGridCount; ++g) DftRunStep([&] { RefreshGrid(g); });
  // The title names the board now counted; the bar goes before the tab's own run.
  DftRunStep([&] {
    if (hooks_.renewTitle) hooks_.renewTitle();
  });
  // The spacing run below shows its own progress message, so this one is ended first. The guard
  // hides the bar once more on the way out.
  DftRunStep([&] { Progress("", false); });
  if (selectedKey_ == "Beads") {
    DftRunStep([&] {
      if (hooks_.setUpBeadPanel) hooks_.setUpBeadPanel();
    });
    DftRunStep([&] { a.ListBeadPadStacks(BeadEdit(), List(3), -1); });
  } else if (selectedKey_ == "Spacing") {
    DftRunStep([&] { psRunPadSpacingAnalysis(); });
    DftRunStep([&] { a.PadSpacingItemCheck(gfGetCheckedListItem(&List(1)), BeadEdit()); });
  }
}

void DftPanel::RunDFTAccessPadsAnalysis() {
  const std::shared_ptr<clsDFTAnalysis> a = analysis_;  // held for the whole run
  if (!a) return;
  // The hourglass for the whole run: the counts inside it do not turn it off.
  const BusyPointerScope busy;
  struct ProgressEnd {
    DftPanel& panel;
    ~ProgressEnd() { panel.Progress("", false); }
  } end{*this};
  Progress("Initializing DFT List", true);
  // The test pads are sorted into their categories first, since the net access, probe and critical
  // net counts that follow depend on which pads are usable.
  a->CountTestPads();
  int32_t stepNets = 0;
  if (a->CB()) {
    auto nets = a->CB()->Nets();
    stepNets = DftProgressStep(nets ? static_cast<int32_t>(nets->Count()) : 0);
  }
  int32_t any = 0, top = 0, bottom = 0;
  a->CountPadAccessNets(any, top, bottom, true, stepNets);
  a->CountProbedNets();
  a->CountCriticalNets();
  if (hooks_.incrementProgress) hooks_.incrementProgress(5);
  Progress("", false);
  psRefreshICTAccessPadsList();
  psRefreshProbeCounts();
  // The spacing findings belong to the former pad lists. The run is repeated below if its tab is
  // open, otherwise at the next click on that tab.
  a->PadSepRun = false;
  psRefreshNetsCoverage();
  psRefreshPartsCoverage();
  psRefreshCriticalNets();
  if (selectedKey_ == "Spacing") {
    psRunPadSpacingAnalysis();
  } else if (selectedKey_ == "Beads") {
    if (clsBeadEdit* edit = BeadEdit()) {
      // The bead design holds limited access data of its own, so it is refilled before the bead
      // counts are listed from it.
      edit->FillLimitedAccessArrays();
      if (platform::ListView* counts = hooks_.beadCounts ? hooks_.beadCounts() : nullptr)
        edit->RefreshBeadCountsListView(*counts);
    }
  }
}

void DftPanel::psSetICTAccessSide(int32_t side) {
  if (!analysis_) return;
  clsDFTAnalysis& a = *analysis_;
  a.SetAnalysisSide(side);
  {
    struct ProgressEnd {
      DftPanel& panel;
      ~ProgressEnd() { panel.Progress("", false); }
    } end{*this};
    Progress("Initializing DFT List", true);
    int32_t any = 0, top = 0, bottom = 0;
    a.CountPadAccessNets(any, top, bottom, true, 0);
    a.CountProbedNets();
    a.CountCriticalNets();
    a.CountIncludedParts(false, partsAccessMode_ == 0);
  }
  psRefreshNetsCoverage();
  psRefreshCriticalNets();
  psRefreshICTAccessPadsList();
  // Re-listing is enough here: the spacing run walks both sides whatever the analysis side is, so
  // its findings stay valid.
  psRefreshPadSpacingList();
  psRefreshProbeCounts();
  a.ListPartsCounts(List(7));
  // With both sides chosen (4) the board view keeps the side it shows.
  if ((side == 1 || side == 2) && hooks_.turnBoardView) hooks_.turnBoardView(side);
}

void DftPanel::Reanalyse() {
  const BusyPointerScope busy;
  Progress("Initializing DFT Analysis", true);
  // The refresh is needed because the board is normally the one already bound, for which
  // psRunDFTAnalysis would otherwise return without counting.
  psRunDFTAnalysis(CurrentSession().CurrentBoard(), true);
  Progress("", false);
}

void DftPanel::ButtonClick(const std::string& key, bool pressed) {
  if (key == "Settings" || key == "Via") {
    // Both buttons open the same settings window; the second text picks the part of it to show.
    if (hooks_.showForm) hooks_.showForm("frmDFTSettings", key == "Settings" ? "Spacing" : "Pads");
  } else if (key == "Find") {
    if (findEnabled_ && hooks_.find) hooks_.find();
  } else if (key == "ProbeSep" || key == "BeadDef" || key == "Stencil" || key == "Layers") {
    // The bead windows work on the bead design, the layer window on the current board.
    static const std::pair<const char*, const char*> kForms[] = {{"ProbeSep", "frmProbeSpacing"},
                                                                 {"BeadDef", "frmBeadDef"},
                                                                 {"Stencil", "frmStencilSettings"},
                                                                 {"Layers", "frmLayerThickness"}};
    for (const auto& [button, form] : kForms)
      if (key == button && hooks_.showForm) hooks_.showForm(form, "");
  } else if (key == "AnalyzeArea") {
    if (!analysis_) return;
    if (!analysis_->ValidArea()) {
      if (hooks_.message) hooks_.message("No Area Selected!");
      // The button has gone down with the click, so it is released again when there is no area to
      // analyse.
      if (hooks_.pressAnalyzeAreaButton) hooks_.pressAnalyzeAreaButton(false);
      return;
    }
    // This button turns the area limit on and off, while the menu entry of the same key just turns
    // it on. The counts depend on the area, so the board is analysed again either way.
    analysis_->SetAnalyzeArea(!analysis_->AnalyzeArea());
    if (hooks_.pressAnalyzeAreaButton) hooks_.pressAnalyzeAreaButton(analysis_->AnalyzeArea());
    if (hooks_.redrawViews) hooks_.redrawViews();
    Reanalyse();
  } else if (key == "AMF") {
    psLoadAnalysisMacro();
  } else if (key == "HighlightNets") {
    if (!analysis_) return;
    // The switch is the opposite of the pressed state handed in, as it is for the two include
    // switches below.
    analysis_->SetHighlightNets(!pressed);
    psRefreshProbeCounts();
    RefreshBScanNets();
    if (hooks_.redrawViews) hooks_.redrawViews();
  } else if (key == "INCN") {
    // Pressed means that nets without a connection are left out, and the image changes to match.
    // This switch affects the counts themselves, so the access pad analysis runs again.
    DftProgramSwitches().gbIncludeNoConnectNets = !pressed;
    if (hooks_.buttonImage) hooks_.buttonImage(key, pressed ? "ENCN" : "NCN");
    RunDFTAccessPadsAnalysis();
  } else if (key == "ISN") {
    DftProgramSwitches().gbIncludeScannedNets = !pressed;
    if (hooks_.buttonImage) hooks_.buttonImage(key, pressed ? "ExcludeScan" : "Scanned");
    // Leaving scanned nets in or out needs no new pad count; the nets lists are written again with
    // the new switch.
    psRefreshNetsCoverage();
    // The critical list's boundary-scan rows come and go with the switch.
    if (analysis_) {
      analysis_->InitCriticalNetsListView(List(8));
      psRefreshCriticalNets();
    }
  }
}

void DftPanel::MenuClick(const std::string& key) {
  if (!analysis_) return;
  // Keeps the analysis alive until the command ends, even if a run started from here gives the
  // panel another one.
  const std::shared_ptr<clsDFTAnalysis> held = analysis_;
  if (key == "RICTAP") {
    RunDFTAccessPadsAnalysis();
  } else if (key == "RPSA") {
    psRunPadSpacingAnalysis();
  } else if (key == "CCP") {
    psRefreshProbeCounts();
    // The nets list depends on the current probes in probe access alone; by pads it stays as it
    // is.
    if (netsAccessMode_ == 1) psRefreshNetsCoverage();
  } else if (key == "PTPR") {
    psPrintICTAccessPadsReport(held.get(), List(2), gfReportDelimiter(), false, false);
  } else if (key == "PNAR") {
    if (netsAccessMode_ == 0)
      psPrintNetsPadAccessReport(held.get(), List(6), gfReportDelimiter(), false, false);
    else
      psPrintNetsProbeAccessReport(held.get(), List(6), gfReportDelimiter(), false, false);
  } else if (key == "PPAR") {
    psPrintPartsAccessReport(held.get(), List(7), gfReportDelimiter(), partsAccessMode_, false, false);
  } else if (key == "PAPAR") {
    psPrintAnalogPartsAccessReport(held.get(), partsAccessMode_ != 0, 0, gfReportDelimiter());
  } else if (key == "PSR") {
    // The report prints kept findings, so the analysis is run first if that has not been done
    // since the pads last changed.
    if (!held->PadSepRun) psRunPadSpacingAnalysis();
    psPrintPadSpacingReport(held.get(), BeadEdit(), true, List(1), gfReportDelimiter());
  } else if (key == "PPSR" || key == "PPSEPR" || key == "PPR") {
    // One report serves three keys, told apart by the two flags; "PPSR" is the case where both are
    // false.
    psPrintDFTProbesReport(held.get(), key == "PPR", key == "PPSEPR", List(0), gfReportDelimiter());
  } else if (key == "PBPSR") {
    // The bead editor bound to the current board lists its definitions first.
    if (hooks_.setUpBeadPanel) hooks_.setUpBeadPanel();
    held->ListBeadPadStacks(BeadEdit(), List(3), -1);
    psPrintBeadPadStackReport(held.get(), BeadEdit(), true, List(3), gfReportDelimiter());
  } else if (key == "PNBSR") {
    psPrintBoundaryScanNetsReport(held.get(), List(5), gfReportDelimiter());
  } else if (key == "CriticalNets") {
    psPrintCriticalNetsReport(held.get(), List(8), gfReportDelimiter(), netsAccessMode_ == 0, false, false);
  } else if (key == "AnalyzeArea") {
    if (!held->ValidArea()) {
      if (hooks_.message) hooks_.message("No Area Selected!");
      return;
    }
    held->SetAnalyzeArea(true);
    if (hooks_.redrawViews) hooks_.redrawViews();
    Reanalyse();
    if (hooks_.pressAnalyzeAreaButton) hooks_.pressAnalyzeAreaButton(true);
  } else if (key == "DAA") {
    if (held->CB() && hooks_.setCursor) hooks_.setCursor(74, 2);
  } else if (key == "SAAToMarkers") {
    // The markers of the first view, whichever view has the focus.
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    qsb::qviSides side{};
    // Without both markers nothing is changed, so an earlier area and its limit stay in force.
    if (!gfGetBothMarkers(&MainView(), "Set DFT Analysis Area To Markers", x1, y1, x2, y2, side)) return;
    held->SetArea(x1, y1, x2, y2);
    held->SetAnalyzeArea(true);
    if (hooks_.redrawViews) hooks_.redrawViews();
    Reanalyse();
    if (hooks_.pressAnalyzeAreaButton) hooks_.pressAnalyzeAreaButton(true);
  } else if (key == "CAA") {
    // Lifts the limit but does not erase the area's corners here, so it can be switched on again
    // later.
    held->SetAnalyzeArea(false);
    if (hooks_.redrawViews) hooks_.redrawViews();
    Reanalyse();
    if (hooks_.pressAnalyzeAreaButton) hooks_.pressAnalyzeAreaButton(false);
  } else if (key == "DRAWKO") {
    // The keepout is drawn without snapping; it is not analysed at once.
    MainView().SetMouseClickSnap(0);
    if (hooks_.setCursor) hooks_.setCursor(36, 2);
  } else if (key == "ADDKOMK1TO2") {
    if (hooks_.addKeepOutAtMarkers) hooks_.addKeepOutAtMarkers();
    Reanalyse();
  } else if (key == "DLTKO" || key == "DLTALLKO") {
    const std::shared_ptr<qsb::CircuitBoard> board = CurrentSession().CurrentBoard();
    if (!board) return;
    const int32_t deleted =
        key == "DLTKO" ? gfDeleteSelectedKeepOuts(board.get(), true, 1)
                       : gfDeleteKeepOutsOnSide(board.get(), 1, static_cast<int32_t>(MainView().Side()), true);
    // Nothing deleted, or a cancelled deletion, spares the redraw and the new analysis.
    if (deleted <= 0) return;
    if (hooks_.redrawViews) hooks_.redrawViews();
    Reanalyse();
  } else if (key == "CNPCDR") {
    CommonDialog dialog;
    std::string title;
    const std::string path = gfShowFileDialog(dialog, "Load Corellis Nets-and-Pins Coverage Detail Report", "csv",
                                              title, "", "", false, false);
    if (!path.empty() && hooks_.loadCorelisReport) hooks_.loadCorelisReport(path);
  } else if (key == "RF") {
    if (hooks_.showModalForm) hooks_.showModalForm("frmFormatPrompt");
    psShowReportFormat();
  } else if (key == "BothSides" || key == "TopSide" || key == "BottomSide") {
    // The side button shows the side chosen (its image is the item's key).
    if (hooks_.buttonImage) hooks_.buttonImage(key, key);
    // The side codes are those of the analysis: 1 top, 2 bottom and 4 both.
    psSetICTAccessSide(key == "BothSides" ? 4 : key == "TopSide" ? 1 : 2);
  }
}

void DftPanel::AccessButtonClick(int32_t toolbar, const std::string& key, bool pressed) {
  if (key == "Report") {
    // The key "Report" is neither the summary nor the selection key, so psPrintCoverageReport
    // prints the full report of the open tab.
    if (toolbar == 0) psPrintCoverageReport(key);
    if (toolbar == 1) AccessMenuClick(1, "AllParts");
    if (toolbar == 2) AccessMenuClick(2, "PTPRAll");
    return;
  }
  if (toolbar == 2 && key == "FixMask") {
    if (!analysis_) return;
    // Whether masked pads count as usable changes the pad categories, so the whole access pad
    // analysis is run again.
    analysis_->SetIncludeMaskedICTAccessPads(pressed);
    if (hooks_.maskFixedTitle) hooks_.maskFixedTitle(pressed);
    RunDFTAccessPadsAnalysis();
    return;
  }
  if (toolbar == 2 && key == "Plot") {
    if (hooks_.accessPlot) hooks_.accessPlot();
    return;
  }
  if (key != "PadAccess" && key != "ProbeAccess") return;
  const int16_t mode = key == "ProbeAccess" ? 1 : 0;
  if (toolbar == 0) {
    // The nets access mode governs both the coverage list and the critical nets list, so both are
    // written again. The parts toolbar has a mode of its own.
    netsAccessMode_ = mode;
    psRefreshNetsCoverage();
    psRefreshCriticalNets();
  } else if (toolbar == 1) {
    partsAccessMode_ = mode;
    psRefreshPartsCoverage();
  }
}

void DftPanel::GridRowChange(int32_t grid, int32_t row) {
  // A negative row means that no row is chosen; selection and view are left alone then.
  if (!analysis_ || row < 0) return;
  const clsDFTAnalysis& a = *analysis_;
  // The row chosen becomes the grid's only selected row (a Ctrl- or Shift-click leaves no others).
  auto selectOnly = [&] {
    if (hooks_.selectGridRow) hooks_.selectGridRow(grid, row);
  };
  // These grids list things with a position, so the view moves there. Grid 3 is the default case
  // of the switch.
  if (grid >= 0 && grid <= 3) {
    float x = 0, y = 0;
    int32_t side = 0;
    std::shared_ptr<qsb::Net> net;
    switch (grid) {
      case 0: a.ProbeCoverageGridSelectChange(row, x, y, side, net); break;
      case 1: a.PadSpacingGridSelectChange(row, x, y, side, net); break;
      case 2: a.TestPadGridSelectChange(row, x, y, side, net); break;
      default: a.PadstackGridSelectChange(row, x, y, side, net); break;
    }
    selectOnly();
    // An item without a side, or at (0, 0), changes nothing.
    if ((x != 0 || y != 0) && side != 0 && hooks_.locate) hooks_.locate(x, y, side, net);
  } else if (grid == 4 || grid == 6) {
    std::shared_ptr<qsb::Net> net;
    if (grid == 4)
      a.NetsListGridSelectChange(row, net);
    else
      a.BoundaryScanNetsGridSelectChange(row, net);
    selectOnly();
    // The row is selected before this test, so a row without a net is still marked in the grid but
    // leaves the current net unchanged.
    if (!net) return;
    if (hooks_.setCurrentNet) hooks_.setCurrentNet(net);
    // The current net is set first, as the pads list selection works from it. When that step
    // reports that it moved the view, the separate redraw is left out.
    const bool moved = hooks_.netPadsSelectChange && hooks_.netPadsSelectChange();
    if (!moved && hooks_.redrawViews) hooks_.redrawViews();
  } else if (grid == 5) {
    std::shared_ptr<qsb::Part> part;
    a.PartsListGridSelectChange(row, part);
    selectOnly();
    if (part && hooks_.setCurrentPart) hooks_.setCurrentPart(part);
  } else {
    selectOnly();
  }
}

void DftPanel::AccessMenuClick(int32_t toolbar, const std::string& key) {
  if (!analysis_) return;
  const std::shared_ptr<clsDFTAnalysis> held = analysis_;
  const std::string delimiter = gfReportDelimiter();
  if (toolbar == 0) {
    // This report comes from the window through a hook and not from the analysis, so it is taken
    // out before the other keys go on.
    if (key == "PDFTNPA") {
      if (hooks_.probedPadsReport) hooks_.probedPadsReport();
      return;
    }
    psPrintCoverageReport(key);
  } else if (toolbar == 1) {
    // One report serves the three keys: with neither flag set it prints the parts in full.
    if (key == "AllParts" || key == "NoAccessParts" || key == "SelectedParts")
      psPrintPartsAccessReport(held.get(), List(7), delimiter, partsAccessMode_, key == "SelectedParts",
                               key == "NoAccessParts");
    else if (key == "AnalogParts" || key == "NoAccessAnalogParts")
      psPrintAnalogPartsAccessReport(held.get(), partsAccessMode_ != 0, key == "AnalogParts" ? 0 : 1, delimiter);
  } else if (toolbar == 2) {
    if (key == "PTPRAll" || key == "PTPRSummary" || key == "PTPRCurrent")
      psPrintICTAccessPadsReport(held.get(), List(2), delimiter, key == "PTPRSummary", key == "PTPRCurrent");
  }
}

void DftPanel::psPrintCoverageReport(const std::string& key) {
  if (!analysis_) return;
  const std::shared_ptr<clsDFTAnalysis> held = analysis_;
  const bool summary = key == "PS", selected = key == "PSelected";
  // The open tab, not the key, decides which list is printed; on other tabs nothing happens. Keys
  // other than "PS" and "PSelected" print the full report.
  if (selectedKey_ == "Coverage") {
    if (netsAccessMode_ == 1)
      psPrintNetsProbeAccessReport(held.get(), List(6), gfReportDelimiter(), summary, selected);
    else
      psPrintNetsPadAccessReport(held.get(), List(6), gfReportDelimiter(), summary, selected);
  } else if (selectedKey_ == "Critical") {
    psPrintCriticalNetsReport(held.get(), List(8), gfReportDelimiter(), netsAccessMode_ == 0, summary, selected);
  }
}

// Handed out by reference so that the owner of a panel can assign its refresh. There is one hook
// for the whole program, so a later assignment replaces the earlier one.
std::function<void()>& BScanNetsRefreshHook() {
  static std::function<void()> hook;
  return hook;
}

// Lets code that does not know the panel ask for a refresh. Until a hook is assigned the call is
// merely noted.
void gsRefreshBScanNets() {
  if (BScanNetsRefreshHook())
    BScanNetsRefreshHook()();
  else
    platform::NoteReachedDefault("gsRefreshBScanNets");
}

}  // namespace qx
