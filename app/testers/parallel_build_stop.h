#pragma once
// A stop request for the build of a board's parallel-part groups. While an object of this class
// lives, an interruptible build (the one the parallel parts window starts when its "Parallel
// Parts" node expands) asks `requested` every few parts; once it answers true the build stops,
// keeps no half-built groups (the next use builds them anew) and the object reads Stopped().
// Builds that other code starts on its own (tester files, the connected nets) never stop.
#include <functional>
#include <utility>

namespace qx {

class ParallelBuildStop {
 public:
  explicit ParallelBuildStop(std::function<bool()> requested);
  ~ParallelBuildStop();
  ParallelBuildStop(const ParallelBuildStop&) = delete;
  ParallelBuildStop& operator=(const ParallelBuildStop&) = delete;

  bool Stopped() const { return stopped_; }

  // The build's poll: true, and Stopped() from then on, when the innermost live request answers
  // true; false when there is none.
  static bool Poll();

 private:
  std::function<bool()> requested_;
  ParallelBuildStop* outer_ = nullptr;
  bool stopped_ = false;
};

}  // namespace qx
