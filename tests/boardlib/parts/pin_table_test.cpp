// The board pin table: adding records, the same-pin overwrite, accessors by index and the
// per-net and by-position services.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

// Each test gets its own board with an empty pin table. Record 0 stays a blank placeholder, so
// real pins start at index 1 and 0 can mean "no pin". `board` must stay declared before `parts`,
// because the reference is initialised from it.
class PinTableTest : public test::LibraryTest {
 protected:
  // Takes side before part ID, unlike most argument lists a reader would expect. The overwrite
  // flag is passed as false, so a repeated pin replaces the last record only when the table itself
  // recognises it.
  int32_t AddPin(const std::string& name, float x, float y, int32_t side, int32_t partID, int32_t access = 0,
                 int32_t net = 0, bool polarity = false) {
    return parts.pfAddPinToTable(name, x, y, side, polarity, 0, partID, "", "", 0, 0, access, net, false, 0);
  }
  // The reference points into the table's storage, so read it before adding pins that may make the
  // table grow. It goes through the writable table, which drops the location index; code that
  // tests that index has to read through `std::as_const` instead.
  const PinRecord& At(int32_t i) { return parts.pfPinTable()[size_t(i)]; }
  CircuitBoard board;
  Parts& parts = *board.Parts();
};

// The return value is the index of the record written, whether appended or overwritten. Name,
// place, side and part all equal those of the last record in the second call, so it returns 1
// again and the count stays at 1. Changing only the side to 2 is enough to append record 2. The
// forced call differs in name and place, yet still lands in record 3, the last one.
TEST_F(PinTableTest, AddAppendsAndARepeatedPinOverwritesTheLastRecord) {
  EXPECT_EQ(AddPin("1", 1.0f, 2.0f, 1, 3), 1);
  EXPECT_EQ(At(0).PinName, "");
  EXPECT_EQ(AddPin("1", 1.0f, 2.0f, 1, 3), 1);
  EXPECT_EQ(parts.pfPinTableCount(), 1);
  EXPECT_EQ(AddPin("1", 1.0f, 2.0f, 2, 3), 2);
  EXPECT_EQ(AddPin("2", 1.0f, 2.0f, 2, 4), 3);  // another part at the same place appends
  // Forcing the overwrite.
  EXPECT_EQ(parts.pfAddPinToTable("9", 5, 5, 1, false, 0, 4, "", "", 0, 0, 0, 0, true, 0), 3);
  EXPECT_EQ(At(3).PinName, "9");
}

TEST_F(PinTableTest, AnEmptyTableAppendsEvenAPinLikeRecordZeroOrAForcedOverwrite) {
  // Record 0 is empty: part 0, side 0, at 0, 0. A pin that matches it, or a forced overwrite,
  // still lands in record 1 and is reported as added.
  for (bool force : {false, true}) {
    // A new board for each value of `force`, since the rule under test holds only while the table
    // has no pins.
    CircuitBoard fresh;
    Parts& table = *fresh.Parts();
    EXPECT_EQ(table.pfAddPinToTable("1", 0, 0, 0, false, 0, 0, "", "", 0, 0, 0, 0, force, 0), 1) << force;
    EXPECT_EQ(table.pfPinTableCount(), 1);
    EXPECT_EQ(table.pfPinTable()[0].PinName, "");
    EXPECT_EQ(table.pfPinTable()[1].PinName, "1");
  }
}

