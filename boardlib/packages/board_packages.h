#pragma once
// Packages made from the parts of a board that has no package library: the board's pad stack
// list and its footprint records (one per group of parts with the same footprint), the check
// whether the board needs packages, and the build of packages from the records.
#include <vector>

#include "boardlib/packages/gc_package.h"

namespace qsb {

class CircuitBoard;
class GCPackages;

// What the board prepares for the build: the pad stacks of its pins (numbered from 1 in the
// records) and its footprint records.
struct BoardPackageWork {
  std::vector<BoardPadStackRecord> padStacks;
  std::vector<BoardPackageRecord> records;
};

// True when some part of more than one pin has no package, one of another pin count or one with
// an open body outline. Every complete through-hole package is classified on the way (one
// without any drill first takes the drills at the part's pins from the main drill table).
bool pfBoardNeedsPackages(CircuitBoard& board, GCPackages& packages);
// Fills the pad stack list from the pads under each pin on the top and bottom trace layers (the
// pad of the part's own side counts as its top pad) and the drill of the main table, then groups
// the parts by footprint: pin names, pin positions about the pins' centre turned back by the
// part's rotation (and unmirrored below), and pad stacks. Each part's PackageRef becomes its
// record's name: its own PackageRef for the first footprint that uses it, else that name (or
// "FP") with the first part's name. Raises the board's MakePackagesProgress 5, 15, 25 and 30
// while the pad stacks are built, 35 and 50 around the records (resetting the save record to 5
// and 10 as it goes).
void psPrepareBoardShapes(CircuitBoard& board, BoardPackageWork& work);
// Builds, for each record with a name and pins, the package of that name (added when missing)
// when it has no pins or an open body outline; such packages get the Tag "FromPart". After each
// record the share done is raised when it is above 50.
void psMakeBoardPackages(CircuitBoard& board, GCPackages& packages, const BoardPackageWork& work);
// Builds the package from the record named by its Key; false when there is none.
bool psBuildPackageFromBoardRecord(CircuitBoard& board, GCPackage& package, const BoardPackageWork& work);

}  // namespace qsb
