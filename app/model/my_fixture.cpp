#include "app/model/my_fixture.h"

#include <memory>

#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/base/program_state.h"
#include "boardlib/fixtures/fixture.h"
#include "platform/core/error.h"

namespace qx {

int32_t clsMyFixture::NextFreeNumber(int32_t From) {
  int32_t n = From;
  while (taken_.count(n) != 0 && n < INT32_MAX) ++n;
  // Past the last 32-bit number there is none free: stop rather than hand out a taken one.
  if (taken_.count(n) != 0) platform::Raise(platform::err::kOverflow, "NextFreeNumber");
  taken_.insert(n);
  return n;
}

int32_t clsMyFixture::LastNumberTaken() const {
  if (taken_.empty() || *taken_.rbegin() < 0) return 0;
  return *taken_.rbegin();
}

colMyCircuitBoards& clsMyFixture::MyCircuitBoards() {
  if (registered_) return *registered_;
  if (!myCBs_) myCBs_ = std::make_shared<colMyCircuitBoards>();
  return *myCBs_;
}

int32_t clsMyFixture::ClearAllTestPointNumbers() {
  int32_t count = 0;
  for (const auto& b : MyCircuitBoards())
    if (b) count += b->ClearAllTestPointNumbers();
  return count;
}

int32_t clsMyFixture::ClearTestPointNumbers(int32_t ClearFrom, int32_t ClearTo) {
  int32_t count = 0;
  for (const auto& b : MyCircuitBoards())
    if (b) count += b->ClearTestPointNumbers(ClearFrom, ClearTo);
  return count;
}

int32_t clsMyFixture::ClearLockedProbeNumbers() {
  int32_t count = 0;
  for (const auto& b : MyCircuitBoards())
    if (b) count += b->ClearLockedProbeNumbers();
  return count;
}

void clsMyFixture::InitNumbersTaken() {
  taken_.clear();
  for (const auto& b : MyCircuitBoards()) {
    if (!b || !b->movCBTestPoints) continue;
    const qsb::Fixture& set = *b->movCBTestPoints;
    for (int32_t i = 1; i <= set.TPCount(); ++i)
      if (set.TPNumber(i) != 0) taken_.insert(set.TPNumber(i));
  }
}

clsMyFixture& CurrentMyFixture() {
  ProgramState& p = Program();
  if (!p.myFixture) p.myFixture = std::make_shared<clsMyFixture>();
  return *p.myFixture;
}

}  // namespace qx
