// Numbering steps over a board, a net's numbering, and the numbering commands with their locks.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "app/model/my_fixture.h"
#include "app/probes/place_probes.h"
#include "boardlib/devices/power.h"
#include "platform/core/error.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

// A wiring step outside any group that counts up from StartAt and numbers again only probes
// without a number (NumberFrom 0, UnlockZero off).
void StartCountingUp(clsPlaceProbes& step) {
  step.StepType = 1;
  step.SetNumberFrom(0);
  step.SetUnlockZero(false);
}

using platform::MsgBoxResult;

class Numbering : public ProbeModelTest {
 protected:
  // Test points 1 TOPNET (1, 1) top, 2 and 3 BOTHNET (3, 1) and (3, 2) top, 4 ONEEACH (6, 1)
  // bottom; none numbered.
  std::shared_ptr<clsMyCircuitBoard> Board() {
    MakeBoard();
    extra.push_back(std::make_unique<colMyCircuitBoards>());
    auto b = extra.back()->Add(board->Key());
    b->InitializeCB(board, "Fixture");
    b->GetAllCBValues(true);
    b->AddTestPoint("A", 0, 0, 1, 1, 1, 2, "", nets[0]->ID(), 0, false);
    b->AddTestPoint("B", 0, 0, 3, 1, 1, 2, "", nets[2]->ID(), 0, false);
    b->AddTestPoint("C", 0, 0, 3, 2, 1, 2, "", nets[2]->ID(), 0, false);
    b->AddTestPoint("D", 0, 0, 6, 1, 2, 2, "", nets[5]->ID(), 0, false);
    gsResetTestPointSelection(b->movCBTestPoints.get());
    return b;
  }
  std::vector<std::unique_ptr<colMyCircuitBoards>> extra;
  static std::vector<int32_t> Numbers(const qsb::Fixture& set) {
    std::vector<int32_t> n;
    for (int32_t i = 1; i <= set.TPCount(); ++i) n.push_back(set.TPNumber(i));
    return n;
  }
  static std::set<int32_t> Taken(int32_t upTo) {
    std::set<int32_t> t;
    for (int32_t n = 1; n <= upTo; ++n)
      if (CurrentMyFixture().NumberTaken(n)) t.insert(n);
    return t;
  }
};