// Polarity is stored as -1 for yes and 0 for no. The name "a1" earns the mark without the flag,
// "B1" does not, and "B2" gets it from the flag alone.
TEST_F(PinTableTest, AddStoresAccessNetAndPolarity) {
  AddPin("a1", 0, 0, 1, 1);
  AddPin("B1", 1, 0, 1, 1);
  AddPin("B2", 2, 0, 1, 1, 0, 0, true);
  EXPECT_EQ(At(1).IsPolarityPin, -1);
  EXPECT_EQ(At(2).IsPolarityPin, 0);
  EXPECT_EQ(At(3).IsPolarityPin, -1);

  // Side picks the field: the side 1 pin has its 9 turned into 0 in TopAccess, while the side 2
  // pin keeps 4 in BottomAccess and leaves TopAccess at 0.
  const int32_t top = AddPin("T", 3, 0, 1, 1, 9);
  const int32_t bottom = AddPin("B", 4, 0, 2, 1, 4);
  EXPECT_EQ(At(top).TopAccess, 0);
  EXPECT_EQ(At(bottom).BottomAccess, 4);
  EXPECT_EQ(At(bottom).TopAccess, 0);
  // Only values above 7 are turned into 0.
  EXPECT_EQ(At(AddPin("M", 4.5f, 0, 1, 1, -1)).TopAccess, -1);

  // Repeating pin "N" hits the last record each time, so these calls show what an overwrite does
  // to the net: 0 means "not given" and keeps 12, while -1 is a real value and replaces it.
  const int32_t netted = AddPin("N", 5, 0, 1, 1, 0, 12);
  EXPECT_EQ(AddPin("N", 5, 0, 1, 1, 0, 0), netted);  // 0 keeps the net of the overwritten record
  EXPECT_EQ(At(netted).NetID, 12);
  AddPin("N", 5, 0, 1, 1, 0, -1);
  EXPECT_EQ(At(netted).NetID, -1);
}

TEST_F(PinTableTest, TheTableGrowsWithoutLosingRecords) {
  // The x coordinate differs on each pass, so no pin is taken for a repeat of the one before and
  // all 1200 are appended.
  for (int i = 1; i <= 1200; ++i) AddPin(std::to_string(i), float(i), 0, 1, 1);
  EXPECT_EQ(parts.pfPinTableCount(), 1200);
  EXPECT_EQ(At(1).PinName, "1");
  EXPECT_EQ(At(1200).PinName, "1200");
  parts.psTrimPinTable();
  // 1200 pins plus the blank record 0. Trimming leaves no spare records, so the add that follows
  // has to make the table grow again, and must still return the next index, 1201.
  EXPECT_EQ(parts.pfPinTable().size(), 1201u);
  EXPECT_EQ(AddPin("x", -1, 0, 1, 1), 1201);
}

