#pragma once
// The program's record of one model part of a board (also the compare's part record), as far as
// the probe model needs it today.
#include <memory>
#include <string>

namespace qsb {
class Part;
}

namespace qx {

class clsMyCircuitBoard;

class clsPart {
 public:
  // The part's ICT pad access, respectively probe access, has been counted by the design-for-test
  // parts count; False makes that count count it again.
  bool HasCountedICTPadAccess = false;
  bool HasCountedProbeAccess = false;

  const std::shared_ptr<qsb::Part>& QXPart() const { return part_; }
  void SetQXPart(std::shared_ptr<qsb::Part> part) { part_ = std::move(part); }
  // The per-board object, a non-owning back reference.
  void SetMyCB(clsMyCircuitBoard* board) { myCB_ = board; }
  clsMyCircuitBoard* pfMyCB() const { return myCB_; }
  // The model part's reference; "" without a part.
  std::string Name() const;
  // The part record of the other board matched by part or by name (the links do not keep the
  // other board's records alive); none when unmatched.
  std::shared_ptr<clsPart> MatchPart() const { return matchPart_.lock(); }
  void SetMatchPart(const std::shared_ptr<clsPart>& part) { matchPart_ = part; }
  std::shared_ptr<clsPart> MatchName() const { return matchName_.lock(); }
  void SetMatchName(const std::shared_ptr<clsPart>& part) { matchName_ = part; }
  // Forgets the compare results.
  void ClearCompare() {
    matchPart_.reset();
    matchName_.reset();
  }
  void ClearReferences() {
    part_.reset();
    myCB_ = nullptr;
    ClearCompare();
  }

 private:
  std::shared_ptr<qsb::Part> part_;
  clsMyCircuitBoard* myCB_ = nullptr;
  std::weak_ptr<clsPart> matchPart_, matchName_;
};

}  // namespace qx
