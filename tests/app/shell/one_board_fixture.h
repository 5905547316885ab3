#pragma once
// A fresh library and program state with a system of one product "P" (key "P1|") holding one
// board "Main"; the state is reset again afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "app/base/program_state.h"
#include "boardlib/core/library_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "platform/services.h"

namespace qx::test {

class OneBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qsb::ResetLibraryState();
    platform::ResetServices();
    ResetProgramState();
    system = qsb::System::Create();
    product = system->Products().Add("P", "P1|");
    board = product->CircuitBoards().Add("Main");
  }
  void TearDown() override {
    ResetProgramState();
    qsb::ResetLibraryState();
  }
  std::shared_ptr<qsb::System> system;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
};

}  // namespace qx::test
