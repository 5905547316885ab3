#include "app/views/board_load_commands.h"

#include <memory>

#include "app/base/install_folder.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/test_pad_name.h"
#include "app/model/ventrix_client.h"
#include "app/tree/project_tree.h"
#include "app/views/popup_menus.h"
#include "app/views/view_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/views/quorvex.h"
#include "translator/ventrix.h"

namespace qx {

namespace {

constexpr float kJobFitPercent = 80;

std::unique_ptr<ventrix::Ventrix>& MenuVentrix() {
  static std::unique_ptr<ventrix::Ventrix> engine;
  return engine;
}

// A fresh engine whose end events come back to the menu window.
ventrix::Ventrix& NewEngine() {
  auto& engine = MenuVentrix();
  engine.reset();
  engine = std::make_unique<ventrix::Ventrix>();
  engine->Events.JobDone = [](int16_t&) { gsMenuVentrixJobDone(); };
  engine->Events.JobCancelled = [] { gsMenuVentrixJobCancelled(); };
  return *engine;
}

void UnloadEngine() {
  auto& engine = MenuVentrix();
  if (!engine) return;
  // Released after its call returns: the engine may be raising the event that got here.
  std::unique_ptr<ventrix::Ventrix> released = std::move(engine);
  released->UnloadVentrix();
}

}  // namespace

ventrix::Ventrix* gfMenuVentrix() { return MenuVentrix().get(); }

void gsMenuRunVentrixGerberLoad() {
  if (!RunVentrixGerberLoad(NewEngine())) UnloadEngine();
}

void gsLoadDrillJob(int index) {
  const char* job = index == 0 ? kStandardDrillJob : kStandardDrillSizesJob;
  // The remembered layers stay: only the end of a job forgets them.
  if (!RunVentrixTemplate(NewEngine(), gfGetInstallFolder() + job)) UnloadEngine();
}

void gsMenuVentrixJobDone() {
  if (auto& engine = MenuVentrix()) engine->SetVisible(false);
  UnloadEngine();
  Session& session = CurrentSession();
  auto product = session.CurrentProduct();
  auto board = session.CurrentBoard();
  if (product) product->Compile();
  MainWindow().ShowProgressBar({}, false);  // the compile showed the bar
  for (const int32_t side : {1, 2})
    if (CheckVentrixLayers(board.get(), side)) gsClearPadTypes(board.get(), side);
  gsClearVentrixLayerState();
  gsInitLoadedProduct();
  // The set-up above leaves the trees alone when it stops early (a project load was cancelled).
  gsRebuildProjectTree();
  SetVentrixLayerViews(board.get());
  if (qsb::Quorvex* view = MainWindow().BoardView(1)) {
    view->SetCurrentCircuitBoard(view->CurrentCircuitBoard());
    if (product) view->FitObjectInView(product.get(), kJobFitPercent);
  }
}

void gsMenuVentrixJobCancelled() {
  // Nothing else changes: the remembered layers stay as they were.
  UnloadEngine();
}

void gsReleaseMenuVentrix() {
  UnloadEngine();
  gsClearVentrixLayerState();
}

void gsInstallBoardLoadCommands() {
  MenuForm().SetClickHandler("mnuLoadDrill", [](int16_t index) {
    if (index == 0 || index == 1) gsLoadDrillJob(index);
  });
}

}  // namespace qx
