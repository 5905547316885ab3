#include "app/base/fixture_lookups.h"

#include "app/base/program_state.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qx {

using qsb::Fixture;

std::shared_ptr<Fixture> gfFindMainFixture(qsb::CircuitBoard& board) {
  auto fixtures = board.Fixtures();
  if (!fixtures) return nullptr;
  if (auto main = fixtures->pfFindFixture(kMainFixtureKey)) return main;
  return fixtures->Count() > 0 ? fixtures->Item(1) : nullptr;
}

std::shared_ptr<Fixture> gfGetFixture(qsb::CircuitBoard* board, const std::string& key) {
  std::shared_ptr<Fixture> found;
  if (!board) return found;
  try {
    auto fixtures = board->Fixtures();
    if (key == kMainFixtureKey) {
      found = fixtures->Item(std::string_view(key));
      if (!found && fixtures->Count() > 0) found = fixtures->Item(1);
      if (!found && fixtures->Count() == 0) found = fixtures->Add(key, key);
    } else {
      found = fixtures->Item(std::string_view(key));
    }
  } catch (const platform::Error&) {
  }
  return found;
}

std::shared_ptr<Fixture> gfGetOrAddFixture(qsb::CircuitBoard* board, const std::string& key) {
  std::shared_ptr<Fixture> found;
  if (!board) return found;
  try {
    auto fixtures = board->Fixtures();
    found = fixtures->Item(std::string_view(key));
    if (!found && key == kMainFixtureKey && fixtures->Count() == 1) found = fixtures->Item(1);
    if (!found) {
      found = fixtures->Add(key, key);
      if (found) found->SetView(qsb::qviTestPointsView::qvTPDrawAllOnSide);
    }
  } catch (const platform::Error&) {
  }
  return found;
}

namespace {

template <class Visit>
void ForEachBoard(qsb::System* system, Visit visit) {
  if (!system) return;
  for (const auto& product : system->Products())
    for (const auto& board : product->CircuitBoards()) visit(*board);
}

}  // namespace

void gsSetFixturesTPListMode(qsb::System* system, int32_t mode, const std::string& keyText) {
  const auto listMode = static_cast<qsb::qviListTestPoints>(mode);
  ForEachBoard(system, [&](qsb::CircuitBoard& board) {
    auto fixtures = board.Fixtures();
    for (const auto& fixture : *fixtures) {
      if (keyText.empty() || platform::ContainsNoCase(fixture->Key(), keyText) ||
          (keyText == kMainFixtureKey && fixtures->Count() == 1))
        fixture->SetTestPointsListMode(listMode);
    }
  });
  Program().tables.gnProbeListView = mode;
}

void gsSetAltFixturesTPListMode(qsb::System* system, int32_t mode) {
  ForEachBoard(system, [&](qsb::CircuitBoard& board) {
    auto fixtures = board.Fixtures();
    if (fixtures->Count() < 2) return;
    for (const auto& fixture : *fixtures)
      if (fixture->Key().find("ALTF|") != std::string::npos)
        fixture->SetTestPointsListMode(static_cast<qsb::qviListTestPoints>(mode));
  });
}

std::string gfGetTPListText(const Fixture* fixture, int32_t index) {
  if (!fixture) return {};
  switch (Program().tables.gnProbeListView) {
    case 0: return std::to_string(fixture->TPNumber(index));
    case 1: return fixture->TPName(index);
    case 3: return std::to_string(index);
    case 4: return fixture->TPPartNumber(index);
    default: return {};
  }
}

int32_t gfGetFixtureTPList(const Fixture* fixture, int16_t family, int32_t side, std::vector<int32_t>& list) {
  list.clear();
  if (fixture) {
    const bool anySide = side == 3 || side == 4;
    for (int32_t i = 1; i <= fixture->TPCount(); ++i)
      if ((family == 0 || fixture->TPFamily(i) == family) &&
          (anySide || static_cast<int32_t>(fixture->TPSide(i)) == side))
        list.push_back(i);
  }
  const auto count = static_cast<int32_t>(list.size());
  if (list.empty()) list.assign(1, 0);
  return count;
}

bool gfGetNextNetProbe(Fixture* fixture, int32_t netID, int32_t& side, float& x, float& y, std::string& name,
                       int32_t& index) {
  if (!fixture) return false;
  NetProbeCursor& cursor = Program().tables.netProbeCursor;
  if (cursor.fixture != fixture || cursor.netID != netID || cursor.side != side) {
    cursor.nextPosition = 0;
    cursor.fixture = fixture;
    cursor.netID = netID;
    cursor.side = side;
  }
  const auto onSide = static_cast<qsb::qviSides>(side);
  if (fixture->NetIsProbed(netID, onSide) == 0) {
    cursor.nextPosition = 0;
    return false;
  }
  // Every test point of the net; the side is tested below.
  fixture->NetProbes(netID, qsb::qviSides::qvAny, cursor.list);
  const auto upper = static_cast<int32_t>(cursor.list.size()) - 1;
  if (cursor.nextPosition > upper) cursor.nextPosition = 0;
  for (int32_t p = cursor.nextPosition; p <= upper; ++p) {
    const int32_t t = cursor.list[static_cast<size_t>(p)];
    if (t < 1) continue;
    if (static_cast<int32_t>(fixture->TPSide(t)) == side || side == 4) {
      x = fixture->TPX(t);
      y = fixture->TPY(t);
      name = fixture->TPName(t);
      index = t;
      cursor.nextPosition = p + 1;
      return true;
    }
  }
  cursor.nextPosition = 0;
  return false;
}

std::shared_ptr<qsb::NetTest> gfGetNetTest(qsb::Net* net, const std::string& key) {
  if (!net || !net->pfHasTests()) return nullptr;
  std::shared_ptr<qsb::NetTest> test;
  try {
    test = net->Tests().Item(std::string_view(key));
  } catch (const platform::Error&) {
  }
  // A test added under no tester key has no key in the collection either: found by its own key.
  if (!test && key.empty())
    for (const auto& each : net->Tests())
      if (each && each->Key().empty()) return each;
  return test;
}

std::shared_ptr<qsb::NetTest> gfGetNPANetTest(qsb::Net* net) {
  if (!net) return nullptr;
  return gfGetNetTest(net, Program().tables.currentTesterKey + "NPA|" + std::to_string(net->ID()));
}

}  // namespace qx
