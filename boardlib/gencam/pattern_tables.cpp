/*
 * Keeps one current set of pattern tables in the library state and numbers every set it makes, so
 * an element holding an older set's number gets null.
 */
#include "boardlib/gencam/pattern_tables.h"

#include "boardlib/core/library_state.h"

namespace qsb {

void gsCreatePatternTables() {
  auto tables = std::make_shared<GCPatternTables>();
  tables->Made = ++State().gencam.patternTablesMade;
  State().gencam.patternTables = std::move(tables);
}

void gsErasePatternTables() { State().gencam.patternTables.reset(); }

GCPatternTables& gfPatternTables() {
  if (!State().gencam.patternTables) gsCreatePatternTables();
  return *State().gencam.patternTables;
}

GCPatternTables* gfPatternTablesOf(int64_t made) {
  GCPatternTables* tables = State().gencam.patternTables.get();
  // Zero is the number of an element that no set has made.
  return tables && made != 0 && tables->Made == made ? tables : nullptr;
}

}  // namespace qsb
