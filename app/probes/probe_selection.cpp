#include "app/probes/probe_selection.h"

#include <algorithm>
#include <cctype>

#include "app/model/net_name_lists.h"
#include "app/probes/flex_probes.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_rules.h"
#include "app/base/fixture_lookups.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/text_compare.h"

namespace qx {

using qsb::CircuitBoard;
using qsb::Fixture;

namespace {

std::string UpperText(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Selects every test point of the set for which `take(index)` holds; how many.
template <typename Take>
int32_t SelectWhere(Fixture* set, Take take) {
  if (!set) return 0;
  int32_t count = 0;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    if (!take(i)) continue;
    gsSelectTestPoint(*set, i, true);
    ++count;
  }
  return count;
}

// The same over the test points whose net (by ID on the set's board) meets `take(net)`; test
// points without a net, or whose ID finds none, are passed over.
template <typename Take>
int32_t SelectByNet(Fixture* set, Take take) {
  if (!set || !set->CircuitBoard()) return 0;
  auto nets = set->CircuitBoard()->Nets();
  if (!nets) return 0;
  return SelectWhere(set, [&](int32_t i) {
    const int32_t id = set->TPNetID(i);
    if (id <= 0) return false;
    auto net = nets->LookUpID(id);
    return net && take(*net);
  });
}

// Runs `each(board, set)` over every set of every board of the current product.
template <typename Each>
void ForEachProductSet(Each each) {
  auto product = gfCurrentProduct();
  if (!product) return;
  for (const auto& board : product->CircuitBoards()) {
    if (!board) continue;
    auto sets = board->Fixtures();
    if (!sets) continue;
    for (const auto& set : *sets)
      if (set) each(board, *set);
  }
}

template <typename Each>
int32_t SumInEditScope(Each each) {
  int32_t total = 0;
  ForEachProductSet([&](const std::shared_ptr<CircuitBoard>&, Fixture& set) {
    if (gfIsTestPointSetInEditScope(&set)) total += each(set);
  });
  return total;
}

}  // namespace

std::shared_ptr<qsb::Product> gfCurrentProduct() { return CurrentSession().CurrentProduct(); }

std::shared_ptr<CircuitBoard> SelectionBoard() { return ProbeLib().selectionBoard.lock(); }
void SetSelectionBoard(const std::shared_ptr<CircuitBoard>& board) { ProbeLib().selectionBoard = board; }

bool gfIsTestPointSelected(const Fixture& set, int32_t index) { return set.TPSelected(index); }

void gsSelectTestPoint(Fixture& set, int32_t index, bool selected) {
  if (selected) {
    set.SetTPColor(index, kSelectionColor);
    set.SetTPSelected(index, true);
  } else {
    set.SetTPColor(index, gfGetProbeFamilyColor(set.TPFamily(index)));
    set.SetTPSelected(index, false);
  }
}

int32_t gfFindSelectedTestPoints(const Fixture* set, bool stopAtFirst) {
  if (!set) return 0;
  int32_t count = 0;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    if (!gfIsTestPointSelected(*set, i)) continue;
    if (stopAtFirst) return 1;
    ++count;
  }
  return count;
}

int32_t gfCountSelectedTestPoints(const Fixture* set) { return gfFindSelectedTestPoints(set, false); }

void gsSetTestPointColors(Fixture& set, int32_t color, bool singleColor) {
  for (int32_t i = 1; i <= set.TPCount(); ++i)
    set.SetTPColor(i, singleColor ? color : gfGetProbeFamilyColor(set.TPFamily(i)));
}

void gsSetFamilyDrillDiameters(Fixture& set) {
  const auto& families = ProbeTypeTable();
  for (size_t f = 0; f < families.size(); ++f)
    set.SetFamilyDrillDiam(static_cast<int32_t>(f), families[f].Size);
}

void gsSelectAllTestPoints(Fixture& set) {
  for (int32_t i = 1; i <= set.TPCount(); ++i) gsSelectTestPoint(set, i, true);
}

int32_t gfSelectSetTestPointsInBox(Fixture* set, float x1, float y1, float x2, float y2, int32_t side) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const bool anySide = side == 3 || side == 4;
  return SelectWhere(set, [&](int32_t i) {
    const float x = set->TPX(i), y = set->TPY(i);
    return x >= x1 && x <= x2 && y >= y1 && y <= y2 &&
           (anySide || static_cast<int32_t>(set->TPSide(i)) == side);
  });
}

