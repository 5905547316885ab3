/*
 * Keeps one layer and its board bound and runs the edit commands on them. SetLayer copies the
 * layer's surface, type and polarity into pending values, which the pop-ups change and
 * SaveSettings writes back. Graphics are picked and cut in the editors of the layers and drills,
 * parts through picked_ and cut_, which the select, cut and undo methods share. SetLayer has to
 * come first, as the layer commands and the area and click picks return early with nothing bound.
 * Unload ends the binding and makes the part cuts final.
 */
#include "app/views/layer_edit_form.h"

#include <cmath>
#include <vector>

#include "app/base/code_names.h"
#include "app/base/geometry_text.h"
#include "app/base/main_window_services.h"
#include "app/base/project_trees.h"
#include "app/model/test_pad_name.h"
#include "app/tree/node_refresh.h"
#include "app/views/click_record.h"
#include "app/views/view_names.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr int32_t kLayerEditKeyEscape = 27;

// The type, surface and polarity pop-ups: caption and code.
struct LayerEditChoice {
  const char* caption;
  int32_t code;
};
constexpr LayerEditChoice kLayerEditTypes[] = {{"Conductor", 0}, {"Legend", 4},   {"PasteMask", 6},
                                               {"SolderMask", 5}, {"Graphic", 27}, {"Outline", 8}};
constexpr LayerEditChoice kLayerEditSurfaces[] = {{"None", 0}, {"Top", 1}, {"Bottom", 2}, {"Internal", 5}, {"All", 6}};
constexpr LayerEditChoice kLayerEditPolarities[] = {{"Positive", 1}, {"Negative", 0}};

// Pops a list of choices up at the mouse; the chosen code, or -1.
template <size_t N>
int32_t PopLayerEditChoice(const char* root, const LayerEditChoice (&choices)[N]) {
  // The first row is the menu itself and the others name it as their parent. A row's key joins
  // root and code, such as "Surface|5" for Internal, and is matched again after the answer. Codes
  // must therefore be unique within a list and not negative, since -1 means no choice.
  std::vector<platform::Command> rows;
  platform::Command menu;
  menu.key = root;
  menu.caption = root;
  rows.push_back(menu);
  for (const LayerEditChoice& c : choices) {
    platform::Command row;
    row.key = std::string(root) + "|" + std::to_string(c.code);
    row.caption = c.caption;
    row.parent = root;
    rows.push_back(row);
  }
  platform::PopupRequest request;
  request.rows = &rows;
  request.root = root;
  const platform::PopupAnswer answer = platform::Messages().PopupMenu(request);
  if (answer.dismissed) return -1;
  for (const LayerEditChoice& c : choices)
    if (answer.key == std::string(root) + "|" + std::to_string(c.code)) return c.code;
  return -1;
}

// Passes over null drills and does nothing without a drill collection. Callers use it whatever the
// scope, so drills are picked, cut and restored even when only the bound layer is worked on.
template <typename Each>
void ForEachDrillEditor(qsb::CircuitBoard& board, Each each) {
  if (const auto drills = board.DrillCollection())
    for (const auto& drill : *drills)
      if (drill) each(*drill->Edit());
}

}  // namespace

frmLayer::frmLayer() = default;

frmLayer& gfrmLayer() {
  static frmLayer form;
  return form;
}

qsb::Quorvex& frmLayer::View() { return mainView ? mainView() : MainView(); }

void frmLayer::Changed() {
  if (changed) changed();
}

// ---- binding ----

void frmLayer::ReleaseLayerEditor() {
  if (layer_) layer_->SetEdit(nullptr);
}

