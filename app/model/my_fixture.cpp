/*
 * Keeps one per-board object for the model boards of a product and runs fixture-wide operations by
 * passing them on to those objects. A product is set first; adding boards then pairs its model
 * boards with new per-board objects, which later calls find again by the identity of the model
 * board. Deleting, clearing and highlighting walk a copy of the board list, so an operation may
 * change the collection underneath. The fixture object and its hooks live in the program state and
 * are made on first use.
 */
#include "app/model/my_fixture.h"

#include <memory>
#include <vector>

#include "app/model/fixture_state.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/model/probe_nets.h"
#include "app/model/tester_options.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

// The per-board objects as they stand now: a board operation must not change the list it walks.
std::vector<std::shared_ptr<clsMyCircuitBoard>> FixtureBoardList(colMyCircuitBoards& boards) {
  // The copied shared pointers also keep the board objects alive until the caller's loop ends,
  // even if one is removed meanwhile.
  std::vector<std::shared_ptr<clsMyCircuitBoard>> list;
  for (const auto& b : boards)
    if (b) list.push_back(b);
  return list;
}

// Each step of adding boards on its own: a failing step is passed over.
template <class Fn>
void AttemptFixtureStep(Fn&& fn) {
  // Whatever is thrown is swallowed without a report, so a caller that needs the outcome reads it
  // from a captured variable, as AddNewMyCBs does with the added board.
  try {
    fn();
  } catch (...) {
  }
}

void SetPinlessPartsVisible(qsb::CircuitBoard& board, bool visible) {
  auto parts = board.Parts();
  if (!parts) return;
  // Parts that have pins keep the visibility they had.
  for (const auto& part : *parts)
    if (part && part->PinCount() == 0) part->SetVisible(visible);
}

}  // namespace

void clsMyFixture::SetFixtureObjects(const std::shared_ptr<qsb::Product>& NewTestHead) {
  // A null product is ignored and the one set before stays in force.
  if (!NewTestHead) return;
  product_ = NewTestHead;
  NewTestHead->Devices().SetName("Fixture Devices");
  gsLoadTesterOptions(*NewTestHead);
  // The name is copied now and later handed to each new board by AddNewMyCBs, so renaming the
  // product afterwards does not reach it.
  fixtureName_ = NewTestHead->Name();
}

colMyCircuitBoards& clsMyFixture::MyCircuitBoards() {
  // A registered collection takes precedence; the fixture's own one is made on the first call that
  // finds none registered.
  if (registered_) return *registered_;
  if (!myCBs_) myCBs_ = std::make_shared<colMyCircuitBoards>();
  return *myCBs_;
}