int32_t gfSelectMatchingTestPoints(const Fixture* source, Fixture* target) {
  if (!source || !target) return 0;
  const CircuitBoard* from = source->CircuitBoard();
  const CircuitBoard* to = target->CircuitBoard();
  const float dx = (to ? to->XDatum() : 0.0f) - (from ? from->XDatum() : 0.0f);
  const float dy = (to ? to->YDatum() : 0.0f) - (from ? from->YDatum() : 0.0f);
  int32_t count = 0;
  for (int32_t i = 1; i <= source->TPCount(); ++i) {
    if (!gfIsTestPointSelected(*source, i)) continue;
    const int32_t j = target->FindTestPoint(source->TPX(i) + dx, source->TPY(i) + dy, source->TPSide(i));
    if (j <= 0) continue;
    gsSelectTestPoint(*target, j, true);
    ++count;
  }
  return count;
}

bool gfIsTestPointSetInEditScope(const Fixture* set) {
  if (!set) return false;
  switch (ProbeLib().giProbeEditScope) {
    case 0: {
      const std::string& key = set->Key();
      if (platform::ContainsNoCase(key, kMainFixtureKey) || key == "Express" || key == "Fixture") return true;
      CircuitBoard* board = set->CircuitBoard();
      if (!board) return false;
      auto sets = board->Fixtures();
      return sets && sets->Count() == 1;
    }
    case 1: return platform::ContainsNoCase(set->Key(), "ALTF|");
    case 2: return true;
    default: return false;
  }
}

int32_t gfSelectTestPointsByNumber(Fixture* set, int32_t fromNumber, int32_t toNumber) {
  return SelectWhere(
      set, [&](int32_t i) { return set->TPNumber(i) >= fromNumber && set->TPNumber(i) <= toNumber; });
}

int32_t gfSelectTestPointsOnSide(Fixture* set, int32_t side) {
  return SelectWhere(set, [&](int32_t i) { return static_cast<int32_t>(set->TPSide(i)) == side; });
}

int32_t gfSelectTestPointsByFamilyAndSide(Fixture* set, int32_t family, int32_t side) {
  return SelectWhere(set, [&](int32_t i) {
    return set->TPFamily(i) >= family && (side == 0 || static_cast<int32_t>(set->TPSide(i)) == side);
  });
}

int32_t gfSelectTestPointsOnNet(Fixture* set, int32_t netID) {
  return SelectWhere(set, [&](int32_t i) { return set->TPNetID(i) == netID; });
}

int32_t gfSelectTestPointsOnNoConnectNets(Fixture* set) {
  return SelectByNet(set, [](const qsb::Net& net) { return net.NoConnect(); });
}

int32_t gfSelectTestPointsOnNetsLike(Fixture* set, const std::string& pattern) {
  const std::string upper = UpperText(pattern);
  return SelectByNet(set, [&](const qsb::Net& net) { return gfTextLike(UpperText(net.Name(0)), upper); });
}

int32_t gfSelectTestPointsByNetClass(Fixture* set, int32_t netClass) {
  return SelectByNet(set, [&](const qsb::Net& net) { return static_cast<int32_t>(net.Class()) == netClass; });
}

int32_t gfSelectTestPointsByCoverage(Fixture* set, int32_t coverage) {
  return SelectByNet(set, [&](const qsb::Net& net) {
    const auto c = static_cast<int32_t>(net.Coverage());
    return c == coverage || (coverage == 1 && (c == 3 || c == 5));
  });
}

namespace {
template <typename Take>
int32_t SelectOnBoard(CircuitBoard* board, Take take) {
  if (!board) return 0;
  auto sets = board->Fixtures();
  if (!sets) return 0;
  int32_t count = 0;
  for (const auto& set : *sets) {
    if (!set) continue;
    for (int32_t i = 1; i <= set->TPCount(); ++i) {
      if (!take(*set, i)) continue;
      set->SetTPSelected(i, true);
      set->SetTPColor(i, kSelectionColor);
      ++count;
    }
  }
  return count;
}
}  // namespace

int32_t gfSelectLockedTestPoints(CircuitBoard* board) {
  return SelectOnBoard(board, [](const Fixture& set, int32_t i) { return set.TPLocked(i); });
}

int32_t gfSelectTestPointsByFamily(CircuitBoard* board, int16_t family) {
  return SelectOnBoard(board, [&](const Fixture& set, int32_t i) { return set.TPFamily(i) == family; });
}

std::shared_ptr<Fixture> gfFindMainFixture(CircuitBoard* board) {
  if (!board) return nullptr;
  auto sets = board->Fixtures();
  if (!sets) return nullptr;
  auto found = sets->Item(std::string_view(kMainFixtureKey));
  if (!found && sets->Count() > 0) found = sets->Item(1);
  return found;
}

int32_t gfCountSelectedMainTestPoints(CircuitBoard* board) {
  // A board without any set gets an empty main set here, as every main-set look-up does.
  return gfFindSelectedTestPoints(gfGetFixture(board, kMainFixtureKey).get(), false);
}

