#pragma once
// Base fixture for control-library tests: every test starts from fresh process-wide state.
#include <gtest/gtest.h>

#include "boardlib/core/library_state.h"
#include "platform/services.h"

namespace qsb::test {

class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLibraryState();
    platform::ResetServices();
  }
  void TearDown() override {
    ResetLibraryState();
    platform::ResetServices();
  }
};

}  // namespace qsb::test
