// GenCAM numbers, points, placements and parameter arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "boardlib/model/product_header.h"
#include "platform/core/conversions.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

constexpr float kPi = 3.14159265358979f;

// There is deliberately no SetUp that prepares the workspace: the first test needs a table that
// was never sized, so tests that depend on point numbers call gsInitGCWorkspace themselves.
class GenCamPointsTest : public test::LibraryTest {
 protected:
  // Returns a copy of the stored point. If the number is refused, the failure is recorded and
  // index stays 0, so the caller gets point 0 instead of a read at a bad index.
  GCPoint PointOf(const std::string& number) {
    int32_t index = 0;
    EXPECT_TRUE(gfParseGCPointIndex(number, index)) << number;
    return State().gencam.Point(index);
  }
};

TEST_F(GenCamPointsTest, PointTableNumberingAndTheOrigin) {
  EXPECT_EQ(gfStoreGCPoint(1, 1), 1);  // a table never sized starts at 1
  gsInitGCWorkspace();
  EXPECT_EQ(gfGetGCPointRef("(0, 0)"), "0");
  EXPECT_EQ(gfGetGCPointRef("(0.0,0.0)"), "0");
  EXPECT_EQ(gfStoreGCPoint(0, 0), 0);
  EXPECT_EQ(gfGetGCPointRef("(0, 1)"), "2");  // after initialisation the first point is 2
  EXPECT_EQ(gfGetGCPointRef("(0, 1)"), "3");  // equal points are never merged
  EXPECT_EQ(gfGetGCPointRef(""), "0");
  EXPECT_EQ(gfGetGCPointRef("(5)"), "0");
  // The counter went from 1 to 3 through the two "(0, 1)" calls alone: origins, the empty text and
  // the single field all gave "0" without storing a point.
  EXPECT_EQ(State().gencam.PointCounter(), 3);
  gsClearGCWorkspace();  // erases the table, keeps the counter
  EXPECT_EQ(gfStoreGCPoint(2, 2), 4);
  EXPECT_EQ(State().gencam.Point(4).X, 2.0f);
}

TEST_F(GenCamPointsTest, PositionsWithDecimalCommas) {
  gsInitGCWorkspace();
  // Every comma splits, so the field count decides. Four fields pair up: 1|5|2|25 is 1.5 and 2.25.
  // Three are ambiguous: "(1,25,125)" joins the last two, "(1,5,2)" the first two.
  struct Case {
    const char* text;
    float x, y;
  } cases[] = {
      {"(1,5, 2,25)", 1.5f, 2.25f},
      {"(1,25,125)", 1.0f, 25.125f},
      {"(1,5,2)", 1.5f, 2.0f},
      {"(3, -4)", 3.0f, -4.0f},
      {"  (7.5,8) ", 7.5f, 8.0f},
      // Without parentheses, doubled ones, and more than four fields (the first two count).
      {"1.5, 2", 1.5f, 2.0f},
      {"((1.5,2))", 1.5f, 2.0f},
      {"(1, 2, 3, 4, 5)", 1.0f, 2.0f},
  };
  for (const auto& c : cases) {
    const GCPoint p = PointOf(gfGetGCPointRef(c.text));
    EXPECT_FLOAT_EQ(p.X, c.x) << c.text;
    EXPECT_FLOAT_EQ(p.Y, c.y) << c.text;
  }
  // The position parser reads the same text as X, Y, rotation and a text.
  float x = 0, y = 0, rotation = 0;
  std::string text;
  ASSERT_TRUE(gfParseGCPosition("(1,5, 2,25)", x, y, rotation, text));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 5);
  EXPECT_EQ(rotation, 2);
  EXPECT_EQ(text, "25");
  x = 9;
  EXPECT_FALSE(gfParseGCPosition("(4)", x, y, rotation, text));
  EXPECT_EQ(x, 9);  // untouched on failure
}

TEST_F(GenCamPointsTest, HeaderUnitsScaleDimensionsToInches) {
  auto product = std::make_shared<Product>();
  // The product is not passed to the calls below: its header units reach them through shared
  // state, and that scale survives gsInitGCWorkspace. 25.4 mm becomes 1 inch and "50,8" becomes 2.
  product->Header().Units("mm");
  EXPECT_EQ(product->Header().Unit(), qviUnits::qvMilliMeters);
  gsInitGCWorkspace();
  EXPECT_NEAR(PointOf(gfGetGCPointRef("(25.4, 0)")).X, 1.0f, 1e-6f);
  EXPECT_NEAR(gfConvGCDimToSng("50,8"), 2.0f, 1e-6f);
  EXPECT_EQ(gfConvGCStrToSng("90"), 90);  // rotations are not scaled
  EXPECT_EQ(gfConvGCStrToSng("abc"), 0);
  State().gencamUnitFactor = 0;  // 0: dimensions as they are
  EXPECT_EQ(gfConvGCDimToSng("3"), 3);
}