// A key is the part name, a dot and the pin name, filed under the part's GenCAM group. An empty
// group in a look-up searches across groups and letter case is ignored, so "u1.3" finds record 1;
// a group that does not hold the key gives 0.
TEST_F(PinTableTest, KeysFindPinsAndRenamedPinsFirst) {
  auto u1 = parts.Add("U1");
  u1->psSetGenCAMGroup("G");
  u1->PinAdd1("3", 0, 0, qviSides::qvTop, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  EXPECT_EQ(parts.pfLookUpPinKey("G", "U1.3"), 1);
  EXPECT_EQ(parts.pfLookUpPinKey("", "u1.3"), 1);
  EXPECT_EQ(parts.pfLookUpPinKey("Other", "U1.3"), 0);
  // The rename changes the record and also files the new key, using the part name and group passed
  // in. With index -1 there is no record to rename, and no key may be filed either, or "U1.D"
  // would lead to a pin that does not exist.
  parts.psRenamePin(1, "C", "U1", "G");
  EXPECT_EQ(At(1).PinName, "C");
  EXPECT_EQ(parts.pfLookUpPinKey("G", "U1.C"), 1);
  parts.psRenamePin(-1, "D", "U1", "G");
  EXPECT_EQ(parts.pfLookUpPinKey("G", "U1.D"), 0);
  parts.psTrimPinTable();
  EXPECT_EQ(parts.pfLookUpPinKey("G", "U1.3"), 0);
}

TEST_F(PinTableTest, AccessorsOutsideTheTableNameNoPin) {
  AddPin("1", 1, 2, 1, 1, 0, 5);
  // The two nearest indexes outside the storage. The upper one comes from the vector's size, not
  // from the pin count, because the vector can hold spare records after the last pin.
  for (int32_t bad : {-1, int32_t(parts.pfPinTable().size())}) {
    EXPECT_EQ(parts.pfGetTablePinName(bad), "");
    EXPECT_EQ(parts.pfGetTablePinNetID(bad), 0);
    EXPECT_EQ(parts.pfGetTablePinX(bad), 0.0f);
    EXPECT_EQ(parts.pfGetTablePinAccess(bad), 0);
    EXPECT_EQ(parts.pfGetTablePinPadIndex(bad), 0);
    EXPECT_FALSE(parts.pfGetTablePinPart(bad));
    // The setters must ignore a bad index without a sign to the caller; the count and X checked
    // after the loop show that the real pin was not touched. `pfGetPinData` reports failure by its
    // result and leaves the caller's structure as it was.
    parts.psSetTablePinX(bad, 7);
    parts.psSetTablePinColor(bad, 7);
    parts.psSetTablePinData(bad, "Z", 2, 3, 3, 9);
    parts.psSetTablePinAccess(bad, 3);
    PinData data;
    data.Name = "kept";
    EXPECT_FALSE(parts.pfGetPinData(bad, data));
    EXPECT_EQ(data.Name, "kept");
  }
  EXPECT_EQ(parts.pfPinTableCount(), 1);
  EXPECT_FLOAT_EQ(At(1).X, 1.0f);
}

// Each argument has a value that means "leave alone": an empty name, a net of 0 or below, and the
// place 0, 0. In the first call side 3 is not stored, and the place 8, 8 given with it is not
// stored either.
TEST_F(PinTableTest, SetPinDataWritesOnlyWhatItIsGiven) {
  const int32_t i = AddPin("1", 1, 2, 1, 1, 0, 5);
  parts.psSetTablePinData(i, "", 3, 8, 8, 0);
  EXPECT_EQ(At(i).Side, 1);
  EXPECT_FLOAT_EQ(At(i).X, 1.0f);
  EXPECT_EQ(At(i).NetID, 5);
  // Side 2 is accepted, but 0, 0 counts as no place, so Y stays 2, and the net -3 leaves 5 in the
  // record.
  parts.psSetTablePinData(i, "", 2, 0, 0, -3);
  EXPECT_EQ(At(i).Side, 2);
  EXPECT_FLOAT_EQ(At(i).Y, 2.0f);
  EXPECT_EQ(At(i).NetID, 5);
  // Only both coordinates being 0 means "no place": 4, 0 is written, so Y really becomes 0.
  parts.psSetTablePinData(i, "P", 1, 4, 0, 6);
  EXPECT_EQ(At(i).PinName, "P");
  EXPECT_FLOAT_EQ(At(i).X, 4.0f);
  EXPECT_FLOAT_EQ(At(i).Y, 0.0f);
  EXPECT_EQ(At(i).NetID, 6);
}

TEST_F(PinTableTest, AccessFollowsTheSideAndReachesThePadUnderThePin) {
  auto top = std::make_shared<Layer>();
  auto bottom = std::make_shared<Layer>();
  board.Layers()->pfAddLayer(top, "Top");
  board.Layers()->pfAddLayer(bottom, "Bottom");
  top->SetSurface(qviSides::qvTop);
  bottom->SetSurface(qviSides::qvBottom);
  const int32_t code = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  // One pad per layer, each the first of its layer and exactly under the pin added below: the top
  // pad at 1, 1 and the bottom pad at 2, 2. That is how an access set on a pin can be read back
  // from `PadAccess(1)`.
  top->pfAddPad(1, 1, code, 0, 0, 0, 0, "", "", 0, 0);
  bottom->pfAddPad(2, 2, code, 0, 0, 0, 0, "", "", 0, 0);
  const int32_t t = AddPin("1", 1, 1, 1, 1);
  const int32_t b = AddPin("2", 2, 2, 2, 1);

  // For a top pin only TopAccess changes, and the value is passed on to the pad on the top layer.
  parts.psSetTablePinAccess(t, 3);
  EXPECT_EQ(At(t).TopAccess, 3);
  EXPECT_EQ(At(t).BottomAccess, 0);
  EXPECT_EQ(top->PadAccess(1), qviAccessType::qvATPreferred);
  EXPECT_EQ(parts.pfGetTablePinAccess(t), 3);

  // A bottom pin takes the value in both fields, unlike the top pin above, and the pad on the
  // bottom layer follows. The later 9 is above 7 and reads back as 0.
  parts.psSetTablePinAccess(b, 4);
  EXPECT_EQ(At(b).TopAccess, 4);
  EXPECT_EQ(At(b).BottomAccess, 4);
  EXPECT_EQ(bottom->PadAccess(1), qviAccessType::qvATMandatory);
  parts.psSetTablePinAccess(b, 9);
  EXPECT_EQ(parts.pfGetTablePinAccess(b), 0);
  // Through the part's own member, a value not above 7 is stored as given.
  auto u1 = parts.Add("U1", qviSides::qvTop);
  u1->PinAdd("1", 3, 3, qviSides::qvTop);
  u1->SetPinAccess(1, static_cast<qviAccessType>(-1));
  EXPECT_EQ(static_cast<int32_t>(u1->PinAccess(1)), -1);
}

TEST_F(PinTableTest, OffsetsReferencesCentresGroupsAndPolarityMarks) {
  const int32_t a = AddPin("a1", 1, 1, 1, 1);
  const int32_t b = AddPin("Pin_1", 3, 5, 1, 1);
  // The fields are set directly because the add helper has no arguments for them. The reference
  // stays usable through the test, as no more pins are added.
  auto& rec = parts.pfPinTable();
  rec[size_t(a)].PadOffsetX = 0.5f;
  rec[size_t(b)].PadOffsetX = 0.5f;
  rec[size_t(b)].ShapeCode = 50000;
  // Applying moves the offset into the position, 1 + 0.5 = 1.5, and clears it, so a second call
  // would not shift the pin again. The pin with shape code 50000 is left out: it keeps both its X
  // of 3 and its offset of 0.5.
  parts.psApplyPinPadOffset(a);
  parts.psApplyPinPadOffset(b);
  EXPECT_FLOAT_EQ(At(a).X, 1.5f);
  EXPECT_EQ(At(a).PadOffsetX, 0.0f);
  EXPECT_FLOAT_EQ(At(b).X, 3.0f);
  EXPECT_FLOAT_EQ(At(b).PadOffsetX, 0.5f);

  // Both pins carry the same original net but different nets, so the answer shows which one wins:
  // the earlier record, with net 4. A reference that no pin carries gives 0.
  rec[size_t(a)].OriginalNetID = kPinNetReferenceBase + 1;
  rec[size_t(a)].NetID = 4;
  rec[size_t(b)].OriginalNetID = kPinNetReferenceBase + 1;
  rec[size_t(b)].NetID = 6;
  EXPECT_EQ(parts.pfGetPinNetIDByID(kPinNetReferenceBase + 1), 4);
  EXPECT_EQ(parts.pfGetPinNetIDByID(kPinNetReferenceBase + 2), 0);

  float x = -1, y = -1;
  // Index 100000 is skipped and does not count in the divisor: x is (1.5 + 3) / 2 = 2.25 and y is
  // (1 + 5) / 2 = 3. The offset still held by the second pin is not added in. With no usable index
  // at all, the outputs are set to 0 and do not keep their old values.
  parts.pfGetPinsCentre({a, b, 100000}, x, y);
  EXPECT_FLOAT_EQ(x, 2.25f);
  EXPECT_FLOAT_EQ(y, 3.0f);
  parts.pfGetPinsCentre({-1, 100000}, x, y);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);

  // True means the group was already there, compared without regard to case; a group seen for the
  // first time is added and gives false.
  EXPECT_FALSE(parts.pfAddCompiledGroup("Board1"));
  EXPECT_TRUE(parts.pfAddCompiledGroup("BOARD1"));
  EXPECT_FALSE(parts.pfAddCompiledGroup("Board2"));

  // Both marks are cleared first, so what is read afterwards comes from the names alone: "a1" is
  // marked, and "Pin_1" is not, although it also ends in 1.
  rec[size_t(a)].IsPolarityPin = 0;
  rec[size_t(b)].IsPolarityPin = 0;
  parts.psMarkPolarityPins();
  EXPECT_EQ(At(a).IsPolarityPin, -1);
  EXPECT_EQ(At(b).IsPolarityPin, 0);
}

