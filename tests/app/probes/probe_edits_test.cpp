// Editing selected test points: numbers, locks, resizes and deletions on two boards, turns,
// mirrors, flips, centring and pasting, renumbering one probe, and the numbering helpers.
#include <gtest/gtest.h>

#include "platform/ui/desktop.h"

#include <climits>

#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_bulk_edits.h"
#include "app/probes/probe_editing.h"
#include "app/probes/probe_helpers.h"
#include "app/probes/probe_number_commands.h"
#include "app/model/probe_numbering.h"
#include "app/probes/probe_selection.h"
#include "app/probes/probe_series.h"
#include "app/probes/probe_tips.h"
#include "app/base/captions.h"
#include "app/base/main_window_services.h"
#include "app/model/board_tree_nodes.h"
#include "app/base/tree_helpers.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/core/error.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/tree_view.h"
#include "tests/app/probes/placed_probes_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

// Two boards, each with a main set and an alternates set and their per-board objects.
class BulkEditTest : public PlacedProbesTest {
 protected:
  // The base fixture comes first, as the boards are added to the state it prepares. The order in
  // the loop matters too: the per-board object is bound once both sets exist.
  void SetUp() override {
    PlacedProbesTest::SetUp();
    for (const char* name : {"ONE", "TWO"}) {
      auto board = AddBoard(name);
      mains.push_back(AddSet(board, "MFK|"));
      alts.push_back(AddSet(board, "ALTF|"));
      boards.push_back(board);
      objects.push_back(Bind(board));
    }
  }
  // Adds to the selection and never clears it, so points selected by an earlier call stay
  // selected. Indices count from 1.
  void Select(qsb::Fixture& set, std::initializer_list<int32_t> indices) {
    for (int32_t i : indices) gsSelectTestPoint(set, i, true);
  }
  // The four lists run in parallel: mains[i], alts[i] and objects[i] belong to boards[i].
  std::vector<std::shared_ptr<qsb::CircuitBoard>> boards;
  std::vector<std::shared_ptr<qsb::Fixture>> mains, alts;
  std::vector<std::shared_ptr<clsMyCircuitBoard>> objects;
};

TEST_F(BulkEditTest, SequentialNumbersRunAcrossBoardsWithoutGaps) {
  // Board one: three selected unnumbered, one selected numbered, one selected locked unnumbered.
  for (int32_t k = 0; k < 3; ++k) AddPoint(*mains[0], 0, static_cast<float>(k), 0);
  AddPoint(*mains[0], 7, 5, 0);
  AddPoint(*mains[0], 0, 6, 0);
  mains[0]->SetTPLocked(5, true);
  Select(*mains[0], {1, 2, 3, 4, 5});
  // Board two: two selected unnumbered, one unselected; the alternates are outside the scope.
  for (int32_t k = 0; k < 3; ++k) AddPoint(*mains[1], 0, static_cast<float>(k), 0);
  Select(*mains[1], {1, 3});
  // Selected and unnumbered, so only the edit scope keeps this alternate from getting a number.
  AddPoint(*alts[1], 0, 9, 9);
  Select(*alts[1], {1});
  // Cleared after the set-up so that the later check sees only what the numbering did.
  Program().flags.gbDataChanged = false;
  // Three points on board one and two on board two. The counter moves on only when a number is
  // given out, so the numbered and the locked point leave no gap before 103.
  EXPECT_EQ(gfNumberAllSelectedSequentially(100, false), 5);
  EXPECT_EQ(Numbers(*mains[0]), std::vector<int32_t>({100, 101, 102, 7, 0}));
  EXPECT_EQ(Numbers(*mains[1]), std::vector<int32_t>({103, 0, 104}));
  EXPECT_EQ(alts[1]->TPNumber(1), 0);
  EXPECT_TRUE(Program().flags.gbDataChanged);
  // The locked one only when locked ones are numbered too.
  EXPECT_EQ(gfNumberAllSelectedSequentially(200, true), 1);
  EXPECT_EQ(mains[0]->TPNumber(5), 200);
}

