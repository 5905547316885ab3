#include "app/views/view_helpers.h"

#include "app/model/board_versions.h"
#include "app/analysis/revision_products.h"

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/plates.h"
#include "app/library/package_merge_on_load.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/views/quorvex.h"
#include "platform/services.h"
#include "platform/ui/settings.h"

namespace qx {

void gsUnloadOtherForms() { gsUnloadAllForms(); }

void gsAddFileToMRU(const std::string& path, const std::string& kind) {
  Program().recentFiles.gsAddFileToMRU(path, kind);
}

void gsSetViewArrow(float x, float y, int side, bool visible) { MainWindow().SetViewArrow(x, y, side, visible); }

void gsSetCBOutlineColor(const std::string& viewKey, qsb::CircuitBoard* board, int32_t color, int side) {
  if (board && board->InView()) board->InView()->SetOutlineColor(viewKey, static_cast<qsb::qviSides>(side), color);
}

void gsReleasePlotDrawings() {}

void gsSaveProbeColors() {
  const auto& store = platform::Services().settings;
  if (!store) return;
  const auto& t = Program().tables;
  for (size_t n = 0; n < t.probeTypes.size(); ++n)
    store->SaveSetting("Quorvex", "Probes", "Color" + std::to_string(n),
                       std::to_string(t.probeTypes[n].Color));
  store->SaveSetting("Quorvex", "Probes", "FlexProbeColor", std::to_string(t.FlexProbeColor));
}

void gsSavePadAccessColors() {
  const auto& store = platform::Services().settings;
  if (!store) return;
  const auto& colors = Program().tables.rules.gPadAccessColors;
  for (size_t n = 0; n < colors.size(); ++n) {
    store->SaveSetting("Quorvex", "PadAccess", "Color" + std::to_string(n), std::to_string(colors[n]));
    // Where the start-up reads them back.
    store->SaveSetting("Quorvex", "Settings", "PadAccessColor" + std::to_string(n),
                       std::to_string(colors[n]));
  }
}

namespace {

// The hourglass while the set-up runs and the main view's HideView as it was: both come back on
// every path, also when a step fails.
class LoadedProductFrame {
 public:
  LoadedProductFrame() {
    MainWindow().SetWaitCursor(true);
    if ((view_ = MainWindow().BoardView(1))) {
      hidden_ = view_->HideView();
      view_->SetHideView(true);
    }
  }
  ~LoadedProductFrame() {
    try {
      if (view_) view_->SetHideView(hidden_);
      MainWindow().SetWaitCursor(false);
    } catch (...) {
    }
  }
  LoadedProductFrame(const LoadedProductFrame&) = delete;
  LoadedProductFrame& operator=(const LoadedProductFrame&) = delete;

 private:
  qsb::Quorvex* view_ = nullptr;
  bool hidden_ = false;
};

}  // namespace

void gsInitLoadedProduct() {
  if (Program().flags.gbLoadCancelled) return;
  Session& session = CurrentSession();
  auto product = session.CurrentProduct();
  if (!product) return;
  LoadedProductFrame frame;
  // Plates of the older layout become keyed plate objects with polygon outlines.
  gsConvertLegacyPlateObjects(product.get());
  gsConvertLegacyPlateOutlines(product.get());
  gsApplyCurrentVersions(product.get());
  // The product's fixture object becomes current; a product that has none (boards added to a new
  // model) gets one.
  gsSetCurrentProduct(product);
  if (CurrentMyFixture().Product() != product) gfAddProductFixture(product);
  // The fixture object binds the boards that have no per-board object yet; the one it answers
  // has the board to make current.
  std::shared_ptr<qsb::CircuitBoard> board;
  if (auto my = CurrentMyFixture().AddNewMyCBs()) board = my->CB;
  if (!board && product->CircuitBoards().Count() > 0) board = product->CircuitBoards().Item(1);
  MainWindowServices& w = MainWindow();
  if (board) {
    session.SetCurrentBoard(board);
    w.SetSideView(1);
  }
  gfMergePackagesAfterLoad(*product);
  w.SetShowProbes(true);
  w.RefreshSettingsList();
  gsSetProductKeepOutsVisible(product.get(), true);
  w.ClearPlateSelection();
  w.SetPlatesView(true);
  const std::string& title = session.DocumentTitle();
  if (title.empty() && !Program().lastImportedCAD.empty()) w.SetProjectTitle(Program().lastImportedCAD);
}

}  // namespace qx