void frmLayer::SetLayer(std::shared_ptr<qsb::Layer> layer, std::shared_ptr<qsb::CircuitBoard> board) {
  // Part marks belong to the board they were made on: another board makes the old one's final.
  if (board_ && board != board_) {
    // Unload clears layer_ too, so the old layer is held aside and put back for ReleaseLayerEditor
    // below. Binding another layer of the same board skips this block, and the part picks and cuts
    // carry over.
    const auto keepLayer = layer_;
    Unload();
    layer_ = keepLayer;
  }
  board_ = std::move(board);
  ReleaseLayerEditor();
  if (!layer) {
    Changed();
    return;
  }
  layer_ = std::move(layer);
  caption = layer_->Name();
  // The pending values start equal to the layer's own; the layer itself stays unchanged until
  // SaveSettings.
  pendingSurface = static_cast<int32_t>(layer_->Surface());
  pendingType = static_cast<int32_t>(layer_->LayerType());
  pendingPolarity = layer_->PosPolarity();
  saveEnabled = false;
  Changed();
}

// ---- values ----

std::array<std::string, 4> frmLayer::ValueTexts() const {
  // Four empty strings when no layer is bound. Otherwise type, surface and polarity come from the
  // pending values, so a choice shows before it is saved.
  if (!layer_) return {};
  return {layer_->Name(), gfGetGCLayerTypeName(pendingType), gfGetSideName(pendingSurface),
          pendingPolarity ? "Positive" : "Negative"};
}

void frmLayer::ValueLabelRightClick(int index) {
  if (!layer_) return;
  saveEnabled = true;
  int32_t code = -1;
  // Tested with >= 0 because code 0 is a real choice (Conductor, None, Negative); only -1, a
  // dismissed menu, leaves the pending value alone.
  if (index == 1 && (code = PopLayerEditChoice("Type", kLayerEditTypes)) >= 0) ChooseType(code);
  if (index == 2 && (code = PopLayerEditChoice("Surface", kLayerEditSurfaces)) >= 0) ChooseSurface(code);
  if (index == 3 && (code = PopLayerEditChoice("Polarity", kLayerEditPolarities)) >= 0) ChoosePolarity(code == 1);
}

void frmLayer::ChooseType(int32_t code) { pendingType = code; }
void frmLayer::ChooseSurface(int32_t code) { pendingSurface = code; }
void frmLayer::ChoosePolarity(bool positive) { pendingPolarity = positive; }

// Clears the pad types on the layer's surface when the layer is a solder mask. It reads type and
// surface from the layer, not the pending values, so call it after both are written.
void frmLayer::SolderMaskFollowUp() {
  if (layer_ && board_ && layer_->LayerType() == qsb::qviLayerTypes::qvLTSolderMask)
    gsClearPadTypes(board_.get(), static_cast<int32_t>(layer_->Surface()));
}

void frmLayer::SaveSettings() {
  if (!Bound()) return;
  // The surface is written before the type because the solder mask step reads it. Changing a
  // Legend on Top to a SolderMask on Bottom thus clears the pad types of side 2, not side 1.
  layer_->SetSurface(static_cast<qsb::qviSides>(pendingSurface));
  if (static_cast<int32_t>(layer_->LayerType()) != pendingType) {
    layer_->SetLayerType(static_cast<qsb::qviLayerTypes>(pendingType));
    SolderMaskFollowUp();
  }
  layer_->SetPosPolarity(pendingPolarity);
  saveEnabled = false;
}

// ---- layer commands ----

void frmLayer::ViewExclusive() {
  if (!Bound() || !board_->Layers()) return;
  // Only the flags of the side the view shows are changed; those of the other side keep their
  // state. A view side other than top is handled as bottom.
  const bool top = View().Side() == qsb::qviSides::qvTop;
  for (const auto& layer : *board_->Layers()) {
    if (!layer) continue;
    if (top)
      layer->SetViewTop(layer == layer_);
    else
      layer->SetViewBottom(layer == layer_);
  }
  MainWindow().RedrawViewPorts();
}