TEST_F(BulkEditTest, OffsetsAndSetNumbersLeaveLockedOnesAndRefuseOverflow) {
  AddPoint(*mains[0], 0, 0, 0);
  AddPoint(*mains[0], 5, 1, 0);
  AddPoint(*mains[0], 6, 2, 0);
  AddPoint(*mains[1], 9, 0, 0);
  mains[0]->SetTPLocked(2, true);
  Select(*mains[0], {1, 2});
  // An unnumbered point counts as 0 and becomes 10. The second selected one is locked and keeps
  // its 5, hence a count of 1.
  EXPECT_EQ(gfAddOffsetToAllSelectedNumbers(10), 1);
  EXPECT_EQ(Numbers(*mains[0]), std::vector<int32_t>({10, 5, 6}));
  // This variant works on one set and ignores the selection: 10 becomes 11 and the unselected 6
  // becomes 7, while the locked 5 stays.
  EXPECT_EQ(gfAddOffsetToAllNumbers(mains[0].get(), 1), 2);
  EXPECT_EQ(Numbers(*mains[0]), std::vector<int32_t>({11, 5, 7}));
  EXPECT_EQ(gfSetAllSelectedNumbers(42), 1);
  EXPECT_EQ(mains[0]->TPNumber(1), 42);

  // Past the 32-bit range nothing changes, on any board, and the user is told.
  Select(*mains[1], {1});
  // Adding 5 to this number would pass INT_MAX, but the 42 on board one could take it without
  // trouble.
  mains[1]->SetTPNumber(1, INT_MAX - 1);
  messages->ClearShown();
  // The range has to be checked on all boards before the first number is written; otherwise board
  // one would already be at 47 when board two fails.
  EXPECT_EQ(gfAddOffsetToAllSelectedNumbers(5), 0);
  EXPECT_EQ(mains[0]->TPNumber(1), 42);
  EXPECT_EQ(mains[1]->TPNumber(1), INT_MAX - 1);
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_NE(messages->Last().text.find("range of probe numbers"), std::string::npos);
  // The variant for a single set reports an overflow as -1, whereas the one for all selected
  // points returns 0.
  EXPECT_EQ(gfAddOffsetToAllNumbers(mains[1].get(), 2), -1);
  mains[0]->SetTPNumber(1, 0);
  mains[1]->SetTPNumber(1, 0);
  // Two points need numbers, and the second would be INT_MAX + 1, so even the first one gets
  // nothing.
  EXPECT_EQ(gfNumberAllSelectedSequentially(INT_MAX, false), 0);
  EXPECT_EQ(mains[0]->TPNumber(1), 0);
  // The edge of the range: the two points take INT_MAX - 1 and INT_MAX, which still fits.
  EXPECT_EQ(gfNumberAllSelectedSequentially(INT_MAX - 1, false), 2);
  EXPECT_EQ(mains[1]->TPNumber(1), INT_MAX);
}

TEST_F(BulkEditTest, DeletingTheSelectedKeepsTheSortAndSparesLockedOnesAndOtherScopes) {
  // Added in falling order, so the sort really reorders them and an index no longer matches the
  // order of adding.
  for (int32_t n : {50, 40, 30, 20, 10}) AddPoint(*mains[0], n, static_cast<float>(n), 0);
  mains[0]->SetSort(qsb::qviSortTestPoints::qvSortTPByNumber);
  ASSERT_EQ(Numbers(*mains[0]), std::vector<int32_t>({10, 20, 30, 40, 50}));
  Select(*mains[0], {2, 4});  // 20 and 40
  mains[0]->SetTPLocked(4, true);
  for (int32_t n : {1, 2}) AddPoint(*mains[1], n, static_cast<float>(n), 0);
  Select(*mains[1], {1, 2});
  AddPoint(*alts[0], 9, 9, 9);
  Select(*alts[0], {1});
  // Number 20 on board one and both points on board two. The locked 40 and the alternate outside
  // the scope stay.
  EXPECT_EQ(gfDeleteAllSelectedTestPoints(), 3);
  EXPECT_EQ(Numbers(*mains[0]), std::vector<int32_t>({10, 30, 40, 50}));
  EXPECT_EQ(mains[0]->Sort(), qsb::qviSortTestPoints::qvSortTPByNumber);
  EXPECT_EQ(mains[1]->TPCount(), 0);
  EXPECT_EQ(alts[0]->TPCount(), 1);
  // Found by ID after the delete.
  const int32_t id = mains[0]->TPID(3);
  // The indices after a deleted point move down, so the lookup by ID must follow: 40 was at index
  // 4 and is now at 3.
  EXPECT_EQ(mains[0]->TPIndex(std::to_string(id), qsb::qviListTestPoints::qvLTPByID), 3);
  // The alternates in their own scope; a set the board object does not hold deletes nothing.
  ProbeLib().giProbeEditScope = 1;
  // With scope 1 the selected alternate of board one goes, and the main sets are left alone.
  EXPECT_EQ(gfDeleteAllSelectedTestPoints(), 1);
  auto loose = AddSet(boards[1], "XFRF|");
  AddPoint(*loose, 1, 1, 1);
  Select(*loose, {1});
  // When a board object is passed, the set must be one that it holds. With null there is no such
  // check and the point is deleted.
  EXPECT_EQ(gfDeleteSelectedTestPoints(loose.get(), objects[1].get()), 0);
  EXPECT_EQ(gfDeleteSelectedTestPoints(loose.get(), nullptr), 1);
}

TEST_F(BulkEditTest, LockingASelectedAlternateLocksThatAlternate) {
  AddPoint(*mains[0], 1, 1, 1);
  AddPoint(*alts[0], 2, 5, 5);
  // Both points have the same ID, so a lock that looked the point up by ID in the main set would
  // hit the wrong one.
  ASSERT_EQ(mains[0]->TPID(1), alts[0]->TPID(1));  // IDs are per set
  Select(*alts[0], {1});
  // Locking does not follow the edit scope: the alternate is locked although the scope has not
  // been set to alternates.
  EXPECT_EQ(gfLockAllSelectedTestPoints(true), 1);
  EXPECT_TRUE(alts[0]->TPLocked(1));
  EXPECT_FALSE(mains[0]->TPLocked(1));
  Select(*mains[0], {1});
  // The alternate is still selected and already locked, and it counts again; the result is the
  // number of points handled, not of points changed.
  EXPECT_EQ(gfLockAllSelectedTestPoints(true), 2);
  EXPECT_TRUE(mains[0]->TPLocked(1));
  EXPECT_EQ(gfLockAllSelectedTestPoints(false), 2);
  EXPECT_FALSE(alts[0]->TPLocked(1));
}

