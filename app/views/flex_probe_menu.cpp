/*
 * Looks up, before the pop-up, whether a flex probe already sits at the clicked probe's spot, and
 * afterwards adds or deletes one using the index and set that the caller carries between the two
 * calls, since nothing is stored here.
 */
#include "app/views/flex_probe_menu.h"

#include "app/probes/flex_probes.h"
#include "app/views/popup_menus.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"

namespace qx {

void SetFlexProbeMenu(qsb::CircuitBoard* board, qsb::Fixture* set, int32_t probe, int32_t& flexProbe,
                      std::shared_ptr<qsb::Fixture>& flexSet) {
  flexProbe = 0;
  flexSet = nullptr;
  if (probe > 0 && set && probe <= set->TPCount()) {
    flexSet = gfGetFlexProbeFixture(board);
    // Matched by position and side, not by number or name; the result is an index into flexSet,
    // not into set.
    if (flexSet) flexProbe = flexSet->FindTestPoint(set->TPX(probe), set->TPY(probe), set->TPSide(probe));
  }
  const bool shown = flexProbe > 0 || probe > 0;
  frmMenu& menu = MenuForm();
  for (int16_t i = 0; i <= 2; ++i)
    if (platform::Command* row = menu.Row("mnuFlexProbe", i)) row->visible = shown;
  if (!shown) return;
  if (platform::Command* add = menu.Row("mnuFlexProbe", 1)) add->enabled = flexProbe < 1;
  if (platform::Command* remove = menu.Row("mnuFlexProbe", 2)) remove->enabled = flexProbe >= 1;
}

void RunFlexProbeMenu(int16_t choice, qsb::CircuitBoard* board, qsb::Fixture* set, int32_t probe,
                      int32_t flexProbe, std::shared_ptr<qsb::Fixture> flexSet) {
  if (choice == 1) {
    // Probe indexes run from 1 to TPCount, so in a set of 12 probes 0 and 13 add nothing.
    if (!set || probe < 1 || probe > set->TPCount()) return;
    if (!flexSet) flexSet = gfGetOrAddFlexProbeFixture(board);
    if (!flexSet) return;
    gfAddFlexProbe(*flexSet, set->TPX(probe), set->TPY(probe), static_cast<int32_t>(set->TPSide(probe)),
                   set->TPNumber(probe), set->TPName(probe), set->TPFamily(probe));
  } else if (choice == 2) {
    if (flexSet && flexProbe >= 1 && flexProbe <= flexSet->TPCount()) flexSet->TPDelete(flexProbe);
  }
}

}  // namespace qx
