// A step's probe numbers, its run counters and the undo of its last run, board by board.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>

#include "app/model/my_fixture.h"
#include "app/probes/place_probes.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

class StepNumbering : public ProbeModelTest {};

TEST_F(StepNumbering, NumberFollowsTheStepOptions) {
  struct Row {
    const char* what;
    std::function<void(clsPlaceProbes&)> setUp;
    int32_t counter;
    std::vector<bool> netStarts;  // per call: the first probe of a net
    std::vector<int32_t> numbers;
  };
  const std::vector<Row> rows = {
      {"net order, no net increment: always StartAt",
       [](clsPlaceProbes& s) { s.SetIncrementNetNumbers(false); },
       20,
       {true, false, true},
       {100, 100, 100}},
      {"net order, count up from StartAt", [](clsPlaceProbes&) {}, 20, {true, true}, {100, 101}},
      {"net order, count up past the counter", [](clsPlaceProbes&) {}, 150, {true, true}, {151, 152}},
      {"same net probes go on",
       [](clsPlaceProbes& s) { s.SetIncSameNetProbes(true); },
       20,
       {true, false, false},
       {100, 101, 102}},
      {"same net probes share the number", [](clsPlaceProbes&) {}, 20, {true, false, true}, {100, 100, 101}},
      {"first available",
       [](clsPlaceProbes& s) {
         s.SetNumberFrom(1);
         CurrentMyFixture().SetNumberTaken(100, true);
       },
       20,
       {true, true},
       {101, 102}},
      {"last used", [](clsPlaceProbes& s) { s.SetNumberFrom(2); }, 120, {true, true}, {120, 121}},
      {"sorted order ignores the net start",
       [](clsPlaceProbes& s) { s.SetNumberSortOrder(1); },
       20,
       {false, false},
       {100, 101}},
      {"selected, sequential",
       [](clsPlaceProbes& s) { s.SetNumberSelected(true); },
       20,
       {true, true},
       {100, 101}},
      {"selected, fixed",
       [](clsPlaceProbes& s) {
         s.SetNumberSelected(true);
         s.SetIncrementSelected(1);
       },
       20,
       {true, true, false},
       {100, 100, 100}},
      {"selected, add offset keeps the counter",
       [](clsPlaceProbes& s) {
         s.SetNumberSelected(true);
         s.SetIncrementSelected(2);
       },
       20,
       {true, true},
       {20, 20}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CurrentMyFixture().Clear();
    clsPlaceProbes step;
    step.StepType = 1;
    step.SetNumberFrom(0);
    step.SetStartAt(100);
    row.setUp(step);
    Program().flags.glLastProbeNumber = row.counter;
    std::vector<int32_t> got;
    for (bool start : row.netStarts) {
      step.mbvNetStart = start;
      got.push_back(step.Number());
      EXPECT_FALSE(step.mbvNetStart);
    }
    EXPECT_EQ(got, row.numbers);
  }
}

TEST_F(StepNumbering, NumberStopsAtTheLast32BitNumber) {
  clsPlaceProbes counting;
  counting.SetNumberFrom(0);
  counting.SetStartAt(1);
  Program().flags.glLastProbeNumber = INT32_MAX;
  counting.mbvNetStart = true;
  EXPECT_THROW(counting.Number(), platform::Error);
  EXPECT_EQ(Program().flags.glLastProbeNumber, INT32_MAX);

  clsPlaceProbes free;
  free.SetNumberFrom(1);
  free.SetStartAt(INT32_MAX);
  CurrentMyFixture().SetNumberTaken(INT32_MAX, true);
  free.mbvNetStart = true;
  EXPECT_THROW(free.Number(), platform::Error);
}

TEST_F(StepNumbering, ANumberingRunStopsAtTheLast32BitNumberAndHandsTheFailureBack) {
  MakeBoard();
  auto b = Load();
  for (int16_t order : {0, 1}) {
    SCOPED_TRACE(order);
    CurrentMyFixture().Clear();
    auto& set = *b->movCBTestPoints;
    while (set.TPCount() > 0) b->DeleteTestPoint(0, set.TPID(1));
    // On TOPNET, BOTHNET and ONEEACH, at their top pads.
    for (auto [net, x] : {std::pair<size_t, float>{0, 1}, {2, 3}, {5, 6}})
      b->AddTestPoint("P", 0, 0, x, 1, 1, 2, "", nets[net]->ID(), 0, false);
    for (int32_t i = 1; i <= set.TPCount(); ++i) b->SetTPNumbered(set.TPID(i), false);
    clsPlaceProbes step;
    step.StepType = 1;
    step.SetNumberFrom(0);  // the run counts up from StartAt
    step.SetStartAt(INT32_MAX - 1);
    step.SetNumberSortOrder(order);
    step.SetNumberSide(4);
    // The run stops with the overflow handed back; the numbers given before it stay.
    EXPECT_THROW(b->RunNumberingStep(step, false, &set, false, 0, false), platform::Error);
    std::vector<int32_t> numbers;
    for (int32_t i = 1; i <= set.TPCount(); ++i) numbers.push_back(set.TPNumber(i));
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers,
              (std::vector<int32_t>{0, INT32_MAX - 1, INT32_MAX}));  // never wrapped to a negative number
    EXPECT_EQ(Program().flags.glLastProbeNumber, INT32_MAX);
  }
}