TEST_F(BulkEditTest, ResizeTakesThePadUnderEachProbeAndMovesShiftTheSelected) {
  auto top = boards[0]->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  auto net = boards[0]->Nets()->Add("N1");
  // A via pad exactly under the first probe, which decides the tip that this probe gets when it is
  // resized.
  top->AddPad1(qsb::qviShapesTypes::qvSTCircle, 1, 1, 0.06f, 0.06f, 0.03f, 0, net->ID(),
               qsb::qviAccessType::qvATAccessible, "Via");
  AddPoint(*mains[0], 1, 1, 1, 1, 1);  // on the via
  AddPoint(*mains[0], 2, 3, 3, 2, 1);  // bottom: the board has no bottom layer
  AddPoint(*mains[0], 3, 5, 5, 1, 1);  // not selected
  Select(*mains[0], {1, 2});
  // The second probe has no pad to go by and still gets the new size, so a missing layer does not
  // stop the edit.
  EXPECT_EQ(gfResizeAllSelectedTestPoints(4), 2);
  EXPECT_EQ(mains[0]->TPFamily(1), 4);
  EXPECT_EQ(mains[0]->TPFamily(2), 4);
  EXPECT_EQ(mains[0]->TPFamily(3), 1);
  std::string partNumber;
  int32_t tipType = 0;
  float drill = 0;
  // The expected part number is taken from the same assignment that resizing uses, so the test
  // does not depend on a fixed name.
  gsGetProbePadAssignment(4, 2, partNumber, tipType, drill);
  EXPECT_EQ(mains[0]->TPPartNumber(1), partNumber);  // the via's tip

  Program().flags.gbDataChanged = false;
  // Only the selected points move: 1 + 0.5 gives 1.5 and 3 - 0.25 gives 2.75, while the third
  // stays at 5.
  gsMoveSelectedTestPoints(mains[0].get(), 0.5f, -0.25f);
  EXPECT_FLOAT_EQ(mains[0]->TPX(1), 1.5f);
  EXPECT_FLOAT_EQ(mains[0]->TPY(2), 2.75f);
  EXPECT_FLOAT_EQ(mains[0]->TPX(3), 5.0f);
  Program().flags.gbDataChanged = false;
  // A move by nothing still marks the data as changed.
  gsMoveSelectedTestPoints(mains[0].get(), 0, 0);
  EXPECT_TRUE(Program().flags.gbDataChanged);
}

// Probes at odd places on both boards and sets, Mark 1 at (1.5, -0.75).
class TurnTest : public BulkEditTest {
 protected:
  void SetUp() override {
    BulkEditTest::SetUp();
    // None of these shares an x or a y with Mark 1, so each quarter turn or mirror visibly moves
    // each probe.
    const float places[][2] = {{0.1f, 0.2f}, {3.3f, -1.7f}, {-2.25f, 4.5f}};
    // Three sets of three probes make the 9 that the turns report. The alternates of board two
    // stay empty.
    for (auto& set : {mains[0], alts[0], mains[1]})
      for (const auto& p : places) AddPoint(*set, 0, p[0], p[1], 1);
    qsb::qviSides side = qsb::qviSides::qvTop;
    MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, 1.5f, -0.75f, side, true);
    for (auto& set : {mains[0], alts[0], mains[1]})
      for (int32_t i = 1; i <= set->TPCount(); ++i) before.emplace_back(set->TPX(i), set->TPY(i));
  }
  // Walks the sets in the order in which SetUp recorded them, with k running on across the sets,
  // so both loops must be changed together. The tolerance allows for rounding in the repeated
  // float turns.
  void ExpectBack() {
    size_t k = 0;
    for (auto& set : {mains[0], alts[0], mains[1]})
      for (int32_t i = 1; i <= set->TPCount(); ++i, ++k) {
        EXPECT_NEAR(set->TPX(i), before[k].first, 1e-5);
        EXPECT_NEAR(set->TPY(i), before[k].second, 1e-5);
      }
  }
  std::vector<std::pair<float, float>> before;
};

