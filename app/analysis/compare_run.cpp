// The compare run and the automatic alignment.
#include "app/analysis/compare_run.h"

#include <cmath>
#include <optional>
#include <random>

#include "app/analysis/board_alignment.h"
#include "app/analysis/compare_marks.h"
#include "app/analysis/compare_probes.h"
#include "app/analysis/compare_state.h"
#include "app/analysis/net_matching.h"
#include "app/analysis/part_matching.h"
#include "app/analysis/revision_products.h"
#include "app/analysis/rod_collisions.h"
#include "app/base/captions.h"
#include "app/base/fixture_lookups.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/model/compare_layer.h"
#include "app/model/compare_part.h"
#include "app/model/fixture_state.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/model/probe_nets.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Two samples agree within half a thousandth of an inch: the same board read from two formats
// (one in millimetres, one in inches) places its parts up to about a ten-thousandth apart.
constexpr float kAlignAgreement = 0.0005f;
// Five samples in a row must agree before an offset is accepted. Five misfits are tolerated over
// the whole search and the sixth ends it.
constexpr int kAlignStreak = 5, kAlignMisfits = 5;

// A missing set counts as zero, so the totals and the "both have test points" tests below need no
// null check of their own.
int32_t TestPointCount(const std::shared_ptr<qsb::Fixture>& set) { return set ? set->TPCount() : 0; }

std::shared_ptr<qsb::Fixture> TestPointSet(qsb::CircuitBoard& board, const char* key) {
  auto sets = board.Fixtures();
  return sets ? sets->Item(std::string_view(key)) : nullptr;
}

// Lets waiting events run and asks the cancel check.
bool RunCancelled() {
  // Events are pumped first so that a key pressed while the run is busy can arrive before
  // lastKeyCode is read.
  platform::DoEvents();
  return gfCompareCancelled(Program().window.lastKeyCode);
}

}  // namespace

// Returns the source by reference, so a caller can put a fixed sequence in place of the random
// one. The default engine is seeded once, on first use, and yields values from 0 up to but not
// including 1.
std::function<double()>& CompareRandomSource() {
  static std::function<double()> source = [] {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
  };
  return source;
}

// Samples random parts of board 1, finds the part of the same name on board 2 and looks for a run
// of samples with the same centre difference. The result is board 1 minus board 2, that is, what
// must be added to board 2. The outputs are written on success only; on false they keep their old
// values.
bool gfFindAlignOffset(const qsb::CircuitBoard* board1, const qsb::CircuitBoard* board2, float& offsetX,
                       float& offsetY) {
  if (!board1 || !board2 || board1 == board2) return false;
  auto parts1 = const_cast<qsb::CircuitBoard*>(board1)->Parts();
  auto parts2 = const_cast<qsb::CircuitBoard*>(board2)->Parts();
  const int32_t draws = parts2->Count();
  bool open = false;
  float streakX = 0, streakY = 0;
  int streak = 0, misfits = 0;
  for (int32_t d = 0; d < draws; ++d) {
    // Part indexes start at 1, so a rounded 0 is skipped: with 10 draws, 0.04 gives 0.4 and then
    // 0, while 0.97 gives 9.7 and then 10. The range comes from board 2's count, hence the check
    // against board 1's. A skipped draw still uses up a turn, so fewer than five parts on board 2
    // can never fill a streak.
    const auto r = static_cast<int32_t>(std::nearbyint(CompareRandomSource()() * draws));
    if (r == 0 || r > parts1->Count()) continue;
    auto part1 = parts1->Item(r);
    auto part2 = part1 ? parts2->LookUp(part1->Name()) : nullptr;
    if (!part2) continue;
    // Later samples are held against the first one of the streak, not against the one before, so
    // small differences cannot add up to a drift.
    const float dx = part1->XCenter() - part2->XCenter(), dy = part1->YCenter() - part2->YCenter();
    if (!open) {
      open = true;
      streakX = dx, streakY = dy;
      streak = 1;
    } else if (std::fabs(dx - streakX) < kAlignAgreement && std::fabs(dy - streakY) < kAlignAgreement) {
      if (++streak == kAlignStreak) {
        offsetX = streakX;
        offsetY = streakY;
        return true;
      }
    } else {
      // The misfit sample itself is dropped too. Misfits are counted across streaks and are not
      // reset by a good sample.
      open = false;  // the next sample opens a new streak
      if (++misfits > kAlignMisfits) return false;
    }
  }
  return false;
}

