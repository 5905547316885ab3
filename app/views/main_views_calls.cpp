#include "app/views/main_views_calls.h"

#include "app/analysis/compare_marks.h"
#include "app/analysis/revision_products.h"
#include "app/base/input_prompts.h"
#include "app/probes/place_probes.h"
#include "app/probes/rule_panels.h"
#include "app/tree/outline_layer_nodes.h"
#include "app/views/board_display_settings.h"
#include "app/views/main_views.h"
#include "app/views/revision_manager.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/reached_defaults.h"

namespace qx {

void MainViewsCalls::RunPlatesEditMenu() { platform::NoteReachedDefault("MainViewsCalls::RunPlatesEditMenu"); }

std::shared_ptr<qsb::Product> MainViewsCalls::GetProductInView(int32_t index) {
  RevisionManager* revisions = ActiveRevisionManager();
  if (!revisions) return nullptr;
  // A combo that names nothing gives none here: the split view then takes the system's first
  // and second product.
  const platform::ComboBox& combo = revisions->Views().Port(index).cmbRevision;
  qsb::System* system = qsb::System::Current();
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

void MainViewsCalls::SetRevisionsSplitButtons(bool split) {
  RevisionManager* revisions = ActiveRevisionManager();
  if (revisions && split) revisions->SetRevisionsSplitButtons();
}

void MainViewsCalls::gsClearCompareColors(qsb::Product* product) {
  if (ActiveRevisionManager() && product) qx::gsClearCompareColors(*product);
}

void MainViewsCalls::gsResetProductViews(qsb::Product* product) {
  if (ActiveRevisionManager() && product) qx::gsResetProductViews(*product);
}

void MainViewsCalls::gsSetPrintPartAndPinNames(bool print) {
  if (ActiveRevisionManager()) qx::gsSetPrintPartAndPinNames(qsb::System::Current(), print);
}

int32_t MainViewsCalls::RevisionViewMode() {
  RevisionManager* revisions = ActiveRevisionManager();
  return revisions ? revisions->Views().gRevisionOverlay : 0;
}

void MainViewsCalls::SetCurrentRevision(qsb::Product* product, qsb::CircuitBoard* board, int32_t view) {
  RevisionManager* revisions = ActiveRevisionManager();
  qsb::System* system = qsb::System::Current();
  if (!revisions || !product || !system) return;
  for (const auto& p : system->Products()) {
    if (p.get() != product) continue;
    std::shared_ptr<qsb::CircuitBoard> shared;
    for (const auto& b : p->CircuitBoards())
      if (b.get() == board) shared = b;
    revisions->SetCurrentRevision(p, shared, view, false);
    return;
  }
}

void MainViewsCalls::gsShowNetGroupRules(qsb::Net* net) { qx::gsShowNetGroupRules(net); }

void MainViewsCalls::gfSetCurrentRevisionFromView(qsb::Quorvex* view) {
  qx::gfSetCurrentRevisionFromView(view,
                                   [this](qsb::Product* product, qsb::CircuitBoard* board, int32_t index) {
                                     SetCurrentRevision(product, board, index);
                                   });
}

namespace {
constexpr char kGeneralDrawKey[] = "GeneralDraw";
}  // namespace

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
    object->CutAllElements();
    system->DrawingObjects().Remove(kGeneralDrawKey);
  }
}

std::string MainViewsCalls::gfSnapTypeName(int32_t snappedTo) {
  static const char* const names[] = {
      "Pad",          "Trace",       "Drill",      "Test Point", "Grid",  "Drawing Object",
      "Trace Corner", "Part Center", "Arc Center", "Arc",        "Vertex"};
  for (int bit = 0; bit < 11; ++bit)
    if (snappedTo & (1 << bit)) return names[bit];
  return {};
}

bool MainViewsCalls::gfInputXYOffset(float& dx, float& dy, const std::string& title, int32_t flip,
                                     int32_t side) {
  return qx::gfInputXYOffset(0, 0, dx, dy, title, flip, side);
}

bool MainViewsCalls::gfInputXYLocation(float& x, float& y) { return qx::gfInputXYLocation(0, 0, x, y); }

void MainViewsCalls::gsShowPadRules(int32_t padIndex, int32_t netID, clsMyCircuitBoard* myCB, int32_t side) {
  qx::gsShowPadRules(padIndex, netID, myCB, side);
}

bool MainViewsCalls::MenuChecked(const std::string& control, int32_t index) const {
  const auto it = checks_.find({control, index});
  return it != checks_.end() && it->second;
}

void MainViewsCalls::SetMenuChecked(const std::string& control, int32_t index, bool checked) {
  checks_[{control, index}] = checked;
}

void MainViewsCalls::gsRefreshCBOutlineNodes(qsb::CircuitBoard* board) { qx::gsRefreshCBOutlineNodes(board, false); }

}  // namespace qx