TEST_F(StepNumbering, NumberOnSide) {
  clsPlaceProbes loose;
  EXPECT_TRUE(loose.OKToNumberOnSide(2));
  loose.SetNumberSideOnly(true);
  loose.SetNumberSide(1);
  EXPECT_TRUE(loose.OKToNumberOnSide(1));
  EXPECT_FALSE(loose.OKToNumberOnSide(2));

  TestPlacement both(3);
  clsPlaceProbes step;
  both.Join(step);
  step.SetNumberSideOnly(true);
  step.SetNumberSide(1);  // the group's side holds
  EXPECT_TRUE(step.OKToNumberOnSide(1));
  EXPECT_TRUE(step.OKToNumberOnSide(2));

  TestPlacement bottom(2);
  clsPlaceProbes onBottom;
  bottom.Join(onBottom);
  onBottom.SetNumberSideOnly(true);
  EXPECT_FALSE(onBottom.OKToNumberOnSide(1));
  EXPECT_TRUE(onBottom.OKToNumberOnSide(2));
}

class StepUndo : public ProbeModelTest {
 protected:
  int32_t Add(clsMyCircuitBoard& b, clsPlaceProbes& step, float x, size_t net, int32_t number = 0) {
    const int32_t id = b.AddTestPoint("P", number, 0, x, 1, 1, 2, "", nets[net]->ID(), 0, false);
    step.TPIDChanged(b, id);
    return id;
  }
};

TEST_F(StepUndo, PlaceProbesStepDeletesOnEachBoardOnlyItsOwnProbes) {
  MakeBoard();
  auto first = Load();
  TestPlacement placement;
  clsPlaceProbes step;
  placement.Join(step);
  EXPECT_FALSE(step.UndoOK());
  EXPECT_EQ(step.RunUndo(*first), 0);
  const int32_t kept = first->AddTestPoint("K", 0, 0, 9, 9, 1, 2, "", nets[0]->ID(), 0, false);
  Add(*first, step, 1, 0);
  Add(*first, step, 3, 2);

  // A second board of its own.
  auto firstProduct = product;
  auto firstBoard = board;
  MakeBoard();
  colMyCircuitBoards others;
  auto second = others.Add(board->Key());
  second->InitializeCB(board, "Fixture");
  second->GetAllCBValues(true);
  second->msvIDKey = "CBsecond";
  Add(*second, step, 6, 5);
  EXPECT_TRUE(step.UndoOK());
  EXPECT_EQ(first->movCBTestPoints->TPCount(), 3);
  EXPECT_EQ(step.RunUndo(*first), 2);
  ASSERT_EQ(first->movCBTestPoints->TPCount(), 1);
  EXPECT_EQ(first->movCBTestPoints->TPID(1), kept);
  EXPECT_EQ(second->movCBTestPoints->TPCount(), 1);
  EXPECT_EQ(step.RunUndo(*second), 1);
  EXPECT_EQ(second->movCBTestPoints->TPCount(), 0);
  EXPECT_EQ(step.RunUndo(*first), 0);  // the entries are spent

  step.ResetUndo();
  EXPECT_FALSE(step.UndoOK());
  EXPECT_EQ(step.ProbesPlaced(), 0);
  EXPECT_TRUE(step.pfNetsPlaced().empty());
}