// The pin at 1, 1 is on the top side only and the one at 3, 3 on both sides. `qvAny` finds only
// the second, so here it asks for a pin on both sides and does not accept a pin on either one.
TEST_F(PinTableTest, PinsAtAPointFindTheirPads) {
  const int32_t code = board.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 0.5f, 0.5f, 0, 0);
  auto r1 = parts.Add("R1", qviSides::qvTop);
  auto j1 = parts.Add("J1", qviSides::qvBoth);
  const int32_t top = r1->pfAddPin("1", 1, 1, 1, false, code, 0, 0, false, 0);
  const int32_t both = j1->pfAddPin("1", 3, 3, 3, false, code, 0, 0, false, 0);
  std::shared_ptr<Part> found;
  EXPECT_EQ(parts.PinOverlapsPoint(1.05f, 1.05f, qviSides::qvTop, found), "1");
  EXPECT_EQ(found, r1);
  // The pad reaches 0.25 from its centre, but only points closer than 0.1 are tested.
  found.reset();
  EXPECT_EQ(parts.PinOverlapsPoint(1.12f, 1.0f, qviSides::qvTop, found), "");
  EXPECT_FALSE(found);
  EXPECT_EQ(parts.PinOverlapsPoint(1.0f, 1.0f, qviSides::qvAny, found), "");
  EXPECT_EQ(parts.PinOverlapsPoint(3.0f, 3.0f, qviSides::qvAny, found), "1");
  EXPECT_EQ(found, j1);
  EXPECT_EQ(parts.PinOverlapsPoint(3.0f, 3.0f, qviSides::qvBottom, found), "1");

  EXPECT_EQ(parts.pfGetTablePinPart(top), r1);
  EXPECT_EQ(parts.pfGetTablePinPadShape(both), int32_t(qviShapesTypes::qvSTRectangle));
  // The position is the 1-based place in the part's list, not a table index, and a miss sets it to
  // 0. At 3.2 the point is 0.2 from the pin, within the pad's half width of 0.25. The side must
  // equal the pin's own here: side 1 misses the pin on both sides, whereas `PinOverlapsPoint`
  // above found it when asked for the bottom.
  int32_t position = -1;
  parts.psFindPinInList(j1->pfPinIndexes(), j1->PinCount(), int32_t(qviSides::qvAny), 3.2f, 3.0f, position);
  EXPECT_EQ(position, 1);
  parts.psFindPinInList(j1->pfPinIndexes(), j1->PinCount(), 1, 3.2f, 3.0f, position);
  EXPECT_EQ(position, 0);
  int32_t pinID = 0, net = 8, original = 0, next = 0;
  EXPECT_EQ(r1->pfGetPinAtPoint(1.1f, 1.0f, 1, int32_t(qviShapesTypes::qvSTRectangle), 0.5f, 0.5f, 0, pinID,
                                net, original, next, code),
            "1");
  EXPECT_EQ(net, 8);  // the pin has no net: the caller's value stays
  EXPECT_EQ(next, 1);
}