TEST_F(TurnTest, FourQuarterTurnsAndTwoMirrorsGiveEveryProbeItsPlaceBack) {
  ProbeLib().giProbeEditScope = 0;  // turns ignore the scope: the alternates turn too
  // Four turns of 90 degrees make a full circle; the 9 includes the three alternates.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(gfRotateOrMirrorProbes(0, false), 9);
  ExpectBack();
  EXPECT_EQ(messages->Last().text, "Rotated 9 probes!");
  gfRotateOrMirrorProbes(0, false);
  // Probe 1 lies at (-1.4, 0.95) from the mark, which turns into (0.95, 1.4), so it lands at
  // (2.45, 0.65).
  EXPECT_NEAR(mains[0]->TPX(1), 1.5f + (0.2f + 0.75f), 1e-5);  // (dx, dy) -> (dy, -dx)
  EXPECT_NEAR(mains[0]->TPY(1), -0.75f - (0.1f - 1.5f), 1e-5);
  // Operation 1 is the opposite turn and undoes the single turn above.
  gfRotateOrMirrorProbes(1, false);
  ExpectBack();
  // Operations 3 and 4 are the two mirrors. Each one undoes itself, so it runs twice before the
  // next.
  for (int16_t op : {3, 3, 4, 4}) gfRotateOrMirrorProbes(op, false);
  ExpectBack();
  EXPECT_NEAR(mains[0]->TPX(2), 3.3f, 1e-5);
  // Only the selected ones; a No changes nothing.
  gsSelectTestPoint(*mains[0], 2, true);
  // Operation 3 mirrors x about the mark: 3.3 is 1.8 to the right of 1.5 and ends 1.8 to the left,
  // at -0.3.
  EXPECT_EQ(gfRotateOrMirrorProbes(3, true), 1);
  EXPECT_NEAR(mains[0]->TPX(2), 1.5f - (3.3f - 1.5f), 1e-5);
  EXPECT_NEAR(mains[0]->TPX(1), 0.1f, 1e-5);
  // The answer is queued before the call because the question is asked inside it. A No gives a
  // count of 0.
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_EQ(gfRotateOrMirrorProbes(3, true), 0);
  EXPECT_NEAR(mains[0]->TPX(2), 1.5f - (3.3f - 1.5f), 1e-5);
}

TEST_F(TurnTest, WithoutMark1NothingTurns) {
  qsb::qviSides side = qsb::qviSides::qvTop;
  // The last argument switches the marker off; without it there is no point to turn about.
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, 0, 0, side, false);
  EXPECT_EQ(gfRotateOrMirrorProbes(0, false), 0);
  EXPECT_EQ(messages->Last().text, "Marker 1 not set!");
  EXPECT_EQ(messages->Last().title, "Set Mark 1 as the rotation point!");
  ExpectBack();
}

TEST_F(TurnTest, FlipTwiceFollowsTheScopeAndKeepsPlacesAndNets) {
  // One probe starts on the other side, so the flip is seen to swap the sides and not to set them
  // all to one.
  mains[0]->SetTPSide(2, qsb::qviSides::qvBottom);
  ProbeLib().giProbeEditScope = 0;
  // Operation 5 flips the sides. With scope 0 it takes the three probes in each of the two main
  // sets, which makes 6, and leaves the alternates out.
  gsEditProbes(5, false);
  EXPECT_EQ(messages->Last().text, "Changed sides of 6 probes.");
  EXPECT_EQ(mains[0]->TPSide(1), qsb::qviSides::qvBottom);
  EXPECT_EQ(mains[0]->TPSide(2), qsb::qviSides::qvTop);
  EXPECT_EQ(alts[0]->TPSide(1), qsb::qviSides::qvTop);  // outside the scope
  gsEditProbes(5, false);
  EXPECT_EQ(mains[0]->TPSide(1), qsb::qviSides::qvTop);
  EXPECT_EQ(mains[0]->TPSide(2), qsb::qviSides::qvBottom);
  // A flip changes the side only and does not mirror the coordinates.
  ExpectBack();
}

TEST_F(BulkEditTest, CentringPutsTheSelectedProbesOnTheCentreOfTheOuterLayers) {
  auto top = boards[0]->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  auto bottom = boards[0]->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  // The two pads are placed unevenly about the origin, so a probe group centred on (0, 0) would
  // not pass.
  top->AddPad1(qsb::qviShapesTypes::qvSTCircle, 0, 0, 0.1f, 0.1f, 0.05f, 0, 0,
               qsb::qviAccessType::qvATAccessible, "");
  bottom->AddPad1(qsb::qviShapesTypes::qvSTCircle, 4, 2, 0.1f, 0.1f, 0.05f, 0, 0,
                  qsb::qviAccessType::qvATAccessible, "");
  AddPoint(*mains[0], 1, 5, 5);
  AddPoint(*mains[0], 2, 7, 5);
  AddPoint(*mains[0], 3, 9, 9);
  Select(*mains[0], {1, 2});
  float bx = 0, by = 0;
  // The expected centre comes from the board object itself, so the test checks where the probes go
  // and not how the centre is worked out.
  objects[0]->GetOuterTraceLayersCenter(bx, by);
  gsEditProbes(7, true);
  // The probes stand at x 5 and 7, so their middle is on the centre when the two x values add up
  // to twice bx. Both have the same y, so one check is enough there.
  EXPECT_NEAR(mains[0]->TPX(1) + mains[0]->TPX(2), 2 * bx, 1e-4);
  EXPECT_NEAR(mains[0]->TPY(1), by, 1e-4);
  EXPECT_FLOAT_EQ(mains[0]->TPX(3), 9.0f);
  // Move from Mark 1 to Mark 2, all probes: main and alternates sets of every board.
  AddPoint(*alts[1], 4, 1, 1);
  qsb::qviSides side = qsb::qviSides::qvTop;
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, 1, 1, side, true);
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker2, 2, 3, side, true);
  // The shift is Mark 2 minus Mark 1, here (1, 2): the third probe goes from 9 to 10 and the
  // alternate's y from 1 to 3. With false the selection does not matter.
  gsEditProbes(0, false);
  EXPECT_FLOAT_EQ(mains[0]->TPX(3), 10.0f);
  EXPECT_FLOAT_EQ(alts[1]->TPY(1), 3.0f);
}

