/*
 * Reads parts to give a summary line, a count, a list of types or the current part. Nothing is
 * kept between calls, and null parts or a missing part list are passed over.
 */
#include "app/model/part_queries.h"

#include <algorithm>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {

std::string gfGetPartSummaryText(qsb::Part* part) {
  if (!part) return {};
  std::string text = part->Name();
  // With value 10k, tolerance 5% and the rest empty, part R1 gives "R1, 10k, 5%".
  for (const std::string& item : {part->Value(), part->Tolerance(), part->Rating(), part->Description()})
    if (!item.empty()) text += ", " + item;
  return text;
}

int32_t gfCountPartsWithPinCount(qsb::CircuitBoard& board, int32_t pinCount) {
  int32_t count = 0;
  if (auto parts = board.Parts())
    for (const auto& part : *parts)
      if (part && part->PinCount() == pinCount) ++count;
  return count;
}

void gsListPartTypes(qsb::CircuitBoard& board, std::vector<std::string>& list) {
  list.assign(1, std::string());
  size_t next = 0;
  if (auto parts = board.Parts())
    for (const auto& part : *parts) {
      if (!part) continue;
      const std::string type = part->PartType();
      // The initial empty entry counts as listed, so an empty type first found is not stored
      // until a type has taken that entry's place.
      if (std::find(list.begin(), list.end(), type) != list.end()) continue;
      // next counts the stored types, so the first one overwrites the empty entry and later ones
      // grow the list. Types "", "R", "" in turn store nothing, then "R" in entry 0, then "" in
      // entry 1.
      if (list.size() <= next) list.resize(next + 1);
      list[next++] = type;
    }
}

std::shared_ptr<qsb::Part> gfGetCurrentPart() {
  const auto board = CurrentSession().CurrentBoard();
  if (!board || !board->Parts()) return nullptr;
  return board->Parts()->Current();
}

}  // namespace qx
