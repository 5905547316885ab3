#pragma once
// The main window's project trees tvProject(0..9), kept in Program().window: their indexes and
// the look-up every area uses. The events that make and drive them are the main window's.

namespace platform {
class TreeView;
}  // namespace platform

namespace qx {

// Tree indexes of tvProject.
namespace trees {
inline constexpr int kFixture = 0, kProbes = 1, kCBDef = 2, kCircuitBoard = 3, kTester = 4;
inline constexpr int kCurrentParts = 7, kCurrentNets = 8, kCurrentProbes = 9;
}  // namespace trees

// tvProject(index); null before InitTreeViews or for an index out of 0 to 9.
platform::TreeView* ProjectTree(int index);

// How many project trees tvProject holds, and each one's visibility (a tree not made yet reads as
// shown; setting it does nothing).
int ProjectTreeCount();
bool gfProjectTreeVisible(int index);
void gsSetProjectTreeVisible(int index, bool visible);

}  // namespace qx
