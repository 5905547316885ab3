// A step's undo record: what its last run placed, numbered or gave access to, and taking it back
// board by board.
#include "app/fixture/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/place_probes.h"
#include "app/shell/program_state.h"
#include "boardlib/fixtures/fixture.h"
#include "platform/core/error.h"

namespace qx {

void clsPlaceProbes::ResetUndo() {
  changedTPIDs_.clear();
  modifiedPads_.clear();
  mlvStartLastNumber = Program().flags.glLastProbeNumber;
  mlvProbesPlaced = 0;
  mlvNetsPlaced = 0;
  mlvProbesFailed = 0;
  mlvDrillPlaced = 0;
  std::fill(brokeRules_.begin(), brokeRules_.end(), 0);
  netsPlaced_.clear();
}

bool clsPlaceProbes::UndoOK() const {
  return (!changedTPIDs_.empty() && changedTPIDs_.front().second > 0) || !modifiedPads_.empty();
}

void clsPlaceProbes::TPIDChanged(const clsMyCircuitBoard& board, int32_t TPID) {
  changedTPIDs_.emplace_back(board.msvIDKey, TPID);
}

int32_t clsPlaceProbes::RunUndo(clsMyCircuitBoard& MyCB) {
  if (changedTPIDs_.empty() && modifiedPads_.empty()) return 0;
  int32_t count = 0;
  if (StepType == 0 || StepType == 1) {
    qsb::Fixture* set = MyCB.movCBTestPoints.get();
    for (auto& entry : changedTPIDs_) {
      if (entry.second <= 0 || entry.first != MyCB.msvIDKey) continue;
      const int32_t id = entry.second;
      // A test point deleted since the run is passed over: its index would be 0 or another's.
      const int32_t index = set ? MyCB.GetTPIndex(set, id) : 0;
      if (index >= 1 && index <= set->TPCount()) {
        if (StepType == 0) {
          MyCB.DeleteTestPoint(index, id);
        } else {
          const int32_t old = set->TPNumber(index);
          set->SetTPNumber(index, 0);
          MyCB.SetTPNumbered(id, false);
          CurrentMyFixture().SetNumberTaken(old, false);
        }
        ++count;
      }
      entry = {std::string(), 0};
    }
  }
  if (StepType == 0 || StepType == 2) {
    auto group = Group();
    if (!group) platform::Raise(platform::err::kObjectNotSet, "RunUndo");
    MyCB.UndoPadAccess(group->Side(), modifiedPads_);
    if (StepType == 2) count = static_cast<int32_t>(modifiedPads_.size());
    modifiedPads_.clear();
  } else if (StepType == 1) {
    int32_t& last = Program().flags.glLastProbeNumber;
    if (mlvStartLastNumber < last) last = mlvStartLastNumber;
  }
  FirstUsedNumber = 0;
  LastUsedNumber = 0;
  NumberCount = 0;
  return count;
}

}  // namespace qx
