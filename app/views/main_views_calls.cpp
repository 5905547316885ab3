/*
 * Carries out operations that the main views ask of their neighbours, mostly by forwarding to a
 * free function or to the revision manager, plates page or project tree in charge. Targets are
 * looked up at the time of the call, and where the lookup can give null the operation usually does
 * nothing or returns a neutral value such as null, false or 0. The menu check marks are kept here
 * in checks_. Two other pieces of state are shared with code elsewhere: the one drawing object
 * under the "GeneralDraw" key, and the pop-up choice record, which has to be reset before a menu
 * is shown and read after it.
 */
#include "app/views/main_views_calls.h"

#include "app/analysis/compare_marks.h"
#include "app/analysis/compare_report_grids.h"
#include "app/analysis/revision_products.h"
#include "app/base/input_prompts.h"
#include "app/probes/place_probes.h"
#include "app/probes/rule_panels.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/fixture/cutout_drawing.h"
#include "app/fixture/plate_select.h"
#include "app/fixture/plate_undo.h"
#include "app/fixture/plates.h"
#include "app/fixture/rod_items.h"
#include "app/fixture/transfer_probes.h"
#include "app/probes/probe_library_state.h"
#include "app/views/board_commands.h"
#include "app/views/board_switches.h"
#include "app/views/click_record.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/cutout_drag.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/shapes/gcpolygon_draw_state.h"
#include "boardlib/views/quorvex.h"
#include "app/model/board_drills.h"
#include "app/tree/outline_layer_nodes.h"
#include "app/tree/plate_nodes.h"
#include "app/tree/project_tree.h"
#include "app/base/tree_helpers.h"
#include "app/tree/tooling_hole_nodes.h"
#include "app/views/board_display_settings.h"
#include "app/views/main_views.h"
#include "app/views/plates_page.h"
#include "app/views/revision_manager.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/reached_defaults.h"