TEST_F(PlacedProbesTest, AlignSkipsAlignedBoardsAndTheAlignTestGivesASetlessBoardAnEmptyMainSet) {
  auto bare = AddBoard("BARE");
  // Asking the question has a side effect: a board without sets gets an empty main set, and the
  // answer is no.
  EXPECT_FALSE(gfMainSetOnBottomPads(bare.get()));
  ASSERT_EQ(bare->Fixtures()->Count(), 1);
  EXPECT_EQ(bare->Fixtures()->Item(1)->Key(), "MFK|");
  EXPECT_EQ(bare->Fixtures()->Item(1)->TPCount(), 0);
  auto aligned = AddBoard("ALIGNED");
  auto bottom = aligned->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  auto set = AddSet(aligned, "MFK|");
  // A grid of ten columns and six rows of bottom probes, with pads under the first 51 only.
  for (int32_t k = 0; k < 60; ++k) {
    const float x = static_cast<float>(k % 10), y = static_cast<float>(k / 10);
    if (k < 51)
      bottom->AddPad1(qsb::qviShapesTypes::qvSTCircle, x, y, 0.06f, 0.06f, 0.03f, 0, 0,
                      qsb::qviAccessType::qvATAccessible, "");
    AddPoint(*set, k + 1, x, y, 2);
  }
  EXPECT_TRUE(gfMainSetOnBottomPads(aligned.get()));  // the first 51 are on pads; the rest are not looked at
  // Probe 51 is the last one looked at, so moving it off its pad is enough to turn the answer
  // around.
  set->SetTPX(51, 50.0f);
  EXPECT_FALSE(gfMainSetOnBottomPads(aligned.get()));
  // Back on its pad, so that the board counts as aligned again for the edit below.
  set->SetTPX(51, 0.0f);
  Bind(aligned);
  Bind(bare);
  // Operation 3 aligns the boards. The only message to expect is about the empty board.
  gsEditProbes(3, false);
  EXPECT_EQ(messages->Last().text,
            "Could not align probes on " + gfGetCircuitBoardCaption(bare.get(), false) + "!");
  // The aligned board was skipped, so its second probe is still in column 1.
  EXPECT_FLOAT_EQ(set->TPX(2), 1.0f);
}

TEST_F(BulkEditTest, PastingTurnsAboutTheSourcePointAndSkipsTakenSpots) {
  AddPoint(*mains[0], 5, 2, 1, 1);     // source point + (1, 0)
  AddPoint(*mains[0], 6, 1, 3, 1);     // source point + (0, 2)
  AddPoint(*mains[0], 7, 1, 1, 1);     // not selected
  AddPoint(*mains[1], 99, 10, 10, 1);  // where the second lands at 90 degrees: (-2, 0)
  Select(*mains[0], {1, 2});
  // The offset (1, 0) turned by 90 degrees becomes (0, 1), which puts the first probe at (12, 11).
  // The second would land on (10, 10), where 99 already stands, so it is left out.
  EXPECT_EQ(gfPasteProbesToBoard(boards[0].get(), boards[1].get(), 90, 1, 1, 12, 10, 100), 1);
  ASSERT_EQ(mains[1]->TPCount(), 2);
  EXPECT_NEAR(mains[1]->TPX(2), 12.0f, 1e-5);
  EXPECT_NEAR(mains[1]->TPY(2), 11.0f, 1e-5);
  // The last argument is added to the copied number: 5 + 100.
  EXPECT_EQ(mains[1]->TPNumber(2), 105);
  // Only the probe that was really added is noted for undo.
  EXPECT_EQ(objects[1]->pfUndoPasteAdded().size(), 1u);
  // Without a target board nothing is pasted and the count is 0.
  EXPECT_EQ(gfPasteProbesToBoard(boards[0].get(), nullptr, 0, 0, 0, 0, 0, 0), 0);
}

