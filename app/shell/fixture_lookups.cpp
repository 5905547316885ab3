#include "app/shell/fixture_lookups.h"

#include "app/shell/program_state.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"

namespace qx {

std::shared_ptr<qsb::Fixture> gfGetFixture(qsb::CircuitBoard* board, const std::string& key) {
  if (!board) return nullptr;
  auto fixtures = board->Fixtures();
  if (!fixtures) return nullptr;
  if (key == "MFK|") {
    if (auto f = fixtures->Item(key)) return f;
    if (fixtures->Count() >= 1) return fixtures->Item(1);
    return fixtures->Add("MFK|", "MFK|");
  }
  return fixtures->Item(key);
}

std::shared_ptr<qsb::Fixture> gfGetOrAddFixture(qsb::CircuitBoard* board, const std::string& key) {
  if (!board) return nullptr;
  auto fixtures = board->Fixtures();
  if (!fixtures) return nullptr;
  std::shared_ptr<qsb::Fixture> f = fixtures->Item(key);
  if (!f && key == "MFK|" && fixtures->Count() == 1) f = fixtures->Item(1);
  if (!f) {
    f = fixtures->Add(key, key);
    if (f) f->SetView(qsb::qviTestPointsView::qvTPDrawAllOnSide);
  }
  return f;
}

int32_t gfGetFixtureTPList(const qsb::Fixture* fixture, int16_t family, int32_t side, std::vector<int32_t>& list) {
  list.assign(1, 0);
  if (!fixture) return 0;
  list.clear();
  for (int32_t i = 1; i <= fixture->TPCount(); ++i) {
    const bool familyOK = family == 0 || fixture->TPFamily(i) == family;
    const bool sideOK = side == 3 || side == 4 || static_cast<int32_t>(fixture->TPSide(i)) == side;
    if (familyOK && sideOK) list.push_back(i);
  }
  const auto n = static_cast<int32_t>(list.size());
  if (n == 0) list.assign(1, 0);
  return n;
}

std::shared_ptr<qsb::NetTest> gfGetNetTest(qsb::Net* net, const std::string& key) {
  if (!net || !net->pfHasTests()) return nullptr;
  return net->Tests().Item(key);
}

std::shared_ptr<qsb::NetTest> gfGetOrAddNetTest(qsb::Net* net) {
  if (!net) return nullptr;
  const std::string& key = Program().flags.gsCurrentTesterKey;
  if (auto t = net->Tests().Item(key)) return t;
  if (key.empty())  // an unkeyed test: found by its own key, never added twice
    for (const auto& t : net->Tests())
      if (t && t->Key().empty()) return t;
  auto t = std::make_shared<qsb::NetTest>();
  t->SetKey(key);
  net->Tests().Add(t, key);
  return t;
}

int32_t gfGetNetMinProbeCount(qsb::Net* net) {
  const std::string& key = Program().flags.gsCurrentTesterKey;
  auto t = gfGetNetTest(net, key);
  if (!t && key.empty() && net && net->pfHasTests())
    for (const auto& each : net->Tests())
      if (each && each->Key().empty()) t = each;
  return t ? t->MinProbeCount() : 0;
}

}  // namespace qx