// Adds a per-board object for model boards that have none yet and returns the one to work with:
// the last added, else the one of the last loaded board, else the first in the collection. It
// returns null when there is no board at all. Calling it again adds nothing for boards already
// paired.
std::shared_ptr<clsMyCircuitBoard> clsMyFixture::AddNewMyCBs() {
  FixtureCalls& calls = FixtureArea().calls;
  // The trees stay hidden while boards are added; each view's visibility comes back after.
  const int views = ProjectTreeCount();
  // A negative view count is taken as 0, since it would otherwise become a huge size.
  std::vector<bool> shown(static_cast<size_t>(views > 0 ? views : 0), false);
  for (int i = 0; i < views; ++i) {
    AttemptFixtureStep([&] {
      shown[static_cast<size_t>(i)] = gfProjectTreeVisible(i);
      gsSetProjectTreeVisible(i, false);
    });
  }
  std::shared_ptr<clsMyCircuitBoard> result;
  colMyCircuitBoards& boards = MyCircuitBoards();
  if (auto product = Product()) {
    const auto lastLoaded = product->CircuitBoards().LastLoaded();
    // The product's boards are copied first, because the steps below run code that could change
    // the collection during the walk.
    std::vector<std::shared_ptr<qsb::CircuitBoard>> list;
    for (const auto& board : product->CircuitBoards())
      if (board) list.push_back(board);
    for (const auto& board : list) {
      // A board already paired is not initialized again. It becomes the result if it was loaded
      // last, but a board added later in the loop still replaces it.
      if (auto mine = GetMyCB(board.get())) {
        if (board == lastLoaded) result = mine;
        continue;
      }
      std::shared_ptr<clsMyCircuitBoard> added;
      // Add raises on a duplicate key; the pointer then stays null and the board is skipped.
      AttemptFixtureStep([&] { added = boards.Add(board->Key()); });
      if (!added) continue;
      // The board is bound to its model before its values are read. Each step has its own guard,
      // so a failure in one does not keep the following ones from running.
      AttemptFixtureStep([&] { added->InitializeCB(board, fixtureName_); });
      AttemptFixtureStep([&] { added->GetAllCBValues(true); });
      AttemptFixtureStep([&] { AddDevicePinsFromParts(); });
      AttemptFixtureStep([&] {
        if (FixtureArea().importHidesPinlessParts)
          SetPinlessPartsVisible(*board, false);
      });
      AttemptFixtureStep([&] { CurrentSession().SetProjectChanged(true); });
      result = added;
    }
    AttemptFixtureStep([&] {
      // The product's pin nodes are added once, after the loop, and only when a hook is set.
      if (auto& pins = calls.addProductPinNodes) pins(*product);
    });
  }
  // Positions in the collection start at 1.
  if (!result && boards.Count() > 0) result = boards.Item(1);
  for (int i = 0; i < views; ++i)
    AttemptFixtureStep([&] { gsSetProjectTreeVisible(i, shown[static_cast<size_t>(i)]); });
  return result;
}

std::shared_ptr<clsMyCircuitBoard> clsMyFixture::GetMyCB(const qsb::CircuitBoard* CB) {
  if (!CB) return nullptr;
  // Boards are compared by address, not by key, so a different model board with an equal key is
  // not matched.
  for (const auto& b : MyCircuitBoards())
    if (b && b->CB.get() == CB) return b;
  return nullptr;
}

void clsMyFixture::RemoveCircuitBoard(const qsb::CircuitBoard* CB) {
  auto mine = GetMyCB(CB);
  if (!mine) return;
  // The board's numbers are freed before it goes.
  mine->DeleteTestPoints(false);
  // The key is copied out before the model board is removed, so it does not depend on that board
  // any longer.
  const std::string boardKey = mine->CB ? mine->CB->Key() : std::string();
  if (auto product = Product(); product && !boardKey.empty()) product->CircuitBoards().Remove(boardKey);
  MyCircuitBoards().Remove(mine->Key);
}

void clsMyFixture::Clear() {
  // Removing position 1 until the count is 0 works because the remaining items move down. A board
  // whose pads are loading makes Remove raise, which ends Clear before the product is touched.
  colMyCircuitBoards& boards = MyCircuitBoards();
  while (boards.Count() > 0) boards.Remove(1);
  if (auto product = Product()) {
    qsb::DrawingObjects& objects = product->DrawingObjects();
    while (objects.Count() > 0) objects.Remove(1);
    auto& plates = product->Plates();
    while (plates.Count() > 0) plates.Remove(1);
  }
  // The references go last, as the loops above still use the collection and the product. The next
  // call of MyCircuitBoards starts a new, empty collection.
  registered_ = nullptr;
  myCBs_.reset();
  product_.reset();
}

void clsMyFixture::AddDevicePinsFromParts() {
  auto product = Product();
  auto& add = FixtureArea().calls.addDevicePinsFromPart;
  if (!product || !add) return;
  // Devices without pins are collected first and handled afterwards, so the hook may change the
  // device collection. A device that has received pins is passed over on the next call, which lets
  // AddNewMyCBs repeat this for each added board.
  std::vector<std::shared_ptr<qsb::Device>> pinless;
  for (const auto& device : product->Devices())
    if (device && device->PinCount() == 0) pinless.push_back(device);
  for (const auto& device : pinless) add(*device);
}

