// Deleting many test points of one set of the board at once.
#include <vector>

#include "app/model/my_circuit_board.h"
#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "boardlib/fixtures/fixture.h"

namespace qx {

int32_t clsMyCircuitBoard::DeleteProbesOrAlternates(qsb::Fixture* Fxr,
                                                    const std::vector<int32_t>& TPIndices) {
  if (!Fxr || busy_ || TPIndices.empty()) return 0;
  const bool main = Fxr == movCBTestPoints.get();
  if (!main && !(movAltTestPoints && Fxr == movAltTestPoints.get())) return 0;
  qsb::Fixture& set = *Fxr;
  std::vector<std::pair<int32_t, int32_t>> freedPads;  // side, pad
  if (main) {
    NumberUseScope uses(*this, set);
    for (int32_t index : TPIndices) {
      if (index < 1 || index > set.TPCount()) continue;
      psReleaseNumber(set, index);
      psForgetNumberUse(set, set.TPNumber(index));
      const int32_t side = static_cast<int32_t>(set.TPSide(index)) == 1 ? 1 : 2;
      const int32_t id = set.TPID(index);
      const int32_t pad = PadIndexFromTPID(id, side);
      if (pad > 0 && PadTPID(pad, side) == id) SetPadTPID(pad, side, 0);
      SetPadIndexFromTPID(id, side, 0);
      SetTPNumbered(id, false);
      maivResized_.erase(id);
      if (pad > 0) freedPads.emplace_back(side, pad);
    }
  }
  // The set's bulk delete leaves the list in storage order; a deleted selection keeps the sort.
  const qsb::qviSortTestPoints sort = set.Sort();
  const int32_t count = set.TPDeleteMany(TPIndices);
  if (count && sort != qsb::qviSortTestPoints::qvSortTPNone) set.SetSort(sort);
  for (const auto& [side, pad] : freedPads) ReSetPadAccess(side, pad);
  if (count) Program().flags.gbDataChanged = true;
  return count;
}

}  // namespace qx
