#pragma once
// Reading GenCAM sections into statements.
//
// gfReadGCSection reads from just after a section's start marker ("$ROUTES") up to its end
// marker ("$ENDROUTES") and returns the statements. While it reads it turns every coordinate pair
// into a point of the workspace's point table, collects PATH and PLANE statements into the
// workspace's PATH and PLANE records, and turns the element statements after a POLYGON,
// POLYLINE, POLYGONDEF or POLYLINEDEF statement into a polygon definition (POLYDEFS) instead of
// into statements. gfReadGCFileSections walks a whole file section by section.
//
// Statement texts: blanks and control characters outside quotes are dropped, quotes are dropped
// (their content kept as written), "," outside parentheses becomes "|", a pair "(x, y)" becomes
// its point number. PATH and PLANE statements carry the number of their record; a polygon's
// opening statement carries its parameters, "|" and its POLYDEFS number (none of its own after a
// PATH or PLANE, until a VIA or COMPPIN statement).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/gencam/gencam_tables.h"

namespace platform {
class TextReader;
}

namespace qsb {

// A GenCAM file read line by line, with one line that can be given back (the start marker a
// section reader met instead of its end marker).
class GCInputFile {
 public:
  explicit GCInputFile(platform::TextReader& reader) : reader_(reader) {}
  // The next line without its line end; false at the end of the file.
  bool ReadLine(std::string& line);
  void PushBack(std::string line);

 private:
  platform::TextReader& reader_;
  std::string pending_;
  bool hasPending_ = false;
};

// The longest text a statement's keyword or parameters may have; a longer one is reported and
// the statement dropped.
inline constexpr size_t kGCMaxStatementText = 65536;

// Reads one section's statements up to `endMarker` (exact, on a line of its own or right after a
// statement's ";"); `statements` is replaced by exactly the statements read. Returns their count.
// A missing end marker (end of file, or another section's marker, which is given back to the
// file) and a text longer than kGCMaxStatementText are recorded as "GenCAM Parsing Error" (1011)
// and the statements read are kept. A cancel (State().cancelRequested, tested at every line end
// after the events have run) returns 0 with no statements.
int32_t gfReadGCSection(GCInputFile& file, std::vector<GCStatement>& statements, std::string_view endMarker);

// The name of the next section of the file: the next line that is "$" and a section name
// (HEADER .. CHANGES). False at the end of the file.
bool gfFindGCSection(GCInputFile& file, std::string& name);
// Reads every section of the file in order and hands each one's name and statements to `take`.
// Returns the number of sections read; stops at a cancel.
int32_t gfReadGCFileSections(
    platform::TextReader& reader,
    const std::function<void(const std::string& name, std::vector<GCStatement>& statements)>& take);

// --- Pieces of the reader, for the readers of the returned statements ---
// Adds the element of a polygon element keyword (STARTAT, LINETO, CIRCARCTO, ELLIPARCTO,
// ENDLINE, ENDCIRCARC, ENDELLIPARC with its first character's code) to the current definition;
// ENDLINE of a polygon closes to the first element's point, of a polyline opens an empty slot.
// False for any other keyword or without a current definition.
bool gfAddGCPolyStatement(std::string_view keyword, bool polyline, int32_t code);
// Direction of an arc element (kinds 3, 4, 6, 7) from its remaining statement text.
void gsSetGCArcDirection(std::string_view text, GCPolyDefElement& element);
// Stores an opening statement's fields in the current definition: field 1 the line description;
// POLYLINE (kind 3): field 2 the colour; POLYGON (kind 6): field 2 the paint description, field 3
// the colour.
void gsSetPolyDefRefs(const std::vector<std::string>& fields, int32_t polygonKind);
// Appends a PATH record (fields 1 to 3) or a PLANE record (fields 1 and 2); returns its number.
int32_t gfAddGCPathRecord(const std::vector<std::string>& fields);
int32_t gfAddGCPlaneRecord(const std::vector<std::string>& fields);

}  // namespace qsb