TEST_F(GenCamPointsTest, UserGridOfTheUnitsStatement) {
  // The grid is the number at the start of the second field, so the "mm" after 25.5 is ignored. A
  // missing, zero or unreadable grid gives 1.
  EXPECT_EQ(gfGetGCUserGrid("USERMM|1000"), 1000);
  EXPECT_EQ(gfGetGCUserGrid("USERMM|25.5mm"), 25.5f);
  for (const char* none : {"USERMM", "USERMM|", "USERMM|0", "USERMM|x"})
    EXPECT_EQ(gfGetGCUserGrid(none), 1) << none;
}

// The first argument tells whether the angle is already in radians. 450 loses one turn and becomes
// 90, while 720 still leaves a full 360. Negative angles keep their sign.
TEST_F(GenCamPointsTest, AnglesToRadians) {
  EXPECT_FLOAT_EQ(gfGCAngleToRad(false, 90), kPi / 2);
  EXPECT_FLOAT_EQ(gfGCAngleToRad(false, 450), kPi / 2);
  EXPECT_FLOAT_EQ(gfGCAngleToRad(false, 720), 2 * kPi);  // reduced once only
  EXPECT_FLOAT_EQ(gfGCAngleToRad(true, 7), 7 - 2 * kPi);
  EXPECT_FLOAT_EQ(gfGCAngleToRad(false, -90), -kPi / 2);
}

TEST_F(GenCamPointsTest, MirrorOrderDecidesThePlacement) {
  float x = 1, y = 0;
  // Mirroring comes first here: code 1 negates X, (1, 0) becomes (-1, 0), and the quarter turn
  // gives (0, -1). The comparisons are exact, so the small residue of a float cosine must not
  // reach the result.
  gsTransformGCPoint(90, 1, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, -1);
  // With the order swapped, (1, 0) turns to (0, 1) first, and negating its X of 0 changes nothing.
  ModelRootState().mirrorAfterRotation = true;
  x = 1, y = 0;
  gsTransformGCPoint(90, 1, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 1);
  // Radian files turn by radians; mirror codes other than 1 and 2 mirror nothing.
  State().gencam.angleRadians = true;
  x = 1, y = 0;
  // The angle unit comes from the workspace, not from an argument. Half a turn gives (-1, 0); had
  // code 7 negated X, the result would be 1.
  gsTransformGCPoint(kPi, 7, x, y);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, 0);
}

TEST_F(GenCamPointsTest, PlacementsAndPointNumbersFromText) {
  gsInitGCWorkspace();
  const GCPlacement p = gfGetGCPlacementMirror("(1, 2), 45, MIRRORX");
  EXPECT_EQ(p.Point, 2);
  EXPECT_EQ(p.Rotation, 45);
  // MIRRORX is code 2; a plain MIRROR is code 1, as the text record test shows.
  EXPECT_EQ(p.Mirror, 2);
  float x = 0, y = 0, rotation = 0;
  gsGetGCPlacementXY(p, x, y, rotation);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(rotation, 45);
  // A single field names no point and does not fail.
  const GCPlacement single = gfGetGCPlacement("(5)");
  EXPECT_EQ(single.Point, 0);
  EXPECT_EQ(gfGetGCPlacement("").Rotation, 0);
  // Number 3 follows directly on the 2 of the first placement, so "(5)" and "" stored nothing in
  // between.
  EXPECT_EQ(gfGetGCPointRefRot("(3, 4, 90)"), "3|90");

  int32_t index = -1;
  EXPECT_TRUE(gfParseGCPointIndex("0", index));
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(gfParseGCPointIndex("3", index));
  // 4 is one past the last stored point, and the eleven-digit number does not fit an int32_t.
  // Index is reset to 7 on each pass to show that a refusal leaves it alone.
  for (const char* bad : {"4", "-1", "x", "", "2.5", "99999999999"}) {
    index = 7;
    EXPECT_FALSE(gfParseGCPointIndex(bad, index)) << bad;
    EXPECT_EQ(index, 7) << bad;
  }
}

