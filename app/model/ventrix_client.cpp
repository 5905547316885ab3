/*
 * Prepares a translation engine with a job file and the session's product and board, then shows it
 * and starts the job. The Gerber run also records the board's layer count and masks before the
 * start, and the later layer check compares the board with that record. The record is one static
 * state, so a new Gerber run replaces the previous one.
 */
#include "app/model/ventrix_client.h"

#include "app/base/file_helpers.h"
#include "app/base/install_folder.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "platform/ui/messages.h"
#include "translator/ventrix.h"

namespace qx {

namespace {

constexpr int32_t kSolderMaskType = 5;

bool HasMask(qsb::CircuitBoard* board, bool top) {
  return gfFindLayer(board, top ? "TOP" : "BOTTOM", kSolderMaskType) != nullptr;
}

// Loads the job file and hands the engine the current product and board, adding "MyCB" to the
// product when no board is current. Null, after the message, when the job cannot be loaded.
std::shared_ptr<qsb::CircuitBoard> PrepareEngine(ventrix::Ventrix& engine, const std::string& jobFile) {
  if (!gfFileExistsNotEmpty(jobFile)) {
    platform::MsgBox("Can't find " + jobFile + "!", platform::MsgBoxStyle::OK);
    return nullptr;
  }
  if (!engine.LoadTemplate(jobFile)) {
    platform::MsgBox("Error loading " + jobFile + "!", platform::MsgBoxStyle::OK);
    return nullptr;
  }
  // The session is touched after the job file has loaded, so a bad file never adds a board.
  Session& session = CurrentSession();
  auto product = session.CurrentProduct();
  engine.SetProduct(product);
  auto board = session.CurrentBoard();
  if (!board && product) {
    board = product->CircuitBoards().Add("MyCB");
    session.SetCurrentBoard(board);
  }
  engine.SetCircuitBoard(board);
  // With neither a board nor a product, this returns null without a message, and the callers do
  // not start the engine.
  return board;
}

void StartEngine(ventrix::Ventrix& engine) {
  engine.ShowMain();
  engine.RunJob();
}

}  // namespace

VentrixLayerState& gVentrixLayerState() {
  static VentrixLayerState state;
  return state;
}

void gsClearVentrixLayerState() { gVentrixLayerState() = VentrixLayerState{}; }

bool RunVentrixGerberLoad(ventrix::Ventrix& engine) {
  // Cleared before the job is prepared, so a failed start cannot leave the layers of an earlier
  // board behind.
  gsClearVentrixLayerState();
  auto board = PrepareEngine(engine, gfGetInstallFolder() + kStandardGerberJob);
  if (!board) return false;
  VentrixLayerState& state = gVentrixLayerState();
  // Must be read before the engine starts; otherwise layers the job adds would already be in the
  // count and their masks would not look new.
  state.layerCount = board->Layers()->Count();
  state.topMask = HasMask(board.get(), true);
  state.bottomMask = HasMask(board.get(), false);
  StartEngine(engine);
  return true;
}

bool RunVentrixTemplate(ventrix::Ventrix& engine, const std::string& jobFile) {
  if (!PrepareEngine(engine, jobFile)) return false;
  StartEngine(engine);
  return true;
}

bool CheckVentrixLayers(qsb::CircuitBoard* board, int32_t side) {
  const VentrixLayerState& state = gVentrixLayerState();
  if (!board) return false;
  // An unchanged count answers no for both sides. With 4 layers and no top mask remembered, a
  // board that now has 5 layers and a "TOP" mask answers yes for side 1.
  if (board->Layers()->Count() == state.layerCount) return false;
  const bool top = side == 1;
  if (top ? state.topMask : state.bottomMask) return false;
  return HasMask(board, top);
}

void SetVentrixLayerViews(qsb::CircuitBoard* board) {
  if (!board) return;
  bool top = false, bottom = false;
  for (const auto& layer : *board->Layers()) {
    if (layer->ViewTop())
      top = true;
    else if (layer->ViewBottom())
      bottom = true;
  }
  if (top && bottom) return;
  // The loop serves to reach the first layer and does nothing on an empty list. If no layer has
  // either view, the first one gets both.
  for (const auto& layer : *board->Layers()) {
    if (!top) layer->SetViewTop(true);
    if (!bottom) layer->SetViewBottom(true);
    break;
  }
}

}  // namespace qx
