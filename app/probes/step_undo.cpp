// A step's undo record: what its last run placed, numbered or gave access to, and taking it back
// board by board.
#include <unordered_map>
#include <vector>

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/place_probes.h"
#include "app/base/program_state.h"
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
    // The board's test points by ID, looked up once; a test point deleted since the run is not
    // there and its entry is passed over (never reached through index 0 or another's index).
    std::unordered_map<int32_t, int32_t> indexOf;
    if (set)
      for (int32_t i = 1; i <= set->TPCount(); ++i) indexOf.emplace(set->TPID(i), i);
    std::vector<std::pair<int32_t, int32_t>> found;  // (index, ID)
    for (auto& entry : changedTPIDs_) {
      if (entry.second <= 0 || entry.first != MyCB.msvIDKey) continue;
      if (auto it = indexOf.find(entry.second); it != indexOf.end()) {
        found.emplace_back(it->second, entry.second);
        indexOf.erase(it);  // an ID recorded twice counts once
      }
      entry = {std::string(), 0};
    }
    if (StepType == 0) {
      // One bulk delete: each test point's number, pad links and marks as a single deletion.
      std::vector<int32_t> indexes;
      indexes.reserve(found.size());
      for (const auto& entry : found) indexes.push_back(entry.first);
      count += MyCB.DeleteProbesOrAlternates(set, indexes);
    } else {
      for (const auto& [index, id] : found) {
        const int32_t old = set->TPNumber(index);
        set->SetTPNumber(index, 0);
        MyCB.SetTPNumbered(id, false);
        CurrentMyFixture().SetNumberTaken(old, false);
        ++count;
      }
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
