#include "app/base/parts_fill.h"

#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {

void gsSetPartsFillStyle(qsb::System* system, qsb::qviFillStyle style) {
  if (!system) return;
  for (const auto& product : system->Products()) {
    if (!product) continue;
    for (const auto& board : product->CircuitBoards()) {
      if (auto parts = board ? board->Parts() : nullptr) gsSetPartsFillStyle(*parts, style);
    }
  }
}

void gsSetPartsFillStyle(qsb::Parts& parts, qsb::qviFillStyle style) {
  for (const auto& part : parts)
    if (part) part->SetFillStyle(style);
}

}  // namespace qx
