#include "app/probes/probe_bulk_edits.h"

#include <limits>
#include <vector>

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/probes/probe_selection.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "platform/ui/messages.h"

namespace qx {

using qsb::Fixture;

namespace {

void MarkProjectChanged() { Program().flags.gbDataChanged = true; }

bool FitsLong(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

void ReportNumberOverflow() {
  platform::MsgBox(
      "The new probe numbers would leave the range of probe numbers (-2147483648 to 2147483647)! "
      "No number was changed.",
      platform::MsgBoxStyle::OK, "Edit Probes");
}

bool SelectedUnlocked(const Fixture& set, int32_t i) {
  return gfIsTestPointSelected(set, i) && !set.TPLocked(i);
}

// Whether every qualifying test point's number plus the offset stays in range.
template <typename Qualifies>
bool OffsetFits(const Fixture& set, int64_t offset, Qualifies qualifies) {
  for (int32_t i = 1; i <= set.TPCount(); ++i)
    if (qualifies(set, i) && !FitsLong(set.TPNumber(i) + offset)) return false;
  return true;
}

bool SequenceQualifies(const Fixture& set, int32_t i, bool numberLocked) {
  return gfIsTestPointSelected(set, i) && set.TPNumber(i) == 0 && (!set.TPLocked(i) || numberLocked);
}

int32_t CountSequence(const Fixture& set, bool numberLocked) {
  int32_t n = 0;
  for (int32_t i = 1; i <= set.TPCount(); ++i)
    if (SequenceQualifies(set, i, numberLocked)) ++n;
  return n;
}

// The sets of the current product's boards in the edit scope, in walk order.
std::vector<Fixture*> SetsInEditScope() {
  std::vector<Fixture*> sets;
  auto product = gfCurrentProduct();
  if (!product) return sets;
  for (const auto& board : product->CircuitBoards()) {
    if (!board) continue;
    auto fixtures = board->Fixtures();
    if (!fixtures) continue;
    for (const auto& set : *fixtures)
      if (set && gfIsTestPointSetInEditScope(set.get())) sets.push_back(set.get());
  }
  return sets;
}

// Runs `each(board, set)` over the sets in the edit scope of every per-board object.
template <typename Each>
int32_t SumOverMyCBsInScope(Each each) {
  int32_t total = 0;
  for (const auto& b : CurrentMyFixture().MyCircuitBoards()) {
    if (!b || !b->CB) continue;
    auto fixtures = b->CB->Fixtures();
    if (!fixtures) continue;
    // The walk may delete test points but never sets: a copy of the set list is not needed.
    for (const auto& set : *fixtures)
      if (set && gfIsTestPointSetInEditScope(set.get())) total += each(*b, *set);
  }
  return total;
}

}  // namespace

int32_t gfAddOffsetToSelectedNumbers(Fixture* set, int32_t offset) {
  if (!set) {
    MarkProjectChanged();
    return 0;
  }
  if (!OffsetFits(*set, offset, SelectedUnlocked)) {
    ReportNumberOverflow();
    return -1;
  }
  int32_t count = 0;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    if (!SelectedUnlocked(*set, i)) continue;
    set->SetTPNumber(i, set->TPNumber(i) + offset);
    ++count;
  }
  MarkProjectChanged();
  return count;
}

int32_t gfSetSelectedNumbers(Fixture* set, int32_t number) {
  int32_t count = 0;
  for (int32_t i = 1; set && i <= set->TPCount(); ++i) {
    if (!SelectedUnlocked(*set, i)) continue;
    set->SetTPNumber(i, number);
    ++count;
  }
  MarkProjectChanged();
  return count;
}

int32_t gfNumberSelectedSequentially(Fixture* set, int32_t start, bool numberLocked) {
  if (!set) {
    MarkProjectChanged();
    return 0;
  }
  const int32_t n = CountSequence(*set, numberLocked);
  if (n > 0 && !FitsLong(static_cast<int64_t>(start) + n - 1)) {
    ReportNumberOverflow();
    return -1;
  }
  int32_t count = 0;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    if (!SequenceQualifies(*set, i, numberLocked)) continue;
    set->SetTPNumber(i, start + count);
    ++count;
  }
  MarkProjectChanged();
  return count;
}

int32_t gfAddOffsetToAllNumbers(Fixture* set, int32_t offset) {
  if (!set) {
    MarkProjectChanged();
    return 0;
  }
  auto unlocked = [](const Fixture& s, int32_t i) { return !s.TPLocked(i); };
  if (!OffsetFits(*set, offset, unlocked)) {
    ReportNumberOverflow();
    return -1;
  }
  int32_t count = 0;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    if (set->TPLocked(i)) continue;
    set->SetTPNumber(i, set->TPNumber(i) + offset);
    ++count;
  }
  MarkProjectChanged();
  return count;
}

void gsMoveSelectedTestPoints(Fixture* set, float dX, float dY) {
  for (int32_t i = 1; set && i <= set->TPCount(); ++i) {
    if (!gfIsTestPointSelected(*set, i)) continue;
    set->SetTPX(i, set->TPX(i) + dX);
    set->SetTPY(i, set->TPY(i) + dY);
  }
  MarkProjectChanged();
}

