#include "app/probes/probe_keepout.h"

#include <cmath>
#include <memory>

#include "app/base/eng_values.h"
#include "app/base/file_helpers.h"
#include "app/base/input_prompts.h"
#include "app/base/line_xml.h"
#include "app/base/saved_file.h"
#include "app/base/units.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

bool ProbeKeepout::SaveKeepouts(const std::string& path) {
  try {
    MakeFolderFor(path);
    platform::FileTextWriter file(path);
    for (const KeepoutRow& row : rows_) {
      if (!(row.MaxHeight > 0)) continue;
      file.WriteLine("<Default>");
      gsXMLWriteElement(file, "MinHeight", platform::FormatSingle(row.MinHeight), "");
      gsXMLWriteElement(file, "MaxHeight", platform::FormatSingle(row.MaxHeight), "");
      gsXMLWriteElement(file, "Keepout", platform::FormatSingle(row.Keepout), "");
      file.WriteLine("</Default>");
    }
    file.Commit();
  } catch (const std::exception& e) {
    ReportSaveFailure(path, e);
    return false;
  }
  changed_ = false;
  return true;
}

bool ProbeKeepout::LoadKeepouts(const std::string& path) {
  using platform::ContainsNoCase;
  std::unique_ptr<platform::FileTextReader> file;
  if (!gfOpenFileForInput(path, file)) return false;
  // Read into a table of its own: a file that fails part-way leaves the one in force.
  std::vector<KeepoutRow> rows(1);
  const auto value = [](const std::string& line, const char* tag) {
    return platform::LeadingSingle(gfXMLGetValue(line, tag));
  };
  size_t i = 0;
  std::string raw;
  try {
    while (file->ReadLine(raw)) {
      const std::string line(platform::TrimBlanks(raw));
      if (ContainsNoCase(line, "<Default>")) {
        rows.resize(i + 1);
      } else if (ContainsNoCase(line, "<Height>")) {
        if (i < rows.size()) {
          rows[i].MaxHeight = value(line, "Height");
          if (i >= 1) rows[i].MinHeight = rows[i - 1].MaxHeight;
        }
      } else if (ContainsNoCase(line, "<MinHeight>")) {
        if (i < rows.size()) rows[i].MinHeight = value(line, "MinHeight");
      } else if (ContainsNoCase(line, "<MaxHeight>")) {
        if (i < rows.size()) rows[i].MaxHeight = value(line, "MaxHeight");
      } else if (ContainsNoCase(line, "<Keepout>")) {
        if (i < rows.size()) rows[i].Keepout = value(line, "Keepout");
      } else if (ContainsNoCase(line, "</Default>")) {
        ++i;
      }
    }
  } catch (const std::exception& e) {
    platform::Messages().MsgBox("Error reading file: " + path + "\n" + e.what(), platform::MsgBoxStyle::OK,
                                "Package Height Keepouts");
    return false;
  }
  rows_ = std::move(rows);
  changed_ = false;
  return true;
}

bool& gPartKeepoutsCurrent() {
  static bool current = false;
  return current;
}

bool ProbeKeepout::SetPkgKeepoutFromHeight(qsb::GCPackage* package, bool highlightTolerance) const {
  if (!package) return false;
  const float h = package->PackageHeight();
  if (!(h > 0)) return false;
  for (const KeepoutRow& row : rows_) {
    if (!(row.MaxHeight > 0) || !(row.MinHeight < h && h <= row.MaxHeight)) continue;
    const auto& outline = package->BodyOutline();
    if (!outline) return false;
    outline->SetTolerance(qsb::qviAxes::qvXAxis, qsb::qviToleranceType::qvTTProbeKeepout, row.Keepout);
    outline->SetTolerance(qsb::qviAxes::qvYAxis, qsb::qviToleranceType::qvTTProbeKeepout, row.Keepout);
    outline->SetDrawTolerance(qsb::qviToleranceType::qvTTProbeKeepout, highlightTolerance);
    return true;
  }
  return false;
}

void ProbeKeepout::AddKeepout(float minHeight, float maxHeight, float keepout) {
  if (rows_.back().Keepout > 0) rows_.emplace_back();
  rows_.back() = {maxHeight, minHeight, keepout};
}

void ProbeKeepout::Clear() {
  rows_.assign(1, KeepoutRow{});
  changed_ = false;
}

float ProbeKeepout::pfWriteValue(float value, int16_t roundOff) const {
  const float inches = gfConvUnits(value, units, 0);
  if (roundOff == 0) return inches;
  const double scale = std::pow(10.0, roundOff);
  return static_cast<float>(platform::RoundHalfEven(inches * scale) / scale);
}

float ProbeKeepout::pfReadValue(float value, int16_t roundOff) const {
  const float shown = gfConvUnits(value, 0, units);
  if (roundOff == 0) return shown;
  const double scale = std::pow(10.0, roundOff);
  return static_cast<float>(platform::RoundHalfEven(shown * scale) / scale);
}

const char* ProbeKeepout::ColumnCaption(int32_t column) {
  static const char* const kCaptions[kColumns] = {"> Height", "<= Height", "Keepout"};
  return column >= 0 && column < kColumns ? kCaptions[column] : "";
}

std::string ProbeKeepout::CellText(int32_t gridRow, int32_t column) const {
  if (gridRow == 0) return ColumnCaption(column);
  const size_t r = static_cast<size_t>(gridRow - 1);
  if (gridRow < 0 || r >= rows_.size() || column < 0 || column >= kColumns) return "";
  const KeepoutRow& row = rows_[r];
  const float value = column == 0 ? row.MinHeight : column == 1 ? row.MaxHeight : row.Keepout;
  return platform::FormatSingle(pfReadValue(value, 3));
}

bool ProbeKeepout::EndCellEdit(int32_t gridRow, int32_t column, const std::string& text) {
  if (gridRow < 1 || column < 0 || column >= kColumns) return false;
  // A finished edit marks the table changed and the parts' keep-outs stale, refused or not.
  changed_ = true;
  gPartKeepoutsCurrent() = false;
  // A number in the user's locale, from 0 to 10 inches in display units; a refused value (its
  // message quoting the text as typed) leaves the rows as they were.
  if (!gfCheckSngInRange(text, pfReadValue(0, 0), pfReadValue(10, 0), true, true)) return false;
  const float v = pfWriteValue(gfConvToSng(text), 5);
  const size_t r = static_cast<size_t>(gridRow - 1);
  if (r >= rows_.size()) rows_.resize(r + 1);
  KeepoutRow& row = rows_[r];
  (column == 0 ? row.MinHeight : column == 1 ? row.MaxHeight : row.Keepout) = v;
  return true;
}

bool ProbeKeepout::DeleteGridRow(int32_t gridRow) {
  // Every press marks the table changed, on the header and the empty last row too.
  changed_ = true;
  const size_t r = static_cast<size_t>(gridRow - 1);
  if (gridRow < 1 || r >= rows_.size()) return false;
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(r));
  if (rows_.empty()) rows_.emplace_back();
  return true;
}

}  // namespace qx
