#pragma once
// The bead probe analysis's macro: counting its steps (the progress bar's range) and running it
// over one board for one test-point set, step by step over every net, on the outer layer of each
// group's side.
#include <cstdint>
#include <memory>

#include "platform/core/keyed_collection.h"

namespace platform {
class ProgressBar;
}
namespace qsb {
class Fixture;
class Layer;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;
class clsProbeSeries;

// The steps of every group of every series, of any kind; 0 without a collection.
int32_t gfCountMacroSteps(const platform::KeyedCollection<clsProbeSeries>* series);

// Makes the set the board's current set, then runs each step (series, group, step order) on
// every net of the board: a group of side 1 on the top layer, any other on the bottom layer; a
// net whose layer is not given is passed over. Each net is placed silently into the set
// (`pfPlaceAnalysisProbesOnNet`: nothing asked, no results recorded, the board's own pad
// bindings untouched). Each layer's pad flags (0 to its pad count, all 0 at the start) are
// shared by the whole run. After each step the bar moves on by one while that stays below its
// maximum.
void gsRunBeadMacroOnBoard(const platform::KeyedCollection<clsProbeSeries>* series, clsMyCircuitBoard& MyCB,
                           const std::shared_ptr<qsb::Fixture>& set, qsb::Layer* topLayer,
                           qsb::Layer* bottomLayer, platform::ProgressBar& progress);

}  // namespace qx
