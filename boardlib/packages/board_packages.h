#pragma once
// Packages made from the parts of a board that has no package library: the board's pad stack
// records and its footprint records (one per shape its parts are placed from, made by the board's
// preparation in model/board_package_tables.h), the check whether the board needs packages, and
// the build of packages from the records.
#include <vector>

#include "boardlib/packages/gc_package.h"

namespace qsb {

class CircuitBoard;
class GCPackages;

// What the board prepares for the build: its pad stacks (numbered from 1 in the records) and its
// footprint records.
struct BoardPackageWork {
  std::vector<BoardPadStackRecord> padStacks;
  std::vector<BoardPackageRecord> records;
};

// True when some part of more than one pin has no package, one of another pin count or one with
// an open body outline. Every complete through-hole package is classified on the way (one
// without any drill first takes the drills at the part's pins from the main drill table).
bool pfBoardNeedsPackages(CircuitBoard& board, GCPackages& packages);
// Raises the board's MakePackagesProgress event (when the program listens to it).
void psRaiseMakePackagesProgress(CircuitBoard& board, float percent);
// Builds, for each record with a name and pins, the package of that name (added when missing)
// when it has no pins or an open body outline; such packages get the Tag "FromPart". After each
// record the share done is raised when it is above 50.
void psMakeBoardPackages(CircuitBoard& board, GCPackages& packages, const BoardPackageWork& work);
// Builds the package from the record named by its Key; false when there is none.
bool psBuildPackageFromBoardRecord(CircuitBoard& board, GCPackage& package, const BoardPackageWork& work);

}  // namespace qsb
