#pragma once
// What one click on the board view found: read by the release right after the search.
#include <cstdint>
#include <memory>

#include "boardlib/model/circuit_board.h"
#include "boardlib/views/quorvex.h"

namespace qsb {

struct Quorvex::ClickFound {
  std::shared_ptr<Product> product;
  std::shared_ptr<CircuitBoard> board;
  BoardHit hit;  // part, net, pin, test point and board text
  std::shared_ptr<TextObject> drawingText;
  int32_t drawingTextIndex = 0;
};

}  // namespace qsb
