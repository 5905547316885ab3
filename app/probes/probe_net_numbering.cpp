// The net object's numbering: its test points numbered by a step, its numbers cleared.
#include <vector>

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/probes/place_probes.h"
#include "app/base/program_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qx {

namespace {

qsb::Fixture* CurrentSet(qsb::CircuitBoard* board) {
  if (!board) return nullptr;
  auto fixtures = board->Fixtures();
  return fixtures ? fixtures->Current().get() : nullptr;
}

}  // namespace

void clsNet::SetNumbered(bool v) {
  mbvNumbered_ = v;
  if (v || !movMyCB_) return;
  qsb::Fixture* set = CurrentSet(movCB_);
  if (!set || set->NetIsProbed(NetID, qsb::qviSides::qvAny) == 0) return;
  std::vector<int32_t> probes;
  set->NetProbes(NetID, qsb::qviSides::qvAny, probes);
  for (int32_t i : probes)
    if (i >= 1) movMyCB_->SetTPNumbered(set->TPID(i), false);
}

int32_t clsNet::Number(clsPlaceProbes& Wiring) {
  int32_t count = 0;
  try {
    qsb::Fixture* set = CurrentSet(movCB_);
    if (!set || !movMyCB_) return 0;
    Wiring.mbvNetStart = true;
    const int32_t side = Wiring.Group() ? Wiring.Group()->Side() : Wiring.NumberSide();
    const bool unlockZero = Wiring.UnlockZero();
    std::vector<int32_t> probes;
    if (const std::vector<int32_t>* all = movMyCB_->pfNetProbePositions(*set, NetID)) {
      for (int32_t i : *all)
        if (side == 4 || static_cast<int32_t>(set->TPSide(i)) == side) probes.push_back(i);
    } else {
      set->NetProbes(NetID, static_cast<qsb::qviSides>(side), probes);
    }
    bool seen = false;
    for (int32_t i : probes) {
      if (i < 1) continue;
      const int32_t tpid = set->TPID(i);
      if (!Wiring.OKToNumberOnSide(static_cast<int32_t>(set->TPSide(i))) || tpid <= 0) continue;
      seen = true;
      if (movMyCB_->ProbeLocked(tpid)) continue;
      const int32_t index = movMyCB_->GetTPIndex(set, tpid);
      if (index < 1 || movMyCB_->TPNumbered(tpid, set->TPNumber(index), unlockZero)) continue;
      const int32_t number = Wiring.Number();
      // The number given is marked taken; the old one keeps its mark, since a test point of
      // another board of the product may still carry it.
      movMyCB_->psTakeNumber(*set, index, number);
      if (Wiring.SetName()) set->SetTPName(index, Wiring.NamePrefix() + platform::FormatInt(number));
      if (Wiring.FirstUsedNumber == 0) Wiring.FirstUsedNumber = number;
      Wiring.LastUsedNumber = number;
      Wiring.TPIDChanged(*movMyCB_, tpid);
      ++Wiring.NumberCount;
      Program().flags.gbDataChanged = true;
      movMyCB_->SetTPNumbered(tpid, true);
      ++count;
    }
    if (!seen && (!NoConnect() || Program().flags.probeOptions[0]) && Wiring.NumberUnplaced())
      Wiring.Number();
    mbvNumbered_ = true;
  } catch (const platform::Error& e) {
    // No number is left past the 32-bit range: the numbering run stops and says so.
    if (e.Number() == platform::err::kOverflow) throw;
    return 0;
  } catch (...) {
    return 0;
  }
  return count;
}

void clsNet::ClearProbeNumbers(int32_t Number) {
  qsb::Fixture* set = CurrentSet(movCB_);
  if (!set) return;
  bool changed = false;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    if (set->TPNetID(i) != NetID || (Number != 0 && set->TPNumber(i) != Number) || set->TPNumber(i) == 0)
      continue;
    // The old number stays marked taken: a test point of another set or board may still carry
    // it, and the product-wide table is rebuilt by the board-wide clears.
    if (movMyCB_)
      movMyCB_->psTakeNumber(*set, i, 0);
    else
      set->SetTPNumber(i, 0);
    changed = true;
  }
  if (changed) Program().flags.gbDataChanged = true;
}

}  // namespace qx
