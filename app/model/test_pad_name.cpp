#include "app/model/test_pad_name.h"

#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {

namespace {

const char* TestPadNamePrefix(int32_t kind) {
  static const char* const kPrefixes[] = {"TP", "TP", "Via", "THL", "FI", "SMP", "THP", "BVia", "BD", "BDV", "BP"};
  return kind >= 0 && kind <= 10 ? kPrefixes[kind] : "TP";
}

}  // namespace

std::string gfGetTestPadName(qsb::CircuitBoard* CB, int32_t PadKind, float X, float Y, int32_t Side,
                             int32_t& Number) {
  if (CB && CB->Parts())
    if (auto part = CB->Parts()->Find(X, Y, static_cast<qsb::qviSides>(Side), 0.0f)) return part->Name();
  ++Number;
  return std::string(TestPadNamePrefix(PadKind)) + std::to_string(Number);
}

}  // namespace qx