// Finds the offset between the boards and moves one of them by it. With rotate set, board 2 is
// turned up to four times until a search succeeds. The search after that decides the result, and
// since it fails on a null or identical board, the code below it may dereference both.
bool gfAutoAlignCBs(const std::shared_ptr<qsb::CircuitBoard>& board1,
                    const std::shared_ptr<qsb::CircuitBoard>& board2, bool rotate) {
  CompareState& state = gCompareState();
  // These are references into the shared state, so each successful search writes its offset
  // straight there.
  float& ox = state.AlignOffsetX;
  float& oy = state.AlignOffsetY;
  if (rotate && board2 && !gfFindAlignOffset(board1.get(), board2.get(), ox, oy)) {
    for (int turn = 0; turn < 4; ++turn) {
      gsRotateCBWithPlateItems(board2.get(), 0, 0, 0);  // clockwise about (0, 0), plate items with it
      if (gfFindAlignOffset(board1.get(), board2.get(), ox, oy)) break;
    }
  }
  if (!gfFindAlignOffset(board1.get(), board2.get(), ox, oy)) {
    state.CBsAligned = false;
    return false;
  }
  if (ox != 0 || oy != 0) {
    // Board 2 is moved by preference; if board 1 has to move instead, the signs flip. A part at x
    // = 3 on board 1 and x = 1 on board 2 gives ox = 2: board 2 moves by +2 or board 1 by -2.
    if (gfIsRevisionProduct(board2->Container())) {
      gsMoveCBWithPlateItems(&*board2, ox, oy);
    } else if (gfIsRevisionProduct(board1->Container())) {
      gsMoveCBWithPlateItems(&*board1, -ox, -oy);
    } else {
      // Neither board may move: recording the pair would compare boards that lie apart.
      ox = oy = 0;
      state.CBsAligned = false;
      return false;
    }
    // The move has used up the offset; left in the state, it would describe a gap that is no
    // longer there.
    ox = oy = 0;
    gsSetCBsAligned(board1.get(), board2.get());
  }
  state.CBsAligned = true;
  return true;
}

// Code 27 is the Esc key. The answer is stored back through the reference: Yes leaves -1, so later
// checks report the cancel without asking again, and No leaves 0, so the run goes on.
bool gfCompareCancelled(int32_t& lastKeyCode) {
  if (lastKeyCode == 27) {
    lastKeyCode = platform::MsgBox("Stop the Compare Analysis?", platform::MsgBoxStyle::YesNo) ==
                          platform::MsgBoxResult::Yes
                      ? -1
                      : 0;
  }
  return lastKeyCode == -1;
}

void gsStepCompareProgress() {
  CompareState& state = gCompareState();
  ++state.CompareProgressCount;
  // Without a total there is nothing to divide by; the count has still advanced.
  if (state.CompareProgressTotal <= 0) return;
  const auto percent = static_cast<float>(static_cast<double>(state.CompareProgressCount) /
                                          static_cast<double>(state.CompareProgressTotal) * 100.0);
  // The fraction is cut off, so 3 of 8 shows 37. Counts beyond the total leave the bar where it
  // was.
  if (percent <= 100) MainWindow().SetProgressValue(static_cast<int32_t>(percent));
}

// Both compare layers are stored on record 1, replacing those it had, with record 1's side as the
// source and record 2's as the target.
void gsFindPadsOnCompareLayers(clsMyCircuitBoard* record1, clsMyCircuitBoard* record2, float dX, float dY) {
  if (!record1 || !record2) return;
  for (int32_t side : {1, 2}) {
    auto layer = std::make_shared<clsLayer>();
    layer->CompareFrom = gfGetSideLayer(record1->CB.get(), side);
    layer->CompareTo = gfGetSideLayer(record2->CB.get(), side);
    (side == 1 ? record1->TopCompareLayer : record1->BottomCompareLayer) = layer;
    layer->RunFindPads(dX, dY);
  }
}

