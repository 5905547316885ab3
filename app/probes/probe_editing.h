#pragma once
// Editing placed probes as a group: renumbering one test point, turning and mirroring about
// Mark 1, moving from Mark 1 to Mark 2, aligning the main set to the bottom copper, flipping to
// the other side, centring on the board, and pasting selected probes onto another board. Group
// commands act on the selected test points or on all, ask first and mark the project changed.
#include <cstdint>

namespace qsb {
class CircuitBoard;
class Fixture;
}  // namespace qsb

namespace qx {

// Renumbers one test point of any set (the tree, the probes editor's alternates, the pad menu):
// asks for a new number ("Enter the new number!", title "Edit Test Point", the current number
// offered); a number another test point of the set (or this one) has asks " is already assigned.
// Continue?". True when the test point got it, which marks the project changed; `number`
// receives the typed number (the leading number, halves to even) even when it did not.
bool gfPromptTestPointNumber(int32_t index, int32_t& number, qsb::Fixture* set);

// Operations 0 clockwise, 1 counter-clockwise, 3 mirror left to right, 4 mirror top to bottom,
// about Mark 1, on every set of every board of the fixture object. How many test points.
int32_t gfRotateOrMirrorProbes(int16_t operation, bool selectedOnly);
// Operations 0 move from Mark 1 to Mark 2, 3 align to the bottom layer, 5 flip sides, 7 centre.
void gsEditProbes(int16_t operation, bool selectedOnly);
// The selected test points of the source's main set onto the target's main set, turned by 0,
// 90, 180 or 270 degrees about the source point and placed relative to the target point; a spot
// taken on the same side is passed over. How many were pasted.
int32_t gfPasteProbesToBoard(qsb::CircuitBoard* source, qsb::CircuitBoard* target, int16_t rotation,
                             float sourceX, float sourceY, float targetX, float targetY,
                             int32_t numberOffset);

// The per-set steps (all: every test point, else the selected ones); each counts and marks the
// project changed. Direction 0 clockwise, 1 counter-clockwise; axis 2 left to right, 1 top to
// bottom.
int32_t gfRotateTestPoints(qsb::Fixture* set, int16_t direction, float centerX, float centerY, bool all);
int32_t gfMirrorTestPoints(qsb::Fixture* set, int16_t axis, float centerX, float centerY, bool all);
// The same on the selected test points (every point with all); the move takes the selected only.
void gfMoveSelectedTestPoints(qsb::Fixture* set, float dX, float dY);
int32_t gfRotateSelectedTestPoints(qsb::Fixture* set, int16_t direction, float centerX, float centerY, bool all);
int32_t gfMirrorSelectedTestPoints(qsb::Fixture* set, int16_t mirror, float centerX, float centerY, bool all);
int32_t gfFlipTestPointSides(qsb::Fixture* set, bool all);
// Whether the first test points (up to 51) of the board's main set all lie on pads of the
// bottom outer layer.
bool gfMainSetOnBottomPads(qsb::CircuitBoard* board);

}  // namespace qx