// A run of look-ups answers from a cell index: it must give the first record in table order that
// the plain scan gives, on cell borders and shared places, and follow pins that move afterwards.
TEST_F(PinTableTest, PinByLocationRunsAgreeWithTheScanAndFollowMovedPins) {
  // The reference answer: the first record whose pad centre, offset included, lies within 0.0001
  // on each axis and whose side is the one asked for or 3. Starting at record 0 is harmless, since
  // its side is 0 and callers ask for 1 or 2.
  auto scan = [&](float x, float y, int32_t side) {
    const PinTable& table = std::as_const(parts).pfPinTable();  // the writable table drops the index
    for (size_t i = 0; i < table.size(); ++i) {
      const PinRecord& r = table[i];
      if ((r.Side == side || r.Side == 3) && std::fabs(x - (r.X + r.PadOffsetX)) < 0.0001f &&
          std::fabs(y - (r.Y + r.PadOffsetY)) < 0.0001f)
        return static_cast<int32_t>(i);
    }
    return -1;
  };
  auto u1 = parts.Add("U1");
  auto u2 = parts.Add("U2");
  // Places on and beside the 0.01 cell borders, negative ones, shared places on both sides.
  const float places[] = {0.0f, 0.01f, 0.00995f, 0.01005f, -0.01f, -0.00002f, 1.23456f, 100.0f};
  // Pins alternate between the two parts, and the sides vary with `n`: 3 is on both sides, 1 on
  // top, 2 on the bottom. Neighbours such as 0.00995 and 0.01 are within the 0.0001 tolerance but
  // on different sides of a cell border, so an index that looked into one cell only would miss
  // candidates or return a later record.
  int n = 0;
  for (float x : places)
    for (float y : places) {
      const qviSides side = (n % 3 == 0) ? qviSides::qvBoth : (n % 2 ? qviSides::qvTop : qviSides::qvBottom);
      (n % 2 ? u1 : u2)->PinAdd1(std::to_string(n), x, y, side, 7, qviAccessType::qvATAccessible,
                                 qviPinConnect::qviPMNone);
      ++n;
    }
  // The loop already put a pin at this exact place, with n = 54 and so on both sides. A top
  // look-up must therefore keep giving the earlier record and not this one.
  u2->PinAdd1("dup", 1.23456f, 1.23456f, qviSides::qvTop, 7, qviAccessType::qvATAccessible,
              qviPinConnect::qviPMNone);
  // Asks at the fixed places and at each record's present pad centre. After a move the fixed
  // places catch answers left over from the old positions, and the records' own centres catch pins
  // not found at the new ones.
  auto checkAll = [&](const char* when) {
    std::vector<std::pair<float, float>> points;
    for (float x : places)
      for (float y : places) points.emplace_back(x, y);
    for (const PinRecord& r : std::as_const(parts).pfPinTable()) points.emplace_back(r.X + r.PadOffsetX, r.Y + r.PadOffsetY);
    // Shifts of 0, 0.00005 and -0.00009 stay inside the tolerance and 0.0002 falls outside, so
    // both hits and misses are tried close to the limit.
    for (const auto& [x, y] : points)
        for (float d : {0.0f, 0.00005f, -0.00009f, 0.0002f})
          for (int32_t side : {1, 2}) {
            std::string name;
            int32_t index = -1;
            const auto part = parts.pfGetPartByPinLocation(x + d, y - d, side, name, index);
            const int32_t expected = scan(x + d, y - d, side);
            // `index` means something only when a part came back, so a miss is turned into -1, the
            // value the scan uses.
            ASSERT_EQ(part ? index : -1, expected) << when << " at " << x + d << "," << y - d << " side " << side;
          }
  };
  // The first run gives the index a chance to be built; each later run follows one kind of edit
  // that would leave it stale: all pins moved, one coordinate changed, and a side changed with the
  // place left as it was.
  checkAll("first run");
  parts.psMoveAllParts(0.5f, -0.3f);
  checkAll("after moving all parts");
  u1->SetPinX(1, 1.23456f);
  checkAll("after moving one pin");
  u1->SetPinSide(2, qviSides::qvBottom);
  checkAll("after turning one pin over");
}