namespace qx {

// These five have no work of their own at this level: they only note that the default was reached,
// so a call that no override takes leaves a trace instead of passing silently.
void MainViewsCalls::RunPlatesEditMenu() { platform::NoteReachedDefault("MainViewsCalls::RunPlatesEditMenu"); }
void MainViewsCalls::PopupPlatesMenu(const std::string&) { platform::NoteReachedDefault("MainViewsCalls::PopupPlatesMenu"); }
void MainViewsCalls::RunPlateGuidePinMenu() { platform::NoteReachedDefault("MainViewsCalls::RunPlateGuidePinMenu"); }
void MainViewsCalls::RunMovePlateMenu(int32_t) { platform::NoteReachedDefault("MainViewsCalls::RunMovePlateMenu"); }
void MainViewsCalls::PopupFiducialsMenu() { platform::NoteReachedDefault("MainViewsCalls::PopupFiducialsMenu"); }

std::shared_ptr<qsb::Product> MainViewsCalls::GetProductInView(int32_t index) {
  RevisionManager* revisions = ActiveRevisionManager();
  if (!revisions) return nullptr;
  // A combo that names nothing gives none here: the split view then takes the system's first
  // and second product.
  const platform::ComboBox& combo = revisions->Views().Port(index).cmbRevision;
  qsb::System* system = qsb::System::Current();
  // The early null applies only with two or more products. With one product or none, an empty
  // combo entry still goes to the manager, which decides the answer.
  if (combo.List(combo.ListIndex()).empty() && system && system->Products().Count() > 1) return nullptr;
  return revisions->GetProductInView(index);
}

void MainViewsCalls::InitRevisionsView(qsb::Product* product, int32_t index) {
  if (RevisionManager* revisions = ActiveRevisionManager()) revisions->InitRevisionsView(product, index);
}

bool MainViewsCalls::pfListBothCBs() {
  RevisionManager* revisions = ActiveRevisionManager();
  return revisions && revisions->pfListBothCBs();
}

// Acts only when the split is switched on; a call with false changes nothing here.
void MainViewsCalls::SetRevisionsSplitButtons(bool split) {
  RevisionManager* revisions = ActiveRevisionManager();
  if (revisions && split) revisions->SetRevisionsSplitButtons();
}

// The qx:: prefix matters in these forwarders: inside the class the bare name finds the member
// first, which hides the free function of the same name.
void MainViewsCalls::gsClearCompareColors(qsb::Product* product) {
  if (ActiveRevisionManager() && product) qx::gsClearCompareColors(*product);
}

void MainViewsCalls::gsResetProductViews(qsb::Product* product) {
  if (ActiveRevisionManager() && product) qx::gsResetProductViews(*product);
}

void MainViewsCalls::gsSetPrintPartAndPinNames(bool print) {
  if (ActiveRevisionManager()) qx::gsSetPrintPartAndPinNames(qsb::System::Current(), print);
}

// Without a revision manager the answer is 0, the same value gRevisionOverlay starts with, so
// callers can't tell the two cases apart.
int32_t MainViewsCalls::RevisionViewMode() {
  RevisionManager* revisions = ActiveRevisionManager();
  return revisions ? revisions->Views().gRevisionOverlay : 0;
}

// Callers hold raw pointers but the manager takes shared ones, so the owners are found again by
// address in the current system. A product that is not in the system ends the call with no effect.
// A board that is null or not one of that product's boards is handed on as a null board, so the
// manager is still called.
void MainViewsCalls::SetCurrentRevision(qsb::Product* product, qsb::CircuitBoard* board, int32_t view,
                                        bool keepItems) {
  RevisionManager* revisions = ActiveRevisionManager();
  qsb::System* system = qsb::System::Current();
  if (!revisions || !product || !system) return;
  for (const auto& p : system->Products()) {
    if (p.get() != product) continue;
    std::shared_ptr<qsb::CircuitBoard> shared;
    for (const auto& b : p->CircuitBoards())
      if (b.get() == board) shared = b;
    revisions->SetCurrentRevision(p, shared, view, keepItems);
    return;
  }
}

// Member and free function take the same argument here, so without qx:: this would call itself
// without end.
void MainViewsCalls::gsShowNetGroupRules(qsb::Net* net) { qx::gsShowNetGroupRules(net); }

// The free function works out product, board and view index from the view, then hands them back
// through the callback, so the change still passes through SetCurrentRevision above and its
// checks.
void MainViewsCalls::gfSetCurrentRevisionFromView(qsb::Quorvex* view) {
  qx::gfSetCurrentRevisionFromView(view,
                                   [this](qsb::Product* product, qsb::CircuitBoard* board, int32_t index,
                                          bool keepItems) {
                                     SetCurrentRevision(product, board, index, keepItems);
                                   });
}

namespace {
constexpr char kGeneralDrawKey[] = "GeneralDraw";
}  // namespace

// There is one general drawing per system, reused under its key. Asking for it again empties it
// for whoever still holds it, so two outlines can't be kept in it at the same time. Null only when
// there is no current system, apart from what Add returns.
std::shared_ptr<qsb::DrawingObject> MainViewsCalls::gfGetEmptyGeneralDraw() {
  qsb::System* system = qsb::System::Current();
  if (!system) return nullptr;
  auto object = system->DrawingObjects().ObjectExists(kGeneralDrawKey);
  if (object)
    object->CutAllElements();
  else
    object = system->DrawingObjects().Add(kGeneralDrawKey);
  return object;
}

void MainViewsCalls::gsRemoveGeneralDraw() {
  qsb::System* system = qsb::System::Current();
  if (!system) return;
  if (auto object = system->DrawingObjects().ObjectExists(kGeneralDrawKey)) {
    // The elements are cut before the object leaves the collection, because a holder of the shared
    // pointer, such as gDragDrawing of the main views, keeps the object alive after the removal
    // and would otherwise still have the old shapes.
    object->CutAllElements();
    system->DrawingObjects().Remove(kGeneralDrawKey);
  }
}

bool MainViewsCalls::gfInputXYOffset(float& dx, float& dy, const std::string& title, int32_t flip,
                                     int32_t side) {
  // The two leading zeros are fixed here, while dx and dy are passed by reference to take the
  // result; the returned flag comes straight from the prompt.
  return qx::gfInputXYOffset(0, 0, dx, dy, title, flip, side);
}

bool MainViewsCalls::gfInputXYLocation(float& x, float& y) { return qx::gfInputXYLocation(0, 0, x, y); }

void MainViewsCalls::gsShowPadRules(int32_t padIndex, int32_t netID, clsMyCircuitBoard* myCB, int32_t side) {
  qx::gsShowPadRules(padIndex, netID, myCB, side);
}

bool MainViewsCalls::MenuChecked(const std::string& control, int32_t index) const {
  // An item that was never set reads as unchecked. Looking it up with find keeps this method const
  // and adds no entry to the map.
  const auto it = checks_.find({control, index});
  return it != checks_.end() && it->second;
}

void MainViewsCalls::SetMenuChecked(const std::string& control, int32_t index, bool checked) {
  checks_[{control, index}] = checked;
}

void MainViewsCalls::gsRefreshCBOutlineNodes(qsb::CircuitBoard* board) { qx::gsRefreshCBOutlineNodes(board, false); }

void MainViewsCalls::gsSetToolingDrillAtXY(qsb::CircuitBoard* board, float x, float y) {
  if (!board) return;
  gsAddToolingHoleAtXY(board, x, y, false, 0);
  gsReExpandToolingHolesNode();
  gsRefreshToolingHoleNodes(board);
  // The new hole takes the user's tooling colour with the rest of the board.
  MainWindow().ApplyColorsToCB(*board);
}

// Keep-out nodes, like the probeable area nodes below, go into the fixture tree. Without that tree
// or a plate the call is skipped, and the plate's own data is not touched here.
void MainViewsCalls::gsAddKeepOutNode(qsb::Plate* plate, int32_t element) {
  platform::TreeView* tree = ProjectTree(trees::kFixture);
  if (plate && tree) qx::gsAddKeepOutNode(*tree, *plate, element);
}

void MainViewsCalls::gsAddProbeableAreaNode(qsb::Plate* plate, int32_t element) {
  platform::TreeView* tree = ProjectTree(trees::kFixture);
  if (plate && tree) qx::gsAddProbeableAreaNode(*tree, *plate, element);
}

// ---- Plates, cursors, board draw modes ----

void MainViewsCalls::ClearPlateDragCutout() {
  if (auto plate = gfCurrentPlate()) plate->SetDragCutout(nullptr);
}

void MainViewsCalls::psRefreshCutoutToolbar() {
  if (PlatesPage* page = ActivePlatesPage()) page->ResetCutoutShapeButtons();
}

void MainViewsCalls::gsUnselectPlateObjects() { qx::gsUnselectPlateObjects(gfCurrentPlate().get()); }

void MainViewsCalls::gsStartRodCursor(int32_t mode) { qx::gsStartRodCursor(mode); }

void MainViewsCalls::gsSetPartsVisible(bool visible) { qx::gsSetPartsVisible(&CurrentSession().System(), visible); }

void MainViewsCalls::gsShowCBInstanceLabels(bool show) { qx::gsShowCBInstanceLabels(CurrentSession().System(), show); }

void MainViewsCalls::gsClearPadRulesLists() { qx::gsClearPadRulesLists(); }

void MainViewsCalls::gsNudgeMarkerByKey(int32_t keyCode, qsb::Quorvex* view, int32_t marker) {
  // The key code is narrowed to 16 bits for the free function, so only values in that range arrive
  // unchanged.
  if (view) qx::gsNudgeMarkerByKey(static_cast<int16_t>(keyCode), *view, marker);
}

// The view starts dragging what the press armed: a cutout's shape (or its vertex or handle), a
// whole cutout, or a polygon (a vertex of the plate or board outline, a keep-out or region) named
// by the polygon drag or by what the press armed; the plate keeps it for its Undo. Drawing objects
// are not recorded.
void MainViewsCalls::gsRecordDragForUndo() {
  // A cutout drag is looked at first and ends the method even when its shape is null, so a polygon
  // armed at the same press is not recorded in its place.
  const qsb::CutoutDragState& drag = qsb::CutoutDrag();
  if (drag.active && drag.cutout) {
    if (!drag.shapeDrag)
      qx::gsRecordDragForUndo(drag.cutout);
    else if (const auto& shape = drag.cutout->DragShape())
      qx::gsRecordDragForUndo(shape);
    return;
  }
  const qsb::PolyGonDragState& polygonDrag = qsb::PolyGonDrag();
  // A polygon dragging itself names its owner (none for a polygon no one shares: nothing to
  // record); otherwise the press may have armed one.
  std::shared_ptr<qsb::GCPolyGon> polygon;
  // The armed polygon is asked for only when no polygon drag is active. An active drag whose owner
  // is gone gives null from lock() and records nothing, rather than falling back to a different
  // polygon.
  if (polygonDrag.active) polygon = polygonDrag.polyGon.lock();
  else if (MainViews* views = gfMainViews()) polygon = views->ArmedDragPolygon();
  if (polygon) qx::gsRecordDragForUndo(polygon);
}

// The transfer block about to be placed (cursor mode 40): its probe holes, column by column, as
// circles of the drawing object's defaults in the view's drag drawing, the top-left one at the
// pointer, and a red rectangle round them; all follow the pointer.
void MainViewsCalls::gsDrawTransferBlockOutline() {
  constexpr int32_t kBlockOutlineColor = 255;
  constexpr int16_t kBlockOutlinePen = 10;  // not-XOR
  MainViews* views = gfMainViews();
  if (!views) return;
  // The drawing is stored in the main views before it is filled, so with no current system
  // gDragDrawing becomes null and the previous outline is dropped.
  views->gDragDrawing = gfGetEmptyGeneralDraw();
  if (!views->gDragDrawing) return;
  qsb::DrawingObject& drawing = *views->gDragDrawing;
  const ProbeLibraryState& lib = ProbeLib();
  const float pitch = lib.TransferBlockSpacing, d = kTransferProbeDiameter;
  const int32_t rows = lib.TransferBlockRows, columns = lib.TransferBlockColumns;
  // Columns run to the right and rows downwards, hence the negated y. With a pitch of 100, 2 rows
  // and 3 columns, the last circle (c = 3, r = 2) is centred at (200, -100).
  for (int32_t c = 1; c <= columns; ++c)
    for (int32_t r = 1; r <= rows; ++r) {
      const int32_t element =
          drawing.ElementAdd(qsb::qviDrawingShapes::qvDSCircle, pitch * static_cast<float>(c - 1),
                             -pitch * static_cast<float>(r - 1), 0, 0, d / 2, static_cast<qsb::qviFillStyle>(0), 0,
                             0, 0, false, 0);
      drawing.SetElementDrag(element, true);
    }
  // The rectangle starts one diameter left of and above the first centre and ends half a diameter
  // short of the next column and row. With a pitch of 100, d = 40, 2 rows and 3 columns it runs
  // from (-40, 40) to (280, -180), while the circles span -20 to 220 across.
  const int32_t outline = drawing.ElementAdd(
      qsb::qviDrawingShapes::qvDSRectangle, -d, d, static_cast<float>(columns) * pitch - d / 2,
      -(static_cast<float>(rows) * pitch - d / 2), 0, static_cast<qsb::qviFillStyle>(1), 1.0f, kBlockOutlineColor,
      kBlockOutlineColor, true, kBlockOutlinePen);
  drawing.SetElementDrag(outline, true);
}

// ---- The right click's menus ----

void MainViewsCalls::ResetTestPointMenuChoices() {
  // The choice record outlives a single menu, so it is put back to its starting values here;
  // otherwise a choice from an earlier menu could be taken for one from the next.
  PopupChoices& c = MenuChoices();
  c.gResizeChoice = 0;
  c.gTipTypeChosen = false;
  c.gLockProbeChosen = false;
  c.gPadAccessChoice = -1;
}

// The other compared board's layer of the same surface and type shows as the picked one.
void MainViewsCalls::gsSyncCompareLayerView(qsb::CircuitBoard* board, qsb::Layer* layer) {
  qx::gsSyncCompareLayerView(board, layer);
}

void MainViewsCalls::RunRenameCBMenu(qsb::CircuitBoard* board, qsb::Quorvex* view) {
  if (!board) return;
  PopupChoices& c = MenuChoices();
  // The menu reports its result only through this field. Setting -1 first makes a menu closed
  // without a choice recognisable, and choice 0 stays a valid one. The test below relies on Popup
  // returning only after the choice is made.
  c.gRenameCBChoice = -1;
  MenuForm().Popup("mnuEditCircuitBoard(10)");
  if (c.gRenameCBChoice < 0) return;
  qx::RunRenameCBMenu(c.gRenameCBChoice, board);
  if (view) view->Redraw();
}

// ---- Project trees ----

void MainViewsCalls::gsClearTree(int32_t treeIndex) {
  // The tree index is resolved at each call; an index with no tree behind it is ignored, as in the
  // tree methods below.
  if (platform::TreeView* tree = ProjectTree(treeIndex)) qx::gsClearTree(*tree);
}

void MainViewsCalls::gsFillTPSideTree(qsb::CircuitBoard* board) {
  if (platform::TreeView* tree = ProjectTree(trees::kCurrentProbes)) qx::gsFillTPSideTree(*tree, board);
}

void MainViewsCalls::gsEnsureCBNodeVisible(qsb::CircuitBoard* board, int32_t treeIndex) {
  if (platform::TreeView* tree = ProjectTree(treeIndex)) qx::gsEnsureCBNodeVisible(board, *tree);
}

// Expands the first node, in the order the tree reads from top to bottom, whose tag contains the
// text. It is a substring test, so a short text may hit an earlier node than intended, and an
// empty one matches the very first node. Later matches are left as they are, and no match changes
// nothing.
void MainViewsCalls::gsExpandNodeByTag(int32_t treeIndex, const std::string& tagPart) {
  platform::TreeView* tree = ProjectTree(treeIndex);
  if (!tree) return;
  // The stack is filled in reverse so that the first node is popped first. For top nodes A
  // (children A1, A2) and B, the visits go A, A1, A2, B.
  std::vector<const platform::TreeNode*> stack(tree->TopNodes().rbegin(), tree->TopNodes().rend());
  while (!stack.empty()) {
    const platform::TreeNode* node = stack.back();
    stack.pop_back();
    if (node->Tag().find(tagPart) != std::string::npos) {
      if (!node->Expanded()) tree->SetExpanded(node->Key(), true);
      return;
    }
    for (auto it = node->Children().rbegin(); it != node->Children().rend(); ++it) stack.push_back(*it);
  }
}

}  // namespace qx
