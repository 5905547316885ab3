#pragma once
// One report row in the program's three report formats, chosen by the delimiter: a tab joins the
// fields (a tab inside a field becomes a blank), "," joins them as comma-separated values (a field
// holding ",", a quote or a line break is quoted, its quotes doubled), any other delimiter lays
// the fields out at 1-based column stops (fields past the last stop are not shown). The fields
// stay apart in every format, so a "|" inside a field shifts no column.
#include <cstdint>
#include <string>
#include <vector>

namespace qx {

struct ReportFormatText {
  const char* formatLine;  // "Format: Tab Delimitted", ...
  const char* extension;   // "prn", "csv", "txt"
  bool columns;            // the column-delimited format
};
ReportFormatText gfReportFormatText(const std::string& delimiter);

std::string gfReportRow(const std::vector<std::string>& fields, const std::string& delimiter,
                        const std::vector<int16_t>& stops);

// The column line of the design-for-test reports, whose column format is blank-separated: each
// text at its 1-based stop, blank-padded, as gfBuildColumnLine places it; a text the line has
// already reached (no blank left before its stop) follows after one blank instead of being left
// out. An empty text adds nothing; texts past the last stop are not shown.
std::string gfColumnLineKeepingFields(const std::vector<std::string>& texts, const std::vector<int16_t>& stops);
// gfReportRow with that column line in the column format.
std::string gfReportRowKeepingFields(const std::vector<std::string>& fields, const std::string& delimiter,
                                     const std::vector<int16_t>& stops);

}  // namespace qx
