#include "app/probes/placement_panel.h"

#include <string>

#include "app/probes/macro_library.h"
#include "app/probes/macro_tree.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_state.h"
#include "app/base/program_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "platform/core/text_compare.h"

namespace qx {

void gsClearAllStepResults() {
  try {
    const auto& series = Placement().active.series;
    if (!series) return;
    for (const auto& s : *series) {
      if (!s || !s->mvarcolGroups) continue;
      for (const auto& g : *s->mvarcolGroups) {
        if (!g || !g->HasSteps()) continue;
        for (const auto& step : g->PlaceProbes())
          if (step) step->ClearResults();
      }
    }
  } catch (const std::exception&) {
    // Results that could not be cleared stay.
  }
}

void gsListMacroTree(bool selectFirst) { gsListMacroTree(MacroTree(), selectFirst); }

void gsSetMacroChanged() {
  PlacementState& s = Placement();
  if (s.mode == 1 || s.mode == 2) return;
  Program().flags.gbMacroChanged = true;
  if (const auto& macro = s.macros->CurrentMacro()) macro->Changed = true;
}

bool gfProductHasFlexProbes(qsb::Product* product) {
  if (!product) return false;
  for (const auto& board : product->CircuitBoards()) {
    auto sets = board ? board->Fixtures() : nullptr;
    if (!sets) continue;
    for (const auto& set : *sets)
      // A set whose last flex probe was removed still counts.
      if (set && platform::ContainsNoCase(set->Key(), "FPFK|")) return true;
  }
  return false;
}

}  // namespace qx
