/*
 * Finds a part's record through its board's per-board object, whose collection is keyed by ID as
 * text, so part 12 is found under "12".
 */
#include "app/views/my_part_lookup.h"

#include "app/model/compare_part.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "boardlib/parts/part.h"
#include "platform/core/conversions.h"
#include "platform/core/keyed_collection.h"

namespace qx {

std::shared_ptr<clsPart> gfGetMyPart(const qsb::Part* part) {
  if (!part) return nullptr;
  auto board = gfGetMyCB(part->CircuitBoard());
  if (!board) return nullptr;
  return board->Parts().Item(platform::FormatInt(part->ID()));
}

}  // namespace qx
