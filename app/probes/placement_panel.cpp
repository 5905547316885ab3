#include "app/probes/placement_panel.h"

#include <string>

#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "app/shell/program_state.h"
#include "platform/core/text_compare.h"

namespace qx {

void gsClearAllStepResults() {}

void gsListMacroTree(bool /*selectFirst*/) {}

void gsSetMacroChanged() { Program().flags.gbMacroChanged = true; }

bool gfProductHasFlexProbes(qsb::Product* product) {
  if (!product) return false;
  for (const auto& board : product->CircuitBoards()) {
    auto sets = board ? board->Fixtures() : nullptr;
    if (!sets) continue;
    for (const auto& set : *sets)
      if (set && set->TPCount() > 0 && platform::ContainsNoCase(set->Key(), "FPFK|")) return true;
  }
  return false;
}

}  // namespace qx
