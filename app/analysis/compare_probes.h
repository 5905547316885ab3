#pragma once
// The compare records of a board's test probes: what lies under each probe on its own board and
// on the other (pad, size, type text, access status, net, a personality pin or a part too close),
// and the pairing of the two boards' records by position.
#include <memory>

#include "app/analysis/part_matching.h"  // CompareCancelCheck

namespace qsb {
class Fixture;
}

namespace qx {

class clsMyCircuitBoard;

// Builds the records of one test-point set of board 1 ("P" + ID in CompareProbes, "A" + ID in
// CompareAlternates) and adds each to its net's compare list; nothing unless aligned. The check
// runs after every test point.
void gsBuildCompareProbes(clsMyCircuitBoard& record1, clsMyCircuitBoard& record2,
                          const std::shared_ptr<qsb::Fixture>& set, bool alternates, bool aligned,
                          const CompareCancelCheck& afterEach = {});
// Pairs the records of set 1's test points with those of set 2's test points at the same place
// and side (set in pairs; an earlier pairing of the partner is replaced).
void gsMatchCompareProbes(clsMyCircuitBoard& record1, clsMyCircuitBoard& record2, qsb::Fixture& set1,
                          qsb::Fixture& set2, bool aligned, const CompareCancelCheck& afterEach = {});

}  // namespace qx