void gsResetAllTestPointSelections() {
  ForEachProductSet(
      [](const std::shared_ptr<CircuitBoard>&, Fixture& set) { gsResetTestPointSelection(&set); });
  ProbeLib().selectionBoard.reset();
}

std::shared_ptr<CircuitBoard> gfGetFirstBoardWithSelection() {
  auto product = gfCurrentProduct();
  if (!product) return nullptr;
  for (const auto& board : product->CircuitBoards())
    if (board && gfCountSelectedMainTestPoints(board.get()) > 0) return board;
  return nullptr;
}

int32_t gfCountBoardsWithSelection() {
  auto product = gfCurrentProduct();
  if (!product) return 0;
  int32_t count = 0;
  for (const auto& board : product->CircuitBoards())
    if (board && gfCountSelectedMainTestPoints(board.get()) > 0) ++count;
  return count;
}

int32_t gfCountAllSelectedTestPoints() {
  return SumInEditScope([](Fixture& set) { return gfCountSelectedTestPoints(&set); });
}
int32_t gfSelectAllOnNoConnectNets() {
  return SumInEditScope([](Fixture& set) { return gfSelectTestPointsOnNoConnectNets(&set); });
}
int32_t gfSelectAllOnNetsLike(const std::string& pattern) {
  return SumInEditScope([&](Fixture& set) { return gfSelectTestPointsOnNetsLike(&set, pattern); });
}
int32_t gfSelectAllByNetClass(int32_t netClass) {
  return SumInEditScope([&](Fixture& set) { return gfSelectTestPointsByNetClass(&set, netClass); });
}
int32_t gfSelectAllByCoverage(int32_t coverage) {
  return SumInEditScope([&](Fixture& set) { return gfSelectTestPointsByCoverage(&set, coverage); });
}

int32_t gfSelectTestPointsInBox(float x1, float y1, float x2, float y2, int32_t side) {
  int32_t total = 0;
  ForEachProductSet([&](const std::shared_ptr<CircuitBoard>& board, Fixture& set) {
    if (!gfIsTestPointSetInEditScope(&set)) return;
    const int32_t count = gfSelectSetTestPointsInBox(&set, x1, y1, x2, y2, side);
    if (count > 0) SetSelectionBoard(board);
    total += count;
  });
  return total;
}

int32_t gfSelectVisibleTestPointsInBox(float x1, float y1, float x2, float y2, int32_t side) {
  int32_t total = 0;
  ForEachProductSet([&](const std::shared_ptr<CircuitBoard>& board, Fixture& set) {
    if (!board->Visible()) return;
    const int32_t count = gfSelectSetTestPointsInBox(&set, x1, y1, x2, y2, side);
    if (count > 0) SetSelectionBoard(board);
    total += count;
  });
  return total;
}

int32_t gfSelectOnSameBoards(const Fixture* source) {
  if (!source) return 0;
  const CircuitBoard* from = source->CircuitBoard();
  auto product = gfCurrentProduct();
  if (!from || !product) return 0;
  const std::string key = source->Key();
  int32_t total = 0;
  for (const auto& board : product->CircuitBoards()) {
    if (!board || board.get() == from || board->Name() != from->Name()) continue;
    // The main set falls back to the board's first set or is added empty; another key must exist.
    std::shared_ptr<Fixture> target = gfGetFixture(board.get(), key);
    if (target) total += gfSelectMatchingTestPoints(source, target.get());
  }
  return total;
}

void gsSetProductTestPointColors(qsb::Product* product, int32_t color, bool singleColor) {
  if (!product) return;
  for (const auto& board : product->CircuitBoards()) {
    if (!board) continue;
    auto sets = board->Fixtures();
    if (!sets) continue;
    for (const auto& set : *sets) {
      if (!set) continue;
      if (platform::ContainsNoCase(set->Key(), "FPFK|")) {
        gsSetFlexProbeColors(set.get(), Program().tables.FlexProbeColor);
      } else {
        gsSetTestPointColors(*set, color, singleColor);
      }
    }
  }
  for (const auto& plate : product->Plates()) {
    if (!plate || !plate->pfHasFixtures()) continue;
    for (const auto& set : plate->Fixtures())
      if (set) gsSetTestPointColors(*set, color, singleColor);
  }
}

void gsSetProductFamilyDrillDiameters(qsb::Product* product) {
  if (!product) return;
  for (const auto& board : product->CircuitBoards()) {
    if (!board) continue;
    auto sets = board->Fixtures();
    if (!sets) continue;
    for (const auto& set : *sets)
      if (set) gsSetFamilyDrillDiameters(*set);
  }
}

}  // namespace qx