void clsMyFixture::DeleteAllTestPoints(bool NCOnly) {
  for (const auto& b : FixtureBoardList(MyCircuitBoards())) b->DeleteTestPoints(NCOnly);
  // With NCOnly other test points may remain, so the taken numbers and the last probe number are
  // kept; a full delete starts the numbering afresh.
  if (NCOnly) return;
  taken_.clear();
  Program().flags.glLastProbeNumber = 0;
}

int32_t clsMyFixture::DeleteAllAlternates() {
  // The sum is kept in 64 bits and capped: two boards returning 1500000000 each give 2147483647,
  // not a negative number.
  int64_t sum = 0;
  for (const auto& b : FixtureBoardList(MyCircuitBoards())) sum += b->DeleteAlternates();
  return sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
}

void clsMyFixture::ClearPadsLoaded() {
  for (const auto& b : FixtureBoardList(MyCircuitBoards())) b->ClearPadsLoaded();
}

void clsMyFixture::ClearLoImpNetPairs() {
  for (const auto& b : FixtureBoardList(MyCircuitBoards())) b->ClearLoImpNetPairs();
}

namespace {

// Colour 0 puts the board's net colours back; otherwise the net collection highlights, with the
// board's main set made current first for the probe highlights.
template <class Highlight>
void HighlightBoards(colMyCircuitBoards& boards, int32_t color, bool probeSet, Highlight&& highlight) {
  for (const auto& b : FixtureBoardList(boards)) {
    if (color == 0) {
      // The reset goes through the model board's own nets, while highlighting uses the per-board
      // net collection; a board lacking the one needed is skipped.
      if (b->CB)
        if (auto nets = b->CB->Nets()) nets->ResetNetColors();
      continue;
    }
    // The probe highlights depend on which fixture is current. The change stays in force after the
    // highlight, and a board without a main set is highlighted with its current one.
    if (probeSet && b->CB && b->movCBTestPoints) b->CB->Fixtures()->SetCurrent(b->movCBTestPoints);
    if (auto nets = b->colNets()) highlight(*nets);
  }
}

}  // namespace

void clsMyFixture::HighlightNetsWithoutProbes(int32_t HighlightColor) {
  HighlightBoards(MyCircuitBoards(), HighlightColor, true,
                  [&](colNets& nets) { nets.HighlightNetsWithoutProbes(HighlightColor); });
}

void clsMyFixture::HighlightNetsWithProbes(int32_t HighlightColor) {
  HighlightBoards(MyCircuitBoards(), HighlightColor, true,
                  [&](colNets& nets) { nets.HighlightNetsWithProbes(HighlightColor); });
}

void clsMyFixture::HighlightLimitedAccessNets(int32_t HighlightColor) {
  // This highlight is run without the main set being made current, so the board's current fixture
  // stays as it is.
  HighlightBoards(MyCircuitBoards(), HighlightColor, false,
                  [&](colNets& nets) { nets.HighlightLimitedAccessNets(HighlightColor); });
}

void clsMyFixture::HighlightScannedNets(int32_t HighlightColor, bool Connected, bool Partial, bool TapPort) {
  HighlightBoards(MyCircuitBoards(), HighlightColor, false, [&](colNets& nets) {
    nets.HighlightScannedNets(HighlightColor, Connected, Partial, TapPort);
  });
}

clsMyFixture& CurrentMyFixture() {
  ProgramState& p = Program();
  if (!p.myFixture) p.myFixture = std::make_shared<clsMyFixture>();
  return *p.myFixture;
}

FixtureAreaState& FixtureArea() {
  ProgramState& p = Program();
  if (!p.fixtureArea) p.fixtureArea = std::make_shared<FixtureAreaState>();
  return *p.fixtureArea;
}

}  // namespace qx