TEST_F(StepUndo, RecordsBeyondTheFirstHundredAndTestPointsDeletedSince) {
  MakeBoard();
  auto b = Load();
  TestPlacement placement;
  clsPlaceProbes step;
  placement.Join(step);
  std::vector<int32_t> ids;
  for (int i = 0; i < 250; ++i) ids.push_back(Add(*b, step, 0.01f * static_cast<float>(i), 0));
  const int32_t other = b->AddTestPoint("O", 0, 0, 8, 8, 1, 2, "", nets[0]->ID(), 0, false);
  // Two recorded test points are gone before the undo.
  b->DeleteTestPoint(0, ids[0]);
  b->DeleteTestPoint(0, ids[200]);
  EXPECT_EQ(b->movCBTestPoints->TPCount(), 249);
  EXPECT_EQ(step.RunUndo(*b), 248);
  ASSERT_EQ(b->movCBTestPoints->TPCount(), 1);
  EXPECT_EQ(b->movCBTestPoints->TPID(1), other);
}

TEST_F(StepUndo, WiringUndoClearsNumbersAndPutsTheCounterBack) {
  MakeBoard();
  auto b = Load();
  clsPlaceProbes step;
  step.StepType = 1;
  Program().flags.glLastProbeNumber = 7;
  step.ResetUndo();
  EXPECT_EQ(step.mlvStartLastNumber, 7);
  const int32_t a = Add(*b, step, 1, 0, 8);
  const int32_t c = Add(*b, step, 3, 2, 9);
  b->SetTPNumbered(a, true);
  b->SetTPNumbered(c, true);
  CurrentMyFixture().SetNumberTaken(8, true);
  CurrentMyFixture().SetNumberTaken(9, true);
  Program().flags.glLastProbeNumber = 9;
  step.NumberCount = 2;
  const int32_t d = b->AddTestPoint("Q", 5, 0, 4, 4, 1, 2, "", nets[0]->ID(), 0, false);
  b->DeleteTestPoint(0, c);  // deleted since the run: passed over, no other number touched

  EXPECT_EQ(step.RunUndo(*b), 1);
  auto& set = *b->movCBTestPoints;
  EXPECT_EQ(set.TPNumber(b->GetTPIndex(&set, a)), 0);
  EXPECT_EQ(set.TPNumber(b->GetTPIndex(&set, d)), 5);
  EXPECT_FALSE(CurrentMyFixture().NumberTaken(8));
  EXPECT_EQ(set.TPCount(), 2);  // nothing deleted
  EXPECT_EQ(Program().flags.glLastProbeNumber, 7);
  EXPECT_EQ(step.NumberCount, 0);
}

// An ID recorded twice is taken back once, by either kind of step (0 place, 1 wiring), and the
// test points the step did not record keep what they had.
class StepUndoOfAnIdRecordedTwice : public StepUndo, public ::testing::WithParamInterface<int32_t> {};

TEST_P(StepUndoOfAnIdRecordedTwice, TakesItBackOnce) {
  const int32_t stepType = GetParam();
  MakeBoard();
  auto b = Load();
  TestPlacement placement;
  clsPlaceProbes step;
  step.StepType = stepType;
  placement.Join(step);
  const int32_t before = b->AddTestPoint("B", 4, 0, 7, 7, 1, 2, "", nets[0]->ID(), 0, false);
  const int32_t twice = Add(*b, step, 1, 0, 8);
  step.TPIDChanged(*b, twice);
  const int32_t once = Add(*b, step, 3, 2, 9);
  const int32_t after = b->AddTestPoint("A", 5, 0, 8, 8, 1, 2, "", nets[0]->ID(), 0, false);
  auto& set = *b->movCBTestPoints;
  EXPECT_EQ(step.RunUndo(*b), 2);
  if (stepType == 0) {
    ASSERT_EQ(set.TPCount(), 2);
    EXPECT_EQ(set.TPID(1), before);
    EXPECT_EQ(set.TPID(2), after);
  } else {
    ASSERT_EQ(set.TPCount(), 4);
    EXPECT_EQ(set.TPNumber(b->GetTPIndex(&set, twice)), 0);
    EXPECT_EQ(set.TPNumber(b->GetTPIndex(&set, once)), 0);
    EXPECT_EQ(set.TPNumber(b->GetTPIndex(&set, before)), 4);
    EXPECT_EQ(set.TPNumber(b->GetTPIndex(&set, after)), 5);
  }
  EXPECT_EQ(step.RunUndo(*b), 0);  // the entries are spent
}

