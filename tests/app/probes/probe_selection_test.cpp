// Selecting, counting and colouring placed test points, on a set, a board and the product.
#include <gtest/gtest.h>

#include "app/probes/place_probes.h"
#include "app/probes/probe_bulk_edits.h"
#include "app/probes/probe_rules.h"
#include "app/probes/probe_selection.h"
#include "tests/app/probes/placed_probes_fixture.h"

namespace qx::test {
namespace {

using qsb::qviCoverage;
using qsb::qviGCNetClass;

// 300 test points over ten nets (30 each): numbers 1 to 300, odd numbers on top, family
// 1 + number % 5.
class SelectionTest : public PlacedProbesTest {
 protected:
  void SetUp() override {
    PlacedProbesTest::SetUp();
    board = AddBoard("B");
    const char* names[] = {"GND",   "VCC",    "CLK_A", "clk_b", "DATA1",
                           "DATA2", "DATA10", "ADDR7", "NC1",   "XNET"};
    const qviCoverage coverage[] = {qviCoverage::qvCNone,  qviCoverage::qvCPartial, qviCoverage::qvCComplete,
                                    qviCoverage::qvCBiDir, qviCoverage::qvCInOnly,  qviCoverage::qvCOutOnly,
                                    qviCoverage::qvCNone,  qviCoverage::qvCNone,    qviCoverage::qvCNone,
                                    qviCoverage::qvCNone};
    for (int k = 0; k < 10; ++k) {
      auto net = board->Nets()->Add(names[k]);
      net->SetCoverage(coverage[k]);
      net->SetNoConnect(k == 8);
      if (k < 2) net->SetClass(qviGCNetClass::qvNCFixed);
      ids.push_back(net->ID());
    }
    set = AddSet(board, "MFK|");
    for (int32_t i = 1; i <= 300; ++i)
      AddPoint(*set, i, 0.1f * static_cast<float>(i), 0.2f * static_cast<float>(i % 7), i % 2 ? 1 : 2,
               static_cast<int16_t>(1 + i % 5), ids[static_cast<size_t>(i % 10)]);
  }
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Fixture> set;
  std::vector<int32_t> ids;
};

TEST_F(SelectionTest, EachCriterionSelectsItsTestPointsAndOnlyAddsToTheSelection) {
  qsb::Fixture* s = set.get();
  struct Case {
    const char* name;
    std::function<int32_t()> select;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"numbers 10 to 19", [&] { return gfSelectTestPointsByNumber(s, 10, 19); }, 10},
      {"numbers from above to", [&] { return gfSelectTestPointsByNumber(s, 20, 10); }, 0},
      {"top side", [&] { return gfSelectTestPointsOnSide(s, 1); }, 150},
      {"family 3 and up, both sides", [&] { return gfSelectTestPointsByFamilyAndSide(s, 3, 0); }, 180},
      {"family 3 and up, top", [&] { return gfSelectTestPointsByFamilyAndSide(s, 3, 1); }, 90},
      {"family 1 and up, both sides", [&] { return gfSelectTestPointsByFamilyAndSide(s, 1, 0); }, 300},
      {"one net", [&] { return gfSelectTestPointsOnNet(s, ids[3]); }, 30},
      {"no-connect nets", [&] { return gfSelectTestPointsOnNoConnectNets(s); }, 30},
      {"clk* in any case", [&] { return gfSelectTestPointsOnNetsLike(s, "clk*"); }, 60},
      {"data? one more character", [&] { return gfSelectTestPointsOnNetsLike(s, "data?"); }, 60},
      {"DATA# one digit", [&] { return gfSelectTestPointsOnNetsLike(s, "DATA#"); }, 60},
      {"DATA## two digits", [&] { return gfSelectTestPointsOnNetsLike(s, "DATA##"); }, 30},
      {"[a-f]* first letter in the range", [&] { return gfSelectTestPointsOnNetsLike(s, "[a-f]*"); }, 180},
      {"[!a-f]* first letter outside", [&] { return gfSelectTestPointsOnNetsLike(s, "[!a-f]*"); }, 120},
      {"*1* anywhere", [&] { return gfSelectTestPointsOnNetsLike(s, "*1*"); }, 90},
      {"whole name must match", [&] { return gfSelectTestPointsOnNetsLike(s, "data"); }, 0},
      {"unclosed list", [&] { return gfSelectTestPointsOnNetsLike(s, "[a-f"); }, 0},
      {"net class fixed", [&] { return gfSelectTestPointsByNetClass(s, 3); }, 60},
      {"coverage 1 takes 3 and 5", [&] { return gfSelectTestPointsByCoverage(s, 1); }, 90},
      {"coverage 2 alone", [&] { return gfSelectTestPointsByCoverage(s, 2); }, 30},
      {"coverage 4 alone", [&] { return gfSelectTestPointsByCoverage(s, 4); }, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gsResetTestPointSelection(s);
    EXPECT_EQ(c.select(), c.expected);
    EXPECT_EQ(gfCountSelectedTestPoints(s), c.expected);
    for (int32_t i = 1; i <= s->TPCount(); ++i) {
      if (s->TPSelected(i)) {
        ASSERT_EQ(s->TPColor(i), kSelectionColor);
      }
    }
  }
  // Selections add up; a reset gives every test point its family colour back.
  gsResetTestPointSelection(s);
  gfSelectTestPointsByNumber(s, 1, 5);
  gfSelectTestPointsByNumber(s, 4, 8);
  EXPECT_EQ(gfCountSelectedTestPoints(s), 8);
  EXPECT_EQ(gfFindSelectedTestPoints(s, true), 1);
  gsResetTestPointSelection(s);
  EXPECT_EQ(gfCountSelectedTestPoints(s), 0);
  EXPECT_EQ(s->TPColor(1), gfGetProbeFamilyColor(s->TPFamily(1)));
}

TEST_F(SelectionTest, AColourOf238SelectsNothingForTheEdits) {
  gsSetTestPointColors(*set, kSelectionColor, true);
  EXPECT_EQ(gfCountSelectedTestPoints(set.get()), 0);
  EXPECT_EQ(gfDeleteSelectedTestPoints(set.get(), nullptr), 0);
  EXPECT_EQ(gfAddOffsetToSelectedNumbers(set.get(), 1000), 0);
  EXPECT_EQ(set->TPCount(), 300);
  EXPECT_EQ(set->TPNumber(1), 1);
  // Colouring keeps the selection marks.
  gsSelectTestPoint(*set, 7, true);
  gsSetTestPointColors(*set, 0, false);
  EXPECT_TRUE(set->TPSelected(7));
  EXPECT_EQ(set->TPColor(8), gfGetProbeFamilyColor(set->TPFamily(8)));
}

TEST_F(SelectionTest, FamilyColoursAndNamesComeFromTheFamilyTable) {
  const auto& families = ProbeTypeTable();
  ASSERT_EQ(families.size(), 13u);
  EXPECT_EQ(gfGetProbeFamilyColor(12), families[12].Color);
  EXPECT_NE(gfGetProbeFamilyColor(12), 0);
  EXPECT_EQ(gfGetProbeFamilyColor(13), 0);
  gsSetFamilyDrillDiameters(*set);
  EXPECT_FLOAT_EQ(set->FamilyDrillDiam(3), families[3].Size);
}

TEST_F(PlacedProbesTest, BoxSelectionOverTwoBoardsFollowsTheEditScopeAndNamesTheLastBoard) {
  auto b1 = AddBoard("ONE"), b2 = AddBoard("TWO");
  auto m1 = AddSet(b1, "MFK|"), a1 = AddSet(b1, "ALTF|"), m2 = AddSet(b2, "Fixture"),
       x2 = AddSet(b2, "XFRF|");
  for (auto* s : {m1.get(), a1.get(), m2.get(), x2.get()}) {
    AddPoint(*s, 1, 1, 1, 1);
    AddPoint(*s, 2, 2, 2, 2);
    AddPoint(*s, 3, 9, 9, 1);
  }
  struct Case {
    int32_t scope, side, expected;
    std::shared_ptr<qsb::CircuitBoard> board;
  };
  for (const Case& c :
       std::vector<Case>{{0, 1, 2, b2}, {0, 4, 4, b2}, {1, 3, 2, b1}, {2, 1, 4, b2}, {3, 4, 0, nullptr}}) {
    SCOPED_TRACE("scope " + std::to_string(c.scope) + " side " + std::to_string(c.side));
    gsResetAllTestPointSelections();
    EXPECT_EQ(SelectionBoard(), nullptr);
    ProbeLib().giProbeEditScope = c.scope;
    EXPECT_EQ(gfSelectTestPointsInBox(2.5f, 2.5f, 0.5f, 0.5f, c.side), c.expected);
    EXPECT_EQ(SelectionBoard(), c.board);
    EXPECT_EQ(gfCountAllSelectedTestPoints(), c.expected);
  }
  // A box that selects nothing leaves the selection board.
  EXPECT_EQ(gfSelectTestPointsInBox(50, 50, 60, 60, 4), 0);
  ProbeLib().giProbeEditScope = 0;
  gfSelectTestPointsInBox(0, 0, 10, 10, 4);
  EXPECT_EQ(SelectionBoard(), b2);
  // The reset covers every set whatever the scope.
  gsResetAllTestPointSelections();
  EXPECT_EQ(gfCountSelectedTestPoints(a1.get()) + gfCountSelectedTestPoints(x2.get()), 0);
}

TEST_F(PlacedProbesTest, EditScopeByKeyAndByTheBoardsOnlySet) {
  auto single = AddBoard("S");
  auto only = AddSet(single, "XYZ");
  auto multi = AddBoard("M");
  auto main = AddSet(multi, "mfk|"), alt = AddSet(multi, "ALTF|"), express = AddSet(multi, "Express"),
       other = AddSet(multi, "XFRF|");
  struct Case {
    qsb::Fixture* set;
    bool scope0, scope1, scope2;
  };
  for (const Case& c : std::vector<Case>{{only.get(), true, false, true},
                                         {main.get(), true, false, true},
                                         {alt.get(), false, true, true},
                                         {express.get(), true, false, true},
                                         {other.get(), false, false, true}}) {
    SCOPED_TRACE(c.set->Key());
    bool expected[] = {c.scope0, c.scope1, c.scope2, false};
    for (int32_t scope = 0; scope <= 3; ++scope) {
      ProbeLib().giProbeEditScope = scope;
      EXPECT_EQ(gfIsTestPointSetInEditScope(c.set), expected[scope]) << "scope " << scope;
    }
  }
  EXPECT_FALSE(gfIsTestPointSetInEditScope(nullptr));
}

TEST_F(PlacedProbesTest, RepeatOnSameNamedBoardsShiftsByTheDatumsAndGivesASetlessBoardAnEmptyMainSet) {
  auto p1 = AddBoard("PANEL", 0, 0), p2 = AddBoard("PANEL", 1.0f, 0), p3 = AddBoard("PANEL", 2.0f, 0);
  auto other = AddBoard("OTHER", 1.0f, 0), lone = AddBoard("LONE");
  auto s1 = AddSet(p1, "MFK|"), s2 = AddSet(p2, "MFK|"), so = AddSet(other, "MFK|");
  AddPoint(*s1, 1, 1, 1);
  AddPoint(*s1, 2, 2, 1);
  AddPoint(*s1, 3, 3, 3);
  AddPoint(*s2, 11, 2, 1);  // counterpart of 1
  AddPoint(*s2, 12, 3, 1);  // counterpart of 2
  AddPoint(*s2, 13, 1, 1);  // where 1 itself stands: no counterpart
  AddPoint(*so, 21, 2, 1);
  gsSelectTestPoint(*s1, 1, true);
  gsSelectTestPoint(*s1, 3, true);  // no counterpart on p2
  EXPECT_EQ(gfSelectOnSameBoards(s1.get()), 1);
  EXPECT_EQ(SelectedNumbers(*s2), std::vector<int32_t>({11}));
  EXPECT_EQ(SelectedNumbers(*s1), std::vector<int32_t>({1, 3}));
  EXPECT_EQ(gfCountSelectedTestPoints(so.get()), 0);
  // The same-named board without a set was given an empty main set, with nothing selected on it.
  ASSERT_EQ(p3->Fixtures()->Count(), 1);
  EXPECT_EQ(p3->Fixtures()->Item(1)->Key(), "MFK|");
  EXPECT_EQ(p3->Fixtures()->Item(1)->TPCount(), 0);
  // Counting the selection on a board without a set does the same and answers 0.
  EXPECT_EQ(gfCountSelectedMainTestPoints(lone.get()), 0);
  ASSERT_EQ(lone->Fixtures()->Count(), 1);
  EXPECT_EQ(lone->Fixtures()->Item(1)->Key(), "MFK|");
  EXPECT_EQ(gfCountBoardsWithSelection(), 2);
  EXPECT_EQ(gfGetFirstBoardWithSelection(), p1);
  EXPECT_EQ(p3->Fixtures()->Count(), 1);
}

TEST_F(PlacedProbesTest, BoardSelectionsAndProductColours) {
  auto b = AddBoard("B");
  auto main = AddSet(b, "MFK|"), alt = AddSet(b, "ALTF|"), flex = AddSet(b, "FPFK|");
  AddPoint(*main, 1, 1, 1, 1, 2);
  AddPoint(*main, 2, 2, 1, 1, 3);
  AddPoint(*alt, 3, 3, 1, 1, 2);
  AddPoint(*flex, 4, 4, 1, 1, 2);
  main->SetTPLocked(2, true);
  EXPECT_EQ(gfSelectLockedTestPoints(b.get()), 1);
  EXPECT_EQ(gfSelectTestPointsByFamily(b.get(), 2), 3);
  EXPECT_EQ(gfCountSelectedMainTestPoints(b.get()), 2);
  gsSetProductTestPointColors(product.get(), 0, false);
  EXPECT_EQ(flex->TPColor(1), Program().tables.FlexProbeColor);
  EXPECT_EQ(flex->DrawWidth(), 3);
  EXPECT_EQ(alt->TPColor(1), gfGetProbeFamilyColor(2));
  gsSetProductTestPointColors(product.get(), 255, true);
  EXPECT_EQ(main->TPColor(1), 255);
}

}  // namespace
}  // namespace qx::test
