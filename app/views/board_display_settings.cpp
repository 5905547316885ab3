/*
 * Applies one display setting to many boards by walking every product and board and handing each
 * board to a small visitor. The setters differ only in what their visitor touches: test-point
 * sets, parts, or the record of which views show a board. Nothing here redraws a view, so callers
 * see to that themselves.
 */
#include "app/views/board_display_settings.h"

#include <functional>

#include "app/base/fixture_lookups.h"
#include "boardlib/enums/test_points.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/surface.h"

namespace qx {

namespace {

// Null products and boards are skipped, so a visitor can rely on a real board but still has to
// check the parts, sets or view record it asks for.
void ForEachDisplayBoard(qsb::Products* products, const std::function<void(qsb::CircuitBoard&)>& visit) {
  if (!products) return;
  for (const auto& product : *products) {
    if (!product) continue;
    for (const auto& board : product->CircuitBoards())
      if (board) visit(*board);
  }
}
void ForEachDisplayBoard(qsb::System* system, const std::function<void(qsb::CircuitBoard&)>& visit) {
  if (system) ForEachDisplayBoard(&system->Products(), visit);
}

// By number and by none leave a set's list mode as it is.
bool ListModeApplies(qsb::qviListTestPoints mode) {
  return mode != qsb::qviListTestPoints::qvLTPByNumber && mode != qsb::qviListTestPoints::qvLTPByNone;
}

// The view is set in every case; the list mode only when it passes ListModeApplies, so qvLTPByNone
// changes how points are drawn and keeps their listing.
void ApplyFixtureView(qsb::Fixture& set, qsb::qviTestPointsView view, qsb::qviListTestPoints listMode) {
  set.SetView(view);
  if (ListModeApplies(listMode)) set.SetTestPointsListMode(listMode);
}

}  // namespace

void gsSetFixturesView(qsb::System* system, const std::string& key, qsb::qviTestPointsView view,
                       qsb::qviListTestPoints listMode) {
  ForEachDisplayBoard(system, [&](qsb::CircuitBoard& board) {
    if (auto set = gfGetFixture(&board, key)) ApplyFixtureView(*set, view, listMode);
  });
}

// Walks all sets of a single board whatever their key, unlike gsSetFixturesView, which picks one
// key on each board.
void gsSetBoardFixturesView(qsb::CircuitBoard* board, qsb::qviTestPointsView view, qsb::qviListTestPoints listMode) {
  if (!board || !board->Fixtures()) return;
  for (const auto& set : *board->Fixtures())
    if (set) ApplyFixtureView(*set, view, listMode);
}

void gsSetPartsVisible(qsb::System* system, bool visible) {
  ForEachDisplayBoard(system, [&](qsb::CircuitBoard& board) {
    if (auto parts = board.Parts()) parts->SetVisible(visible);
  });
}

void gsSetPrintPartAndPinNames(qsb::System* system, bool on) {
  ForEachDisplayBoard(system, [&](qsb::CircuitBoard& board) {
    if (auto parts = board.Parts()) {
      parts->SetPrintNames(on);
      parts->SetPrintPinsNames(on);
    }
  });
}

// Leaves pin name printing as it was, just as gsSetPrintPinNames leaves the part names; the setter
// above switches both together.
void gsSetPrintPartNames(qsb::System* system, bool on) {
  ForEachDisplayBoard(system, [&](qsb::CircuitBoard& board) {
    if (auto parts = board.Parts()) parts->SetPrintNames(on);
  });
}

void gsSetPrintPinNames(qsb::System* system, bool on) {
  ForEachDisplayBoard(system, [&](qsb::CircuitBoard& board) {
    if (auto parts = board.Parts()) parts->SetPrintPinsNames(on);
  });
}

void gsShowOnlyCBInView(qsb::Quorvex& view, const qsb::CircuitBoard* board) {
  // Visibility is stored with each board under the view's key, which is how two views can show
  // different boards of the same model.
  const std::string key = view.Key();
  ForEachDisplayBoard(&view.System(), [&](qsb::CircuitBoard& each) {
    // Boards are compared by address. Given B out of A, B and C, the calls pass false, true,
    // false; given null, all three pass true.
    if (auto inView = each.InView()) inView->SetVisible(key, !board || &each == board);
  });
}

void gsSetAllCBsVisibleInView(qsb::Quorvex& view, bool visible) {
  const std::string key = view.Key();
  ForEachDisplayBoard(&view.System(), [&](qsb::CircuitBoard& each) {
    if (auto inView = each.InView()) inView->SetVisible(key, visible);
  });
}

// A null font returns before the walk, so the sets keep the fonts they have.
void gsSetFixturesFont(qsb::Products* products, const std::shared_ptr<platform::FontSpec>& font) {
  if (!font) return;
  ForEachDisplayBoard(products, [&](qsb::CircuitBoard& board) {
    // The font goes to each set on its own, whereas gsSetPartsFont makes one call per board on the
    // parts collection.
    if (auto sets = board.Fixtures())
      for (const auto& set : *sets)
        if (set) set->SetFont(font);
  });
}

void gsSetPartsFont(qsb::Products* products, const std::shared_ptr<platform::FontSpec>& font) {
  if (!font) return;
  ForEachDisplayBoard(products, [&](qsb::CircuitBoard& board) {
    if (auto parts = board.Parts()) parts->SetFont(font);
  });
}

}  // namespace qx
