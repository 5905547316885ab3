/*
 * Connects a board view to three session signals: a replaced model, a changed current board and an
 * edited model. Each handler locks the weak view first and does nothing once it is gone, and an
 * edit only redraws.
 */
#include "app/views/board_view_follower.h"

#include "app/base/session.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"

namespace qx {

BoardViewFollower::BoardViewFollower(Session& session, std::weak_ptr<qsb::Quorvex> view)
    : session_(session), view_(std::move(view)) {
  // The handlers capture this, so the follower must stay at its address while connected.
  connections_.Add(session_.ModelChanged.Connect([this] { ShowModel(); }));
  connections_.Add(
      session_.BoardChanged.Connect([this](const std::shared_ptr<qsb::CircuitBoard>&) { ShowBoard(); }));
  connections_.Add(session_.ModelEdited.Connect([this] {
    if (auto view = view_.lock()) view->Redraw();
  }));
}

// Each step on its own: a view that cannot fit still shows the board.
void BoardViewFollower::ShowModel() {
  auto view = view_.lock();
  if (!view) return;
  try {
    view->SetCurrentCircuitBoard(session_.CurrentBoard());
  } catch (...) {
  }
  try {
    view->FitObjectInView(&session_.System(), 80);
  } catch (...) {
  }
  view->Redraw();
}

void BoardViewFollower::ShowBoard() {
  auto view = view_.lock();
  if (!view) return;
  // A view already on the current board is neither set again nor redrawn.
  if (view->CurrentCircuitBoard() == session_.CurrentBoard()) return;
  try {
    view->SetCurrentCircuitBoard(session_.CurrentBoard());
  } catch (...) {
  }
  view->Redraw();
}

}  // namespace qx
