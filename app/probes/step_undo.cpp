// A step's undo record: what its last run placed, numbered or gave access to, and taking it back
// board by board.
#include <string>
#include <unordered_map>
#include <vector>

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/place_probes.h"
#include "app/base/program_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/error.h"

namespace qx {

namespace {

struct UndoEntry {
  qsb::Fixture* set;
  int32_t id;
};

struct UndoFound {
  qsb::Fixture* set;
  int32_t index, id;
};

// The entries' test points, in the entries' order: the first list position of each ID in its
// set. A test point deleted since the run is not there and its entry is passed over (never
// reached through index 0 or another's index); an ID recorded twice counts once. Only the
// recorded IDs are indexed, so that a step that placed few probes on a big set costs one walk of
// the set, not a table of all its test points.
std::vector<UndoFound> FindUndoEntries(const std::vector<UndoEntry>& entries) {
  std::unordered_map<const qsb::Fixture*, std::unordered_map<int32_t, int32_t>> positionOf;
  for (const UndoEntry& e : entries) positionOf[e.set].try_emplace(e.id, 0);
  for (auto& [set, positions] : positionOf)
    for (int32_t i = 1; i <= set->TPCount(); ++i)
      if (auto it = positions.find(set->TPID(i)); it != positions.end() && it->second == 0) it->second = i;
  std::vector<UndoFound> found;
  for (const UndoEntry& e : entries) {
    int32_t& position = positionOf[e.set][e.id];
    if (position == 0) continue;
    found.push_back({e.set, position, e.id});
    position = 0;
  }
  return found;
}

}  // namespace

void clsPlaceProbes::ResetUndo() {
  changedTPIDs_.clear();
  changedSetKeys_.clear();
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

void clsPlaceProbes::TPIDChanged(const clsMyCircuitBoard& board, int32_t TPID, const qsb::Fixture* set) {
  changedSetKeys_.resize(changedTPIDs_.size());
  changedTPIDs_.emplace_back(board.msvIDKey, TPID);
  changedSetKeys_.push_back(set ? set->Key() : std::string());
}

int32_t clsPlaceProbes::RunUndo(clsMyCircuitBoard& MyCB) {
  if (changedTPIDs_.empty() && modifiedPads_.empty()) return 0;
  int32_t count = 0;
  if (StepType == 0 || StepType == 1) {
    qsb::Fixture* mainSet = MyCB.movCBTestPoints.get();
    // The board's entries with their sets; an entry of another set than the main one is looked
    // up in that set only.
    std::vector<UndoEntry> entries;
    for (size_t e = 0; e < changedTPIDs_.size(); ++e) {
      auto& entry = changedTPIDs_[e];
      if (entry.second <= 0 || entry.first != MyCB.msvIDKey) continue;
      const std::string key = e < changedSetKeys_.size() ? changedSetKeys_[e] : std::string();
      qsb::Fixture* set = mainSet;
      if (!key.empty() && (!mainSet || key != mainSet->Key()))
        set = MyCB.CB && MyCB.CB->Fixtures() ? MyCB.CB->Fixtures()->Item(std::string_view(key)).get() : nullptr;
      if (set) entries.push_back({set, entry.second});
      entry = {std::string(), 0};
    }
    const std::vector<UndoFound> found = FindUndoEntries(entries);
    if (StepType == 0) {
      // One bulk delete: each test point's number, pad links and marks as a single deletion.
      std::vector<int32_t> indexes;
      indexes.reserve(found.size());
      for (const auto& f : found)
        if (f.set == mainSet) indexes.push_back(f.index);
      count += MyCB.DeleteProbesOrAlternates(mainSet, indexes);
    } else {
      for (const auto& f : found) {
        const int32_t old = f.set->TPNumber(f.index);
        f.set->SetTPNumber(f.index, 0);
        if (f.set == mainSet) MyCB.SetTPNumbered(f.id, false);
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
