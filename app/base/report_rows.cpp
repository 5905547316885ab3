#include "app/base/report_rows.h"

#include "app/base/report_columns.h"

namespace qx {

namespace {

std::string CommaField(const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

ReportFormatText gfReportFormatText(const std::string& delimiter) {
  if (delimiter == "\t") return {"Format: Tab Delimitted", "prn", false};
  if (delimiter == ",") return {"Format: Comma Delimitted", "csv", false};
  return {"Format: Column Delimitted", "txt", true};
}

std::string gfReportRow(const std::vector<std::string>& fields, const std::string& delimiter,
                        const std::vector<int16_t>& stops) {
  const ReportFormatText format = gfReportFormatText(delimiter);
  if (format.columns) return gfBuildColumnLine(fields, stops);
  std::string row;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += delimiter;
    if (delimiter == ",") {
      row += CommaField(fields[i]);
    } else {
      for (char c : fields[i]) row += c == '\t' ? ' ' : c;
    }
  }
  return row;
}

}  // namespace qx