bool frmLayer::DeleteLayer() {
  if (!Bound()) return false;
  const std::string question = "Delete layer " + layer_->Name() + " (" +
                               gfSideName(static_cast<int32_t>(layer_->Surface())) + " " +
                               gfGetLayerTypeName(static_cast<int32_t>(layer_->LayerType())) +
                               ") from the circuit board?";
  if (platform::MsgBox(question, platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes) return false;
  // The local pointer keeps the layer alive, so its key can still be read after layer_ is reset.
  // The editor is released before that, since ReleaseLayerEditor works through layer_. The board
  // stays bound for Unload to finish the part marks.
  const auto layer = layer_;
  ReleaseLayerEditor();
  layer_.reset();
  board_->Layers()->Remove(layer->Key());
  // A view that shows the board builds its layer buttons again.
  qsb::Quorvex& view = View();
  if (view.CurrentCircuitBoard() == board_) view.SetCurrentCircuitBoard(board_);
  MainWindow().RedrawViewPorts();
  return true;
}

// Without a binding this returns false before any question is shown, so the rotate and mirror
// commands need no check of their own.
bool frmLayer::AskLayerChange(const std::string& question) {
  return Bound() &&
         platform::MsgBox(question, platform::MsgBoxStyle::YesNo, "Edit Probes") == platform::MsgBoxResult::Yes;
}

// Moving, turning or mirroring a solder mask layer clears the pad types of its surface, just as
// changing a layer's type to solder mask does.
void frmLayer::AfterLayerChange() {
  SolderMaskFollowUp();
  MainWindow().RedrawViewPorts();
}

void frmLayer::MoveFromMark1ToMark2() {
  if (!Bound()) return;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  qsb::qviSides side = qsb::qviSides::qvTop;
  // The marks are read before the question, so a failure here ends the command without asking.
  // With Mark 1 at (1, 2) and Mark 2 at (1.5, 1) the layer moves by (0.5, -1).
  if (!gfGetBothMarkers(&View(), "Move Layer", x1, y1, x2, y2, side)) return;
  if (!AskLayerChange("Move the Layer from Mark1 to Mark2?")) return;
  MainWindow().SetWaitCursor(true);
  layer_->Move(x2 - x1, y2 - y1);
  MainWindow().SetWaitCursor(false);
  AfterLayerChange();
}

void frmLayer::RotateCW() {
  if (!AskLayerChange("Rotate the layer ClockWise?")) return;
  layer_->SetRotate(qsb::qviRotateDirection::qvDCLKW);
  AfterLayerChange();
}

void frmLayer::RotateCCW() {
  if (!AskLayerChange("Rotate the layer Counter-ClockWise?")) return;
  layer_->SetRotate(qsb::qviRotateDirection::qvDCCLKW);
  AfterLayerChange();
}

void frmLayer::MirrorLeftToRight() {
  if (!AskLayerChange("Mirror the layer left to right?")) return;
  layer_->Mirror(qsb::qviMirror::qvMLeftToRight);
  AfterLayerChange();
}

void frmLayer::MirrorTopToBottom() {
  if (!AskLayerChange("Mirror the layer top to bottom?")) return;
  layer_->Mirror(qsb::qviMirror::qvMTopToBottom);
  AfterLayerChange();
}

bool frmLayer::KeyDown(int32_t keyCode, int32_t shift) {
  // Escape counts as used whatever the shift state. Picks and cuts are not dropped here.
  if (keyCode == kLayerEditKeyEscape) {
    MainWindow().CancelCursor();
    selectFrameVisible = false;
    return true;
  }
  // Ctrl alone with PageUp, PageDown, End, Home or an arrow pans or zooms the main view.
  return gfPassCtrlKeyToView(static_cast<int16_t>(keyCode), static_cast<int16_t>(shift), View());
}

// ---- selection ----

int32_t frmLayer::TypeMask() const {
  // The bits are added up, so each type may appear only once. Parts have no bit; the pick methods
  // test selectTypes[kParts] themselves.
  int32_t mask = 0;
  if (selectTypes[kTraces]) mask += static_cast<int32_t>(qsb::qviSelectedTypes::qvSTLines);
  if (selectTypes[kPads]) mask += static_cast<int32_t>(qsb::qviSelectedTypes::qvSTPads);
  if (selectTypes[kDrill]) mask += static_cast<int32_t>(qsb::qviSelectedTypes::qvSTDrill);
  return mask;
}

bool frmLayer::PartPicked(const qsb::Part& part) const { return picked_.count(part.Key()) > 0; }

int32_t frmLayer::PartCutLevel(const qsb::Part& part) const {
  const auto it = cut_.find(part.Key());
  return it == cut_.end() ? 0 : it->second;
}

void frmLayer::PickPart(qsb::Part& part) {
  if (cut_.count(part.Key())) return;  // cut parts are neither drawn nor found
  // The colour is set only when it differs, but the mark below is always made, so a part that
  // already has the pick colour still counts as picked.
  if (part.FillColor(qsb::qviSetColor::qvSCScreen) != kPickedPartColor)
    part.SetFillColor(qsb::qviSetColor::qvSCScreen, kPickedPartColor);
  picked_[part.Key()] = true;
}

void frmLayer::UnpickPart(qsb::Part& part) {
  part.ResetColors();
  picked_.erase(part.Key());
}

// Clears all layers whatever the scope is now, because picks may have been made while it was set
// to all layers. Cut parts keep their level and stay hidden.
void frmLayer::ClearSelections() {
  if (!board_) return;
  if (board_->Layers())
    for (const auto& layer : *board_->Layers())
      if (layer) layer->Edit()->ClearSelected();
  ForEachDrillEditor(*board_, [](qsb::EditGraphics& edit) { edit.ClearSelected(); });
  if (board_->Parts())
    for (const auto& part : *board_->Parts())
      if (part && PartPicked(*part)) UnpickPart(*part);
  // Drops keys whose part is no longer on the board, which the loop above cannot reach.
  picked_.clear();
}

// Values other than 1 fall back to 0, the bound layer, so later code needs to tell only two cases
// apart.
void frmLayer::SetScope(int32_t scope) { scope_ = scope == 1 ? 1 : 0; }

// Shared by the three select modes. The view's own click search and snap are switched off, then
// the pointer of the mode is set.
void frmLayer::StartSelectMode(int32_t mode, int32_t pointer) {
  MainWindow().SetCursorMode(mode);
  qsb::Quorvex& view = View();
  view.SetMouseClickAutoSearch(false);
  view.SetMouseClickSnap(0);
  view.SetMousePointer(static_cast<qsb::qviMousePointers>(pointer));
  if (board_ && board_->Parts()) board_->Parts()->SetHighlightPolarityPin(false);
  selectFrameVisible = true;
}

void frmLayer::StartSelectInArea() {
  if (Bound()) StartSelectMode(kModeInArea, static_cast<int32_t>(qsb::qviMousePointers::qvMPCross));
}

void frmLayer::StartSelectOutsideArea() {
  if (Bound()) StartSelectMode(kModeOutsideArea, static_cast<int32_t>(qsb::qviMousePointers::qvMPCross));
}

void frmLayer::StartSelectOnMouseClick() {
  if (!Bound()) return;
  // Clicks add to the selection and never clear it, so the mode has to begin with an empty one.
  ClearSelections();
  StartSelectMode(kModeOnClick, static_cast<int32_t>(qsb::qviMousePointers::qvMPUpArrow));
  // The mode is already running when this message shows; clicks then pick on the bound layer even
  // though the scope says all layers.
  if (scope_ == 1) platform::MsgBox("Select on mouse click can only be used on the current layer.");
}

void frmLayer::SetInsideSelectedArea(float xs, float ys, float xe, float ye, int32_t shift) {
  // A drag narrower than 0.001 is not taken as an area and leaves the selection as it was: from x
  // 2.0 to 2.0005 nothing happens. Only the width is tested.
  if (std::fabs(xs - xe) < 0.001f || !Bound()) return;
  // Any shift state other than 0 adds to the existing selection.
  if (shift == 0) ClearSelections();
  const auto types = static_cast<qsb::qviSelectedTypes>(TypeMask());
  if (scope_ == 0) {
    layer_->Edit()->SelectInArea(xs, ys, xe, ye, types);
  } else if (board_->Layers()) {
    for (const auto& layer : *board_->Layers())
      if (layer) layer->Edit()->SelectInArea(xs, ys, xe, ye, types);
  }
  ForEachDrillEditor(*board_, [&](qsb::EditGraphics& edit) { edit.SelectInArea(xs, ys, xe, ye, types); });
  if (selectTypes[kParts] && board_->Parts()) {
    // Parts are picked only on the side the view shows, and by their centre: a part that reaches
    // into the area with its centre outside is not picked.
    const qsb::qviSides side = View().Side();
    for (const auto& part : *board_->Parts())
      if (part && part->Side() == side && gfPointInBox(part->XCenter(), part->YCenter(), xs, ys, xe, ye))
        PickPart(*part);
  }
  if (takeFocus) takeFocus();
  // Starts the mode again after each pick, so another area can be drawn straight away.
  StartSelectInArea();
  Changed();
}

void frmLayer::SetOutsideSelectedArea(float xs, float ys, float xe, float ye) {
  if (std::fabs(xs - xe) < 0.001f || !Bound()) return;
  // There is no shift state here, so each outside pick replaces the selection.
  ClearSelections();
  const auto types = static_cast<qsb::qviSelectedTypes>(TypeMask());
  if (scope_ == 0) {
    layer_->Edit()->SelectOutsideArea(xs, ys, xe, ye, types);
  } else if (board_->Layers()) {
    for (const auto& layer : *board_->Layers())
      if (layer) layer->Edit()->SelectOutsideArea(xs, ys, xe, ye, types);
  }
  ForEachDrillEditor(*board_, [&](qsb::EditGraphics& edit) { edit.SelectOutsideArea(xs, ys, xe, ye, types); });
  if (selectTypes[kParts] && board_->Parts()) {
    // The side test still applies: parts on the other side are not picked, although they too may
    // lie outside the area.
    const qsb::qviSides side = View().Side();
    for (const auto& part : *board_->Parts())
      if (part && part->Side() == side && !gfPointInBox(part->XCenter(), part->YCenter(), xs, ys, xe, ye))
        PickPart(*part);
  }
  if (takeFocus) takeFocus();
  StartSelectOutsideArea();
  Changed();
}

void frmLayer::SetSelectOnMouseClick(float x, float y) {
  if (!Bound()) return;
  qsb::Quorvex& view = View();
  // The catch radius is half a percent of the visible width, so it follows the zoom: a view 10
  // units wide gives 0.05.
  const float radius = view.ViewScaleWidth() * 0.005f;
  const auto types = static_cast<qsb::qviSelectedTypes>(TypeMask());
  layer_->Edit()->SelectNear(x, y, radius, types);
  ForEachDrillEditor(*board_, [&](qsb::EditGraphics& edit) { edit.SelectNear(x, y, radius, types); });
  if (selectTypes[kParts] && board_->Parts())
    if (const auto part = board_->Parts()->Find(x, y, view.Side(), 0)) PickPart(*part);
  if (takeFocus) takeFocus();
  Changed();
}

void frmLayer::CutSelected() {
  if (!Bound()) return;
  const char* question = scope_ == 1 ? "Cut selected on all layers?" : "Cut selected on current layer?";
  if (platform::MsgBox(question, platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes) return;
  if (scope_ == 0) {
    // All types are cut, not just the ticked ones: the type boxes limit what is picked, and
    // whatever is picked goes.
    layer_->Edit()->CutSelected(qsb::qviSelectedTypes::qvSTAll);
  } else if (board_->Layers()) {
    for (const auto& layer : *board_->Layers())
      if (layer) layer->Edit()->CutSelected(qsb::qviSelectedTypes::qvSTAll);
  }
  ForEachDrillEditor(*board_, [](qsb::EditGraphics& edit) { edit.CutSelected(qsb::qviSelectedTypes::qvSTAll); });
  // Earlier cuts age (the third and older stay third); the picked parts become the last cut.
  for (auto& [key, level] : cut_)
    if (level < 3) ++level;
  // Ageing comes before this loop, or the new cuts would start at level 2. It runs on each cut,
  // even one without parts. After cutting A, B, C and D in turn, D is at 1, C at 2, and both A and
  // B at 3.
  if (board_->Parts())
    for (const auto& part : *board_->Parts()) {
      if (!part || !PartPicked(*part)) continue;
      picked_.erase(part->Key());
      cut_[part->Key()] = 1;
      // The part is only hidden and stays in the board's collection, so UndoCut can bring it back;
      // Unload is what removes it.
      part->SetVisible(false);
    }
  undoEnabled = true;
  MainWindow().RedrawViewPorts();
}

void frmLayer::UndoCut() {
  if (!Bound()) return;
  // All layers are undone whatever the scope is now, since the cut may have been made under the
  // other one.
  if (board_->Layers())
    for (const auto& layer : *board_->Layers())
      if (layer) layer->Edit()->UndoCuts();
  ForEachDrillEditor(*board_, [](qsb::EditGraphics& edit) { edit.UndoCuts(); });
  if (board_->Parts()) {
    // Parts picked before the undo are unpicked; the last cut comes back picked.
    std::vector<std::shared_ptr<qsb::Part>> restored;
    // One undo brings back level 1 and lowers the rest. With D at 1, C at 2 and A and B at 3, the
    // first undo restores D, the second C, and the third A and B together.
    for (const auto& part : *board_->Parts()) {
      if (!part) continue;
      const auto it = cut_.find(part->Key());
      if (it == cut_.end()) {
        if (PartPicked(*part)) UnpickPart(*part);
      } else if (it->second == 1) {
        cut_.erase(it);
        restored.push_back(part);
      } else {
        --it->second;
      }
    }
    // PickPart refuses parts still in cut_, so their entries had to be erased above. Picking waits
    // until the walk over the parts is done.
    for (const auto& part : restored) {
      part->SetVisible(true);
      PickPart(*part);
    }
  }
  // Worked out anew from the layer editors: undo stays enabled while at least one of them still
  // counts a cut.
  undoEnabled = false;
  if (board_->Layers())
    for (const auto& layer : *board_->Layers())
      if (layer && layer->Edit()->UndoCount() > 0) undoEnabled = true;
  MainWindow().RedrawViewPorts();
}

void frmLayer::Unload() {
  if (board_) {
    // Editors are released on all layers, not just the bound one, because work in the all layers
    // scope reaches each layer's editor.
    if (board_->Layers())
      for (const auto& layer : *board_->Layers())
        if (layer) layer->SetEdit(nullptr);
    if (const auto drills = board_->DrillCollection())
      for (const auto& drill : *drills)
        if (drill) drill->SetEdit(nullptr);
    if (const auto parts = board_->Parts()) {
      // Collected first: removing while walking the collection would skip parts.
      std::vector<std::shared_ptr<qsb::Part>> gone, unpick;
      for (const auto& part : *parts) {
        if (!part) continue;
        if (cut_.count(part->Key()))
          gone.push_back(part);
        else if (PartPicked(*part))
          unpick.push_back(part);
      }
      // Only the colours are reset here; the marks go when both maps are cleared below.
      for (const auto& part : unpick) part->ResetColors();
      for (const auto& part : gone) parts->Remove(part->Key());
      // The tree is updated after the removal, while board_ is still set, and only if parts were
      // deleted.
      if (!gone.empty())
        if (platform::TreeView* tree = ProjectTree(trees::kCircuitBoard)) gsUpdatePartNodes(*tree, *board_);
    }
  } else if (layer_) {
    layer_->SetEdit(nullptr);
  }
  // Clearing the maps makes the cuts final, as nothing is left for UndoCut to restore. The layer
  // and board are let go after the last step that needs them.
  picked_.clear();
  cut_.clear();
  undoEnabled = false;
  selectFrameVisible = false;
  layer_.reset();
  board_.reset();
  MainWindow().CancelCursor();
}

}  // namespace qx