int32_t gfResizeSelectedTestPoints(clsMyCircuitBoard& board, Fixture* set, int16_t family) {
  auto topLayer = gfGetSideLayer(board.CB.get(), 1);
  auto bottomLayer = gfGetSideLayer(board.CB.get(), 2);
  if (!set) {
    MarkProjectChanged();
    return 0;
  }
  int32_t count = 0;
  for (int32_t i = set->TPCount(); i >= 1; --i) {
    if (!gfIsTestPointSelected(*set, i)) continue;
    ++count;
    const auto side = static_cast<int32_t>(set->TPSide(i));
    if (side != 1 && side != 2) continue;
    const auto& layer = side == 1 ? topLayer : bottomLayer;
    int32_t netID = 0;
    std::string padType;
    if (layer) {
      const int32_t pad = layer->FindPad(set->TPX(i), set->TPY(i));
      netID = layer->PadNetID(pad);
      padType = layer->PadType(pad);
    }
    bool manual = false;
    board.ResizeTestPoint(set, netID, i, family, padType, manual);
  }
  MarkProjectChanged();
  return count;
}

int32_t gfLockSelectedTestPoints(clsMyCircuitBoard& board, bool lock) {
  if (!board.CB) return 0;
  auto fixtures = board.CB->Fixtures();
  if (!fixtures) return 0;
  int32_t count = 0;
  for (const auto& set : *fixtures) {
    if (!set) continue;
    const bool mainSet = set.get() == board.movCBTestPoints.get();
    for (int32_t i = 1; i <= set->TPCount(); ++i) {
      if (!gfIsTestPointSelected(*set, i)) continue;
      // An alternate (or any other set's test point) is locked itself: its ID may be a main-set
      // probe's too.
      if (mainSet)
        board.SetProbeLocked(set->TPID(i), lock);
      else
        set->SetTPLocked(i, lock);
      ++count;
    }
  }
  return count;
}

int32_t gfDeleteSelectedTestPoints(Fixture* set, clsMyCircuitBoard* board) {
  if (!set) return 0;
  std::vector<int32_t> doomed;
  for (int32_t i = 1; i <= set->TPCount(); ++i)
    if (SelectedUnlocked(*set, i)) doomed.push_back(i);
  if (doomed.empty()) return 0;
  if (board && (set == board->movCBTestPoints.get() || set == board->movAltTestPoints.get()))
    return board->DeleteProbesOrAlternates(set, doomed);
  if (board) return 0;  // a set the board object does not hold: nothing of it is deleted
  const qsb::qviSortTestPoints sort = set->Sort();
  const int32_t count = set->TPDeleteMany(doomed);
  if (count && sort != qsb::qviSortTestPoints::qvSortTPNone) set->SetSort(sort);
  return count;
}

int32_t gfAddOffsetToAllSelectedNumbers(int32_t offset) {
  const auto sets = SetsInEditScope();
  for (Fixture* set : sets)
    if (!OffsetFits(*set, offset, SelectedUnlocked)) {
      ReportNumberOverflow();
      return 0;
    }
  int32_t total = 0;
  for (Fixture* set : sets) total += gfAddOffsetToSelectedNumbers(set, offset);
  return total;
}

int32_t gfSetAllSelectedNumbers(int32_t number) {
  int32_t total = 0;
  for (Fixture* set : SetsInEditScope()) total += gfSetSelectedNumbers(set, number);
  return total;
}

int32_t gfNumberAllSelectedSequentially(int32_t start, bool numberLocked) {
  const auto sets = SetsInEditScope();
  int64_t wanted = 0;
  for (Fixture* set : sets) wanted += CountSequence(*set, numberLocked);
  if (wanted > 0 && !FitsLong(start + wanted - 1)) {
    ReportNumberOverflow();
    return 0;
  }
  int32_t total = 0;
  // 64 bits: after a set that ends on the last 32-bit number the next start lies past it.
  int64_t next = start;
  for (Fixture* set : sets) {
    const int32_t n = gfNumberSelectedSequentially(set, static_cast<int32_t>(next), numberLocked);
    next += n;
    total += n;
  }
  return total;
}

int32_t gfClearAllSelectedNumbers() {
  int32_t total = 0;
  for (const auto& b : CurrentMyFixture().MyCircuitBoards())
    if (b) total += b->ClearSelectedTestPointNumbers();
  return total;
}

int32_t gfResizeAllSelectedTestPoints(int16_t family) {
  return SumOverMyCBsInScope(
      [&](clsMyCircuitBoard& b, Fixture& set) { return gfResizeSelectedTestPoints(b, &set, family); });
}

int32_t gfDeleteAllSelectedTestPoints() {
  return SumOverMyCBsInScope(
      [](clsMyCircuitBoard& b, Fixture& set) { return gfDeleteSelectedTestPoints(&set, &b); });
}

int32_t gfLockAllSelectedTestPoints(bool lock) {
  int32_t total = 0;
  for (const auto& b : CurrentMyFixture().MyCircuitBoards())
    if (b) total += gfLockSelectedTestPoints(*b, lock);
  return total;
}

}  // namespace qx
