// The pin name index of a part being compiled: after each kind of change to the pins it answers
// what the walk of the part's pin list answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class PinNameIndexTest : public test::LibraryTest {
 protected:
  // A part of pins P0 .. P9 one step apart, and a second "p3" last.
  std::shared_ptr<Part> TenPins() {
    auto part = parts.Add("U1");
    for (int i = 0; i < 10; ++i) Add1(*part, "P" + std::to_string(i), float(i), 0);
    Add1(*part, "p3", 20, 0);
    return part;
  }
  int32_t Add1(Part& part, const std::string& pin, float x, float y) {
    return part.PinAdd1(pin, x, y, qviSides::qvTop, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  }
  int32_t Walk(Part& part, const std::string& name) {
    return parts.pfFindPinInPart(part.pfPinIndexes(), part.PinCount(), name);
  }
  CircuitBoard board;
  Parts& parts = *board.Parts();
};

TEST_F(PinNameIndexTest, FindsTheFirstPinOfANameInAnyCase) {
  auto u1 = TenPins();
  ASSERT_FALSE(u1->pfCompiled());
  EXPECT_EQ(u1->LookUpPin("P3"), 4);
  EXPECT_EQ(u1->LookUpPin("p3"), 4);
  EXPECT_EQ(u1->LookUpPin("P10"), 0);
  EXPECT_EQ(u1->LookUpPin("p*"), 1);  // a pattern is walked
}

// Each change comes after a look-up has filled the index; then every name asked for gives what
// the walk gives, and the one named the value expected.
struct PinChange {
  const char* what;
  std::function<void(Parts&, Part&)> change;
  const char* name;
  int32_t expected;
};

TEST_F(PinNameIndexTest, AnswersAsTheWalkAfterEachChangeOfThePins) {
  const std::vector<PinChange> cases = {
      {"a pin added", [this](Parts&, Part& p) { Add1(p, "N1", 30, 0); }, "n1", 12},
      {"the last pin overwritten at its place",
       [this](Parts&, Part& p) { Add1(p, "Q", 20, 0); }, "p3", 4},
      {"the last pin overwritten at its place, its new name",
       [this](Parts&, Part& p) { Add1(p, "Q", 20, 0); }, "q", 11},
      {"the last pin overwritten at its place, its old name gone",
       [this](Parts&, Part& p) {
         Add1(p, "Q", 20, 0);
         Add1(p, "P7", 20, 0);
       },
       "Q", 0},
      {"a pin renamed", [](Parts&, Part& p) { p.SetPinName(2, "R"); }, "P1", 0},
      {"a pin renamed, its new name", [](Parts&, Part& p) { p.SetPinName(2, "P3"); }, "P3", 2},
      {"a pin renamed by the table",
       [](Parts& ps, Part& p) { ps.psRenamePin(p.pfPinIndexes()[0], "S", p.Name(), ""); }, "s", 1},
      {"the part's pins cleared", [](Parts& ps, Part& p) { ps.pfClearPartPins(p.ID()); }, "P0", 0},
      {"the list in another order",
       [](Parts&, Part& p) {
         std::vector<int32_t> list(p.pfPinIndexes().begin(), p.pfPinIndexes().begin() + p.PinCount());
         std::reverse(list.begin(), list.end());
         p.psSetPinIndexes(list);
       },
       "P3", 1},
      {"the list cut short", [](Parts&, Part& p) { p.psSetPinCount(9); }, "P9", 0},
  };
  for (const PinChange& c : cases) {
    SCOPED_TRACE(c.what);
    CircuitBoard own;
    Parts& ps = *own.Parts();
    auto u1 = ps.Add("U1");
    for (int i = 0; i < 10; ++i) Add1(*u1, "P" + std::to_string(i), float(i), 0);
    Add1(*u1, "p3", 20, 0);
    auto walk = [&](const char* name) { return ps.pfFindPinInPart(u1->pfPinIndexes(), u1->PinCount(), name); };
    for (const char* name : {"P0", "P9", "p3", "nothing"}) EXPECT_EQ(u1->LookUpPin(name), walk(name));
    c.change(ps, *u1);
    EXPECT_EQ(u1->LookUpPin(c.name), c.expected);
    EXPECT_EQ(walk(c.name), c.expected);
    for (const char* name : {"P0", "P3", "P9", "p3", "Q", "R", "S", "N1"}) EXPECT_EQ(u1->LookUpPin(name), walk(name)) << name;
  }
}

// A list naming a record the table has not filled yet is walked: the pin appended there later
// is found at the place the list gave it first.
TEST_F(PinNameIndexTest, LeavesAListBeyondTheTableToTheWalk) {
  auto u1 = TenPins();
  std::vector<int32_t> list(u1->pfPinIndexes().begin(), u1->pfPinIndexes().begin() + u1->PinCount());
  list.insert(list.begin() + 2, parts.pfPinTableCount() + 1);
  u1->psSetPinIndexes(list);
  EXPECT_EQ(u1->LookUpPin("N"), 0);
  EXPECT_EQ(u1->LookUpPin("P2"), 4);
  Add1(*u1, "N", 40, 0);
  EXPECT_EQ(Walk(*u1, "N"), 3);
  EXPECT_EQ(u1->LookUpPin("N"), 3);
}

// A part taken over by a new collection that stands where its old one stood, with other pins
// under the same table indexes: its names are read again.
TEST_F(PinNameIndexTest, ReadsTheNamesAgainInANewCollectionAtTheSamePlace) {
  std::optional<Parts> slot;
  slot.emplace();
  auto u1 = slot->Add("U1");
  for (int i = 0; i < 10; ++i) Add1(*u1, "P" + std::to_string(i), float(i), 0);
  ASSERT_EQ(u1->LookUpPin("P3"), 4);
  const Parts* before = &*slot;
  slot.reset();
  slot.emplace();
  ASSERT_EQ(&*slot, before);
  ASSERT_TRUE(slot->pfAddReadPart(u1));
  for (int i = 0; i < 10; ++i)
    slot->pfAddPinToTable("Z" + std::to_string(i), float(i), 1, 1, false, 0, u1->ID(), "", "", 0, 0, 0, 0, false, 0);
  EXPECT_EQ(slot->pfFindPinInPart(u1->pfPinIndexes(), u1->PinCount(), "Z3"), 4);
  EXPECT_EQ(u1->LookUpPin("Z3"), 4);
  EXPECT_EQ(u1->LookUpPin("P3"), 0);
}

}  // namespace
}  // namespace qsb