TEST_F(BulkEditTest, RenumberingOneProbeFromScriptedReplies) {
  AddPoint(*mains[0], 3, 0, 0);
  AddPoint(*mains[0], 4, 1, 0);
  struct Case {
    std::vector<std::string> replies;  // "<cancel>" cancels
    std::vector<MsgBoxResult> answers;
    bool result;
    // number is what the call hands back, stored is what the probe has afterwards; they differ
    // when the user refuses.
    int32_t number, stored;
  };
  // The cases run one after another on the same probe, so each stored value is the start of the
  // next. Leading digits count, so "7x" is 7 and "abc" is 0. Halves go to the even neighbour: 12.5
  // gives 12 and 13.5 gives 14. The probe's own 14 also counts as assigned and brings up the
  // question.
  const std::vector<Case> cases = {
      {{"7x"}, {}, true, 7, 7},
      {{"abc"}, {}, true, 0, 0},
      {{"12.5"}, {}, true, 12, 12},
      {{"13.5"}, {}, true, 14, 14},
      {{"<cancel>"}, {}, false, -1, 14},
      {{"4"}, {MsgBoxResult::No}, false, 4, 14},
      {{"14"}, {MsgBoxResult::Yes}, true, 14, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replies[0]);
    for (const auto& r : c.replies) r == "<cancel>" ? messages->QueueCancel() : messages->QueueText(r);
    for (auto a : c.answers) messages->QueueAnswer(a);
    // A value that no reply gives, so it shows whether the call wrote to it; on a cancel it must
    // stay -1.
    int32_t number = -1;
    EXPECT_EQ(gfPromptTestPointNumber(1, number, mains[0].get()), c.result);
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(mains[0]->TPNumber(1), c.stored);
    // Nothing may be left in the queue, otherwise the call asked fewer questions than the case
    // expects and the next case would get a stale reply.
    EXPECT_EQ(messages->PendingAnswers(), 0u);
  }
  EXPECT_EQ(messages->Last().text, "14 is already assigned. Continue?");
}

TEST_F(BulkEditTest, ClearModesZeroToThree) {
  for (int32_t n = 1; n <= 6; ++n) AddPoint(*mains[0], n, static_cast<float>(n), 0);
  // The numbers are also marked as taken in the current fixture, so that the clear can be seen to
  // release them.
  for (int32_t n = 1; n <= 6; ++n) CurrentMyFixture().SetNumberTaken(n, true);
  mains[0]->SetTPLocked(6, true);
  // 1: the range 2 to 4 (2.5 rounds to 2).
  messages->QueueText("2.5");
  messages->QueueText("4");
  // Mode 1 asks for the first and then the last number of the range, both included, so 2, 3 and 4
  // go.
  gsClearProbeNumbers(1);
  EXPECT_EQ(Numbers(*mains[0]), std::vector<int32_t>({1, 0, 0, 0, 5, 6}));
  EXPECT_EQ(messages->Last().text, "Cleared 3 probe numbers.");
  // Clearing a number must also free it for new probes, not just blank it on the point.
  EXPECT_FALSE(CurrentMyFixture().NumberTaken(3));
  // 2: the selected ones.
  gsSelectTestPoint(*mains[0], 5, true);
  // Only point 5 is selected, so 1 and the locked 6 keep their numbers.
  gsClearProbeNumbers(2);
  EXPECT_EQ(Numbers(*mains[0]), std::vector<int32_t>({1, 0, 0, 0, 0, 6}));
  // 3: the locked ones; a No first changes nothing.
  messages->QueueAnswer(MsgBoxResult::No);
  // Mode 3 asks before it starts, and a No leaves the locked number in place. The second call
  // below goes through.
  gsClearProbeNumbers(3);
  EXPECT_EQ(mains[0]->TPNumber(6), 6);
  gsClearProbeNumbers(3);
  EXPECT_EQ(messages->Last().text, "Cleared 1 locked probe numbers.");
  EXPECT_EQ(mains[0]->TPNumber(6), 0);
  // 0: every number; an empty range answer ends mode 1 at once.
  mains[0]->SetTPNumber(1, 1);
  AddPoint(*mains[1], 8, 0, 0);
  // Mode 0 clears every board, which is why board two got a numbered point first.
  gsClearProbeNumbers(0);
  EXPECT_EQ(Numbers(*mains[0]), std::vector<int32_t>(6, 0));
  EXPECT_EQ(mains[1]->TPNumber(1), 0);
  messages->QueueText("");
  // One empty reply was queued and none is left, so the question for the end of the range was
  // never asked.
  gsClearProbeNumbers(1);
  EXPECT_EQ(messages->PendingAnswers(), 0u);
}

// The range and selected clears of the edit menu, with a board of the fixture that holds no main
// set: the clear ends there with its failure, the later board keeps its numbers and no count is
// reported.
TEST_F(BulkEditTest, ClearsEndAtABoardWithoutAMainSet) {
  for (int32_t n = 1; n <= 3; ++n) AddPoint(*mains[1], n, static_cast<float>(n), 0);
  gsSelectTestPoint(*mains[1], 2, true);
  // Takes the main set away from the first board, so the clear fails before it reaches the
  // numbered points on the second.
  objects[0]->movCBTestPoints.reset();
  // Remembers how many messages were shown before, so that the loop at the end looks only at new
  // ones.
  const size_t shown = messages->Shown().size();
  messages->QueueText("1");
  messages->QueueText("3");
  EXPECT_THROW(gsClearProbeNumbers(1), platform::Error);
  EXPECT_EQ(Numbers(*mains[1]), std::vector<int32_t>({1, 2, 3}));
  // Mode 2 needs no replies, and the point selected on board two would have been cleared had the
  // loop gone on.
  EXPECT_THROW(gsClearProbeNumbers(2), platform::Error);
  EXPECT_EQ(Numbers(*mains[1]), std::vector<int32_t>({1, 2, 3}));
  for (size_t i = shown; i < messages->Shown().size(); ++i)
    EXPECT_EQ(messages->Shown()[i].text.find("Cleared"), std::string::npos);
}