INSTANTIATE_TEST_SUITE_P(PlaceAndWiringSteps, StepUndoOfAnIdRecordedTwice, ::testing::Values(0, 1));

TEST_F(StepUndo, PadAccessStepTakesBackItsPads) {
  MakeBoard();
  auto b = Load();
  TestPlacement placement;
  clsPlaceProbes step;
  step.StepType = 2;
  placement.Join(step);
  b->LoadPadsOnNets(false);  // the saved accesses the undo puts back
  ASSERT_EQ(top->PadsCount(), 5);
  std::vector<qsb::qviAccessType> before;
  for (int32_t pad = 1; pad <= top->PadsCount(); ++pad) {
    before.push_back(top->PadAccess(pad));
    b->SetPadAccess(1, pad, static_cast<int32_t>(qsb::qviAccessType::qvATNoAccess), false);
    step.AddModifiedPadPointer(pad);  // as the pad-access run records them
  }
  EXPECT_TRUE(step.UndoOK());
  EXPECT_EQ(top->PadAccess(1), qsb::qviAccessType::qvATNoAccess);
  EXPECT_EQ(step.RunUndo(*b), 5);
  for (int32_t i = 1; i <= top->PadsCount(); ++i)
    EXPECT_EQ(top->PadAccess(i), before[static_cast<size_t>(i - 1)]);
  EXPECT_FALSE(step.UndoOK());
  EXPECT_EQ(step.RunUndo(*b), 0);

  clsPlaceProbes loose;
  loose.StepType = 2;
  loose.AddModifiedPadPointer(1);
  EXPECT_THROW(loose.RunUndo(*b), platform::Error);
}

class GroupRulesList : public ProbeModelTest {};

TEST_F(GroupRulesList, LinesAndStates) {
  MakeBoard();
  auto b = Load();
  TestPlacement placement;
  clsPlaceProbes step;
  placement.Join(step);
  using Lines = std::vector<std::string>;
  Lines list = {"left over"};
  auto topNet = NetOf(b, 0);
  step.GetGroupRulesList(list, board.get(), topNet.get(), 1);
  EXPECT_EQ(list, Lines{"No Group Rules Broken"});
  EXPECT_EQ(Program().flags.netSelectionState, 2);
  EXPECT_EQ(Program().flags.netClassState, 2);
  EXPECT_EQ(Program().flags.partTypesState, 2);  // U1 has a pin on the net
  step.GetGroupRulesList(list, board.get(), topNet.get(), 2);
  EXPECT_EQ(list, (Lines{"Group Rules Broken:", "Wrong Side"}));

  placement.group->SetNetClass(3);  // power nets only
  placement.group->SetPlaceOnNets(2);
  placement.group->SetNet("OTHER*");
  step.GetGroupRulesList(list, board.get(), topNet.get(), 2);
  EXPECT_EQ(list, (Lines{"Group Rules Broken:", "Wrong Side", "Not In Group", "Not In Class"}));
  EXPECT_EQ(Program().flags.netSelectionState, 0);
  EXPECT_EQ(Program().flags.netClassState, 0);

  placement.group->SetPlaceOnPartTypes(6);
  auto noPart = NetOf(b, 1);
  step.GetGroupRulesList(list, board.get(), noPart.get(), 1);
  EXPECT_EQ(Program().flags.partTypesState, 2);

  step.GetGroupRulesList(list, board.get(), nullptr, 1);
  EXPECT_EQ(list, Lines{"No Group Rules Broken"});
  EXPECT_EQ(Program().flags.netSelectionState, 1);
  EXPECT_EQ(Program().flags.netClassState, 1);
  EXPECT_EQ(Program().flags.partTypesState, 1);

  clsPlaceProbes loose;
  EXPECT_THROW(loose.GetGroupRulesList(list, board.get(), topNet.get(), 1), platform::Error);
}

}  // namespace
}  // namespace qx::test
