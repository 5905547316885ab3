// The parts collection: adding with and without IDs, removing, the current part and IDs.
#include <gtest/gtest.h>

#include <limits>

#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/font.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

// Checks how a parts collection hands out IDs, finds parts by name, ID or position, and keeps the
// pin table in step when parts are added or removed. Googletest builds a new fixture for each
// test, so part IDs and pin table indexes start from 1 every time. Parts write their pins into the
// table their collection holds, which is why many checks go through the collection, not the part.
class PartsTest : public test::LibraryTest {
 protected:
  CircuitBoard board;
  // Binds to the collection the board owns, so it must stay declared after board: members are
  // initialized in declaration order.
  Parts& parts = *board.Parts();
};

TEST_F(PartsTest, AddGivesNumberedPartsAndADuplicateNameGivesTheStoredOne) {
  auto r1 = parts.Add("R1", qviSides::qvTop);
  ASSERT_TRUE(r1);
  EXPECT_EQ(r1->ID(), 1);
  EXPECT_EQ(r1->Key(), "R1");
  EXPECT_FLOAT_EQ(r1->Width(), 0.1f);
  EXPECT_FLOAT_EQ(r1->Height(), 0.1f);
  EXPECT_EQ(r1->Side(), qviSides::qvTop);
  EXPECT_EQ(r1->CircuitBoard(), &board);
  EXPECT_TRUE(parts.pfPartVisibleByID(1));
  EXPECT_FALSE(parts.SortOnAdd());

  EXPECT_EQ(parts.Add("R1"), r1);
  // Names match whatever their case, and the side asked for is dropped when the part is already
  // held.
  EXPECT_EQ(parts.Add("r1", qviSides::qvBottom), r1);
  EXPECT_EQ(parts.Count(), 1);
  EXPECT_EQ(r1->Side(), qviSides::qvTop);
  // Each refused add used up the ID it took (2 and 3).
  EXPECT_EQ(parts.Add("R2")->ID(), 4);

  auto u5 = parts.Add("U5", qviSides::qvTop, 1, 2, 0.3f, 0.4f, 500);
  EXPECT_EQ(u5->ID(), 500);
  EXPECT_FLOAT_EQ(u5->Width(), 0.3f);
  // An explicit ID moves the numbering on: after 500 the next part gets 501.
  EXPECT_EQ(parts.Add("U6")->ID(), 501);
  EXPECT_EQ(parts.LookUpID(500), u5);
  // A number given to Item is a position counted from 1, not an ID: R1, R2, U5.
  EXPECT_EQ(parts.Item(3), u5);
  EXPECT_FALSE(parts.Item(0));
  EXPECT_FALSE(parts.Item(parts.Count() + 1));
  EXPECT_FALSE(parts.Item("U9"));
}

TEST_F(PartsTest, RemoveBlanksOnlyThePartsPinsAndClearsCurrent) {
  auto u1 = parts.Add("U1", qviSides::qvTop);
  auto u5 = parts.Add("U5", qviSides::qvTop);
  auto u2 = parts.Add("U2", qviSides::qvTop);
  u1->PinAdd("1", 0, 0, qviSides::qvTop);
  // Table indexes run on across parts in the order pins are added: U1 has 1, U5 has 2 to 5 and U2
  // has 6.
  for (int i = 1; i <= 4; ++i) u5->PinAdd(std::to_string(i), float(i), 1, qviSides::qvTop);
  u2->PinAdd("1", 9, 9, qviSides::qvTop);
  parts.SetCurrent(u5);
  ASSERT_EQ(parts.Current(), u5);

  parts.Remove("u5");
  EXPECT_FALSE(parts.Item("U5"));
  EXPECT_EQ(parts.Count(), 2);
  EXPECT_FALSE(parts.Current());
  EXPECT_FALSE(parts.LookUpID(u5->ID()));
  for (int32_t i = 2; i <= 5; ++i) {
    EXPECT_EQ(parts.pfPinTable()[size_t(i)].PinName, "");
    EXPECT_EQ(parts.pfPinTable()[size_t(i)].PartID, 0);
  }
  EXPECT_EQ(u1->PinName(1), "1");
  EXPECT_EQ(u2->PinName(1), "1");
  EXPECT_FLOAT_EQ(u2->PinX(1), 9.0f);
  // Indexes are not reused, and the removed part no longer writes into the table.
  u2->PinAdd("2", 8, 8, qviSides::qvTop);
  EXPECT_EQ(parts.pfPinTableCount(), 7);
  u5->PinAdd("9", 5, 5, qviSides::qvTop);
  EXPECT_EQ(parts.pfPinTableCount(), 7);

  parts.Remove(99);  // nothing found: nothing happens
  EXPECT_EQ(parts.Count(), 2);
}