void gsClearCompareResults() {
  ProgramState& p = Program();
  if (p.myFixtures) {
    for (const auto& fixture : *p.myFixtures) {
      if (!fixture) continue;
      for (const auto& record : fixture->MyCircuitBoards())
        if (record) record->ClearCompare();
    }
  }
  CompareState& state = gCompareState();
  state.CompareCB1.reset();
  state.CompareCB2.reset();
  state.CompareRunDone = false;
  // The list keeps one empty entry rather than none.
  state.RodCollisions.assign(1, std::string());
  state.CurrentProbe.reset();
  state.CurrentPart.reset();
  state.ListedProbes.clear();
}

// Runs the compare steps in a fixed order: probes, parts, nets, pads, then rod collisions.
// CompareRunDone is set at the very end, so callers must test it to tell a finished run from a
// cancelled one.
void gsRunCompareAnalysis(const std::shared_ptr<qsb::CircuitBoard>& board1,
                          const std::shared_ptr<qsb::CircuitBoard>& board2) {
  if (!board1 || !board2) return;
  CompareState& state = gCompareState();
  // Every test-point set of both boards draws all test points of the shown side (list modes kept).
  for (qsb::CircuitBoard* board : {board1.get(), board2.get()})
    if (auto sets = board->Fixtures())
      for (const auto& set : *sets)
        if (set) set->SetView(qsb::qviTestPointsView::qvTPDrawAllOnSide);
  // An earlier run's shown pairs, report lists and rows go with its results.
  gsClearCompare();
  // This exit comes before the progress bar and wait cursor are switched on, so there is nothing
  // to undo.
  auto record1 = gfGetMyCB(board1.get()), record2 = gfGetMyCB(board2.get());
  if (!record1 || !record2) return;
  MainWindowServices& window = MainWindow();
  state.CompareProgressCount = 0;
  window.ShowProgressBar("Analyzing Circuit Boards (Press Esc To Cancel)", true);
  window.SetProgressMax(100);
  window.SetWaitCursor(true);
  // A key code or a -1 left from an earlier run would otherwise cancel this one at its first
  // check.
  Program().window.lastKeyCode = 0;
  // The main sets ("MFK|", made when missing) and board 1's alternates ("ALTF|", may be absent).
  const auto main1 = gfGetFixture(board1.get(), "MFK|"), alt1 = TestPointSet(*board1, "ALTF|");
  const auto main2 = gfGetFixture(board2.get(), "MFK|");
  // Test points are counted once per pass over them. With 100 in main1, 80 in main2 and no
  // alternates, this adds 100 and the next statement 100 + 160, giving 360 for two builds and two
  // matches.
  state.CompareProgressTotal = record1->colNets()->Count() + record2->colNets()->Count() + record1->Parts().Count() +
                   record2->Parts().Count() + TestPointCount(main1) + TestPointCount(alt1);
  if (TestPointCount(main1) > 0 && TestPointCount(main2) > 0)
    state.CompareProgressTotal += TestPointCount(main1) + 2 * TestPointCount(main2);
  record1->ClearCompare();
  record2->ClearCompare();
  // No pad moves while the run lasts: the pad look-ups of all its steps share one filing of each
  // outer layer's pad cells (the steps' own batches nest in these).
  std::shared_ptr<qsb::Layer> outerLayers[4];
  for (int32_t side : {1, 2}) {
    // Slots 0 and 1 hold board 1's two sides, slots 2 and 3 those of board 2.
    outerLayers[side - 1] = gfGetSideLayer(board1.get(), side);
    outerLayers[side + 1] = gfGetSideLayer(board2.get(), side);
  }
  // Declared after the layers on purpose: locals are destroyed in reverse order, so the batches
  // end while their layers are still held.
  std::optional<qsb::Layer::PadLookUpBatch> outerBatches[4];
  for (size_t k = 0; k < 4; ++k)
    if (outerLayers[k]) outerBatches[k].emplace(*outerLayers[k]);

  const CompareCancelCheck partCheck = [] { return RunCancelled(); };
  // The probe and net steps advance the progress after every item.
  const CompareCancelCheck netCheck = [] {
    gsStepCompareProgress();
    return RunCancelled();
  };
  bool cancelled = false;
  // Once a cancel is seen, the remaining steps are skipped while control still reaches the
  // clean-up at the end.
  auto step = [&](const std::function<void()>& run) {
    if (cancelled) return;
    run();
    cancelled = gfCompareCancelled(Program().window.lastKeyCode);
  };
  const bool aligned = state.CBsAligned;
  step([&] { gsBuildCompareProbes(*record1, *record2, main1, false, aligned, netCheck); });
  step([&] { gsBuildCompareProbes(*record1, *record2, alt1, true, aligned, netCheck); });
  // Matching needs the probes of both boards, so board 2's are built first. The counts being above
  // zero also proves both sets non-null before they are dereferenced.
  if (TestPointCount(main1) > 0 && TestPointCount(main2) > 0) {
    step([&] {
      gsBuildCompareProbes(*record2, *record1, main2, false, aligned, netCheck);
      // The wrapper checks for a cancel after the whole step, so a step with several parts has to
      // ask between them.
      if (!gfCompareCancelled(Program().window.lastKeyCode))
        gsMatchCompareProbes(*record1, *record2, *main1, *main2, aligned, netCheck);
      if (!gfCompareCancelled(Program().window.lastKeyCode))
        gsMatchCompareProbes(*record2, *record1, *main2, *main1, aligned, netCheck);
    });
  }
  step([&] {
    gsMatchCompareParts(*record1, *record2, state.CBsAligned, partCheck);
    if (!gfCompareCancelled(Program().window.lastKeyCode))
      gsMatchCompareParts(*record2, *record1, state.CBsAligned, partCheck);
  });
  step([&] {
    gsMatchCompareNets(*record1, *record2, netCheck);
    if (!gfCompareCancelled(Program().window.lastKeyCode)) gsMatchCompareNets(*record2, *record1, netCheck);
  });
  for (int32_t side : {1, 2}) {
    step([&] {
      auto layer = std::make_shared<clsLayer>();
      layer->CompareFrom = gfGetSideLayer(board1.get(), side);
      layer->CompareTo = gfGetSideLayer(board2.get(), side);
      (side == 1 ? record1->TopCompareLayer : record1->BottomCompareLayer) = layer;
      // A zero offset is right only for boards that already lie over each other; otherwise the
      // layer pair is stored without a pad search.
      if (aligned) layer->RunFindPads(0, 0);
    });
  }
  step([&] {
    if (qsb::Product* product1 = board1->Container()) gsFindRodCollisions(*product1, *board2);
  });
  window.ShowProgressBar("", false);
  window.SetWaitCursor(false);
  // Reached with the bar and cursor already restored. The partial results of a cancelled run are
  // thrown away.
  if (cancelled) {
    gsClearCompare();
    return;
  }
  state.CompareRunDone = true;
}

