// Finding parts by name, by ID and at a point.
#include <gtest/gtest.h>

#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class PartsSearchTest : public test::LibraryTest {
 protected:
  // A closed square body outline of half-size h around the part's centre.
  static void Square(Part& p, float h) {
    const float x = p.XCenter(), y = p.YCenter();
    p.BodyOutline()->psSetVertices(
        {{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}, {x - h, y - h}});
  }
  CircuitBoard board;
  Parts& parts = *board.Parts();
};

TEST_F(PartsSearchTest, EmptyCollectionFindsNothing) {
  std::vector<std::string> names{"x", "y"};
  EXPECT_FALSE(parts.Find(0, 0, qviSides::qvAny));
  EXPECT_FALSE(parts.FindPart(0, 0, qviSides::qvAny, qviToleranceType::qvTTNone));
  EXPECT_FALSE(parts.FindBody(0, 0, qviSides::qvAny));
  EXPECT_EQ(parts.FindAll(0, 0, qviSides::qvAny, 1, names), 0);
  EXPECT_EQ(names, std::vector<std::string>{""});
}

TEST_F(PartsSearchTest, PointSearchesTakeTheNarrowestOrFirstHitAndMissPartsAddedAfterTheFill) {
  auto wide = parts.Add("U1", qviSides::qvTop, 1, 1, 1.0f, 1.0f);
  auto narrow = parts.Add("R1", qviSides::qvTop, 1.1f, 1, 0.4f, 0.4f);
  parts.Add("R2", qviSides::qvBottom, 1.1f, 1, 0.2f, 0.2f);
  parts.Add("C9", qviSides::qvTop, 5, 5, 0.2f, 0.2f);
  EXPECT_EQ(parts.Find(1.1f, 1, qviSides::qvTop), narrow);
  EXPECT_EQ(parts.Find(0.7f, 1, qviSides::qvTop), wide);
  EXPECT_EQ(parts.Find(1.1f, 1, qviSides::qvBottom)->Name(), "R2");
  EXPECT_FALSE(parts.Find(3, 3, qviSides::qvAny));
  std::vector<std::string> names;
  EXPECT_EQ(parts.FindAll(1.1f, 1, qviSides::qvTop, 0, names), 2);
  EXPECT_EQ(names, (std::vector<std::string>{"U1", "R1"}));

  // Only parts with a closed body outline are found by FindPart.
  EXPECT_FALSE(parts.FindPart(1.1f, 1, qviSides::qvTop, qviToleranceType::qvTTNone));
  Square(*wide, 0.5f);
  EXPECT_EQ(parts.FindPart(1.1f, 1, qviSides::qvTop, qviToleranceType::qvTTNone), wide);
  EXPECT_EQ(parts.FindBody(1.1f, 1, qviSides::qvTop), wide);

  // Added after the table was filled: found by the walk at once, by Find only after a fill.
  auto late = parts.Add("L1", qviSides::qvTop, 8, 8, 0.2f, 0.2f);
  EXPECT_FALSE(parts.Find(8, 8, qviSides::qvTop));
  EXPECT_EQ(parts.FindAll(8, 8, qviSides::qvTop, 0, names), 1);
  parts.psBuildPartsSearchTable();
  EXPECT_EQ(parts.Find(8, 8, qviSides::qvTop), late);
  // A removed part's stale entry is passed over.
  parts.Remove("L1");
  EXPECT_FALSE(parts.Find(8, 8, qviSides::qvTop));
  // Hidden parts are not found.
  narrow->SetVisible(false);
  EXPECT_EQ(parts.Find(1.1f, 1, qviSides::qvTop), wide);
}

TEST_F(PartsSearchTest, FindBodySkipsAPinlessFirstHitUnlessShown) {
  auto a = parts.Add("A1", qviSides::qvTop, 0, 0, 1, 1);
  auto b = parts.Add("B1", qviSides::qvTop, 0, 0, 2, 2);
  Square(*a, 0.5f);
  Square(*b, 1.0f);
  EXPECT_EQ(parts.FindBody(0, 0, qviSides::qvTop), a);  // narrower of the first two
  parts.SetShowZeroPinParts(false);
  EXPECT_EQ(parts.FindBody(0, 0, qviSides::qvTop),
            nullptr);  // A1 skipped, B1 the first taken but pinless too
  b->PinAdd1("1", 0, 0, qviSides::qvTop, 0, qviAccessType::qvATAccessible, {});
  EXPECT_EQ(parts.FindBody(0, 0, qviSides::qvTop), b);
}

TEST_F(PartsSearchTest, LookUpByNameAndIdSurviveRemovesAndReAdds) {
  auto r1 = parts.Add("R1", qviSides::qvTop, 0, 0, 0, 0, 5);
  parts.Add("C1", qviSides::qvTop, 0, 0, 0, 0, 9);
  EXPECT_EQ(parts.LookUp("  r1 "), r1);
  EXPECT_FALSE(parts.LookUp("R 1"));
  r1->SetName("Q7");  // the key stays R1; the new name is found after the miss above
  EXPECT_EQ(parts.LookUp("q7"), r1);
  EXPECT_FALSE(parts.LookUp("R1"));
  EXPECT_EQ(parts.pfGetPartIDByName("Q7"), 5);
  EXPECT_EQ(parts.pfGetPartIDByName("none"), 0);

  EXPECT_EQ(parts.LookUpID(9)->Name(), "C1");
  parts.Remove("C1");
  EXPECT_FALSE(parts.LookUpID(9));
  EXPECT_FALSE(parts.LookUp("c1"));
  auto again = parts.Add("C1", qviSides::qvTop, 0, 0, 0, 0, 9);
  EXPECT_EQ(parts.LookUpID(9), again);
  EXPECT_EQ(parts.LookUp("c1"), again);
  const int32_t next = parts.Add("C1")->ID() == 9 ? parts.Add("C2")->ID() : -1;
  EXPECT_EQ(next, 10);  // a taken name uses up no ID
  EXPECT_FALSE(parts.LookUpID(-1));
  EXPECT_FALSE(parts.LookUpID(1000));
}

}  // namespace
}  // namespace qsb
