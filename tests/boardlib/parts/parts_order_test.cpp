// Name order of parts (R2 before R10) and of the pins of a part, the sorted-name list and the
// search by halving.
#include <gtest/gtest.h>

#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"
#include "platform/services.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class PartsOrderTest : public test::LibraryTest {
 protected:
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const auto& p : parts) out.push_back(p->Name());
    return out;
  }
  CircuitBoard board;
  Parts& parts = *board.Parts();
};

TEST_F(PartsOrderTest, SortPartsOrdersByPrefixThenNumberAndKeysTravel) {
  psSortParts(parts);  // empty: nothing happens
  for (const char* n : {"C2", "R10", "r3", "RN1", "R1A", "R2", "C1", "TP"}) parts.Add(n);
  board.psSetPartsUnsorted(true);
  psSortParts(parts);
  EXPECT_EQ(Names(), (std::vector<std::string>{"C1", "C2", "R2", "R10", "R1A", "RN1", "TP", "r3"}));
  for (const auto& p : parts) EXPECT_EQ(parts.Item(p->Key()), p);
  EXPECT_FALSE(board.pfPartsUnsorted());
}

TEST_F(PartsOrderTest, PartsRenamedToOneNameStillSortAndSave) {
  auto r5 = parts.Add("R5");
  parts.Add("R1");
  auto r9 = parts.Add("R9");
  r9->SetName("R1");
  r5->SetName("R1");
  EXPECT_TRUE(board.pfPartsUnsorted());
  psSortParts(parts);
  ASSERT_EQ(parts.Count(), 3);
  EXPECT_EQ(Names(), (std::vector<std::string>{"R1", "R1", "R1"}));
  EXPECT_FALSE(board.pfPartsUnsorted());
  // Every part is still there once, under its own key.
  EXPECT_EQ(parts.Item("R5"), r5);
  EXPECT_EQ(parts.Item("R9"), r9);
}

TEST_F(PartsOrderTest, GetSortedKeepsItsFirstAnswer) {
  std::vector<std::string> names;
  Parts other(nullptr);
  other.Add("R10");
  other.Add("R2");
  other.Add("r1");
  other.GetSorted(names);  // SortOnAdd went off with Add: natural order (equal lengths by code)
  EXPECT_EQ(names, (std::vector<std::string>{"R2", "r1", "R10"}));
  other.Add("A1");
  other.GetSorted(names);
  EXPECT_EQ(names.size(), 3u);

  Parts kept(nullptr);
  kept.Add("R10");
  kept.Add("R2");
  kept.SetSortOnAdd(true);
  kept.GetSorted(names);
  EXPECT_EQ(names, (std::vector<std::string>{"R10", "R2"}));

  // An Add of a name already held is refused but still marks the collection unsorted.
  Parts again(nullptr);
  again.Add("R10");
  auto r2 = again.Add("R2");
  again.SetSortOnAdd(true);
  EXPECT_EQ(again.Add("R2"), r2);
  EXPECT_FALSE(again.SortOnAdd());
  again.GetSorted(names);
  EXPECT_EQ(names, (std::vector<std::string>{"R2", "R10"}));
}

TEST_F(PartsOrderTest, FindByNameSortedHalvesANaturallyOrderedCollection) {
  for (const char* n : {"C1", "C2", "R1", "R2", "R3", "R10", "R20", "U1", "U2"}) parts.Add(n);
  for (const char* n : {"C1", "R3", "R10", "U2", "U*"}) {
    auto found = parts.pfFindPartByNameSorted(n);
    ASSERT_TRUE(found) << n;
    EXPECT_TRUE(platform::EqualsNoCase(found->Name(), n) || std::string(n) == "U*") << n;
  }
  EXPECT_FALSE(parts.pfFindPartByNameSorted("Q1"));
}

TEST_F(PartsOrderTest, PinsGoInPinOrderAndTheFirstBecomesPolarityPin) {
  struct Case {
    std::vector<const char*> in, out;
  } cases[] = {
      {{"2", "3", "1"}, {"1", "2", "3"}},
      {{"1", "2", "3"}, {"1", "2", "3"}},
      {{"A10", "A2", "A1"}, {"A1", "A2", "A10"}},
      {{"2", "1", "GND"}, {"1", "2", "GND"}},
      {{"10", "2", "2000000", "7"}, {"2", "7", "10", "2000000"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto part = parts.Add("U" + std::to_string(++n));
    float x = 0;
    for (const char* pin : c.in)
      part->PinAdd1(pin, x += 0.1f, 0, qviSides::qvTop, 0, qviAccessType::qvATAccessible, {});
    // Pins named 1 or A1 are polarity pins on adding; clear them to see the sort pick one.
    for (int32_t i = 1; i <= part->PinCount(); ++i)
      parts.psSetTablePinPolarity(part->pfPinIndexes()[size_t(i - 1)], false);
    parts.psSortPartPins(*part);
    std::vector<std::string> got;
    for (int32_t i = 0; i < part->PinCount(); ++i)
      got.push_back(parts.pfGetTablePinName(part->pfPinIndexes()[size_t(i)]));
    EXPECT_EQ(got, std::vector<std::string>(c.out.begin(), c.out.end()));
    EXPECT_TRUE(parts.pfGetTablePinPolarity(part->pfPinIndexes()[0]));
    EXPECT_EQ(part->PinCount(), static_cast<int32_t>(c.in.size()));
  }
  // A flagged pin keeps its flag; no other pin gets one.
  auto part = parts.Add("J1");
  for (const char* pin : {"3", "2"})
    part->PinAdd1(pin, pin[0] == '3' ? 1.0f : 2.0f, 0, qviSides::qvTop, 0, qviAccessType::qvATAccessible, {});
  parts.psSetTablePinPolarity(part->pfPinIndexes()[0], true);
  parts.psSortPartPins(*part);
  EXPECT_FALSE(parts.pfGetTablePinPolarity(part->pfPinIndexes()[0]));
  EXPECT_TRUE(parts.pfGetTablePinPolarity(part->pfPinIndexes()[1]));

  // A listed index outside the table counts as a flagged pin: the readable pins stay unflagged.
  auto odd = parts.Add("J2");
  for (const char* pin : {"2", "3"})
    odd->PinAdd1(pin, pin[0] == '2' ? 3.0f : 4.0f, 0, qviSides::qvTop, 0, qviAccessType::qvATAccessible, {});
  std::vector<int32_t> list = odd->pfPinIndexes();
  list.resize(size_t(odd->PinCount()));
  list.push_back(999999);
  odd->psSetPinIndexes(list);
  parts.psSortPartPins(*odd);
  for (int32_t t : list) EXPECT_FALSE(parts.pfGetTablePinPolarity(t)) << t;
}

// Under a decimal comma a pin named "2,5" is a whole number (2, rounded) to the sort; the compiled
// part's pin getters read it like any other pin and put it before pin 10 by value.
TEST_F(PartsOrderTest, CommaDecimalPinNamesSortByTheirValue) {
  platform::Services().decimalSeparator = ',';
  auto part = parts.Add("U1");
  part->PinAdd1("10", 1.0f, 0, qviSides::qvTop, 0, qviAccessType::qvATAccessible, {});
  part->PinAdd1("2,5", 2.0f, 0, qviSides::qvTop, 0, qviAccessType::qvATAccessible, {});
  part->psSetCompiled();
  ASSERT_EQ(part->PinCount(), 2);
  EXPECT_EQ(part->PinName(1), "2,5");
  EXPECT_EQ(part->PinName(2), "10");
  EXPECT_EQ(part->LookUpPin("10"), 2);
}

}  // namespace
}  // namespace qsb