TEST_F(PinTableTest, PinsByLocationCountsPerNetAndPinLists) {
  auto r1 = parts.Add("R1");
  auto r2 = parts.Add("R2");
  r1->PinAdd1("1", 1.0f, 2.0f, qviSides::qvTop, 7, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  r2->PinAdd1("2", 1.0f, 2.0f, qviSides::qvTop, 7, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  r2->PinAdd1("3", 5.0f, 5.0f, qviSides::qvBoth, 9000, qviAccessType::qvATAccessible,
              qviPinConnect::qviPMNone);
  r2->PinAdd1("4", 6.0f, 6.0f, qviSides::qvTop, kPinNetReferenceBase, qviAccessType::qvATAccessible,
              qviPinConnect::qviPMNone);
  // Moves R1's pad centre to 1.05 without moving the pin. At 1.0, 2.0 the look-up then passes over
  // record 1 and gives R2 with index 2, although both pins have the same X and Y.
  parts.pfPinTable()[1].PadOffsetX = 0.05f;

  std::string name;
  int32_t index = -1;
  EXPECT_EQ(parts.pfGetPartByPinLocation(1.0f, 2.0f, 1, name, index), r2);  // R1's pad lies at 1.05
  EXPECT_EQ(index, 2);
  EXPECT_EQ(parts.pfGetPartByPinLocation(1.05f, 2.0f, 1, name, index), r1);
  EXPECT_EQ(name, "1");
  EXPECT_EQ(parts.pfGetPartByPinLocation(5.0f, 5.0f, 2, name, index), r2);
  name = "kept";
  EXPECT_FALSE(parts.pfGetPartByPinLocation(9.0f, 9.0f, 1, name, index));
  EXPECT_EQ(name, "kept");

  // Nets 7 and 9000 are counted, and the bound is 9100 for a highest counted net of 9000. The pin
  // on `kPinNetReferenceBase` takes no part in the counts, though the pin list below still names
  // it.
  parts.psFillNetPinCountTable();
  const NetPinCountTable& counts = State().netPinCounts;
  EXPECT_EQ(counts.UpperBound, 9100);
  EXPECT_EQ(counts.Count(7), 2);
  EXPECT_EQ(counts.Count(9000), 1);
  EXPECT_EQ(counts.Count(kPinNetReferenceBase), 0);
  EXPECT_EQ(counts.NetsCounted(), 2u);

  EXPECT_EQ(parts.pfGetNetPinList(7), "R1.1,R2.2");
  EXPECT_EQ(parts.pfGetNetPinList(12345678), "");
  EXPECT_EQ(parts.pfGetNetPinList(kPinNetReferenceBase), "R2.4");
  // The list for net 7 was already asked for and is kept, so a new pin on that net does not show
  // up in it. The next test covers the edits that do refresh a list.
  parts.Add("R3")->PinAdd1("1", 8, 8, qviSides::qvTop, 7, qviAccessType::qvATAccessible,
                           qviPinConnect::qviPMNone);
  EXPECT_EQ(parts.pfGetNetPinList(7), "R1.1,R2.2");

  r1->SetPinColor(1, 255);
  parts.psResetPinColors(r1->pfPinIndexes(), r1->PinCount());
  EXPECT_EQ(r1->PinColor(1), 0);
}

// The kept pin lists follow an edit of a listed pin's net or name, a replaced pin record and a
// removed part.
TEST_F(PinTableTest, PinListsFollowANetChangeARenameAndARemovedPart) {
  auto r1 = parts.Add("R1");
  auto r2 = parts.Add("R2");
  r1->PinAdd1("1", 1.0f, 2.0f, qviSides::qvTop, 7, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  r2->PinAdd1("2", 3.0f, 2.0f, qviSides::qvTop, 7, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  ASSERT_EQ(parts.pfGetNetPinList(7), "R1.1,R2.2");

  // Both ends of the change must be seen: the kept list of net 7 loses the pin, and net 8 gains
  // it.
  r2->SetPinNetID(1, 8);
  EXPECT_EQ(parts.pfGetNetPinList(7), "R1.1");
  EXPECT_EQ(parts.pfGetNetPinList(8), "R2.2");

  // A pin added at the place of the part's last pin replaces that record, name and net.
  r2->PinAdd1("5", 3.0f, 2.0f, qviSides::qvTop, 9, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  // Makes sure the record was replaced and not joined by a second one; otherwise the empty list
  // for net 8 below would not be a result of the replacement.
  ASSERT_EQ(r2->PinCount(), 1);
  EXPECT_EQ(parts.pfGetNetPinList(8), "");
  EXPECT_EQ(parts.pfGetNetPinList(9), "R2.5");

  parts.psRenamePin(r1->pfPinIndexes()[0], "A", "R1", "");
  EXPECT_EQ(parts.pfGetNetPinList(7), "R1.A");

  // A part given another name (the board editor's save does this) is listed by its new one.
  r1->SetName("R5");
  EXPECT_EQ(parts.pfGetNetPinList(7), "R5.A");

  parts.Remove("R2");
  EXPECT_EQ(parts.pfGetNetPinList(9), "");
}

}  // namespace
}  // namespace qsb

namespace qsb {
namespace {

TEST_F(PinTableTest, NetsByPinKeyReachThePinsAddedOrRenamed) {
  auto u1 = parts.Add("U1");
  u1->psSetGenCAMGroup("G1");
  u1->PinAdd1("1", 0, 0, qviSides::qvTop, 0, qviAccessType::qvATNoProbe, qviPinConnect::qviPMSurface);
  u1->PinAdd1("2", 1, 0, qviSides::qvBottom, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMSurface);
  // The net goes into both NetID and OriginalNetID. The access values are the last two arguments,
  // top and then bottom: the top value 3 does not displace the 2 already there, and the 9 does not
  // reach BottomAccess.
  EXPECT_TRUE(parts.pfSetNetByPinKey("G1", "U1.1", 12, 3, 9));
  EXPECT_EQ(At(1).NetID, 12);
  EXPECT_EQ(At(1).OriginalNetID, 12);
  EXPECT_EQ(At(1).TopAccess, 2);  // set before: kept
  EXPECT_EQ(At(1).BottomAccess, 0);
  // The pin must be reachable by its new name straight after the rename. The empty group searches
  // all groups, and here the bottom access of 4 is stored, as the pin had none set.
  parts.psRenamePin(2, "B", "U1", "G1");
  EXPECT_TRUE(parts.pfSetNetByPinKey("", "U1.B", 13, 0, 4));
  EXPECT_EQ(At(2).NetID, 13);
  EXPECT_EQ(At(2).BottomAccess, 4);
  // A wrong pin name and a right key under the wrong group are both refused with false, so a
  // caller can tell that no pin was reached.
  EXPECT_FALSE(parts.pfSetNetByPinKey("G1", "U1.9", 14, 0, 0));
  EXPECT_FALSE(parts.pfSetNetByPinKey("G2", "U1.1", 14, 0, 0));
}

// The key index against the rule it keeps, written as a plain list: the groups in the order
// made, each with its spellings in the order added; a look-up takes the first group (of that
// name, or any for none) holding the key in any case, and there the exact spelling's index, else
// the index of the spelling added first.
class PlainPinKeys {
 public:
  // Groups are told apart by exact name here, so "G" and "g" are two groups, although `Find`
  // treats them as one name. Adding a spelling again changes its index in place and keeps its
  // position in the order, which decides later ties.
  void Add(const std::string& group, const std::string& key, int32_t index) {
    Group* target = nullptr;
    for (Group& g : groups_)
      if (g.name == group) target = &g;
    if (!target) target = &groups_.emplace_back(Group{group, {}});
    for (auto& [spelling, at] : target->keys)
      if (spelling == key) {
        at = index;
        return;
      }
    target->keys.emplace_back(key, index);
  }
  // With "Ua.a1" added as 1 and then "UA.A1" as 2 in one group, asking for "UA.A1" gives 2 by
  // exact spelling, while "UA.a1" matches neither exactly and gives 1, the spelling added first.
  int32_t Find(const std::string& group, const std::string& key) const {
    for (const Group& g : groups_) {
      // An empty name skips no group, so it means "any group" and not the group whose name is
      // empty.
      if (!group.empty() && !platform::EqualsNoCase(g.name, group)) continue;
      const std::pair<std::string, int32_t>* first = nullptr;
      for (const auto& entry : g.keys) {
        if (!platform::EqualsNoCase(entry.first, key)) continue;
        if (entry.first == key) return entry.second;
        if (!first) first = &entry;
      }
      // The search ends at the first group holding the key in any case, even if a later group has
      // the exact spelling.
      if (first) return first->second;
    }
    return 0;
  }

 private:
  struct Group {
    std::string name;
    std::vector<std::pair<std::string, int32_t>> keys;
  };
  std::vector<Group> groups_;
};

TEST(PinKeyIndexTest, LookUpsGiveThePlainListsAnswersOverSpellingsGroupsAndReAdds) {
  // A fixed seed gives the same sequence on each run, so a failing step number can be reproduced.
  std::mt19937 random(184);
  const std::vector<std::string> groups = {"", "G", "g", "Panel.B"};
  // Keys of few letters in mixed case, so that many spellings fold to the same key.
  auto key = [&] {
    // Four letters in two places and three digits give 48 spellings, which fold to 12 keys. Over
    // 3000 steps that makes both repeated spellings and clashes between spellings frequent.
    static const std::string letters = "aAbB";
    std::string k = "U";
    k += letters[random() % letters.size()];
    k += '.';
    k += letters[random() % letters.size()];
    k += static_cast<char>('1' + random() % 3);
    return k;
  };
  PinKeyIndex index;
  PlainPinKeys plain;
  EXPECT_EQ(index.Find("", "UA.A1"), 0);
  int32_t checked = 0, found = 0;
  // Steps start at 1 and serve as the stored index, so each add is recognisable in an answer and 0
  // is left to mean "not found".
  for (int32_t step = 1; step <= 3000; ++step) {
    const std::string& group = groups[random() % groups.size()];
    const std::string k = key();
    index.Add(group, k, step);
    plain.Add(group, k, step);
    for (int probe = 0; probe < 3; ++probe) {
      // Any group, every group, or one never made.
      const uint32_t pick = random() % (groups.size() + 2);
      const std::string asked = pick < groups.size() ? groups[pick] : pick == groups.size() ? "" : "Other";
      const std::string q = key();
      const int32_t expected = plain.Find(asked, q);
      ASSERT_EQ(index.Find(asked, q), expected) << "group '" << asked << "' key " << q << " at step " << step;
      ++checked;
      found += expected != 0;
    }
  }
  // Both answers were tried: keys found and keys missing.
  EXPECT_GT(found, checked / 4);
  EXPECT_LT(found, checked);
  index.Clear();
  EXPECT_TRUE(index.Empty());
  EXPECT_EQ(index.Find("", "UA.A1"), 0);
}

}  // namespace
}  // namespace qsb
