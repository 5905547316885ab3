/*
 * Builds the product, boards and test-point sets that a test works on, and reads a set back as
 * plain lists of point numbers. SetUp makes an empty product and hands it to the session, so code
 * that asks for the current product sees the boards a test adds. A test adds a board, then its
 * sets and points, and calls Bind once the sets exist. Points are addressed by 1-based index,
 * while the list helpers return their numbers.
 */
#pragma once
// A current product whose boards carry test-point sets, with per-board objects in the fixture
// object, for the selection and editing tests.
#include <memory>
#include <string>
#include <vector>

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/probes/probe_library_state.h"
#include "app/base/probe_types.h"
#include "app/base/session.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "tests/app/probes/probes_fixture.h"

namespace qx::test {

class PlacedProbesTest : public ProbesTest {
 protected:
  void SetUp() override {
    ProbesTest::SetUp();
    // Runs after the base SetUp and before any test adds points with a family.
    gsFillProbeTypeTable(Program().tables.probeTypes);
    product = std::make_shared<qsb::Product>();
    CurrentSession().SetCurrentProduct(product);
  }
  void TearDown() override {
    product.reset();
    ProbesTest::TearDown();
  }

  std::shared_ptr<qsb::CircuitBoard> AddBoard(const std::string& name, float datumX = 0, float datumY = 0) {
    auto board = product->CircuitBoards().Add(name);
    board->SetXDatum(datumX);
    board->SetYDatum(datumY);
    return board;
  }
  static std::shared_ptr<qsb::Fixture> AddSet(const std::shared_ptr<qsb::CircuitBoard>& board,
                                              const std::string& key) {
    return board->Fixtures()->Add(key, key);
  }
  // A test point of family `family` on the side; its index.
  static int32_t AddPoint(qsb::Fixture& set, int32_t number, float x, float y, int32_t side = 1,
                          int16_t family = 1, int32_t netID = 0) {
    const int32_t i = set.TPAddWithNet(number, "TP" + std::to_string(number), x, y,
                                       static_cast<qsb::qviSides>(side), 0.05f, netID);
    // The add call takes no family, so it is set afterwards through the new index.
    set.SetTPFamily(i, family);
    return i;
  }
  // The board's per-board object in the fixture object, bound to its main set (and alternates).
  std::shared_ptr<clsMyCircuitBoard> Bind(const std::shared_ptr<qsb::CircuitBoard>& board) {
    auto b = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
    b->InitializeCB(board, "MFK|");
    // Looked up once, here: an alternate set added under this key after Bind is not picked up.
    b->movAltTestPoints = board->Fixtures()->Item(std::string_view("ALTF|"));
    return b;
  }
  static std::vector<int32_t> Numbers(const qsb::Fixture& set) {
    std::vector<int32_t> n;
    for (int32_t i = 1; i <= set.TPCount(); ++i) n.push_back(set.TPNumber(i));
    return n;
  }
  // Results follow index order, not the order of selection: points numbered 5, 8, 3 with the last
  // two selected give 8, 3.
  static std::vector<int32_t> SelectedNumbers(const qsb::Fixture& set) {
    std::vector<int32_t> n;
    for (int32_t i = 1; i <= set.TPCount(); ++i)
      if (set.TPSelected(i)) n.push_back(set.TPNumber(i));
    return n;
  }

  std::shared_ptr<qsb::Product> product;
};

}  // namespace qx::test