TEST_F(PlacedProbesTest, NumberingOrdersAndPanelOffsets) {
  platform::ComboBox box;
  gsFillNumberingOrderCombo(box);
  ASSERT_EQ(box.ListCount(), 8);
  EXPECT_EQ(box.ListIndex(), 0);
  EXPECT_EQ(box.List(0), "Left-Right, Top-Bottom");
  EXPECT_EQ(box.List(3), "Right-Left, Bottom-Top");
  EXPECT_EQ(box.List(7), "Bottom-Top, Right-Left");
  // A list position plus 3 is the value of the matching sort order, so the list and the enum have
  // to keep the same sequence. The last entry, 7, must be 10.
  EXPECT_EQ(static_cast<int32_t>(qsb::qviSortTestPoints::qvSortTPByLocationBTRL), 7 + 3);

  std::vector<std::shared_ptr<qsb::Fixture>> sets;
  for (int32_t instance = 1; instance <= 3; ++instance) {
    auto board = AddBoard("PANEL");
    // The boards share one name and are told apart by their instance number, which makes them one
    // panel.
    board->psSetInstance(instance);
    sets.push_back(AddSet(board, "MFK|"));
    for (int32_t n = 1; n <= 50; ++n) AddPoint(*sets.back(), n, static_cast<float>(n), 0);
  }
  sets[1]->SetTPLocked(1, true);
  EXPECT_EQ(gfGetHighestTestPointNumber(), 50);
  // Each board is shifted by the offset times its distance from the first: 0, 100 and 200. One of
  // the 50 points on board two is locked, so 49 + 50 = 99 change.
  EXPECT_EQ(gfOffsetPanelNumbers(100), 99);
  EXPECT_EQ(sets[0]->TPNumber(50), 50);
  EXPECT_EQ(sets[1]->TPNumber(1), 1);  // locked
  EXPECT_EQ(sets[1]->TPNumber(2), 102);
  EXPECT_EQ(sets[2]->TPNumber(50), 250);
  // Offset 0: each board starts above every number in use.
  for (auto& set : sets)
    for (int32_t i = 1; i <= 50; ++i) set->SetTPNumber(i, i);
  // With all three boards back at 1 to 50 and no lock left, the count below is the full two
  // boards.
  sets[1]->SetTPLocked(1, false);
  // Board two starts above 50 and ends at 100, so board three has to start at 101. The highest
  // number must be found again after each board.
  EXPECT_EQ(gfOffsetPanelNumbers(0), 100);
  EXPECT_EQ(sets[1]->TPNumber(1), 51);
  EXPECT_EQ(sets[1]->TPNumber(50), 100);
  EXPECT_EQ(sets[2]->TPNumber(1), 101);
  EXPECT_EQ(sets[2]->TPNumber(50), 150);
}

