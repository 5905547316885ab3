/*
 * Keeps the bead design page in step with the bead editor in Program().beadDesign: it binds the
 * editor to a board, fills lists and grids from it, turns row clicks into selections and view
 * moves, and runs the placement. The page holds no editor of its own; methods ask Editor() for it
 * when they run and cope with there being none. A change to cut-down areas or registration ends in
 * RefreshInstalledBeads, which updates the definitions first and the lists, views and grid marks
 * after them. Grid rows count from 0 while the board lookups count from 1. RunPlaceBeads holds
 * window.beadPlacing for its passes, and EditorGuard refuses commands meanwhile.
 */
#include "app/views/bead_design_page.h"

#include <chrono>
#include <exception>
#include <sstream>

#include "app/analysis/revision_products.h"
#include "app/base/busy_pointer.h"
#include "app/base/dft_spacing_table.h"
#include "app/base/grid_helpers.h"
#include "app/base/input_prompts.h"
#include "app/base/layer_regions.h"
#include "app/base/list_view_helpers.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/units.h"
#include "app/fixture/board_keepouts.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "app/model/bead_edit.h"
#include "app/model/board_keepout_ops.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/layer_thickness.h"
#include "app/views/current_item_page.h"
#include "app/views/main_views.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"
#include "platform/ui/progress_bar.h"

namespace qx {

// A grid's rows asked of the editor in force (none without one).
class BeadDesignPage::Rows final : public platform::DataGridSource {
 public:
  using Reader = std::function<void(clsBeadEdit&, platform::GridRowBuffer&, const std::string&, bool)>;
  Rows(const BeadDesignPage& panel, Reader reader) : panel_(panel), reader_(std::move(reader)) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& start, bool prior) override {
    // Zero is set first, so that a read without an editor reports an empty batch and the grid
    // loses its old rows.
    buffer.SetRowsFilled(0);
    // The editor is looked up on every read and not stored, so one source object goes on working
    // after SetBeadsEditCB has put another editor in place.
    if (clsBeadEdit* edit = panel_.Editor()) reader_(*edit, buffer, start, prior);
  }
  bool AllowRowResize() override { return false; }

 private:
  const BeadDesignPage& panel_;
  Reader reader_;
};

