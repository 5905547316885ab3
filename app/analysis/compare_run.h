#pragma once
// The compare run: the search for the offset that lays board 2 on board 1 (sampled part centres
// of same-named parts, with quarter turns of board 2 when asked), the entry that aligns and then
// compares, and the analysis steps in their fixed order with the progress bar and the Esc cancel.
#include <cstdint>
#include <functional>
#include <memory>

namespace qsb {
class CircuitBoard;
}

namespace qx {

class clsMyCircuitBoard;

// The sampling's random source: numbers in [0, 1). Tests install a seeded one.
std::function<double()>& CompareRandomSource();

// Five agreeing samples of part-centre offsets (board 1 minus board 2, same-named parts) give
// the offset; a sixth misfit or the draws used up (one per part of board 2) fail.
bool gfFindAlignOffset(const qsb::CircuitBoard* board1, const qsb::CircuitBoard* board2, float& offsetX,
                       float& offsetY);
// The alignment step: with rotate, board 2 turns clockwise about (0, 0) a quarter at a time (at
// most four) until an offset is found. A non-zero offset moves the revision board and records the
// pair; when neither board belongs to a revision nothing moves, nothing is recorded and the
// alignment fails (the user moves one). Sets CBsAligned.
bool gfAutoAlignCBs(const std::shared_ptr<qsb::CircuitBoard>& board1,
                    const std::shared_ptr<qsb::CircuitBoard>& board2, bool rotate);
// The entry of the compare: aligns unless told the pair is aligned, runs the analysis and shows
// the result; a failed alignment keeps an earlier run.
void gsAlignCompareBoards(const std::shared_ptr<qsb::CircuitBoard>& board1,
                          const std::shared_ptr<qsb::CircuitBoard>& board2, bool rotateToAlign,
                          bool treatAsAligned);
// All analysis steps for the pair; a cancel clears what was found.
void gsRunCompareAnalysis(const std::shared_ptr<qsb::CircuitBoard>& board1,
                          const std::shared_ptr<qsb::CircuitBoard>& board2);
// Board 1's top and bottom compare layers made anew against board 2's and their pads paired.
void gsFindPadsOnCompareLayers(clsMyCircuitBoard* record1, clsMyCircuitBoard* record2, float dX, float dY);
// One progress step of the run.
void gsStepCompareProgress();
// Esc (27) asks "Stop the Compare Analysis?": Yes makes the code -1, No 0. True while it is -1.
bool gfCompareCancelled(int32_t& lastKeyCode);
// Clears the compare: every product's per-board records, the compared pair and its results.
void gsClearCompareResults();

}  // namespace qx
