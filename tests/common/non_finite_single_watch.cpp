// Linked into every test program: a number text "Infinity", "-Infinity" or "NaN" made for a float
// fails the running test, since no reader of the program's files takes one back. Tests of the
// texts themselves hold a platform::NonFiniteSinglesAllowed while they make them.
#include <gtest/gtest.h>

#include "platform/core/checked_single.h"

namespace {

void FailOnNonFiniteSingle(float value) {
  ADD_FAILURE() << "a non-finite float (" << value << ") was formatted as a number text";
}

const bool kWatchSet = [] {
  platform::SetNonFiniteSingleWatch(&FailOnNonFiniteSingle);
  return true;
}();

}  // namespace