TEST_F(Numbering, StepOptions) {
  struct Row {
    const char* what;
    std::function<void(clsMyCircuitBoard&, clsPlaceProbes&)> setUp;
    bool selected;
    int32_t offset;
    int32_t count;
    std::vector<int32_t> numbers;
    std::set<int32_t> taken;
    std::array<int32_t, 3> stats;  // first, last, count
  };
  const std::vector<Row> rows = {
      {"per net, count up",
       [](clsMyCircuitBoard&, clsPlaceProbes&) {},
       false,
       0,
       4,
       {1, 2, 2, 3},
       {1, 2, 3},
       {1, 3, 4}},
      // The net pass gives test point 1 a new number: its old 9 keeps its taken mark, which a test
      // point of another board of the product may still need.
      {"per net renumbers a numbered probe, its old number stays taken",
       [](clsMyCircuitBoard& b, clsPlaceProbes&) { b.psGiveNumber(*b.movCBTestPoints, 1, 9); },
       false,
       0,
       4,
       {1, 2, 2, 3},
       {1, 2, 3, 9},
       {1, 3, 4}},
      {"per net, first free, same net goes on",
       [](clsMyCircuitBoard&, clsPlaceProbes& s) {
         s.SetNumberFrom(1);
         s.SetIncSameNetProbes(true);
         CurrentMyFixture().SetNumberTaken(2, true);
       },
       false,
       0,
       4,
       {1, 3, 4, 5},
       {1, 2, 3, 4, 5},
       {1, 5, 4}},
      {"per net, first free from the last number",
       [](clsMyCircuitBoard&, clsPlaceProbes& s) {
         s.SetNumberFrom(2);
         Program().flags.glLastProbeNumber = 10;
       },
       false,
       0,
       4,
       {10, 11, 11, 12},
       {10, 11, 12},
       {10, 12, 4}},
      {"ordered",
       [](clsMyCircuitBoard&, clsPlaceProbes& s) { s.SetNumberSortOrder(1); },
       false,
       0,
       4,
       {1, 2, 3, 4},
       {1, 2, 3, 4},
       {0, 0, 0}},
      {"selected with an offset",
       [](clsMyCircuitBoard& b, clsPlaceProbes& s) {
         for (int32_t i = 1; i <= 4; ++i) b.psGiveNumber(*b.movCBTestPoints, i, 4 + i);
         b.SetProbeSelected(2, true);
         b.SetProbeSelected(3, true);
         s.SetNumberSelected(true);
         s.SetIncrementSelected(2);
       },
       true,
       100,
       2,
       {5, 106, 107, 8},
       {5, 6, 7, 8, 106, 107},  // the old numbers are not released
       {0, 0, 0}},
      {"locked zero unlocked; a locked number stays",
       [](clsMyCircuitBoard& b, clsPlaceProbes& s) {
         b.psGiveNumber(*b.movCBTestPoints, 2, 9);
         b.movCBTestPoints->SetTPLocked(1, true);
         b.movCBTestPoints->SetTPLocked(2, true);
         s.SetNumberSortOrder(1);
         s.SetUnlockZero(true);
         s.SetStartAt(20);
       },
       false,
       0,
       3,
       {20, 9, 21, 22},
       {9, 20, 21, 22},
       {0, 0, 0}},
      {"a net without probes uses a number",
       [](clsMyCircuitBoard&, clsPlaceProbes& s) { s.SetNumberUnplaced(true); },
       false,
       0,
       4,
       {1, 3, 3, 4},
       {1, 3, 4},
       {1, 4, 4}},
      {"ground, then power, first",
       [this](clsMyCircuitBoard&, clsPlaceProbes& s) {
         nets[0]->SetClass(qsb::qviGCNetClass::qvNCGround);
         nets[5]->SetClass(qsb::qviGCNetClass::qvNCGround);
         nets[2]->SetPower(std::make_shared<qsb::Power>());
         s.SetNumberGroundPowerFirst(true);
       },
       false,
       0,
       0,
       {2, 3, 3, 1},
       {1, 2, 3},
       {0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ResetProgramState();
    messages = platform::UseScriptedMessages();
    Program().mainWindow = window;
    gsFillProbeTypeTable(Program().tables.probeTypes);
    auto b = Board();
    clsPlaceProbes step;
    StartCountingUp(step);
    row.setUp(*b, step);
    const int32_t sort = step.NumberSortOrder();
    const bool increment = step.IncrementNetNumbers();
    Program().flags.gbDataChanged = false;
    EXPECT_EQ(b->RunNumberingStep(step, false, b->movCBTestPoints.get(), row.selected, row.offset, false),
              row.count);
    auto& set = *b->movCBTestPoints;
    EXPECT_EQ(Numbers(set), row.numbers);
    EXPECT_EQ(Taken(200), row.taken);
    EXPECT_EQ((std::array<int32_t, 3>{step.FirstUsedNumber, step.LastUsedNumber, step.NumberCount}),
              row.stats);
    EXPECT_EQ(step.NumberSortOrder(), sort);
    EXPECT_EQ(step.IncrementNetNumbers(), increment);
    for (int32_t i = 1; i <= set.TPCount() && !row.selected; ++i) {
      if (set.TPNumber(i) != 0 && !set.TPLocked(i)) {
        EXPECT_TRUE(b->TPNumbered(set.TPID(i), set.TPNumber(i), false));
      }
    }
    EXPECT_TRUE(Program().flags.gbDataChanged || row.count == 0);
  }
}

TEST_F(Numbering, NamesAndASecondRunLeavesNumberedProbes) {
  auto b = Board();
  clsPlaceProbes step;
  StartCountingUp(step);
  step.SetSetName(true);
  step.SetNamePrefix("TP");
  step.SetNumberSortOrder(1);
  ASSERT_EQ(b->RunNumberingStep(step, false, b->movCBTestPoints.get(), false, 0, false), 4);
  EXPECT_EQ(b->movCBTestPoints->TPName(3), "TP3");
  EXPECT_EQ(step.pfChangedTPIDs().size(), 4u);
  EXPECT_EQ(b->RunNumberingStep(step, false, b->movCBTestPoints.get(), false, 0, false), 0);
}

// An offset that takes a number past the 32-bit range stops the run at that test point: the
// numbers shifted before it stay, the failure goes back to the caller.
TEST_F(Numbering, AnOverflowStopsTheRunAndKeepsTheNumbersGiven) {
  auto b = Board();
  auto& set = *b->movCBTestPoints;
  for (int32_t i = 1; i <= 4; ++i) {
    b->psGiveNumber(set, i, i == 3 ? INT32_MAX - 1 : i);
    b->SetProbeSelected(i, true);
  }
  clsPlaceProbes step;
  StartCountingUp(step);
  step.SetNumberSelected(true);
  step.SetIncrementSelected(2);
  try {
    b->RunNumberingStep(step, false, &set, true, 5, false);
    ADD_FAILURE() << "the overflow was not handed back";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::err::kOverflow);
  }
  EXPECT_EQ(Numbers(set), (std::vector<int32_t>{6, 7, INT32_MAX - 1, 4}));
  EXPECT_EQ(step.pfChangedTPIDs().size(), 2u);  // the two shifted can be undone with the step
  // The windows show it.
  messages->ClearShown();
  gsReportNumberingFailure(platform::Error(platform::err::kOverflow, "RunNumberingStep"));
  EXPECT_EQ(messages->Last().text, "Probe numbers would pass 2147483647: numbering stopped.");
  EXPECT_EQ(messages->Last().title, "Number Probes");
}

TEST_F(Numbering, NetNumberingAndItsClear) {
  auto b = Board();
  auto both = NetOf(b, 2);
  clsPlaceProbes step;
  StartCountingUp(step);
  step.SetStartAt(7);
  EXPECT_EQ(both->Number(step), 2);
  EXPECT_TRUE(both->Numbered());
  auto& set = *b->movCBTestPoints;
  EXPECT_EQ(set.TPNumber(2), 7);
  EXPECT_EQ(set.TPNumber(3), 7);  // same net, no further number
  // A locked probe counts as seen: no number is used up for the net.
  auto top = NetOf(b, 0);
  b->SetProbeLocked(set.TPID(1), true);
  step.SetNumberUnplaced(true);
  EXPECT_EQ(top->Number(step), 0);
  EXPECT_EQ(Program().flags.glLastProbeNumber, 7);

  Program().flags.gbDataChanged = false;
  both->ClearProbeNumbers(0);
  EXPECT_EQ(set.TPNumber(2), 0);
  EXPECT_EQ(set.TPNumber(3), 0);
  EXPECT_TRUE(b->ProbeLocked(set.TPID(1)));  // locks stay
  // The cleared number stays taken, so the next automatic number is not the cleared one.
  EXPECT_TRUE(CurrentMyFixture().NumberTaken(7));
  const int32_t fresh = b->AddTestPoint("N", 0, 0, 6, 2, 1, 2, "", 0, 0, true);
  EXPECT_NE(set.TPNumber(b->GetTPIndex(&set, fresh)), 7);
  EXPECT_TRUE(Program().flags.gbDataChanged);
  both->SetNumbered(false);
  EXPECT_FALSE(b->TPNumbered(set.TPID(2), 5, false));
}

TEST_F(Numbering, PartNumberingInPinOrder) {
  auto b = Board();
  auto& set = *b->movCBTestPoints;
  clsPlaceProbes step;
  StartCountingUp(step);
  step.SetNumberSortOrder(1);  // count up in order
  step.SetStartAt(40);
  CurrentMyFixture().SetNumberTaken(41, true);
  // U1's pins 1 (1, 1) and 3 (3, 1) carry test points 1 and 2 on the top.
  const int32_t first = set.TPID(1), second = set.TPID(2), other = set.TPID(3);
  b->NumberProbesOnPart(*board, *u1, step, true, 1);
  EXPECT_EQ(set.TPNumber(b->GetTPIndex(&set, first)), 40);
  EXPECT_EQ(set.TPNumber(b->GetTPIndex(&set, second)), 41);  // counting up passes over nothing
  EXPECT_EQ(set.TPNumber(b->GetTPIndex(&set, other)), 0);
  EXPECT_EQ(set.Sort(), qsb::qviSortTestPoints::qvSortTPByNumber);
  EXPECT_EQ(step.pfChangedTPIDs().size(), 2u);
  EXPECT_TRUE(CurrentMyFixture().NumberTaken(40));
  // A number the part numbering gave is not handed out again by the automatic numbering.
  const int32_t fresh = b->AddTestPoint("N", 0, 0, 6, 2, 1, 2, "", 0, 0, true);
  EXPECT_NE(set.TPNumber(b->GetTPIndex(&set, fresh)), 40);
}

// A number two test points carry (the typed number answered Yes) stays taken when one of them
// goes or is cleared: the next automatic number is never the one the other still carries.
TEST_F(Numbering, ANumberStillCarriedStaysTaken) {
  struct Case {
    const char* what;
    std::function<void(clsMyCircuitBoard&, int32_t tpid)> drop;
  };
  const std::vector<Case> cases = {
      {"deleted", [](clsMyCircuitBoard& b, int32_t tpid) { b.DeleteTestPoint(0, tpid); }},
      {"cleared",
       [](clsMyCircuitBoard& b, int32_t tpid) { b.ClearProbeNumber(b.GetTPIndex(b.movCBTestPoints.get(), tpid)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurrentMyFixture().InitNumbersTaken();
    auto b = Board();
    auto& set = *b->movCBTestPoints;
    int32_t number = 0;
    ASSERT_TRUE(b->PromptForNumber(1, number, nullptr, 1, true));
    messages->QueueAnswer(MsgBoxResult::Yes);
    ASSERT_TRUE(b->PromptForNumber(2, number, nullptr, 1, true));
    const int32_t keeps = set.TPID(1);
    c.drop(*b, set.TPID(2));
    EXPECT_TRUE(CurrentMyFixture().NumberTaken(1));
    const int32_t fresh = b->AddTestPoint("N", 0, 0, 6, 2, 1, 2, "", 0, 0, true);
    EXPECT_EQ(set.TPNumber(b->GetTPIndex(&set, keeps)), 1);
    EXPECT_NE(set.TPNumber(b->GetTPIndex(&set, fresh)), 1);
    // The last one that carried it frees it.
    c.drop(*b, keeps);
    EXPECT_FALSE(CurrentMyFixture().NumberTaken(1));
  }
}

// The part's probes are taken on the side the view shows only; net by net the part numbering
// starts no net, so every probe gets the last number handed out.
TEST_F(Numbering, PartNumberingBySideAndOrder) {
  struct Row {
    const char* what;
    int32_t side;
    int16_t sortOrder;
    int32_t last;                  // the program-wide last number before the run
    std::vector<int32_t> numbers;  // test points A, B, C, D afterwards
    size_t recorded;
  };
  const Row rows[] = {
      {"bottom: D on pin 6 only", 2, 3, 0, {0, 0, 0, 40}, 1},
      {"top, left to right", 1, 3, 0, {40, 41, 0, 0}, 2},
      {"top, net by net", 1, 0, 7, {7, 7, 0, 0}, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto b = Board();
    auto& set = *b->movCBTestPoints;
    std::vector<int32_t> tpids;
    for (int32_t i = 1; i <= set.TPCount(); ++i) tpids.push_back(set.TPID(i));
    clsPlaceProbes step;
    StartCountingUp(step);
    step.SetNumberSortOrder(row.sortOrder);
    step.SetStartAt(40);
    Program().flags.glLastProbeNumber = row.last;
    b->NumberProbesOnPart(*board, *u1, step, false, row.side);
    std::vector<int32_t> numbers;
    for (int32_t tpid : tpids) numbers.push_back(set.TPNumber(b->GetTPIndex(&set, tpid)));
    EXPECT_EQ(numbers, row.numbers);
    EXPECT_EQ(step.pfChangedTPIDs().size(), row.recorded);
    // The probes taken count as numbered, whatever number they got.
    size_t numbered = 0;
    for (size_t i = 0; i < tpids.size(); ++i) numbered += b->TPNumbered(tpids[i], numbers[i], false) ? 1 : 0;
    EXPECT_EQ(numbered, row.recorded);
  }
}

// A board object without a main set: three clear commands answer 0, the others fail and hand the
// failure back.
TEST_F(Numbering, CommandsWithoutAMainSet) {
  clsMyCircuitBoard unbound;
  ASSERT_FALSE(unbound.movCBTestPoints);
  EXPECT_EQ(unbound.ClearAllTestPointNumbers(), 0);
  EXPECT_EQ(unbound.ClearLockedProbeNumbers(), 0);
  EXPECT_NO_THROW(unbound.ClearAllLockedProbes());
  const std::vector<std::pair<const char*, std::function<void()>>> failing = {
      {"ClearTestPointNumbers", [&] { unbound.ClearTestPointNumbers(1, 10); }},
      {"ClearSelectedTestPointNumbers", [&] { unbound.ClearSelectedTestPointNumbers(); }},
      {"Unlock0NumberedProbes", [&] { unbound.Unlock0NumberedProbes(); }},
      {"SetNumbersOnSelectedTestPoints", [&] { unbound.SetNumbersOnSelectedTestPoints(false, 1); }},
      {"SetNumbersOnSelectedTestPoints (zero)", [&] { unbound.SetNumbersOnSelectedTestPoints(true, 0); }},
  };
  for (const auto& [name, run] : failing) {
    SCOPED_TRACE(name);
    try {
      run();
      ADD_FAILURE() << "no failure";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), platform::err::kObjectNotSet);
    }
  }
}

TEST_F(Numbering, Commands) {
  auto b = Board();
  auto& set = *b->movCBTestPoints;
  int32_t number = 0;
  messages->QueueText("12abc");
  ASSERT_TRUE(b->PromptForNumber(1, number, nullptr, 0, false));
  EXPECT_EQ(number, 12);
  EXPECT_EQ(messages->Last().text, "Enter the new number!");
  EXPECT_EQ(messages->Last().title, "Edit Test Point");
  EXPECT_EQ(set.TPNumber(1), 12);
  EXPECT_TRUE(CurrentMyFixture().NumberTaken(12));
  EXPECT_EQ(Program().flags.glLastProbeNumber, 12);
  EXPECT_TRUE(NetOf(b, 0)->Numbered());

  // A taken number asks; No changes nothing, Yes gives both the number.
  messages->QueueText("12");
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_FALSE(b->PromptForNumber(2, number, nullptr, 0, false));
  EXPECT_EQ(messages->Last().text, "Number 12 is already used.  Continue?");
  EXPECT_EQ(messages->Last().title, "Edit Number");
  EXPECT_EQ(set.TPNumber(2), 0);
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_TRUE(b->PromptForNumber(2, number, nullptr, 12, true));
  EXPECT_EQ(set.TPNumber(2), 12);
  // Renumbering one of them keeps 12 taken: the other still carries it.
  EXPECT_TRUE(b->PromptForNumber(2, number, nullptr, 13, true));
  EXPECT_TRUE(CurrentMyFixture().NumberTaken(12));
  messages->QueueText("");
  EXPECT_FALSE(b->PromptForNumber(3, number, nullptr, 0, false));  // cancelled

  // A net sequentially from 10: the new numbers are marked taken, the old ones are not released.
  messages->QueueText("10");
  EXPECT_EQ(b->NumberProbesOnNet(*NetOf(b, 2), true), 2);
  EXPECT_EQ(messages->Last().title, "Number Probes On Net Sequentially");
  EXPECT_EQ(set.TPNumber(2), 10);
  EXPECT_EQ(set.TPNumber(3), 11);
  EXPECT_TRUE(CurrentMyFixture().NumberTaken(10));
  EXPECT_TRUE(CurrentMyFixture().NumberTaken(11));
  EXPECT_TRUE(CurrentMyFixture().NumberTaken(13));

  // NumberProbe: the first free number from 1.
  for (int32_t n = 1; n <= 5; ++n) CurrentMyFixture().SetNumberTaken(n, true);
  b->NumberProbe(4);
  EXPECT_EQ(set.TPNumber(4), 6);

  // Locks hold through every clear but the locked one.
  set.SetTPLocked(1, true);
  EXPECT_EQ(b->ClearTestPointNumbers(20, 10), 0);
  EXPECT_EQ(b->ClearTestPointNumbers(10, 11), 2);
  b->SetProbeSelected(4, true);
  EXPECT_EQ(b->ClearSelectedTestPointNumbers(), 1);
  EXPECT_EQ(b->ClearAllTestPointNumbers(), 3);  // the locked one is not cleared
  EXPECT_EQ(set.TPNumber(1), 12);
  EXPECT_FALSE(NetOf(b, 2)->Numbered());
  EXPECT_EQ(b->ClearLockedProbeNumbers(), 1);
  EXPECT_EQ(set.TPNumber(1), 0);
  EXPECT_TRUE(set.TPLocked(1));
  EXPECT_FALSE(CurrentMyFixture().NumberTaken(12));
  b->ClearAllLockedProbes();
  EXPECT_FALSE(set.TPLocked(1));

  // Shifting and zeroing the selected numbers release nothing; a shifted number is marked taken,
  // so that the next automatic number is not one a test point carries.
  b->psGiveNumber(set, 4, 30);
  b->SetNumbersOnSelectedTestPoints(false, 5);
  EXPECT_EQ(set.TPNumber(4), 35);
  EXPECT_TRUE(CurrentMyFixture().NumberTaken(35));
  EXPECT_TRUE(CurrentMyFixture().NumberTaken(30));
  Program().flags.gbDataChanged = false;
  b->SetNumbersOnSelectedTestPoints(true, 0);
  EXPECT_EQ(set.TPNumber(4), 0);
  EXPECT_FALSE(b->TPNumbered(set.TPID(4), 0, false));
  EXPECT_TRUE(CurrentMyFixture().NumberTaken(35));
  EXPECT_TRUE(Program().flags.gbDataChanged);
  // Past the 32-bit range the shift stops there with an overflow: those shifted stay, the flag
  // is set all the same.
  b->psGiveNumber(set, 1, 100);
  b->psGiveNumber(set, 4, INT32_MAX - 2);
  b->SetProbeSelected(1, true);
  Program().flags.gbDataChanged = false;
  EXPECT_THROW(b->SetNumbersOnSelectedTestPoints(false, 5), platform::Error);
  EXPECT_EQ(set.TPNumber(1), 105);
  EXPECT_EQ(set.TPNumber(4), INT32_MAX - 2);
  EXPECT_TRUE(Program().flags.gbDataChanged);
  b->SetProbeSelected(1, false);
  b->SetProbeSelected(4, false);

  std::string series = "x";
  EXPECT_EQ(b->PadProbeNumber(top->FindPad(4, 1), 1, series), 0);
  EXPECT_EQ(series, "None");
  b->psGiveNumber(set, 1, 3);
  EXPECT_EQ(b->PadProbeNumber(top->FindPad(1, 1), 1, series), 3);
  EXPECT_EQ(series, "75 Mil");
}

}  // namespace
}  // namespace qx::test