TEST_F(PlacedProbesTest, BoardTreeNodesDispatchByKeyAndKeepTheirExpandButton) {
  auto board = AddBoard("B");
  auto set = AddSet(board, "MFK|");
  // The families run from 2 to 5, one per probe, for the family group check further down.
  for (int32_t n = 1; n <= 4; ++n)
    AddPoint(*set, n, static_cast<float>(n), 0, 1, static_cast<int16_t>(n + 1));
  auto b = Bind(board);
  const std::string k = board->Key();
  platform::TreeView tree;
  BoardTreeCalls().clear();
  // What the board object does not build goes to the project tree's dispatcher, which works on the
  // board the key names: an "All" test point list of board B lists its four test points.
  const std::string listKey = "OTHER|CB|" + k + "|TPA|";
  const platform::TreeNode* list =
      tree.Add("", platform::TreeRelation::Last, {.key = listKey, .text = "All", .tag = "TPA|"});
  // The placeholder is a child that gives the node its expand button before the real children
  // exist; expanding replaces it.
  gsAddPlaceholderNode(tree, list, "");
  gsExpandProbeTreeNode(tree, *list);
  EXPECT_EQ(tree.Find(listKey)->Children().size(), 4u);
  // A node the dispatcher knows no builder for keeps its placeholder.
  const platform::TreeNode* other =
      tree.Add("", platform::TreeRelation::Last, {.key = "OTHER|CB|" + k + "|", .text = "x"});
  gsAddPlaceholderNode(tree, other, "");
  gsExpandProbeTreeNode(tree, *other);
  // Without a builder the single placeholder has to remain, or the user could not try to open the
  // node again.
  ASSERT_EQ(other->Children().size(), 1u);
  EXPECT_TRUE(BoardTreeCalls().empty());
  // A node of no board only gets its placeholder back.
  const size_t calls = BoardTreeCalls().size();
  const platform::TreeNode* lone =
      tree.Add("", platform::TreeRelation::Last, {.key = "NT|nowhere", .text = "x"});
  // This key names no board, so there is nothing to dispatch to. The node had no child before and
  // has one afterwards.
  gsExpandProbeTreeNode(tree, *lone);
  EXPECT_EQ(BoardTreeCalls().size(), calls);
  EXPECT_EQ(lone->Children().size(), 1u);
  // Clicks the probes tree does not handle go to the project tree's dispatcher: a wiring node of
  // the board data tree beeps.
  const auto beeps = platform::CurrentDesktop().Beeps();
  const platform::TreeNode* wiring =
      tree.Add("", platform::TreeRelation::Last, {.key = "CBTK|CB|" + k + "|PO|1|WIR|", .text = "Wiring", .tag = "WIR|"});
  gsProbeTreeNodeClick(tree, *wiring, 2);
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 1);
  EXPECT_TRUE(BoardTreeCalls().empty());
  // Family group and result nodes select.
  const platform::TreeNode* group =
      tree.Add("", platform::TreeRelation::Last, {.key = "G", .text = "G", .tag = "P3|"});
  // The probe of family 2 is the one left out.
  EXPECT_EQ(gfSelectFamilyGroupProbes(*b, *group), 3);  // families 3, 4 and 5
  // Drops the three selected probes, so that the final list shows only what the result nodes
  // select.
  gsResetTestPointSelection(set.get());
  const platform::TreeNode* results = tree.Add("", platform::TreeRelation::Last, {.key = "R", .text = "R"});
  tree.Add("R", platform::TreeRelation::Child,
           {.key = "PO|" + std::to_string(set->TPID(2)), .text = "2", .tag = "PO|"});
  tree.Add("R", platform::TreeRelation::Child, {.key = "PO|999", .text = "gone", .tag = "PO|"});
  tree.Add("R", platform::TreeRelation::Child, {.key = "PO|x", .text = "x", .tag = "PO|"});
  // Of the three child nodes one has a valid ID, one an ID that no point has, and one no number at
  // all. The last two are passed over without a failure.
  EXPECT_EQ(gfSelectResultNodeProbes(*b, tree, *results), 1);
  EXPECT_EQ(SelectedNumbers(*set), std::vector<int32_t>({2}));
}

TEST_F(PlacedProbesTest, AddingAProbeAtAPointNeedsAStepAndTakesThePadUnderIt) {
  auto board = AddBoard("B");
  AddSet(board, "MFK|");
  auto b = Bind(board);
  CurrentSession().SetCurrentBoard(board);
  // No step has been chosen, so nothing is added and the user is told why.
  EXPECT_EQ(gfAddProbeAtLocation(1, 1, 1, 0), 0);
  EXPECT_EQ(messages->Last().text, "No Probe Step Selected!");
  // A step of a group of a top series whose pad rules take a plain pad.
  clsProbeSeries series;
  series.SetSide(1);
  auto group = series.Groups().Add();
  // The step reaches its series through the group, so both links must be set before the step can
  // be used.
  group->SetProbeSeries(&series);
  group->SetPlaceOnNets(4);
  auto step = std::make_shared<clsPlaceProbes>();
  step->SetGroup(group);
  step->SetPlaceOnPads(true);
  step->SetPadSizeMatch(0);
  step->SetReliefType(4);
  step->SetIgnoreDrill(true);
  Program().currentPlaceStep = step;
  MainView().SetMouseClickSnap(1);
  messages->ClearShown();
  // There is a step now but the board has no layer yet. Nothing is added, and in this case without
  // a message.
  EXPECT_EQ(gfAddProbeAtLocation(2, 1, 1, 0), 0);
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_EQ(b->movCBTestPoints->TPCount(), 0);
  // With a step and a top layer: the probe goes on the pad under the click, with its net.
  auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  auto net = board->Nets()->Add("N1");
  top->AddPad1(qsb::qviShapesTypes::qvSTCircle, 1, 1, 0.06f, 0.06f, 0.03f, 0, net->ID(),
               qsb::qviAccessType::qvATAccessible, "");
  // The board object was bound before the layer and the net existed, so it has to read the board's
  // values again.
  b->GetAllCBValues(false);
  EXPECT_NE(gfAddProbeAtLocation(1, 1, 1, 0), 0);
  ASSERT_EQ(b->movCBTestPoints->TPCount(), 1);
  // The net comes from the pad under the point; no argument of the call names it.
  EXPECT_EQ(b->movCBTestPoints->TPNetID(1), net->ID());
  EXPECT_EQ(b->movCBTestPoints->TPSide(1), qsb::qviSides::qvTop);
  // A family without a name gives an empty string, while a known one is named by the probe type
  // table.
  EXPECT_EQ(gfGetProbeFamilyName(13), "");
  EXPECT_EQ(gfGetProbeFamilyName(3), ProbeTypeTable()[3].Name);
}

}  // namespace
}  // namespace qx::test