TEST_F(PartsTest, RemoveBlanksEveryRecordOfThePartsIdAlsoOnesItNoLongerLists) {
  auto u1 = parts.Add("U1", qviSides::qvTop);
  auto u2 = parts.Add("U2", qviSides::qvTop);
  u1->PinAdd("1", 1, 1, qviSides::qvTop);
  u1->PinAdd("2", 2, 1, qviSides::qvTop);
  u2->PinAdd("1", 9, 9, qviSides::qvTop);
  // Shortens the part's own pin list without touching the table, so a removal that walked that
  // list would miss record 2.
  u1->psSetPinCount(1);  // record 2 still carries U1's ID but is off its list
  ASSERT_EQ(parts.pfPinTable()[2].PartID, u1->ID());

  parts.Remove("U1");
  EXPECT_EQ(parts.pfPinTable()[1].PartID, 0);
  EXPECT_EQ(parts.pfPinTable()[2].PartID, 0);
  EXPECT_EQ(parts.pfPinTable()[2].PinName, "");
  EXPECT_EQ(u2->PinName(1), "1");
}

TEST_F(PartsTest, ATakenIdIsNotSharedSoRemovingOnePartKeepsTheOthersPins) {
  parts.Add("R1");
  auto seven = parts.Add("R7", qviSides::qvTop, 0, 0, 0, 0, 7);
  parts.Add("R10", qviSides::qvTop, 0, 0, 0, 0, 10);
  // ID 7 is held by R7, so C7 gets one past the highest, 10 + 1 = 11. Records are blanked by part
  // ID, so a shared 7 would cost R7 its pin too.
  auto again = parts.Add("C7", qviSides::qvTop, 0, 0, 0, 0, 7);
  EXPECT_EQ(seven->ID(), 7);
  EXPECT_EQ(again->ID(), 11);
  seven->PinAdd("1", 1, 1, qviSides::qvTop);
  again->PinAdd("1", 2, 2, qviSides::qvTop);
  parts.Remove("C7");
  EXPECT_EQ(seven->PinName(1), "1");
  EXPECT_EQ(parts.LookUpID(7), seven);
  // A removed part's ID may be given again: no live part carries it.
  EXPECT_EQ(parts.Add("C8", qviSides::qvTop, 0, 0, 0, 0, 11)->ID(), 11);
  // A name already held, asked for under a taken ID, gives the held part and uses no number up.
  EXPECT_EQ(parts.Add("R10", qviSides::qvTop, 0, 0, 0, 0, 7)->ID(), 10);
  EXPECT_EQ(parts.Add("C9")->ID(), 12);
}

TEST_F(PartsTest, ExtremeIdsNeitherSizeTablesNorRepeat) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  auto big = parts.Add("U1", qviSides::qvTop, 0, 0, 0, 0, kMax);
  auto negative = parts.Add("U2", qviSides::qvTop, 0, 0, 0, 0, -5);
  // Neither extreme moves the numbering, so this part gets 1; counting on from the largest int32_t
  // would overflow.
  auto next = parts.Add("U3");
  ASSERT_TRUE(big && negative && next);
  EXPECT_EQ(big->ID(), kMax);
  EXPECT_EQ(negative->ID(), -5);
  EXPECT_EQ(next->ID(), 1);
  EXPECT_EQ(parts.Add("U4")->ID(), 2);
  EXPECT_TRUE(parts.pfPartVisibleByID(kMax));
  EXPECT_EQ(parts.LookUpID(kMax), big);
  EXPECT_EQ(parts.LookUpID(-5), negative);
}

TEST_F(PartsTest, CurrentTakesOnlyPartsOfThisCollection) {
  auto r1 = parts.Add("R1");
  CircuitBoard other;
  // Has the same key as r1, so a check by name alone would accept it.
  auto stranger = other.Parts()->Add("R1");
  parts.SetCurrent(r1);
  parts.SetCurrent(stranger);
  EXPECT_EQ(parts.Current(), r1);
  parts.SetCurrent(nullptr);
  EXPECT_FALSE(parts.Current());
}

TEST_F(PartsTest, FontSetIgnoresNoneAndCapsTheSize) {
  EXPECT_FALSE(parts.Font());
  auto font = std::make_shared<platform::FontSpec>();
  font->size = 48;
  parts.SetFont(font);
  parts.SetFont(nullptr);
  ASSERT_EQ(parts.Font(), font);
  // The collection holds the very object passed in, so the cap from 48 to 30 also shows through
  // the caller's pointer.
  EXPECT_EQ(parts.Font()->size, 30.0f);
}

TEST_F(PartsTest, PartsOutliveTheirCollectionWithoutReachingIt) {
  std::shared_ptr<Part> kept;
  {
    Parts local{&board};
    kept = local.Add("R1");
    kept->PinAdd("1", 0, 0, qviSides::qvTop);
  }
  // The count comes from the part's own list, while the name is looked up in the table that went
  // with the collection, hence 1 and an empty string.
  EXPECT_EQ(kept->PinCount(), 1);
  EXPECT_EQ(kept->PinName(1), "");
  kept->PinAdd("2", 1, 1, qviSides::qvTop);
  EXPECT_EQ(kept->PinCount(), 1);
}

}  // namespace
}  // namespace qsb