namespace {

constexpr float kBeadCutDownMin = 0.0001f, kBeadCutDownMax = 0.1f;

// Any view side but the bottom counts as 1, so a view that reports neither side is treated as
// showing the top.
int32_t BeadPageViewSide() { return MainView().Side() == qsb::qviSides::qvBottom ? 2 : 1; }

qsb::qviSides BeadPageSideOf(int32_t side) {
  return side == 2 ? qsb::qviSides::qvBottom : qsb::qviSides::qvTop;
}

// The steady clock has no fixed starting point, so only differences mean something; in return a
// change of the system time during a run cannot distort the time reported.
double BeadPageSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Tabs stand in display order, which is not the page order: "Analyze" is the last tab but page 2
// in BeadPageTag. The second text links the two, so it must equal the page's tag exactly. The
// "Gerber" page has no tab.
const std::vector<BeadTab>& BeadPageTabs() {
  static const std::vector<BeadTab> tabs = {{"Place Beads", "Place"},
                                            {"Stencil Design", "Stencil"},
                                            {"Keepouts", "Keepouts"},
                                            {"Cut Down Areas", "Cutdown"},
                                            {"Analyze", "Analyze"}};
  return tabs;
}

// The position in the array is the page number that pageVisible_ uses. A number out of range gives
// an empty text instead of reading past the array.
const char* BeadPageTag(int32_t page) {
  static const char* const tags[kBeadPageCount] = {"Place",    "Stencil", "Analyze",
                                                   "Keepouts", "Cutdown", "Gerber"};
  return page >= 0 && page < kBeadPageCount ? tags[page] : "";
}

// The grid number is the index, so the rows must keep the order of the grid constants. An unknown
// number gives an empty list; both lists are static, which keeps the returned reference valid.
const std::vector<std::string>& BeadGridColumns(int32_t grid) {
  static const std::vector<std::vector<std::string>> columns = {
      {"Bead", "Type", "Size", "X", "Y", "Side", "Net", "Stencil"},
      {"Net", "Len", "Beads"},
      {"Layer", "Thickness"},
      {"Area", "Thickness", "Parts In Area"},
      {"Area", "Thickness", "Parts In Area"},
      {"Area", "Parts In Area"},
      {"Area", "Parts In Area"}};
  static const std::vector<std::string> none;
  return grid >= 0 && grid < kBeadGridCount ? columns[static_cast<size_t>(grid)] : none;
}

// Wires a row source for each grid that reads from the editor. The trace lengths keep their rows
// in traceLengths_, so their place in rows_ stays null and GridSource must answer for that grid
// separately.
BeadDesignPage::BeadDesignPage() {
  Clock = BeadPageSeconds;
  traceLengths_.SetColCount(3);
  using B = platform::GridRowBuffer;
  rows_[kBeadsOnSideGrid] = std::make_unique<Rows>(
      *this,
      [](clsBeadEdit& e, B& b, const std::string& s, bool p) { e.BeadsOnSide_UnboundReadData(b, s, p); });
  rows_[kMaskLayersGrid] = std::make_unique<Rows>(
      *this,
      [](clsBeadEdit& e, B& b, const std::string& s, bool p) { e.MaskLayers_UnboundReadData(b, s, p); });
  // Side 2 lands on the top constant plus 1, so each bottom grid constant must directly follow its
  // top one. The side is captured by value because the reader outlives the loop.
  for (int32_t side = 1; side <= 2; ++side) {
    rows_[static_cast<size_t>(kTopCutDownGrid + side - 1)] =
        std::make_unique<Rows>(*this, [side](clsBeadEdit& e, B& b, const std::string& s, bool p) {
          e.CutDownAreas_UnboundReadData(side, b, s, p);
        });
    rows_[static_cast<size_t>(kTopKeepoutGrid + side - 1)] =
        std::make_unique<Rows>(*this, [side](clsBeadEdit& e, B& b, const std::string& s, bool p) {
          e.BeadKeepouts_UnboundReadData(side, b, s, p);
        });
  }
  for (int32_t p = 0; p < kBeadPageCount; ++p) pageVisible_[static_cast<size_t>(p)] = p == 0;
  images_[3] = {{"NudgeDir", "NudgeLeft"}, {"NudgeSize", "ExpandWidth"}};
  images_[4] = images_[3];
  images_[0] = {{"", "PBBS"}, {"INCN", "NCN"}};
  images_[2] = {{"Vias", "IncludeVias"}};
  pressed_[5] = {"ListNets"};
}

BeadDesignPage::~BeadDesignPage() = default;

// The trace lengths must be caught first, as their slot in rows_ is null. For other grids at()
// throws on a number outside the array.
platform::DataGridSource& BeadDesignPage::GridSource(int32_t grid) {
  if (grid == kTraceLengthsGrid) return traceLengths_;
  return *rows_.at(static_cast<size_t>(grid));
}

// A null view detaches the grid: its slot becomes empty, which the refreshes and row handlers test
// before they touch it.
void BeadDesignPage::SetGrid(int32_t grid, platform::DataGrid* view) {
  grids_.at(static_cast<size_t>(grid)) = view;
  if (view) view->SetSource(&GridSource(grid));
  // A grid taken away (its window closing) is left before it goes.
  if (grid == kTraceLengthsGrid) view ? traceLengths_.SetGrid(view) : traceLengths_.DetachGrid();
}

// The cast is not checked at run time, so nothing but a clsBeadEdit may be stored in
// Program().beadDesign.
std::shared_ptr<clsBeadEdit> BeadDesignPage::EditorPtr() const {
  return std::static_pointer_cast<clsBeadEdit>(Program().beadDesign);
}

clsBeadEdit* BeadDesignPage::Editor() const { return EditorPtr().get(); }

bool BeadDesignPage::Placing() const { return Program().window.beadPlacing; }

// The user is told here, so a caller has only to return when it gets false.
bool BeadDesignPage::EditorGuard() const {
  // While a run pumps events no second run, bead command or edit of the board starts.
  if (!Placing()) return true;
  platform::MsgBox("Bead placement is running: wait for it to end or press Esc.", platform::MsgBoxStyle::OK);
  return false;
}

void BeadDesignPage::Changed() {
  if (hooks_.changed) hooks_.changed();
}

// The current net's pads grid of the current-item page (its bead rows follow the design).
void BeadDesignPage::RefreshNetPadsGrid() {
  if (platform::DataGrid* pads = CurrentPage().NetGrid(kNetPadsGrid)) pads->Refresh();
}

void BeadDesignPage::RefreshGrid(int32_t grid) {
  // This grid is refreshed through its own source, and the condition below keeps it from being
  // refreshed directly a second time.
  if (grid == kTraceLengthsGrid) traceLengths_.Refresh();
  if (platform::DataGrid* g = grids_.at(static_cast<size_t>(grid)); g && grid != kTraceLengthsGrid)
    g->Refresh();
}

// ---- Lifecycle ----

void BeadDesignPage::InitBeadsEdit() {
  // Both thicknesses are global, so making an editor this way also drops values set earlier.
  // SetBeadsEditCB comes here only when no editor exists.
  gBeadPasteThickness() = kDefaultCutDownThickness;
  gBeadMaskThickness() = kDefaultBeadMaskThickness;
  auto edit = std::make_shared<clsBeadEdit>();
  // The editor is published before the end of the set-up because RefreshBeadsPerLabels below finds
  // it through Editor() and would otherwise return without writing the labels.
  Program().beadDesign = edit;
  edit->SetMaxBeadsPerNet(5);
  edit->SetMaxBeadsPerSegment(2);
  edit->InitInstalledBeadsListView(List(kInstalledBeadsList));
  List(kInstalledBeadsList).SetCheckBoxes(true);
  edit->InitBeadsOnNetsListView(List(kBeadCountsList));
  List(kBeadCountsList).SetCheckBoxes(true);
  // Mode 0 and the pressed "ListNets" button belong together and are set as a pair, here and in
  // ClearBeadsEdit. In mode 1 PlaceBeadsOnSide takes the first two rows as the top and bottom
  // totals.
  countsListMode_ = 0;
  pressed_[5] = {"ListNets"};
  edit->InitPlaceBeadsListView(List(kPlaceOnList));
  List(kPlaceOnList).SetCheckBoxes(true);
  clsBeadEdit::InitBeadDefListView(List(kBeadDefList));
  clsBeadEdit::InitBeadAnalysisListView(List(kBeadAnalysisList));
  templateCaption_ = "Analysis Macro: " + edit->AnalysisMacroFile;
  edit->InitBeadsDef(0);
  RefreshBeadsPerLabels();
  Changed();
}

// Empties the definition list and the choice. With a picture attached the editor clears list and
// picture together; without one the two parts are done here.
void BeadDesignPage::ClearDefinitionView() {
  clsBeadEdit* edit = Editor();
  if (!edit) return;
  edit->RefreshInstalledBeadsListView(List(kInstalledBeadsList));
  if (picture_) {
    edit->ClearBeadDef(List(kBeadDefList), *picture_);
  } else {
    gsClearListViewSubItems(&List(kBeadDefList));
    edit->BeadDef.reset();
  }
  clsBeadEdit::InitBeadAnalysisListView(List(kBeadAnalysisList));
}

// Null takes the board from the editor but keeps the editor for the next board. For a new board
// the right editor is put in place first, then bound, then the lists and grids are filled from it,
// each step on its own through BeadPageStep.
void BeadDesignPage::SetBeadsEditCB(const std::shared_ptr<qsb::CircuitBoard>& board) {
  if (!board) {
    clsBeadEdit* edit = Editor();
    if (!edit) return;
    BeadPageStep([&] { edit->SetCB(nullptr); });
    BeadPageStep([&] { edit->InitBeadsOnNetsListView(List(kBeadCountsList)); });
    RefreshBeadsDisplay();
    return;
  }
  if (!Editor()) InitBeadsEdit();
  // A board that is already bound returns before anything is refreshed. A caller that wants a full
  // reload must unbind first, as ResetBeadsCB does.
  if (Editor()->CB() == board.get()) return;
  // The board's own editor becomes the page's; one that has a board keeps it. A board without
  // a per-board object gets a free editor rather than another board's.
  BeadPageStep([&] {
    if (auto my = gfGetMyCB(board.get()))
      Program().beadDesign = my->BeadsEdit();
    else if (Editor()->CB())
      Program().beadDesign = std::make_shared<clsBeadEdit>();
  });
  // Asked for again only now, because the step above may have replaced the editor; a pointer taken
  // earlier could belong to the previous one.
  clsBeadEdit* edit = Editor();
  BeadPageStep([&] { gsUncheckAllListItems(List(kBeadCountsList)); });
  MainWindow().ShowProgressBar("Initializing Bead Edit", true);
  // A binding that fails leaves the editor unbound; the rest of the steps still run.
  BeadPageStep([&] {
    if (!edit->CB()) edit->SetCB(board, MainProgressBar());
  });
  BeadPageStep([&] { RefreshBeadsCountView(nullptr); });
  BeadPageStep([&] { edit->RefreshInstalledBeadsListView(List(kInstalledBeadsList)); });
  BeadPageStep([&] { edit->BuildBeadsOnNetArray(nullptr); });
  BeadPageStep([&] { RefreshNetPadsGrid(); });
  BeadPageStep([&] {
    gsClearListViewSubItems(&List(kBeadDefList));
    edit->BeadDef.reset();
    if (picture_) edit->ClearBeadDef(List(kBeadDefList), *picture_);
  });
  BeadPageStep([&] { clsBeadEdit::InitBeadAnalysisListView(List(kBeadAnalysisList)); });
  for (int32_t g : {kMaskLayersGrid, kTopCutDownGrid, kBottomCutDownGrid})
    BeadPageStep([&] { RefreshGrid(g); });
  MainWindow().ShowProgressBar("", false);
  Changed();
}

// Unbinds the board but leaves the editor in place. Beyond what the null case of SetBeadsEditCB
// does, it puts the counts list back to the net list and empties the trace lengths. The board goes
// first, so that the refreshes that follow read an editor without one.
void BeadDesignPage::ClearBeadsEdit() {
  clsBeadEdit* edit = Editor();
  if (!edit) return;
  edit->SetCB(nullptr);
  edit->InitBeadsOnNetsListView(List(kBeadCountsList));
  countsListMode_ = 0;
  pressed_[5] = {"ListNets"};
  traceLengths_.Clear();
  RefreshNetPadsGrid();
  RefreshGrid(kTraceLengthsGrid);
  ClearDefinitionView();
  RefreshBeadsDisplay();
}

// Binds the same board afresh, and does nothing unless the editor holds that very board.
void BeadDesignPage::ResetBeadsCB(const qsb::CircuitBoard* board) {
  clsBeadEdit* edit = Editor();
  if (!edit || !board || edit->CB() != board) return;
  const std::shared_ptr<qsb::CircuitBoard> keep =
      CurrentSession().CurrentBoard().get() == board ? CurrentSession().CurrentBoard() : nullptr;
  // SetBeadsEditCB takes shared ownership while only a plain pointer comes in, so an owner is
  // sought before the editor lets go: first the session's current board, then the per-board
  // object.
  std::shared_ptr<qsb::CircuitBoard> owner = keep;
  if (!owner)
    if (auto my = gfGetMyCB(board)) owner = my->CB;
  // Without this SetBeadsEditCB would see its board already bound and return at once. If no owner
  // was found the editor stays unbound.
  edit->SetCB(nullptr);
  if (owner) SetBeadsEditCB(owner);
}

void BeadDesignPage::RefreshBeadsDisplay() {
  clsBeadEdit* edit = Editor();
  if (edit) {
    BeadPageStep([&] { edit->RefreshInstalledBeadsListView(List(kInstalledBeadsList)); });
    BeadPageStep([&] {
      gsClearListViewSubItems(&List(kBeadDefList));
      if (picture_) edit->ClearBeadDef(List(kBeadDefList), *picture_);
      edit->BeadDef.reset();
    });
  }
  // These are refreshed without an editor too: their sources then report no rows, which removes
  // what an earlier design left on show.
  for (int32_t g : {kTopKeepoutGrid, kBottomKeepoutGrid, kBeadsOnSideGrid})
    BeadPageStep([&] { RefreshGrid(g); });
  BeadPageStep([&] { RefreshBeadsPerLabels(); });
  // Open, the header names the editor's design (as it is, empty too); closed, "Beads Design".
  // Without an editor an open section's header is left as it is.
  const bool open = Program().window.designViewMode == 3;
  // The test also protects the next line: an open section gets past it only with an editor, so
  // edit is not null where Caption() is called.
  if (edit || !open) {
    designCaption_ = open ? edit->Caption() : "Beads Design";
    if (hooks_.captionChanged) hooks_.captionChanged(designCaption_);
  }
  Changed();
}

// Recomputes the bead definitions and then all that is shown from them. The order matters:
// definitions before the list, the views before the mask grid's marks. The bar counts six steps.
void BeadDesignPage::RefreshInstalledBeads(bool refreshNames) {
  clsBeadEdit* edit = Editor();
  if (!edit) return;
  const BusyPointerScope busy;
  MainWindow().ShowProgressBar("Refreshing Installed Beads", true);
  MainWindow().SetProgressMax(6);
  try {
    edit->UpdateInstalledBeadDefs(refreshNames);
    MainWindow().SetProgressValue(1);
    edit->RefreshInstalledBeadsListView(List(kInstalledBeadsList));
    MainWindow().SetProgressValue(2);
    gsClearListViewSubItems(&List(kBeadDefList));
    if (picture_) edit->ClearBeadDef(List(kBeadDefList), *picture_);
    // The choice is dropped because it may refer to a definition from before the update; the user
    // has to tick a bead again to see it.
    edit->BeadDef.reset();
    MainWindow().SetProgressValue(3);
    MainWindow().SetProgressValue(4);
    // The views take up the new mask layers.
    RenewViews();
    MainWindow().SetProgressValue(5);
    if (platform::DataGrid* g = grids_[kMaskLayersGrid]) edit->SetMaskLayerGridSelections(*g);
    MainWindow().SetProgressValue(6);
  } catch (...) {
    // Hidden before the failure goes on to the caller, or the bar would stay on screen. The busy
    // pointer needs no such care, as its scope object ends by itself.
    MainWindow().ShowProgressBar("", false);
    throw;
  }
  MainWindow().ShowProgressBar("", false);
  Changed();
}

void BeadDesignPage::RenewViews() {
  // The first view, then the second: each that shows the current board takes it again, so that
  // its layer column lists the new mask layers.
  if (const auto board = CurrentSession().CurrentBoard())
    for (int index : {1, 2})
      if (qsb::Quorvex* view = MainWindow().BoardView(index); view && gfIsCBShownInView(view->Key(), board.get()))
        view->SetCurrentCircuitBoard(board);
  MainWindow().RedrawViewPorts();
}

platform::ProgressBar* BeadDesignPage::MainProgressBar() const {
  return hooks_.progressBar ? hooks_.progressBar() : nullptr;
}

// Null stands for whatever board the editor has; a call for another board is ignored. The probed
// array is loaded before the list is refreshed, and the trace lengths are emptied, so a net shown
// earlier has to be ticked again.
void BeadDesignPage::RefreshBeadsCountView(const qsb::CircuitBoard* board) {
  clsBeadEdit* edit = Editor();
  if (!edit || (board && board != edit->CB())) return;
  edit->LoadNetProbedArray();
  edit->RefreshBeadCountsListView(List(kBeadCountsList));
  traceLengths_.Clear();
  RefreshGrid(kTraceLengthsGrid);
}

void BeadDesignPage::RefreshBeadsPerLabels() {
  clsBeadEdit* edit = Editor();
  if (!edit) return;
  beadsPer_[0] = "Beads Per Net: " + std::to_string(edit->MaxBeadsPerNet());
  beadsPer_[1] = "Beads Per Segment: " + std::to_string(edit->MaxBeadsPerSegment());
}

void BeadDesignPage::UpdateBeadsRegistration() {
  clsBeadEdit* edit = Editor();
  if (!edit) return;
  edit->ShowRegistrationError = true;
  const float error = gfDFTSpacing(5);
  // Both allowances are stored before the refresh, which updates the definitions from the editor
  // as it then stands.
  edit->SetSolderMaskAllowance(0, error);
  edit->SetSolderMaskAllowance(1, error);
  RefreshInstalledBeads(false);
}

void BeadDesignPage::SetBeadDefDesignViewListBox(const std::string& caption) {
  designCaption_ = caption;
  if (hooks_.captionChanged) hooks_.captionChanged(caption);
}

// ---- Tabs ----

void BeadDesignPage::TabClick(const std::string& key) {
  selectedTab_ = key;
  // Exactly the page whose tag equals the key is shown. A key that matches no tag hides them all.
  for (int32_t p = 0; p < kBeadPageCount; ++p) pageVisible_[static_cast<size_t>(p)] = key == BeadPageTag(p);
  if (key == "Cutdown") {
    if (const auto board = CurrentSession().CurrentBoard()) {
      qsb::Quorvex& view = MainView();
      const int32_t side = BeadPageViewSide();
      if (const auto layer = gfGetPasteMaskLayer(board.get(), side)) {
        if (side == 1)
          layer->SetViewTop(true);
        else
          layer->SetViewBottom(true);
      }
      // The layer was switched on for the side on show just above; handing the board over again,
      // after that and not before, lets the view take up the new setting.
      view.SetCurrentCircuitBoard(board);
    }
  }
  Changed();
}

// ---- Lists and labels ----

void BeadDesignPage::InstalledBeadCheck(const std::string& key, bool checked) {
  // Ticks in this list exclude each other: ticking a bead makes it the chosen definition and
  // unticks the rest, and unticking one leaves no definition chosen.
  platform::ListView& list = List(kInstalledBeadsList);
  list.SetChecked(key, checked);
  clsBeadEdit* edit = Editor();
  if (!checked) {
    if (!edit) return;
    gsClearListViewSubItems(&List(kBeadDefList));
    if (picture_) edit->ClearBeadDef(List(kBeadDefList), *picture_);
    // The choice is reset before RepaintPicture, which then skips drawing a definition and just
    // calls the repaint hook.
    edit->BeadDef.reset();
    RepaintPicture();
    return;
  }
  // The loop runs over a copy because SetChecked changes the list's own items while it goes on.
  for (const platform::ListItem& item : std::vector<platform::ListItem>(list.Items()))
    if (item.key != key) list.SetChecked(item.key, false);
  if (!edit) return;
  const auto def = edit->BeadDefs.Item(key);
  if (!def) return;  // a key the definitions lack leaves the choice and the picture
  edit->BeadDef = def;
  RepaintPicture();
}

// A click always ends with the row ticked, even if it was ticked before, since every tick is
// removed first.
void BeadDesignPage::InstalledBeadClick(const std::string& key) {
  gsUncheckAllListItems(List(kInstalledBeadsList));
  InstalledBeadCheck(key, true);
}

// List and picture are redrawn only when an editor, a picture and a chosen definition are all
// there. The hook is called in any case, so a cleared picture is repainted too.
void BeadDesignPage::RepaintPicture() {
  clsBeadEdit* edit = Editor();
  if (edit && picture_ && edit->BeadDef) edit->RefreshBeadDef(List(kBeadDefList), *picture_);
  if (hooks_.repaintPicture) hooks_.repaintPicture();
}

// Makes the row the single one that may be ticked or selected and shows its details. An empty or
// unknown key leaves no row chosen and so clears the details.
void BeadDesignPage::SelectBeadCountItem(const std::string& key) {
  platform::ListView& list = List(kBeadCountsList);
  bool ticked = false;
  BeadPageStep([&] {
    for (const platform::ListItem& item : std::vector<platform::ListItem>(list.Items())) {
      if (item.key == key) continue;
      list.SetChecked(item.key, false);
      list.SetSelected(item.key, false);
    }
  });
  const platform::ListItem* row = key.empty() ? nullptr : list.Find(key);
  if (row) {
    list.SetSelected(key, true);
    ticked = row->checked;
  }
  clsBeadEdit* edit = Editor();
  if (!edit) return;
  BeadPageStep([&] {
    // An unticked row is passed as null, the same as no row. The answer picks the grid to show: 1
    // the beads, 2 the trace lengths; any other value leaves the present one.
    const int32_t shown = edit->BeadsOnNetsItemCheck(ticked ? row : nullptr, traceLengths_);
    if (shown == 1) beadsGridShown_ = true;
    if (shown == 2) beadsGridShown_ = false;
  });
  RefreshGrid(kTraceLengthsGrid);
  RefreshGrid(kBeadsOnSideGrid);
  BeadPageStep([&] { RefreshNetPadsGrid(); });
  MainWindow().RedrawViewPorts();
  Changed();
}

// The list must hold the new tick before this is called, because SelectBeadCountItem reads it from
// the row.
void BeadDesignPage::CountItemCheck(const std::string& key) { SelectBeadCountItem(key); }

// Unlike a change of the check box, a click forces the tick on, so it shows the row's details
// whatever its state was.
void BeadDesignPage::CountItemClick(const std::string& key) {
  gsUncheckAllListItems(List(kBeadCountsList));
  List(kBeadCountsList).SetChecked(key, true);
  SelectBeadCountItem(key);
}

void BeadDesignPage::PlaceOnItemCheck(const std::string& key, bool checked) {
  List(kPlaceOnList).SetChecked(key, checked);
  if (key == "uPad" && checked) {
    // The tick is taken back before the message appears, so the list already shows the refusal
    // while the box is open.
    List(kPlaceOnList).SetChecked(key, false);
    platform::MsgBox("Function not available", platform::MsgBoxStyle::OK);
  }
}

void BeadDesignPage::BeadsPerLabelClick(int32_t index) {
  clsBeadEdit* edit = Editor();
  if (!edit) return;
  // Starting at 0 and asking for more than 0 below means that a prompt that leaves the value alone
  // cannot set a limit of zero. Accepted input runs from 1 to 200.
  int32_t value = 0;
  const bool net = index == 0;
  if (gfInputLong(net ? edit->MaxBeadsPerNet() : edit->MaxBeadsPerSegment(), value,
                  net ? "Beads Per Net" : "Beads Per Segment", 1, 200) &&
      value > 0) {
    if (net)
      edit->SetMaxBeadsPerNet(value);
    else
      edit->SetMaxBeadsPerSegment(value);
  }
  RefreshBeadsPerLabels();
  Changed();
}

// ---- Grids ----

bool BeadDesignPage::CutDownThicknessEdited(int32_t grid, int32_t row, int32_t column,
                                            const std::string& text) {
  // Only column 1 of the two cut-down grids, "Thickness", can be edited. False here, or for a text
  // out of range, leaves the region as it was.
  if ((grid != kTopCutDownGrid && grid != kBottomCutDownGrid) || column != 1) return false;
  if (!gfCheckSngInRange(text, kBeadCutDownMin, kBeadCutDownMax, true, false)) return false;
  const int32_t side = grid == kTopCutDownGrid ? 1 : 2;
  // The thickness is kept as text in inches in the region's tag. It must be written before the
  // refresh that follows, so that the definitions are updated with it. Grid row 0 is region 1.
  if (const auto area = gfGetCutdownRegion(CurrentSession().CurrentBoard().get(), side, row + 1))
    area->SetTag(platform::FormatSingle(gfTypedThicknessInches(text)));
  RefreshInstalledBeads(false);
  MainWindow().RedrawViewPorts();
  CurrentSession().SetProjectChanged(true);
  Program().maskLayersOutOfDate = true;
  return true;
}

// Turns a newly current row into a selection on the board and, except for mask layers and trace
// lengths, moves the view to the item's side and centre. Rows count from 0 and a negative one is
// ignored.
void BeadDesignPage::GridRowChange(int32_t grid, int32_t row) {
  if (row < 0) return;
  const auto board = CurrentSession().CurrentBoard();
  qsb::Quorvex& view = MainView();
  if (grid == kMaskLayersGrid) {
    // The row chosen is the design's selected mask layer, kept when the grids are filled again.
    if (clsBeadEdit* edit = Editor()) edit->SelectMaskLayer(row);
    SyncCutDownGridSelections();
    return;
  }
  if (grid == kTopCutDownGrid || grid == kBottomCutDownGrid) {
    const int32_t side = grid == kTopCutDownGrid ? 1 : 2;
    const auto area = gfGetCutdownRegion(board.get(), side, row + 1);
    if (!area) return;
    // Without a modifier key the earlier selection goes; with one held the area is added to it.
    // Clicking area 1 and then area 3 with Ctrl held leaves both selected.
    if (Program().window.heldShift == 0) {
      // The region edit layer is the paste stencil of the side the view shows before it turns.
      gCutDownLayer() = gfGetPasteMaskLayer(board.get(), BeadPageViewSide());
      gsUnselectLayerRegions(board.get());
    }
    gsSelectPolyGonVertices(area.get(), true);
    view.SetSide(BeadPageSideOf(side), gfGetPolyGonCenter(area.get(), 1), gfGetPolyGonCenter(area.get(), 2));
    SyncCutDownGridSelections();
    return;
  }
  if (grid == kBeadsOnSideGrid) {
    clsBeadEdit* edit = Editor();
    if (!edit) return;
    // All three start at zero, which the test below takes as having no bead to show; the view then
    // stays where it is.
    float x = 0, y = 0;
    int32_t side = 0;
    edit->BeadsOnSideGridSelectChange(row + 1, x, y, side);
    if (platform::DataGrid* g = grids_[kBeadsOnSideGrid]) gsSelectGridRow(*g, row);
    if ((x != 0 || y != 0) && side != 0) {
      view.SetSide(BeadPageSideOf(side), x, y);
      qsb::ArrowArguments arrow;
      arrow.X = x;
      arrow.Y = y;
      arrow.Side = qsb::qviSides::qvBoth;
      arrow.Color = 0x00FF00;
      arrow.FromDirection = qsb::qviArrowDirection::qvFromLeft;
      arrow.ArrowType = qsb::qviArrowType::qvATPointerCrossTip;
      view.SetArrow(1, arrow, true);
    }
    return;
  }
  if (grid == kTraceLengthsGrid) {
    ShowTraceLengthNet(row);
    return;
  }
  if (grid == kTopKeepoutGrid || grid == kBottomKeepoutGrid) {
    const int32_t side = grid == kTopKeepoutGrid ? 1 : 2;
    const auto keepOut = gfGetNthKeepOut(board.get(), side, 2, row + 1);
    if (!keepOut) return;
    // The same rule as for the cut-down areas: a held modifier key keeps the keepouts selected so
    // far.
    if (Program().window.heldShift == 0) gsUnselectKeepOuts(board.get(), 4);
    keepOut->SetSelected(true);
    const float x = gfGetPolyGonCenter(&keepOut->Outline(), 1);
    const float y = gfGetPolyGonCenter(&keepOut->Outline(), 2);
    view.SetSide(keepOut->Side(), x, y);
    RefreshKeepoutRows();
  }
}

// Carries the grid's marked rows over to the board, the reverse of SyncKeepoutGridSelections. Only
// the grid's own side is cleared first, so keepouts selected on the other side stay selected.
void BeadDesignPage::KeepoutSelectionChange(int32_t grid) {
  const auto board = CurrentSession().CurrentBoard();
  platform::DataGrid* g = grids_.at(static_cast<size_t>(grid));
  if (!board || !g || (grid != kTopKeepoutGrid && grid != kBottomKeepoutGrid)) return;
  const int32_t side = grid == kTopKeepoutGrid ? 1 : 2;
  std::vector<std::string> bookmarks;
  const int32_t n = gfGetGridSelBookmarks(*g, bookmarks);
  gsUnselectKeepOuts(board.get(), side);
  for (const std::string& b : bookmarks) {
    int32_t r = 0;
    // A bookmark is the row number as text, so "3" names the fourth keepout of the side. An empty
    // or unreadable one is passed over.
    if (b.empty() || !platform::TryParseInt32(b, r)) continue;
    if (const auto k = gfGetNthKeepOut(board.get(), side, 2, r + 1)) k->SetSelected(true);
  }
  if (n >= 2) MainWindow().RedrawViewPorts();
}

void BeadDesignPage::ShowTraceLengthNet(int32_t row) {
  const auto board = CurrentSession().CurrentBoard();
  // The row is checked against the present count because the trace lengths are emptied and
  // refilled with each choice of a net, so a row number may be out of date.
  if (!board || row < 0 || row > traceLengths_.RowCount() - 1) return;
  if (platform::DataGrid* g = grids_[kTraceLengthsGrid]) gsSelectGridRow(*g, row);
  // Column 0 holds the net's name, which is the key for the lookup; a name the board does not know
  // leaves the current net alone.
  const auto net = board->Nets()->LookUp(traceLengths_.Value(row, 0));
  if (!net) return;
  // The net is made current without a redraw of its own (nor the compare grid's row moved); the
  // views are redrawn once after.
  if (MainViews* views = gfMainViews())
    views->SetCurrentNet(net, true, nullptr);
  else
    MainWindow().SetCurrentNet(net.get(), false, &MainView());
  MainWindow().RedrawViewPorts();
}

// Marks in both grids the rows of the selected keepouts. Old marks go first, also when there is no
// board or it has no keepouts.
void BeadDesignPage::SyncKeepoutGridSelections() {
  for (int32_t g : {kTopKeepoutGrid, kBottomKeepoutGrid})
    gsClearGridSelection(grids_[static_cast<size_t>(g)]);
  const auto board = CurrentSession().CurrentBoard();
  if (!board || !board->pfHasKeepOuts()) return;
  std::array<int32_t, 2> counter{};
  for (const auto& k : board->KeepOuts()) {
    const int32_t side = k->Side() == qsb::qviSides::qvTop ? 1 : k->Side() == qsb::qviSides::qvBottom ? 2 : 0;
    // Other types and sides are skipped without being counted, so n stays equal to the grid row.
    // For bead keepouts on top, bottom and top in that order, the third has bookmark "1" in the
    // top grid.
    if (side == 0 || static_cast<int32_t>(k->KeepOutType()) != 2) continue;
    int32_t& n = counter[static_cast<size_t>(side - 1)];
    if (k->Selected())
      if (platform::DataGrid* g = grids_[static_cast<size_t>(kTopKeepoutGrid + side - 1)])
        g->AddSelBookmark(std::to_string(n));
    // Unselected keepouts count as well, since they take up a grid row too.
    ++n;
  }
}

void BeadDesignPage::SyncCutDownGridSelections() {
  for (int32_t g : {kTopCutDownGrid, kBottomCutDownGrid})
    gsClearGridSelection(grids_[static_cast<size_t>(g)]);
  const auto board = CurrentSession().CurrentBoard();
  if (!board) return;
  for (int32_t side = 1; side <= 2; ++side) {
    const auto layer = gfGetPasteMaskLayer(board.get(), side);
    if (!layer) continue;
    platform::DataGrid* g = grids_[static_cast<size_t>(kTopCutDownGrid + side - 1)];
    int32_t n = 0;
    for (const auto& region : *layer->Regions()) {
      // Other regions of the paste layer have no row and must not be counted. With regions "Pad",
      // "Cutdown1" and "Cutdown2", the last gets bookmark "1".
      if (!platform::ContainsNoCase(region->Key(), "Cutdown")) continue;
      // Vertex 1 stands for the whole region, because GridRowChange selects an area by selecting
      // its vertices together.
      if (g && region->VertexSelect(1)) g->AddSelBookmark(std::to_string(n));
      ++n;
    }
  }
}

void BeadDesignPage::RefreshKeepoutRows() {
  // The rows are read again where they are: a refill that put the current row back to the first
  // would make a later click on the first row no row change, and would scroll a long grid away.
  struct Refilling {
    bool& flag;
    bool was;
    // Runs on a failure as well, and puts back the earlier value instead of false, so a refill
    // inside another one does not end the outer one's mark.
    ~Refilling() { flag = was; }
  } refilling{refillingKeepouts_, refillingKeepouts_};
  refillingKeepouts_ = true;
  for (int32_t g : {kTopKeepoutGrid, kBottomKeepoutGrid})
    if (platform::DataGrid* grid = grids_.at(static_cast<size_t>(g))) gsRefreshGridKeepPosition(*grid);
  SyncKeepoutGridSelections();
}

void BeadDesignPage::RefreshCutDownRows() {
  // Marked as out of date first, then the definitions are updated, the two grids read again and
  // the selection marks set last, so that they land on the new rows.
  Program().maskLayersOutOfDate = true;
  RefreshInstalledBeads(false);
  RefreshGrid(kTopCutDownGrid);
  RefreshGrid(kBottomCutDownGrid);
  SyncCutDownGridSelections();
}

// ---- The placement run ----

int32_t BeadDesignPage::PlaceBeadsOnSide(int32_t side) {
  // Runs one side and returns the number of beads placed, 0 without an editor. The rows of the
  // place-on list are used by position: 0 traces, 1 vias, 2 pads.
  clsBeadEdit* edit = Editor();
  if (!edit) return 0;
  platform::ListView& place = List(kPlaceOnList);
  auto row = [&](size_t i) -> platform::ListItem* {
    // A row the list lacks gives null. The const is cast away because the run writes its counts
    // into the row; the pointers lead into the list itself, so it must not be refilled before the
    // run has ended.
    return i < place.Count() ? const_cast<platform::ListItem*>(&place.At(i)) : nullptr;
  };
  MainWindow().ShowProgressBar(
      side == 1 ? "Placing Beads Top Layer (Esc to Cancel)" : "Placing Beads Bottom Layer (Esc to Cancel)",
      true);
  platform::ListView& counts = List(kBeadCountsList);
  platform::ListItem* running = nullptr;
  // Only in mode 1 does the counts list have a total per side, top in row 0 and bottom in row 1.
  // In other modes running stays null and no total is kept.
  if (countsListMode_ == 1) {
    const size_t at = side == 1 ? 0 : 1;
    if (at < counts.Count()) running = const_cast<platform::ListItem*>(&counts.At(at));
  }
  platform::ListItem* traces = row(0);
  platform::ListItem* vias = row(1);
  platform::ListItem* pads = row(2);
  // Each count the run moves is put through the list that holds the row, which shows it at once.
  struct ShownCounts {
    clsBeadEdit& edit;
    // Clearing the callback in a destructor takes it off the editor even when PlaceBeads throws,
    // so it cannot be called after this run.
    ~ShownCounts() { edit.RunRowCounted = nullptr; }
  } shownCounts{*edit};
  edit->RunRowCounted = [&place, &counts](const platform::ListItem& item) {
    for (platform::ListView* list : {&place, &counts}) {
      const int32_t at = list->RowOf(item.key);
      // A key alone could match a row in either list, so the address is compared too; only the
      // list that really holds this item is updated.
      if (at >= 0 && &list->At(static_cast<size_t>(at)) == &item) {
        list->SetText(item.key, 1, item.Column(1));
        return;
      }
    }
  };
  std::string error;
  // Traces and vias are handed over only when their rows are ticked; null tells the run to leave
  // them out.
  const int32_t placed =
      edit->PlaceBeads(side == 1 ? 1 : 2, MainProgressBar(), running, traces && traces->checked ? traces : nullptr,
                       vias && vias->checked ? vias : nullptr, pads, &error);
  if (running) counts.SetText(running->key, 1, running->subItems.empty() ? "" : running->subItems[0]);
  // Beads placed before an error still count: the message is shown and the number so far is
  // returned.
  if (!error.empty()) platform::MsgBox("Bead placement stopped: " + error, platform::MsgBoxStyle::OK);
  return placed;
}

// Runs the chosen sides, refreshes all that shows beads and then reports the result. The order of
// clean-up matters: the placing mark is removed before the lists are filled, and the bar is hidden
// on every way out once a side has started.
void BeadDesignPage::RunPlaceBeads(int32_t whichNets) {
  clsBeadEdit* edit = Editor();
  if (!edit || !EditorGuard() || edit->PlacementRunning()) return;
  if (!edit->LayersHaveTraces()) {
    platform::MsgBox("Circuit Board does not have traces on either top or bottom layers!",
                     platform::MsgBoxStyle::OK);
    return;
  }
  std::string message;
  double t0 = 0;
  {
    // The hourglass from the first pass until the lists are refreshed; the result box follows.
    const BusyPointerScope busy;
    t0 = Clock();
    // Reset so that a cancel left from an earlier run does not stop this one before its second
    // side.
    edit->Cancel = false;
    edit->PlaceOnNets = whichNets;
    // Set before the first pass, because the run handles events and EditorGuard relies on this
    // mark to turn other commands away.
    Program().window.beadPlacing = true;
    int32_t top = 0, bottom = 0;
    try {
      // placeSide_ is 1 for top, 2 for bottom and 3 for both, with the bottom done first. A cancel
      // during the bottom pass skips the top: with 12 beads placed by then the message gives 0 on
      // the top layer and 12 on the bottom.
      if (placeSide_ == 2 || placeSide_ == 3) bottom = PlaceBeadsOnSide(2);
      if (!edit->Cancel && (placeSide_ == 1 || placeSide_ == 3)) top = PlaceBeadsOnSide(1);
    } catch (...) {
      // Must be undone on a failure too, or EditorGuard would go on refusing commands though no
      // run is active.
      Program().window.beadPlacing = false;
      edit->Cancel = false;
      MainWindow().ShowProgressBar("", false);
      throw;
    }
    Program().window.beadPlacing = false;
    edit->Cancel = false;
    if (placeSide_ == 1)
      message = "Placed " + std::to_string(top) + " beads on the top layer!";
    else if (placeSide_ == 2)
      message = "Placed " + std::to_string(bottom) + " beads on the bottom layer!";
    else
      message = "Placed " + std::to_string(top) + " beads on the top layer, " + std::to_string(bottom) +
                " on the bottom layer!";
    // The first failure ends the run here, with the bar hidden, and goes to the command's caller.
    try {
      edit->UpdateBeadCounts();
      edit->RefreshBeadCountsListView(List(kBeadCountsList));
      // The tick is looked up after the list is refreshed. The call below gets a copy of the key,
      // which stays valid while SelectBeadCountItem changes the rows; no tick gives an empty key,
      // which clears the details.
      const platform::ListItem* checked = gfGetCheckedListItem(&List(kBeadCountsList));
      SelectBeadCountItem(checked ? checked->key : std::string());
      RefreshInstalledBeads(false);
    } catch (...) {
      MainWindow().ShowProgressBar("", false);
      throw;
    }
    MainWindow().ShowProgressBar("", false);
  }
  // The clock is read after the refreshes, so the time covers them as well as the placement: from
  // 100.0 to 102.5 shows 2.5.
  platform::MsgBox(message + " Time: " + platform::FormatSingle(static_cast<float>(Clock() - t0)),
                   platform::MsgBoxStyle::OK);
  // The project counts as changed after any completed run, also one that was cancelled or placed
  // no bead.
  CurrentSession().SetProjectChanged(true);
  MainWindow().RedrawViewPorts();
}

}  // namespace qx
