#pragma once
// The program's record of one model part of a board, as far as the probe model needs it today.
#include <memory>
#include <string>

namespace qsb {
class Part;
}

namespace qx {

class clsMyCircuitBoard;

class clsPart {
 public:
  const std::shared_ptr<qsb::Part>& QXPart() const { return part_; }
  void SetQXPart(std::shared_ptr<qsb::Part> part) { part_ = std::move(part); }
  // The per-board object, a non-owning back reference.
  void SetMyCB(clsMyCircuitBoard* board) { myCB_ = board; }
  clsMyCircuitBoard* pfMyCB() const { return myCB_; }
  void ClearReferences() {
    part_.reset();
    myCB_ = nullptr;
  }

 private:
  std::shared_ptr<qsb::Part> part_;
  clsMyCircuitBoard* myCB_ = nullptr;
};

}  // namespace qx