void gsAlignCompareBoards(const std::shared_ptr<qsb::CircuitBoard>& board1,
                          const std::shared_ptr<qsb::CircuitBoard>& board2, bool rotateToAlign,
                          bool treatAsAligned) {
  if (gfAreSameCBs(board1.get(), board2.get())) return;
  if (!board1 || !board2) return;
  CompareState& state = gCompareState();
  bool ran = false;
  if (treatAsAligned) {
    RevisionPanel()->SetViewsLocked(true);
    gsRunCompareAnalysis(board1, board2);
    gsSetCBsAligned(board1.get(), board2.get());
    ran = true;
  } else if (gfAutoAlignCBs(board1, board2, rotateToAlign)) {
    gsRunCompareAnalysis(board1, board2);
    ran = true;
  } else {
    RevisionPanel()->SetViewsLocked(false);
    platform::MsgBox("Could not align " + gfGetCircuitBoardCaption(board2.get(), false) + " to " +
                         gfGetCircuitBoardCaption(board1.get(), false) +
                         "!  Rotate or move Compare 2 until it is aligned.",
                     platform::MsgBoxStyle::OK);
  }
  // Also done when the alignment failed, so that the user has board 2 in view to rotate or move as
  // the message asks.
  if (qsb::Quorvex* second = MainWindow().BoardView(2)) second->SetCurrentCircuitBoard(board2);
  // Having started a run is not enough, since it may have been cancelled; the pair and the views
  // are set for a finished one only.
  if (ran && state.CompareRunDone) {
    state.CompareCB1 = board1;
    state.CompareCB2 = board2;
    RevisionPanel()->RefreshCompareList();
    RevisionPanel()->SetRevisionViews(board1->Container(), board2->Container(), board1.get(), board2.get());
    RevisionPanel()->SetSplitView(false);
  }
  gsRefreshCompareNodes();
}

}  // namespace qx
