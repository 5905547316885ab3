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

namespace {

std::string JoinedRow(const std::vector<std::string>& fields, const std::string& delimiter) {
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

}  // namespace

std::string gfReportRow(const std::vector<std::string>& fields, const std::string& delimiter,
                        const std::vector<int16_t>& stops) {
  if (gfReportFormatText(delimiter).columns) return gfBuildColumnLine(fields, stops);
  return JoinedRow(fields, delimiter);
}

std::string gfColumnLineKeepingFields(const std::vector<std::string>& texts, const std::vector<int16_t>& stops) {
  std::string line;
  for (size_t i = 0; i < stops.size() && i < texts.size(); ++i) {
    const std::string& text = texts[i];
    if (text.empty()) continue;
    const int64_t padTo = static_cast<int64_t>(stops[i]) - 1;
    const auto length = static_cast<int64_t>(line.size());
    if (length == 0 || length < padTo) {
      if (length < padTo) line.append(static_cast<size_t>(padTo - length), ' ');
    } else {
      line += ' ';
    }
    line += text;
  }
  return line;
}

std::string gfReportRowKeepingFields(const std::vector<std::string>& fields, const std::string& delimiter,
                                     const std::vector<int16_t>& stops) {
  if (gfReportFormatText(delimiter).columns) return gfColumnLineKeepingFields(fields, stops);
  return JoinedRow(fields, delimiter);
}

}  // namespace qx
