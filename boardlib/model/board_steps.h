#pragma once
// A board operation made of steps that stand alone: a failure inside one step ends that step
// only, and the next one runs.
#include <exception>
#include <utility>

namespace qsb {

template <class Step>
void gsRunBoardStep(Step&& step) {
  try {
    std::forward<Step>(step)();
  } catch (const std::exception&) {
    // The step's own failure: the operation goes on with its next step.
  }
}

}  // namespace qsb