TEST_F(GenCamPointsTest, ParameterArraysAndPlacementTexts) {
  std::vector<std::string> a;
  // Empty texts before the last filled one keep their place, so "o2" stays sixth; only the empty
  // tail is dropped. The next call also shows that the array's old content is replaced.
  gsBuildGCParamArray(a, "a", "b", "c", "", "", "o2", "", "");
  EXPECT_EQ(a, (std::vector<std::string>{"a", "b", "c", "", "", "o2"}));
  gsBuildGCParamArray(a, "a", "b", "c", "", "", "", "", "");
  EXPECT_EQ(a.size(), 3u);
  gsBuildGCParamArray(a, "a", "b", "c", "d", "o1", "", "", "o4");
  EXPECT_EQ(a, (std::vector<std::string>{"a", "b", "c", "d", "o1", "", "", "o4"}));

  gsInitGCWorkspace();
  std::vector<std::string> params{"first"};
  gsAddGCPositionParams("(1, 1), 30, MIRROR", params);
  EXPECT_EQ(params, (std::vector<std::string>{"first", "2", "30", "MIRROR"}));
  // An empty placement still appends: the last entry was "MIRROR" before this call.
  gsAddGCPositionParams("", params);
  EXPECT_EQ(params.back(), "0");

  EXPECT_EQ(gfMakeGCPosition("1,5", " 2"), "(1.5,2)");
  // An empty rotation is written as 0 when a mirror follows, which keeps the mirror in its own
  // field. The decimal comma becomes a point, leaving the comma between X and Y as the only
  // separator.
  EXPECT_EQ(gfMakeGCPlacementText("1,5", "2", "", "MIRROR"), "(1.5,2),0,MIRROR");
  EXPECT_EQ(gfMakeGCPlacementText("1", "2", "90", ""), "(1,2),90");
  EXPECT_EQ(gfMakeGCPlacementText("1", "2", "90", "MIRRORX"), "(1,2),90,MIRRORX");
  std::string first = "keep", second;
  EXPECT_TRUE(gfSplitGCPair("(a, b)", first, second));
  EXPECT_EQ(first + second, "ab");
  first = "keep";
  EXPECT_FALSE(gfSplitGCPair("(a, b, c)", first, second));
  EXPECT_EQ(first, "keep");
}

TEST_F(GenCamPointsTest, TextRecordsCheckTheirPointNumbers) {
  gsInitGCWorkspace();
  const int32_t a = gfStoreGCPoint(1, 2), b = gfStoreGCPoint(3, 4), place = gfStoreGCPoint(5, 5);
  // The points get numbers 2, 3 and 4, so the text is "Hello|2|3|R1|R3|4|90|MIRROR": text, two
  // corners, references, then the placement.
  const std::string ok = "Hello|" + platform::FormatInt(a) + "|" + platform::FormatInt(b) + "|R1|R3|" +
                         platform::FormatInt(place) + "|90|MIRROR";
  GCTextPlacement record;
  ASSERT_TRUE(gfAddGCTextRecord(ok, record, false));
  const GCTextRecord& text = State().gencam.texts[static_cast<size_t>(record.TextIndex)];
  EXPECT_EQ(text.Text, "Hello");
  EXPECT_EQ(text.X2, 3);
  EXPECT_EQ(text.Y1, 2);
  EXPECT_EQ(record.Ref1, "R1");
  EXPECT_EQ(record.Ref3, "R3");
  EXPECT_EQ(record.Place.Point, place);
  EXPECT_EQ(record.Place.Rotation, 90);
  EXPECT_EQ(record.Place.Mirror, 1);

  GCTextPlacement extra;
  // With true, a further reference is expected between the first and the last, so B is Ref2 and
  // the placement moves one field on. 0 is accepted for both corners as the origin.
  ASSERT_TRUE(gfAddGCTextRecord("T|0|0|A|B|C|" + platform::FormatInt(place) + "|45", extra, true));
  EXPECT_EQ(extra.Ref2, "B");
  EXPECT_EQ(extra.Place.Rotation, 45);
  EXPECT_EQ(extra.TextIndex, record.TextIndex + 1);

  // Point numbers that name no stored point are refused, never read outside the table.
  const int32_t before = State().gencam.textCounter;
  GCTextPlacement bad;
  // 999 lies past the last stored point, and the next text lacks its second corner. Both are
  // refused before a record number is used up, so the counter stands still.
  EXPECT_FALSE(gfAddGCTextRecord("T|999|1", bad, false));
  EXPECT_FALSE(gfAddGCTextRecord("T|1", bad, false));
  EXPECT_EQ(State().gencam.textCounter, before);
  // Here the placement's point is the bad one, and the output keeps point 0.
  EXPECT_FALSE(gfAddGCTextRecord("T|1|1|R|R|12345", bad, false));
  EXPECT_EQ(bad.Place.Point, 0);

  // The text table outlives the workspace.
  gsClearGCWorkspace();
  gsInitGCWorkspace();
  // EXPECT_EQ takes its operands by reference, so the returned number is compared with the counter
  // as it stands after the call. Two records were added above; a counter beyond 2 shows that
  // numbering continues instead of restarting.
  EXPECT_EQ(gsNextGCTextRecord(), State().gencam.textCounter);
  EXPECT_GT(State().gencam.textCounter, 2);
}

}  // namespace
}  // namespace qsb
