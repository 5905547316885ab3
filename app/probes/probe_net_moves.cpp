// The net object: moving one of its test points to another pad, deleting its probes.
#include <vector>

#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/probes/place_probes.h"
#include "app/base/code_tables.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"

namespace qx {

// Moves one test point to another free pad of its net, or deletes the net's probes, while keeping
// the board's pad bindings in step with the set. A move takes the first pad in list order that
// passes the rules, and touches the set and the bindings only once such a pad is found. The
// position before the move goes into the program flags, from which the placement fills its record
// of moved probes.
bool clsNet::MoveTestPointOnNet(clsMyCircuitBoard& MyCB, qsb::Fixture& Fxr, int32_t TPID, int32_t Side,
                                float /*X*/, float /*Y*/, bool UseExistingPadRules) {
  if (MyCB.ProbeLocked(TPID)) return false;
  int32_t index = 0;
  std::vector<int32_t> probes;
  // The net's own probes on this side are searched first; the lookup over the set is used only
  // when none of them carries the TPID.
  if (Fxr.NetProbes(NetID, static_cast<qsb::qviSides>(Side), probes) > 0)
    for (int32_t p : probes)
      if (p > 0 && Fxr.TPID(p) == TPID) index = p;
  if (index == 0) index = MyCB.GetTPIndex(&Fxr, TPID);
  if (index < 1) return false;
  const int32_t oldPad = MyCB.PadIndexFromTPID(TPID, Side);
  if (oldPad == 0) return false;
  auto layer = gfGetSideLayer(movCB_, Side);
  if (!layer) return false;
  ProjectFlags& f = Program().flags;
  // Written before the search for a pad, so the values describe a completed move only when the
  // method returns true.
  f.gnLastMoveOldX = Fxr.TPX(index);
  f.gnLastMoveOldY = Fxr.TPY(index);
  const int16_t family = Fxr.TPFamily(index);

  std::shared_ptr<clsPlaceProbes> rules;
  // With existing pad rules, a fresh step is set up from the size, shape, type and access of the
  // pad the probe sits on now. Otherwise the current placement step judges the new pad, and
  // without one nothing moves.
  if (UseExistingPadRules) {
    rules = std::make_shared<clsPlaceProbes>();
    const std::string type = layer->PadType(oldPad);
    gsSetStepFromPad(*rules, layer->PadWidth(oldPad), layer->PadHeight(oldPad),
                     static_cast<int32_t>(layer->PadShape(oldPad)), type,
                     static_cast<int32_t>(layer->PadAccess(oldPad)));
  } else {
    rules = Program().currentPlaceStep;
  }
  if (!rules) return false;

  psEnsurePadsLoaded(Side);
  for (const PadOnNet& entry : pfPads(Side)) {
    const int32_t pad = entry.PadIndex;
    if (pad <= 0 || pad == oldPad || MyCB.PadTPID(pad, Side) != 0) continue;
    float x = layer->PadX(pad), y = layer->PadY(pad);
    std::vector<int32_t> collisions;
    const int32_t rule =
        rules->PadOK(movCB_, &Fxr, family, x, y, layer->PadWidth(pad), layer->PadHeight(pad),
                     layer->PadType(pad), static_cast<int32_t>(layer->PadShape(pad)),
                     static_cast<int32_t>(layer->PadAccess(pad)), Side, collisions, false, 0.0f);
    // Code 22 is good enough for a move at once, whereas pfPlaceProbesOnNet holds such pads back
    // until its second pass.
    if (rule != 0 && rule != 22) continue;
    // The binding runs both ways, pad to TPID and TPID to pad. Leaving out a step would keep the
    // old pad looking occupied, or let PadIndexFromTPID answer with the old pad.
    MyCB.SetPadTPID(oldPad, Side, 0);
    MyCB.SetPadIndexFromTPID(TPID, Side, pad);
    MyCB.SetPadTPID(pad, Side, TPID);
    Fxr.SetTPX(index, x);
    Fxr.SetTPY(index, y);
    Fxr.SetTPName(index, GetNearestPartPin(movCB_, x, y));
    return true;
  }
  return false;
}

int32_t clsNet::DeleteProbes() {
  int32_t count = 0;
  if (movCB_ && movMyCB_) {
    auto set = movCB_->Fixtures()->Current();
    if (set && set->NetIsProbed(NetID, qsb::qviSides::qvAny) != 0) {
      const bool mainSet = set == movMyCB_->movCBTestPoints;
      // Each pass deletes one test point of this very set, so the loop ends after at most as
      // many passes as the set holds test points.
      for (int32_t guard = set->TPCount(); guard > 0; --guard) {
        // The list is fetched anew for each deletion because positions read earlier need not hold
        // once a test point is gone.
        std::vector<int32_t> probes;
        if (set->NetProbes(NetID, qsb::qviSides::qvAny, probes) <= 0 || probes.empty() || probes[0] < 1)
          break;
        const int32_t before = set->TPCount();
        if (mainSet)
          movMyCB_->DeleteTestPoint(probes[0], 0);
        else
          set->TPDelete(probes[0]);
        // A set that did not shrink means the deletion had no effect; stopping keeps it out of the
        // count.
        if (set->TPCount() >= before) break;
        ++count;
      }
    }
  }
  // Runs even when no test point was deleted, so both sides' loaded pads end up free.
  if (movMyCB_)
    for (int32_t side : {1, 2})
      for (const PadOnNet& entry : pfPads(side)) movMyCB_->SetPadTPID(entry.PadIndex, side, 0);
  mbvNumbered_ = false;
  Program().flags.gbDataChanged = true;
  return count;
}

}  // namespace qx
