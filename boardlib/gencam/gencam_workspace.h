#pragma once
// Lifecycle of the GenCAM workspace (State().gencam), its keyword tables and its text table.
//
// One GenCAM file is read at a time: gsInitGCWorkspace before it, gsClearGCWorkspace after it.
// A read must not be started from within another (the second would initialise and then clear
// the first one's tables).
#include <cstdint>
#include <string>
#include <string_view>

#include "boardlib/gencam/gencam_tables.h"

namespace qsb {

// Sizes every table: points (counter 1, so the first stored point gets 2), the shape tables with
// the default circle as PRIMITIVES1 entry 0, POLYDEFS and elements, PATH and PLANE records,
// header lists, LAYERS statements, builder tables; loads the keyword tables. The angle mode,
// unit factor, mirror order and the text table are kept.
void gsInitGCWorkspace();
// Erases the tables of the workspace (the same exceptions as gsInitGCWorkspace), leaving it
// unsized for gsEnsureGCWorkspace. The point counter stays: a point stored after the clear takes
// the next number.
void gsClearGCWorkspace();
// gsInitGCWorkspace when the workspace has never been initialised; otherwise nothing.
void gsEnsureGCWorkspace();
// Loads the net class, open and closed shape (sorted) and pattern keyword tables from the
// library's string table.
void gsLoadGCKeywordTables();
// Sizes the shape tables: PRIMITIVES1 with the default circle, every other table its slot 0.
void gsInitGCShapeTables();
// Erases the shape tables (their counters return to 0).
void gsClearGCShapeTables();

// --- Text table ---
// Opens the next text record and returns its number (the first is 1). The table is created
// with 21 records and grows by 20 beyond the counter; it lives for the whole process.
int32_t gsNextGCTextRecord();

// A placed text as a TEXT statement gives it.
struct GCTextPlacement {
  int32_t TextIndex = 0;
  std::string Ref1, Ref2, Ref3;
  GCPlacement Place;
};
// Reads TEXT parameters joined by "|": 0 the string, 1 and 2 the corner point numbers, then the
// references and the placement (with `extraReference`: 3, 4, 5 the references, 6 the point
// number, 7 the rotation, 8 the mirror; without: 3 the first and 4 the third reference, 5 the
// point number, 6 the rotation, 7 the mirror). A new text record gets the string and the
// corners. Fields after the last present parameter are left as they were. False (and no text
// record) when the string or a corner is missing or a point number names no stored point; a bad
// place point number leaves the record's placement at the origin and gives false.
bool gfAddGCTextRecord(std::string_view params, GCTextPlacement& record, bool extraReference);

}  // namespace qsb
